#pragma once
// TBuyInvoice_F: the supplier invoices of one saved stock-in lot (returned invoices on a purchase-
// return lot) in aBuyInvoice, with the lot's aAuditor.InvoiceState; opened modally by
// shared::OpenBuyInvoice. The dialog is the shared invoice dialog on the purchase side.

#include "shared/invoice/tinvoicedialog.h"

namespace purchasing {

// The purchase side: aBuyInvoice by List_No and InWare_No, 入库 and 付款, return kind "2".
const shared::InvoiceSide& BuyInvoiceSide();

class TBuyInvoice_F : public shared::TInvoiceDialog {
    Q_OBJECT
public:
    explicit TBuyInvoice_F(QWidget* parent = nullptr) : TInvoiceDialog(BuyInvoiceSide(), parent) {}
};

} // namespace purchasing
