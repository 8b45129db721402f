#pragma once
// TBuyInvoiceStat_F: the purchase invoice statistics ("采购开票信息统计表"): per supplier and goods
// the quantities received, invoiced, returned on invoices and not invoiced, over a stock-in or an
// invoice date range. The run (buyinvoicestat.h) fills the work table; the list shows it.

#include "shared/query/tinvoiceforms.h"

namespace purchasing {

class TBuyInvoiceStat_F : public shared::TInvoiceStatForm {
    Q_OBJECT
public:
    explicit TBuyInvoiceStat_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    QRadioButton* rbInDate = nullptr;       // "入库日期 从"
    QDateEdit* eInBeginDate = nullptr;
    QDateEdit* eInEndDate = nullptr;
    QDateEdit* eInvBeginDate = nullptr;     // "开票日期 从" (rbInvoiceDate)
    QDateEdit* eInvEndDate = nullptr;
};

} // namespace purchasing
