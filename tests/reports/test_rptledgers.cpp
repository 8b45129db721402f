// The four stock ledgers run as the report centre runs them, into their stock viewers: each work
// table against the per-item statements run one goods item (and day) at a time on the same stock;
// the viewers' lines, columns and buttons; the progress per goods item; closing the report centre
// stops after the current item; a failing statement leaves the table and the viewer as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "inventory/stockviewers.h"
#include "ledgerfixture.h"
#include "reports/rptledgers.h"

namespace PRADOMI_TEST_FILE {

using namespace ledgerfixture;
using reports::RptRun;

namespace {

const QString kJxc = QStringLiteral(
    "select Biz_Date,Material_ID,BillType_Name,Biz_Num,Biz_Amt,Ku_Num,Ku_Amt from rJXCMemo order by 1,2,3");
const QString kKcMemo = QStringLiteral("select Biz_Date,Material_ID,Ku_Num,Ku_Amt from rKCMemo order by 1,2");
const QString kKcHis = QStringLiteral("select Material_ID,Ku_Num1,Ku_Num2,Ku_Num3 from rKCHis order by 1");
const QString kKcMonth = QStringLiteral(
    "select Material_ID,Ku_Num1,Ku_Num2,Ku_Num3,Ku_Num4,Ku_Num5,Ku_Num6,Ku_Num7,Ku_Num8,Ku_Num9,Ku_Num10,Ku_Num11,Ku_Num12 "
    "from rKCMonth order by 1");

template <typename T>
T* viewer()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<T*>(w))
            return v;
    return nullptr;
}

QStringList shownColumns(TDataGrid* grid, const QString& prefix)
{
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->isColumnVisible(c) && grid->column(c).fieldName.startsWith(prefix))
            out << grid->columnCaption(c);
    return out;
}

} // namespace

class Ledgers : public LedgerTest {};

// Each ledger's work table equals what its per-item statements give, for the options that change
// what they count: the store, the audit of stock-ins or stock-outs, "数量=0的不打印", "显示最新库存",
// the month cut-off day (31: the last day of a shorter month).
TEST_F(Ledgers, AsTheirPerItemStatements)
{
    struct Case {
        const char* report;
        const char* store;  // "" all
        const char* audit;  // "" none, "in", "out"
        bool zero = false, latest = false;
        int cutoffDay = 1, months = 3;
    };
    const Case cases[] = {
        {"进销存明细台帐", "", ""},         {"进销存明细台帐", "1", "in"},        {"进销存明细台帐", "2", "out"},
        {"库存余额明细表", "", ""},         {"库存余额明细表", "", "", true},     {"库存余额明细表", "1", "in", true},
        {"库存历史表", "", ""},             {"库存历史表", "2", "", false, true}, {"库存历史表", "", "out", false, true},
        {"月份库存表", "", "", false, false, 1, 3}, {"月份库存表", "1", "in", false, false, 31, 12},
        {"月份库存表", "", "", false, false, 5, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.report) + " store=" + k.store + " audit=" + k.audit);
        SysPara.Need_InAudit = QString::fromLatin1(QByteArray(k.audit) == "in" ? "Y" : "N");
        SysPara.NeedAudit = QString::fromLatin1(QByteArray(k.audit) == "out" ? "Y" : "N");
        RptRun run = runOf(QString::fromUtf8(k.report));
        run.snap.store = {true, QString::fromLatin1(k.store), QStringLiteral("库")};
        run.snap.printZero = {true, k.zero};
        run.snap.viewCurKC = {true, k.latest};
        run.snap.beginDay = k.cutoffDay;
        run.snap.monthNum = k.months;
        rebuild(run);
        ASSERT_TRUE(reports::DispatchReport(run)) << qPrintable(msgs.last());

        OracleFilters f;
        if (QByteArray(k.audit) == "in")
            f.inAudit = QStringLiteral(" and a.Audit_State='V' ");
        if (QByteArray(k.audit) == "out")
            f.outAudit = QStringLiteral(" and a.Audit_State='V' ");
        if (*k.store) {
            f.inStore = QStringLiteral(" and a.StorePos_ID = ") + QString::fromLatin1(k.store);
            f.outStore = QStringLiteral(" and a.OStorePos_ID = ") + QString::fromLatin1(k.store);
        }
        const QString report = QString::fromUtf8(k.report);
        QStringList actual, expected;
        if (report == QStringLiteral("进销存明细台帐")) {
            actual = TableRows(kJxc);
            expected = OracleMovementLedger(run.snap.start, run.snap.end, f);
        } else if (report == QStringLiteral("库存余额明细表")) {
            actual = TableRows(kKcMemo);
            expected = OracleDailyBalances(run.snap.start, run.snap.end, k.zero, f);
        } else if (report == QStringLiteral("库存历史表")) {
            actual = TableRows(kKcHis);
            expected = OracleStockHistory(run.snap.start, run.snap.end, k.latest, f);
        } else {
            actual = TableRows(kKcMonth);
            expected = OracleMonthStock(reports::MonthCutoffs(QDate(2024, 5, 15), k.cutoffDay, k.months), f);
        }
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(actual, expected);
    }
}

