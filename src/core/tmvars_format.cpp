/*
 * Turns numbers and dates into text and back for display, typed input and SQL, and writes amounts
 * in Chinese capitals. A number to be formatted is first taken as decimal digits, rounded on those
 * digits and then laid into the placeholders of a format section, so binary rounding errors do not
 * reach the text. Parsed formats are kept in a cache for each thread. The date functions share the
 * separator, the formats and the login date as static state: SetDateOrder composes the format from
 * the separator, and ApplyDateFormat must follow it to make both current for reading dates.
 * Unreadable input mostly comes back as zero, an empty text or an invalid date, so callers that
 * care have to test for it.
 */
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"

#include "core/form/inputcheck.h"
#include "core/gbk.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

#include <QHash>
#include <QLineEdit>
#include <QTime>
#include <QVariant>

#include <charconv>
#include <climits>
#include <cmath>


namespace {

// A finite number as decimal digits: value = (negative ? -1 : 1) * 0.d1d2d3... * 10^exp.
// No leading or trailing zero digits; zero has no digits.
struct Decimal {
    bool negative = false;
    QByteArray digits;
    // Places the decimal point relative to the first digit: 12.5 is "125" with exp 2, and 0.005 is
    // "5" with exp -2.
    int exp = 0;
    bool isZero() const { return digits.isEmpty(); }
};

// Restores the form the struct promises after digits were cut or changed. A leading zero lowers
// exp, a trailing one does not: "0120" with exp 3 becomes "12" with exp 2. Zero loses its sign, so
// no "-0" can be printed.
void normalise(Decimal& d)
{
    int lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    if (lead > 0) {
        d.digits.remove(0, lead);
        d.exp -= lead;
    }
    while (!d.digits.isEmpty() && d.digits.endsWith('0'))
        d.digits.chop(1);
    if (d.digits.isEmpty()) {
        d.exp = 0;
        d.negative = false;
    }
}

// Doubles are taken at 15 significant digits, the precision a double holds for sure, so that an
// amount typed as 2.675 rounds as 2.675 and not as the binary value just below it.
Decimal decimalOf(double v)
{
    Decimal d;
    // Infinity and NaN come out as zero here, so a caller that must tell them apart has to test
    // before.
    if (v == 0 || !std::isfinite(v))
        return d;
    d.negative = v < 0;
    char buf[64];
    // Fourteen places after the point plus the digit before it make the fifteen. 2.675 gives
    // "2.67500000000000e+00", whose digits shrink to "2675".
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const std::string s(buf, r.ptr);  // d.dddddddddddddde+XX
    const auto e = s.find('e');
    d.digits.append(s[0]);
    d.digits.append(s.substr(2, e - 2).c_str());
    // Scientific notation has one digit before the point and Decimal has none, hence the added
    // one.
    d.exp = std::stoi(s.substr(e + 1)) + 1;
    normalise(d);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero.
void roundDigits(Decimal& d, int keep)
{
    if (d.digits.size() <= keep)
        return;
    // With keep below zero even the first digit lies more than one place under the last one kept,
    // so the value cannot round up to anything. With keep 0 it still can: 0.005 at two decimals
    // becomes 0.01.
    if (keep < 0) {
        d = Decimal();
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        // Carries through the nines. 9.996 at two decimals keeps "999", which turns into "000";
        // the '1' put in front raises exp, and the value is 10.
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.prepend('1');
            ++d.exp;
        } else {
            d.digits[i] = char(d.digits[i] + 1);
        }
    }
    normalise(d);
}

// The digits to keep are those before the point plus the decimals: 2.675 has exp 1, so two
// decimals keep three digits, and "2675" becomes "268".
void roundDecimals(Decimal& d, int decimals)
{
    if (!d.isZero())
        roundDigits(d, d.exp + decimals);
}

double toDouble(const Decimal& d)
{
    if (d.isZero())
        return 0.0;
    // The text goes through the parser so that rounding to binary happens once. Multiplying by a
    // power of ten could add an error of its own.
    const QByteArray text = (d.negative ? "-0." : "0.") + d.digits + 'e' + QByteArray::number(d.exp);
    return text.toDouble();
}

// Integer digits without leading zeros (empty below 1).
QByteArray integerDigits(const Decimal& d)
{
    if (d.exp <= 0)
        return QByteArray();
    QByteArray s = d.digits.left(d.exp);
    // Trailing zeros are not stored, so 1200 is "12" with exp 4 and gets its zeros back here.
    return s.leftJustified(d.exp, '0');
}

// Cuts without rounding, so callers round first. Places before the first stored digit and after
// the last one read as '0': 0.05 is "5" with exp -1 and gives "05".
QByteArray fractionDigits(const Decimal& d, int count)
{
    QByteArray s;
    for (int i = 0; i < count; ++i) {
        const int j = d.exp + i;
        s.append(j >= 0 && j < d.digits.size() ? d.digits[j] : '0');
    }
    return s;
}

// The shortest text of a number as the program writes numbers into text (15 significant digits,
// an exponent only for very large or very small values: 1E20, 1.5E-7).
QString floatText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const Decimal d = decimalOf(v);
    if (d.isZero())
        return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    // Sixteen or more integer digits, or a value below 0.00001, take the exponent form: 0.00001 is
    // still written in full, while 0.000001 becomes 1E-6.
    if (d.exp > 15 || d.exp < -4) {
        out += QLatin1Char(d.digits[0]);
        if (d.digits.size() > 1)
            out += QLatin1Char('.') + QString::fromLatin1(d.digits.mid(1));
        out += QLatin1Char('E') + QString::number(d.exp - 1);
        return out;
    }
    const QByteArray i = integerDigits(d);
    out += i.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(i);
    // Can be zero or negative for whole numbers: 1200 gives 2 - 4 = -2, and then no point is
    // written.
    const int fracCount = d.digits.size() - d.exp;
    if (fracCount > 0)
        out += QLatin1Char('.') + QString::fromLatin1(fractionDigits(d, fracCount));
    return out;
}

bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// Splits a format into the sections for positive, negative and zero values. A semicolon inside
// quotes does not split, the quotes stay in the section for the later scan, and text after a third
// semicolon is dropped. The result holds at least one section, though it may be empty.
QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString cur;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << cur;
            cur.clear();
            if (sections.size() == 3)
                break;
            continue;
        }
        cur += c;
    }
    if (sections.size() < 3)
        sections << cur;
    return sections;
}

// What scanPicture learns about one section. "#,##0.00" gives digitCount 6, decimalIndex 4,
// firstZero 3, lastZero 6 and thousands set; indexes count placeholders, not characters.
struct Picture {
    int digitCount = 0;
    int decimalIndex = -1;    // placeholders before the decimal point
    int firstZero = INT_MAX;  // index of the first '0' placeholder
    int lastZero = 0;         // index after the last '0' placeholder
    bool thousands = false;
    bool scientific = false;
};

// An E counts as an exponent only with a sign after it; otherwise it is ordinary text. scanPicture
// and applyPicture both ask here, so they agree on which zeros belong to the exponent.
bool isExponentAt(const QString& s, int i)
{
    return (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e')) && i + 1 < s.size()
        && (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'));
}

Picture scanPicture(const QString& s)
{
    Picture p;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (isQuote(c)) {
            const int end = s.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the section as text.
            i = end < 0 ? s.size() : end;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (c == QLatin1Char('0')) {
                p.firstZero = qMin(p.firstZero, p.digitCount);
                p.lastZero = p.digitCount + 1;
            }
            ++p.digitCount;
        } else if (c == QLatin1Char('.')) {
            if (p.decimalIndex < 0)
                p.decimalIndex = p.digitCount;
        } else if (c == QLatin1Char(',')) {
            p.thousands = true;
        } else if (isExponentAt(s, i)) {
            p.scientific = true;
            // Steps onto the sign and over the zeros after it. They give the width of the exponent
            // and must not be counted as digit placeholders.
            i += 1;
            while (i + 1 < s.size() && s[i + 1] == QLatin1Char('0'))
                ++i;
        }
    }
    // Without a point all placeholders stand before it.
    if (p.decimalIndex < 0)
        p.decimalIndex = p.digitCount;
    return p;
}

// Expects d to be rounded to this picture already, as FormatFloat does; digits beyond the
// placeholders would simply be cut. The digits are prepared first, then the section is walked once
// and each placeholder is replaced by its share of them.
QString applyPicture(const QString& s, const Picture& p, const Decimal& d, bool minus)
{
    QByteArray intDigits, frac;
    int exponent = 0;
    if (p.scientific) {
        const QByteArray all = d.digits.leftJustified(p.digitCount, '0');
        intDigits = all.left(p.decimalIndex);
        frac = all.mid(p.decimalIndex);
        // For 1234 in "0.00E+00" the rounded digits are "123" with exp 4. One goes before the
        // point, so the exponent is 4 - 1 = 3 and the text is 1.23E+03.
        exponent = d.isZero() ? 0 : d.exp - p.decimalIndex;
    } else {
        intDigits = integerDigits(d);
        // The first '0' fixes how many integer digits must appear. 0.5 gives "0.50" with
        // "#,##0.00" but ".50" with "#.00".
        const int minInt = p.firstZero < p.decimalIndex ? p.decimalIndex - p.firstZero : 0;
        if (intDigits.size() < minInt)
            intDigits = intDigits.rightJustified(minInt, '0');
        frac = fractionDigits(d, p.digitCount - p.decimalIndex);
    }
    // Trailing zeros are dropped only behind the last '0' placeholder: with "0.##", 2.50 becomes
    // "2.5", and 2 loses the point as well.
    const int minFrac = qMax(0, p.lastZero - p.decimalIndex);
    while (frac.size() > minFrac && frac.endsWith('0'))
        frac.chop(1);

    QString out;
    if (minus)
        out += QLatin1Char('-');
    const int n = intDigits.size();
    auto putInt = [&](int i) {
        out += QLatin1Char(intDigits[i]);
        // Digits still to come on the right; a comma follows when they form whole groups of three.
        const int place = n - 1 - i;
        if (p.thousands && !p.scientific && place > 0 && place % 3 == 0)
            out += QLatin1Char(',');
    };
    int index = 0;  // placeholder index
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (index < p.decimalIndex) {
                const int k = p.decimalIndex - index;  // this placeholder shows place k - 1
                // The first placeholder also takes the digits for which there are no others.
                // 1234567 in "#,##0" has n = 7 and k = 4, so "1,234," is written here and the next
                // three placeholders add 567. For a number that is too short the loop does not
                // run.
                if (index == 0) {
                    for (int j = 0; j <= n - k; ++j)
                        putInt(j);
                } else if (k <= n) {
                    putInt(n - k);
                }
            } else {
                const int q = index - p.decimalIndex;
                if (q == 0) {
                    // A format such as ".00" has no integer placeholder, so the integer digits are
                    // written just before the point; otherwise 12.5 would lose its 12.
                    if (p.decimalIndex == 0)
                        for (int j = 0; j < n; ++j)
                            putInt(j);
                    if (!frac.isEmpty())
                        out += QLatin1Char('.');
                }
                if (q < frac.size())
                    out += QLatin1Char(frac[q]);
            }
            ++index;
        } else if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            // structure, placed by the digits
        } else if (isQuote(c)) {
            const int end = s.indexOf(c, i + 1);
            out += s.mid(i + 1, (end < 0 ? s.size() : end) - i - 1);
            i = end < 0 ? s.size() : end;
        } else if (isExponentAt(s, i)) {
            const QChar sign = s[i + 1];
            out += c;
            if (exponent < 0)
                out += QLatin1Char('-');
            else if (sign == QLatin1Char('+'))
                out += QLatin1Char('+');
            i += 1;
            int zeros = 0;
            while (i + 1 < s.size() && s[i + 1] == QLatin1Char('0')) {
                ++i;
                ++zeros;
            }
            // The zeros in the format give the least width of the exponent, four at most; a longer
            // exponent is not cut.
            out += QString::number(std::abs(exponent)).rightJustified(qMin(zeros, 4), QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

// Reads "y-m-d" with the run-time separator; a year of one or two digits is in this century.
QDate readDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(TMVarsFormat::DateSeparator);
    // Exactly three parts are needed, made of ASCII digits only, at most four for the year and two
    // for the month and day. Anything else gives an invalid date.
    if (parts.size() != 3)
        return QDate();
    int v[3];
    for (int i = 0; i < 3; ++i) {
        const QString& part = parts[i];
        const int maxLen = i == 0 ? 4 : 2;
        if (part.isEmpty() || part.size() > maxLen)
            return QDate();
        for (const QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return QDate();
        v[i] = part.toInt();
    }
    if (parts[0].size() <= 2)
        v[0] += QDate::currentDate().year() / 100 * 100;
    return QDate(v[0], v[1], v[2]);  // invalid when the day or month does not exist
}

// An empty text passes, so the callers test for that themselves. Only ASCII digits count, because
// incrementDigits does arithmetic on the characters.
bool allDigits(const QString& s)
{
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Adds one to a digit string, keeping its width unless it overflows.
QString incrementDigits(QString s)
{
    // Works on the characters, so the length is not bound by an integer type: "0099" becomes
    // "0100" and "999" becomes "1000".
    int i = s.size() - 1;
    while (i >= 0 && s[i] == QLatin1Char('9')) {
        s[i] = QLatin1Char('0');
        --i;
    }
    if (i < 0)
        s.prepend(QLatin1Char('1'));
    else
        s[i] = QChar(s[i].unicode() + 1);
    return s;
}

// A format's sections and their pictures, read once per format (grids and lists format the same
// few formats many thousand times).
struct ParsedFormat {
    // The two lists run in step: pictures[i] describes sections[i].
    QStringList sections;
    QList<Picture> pictures;
};

// The reference points into this thread's cache and may go stale at the next call with a new
// format, so use it up before calling again.
const ParsedFormat& parsedFormat(const QString& format)
{
    thread_local QHash<QString, ParsedFormat> cache;
    auto it = cache.constFind(format);
    if (it != cache.constEnd())
        return *it;
    // Bounds the memory when formats vary. Clearing comes before the insert, so the entry returned
    // is not thrown away.
    if (cache.size() > 64)
        cache.clear();
    ParsedFormat p;
    p.sections = splitSections(format);
    for (const QString& section : std::as_const(p.sections))
        p.pictures.append(scanPicture(section));
    return *cache.insert(format, p);
}

} // namespace

// ---- numbers ----

namespace {

// A plain decimal ("12", "-3.75", "0.005") of at most fifteen significant digits and 22 places,
// read without the general parser: its digits and the power of ten are both exact doubles, so the
// one division gives the correctly rounded value, as the general parser does. Anything else
// (signs other than a leading '-', exponents, a point without digits on both sides) is left to it.
bool plainDecimal(QStringView t, double& v)
{
    // Indexed by the number of places. 1e22 is the largest power of ten that a double holds
    // exactly, hence the limit of 22 below.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    qsizetype i = 0;
    const bool negative = !t.isEmpty() && t.front() == u'-';
    if (negative)
        ++i;
    quint64 digits = 0;
    int significant = 0;
    int places = 0;
    int before = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            // Leading zeros do not count: "0.005" has one significant digit and three places and
            // is computed as 5 / 1000. Fifteen digits stay below 2^53, so the integer converts to
            // double exactly.
            if ((digits != 0 || c != u'0') && ++significant > 15)
                return false;
            digits = digits * 10 + (c - u'0');
            if (point && ++places > 22)
                return false;
            if (!point)
                ++before;
        } else if (c == u'.' && !point && before > 0) {
            point = true;
        } else {
            return false;
        }
    }
    if (before == 0 || (point && places == 0))
        return false;
    const double d = double(digits) / kPow10[places];
    v = negative ? -d : d;
    return true;
}

}  // namespace

