/*
 * Runs the line table of a document form: it builds the columns, loads and reads cells by role,
 * and steers cursor, keys and pickers. Row 0 holds the captions and column 0 the row numbers, so
 * document cells start at 1,1. create must come first, since it makes the table and the typing
 * helper the rest relies on. Goods found by code, name or picker pass through FillGoods, after
 * which the current row gets its warehouse and stock. The form f is asked which cells and keys are
 * allowed and recalculates the totals.
 */
#include "shared/docentry/doclinegrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <cmath>

#include "core/coderesult.h"
#include "core/gbk.h"
#include "core/inifile.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/docentry/docentryrules.h"
#include "shared/docentry/tdocentryform.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/fieldchoices.h"
#include "shared/pickers/goodspickers.h"
#include "shared/tools/expiryrules.h"

namespace shared {

namespace {

bool paraYes(const QString& v) { return v == QLatin1String("Y"); }

} // namespace

// Returns the text untouched unless it is a finite number other than 0 in a quantity or price
// column, so blank, "abc" and "0" stay as typed.
QString TypedNumberText(LineRole role, const QString& text)
{
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok || v == 0.0 || !std::isfinite(v))
        return text;
    switch (role) {
    case LineRole::Num:
    case LineRole::ThisNum:
        return TMVarsFormat::FormatNum(v);
    case LineRole::UnitPrice:
    case LineRole::PriceBefore:
        return TMVarsFormat::FormatAmtPlain(v);
    default:
        return text;
    }
}

QTableWidget* DocLineGrid::create(const QList<LineColumn>& columns, int rows)
{
    m_columns = columns;
    // Column 0 is kept for the row numbers, so the declaration at index i lives in grid column i +
    // 1. The same shift recurs wherever m_columns is walked.
    for (int i = 0; i < m_columns.size(); ++i)
        m_colOf.insert(static_cast<int>(m_columns[i].role), i + 1);
    QStringList titles{QString()};
    for (const LineColumn& c : m_columns)
        titles << c.caption;
    g = MakeLineGrid(&f, QStringLiteral("StringGrid1"), rows, titles.size(), titles);
    g->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    // Qt's own editors stay off; typing and editing in place go through m_typing, which asks the
    // form about each cell and key.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    // The form sees the table's events before the table does.
    g->installEventFilter(&f);
    // The callbacks hold this and use f, so both must live as long as the typing helper does.
    m_typing = std::make_unique<GridTyping>(
        g, LineGridKeys{[this](int c, int row) { return f.CellSelectable(c, row); },
                        [this](int c, int row, QChar key, const QString& text) { return f.KeyAccepted(c, row, key, text); },
                        [this](int c, int row) { f.CellEnter(c, row); }});
    connectCursor();
    return g;
}

// Connects two slots to currentCellChanged. Qt calls them in the order of connection, so the cell
// being left is formatted before the second slot decides whether the cursor may stay in the new
// one.
void DocLineGrid::connectCursor()
{
    QObject::connect(g, &QTableWidget::cellDoubleClicked, &f, [this](int, int) {
        // A double click that the member's command leaves without effect edits the cell in place.
        const auto before = cellSnapshot();
        f.GridDoubleClick();
        if (cellSnapshot() == before)
            editCellInPlace();
    });
    // A number typed into a cell takes its column's format once the cursor leaves it.
    QObject::connect(g, &QTableWidget::currentCellChanged, &f, [this](int row, int column, int prevRow, int prevCol) {
        // There is nothing to format when the cursor came from no cell (-1), from the caption row
        // or from the row numbers.
        if (prevRow < 1 || prevCol < 1 || (row == prevRow && column == prevCol))
            return;
        const QString typed = GridCell(g, prevCol, prevRow);
        const QString shown = TypedNumberText(roleOf(prevCol), typed);
        if (shown == typed)
            return;
        SetGridCell(g, prevCol, prevRow, shown);
        // Totals are recalculated only when formatting changed the value, as rounding can. "5.00"
        // shown as "5" is the same number and needs no new sums.
        if (TMVarsFormat::SafeStrToFloat(shown) != TMVarsFormat::SafeStrToFloat(typed))
            f.RecalcTotals();  // the amounts follow the value as shown
    });
    QObject::connect(g, &QTableWidget::currentCellChanged, &f, [this](int row, int column, int prevRow, int prevCol) {
        // m_guard is up while the code itself moves the cursor, which may put it in a cell the
        // user could not select. Row or column is -1 when the table has no current cell.
        if (m_guard || row < 0 || column < 0)
            return;
        if (!f.CellSelectable(column, row)) {
            m_guard = true;
            // Moving back emits currentCellChanged again from inside this slot; the guard keeps
            // that nested call from testing and moving once more. If there was no previous cell,
            // the last accepted position serves instead.
            g->setCurrentCell(prevRow >= 0 ? prevRow : m_lastRow, prevCol >= 0 ? prevCol : m_lastCol);
            m_guard = false;
            return;
        }
        m_lastRow = row;
        m_lastCol = column;
    });
}

// ---- cells by role ----

