/*
 * Builds and runs the entry window for a contract on top of TPresalesForm. pactNames() hands the
 * base its captions, control names and three extra columns; the constructor then adds a supplier
 * and signing block beside the header and a transport and clause block beside the bottom rows.
 * Supplier and transport codes are read-only boxes filled by setText(), and their textChanged
 * handlers look up the matching names. Draft() extends the base draft with the contract's own
 * boxes, finding each by the name "e" + column, so box names are part of the saving path.
 * Numbering follows the unit's format or the customer's prefix, chosen by SysPara.PactFmtClient.
 */
#include "presales/tapact_f.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/form/formbuilder.h"
#include "core/globals.h"
#include "core/formlook.h"
#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "presales/pactsave.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/tools/expiryrules.h"

namespace presales {

using shared::CellAlign;
using shared::LineColumn;
using shared::LineRole;

namespace {

bool paYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

// The opening-stock pseudo supplier, never a contract's supplier side.
const QString kOpeningSupplier = QStringLiteral("qch001");

// One clause row: box is the object name, which must be "e" plus the draft column for Draft() to
// find it, caption is UTF-8 text for the label, and length goes to the box builder.
struct PactClause {
    const char* box;
    const char* caption;
    int length;
};

constexpr PactClause kPactClauses[] = {
    {"eQuali_Term", "质量要求和期限", 80}, {"eDeliver_Addr", "交(提)货地点", 100}, {"eTraffic_Desc", "运输及费用说明", 80},
    {"eBad_Cacu", "损耗及计算方法", 80},  {"ePack_Recy", "包装标准", 80},         {"eCheck_Doubt", "验收标准", 80},
    {"eBak_Serve", "备品及供应方法", 80}, {"eSettle_Term", "结算方式及期限", 80},  {"ePact_Affix", "合同附件", 80},
    {"eFell_Duty", "违约责任", 80},       {"eBother_Solve", "纠纷解决方式", 80},   {"eOther_Matter", "其他约定事项", 200},
};

PresalesFormNames pactNames()
{
    PresalesFormNames n;
    n.decl = {QStringLiteral("TaPact_F"), QStringLiteral("aPact_F"), QStringLiteral("Pact"), QStringLiteral("打印合同&B")};
    n.decl.copyPreviousLine = false;
    n.decl.remainPicker = false;
    n.decl.pasteItem = false;
    // The form keeps this pointer and reads through it long after the call, so PactMember() has to
    // refer to an object that outlives the window.
    n.member = &PactMember();
    n.number = "ePact_No";
    n.date = "ePact_Date";
    n.state = "ePact_State";
    n.duty = "eDuty_Name";
    n.printButton = "btnOutPrice";
    n.dutyCaption = QStringLiteral("负责人");
    n.kindWord = QStringLiteral("合同");
    // The base inserts these three, in this order, just before the remark column. InINum and
    // OddNum are the roles RecalcRemaining() works on: it subtracts the first from the quantity
    // and writes the second.
    n.extraColumns = {
        {LineRole::ValidDate, QStringLiteral("交货时间"), QStringLiteral("iDeliver_Date"), QStringLiteral("Deliver_Date")},
        {LineRole::InINum, QStringLiteral("交货数量"), QStringLiteral("iDeliver_Num"), QStringLiteral("Deliver_Num"), CellAlign::Right,
         Qt::red},
        {LineRole::OddNum, QStringLiteral("剩余数量"), QStringLiteral("iOdd_Num"), QStringLiteral("Odd_Num"), CellAlign::Right},
    };
    return n;
}

}  // namespace

// By the time this body runs the base constructor has built the common controls and wired their
// signals, so handlers connected here run after the base's handlers for the same signal. The first
// assignments only give existing base controls a second name; no new widgets are made.
TaPact_F::TaPact_F(QWidget* parent) : TPresalesForm(pactNames(), parent)
{
    ePact_No = eNumber;
    ePact_Date = eDocDate;
    ePact_State = eState;
    eDuty_Name = eDuty;
    btnOutPrice = btnPrint;
    eLeaguer_Card->setVisible(false);  // no member card on a contract
    if (QWidget* l = pHead->findChild<QWidget*>(QStringLiteral("lLeaguer_Card")))
        l->setVisible(false);
    btnHisPrice->setVisible(false);

    // The contract's own header: place, supplier side, name.
    auto* pPact = new QWidget(pHead);
    pPact->setObjectName(QStringLiteral("pPact"));
    auto* pactGrid = new QGridLayout(pPact);
    pactGrid->setContentsMargins(0, 0, 0, 0);
    headGrid()->addWidget(pPact, 0, 4, headGrid()->rowCount(), 1);
    FormBuilder h(pPact, pactGrid);
    ePact_Addr = h.lineEdit("ePact_Addr", QStringLiteral("签订地点"), 0, 20);
    QToolButton* addrBtn = h.pickButton(ePact_Addr);
    eSupplier_Com = h.lineEdit("eSupplier_Com", QStringLiteral("供方"), 0, 12);
    eSupplier_Com->setReadOnly(true);
    QToolButton* supBtn = h.pickButton(eSupplier_Com);
    eSupplierCom_Name = h.make<QLineEdit>("eSupplierCom_Name", -1);
    eSupplierCom_Name->setReadOnly(true);
    pactGrid->addWidget(eSupplierCom_Name, h.row(), 1);
    btnSupHis = MakeBarButton(pPact, "btnSupHis", QStringLiteral("供货历史"));
    btnSupHis->setVisible(false);
    pactGrid->addWidget(btnSupHis, h.row(), 2);
    mSupplier_Com = h.make<QLineEdit>("mSupplier_Com");
    mSupplier_Com->setMaxLength(60);
    mSupplier_Com->setVisible(false);
    ePact_Name = h.lineEdit("ePact_Name", QStringLiteral("合同名称"), 0, 20);
    QToolButton* nameBtn = h.pickButton(ePact_Name);

    // Transport and the clauses below the grid.
    auto* pClause = new QWidget(pBottom);
    pClause->setObjectName(QStringLiteral("pClause"));
    auto* clauseGrid = new QGridLayout(pClause);
    clauseGrid->setContentsMargins(0, 0, 0, 0);
    bottomGrid()->addWidget(pClause, 0, 4, bottomGrid()->rowCount(), 1);
    FormBuilder b(pClause, clauseGrid);
    eTrafficMode_ID = b.lineEdit("eTrafficMode_ID", QStringLiteral("运输方式"), 0, 5);
    eTrafficMode_ID->setReadOnly(true);
    QToolButton* trafficBtn = b.pickButton(eTrafficMode_ID);
    eTrafficMode_Name = b.make<QLineEdit>("eTrafficMode_Name", -1);
    eTrafficMode_Name->setReadOnly(true);
    clauseGrid->addWidget(eTrafficMode_Name, b.row(), 1);
    eTraffic_Fee = b.numberEdit("eTraffic_Fee", QStringLiteral("运费"), 2);
    for (const PactClause& c : kPactClauses) {
        QLineEdit* e = b.lineEdit(c.box, QString::fromUtf8(c.caption), 0, c.length);
        QToolButton* btn = b.pickButton(e);
        connect(btn, &QToolButton::clicked, this, [e] {
            DBVar->SaveInputHis(e);
            DBVar->PickInputHis(e);
        });
        clauseBoxes.append(e);
    }
    const auto total = [&](QLineEdit*& e, const char* name, const QString& caption) {
        e = b.lineEdit(name, caption, -1);
        e->setReadOnly(true);
    };
    total(eDeliver_Sum, "eDeliver_Sum", QStringLiteral("总交货数"));
    total(eOdd_Sum, "eOdd_Sum", QStringLiteral("总剩余数"));
    if (QLabel* l = pBottom->findChild<QLabel*>(QStringLiteral("lNumSum")))
        l->setText(QStringLiteral("总数量"));

    for (QLineEdit* e : {ePact_Addr, ePact_Name})
        connect(e == ePact_Addr ? addrBtn : nameBtn, &QToolButton::clicked, this, [e] {
            DBVar->SaveInputHis(e);
            DBVar->PickInputHis(e);
        });
    connect(supBtn, &QToolButton::clicked, this, &TaPact_F::eSupplier_ComBtnClick);
    connect(trafficBtn, &QToolButton::clicked, this, &TaPact_F::eTrafficMode_IDBtnClick);
    connect(btnSupHis, &QPushButton::clicked, this,
            [this] { shared::ShowSupplierHis(eSupplier_Com->text().trimmed(), eSupplierCom_Name->text()); });
    // Runs on each change of the code, whether from PresetNew() or the supplier picker, and keeps
    // the name and the history button in step. A blank code skips the query and empties the name;
    // the button is hidden for a blank code and for the opening-stock supplier.
    connect(eSupplier_Com, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString code = text.trimmed();
        eSupplierCom_Name->setText(code.isEmpty() ? QString()
                                                  : TMVarsSql::SqlText(QStringLiteral("select SupplierCom_Name from cSupplierCom "
                                                                                      "where SupplierCom_ID=? and ComUnit_ID=?"),
                                                                       {code, DBVar->CurComUnit_ID}));
        btnSupHis->setVisible(!code.isEmpty() && code != kOpeningSupplier);
    });
    connect(eTrafficMode_ID, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString id = text.trimmed();
        eTrafficMode_Name->setText(id.isEmpty() ? QString()
                                                : TMVarsSql::SqlText(QStringLiteral("select TrafficMode_Name from cTrafficMode "
                                                                                    "where TrafficMode_ID=?"),
                                                                     {id.toInt()}));
    });
    // The customer's prefix numbers a new contract: a customer without one is not taken.
    connect(eClient_ID2, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (Mode != u'A' || !paYes(SysPara.PactFmtClient) || text.trimmed().isEmpty())
            return;
        const QString no = NumberPreview();
        // Clearing the customer fires this handler again with blank text, which stops at the test
        // above, so there is no endless loop. The base's ClientChanged() has already run for the
        // refused code and runs once more for the blank one.
        if (no.isEmpty())
            eClient_ID2->clear();
        eNumber->setText(no);
    });
    // The base has its own date handler that may write a number; this one is connected later, so
    // the customer's number is the one left in the box.
    connect(eDocDate, &QDateEdit::dateChanged, this, [this] {
        if (Mode == u'A' && paYes(SysPara.PactFmtClient))
            eNumber->setText(NumberPreview());
    });

    const bool hideClient = paYes(SysPara.HideClient);
    for (QWidget* w : {static_cast<QWidget*>(eSupplier_Com), static_cast<QWidget*>(supBtn),
                       pPact->findChild<QWidget*>(QStringLiteral("lSupplier_Com"))})
        if (w)
            w->setVisible(!hideClient);
    EnsureOwnSupplier();
}

