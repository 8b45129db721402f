// The salesman commission ledger: the reward and penalty bands, the recalculation over the rounded
// cell texts, the styles, paid rows, the read that splits a line over its collection dates, the
// save into rSalePrize in one transaction, the texts, the window's main road, its busy bar and held
// client columns, and the settings dialog.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "core/formregistry.h"
#include "core/savebatch.h"
#include "core/setup.h"
#include "core/tmain_f.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"
#include "core/tdbvar_setup.h"
#include "core/tsyspara.h"
#include "finance/commission.h"
#include "finance/tsaleprize_f.h"
#include "finance/tsetpercent_f.h"
#include "finance_fixture.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/recordingshell.h"
#include "shared/tools/frozencolumns.h"

namespace PRADOMI_TEST_FILE {

using namespace finance;
using shared::BatchTable;

// Builds a ledger line for client C1 and goods G1 with the given dates, quantity, price and cost.
// The fields not set here, the saved part among them, keep the defaults of CommissionLine, so the
// line counts as never saved and unpaid until a test fills l.saved.
CommissionLine line(const char* sale, const char* got, double num, double price, double cost)
{
    CommissionLine l;
    l.saleDate = QDate::fromString(QString::fromLatin1(sale), Qt::ISODate);
    l.getDate = QDate::fromString(QString::fromLatin1(got), Qt::ISODate);
    l.clientId = QStringLiteral("C1");
    l.goodsId = QStringLiteral("G1");
    l.num = num;
    l.price = price;
    l.costPrice = cost;
    return l;
}

// Sets only the style and the mode. The percents stay at the defaults of CommissionRates, and the
// expected amounts below rest on them: 5 % tax, 70 % commission, 2 % reward and 2 % penalty.
// Changing a default moves figures in many of these tests.
CommissionRates rates(PrizeStyle style = PrizeStyle::One, int mode = 0)
{
    CommissionRates r;
    r.style = style;
    r.wardMode = mode;
    return r;
}

// The data row of the sheet (row 2 is the first).
QStringList dataRow(const BatchTable& t, int i = 0) { return t.cells.at(kPrizeFirstRow + i); }

TEST(CommissionBands, SaleOfJanuary31OnTheFloorColumn)
{
    // Floor 200.00 (cost 100 × 2), sales amount 300.00: the reward and the penalty are shares of the floor.
    struct Case {
        const char* got;
        const char* award;
        // An empty text and "0.00" are different results: the penalty cell stays empty when the
        // money came on or before the sale date, and shows 0.00 when a later date simply earns no
        // penalty.
        const char* forfeit;
    };
    // S is the sale date and S7 the sale date plus 7 days, here 2006-02-07. Two months after S7 is
    // 2006-04-07, three months 2006-05-07, and so on. The dates are paired around a threshold, the
    // last day of one band and the first of the next, so a comparison that is off by one day
    // fails.
    const QList<Case> cases = {
        {"2006-01-31", "4.00", ""},      // equal texts
        {"2006-01-20", "4.00", ""},      // before the sale: the text test gives the reward
        {"2006-02-27", "4.00", "0.00"},  // 2 %
        {"2006-02-28", "2.00", "0.00"},  // M(S,1): 1 %
        {"2006-04-06", "2.00", "0.00"},
        {"2006-04-07", "0.00", "0.00"},  // M(S7,2): neither
        {"2006-05-06", "0.00", "0.00"},
        {"2006-05-07", "0.00", "4.00"},  // M(S7,3): penalty 2 %
        {"2006-06-07", "0.00", "6.00"},  // M(S7,4): 3 %
        {"2006-07-07", "0.00", "8.00"},  // M(S7,5): 4 %
        {"2006-12-31", "0.00", "8.00"},  // and no higher band
    };
    for (const Case& c : cases) {
        // One line per sheet, so dataRow reads row 2. The last argument is the payment date to
        // preset; style one leaves it unused, hence the empty text.
        const BatchTable t = BuildPrizeSheet({line("2006-01-31", c.got, 2, 150, 100)}, rates(), QString());
        const QStringList r = dataRow(t);
        EXPECT_EQ(r[PcFloor], QStringLiteral("200.00")) << c.got;
        EXPECT_EQ(r[PcAward], QString::fromLatin1(c.award)) << c.got;
        EXPECT_EQ(r[PcForfeit], QString::fromLatin1(c.forfeit)) << c.got;
    }
    // The thresholds as dates: the month clamped to its last day.
    EXPECT_EQ(CollectionBandOf(QDate(2006, 1, 31), QDate(2006, 2, 27)).award, 0.02);
    EXPECT_EQ(CollectionBandOf(QDate(2006, 1, 31), QDate(2006, 2, 28)).award, 0.01);
}

TEST(CommissionBands, ModeOneRewardsTheSalesAmountAndEmptiesThePenalty)
{
    // In mode 0 this collection date costs a penalty of 8.00. A reward of 6.00 for the same dates
    // shows that mode 1 does not look at how late the money came.
    const BatchTable t = BuildPrizeSheet({line("2006-01-31", "2006-12-31", 2, 150, 100)}, rates(PrizeStyle::One, 1), QString());
    EXPECT_EQ(dataRow(t)[PcAward], QStringLiteral("6.00"));  // 300 × 2 %
    EXPECT_EQ(dataRow(t)[PcForfeit], QString());
    EXPECT_EQ(dataRow(t)[PcDeduct], QStringLiteral("210.00"));  // 300 × 70 %, no tax or floor taken off

    // A bare row goes straight to ApplyCollectionRule, without a sheet around it. The 9s are put
    // in first so that the test can tell cells that were emptied from cells that were left alone
    // when the collection date is missing.
    QStringList noDate(PcCount);
    noDate[PcSaleDate] = QStringLiteral("2006-01-31");
    noDate[PcAward] = noDate[PcForfeit] = QStringLiteral("9");
    ApplyCollectionRule(noDate, rates());
    EXPECT_EQ(noDate[PcAward], QString());
    EXPECT_EQ(noDate[PcForfeit], QString());
}

TEST(CommissionSheet, EachFormulaReadsTheRoundedTextOfTheOneBefore)
{
    CommissionRates r = rates();
    r.percentTax = QStringLiteral("3");
    // The first line is collected on the sale date and takes the 2 % reward on its floor of 5.00,
    // which is 0.10. The second falls in the first penalty band and pays 2 % of its floor of
    // 60.00, which is 1.20.
    const BatchTable t = BuildPrizeSheet({line("2006-01-31", "2006-01-31", 1, 10.49, 5),
                                          line("2006-01-31", "2006-05-07", 2, 50, 30)},
                                         r, QString());
    // Two header rows, two data rows and the totals row.
    ASSERT_EQ(t.rowCount(), 5);
    // 10.49 × 3 % = 0.3147 shows 0.31; (10.49 − 0.31 − 5.00) × 70 % = 3.626 → 3.63 (3.62 unrounded).
    const QStringList a = dataRow(t, 0);
    EXPECT_EQ(a[0], QStringLiteral("1"));
    EXPECT_EQ((QStringList{a[PcSellAmt], a[PcTax], a[PcFloor], a[PcPercent], a[PcDeduct], a[PcAward], a[PcForfeit], a[PcReal], a[PcPay]}),
              (QStringList{"10.49", "0.31", "5.00", "70", "3.63", "0.10", "", "3.73", "3.73"}));
    // (100.00 − 3.00 − 60.00) × 70 % = 25.90, and 25.90 less the penalty of 1.20 leaves 24.70. The
    // reward of this late line is 0.00 and not empty.
    const QStringList b = dataRow(t, 1);
    EXPECT_EQ((QStringList{b[PcSellAmt], b[PcTax], b[PcFloor], b[PcDeduct], b[PcAward], b[PcForfeit], b[PcReal]}),
              (QStringList{"100.00", "3.00", "60.00", "25.90", "0.00", "1.20", "24.70"}));
    // The totals add up the rounded cell texts: 3.63 + 25.90 = 29.53 and 3.73 + 24.70 = 28.43. The
    // row has no running number, and its caption stands in the sale date column.
    const QStringList total = t.cells.last();
    EXPECT_EQ(total[PcSaleDate], QStringLiteral("  合  计"));
    EXPECT_EQ(total[0], QString());
    EXPECT_EQ((QStringList{total[PcNum], total[PcSellAmt], total[PcTax], total[PcFloor], total[PcDeduct], total[PcAward],
                           total[PcForfeit], total[PcReal], total[PcPay]}),
              (QStringList{"3", "110.49", "3.31", "65.00", "29.53", "0.10", "1.20", "28.43", "28.43"}));

    // Typed cells that are no numbers count as 0; so does a percent setting that is no number.
    BatchTable typed = t;
    typed.set(kPrizeFirstRow, PcBack, QStringLiteral("abc"));
    r.percentTax = QStringLiteral("x");
    RecalcPrizeSheet(typed, r);
    EXPECT_EQ(typed.at(kPrizeFirstRow, PcTax), QStringLiteral("0.00"));
    EXPECT_EQ(typed.at(kPrizeFirstRow, PcDeduct), QStringLiteral("3.84"));  // (10.49 − 0 − 5) × 70 %
    // 3.84 commission plus 0.10 reward, with nothing added for the "abc" typed as the returned
    // deposit.
    EXPECT_EQ(typed.at(kPrizeFirstRow, PcPay), QStringLiteral("3.94"));
}

TEST(CommissionSheet, FixedAmountKeptOnlyInStyleOneByCollectionDate)
{
    struct Case {
        PrizeStyle style;
        int mode;
        const char* deduct;
    };
    const QList<Case> cases = {
        {PrizeStyle::One, 0, "12.34"},     // typed, kept
        {PrizeStyle::One, 1, "70.00"},     // 100 × 70 %
        {PrizeStyle::Percent, 0, "70.00"},
        {PrizeStyle::Fixed, 0, "3.00"},    // fixed 1.50 × 2
    };
    for (const Case& c : cases) {
        // The same line for the four cases: 2 at 50 make 100.00 of sales over a floor of 20.00.
        // Style one in mode 0 would calculate (100 − 5 − 20) × 70 % = 52.50, so a 12.34 left in
        // the cell can only be the typed amount.
        CommissionLine l = line("2006-01-31", "2006-02-01", 2, 50, 10);
        l.prizeFix = 1.5;
        BatchTable t = BuildPrizeSheet({l}, rates(c.style, c.mode), QStringLiteral("2006-03-10"));
        // The mark and the amount go into the finished sheet, as an operator would type them, and
        // a recalculation follows. A lower-case y counts as the mark too.
        t.set(kPrizeFirstRow, PcIsFix, QStringLiteral("y"));
        t.set(kPrizeFirstRow, PcDeduct, QStringLiteral("12.34"));
        RecalcPrizeSheet(t, rates(c.style, c.mode));
        EXPECT_EQ(t.at(kPrizeFirstRow, PcDeduct), QString::fromLatin1(c.deduct)) << int(c.style) << c.mode;
    }
}

TEST(CommissionSheet, StylesShowTheirColumnsAndPresetTheUnpaidPaymentDate)
{
    const QList<int> percent{0, PcSaleDate, PcGoodsName, PcNum, PcPrice, PcSellAmt, PcFloor, PcPercent, PcDeduct, PcGiveDate};
    const QList<int> fixed{0, PcSaleDate, PcGoodsName, PcNum, PcPrice, PcSellAmt, PcFloor, PcFix, PcDeduct, PcGiveDate};
    // The loop runs up to PcCount, so a new column is part of the check at once: it is expected
    // hidden in styles two and three and shown in style one until these expectations are changed.
    for (int c = 0; c < PcCount; ++c) {
        EXPECT_EQ(PrizeColumnShown(PrizeStyle::Percent, c), percent.contains(c)) << c;
        EXPECT_EQ(PrizeColumnShown(PrizeStyle::Fixed, c), fixed.contains(c)) << c;
        EXPECT_EQ(PrizeColumnShown(PrizeStyle::One, c), c != PcListNo && c != PcClientId && c != PcGoodsId && c != PcFix) << c;
    }
    // A text that names no style falls back to style one.
    EXPECT_EQ(PrizeStyleOf(QStringLiteral("N")), PrizeStyle::One);
    EXPECT_EQ(PrizeStyleOf(QStringLiteral("样式三(固定提成)")), PrizeStyle::Fixed);

    const CommissionLine l = line("2006-01-31", "2006-02-01", 1, 10, 5);
    // The same date is handed in for the three styles. Style one drops it and leaves the cell
    // empty, the other two copy it into the row of the unpaid line.
    for (PrizeStyle s : {PrizeStyle::One, PrizeStyle::Percent, PrizeStyle::Fixed})
        EXPECT_EQ(dataRow(BuildPrizeSheet({l}, rates(s), QStringLiteral("2006-03-10")))[PcGiveDate],
                  s == PrizeStyle::One ? QString() : QStringLiteral("2006-03-10"));

    // Captions that follow the settings.
    CommissionRates r = rates();
    // The header has two rows: row 0 holds the captions, row 1 the formulas, in which the numbers
    // stand for columns. In mode 0 the reward depends on the date band, so its caption names no
    // percent.
    QList<QStringList> h = PrizeSheetHeader(r);
    EXPECT_EQ(h[0][PcTax], QStringLiteral("税款5%"));
    EXPECT_EQ(h[1][PcDeduct], QStringLiteral("4=(1-2-3)*70%"));
    EXPECT_EQ(h[0][PcAward], QStringLiteral(" 奖励 "));
    r.wardMode = 1;
    // With the percent taken from the dictionary there is no single number to print, so the
    // formula shows D% where the 70 % stood.
    r.prizeFromDic = true;
    h = PrizeSheetHeader(r);
    EXPECT_EQ(h[1][PcDeduct], QStringLiteral("4=1*D%"));
    EXPECT_EQ(h[0][PcAward], QStringLiteral(" 奖励2% "));
    EXPECT_EQ(h[1][PcAward], QStringLiteral("5=1*2%"));
    EXPECT_EQ(h[0][PcForfeit], QStringLiteral("罚款2%"));
    r.style = PrizeStyle::Percent;
    EXPECT_EQ(PrizeSheetHeader(r)[1][PcDeduct], QString());
}

TEST(CommissionSheet, APaidRowKeepsItsStoredValues)
{
    // An unpaid line with these dates would get no reward and a penalty of 4 % of the floor of
    // 20.00. The stored 7.00 and 0.50 below therefore cannot be mistaken for calculated values.
    CommissionLine l = line("2006-01-31", "2006-12-31", 2, 50, 10);
    l.saved.listNo = QStringLiteral("7");
    l.saved.giveDate = QDate(2007, 1, 5);
    l.saved.award = 7;
    l.saved.forfeit = 0.5;
    l.saved.matePer = 10;
    l.saved.mateFix = 1;
    // The stored commission is far off on purpose: unlike the reward, the penalty and the
    // percents, it is not taken over, and the sheet shows 7.50 instead.
    l.saved.deduct = 99;
    const QStringList r = dataRow(BuildPrizeSheet({l}, rates(), QString()));
    EXPECT_EQ((QStringList{r[PcListNo], r[PcAward], r[PcForfeit], r[PcGiveDate], r[PcPercent], r[PcFix]}),
              (QStringList{"7", "7.00", "0.50", "2007-01-05", "10", "1.00"}));
    // Tax, commission, net commission and cash recomputed from the cells: (100 − 5 − 20) × 10 %.
    EXPECT_EQ(r[PcDeduct], QStringLiteral("7.50"));
    // 7.50 commission + 7.00 stored reward − 0.50 stored penalty.
    EXPECT_EQ(r[PcReal], QStringLiteral("14.00"));
}

TEST(CommissionSheet, QuantitySplitByTheMoneyOfEachDate)
{
    EXPECT_EQ(SplitQuantity(10, {600, 400}), (QList<double>{6, 4}));
    // A third of 10 rounds to 3.33, and the last date takes what is left, 10 − 3.33 − 3.33 = 3.34.
    // Rounding the three parts alike would lose 0.01 of the quantity.
    EXPECT_EQ(SplitQuantity(10, {1, 1, 1}), (QList<double>{3.33, 3.33, 3.34}));
    EXPECT_EQ(SplitQuantity(5, {250}), (QList<double>{5}));
}

TEST(CommissionTexts, RulesAndExportNames)
{
    EXPECT_EQ(CommissionRuleText(rates(PrizeStyle::Fixed)), QStringLiteral("提成金额=数量*固定提成\r\n固定提成的值在字典中设置"));
    EXPECT_EQ(CommissionRuleText(rates(PrizeStyle::Percent)),
              QStringLiteral("提成金额=销售额*提成比例\r\n提成比例可以在字典中设不同值，也可在设置界面中设为一个值"));
    EXPECT_EQ(CommissionRuleText(rates(PrizeStyle::One, 1)), QStringLiteral("提成=销售额*提成比例\r\n奖励=销售额*奖励比例\r\n"));
    // Style one by collection date explains its bands line by line. The text is split at its line
    // breaks, and the line count and the two ends are compared.
    const QStringList zero = CommissionRuleText(rates()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(zero.size(), 9);
    EXPECT_EQ(zero.first(), QStringLiteral("       奖励/惩罚金额＝底价×比例"));
    EXPECT_EQ(zero.last(), QStringLiteral("  6个月+7天 后 回款的罚款5%，"));

    // Month 0 means the whole year. With a month, the file name puts "-3" after the year. The
    // salesman's name goes into the file name and the subtitle, not into the title.
    const CommissionExportNames year = CommissionExport(2008, 0, QStringLiteral("业务员"), QStringLiteral("业务甲"));
    EXPECT_EQ(year.fileName, QStringLiteral("2008年度业务员收入提成-业务甲"));
    EXPECT_EQ(year.title, QStringLiteral("2008年度业务员收入提成台帐"));
    EXPECT_EQ(year.subTitle, QStringLiteral("业务员：业务甲"));
    EXPECT_EQ(CommissionExport(2008, 3, QStringLiteral("业务员"), QStringLiteral("业务甲")).fileName,
              QStringLiteral("2008-3年度业务员收入提成-业务甲"));

    EXPECT_EQ(WardSellerModeOf(QString()), 0);
    EXPECT_EQ(WardSellerModeOf(QStringLiteral("-1")), 0);
    EXPECT_EQ(WardSellerModeOf(QStringLiteral("x")), 0);
    // The mode is kept in a text file, so a line break behind the digit must not spoil it. An
    // empty text, a negative number or a word gives mode 0.
    EXPECT_EQ(WardSellerModeOf(QStringLiteral("1\r\n")), 1);
}

// A ledger for salesman 业务甲 in 2008 over the finance test database: four one-line sales with their
// collections, and the helpers to query, print and save them. Tests of the reading and saving
// functions use it directly, the window tests build on it.
class Commission : public FinanceDb {
protected:
    void SetUp() override
    {
        FinanceDb::SetUp();
        // SysPara is global. It starts from a fresh value here and is reset in TearDown, so
        // percents or a style changed by one test do not reach the next. The percents are texts,
        // as they are stored.
        SysPara = TSysPara();
        SysPara.PercentTax = QStringLiteral("5");
        SysPara.PercentPrize = QStringLiteral("70");
        SysPara.PercentAward = QStringLiteral("2");
        SysPara.PercentForfeit = QStringLiteral("2");
        SysPara.SellerTitle = QStringLiteral("业务员");
        ASSERT_EQ(write({"insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '个')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Cost_Price, mFix_Per) "
                         "values ('G1', '甲品', '01', 50, 10)",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Cost_Price) "
                         "values ('G2', '乙品', '01', 5)"}),
                  QString());
        // A line of 10 at 100 collected 600 and 400 on two dates; an unpaid sale; a line of a
        // goods item without a dictionary percent collected once; another salesman's line.
        sale(QStringLiteral("XS1"), QStringLiteral("G1"), 10, 100, QStringLiteral("业务甲"));
        // A collection of 0 on the sale date. It must not count as a date of its own: the read
        // gives two rows for XS1, not three. XS2 has only such a record and therefore gives no row
        // at all.
        collect(QStringLiteral("XS1"), QStringLiteral("2008-03-01"), 0);
        collect(QStringLiteral("XS1"), QStringLiteral("2008-03-05"), 600);
        collect(QStringLiteral("XS1"), QStringLiteral("2008-04-05"), 400);
        sale(QStringLiteral("XS2"), QStringLiteral("G1"), 3, 100, QStringLiteral("业务甲"));
        collect(QStringLiteral("XS2"), QStringLiteral("2008-03-01"), 0);
        sale(QStringLiteral("XS3"), QStringLiteral("G2"), 2, 10, QStringLiteral("业务甲"));
        collect(QStringLiteral("XS3"), QStringLiteral("2008-03-02"), 20);
        sale(QStringLiteral("XS4"), QStringLiteral("G1"), 1, 100, QStringLiteral("业务乙"));
        collect(QStringLiteral("XS4"), QStringLiteral("2008-03-02"), 100);
    }
    void TearDown() override
    {
        SysPara = TSysPara();
        FinanceDb::TearDown();
    }
    // Inserts a document of one line, sold on 2008-03-01 to client C1. The order number is the
    // highest so far plus one, taken inside the insert. A failed ASSERT leaves only this helper,
    // not the test or SetUp that called it.
    void sale(const QString& no, const QString& goods, double num, double price, const QString& seller)
    {
        ASSERT_EQ(write({QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Client_ID2, "
                                        "Client_Name, Material_ID, PerOut_Num, Out_UnitPrice, Co_Seller) values ('01', "
                                        "(select coalesce(max(Order_ID), 0) + 1 from aOutMemo), '%1', 1, '2008-03-01', 'C1', "
                                        "'张三', '%2', %3, %4, '%5')")
                             .arg(no, goods)
                             .arg(num)
                             .arg(price)
                             .arg(seller)}),
                  QString());
    }
    // Records money received for a sale. The document number in OutListNo is the tie to the sale's
    // OutBase_No, so it must match the number given to sale(). The amount goes into sReal_Amt,
    // while the amount due stays 0.
    void collect(const QString& no, const QString& date, double amount)
    {
        ASSERT_EQ(write({QStringLiteral("insert into aShouldGet (ComUnit_ID, GetOrder_ID, Get_ComName, sGet_Date, sGet_Amt, "
                                        "EarnType_ID, sReal_Amt, OutListNo) values ('01', (select coalesce(max(GetOrder_ID), 0) "
                                        "+ 1 from aShouldGet), 'C1', '%1', 0, 1, %2, '%3')")
                             .arg(date)
                             .arg(amount)
                             .arg(no)}),
                  QString());
    }
    // By default the unpaid rows of the whole year 2008 for the salesman 业务甲; month 0 sets no
    // month.
    static CommissionQuery query(PaidFilter paid = PaidFilter::Unpaid, int month = 0)
    {
        return {QStringLiteral("01"), QStringLiteral("业务甲"), 2008, month, paid, false};
    }
    // "goods date quantity listNo" per line.
    static QStringList lines(const CommissionRead& read)
    {
        QStringList out;
        // A line that was never saved has no list number, which would leave a blank at the end;
        // trimmed() takes it off, so unsaved lines compare as three words and saved ones as four.
        for (const CommissionLine& l : read.lines)
            out << QStringLiteral("%1 %2 %3 %4").arg(l.goodsId, TMVarsFormat::DateToText(l.getDate)).arg(l.num).arg(l.saved.listNo).trimmed();
        return out;
    }
    // Who is saved for and by whom: the unit, the salesman, the operator who ends up in Input_Man,
    // and a date two days after the business date.
    CommissionSave saving() const
    {
        return {QStringLiteral("01"), QStringLiteral("业务甲"), QStringLiteral("ADMIN"), QStringLiteral("2008-03-12")};
    }
};