QString DocLineGrid::cell(LineRole role, int row) const
{
    // A role without a column reads as empty, so callers need not ask first whether this document
    // has it.
    const int c = col(role);
    return c < 0 ? QString() : GridCell(g, c, row);
}

void DocLineGrid::setCell(LineRole role, int row, const QString& text)
{
    // A missing column, the caption row and rows past the end are ignored silently; the table does
    // not grow here.
    const int c = col(role);
    if (c >= 0 && row >= 1 && row < g->rowCount())
        SetGridCell(g, c, row, text);
}

LineRole DocLineGrid::roleOf(int column) const
{
    // The row-number column and a column of -1 answer RowRemark, so callers always get a role.
    // Code that must tell them from the real remark column has to test the column itself.
    return column >= 1 && column <= m_columns.size() ? m_columns[column - 1].role : LineRole::RowRemark;
}

bool DocLineGrid::isShown(LineRole role) const
{
    // False for a column this document lacks as well as for a hidden one.
    const int c = col(role);
    return c >= 0 && !g->isColumnHidden(c);
}

DocLine DocLineGrid::lineAt(int row) const
{
    DocLine line;
    line.row = row;
    // Roles without a column stay empty in the line.
    for (const LineColumn& c : m_columns)
        line.set(c.role, cell(c.role, row));
    return line;
}

DocLines DocLineGrid::ReadLines() const
{
    DocLines lines;
    // Blank rows are taken too, so lines[i] is grid row i + 1; leaving out the unused ones is up
    // to the caller.
    for (int r = 1; r < g->rowCount(); ++r)
        lines.append(lineAt(r));
    return lines;
}

void DocLineGrid::WriteLines(const DocLines& lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        // A line that knows its row returns to it; one with row 0 goes by its place in the list,
        // the third to row 3. Rows that no line names keep what they hold.
        const int r = lines[i].row > 0 ? lines[i].row : i + 1;
        if (g->rowCount() <= r)
            g->setRowCount(r + 1);
        for (const LineColumn& c : m_columns)
            setCell(c.role, r, lines[i].text(c.role));
    }
}

bool DocLineGrid::Load(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, sql, values))
        return false;
    // All records are read before the table is touched: their count sets its size, and a query
    // that fails to open leaves the old lines standing.
    QList<QVariantMap> lines;
    while (q.next()) {
        QVariantMap m;
        for (const LineColumn& c : m_columns)
            if (!c.field.isEmpty())
                m.insert(c.field, q.value(c.field));
        // Both possible codes share the key "_bar", so the filling below need not know which one
        // was read. With ScanBar on, the statement must deliver the chosen field.
        if (paraYes(SysPara.ScanBar))
            m.insert(QStringLiteral("_bar"), q.value(paraYes(SysPara.SelfNoOnScan) ? QStringLiteral("SelfDef_No")
                                                                                  : QStringLiteral("Bar_No")));
        lines.append(m);
    }
    q.finish();
    // One row for the captions plus one for each line, but at least one blank line: 0 records give
    // 2 rows, 5 give 6.
    g->setRowCount(qMax(2, int(lines.size()) + 1));
    // Rows just added have no items yet; this creates them with colour and alignment before the
    // texts go in.
    applyCellLook(1);
    if (col(LineRole::BarNo) >= 0)
        g->setColumnHidden(col(LineRole::BarNo), !paraYes(SysPara.ScanBar));
    for (int i = 0; i < lines.size(); ++i) {
        const int row = i + 1;
        const QVariantMap& m = lines[i];
        for (const LineColumn& c : m_columns) {
            if (c.field.isEmpty())
                continue;
            const QString v = m.value(c.field).toString().trimmed();
            QString text = v;
            // Quantities, amounts and the tax rate are brought to the form they are shown in;
            // other fields go in as trimmed text.
            switch (c.role) {
            case LineRole::Num:
            case LineRole::InINum:
            case LineRole::ThisNum:
                text = TMVarsFormat::FormatNum(v);
                break;
            case LineRole::UnitPrice:
            case LineRole::Amt:
                text = TMVarsFormat::FormatAmtPlain(v);
                break;
            case LineRole::TaxRate:
                text = TMVarsFormat::FormatNumNoZero(v);
                break;
            default:
                break;
            }
            setCell(c.role, row, text);
        }
        if (paraYes(SysPara.ScanBar))
            setCell(LineRole::BarNo, row, m.value(QStringLiteral("_bar")).toString().trimmed());
        // The loaded stock is only shown: a hidden column is not worth a query per line.
        if (col(LineRole::RemainNum) >= 0 && !g->isColumnHidden(col(LineRole::RemainNum)))
            updateStock(row);
    }
    TMVarsGrid::NumberGridRows(g);
    return true;
}

// ---- layout ----

