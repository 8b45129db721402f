#pragma once
// The reservation (aHold) as a member of the pre-sales family: a warehouse and a number of days
// on every line, the held-out and remaining columns, a new line's state 'N' and held-out 0, the
// numbering by the unit's Hold format, and the state statement a modification ends with. Its
// checks add the warehouse, the days, the held-out quantity of a modified line and the free stock
// of the warehouse (holdstock.h).

#include <QString>
#include <QStringList>

#include "presales/presalescheck.h"
#include "presales/presalesdraft.h"

namespace presales {

// The reservation's grid columns (column 0 holds the row numbers). The warehouse of each line
// rides in a hidden column after the line key: the stock column reads it.
namespace holdcol {
inline constexpr int BarNo = 1, GoodsId = 2, Name = 3, Pattern = 4, Unit = 5, Color = 6, Stock = 7, Num = 8,
                     RetailPrice = 9, Agio = 10, UnitPrice = 11, Amt = 12, FitPrice = 13, Origin = 14,
                     OutHNum = 15, OddNum = 16, RowRemark = 17, ListNo = 18, Store = 19, Count = 20;
}  // namespace holdcol

// The roles of those columns: the held-out quantity travels as InINum, the remaining one as
// OddNum, the line's warehouse as StoreId.
LineRole HoldRoleOfColumn(int column);
int HoldColumnOfRole(LineRole role);

const PresalesMember& HoldMember();

// The header columns the reservation writes on every line besides the family's.
inline constexpr char kHoldDays[] = "Hold_Days";
inline constexpr char kHoldStore[] = "StorePos_ID";

// A new reservation's draft: the member, its warehouse and days.
PresalesDraft NewHoldDraft(const QString& store = QString(), const QString& days = QStringLiteral("3"));

// The checks of a reservation in their order: the family's with the warehouse after the number,
// the days normalised with the totals, the held-out quantities of a modified one after the lines,
// and the free stock last.
namespace check {
inline constexpr char HoldStore[] = "warehouse";
inline constexpr char HoldDays[] = "days";
inline constexpr char HoldOutNum[] = "held-out quantities";
inline constexpr char HoldStock[] = "free stock";
}  // namespace check
QList<PresalesCheck> HoldChecks();
std::optional<Fault> ValidateHold(PresalesDraft& d, const PresalesCheckView& v);

// The name of a warehouse of the current unit; empty when there is none of that ID.
QString HoldStoreName(const QString& id);

}  // namespace presales
