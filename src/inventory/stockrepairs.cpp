#include "inventory/stockrepairs.h"

#include <QLocale>
#include <cmath>

#include "core/savebatch.h"
#include "core/tmvars_sql.h"

namespace inventory {

namespace {

// The quantity a lot has issued: its stock-out lines that took stock. Indexed by
// IDX_AOUTMEMO_LOT (ComUnit_ID, outList_No, OutInWare_No).
const char* const kIssued =
    "coalesce((select sum(o.PerOut_Num) from aOutMemo o where o.ComUnit_ID = aAuditor.ComUnit_ID "
    "and o.outList_No = aAuditor.List_No and o.OutInWare_No = aAuditor.InWare_No "
    "and coalesce(o.Audit_State, '') not in ('I', 'U')), 0)";

bool run(const QString& sql, const QVariantList& values)
{
    SaveBatch b;
    b.add(sql, values);
    return TMVarsSql::ExecSaveBatch(b);
}

// A lot with an empty column takes the largest non-empty value among the lots of its unit, goods
// item and batch; rows without such a sibling are not written at all.
QString fillFromSibling(const QString& column)
{
    const QString sibling = QStringLiteral(" from aAuditor a where a.ComUnit_ID = aAuditor.ComUnit_ID "
                                           "and a.Material_ID = aAuditor.Material_ID and a.Batch_No = aAuditor.Batch_No "
                                           "and a.%1 <> ''")
                                .arg(column);
    return QStringLiteral("update aAuditor set %1 = (select max(a.%1)").arg(column) + sibling
           + QStringLiteral(") where ComUnit_ID = ? and (%1 = '' or %1 is null) and exists (select 1").arg(column)
           + sibling + QLatin1Char(')');
}

} // namespace

bool ReverifyOutNums(const QString& unit)
{
    const QString issued = QLatin1String(kIssued);
    return run(QStringLiteral("update aAuditor set Out_Num = ") + issued
                   + QStringLiteral(" where ComUnit_ID = ? and (Out_Num is null or Out_Num <> ") + issued
                   + QLatin1Char(')'),
               {unit});
}

bool FillValidDates(const QString& unit) { return run(fillFromSibling(QStringLiteral("Valid_Date")), {unit}); }

bool FillSuppliers(const QString& unit) { return run(fillFromSibling(QStringLiteral("Supplier_Com")), {unit}); }

std::optional<double> OutNumFromText(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool WriteOutNum(const QString& unit, const QVariant& listNo, const QVariant& inWareNo, double outNum)
{
    return run(QStringLiteral("update aAuditor set Out_Num = ? where ComUnit_ID = ? and List_No = ? and InWare_No = ?"),
               {outNum, unit, listNo, inWareNo});
}

} // namespace inventory