void DocLineGrid::SetupColumns(int rows)
{
    // Lays out the columns from their declarations after emptying the rows. Saved widths are not
    // applied here but in FinishSetup, which therefore has to come later.
    TMVarsGrid::ClearGridRows(g, rows);
    for (int i = 0; i < m_columns.size(); ++i) {
        const LineColumn& c = m_columns[i];
        // A column without a shown function is always shown.
        const bool shown = !c.shown || c.shown();
        g->setColumnHidden(i + 1, !shown);
        // Eight pixels for each GBK byte of the caption, at least 24: "数量" has four bytes and gets
        // 32, a single Chinese character would get 16 and is raised to 24.
        if (shown)
            g->setColumnWidth(i + 1, qMax(24, 8 * gbk::byteLength(c.caption)));
        const Qt::Alignment a = c.align == CellAlign::Right ? Qt::AlignRight : c.align == CellAlign::Centre
                                                                             ? Qt::AlignHCenter
                                                                             : Qt::AlignLeft;
        // Stored on the table as a property named by column, "align1" for the first one.
        // applyCellLook does not read it but goes by the declaration.
        g->setProperty(("align" + QByteArray::number(i + 1)).constData(), int(a));
    }
    // Comes after the loop because it overrides the visibility and width just set for this column.
    if (col(LineRole::GoodsId) >= 0) {
        if (SysPara.SysModel == 1)
            g->setColumnHidden(col(LineRole::GoodsId), true);
        else if (paraYes(SysPara.FourDir))
            g->setColumnWidth(col(LineRole::GoodsId), 75);
    }
}

void DocLineGrid::FinishSetup()
{
    // The saved widths are loaded once the columns have been shown or hidden, because
    // LoadColumnWidths passes over hidden ones. The cursor is placed last.
    TMVarsGrid::NumberGridRows(g);
    applyCellLook(1);
    LoadColumnWidths();
    GoFirstCell();
}

// Gives each cell from fromRow on an item with its column's look. Row 0 is never touched, even
// when fromRow is 0.
void DocLineGrid::applyCellLook(int fromRow)
{
    for (int r = qMax(1, fromRow); r < g->rowCount(); ++r)
        for (int i = 0; i < m_columns.size(); ++i) {
            QTableWidgetItem* it = g->item(r, i + 1);
            // A cell that was never written has no item, and without one it could not carry colour
            // or alignment. The table takes ownership of the new item.
            if (!it) {
                it = new QTableWidgetItem;
                g->setItem(r, i + 1, it);
            }
            const LineColumn& c = m_columns[i];
            it->setForeground(c.color);
            it->setTextAlignment(c.align == CellAlign::Right    ? Qt::AlignRight | Qt::AlignVCenter
                                 : c.align == CellAlign::Centre ? Qt::AlignCenter
                                                                : Qt::AlignLeft | Qt::AlignVCenter);
            // With no valid operator colour, the background is left as it is.
            if (CurOperator.GridColor.isValid())
                it->setBackground(CurOperator.GridColor);
        }
}

QString DocLineGrid::ColumnWidthFile() const { return Setup.AppPath + QStringLiteral("ACol.ini"); }

void DocLineGrid::SaveColumnWidths()
{
    IniFile ini(ColumnWidthFile());
    // The outer loop follows the key list and not the columns, which fixes the order of writing. A
    // column whose key is not in that list is not saved.
    for (const QString& key : f.WidthKeyOrder()) {
        for (int i = 0; i < m_columns.size(); ++i) {
            if (m_columns[i].iniKey != key)
                continue;
            const int c = i + 1;
            // A hidden column writes nothing, as its width says nothing about what the user chose.
            if (!g->isColumnHidden(c) && g->columnWidth(c) > 0)
                ini.writeString(f.declaration().iniSection, key, QString::number(g->columnWidth(c)));
        }
    }
    ini.save();
}

void DocLineGrid::LoadColumnWidths()
{
    // Without the file, the widths given by SetupColumns stay.
    if (!QFile::exists(ColumnWidthFile()))
        return;
    const IniFile ini(ColumnWidthFile());
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString& key = m_columns[i].iniKey;
        if (key.isEmpty())
            continue;
        // A missing key reads "0", and a width of 0 or less is not applied.
        const int w = TMVarsFormat::SafeStrToInt(ini.readString(f.declaration().iniSection, key, QStringLiteral("0")));
        if (w > 0 && !g->isColumnHidden(i + 1))
            g->setColumnWidth(i + 1, w);
    }
}

void DocLineGrid::SetupReceiveColumns()
{
    // The this-time quantity is always shown; batch and dates follow the system parameters. A role
    // without a column is passed over below.
    const QList<std::pair<LineRole, bool>> shown{{LineRole::ThisNum, true},
                                                 {LineRole::BatchNo, paraYes(SysPara.ViewBatch_No)},
                                                 {LineRole::CreateDate, paraYes(SysPara.ViewCreate_Date)},
                                                 {LineRole::ValidDate, paraYes(SysPara.ViewValid_Date)}};
    for (const auto& [role, on] : shown) {
        const int c = col(role);
        if (c < 0)
            continue;
        // The width is set before the column may be hidden, so it is in place if the column is
        // shown later.
        g->setColumnWidth(c, 60);
        g->setColumnHidden(c, !on);
    }
    for (LineRole role : {LineRole::BarNo, LineRole::LowestPrice})
        if (col(role) >= 0)
            g->setColumnHidden(col(role), true);
    f.RecalcTotals();
    // Uses setCurrent and not the table directly, so the cursor lands on the first line without
    // being tested and possibly sent back.
    setCurrent(LineRole::ThisNum, 1);
}

