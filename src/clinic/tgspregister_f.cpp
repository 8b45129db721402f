/*
 * Builds a record editor at run time from a register's declaration: the list of boxes decides the
 * controls, the grid columns, the checks and the Enter jumps. Controls are not kept in members;
 * they are named "e" plus the column, and box() finds them again by that name. TRecordEditor
 * drives the work through the overrides: LoadRecord() fills the boxes, values() reads them back
 * and Write() hands them to SaveGspRecord(). The grid below has its own query, opened at the first
 * showing and reopened when the editor goes idle, with m_gridOpened telling the two cases apart.
 */
#include "clinic/tgspregister_f.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "clinic/gspregisters.h"
#include "core/form/formbuilder.h"
#include "core/form/inputcheck.h"
#include "core/formlook.h"
#include "core/grid/gridmenu.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/globals.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/launchers/openedwindow.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/pickspec.h"
#include "shared/pickers/valuelists.h"
#include "shared/query/querycommands.h"
#include "shared/query/tqueryform.h"

namespace clinic {

namespace {

// The Enter of the number pad arrives with KeypadModifier set, so that modifier is let through;
// Shift+Enter or Ctrl+Enter does not count.
bool gspEnterKey(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier);
}

// The kinds whose box holds a code and has a read-only name beside it. Ask this before
// namePanelColumn(), which answers Material_Name for any kind but Store.
bool hasNamePanel(GspKind kind) { return kind == GspKind::Store || kind == GspKind::Goods; }

QString namePanelColumn(GspKind kind)
{
    return kind == GspKind::Store ? QStringLiteral("StorePos_Name") : QStringLiteral("Material_Name");
}

// A stored number as its box shows it.
QString gspNumberText(const QVariant& v, bool zeroEmpty)
{
    if (v.isNull())
        return {};
    // Text that is no number is shown trimmed instead of being turned into 0.
    bool isNumber = false;
    const double d = v.toDouble(&isNumber);
    if (!isNumber)
        return v.toString().trimmed();
    if (d == 0 && zeroEmpty)
        return {};
    // Fifteen significant digits drop trailing zeros and binary remainders: 2.50 shows as 2.5, and
    // 0.1 + 0.2 as 0.3.
    return QString::number(d, 'g', 15);
}

} // namespace

// The grid is the QObject parent, so it deletes the switch and m_grid stays valid for the switch's
// whole life.
GridColumnSwitch::GridColumnSwitch(TDataGrid* grid, const QString& field)
    : QObject(grid), m_grid(grid), m_field(field)
{
    setObjectName(grid->objectName() + field);
}

// The column is looked up by field at each call, so no index is kept that could go stale. A field
// the grid does not have reads as hidden, and setting it does nothing.
bool GridColumnSwitch::isVisible() const
{
    const int c = m_grid->columnIndex(m_field);
    return c >= 0 && m_grid->isColumnVisible(c);
}

void GridColumnSwitch::setVisible(bool visible)
{
    const int c = m_grid->columnIndex(m_field);
    if (c >= 0)
        TMVarsGrid::SetMaskColVisible(m_grid, c, visible);
}

// m_reg is a reference, so the register must outlive the window. The boxes have to be built before
// setFirstEdit() and setLastEdit(), because box() finds them by name and gives null until they
// exist.
TGspRegister_F::TGspRegister_F(const GspRegister& reg, QWidget* parent)
    : TRecordEditor({QLatin1String(reg.formClass), QLatin1String(reg.table), QStringLiteral("ListNo")}, parent), m_reg(reg)
{
    buildBoxes();
    buildGrid();
    buildMenu();
    btnQry->hide();
    // Cancel keeps the checker's name in its recent-input list before the boxes are emptied.
    disconnect(btnCancel, &QPushButton::clicked, this, nullptr);
    // The disconnect above removed this window's reactions to the click, so the handler has to
    // call btnCancelClick() itself; without that call Cancel would do no more than remember the
    // name.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        rememberChecker();
        btnCancelClick();
    });
    setFirstEdit(box(QLatin1String(m_reg.firstBox)));
    setLastEdit(box(QStringLiteral("Remark")));
    FormCreate();
    PresetNew();
}

