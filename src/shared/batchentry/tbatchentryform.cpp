/*
 * Shows a grid window in which many records are typed or imported and then saved together.
 * FormCreate must run before the grid is used, since it fetches the member's columns and builds
 * the grid the constructor leaves out. Keys and mouse events reach the window through eventFilter,
 * which passes them to gridKey and enterKey. A save commits the open editor, checks the grid's
 * cells as a BatchTable, hands them to saveRows, writes the result back and closes. The enabled
 * state of btnOK is shared: it also decides whether F5 saves and whether closing asks about
 * unsaved rows.
 */
#include "shared/batchentry/tbatchentryform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/formregistry.h"
#include "core/linegrid.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/savestart.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "shared/pickers/fieldchoices.h"
#include "shared/tools/excelexport.h"
#include "shared/tools/gridroutines.h"
#include "shared/tools/sheetreader.h"

namespace shared {

namespace {

QPushButton* batchButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default otherwise, and Enter could then press one of
    // them; in this window Enter moves through the grid.
    b->setAutoDefault(false);
    return b;
}

// The hourglass while rows are read or saved.
struct BatchWaitCursor {
    // Qt stacks override cursors, so each one set needs its restore. The destructor does that on
    // whatever way the block is left.
    BatchWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BatchWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Builds the buttons, progress bar and menu. The grid follows in FormCreate, because its columns
// come from memberColumns().
TBatchEntryForm::TBatchEntryForm(QWidget* parent) : QDialog(parent)
{
    auto* top = new QHBoxLayout;
    btnOK = batchButton(this, "btnOK", QStringLiteral("保存&S"));
    btnXLSOut = batchButton(this, "btnXLSOut", QStringLiteral("导出Excel模板"));
    btnXLSIn = batchButton(this, "btnXLSIn", QStringLiteral("从Excel导入&E"));
    btnExit = batchButton(this, "btnExit", QStringLiteral("返回&X"));
    lRowCount = new QLabel(this);
    lRowCount->setObjectName(QStringLiteral("lRowCount"));
    lRowCount->setStyleSheet(QStringLiteral("color: red"));
    lRowCount->hide();
    for (QWidget* w : {static_cast<QWidget*>(btnOK), static_cast<QWidget*>(btnXLSOut), static_cast<QWidget*>(btnXLSIn),
                       static_cast<QWidget*>(btnExit), static_cast<QWidget*>(lRowCount)})
        top->addWidget(w);
    top->addStretch();

    SMProgressBar1 = new QProgressBar(this);
    SMProgressBar1->setObjectName(QStringLiteral("SMProgressBar1"));
    SMProgressBar1->setRange(0, 100);
    SMProgressBar1->setTextVisible(false);
    SMProgressBar1->hide();
    // The label is a child of the bar and in no layout: it lies over the bar, and showProgress
    // sizes it by hand.
    lPercent = new QLabel(SMProgressBar1);
    lPercent->setObjectName(QStringLiteral("lPercent"));
    lPercent->setAlignment(Qt::AlignCenter);

    m_context = new QHBoxLayout;
    btnInsert = batchButton(this, "btnInsert", QStringLiteral("插入一行&I"));
    btnDelete = batchButton(this, "btnDelete", QStringLiteral("删除一行&R"));
    btnHelp = batchButton(this, "btnHelp", QStringLiteral("帮助&H"));
    m_context->addWidget(btnInsert);
    m_context->addWidget(btnDelete);
    m_context->addWidget(btnHelp);

    // Fills NInsertBefore and NInsertAfter by reference, so it has to run before their signals are
    // connected below.
    SMPopupMenuBtn = MakeInsertRowMenu(this, NInsertBefore, NInsertAfter);

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(SMProgressBar1);
    root->addLayout(m_context);

    connect(btnOK, &QPushButton::clicked, this, &TBatchEntryForm::btnOKClick);
    connect(btnXLSOut, &QPushButton::clicked, this, &TBatchEntryForm::btnXLSOutClick);
    connect(btnXLSIn, &QPushButton::clicked, this, &TBatchEntryForm::btnXLSInClick);
    connect(btnExit, &QPushButton::clicked, this, &TBatchEntryForm::btnExitClick);
    connect(btnInsert, &QPushButton::clicked, this, &TBatchEntryForm::btnInsertClick);
    connect(btnDelete, &QPushButton::clicked, this, &TBatchEntryForm::btnDeleteClick);
    connect(btnHelp, &QPushButton::clicked, this, &TBatchEntryForm::btnHelpClick);
    connect(NInsertBefore, &QAction::triggered, this, &TBatchEntryForm::NInsertBeforeClick);
    connect(NInsertAfter, &QAction::triggered, this, &TBatchEntryForm::NInsertAfterClick);
}

TBatchEntryForm::~TBatchEntryForm() = default;

namespace {

// Cell editors pass their keys and double-clicks to the window first. Cells are drawn as the member
// declares its columns: data cells on the operator's grid colour, the key and code columns in their
// colours, titles and row numbers centred.
class BatchCellDelegate : public QStyledItemDelegate {
public:
    // Keeps the pointer and no copy: columns replaced in the same vector show at the next paint,
    // and the vector must outlive the grid.
    BatchCellDelegate(const QVector<BatchColumn>* columns, QObject* filter, QObject* parent)
        : QStyledItemDelegate(parent), m_columns(columns), m_filter(filter)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (w && m_filter)
            w->installEventFilter(m_filter);
        return w;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // initStyleOption has filled in the text; it is cleared so that the background is drawn
        // without it and DrawGridCellAligned alone writes it.
        opt.text.clear();
        const int row = index.row(), col = index.column();
        // Leaves out the title row and the row numbers, and keeps the m_columns->at(col) calls
        // below within range.
        const bool data = row > 0 && col > 0 && col < m_columns->size();
        const bool selected = option.state & QStyle::State_Selected;
        // A selected cell keeps the highlight instead of the operator's colour.
        if (data && !selected && CurOperator.GridColor.isValid())
            opt.backgroundBrush = CurOperator.GridColor;
        DrawGridCellBackground(painter, opt);
        painter->save();
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                        : data   ? m_columns->at(col).colour
                                 : option.palette.color(QPalette::Text));
        auto* grid = qobject_cast<QTableWidget*>(const_cast<QWidget*>(option.widget));
        if (grid)
            TMVarsGrid::DrawGridCellAligned(painter, grid, col, row, option.rect, data ? m_columns->at(col).align : 2);
        painter->restore();
    }

private:
    const QVector<BatchColumn>* m_columns;
    QObject* m_filter;
};

} // namespace

