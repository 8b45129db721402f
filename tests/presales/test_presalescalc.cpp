// The pre-sales arithmetic as tables: unit price and discount, rounding, discount amounts, totals,
// the document discount's range, the price column by business type, the editable cells.
#include <gtest/gtest.h>

#include "core/tmvars_format.h"
#include "presales/presalescalc.h"
#include "presales/presalesdraft.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using presales::CalcOptions;
using shared::DocLine;
using shared::LineRole;

// Builds a named line with the four typed inputs. The name matters, since CacuLines leaves out a
// line without one. Amt and FitPrice stay unset, so whatever the tests read there was written by
// the calculation.
DocLine calcLine(const char* num, const char* retail, const char* agio, const char* unit)
{
    DocLine l;
    l.set(LineRole::GoodsName, QStringLiteral("阿莫西林"));
    l.set(LineRole::Num, QString::fromLatin1(num));
    l.set(LineRole::RefPrice, QString::fromLatin1(retail));
    l.set(LineRole::Agio, QString::fromLatin1(agio));
    l.set(LineRole::UnitPrice, QString::fromLatin1(unit));
    return l;
}

TEST(PresalesCalc, LinesByDiscountModeAsOneTable)
{
    // cacuAgio tells which side is the input. False derives the unit price, 10 * 0.88 = 8.80, then
    // the amount, 3 * 8.8 = 26.4. True derives the discount, 8.5 / 10 = 0.85, and leaves the unit
    // price as typed. With a retail price of 0 there is nothing to divide by, so the typed
    // discount stays and is only rounded: 0.875 gives 0.88. The discount amount is per piece: 10 -
    // 9 = 1.00 although the quantity is 2.
    struct Case {
        const char* num; const char* retail; const char* agio; const char* unit; bool cacuAgio; bool fit;
        const char* wantAgio; const char* wantUnit; const char* wantAmt; const char* wantFit;
    } cases[] = {
        // The discount typed: the unit price follows, the amount in the quantity format.
        {"3", "10", "0.88", "", false, false, "0.88", "8.80", "26.4", ""},
        {"1", "10", "", "", false, false, "", "0.00", "0", ""},
        {"x", "10", "1", "", false, false, "1", "10.00", "0", ""},  // an invalid quantity counts 0
        // The unit price typed: the discount follows, rounded to two decimals.
        {"2", "10", "1", "8.5", true, false, "0.85", "8.5", "17", ""},
        {"1", "0", "0.875", "8.5", true, false, "0.88", "8.5", "8.5", ""},
        {"1", "0", "0.125", "1", true, false, "0.12", "1", "1", ""},
        {"1", "0", "0.135", "1", true, false, "0.14", "1", "1", ""},
        // The discount amount only with CacuFitPrice.
        {"2", "10", "0.9", "", false, true, "0.9", "9.00", "18", "1.00"},
        {"2", "10", "0.9", "", false, false, "0.9", "9.00", "18", ""},
    };
    for (const Case& c : cases) {
        DocLine l = calcLine(c.num, c.retail, c.agio, c.unit);
        presales::CacuLine(l, CalcOptions{c.cacuAgio, c.fit});
        // The inputs go into each failure text because EXPECT does not stop the loop and several
        // rows may fail in one run.
        const QString at = QStringLiteral("%1 %2 %3 %4 %5").arg(c.num, c.retail, c.agio, c.unit).arg(c.cacuAgio);
        EXPECT_EQ(l.text(LineRole::Agio), c.wantAgio) << qPrintable(at);
        EXPECT_EQ(l.text(LineRole::UnitPrice), c.wantUnit) << qPrintable(at);
        EXPECT_EQ(l.text(LineRole::Amt), c.wantAmt) << qPrintable(at);
        EXPECT_EQ(l.text(LineRole::FitPrice), c.wantFit) << qPrintable(at);
    }
}

