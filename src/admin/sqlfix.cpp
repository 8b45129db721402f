/*
 * Decides how a typed SQL statement is run, runs those that return no rows, and turns a result
 * grid into text or HTML. OpensRows comes first; a statement it turns down goes through
 * ExecutedText, which adapts it to the engine, and then to Execute. Both grid exports take their
 * columns from shownColumns and their values from cellText, so they agree on what is visible.
 */
#include "admin/sqlfix.h"

#include <QSqlError>
#include <QSqlQuery>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tmvars_files.h"
#include "core/tmvars_sql.h"

namespace admin::sqlfix {

namespace {

// The statement's ";" outside quoted text, the last one left aside when only blanks follow it.
int separators(const QString& s)
{
    // Zero means a single statement: "a;" gives 0, while "a; b;" gives 1. A doubled quote inside a
    // text flips the flag twice and so leaves it as it was.
    int n = 0;
    bool quoted = false;
    const QString t = s.trimmed();
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && t[i] == QLatin1Char(';') && i != t.size() - 1)
            ++n;
    }
    return n;
}

QString withoutLastSeparator(const QString& s)
{
    QString t = s.trimmed();
    while (t.endsWith(QLatin1Char(';')))
        t = t.left(t.size() - 1).trimmed();
    return t;
}

QString cellText(const TDataGrid* grid, int row, int column)
{
    const int mc = grid->modelColumn(column);
    // A grid column with no model column behind it yields empty text.
    if (mc < 0)
        return {};
    return grid->model()->data(grid->model()->index(row, mc), Qt::DisplayRole).toString();
}

QList<int> shownColumns(const TDataGrid* grid)
{
    QList<int> cols;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->isColumnVisible(c) && grid->modelColumn(c) >= 0)
            cols << c;
    return cols;
}

QString escaped(const QString& s) { return s.toHtmlEscaped(); }

} // namespace

bool OpensRows(const QString& statement)
{
    // "create" is ruled out because a definition such as "create view v as select ..." contains
    // "select" yet returns no rows.
    return statement.contains(QLatin1String("select"), Qt::CaseInsensitive)
           && !statement.contains(QLatin1String("create"), Qt::CaseInsensitive);
}

QString ExecutedText(const QString& statement, bool firebird)
{
    if (!firebird)
        return statement;
    if (separators(statement) == 0)
        return withoutLastSeparator(statement);
    // Inside a block each statement needs its own ";", so a missing last one is added: "delete
    // from a; delete from b" becomes "EXECUTE BLOCK AS  begin delete from a; delete from b; end".
    QString body = statement.trimmed();
    if (!body.endsWith(QLatin1Char(';')))
        body += QLatin1Char(';');
    return QStringLiteral("EXECUTE BLOCK AS  begin ") + body + QStringLiteral(" end");
}

bool HiddenColumn(const QString& label)
{
    return label.compare(QLatin1String("Pwd"), Qt::CaseInsensitive) == 0
           || label.contains(QLatin1String("password"), Qt::CaseInsensitive);
}

bool Execute(const QString& statement, int& affected, QString& error)
{
    QSqlDatabase db = TMVarsSql::Connection();
    affected = 0;
    if (!db.transaction()) {
        error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    if (!q.exec(statement)) {
        // The text is taken before the rollback, which may replace the connection's error state.
        error = q.lastError().text();
        db.rollback();
        return false;
    }
    // The driver reports -1 when it can't tell the number, which is turned into 0. The count holds
    // only if the commit below succeeds, so callers should read it after a true result.
    affected = q.numRowsAffected() < 0 ? 0 : q.numRowsAffected();
    // Releases the statement first, so that it is no longer active when the transaction is
    // committed.
    q.finish();
    if (!db.commit()) {
        error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

QString GridText(const TDataGrid* grid)
{
    const QList<int> cols = shownColumns(grid);
    QStringList lines, heads;
    for (int c : cols)
        heads << grid->columnCaption(c);
    lines << heads.join(QLatin1Char('\t'));
    // A grid without a model still gives its heading line.
    const int rows = grid->model() ? grid->model()->rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c : cols)
            cells << cellText(grid, r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString GridHtml(const TDataGrid* grid, const QString& title)
{
    const QList<int> cols = shownColumns(grid);
    // Title, headings and cells are all escaped, so a value such as "a<b" shows as text and can't
    // break the table.
    QString h = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + escaped(title)
                + QStringLiteral("</title></head><body><table border=\"1\">\n<tr>");
    for (int c : cols)
        h += QStringLiteral("<th>") + escaped(grid->columnCaption(c)) + QStringLiteral("</th>");
    h += QStringLiteral("</tr>\n");
    const int rows = grid->model() ? grid->model()->rowCount() : 0;
    for (int r = 0; r < rows; ++r) {
        h += QStringLiteral("<tr>");
        for (int c : cols)
            h += QStringLiteral("<td>") + escaped(cellText(grid, r, c)) + QStringLiteral("</td>");
        h += QStringLiteral("</tr>\n");
    }
    return h + QStringLiteral("</table></body></html>\n");
}

QString WorkFile() { return TMVarsFiles::JoinPath(TMVarsFiles::GetWinDir(), QStringLiteral("KitTextTemp.txt")); }

QString PrintFile() { return TMVarsFiles::JoinPath(TMVarsFiles::GetWinDir(), QStringLiteral("报表（kit）.xlsx")); }

} // namespace admin::sqlfix
