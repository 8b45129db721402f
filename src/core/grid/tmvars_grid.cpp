// TMVars: data-grid services (column marks, quick filters, sorting, ".Fld" layouts).
#include "core/msghost.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_pinyin.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QTreeView>

#include "core/globals.h"
#include "core/grid/gridmenu.h"
#include "core/grid/tgrouppanel.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/grid/tsetcolumn_f.h"
#include "core/inifile.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/sqlsplit.h"
#include "core/tsqllang.h"

namespace {

// Background of a locked column; FixAnCol sets it together with tag 6, and ViewFixCol goes by the
// tag, not by the colour.
const QColor kLockedColor(255, 128, 128);
const QString kGridHint = QStringLiteral("点击右键可弹出菜单");
// Dynamic property on the grid that carries the layout path from LoadGridLayout to SaveGridLayout.
const char* kLayoutFileProperty = "layoutFile";

// Splits a query text where conditions may be appended: head (up to the group-by or order-by
// clause) and the tail that must stay behind the conditions (a group-by clause with everything
// after it). A trailing order-by clause alone is dropped, as a new condition makes the old order
// of no use; keepOrder keeps it in the tail instead. The clauses are the statement's own: words
// in a literal (a value of an earlier filter) or in a subquery are not taken for them.
void splitForCondition(const QString& sql, QString& head, QString& tail, bool keepOrder)
{
    // Group-by is looked for first because an order-by clause behind it belongs to the same tail:
    // "select a from t group by a order by a" gives the head "select a from t " and the tail "
    // group by a order by a", whatever keepOrder says.
    const qsizetype g = sqlsplit::findClause(sql, QStringLiteral("group by"));
    if (g > 0) {
        head = sql.left(g);
        tail = QLatin1Char(' ') + sql.mid(g);
        return;
    }
    const qsizetype o = sqlsplit::findClause(sql, QStringLiteral("order by"));
    if (o > 0) {
        head = sql.left(o);
        tail = keepOrder ? QLatin1Char(' ') + sql.mid(o) : QString();
        return;
    }
    head = sql;
    tail.clear();
}

// Gives head a where part so that callers can append " and ..." without looking at the statement.
// It must run on the head after the split; on the whole text the new where would land behind a
// group-by or order-by clause.
void ensureWhere(QString& head)
{
    if (sqlsplit::findClause(head, QStringLiteral("where")) < 0)
        head += QStringLiteral(" where 1=1 ");
}

// The form a grid belongs to: the outermost widget below its window or MDI frame.
QWidget* ownerForm(QWidget* grid)
{
    // The climb stops at a window or at the widget directly inside an MDI frame. A grid that is
    // itself that outermost widget has no form, so the result is null and callers must check for
    // it.
    QWidget* w = grid;
    while (w->parentWidget() && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w == grid ? nullptr : w;
}

// A cell value as condition text: stored numbers without separators, dates as "YYYY-MM-DD".
QString conditionValue(const TQueryModel* q, int row, int col)
{
    // Floats are converted from the stored value, so the rounding of the display format does not
    // get into the condition. Dates and other numbers use the displayed text less its thousands
    // separators, and the remaining types their plain string.
    const QVariant v = q->value(row, col);
    if (q->isFloatField(col))
        return TMVarsFormat::VarToPlainNum(v);
    if (q->isDateField(col) || q->isNumberField(col))
        return q->text(row, col).remove(TMVarsFormat::ThousandSep);
    return v.toString();
}

// Nearest grid at or above a widget, as the focus usually sits on a view inside the grid. Null
// when w is null or no grid encloses it.
TDataGrid* gridOf(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* g = qobject_cast<TDataGrid*>(w))
            return g;
    return nullptr;
}

QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

}  // namespace

// Tells money columns from quantity columns by their caption: one of the words anywhere in it is
// enough, so "金额" counts through "额" while "数量" does not. The format methods below choose between
// AmtFmtPlain and NumFmt by this answer, so a new word here changes how matching columns are
// shown.
bool TMVarsGrid::IsAmtCaption(const QString& caption)
{
    static const QStringList words = {QStringLiteral("额"), QStringLiteral("价"), QStringLiteral("款"),
                                      QStringLiteral("费"), QStringLiteral("税"), QStringLiteral("债权"),
                                      QStringLiteral("债务"), QStringLiteral("收入"), QStringLiteral("支出")};
    for (const QString& w : words)
        if (caption.contains(w))
            return true;
    return false;
}

