#pragma once
// The commands on the focused sales-out line of a grid, shared by the line query and the lower grid
// of the document query: the goods' stock, record, reservations and histories, the receiving line
// the goods came from, and the line's sales invoice. Each does nothing without a focused line; the
// window's caption becomes the function caption again afterwards where a window is shown.

#include <QString>

class QWidget;
class TDataGrid;

namespace sales {

void ShowOutLineStock(const TDataGrid* grid);
void EditOutLineGoods(const TDataGrid* grid);
void ShowOutLineHold(const TDataGrid* grid);

// The histories of the line's goods; store: a store ID, empty for every store.
enum class OutLineHistory { InOut, In, Out };
void ShowOutLineHistory(const TDataGrid* grid, OutLineHistory which, const QString& store);

// "入库信息": the stock-in line the quantity was drawn from.
void ShowOutLineReceiving(QWidget* window, const TDataGrid* grid);

// The line's sales invoice under the caption (document number: the line's own unless given); after a
// save the lines are read again and the same Order_ID focused.
void InvoiceOutLine(QWidget* window, TDataGrid* grid, const QString& caption, const QString& outBaseNo = QString());

// Of the focused row's document (line or document grid): its repair order ("报修信息"), its settlement
// ("结算信息") and its print dialog "出库单".
void ShowOutRowRepair(QWidget* window, const TDataGrid* grid);
void ShowOutRowSettlement(QWidget* window, const TDataGrid* grid);
void PrintOutRowDocument(const TDataGrid* grid);

} // namespace sales