// findChild searches all levels, so a box wrapped in a cell together with its button or unit is
// found too. Null when the register has no such column; callers rely on qobject_cast passing that
// null on.
QWidget* TGspRegister_F::box(const QString& column) const
{
    return pBack->findChild<QWidget*>(QLatin1Char('e') + column);
}

QToolButton* TGspRegister_F::pickButton(const QString& column) const
{
    return pBack->findChild<QToolButton*>(QLatin1Char('e') + column + QStringLiteral("Btn"));
}

// The panel is named after the kind and not after the box's column, so a register can have one
// Store box and one Goods box with panels of their own, but not two of the same kind. Null for
// other kinds and unknown columns.
QLineEdit* TGspRegister_F::namePanel(const QString& column) const
{
    const GspBox* b = m_reg.box(column);
    return b && hasNamePanel(b->kind) ? pBack->findChild<QLineEdit*>(QLatin1Char('e') + namePanelColumn(b->kind)) : nullptr;
}

void TGspRegister_F::buildBoxes()
{
    FormBuilder b(pBack);
    QGridLayout* grid = backGrid();
    int at = 0;
    for (const GspBox& g : m_reg.boxes) {
        const QByteArray name = g.name().toLatin1();
        const QString column = QLatin1String(g.column);
        // control is the input itself; cell is set when the input shares its place with a button,
        // a name or a unit, and then goes into the layout in its stead.
        QWidget* control = nullptr;
        QWidget* cell = nullptr;
        if (g.kind == GspKind::Date) {
            auto* d = b.make<QDateEdit>(name.constData());
            d->setCalendarPopup(true);
            d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            control = d;
            if (m_reg.checkTimesFollowDate)
                connect(d, &QDateEdit::dateChanged, this, [this] { SetCheckTimes(); });
        } else if (g.kind == GspKind::Time) {
            auto* t = b.make<QDateTimeEdit>(name.constData());
            t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
            control = t;
        } else {
            auto* e = b.make<QLineEdit>(name.constData());
            // A limit of 0 leaves the line edit's own maximum in force.
            if (g.limit > 0)
                e->setMaxLength(g.limit);
            if (g.numeric())
                NumberKeys::install(e, true);
            control = e;
            if (hasNamePanel(g.kind) || g.kind == GspKind::History) {
                cell = new QWidget(pBack);
                auto* row = new QHBoxLayout(cell);
                row->setContentsMargins(0, 0, 0, 0);
                row->addWidget(e);
                QToolButton* button = b.pickButton(e);
                row->addWidget(button);
                // column is captured by value: it is a local of this loop pass and is gone by the
                // time the button is clicked.
                connect(button, &QToolButton::clicked, this, [this, column] { BoxButtonClick(column); });
                if (hasNamePanel(g.kind)) {
                    const QByteArray panel = (QLatin1Char('e') + namePanelColumn(g.kind)).toLatin1();
                    auto* n = b.make<QLineEdit>(panel.constData());
                    n->setReadOnly(true);
                    n->setFocusPolicy(Qt::NoFocus);
                    row->addWidget(n, 1);
                    // textChanged fires for typing and for setText() alike, so the name follows
                    // the code whether the user, the picker or LoadRecord() changes it.
                    connect(e, &QLineEdit::textChanged, this, [this, column] { lookUpName(column); });
                }
            }
        }
        // An empty string means "none" in the declaration's texts (unit, caption, required,
        // enterTo). They are tested by their first character, so they must not be null pointers.
        if (*g.unit) {
            cell = new QWidget(pBack);
            auto* row = new QHBoxLayout(cell);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(control, 1);
            row->addWidget(new QLabel(QString::fromUtf8(g.unit), cell));
        }
        const QByteArray labelName = ("l" + QByteArray(g.column));
        QLabel* label = b.label(labelName.constData(), QString::fromUtf8(g.label));
        // A check time opens its block of readings on a row of its own.
        if (g.kind == GspKind::Time && at % 2)
            ++at;
        // Two label and box pairs stand in a row: at = 5 gives row 2, label in column 2, box in
        // column 3. A check time due at 3 is moved to 4 first, which is row 2, column 0.
        grid->addWidget(label, at / 2, (at % 2) * 2);
        grid->addWidget(cell ? cell : control, at / 2, (at % 2) * 2 + 1);
        ++at;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

void TGspRegister_F::buildGrid()
{
    dxDBGrid1 = new TDataGrid(QStringLiteral("dxDBGrid1"), this);
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    // 序号 first, a code's name beside it, then the boxes' columns and the view's others.
    dxDBGrid1->addColumn(QStringLiteral("ListNo"));
    for (const GspBox& g : m_reg.boxes) {
        // The heading falls back on the box's label when no caption is declared, and blanks inside
        // it are removed, so a label "备 注" heads its column as "备注".
        dxDBGrid1->addColumn(QLatin1String(g.column), QString::fromUtf8(*g.caption ? g.caption : g.label).remove(QLatin1Char(' ')));
        if (hasNamePanel(g.kind))
            dxDBGrid1->addColumn(namePanelColumn(g.kind));
    }
    for (const auto& [field, caption] : m_reg.gridOnly) {
        QString text = QString::fromUtf8(caption);
        if (QLatin1String(field) == QLatin1String("Gen_Name") && SysPara.EditionNo == '5')
            text = QStringLiteral("商品名");
        dxDBGrid1->addColumn(QLatin1String(field), text);
    }
    for (const QString& field : m_reg.hidden + m_reg.firstHidden)
        new GridColumnSwitch(dxDBGrid1, field);
    hideAlwaysHidden();
    // These columns are hidden once, here, and stay out of hideAlwaysHidden(), so the menu's
    // show-all item can bring them back for good.
    for (const QString& field : m_reg.firstHidden)
        TMVarsGrid::SetColVisible(dxDBGrid1, dxDBGrid1->columnIndex(field), false);
    // The grid is no input box: the modes leave it alone.
    SetControlTag(dxDBGrid1, -1);
    // The view, headers and scroll bars inside the grid are widgets of their own, so they get the
    // tag as well.
    for (QWidget* w : dxDBGrid1->findChildren<QWidget*>())
        SetControlTag(w, -1);
    // Stretch 0 against 1 keeps the boxes at their natural height and gives spare height to the
    // grid.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) {
        outer->setStretchFactor(pBack, 0);
        outer->addWidget(dxDBGrid1, 1);
    }
}

// Runs when the grid is built and again after the menu has shown all fields, since that item would
// otherwise reveal these columns too.
void TGspRegister_F::hideAlwaysHidden()
{
    for (const QString& field : m_reg.hidden)
        TMVarsGrid::SetColVisible(dxDBGrid1, dxDBGrid1->columnIndex(field), false);
}

void TGspRegister_F::buildMenu()
{
    pmdxGrid = new QMenu(this);
    pmdxGrid->setObjectName(QStringLiteral("pmdxGrid"));
    const QList<QAction*> columns =
        AddGridMenuItems(dxDBGrid1, pmdxGrid, {QStringLiteral("NColumnSet"), QStringLiteral("NHideField"), QStringLiteral("NViewAllField"),
                                               QStringLiteral("NFixCol"), QStringLiteral("NViewFixCol")});
    // The indexes follow the order of the names passed above: 2 is NViewAllField, 3 NFixCol, 4
    // NViewFixCol. Whoever reorders or extends that list must adapt them.
    QAction* viewFixed = columns.at(4);
    viewFixed->setEnabled(false);
    // Qt runs slots in the order they were connected, so whatever AddGridMenuItems() connected to
    // this item runs first and the hiding comes after it.
    connect(columns.at(2), &QAction::triggered, this, [this, viewFixed] {
        viewFixed->setEnabled(false);
        hideAlwaysHidden();
    });
    // The item for showing fixed columns is enabled once a column has been fixed, and switched off
    // again by its own use or by showing all fields.
    connect(columns.at(3), &QAction::triggered, viewFixed, [viewFixed] { viewFixed->setEnabled(true); });
    connect(viewFixed, &QAction::triggered, viewFixed, [viewFixed] { viewFixed->setEnabled(false); });
    pmdxGrid->addSeparator();
    AddGridMenuItems(dxDBGrid1, pmdxGrid, {QStringLiteral("NSearchSel")});
    shared::AddQueryItem(this, pmdxGrid, "NShowAll", QStringLiteral("显示所有记录"), QKeySequence(), [this] { RefreshGrid(); });
    AddGridMenuItems(dxDBGrid1, pmdxGrid, {QStringLiteral("NSearchNotSel")});
    pmdxGrid->addSeparator();
    // CurFuncCaption is read when the item is clicked, not when the menu is built, so the file
    // gets the caption valid at that moment.
    shared::AddQueryItem(this, pmdxGrid, "NSaveExcel", QStringLiteral("存成 EXCEL 文件"), QKeySequence(), [this] {
        shared::SaveGridToExcel(this, dxDBGrid1, TMVarsForms::CurFuncCaption, TMVarsForms::CurFuncCaption);
    });
    shared::AddQueryItem(this, pmdxGrid, "NPrint", QStringLiteral("打印"), QKeySequence(),
                         [this] { shared::PrintGridFile(dxDBGrid1, QString()); });
    QTableView* view = dxDBGrid1->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the click in the coordinates of its viewport, so the viewport does the
    // mapping; mapping from the view itself would shift the menu by the size of the headers.
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { pmdxGrid->popup(view->viewport()->mapToGlobal(at)); });
}

