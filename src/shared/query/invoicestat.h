#pragma once
// The invoice statistics run of either side: per partner key and goods of the unit's invoices, the
// quantity delivered (stock-in or sales-out lines), invoiced, returned on invoices and not yet
// invoiced, written into the work table rInvoiceNum (private to the connection). The sums are read
// for all keys at once in grouped statements; the run reports its progress and can be stopped
// between rows, in which case the table is left as it was. A side tells its tables and columns.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "shared/query/queryconditions.h"

namespace shared {

struct InvoiceStatSide {
    QString invoiceTable;  // "aBuyInvoice": one row per invoice of a line
    QString lineTable;     // "aAuditor": the delivered lines
    QString lineJoin;      // how an invoice row (b) meets its line (l), besides the unit
    QString lineDate;      // the line's date column ("In_Date")
    QString lineNum;       // the line's quantity column ("In_Num")
    // The partner columns of the key on the line, and the same columns in the work table and in
    // the invoice view; the goods column (Material_ID) follows them in every key.
    QStringList lineKeys;
    QStringList workKeys;
    QStringList viewKeys;
    QString view;  // "V_aBuyInvoice": what the window's conditions are written over
    // The partner's name columns read for the key (g.k0, g.k1, ... are the key columns; the one ?
    // is the unit), and the work-table columns they fill.
    QString partnerJoin;
    QStringList partnerColumns;
    QStringList workPartnerColumns;
    // Work-table columns whose condition cannot be put over the view (no such column there, or
    // one of another meaning): they narrow the final list only.
    QStringList workOnlyColumns;
    // The line-date sums: key by key through the lines' index on (ComUnit_ID, partner) when there
    // are many partners with few lines each (sales: clients), else grouped in one scan of the
    // lines (purchases: a few suppliers with many lots).
    bool lineSumsByKey = false;
};

struct InvoiceStatRequest {
    QString unit;
    QueryConditions conditions;  // the window's condition list
    bool byLineDate = false;     // the range is the line's date (else the invoice date)
    QDate begin;
    QDate end;
};

enum class InvoiceStatResult { Done, Cancelled, Failed };

// progress(percent, goods ID of the row at hand); returning false stops the run.
using InvoiceStatProgress = std::function<bool(int percent, const QString& goodsId)>;

InvoiceStatResult RunInvoiceStat(const InvoiceStatSide& side, const InvoiceStatRequest& request,
                                 const InvoiceStatProgress& progress = {});

// The conditions that the filling over the side's view can take.
SqlTerm InvoiceFillConditions(const InvoiceStatSide& side, const QueryConditions& conditions);

} // namespace shared
