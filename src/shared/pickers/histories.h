#pragma once
// The history lists (past order, receiving, outbound, price, service, quotation, repair and stocktake
// lines) and the document pickers of the entry forms. The builders need no window; each list call
// opens the record picker and hands back the chosen row (also left in CodeResult.crFields).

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

PickedRow ListInDentHis(const QString& text, const QString& filter);
PickedRow ListInHis(const QString& text, const QString& filter);
PickedRow ListOutHis(const QString& text, const QString& filter);
PickedRow ListSellPriceHis(const QString& text, const QString& filter);
PickedRow ListInPriceHis(const QString& text, const QString& filter);
PickedRow ListServiceHis(const QString& text, const QString& filter);
PickedRow ListQuoteHis(const QString& text, const QString& filter);
PickedRow ListRepairHis(const QString& text, const QString& filter);
PickedRow ListChkHis(const QString& text, const QString& filter);
PickedRow PickInWareDoc(const QString& text, const QString& filter);
PickedRow PickMedicalRecord(const QString& text, const QString& filter);
PickedRow PickCarFix(const QString& text, const QString& filter, int searchCol);
PickedRow PickCarNo(const QString& text, const QString& filter);
PickedRow PickFixMode(const QString& text);
PickedRow PickBalanceMode(const QString& text);

} // namespace shared
