#pragma once
// What the two stocktake queries share: the columns the system parameters show, the deletes of a
// sheet or of a line number (aCheck rows only: the stock rows an equalisation posted stay), and the
// goods commands on a line (stock, goods record, histories).

#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QAction;
class QMenu;
class QWidget;

namespace inventory {

// Each stocktake column the parameters govern, with whether it is shown now (StorePos_ID never).
QList<std::pair<QString, bool>> StocktakeColumnRules();

// "删除盘点单": asks (default No), then deletes every line of the sheet in the unit. False when
// declined or when the delete failed (shown and logged).
bool AskDeleteStocktakeSheet(const QString& unit, const QString& chkNo);
// "删除当前行": asks, then deletes every line of the sheet that carries the line number.
bool AskDeleteStocktakeLine(const QString& unit, const QString& chkNo, int rowNo);

// "浏览盘点单" (NView, F5), "修改盘点单" (NModify, F2) and "删除盘点单" (NDel) at the
// head of the query's grid menu (AddQueryItem: form keeps the keys); returns the item they stand before.
QAction* AddStocktakeSheetItems(QWidget* form, QMenu* menu);

// The goods line the commands act on; id empty: none (the commands do nothing).
struct StocktakeGoods {
    QString id;
    QString name;
    QString pattern;
    QString store;  // the histories' store, empty for all
};

// Which goods commands a menu offers: the line query's (history sub-menu "历史" with the stocktake
// history, by the row's store) or the sheet query's (no stocktake history; the quote history and
// "预留数量" besides).
enum class StocktakeGoodsMenu { Lines, Sheet };

// Puts NRemainNum ("库存数量", F3), NMaterial (goods word + "字典") and the history sub-menu (N6) on the
// menu before the item before (nullptr: at its end); keys carries the shortcut, so that it works from
// every control in it; current() gives the line at the time of the command.
void AddStocktakeGoodsMenu(QMenu* menu, QAction* before, QWidget* keys, std::function<StocktakeGoods()> current,
                           StocktakeGoodsMenu kind);

} // namespace inventory
