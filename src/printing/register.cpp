/*
 * Gives the core's report hooks their printing functions, so core code can start previews, dialogs
 * and reports without knowing these classes. registerPrinting has to run before the hooks are
 * used. The preview hook takes the engine's report, prepares its pages if needed and shows them in
 * a new TPreview_F, either inside the main window or as a window of its own.
 */
#include "printing/register.h"

#include <QMdiSubWindow>

#include "core/formregistry.h"
#include "core/hooks/reports.h"
#include "core/tmain_f.h"
#include "printing/builders/stockwarnings.h"
#include "printing/builders/tqrout_f.h"
#include "printing/builders/tqrpact_f.h"
#include "printing/builders/tqrout3_f.h"
#include "printing/builders/trptpos_f.h"
#include "printing/configurable/tintellirptout_f.h"
#include "printing/builders/tqrcarfix_f.h"
#include "printing/builders/trptstat5_f.h"
#include "core/hooks/stockreport.h"
#include "printing/builders/trptstatseller_f.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/report.h"
#include "printing/labels/tprintlblsel_f.h"
#include "printing/preview/ownedwindow.h"
#include "printing/preview/tpreview_f.h"
#include "printing/builders/trptstatmoney_f.h"

namespace printing {

namespace {

void showPreviewWindow(TPrintEngine* engine, const TPreviewRequest& request)
{
    auto* report = dynamic_cast<TReport*>(engine);
    // An engine that is null or not a TReport shows nothing.
    if (!report)
        return;
    // Rendered once; again only when the preview moved the layout to another paper.
    if (!report->Prepared() || !(report->PreparedPage() == report->Page()))
        report->Prepare();
    // No pointer is kept, as the window deletes itself when closed. Open comes before both ways of
    // showing it, because the show event announces the caption that Open sets.
    auto* w = new TPreview_F();
    w->Open(report->Pages(), report->Def.Name, request);
    // Without a main window an MDI request falls through to the separate window below.
    if (request.Mdi && Main_F) {
        QMdiSubWindow* sub = Main_F->AddChildForm(w);
        sub->showMaximized();
        sub->raise();
        return;
    }
    // Modeless, owned by the window it was opened from (the print dialog while it runs modally),
    // so that both take input.
    OwnWindow(w, FormRegistry::ownerWindow());
    ShowScreenFilling(w);
}

} // namespace

void registerPrinting()
{
    hooks::reports::ShowPreviewWindow.set(showPreviewWindow);
    hooks::reports::OpenPrintDlg.set(&OpenPrintDlg);
    hooks::reports::ShowDailySalesReport.set(&ShowDailySalesReport);
    hooks::reports::PrintStocktakeList.set(&PrintStocktakeList);
    hooks::reports::PrintStockWarning.set(&PrintStockWarning);
    hooks::reports::PrintExpiryWarning.set(&PrintExpiryWarning);
    hooks::reports::PrintContract.set(&PrintContract);
    hooks::reports::PrintPriceList.set(&PrintPriceList);
    hooks::reports::PrintPurchaseOrder.set(&PrintPurchaseOrder);
    hooks::reports::PrintPriceLabels.set(&PrintGoodsPriceLabels);
    hooks::reports::LoadPageMargins.set(&LoadStoredPrintSettings);
    registerIntelliRptOut();
    hooks::reports::PrintCarPurchaseOrder.set(&PrintCarPurchaseOrder);
    registerPrintLblSel();
    hooks::reports::PrintStockQuantityReport.set(&PrintStockQuantityReport);
    hooks::reports::PrintSellerSalesMemo.set(&PrintSellerSalesMemo);
    hooks::reports::PrintMoneyDayDetail.set(&PrintMoneyDayDetail);
}

} // namespace printing
