#pragma once
// TCarMemoQry_F: the repair-order lines ("报修单明细查询"), one row per service line with its
// order's header on every row. From a line, its order: new, modify, browse, delete (the whole
// order), print, its parts issue and settlement, and the car's hand-over to a caller that shows
// 带回报修信息&G. The commands of the focused order follow its state after a query and on mouse
// presses in the grid.

#include "repair/carfixlistform.h"
#include "shared/query/tqueryform.h"

namespace repair {

class TCarMemoQry_F : public CarFixListForm<shared::TQueryForm> {
    Q_OBJECT
public:
    explicit TCarMemoQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    // After a query: the commands that need rows, then those of the focused order.
    void UpdateCommandStates() override;
    // By the focused order's state (after a query and on a mouse press in the grid).
    void UpdateRowCommands();

    void btnGetCarInforClick() override;

protected:
    QString printSql() const override;
    void BeforeQuery() override { m_queried = true; }

private:
    void setRowStates(bool rows);

    bool m_queried = false;
};

} // namespace repair
