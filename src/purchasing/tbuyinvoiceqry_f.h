#pragma once
// TBuyInvoiceQry_F: the registered purchase invoices ("采购开票信息查询"), one row per invoice of a
// stock-in lot; the invoices of the current lot are edited from here, and the statistics opened.

#include "shared/query/tinvoiceforms.h"

namespace purchasing {

class TBuyInvoiceQry_F : public shared::TInvoiceQryForm {
    Q_OBJECT
public:
    explicit TBuyInvoiceQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    QAction* NModify = nullptr;  // "修改采购开票信息"
};

} // namespace purchasing
