/*
 * Pins down how TMVars turns numbers, dates and running numbers into text and reads them back.
 * Most tests walk a table of inputs and expected results and print the input of a failing row, so
 * a new case is usually one more row. The fixture gives each test its own TMVars with a fixed log
 * date, on which the date shortcuts rest, and captures the messages shown. The zero-hiding
 * switches in SysPara, the back-end choice and SQLLang live outside the fixture object, so a test
 * that changes them must have them put back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <QLineEdit>
#include <QTime>
#include <QVariant>

#include "core/setup.h"
#include "core/tmvars.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "support/programfolder.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// The members are built in the order they are declared and destroyed in reverse, so the program
// folder and the message capture are in place for the whole life of mv.
class Format : public ::testing::Test {
protected:
    // Runs after mv is constructed, so it replaces the log date the constructor took from today.
    void SetUp() override
    {
        // Empty switches mean that a zero is shown as a zero; NumberDisplay sets them to Y to get
        // blanks instead.
        SysPara.ZeroAmtToNull.clear();
        SysPara.ZeroNumToNull.clear();
        // The log date is held twice, as text and as QDate, and both must name the same day:
        // QuickDateEntry and StrToDateDef of an empty text expect 2006-03-15.
        mv.LogDate = QStringLiteral("2006-03-15");
        mv.LogDateValue = QDate(2006, 3, 15);
    }
    void TearDown() override
    {
        // GoogleTest calls this even after a failed ASSERT, so the Y switches of NumberDisplay
        // cannot leak into later tests.
        SysPara.ZeroAmtToNull.clear();
        SysPara.ZeroNumToNull.clear();
    }
    TempProgramFolder folder;
    ScriptedMessages msgs;
    TMVars mv;
};

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

TEST_F(Format, MoneyInCapitals)
{
    // An empty group of four digits is skipped: 100005000 has nothing in the 万 group and reads
    // 壹亿伍仟元整. A gap inside a group, as in 10005, puts in one 零. An amount below one fen still
    // gives 整, while zero, negative amounts and anything from 10000000000000 up give an empty
    // text.
    const struct { double amount; const char* text; } rows[] = {
        {1, "壹元整"},
        {10, "壹拾元整"},
        {101, "壹佰零壹元整"},
        {1010, "壹仟零壹拾元整"},
        {10000, "壹万整"},
        {100000, "壹拾万整"},
        {105000, "壹拾万伍仟元整"},
        {10005, "壹万零伍元整"},
        {100000000, "壹亿元整"},
        {100005000, "壹亿伍仟元整"},
        {1234567.89, "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分整"},
        {20.09, "贰拾元零玖分整"},
        {100.1, "壹佰元壹角整"},
        {0.5, "伍角整"},
        {0.05, "零伍分整"},
        {0.001, "整"},
        {0, ""},
        {-5, ""},
        // Fen that round up to a whole yuan carry into the yuan.
        {1.999, "贰元整"},
        {0.999, "壹元整"},
        {9.995, "壹拾元整"},
        // The fen follow the printed figure (2.675 prints as 2.68).
        {2.675, "贰元陆角捌分整"},
        {9999999999999, "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元整"},
        {10000000000000, ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(TMVars::MoneyInCapitals(r.amount), S(r.text)) << r.amount;

    // The text overload trims blanks but takes no thousands separators: "1,234" counts as no
    // number and gives an empty text, as "abc" does.
    EXPECT_EQ(TMVars::MoneyInCapitals(QStringLiteral("1234567.89")), S("壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分整"));
    EXPECT_EQ(TMVars::MoneyInCapitals(QStringLiteral(" 20.09 ")), S("贰拾元零玖分整"));
    EXPECT_EQ(TMVars::MoneyInCapitals(QStringLiteral("")), QString());
    EXPECT_EQ(TMVars::MoneyInCapitals(QStringLiteral("abc")), QString());
    EXPECT_EQ(TMVars::MoneyInCapitals(QStringLiteral("1,234")), QString());
}

TEST_F(Format, RoundFen)
{
    // Halves round away from zero on the decimal figure, not on the binary one: 1.005 is stored
    // slightly below 1.005, so multiplying by 100 and rounding would give 1.00. The comparison is
    // exact, so 0.1 + 0.2, stored as 0.30000000000000004, must come back as the very double
    // written 0.3.
    const struct { double in, out; } rows[] = {
        {1.005, 1.01}, {2.675, 2.68}, {1.999, 2.0}, {-1.005, -1.01}, {0.004, 0.0},
        {1234567.125, 1234567.13}, {19.99, 19.99}, {0.1 + 0.2, 0.3},
    };
    for (const auto& r : rows)
        EXPECT_EQ(TMVars::RoundFen(r.in), r.out) << r.in;
}

TEST_F(Format, PictureFormats)
{
    // A 0 always prints a digit, a # only a significant one, and a comma in the whole part groups
    // by thousands. Semicolons separate the forms for positive, negative and zero values. The
    // value is rounded before sign and form are chosen: -0.001 with two decimals prints 0.00
    // without a minus, and 0.001 under "0.00;(0.00);-" takes the zero form. An empty picture
    // prints the plain number.
    const struct { const char* fmt; double v; const char* out; } rows[] = {
        {"###,##0.00", 1234.5, "1,234.50"},
        {"###,##0.00", 0, "0.00"},
        {"###,##0.00", 0.5, "0.50"},
        {"###,##0.00", -1234567.891, "-1,234,567.89"},
        {"###,##0.00", 123456789012.0, "123,456,789,012.00"},
        {"###,##0.00", 999.995, "1,000.00"},
        {"###,##0.00", 1.005, "1.01"},
        {"###,##0.00", 2.675, "2.68"},
        {"###,##0.00", -0.001, "0.00"},
        {"###,##0.000", 1234.5678, "1,234.568"},
        {"#####0.00", 1234.5, "1234.50"},
        {"#####0.00", 12345678.9, "12345678.90"},
        {"0.##", 2.5, "2.5"},
        {"0.##", 2, "2"},
        {"0.##", 0, "0"},
        {"0.##", 2.005, "2.01"},
        {"0.##", -3.1, "-3.1"},
        {"0.###", 0.0004, "0"},
        {"0.#0", 1.5, "1.50"},  // the last '0' holds the decimals that always show
        {"######0.000000", 0.17, "0.170000"},
        {"#.##", 0.5, ".5"},
        {"#", 0, ""},
        {"00000", 42, "00042"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0", 999.5, "1,000"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.00;(0.00)", -5, "(5.00)"},
        {"0.00;(0.00);\"零\"", 0, "零"},
        {"0.00;(0.00);-", 0.001, "-"},
        {"\"¥\"#,##0.00", 12, "¥12.00"},
        {"0.00元", 3, "3.00元"},
        {"0.00E+00", 1234.5, "1.23E+03"},
        {"0.0E-0", 0.00012, "1.2E-4"},
        {"0.00E+00", 0, "0.00E+00"},
        {"", 1234.5, "1234.5"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(TMVars::FormatFloat(S(r.fmt), r.v), S(r.out)) << r.fmt << " " << r.v;
}

TEST_F(Format, NumberDisplay)
{
    EXPECT_EQ(mv.FormatAmt(QStringLiteral("1,234.5")), QStringLiteral("1,234.50"));
    // Unlike FormatAmt, the plain variant does not accept a comma in its input: the text counts as
    // unreadable and becomes zero. Its output has no grouping either.
    EXPECT_EQ(mv.FormatAmtPlain(QStringLiteral("1,234.5")), QStringLiteral("0.00"));
    EXPECT_EQ(mv.FormatAmtPlain(QStringLiteral("1234.5")), QStringLiteral("1234.50"));
    EXPECT_EQ(mv.FormatAmt(1234567.891), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(mv.FormatAmtV(QVariant(QStringLiteral("1,234.5"))), QStringLiteral("1,234.50"));
    EXPECT_EQ(mv.FormatAmtV(QVariant(1234.5)), QStringLiteral("1,234.50"));
    // An invalid QVariant is shown as zero.
    EXPECT_EQ(mv.FormatAmtV(QVariant()), QStringLiteral("0.00"));
    EXPECT_EQ(mv.FormatNum(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(mv.FormatNum(0.0), QStringLiteral("0"));
    EXPECT_EQ(mv.FormatNum(QStringLiteral("abc")), QStringLiteral("0"));
    EXPECT_EQ(mv.FormatNumAlways(QStringLiteral("3.14159")), QStringLiteral("3.14"));
    // The NoZero and Rate6 functions are static and leave a zero blank without regard to the
    // switches, which are still empty here.
    EXPECT_EQ(TMVars::FormatNumNoZero(0.0), QString());
    EXPECT_EQ(TMVars::FormatNumNoZero(QStringLiteral("1.50")), QStringLiteral("1.5"));
    EXPECT_EQ(TMVars::FormatRate6(0.0), QString());
    EXPECT_EQ(TMVars::FormatRate6(0.17), QStringLiteral("0.170000"));

    // Widened formats as the parameter loader sets them.
    mv.NumFmt = QStringLiteral("0.####");
    // The formats are read at each call, so a change applies at once to the same object; the
    // checks below run with these wider formats.
    mv.AmtFmt = QStringLiteral("###,##0.0000");
    EXPECT_EQ(mv.FormatNum(1.23456), QStringLiteral("1.2346"));
    EXPECT_EQ(mv.FormatAmt(1234.5), QStringLiteral("1,234.5000"));

    SysPara.ZeroNumToNull = QStringLiteral("Y");
    SysPara.ZeroAmtToNull = QStringLiteral("Y");
    EXPECT_EQ(mv.FormatNum(0.0), QString());
    // FormatNumAlways ignores the switch that has just blanked the same zero in FormatNum.
    EXPECT_EQ(mv.FormatNumAlways(0.0), QStringLiteral("0"));
    // The amount format now has four decimals, so this zero would print as 0.0000, a text that
    // ZeroToEmpty leaves alone. Blanking therefore cannot depend on passing the formatted text
    // through ZeroToEmpty.
    EXPECT_EQ(mv.FormatAmt(QStringLiteral("0")), QString());
    // The unreadable text becomes zero first and is then hidden like a real zero.
    EXPECT_EQ(mv.FormatAmtPlain(QStringLiteral("1,234.5")), QString());
    EXPECT_EQ(mv.FormatAmtV(QVariant(0.0)), QString());

    // ZeroToEmpty compares text, not value: just these three spellings of zero are blanked, and
    // 0.0 or 0.0000 stays.
    for (const char* zero : {"0", "0.00", "0.000"})
        EXPECT_EQ(TMVars::ZeroToEmpty(S(zero)), QString());
    for (const char* other : {"0.0", "0.0000", "1", ""})
        EXPECT_EQ(TMVars::ZeroToEmpty(S(other)), S(other));
}

TEST_F(Format, Parsing)
{
    const struct { const char* in; double out; } floats[] = {
        {" 12.5 ", 12.5}, {"", 0}, {"-", 0}, {".", 0}, {"abc", 0}, {"1,234", 0},
        {"-3", -3}, {".5", 0.5}, {"1e3", 1000}, {"inf", 0}, {"nan", 0},
    };
    for (const auto& r : floats)
        EXPECT_EQ(TMVars::SafeStrToFloat(S(r.in)), r.out) << r.in;
    // Plain decimals take a short way; every text reads as the general parser reads it, to the bit
    // (fifteen and sixteen digits, 22 and 23 places, odd forms, and a spread of typed amounts).
    QStringList texts = {"-0", "0", "00012.50", "999999999999999", "9999999999999999", "0.000000000000000000001",
                         "0.0000000000000000000001", "123456789012345.6", "-.5", "+5", "12.", "1.2.3", "--1",
                         "1e-5", " -7.25 ", "0.1", "0.3", "17.385", "4503599627370497", "1 2"};
    // The fixed seed makes each run produce the same 200000 texts, so a failure can be repeated.
    // The unsigned multiplication wraps modulo 2^64, which the language defines.
    quint64 seed = 20061215;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // Gives 0 to 7 decimal places.
        const int places = int(seed >> 60) % 8;
        // Up to fifteen digits, shifted right by 0 to 39 bits so that short and long amounts both
        // turn up.
        const qint64 digits = qint64((seed >> 8) % 1000000000000000ULL) >> int((seed >> 4) % 40);
        QString t = QString::number(digits);
        if (places > 0) {
            // Pads so that at least one digit stays before the point: digits 5 with 3 places
            // become 0005, then 0.005.
            t = t.rightJustified(places + 1, QLatin1Char('0'));
            t.insert(t.size() - places, QLatin1Char('.'));
        }
        // Multiplier and increment are both odd, so the lowest bit flips at each step and every
        // second text is negative.
        texts << ((seed & 1) ? QLatin1Char('-') + t : t);
    }
    for (const QString& t : texts) {
        bool ok = false;
        const double general = t.trimmed().toDouble(&ok);
        const double read = TMVars::SafeStrToFloat(t);
        if (ok) {
            // Compares bytes because == holds -0.0 and 0.0 equal and would hide a lost sign on
            // "-0". ASSERT stops at the first mismatch instead of reporting thousands.
            ASSERT_EQ(std::memcmp(&read, &general, sizeof read), 0) << qPrintable(t);
        } else {
            ASSERT_EQ(read, 0) << qPrintable(t);
        }
    }
    // A fraction is not cut to its whole part: "4.5" is no integer and gives 0.
    const struct { const char* in; int out; } ints[] = {{"42", 42}, {" -7 ", -7}, {"", 0}, {"4.5", 0}, {"x1", 0}};
    for (const auto& r : ints)
        EXPECT_EQ(TMVars::SafeStrToInt(S(r.in)), r.out) << r.in;

    EXPECT_EQ(mv.VarToPlainNum(QVariant(QStringLiteral("1,234,567.5"))), QStringLiteral("1234567.5"));
    EXPECT_EQ(mv.VarToPlainNum(QVariant(1234.5)), QStringLiteral("1234.5"));
    // The sum holds 0.30000000000000004, so the text must be made with fewer digits than an exact
    // round trip needs.
    EXPECT_EQ(mv.VarToPlainNum(QVariant(0.1 + 0.2)), QStringLiteral("0.3"));
    EXPECT_EQ(mv.VarToPlainNum(QVariant(12)), QStringLiteral("12"));
}

TEST_F(Format, CheckNumText)
{
    // Commas and outer blanks are removed, and an empty text or a lone sign or point, as left by
    // half-finished typing, becomes 0. None of these rows may raise a message, which is checked
    // before the first bad text.
    const struct { const char* in; const char* out; } rows[] = {
        {"1,000", "1000"}, {"", "0"}, {"   ", "0"}, {".", "0"}, {"-", "0"}, {".-", "0"}, {"-.", "0"},
        {" 12.5 ", "12.5"}, {"-3", "-3"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(mv.CheckNumText(S(r.in)), S(r.out)) << r.in;
    EXPECT_TRUE(msgs.shown.isEmpty());

    EXPECT_EQ(mv.CheckNumText(QStringLiteral("abc")), QStringLiteral("0"));
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(msgs.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(msgs.last(), S("录入错误： abc 不是有效的数字格式，该值将以0进行保存"));
    // Nothing but a number leaves: it goes into SQL text.
    EXPECT_EQ(mv.CheckNumText(QStringLiteral("1;delete from sPara")), QStringLiteral("0"));
}

TEST_F(Format, CheckNumLimit)
{
    // The first whole number above the limit is refused with an error; the limit itself passes
    // below.
    EXPECT_FALSE(mv.CheckNumLimit(QStringLiteral("10000000000000")));
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(msgs.shown[0].kind, MsgKind::Error);
    EXPECT_EQ(msgs.last(), S("数字越界，数字不能大于9999999999999"));
    // Cleared so that the last check of this test covers only the calls from here on.
    msgs.clear();
    // The limit applies upwards only, so a large negative number passes, as do grouped digits and
    // unfinished input.
    for (const char* ok : {"9999999999999", "9,999,999,999,999", "", "-", ".", "12.5", "-99999999999999"})
        EXPECT_TRUE(mv.CheckNumLimit(S(ok))) << ok;
    // Text that is no number is refused silently; only exceeding the limit shows a message.
    EXPECT_FALSE(mv.CheckNumLimit(QStringLiteral("abc")));
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST_F(Format, PadText)
{
    const QString ab = QStringLiteral("ab");
    // Centring adds blanks on the left only, half the spare width with halves rounded to the even
    // number. Width 5 leaves 3 spare, 1.5 becomes 2; width 7 leaves 5, 2.5 becomes 2; width 3
    // leaves 1, 0.5 becomes 0; width 9 leaves 7, 3.5 becomes 4.
    EXPECT_EQ(TMVars::PadText(ab, QLatin1Char('C'), 5), QStringLiteral("  ab"));
    EXPECT_EQ(TMVars::PadText(ab, QLatin1Char('C'), 6), QStringLiteral("  ab"));
    EXPECT_EQ(TMVars::PadText(ab, QLatin1Char('C'), 7), QStringLiteral("  ab"));
    EXPECT_EQ(TMVars::PadText(ab, QLatin1Char('C'), 3), QStringLiteral("ab"));
    EXPECT_EQ(TMVars::PadText(ab, QLatin1Char('C'), 9), QStringLiteral("    ab"));
    EXPECT_EQ(TMVars::PadText(ab, QLatin1Char('R'), 5), QStringLiteral("   ab"));
    EXPECT_EQ(TMVars::PadText(ab, QLatin1Char('L'), 5), QStringLiteral("ab   "));
    EXPECT_EQ(TMVars::PadText(ab, QLatin1Char('R'), 2), ab);
    // A text wider than the field is returned whole, never cut.
    EXPECT_EQ(TMVars::PadText(ab, QLatin1Char('R'), 1), ab);
    // Widths count GBK bytes: a Chinese character takes two columns on the printout.
    EXPECT_EQ(TMVars::PadText(S("药品"), QLatin1Char('R'), 6), S("  药品"));
    EXPECT_EQ(TMVars::PadText(S("药品"), QLatin1Char('L'), 4), S("药品"));
}

TEST_F(Format, DateTexts)
{
    const QDate d(2006, 1, 2);
    EXPECT_EQ(TMVars::DateToText(d), QStringLiteral("2006-01-02"));
    EXPECT_EQ(TMVars::YearText(d), QStringLiteral("2006"));
    EXPECT_EQ(TMVars::MonthText(d), QStringLiteral("01"));
    EXPECT_EQ(TMVars::DayText(d), QStringLiteral("02"));
    // The code selects a layout and is not the length of the result. Code 6 writes month and day
    // without padding, so 2 January gives 200612 and 25 December, below, gives eight characters.
    // An unknown code leaves the caller's text untouched, hence the "keep".
    const struct { int code; const char* out; } lens[] = {
        {8, "20060102"}, {6, "200612"}, {4, "06.1.2"}, {5, "keep"}, {10, "keep"},
    };
    for (const auto& r : lens) {
        QString result = QStringLiteral("keep");
        TMVars::FormatDateByLen(r.code, d, result);
        EXPECT_EQ(result, S(r.out)) << r.code;
    }
    QString r12 = QStringLiteral("keep");
    TMVars::FormatDateByLen(6, QDate(2006, 12, 25), r12);
    EXPECT_EQ(r12, QStringLiteral("20061225"));

    // The hour is read before and after the call, so the test also holds when the hour changes in
    // between. The text carries no leading zero.
    const int before = QTime::currentTime().hour();
    const QString hour = TMVars::HourNowText();
    const int after = QTime::currentTime().hour();
    EXPECT_TRUE(hour == QString::number(before) || hour == QString::number(after)) << hour.toStdString();

    // The blank after the opening quote and the one after the closing quote belong to the expected
    // result.
    EXPECT_EQ(mv.DateToSqlText(QStringLiteral("2006-1-2")), QStringLiteral("' 2006-01-02' "));
    EXPECT_EQ(mv.DateToSqlText(QStringLiteral("2006-01-02")), QStringLiteral("' 2006-01-02' "));
    EXPECT_EQ(mv.DateToSqlText(QString()), QStringLiteral("' ' "));
    // Text that is no date is passed on with its quotes doubled, so it stays inside the one SQL
    // literal.
    EXPECT_EQ(mv.DateToSqlText(QStringLiteral("x' or 'a'='a")), QStringLiteral("' x'' or ''a''=''a' "));

    ::Setup.DBType = QStringLiteral("FB");
    // SQLLang is global and is switched together with Setup.DBType. The checks up to the restore
    // are EXPECTs on purpose of flow: an ASSERT that failed would leave the function before the
    // old value is back.
    const TSQLLang saved = SQLLang;
    SQLLang = TSQLLang::forBackEnd(true);
    EXPECT_EQ(TMVars::DateOrEmptyDate(QString()), QStringLiteral("1900-01-01"));
    EXPECT_EQ(TMVars::DateOrEmptyDate(QStringLiteral("  ")), QStringLiteral("1900-01-01"));
    EXPECT_EQ(TMVars::DateOrEmptyDate(QStringLiteral("2006-01-02")), QStringLiteral("2006-01-02"));
    ::Setup.DBType = QStringLiteral("SQL");
    SQLLang = TSQLLang::forBackEnd(false);
    // On this back end an empty date stays empty instead of becoming 1900-01-01.
    EXPECT_EQ(TMVars::DateOrEmptyDate(QString()), QString());
    EXPECT_EQ(TMVars::DateOrEmptyDate(QStringLiteral("2006-01-02")), QStringLiteral("2006-01-02"));
    ::Setup.DBType = QStringLiteral("FB");
    SQLLang = saved;

    // Only an empty text falls back to the log date; the malformed ones below give an invalid
    // date, which the caller has to test for.
    EXPECT_EQ(mv.StrToDateDef(QString()), QDate(2006, 3, 15));
    EXPECT_EQ(mv.StrToDateDef(QStringLiteral("2006-1-2")), QDate(2006, 1, 2));
    EXPECT_EQ(mv.StrToDateDef(QStringLiteral("06-01-02")), QDate(2006, 1, 2));
    for (const char* bad : {"2006-02-30", "2006/01/02", "20060102", "abc", "2006-01-02 10:00", "-2006-1-2"})
        EXPECT_FALSE(mv.StrToDateDef(S(bad)).isValid()) << bad;

    // Points and both slashes go, while the hyphen stays; ExpandDateText likewise still accepts
    // 2006-1-2.
    EXPECT_EQ(TMVars::RemoveDateSeps(QStringLiteral("2006.01/02\\x-y")), QStringLiteral("20060102x-y"));
}

TEST_F(Format, DateSetUp)
{
    // The constructor: year-month-day with '-', logged in today.
    EXPECT_EQ(mv.DateFmt, QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(TMVars::ShortDateFormat, QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(TMVars::LongDateFormat, QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(TMVars::DateSeparator, QLatin1Char('-'));
    EXPECT_EQ(mv.DateErrMsg,
              S("日期格式不正确或日期越界（格式：4位年2位月2位日，\r\n如：20060102表示2006年1月2日）"));
    // Backspace, Enter and the digits are accepted, and S in either case because ExpandDateText
    // turns it into the log date.
    for (const QChar key : {QChar(8), QChar(13), QChar('0'), QChar('9'), QChar('S'), QChar('s')})
        EXPECT_TRUE(mv.DateKeys.contains(key)) << int(key.unicode());
    for (const QChar key : {QChar('-'), QChar('.'), QChar('a')})
        EXPECT_FALSE(mv.DateKeys.contains(key)) << int(key.unicode());

    // A new object is needed here, since SetUp has already overwritten the date in mv.
    TMVars fresh;
    EXPECT_EQ(fresh.LogDate, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(fresh.LogDateValue, QDate::currentDate());
    EXPECT_EQ(fresh.AmtFmt, QStringLiteral("###,##0.00"));
}

TEST_F(Format, QuickDateEntry)
{
    // Missing parts come from the log date 2006-03-15: "7" is a day of March 2006, "0405" a month
    // and day of 2006, "060102" has a two-digit year. The completed date must exist, so "0230" and
    // "32" are refused.
    const struct { const char* in; bool ok; const char* out; } rows[] = {
        {"s", true, "2006-03-15"},
        {"2s", true, "2006-03-15"},
        {"7", true, "2006-03-07"},
        {"15", true, "2006-03-15"},
        {"0405", true, "2006-04-05"},
        {"060102", true, "2006-01-02"},
        {"20060102", true, "2006-01-02"},
        {"2006.01.02", true, "2006-01-02"},
        {"2006/01/02", true, "2006-01-02"},
        {"2006-1-2", true, "2006-01-02"},
        {"2006-01-02", true, "2006-01-02"},
        {"2006.1.2", false, "200612"},
        {"123", false, "123"},
        {"0230", false, "0230"},
        {"20061301", false, "20061301"},
        {"32", false, "32"},
        {"abcd", false, "ABCD"},
    };
    for (const auto& r : rows) {
        QString t = S(r.in);
        EXPECT_EQ(mv.ExpandDateText(t), r.ok) << r.in;
        // The argument is changed even on failure: "abcd" comes back in capitals and "2006.1.2"
        // without its points.
        EXPECT_EQ(t, S(r.out)) << r.in;
    }

    QLineEdit edit;
    edit.setText(QStringLiteral("0405"));
    EXPECT_TRUE(mv.ExpandDateEdit(&edit));
    EXPECT_EQ(edit.text(), QStringLiteral("2006-04-05"));
    edit.setText(QStringLiteral("2006.1.2"));
    EXPECT_FALSE(mv.ExpandDateEdit(&edit));
    // The edit field, by contrast, keeps what the user typed when the expansion fails.
    EXPECT_EQ(edit.text(), QStringLiteral("2006.1.2"));
}

TEST_F(Format, NextNumbers)
{
    // The width with its leading zeros is kept and grows only on a carry out of the top digit, as
    // from 99 to 100. The 21-digit row exceeds a 64-bit integer, so the count cannot go through
    // one. On failure the result is left as it was.
    const struct { const char* in; bool ok; const char* out; } rows[] = {
        {" 0099 ", true, "0100"}, {"99", true, "100"}, {"0", true, "1"}, {"0009", true, "0010"},
        {"123456789012345678901", true, "123456789012345678902"},
        {"", false, "keep"}, {"A12", false, "keep"}, {"-1", false, "keep"},
    };
    for (const auto& r : rows) {
        QString result = QStringLiteral("keep");
        EXPECT_EQ(TMVars::NextNumberText(S(r.in), result), r.ok) << r.in;
        EXPECT_EQ(result, S(r.out)) << r.in;
    }
    // The width is a minimum, not a cut. The number's own leading zeros are dropped first: "0099"
    // with width 2 gives 100, where NextNumberText gives 0100. An empty text counts as zero, and a
    // text that is no number gives an empty result.
    const struct { const char* in; int width; const char* out; } widths[] = {
        {"7", 2, "08"}, {"", 4, "0001"}, {"0099", 2, "100"}, {"0099", 6, "000100"}, {" 12 ", 5, "00013"},
        {"12x", 4, ""},
    };
    for (const auto& r : widths)
        EXPECT_EQ(TMVars::NextNumberTextW(S(r.in), r.width), S(r.out)) << r.in << " " << r.width;
}

}  // namespace PRADOMI_TEST_FILE
