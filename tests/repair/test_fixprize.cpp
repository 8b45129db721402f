// The repairmen's commission ledger: the grouped read over the period's settlement lines (unit,
// both ends of the period, the commission filter, a negative percentage, an exact repairman), the
// grid's rows and total row, the window's period, date check, export and details; the detail query
// over V_bSettleMemo with its commands by row.
#include "settle_fixture.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <functional>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/shared.h"
#include "core/linegrid.h"
#include "core/tdbvar_unit.h"
#include "repair/fixprize.h"
#include "repair/tcarsettle_f.h"
#include "repair/tfixprize_f.h"
#include "repair/tqryfixprize_f.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using repair::FixPrizeLedger;
using repair::TFixPrize_F;
using repair::TQryFixPrize_F;

// Seeds settlement lines that each hit or miss one condition of the ledger, and replaces the modal
// runner, so a detail window opened by a test is recorded and closed at once instead of waiting
// for a user. The expected figures in the tests below are worked out from these lines, so a line
// added or changed here shifts them.
class FixPrize : public CarFixDb {
protected:
    void SetUp() override
    {
        CarFixDb::SetUp();
        // The tests take 2024-03-15 as the program's date: the window is expected to open with the
        // period 2024-02-01 to 2024-03-15. S4 on 2024-01-31 and S5 on 2024-03-16 lie one day
        // outside that period.
        TMVarsFormat::LogDateValue = QDate(2024, 3, 15);
        TMVarsFormat::LogDate = QStringLiteral("2024-03-15");
        SysPara.ZeroAmtToNull = QStringLiteral("N");
        // No, unit, row, item, qty, price, repairman, percent, date, repair order.
        ASSERT_EQ(write({line("S1", "01", 1, "FW01", 1, 200, "老王", 10, "2024-02-01", "WX1"),
                         line("S1", "01", 2, "P01", 2, 55.5, "老王", 5, "2024-02-01", "WX1"),
                         line("S2", "01", 1, "FW01", 1, 100, "小李", -10, "2024-03-15", ""),
                         line("S2", "01", 2, "FW02", 1, 300, "小李", 0, "2024-03-15", ""),
                         line("S3", "01", 1, "FW01", 1, 999, "", 10, "2024-03-01", ""),
                         line("S4", "01", 1, "FW01", 1, 80, "老王", 10, "2024-01-31", ""),
                         line("S5", "01", 1, "FW01", 1, 70, "老王", 10, "2024-03-16", ""),
                         line("S6", "02", 1, "FW01", 1, 60, "老王", 10, "2024-02-10", ""),
                         line("S7", "01", 1, "FW01", 1, 40, "王'五", 20, "2024-02-20", "WX7")}),
                  QString());
        // The runner gets the window already built, notes its title and row count and returns
        // without showing it. It captures this, so it must not outlive the fixture.
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            auto* q = qobject_cast<TQryFixPrize_F*>(w);
            shownTitles << w->windowTitle();
            // -1 marks a window of another type or a query that was not opened, which keeps both
            // apart from an open query with 0 rows.
            shownRows << (q && q->query()->isOpen() ? q->query()->rowCount() : -1);
            return 0;
        });
    }
    void TearDown() override
    {
        // The earlier runner goes back before the base cleanup; otherwise a later modal window
        // would call a lambda whose fixture is gone.
        FormRegistry::setModalRunner(previous);
        CarFixDb::TearDown();
    }

    // Builds one insert for bSettle. The caller gives the settlement number before the unit, while
    // the statement takes the unit first: line("S1", "01", ...) yields values ('01', 'S1', ...).
    // Quotes in the repairman's name are doubled, so 王'五 reaches the table with its single quote.
    static QString line(const char* no, const char* unit, int row, const char* item, double qty, double price,
                        const char* man, double per, const char* date, const char* fixNo)
    {
        // Each arg call fills the lowest-numbered markers still left, so the calls have to keep
        // the order of the columns. The text passed for one column must not itself hold a marker
        // such as %8, or the next call would fill that one too.
        return QStringLiteral("insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Settle_Num, UnitPrice, "
                              "Fix_Man, Fix_Per, Settle_Date, Fix_No) values ('%1', '%2', %3, '%4', %5, %6, '%7', %8, '%9', '%10')")
            .arg(QLatin1String(unit), QLatin1String(no))
            .arg(row)
            .arg(QLatin1String(item))
            .arg(qty)
            .arg(price)
            .arg(QString::fromUtf8(man).replace(QLatin1Char('\''), QStringLiteral("''")))
            .arg(per)
            .arg(QLatin1String(date), QLatin1String(fixNo));
    }
    // The texts of one grid row from left to right; GridCell takes the column before the row.
    static QStringList gridRow(QTableWidget* g, int row)
    {
        QStringList out;
        for (int c = 0; c < g->columnCount(); ++c)
            out << GridCell(g, c, row);
        return out;
    }

    QStringList shownTitles;
    QList<int> shownRows;
    FormRegistry::ModalRunner previous;
};

