/*
 * Shows a modal list of database rows that the user narrows by typing and picks from, or only
 * browses. The entry routines at the end take the request from the shared CodeResult record, build
 * the window, open the statement, run the dialog and hand the picked row back both in
 * CodeResult.crFields and as a PickedRow. BaseSql stays the starting statement while CurSql
 * carries the history filter in force; typed searches add to CurSql, and the extra boxes start
 * again from BaseSql. Maintenance commands check rights and guards, run an editor or a delete,
 * then reload the list. The kind in CodeResult must stay set while the window is open, because
 * searches and menus read it each time.
 */
#include "core/picker/tpopcode_f.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSqlQuery>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/globals.h"
#include "core/listedgoods.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/msghost.h"
#include "core/formregistry.h"
#include "core/hooks/inventory.h"
#include "core/hooks/masterdata.h"
#include "core/hooks/purchasing.h"
#include "core/hooks/sales.h"
#include "core/hooks/shared.h"
#include "core/sqlsplit.h"
#include "core/tdbvar_guards.h"
#include "core/tdbvar_para.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/coderesult.h"
#include "core/operator.h"

using namespace popcode;

namespace {

// Settings are kept as text, and only an exact capital "Y" counts as on; an empty value, "N" or
// "y" is off.
bool flagOn(const QString& v) { return v == QLatin1String("Y"); }

// Text colours of the date and stock columns (the column's background comes from the grid).
class PickerCellDelegate : public QStyledItemDelegate {
public:
    explicit PickerCellDelegate(TPopCode_F* w) : QStyledItemDelegate(w), m_w(w) {}

protected:
    // Works out the look of a cell when it is painted. The index carries a model column, while
    // colours belong to grid columns whose order may differ, so the field name is the link between
    // the two.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option from the model's roles, so the picker's own colours and
        // alignment have to be set after it.
        QStyledItemDelegate::initStyleOption(option, index);
        const TQueryModel* m = m_w->Query;
        const QString field = m->fieldName(index.column());
        const int c = m_w->DBGrid_Code->columnIndex(field);
        if (c >= 0 && m_w->DBGrid_Code->column(c).color.isValid())
            option->backgroundBrush = m_w->DBGrid_Code->column(c).color;
        if (ColumnCentred(field))
            option->displayAlignment = Qt::AlignCenter;
        // Without MVars the computer's own date stands in for the business date. An invalid colour
        // means no mark, and the default text colour stays.
        const QColor mark = CellMark(field, m->value(index.row(), index.column()),
                                     MVars ? MVars->LogDateValue : QDate::currentDate(),
                                     TMVars::SafeStrToInt(SysPara.InWarnMonth));
        if (mark.isValid())
            option->palette.setColor(QPalette::Text, mark);
    }

private:
    // Not owned. The window is also the delegate's parent, so the delegate goes when the window
    // does.
    TPopCode_F* m_w;
};

// Creates a command whose shortcut belongs to the whole window. The window owns the action; the
// menu only lists it.
QAction* makeAction(QMenu* menu, QWidget* window, const char* name, const QString& text,
                    const QKeySequence& key = {})
{
    auto* a = new QAction(text, window);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    menu->addAction(a);
    // An action that lives only in a closed popup menu would not reliably get its key, so the
    // window holds it as well.
    window->addAction(a);
    return a;
}

}  // namespace

