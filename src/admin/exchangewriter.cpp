/*
 * Turns database rows into the SQL statement text of an exchange file, and checks the text of a
 * received file against the same shapes before it may run. ExportExchange takes the tables of a
 * kind in order and has an ExchangeWriter append their rows to a temporary UTF-8 file; Finish must
 * come last, since only then is it known whether GBK can hold all the text and whether there is a
 * line to write at all. RefusedExchangeStatement replaces literals by marks, brings each piece to
 * a canonical form and compares it with what the writer produces. StockBlock serves both sides, so
 * a change to its text also changes what an import accepts.
 */
#include "admin/exchangewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>
#include <vector>

#include "admin/exchange.h"
#include "admin/exchangekinds.h"
#include "core/dbtransaction.h"
#include "core/gbk.h"
#include "core/sqlsplit.h"
#include "core/tdbvar_stock.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace admin {
namespace {

const QByteArray kCrLf("\r\n");

// Tabs and line breaks are removed, not turned into blanks: "a", CR, LF, "b" becomes "ab". A value
// can therefore never break the line its table is written on.
QString withoutControls(const QString& s)
{
    // Most values hold no control character: they are kept as they are, not copied.
    qsizetype i = 0;
    const qsizetype n = s.size();
    const QChar* d = s.constData();
    while (i < n && d[i].unicode() >= 0x20 && d[i].unicode() != 0x7f)
        ++i;
    if (i == n)
        return s;
    QString out;
    out.reserve(n);
    for (QChar c : s)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            out += c;
    return out;
}

// Fills the width from the right, with leading zeros, and moves the pointer behind it: 7 at width
// 2 gives "07". Digits beyond the width would be lost, so fieldText lets only years of four digits
// come here.
void putDigits(QChar*& at, int value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        at[i] = QChar(u'0' + value % 10);
    at += width;
}

// A value's text as sqlFieldText gives it, dates and texts without its general conversions.
QString fieldText(const QVariant& v)
{
    // Null becomes empty text here; ExchangeValueText then picks the replacement by the column's
    // type.
    if (v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return *static_cast<const QString*>(v.constData());
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const bool stamp = v.metaType().id() == QMetaType::QDateTime;
        // The casts read the variant's own storage, which is valid only because the switch has
        // already fixed the type to one of the two.
        const QDateTime dt = stamp ? *static_cast<const QDateTime*>(v.constData()) : QDateTime();
        const QDate d = stamp ? dt.date() : *static_cast<const QDate*>(v.constData());
        const QTime t = stamp ? dt.time() : QTime(0, 0);
        // Anything the fixed layout cannot show, such as the year 999 or an invalid date, leaves
        // the switch and takes the general conversion below.
        if (!d.isValid() || d.year() < 1000 || d.year() > 9999 || !t.isValid())
            break;
        // Midnight counts as no time: 2024-03-05 00:00:00 is written as "2024-03-05", 14:07:09 of
        // that day as "2024-03-05 14:07:09". Fractions of a second are not written.
        const bool withTime = t != QTime(0, 0);
        // The text starts uninitialized, so every position must be filled: 4+1+2+1+2 makes 10 for
        // the date, and 9 more with the time. A change of layout has to change these lengths too.
        QString out(withTime ? 19 : 10, Qt::Uninitialized);
        QChar* at = out.data();
        putDigits(at, d.year(), 4);
        *at++ = QLatin1Char('-');
        putDigits(at, d.month(), 2);
        *at++ = QLatin1Char('-');
        putDigits(at, d.day(), 2);
        if (withTime) {
            *at++ = QLatin1Char(' ');
            putDigits(at, t.hour(), 2);
            *at++ = QLatin1Char(':');
            putDigits(at, t.minute(), 2);
            *at++ = QLatin1Char(':');
            putDigits(at, t.second(), 2);
        }
        return out;
    }
    default:
        break;
    }
    return sqlFieldText(v);
}

// Appends the value quoted as the dialect quotes it (quotes doubled, NUL dropped).
void appendQuoted(QString& out, const QString& value)
{
    out += QLatin1Char('\'');
    // Most values need no change and are appended in one go; the loop below handles the rest, so
    // that O'Neil becomes 'O''Neil'.
    if (!value.contains(QLatin1Char('\'')) && !value.contains(QChar(0))) {
        out += value;
    } else {
        for (QChar c : value) {
            if (c == QLatin1Char('\''))
                out += QLatin1String("''");
            else if (c.unicode() != 0)
                out += c;
        }
    }
    out += QLatin1Char('\'');
}

