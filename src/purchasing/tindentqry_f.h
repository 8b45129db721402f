#pragma once
// TInDentQry_F: the purchase orders ("采购订单查询"), one row per order with the lines of the current
// order below; from an order: modify, browse, delete, print, receive into stock, or (as a chooser)
// hand it over to a supplier receipt. Commands follow the current order's state word.

#include "shared/query/tqueryform.h"

class QAction;

namespace purchasing {

class TInDentQry_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TInDentQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    // The family's query, then the last order current with its lines (hides the base's).
    bool RunQuery();
    void ApplyColumnVisibility() override;
    void UpdateCommandStates() override;
    // The current order's lines, and the commands its state allows.
    void RefreshLines();
    void ShowDocumentLines() override { RefreshLines(); }

    void BtnInmemoClick();
    void NinViewClick();
    void btnDelClick();
    void btnPrintInClick();
    void btnNewInDentClick();
    void btnGetInforClick();
    void btnAutoInClick();

    QPushButton* BtnInmemo = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnPrintIn = nullptr;
    QPushButton* btnNewInDent = nullptr;
    QPushButton* btnGetInfor = nullptr;
    QPushButton* btnAutoIn = nullptr;
    TDataGrid* dxDBGrid2 = nullptr;

protected:
    void ApplyFieldVisibility() override;

private:
    void setUpLines();
    QString currentOrder(const char* field) const;
    bool hasOrder() const;
    void reopenOrder(QChar mode);
    QAction* menuItem(const char* name) const;
    bool m_hideTax = false;
};

} // namespace purchasing
