/*
 * Holds an INI file in memory as a list of lines, each with its raw bytes, its own line end and
 * what parsing made of it. Loading settles the encoding first, since parsing each line decodes
 * with it, and then splits the bytes into lines. Lookups walk the list from the top, carrying
 * along whether the current section is the wanted one. A write replaces the raw bytes of one line
 * or inserts a new one and sets the modified flag. Saving joins the raw bytes and line ends again,
 * so lines that were not written to come out as they were read.
 */
#include "core/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "core/gbk.h"
#include "core/stagedfile.h"

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\v') || c == QLatin1Char('\f');
}

// The profile rules trim only ASCII blanks; a full-width space is part of the text.
QString trimBlanks(const QString& s)
{
    int b = 0;
    int e = s.size();
    while (b < e && isBlank(s.at(b)))
        ++b;
    // The bound e > b matters for a text of blanks alone: b has already reached the end, so the
    // result is empty.
    while (e > b && isBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

bool isQuoted(const QString& s)
{
    // A lone quote mark is its own first and last character and would otherwise count as a pair.
    if (s.size() < 2)
        return false;
    const QChar f = s.front();
    return (f == QLatin1Char('"') || f == QLatin1Char('\'')) && s.back() == f;
}

// UTF-8 only when the bytes are valid UTF-8 and hold characters of three bytes or more (Chinese
// text): short GBK texts are often valid two-byte UTF-8 sequences by accident.
bool isUtf8Text(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of something
    // kept for a next call.
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = dec(bytes);
    if (dec.hasError())
        return false;
    // Three-byte UTF-8 starts at U+0800. A four-byte character arrives here as two surrogates,
    // which also lie above that limit. Pure ASCII gives false.
    for (const QChar c : s)
        if (c.unicode() >= 0x800)
            return true;
    return false;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

IniFile::IniFile(const QString& fileName) { load(fileName); }

bool IniFile::load(const QString& fileName)
{
    m_fileName = fileName;
    // Everything is reset before the early returns, so a failed load leaves an empty list with CR
    // LF as its line end. The name is kept, which gives a later save() its target.
    m_lines.clear();
    m_eol = "\r\n";
    m_utf8 = m_bom = m_exists = m_modified = false;

    if (!QFileInfo(fileName).isFile())
        return false;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = f.readAll();
    m_exists = true;

    // The mark has to come off the bytes, or the first line would start with it and a "[" behind
    // it would not be seen as a section. bytes() puts it back.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_utf8 = m_bom = true;
        bytes.remove(0, 3);
    } else {
        m_utf8 = isUtf8Text(bytes);
    }
    // A line ends with CR LF, LF or a lone CR. Neither byte occurs inside a GBK or UTF-8
    // character, so the bytes are split before decoding.
    bool firstEnd = true;
    int from = 0;
    // Bytes that finish with a line end add no extra empty line, because the loop stops once from
    // reaches the size.
    while (from < bytes.size()) {
        int end = from;
        while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\r')
            ++end;
        const QByteArray r = bytes.mid(from, end - from);
        QByteArray eol;
        if (end < bytes.size()) {
            // CR LF counts as one end. In "a=1\r\nb=2" the scan stops at 3, the end takes two
            // bytes and the next line starts at 5.
            eol = (bytes.at(end) == '\r' && end + 1 < bytes.size() && bytes.at(end + 1) == '\n')
                ? QByteArray("\r\n") : QByteArray(1, bytes.at(end));
            if (firstEnd)
                m_eol = eol;
            firstEnd = false;
        }
        from = end + eol.size();
        Line line = parse(r);
        line.eol = eol;
        m_lines.append(line);
    }
    return true;
}

QString IniFile::decode(const QByteArray& raw) const
{
    return m_utf8 ? QString::fromUtf8(raw) : gbk::decode(raw);
}

QByteArray IniFile::encode(const QString& text) const
{
    return m_utf8 ? text.toUtf8() : gbk::encode(text);
}

IniFile::Line IniFile::parse(const QByteArray& raw) const
{
    Line line;
    // Set before the early returns, so a comment, a blank or a damaged line stays Kind::Other but
    // still carries its bytes for bytes().
    line.raw = raw;
    const QString t = trimBlanks(decode(raw));
    if (t.isEmpty())
        return line;
    if (t.front() == QLatin1Char('[')) {
        // The last bracket closes the name: "[a]b]" names the section "a]b". Without a closing
        // bracket the line is no header, and the keys below it still belong to the section above.
        const int close = t.lastIndexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = trimBlanks(t.mid(1, close - 1));
        }
        return line;
    }
    if (t.front() == QLatin1Char(';') || t.front() == QLatin1Char('#'))
        return line;
    // The first sign splits the line, so "a=b=c" is key "a" with value "b=c". A line without the
    // sign, or starting with it, is no key.
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return line;
    line.name = trimBlanks(t.left(eq));
    if (line.name.isEmpty())
        return line;
    line.kind = Kind::Key;
    line.value = trimBlanks(t.mid(eq + 1));
    if (isQuoted(line.value))
        line.value = line.value.mid(1, line.value.size() - 2);
    return line;
}

// Returns the line index of the first match, or -1. Sections that repeat a name are searched as if
// they were one, and keys above the first header are not found.
int IniFile::findKey(const QString& section, const QString& key) const
{
    bool inSection = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line& l = m_lines.at(i);
        if (l.kind == Kind::Section)
            inSection = sameName(l.name, section);
        else if (inSection && l.kind == Kind::Key && sameName(l.name, key))
            return i;
    }
    return -1;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const int i = findKey(section, key);
    return i < 0 ? def : m_lines.at(i).value;
}

