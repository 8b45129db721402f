#pragma once
// Routines of the inventory library. Filled by inventory::registerInventory().

#include <QChar>
#include <QString>
#include <QVariantList>

#include "core/hook.h"

namespace hooks::inventory {

// Latest stock of one goods item, titled with its name and model: a history popup of the shared
// library, which fills this hook.
inline Hook<void(const QString& materialId, const QString& title)> ShowLatestStock{"TDBVar.ShowLatestStock",
                                                                                   "最新库存"};

// The warehouse quantity table of a kind ('A' ordered, 'B' announced by suppliers, 'C' received,
// 'D' in stock, 'E' issued, 'F' reserved): the report's maker, whether only items whose total is not
// 0 are listed, the title, the condition over the source "a" and the goods "b" (" and a.ComUnit_ID=?
// ...") with its bound values, and the report date. Checks right D3; shown modally.
inline Hook<void(QChar kind, const QString& maker, bool nonZeroOnly, const QString& title, const QString& condition,
                 const QVariantList& conditionValues, const QString& reportDate)>
    ShowStoreQuantityTable{"TDBVar.ShowStoreQuantityTable", "仓库数量表"};

} // namespace hooks::inventory