TEST_F(FixPrize, LedgerGroupsTheUnitsCommissionLinesOfThePeriod)
{
    // The expected rows are keyed by repairman, because the test does not rely on the order in
    // which the ledger returns its groups.
    struct Case {
        QString repairman;
        QMap<QString, QPair<double, double>> rows;
    };
    // 老王 has 1 x 200 and 2 x 55.5, so 311; his commission is 10% of 200 plus 5% of 111, 20 + 5.55
    // = 25.55. 小李 keeps his negative line, 100 at -10% giving -10, while his 300 at 0% adds
    // nothing to the amount either. 王'五 gets 20% of 40, which is 8.
    const QList<Case> cases{
        // Both ends included; percentage 0, no repairman, other unit and outside the period left out.
        {QString(), {{"老王", {311, 25.55}}, {"小李", {100, -10}}, {"王'五", {40, 8}}}},
        {QStringLiteral("老王"), {{"老王", {311, 25.55}}}},
        {QStringLiteral("王'五"), {{"王'五", {40, 8}}}},
        {QStringLiteral("老"), {}},  // exact names only
    };
    for (const Case& c : cases) {
        const FixPrizeLedger l = repair::ReadFixPrizeLedger({"01", QDate(2024, 2, 1), QDate(2024, 3, 15), c.repairman});
        // ok tells a failed read from an empty result: the case 老 must succeed and still return no
        // rows.
        ASSERT_TRUE(l.ok) << c.repairman.toStdString();
        QMap<QString, QPair<double, double>> got;
        double amount = 0, prize = 0;
        for (const repair::FixPrizeRow& r : l.rows) {
            got.insert(r.repairman, {r.amount, r.prize});
            amount += r.amount;
            prize += r.prize;
        }
        // QMap keeps its keys sorted, so this compares the sets of repairmen. It also catches a
        // missing name, for which value() below would just return a pair of zeros.
        EXPECT_EQ(got.keys(), c.rows.keys()) << c.repairman.toStdString();
        for (auto it = c.rows.cbegin(); it != c.rows.cend(); ++it) {
            EXPECT_NEAR(got.value(it.key()).first, it.value().first, 1e-9);
            EXPECT_NEAR(got.value(it.key()).second, it.value().second, 1e-9);
        }
        // The ledger's own sums must equal what its rows add up to, also for the case without
        // rows, where both are 0.
        EXPECT_DOUBLE_EQ(l.amountSum, amount);
        EXPECT_DOUBLE_EQ(l.prizeSum, prize);
    }
    // One day: both ends the same date.
    const FixPrizeLedger day = repair::ReadFixPrizeLedger({"01", QDate(2024, 3, 15), QDate(2024, 3, 15), {}});
    // Only S2 is dated 2024-03-15 in unit 01, and its second line has percentage 0. The size is
    // asserted first because rows[0] is read next.
    ASSERT_EQ(day.rows.size(), 1);
    EXPECT_EQ(day.rows[0].repairman, QStringLiteral("小李"));
}

// The ledger is filled by hand here, so the grid rows and the small helpers are checked without
// the settlement lines.
TEST_F(FixPrize, RowsAsPlainTextThenTheFormattedTotal)
{
    FixPrizeLedger l;
    l.ok = true;
    // 1311 is above a thousand on purpose: the repairman's row must show it plain, while the total
    // 1411 must carry a thousands separator.
    l.rows = {{QStringLiteral("老王"), 1311, 25.55}, {QStringLiteral("小李"), 100, -10}};
    l.amountSum = 1411;
    l.prizeSum = 15.55;
    const QList<QStringList> rows = repair::FixPrizeGridRows(l);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QStringList{"1", "老王", "1311", "25.55"}));
    EXPECT_EQ(rows[1], (QStringList{"2", "小李", "100", "-10"}));
    // The total row has no number, and its label includes the leading spaces and the gap between
    // the two characters. The same text has to be recognised further down as not being a
    // repairman.
    EXPECT_EQ(rows[2], (QStringList{"", "    合  计", TMVarsFormat::FormatAmt(1411), TMVarsFormat::FormatAmt(15.55)}));
    EXPECT_TRUE(rows[2][2].contains(QLatin1Char(',')));
    EXPECT_EQ(repair::FixPrizeGridRows(FixPrizeLedger{true, {}, 0, 0}).size(), 1);  // the total row alone

    // The prompt text and a blank box both turn into an empty name, which the ledger read takes as
    // no filter on the repairman.
    EXPECT_EQ(repair::FixPrizeRepairman(QStringLiteral("请选择...")), QString());
    EXPECT_EQ(repair::FixPrizeRepairman(QStringLiteral("  ")), QString());
    // In the middle of a month the period starts on the first of the month before; on the last day
    // of March it starts on the first of March itself.
    EXPECT_EQ(repair::FixPrizeDefaultStart(QDate(2024, 3, 15)), QDate(2024, 2, 1));
    EXPECT_EQ(repair::FixPrizeDefaultStart(QDate(2024, 3, 31)), QDate(2024, 3, 1));
    // The label of the total row gives an empty name, so details opened from that row are not
    // limited to one repairman.
    EXPECT_EQ(repair::FixPrizeDetailName(QStringLiteral("    合  计")), QString());
}

