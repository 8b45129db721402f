#pragma once
// The register of dispensed prescriptions (gRecipe): one entry per sales-out document that sold on
// prescription. An entry is saved by one bound call of P_gRecipe in one transaction ('A' numbers it
// under the register's numbering lock, one numbering over every unit, 处方单号 = the number; 'E'
// rewrites it, its number, sales-out and sale date kept). The register's list and the sales-out
// lines below it are statements with bound values; name filters find the typed text anywhere,
// "%" and "_" in it taken literally.
//
//   clinic::RecipeEntry e = ...;
//   if (!clinic::CheckRecipe(e)) { auto r = clinic::SaveRecipe(u'A', e); if (r.ok) show(r.listNo); }

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/form/fault.h"
#include "shared/query/queryconditions.h"

class SaveBatch;

namespace clinic {

// One entry as the dialog holds it: texts as typed, the age as its digits (empty = 0).
struct RecipeEntry {
    QString ComUnit_ID;  // empty: the current unit
    QString List_No;
    QString Recipe_No;
    QDate Recipe_Date;
    QString OutBase_No;
    QDate PerOut_Date;
    QString Recipe_Sour;
    QString Fee_Type;
    QString Sick_Name;
    QString Sick_Sex;
    QString Sick_Age;
    QString Sick_Addr;
    QString Sick_Tel;
    QString Ill_Content;
    QString Diag_Rlt;
    QString Sensi_His;
    QString Dr_Man;
    QString Audit_Man;
    QString Audit_Rlt;
    QString Create_Man;
    QString Check_Man;
    QString Send_Man;
    QString Recipe_Content;
    QString Remark;
};

// "处方内容不能为空！" (information, on eRecipe_Content) for a blank prescription.
std::optional<Fault> CheckRecipe(const RecipeEntry& e);

// The one statement of a save: P_gRecipe(action, the 24 columns), its result the entry number.
SaveBatch BuildRecipeBatch(QChar mode, const RecipeEntry& e);

struct RecipeSaveResult {
    bool ok = false;
    QString listNo;  // 'A': the number drawn; 'E': the entry's own
};
// Saves the entry in one transaction; a failure was shown and nothing is stored.
RecipeSaveResult SaveRecipe(QChar mode, const RecipeEntry& e);

// The entry of the unit by its number from V_gRecipe; false when there is none (e untouched).
bool LoadRecipe(const QString& listNo, const QString& unit, RecipeEntry& e);

// Deletes the unit's entry by its number in one transaction; false when the statement failed.
bool DeleteRecipe(const QString& listNo, const QString& unit);

// The register's list: every column of V_gRecipe, ordered by number.
struct RecipeFilter {
    bool all = false;  // 全部验方: every unit, every date, no name
    QString unit;
    QDate start, end;
    QString doctor, patient, auditor, sender;  // found anywhere in Dr_Man, Sick_Name, Audit_Man, Send_Man
};
QString RecipeListBase();
shared::SqlTerm RecipeListSql(const RecipeFilter& f);
// "起始日期不能大于截至日期！" when the start lies after the end, else empty.
QString RecipeDateRefusal(const QDate& start, const QDate& end);

// The columns of the sales-out lines the lower grid shows.
QString RecipeLinesBase();
// The lines of one sales-out document of the unit; of every document of the unit with an entry.
shared::SqlTerm RecipeLinesSql(const QString& outBaseNo, const QString& unit);
shared::SqlTerm AllRecipeLinesSql(const QString& unit);

} // namespace clinic