// Whether GBK holds every character; each character is asked of the converter once.
bool holdsGbk(const QString& s)
{
    // Indexed by the UTF-16 unit, so 65536 entries cover every index that can occur. The table
    // lives as long as the program and serves all exports.
    static std::vector<quint8> known(0x10000, 0);  // 0 not asked, 1 held, 2 not held
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (u < 0x80)
            continue;
        // Half of a surrogate pair cannot be asked about on its own. Such a character makes the
        // answer no, and the file becomes UTF-8.
        if (c.isSurrogate())
            return false;
        if (known[u] == 0) {
            const QString one(c);
            // A character is held only if it comes back unchanged from GBK; one that the converter
            // replaces by something else fails the comparison.
            known[u] = gbk::decode(gbk::encode(one)) == one ? 1 : 2;
        }
        if (known[u] == 2)
            return false;
    }
    return true;
}

// The columns of a result, read once: names as the database gives them, value types, and the
// insert's column list.
struct ResultShape {
    QStringList names;
    QList<int> types;
    QString columns;
    explicit ResultShape(const QSqlRecord& rec)
    {
        for (int i = 0; i < rec.count(); ++i) {
            names << rec.fieldName(i);
            types << rec.field(i).metaType().id();
        }
        // The list keeps the order of the result, and the writers put the values in that same
        // order, so names and values match by position.
        columns = names.join(QLatin1Char(','));
    }
    // Case is ignored because Firebird reports unquoted names in upper case while the shapes spell
    // them mixed. Gives -1 when there is no such column.
    int indexOf(const QString& name) const { return names.indexOf(QRegularExpression(name, QRegularExpression::CaseInsensitiveOption)); }
};

bool isPriceColumn(const QString& name)
{
    // Whole names are compared in upper case, so an entry added here must be in upper case to be
    // found.
    static const QSet<QString> prices = {"INPRICE_AMT", "COST_PRICE",     "RETAIL_PRICE", "JOB_PRICE",
                                         "LOWEST_AMT",  "FIRST_PRICE",    "IN_AGIO",      "RETAILPRICE_PER",
                                         "MFIX_PER",    "MID_RETAILPRICE", "TINY_RETAILPRICE"};
    return prices.contains(name.toUpper());
}

// A number as statement text: digits only, so that nothing else rides on it.
QString numberText(const QVariant& v)
{
    bool ok = false;
    // The line number goes into a stock block without quotes, so text that does not parse as a
    // whole number, such as "3a", must not pass through: it becomes 0.
    const qlonglong n = fieldText(v).trimmed().toLongLong(&ok);
    return QString::number(ok ? n : 0);
}

QString quantityText(const QVariant& v)
{
    // Commas are taken as thousands separators: "1,250.5" becomes "1250.5". The conversion to
    // double is only a test; the text itself is returned, so no digit is rounded. Empty text gives
    // "0".
    QString t = fieldText(v).trimmed().remove(QLatin1Char(','));
    bool ok = false;
    t.toDouble(&ok);
    return ok ? t : QStringLiteral("0");
}

// What sets one stock table apart: the columns that identify a document and a line, the quantities
// an update may set, and the reading order. That order keeps the blocks of a document together,
// which lets the import run their common re-sum once.
struct StockShape {
    const char* table;
    const char* doc;
    const char* line;
    QStringList quantities;
    const char* order;
};

// StockBlock picks these rows by index, 0 for aAuditor and 1 for aOutMemo, and gives each its own
// re-sum. The order here is therefore fixed, and a third table needs code there as well.
const StockShape kStockShapes[] = {
    {"aAuditor", "InWare_No", "List_No", {"In_Num", "Out_Num"}, " order by InWare_No,List_No "},
    {"aOutMemo", "OutBase_No", "Order_ID", {"PerOut_Num"}, " order by OutBase_No,Order_ID "},
};

// The underscore belongs to the word, so the digit in a name like "a_2" is not mistaken for a
// number.
bool isShapeWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Beside these characters a blank means nothing and canonical() drops it. Beside others, such as a
// minus sign, a single blank stays and counts in the comparison.
bool isShapePunct(QChar c)
{
    switch (c.unicode()) {
    case '(': case ')': case ',': case '=': case '*': case ';': case '<': case '>':
        return true;
    default:
        return false;
    }
}