TEST_F(Commission, ALineCollectedOnTwoDatesGivesRowsAddingUpToItsCommission)
{
    const CommissionRead read = ReadCommission(query());
    ASSERT_TRUE(read.ok);
    // The unpaid sale XS2 and the other salesman's line give no row; by collection date.
    EXPECT_EQ(lines(read), (QStringList{"G2 2008-03-02 2", "G1 2008-03-05 6", "G1 2008-04-05 4"}));
    const BatchTable t = BuildPrizeSheet(read.lines, rates(PrizeStyle::Percent), QStringLiteral("2008-03-10"));
    // Row 2 is G2, the earliest collection, so the two parts of XS1 are rows 3 and 4. 6 × 100 × 70
    // % = 420.00 and 4 × 100 × 70 % = 280.00, together the 700.00 that the undivided line of 10
    // would earn.
    EXPECT_EQ(t.at(3, PcDeduct), QStringLiteral("420.00"));
    EXPECT_EQ(t.at(4, PcDeduct), QStringLiteral("280.00"));
    EXPECT_EQ(t.at(3, PcFloor), QStringLiteral("300.00"));  // cost 50 × 6
    EXPECT_EQ(t.at(4, PcFloor), QStringLiteral("200.00"));

    // The month is that of the collection: the goods were sold in March, and April finds only the
    // 400 received on 2008-04-05.
    EXPECT_EQ(lines(ReadCommission(query(PaidFilter::Unpaid, 4))), QStringList{"G1 2008-04-05 4"});
    CommissionQuery noneZero = query();
    // G2 was entered without mFix_Per, so noneZero drops its row and leaves those of G1.
    noneZero.noneZero = true;
    EXPECT_EQ(lines(ReadCommission(noneZero)), (QStringList{"G1 2008-03-05 6", "G1 2008-04-05 4"}));
    CommissionQuery otherYear = query();
    otherYear.year = 2007;
    EXPECT_TRUE(ReadCommission(otherYear).lines.isEmpty());
}

