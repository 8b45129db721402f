#pragma once
// TBuyInvoiceQry_F: the registered purchase invoices ("采购开票信息查询"), one row per invoice of a
// stock-in lot; the invoices of the current lot are edited from here, and the statistics opened.

#include "shared/query/tqueryform.h"

class QAction;

namespace purchasing {

class TBuyInvoiceQry_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TBuyInvoiceQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void UpdateCommandStates() override;
    // "修改采购开票信息": the current lot's invoices in the invoice window; the list follows a save.
    void NModifyClick();
    void btnStatClick();

    QAction* NModify = nullptr;
    QPushButton* btnStat = nullptr;
};

} // namespace purchasing
