#pragma once
// TQryNeedPay_F: the payables query "应付款查询": every stock-in document with a supplier, paid
// ones too, with its payable, paid and owed amounts; the payments of the focused document below;
// the stock-in document browsed or modified from the grid menu.

#include "finance/tduequery.h"

namespace finance {

class TQryNeedPay_F : public TDueQuery {
    Q_OBJECT
public:
    explicit TQryNeedPay_F(QWidget* parent = nullptr) : TDueQuery(Side::Payment, parent) {}
};

} // namespace finance
