/*
 * Builds the menu commands that act on the goods line current in a query window. The line is not
 * stored: each command calls the window's line function when it is triggered, so it sees the row
 * of that moment, and it stops when no line comes back. AddGoodsLineMenu puts the single builders
 * together in a fixed order.
 */
#include "shared/launchers/goodslinemenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "core/tsqllang.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers/historypopups.h"
#include "shared/query/querycommands.h"

namespace shared {

QAction* AddGoodsStockItem(QWidget* window, QMenu* menu, const char* name, const GoodsLineFn& line)
{
    QAction* a = AddQueryItem(window, menu, name, QStringLiteral("库存数量"), QKeySequence(Qt::Key_F3), {});
    // The handler passed here is empty because the real one needs the action itself, which exists
    // only after this call.
    QObject::connect(a, &QAction::triggered, window, [a, line] {
        if (!a->isEnabled())
            return;
        if (const auto l = line())
            ShowLatestStock(l->id, l->name + l->pattern);
    });
    return a;
}

QAction* AddGoodsEditItem(QWidget* window, QMenu* menu, const char* name, const QString& caption,
                          const GoodsLineFn& line)
{
    return AddQueryItem(window, menu, name, caption, {}, [line] {
        // The ID decides the editor: "FW012" or "fw012" opens as a service item 'F', "A012" as
        // goods 'M'. It is quoted here because EditGoods takes a finished condition.
        if (const auto l = line())
            EditGoods(QLatin1Char('E'), QStringLiteral(" and Material_ID=") + SQLLang.Quote(l->id) + QLatin1Char(' '),
                      l->id.startsWith(QLatin1String("FW"), Qt::CaseInsensitive) ? QLatin1Char('F') : QLatin1Char('M'));
    });
}

void AddGoodsHistoryItems(QMenu* history, const GoodsLineFn& line, const std::function<void()>& afterInOut)
{
    using Show = std::function<void(const GoodsLine&)>;
    // Both functions are captured by value, since the action fires long after this call has
    // returned.
    const auto add = [history, line](const char* name, const QString& caption, const Show& show) {
        QAction* a = history->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        QObject::connect(a, &QAction::triggered, history, [line, show] {
            if (const auto l = line())
                show(*l);
        });
    };
    add("NInOutHis", QStringLiteral("出/入库历史"), [afterInOut](const GoodsLine& l) {
        ShowInOutHis(l.id, l.name, QString());
        if (afterInOut)
            afterInOut();
    });
    add("NInHis", QStringLiteral("入库历史"), [](const GoodsLine& l) { ShowGoodsInHis(l.id, l.name, QString()); });
    add("NOutHis", QStringLiteral("出库历史"), [](const GoodsLine& l) { ShowGoodsOutHis(l.id, l.name, QString()); });
}

GoodsLineMenu AddGoodsLineMenu(QWidget* window, QMenu* menu, const GoodsLineMenuNames& names, const GoodsLineFn& line,
                               const std::function<void(QMenu*)>& historyFirst)
{
    GoodsLineMenu made;
    made.stock = AddGoodsStockItem(window, menu, names.stock, line);
    made.goods = AddGoodsEditItem(window, menu, names.goods, names.goodsCaption, line);
    made.history = menu->addMenu(QStringLiteral("历史"));
    made.history->setObjectName(QString::fromLatin1(names.history));
    // Items appear in the order they are added, so this must run before the three common
    // histories.
    if (historyFirst)
        historyFirst(made.history);
    AddGoodsHistoryItems(made.history, line);
    return made;
}

} // namespace shared
