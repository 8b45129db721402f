// Pinyin initials: mnemonic codes from GBK text with the built-in tables.

#include "core/gbk.h"
#include "core/pinyin_table.h"
#include "core/tmvars_pinyin.h"

#include <cstring>

namespace {

// Transcriptions of the Greek letters of GBK row 0xA6, capitals and small letters alike.
const char* const Greek[24] = {"a", "b", "g", "d", "e", "z", "e",  "th", "i",  "k",  "l",  "m",
                               "n", "x", "o", "p", "r", "s", "t", "u",  "ph", "kh", "ps", "o"};

// Relies on CharToPinyin to pass b1 from 0x81 and b2 from 0x40; only the upper bounds are checked
// here.
QString twoByte(unsigned char b1, unsigned char b2)
{
    using namespace pinyin_table;
    if (b1 > LastLead || b2 > LastTrail)
        return {};  // not GBK; keeps the look-ups inside the tables
    switch (b1) {
    case 0xA2:
        // Trail 0xA1 is entry 0 of the row, so a lower trail would index before the table.
        return b2 > 0xA0 ? QString::fromLatin1(RowA2[b2 - 0xA1]) : QString();
    case 0xA3: {  // full-width ASCII
        if (b2 < 0x80)
            return {};
        // The trail is the ASCII code plus 0x80: 0xC1 gives 0x41, 'A'. Characters outside the kept
        // set yield nothing.
        const char c = char(b2 - 0x80);
        const bool keep = c == '(' || c == ')' || c == '[' || c == ']' || (c >= '0' && c <= '9')
            || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        return keep ? QString(QLatin1Char(c)) : QString();
    }
    case 0xA6:
        // Capitals and small letters are two runs of 24 trails over one table: 0xA3 and 0xC3 both
        // reach index 2, "g".
        if (b2 >= 0xA1 && b2 <= 0xB8)
            return QString::fromLatin1(Greek[b2 - 0xA1]);
        if (b2 >= 0xC1 && b2 <= 0xD8)
            return QString::fromLatin1(Greek[b2 - 0xC1]);
        return {};
    default: {
        // One row of Columns entries per lead byte. A number of 0 or above SyllableCount means no
        // syllable and gives an empty text.
        const int no = Chars[(b1 - FirstLead) * Columns + (b2 - FirstTrail)];
        return no > 0 && no <= SyllableCount ? QString::fromLatin1(Syllables[no]) : QString();
    }
    }
}

// The program's text as GBK; characters that GBK cannot hold are left out rather than turned
// into '?', which would otherwise end up in the code.
QByteArray toGbk(const QString& text)
{
    const QByteArray all = gbk::encode(text);
    // Equal counts mean that no character was replaced, so the whole encoding can be used.
    // Otherwise the text is encoded again one character at a time to find the replaced ones.
    if (all.count('?') == text.count(QLatin1Char('?')))
        return all;
    QByteArray out;
    for (int i = 0; i < text.size();) {
        // A surrogate pair is encoded as one character, never as two halves.
        const int n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        const QByteArray b = gbk::encode(ch);
        if (b != "?" || ch == QLatin1String("?"))
            out += b;
        i += n;
    }
    return out;
}

} // namespace

QString TMVarsPinyin::CharToPinyin(const char* ch, int len)
{
    if (!ch || len < 1)
        return {};
    const auto b1 = static_cast<unsigned char>(ch[0]);
    // A pair whose trail is below 0x40 falls through to the ASCII test, which its lead byte fails,
    // so the result is empty.
    if (len == 2 && b1 >= 0x81) {
        const auto b2 = static_cast<unsigned char>(ch[1]);
        if (b2 >= 0x40)
            return twoByte(b1, b2);
    }
    if (b1 > 0x20 && b1 < 0x7F && !std::strchr("',/;=\\_`{|}~", b1))
        return QString(QLatin1Char(char(b1)));
    return {};
}

QString TMVarsPinyin::PinyinInitial(const char* ch, int len)
{
    // Syllables and Greek names can have several letters: "th" becomes "t".
    return CharToPinyin(ch, len).left(1);
}

QString TMVarsPinyin::PinyinInitials(const QByteArray& gbkText)
{
    QString out;
    const char* p = gbkText.constData();
    const int size = int(gbkText.size());
    for (int i = 0; i < size;) {
        // A lead byte that ends the text is taken alone, so the read never passes the end; it adds
        // nothing to the code.
        const int len = static_cast<unsigned char>(p[i]) >= 0x81 && i + 1 < size ? 2 : 1;
        out += PinyinInitial(p + i, len);
        i += len;
    }
    return out;
}

QString TMVarsPinyin::PinyinInitials(const QString& text)
{
    return PinyinInitials(toGbk(text));
}

QString TMVarsPinyin::PinyinCode8(const QString& text)
{
    return PinyinCodeN(text, 8);
}

QString TMVarsPinyin::PinyinCode30(const QString& text)
{
    return PinyinCodeN(text, 30);
}

QString TMVarsPinyin::PinyinCodeN(const QString& text, int length)
{
    // The cut counts code letters, not characters of the text, since those without a code take no
    // place. qMax matters because left() with a negative length would return the whole string.
    return PinyinInitials(text).left(qMax(0, length)).toUpper();
}

QString TMVarsPinyin::PinyinCodeN2(const QString& text, int length)
{
    return PinyinCodeN(text, length);
}
