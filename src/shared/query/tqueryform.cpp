/*
 * Drives a declared query window: a condition panel over a result grid, with an optional grid of
 * document lines below it. The constructor builds the controls, a member adds its commands, and
 * FormCreate then opens the query without rows, fills the field list from the result and connects
 * the command table. On a search the editors are gathered into a ConditionInput, m_conditions
 * turns them into SQL, QuerySql joins that to the base, unit and rights terms, and RunQuery opens
 * the grid's model. Loading the model or moving the focused row reloads the lower grid. The window
 * can stand alone, run modally or sit inside another panel, and m_embedded decides whether it
 * touches the program's shared caption and progress display.
 */
#include "shared/query/tqueryform.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/coderesult.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/shared.h"
#include "shared/query/querycommands.h"
#include "core/missingname.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/outside.h"
#include "core/statement.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "shared/tools/excelexport.h"

namespace shared {

namespace {

// The leading spaces belong to the words: the chosen text goes to m_conditions as it stands, and
// defaultCondition must return the same spelling to be found in the list. buildPanel adds the two
// tests for empty after these.
const QStringList kConditions = {QStringLiteral("包含"), QStringLiteral(" ="), QStringLiteral(" >"), QStringLiteral(" <"),
                                 QStringLiteral(" >="), QStringLiteral(" <="), QStringLiteral("不等于"),
                                 QStringLiteral("左包含"), QStringLiteral("右包含")};

// The hint shown beside the field list; a value outside the listed kinds gives an empty text.
QString kindHint(FieldKind k)
{
    switch (k) {
    case FieldKind::Text: return QStringLiteral("（字符）");
    case FieldKind::Code: return QStringLiteral("（代码）");
    case FieldKind::Date: return QStringLiteral("（日期）");
    case FieldKind::Number: return QStringLiteral("（数字）");
    case FieldKind::Real: return QStringLiteral("（实数）");
    }
    return {};
}

// The comparison a newly chosen field starts with. Each text must match an entry of kConditions
// exactly, blanks included, because eFieldClick looks it up with findText, and a miss would leave
// the condition list with nothing selected.
QString defaultCondition(FieldKind k)
{
    switch (k) {
    case FieldKind::Text: return QStringLiteral("包含");
    case FieldKind::Code:
    case FieldKind::Date: return QStringLiteral(" =");
    case FieldKind::Number: return QStringLiteral(" >=");
    case FieldKind::Real: return QStringLiteral(" >");
    }
    return {};
}

// The field list's colours: names and kinds blue, dates and numbers green, short codes purple.
QColor captionColor(const QString& c)
{
    // The tests run from top to bottom and the first match wins, so a caption holding both 名称 and
    // 日期 is blue, not green.
    if (c.contains(QStringLiteral("名称")) || c.contains(QStringLiteral("类型")) || c == QStringLiteral("客户")
        || c == QStringLiteral("付款方式") || c == QStringLiteral("仓库"))
        return Qt::blue;
    if (c.contains(QStringLiteral("日期")) || c.contains(QStringLiteral("票号")) || c.contains(QStringLiteral("批号"))
        || c == QStringLiteral("供应商"))
        return Qt::darkGreen;
    if (c.contains(QStringLiteral("简码")))
        return QColor(128, 0, 128);
    // The default QColor is invalid, which learnFields takes as the sign to leave the entry in its
    // normal colour and weight.
    return {};
}

// Qt reports the main Enter key and the one on the number pad as different keys; both count here.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// The object name is set only when one is given, so plain captions cannot be found by name.
QLabel* label(const QString& text, QWidget* parent, const QString& name = {})
{
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

} // namespace

// Only builds the controls. Whatever calls an override, such as ApplyFieldVisibility, waits for
// FormCreate, since a virtual call from this constructor would not reach the derived class. The
// base SQL must already hold a WHERE part, because filters are appended to it as " and ...".
TQueryForm::TQueryForm(const QueryDeclaration& declaration, QWidget* parent)
    : QWidget(parent), m_decl(declaration), m_base{declaration.baseSql, {}},
      m_conditions(declaration.variant, core::ActiveIsFirebird())
{
    setObjectName(declaration.formName);
    // The controls exist from here on, so that a member may add its commands before FormCreate.
    buildPanel();
}

TQueryForm::~TQueryForm() = default;

// The model of the current upper grid, so its result changes when SwitchPage puts another grid in
// place; null until buildPanel has made the grid.
TQueryModel* TQueryForm::query() const { return dxDBGrid1 ? dxDBGrid1->model() : nullptr; }
TQueryModel* TQueryForm::lowerQuery() const { return m_lowerGrid ? m_lowerGrid->model() : nullptr; }

// Second half of the construction, to be run once after the member has added its commands and rows
// of the command table. A second run would add the columns again and connect each command twice.
void TQueryForm::FormCreate()
{
    cbDate->setChecked(SysPara.CheckedQryDate == QLatin1String("Y"));
    setWindowTitle(TMVarsForms::NewFormTitle);
    // The login date counts as today when it is valid; the computer's clock is only the fallback.
    const QDate today = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    eEndDate->setDate(today);
    // With today at 2024-05-17 the range starts on 2024-05-17 if QryDateToday is "Y", otherwise on
    // 2024-05-01.
    eBeginDate->setDate(SysPara.QryDateToday == QLatin1String("Y") ? today : QDate(today.year(), today.month(), 1));
    // Set after the first dates, so that only a change by the user ticks the range.
    connect(eBeginDate, &QDateEdit::dateChanged, this, [this] { cbDate->setChecked(true); });
    connect(eEndDate, &QDateEdit::dateChanged, this, [this] { cbDate->setChecked(true); });

    // The declared columns first, in their order; the result's own columns follow them.
    for (const QueryField& f : m_decl.fields) {
        // The column index returned here is needed at once for the footer; a field without a
        // footer gets none set.
        const int c = dxDBGrid1->addColumn(f.fieldName, f.caption, f.width);
        if (f.footer != QueryField::NoFooter)
            dxDBGrid1->setColumnFooter(c, f.footer == QueryField::Sum ? TDataGrid::SumSummary : TDataGrid::CountSummary);
    }
    // The fields become known without reading a row.
    query()->open(m_base.sql + QStringLiteral(" and 1=0 ") + m_decl.groupBy, m_base.values);
    // Must come before learnFields, which reads the hidden and offered names that the override
    // registers through hideField and offerOnly.
    ApplyFieldVisibility();
    learnFields();
    eDate->setDate(today);
    TMVarsGrid::SetGridNumFormats(dxDBGrid1);
    // Connects what is in the command table at this moment, so it comes last.
    wireCommands();
}

// Rebuilds the field list and three parallel lists (caption, field name, kind) that share one
// index. The field list itself holds only the offered fields after an empty entry, so its index
// does not fit the parallel lists; eFieldClick goes from one to the other by caption. Safe to
// repeat, as everything is cleared first, and SwitchPage relies on that.
void TQueryForm::learnFields()
{
    TQueryModel* q = query();
    eField->clear();
    // Entry 0 stands for no field: chooseField selects it for an empty caption and offeredCaptions
    // skips it.
    eField->addItem(QString());
    m_captions.clear();
    m_captionFields.clear();
    m_kinds.clear();
    const bool declared = !m_decl.fields.isEmpty();
    QList<QueryField> fields = m_decl.fields;
    // Without declared fields the result describes itself: each of its fields is taken with its
    // name as the caption.
    if (!declared)
        for (int f = 0; f < q->fieldCount(); ++f)
            fields.append({q->fieldName(f), q->fieldName(f)});
    QFont bold = eField->font();
    bold.setBold(true);
    for (const QueryField& d : fields) {
        const int f = q->fieldIndex(d.fieldName);
        const int col = dxDBGrid1->columnIndex(d.fieldName);
        // Hidden by the declaration or by hideField, with names compared regardless of case.
        const bool visible = d.visible && !m_hiddenFields.contains(d.fieldName, Qt::CaseInsensitive);
        // An empty m_offeredOnly sets no limit. A visible field left out of a filled one keeps its
        // grid column but cannot be chosen for a condition.
        const bool offered = visible && (m_offeredOnly.isEmpty() || m_offeredOnly.contains(d.fieldName, Qt::CaseInsensitive));
        FieldKind kind = d.kind;
        // A declared field that the result lacks skips this block and keeps its declared kind, yet
        // it still enters the lists below.
        if (f >= 0) {
            q->setDisplayLabel(f, d.caption);
            const int type = q->fieldType(f).id();
            const bool integer = type == QMetaType::Int || type == QMetaType::Short;
            const bool real = type == QMetaType::Double || type == QMetaType::Float;
            // For a visible field the column's real type outranks the declaration: one declared
            // Real whose column is a double becomes Number, and so gets the eInt editor and starts
            // with " >=". Other column types keep the declared kind.
            if (visible && (integer || real))
                kind = FieldKind::Number;
            // The caption decides between the amount format and the general number format.
            if (q->isFloatField(f))
                q->setDisplayFormat(f, TMVarsGrid::IsAmtCaption(d.caption) ? TMVarsFormat::AmtFmtPlain : TMVarsFormat::NumFmt);
            q->setFieldTag(f, int(kind));
        }
        // Appended for hidden fields as well, always all three together, so that one index serves
        // the three lists.
        m_captions << d.caption;
        m_captionFields << d.fieldName;
        m_kinds << kind;
        if (offered) {
            eField->addItem(d.caption);
            const QColor color = captionColor(d.caption);
            if (color.isValid()) {
                // The entry just added is the last one, hence count - 1.
                eField->setItemData(eField->count() - 1, color, Qt::ForegroundRole);
                eField->setItemData(eField->count() - 1, bold, Qt::FontRole);
            }
        } else if (!visible && col >= 0) {
            // Only a hidden field loses its column; one that is visible but not offered falls
            // through both branches.
            TMVarsGrid::SetColVisible(dxDBGrid1, col, false);
        }
    }
    // Columns of the result that the member did not declare are not part of the window.
    if (declared)
        for (int f = 0; f < q->fieldCount(); ++f) {
            // Linear search over the declared names, ignoring case as the other field lookups do.
            bool known = false;
            for (const QueryField& d : m_decl.fields)
                known = known || d.fieldName.compare(q->fieldName(f), Qt::CaseInsensitive) == 0;
            if (!known)
                TMVarsGrid::SetColVisible(dxDBGrid1, dxDBGrid1->columnIndex(q->fieldName(f)), false);
        }
    dxDBGrid1->applyColumns();
    // The drop-down shows at most 30 rows before it scrolls.
    eField->setMaxVisibleItems(qMin(30, eField->count() + 1));
}

// Makes the controls for all variants of the window and hides those the declaration does not use.
// They are never left out, so later code may touch any of them without a null check, and
// conditionInput tells from the hidden flag which ones count.
void TQueryForm::buildPanel()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    auto* grid = new QGridLayout;
    panel->addLayout(grid, 1);