// Gives 0 for a text that is no number, and also for "inf" and "nan", which the parser accepts.
// Thousands commas are not understood, so "1,234" gives 0 as well; callers that expect them remove
// them first.
double TMVarsFormat::SafeStrToFloat(const QString& text)
{
    const QStringView t = QStringView(text).trimmed();
    double v = 0;
    if (plainDecimal(t, v))
        return v;
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("."))
        return 0.0;
    bool ok = false;
    v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// A text with a fraction, or one beyond the range of int, gives 0 rather than a cut value.
int TMVarsFormat::SafeStrToInt(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QString TMVarsFormat::VarToPlainNum(const QVariant& value)
{
    QString text;
    switch (value.typeId()) {
    // floatText keeps fifteen digits, so a sum such as 0.1 + 0.2 is written as 0.3 and not with
    // its binary remainder.
    case QMetaType::Double:
    case QMetaType::Float:
        text = floatText(value.toDouble());
        break;
    default:
        text = value.toString();
    }
    return text.remove(ThousandSep);
}

// Returns the typed digits themselves without commas, not a reformatted value: "1,234.50" gives
// "1234.50". A lone sign or point counts as 0 without a message; other unreadable text warns and
// gives "0".
QString TMVarsFormat::CheckNumText(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String("-") || t == QLatin1String(".-")
        || t == QLatin1String("-."))
        return QStringLiteral("0");
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) {
        TMVarsMsg::ShowWarning(QStringLiteral("录入错误： ") + text + QStringLiteral(" 不是有效的数字格式，该值将以0进行保存"));
        return QStringLiteral("0");
    }
    return t;
}

