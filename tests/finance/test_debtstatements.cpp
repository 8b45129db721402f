// The customer debt table and the receivables / payables statements: the periods as a table of
// cases, the work-table fillings over a small ledger, and the three windows driven offscreen.

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include "core/grid/tquerymodel.h"
#include "core/hooks/shared.h"
#include "core/setup.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_files.h"
#include "finance/debtstatements.h"
#include "finance/tdebtstatement_f.h"
#include "finance/tsupplystat_f.h"
#include "finance_fixture.h"
#include "support/hookstub.h"
#include "support/qtprint.h"
#include "support/recordingoutside.h"

namespace PRADOMI_TEST_FILE {

using finance::DebtPeriod;
using finance::DebtPeriodSetting;
using finance::Side;

// Both ends belong to the period, so with a 26 to 25 setting the next period starts on the day
// after this one ends.
QString span(const DebtPeriod& p)
{
    return p.start.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('/') + p.end.toString(QStringLiteral("yyyy-MM-dd"));
}

// Each case fixes an end date and a setting and expects four periods in a set order. The current
// period stops at the end date itself even when the end day is not reached: 10 May 2024 with end
// day 25 gives 26 April to 10 May.
TEST(DebtPeriods, PeriodsOfBothModes)
{
    // The setting is given as day-to-day flag, start day and end day. With the flag false the two
    // days have no effect: 26 and 25 are passed, yet the periods are whole calendar months.
    struct Case {
        QDate end;
        DebtPeriodSetting setting;
        QStringList spans;  // previous-but-one, previous, current, year
    };
    // Start and end days are each cut to the month's length separately, so neighbouring periods
    // can share a day. With 30 and 30, February 2024 ends one period on the 29th and starts the
    // next on the same 29th. With 31 and 30, 28 February 2023 is shared in the same way, while
    // March still splits cleanly at 30 and 31.
    const QList<Case> cases = {
        {{2024, 5, 25}, {true, 26, 25}, {"2024-02-26/2024-03-25", "2024-03-26/2024-04-25", "2024-04-26/2024-05-25", "2024-01-01/2024-05-25"}},
        // The current period starts on the start day of the previous month.
        {{2024, 5, 10}, {true, 26, 25}, {"2024-02-26/2024-03-25", "2024-03-26/2024-04-25", "2024-04-26/2024-05-10", "2024-01-01/2024-05-10"}},
        // Across the year's start.
        {{2024, 2, 25}, {true, 26, 25}, {"2023-11-26/2023-12-25", "2023-12-26/2024-01-25", "2024-01-26/2024-02-25", "2024-01-01/2024-02-25"}},
        // A day February lacks is its last day (leap year and not).
        {{2024, 3, 29}, {true, 30, 30}, {"2023-12-30/2024-01-30", "2024-01-30/2024-02-29", "2024-02-29/2024-03-29", "2024-01-01/2024-03-29"}},
        {{2023, 4, 10}, {true, 31, 30}, {"2023-01-31/2023-02-28", "2023-02-28/2023-03-30", "2023-03-31/2023-04-10", "2023-01-01/2023-04-10"}},
        {{2024, 5, 25}, {false, 26, 25}, {"2024-03-01/2024-03-31", "2024-04-01/2024-04-30", "2024-05-01/2024-05-25", "2024-01-01/2024-05-25"}},
        {{2024, 3, 5}, {false, 26, 25}, {"2024-01-01/2024-01-31", "2024-02-01/2024-02-29", "2024-03-01/2024-03-05", "2024-01-01/2024-03-05"}},
    };
    for (const Case& c : cases) {
        // Two cases end on 2024-05-25, so this trace alone does not tell them apart. The first day
        // of the current period does: 26 April in day-to-day mode, 1 May in calendar-month mode.
        SCOPED_TRACE(c.end.toString().toStdString());
        QStringList got;
        for (const DebtPeriod& p : finance::DebtTablePeriods(c.end, c.setting))
            got << span(p);
        EXPECT_EQ(got, c.spans);
    }
    // An empty setting means day-to-day from 26 to 25. The labels use a two-digit year and no zero
    // padding, and index 3 is the year so far, after the three shorter periods.
    const auto periods = finance::DebtTablePeriods({2024, 5, 25}, {});
    EXPECT_EQ(finance::DebtPeriodLabel(periods.at(0)), QStringLiteral("24.2.26至24.3.25"));
    EXPECT_EQ(finance::DebtPeriodLabel(periods.at(3)), QStringLiteral("24.1.1至24.5.25"));
}

TEST(DebtPeriods, SettingsFileLines)
{
    // With no lines and the flag false the defaults apply: day-to-day, 26 to 25.
    const DebtPeriodSetting none = finance::DebtSettingFromLines({}, false);
    EXPECT_TRUE(none.dayToDay);
    EXPECT_EQ(none.startDay, 26);
    EXPECT_EQ(none.endDay, 25);
    // The first line is the mode, "1" for day-to-day, followed by the start day and the end day.
    const DebtPeriodSetting days = finance::DebtSettingFromLines({"1", "21", "20"}, true);
    EXPECT_TRUE(days.dayToDay);
    EXPECT_EQ(days.startDay, 21);
    EXPECT_EQ(days.endDay, 20);
    EXPECT_FALSE(finance::DebtSettingFromLines({"2"}, true).dayToDay);
    // Mode "1" with a day missing falls back to calendar months rather than to the default days,
    // so a truncated file changes the mode.
    EXPECT_FALSE(finance::DebtSettingFromLines({"1", "21"}, true).dayToDay);
    EXPECT_EQ(finance::DebtSettingLines(days), QStringList({"1", "21", "20"}));
    // Calendar-month mode is written as the single line "2"; the days 1 and 2 are dropped and
    // cannot be read back.
    EXPECT_EQ(finance::DebtSettingLines({false, 1, 2}), QStringList({"2"}));
}

// A small ledger of unit 01 (fixture: customers C1 张三, C2 李四, suppliers S1 甲厂, S2 乙厂).
class DebtStatements : public FinanceDb {
protected:
    // The application path is pointed at a temporary directory for the test. The old value is
    // saved after the base set-up, so what gets restored is the path that set-up left behind.
    void SetUp() override
    {
        FinanceDb::SetUp();
        m_appPath = ::Setup.AppPath;
        ::Setup.AppPath = m_dir.path() + QLatin1Char('/');
    }
    // Undoes SetUp in reverse: the grids are closed while the temporary path and the base fixture
    // are still in place, then the path goes back, and the base is torn down last.
    void TearDown() override
    {
        closeResultGrids();
        ::Setup.AppPath = m_appPath;
        FinanceDb::TearDown();
    }

