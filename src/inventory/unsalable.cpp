/*
 * Rebuilds the work table of slow-moving stock groups and hands out the select that lists them. A
 * run checks for cancellation, clears and refills the table, checks again, counts and commits; a
 * cancel or failure inside the transaction rolls back and reports zero counts. Count and list
 * repeat the same condition, so a change to one has to be made in the other.
 */
#include "inventory/unsalable.h"

#include <QSqlQuery>

#include "core/dbtransaction.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace inventory {

namespace {

// One work row per group of the unit's lots that still holds stock: the earliest stock-in date and
// smallest supplier among its open lots, the quantity left, its sales (the unit's sales-out lines
// of the period drawn from lots of the group; returns beyond them count as none) and their
// percentage of the quantity left. Lots and sales meet in one grouping, the sales summed per lot
// first, so that nothing is looked up per group.
QString groupsSql()
{
    // A lot with nothing left has null for date and supplier, which min skips, yet its sales still
    // count for the group. With 60 left and 3 sold the percentage is 5. Groups whose remainders
    // sum to zero are dropped, while negative ones are stored and left out by the list. The five
    // marks are unit, unit, from, until, unit.
    return QStringLiteral(
        "insert into rUnSalableWarn (In_Date,SupplierCom_ID,Material_ID,Batch_No,Valid_Date,Create_Date,"
        "Remain_Num,Sale_Num,Sale_Percent,StorePos_ID) "
        "select min(x.In_Date),min(x.Supplier_Com),x.Material_ID,x.Batch_No,x.Valid_Date,x.Create_Date,"
        "sum(x.Remain_Num),"
        "case when sum(x.Sale_Num)>0 then sum(x.Sale_Num) else 0 end,"
        "case when sum(x.Sale_Num)>0 and sum(x.Remain_Num)<>0 then sum(x.Sale_Num)*100/sum(x.Remain_Num) else 0 end,"
        "x.StorePos_ID from ("
        "select case when a.In_Num<>a.Out_Num then a.In_Date end In_Date,"
        "case when a.In_Num<>a.Out_Num then a.Supplier_Com end Supplier_Com,"
        "a.Material_ID,a.Batch_No,a.Valid_Date,a.Create_Date,a.StorePos_ID,"
        "a.In_Num-a.Out_Num Remain_Num,0 Sale_Num from aAuditor a where a.ComUnit_ID=? "
        "union all "
        "select null,null,b.Material_ID,b.Batch_No,b.Valid_Date,b.Create_Date,b.StorePos_ID,0,s.Sale_Num "
        "from (select o.outList_No,o.OutInWare_No,sum(o.PerOut_Num) Sale_Num from aOutMemo o "
        "where o.ComUnit_ID=? and o.PerOut_Date>=? and o.PerOut_Date<? group by o.outList_No,o.OutInWare_No) s "
        "join aAuditor b on b.ComUnit_ID=? and b.List_No=s.outList_No and b.InWare_No=s.OutInWare_No"
        ") x group by x.Material_ID,x.Batch_No,x.Valid_Date,x.Create_Date,x.StorePos_ID "
        "having sum(x.Remain_Num)<>0");
}

} // namespace

UnSalableResult ComputeUnSalable(int days, int percent, const QDate& date, const UnSalableProgress& progress)
{
    UnSalableResult result;
    auto report = [&progress](int position, const QString& goods) { return !progress || progress(position, goods); };
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // The sales period is half open: 30 days on the 31st run from the 1st up to, but not
    // including, the 1st of the next month, so a line with a time of day on the last day still
    // counts.
    const QDate from = date.addDays(-days);
    const QDate until = date.addDays(1);

    // Nothing has been opened yet, so this cancel needs no rollback.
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
        || !TMVarsSql::ExecSql(groupsSql(), {unit, unit, from, until, unit}))
        return stop(UnSalableOutcome::Failed);
    // The fill is one statement and reports no progress, so a cancel takes effect here, while the
    // rollback can still undo the fill.
    if (!report(100, QString()))
        return stop(UnSalableOutcome::Cancelled);

    int counts[2] = {0, 0};
    {
        // The block ends the query before the commit, so no open result set reaches it.
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        if (!TMVarsSql::OpenSql(q,
                                QStringLiteral("select count(*),(select count(*) from rUnSalableWarn "
                                               "where Remain_Num>0 and Sale_Percent<?) from rUnSalableWarn"),
                                {percent}))
            return stop(UnSalableOutcome::Failed);
        if (q.next())
            counts[0] = q.value(0).toInt(), counts[1] = q.value(1).toInt();
        q.finish();
    }
    if (!tx.commit())
        return stop(UnSalableOutcome::Failed);
    result.outcome = UnSalableOutcome::Done;
    result.groups = counts[0];
    result.listed = counts[1];
    return result;
}

// Left joins keep a group whose names are missing. The percentage test is strict: at a threshold
// of 5 a group at exactly 5 is not listed, and one without sales is, with 0. The rounding to two
// decimals affects the display, not the test. The first unit belongs to the store join, the second
// to the supplier join.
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
