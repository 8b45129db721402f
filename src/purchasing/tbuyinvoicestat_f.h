#pragma once
// TBuyInvoiceStat_F: the purchase invoice statistics ("采购开票信息统计表"): per supplier and goods
// the quantities received, invoiced, returned on invoices and not invoiced, over a stock-in or an
// invoice date range. The run (buyinvoicestat.h) fills the work table; the list shows it.

#include "shared/query/tqueryform.h"

class QLabel;
class QRadioButton;

namespace purchasing {

class TBuyInvoiceStat_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TBuyInvoiceStat_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    // "统计&Q": the condition step, the run, then the list. False when it failed or was stopped.
    bool RunStat();
    bool isRunning() const { return m_running; }

    QRadioButton* rbInDate = nullptr;       // "入库日期 从"
    QDateEdit* eInBeginDate = nullptr;
    QDateEdit* eInEndDate = nullptr;
    QRadioButton* rbInvoiceDate = nullptr;  // "开票日期 从"
    QDateEdit* eInvBeginDate = nullptr;
    QDateEdit* eInvEndDate = nullptr;
    QLabel* lStat = nullptr;

protected:
    shared::SqlTerm FixedFilters() const override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_running = false;
    bool m_stop = false;
};

} // namespace purchasing