// ---- cursor ----

void DocLineGrid::setCurrent(LineRole role, int row)
{
    // Does nothing when the document lacks the column or the row is no document row, so callers
    // may name a role without checking.
    const int c = col(role);
    if (c < 0 || row < 1 || row >= g->rowCount())
        return;
    // The guard makes the cursor slot skip its test and its bookkeeping, so the last position is
    // recorded by hand below. Without that, a later refused move could fall back to an outdated
    // cell.
    m_guard = true;
    g->setCurrentCell(row, c);
    m_guard = false;
    m_lastRow = row;
    m_lastCol = c;
}

void DocLineGrid::moveRight()
{
    const int r = g->currentRow();
    // Looks for the next shown column and tries that one alone: if it may not be selected, the
    // cursor stays where it is.
    for (int c = g->currentColumn() + 1; c < g->columnCount(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        if (f.CellSelectable(c, r))
            g->setCurrentCell(r, c);
        return;
    }
}

void DocLineGrid::GoFirstCell()
{
    LineRole r = LineRole::GoodsId;
    // SysModel 1 is tested first, so its name column wins over the bar code column here.
    if (SysPara.SysModel == 1)
        r = LineRole::GoodsName;
    else if (paraYes(SysPara.ScanBar))
        r = LineRole::BarNo;
    setCurrent(r, 1);
}

QVariantList DocLineGrid::cellSnapshot() const
{
    const int row = g->currentRow(), c = g->currentColumn();
    // Position and text together show whether a command did anything: if they are equal before and
    // after, nothing was picked, typed or moved.
    return {row, c, GridCell(g, c, row)};
}

bool DocLineGrid::CellEditing() const { return m_typing->editing(); }

void DocLineGrid::editCellInPlace() { m_typing->editInPlace(); }

// ---- keys and Enter ----

bool DocLineGrid::KeyPress(QKeyEvent* e)
{
    const int row = g->currentRow();
    const int c = g->currentColumn();
    // Ctrl+Alt does not count as Alt, because Windows reports AltGr that way and it is needed to
    // type characters.
    const bool alt = (e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier);
    if (alt && row >= 1 && (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Insert)) {
        if (e->key() == Qt::Key_Delete)
            f.btnDeleteClick();
        else
            f.btnInsert->click();
        return true;
    }
    // Other Alt combinations, and keys pressed while no document line is current, are left to the
    // typing helper.
    if (alt || row < 1 || c < 0)
        return m_typing->KeyPress(e);
    const LineRole r = roleOf(c);
    if (e->key() == Qt::Key_F2) {
        if (r == LineRole::GoodsId || r == LineRole::GoodsName) {
            f.PickGoodsForRow();
            return true;
        }
        // The member's date picker where it has one; elsewhere F2 edits the cell in place.
        const auto before = cellSnapshot();
        f.PickCreateDate();
        if (cellSnapshot() == before)
            editCellInPlace();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        // Back to the header: the delivery date of an order, else the document date, selected.
        if (QDateEdit* date = f.ctl.deliverDate ? f.ctl.deliverDate : f.ctl.docDate) {
            date->setFocus();
            date->selectAll();
        }
        return true;
    }
    return m_typing->KeyPress(e);
}

bool DocLineGrid::KeyAccepted(int column, int row, QChar key, const QString& text) const
{
    DocKeyContext k;
    k.mode = f.Mode;
    k.receive = f.ReceiveMode();
    // Taken from the line at the moment of the key: once the row has a goods name, DocKeyAccepted
    // refuses further characters in its goods ID.
    k.hasName = !cell(LineRole::GoodsName, row).trimmed().isEmpty();
    k.signedNum = f.SignedQuantities();
    k.dateKeys = TMVarsFormat::DateKeys;
    return DocKeyAccepted(roleOf(column), key, text, k);
}

void DocLineGrid::KeyUp(QKeyEvent* e)
{
    const int c = g->currentColumn();
    const int row = g->currentRow();
    // No document line is current, so there is nothing to clear, look up or add up.
    if (row < 1)
        return;
    if (SysPara.SysModel == 1) {
        if (c == col(LineRole::GoodsName))
            TMVarsGrid::ClearBadKeyRow(g, c, QLatin1Char('A'));
    } else if (c == col(LineRole::BarNo) && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)) {
        TMVarsGrid::ClearBadKeyRow(g, c, QLatin1Char('A'));
    } else if (c == col(LineRole::GoodsId)) {
        TMVarsGrid::ClearBadKeyRow(g, c, QLatin1Char('M'));
    }
    // With self-defined numbers the lookup follows each key released while the cell has text. A
    // part of a code normally finds nothing, because LookupByCode asks for equality. Return is
    // left out, since Enter has its own path.
    if (c == col(LineRole::BarNo) && paraYes(SysPara.SelfNoOnScan) && !cell(LineRole::BarNo, row).trimmed().isEmpty()
        && e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        LookupByCode();
    f.RecalcTotals();
}

void DocLineGrid::DoubleClick()
{
    const int row = g->currentRow();
    const int c = g->currentColumn();
    // A cell that may not be entered opens no picker either.
    if (row < 1 || !f.CellSelectable(c, row))
        return;
    const LineRole r = roleOf(c);
    if (r == LineRole::StoreName)
        PickStoreForRow();
    else if (r == LineRole::CreateDate) {
        const QString date = PickDate(cell(r, row));
        // An empty date means none was picked: the cell keeps its text and the cursor stays.
        if (!date.isEmpty()) {
            setCell(r, row, date);
            moveRight();
        }
    } else
        f.PickGoodsForRow();
}

// Carries out Enter in a cell and chooses the next one. Receive mode has its own path, then the
// member's LineEnter may take the key by returning true, and only then do the defaults below
// apply.
void DocLineGrid::Enter(LineRole r, int row)
{
    const QString text = cell(r, row).trimmed();
    if (f.ReceiveMode()) {
        ReceiveEnter(r, row);
        return;
    }
    if (f.LineEnter(r, row))
        return;
    switch (r) {
    case LineRole::BarNo:
        // Bar codes are looked up here; self-defined numbers were already looked up in KeyUp while
        // they were typed.
        if (!paraYes(SysPara.SelfNoOnScan) && !text.isEmpty())
            LookupByCode();
        return;
    case LineRole::GoodsId:
        if (text.isEmpty() || f.declaration().enterPicksGoods) {
            f.PickGoodsForRow();
            return;
        }
        if (cell(LineRole::GoodsName, row).trimmed().isEmpty()) {
            // A typed code: a catalogue code fills the line; anything else (a 简码, part of a code)
            // is the picker's search text.
            const QVariantMap goods = ReadGoods(QStringLiteral("Material_ID=?"), {text});
            if (goods.isEmpty()) {
                f.PickGoodsForRow();
                return;
            }
            FillGoods(row, goods);
            // The cursor is set first because FillDefaultStore works on the current row. With a
            // single warehouse that call fills it in and moves on to the quantity.
            setCurrent(LineRole::StoreName, row);
            FillDefaultStore();
            f.RecalcTotals();
            return;
        }
        // The line already has its goods, so Enter just goes on.
        setCurrent(LineRole::StoreName, row);
        return;
    case LineRole::GoodsName:
        if (text.isEmpty()) {
            f.PickGoodsForRow();
            return;
        } else {
            // Matches the text anywhere in the name and takes the first record found. If there is
            // none, the typed name stays and the cursor moves right.
            const QVariantMap goods =
                ReadGoods(QStringLiteral("Material_Name like ?"), {QLatin1Char('%') + text + QLatin1Char('%')});
            if (!goods.isEmpty()) {
                FillGoods(row, goods);
                setCurrent(LineRole::StoreName, row);
                FillDefaultStore();
                return;
            }
        }
        moveRight();
        return;
    case LineRole::UnitPrice:
    case LineRole::TaxRate:
        // An empty price or tax rate holds the cursor in the cell.
        if (text.isEmpty())
            return;
        if (isShown(LineRole::RowRemark))
            setCurrent(LineRole::RowRemark, row);
        else
            NextLineRow();
        return;
    case LineRole::Num:
        if (!text.isEmpty()) {
            if (isShown(LineRole::UnitPrice))
                setCurrent(LineRole::UnitPrice, row);
            else
                moveRight();
        }
        return;
    case LineRole::Color:
        setCurrent(LineRole::StoreName, row);
        return;
    case LineRole::StoreName:
        PickStoreForRow();
        return;
    case LineRole::RowRemark:
        NextLineRow();
        return;
    default:
        moveRight();
    }
}

void DocLineGrid::ReceiveEnter(LineRole r, int row)
{
    const QString text = cell(r, row).trimmed();
    if (r == LineRole::ThisNum) {
        // On the last row there is no next one, so the row number stays the same.
        const int next = row + 1 < g->rowCount() ? row + 1 : row;
        setCurrent(isShown(LineRole::BatchNo) ? LineRole::BatchNo : LineRole::ThisNum, next);
        return;
    }
    if (r == LineRole::BatchNo) {
        if (text.isEmpty())
            return;
        if (!isShown(LineRole::CreateDate)) {
            moveRight();
            return;
        }
        // The start of the batch number is offered as the creation date: "20240315A" gives
        // "20240315", while "240315A", with seven characters, gives "240315". It is not tested
        // here but when Enter is pressed in the date cell.
        if (cell(LineRole::CreateDate, row).trimmed().isEmpty())
            setCell(LineRole::CreateDate, row, text.left(text.size() < 8 ? 6 : 8));
        setCurrent(LineRole::CreateDate, row);
        return;
    }
    if (r == LineRole::CreateDate) {
        QString date = text;
        if (date.isEmpty())
            date = PickDate(QString());
        if (date.isEmpty())
            return;
        // ExpandDateText rewrites date in place, so the cell later gets the full form. A refused
        // text stays in the cell for correction.
        if (!TMVarsFormat::ExpandDateText(date)) {
            TMVarsMsg::ShowError(TMVarsFormat::DateErrMsg);
            return;
        }
        // Must be stored before the next call, because fillValidFromCreate reads the creation date
        // from the cell.
        setCell(LineRole::CreateDate, row, date);
        fillValidFromCreate(row);
        moveRight();
        return;
    }
    moveRight();
}

void DocLineGrid::fillValidFromCreate(int row)
{
    // A valid-until date already present is kept; only a blank one in a shown column is worked out
    // from the creation date and the goods.
    if (!isShown(LineRole::ValidDate) || !cell(LineRole::ValidDate, row).trimmed().isEmpty())
        return;
    const QDate made = TMVarsFormat::StrToDateDef(cell(LineRole::CreateDate, row));
    if (made.isValid())
        setCell(LineRole::ValidDate, row, CalcValidDate(made, cell(LineRole::GoodsId, row).trimmed()));
}

void DocLineGrid::NextLineRow()
{
    int row = g->currentRow();
    // On the last row a new one is added: with 6 rows and the cursor in row 5, the count becomes
    // 7, and applyCellLook prepares row 6 only.
    if (row >= g->rowCount() - 1) {
        g->setRowCount(g->rowCount() + 1);
        applyCellLook(g->rowCount() - 1);
    }
    ++row;
    TMVarsGrid::NumberGridRows(g);
    // The goods are repeated so that the same article can be spread over several warehouses, hence
    // StoreCount > 1. Warehouse and quantity are left out, as they differ from line to line.
    // IndentNotReRow set to "Y" turns this off, and a row that already has goods is not
    // overwritten.
    if (f.declaration().copyPreviousLine && !paraYes(SysPara.IndentNotReRow) && cell(LineRole::GoodsId, row).trimmed().isEmpty()
        && row > 1 && f.StoreCount > 1) {
        for (LineRole r : {LineRole::BarNo, LineRole::GoodsId, LineRole::GoodsName, LineRole::Unit, LineRole::Pattern,
                           LineRole::Color, LineRole::Origin})
            setCell(r, row, cell(r, row - 1));
        // A price already in the new row takes precedence over the one above.
        if (cell(LineRole::UnitPrice, row).trimmed().isEmpty())
            setCell(LineRole::UnitPrice, row, cell(LineRole::UnitPrice, row - 1));
    }
    LineRole first = LineRole::GoodsId;
    if (SysPara.SysModel == 1)
        first = LineRole::GoodsName;
    // Tested last, so the bar code column wins here even with SysModel 1.
    if (paraYes(SysPara.ScanBar))
        first = LineRole::BarNo;
    setCurrent(first, row);
}

// ---- goods and warehouses ----

void DocLineGrid::RefreshLowestPrices()
{
    // Spares a price lookup for each line when the column cannot be seen.
    if (!isShown(LineRole::LowestPrice))
        return;
    for (int r = 1; r < g->rowCount(); ++r)
        if (!cell(LineRole::GoodsName, r).trimmed().isEmpty())
            setCell(LineRole::LowestPrice, r, f.LowestPrice(cell(LineRole::GoodsId, r)));
}

void DocLineGrid::FillGoods(int row, const QVariantMap& goods)
{
    const auto v = [&](const char* field) { return goods.value(QString::fromLatin1(field)).toString(); };
    // Writes the kind of code the scan setting works with, so the cell matches what LookupByCode
    // searches for.
    if (isShown(LineRole::BarNo))
        setCell(LineRole::BarNo, row, paraYes(SysPara.SelfNoOnScan) ? v("SelfDef_No") : v("Bar_No"));
    setCell(LineRole::GoodsId, row, v("Material_ID"));
    setCell(LineRole::GoodsName, row, v("Material_Name"));
    setCell(LineRole::Unit, row, v("MaterialUnit_Name"));
    setCell(LineRole::Pattern, row, v("Material_Pattern"));
    setCell(LineRole::Color, row, v("Color_Name"));
    setCell(LineRole::Origin, row, v("Create_Addr"));
    // The rate chosen in the document header replaces whatever the line had.
    if (f.ctl.tax)
        setCell(LineRole::TaxRate, row, f.ctl.tax->currentText());
    // A price already entered survives a change of goods; the cost price only fills a blank.
    if (cell(LineRole::UnitPrice, row).trimmed().isEmpty())
        setCell(LineRole::UnitPrice, row, TMVarsFormat::FormatAmtPlain(v("Cost_Price")));
    if (isShown(LineRole::LowestPrice))
        setCell(LineRole::LowestPrice, row, f.LowestPrice(v("Material_ID")));
    // Called last, so that the member finds the goods cells already filled.
    f.LineFilled(row);
}

// Reads one catalogue record, the first that matches. The condition goes into the statement as it
// stands, so typed text belongs in values, one for each question mark. An empty map means either
// no match or a failed query.
QVariantMap DocLineGrid::ReadGoods(const QString& where, const QVariantList& values)
{
    QSqlQuery q(TMVarsSql::Connection());
    QVariantMap goods;
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select Material_ID,Material_Name,MaterialUnit_Name,Material_Pattern,Color_Name,"
                                              "Create_Addr,Cost_Price,Bar_No,SelfDef_No from V_aMaterial where ")
                                   + where,
                            values))
        return goods;
    if (q.next()) {
        // Named as the fill reads them (Firebird reports upper-case names).
        for (const char* field : {"Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Color_Name",
                                  "Create_Addr", "Cost_Price", "Bar_No", "SelfDef_No"})
            goods.insert(QString::fromLatin1(field), q.value(QString::fromLatin1(field)).toString().trimmed());
    }
    q.finish();
    return goods;
}

