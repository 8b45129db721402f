#pragma once
// TQrySupplierGet_F: the income query over V_aShouldGet ("实收明细查询", "其它款项查询",
// "关联业务明细"); from a row the sales document is browsed or modified, and two buttons open the
// client debt table and the client receipts summary.

#include "finance/tledgerquery.h"

class QPushButton;

namespace finance {

class TQrySupplierGet_F : public TLedgerQuery {
    Q_OBJECT
public:
    explicit TQrySupplierGet_F(QWidget* parent = nullptr);

    QPushButton* btnSupplyStat = nullptr;
    QPushButton* btnComSun = nullptr;
};

} // namespace finance
