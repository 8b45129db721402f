#pragma once
// TSaleInvoiceStat_F: the sales invoice statistics ("销售开票信息统计表"): per salesman, client and
// goods the quantities sold, invoiced, not invoiced and returned on invoices, over a sales-out or
// an invoice date range. The run (saleinvoicestat.h) fills the work table; the list shows it.

#include "shared/query/tinvoiceforms.h"

namespace finance {

class TSaleInvoiceStat_F : public shared::TInvoiceStatForm {
    Q_OBJECT
public:
    explicit TSaleInvoiceStat_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    QRadioButton* rbDate = nullptr;  // "出库日期 从" (rbInvoiceDate: "开票日期 从")
    QDateEdit* eSaleBeginDate = nullptr;
    QDateEdit* eSaleEndDate = nullptr;
    QDateEdit* eInvoiceDate1 = nullptr;
    QDateEdit* eInvoiceDate2 = nullptr;
    QLabel* lStating = nullptr;
};

} // namespace finance