// No value means either that the text is no number or that it is above the limit; CheckNumLimit
// tells the two apart. The limit itself still passes. Its thirteen integer digits are as many as
// MoneyInCapitals has units for.
std::optional<double> TMVarsFormat::NumWithinLimit(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("."))
        return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v > 9999999999999.0)
        return std::nullopt;
    return v;
}

bool TMVarsFormat::CheckNumLimit(const QString& text)
{
    // This asks whether there is a value, not whether it differs from zero, so 0 passes.
    if (NumWithinLimit(text))
        return true;
    // A number beyond the limit is told; what is no number at all is refused quietly.
    bool ok = false;
    const double v = QString(text.trimmed()).remove(QLatin1Char(',')).toDouble(&ok);
    if (ok && std::isfinite(v))
        TMVarsMsg::ShowError(QStringLiteral("数字越界，数字不能大于9999999999999"));
    return false;
}

QString TMVarsFormat::FormatFloat(const QString& format, double value)
{
    if (format.isEmpty() || !std::isfinite(value))
        return floatText(value);
    const ParsedFormat& parsed = parsedFormat(format);
    const QStringList& sections = parsed.sections;
    // A section that is missing or empty falls back to the first one.
    const int wanted = value > 0 ? 0 : value < 0 ? 1 : 2;
    int used = wanted < sections.size() && !sections[wanted].isEmpty() ? wanted : 0;
    Picture pic = parsed.pictures[used];
    Decimal d = decimalOf(value);
    if (pic.scientific)
        roundDigits(d, qMax(1, pic.digitCount));
    else
        roundDecimals(d, pic.digitCount - pic.decimalIndex);
    // A value that rounds away to nothing is shown like zero: 0.001 with "0.00;;none" gives
    // "none", not "0.00".
    if (d.isZero() && used != 2 && sections.size() > 2 && !sections[2].isEmpty()) {
        used = 2;
        pic = parsed.pictures[2];
    }
    // A negative section is expected to carry its own sign, so the minus is added only with the
    // first section. A value rounded to zero gets none: -0.001 gives "0.00".
    const bool minus = value < 0 && !d.isZero() && used == 0;
    return applyPicture(sections[used], pic, d, minus);
}

