/*
 * Shows a saved sales-out in the entry window: the header row is read, the grid laid out, the
 * mode's control steps applied, and then the header, lines, client, amounts and points are written
 * into the form's widgets. Order matters. FillSavedHeader puts the document number into its box,
 * and FillSavedDocument loads by that box; the steps that follow from the loaded document run
 * after the mode's, so they win where both name one control. Many widgets are found by object
 * name, and where findChild comes back empty that widget is skipped.
 */
#include "sales/outreopenview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <utility>

#include "core/linegrid.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "sales/outmemoloader.h"
#include "sales/outreopen.h"
#include "sales/toutmemo_f.h"

namespace sales {

namespace {

// An exact match without trimming: "y" or "Y " counts as no.
bool reopenYes(const QString& v) { return v == QLatin1String("Y"); }

}  // namespace

// The source paper's and the header's boxes the window made at creation.
void OutReopenView::EnsureControls()
{
    for (const auto& [name, caption] : {std::pair{"NPosition", "定位"}, std::pair{"NHelp", "帮助"},
                                        std::pair{"NZero", "单据清零/作废"}, std::pair{"NInvoiceNum", "浏览销售开票信息"}}) {
        // An item that already exists is left alone, so the repeated calls from LoadSaved,
        // ShowCarFields and SetupMode add no second menu entry.
        if (f.findChild<QAction*>(QString::fromLatin1(name)))
            continue;
        QAction* a = f.PopupMenu1->addAction(QString::fromUtf8(caption));
        // ApplyControlSteps finds menu items by object name; without one, no step could reach the
        // item.
        a->setObjectName(QString::fromLatin1(name));
        // QByteArray compares the characters, where two bare char pointers would compare
        // addresses. The invoice item starts hidden and waits for a step to show it.
        a->setVisible(QByteArray(name) != "NInvoiceNum");
    }
}

// Has to run before FillSavedHeader, which fills the vehicle boxes only while pCar is not hidden.
void OutReopenView::ShowCarFields(bool visible)
{
    EnsureControls();
    // The vehicle panel belongs to the repair edition.
    if (QWidget* car = f.findChild<QWidget*>(QStringLiteral("pCar")))
        car->setVisible(visible && SysPara.EditionNo == '4');
}

void OutReopenView::SetupMode(QChar mode, const QString& kindName)
{
    EnsureControls();
    const OutReopenSetup setup = OutReopenModeSetup(mode, kindName, reopenYes(SysPara.SaleInvoiceNum));
    f.setWindowTitle(setup.title);
    if (setup.realAmtFirst) {
        // The received amount first in the tab order.
        QList<QWidget*> chain;
        // The widgets are collected first because setTabOrder rewrites the very chain this loop
        // walks. The chain is a ring, so coming back to the form ends it.
        for (QWidget* w = f.nextInFocusChain(); w && w != &f; w = w->nextInFocusChain())
            if (w != f.eOReal_Amt && (w->focusPolicy() & Qt::TabFocus))
                chain.append(w);
        QWidget* prev = f.eOReal_Amt;
        // Links the widgets pairwise: with A and B collected the calls are (amount, A) and (A, B),
        // which gives the order amount, A, B.
        for (QWidget* w : chain) {
            QWidget::setTabOrder(prev, w);
            prev = w;
        }
    }
    ApplyControlSteps(setup.steps);
    // The menu's insert and delete items copy the state of their buttons, so this stays after
    // ApplyControlSteps, which may have changed those buttons.
    for (const auto& [item, button] : {std::pair{"NInsert", f.btnInsert}, std::pair{"NDelete", f.btnDelete}})
        if (auto* a = f.findChild<QAction*>(QString::fromLatin1(item))) {
            // isHidden reports the button's own flag. isVisible would also be false while the
            // window itself is not yet on screen.
            a->setVisible(!button->isHidden());
            a->setEnabled(button->isEnabled());
        }
}

void OutReopenView::ApplyControlSteps(const QList<OutControlStep>& steps)
{
    // Steps run in list order, so a later step on the same control overrides an earlier one.
    for (const OutControlStep& s : steps) {
        // The right is looked up only when the step wants the control on and names a right. A step
        // with `on` false switches off without asking.
        const bool on = s.on && (s.right.isEmpty() || TDBVarUnit::HasRight(s.right));
        // A widget takes precedence over a menu item of the same name. When neither exists, Enable
        // and Show do nothing.
        QWidget* w = f.findChild<QWidget*>(s.name);
        // The grid menu's items go by name as the controls do.
        QAction* a = w ? nullptr : f.findChild<QAction*>(s.name);
        switch (s.kind) {
        case OutControlStep::Enable:
            if (w)
                w->setEnabled(on);
            else if (a)
                a->setEnabled(on);
            break;
        case OutControlStep::Show:
            if (w)
                w->setVisible(on);
            else if (a)
                a->setVisible(on);
            break;
        case OutControlStep::ReadOnly:
            f.setControlReadOnly(s.name, on);
            break;
        case OutControlStep::LockFields:
            // Neither the step's name nor its `on` counts here. A step meant to keep a single
            // field open has to stand after the lock in the list.
            TMVarsForms::EnableControls(&f, false, 0);
            break;
        }
    }
}

void OutReopenView::LoadSaved(const QVariantMap& listed, const QString& modeText)
{
    // Dropped first and set again near the end, so the early return after a failed load leaves it
    // false for the caller to see.
    f.Loaded = false;
    // Only the first character counts, and an empty text means browse.
    const QChar mode = modeText.isEmpty() ? QLatin1Char('0') : modeText.at(0);
    const OutSavedHead head = OutReadSavedHeader(TDBVarUnit::CurComUnit_ID, listed);
    f.Reopened = true;
    EnsureControls();
    // The grid is laid out for the document's own kind, whatever kind the caller stood on.
    f.DocTypeCode = head.draft.docTypeCode;
    // OutKind is shared by the program, so the caller's value is kept and put back right after the
    // layout. A return placed between the two would leave the caller on the wrong kind.
    const QChar callerKind = TDBVarUnit::OutKind;
    TDBVarUnit::OutKind = OutKindLetterOf(f.DocTypeCode);
    f.SetupOutMemoGrid();
    TDBVarUnit::OutKind = callerKind;
    ShowCarFields(true);
    f.ShowSourcePaperMenus(false);
    SetupMode(mode, head.kindName);

    f.pOprHint->setVisible(false);
    // Only mode 'V' passes true here and so lets the audit pickers open.
    FillSavedHeader(head, mode == u'V');
    OutMemoLoaded loaded;
    // After a failed load the header stays filled, but payments, the current cell and the modified
    // flag are not touched.
    if (!FillSavedDocument(mode, true, loaded))
        return;
    fillPayments(loaded);
    // The line key column current, as the reopener left it before the grid was filled.
    {
        // Keeps slots on the selection model from reacting to this move as if the operator had
        // changed cells.
        const QSignalBlocker quiet(f.StringGrid1->selectionModel());
        // Lines start at grid row 1, so row 0 is taken only when the grid has no line row.
        // NoUpdate moves the current cell without selecting it.
        f.StringGrid1->selectionModel()->setCurrentIndex(
            f.StringGrid1->model()->index(f.StringGrid1->rowCount() > 1 ? 1 : 0, f.col(LineRole::LineKey)),
            QItemSelectionModel::NoUpdate);
    }
    f.Loaded = true;
    // Comes after the filling, so that writing the boxes does not count as an edit.
    f.setModified(false);
}

void OutReopenView::fillPayments(const OutMemoLoaded& loaded)
{
    const SalesOutDraft& d = loaded.draft;
    auto* other = f.findChild<QCheckBox*>(QStringLiteral("cbOtherAmtMode"));
    auto* payments = f.findChild<QTableWidget*>(QStringLiteral("StringGridAmtMode"));
    // Without split payment, or where the form lacks the box or the table, the payment controls
    // stay as they were.
    if (!d.otherAmtMode || !other || !payments)
        return;
    other->setChecked(true);
    payments->setVisible(true);
    // Three payments need four rows, as row 0 is not used for a payment.
    if (!d.payments.isEmpty())
        payments->setRowCount(int(d.payments.size()) + 1);
    for (int r = 1; r <= int(d.payments.size()); ++r) {
        const PaymentRow& p = d.payments[r - 1];
        // The order here is the table's column order, beginning with the running number in column
        // 0.
        const QStringList cells{QString::number(r), p.name, p.id, p.amount, p.remark};
        for (int c = 0; c < cells.size(); ++c)
            SetGridCell(payments, c, r, cells[c]);
    }
    payments->setCurrentCell(1, 0);
}

// Source paper, audit fields, date, vehicle, number and the further texts.
void OutReopenView::FillSavedHeader(const OutSavedHead& head, bool auditPickers)
{
    const SalesOutDraft& d = head.draft;
    const auto setText = [this](const char* box, const QString& text) {
        if (auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(box)))
            e->setText(text);
    };
    // Without a source paper the label, the number box and both side panels keep their state.
    if (d.paperPanelVisible) {
        f.setLabelText("lPaper_No", d.paperLabel);
        setText("ePaper_No", d.paperNo);
        f.setControlVisible(QStringLiteral("pPactHold"), true);
        f.setControlVisible(QStringLiteral("pPactAudit"), true);
    }
    const bool audit = reopenYes(SysPara.NeedAudit);
    for (const char* n : {"lAudit_Man", "eAudit_Man", "lAudit_Date", "eAudit_Date"})
        f.setControlVisible(QString::fromLatin1(n), audit);
    f.lRetireHint->setVisible(false);
    f.eOut_Date->setDate(d.outDate);
    if (QWidget* car = f.findChild<QWidget*>(QStringLiteral("pCar")); car && !car->isHidden()) {
        for (const auto& [box, text] : {std::pair{"eCar_Type", d.carType}, std::pair{"eCar_No", d.carNo}, std::pair{"eFix_No", d.fixNo},
                                        std::pair{"eDrawMate_Man", d.drawMateMan}, std::pair{"eCar_KM", d.carKm}})
            setText(box, text);
        f.setControlEnabled(QStringLiteral("eFix_No"), false);
        f.setControlEnabled(QStringLiteral("eCar_No"), false);
    }
    f.eOutBase_No->setText(d.outBaseNo);
    if (audit) {
        setText("eAudit_Man", d.auditMan);
        setText("eAudit_Date", d.auditDate);
        if (auto* box = f.findChild<QComboBox*>(QStringLiteral("eAudit_State")))
            box->setCurrentIndex(d.auditStateIndex);
        // A picker opens when three things hold: the audit mode, a state index below 2 and its own
        // setting. In mode 'V' with index 1, AuditManEdit 'Y' and AuditDateEdit 'N', the name
        // opens and the date stays locked; index 2 locks both.
        const bool manEdit = auditPickers && d.auditStateIndex < 2 && reopenYes(SysPara.AuditManEdit);
        const bool dateEdit = auditPickers && d.auditStateIndex < 2 && reopenYes(SysPara.AuditDateEdit);
        f.setControlVisible(QStringLiteral("eAudit_ManBtn"), manEdit);
        f.setControlVisible(QStringLiteral("eAudit_DateBtn"), dateEdit);
        f.setControlEnabled(QStringLiteral("eAudit_Man"), manEdit);
        f.setControlEnabled(QStringLiteral("eAudit_Date"), dateEdit);
    }
    f.eInvoice_No->setText(d.invoiceNo);
    f.eOut_Name->setText(d.outName);
    // This can only disable the box; without the setting the state left by the mode's steps
    // stands.
    if (reopenYes(SysPara.HandleManIsOpr))
        f.eOut_Name->setEnabled(false);
    for (const auto& [box, text] : {std::pair{"eChk_Man", d.chkMan}, std::pair{"eKeep_Man", d.keepMan}, std::pair{"eAcc_Man", d.accMan},
                                    std::pair{"eCheck_Man2", d.checkMan2}, std::pair{"eMediFlow_Code", d.mediFlowCode},
                                    std::pair{"eReceive_Man", d.receiveMan}, std::pair{"eCo_Seller", d.coSeller}})
        setText(box, text);
    f.eOutRemark->setPlainText(d.outRemark);
}

