/*
 * Makes a plain table behave as an entry grid for split payments: the table holds the data, and
 * this object filters its key events, paints its cells and serves its row menu. A key press goes
 * to the command handler first and, when that declines it, to the typing handler; the release is
 * examined on its own for an emptied name. Row 0 and column 0 are headings and numbers, so editing
 * starts at 1. The pair m_editRow and m_editCol names the cell being typed into and decides
 * whether a key replaces its text or adds to it.
 */
#include "sales/outpaymentgrid.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "core/linegrid.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "sales/outvalidate.h"
#include "sales/toutmemo_f.h"
#include "shared/pickers/codepickers.h"

namespace sales {

namespace {

constexpr int kPayCode = 2;  // the mode's code, hidden

// The grid's cells drawn by the window's component, over the style's background and selection.
class PaymentCellDelegate : public QStyledItemDelegate {
public:
    PaymentCellDelegate(const OutPaymentGrid* grid, QObject* parent) : QStyledItemDelegate(parent), m_grid(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        DrawGridCellBackground(painter, opt);
        // The base paint is not called: the style would draw the text as well, and it would show
        // twice.
        m_grid->StringGridAmtModeDrawCell(painter, index.column(), index.row(), option.rect,
                                          option.state & QStyle::State_Selected);
    }

private:
    const OutPaymentGrid* m_grid;
};

// Qt reports the main Enter as Key_Return and the keypad's as Key_Enter.
bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

}  // namespace

PaymentCellLook PaymentCellLookAt(int col, int row)
{
    PaymentCellLook look;
    look.colour = col == OutPayName ? QColor(0, 0, 128) : QColor(Qt::black);
    // The heading row is tested before the column, so the amount's heading is centred while the
    // amounts below it are right-aligned.
    if (row == 0 || col == 0)
        look.align = 2;
    else
        look.align = col == OutPayAmount ? 1 : 0;
    return look;
}

// Starts with "and", so it can only be appended to a condition that is already there.
QString OutPaymentGrid::PickCondition() { return QStringLiteral(" and AmtMode_ID <>0 and AmtMode_ID <>5 "); }

OutPaymentGrid::OutPaymentGrid(TOutMemo_F* window) : QObject(window), f(*window), g(window->StringGridAmtMode)
{
    setObjectName(QStringLiteral("OutPaymentGrid"));
    // Cells take what is typed through the key handlers, never through an editor of their own.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A view does not own its delegate; with the table as parent it is deleted together with the
    // table.
    g->setItemDelegate(new PaymentCellDelegate(this, g));
    g->verticalHeader()->setDefaultSectionSize(21);
    g->verticalHeader()->setSectionsMovable(true);
    g->installEventFilter(this);
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int, int) { StringGridAmtModeDblClick(); });
    // Any move of the cursor ends the typing, so coming back to a cell starts its text afresh.
    connect(g, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { m_editRow = m_editCol = -1; });
    connect(g->verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        // moveSection below emits sectionMoved again; without the flag the handler would call
        // itself and shift the cells a second time.
        if (m_moving)
            return;
        // The grid keeps its rows in their places; the cells move instead.
        m_moving = true;
        // Both arguments are visual positions. A header dragged from 2 to 5 is put back from 5 to
        // 2, and only then do the cells travel from 2 to 5.
        g->verticalHeader()->moveSection(to, from);
        m_moving = false;
        StringGridAmtModeRowMoved(from, to);
    });
    // The form's clearing unticks 其它 for the next document: the payments of the last one go with
    // it, so that ticking it again cannot save them twice. The operator's own untick only hides them.
    QCheckBox* other = window->cbOtherAmtMode;
    // A click emits toggled after pressed and before released, so the flag is still set while the
    // operator's untick is handled. A setChecked(false) from code has no press before it and
    // clears the rows.
    connect(other, &QAbstractButton::pressed, this, [this] { m_operatorTick = true; });
    connect(other, &QAbstractButton::released, this, [this] { m_operatorTick = false; });
    connect(other, &QAbstractButton::toggled, this, [this](bool on) {
        if (!on && !m_operatorTick)
            TMVarsGrid::ClearGridRows(g, 3);
    });
    buildMenu();
}

