/*
 * Converts between QString and GBK bytes through iconv, with UTF-8 as the step between, so both
 * directions share one loop in convert(). It also counts GBK bytes without converting and tells
 * UTF-8 from other bytes.
 */
#include "core/gbk.h"

#include <iconv.h>

#include <QStringDecoder>

namespace {

// A zero badByte writes U+FFFD as UTF-8 bytes, so it fits only a UTF-8 target. Without a converter
// for the pair the result is empty.
QByteArray convert(const char* to, const char* from, const QByteArray& in, char badByte)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    out.reserve(in.size() * 2 + 8);
    char* src = const_cast<char*>(in.constData());
    size_t left = static_cast<size_t>(in.size());
    char buf[4096];
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof(buf);
        size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf, static_cast<int>(dst - buf));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // Unconvertible or broken input: emit a replacement and skip one input unit.
            if (badByte)
                out.append(badByte);
            else
                out.append("\xEF\xBF\xBD");
            // A UTF-8 lead byte tells the length of its character, so a four-byte one that GBK
            // lacks gives one '?' and not four.
            const size_t unit = (qstrcmp(from, "UTF-8") == 0)
                ? [&] { unsigned char c = static_cast<unsigned char>(*src);
                        return c < 0x80 ? 1u : c >= 0xF0 ? 4u : c >= 0xE0 ? 3u : c >= 0xC0 ? 2u : 1u; }()
                : 1u;
            // A character cut off at the end must not push the unsigned left below zero.
            const size_t skip = qMin(unit, left);
            src += skip;
            left -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

namespace gbk {

QByteArray encode(const QString& text)
{
    if (text.isEmpty())
        return {};
    return convert("GBK", "UTF-8", text.toUtf8(), '?');
}

QString decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    return QString::fromUtf8(convert("UTF-8", "GBK", bytes, 0));
}

int byteLength(const QString& text)
{
    int n = 0;
    // A surrogate pair counts 2: the high half 2, the low half 0.
    for (const QChar c : text)
        n += c.unicode() < 0x80 ? 1 : (c.isLowSurrogate() ? 0 : 2);
    return n;
}

bool looksLikeUtf8(const QByteArray& bytes)
{
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = dec.decode(bytes);
    if (dec.hasError())
        return false;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

} // namespace gbk