void SetBatchCellLook(QTableWidget* grid, const QVector<BatchColumn>* columns, QObject* filter)
{
    // The view does not take ownership of a delegate; the grid as its parent deletes it.
    grid->setItemDelegate(new BatchCellDelegate(columns, filter, grid));
}

// The order counts: m_columns is filled before SetupGrid reads it, the filters and the delegate
// need the grid, and the modified mark is cleared last, after the cells have been filled.
void TBatchEntryForm::FormCreate()
{
    m_columns = memberColumns();
    TMVarsForms::SetupFormLook(this);
    SetupGrid();
    layout()->addWidget(StringGrid1);
    StringGrid1->installEventFilter(this);
    // Keys and focus arrive at the grid itself, mouse events at its viewport, so both are watched.
    StringGrid1->viewport()->installEventFilter(this);
    SetBatchCellLook(StringGrid1, &m_columns, this);
    // Double-click is no edit trigger here, as it opens the picker.
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setTabKeyNavigation(true);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { StringGrid1DblClick(); });
    // Sends the cursor back to the column it came from, or to the key column when that is no valid
    // place. A click on a title in column 4 coming from row 3 lands in row 1, column 4. selectCell
    // blocks the grid's signals, so this handler does not call itself.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col, int prevRow, int prevCol) {
        // The record-number column and the row numbers are never selected.
        if (col == recordColumn() || col == 0
            || (col >= 0 && (StringGrid1->isColumnHidden(col) || !m_columns.value(col).selectable)))
            selectCell(row < 1 ? 1 : row, prevCol > 0 && prevCol != recordColumn() ? prevCol : keyColumn());
        else if (row == 0 && prevRow >= 1)
            selectCell(1, col);
    });
    // These stay disabled until the grid takes the focus (StringGrid1Enter).
    btnOK->setEnabled(false);
    btnInsert->setEnabled(false);
    btnDelete->setEnabled(false);
    selectCell(1, keyColumn());
    m_watch.reset();
}

