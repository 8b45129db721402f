#pragma once
// Repairs of the stock-in lines (aAuditor rows) of one company unit, each one transaction of a few
// set-based statements with the values bound:
//  - ReverifyOutNums: every lot's issued total (Out_Num) becomes the sum of PerOut_Num over the
//    stock-out lines drawn from it (aOutMemo by unit, outList_No, OutInWare_No) that took stock; a
//    lot without such lines gets 0. A line saved while its document waits for its audit ('I') or
//    was refused ('U') took nothing from its lot; every other line did.
//  - FillValidDates / FillSuppliers: a lot with an empty (or NULL) valid date or supplier takes the
//    value of another lot of the same goods item and batch that has one; without such a lot it keeps
//    its own value.
//  - WriteOutNum: one lot's issued total set by hand.
// Each returns false when the transaction failed (shown and logged by the executor); nothing was
// changed then.

#include <QString>
#include <QVariant>
#include <optional>

namespace inventory {

bool ReverifyOutNums(const QString& unit);
bool FillValidDates(const QString& unit);
bool FillSuppliers(const QString& unit);

// The typed text as a quantity: a finite floating-point number (blanks around it allowed).
std::optional<double> OutNumFromText(const QString& text);
// listNo and inWareNo as the lot's row holds them.
bool WriteOutNum(const QString& unit, const QVariant& listNo, const QVariant& inWareNo, double outNum);

} // namespace inventory
