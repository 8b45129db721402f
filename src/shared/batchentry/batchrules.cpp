/*
 * Runs the work behind a batch-entry grid on a plain table of texts: key filtering, row checks,
 * import from a sheet and the save. CheckBatchRows brings numbers and dates into their checked
 * form before the save reads them. SaveBatchRows then copies the table, opens a SaveScope and
 * hands the member's hooks one BatchCodeResolver, which finds or inserts code rows inside the same
 * transaction. The caller's table receives the result once the scope has succeeded, so a failed
 * save leaves it as it was.
 */
#include "shared/batchentry/batchrules.h"

#include <algorithm>

#include "core/gbk.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace shared {

// Grows the table to reach the cell, so rows may differ in length: set(3, 2, "x") on an empty
// table leaves rows 0 to 2 without cells and gives row 3 three. Reading a missing cell through
// at() yields an empty text.
void BatchTable::set(int row, int col, const QString& text)
{
    if (row < 0 || col < 0)
        return;
    while (cells.size() <= row)
        cells.append(QStringList());
    QStringList& r = cells[row];
    while (r.size() <= col)
        r << QString();
    r[col] = text;
}

bool BatchKeyRefused(const BatchColumn& c, QChar k, const QString& text)
{
    const bool backspace = k == QChar(8);
    switch (c.role) {
    case BatchRole::Date:
        if (!c.dateKeys)
            return false;
        if (!TMVarsFormat::DateKeys.contains(k))
            return true;
        return text.size() > 10 && !backspace;
    case BatchRole::Choice:
        // Backspace is refused too, so the cell's text changes through code alone.
        return true;
    case BatchRole::Decimal:
        return TMVarsFormat::IsBadNumKey(k, text);
    case BatchRole::Integer:
        return !(backspace || (k >= QLatin1Char('0') && k <= QLatin1Char('9')));
    default:
        return false;
    }
}

QString BatchLimitMessage(const QString& name, int limit)
{
    return name + QStringLiteral("超长，最长") + QString::number(limit) + QStringLiteral("位！");
}

std::optional<Fault> CheckBatchNumber(const BatchTable& table, int row, int col, const QString& message)
{
    if (TMVarsFormat::CheckNumLimit(table.at(row, col)))
        return std::nullopt;
    return CellFault(MsgKind::Warning, message, row, col);
}

// Stops at the first fault. Within a row the order matters: numbers are judged as typed, then
// normalised, dates are filled and expanded, and the member's check and the length limits see the
// resulting text.
std::optional<Fault> CheckBatchRows(BatchTable& table, const BatchCheckSpec& spec)
{
    // Row 1 must have a key, while later rows without one are skipped: with keys in rows 1 and 3,
    // row 2 is ignored and row 3 checked.
    if (table.at(1, spec.keyCol).trimmed().isEmpty())
        return CellFault(MsgKind::Warning, spec.firstRowMessage, 1, spec.keyCol);
    for (int r = 1; r < table.rowCount(); ++r) {
        if (table.at(r, spec.keyCol).trimmed().isEmpty())
            continue;
        if (spec.numberCheck)
            if (std::optional<Fault> f = spec.numberCheck(table, r))
                return f;
        for (int c = 0; c < spec.columns.size(); ++c) {
            const BatchColumn& col = spec.columns.at(c);
            if (col.normalise)
                table.set(r, c, TMVarsFormat::CheckNumText(table.at(r, c)));
            else if (col.role == BatchRole::Date && table.at(r, c).trimmed().isEmpty())
                table.set(r, c, SQLLang.EmptyDate);
        }
        for (int c : spec.dateOrder) {
            QString d = table.at(r, c).trimmed();
            if (d.isEmpty())
                continue;
            if (!TMVarsFormat::ExpandDateText(d))
                return CellFault(MsgKind::Error, TMVarsFormat::DateErrMsg, r, c);
            // ExpandDateText rewrites d in place; storing it back lets memberCheck and the save
            // read the expanded date.
            table.set(r, c, d);
        }
        if (spec.memberCheck)
            if (std::optional<Fault> f = spec.memberCheck(table, r))
                return f;
        for (int c : spec.limitOrder) {
            const BatchColumn& col = spec.columns.at(c);
            // The limit counts GBK bytes, in which a Chinese character takes two: a limit of 20
            // holds ten of them.
            if (col.visible && col.limit > 0 && gbk::byteLength(table.at(r, c)) > col.limit)
                return CellFault(MsgKind::Warning, BatchLimitMessage(col.limitName, col.limit), r, c);
        }
    }
    return std::nullopt;
}

