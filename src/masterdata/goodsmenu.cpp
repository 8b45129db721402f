#include "masterdata/goodsmenu.h"

#include <QAction>
#include <QMenu>

#include "core/hooks/shared.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "shared/launchers/historypopups.h"
#include "shared/pickers/fieldchoices.h"

namespace masterdata {

QMenu* AddGoodsHistoryMenu(QMenu* menu, QAction* before, const GoodsRowFn& row, const std::function<void()>& afterInOut)
{
    auto* his = new QMenu(QStringLiteral("历史"), menu);
    his->setObjectName(QStringLiteral("NHisMenu"));
    his->menuAction()->setObjectName(QStringLiteral("NHis"));
    menu->insertMenu(before, his);
    using Show = std::function<void(const QString&, const QString&)>;
    auto add = [his, row](const char* name, const QString& caption, const Show& show) {
        QAction* a = his->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        QObject::connect(a, &QAction::triggered, his, [row, show] {
            if (const auto r = row())
                show(r->first, r->second);
        });
    };
    add("NInOutHis", QStringLiteral("出/入库历史"), [afterInOut](const QString& id, const QString& name) {
        shared::ShowInOutHis(id, name);
        if (afterInOut)
            afterInOut();
    });
    add("NInHis", QStringLiteral("入库历史"), [](const QString& id, const QString& name) { shared::ShowGoodsInHis(id, name, QString()); });
    add("NOutHis", QStringLiteral("出库历史"), [](const QString& id, const QString& name) { shared::ShowGoodsOutHis(id, name, QString()); });
    add("NChkHis", QStringLiteral("盘点历史"), [](const QString& id, const QString& name) { shared::ShowGoodsChkHis(id, name); });
    return his;
}

void PickSameModelGoods(const QString& id, const QString& model)
{
    hooks::shared::PickGoods(QString(),
                             QStringLiteral(" and Material_Pattern = ") + SQLLang.Quote(model) + QStringLiteral(" and Material_ID<>")
                                 + SQLLang.Quote(id) + QLatin1Char(' '),
                             QLatin1Char('K'));
}

void PickAltModelGoodsOf(const QString& id)
{
    const QString models = TMVarsSql::SqlText(QStringLiteral("select Pattern_Same from aMaterial where Material_ID=? "), {id});
    shared::PickAltModelGoods(id, models.trimmed());
}

} // namespace masterdata
