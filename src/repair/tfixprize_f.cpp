/*
 * Lets the user choose a repairman and a date range, reads the matching commission ledger and
 * shows it in a four-column read-only grid. The button and F5 pass through the date check before
 * the ledger is read; choosing a repairman in the picker starts the read at once. The read refills
 * the grid and decides whether the export and detail commands are on. Those two commands work from
 * the grid together with the current contents of the repairman and date boxes. Table row 0 holds
 * the captions, so ledger lines start at row 1.
 */
#include "repair/tfixprize_f.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/funccaption.h"
#include "core/hooks/shared.h"
#include "core/linegrid.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "repair/fixprize.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/pickers/valuelists.h"

namespace repair {

namespace {

template <class W>
W* prizeControl(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* prizeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = prizeControl<QPushButton>(parent, name);
    b->setText(caption);
    return b;
}

QDateEdit* prizeDate(QWidget* parent, const char* name, const QDate& date)
{
    auto* d = prizeControl<QDateEdit>(parent, name);
    d->setDisplayFormat(TMVarsFormat::ShortDateFormat);
    d->setCalendarPopup(true);
    d->setDate(date);
    return d;
}

// A cell's look: red commission on the repairman rows, the total row blue; the header centred,
// amounts right, names left, the number column centred.
void setPrizeCell(QTableWidget* grid, int col, int row, const QString& text, bool last)
{
    // The item is fetched back after the text is set because colour, flags and alignment belong to
    // the item, not to the grid.
    SetGridCell(grid, col, row, text);
    QTableWidgetItem* it = grid->item(row, col);
    if (!it)
        return;
    // Leaving out ItemIsEditable keeps the cell read-only while it can still be selected.
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The total row is tested first, so its commission cell is blue, not red. With four ledger
    // lines, column 3 is red in table rows 1 to 3 and blue in row 4; the caption in row 0 stays
    // black.
    it->setForeground(last ? QColor(Qt::blue) : col == 3 && row > 0 ? QColor(Qt::red) : QColor(Qt::black));
    const Qt::Alignment h = row == 0 || col == 0 ? Qt::AlignHCenter : col >= 2 ? Qt::AlignRight : Qt::AlignLeft;
    it->setTextAlignment(h | Qt::AlignVCenter);
}

} // namespace

TFixPrize_F::TFixPrize_F(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFixPrize_F"));
    setWindowTitle(TMVarsForms::NewFormTitle.isEmpty() ? QStringLiteral("维修提成台帐") : TMVarsForms::NewFormTitle);
    // Both date boxes start from this one day: the log date when it is valid, otherwise the system
    // date.
    const QDate today = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();

    eFix_Man = prizeControl<QLineEdit>(this, "eFix_Man");
    eFix_Man->setMaxLength(10);
    eFix_Man->setText(kFixManChoose);
    eFix_ManBtn = prizeControl<QToolButton>(this, "eFix_ManBtn");
    eFix_ManBtn->setText(QStringLiteral("..."));
    eStartDate = prizeDate(this, "eStartDate", FixPrizeDefaultStart(today));
    eEndDate = prizeDate(this, "eEndDate", today);
    btnOK = prizeButton(this, "btnOK", QStringLiteral("统计&S"));
    btnSave = prizeButton(this, "btnSave", QStringLiteral("存成EXCEL &E"));
    btnPrizeMemo = prizeButton(this, "btnPrizeMemo", QStringLiteral("关联提成明细"));
    btnExit = prizeButton(this, "btnExit", QStringLiteral("返回&X"));
    StringGrid1 = MakeLineGrid(this, QStringLiteral("StringGrid1"), 6, 4, {});
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PopupMenu1 = new QMenu(StringGrid1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    NPrizeMemo = PopupMenu1->addAction(QStringLiteral("关联提成明细"));
    NPrizeMemo->setObjectName(QStringLiteral("NPrizeMemo"));
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a table, Qt reports this position in viewport coordinates, so it is mapped through the
    // viewport and not through the grid.
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(p)); });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("维修人"), this));
    top->addWidget(eFix_Man);
    top->addWidget(eFix_ManBtn);
    top->addWidget(new QLabel(QStringLiteral("统计日期"), this));
    top->addWidget(eStartDate);
    top->addWidget(new QLabel(QStringLiteral("至"), this));
    top->addWidget(eEndDate);
    for (QPushButton* b : {btnOK, btnSave, btnPrizeMemo, btnExit})
        top->addWidget(b);
    top->addStretch(1);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->addLayout(top);
    root->addWidget(StringGrid1, 1);

    TMVarsForms::SetupFormLook(this);
    new FuncCaptionFollower(this);
    SetupGrid();
    // Nothing has been read yet, so the grid and the commands that need a ledger line start
    // switched off.
    StringGrid1->setEnabled(false);
    setRowCommands(false);
    // Lets eventFilter see Enter in the repairman box before the line edit handles it.
    eFix_Man->installEventFilter(this);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnPrizeMemo, &QPushButton::clicked, this, [this] { ShowPrizeMemo(); });
    connect(NPrizeMemo, &QAction::triggered, this, [this] { ShowPrizeMemo(); });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { ShowPrizeMemo(); });
    connect(eFix_ManBtn, &QToolButton::clicked, this, [this] { PickFixMan(); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
}

void TFixPrize_F::setRowCommands(bool on)
{
    btnSave->setEnabled(on);
    btnPrizeMemo->setEnabled(on);
    NPrizeMemo->setEnabled(on);
}

// Builds the empty starting grid: the caption row and five blank lines. RunStatistics later
// changes the row count but leaves the captions' row in place.
void TFixPrize_F::SetupGrid()
{
    StringGrid1->setColumnCount(4);
    StringGrid1->setRowCount(6);
    const QStringList header{QString(), QStringLiteral("维修人"), QStringLiteral("维修费/配件金额"), QStringLiteral("提成金额")};
    for (int c = 0; c < 4; ++c)
        setPrizeCell(StringGrid1, c, 0, header[c], false);
    const int widths[] = {23, 205, 171, 165};
    for (int c = 0; c < 4; ++c)
        StringGrid1->setColumnWidth(c, widths[c]);
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        StringGrid1->setRowHeight(r, 21);
    TMVarsGrid::NumberGridRows(StringGrid1);
}

// Returns true when the range is refused, so callers stop on true. Equal dates pass and give a
// one-day range; a start on the 6th with an end on the 5th puts the focus on the end date and
// shows the message.
bool TFixPrize_F::CheckDates()
{
    if (eStartDate->date() <= eEndDate->date())
        return false;
    TMVarsForms::FocusControl(eEndDate, true, false);
    TMVarsMsg::ShowInfo(QStringLiteral("起始日期不能大于截至日期！"));
    return true;
}

void TFixPrize_F::btnOKClick()
{
    if (!btnOK->isEnabled())
        return;
    // Stays off during the run, so F5 or a second call cannot start another one. A refused range
    // turns it back on here; after a completed read RunStatistics does.
    btnOK->setEnabled(false);
    if (CheckDates()) {
        btnOK->setEnabled(true);
        return;
    }
    RunStatistics();
    TDBVarProgress::EndBusy();
}

void TFixPrize_F::RunStatistics()
{
    TDBVarProgress::StepBusy(10);
    TMVarsGrid::ClearGridKeepRows(StringGrid1);
    // The repairman box's text goes through FixPrizeRepairman and is not passed to the read as
    // typed.
    const FixPrizeLedger ledger = ReadFixPrizeLedger(
        {TDBVarUnit::CurComUnit_ID, eStartDate->date(), eEndDate->date(), FixPrizeRepairman(eFix_Man->text())});
    if (!ledger.ok) {
        // Reported by the read; 统计 stays off until a run completes.
        setRowCommands(false);
        TDBVarProgress::EndBusy();
        return;
    }
    const QList<QStringList> rows = FixPrizeGridRows(ledger);
    // One more than the ledger lines, for the caption row: four lines give five table rows, and
    // line r goes to row r + 1.
    StringGrid1->setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        const bool last = r == rows.size() - 1;
        for (int c = 0; c < 4; ++c)
            setPrizeCell(StringGrid1, c, r + 1, rows[r][c], last);
        // Rows added by the new count would otherwise have the default height instead of the 21
        // set in SetupGrid.
        StringGrid1->setRowHeight(r + 1, 21);
        TDBVarProgress::StepBusy(1);
    }
    // A run made while the window is hidden fills the grid but neither enables it nor moves the
    // focus.
    if (isVisible()) {
        StringGrid1->setEnabled(true);
        TMVarsForms::FocusControl(StringGrid1, true, false);
    }
    // Also reached from the picker, so a completed picker run turns the button back on after a
    // failed one.
    btnOK->setEnabled(true);
    // Tests the ledger's own rows, not the grid lines, whose last one is shown as the total.
    setRowCommands(!ledger.rows.isEmpty());
    TDBVarProgress::EndBusy();
}