// Builds every panel any kind of picker can need and hides the special ones; runPicker then shows
// those that fit the request. Nothing is queried here. The signals are connected last, when all
// the widgets their handlers touch exist.
TPopCode_F::TPopCode_F(bool ex, QWidget* parent) : QDialog(parent), IsEx(ex)
{
    setObjectName(QStringLiteral("PopCode_F"));
    setModal(true);
    resize(666, 359);

    // Maintenance panel.
    FormBuilder form(this);
    pEdit = form.make<QWidget>("pEdit");
    FormBuilder editRow(pEdit);
    auto* le = new QHBoxLayout(pEdit);
    le->setContentsMargins(4, 2, 4, 2);
    btnDel = editRow.button("btnDel", QStringLiteral("删除&D"));
    btnDel->setToolTip(QStringLiteral("删除代码"));
    btnModify = editRow.button("btnModify", QStringLiteral("修改&E"));
    btnModify->setToolTip(QStringLiteral("修改代码"));
    btnAdd = editRow.button("btnAdd", QStringLiteral("新建&A"));
    btnAdd->setToolTip(QStringLiteral("新建代码"));
    cbSelfDef_No = editRow.checkBox("cbSelfDef_No", QStringLiteral("自设编号"));
    cbSelfDef_No->setToolTip(QStringLiteral("选中时默认以自设编号筛选"));
    eSelfDef_No = makeBox("eSelfDef_No");
    lGen_Abbr = editRow.label("lGen_Abbr", QStringLiteral("通用名简码"));
    eGen_Abbr = makeBox("eGen_Abbr");
    pEditCaption = editRow.label("pEditCaption", QStringLiteral("无内容时可点击新建按钮"));
    pEditCaption->setStyleSheet(QStringLiteral("color: red"));
    pEditCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QWidget* w : std::initializer_list<QWidget*>{btnDel, btnModify, btnAdd, cbSelfDef_No, eSelfDef_No,
                                                      lGen_Abbr, eGen_Abbr})
        le->addWidget(w);
    le->addWidget(pEditCaption, 1);
    // These boxes start hidden one by one, so that showing pEdit for a maintenance picker does not
    // bring them up as well.
    for (QWidget* w : std::initializer_list<QWidget*>{cbSelfDef_No, eSelfDef_No, lGen_Abbr, eGen_Abbr})
        w->hide();
    pEdit->hide();

    // Search line.
    pnlTop = form.make<QWidget>("pnlTop");
    FormBuilder top(pnlTop);
    auto* lt = new QHBoxLayout(pnlTop);
    lt->setContentsMargins(4, 2, 4, 2);
    Label_Code = top.label("Label_Code", QString());
    Edit_Code = top.make<QLineEdit>("Edit_Code");
    Edit_Code->setStyleSheet(QStringLiteral("color: blue"));
    btnOK = top.button("btnOK", QStringLiteral("确定&O"));
    btnCancel = top.button("btnCancel", QStringLiteral("取消&C"));
    btnViewRemain = top.button("btnViewRemain", QStringLiteral("显示库存F12"));
    btnViewRemain->hide();
    lViewSum = top.label("lViewSum", QStringLiteral("点击右键可统计总计数"));
    lViewSum->setStyleSheet(QStringLiteral("color: red"));
    lt->addWidget(Label_Code);
    lt->addWidget(Edit_Code, 1);
    lt->addWidget(btnOK);
    lt->addWidget(btnCancel);
    lt->addWidget(btnViewRemain);
    lt->addWidget(lViewSum);

    // Extra search boxes of goods lists.
    pOtherFind = form.make<QWidget>("pOtherFind");
    FormBuilder otherFind(pOtherFind);
    auto* lo = new QHBoxLayout(pOtherFind);
    lo->setContentsMargins(4, 2, 4, 2);
    lMaterial_Pattern = otherFind.label("lMaterial_Pattern", QStringLiteral("规格型号"));
    eMaterial_Pattern = makeBox("eMaterial_Pattern");
    lFactory_Code = otherFind.label("lFactory_Code", QStringLiteral("原厂编号"));
    eFactory_Code = makeBox("eFactory_Code");
    for (QWidget* w : std::initializer_list<QWidget*>{lMaterial_Pattern, eMaterial_Pattern, lFactory_Code,
                                                      eFactory_Code}) {
        lo->addWidget(w);
        w->hide();
    }
    lo->addStretch(1);
    pOtherFind->hide();

    // History filters.
    pViewAll = form.make<QWidget>("pViewAll");
    FormBuilder viewAll(pViewAll);
    auto* lv = new QHBoxLayout(pViewAll);
    lv->setContentsMargins(4, 2, 4, 2);
    cbViewAll = viewAll.checkBox("cbViewAll", QStringLiteral("显示所有"));
    cbYear = viewAll.checkBox("cbYear", QStringLiteral("年度"));
    cbYear->hide();
    eYear = viewAll.make<QSpinBox>("eYear");
    // The range keeps the year at four digits, and a spin box yields only a number, which is what
    // YearSql relies on.
    eYear->setRange(1950, 2200);
    eYear->hide();
    lv->addWidget(cbViewAll);
    lv->addWidget(cbYear);
    lv->addWidget(eYear);
    lv->addStretch(1);
    pViewAll->hide();

    // The list.
    DBGrid_Code = new TDataGrid(QStringLiteral("DBGrid_Code"), this);
    DBGrid_Code->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    // Query is the grid's own model, not a second object, so it is valid only as long as
    // DBGrid_Code.
    Query = DBGrid_Code->model();
    QTableView* view = DBGrid_Code->view();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setItemDelegate(new PickerCellDelegate(this));
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->installEventFilter(this);

    // Totals.
    pSum = form.make<QWidget>("pSum");
    auto* ls = new QHBoxLayout(pSum);
    ls->setContentsMargins(1, 1, 1, 1);
    eSum = FormBuilder(pSum).make<QLineEdit>("eSum");
    eSum->setReadOnly(true);
    ls->addWidget(eSum);
    pSum->hide();
    pGroupSum = form.make<QWidget>("pGroupSum");
    auto* lg = new QHBoxLayout(pGroupSum);
    lg->setContentsMargins(1, 1, 1, 1);
    eGroupSum = FormBuilder(pGroupSum).make<QPlainTextEdit>("eGroupSum");
    eGroupSum->setReadOnly(true);
    eGroupSum->setStyleSheet(QStringLiteral("color: red"));
    lg->addWidget(eGroupSum);
    pGroupSum->hide();

    StatusBar1 = form.make<QStatusBar>("StatusBar1");
    FormBuilder status(StatusBar1);
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel0 = status.label("StatusPanel0", QStringLiteral("记录数："));
    StatusPanel1 = status.label("StatusPanel1", QStringLiteral("Enter 选择  Esc 返回"));
    StatusBar1->addWidget(StatusPanel0, 1);
    StatusBar1->addWidget(StatusPanel1, 1);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    for (QWidget* w : std::initializer_list<QWidget*>{pEdit, pnlTop, pOtherFind, pViewAll})
        lay->addWidget(w);
    lay->addWidget(DBGrid_Code, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{pSum, pGroupSum, StatusBar1})
        lay->addWidget(w);

    // Popup menu.
    pDxGrid = new QMenu(this);
    pDxGrid->setObjectName(QStringLiteral("pDxGrid"));
    NPatternNum = makeAction(pDxGrid, this, "NPatternNum", QStringLiteral("同型号有库存的..."), Qt::Key_F11);
    NPatternSameHave =
        makeAction(pDxGrid, this, "NPatternSameHave", QStringLiteral("可替代型号中有库存的..."), Qt::Key_F10);
    NRemain_Num = makeAction(pDxGrid, this, "NRemain_Num", QStringLiteral("库存数量"), Qt::Key_F3);
    NViewSour = makeAction(pDxGrid, this, "NViewSour", QStringLiteral("浏览原始单据"), Qt::Key_F4);
    NStoreSum = makeAction(pDxGrid, this, "NStoreSum", QStringLiteral("按仓库分组汇总"), Qt::Key_F5);
    NViewSum = makeAction(pDxGrid, this, "NViewSum", QStringLiteral("显示总计数"), Qt::Key_F8);
    Excel1 = makeAction(pDxGrid, this, "Excel1", QStringLiteral("导出为Excel文件"),
                        QKeySequence(Qt::CTRL | Qt::Key_E));
    NTitleOrder = makeAction(pDxGrid, this, "NTitleOrder", QStringLiteral("禁止用栏目标题排序"));
    NTitleOrder->setCheckable(true);
    // These commands fit only some lists. runPicker turns on the ones for histories and totals,
    // UpdateMenuItems the stock command.
    for (QAction* a : {NRemain_Num, NViewSour, NStoreSum, NViewSum})
        a->setVisible(false);

    // FormCreate.
    TMVars::SetupFormLook(this);
    // -1 stands for "no stock column". runPicker replaces it only in a maintenance picker that
    // lists mRemain_Num.
    RemainColIndex = -1;
    if (SysPara.EditionNo == '5')
        lGen_Abbr->setText(QStringLiteral("商品简码"));
    // Measured once, before runPicker shows or hides anything on the search line; it is handed to
    // WindowWidth later.
    MinWidth = pnlTop->sizeHint().width() + 15;

    connect(btnOK, &QPushButton::clicked, this, &TPopCode_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnViewRemain, &QPushButton::clicked, this, &TPopCode_F::btnViewRemainClick);
    connect(btnAdd, &QPushButton::clicked, this, [this] { MaintainCode(QLatin1Char('A')); });
    connect(btnModify, &QPushButton::clicked, this, [this] { MaintainCode(QLatin1Char('E')); });
    connect(btnDel, &QPushButton::clicked, this, [this] { MaintainCode(QLatin1Char('D')); });
    connect(Edit_Code, &QLineEdit::textChanged, this, &TPopCode_F::Edit_codeChange);
    connect(eSelfDef_No, &QLineEdit::textChanged, this, [this] { ExtraBoxChange(ExtraBox::SelfDefNo, eSelfDef_No); });
    connect(eGen_Abbr, &QLineEdit::textChanged, this, [this] { ExtraBoxChange(ExtraBox::GenAbbr, eGen_Abbr); });
    connect(eMaterial_Pattern, &QLineEdit::textChanged, this,
            [this] { ExtraBoxChange(ExtraBox::MaterialPattern, eMaterial_Pattern); });
    connect(eFactory_Code, &QLineEdit::textChanged, this,
            [this] { ExtraBoxChange(ExtraBox::FactoryCode, eFactory_Code); });
    // The clicked signal comes from the user only, so setting a filter box from code, as runPicker
    // does with cbYear, does not open the list.
    connect(cbViewAll, &QCheckBox::clicked, this, &TPopCode_F::cbViewAllClick);
    cbViewAll->installEventFilter(this);
    connect(cbYear, &QCheckBox::clicked, this, &TPopCode_F::cbYearClick);
    // runPicker sets the year before the list is opened. cbYear is not ticked at that moment, so
    // the change passes without a query.
    connect(eYear, &QSpinBox::valueChanged, this, [this] {
        if (cbYear->isChecked())
            cbYearClick();
    });
    connect(view, &QAbstractItemView::doubleClicked, this, &TPopCode_F::btnOKClick);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& p) {
        UpdateMenuItems();
        pDxGrid->popup(view->viewport()->mapToGlobal(p));
    });
    connect(pDxGrid, &QMenu::aboutToShow, this, &TPopCode_F::UpdateMenuItems);
    // A click on a title is recorded the way the grid counts cells: row 0 is the title row, and
    // grid column 2 becomes ClickCol 3. TitleClick sorts only when ClickRow is 0.
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        const int c = DBGrid_Code->columnIndex(Query->fieldName(logical));
        ClickCol = c + 1;  // the indicator column counts as column 0
        ClickRow = 0;
        GridClicked = true;
        TitleClick(c);
    });
    connect(NPatternNum, &QAction::triggered, this, &TPopCode_F::NPatternNumClick);
    connect(NPatternSameHave, &QAction::triggered, this, &TPopCode_F::NPatternSameHaveClick);
    connect(NRemain_Num, &QAction::triggered, this, &TPopCode_F::NRemain_NumClick);
    connect(NViewSour, &QAction::triggered, this, &TPopCode_F::NViewSourClick);
    connect(NStoreSum, &QAction::triggered, this, &TPopCode_F::ShowStoreSum);
    connect(NViewSum, &QAction::triggered, this, &TPopCode_F::ShowColumnTotals);
    connect(Excel1, &QAction::triggered, this, &TPopCode_F::Excel1Click);
    connect(NTitleOrder, &QAction::triggered, this, &TPopCode_F::NTitleOrderClick);
    // The key follows the button: it does nothing until btnViewRemain is on screen.
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, this, [this] {
        if (btnViewRemain->isVisible())
            btnViewRemainClick();
    });
    // Connected before runPicker opens the list, so the first load passes through afterLoad too.
    connect(Query, &TQueryModel::loaded, this, &TPopCode_F::afterLoad);

    // The filter lets the user steer the list and confirm with Enter while the cursor stays in a
    // search box.
    for (QLineEdit* e : {Edit_Code, eSelfDef_No, eGen_Abbr, eMaterial_Pattern, eFactory_Code})
        e->installEventFilter(this);
}

