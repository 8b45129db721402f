#pragma once
// TInDentQry_F: the purchase orders ("采购订单查询"), one row per order with the lines of the current
// order below; from an order: modify, browse, delete, print, receive into stock, or (as a chooser)
// hand it over to a supplier receipt. Commands follow the current order's state word.

#include "purchasing/tpaperqry.h"

namespace purchasing {

class TInDentQry_F : public TPaperQry {
    Q_OBJECT
public:
    explicit TInDentQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void btnPrintInClick() { runCommand(QStringLiteral("btnPrintIn")); }
    void btnNewInDentClick() { runCommand(QStringLiteral("btnNewInDent")); }
    void btnGetInforClick();

    QPushButton* btnPrintIn = nullptr;
    QPushButton* btnNewInDent = nullptr;
    QPushButton* btnGetInfor = nullptr;

protected:
    // The commands the current order's state allows.
    void PaperCommands(bool lines) override;
    void RowCommands(bool rows) override;
    void ReopenPaper(QChar mode) override;
    void PaperToStock() override;

private:
    // A new order over the query (right BT), then the query again.
    void newOrder();
};

} // namespace purchasing