void DocLineGrid::updateStock(int row)
{
    const QString id = cell(LineRole::GoodsId, row);
    if (id.trimmed().isEmpty() || col(LineRole::RemainNum) < 0)
        return;
    // Without a result, the stock shown before is left in place.
    if (const auto n = TDBVarStock::GetStockNum(id, cell(LineRole::StoreId, row)))
        setCell(LineRole::RemainNum, row, *n);
}

void DocLineGrid::PickGoodsForRow()
{
    const int row = g->currentRow();
    const LineRole r = roleOf(g->currentColumn());
    if (row < 1 || !(r == LineRole::GoodsId || r == LineRole::GoodsName || r == LineRole::Unit || r == LineRole::Pattern
                     || r == LineRole::Color || r == LineRole::Origin))
        return;
    // CodeResult outlives this call, so fields left by an earlier pick are dropped before the
    // picker opens.
    CodeResult.crFields.clear();
    const QChar mode = f.declaration().remainPicker && paraYes(SysPara.PopIndentRemain) ? QLatin1Char('I') : QLatin1Char('M');
    // The search text is the name with SysModel 1, where the ID column is hidden, and the goods ID
    // otherwise. The condition leaves out goods whose ID begins with "FW".
    const PickedRow picked =
        PickGoods(SysPara.SysModel == 1 ? cell(LineRole::GoodsName, row) : cell(LineRole::GoodsId, row),
                  QStringLiteral(" and substring(")
                      + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
                      + QStringLiteral(")<>'FW' "),
                  mode);
    FillFromGoodsPicker(picked, LineRole::StoreName);
    // Tests the line and not the pick, so the totals are also refreshed when the row had goods and
    // nothing new was chosen.
    if (!cell(LineRole::GoodsId, row).trimmed().isEmpty())
        f.RecalcTotals();
}

