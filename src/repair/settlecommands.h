#pragma once
// The commands both settlement queries offer on their focused settlement: 修改&M (with the menu
// item 修改结算单 and a double click), 浏览结算单, 打印结算单&B, 关联 › 报修信息 / 领料信息, 配件信息
// and 删除当前行 as command-table rows, the reopener, and the plate condition that 查询&Q and
// 增加条件 add with or without a field condition. The row names the settlement by OutBase_No and
// its repair order by Fix_No.

#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

class QMenu;
class QPushButton;
class TDataGrid;

#include "shared/query/tqueryform.h"

namespace repair {

// The buttons 修改&M and 打印结算单&B (made by the window's own button maker) and, on the menu, 修改结算单,
// 浏览结算单 and 关联 › 报修信息 / 领料信息 ahead of the family's items; a double click on the grid
// modifies.
struct SettleControls {
    QPushButton* btnEditSettle = nullptr;
    QPushButton* btnPrintBan = nullptr;
};
using AddSettleButton = std::function<QPushButton*(const QString& name, const QString& caption)>;
SettleControls AddSettleControls(shared::TQueryForm* window, const AddSettleButton& addButton);

// The settlement grid's look after the window's set-up: columns in order, the hints, sorted by
// 结算单号 with its count "记录数 0" in the footer, group rows counted under groupCount with the
// sums of groupSums, number formats; the grid menu without 隐含所选列, 锁定所选列, 仅显示锁定列.
void SetUpSettleGrid(shared::TQueryForm* window, std::initializer_list<const char*> order, const char* groupCount,
                     std::initializer_list<const char*> groupSums);

// Enables the settlement's commands: 修改&M, 打印结算单&B, 修改结算单 and 浏览结算单 by rows, 报修信息
// by the focused settlement's repair order, 领料信息 by rows.
void SetSettleStates(const shared::TQueryForm& window, bool rows);

// The line a delete acts on: the settlement, the line number and what the log keeps of it.
struct SettleLineRef {
    QString outBaseNo;
    int rowNo = 0;
    QString quantity;
    QString price;
};

// The rows btnEditSettle (修改&M, right VJ, only while 修改结算单 is shown), NViewSettle (浏览结算单),
// btnPrintBan, NCarFix, NOutInfor and NDelRow (删除当前行, right XP: the finance refusal, the
// question, the line delete) of the window's command table; needs: Line when the deleted line is
// the lower grid's. line gives the focused line, received the settlement's received amount.
QList<shared::QueryCommand> SettleCommandTable(shared::TQueryForm* window, shared::QueryCommand::Needs lineNeeds,
                                               std::function<SettleLineRef()> line,
                                               std::function<double()> received);
// The settlement of the row reopened in TCarSettle_F; the list read again on OutBase_No after a save.
shared::QueryReopener SettleReopener();

// The goods commands on a grid's focused line: 配件信息 (the goods record modified), 库存数量 and the
// histories of every store.
void EditSettleGoods(const TDataGrid* grid);
void ShowSettleStock(const TDataGrid* grid);
enum class SettleHistory { InOut, In, Out };
void ShowSettleHistory(const TDataGrid* grid, SettleHistory which);

// 查询&Q and 增加条件 add the panel's condition and then the plate's (" 并且 (车牌号 包含 …)", once,
// bound, always joined by "and") whether or not a field condition was added; Enter in 车牌号 with
// text presses 查询&Q. runQuery is the window's query.
void WireSettlePlate(shared::TQueryForm* window, std::function<void()> runQuery);
// The plate's step alone; true when it added the condition.
bool AddSettlePlateCondition(shared::TQueryForm* window);

} // namespace repair
