#pragma once
// TMateFlowQry_F: the goods-flow rows ("商品流向查询") over an input-date range. From a row: its
// month's sheet browsed or modified in the sheet window, the whole month deleted, the goods' stock,
// record and stocktake history.

#include "shared/query/tqueryform.h"

class QPushButton;

namespace inventory {

class TMateFlowQry_F : public shared::TQueryForm {
    Q_OBJECT
public:
    explicit TMateFlowQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    void UpdateCommandStates() override;

    QPushButton* btnModify = nullptr;  // "修改&E"

private:
    void buildMenu();
    bool deleteMonth();
};

} // namespace inventory