TPopCode_F::~TPopCode_F() = default;

// Makes a search box with the common look. The window is only its first parent; adding the box to
// a panel's layout moves it into that panel.
QLineEdit* TPopCode_F::makeBox(const char* name)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setPlaceholderText(QStringLiteral("请输入查找内容"));
    e->setStyleSheet(QStringLiteral("QLineEdit { background: #E6F3FF; color: red; }"));
    return e;
}

// ---- rows ----

int TPopCode_F::RowCount() const { return Query->isOpen() ? Query->rowCount() : 0; }

// When rows exist but none has the focus, the first one counts as current, so confirming right
// after a search takes the first match. On an empty list the grid's own answer is passed on, and
// callers test it for a negative row.
int TPopCode_F::CurrentRow() const
{
    const int r = DBGrid_Code->focusedRow();
    if (r >= 0 || RowCount() == 0)
        return r;
    return 0;
}

// Gives the trimmed text of a field in the current row. No row, an unknown field and a blank value
// all come back as an empty string, so callers that must tell them apart have to check the row or
// field index themselves.
QString TPopCode_F::CurrentValue(const QString& field) const
{
    const int r = CurrentRow();
    const int c = Query->fieldIndex(field);
    if (r < 0 || c < 0)
        return {};
    const QVariant v = Query->value(r, c);
    // Dates take the model's own text form, because QVariant would turn them into ISO text.
    if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
        return Query->text(r, c).trimmed();
    // A null number skips the number formatting and ends as empty text through toString, so it is
    // not passed to the formatter.
    if (Query->isFloatField(c) && !v.isNull())
        return MVars ? MVars->VarToPlainNum(v).trimmed() : v.toString().trimmed();
    return v.toString().trimmed();
}

// Raw values by field name, for handing a whole row to another form. The map is empty without a
// current row, and if two columns share a name the later one wins.
QVariantMap TPopCode_F::CurrentRowMap() const
{
    QVariantMap m;
    const int r = CurrentRow();
    if (r < 0)
        return m;
    for (int c = 0; c < Query->fieldCount(); ++c)
        m.insert(Query->fieldName(c), Query->value(r, c));
    return m;
}

// Moves the focus to the row that Query->locate finds for the text. When the field is unknown, the
// list is empty or nothing matches, it returns false and leaves the focus where it was.
bool TPopCode_F::LocateRow(const QString& field, const QString& text)
{
    const int c = Query->fieldIndex(field);
    if (c < 0 || RowCount() == 0)
        return false;
    const int r = Query->locate(c, text);
    if (r < 0)
        return false;
    // The search above ran on the model column; the focus needs the grid column, which has its own
    // numbering.
    const int gc = DBGrid_Code->columnIndex(field);
    DBGrid_Code->setFocusedCell(r, gc);
    return true;
}

// Runs a statement and puts the focus on the first row. The focused column is the first one that
// is visible and bound to a field: with column 0 hidden and column 1 unbound (-1), column 2 is
// taken. On failure the focus is not touched and the caller gets false.
bool TPopCode_F::OpenList(const QString& sql, const QVariantList& values)
{
    // The keyed join was given for the starting statement only, so it is used just when the text
    // equals BaseSql and binds nothing. A text with added conditions or a changed order goes
    // through the plain open.
    const bool ok = BaseJoin && values.isEmpty() && sql == BaseSql ? Query->openJoined(sql, *BaseJoin)
                                                                   : Query->open(sql, values);
    if (ok && RowCount() > 0) {
        // The first shown column keeps the row selection visible.
        int col = 0;
        for (int i = 0; i < DBGrid_Code->columnCount(); ++i)
            if (DBGrid_Code->isColumnVisible(i) && DBGrid_Code->modelColumn(i) >= 0) {
                col = i;
                break;
            }
        DBGrid_Code->setFocusedCell(0, col);
    }
    return ok;
}

// Columns of fields outside the picker's list stay hidden; the stock column stays hidden until F12.
void TPopCode_F::afterLoad()
{
    if (FieldNames.isEmpty())
        return;
    // Names are compared without regard to case, since a database may return them in another case
    // than the caller wrote. The loop only hides and never shows, so a reload cannot reveal a
    // listed column that was hidden on purpose.
    for (int i = 0; i < DBGrid_Code->columnCount(); ++i) {
        const QString f = DBGrid_Code->column(i).fieldName;
        bool listed = false;
        for (const QString& n : FieldNames)
            if (n.compare(f, Qt::CaseInsensitive) == 0)
                listed = true;
        if (!listed && DBGrid_Code->isColumnVisible(i))
            DBGrid_Code->setColumnVisible(i, false);
    }
}

// ---- searching ----

void TPopCode_F::Edit_codeChange()
{
    // This prompt text may arrive as the box's content. Clearing it fires textChanged again, and
    // that second call does the search with empty text, so this one returns.
    if (Edit_Code->text() == QStringLiteral("请选择...")) {
        Edit_Code->clear();
        return;
    }
    // Text set before the list is open is ignored, which is why runPicker opens the list before it
    // fills in the initial text.
    if (!Query->isOpen())
        return;
    HideRemainColumn();
    const QString text = Edit_Code->text();
    // The search starts from CurSql, so a ticked history filter stays in force. Here an empty text
    // requeries as well and brings back the full list; in the other lists an empty text leaves the
    // row as it is.
    if (SearchRequeries(CurSql)) {
        const BoundSql b = goodsSearchSql(searchInput(text));
        OpenList(b.sql, b.values);
        UpdateRecordCount();
    } else if (!text.isEmpty()) {
        LocateRow(SearchField, text);
    }
    SetNumberFormats();
}

// Gathers the search conditions afresh on each call. The kind comes from the shared CodeResult, so
// whatever runs while the window is open must leave crKind as it found it.
SearchInput TPopCode_F::searchInput(const QString& text) const
{
    SearchInput in;
    in.curSql = CurSql;
    in.kind = CodeResult.crKind;
    in.searchField = SearchField;
    in.text = text;
    in.firebird = SQLLang.firebird;
    in.cnAbbrLook = flagOn(SysPara.CnAbbrLook);
    return in;
}

// The answer depends on the typed text too: with the setting on, one keystroke may use the goods
// list and the next, holding a wildcard, the plain search.
bool TPopCode_F::narrowsByGoodsList(const SearchInput& in) const
{
    return flagOn(SysPara.Prior30) && NarrowsByGoodsList(in);
}

// Loads the goods' IDs and abbreviations once. The flag is set only after the whole read, so a
// failed read is tried again at the next search, and MaintainCode clears it when goods may have
// changed.
void TPopCode_F::readGoodsSearchList()
{
    if (m_goodsSearchListRead)
        return;
    // Emptied first, since a list that was read earlier and then marked stale would otherwise be
    // doubled.
    m_goodsSearchList = {};
    QSqlQuery q(MVars->Connection());
    q.setForwardOnly(true);
    if (!MVars->OpenSql(q, QStringLiteral("select Material_ID,M_Abbr from aMaterial")))
        return;
    while (q.next()) {
        // The two lists are parallel: texts[i] belongs to ids[i]. A null abbreviation is added as
        // empty text to keep them in step.
        m_goodsSearchList.ids << q.value(0).toString();
        m_goodsSearchList.texts << q.value(1).toString();
    }
    q.finish();
    m_goodsSearchListRead = true;
}