void DocLineGrid::FillFromGoodsPicker(const PickedRow& picked, LineRole next)
{
    const QString id = picked.text("Material_ID");
    const int row = g->currentRow();
    if (id.isEmpty() || row < 1)
        return;
    // The goods are read again by ID, so the line gets the same set of fields whichever picker was
    // used.
    const QVariantMap goods = ReadGoods(QStringLiteral("Material_ID=?"), {id});
    if (goods.isEmpty())
        return;
    FillGoods(row, goods);
    // Moves within the row first; FillDefaultStore may then carry the cursor on to the quantity.
    setCurrent(next, row);
    FillDefaultStore();
}

void DocLineGrid::FillDefaultStore()
{
    const int row = g->currentRow();
    if (row < 1)
        return;
    // With exactly one warehouse there is nothing to choose: it is filled in and the cursor skips
    // to the quantity. Otherwise the warehouse cells stay as they are.
    if (f.StoreCount == 1) {
        QSqlQuery q(TMVarsSql::Connection());
        if (TMVarsSql::OpenSql(q, QStringLiteral("select StorePos_ID,StorePos_Name from aStorePos where ComUnit_ID=?"),
                               {TDBVarUnit::CurComUnit_ID})
            && q.next()) {
            setCell(LineRole::StoreId, row, q.value(0).toString().trimmed());
            setCell(LineRole::StoreName, row, q.value(1).toString().trimmed());
            setCurrent(LineRole::Num, row);
        }
        q.finish();
    }
    // Comes after the warehouse is set, because the stock is read for the line's StoreId.
    updateStock(row);
}

