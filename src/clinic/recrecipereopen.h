#pragma once
// The case record's reopener (TDBVar.ReopenRecRecipe): the record of the caller's row (a V_gRecHis
// row) in a second, modal TRecRecipe_F, modified ('E', after the own-data rule on its Input_Man) or
// browsed (any other letter: nothing selectable), captioned "修改病历处方" / "浏览病历处方"; the
// window loads the record by its number (its LoadRecRecipe); after a save the caller is read again
// and positioned on RecMedi_No.

#include <QChar>

#include "shared/reopen/reopener.h"

namespace clinic {

shared::ReopenMember RecRecipeReopenMember();

void ReopenRecRecipe(const shared::ReopenSource& source, QChar mode);

} // namespace clinic
