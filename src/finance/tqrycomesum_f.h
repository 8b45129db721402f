#pragma once
// TQryComeSum_F: the client receipts summary ("客户收款汇总表"): what each customer paid in a
// period, per seller, on the customer-summary panel (customer, seller, property, category); the
// statement is receiptsummary.h's. From a row the ledger rows behind it open in the income query's
// link mode. A single MDI child of its launcher.

#include "finance/receiptsummary.h"
#include "shared/query/tclientsumform.h"

namespace finance {

class TQryComeSum_F : public shared::TClientSumForm {
    Q_OBJECT
public:
    explicit TQryComeSum_F(QWidget* parent = nullptr);

    QDateEdit* eEndDate = nullptr;
    QLabel* eClient_Name = nullptr;
    QLabel* eClientType_Name = nullptr;
    QPushButton* btnBizMemo = nullptr;

    // The panel as the statement's filter (BuildFilter).
    ReceiptSummaryFilter BuildFilter() const;
    // "关联业务明细&P" and "关联收款明细": the ledger rows of the focused row.
    void OpenRows();

protected:
    bool runStatistics() override;
    void followRows(bool rows) override;

private:
    ReceiptSummaryFilter m_ran;  // the filter of the rows shown
};

} // namespace finance