    // Adds a receipt document and then copies the customer's name onto it, looked up by code and
    // unit. A code missing from aClient leaves the name null, which the X9 sale relies on. A
    // failed assertion leaves this helper but does not stop the calling test.
    void sale(const QString& no, const QString& client, double should, double real, const QString& date,
              const QString& unit = QStringLiteral("01"))
    {
        addDocument(Side::Receipt, no, client, should, real, unit, 2, date);
        ASSERT_EQ(write({QStringLiteral("update aOutMemo set Client_Name = (select Client_Name from aClient c where "
                                        "c.Client_ID = aOutMemo.Client_ID2 and c.ComUnit_ID = aOutMemo.ComUnit_ID) "
                                        "where OutBase_No = '%1'")
                             .arg(no)}),
                  QString());
    }
    // A ledger row of a side tied to no document.
    void other(Side s, const QString& partner, int type, double owed, double real, double offset = 0)
    {
        // The write returns an error text, so an empty string means success.
        ASSERT_EQ(write({ledgerRowSql(s, QStringLiteral("01"), partner, QStringLiteral("-1"), type, owed, real, offset,
                                      QStringLiteral("N"), QStringLiteral("null"))}),
                  QString());
    }
    // The grid's rows: the fields joined by '|', amounts with two decimals.
    static QStringList rows(TQueryModel* m, const QStringList& fields)
    {
        // A null turns into an empty cell while a zero amount prints as 0.00, so the expected rows
        // can tell "no sales in this period" from "sales fully paid". Text is trimmed so that
        // padded columns compare equal.
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (const QString& f : fields) {
                const QVariant v = m->value(r, m->fieldIndex(f));
                cells << (v.isNull() ? QString()
                          : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2)
                                                            : v.toString().trimmed());
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    QStringList read(const QString& sql, const QStringList& fields)
    {
        // The model lives only for this call; the rows are copied into strings before it goes
        // away.
        TQueryModel m;
        EXPECT_TRUE(m.open(sql));
        return rows(&m, fields);
    }
    // Fills the side's work table and reads it back as partner, name, amount due, amount paid and
    // amount owed. Each fill replaces the previous result, so one test can call this repeatedly
    // with different requests.
    QStringList statement(Side s, const finance::StatementRequest& r)
    {
        EXPECT_TRUE(finance::FillStatement(s, r));
        const finance::StatementSide& d = finance::StatementSideOf(s);
        return read(finance::StatementGridSql(s), {d.workId, d.workName, d.workShould, d.workReal, d.workOwed});
    }

    // The directory is deleted with the fixture object, which happens after TearDown has restored
    // the path.
    QTemporaryDir m_dir;
    QString m_appPath;
};

TEST_F(DebtStatements, DetailSumsEachPeriodAndHidesZeroDebts)
{
    // C1: a paid sale in the earliest period, an open one in the current; C2 paid everything;
    // an unknown code is never shown; unit 02 stays out.
    sale("A1", "C1", 100, 100, "2024-03-01");
    // Dated on the last day of the current period, so it checks that the end date counts.
    sale("A2", "C1", 50, 20, "2024-05-25");
    sale("A3", "C2", 80, 80, "2024-04-30");
    sale("A4", "X9", 30, 0, "2024-05-01");
    sale("A5", "C1", 70, 0, "2024-05-01", "02");
    // One day before the year starts, so its 9 must not show in any column, the year's included.
    sale("A6", "C1", 9, 0, "2023-12-31");
    const auto periods = finance::DebtTablePeriods({2024, 5, 25}, {});
    ASSERT_TRUE(finance::FillDebtDetail("01", QString(), periods));
    const QStringList fields = {"Client_ID2", "Client_Name", "GetAmtF", "GetAmtP", "GetAmt", "GetAmtY",
                                "OwnAmtF", "OwnAmtP", "OwnAmt", "OwnAmtY"};
    // The suffixes F, P, none and Y stand for the periods in list order. C1 has 100 in the first
    // and 50 in the current one, so the year is 150; 50 less 20 paid leaves 30 owed. The previous
    // period has no sales and stays null.
    EXPECT_EQ(read(finance::DebtDetailGridSql(false), fields),
              QStringList({"C1|张三|100.00||50.00|150.00|0.00||30.00|30.00", "C2|李四|||80.00|80.00|||0.00|0.00"}));
    // C1 stays although its first period owes 0.00, because 30 is still open; C2 owes nothing and
    // drops out.
    EXPECT_EQ(read(finance::DebtDetailGridSql(true), fields), QStringList({"C1|张三|100.00||50.00|150.00|0.00||30.00|30.00"}));
    ASSERT_TRUE(finance::FillDebtDetail("01", "C2", periods));
    EXPECT_EQ(read(finance::DebtDetailGridSql(false), {"Client_ID2"}), QStringList({"C2"}));
}

// Compares the summary over one range with other income left out and counted in. A prepayment
// counts as money received, less the part already offset, because that part is already in the
// document's paid amount.
TEST_F(DebtStatements, SummaryWithAndWithoutOtherIncome)
{
    sale("A1", "C1", 100, 60, "2008-02-01");
    sale("A2", "C1", 40, 0, "2007-12-31");  // before the range
    // C1 prepaid 50, of which 20 already offset (in A1's 60); an opening receivable of 15.
    addPrepayment(Side::Receipt, "C1", 50, 20);
    // An opening balance raises the amount due, not the amount received.
    other(Side::Receipt, "C1", 0, 15, 0);
    // C2 only prepaid: a credit.
    addPrepayment(Side::Receipt, "C2", 30);
    const QStringList fields = {"Client_ID2", "GetAmt", "RealAmt", "OwnAmt"};
    ASSERT_TRUE(finance::FillDebtSummary("01", QString(), {2008, 1, 1}, {2008, 3, 10}, false));
    EXPECT_EQ(read(finance::DebtSummaryGridSql(false), fields), QStringList({"C1|100.00|60.00|40.00"}));
    // C1 now has 100 + 15 = 115 due and 60 + (50 - 20) = 90 received, leaving 25. C2 has no sales,
    // so its 30 becomes a debt of -30.
    ASSERT_TRUE(finance::FillDebtSummary("01", QString(), {2008, 1, 1}, {2008, 3, 10}, true));
    EXPECT_EQ(read(finance::DebtSummaryGridSql(false), fields),
              QStringList({"01|0.00|0.00|0.00", "C1|115.00|90.00|25.00", "C2|0.00|30.00|-30.00"}));
    // The filter here removes credits as well as zeros: C2 at -30 goes together with the zero row
    // 01.
    EXPECT_EQ(read(finance::DebtSummaryGridSql(true), fields), QStringList({"C1|115.00|90.00|25.00"}));
}

// The statement takes documents up to and including its date. Other income brings in prepayments
// and also loans booked on the payables side, which are matched to a customer by name.
TEST_F(DebtStatements, ReceivablesStatement)
{
    sale("A1", "C1", 100, 30, "2008-03-30");
    sale("A2", "C1", 20, 0, "2008-03-31");  // after the date
    sale("A3", "C2", 50, 50, "2008-03-01");
    addPrepayment(Side::Receipt, "C2", 40, 10);
    // Money lent to the supplier 甲厂, a customer of the same name.
    ASSERT_EQ(write({"insert into aClient (ComUnit_ID, Client_ID, Client_Name) values ('01', 'C3', '甲厂')"}), QString());
    // The loan is booked under supplier S1, and C3 has no ledger row of its own. Its 70 can
    // therefore reach C3 only through the shared name.
    other(Side::Payment, "S1", 4, 0, 70);
    const QDate upTo(2008, 3, 30);
    EXPECT_EQ(statement(Side::Receipt, {"01", QString(), upTo, false}), QStringList({"C1|张三|100.00|30.00|70.00"}));
    // C2 has 50 due and 50 + (40 - 10) = 80 received. Unlike the filtered summary, the statement
    // keeps the resulting credit of -30.
    EXPECT_EQ(statement(Side::Receipt, {"01", QString(), upTo, true}),
              QStringList({"C1|张三|100.00|30.00|70.00", "C2|李四|50.00|80.00|-30.00", "C3|甲厂|70.00|0.00|70.00"}));
    EXPECT_EQ(statement(Side::Receipt, {"01", "C3", upTo, true}), QStringList({"C3|甲厂|70.00|0.00|70.00"}));
    // C2's one sale is fully paid, so without other income even a request for C2 alone gives no
    // row.
    EXPECT_EQ(statement(Side::Receipt, {"01", "C2", upTo, false}), QStringList());
}

// The mirror of the receivables case: opening payables, prepayments and loans from a customer of
// the same name are added when other expenses are included.
TEST_F(DebtStatements, PayablesStatement)
{
    addDocument(Side::Payment, "R1", "S1", 200, 50, "01", 2, "2008-03-20");
    addDocument(Side::Payment, "R2", "S1", 10, 0, "01", 2, "2008-03-26");  // after the date
    addDocument(Side::Payment, "R3", "S2", 30, 30, "01", 2, "2008-03-01");
    // S2: an opening payable of 25 and a prepayment of 60 (15 offset); borrowed from the customer 乙厂.
    other(Side::Payment, "S2", 0, 25, 0);
    addPrepayment(Side::Payment, "S2", 60, 15);
    ASSERT_EQ(write({"insert into aClient (ComUnit_ID, Client_ID, Client_Name) values ('01', 'C9', '乙厂')"}), QString());
    // The 100 borrowed is booked on the receipt side under C9 and must turn up as a debt to S2,
    // which has the same name.
    other(Side::Receipt, "C9", 2, 0, 100);
    const QDate upTo(2008, 3, 25);
    EXPECT_EQ(statement(Side::Payment, {"01", QString(), upTo, false}), QStringList({"S1|甲厂|200.00|50.00|150.00"}));
    // S2 has 30 + 25 + 100 = 155 due and 30 + (60 - 15) = 75 paid, which leaves 80. Without the
    // other items it was settled and not listed.
    EXPECT_EQ(statement(Side::Payment, {"01", QString(), upTo, true}),
              QStringList({"S1|甲厂|200.00|50.00|150.00", "S2|乙厂|155.00|75.00|80.00"}));
    EXPECT_TRUE(finance::StatementPartnerExists(Side::Payment, "01", "S1"));
    EXPECT_FALSE(finance::StatementPartnerExists(Side::Payment, "02", "S1"));
}

// ---- windows

TEST_F(DebtStatements, ReceivablesWindowDefaultsAndEmptyResult)
{
    // The title has to be set before the window is created, as the constructor picks it up.
    TMVarsForms::NewFormTitle = QStringLiteral("收款提示表");
    auto* w = new finance::TSupplierGetRpt_F;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("收款提示表"));
    EXPECT_EQ(w->eDate->date(), QDate(2008, 3, 30));
    EXPECT_EQ(w->eDate->objectName(), QStringLiteral("eShouldGet_Date"));
    EXPECT_TRUE(w->cbUseIniAmt->isChecked());
    EXPECT_FALSE(w->btnSave->isEnabled());
    // An empty result is a successful run: it returns true and tells the user, but saving stays
    // disabled because there are no rows.
    EXPECT_TRUE(w->RunStatement());
    EXPECT_EQ(messages.last(), QStringLiteral("截至到 2008-03-30 没有需要收的款！"));
    EXPECT_FALSE(w->btnSave->isEnabled());
    EXPECT_TRUE(w->btnOK->isEnabled());

