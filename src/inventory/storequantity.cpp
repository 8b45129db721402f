/*
 * Turns one kind letter into a table, a quantity expression and a warehouse column, then reads the
 * database up to three times and assembles the answers in memory. ComputeStoreQuantities first
 * fetches the items, which fixes the rows, then drops grouped quantities into cells by item number
 * and warehouse name, and finally adds totals from the cells as shown. Item numbers and names from
 * the database are trimmed before matching, so the names in a request have to be in trimmed form
 * too. A failed read can leave a partly filled table, which is why callers must look at ok first.
 */
#include "inventory/storequantity.h"

#include <QHash>
#include <QSqlQuery>

#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace inventory {

namespace {

// Starts with " and", so it has to follow an existing condition; the "where 1=1" in
// ComputeStoreQuantities provides one. An item numbered FW001 drops out of every kind, while AFW01
// stays, because just the first two characters count.
QString noServiceItems()
{
    return QStringLiteral(" and substring(")
           + SQLLang.SubstrArgs(QStringLiteral("a.Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
           + QStringLiteral(")<>'FW' ");
}

QString text(const QSqlQuery& q, int i) { return q.value(i).toString().trimmed(); }

} // namespace

const StoreQuantityKind* StoreQuantityKindOf(QChar kind)
{
    // Static, so the returned pointer stays valid after the call. Kind E takes its warehouse from
    // a.OStorePos_ID, and kind F filters rows before summing: with Hold_Num/OutH_Num of 10/4 and
    // 3/5 the second row drops out and the sum is 6, not 4.
    static const QList<StoreQuantityKind> kinds{
        {QLatin1Char('A'), QStringLiteral("仓库采购订单数量表"), QStringLiteral("aIndent"), QStringLiteral("sum(a.In_Num)"),
         QStringLiteral("a.StorePos_ID"), {}},
        {QLatin1Char('B'), QStringLiteral("仓库供应商回执数量表"), QStringLiteral("aReceipt"), QStringLiteral("sum(a.In_Num)"),
         QStringLiteral("a.StorePos_ID"), {}},
        {QLatin1Char('C'), QStringLiteral("仓库入库数量表"), QStringLiteral("aAuditor"), QStringLiteral("sum(a.In_Num)"),
         QStringLiteral("a.StorePos_ID"), {}},
        {QLatin1Char('D'), QStringLiteral("仓库库存数量表"), QStringLiteral("aAuditor"),
         QStringLiteral("sum(a.In_Num-a.Out_Num)"), QStringLiteral("a.StorePos_ID"), {}},
        {QLatin1Char('E'), QStringLiteral("仓库出库数量表"), QStringLiteral("aOutMemo"), QStringLiteral("sum(a.PerOut_Num)"),
         QStringLiteral("a.OStorePos_ID"), {}},
        {QLatin1Char('F'), QStringLiteral("仓库预留数量表"), QStringLiteral("aHold"), QStringLiteral("sum(a.Hold_Num-a.OutH_Num)"),
         QStringLiteral("a.StorePos_ID"), QStringLiteral(" and a.Hold_Num>a.OutH_Num ")},
    };
    for (const StoreQuantityKind& k : kinds)
        if (k.kind == kind.toUpper())
            return &k;
    return nullptr;
}

std::optional<QList<Warehouse>> ReadWarehouses(const QString& unit)
{
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(q,
                            QStringLiteral("select distinct a.StorePos_ID,a.StorePos_Name from aStorePos a "
                                           "where a.StorePos_Name<>'' and a.ComUnit_ID=? order by a.StorePos_ID "),
                            {unit}))
        return std::nullopt;
    // An empty list means the unit has no named warehouse, unlike the nullopt of a failed read.
    QList<Warehouse> out;
    while (q.next())
        out.append({text(q, 0), text(q, 1)});
    return out;
}

QString StoreQuantityCell(double value)
{
    // The formatted text is compared, not the number, so a small value that the format rounds to
    // "0" gives an empty cell as well.
    const QString shown = TMVarsFormat::FormatNum(value);
    return shown == QLatin1String("0") ? QString() : shown;
}

StoreQuantityTable ComputeStoreQuantities(const StoreQuantityRequest& r)
{
    StoreQuantityTable out;
    const StoreQuantityKind* k = StoreQuantityKindOf(r.kind);
    // An unknown letter returns with ok false before any read, so no database message goes with
    // it.
    if (!k)
        return out;
    QString filter = r.condition;
    // Values are bound by position: the opener's come first, then the goods number, in the order
    // their question marks stand in the filter. A new placeholder must be added to both at the
    // same point.
    QVariantList values = r.conditionValues;
    if (!r.materialId.trimmed().isEmpty()) {
        filter += QStringLiteral(" and a.Material_ID=? ");
        values << r.materialId.trimmed();
    }
    filter += k->extraFilter;
    const QString from = QStringLiteral(" from ") + k->table
                         + QStringLiteral(" a left join aMaterial b on a.Material_ID=b.Material_ID");
    // Both grouped reads use this text and the same values, so they see the same rows. The having
    // clause belongs to the item read alone and judges the total over the warehouses: +5 in one
    // and -5 in another make 0, and nonZeroOnly drops the item.
    const QString where = QStringLiteral(" where 1=1 ") + noServiceItems() + filter;

    // The items: those with any row, or only those whose total is not 0.
    const QString having =
        r.nonZeroOnly ? QStringLiteral(" having(") + SQLLang.CastNumSql(k->quantity) + QStringLiteral(")<>0 ") : QString();
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(q,
                            QStringLiteral("select a.Material_ID,b.Material_Name,b.Material_Pattern,e.MaterialUnit_Name,"
                                           "b.Create_Addr,b.Cost_Price")
                                + from + QStringLiteral(" left join cMaterialUnit e on e.MaterialUnit_ID = b.Material_Unit ")
                                + where
                                + QStringLiteral(" group by a.Material_ID,b.Material_Name,b.Material_Pattern,"
                                                 "e.MaterialUnit_Name,b.Create_Addr,b.Cost_Price ")
                                + having + QStringLiteral(" order by a.Material_ID "),
                            values))
        return out;
    QHash<QString, int> rowOf;
    const int stores = int(r.storeNames.size());
    while (q.next()) {
        StoreQuantityItem item;
        item.materialId = text(q, 0);
        item.name = text(q, 1);
        item.pattern = text(q, 2);
        item.unitName = text(q, 3);
        item.origin = text(q, 4);
        item.costPrice = TMVarsFormat::FormatAmtPlain(q.value(5).toDouble());
        item.quantities = QList<double>(stores, 0.0);
        // The size before the append is the index the new item is about to get.
        rowOf.insert(item.materialId, int(out.items.size()));
        out.items.append(item);
    }
    q.finish();
    out.storeSums = QList<double>(stores, 0.0);
    // No items is a valid answer: ok is true, the sums are zeros and the remaining reads are
    // skipped.
    if (out.items.isEmpty()) {
        out.ok = true;
        return out;
    }