void OutPaymentGrid::buildMenu()
{
    PopupMenu = new QMenu(g);
    PopupMenu->setObjectName(QStringLiteral("pmAmtMode"));
    QMenu* insert = PopupMenu->addMenu(QStringLiteral("插入一行"));
    insert->setObjectName(QStringLiteral("NInsRow"));
    NInsBefore = insert->addAction(QStringLiteral("前插一行"));
    NInsBefore->setObjectName(QStringLiteral("NInsBefore"));
    NInsAfter = insert->addAction(QStringLiteral("后插一行"));
    NInsAfter->setObjectName(QStringLiteral("NInsAfter"));
    NDel2 = PopupMenu->addAction(QStringLiteral("删除一行"));
    NDel2->setObjectName(QStringLiteral("NDel2"));
    connect(NInsBefore, &QAction::triggered, this, &OutPaymentGrid::NInsBeforeClick);
    connect(NInsAfter, &QAction::triggered, this, &OutPaymentGrid::NInsAfterClick);
    connect(NDel2, &QAction::triggered, this, &OutPaymentGrid::NDel2Click);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the signal's point is in viewport coordinates, so the viewport, not the
    // table, maps it to the screen.
    connect(g, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(g->viewport()->mapToGlobal(at)); });
}

void OutPaymentGrid::PickOtherAmtMode()
{
    const int row = g->currentRow();
    if (row < 1 || g->currentColumn() != OutPayName)
        return;
    const PickedRow picked = shared::PickAmtMode(GridCell(g, OutPayName, row), PickCondition());
    if (!picked)
        return;
    // Code and name are written together; the hidden code must belong to the name the operator
    // sees.
    SetGridCell(g, kPayCode, row, picked.text("AmtMode_ID"));
    SetGridCell(g, OutPayName, row, picked.text("AmtMode_Name"));
    g->setCurrentCell(row, OutPayAmount);
}

void OutPaymentGrid::NextOtherAmtModeRow()
{
    // With 4 rows and the cursor on row 3, row 4 is appended and entered; from row 2 nothing is
    // appended. Without a current row (-1) the target is row 1.
    const int row = g->currentRow();
    if (row >= g->rowCount() - 1)
        g->insertRow(g->rowCount());
    TMVarsGrid::NumberGridRows(g);
    g->setCurrentCell(qMax(row, 0) + 1, OutPayName);
}

void OutPaymentGrid::StringGridAmtModeDblClick() { PickOtherAmtMode(); }

void OutPaymentGrid::StringGridAmtModeDrawCell(QPainter* painter, int col, int row, const QRect& rect, bool selected) const
{
    const PaymentCellLook look = PaymentCellLookAt(col, row);
    painter->save();
    // On a selected cell the palette's highlighted-text colour replaces the column's own, which is
    // meant for the normal background.
    painter->setPen(selected ? g->palette().color(QPalette::HighlightedText) : look.colour);
    TMVarsGrid::DrawGridCellAligned(painter, g, col, row, rect, look.align);
    painter->restore();
}

bool OutPaymentGrid::StringGridAmtModeKeyDown(QKeyEvent* e)
{
    const int row = g->currentRow();
    const int c = g->currentColumn();
    // Alt together with Ctrl is left alone: Windows reports AltGr that way, and its characters
    // have to reach the typing handler.
    if ((e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier)) {
        if (e->key() == Qt::Key_Delete)
            NDel2Click();
        else if (e->key() == Qt::Key_Insert)
            NInsBeforeClick();
        else
            e->ignore();  // the window's mnemonics and menus
        // True keeps the key from the table and from the typing handler. Where it was ignored
        // above, Qt offers it to the parent widget next.
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        f.eOut_Date->setFocus();
        return true;
    }
    // Below this point a cell under the heading is needed; the Alt commands and Escape work
    // without one.
    if (row < 1 || c < 0)
        return false;
    if (e->key() == Qt::Key_F2) {
        PickOtherAmtMode();
        return true;
    }
    if (isEnter(e)) {
        if (c == OutPayName) {
            PickOtherAmtMode();
        } else if (c == OutPayRemark) {
            NextOtherAmtModeRow();
        } else {
            // Hidden columns are stepped over, so Enter never lands on the mode's code; past the
            // last visible column the chain goes on in the next row.
            int next = c + 1;
            while (next < g->columnCount() && g->isColumnHidden(next))
                ++next;
            if (next < g->columnCount())
                g->setCurrentCell(row, next);
            else
                NextOtherAmtModeRow();
        }
        return true;
    }
    // Delete and Backspace are swallowed here, so numbers and hidden cells cannot be erased; other
    // keys go on.
    if (c == 0 || g->isColumnHidden(c))
        return e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace;
    if (e->key() == Qt::Key_Delete) {
        // The name too: an emptied name drops its row when the key goes up.
        SetGridCell(g, c, row, QString());
        return true;
    }
    // Marking the cell lets the next key continue the shortened text: 120, Backspace, 5 gives 125.
    // In the name column the key is consumed without effect, as a half-erased name would no longer
    // match its code.
    if (e->key() == Qt::Key_Backspace) {
        if (c != OutPayName) {
            QString text = GridCell(g, c, row);
            text.chop(1);
            SetGridCell(g, c, row, text);
            m_editRow = row;
            m_editCol = c;
        }
        return true;
    }
    return false;
}

