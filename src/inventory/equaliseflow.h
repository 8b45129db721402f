#pragma once
// The two equalisation commands of the stocktake sheet as the operator meets them: the restriction,
// the questions in their order, the run and its messages. The sheet window only reads its grid
// into a sheet and shows what comes back.

#include <QList>
#include <optional>

#include "inventory/equalise.h"

namespace inventory {

// "找平库存": nothing (and no run) after the restriction WK or a No; else the run's outcome,
// its messages shown.
std::optional<EqualiseOutcome> EqualiseSheetCommand(const StocktakeHeader& h, const QList<StocktakeLine>& lines,
                                                    const SheetSave& save);
// "找平当前行库存": nothing after the restriction WK, a line that needs nothing, or a No.
std::optional<EqualiseOutcome> EqualiseRowCommand(const StocktakeHeader& h, const StocktakeLine& line);

// The questions alone; true when every one was answered Yes.
bool AskEqualiseSheet(const QList<StocktakeLine>& lines);
bool AskEqualiseRow(const StocktakeLine& line);

// Shows the outcome's messages in order.
void ShowEqualiseMessages(const EqualiseOutcome& r);

}  // namespace inventory
