/*
 * Gives the purchasing query windows their shared menu commands and grid steps. A goods command
 * asks for the current line only when it is triggered and does nothing if that line has no goods
 * id, so the menu can be built before the grid has data. The lot commands read the focused row,
 * open another window and then set the function caption back to that of the calling window.
 * Changes made in the invoice dialog are noticed through the global DocSaved flag.
 */
#include "purchasing/indentgoodsmenu.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QWidget>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/historypopups.h"
#include "shared/query/querycommands.h"
#include "shared/launchers/linkedbrowsers.h"

namespace purchasing {

void AddInDentGoodsMenu(QMenu* menu, QObject* owner, std::function<InDentGoodsLine()> current,
                        GoodsHistories histories)
{
    // The menu owns the action, while the connection is tied to owner and ends with it. Both
    // functions are copied into the connection, so whatever current refers to must live as long as
    // owner does.
    auto add = [owner, current](QMenu* to, const char* name, const QString& caption, const QKeySequence& key,
                                std::function<void(const InDentGoodsLine&)> run) {
        QAction* a = to->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        QObject::connect(a, &QAction::triggered, owner, [current, run] {
            const InDentGoodsLine line = current();
            if (!line.id.isEmpty())
                run(line);
        });
        return a;
    };
    add(menu, "NRemainNum", QStringLiteral("库存数量"), QKeySequence(Qt::Key_F3),
        [](const InDentGoodsLine& l) { shared::ShowLatestStock(l.id, l.name + l.pattern); });
    add(menu, "NMaterial", SysPara.GoodsTitle + QStringLiteral("字典"), {}, [](const InDentGoodsLine& l) {
        // The first two letters of the id choose the kind, in either case: "fw012" gives F, "M001"
        // gives M. An id shorter than two letters gives M.
        const QChar kind = l.id.left(2).toUpper() == QLatin1String("FW") ? QLatin1Char('F') : QLatin1Char('M');
        // The condition is passed as statement text and not as a bound value, so the id has to be
        // quoted here.
        shared::EditGoods(QLatin1Char('E'), QStringLiteral(" and Material_ID=") + SQLLang.Quote(l.id) + QLatin1Char(' '),
                          kind);
    });
    QMenu* history = menu->addMenu(QStringLiteral("历史"));
    const bool inDent = histories == GoodsHistories::WithInDent;
    history->setObjectName(inDent ? QStringLiteral("N1") : QStringLiteral("N6"));
    if (inDent)
        add(history, "NInDentHis", QStringLiteral("采购历史"), QKeySequence(Qt::Key_F8),
            [](const InDentGoodsLine& l) { shared::ShowGoodsInDentHis(l.id, l.name); });
    add(history, "NInOutHis", QStringLiteral("出/入库历史"), {},
        [](const InDentGoodsLine& l) { shared::ShowInOutHis(l.id, l.name, l.store); });
    add(history, "NInHis", QStringLiteral("入库历史"), {},
        [](const InDentGoodsLine& l) { shared::ShowGoodsInHis(l.id, l.name, l.store); });
    add(history, "NOutHis", QStringLiteral("出库历史"), {},
        [](const InDentGoodsLine& l) { shared::ShowGoodsOutHis(l.id, l.name, l.store); });
}

void AddOrderReopenItems(QMenu* menu, QObject* owner, std::function<void()> modify, std::function<void()> view)
{
    QAction* m = menu->addAction(QStringLiteral("修改订单数据"));
    m->setObjectName(QStringLiteral("NInModify"));
    m->setShortcut(QKeySequence(Qt::Key_F2));
    // Calling an empty std::function throws, so an item without a routine is left unconnected; it
    // still has its name and shortcut.
    if (modify)
        QObject::connect(m, &QAction::triggered, owner, std::move(modify));
    QAction* v = menu->addAction(QStringLiteral("浏览订单数据"));
    v->setObjectName(QStringLiteral("NinView"));
    v->setShortcut(QKeySequence(Qt::Key_F5));
    if (view)
        QObject::connect(v, &QAction::triggered, owner, std::move(view));
}

InDentGoodsLine FocusedGoodsLine(TDataGrid* grid, const QString& storeField)
{
    // The empty line returned here has an empty id, which is what makes the goods commands do
    // nothing.
    if (!HasFocusedRow(grid))
        return {};
    InDentGoodsLine l{FocusedText(grid, "Material_ID"), FocusedText(grid, "Material_Name"),
                      FocusedText(grid, "Material_Pattern"), QString()};
    // The temporary from toLatin1 lives until the end of this statement, so the pointer is valid
    // during the call. It must not be kept in a variable.
    if (!storeField.isEmpty())
        l.store = FocusedText(grid, storeField.toLatin1().constData());
    return l;
}

QString InDentLiteralSql(const TQueryModel* query) { return shared::LiteralQuerySql(query); }

// Waits for the invoice dialog and then refreshes the grid only if something was saved.
void InvoiceFocusedLot(QWidget* window, TDataGrid* grid, const QString& caption)
{
    if (!HasFocusedRow(grid))
        return;
    // Kept in a variable because the reload can move the focus, and the number is needed
    // afterwards to find the row again.
    const QString listNo = FocusedText(grid, "List_No");
    // Reset before the dialog opens; a flag left set by an earlier save would cause a reload after
    // a cancelled dialog.
    TDBVarUnit::DocSaved = false;
    shared::OpenBuyInvoice(caption, FocusedText(grid, "Material_ID"), listNo, FocusedText(grid, "InWare_No"),
                           FocusedText(grid, "Unit_Price"), true);
    if (TDBVarUnit::DocSaved) {
        grid->model()->reload();
        shared::FocusRowOf(grid, QStringLiteral("List_No"), listNo);
    }
    TDBVarOpLog::SetFuncCaption(window->windowTitle());
}

void ShowFocusedLotOutLines(QWidget* window, TDataGrid* grid)
{
    if (!HasFocusedRow(grid))
        return;
    shared::ShowLinkedOutMemo(FocusedText(grid, "Material_Name"), FocusedText(grid, "List_No"), FocusedText(grid, "InWare_No"));
    TDBVarOpLog::SetFuncCaption(window->windowTitle());
}

void AddDocLineColumns(TDataGrid* grid, const QList<DocLineColumn>& columns)
{
    for (const DocLineColumn& c : columns) {
        // The footer is set through the index addColumn returns, so the function also works on a
        // grid that already has columns. A column marked None gets no footer.
        const int col = grid->addColumn(QString::fromLatin1(c.field), c.caption);
        if (c.footer == DocLineColumn::Count)
            grid->setColumnFooter(col, TDataGrid::CountSummary, QStringLiteral("记录数 0"));
        else if (c.footer == DocLineColumn::Sum)
            grid->setColumnFooter(col, TDataGrid::SumSummary);
    }
    // Sorts by grid column 0, which is the first entry of the list only if the grid had no columns
    // before.
    grid->setColumnSort(0, true, false);
}


} // namespace purchasing
