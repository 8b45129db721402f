#pragma once
// The two payment-entry windows: money received from customers (TSupplyIn_F, "来款录入") and money
// paid to suppliers (TGoAmt_F, "付款录入"), each a declaration on TPaymentEntry_F.

#include "finance/tpaymententry_f.h"

namespace finance {

class TSupplyIn_F : public TPaymentEntry_F {
    Q_OBJECT
public:
    explicit TSupplyIn_F(QWidget* parent = nullptr);
};

class TGoAmt_F : public TPaymentEntry_F {
    Q_OBJECT
public:
    explicit TGoAmt_F(QWidget* parent = nullptr);
};

// Registers both windows, their openers' rows and their reopeners.
void declarePaymentEntry();

} // namespace finance
