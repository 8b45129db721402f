// Chinese lunar calendar, solar terms and weekday names.

#include "core/lunar.h"
#include "core/lunar_tables.h"
#include "core/tmvars_lunar.h"

#include <QDate>

using namespace lunar_tables;

namespace {

// Picked by position in LunarYearName: ten stems against twelve branches, with Animals sharing the
// index of Branches, so the order of the characters must stay.
const QString Stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
const QString Branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
const QString Animals = QStringLiteral("鼠牛虎免龙蛇马羊猴鸡狗猪");
const QString MonthWords = QStringLiteral("正二三四五六七八九十");
const QString DayTens = QStringLiteral("初十廿三");
const QString DayUnits = QStringLiteral("一二三四五六七八九十");

// Entry no - 1 holds term no, two per solar month starting in January, which is the numbering
// SolarTermNo returns.
const char* const TermNames[24] = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

const char* const Weekdays[7] = {"星期日", "星期一", "星期二", "星期三",
                                 "星期四", "星期五", "星期六"};

bool inTables(int year)
{
    return year >= FirstYear && year <= LastYear;
}

// 0 = Sunday, as the weekday words are ordered.
int weekdayIndex(const QDate& date)
{
    // Qt numbers Monday 1 to Sunday 7, so only Sunday wraps, to 0.
    return date.dayOfWeek() % 7;
}

// Days from 1901-01-01; the tables count from there.
int daysFrom1901(const QDate& date)
{
    return int(QDate(1901, 1, 1).daysTo(date));
}

} // namespace

// Returns 0 both for a year without a leap month and for one outside the tables.
int LeapMonthOf(int year)
{
    if (!inTables(year))
        return 0;
    const int k = year - FirstYear;
    const std::uint8_t b = LeapMonths[k / 2];
    // Two years share a byte: 1901 is the high half of the first, 1902 the low half.
    return k % 2 == 0 ? b >> 4 : b & 0x0F;
}

LunarMonthLength LunarMonthDays(int year, int month)
{
    if (!inTables(year))
        return {30, 0};
    if (month < 1 || month > 12)
        return {0, 0};
    const std::uint16_t bits = MonthLengths[year - FirstYear];
    const int leap = LeapMonthOf(year);
    LunarMonthLength r;
    // Month lengths run down from bit 15, a set bit meaning 30 days. A leap month takes the bit
    // after its namesake, pushing later months one lower: with leap 4, month 4 is bit 12, the leap
    // month bit 11 and month 5 bit 10.
    const int bit = (leap != 0 && month > leap) ? 15 - month : 16 - month;
    r.days = (bits >> bit) & 1 ? 30 : 29;
    if (leap != 0 && month == leap)
        r.leapDays = (bits >> (15 - leap)) & 1 ? 30 : 29;
    return r;
}

int LunarYearDays(int year)
{
    int days = 0;
    for (int m = 1; m <= 12; ++m) {
        const LunarMonthLength len = LunarMonthDays(year, m);
        days += len.days + len.leapDays;
    }
    return days;
}

LunarDate DaysToLunar(int n)
{
    if (n < 0)
        return {};
    // Day 49 is 1901-02-19, lunar new year and the start of the tables. The days before it belong
    // to lunar 1900: 0 to 18 are days 11 to 29 of month 11, 19 to 48 are days 1 to 30 of month 12.
    if (n <= 48)
        return n > 18 ? LunarDate{1900, 12, n - 18} : LunarDate{1900, 11, n + 11};
    n -= 49;
    int year = FirstYear;
    for (int days = LunarYearDays(year); n >= days; days = LunarYearDays(year)) {
        n -= days;
        // Must stop here, since LunarMonthDays answers 30 days a month for years outside the
        // tables and the count would run on.
        if (++year > LastYear)
            return {};
    }
    for (int m = 1; m <= 12; ++m) {
        const LunarMonthLength len = LunarMonthDays(year, m);
        if (n < len.days)
            return {year, m, n + 1};
        n -= len.days;
        // The leap month comes straight after the ordinary month of the same number, so its days
        // are taken off before the next month.
        if (len.leapDays) {
            if (n < len.leapDays)
                return {year, m, n + 1, true};
            n -= len.leapDays;
        }
    }
    return {};
}

