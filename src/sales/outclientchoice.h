#pragma once
// The sales-out window's client and what follows it: the client type and client pickers, the
// receiver, the client's debts, history totals and last sale prices, the points balance, the
// remark and the discount. The window owns one.

#include <QString>

namespace sales {

class TOutMemo_F;
struct ClientDebts;
struct ClientPanels;

class OutClientChoice {
public:
    explicit OutClientChoice(TOutMemo_F& form) : f(form) {}

    // A type other than the one shown clears the client; the points show for member types.
    void PickClientType();
    // The client from the picker (the type first where it is shown) and what follows it.
    void PickClient();
    // Whether the window shows the client's debts (not at the front desk, in 收欠款 or 浏览).
    bool DebtsShown(const QString& client) const;
    void ShowDebts();
    void ShowDebts(const ClientDebts& debts);
    void ShowHistoryTotals();
    // The panels as read with a new document's context (no reads here).
    void ShowPanels(const ClientPanels& p);
    // The client's receiver, when the box is shown and blank.
    void fillReceiveMan();

private:
    void applyLastSalePrices();
    TOutMemo_F& f;
};

}  // namespace sales
