/*
 * Edits one named group of goods or services as rows of a grid. ch holds the mode: 'A' while a new
 * group is entered, '0' when idle, otherwise what was set through OpenMode. Editing starts with
 * btnAddClick or after LoadGroup, focus entering the grid switches the save and row buttons on,
 * and the pickers fill cells and move the current cell onward. Saving runs CheckInput, the
 * duplicate name test and SaveMateGroup, then closes the dialog. The enabled state of btnOK
 * together with m_watch decides whether cancel and close ask about unsaved work.
 */
#include "masterdata/tmategroup_f.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/coderesult.h"
#include "core/formlook.h"
#include "core/gbk.h"
#include "core/linegrid.h"
#include "core/savestart.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "shared/batchentry/tbatchentryform.h"
#include "shared/launchers/openedwindow.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/partnerpickers.h"

namespace masterdata {

namespace {

QPushButton* mateGroupButton(QWidget* parent, const char* name, const QString& caption, int tag = 1)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    SetControlTag(b, tag);
    return b;
}

} // namespace

TMateGroup_F::TMateGroup_F(QWidget* parent) : QDialog(parent), m_options(MateGroupOptions::current())
{
    setObjectName(QStringLiteral("MateGroup_F"));
    m_columns = MateGroupColumns(m_options);
    auto* top = new QHBoxLayout;
    btnAdd = mateGroupButton(this, "btnAdd", QStringLiteral("新建&A"));
    btnOK = mateGroupButton(this, "btnOK", QStringLiteral("保存&S"));
    btnCancel = mateGroupButton(this, "btnCancel", QStringLiteral("取消&C"));
    btnExit = mateGroupButton(this, "btnExit", QStringLiteral("返回&X"));
    pOprHint = new QLabel(QStringLiteral("录入请点击新建按钮"), this);
    pOprHint->setObjectName(QStringLiteral("pOprHint"));
    SetControlTag(pOprHint, 1);
    for (QWidget* w : {static_cast<QWidget*>(btnAdd), static_cast<QWidget*>(btnOK), static_cast<QWidget*>(btnCancel),
                       static_cast<QWidget*>(btnExit), static_cast<QWidget*>(pOprHint)})
        top->addWidget(w);
    top->addStretch();

    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel(QStringLiteral("组名称"), this));
    eMateGroup_Name = new QLineEdit(this);
    eMateGroup_Name->setObjectName(QStringLiteral("eMateGroup_Name"));
    eMateGroup_Name->setMaxLength(20);
    eMateGroup_Name->setEnabled(false);
    second->addWidget(eMateGroup_Name);
    btnInsert = mateGroupButton(this, "btnInsert", QStringLiteral("插入一行&I"));
    btnDelete = mateGroupButton(this, "btnDelete", QStringLiteral("删除一行&R"));
    btnHelp = mateGroupButton(this, "btnHelp", QStringLiteral("帮助&H"));
    btnLoc = mateGroupButton(this, "btnLoc", QStringLiteral("定位行&G"));
    btnLoc->setToolTip(QStringLiteral("通过输入简码，可快速定位到某一明细行"));
    lSelID = new QLabel(this);
    lSelID->setObjectName(QStringLiteral("lSelID"));
    for (QWidget* w : {static_cast<QWidget*>(btnInsert), static_cast<QWidget*>(btnDelete), static_cast<QWidget*>(btnHelp),
                       static_cast<QWidget*>(btnLoc), static_cast<QWidget*>(lSelID)})
        second->addWidget(w);
    second->addWidget(new QLabel(QStringLiteral("可自定义多个组，每组商品或服务自行设置，便于按组选择"), this));
    second->addStretch();

    QStringList titles;
    for (const shared::BatchColumn& c : m_columns)
        titles << c.title;
    StringGrid1 = MakeLineGrid(this, QStringLiteral("StringGrid1"), 16, kMgCols, titles);
    StringGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    StringGrid1->setEnabled(false);
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Column 0 holds no group data, so the loop starts at 1. The width allows 8 pixels per GBK
    // byte of the title: four Chinese characters are 8 bytes and give 64 pixels.
    for (int c = 1; c < kMgCols; ++c) {
        StringGrid1->setColumnHidden(c, !m_columns.at(c).visible);
        if (m_columns.at(c).visible)
            StringGrid1->setColumnWidth(c, 8 * gbk::byteLength(m_columns.at(c).title));
    }
    // Set after the loop, which would otherwise overwrite it with the width taken from the title.
    if (m_options.fourDir)
        StringGrid1->setColumnWidth(kMgCode, 75);
    TMVarsGrid::NumberGridRows(StringGrid1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    NSelFW = PopupMenu1->addAction(QStringLiteral("选择服务项目"));
    NSelFW->setObjectName(QStringLiteral("NSelFW"));
    NSelFW->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    NLoc = PopupMenu1->addAction(QStringLiteral("定位行&G"));
    NLoc->setObjectName(QStringLiteral("NLoc"));
    QMenu* insert = PopupMenu1->addMenu(QStringLiteral("插入一行&I"));
    insert->setObjectName(QStringLiteral("NInsert"));
    NInsBefore = insert->addAction(QStringLiteral("前插一行"));
    NInsBefore->setObjectName(QStringLiteral("NInsBefore"));
    NInsAfter = insert->addAction(QStringLiteral("后插一行"));
    NInsAfter->setObjectName(QStringLiteral("NInsAfter"));
    NDelete = PopupMenu1->addAction(QStringLiteral("删除一行&R"));
    NDelete->setObjectName(QStringLiteral("NDelete"));
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu copies the buttons' enabled states each time it opens, so gridEntered and
    // SetEditButtons have to switch the buttons only.
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        NLoc->setEnabled(btnLoc->isEnabled());
        NDelete->setEnabled(btnDelete->isEnabled());
        NInsBefore->setEnabled(btnInsert->isEnabled());
        NInsAfter->setEnabled(btnInsert->isEnabled());
        PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(p));
    });
    // Adding the action to the dialog as well lets Ctrl+B work while the popup menu is closed.
    addAction(NSelFW);

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(second);
    root->addWidget(StringGrid1);

    connect(btnAdd, &QPushButton::clicked, this, &TMateGroup_F::btnAddClick);
    connect(btnOK, &QPushButton::clicked, this, &TMateGroup_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TMateGroup_F::btnCancelClick);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(btnHelp, &QPushButton::clicked, this, &TMateGroup_F::btnHelpClick);
    connect(btnLoc, &QPushButton::clicked, this, &TMateGroup_F::btnLocClick);
    connect(NLoc, &QAction::triggered, this, &TMateGroup_F::btnLocClick);
    connect(btnInsert, &QPushButton::clicked, this, &TMateGroup_F::btnInsertClick);
    connect(NInsBefore, &QAction::triggered, this, &TMateGroup_F::btnInsertClick);
    connect(NInsAfter, &QAction::triggered, this, [this] {
        TMVarsGrid::InsertGridRowBelow(StringGrid1);
        TMVarsGrid::NumberGridRows(StringGrid1);
    });
    connect(btnDelete, &QPushButton::clicked, this, &TMateGroup_F::btnDeleteClick);
    connect(NDelete, &QAction::triggered, this, &TMateGroup_F::btnDeleteClick);
    connect(NSelFW, &QAction::triggered, this, &TMateGroup_F::PickServiceForRow);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int col) {
        if (col == kMgCode || col == kMgName)
            PickGoodsForRow();
        else if (col == kMgClientId || col == kMgClientName)
            PickClientForRow();
    });
    // Keeps the current cell off the name column and column 0. It goes back to the column it came
    // from, or to the code column when that was the name column, column 0 or none: a step right
    // from the code lands on the name and returns to the code. Row 0 becomes row 1. selectCell
    // blocks the grid's signals, so this handler does not call itself.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int prevCol) {
        if (col == kMgName || col == 0)
            selectCell(row < 1 ? 1 : row, prevCol > 0 && prevCol != kMgName ? prevCol : kMgCode);
    });
    StringGrid1->installEventFilter(this);
    eMateGroup_Name->installEventFilter(this);

    TMVarsForms::SetupFormLook(this);
    btnOK->setEnabled(false);
    btnLoc->setEnabled(false);
    btnInsert->setEnabled(false);
    btnDelete->setEnabled(false);
    // Comes last, so that filling the form does not count as a change by the user.
    m_watch.reset();
}

