// The report centre's money and warehouse reports on receipts and payments of two units over two
// years: the daily totals (days of payments only, offset receipts left out, the entry counts), the
// same rows as the older per-day update batch, the daily money window reached with the report's
// name, the month summary with its year-end balances and its empty case, the SQL Server texts,
// and the six warehouse tables handed to the inventory routine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/hooks/inventory.h"
#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "moneyfixture.h"
#include "printing/builders/builderframe.h"
#include "reports/rptrun.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using reports::ReportRow;
using reports::RptRun;

namespace {

RptRun moneyRun(const QString& name, const QDate& start, const QDate& end, int year = 0)
{
    RptRun run;
    run.snap.reportName = name;
    run.snap.unitId = QStringLiteral("01");
    run.snap.unitName = QStringLiteral("总店");
    run.snap.maker = QStringLiteral("张三");
    run.snap.reportDate = QStringLiteral("2024-06-05");
    run.snap.datesShown = true;
    run.snap.start = start;
    run.snap.end = end;
    run.snap.year = year;
    run.pieces = reports::BuildPieces(run.snap);
    run.goodsWord = QStringLiteral("商品");
    run.sellerWord = QStringLiteral("业务员");
    return run;
}

const ReportRow& reportRow(const QString& name)
{
    const ReportRow* row = reports::FindReport(name, QStringLiteral("商品"), QStringLiteral("业务员"));
    EXPECT_NE(row, nullptr) << qPrintable(name);
    return *row;
}

// The rows of a statement, each as its values joined by "|" (dates as days, numbers as numbers).
QStringList rowTexts(const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(TMVarsSql::Connection());
    EXPECT_TRUE(TMVarsSql::OpenSql(q, sql, values)) << qPrintable(sql);
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c) {
            const QVariant v = q.value(c);
            if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
                cells << v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
            else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
                cells << QString::number(v.toDouble());
            else
                cells << v.toString().trimmed();
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The daily money window's rows after the report's own batch.
QStringList dayRows(const QDate& start, const QDate& end)
{
    const RptRun run = moneyRun(QStringLiteral("现金收支日报"), start, end);
    const ReportRow& row = reportRow(run.snap.reportName);
    EXPECT_TRUE(TMVarsSql::ExecSaveBatch(row.fill(run)));
    const reports::SqlPiece q = row.query(run);
    return rowTexts(q.text, q.values);
}

QStringList monthRows(int year)
{
    const RptRun run = moneyRun(QStringLiteral("月份收支汇总表"), {}, {}, year);
    const ReportRow& row = reportRow(run.snap.reportName);
    EXPECT_TRUE(TMVarsSql::ExecSaveBatch(row.fill(run)));
    const reports::SqlPiece q = row.query(run);
    return rowTexts(q.text, q.values);
}

// The older batch: the days or months inserted distinct, then one correlated update per column
// (unit and dates pasted; the fixture's values are plain).
void runUpdateBatch(const QString& getCond, const QString& payCond, const QString& getKey, const QString& payKey,
                    const QString& keyCol, bool count)
{
    QStringList sql{
        QStringLiteral("delete from r_ShouldGet"),
        QStringLiteral(" insert into r_ShouldGet(Get_ComName) select distinct %1 from aShouldGet a where 1=1 %2 union "
                       " select distinct %3 from aSupplierPay a where 1=1 %4")
            .arg(getKey, getCond, payKey, payCond),
        QStringLiteral(" update r_ShouldGet set sShouldGet_Amt=(select sum(a.sReal_Amt) from aShouldGet a where %1=%2%3 "
                       "and a.RidMark<>'Y' )")
            .arg(getKey, keyCol, getCond),
        QStringLiteral(" update r_ShouldGet set sGet_Amt=(select sum(a.pReal_Amt) from aSupplierPay a where %1=%2%3 )")
            .arg(payKey, keyCol, payCond)};
    if (count)
        sql << QStringLiteral(" update r_ShouldGet set sSurplusGet_Amt=(select count(*) from aShouldGet a where %1=%2%3 "
                              " and a.RidMark<>'Y' and a.sReal_Amt<>0 )")
                   .arg(getKey, keyCol, getCond)
            << QStringLiteral(" update r_ShouldGet set sSurplusGet_Amt=sSurplusGet_Amt+(select count(*) from aSupplierPay a "
                              "where %1=%2%3 and pReal_Amt<>0 )")
                   .arg(payKey, keyCol, payCond);
    sql << QStringLiteral(" update r_ShouldGet set sShouldGet_Amt=0 where sShouldGet_Amt is null")
        << QStringLiteral(" update r_ShouldGet set sGet_Amt=0 where sGet_Amt is null ");
    for (const QString& s : sql)
        ASSERT_TRUE(TMVarsSql::ExecSql(s)) << qPrintable(s);
}

} // namespace

class MoneyWarehouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        ASSERT_EQ(moneyfixture::WriteMoneyRows(), QString());
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        TMVarsFormat::LogDate = QStringLiteral("2024-06-05");
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        FormDriver::flushDeletes();
    }

    SchemaDatabase db;
    ScriptedMessages msgs;
};

