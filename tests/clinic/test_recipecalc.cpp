// The case record's grid arithmetic without a window: the dose unit from a goods pattern (规格), the
// Chinese, Western and fee totals, the fixed fee rows with and without the registration fee, the
// refusals that guard them, the cells the user may enter and the default dose of a picked item.
#include <gtest/gtest.h>

#include "clinic/recipecalc.h"
#include "core/tmvars_format.h"

namespace PRADOMI_TEST_FILE {

using namespace clinic;

namespace {

// The price is a function, so the calculation decides when to read it. The lambda copies regPrice,
// since a reference to the parameter would dangle once this returns.
RecipeCalcOptions calcOptions(bool notGHFee = false, const QString& regPrice = QStringLiteral("5"))
{
    RecipeCalcOptions o;
    o.notGHFee = notGHFee;
    o.regFeePrice = [regPrice] { return regPrice; };
    return o;
}

// The quantity is the one per dose; the total quantity and the amount stay empty until a
// recalculation fills them.
RecCnLine cnLine(const char* id, const char* name, const char* perDose, const char* price)
{
    RecCnLine l;
    l.Material_ID = QString::fromUtf8(id);
    l.Material_Name = QString::fromUtf8(name);
    l.Unit_Num = QString::fromUtf8(perDose);
    l.Unit_Price = QString::fromUtf8(price);
    return l;
}

// Takes the total quantity, which the Western amount is worked out from, and leaves the single
// dose empty.
RecWestLine westLine(const char* name, const char* sum, const char* price)
{
    RecWestLine l;
    l.Material_ID = QStringLiteral("W1");
    l.Material_Name = QString::fromUtf8(name);
    l.Sum_Num = QString::fromUtf8(sum);
    l.Unit_Price = QString::fromUtf8(price);
    return l;
}

// One text per fee row lets a test compare identity, order and amount at once. A row whose amount
// is still empty ends in a blank, as in "FW000002 西药费 ".
QStringList feeRows(const RecRecipeDraft& d)
{
    QStringList out;
    for (const RecFeeLine& l : d.fee)
        out << l.Material_ID + QLatin1Char(' ') + l.Material_Name + QLatin1Char(' ') + l.Fee_Amt;
    return out;
}

class RecipeCalc : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These formats are global and decide the expected texts: quantities keep at most two
        // decimals without trailing zeros, amounts show exactly two.
        TMVarsFormat::NumFmt = QStringLiteral("0.##");
        TMVarsFormat::AmtFmtPlain = QStringLiteral("#####0.00");
    }
};

} // namespace

TEST_F(RecipeCalc, DoseUnitFromPattern)
{
    // No plain rule such as "the last unit" covers the table: 10mg/2ml gives ml but 0.5g/10ml
    // gives g, and 5mg/10ml:1g gives ml. A change to the parsing has to keep each of these; a
    // pattern without a known unit gives an empty text.
    const struct {
        const char* spec;
        const char* unit;
    } cases[] = {{"10mg/2ml", "ml"}, {"2ml:10mg", "mg"}, {"0.5g/10ml", "g"}, {"5ml", "ml"},  {"", ""},
                 {"0.25g", "g"},      {"10mg", "mg"},    {"片", ""},          {"1g:5mg", "mg"}, {"5mg/10ml:1g", "ml"}};
    for (const auto& c : cases)
        EXPECT_EQ(DoseUnitFromSpec(QString::fromUtf8(c.spec)), QString::fromUtf8(c.unit)) << c.spec;
}

