#pragma once
// The purchase side of the invoice statistics (shared/query/invoicestat.h): per supplier and goods
// of the unit's invoices, the quantity received, invoiced, returned on invoices and not invoiced.

#include "shared/query/invoicestat.h"

namespace purchasing {

using BuyInvoiceStatRequest = shared::InvoiceStatRequest;
using BuyInvoiceStatResult = shared::InvoiceStatResult;
using BuyInvoiceStatProgress = shared::InvoiceStatProgress;

// Stock-in lots (aAuditor) and their aBuyInvoice rows, keyed by supplier and goods.
const shared::InvoiceStatSide& BuyInvoiceStatSide();

BuyInvoiceStatResult RunBuyInvoiceStat(const BuyInvoiceStatRequest& request, const BuyInvoiceStatProgress& progress = {});

// The conditions that the filling over V_aBuyInvoice can take: those on columns the view has with
// the same meaning; conditions on the work table's own columns narrow the final list only.
shared::SqlTerm BuyInvoiceFillConditions(const shared::QueryConditions& conditions);

} // namespace purchasing
