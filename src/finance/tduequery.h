#pragma once
// TDueQuery: the query window over what partners owe, one line per document (duequeries.h), the
// shape of the receivables query (TQryShouldGet_F: sales documents and their receipts) and the
// payables query (TQryNeedPay_F: stock-in documents and their payments). Settled documents are
// listed too, with nothing owed. Below the list (dxDBGrid2, under the splitter SplitterVertical)
// stand the ledger rows of the focused document, read again after every query, focus change,
// click, key release and search; the document itself is browsed or modified from the grid menu
// through its reopener, the list read again on its number after a saved modification.
//
// Embedded in a host's panel (EmbedIn) the condition panel, the lower grid and the splitter are
// hidden; a host that hides them itself by name gets the same window.

#include "finance/duequeries.h"
#include "shared/query/tqueryform.h"

namespace finance {

class TDueQuery : public shared::TQueryForm {
    Q_OBJECT
public:
    const DueSide& side() const { return DueSideOf(m_side); }

    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;
    // The ledger rows of the focused document (LoadReceipts / LoadPayDetail); closed without one.
    void ShowDocumentLines() override;
    // In the host's panel without the condition panel, the lower grid and the splitter.
    void EmbedIn(QWidget* panel, const shared::SqlTerm& filters) override;

    TDataGrid* dxDBGrid2 = nullptr;
    QWidget* SplitterVertical = nullptr;  // the handle between the grids

protected:
    TDueQuery(Side side, QWidget* parent);

    void ApplyFieldVisibility() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Side m_side;
};

} // namespace finance
