#pragma once
// The token walk under the SQL text helpers of sqlsplit.h: literals, quoted names and comments are
// stepped over whole. CodeSearch finds texts outside them front to back in one pass over a long
// text (an exchange file of a few hundred megabytes), going on from the previous hit.

#include <QString>
#include <QStringView>

namespace sqlsplit {

inline bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Walks SQL text token by token. next() stops on every character that is not inside a literal,
// quoted name or comment, and on the first character of each word, which it hands out whole.
class Scanner {
public:
    explicit Scanner(const QString& s) : m_s(s) {}

    enum Kind { End, Char, Word, Literal };

    // Advances to the next token; start() and pos() give its bounds.
    Kind next()
    {
        const int n = int(m_s.size());
        while (m_pos < n) {
            m_start = m_pos;
            const QChar c = m_s.at(m_pos);
            const QChar d = m_pos + 1 < n ? m_s.at(m_pos + 1) : QChar();
            if (c == QLatin1Char('-') && d == QLatin1Char('-')) {
                const int e = int(m_s.indexOf(QLatin1Char('\n'), m_pos));
                m_pos = e < 0 ? n : e + 1;
                continue;
            }
            if (c == QLatin1Char('/') && d == QLatin1Char('*')) {
                const int e = int(m_s.indexOf(QLatin1String("*/"), m_pos + 2));
                m_pos = e < 0 ? n : e + 2;
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                skipQuoted(c);
                return Literal;
            }
            if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && d == QLatin1Char('\'') && m_pos + 2 < n) {
                skipQString();
                return Literal;
            }
            if (isWordChar(c)) {
                while (m_pos < n && isWordChar(m_s.at(m_pos)))
                    ++m_pos;
                return Word;
            }
            ++m_pos;
            return Char;
        }
        m_start = n;
        return End;
    }

    int start() const { return m_start; }
    int pos() const { return m_pos; }
    void setPos(int p) { m_pos = p; }
    QStringView token() const { return QStringView(m_s).mid(m_start, m_pos - m_start); }

private:
    void skipQuoted(QChar q)
    {
        const int n = int(m_s.size());
        ++m_pos;
        while (m_pos < n) {
            if (m_s.at(m_pos) == q) {
                if (m_pos + 1 < n && m_s.at(m_pos + 1) == q) {
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return;
            }
            ++m_pos;
        }
    }
    // q'<open> ... <close>' with (), {}, [], <> pairs or the same character on both ends.
    void skipQString()
    {
        const int n = int(m_s.size());
        QChar open = m_s.at(m_pos + 2);
        QChar close = open;
        if (open == QLatin1Char('(')) close = QLatin1Char(')');
        else if (open == QLatin1Char('{')) close = QLatin1Char('}');
        else if (open == QLatin1Char('[')) close = QLatin1Char(']');
        else if (open == QLatin1Char('<')) close = QLatin1Char('>');
        int p = m_pos + 3;
        while (p + 1 < n && !(m_s.at(p) == close && m_s.at(p + 1) == QLatin1Char('\'')))
            ++p;
        m_pos = p + 1 < n ? p + 2 : n;
    }

    const QString& m_s;
    int m_pos = 0;
    int m_start = 0;
};

class CodeSearch {
public:
    explicit CodeSearch(const QString& text) : m_text(text), m_sc(text) {}
    // As indexOfCode(text, what, from); from must not go back before the previous hit.
    qsizetype find(const QString& what, qsizetype from)
    {
        if (what.isEmpty())
            return -1;
        for (qsizetype hit = m_text.indexOf(what, from); hit >= 0; hit = m_text.indexOf(what, hit + 1)) {
            // The token the hit starts in: code unless it is a literal, or a comment that the
            // scanner stepped over (the hit then lies before the token's start).
            while (m_kind != Scanner::End && m_sc.pos() <= hit)
                m_kind = m_sc.next();
            if (m_kind != Scanner::End && m_kind != Scanner::Literal && m_sc.start() <= hit)
                return hit;
        }
        return -1;
    }

private:
    const QString& m_text;
    Scanner m_sc;
    Scanner::Kind m_kind = Scanner::Char;
};

} // namespace sqlsplit
