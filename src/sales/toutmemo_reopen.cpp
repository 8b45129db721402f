// TOutMemo_F for a saved document: the set-up per mode and the filling through the loader.

#include <QAction>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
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

bool reopenYes(const QString& v) { return v == QLatin1String("Y"); }

} // namespace

// The grid menu's items that only the modes of a saved document show or hide, made on first use
// (the source paper's and the header's boxes the window made at creation).
void TOutMemo_F::EnsureReopenControls()
{
    for (const auto& [name, caption] : {std::pair{"NPosition", "定位"}, std::pair{"NHelp", "帮助"},
                                        std::pair{"NZero", "单据清零/作废"}, std::pair{"NInvoiceNum", "浏览销售开票信息"}}) {
        if (findChild<QAction*>(QString::fromLatin1(name)))
            continue;
        QAction* a = PopupMenu1->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setVisible(QByteArray(name) != "NInvoiceNum");
    }
}

void TOutMemo_F::ShowCarFields(bool visible)
{
    EnsureReopenControls();
    // The vehicle panel belongs to the repair edition.
    if (QWidget* car = findChild<QWidget*>(QStringLiteral("pCar")))
        car->setVisible(visible && SysPara.EditionNo == '4');
}

void TOutMemo_F::SetupReopenMode(QChar mode, const QString& kindName)
{
    EnsureReopenControls();
    const OutReopenSetup setup = OutReopenModeSetup(mode, kindName, reopenYes(SysPara.SaleInvoiceNum));
    setWindowTitle(setup.title);
    if (setup.realAmtFirst) {
        // The received amount first in the tab order.
        QList<QWidget*> chain;
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
            if (w != eOReal_Amt && (w->focusPolicy() & Qt::TabFocus))
                chain.append(w);
        QWidget* prev = eOReal_Amt;
        for (QWidget* w : chain) {
            QWidget::setTabOrder(prev, w);
            prev = w;
        }
    }
    ApplyControlSteps(setup.steps);
    for (const auto& [item, button] : {std::pair{"NInsert", btnInsert}, std::pair{"NDelete", btnDelete}})
        if (auto* a = findChild<QAction*>(QString::fromLatin1(item))) {
            a->setVisible(!button->isHidden());
            a->setEnabled(button->isEnabled());
        }
}

void TOutMemo_F::ApplyControlSteps(const QList<OutControlStep>& steps)
{
    for (const OutControlStep& s : steps) {
        const bool on = s.on && (s.right.isEmpty() || TDBVarUnit::HasRight(s.right));
        QWidget* w = findChild<QWidget*>(s.name);
        // The grid menu's items go by name as the controls do.
        QAction* a = w ? nullptr : findChild<QAction*>(s.name);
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
            setControlReadOnly(s.name, on);
            break;
        case OutControlStep::LockFields:
            TMVarsForms::EnableControls(this, false, 0);
            break;
        }
    }
}

void TOutMemo_F::LoadSaved(const QVariantMap& listed, const QString& modeText)
{
    Loaded = false;
    const QChar mode = modeText.isEmpty() ? QLatin1Char('0') : modeText.at(0);
    const OutSavedHead head = OutReadSavedHeader(TDBVarUnit::CurComUnit_ID, listed);
    Reopened = true;
    EnsureReopenControls();
    // The grid is laid out for the document's own kind, whatever kind the caller stood on.
    DocTypeCode = head.draft.docTypeCode;
    const QChar callerKind = TDBVarUnit::OutKind;
    TDBVarUnit::OutKind = OutKindLetterOf(DocTypeCode);
    SetupOutMemoGrid();
    TDBVarUnit::OutKind = callerKind;
    ShowCarFields(true);
    ShowSourcePaperMenus(false);
    SetupReopenMode(mode, head.kindName);

    pOprHint->setVisible(false);
    FillSavedHeader(head, mode == u'V');
    OutMemoLoaded loaded;
    if (!FillSavedDocument(mode, true, loaded))
        return;
    const SalesOutDraft& d = loaded.draft;

    auto* other = findChild<QCheckBox*>(QStringLiteral("cbOtherAmtMode"));
    auto* payments = findChild<QTableWidget*>(QStringLiteral("StringGridAmtMode"));
    if (d.otherAmtMode && other && payments) {
        other->setChecked(true);
        payments->setVisible(true);
        if (!d.payments.isEmpty())
            payments->setRowCount(int(d.payments.size()) + 1);
        for (int r = 1; r <= int(d.payments.size()); ++r) {
            const PaymentRow& p = d.payments[r - 1];
            const QStringList cells{QString::number(r), p.name, p.id, p.amount, p.remark};
            for (int c = 0; c < cells.size(); ++c)
                SetGridCell(payments, c, r, cells[c]);
        }
        payments->setCurrentCell(1, 0);
    }
    // The line key column current, as the reopener left it before the grid was filled.
    {
        const QSignalBlocker quiet(StringGrid1->selectionModel());
        StringGrid1->selectionModel()->setCurrentIndex(
            StringGrid1->model()->index(StringGrid1->rowCount() > 1 ? 1 : 0, col(LineRole::LineKey)), QItemSelectionModel::NoUpdate);
    }
    Loaded = true;
    setModified(false);
}