    eField = new QComboBox(Panel1);
    eField->setObjectName(QStringLiteral("eField"));
    eField->setMinimumWidth(120);
    lTypeHInt = label(QString(), Panel1, QStringLiteral("lTypeHInt"));
    eCondition = new QComboBox(Panel1);
    eCondition->setObjectName(QStringLiteral("eCondition"));
    eCondition->addItems(kConditions);
    eCondition->addItem(QStringLiteral("等于空"));
    eCondition->addItem(QStringLiteral("不等于空"));
    eCondition->setFixedWidth(81);
    eCondition->setMaxVisibleItems(eCondition->count());
    lValue = label(QStringLiteral("查询值"), Panel1, QStringLiteral("lValue"));

    auto* editors = new QHBoxLayout;
    eCode = new QLineEdit(Panel1);
    eCode->setObjectName(QStringLiteral("eCode"));
    // Read-only, because a code comes only from the picker behind btnCode, which fills in the name
    // beside it at the same time.
    eCode->setReadOnly(true);
    btnCode = new QToolButton(Panel1);
    btnCode->setObjectName(QStringLiteral("btnCode"));
    btnCode->setText(QStringLiteral("..."));
    pCode_Name = new QLineEdit(Panel1);
    pCode_Name->setObjectName(QStringLiteral("pCode_Name"));
    pCode_Name->setReadOnly(true);
    eDate = new QDateEdit(Panel1);
    eDate->setObjectName(QStringLiteral("eDate"));
    eDate->setCalendarPopup(true);
    eDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    eString = new QLineEdit(Panel1);
    eString->setObjectName(QStringLiteral("eString"));
    eInt = new QLineEdit(Panel1);
    eInt->setObjectName(QStringLiteral("eInt"));
    // Nine characters keep the number within a 32-bit integer: 999999999 is below 2147483647.
    eInt->setMaxLength(9);
    eFloat = new QLineEdit(Panel1);
    eFloat->setObjectName(QStringLiteral("eFloat"));
    eFloat->setMaxLength(10);
    eFloat->setText(QStringLiteral("0"));
    for (QWidget* w : {static_cast<QWidget*>(eCode), static_cast<QWidget*>(btnCode), static_cast<QWidget*>(pCode_Name),
                       static_cast<QWidget*>(eDate), static_cast<QWidget*>(eString), static_cast<QWidget*>(eInt),
                       static_cast<QWidget*>(eFloat)}) {
        editors->addWidget(w);
        // The filter handles Enter and the numeric keys for these editors, see eventFilter.
        w->installEventFilter(this);
    }
    // Until a field is chosen the code editor stands in its place, empty.
    for (QWidget* w : {static_cast<QWidget*>(eDate), static_cast<QWidget*>(eString), static_cast<QWidget*>(eInt),
                       static_cast<QWidget*>(eFloat)})
        w->setVisible(false);

    eRelation = new QComboBox(Panel1);
    eRelation->setObjectName(QStringLiteral("eRelation"));
    eRelation->addItems({QStringLiteral("并且"), QStringLiteral(" 或 ")});