void DocLineGrid::PickStoreForRow()
{
    const int row = g->currentRow();
    if (row < 1)
        return;
    CodeResult.crFields.clear();
    // Offers only warehouses of the current unit and passes the line's present one along.
    const PickedRow picked = PickStore(cell(LineRole::StoreId, row),
                                       QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' '));
    // Leaving the picker without a choice changes neither the line nor the cursor.
    if (!picked)
        return;
    setCell(LineRole::StoreId, row, picked.text("StorePos_ID"));
    setCell(LineRole::StoreName, row, picked.text("StorePos_Name"));
    updateStock(row);
    setCurrent(LineRole::Num, row);
}

void DocLineGrid::LookupByCode()
{
    if (!paraYes(SysPara.ScanBar))
        return;
    const int row = g->currentRow();
    const QString text = cell(LineRole::BarNo, row).trimmed();
    const QVariantMap goods =
        ReadGoods(paraYes(SysPara.SelfNoOnScan) ? QStringLiteral("SelfDef_No = ?") : QStringLiteral("Bar_No = ?"), {text});
    if (goods.isEmpty())
        return;
    // FillGoods may write the catalogue's code into this cell, so the text as entered is kept and
    // put back afterwards.
    const QString bar = cell(LineRole::BarNo, row);
    FillGoods(row, goods);
    setCell(LineRole::BarNo, row, bar);
    // A line that already has a warehouse keeps the cursor where it is, unless FillDefaultStore
    // moves it.
    if (cell(LineRole::StoreName, row).trimmed().isEmpty())
        setCurrent(LineRole::StoreName, row);
    FillDefaultStore();
}

