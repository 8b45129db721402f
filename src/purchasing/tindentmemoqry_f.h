#pragma once
// TInDentMemoQry_F: the lines of purchase orders ("采购订单明细查询"), one row per ordered goods line
// with what was received of it and what remains; from a line the order is reopened, printed, and
// the goods' histories, stock and record are shown. Service items are never listed.

#include "purchasing/tpapermemoqry.h"

namespace purchasing {

class TInDentMemoQry_F : public TPaperMemoQry {
    Q_OBJECT
public:
    explicit TInDentMemoQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void UpdateCommandStates() override;
    void btnPrintInClick();

    QPushButton* btnPrintIn = nullptr;

protected:
    void ReopenPaper(QChar mode) override;
    // An order taken over by a supplier receipt is not modified here.
    bool MayModify() const override;
};

} // namespace purchasing