TEST(PresalesCalc, RoundsDiscountsHalfToEven)
{
    // A tie goes to the even second decimal: 0.125 down to 0.12, 0.135 up to 0.14, 0.885 down to
    // 0.88. Neither 0.135 nor 0.885 is exact in binary, so the rounding has to treat them as the
    // decimal ties they are written as.
    const std::pair<double, double> cases[] = {{0.125, 0.12}, {0.135, 0.14}, {0.885, 0.88}, {0.8, 0.8}, {1.0, 1.0}, {0.004, 0.0}};
    for (auto [in, want] : cases)
        EXPECT_DOUBLE_EQ(presales::RoundAgio(in), want) << in;
}

TEST(PresalesCalc, TotalsStopAtAQuantityBeyondTheLimit)
{
    ScriptedMessages msgs;
    // The named lines give 3 + 2 = 5 pieces and 26.4 + 10 = 36.4. The discount amounts add up per
    // piece, 10 - 8.8 = 1.2 plus 0, and are not multiplied by the quantity.
    shared::DocLines lines{calcLine("3", "10", "0.88", ""), calcLine("2", "5", "1", ""), DocLine()};
    lines[2].set(LineRole::Num, QStringLiteral("7"));  // no name: left out
    presales::PresalesTotals t = presales::CacuLines(lines, CalcOptions{false, true});
    // A badRow of 0 means that no line was refused, so rows count from 1.
    EXPECT_EQ(t.badRow, 0);
    EXPECT_EQ(t.lines, 2);
    EXPECT_DOUBLE_EQ(t.num, 5);
    EXPECT_NEAR(t.amt, 36.4, 1e-9);
    EXPECT_NEAR(t.fitPrice, 1.2, 1e-9);
    EXPECT_TRUE(msgs.shown.isEmpty());

    lines[1].set(LineRole::Num, QStringLiteral("99999999999999"));
    // The row is given by hand because badRow has to name the document's row, here 2, and not the
    // list index 1.
    lines[1].row = 2;
    // A marker: it survives only if the calculation stops before it writes the amount of the
    // refused line.
    lines[1].set(LineRole::Amt, QStringLiteral("old"));
    t = presales::CacuLines(lines, CalcOptions{});
    EXPECT_EQ(t.badRow, 2);
    EXPECT_EQ(lines[1].text(LineRole::Amt), "old");
    EXPECT_EQ(msgs.texts(), QStringList({"数字越界，数字不能大于9999999999999"}));
}

TEST(PresalesCalc, DocumentDiscountRange)
{
    ScriptedMessages msgs;
    using C = presales::TotalAgioCheck;
    // The accepted range is above 0 up to and including 1, and blanks alone count as no entry. The
    // huge number is also above one but yields BadNumber, so the number check has to come before
    // the range check.
    const std::pair<const char*, C> cases[] = {{"", C::Blank}, {"  ", C::Blank}, {"0", C::NotPositive}, {"1.2", C::AboveOne},
                                               {"0.8", C::Ok},  {"1", C::Ok},    {"99999999999999", C::BadNumber}};
    for (auto [text, want] : cases)
        EXPECT_EQ(presales::CheckTotalAgio(QString::fromLatin1(text)), want) << text;
    EXPECT_EQ(presales::TotalAgioMessage(C::AboveOne, "折扣"), "折扣最大值为1.0，表示不打折！示例：0.8表示打八折。");
    EXPECT_EQ(presales::TotalAgioMessage(C::NotPositive, "折扣"), "折扣值必须>0！示例：0.88表示打八八折。");
    EXPECT_EQ(presales::TotalAgioMessage(C::BadNumber, "折扣"), "数字格式输入错误！");
    EXPECT_EQ(presales::TotalAgioQuestion("折扣", "0.8"), "当前单据的所有折扣都将被设置为0.8，继续吗？");
}