// Can only hide: with visible true nothing changes, and a column hidden earlier does not come
// back. Hiding also sets minWidth to 16, even on a column that is already invisible; ViewAllField,
// LoadGridLayout and SetRightColVisible take that value as the sign to leave the column hidden.
void TMVarsGrid::SetColVisible(TDataGrid* grid, int column, bool visible)
{
    if (!grid || column < 0 || column >= grid->columnCount())
        return;
    if (grid->isColumnVisible(column) && !visible)
        grid->setColumnVisible(column, false);
    if (!visible)
        grid->setColumnMinWidth(column, 16);
}

void TMVarsGrid::SetRightColVisible(TDataGrid* grid, int column, bool mayView)
{
    if (!grid || column < 0 || column >= grid->columnCount())
        return;
    if (!mayView) {
        // byRight has to go as well, since it marks a column that LoadGridLayout shows against the
        // layout file.
        grid->editColumn(column).byRight = false;
        SetColVisible(grid, column, false);
        return;
    }
    grid->editColumn(column).byRight = true;
    // The 16 mark is stronger than the right: a column hidden for good by an option, or by an
    // earlier call without the right, is not shown again here.
    if (grid->column(column).minWidth != 16 && !grid->isColumnVisible(column))
        grid->setColumnVisible(column, true);
}

void TMVarsGrid::SetRightColVisible(TDataGrid* grid, const QString& fieldName, bool mayView)
{
    // An unknown field gives index -1, which the overload by index ignores, so callers may name
    // fields that a query does not always have.
    if (grid)
        SetRightColVisible(grid, grid->columnIndex(fieldName), mayView);
}

void TMVarsGrid::SetMaskColVisible(TDataGrid* grid, int column, bool visible) { SetColVisible(grid, column, visible); }
void TMVarsGrid::SetDateColVisible(TDataGrid* grid, int column, bool visible) { SetColVisible(grid, column, visible); }

// Hides the focused column for now: minWidth stays as it is, so ViewAllField can bring the column
// back. The last visible column cannot be hidden, as there would be no cell left to focus.
void TMVarsGrid::HideAnField(TDataGrid* grid)
{
    const int c = grid ? grid->focusedColumn() : -1;
    if (c < 0 || grid->visibleColumnCount() < 2)
        return;
    grid->setColumnTag(c, 8);
    grid->setColumnVisible(c, false);
}

void TMVarsGrid::ViewAllField(TDataGrid* grid)
{
    if (!grid)
        return;
    // The operator's own grid colour, or a light grey when none is set. It also replaces the
    // colour of locked columns, but their tag stays 6, so ViewFixCol still finds them.
    const QColor color = CurOperator.GridColor.isValid() ? CurOperator.GridColor : QColor(232, 232, 232);
    for (int i = 0; i < grid->columnCount(); ++i) {
        if (grid->column(i).minWidth == 16)
            continue;
        grid->setColumnVisible(i, true);
        grid->setColumnColor(i, color);
    }
    SyncBandVisible(grid);
}

// Locking only marks the column with a tag and a colour; neither its position nor its visibility
// changes. ViewFixCol is what acts on the mark.
void TMVarsGrid::FixAnCol(TDataGrid* grid)
{
    const int c = grid ? grid->focusedColumn() : -1;
    if (c < 0 || grid->visibleColumnCount() < 2)
        return;
    grid->setColumnTag(c, 6);
    grid->setColumnColor(c, kLockedColor);
}

void TMVarsGrid::ViewFixCol(TDataGrid* grid)
{
    if (!grid)
        return;
    // Without a locked column there would be nothing left to see.
    bool anyLocked = false;
    // Only a visible locked column counts. A locked one that is hidden would not be shown by the
    // loop below, and the grid would end up empty.
    for (int i = 0; i < grid->columnCount(); ++i)
        anyLocked = anyLocked || (grid->column(i).tag == 6 && grid->isColumnVisible(i));
    if (!anyLocked)
        return;
    for (int i = 0; i < grid->columnCount(); ++i)
        if (grid->isColumnVisible(i) && grid->column(i).tag != 6)
            grid->setColumnVisible(i, false);
    SyncBandVisible(grid);
}