TEST_F(Commission, SavedInOneTransactionAndReadBackByPaidState)
{
    BatchTable t = BuildPrizeSheet(ReadCommission(query()).lines, rates(), QStringLiteral("2008-03-10"));
    // Only row 3 gets a payment date. Rows 2 and 4 are saved as unpaid, which gives both states to
    // read back.
    t.set(3, PcGiveDate, QStringLiteral("2008-03-20"));
    t.set(3, PcSellerSign, QStringLiteral("甲"));
    // The check comes before the save because it also tidies the sheet: it rewrites dates and
    // fills empty amounts, as a later test shows.
    ASSERT_FALSE(ValidatePrizeSheet(t, true).has_value());
    ASSERT_TRUE(SaveCommission(t, saving()));
    // New rows are numbered from 1 in the order of the sheet. Here that is also the order of
    // collection.
    EXPECT_EQ(column("select ListNo || ' ' || Material_ID || ' ' || cast(PerOut_Num as integer) || ' ' || coalesce(Seller_Sign, '') || ' ' || "
                     "Input_Man from rSalePrize where ComUnit_ID = '01' order by ListNo"),
              (QStringList{"1 G2 2  ADMIN", "2 G1 6 甲 ADMIN", "3 G1 4  ADMIN"}));
    // An unpaid row stores 1900-01-01 as its payment date instead of null, so a query for paid
    // rows has to leave that date out.
    EXPECT_EQ(text("select count(*) from rSalePrize where Give_Date = '1900-01-01'"), QStringLiteral("2"));

    // The fourth word is now the list number. The paid and the unpaid reads share out the three
    // saved rows between them without overlap.
    EXPECT_EQ(lines(ReadCommission(query(PaidFilter::Paid))), QStringList{"G1 2008-03-05 6 2"});
    EXPECT_EQ(lines(ReadCommission(query(PaidFilter::Unpaid))), (QStringList{"G2 2008-03-02 2 1", "G1 2008-04-05 4 3"}));
    EXPECT_EQ(ReadCommission(query(PaidFilter::All)).lines.size(), 3);

    // A second save updates the saved rows in place.
    BatchTable again = BuildPrizeSheet(ReadCommission(query(PaidFilter::All)).lines, rates(), QString());
    again.set(2, PcRemark, QStringLiteral("改"));
    ASSERT_TRUE(SaveCommission(again, saving()));
    // The list number read back with each row makes the save an update. Without it the three rows
    // would be inserted again and the count would be 6.
    EXPECT_EQ(text("select count(*) from rSalePrize"), QStringLiteral("3"));
    EXPECT_EQ(text("select Remark from rSalePrize where ListNo = 1"), QStringLiteral("改"));
}

