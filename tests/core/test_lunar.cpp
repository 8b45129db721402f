/*
 * Checks the solar to lunar conversion, the lengths of lunar months and years, the solar terms and
 * the Chinese texts built on them. The core functions work on a day number counted from
 * 1901-01-01, which dayNo makes, while the TMVarsLunar functions take a QDate and give text.
 * Reference days pin single answers, and sweeps over the years 1901 to 2050 check the shape of the
 * tables as a whole. Input outside the tables must give an invalid date, a 0 or an empty text.
 */
#include <gtest/gtest.h>

#include "core/lunar.h"
#include "core/tmvars_lunar.h"
#include "support/qtprint.h"

#include <QDate>

namespace PRADOMI_TEST_FILE {

namespace {

// Day 0 is 1901-01-01, so 1901-02-19 is day 49 and 1900-12-31 is day -1.
int dayNo(int y, int m, int d)
{
    return int(QDate(1901, 1, 1).daysTo(QDate(y, m, d)));
}

} // namespace

TEST(Lunar, DatesOnReferenceDays)
{
    // The solar date first, then the lunar year, month, day and leap flag expected for it.
    struct Case {
        int y, m, d;
        int ly, lm, ld;
        bool leap;
    };
    // The leap month repeats the number of the month before it: 2020-04-23 and 2020-05-23 both
    // give month 4 day 1, and the leap flag alone tells them apart.
    const Case cases[] = {
        {1901, 1, 1, 1900, 11, 11, false},    // before lunar 1901
        {1901, 1, 19, 1900, 11, 29, false},
        {1901, 1, 20, 1900, 12, 1, false},
        {1901, 2, 19, 1901, 1, 1, false},     // lunar 1901 begins on day 49
        {2000, 2, 5, 2000, 1, 1, false},
        {2006, 1, 29, 2006, 1, 1, false},
        {2006, 2, 4, 2006, 1, 7, false},
        {2008, 2, 7, 2008, 1, 1, false},
        {2020, 1, 25, 2020, 1, 1, false},
        {2020, 4, 23, 2020, 4, 1, false},
        {2020, 5, 23, 2020, 4, 1, true},      // leap fourth month
        {2020, 6, 21, 2020, 5, 1, false},
        {2010, 9, 22, 2010, 8, 15, false},
        {1987, 7, 26, 1987, 6, 1, true},
        {2023, 3, 22, 2023, 2, 1, true},
        {2033, 12, 22, 2033, 11, 1, true},
        {2051, 2, 10, 2050, 12, 29, false},   // the last day the tables cover
    };
    for (const auto& c : cases) {
        const LunarDate l = DaysToLunar(dayNo(c.y, c.m, c.d));
        const std::string at = QStringLiteral("%1-%2-%3").arg(c.y).arg(c.m).arg(c.d).toStdString();
        EXPECT_EQ(l.year, c.ly) << at;
        EXPECT_EQ(l.month, c.lm) << at;
        EXPECT_EQ(l.day, c.ld) << at;
        EXPECT_EQ(l.leap, c.leap) << at;
    }
    // One day past either end of the range must come back invalid.
    EXPECT_FALSE(DaysToLunar(dayNo(2051, 2, 11)).isValid());
    EXPECT_FALSE(DaysToLunar(-1).isValid());
}

TEST(Lunar, MonthAndYearLengths)
{
    // The answer is the number of the repeated month, or 0 for a year without one, as in 2021.
    EXPECT_EQ(LeapMonthOf(1903), 5);
    EXPECT_EQ(LeapMonthOf(1906), 4);
    EXPECT_EQ(LeapMonthOf(1909), 2);
    EXPECT_EQ(LeapMonthOf(1911), 6);
    EXPECT_EQ(LeapMonthOf(2006), 7);
    EXPECT_EQ(LeapMonthOf(2020), 4);
    EXPECT_EQ(LeapMonthOf(2023), 2);
    EXPECT_EQ(LeapMonthOf(2021), 0);
    // 2020: fourth month 04-23 to 05-22 (30 days), leap fourth month 05-23 to 06-20 (29 days).
    EXPECT_EQ(LunarMonthDays(2020, 4).days, 30);
    // A leap month is asked for under the plain month number and its length comes back separately,
    // so month 4 of 2020 has 30 + 29 days.
    EXPECT_EQ(LunarMonthDays(2020, 4).leapDays, 29);
    EXPECT_EQ(LunarMonthDays(2020, 5).leapDays, 0);
    EXPECT_EQ(LunarMonthDays(1900, 3).days, 30);
    EXPECT_EQ(LunarMonthDays(1900, 3).leapDays, 0);
    // A lunar year is the span between two new years.
    EXPECT_EQ(LunarYearDays(2020), dayNo(2021, 2, 12) - dayNo(2020, 1, 25));
    // This comes to 385 days, the upper bound that the sweep below allows for a leap year.
    EXPECT_EQ(LunarYearDays(2006), dayNo(2007, 2, 18) - dayNo(2006, 1, 29));
    // Every lunar year of the tables has 12 or 13 months of 29 or 30 days.
    for (int y = 1901; y <= 2050; ++y) {
        const int days = LunarYearDays(y);
        EXPECT_TRUE(LeapMonthOf(y) ? days >= 383 && days <= 385 : days >= 353 && days <= 355) << y;
    }
}

TEST(Lunar, SolarTermsOnReferenceDays)
{
    // Here no runs from 1 to 24, and 0 means that no term falls on the day.
    struct Case {
        int y, m, d, no;
    };
    // A term belongs to its one day: 1901-01-06 gives 1 and the next day gives 0. The last two
    // rows lie outside the table years.
    const Case cases[] = {
        {1901, 1, 6, 1},  {1901, 1, 21, 2},  {1901, 1, 7, 0},   {2006, 2, 4, 3},  {2006, 2, 19, 4},
        {2008, 4, 4, 7},  {2008, 4, 20, 8},  {2024, 3, 5, 5},   {2024, 3, 20, 6}, {2024, 3, 15, 0},
        {2021, 12, 21, 24}, {2021, 12, 22, 0}, {2024, 2, 4, 3}, {2030, 12, 22, 24},
        {1900, 1, 6, 0},  {2051, 1, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SolarTermNo(c.y, c.m, c.d), c.no) << c.y << '-' << c.m << '-' << c.d;
    // Two terms in every month of the tables.
    for (int y = 1901; y <= 2050; ++y)
        for (int m = 1; m <= 12; ++m) {
            int found = 0;
            // The comparison adds 1 for a day with a term, whatever its number is.
            for (int d = 1; d <= QDate(y, m, 1).daysInMonth(); ++d)
                found += SolarTermNo(y, m, d) != 0;
            EXPECT_EQ(found, 2) << y << '-' << m;
        }
    EXPECT_EQ(SolarTermName(1), QStringLiteral("小寒"));
    EXPECT_EQ(SolarTermName(24), QStringLiteral("冬至"));
    EXPECT_EQ(SolarTermName(0), QString());
}

TEST(Lunar, Names)
{
    // The cycle of 10 stems and 12 branches starts at 甲子 in 1984; 2006 is 22 years on, so stem 2
    // is 丙 and branch 10 is 戌, counting from 0.
    EXPECT_EQ(LunarYearName(2006), QStringLiteral("丙戌狗年"));
    EXPECT_EQ(LunarYearName(2023), QStringLiteral("癸卯免年"));
    EXPECT_EQ(LunarYearName(1984), QStringLiteral("甲子鼠年"));
    // The flag chooses between 正月 and 一月 for the first month.
    EXPECT_EQ(LunarMonthName(1, true), QStringLiteral("正月"));
    EXPECT_EQ(LunarMonthName(1, false), QStringLiteral("一月"));
    EXPECT_EQ(LunarMonthName(10, true), QStringLiteral("十月"));
    EXPECT_EQ(LunarMonthName(11, true), QStringLiteral("十一月"));
    EXPECT_EQ(LunarMonthName(12, false), QStringLiteral("十二月"));
    // These days sit where the prefix changes: 初 up to 10, 十 up to 19, 廿 from 21, with 20 and 30
    // written out.
    const std::pair<int, const char*> days[] = {{1, "初一"}, {10, "初十"}, {11, "十一"}, {19, "十九"},
                                                {20, "二十"}, {21, "廿一"}, {29, "廿九"}, {30, "三十"}};
    for (const auto& [d, name] : days)
        EXPECT_EQ(LunarDayName(d), QString::fromUtf8(name)) << d;
}

TEST(Lunar, TextsOfTMVars)
{
    // The term follows a space, and that space stays when the day has no term, as the next line
    // shows.
    EXPECT_EQ(TMVarsLunar::LunarDateText(QDate(2006, 2, 4)), QStringLiteral("丙戌狗年正月初七 立春"));
    EXPECT_EQ(TMVarsLunar::LunarDateText(QDate(2006, 2, 5)), QStringLiteral("丙戌狗年正月初八 "));
    // The text carries no leap mark, so this day reads the same as 2020-04-23 would.
    EXPECT_EQ(TMVarsLunar::SolarToLunarText(QDate(2020, 5, 23)), QStringLiteral("2020-4-1"));
    EXPECT_EQ(TMVarsLunar::SolarToLunarText(QDate(2010, 9, 22)), QStringLiteral("2010-8-15"));
    EXPECT_EQ(TMVarsLunar::SolarToLunarText(QDate(1899, 12, 31)), QString());
    // The QDate here only carries a lunar year, month and day; the result is the solar date,
    // padded with zeros.
    EXPECT_EQ(TMVarsLunar::LunarToSolar(QDate(2010, 8, 15)), QStringLiteral("2010-09-22"));
    // The first of the fourth month of 2020 comes before the leap one.
    EXPECT_EQ(TMVarsLunar::LunarToSolar(QDate(2020, 4, 1)), QStringLiteral("2020-04-23"));
    // 2021's first lunar month has 29 days: there is no 30th.
    ASSERT_EQ(LunarMonthDays(2021, 1).days, 29);
    // 2021-01-30 is a valid QDate, so the conversion itself has to refuse it.
    EXPECT_EQ(TMVarsLunar::LunarToSolar(QDate(2021, 1, 30)), QString());
    EXPECT_EQ(TMVarsLunar::LunarToSolar(QDate()), QString());
}

TEST(Lunar, WeekdayNames)
{
    const char* const names[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    // Qt numbers Sunday as 7, whereas the names here start with Sunday at index 0.
    const QDate sunday(2024, 3, 10);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(TMVarsLunar::WeekdayName(sunday.addDays(i)), QString::fromUtf8(names[i])) << i;
    EXPECT_EQ(TMVarsLunar::WeekdayName(QDate()), QString());
}

}  // namespace PRADOMI_TEST_FILE