// The header boxes from a saved document's header: source paper, audit fields (their pickers only
// in an audit window), date, vehicle, number and the further texts.
void TOutMemo_F::FillSavedHeader(const OutSavedHead& head, bool auditPickers)
{
    const SalesOutDraft& d = head.draft;
    const auto setText = [this](const char* box, const QString& text) {
        if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(box)))
            e->setText(text);
    };
    if (d.paperPanelVisible) {
        setLabelText("lPaper_No", d.paperLabel);
        setText("ePaper_No", d.paperNo);
        setControlVisible(QStringLiteral("pPactHold"), true);
        setControlVisible(QStringLiteral("pPactAudit"), true);
    }
    const bool audit = reopenYes(SysPara.NeedAudit);
    for (const char* n : {"lAudit_Man", "eAudit_Man", "lAudit_Date", "eAudit_Date"})
        setControlVisible(QString::fromLatin1(n), audit);
    lRetireHint->setVisible(false);
    eOut_Date->setDate(d.outDate);
    if (QWidget* car = findChild<QWidget*>(QStringLiteral("pCar")); car && !car->isHidden()) {
        for (const auto& [box, text] : {std::pair{"eCar_Type", d.carType}, std::pair{"eCar_No", d.carNo}, std::pair{"eFix_No", d.fixNo},
                                        std::pair{"eDrawMate_Man", d.drawMateMan}, std::pair{"eCar_KM", d.carKm}})
            setText(box, text);
        setControlEnabled(QStringLiteral("eFix_No"), false);
        setControlEnabled(QStringLiteral("eCar_No"), false);
    }
    eOutBase_No->setText(d.outBaseNo);
    if (audit) {
        setText("eAudit_Man", d.auditMan);
        setText("eAudit_Date", d.auditDate);
        if (auto* box = findChild<QComboBox*>(QStringLiteral("eAudit_State")))
            box->setCurrentIndex(d.auditStateIndex);
        const bool manEdit = auditPickers && d.auditStateIndex < 2 && reopenYes(SysPara.AuditManEdit);
        const bool dateEdit = auditPickers && d.auditStateIndex < 2 && reopenYes(SysPara.AuditDateEdit);
        setControlVisible(QStringLiteral("eAudit_ManBtn"), manEdit);
        setControlVisible(QStringLiteral("eAudit_DateBtn"), dateEdit);
        setControlEnabled(QStringLiteral("eAudit_Man"), manEdit);
        setControlEnabled(QStringLiteral("eAudit_Date"), dateEdit);
    }
    eInvoice_No->setText(d.invoiceNo);
    eOut_Name->setText(d.outName);
    if (reopenYes(SysPara.HandleManIsOpr))
        eOut_Name->setEnabled(false);
    for (const auto& [box, text] : {std::pair{"eChk_Man", d.chkMan}, std::pair{"eKeep_Man", d.keepMan}, std::pair{"eAcc_Man", d.accMan},
                                    std::pair{"eCheck_Man2", d.checkMan2}, std::pair{"eMediFlow_Code", d.mediFlowCode},
                                    std::pair{"eReceive_Man", d.receiveMan}, std::pair{"eCo_Seller", d.coSeller}})
        setText(box, text);
    eOutRemark->setPlainText(d.outRemark);
}

