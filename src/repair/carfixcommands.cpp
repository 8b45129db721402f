/*
 * Puts the repair-order commands on a list window and carries them out on its focused row.
 * AddCarFixControls makes the buttons and menu items, CarFixCommandTable supplies the actions for
 * those that have no handler of their own, and the two meet through the control names, which
 * therefore must agree. SetCarFixStates later switches some of these controls by the focused
 * order's state. The remaining functions are the actions themselves, which take the order from the
 * window's current row or as arguments.
 */
#include "repair/carfixcommands.h"

#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/grid/tdatagrid.h"

#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/hooks/reports.h"
#include "core/tmvars_msg.h"
#include "repair/carfixqry.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/query/querycommands.h"
#include "shared/reopen/reopenrepair.h"

namespace repair {

CarFixControls AddCarFixControls(shared::TQueryForm* window, const AddQueryButton& addButton,
                                 const CarFixHandlers& handlers)
{
    CarFixControls c;
    // The first three buttons get no handler because their rows in CarFixCommandTable say what
    // they do.
    c.btnAdd = addButton(QStringLiteral("btnAdd"), QStringLiteral("新建&A"), {});
    c.btnUpdate = addButton(QStringLiteral("btnUpdate"), QStringLiteral("修改&E"), {});
    c.btnDel = addButton(QStringLiteral("btnDel"), QStringLiteral("删除&D"), {});
    c.btnPrintFix = addButton(QStringLiteral("btnPrintFix"), QStringLiteral("打印报修单&P"), handlers.print);
    c.btnGetCarInfor = addButton(QStringLiteral("btnGetCarInfor"), QStringLiteral("带回报修信息&G"), handlers.handOver);
    c.btnGetCarInfor->setVisible(false);
    // btnAdd is left out, since a new order needs no focused row.
    for (QPushButton* b : {c.btnUpdate, c.btnDel, c.btnPrintFix, c.btnGetCarInfor})
        b->setEnabled(false);

    QMenu* m = window->gridMenu();
    m->addSeparator();
    shared::AddQueryItem(window, m, "NViewFix", QStringLiteral("浏览保修单"), {}, {});
    // The menu's item carries the name, so that openers hide the whole menu.
    QMenu* link = m->addMenu(QStringLiteral("关联"));
    link->setObjectName(QStringLiteral("NLinkMenu"));
    link->menuAction()->setObjectName(QStringLiteral("NLink"));
    shared::AddQueryItem(window, link, "NOutInfor", QStringLiteral("领料信息"), {}, handlers.partsOut);
    shared::AddQueryItem(window, link, "NSettle", QStringLiteral("结算信息"), {}, handlers.settle);
    // The double click takes the same route as the button, through runCommand. Passing the window
    // as context ends the connection when the window is destroyed, so the captured pointer is not
    // used after that.
    QObject::connect(window->grid()->view(), &QTableView::doubleClicked, window,
                     [window] { window->runCommand(QStringLiteral("btnUpdate")); });
    return c;
}

// Call it only after AddCarFixControls: the button pointers are used without a null test, and the
// two menu items are found by the names given there.
void SetCarFixStates(const shared::TQueryForm& window, const CarFixControls& controls, const CarFixCommandStates& s)
{
    controls.btnGetCarInfor->setEnabled(s.bringBack);
    controls.btnDel->setEnabled(s.del);
    window.item(QStringLiteral("NSettle")).setEnabled(s.settleInfo);
    window.item(QStringLiteral("NOutInfor")).setEnabled(s.partsInfo);
}

// The actions capture the window pointer, so the table must not outlive the window.
QList<shared::QueryCommand> CarFixCommandTable(shared::TQueryForm* window)
{
    using C = shared::QueryCommand;
    return {
        {C::Run, "btnAdd", "新建&A", {}, {}, C::NoRow, C::ShownEnabled, {},
         [window] {
             // The list's own caption is set again once NewCarFix returns, and only then is the
             // query button clicked.
             shared::NewCarFix();
             TDBVarOpLog::SetFuncCaption(window->windowTitle());
             window->bAppend->click();
             return true;
         }},
        {C::Reopen, "btnUpdate", "修改&E", "BX", 'E', C::Row, C::ShownEnabled},
        {C::Reopen, "NViewFix", "浏览保修单", {}, '0', C::Row, C::Enabled},
        {C::Delete, "btnDel", "删除&D", "BX", {}, C::Row, C::ShownEnabled, {},
         [window] { return DeleteFocusedCarFix(*window); }},
    };
}

shared::QueryReopener CarFixReopener()
{
    // The function captures no window; it works from the row and mode letter it is handed.
    return {QStringLiteral("Fix_ID"), [](const QVariantMap& row, QChar mode) {
                shared::ReopenCarFix(shared::ReopenSource::fromRow(row), mode);
            }};
}

// The order is tested twice: first against the values in the list, before the operator is asked,
// then by DeleteCarFix itself, because the row on screen may be out of date by the time of the
// answer. A refusal at the first test returns false and leaves the list alone; one at the second
// returns true, so that the list is read again.
bool DeleteFocusedCarFix(const shared::TQueryForm& window)
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const QString fixNo = window.currentValue(QStringLiteral("Fix_No"));
    const QString refusal = CarFixDeleteRefusal(unit, fixNo, window.currentValue(QStringLiteral("CurState")));
    if (!refusal.isEmpty()) {
        TMVarsMsg::ShowWarning(refusal);
        return false;
    }
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除当前单据吗？")) != IDYES)
        return false;
    const CarFixDeleteOutcome out = DeleteCarFix(unit, window.currentValue(QStringLiteral("Fix_ID")), fixNo);
    if (out.result == CarFixDeleteResult::Refused) {
        TMVarsMsg::ShowWarning(out.refusal);
        // The list shows the order as it stands now.
        return true;
    }
    // An outcome other than Deleted or Refused shows no message here and leaves the list as it is.
    return out.result == CarFixDeleteResult::Deleted;
}

bool ConfirmCarFixHandOver(const QString& curState, const QString& carNo)
{
    // The state word is compared exactly, without trimming; a settled order is turned away before
    // the question is put.
    if (curState == QString::fromUtf8(kFixStateSettled)) {
        TMVarsMsg::ShowWarning(QStringLiteral("此报修单已结算，不能回带！"));
        return false;
    }
    return TMVarsMsg::AskYesNo(QStringLiteral("确实要将 ") + carNo + QStringLiteral(" 的信息带回出库界面吗？")) == IDYES;
}

void PrintCarFix(const QString& sql, const QString& fixNo)
{
    hooks::reports::OpenPrintDlg(QStringLiteral("报修单"), sql, fixNo, QString(), QLatin1Char('V'));
}

void ShowCarFixPartsOut(const QWidget* window, const QString& fixNo)
{
    // Parts issue and settlement are both looked up by the number CarFixOutBaseNo builds from unit
    // and order number, so the two links lead to the same sales-out. The caption is set last,
    // after the linked window has been opened.
    shared::ShowLinkedPartsOut(CarFixOutBaseNo(TDBVarUnit::CurComUnit_ID, fixNo));
    TDBVarOpLog::SetFuncCaption(window->windowTitle());
}

void ShowCarFixSettle(const QWidget* window, const QString& fixNo)
{
    shared::ShowLinkedSettle(CarFixOutBaseNo(TDBVarUnit::CurComUnit_ID, fixNo));
    TDBVarOpLog::SetFuncCaption(window->windowTitle());
}

} // namespace repair
