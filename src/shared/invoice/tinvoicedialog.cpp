/*
 * Lets the user enter the invoices of one saved line in a grid and saves them, with captions,
 * control names and tables taken from an InvoiceSide. The grid's own editing is off: the event
 * filter turns key presses into cell changes and moves, and each key release recalculates the
 * amounts and totals. The grid and the header boxes are the only store of the data; rows() and
 * line() read them anew for every calculation, check and save. OK validates first, which writes
 * normalised values back into the grid, then saves what the grid now holds and closes the dialog.
 */
#include "shared/invoice/tinvoicedialog.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/coderesult.h"
#include "core/linegrid.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "shared/pickers/fieldchoices.h"
#include "shared/pickers/partnerpickers.h"

namespace shared {

namespace {

// These boxes are more than display: line() reads several of them back, so their text is what gets
// checked, calculated and saved.
QLineEdit* invoiceBox(QWidget* parent, const QString& name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

QLabel* invoiceLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    // Captions that no code looks up are made without a name and keep an empty objectName.
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

} // namespace

TInvoiceDialog::TInvoiceDialog(const InvoiceSide& side, QWidget* parent) : QDialog(parent), m_side(side)
{
    setObjectName(side.formClass);
    auto* root = new QVBoxLayout(this);
    const QString colon = side.colon, lineWord = side.lineWord, money = side.moneyWord;

    auto* head = new QGridLayout;
    lDocNo = invoiceLabel(this, side.docLabel, lineWord + QStringLiteral("单号") + colon);
    eDocNo = invoiceBox(this, side.docBox);
    eMaterial_ID = invoiceBox(this, QStringLiteral("eMaterial_ID"));
    eMaterial_Name = invoiceBox(this, QStringLiteral("eMaterial_Name"));
    eMaterial_Pattern = invoiceBox(this, QStringLiteral("eMaterial_Pattern"));
    lNum = invoiceLabel(this, side.numLabel, lineWord + QStringLiteral("数量") + colon);
    eNum = invoiceBox(this, side.numBox);
    ePrice = invoiceBox(this, side.priceBox);
    eAmt = invoiceBox(this, side.amountBox);
    eKey = invoiceBox(this, side.keyBox);
    // Hidden, but needed: line() takes the key of the saved line from this box.
    eKey->hide();
    lKindName = invoiceLabel(this, side.kindLabel, QString());
    eInvoiceState = invoiceBox(this, QStringLiteral("eInvoiceState"));
    eInvoiceState->setText(QStringLiteral("未开票"));
    const QString goods = SysPara.GoodsTitle.isEmpty() ? QStringLiteral("商品") : SysPara.GoodsTitle;
    head->addWidget(lKindName, 0, 0);
    head->addWidget(eInvoiceState, 0, 1);
    head->addWidget(lDocNo, 0, 2);
    head->addWidget(eDocNo, 0, 3);
    head->addWidget(invoiceLabel(this, {}, goods + QStringLiteral("编号") + colon), 1, 0);
    head->addWidget(eMaterial_ID, 1, 1);
    head->addWidget(invoiceLabel(this, {}, goods + QStringLiteral("名称") + colon), 1, 2);
    head->addWidget(eMaterial_Name, 1, 3);
    head->addWidget(invoiceLabel(this, {}, QStringLiteral("规格型号") + colon), 1, 4);
    head->addWidget(eMaterial_Pattern, 1, 5);
    head->addWidget(lNum, 2, 0);
    head->addWidget(eNum, 2, 1);
    head->addWidget(invoiceLabel(this, {}, lineWord + QStringLiteral("单价") + colon), 2, 2);
    head->addWidget(ePrice, 2, 3);
    head->addWidget(invoiceLabel(this, {}, lineWord + QStringLiteral("金额") + colon), 2, 4);
    head->addWidget(eAmt, 2, 5);
    head->addWidget(eKey, 2, 6);
    root->addLayout(head);

    // The order must match InvoiceCol, as the position is the column number; the empty first title
    // belongs to the line numbers. With 回款 as money word the titles read 回款日期, 回款金额 and 未回款金额.
    const QStringList titles{QString(),
                             QStringLiteral("开票日期"),
                             QStringLiteral("开票数量"),
                             QStringLiteral("    发票号    "),
                             QStringLiteral("开票人"),
                             QStringLiteral("    ") + money.left(1) + QStringLiteral("款日期    "),
                             QStringLiteral(" 备注 "),
                             QStringLiteral(" ") + money + QStringLiteral("金额 "),
                             QStringLiteral("未") + money + QStringLiteral("金额"),
                             QStringLiteral("开票类型")};
    StringGrid1 = MakeLineGrid(this, QStringLiteral("StringGrid1"), 6, InvColCount, titles);
    // No cell editor opens; text reaches a cell through typeKey, backspace, the pickers and the
    // row operations.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->installEventFilter(this);
    // Qt delivers key and focus events to the grid itself but mouse events to its viewport, so
    // both need the filter.
    StringGrid1->viewport()->installEventFilter(this);
    for (int c = 0; c < InvColCount; ++c)
        if (QTableWidgetItem* it = StringGrid1->item(0, c))
            it->setTextAlignment(Qt::AlignCenter);
    StringGrid1->resizeColumnsToContents();
    root->addWidget(StringGrid1, 1);
    // A newly entered cell is marked fresh, so the first key typed replaces its text. The two
    // calculated columns are jumped over in the direction of travel: coming from column 6 the
    // cursor lands on 9, coming from 9 it lands on 6. The inner setCurrentCell raises this signal
    // again, which ends there because its target is not a calculated column.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int oldCol) {
        m_fresh = true;
        if (row >= 0 && (col == InvColMoneyAmt || col == InvColOpenAmt))
            StringGrid1->setCurrentCell(row, oldCol < InvColMoneyAmt ? InvColType : InvColRemark);
    });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { PickForCell(); });

    auto* totals = new QHBoxLayout;
    lSumNum = invoiceLabel(this, QStringLiteral("lSumNum"), QStringLiteral("开票总数") + colon);
    eSumNum = invoiceBox(this, QStringLiteral("eSumNum"));
    lSumUnNum = invoiceLabel(this, QStringLiteral("lSumUnNum"), QStringLiteral("未开票数") + colon);
    eSumUnNum = invoiceBox(this, QStringLiteral("eSumUnNum"));
    eSumMoney = invoiceBox(this, side.sumMoneyBox);
    eSumOpenMoney = invoiceBox(this, side.sumOpenMoneyBox);
    totals->addWidget(lSumNum);
    totals->addWidget(eSumNum);
    totals->addWidget(lSumUnNum);
    totals->addWidget(eSumUnNum);
    totals->addWidget(invoiceLabel(this, {}, money + QStringLiteral("总额") + colon));
    totals->addWidget(eSumMoney);
    totals->addWidget(invoiceLabel(this, {}, QStringLiteral("未") + money + QStringLiteral("总额") + colon));
    totals->addWidget(eSumOpenMoney);
    root->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    pBtn = new QFrame(this);
    pBtn->setObjectName(QStringLiteral("pBtn"));
    auto* rowButtons = new QHBoxLayout(pBtn);
    rowButtons->setContentsMargins(0, 0, 0, 0);
    btnInsert = new QPushButton(QStringLiteral("插入一行&I"), pBtn);
    btnInsert->setObjectName(QStringLiteral("btnInsert"));
    btnDelete = new QPushButton(QStringLiteral("删除一行&R"), pBtn);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    rowButtons->addWidget(btnInsert);
    rowButtons->addWidget(btnDelete);
    btnOK = new QPushButton(QStringLiteral("保存&O"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消&C"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(pBtn);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);
    // In a QDialog an auto-default button can be pressed by Enter, which here has to move through
    // the grid.
    for (QPushButton* b : {btnInsert, btnDelete, btnOK, btnCancel})
        b->setAutoDefault(false);
    // The row commands wait until the grid is entered.
    btnInsert->setEnabled(false);
    btnDelete->setEnabled(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnInsert, &QPushButton::clicked, this, [this] { btnInsertClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });

    TMVarsForms::SetupFormLook(this);
    // Row 0 holds the titles, so entry starts in row 1.
    StringGrid1->setCurrentCell(1, InvColDate);
}

// The event filter and PickForCell test Editable themselves; the selection mode changed here
// affects only what the grid shows as chosen.
void TInvoiceDialog::setEditable(bool editable)
{
    Editable = editable;
    // Viewing only: no cell can be chosen.
    StringGrid1->setSelectionMode(editable ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    // Changing the mode does not remove a selection made earlier.
    if (!editable)
        StringGrid1->clearSelection();
}

// Every data row is returned, empty ones too, so list index i stays grid row i + 1 for the faults
// and amounts that come back.
QList<InvoiceRow> TInvoiceDialog::rows() const
{
    QList<InvoiceRow> out;
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        auto cell = [this, r](int c) { return GridCell(StringGrid1, c, r); };
        // Filled by position: the order is that of the InvoiceRow fields, not of the grid columns,
        // and the two calculated columns are left out.
        out.append({cell(InvColDate), cell(InvColNum), cell(InvColInvoiceNo), cell(InvColMan), cell(InvColMoneyDates),
                    cell(InvColRemark), cell(InvColType)});
    }
    return out;
}

// Built anew on each call, with quantity and price parsed from the header texts; the unit is the
// current one at that moment, not one remembered from opening.
InvoiceLine TInvoiceDialog::line() const
{
    InvoiceLine l;
    l.unit = TDBVarUnit::CurComUnit_ID;
    l.key = eKey->text().trimmed();
    l.docNo = eDocNo->text().trimmed();
    l.goodsId = eMaterial_ID->text().trimmed();
    l.num = TMVarsFormat::SafeStrToFloat(eNum->text());
    l.unitPrice = TMVarsFormat::SafeStrToFloat(ePrice->text());
    l.isReturn = isReturn();
    return l;
}

void TInvoiceDialog::styleCells()
{
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        for (int c : {int(InvColNum), int(InvColMoneyAmt), int(InvColOpenAmt)}) {
            // Alignment and colour belong to the item, so a cell without one gets an empty text
            // first. Mind the argument order: SetGridCell takes column before row,
            // QTableWidget::item row before column.
            if (!StringGrid1->item(r, c))
                SetGridCell(StringGrid1, c, r, QString());
            QTableWidgetItem* it = StringGrid1->item(r, c);
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            it->setForeground(c == InvColOpenAmt ? Qt::red : Qt::darkGreen);
        }
}

// Fills the two amount columns and the four total boxes from the grid. It runs after whatever
// changes a quantity, a date or the order of the rows, since each open amount depends on the rows
// above it.
void TInvoiceDialog::RecalcTotals()
{
    styleCells();
    const QList<InvoiceRow> list = rows();
    const InvoiceTotals t = SumInvoices(list, line());
    // Rows before a bad quantity still get their amounts: with badRow 2, list entries 0 and 1 are
    // written to grid rows 1 and 2.
    const int done = t.badRow >= 0 ? t.badRow : int(list.size());
    for (int i = 0; i < done; ++i) {
        if (!list[i].hasDate())
            continue;
        SetGridCell(StringGrid1, InvColMoneyAmt, i + 1, t.moneyAmt[i]);
        SetGridCell(StringGrid1, InvColOpenAmt, i + 1, t.openAmt[i]);
    }
    // The total boxes keep their previous texts, because the sums stopped part way.
    if (t.badRow >= 0) {
        TMVarsMsg::ShowWarning(QStringLiteral("数量录入错误！"));
        return;
    }
    eSumNum->setText(t.sumNum);
    eSumUnNum->setText(t.unNum);
    eSumMoney->setText(t.sumMoney);
    eSumOpenMoney->setText(t.openMoney);
}

// Only date and quantity go back, as these are the two fields CheckInvoices changes.
void TInvoiceDialog::writeRows(const QList<InvoiceRow>& list)
{
    for (int i = 0; i < list.size(); ++i) {
        if (!list[i].hasDate())
            continue;
        SetGridCell(StringGrid1, InvColDate, i + 1, list[i].date);
        SetGridCell(StringGrid1, InvColNum, i + 1, list[i].num);
    }
}

// Returns true when the input is refused, so callers stop on true.
bool TInvoiceDialog::ValidateInvoices()
{
    QList<InvoiceRow> list = rows();
    const std::optional<Fault> fault = CheckInvoices(list, line(), m_side);
    // Written back on refusal as well: the rows ahead of the faulty one are already normalised. On
    // success this step is what lets btnOKClick save the normalised values, because it reads the
    // grid again.
    writeRows(list);
    if (!fault)
        return false;
    // The fault's row is already a grid row, counted from 1, and goes to goTo unchanged. Focus
    // returns to the grid so that the user can type the correction at once.
    ReportFault(this, *fault, [this](int row, int col) {
        StringGrid1->setFocus();
        goTo(row, col);
    });
    return true;
}

void TInvoiceDialog::btnOKClick()
{
    // Disabled first so that a second press cannot start another save; each way out that keeps the
    // dialog open has to enable it again.
    btnOK->setEnabled(false);
    if (ValidateInvoices()) {
        btnOK->setEnabled(true);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = SaveInvoices(rows(), line(), m_side);
    // Override cursors stack in Qt, so this must run once for the one set above, whether or not
    // the save succeeded.
    QApplication::restoreOverrideCursor();
    if (!saved) {
        btnOK->setEnabled(true);
        return;
    }
    // Set only after a successful save and before accept, so it is already true when the dialog
    // closes.
    TDBVarUnit::DocSaved = true;
    accept();
}

void TInvoiceDialog::btnInsertClick()
{
    QMenu menu(this);
    QAction* before = menu.addAction(QStringLiteral("前插一行"));
    QAction* after = menu.addAction(QStringLiteral("后插一行"));
    connect(before, &QAction::triggered, this, [this] { TMVarsGrid::InsertGridRow(StringGrid1); });
    connect(after, &QAction::triggered, this, [this] { TMVarsGrid::InsertGridRowBelow(StringGrid1); });
    // exec returns after the chosen action has run, so styleCells below already sees the new row.
    // Dismissing the menu inserts nothing, and styling again then changes nothing.
    menu.exec(btnInsert->mapToGlobal(QPoint(0, btnInsert->height())));
    styleCells();
}

void TInvoiceDialog::btnDeleteClick()
{
    // The open amounts run down the rows, so removing one changes those below it as well as the
    // totals.
    if (TMVarsGrid::AskDeleteGridRow(StringGrid1))
        RecalcTotals();
}

// A row outside the data rows leaves the current cell where it is.
void TInvoiceDialog::goTo(int row, int col)
{
    if (row >= 1 && row < StringGrid1->rowCount())
        StringGrid1->setCurrentCell(row, col);
    // Set here too, since currentCellChanged is not raised when the target is already the current
    // cell.
    m_fresh = true;
}

void TInvoiceDialog::toNextRow()
{
    const int row = StringGrid1->currentRow();
    // The grid grows when the last row is left: with 6 rows, leaving row 5 makes it 7 and the
    // cursor goes to row 6. The new row needs styleCells for its alignment and colours.
    if (row >= StringGrid1->rowCount() - 1) {
        StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
        styleCells();
    }
    TMVarsGrid::NumberGridRows(StringGrid1);
    goTo(row + 1, InvColDate);
}

// A date in the row's date cell: on to the quantity (on a return line "-1" to start from).
void TInvoiceDialog::dateTaken(int row)
{
    // Only an empty quantity is filled, so changing the date of a finished row keeps its number.
    if (isReturn() && GridCell(StringGrid1, InvColNum, row).trimmed().isEmpty())
        SetGridCell(StringGrid1, InvColNum, row, QStringLiteral("-1"));
    goTo(row, InvColNum);
}

// Enter leads from date to quantity, invoice number, invoicing person and remark, then to the next
// row. It skips the money dates after the person; Enter there leads on to the remark.
void TInvoiceDialog::GridEnter()
{
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (row < 1)
        return;
    const QString text = GridCell(StringGrid1, col, row).trimmed();
    switch (col) {
    case InvColDate: {
        QString date = text;
        // An empty date opens the picker, and leaving that without a date stays in the cell. A
        // typed date goes straight to the expansion below.
        if (date.isEmpty()) {
            date = shared::PickDate(QString()).trimmed();
            TDBVarOpLog::SetFuncCaption(windowTitle());
            if (date.isEmpty())
                return;
        }
        if (!TMVarsFormat::ExpandDateText(date)) {
            TMVarsMsg::ShowError(TMVarsFormat::DateErrMsg);
            return;
        }
        // The cell takes the expanded date, not the text as typed.
        SetGridCell(StringGrid1, InvColDate, row, date);
        dateTaken(row);
        return;
    }
    case InvColNum:
        // Enter on an empty quantity does nothing, so the cursor stays until one is entered.
        if (!text.isEmpty())
            goTo(row, InvColInvoiceNo);
        return;
    case InvColMan:
        if (text.isEmpty()) {
            PickForCell();
            return;
        }
        goTo(row, InvColRemark);
        return;
    case InvColRemark:
    case InvColType:
        toNextRow();
        return;
    // Covers the invoice number, which leads to the person, and the money dates, which lead to the
    // remark.
    default:
        goTo(row, col + 1);
    }
}

// Serves F2, double click and Enter on an empty person; in columns other than date and person
// nothing is picked.
void TInvoiceDialog::PickForCell()
{
    // Tested here as well, because a double click arrives by its own signal and not through the
    // event filter's Editable test.
    if (!Editable)
        return;
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (row < 1)
        return;
    if (col == InvColDate) {
        const QString date = shared::PickDate(GridCell(StringGrid1, col, row));
        if (!date.isEmpty()) {
            SetGridCell(StringGrid1, InvColDate, row, date);
            dateTaken(row);
            // A pick by double click has no key release in the grid that would recalculate.
            RecalcTotals();
        }
    } else if (col == InvColMan) {
        // Drops the fields of an earlier pick before the staff picker opens.
        CodeResult.crFields.clear();
        const PickedRow picked = shared::PickStaff(QString(), QString());
        // Cancelling, or a record without a name, leaves the cell and the cursor as they were.
        if (picked && !picked.text("Stuff_Name").isEmpty()) {
            SetGridCell(StringGrid1, InvColMan, row, picked.text("Stuff_Name"));
            goTo(row, InvColRemark);
        }
    }
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

// Adds typed text to the current cell if its column accepts it. The caller passes a non-empty
// text, which at(0) relies on. A refused key changes neither the cell nor m_fresh.
void TInvoiceDialog::typeKey(const QString& text)
{
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (row < 1 || col < 1 || col == InvColMoneyAmt || col == InvColOpenAmt || StringGrid1->isColumnHidden(col))
        return;
    // In a fresh cell the old text counts as empty: a cell with 12 becomes 5 on typing 5, and 50
    // on typing 0 after it. The key tests below judge against this text too, so a full date can be
    // typed over.
    const QString current = m_fresh ? QString() : GridCell(StringGrid1, col, row);
    const QChar key = text.at(0);
    // A date takes at most ten characters from the keyboard.
    if (col == InvColDate && (!TMVarsFormat::DateKeys.contains(key) || current.size() >= 10))
        return;
    // A return line uses the signed test, since its quantities are 0 or negative.
    if (col == InvColNum && (isReturn() ? TMVarsFormat::IsBadSignedNumKey(key, current) : TMVarsFormat::IsBadNumKey(key, current)))
        return;
    SetGridCell(StringGrid1, col, row, current + text);
    m_fresh = false;
}

void TInvoiceDialog::backspace()
{
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (row < 1 || col < 1 || col == InvColMoneyAmt || col == InvColOpenAmt)
        return;
    // Works on the existing text even in a fresh cell, and clearing the mark makes the next key
    // append: 125 becomes 12, and typing 3 then gives 123. On an empty cell chop does nothing.
    QString t = GridCell(StringGrid1, col, row);
    t.chop(1);
    SetGridCell(StringGrid1, col, row, t);
    m_fresh = false;
}

// A line dragged by its number to another line; the lines are numbered again and the unpaid
// amounts, which run down the rows, computed again.
void TInvoiceDialog::moveRow(int from, int to)
{
    // The items are taken out first because removeRow deletes those still in the row; setItem
    // below hands them back to the grid.
    QList<QTableWidgetItem*> items;
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
        items << StringGrid1->takeItem(from, c);
    StringGrid1->removeRow(from);
    // The target index needs no correction for the removed row. With A, B, C, D in rows 1 to 4,
    // moving 2 to 4 gives A, C, D, B, and moving 4 to 2 gives A, D, B, C.
    StringGrid1->insertRow(to);
    for (int c = 0; c < items.size(); ++c)
        if (items[c])
            StringGrid1->setItem(to, c, items[c]);
    TMVarsGrid::NumberGridRows(StringGrid1);
    styleCells();
    // The drag starts in column 0, so the column is raised to the date, the first one that takes
    // input.
    goTo(to, qMax(int(InvColDate), StringGrid1->currentColumn()));
    RecalcTotals();
}

// Returning true consumes the event, and false lets the grid handle it. The order of the tests
// matters: mouse first, then focus and key release, then the view-only block, the row commands,
// the named keys and last the plain text.
bool TInvoiceDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StringGrid1->viewport() && Editable
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* m = static_cast<QMouseEvent*>(event);
        const QModelIndex at = StringGrid1->indexAt(m->position().toPoint());
        const int row = at.isValid() ? at.row() : -1;
        // A drag starts only on the line number of a data row. The release always clears the mark
        // and moves the row only if it ends on a different data row, so a plain click or a release
        // outside the rows changes nothing.
        if (event->type() == QEvent::MouseButtonPress)
            m_dragRow = row >= 1 && at.column() == 0 ? row : -1;
        else if (const int from = std::exchange(m_dragRow, -1); from >= 1 && row >= 1 && row != from)
            moveRow(from, row);
        return QDialog::eventFilter(watched, event);
    }
    if (watched != StringGrid1)
        return QDialog::eventFilter(watched, event);
    // Entering the grid is what first enables the row commands; OK is enabled again at the same
    // time.
    if (event->type() == QEvent::FocusIn && Editable) {
        btnOK->setEnabled(true);
        btnInsert->setEnabled(true);
        btnDelete->setEnabled(true);
    }
    if (event->type() == QEvent::KeyRelease && Editable) {
        auto* e = static_cast<QKeyEvent*>(event);
        // Recalculates on release, when the press has already changed the cell. A held key sends
        // repeated releases, which are skipped until the real one.
        if (!e->isAutoRepeat())
            RecalcTotals();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    // When viewing, key presses are swallowed except Escape, which passes on so that the dialog
    // can still be closed.
    if (!Editable)
        return e->key() != Qt::Key_Escape;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // The modifier for the row commands comes from the side, while ctrl above is always the Ctrl
    // key and only keeps shortcuts out of the cell text.
    const bool rowKey = e->modifiers() & m_side.rowKeys;
    if (rowKey && e->key() == Qt::Key_Delete) {
        // The key obeys the button's state, so hiding or disabling the button switches off its
        // shortcut too. The press is consumed either way.
        if (btnDelete->isVisible() && btnDelete->isEnabled())
            btnDeleteClick();
        return true;
    }
    if (rowKey && e->key() == Qt::Key_Insert) {
        if (btnInsert->isVisible() && btnInsert->isEnabled())
            btnInsertClick();
        return true;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        GridEnter();
        return true;
    case Qt::Key_F2:
        PickForCell();
        return true;
    case Qt::Key_Backspace:
        backspace();
        return true;
    default:
        break;
    }
    const QString text = e->text();
    // Characters below the space, such as Tab or Escape, are not cell text. Arrow keys carry no
    // text and reach the grid below, which moves the cursor.
    if (!text.isEmpty() && text.at(0) >= QLatin1Char(' ') && !ctrl) {
        typeKey(text);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace shared
