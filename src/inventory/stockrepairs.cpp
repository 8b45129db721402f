#include "inventory/stockrepairs.h"

#include <QLocale>
#include <cmath>

#include "core/savebatch.h"
#include "core/statement.h"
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

} // namespace

bool ReverifyOutNums(const QString& unit)
{
    const QString issued = QLatin1String(kIssued);
    return run(QStringLiteral("update aAuditor set Out_Num = ") + issued
                   + QStringLiteral(" where ComUnit_ID = ? and (Out_Num is null or Out_Num <> ") + issued
                   + QLatin1Char(')'),
               {unit});
}

// A lot with an empty column takes the largest non-empty value among the lots of its unit, goods
// item and batch (one value whatever order the rows come in); lots without such a sibling are not
// written at all. The siblings are found through the goods index (on Firebird the unit is kept off
// the index: every lot of the unit shares it, and an index on it would read them all for each lot).
bool FillValidDates(const QString& unit)
{
    return run(core::Statement(QStringLiteral("LotFillFromSibling"), {QStringLiteral("Valid_Date")}), {unit});
}

bool FillSuppliers(const QString& unit)
{
    return run(core::Statement(QStringLiteral("LotFillFromSibling"), {QStringLiteral("Supplier_Com")}), {unit});
}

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