// Closing before opening makes the query run afresh, so records saved since the last opening
// appear.
void TGspRegister_F::RefreshGrid()
{
    dxDBGrid1->model()->close();
    dxDBGrid1->model()->open(m_reg.gridSql());
    m_gridOpened = true;
}

// Takes the date of the first date box in the declaration, or LogDateValue when the register has
// none.
void TGspRegister_F::SetCheckTimes()
{
    QDate date = TMVarsFormat::LogDateValue;
    for (const GspBox& g : m_reg.boxes)
        if (g.kind == GspKind::Date)
            if (auto* d = qobject_cast<QDateEdit*>(box(QLatin1String(g.column)))) {
                date = d->date();
                break;
            }
    // The clock is read once, so several check times get the same value. Rebuilding the time from
    // hour, minute and second drops the milliseconds: 14:05:09.640 is stored as 14:05:09.
    const QTime now = QTime::currentTime();
    for (const GspBox& g : m_reg.boxes)
        if (g.kind == GspKind::Time)
            if (auto* t = qobject_cast<QDateTimeEdit*>(box(QLatin1String(g.column))))
                t->setDateTime(QDateTime(date, QTime(now.hour(), now.minute(), now.second())));
}

QVariantMap TGspRegister_F::values() const
{
    QVariantMap v;
    for (const GspBox& g : m_reg.boxes) {
        QWidget* w = box(QLatin1String(g.column));
        // QDateEdit derives from QDateTimeEdit, so this cast succeeds for date boxes too. The test
        // on the kind sends them on to the next branch, where they yield a plain date.
        if (auto* t = qobject_cast<QDateTimeEdit*>(w); t && g.kind == GspKind::Time)
            v.insert(QLatin1String(g.column), t->dateTime());
        else if (auto* d = qobject_cast<QDateEdit*>(w))
            v.insert(QLatin1String(g.column), d->date());
        else
            v.insert(QLatin1String(g.column), InputCheck::valueOf(w));
    }
    return v;
}