// The saved document of the number field through the loader: lines, client, payment, kind, rights,
// totals, points and the received amount; reopened: the reopener's rules (kind set-up, rebate,
// stock once per store), else the window's own. False when the loader could not read it.
bool TOutMemo_F::FillSavedDocument(QChar mode, bool reopened, OutMemoLoaded& loaded)
{
    OutMemoLoadView view;
    view.holdShown = colShown(LineRole::HoldNum);
    view.clientPrizeShown = reopened && shownOn(eClient_Prize);
    view.stockOncePerGoods = !reopened;
    if (!sales::LoadOutMemo(TDBVarUnit::CurComUnit_ID, eOutBase_No->text(), view, loaded))
        return false;
    const SalesOutDraft& d = loaded.draft;
    if (shownOn(eTotalOut_Agio))
        eTotalOut_Agio->setText(loaded.avgAgio);
    if (shownOn(eOut_Tax))
        eOut_Tax->setCurrentText(loaded.avgTax);

    // The kind first: its set-up lays the grid out again (a reopened window only).
    DocTypeCode = d.docTypeCode;
    if (reopened && DocTypeCode == QLatin1String("2"))
        SetupTransferMode();
    else if (reopened && DocTypeCode == QLatin1String("3"))
        SetupDamageMode();
    if (!d.lines.isEmpty())
        StringGrid1->setRowCount(int(d.lines.size()) + 1);
    if (!reopenYes(SysPara.ScanBar))
        StringGrid1->setColumnHidden(col(LineRole::BarNo), true);
    DocLines lines = d.lines;
    for (int r = 1; r <= int(lines.size()); ++r) {
        SetGridCell(StringGrid1, 0, r, QString::number(r));
        lines[r - 1].row = r;
    }
    WriteLines(lines);
    if (shownOn(cbCacuAgio))
        cbCacuAgio->setChecked(d.cacuAgio);
    eClientType_ID->setText(d.clientTypeId);
    eClientType_Name->setText(loaded.clientTypeName);
    eClient_ID2->setText(d.clientId2);
    eClient_Name->setText(d.clientName);
    eLeaguer_Card->setText(loaded.leaguerCard);
    if (SysPara.SysModel == 1)
        mClient_Name->setText(d.clientName);
    if (reopened && DocTypeCode == QLatin1String("2")) {
        eStorePos_ID2->setText(d.storePosId2);
        eStorePos_Name2->setText(d.clientName);
    }
    eStorePos_ID->setText(d.storePosId);
    eAmtMode_ID->setText(d.amtModeId);
    LoadedAmtMode = d.amtModeId;
    eoBizType_ID->setText(d.oBizTypeId);
    eGet_Days->setText(d.getDays);
    if (shownOn(cbIS_Invoice))
        cbIS_Invoice->setChecked(d.isInvoice);
    if (reopenYes(SysPara.ViewTraffic)) {
        eTrafficMode_ID->setText(d.trafficModeId);
        cbTraffic->setChecked(d.trafficToAmt);
        eTraffic_Fee->setText(d.trafficFee);
    }
    if (shownOn(eClient_Prize) && !d.clientPrize.isEmpty())
        eClient_Prize->setText(d.clientPrize);
    if (!CurOperator.Power_P2)
        for (LineRole c : {LineRole::PriceBefore, LineRole::UnitPrice, LineRole::Amt})
            StringGrid1->setColumnHidden(col(c), true);
    if (!CurOperator.Power_P5)
        StringGrid1->setColumnHidden(col(LineRole::Agio), true);
    RecalcTotals(false);

    // Points by the client's type.
    if (!loaded.companyClient && loaded.scorePanel) {
        eIndividual_Integral->setText(d.individualIntegral);
        eProduct_AddCent->setText(d.productAddCent);
        eEnlist_AddCent->setText(d.enlistAddCent);
        eHalve_Enjoyment->setText(d.halveEnjoyment);
        eOther_AddCent->setText(d.otherAddCent);
        eIntegral_Consume->setText(d.integralConsume);
        eBalance_Integral->setText(d.balanceIntegral);
    }
    LoadedDate = eOut_Date->date().toString(Qt::ISODate);
    eOReal_Amt->setText(d.oRealAmt);
    LoadedRealAmt = d.oRealAmt;
    UpdateOweAmount();

    OutSavedFacts facts;
    facts.mode = mode;
    facts.viewTraffic = reopenYes(SysPara.ViewTraffic);
    facts.clientFixed = DocTypeCode == QLatin1String("2") || DocTypeCode == QLatin1String("5") || SysPara.EditionNo == '4';
    const bool admin = CurOperator.Operator_ID == QLatin1String("ADMIN");
    const bool rightWB = !admin && TDBVarUnit::HasRight(QStringLiteral("WB"));
    facts.dateFixed = !admin && (reopenYes(SysPara.AccDefAmt) || rightWB);
    ApplyControlSteps(OutSavedDocumentSteps(loaded, facts));
    if (reopened)
        StringGrid1->setColumnHidden(col(LineRole::PriorPrice), true);
    ShowClientDebts();
    ShowClientHistoryTotals();
    UpdateRebateLabels();
    return true;
}

} // namespace sales