    grid->addWidget(label(QStringLiteral("我想查询"), Panel1), 0, 0);
    grid->addWidget(eField, 0, 1);
    grid->addWidget(lTypeHInt, 0, 2);
    grid->addWidget(label(QStringLiteral("条件是"), Panel1), 0, 3);
    grid->addWidget(eCondition, 0, 4);
    grid->addWidget(lValue, 0, 5);
    grid->addLayout(editors, 0, 6);
    grid->addWidget(label(QStringLiteral("关  系"), Panel1), 0, 7);
    grid->addWidget(eRelation, 0, 8);

    auto* second = new QHBoxLayout;
    cbDate = new QCheckBox(m_decl.dateWord + QStringLiteral(" 从"), Panel1);
    cbDate->setObjectName(QStringLiteral("cbDate"));
    eBeginDate = new QDateEdit(Panel1);
    eBeginDate->setObjectName(QStringLiteral("eBeginDate"));
    eBeginDate->setCalendarPopup(true);
    eBeginDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    lEndDate = label(QStringLiteral("到"), Panel1, QStringLiteral("lEndDate"));
    eEndDate = new QDateEdit(Panel1);
    eEndDate->setObjectName(QStringLiteral("eEndDate"));
    eEndDate->setCalendarPopup(true);
    eEndDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    lCar_No = label(QStringLiteral("车牌号"), Panel1, QStringLiteral("lCar_No"));
    eCar_No = new QLineEdit(Panel1);
    eCar_No->setObjectName(QStringLiteral("eCar_No"));
    cbMateState = new QCheckBox(QStringLiteral("已禁用的商品不显示"), Panel1);
    cbMateState->setObjectName(QStringLiteral("cbMateState"));
    // The date range needs a date field and a variant that has one. Otherwise its controls are
    // hidden, and conditionInput then reads the range as not ticked.
    const bool dated = !m_decl.dateField.isEmpty() && m_decl.variant != QueryVariant::NoDateRange
        && m_decl.variant != QueryVariant::DisabledGoodsHidden;
    for (QWidget* w : {static_cast<QWidget*>(cbDate), static_cast<QWidget*>(eBeginDate), static_cast<QWidget*>(lEndDate),
                       static_cast<QWidget*>(eEndDate)}) {
        second->addWidget(w);
        w->setVisible(dated);
    }
    second->addWidget(lCar_No);
    second->addWidget(eCar_No);
    // Two variants carry the plate number: one together with the date range, one without it.
    const bool plate = m_decl.variant == QueryVariant::DateRangeCarPlate || m_decl.variant == QueryVariant::CarPlate;
    lCar_No->setVisible(plate);
    eCar_No->setVisible(plate);
    second->addWidget(cbMateState);
    cbMateState->setVisible(m_decl.variant == QueryVariant::DisabledGoodsHidden);

    bAppend = new QPushButton(QStringLiteral("查询&Q"), Panel1);
    bAppend->setObjectName(QStringLiteral("bAppend"));
    btnAddCondi = new QPushButton(QStringLiteral("增加条件"), Panel1);
    btnAddCondi->setObjectName(QStringLiteral("btnAddCondi"));
    bBack = new QPushButton(QStringLiteral("撤销条件&Z"), Panel1);
    bBack->setObjectName(QStringLiteral("bBack"));
    // Disabled until AddCondition has put something in the list; RemoveLastCondition also tests
    // this state before it acts.
    bBack->setEnabled(false);
    btnExit = new QPushButton(QStringLiteral("返回&X"), Panel1);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    second->addStretch(1);
    for (QPushButton* b : {bAppend, btnAddCondi, bBack, btnExit})
        second->addWidget(b);
    // The row to which addCommand appends a member's buttons, so they follow the four standard
    // ones.
    m_commands = new QHBoxLayout;
    second->addLayout(m_commands);
    grid->addLayout(second, 1, 0, 1, 9);

    eSql = new QListWidget(Panel1);
    eSql->setObjectName(QStringLiteral("eSql"));
    eSql->setMaximumHeight(60);
    eSql->setContextMenuPolicy(Qt::CustomContextMenu);
    panel->addWidget(eSql, 1);
    pmListBox = new QMenu(eSql);
    pmListBox->setObjectName(QStringLiteral("pmListBox"));
    QAction* one = pmListBox->addAction(QStringLiteral("删除所选条件"));
    one->setObjectName(QStringLiteral("NDOne"));
    QAction* all = pmListBox->addAction(QStringLiteral("清空所有条件"));
    all->setObjectName(QStringLiteral("NCAll"));
    connect(one, &QAction::triggered, this, &TQueryForm::RemoveSelectedCondition);
    connect(all, &QAction::triggered, this, &TQueryForm::ClearConditions);
    // The state is worked out each time the menu opens, so nothing has to update it when the list
    // changes.
    connect(pmListBox, &QMenu::aboutToShow, this, [this, one, all] {
        one->setEnabled(eSql->count() > 0);
        all->setEnabled(eSql->count() > 0);
    });
    connect(eSql, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmListBox->popup(eSql->viewport()->mapToGlobal(at)); });

    dxDBGrid1 = new TDataGrid(QStringLiteral("dxDBGrid1"), this);
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    auto* split = new QSplitter(Qt::Vertical, this);
    // EnableDocumentLines and SetLinesHeight find the splitter by this name; renaming it here
    // alone would leave the lower grid outside the splitter.
    split->setObjectName(QStringLiteral("splitGrids"));
    split->addWidget(dxDBGrid1);
    outer->addWidget(Panel1);
    outer->addWidget(split, 1);
    buildGridMenu();

    eField->installEventFilter(this);
    eCondition->installEventFilter(this);
    eRelation->installEventFilter(this);
    bAppend->installEventFilter(this);
    // activated is emitted for a choice by the user, not for setCurrentIndex; that is why
    // chooseField calls eFieldClick itself.
    connect(eField, qOverload<int>(&QComboBox::activated), this, [this](int) { eFieldClick(); });
    connect(btnCode, &QToolButton::clicked, this, &TQueryForm::eCodeBtnClick);
    // Upper-cases while typing. setText puts the cursor at the end, so its place is kept and
    // restored, and it does not emit textEdited, so the handler does not call itself.
    connect(eString, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int at = eString->cursorPosition();
        eString->setText(t.toUpper());
        eString->setCursorPosition(at);
    });
    connect(eCar_No, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int at = eCar_No->cursorPosition();
        eCar_No->setText(t.toUpper());
        eCar_No->setCursorPosition(at);
    });
    connect(bAppend, &QPushButton::clicked, this, &TQueryForm::bAppendClick);
    connect(btnAddCondi, &QPushButton::clicked, this, &TQueryForm::AddCondition);
    connect(bBack, &QPushButton::clicked, this, &TQueryForm::RemoveLastCondition);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    // A click may change the focused row and with it which commands apply; the keyboard's share is
    // handled on key release in eventFilter.
    connect(dxDBGrid1->view(), &QTableView::clicked, this, [this] { UpdateCommandStates(); });
    dxDBGrid1->view()->installEventFilter(this);
    // Bound to the selection model the view has now. Giving the view another model would replace
    // that object and end this connection.
    connect(dxDBGrid1->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // Moving within a row leaves the lines as they are.
                if (now.row() != before.row())
                    reloadLines();
            });
    // Every reopen of the upper grid (query, search, hidden record, all records) reloads the lines.
    connect(query(), &TQueryModel::loaded, this, [this] { reloadLines(); });
}