// An empty word also ends the mode: ch goes back to '0', which btnCancelClick relies on. Any other
// word leaves ch alone, so StartNew sets it itself.
void TMateGroup_F::SetOprHint(const QString& word)
{
    if (word.isEmpty())
        ch = QLatin1Char('0');
    pOprHint->setText(word);
}

// Shows a stored group, one record per row. The group name is read from the first record alone,
// and an empty list leaves the form as it was. ch is not touched here, so the mode has to come
// through OpenMode.
void TMateGroup_F::LoadGroup(const QVariantList& records)
{
    if (records.isEmpty())
        return;
    eMateGroup_Name->setText(shared::RecordText(records.first().toMap(), QStringLiteral("MateGroup_Name")).trimmed());
    // Data starts at row 1, hence one row more than there are records: 3 records give 4 rows, and
    // record 0 goes to row 1.
    StringGrid1->setRowCount(records.size() + 1);
    // The order is that of the grid's columns: the field at position c goes to column c + 1, so a
    // column moved in the grid must move here too.
    static const char* const fields[] = {"Material_ID", "Material_Name", "Client_ID", "Client_Name",
                                         "Flow_Dest",   "Flow_Fee",      "Duty_Man",  "Mate_Num"};
    for (int r = 0; r < records.size(); ++r) {
        const QVariantMap rec = records.at(r).toMap();
        for (int c = 0; c < 8; ++c)
            SetGridCell(StringGrid1, c + 1, r + 1, shared::RecordText(rec, QString::fromLatin1(fields[c])));
    }
    TMVarsGrid::NumberGridRows(StringGrid1);
    lSelID->setText(QStringLiteral("共计：") + QString::number(records.size()) + QStringLiteral(" 行"));
    lSelID->show();
    selectCell(1, kMgCode);
    // Runs after the cells are filled, so a group just loaded counts as unmodified.
    m_watch.reset();
}

