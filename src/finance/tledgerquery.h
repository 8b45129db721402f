#pragma once
// TLedgerQuery: what the income and expense query windows (TQrySupplierGet_F,
// TQrySupplierPay_F) add to the query family, driven by their ledger (ledgerqueries.h): the mode
// letter OpenMode ('A' rows against documents, 'B' other money) with its kind filter, the
// balance column Odd_Amt only in the other-money mode, rows tied to no document shown without a
// number, and the row's document browsed or modified from the grid menu.

#include "finance/ledgerqueries.h"
#include "shared/query/tqueryform.h"

class QStyledItemDelegate;

namespace finance {

class TLedgerQuery : public shared::TQueryForm {
    Q_OBJECT
    Q_PROPERTY(QString OpenMode READ openMode WRITE setOpenMode)
public:
    const LedgerSide& side() const { return LedgerSideOf(m_ledger); }
    QString openMode() const { return m_mode; }
    void setOpenMode(const QString& mode) { m_mode = mode.left(1); }

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;

protected:
    TLedgerQuery(Ledger ledger, QWidget* parent);

    void ApplyFieldVisibility() override;
    shared::SqlTerm FixedFilters() const override;
    void BeforeQuery() override;

private:
    QChar mode() const { return m_mode.isEmpty() ? QChar() : m_mode.at(0); }
    void reopenDocument(QChar mode);
    void blankUnlinkedNumbers();
    void showBalanceByMode();

    Ledger m_ledger;
    QString m_mode;
    QStyledItemDelegate* m_numbers = nullptr;  // the document-number column's
};

} // namespace finance
