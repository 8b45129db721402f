/*
 * Edits one doctor's appointment sheet for one week in a grid of day columns. A change of year,
 * week or doctor goes through ShowWeek, which resolves the week into m_week, sets the dates and
 * day titles and has LoadSheet fill the grid. Saving runs the other way: CheckInput commits the
 * open cell editor and checks, then GridSheet collects the cells for SavePreBookSheet. The enabled
 * state of btnOK doubles as the mark of unsaved work: entering the grid sets it, a successful save
 * or a cancel clears it, and cancelling and closing ask only while it is set.
 */
#include "clinic/tprebook_f.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/form/fault.h"
#include "core/form/formbuilder.h"
#include "core/funccaption.h"
#include "core/globals.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/savestart.h"
#include "core/tdbvar.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "shared/batchentry/tbatchentryform.h"
#include "shared/tools/excelexport.h"
#include "shared/tools/gridroutines.h"

namespace clinic {

namespace {

// The two heights belong together: text starts 2 pixels down, so three lines of 16 end at 2 + 48 =
// 50, the full row. A fourth piece would fall outside the cell and be clipped.
constexpr int kPreBookRowHeight = 50;
constexpr int kPreBookLineHeight = 16;

// Day cells on the row band's colour, framed, their text one line per space-separated piece; the
// titles and row numbers centred. Cell editors pass their keys to the window first.
class PreBookCellDelegate : public QStyledItemDelegate {
public:
    // The filter is the window that owns the grid. It is only pointed to, not owned, and must
    // outlive the delegate.
    PreBookCellDelegate(QObject* filter, QObject* parent) : QStyledItemDelegate(parent), m_filter(filter) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        // Without this filter the window would miss Enter, F5 and the Alt keys while a cell is
        // being edited, because the key events then go to the editor and not to the grid.
        if (w)
            w->installEventFilter(m_filter);
        return w;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The option carries its widget as const, while the drawing routine takes a plain pointer.
        // If the widget isn't a table the cast gives null, and the title text is left out.
        auto* grid = qobject_cast<QTableWidget*>(const_cast<QWidget*>(option.widget));
        const int row = index.row(), col = index.column();
        const bool selected = option.state & QStyle::State_Selected;
        // Row 0 and column 0 are ordinary cells used as titles and row numbers, so the delegate
        // has to tell them apart by index.
        if (row == 0 || col == 0) {
            QStyleOptionViewItem opt(option);
            initStyleOption(&opt, index);
            DrawGridCellBackground(painter, opt);
            painter->save();
            painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
            if (grid)
                TMVarsGrid::DrawGridCellAligned(painter, grid, col, row, option.rect, 2);
            painter->restore();
            return;
        }
        const QRect r = option.rect;
        painter->save();
        painter->setClipRect(r);
        painter->fillRect(r, selected ? option.palette.color(QPalette::Highlight)
                                      : PreBookCellBackground(CurOperator.GridColor, row));
        painter->setPen(option.palette.color(QPalette::Mid));
        // One pixel less on the right and at the bottom, because drawRect puts the outline of a
        // one-pixel pen just beyond the rectangle's size, where the clip would cut it off.
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : PreBookCellText(col));
        const QStringList lines = PreBookCellLines(index.data(Qt::DisplayRole).toString());
        for (int i = 0; i < lines.size(); ++i)
            painter->drawText(QRect(r.left() + 2, r.top() + 2 + kPreBookLineHeight * i, r.width() - 2, kPreBookLineHeight),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, lines[i]);
        painter->restore();
    }

private:
    QObject* m_filter;
};

} // namespace

