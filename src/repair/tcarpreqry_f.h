#pragma once
// TCarPreQry_F: the vehicle purchase order query ("车辆订购查询") of the current unit by order date;
// 打印订购单&P (or a double click) prints the focused order over the last query's statement.

#include "shared/query/tqueryform.h"

class QPushButton;

namespace repair {

class TCarPreQry_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TCarPreQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void UpdateCommandStates() override;
    void btnPrintClick();

    QPushButton* btnPrint = nullptr;  // "打印订购单&P"
};

} // namespace repair