    // Every cell at once: the quantity per item and warehouse name (a name may head several columns).
    QHash<QString, QList<int>> columnsOf;
    for (int c = 0; c < stores; ++c)
        columnsOf[r.storeNames.at(c)].append(c);
    if (!TMVarsSql::OpenSql(q,
                            QStringLiteral("select a.Material_ID,c.StorePos_Name,") + k->quantity + from
                                + QStringLiteral(" left join aStorePos c on ") + k->storeColumn
                                + QStringLiteral("=c.StorePos_ID and c.ComUnit_ID = a.ComUnit_ID ") + where
                                + QStringLiteral(" group by a.Material_ID,c.StorePos_Name "),
                            values))
        return out;
    while (q.next()) {
        const auto row = rowOf.constFind(text(q, 0));
        const auto columns = columnsOf.constFind(text(q, 1));
        // Skips items the having clause removed and warehouses that are not among the requested
        // columns, including rows whose warehouse was not found by the join.
        if (row == rowOf.cend() || columns == columnsOf.cend())
            continue;
        for (int c : *columns)
            out.items[*row].quantities[c] = q.value(2).toDouble();
    }
    q.finish();

    if (r.withBatch) {
        // The batch number comes from aAuditor whatever the kind, limited by unit and goods number
        // but not by the opener's condition. Items without a row there keep an empty batch number.
        QString sql = QStringLiteral("select Material_ID,max(Batch_No) from aAuditor where ComUnit_ID=? ");
        QVariantList batchValues{r.unit};
        if (!r.materialId.trimmed().isEmpty()) {
            sql += QStringLiteral(" and Material_ID=? ");
            batchValues << r.materialId.trimmed();
        }
        if (!TMVarsSql::OpenSql(q, sql + QStringLiteral(" group by Material_ID "), batchValues))
            return out;
        while (q.next()) {
            const auto row = rowOf.constFind(text(q, 0));
            if (row != rowOf.cend())
                out.items[*row].batchNo = text(q, 1);
        }
        q.finish();
    }

    // The totals add what the cells show.
    for (StoreQuantityItem& item : out.items)
        for (int c = 0; c < stores; ++c) {
            // The cell text is read back as a number and replaces the exact quantity, so the
            // printed figures add up. If the format kept two decimals, two cells of 1.004 would
            // total 2.00, not 2.008.
            const double shown = TMVarsFormat::SafeStrToFloat(StoreQuantityCell(item.quantities.at(c)));
            item.quantities[c] = shown;
            item.total += shown;
            out.storeSums[c] += shown;
        }
    for (double s : out.storeSums)
        out.total += s;
    out.ok = true;
    return out;
}

} // namespace inventory