// The days of the period with a receipt or a payment of the unit: received and paid (0 for a side
// without rows), the net amount and the number of non-zero entries. A receipt marked "Y" counts
// neither in the amount nor in the count, but its day stands; a blank or missing mark counts; a
// receipt later on the last day is in; the other unit and the days around are out.
TEST_F(MoneyWarehouse, DailyTotals)
{
    struct Case {
        QDate start, end;
        QStringList rows;  // MoneyDay|Get_Amt|Pay_Amt|Remain_Amt|BussCount
    };
    const Case cases[] = {
        {QDate(2024, 5, 1), QDate(2024, 5, 31),
         {"2024-05-01|100|30|70|2", "2024-05-02|0|45|-45|2", "2024-05-03|0|0|0|0", "2024-05-04|60|0|60|1",
          "2024-05-05|40|0|40|1", "2024-05-31|10|0|10|1"}},
        {QDate(2024, 5, 2), QDate(2024, 5, 2), {"2024-05-02|0|45|-45|2"}},
        {QDate(2023, 3, 1), QDate(2023, 3, 31), {"2023-03-05|0|70|-70|1", "2023-03-06|0|0|0|0"}},
        {QDate(2024, 7, 1), QDate(2024, 7, 31), {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(qPrintable(k.start.toString(Qt::ISODate)));
        EXPECT_EQ(dayRows(k.start, k.end), k.rows);
    }
}

// The grouped batches give the rows of the per-day and per-month update batch wherever the marks
// are set (the older batch loses receipts without a mark and those later on the last day).
TEST_F(MoneyWarehouse, SameRowsAsTheUpdateBatch)
{
    const QString key = QStringLiteral("substring(r_ShouldGet.Get_ComName from 1 for 10) ");
    const QString view = QStringLiteral(" select MoneyDay, Get_Amt, Pay_Amt, Remain_Amt, BussCount from V_r_ShouldGet "
                                        "order by MoneyDay ");
    const QPair<QDate, QDate> periods[] = {{QDate(2024, 5, 1), QDate(2024, 5, 4)},
                                           {QDate(2022, 1, 1), QDate(2024, 4, 30)},
                                           {QDate(2022, 12, 10), QDate(2022, 12, 10)}};
    for (const auto& [start, end] : periods) {
        SCOPED_TRACE(qPrintable(start.toString(Qt::ISODate)));
        const QString range = QStringLiteral(" between '%1' and '%2' ").arg(start.toString(Qt::ISODate), end.toString(Qt::ISODate));
        runUpdateBatch(QStringLiteral(" and a.ComUnit_ID = '01' and a.sGet_Date") + range,
                       QStringLiteral(" and a.ComUnit_ID = '01' and a.sPay_Date") + range, QStringLiteral("a.sGet_Date"),
                       QStringLiteral("a.sPay_Date"), key, true);
        const QStringList older = rowTexts(view);
        EXPECT_FALSE(older.isEmpty());
        EXPECT_EQ(dayRows(start, end), older);
    }

    const QString month = QStringLiteral("substring(r_ShouldGet.Get_ComName from 1 for 7) ");
    runUpdateBatch(QStringLiteral(" and a.ComUnit_ID = '01' and  EXTRACT(YEAR from a.sGet_Date) = '2023' "),
                   QStringLiteral(" and a.ComUnit_ID = '01' and  EXTRACT(YEAR from a.sPay_Date) = '2023' "),
                   SQLLang.DateToCharSql(7, QStringLiteral("a.sGet_Date")), SQLLang.DateToCharSql(7, QStringLiteral("a.sPay_Date")),
                   month, false);
    const QStringList older = rowTexts(QStringLiteral(" select Get_ComName as MoneyMonth, sShouldGet_Amt as Get_Amt, "
                                                      "sGet_Amt as Pay_Amt, sShouldGet_Amt-sGet_Amt as Remain_Amt from "
                                                      "r_ShouldGet where 1=1 order by Get_ComName "));
    EXPECT_EQ(older, QStringList({"2023-01|100|40|60", "2023-03|0|70|-70", "2023-12|10|0|10"}));
    EXPECT_EQ(monthRows(2023), older);
}

// "现金收支日报" through the dispatch: its batch, then the daily money window titled with the
// report's name over what the batch wrote.
TEST_F(MoneyWarehouse, DailyReportOpensTheDayWindow)
{
    RptRun run = moneyRun(QStringLiteral("现金收支日报"), QDate(2024, 5, 1), QDate(2024, 5, 2));
    EXPECT_TRUE(reports::DispatchReport(run));
    QStringList windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("TQryMoneyDay_F"))
            windows << w->windowTitle();
    EXPECT_EQ(windows, QStringList{QStringLiteral("现金收支日报")});
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from r_ShouldGet")), 2);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

// "月份收支汇总表": the months of the year in the layout, the balances summed over every year up to
// its end, the year in the period label; a year without months still prints its balances; with
// neither, the message and no layout.
TEST_F(MoneyWarehouse, MonthSummaryWithYearEndBalances)
{
    QList<TPreviewRequest> shown;
    HookStub<void(TPrintEngine*, const TPreviewRequest&)> preview(
        hooks::reports::ShowPreviewWindow, [&](TPrintEngine*, const TPreviewRequest& r) { shown << r; });
    struct Case {
        int year;
        QStringList months;
        double received, paid;
        bool layout;
    };
    const Case cases[] = {
        {2023, {"2023-01", "2023-03", "2023-12"}, 610, 310, true},
        {2025, {}, 1827, 394, true},
        {2020, {}, 0, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.year);
        shown.clear();
        msgs.clear();
        RptRun run = moneyRun(QStringLiteral("月份收支汇总表"), {}, {}, k.year);
        EXPECT_EQ(reports::DispatchReport(run), k.layout);
        ASSERT_EQ(shown.size(), k.layout ? 1 : 0);
        if (!k.layout) {
            EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("没有满足条件的记录！")});
            continue;
        }
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
        const printing::TPreparedPages& pages = printing::LastLayout()->Report.Pages();
        EXPECT_EQ(pages.texts(1, QStringLiteral("MonthMoneyMonth")), k.months);
        EXPECT_EQ(pages.text(1, QStringLiteral("lTitle2")), QStringLiteral("月份收支汇总表"));
        EXPECT_EQ(pages.text(1, QStringLiteral("lComName2")), QStringLiteral("单位名称：总店"));
        EXPECT_EQ(pages.text(1, QStringLiteral("lStatDate2")), QString::number(k.year) + QStringLiteral(" 年"));
        EXPECT_EQ(pages.text(1, QStringLiteral("ltotalGet")), TMVarsFormat::FormatAmt(k.received));
        EXPECT_EQ(pages.text(1, QStringLiteral("ltotalPay")), TMVarsFormat::FormatAmt(k.paid));
        EXPECT_EQ(pages.text(1, QStringLiteral("ltotalRemain")), TMVarsFormat::FormatAmt(k.received - k.paid));
    }
}