// Extends the menu that AttachGridMenu supplies with the window's own items. Their object names
// matter, since item() and the command table find controls by them.
void TQueryForm::buildGridMenu()
{
    pmdxGrid = TMVarsGrid::AttachGridMenu(dxDBGrid1);
    pmdxGrid->setObjectName(QStringLiteral("pmdxGrid"));
    // Adds one named item with its shortcut; run is moved into the connection, which keeps it for
    // as long as the action lives.
    auto add = [this](const char* name, const QString& caption, const QKeySequence& key, std::function<void()> run) {
        QAction* a = pmdxGrid->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    pmdxGrid->addSeparator();
    add("NAllRec", QStringLiteral("显示所有记录"), QKeySequence(Qt::CTRL | Qt::Key_A), [this] { ShowAllRecords(); });
    add("NSaveExcel", QStringLiteral("存成 EXCEL 文件"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveToExcel(); });
    add("NPrint", QStringLiteral("打印"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintGrid(); });
    connect(pmdxGrid, &QMenu::aboutToShow, this, [this] {
        // Searching and hiding records need at least one row. The three items are looked up by
        // name, and one the menu does not have is passed over.
        const bool rows = query()->isOpen() && !query()->isEmpty();
        for (const char* name : {"NSearchSel", "NSearchNotSel", "NHideRec"})
            if (QAction* a = pmdxGrid->findChild<QAction*>(QString::fromLatin1(name)))
                a->setEnabled(rows);
    });
}

// ---- field list and editors ----

QStringList TQueryForm::offeredCaptions() const
{
    // Starts at 1 to leave out the empty entry.
    QStringList out;
    for (int i = 1; i < eField->count(); ++i)
        out << eField->itemText(i);
    return out;
}

// Chooses a field from code as if the user had done it. An empty caption chooses the empty entry,
// and one not in the list changes nothing.
void TQueryForm::chooseField(const QString& caption)
{
    const int i = caption.isEmpty() ? 0 : eField->findText(caption);
    if (i < 0)
        return;
    eField->setCurrentIndex(i);
    eFieldClick();
}

// Readies the editors for the field just chosen: old input is dropped, the editor of its kind is
// shown and the condition set to that kind's default. The result stays in m_chosenField and
// m_chosenKind, from which conditionInput reads.
void TQueryForm::eFieldClick()
{
    if (eField->currentIndex() < 0)
        return;
    for (QLineEdit* e : {eCode, pCode_Name, eString, eInt, eFloat})
        e->clear();
    eRelation->setCurrentIndex(0);
    const int at = m_captions.indexOf(eField->currentText());  // the first field of that caption
    // The empty entry takes the choice back. The editor last shown stays in place, but with no
    // field name conditionInput has no field to pass on.
    if (eField->currentText().isEmpty() || at < 0) {
        eField->setCurrentIndex(-1);
        lTypeHInt->clear();
        m_chosenField.clear();
        return;
    }
    for (QWidget* w : {static_cast<QWidget*>(eCode), static_cast<QWidget*>(btnCode), static_cast<QWidget*>(pCode_Name),
                       static_cast<QWidget*>(eDate), static_cast<QWidget*>(eString), static_cast<QWidget*>(eInt),
                       static_cast<QWidget*>(eFloat)})
        w->setVisible(false);
    // The same index in the parallel lists gives the field's name and kind.
    m_chosenField = m_captionFields[at];
    m_chosenKind = m_kinds[at];
    eCondition->setCurrentText(QStringLiteral(" ="));
    eCondition->setFocus();
    switch (m_chosenKind) {
    case FieldKind::Text: eString->setVisible(true); break;
    // A code takes three controls: the code, the button that opens the picker and the name.
    case FieldKind::Code:
        eCode->setVisible(true);
        btnCode->setVisible(true);
        pCode_Name->setVisible(true);
        break;
    case FieldKind::Date: eDate->setVisible(true); break;
    case FieldKind::Number: eInt->setVisible(true); break;
    case FieldKind::Real:
        eFloat->setText(QStringLiteral("0"));
        eFloat->setVisible(true);
        break;
    }
    lTypeHInt->setText(kindHint(m_chosenKind));
    // Replaces the " =" set above with the default of the kind, for example " >=" for a Number and
    // " >" for a Real.
    eCondition->setCurrentIndex(eCondition->findText(defaultCondition(m_chosenKind)));
}

// Lets the user pick a value for the chosen field. CodeResult is a shared exchange area:
// crFields[0] brings back the code and crFields[1] its name.
void TQueryForm::eCodeBtnClick()
{
    // Two entries must exist before they are cleared below, since indexing past the end of the
    // list is invalid.
    while (CodeResult.crFields.size() < 2)
        CodeResult.crFields.append(QString());
    // Cleared before the picker opens, or a cancelled pick would look like a choice of whatever an
    // earlier one had left.
    CodeResult.crFields[0].clear();
    CodeResult.crFields[1].clear();
    hooks::shared::PickFieldValue(m_chosenField, eCode->text());
    if (CodeResult.crFields.isEmpty() || CodeResult.crFields[0].isEmpty())
        return;  // cancelled: the editors keep what they held
    eCode->setText(CodeResult.crFields[0]);
    // value(1) gives an empty string if the list came back shorter than two entries.
    pCode_Name->setText(PickedValueName(m_chosenField, CodeResult.crFields[0], CodeResult.crFields.value(1)));
    bAppend->setFocus();
}

// Asks isHidden, not isVisible: the editor's own flag counts, so this also works while the window
// is not yet shown or Panel1 is hidden. For a code field it returns eCode, which stands for all
// three of its controls.
QWidget* TQueryForm::visibleEditor() const
{
    for (QWidget* w : {static_cast<QWidget*>(eCode), static_cast<QWidget*>(eDate), static_cast<QWidget*>(eString),
                       static_cast<QWidget*>(eInt), static_cast<QWidget*>(eFloat)})
        if (!w->isHidden())
            return w;
    return nullptr;
}

// Takes a snapshot of the panel, so that m_conditions can work without knowing the controls.
// Anything hidden by the variant is passed as absent.
ConditionInput TQueryForm::conditionInput() const
{
    ConditionInput in;
    // FormCreate sets the tick whether or not the range is shown, so a hidden box must count as
    // unticked or a window without a range would filter by date.
    in.dateTicked = !cbDate->isHidden() && cbDate->isChecked();
    in.dateField = m_decl.dateField;
    in.dateCaption = cbDate->text();
    in.endCaption = lEndDate->text();
    in.beginDate = eBeginDate->date();
    in.endDate = eEndDate->date();
    // m_chosenField counts only while the list shows a caption.
    in.fieldName = eField->currentText().isEmpty() ? QString() : m_chosenField;
    in.caption = eField->currentText();
    in.kind = m_chosenKind;
    in.condition = eCondition->currentText();
    in.relation = eRelation->currentText();
    QWidget* editor = visibleEditor();
    in.editorVisible = editor != nullptr;
    // For a code field the condition's value is the name shown beside the code, not the code
    // itself.
    if (editor == eCode)
        in.value = pCode_Name->text();
    else if (editor == eDate)
        in.value = QueryConditions::DateText(eDate->date());
    else if (auto* e = qobject_cast<QLineEdit*>(editor))
        in.value = e->text();
    in.carPlateVisible = !eCar_No->isHidden();
    in.carPlate = eCar_No->text();
    in.disabledGoodsTicked = !cbMateState->isHidden() && cbMateState->isChecked();
    in.disabledGoodsCaption = cbMateState->text();
    return in;
}

// Hands the panel's input to m_conditions and shows the resulting list. m_conditions may return a
// value in written, which then replaces the text in the editor; the date editor is no QLineEdit
// and is left alone.
void TQueryForm::AddCondition()
{
    QString written;
    m_conditions.AddCondition(conditionInput(), &written);
    if (!written.isEmpty())
        if (auto* e = qobject_cast<QLineEdit*>(visibleEditor()))
            e->setText(written);
    syncShownList();
    // Tests the whole list, not this one addition: once any condition stands, the focus goes to
    // the relation for the next one.
    if (!m_conditions.isEmpty()) {
        eRelation->setFocus();
        bBack->setEnabled(true);
    }
}

// Rebuilds the shown list from m_conditions. Row and condition must have the same index, because
// RemoveSelectedCondition passes the row straight to RemoveAt.
void TQueryForm::syncShownList()
{
    eSql->clear();
    eSql->addItems(m_conditions.words());
}

void TQueryForm::RemoveLastCondition()
{
    if (!bBack->isEnabled())
        return;
    m_conditions.RemoveLast();
    syncShownList();
    if (m_conditions.isEmpty())
        bBack->setEnabled(false);
}

void TQueryForm::RemoveSelectedCondition()
{
    const int row = eSql->currentRow();
    // No row is selected, so there is nothing to remove.
    if (row < 0)
        return;
    m_conditions.RemoveAt(row);
    syncShownList();
}

void TQueryForm::ClearConditions()
{
    m_conditions.Clear();
    syncShownList();
    bBack->setEnabled(false);
}

// Takes in what stands in the editors first, so a single condition can be queried without pressing
// 增加条件 beforehand.
void TQueryForm::bAppendClick()
{
    AddCondition();
    RunQuery();
}

// ---- the query ----

void TQueryForm::AppendBaseFilter(const SqlTerm& filter) { m_base += filter; }

// Narrows the result to the operator's own records. The rights here restrict: holding one adds a
// term. A rule with right "VT" and column X adds " and X=? " bound to the operator's name, and
// several rules that apply must all hold.
SqlTerm TQueryForm::OwnRecordsFilters() const
{
    SqlTerm out;
    for (const OwnRecordsRule& r : m_decl.ownRecords) {
        // VT and XF are cached at login; a member's own restriction is asked for.
        const bool restricted = r.right == QLatin1String("VT")   ? CurOperator.Power_VT
                                : r.right == QLatin1String("XF") ? CurOperator.Power_XF
                                                                 : TDBVarUnit::HasRight(r.right);
        // The column name comes from the declaration and is put into the text; the operator's name
        // is bound as a value.
        if (restricted)
            out += SqlTerm{QStringLiteral(" and ") + r.column + QStringLiteral("=? "), {CurOperator.Operator_Name}};
    }
    return out;
}

// Joins the statement in a fixed order: base, unit, the user's conditions, own records, declared
// filters, the member's FixedFilters. Each term brings its text together with its values, so the
// placeholders and the bound values keep the same order.
SqlTerm TQueryForm::QuerySql() const
{
    SqlTerm s = m_base;
    if (m_decl.unitFilter)
        s += SqlTerm{QStringLiteral(" and ComUnit_ID=? "), {TDBVarUnit::CurComUnit_ID}};
    s += m_conditions.sql();
    s += OwnRecordsFilters();
    s += m_decl.fixedFilters;
    s += FixedFilters();
    // Comes last, as grouping must follow the complete WHERE part.
    s.sql += m_decl.groupBy;
    return s;
}

// Runs the query with all filters and tells whether it opened. On failure the command states are
// not updated, but the busy display is ended either way.
bool TQueryForm::RunQuery()
{
    // Built before BeforeQuery runs, so a change made there to the conditions or filters does not
    // reach this statement.
    const SqlTerm s = QuerySql();
    TDBVarProgress::StepBusy(30);
    BeforeQuery();
    const bool ok = query()->open(s.sql, s.values);
    if (ok)
        UpdateCommandStates();
    TDBVarProgress::EndBusy();
    return ok;
}

// Leaves out the user's conditions and the fixed filters for this one opening. The condition list
// itself is untouched, so the next RunQuery applies it again. Filters added through
// AppendBaseFilter are part of m_base and remain in force.
bool TQueryForm::ShowAllRecords()
{
    // The unit and the operator's own-records restrictions stay: they are rights, not conditions.
    SqlTerm s = m_base;
    if (m_decl.unitFilter)
        s += SqlTerm{QStringLiteral(" and ComUnit_ID=? "), {TDBVarUnit::CurComUnit_ID}};
    s += OwnRecordsFilters();
    s.sql += m_decl.groupBy;
    const bool ok = query()->open(s.sql, s.values);
    if (ok)
        UpdateCommandStates();
    return ok;
}

// ---- member helpers ----

void TQueryForm::SwitchPage(TDataGrid* grid, const QList<QueryField>& fields, const SqlTerm& base)
{
    // The grid must be switched first, because query() and learnFields work on dxDBGrid1. The new
    // base replaces the old one together with all filters appended to it. Nothing is opened here:
    // the field types are read from the result the new grid already has.
    dxDBGrid1 = grid;
    m_decl.fields = fields;
    m_base = base;
    learnFields();
}

// Only notes the name; learnFields applies it. That is why it belongs in ApplyFieldVisibility,
// which FormCreate calls just before learnFields.
void TQueryForm::hideField(const QString& fieldName)
{
    if (!m_hiddenFields.contains(fieldName, Qt::CaseInsensitive))
        m_hiddenFields << fieldName;
}

// Replaces any earlier selection and, like hideField, takes effect with the next learnFields. An
// empty list offers every visible field again.
void TQueryForm::offerOnly(const QStringList& fieldNames) { m_offeredOnly = fieldNames; }

// Hides the grid column at once and leaves the field list alone, unlike hideField, which also
// keeps the field out of the conditions.
void TQueryForm::hideColumn(const QString& fieldName)
{
    TMVarsGrid::SetColVisible(dxDBGrid1, dxDBGrid1->columnIndex(fieldName), false);
}

// Adds a button after the standard ones. The name is what a row of the command table must use to
// refer to it.
QPushButton* TQueryForm::addCommand(const QString& objectName, const QString& caption, std::function<void()> run)
{
    auto* b = new QPushButton(caption, Panel1);
    b->setObjectName(objectName);
    m_commands->addWidget(b);
    // Without a routine the button is left unconnected, so a row of the command table can give it
    // one in wireCommands.
    if (run)
        connect(b, &QPushButton::clicked, this, std::move(run));
    return b;
}

// ---- the focused row, the controls and the command table ----

bool QueryItem::isVisible() const { return m_action ? m_action->isVisible() : m_button && !m_button->isHidden(); }
// The action goes before the button, and an item that has neither answers false.
bool QueryItem::isEnabled() const { return m_action ? m_action->isEnabled() : m_button && m_button->isEnabled(); }
bool QueryItem::isChecked() const { return m_action ? m_action->isChecked() : m_button && m_button->isChecked(); }

// Const because it changes the control and not the item; on an item without a control it does
// nothing.
void QueryItem::setVisible(bool on) const
{
    if (m_action)
        m_action->setVisible(on);
    else if (m_button)
        m_button->setVisible(on);
}

void QueryItem::setEnabled(bool on) const
{
    if (m_action)
        m_action->setEnabled(on);
    else if (m_button)
        m_button->setEnabled(on);
}

QString QueryItem::text() const { return m_action ? m_action->text() : m_button ? m_button->text() : QString(); }

// True only with an open, non-empty result and a focused row, so value() may be called with that
// row afterwards.
bool TQueryForm::hasRow() const
{
    const TQueryModel* q = query();
    return q && q->isOpen() && !q->isEmpty() && dxDBGrid1->focusedRow() >= 0;
}

// Trimmed text of a field in the focused row. Without a row it is empty as well, so a caller who
// must tell the two cases apart asks hasRow first.
QString TQueryForm::currentValue(const QString& field) const
{
    if (!hasRow())
        return {};
    return query()->value(dxDBGrid1->focusedRow(), field).toString().trimmed();
}

// Looks for an action first and then for a button of that name. A name that is not found is
// reported, and the caller gets an empty item whose setters do nothing.
QueryItem TQueryForm::item(const QString& name) const
{
    if (auto* a = findChild<QAction*>(name))
        return QueryItem(a);
    if (auto* b = findChild<QAbstractButton*>(name))
        return QueryItem(b);
    ReportMissingName(QString::fromLatin1(metaObject()->className()), QStringLiteral("control"), name);
    return {};
}

// Rows must be added before FormCreate to be connected; a later row can still be started through
// runCommand.
void TQueryForm::addCommands(const QList<QueryCommand>& rows) { m_commandTable += rows; }

// Finds a row by its main control or one of its further ones; the first match wins. The pointer
// leads into the table, so it must not be kept across addCommands.
const QueryCommand* TQueryForm::commandOf(const QString& control) const
{
    for (const QueryCommand& c : m_commandTable)
        if (c.control == control || c.also.contains(control))
            return &c;
    return nullptr;
}

// Connects every control of each row. A further control starts the command under the main
// control's name, so the gate is always judged by the main control.
void TQueryForm::wireCommands()
{
    for (const QueryCommand& c : m_commandTable) {
        QStringList names{c.control};
        names += c.also;
        for (const QString& name : names) {
            const QueryItem control = item(name);
            // A copy for the lambdas, which run long after the reference c has gone.
            const QString run = c.control;
            if (QAction* a = control.action())
                connect(a, &QAction::triggered, this, [this, run] { runCommand(run); });
            else if (QAbstractButton* b = control.button())
                connect(b, &QAbstractButton::clicked, this, [this, run] { runCommand(run); });
        }
    }
    // A missing control was reported by item(); a wrong caption or a row without its routine is logged.
    for (const QString& fault : commandTableFaults())
        if (!fault.endsWith(QLatin1String(": no such control")))
            qWarning("%s: command table: %s", qPrintable(objectName()), qPrintable(fault));
}

// Compares the table with the window and lists what does not fit. It uses findChild and not
// item(), so a missing control is not reported a second time.
QStringList TQueryForm::commandTableFaults() const
{
    QStringList faults;
    for (const QueryCommand& c : m_commandTable) {
        QStringList names{c.control};
        names += c.also;
        for (const QString& name : names)
            if (!findChild<QAction*>(name) && !findChild<QAbstractButton*>(name))
                faults << name + QStringLiteral(": no such control");
        const QueryItem control = findChild<QAction*>(c.control) ? QueryItem(findChild<QAction*>(c.control))
                                                                  : QueryItem(findChild<QAbstractButton*>(c.control));
        // The comparison is exact, so an accelerator such as "&Q" must be in the declared caption
        // too.
        if (control && control.text() != c.caption)
            faults << c.control + QStringLiteral(": caption \"") + control.text() + QStringLiteral("\", declared \"")
                    + c.caption + QLatin1Char('"');
        // Both kinds go through ReopenRow, which does nothing without a reopener.
        if ((c.kind == QueryCommand::Reopen || c.kind == QueryCommand::Audit) && !m_reopener.open)
            faults << c.control + QStringLiteral(": no reopener");
        // These kinds call c.run directly, and calling an empty std::function throws.
        if ((c.kind == QueryCommand::Delete || c.kind == QueryCommand::Invoice || c.kind == QueryCommand::Run) && !c.run)
            faults << c.control + QStringLiteral(": nothing to run");
    }
    return faults;
}

// Starts the command behind a control after all its checks. False means only that the table has no
// such control; a command stopped by a check still returns true, as the name was dealt with.
bool TQueryForm::runCommand(const QString& control)
{
    const QueryCommand* found = commandOf(control);
    if (!found)
        return false;
    const QueryCommand c = *found;  // the table may not change while it runs, but be safe
    const QueryItem gate = item(c.control);
    const bool shown = gate.isVisible(), enabled = gate.isEnabled();
    // The gate repeats the control's state, since runCommand can also be called directly and not
    // only through a click.
    switch (c.gate) {
    case QueryCommand::Always: break;
    case QueryCommand::Shown: if (!shown) return true; break;
    case QueryCommand::Enabled: if (!enabled) return true; break;
    case QueryCommand::ShownEnabled: if (!shown || !enabled) return true; break;
    }
    // Without the row the command has nothing to work on (its control is disabled then anyway).
    if (c.needs != QueryCommand::NoRow && !hasRow())
        return true;
    // The command works on a document line, so the lower grid must exist, be open and have a
    // focused row.
    if (c.needs == QueryCommand::Line) {
        const TQueryModel* lines = lowerQuery();
        if (!lines || !lines->isOpen() || lines->isEmpty() || m_lowerGrid->focusedRow() < 0)
            return true;
    }
    // Asked after the silent checks, so that the operator hears about a missing right only when
    // the command could otherwise go on.
    if (!c.right.isEmpty() && !TDBVarUnit::HasRight(c.right))
        return true;  // HasRight said so
    if (c.enabledWhen && !c.enabledWhen(*this))
        return true;
    switch (c.kind) {
    case QueryCommand::Reopen:
    case QueryCommand::Audit: ReopenRow(c.mode); break;
    case QueryCommand::Delete:
        // The rows are read again only if the routine reports that it deleted something.
        if (c.run())
            RowsDeleted(c.needs);
        break;
    case QueryCommand::Invoice:
    case QueryCommand::Run: c.run(); break;
    }
    return true;
}

// Opens the focused row's document in the given mode and, if it was saved, brings the list up to
// date and returns to the same document.
void TQueryForm::ReopenRow(QChar mode)
{
    if (!m_reopener.open || !hasRow())
        return;
    TDataGrid* grid = dxDBGrid1;
    TQueryModel* q = query();
    // The whole row is copied by field name before the opening, so the values handed over do not
    // depend on the grid afterwards.
    QVariantMap row;
    const int r = grid->focusedRow();
    for (int f = 0; f < q->fieldCount(); ++f)
        row.insert(q->fieldName(f), q->value(r, f));
    // Read before the opening: after the reload the document may stand in another row and is found
    // again by this number only.
    const QString number = m_reopener.keyField.isEmpty() ? QString() : currentValue(m_reopener.keyField);
    // Reset first, so that the test below speaks of this opening and not of an earlier save.
    TDBVarUnit::DocSaved = false;
    m_reopener.open(row, mode);
    // Sets this window's caption again, after the opened document's turn.
    TDBVarOpLog::SetFuncCaption(windowTitle());
    // Mode '0' leaves the list as it is even after a save, unless the reopener asks for a refresh.
    if (!TDBVarUnit::DocSaved || (mode == QLatin1Char('0') && !m_reopener.refreshAfterBrowse))
        return;
    if (m_reopener.readAgain) {
        q->reload();
        const int at = q->locate(q->fieldIndex(m_reopener.keyField), number);
        // A document that no longer fits the query is not found, and the focus then stays where
        // the reload left it. The column may be -1 when no cell has the focus, hence the lower
        // limit of 0.
        if (at >= 0)
            grid->setFocusedCell(at, qMax(0, grid->focusedColumn()));
    }
    // Called after a save even when the list was not read again.
    DocumentSaved();
}

// Reads the list again and sets the commands for the new focus; the kind of row deleted makes no
// difference here.
void TQueryForm::RowsDeleted(QueryCommand::Needs)
{
    TDBVarProgress::StepBusy(20);
    query()->reload();
    TDBVarProgress::EndBusy();
    UpdateCommandStates();
}

// Creates the lower grid with its own menu. A second call returns the existing grid and ignores
// the name. From here on m_lowerGrid is set, which is what makes reloadLines call
// ShowDocumentLines.
TDataGrid* TQueryForm::EnableDocumentLines(const QString& gridName)
{
    if (m_lowerGrid)
        return m_lowerGrid;
    m_lowerGrid = new TDataGrid(gridName, this);
    m_lowerGrid->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    if (auto* split = findChild<QSplitter*>(QStringLiteral("splitGrids")))
        split->addWidget(m_lowerGrid);
    auto* menu = new QMenu(m_lowerGrid);
    menu->setObjectName(QStringLiteral("pmdxGrid2"));
    QAction* all = menu->addAction(QStringLiteral("显示所有列"));
    all->setObjectName(QStringLiteral("NViewAllField2"));
    connect(all, &QAction::triggered, this, [this] { TMVarsGrid::ViewAllField(m_lowerGrid); });
    QAction* excel = menu->addAction(QStringLiteral("存成 EXCEL 文件"));
    excel->setObjectName(QStringLiteral("NSaveExcel2"));
    // The caption is read when the item is chosen, so the title fits the function open at that
    // time.
    connect(excel, &QAction::triggered, this,
            [this] { exportGrid(m_lowerGrid, TMVarsForms::CurFuncCaption + QStringLiteral("(明细)")); });
    QTableView* view = m_lowerGrid->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, menu,
            [view, menu](const QPoint& at) { menu->popup(view->viewport()->mapToGlobal(at)); });
    return m_lowerGrid;
}