double TMVarsFormat::RoundFen(double amount)
{
    Decimal d = decimalOf(amount);
    roundDecimals(d, 2);
    return toDouble(d);
}

// The blank is for an exact zero when ZeroNumToNull is "Y"; a small value that only rounds to zero
// is still written. FormatNumAlways passes over this setting.
QString TMVarsFormat::FormatNum(double value)
{
    if (value == 0 && SysPara.ZeroNumToNull == QLatin1String("Y"))
        return QString();
    return FormatFloat(NumFmt, value);
}

QString TMVarsFormat::FormatNum(const QString& text) { return FormatNum(SafeStrToFloat(text)); }
QString TMVarsFormat::FormatNumAlways(double value) { return FormatFloat(NumFmt, value); }
QString TMVarsFormat::FormatNumAlways(const QString& text) { return FormatNumAlways(SafeStrToFloat(text)); }

QString TMVarsFormat::FormatNumNoZero(double value)
{
    return value == 0 ? QString() : FormatFloat(QStringLiteral("0.##"), value);
}

QString TMVarsFormat::FormatNumNoZero(const QString& text) { return FormatNumNoZero(SafeStrToFloat(text)); }

QString TMVarsFormat::FormatAmt(double value)
{
    if (value == 0 && SysPara.ZeroAmtToNull == QLatin1String("Y"))
        return QString();
    return FormatFloat(AmtFmt, value);
}

