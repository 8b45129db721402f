// Generates the program's built-in Chinese text tables:
//   pinyin_table.cpp  syllable list, one reading per two-byte GBK code, the row-0xA2 numbers
//   lunar_tables.cpp  lunar month lengths and leap months 1901-2050, solar-term days
// Sources: glibc iconv (GBK, the same converter the program uses), ICU's Han-Latin
// transliteration and Chinese calendar, and ERFA for the apparent longitude of the sun.
// Every table is checked before it is written; the program exits non-zero on a failed check.
//
// Build and run through tools/gen-tables/gen.sh.

#include <erfa.h>
#include <erfam.h>
#include <iconv.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

int failures = 0;
std::vector<std::pair<std::string, std::string>> outputs;  // written only when every check passed

void fail(const std::string& what)
{
    std::fprintf(stderr, "CHECK FAILED: %s\n", what.c_str());
    ++failures;
}

// ---------------------------------------------------------------- pinyin

// GBK bytes to one code point; -1 when glibc has no mapping.
int gbkToCodePoint(iconv_t cd, unsigned char b1, unsigned char b2)
{
    char in[2] = {char(b1), char(b2)};
    char out[8] = {};
    char* src = in;
    char* dst = out;
    size_t left = 2, room = sizeof(out);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &left, &dst, &room) == size_t(-1) || left != 0)
        return -1;
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(out, int(dst - out)));
    if (u.countChar32() != 1)
        return -1;
    return u.char32At(0);
}

// One code point back to GBK, to be sure the program's encoder lands on the same index.
std::string codePointToGbk(iconv_t cd, int cp)
{
    std::string utf8;
    icu::UnicodeString(UChar32(cp)).toUTF8String(utf8);
    char out[8] = {};
    char* src = utf8.data();
    char* dst = out;
    size_t left = utf8.size(), room = sizeof(out);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &left, &dst, &room) == size_t(-1))
        return {};
    return std::string(out, dst - out);
}

std::string charName(int cp)
{
    char name[128] = {};
    UErrorCode st = U_ZERO_ERROR;
    u_charName(cp, U_UNICODE_CHAR_NAME, name, sizeof(name), &st);
    return name;
}

