#pragma once
// The pre-sales papers' reopeners (TDBVar.ReopenOutPrice, ReopenPact, ReopenHold): the quotation,
// contract or reservation of a row in its entry window (TOutPrice_F, TaPact_F, TaHold_F), modified
// ('E', own-data rule) or browsed (any other letter). The windows are reached by class name; until
// their library is part of the build the registry's placeholder stands in.

#include <QChar>

#include "shared/reopen/reopener.h"

class TDataGrid;

namespace shared {

ReopenMember OutPriceReopenMember();
ReopenMember PactReopenMember();
ReopenMember HoldReopenMember();

void ReopenOutPrice(const ReopenSource& source, QChar mode);
void ReopenOutPrice(TDataGrid* query, QChar mode);
void ReopenPact(const ReopenSource& source, QChar mode);
void ReopenPact(TDataGrid* query, QChar mode);
void ReopenHold(const ReopenSource& source, QChar mode);
void ReopenHold(TDataGrid* query, QChar mode);

} // namespace shared