void TMVarsGrid::UnfixAnCol(TDataGrid* grid)
{
    const int c = grid ? grid->focusedColumn() : -1;
    if (c < 0 || grid->visibleColumnCount() < 2)
        return;
    // 7 rather than 0 keeps a trace that the lock was taken off. ViewFixCol tests for 6 alone, so
    // the column is treated there as any unlocked one.
    grid->setColumnTag(c, 7);
    grid->setColumnColor(c, Qt::white);
}

// Derives each band's visible flag from its columns: a band is shown while at least one visible
// column carries its index, and a band without columns is turned off. Call it after columns were
// shown or hidden in bulk.
void TMVarsGrid::SyncBandVisible(TDataGrid* grid)
{
    if (!grid)
        return;
    QList<TDataGrid::Band>& bands = grid->bands();
    for (int b = 0; b < bands.size(); ++b) {
        bool any = false;
        for (int i = 0; i < grid->columnCount(); ++i)
            any = any || (grid->column(i).bandIndex == b && grid->isColumnVisible(i));
        bands[b].visible = any;
    }
}

// Sets the number format of sum footers and sum group summaries; count and average summaries keep
// theirs. The caption decides between amount and quantity, so it should run once the captions are
// final.
void TMVarsGrid::SetGridNumFormats(TDataGrid* grid)
{
    if (!grid)
        return;
    for (int i = 0; i < grid->columnCount(); ++i)
        if (grid->column(i).footer == TDataGrid::SumSummary)
            grid->setColumnFooterFormat(i, IsAmtCaption(grid->columnCaption(i)) ? TMVarsFormat::AmtFmtPlain : TMVarsFormat::NumFmt);
    const TQueryModel* q = grid->model();
    for (TDataGrid::GroupSummary& s : grid->groupSummaries()) {
        if (s.kind != TDataGrid::SumSummary)
            continue;
        // A summary's field may be absent from the query at the moment. Then there is no label to
        // judge by, and "Amt" in the field name, with this exact case, marks an amount.
        const int f = q->fieldIndex(s.fieldName);
        if (f >= 0)
            s.format = IsAmtCaption(q->displayLabel(f)) ? TMVarsFormat::AmtFmtPlain : TMVarsFormat::NumFmt;
        else
            s.format = s.fieldName.contains(QLatin1String("Amt")) ? TMVarsFormat::AmtFmtPlain : TMVarsFormat::NumFmt;
    }
    // The texts of the group rows depend on the formats just changed, so the current grouping is
    // set once more.
    if (!grid->groupField().isEmpty())
        grid->setGroupField(grid->groupField());
}

// Formats the cells where SetGridNumFormats formats the summaries, by the same caption rule, so
// that a sum looks like the column above it. Fields that are not floats are left alone.
void TMVarsGrid::SetFieldFormats(TQueryModel* query)
{
    if (!query)
        return;
    for (int f = 0; f < query->fieldCount(); ++f)
        if (query->isFloatField(f))
            query->setDisplayFormat(f, IsAmtCaption(query->displayLabel(f)) ? TMVarsFormat::AmtFmtPlain : TMVarsFormat::NumFmt);
}

void TMVarsGrid::SetFieldsTag(TQueryModel* query, int value)
{
    if (query)
        query->setAllFieldTags(value);
}