BoundSql TPopCode_F::goodsSearchSql(const SearchInput& in)
{
    // A contains-search reads every goods row: a capped list's keystroke would cost that whole
    // read for a handful of rows. Uncapped lists load all rows anyway and keep the plain search.
    if (!narrowsByGoodsList(in))
        return SearchSql(in);
    // If the read fails, the plain search answers instead; it finds the same rows, only more
    // slowly.
    readGoodsSearchList();
    return m_goodsSearchListRead ? NarrowedSearchSql(in, m_goodsSearchList) : SearchSql(in);
}

// Each extra box searches from BaseSql, not CurSql. Typing in one therefore replaces the result of
// the main search, of a history filter or of another box, and emptying it shows the starting list.
// CurSql is not changed.
void TPopCode_F::ExtraBoxChange(ExtraBox box, QLineEdit* edit)
{
    // isVisibleTo asks whether the panel would show with the window, so it answers correctly even
    // before the window is on screen.
    if (!pEdit->isVisibleTo(this))
        return;
    if (!Query->isOpen())
        return;
    HideRemainColumn();
    const BoundSql b = ExtraBoxSql(box, BaseSql, CodeResult.crKind, edit->text(), SQLLang.firebird);
    OpenList(b.sql, b.values);
    UpdateRecordCount();
    SetNumberFormats();
}

// Editing and deleting need a row, so both buttons follow the row count; adding stays possible in
// an empty list.
void TPopCode_F::UpdateRecordCount()
{
    if (!Query->isOpen())
        return;
    const bool rows = RowCount() > 0;
    btnModify->setEnabled(rows);
    btnDel->setEnabled(rows);
    StatusPanel0->setText(QStringLiteral("记录数：") + QString::number(RowCount()));
}

// Chooses the format of every float column by its caption: amount captions get the amount format,
// all others the number format. A field with no grid column is judged by its model label. The
// repaint at the end makes visible cells take the new formats.
void TPopCode_F::SetNumberFormats()
{
    if (!MVars)
        return;
    for (int c = 0; c < Query->fieldCount(); ++c) {
        if (!Query->isFloatField(c))
            continue;
        const int gc = DBGrid_Code->columnIndex(Query->fieldName(c));
        const QString cap = gc >= 0 ? DBGrid_Code->columnCaption(gc) : Query->displayLabel(c);
        Query->setDisplayFormat(c, TMVars::IsAmtCaption(cap) ? MVars->AmtFmtPlain : MVars->NumFmt);
    }
    DBGrid_Code->view()->viewport()->update();
}

// Totals are summed over the rows already loaded: no second query.
void TPopCode_F::ShowColumnTotals()
{
    if (!Query->isOpen() || RowCount() == 0)
        return;
    // Override cursors stack, so each one set needs its own restore. That also lets this method
    // run inside cbViewAllClick, which has set a wait cursor already.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList captions;
    QList<QStringList> values;
    for (int i = 0; i < DBGrid_Code->columnCount(); ++i) {
        // A column with no field behind it is skipped for both lists, so captions[i] always
        // belongs to values[i].
        const int mc = DBGrid_Code->modelColumn(i);
        if (mc < 0)
            continue;
        captions << DBGrid_Code->columnCaption(i);
        QStringList col;
        for (int r = 0; r < RowCount(); ++r)
            col << Query->value(r, mc).toString();
        values << col;
    }
    const QString line = ColumnTotalsLine(captions, values, [](double v) {
        return MVars ? MVars->FormatNumAlways(v) : QString::number(v);
    });
    eSum->setText(QLatin1Char(' ') + line);
    // The line can be longer than the box; cursor position 0 shows its beginning.
    eSum->setCursorPosition(0);
    pSum->show();
    QApplication::restoreOverrideCursor();
}

// Per-store quantities and amounts of an in/out history, from the loaded rows.
void TPopCode_F::ShowStoreSum()
{
    if (!Query->isOpen() || RowCount() == 0)
        return;
    QString numField, priceField;
    // The view named in the starting statement decides which quantity and price fields are summed.
    // For a list on neither view the method ends before anything is shown.
    if (sqlsplit::containsCode(BaseSql, QStringLiteral(" V_aOutMemo"))) {
        numField = QStringLiteral("PerOut_Num");
        priceField = QStringLiteral("Out_UnitPrice");
    } else if (sqlsplit::containsCode(BaseSql, QStringLiteral(" V_aAuditor"))) {
        numField = QStringLiteral("In_Num");
        priceField = QStringLiteral("Unit_Price");
    } else {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int cs = Query->fieldIndex(QStringLiteral("StorePos_Name"));
    const int cn = Query->fieldIndex(numField);
    const int cp = Query->fieldIndex(priceField);
    QStringList stores, nums, prices;
    // A field that is not in the result adds empty text instead of being skipped, so the three
    // lists keep one entry per row, as SumByStore reads them side by side.
    for (int r = 0; r < RowCount(); ++r) {
        stores << (cs >= 0 ? Query->value(r, cs).toString().trimmed() : QString());
        nums << (cn >= 0 ? Query->value(r, cn).toString() : QString());
        prices << (cp >= 0 ? Query->value(r, cp).toString() : QString());
    }
    const QList<StoreSum> sums = SumByStore(stores, nums, prices);
    QStringList lines;
    double num = 0, amt = 0;
    int height = 20;
    for (const StoreSum& s : sums) {
        lines << s.store + QStringLiteral("   数量：") + MVars->FormatNumAlways(s.num) + QStringLiteral("   金额：")
                     + MVars->FormatAmt(s.amt);
        num += s.num;
        amt += s.amt;
        height += 15;
    }
    height += 15;
    lines << QString();
    lines << QStringLiteral("总    计   数量：") + MVars->FormatNumAlways(num) + QStringLiteral("   金额：")
                 + MVars->FormatAmt(amt);
    eGroupSum->setPlainText(lines.join(QLatin1Char('\n')));
    // The panel grows with the number of stores: three stores give 20 + 3 * 15 + 15 = 80, and 15
    // more here makes 95 pixels.
    pGroupSum->setFixedHeight(height + 15);
    pGroupSum->show();
    QApplication::restoreOverrideCursor();
}

// Only totals that are already on display are summed again, so a filter change keeps them in step
// with the new rows without opening a panel the user never asked for.
void TPopCode_F::refreshTotals()
{
    if (pSum->isVisibleTo(this))
        ShowColumnTotals();
    if (pGroupSum->isVisibleTo(this))
        ShowStoreSum();
}

// The stock figures were stored for the rows listed when the button was pressed. A new search can
// bring other rows, so the column goes back into hiding and the button is offered again.
void TPopCode_F::HideRemainColumn()
{
    if (RemainColIndex == -1)
        return;
    DBGrid_Code->setColumnVisible(RemainColIndex, false);
    btnViewRemain->show();
}

// ---- history filters ----

void TPopCode_F::cbViewAllClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Always starts again from BaseSql, so ticking and unticking never piles up conditions.
    CurSql = BaseSql;
    if (cbViewAll->isChecked()) {
        const ViewAllResult v = ViewAllSql(CodeResult.crKind, BaseSql, flagOn(SysPara.ViewSeller));
        // The opened text may end in an order by that CurSql lacks; CurSql is the form that later
        // searches add their conditions to.
        CurSql = v.curSql;
        OpenList(v.openSql);
    } else {
        OpenList(BaseSql);
    }
    UpdateRecordCount();
    refreshTotals();
    QApplication::restoreOverrideCursor();
}

// Runs for a click on the box and, while it is ticked, for every change of the year. Each run
// starts from BaseSql, so going from one year to the next replaces the condition instead of adding
// a second one.
void TPopCode_F::cbYearClick()
{
    eYear->setEnabled(cbYear->isChecked());
    CurSql = BaseSql;
    if (cbYear->isChecked()) {
        CurSql = YearSql(CodeResult.crKind, BaseSql, eYear->value(), SQLLang.firebird);
        OpenList(CurSql);
    } else {
        OpenList(BaseSql);
    }
    UpdateRecordCount();
    refreshTotals();
}