// Lines, client, payment, kind, rights, totals, points and the received amount; reopened: the
// reopener's rules (kind set-up, rebate, stock once per store), else the window's own.
bool OutReopenView::FillSavedDocument(QChar mode, bool reopened, OutMemoLoaded& loaded)
{
    // Tells the loader which optional parts are on screen, so it is filled in before the load.
    OutMemoLoadView view;
    view.holdShown = f.colShown(LineRole::HoldNum);
    view.clientPrizeShown = reopened && f.shownOn(f.eClient_Prize);
    view.stockOncePerGoods = !reopened;
    // Up to here the window has only been read, so a failed load changes none of its boxes.
    if (!sales::LoadOutMemo(TDBVarUnit::CurComUnit_ID, f.eOutBase_No->text(), view, loaded))
        return false;
    const SalesOutDraft& d = loaded.draft;
    if (f.shownOn(f.eTotalOut_Agio))
        f.eTotalOut_Agio->setText(loaded.avgAgio);
    if (f.shownOn(f.eOut_Tax))
        f.eOut_Tax->setCurrentText(loaded.avgTax);

    // The kind first: its set-up lays the grid out again (a reopened window only).
    f.DocTypeCode = d.docTypeCode;
    if (reopened && f.DocTypeCode == QLatin1String("2"))
        f.SetupTransferMode();
    else if (reopened && f.DocTypeCode == QLatin1String("3"))
        f.SetupDamageMode();
    QTableWidget* grid = f.StringGrid1;
    // Twelve lines need thirteen rows. With no lines the grid keeps the rows it has.
    if (!d.lines.isEmpty())
        grid->setRowCount(int(d.lines.size()) + 1);
    // Columns are hidden after the kind's set-up, because a new layout could bring them back.
    if (!reopenYes(SysPara.ScanBar))
        grid->setColumnHidden(f.col(LineRole::BarNo), true);
    // A copy is renumbered 1, 2, 3 and so on, so each line's row agrees with the number in column
    // 0 while the loaded draft keeps its own.
    DocLines lines = d.lines;
    for (int r = 1; r <= int(lines.size()); ++r) {
        SetGridCell(grid, 0, r, QString::number(r));
        lines[r - 1].row = r;
    }
    f.WriteLines(lines);
    if (f.shownOn(f.cbCacuAgio))
        f.cbCacuAgio->setChecked(d.cacuAgio);
    f.eClientType_ID->setText(d.clientTypeId);
    f.eClientType_Name->setText(loaded.clientTypeName);
    f.eClient_ID2->setText(d.clientId2);
    f.eClient_Name->setText(d.clientName);
    f.eLeaguer_Card->setText(loaded.leaguerCard);
    if (SysPara.SysModel == 1)
        f.mClient_Name->setText(d.clientName);
    // For kind "2" the draft's client name also serves as the name of the second store.
    if (reopened && f.DocTypeCode == QLatin1String("2")) {
        f.eStorePos_ID2->setText(d.storePosId2);
        f.eStorePos_Name2->setText(d.clientName);
    }
    f.eStorePos_ID->setText(d.storePosId);
    f.eAmtMode_ID->setText(d.amtModeId);
    f.LoadedAmtMode = d.amtModeId;
    f.eoBizType_ID->setText(d.oBizTypeId);
    f.eGet_Days->setText(d.getDays);
    if (f.shownOn(f.cbIS_Invoice))
        f.cbIS_Invoice->setChecked(d.isInvoice);
    if (reopenYes(SysPara.ViewTraffic)) {
        f.eTrafficMode_ID->setText(d.trafficModeId);
        f.cbTraffic->setChecked(d.trafficToAmt);
        f.eTraffic_Fee->setText(d.trafficFee);
    }
    // A blank value leaves the text already in the box.
    if (f.shownOn(f.eClient_Prize) && !d.clientPrize.isEmpty())
        f.eClient_Prize->setText(d.clientPrize);
    // The rights hide columns but do not blank them: the cells were written by WriteLines and keep
    // their values.
    if (!CurOperator.Power_P2)
        for (LineRole c : {LineRole::PriceBefore, LineRole::UnitPrice, LineRole::Amt})
            grid->setColumnHidden(f.col(c), true);
    if (!CurOperator.Power_P5)
        grid->setColumnHidden(f.col(LineRole::Agio), true);
    f.RecalcTotals(false);
    fillPoints(loaded);
    // Taken from the box and not from the loaded draft, so it is the date FillSavedHeader or the
    // window itself put there, as yyyy-MM-dd text.
    f.LoadedDate = f.eOut_Date->date().toString(Qt::ISODate);
    // Written after RecalcTotals, so the stored amount stands whatever that run put in the box,
    // and before UpdateOweAmount, so that step finds it there.
    f.eOReal_Amt->setText(d.oRealAmt);
    f.LoadedRealAmt = d.oRealAmt;
    f.UpdateOweAmount();

    OutSavedFacts facts;
    facts.mode = mode;
    facts.viewTraffic = reopenYes(SysPara.ViewTraffic);
    // Kind "5" fixes the client in any edition; kind "1" does so only in edition '4'.
    facts.clientFixed = f.DocTypeCode == QLatin1String("2") || f.DocTypeCode == QLatin1String("5") || SysPara.EditionNo == '4';
    const bool admin = CurOperator.Operator_ID == QLatin1String("ADMIN");
    const bool rightWB = !admin && TDBVarUnit::HasRight(QStringLiteral("WB"));
    // Holding the right WB closes the date here, unlike a step's right, which opens a control.
    // With AccDefAmt 'N' and WB held the date is fixed; for ADMIN it stays open and the right is
    // not looked up.
    facts.dateFixed = !admin && (reopenYes(SysPara.AccDefAmt) || rightWB);
    ApplyControlSteps(OutSavedDocumentSteps(loaded, facts));
    if (reopened)
        grid->setColumnHidden(f.col(LineRole::PriorPrice), true);
    f.ShowClientDebts();
    f.ShowClientHistoryTotals();
    f.UpdateRebateLabels();
    return true;
}

// Points by the client's type.
void OutReopenView::fillPoints(const OutMemoLoaded& loaded)
{
    // For a company client, or without the score panel, the points boxes are left untouched, not
    // cleared.
    if (loaded.companyClient || !loaded.scorePanel)
        return;
    const SalesOutDraft& d = loaded.draft;
    f.eIndividual_Integral->setText(d.individualIntegral);
    f.eProduct_AddCent->setText(d.productAddCent);
    f.eEnlist_AddCent->setText(d.enlistAddCent);
    f.eHalve_Enjoyment->setText(d.halveEnjoyment);
    f.eOther_AddCent->setText(d.otherAddCent);
    f.eIntegral_Consume->setText(d.integralConsume);
    f.eBalance_Integral->setText(d.balanceIntegral);
}

}  // namespace sales
