/*
 * Runs the commands a user gives on the focused row of a sales-out grid, by reading that row's
 * fields as text and handing them to the shared launchers. Each command first checks that a row
 * has focus. Those given the window set the function caption back to its title once the launcher
 * returns. Only the invoice command can reload the grid, and it needs a grid that is not const for
 * that.
 */
#include "sales/outlinecommands.h"

#include <QWidget>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tsqllang.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/query/querycommands.h"

namespace sales {

namespace {

QString outLineText(const TDataGrid* grid, const char* field) { return shared::FocusedText(grid, field); }

} // namespace

void ShowOutLineStock(const TDataGrid* grid)
{
    // Name and pattern are joined without a separator to form the title text, as in the
    // reservations command.
    if (shared::HasFocusedRow(grid))
        shared::ShowLatestStock(outLineText(grid, "Material_ID"),
                                outLineText(grid, "Material_Name") + outLineText(grid, "Material_Pattern"));
}

void EditOutLineGoods(const TDataGrid* grid)
{
    if (!shared::HasFocusedRow(grid))
        return;
    const QString id = outLineText(grid, "Material_ID");
    // The last argument depends on the ID's first two letters, whatever their case: "fw0012" gives
    // 'F', "A0012" gives 'M'.
    shared::EditGoods(QLatin1Char('E'), QStringLiteral(" and Material_ID=") + SQLLang.Quote(id) + QLatin1Char(' '),
                      id.left(2).toUpper() == QLatin1String("FW") ? QLatin1Char('F') : QLatin1Char('M'));
}

void ShowOutLineHold(const TDataGrid* grid)
{
    if (shared::HasFocusedRow(grid))
        shared::ShowHoldNum(outLineText(grid, "Material_ID"),
                            outLineText(grid, "Material_Name") + outLineText(grid, "Material_Pattern"));
}

void ShowOutLineHistory(const TDataGrid* grid, OutLineHistory which, const QString& store)
{
    if (!shared::HasFocusedRow(grid))
        return;
    const QString id = outLineText(grid, "Material_ID"), name = outLineText(grid, "Material_Name");
    // There is no default branch, so a value added to OutLineHistory needs its own case or the
    // command does nothing.
    switch (which) {
    case OutLineHistory::InOut: shared::ShowInOutHis(id, name, store); break;
    case OutLineHistory::In: shared::ShowGoodsInHis(id, name, store); break;
    case OutLineHistory::Out: shared::ShowGoodsOutHis(id, name, store); break;
    }
}

void ShowOutLineReceiving(QWidget* window, const TDataGrid* grid)
{
    if (!shared::HasFocusedRow(grid))
        return;
    shared::ShowLinkedInMemo(outLineText(grid, "Material_Name"), outLineText(grid, "outList_No"),
                             outLineText(grid, "OutInWare_No"));
    TDBVarOpLog::SetFuncCaption(window->windowTitle());
}

void InvoiceOutLine(QWidget* window, TDataGrid* grid, const QString& caption, const QString& outBaseNo)
{
    if (!shared::HasFocusedRow(grid))
        return;
    // DocSaved is a shared flag that may still be true from an earlier save; clearing it first
    // makes the test below speak for this invoice only.
    TDBVarUnit::DocSaved = false;
    // Kept in a variable because the reload replaces the rows, and this ID is what finds the line
    // again.
    const QString orderId = outLineText(grid, "Order_ID");
    shared::OpenSaleInvoice(caption, outLineText(grid, "Material_ID"), orderId,
                            outBaseNo.isEmpty() ? outLineText(grid, "OutBase_No") : outBaseNo,
                            outLineText(grid, "Out_UnitPrice"), true);
    if (TDBVarUnit::DocSaved) {
        // Reload comes before focusing, since the row is looked up among the fresh data. Without a
        // save, the grid and its focus are left alone.
        grid->model()->reload();
        shared::FocusRowOf(grid, QStringLiteral("Order_ID"), orderId);
    }
    TDBVarOpLog::SetFuncCaption(window->windowTitle());
}

void ShowOutRowRepair(QWidget* window, const TDataGrid* grid)
{
    if (!shared::HasFocusedRow(grid))
        return;
    shared::ShowLinkedCarFix(outLineText(grid, "Fix_No"));
    TDBVarOpLog::SetFuncCaption(window->windowTitle());
}

void ShowOutRowSettlement(QWidget* window, const TDataGrid* grid)
{
    if (!shared::HasFocusedRow(grid))
        return;
    shared::ShowLinkedSettle(outLineText(grid, "OutBase_No"));
    TDBVarOpLog::SetFuncCaption(window->windowTitle());
}

void PrintOutRowDocument(const TDataGrid* grid)
{
    // The number comes from the focused row, so the same command serves a line grid and a document
    // grid as long as both carry OutBase_No.
    if (shared::HasFocusedRow(grid))
        hooks::reports::OpenPrintDlg(QStringLiteral("出库单"), QString(), outLineText(grid, "OutBase_No"), QString(),
                                     QLatin1Char('S'));
}

} // namespace sales