// 7 doses of 10 at 0.5: 总剂量 70, 金额 35.00, fee row 1 the Chinese total; a text in a number
// cell counts 0; a changed 剂(服)数 recomputes every line.
TEST_F(RecipeCalc, ChineseTotalsFollowTheDoses)
{
    RecRecipeDraft d;
    d.Ji_Num = QStringLiteral("7");
    // The third line has no name and the fourth has text for its quantity, so the first is to be
    // skipped and the second reckoned as zero.
    d.cn = {cnLine("C1", "甘草", "10", "0.5"), cnLine("C2", "当归", "3", "1.2"), cnLine("C3", "", "9", "9"),
            cnLine("C4", "黄芪", "abc", "2")};
    RecalcChineseTotals(d, calcOptions());
    const struct {
        int i;
        const char* total;
        const char* amount;
    } lines[] = {{0, "70", "35.00"}, {1, "21", "25.20"}, {3, "0", "0.00"}};
    for (const auto& l : lines) {
        EXPECT_EQ(d.cn[l.i].Do_Num, QString::fromUtf8(l.total)) << l.i;
        EXPECT_EQ(d.cn[l.i].Amount, QString::fromUtf8(l.amount)) << l.i;
    }
    EXPECT_EQ(d.cn[2].Do_Num, QString()) << "an unnamed row is left alone";
    // 70 + 21 + 0 doses and 35.00 + 25.20 + 0.00 money; the 9 at 9 of the unnamed line enters
    // neither sum.
    EXPECT_EQ(d.SumDo_Num1, "91");
    EXPECT_EQ(d.SumDo_Amt1, "60.20");
    // The recalculation also creates the fixed rows in a list that was empty. The Western row has
    // no amount yet, because its totals have not run, and counts nothing in 60.20 + 5.00.
    EXPECT_EQ(feeRows(d), QStringList({"FW000001 中药费 60.20", "FW000002 西药费 ", "FW000000 挂号费 5.00"}));
    EXPECT_EQ(d.SumFee_Amt3, "65.20");

    // Two doses give 20 at 0.5 and 6 at 1.2, that is 10.00 + 7.20. The fee row has to follow the
    // new total and not keep the 60.20.
    d.Ji_Num = QStringLiteral("2");
    RecalcChineseTotals(d, calcOptions());
    EXPECT_EQ(d.cn[0].Do_Num, "20");
    EXPECT_EQ(d.cn[0].Amount, "10.00");
    EXPECT_EQ(d.SumDo_Amt1, "17.20");
    EXPECT_EQ(d.fee[0].Fee_Amt, "17.20");
    // Quantities are rounded to their display before they are multiplied.
    d.Ji_Num = QStringLiteral("3");
    // 0.333 for 3 doses is 0.999, which the format shows as 1, and 1 at 3 makes 3.00. Had the
    // 0.333 been cut to 0.33 beforehand, the quantity would read 0.99.
    d.cn = {cnLine("C1", "甘草", "0.333", "3")};
    RecalcChineseTotals(d, calcOptions());
    EXPECT_EQ(d.cn[0].Do_Num, "1");
    EXPECT_EQ(d.cn[0].Amount, "3.00");
}

TEST_F(RecipeCalc, WesternAndFeeTotals)
{
    RecRecipeDraft d;
    // The second line's quantity is no number and counts 0; the third has no name, so its 5 at 5
    // stays out of both totals.
    d.west = {westLine("阿莫西林", "2", "12.5"), westLine("维C", "x", "3"), westLine("", "5", "5")};
    d.west[0].Do_Num = QStringLiteral("500");  // the single dose takes no part
    RecalcWesternTotals(d, calcOptions());
    EXPECT_EQ(d.west[0].Amount, "25.00");
    EXPECT_EQ(d.west[1].Amount, "0.00");
    EXPECT_EQ(d.Sum_Num2, "2");
    EXPECT_EQ(d.SumDo_Amt2, "25.00");
    // Row 1 shows the Chinese 总金额 box, empty until the Chinese totals ran.
    EXPECT_EQ(feeRows(d), QStringList({"FW000001 中药费 ", "FW000002 西药费 25.00", "FW000000 挂号费 5.00"}));
    // A service item below the fixed rows, and one without a name that does not count.
    RecFeeLine service;
    service.Material_ID = QStringLiteral("FW000009");
    service.Material_Name = QStringLiteral("针灸");
    service.Fee_Amt = QStringLiteral("30");
    RecFeeLine unnamed;
    unnamed.Fee_Amt = QStringLiteral("99");
    d.fee << service << unnamed;
    // Adds up the rows as they stand, without going over the lines again: 25.00 + 5.00 + 30 is
    // 60.00. The empty Chinese amount counts 0 and the unnamed 99 is left out.
    RecalcFeeTotal(d);
    EXPECT_EQ(d.SumFee_Amt3, "60.00");
}