QStringList TGspRegister_F::TrimmedFields() const
{
    QStringList fields;
    for (const GspBox& g : m_reg.boxes)
        if (g.trimmed)
            fields << QLatin1String(g.column);
    return fields;
}

// An empty record changes nothing, neither the boxes nor the modified flag.
void TGspRegister_F::LoadRecord(const QVariantMap& record)
{
    if (record.isEmpty())
        return;
    // Setting a date can fire SetCheckTimes() and overwrite the check times with the current time
    // of day. The stored times win because they are loaded afterwards, so in a register with
    // checkTimesFollowDate the date must be declared before the times.
    for (const GspBox& g : m_reg.boxes) {
        const QString column = QLatin1String(g.column);
        const QVariant value = shared::RecordValue(record, column);
        QWidget* w = box(column);
        if (g.kind == GspKind::Time) {
            if (auto* t = qobject_cast<QDateTimeEdit*>(w); t && value.toDateTime().isValid())
                t->setDateTime(value.toDateTime());
        } else if (g.kind == GspKind::Date) {
            // A date box cannot show "no date", so an invalid stored value is skipped and the box
            // keeps what it had.
            if (auto* d = qobject_cast<QDateEdit*>(w); d && value.toDate().isValid())
                d->setDate(value.toDate());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            QString text = g.numeric() || g.kind == GspKind::Store ? gspNumberText(value, g.zeroShownEmpty) : value.toString();
            if (g.trimmed)
                text = text.trimmed();
            e->setText(text);
            // setText() above may already have looked the name up; the name that came with the
            // record replaces it.
            if (QLineEdit* panel = namePanel(column))
                panel->setText(shared::RecordValue(record, namePanelColumn(g.kind)).toString());
        }
    }
    // Has to come last, so that filling the boxes does not count as an edit by the user.
    setModified(false);
}

