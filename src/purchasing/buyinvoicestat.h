#pragma once
// The purchase invoice statistics run: per supplier and goods of the unit's invoices, the quantity
// received, invoiced, returned on invoices and not yet invoiced, written into the work table
// rInvoiceNum (private to the connection). The three sums are read for all pairs at once; the run
// reports its progress and can be stopped between rows, in which case nothing is left in the table.

#include <QDate>
#include <QString>
#include <functional>

#include "shared/query/queryconditions.h"

namespace purchasing {

struct BuyInvoiceStatRequest {
    QString unit;
    shared::QueryConditions conditions;  // the window's condition list
    bool byInDate = false;               // the range is the stock-in date (else the invoice date)
    QDate begin;
    QDate end;
};

enum class BuyInvoiceStatResult { Done, Cancelled, Failed };

// progress(percent, goods ID of the row at hand); returning false stops the run.
using BuyInvoiceStatProgress = std::function<bool(int percent, const QString& goodsId)>;

BuyInvoiceStatResult RunBuyInvoiceStat(const BuyInvoiceStatRequest& request, const BuyInvoiceStatProgress& progress = {});

// The conditions that the filling over V_aBuyInvoice can take: those on columns the view has with
// the same meaning; conditions on the work table's own columns narrow the final list only.
shared::SqlTerm BuyInvoiceFillConditions(const shared::QueryConditions& conditions);

} // namespace purchasing