// Whitespace, letter case, literals and numbers aside: the shape of statement text. One pass
// each: comments out, blanks made one, none beside punctuation, every number "0", lower case.
QString canonical(const QString& skeleton)
{
    const qsizetype n = skeleton.size();
    // For example " insert into T ( A , B )  Values( 12 ,3.5)" ends as "insert into
    // t(a,b)values(0,0)".
    QString a;
    a.reserve(n);
    for (qsizetype i = 0; i < n;) {
        if (skeleton.at(i) == QLatin1Char('/') && i + 1 < n && skeleton.at(i + 1) == QLatin1Char('*')) {
            qsizetype j = i + 2;
            while (j < n && skeleton.at(j) != QLatin1Char('*'))
                ++j;
            // Only a comment whose first star after the opening is the closing one is dropped. One
            // with a star inside stays in the text, and the piece then fits no shape.
            if (j + 1 < n && skeleton.at(j + 1) == QLatin1Char('/')) {
                i = j + 2;
                continue;
            }
        }
        a += skeleton.at(i++);
    }
    a = a.simplified();
    QString b;
    b.reserve(a.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QChar c = a.at(i);
        // After simplified() no two blanks stand together, so looking one place to each side is
        // enough.
        if (c.isSpace() && ((i > 0 && isShapePunct(a.at(i - 1))) || (i + 1 < a.size() && isShapePunct(a.at(i + 1)))))
            continue;
        b += c;
    }
    QString out;
    out.reserve(b.size());
    const qsizetype m = b.size();
    for (qsizetype i = 0; i < m;) {
        const QChar c = b.at(i);
        if (c.isDigit() && c.unicode() < 0x80 && (i == 0 || !isShapeWordChar(b.at(i - 1)))) {
            qsizetype j = i;
            while (j < m && b.at(j).isDigit() && b.at(j).unicode() < 0x80)
                ++j;
            // The fraction is tried first, so "3.5" becomes one "0". In "3.5x" the fraction runs
            // into a word: only the 3 is replaced and "0.5x" remains.
            qsizetype end = -1;
            if (j + 1 < m && b.at(j) == QLatin1Char('.') && b.at(j + 1).isDigit() && b.at(j + 1).unicode() < 0x80) {
                qsizetype k = j + 1;
                while (k < m && b.at(k).isDigit() && b.at(k).unicode() < 0x80)
                    ++k;
                if (k == m || !isShapeWordChar(b.at(k)))
                    end = k;
            }
            if (end < 0 && (j == m || !isShapeWordChar(b.at(j))))
                end = j;
            if (end >= 0) {
                out += QLatin1Char('0');
                i = end;
                continue;
            }
            // Digits that run into letters, as in "12ab", are part of a word and stay as written.
            out += QStringView(b).mid(i, j - i);
            i = j;
            continue;
        }
        out += c.toLower();
        ++i;
    }
    return out;
}

// The skeleton with each number that canonical() reads as a number (ASCII digits not continuing a
// word) made one mark. Two skeletons of one key differ only in such numbers: canonical() turns each
// into "0", or keeps it as written only where it runs into a word (where the shapes have none but
// in the column list, which the shape is made from), so one passes the check exactly when the other
// does. Empty (no key) when a comment could join a number to a word or the mark is in the text.
QString shapeKey(const QString& skeleton)
{
    const QChar mark = QLatin1Char('#');
    QString key;
    key.reserve(skeleton.size());
    const qsizetype n = skeleton.size();
    const QChar* d = skeleton.constData();
    qsizetype copied = 0;
    for (qsizetype i = 0; i < n;) {
        const char16_t c = d[i].unicode();
        if (c == mark || (c == u'/' && i + 1 < n && d[i + 1] == QLatin1Char('*')))
            return {};
        if (!(c >= u'0' && c <= u'9') || (i > 0 && isShapeWordChar(d[i - 1]))) {
            ++i;
            continue;
        }
        // The code since the last number is copied in one run and the number becomes one mark:
        // "List_No=12" and "List_No=7" both give "List_No=#", so the second needs no full check.
        key.append(d + copied, i - copied);
        key += mark;
        while (i < n && d[i].unicode() >= '0' && d[i].unicode() <= '9')
            ++i;
        copied = i;
    }
    key.append(d + copied, n - copied);
    return key;
}

// Returns empty text for an accepted block, else the piece. Only the table and its column list are
// taken from the file; the whole block is built anew from them with StockBlock, and both must
// agree in canonical form to the last character.
QString refusedStockBlock(const QString& piece, const ImportRules& rules, bool firebird)
{
    static const QRegularExpression insert(QStringLiteral("insert into (aauditor|aoutmemo)\\(([\\w,]+)\\)values\\(([?,]+)\\)"));
    const QString c = canonical(piece);
    const QRegularExpressionMatch m = insert.match(c);
    if (!rules.stockRows || !m.hasMatch())
        return piece;
    const QString table = m.captured(1);
    const QString cols = m.captured(2);
    QStringList marks;
    // One mark per column: "a,b,c" has two commas and gives three marks. A block with more or
    // fewer values than columns then differs from the expected text.
    for (qsizetype i = 0, n = cols.count(QLatin1Char(',')) + 1; i < n; ++i)
        marks << QStringLiteral("?");
    // The blocks of one table share their shape: it is made once.
    static QHash<QString, QString> known;
    // The back-end is part of the key because StockBlock words its condition differently for each.
    // A missing entry is created empty, which the next line takes as not made yet.
    QString& expected = known[table + QLatin1Char(firebird ? 'f' : 'm') + cols];
    if (expected.isEmpty()) {
        // The count must match the quantities of the table in kStockShapes, two for aAuditor and
        // one for aOutMemo, since it decides how many columns the expected update sets.
        const QStringList quantities(table == QLatin1String("aauditor") ? 2 : 1, QStringLiteral("?"));
        expected = canonical(StockBlock(table, firebird, QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("0"), quantities, cols,
                                        marks.join(QLatin1Char(','))));
    }
    // The line number was passed as "0", which is what canonical() makes of any number in the
    // file's block.
    return expected == c ? QString() : piece;
}