// Row 3 is the registration fee at its dictionary price once; a typed amount survives later
// recalculations. With ReciNotGHFee row 3 is an ordinary row that the totals leave alone.
TEST_F(RecipeCalc, FixedFeeRows)
{
    int priceReads = 0;
    RecipeCalcOptions opt = calcOptions();
    // Counts the reads of the price, so that the test can tell a price kept from one fetched again
    // with the same value.
    opt.regFeePrice = [&] {
        ++priceReads;
        return QStringLiteral("8");
    };
    RecRecipeDraft d;
    d.Ji_Num = QStringLiteral("1");
    d.cn = {cnLine("C1", "甘草", "2", "3")};
    RecalcChineseTotals(d, opt);
    EXPECT_EQ(feeRows(d), QStringList({"FW000001 中药费 6.00", "FW000002 西药费 ", "FW000000 挂号费 8.00"}));
    // Stands for the user typing over the amount. The two recalculations that follow must take the
    // row as already filled.
    d.fee[2].Fee_Amt = QStringLiteral("12.50");
    RecalcChineseTotals(d, opt);
    RecalcWesternTotals(d, opt);
    EXPECT_EQ(d.fee[2].Fee_Amt, "12.50");
    // One read over three recalculations: the price is asked for when the row is first filled and
    // not afterwards.
    EXPECT_EQ(priceReads, 1);
    EXPECT_EQ(d.SumFee_Amt3, "18.50");

    RecRecipeDraft plain;
    plain.Ji_Num = QStringLiteral("1");
    RecFeeLine own;
    own.Material_ID = QStringLiteral("FW000007");
    own.Material_Name = QStringLiteral("换药");
    own.Fee_Amt = QStringLiteral("4");
    // The two blank rows stand where the fixed rows belong and are filled in place; the third is
    // the user's own and must not be turned into the registration fee.
    plain.fee = {RecFeeLine{}, RecFeeLine{}, own};
    RecalcChineseTotals(plain, calcOptions(true));
    // With no Chinese lines the total is 0.00 and not empty, because the Chinese calculation did
    // run; the Western one did not.
    EXPECT_EQ(feeRows(plain), QStringList({"FW000001 中药费 0.00", "FW000002 西药费 ", "FW000007 换药 4"}));
    EXPECT_EQ(plain.SumFee_Amt3, "4.00");
    RecRecipeDraft empty;
    RecalcWesternTotals(empty, calcOptions(true));
    // The rows are created here by the Western calculation, so either of the two can be the first
    // to run on an empty draft.
    EXPECT_EQ(empty.fee.size(), 2) << "without the registration fee two fixed rows";
}

TEST_F(RecipeCalc, FixedFeeRowRefusals)
{
    // Both functions take only the row, counted from 1, and return the message to show; an empty
    // text means the action is allowed.
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(FeeRowEditRefusal(row), row <= 3 ? QStringLiteral("前三行不能编辑！") : QString()) << row;
        EXPECT_EQ(FeeRowDeleteRefusal(row), row <= 3 ? QStringLiteral("前三行不能删除！") : QString()) << row;
    }
    // Inserting before a row pushes that row down, so it is refused up to the last fixed row;
    // inserting after one is refused only while another fixed row follows. With three fixed rows,
    // before 3 is refused and after 3 allowed; with two, before 3 and after 2 are both allowed.
    const struct {
        int row;
        bool before;
        bool notGH;
        const char* text;
    } cases[] = {
        {1, true, false, "前三行不能向前插入行！"}, {3, true, false, "前三行不能向前插入行！"}, {4, true, false, ""},
        {2, true, true, "前两行不能向前插入行！"},  {3, true, true, ""},
        {1, false, false, "前两行不能向后插入行！"}, {2, false, false, "前两行不能向后插入行！"}, {3, false, false, ""},
        {1, false, true, "前一行不能向后插入行！"},  {2, false, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FeeRowInsertRefusal(c.row, c.before, c.notGH), QString::fromUtf8(c.text))
            << c.row << c.before << c.notGH;
}

