#pragma once
// The goods-line commands that query windows put in the menus of their line grids: "库存数量" (F3),
// the goods editor on the line's item and the submenu "历史" with the in/out, stock-in and outbound
// histories. Each window keeps its own object names and captions (rights lists and tests find the
// items by name); the commands act on the line that the window's function hands them and do
// nothing when it hands none.

#include <QString>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace shared {

struct GoodsLine {
    QString id;
    QString name;
    QString pattern;  // appended to the name in the stock list's caption; empty for none
};
using GoodsLineFn = std::function<std::optional<GoodsLine>()>;

// "库存数量" with F3 (a shortcut of the window): the line's latest stock.
QAction* AddGoodsStockItem(QWidget* window, QMenu* menu, const char* name, const GoodsLineFn& line);
// The goods editor in modify mode on the line's item; an "FW" item is a service item.
QAction* AddGoodsEditItem(QWidget* window, QMenu* menu, const char* name, const QString& caption,
                          const GoodsLineFn& line);
// "出/入库历史" (NInOutHis), "入库历史" (NInHis), "出库历史" (NOutHis) of every store, appended to
// history. afterInOut runs after the in/out history window closed.
void AddGoodsHistoryItems(QMenu* history, const GoodsLineFn& line, const std::function<void()>& afterInOut = {});

// The object names of one window's items and the caption of its goods editor item.
struct GoodsLineMenuNames {
    const char* stock = "NRemainNum";
    const char* goods = "NMaterial";
    QString goodsCaption;
    const char* history = "NHis";  // the submenu's object name
};
struct GoodsLineMenu {
    QAction* stock = nullptr;
    QAction* goods = nullptr;
    QMenu* history = nullptr;
};
// The three in this order, appended to menu; historyFirst adds the window's own histories at the
// head of the submenu.
GoodsLineMenu AddGoodsLineMenu(QWidget* window, QMenu* menu, const GoodsLineMenuNames& names, const GoodsLineFn& line,
                               const std::function<void(QMenu*)>& historyFirst = {});

} // namespace shared