QString refusedPlain(const QString& piece, const ImportRules& rules)
{
    // The writer's filter "where 1=1" reads "0=0" here, since canonical() turns each number into
    // 0. All further conditions must compare a column with a literal.
    static const QRegularExpression del(QStringLiteral("^delete from (\\w+) where (0=0|\\w+=\\?)( and \\w+=\\?)*$"));
    static const QRegularExpression ins(QStringLiteral("^insert into (\\w+)\\(([\\w,]+)\\)values\\(([?,]+)\\)$"));
    // Matches the update that WriteTableRows appends for levelUnit; a change of wording there
    // needs the same change here.
    static const QRegularExpression level(QStringLiteral("^update ccomunit set comunit_level=\\? where comunit_id=\\?$"));
    // Cutting at every ";" works because the literals are already marks: a semicolon inside a
    // value is no longer in the text.
    for (const QString& raw : canonical(piece).split(QLatin1Char(';'))) {
        const QString st = raw.trimmed();
        // The ";" after the last statement leaves an empty part behind it.
        if (st.isEmpty())
            continue;
        if (const auto m = del.match(st); m.hasMatch() && rules.tables.contains(m.captured(1)))
            continue;
        // The marks must be exactly as many as the columns. A bare number among the values does
        // not match, which is why the writer quotes numbers too.
        if (const auto m = ins.match(st); m.hasMatch() && rules.tables.contains(m.captured(1))
                                          && m.captured(3) == QStringList(m.captured(2).count(QLatin1Char(',')) + 1,
                                                                          QStringLiteral("?"))
                                                                  .join(QLatin1Char(',')))
            continue;
        if (rules.unitLevel && level.match(st).hasMatch())
            continue;
        return piece;
    }
    return {};
}

}  // namespace

QString ExchangeValueText(const QSqlField& field, int column, const QVariant& value, EmptyDates rule)
{
    return ExchangeValueText(field.metaType().id(), column, value, rule);
}

QString ExchangeValueText(int type, int column, const QVariant& value, EmptyDates rule)
{
    // Controls go before trimming, so a value of only blanks and line breaks counts as empty and
    // gets the default of its type.
    QString text = withoutControls(fieldText(value)).trimmed();
    if (!text.isEmpty())
        return text;
    switch (type) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    // A 64-bit integer column takes no blank text either: "0", as the other numbers.
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return QStringLiteral("0");
    // An empty time in the first column stays empty; in any later column it is written as "0".
    case QMetaType::QTime:
        return column > 0 ? QStringLiteral("0") : QString();
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        // The first column is the leading key of a table row, and an empty date there is left
        // empty instead of being replaced.
        if (column == 0)
            return {};
        // Ordinary table rows get a fixed date, stock rows the empty date of the current SQL
        // dialect.
        return rule == EmptyDates::TableRows ? QStringLiteral("1900-01-01") : SQLLang.EmptyDate;
    default:
        return {};
    }
}