bool IniFile::hasKey(const QString& section, const QString& key) const { return findKey(section, key) >= 0; }

bool IniFile::hasSection(const QString& section) const
{
    for (const Line& l : m_lines)
        if (l.kind == Kind::Section && sameName(l.name, section))
            return true;
    return false;
}

QStringList IniFile::sections() const
{
    QStringList out;
    // Of names that differ only in case, the first spelling is listed.
    for (const Line& l : m_lines)
        if (l.kind == Kind::Section && !out.contains(l.name, Qt::CaseInsensitive))
            out << l.name;
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    bool inSection = false;
    for (const Line& l : m_lines) {
        if (l.kind == Kind::Section)
            inSection = sameName(l.name, section);
        else if (inSection && l.kind == Kind::Key && !out.contains(l.name, Qt::CaseInsensitive))
            out << l.name;
    }
    return out;
}

QString IniFile::storedValue(const QString& value)
{
    QString v = value;
    // The pair goes first so that CR LF becomes one space and not two. Breaks are replaced before
    // the quoting test because a trailing break turns into a trailing space, which needs quotes.
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A value already in quotes gets a second pair: reading removes one pair, so "a" with its
    // quotes comes back with them.
    if (v != trimBlanks(v) || isQuoted(v))
        v = QLatin1Char('"') + v + QLatin1Char('"');
    return v;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString stored = storedValue(value);
    Line nl;
    nl.kind = Kind::Key;
    nl.name = key;
    nl.raw = encode(key + QLatin1Char('=') + stored);
    nl.eol = m_eol;
    // What the line reads back as (line breaks already replaced).
    nl.value = parse(nl.raw).value;

    const int i = findKey(section, key);
    if (i >= 0) {
        Line& l = m_lines[i];
        // Compared as read, so writing "1" over the line "a = 1" leaves its spacing and the
        // modified flag alone.
        if (l.value == nl.value)
            return;
        // The key keeps the spelling it has in the file, and the line keeps its own end.
        l.raw = encode(l.name + QLatin1Char('=') + stored);
        l.value = nl.value;
        m_modified = true;
        return;
    }

    int s = -1;
    for (int j = 0; j < m_lines.size(); ++j)
        if (m_lines.at(j).kind == Kind::Section && sameName(m_lines.at(j).name, section)) {
            s = j;
            break;
        }
    // A new section goes at the end; a new key after its section's last key, so that comments and
    // blank lines below the keys stay where they are.
    int at = m_lines.size();
    if (s >= 0) {
        // With the header at 3, keys at 4 and 5 and a comment at 6, at ends as 6 and the new key
        // goes above the comment. A section without keys gets it right under the header.
        at = s + 1;
        for (int j = s + 1; j < m_lines.size() && m_lines.at(j).kind != Kind::Section; ++j)
            if (m_lines.at(j).kind == Kind::Key)
                at = j + 1;
    }
    // The line before may be a last line without its end.
    if (at > 0 && m_lines.at(at - 1).eol.isEmpty())
        m_lines[at - 1].eol = m_eol;
    if (s < 0) {
        Line head;
        head.kind = Kind::Section;
        head.name = section;
        head.raw = encode(QLatin1Char('[') + section + QLatin1Char(']'));
        head.eol = m_eol;
        m_lines.append(head);
        m_lines.append(nl);
    } else {
        m_lines.insert(at, nl);
    }
    m_modified = true;
}

bool IniFile::save()
{
    // With nothing changed this succeeds without touching the disk, even when the file does not
    // exist.
    if (!m_modified)
        return true;
    return save(m_fileName);
}

QByteArray IniFile::bytes() const
{
    QByteArray out;
    if (m_bom)
        out += "\xEF\xBB\xBF";
    for (const Line& l : m_lines) {
        out += l.raw;
        out += l.eol;
    }
    return out;
}

bool IniFile::save(const QString& fileName)
{
    // The name and the flags change only after a successful write, so after a failure a later
    // save() tries again.
    if (!WriteWholeFile(fileName, bytes()))
        return false;
    m_fileName = fileName;
    m_exists = true;
    m_modified = false;
    return true;
}