// Narrows the query to rows whose field equals the focused cell, or differs from it: '=' means
// equal and any other op means unequal. The condition is added to the present text, so conditions
// already in it still hold. True also means that there was nothing to do; false comes only from a
// failed open.
bool TMVarsGrid::SearchBySelected(TDataGrid* grid, TQueryModel* query, QChar op)
{
    if (!grid || !query)
        return true;
    const int c = grid->focusedColumn();
    const int row = grid->focusedRow();
    if (c < 0 || row < 0)
        return true;
    const int f = grid->modelColumn(c);
    if (f < 0)
        return true;  // a column of no query field has nothing to compare

    QString head, tail;
    // The old order is dropped here. From "select * from T order by A" the head is "select * from
    // T ", which becomes "select * from T  where 1=1  and Name = ..." with the cell's value as a
    // literal.
    splitForCondition(query->sql(), head, tail, false);
    ensureWhere(head);
    const bool equal = op == QLatin1Char('=');
    const QString cmp = equal ? QStringLiteral(" = ") : QStringLiteral(" <> ");
    // SQL comparisons with null are never true, so an empty cell needs "is null" or "is not null"
    // instead of = and <>.
    const QString nullTest = equal ? QStringLiteral(" is ") : QStringLiteral(" is not ");
    const QString field = query->fieldName(f);
    const QVariant raw = query->value(row, f);

    // Values go in as literals of the dialect (quotes doubled): nothing in a cell can change
    // what the statement does.
    if (query->isDateField(f)) {
        const QString text = query->text(row, f);
        if (text.trimmed().isEmpty())
            head += QStringLiteral(" and ") + field + nullTest + QStringLiteral(" null ");
        else
            head += QStringLiteral(" and ") + field + cmp + TMVarsFormat::DateToSqlText(text);
    } else if (query->isTextField(f) || query->isNumberField(f)) {
        if (raw.isNull())
            head += QStringLiteral(" and ") + field + nullTest + QStringLiteral(" null ");
        else
            head += QStringLiteral(" and ") + field + cmp + SQLLang.Quote(conditionValue(query, row, f))
                + QLatin1Char(' ');
    } else {
        return true;
    }
    // The text keeps the parameters it had, so their values are passed along again; the new
    // condition brings none of its own.
    return query->open(head + tail, query->boundValues());
}

// Takes the focused row out of the list by excluding its values in the query; no stored record is
// touched. All fields are compared, so other rows with exactly the same values disappear too. True
// also covers the cases where no row is focused or the query is closed or empty.
bool TMVarsGrid::HideAnRec(TQueryModel* query, TDataGrid* grid)
{
    if (!query || !grid || !query->isOpen() || query->isEmpty())
        return true;
    const int row = grid->focusedRow();
    if (row < 0)
        return true;
    // For a statement that names V_r_ShouldGet the first field alone identifies the row, so every
    // row with the same value in that field is hidden with it.
    const bool firstOnly = sqlsplit::containsWord(query->sql(), QStringLiteral("V_r_ShouldGet"));
    QString terms;
    for (int f = 0; f < query->fieldCount(); ++f) {
        if (query->value(row, f).isNull())
            terms += QStringLiteral(" and ") + query->fieldName(f) + QStringLiteral(" is null ");
        else
            terms += QStringLiteral(" and ") + query->fieldName(f) + QStringLiteral(" = ")
                + SQLLang.Quote(conditionValue(query, row, f)) + QLatin1Char(' ');
        if (firstOnly)
            break;
    }
    if (terms.isEmpty())
        return true;
    // The condition goes into the where part, before any group-by or order-by clause, so that
    // the statement stays valid and keeps its order.
    QString head, tail;
    splitForCondition(query->sql(), head, tail, true);
    ensureWhere(head);
    // Each term starts with " and", and mid(4) cuts the first of them: " and a = '1'  and b is
    // null " becomes "not( a = '1'  and b is null )". Without the cut the bracket would open with
    // a stray "and".
    head += QStringLiteral(" and not(") + terms.mid(4) + QStringLiteral(") ");
    return query->open(head + tail, query->boundValues());
}

// Sorts by reopening the query with a new order-by clause for the focused column. Any direction
// other than DESC, case ignored, means ascending. Returns false when the column has no query field
// or the engine refuses the order; the old text is then opened again.
bool TMVarsGrid::SortDBGrid(TDataGrid* grid, TQueryModel* query, const QString& direction)
{
    if (!grid || !query)
        return true;
    const int c = grid->focusedColumn();
    const int f = grid->modelColumn(c);
    if (c < 0)
        return true;
    const int row = grid->focusedRow();
    const QString field = f >= 0 ? query->fieldName(f) : QString();
    const QString dir = direction.trimmed().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("DESC") : QStringLiteral("ASC");
    const QString oldSql = query->sql();
    QString text = oldSql;
    const qsizetype o = sqlsplit::findClause(text, QStringLiteral("order by"));
    // The clause is replaced, not extended, so only one sort column is in force. A group-by clause
    // stands before it and survives the cut.
    if (o >= 0)
        text.truncate(o);
    bool ok = false;
    if (!field.isEmpty()) {
        // Some fields cannot be sorted by, so a failure is expected here. The query's own error
        // report is switched off for the attempt, and the operator gets the one plain message
        // below; reporting must be on again afterwards.
        query->setReportErrors(false);
        ok = query->open(text + QStringLiteral(" order by ") + field + QLatin1Char(' ') + dir,
                         query->boundValues());
        query->setReportErrors(true);
    }
    if (!ok) {
        messageHost()->messageBox(MsgKind::Info, QStringLiteral("提示！"), QStringLiteral("该字段当前无法排序！"));
        // The list as it was, rather than an empty one.
        query->setReportErrors(false);
        query->open(oldSql, query->boundValues());
        query->setReportErrors(true);
    } else {
        grid->setColumnSort(c, true, dir == QLatin1String("DESC"));
    }
    // Reopening may change the row count, so the row is kept within the list: row 12 of a list
    // that now has 5 rows becomes 4, and an empty list gives 0. The focus stays at the same row
    // number, not on the same record.
    grid->setFocusedCell(qMax(0, qMin(row, query->rowCount() - 1)), c);
    return ok;
}

