#pragma once
// Routines of the clinic library. Filled by clinic::registerClinic().

#include <QChar>
#include <QString>
#include <QStringList>

#include "core/hook.h"

namespace hooks::clinic {

inline Hook<void()> EditRecModal{"TDBVar.EditRecModal", "病历模板"};
// The prescription editor (TRecipe_F) over the prescription of a sales-out document: mode 'A'
// registers one from the lines' texts, 'E' modifies the one whose List_No is given. listNo comes
// back as the editor left it; date is the sales-out's date. True when the editor saved.
inline Hook<bool(QChar mode, const QString& outBaseNo, const QStringList& lines, QString& listNo, const QString& date)>
    EditRecipe{"TDBVar.EditRecipe", "登记验方"};

} // namespace hooks::clinic
