/*
 * Queries other units' stock on the base query form, adding sorting, totals and a goods dictionary
 * command. The constructor puts that command first in the grid menu, and UpdateCommandStates
 * enables it once a result has rows.
 */
#include "inventory/tqryremainnum_f.h"

#include <QAction>
#include <QMenu>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "inventory/remainnum.h"
#include "core/hooks/masterdata.h"
#include "shared/query/querycommands.h"

namespace inventory {

TQryRemainNum_F::TQryRemainNum_F(QWidget* parent) : TQueryForm(RemainNumDeclaration(), parent)
{
    FormCreate();
    TDataGrid* g = grid();
    const int unit = g->columnIndex(QStringLiteral("ComUnit_ID"));
    g->setColumnSort(unit, true, false);
    g->setColumnFooter(unit, TDataGrid::CountSummary, QStringLiteral("记录数 0"));
    g->addGroupSummary(QStringLiteral("Material_ID"), TDataGrid::CountSummary);
    g->addGroupSummary(QStringLiteral("Remain_Num"));

    // The dictionary leads the grid menu.
    QMenu* m = gridMenu();
    QAction* dictionary = shared::AddQueryItem(this, m, "NMaterial", SysPara.GoodsTitle + QStringLiteral("字典"), {},
                                               [this] { NMaterialClick(); });
    // Taken out before the first action is looked up, so the item is never placed relative to
    // itself. If the menu is then empty, the null position makes Qt append it.
    m->removeAction(dictionary);
    m->insertAction(m->actions().isEmpty() ? nullptr : m->actions().constFirst(), dictionary);
    dictionary->setEnabled(false);
    if (QAction* columns = shared::NamedItem(this, "NColumnSet"))
        columns->setVisible(true);
}

shared::SqlTerm TQryRemainNum_F::FixedFilters() const { return RemainNumFilters(); }

void TQryRemainNum_F::UpdateCommandStates()
{
    // With no open query the item keeps its last state, which is disabled from the constructor on.
    if (!query()->isOpen())
        return;
    item(QStringLiteral("NMaterial")).setEnabled(!query()->isEmpty());
}

void TQryRemainNum_F::NMaterialClick()
{
    // Repeats the row check, as the method is public and can be called without the menu.
    if (!hasRow())
        return;
    const QString id = currentValue(QStringLiteral("Material_ID"));
    hooks::masterdata::EditGoods(QLatin1Char('E'), QStringLiteral(" and Material_ID=") + SQLLang.Quote(id) + QLatin1Char(' '),
                      RemainNumGoodsKind(id));
}

} // namespace inventory