// The cut-off days: the day before the cut-off day of this month and the months before; a day a
// month lacks is its last day.
TEST(LedgerCutoffs, MonthCutoffs)
{
    struct Case {
        QDate business;
        int day, months;
        QList<QDate> expected;
    };
    const Case cases[] = {
        {{2024, 5, 15}, 1, 3, {{2024, 4, 30}, {2024, 3, 31}, {2024, 2, 29}}},
        {{2024, 3, 10}, 31, 2, {{2024, 3, 30}, {2024, 2, 28}}},
        {{2024, 1, 20}, 15, 2, {{2024, 1, 14}, {2023, 12, 14}}},
        {{2024, 5, 15}, 1, 0, {{2024, 4, 30}}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(reports::MonthCutoffs(k.business, k.day, k.months), k.expected) << k.day;
    EXPECT_EQ(reports::MonthCutoffs({2024, 5, 15}, 1, 20).size(), 12);
}

// What the issue names for each viewer: the movement ledger's stock after the day's stock-ins and
// after its stock-outs, its link and save buttons; no zero day with "数量=0的不打印"; the history's
// three stocks and its hint; the month table's columns oldest left.
TEST_F(Ledgers, ViewersShowTheirRows)
{
    RptRun run = runOf(QStringLiteral("进销存明细台帐"));
    ASSERT_TRUE(reports::DispatchReport(run));
    // G1 on 2024-05-02: 8 in stock, 5 in (13), then 3 out (10).
    const QStringList jxc = TableRows(kJxc);
    EXPECT_TRUE(jxc.contains(QStringLiteral("2024-05-02|G1|I|5.00|15.00|13.00|31.00")));
    EXPECT_TRUE(jxc.contains(QStringLiteral("2024-05-02|G1|O|3.00|12.00|10.00|25.00")));
    auto* ledger = viewer<inventory::TJXCMemo_F>();
    ASSERT_TRUE(ledger);
    EXPECT_EQ(ledger->QStat()->rowCount(), jxc.size());
    EXPECT_TRUE(ledger->btnSave->isEnabled());
    EXPECT_TRUE(ledger->btnLink->isEnabled());
    EXPECT_EQ(ledger->pSubTitle->text(), QStringLiteral("  单位名称：总店   统计日期：2024-05-01 至 2024-05-05   所有仓库"));
    // Nothing in the period: both off again.
    run.snap.start = run.snap.end = QDate(2024, 6, 1);
    rebuild(run);
    ASSERT_TRUE(reports::DispatchReport(run));
    EXPECT_EQ(ledger->QStat()->rowCount(), 0);
    EXPECT_FALSE(ledger->btnSave->isEnabled());
    EXPECT_FALSE(ledger->btnLink->isEnabled());

    run = runOf(QStringLiteral("库存余额明细表"));
    run.snap.printZero = {true, true};
    rebuild(run);
    ASSERT_TRUE(reports::DispatchReport(run));
    const QStringList days = TableRows(kKcMemo);
    EXPECT_TRUE(days.contains(QStringLiteral("2024-05-04|G3|20.00|80.00")));
    EXPECT_FALSE(days.filter(QStringLiteral("|G3|")).join(QLatin1Char(',')).contains(QStringLiteral("2024-05-05")));
    EXPECT_TRUE(days.filter(QStringLiteral("|G4|")).isEmpty());

    run = runOf(QStringLiteral("库存历史表"));
    run.snap.viewCurKC = {true, true};
    rebuild(run);
    ASSERT_TRUE(reports::DispatchReport(run));
    EXPECT_EQ(TableRows(kKcHis).value(0), QStringLiteral("G1|8.00|15.00|17.00"));
    auto* history = viewer<inventory::TKCHis_F>();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->pHInt->text(),
              QStringLiteral("期初库存：截至于2024-05-01前一天的库存    本期库存：截至于2024-05-05的库存"));
    EXPECT_TRUE(history->dxDBGrid1->isColumnVisible(history->dxDBGrid1->columnIndex(QStringLiteral("Ku_Num3"))));

    run = runOf(QStringLiteral("月份库存表"));
    run.snap.beginDay = 1;
    run.snap.monthNum = 3;
    rebuild(run);
    ASSERT_TRUE(reports::DispatchReport(run));
    // G1: 8 at the end of April, none before.
    EXPECT_EQ(TableRows(kKcMonth).value(0), QStringLiteral("G1|8.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"));
    auto* months = viewer<inventory::TKCMonth_F>();
    ASSERT_TRUE(months);
    EXPECT_EQ(shownColumns(months->dxDBGrid1, QStringLiteral("Ku_Num")),
              (QStringList{"2024-02月", "2024-03月", "2024-04月"}));
    EXPECT_EQ(months->pHInt->text(), QStringLiteral("每月截至日：1号的前一天"));
}

// Progress names each goods item as it is summed; closing the report centre stops after the
// current item: nothing written, the viewer as it was, the closed window not touched again.
TEST_F(Ledgers, ProgressAndClosing)
{
    RptRun run = runOf(QStringLiteral("库存余额明细表"));
    ASSERT_TRUE(reports::DispatchReport(run));
    const QStringList before = TableRows(kKcMemo);
    auto* daily = viewer<inventory::TKCMemo_F>();
    ASSERT_TRUE(daily);
    const int shownBefore = daily->QStat()->rowCount();

    QStringList seen;
    auto* centre = new QWidget;
    QPointer<QWidget> watched = centre;
    run.owner = centre;
    run.snap.store = {true, QStringLiteral("1"), QStringLiteral("主仓库")};
    rebuild(run);
    run.closing = [&seen, daily, centre]() mutable {
        seen << daily->lStating->text();
        // The report centre closes while the first item is summed.
        if (centre) {
            delete centre;
            centre = nullptr;
        }
        return true;
    };
    EXPECT_FALSE(reports::DispatchReport(run));
    EXPECT_EQ(seen, QStringList{QStringLiteral("正在统计：商品编号G1")});
    EXPECT_FALSE(watched);
    EXPECT_EQ(TableRows(kKcMemo), before);
    EXPECT_EQ(daily->QStat()->rowCount(), shownBefore);

    // Run to its end, the label shows each item in turn and is hidden afterwards.
    seen.clear();
    run.closing = [&seen, daily] {
        seen << daily->lStating->text();
        return false;
    };
    run.owner = nullptr;
    ASSERT_TRUE(reports::DispatchReport(run));
    EXPECT_EQ(seen, (QStringList{"正在统计：商品编号G1", "正在统计：商品编号G2", "正在统计：商品编号G3",
                                 "正在统计：商品编号G4"}));
    EXPECT_FALSE(daily->lStating->isVisibleTo(daily));

    // The movement ledger names the day before the goods item.
    seen.clear();
    RptRun moves = runOf(QStringLiteral("进销存明细台帐"));
    moves.closing = [&seen] {
        seen << viewer<inventory::TJXCMemo_F>()->lStating->text();
        return seen.size() == 2;
    };
    EXPECT_FALSE(reports::DispatchReport(moves));
    EXPECT_EQ(seen, (QStringList{"正在统计：2024-05-01 商品编号G3", "正在统计：2024-05-02 商品编号G1"}));
}

// A statement that fails stops the run with its error: the table keeps the last run's rows, the
// viewer shows them still.
TEST_F(Ledgers, FailingStatementKeepsTheLastResult)
{
    RptRun run = runOf(QStringLiteral("库存历史表"));
    ASSERT_TRUE(reports::DispatchReport(run));
    const QStringList before = TableRows(kKcHis);
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("create exception E_LEDGER 'G2 refused'")));
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral(
        "create trigger T_LEDGER for rKCHis before insert as begin if (new.Material_ID = 'G2') then exception E_LEDGER; end")));
    msgs.clear();
    run.snap.end = QDate(2024, 5, 3);
    rebuild(run);
    EXPECT_FALSE(reports::DispatchReport(run));
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(TableRows(kKcHis), before);
    auto* history = viewer<inventory::TKCHis_F>();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->QStat()->rowCount(), before.size());
}

} // namespace PRADOMI_TEST_FILE
