#pragma once
// TQryGoAmt_F: the payment query over V_aGoAmt ("付款录入查询"): the payments of money, those that
// offset prepayments, the ledger rows of one payment, and a payment modified under right W3.

#include "finance/tpaymentquery.h"

namespace finance {

class TQryGoAmt_F : public TPaymentQuery {
    Q_OBJECT
public:
    explicit TQryGoAmt_F(QWidget* parent = nullptr) : TPaymentQuery(Side::Payment, parent) {}
};

} // namespace finance
