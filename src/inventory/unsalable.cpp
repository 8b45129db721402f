#include "inventory/unsalable.h"

#include <QSqlQuery>
#include <QStringList>
#include <QtMath>

#include "core/dbtransaction.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace inventory {

namespace {

// The sales are summed in slices of the goods numbers, so that progress shows and a stop is heard
// while the run goes on.
constexpr int kSlices = 10;

// One work row per group of the unit's lots that still holds stock: the earliest stock-in date and
// smallest supplier among its open lots, the quantity left.
QString groupsSql()
{
    return QStringLiteral(
        "insert into rUnSalableWarn (In_Date,SupplierCom_ID,Material_ID,Batch_No,Valid_Date,Create_Date,"
        "Remain_Num,Sale_Num,Sale_Percent,StorePos_ID) "
        "select min(case when a.In_Num<>a.Out_Num then a.In_Date end),"
        "min(case when a.In_Num<>a.Out_Num then a.Supplier_Com end),"
        "a.Material_ID,a.Batch_No,a.Valid_Date,a.Create_Date,sum(a.In_Num-a.Out_Num),0,0,a.StorePos_ID "
        "from aAuditor a where a.ComUnit_ID=? "
        "group by a.Material_ID,a.Batch_No,a.Valid_Date,a.Create_Date,a.StorePos_ID "
        "having sum(a.In_Num-a.Out_Num)<>0");
}

// A group's sales: the unit's sales-out lines of the period drawn from lots of the same goods item,
// batch, valid date, production date and store. upper: the slice has an upper goods number.
QString salesSql(bool upper)
{
    return QStringLiteral(
               "update rUnSalableWarn set Sale_Num=coalesce((select sum(o.PerOut_Num) from aOutMemo o "
               "join aAuditor b on b.ComUnit_ID=o.ComUnit_ID and b.List_No=o.outList_No and b.InWare_No=o.OutInWare_No "
               "where o.ComUnit_ID=? and o.Material_ID=rUnSalableWarn.Material_ID "
               "and o.PerOut_Date>=? and o.PerOut_Date<? "
               "and b.Material_ID=rUnSalableWarn.Material_ID and b.StorePos_ID=rUnSalableWarn.StorePos_ID "
               "and (b.Batch_No=rUnSalableWarn.Batch_No or b.Batch_No is null and rUnSalableWarn.Batch_No is null) "
               "and (b.Valid_Date=rUnSalableWarn.Valid_Date or b.Valid_Date is null and rUnSalableWarn.Valid_Date is null) "
               "and (b.Create_Date=rUnSalableWarn.Create_Date or b.Create_Date is null and rUnSalableWarn.Create_Date is null)"
               "),0) where Material_ID>=? ")
        + (upper ? QStringLiteral("and Material_ID<? ") : QString());
}

// Returns (sales below zero) count as none; the percentage of the quantity left.
QString percentSql()
{
    return QStringLiteral(
        "update rUnSalableWarn set "
        "Sale_Percent=case when Sale_Num>0 and Remain_Num<>0 then Sale_Num*100/Remain_Num else 0 end,"
        "Sale_Num=case when Sale_Num>0 then Sale_Num else 0 end");
}

} // namespace

UnSalableResult ComputeUnSalable(int days, int percent, const QDate& date, const UnSalableProgress& progress)
{
    UnSalableResult result;
    auto report = [&progress](int position, const QString& goods) { return !progress || progress(position, goods); };
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const QDate from = date.addDays(-days);
    const QDate until = date.addDays(1);

    if (!report(20, QString())) {
        result.outcome = UnSalableOutcome::Cancelled;
        return result;
    }
    DbTransaction tx(TMVarsSql::Connection());
    if (!tx.isOpen())
        return result;
    auto stop = [&](UnSalableOutcome outcome) {
        tx.rollback();
        result.outcome = outcome;
        result.groups = result.listed = 0;
        return result;
    };

    if (!TMVarsSql::ExecSql(SQLLang.ClearTableWord + QStringLiteral(" rUnSalableWarn"), {})
        || !TMVarsSql::ExecSql(groupsSql(), {unit}))
        return stop(UnSalableOutcome::Failed);
    if (!report(28, QString()))
        return stop(UnSalableOutcome::Cancelled);

    QStringList goods;
    {
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        if (!TMVarsSql::OpenSql(q, QStringLiteral("select Material_ID from rUnSalableWarn where Material_ID is not null "
                                                  "order by Material_ID"),
                                QVariantList{}))
            return stop(UnSalableOutcome::Failed);
        while (q.next())
            goods << q.value(0).toString();
        q.finish();
    }
    if (!report(30, QString()))
        return stop(UnSalableOutcome::Cancelled);

    // Slices start at a goods number and end before the next slice's.
    QStringList starts;
    for (int s = 0; s < kSlices && !goods.isEmpty(); ++s) {
        const QString first = goods.at(int(qint64(goods.size()) * s / kSlices));
        if (starts.isEmpty() || starts.last() != first)
            starts << first;
    }
    for (int s = 0; s < starts.size(); ++s) {
        if (!report(30 + qRound(70.0 * s / starts.size()), starts.at(s)))
            return stop(UnSalableOutcome::Cancelled);
        const bool upper = s + 1 < starts.size();
        QVariantList values{unit, from, until, starts.at(s)};
        if (upper)
            values << starts.at(s + 1);
        if (!TMVarsSql::ExecSql(salesSql(upper), values))
            return stop(UnSalableOutcome::Failed);
    }
    if (!TMVarsSql::ExecSql(percentSql(), {}))
        return stop(UnSalableOutcome::Failed);
    if (!report(100, goods.isEmpty() ? QString() : goods.last()))
        return stop(UnSalableOutcome::Cancelled);

    QString listed;
    if (!TMVarsSql::GetSqlValue(
            QStringLiteral("select count(*) from rUnSalableWarn where Remain_Num>0 and Sale_Percent<?"), {percent},
            listed))
        return stop(UnSalableOutcome::Failed);
    if (!tx.commit())
        return stop(UnSalableOutcome::Failed);
    result.outcome = UnSalableOutcome::Done;
    result.groups = int(goods.size());
    result.listed = listed.toInt();
    return result;
}

shared::SqlTerm UnSalableListSql(int percent)
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    return {QStringLiteral(
                " select a.In_Date,k.StorePos_Name,a.Material_ID,bb.SupplierCom_Name,a.Batch_No,a.Valid_Date,"
                "case a.Create_Date when '")
                + SQLLang.EmptyDate
                + QStringLiteral(
                    "' then null else a.Create_Date end Create_Date,"
                    "a.Remain_Num,a.Sale_Num,cast(a.Sale_Percent as NUMERIC(15,2)) as Sale_Percent,"
                    "b.Material_Name,b.Create_Addr,b.Gen_Name,c.MaterialBigType_Name,e.MaterialUnit_Name,b.Material_Pattern "
                    " from rUnSalableWarn a"
                    " left join aMaterial b on a.Material_ID=b.Material_ID"
                    " left join cMaterialBigType c on b.Material_BigType=c.MaterialBigType_ID"
                    " left join cMaterialUnit e on e.MaterialUnit_ID=b.Material_Unit"
                    " left join aStorePos k on k.StorePos_ID=a.StorePos_ID and k.ComUnit_ID=?"
                    " left join cSupplierCom bb on a.SupplierCom_ID=bb.SupplierCom_ID and bb.ComUnit_ID=?"
                    " where a.Remain_Num>0 and a.Sale_Percent<? order by a.Material_ID"),
            {unit, unit, percent}};
}

} // namespace inventory
