/*
 * Turns system parameters into column visibility, asks before deleting stocktake rows, and builds
 * the menu commands of the stocktake queries. The functions keep no state of their own. Menu
 * actions hold a copy of the caller's callback and ask it for the current goods line when
 * triggered, so they follow the cursor without being rebuilt. AddStocktakeSheetItems returns the
 * item its commands were placed before, which can serve as the position for AddStocktakeGoodsMenu.
 */
#include "inventory/stocktakequery.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "core/msghost.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers/historypopups.h"
#include "shared/query/querycommands.h"

namespace inventory {

namespace {

// Exactly "Y" counts as on; an empty value or a lower-case "y" is off.
bool paramOn(const QString& value) { return value == QLatin1String("Y"); }

} // namespace

// Parameters are read at each call, so a changed setting takes effect when the caller applies the
// rules again. Colour is the inverted one: its parameter hides the column. One switch governs both
// cost columns, so price and amount appear together.
QList<std::pair<QString, bool>> StocktakeColumnRules()
{
    const bool cost = paramOn(SysPara.ChkCostPrice);
    return {{QStringLiteral("MidType_Name"), paramOn(SysPara.FourDir)},
            {QStringLiteral("IsAgentSale"), paramOn(SysPara.AgentSale)},
            {QStringLiteral("Color_Name"), !paramOn(SysPara.HideColor)},
            {QStringLiteral("Cost_Price"), cost},
            {QStringLiteral("Cost_Amt"), cost},
            {QStringLiteral("Retail_Price"), paramOn(SysPara.ChkRetailPrice)},
            {QStringLiteral("Batch_No"), paramOn(SysPara.ViewBatch_No)},
            {QStringLiteral("StorePos_ID"), false}};
}

// The unit is part of the condition, so a sheet with the same number in another unit is left
// alone.
bool AskDeleteStocktakeSheet(const QString& unit, const QString& chkNo)
{
    const QString ask = QStringLiteral("确实要删除盘点单") + chkNo + QStringLiteral("吗？") + QStringLiteral("\r\n")
        + QStringLiteral("盘点单号为") + chkNo + QStringLiteral("的记录都将被删除");
    if (TMVarsMsg::AskYesNo(ask) != IDYES)
        return false;
    return TMVarsSql::ExecSql(QStringLiteral("delete from aCheck where Chk_No=? and ComUnit_ID=? "), {chkNo, unit});
}

bool AskDeleteStocktakeLine(const QString& unit, const QString& chkNo, int rowNo)
{
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除当前行吗？")) != IDYES)
        return false;
    return TMVarsSql::ExecSql(QStringLiteral("delete from aCheck where Chk_No=? and Row_No=? and ComUnit_ID=? "),
                              {chkNo, rowNo, unit});
}

// Items are inserted one after another before the same anchor, so they appear in the order of the
// calls below. Each command ends up with the goods line that current() returns at that moment.
void AddStocktakeGoodsMenu(QMenu* menu, QAction* before, QWidget* keys, std::function<StocktakeGoods()> current,
                           StocktakeGoodsMenu kind)
{
    // Everything is captured by value because the connected handlers run long after this function
    // has returned.
    auto add = [menu, before, keys, current](QMenu* to, const char* name, const QString& caption,
                                             const QKeySequence& key, std::function<void(const StocktakeGoods&)> run) {
        auto* a = new QAction(caption, to);
        a->setObjectName(QString::fromLatin1(name));
        if (to == menu)
            menu->insertAction(before, a);
        else
            to->addAction(a);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            // The action must also belong to the keys widget: this context fires the shortcut when
            // the focus is in a widget holding the action or in one of its children, and a closed
            // menu never has the focus.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            keys->addAction(a);
        }
        // With keys as the context object the connection ends when that widget is destroyed. An
        // empty id, as on an empty grid, makes the command do nothing.
        QObject::connect(a, &QAction::triggered, keys, [current, run] {
            const StocktakeGoods g = current();
            if (!g.id.isEmpty())
                run(g);
        });
        return a;
    };
    add(menu, "NRemainNum", QStringLiteral("库存数量"), QKeySequence(Qt::Key_F3),
        [](const StocktakeGoods& g) { shared::ShowLatestStock(g.id, g.name + g.pattern); });
    // The condition is passed as SQL text rather than bound values, so the code must go through
    // Quote. The caption takes the goods word once, when the menu is built.
    add(menu, "NMaterial", SysPara.GoodsTitle + QStringLiteral("字典"), {}, [](const StocktakeGoods& g) {
        shared::EditGoods(QLatin1Char('E'), QStringLiteral(" and Material_ID=") + SQLLang.Quote(g.id) + QLatin1Char(' '),
                          QLatin1Char('M'));
    });
    auto* history = new QMenu(QStringLiteral("历史"), menu);
    history->setObjectName(QStringLiteral("N6"));
    menu->insertMenu(before, history);
    // The line query has a store on each row and passes it to the in and out histories. The sheet
    // query passes an empty store instead, which means all stores.
    const bool lines = kind == StocktakeGoodsMenu::Lines;
    if (lines) {
        add(history, "NChkHis", QStringLiteral("盘点历史"), {},
            [](const StocktakeGoods& g) { shared::ShowGoodsChkHis(g.id, g.name); });
        add(history, "NInOutHis", QStringLiteral("出/入库历史"), {},
            [](const StocktakeGoods& g) { shared::ShowInOutHis(g.id, g.name, g.store); });
        add(history, "NOutHis", QStringLiteral("出库历史"), {},
            [](const StocktakeGoods& g) { shared::ShowGoodsOutHis(g.id, g.name, g.store); });
        add(history, "NInHis", QStringLiteral("入库历史"), {},
            [](const StocktakeGoods& g) { shared::ShowGoodsInHis(g.id, g.name, g.store); });
        return;
    }
    // Reached for the sheet query alone, because the line query's branch has returned. Object
    // names are reused between the branches, but one menu gets just one set.
    add(history, "NInOutHis", QStringLiteral("出/入库历史"), {},
        [](const StocktakeGoods& g) { shared::ShowInOutHis(g.id, g.name, QString()); });
    add(history, "NInHis", QStringLiteral("入库历史"), {},
        [](const StocktakeGoods& g) { shared::ShowGoodsInHis(g.id, g.name, QString()); });
    add(history, "NOutHis", QStringLiteral("出库历史"), {},
        [](const StocktakeGoods& g) { shared::ShowGoodsOutHis(g.id, g.name, QString()); });
    add(history, "NQuoteHis", QStringLiteral("报价历史"), {},
        [](const StocktakeGoods& g) { shared::ShowGoodsQuoteHis(g.id, g.name); });
    add(menu, "NHoldNum", QStringLiteral("预留数量"), {},
        [](const StocktakeGoods& g) { shared::ShowHoldNum(g.id, g.name + g.pattern); });
}

QAction* AddStocktakeSheetItems(QWidget* form, QMenu* menu)
{
    // Taken before anything is added, so it is the menu's original first item. On an empty menu it
    // is null, and inserting before null appends.
    QAction* first = menu->actions().value(0);
    const auto add = [form, menu, first](const char* name, const QString& caption, const QKeySequence& key) {
        QAction* a = shared::AddQueryItem(form, menu, name, caption, key, {});
        // removeAction detaches the item without deleting it. Reinserting each one before the same
        // anchor gives view, modify, delete in that order.
        menu->removeAction(a);
        menu->insertAction(first, a);
    };
    add("NView", QStringLiteral("浏览盘点单"), QKeySequence(Qt::Key_F5));
    add("NModify", QStringLiteral("修改盘点单"), QKeySequence(Qt::Key_F2));
    add("NDel", QStringLiteral("删除盘点单"), {});
    return first;
}

} // namespace inventory
