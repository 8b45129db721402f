#pragma once
// TQryShouldGet_F: the receivables query "应收款查询": every sales document with a customer name,
// settled ones too, with its receivable, received and owed amounts; the receipts of the focused
// document below; the sales document browsed or modified from the grid menu; two buttons open the
// client debt table and the client receipts summary.

#include "finance/tduequery.h"

class QPushButton;

namespace finance {

class TQryShouldGet_F : public TDueQuery {
    Q_OBJECT
public:
    explicit TQryShouldGet_F(QWidget* parent = nullptr);

    QPushButton* btnSupplyStat = nullptr;
    QPushButton* btnComSun = nullptr;
};

} // namespace finance
