// The sales-out form's source papers (报价单, 合同信息, 预留单 brought in through their query
// windows' 信息回带&G, the number field and its button) and the save of a reopened document.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "core/coderesult.h"
#include "core/formlook.h"
#include "core/formregistry.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "sales/outchange.h"
#include "sales/outsourcepaper.h"
#include "sales/outwatchers.h"
#include "sales/toutmemo_f.h"
#include "shared/launchers/openedwindow.h"
#include "shared/reopen/reopenpresales.h"

namespace sales {

void TOutMemo_F::SetupSourcePapers()
{
    pPactHold = new QWidget(pHead);
    pPactHold->setObjectName(QStringLiteral("pPactHold"));
    auto* row = new QHBoxLayout(pPactHold);
    row->setContentsMargins(0, 0, 0, 0);
    lPaper_No = new QLabel(QStringLiteral("合同编号"), pPactHold);
    lPaper_No->setObjectName(QStringLiteral("lPaper_No"));
    ePaper_No = new QLineEdit(pPactHold);
    ePaper_No->setObjectName(QStringLiteral("ePaper_No"));
    OnlyBackspaceAndEnter(ePaper_No);  // the number is set by bringing a paper in
    ePaper_NoBtn = new QToolButton(pPactHold);
    ePaper_NoBtn->setObjectName(QStringLiteral("ePaper_NoBtn"));
    ePaper_NoBtn->setText(QStringLiteral("…"));
    row->addWidget(lPaper_No);
    row->addWidget(ePaper_No);
    row->addWidget(ePaper_NoBtn);
    // The source paper above the audit boxes, on one panel.
    auto* pPactAudit = new QWidget(pHead);
    pPactAudit->setObjectName(QStringLiteral("pPactAudit"));
    SetControlTag(pPactAudit, -1);
    auto* column = new QVBoxLayout(pPactAudit);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(pPactHold);
    const bool auditShown = !pAudit->isHidden();
    headGrid()->removeWidget(pAudit);
    column->addWidget(pAudit);
    pAudit->setVisible(auditShown);
    headGrid()->addWidget(pPactAudit, headGrid()->rowCount(), 0, 1, -1);
    pPactHold->setVisible(false);
    ShownWhileAnyShown(pPactAudit, {pPactHold, pAudit});
    connect(ePaper_NoBtn, &QToolButton::clicked, this, &TOutMemo_F::ePaper_NoBtnClick);
    connect(NInforOutPrice, &QAction::triggered, this, &TOutMemo_F::PickQuotation);
    connect(NInforPact, &QAction::triggered, this, &TOutMemo_F::PickContract);
    connect(NInforHold, &QAction::triggered, this, &TOutMemo_F::PickReservation);
}

void TOutMemo_F::PickQuotation() { PickPaper(int(PaperKind::Quotation)); }

void TOutMemo_F::PickContract() { PickPaper(int(PaperKind::Contract)); }

void TOutMemo_F::PickReservation() { PickPaper(int(PaperKind::Reservation)); }

void TOutMemo_F::PickPaper(int kind)
{
    const PaperSource src = paperSourceOf(PaperKind(kind));
    if (!TDBVarUnit::HasRight(QStringLiteral("CY")))
        return;
    if (CodeResult.crFields.isEmpty())
        CodeResult.crFields.append(QString());
    CodeResult.crFields[0].clear();
    TDBVarUnit::AutoInFlag = false;
    QWidget* chooser = FormRegistry::create(src.chooserClass, nullptr);
    if (!chooser)
        return;
    chooser->setAttribute(Qt::WA_DeleteOnClose, false);
    chooser->setWindowTitle(src.chooserCaption);
    // By batch nothing can be brought in.
    if (auto* back = chooser->findChild<QPushButton*>(QStringLiteral("btnGetInfor")))
        back->setVisible(SysPara.OutArith.trimmed() != QLatin1String("B"));
    FormRegistry::runModal(chooser);
    delete chooser;
    cbCacuAgio->setChecked(SysPara.CacuAgio.trimmed() == QLatin1String("Y"));
    TDBVarOpLog::SetFuncCaption(windowTitle());
    const QString number = CodeResult.crFields.value(0).trimmed();
    if (!TDBVarUnit::AutoInFlag || number.isEmpty())
        return;
    SalesOutDraft d = Draft();
    if (!BringInPaper(d, PaperKind(kind), number, StringGrid1->columnWidth(col(LineRole::HoldNum)) > 0 && !StringGrid1->isColumnHidden(col(LineRole::HoldNum))))
        return;
    ShowPaper(d, kind);
}

void TOutMemo_F::ShowPaper(const SalesOutDraft& d, int kind)
{
    const auto k = PaperKind(kind);
    TMVarsGrid::ClearGridRows(StringGrid1, int(d.lines.size()) + 1);
    DocLines lines = d.lines;
    for (int r = 0; r < lines.size(); ++r)
        lines[r].row = r + 1;
    WriteLines(lines);
    ePaper_No->setText(d.paperNo);
    eClientType_ID->setText(d.clientTypeId);
    eClient_ID2->setText(d.clientId2);
    eClient_Name->setText(d.clientName);
    if (SysPara.SysModel == 1)
        mClient_Name->setText(d.clientName);
    eCo_Seller->setText(d.coSeller);
    eOut_Name->setText(d.outName);
    eOutRemark->setPlainText(d.outRemark);
    eoBizType_ID->setText(d.oBizTypeId);
    eoBizType_ID->setEnabled(d.oBizTypeId != QLatin1String("5"));
    if (k == PaperKind::Contract) {
        eTrafficMode_ID->setText(d.trafficModeId);
        eTraffic_Fee->setText(d.trafficFee);
    }
    if (k == PaperKind::Reservation) {
        eStorePos_ID->setText(d.storePosId);
        eStorePos_ID->setEnabled(false);
    }
    ePaper_NoBtn->setToolTip(paperSourceOf(k).hint);
    lPaper_No->setText(d.paperLabel);
    pPactHold->setVisible(true);
    RecalcTotals(true);
    btnOK->setEnabled(true);
}

void TOutMemo_F::ePaper_NoBtnClick()
{
    const QString number = ePaper_No->text().trimmed();
    if (number.isEmpty())
        return;
    const PaperKind k = paperKindOf(lPaper_No->text());
    if (k == PaperKind::None || !TDBVarUnit::HasRight(paperSourceOf(k).browseRight))
        return;
    // The paper itself, browsed in its own window; a failed read opens nothing.
    const shared::ReopenSource source = shared::ReopenSource::fromRow(ReadPaperRow(k, TDBVarUnit::CurComUnit_ID, number));
    if (k == PaperKind::Quotation)
        shared::ReopenOutPrice(source, QLatin1Char('0'));
    else if (k == PaperKind::Contract)
        shared::ReopenPact(source, QLatin1Char('0'));
    else
        shared::ReopenHold(source, QLatin1Char('0'));
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TOutMemo_F::FillPaperDraft(SalesOutDraft& d) const
{
    d.paperLabel = lPaper_No->text();
    d.paperNo = ePaper_No->text().trimmed();
    d.paperPanelVisible = shownOn(pPactHold);
}

bool TOutMemo_F::SaveChanges()
{
    SalesOutDraft d = Draft();
    OutChange change;
    change.auditWindow = windowTitle().contains(QStringLiteral("审核"));
    change.view = CheckView();
    change.checks = true;
    change.loadedRealAmt = LoadedRealAmt;
    change.loadedAmtModeId = LoadedAmtMode;
    const OutChange::Outcome outcome = change.save(d);
    if (outcome == OutChange::Outcome::Saved || change.refusal)
        ApplyCheckedDraft(d);
    if (change.refusal)
        ReportOutFault(*change.refusal);
    switch (outcome) {
    case OutChange::Outcome::Saved:
        return true;
    case OutChange::Outcome::Closed:
        TMVarsGrid::ClearGridRows(StringGrid1, 16);
        QTimer::singleShot(0, this, &QWidget::close);
        return false;
    case OutChange::Outcome::Declined:
    case OutChange::Outcome::Failed:
        break;
    }
    return false;
}

}  // namespace sales
