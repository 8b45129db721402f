#pragma once
// TReceiptStat_F: the result grid of "采购销售一览表" over rStatTmp — per goods item what suppliers
// delivered on receipts, what was sold and what is in stock, with their amounts. The purchase-side
// amounts need right P1, the sales amount right P2; a withheld one stays hidden for good.

#include "reports/tresultgrid_f.h"

namespace reports {

class TReceiptStat_F : public TResultGrid_F {
    Q_OBJECT
public:
    explicit TReceiptStat_F(QWidget* parent = nullptr);
    static ResultGridDeclaration Declaration();
    // The amount columns by the operator's rights.
    Q_INVOKABLE void ApplyColumnVisibility() override;
};

} // namespace reports