TEST_F(FixPrize, WindowRunsExportsAndOpensDetails)
{
    TFixPrize_F w;
    EXPECT_EQ(w.eStartDate->date(), QDate(2024, 2, 1));
    EXPECT_EQ(w.eEndDate->date(), QDate(2024, 3, 15));
    EXPECT_EQ(w.eFix_Man->text(), QStringLiteral("请选择..."));
    // The grid has 6 rows before any run. StartAfterEndIsRefused relies on this number to show
    // that a refused run left the grid alone.
    EXPECT_EQ(w.StringGrid1->rowCount(), 6);
    EXPECT_FALSE(w.btnSave->isEnabled());
    EXPECT_FALSE(w.btnPrizeMemo->isEnabled());
    EXPECT_FALSE(w.NPrizeMemo->isEnabled());

    w.btnOK->click();
    ASSERT_EQ(w.StringGrid1->rowCount(), 5);  // header, three repairmen, total
    EXPECT_EQ(gridRow(w.StringGrid1, 0), (QStringList{"", "维修人", "维修费/配件金额", "提成金额"}));
    // The names are collected and sorted, since the order of the repairmen in the grid is not part
    // of what is checked.
    QStringList names;
    for (int r = 1; r <= 3; ++r)
        names << GridCell(w.StringGrid1, 1, r);
    names.sort();
    EXPECT_EQ(names, (QStringList{"小李", "王'五", "老王"}));
    // The amounts are 311 + 100 + 40 = 451 and the commissions 25.55 - 10 + 8 = 23.55.
    EXPECT_EQ(gridRow(w.StringGrid1, 4), (QStringList{"", "    合  计", TMVarsFormat::FormatAmt(451), TMVarsFormat::FormatAmt(23.55)}));
    EXPECT_TRUE(w.btnSave->isEnabled() && w.btnPrizeMemo->isEnabled() && w.NPrizeMemo->isEnabled() && w.btnOK->isEnabled());

    // Export: all repairmen while the box shows "请选择...".
    QStringList exported;
    {
        // The stub stands in for the Excel export within this block and records what it is given,
        // so no file is needed.
        HookStub<bool(QTableWidget*, const QString&, const QString&, const QString&)> excel(
            hooks::shared::StringGridToExcelFile,
            [&](QTableWidget* g, const QString& file, const QString& info, const QString& title) {
                exported << file << info << title << QString::number(g->rowCount());
                return true;
            });
        EXPECT_TRUE(w.btnSaveClick());
        // The name is typed without a new run. The file name and the info line follow the box at
        // once, but the grid handed over still has the 5 rows of the last run.
        w.eFix_Man->setText(QStringLiteral("老王"));
        EXPECT_TRUE(w.btnSaveClick());
    }
    EXPECT_EQ(exported, (QStringList{"维修人收入提成-所有人员", "维修人：所有人员 统计日期：2024-02-01至2024-03-15",
                                     "维修人收入提成台帐", "5", "维修人收入提成-老王",
                                     "维修人：老王 统计日期：2024-02-01至2024-03-15", "维修人收入提成台帐", "5"}));

    // A typed name filters exactly; details of the total row show every repairman of the picker dates.
    w.btnOK->click();
    ASSERT_EQ(w.StringGrid1->rowCount(), 3);
    EXPECT_EQ(GridCell(w.StringGrid1, 1, 1), QStringLiteral("老王"));
    w.StringGrid1->setCurrentCell(1, 1);
    w.ShowPrizeMemo();
    w.StringGrid1->setCurrentCell(2, 1);
    w.ShowPrizeMemo();
    w.eStartDate->setDate(QDate(2024, 3, 1));  // changed pickers count without a new run
    w.ShowPrizeMemo();
    EXPECT_EQ(shownTitles, (QStringList{"提成明细查询 - 老王", "提成明细查询 - ", "提成明细查询 - "}));
    // 老王 has the two lines of S1. The total row gives S1 twice, S2 and S7, so 4. With the start
    // moved to 2024-03-01 only S2 is left, as S3 has no repairman and S5 is a day too late.
    EXPECT_EQ(shownRows, (QList<int>{2, 4, 1}));

    // An empty period: the header and the total row; export and details off.
    w.eStartDate->setDate(QDate(2025, 1, 1));
    w.eEndDate->setDate(QDate(2025, 1, 31));
    w.btnOK->click();
    ASSERT_EQ(w.StringGrid1->rowCount(), 2);
    EXPECT_EQ(GridCell(w.StringGrid1, 1, 1), QStringLiteral("    合  计"));
    EXPECT_FALSE(w.btnSave->isEnabled() || w.btnPrizeMemo->isEnabled() || w.NPrizeMemo->isEnabled());
    EXPECT_TRUE(w.btnOK->isEnabled());
}