TEST(PresalesCalc, PriceColumnByBusinessType)
{
    EXPECT_EQ(presales::RefPriceTitle("1", "批发"), "批发价");
    EXPECT_EQ(presales::RefPriceTitle("4", "销售退货"), "零售价");
    EXPECT_EQ(presales::RefPriceTitle("2", "零售"), "零售价");
    EXPECT_EQ(presales::RefPriceTitle("3", "会员价"), "会员价");
    // Types 1 and 6 count as wholesale. RepricesOnChange is true only where a change crosses
    // between wholesale and the rest: 2 to 1 and 1 to 3 do, 2 to 3 stays on the retail side.
    EXPECT_TRUE(presales::WholesaleBizType("1", ""));
    EXPECT_TRUE(presales::WholesaleBizType("6", "优惠销售"));
    EXPECT_FALSE(presales::WholesaleBizType("2", "零售"));
    EXPECT_TRUE(presales::RepricesOnChange("2", "1"));
    EXPECT_TRUE(presales::RepricesOnChange("1", "3"));
    EXPECT_FALSE(presales::RepricesOnChange("2", "3"));
    // The arguments are the present column title, then the new type and its name. The target title
    // in the question follows from the new type.
    EXPECT_EQ(presales::RepriceQuestion("零售价", "1", "零售"), "零售价将被自动更新为批发价，继续吗？");
    EXPECT_EQ(presales::RepriceQuestion("批发价", "2", "批发"), "批发价将被自动更新为零售价，继续吗？");
    EXPECT_EQ(presales::DefaultClientType("02"), "01");
    EXPECT_EQ(presales::DefaultClientType("04"), "01");
    EXPECT_EQ(presales::DefaultClientType("03"), "03");
}

TEST(PresalesCalc, SelectableCellsAsOneTable)
{
    namespace col = presales::col;
    // The modes are A for new, E for modify and 0 for browse. A line already saved keeps its
    // goods, so only quantity, prices, discount and remark stay open, whether simple or not.
    // cacuAgio opens the unit price, and browsing closes every cell whatever the other flags say.
    struct Case {
        const char* caption; char mode; bool simple; bool cacuAgio; bool saved; QList<int> selectable;
    } cases[] = {
        {"报价单", 'A', false, false, false, {col::BarNo, col::GoodsId, col::Num, col::RetailPrice, col::Agio, col::RowRemark}},
        {"报价单", 'A', false, true, false,
         {col::BarNo, col::GoodsId, col::Num, col::RetailPrice, col::Agio, col::UnitPrice, col::RowRemark}},
        {"报价单", 'A', true, false, false,
         {col::BarNo, col::Name, col::Pattern, col::Unit, col::Color, col::Num, col::RetailPrice, col::Agio, col::Origin,
          col::RowRemark}},
        {"修改报价单", 'E', true, false, true, {col::Num, col::RetailPrice, col::Agio, col::RowRemark}},
        {"修改报价单", 'E', true, false, false,
         {col::BarNo, col::Name, col::Num, col::RetailPrice, col::Agio, col::RowRemark}},
        {"修改报价单", 'E', false, false, true, {col::Num, col::RetailPrice, col::Agio, col::RowRemark}},
        {"浏览报价单", '0', false, true, true, {}},
    };
    for (const Case& c : cases) {
        presales::PresalesCellState s{QString::fromUtf8(c.caption), QLatin1Char(c.mode), c.simple, c.cacuAgio, c.saved};
        QList<int> got;
        // Columns are collected in ascending number, so each expected list has to be written in
        // column order. ListNo is the last one asked.
        for (int column = 0; column <= col::ListNo; ++column)
            if (presales::PresalesCellSelectable(column, s))
                got.append(column);
        EXPECT_EQ(got, c.selectable) << c.caption << ' ' << c.mode << c.simple << c.cacuAgio << c.saved;
    }
}

}  // namespace PRADOMI_TEST_FILE