void TMVarsGrid::DrawUpArrow(QPainter* painter, int x, int y)
{
    painter->save();
    painter->setPen(Qt::black);
    // drawText takes the baseline, so the font's ascent is added to make y the top of the text,
    // less 2 pixels: y 10 with an ascent of 12 puts the baseline at 20.
    painter->drawText(QPoint(x, y - 2 + painter->fontMetrics().ascent()), QStringLiteral("↑"));
    painter->restore();
}

void TMVarsGrid::DrawDownArrow(QPainter* painter, int x, int y)
{
    painter->save();
    painter->setPen(Qt::black);
    painter->drawText(QPoint(x, y - 2 + painter->fontMetrics().ascent()), QStringLiteral("↓"));
    painter->restore();
}

// Unlike ViewAllField this also shows the columns marked with minWidth 16, and it leaves colours
// and bands as they are.
void TMVarsGrid::ShowAllDBGridCols(TDataGrid* grid)
{
    if (!grid)
        return;
    for (int i = 0; i < grid->columnCount(); ++i)
        grid->setColumnVisible(i, true);
}

// Opens the first level only; deeper nodes keep their state.
void TMVarsGrid::ExpandTopNodes(QTreeView* tree)
{
    if (!tree || !tree->model())
        return;
    for (int r = 0; r < tree->model()->rowCount(); ++r)
        tree->expand(tree->model()->index(r, 0));
}

void TMVarsGrid::ShowColumnSet(TDataGrid* grid)
{
    // The grid that holds the focus comes before the one passed in, so a window with several grids
    // sets up the one the operator is working in.
    TDataGrid* target = gridOf(QApplication::focusWidget());
    if (!target && grid && grid->isVisible())
        target = grid;  // called from the grid's own menu, which holds the focus meanwhile
    if (!target)
        return;
    auto* dlg = new TSetColumn_F(target, target->window());
    // The dialog deletes itself when closed, so it must not be used after exec returns.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->exec();
}

QString TMVarsGrid::GridLayoutFile(const TDataGrid* grid)
{
    const QString name = grid->objectName();
    // The ninth character of the object name tells apart several grids of one function:
    // "dxDBGrid2" adds "2" to the file name, while "dxDBGrid1" adds nothing.
    const QString suffix = name == QLatin1String("dxDBGrid1") ? QString() : name.mid(8, 1);
    return TMVarsFiles::JoinPath(Setup.SysPath, Setup.ExeName.mid(4, 2) + TMVarsPinyin::PinyinCode8(MVars ? TMVarsForms::CurFuncCaption : QString())
                                       + suffix + QStringLiteral(".Fld"));
}

// Section name inside the layout file, form name and grid name joined by an underscore: grid
// "dxDBGrid1" on a form "Sale_F" gives "Sale_F_dxDBGrid1". LoadGridLayout relies on the "_" plus
// grid name at the end when the form's name no longer matches.
QString TMVarsGrid::GridLayoutSection(const TDataGrid* grid)
{
    QWidget* form = ownerForm(const_cast<TDataGrid*>(grid));
    return (form ? form->objectName() : QString()) + QLatin1Char('_') + grid->objectName();
}