// ---- receive mode ----

void DocLineGrid::FillThisNum(bool all)
{
    for (int r = 1; r < g->rowCount(); ++r) {
        if (cell(LineRole::GoodsName, r).trimmed().isEmpty())
            continue;
        // Receives the whole remaining quantity, or clears the cell when all is false. Rows
        // without goods are passed over.
        setCell(LineRole::ThisNum, r, all ? cell(LineRole::OddNum, r) : QString());
    }
    f.RecalcTotals();
}

// Checks the lines to be received and returns the first fault, or nothing when the save may go on.
// It also writes to the table: completed dates are stored in their cells on the way. A question
// answered with no counts as a fault, so that the cursor goes to the cell in question.
std::optional<Fault> DocLineGrid::ReceiveFault()
{
    const bool validShown = isShown(LineRole::ValidDate);
    if (TMVarsFormat::SafeStrToFloat(cell(LineRole::ThisNum, 1)) > 0 && validShown && cell(LineRole::ValidDate, 1).trimmed().isEmpty()
        && TMVarsMsg::AskWarning(QStringLiteral("有效期没有录入，继续保存吗？")) != IDYES) {
        return f.answeredAt(LineRole::ValidDate, 1);
    }
    const bool not01 = paraYes(SysPara.ValidDayNot01);
    // A blank setting means three months. From 2025-01-31 that gives "20250430", as addMonths
    // falls back to the last day of a shorter month.
    const int months = SysPara.InWarnMonth.trimmed().isEmpty() ? 3 : SysPara.InWarnMonth.trimmed().toInt();
    const QString warnUntil = TMVarsFormat::LogDateValue.addMonths(months).toString(QStringLiteral("yyyyMMdd"));
    bool askNoMore = false;
    for (int r = 1; r < g->rowCount(); ++r) {
        // A line with nothing received this time is not checked at all.
        if (TMVarsFormat::SafeStrToFloat(cell(LineRole::ThisNum, r)) <= 0)
            continue;
        if (isShown(LineRole::BatchNo)) {
            const QString batch = cell(LineRole::BatchNo, r).trimmed();
            // Counts characters, so a Chinese character counts as one here.
            if (batch.isEmpty() || batch.size() > 15) {
                return f.cellFault(MsgKind::Warning,
                                 batch.isEmpty() ? QStringLiteral("批号不能为空！") : QStringLiteral("批号超长，最长15位！"),
                                 LineRole::BatchNo, r);
            }
        }
        if (validShown) {
            const ValidUntilCheck valid = CheckValidUntil(cell(LineRole::ValidDate, r), r, not01);
            const QString v = valid.value;
            // Written back before the verdict is looked at, so the user sees the completed date
            // even when it is refused.
            if (v != cell(LineRole::ValidDate, r))
                setCell(LineRole::ValidDate, r, v);
            if (!v.isEmpty()) {
                if (!valid.accepted()) {
                    return f.cellFault(MsgKind::Warning, valid.message, LineRole::ValidDate, r);
                }
                // Comparing as text works because year, month and day stand in that order. A
                // six-digit value fits in too: against "20250430", "202504" sorts lower and is
                // asked about, while "202505" sorts higher.
                if (!askNoMore && v <= warnUntil) {
                    const int a = TMVarsMsg::ShowMsgBox3(QStringLiteral("警告"),
                                                         cell(LineRole::GoodsName, r) + QLatin1Char(' ') + cell(LineRole::Pattern, r)
                                                             + QStringLiteral("将要过期或已过期，保存吗？"),
                                                         QStringLiteral("是&Y"), QStringLiteral("全是&A"), QStringLiteral("否&N"));
                    // 2 is "yes to all" and silences the question for the remaining lines of this
                    // call; 1 accepts this line only. Anything else ends the check.
                    if (a == 2)
                        askNoMore = true;
                    else if (a != 1) {
                        return f.answeredAt(LineRole::ValidDate, r);
                    }
                }
            }
        }
        if (isShown(LineRole::CreateDate) && !cell(LineRole::CreateDate, r).trimmed().isEmpty()) {
            QString made = cell(LineRole::CreateDate, r).trimmed();
            if (!TMVarsFormat::ExpandDateText(made)) {
                return f.cellFault(MsgKind::Error, TMVarsFormat::DateErrMsg, LineRole::CreateDate, r);
            }
            // The expanded date goes into the cell first, since the next call reads it there to
            // fill a blank valid-until date.
            setCell(LineRole::CreateDate, r, made);
            fillValidFromCreate(r);
        }
    }
    return std::nullopt;
}

} // namespace shared
