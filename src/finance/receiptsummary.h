#pragma once
// The client receipts summary (TQryComeSum_F) apart from its window: what each customer paid in a
// period, per seller, read as one statement that groups the receivables ledger first and joins the
// customer's name, property and category after. Offset rows (RidMark 'Y') are left out: the
// prepayment they consume was counted when it was received.

#include <QDate>
#include <QString>

#include "shared/query/queryconditions.h"

namespace finance {

struct ReceiptSummaryFilter {
    QString unit;
    QDate start;
    QDate end;             // the whole day included
    QString seller;        // Cs_Seller; empty: any
    QString property;      // the customer's Client_Property; empty: any
    QString categoryName;  // the customer's ClientType_Name; empty: any
    QString client;        // Get_ComName; empty: any
};

// Columns ClientType_Name, Get_ComName, Client_Name, Cs_Seller, Client_Property, sReal_Amt.
shared::SqlTerm ReceiptSummarySql(const ReceiptSummaryFilter& f);
// The same statement's shape with no rows and nothing bound (the window learns its fields from it).
QString ReceiptSummaryShape();
// The ledger rows behind one row of the summary, as a condition on V_aShouldGet (the unit term is
// the link opener's).
shared::SqlTerm ReceiptSummaryRowsCondition(const ReceiptSummaryFilter& f, const QString& client);

} // namespace finance