void generatePinyin(const std::string& outDir)
{
    iconv_t dec = iconv_open("UTF-8", "GBK");
    iconv_t enc = iconv_open("GBK", "UTF-8");
    if (dec == iconv_t(-1) || enc == iconv_t(-1)) {
        fail("iconv has no GBK");
        return;
    }
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> tr(
        icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, st));
    if (U_FAILURE(st)) {
        fail("ICU Han-Latin transliterator missing");
        return;
    }

    constexpr int rows = 126, cols = 191;
    std::vector<std::string> reading(rows * cols);
    std::set<std::string> syllables;
    int hanWithoutReading = 0;
    size_t longest = 0;
    for (int b1 = 0x81; b1 <= 0xFE; ++b1) {
        for (int b2 = 0x40; b2 <= 0xFE; ++b2) {
            if (b2 == 0x7F)
                continue;
            const int cp = gbkToCodePoint(dec, b1, b2);
            if (cp < 0)
                continue;
            UErrorCode se = U_ZERO_ERROR;
            if (uscript_getScript(cp, &se) != USCRIPT_HAN)
                continue;
            const std::string back = codePointToGbk(enc, cp);
            if (back != std::string{char(b1), char(b2)})
                continue;  // another code wins the round trip; the encoder never produces this one
            icu::UnicodeString u{UChar32(cp)};
            tr->transliterate(u);
            std::string latin;
            u.toUTF8String(latin);
            std::string syl;
            for (char c : latin) {
                if (c >= 'A' && c <= 'Z')
                    c = char(c - 'A' + 'a');
                if (c >= 'a' && c <= 'z')
                    syl += c;
                else if (c == ' ' && !syl.empty())
                    break;  // a multi-syllable reading: its first syllable
                else if (static_cast<unsigned char>(c) >= 0x80) {
                    syl.clear();
                    break;  // no reading: the character came back unchanged
                }
            }
            if (syl.empty()) {
                ++hanWithoutReading;
                continue;
            }
            longest = std::max(longest, syl.size());
            reading[(b1 - 0x81) * cols + (b2 - 0x40)] = syl;
            syllables.insert(syl);
        }
    }

    std::map<std::string, int> number;
    int n = 0;
    for (const auto& s : syllables)
        number[s] = ++n;
    int nonZero = 0;
    for (const auto& r : reading)
        nonZero += !r.empty();

    // Row 0xA2: the number a numbered symbol stands for.
    std::vector<std::string> rowA2(94);
    for (int b2 = 0xA1; b2 <= 0xFE; ++b2) {
        const int cp = gbkToCodePoint(dec, 0xA2, b2);
        if (cp < 0)
            continue;
        const std::string name = charName(cp);
        if (name.find("IDEOGRAPH") != std::string::npos)
            continue;
        const bool numbered = name.find("ROMAN NUMERAL") != std::string::npos
            || name.rfind("CIRCLED ", 0) == 0 || name.rfind("PARENTHESIZED ", 0) == 0
            || name.find(" FULL STOP") != std::string::npos;
        const double v = u_getNumericValue(cp);
        if (numbered && v != U_NO_NUMERIC_VALUE && v >= 1)
            rowA2[b2 - 0xA1] = std::to_string(int(v));
    }

    // Checks: known readings, and the row 0xA2 layout.
    auto readingOf = [&](const char* utf8) -> std::string {
        const std::string g = codePointToGbk(enc, icu::UnicodeString::fromUTF8(utf8).char32At(0));
        if (g.size() != 2)
            return "?";
        const int b1 = static_cast<unsigned char>(g[0]), b2 = static_cast<unsigned char>(g[1]);
        return reading[(b1 - 0x81) * cols + (b2 - 0x40)];
    };
    const std::pair<const char*, const char*> known[] = {
        {"药", "yao"}, {"品", "pin"}, {"管", "guan"}, {"理", "li"}, {"系", "xi"}, {"统", "tong"},
        {"张", "zhang"}, {"三", "san"}, {"北", "bei"}, {"京", "jing"}, {"啊", "a"}, {"齄", "zha"},
        {"丂", "kao"}, {"〇", "ling"}, {"行", "xing"}, {"女", "nu"}, {"绿", "lu"}};
    for (const auto& [ch, py] : known)
        if (readingOf(ch) != py)
            fail(std::string("reading of ") + ch + " is '" + readingOf(ch) + "', expected " + py);
    const std::pair<int, const char*> rowChecks[] = {
        {0xA1, "1"}, {0xAA, "10"}, {0xAB, ""}, {0xB1, "1"}, {0xC4, "20"}, {0xC5, "1"},
        {0xD8, "20"}, {0xD9, "1"}, {0xE2, "10"}, {0xE5, ""}, {0xF1, "1"}, {0xFC, "12"}};
    for (const auto& [b2, v] : rowChecks)
        if (rowA2[b2 - 0xA1] != v)
            fail("row A2 byte " + std::to_string(b2) + " is '" + rowA2[b2 - 0xA1] + "'");
    if (nonZero < 20000)
        fail("only " + std::to_string(nonZero) + " characters have a reading");

    std::ostringstream o;
    o << "// Generated by tools/gen-tables/gen.sh from glibc GBK and ICU Han-Latin. Do not edit.\n"
         "// Syllables are numbered from 1 in alphabetical order; 0 in the character table means\n"
         "// no reading. Character index: (first byte - 0x81) * 191 + (second byte - 0x40).\n\n"
         "#include \"core/pinyin_table.h\"\n\nnamespace pinyin_table {\n\n";
    o << "const int SyllableCount = " << syllables.size() << ";\n\n";
    o << "const char* const Syllables[" << syllables.size() + 1 << "] = {\n    \"\",";
    int col = 0;
    for (const auto& s : syllables) {
        if (col++ % 10 == 0)
            o << "\n   ";
        o << " \"" << s << "\",";
    }
    o << "\n};\n\nconst std::uint16_t Chars[" << rows * cols << "] = {";
    for (int i = 0; i < rows * cols; ++i) {
        if (i % 16 == 0)
            o << "\n   ";
        o << ' ' << (reading[i].empty() ? 0 : number[reading[i]]) << ',';
    }
    o << "\n};\n\nconst char* const RowA2[94] = {";
    for (int i = 0; i < 94; ++i) {
        if (i % 10 == 0)
            o << "\n   ";
        o << " \"" << rowA2[i] << "\",";
    }
    o << "\n};\n\n} // namespace pinyin_table\n";
    outputs.emplace_back(outDir + "/pinyin_table.cpp", o.str());
    std::printf("pinyin: %zu syllables (longest %zu letters), %d characters with a reading, "
                "%d Han characters without one\n",
                syllables.size(), longest, nonZero, hanWithoutReading);
    iconv_close(dec);
    iconv_close(enc);
}

