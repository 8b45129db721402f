#pragma once
// The repair-order commands that every list of orders offers on its focused row, whether a row is
// an order or one of its lines: new, modify, browse and the guarded delete as command-table rows,
// the hand-over question, the print of the focused order and its parts issue and settlement. The
// row names the order by Fix_ID, Fix_No and CurState (the state word).

#include <QList>
#include <QString>
#include <functional>

class QPushButton;

#include "shared/query/tqueryform.h"

namespace repair {

struct CarFixCommandStates;

// The order commands' controls of a list: the buttons 新建&A, 修改&E, 删除&D, 打印报修单&P and
// 带回报修信息&G (hidden until an opener shows it), those that need a row disabled, and on the grid
// menu 浏览保修单 and 关联 › 领料信息 / 结算信息; a double click modifies. addButton is the
// window's own command-row button maker.
struct CarFixControls {
    QPushButton* btnAdd = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnPrintFix = nullptr;
    QPushButton* btnGetCarInfor = nullptr;
};
struct CarFixHandlers {
    std::function<void()> print, handOver, partsOut, settle;
};
using AddQueryButton = std::function<QPushButton*(const QString& name, const QString& caption, std::function<void()> run)>;
CarFixControls AddCarFixControls(shared::TQueryForm* window, const AddQueryButton& addButton,
                                 const CarFixHandlers& handlers);
// The controls that follow the focused order's state.
void SetCarFixStates(const shared::TQueryForm& window, const CarFixControls& controls, const CarFixCommandStates& s);

// The rows btnAdd (新建&A: a new order, then 查询&Q), btnUpdate (修改&E, right BX), NViewFix
// (浏览保修单) and btnDel (删除&D, right BX: DeleteFocusedCarFix) of the window's command table.
QList<shared::QueryCommand> CarFixCommandTable(shared::TQueryForm* window);
// Reopens the focused order from the row's fields; after a save the list is read again on the same
// Fix_ID.
shared::QueryReopener CarFixReopener();

// The delete of the focused order, header and every line: the refusals (settled, named by a
// sales-out), the question, then the guarded delete. True when the list must be read again.
bool DeleteFocusedCarFix(const shared::TQueryForm& window);

// The hand-over's refusal of a settled order and its question; true when the operator agreed.
bool ConfirmCarFixHandOver(const QString& curState, const QString& carNo);

// 打印报修单: the print dialog with the list's statement and the order's number.
void PrintCarFix(const QString& sql, const QString& fixNo);
// 关联 › 领料信息 / 结算信息: the sales-out that names the order, linked; the window's caption back.
void ShowCarFixPartsOut(const QWidget* window, const QString& fixNo);
void ShowCarFixSettle(const QWidget* window, const QString& fixNo);

} // namespace repair