QString TMVarsFormat::FormatAmt(const QString& text)
{
    // Amount texts may carry thousands commas, with which SafeStrToFloat would return 0.
    return FormatAmt(SafeStrToFloat(QString(text).remove(QLatin1Char(','))));
}

QString TMVarsFormat::FormatAmtV(const QVariant& value)
{
    if (value.isNull())
        return FormatAmt(0.0);
    if (value.typeId() == QMetaType::QString)
        return FormatAmt(value.toString());
    return FormatAmt(value.toDouble());
}

QString TMVarsFormat::FormatAmtPlain(double value)
{
    if (value == 0 && SysPara.ZeroAmtToNull == QLatin1String("Y"))
        return QString();
    return FormatFloat(AmtFmtPlain, value);
}

QString TMVarsFormat::FormatAmtPlain(const QString& text) { return FormatAmtPlain(SafeStrToFloat(text)); }

QString TMVarsFormat::FormatRate6(double value)
{
    return value == 0 ? QString() : FormatFloat(QStringLiteral("######0.000000"), value);
}

// Compares the text, not the value: just these three spellings are blanked, so "0.0" stays as it
// is.
QString TMVarsFormat::ZeroToEmpty(const QString& text)
{
    if (text == QLatin1String("0") || text == QLatin1String("0.00") || text == QLatin1String("0.000"))
        return QString();
    return text;
}

QString TMVarsFormat::MoneyInCapitals(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QString();
    return MoneyInCapitals(SafeStrToFloat(text));
}

QString TMVarsFormat::MoneyInCapitals(double amount)
{
    if (!std::isfinite(amount) || amount <= 0.0000001)
        return QString();
    static const QString words = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString units = QStringLiteral("万仟佰拾亿仟佰拾万仟佰拾元");
    const QChar ling = words[0];
    const QChar yuan = QChar(0x5143), wan = QChar(0x4E07), yi = QChar(0x4EBF);  // 元 万 亿

    // Rounded to the fen first, so that 1.999 is two yuan and not one yuan and 100 fen.
    Decimal d = decimalOf(amount);
    roundDecimals(d, 2);
    // The digits are empty below one yuan; a single 0 lets the loop below run as usual.
    QByteArray digits = integerDigits(d);
    if (digits.isEmpty())
        digits = "0";
    if (digits.size() > units.size())
        return QString();  // beyond the largest unit; callers check with CheckNumLimit
    const QByteArray fenDigits = fractionDigits(d, 2);
    const int fen = (fenDigits[0] - '0') * 10 + (fenDigits[1] - '0');

    QString t;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        const int digit = digits[i] - '0';
        // The units are aligned from the right: the four digits of 1234 start at unit 13 - 4 = 9,
        // which is 仟, and end at 元.
        const QChar u = units[units.size() - n + i];
        const bool big = u == yuan || u == wan || u == yi;
        QString w = words[digit];
        QString unit = u;
        // A run of zeros is written as one 零, and small units after a zero are left out. In 10500
        // the first zero gives 零, while the one behind the 5 is taken back when 元 is reached:
        // 壹万零伍佰元.
        if (digit == 0 && (t.endsWith(ling) || big))
            w.clear();
        if (digit == 0 && !big)
            unit.clear();
        if (digit == 0 && big && t.endsWith(ling)) {
            t.chop(1);
            if ((u == yuan && t.endsWith(wan)) || (u == wan && t.endsWith(yi)))
                unit.clear();
        }
        t += w + unit;
    }
    // Below one yuan the loop leaves a lone 元, which is removed so that 0.50 starts with 伍角.
    if (t.size() <= 1)
        t.clear();

    const QString zheng = QStringLiteral("整");
    if (fen == 0) {
        t += zheng;
    } else if (fen < 10) {
        // The missing 角 is marked by 零: 1.05 reads 壹元零伍分.
        t += QString(ling) + words[fen] + QStringLiteral("分");
    } else {
        t += QString(words[fen / 10]) + QStringLiteral("角");
        if (fen % 10 != 0)
            t += QString(words[fen % 10]) + QStringLiteral("分");
    }
    if (!t.contains(zheng))
        t += zheng;
    return t;
}

