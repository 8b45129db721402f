#pragma once
// The history lists (past order, receiving, outbound, price, service, quotation, repair and stocktake
// lines) and the document pickers of the entry forms. The builders need no window; each list call
// opens the record picker and leaves the chosen row in CodeResult.crFields.

#include <QString>

#include "shared/pickers/goodspickers.h"

namespace shared {

// "filter" is the caller's conditions, each beginning with " and ", values quoted by the caller.
PickerSql ListInDentHisSql(const QString& filter, const PickEnv& c);
PickerSql ListInHisSql(const QString& filter, const PickEnv& c);
PickerSql ListOutHisSql(const QString& filter, const PickEnv& c);
PickerSql ListSellPriceHisSql(const QString& filter, const PickEnv& c);
PickerSql ListInPriceHisSql(const QString& filter, const PickEnv& c);
PickerSql ListServiceHisSql(const QString& filter, const PickEnv& c);
PickerSql ListQuoteHisSql(const QString& filter, const PickEnv& c);
PickerSql ListRepairHisSql(const QString& filter, const PickEnv& c);
PickerSql ListChkHisSql(const QString& filter, const PickEnv& c);
PickerSql PickInWareDocSql(const QString& filter, const PickEnv& c);
PickerSql PickMedicalRecordSql(const QString& filter, const PickEnv& c);
PickerSql PickCarFixSql(const QString& filter, int searchCol, const PickEnv& c);
PickerSql PickCarNoSql(const QString& filter, const PickEnv& c);
PickerSql PickFixModeSql();
PickerSql PickBalanceModeSql();

void ListInDentHis(const QString& text, const QString& filter);
void ListInHis(const QString& text, const QString& filter);
void ListOutHis(const QString& text, const QString& filter);
void ListSellPriceHis(const QString& text, const QString& filter);
void ListInPriceHis(const QString& text, const QString& filter);
void ListServiceHis(const QString& text, const QString& filter);
void ListQuoteHis(const QString& text, const QString& filter);
void ListRepairHis(const QString& text, const QString& filter);
void ListChkHis(const QString& text, const QString& filter);
void PickInWareDoc(const QString& text, const QString& filter);
void PickMedicalRecord(const QString& text, const QString& filter);
void PickCarFix(const QString& text, const QString& filter, int searchCol);
void PickCarNo(const QString& text, const QString& filter);
void PickFixMode(const QString& text);
void PickBalanceMode(const QString& text);

} // namespace shared