void TBatchEntryForm::setModified(bool modified)
{
    if (modified)
        m_watch.setModified();
    else
        m_watch.reset();
}

void TBatchEntryForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // What the opener put in before the window appeared (a member's context) is no typed row.
    if (!m_shownOnce) {
        // Later show events leave the mark alone, so rows typed before the window was hidden still
        // count as unsaved.
        m_shownOnce = true;
        m_watch.reset();
    }
}

// Creates the grid on the first call and reshapes it on later ones. The titles are ordinary cells
// in row 0, so 16 rows give 15 for entry. A repeated call drops rows beyond these and rewrites the
// titles; it does not clear the data cells.
void TBatchEntryForm::SetupGrid()
{
    QStringList titles;
    for (const BatchColumn& c : m_columns)
        titles << c.title;
    if (!StringGrid1)
        StringGrid1 = MakeLineGrid(this, QStringLiteral("StringGrid1"), 16, int(m_columns.size()), titles);
    StringGrid1->setColumnCount(int(m_columns.size()));
    StringGrid1->setRowCount(16);
    for (int c = 0; c < m_columns.size(); ++c)
        SetGridCell(StringGrid1, c, 0, titles.at(c));
    numberRows();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(140);
    StringGrid1->verticalHeader()->setDefaultSectionSize(21);
    // Sets the state both ways, so a column hidden under the former descriptors appears again when
    // the new ones show it.
    for (int c = 0; c < m_columns.size(); ++c)
        StringGrid1->setColumnHidden(c, !m_columns.at(c).visible);
    AutoSizeGrid(StringGrid1);
}

void TBatchEntryForm::ResetColumns()
{
    // The delegate points at this same vector, so it needs no replacing.
    m_columns = memberColumns();
    SetupGrid();
}

void TBatchEntryForm::numberRows() { TMVarsGrid::NumberGridRows(StringGrid1); }

// Cells outside the data area are ignored and the cursor stays. As the grid's signals are blocked,
// the redirection in FormCreate does not run: callers must pick a column that may be selected.
void SelectBatchCell(QTableWidget* grid, int row, int col)
{
    if (row < 1 || row >= grid->rowCount() || col < 1 || col >= grid->columnCount())
        return;
    const QSignalBlocker block(grid);
    grid->setCurrentCell(row, col);
    grid->scrollToItem(grid->item(row, col));
}

// Text in an open editor is not in its cell yet, so this must run before the grid is read. The
// editor is recognised as the focused line edit inside the grid's viewport; without one nothing
// happens.
void CommitBatchEditor(QTableWidget* grid)
{
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || editor->parentWidget() != grid->viewport())
        return;
    SetGridCell(grid, grid->currentColumn(), grid->currentRow(), editor->text());
    // NoHint closes the editor without opening one in a neighbouring cell.
    emit grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// True means the grid must not handle the key.
bool BatchAltKey(QKeyEvent* e, const std::function<void()>& deleteRow, const std::function<void()>& insertRow)
{
    if (!(e->modifiers() & Qt::AltModifier))
        return false;
    if (e->key() == Qt::Key_Delete)
        deleteRow();
    else if (e->key() == Qt::Key_Insert)
        insertRow();
    else if (!(e->modifiers() & Qt::ControlModifier))
        e->ignore();
    else
        return false;
    return true;
}

void TBatchEntryForm::selectCell(int row, int col) { SelectBatchCell(StringGrid1, row, col); }

BatchTable ReadBatchTable(const QTableWidget* grid)
{
    BatchTable t;
    const int cols = grid->columnCount();
    t.cells.reserve(grid->rowCount());
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList row;
        row.reserve(cols);
        // GridCell takes column before row, BatchTable::at row before column. Hidden columns are
        // read as well, which keeps the indexes equal to the descriptors'.
        for (int c = 0; c < cols; ++c)
            row << GridCell(grid, c, r);
        t.cells << row;
    }
    return t;
}

