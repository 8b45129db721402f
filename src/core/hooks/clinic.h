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

// The patient history of the case-record query (TRecRecipeQry_F as a picker) for the typed name:
// the chosen record's number, empty when none was chosen; action 'A' (回带处方) also takes the
// record's lines, any other letter the header only.
inline Hook<QString(const QString& name, QChar& action)> PickRecRecipeHis{"TDBVar.PickRecRecipeHis", "病历处方历史"};

} // namespace hooks::clinic
