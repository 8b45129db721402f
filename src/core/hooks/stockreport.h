#pragma once
// The stock quantity report ("库存数量表"), a routine of the reports library kept in a header of its
// own so that its callers need not take in the printing hooks. Filled by the library that prints it.

#include <QString>
#include <QVariantList>

#include "core/hook.h"

namespace hooks::reports {

// The stock quantity report of aAuditor per unit, warehouse and goods item: the warehouse's name
// (empty: all), the report's maker, own goods numbers forced, the message on an empty result, the
// having clause, the extra condition (alias a, goods alias b) with the values of its "?" marks in
// order, and the report date; checks right EC.
inline Hook<void(const QString& storeName, const QString& maker, bool ownNumbers, bool emptyMessage,
                 const QString& having, const QString& condition, const QVariantList& values,
                 const QString& reportDate)>
    PrintStockQuantityReport{"TDBVar.PrintStockQuantityReport", "库存数量表"};

} // namespace hooks::reports
