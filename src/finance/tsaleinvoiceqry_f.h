#pragma once
// TSaleInvoiceQry_F: the sales invoice rows with their sales lines ("销售开票信息查询"); a line's
// invoices are changed from here ("修改开票信息"), and the statistics opened. The customer receipt
// entry shows a modal copy for one document (ShowDocument).

#include "shared/query/tinvoiceforms.h"

namespace finance {

class TSaleInvoiceQry_F : public shared::TInvoiceQryForm {
    Q_OBJECT
public:
    explicit TSaleInvoiceQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    // The invoices of one sales document, modal, without the statistics button.
    static void ShowDocument(const QString& outBaseNo);

    QAction* NInvoiceNum = nullptr;  // "修改开票信息"
};

} // namespace finance
