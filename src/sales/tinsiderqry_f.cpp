/*
 * Shows the members in a query grid and runs the card commands on the focused row. The constructor
 * creates the buttons, binds the work to them by name in one command table, and then lets
 * FormCreate finish the form. Commands that change a member act first and then read the list again
 * through readAgainAt, which looks for the row to focus and refreshes the command states. Two
 * system parameters decide which card and delivery fields are hidden, in the field list and in the
 * grid alike. The caption of btnStop is shared state: UpdateStopCaption sets it from the focused
 * row and switchCardStatus reads it to choose the direction.
 */
#include "sales/tinsiderqry_f.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/masterdata.h"
#include "core/msghost.h"
#include "core/tdbvar_guards.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/carddialog.h"
#include "sales/members.h"
#include "sales/tcardinamtqry_f.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/historypopups.h"
#include "shared/query/querycommands.h"

using shared::FieldKind;
using shared::QueryField;

namespace sales {

namespace {

// A parameter is on only for a capital Y, outer spaces ignored: " Y " is on, while "y" and an
// empty value are off.
bool memberParaOn(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

// The fields that disappear while HideScore is on. ApplyFieldVisibility and ApplyColumnVisibility
// both walk this list, so a field added here leaves both places.
const char* const kCardFields[] = {"Enrollment_Name", "EnrollmentBeg_Date", "EnrollmentEnd_Date", "Leaguer_Card",
                                   "CardType_Name"};
// The buttons and menu items that need a row; UpdateCommandStates switches them together. btnAdd
// and btnCardInAmtQry are left out because they also work on an empty list.
const char* const kRowCommands[] = {"NScoreQry", "btnScoreQry", "NBuyHis", "btnBuyHis", "btnDel", "btnEdit",
                                    "btnInCash", "btnChange", "btnStop"};

// Read anew at each call, so a command uses the unit that is current when it runs.
QString unit() { return TDBVarUnit::CurComUnit_ID; }

} // namespace

shared::QueryDeclaration TInsiderQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TInsiderQry_F");
    d.baseSql = QStringLiteral(" select * from V_aClient where 1=1 ");
    d.ownRecords = {{QStringLiteral("XC"), QStringLiteral("Input_Man1")}, {QStringLiteral("XE"), QStringLiteral("C_Seller")}};
    // Company units stored as customers are no members ("显示所有记录" lists them).
    d.fixedFilters = {QStringLiteral(" and ClientType_ID<>'00' and ClientType_ID<>'02' and ClientType_ID<>'04' "), {}};
    const FieldKind code = FieldKind::Code, date = FieldKind::Date, num = FieldKind::Real;
    // Passes its arguments on to d.field unchanged, which keeps the long list below to one short
    // line per field. The calls run in the order written.
    auto f = [&d](auto&&... field) { d.field(field...); };
    f("Client_ID", "客户编号");
    // The record count is declared on this column and the sums on the two card amounts; the
    // constructor adds group summaries to the same three columns.
    f("Client_Name", "客户", code, true, QueryField::Count);
    f("Leaguer_Card", "会员卡号");
    f("Card_Status", "状态");
    f("CardAdd_Amt", "充值总额", num, true, QueryField::Sum);
    f("CardRemain_Amt", "卡内余额", num, true, QueryField::Sum);
    f("EnrollmentBeg_Date", "入/续会起始日期", date);
    f("EnrollmentEnd_Date", "入/续会终止日期", date);
    f("CardType_Name", "卡别", code);
    f("Enrollment_Name", "入会情况", code);
    f("Client_Kind", "客户种类");
    f("Sex", "性别");
    f("Mobile", "手机");
    f("Tel", "联系电话");
    f("Fax", "传真");
    f("C_Abbr", "客户简码");
    f("BirthDay", "生日", date);
    f("Birth_Cal", "生日历法");
    // ApplyColumnVisibility hides this column whatever the parameters say.
    f("Cn_Birth", "对应阳历", date, false);
    f("ClientType_Name", "客户类别", code);
    f("Client_Property", "客户属性");
    f("E_Mail", "E_Mail");
    f("IDcard", "证件号码");
    f("Post_Addr", "通讯地址");
    f("PostNo", "邮编");
    f("Client_Com", "所在单位");
    f("Client_Duty", "职位");
    f("CertifiType_Name", "证件类型", code);
    f("City_Name", "城市", code);
    f("Province_Name", "省份", code);
    f("Car_No", "车牌号");
    f("Metier_Name", "职业", code);
    f("EduDegree_Name", "教育程度", code);
    f("FamilyMInclude_Name", "家庭月收入", code);
    f("FamilyStructrue_Name", "家庭结构", code);
    f("Web_Addr", "网址");
    f("Client_Bank", "开户行");
    f("Bank_AccNo", "银行帐号");
    f("Tick_Level", "信用等级");
    f("Agio_Rate", "默认折扣率", num);
    f("C_Seller", "默认业务员");
    f("Receive_Man", "收货人");
    f("Aim_Addr", "收货目的地");
    f("Input_Date", "录入日期", date);
    f("Input_Man1", "录入人");
    f("Remark", "备注");
    return d;
}

TInsiderQry_F::TInsiderQry_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    using C = shared::QueryCommand;
    // The handlers are left empty here; the command table below supplies the work under the same
    // object names.
    btnScoreQry = addCommand(QStringLiteral("btnScoreQry"), QStringLiteral("积分查询&R"), {});
    btnBuyHis = addCommand(QStringLiteral("btnBuyHis"), QStringLiteral("客户历史&H"), {});
    btnEdit = addCommand(QStringLiteral("btnEdit"), QStringLiteral("修改&E"), {});
    btnDel = addCommand(QStringLiteral("btnDel"), QStringLiteral("删除&D"), {});
    btnAdd = addCommand(QStringLiteral("btnAdd"), QStringLiteral("建卡&A"), {});
    btnInCash = addCommand(QStringLiteral("btnInCash"), QStringLiteral("充值&I"), {});
    btnChange = addCommand(QStringLiteral("btnChange"), QStringLiteral("换卡&C"), {});
    btnStop = addCommand(QStringLiteral("btnStop"), QStringLiteral("禁用&S"), {});
    btnCardInAmtQry = addCommand(QStringLiteral("btnCardInAmtQry"), QStringLiteral("充值查询&Q"), {});
    for (QPushButton* b : {btnScoreQry, btnBuyHis, btnEdit, btnDel, btnInCash, btnChange, btnStop})
        b->setEnabled(false);

