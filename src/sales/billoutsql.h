#pragma once
// The statements of the sales-out document query: the document list (one row per document, from its
// first line, which carries the header and the totals), the lines of one document, the kind filter
// it shares with the line query, the collection warning's filter and the number list of the invoice
// list over several documents. The lists read aOutMemo with only the columns asked for and only the
// joins their names need, not the wide view.

#include <QString>
#include <QStringList>

#include "shared/query/queryconditions.h"

class QDate;

namespace sales {

// " and oBillType_ID=N " for a kind letter ('N' sale 1, 'K' transfer 2, 'B' damage 3, 'Y' return 4,
// 'D' distribution 5); empty for any other letter.
QString OutKindFilter(QChar kind);

// The document list with the given fields (names of V_aOutMemo), as a derived table whose columns
// the conditions, the unit and the own-records filters name; ends in " where 1=1 ".
QString BillOutDocumentSql(const QStringList& fields);

// The lines of one document with the given fields: bound values number and unit, sorted by RowNo.
QString BillOutLineSql(const QStringList& fields);

// The collection warning: documents due by the business date + days with an amount still owed.
shared::SqlTerm CollectionWarningFilter(const QDate& businessDate, int days);

// "发票清单(多单)": every number quoted and followed by a comma, the last one too ('A','B','C',).
QString InvoiceListNumbers(const QStringList& numbers);

} // namespace sales
