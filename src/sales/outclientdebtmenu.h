#pragma once
// OutClientDebtMenu: the sales-out window's client panels' commands, owned by the window: the
// open-debt list's menu (export, collect a debt in the reopened document, browse the document) and
// the points query with the balance it brings back.

namespace sales {

class TOutMemo_F;

class OutClientDebtMenu {
public:
    explicit OutClientDebtMenu(TOutMemo_F& form) : f(form) {}

    // Makes the list's menu and the points button.
    void Setup();
    void Export();
    void CollectDebt();
    void BrowseDocument();
    void QueryScore();

private:
    TOutMemo_F& f;
};

}  // namespace sales
