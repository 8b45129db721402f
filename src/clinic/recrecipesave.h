#pragma once
// The save of a case record and its reading back. One save stores the header (a new record is
// numbered by P_gRecHis under the numbering lock: the visit day and a three-digit serial per unit)
// and every written line of the three grids, stored lines updated and new ones added, RowNo the
// grid row: one SaveBatch in one transaction (SaveScope), so a failure leaves nothing behind and
// the draft as it was. Values are bound.
//
//   clinic::RecRecipeSaveResult r = clinic::SaveRecRecipe(draft);
//   if (r.ok) showNumber(r.number);

#include <QString>
#include <optional>

#include "clinic/recipecalc.h"
#include "clinic/recrecipedraft.h"
#include "core/form/fault.h"

class SaveBatch;

namespace clinic {

// The refusal before a save: a blank name ("姓名不能为空！", information, on eClient_Name).
std::optional<Fault> CheckRecRecipe(const RecRecipeDraft& d);

// The draft with every numeric value through TMVars.CheckNumText (text that is no number warns
// once and becomes "0"): the line numbers, quantities, prices, amounts, doses and the certificate
// type of the lines the save writes.
RecRecipeDraft CheckedNumbers(const RecRecipeDraft& d);

// The statements of the save for the active back-end (numbers already checked). New mode: the
// header's number statement and every line 'A' under "ZC"/"XC"/"FY" + the new number; modify:
// the header's update and each line 'E' (stored) or 'A' (new).
SaveBatch BuildRecRecipeBatch(const RecRecipeDraft& d);

struct RecRecipeSaveResult {
    bool ok = false;
    QString number;  // the record's number (a new record: the one the save drew)
};

// Checks the numbers, recalculates nothing, writes the record in one transaction. The draft is
// not changed; a failure was shown.
RecRecipeSaveResult SaveRecRecipe(const RecRecipeDraft& d);

// A saved record read back: header from V_gRecHis (codes from gRecHis), lines from V_gReciCn,
// V_gReciWest and V_gReciFee by the record's prescription numbers, ordered by RowNo, each with
// its stored List_No and row = its place. Ji_Num from the first Chinese line. totals: recalculated
// (Western then Chinese) with opt. False (draft untouched) when the record is missing or a read
// failed.
bool LoadRecRecipe(const QString& number, RecRecipeDraft& d, const RecipeCalcOptions& opt,
                   const QString& unit = QString());

// The header texts a new record takes over from the unit's latest record (largest RecMedi_No):
// sex, age, nation, marital state, work unit, address, postcode, ID number, the three codes and
// the eleven texts. False when the unit has no record (the draft's carried fields are emptied).
bool LoadCarryOver(RecRecipeDraft& d, const QString& unit = QString());

// Deletes one stored line of a record at once (modify mode's 删除一行) with its log line
// ("删除中医处方行 药品编号:" ... and the detail line), in one transaction. Asks nothing.
bool DeleteStoredCnLine(const RecRecipeDraft& d, const RecCnLine& l);
bool DeleteStoredWestLine(const RecRecipeDraft& d, const RecWestLine& l);
bool DeleteStoredFeeLine(const RecRecipeDraft& d, const RecFeeLine& l);
// The window's path: right XS, then "确实要删除当前行吗？严重警告！删除的数据将永久丢失，不能恢复！"
// (default No), then the delete of the draft's line at index; on success the line is removed from
// the draft and TDBVar.DocSaved set. False when refused, declined or failed.
bool AskDeleteStoredLine(RecRecipeDraft& d, RecGrid grid, int index);

// Deletes a whole stored record (number, prescription numbers, unit of the draft): its three line
// lists and its header in one transaction, logged "删除病历处方 病历号:" + number with the detail
// "姓名:" + name + " 住址:" + address. Asks nothing. False (nothing deleted) on failure.
bool DeleteRecRecipe(const RecRecipeDraft& d);

} // namespace clinic
