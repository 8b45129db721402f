#pragma once
// The sale every sales test and bench starts from: to client C1 (type 01) from store 1, paid in
// mode 1, dated 2008-03-10, taken by 李四; and its grid lines. Header-only: the program that
// includes it links the sales library.

#include <QDate>

#include "sales/salesoutdraft.h"

namespace salesdraft {

// The header alone, no lines.
inline sales::SalesOutDraft header()
{
    sales::SalesOutDraft d;
    d.outDate = QDate(2008, 3, 10);
    d.clientTypeId = QStringLiteral("01");
    d.clientId2 = QStringLiteral("C1");
    d.storePosId = QStringLiteral("1");
    d.amtModeId = QStringLiteral("1");
    d.outName = QStringLiteral("李四");
    return d;
}

// A line of the grid: goods (named "品名" and its code), quantity, price before and after discount.
inline sales::DocLine line(const QString& goods, const QString& num, const QString& retail, const QString& agio,
                                const QString& price)
{
    sales::DocLine l;
    l.set(sales::LineRole::GoodsId, goods).set(sales::LineRole::GoodsName, QStringLiteral("品名") + goods).set(sales::LineRole::Num, num);
    l.set(sales::LineRole::PriceBefore, retail).set(sales::LineRole::Agio, agio).set(sales::LineRole::UnitPrice, price);
    return l;
}

}  // namespace salesdraft