// True is the idle state, false the editing state. False does not enable saving or the row
// buttons, since gridEntered does that once the grid has the focus. btnLoc copies whatever state
// btnOK has at the end.
void TMateGroup_F::SetEditButtons(bool flag)
{
    btnAdd->setEnabled(flag);
    lSelID->setText(QStringLiteral("双击光标所在行选择") + m_options.goodsWord);
    lSelID->show();
    if (flag) {
        btnOK->setEnabled(false);
        lSelID->clear();
        btnInsert->setEnabled(false);
        btnDelete->setEnabled(false);
    }
    btnLoc->setEnabled(btnOK->isEnabled());
}

// SetEditButtons runs after EnableControls, so its states for btnAdd and btnLoc are the ones that
// remain.
void TMateGroup_F::StartNew()
{
    ch = QLatin1Char('A');
    TMVarsForms::EnableControls(this, false, 0);
    if (isVisible())
        eMateGroup_Name->setFocus();
    SetEditButtons(false);
    StringGrid1->setEnabled(true);
}

void TMateGroup_F::btnAddClick()
{
    SetOprHint(QStringLiteral("新建"));
    StartNew();
    selectCell(1, kMgCode);
    m_watch.reset();
}

// Moves the current cell without raising currentCellChanged, so the redirect set up in the
// constructor does not run. Row 0, column 0 and positions outside the grid are ignored silently,
// so a caller that needs a new row must call appendRowIfLast first.
void TMateGroup_F::selectCell(int row, int col)
{
    if (row < 1 || row >= StringGrid1->rowCount() || col < 1 || col >= StringGrid1->columnCount())
        return;
    const QSignalBlocker block(StringGrid1);
    StringGrid1->setCurrentCell(row, col);
}