// Has an effect only after EnableDocumentLines, since without a lower grid there is nothing to
// size.
void TQueryForm::SetLinesHeight(int pixels)
{
    auto* split = findChild<QSplitter*>(QStringLiteral("splitGrids"));
    if (!split || !m_lowerGrid)
        return;
    split->setHandleWidth(4);
    m_lowerGrid->setMinimumHeight(50);
    // Only the document grid stretches; the lower grid keeps its size.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(split->indexOf(m_lowerGrid), 0);
    split->setSizes({1, pixels});
}

// Whole rows are selected at first; the first opening of the grid menu changes that to single
// cells. Nothing here changes it back, so it stays so for the rest of the window's life.
void TQueryForm::SelectRowsUntilMenuOpens()
{
    QTableView* view = dxDBGrid1->view();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(pmdxGrid, &QMenu::aboutToShow, this, [view] { view->setSelectionBehavior(QAbstractItemView::SelectItems); });
}

// A window without a lower grid passes through here on every load and row change, and nothing
// happens.
void TQueryForm::reloadLines()
{
    if (m_lowerGrid)
        ShowDocumentLines();
}

// Adds a button that returns the focused row's key to the caller and closes the window. The key
// goes into CodeResult.crFields[0], and AutoInFlag marks that a choice was made. With an
// ownerField the record must first pass CheckOwnData and the user must confirm.
QPushButton* TQueryForm::EnableBringBack(const QString& caption, const QString& keyField, const QString& objectName,
                                         const QString& ownerField, const QString& question)
{
    // One field for the whole window, read at the click: a second call would change the key that
    // the first button returns as well.
    m_bringBackField = keyField;
    return addCommand(objectName, caption, [this, ownerField, question] {
        const int row = dxDBGrid1->focusedRow();
        if (row < 0 || !query()->isOpen())
            return;
        const QString number = query()->value(row, m_bringBackField).toString();
        if (!ownerField.isEmpty()) {
            if (!TDBVarUnit::CheckOwnData(query()->value(row, ownerField).toString()))
                return;
            // %1 in either text is replaced with the number, so a number A100 asks 确实要将 A100 回带吗？
            const QString ask = question.isEmpty() ? QStringLiteral("确实要将 %1 回带吗？") : question;
            if (TMVarsMsg::AskYesNo(QString(ask).replace(QStringLiteral("%1"), number)) != IDYES)
                return;
        }
        // The shared list may be empty, and entry 0 must exist before it is written.
        if (CodeResult.crFields.isEmpty())
            CodeResult.crFields.append(QString());
        CodeResult.crFields[0] = number;
        // Set before close, so that it already stands when the caller gets control back.
        TDBVarUnit::AutoInFlag = true;
        close();
    });
}

