/*
 * Equips a settlement query window with buttons, menu items, grid set-up, command rows and a plate
 * condition. AddSettleControls creates the controls disabled, SetSettleStates enables them later,
 * and SettleCommandTable holds what they run; the three are tied together by object names alone,
 * so a name has to be changed in each of them. The goods functions work on the focused row of the
 * grid they are given. The plate functions add to the window's own condition list and refresh the
 * list box that shows it.
 */
#include "repair/settlecommands.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/hooks/reports.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "repair/settleqry.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/query/querycommands.h"
#include "shared/reopen/reopenrepair.h"

namespace repair {

SettleControls AddSettleControls(shared::TQueryForm* window, const AddSettleButton& addButton)
{
    SettleControls c;
    c.btnEditSettle = addButton(QStringLiteral("btnEditSettle"), QStringLiteral("修改&M"));
    c.btnPrintBan = addButton(QStringLiteral("btnPrintBan"), QStringLiteral("打印结算单&B"));
    for (QPushButton* b : {c.btnEditSettle, c.btnPrintBan})
        b->setEnabled(false);

    // The settlement's items stand ahead of the family's.
    QMenu* m = window->gridMenu();
    // The action that heads the menu at entry is the anchor for the insertions below, so the
    // family's items have to exist already. In an empty menu the anchor is null, and Qt then puts
    // the submenu and the separator at the end.
    QAction* first = m->actions().value(0);
    // Main menu items go in front of the anchor and so keep the order of these calls; submenu
    // items get no anchor. Each starts disabled until SetSettleStates runs.
    const auto item = [&](QMenu* to, const char* name, const QString& caption) {
        QAction* a = shared::AddQueryItem(window, to, name, caption, {}, {}, to == m ? first : nullptr);
        a->setEnabled(false);
    };
    item(m, "NEditSettle", QStringLiteral("修改结算单"));
    item(m, "NViewSettle", QStringLiteral("浏览结算单"));
    auto* link = new QMenu(QStringLiteral("关联"), m);
    link->setObjectName(QStringLiteral("NLinkMenu"));
    // The menu's item carries the name, so that an opener hides the whole menu.
    link->menuAction()->setObjectName(QStringLiteral("NLink"));
    m->insertMenu(first, link);
    item(link, "NCarFix", QStringLiteral("报修信息"));
    item(link, "NOutInfor", QStringLiteral("领料信息"));
    // Inserted last before the anchor, the separator falls between the settlement's items and the
    // family's.
    m->insertSeparator(first);
    // The window is also the connection's context, so the captured pointer is not used after the
    // window is destroyed.
    QObject::connect(window->grid()->view(), &QTableView::doubleClicked, window,
                     [window] { window->runCommand(QStringLiteral("btnEditSettle")); });
    return c;
}

void SetUpSettleGrid(shared::TQueryForm* window, std::initializer_list<const char*> order, const char* groupCount,
                     std::initializer_list<const char*> groupSums)
{
    TDataGrid* g = window->grid();
    int to = 0;
    // The target position advances only for a column that was found, so an absent field leaves no
    // gap: with three names and the second missing, the third goes to position 1.
    for (const char* field : order) {
        const int at = g->columnIndex(QString::fromLatin1(field));
        if (at >= 0)
            g->moveColumn(at, to++);
    }
    g->setToolTip(QStringLiteral("点击右键可弹出菜单 双击可修改选中的记录"));
    window->eSql->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    g->setColumnSort(g->columnIndex(QStringLiteral("OutBase_No")), true, false);
    g->setColumnFooterFormat(g->columnIndex(QStringLiteral("OutBase_No")), QStringLiteral("记录数 0"));
    g->addGroupSummary(QString::fromLatin1(groupCount), TDataGrid::CountSummary, QStringLiteral("记录数 0"));
    for (const char* f : groupSums)
        g->addGroupSummary(QString::fromLatin1(f));
    TMVarsGrid::SetGridNumFormats(g);
    // A window may lack some of these items, hence the null test before hiding.
    for (const char* name : {"NHideField", "NFixCol", "NViewFixCol"})
        if (QAction* a = shared::NamedItem(window, name))
            a->setVisible(false);
}

void SetSettleStates(const shared::TQueryForm& window, bool rows)
{
    for (const char* name : {"btnEditSettle", "btnPrintBan", "NEditSettle", "NViewSettle", "NOutInfor"})
        window.item(QString::fromLatin1(name)).setEnabled(rows);
    // Testing rows first means the focused row's Fix_No is read only when there are rows. A
    // settlement without a repair order keeps this item disabled.
    window.item(QStringLiteral("NCarFix")).setEnabled(rows && !window.currentValue(QStringLiteral("Fix_No")).isEmpty());
}

// The rows keep copies of line and received and call them when the delete runs, so they see the
// focus and amount of that moment, not those at the time the table was built.
QList<shared::QueryCommand> SettleCommandTable(shared::TQueryForm* window, shared::QueryCommand::Needs lineNeeds,
                                               std::function<SettleLineRef()> line, std::function<double()> received)
{
    using C = shared::QueryCommand;
    // Wraps a call that shows a linked window. The caption is set after show, so this window's
    // title is the one that stands when the command ends.
    const auto linked = [window](auto show) {
        return [window, show] {
            show();
            TDBVarOpLog::SetFuncCaption(window->windowTitle());
            return true;
        };
    };
    return {
        {C::Reopen, "btnEditSettle", "修改&M", "VJ", 'E', C::Row, C::Always,
         [](const shared::TQueryForm& f) { return f.item(QStringLiteral("NEditSettle")).isVisible(); }, {},
         {QStringLiteral("NEditSettle")}},
        {C::Reopen, "NViewSettle", "浏览结算单", {}, '0', C::Row, C::Always},
        {C::Run, "btnPrintBan", "打印结算单&B", {}, {}, C::Row, C::Always, {},
         [window] {
             hooks::reports::OpenPrintDlg(QStringLiteral("结算单"), QStringLiteral(" select * from V_aOutMemo where 1=1 "),
                                          window->currentValue(QStringLiteral("OutBase_No")),
                                          window->currentValue(QStringLiteral("ClientType_Name")), QLatin1Char('V'));
             return true;
         }},
        {C::Run, "NCarFix", "报修信息", {}, {}, C::Row, C::Always, {},
         linked([window] { shared::ShowLinkedCarFix(window->currentValue(QStringLiteral("Fix_No"))); })},
        {C::Run, "NOutInfor", "领料信息", {}, {}, C::Row, C::Always, {},
         linked([window] { shared::ShowLinkedPartsOut(window->currentValue(QStringLiteral("OutBase_No"))); })},
        {C::Delete, "NDelRow", "删除当前行", "XP", {}, lineNeeds, C::Always, {},
         [line, received] {
             // The finance check comes before the question, so the user is not asked to confirm a
             // delete that is then refused.
             if (SettleDeleteLocked(SysPara.AccDefAmt, received())) {
                 TMVarsMsg::ShowWarning(QString::fromUtf8(kSettleFinanceRefusal));
                 return false;
             }
             if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除当前行吗？警告！删除的数据将永久丢失！")) != IDYES)
                 return false;
             // Fetched after the answer, so the delete uses the line focused once the question has
             // closed.
             const SettleLineRef l = line();
             return DeleteSettleLine(TDBVarUnit::CurComUnit_ID, l.outBaseNo, l.rowNo, l.quantity, l.price);
         }},
    };
}

shared::QueryReopener SettleReopener()
{
    return {QStringLiteral("OutBase_No"), [](const QVariantMap& row, QChar mode) {
                shared::ReopenCarSettle(shared::ReopenSource::fromRow(row), mode);
            }};
}

void EditSettleGoods(const TDataGrid* grid)
{
    if (!shared::HasFocusedRow(grid))
        return;
    const QString id = shared::FocusedText(grid, "Material_ID");
    // The condition travels as text with no place to bind a value, so the id goes through
    // SQLLang.Quote. An id such as "fw0012" is upper-cased for the prefix test and opens as 'F';
    // other ids open as 'M'.
    shared::EditGoods(QLatin1Char('E'), QStringLiteral(" and Material_ID=") + SQLLang.Quote(id) + QLatin1Char(' '),
                      id.left(2).toUpper() == QLatin1String("FW") ? QLatin1Char('F') : QLatin1Char('M'));
}

void ShowSettleStock(const TDataGrid* grid)
{
    if (shared::HasFocusedRow(grid))
        shared::ShowLatestStock(shared::FocusedText(grid, "Material_ID"),
                                shared::FocusedText(grid, "Material_Name") + shared::FocusedText(grid, "Material_Pattern"));
}

void ShowSettleHistory(const TDataGrid* grid, SettleHistory which)
{
    if (!shared::HasFocusedRow(grid))
        return;
    const QString id = shared::FocusedText(grid, "Material_ID"), name = shared::FocusedText(grid, "Material_Name");
    // There is no default branch: a new SettleHistory value opens nothing until it gets its own
    // case.
    switch (which) {
    case SettleHistory::InOut: shared::ShowInOutHis(id, name, QString()); break;
    case SettleHistory::In: shared::ShowGoodsInHis(id, name, QString()); break;
    case SettleHistory::Out: shared::ShowGoodsOutHis(id, name, QString()); break;
    }
}

bool AddSettlePlateCondition(shared::TQueryForm* window)
{
    shared::QueryConditions& list = window->conditions();
    shared::ConditionInput in;
    // isHidden asks about the box itself, whereas isVisible would also be false while a parent or
    // the window is not shown.
    in.carPlateVisible = !window->eCar_No->isHidden();
    in.carPlate = window->eCar_No->text();
    // The conditions' plate step alone: the variant that takes it without a field.
    const shared::QueryVariant variant = list.variant();
    list.setVariant(shared::QueryVariant::CarPlate);
    const bool added = list.AddCondition(in);
    // Put back whether or not a condition was added; otherwise the next field condition would be
    // built under the plate variant.
    list.setVariant(variant);
    // The list box is a copy of the condition words, so it is refilled after an addition and left
    // alone when nothing changed.
    if (added) {
        window->eSql->clear();
        window->eSql->addItems(list.words());
        window->bBack->setEnabled(true);
    }
    return added;
}

void WireSettlePlate(shared::TQueryForm* window, std::function<void()> runQuery)
{
    // Removes the clicked connections from this button to the window, lambdas with the window as
    // context included. Call this after the window's own wiring, because a connection made later
    // would run in addition to the new handler.
    QObject::disconnect(window->bAppend, &QPushButton::clicked, window, nullptr);
    QObject::connect(window->bAppend, &QPushButton::clicked, window, [window, runQuery] {
        // The field condition goes in first, then the plate, then the query runs, even if neither
        // step added a condition.
        window->AddCondition();
        AddSettlePlateCondition(window);
        runQuery();
    });
    QObject::disconnect(window->btnAddCondi, &QPushButton::clicked, window, nullptr);
    QObject::connect(window->btnAddCondi, &QPushButton::clicked, window, [window] {
        window->AddCondition();
        AddSettlePlateCondition(window);
    });
    // Goes through the button's click, so Enter takes the same path as the handler above and does
    // nothing while the button is disabled.
    QObject::connect(window->eCar_No, &QLineEdit::returnPressed, window, [window] {
        if (!window->eCar_No->text().trimmed().isEmpty())
            window->bAppend->click();
    });
}

} // namespace repair