// All arguments are put into the text as they are: unit, doc, quantities and vals must come
// already quoted, line as a bare number, and vals in the order of cols. The check passes "?" marks
// instead.
QString StockBlock(const QString& table, bool firebird, const QString& unit, const QString& doc, const QString& line,
                   const QStringList& quantities, const QString& cols, const QString& vals)
{
    // Case is ignored because the check passes the table name in lower case. Any name other than
    // aAuditor is treated as aOutMemo.
    const bool auditor = table.compare(QLatin1String("aAuditor"), Qt::CaseInsensitive) == 0;
    const StockShape& s = kStockShapes[auditor ? 0 : 1];
    const QString t = QString::fromLatin1(s.table);
    const QString docCol = QString::fromLatin1(s.doc);
    const QString lineCol = QString::fromLatin1(s.line);
    // Two conditions with different reach: rowWhere finds a single line of a document, docWhere
    // all its lines for the sum.
    const QString rowWhere = QStringLiteral("ComUnit_ID=") + unit + QStringLiteral(" and ") + docCol + QLatin1Char('=') + doc
                             + QStringLiteral(" and ") + lineCol + QLatin1Char('=') + line;
    const QString docWhere = QStringLiteral("  ComUnit_ID=") + unit + QStringLiteral(" and ") + docCol + QLatin1Char('=') + doc;
    QString b;
    if (firebird)
        b = QStringLiteral(" if (EXISTS (select ") + lineCol + QStringLiteral(" from ") + t + QStringLiteral(" where ") + rowWhere
            + QStringLiteral(")) THEN ");
    else
        b = QStringLiteral(" if (select count(*) from ") + t + QStringLiteral(" where  ") + rowWhere + QStringLiteral(") = '1' ");
    // For a line the receiver already has, only the quantities change, as in
    // "In_Num='5',Out_Num='0'"; its other columns keep the receiver's values.
    QStringList sets;
    for (int i = 0; i < s.quantities.size() && i < quantities.size(); ++i)
        sets << s.quantities.at(i) + QLatin1Char('=') + quantities.at(i);
    b += QStringLiteral(" begin  update ") + t + QStringLiteral(" set ") + sets.join(QLatin1Char(',')) + QStringLiteral(" where   ")
         + rowWhere + QStringLiteral("; ");
    // This "end" closes the row's part. The import on Firebird cuts the block right behind it and
    // treats everything after as the re-sum, so the sums must stay outside the begin and end.
    b += QStringLiteral(" end else begin   insert into ") + t + QLatin1Char('(') + cols + QStringLiteral(")   Values(") + vals
         + QStringLiteral("); ") + QStringLiteral(" end ");
    // The document's total and its ledger follow the lines after an update and after an insert
    // alike: a document whose later lines arrive new still ends with the sum of all its lines.
    const QString sum = auditor ? QStringLiteral("(select sum(In_Num*Unit_Price) from aAuditor where ")
                                : QStringLiteral("(select sum(PerOut_Num*Out_UnitPrice) from aOutMemo where ");
    // The sum goes to two places: the document's line with aOrder_ID=1 and its row in
    // aSupplierPay. Lines of 3 at 10 and 1 at 5 put 35 into both. The subselect opened in sum is
    // closed by the bracket after docWhere.
    if (auditor) {
        b += QStringLiteral(" update aAuditor set Should_Amt=") + sum + docWhere + QStringLiteral(") where   ComUnit_ID=") + unit
             + QStringLiteral(" and aOrder_ID=1 and InWare_No=") + doc + QStringLiteral("; ");
        b += QStringLiteral(" update aSupplierPay set sPay_Amt=") + sum + docWhere + QStringLiteral(") where   ComUnit_ID=") + unit
             + QStringLiteral(" and InListNo=") + doc + QStringLiteral("; ");
    } else {
        // The outgoing side works alike: the total stands in the line with RowNo=1, the ledger row
        // in aShouldGet.
        b += QStringLiteral(" update aOutMemo set OShould_Amt=") + sum + docWhere + QStringLiteral(") where   ComUnit_ID=") + unit
             + QStringLiteral(" and RowNo=1 and OutBase_No=") + doc + QStringLiteral("; ");
        b += QStringLiteral(" update aShouldGet set sGet_Amt=") + sum + docWhere + QStringLiteral(") where   ComUnit_ID=") + unit
             + QStringLiteral(" and OutListNo=") + doc + QStringLiteral("; ");
    }
    return b;
}

// Returns empty text when every piece fits, else the first refused piece, or "--" if one of the
// pieces holds such a comment.
QString RefusedExchangeStatement(const QList<QStringView>& pieces, const QString& ext, bool firebird)
{
    const ImportRules rules = ImportRulesOf(ext);
    // The blocks of a year of stock come in a few shapes: a shape passed once passes again.
    QSet<QString> passed;
    QString refused;
    for (QStringView piece : pieces) {
        // Literals become marks first, so a "--" or a keyword inside a quoted value has no effect
        // on the checks.
        const QString skeleton = sqlsplit::replaceLiterals(piece.toString(), QStringLiteral("?"));
        // A comment to the end of the line is refused before any statement.
        if (skeleton.contains(QLatin1String("--")))
            return QStringLiteral("--");
        // Once a piece is refused, the loop goes on only to look for "--", which takes precedence
        // over it wherever it stands.
        if (!refused.isEmpty())
            continue;
        const QString key = shapeKey(skeleton);
        if (!key.isEmpty() && passed.contains(key))
            continue;
        // The run tells stock blocks from other pieces by the same leading "if ", so both sides
        // must keep the same test.
        refused = skeleton.trimmed().startsWith(QLatin1String("if "), Qt::CaseInsensitive) ? refusedStockBlock(skeleton, rules, firebird)
                                                                                           : refusedPlain(skeleton, rules);
        // Only accepted shapes are remembered; a piece without a key is checked in full each time.
        if (refused.isEmpty() && !key.isEmpty())
            passed.insert(key);
    }
    return refused.trimmed();
}

// Nothing is opened yet: the temporary file comes with the first text, the target file only in
// Finish.
ExchangeWriter::ExchangeWriter(const QString& file, const QString& marker) : m_file(file), m_marker(marker) {}

