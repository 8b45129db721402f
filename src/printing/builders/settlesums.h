#pragma once
// What every settlement style reads alike: the customer-rebate filter of "不打印客户返利", the
// rebate amount, the service-item test and the receivable and received totals of the settlement's
// sales-out, all for the current unit with the values bound.

#include <QString>

#include "printing/dialog/printchoices.h"

namespace printing {

// The customer-rebate line of a settlement's sales-out.
inline constexpr const char* kClientRebate = "客户返利";
// The freight line of a sales-out.
inline constexpr const char* kTrafficFee = "运输费用";

// The amount (PerOut_Num*Out_UnitPrice) of EVERY line of the sales-out named so (rebate, freight),
// for the current unit; 0 when there is none.
double OutLinesAmount(const QString& outNo, const char* materialName);

// " and (Material_Name<>'客户返利')" when "不打印客户返利" is ticked, else empty (a fixed text).
QString SettleRebateFilter(const PrintChoices& choices);

// " and substring(Material_ID ...)='FW' " (service) or "<>'FW' " (parts), in the active dialect.
QString SettleServiceTest(bool service);

// The rebate amount: 0 unless "不打印客户返利" is ticked, then the sum of PerOut_Num*Out_UnitPrice
// over EVERY rebate line of the sales-out (not the first alone).
double SettleRebateAmount(const PrintChoices& choices, const QString& settleNo);

struct TSettleTotals {
    double Rebate = 0;
    double Should = 0;  // OShould_Amt of row 1, less the rebate
    double Real = 0;    // OReal_Amt of row 1, less the rebate
};
// The receivable and received totals of the settlement (zero for a number that matches nothing).
TSettleTotals SettleTotals(const PrintChoices& choices, const QString& settleNo);

} // namespace printing
