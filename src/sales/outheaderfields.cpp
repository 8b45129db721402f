/*
 * Builds the extra controls of the sales-out header and reacts to its fields, working directly on
 * the widgets of the window it refers to as f. Setup and SetupPricing only make and connect;
 * afterwards signals drive the code: a changed ID writes a name, a changed store name re-tests the
 * import action, a changed card fills in the client. Pickers write their result into the same
 * edits, so those signals run for them too. Repricing and the total discount read the grid into
 * DocLines, let a sales:: function change them, and write back and recalculate only when it
 * reports success.
 */
#include "sales/outheaderfields.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/coderesult.h"
#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/hooks/reports.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "sales/outheader.h"
#include "sales/outlookup.h"
#include "sales/outmemorules.h"
#include "sales/outpricing.h"
#include "sales/outwatchers.h"
#include "sales/toutmemo_f.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/pickers/valuelists.h"

namespace sales {

namespace {

// Surrounding spaces do not matter but case does: "Y " counts as yes, while "y" and an empty
// setting count as no.
bool fieldYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

}  // namespace

// The form's own controls must exist before this runs, since they are used here without null
// checks. Connections come before the first manual refresh, and each refresh is called once by
// hand because signals report only later changes.
void OutHeaderFields::Setup()
{
    QGridLayout* hg = f.headGrid();
    FormBuilder h(f.pHead, hg);
    QPushButton* print = f.btnPrint;

    // 预览打印&P and 直接打印&K; the quick button is enabled with the preview button.
    print->setObjectName(QStringLiteral("btnPrintOut"));
    print->setText(QStringLiteral("预览打印&P"));
    // The form's own click handler has to go first, otherwise one click would run both
    // btnPrintClick and PrintOut.
    QObject::disconnect(print, &QPushButton::clicked, &f, &TOutMemo_F::btnPrintClick);
    QObject::connect(print, &QPushButton::clicked, &f, [this] { PrintOut(QLatin1Char('V')); });
    auto* quick = f.btnQuickPrint = new QPushButton(QStringLiteral("直接打印&K"), f.Panel1);
    quick->setObjectName(QStringLiteral("btnQuickPrint"));
    quick->setFocusPolicy(print->focusPolicy());
    SetControlTag(quick, -1);
    if (auto* bar = qobject_cast<QHBoxLayout*>(f.Panel1->layout()))
        bar->insertWidget(bar->indexOf(print) + 1, quick);
    // The starting state is copied here because the event filter below sees only later changes.
    // isHidden() is asked rather than isVisible(), which is false for every child as long as the
    // window itself is not on screen.
    quick->setEnabled(print->isEnabled());
    quick->setVisible(!print->isHidden());
    // Only the enabled state is followed from here on. Code that later shows or hides the preview
    // button has to treat the quick button itself.
    print->installEventFilter(new EventCallback(&f, [print, quick](QObject*, QEvent::Type t) {
        if (t == QEvent::EnabledChange)
            quick->setEnabled(print->isEnabled());
    }));
    QObject::connect(quick, &QPushButton::clicked, &f, [this] { PrintOut(QLatin1Char('P')); });

    // Transport mode: picker button and name beside the ID.
    QToolButton* trafficBtn = h.pickButton(f.eTrafficMode_ID);
    f.eTrafficMode_Name = h.make<QLineEdit>("eTrafficMode_Name", -1);
    f.eTrafficMode_Name->setReadOnly(true);
    // The name is put into whatever layout is the last item of the header grid at this moment, so
    // adding anything else to the grid before this step would send it to the wrong place or leave
    // it out of the row.
    if (auto* joined = qobject_cast<QHBoxLayout*>(hg->itemAt(hg->count() - 1)->layout()))
        joined->addWidget(f.eTrafficMode_Name);
    FollowShown(&f, f.eTrafficMode_ID, {trafficBtn, f.eTrafficMode_Name});
    QObject::connect(trafficBtn, &QToolButton::clicked, &f, &TOutMemo_F::eTrafficMode_IDBtnClick);
    // textChanged also fires when code sets the text, so the name follows a loaded or picked ID as
    // well as a typed one.
    QObject::connect(f.eTrafficMode_ID, &QLineEdit::textChanged, &f,
                     [this] { f.eTrafficMode_Name->setText(OutTrafficModeName(f.eTrafficMode_ID->text())); });

    // Salesperson picker.
    QToolButton* sellerBtn = h.pickButton(f.eCo_Seller);
    FollowShown(&f, f.eCo_Seller, {sellerBtn});
    QObject::connect(sellerBtn, &QToolButton::clicked, &f, &TOutMemo_F::eCo_SellerBtnClick);
    QObject::connect(f.eCo_Seller, &QLineEdit::textChanged, &f, [this] { SellerChanged(); });

    // The audit panel is made with the creation table's controls.
    QObject::connect(f.eAudit_State, &QComboBox::currentIndexChanged, &f, [this] { AuditStateChanged(); });

    // Target store of a transfer.
    QObject::connect(f.eStorePos_ID2, &QLineEdit::textChanged, &f, [this] {
        // Only emptying the ID is handled: the old name goes, which in turn disables the import
        // action through the connection below. A newly typed ID leaves the name as it stands.
        if (f.eStorePos_ID2->text().trimmed().isEmpty())
            f.eStorePos_Name2->clear();
    });
    // Both names are watched because the import action needs the two together; a change of either
    // one re-tests both.
    for (QLineEdit* name : {f.eStorePos_Name, f.eStorePos_Name2})
        QObject::connect(name, &QLineEdit::textChanged, &f, [this] { EnableLoadFromIn(); });

    QObject::connect(f.eLeaguer_Card, &QLineEdit::textChanged, &f, [this] { CardChanged(); });

    // The action menu's 从入库单导入 (a transfer's).
    f.NLoadFromIn = new QAction(QStringLiteral("从入库单导入"), f.pmOut);
    f.NLoadFromIn->setObjectName(QStringLiteral("NLoadFromIn"));
    // On an empty menu value(0) yields a null pointer, and insertAction then appends; otherwise
    // the action becomes the first entry.
    f.pmOut->insertAction(f.pmOut->actions().value(0), f.NLoadFromIn);
    f.NLoadFromIn->setVisible(f.OutKind == u'K');
    EnableLoadFromIn();
    SellerChanged();

    // 单据清零/作废 in the grid menu: modify mode only, and not for operators other than ADMIN
    // while held stock is shown and stock may not go below zero.
    f.NZero = f.PopupMenu1->addAction(QStringLiteral("单据清零/作废"));
    f.NZero->setObjectName(QStringLiteral("NZero"));
    f.NZero->setVisible(false);
    QObject::connect(f.NZero, &QAction::triggered, &f, [this] { Zero(); });
    // Visibility is decided afresh at each opening of the menu, because the mode can change while
    // the window is open.
    QObject::connect(f.PopupMenu1, &QMenu::aboutToShow, &f, [this] {
        f.NZero->setVisible(OutZeroOffered(f.Mode, CurOperator.Operator_ID, fieldYes(SysPara.ViewHold), fieldYes(SysPara.PermitOut)));
    });

    f.installEventFilter(new EventCallback(&f, [this](QObject*, QEvent::Type t) {
        if (t == QEvent::WindowActivate)
            Activate();
    }));
}

void OutHeaderFields::SetupPricing()
{
    // Neither connection touches prices by itself on a change of business type: BizTypeChanged
    // only retitles the column, and repricing is left to ChooseBizType.
    QObject::connect(f.btnAgio, &QPushButton::clicked, &f, [this] { ApplyTotalAgio(); });
    QObject::connect(f.eoBizType_ID, &QLineEdit::textChanged, &f, [this] { BizTypeChanged(); });
}

// ---- Enter along the header ----

QList<QWidget*> OutHeaderFields::EnterFields() const
{
    return {f.eOut_Date, f.eStorePos_ID, f.eStorePos_ID2, f.eClientType_ID, f.eClient_ID2, f.mClient_Name, f.eLeaguer_Card,
            f.eInvoice_No, f.eAmtMode_ID, f.eoBizType_ID, f.eCo_Seller, f.eTotalOut_Agio, f.eTrafficMode_ID, f.eTraffic_Fee,
            f.eInVoice_Type, f.eGet_Days, f.eReceive_Man, f.eOut_Name, f.eClient_Prize, f.eOShould_Amt, f.eOPreShould_Amt,
            f.eOReal_Amt, f.eOwe_Amt, f.eIndividual_Integral, f.eProduct_AddCent, f.eEnlist_AddCent, f.eHalve_Enjoyment,
            f.eOther_AddCent, f.eIntegral_Consume, f.eBalance_Integral, f.eBeginBalance, f.eEndBalance, f.eAmt, f.eChange};
}

QWidget* OutHeaderFields::EnterTarget(QWidget* from, bool& toGrid) const
{
    // The Enter rules work on object names, not pointers, so renaming a control changes where
    // Enter goes.
    const auto widget = [this](const QString& name) { return f.findChild<QWidget*>(name); };
    OutHeaderEnterState s;
    s.shown = [&](const QString& name) { return f.shownOn(widget(name)); };
    // A name without a widget counts as disabled, which keeps the rules from relying on a control
    // that this window lacks.
    s.enabled = [&](const QString& name) { const QWidget* w = widget(name); return w && w->isEnabled(); };
    s.simpleModel = SysPara.SysModel == 1;
    s.sellerFromStuff = SysPara.SellerFromStuff == QLatin1String("Y");
    s.pos = f.IsPos == u'Y';
    s.amtEmpty = f.eAmt->text().trimmed().isEmpty();
    const QString to = from ? OutHeaderEnterTarget(from->objectName(), s) : QString();
    toGrid = to == QLatin1String(OutEnterGrid);
    // The tests run in this order: no name gives nullptr, then the grid, then the field itself,
    // and only then a look-up by name. The first test also covers a null `from`, whose name is
    // never read. A look-up that finds nothing returns nullptr too, so Enter treats it like Tab.
    return to.isEmpty() ? nullptr : toGrid ? f.StringGrid1 : to == from->objectName() ? from : widget(to);
}

bool OutHeaderFields::Enter(QWidget* from)
{
    bool toGrid = false;
    QWidget* to = EnterTarget(from, toGrid);
    // The grid is tested first because EnterTarget returns the grid widget as well; focusing it as
    // an ordinary target would skip GoFirstCell. When the target equals the starting field, no
    // branch applies and the focus stays put. The result is true on every path.
    if (toGrid) {
        f.GoFirstCell();
        f.StringGrid1->setFocus();
    } else if (!to) {
        TMVarsForms::FocusNext(from);
    } else if (to != from) {
        to->setFocus();
    }
    return true;
}

// ---- pickers and look-ups ----

void OutHeaderFields::PickTargetStore()
{
    // The source store's ID goes into the condition, so the choice offered depends on what
    // eStorePos_ID holds now. Cancelling leaves both target fields and the focus untouched.
    const PickedRow picked =
        shared::PickStore(f.eStorePos_ID2->text(), OutTargetStoreCondition(TDBVarUnit::CurComUnit_ID, f.eStorePos_ID->text()));
    if (!picked)
        return;
    f.eStorePos_ID2->setText(picked.text("StorePos_ID"));
    f.eStorePos_Name2->setText(picked.text("StorePos_Name"));
    EnableLoadFromIn();
    Enter(f.eStorePos_ID2);
}

void OutHeaderFields::EnableLoadFromIn()
{
    // The pointer test covers calls that arrive before Setup has made the action, since the store
    // names are connected earlier than that.
    if (!f.NLoadFromIn || f.OutKind != u'K')
        return;
    f.NLoadFromIn->setEnabled(!f.eStorePos_Name->text().trimmed().isEmpty() && !f.eStorePos_Name2->text().trimmed().isEmpty());
}

void OutHeaderFields::CardChanged()
{
    // SettingCardNo suspends the look-up while it is set. An emptied card number also stops here,
    // so the client already shown stays.
    if (f.SettingCardNo || fieldYes(SysPara.HideScore) || f.eLeaguer_Card->text().trimmed().isEmpty())
        return;
    // The client fields are overwritten even if the result has no client ID, so values from an
    // earlier card do not linger beside the new number.
    const OutCardClient c = OutClientByCard(TDBVarUnit::CurComUnit_ID, f.eLeaguer_Card->text().trimmed());
    f.eClientType_ID->setText(c.typeId);
    f.eClientType_Name->setText(c.typeName);
    f.eClient_ID2->setText(c.clientId);
    f.eClient_Name->setText(c.clientName);
    // The client's salesperson is used only when salespersons are shown and are not taken from
    // staff; otherwise the field keeps its entry.
    if (fieldYes(SysPara.ViewSeller) && !fieldYes(SysPara.SellerFromStuff))
        f.eCo_Seller->setText(c.seller);
    // This must follow the writing of eClient_ID2, because the number is made from the client ID
    // read back from that field.
    if (!c.clientId.isEmpty())
        MakeClientInvoiceNo();
    f.LookupMemberCard();
}

void OutHeaderFields::MakeClientInvoiceNo()
{
    // The number depends on the client and the date together. When the look-up yields none, an
    // invoice number already entered remains.
    if (!fieldYes(SysPara.OutInvoice) || !f.shownOn(f.eInvoice_No))
        return;
    if (const auto no = OutClientInvoiceNo(TDBVarUnit::CurComUnit_ID, f.eClient_ID2->text().trimmed(), f.eOut_Date->date()))
        f.eInvoice_No->setText(*no);
}

void OutHeaderFields::PickTrafficMode()
{
    const PickedRow picked = shared::PickTrafficMode(f.eTrafficMode_ID->text(), QString());
    if (!picked)
        return;
    // Setting the ID already triggers the name look-up; the picked row's own name is then written
    // over that result.
    f.eTrafficMode_ID->setText(picked.text("TrafficMode_ID"));
    f.eTrafficMode_Name->setText(picked.text("TrafficMode_Name"));
    Enter(f.eTrafficMode_ID);
}

void OutHeaderFields::PickSeller()
{
    // The two sources return different columns, Stuff_Name for staff and C_Seller for clients, but
    // both fill in a name rather than an ID.
    if (fieldYes(SysPara.SellerFromStuff)) {
        if (const PickedRow picked = shared::PickStaff(f.eCo_Seller->text(), QString()))
            f.eCo_Seller->setText(picked.text("Stuff_Name"));
    } else if (const PickedRow picked = shared::PickClientSeller(f.eCo_Seller->text(), OutSellerCondition(TDBVarUnit::CurComUnit_ID))) {
        f.eCo_Seller->setText(picked.text("C_Seller"));
    }
    // Runs after a cancelled pick too, so the function caption is set to this window's title
    // either way.
    Activate();
}

void OutHeaderFields::SellerChanged()
{
    if (f.NSaleMemo)
        f.NSaleMemo->setEnabled(!f.eCo_Seller->text().isEmpty());
}

void OutHeaderFields::AuditStateChanged()
{
    f.ApplyAuditStateChoice(f.eAudit_State, f.eAudit_Man, f.eAudit_Date, f.findChild<QWidget*>(QStringLiteral("eAudit_ManBtn")),
                            f.findChild<QWidget*>(QStringLiteral("eAudit_DateBtn")));
}

// ---- business type and discount ----

void OutHeaderFields::ShowPriceTitle(const QString& id, const QString& name)
{
    QTableWidget* grid = f.StringGrid1;
    // This only sets the width to 60 when all three conditions hold; nothing here narrows the
    // column again, so its starting width must come from elsewhere.
    if (fieldYes(SysPara.JobPriceSale) && CurOperator.Power_P2 && !fieldYes(SysPara.JobHideRetail))
        grid->setColumnWidth(f.col(LineRole::RefPrice), 60);
    const QString title = OutPriceTitle(id.trimmed(), name);
    // An empty title means no change, so the heading keeps its previous text.
    if (!title.isEmpty())
        if (auto* h = grid->horizontalHeaderItem(f.col(LineRole::PriceBefore)))
            h->setText(title);
}

void OutHeaderFields::BizTypeChanged()
{
    const QString id = f.eoBizType_ID->text().trimmed();
    ShowPriceTitle(id, OutBizTypeName(id));
}

void OutHeaderFields::ChooseBizType()
{
    // A return (kind 'Y') is offered type 5 alone and starts with no preset, while other kinds are
    // offered everything except type 5.
    const bool ret = f.OutKind == u'Y';
    const PickedRow picked = shared::PickBizType(ret ? QString() : f.eoBizType_ID->text(),
                                                 ret ? QStringLiteral(" and oBizType_ID='5' ") : QStringLiteral(" and oBizType_ID<>'5' "));
    if (!picked)
        return;
    const QString id = picked.text("oBizType_ID");
    if (id.isEmpty())
        return;
    // The title has to be read before setText, because the change signal may already replace it.
    const QString before = f.PriceTitle();
    f.eoBizType_ID->setText(id);
    // Called explicitly because setText sends no signal when the picked ID equals the present
    // text. Lines are repriced only if the title differs afterwards: two types sharing one title
    // leave the prices alone.
    BizTypeChanged();
    if (f.PriceTitle() != before)
        RepriceByBizType(id);
}

void OutHeaderFields::RepriceByBizType(const QString& bizId)
{
    DocLines lines = f.ReadLines();
    // The sales:: prefix is needed, since the member of the same name would otherwise hide the
    // free function. A false result leaves the grid and totals as they were.
    if (!sales::RepriceByBizType(lines, bizId, OutBizTypeName(bizId), f.PriceTitle(), SysPara.SysModel == 1))
        return;
    f.WriteLines(lines);
    f.RecalcTotals(true);
}

void OutHeaderFields::ApplyTotalAgio()
{
    DocLines lines = f.ReadLines();
    const QString text = f.eTotalOut_Agio->text().trimmed();
    // f.WO is tested first, so the right is looked up only when that flag is not set. On refusal
    // the focus returns to the discount field if something was typed; an empty field ends quietly.
    if (!sales::ApplyTotalAgio(lines, text, f.WO || TDBVarUnit::HasRight(QStringLiteral("WO")))) {
        if (!text.isEmpty())
            f.eTotalOut_Agio->setFocus();
        return;
    }
    f.WriteLines(lines);
    f.RecalcTotals(true);
}

// ---- printing, zeroing, caption ----

void OutHeaderFields::PrintOut(QChar mode)
{
    const OutPrintTarget t = OutPrintNumber(f.Mode, f.LastSavedNo, f.PosCashAmt, f.eOutBase_No->text());
    // An empty number, as decided by OutPrintNumber from the mode and the last saved number, opens
    // no dialog.
    if (!t.no.isEmpty())
        hooks::reports::OpenPrintDlg(QStringLiteral("出库单"), QString(), t.no, t.amount, mode);
}

void OutHeaderFields::Zero()
{
    if (TMVarsMsg::AskWarning(QStringLiteral("确实要将当前单据清零吗？\r\n当前单据的数量都将被设置为0，即作废当前单据！")) != IDYES)
        return;
    // Row 0 is left out and each later row gets quantity 0. The loop changes only the grid, so the
    // totals are recalculated once after it and the user is told to save.
    for (int r = 1; r < f.StringGrid1->rowCount(); ++r)
        f.setCell(LineRole::Num, r, QStringLiteral("0"));
    f.RecalcTotals(true);
    TMVarsMsg::ShowInfo(QStringLiteral("清零完毕，请点击保存按钮进行最后的保存！"));
}

void OutHeaderFields::Activate() { TDBVarOpLog::SetFuncCaption(f.windowTitle()); }

}  // namespace sales