QString BatchTitleList(const QVector<BatchColumn>& columns)
{
    QString list;
    for (int c = 1; c < columns.size(); ++c)
        if (columns.at(c).visible)
            list += columns.at(c).title + QLatin1Char(' ');
    return list;
}

int ImportBatchRows(BatchTable& table, const QVector<BatchColumn>& columns, int limit,
                    const std::function<QStringList(int)>& sheetRow, const std::function<void(int)>& progress)
{
    QList<int> visible;
    for (int c = 1; c < columns.size(); ++c)
        if (columns.at(c).visible)
            visible << c;
    QStringList titles;
    for (const BatchColumn& c : columns)
        titles << c.title;
    // Whatever the table held is replaced; row 0 gets the titles, hidden columns included, so
    // column indexes match the descriptors.
    table.cells = {titles};
    // The written template carries the row numbers in its first column.
    const QStringList head = sheetRow(1);
    // from is the sheet column that feeds the first visible grid column. With visible columns 2, 3
    // and 5, sheet cells 0, 1, 2 go there from a plain sheet, and cells 1, 2, 3 from a template.
    const int from = !visible.isEmpty() && head.size() > 1 && head.at(0).trimmed() == columns.at(0).title.trimmed()
                             && head.at(1).trimmed() == columns.at(visible.first()).title.trimmed()
                         ? 1
                         : 0;
    int p = 1;
    for (; p <= limit; ++p) {
        if (progress)
            progress(p);
        bool anyKey = false;
        // Looks ahead from sheet row p + 1 to p + 5. A gap of four empty rows is therefore carried
        // over as empty grid rows, while a gap of five ends the import.
        for (int k = 1; k <= 5 && !anyKey; ++k)
            anyKey = !sheetRow(p + k).value(from).isEmpty();
        if (!anyKey)
            return p;  // rows 1 .. p - 1 hold data
        const QStringList cells = sheetRow(p + 1);
        // Setting the last column first widens the row to its full length, even when the sheet row
        // is short.
        table.set(p, columns.size() - 1, QString());
        for (int i = 0; i < visible.size() && from + i < cells.size(); ++i) {
            const QString& v = cells.at(from + i);
            // Most cells hold none of the characters: pass them on without the strip's own cost.
            const bool strip = std::any_of(v.begin(), v.end(), [](QChar c) {
                return c == QLatin1Char('\'') || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',');
            });
            table.set(p, visible.at(i), strip ? TMVarsFiles::RemoveSqlChars(v) : v);
        }
    }
    // The limit was reached: p is limit + 1 here, which is the row count with the titles.
    return p;
}

// The value read is never empty, "#" standing for none, as the executor takes an empty number for
// a failure.
bool BatchReadInSave(const QString& expr, const QString& from, const QVariantList& values, QString& value)
{
    // Both callers pass min() or max(), which give one row even when nothing matches. The null of
    // an empty match becomes '#', and the caller gets an empty value.
    const QString e = QStringLiteral("coalesce(cast(") + expr + QStringLiteral(" as varchar(20)), '#')");
    SaveBatch b;
    b.addNumber(core::Statement(QStringLiteral("ReadInSave"), {e, from}), values);
    QString no;
    if (!TMVarsSql::ExecSaveBatch(b, &no))
        return false;
    value = no.trimmed() == QLatin1String("#") ? QString() : no.trimmed();
    return true;
}

bool BatchCodeResolver::largest(const BatchCodeTable& t, const QString& province, QString& value)
{
    // The first call for a table and province asks the database; later ones take the number
    // resolve() stored after its last insert. A failed read is not remembered.
    const QString key = t.table + QLatin1Char('\n') + province;
    const auto it = m_largest.constFind(key);
    if (it != m_largest.constEnd()) {
        value = *it;
        return true;
    }
    const bool ok = t.numbering == BatchCodeTable::City
                        ? BatchReadInSave(QStringLiteral("max(City_ID)"), QStringLiteral("cCity where Province_ID=?"), {province}, value)
                        : BatchReadInSave(QStringLiteral("max(") + t.idCol + QLatin1Char(')'), t.table, {}, value);
    if (ok)
        m_largest.insert(key, value);
    return ok;
}

