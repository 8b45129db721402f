#include "printing/builders/stockwarnsql.h"

#include "core/savebatch.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

#include <QRegularExpression>
#include <algorithm>

namespace printing {

namespace {

// What a lot still holds; a lot whose Out_Num was never written holds its whole quantity.
QString lotLeft(const char* alias) { return QStringLiteral("%1.In_Num-coalesce(%1.Out_Num,0)").arg(QLatin1String(alias)); }

QString notServiceTerm()
{
    return QStringLiteral(" and substring(") + SQLLang.SubstrArgs(QStringLiteral("a.Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
           + QStringLiteral(")<>'FW' ");
}

QString auditTerm(bool needInAudit, const char* alias)
{
    return needInAudit ? QStringLiteral(" and %1.Audit_State='V' ").arg(QLatin1String(alias)) : QString();
}

// The goods table joined to every lot only when the caller's condition names it: a look-up per lot
// costs as much as the grouping itself.
QString goodsJoinFor(const QString& condition)
{
    static const QRegularExpression namesGoods(QStringLiteral("(^|[^A-Za-z0-9_])b\\."), QRegularExpression::CaseInsensitiveOption);
    return condition.contains(namesGoods) ? QStringLiteral(" left join aMaterial b on a.Material_ID=b.Material_ID ") : QString();
}

} // namespace

TBuilderSql StockShortageSql(const TBuilderSql& condition, bool byStore, bool needInAudit)
{
    const QString store = byStore ? QStringLiteral(",a.StorePos_ID") : QString();
    const QString outerStore = byStore ? QStringLiteral("g.StorePos_ID,") : QString();
    // Grouped by the goods alone, the lots are read in the order of their goods index with no sort;
    // the condition names the unit.
    const QString sql =
        QStringLiteral(" select g.ComUnit_ID,") + outerStore +
        QStringLiteral("g.Material_ID,b.Material_Name,b.Material_BigType,c.MaterialBigType_Name,e.MaterialUnit_Name,"
                       "b.Material_Pattern,b.Create_Addr,b.Cost_Price,b.Retail_Price,b.Job_Price,b.Lowest_Num,g.Remain_Num,"
                       "(b.Lowest_Num-g.Remain_Num) as Owe_Num from (select max(a.ComUnit_ID) as ComUnit_ID,a.Material_ID") +
        store + QStringLiteral(",sum(") + lotLeft("a") + QStringLiteral(") as Remain_Num from aAuditor a ") + goodsJoinFor(condition.Sql) +
        QStringLiteral(" where 1=1 ") + condition.Sql + auditTerm(needInAudit, "a") + notServiceTerm() +
        QStringLiteral(" group by a.Material_ID") + store +
        QStringLiteral(") g join aMaterial b on g.Material_ID=b.Material_ID "
                       "left join cMaterialBigType c on b.Material_BigType=c.MaterialBigType_ID "
                       "left join cMaterialUnit e on e.MaterialUnit_ID=b.Material_Unit where b.Use_Flag='Y' and ") +
        SQLLang.CastNumSql(QStringLiteral("b.Lowest_Num-g.Remain_Num")) + QStringLiteral(">0 order by g.Material_ID") +
        (byStore ? QStringLiteral(",g.StorePos_ID") : QString());
    return {sql, condition.Values};
}

bool ReadStockShortage(const TBuilderSql& condition, bool byStore, bool needInAudit, TDataRows& rows)
{
    const TBuilderSql s = StockShortageSql(condition, byStore, needInAudit);
    return ReadRows(s.Sql, s.Values, rows);
}

TBuilderSql PeriodWarnFillSql(const TExpiryQuery& q)
{
    const QString cutOff = q.CutOff.toString(QStringLiteral("yyyyMMdd"));
    const QString left = lotLeft("s");
    const QString sum = QStringLiteral("sum(") + left + QLatin1Char(')');
    QVariantList values{cutOff, q.UnitId};
    QString storeTerm;
    const QString store = q.StoreId.trimmed();
    if (!store.isEmpty()) {
        bool number = false;
        const int id = store.toInt(&number);
        storeTerm = QStringLiteral(" and s.StorePos_ID=?");
        values << (number ? QVariant(id) : QVariant(store));
    }
    values << cutOff;
    values += q.Condition.Values;
    // One row per goods, batch, valid date and production date of the listed lots; its quantity from
    // the goods' lots that count for stock, read once through the goods index: the goods' whole
    // stock when that is zero or below, else the stock of the batch (of every batch when it has
    // none) in lots expiring by the cut-off.
    const QString sql =
        QStringLiteral(" insert into rPeriodWarn(Material_ID,Batch_No,Valid_Date,Create_Date,Owe_Num)"
                       " select g.Material_ID,g.Batch_No,g.Valid_Date,case when g.Create_Date='") +
        SQLLang.EmptyDate + QStringLiteral("' then NULL else g.Create_Date end,(select ") +
        SQLLang.CastNumSql(QStringLiteral("case when ") + SQLLang.CastNumSql(sum) + QStringLiteral(">0 then sum(case when "
                           "s.Valid_Date<=? and s.Valid_Date<>'' and (coalesce(g.Batch_No,'')='' or s.Batch_No=g.Batch_No) then ") +
                           left + QStringLiteral(" else 0 end) else ") + sum + QStringLiteral(" end")) +
        QStringLiteral(" from aAuditor s where s.Material_ID=g.Material_ID and s.ComUnit_ID=?") + auditTerm(q.NeedInAudit, "s") +
        storeTerm +
        QStringLiteral(") from (select a.Material_ID,a.Batch_No,a.Valid_Date,a.Create_Date from aAuditor a ") +
        goodsJoinFor(q.Condition.Sql) + QStringLiteral(" where 1=1 and a.Valid_Date<=? and a.Valid_Date>'0' ") + notServiceTerm() +
        q.Condition.Sql + QStringLiteral(" group by a.Material_ID,a.Batch_No,a.Valid_Date,a.Create_Date having ") +
        SQLLang.CastNumSql(QStringLiteral("sum(") + lotLeft("a") + QLatin1Char(')')) + QStringLiteral(">0) g");
    return {sql, values};
}

bool FillPeriodWarn(const TExpiryQuery& q)
{
    if (!TMVarsSql::ExecSql(QStringLiteral(" update aAuditor set Valid_Date='' where Valid_Date is NULL "), {}))
        return false;
    const TBuilderSql fill = PeriodWarnFillSql(q);
    SaveBatch batch;
    batch.add(SQLLang.ClearTableWord + QStringLiteral(" rPeriodWarn"));
    batch.add(fill.Sql, fill.Values);
    return TMVarsSql::ExecSaveBatch(batch);
}

TBuilderSql PeriodWarnReadSql(bool hideNoValidYear)
{
    return {QStringLiteral(" select a.*,b.Material_Name,b.Create_Addr,c.MaterialBigType_Name,e.MaterialUnit_Name,"
                           "b.Material_Pattern from rPeriodWarn a left join aMaterial b on a.Material_ID=b.Material_ID "
                           "left join cMaterialBigType c on b.Material_BigType=c.MaterialBigType_ID "
                           "left join cMaterialUnit e on e.MaterialUnit_ID=b.Material_Unit where a.Owe_Num>0 and "
                           "b.Material_Name<>'' ") +
                (hideNoValidYear ? QStringLiteral(" and b.Valid_Year<>0 ") : QString()),
            {}};
}

bool ReadPeriodWarn(bool hideNoValidYear, TDataRows& rows)
{
    const TBuilderSql s = PeriodWarnReadSql(hideNoValidYear);
    if (!ReadRows(s.Sql, s.Values, rows))
        return false;
    SpellFields(rows, {QStringLiteral("Material_ID"), QStringLiteral("Valid_Date"), QStringLiteral("Create_Date")});
    const int at = int(rows.Fields.indexOf(QStringLiteral("Create_Date")));
    if (at >= 0)
        for (int r = 0; r < rows.count(); ++r)
            rows.Rows[r][at] = FieldText(rows, r, QStringLiteral("Create_Date"));
    // By goods and valid date. Sorted here: the engine's sort of the joined rows cost more than
    // the whole computation of the work table (goods codes and valid dates are plain digits and
    // letters, ordered alike).
    const int goods = int(rows.Fields.indexOf(QStringLiteral("Material_ID")));
    const int valid = int(rows.Fields.indexOf(QStringLiteral("Valid_Date")));
    if (goods >= 0 && valid >= 0)
        std::stable_sort(rows.Rows.begin(), rows.Rows.end(), [goods, valid](const QVariantList& x, const QVariantList& y) {
            const int byGoods = x[goods].toString().compare(y[goods].toString());
            return byGoods != 0 ? byGoods < 0 : x[valid].toString() < y[valid].toString();
        });
    return true;
}

} // namespace printing
