/*
 * Adds the source-paper number panel to the sales-out window and carries a chosen quotation,
 * contract or reservation into the form. A menu pick opens a modal query window, whose answer
 * comes back through the shared CodeResult and AutoInFlag; BringInPaper then fills a draft taken
 * from the form, and Show writes that draft back to the widgets. The panel's label text is the
 * record of which kind of paper the number belongs to: BrowsePaper and FillDraft read it, so label
 * and number must change together. Setup has to run first, because it creates the widgets the
 * other methods use.
 */
#include "sales/outsourcepapers.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/coderesult.h"
#include "core/formlook.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "sales/outwatchers.h"
#include "sales/toutmemo_f.h"
#include "shared/reopen/reopenpresales.h"

namespace sales {

void OutSourcePapers::Setup()
{
    f.pPactHold = new QWidget(f.pHead);
    f.pPactHold->setObjectName(QStringLiteral("pPactHold"));
    auto* row = new QHBoxLayout(f.pPactHold);
    row->setContentsMargins(0, 0, 0, 0);
    f.lPaper_No = new QLabel(QStringLiteral("合同编号"), f.pPactHold);
    f.lPaper_No->setObjectName(QStringLiteral("lPaper_No"));
    f.ePaper_No = new QLineEdit(f.pPactHold);
    f.ePaper_No->setObjectName(QStringLiteral("ePaper_No"));
    OnlyBackspaceAndEnter(f.ePaper_No);  // the number is set by bringing a paper in
    f.ePaper_NoBtn = new QToolButton(f.pPactHold);
    f.ePaper_NoBtn->setObjectName(QStringLiteral("ePaper_NoBtn"));
    f.ePaper_NoBtn->setText(QStringLiteral("…"));
    row->addWidget(f.lPaper_No);
    row->addWidget(f.ePaper_No);
    row->addWidget(f.ePaper_NoBtn);
    // The source paper above the audit boxes, on one panel.
    auto* pPactAudit = new QWidget(f.pHead);
    pPactAudit->setObjectName(QStringLiteral("pPactAudit"));
    SetControlTag(pPactAudit, -1);
    auto* column = new QVBoxLayout(pPactAudit);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(f.pPactHold);
    // Read before the move, since changing a widget's parent also changes its shown state.
    // isHidden is asked rather than isVisible, which would be false as long as the window itself
    // is not on screen.
    const bool auditShown = !f.pAudit->isHidden();
    f.headGrid()->removeWidget(f.pAudit);
    column->addWidget(f.pAudit);
    f.pAudit->setVisible(auditShown);
    f.headGrid()->addWidget(pPactAudit, f.headGrid()->rowCount(), 0, 1, -1);
    f.pPactHold->setVisible(false);
    ShownWhileAnyShown(pPactAudit, {f.pPactHold, f.pAudit});
    // The window as context ends these connections when it goes, but the lambdas capture this
    // object, so it must live as long as the window can send the signals.
    QObject::connect(f.ePaper_NoBtn, &QToolButton::clicked, &f, [this] { BrowsePaper(); });
    QObject::connect(f.NInforOutPrice, &QAction::triggered, &f, [this] { Pick(PaperKind::Quotation); });
    QObject::connect(f.NInforPact, &QAction::triggered, &f, [this] { Pick(PaperKind::Contract); });
    QObject::connect(f.NInforHold, &QAction::triggered, &f, [this] { Pick(PaperKind::Reservation); });
}

void OutSourcePapers::Pick(PaperKind k)
{
    const PaperSource src = paperSourceOf(k);
    if (!TDBVarUnit::HasRight(QStringLiteral("CY")))
        return;
    // The answer slot is emptied and the flag lowered before the window opens; otherwise a
    // cancelled choice could pick up the number left by an earlier one.
    if (CodeResult.crFields.isEmpty())
        CodeResult.crFields.append(QString());
    CodeResult.crFields[0].clear();
    TDBVarUnit::AutoInFlag = false;
    QWidget* chooser = FormRegistry::create(src.chooserClass, nullptr);
    if (!chooser)
        return;
    // The chooser must survive its own closing: it is deleted by hand after the modal run, and
    // deleting itself on close would make that a second delete.
    chooser->setAttribute(Qt::WA_DeleteOnClose, false);
    chooser->setWindowTitle(src.chooserCaption);
    // By batch nothing can be brought in.
    if (auto* back = chooser->findChild<QPushButton*>(QStringLiteral("btnGetInfor")))
        back->setVisible(SysPara.OutArith.trimmed() != QLatin1String("B"));
    // Its layouts, look and column rules (the price rights) as every opener gives them.
    for (const char* grid : {"dxDBGrid1", "dxDBGrid2"})
        if (auto* g = chooser->findChild<TDataGrid*>(QLatin1String(grid)))
            TMVarsGrid::LoadGridLayout(g);
    TMVarsForms::SetupFormLook(chooser);
    // Called by name because the chooser is known here just as a QWidget; a direct connection
    // makes it finish before the window is shown.
    QMetaObject::invokeMethod(chooser, "ApplyColumnVisibility", Qt::DirectConnection);
    FormRegistry::runModal(chooser);
    delete chooser;
    f.cbCacuAgio->setChecked(SysPara.CacuAgio.trimmed() == QLatin1String("Y"));
    TDBVarOpLog::SetFuncCaption(f.windowTitle());
    const QString number = CodeResult.crFields.value(0).trimmed();
    // Both the flag and a number are needed. The checkbox and the log caption above are set again
    // even when nothing was chosen.
    if (!TDBVarUnit::AutoInFlag || number.isEmpty())
        return;
    SalesOutDraft d = f.Draft();
    // So far just the local draft has changed, so a failed read leaves the form as it was. A
    // column of width 0 counts as not shown, the same as a hidden one.
    if (!BringInPaper(d, k, number, f.StringGrid1->columnWidth(f.col(LineRole::HoldNum)) > 0 && !f.StringGrid1->isColumnHidden(f.col(LineRole::HoldNum))))
        return;
    Show(d, k);
}

void OutSourcePapers::Show(const SalesOutDraft& d, PaperKind k)
{
    TMVarsGrid::ClearGridRows(f.StringGrid1, int(d.lines.size()) + 1);
    DocLines lines = d.lines;
    // Grid rows count from 1: three lines get rows 1, 2 and 3, and the grid above is cleared with
    // a count of 4.
    for (int r = 0; r < lines.size(); ++r)
        lines[r].row = r + 1;
    f.WriteLines(lines);
    f.ePaper_No->setText(d.paperNo);
    f.eClientType_ID->setText(d.clientTypeId);
    f.eClient_ID2->setText(d.clientId2);
    f.eClient_Name->setText(d.clientName);
    if (SysPara.SysModel == 1)
        f.mClient_Name->setText(d.clientName);
    f.eCo_Seller->setText(d.coSeller);
    f.eOut_Name->setText(d.outName);
    f.eOutRemark->setPlainText(d.outRemark);
    f.eoBizType_ID->setText(d.oBizTypeId);
    f.eoBizType_ID->setEnabled(d.oBizTypeId != QLatin1String("5"));
    if (k == PaperKind::Contract) {
        f.eTrafficMode_ID->setText(d.trafficModeId);
        f.eTraffic_Fee->setText(d.trafficFee);
    }
    if (k == PaperKind::Reservation) {
        f.eStorePos_ID->setText(d.storePosId);
        f.eStorePos_ID->setEnabled(false);
    }
    f.ePaper_NoBtn->setToolTip(paperSourceOf(k).hint);
    f.lPaper_No->setText(d.paperLabel);
    f.pPactHold->setVisible(true);
    f.RecalcTotals(true);
    f.btnOK->setEnabled(true);
}

void OutSourcePapers::BrowsePaper()
{
    const QString number = f.ePaper_No->text().trimmed();
    if (number.isEmpty())
        return;
    const PaperKind k = paperKindOf(f.lPaper_No->text());
    if (k == PaperKind::None || !TDBVarUnit::HasRight(paperSourceOf(k).browseRight))
        return;
    // The paper itself, browsed in its own window; a failed read opens nothing.
    const shared::ReopenSource source = shared::ReopenSource::fromRow(ReadPaperRow(k, TDBVarUnit::CurComUnit_ID, number));
    // None has already returned above, so the last branch stands for reservations; a new PaperKind
    // would need its own branch here.
    if (k == PaperKind::Quotation)
        shared::ReopenOutPrice(source, QLatin1Char('0'));
    else if (k == PaperKind::Contract)
        shared::ReopenPact(source, QLatin1Char('0'));
    else
        shared::ReopenHold(source, QLatin1Char('0'));
    TDBVarOpLog::SetFuncCaption(f.windowTitle());
}

void OutSourcePapers::FillDraft(SalesOutDraft& d) const
{
    d.paperLabel = f.lPaper_No->text();
    d.paperNo = f.ePaper_No->text().trimmed();
    d.paperPanelVisible = f.shownOn(f.pPactHold);
}

}  // namespace sales
