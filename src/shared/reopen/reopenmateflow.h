#pragma once
// The goods-flow sheet's reopener (TDBVar.ReopenMateFlow): the month of the caller's row in a
// second, modal TMateFlow_F, modified ('E') or browsed (any other letter); no own-data rule. The
// caller is read again and positioned on the row's year and month after a save.

#include <QChar>

#include "shared/reopen/reopener.h"

class TDataGrid;

namespace shared {

ReopenMember MateFlowReopenMember();

void ReopenMateFlow(const ReopenSource& source, QChar mode);
void ReopenMateFlow(TDataGrid* query, QChar mode);

} // namespace shared
