#pragma once
// TPaymentQuery: what the receipt and payment query windows (TQryCome_F, TQryGoAmt_F) add to the
// query family, driven by their settlement side (paymentqueries.h): every run lists the entries of
// money, "仅显示…抵消业务明细" those that offset prepayments; "关联业务明细" (F2 and its button)
// shows the ledger rows of the focused entry in the income or expense query's link mode, and
// "修改&E" (also a double click) modifies the entry through its payment reopener, the list read
// again and standing on the entry afterwards (under the number the save gave it).

#include "finance/paymentqueries.h"
#include "shared/query/tqueryform.h"

class QPushButton;

namespace finance {

class TPaymentQuery : public shared::TQueryForm {
    Q_OBJECT
public:
    const PaymentQuerySide& side() const { return PaymentQuerySideOf(m_side); }

    // A run of the entries of one kind (the side's money or offset word). False when the
    // statement failed.
    bool QueryByType(const QString& kind);
    // "仅显示…抵消业务明细".
    bool ShowOffsets();

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;

    QPushButton* btnBizMemo = nullptr;
    QPushButton* btnEdit = nullptr;

protected:
    TPaymentQuery(Side side, QWidget* parent);

    void ApplyFieldVisibility() override;
    shared::SqlTerm FixedFilters() const override;
    void BeforeQuery() override;

private:
    void openLink();

    Side m_side;
    QString m_runKind;    // the kind the next run lists
    QString m_shownKind;  // the kind of the list shown
};

} // namespace finance