// ---- goods-list commands ----

void TPopCode_F::btnViewRemainClick()
{
    if (RowCount() == 0 || RemainColIndex < 0)
        return;
    // Up to 500 rows are read without asking; from 501 on the user must agree first.
    if (RowCount() >= 501
        && TMVars::AskWarning(QStringLiteral("记录数较多，需较长时间，确实要显示所有记录的库存吗？")) != IDYES)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int cid = Query->fieldIndex(QStringLiteral("Material_ID"));
    QStringList ids;
    // The index test is part of the loop condition: without a Material_ID field nothing is
    // collected.
    for (int r = 0; r < RowCount() && cid >= 0; ++r)
        ids << Query->value(r, cid).toString().trimmed();
    // A stock that could not be read or stored is not written as none: the list stops at its error.
    if (!core::StoreListedStock(ids)) {
        QApplication::restoreOverrideCursor();
        return;
    }
    // Reopens the statement now on display, with its bound values, so a narrowed list stays
    // narrowed and only its order changes. It has to follow the storing step, because this query
    // reads the stored figures.
    OpenList(OrderByStock(Query->sql()), Query->boundValues());
    DBGrid_Code->setColumnVisible(RemainColIndex, true);
    UpdateRecordCount();
    SetNumberFormats();
    QApplication::restoreOverrideCursor();
}

void TPopCode_F::NRemain_NumClick()
{
    // The menu entry is visible for goods lists only, and this test holds back any other way of
    // calling the command.
    if (!NRemain_Num->isVisible() || RowCount() == 0)
        return;
    hooks::inventory::ShowLatestStock(CurrentValue(QStringLiteral("Material_ID")),
                                      CurrentValue(QStringLiteral("Material_Name"))
                                          + CurrentValue(QStringLiteral("Material_Pattern")));
}

void TPopCode_F::NPatternNumClick()
{
    if (!NPatternNum->isVisible() || RowCount() == 0)
        return;
    // CurSql itself is not changed, so the next typed search leaves this selection and works on
    // the earlier list again.
    const BoundSql b = SamePatternSql(CurSql, CurrentValue(QStringLiteral("Material_Pattern")),
                                      CurrentValue(QStringLiteral("Material_ID")));
    OpenList(b.sql, b.values);
    UpdateRecordCount();
    SetNumberFormats();
}

void TPopCode_F::NPatternSameHaveClick()
{
    if (!NPatternSameHave->isVisible() || RowCount() == 0)
        return;
    const QString id = CurrentValue(QStringLiteral("Material_ID"));
    QString same;
    // The replacement models are read from the goods table, as the list need not hold that field.
    // If the read fails, the list stays as it is.
    if (!MVars->GetSqlValue(QStringLiteral("select Pattern_Same from aMaterial  where Material_ID=? "), {id}, same))
        return;
    if (same.isEmpty()) {
        TMVars::ShowInfo(QStringLiteral("当前记录的可替代型号不能为空"));
        return;
    }
    const BoundSql b = ReplacePatternSql(CurSql, same, id);
    OpenList(b.sql, b.values);
    UpdateRecordCount();
    SetNumberFormats();
}

// The two model commands follow the stock command, which is switched on for goods lists only.
// runPicker calls this once after opening, so F3, F10 and F11 are right before the menu has ever
// been shown.
void TPopCode_F::UpdateMenuItems()
{
    NTitleOrder->setChecked(flagOn(SysPara.NoneTitleOrder));
    if (CodeResult.crKind == QLatin1String("aMaterial"))
        NRemain_Num->setVisible(true);
    NPatternNum->setVisible(NRemain_Num->isVisible());
    NPatternSameHave->setVisible(NRemain_Num->isVisible());
}

void TPopCode_F::NViewSourClick()
{
    if (!NViewSour->isVisible() || RowCount() == 0)
        return;
    // The text must hold the view right after " * from", so a history that selects single fields
    // opens nothing.
    if (sqlsplit::containsCode(BaseSql, QStringLiteral(" * from V_aOutMemo ")))
        hooks::sales::ReopenOutMemo(CurrentRowMap(), QLatin1Char('0'));
    else if (sqlsplit::containsCode(BaseSql, QStringLiteral(" * from V_aAuditor ")))
        hooks::purchasing::ReopenInMemo(CurrentRowMap(), QLatin1Char('0'));
}

void TPopCode_F::Excel1Click()
{
    QString title = windowTitle();
    // The standard prompt makes a poor file title, so the first column's caption takes its place.
    // A browse window keeps its own title.
    if (title.contains(QStringLiteral("请选择记录后双击")))
        title = DBGrid_Code->columnCount() > 0 ? DBGrid_Code->columnCaption(0) : QString();
    hooks::shared::DBGridToExcel(DBGrid_Code, title + QStringLiteral("列表"),
                                 StatusPanel0->text() + QLatin1Char(' ') + eSum->text());
}

// Ticked means sorting by title is forbidden. The setting in memory changes at once, which
// TitleClick reads at the next click, and the same value is written to the database.
void TPopCode_F::NTitleOrderClick()
{
    const bool on = NTitleOrder->isChecked();
    SysPara.NoneTitleOrder = on ? QStringLiteral("Y") : QStringLiteral("N");
    MVars->ExecSqlTran(TDBVarPara::ParaUpsertSql(QStringLiteral("NoneTitleOrder"), SysPara.NoneTitleOrder));
}

// The first click sorts descending, every further click (on any title) reverses.
void TPopCode_F::TitleClick(int gridColumn)
{
    if (flagOn(SysPara.NoneTitleOrder) || gridColumn < 0 || !Query->isOpen() || ClickRow != 0)
        return;
    QTableView* view = DBGrid_Code->view();
    // Sorting works on the current cell's column, so selection goes by single cells until the sort
    // is done. Whole-row selection is set again at the end, also when the sort failed.
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    const QString dir = SortAsc ? QStringLiteral("ASC") : QStringLiteral("DESC");
    // The clicked column becomes current; the grid service re-sorts by it (and reports a failure).
    DBGrid_Code->setFocusedCell(qMax(0, CurrentRow()), gridColumn);
    // The direction turns only after a successful sort, so a click after a failure tries the same
    // direction again.
    if (MVars->SortDBGrid(DBGrid_Code, Query, dir)) {
        SortMarkPending = true;
        // The arrow on the sorted title: down after a descending sort, up after an ascending one.
        QHeaderView* header = view->horizontalHeader();
        header->setSortIndicatorShown(true);
        header->setSortIndicator(DBGrid_Code->modelColumn(gridColumn),
                                 SortAsc ? Qt::AscendingOrder : Qt::DescendingOrder);
        SortMarkPending = false;
        SortAsc = !SortAsc;
    }
    UpdateRecordCount();
    SetNumberFormats();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// ---- choosing ----

void TPopCode_F::btnOKClick()
{
    // With no rows the window stays open. Chosen is set only here, which is how runPicker tells a
    // pick from a cancel.
    if (RowCount() == 0)
        return;
    Chosen = true;
    accept();
}

void TPopCode_F::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (eSelfDef_No->isVisibleTo(this) && cbSelfDef_No->isChecked())
        eSelfDef_No->setFocus();
    else if (Edit_Code->isVisibleTo(this))
        Edit_Code->setFocus();
    // A capped goods list reads its search list once the window is on screen, so that the first
    // keystroke does not wait for it.
    if (!m_goodsSearchListRead && narrowsByGoodsList(searchInput(QStringLiteral("A"))))
        QTimer::singleShot(0, this, [this] { readGoodsSearchList(); });
}

