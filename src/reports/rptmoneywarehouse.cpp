// The report centre's money and warehouse reports: their rows of the dispatch table.
//
// The two money reports total the unit's receipts (aShouldGet, rows offset against an advance —
// RidMark "Y" — left out) and payments (aSupplierPay) per day or per month into r_ShouldGet in one
// grouped insert: each side grouped over the period through the (ComUnit_ID, date) index, the two
// put together and summed again, so every day or month with a row of either side stands, a side
// without rows giving 0. The six warehouse quantity tables hand their condition to the inventory
// library's table.

#include "core/hooks/inventory.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "printing/builders/builderframe.h"
#include "printing/builders/trptstatmoney_f.h"
#include "reports/rptrun.h"
#include "shared/launchers/querylauncher.h"

namespace reports {

namespace {

// The key of a day ("YYYY-MM-DD") or a month ("YYYY-MM") of a date column.
using MoneyKey = QString (*)(const TSQLLang& lang, const QString& column);

QString moneyDayKey(const TSQLLang& lang, const QString& column) { return lang.DateToCharSql(10, column); }
QString moneyMonthKey(const TSQLLang& lang, const QString& column) { return lang.DateToCharSql(7, column); }

// A receipt that counts: not offset against an advance (a blank mark counts).
const QString kCountedReceipt = QStringLiteral("coalesce(a.RidMark,'')<>'Y'");

// The work table emptied and refilled with one row per key of the unit's receipts and payments
// from `from` up to (not including) `until`; with `count`, the number of non-zero counted receipts
// and payments as well.
SaveBatch moneyGroupsBatch(const TSQLLang& lang, MoneyKey key, const QString& unit, const QDate& from,
                           const QDate& until, bool count)
{
    const QString getKey = key(lang, QStringLiteral("a.sGet_Date"));
    const QString payKey = key(lang, QStringLiteral("a.sPay_Date"));
    const QString noAmount = lang.CastSql(QStringLiteral("null"), lang.firebird ? QStringLiteral("double precision")
                                                                                : QStringLiteral("float"));
    const QString getCount = count ? QStringLiteral(", sum(case when ") + kCountedReceipt
                                         + QStringLiteral(" and a.sReal_Amt<>0 then 1 else 0 end) as Money_Count")
                                   : QString();
    const QString payCount = count ? QStringLiteral(", sum(case when a.pReal_Amt<>0 then 1 else 0 end)") : QString();
    const QString sql =
        QStringLiteral(" insert into r_ShouldGet (Get_ComName, sShouldGet_Amt, sGet_Amt")
        + (count ? QStringLiteral(", sSurplusGet_Amt") : QString())
        + QStringLiteral(") select m.Money_Key, coalesce(sum(m.Get_Amt),0), coalesce(sum(m.Pay_Amt),0)")
        + (count ? QStringLiteral(", sum(m.Money_Count)") : QString())
        + QStringLiteral(" from (select ") + getKey + QStringLiteral(" as Money_Key, sum(case when ") + kCountedReceipt
        + QStringLiteral(" then a.sReal_Amt end) as Get_Amt, ") + noAmount + QStringLiteral(" as Pay_Amt") + getCount
        + QStringLiteral(" from aShouldGet a where a.ComUnit_ID=? and a.sGet_Date>=? and a.sGet_Date<? group by ")
        + getKey + QStringLiteral(" union all select ") + payKey + QStringLiteral(", ") + noAmount
        + QStringLiteral(", sum(a.pReal_Amt)") + payCount
        + QStringLiteral(" from aSupplierPay a where a.ComUnit_ID=? and a.sPay_Date>=? and a.sPay_Date<? group by ")
        + payKey + QStringLiteral(") m group by m.Money_Key ");
    SaveBatch b;
    b.add(lang.ClearTableWord + QStringLiteral("r_ShouldGet"));
    b.add(sql, {unit, from, until, unit, from, until});
    return b;
}

// ---- 现金收支日报

SaveBatch moneyDayFill(const RptRun& run)
{
    return moneyGroupsBatch(run.lang, moneyDayKey, run.snap.unitId, run.snap.start, run.snap.end.addDays(1), true);
}

// What the daily money window shows.
SqlPiece moneyDayQuery(const RptRun&)
{
    return {QStringLiteral(" select MoneyDay, Get_Amt, Pay_Amt, Remain_Amt, BussCount from V_r_ShouldGet "
                           "order by MoneyDay "),
            {}};
}

bool showMoneyDay(RptRun& run, const ReportRow& row)
{
    shared::OpenQryMoneyDay(ReportRowName(row, run.goodsWord, run.sellerWord));
    return true;
}

// ---- 月份收支汇总表

QDate yearStart(const RptRun& run) { return QDate(run.snap.year, 1, 1); }

SaveBatch moneyMonthFill(const RptRun& run)
{
    return moneyGroupsBatch(run.lang, moneyMonthKey, run.snap.unitId, yearStart(run), yearStart(run).addYears(1),
                            false);
}

SqlPiece moneyMonthQuery(const RptRun&)
{
    return {QStringLiteral(" select Get_ComName as MoneyMonth, sShouldGet_Amt as Get_Amt, sGet_Amt as Pay_Amt, "
                           "sShouldGet_Amt-sGet_Amt as Remain_Amt from r_ShouldGet where 1=1 order by Get_ComName "),
            {}};
}

// A sum read as a number; false when the read failed (its error shown).
bool readSum(const QString& sql, const QVariantList& values, double& sum)
{
    QString text;
    if (!TMVarsSql::GetSqlValue(sql, values, text))
        return false;
    sum = TMVarsFormat::SafeStrToFloat(text);
    return true;
}

bool showMoneyMonth(RptRun& run, const ReportRow& row)
{
    // The balances at the year's end: every counted receipt and every payment up to then.
    const QDate nextYear = yearStart(run).addYears(1);
    double received = 0, paid = 0;
    if (!readSum(QStringLiteral("select sum(a.sReal_Amt) from aShouldGet a where ") + kCountedReceipt
                     + QStringLiteral(" and a.ComUnit_ID=? and a.sGet_Date<?"),
                 {run.snap.unitId, nextYear}, received)
        || !readSum(QStringLiteral("select sum(a.pReal_Amt) from aSupplierPay a where a.ComUnit_ID=? and a.sPay_Date<?"),
                    {run.snap.unitId, nextYear}, paid))
        return false;
    TDBVarProgress::StepBusy(5);

    const SqlPiece statement = moneyMonthQuery(run);
    printing::TDataRows rows;
    TDBVarProgress::StepBusy(20);
    if (!printing::ReadRows(statement.text, statement.values, rows))
        return false;
    TDBVarProgress::StepBusy(50);
    if (rows.count() == 0 && received == 0 && paid == 0) {
        TDBVarProgress::EndBusy();
        TMVarsMsg::ShowInfo(QStringLiteral("没有满足条件的记录！"));
        return false;
    }
    printing::TStatHeading heading = LayoutHeading(run, ReportRowName(row, run.goodsWord, run.sellerWord),
                                                   QString::number(run.snap.year) + QStringLiteral(" 年"));
    heading.More = {{QStringLiteral("ltotalGet"), TMVarsFormat::FormatAmt(received)},
                    {QStringLiteral("ltotalPay"), TMVarsFormat::FormatAmt(paid)},
                    {QStringLiteral("ltotalRemain"), TMVarsFormat::FormatAmt(received - paid)}};
    // A year without monthly rows still prints its balances.
    const printing::TStatLayoutSpec spec = printing::TRptStatMoney_F::QuickRepMonthSpec();
    printing::TLayoutPrint& print = printing::OpenStatLayout(spec, std::move(rows), heading);
    TDBVarProgress::EndBusy();
    printing::PreviewStatLayout(print, spec);
    return true;
}

// ---- the warehouse quantity tables

enum class StoreRange { None, Deliver, In, Out };

ReportRow storeQuantityRow(const char* name, const char* right, char kind, StoreRange range)
{
    ReportRow row;
    row.name = QString::fromUtf8(name);
    row.right = QString::fromLatin1(right);
    row.shownIn = QStringLiteral("TDBVar.ShowStoreQuantityTable");
    row.show = [kind, range](RptRun& run, const ReportRow& self) {
        SqlPiece condition = run.pieces.unitFilter;
        switch (range) {
        case StoreRange::Deliver: condition += run.pieces.deliverRange; break;
        case StoreRange::In: condition += run.pieces.inRange; break;
        case StoreRange::Out: condition += run.pieces.outRange; break;
        case StoreRange::None: break;
        }
        hooks::inventory::ShowStoreQuantityTable(QLatin1Char(kind), run.snap.maker, run.snap.printZero.on(),
                                                 ReportRowName(self, run.goodsWord, run.sellerWord), condition.text,
                                                 condition.values, run.snap.reportDate);
        return true;
    };
    return row;
}

} // namespace

QList<ReportRow> MoneyWarehouseReports()
{
    return {
        {QStringLiteral("现金收支日报"), QStringLiteral("DH"), QStringLiteral("TDBVar.OpenQryMoneyDay"), moneyDayFill,
         moneyDayQuery, showMoneyDay},
        {QStringLiteral("月份收支汇总表"), QStringLiteral("DI"), QStringLiteral("TRptStatMoney_F"), moneyMonthFill,
         moneyMonthQuery, showMoneyMonth},
        storeQuantityRow("仓库采购订单数量表", "CM", 'A', StoreRange::Deliver),
        storeQuantityRow("仓库供应商回执数量表", "VM", 'B', StoreRange::Deliver),
        storeQuantityRow("仓库入库数量表", "D2", 'C', StoreRange::In),
        storeQuantityRow("仓库库存数量表", "D3", 'D', StoreRange::None),
        storeQuantityRow("仓库出库数量表", "D4", 'E', StoreRange::Out),
        storeQuantityRow("仓库预留数量表", "VB", 'F', StoreRange::None),
    };
}

} // namespace reports
