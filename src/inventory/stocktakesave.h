#pragma once
// The stocktake sheet's save: one transaction whatever the sheet's length. A new sheet draws its
// number first (the numbering lock of the unit's sheets is held to the end), every line inserted
// with its values bound, Row_No 1 … within the sheet and List_No the unit's largest + 1; a
// modified sheet updates its saved lines and inserts the new ones under its number.

#include <QList>

#include "core/savescope.h"
#include "inventory/stocktakesheet.h"

class SaveBatch;

namespace inventory {

// The sheet's statements into batch: lines are those holding goods and name. A new sheet ('A') is
// numbered by the batch's number statement unless numberGiven, then every line carries h.no (the
// caller has claimed it: ClaimSheetNumber). Modify ('E'): saved lines (listNo) updated, the others
// inserted under h.no. False (nothing added) when the sheet cannot be built (no number).
bool AppendSheetSave(SaveBatch& batch, const StocktakeHeader& h, const QList<StocktakeLine>& lines, bool numberGiven);

// Inside a save: takes the unit's sheet-numbering lock and checks that no saved sheet holds h.no;
// false after telling so ("盘点单号…已被其他盘点单使用…") or after a failed read.
bool ClaimSheetNumber(const StocktakeHeader& h);

// The sheet saved alone in one SaveScope; outcome.no is the sheet's number.
SaveOutcome SaveSheet(const StocktakeHeader& h, const QList<StocktakeLine>& lines, bool numberGiven);

// The message of a number already taken.
QString SheetNumberTakenText(const QString& no);

} // namespace inventory
