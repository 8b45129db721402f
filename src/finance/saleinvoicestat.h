#pragma once
// The sales side of the invoice statistics (shared/query/invoicestat.h): per salesman, client and
// goods of the unit's invoices, the quantity sold, invoiced, returned on invoices and not invoiced.

#include "shared/query/invoicestat.h"

namespace finance {

// Sales-out lines (aOutMemo) and their aSaleInvoice rows, keyed by salesman, client and goods.
const shared::InvoiceStatSide& SaleInvoiceStatSide();

shared::InvoiceStatResult RunSaleInvoiceStat(const shared::InvoiceStatRequest& request,
                                             const shared::InvoiceStatProgress& progress = {});

} // namespace finance
