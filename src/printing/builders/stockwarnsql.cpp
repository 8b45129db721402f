#include "printing/builders/stockwarnsql.h"

#include "core/savebatch.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace printing {

namespace {

// What a lot still holds; a lot whose Out_Num was never written holds its whole quantity.
const QString kWarnLotLeft = QStringLiteral("a.In_Num-coalesce(a.Out_Num,0)");

QString notServiceTerm()
{
    return QStringLiteral(" and substring(") + SQLLang.SubstrArgs(QStringLiteral("a.Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
           + QStringLiteral(")<>'FW' ");
}

QString auditTerm(bool needInAudit) { return needInAudit ? QStringLiteral(" and a.Audit_State='V' ") : QString(); }

// A statement written piece by piece, its values in the order of their marks.
struct WarnSql {
    QString sql;
    QVariantList values;
    WarnSql& operator<<(const QString& text)
    {
        sql += text;
        return *this;
    }
    WarnSql& bind(const QString& text, const QVariant& value)
    {
        sql += text;
        values << value;
        return *this;
    }
};

// The lots that count for the stock figures: the unit, audited when needed, the store when given.
void stockScope(WarnSql& s, const TExpiryQuery& q)
{
    s.bind(QStringLiteral("a.ComUnit_ID=?"), q.UnitId) << auditTerm(q.NeedInAudit);
    const QString store = q.StoreId.trimmed();
    if (!store.isEmpty()) {
        bool number = false;
        const int id = store.toInt(&number);
        s.bind(QStringLiteral(" and a.StorePos_ID=?"), number ? QVariant(id) : QVariant(store));
    }
}

void expiringScope(WarnSql& s, const QString& cutOff)
{
    s.bind(QStringLiteral(" and a.Valid_Date<=?"), cutOff) << QStringLiteral(" and a.Valid_Date<>''");
}

void listedScope(WarnSql& s, const TExpiryQuery& q, const QString& cutOff)
{
    s.bind(QStringLiteral("1=1 and a.Valid_Date<=?"), cutOff) << QStringLiteral(" and a.Valid_Date>'0' ") << notServiceTerm()
                                                                << q.Condition;
}

} // namespace

TBuilderSql StockShortageSql(const QString& condition, bool byStore, bool needInAudit)
{
    const QString store = byStore ? QStringLiteral("a.StorePos_ID,") : QString();
    const QString outerStore = byStore ? QStringLiteral("g.StorePos_ID,") : QString();
    const QString sql =
        QStringLiteral(" select g.ComUnit_ID,") + outerStore +
        QStringLiteral("g.Material_ID,b.Material_Name,b.Material_BigType,c.MaterialBigType_Name,e.MaterialUnit_Name,"
                       "b.Material_Pattern,b.Create_Addr,b.Cost_Price,b.Retail_Price,b.Job_Price,b.Lowest_Num,g.Remain_Num,"
                       "(b.Lowest_Num-g.Remain_Num) as Owe_Num from (select a.ComUnit_ID,") +
        store + QStringLiteral("a.Material_ID,sum(") + kWarnLotLeft +
        QStringLiteral(") as Remain_Num from aAuditor a left join aMaterial b on a.Material_ID=b.Material_ID where 1=1 ") +
        condition + auditTerm(needInAudit) + QStringLiteral(" and b.Use_Flag='Y' ") + notServiceTerm() +
        QStringLiteral(" group by a.ComUnit_ID,") + store +
        QStringLiteral("a.Material_ID) g left join aMaterial b on g.Material_ID=b.Material_ID "
                       "left join cMaterialBigType c on b.Material_BigType=c.MaterialBigType_ID "
                       "left join cMaterialUnit e on e.MaterialUnit_ID=b.Material_Unit where ") +
        SQLLang.CastNumSql(QStringLiteral("b.Lowest_Num-g.Remain_Num")) + QStringLiteral(">0 order by g.Material_ID") +
        (byStore ? QStringLiteral(",g.StorePos_ID") : QString());
    return {sql, {}};
}

bool ReadStockShortage(const QString& condition, bool byStore, bool needInAudit, TDataRows& rows)
{
    const TBuilderSql s = StockShortageSql(condition, byStore, needInAudit);
    return ReadRows(s.Sql, s.Values, rows);
}

TBuilderSql PeriodWarnFillSql(const TExpiryQuery& q)
{
    const QString cutOff = q.CutOff.toString(QStringLiteral("yyyyMMdd"));
    WarnSql s;
    s << QStringLiteral(" insert into rPeriodWarn(Material_ID,Batch_No,Valid_Date,Create_Date,Owe_Num)"
                        " select w.Material_ID,w.Batch_No,w.Valid_Date,case when w.Create_Date='")
      << SQLLang.EmptyDate
      << QStringLiteral("' then NULL else w.Create_Date end,")
      << SQLLang.CastNumSql(QStringLiteral("case when w.Goods_Stock>0 then (case when coalesce(w.Batch_No,'')='' then "
                                           "w.Goods_Expiring else w.Batch_Expiring end) else w.Goods_Stock end"))
      << QStringLiteral(" from (select a.Material_ID,a.Batch_No,a.Valid_Date,a.Create_Date,sum(case when ");
    listedScope(s, q, cutOff);
    s << QStringLiteral(" then ") << kWarnLotLeft << QStringLiteral(" end) as Listed_Num,sum(sum(case when ");
    stockScope(s, q);
    s << QStringLiteral(" then ") << kWarnLotLeft
      << QStringLiteral(" else 0 end)) over (partition by a.Material_ID) as Goods_Stock,sum(sum(case when ");
    stockScope(s, q);
    expiringScope(s, cutOff);
    s << QStringLiteral(" then ") << kWarnLotLeft
      << QStringLiteral(" else 0 end)) over (partition by a.Material_ID,a.Batch_No) as Batch_Expiring,sum(sum(case when ");
    stockScope(s, q);
    expiringScope(s, cutOff);
    s << QStringLiteral(" then ") << kWarnLotLeft
      << QStringLiteral(" else 0 end)) over (partition by a.Material_ID) as Goods_Expiring"
                        " from aAuditor a left join aMaterial b on a.Material_ID=b.Material_ID where (");
    listedScope(s, q, cutOff);
    s << QStringLiteral(") or (");
    stockScope(s, q);
    s << QStringLiteral(") group by a.Material_ID,a.Batch_No,a.Valid_Date,a.Create_Date) w where ")
      << SQLLang.CastNumSql(QStringLiteral("w.Listed_Num")) << QStringLiteral(">0");
    return {s.sql, s.values};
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
                (hideNoValidYear ? QStringLiteral(" and b.Valid_Year<>0 ") : QString()) +
                QStringLiteral(" order by a.Material_ID,a.Valid_Date"),
            {}};
}

bool ReadPeriodWarn(bool hideNoValidYear, TDataRows& rows)
{
    const TBuilderSql s = PeriodWarnReadSql(hideNoValidYear);
    if (!ReadRows(s.Sql, s.Values, rows))
        return false;
    SpellFields(rows, {QStringLiteral("Create_Date")});
    const int at = int(rows.Fields.indexOf(QStringLiteral("Create_Date")));
    if (at >= 0)
        for (int r = 0; r < rows.count(); ++r)
            rows.Rows[r][at] = FieldText(rows, r, QStringLiteral("Create_Date"));
    return true;
}

} // namespace printing