void TMateGroup_F::appendRowIfLast(int row)
{
    // In a grid of 16 rows the last row is 15: 15 + 1 reaches the count, and the new count of 17
    // makes row 16 valid.
    if (row + 1 >= StringGrid1->rowCount()) {
        StringGrid1->setRowCount(row + 2);
        TMVarsGrid::NumberGridRows(StringGrid1);
    }
}

// Reaching the grid with the focus is what turns saving on; btnCancelClick turns it off again
// through SetEditButtons.
void TMateGroup_F::gridEntered()
{
    btnOK->setEnabled(true);
    btnLoc->setEnabled(true);
    btnInsert->setEnabled(true);
    btnDelete->setEnabled(true);
}

// Clears the fields in the shared CodeResult first, so that none are left from an earlier pick. An
// empty Material_ID counts as nothing chosen. id and name are overwritten in that case too, so
// callers must copy them to the grid only on true.
bool TMateGroup_F::pickGoods(QChar mode, const QString& text, const QString& condition, QString& id, QString& name)
{
    CodeResult.crFields.clear();
    const PickedRow picked = shared::PickGoods(text, condition, mode);
    id = picked.text("Material_ID");
    name = picked.text("Material_Name");
    return !id.isEmpty();
}

bool TMateGroup_F::pickClient(QString& id, QString& name)
{
    CodeResult.crFields.clear();
    const PickedRow picked = shared::PickClient(QString(), QString());
    id = picked.text("Client_ID");
    name = picked.text("Client_Name");
    return !id.isEmpty();
}

// Passes the text of the code cell to the picker, then writes code and name together. Next comes
// the client column if it is shown, otherwise the code cell of the next row, so goods can be
// entered one after another.
void TMateGroup_F::PickGoodsForRow()
{
    const int row = StringGrid1->currentRow();
    if (row < 1)
        return;
    QString id, name;
    if (!pickGoods(QLatin1Char('M'), GridCell(StringGrid1, kMgCode, row).trimmed(), QString(), id, name))
        return;
    SetGridCell(StringGrid1, kMgCode, row, id);
    SetGridCell(StringGrid1, kMgName, row, name);
    if (!StringGrid1->isColumnHidden(kMgClientName)) {
        selectCell(row, kMgClientName);
    } else {
        // The row has to exist before selectCell, which ignores a row beyond the end.
        appendRowIfLast(row);
        selectCell(row + 1, kMgCode);
    }
}

// Acts only from the code or name cell, because Ctrl+B can arrive while another column is current.
// The picker gets mode 'F' and no search text; the cells and the next position are then handled as
// in PickGoodsForRow.
void TMateGroup_F::PickServiceForRow()
{
    const int row = StringGrid1->currentRow();
    const int col = StringGrid1->currentColumn();
    if (row < 1 || (col != kMgCode && col != kMgName))
        return;
    QString id, name;
    if (pickGoods(QLatin1Char('F'), QString(), QStringLiteral(" "), id, name)) {
        SetGridCell(StringGrid1, kMgCode, row, id);
        SetGridCell(StringGrid1, kMgName, row, name);
        if (!StringGrid1->isColumnHidden(kMgClientName)) {
            selectCell(row, kMgClientName);
        } else {
            appendRowIfLast(row);
            selectCell(row + 1, kMgCode);
        }
    }
    if (!GridCell(StringGrid1, kMgCode, StringGrid1->currentRow()).trimmed().isEmpty())
        btnOK->setEnabled(true);
}

// Opens the picker without a search text; if nothing is chosen, both client cells stay as they
// were.
void TMateGroup_F::PickClientForRow()
{
    const int row = StringGrid1->currentRow();
    if (row < 1)
        return;
    QString id, name;
    if (!pickClient(id, name))
        return;
    SetGridCell(StringGrid1, kMgClientId, row, id);
    SetGridCell(StringGrid1, kMgClientName, row, name);
    selectCell(row, kMgDest);
}

