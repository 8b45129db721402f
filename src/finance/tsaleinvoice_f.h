#pragma once
// TSaleInvoice_F: the invoices issued for one saved sales-out line (returned invoices on a return
// line) in aSaleInvoice, with the line's aOutMemo.InvoiceState 'A' all, 'B' partly, 'C' not
// invoiced; opened modally by shared::OpenSaleInvoice from the sales-out window and queries. The
// dialog is the shared invoice dialog on the sales side.

#include "shared/invoice/tinvoicedialog.h"

namespace finance {

// The sales side: aSaleInvoice by Order_ID and OutBase_No, 出库 and 回款, return kind "4".
const shared::InvoiceSide& SaleInvoiceSide();

class TSaleInvoice_F : public shared::TInvoiceDialog {
    Q_OBJECT
public:
    explicit TSaleInvoice_F(QWidget* parent = nullptr) : TInvoiceDialog(SaleInvoiceSide(), parent) {}

    bool ValidateSheet() { return ValidateInvoices(); }
    void PickCell() { PickForCell(); }
};

// The dialog's factory and the row of its opener (shared::OpenSaleInvoice).
void declareSaleInvoice();

} // namespace finance