// The SQL Server text of both batches: the table cleared with its word, days and months as text of
// the date, the values pasted as literals.
TEST(MoneyReportsText, SqlServerBatches)
{
    struct Case {
        const char* name;
        const char* key;
        const char* from;
        const char* until;
        bool count;
    };
    const Case cases[] = {
        {"现金收支日报", "char(10)", "2024-05-01", "2024-06-01", true},
        {"月份收支汇总表", "char(7)", "2023-01-01", "2024-01-01", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RptRun run = moneyRun(QString::fromUtf8(k.name), QDate(2024, 5, 1), QDate(2024, 5, 31), 2023);
        run.lang = TSQLLang::forBackEnd(false);
        const SaveBatch b = reportRow(run.snap.reportName).fill(run);
        ASSERT_EQ(b.statements().size(), 2);
        const QString key = QStringLiteral(" convert(%1,a.%2,21) ");
        const QString getKey = key.arg(QLatin1String(k.key), QStringLiteral("sGet_Date"));
        const QString payKey = key.arg(QLatin1String(k.key), QStringLiteral("sPay_Date"));
        const QString range = QStringLiteral("'01' and a.%1>='") + QLatin1String(k.from) + QStringLiteral("' and a.%1<'")
                              + QLatin1String(k.until) + QStringLiteral("'");
        const QString expected =
            QStringLiteral("truncate table r_ShouldGet\ninsert into r_ShouldGet (Get_ComName, sShouldGet_Amt, sGet_Amt")
            + (k.count ? QStringLiteral(", sSurplusGet_Amt") : QString())
            + QStringLiteral(") select m.Money_Key, coalesce(sum(m.Get_Amt),0), coalesce(sum(m.Pay_Amt),0)")
            + (k.count ? QStringLiteral(", sum(m.Money_Count)") : QString()) + QStringLiteral(" from (select ") + getKey
            + QStringLiteral(" as Money_Key, sum(case when coalesce(a.RidMark,'')<>'Y' then a.sReal_Amt end) as Get_Amt, "
                             " convert(float,null)  as Pay_Amt")
            + (k.count ? QStringLiteral(", sum(case when coalesce(a.RidMark,'')<>'Y' and a.sReal_Amt<>0 then 1 else 0 end) "
                                        "as Money_Count")
                       : QString())
            + QStringLiteral(" from aShouldGet a where a.ComUnit_ID=") + range.arg(QStringLiteral("sGet_Date"))
            + QStringLiteral(" group by ") + getKey + QStringLiteral(" union all select ") + payKey
            + QStringLiteral(",  convert(float,null) , sum(a.pReal_Amt)")
            + (k.count ? QStringLiteral(", sum(case when a.pReal_Amt<>0 then 1 else 0 end)") : QString())
            + QStringLiteral(" from aSupplierPay a where a.ComUnit_ID=") + range.arg(QStringLiteral("sPay_Date"))
            + QStringLiteral(" group by ") + payKey + QStringLiteral(") m group by m.Money_Key\n");
        EXPECT_EQ(b.text(false), expected);
    }
}

// The six warehouse tables: the inventory routine called once with the kind, the maker, the zero
// flag (the box shown and ticked), the report's name, the unit's condition with the period of the
// kind and its bound values, and the report date.
TEST_F(MoneyWarehouse, WarehouseTablesCallTheQuantityTable)
{
    QStringList calls;
    HookStub<void(QChar, const QString&, bool, const QString&, const QString&, const QVariantList&, const QString&)> stub(
        hooks::inventory::ShowStoreQuantityTable,
        [&](QChar kind, const QString& maker, bool nonZero, const QString& title, const QString& cond,
            const QVariantList& values, const QString& date) {
            QStringList v;
            for (const QVariant& x : values)
                v << x.toString();
            calls << QStringList{QString(kind), maker, nonZero ? QStringLiteral("nonzero") : QStringLiteral("all"), title,
                                 cond.simplified(), v.join(QLatin1Char(',')), date}
                         .join(QLatin1Char('|'));
        });
    const QString unit = QStringLiteral("and a.ComUnit_ID = ?");
    struct Case {
        const char* name;
        bool zeroShown, zeroTicked;
        QString expected;
    };
    const QString period = QStringLiteral(",2024-05-01,2024-05-31|2024-06-05");
    const Case cases[] = {
        {"仓库采购订单数量表", true, true,
         "A|张三|nonzero|仓库采购订单数量表|" + unit + " and Deliver_Date between ? and ?|01" + period},
        {"仓库供应商回执数量表", true, false,
         "B|张三|all|仓库供应商回执数量表|" + unit + " and Deliver_Date between ? and ?|01" + period},
        {"仓库入库数量表", false, true, "C|张三|all|仓库入库数量表|" + unit + " and In_Date between ? and ?|01" + period},
        {"仓库库存数量表", true, true, "D|张三|nonzero|仓库库存数量表|" + unit + "|01|2024-06-05"},
        {"仓库出库数量表", true, true, "E|张三|nonzero|仓库出库数量表|" + unit + " and PerOut_Date between ? and ?|01" + period},
        {"仓库预留数量表", true, true, "F|张三|nonzero|仓库预留数量表|" + unit + "|01|2024-06-05"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        calls.clear();
        RptRun run = moneyRun(QString::fromUtf8(k.name), QDate(2024, 5, 1), QDate(2024, 5, 31));
        run.snap.printZero = {k.zeroShown, k.zeroTicked};
        EXPECT_TRUE(reports::DispatchReport(run));
        EXPECT_EQ(calls, QStringList{k.expected});
    }
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
}

} // namespace PRADOMI_TEST_FILE