ExchangeWriter::~ExchangeWriter() = default;

// Returns false so that a caller can report and leave in one statement. The message can promise
// that no file was made because the target is not opened before Finish.
bool ExchangeWriter::fail(const QString& table, const QString& why)
{
    m_error = QStringLiteral("表 ") + table + QStringLiteral(" 导出失败，未生成文件！") + (why.isEmpty() ? QString() : QStringLiteral("\r\n") + why);
    return false;
}

bool ExchangeWriter::failFile(const QString& why)
{
    m_error = QStringLiteral("文件 ") + m_file + QStringLiteral(" 写入失败，未生成文件！") + (why.isEmpty() ? QString() : QStringLiteral("\r\n") + why);
    return false;
}

bool ExchangeWriter::appendText(const QString& text, const QString& table)
{
    // The first text creates the temporary file and its heading comment. An export without rows
    // therefore never creates one, and Finish takes the missing file as nothing to write.
    if (!m_temp) {
        m_temp = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/exchange-XXXXXX"));
        if (!m_temp->open())
            return fail(table, m_temp->errorString());
        const QString head = QStringLiteral("/*") + m_marker + QStringLiteral("*/ ");
        // The marker is converted together with the rows, so it also has a say in the encoding.
        m_gbk = m_gbk && holdsGbk(head);
        if (m_temp->write(head.toUtf8() + kCrLf) < 0)
            return fail(table, m_temp->errorString());
    }
    // One character outside GBK settles it for the whole file: m_gbk never turns true again. The
    // text is kept in UTF-8 until the end because the last row may still decide.
    m_gbk = m_gbk && holdsGbk(text);
    if (m_temp->write(text.toUtf8()) < 0)
        return fail(table, m_temp->errorString());
    return true;
}

// Needs the temporary file, so it may be called only after appendText has succeeded; both callers
// first check that there were rows.
bool ExchangeWriter::endLine(const QString& table)
{
    if (m_temp->write(kCrLf) < 0)
        return fail(table, m_temp->errorString());
    ++m_lines;
    return true;
}

// Each row becomes a delete by its key followed by an insert, so a row the receiver already has is
// replaced, and receiver rows missing from the file stay. An empty table succeeds with wrote left
// false.
bool ExchangeWriter::WriteTableRows(const TableRowsJob& job, bool* wrote)
{
    if (wrote)
        *wrote = false;
    QSqlQuery q(TMVarsSql::Connection());
    // The rows are read once from front to back, so the driver need not keep those already passed.
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(" select * from ") + job.table + job.filter))
        return fail(job.table, q.lastError().text());
    const QString name = job.writtenAs.isEmpty() ? job.table : job.writtenAs;
    // The filter must already hold a where clause, such as " where 1=1 ", because the key
    // conditions are appended with "and".
    const QString head = QStringLiteral(" delete from ") + name + job.filter;
    const bool auditor = job.table.compare(QLatin1String("aAuditor"), Qt::CaseInsensitive) == 0;
    bool rows = false;
    std::optional<ResultShape> shape;
    QList<int> keys;
    QList<bool> zeroed;
    while (q.next()) {
        if (!shape) {
            // The shape is taken from the first row and kept for the whole result; keys and zeroed
            // are filled along with it and hold column positions.
            shape.emplace(q.record());
            const int n = int(shape->names.size());
            // The keys are the first columns in the table's own order, so their number is valid
            // only as long as the key columns stand in front.
            for (int i = 0; i < job.keys && i < n; ++i)
                keys << i;
            // With two keys given, aAuditor is also matched on its seventh column, if it has that
            // many.
            if (auditor && job.keys == 2 && n > 6)
                keys << 6;
            for (int i = 0; i < n; ++i)
                zeroed << (job.zeroPrices && isPriceColumn(shape->names.at(i)));
        }
        QString row = head;
        for (int i : keys)
            row += QStringLiteral(" and ") + shape->names.at(i) + QLatin1Char('=')
                   + SQLLang.Quote(withoutControls(fieldText(q.value(i))));
        row += QStringLiteral("; ") + QStringLiteral(" insert into ") + name + QLatin1Char('(') + shape->columns
               + QStringLiteral(") Values(");
        for (int i = 0; i < shape->types.size(); ++i) {
            if (i > 0)
                row += QLatin1Char(',');
            // Numbers and zeroed prices are quoted like texts, since the import accepts only
            // literals among the values.
            appendQuoted(row, zeroed.at(i) ? QStringLiteral("0")
                                           : ExchangeValueText(shape->types.at(i), i, q.value(i), EmptyDates::TableRows));
        }
        row += QStringLiteral("); ");
        if (!appendText(row, job.table))
            return false;
        rows = true;
    }
    // next() returns false at the end and on an error alike; without this test a read that broke
    // off would pass as a complete table.
    if (q.lastError().isValid())
        return fail(job.table, q.lastError().text());
    q.finish();
    if (!rows)
        return true;
    // The level update must follow the inserts: the sender's own row may be among them and would
    // overwrite the level if it came later.
    if (!job.levelUnit.isEmpty()
        && !appendText(QStringLiteral(" update cComUnit set ComUnit_Level='02' where ComUnit_ID=") + SQLLang.Quote(job.levelUnit)
                           + QStringLiteral(" ; "),
                       job.table))
        return false;
    if (!endLine(job.table))
        return false;
    if (wrote)
        *wrote = true;
    return true;
}