void WriteBatchTable(QTableWidget* grid, const BatchTable& table)
{
    // At least one data row remains, even for an empty table. Cells the table lacks are written as
    // empty, and the titles and row numbers are not taken from it.
    const int rows = qMax(2, table.rowCount());
    grid->setRowCount(rows);
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < grid->columnCount(); ++c) {
            const QString text = table.at(r, c);
            if (GridCell(grid, c, r) != text)
                SetGridCell(grid, c, r, text);
        }
    }
    TMVarsGrid::NumberGridRows(grid);
}

QMenu* MakeInsertRowMenu(QWidget* parent, QAction*& before, QAction*& after)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("SMPopupMenuBtn"));
    before = menu->addAction(QStringLiteral("前插一行"));
    before->setObjectName(QStringLiteral("NInsertBefore"));
    after = menu->addAction(QStringLiteral("后插一行"));
    after->setObjectName(QStringLiteral("NInsertAfter"));
    return menu;
}

// True lets the window close. On Yes this close is called off and save runs; btnOKClick closes the
// window itself once the rows are stored, so a refused save leaves it open.
bool AskCloseUnsaved(QCloseEvent* event, bool unsaved, const std::function<void()>& save)
{
    if (!unsaved)
        return true;
    const int answer = TMVarsMsg::AskYesNoCancel(QStringLiteral("数据尚未保存，要保存吗？"));
    if (answer == IDYES) {
        event->ignore();
        save();
        return false;
    }
    // Any answer other than Yes or No counts as cancel.
    if (answer != IDNO) {
        event->ignore();
        return false;
    }
    // Reached after an explicit No; with nothing unsaved the function has returned earlier and the
    // flag keeps its value.
    TDBVarUnit::DocSaved = false;
    return true;
}

BatchTable TBatchEntryForm::GridTable() const { return ReadBatchTable(StringGrid1); }

void TBatchEntryForm::SetGridTable(const BatchTable& table) { WriteBatchTable(StringGrid1, table); }

void TBatchEntryForm::commitEditor() { CommitBatchEditor(StringGrid1); }

// True means a fault was found and shown, the reverse of what the name may suggest.
bool TBatchEntryForm::CheckRows()
{
    commitEditor();
    BatchTable t = GridTable();
    const std::optional<Fault> fault = CheckBatchRows(t, checkSpec());
    // Written back before the fault is looked at, so the user sees the normalised values and a
    // save reads them from the grid.
    SetGridTable(t);
    if (!fault)
        return false;
    ReportFault(this, *fault, [this](int row, int col) {
        StringGrid1->setFocus();
        selectCell(row, col);
    });
    return true;
}

// A cancelled or blank pick keeps the cell. The date picker is tried afterwards for any column and
// returns at once unless the column is a date, so both kinds share one entry point.
void TBatchEntryForm::PickForCell()
{
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (row >= 1 && col >= 1 && !m_columns.value(col).picker.isEmpty()) {
        QString name;
        if (pickName(col, GridCell(StringGrid1, col, row), name) && !name.trimmed().isEmpty())
            SetGridCell(StringGrid1, col, row, name);
    }
    PickDateForCell();
}

void TBatchEntryForm::PickDateForCell()
{
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (row < 1 || m_columns.value(col).role != BatchRole::Date)
        return;
    const QString d = PickDate(GridCell(StringGrid1, col, row));
    if (!d.isEmpty())
        SetGridCell(StringGrid1, col, row, d);
}

// Skips hidden and unselectable columns itself, as selectCell does not correct the target. Past
// the last column it goes to the next row.
void TBatchEntryForm::GotoNextColumn()
{
    const int row = StringGrid1->currentRow();
    for (int c = StringGrid1->currentColumn() + 1; c < StringGrid1->columnCount(); ++c)
        if (!StringGrid1->isColumnHidden(c) && m_columns.value(c).selectable) {
            selectCell(row, c);
            return;
        }
    GotoNextRow();
}