// Moves the entry onward on Enter. With the client name shown the path is code, client name,
// kMgDest, kMgFee, kMgDuty and then the code cell of the next row, where the steps out of the code
// and client cells are made by the pickers. With it hidden, Enter opens the picker on an empty
// code cell, goes down one row in kMgNum and does nothing elsewhere.
void TMateGroup_F::GridEnter()
{
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    if (row < 1)
        return;
    auto downToCol = [&](int target) {
        appendRowIfLast(row);
        selectCell(row + 1, target);
    };
    if (StringGrid1->isColumnHidden(kMgClientName)) {
        if (col == kMgCode && GridCell(StringGrid1, kMgCode, row).trimmed().isEmpty())
            PickGoodsForRow();
        else if (col == kMgNum)
            downToCol(kMgNum);
        return;
    }
    switch (col) {
    case kMgCode:
        PickGoodsForRow();
        break;
    case kMgName:
        selectCell(row, kMgClientName);
        break;
    case kMgClientName:
        // Enter does not replace a client already filled in; a double click still opens the picker
        // for it.
        if (GridCell(StringGrid1, kMgClientId, row).trimmed().isEmpty())
            PickClientForRow();
        break;
    case kMgDest:
        selectCell(row, kMgFee);
        break;
    case kMgFee:
        selectCell(row, kMgDuty);
        break;
    default:
        downToCol(kMgCode);
    }
}

// Sees the keys before the grid does. Returning true swallows a key, while false or the base
// result lets the grid handle it, for instance by opening the cell editor.
bool TMateGroup_F::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == eMateGroup_Name && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The focus change sends FocusIn to the grid, which leads to gridEntered and so
            // enables saving.
            StringGrid1->setFocus();
            selectCell(1, kMgCode);
            return true;
        }
    }
    if (watched != StringGrid1)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn)
        gridEntered();
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        if (e->key() == Qt::Key_F5) {
            btnOKClick();
            return true;
        }
        if (e->modifiers() & Qt::AltModifier && e->key() == Qt::Key_Insert) {
            if (btnInsert->isEnabled())
                btnInsertClick();
            return true;
        }
        if (e->modifiers() & Qt::AltModifier && e->key() == Qt::Key_Delete) {
            if (btnDelete->isEnabled())
                btnDeleteClick();
            return true;
        }
        if (e->key() == Qt::Key_F2) {
            if (col == kMgCode || col == kMgName)
                PickGoodsForRow();
            return true;
        }
        if (enter) {
            GridEnter();
            return true;
        }
        // From here on the key would start typing into the cell. Keys without text, such as the
        // arrows, go on to the grid, while text aimed at column 0 or a hidden column is swallowed.
        const QString text = e->text();
        if (col <= 0 || StringGrid1->isColumnHidden(col) || text.isEmpty())
            return text.isEmpty() ? false : true;
        // Once the name is filled the code cannot be typed over, as the two would no longer match;
        // the picker replaces both.
        if (col == kMgCode && !GridCell(StringGrid1, kMgName, row).trimmed().isEmpty())
            return true;
        // Clients can be picked but not typed, which keeps ID and name a pair.
        if (col == kMgClientId || col == kMgClientName)
            return true;
        if ((col == kMgFee || col == kMgNum) && TMVarsFormat::IsBadNumKey(text.at(0), GridCell(StringGrid1, col, row)))
            return true;
    }
    if (event->type() == QEvent::KeyRelease && StringGrid1->currentColumn() == kMgCode)
        TMVarsGrid::ClearBadKeyRow(StringGrid1, kMgCode, QLatin1Char('M'));
    return QDialog::eventFilter(watched, event);
}

// Returns true when the input is refused. CheckMateGroup works on a copy of the grid and can
// change the fees in it, so fees that differ are written back to the grid, even when a fault was
// found.
bool TMateGroup_F::CheckInput()
{
    shared::BatchTable t = shared::ReadBatchTable(StringGrid1);
    const std::optional<Fault> fault = CheckMateGroup(eMateGroup_Name->text(), t, m_options, TDBVarUnit::CurComUnit_ID);
    for (int r = 1; r < t.rowCount(); ++r)
        if (GridCell(StringGrid1, kMgFee, r) != t.at(r, kMgFee))
            SetGridCell(StringGrid1, kMgFee, r, t.at(r, kMgFee));
    if (!fault)
        return false;
    ReportFault(this, *fault, [this](int row, int col) {
        StringGrid1->setFocus();
        selectCell(row, col);
    });
    return true;
}

