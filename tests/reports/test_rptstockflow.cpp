// The stock-flow summary "进销存一览表" and the stock-age warning "入库日期预警" run as the report
// centre runs them: the summary's rows against its per-item statements (the correlated updates,
// the past end date summed goods item by goods item) and QuickRepJXC previewed with its totals;
// the warning's cut-off, lines and lines again for another store.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/pagesetup.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "inventory/stockviewers.h"
#include "ledgerfixture.h"
#include "printing/builders/builderframe.h"
#include "printing/engine/preparedpages.h"
#include "reports/rptstockflow.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using namespace ledgerfixture;
using reports::RptRun;

namespace {

// The reference statements are sent as plain text without parameters, so a date is written as a
// quoted ISO literal.
QString day(const QDate& d) { return QStringLiteral("'") + d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("'"); }

// The summary as its per-item statements compute it: the goods list, one correlated update per
// sum, the stock at a past end date item by item; then the rows printed.
QStringList oracleStockFlow(const QDate& start, const QDate& end, bool past, const OracleFilters& f, const QString& notFW)
{
    // between includes both ends, so movements on the start and end dates count.
    const QString range = QStringLiteral(" between ") + day(start) + QStringLiteral(" and ") + day(end) + QLatin1Char(' ');
    // Ends inside an open where clause, so whatever is appended must begin with " and". The joins
    // are there for the service filter, which reads the class from b.
    const QString joins = QStringLiteral("  left join aMaterial b on a.Material_ID=b.Material_ID  left join cMaterialBigType c on "
                                         "b.Material_BigType = c.MaterialBigType_ID where 1=1  and a.ComUnit_ID = '01' ");
    // Ties the subquery to the row being updated and closes the bracket opened by "(select", so it
    // must come last.
    const QString corr = QStringLiteral(" and a.ComUnit_ID=rStatTmp.ComUnit_ID and a.Material_ID = rStatTmp.Item_ID)");
    // Builds one update from the stock-in table. The period is passed in as extra because the
    // current stock needs the same sums without any dates.
    auto in = [&](const char* amt, const char* expr, const QString& extra) {
        return QStringLiteral(" update rStatTmp set %1=(select %2 from aAuditor a").arg(QLatin1String(amt), QLatin1String(expr))
            + joins + extra + f.inAudit + f.inStore + notFW + corr;
    };
    auto out = [&](const char* amt, const char* expr) {
        return QStringLiteral(" update rStatTmp set %1=(select %2 from aOutMemo a").arg(QLatin1String(amt), QLatin1String(expr))
            + joins + QStringLiteral(" and PerOut_Date") + range + f.outAudit + f.outStore + notFW + corr;
    };
    // The table is cleared first, since rows left from an earlier run would be summed again. All
    // goods are then inserted, moved or not, and the idle ones are dropped only by the final
    // select.
    QStringList batch{QStringLiteral("delete from rStatTmp"),
                      QStringLiteral(" insert into rStatTmp(ComUnit_ID,Item_ID) select '01',b.Material_ID from aMaterial b where 1=1 "),
                      in("Amt_1", "sum(a.In_Num)", QStringLiteral(" and In_Date") + range),
                      in("Amt_2", "sum(a.In_Num*a.Unit_Price)", QStringLiteral(" and In_Date") + range),
                      out("Amt_5", "sum(a.PerOut_Num)"),
                      out("Amt_6", "sum(PerOut_Num*Out_UnitPrice)")};
    // A sum over no lines is null, and a null here would make the opening stock computed later
    // null as well.
    for (const char* a : {"Amt_1", "Amt_2", "Amt_5", "Amt_6"})
        batch << QStringLiteral(" update rStatTmp set %1=0 where %1 is null").arg(QLatin1String(a));
    // An end date of today or later takes what is left on the stock-in lines now, In_Num less
    // Out_Num, and needs no dates.
    if (!past)
        batch << in("Amt_3", "sum(a.In_Num-a.Out_Num)", QString()) << in("Amt_4", "sum((a.In_Num-a.Out_Num)*a.Unit_Price)", QString())
              << QStringLiteral(" update rStatTmp set Amt_3=0 where Amt_3 is null")
              << QStringLiteral(" update rStatTmp set Amt_4=0 where Amt_4 is null");
    QSqlQuery q(TMVarsSql::Connection());
    for (const QString& s : batch)
        EXPECT_TRUE(q.exec(s)) << qPrintable(s);
    // For a past date the present Out_Num is no help, as it may include later sales. The stock is
    // rebuilt from all receipts up to the date less all sales up to the date.
    if (past) {
        for (const QString& item : TableRows(QStringLiteral("select Item_ID from rStatTmp"))) {
            auto sums = [&q](const QString& sql) {
                EXPECT_TRUE(q.exec(sql)) << qPrintable(sql);
                q.next();
                const QPair<double, double> r{q.value(0).toDouble(), q.value(1).toDouble()};
                q.finish();
                return r;
            };
            const auto i = sums(QStringLiteral(" select sum(a.In_Num),sum(a.In_Num*a.Unit_Price) from aAuditor a where a.Material_ID='")
                                + item + QStringLiteral("' and a.In_Date<=") + day(end) + QStringLiteral(" and a.ComUnit_ID='01' ")
                                + f.inAudit + f.inStore);
            // The sales are valued at Unit_Price, not at the selling price, because they are
            // subtracted from a stock value at that same price.
            const auto o = sums(QStringLiteral(" select sum(a.PerOut_Num),sum(a.PerOut_Num*a.Unit_Price) from aOutMemo a  where "
                                               "a.Material_ID='")
                                + item + QStringLiteral("' and a.PerOut_Date<=") + day(end)
                                + QStringLiteral(" and a.ComUnit_ID='01' ") + f.outAudit + f.outStore);
            EXPECT_TRUE(q.exec(QStringLiteral(" update rStatTmp set Amt_3=%1,Amt_4=%2 where Item_ID='%3' ")
                                   .arg(i.first - o.first)
                                   .arg(i.second - o.second)
                                   .arg(item)));
        }
    }
    // Goods with no stock left show no value either, even if the amounts received and issued do
    // not cancel out.
    EXPECT_TRUE(q.exec(QStringLiteral(" update rStatTmp set Amt_4=0 where Amt_3=0")));
    // The opening stock is worked back from the end. G1 ends May 5 with 15 after 11 in and 4 out,
    // so it began with 15 - (11 - 4) = 8.
    EXPECT_TRUE(q.exec(QStringLiteral(" update rStatTmp set Amt_7=Amt_3-(Amt_1-Amt_5)")));
    return TableRows(QStringLiteral("select b.Material_ID,sum(a.Amt_7),sum(a.Amt_1),sum(a.Amt_2),sum(a.Amt_5),sum(a.Amt_6),"
                                    "sum(a.Amt_3),sum(a.Amt_4) from rStatTmp a left join aMaterial b on a.Item_ID=b.Material_ID "
                                    "where 1=1 and b.Material_ID<>'' and ((Amt_1<>0) or (Amt_3<>0) or (Amt_4<>0) or (Amt_5<>0) "
                                    "or (Amt_7<>0)) group by b.Material_ID order by b.Material_ID"));
}

// The rows the layout was opened over, in the oracle's shape.
QStringList printedRows()
{
    // These are the rows handed to the layout, read after the run, so the check covers the figures
    // printed and not just a query.
    const printing::TDataRows& rows = printing::LastLayout()->Rows;
    QStringList out;
    for (int r = 0; r < rows.Rows.size(); ++r) {
        QStringList row{rows.text(r, QStringLiteral("Material_ID"))};
        // The order must follow the final select of oracleStockFlow: opening, in, in amount, out,
        // sales, stock, stock amount. Num brings both sides to the same number format.
        for (const char* f : {"Prior_Num", "In_Num", "In_Amt", "PerOut_Num", "CurOut_Amt", "Remain_Num", "Remain_Amt"})
            row << Num(rows.value(r, QString::fromLatin1(f)).toDouble());
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// Replaces the preview window by a stub that records the caption, so a test can tell whether a
// preview was asked for without opening one.
class StockFlow : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        preview = std::make_unique<HookStub<void(TPrintEngine*, const TPreviewRequest&)>>(
            hooks::reports::ShowPreviewWindow, [this](TPrintEngine*, const TPreviewRequest& r) { previews << r.Caption; });
    }
    void TearDown() override
    {
        // The stub's function holds this fixture's pointer, so it is removed before the base is
        // torn down.
        preview.reset();
        LedgerTest::TearDown();
    }
    QStringList previews;
    std::unique_ptr<HookStub<void(TPrintEngine*, const TPreviewRequest&)>> preview;
};

// "进销存一览表" against its per-item statements: an end date in the past (the stock at that date),
// today (the current stock), a store with the stock-in audit and service goods left out.
TEST_F(StockFlow, SummaryAsItsPerItemStatements)
{
    struct Case {
        const char* name;
        QDate start, end;
        const char* store;
        bool inAudit, notFW;
    };
    // The dates choose the way the stock is found: an end before today sums the movements up to
    // it, while currentDate() takes the present stock. An empty store stands for all stores.
    const Case cases[] = {
        {"past", {2024, 5, 1}, {2024, 5, 5}, "", false, false},
        {"today", {2024, 5, 1}, QDate::currentDate(), "", false, false},
        {"a year", {2024, 1, 1}, {2024, 12, 31}, "", false, false},
        {"store 1, audited, no service", {2024, 5, 1}, {2024, 5, 5}, "1", true, true},
        {"store 2 today", {2024, 5, 3}, QDate::currentDate(), "2", false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Written for each case, as SysPara outlives the run, and before the run is built.
        SysPara.Need_InAudit = QString::fromLatin1(k.inAudit ? "Y" : "N");
        RptRun run = runOf(QStringLiteral("进销存一览表"));
        run.snap.start = k.start;
        run.snap.end = k.end;
        run.snap.store = {true, QString::fromLatin1(k.store), QStringLiteral("库")};
        run.snap.notFW = {true, k.notFW};
        // The snapshot was changed after runOf, so the run has to be rebuilt from it before it is
        // dispatched.
        rebuild(run);
        // The same limits written by hand as text. They must mirror the snapshot above, or the two
        // sides would answer different questions.
        OracleFilters f;
        if (k.inAudit)
            f.inAudit = QStringLiteral(" and a.Audit_State='V' ");
        if (*k.store) {
            f.inStore = QStringLiteral(" and a.StorePos_ID = ") + QString::fromLatin1(k.store);
            f.outStore = QStringLiteral(" and a.OStorePos_ID = ") + QString::fromLatin1(k.store);
        }
        // The expected rows are held as text before the report runs, so nothing the report does to
        // the work table can change them.
        const QStringList expected = oracleStockFlow(k.start, k.end, k.end < QDate::currentDate(), f,
                                                     k.notFW ? QStringLiteral(" and b.Material_BigType<>'FW' ") : QString());
        ASSERT_TRUE(reports::DispatchReport(run)) << qPrintable(msgs.last());
        // Two empty lists would be equal, so the reference has to have rows.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(printedRows(), expected);
    }
}

// The main road: the period's movements, the stock at the end and the opening stock from them, the
// idle goods left out, the service goods' quantities empty, the totals; previewed.
TEST_F(StockFlow, PreviewedWithTotals)
{
    RptRun run = runOf(QStringLiteral("进销存一览表"));
    ASSERT_TRUE(reports::DispatchReport(run));
    EXPECT_EQ(previews, QStringList{QStringLiteral("进销存一览表")});
    // Goods | opening | in | in amount | out | sales | stock | stock amount.
    EXPECT_EQ(printedRows(), (QStringList{"FW01|0.00|0.00|0.00|1.00|10.00|-1.00|0.00", "G1|8.00|11.00|30.00|4.00|16.00|15.00|37.50",
                                          "G2|8.00|12.00|12.00|8.00|16.00|12.00|12.00", "G3|0.00|20.00|80.00|20.00|100.00|0.00|0.00"}));
    const printing::TPreparedPages& pages = printing::LastLayout()->Report.Pages();
    EXPECT_EQ(pages.texts(1, QStringLiteral("JXCMaterial_ID")), (QStringList{"FW01", "G1", "G2", "G3"}));
    EXPECT_EQ(pages.texts(1, QStringLiteral("JXCPerOut_Num")).value(0), QString());
    EXPECT_EQ(pages.texts(1, QStringLiteral("JXCRemain_Num")).value(0), QString());
    // The received quantities of the rows above: 0 + 11 + 12 + 20 = 43.
    EXPECT_EQ(pages.texts(1, QStringLiteral("lSumIn_NumJXC")), QStringList{QStringLiteral("43")});
    EXPECT_EQ(pages.texts(1, QStringLiteral("lSumIn_AmtJXC")), QStringList{QStringLiteral("122.00")});
    // The two quantity totals leave the service goods out.
    EXPECT_EQ(pages.texts(1, QStringLiteral("QRExpr6")), QStringList{QStringLiteral("32")});
    // The stock total is 15 + 12 + 0 = 27, without the -1 of FW01. The issued total before it is 4
    // + 8 + 20 = 32, without its 1.
    EXPECT_EQ(pages.texts(1, QStringLiteral("QRExpr4")), QStringList{QStringLiteral("27")});
    EXPECT_EQ(pages.texts(1, QStringLiteral("lStatDate")), QStringList{QStringLiteral("统计日期：2024-05-01 至 2024-05-05")});
    EXPECT_EQ(pages.texts(1, QStringLiteral("lStorePos_Name")), QStringList{QStringLiteral("所有仓库")});

    // Nothing moved: the message, no preview.
    run.snap.start = run.snap.end = QDate(2023, 1, 1);
    // One item in a period before its movements leaves nothing to print.
    run.snap.goods = {true, QStringLiteral("G4"), QString()};
    rebuild(run);
    EXPECT_FALSE(reports::DispatchReport(run));
    EXPECT_EQ(msgs.last(), QStringLiteral("没有满足条件的记录！"));
    // Still the one preview from the first run.
    EXPECT_EQ(previews.size(), 1);
}

// "入库日期预警": lines received before business date − months that still hold stock; −3 months
// counts three months ahead; the open viewer shows a second run's rows for another store.
TEST_F(StockFlow, InDateWarning)
{
    struct Case {
        QDate business;
        int months;
        const char* store;
        QString cutoff;
        QStringList lines;  // goods|batch|left|price|amount
    };
    // The cut-off is the business date less the months: 10 August less 3 gives 10 May, and 11
    // February less -3 gives 11 May. The first and third cases differ in the store alone, which
    // removes batch P3. An amount is the quantity left times the price, as 3 x 2 = 6 for P1.
    const Case cases[] = {
        {{2024, 8, 10}, 3, "", "2024-05-10",
         {"G1|P1|3.00|2.00|6.00", "G1|P2|5.00|3.00|15.00", "G1|P3|5.00|2.50|12.50", "G2|P6|12.00|1.00|12.00"}},
        {{2024, 2, 11}, -3, "2", "2024-05-11", {"G1|P3|5.00|2.50|12.50"}},
        {{2024, 8, 10}, 3, "1", "2024-05-10", {"G1|P1|3.00|2.00|6.00", "G1|P2|5.00|3.00|15.00", "G2|P6|12.00|1.00|12.00"}},
        {{2024, 5, 1}, 0, "", "2024-05-01", {"G1|P1|3.00|2.00|6.00"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cutoff.toStdString());
        // The cut-off counts from this shared business date, not from the clock, which keeps the
        // expected lines fixed.
        TMVarsFormat::LogDateValue = k.business;
        RptRun run = runOf(QStringLiteral("入库日期预警"));
        run.snap.inDateWarnMonths = k.months;
        run.snap.store = {true, QString::fromLatin1(k.store), QStringLiteral("二号库")};
        rebuild(run);
        ASSERT_TRUE(reports::DispatchReport(run));
        // DispatchReport returns no pointer to the viewer, so it is looked up among the open
        // top-level windows.
        auto* warn = qobject_cast<inventory::TInDateWarn_F*>(
            [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<inventory::TInDateWarn_F*>(w))
                        return w;
                // The cast gives both returns of the lambda the same type, which the deduced
                // return type requires.
                return static_cast<QWidget*>(nullptr);
            }());
        ASSERT_TRUE(warn);
        EXPECT_EQ(warn->pHInt->text(), QStringLiteral("入库日期在") + k.cutoff + QStringLiteral("之前"));
        // The months appear in the title as set, so the second case reads -3.
        EXPECT_EQ(warn->lTitle->text(), QStringLiteral("入库日期在%1月前且有库存的列出").arg(k.months));
        EXPECT_EQ(warn->pSubTitle->text(),
                  QStringLiteral("  单位名称：总店   ") + (*k.store ? QStringLiteral("仓库：二号库") : QStringLiteral("所有仓库")));
        QStringList shown;
        TQueryModel* m = warn->QStat();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList row;
            for (const char* f : {"Material_ID", "Batch_No"})
                row << m->text(r, m->fieldIndex(QString::fromLatin1(f))).trimmed();
            for (const char* f : {"Owe_Num", "iwUnit_Price", "iwIn_Amt"})
                row << Num(m->value(r, m->fieldIndex(QString::fromLatin1(f))).toDouble());
            shown << row.join(QLatin1Char('|'));
        }
        // The order of the lines is not part of this check; sorting makes the comparison
        // independent of it.
        shown.sort();
        EXPECT_EQ(shown, k.lines);
        EXPECT_TRUE(warn->btnSave->isEnabled());
    }
    // A blank manufacturing date is kept as none.
    EXPECT_EQ(TableRows(QStringLiteral("select Batch_No, coalesce(cast(Create_Date as varchar(30)), 'none') from rInDateWarn")),
              QStringList{QStringLiteral("P1|none")});
}

} // namespace PRADOMI_TEST_FILE
