/*
 * Narrows a stock-in query to one kind of document and keeps the query window's date and number
 * wording in step with the kind shown. The filter is a piece of SQL beginning with " and ", so it
 * must follow an existing condition, and its values are bound in the order of their question
 * marks.
 */
#include "purchasing/stockinkindfilter.h"
#include "shared/query/querycommands.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include "core/grid/tdatagrid.h"
#include "core/tdbvar_unit.h"
#include "shared/query/tqueryform.h"

namespace purchasing {

shared::SqlTerm StockInKindFilter(QChar kind, const QString& presentColumn)
{
    shared::SqlTerm t;
    // Returns before the closing condition too, so 'A' does not restrict anything.
    if (kind == QLatin1Char('A'))
        return t;
    const QString opening = QStringLiteral("qch001");  // the opening-stock pseudo supplier
    switch (kind.unicode()) {
    case 'N':
        t += {QStringLiteral(" and iBillType_ID<>2 and iBillType_ID<>8 and iBillType_ID<>3 and Supplier_Com<>? "), {opening}};
        break;
    case 'I': t += {QStringLiteral(" and Supplier_Com=? "), {opening}}; break;
    case 'Y': t += {QStringLiteral(" and iBillType_ID=2 "), {}}; break;
    case 'T': t += {QStringLiteral(" and iBillType_ID=8 "), {}}; break;
    case '3': t += {QStringLiteral(" and iBillType_ID=3 "), {}}; break;
    default: break;
    }
    // Also applied to a kind not listed above. NULL<>7 is not true in SQL, hence the separate NULL
    // test; presentColumn is inserted as SQL text and must be a column name.
    t += {QStringLiteral(" and ((iBillType_ID<>7) or (iBillType_ID is NULL)) and ") + presentColumn + QStringLiteral("<>'' "), {}};
    return t;
}

void StockInAllPapersToggled(shared::TQueryForm* w, const QAction* allPapers)
{
    const bool returns = TDBVarUnit::InKind == QLatin1Char('Y') && !allPapers->isChecked();
    shared::SetDateAndNumberWords(w, QStringLiteral("In_Date"), QStringLiteral("InWare_No"),
                                  returns ? QStringLiteral("退货日期") : QStringLiteral("入库日期"),
                                  returns ? QStringLiteral("退货单号") : QStringLiteral("入库单号"));
    // Clicked last, so the button acts with the new wording already in place.
    w->bAppend->click();
}

} // namespace purchasing