// ---- opening ----

void TQueryForm::PrepareMdiChild()
{
    // Prepares a window that stands on its own. Changing the window flags hides a widget in Qt, so
    // the caller still has to show it.
    TDBVarOpLog::SetFuncCaption(windowTitle());
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
    // The window deletes itself on closing, so a pointer kept to it is invalid from then on.
    setAttribute(Qt::WA_DeleteOnClose);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    // On a screen 1920 wide the window becomes 1918 wide and keeps its height; 1024 is assumed if
    // no screen is known.
    resize(screenWidth - 2, height());
    if (screenWidth == 800)
        setWindowState(windowState() | Qt::WindowMaximized);
    LoadLayouts(m_lowerGrid ? QStringList{dxDBGrid1->objectName(), m_lowerGrid->objectName()}
                            : QStringList{dxDBGrid1->objectName()});
    TMVarsForms::SetupFormLook(this);
    // After LoadLayouts, so that the visibility rules have the last word over a stored layout.
    ApplyColumnVisibility();
    raise();
}

// Opens the window modally on a list narrowed by the caller. The filters join m_base for good, so
// 显示所有记录 cannot lift them. The unit term is added whatever unitFilter says; if that is set too,
// the same test merely stands twice.
int TQueryForm::ShowLinked(const SqlTerm& filters)
{
    TDBVarOpLog::SetFuncCaption(windowTitle());
    AppendBaseFilter(filters);
    AppendBaseFilter({QStringLiteral(" and ComUnit_ID=? "), {TDBVarUnit::CurComUnit_ID}});
    RunQuery();
    ApplyColumnVisibility();
    LoadLayouts(m_lowerGrid ? QStringList{dxDBGrid1->objectName(), m_lowerGrid->objectName()}
                            : QStringList{dxDBGrid1->objectName()});
    return FormRegistry::runModal(this);
}