// Reads within the current unit. A key that is no number becomes 0.
QVariantMap TGspRegister_F::ReadRecord(const QString& recordKey) const
{
    return ReadGspRecord(m_reg, recordKey.toInt(), TDBVarUnit::CurComUnit_ID);
}

// An empty result empties the panel, and Checks() takes an empty store panel as the sign of a
// wrong store code.
void TGspRegister_F::lookUpName(const QString& column)
{
    const GspBox* g = m_reg.box(column);
    QLineEdit* panel = namePanel(column);
    auto* e = qobject_cast<QLineEdit*>(box(column));
    if (!g || !panel || !e)
        return;
    panel->setText(g->kind == GspKind::Store ? GspStoreName(e->text(), TDBVarUnit::CurComUnit_ID) : GspGoodsName(e->text()));
}

void TGspRegister_F::BoxButtonClick(const QString& column)
{
    const GspBox* g = m_reg.box(column);
    auto* e = qobject_cast<QLineEdit*>(box(column));
    if (!g || !e || !e->isEnabled())
        return;
    if (g->kind == GspKind::History) {
        // What stands in the box is saved before the list opens, so a name just typed is already
        // part of the list.
        DBVar->SaveInputHis(e);
        DBVar->PickInputHis(e);
        return;
    }
    // History has returned above and no other kind gets a button, so this is Store or Goods.
    // Stores are limited to the current unit.
    const PickedRow picked = g->kind == GspKind::Store
                                 ? shared::PickStore(e->text(), QStringLiteral(" and ComUnit_ID=")
                                                                    + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' '))
                                 : shared::PickGoods(e->text(), QStringLiteral(" "), QLatin1Char('M'));
    if (!picked)
        return;
    // The picked row is read by the box's own column name, so the picker's result must carry a
    // column of that name.
    PutPicked(e, picked.text(column));
}

void TGspRegister_F::rememberChecker()
{
    for (const GspBox& g : m_reg.boxes)
        if (g.kind == GspKind::History)
            DBVar->SaveInputHis(box(QLatin1String(g.column)));
}

void TGspRegister_F::Checks(InputCheck& check)
{
    for (const GspBox& g : m_reg.boxes) {
        QWidget* w = box(QLatin1String(g.column));
        // required holds the message itself; an empty one makes the box optional.
        if (*g.required)
            check.required(w, QString::fromUtf8(g.required));
        if (g.kind == GspKind::Store) {
            const QLineEdit* panel = namePanel(QLatin1String(g.column));
            check.rule(w, panel && panel->text().isEmpty(), QStringLiteral("仓库输入错误！"), MsgKind::Error);
        }
        // GspNumber() needs somewhere to put the value; the check uses just its verdict.
        double ignored = 0;
        if (g.kind == GspKind::Number)
            check.rule(w, !GspNumber(InputCheck::valueOf(w), ignored), QString::fromUtf8(g.label) + QStringLiteral("录入错误！"));
    }
}