TEST_F(Commission, AFailingRowRollsBackTheWholeSave)
{
    BatchTable t = BuildPrizeSheet(ReadCommission(query()).lines, rates(), QString());
    // Row 4 is the last data row, so two good rows stand before it in the batch. A count of 0 then
    // means that they were taken back, not that the save never began.
    t.set(4, PcSellerSign, QStringLiteral("一二三四五六七八九十一"));  // longer than the column
    EXPECT_FALSE(SaveCommission(t, saving()));
    EXPECT_EQ(text("select count(*) from rSalePrize"), QStringLiteral("0"));
    EXPECT_FALSE(messages.shown.isEmpty());
    // The batch takes the numbering lock first and binds every value.
    const SaveBatch b = CommissionSaveBatch(t, saving());
    EXPECT_TRUE(b.statements().first().sql.contains(QStringLiteral("P_NOLOCK")));
    for (const SaveBatch::Statement& s : b.statements())
        EXPECT_FALSE(s.sql.contains(QStringLiteral("业务甲")));
}

TEST_F(Commission, TheCheckSelectsTheBadCell)
{
    BatchTable t = BuildPrizeSheet(ReadCommission(query()).lines, rates(), QString());
    t.set(3, PcBack, QStringLiteral("99999999999999"));
    // The check returns the row and column of a fault along with its message, which lets the
    // window put the cursor on that cell. No value means that the sheet may be saved.
    std::optional<SheetFault> f = ValidatePrizeSheet(t, true);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ((QList<int>{f->row, f->col}), (QList<int>{3, PcBack}));
    EXPECT_EQ(f->message, QStringLiteral("金额输入错误！"));
    t.set(3, PcBack, QString());
    t.set(4, PcGiveDate, QStringLiteral("2008-13-45"));
    f = ValidatePrizeSheet(t, true);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ((QList<int>{f->row, f->col}), (QList<int>{4, PcGiveDate}));
    // Eight digits without dashes are accepted as a date. The check writes the dashed form back
    // into the sheet it was given, so callers must go on with that sheet and not with an earlier
    // copy. The emptied amount in row 3 becomes "0" in the same way.
    t.set(4, PcGiveDate, QStringLiteral("20080320"));
    EXPECT_FALSE(ValidatePrizeSheet(t, true).has_value());
    EXPECT_EQ(t.at(4, PcGiveDate), QStringLiteral("2008-03-20"));
    EXPECT_EQ(t.at(3, PcBack), QStringLiteral("0"));
}