    // The grid menu leads with the points and the purchase history.
    QMenu* m = gridMenu();
    // Inserting before the same first action keeps the order of the loop: NScoreQry, NBuyHis, the
    // line, then the former entries. With an empty menu head is null, and Qt then appends instead.
    QAction* head = m->actions().isEmpty() ? nullptr : m->actions().constFirst();
    for (const auto& [name, caption] : {std::pair{"NScoreQry", "会员积分查询"}, std::pair{"NBuyHis", "客户历史"}}) {
        auto* a = new QAction(QString::fromUtf8(caption), m);
        a->setObjectName(QString::fromLatin1(name));
        a->setEnabled(false);
        m->insertAction(head, a);
    }
    QAction* line = m->insertSeparator(head);
    line->setObjectName(QStringLiteral("NLine"));

    // The customer editor reopens the focused member; the list is read again after a save.
    setReopener({QStringLiteral("Client_ID"), [this](const QVariantMap&, QChar mode) {
                     // The id is taken from the focused row when the command runs. A customer that
                     // CanEditClient refuses ends the handler before any editor opens.
                     const QString id = currentValue(QStringLiteral("Client_ID"));
                     if (!TDBVarGuards::CanEditClient(id))
                         return;
                     // The condition names the customer and the current unit, so the same customer
                     // number in another unit is not matched. Both values go through SQLLang.Quote
                     // before they join the text.
                     hooks::masterdata::EditClientOrUnit(mode,
                                                         QStringLiteral(" and Client_ID=") + SQLLang.Quote(id)
                                                             + QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(unit())
                                                             + QLatin1Char(' '),
                                                         QStringLiteral("03"));
                 }});
    // The table's handlers report success as a bool. This wraps a function without a result so
    // that it reports true.
    const auto runs = [](std::function<void()> f) {
        return [f] {
            f();
            return true;
        };
    };
    // The names here must match the object names given above to the buttons and menu actions.
    // NScoreQry and NBuyHis also name their buttons, which ties each button to the same entry as
    // the menu item. The handlers that can be cancelled or fail return their own result instead of
    // going through runs.
    addCommands({
        {C::Run, "btnAdd", "建卡&A", {}, {}, C::NoRow, C::Always, {},
         runs([] { hooks::masterdata::EditClientOrUnit(QLatin1Char('A'), QString(), QString()); })},
        {C::Reopen, "btnEdit", "修改&E", {}, 'E', C::Row, C::Enabled},
        {C::Delete, "btnDel", "删除&D", {}, {}, C::Row, C::Enabled, {}, [this] { return deleteMember(); }},
        {C::Run, "btnInCash", "充值&I", {}, {}, C::Row, C::Enabled, {},
         [this] { return openCardDialog("TCardInAmt_F", QStringLiteral("充值"), QStringLiteral("Leaguer_Card")); }},
        {C::Run, "btnChange", "换卡&C", {}, {}, C::Row, C::Enabled, {},
         [this] { return openCardDialog("TCardChange_F", QStringLiteral("换卡"), QStringLiteral("Client_ID")); }},
        {C::Run, "btnStop", "禁用&S", {}, {}, C::Row, C::Enabled, {}, [this] { return switchCardStatus(); }},
        {C::Run, "btnCardInAmtQry", "充值查询&Q", {}, {}, C::NoRow, C::Always, {}, runs([this] { showTopUps(); })},
        {C::Run, "NScoreQry", "会员积分查询", {}, {}, C::Row, C::Shown, {}, runs([this] { showPoints(); }),
         {"btnScoreQry"}},
        {C::Run, "NBuyHis", "客户历史", {}, {}, C::Row, C::Always, {},
         runs([this] { shared::ShowClientHis(currentValue("Client_ID"), currentValue("Client_Name")); }), {"btnBuyHis"}},
    });
    // A double click takes the same command entry as the menu item and does not call showPoints
    // directly.
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { runCommand(QStringLiteral("NScoreQry")); });
    // Called once the commands and the reopener are in place. In this constructor's body virtual
    // calls reach this class's overrides, which they would not do from the base constructor.
    FormCreate();

    ColourFieldLabels();

    TDataGrid* g = dxDBGrid1;
    const int name = g->columnIndex(QStringLiteral("Client_Name"));
    g->setColumnFooterFormat(name, QStringLiteral("记录数：0"));
    g->setColumnSort(g->columnIndex(QStringLiteral("Client_ID")), true, false);
    g->addGroupSummary(QStringLiteral("Client_Name"), TDataGrid::CountSummary, QStringLiteral("记录数：0"));
    g->addGroupSummary(QStringLiteral("CardAdd_Amt"));
    g->addGroupSummary(QStringLiteral("CardRemain_Amt"));
    // The menu's opener makes no column call of its own.
    ApplyColumnVisibility();
}

