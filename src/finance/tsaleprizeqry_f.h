#pragma once
// TSalePrizeQry_F: the paid commission rows ("已发提成查询") of the salesman commission ledger over
// V_rSalePrize: the current unit's rows with a payment date only, by payment date; the grid menu
// opens the focused row's goods record.

#include "shared/query/tqueryform.h"

class QLabel;

namespace finance {

class TSalePrizeQry_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TSalePrizeQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    QLabel* lNote = nullptr;
};

void declareSalePrizeQuery();

} // namespace finance