QString LunarYearName(int year)
{
    // Year 4 begins the sixty-year cycle: 1984 gives 0 and 0, "甲子鼠年". The second remainder keeps
    // the index from going negative for earlier years.
    const int s = ((year - 4) % 10 + 10) % 10;
    const int b = ((year - 4) % 12 + 12) % 12;
    return QString(Stems.at(s)) + Branches.at(b) + Animals.at(b) + QStringLiteral("年");
}

QString LunarMonthName(int month, bool firstMonthWord)
{
    QString word;
    if (month == 1 && !firstMonthWord)
        word = QStringLiteral("一");
    else if (month >= 1 && month <= 10)
        word = MonthWords.at(month - 1);
    else if (month == 11)
        word = QStringLiteral("十一");
    else if (month == 12)
        word = QStringLiteral("十二");
    else
        return {};
    return word + QStringLiteral("月");
}

QString LunarDayName(int day)
{
    // 20 and 30 are whole words; the composition below would turn 20 into "廿十".
    if (day == 20)
        return QStringLiteral("二十");
    if (day == 30)
        return QStringLiteral("三十");
    if (day < 1 || day > 30)
        return {};
    const int unit = day % 10 == 0 ? 10 : day % 10;
    const int tens = day <= 10 ? 0 : day < 20 ? 1 : 2;
    return QString(DayTens.at(tens)) + DayUnits.at(unit - 1);
}

int SolarTermNo(int year, int month, int day)
{
    if (!inTables(year) || month < 1 || month > 12)
        return 0;
    const std::uint8_t b = SolarTerms[(year - FirstYear) * 12 + month - 1];
    // The high half counts days back from the 15th, the low half days forward: 9 and 6 put the
    // month's terms on the 6th and 21st.
    const int termDay = day < 15 ? 15 - (b >> 4) : 15 + (b & 0x0F);
    if (day != termDay)
        return 0;
    return day <= 15 ? 2 * month - 1 : 2 * month;
}

QString SolarTermName(int no)
{
    return no >= 1 && no <= 24 ? QString::fromUtf8(TermNames[no - 1]) : QString();
}

QString TMVarsLunar::SolarToLunarText(const QDate& date)
{
    if (!date.isValid())
        return {};
    const LunarDate l = DaysToLunar(daysFrom1901(date));
    if (!l.isValid())
        return {};
    return QStringLiteral("%1-%2-%3").arg(l.year).arg(l.month).arg(l.day);
}

QString TMVarsLunar::LunarDateText(const QDate& date)
{
    if (!date.isValid())
        return {};
    const LunarDate l = DaysToLunar(daysFrom1901(date));
    if (!l.isValid())
        return {};
    // SolarTermName is empty on a day without a term, so the text then ends in the space.
    return LunarYearName(l.year) + LunarMonthName(l.month, true) + LunarDayName(l.day)
        + QLatin1Char(' ') + SolarTermName(SolarTermNo(date.year(), date.month(), date.day()));
}

// The date carries lunar year, month and day numbers. Solar days from the same-numbered one
// onwards are converted until one matches: 1901-01-01 is found 49 days on, as "1901-02-19". The
// first match wins, so an ordinary month is preferred to its leap month.
QString TMVarsLunar::LunarToSolar(const QDate& date)
{
    if (!date.isValid())
        return {};
    const int start = daysFrom1901(date);
    for (int i = 0; i <= 100; ++i) {
        const LunarDate l = DaysToLunar(start + i);
        if (l.year == date.year() && l.month == date.month() && l.day == date.day())
            return date.addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
    }
    return {};
}

QString TMVarsLunar::WeekdayName(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QString::fromUtf8(Weekdays[weekdayIndex(date)]);
}