// ---------------------------------------------------------------- calendar helpers

// Days from 1970-01-01 of a proleptic Gregorian date.
long daysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + long(doe) - 719468;
}

void civilFromDays(long z, int& y, int& m, int& d)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = int(yoe) + int(era) * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y += m <= 2;
}

int monthDays(int y, int m)
{
    return int(daysFromCivil(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1, 1) - daysFromCivil(y, m, 1));
}

const long Day1901 = daysFromCivil(1901, 1, 1);

// ---------------------------------------------------------------- lunar months (ICU)

struct LunarDay {
    int year = 0, month = 0, day = 0;
    bool leap = false;
};

struct LunarMonth {
    int month = 0;
    bool leap = false;
    int days = 0;
    long firstDay = 0;  // days since 1901-01-01
};

constexpr int FirstYear = 1901, LastYear = 2050, Years = LastYear - FirstYear + 1;

// TT minus UT in seconds (Espenak and Meeus polynomials, 1900-2050).
double deltaT(double year)
{
    double t;
    if (year < 1920) {
        t = year - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * t * t * t * t;
    }
    if (year < 1941) {
        t = year - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (year < 1961) {
        t = year - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (year < 1986) {
        t = year - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (year < 2005) {
        t = year - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t
            + 0.000651814 * t * t * t * t + 0.00002373599 * t * t * t * t * t;
    }
    t = year - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
}

// Apparent geocentric ecliptic longitude of the sun (degrees, true equinox of date) at a
// moment given as days since 1970-01-01 00:00 UTC.
double sunLongitude(double unixDays)
{
    const double mjdUtc = unixDays + 40587.0;
    const double mjdTt = mjdUtc + deltaT(2000.0 + (mjdUtc - 51544.5) / 365.25) / 86400.0;
    double pvh[2][3], pvb[2][3];
    eraEpv00(2400000.5, mjdTt, pvh, pvb);
    double p[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
    double dist, pn[3];
    eraPn(p, &dist, pn);
    double v[3], v2 = 0;
    for (int i = 0; i < 3; ++i) {
        v[i] = pvb[1][i] / ERFA_DC;
        v2 += v[i] * v[i];
    }
    double ppr[3];
    eraAb(pn, v, dist, std::sqrt(1 - v2), ppr);
    double ra, dec;
    eraC2s(ppr, &ra, &dec);
    double el, eb;
    eraEqec06(2400000.5, mjdTt, ra, dec, &el, &eb);
    double dpsi, deps;
    eraNut06a(2400000.5, mjdTt, &dpsi, &deps);
    double deg = (el + dpsi) * ERFA_DR2D;
    deg = std::fmod(deg, 360.0);
    return deg < 0 ? deg + 360 : deg;
}

// Apparent geocentric ecliptic longitude of the moon (degrees), same frame as the sun's.
double moonLongitude(double unixDays)
{
    const double mjdUtc = unixDays + 40587.0;
    const double mjdTt = mjdUtc + deltaT(2000.0 + (mjdUtc - 51544.5) / 365.25) / 86400.0;
    double pv[2][3];
    eraMoon98(2400000.5, mjdTt, pv);
    double ra, dec;
    eraC2s(pv[0], &ra, &dec);
    double el, eb;
    eraEqec06(2400000.5, mjdTt, ra, dec, &el, &eb);
    double dpsi, deps;
    eraNut06a(2400000.5, mjdTt, &dpsi, &deps);
    double deg = std::fmod((el + dpsi) * ERFA_DR2D, 360.0);
    return deg < 0 ? deg + 360 : deg;
}

// Degrees the sun still has to go from lon to target (0 to 360).
double ahead(double lon, double target)
{
    double d = std::fmod(target - lon, 360.0);
    return d < 0 ? d + 360 : d;
}

// Start of a China-time civil day (days since 1970-01-01) as a UTC moment. China's calendar
// was reckoned in Beijing local time (+7:45:40) before 1929 and in UTC+8 since.
double chinaMidnight(long unixDay)
{
    static const long day1929 = daysFromCivil(1929, 1, 1);
    const double offsetHours = unixDay < day1929 ? 1397.0 / 180.0 : 8.0;
    return double(unixDay) - offsetHours / 24.0;
}

// The China-time day on which the sun reaches the target longitude, searching the given
// month; 0 when it does not fall in it. nearMidnight gets the distance in minutes from the
// nearer midnight.
int termDay(int y, int m, double target, double& nearMidnight)
{
    const long first = daysFromCivil(y, m, 1);
    const int n = monthDays(y, m);
    for (int d = 0; d < n; ++d) {
        const double a = ahead(sunLongitude(chinaMidnight(first + d)), target);
        const double b = ahead(sunLongitude(chinaMidnight(first + d + 1)), target);
        if (a < 5 && b > 300) {
            double lo = chinaMidnight(first + d), hi = lo + 1;
            for (int i = 0; i < 40; ++i) {
                const double mid = (lo + hi) / 2;
                const double x = ahead(sunLongitude(mid), target);
                (x > 0 && x < 5 ? lo : hi) = mid;
            }
            const double minutes = (lo - chinaMidnight(first + d)) * 1440.0;
            nearMidnight = std::min(minutes, 1440.0 - minutes);
            return d + 1;
        }
    }
    return 0;
}

// The elongation of the moon from the sun, 0 to 360 degrees.
double elongation(double unixDays)
{
    return std::fmod(moonLongitude(unixDays) - sunLongitude(unixDays) + 720.0, 360.0);
}

// Days (unix) of all new moons in [from, to), China time.
std::vector<long> newMoons(long from, long to)
{
    std::vector<long> moons;
    double e0 = elongation(chinaMidnight(from));
    for (long u = from; u < to; ++u) {
        const double e1 = elongation(chinaMidnight(u + 1));
        if (e0 >= 180 && e1 < 180) {
            moons.push_back(u);
            double lo = chinaMidnight(u), hi = chinaMidnight(u + 1);
            for (int i = 0; i < 40; ++i) {
                const double mid = (lo + hi) / 2;
                (elongation(mid) >= 180 ? lo : hi) = mid;
            }
            const double minutes = (lo - chinaMidnight(u)) * 1440.0;
            if (std::min(minutes, (chinaMidnight(u + 1) - lo) * 1440.0) < 2.0) {
                int y, m, d;
                civilFromDays(u, y, m, d);
                std::printf("note: the new moon of %d-%02d-%02d falls %.1f minutes after midnight\n",
                            y, m, d, minutes);
            }
        }
        e0 = e1;
    }
    return moons;
}

void generateLunar(const std::string& outDir)
{
    // Solar terms 1900-2051: the k-th term (1 = 小寒) is where the sun reaches 285 + 15 (k - 1)
    // degrees. Kept per month as (first day, second day); the second is the principal term.
    std::map<std::pair<int, int>, std::pair<int, int>> termDays;
    int close = 0;
    for (int y = FirstYear - 1; y <= LastYear + 1; ++y) {
        for (int m = 1; m <= 12; ++m) {
            double near1 = 1e9, near2 = 1e9;
            const int d1 = termDay(y, m, std::fmod(285.0 + 30.0 * (m - 1), 360.0), near1);
            const int d2 = termDay(y, m, std::fmod(300.0 + 30.0 * (m - 1), 360.0), near2);
            if (d1 < 1 || d1 > 14 || d2 < 16 || d2 > 30) {
                fail("solar terms of " + std::to_string(y) + "-" + std::to_string(m));
                continue;
            }
            termDays[{y, m}] = {d1, d2};
            if (y >= FirstYear && y <= LastYear)
                for (const double nm : {near1, near2})
                    if (nm < 2.0) {
                        ++close;
                        std::printf("note: a term of %d-%02d falls %.1f minutes from midnight\n", y, m, nm);
                    }
        }
    }
    std::vector<long> majors, winter;  // unix days of the principal terms and winter solstices
    for (const auto& [ym, dd] : termDays) {
        majors.push_back(daysFromCivil(ym.first, ym.second, dd.second));
        if (ym.second == 12)
            winter.push_back(majors.back());
    }

    // Lunar months from the sky: a month begins on the day of a new moon; month 11 holds the
    // winter solstice; in a solstice-to-solstice span of 13 months the first month without a
    // principal term is the leap month.
    const long from = daysFromCivil(FirstYear - 1, 10, 1), to = daysFromCivil(LastYear + 2, 1, 31);
    const std::vector<long> moons = newMoons(from, to);
    std::vector<LunarDay> sky;  // index: days since 1901-01-01, up to the end of lunar 2050
    std::map<int, std::vector<LunarMonth>> months;
    auto lastMoonAtOrBefore = [&](long u) {
        size_t i = 0;
        while (i + 1 < moons.size() && moons[i + 1] <= u)
            ++i;
        return i;
    };
    for (size_t w = 0; w + 1 < winter.size(); ++w) {
        const size_t a = lastMoonAtOrBefore(winter[w]), b = lastMoonAtOrBefore(winter[w + 1]);
        const bool leapYear = b - a == 13;
        bool leapDone = false;
        int month = 11, year = FirstYear - 1 + int(w);
        for (size_t i = a; i < b; ++i) {
            bool leap = false;
            if (i > a) {
                bool hasMajor = false;
                for (long p : majors)
                    hasMajor |= p >= moons[i] && p < moons[i + 1];
                if (leapYear && !leapDone && !hasMajor)
                    leap = leapDone = true;
                else if (++month > 12) {
                    month = 1;
                    ++year;
                }
            }
            const int days = int(moons[i + 1] - moons[i]);
            if (year >= FirstYear && year <= LastYear)
                months[year].push_back({month, leap, days, moons[i] - Day1901});
            for (long u = moons[i]; u < moons[i + 1]; ++u) {
                const long n = u - Day1901;
                if (n >= 0 && year <= LastYear) {
                    if (n != long(sky.size()))
                        fail("gap in the lunar days");
                    sky.push_back({year, month, int(u - moons[i] + 1), leap});
                }
            }
        }
    }

    // Pack the months.
    std::vector<std::uint16_t> lengths(Years);
    std::vector<int> leapOf(Years);
    for (int y = FirstYear; y <= LastYear; ++y) {
        const auto& list = months[y];
        const int k = y - FirstYear;
        int expect = 1;
        for (const auto& mo : list) {
            if (mo.leap) {
                if (leapOf[k] || mo.month != expect - 1)
                    fail("leap month out of order in " + std::to_string(y));
                leapOf[k] = mo.month;
                if (mo.days == 30)
                    lengths[k] |= 1u << (15 - mo.month);
            } else {
                if (mo.month != expect)
                    fail("month out of order in " + std::to_string(y));
                ++expect;
                if (mo.days == 30)
                    lengths[k] |= 1u << (leapOf[k] ? 15 - mo.month : 16 - mo.month);
            }
            if (mo.days != 29 && mo.days != 30)
                fail("month length " + std::to_string(mo.days) + " in " + std::to_string(y));
        }
        if (expect != 13 || list.size() != size_t(leapOf[k] ? 13 : 12))
            fail("lunar year " + std::to_string(y) + " is incomplete");
    }

    // Pack the terms.
    std::vector<std::uint8_t> terms(Years * 12);
    for (int y = FirstYear; y <= LastYear; ++y)
        for (int m = 1; m <= 12; ++m) {
            const auto [d1, d2] = termDays[{y, m}];
            terms[(y - FirstYear) * 12 + m - 1] = std::uint8_t(((15 - d1) << 4) | (d2 - 15));
        }

    // Reference rows.
    const std::pair<int, int> leapRows[] = {{1903, 5}, {1906, 4}, {1909, 2}, {1911, 6}, {1917, 2},
                                            {1922, 5}, {1987, 6}, {2006, 7}, {2020, 4}, {2023, 2},
                                            {2033, 11}};
    for (const auto& [y, l] : leapRows)
        if (leapOf[y - FirstYear] != l)
            fail("leap month of " + std::to_string(y));
    if (months[1901].front().firstDay != 49)
        fail("lunar 1901 does not begin on day 49");
    if (sky.size() < 20 || sky[0].year != 1900 || sky[0].month != 11 || sky[0].day != 11
        || sky[18].month != 11 || sky[18].day != 29 || sky[19].month != 12 || sky[19].day != 1)
        fail("lunar dates before lunar 1901");
    auto skyOf = [&](int y, int m, int d) {
        return sky.at(size_t(daysFromCivil(y, m, d) - Day1901));
    };
    const int newYears[][3] = {{2000, 2, 5}, {2006, 1, 29}, {2008, 2, 7}, {2020, 1, 25},
                               {2027, 2, 6}, {2030, 2, 3}};
    for (const auto& d : newYears) {
        const LunarDay ld = skyOf(d[0], d[1], d[2]);
        if (ld.year != d[0] || ld.month != 1 || ld.day != 1 || ld.leap)
            fail("new year " + std::to_string(d[0]));
    }
    {
        const LunarDay ld = skyOf(2020, 5, 23);
        if (ld.month != 4 || !ld.leap || ld.day != 1)
            fail("leap fourth month of 2020");
    }
    const std::tuple<int, int, int> termRows[] = {
        {1901, 1, 0x96}, {2006, 2, 0xB4}, {2008, 4, 0xB5}, {2024, 3, 0xA5}};
    for (const auto& [y, m, v] : termRows)
        if (terms[(y - FirstYear) * 12 + m - 1] != v)
            fail("solar term byte of " + std::to_string(y) + "-" + std::to_string(m));

    // Replay the program's conversion from the packed tables, day by day.
    {
        auto monthLen = [&](int y, int m, int& leapDays) {
            const int k = y - FirstYear, l = leapOf[k];
            leapDays = (l && m == l) ? ((lengths[k] >> (15 - l)) & 1 ? 30 : 29) : 0;
            return (lengths[k] >> ((l && m > l) ? 15 - m : 16 - m)) & 1 ? 30 : 29;
        };
        int y = FirstYear, m = 1, d = 1;
        bool inLeap = false;
        for (size_t n = 49; n < sky.size(); ++n) {
            const LunarDay& ld = sky[n];
            if (ld.year != y || ld.month != m || ld.day != d || ld.leap != inLeap) {
                fail("packed tables disagree on day " + std::to_string(n));
                break;
            }
            int leapDays;
            const int days = monthLen(y, m, leapDays);
            if (++d > (inLeap ? leapDays : days)) {
                d = 1;
                if (!inLeap && leapDays)
                    inLeap = true;
                else {
                    inLeap = false;
                    if (++m > 12) {
                        m = 1;
                        ++y;
                    }
                }
            }
        }
    }

    // Independent check: ICU's Chinese calendar. Its astronomy is coarser, so it differs on
    // a few days where a new moon or a principal term falls near midnight; list them.
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("zh_CN@calendar=chinese"), st));
    if (U_FAILURE(st) || std::strcmp(cal->getType(), "chinese") != 0) {
        fail("ICU Chinese calendar missing");
        return;
    }
    int differ = 0, lastYear = 0;
    for (size_t n = 0; n < sky.size(); ++n) {
        UErrorCode e = U_ZERO_ERROR;
        cal->setTime((double(Day1901 + long(n)) + 0.5) * 86400000.0, e);
        const LunarDay i{cal->get(UCAL_EXTENDED_YEAR, e) - 2637, cal->get(UCAL_MONTH, e) + 1,
                         cal->get(UCAL_DATE, e), cal->get(UCAL_IS_LEAP_MONTH, e) != 0};
        const LunarDay& a = sky[n];
        if (i.year != a.year || i.month != a.month || i.day != a.day || i.leap != a.leap) {
            ++differ;
            if (a.year != lastYear) {
                int y, m, d;
                civilFromDays(Day1901 + long(n), y, m, d);
                std::printf("note: from %d-%02d-%02d ICU gives %d-%d%s-%d, the tables %d-%d%s-%d\n", y,
                            m, d, i.year, i.month, i.leap ? "L" : "", i.day, a.year, a.month,
                            a.leap ? "L" : "", a.day);
                lastYear = a.year;
            }
        }
    }

    std::ostringstream o;
    o << "// Generated by tools/gen-tables/gen.sh from new moons and solar longitudes computed\n"
         "// with ERFA, China time (Beijing local time before 1929). Do not edit.\n\n"
         "#include \"core/lunar_tables.h\"\n\nnamespace lunar_tables {\n\n";
    o << "// Lunar years " << FirstYear << "-" << LastYear
      << ": bit 16 - m set when month m has 30 days\n"
         "// (months after a leap month L one bit lower, the leap month itself at bit 15 - L).\n";
    o << "const std::uint16_t MonthLengths[" << Years << "] = {";
    char buf[16];
    for (int k = 0; k < Years; ++k) {
        if (k % 10 == 0)
            o << "\n   ";
        std::snprintf(buf, sizeof buf, " 0x%04X,", lengths[k]);
        o << buf;
    }
    o << "\n};\n\n// Leap month after month n (0 none); two years a byte, the earlier year high.\n";
    o << "const std::uint8_t LeapMonths[" << (Years + 1) / 2 << "] = {";
    for (int k = 0; k < Years; k += 2) {
        if (k % 20 == 0)
            o << "\n   ";
        const int hi = leapOf[k], lo = k + 1 < Years ? leapOf[k + 1] : 0;
        std::snprintf(buf, sizeof buf, " 0x%02X,", (hi << 4) | lo);
        o << buf;
    }
    o << "\n};\n\n// Solar years " << FirstYear << "-" << LastYear
      << ", 12 bytes a year: high half h, first term on day 15 - h;\n"
         "// low half l, second term on day 15 + l.\n";
    o << "const std::uint8_t SolarTerms[" << Years * 12 << "] = {";
    for (int k = 0; k < Years * 12; ++k) {
        if (k % 12 == 0) {
            std::snprintf(buf, sizeof buf, "\n    /* %d */", FirstYear + k / 12);
            o << buf;
        }
        std::snprintf(buf, sizeof buf, " 0x%02X,", terms[k]);
        o << buf;
    }
    o << "\n};\n\n} // namespace lunar_tables\n";
    outputs.emplace_back(outDir + "/lunar_tables.cpp", o.str());
    std::printf("lunar: %d years, %zu days; %d terms within 2 minutes of midnight; "
                "ICU differs on %d days\n",
                Years, sky.size(), close, differ);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    generatePinyin(argv[1]);
    generateLunar(argv[1]);
    if (failures) {
        std::fprintf(stderr, "%d checks failed\n", failures);
        return 1;
    }
    for (const auto& [path, text] : outputs) {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << text;
        if (!f) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return 0;
}
