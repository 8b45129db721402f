#pragma once
// The repair order's openers (TDBVar.ReopenCarFix, TDBVar.NewCarFix): the order of the caller's row
// in a second, modal TCarFix_F, modified ('E') or browsed (any other letter), its header from the
// row and its lines from V_bCarSubFix, the caller read again and positioned on Fix_ID after a save;
// and a new order in a modal TCarFix_F. The window is reached by class name.

#include <QChar>

#include "shared/reopen/reopener.h"

class TDataGrid;

namespace shared {

ReopenMember CarFixReopenMember();

void ReopenCarFix(const ReopenSource& source, QChar mode);
void ReopenCarFix(TDataGrid* query, QChar mode);
// Needs right BX; nothing is shown without it.
void NewCarFix();

} // namespace shared
