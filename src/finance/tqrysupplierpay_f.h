#pragma once
// TQrySupplierPay_F: the expense query over V_aSupplierPay ("实付明细查询", "其它支出款项查询",
// "关联实付业务明细"); from a row the stock-in document is browsed or modified. Each query first
// turns the unit's empty offsets into 0.

#include "finance/tledgerquery.h"

namespace finance {

class TQrySupplierPay_F : public TLedgerQuery {
    Q_OBJECT
public:
    explicit TQrySupplierPay_F(QWidget* parent = nullptr) : TLedgerQuery(Ledger::Expense, parent) {}
};

} // namespace finance