void TGspRegister_F::PresetNew()
{
    for (const GspBox& g : m_reg.boxes) {
        QWidget* w = box(QLatin1String(g.column));
        // defaultDays counts from LogDateValue: 0 gives that day, 7 the day a week later.
        if (auto* d = qobject_cast<QDateEdit*>(w); d && g.kind == GspKind::Date)
            d->setDate(TMVarsFormat::LogDateValue.addDays(g.defaultDays));
        else if (g.kind == GspKind::History)
            if (auto* e = qobject_cast<QLineEdit*>(w))
                e->setText(TMVarsFiles::ReadFirstLine(TDBVar::InputHisFile(e)));
    }
    // Called outright because setDate() emits nothing when the date stays the same, and the signal
    // is connected just for registers whose times follow the date.
    SetCheckTimes();
}

// Gives false when there is no pick specification, when the user picks nothing, or when the picked
// row has a blank ListNo. recordKey is written after a pick only.
bool TGspRegister_F::PickRecord(QChar, QString& recordKey)
{
    const std::optional<shared::PickSpec> spec = shared::ValueListPickSpec(shared::CurrentPickEnv(), QLatin1String(m_reg.picker), QString(), QString());
    if (!spec)
        return false;
    const PickedRow picked = shared::ShowPick(*spec);
    if (!picked)
        return false;
    recordKey = picked.text(QStringLiteral("ListNo")).trimmed();
    return !recordKey.isEmpty();
}

void TGspRegister_F::Loaded(QChar mode)
{
    if (mode == QLatin1Char('E'))
        TMVarsForms::SetFocusSelect(box(QLatin1String(m_reg.firstBox)), true);
}

bool TGspRegister_F::Write(QChar mode)
{
    // This happens before the save, so the name of a new record is remembered even if
    // SaveGspRecord() then fails.
    if (mode == QLatin1Char('A'))
        rememberChecker();
    GspRecord r;
    r.mode = mode;
    r.unit = TDBVarUnit::CurComUnit_ID;
    r.listNo = key.toInt();
    r.values = values();
    r.inputDate = TMVarsFormat::LogDateValue;
    r.inputMan = CurOperator.Operator_Name;
    return SaveGspRecord(m_reg, r);
}

// Before the first showing there is no open query to renew; showEvent() opens it then.
void TGspRegister_F::Idled()
{
    if (m_gridOpened)
        RefreshGrid();
}

bool TGspRegister_F::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // F5 saves whatever the state of 保存: the checks come first, also when idle.
        if (k->key() == Qt::Key_F5) {
            // The save goes ahead when CheckInput() returns false. The key is consumed in both
            // cases, so the base class does not see F5.
            if (!CheckInput())
                btnOKClick();
            return true;
        }
        if (gspEnterKey(k)) {
            // A box with an enterTo column sends Enter there and the key ends here; from a box
            // without one it goes on to the base class's handling.
            for (const GspBox& g : m_reg.boxes) {
                if (!*g.enterTo || watched != box(QLatin1String(g.column)))
                    continue;
                TMVarsForms::SetFocusSelect(box(QLatin1String(g.enterTo)), true);
                return true;
            }
        }
    }
    return TRecordEditor::eventFilter(watched, event);
}

void TGspRegister_F::showEvent(QShowEvent* event)
{
    TRecordEditor::showEvent(event);
    if (!m_gridOpened)
        RefreshGrid();
}

void TGspRegister_F::closeEvent(QCloseEvent* event)
{
    TRecordEditor::closeEvent(event);
    // The base class can refuse the close, in which case the window lives on and its grid must
    // stay open. The layout is saved while the query is still open.
    if (event->isAccepted()) {
        TMVarsGrid::SaveGridLayout(dxDBGrid1);
        dxDBGrid1->model()->close();
    }
}

} // namespace clinic