// Adds the ledger window to the data. Dialogs that go through FormRegistry are handed to onModal
// instead of running a loop that would wait for an operator; with onModal unset they return at
// once with 0.
class CommissionWindow : public Commission {
protected:
    void SetUp() override
    {
        Commission::SetUp();
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            if (onModal)
                onModal(w);
            return 0;
        });
    }
    // The runner is put back first because its lambda holds this fixture. The save button is
    // disabled so that closing asks no question, and the window goes before the base class clears
    // the settings and the database it works with. Tests that never call open() leave w null.
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        if (w) {
            w->btnOK->setEnabled(false);
            w->close();
            delete w;
        }
        Commission::TearDown();
    }
    // The order matters: btnAddClick makes the window ready for a salesman, and SetSeller then
    // loads his rows. The window belongs to the fixture, and TearDown deletes it.
    TSalePrize_F* open()
    {
        w = new TSalePrize_F;
        w->btnAddClick();
        w->SetSeller(QStringLiteral("业务甲"));
        return w;
    }
    FormRegistry::ModalRunner previous;
    std::function<void(QWidget*)> onModal;
    TSalePrize_F* w = nullptr;
};

TEST_F(CommissionWindow, LoadsSavesAndStartsAgain)
{
    open();
    ASSERT_EQ(w->StringGrid1->rowCount(), 6);  // two headers, three rows, totals
    EXPECT_EQ(w->cell(PcSaleDate, 5), QStringLiteral("  合  计"));
    // 2 + 6 + 4, the quantities of the three rows.
    EXPECT_EQ(w->cell(PcNum, 5), QStringLiteral("12"));
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_TRUE(w->StringGrid1->isColumnHidden(PcListNo));
    EXPECT_FALSE(w->StringGrid1->isColumnHidden(PcTax));

    // A double-click on 按固定金额 toggles it, and the commission typed there stays.
    w->ToggleFixAmt(3);
    EXPECT_EQ(w->cell(PcIsFix, 3), QStringLiteral("Y"));
    // Setting the text of the item stands for typing: the window notices the change and
    // recalculates the row. With the mark set, the typed 1.00 survives and only the amounts after
    // it change.
    w->StringGrid1->item(3, PcDeduct)->setText(QStringLiteral("1.00"));
    EXPECT_EQ(w->cell(PcDeduct, 3), QStringLiteral("1.00"));
    EXPECT_EQ(w->cell(PcReal, 3), QStringLiteral("7.00"));  // 1.00 + 6.00 reward (2 % of floor 300)

    ASSERT_TRUE(w->btnOKClick());
    EXPECT_EQ(text("select count(*) from rSalePrize"), QStringLiteral("3"));
    EXPECT_EQ(text("select cast(DeDuct_Amt as numeric(18, 2)) || ' ' || IsFixAmt from rSalePrize where PerOut_Num = 6"), QStringLiteral("1.00 Y"));
    // After a save only the two header rows are left, so the same rows cannot be saved twice by
    // another press.
    EXPECT_EQ(w->StringGrid1->rowCount(), kPrizeFirstRow);
    EXPECT_FALSE(w->btnAdd->isEnabled());  // pressed again: the salesman box waits
    EXPECT_TRUE(w->eCo_Seller->isEnabled());
    EXPECT_TRUE(w->eCo_Seller->text().isEmpty());

    // The saved rows are "已发" only once paid; "全部" lists them.
    w->SetSeller(QStringLiteral("业务甲"));
    EXPECT_EQ(w->StringGrid1->rowCount(), 6);
    w->rbHave->click();
    EXPECT_EQ(w->StringGrid1->rowCount(), kPrizeFirstRow);
    w->rbAll->click();
    EXPECT_EQ(w->StringGrid1->rowCount(), 6);
    EXPECT_EQ(w->cell(PcListNo, 2), QStringLiteral("1"));
}