TPreBook_F::TPreBook_F(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PreBook_F"));
    setWindowTitle(TMVarsForms::NewFormTitle.isEmpty() ? QStringLiteral("门诊预约单") : TMVarsForms::NewFormTitle);

    FormBuilder b(this);
    eYear = b.make<QSpinBox>("eYear");
    eYear->setRange(2000, 2200);
    eWeek = b.make<QSpinBox>("eWeek");
    // Wider than the weeks of a given year: a number in this range can still be refused by
    // PreBookWeekAt, which ShowWeek asks.
    eWeek->setRange(1, 55);
    ePre_Doctor = b.make<QLineEdit>("ePre_Doctor");
    ePre_Doctor->setMaxLength(kPreBookDoctorChars);
    ePre_DoctorBtn = b.pickButton(ePre_Doctor);
    eBegin_Date = b.dateEdit("eBegin_Date", QStringLiteral("日期 从"));
    QLabel* beginLabel = b.lastLabel();
    eEnd_Date = b.dateEdit("eEnd_Date", QStringLiteral("至"));
    QLabel* endLabel = b.lastLabel();
    // Both dates follow from the year and week and are set by ShowWeek, so they can be neither
    // typed nor picked.
    for (QDateEdit* d : {eBegin_Date, eEnd_Date}) {
        d->setReadOnly(true);
        d->setCalendarPopup(false);
        d->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    eRemark = b.make<QPlainTextEdit>("eRemark");
    eRemark->setMaximumHeight(48);
    btnOK = b.button("btnOK", QStringLiteral("保存&S"));
    btnCancel = b.button("btnCancel", QStringLiteral("取消&C"));
    btnExit = b.button("btnExit", QStringLiteral("返回&X"));
    btnExcel = b.button("btnExcel", QStringLiteral("存成Excel&E"));
    btnInsert = b.button("btnInsert", QStringLiteral("插入一行&I"));
    btnDelete = b.button("btnDelete", QStringLiteral("删除一行&R"));
    pOprHint = b.make<QLabel>("pOprHint");

    // Must come before the grid's context menu is put together, as the same two insert actions are
    // added there too. One connection for each action thus serves both menus.
    SMPopupMenuBtn = shared::MakeInsertRowMenu(this, NInsertBefore, NInsertAfter);

    // One column more than there are days, since column 0 holds the row numbers. Row 0 holds the
    // day titles.
    StringGrid1 = MakeLineGrid(this, QStringLiteral("StringGrid1"), kPreBookEmptyRows, kPreBookDays + 1, {});
    StringGrid1->setToolTip(QStringLiteral("提示：输入空格可多行显示"));
    StringGrid1->setItemDelegate(new PreBookCellDelegate(this, StringGrid1));
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                 | QAbstractItemView::DoubleClicked);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setTabKeyNavigation(true);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->verticalHeader()->setDefaultSectionSize(kPreBookRowHeight);
    PopupMenu1 = new QMenu(StringGrid1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto* insertMenu = PopupMenu1->addMenu(QStringLiteral("插入一行&I"));
    insertMenu->addAction(NInsertBefore);
    insertMenu->addAction(NInsertAfter);
    NGridInsert = insertMenu->menuAction();
    NGridInsert->setObjectName(QStringLiteral("NGridInsert"));
    NGridDelete = PopupMenu1->addAction(QStringLiteral("删除一行&R"));
    NGridDelete->setObjectName(QStringLiteral("NGridDelete"));
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* week = new QHBoxLayout;
    week->addWidget(eYear);
    week->addWidget(new QLabel(QStringLiteral("年 第"), this));
    week->addWidget(eWeek);
    week->addWidget(new QLabel(QStringLiteral("周"), this));
    week->addSpacing(12);
    week->addWidget(new QLabel(QStringLiteral("医生"), this));
    week->addWidget(ePre_Doctor);
    week->addWidget(ePre_DoctorBtn);
    week->addSpacing(12);
    week->addWidget(beginLabel);
    week->addWidget(eBegin_Date);
    week->addWidget(endLabel);
    week->addWidget(eEnd_Date);
    week->addStretch(1);
    auto* remark = new QHBoxLayout;
    remark->addWidget(new QLabel(QStringLiteral("备注"), this));
    remark->addWidget(eRemark, 1);
    remark->addWidget(new QLabel(QStringLiteral("提示：预约内容中输入空格可多行显示"), this));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnOK, btnCancel, btnExit, btnExcel, btnInsert, btnDelete})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->addLayout(week);
    root->addLayout(remark);
    root->addLayout(buttons);
    root->addWidget(StringGrid1, 1);
    root->addWidget(pOprHint);

    TMVarsForms::SetupFormLook(this);
    new FuncCaptionFollower(this);

    // The week of the business date and the last doctor, shown once the grid stands (the change
    // handlers are connected below).
    const PreBookWeek today =
        PreBookWeekOf(TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate());
    // Year, week and doctor are set while no handler is connected, so the sheet is read once by
    // the ShowWeek call below and not once for each box.
    eYear->setValue(today.year);
    eWeek->setValue(today.week);
    ePre_Doctor->setText(TMVarsFiles::ReadFirstLine(TDBVar::InputHisFile(ePre_Doctor)).trimmed());
    SetupGrid();
    ShowWeek(today.year, today.week);
    DisableEditing();

    StringGrid1->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);
    // The cell moves to the nearest editable one: (0, 3) becomes (1, 3) and (4, 0) becomes (4, 1).
    // An index of -1 means there is no current cell, and is left alone.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        // Titles and row numbers are never the current cell.
        if (row >= 0 && col >= 0 && (row == 0 || col == 0))
            shared::SelectBatchCell(StringGrid1, qMax(1, row), qMax(1, col));
    });
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PopupMenu1Popup();
        PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(p));
    });
    connect(eRemark, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = eRemark->toPlainText();
        if (text.size() <= kPreBookRemarkChars)
            return;
        // Setting the shortened text would emit textChanged again and re-enter this handler, so
        // signals are held. The cursor is then moved to the end because setPlainText puts it back
        // at the start.
        const QSignalBlocker hold(eRemark);
        eRemark->setPlainText(text.left(kPreBookRemarkChars));
        eRemark->moveCursor(QTextCursor::End);
    });
    connect(eYear, &QSpinBox::valueChanged, this, [this] { eYearChange(); });
    connect(eWeek, &QSpinBox::valueChanged, this, [this] { eWeekChange(); });
    connect(ePre_Doctor, &QLineEdit::textChanged, this, [this] { ePre_DoctorChange(); });
    connect(ePre_DoctorBtn, &QToolButton::clicked, this, [this] { ePre_DoctorBtnClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { btnExcelClick(); });
    connect(btnInsert, &QPushButton::clicked, this, [this] { btnInsertClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(NGridDelete, &QAction::triggered, this, [this] { btnDeleteClick(); });
    connect(NInsertBefore, &QAction::triggered, this, [this] { NInsertBeforeClick(); });
    connect(NInsertAfter, &QAction::triggered, this, [this] { NInsertAfterClick(); });
}

// The week comes from m_week, the last one accepted, and not from the boxes, which may hold a year
// and week that don't go together. The doctor is trimmed, so surrounding blanks don't make a
// different sheet.
PreBookKey TPreBook_F::sheetKey() const
{
    return {TDBVarUnit::CurComUnit_ID, m_week.year, m_week.week, ePre_Doctor->text().trimmed()};
}

// Gives the grid its empty shape. On the first call m_week has no valid Monday yet, so the day
// titles stay blank until ShowWeek sets them.
void TPreBook_F::SetupGrid()
{
    StringGrid1->setColumnCount(kPreBookDays + 1);
    StringGrid1->setRowCount(kPreBookEmptyRows);
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        StringGrid1->setRowHeight(r, kPreBookRowHeight);
    SetDayHeaders();
    TMVarsGrid::NumberGridRows(StringGrid1);
    shared::AutoSizeGrid(StringGrid1);
}

// Titles go into row 0 from column 1 on, the first one for m_week.monday. The corner cell above
// the row numbers is kept empty.
void TPreBook_F::SetDayHeaders()
{
    if (!m_week.monday.isValid())
        return;
    const QStringList titles = PreBookDayTitles(m_week.monday);
    SetGridCell(StringGrid1, 0, 0, QString());
    for (int c = 0; c < titles.size(); ++c)
        SetGridCell(StringGrid1, c + 1, 0, titles[c]);
}

// On a week that doesn't exist nothing changes: m_week, the dates and the grid still belong to the
// last accepted week. Otherwise m_week has to be set before the titles and the sheet, as both are
// derived from it.
bool TPreBook_F::ShowWeek(int year, int week)
{
    const std::optional<PreBookWeek> w = PreBookWeekAt(year, week);
    if (!w) {
        // The boxes keep what was typed (the next change may complete a week); a save refuses them.
        TMVarsMsg::ShowWarning(PreBookWeekRangeMessage());
        return false;
    }
    m_week = *w;
    eBegin_Date->setDate(w->monday);
    eEnd_Date->setDate(w->sunday);
    SetDayHeaders();
    LoadSheet();
    return true;
}

void TPreBook_F::LoadSheet()
{
    const PreBookKey key = sheetKey();
    // The raw text of the boxes is tested because value() still gives a number when a spin box has
    // been emptied. Without a doctor or with an empty box nothing is read.
    if (key.doctor.isEmpty() || eYear->cleanText().isEmpty() || eWeek->cleanText().isEmpty())
        return;
    PreBookSheet sheet;
    // Read into a local sheet before the grid is cleared, so that a failed read loses nothing on
    // screen.
    if (!LoadPreBookSheet(key, sheet))
        return;  // shown; the grid as it was
    TMVarsGrid::ClearGrid(StringGrid1);
    // One row more for the titles: 12 saved rows need 13 grid rows. With no saved rows the count
    // is left as it is after ClearGrid.
    if (!sheet.rows.isEmpty())
        StringGrid1->setRowCount(int(sheet.rows.size()) + 1);
    // Sheet row r and day c go to grid row r + 1 and column c + 1. A saved row with fewer days
    // gives empty cells, since value() returns an empty string past its end.
    for (int r = 0; r < sheet.rows.size(); ++r)
        for (int c = 0; c < kPreBookDays; ++c)
            SetGridCell(StringGrid1, c + 1, r + 1, sheet.rows[r].value(c));
    TMVarsGrid::NumberGridRows(StringGrid1);
    eRemark->setPlainText(sheet.remark);
}

// The reverse of LoadSheet: title row and number column are skipped, so grid row 1 becomes
// rows[0]. Blank rows are included. It reads only the cells, so text in an open editor must be
// committed beforehand.
PreBookSheet TPreBook_F::GridSheet() const
{
    PreBookSheet s;
    s.remark = eRemark->toPlainText();
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        QStringList row;
        for (int c = 1; c <= kPreBookDays; ++c)
            row << GridCell(StringGrid1, c, r);
        s.rows << row;
    }
    return s;
}

// Returns true when a fault was found and reported, false when the input may be saved. The commit
// comes first, or the text still being typed would be missing from both the check and the save
// that follows.
bool TPreBook_F::CheckInput()
{
    shared::CommitBatchEditor(StringGrid1);
    const std::optional<Fault> f =
        CheckPreBookInput({eYear->cleanText(), eWeek->cleanText(), ePre_Doctor->text(), GridSheet().rows});
    if (!f)
        return false;
    // For a fault that belongs to a cell, the callback takes the focus to the grid and selects
    // that cell.
    ReportFault(this, *f, [this](int row, int col) {
        StringGrid1->setFocus();
        shared::SelectBatchCell(StringGrid1, row, col);
    });
    return true;
}

void TPreBook_F::btnOKClick()
{
    // F5 in the grid calls this directly, without a click, so the button's state has to be tested
    // here as well.
    if (!btnOK->isEnabled() || !SaveCheckPassed(btnOK, [this] { return CheckInput(); }))
        return;
    DBVar->SaveInputHis(ePre_Doctor);
    TDBVarProgress::StepBusy(10);
    const bool saved = SavePreBookSheet(sheetKey(), m_week, GridSheet());
    TDBVarProgress::EndBusy();
    // Saved, it stays off until the grid is entered again; a failed save can be tried again.
    btnOK->setEnabled(!saved);
}

// With btnOK off there is nothing unsaved, and the grid is cleared without a question. With it on,
// a true answer from AskAbandon leaves everything as it was.
void TPreBook_F::btnCancelClick()
{
    if (btnOK->isEnabled() && TMVarsMsg::AskAbandon(QLatin1Char('A')))
        return;
    TMVarsGrid::ClearGrid(StringGrid1);
    DisableEditing();
    SetOprHint(QString());
    TDBVarUnit::DocSaved = false;
}

void TPreBook_F::btnExitClick() { close(); }

bool TPreBook_F::btnExcelClick()
{
    // Text still in the cell editor would otherwise be missing from the exported file. The name
    // and week line use m_week, the week the grid belongs to.
    shared::CommitBatchEditor(StringGrid1);
    const QString doctor = ePre_Doctor->text().trimmed();
    return shared::StringGridToExcelFile(StringGrid1, PreBookExcelName(doctor, m_week.year, m_week.week),
                                         QStringLiteral("预约单"), PreBookExcelWeekLine(m_week),
                                         QStringLiteral("医生：") + doctor, QString());
}

void TPreBook_F::btnInsertClick()
{
    SMPopupMenuBtn->popup(btnInsert->mapToGlobal(btnInsert->rect().bottomLeft()));
}

// Reached from the button, the context menu and an Alt key. The key doesn't pass through the
// button, so visibility and state are tested here. The insert handlers below follow the same rule.
void TPreBook_F::btnDeleteClick()
{
    if (btnDelete->isVisible() && btnDelete->isEnabled())
        TMVarsGrid::AskDeleteGridRow(StringGrid1);
}

void TPreBook_F::NInsertBeforeClick()
{
    if (btnInsert->isVisible() && btnInsert->isEnabled())
        TMVarsGrid::InsertGridRow(StringGrid1);
}

void TPreBook_F::NInsertAfterClick()
{
    if (btnInsert->isVisible() && btnInsert->isEnabled())
        TMVarsGrid::InsertGridRowBelow(StringGrid1);
}

// Copies the state of the two buttons to the menu items and must run just before the menu is
// shown, since nothing else keeps them in step.
void TPreBook_F::PopupMenu1Popup()
{
    NGridInsert->setVisible(btnInsert->isVisible());
    NGridInsert->setEnabled(btnInsert->isEnabled());
    NGridDelete->setVisible(btnDelete->isVisible());
    NGridDelete->setEnabled(btnDelete->isEnabled());
}

// Runs whenever the grid itself receives the focus. From then on the sheet counts as unsaved, even
// before a cell has been changed.
void TPreBook_F::StringGrid1Enter()
{
    for (QPushButton* button : {btnOK, btnInsert, btnDelete})
        button->setEnabled(true);
    SetOprHint(QStringLiteral("编辑"));
}

void TPreBook_F::DisableEditing()
{
    for (QPushButton* button : {btnOK, btnInsert, btnDelete})
        button->setEnabled(false);
}

// Shows the word in brackets: "编辑" gives " 当前操作：[编辑]". An empty word clears the label.
void TPreBook_F::SetOprHint(const QString& word)
{
    pOprHint->setText(word.isEmpty() ? QString() : QStringLiteral(" 当前操作：[") + word + QLatin1Char(']'));
}

// Moves to the first day of the next row, adding a row at the end if needed. With 11 rows and the
// current row 10, row 11 is appended and cell (11, 1) selected. Numbering comes after the
// insertion so that the new row gets its number.
void TPreBook_F::NextRow()
{
    const int row = StringGrid1->currentRow();
    if (row >= StringGrid1->rowCount() - 1) {
        StringGrid1->insertRow(StringGrid1->rowCount());
        StringGrid1->setRowHeight(StringGrid1->rowCount() - 1, kPreBookRowHeight);
    }
    TMVarsGrid::NumberGridRows(StringGrid1);
    shared::SelectBatchCell(StringGrid1, row + 1, 1);
}

// Year and week are always passed as a pair, so each change is judged together with the other
// box's present value.
void TPreBook_F::eYearChange() { ShowWeek(eYear->value(), eWeek->value()); }

void TPreBook_F::eWeekChange() { ShowWeek(eYear->value(), eWeek->value()); }

// The week is the same, but going through ShowWeek also reads the sheet of the doctor now entered.
// As this is connected to textChanged, it runs at each change of the text and not just at the end
// of typing.
void TPreBook_F::ePre_DoctorChange() { ShowWeek(eYear->value(), eWeek->value()); }

void TPreBook_F::ePre_DoctorBtnClick() { DBVar->PickInputHis(ePre_Doctor); }

// Returns true for a key that is used up here, which keeps it from the grid, the cell editor and
// the window's keyPressEvent.
bool TPreBook_F::StringGrid1KeyDown(QKeyEvent* e)
{
    if (shared::BatchAltKey(e, [this] { btnDeleteClick(); }, [this] { btnInsertClick(); }))
        return true;
    const int col = StringGrid1->currentColumn();
    if (e->key() == Qt::Key_F5) {
        shared::CommitBatchEditor(StringGrid1);
        btnOKClick();
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        shared::CommitBatchEditor(StringGrid1);
        // Enter walks through the days: column 3 goes to column 4, and the last day goes on to the
        // next row. The text is committed first, before the current cell changes.
        if (col >= 1 && col < kPreBookDays)
            shared::SelectBatchCell(StringGrid1, StringGrid1->currentRow(), col + 1);
        else if (col == kPreBookDays)
            NextRow();
        return true;
    }
    // The row numbers and hidden columns take no typing.
    return !e->text().isEmpty() && e->text().at(0).isPrint() && (col <= 0 || StringGrid1->isColumnHidden(col));
}

bool TPreBook_F::eventFilter(QObject* watched, QEvent* event)
{
    // A cell editor is recognised as a line edit whose parent is the grid's viewport, so the
    // window's other line edits aren't taken for one.
    const bool inGrid = watched == StringGrid1 || watched == StringGrid1->viewport()
                        || (qobject_cast<QLineEdit*>(watched) && static_cast<QWidget*>(watched)->parentWidget() == StringGrid1->viewport());
    if (inGrid) {
        if (event->type() == QEvent::KeyPress && watched != StringGrid1->viewport())
            return StringGrid1KeyDown(static_cast<QKeyEvent*>(event));
        // Only the grid's own focus counts as entering it; a cell editor receiving the focus
        // doesn't call this.
        if (event->type() == QEvent::FocusIn && watched == StringGrid1)
            StringGrid1Enter();
    }
    return QWidget::eventFilter(watched, event);
}

// Serves F5 while the focus is outside the grid. The key is used up even when saving is off.
void TPreBook_F::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        if (btnOK->isEnabled())
            btnOKClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The question comes up only while btnOK is both visible and enabled, and its callback saves
// through btnOKClick. If AskCloseUnsaved returns false, the handler ends before the doctor is
// remembered and the window is taken off the list of open forms.
void TPreBook_F::closeEvent(QCloseEvent* event)
{
    if (!shared::AskCloseUnsaved(event, btnOK->isEnabled() && btnOK->isVisible(), [this] { btnOKClick(); }))
        return;
    DBVar->SaveInputHis(ePre_Doctor);
    TMVarsForms::RemoveOpenForm(QStringLiteral("PreBook_F"));
    TDBVarOpLog::CloseFuncCaption();
    event->accept();
}

} // namespace clinic