// Returns null when no box carries that name, as with "eSupplierCom_ID"; callers must test the
// result.
QLineEdit* TaPact_F::box(const QString& column) const { return findChild<QLineEdit*>(QLatin1Char('e') + column); }

void TaPact_F::EnsureOwnSupplier()
{
    const QString unit = DBVar->CurComUnit_ID.trimmed();
    if (unit.isEmpty())  // no unit chosen: nothing to stand as the supplier side
        return;
    // The unit's supplier record uses the unit's own id as its code. The insert is reached only
    // when this read reports success and finds no code: a failed read proves nothing and must not
    // lead to a second record.
    QString found;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select SupplierCom_ID from cSupplierCom where SupplierCom_ID=? and ComUnit_ID=?"),
                                {unit, unit}, found)
        || !found.trimmed().isEmpty())
        return;
    const QString name = TDBVarUnit::CurComUnit_Name;
    // A failure is shown by the executor; the window opens all the same.
    TMVarsSql::ExecSql(QStringLiteral(" insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,Supplier_Level,SupplierCom_Name,S_Abbr,"
                                      "Input_Man,Input_Date,SupplySelf_ID,Code_Status)  values(?,?,'00',?,?,?,?,'0101001','使用')"),
                       {unit, unit, name, TMVarsPinyin::PinyinCode8(name), CurOperator.Operator_Name,
                        QDate::fromString(TMVarsFormat::SysDate, Qt::ISODate)});
}