TEST_F(CommissionWindow, OpenedFromTheMenuReadyForASalesman)
{
    // The window is opened by a menu command of the main form, so an operator is signed in first.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    auto main = std::make_unique<TMain_F>();
    main->show();
    main->RunCommand(QStringLiteral("NVP"));
    // The command puts the window into the MDI area, which owns it. The fixture's w stays null
    // here, and TearDown has nothing to close.
    const auto subs = main->MdiArea->subWindowList();
    ASSERT_EQ(subs.size(), 1);
    auto* f = qobject_cast<TSalePrize_F*>(subs.first()->widget());
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->btnAdd->isEnabled());  // "提成&A" pressed
    EXPECT_TRUE(f->eCo_Seller->isEnabled());
    EXPECT_EQ(f->eCo_Seller->text(), TSalePrize_F::kChoose);
    // The year of the business date, 2008-03-10.
    EXPECT_EQ(f->eYear->value(), 2008);
    EXPECT_FALSE(f->btnOK->isEnabled());
    EXPECT_TRUE(TMVarsForms::OpenForms.contains(QStringLiteral("SalePrize_F")));
    f->btnQry->click();  // "已发提成查询&Q"
    EXPECT_TRUE(TMVarsForms::OpenForms.contains(QStringLiteral("SalePrizeQry_F")));
    // The mode chosen in the box outlives the window: after closing, it is read back from the text
    // file, where the next window can find it.
    f->eWardSellerMode->setCurrentIndex(1);
    f->close();
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("SalePrize_F")));
    EXPECT_EQ(WardSellerModeOf(TMVarsFiles::ReadTextFile(WardSellerModeFile())), 1);
    // The query window opened by btnQry is closed before the main window goes, and the pending
    // deletes are carried out last, so no window reaches into the next test.
    CloseLaunchedWindows();
    main.reset();
    FormDriver::flushDeletes();
}

