#pragma once
// The drug care document's reopener (TDBVar.ReopenMediCare): the document of the caller's row (a
// V_gMediCare line) in a second, modal TMediCare_F, modified ('E', captioned "修改养护记录") or
// browsed (any other letter, "浏览养护记录": nothing selectable); no own-data rule. After a save
// the caller is read again and positioned on Care_No.

#include <QChar>

#include "shared/reopen/reopener.h"

class TDataGrid;

namespace clinic {

shared::ReopenMember MediCareReopenMember();

void ReopenMediCare(const shared::ReopenSource& source, QChar mode);
void ReopenMediCare(TDataGrid* query, QChar mode);

} // namespace clinic
