/*
 * Reads SQL as tokens from a Scanner, so that searching, splitting and rewriting leave the inside
 * of literals and comments alone. splitSemicolons is the common core of splitBatch and
 * splitScript; the latter calls it for one statement at a time while ";" is the terminator. A list
 * of Statement can then take two ways: fbBlock joins a range of it into one EXECUTE BLOCK, while
 * directBatch has directStatement turn every statement into parameterised SQL and returns nothing
 * if one of them cannot be turned. The functions share no changing state: each makes its own
 * Scanner, and positions are offsets into the text it was given.
 */
#include "core/sqlsplit.h"

#include "core/sqlscanner.h"

#include <QRegularExpression>
#include <algorithm>

namespace sqlsplit {
namespace {

// Compares the whole token, so "ending" is not taken for "end".
bool wordIs(QStringView w, const char* word) { return w.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }

// Statements with a PSQL body: a ";" ends them only after the body's closing END.
const QRegularExpression& moduleHead()
{
    // Without the multiline option "^" matches only at the very start of the text, so a caller has
    // to strip leading comments first. Being static, the pattern is compiled once.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(create\\s+or\\s+alter|create|alter|recreate)\\s+(procedure|trigger|function|package)\\b"
                       "|^\\s*execute\\s+block\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Removes comments at the start so that a statement's head can be recognised.
QString stripLeadingComments(const QString& s)
{
    int p = 0;
    const int n = int(s.size());
    for (;;) {
        while (p < n && s.at(p).isSpace())
            ++p;
        if (s.mid(p, 2) == QLatin1String("--")) {
            const int e = int(s.indexOf(QLatin1Char('\n'), p));
            p = e < 0 ? n : e + 1;
        } else if (s.mid(p, 2) == QLatin1String("/*")) {
            const int e = int(s.indexOf(QLatin1String("*/"), p + 2));
            p = e < 0 ? n : e + 2;
        } else {
            break;
        }
    }
    return s.mid(p);
}

// Splits at ";" that stand outside literals and outside begin/case ... end.
// Starts at from; stops after maxCount statements (0: no limit) and sets *endPos after the last one.
QList<Statement> splitSemicolons(const QString& text, int from = 0, int maxCount = 0, int* endPos = nullptr)
{
    QList<Statement> out;
    Scanner sc(text);
    sc.setPos(from);
    int stmtStart = from;
    int depth = 0;
    // These three belong to the current statement and are reset at each split; depth needs no
    // reset, as a split happens only at depth 0.
    bool module = false, moduleKnown = false, seenBegin = false;
    for (;;) {
        const Scanner::Kind k = sc.next();
        if (k == Scanner::End)
            break;
        if (k == Scanner::Word) {
            if (!moduleKnown) {
                // Checked once per statement, at its first word. The piece tested runs from the
                // statement's start, with whatever comments lead it, to 64 characters past that
                // word: enough for a head like "create or alter procedure" without copying the
                // rest of a long script.
                module = moduleHead().match(stripLeadingComments(text.mid(stmtStart, 64 + sc.pos() - stmtStart))).hasMatch();
                moduleKnown = true;
            }
            const QStringView w = sc.token();
            if (wordIs(w, "begin")) {
                ++depth;
                seenBegin = true;
            } else if (wordIs(w, "case")) {
                // A "case" is closed by an "end" too; uncounted, that "end" would seem to close
                // the surrounding begin, and the next ";" would split the body.
                ++depth;
            } else if (wordIs(w, "end")) {
                // Held at 0, because a negative depth after a stray "end" would keep later ";"
                // from splitting.
                depth = qMax(0, depth - 1);
            }
        } else if (k == Scanner::Char && text.at(sc.start()) == QLatin1Char(';')) {
            // In a module the declarations before the body have their own ";" at depth 0. For
            // "create procedure p as declare variable x int; begin x = 1; end;" the first ";"
            // comes before any begin, the second stands at depth 1, and only the third ends the
            // statement.
            if (depth == 0 && (!module || seenBegin)) {
                const QString st = text.mid(stmtStart, sc.pos() - stmtStart).trimmed();
                // A ";" with nothing before it yields no statement and does not count towards
                // maxCount: "a;;b" gives "a;" and "b".
                if (st != QLatin1String(";"))
                    out.append({st, true});
                stmtStart = sc.pos();
                module = moduleKnown = seenBegin = false;
                if (maxCount > 0 && out.size() >= maxCount) {
                    if (endPos)
                        *endPos = stmtStart;
                    return out;
                }
            }
        }
    }
    // What follows the last split is kept as an unterminated statement, unless it is only blanks
    // and comments.
    const QString rest = text.mid(stmtStart).trimmed();
    if (!stripLeadingComments(rest).isEmpty())
        out.append({rest, false});
    if (endPos)
        *endPos = int(text.size());
    return out;
}

}  // namespace

QList<Statement> splitBatch(const QString& batch) { return splitSemicolons(batch); }

bool hasTerminator(const QString& batch)
{
    Scanner sc(batch);
    // Unlike splitBatch this ignores nesting: a ";" inside begin ... end counts as well.
    for (Scanner::Kind k; (k = sc.next()) != Scanner::End;)
        if (k == Scanner::Char && batch.at(sc.start()) == QLatin1Char(';'))
            return true;
    return false;
}

qsizetype findWords(const QString& text, const QString& words, qsizetype from, bool topLevel)
{
    const QStringList want = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (want.isEmpty())
        return -1;
    // The scan begins at 0 even when from is larger; only so are the parenthesis depth and the
    // literals known correctly once from is reached.
    Scanner sc(text);
    int depth = 0;
    int matched = 0;     // words of want matched so far
    qsizetype at = -1;   // where the first of them stands
    for (Scanner::Kind k; (k = sc.next()) != Scanner::End;) {
        const QChar c = text.at(sc.start());
        // Blanks arrive as Char tokens and must not break a sequence, so "group" and "by" match
        // across several blanks or a line break.
        if (k == Scanner::Char && c.isSpace())
            continue;
        if (k == Scanner::Char && c == QLatin1Char('('))
            ++depth;
        else if (k == Scanner::Char && c == QLatin1Char(')'))
            depth = qMax(0, depth - 1);
        // A token that does not count still goes on to the code below and breaks a sequence
        // already begun.
        const bool counts = sc.start() >= from && (!topLevel || depth == 0);
        if (k == Scanner::Word && counts && sc.token().compare(want.at(matched), Qt::CaseInsensitive) == 0) {
            if (matched == 0)
                at = sc.start();
            if (++matched == want.size())
                return at;
            continue;
        }
        // Another token breaks the sequence; it may start a new one.
        if (matched > 0) {
            // The token that breaks a sequence is tried as its first word at once. Looking for
            // "group by" in "group group by", the second "group" fails against "by", starts anew
            // at 6, and 6 is returned.
            matched = 0;
            if (k == Scanner::Word && counts && sc.token().compare(want.at(0), Qt::CaseInsensitive) == 0) {
                at = sc.start();
                if (++matched == want.size())
                    return at;
            }
        }
    }
    return -1;
}

qsizetype indexOfCode(const QString& sql, const QString& text, qsizetype from, Qt::CaseSensitivity cs)
{
    if (text.isEmpty())
        return -1;
    // Hits come in ascending order, so one scanner that only moves forward serves them all and the
    // text is tokenised at most once.
    Scanner sc(sql);
    Scanner::Kind k = Scanner::Char;
    for (qsizetype hit = sql.indexOf(text, from, cs); hit >= 0; hit = sql.indexOf(text, hit + 1, cs)) {
        // The token the hit starts in: code unless it is a literal, or a comment that the scanner
        // stepped over (the hit then lies before the token's start).
        while (k != Scanner::End && sc.pos() <= hit)
            k = sc.next();
        // Only the token in which the hit begins is judged, so a searched text may itself run on
        // into a literal, as " and StorePos_ID='" does. A hit in a comment after the last token
        // finds the scanner at End and is refused.
        if (k != Scanner::End && k != Scanner::Literal && sc.start() <= hit)
            return hit;
    }
    return -1;
}

QList<qsizetype> indexesOfCode(const QString& sql, QChar c)
{
    QList<qsizetype> out;
    // Spares the scan when the character is nowhere in the text.
    if (!sql.contains(c))
        return out;
    Scanner sc(sql);
    for (Scanner::Kind k; (k = sc.next()) != Scanner::End;) {
        if (k == Scanner::Literal)
            continue;
        for (qsizetype i = sc.start(); i < sc.pos(); ++i)
            if (sql.at(i) == c)
                out.append(i);
    }
    return out;
}

qsizetype longestLiteral(const QString& text)
{
    qsizetype longest = 0;
    Scanner sc(text);
    for (Scanner::Kind k; (k = sc.next()) != Scanner::End;) {
        // The scanner reports double-quoted names as literals too; they are not string values.
        if (k != Scanner::Literal || text.at(sc.start()) == QLatin1Char('"'))
            continue;
        const QStringView t = sc.token();
        // In the q form five characters surround the value: the q, two quotes and two delimiters.
        // q'{abc}' is 8 long and counts as 3.
        const qsizetype n = t.startsWith(QLatin1Char('\''))
                                ? t.size() - 2 - t.mid(1, qMax<qsizetype>(0, t.size() - 2)).count(QLatin1String("''"))
                                : t.size() - 5;  // q'<x>...<y>'
        longest = qMax(longest, n);
    }
    return longest;
}

QString replaceLiterals(const QString& text, const QString& replacement)
{
    QString out;
    Scanner sc(text);
    // End of the source already written out. Copying from here to the next literal carries
    // comments and blanks along, although the scanner yields no token for comments.
    int copied = 0;
    for (Scanner::Kind k; (k = sc.next()) != Scanner::End;) {
        if (k == Scanner::Literal && text.at(sc.start()) != QLatin1Char('"')) {
            out += QStringView(text).mid(copied, sc.start() - copied);
            // Inserted as it stands, so the replacement must bring its own quotes.
            out += replacement;
            copied = sc.pos();
        }
    }
    out += QStringView(text).mid(copied);
    return out;
}

QStringList splitScript(const QString& script)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The SET commands match by their beginning, but COMMIT and ROLLBACK only when nothing except
    // WORK follows. A SET that is not listed, such as SET GENERATOR, stays in the result.
    static const QRegularExpression isqlOnly(
        QStringLiteral("^(SET\\s+(SQL\\s+DIALECT|NAMES|AUTODDL|ECHO|BAIL|LIST|HEADING|WARNINGS|STATS|PLAN|"
                       "PLANONLY|COUNT|TIME|BLOB|WIDTH|ROWCOUNT)\\b|COMMIT(\\s+WORK)?$|ROLLBACK(\\s+WORK)?$)"),
        QRegularExpression::CaseInsensitiveOption);