TEST_F(FixPrize, StartAfterEndIsRefused)
{
    TFixPrize_F w;
    // One day after the end date, the smallest period that has to be refused.
    w.eStartDate->setDate(QDate(2024, 3, 16));
    w.btnOK->click();
    EXPECT_EQ(msgs.last(), QStringLiteral("起始日期不能大于截至日期！"));
    EXPECT_EQ(w.StringGrid1->rowCount(), 6);
    EXPECT_TRUE(w.btnOK->isEnabled());
    // Cleared so that the check below sees only messages from the second run.
    msgs.clear();
    w.eStartDate->setDate(QDate(2024, 3, 15));  // equal dates run
    w.btnOK->click();
    EXPECT_TRUE(msgs.shown.isEmpty());
    // The header, 小李 and the total row: the single day 2024-03-15 holds one commission line.
    EXPECT_EQ(w.StringGrid1->rowCount(), 3);
}

TEST_F(FixPrize, DetailQueryListsTheUnitsCommissionLines)
{
    TQryFixPrize_F q;
    // Before the query has run there is no row to act on, so both settlement commands are off;
    // they come on after RunQuery.
    EXPECT_FALSE(q.item(QStringLiteral("NEdit")).isEnabled());
    EXPECT_FALSE(q.item(QStringLiteral("NBrowse")).isEnabled());
    EXPECT_FALSE(q.item(QStringLiteral("NHideField")).isVisible());
    ASSERT_TRUE(q.RunQuery());
    QStringList settles;
    for (int r = 0; r < q.query()->rowCount(); ++r)
        settles << q.query()->value(r, QStringLiteral("OutBase_No")).toString().trimmed()
                       + QLatin1Char('/') + q.query()->value(r, QStringLiteral("Material_ID")).toString().trimmed();
    settles.sort();
    // No period applies here, so S4 and S5 appear as well. The line with percentage 0, S3 without
    // a repairman and S6 of unit 02 stay out.
    EXPECT_EQ(settles, (QStringList{"S1/FW01", "S1/P01", "S2/FW01", "S4/FW01", "S5/FW01", "S7/FW01"}));
    EXPECT_TRUE(q.item(QStringLiteral("NEdit")).isEnabled());
    EXPECT_TRUE(q.item(QStringLiteral("NBrowse")).isEnabled());
    // 报修信息 follows the focused row's repair order number when the menu opens.
    TQueryModel* m = q.query();
    for (int r = 0; r < m->rowCount(); ++r) {
        // The command's state is worked out when the menu is about to show, so the row must be
        // focused before the signal is sent. The list has both kinds: S1 and S7 carry a repair
        // order, S2, S4 and S5 do not.
        q.grid()->setFocusedCell(r, 0);
        emit q.gridMenu()->aboutToShow();
        EXPECT_EQ(q.item(QStringLiteral("NCarFix")).isEnabled(), !m->value(r, QStringLiteral("Fix_No")).toString().trimmed().isEmpty())
            << r;
    }
    // The reopen reads the whole settlement row of the unit.
    const QVariantMap row = repair::ReadSettleMemoRow(QStringLiteral("01"), QStringLiteral("S1"));
    // The column name may come back in either spelling. A key that is absent adds an empty text,
    // so the sum is WX1 whichever one is present.
    EXPECT_EQ(row.value(QStringLiteral("FIX_NO")).toString().trimmed() + row.value(QStringLiteral("Fix_No")).toString().trimmed(),
              QStringLiteral("WX1"));
    EXPECT_TRUE(repair::ReadSettleMemoRow(QStringLiteral("02"), QStringLiteral("S1")).isEmpty());
}