void TInsiderQry_F::ColourFieldLabels()
{
    // These labels are matched whole and tested first. The later tests look for a part of the
    // label, except "客户", which must match whole: "客户" turns blue, but "客户编号" keeps the default
    // colour.
    static const QStringList red{QStringLiteral("入会情况"), QStringLiteral("教育程度"), QStringLiteral("职业"),
                                 QStringLiteral("家庭结构"), QStringLiteral("家庭月收入"), QStringLiteral("城市"),
                                 QStringLiteral("省份")};
    for (int i = 0; i < eField->count(); ++i) {
        const QString label = eField->itemText(i);
        QColor colour;
        if (red.contains(label))
            colour = Qt::red;
        else if (label.contains(QStringLiteral("名称")) || label.contains(QStringLiteral("类型")) || label == QStringLiteral("客户"))
            colour = Qt::blue;
        else if (label.contains(QStringLiteral("日期")))
            colour = Qt::darkGreen;
        else if (label.contains(QStringLiteral("简码")))
            colour = QColor(128, 0, 128);
        // A label that met no test keeps its normal look, neither coloured nor bold. "生日" is such
        // a case, since it does not contain "日期", while "录入日期" becomes green.
        if (!colour.isValid())
            continue;
        QFont bold = eField->font();
        bold.setBold(true);
        eField->setItemData(i, colour, Qt::ForegroundRole);
        eField->setItemData(i, bold, Qt::FontRole);
    }
}

