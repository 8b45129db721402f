#pragma once
// The statements of the case-record query and its history pick, apart from the window: the record
// list (V_gRecHis's columns over gRecHis and its three lookups, so that conditions, the unit and
// the own-records filter read along the table's indexes), the three line lists of one record over
// their base tables (without the view's join back to the header), and the patient filters of the
// history pick. Every typed value is bound; a LIKE pattern matches its text literally.

#include <QString>

#include "shared/query/queryconditions.h"

namespace clinic {

// " select <the list's columns> from (...) v where 1=1 ": the record list, ready for filters.
QString RecHisListSql();

// The lines of one prescription in line order, with two values: the prescription number
// (Recipe_No, wRecipe_No or Fee_No of the record) and the unit.
enum class RecDetail { Chinese, Western, Fee };
QString RecDetailSql(RecDetail which);

// The history pick's filters, each the whole statement over the unit's records (no own-records
// filter): the name, the abbreviation (as typed or in capitals), the card number containing the
// text, or every record of the unit.
enum class RecHisPick { Name, Abbr, Card, All };
shared::SqlTerm RecHisPickSql(RecHisPick which, const QString& text, const QString& unit);

} // namespace clinic
