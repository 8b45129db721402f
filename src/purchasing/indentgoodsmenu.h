#pragma once
// The goods commands that the two order queries offer on their current line: stock, the goods
// record and the histories ("历史" > "采购历史", "出/入库历史", "入库历史", "出库历史").

#include <QList>
#include <QString>
#include <functional>

#include "shared/query/querycommands.h"

class QAction;
class QMenu;
class QObject;
class QWidget;
class TDataGrid;
class TQueryModel;

namespace purchasing {

// The line the commands act on; id empty: no line (the commands do nothing).
struct InDentGoodsLine {
    QString id;
    QString name;
    QString pattern;
    QString store;  // the warehouse the histories are limited to, empty for all
};

// Which histories the sub-menu offers: with the purchase history (sub-menu N1: NInDentHis, NInOutHis,
// NInHis, NOutHis) or the stock histories only (sub-menu N6: NInOutHis, NInHis, NOutHis).
enum class GoodsHistories { WithInDent, InOutOnly };

// Adds NRemainNum, NMaterial and the history sub-menu "历史" to the menu; current() gives the line
// at the time of the command.
void AddInDentGoodsMenu(QMenu* menu, QObject* owner, std::function<InDentGoodsLine()> current,
                        GoodsHistories histories = GoodsHistories::WithInDent);

using shared::FocusedText;
using shared::HasFocusedRow;
using shared::NamedItem;

// "修改订单数据" (NInModify, F2) and "浏览订单数据" (NinView, F5) on the menu; without the routines the
// items are left to the window's command table.
void AddOrderReopenItems(QMenu* menu, QObject* owner, std::function<void()> modify, std::function<void()> view);

// The focused row of a grid as a goods line (store from storeField when given).
InDentGoodsLine FocusedGoodsLine(TDataGrid* grid, const QString& storeField = QString());

// A query's current statement with its bound values written in as literals, for the print
// routine that takes a statement text.
QString InDentLiteralSql(const TQueryModel* query);

// The focused lot of a stock-in grid: its purchase invoice (under the caption; after a save the
// grid is read again and the lot focused), or the outbound lines drawn from it. The window's
// caption becomes the function caption again.
void InvoiceFocusedLot(QWidget* window, TDataGrid* grid, const QString& caption);
void ShowFocusedLotOutLines(QWidget* window, TDataGrid* grid);

// A column of a query's line grid: its field, caption and footer.
struct DocLineColumn {
    const char* field;
    QString caption;
    enum { None, Count, Sum } footer;
};
// Adds the columns with their footers ("记录数 0" counts), sorted by the first.
void AddDocLineColumns(TDataGrid* grid, const QList<DocLineColumn>& columns);


} // namespace purchasing