bool TFixPrize_F::btnSaveClick()
{
    const FixPrizeExport e = FixPrizeExportNames(eFix_Man->text(), eStartDate->date(), eEndDate->date());
    return hooks::shared::StringGridToExcelFile(StringGrid1, e.fileName, e.info, e.title);
}

void TFixPrize_F::ShowPrizeMemo()
{
    // Row 0 is the caption row and -1 means no current cell; both fall back to the last row. With
    // five table rows and nothing selected, row 4 is used.
    const int row = StringGrid1->currentRow() > 0 ? StringGrid1->currentRow() : StringGrid1->rowCount() - 1;
    const QString name = FixPrizeDetailName(GridCell(StringGrid1, 1, row));
    // The two dates fill the question marks in order, start first.
    shared::ShowFixPrizeMemo(name, {QStringLiteral(" and Settle_Date between ? and ? "),
                                    {eStartDate->date(), eEndDate->date()}});
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TFixPrize_F::PickFixMan()
{
    const PickedRow p = shared::PickFixMan(eFix_Man->text(), QStringLiteral(" and ComUnit_ID=")
                                                                 + SQLLang.Quote(TDBVarUnit::CurComUnit_ID)
                                                                 + QStringLiteral(" "));
    // A cancelled pick or an empty first field leaves the box and the grid as they were.
    if (!p || p.fields().isEmpty() || p.text(p.fields().first()).isEmpty())
        return;
    // Must come before the run, which reads the repairman from this box.
    eFix_Man->setText(p.text(p.fields().first()));
    RunStatistics();
}

bool TFixPrize_F::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == eFix_Man && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Qt does not give focus to a disabled widget, so the grid is enabled first. Enter
            // only moves to the grid; it reads no ledger.
            StringGrid1->setEnabled(true);
            StringGrid1->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFixPrize_F::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5 && btnOK->isEnabled()) {
        btnOKClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFixPrize_F::closeEvent(QCloseEvent* event)
{
    TMVarsForms::RemoveOpenForm(QStringLiteral("FixPrize_F"));
    TDBVarOpLog::CloseFuncCaption();
    event->accept();
}

} // namespace repair