void TInsiderQry_F::ApplyFieldVisibility()
{
    const bool hidden = memberParaOn(SysPara.HideScore);
    if (hidden)
        for (const char* f : kCardFields)
            hideField(QString::fromLatin1(f));
    // The separator goes together with the points entry; NBuyHis stays in the menu either way.
    for (const char* name : {"btnScoreQry", "NScoreQry", "NLine"})
        item(QString::fromLatin1(name)).setVisible(!hidden);
    if (!memberParaOn(SysPara.ViewTraffic)) {
        hideField(QStringLiteral("Aim_Addr"));
        hideField(QStringLiteral("Receive_Man"));
    }
}

void TInsiderQry_F::ApplyColumnVisibility()
{
    // The same two parameter tests as in ApplyFieldVisibility, applied to the grid columns. Keep
    // the two methods in step, or a field could be hidden in one place and still show in the
    // other.
    if (memberParaOn(SysPara.HideScore))
        for (const char* f : kCardFields)
            hideColumn(QString::fromLatin1(f));
    if (!memberParaOn(SysPara.ViewTraffic)) {
        hideColumn(QStringLiteral("Aim_Addr"));
        hideColumn(QStringLiteral("Receive_Man"));
    }
    hideColumn(QStringLiteral("Cn_Birth"));
}

void TInsiderQry_F::UpdateCommandStates()
{
    // Until a query has been opened, the disabled states set in the constructor stand.
    if (!query()->isOpen())
        return;
    const bool rows = !query()->isEmpty();
    for (const char* name : kRowCommands)
        item(QString::fromLatin1(name)).setEnabled(rows);
    UpdateStopCaption();
}

void TInsiderQry_F::UpdateStopCaption()
{
    // Without a focused row the button keeps its last caption.
    if (!hasRow())
        return;
    // Any status other than "Y", an empty one included, offers "启用&Y".
    btnStop->setText(currentValue(QStringLiteral("Card_Status")) == QLatin1String("Y") ? QStringLiteral("禁用&S")
                                                                                      : QStringLiteral("启用&Y"));
}

void TInsiderQry_F::readAgainAt(const QString& field, const QString& value)
{
    TQueryModel* q = query();
    // When the reload fails, neither the focus nor the command states are touched.
    if (!q->reload())
        return;
    // A field missing from the result gives a negative index, which keeps the loop from running.
    // The cell is trimmed before the comparison but value is not, so a value with outer spaces
    // finds no row. The first match wins.
    const int col = q->fieldIndex(field);
    for (int r = 0; col >= 0 && r < q->rowCount(); ++r)
        if (q->value(r, col).toString().trimmed() == value) {
            // Keeps the column the user was in; qMax turns "no focused column" (-1) into column 0.
            dxDBGrid1->setFocusedCell(r, qMax(0, dxDBGrid1->focusedColumn()));
            break;
        }
    // The reload may have emptied the list or changed the card's status, so the buttons and the
    // caption of btnStop are set again even when no row matched.
    UpdateCommandStates();
}

bool TInsiderQry_F::deleteMember()
{
    const QString id = currentValue(QStringLiteral("Client_ID"));
    // Both refusals are tested before the user is asked, so nobody confirms a deletion that cannot
    // take place.
    if (id.isEmpty() || MemberDeleteRefused(unit(), id) || !TDBVarGuards::CanEditClient(id))
        return false;
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除这条记录吗？")) != IDYES)
        return false;
    const int row = dxDBGrid1->focusedRow();
    // The neighbour must be noted before the deletion, while the old rows are still there. With
    // five rows and row 1 focused, the id of row 2 is kept. With row 4 focused, 5 is not below 5,
    // so the id stays empty. RowsDeleted hands it to readAgainAt.
    m_afterDelete = row + 1 < query()->rowCount() ? query()->value(row + 1, QStringLiteral("Client_ID")).toString().trimmed()
                                                  : QString();
    return DeleteMember(unit(), id);
}