    sale("A1", "C1", 100, 30, "2008-03-01");
    messages.clear();
    // Entering a known code fills in the name and reveals the history control. The window is not
    // shown on screen, so isVisibleTo is used; isVisible would be false regardless.
    w->partner->edit->setText("C1");
    EXPECT_EQ(w->partner->name->text(), QStringLiteral("张三"));
    EXPECT_TRUE(w->partner->history->isVisibleTo(w));
    w->btnOK->click();
    // A run that finds rows must be silent, which is why the earlier message was cleared first.
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(rows(w->QStat(), {"Get_ComID", "sSurplusGet_Amt"}), QStringList({"C1|70.00"}));
    EXPECT_TRUE(w->btnSave->isEnabled());
    EXPECT_TRUE(w->menuItem("N_EXCEL")->isEnabled());
    EXPECT_EQ(w->dxDBGrid1->footerText(w->dxDBGrid1->columnIndex("Get_ComName")), QStringLiteral("记录数 1"));
}

TEST_F(DebtStatements, PayablesWindowRefusesUnknownSupplierAndShowsNothingAfterAFailedRun)
{
    // A debt the work table refuses makes a later run's write fail.
    ASSERT_EQ(write({"alter table r_SupplierPay add constraint CK_TEST_DEBT check (sSurplus_Amt < 1000)"}), QString());
    // Unlike the receivables window, this one defaults to 25 March and leaves the other items out.
    TMVarsForms::NewFormTitle = QStringLiteral("付款提示表");
    auto* w = new finance::TSupplierRpt_F;
    EXPECT_EQ(w->eDate->date(), QDate(2008, 3, 25));
    EXPECT_FALSE(w->cbUseIniAmt->isChecked());
    EXPECT_EQ(w->cbUseIniAmt->text(), QStringLiteral("包含其它支出"));
    // An unknown supplier stops the run with false and a message, and the OK button must remain
    // usable for another try.
    w->partner->edit->setText("S7");
    EXPECT_FALSE(w->RunStatement());
    EXPECT_EQ(messages.last(), QStringLiteral("供应商输入错误！"));
    EXPECT_TRUE(w->btnOK->isEnabled());

    // An empty partner field means all suppliers, not an input error.
    w->partner->edit->clear();
    EXPECT_TRUE(w->RunStatement());
    EXPECT_EQ(messages.last(), QStringLiteral("截至到 2008-03-25 没有需要付款的供应商！"));
    // Owes 150, below the limit of 1000 set on the work table, so this run succeeds and leaves a
    // row for the failing run to clear.
    addDocument(Side::Payment, "R1", "S1", 200, 50, "01", 2, "2008-03-20");
    ASSERT_TRUE(w->RunStatement());
    EXPECT_EQ(rows(w->QStat(), {"SupplierCom_ID", "Supplier_Com", "sSurplus_Amt"}), QStringList({"S1|甲厂|150.00"}));

    // A run whose write fails shows nothing, not the earlier rows.
    addDocument(Side::Payment, "R2", "S1", 5000, 0, "01", 2, "2008-03-20");
    // R2 brings S1's debt to 5150, over the limit, so the write is refused. The grid must then be
    // empty, since the old 150 would look like a current result.
    messages.clear();
    EXPECT_FALSE(w->RunStatement());
    EXPECT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(w->QStat()->rowCount(), 0);
    EXPECT_FALSE(w->btnSave->isEnabled());
    EXPECT_TRUE(w->btnOK->isEnabled());
}

TEST_F(DebtStatements, DebtTableMainRoad)
{
    // The window takes its statistics date from this value and its begin date from 1 January of
    // the same year, so it must be set before the window is created.
    TMVarsFormat::LogDateValue = QDate(2024, 5, 25);
    sale("A1", "C1", 100, 100, "2024-03-01");
    sale("A2", "C1", 50, 20, "2024-05-25");
    sale("A3", "C2", 80, 80, "2024-04-30");
    addPrepayment(Side::Receipt, "C2", 30);
    TMVarsForms::NewFormTitle = QStringLiteral("客户欠款表");
    auto* w = new finance::TSupplyStat_F;
    EXPECT_EQ(w->pcStat->currentIndex(), 0);
    EXPECT_EQ(w->eStatDate->date(), QDate(2024, 5, 25));
    EXPECT_EQ(w->eBeginDate->date(), QDate(2024, 1, 1));
    EXPECT_TRUE(w->rbDayMode->isChecked());
    EXPECT_TRUE(w->cbNoZero->isChecked());
    ASSERT_TRUE(w->RunStat());
    TDataGrid* g = w->dxDBGrid1;
    // The captions carry the period labels, so they have to follow the periods of the latest run.
    EXPECT_EQ(g->columnCaption(g->columnIndex("GetAmtF")), QStringLiteral("24.2.26至24.3.25销售"));
    EXPECT_EQ(g->columnCaption(g->columnIndex("OwnAmtY")), QStringLiteral("24.1.1至24.5.25欠款"));
    // C2 paid everything: hidden under "欠款为0的不显示".
    EXPECT_EQ(rows(w->QStat(), {"Client_ID2", "OwnAmt"}), QStringList({"C1|30.00"}));
    // C2's paid sale gives it a zero row, which appears as soon as the filter is off.
    w->cbNoZero->setChecked(false);
    ASSERT_TRUE(w->RunStat());
    EXPECT_EQ(w->QStat()->rowCount(), 2);
    EXPECT_TRUE(w->btnSave->isEnabled());

    // The summary with and without the other income: the prepayment alone gives a credit.
    w->pcStat->setCurrentIndex(1);
    ASSERT_TRUE(w->RunStat());
    // Other income is ticked by default on this tab, so C2's prepayment of 30 shows as -30. Once
    // it is unticked below, C2 is back to 80 - 80 = 0 and row 01 is gone.
    EXPECT_EQ(rows(w->dxDBGrid2->model(), {"Client_ID2", "OwnAmt"}), QStringList({"01|0.00", "C1|30.00", "C2|-30.00"}));
    w->cbUseIniAmt->setChecked(false);
    ASSERT_TRUE(w->RunStat());
    EXPECT_EQ(rows(w->dxDBGrid2->model(), {"Client_ID2", "OwnAmt"}), QStringList({"C1|30.00", "C2|0.00"}));

    // Export titles by tab, through the print's export.
    RecordingOutside outside;
    // Declared before the stub, which holds a reference to it, so it outlives the stub.
    QStringList exported;
    HookStub excel(hooks::shared::GridToExcel, [&](TDataGrid* grid, const QString&, const QString& title,
                                                   const QString& subTitle, const QString&, const QString&) {
        exported << grid->objectName() + QLatin1Char(' ') + title + QLatin1Char(' ') + subTitle;
        return false;
    });
    // Each grid has its own NPrint action. The second grid is printed first, so the recorded order
    // also shows that each action reaches its own grid and title.
    w->pDxGrid2->findChild<QAction*>("NPrint")->trigger();
    w->pcStat->setCurrentIndex(0);
    w->menuItem("NPrint")->trigger();
    EXPECT_EQ(exported, QStringList({"dxDBGrid2 客户欠款汇总表 截止日期：2024-05-25",
                                     "dxDBGrid1 客户欠款明细表 截止日期：2024-05-25"}));

    // The period mode goes to "dSupplyStat.emd" on close and comes back from it.
    w->rbMonthMode->setChecked(true);
    w->close();
    // Deleting the window right after closing it means the next one can get the mode only from the
    // file.
    delete w;
    EXPECT_EQ(TMVarsFiles::ReadTextFile(finance::TSupplyStat_F::SettingsFile()).trimmed(), QStringLiteral("2"));
    auto* again = new finance::TSupplyStat_F;
    EXPECT_TRUE(again->rbMonthMode->isChecked());
    again->rbDayMode->setChecked(true);
    again->seBeginDay->setValue(21);
    again->seEndDay->setValue(20);
    again->close();
    delete again;
    // Splitting on whitespace keeps the check independent of the line endings used in the file.
    EXPECT_EQ(TMVarsFiles::ReadTextFile(finance::TSupplyStat_F::SettingsFile()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts),
              QStringList({"1", "21", "20"}));
    auto* third = new finance::TSupplyStat_F;
    EXPECT_TRUE(third->rbDayMode->isChecked());
    EXPECT_EQ(third->seBeginDay->value(), 21);
    // In the calendar-month mode the current period is the month so far.
    third->rbMonthMode->setChecked(true);
    // The statistics date is still 25 May 2024, so the current period runs from 1 May, and the
    // stored days 21 and 20 play no part.
    ASSERT_TRUE(third->RunStat());
    EXPECT_EQ(third->dxDBGrid1->columnCaption(third->dxDBGrid1->columnIndex("GetAmt")), QStringLiteral("24.5.1至24.5.25销售"));
}

} // namespace PRADOMI_TEST_FILE