// Tries the codes this save already knows, then the table, and inserts a new row last. The code is
// remembered after its insert has succeeded, so a failed statement leaves no entry behind.
bool BatchCodeResolver::resolve(const BatchCodeTable& t, const QString& name, QString& code, const QString& province)
{
    const QString key = t.table + QLatin1Char('\n') + name;
    const auto known = m_codes.constFind(key);
    if (known != m_codes.constEnd()) {
        code = *known;
        return true;
    }
    QString found;
    // min() settles on one code when several rows share the name.
    if (!BatchReadInSave(QStringLiteral("min(") + t.idCol + QLatin1Char(')'), t.table + QStringLiteral(" where ") + t.nameCol + QStringLiteral("=?"),
                         {name}, found))
        return false;
    if (!found.isEmpty()) {
        code = found;
        m_codes.insert(key, code);
        return true;
    }
    QString last;
    if (!largest(t, province, last))
        return false;
    // An empty or non-numeric code reads as 0, so numbering starts at 1. The conversion also drops
    // leading zeros, which the cases below put back: "07" becomes 8, then "08".
    const qlonglong n = last.trimmed().toLongLong();
    switch (t.numbering) {
    case BatchCodeTable::TwoDigits:
        code = QString::number(n + 1).rightJustified(2, QLatin1Char('0'));
        break;
    case BatchCodeTable::PlusOne:
        code = QString::number(n + 1);
        break;
    case BatchCodeTable::City:
        if (last.isEmpty()) {
            code = province + QStringLiteral("001");
        } else {
            // For a province starting with 0, "01002" reads as 1002, gives "1003" and is padded to
            // "01003". The first city of province "01" is "01001".
            code = QString::number(n + 1).rightJustified(3, QLatin1Char('0'));
            if (code.size() == 4)
                code.prepend(QLatin1Char('0'));
        }
        break;
    }
    QStringList cols{t.idCol, t.nameCol};
    QVariantList values{t.intKey ? QVariant(code.toInt()) : QVariant(code), name};
    if (t.numbering == BatchCodeTable::City) {
        cols.prepend(QStringLiteral("Province_ID"));
        values.prepend(province);
    }
    if (!t.abbrCol.isEmpty()) {
        cols << t.abbrCol;
        values << TMVarsPinyin::PinyinCode8(name);
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    SaveBatch insert;
    insert.add(QStringLiteral("insert into ") + t.table + QLatin1Char('(') + cols.join(QLatin1Char(',')) + QStringLiteral(") values(")
                   + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
               values);
    if (!TMVarsSql::ExecSaveBatch(insert))
        return false;
    m_codes.insert(key, code);
    // The next new name in this table counts on from this code without another read.
    m_largest.insert(t.table + QLatin1Char('\n') + province, code);
    return true;
}

bool SaveBatchRows(BatchTable& table, int keyCol, const std::function<bool(BatchTable&, BatchCodeResolver&)>& resolve,
                   const std::function<bool(BatchTable&, int)>& saveRow, const std::function<void(int, int)>& progress)
{
    BatchTable work;
    const SaveOutcome out = SaveScope::run([&] {
        // Each attempt starts again from the rows as they were handed over.
        work = table;
        // A new resolver for each attempt, as codes inserted by an attempt that was rolled back no
        // longer exist.
        BatchCodeResolver resolver;
        if (resolve && !resolve(work, resolver))
            return false;
        const int rows = work.rowCount();
        for (int r = 1; r < rows; ++r) {
            if (work.at(r, keyCol).trimmed().isEmpty())
                continue;
            if (!saveRow(work, r))
                return false;
            if (progress)
                progress(r, rows);
        }
        return true;
    });
    // Numbers written by saveRow reach the caller's table on success alone, so it never shows
    // numbers of records that were not stored.
    if (out.ok)
        table = work;
    return out.ok;
}

} // namespace shared