bool ExchangeWriter::WriteStockRows(const QString& unit)
{
    const bool firebird = SQLLang.firebird;
    for (const StockShape& s : kStockShapes) {
        const QString table = QString::fromLatin1(s.table);
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral(" select * from ") + table + QStringLiteral(" where 1=1 and ComUnit_ID=") + SQLLang.Quote(unit)
                    + QLatin1Char(' ') + QString::fromLatin1(s.order)))
            return fail(table, q.lastError().text());
        bool rows = false;
        std::optional<ResultShape> shape;
        int unitAt = -1, docAt = -1, lineAt = -1;
        QList<int> quantityAt;
        QString values;
        while (q.next()) {
            if (!shape) {
                shape.emplace(q.record());
                unitAt = shape->indexOf(QStringLiteral("^ComUnit_ID$"));
                docAt = shape->indexOf(QLatin1Char('^') + QString::fromLatin1(s.doc) + QLatin1Char('$'));
                lineAt = shape->indexOf(QLatin1Char('^') + QString::fromLatin1(s.line) + QLatin1Char('$'));
                // The positions are collected in the order of s.quantities, because StockBlock
                // pairs names and values by position.
                for (const QString& col : s.quantities)
                    quantityAt << shape->indexOf(QLatin1Char('^') + col + QLatin1Char('$'));
            }
            values.clear();
            for (int i = 0; i < shape->types.size(); ++i) {
                if (i > 0)
                    values += QLatin1Char(',');
                appendQuoted(values, ExchangeValueText(shape->types.at(i), i, q.value(i), EmptyDates::StockRows));
            }
            QStringList quantities;
            for (int at : quantityAt)
                quantities << SQLLang.Quote(quantityText(q.value(at)));
            // The line number is passed bare, not quoted, because the expected shape of the check
            // has a number in that place.
            const QString block = StockBlock(table, firebird, SQLLang.Quote(withoutControls(fieldText(q.value(unitAt)))),
                                             SQLLang.Quote(withoutControls(fieldText(q.value(docAt)))),
                                             numberText(q.value(lineAt)), quantities, shape->columns, values);
            if (!appendText(block, table))
                return false;
            rows = true;
        }
        // As with the table rows, a failed read ends the loop just like the last row does and has
        // to be told apart here.
        if (q.lastError().isValid())
            return fail(table, q.lastError().text());
        q.finish();
        if (rows && !endLine(table))
            return false;
    }
    return true;
}

bool ExchangeWriter::Finish()
{
    // With no line written this is a success without a file.
    if (!m_temp || m_lines == 0)
        return true;
    if (!m_temp->flush() || !m_temp->seek(0))
        return failFile(m_temp->errorString());
    // The text goes to a temporary file beside the target and takes its name only in commit(), so
    // a failure on the way leaves no half-written file.
    QSaveFile out(m_file);
    if (!out.open(QIODevice::WriteOnly))
        return failFile(out.errorString());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 size = 0;
    // Size and hash cover exactly the bytes that pass through here, as encoded and with the byte
    // order mark. Text written past this function would make the end mark disagree with the file.
    const auto put = [&](const QByteArray& bytes) {
        hash.addData(bytes);
        size += bytes.size();
        return out.write(bytes) == bytes.size();
    };
    bool ok = true;
    // The byte order mark tells a reader that this file is UTF-8 and not GBK.
    if (!m_gbk)
        ok = put(QByteArray("\xEF\xBB\xBF"));
    QByteArray carry;
    while (ok && !m_temp->atEnd()) {
        QByteArray chunk = carry + m_temp->read(1 << 20);
        carry.clear();
        if (m_gbk) {
            // Cut on a whole character: no continuation byte at the end of what is converted.
            qsizetype end = chunk.size();
            // If a chunk ends in E4 B8, the first two bytes of a three-byte character, B8 goes
            // here and E4 in the next step; both wait in carry for the following chunk. A complete
            // character at the end is carried over as well, which only delays it.
            while (end > 0 && (uchar(chunk.at(end - 1)) & 0xC0) == 0x80)
                --end;
            if (end > 0 && uchar(chunk.at(end - 1)) >= 0xC0)
                --end;
            carry = chunk.mid(end);
            chunk.truncate(end);
            ok = put(gbk::encode(QString::fromUtf8(chunk)));
        } else {
            ok = put(chunk);
        }
    }
    if (ok && !carry.isEmpty())
        ok = put(m_gbk ? gbk::encode(QString::fromUtf8(carry)) : carry);
    // The end mark is written directly, not through put, as it states the size and hash of
    // everything before it.
    ok = ok && out.write(ExchangeEndMark(size, hash.result().toHex()) + kCrLf) > 0;
    if (!ok) {
        out.cancelWriting();
        return failFile(out.errorString());
    }
    if (!out.commit())
        return failFile(out.errorString());
    return true;
}