// Passes a character typed on the grid to the search box in use. The focus moves first, so the
// following keys go there directly. The box's own filter still sees the copy, and so a space sent
// to Edit_Code is swallowed there.
void TPopCode_F::redirectKey(QKeyEvent* event)
{
    QLineEdit* target = nullptr;
    if (eSelfDef_No->isVisibleTo(this) && cbSelfDef_No->isChecked())
        target = eSelfDef_No;
    else if (Edit_Code->isVisibleTo(this))
        target = Edit_Code;
    if (!target)
        return;
    target->setFocus();
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
    QApplication::sendEvent(target, &copy);
}

bool TPopCode_F::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const int key = k->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // In the list and on the "show all" box, Enter chooses the row and printable characters go to
    // the search box. Keys with Ctrl or Alt are left alone, so that shortcuts such as Ctrl+E keep
    // working.
    if (watched == DBGrid_Code->view() || watched == cbViewAll) {
        if (enter) {
            btnOKClick();
            return true;
        }
        const QString t = k->text();
        if (!t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            redirectKey(k);
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    // Movement keys act on the list while the cursor stays in the box. They are used up even when
    // the list is empty, so Home and End never move within the typed text.
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (RowCount() > 0) {
            QKeyEvent copy(QEvent::KeyPress, key, k->modifiers());
            QApplication::sendEvent(DBGrid_Code->view(), &copy);
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter must be used up here; passed on, it would reach QDialog, which can press its
        // default button.
        btnOKClick();
        return true;
    case Qt::Key_Space:
        // These two boxes take no spaces; the other search boxes do.
        if (box == Edit_Code || box == eGen_Abbr)
            return true;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- maintenance ----

namespace {

using CodeEditor = hooks::masterdata::CodeEditor*;

// Finds the editor for a simple code table by exact, case-sensitive name. It returns null for any
// other kind; goods, partners and goods groups have their own calls in MaintainCode.
CodeEditor codeEditorFor(const QString& kind)
{
    struct Row { const char* kind; CodeEditor fn; };
    static const Row rows[] = {
        {"aStorePos", &hooks::masterdata::EditStorePosCode},
        {"aStuff", &hooks::masterdata::EditStaff},
        {"cEarnType", &hooks::masterdata::EditEarnTypeCode},
        {"cPayType", &hooks::masterdata::EditPayTypeCode},
        {"cClientType", &hooks::masterdata::EditClientTypeCode},
        {"cMaterialUnit", &hooks::masterdata::EditUnitCode},
        {"cColor", &hooks::masterdata::EditColorCode},
        {"cReagentType", &hooks::masterdata::EditReagentTypeCode},
        {"cMateKind", &hooks::masterdata::EditMateKindCode},
        {"cSelfDefKind", &hooks::masterdata::EditSelfDefKindCode},
        {"cMediKind", &hooks::masterdata::EditMediKindCode},
        {"cAmtMode", &hooks::masterdata::EditAmtModeCode},
        {"cTrafficMode", &hooks::masterdata::EditTrafficModeCode},
        {"coBizType", &hooks::masterdata::EditBizTypeCode},
        {"cCardType", &hooks::masterdata::EditCardTypeCode},
        {"cBalanceMode", &hooks::masterdata::EditBalanceModeCode},
        {"cSupplyType", &hooks::masterdata::EditSupplyTypeCode},
        {"cFixMode", &hooks::masterdata::EditFixModeCode},
    };
    for (const Row& r : rows)
        if (kind == QLatin1String(r.kind))
            return r.fn;
    return nullptr;
}

bool isKind(const QString& kind, std::initializer_list<const char*> kinds)
{
    for (const char* k : kinds)
        if (kind == QLatin1String(k))
            return true;
    return false;
}

}  // namespace

// Adds ('A'), edits ('E') or deletes ('D') a record of the listed kind. The steps build on each
// other: the right is checked, then the key and row condition are taken from the current row, the
// guards may refuse, the work is done, and the list is reloaded and positioned.
void TPopCode_F::MaintainCode(QChar mode)
{
    // The goods may change below, so the search list counts as stale and is read again at the next
    // search that needs it.
    m_goodsSearchListRead = false;
    const bool needsRow = mode != QLatin1Char('A');
    if (needsRow && (!Query->isOpen() || RowCount() == 0))
        return;
    const QString kind = CodeResult.crKind;
    const auto target = MaintainTargetFor(kind);
    // A kind with no maintenance entry is only read again.
    if (!target) {
        Query->reload();
        UpdateRecordCount();
        SetNumberFormats();
        return;
    }
    const bool fb = SQLLang.firebird;
    const QString unitCond = UnitCondition(TDBVarUnit::CurComUnit_ID, fb);
    if (!TDBVarUnit::HasRight(target->right))
        return;

    QString key = RowCount() > 0 ? CurrentValue(target->keyField) : QString();
    // A partner that is itself a company unit is kept in cComUnit.
    bool comUnitRow = false;
    QString level;
    if (kind == QLatin1String("cSupplierCom")) {
        level = CurrentValue(QStringLiteral("Supplier_Level"));
        comUnitRow = IsComUnitLevel(level);
    } else if (kind == QLatin1String("aClient")) {
        // A client list without the level column is taken to hold clients of the type currently in
        // use.
        level = Query->fieldIndex(QStringLiteral("ClientType_ID")) >= 0 ? CurrentValue(QStringLiteral("ClientType_ID"))
                                                                         : TDBVarUnit::CurClientType_ID;
        comUnitRow = IsComUnitLevel(level);
    }
    // Built before anything changes, as it comes from the row now current; the delete and the
    // editors share it.
    const QString rowCond = RowCondition(kind, key, unitCond, comUnitRow, fb);
    const bool del = mode == QLatin1Char('D');
    const bool edit = mode == QLatin1Char('E');

    // Guards: each shows its own message when it refuses.
    if (del || edit) {
        // These kinds are checked for both editing and deleting; the in-use checks further down
        // are for deleting only.
        if (isKind(kind, {"aStorePos", "cEarnType", "cPayType", "cAmtMode", "coBizType"})
            && !TDBVarGuards::CanEditCode(kind, key))
            return;
        if (kind == QLatin1String("aClient") && !comUnitRow && !TDBVarGuards::CanEditClient(key))
            return;
    }
    if (del) {
        // Partner rows that are company units are tested before the plain supplier and client
        // branches, which would otherwise catch them. Some kinds are looked up by name instead of
        // key. A kind with no branch keeps false and goes on to the confirmation.
        bool inUse = false;
        if (kind == QLatin1String("aMaterial"))
            inUse = TDBVarGuards::GoodsInUse(key);
        else if ((kind == QLatin1String("cSupplierCom") || kind == QLatin1String("aClient")) && comUnitRow)
            inUse = TDBVarGuards::ComUnitInUse(key);
        else if (kind == QLatin1String("cSupplierCom"))
            inUse = TDBVarGuards::SupplierInUse(key, unitCond);
        else if (kind == QLatin1String("aClient"))
            inUse = TDBVarGuards::ClientInUse(key, unitCond);
        else if (kind == QLatin1String("aStorePos"))
            inUse = TDBVarGuards::StoreInUse(key, unitCond);
        else if (kind == QLatin1String("cEarnType"))
            inUse = TDBVarGuards::EarnTypeInUse(key);
        else if (kind == QLatin1String("cPayType"))
            inUse = TDBVarGuards::PayTypeInUse(key);
        else if (kind == QLatin1String("cClientType"))
            inUse = !TDBVarGuards::CanEditCode(kind, key) || TDBVarGuards::CodeInUse(kind, key);
        else if (kind == QLatin1String("cMateKind"))
            inUse = TDBVarGuards::CodeInUse(kind, CurrentValue(QStringLiteral("MateKind_Name")));
        else if (kind == QLatin1String("cSelfDefKind"))
            inUse = TDBVarGuards::CodeInUse(kind, CurrentValue(QStringLiteral("SelfDefKind_Name")));
        else if (kind == QLatin1String("cMediKind"))
            inUse = TDBVarGuards::CodeInUse(kind, CurrentValue(QStringLiteral("MediKind_Name")));
        else if (isKind(kind, {"cMaterialUnit", "cColor", "cReagentType", "cAmtMode", "cTrafficMode", "coBizType",
                               "cCardType", "cBalanceMode", "cSupplyType", "cFixMode"}))
            inUse = TDBVarGuards::CodeInUse(kind, key);
        if (inUse)
            return;
    }

    if (del) {
        if (TMVars::AskYesNo(QStringLiteral("确实要删除这条记录吗？")) == IDYES) {
            // The rows on display are still the old ones after the delete, so row + 1 is the next
            // record. Deleting row 2 of 5 (counted from 0) moves the key to row 3. Deleting row 4
            // leaves the deleted key, which is not found later, and the first row is taken.
            const int row = CurrentRow();
            MVars->ExecSqlTran(DeleteBatch(kind, key, rowCond, unitCond, comUnitRow, fb, SQLLang.StmtSep));
            // The list then stands on the next row, if any.
            if (row + 1 < RowCount()) {
                const int kc = Query->fieldIndex(target->keyField);
                if (kc >= 0)
                    key = Query->value(row + 1, kc).toString().trimmed();
            }
        }
    } else {
        const QString cond = rowCond;
        // Goods whose key begins with "FW" open the editor with 'F', all others with 'M'. When
        // adding, the current row decides: standing on "FW01" gives 'F', an empty list 'M'.
        if (kind == QLatin1String("aMaterial"))
            hooks::masterdata::EditGoods(mode, cond,
                                         key.startsWith(QLatin1String("FW")) ? QLatin1Char('F') : QLatin1Char('M'));
        else if (kind == QLatin1String("cSupplierCom"))
            hooks::masterdata::EditSupplier(mode, cond, level);
        else if (kind == QLatin1String("aClient"))
            hooks::masterdata::EditClientOrUnit(mode, cond, CurrentValue(QStringLiteral("ClientType_ID")));
        else if (kind == QLatin1String("aMateGroup"))
            hooks::masterdata::EditMateGroup(mode, cond);
        else if (CodeEditor fn = codeEditorFor(kind))
            (*fn)(mode, edit ? key : QString());
    }

    // An editor may open a picker of its own, and runPicker clears crKind when it ends. Without
    // this line the later searches of this window would run with no kind.
    CodeResult.crKind = kind;
    Query->reload();
    if (RowCount() > 0) {
        // After an edit or delete the list returns to the key; after adding, or when the key is
        // gone, it stands on the first row.
        if ((del || edit) && !key.isEmpty() && LocateRow(target->keyField, key)) {
        } else {
            DBGrid_Code->setFocusedCell(0, qMax(0, DBGrid_Code->columnIndex(FieldNames.value(0))));
        }
    }
    UpdateRecordCount();
    SetNumberFormats();
}

// ---- entry routines ----

namespace {

// The names a picker answers to: its listed fields, then the list's other columns.
PickedRow pickedRow(const TPopCode_F* w, const QStringList& listed, bool chosen)
{
    const QString source = QStringLiteral("TPopCode_F");
    QStringList names = listed;
    QStringList values;
    QVariantList raw;
    const int r = w->CurrentRow();
    const TQueryModel* q = w->Query;
    // With no open query only the listed names can be given, and no values.
    if (!q->isOpen())
        return PickedRow(source, names, {}, chosen);
    for (int c = 0; c < q->fieldCount(); ++c) {
        const QString f = q->fieldName(c);
        bool isListed = false;
        for (const QString& n : listed)
            isListed = isListed || n.compare(f, Qt::CaseInsensitive) == 0;
        if (!isListed)
            names << f;
    }
    // Without a choice the names are still reported but values and raw stay empty. With one, both
    // run parallel to names, and a field that is not in the result gives empty text and a null
    // value.
    if (chosen) {
        for (const QString& n : names) {
            values << w->CurrentValue(n);
            const int c = q->fieldIndex(n);
            raw << (r >= 0 && c >= 0 ? q->value(r, c) : QVariant());
        }
    }
    return PickedRow(source, names, values, chosen, raw);
}

// Carries a request from start to end. On entry CodeResult holds the kind and, in crFields, the
// browse marks: "*" in the first slot asks for browsing, the second is the title, "*" in the third
// keeps the OK button. On return crFields holds the row's texts, or blanks after a cancel, and
// crKind is empty.
PickedRow runPicker(bool ex, const QString& sql, const QStringList& fieldNames, const QStringList& captions, int count,
                    int searchCol, const QString& initText, const TQueryModel::KeyedJoin* join)
{
    // The message does not stop the call; the count is cut down next. With 30 asked for, 29 names
    // and 28 captions, 27 columns remain.
    if (count > MaxFields)
        TMVars::ShowInfo(QStringLiteral("PopCode字段个数超过了crFields的上界，请修改crFields上界值！"));
    // Never more slots than the record has or the lists hold.
    count = qBound(0, count, int(qMin<qsizetype>(MaxFields, qMin(fieldNames.size(), captions.size()))));
    if (count == 0) {
        CodeResult.crKind.clear();
        return PickedRow();
    }
    // The search column counts from 1. A 0 becomes 1, and 9 in a list of 5 becomes 5, so the index
    // searchCol - 1 is always valid.
    searchCol = qBound(1, searchCol, count);
    QStringList& cr = CodeResult.crFields;
    // At least three slots must exist even for a single column, as the browse marks are read from
    // the first three.
    while (cr.size() < qMax(count, 3))
        cr.append(QString());
    const QString kind = CodeResult.crKind;
    const bool browse = cr[0] == QLatin1String("*");
    const QString browseCaption = cr[1];
    const bool keepOk = cr[2] == QLatin1String("*");

    auto* w = new TPopCode_F(ex);
    // The row is still read from the window after it closes, so it must not delete itself; this
    // routine deletes it on every way out.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->Chosen = false;
    w->lViewSum->hide();
    w->FieldNames = fieldNames.mid(0, count);
    w->SearchField = fieldNames[searchCol - 1];
    w->Label_Code->setText(captions[searchCol - 1]);
    w->setWindowTitle(QStringLiteral("请选择记录后双击，输入") + captions[searchCol - 1] + QStringLiteral("可快速查找"));

    if (browse) {
        if (!ex) {
            w->Edit_Code->hide();
            w->Label_Code->hide();
            // The kind decides which filters a history offers: "show all" for in, out and price
            // histories, the year for partner histories. The latter also get back the search line
            // that was hidden just above.
            if (kind == QLatin1String("InHis") || kind == QLatin1String("OutHis")) {
                w->NViewSour->setVisible(true);
                w->pViewAll->show();
            } else if (kind == QLatin1String("SellPriceHis")) {
                w->pViewAll->show();
            } else if (kind == QLatin1String("ClientHis") || kind == QLatin1String("SupplierHis")) {
                w->pViewAll->show();
                w->cbViewAll->hide();
                w->eYear->show();
                w->eYear->setValue(MVars && MVars->LogDateValue.isValid() ? MVars->LogDateValue.year()
                                                                         : QDate::currentDate().year());
                w->cbYear->show();
                w->cbYear->setChecked(false);
                w->eYear->setEnabled(false);
                w->Edit_Code->show();
                w->Label_Code->show();
            }
            w->pEdit->hide();
            w->btnOK->setVisible(keepOk);
            w->btnCancel->setText(QStringLiteral("返回&C"));
            w->setWindowTitle(browseCaption);
            w->NViewSum->setVisible(true);
            w->lViewSum->show();
            if (browseCaption.contains(QStringLiteral("出库历史")) || browseCaption.contains(QStringLiteral("入库历史")))
                w->NStoreSum->setVisible(true);
        } else {
            w->btnOK->hide();
            w->Edit_Code->hide();
            w->Label_Code->hide();
            w->btnCancel->setText(QStringLiteral("返回&C"));
            w->setWindowTitle(browseCaption);
            w->NViewSum->setVisible(true);
            w->lViewSum->show();
        }
    }
    if (ex)
        w->pEdit->show();
    // The marks have been read by now. Cleared here, the slots are also blank when the list fails
    // to open.
    for (int i = 0; i < count; ++i)
        cr[i].clear();

    // Filters add their conditions as further parts of a where clause, so the statement must have
    // one; "select * from cColor" gets " where 1=1 ".
    w->BaseSql = EnsureWhere(sql);
    w->CurSql = w->BaseSql;
    if (join)
        w->BaseJoin = *join;
    if (!ex)
        w->resize(w->width(), sqlsplit::containsCode(sql, QStringLiteral("soperator"), Qt::CaseInsensitive) ? 300 : 399);

    const TSysPara& p = SysPara;
    const bool material = kind == QLatin1String("aMaterial");
    if (!ex && kind == QLatin1String("OutBaseNo")
        && sqlsplit::containsCode(w->BaseSql, QStringLiteral(" and OShould_Amt<>OReal_Amt")))
        w->pViewAll->show();
    if (ex) {
        if (kind == QLatin1String("aClient") && flagOn(p.ViewSeller)) {
            // The order matters: the filter is offered first and then taken away again from users
            // with the "XE" right.
            if (sqlsplit::containsCode(w->BaseSql, QStringLiteral("and C_Seller")))
                w->pViewAll->show();
            if (DBVar && TDBVarUnit::HasRight(QStringLiteral("XE")))
                w->pViewAll->hide();
        }
        if ((flagOn(p.SelfDef) && material) || kind == QLatin1String("aClient")) {
            w->cbSelfDef_No->show();
            w->eSelfDef_No->show();
            w->pEditCaption->clear();
            if (kind == QLatin1String("aClient"))
                w->cbSelfDef_No->setText(QStringLiteral("电话"));
        }
        if (flagOn(p.ViewFactory_Code) && material) {
            w->lFactory_Code->show();
            w->eFactory_Code->show();
            w->pOtherFind->show();
        }
        if (flagOn(p.Pattern_Find) && material) {
            w->lMaterial_Pattern->show();
            w->eMaterial_Pattern->show();
            w->pOtherFind->show();
        }
        if ((p.EditionNo == '1' || p.EditionNo == '3' || p.EditionNo == '5') && material && count >= 16) {
            w->lGen_Abbr->show();
            w->eGen_Abbr->show();
            w->pEditCaption->clear();
        }
        // In a batch list only the modify button remains; adding and deleting do not apply there.
        if (material && sqlsplit::containsCode(sql, QStringLiteral("select Batch_No,Create_Date"))) {
            w->btnDel->hide();
            w->btnAdd->hide();
            w->pEditCaption->clear();
        }
    }

    // Columns.
    ColumnContext cc;
    cc.ex = ex;
    cc.count = count;
    cc.kind = kind;
    cc.funcCaption = MVars ? MVars->CurFuncCaption : QString();
    cc.para = &SysPara;
    cc.op = &CurOperator;
    int total = 0;
    TDataGrid* g = w->DBGrid_Code;
    // The columns are added before the list is opened, because OpenList looks among them for the
    // one to focus. Hidden columns are not counted in the total, which sets the window width.
    for (int i = 0; i < count; ++i) {
        const QString& f = fieldNames[i];
        // Later calls use the index the grid returns, not the loop counter, as the two need not
        // agree.
        const int gc = g->addColumn(f, captions[i], ColumnWidth(cc, f, captions[i]));
        const bool hidden = ColumnHidden(cc, f);
        g->setColumnVisible(gc, !hidden);
        const QColor bg = ColumnBackground(f);
        if (bg.isValid())
            g->setColumnColor(gc, bg);
        if (ex && f == QLatin1String("mRemain_Num"))
            w->RemainColIndex = gc;
        if (!hidden)
            total += g->column(gc).width;
    }

    const bool ok = w->OpenList(w->BaseSql);
    // A list that cannot be opened answers as not chosen, and the kind is cleared so the next
    // request does not inherit it.
    if (!ok) {
        CodeResult.crKind.clear();
        delete w;
        return PickedRow(QStringLiteral("TPopCode_F"), fieldNames.mid(0, count), {}, false);
    }
    // Starts on the goods picked last time. The ID is remembered from the first listed field when
    // the window closes, so a goods picker has to list Material_ID first for this to work.
    if (ex && !CodeResult.crLastGoodsID.isEmpty() && flagOn(p.AutoPriorMate) && material)
        w->LocateRow(QStringLiteral("Material_ID"), CodeResult.crLastGoodsID);
    w->UpdateRecordCount();
    w->SetNumberFormats();
    w->UpdateMenuItems();

    const bool sumRemain = sqlsplit::containsCode(sql, QStringLiteral("sum(Remain_Num) as Remain_Num"));
    // Lists that already sum stock show their totals at once, and the hint to right-click for them
    // is then no longer needed.
    if ((!ex && (sumRemain || sqlsplit::containsCode(sql, QStringLiteral("sum(Hold_Num-OutH_Num)"))))
        || (ex && w->NViewSum->isVisible() && sumRemain)) {
        w->ShowColumnTotals();
        w->lViewSum->hide();
    }

    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    w->resize(WindowWidth(ex, total, screenWidth, w->MinWidth), w->height());
    // Centres the window: with 1920 x 1040 available from 0,0 the centre is 959,519; a window of
    // 666 x 399 has its own centre at 332,199 and moves to 627,320.
    if (screen)
        w->move(screen->availableGeometry().center() - w->rect().center());

    // Setting the text fires the normal search, so the window comes up already narrowed. The list
    // must be open by this point.
    if (!initText.trimmed().isEmpty()) {
        w->Edit_Code->setText(initText);
        w->Edit_Code->setCursorPosition(w->Edit_Code->text().size());
    }

    const QString pos = DBVar ? TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("PopCodeDefaultPos"),
                                                       QStringLiteral("C"))
                              : QStringLiteral("C");
    SysPara.PopCodeDefaultPos = pos;
    // The box may be ticked while hidden; showEvent and redirectKey also ask whether its edit is
    // visible before they use it.
    if (pos == QLatin1String("S"))
        w->cbSelfDef_No->setChecked(true);

    FormRegistry::prepareWindow(w);
    w->exec();

    SysPara.PopCodeDefaultPos = w->cbSelfDef_No->isChecked() ? QStringLiteral("S") : QStringLiteral("C");
    // The preference is kept after a cancel as well, but written only when it differs from what
    // was read.
    if (DBVar && pos != SysPara.PopCodeDefaultPos)
        TDBVarSetup::WriteAPara(QStringLiteral("LocalPara"), QStringLiteral("PopCodeDefaultPos"), SysPara.PopCodeDefaultPos);
    const bool chosen = w->Chosen;
    if (chosen) {
        // The current row is read while the query is still open; closing it first would leave
        // nothing to read.
        for (int i = 0; i < count; ++i)
            cr[i] = w->CurrentValue(fieldNames[i]);
        if (ex && flagOn(p.AutoPriorMate) && material)
            CodeResult.crLastGoodsID = cr[0];
    } else {
        for (int i = 0; i < count; ++i)
            cr[i].clear();
    }
    PickedRow picked = pickedRow(w, fieldNames.mid(0, count), chosen);
    w->Query->close();
    CodeResult.crKind.clear();
    delete w;
    return picked;
}

}  // namespace

// Plain picker without the maintenance panel. The caller sets CodeResult.crKind, and the browse
// marks in crFields when wanted, before the call; both are used up by it.
PickedRow ShowPopCode(const QString& sql, const QStringList& fieldNames, const QStringList& captions, int count,
                      int searchCol, const QString& initText, const TQueryModel::KeyedJoin* join)
{
    return runPicker(false, sql, fieldNames, captions, count, searchCol, initText, join);
}

// The same with the maintenance panel, the extra search boxes and the stock column that the kind
// and the settings allow.
PickedRow ShowPopCodeEx(const QString& sql, const QStringList& fieldNames, const QStringList& captions, int count,
                        int searchCol, const QString& initText, const TQueryModel::KeyedJoin* join)
{
    return runPicker(true, sql, fieldNames, captions, count, searchCol, initText, join);
}