// The width is measured with gbk::byteLength, not in characters. A text that already fills the
// width is returned uncut. Centred text gets blanks in front only, so its result is shorter than
// the width.
QString TMVarsFormat::PadText(const QString& text, QChar align, int width)
{
    const int len = gbk::byteLength(text);
    if (len >= width)
        return text;
    const int blanks = width - len;
    if (align == QLatin1Char('R'))
        return QString(blanks, QLatin1Char(' ')) + text;
    if (align == QLatin1Char('C')) {
        // Half the blanks in front, an exact half going to the even number.
        int front = blanks / 2;
        // Five blanks put 2 in front and seven put 4.
        if (blanks % 2 != 0 && front % 2 != 0)
            ++front;
        return QString(front, QLatin1Char(' ')) + text;
    }
    return text + QString(blanks, QLatin1Char(' '));
}

// ---- dates ----

QString TMVarsFormat::DateToText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// An unknown code leaves result as it was. Codes 6 and 4 write month and day without leading
// zeros, so the length of the text varies with the date.
void TMVarsFormat::FormatDateByLen(int lenCode, const QDate& date, QString& result)
{
    switch (lenCode) {
    case 8: result = date.toString(QStringLiteral("yyyyMMdd")); break;
    case 6: result = date.toString(QStringLiteral("yyyyMd")); break;
    case 4: result = date.toString(QStringLiteral("yy.M.d")); break;
    default: break;
    }
}

QString TMVarsFormat::YearText(const QDate& date) { return date.toString(QStringLiteral("yyyy")); }
QString TMVarsFormat::MonthText(const QDate& date) { return date.toString(QStringLiteral("MM")); }
QString TMVarsFormat::DayText(const QDate& date) { return date.toString(QStringLiteral("dd")); }
QString TMVarsFormat::HourNowText() { return QString::number(QTime::currentTime().hour()); }

// A readable date is brought to year-month-day form, and other text is passed on as it is. The
// result is a quoted literal with a blank inside before the text and another after the closing
// quote.
QString TMVarsFormat::DateToSqlText(const QString& dateText)
{
    QString text = dateText;
    if (!text.trimmed().isEmpty()) {
        const QDate d = readDate(text);
        if (d.isValid())
            text = DateToText(d);
    }
    // A text that is no date cannot leave its literal.
    return SQLLang.Quote(QLatin1Char(' ') + text) + QLatin1Char(' ');
}

QString TMVarsFormat::DateOrEmptyDate(const QString& dateText)
{
    // A back-end without a blank-date literal takes the blank text as it is.
    if (!dateText.trimmed().isEmpty() || SQLLang.EmptyDate.isEmpty())
        return dateText;
    return SQLLang.EmptyDate;
}

// Only an empty text gives the login date. Text that cannot be read, blanks included, gives an
// invalid date, so callers should test isValid().
QDate TMVarsFormat::StrToDateDef(const QString& text)
{
    if (text.isEmpty())
        return LogDateValue;
    return readDate(text);
}

QString TMVarsFormat::RemoveDateSeps(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
    return t;
}

// DateSep has to be set before, because it is built into DateFmt here. The new format takes effect
// for reading only with ApplyDateFormat.
void TMVarsFormat::SetDateOrder(int mode)
{
    Q_UNUSED(mode);  // only mode 1 (year, month, day) exists
    DateOrder = QLatin1Char('C');
    DateFmt = QStringLiteral("yyyy") + DateSep + QStringLiteral("MM") + DateSep + QStringLiteral("dd");
    DateErrMsg = inputcheck::dateFormatMessage();
    // Backspace, Enter, the digits and S, which ExpandDateText takes as the login date.
    DateKeys = QString(QChar(8)) + QChar(13) + QStringLiteral("0123456789Ss");
}

