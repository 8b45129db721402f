#pragma once
// Grid-menu commands on the current goods row that the goods catalogue and the goods query both
// offer: the history submenu and the two stock lists of related goods.

#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QAction;
class QMenu;

namespace masterdata {

// The current row's ID and name; nothing when the list has no rows (the commands then do nothing).
using GoodsRowFn = std::function<std::optional<std::pair<QString, QString>>()>;

// Adds the submenu "历史" (NHis) with "出/入库历史" (NInOutHis), "入库历史" (NInHis), "出库历史"
// (NOutHis) and "盘点历史" (NChkHis) to menu before `before` (at the end when null). afterInOut runs
// after the in/out history window closed.
QMenu* AddGoodsHistoryMenu(QMenu* menu, QAction* before, const GoodsRowFn& row,
                           const std::function<void()>& afterInOut = {});

// "同型号有库存的...": the stock list of the other goods of the same model, browse only.
void PickSameModelGoods(const QString& id, const QString& model);
// "可替代型号中有库存的...": the goods of the item's alternative models as stored with it.
void PickAltModelGoodsOf(const QString& id);

} // namespace masterdata