// Puts a saved layout onto the grid: grid values, then bands, then columns with their order, and
// the grouping last. Without a file or a fitting section the design layout stays, but the tooltip
// and the remembered path are set all the same. The columns are changed in bulk through editColumn
// and reach the view with applyColumns.
void TMVarsGrid::LoadGridLayout(TDataGrid* grid)
{
    if (!grid)
        return;
    grid->setToolTip(kGridHint);
    const QString file = GridLayoutFile(grid);
    // Remembered because the path depends on the current function's caption, which may be another
    // one by the time the layout is saved.
    grid->setProperty(kLayoutFileProperty, file);
    IniFile ini(file);
    if (!ini.exists())
        return;
    QString section = GridLayoutSection(grid);
    if (!ini.hasSection(section)) {
        // The form may have another name now: any grid section of this grid's name will do.
        section.clear();
        // Names with a backslash are the band and column sections below a grid's own section, so
        // they are passed over. When several sections fit, the last one is taken.
        for (const QString& s : ini.sections())
            if (!s.contains(QLatin1Char('\\')) && s.endsWith(QLatin1Char('_') + grid->objectName(), Qt::CaseInsensitive))
                section = s;
        if (section.isEmpty())
            return;
    }
    auto isTrue = [](const QString& v) { return v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; };
    if (ini.hasKey(section, QStringLiteral("ShowGrid")))
        grid->setShowGrid(isTrue(ini.readString(section, QStringLiteral("ShowGrid"))));
    grid->setDefaultRowHeight(TMVarsFormat::SafeStrToInt(ini.readString(section, QStringLiteral("DefaultRowHeight"))));

    const QString bandPrefix = section + QStringLiteral("\\Band\\Band");
    const QString colPrefix = section + QStringLiteral("\\Columns\\");
    QList<TDataGrid::Band>& bands = grid->bands();
    for (const QString& s : ini.sections()) {
        if (!s.startsWith(bandPrefix, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int b = s.mid(bandPrefix.size()).toInt(&ok);
        // The number comes from a file and sets the length of the list, so it is limited to 0 to
        // 64. "Band2" on an empty list appends three bands, so that index 2 exists.
        if (!ok || b < 0 || b > 64)
            continue;
        while (bands.size() <= b)
            bands.append(TDataGrid::Band{});
        bands[b].visible = isTrue(ini.readString(s, QStringLiteral("Visible"), QStringLiteral("True")));
        bands[b].width = TMVarsFormat::SafeStrToInt(ini.readString(s, QStringLiteral("Width")));
    }

    struct Placed {
        int index;
        int column;
    };
    QList<Placed> placed;
    QString groupField;
    for (const QString& s : ini.sections()) {
        if (!s.startsWith(colPrefix, Qt::CaseInsensitive))
            continue;
        const QString colName = s.mid(colPrefix.size());
        if (colName.isEmpty())
            continue;
        int c = grid->columnIndexByName(colName);
        if (c < 0) {
            // A column the query has not shown yet: its field is the name after the grid's name.
            const QString field = colName.startsWith(grid->objectName()) ? colName.mid(grid->objectName().size()) : colName;
            if (field.isEmpty())
                continue;
            c = grid->addColumn(field);
        }
        // Taken after addColumn, because adding to the list can move its elements and leave an
        // earlier reference dangling.
        TDataGrid::Column& edit = grid->editColumn(c);
        // A column hidden for rights or options stays hidden whatever the file says; a price
        // column the operator may see stays shown (the file may come from an operator without
        // the right, who saved it hidden).
        const bool visible = isTrue(ini.readString(s, QStringLiteral("Visible"), QStringLiteral("True")));
        edit.visible = (visible || edit.byRight) && edit.minWidth != 16;
        const int w = TMVarsFormat::SafeStrToInt(ini.readString(s, QStringLiteral("Width")));
        // A missing or unusable width keeps the one the column has, so no column collapses to
        // nothing.
        if (w > 0)
            edit.width = w;
        edit.bandIndex = qMax(0, TMVarsFormat::SafeStrToInt(ini.readString(s, QStringLiteral("BandIndex"))));
        const QString sorted = ini.readString(s, QStringLiteral("Sorted"));
        edit.sorted = sorted == QLatin1String("csUp") || sorted == QLatin1String("csDown");
        edit.sortDescending = sorted == QLatin1String("csDown");
        // The order is only collected here, by column index. Moving columns inside this loop would
        // make the indexes already collected point to other columns.
        placed.append({TMVarsFormat::SafeStrToInt(ini.readString(s, QStringLiteral("Index"))), c});
        if (ini.readString(s, QStringLiteral("GroupIndex")) == QLatin1String("0"))
            groupField = edit.fieldName;
    }
    // Order: the columns of the file by their index, the others after them as they were.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.index < b.index; });
    // From here on names stand for the columns, since every move shifts the indexes.
    QStringList order;
    for (const Placed& p : placed)
        order.append(grid->column(p.column).name);
    // Positions are filled from the left, so those before "to" are final. With the grid at A, B, C
    // and the file order B, A, the first step moves B from 1 to 0, A is then already at 1, and C
    // stays last.
    for (int to = 0; to < order.size(); ++to) {
        const int from = grid->columnIndexByName(order[to]);
        if (from != to)
            grid->moveColumn(from, to);
    }
    grid->applyColumns();
    // The grouping the operator chose on the group panel comes back; a grid without the panel
    // groups only through its window's own commands.
    if (grid->findChild<TGroupPanel*>(QString(), Qt::FindDirectChildrenOnly))
        grid->setGroupField(groupField);
}

// Writes the sections that LoadGridLayout reads, with the same key names and the same spellings of
// values, so a change to one method needs the other. Several keys, such as ShowPreviewGrid and
// RowIndex, are constants that the loader does not read.
void TMVarsGrid::SaveGridLayout(TDataGrid* grid)
{
    if (!grid)
        return;
    // The path kept at loading comes first; a grid whose layout was never loaded gets the path of
    // the current function.
    QString file = grid->property(kLayoutFileProperty).toString();
    if (file.isEmpty())
        file = GridLayoutFile(grid);
    const QString section = GridLayoutSection(grid);
    IniFile ini;
    ini.writeString(section, QStringLiteral("ShowGrid"), boolText(grid->showGrid()));
    ini.writeString(section, QStringLiteral("ShowPreviewGrid"), boolText(false));
    ini.writeString(section, QStringLiteral("BandRowCount"), QStringLiteral("1"));
    ini.writeString(section, QStringLiteral("DefaultRowHeight"), QString::number(grid->defaultRowHeight()));
    ini.writeString(section, QStringLiteral("HeaderPanelRowCount"), QString::number(grid->headerPanelRowCount()));
    const QList<TDataGrid::Band>& bands = grid->bands();
    for (int b = 0; b < bands.size(); ++b) {
        const QString s = section + QStringLiteral("\\Band\\Band") + QString::number(b);
        // A band's width is summed from its visible columns, not taken from the band itself:
        // columns of 80 and 120 with a hidden one of 60 give 200.
        int width = 0;
        for (int i = 0; i < grid->columnCount(); ++i)
            if (grid->column(i).bandIndex == b && grid->isColumnVisible(i))
                width += grid->column(i).width;
        ini.writeString(s, QStringLiteral("ID"), QString::number(b));
        ini.writeString(s, QStringLiteral("Visible"), boolText(bands[b].visible));
        ini.writeString(s, QStringLiteral("Index"), QString::number(b));
        ini.writeString(s, QStringLiteral("Width"), QString::number(width));
    }
    int colIndex = 0;
    for (int i = 0; i < grid->columnCount(); ++i) {
        const TDataGrid::Column& c = grid->column(i);
        const QString s = section + QStringLiteral("\\Columns\\") + c.name;
        ini.writeString(s, QStringLiteral("BandIndex"), QString::number(c.bandIndex));
        ini.writeString(s, QStringLiteral("RowIndex"), QStringLiteral("0"));
        // ColIndex counts visible columns only, while Index counts all: with the middle one of
        // three hidden, ColIndex is 0, -1, 1 and Index is 0, 1, 2. The loader orders by Index, so
        // hidden columns keep their place too.
        ini.writeString(s, QStringLiteral("ColIndex"), QString::number(c.visible ? colIndex++ : -1));
        ini.writeString(s, QStringLiteral("Visible"), boolText(c.visible));
        ini.writeString(s, QStringLiteral("Index"), QString::number(i));
        ini.writeString(s, QStringLiteral("Width"), QString::number(c.width));
        ini.writeString(s, QStringLiteral("Sorted"), !c.sorted ? QStringLiteral("csNone")
                                                     : c.sortDescending ? QStringLiteral("csDown") : QStringLiteral("csUp"));
        ini.writeString(s, QStringLiteral("SortedOrder"), QString::number(c.sorted ? 0 : -1));
        ini.writeString(s, QStringLiteral("StoredRowIndex"), QStringLiteral("0"));
        ini.writeString(s, QStringLiteral("GroupIndex"),
                        c.fieldName.compare(grid->groupField(), Qt::CaseInsensitive) == 0 ? QStringLiteral("0")
                                                                                           : QStringLiteral("-1"));
    }
    // A layout that cannot be written is not worth a message: the design layout stays usable.
    ini.save(file);
}

// Adds the named commands to a menu in the order of names and returns the actions made, which the
// menu owns. A name not in the table is passed over without a word, so the result may be shorter
// than names.
QList<QAction*> AddGridMenuItems(TDataGrid* grid, QMenu* menu, const QStringList& names)
{
    struct Command {
        const char* name;
        const char* caption;
        std::function<void(TDataGrid*)> run;
    };
    static const Command commands[] = {
        {"NSearchSel", "按所选内容查找", [](TDataGrid* g) { TMVarsGrid::SearchBySelected(g, g->model(), QLatin1Char('=')); }},
        {"NSearchNotSel", "按不等于所选内容查找", [](TDataGrid* g) { TMVarsGrid::SearchBySelected(g, g->model(), QLatin1Char('<')); }},
        {"NHideRec", "隐含所选记录", [](TDataGrid* g) { TMVarsGrid::HideAnRec(g->model(), g); }},
        {"NHideField", "隐含所选列", [](TDataGrid* g) { TMVarsGrid::HideAnField(g); }},
        {"NViewAllField", "显示所有列", [](TDataGrid* g) { TMVarsGrid::ViewAllField(g); }},
        {"NFixCol", "锁定所选列", [](TDataGrid* g) { TMVarsGrid::FixAnCol(g); }},
        {"NViewFixCol", "仅显示锁定列", [](TDataGrid* g) { TMVarsGrid::ViewFixCol(g); }},
        {"NUnfixCol", "取消锁定列", [](TDataGrid* g) { TMVarsGrid::UnfixAnCol(g); }},
        {"NColumnSet", "设置栏目布局", [](TDataGrid* g) { TMVarsGrid::ShowColumnSet(g); }},
    };
    QList<QAction*> made;
    for (const QString& name : names)
        for (const Command& c : commands)
            if (name == QLatin1String(c.name)) {
                QAction* a = menu->addAction(QString::fromUtf8(c.caption));
                a->setObjectName(name);
                // The grid is the connection's context, so an action that outlives it no longer
                // runs a command on a deleted grid. Each action holds its own copy of the
                // command's function.
                QObject::connect(a, &QAction::triggered, grid, [grid, run = c.run] { run(grid); });
                made << a;
            }
    return made;
}

// Builds the standard context menu as a child of the grid, so it is deleted with it. Callers get
// the menu back and may add entries of their own; the object names of menu and actions are there
// to find them by.
QMenu* TMVarsGrid::AttachGridMenu(TDataGrid* grid)
{
    auto* menu = new QMenu(grid);
    menu->setObjectName(QStringLiteral("pDxGrid"));
    AddGridMenuItems(grid, menu, {QStringLiteral("NSearchSel"), QStringLiteral("NSearchNotSel"), QStringLiteral("NHideRec")});
    menu->addSeparator();
    AddGridMenuItems(grid, menu, {QStringLiteral("NHideField"), QStringLiteral("NViewAllField"), QStringLiteral("NFixCol"),
                                QStringLiteral("NViewFixCol"), QStringLiteral("NUnfixCol")});
    menu->addSeparator();
    AddGridMenuItems(grid, menu, {QStringLiteral("NColumnSet")});
    QTableView* view = grid->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the requested position is in viewport coordinates, so it is mapped from
    // the viewport; mapping from the view would shift the menu by the size of the headers.
    QObject::connect(view, &QWidget::customContextMenuRequested, menu,
                     [view, menu](const QPoint& at) { menu->popup(view->viewport()->mapToGlobal(at)); });
    return menu;
}