void TInsiderQry_F::RowsDeleted(shared::QueryCommand::Needs)
{
    readAgainAt(QStringLiteral("Client_ID"), m_afterDelete);
}

bool TInsiderQry_F::openCardDialog(const char* formClass, const QString& caption, const QString& keyField)
{
    // Top-up and card change both need status "Y"; any other status stops here with the warning,
    // before a dialog is created.
    if (currentValue(QStringLiteral("Card_Status")) != QLatin1String("Y")) {
        TMVarsMsg::ShowWarning(QStringLiteral("此卡已禁用！"));
        return false;
    }
    // The pointer owns the dialog until this method ends, so Saved can still be read after the
    // modal run. An unregistered name or a form that is no CardDialog gives null from the cast,
    // and the command ends quietly with false.
    std::unique_ptr<QWidget> w(FormRegistry::create(QString::fromLatin1(formClass), this));
    auto* dialog = qobject_cast<CardDialog*>(w.get());
    if (!dialog)
        return false;
    dialog->Prepare(caption, currentValue(QStringLiteral("Leaguer_Card")), currentValue(QStringLiteral("Client_Name")));
    // A top-up keeps the card number, a change the customer: the row is found again by it.
    const QString key = currentValue(keyField);
    FormRegistry::runModal(dialog);
    // A dialog closed without saving leaves the list as it is, with no reload.
    if (!dialog->Saved)
        return false;
    readAgainAt(keyField, key);
    TDBVarUnit::DocSaved = true;
    return true;
}

bool TInsiderQry_F::switchCardStatus()
{
    // The direction comes from the caption, which must match this text exactly, mnemonic included.
    // Changing the caption in UpdateStopCaption alone would make this command enable cards it
    // should disable.
    const bool disable = btnStop->text() == QStringLiteral("禁用&S");
    const QString word = disable ? QStringLiteral("禁用") : QStringLiteral("启用");
    const QString card = currentValue(QStringLiteral("Leaguer_Card"));
    const QString id = currentValue(QStringLiteral("Client_ID"));
    // The question shows the card number and the customer's name, so that the user can see which
    // row is meant.
    if (TMVarsMsg::AskWarning(QStringLiteral("确实要 [") + word + QStringLiteral("] 当前的会员卡吗？") + card + QLatin1Char(' ')
                              + currentValue(QStringLiteral("Client_Name")))
        != IDYES)
        return false;
    // By the customer: every customer without a card shares the empty number.
    if (!SetMemberCardStatus(unit(), id, disable ? QStringLiteral("N") : QStringLiteral("Y")))
        return false;
    TMVarsMsg::ShowInfo(QStringLiteral("设置成功！"));
    // Reading again brings in the new status, and through UpdateCommandStates the button then
    // offers the opposite action.
    readAgainAt(QStringLiteral("Client_ID"), id);
    return true;
}

void TInsiderQry_F::showTopUps()
{
    // The window lives on the stack, so it must be finished with before this method returns. The
    // command needs no row, so the card number can be empty; only a card that is present starts a
    // query at once.
    TCardInAmtQry_F w(this);
    w.setWindowTitle(QStringLiteral("充值历史查询"));
    const QString card = currentValue(QStringLiteral("Leaguer_Card"));
    if (!card.isEmpty())
        w.ShowCard(card);
    else
        FormRegistry::runModal(&w);  // empty until the user queries
}

void TInsiderQry_F::showPoints()
{
    // Without a customer id nothing opens.
    const QString id = currentValue(QStringLiteral("Client_ID"));
    if (!id.isEmpty())
        shared::ShowClientScore(id);
}

} // namespace sales