TEST_F(RecipeCalc, CellsTheUserMayEnter)
{
    // Browsing closes even a cell that is otherwise open. The modify and stored flags work
    // together: a stored line keeps its goods and scan cells closed while its price stays open,
    // and a new line in the same mode may still choose goods. In the fee grid the first two
    // amounts are computed and closed, while the third can be typed.
    const struct {
        RecGrid grid;
        int col;
        int row;
        bool browsing, modify, stored, notGH;
        bool selectable;
    } cases[] = {
        {RecGrid::Chinese, cncol::UnitNum, 1, false, false, false, false, true},
        {RecGrid::Chinese, cncol::UnitNum, 1, true, false, false, false, false},  // browse: nothing
        {RecGrid::Chinese, cncol::Name, 1, false, false, false, false, false},
        {RecGrid::Chinese, cncol::DoNum, 1, false, false, false, false, false},
        {RecGrid::Chinese, cncol::Amount, 1, false, false, false, false, false},
        {RecGrid::Chinese, cncol::Unit, 1, false, false, false, false, false},
        {RecGrid::Chinese, cncol::GoodsId, 2, false, true, true, false, false},  // a stored line's goods
        {RecGrid::Chinese, cncol::Scan, 2, false, true, true, false, false},
        {RecGrid::Chinese, cncol::GoodsId, 2, false, true, false, false, true},   // a new line in modify
        {RecGrid::Chinese, cncol::Price, 2, false, true, true, false, true},
        {RecGrid::Western, westcol::DoNum, 1, false, false, false, false, true},
        {RecGrid::Western, westcol::Amount, 1, false, false, false, false, false},
        {RecGrid::Western, westcol::Pattern, 1, false, false, false, false, false},
        {RecGrid::Western, westcol::Name, 1, false, false, false, false, false},
        {RecGrid::Fee, feecol::Remark, 1, false, false, false, false, true},
        {RecGrid::Fee, feecol::Amount, 2, false, false, false, false, false},
        {RecGrid::Fee, feecol::FeeId, 1, false, false, false, false, false},
        {RecGrid::Fee, feecol::Amount, 3, false, false, false, false, true},
        {RecGrid::Fee, feecol::FeeId, 3, false, false, false, false, false},
        {RecGrid::Fee, feecol::FeeId, 3, false, false, false, true, true},  // ReciNotGHFee: row 3 ordinary
        {RecGrid::Fee, feecol::Name, 4, false, false, false, false, false},
        {RecGrid::Fee, feecol::FeeId, 4, false, false, false, false, true},
    };
    // The enum is printed as a number, as the message has to name the grid, column and row of the
    // failing case.
    for (const auto& c : cases)
        EXPECT_EQ(CellSelectable(c.grid, c.col, c.row, c.browsing, c.modify, c.stored, c.notGH), c.selectable)
            << int(c.grid) << " col " << c.col << " row " << c.row;
}

// A picked item's dose: the dictionary's Def_Num unless HideDefOutNum, "1" for nothing or 0; a
// typed dose stays. The Western row takes its dose unit from the goods pattern (规格).
TEST_F(RecipeCalc, PickedGoodsFillTheRow)
{
    // A current "0" gives 1 although the dictionary says 3: a zero that is already there keeps the
    // dictionary out and is then itself replaced. Only an empty dose takes the dictionary's value.
    const struct {
        const char* current;
        const char* defNum;
        bool hide;
        const char* dose;
    } cases[] = {{"", "3", false, "3"}, {"", "3", true, "1"},  {"", "", false, "1"},  {"", "0", false, "1"},
                 {"5", "3", false, "5"}, {"0", "3", false, "1"}, {"", "2.5", false, "2.5"}};
    for (const auto& c : cases)
        EXPECT_EQ(DefaultDose(QString::fromUtf8(c.current), QString::fromUtf8(c.defNum), c.hide), QString::fromUtf8(c.dose))
            << c.current << "/" << c.defNum << "/" << c.hide;

    PickedGoods g{QStringLiteral("690001"), QStringLiteral("G1"), QStringLiteral("注射液"), QStringLiteral("10mg/2ml"),
                  QStringLiteral("支"), QStringLiteral("2.5"), QStringLiteral("4")};
    RecRecipeDraft d;
    // The filled Chinese line is reckoned at once with the draft's doses: 4 for 3 doses is 12, and
    // 12 at 2.5 is 30.00. The price is also brought to two decimals.
    d.Ji_Num = QStringLiteral("3");
    RecCnLine cn;
    FillCnLine(cn, g, d, calcOptions());
    EXPECT_EQ(QStringList({cn.ScanNo, cn.Material_ID, cn.Unit_Num, cn.Do_Num, cn.Unit_Price, cn.Amount}),
              QStringList({"690001", "G1", "4", "12", "2.50", "30.00"}));
    RecWestLine west;
    RecipeCalcOptions pre = calcOptions();
    // With this option the Western line is left without a price, although the picked item has one.
    pre.preRePrice = true;
    FillWestLine(west, g, pre, true);
    // The dose is 1 and not the item's 4, and 10mg/2ml gives ml, the same answer as in the table
    // of patterns above.
    EXPECT_EQ(QStringList({west.Do_Num, west.DoNum_Unit, west.Unit_Price}), QStringList({"1", "ml", ""}));
    RecFeeLine fee;
    FillFeeLine(fee, g);
    // The fee row takes the item's price as its amount, in the money format, so 2.5 becomes 2.50.
    EXPECT_EQ(fee.Fee_Amt, "2.50");
}

} // namespace PRADOMI_TEST_FILE
