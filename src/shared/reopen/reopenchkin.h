#pragma once
// The stocktake sheet's reopener (TDBVar.ReopenChkIn): the sheet of the caller's row in a second,
// modal TChkIn_F, modified ('E') or browsed (any other letter); no own-data rule. The caller is
// read again and positioned on Chk_No after a save.

#include <QChar>

#include "shared/reopen/reopener.h"

class TDataGrid;

namespace shared {

ReopenMember ChkInReopenMember();

void ReopenChkIn(const ReopenSource& source, QChar mode);
void ReopenChkIn(TDataGrid* query, QChar mode);

} // namespace shared