// Loads the stored layouts and notes each grid once. closeEvent saves exactly the noted grids, so
// one that never came through here is not stored. Unknown names are skipped.
void TQueryForm::LoadLayouts(const QStringList& gridNames)
{
    for (const QString& name : gridNames) {
        auto* grid = findChild<TDataGrid*>(name);
        if (!grid)
            continue;
        TMVarsGrid::LoadGridLayout(grid);
        if (!m_layoutGrids.contains(grid))
            m_layoutGrids.append(grid);
    }
}

// Places the window inside another one, without its panel and already narrowed by the filters.
void TQueryForm::EmbedIn(QWidget* panel, const SqlTerm& filters)
{
    // Set first, because showEvent and changeEvent test it: an embedded list must leave the host
    // window's caption alone.
    m_embedded = true;
    setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    setParent(panel);
    // A panel that already has a layout keeps it, and the list is added at its end.
    if (!panel->layout()) {
        auto* fill = new QVBoxLayout(panel);
        fill->setContentsMargins(0, 0, 0, 0);
    }
    panel->layout()->addWidget(this);
    Panel1->setVisible(false);
    AppendBaseFilter(filters);
    RunQuery();
    // Needed because setParent hides a widget.
    show();
}

// ---- export and print ----

void TQueryForm::SaveToExcel() { exportGrid(dxDBGrid1, TMVarsForms::CurFuncCaption); }