// 浏览结算单 and 修改结算单 open the real settlement window on the focused line's settlement; a
// saved change reads the list again and keeps the same line focused.
class FixPrizeSettle : public SettleDb {
protected:
    void SetUp() override
    {
        SettleDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        SysPara.EditionNo = '4';
        SysPara.AccDefAmt = QStringLiteral("N");
        // Both lines belong to settlement XS001, so the settlement number alone cannot tell them
        // apart; the material is needed to find the same line again.
        ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, "
                         "Out_UnitPrice, Fix_No) values ('01', 13, 'XS001', 3, 'FW0001', 1, 100, 'WX2612001')",
                         "insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Settle_Num, UnitPrice, Retail_Price, "
                         "Fix_Man, Fix_Per, Settle_Date, Fix_No) values ('01', 'XS001', 1, 'FW0001', 1, 100, 100, '师傅甲', 3, "
                         "'2026-12-10', 'WX2612001')",
                         "insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Settle_Num, UnitPrice, Retail_Price, "
                         "Fix_Man, Fix_Per, Settle_Date, Fix_No) values ('01', 'XS001', 2, 'P00001', 2, 30, 32, '师傅乙', 1, "
                         "'2026-12-10', 'WX2612001')"}),
                  QString());
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            if (auto* s = qobject_cast<repair::TCarSettle_F*>(w)) {
                seen << s->windowTitle() + QLatin1Char(' ') + QString(s->Mode) + QLatin1Char(' ') + s->eFix_No->text();
                // onSettle is empty unless a test sets it, and calling an empty std::function
                // would throw.
                if (onSettle)
                    onSettle(s);
            }
            return 0;
        });
    }
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        SysPara.AccDefAmt.clear();
        SettleDb::TearDown();
    }
    // Focuses the list's line of that material.
    static void focusMaterial(TQryFixPrize_F& q, const char* material)
    {
        // Needs an open query. The focus stays where it was if no line has the material.
        for (int r = 0; r < q.query()->rowCount(); ++r)
            if (q.query()->value(r, QStringLiteral("Material_ID")).toString().trimmed() == QLatin1String(material))
                q.grid()->setFocusedCell(r, 0);
    }

    // Per settlement window opened: its title, its mode letter and the repair order number in its
    // box, separated by spaces.
    QStringList seen;
    // Runs inside the modal runner while the window still exists, in place of the user's work in
    // it.
    std::function<void(repair::TCarSettle_F*)> onSettle;
    FormRegistry::ModalRunner previous;
};

TEST_F(FixPrizeSettle, BrowseAndModifyOpenTheSettlementWindow)
{
    TQryFixPrize_F q;
    ASSERT_TRUE(q.RunQuery());
    ASSERT_EQ(q.query()->rowCount(), 2);
    struct Case {
        const char* command;
        const char* shown;
    };
    const Case cases[] = {{"NBrowse", "浏览结算单 0 WX2612001"}, {"NEdit", "修改结算单 E WX2612001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        seen.clear();
        focusMaterial(q, "P00001");
        q.runCommand(QString::fromLatin1(c.command));
        EXPECT_EQ(seen, QStringList{QString::fromUtf8(c.shown)});
    }
    // A double click browses.
    seen.clear();
    emit q.grid()->view()->doubleClicked(q.grid()->view()->currentIndex());
    EXPECT_EQ(seen, QStringList{QStringLiteral("浏览结算单 0 WX2612001")});

    // 保存 in the settlement window: the list is read again, the same line focused.
    onSettle = [this](repair::TCarSettle_F* s) {
        msgs.answer(IDYES);
        msgs.answer(IDYES);
        s->eSettle_SignMan->setText(QStringLiteral("制单丙"));
        s->btnOK->click();
    };
    focusMaterial(q, "P00001");
    ASSERT_TRUE(q.runCommand(QStringLiteral("NEdit")));
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    // The row is asked for again after the save, since the list has been read anew. Checking the
    // material as well matters: FW0001 of the same settlement would pass on the number alone.
    const int r = q.grid()->focusedRow();
    ASSERT_GE(r, 0);
    EXPECT_EQ(q.query()->value(r, QStringLiteral("OutBase_No")).toString().trimmed(), "XS001");
    EXPECT_EQ(q.query()->value(r, QStringLiteral("Material_ID")).toString().trimmed(), "P00001");
}

} // namespace PRADOMI_TEST_FILE