bool OutPaymentGrid::StringGridAmtModeKeyPress(QKeyEvent* e)
{
    const QString typed = e->text();
    // Arrows, Tab and the like carry no printable text and are left to the table's own navigation.
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false;
    const int row = g->currentRow();
    const int c = g->currentColumn();
    // Nothing into the numbers, the hidden code or the name (which only the picker fills).
    if (row < 1 || c < 1 || g->isColumnHidden(c) || c == OutPayName)
        return true;
    // The cell's text is replaced by the first key after the cursor came, then added to.
    QString text = row == m_editRow && c == m_editCol ? GridCell(g, c, row) : QString();
    bool taken = false;
    // Each character is judged against the text built so far, not against what the cell shows. On
    // a cell just entered that holds 80, typing 1 and then 5 gives 1 and then 15.
    for (const QChar ch : typed) {
        if (c == OutPayAmount && TMVarsFormat::IsBadSignedNumKey(ch, text))
            continue;
        text += ch;
        taken = true;
    }
    // When no character was accepted the old text stays; a wrong first key must not wipe the
    // amount.
    if (!taken)
        return true;
    SetGridCell(g, c, row, text);
    m_editRow = row;
    m_editCol = c;
    return true;
}

void OutPaymentGrid::StringGridAmtModeKeyUp(QKeyEvent*)
{
    const int row = g->currentRow();
    // The cell is tested, not the key: releasing any key over a blank name has this effect.
    if (row >= 1 && g->currentColumn() == OutPayName && GridCell(g, OutPayName, row).trimmed().isEmpty())
        TMVarsGrid::ClearBadKeyRow(g, OutPayName, QLatin1Char('N'));
}

void OutPaymentGrid::StringGridAmtModeRowMoved(int from, int to)
{
    if (from == to || from < 1 || to < 1 || from >= g->rowCount() || to >= g->rowCount())
        return;
    QList<QTableWidgetItem*> moved;
    // takeItem hands the items over to the caller, so each one must be put back with setItem below
    // or it leaks. Column 0 stays, as the numbers belong to the places.
    for (int c = 1; c < g->columnCount(); ++c)
        moved << g->takeItem(from, c);
    const int step = to > from ? 1 : -1;
    // The rows between close the gap one by one: from 2 to 4, row 3 goes to 2 and row 4 to 3, and
    // the lifted row then lands in 4.
    for (int r = from; r != to; r += step)
        for (int c = 1; c < g->columnCount(); ++c)
            g->setItem(r, c, g->takeItem(r + step, c));
    for (int c = 1; c < g->columnCount(); ++c)
        g->setItem(to, c, moved.at(c - 1));
    TMVarsGrid::NumberGridRows(g);
    g->setCurrentCell(to, qMax(1, g->currentColumn()));
}

void OutPaymentGrid::NInsBeforeClick() { TMVarsGrid::InsertGridRow(g); }

void OutPaymentGrid::NInsAfterClick() { TMVarsGrid::InsertGridRowBelow(g); }

void OutPaymentGrid::NDel2Click()
{
    if (g->currentRow() >= 1)
        TMVarsGrid::AskDeleteGridRow(g);
}

bool OutPaymentGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != g)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The order matters: the typing handler sees only what the command handler declined.
        return StringGridAmtModeKeyDown(k) || StringGridAmtModeKeyPress(k);
    }
    // A held key sends repeated releases; only the real one at the end counts.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        StringGridAmtModeKeyUp(static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

}  // namespace sales