void TaPact_F::LoadTextDefaults()
{
    // The file name is the box name without its first letter: ePact_Name would be read from
    // Pact_Name.emd under Setup.AppPath.
    for (const QString& name : PactRememberedBoxes())
        if (QLineEdit* e = findChild<QLineEdit*>(name))
            e->setText(TMVarsFiles::ReadFirstLine(Setup.AppPath + name.mid(1) + QStringLiteral(".emd")));
    if (paYes(SysPara.HandleManIsOpr)) {
        eDuty_Name->setText(CurOperator.Operator_Name);
        eDuty_Name->setEnabled(false);
    }
}

// Asks the database for a number using the customer and date now on screen. An empty statement is
// not run and gives an empty result, which the customer handler takes as a refusal. What SaveNew()
// gets back later replaces this preview.
QString TaPact_F::NumberPreview() const
{
    const QString sql = paYes(SysPara.PactFmtClient)
                            ? TDBVarNumbering::NewClientPactNoSql(eClient_ID2->text().trimmed(), eDocDate->date())
                            : TDBVarNumbering::NewPactNoSql(eDocDate->date());
    QString no;
    if (!sql.isEmpty())
        TMVarsSql::GetSqlValue(sql, no);
    return no.trimmed();
}

void TaPact_F::PresetNew()
{
    eSupplier_Com->setText(DBVar->CurComUnit_ID);
    mSupplier_Com->setText(TDBVarUnit::CurComUnit_Name);
    // The base preset writes the date, its own number and possibly a customer, so the
    // customer-based number has to be worked out afterwards from their final values. The
    // remembered texts are loaded after it too, while transport mode and fee start blank on each
    // new contract.
    TPresalesForm::PresetNew();
    if (paYes(SysPara.PactFmtClient))
        eNumber->setText(NumberPreview());
    LoadTextDefaults();
    eTrafficMode_ID->clear();
    eTraffic_Fee->clear();
}