// Replaces the unit's stock snapshot by one row per material with the sum of In_Num minus Out_Num:
// 10 in, 3 out and 5 in give 12. The old rows are deleted first, so a second export on the same
// data does not add a second set.
bool RebuildRemainNum(const QString& unit, const QString& operatorName)
{
    const QString sep = SQLLang.StmtSep;
    const QString u = SQLLang.Quote(unit);
    // Only this unit's rows: the snapshots received from other units stay.
    return TMVarsSql::ExecSqlTran(TDBVarStock::RemainNumTableSql())
           && TMVarsSql::ExecSqlTran(QStringLiteral(" delete from aRemainNum where ComUnit_ID=") + u + QLatin1Char(' ') + sep
                                     + QStringLiteral(" insert into aRemainNum(ComUnit_ID,End_Date,Material_ID,Remain_Num,Create_Man)"
                                                      " select ComUnit_ID,")
                                     + SQLLang.CurDateWord + QStringLiteral(",Material_ID,sum(In_Num-Out_Num),")
                                     + SQLLang.Quote(operatorName) + QStringLiteral(" from aAuditor where ComUnit_ID=") + u
                                     + QStringLiteral(" group by ComUnit_ID,Material_ID ") + sep);
}

bool ExportExchange(const ExportRequest& r, QString& error, const std::function<void(const QString& table)>& afterTable)
{
    const ExchangeKindSpec& spec = KindSpec(r.kind);
    // The old file goes before anything else, so that after a failure or an empty export it cannot
    // be taken for the new one.
    QFile::remove(r.file);
    ExchangeWriter w(r.file, r.marker);
    // The kind decides first: Zeroed applies whatever the request says, Real ignores it, and only
    // ByBox follows the request.
    const bool zero = spec.prices == PriceRule::Zeroed || (spec.prices == PriceRule::ByBox && r.zeroPrices);
    // Hands the result through unchanged and reports a table only if rows of it were written.
    const auto done = [&](bool ok, const QString& table, bool wrote) {
        if (ok && wrote && afterTable)
            afterTable(table);
        return ok;
    };
    bool ok = true;
    for (const ExportTable& t : spec.tables) {
        const QString table = QString::fromLatin1(t.table);
        // A table with byBox false needs no entry in the boxes, but its condition still has to
        // apply.
        if (!TableApplies(t, r.conditions) || (t.byBox && !r.boxes.contains(table)))
            continue;
        TableRowsJob job;
        job.table = table;
        job.writtenAs = WrittenTable(spec, table);
        job.filter = RowFilterText(t.filter, r.unit, r.ownUnit);
        job.keys = t.keys;
        job.zeroPrices = zero && table == QLatin1String("aMaterial");
        if (spec.unitLevel && table == QLatin1String("cComUnit"))
            job.levelUnit = r.ownUnit;
        bool wrote = false;
        // The assignment inside the condition is intended: ok carries the failure past the loop
        // and stops all later steps.
        if (!(ok = done(w.WriteTableRows(job, &wrote), table, wrote)))
            break;
    }
    // The snapshot is rebuilt just before it is written. Its filter is " where 1=1 ", so rows
    // received from other units go out together with the sender's own.
    if (ok && spec.stockQuantities && r.remainNum) {
        bool wrote = false;
        ok = RebuildRemainNum(r.ownUnit, r.operatorName);
        // A failed rebuild happens outside the writer, which then has no message of its own, so
        // the text is set here and kept by the test at the end.
        if (!ok)
            error = QStringLiteral("表 aRemainNum 导出失败，未生成文件！");
        else
            ok = done(w.WriteTableRows({QStringLiteral("aRemainNum"), {}, QStringLiteral(" where 1=1 "), 3}, &wrote),
                      QStringLiteral("aRemainNum"), wrote);
    }
    if (ok && spec.stockRows)
        ok = w.WriteStockRows(r.ownUnit);
    // Finish runs only if all steps succeeded; otherwise the target is never opened and the
    // collected text is dropped with the writer.
    ok = ok && w.Finish();
    if (!ok && error.isEmpty())
        error = w.error();
    return ok;
}

}  // namespace admin