// The title is the proposed file name too.
void TQueryForm::exportGrid(TDataGrid* grid, const QString& title) { SaveGridToExcel(this, grid, title, title); }

// An empty file name means that no file was chosen, and nothing is written then.
void SaveGridToExcel(QWidget* parent, TDataGrid* grid, const QString& fileName, const QString& title)
{
    const QString file = AskExcelFile(fileName);
    if (!file.isEmpty())
        hooks::shared::GridToExcel(grid, file, title, QString(), QString(), QStringLiteral("    表格结束"));
}

void TQueryForm::PrintGrid() { PrintGridFile(dxDBGrid1); }

void PrintGridFile(TDataGrid* grid) { PrintGridFile(grid, QString()); }

// Prints by way of an Excel file: the grid is exported to the path from QueryExcelFile and that
// file is sent to the printer. If no file stands there after the export, nothing is printed.
void PrintGridFile(TDataGrid* grid, const QString& info)
{
    const QString file = QueryExcelFile();
    hooks::shared::GridToExcel(grid, file, TMVarsForms::CurFuncCaption, QString(), info, QStringLiteral("   表格结束"));
    if (QFile::exists(file))
        outside()->printFile(file);
}

// ---- window events ----

void TQueryForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_embedded)
        TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TQueryForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange comes both when the window gains and when it loses activation;
    // isActiveWindow keeps only the first case.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_embedded)
        TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TQueryForm::closeEvent(QCloseEvent* event)
{
    // Close can reach the window more than once; m_closing makes the saving and the clean-up
    // happen a single time.
    if (!m_closing) {
        m_closing = true;
        for (TDataGrid* grid : m_layoutGrids)
            TMVarsGrid::SaveGridLayout(grid);
        query()->close();
        // Caption and busy display are shared by the whole program, so an embedded list leaves
        // them to its host.
        if (!m_embedded) {
            TDBVarOpLog::CloseFuncCaption();
            TDBVarProgress::EndBusy();
        }
    }
    QWidget::closeEvent(event);
}

// Gives the panel its keyboard path: Enter moves on from field to condition, editor and query
// button, and from the relation back to the field for the next condition. Returning true swallows
// the key, false lets the control have it.
bool TQueryForm::eventFilter(QObject* watched, QEvent* event)
{
    // On release, because the grid has moved its focus by then, so the commands are set for the
    // new row. The key itself is passed on.
    if (event->type() == QEvent::KeyRelease && watched == dxDBGrid1->view()) {
        UpdateCommandStates();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == eField) {
        // Only Backspace and Enter reach the field list; Enter moves on.
        if (isEnter(k))
            TMVarsForms::FocusNext(eField);
        else if (k->key() == Qt::Key_Backspace)
            return false;
        return true;
    }
    if (watched == eCondition && isEnter(k)) {
        // With no editor showing, Enter is swallowed and the focus stays.
        if (QWidget* e = visibleEditor())
            e->setFocus();
        return true;
    }
    if (watched == eString && isEnter(k)) {
        bAppend->setFocus();
        return true;
    }
    // An empty code or number holds the focus, so Enter cannot lead on to a query without a value.
    if ((watched == eCode || watched == eInt) && isEnter(k)) {
        if (!static_cast<QLineEdit*>(watched)->text().isEmpty())
            bAppend->setFocus();
        return true;
    }
    // Keys without text, such as the arrows, pass through, and the test also makes at(0) valid.
    // Any other character is checked against what the editor already holds and swallowed if it
    // does not fit a signed number.
    if ((watched == eInt || watched == eFloat) && !k->text().isEmpty() && !isEnter(k)
        && k->key() != Qt::Key_Backspace) {
        auto* e = static_cast<QLineEdit*>(watched);
        return TMVarsFormat::IsBadSignedNumKey(k->text().at(0), e->text());
    }
    // Enter presses the button here and goes no further, so one key press starts one query.
    if (watched == bAppend && isEnter(k)) {
        bAppend->click();
        return true;
    }
    if (watched == eRelation && isEnter(k)) {
        eField->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace shared
