/*
 * Menu commands that act on one goods item. The history submenu does not hold an item; it asks the
 * caller's row function at the moment a command is chosen, so it follows the grid's current row.
 * The two pick functions take the item's ID and open a list of related goods through the shared
 * pickers.
 */
#include "masterdata/goodsmenu.h"

#include <QAction>
#include <QMenu>

#include "core/hooks/shared.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "shared/launchers/goodslinemenu.h"
#include "shared/launchers/historypopups.h"
#include "shared/pickers/fieldchoices.h"

namespace masterdata {

QMenu* AddGoodsHistoryMenu(QMenu* menu, QAction* before, const GoodsRowFn& row, const std::function<void()>& afterInOut)
{
    auto* his = new QMenu(QStringLiteral("历史"), menu);
    his->setObjectName(QStringLiteral("NHisMenu"));
    his->menuAction()->setObjectName(QStringLiteral("NHis"));
    menu->insertMenu(before, his);
    // Turns the ID and name pair into the shared line type with its third field empty. The row
    // function is captured by copy, so the menu does not depend on the caller's object staying
    // alive.
    const shared::GoodsLineFn line = [row]() -> std::optional<shared::GoodsLine> {
        if (const auto r = row())
            return shared::GoodsLine{r->first, r->second, QString()};
        return std::nullopt;
    };
    shared::AddGoodsHistoryItems(his, line, afterInOut);
    QAction* chk = his->addAction(QStringLiteral("盘点历史"));
    chk->setObjectName(QStringLiteral("NChkHis"));
    QObject::connect(chk, &QAction::triggered, his, [line] {
        if (const auto l = line())
            shared::ShowGoodsChkHis(l->id, l->name);
    });
    return his;
}

void PickSameModelGoods(const QString& id, const QString& model)
{
    // The condition is passed as SQL text, so both values go through Quote. The second part keeps
    // the item itself out of the list.
    hooks::shared::PickGoods(QString(),
                             QStringLiteral(" and Material_Pattern = ") + SQLLang.Quote(model) + QStringLiteral(" and Material_ID<>")
                                 + SQLLang.Quote(id) + QLatin1Char(' '),
                             QLatin1Char('K'));
}

void PickAltModelGoodsOf(const QString& id)
{
    // The alternative models are read from the database by ID, so unsaved edits to them do not
    // count.
    const QString models = TMVarsSql::SqlText(QStringLiteral("select Pattern_Same from aMaterial where Material_ID=? "), {id});
    shared::PickAltModelGoods(id, models.trimmed());
}

} // namespace masterdata