PresalesDraft TaPact_F::Draft() const
{
    PresalesDraft d = TPresalesForm::Draft();
    const PresalesDraft shape = NewPactDraft();
    d.extraCols = shape.extraCols;
    // Walks the untouched shape rather than d.extraCols, because SetPactText() writes into d
    // during the loop. Columns without a box keep the value NewPactDraft() gave them.
    for (const auto& [column, value] : shape.extraCols)
        if (QLineEdit* e = box(column))
            SetPactText(d, column, e->text());
    SetPactText(d, QStringLiteral("SupplierCom_ID"), eSupplier_Com->text().trimmed());  // its box is "eSupplier_Com"
    return d;
}

bool TaPact_F::CellSelectable(int column, int row) const
{
    // The base rule works on column numbers of the common layout, and the contract's extra columns
    // shift them: counting from 1, the remark moves from 15 to 18. The column is therefore turned
    // into its role and back into a number before the base is asked. Delivered, remaining and key
    // cells cannot be entered.
    const LineRole role = PactRoleOfColumn(column);
    if (role == LineRole::InINum || role == LineRole::OddNum || role == LineRole::LineKey)
        return false;
    // The delivery date is typed like the remark.
    return TPresalesForm::CellSelectable(role == LineRole::ValidDate ? ColumnOfRole(LineRole::RowRemark) : ColumnOfRole(role), row);
}