void TBatchEntryForm::GotoNextRow()
{
    const int row = StringGrid1->currentRow();
    // On the last row the cursor stays in that row and returns to the key column; no row is added.
    selectCell(row < StringGrid1->rowCount() - 1 ? row + 1 : row, keyColumn());
    numberRows();
}

void TBatchEntryForm::LockButtons()
{
    btnOK->setEnabled(false);
    btnInsert->setEnabled(false);
    btnDelete->setEnabled(false);
}

void TBatchEntryForm::StringGrid1Enter()
{
    btnOK->setEnabled(true);
    btnInsert->setEnabled(true);
    btnDelete->setEnabled(true);
}

// Commits the editor, offers the key to the member, then acts by column. False means the cursor
// stays where it is: an empty key, or a date that is missing or cannot be read.
bool TBatchEntryForm::enterKey()
{
    commitEditor();
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (row < 1 || col < 1)
        return false;
    if (memberEnter(row, col))
        return true;
    const BatchColumn& c = m_columns.at(col);
    const QString text = GridCell(StringGrid1, col, row).trimmed();
    auto moveTo = [&](int target) {
        if (target < StringGrid1->columnCount() && !StringGrid1->isColumnHidden(target)) {
            selectCell(row, target);
        } else {
            // A hidden target serves as the starting point for the search: with column 7 hidden,
            // it looks from column 8 on. A target beyond the grid is cut to the last column, from
            // where GotoNextColumn changes the row.
            selectCell(row, qMin(target, StringGrid1->columnCount() - 1));
            GotoNextColumn();
        }
    };
    if (col == keyColumn()) {
        if (text.isEmpty())
            return false;
        // The cursor moves before the hook runs, so keyEntered gets the row as an argument and may
        // place the cursor elsewhere.
        GotoNextColumn();
        keyEntered(row);
        return true;
    }
    if (c.role == BatchRole::Date) {
        if (text.isEmpty())
            PickDateForCell();
        // Read again, because the picker may just have filled the cell.
        QString d = GridCell(StringGrid1, col, row).trimmed();
        if (d.isEmpty())
            return false;
        if (!TMVarsFormat::ExpandDateText(d)) {
            TMVarsMsg::ShowError(TMVarsFormat::DateErrMsg);
            return false;
        }
        SetGridCell(StringGrid1, col, row, d);
        moveTo(c.enterTo >= 0 ? c.enterTo : col + 1);
        return true;
    }
    if (c.role == BatchRole::CodeName) {
        PickForCell();
        // Without enterTo the cursor goes two columns on, past the hidden code column to the right
        // of the name: from column 4 to 6.
        moveTo(c.enterTo >= 0 ? c.enterTo : col + 2);
        return true;
    }
    if (col == StringGrid1->columnCount() - 1)
        GotoNextRow();
    else
        GotoNextColumn();
    return true;
}

// True drops the key, false lets the grid or editor have it.
bool TBatchEntryForm::gridKey(QKeyEvent* e, QLineEdit* editor)
{
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (BatchAltKey(e, [this] { btnDeleteClick(); }, [this] { btnInsertClick(); }))
        return true;
    if (e->key() == Qt::Key_F2) {
        if (!m_columns.value(col).picker.isEmpty()) {
            commitEditor();
            PickForCell();
        }
        return true;
    }
    if (e->key() == Qt::Key_F5)
        return false;  // the window's
    // Enter is consumed whatever enterKey answers, so neither the editor nor the dialog acts on
    // it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return enterKey() || true;
    const QString typed = e->text();
    const bool backspace = e->key() == Qt::Key_Backspace;
    if (typed.isEmpty() && !backspace)
        return false;  // moves, modifiers
    const QChar k = backspace ? QChar(8) : typed.at(0);
    // Control characters pass through: Tab moves between cells, and Escape can reach the window.
    if (!backspace && k.unicode() < 32)
        return false;
    if (col <= 0 || StringGrid1->isColumnHidden(col))
        return true;
    // While a cell is being edited its new text exists in the editor alone, so the key is judged
    // against that.
    const QString text = editor ? editor->text() : GridCell(StringGrid1, col, row);
    return BatchKeyRefused(m_columns.at(col), k, text);
}

