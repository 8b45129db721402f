#pragma once
// The stock age computation: every stock-in line of the current unit received up to an end date,
// with what it still held at the end of that date and the days it has lain in store, written into
// the work table rResortDays (private to the connection on Firebird, so the list that follows must
// read it on the same connection). The lines' stock is worked out for all lines at once: received
// minus the sales-out lines drawn from each line up to that date (the rule of
// TDBVarStock::GetStockAtDate). Only lines that still held stock are written.

#include <QDate>
#include <QString>
#include <functional>

#include "shared/query/queryconditions.h"

namespace inventory {

enum class ResortDaysResult { Done, Cancelled, Failed };

// progress(percent, status text); returning false stops the run, which then leaves the work table
// as it was.
using ResortDaysProgress = std::function<bool(int percent, const QString& status)>;

// Fills rResortDays for the end date under the query window's conditions (columns both of
// V_aAuditor and V_rResortDays). A failure has been shown and logged.
ResortDaysResult ComputeResortDays(const QDate& endDate, const shared::QueryConditions& conditions,
                                   const ResortDaysProgress& progress = {});

// The filling statement with its values, in the active dialect; today: the computer's date.
shared::SqlTerm ResortDaysFillSql(const QDate& endDate, const shared::SqlTerm& conditions, const QDate& today);

} // namespace inventory