bool TaPact_F::KeyAccepted(int column, int row, QChar key, const QString& text) const
{
    if (PactRoleOfColumn(column) == LineRole::ValidDate) {
        // Backspace (8) and Enter (13) pass at full length too. Other keys must be date characters
        // and stop at ten, the length of "YYYY-MM-DD".
        if (key == QChar(8) || key == QChar(13))
            return true;
        return TMVarsFormat::DateKeys.contains(key) && text.size() < 10;
    }
    return TPresalesForm::KeyAccepted(column, row, key, text);
}

bool TaPact_F::LineEnter(LineRole role, int row)
{
    if (role == LineRole::ValidDate) {
        QString t = cell(role, row).trimmed();
        // A date that cannot be read shows an error and keeps the cursor in the cell; returning
        // true tells the caller that Enter has been dealt with. A blank cell is accepted and means
        // no delivery date.
        if (!t.isEmpty() && !TMVarsFormat::ExpandDateText(t)) {
            TMVarsMsg::ShowError(TMVarsFormat::DateErrMsg);
            return true;
        }
        setCell(role, row, t.isEmpty() ? QString() : shared::CheckDateText(t));
        lineGrid().setCurrent(LineRole::RowRemark, row);
        return true;
    }
    // Enter goes from origin to delivery date, then remark, then the next row; the base would
    // leave the row straight from origin and skip the date.
    if (role == LineRole::Origin || role == LineRole::RowRemark) {
        if (role == LineRole::Origin) {
            lineGrid().setCurrent(LineRole::ValidDate, row);
            return true;
        }
        GoNextRow();
        return true;
    }
    return TPresalesForm::LineEnter(role, row);
}

bool TaPact_F::RecalcTotals()
{
    if (!TPresalesForm::RecalcTotals())
        return false;
    RecalcRemaining(eDeliver_Sum, eOdd_Sum);
    return true;
}

QList<QLineEdit*> TaPact_F::HistoryBoxes() const
{
    QList<QLineEdit*> boxes;
    for (const QString& name : PactRememberedBoxes())
        if (QLineEdit* e = findChild<QLineEdit*>(name))
            boxes.append(e);
    return boxes;
}

void TaPact_F::eSupplier_ComBtnClick()
{
    const QString condition = QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(DBVar->CurComUnit_ID)
                              + QStringLiteral("  and SupplierCom_ID<>") + SQLLang.Quote(kOpeningSupplier) + QLatin1Char(' ');
    const PickedRow picked = shared::PickSupplier(QString(), condition);
    if (picked && !picked.fields().isEmpty()) {
        // Setting the code already looks up the name through textChanged. setText() does not send
        // returnPressed, so it is emitted by hand to give the same follow-up as pressing Enter.
        eSupplier_Com->setText(picked.text(picked.fields().at(0)));
        mSupplier_Com->setText(picked.fields().size() > 1 ? picked.text(picked.fields().at(1)) : QString());
        emit eSupplier_Com->returnPressed();
    }
    DBVar->SetFuncCaption(windowTitle());
}

void TaPact_F::eTrafficMode_IDBtnClick()
{
    const PickedRow picked = shared::PickTrafficMode(eTrafficMode_ID->text(), QString());
    if (picked && !picked.fields().isEmpty()) {
        eTrafficMode_ID->setText(picked.text(picked.fields().at(0)));
        emit eTrafficMode_ID->returnPressed();
    }
}

void TaPact_F::Print(const QString& number)
{
    hooks::reports::PrintContract(QStringLiteral(" select * from V_aPact where 1=1 "), number);
}

void TaPact_F::OpenDocumentQuery() { shared::OpenPactQry(); }

}  // namespace presales