// readDate splits by DateSeparator while ExpandDateText joins with DateSep. If the two differed,
// the dates put together there could not be read back.
void TMVarsFormat::ApplyDateFormat()
{
    ShortDateFormat = DateFmt;
    LongDateFormat = DateFmt;
    DateSeparator = DateSep;
}

// Completes a typed short date from the login date: "S" is that date, "5" or "05" a day of its
// month, "0305" a month and day of its year, and "240305" becomes 2024-03-05. On failure text may
// still be changed, to the partly expanded form.
bool TMVarsFormat::ExpandDateText(QString& text)
{
    const QString S = QStringLiteral("S");
    QString t = text.toUpper();
    if (t.contains(S))
        t = S;
    if (t.size() == 6)
        t.prepend(QStringLiteral("20"));
    t = RemoveDateSeps(t);
    QString partial = t;  // what a refused text is left as
    // A full date is tried first: eight digits get their separators, and a text that already has
    // them is read as it stands. If that fails, the text goes on to the length checks below.
    if (t.size() > 7) {
        if (t.size() == 8 && !t.contains(DateSep))
            t = t.left(4) + DateSep + t.mid(4, 2) + DateSep + t.mid(6, 2);
        const QDate d = readDate(t);
        if (d.isValid()) {
            text = DateToText(d);
            return true;
        }
    }
    if (t.size() == 1 && t != S) {
        t.prepend(QLatin1Char('0'));
        partial = t;
    }
    if (t != S && t.size() != 2 && t.size() != 4 && t.size() != 8 && t.size() != 10) {
        text = partial;
        return false;
    }
    if (t == S)
        t = LogDate;
    else if (t.size() == 8)
        t = t.left(4) + DateSep + t.mid(4, 2) + DateSep + t.mid(6, 2);
    else if (t.size() == 4)
        t = YearText(LogDateValue) + DateSep + t.left(2) + DateSep + t.mid(2, 2);
    else if (t.size() == 2)
        t = YearText(LogDateValue) + DateSep + MonthText(LogDateValue) + DateSep + t;
    const QDate d = readDate(t);
    if (!d.isValid()) {
        text = partial;
        return false;
    }
    text = DateToText(d);
    return true;
}

bool TMVarsFormat::ExpandDateEdit(QLineEdit* edit)
{
    if (!edit)
        return false;
    // Works on a copy, since ExpandDateText may alter its argument even when it refuses; the edit
    // then keeps what was typed.
    QString t = edit->text();
    if (!ExpandDateText(t))
        return false;
    edit->setText(t);
    return true;
}

// ---- numbered texts ----

bool TMVarsFormat::NextNumberText(const QString& text, QString& result)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || !allDigits(t))
        return false;
    // The width is kept, so "0099" is followed by "0100". When false is returned, result is
    // untouched.
    result = incrementDigits(t);
    return true;
}

// Unlike NextNumberText it sets the width anew: "0099" with width 3 gives "100", and an empty text
// starts at 1. A number wider than width is not cut, and text with other characters gives an empty
// result.
QString TMVarsFormat::NextNumberTextW(const QString& text, int width)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        t = QStringLiteral("0");
    if (!allDigits(t))
        return QString();
    QString next = incrementDigits(t);
    while (next.size() > 1 && next.startsWith(QLatin1Char('0')))
        next.remove(0, 1);
    return next.rightJustified(width, QLatin1Char('0'));
}

// ---- number keys ----

bool TMVarsFormat::IsBadNumKey(QChar key, const QString& text)
{
    // True means that the key is to be refused. Backspace (8) and Enter (13) pass, and a point
    // passes as long as text has none yet.
    const char16_t k = key.unicode();
    const bool inSet = k == 8 || k == 13 || k == u'.' || (k >= u'0' && k <= u'9');
    return !inSet || (k == u'.' && text.contains(QLatin1Char('.')));
}

bool TMVarsFormat::IsBadSignedNumKey(QChar key, const QString& text)
{
    // One minus is allowed, and its position is not checked here.
    if (key == QLatin1Char('-'))
        return text.contains(QLatin1Char('-'));
    return IsBadNumKey(key, text);
}
