#pragma once
// A client's points are cleared by lowering Balance_Integral on the header of his latest sales-out
// below what that document earned and spent itself; the difference is the clearing. A re-save of
// that document keeps it: the header is written with the document's own points (as the window
// recomputes them after a line edit) plus the stored difference. A delete moves it to the client's
// latest remaining header inside P_aOutMemo_D.

#include <QString>

namespace sales {

struct SalesOutDraft;

// Earned and extra points minus those spent, from the draft's points boxes.
double OwnPoints(const SalesOutDraft& d);
// Balance_Integral minus the document's own points on the stored header of number no (0 when
// there is none). Read inside the re-save's transaction, before its statements run.
double StoredPointsClearing(const QString& unit, const QString& no);
// The Balance_Integral a re-save of the draft writes: its own points plus the stored clearing.
QString KeptPointsBalance(const SalesOutDraft& d, const QString& unit);

} // namespace sales
