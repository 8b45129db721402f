#pragma once
// TQryCome_F: the receipt query over V_aComeAmt ("来款录入查询"): the receipts of money, those
// that offset prepayments, the ledger rows of one receipt, and a receipt modified under right VR;
// two buttons open the client debt table and the client receipts summary.

#include "finance/tpaymentquery.h"

class QPushButton;

namespace finance {

class TQryCome_F : public TPaymentQuery {
    Q_OBJECT
public:
    explicit TQryCome_F(QWidget* parent = nullptr);

    QPushButton* btnSupplyStat = nullptr;
    QPushButton* btnComSun = nullptr;
};

} // namespace finance