    QStringList out;
    QString term = QStringLiteral(";");
    int pos = 0;
    const int n = int(script.size());
    while (pos < n) {
        // Take the next statement under the terminator in force.
        QString stmt;
        int next = n;
        if (term == QLatin1String(";")) {
            // One statement at a time: a SET TERM changes how the rest is read.
            const QList<Statement> parts = splitSemicolons(script, pos, 1, &next);
            // Nothing but blanks, comments or lone ";" is left.
            if (parts.isEmpty())
                break;
            stmt = parts.first().text;
            if (parts.first().terminated)
                stmt.chop(1);
        } else {
            // Under another terminator begin ... end is not looked at: the first token outside a
            // literal at which the terminator's text stands ends the statement, so the ";" of a
            // body pass through.
            Scanner sc(script);
            sc.setPos(pos);
            int end = -1;
            for (Scanner::Kind k; (k = sc.next()) != Scanner::End;) {
                if (k != Scanner::Literal && script.mid(sc.start(), term.size()) == term) {
                    end = sc.start();
                    break;
                }
            }
            if (end < 0) {
                stmt = script.mid(pos);
                next = n;
            } else {
                stmt = script.mid(pos, end - pos);
                next = end + int(term.size());
            }
        }
        // Moved on before the checks below, since their "continue" would otherwise read the same
        // statement forever.
        pos = next;
        stmt = stmt.trimmed();
        // The head serves for recognition only; the statement is returned with its leading
        // comments.
        const QString head = stripLeadingComments(stmt);
        if (head.isEmpty())
            continue;
        const QRegularExpressionMatch m = setTerm.match(head);
        if (m.hasMatch()) {
            // The statement's own terminator is already cut off here. "SET TERM ^ ;" read under
            // ";" sets "^", and "SET TERM ; ^" read under "^" sets ";" again. The pattern demands
            // a non-blank character, so the terminator is never empty.
            term = m.captured(1);
            continue;
        }
        if (isqlOnly.match(head).hasMatch())
            continue;
        out.append(stmt);
    }
    return out;
}

QString fbBlock(const QList<Statement>& statements, int from, int count, BlockKind kind)
{
    QString body;
    // A count reaching past the list is cut to its end, so the last part may be shorter.
    const int end = qMin(int(statements.size()), from + count);
    for (int i = from; i < end; ++i) {
        const Statement& st = statements.at(i);
        // No ";" is added after a closing "end", since a PSQL begin ... end block takes none.
        body += st.text;
        // The last statement of a batch may come without its ";".
        if (!st.terminated && !st.text.endsWith(QLatin1String("end"), Qt::CaseInsensitive))
            body += QLatin1Char(';');
        body += QLatin1Char('\n');
    }
    switch (kind) {
    case BlockKind::Plain:
        return QStringLiteral("EXECUTE BLOCK AS begin ") + body + QStringLiteral(" SUSPEND; end");
    case BlockKind::ReturnsNo:
        return QStringLiteral("EXECUTE BLOCK RETURNS (RltNo varchar(20)) AS begin ") + body
               + QStringLiteral(" SUSPEND; end");
    case BlockKind::CarriesNo:
        // The number is copied to RltNo before the body, so that its statements can read it and
        // the closing SUSPEND returns it even if they leave it unchanged.
        return QStringLiteral("EXECUTE BLOCK (RltIn varchar(20) = ?) RETURNS (RltNo varchar(20)) AS begin "
                              "RltNo = :RltIn;\n")
               + body + QStringLiteral(" SUSPEND; end");
    }
    return {};
}

namespace {

// A half-open range [start, end) in the tokenised string; it means nothing without that same
// string.
struct Token {
    Scanner::Kind kind;
    int start, end;
};

// The tokens of a statement, blanks left out (comments are skipped by the scanner).
QList<Token> tokens(const QString& s)
{
    QList<Token> out;
    Scanner sc(s);
    for (Scanner::Kind k; (k = sc.next()) != Scanner::End;) {
        if (k == Scanner::Char && s.at(sc.start()).isSpace())
            continue;
        out.append({k, sc.start(), sc.pos()});
    }
    return out;
}

// Plain ASCII digits only; QChar::isDigit would accept digits of other scripts too.
bool isDigits(QStringView w)
{
    if (w.isEmpty())
        return false;
    for (QChar c : w)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The width a literal argument is cast from: classes, so that the shapes of one call stay few.
int literalWidth(qsizetype length)
{
    // Lengths up to 32 give 32, 33 gives 255, and 4001 gives 0, which tells the caller to leave
    // the literal in the SQL.
    for (int w : {32, 255, 4000})
        if (length <= w)
            return w;
    return 0;
}

}  // namespace

std::optional<DirectStatement> directStatement(const QString& st, bool withNo)
{
    QList<Token> t = tokens(st);
    const auto text = [&](int i) { return QStringView(st).mid(t[i].start, t[i].end - t[i].start); };
    // ch and word accept an index outside the list and answer false, so the checks below may look
    // before the first or past the last token; text does no such check.
    const auto ch = [&](int i, char c) {
        return i >= 0 && i < t.size() && t[i].kind == Scanner::Char && st.at(t[i].start) == QLatin1Char(c);
    };
    const auto word = [&](int i, const char* w) {
        return i >= 0 && i < t.size() && t[i].kind == Scanner::Word && wordIs(text(i), w);
    };
    if (ch(int(t.size()) - 1, ';'))
        t.removeLast();
    if (t.isEmpty())
        return std::nullopt;
    const bool select = word(0, "select");
    const bool execProc = word(0, "execute") && word(1, "procedure");
    if (!select && !execProc && !word(0, "insert") && !word(0, "update") && !word(0, "delete") && !word(0, "merge"))
        return std::nullopt;

    DirectStatement d;
    int end = int(t.size());  // the tokens sent: [0, end)
    if (select) {
        // PSQL's singleton select: only "into RltNo" at the end runs outside a block.
        const int n = end;
        // Accepts "into RltNo" and "into :RltNo". "select f from P(1) into :RltNo" has 10 tokens
        // with "into" at 7, so end becomes 7 and the part sent is "select f from P(1)".
        int into = -1;
        if (word(n - 1, "RltNo"))
            into = word(n - 2, "into") ? n - 2 : (ch(n - 2, ':') && word(n - 3, "into") ? n - 3 : -1);
        if (into < 1 || !withNo)
            return std::nullopt;
        d.returnsNo = true;
        end = into;
    }

    // The source range [start, end) gives way to "with", whose single "?" takes arg.
    struct Replacement {
        int start, end;
        QString with;
        DirectArg arg;
    };
    QList<Replacement> repl;
    for (int i = 0; i < end; ++i) {
        // The closing ";" is already removed, so one found here means that more follows in the
        // same text.
        if (ch(i, ';'))
            return std::nullopt;
        if (t[i].kind != Scanner::Word)
            continue;
        // Values handed back into variables are PSQL's.
        if (wordIs(text(i), "returning") || wordIs(text(i), "returning_values"))
            return std::nullopt;
        // The colon must touch the name, as in ":RltNo".
        const bool afterColon = ch(i - 1, ':') && t[i - 1].end == t[i].start;
        if (wordIs(text(i), "RltNo")) {
            // The number is a variable of the block: ":RltNo" becomes a parameter of its type.
            if (!afterColon || !withNo)
                return std::nullopt;
            // Starts at the colon's token, otherwise the colon would be left in front of the cast.
            repl.append({t[i - 1].start, t[i].end, QStringLiteral("cast(? as varchar(20))"), {true, {}}});
        } else if (afterColon) {
            return std::nullopt;  // a variable the batch does not have
        }
    }

    // A procedure call alone ("select <columns> from P(...)", "execute procedure P(...)") or an
    // insert of one row ("insert into T [(<columns>)] values (...)").
    int open = -1;
    if (execProc) {
        if (t.size() > 3 && t[2].kind == Scanner::Word && ch(3, '('))
            open = 3;
    } else if (word(0, "insert") && word(1, "into") && end > 3) {
        int k = 3;
        if (ch(k, '(')) {
            ++k;
            while (k < end && (t[k].kind == Scanner::Word || t[k].kind == Scanner::Literal || ch(k, ',')))
                ++k;
            // A column list holding anything else puts k at the end, where no token stands, so
            // open stays -1. In "insert into T (a, b) values (1, 'x')" the list closes at token 7,
            // "values" is 8 and open becomes 9.
            k = ch(k, ')') ? k + 1 : end;
        }
        if (word(k, "values") && ch(k + 1, '('))
            open = k + 1;
    } else if (select) {
        // Plain columns only: at an expression such as "max(a)" the walk stops at "(", no "from"
        // is found there, and the literals stay written.
        int f = 1;
        while (f < end && ((t[f].kind == Scanner::Word && !wordIs(text(f), "from")) || ch(f, '*') || ch(f, ',') || ch(f, '.')))
            ++f;
        if (word(f, "from") && f + 2 < end && t[f + 1].kind == Scanner::Word && ch(f + 2, '('))
            open = f + 2;
    }
    if (open >= 0 && ch(end - 1, ')')) {
        // Its arguments or values, each a literal alone, become parameters; the list must close the
        // statement.
        int depth = 0, argStart = open + 1;
        // In "insert into T values (1), (2)" the first list closes before the last token. Its
        // arguments are then dropped and the statement still runs directly, with its literals as
        // written.
        bool closesAtEnd = false;
        QList<std::pair<int, int>> args;
        for (int i = open; i < end; ++i) {
            if (ch(i, '('))
                ++depth;
            else if (ch(i, ')') && --depth == 0) {
                closesAtEnd = i == end - 1;
                args.append({argStart, i});
                break;
            } else if (depth == 1 && ch(i, ',')) {
                args.append({argStart, i});
                argStart = i + 1;
            }
        }
        if (!closesAtEnd)
            args.clear();
        d.call = closesAtEnd && (execProc || select);
        // A number is bound as its source text, so a blank or comment between its tokens, as in "-
        // 5", would end up in the value; such a number stays in the SQL.
        const auto contiguous = [&](int from, int to) {
            for (int i = from; i + 1 < to; ++i)
                if (t[i].end != t[i + 1].start)
                    return false;
            return true;
        };
        for (const auto& [a, b] : args) {
            if (b - a == 1 && t[a].kind == Scanner::Literal && st.at(t[a].start) == QLatin1Char('\'')) {
                // The bound value is the text itself, so the quotes go and '' becomes one. The
                // width is chosen after that: 'it''s' has 4 characters and is cast to varchar(32).
                QString value = st.mid(t[a].start + 1, t[a].end - t[a].start - 2);
                value.replace(QLatin1String("''"), QLatin1String("'"));
                const int width = literalWidth(value.size());
                // An empty text stays written: a bound empty string would be sent as NULL.
                if (value.isEmpty() || width == 0)
                    continue;
                repl.append({t[a].start, t[a].end, QStringLiteral("cast(? as varchar(%1))").arg(width), {false, value}});
                continue;
            }
            // A number: [sign] digits [. digits] or [sign] . digits
            int k = a;
            if (ch(k, '-') || ch(k, '+'))
                ++k;
            bool number = false;
            if (k < b && t[k].kind == Scanner::Word && isDigits(text(k))) {
                ++k;
                if (ch(k, '.') && k + 1 < b && t[k + 1].kind == Scanner::Word && isDigits(text(k + 1)))
                    k += 2;
                // The number must use up the whole argument: "-12.5" does, while "1+2" stops at
                // the plus and is left alone.
                number = k == b;
            } else if (ch(k, '.') && k + 1 < b && t[k + 1].kind == Scanner::Word && isDigits(text(k + 1))) {
                number = k + 2 == b;
            }
            if (number && contiguous(a, b)) {
                repl.append({t[a].start, t[b - 1].end, QStringLiteral("cast(? as varchar(32))"),
                             {false, st.mid(t[a].start, t[b - 1].end - t[a].start)}});
            }
        }
    }

    // RltNo was collected before the literals, so the list is not yet in source order. The copying
    // below needs ascending ranges, and args must follow the order of the "?". For "execute
    // procedure P('a', :RltNo)" the text 'a' moves to the front.
    std::sort(repl.begin(), repl.end(), [](const Replacement& x, const Replacement& y) { return x.start < y.start; });
    int copied = 0;
    for (const Replacement& r : repl) {
        d.sql += QStringView(st).mid(copied, r.start - copied);
        d.sql += r.with;
        d.args.append(r.arg);
        copied = r.end;
    }
    // Ends with the last token sent, which leaves out the ";", an "into RltNo" and a trailing
    // comment.
    d.sql += QStringView(st).mid(copied, t[end - 1].end - copied);
    return d;
}

namespace {

qsizetype callLiterals(const DirectStatement& d)
{
    // An insert may have parameters as well, but they do not count towards the threshold in
    // directBatch.
    if (!d.call)
        return 0;
    return std::count_if(d.args.cbegin(), d.args.cend(), [](const DirectArg& a) { return !a.isNo; });
}

// True when the statement may be a procedure call: the only statements whose literals count.
bool mayBeCall(const QString& statement)
{
    // This also lets "execute block" through; directStatement then refuses it, and with it the
    // whole batch.
    static const QRegularExpression head(QStringLiteral("^(select|execute)\\b"), QRegularExpression::CaseInsensitiveOption);
    return head.match(stripLeadingComments(statement)).hasMatch();
}

}  // namespace

std::optional<QList<DirectStatement>> directBatch(const QList<Statement>& statements, bool withNo)
{
    if (statements.isEmpty())
        return std::nullopt;
    // The calls first: their literal arguments alone decide, so a batch that does not pay is left
    // to the blocks before its other statements are read.
    QList<std::optional<DirectStatement>> forms(statements.size());
    qsizetype literals = 0;
    for (qsizetype i = 0; i < statements.size(); ++i) {
        if (!mayBeCall(statements.at(i).text))
            continue;
        forms[i] = directStatement(statements.at(i).text, withNo);
        if (!forms[i])
            return std::nullopt;
        literals += callLiterals(*forms[i]);
    }
    // An average over all statements, not a demand on each: three statements need 12 literals,
    // which a single call may bring alone.
    if (literals < 4 * statements.size())
        return std::nullopt;
    QList<DirectStatement> out;
    for (qsizetype i = 0; i < statements.size(); ++i) {
        // The calls were converted in the first pass; only the remaining statements are read now.
        if (!forms[i])
            forms[i] = directStatement(statements.at(i).text, withNo);
        if (!forms[i])
            return std::nullopt;
        out.append(std::move(*forms[i]));
    }
    return out;
}

QString mssqlBatch(const QString& batch)
{
    // XACT_ABORT makes a run-time error roll the transaction back, and NOCOUNT suppresses the
    // row-count messages. The prefix has no line break, so line numbers in the server's errors
    // still fit the batch.
    return QStringLiteral("SET XACT_ABORT ON; SET NOCOUNT ON; ") + batch;
}

}  // namespace sqlsplit