TEST_F(CommissionWindow, CellsTakeTheirKeysAndEnterMovesOn)
{
    open();
    // The window must be visible, since the test finds the cell editor by asking which line edit
    // is shown.
    w->show();
    w->StringGrid1->setFocus();
    // Each key to the open cell editor, else to the grid (the first key opens the editor).
    const auto target = [&]() -> QWidget* {
        for (QLineEdit* e : w->StringGrid1->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return w->StringGrid1;
    };
    const auto typeInto = [&](int row, int col, const QString& keys) {
        w->StringGrid1->setCurrentCell(row, col);
        for (QChar ch : keys)
            QTest::keyClick(target(), ch.toLatin1());
        QTest::keyClick(target(), Qt::Key_Return);
    };
    typeInto(3, PcBack, QStringLiteral("1a2.5.0"));  // letters and a second point dropped
    EXPECT_EQ(w->cell(PcBack, 3), QStringLiteral("12.50"));
    EXPECT_EQ(w->StringGrid1->currentColumn(), int(PcSellerSign));  // 退还押金 → 本人确认
    // The net amount of row 3: 600 − 30 tax − 300 floor = 270, × 70 % = 189.00, plus the reward of
    // 6.00 gives 195.00. The deposit is added after that and earns no commission.
    EXPECT_EQ(w->cell(PcPay, 3), QStringLiteral("207.50"));  // net 195.00 + 12.50, recalculated
    // The column takes only its mark: the x is refused and the y stays.
    typeInto(2, PcIsFix, QStringLiteral("xy"));
    EXPECT_EQ(w->cell(PcIsFix, 2), QStringLiteral("y"));
    w->StringGrid1->setCurrentCell(4, PcGiveDate);
    QTest::keyClick(target(), Qt::Key_Return);  // an empty payment date takes the business date
    EXPECT_EQ(w->cell(PcGiveDate, 4), QStringLiteral("2008-03-10"));
    EXPECT_EQ(w->StringGrid1->currentColumn(), int(PcDeposit));
    typeInto(4, PcRemark, QStringLiteral("ok"));
    // Row 5 below is the totals row, which Enter must not reach.
    EXPECT_EQ(w->StringGrid1->currentRow(), 4);  // the last row stays
}

TEST_F(CommissionWindow, AFailedSaveKeepsTheGrid)
{
    open();
    w->StringGrid1->item(3, PcSellerSign)->setText(QStringLiteral("一二三四五六七八九十一"));
    EXPECT_FALSE(w->btnOKClick());
    EXPECT_EQ(text("select count(*) from rSalePrize"), QStringLiteral("0"));
    EXPECT_EQ(w->StringGrid1->rowCount(), 6);
    // The text the database refused is still in the cell, so the operator can shorten it without
    // typing the sheet again.
    EXPECT_EQ(w->cell(PcSellerSign, 3), QStringLiteral("一二三四五六七八九十一"));

    // A refused check keeps the sheet with the cell selected.
    w->btnOK->setEnabled(true);
    // A day that does not exist. The overlong text in row 3 is still there, yet the cursor goes to
    // row 4: the check looks at the date, while the length is left to the database.
    w->StringGrid1->item(4, PcGiveDate)->setText(QStringLiteral("2008-02-30"));
    EXPECT_FALSE(w->btnOKClick());
    EXPECT_EQ(w->StringGrid1->currentRow(), 4);
    EXPECT_EQ(w->StringGrid1->currentColumn(), int(PcGiveDate));
    EXPECT_TRUE(w->btnOK->isEnabled());
}

// The busy bar: 10 at the start, then round(k × 90 / n) + 10 after each record of a load and each
// grid row of a save (rows 2 to 4 of 6), and ended on every way out: a load without rows, a
// failed save.
TEST_F(CommissionWindow, TheBusyBarStepsThroughLoadAndSaveAndEnds)
{
    // The recording shell has to exist before the window opens, or the steps of the first load
    // would be missed.
    RecordingShell shell;
    open();
    // Three records: 1 × 90 / 3 + 10 = 40, then 70 and 100.
    EXPECT_EQ(shell.busySteps, (QList<int>{10, 40, 70, 100}));
    EXPECT_FALSE(shell.busyShown);

    shell.busySteps.clear();
    w->StringGrid1->item(3, PcSellerSign)->setText(QStringLiteral("一二三四五六七八九十一"));
    EXPECT_FALSE(w->btnOKClick());  // too long for the column: refused by the database
    // The save counts grid rows, headers and totals included: 2 × 90 / 6 + 10 = 40, 3 × 90 / 6 +
    // 10 = 55, 4 × 90 / 6 + 10 = 70. It starts at row 2 and ends before the totals, so it stops
    // short of 100.
    EXPECT_EQ(shell.busySteps, (QList<int>{10, 40, 55, 70}));
    EXPECT_FALSE(shell.busyShown);

    shell.busySteps.clear();
    w->rbHave->click();  // nothing paid yet: no rows
    EXPECT_EQ(w->StringGrid1->rowCount(), kPrizeFirstRow);
    EXPECT_EQ(shell.busySteps, (QList<int>{10}));
    EXPECT_FALSE(shell.busyShown);

    // Going back to the unpaid rows loads them anew without the overlong text, so the save below
    // succeeds. The steps of this load are cleared before the save is measured.
    w->rbNot->click();
    shell.busySteps.clear();
    ASSERT_TRUE(w->btnOKClick());
    EXPECT_EQ(shell.busySteps, (QList<int>{10, 40, 55, 70}));
    EXPECT_FALSE(shell.busyShown);
}

// "锁定客户列" holds columns 0 to 5 at the left while the sheet scrolls right; "取消客户列锁定"
// goes back to 0 to 3. Hidden columns count (1 and 4 are hidden). A scrolling cell made current
// is kept clear of the held ones, a held one keeps the sideways position.
TEST_F(CommissionWindow, ClientColumnsStayInViewWhenLocked)
{
    open();
    // Narrow enough that the sheet does not fit; without a scroll range there would be nothing to
    // hold in view.
    w->resize(640, 400);
    w->show();
    QApplication::processEvents();
    QTableWidget* g = w->StringGrid1;
    shared::FrozenColumns* fixed = w->GridFixedCols;
    QTableView* held = fixed->overlay();
    EXPECT_EQ(w->PopupMenu1->actions(), (QList<QAction*>{w->NFixClient, w->NUnfixClient}));
    EXPECT_EQ(w->NFixClient->text(), QStringLiteral("锁定客户列"));
    EXPECT_EQ(w->NUnfixClient->text(), QStringLiteral("取消客户列锁定"));
    EXPECT_EQ(fixed->count(), 4);
    // Adds up the columns named by the caller. Hidden columns are left out of the lists, as they
    // take no room in the held view although they count towards its number of columns.
    const auto width = [&](std::initializer_list<int> cols) {
        int sum = 0;
        for (int c : cols)
            sum += g->columnWidth(c);
        return sum;
    };
    EXPECT_EQ(fixed->frozenWidth(), width({0, PcSaleDate, PcGetDate}));

    w->NFixClient->trigger();
    EXPECT_EQ(fixed->count(), 6);
    EXPECT_EQ(fixed->frozenWidth(), width({0, PcSaleDate, PcGetDate, PcClient}));
    g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    // If the sheet had not scrolled, the held cells would be in view anyway and the checks below
    // would prove nothing.
    ASSERT_GT(g->horizontalScrollBar()->value(), 0);
    EXPECT_LT(g->visualRect(g->model()->index(3, PcClient)).right(), 0);  // the grid's own cell scrolled away
    // Where each held cell shows, the grid shows the held view with that cell.
    const auto heldAt = [&](int row, int col) {
        const QPoint at = held->viewport()->mapToGlobal(held->visualRect(g->model()->index(row, col)).center());
        const QPoint inGrid = g->viewport()->mapFromGlobal(at);
        return g->viewport()->rect().contains(inGrid) && g->childAt(g->mapFromGlobal(at)) == held->viewport()
               && held->indexAt(held->viewport()->mapFromGlobal(at)) == g->model()->index(row, col);
    };
    for (int col : {0, int(PcSaleDate), int(PcGetDate), int(PcClient)})
        EXPECT_TRUE(heldAt(3, col)) << col;
    // The held view works on the grid's own model, so its texts need no copying, and an index of
    // the grid can be used in either view.
    EXPECT_EQ(held->model()->index(3, PcClient).data().toString(), QStringLiteral("张三"));
    // The first two lie within the held range but are hidden in the grid too; the other two lie
    // beyond it.
    for (int col : {int(PcListNo), int(PcClientId), int(PcGoodsId), int(PcGoodsName)})
        EXPECT_TRUE(held->isColumnHidden(col)) << col;

    // Made current: a held cell keeps the sheet where it is; the next column comes out beside them.
    const int scrolled = g->horizontalScrollBar()->value();
    g->setCurrentCell(3, PcClient);
    EXPECT_EQ(g->horizontalScrollBar()->value(), scrolled);
    g->setCurrentCell(3, PcGoodsName);
    EXPECT_GE(g->visualRect(g->model()->index(3, PcGoodsName)).left(), fixed->frozenWidth());

    // Making the goods name current has moved the sheet, so it is scrolled to the end again before
    // the lock is taken off.
    g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
    w->NUnfixClient->trigger();
    QApplication::processEvents();
    EXPECT_EQ(fixed->count(), 4);
    EXPECT_EQ(fixed->frozenWidth(), width({0, PcSaleDate, PcGetDate}));
    EXPECT_TRUE(heldAt(3, PcGetDate));
    // The client column is out of the held view and, with the sheet at its right end, not seen in
    // the grid either.
    EXPECT_TRUE(held->isColumnHidden(PcClient));
    EXPECT_FALSE(heldAt(3, PcClient));
}

TEST_F(CommissionWindow, StyleTwoArrivesWithTheBusinessDateAndShowsItsColumns)
{
    SysPara.PrizeSheetStyle = QStringLiteral("样式二(百分比)");
    // The style is written to the local parameters as well as to SysPara, so that the two agree
    // when the window opens.
    TDBVarSetup::WriteAPara(QStringLiteral("LocalPara"), QStringLiteral("PrizeSheetStyle"), SysPara.PrizeSheetStyle);
    open();
    EXPECT_EQ(w->cell(PcGiveDate, 2), QStringLiteral("2008-03-10"));
    EXPECT_TRUE(w->StringGrid1->isColumnHidden(PcTax));
    EXPECT_FALSE(w->StringGrid1->isColumnHidden(PcPercent));
    // The window is never shown in this test, so isVisibleTo asks whether the box would be visible
    // with it. Style two has neither reward nor penalty, and the choice of their mode is hidden.
    EXPECT_FALSE(w->eWardSellerMode->isVisibleTo(w));
}

TEST_F(CommissionWindow, SettingsDialogSavesTheRatesOnOkAndTheLocalChoicesAlways)
{
    SysPara.PrizeFromDic = QStringLiteral("Y");
    // A style name that is not in the list makes the box show style one, and that name replaces
    // the unknown one when the dialog closes.
    SysPara.PrizeSheetStyle = QStringLiteral("旧样式");
    {
        TSetPercent_F d(false);
        EXPECT_FALSE(d.ePercentPrize->isEnabled());
        EXPECT_FALSE(d.ePercentAward->isVisibleTo(&d));
        EXPECT_EQ(d.ePrizeSheetStyle->currentText(), QStringLiteral("样式一"));
        // Unticking the dictionary box frees the percent field, which is otherwise locked because
        // the percents come from the goods.
        d.cbPrizeFromDic->click();
        EXPECT_TRUE(d.ePercentPrize->isEnabled());
        d.ePercentTax->setText(QStringLiteral("6"));
        d.cbPrizeNoneZero->setChecked(true);
        d.btnCancel->click();
        EXPECT_FALSE(d.saved);
    }
    EXPECT_EQ(TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("PrizeNoneZero"), QString()), QStringLiteral("Y"));
    EXPECT_EQ(TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("PrizeSheetStyle"), QString()), QStringLiteral("样式一"));
    // The tax typed before cancelling has not reached the database, while the two local choices
    // above have been written.
    EXPECT_EQ(text("select count(*) from sPaEx where Para_ID = 'PercentTax'"), QStringLiteral("0"));

    TSetPercent_F d(true);
    EXPECT_TRUE(d.ePercentAward->isVisibleTo(&d));
    d.ePercentTax->setText(QStringLiteral("6"));
    EXPECT_FALSE(d.ePercentPrize->isEnabled());  // still from the dictionary: saved as it stands
    EXPECT_FALSE(d.ePercentPrize->isEnabled());  // still from the dictionary: its text saved as it stands
    // A quote in the text shows that the value reaches the database unharmed, and that no number
    // is demanded of it here.
    d.ePercentPrize->setText(QStringLiteral("it's"));
    d.ePrizeSheetStyle->setCurrentIndex(2);
    // The style is in SysPara as soon as it is chosen, before OK is pressed.
    EXPECT_EQ(SysPara.PrizeSheetStyle, QStringLiteral("样式三(固定提成)"));
    ASSERT_TRUE(d.btnOKClick());
    EXPECT_TRUE(d.saved);
    EXPECT_EQ(column("select Para_ID || '=' || Para_Name from sPaEx where Para_ID in ('PrizeFromDic', 'PercentTax', "
                     "'PercentPrize', 'PercentAward', 'PercentForfeit') order by Para_ID"),
              (QStringList{"PercentAward=2", "PercentForfeit=2", "PercentPrize=it's", "PercentTax=6", "PrizeFromDic=Y"}));
    // The saved percents are in SysPara at once, so a ledger that asks for its rates next sees
    // them without a restart.
    EXPECT_EQ(CommissionRates::FromSysPara(0).percentPrize, QStringLiteral("it's"));
}

TEST_F(CommissionWindow, TheLedgerReactsToTheSavedSettings)
{
    open();
    // Plays the operator in the dialog: picks style three and presses OK. It must be set before
    // the click below, which returns only after the dialog is done.
    onModal = [](QWidget* dialog) {
        auto* d = qobject_cast<TSetPercent_F*>(dialog);
        ASSERT_NE(d, nullptr);
        d->ePrizeSheetStyle->setCurrentIndex(2);
        d->btnOKClick();
    };
    w->btnSetPercent->click();
    EXPECT_FALSE(w->StringGrid1->isColumnHidden(PcFix));
    // Style one leaves this cell empty, so the date shows that the rows were loaded again and not
    // merely shown with other columns.
    EXPECT_EQ(w->cell(PcGiveDate, 2), QStringLiteral("2008-03-10"));  // reloaded in style three

    // The help text follows the style just saved, not the one the window was opened with.
    w->btnHelp->click();
    EXPECT_EQ(messages.last(), QStringLiteral("提成金额=数量*固定提成\r\n固定提成的值在字典中设置"));
}

} // namespace PRADOMI_TEST_FILE