// The input check and the duplicate name test both come before SaveMateGroup, so nothing is
// written for a refused group.
void TMateGroup_F::btnOKClick()
{
    if (!SaveCheckPassed(btnOK, [this] { return CheckInput(); }))
        return;
    const QString name = eMateGroup_Name->text();
    // Only a new group is tested: when a group is modified, its own name is expected to exist
    // already.
    if (ch == QLatin1Char('A') && MateGroupExists(name)) {
        TMVarsMsg::ShowWarning(QStringLiteral("此组名称已存在！"));
        eMateGroup_Name->setFocus();
        return;
    }
    TDBVarProgress::StepBusy(10);
    const bool ok = SaveMateGroup(name, shared::ReadBatchTable(StringGrid1), TDBVarUnit::CurComUnit_ID, [](int r, int rows) {
        // Progress runs from 10 to 100: with 30 rows, row 15 gives 45 + 10 = 55.
        TDBVarProgress::StepBusy(qRound(r * 90.0 / rows) + 10);
    });
    TDBVarProgress::EndBusy();
    if (!ok) {
        // The dialog stays open with its input, and the button is on again for another attempt.
        btnOK->setEnabled(true);
        return;
    }
    TDBVarUnit::DocSaved = true;
    // closeEvent asks about unsaved work only while btnOK is enabled, so it goes off before
    // close().
    btnOK->setEnabled(false);
    close();
}

// Asks only when there is a name, saving is enabled and something changed; a true answer from
// AskAbandon leaves the form as it is.
void TMateGroup_F::btnCancelClick()
{
    if (!eMateGroup_Name->text().isEmpty() && btnOK->isEnabled() && m_watch.isModified() && TMVarsMsg::AskAbandon(ch))
        return;
    TMVarsForms::DisableControls(this, true, 0);
    SetEditButtons(true);
    // Must come after the question, since AskAbandon is given the mode that this resets.
    SetOprHint(QString());
    TMVarsGrid::ClearGrid(StringGrid1);
    TDBVarUnit::DocSaved = false;
    m_watch.reset();
}

void TMateGroup_F::btnHelpClick()
{
    QString text = QStringLiteral("录入新数据时，请先点击 新建 按钮！\r\nF2：              弹出代码选择框\r\nF5：              保存\r\n");
    if (btnInsert->isVisible())
        text += QStringLiteral("Alt + Insert：插入一行\r\nAlt + Delete：删除一行\r\n");
    TMVarsMsg::ShowHelp(text + QStringLiteral("\r\n"));
}

// The condition leaves out goods whose code begins with FW. The pick serves only as a search key:
// its code is looked up in the grid and no cell is written.
void TMateGroup_F::btnLocClick()
{
    QString id, name;
    const QString cond = QStringLiteral(" and substring(") + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
                         + QStringLiteral(")<>'FW' ");
    if (pickGoods(QLatin1Char('M'), QString(), cond, id, name))
        TMVarsGrid::LocateGridRow(id, StringGrid1, kMgCode);
}

void TMateGroup_F::btnInsertClick()
{
    // Later rows shift down, so the row numbers are written again.
    TMVarsGrid::InsertGridRow(StringGrid1);
    TMVarsGrid::NumberGridRows(StringGrid1);
}

void TMateGroup_F::btnDeleteClick()
{
    // Rows are renumbered only after a deletion; a declined question leaves the grid alone.
    if (TMVarsGrid::AskDeleteGridRow(StringGrid1))
        TMVarsGrid::NumberGridRows(StringGrid1);
}

// The callback saves through btnOKClick, which on success calls close() itself. btnOK is disabled
// by then, so the inner close event does not ask again.
void TMateGroup_F::closeEvent(QCloseEvent* event)
{
    if (!shared::AskCloseUnsaved(event, btnOK->isEnabled() && btnOK->isVisible() && m_watch.isModified(),
                                 [this] { btnOKClick(); }))
        return;
    TDBVarProgress::EndBusy();
    QDialog::closeEvent(event);
}

} // namespace masterdata