bool TBatchEntryForm::eventFilter(QObject* watched, QEvent* event)
{
    if (StringGrid1 && (watched == StringGrid1 || watched == StringGrid1->viewport() || qobject_cast<QLineEdit*>(watched))) {
        switch (event->type()) {
        case QEvent::KeyPress:
            // Returns directly: a key gridKey lets through goes on to its receiver without the
            // base filter.
            if (watched != StringGrid1->viewport())
                return gridKey(static_cast<QKeyEvent*>(event), qobject_cast<QLineEdit*>(watched));
            break;
        case QEvent::FocusIn:
            if (watched == StringGrid1)
                StringGrid1Enter();
            break;
        case QEvent::MouseButtonRelease:
            // Hides the record-number column again after each mouse release in the grid, whatever
            // the mouse did to the columns.
            if (watched == StringGrid1->viewport())
                StringGrid1->setColumnHidden(recordColumn(), true);
            break;
        case QEvent::MouseButtonDblClick:
            if (qobject_cast<QLineEdit*>(watched)) {
                // The picker starts from the cell's text, so the editor is committed first. A
                // double-click on a closed cell arrives through cellDoubleClicked instead.
                commitEditor();
                StringGrid1DblClick();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TBatchEntryForm::StringGrid1DblClick()
{
    PickForCell();
    // Runs after the picker, so the member's hook finds the picked text in the cell.
    doubleClicked(StringGrid1->currentRow(), StringGrid1->currentColumn());
}

void TBatchEntryForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        if (btnOK->isEnabled())
            btnOKClick();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own Escape calls reject(); close() goes through closeEvent and its question
        // about unsaved rows.
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TBatchEntryForm::closeEvent(QCloseEvent* event)
{
    // The question needs an enabled save button and modified rows. After a save LockButtons and
    // m_closing both suppress it.
    if (!AskCloseUnsaved(event, !m_closing && btnOK->isEnabled() && btnOK->isVisible() && isModified(),
                         [this] { btnOKClick(); }))
        return;
    closeCaption();
    event->accept();
    // Ends a modal exec(). The result is Rejected after a successful save too, since btnOKClick
    // also leaves through close().
    QDialog::done(QDialog::Rejected);
}

void TBatchEntryForm::closeCaption() { TDBVarOpLog::CloseFuncCaption(); }

void TBatchEntryForm::showProgress(int percent)
{
    percent = qBound(0, percent, 100);
    // Redraws when the whole percent changes, not for every row.
    if (SMProgressBar1->isVisible() && SMProgressBar1->value() == percent)
        return;
    SMProgressBar1->show();
    SMProgressBar1->setValue(percent);
    lPercent->setText(QString::number(percent) + QLatin1Char('%'));
    lPercent->resize(SMProgressBar1->size());
    // repaint() draws at once; update() would wait for the event loop, which does not run while
    // rows are read or saved.
    repaint();
}

void TBatchEntryForm::hideProgress() { SMProgressBar1->hide(); }

// Check, question, save, write-back and close, in this order. The grid is read after the check
// because CheckRows has put the normalised values into it.
void TBatchEntryForm::btnOKClick()
{
    if (!SaveCheckPassed(btnOK, [this] { return CheckRows(); }))
        return;
    if (TMVarsMsg::AskYesNo(texts().saveQuestion) != IDYES) {
        btnOK->setEnabled(true);
        return;
    }
    if (Imported) {
        // Cleared before the question, so it is asked once per import and not again on a later
        // try.
        Imported = false;
        if (TMVarsMsg::AskYesNo(QStringLiteral("请仔细检查各列的标题与数据是否一致？继续保存吗？")) != IDYES)
            return;
    }
    BatchTable t = GridTable();
    bool ok = false;
    {
        BatchWaitCursor wait;
        showProgress(0);
        ok = saveRows(t);
        hideProgress();
    }
    if (!ok)
        return;  // nothing saved; the grid as it was, save enabled again by entering the grid
    SetGridTable(t);
    // Locked before AfterSave and close, so the stored rows cannot be saved a second time from
    // this window.
    LockButtons();
    AfterSave();
    m_closing = true;
    close();
}

void TBatchEntryForm::btnExitClick() { close(); }

void TBatchEntryForm::btnInsertClick()
{
    SMPopupMenuBtn->popup(btnInsert->mapToGlobal(btnInsert->rect().bottomLeft()));
}

void TBatchEntryForm::NInsertBeforeClick()
{
    // Alt + Insert opens the menu without regard to the button, so the button's state is tested
    // here.
    if (!btnInsert->isVisible() || !btnInsert->isEnabled())
        return;
    TMVarsGrid::InsertGridRow(StringGrid1);
}

void TBatchEntryForm::NInsertAfterClick()
{
    if (!btnInsert->isVisible() || !btnInsert->isEnabled())
        return;
    TMVarsGrid::InsertGridRowBelow(StringGrid1);
}

void TBatchEntryForm::btnDeleteClick()
{
    // Alt + Delete calls this slot directly, so a hidden or disabled button has to be tested for.
    if (btnDelete->isVisible() && btnDelete->isEnabled())
        TMVarsGrid::AskDeleteGridRow(StringGrid1);
}

void TBatchEntryForm::btnHelpClick()
{
    const BatchTexts t = texts();
    QString text = t.help;
    // The two Alt keys are listed when the window shows the insert button.
    if (btnInsert->isVisible())
        text += QStringLiteral("Alt + Insert：插入一行\r\nAlt + Delete：删除一行\r\n");
    TMVarsMsg::ShowHelp(text + t.helpTail);
}

void TBatchEntryForm::btnXLSOutClick()
{
    const BatchTexts t = texts();
    if (TMVarsMsg::AskYesNo(t.templateQuestion) == IDYES)
        StringGridToExcel(StringGrid1, t.templateTitle);
}

void TBatchEntryForm::btnXLSInClick()
{
    const QString file = AskWorkbookToOpen(this);
    if (!file.isEmpty())
        ImportFile(file);
}

void TBatchEntryForm::ImportFile(const QString& file)
{
    if (TMVarsMsg::AskYesNo(texts().importQuestion + BatchTitleList(m_columns)) != IDYES)
        return;
    TMVarsGrid::ClearGrid(StringGrid1);
    Imported = false;
    lRowCount->hide();
    SheetReader reader;
    // The grid's columns, and the row-number column a written template begins with.
    reader.setColumns(int(m_columns.size()));
    QString error;
    if (!reader.open(file, error)) {
        TMVarsMsg::ShowWarning(error);
        return;
    }
    btnOK->setEnabled(false);
    btnXLSIn->setEnabled(false);
    BatchTable t;
    int rows = 0;
    {
        BatchWaitCursor wait;
        const int scale = importScale();
        // The scale is the row count that stands for 100 percent: with 2000, rows 10 to 29 all
        // show 1. showProgress caps larger results at 100.
        rows = ImportBatchRows(t, m_columns, importLimit(), [&](int n) { return reader.row(n); },
                               [&](int p) { showProgress(int(std::lround(p * 100.0 / scale))); });
        // sheetRow returns cells and no error, so a failure while reading shows up here; the rows
        // read until then are not put into the grid.
        if (reader.error().isEmpty()) {
            t.cells.resize(rows);
            // The member may adjust the imported rows before they reach the grid.
            importedRows(t);
            SetGridTable(t);
        }
        hideProgress();
    }
    btnOK->setEnabled(true);
    btnXLSIn->setEnabled(true);
    if (!reader.error().isEmpty()) {
        TMVarsMsg::ShowWarning(reader.error());
        return;
    }
    // The title row is not counted: ten sheet rows make eleven grid rows and the label says 10.
    lRowCount->setText(QStringLiteral("共有") + QString::number(StringGrid1->rowCount() - 1) + QStringLiteral("条记录"));
    lRowCount->show();
    // Makes btnOKClick ask whether titles and data match before these rows are saved.
    Imported = true;
    numberRows();
}

} // namespace shared
