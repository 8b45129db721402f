/*
 * Shows a modal window for picking goods by category, search text or group, and returns the chosen
 * records to the caller. One query model, QSearch, holds the list: the grid on page 1 shows it
 * directly, while the tree on page 2 is a copy that has to be refilled after the list changes.
 * Category and search boxes build the SQL, openList runs it, and the closing commands set
 * ResultKind. SelectGoodsByType drives the window from outside and collects the records while the
 * query is still open, because they are read from it by row number.
 */
#include "shared/docentry/tselbytype_f.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/formregistry.h"
#include "core/listedgoods.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/coderesult.h"
#include "core/operator.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/classboxes.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/goodspickers.h"

namespace shared {

namespace {

// Only the exact text "Y" counts as yes; a lower case "y" or an empty setting counts as no.
bool selByTypeYes(const QString& v) { return v == QLatin1String("Y"); }

QString selByTypeLit(const QString& v) { return SQLLang.Quote(v); }

// The tree's columns: caption, list field, how the value is written.
enum class SelByTypeCell { Text, Money, Stock, Check };
struct SelByTypeTreeColumn {
    const char* caption;  // nullptr: set at creation (goods word, origin word)
    // nullptr only for the tick column, which FillTree handles before it reads any field.
    const char* field;
    SelByTypeCell cell;
};
// The order here is the column order of the tree. Material_ID must stay first because
// SyncCurrentRow reads the goods number from column 0, and the constructor writes the captions of
// columns 0 and 1 by fixed index.
const SelByTypeTreeColumn kSelByTypeTree[] = {
    {nullptr, "Material_ID", SelByTypeCell::Text},       {nullptr, "Material_Name", SelByTypeCell::Text},
    {"规格型号", "Material_Pattern", SelByTypeCell::Text}, {"选择", nullptr, SelByTypeCell::Check},
    {"简码", "M_Abbr", SelByTypeCell::Text},               {"库存数量", "mRemain_Num", SelByTypeCell::Stock},
    {"单位", "MaterialUnit_Name", SelByTypeCell::Text},    {nullptr, "Create_Addr", SelByTypeCell::Text},
    {"首批进价", "First_Price", SelByTypeCell::Money},     {"进货价", "Cost_Price", SelByTypeCell::Money},
    {"零售价", "Retail_Price", SelByTypeCell::Money},      {"批发价", "Job_Price", SelByTypeCell::Money},
    {"最低售价", "Lowest_Amt", SelByTypeCell::Money},      {"默认出库数", "Def_Num", SelByTypeCell::Text},
    {"批准文号", "Authorize_No", SelByTypeCell::Text},     {"条码号", "Bar_No", SelByTypeCell::Text},
    {"通用名简码", "Gen_Abbr", SelByTypeCell::Text},       {"颜色", "Color_Name", SelByTypeCell::Text},
    {"原厂编号", "Factory_Code", SelByTypeCell::Text},     {"自设编号", "SelfDef_No", SelByTypeCell::Text},
};
// Must equal the position of the Check entry in kSelByTypeTree: Material_ID is 0, Material_Name 1,
// Material_Pattern 2, the tick column 3. Move both together, or ticks are set and read in the
// wrong column.
constexpr int kSelByTypeCheckCol = 3;

// Finds a tree column by its field name, with case counting. The callers use the result as a
// column index without testing for -1, so a name passed here must be in the table.
int selByTypeTreeCol(const char* field)
{
    for (int i = 0; i < int(std::size(kSelByTypeTree)); ++i)
        if (kSelByTypeTree[i].field && qstrcmp(kSelByTypeTree[i].field, field) == 0)
            return i;
    return -1;
}

// The list's fields and labels.
struct SelByTypeField {
    const char* field;
    // With nullptr, openList leaves the query's own label alone, except for Create_Addr, which
    // gets the configured origin word.
    const char* label;
};
// Serves two purposes: openList takes the display labels from it, and selByTypeFieldName takes the
// spelling of the keys in the returned records. A field left out here is still returned, but under
// the name the database gives.
const SelByTypeField kSelByTypeFields[] = {
    {"Material_ID", "材料号"},           {"Material_Name", "材料名称"},     {"M_Abbr", "简码"},
    {"mRemain_Num", "库存数量"},         {"MaterialBigType_Name", "大类"},  {"MidType_Name", "中类"},
    {"MaterialTinyType_Name", "小类"},   {"Material_Pattern", "规格型号"},  {"MaterialUnit_Name", "单位"},
    {"Create_Addr", nullptr},            {"Gen_Abbr", "通用名简码"},        {"SelfDef_No", "自设编号"},
    {"Factory_Code", "原厂编号"},        {"Authorize_No", "批准文号"},      {"Def_Num", "默认出库数"},
    {"First_Price", "首批进价"},         {"Cost_Price", "进货价"},          {"Retail_Price", "零售价"},
    {"Job_Price", "批发价"},             {"Lowest_Amt", "最低售价"},
    {"Material_TinyType", nullptr},      {"MidType_ID", nullptr},           {"Material_BigType", nullptr},
    {"Color_Name", nullptr},             {"Bar_No", nullptr},
};

// The list's field name as the window documents it (the database hands names back upper case).
QString selByTypeFieldName(const QString& name)
{
    // For example MATERIAL_ID becomes Material_ID. A name that is not in the table comes back
    // unchanged.
    for (const SelByTypeField& f : kSelByTypeFields)
        if (name.compare(QLatin1String(f.field), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(f.field);
    return name;
}

} // namespace

// Builds the widgets first, then connects the signals, and only then sets the first category and
// opens the list. That order matters, because the first category relies on the connected handlers
// to fill the category names that the filter reads.
TSelByType_F::TSelByType_F(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("SelByType_F"));
    QSearch = new TQueryModel(this);
    QSearch->setObjectName(QStringLiteral("QSearch"));
    const QString goods = SysPara.GoodsTitle;
    const bool fourDir = selByTypeYes(SysPara.FourDir);

    auto* root = new QVBoxLayout(this);
    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* top = new QHBoxLayout(pnlTop);
    FormBuilder b(pnlTop);
    lHint = b.label("lHint", QString());
    btnOK = b.button("btnOK", QStringLiteral("回带多行&O"));
    btnCancel = b.button("btnCancel", QStringLiteral("取消&C"));
    btnSingle = b.button("btnSingle", QStringLiteral("回带单行&S"));
    top->addWidget(lHint, 1);
    top->addWidget(btnOK);
    top->addWidget(btnSingle);
    top->addWidget(btnCancel);
    root->addWidget(pnlTop);

    auto* find = new QWidget(this);
    auto* grid = new QGridLayout(find);
    FormBuilder f(find);
    const ClassBoxes classes = ClassBoxes::make(f, grid, 0, "pMaterial_BigType_Name", "pMidType_Name", "pMaterial_TinyType_Name");
    eMaterial_BigType = classes.big;
    pMaterial_BigType_Name = classes.bigName;
    eMidType_ID = classes.mid;
    pMidType_Name = classes.midName;
    lMidType_ID = classes.midLabel;
    eMaterial_TinyType = classes.tiny;
    pMaterial_TinyType_Name = classes.tinyName;
    grid->addWidget(f.label("lM_Abbr", QStringLiteral("简码")), 1, 0);
    eM_Abbr = f.make<QLineEdit>("eM_Abbr");
    grid->addWidget(eM_Abbr, 1, 1, 1, 3);
    btnSelAll = f.button("btnSelAll", QStringLiteral("全选&A"));
    btnSelNone = f.button("btnSelNone", QStringLiteral("全不选&N"));
    grid->addWidget(btnSelAll, 1, 4);
    grid->addWidget(btnSelNone, 1, 5);
    grid->addWidget(f.label("lMateGroup_Name", QStringLiteral("组")), 1, 6);
    eMateGroup_Name = f.make<QLineEdit>("eMateGroup_Name");
    eMateGroup_Name->setReadOnly(true);
    eMateGroup_Name->setMaxLength(20);
    grid->addWidget(eMateGroup_Name, 1, 7);
    grid->addWidget(f.pickButton(eMateGroup_Name), 1, 8);
    grid->addWidget(f.label("lMateGroupHint", QStringLiteral("自定义多个组，按组选择")), 1, 9);
    btnViewRemain = f.button("btnViewRemain", QStringLiteral("显示库存&R"));
    btnMaterial = f.button("btnMaterial", QStringLiteral("商品信息&M"));
    grid->addWidget(btnViewRemain, 1, 10);
    grid->addWidget(btnMaterial, 1, 11);
    root->addWidget(find);

    pOtherFind = new QWidget(this);
    pOtherFind->setObjectName(QStringLiteral("pOtherFind"));
    auto* other = new QHBoxLayout(pOtherFind);
    FormBuilder o(pOtherFind);
    // Makes a label and edit pair; name + 1 skips the leading "e", so "eFactory_Code" gets the
    // label "lFactory_Code". The boxes are created even when a setting hides them, so the signal
    // connections further down need no null checks.
    auto search = [&](const char* name, const QString& label, bool shown) {
        QLabel* l = o.label((QByteArray("l") + (name + 1)).constData(), label);
        QLineEdit* e = o.make<QLineEdit>(name);
        other->addWidget(l);
        other->addWidget(e);
        l->setVisible(shown);
        e->setVisible(shown);
        return e;
    };
    const bool patternFind = selByTypeYes(SysPara.Pattern_Find);
    const bool factoryFind = selByTypeYes(SysPara.ViewFactory_Code);
    const bool selfDefFind = selByTypeYes(SysPara.SelfDef);
    // The factory, self-defined and generic flags rule both the search box and the matching grid
    // column, so the two appear together. patternFind rules only its box; the Material_Pattern
    // column is shown in either case.
    const bool genFind = SysPara.EditionNo == '1' || SysPara.EditionNo == '3' || SysPara.EditionNo == '5';
    eMaterial_Pattern = search("eMaterial_Pattern", QStringLiteral("规格型号"), patternFind);
    eFactory_Code = search("eFactory_Code", QStringLiteral("原厂编号"), factoryFind);
    eSelfDef_No = search("eSelfDef_No", QStringLiteral("自设编号"), selfDefFind);
    eGen_Abbr = search("eGen_Abbr", QStringLiteral("通用名简码"), genFind);
    other->addStretch(1);
    pOtherFind->setVisible(patternFind || factoryFind || selfDefFind || genFind);
    root->addWidget(pOtherFind);

    PageControlMode = new QTabWidget(this);
    PageControlMode->setObjectName(QStringLiteral("PageControlMode"));
    dxDBGrid1 = new TDataGrid(QStringLiteral("dxDBGrid1"));
    dxDBGrid1->setQueryModel(QSearch);
    dxTreeList1 = new QTreeWidget;
    dxTreeList1->setObjectName(QStringLiteral("dxTreeList1"));
    // The tree is used as a flat list: each record is a top-level node, so there is nothing to
    // expand.
    dxTreeList1->setRootIsDecorated(false);
    dxTreeList1->setSelectionBehavior(QAbstractItemView::SelectRows);
    PageControlMode->addTab(dxDBGrid1, QStringLiteral("方式&1"));
    PageControlMode->addTab(dxTreeList1, QStringLiteral("方式&2"));
    root->addWidget(PageControlMode, 1);

    // Page 1 grid columns.
    const QString origin = SysPara.OriginTitle;
    struct GridCol {
        const char* field;
        QString caption;
        bool shown;
    };
    // The price columns depend on the operator's rights: Power_P1 covers both purchase prices, P2
    // retail, P3 wholesale and P4 the lowest price. FillTree applies the same rights to the tree,
    // so a change here needs the same change there. The stock column starts hidden until
    // btnViewRemainClick has loaded figures.
    const QList<GridCol> cols = {
        {"MaterialBigType_Name", QStringLiteral("大类"), true},
        {"MidType_Name", QStringLiteral("中类"), fourDir},
        {"MaterialTinyType_Name", QStringLiteral("小类"), true},
        {"Material_ID", goods + QStringLiteral("编号"), true},
        {"Material_Name", goods + QStringLiteral("名称"), true},
        {"Material_Pattern", QStringLiteral("规格型号"), true},
        {"MaterialUnit_Name", QStringLiteral("单位"), true},
        {"M_Abbr", QStringLiteral("简码"), true},
        {"mRemain_Num", QStringLiteral("库存数量"), false},
        {"Create_Addr", origin, true},
        {"First_Price", QStringLiteral("首批进价"), CurOperator.Power_P1},
        {"Cost_Price", QStringLiteral("进货价"), CurOperator.Power_P1},
        {"Retail_Price", QStringLiteral("零售价"), CurOperator.Power_P2},
        {"Job_Price", QStringLiteral("批发价"), CurOperator.Power_P3},
        {"Lowest_Amt", QStringLiteral("最低售价"), CurOperator.Power_P4},
        {"Authorize_No", QStringLiteral("批准文号"), true},
        {"Factory_Code", QStringLiteral("原厂编号"), factoryFind},
        {"Gen_Abbr", QStringLiteral("通用名简码"), genFind},
        {"SelfDef_No", QStringLiteral("自设编号"), selfDefFind},
    };
    for (const GridCol& c : cols) {
        const int i = dxDBGrid1->addColumn(QString::fromLatin1(c.field), c.caption);
        dxDBGrid1->setColumnVisible(i, c.shown);
    }
    const int idCol = dxDBGrid1->columnIndex(QStringLiteral("Material_ID"));
    dxDBGrid1->setColumnSort(idCol, true, false);
    dxDBGrid1->setColumnFooter(dxDBGrid1->columnIndex(QStringLiteral("Material_Name")), TDataGrid::CountSummary,
                               QStringLiteral("记录数：0"));
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    dxTreeList1->setToolTip(QStringLiteral("点击右键可弹出菜单"));

    QStringList treeCaptions;
    for (const SelByTypeTreeColumn& c : kSelByTypeTree)
        treeCaptions << (c.caption ? QString::fromUtf8(c.caption) : QString());
    // These captions depend on settings and so are nullptr in the table; the loop above left empty
    // strings in their places, which keeps the caption indexes equal to the column indexes.
    treeCaptions[0] = goods + QStringLiteral("编号");
    treeCaptions[1] = goods + QStringLiteral("名称");
    treeCaptions[selByTypeTreeCol("Create_Addr")] = origin;
    dxTreeList1->setHeaderLabels(treeCaptions);
    // Set once here, since FillTree touches only the stock and price columns. The two settings
    // work in opposite senses: ScanBar "Y" shows the bar code, HideColor "Y" hides the color.
    dxTreeList1->setColumnHidden(selByTypeTreeCol("Bar_No"), !selByTypeYes(SysPara.ScanBar));
    dxTreeList1->setColumnHidden(selByTypeTreeCol("Color_Name"), selByTypeYes(SysPara.HideColor));

    classes.showMiddle(fourDir);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    NPatternNum = PopupMenu1->addAction(QStringLiteral("同型号有库存的..."));
    NPatternNum->setObjectName(QStringLiteral("NPatternNum"));
    NQry = PopupMenu1->addAction(QStringLiteral("按类别查询"));
    NQry->setObjectName(QStringLiteral("NQry"));
    NMaterial = PopupMenu1->addAction(QStringLiteral("商品信息"));
    NMaterial->setObjectName(QStringLiteral("NMaterial"));
    for (QWidget* w : {static_cast<QWidget*>(dxDBGrid1->view()), static_cast<QWidget*>(dxTreeList1)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { PopupMenu1->popup(w->mapToGlobal(p)); });
    }

    // ---- handlers ----
    connect(find->findChild<QToolButton*>(QStringLiteral("eMaterial_BigTypeBtn")), &QToolButton::clicked, this,
            &TSelByType_F::eMaterial_BigTypeBtnClick);
    connect(find->findChild<QToolButton*>(QStringLiteral("eMidType_IDBtn")), &QToolButton::clicked, this,
            &TSelByType_F::eMidType_IDBtnClick);
    connect(find->findChild<QToolButton*>(QStringLiteral("eMaterial_TinyTypeBtn")), &QToolButton::clicked, this,
            &TSelByType_F::eMaterial_TinyTypeBtnClick);
    connect(find->findChild<QToolButton*>(QStringLiteral("eMateGroup_NameBtn")), &QToolButton::clicked, this,
            &TSelByType_F::eMateGroup_NameBtnClick);
    // On a change of the big category this runs before the reset below, still with the old lower
    // codes. The reset then changes those boxes, which runs categoryNames again, so the names end
    // up matching the final codes.
    for (QLineEdit* e : {eMaterial_BigType, eMidType_ID, eMaterial_TinyType})
        connect(e, &QLineEdit::textChanged, this, &TSelByType_F::categoryNames);
    connect(eMaterial_BigType, &QLineEdit::textChanged, this, [this] {
        // A new big category starts its lower levels over.
        eMidType_ID->setText(selByTypeYes(SysPara.FourDir) ? QString() : QStringLiteral("-"));
        eMaterial_TinyType->clear();
    });
    const std::pair<QLineEdit*, const char*> searches[] = {{eM_Abbr, "M_Abbr"},
                                                           {eSelfDef_No, "SelfDef_No"},
                                                           {eGen_Abbr, "Gen_Abbr"},
                                                           {eMaterial_Pattern, "Material_Pattern"},
                                                           {eFactory_Code, "Factory_Code"}};
    for (const auto& [edit, field] : searches) {
        const QString name = QString::fromLatin1(field);
        // A plain pointer copy, because a structured binding such as edit cannot be captured by a
        // lambda before C++20.
        QLineEdit* e = edit;
        connect(e, &QLineEdit::textChanged, this, [this, name, e] { searchChanged(name, e); });
        e->installEventFilter(this);
    }
    // textEdited fires only for the user's own typing, so the setText below does not call this
    // handler again. setText moves the cursor to the end, hence the saved position: typing in the
    // middle of a code would otherwise jump.
    connect(eM_Abbr, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = eM_Abbr->cursorPosition();
            eM_Abbr->setText(t.toUpper());
            eM_Abbr->setCursorPosition(pos);
        }
    });
    dxDBGrid1->view()->installEventFilter(this);
    dxTreeList1->installEventFilter(this);
    connect(PageControlMode, &QTabWidget::currentChanged, this, &TSelByType_F::PageControlModeChange);
    connect(btnSelAll, &QPushButton::clicked, this, &TSelByType_F::btnSelAllClick);
    connect(btnSelNone, &QPushButton::clicked, this, &TSelByType_F::btnSelNoneClick);
    // Keeps the grid's focused row on the goods selected in the tree, since CurrentRow reads the
    // grid on both pages. The item is null when the tree is emptied, which gives -1.
    connect(dxTreeList1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        FocusedNode = item ? dxTreeList1->indexOfTopLevelItem(item) : -1;
        SyncCurrentRow();
    });
    connect(dxTreeList1, &QTreeWidget::itemDoubleClicked, this, [this] {
        SyncCurrentRow();
        btnSingleClick();
    });
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, &TSelByType_F::btnSingleClick);
    connect(btnOK, &QPushButton::clicked, this, &TSelByType_F::btnOKClick);
    connect(btnSingle, &QPushButton::clicked, this, &TSelByType_F::btnSingleClick);
    connect(btnCancel, &QPushButton::clicked, this, &TSelByType_F::btnCancelClick);
    connect(btnViewRemain, &QPushButton::clicked, this, &TSelByType_F::btnViewRemainClick);
    connect(NPatternNum, &QAction::triggered, this, &TSelByType_F::NPatternNumClick);
    connect(NQry, &QAction::triggered, this, &TSelByType_F::Requery);
    connect(btnMaterial, &QPushButton::clicked, this, &TSelByType_F::btnMaterialClick);
    connect(NMaterial, &QAction::triggered, this, &TSelByType_F::btnMaterialClick);

    // ---- start: the smallest big category ----
    BaseSql = QStringLiteral(" select * from V_aMaterial where 1=1 ") + TDBVarUnit::UseFlagSql;
    const QString firstBig = TMVarsSql::SqlText(QStringLiteral("select ") + SQLLang.TopWord
                                                    + QStringLiteral(" 1 MaterialBigType_ID from cMaterialBigType order by MaterialBigType_ID "),
                                                {});
    // Changing the text runs the handlers connected above, which fill the category names.
    // CategoryFilter tests those names, so this has to come before Requery.
    eMaterial_BigType->setText(firstBig);
    Requery();
    // Stays this way until takeResult runs, so cancelling or closing the window returns no
    // records.
    ResultKind = NoResult;
    ShowModeHint();
    resize(LauncherScreenWidth() - 1, 560);
}

TSelByType_F::~TSelByType_F() = default;

void TSelByType_F::showEvent(QShowEvent* event)
{
    TMVarsForms::SetupFormLook(this);
    QDialog::showEvent(event);
}

// ---- list ----

bool TSelByType_F::ListHasRows() const { return QSearch->isOpen() && !QSearch->isEmpty(); }

// The visibility of the grid's stock column is the only record of whether stock is on display.
// Requery hides it, btnViewRemainClick shows it, and FillTree copies the state to the tree.
bool TSelByType_F::stockShown() const
{
    return dxDBGrid1->isColumnVisible(dxDBGrid1->columnIndex(QStringLiteral("mRemain_Num")));
}

// The grid's focused row, kept within the list: with 5 records a focused row of 7 gives 4, and -1
// gives 0, so the first record stands in when nothing is focused. The result is -1 only when the
// list is closed or empty.
int TSelByType_F::CurrentRow() const
{
    if (!ListHasRows())
        return -1;
    return qBound(0, dxDBGrid1->focusedRow(), QSearch->rowCount() - 1);
}

// Each lower lookup gets the codes above it as well, because a lower code is looked up within its
// parent category. The names are more than decoration: CategoryFilter skips a level whose name is
// empty.
void TSelByType_F::categoryNames()
{
    const QString big = eMaterial_BigType->text();
    const QString mid = eMidType_ID->text();
    const QString tiny = eMaterial_TinyType->text();
    pMaterial_BigType_Name->setText(shared::BigTypeName(big));
    pMidType_Name->setText(shared::MidTypeName(big, mid));
    pMaterial_TinyType_Name->setText(shared::TinyTypeName(big, mid, tiny, selByTypeYes(SysPara.FourDir)));
}

// Builds conditions that each begin with " and ", ready to append to BaseSql. A level counts only
// if its name label is filled, so a code without a name does not narrow the list. The tests are
// independent: with all three names present the big category condition appears three times, which
// is redundant but does not change the result. With no names, only the two fixed exclusions
// remain.
QString TSelByType_F::CategoryFilter() const
{
    // The rebate and freight pseudo goods are never listed.
    QString s = QStringLiteral(" and Material_Name<>'客户返利' and Material_Name<>'运输费用' ");
    const QString big = selByTypeLit(eMaterial_BigType->text());
    const QString mid = eMidType_ID->text();
    // The middle code is matched with like here, so an empty middle box gives '%%', which accepts
    // any code that is not null. When the middle name is also known, the next test adds an exact
    // match.
    if (!pMaterial_TinyType_Name->text().isEmpty())
        s += QStringLiteral(" and Material_BigType=") + big + QStringLiteral(" and MidType_ID like ")
             + selByTypeLit(QLatin1Char('%') + mid + QLatin1Char('%')) + QStringLiteral(" and Material_TinyType=")
             + selByTypeLit(eMaterial_TinyType->text()) + QLatin1Char(' ');
    if (!pMidType_Name->text().isEmpty())
        s += QStringLiteral(" and Material_BigType=") + big + QStringLiteral(" and MidType_ID =") + selByTypeLit(mid)
             + QLatin1Char(' ');
    if (!pMaterial_BigType_Name->text().isEmpty())
        s += QStringLiteral(" and Material_BigType=") + big + QLatin1Char(' ');
    return s;
}

// Each list statement is opened here, because formats and labels have to be applied again to the
// fields of the new result. Fields the statement does not return have index -1 and are skipped.
// The tree is not touched, so callers refill it when needed.
void TSelByType_F::openList(const QString& sql)
{
    QSearch->open(sql);
    TMVarsGrid::SetFieldFormats(QSearch);
    for (const SelByTypeField& f : kSelByTypeFields) {
        const int i = QSearch->fieldIndex(QString::fromLatin1(f.field));
        if (i >= 0 && f.label)
            QSearch->setDisplayLabel(i, QString::fromUtf8(f.label));
        else if (i >= 0 && qstrcmp(f.field, "Create_Addr") == 0)
            QSearch->setDisplayLabel(i, SysPara.OriginTitle);
    }
}

// Lists the goods of the chosen categories. The stock column is hidden before the tree is filled,
// because FillTree asks stockShown. On page 1 the refill can be skipped, as PageControlModeChange
// fills the tree when the user turns to page 2.
void TSelByType_F::Requery()
{
    openList(BaseSql + CategoryFilter() + QStringLiteral(" order by Material_ID "));
    dxDBGrid1->setColumnVisible(dxDBGrid1->columnIndex(QStringLiteral("mRemain_Num")), false);
    if (PageControlMode->currentIndex() == 1)
        FillTree();
}

// Runs on each change of a search box and uses only the box that changed; text in the other search
// boxes is ignored.
void TSelByType_F::searchChanged(const QString& field, QLineEdit* edit)
{
    if (!QSearch->isOpen())
        return;
    // A search covers every category.
    eMaterial_BigType->clear();
    // Clearing the big category has already run its handlers, since signals within one thread are
    // delivered at once. The filter is therefore built from the cleared boxes.
    QString sql = BaseSql + CategoryFilter();
    // The percent signs are added before quoting so that they fall inside the literal: AB in the
    // mnemonic box gives M_Abbr like '%AB%'. An empty box adds no condition.
    if (!edit->text().isEmpty())
        sql += QStringLiteral(" and ") + field + QStringLiteral(" like ")
               + selByTypeLit(QLatin1Char('%') + edit->text() + QLatin1Char('%'));
    openList(sql + QStringLiteral(" order by Material_ID "));
    FillTree();
}

// Rebuilds the tree from the query with one node per record, so node n is row n; ResultRows
// depends on this. All ticks are lost, because the nodes are created anew and unticked.
void TSelByType_F::FillTree()
{
    dxTreeList1->clear();
    // The old nodes are gone, so an index kept from before would point SyncCurrentRow at a
    // different record.
    FocusedNode = -1;
    if (ListHasRows()) {
        QList<QTreeWidgetItem*> items;
        items.reserve(QSearch->rowCount());
        for (int r = 0; r < QSearch->rowCount(); ++r) {
            auto* item = new QTreeWidgetItem;
            for (int c = 0; c < int(std::size(kSelByTypeTree)); ++c) {
                const SelByTypeTreeColumn& col = kSelByTypeTree[c];
                if (col.cell == SelByTypeCell::Check) {
                    item->setCheckState(c, Qt::Unchecked);
                    continue;
                }
                const QVariant v = QSearch->value(r, QString::fromLatin1(col.field));
                if (col.cell == SelByTypeCell::Money)
                    item->setText(c, TMVarsFormat::FormatAmtPlain(v.toString()));
                else if (col.cell == SelByTypeCell::Stock)
                    item->setText(c, TMVarsFormat::FormatNumAlways(v.toString()));
                else
                    item->setText(c, v.toString().trimmed());
            }
            // Leaves out dragging, dropping and editing, so a node can be ticked and selected but
            // not moved or retyped. Moving nodes would break the match between node and row
            // numbers.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            items << item;
        }
        dxTreeList1->addTopLevelItems(items);
    }
    // Runs for an empty list too, so the tree's columns follow the stock state and the operator's
    // rights in either case. A width is set only for a column that is shown.
    auto width = [this](const char* field, bool shown, int w) {
        const int c = selByTypeTreeCol(field);
        dxTreeList1->setColumnHidden(c, !shown);
        if (shown)
            dxTreeList1->setColumnWidth(c, w);
    };
    width("mRemain_Num", stockShown(), 77);
    width("First_Price", CurOperator.Power_P1, 80);
    width("Cost_Price", CurOperator.Power_P1, 80);
    width("Retail_Price", CurOperator.Power_P2, 80);
    width("Job_Price", CurOperator.Power_P3, 80);
    width("Lowest_Amt", CurOperator.Power_P4, 80);
}

void TSelByType_F::SetNodeChecked(int node, bool checked)
{
    // topLevelItem returns null for an index out of range, so such a node is ignored.
    if (QTreeWidgetItem* item = dxTreeList1->topLevelItem(node))
        item->setCheckState(kSelByTypeCheckCol, checked ? Qt::Checked : Qt::Unchecked);
}

bool TSelByType_F::NodeChecked(int node) const
{
    const QTreeWidgetItem* item = dxTreeList1->topLevelItem(node);
    return item && item->checkState(kSelByTypeCheckCol) == Qt::Checked;
}

// Finds the tree's current goods in the query by goods number and moves the grid's focus there,
// keeping the focused column, or column 0 if there is none. If the number is not found, the grid's
// focus stays where it was.
void TSelByType_F::SyncCurrentRow()
{
    if (FocusedNode < 0 || !QSearch->isOpen())
        return;
    const QTreeWidgetItem* item = dxTreeList1->topLevelItem(FocusedNode);
    if (!item)
        return;
    const int r = QSearch->locate(QSearch->fieldIndex(QStringLiteral("Material_ID")), item->text(0));
    if (r >= 0)
        dxDBGrid1->setFocusedCell(r, qMax(0, dxDBGrid1->focusedColumn()));
}

void TSelByType_F::ShowModeHint()
{
    const bool page2 = PageControlMode->currentIndex() == 1;
    lHint->setText(page2 ? QStringLiteral(" 请选择记录，然后点击回带选中，将回带已选中的记录")
                         : QStringLiteral(" 点击回带多行，将回带所有已显示的记录，双击记录行只回带选中的记录行"));
    // Only the tree has ticks, so the two buttons that set and clear them are of use on page 2
    // alone.
    btnSelAll->setVisible(page2);
    btnSelNone->setVisible(page2);
}

// ---- commands ----

void TSelByType_F::eMaterial_BigTypeBtnClick()
{
    // BigTypeFilter, which SelectGoodsByType sets, goes to this picker only; CategoryFilter does
    // not read it.
    const PickedRow picked = PickBigType(eMaterial_BigType->text(), BigTypeFilter);
    if (!picked)
        return;
    // A new code resets the middle and small boxes through textChanged before Requery runs, so the
    // whole big category is listed. Picking the same code again fires no signal and keeps the
    // lower levels.
    eMaterial_BigType->setText(picked.text("MaterialBigType_ID"));
    Requery();
}

void TSelByType_F::eMidType_IDBtnClick()
{
    const QString mid = ClassBoxes{eMaterial_BigType, eMidType_ID}.pickMid();
    if (mid.isEmpty())
        return;
    eMidType_ID->setText(mid);
    Requery();
}

void TSelByType_F::eMaterial_TinyTypeBtnClick()
{
    ClassBoxes boxes{eMaterial_BigType, eMidType_ID, eMaterial_TinyType};
    const QString tiny = boxes.pickTiny(selByTypeYes(SysPara.FourDir));
    if (tiny.isEmpty())
        return;
    eMaterial_TinyType->setText(tiny);
    Requery();
}

void TSelByType_F::eMateGroup_NameBtnClick()
{
    const PickedRow picked = PickMateGroupName(eMateGroup_Name->text(), QString());
    if (!picked)
        return;
    eMateGroup_Name->setText(picked.text("MateGroup_Name"));
    // A group replaces the list altogether: the rows come from V_aMateGroup by group name, without
    // BaseSql or the category filter. The category boxes keep their text, and the next Requery
    // goes back to them.
    openList(QStringLiteral("select * from V_aMateGroup where MateGroup_Name=") + selByTypeLit(eMateGroup_Name->text())
             + QLatin1Char(' '));
    FillTree();
}

void TSelByType_F::PageControlModeChange()
{
    const bool page2 = PageControlMode->currentIndex() == 1;
    btnOK->setText(page2 ? QStringLiteral("回带选中&O") : QStringLiteral("回带多行&O"));
    btnSingle->setVisible(!page2);
    // Requery leaves the tree alone while page 1 is in front, so it has to be filled on arrival.
    // This also means that ticks do not survive a switch to page 1 and back.
    if (page2)
        FillTree();
    ShowModeHint();
}

void TSelByType_F::btnSelAllClick()
{
    for (int i = 0; i < dxTreeList1->topLevelItemCount(); ++i)
        SetNodeChecked(i, true);
}

void TSelByType_F::btnSelNoneClick()
{
    for (int i = 0; i < dxTreeList1->topLevelItemCount(); ++i)
        SetNodeChecked(i, false);
}

// The one way to close the window with a result. With an empty list it does nothing and the window
// stays open. Ticked is accepted even when no node is ticked; ResultRows is then empty and
// SelectGoodsByType reports NoResult.
void TSelByType_F::takeResult(int kind)
{
    if (!ListHasRows())
        return;
    ResultKind = kind;
    // The group name travels through the shared CodeResult, apart from the returned records.
    CodeResult.crGroupName = eMateGroup_Name->text();
    accept();
}

void TSelByType_F::btnOKClick() { takeResult(PageControlMode->currentIndex() == 1 ? Ticked : AllListed); }

void TSelByType_F::btnSingleClick() { takeResult(OneGoods); }

void TSelByType_F::btnCancelClick()
{
    QSearch->close();
    reject();
}

// Passes the numbers of all listed goods to StoreListedStock and, if that succeeds, reads the list
// again to bring in the figures. The column has to be shown before FillTree, which takes the
// tree's stock column from its visibility.
void TSelByType_F::btnViewRemainClick()
{
    if (!ListHasRows())
        return;
    const int idCol = QSearch->fieldIndex(QStringLiteral("Material_ID"));
    QStringList ids;
    for (int r = 0; r < QSearch->rowCount(); ++r)
        ids << QSearch->value(r, idCol).toString().trimmed();
    // Override cursors are stacked, so this call needs the matching restore below; a return added
    // in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A stock that could not be read or stored is not shown: the column would hold stale figures.
    if (core::StoreListedStock(ids)) {
        QSearch->reload();
        dxDBGrid1->setColumnVisible(dxDBGrid1->columnIndex(QStringLiteral("mRemain_Num")), true);
        FillTree();
    }
    QApplication::restoreOverrideCursor();
}

void TSelByType_F::NPatternNumClick()
{
    const int r = CurrentRow();
    if (r < 0)
        return;
    const QString pattern = QSearch->value(r, QStringLiteral("Material_Pattern")).toString();
    const QString id = QSearch->value(r, QStringLiteral("Material_ID")).toString().trimmed();
    CodeResult.crFields.clear();
    // Offers other goods with the same pattern as the current one, which is itself excluded by its
    // number. Without a choice the list stays as it was.
    const PickedRow picked = PickGoods(QString(), QStringLiteral(" and Material_Pattern = ") + selByTypeLit(pattern)
                                                      + QStringLiteral(" and Material_ID<>") + selByTypeLit(id) + QLatin1Char(' '),
                                       QLatin1Char('K'));
    const QString chosen = picked.text("Material_ID");
    if (chosen.isEmpty())
        return;
    // The list shrinks to the one chosen goods. The category filter is left out because the goods
    // may belong to a different category from the one on display.
    openList(BaseSql + QStringLiteral(" and Material_ID = ") + selByTypeLit(chosen));
    if (PageControlMode->currentIndex() == 1)
        FillTree();
}

void TSelByType_F::btnMaterialClick()
{
    const int r = CurrentRow();
    if (r < 0)
        return;
    // The number is kept because the reload below may move the record to another row or drop it
    // from the list.
    const QString id = QSearch->value(r, QStringLiteral("Material_ID")).toString().trimmed();
    EditGoods(QLatin1Char('E'), QStringLiteral(" and Material_ID=") + selByTypeLit(id) + QLatin1Char(' '),
              id.startsWith(QLatin1String("FW")) ? QLatin1Char('F') : QLatin1Char('M'));
    QSearch->reload();
    // On page 2 the tree is rebuilt, which drops its ticks and focused node. On page 1 the focus
    // goes back to the edited goods, if it is still listed.
    if (PageControlMode->currentIndex() == 1) {
        FillTree();
        return;
    }
    const int at = QSearch->locate(QSearch->fieldIndex(QStringLiteral("Material_ID")), id);
    if (at >= 0)
        dxDBGrid1->setFocusedCell(at, qMax(0, dxDBGrid1->focusedColumn()));
}

// ---- keys ----

bool TSelByType_F::eventFilter(QObject* watched, QEvent* event)
{
    // Watches the two lists and the search boxes, so that typing, moving and confirming work
    // without the mouse. Returning true swallows the key; passing it to QDialog leaves the normal
    // handling in place.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool page2 = PageControlMode->currentIndex() == 1;
    if (watched == dxDBGrid1->view() || watched == dxTreeList1) {
        const QString text = key->text();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The result is read from the grid's focused row, so the tree's choice has to be
            // carried over before btnSingleClick.
            if (watched == dxTreeList1)
                SyncCurrentRow();
            btnSingleClick();
            return true;
        }
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Typing in the list searches by mnemonic.
            eM_Abbr->setFocus();
            // Changing the text fires textChanged and so runs the search at once: with A in the
            // box, typing b searches for AB. The upper casing is done here because setText does
            // not fire textEdited, where the box does its own.
            eM_Abbr->setText(eM_Abbr->text() + text.toUpper());
            eM_Abbr->setCursorPosition(eM_Abbr->text().size());
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return QDialog::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // These keys move from a search box into the list: the grid keeps its own focused row,
        // while the tree starts at its first node. They are swallowed even when the list is empty,
        // so Home and End never move the cursor inside the box.
        if (!page2 && ListHasRows()) {
            dxDBGrid1->view()->setFocus();
        } else if (page2 && dxTreeList1->topLevelItemCount() > 0) {
            dxTreeList1->setFocus();
            dxTreeList1->setCurrentItem(dxTreeList1->topLevelItem(0));
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // click() also works on a hidden button, so Enter takes the current record on page 2 as
        // well, where btnSingle is not visible.
        btnSingle->click();
        return true;
    case Qt::Key_Space:
        // A space reaches only the pattern box; in the other search boxes the key is swallowed.
        return edit != eMaterial_Pattern;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// Turns ResultKind into row numbers of QSearch, so it gives nothing once the query is closed. With
// four records and nodes 0 and 2 ticked, Ticked gives rows 0 and 2.
QList<int> TSelByType_F::ResultRows() const
{
    QList<int> rows;
    if (!ListHasRows())
        return rows;
    if (ResultKind == OneGoods) {
        rows << CurrentRow();
    } else if (ResultKind == AllListed) {
        for (int r = 0; r < QSearch->rowCount(); ++r)
            rows << r;
    } else if (ResultKind == Ticked) {
        // One node per record, in list order.
        for (int n = 0; n < dxTreeList1->topLevelItemCount() && n < QSearch->rowCount(); ++n)
            if (NodeChecked(n))
                rows << n;
    }
    return rows;
}

QVariantMap TSelByType_F::Record(int row) const
{
    QVariantMap m;
    // The map's keys are case-sensitive, so names are first brought to the spelling in
    // kSelByTypeFields. Callers can then look up Material_Name however the database spells it.
    for (int c = 0; c < QSearch->fieldCount(); ++c)
        m.insert(selByTypeFieldName(QSearch->fieldName(c)), QSearch->value(row, c));
    return m;
}

// SelectGoodsByType calls this by name through the meta-object system, so a change of name or
// return type would not be caught by the compiler.
QVariantList TSelByType_F::ResultRecords() const
{
    QVariantList out;
    for (int r : ResultRows())
        out << Record(r);
    return out;
}

// Creates the window, runs it modally, copies the records out and deletes it. An empty record list
// and NoResult go together in the answer, so a caller can test either one.
SelByTypeResult SelectGoodsByType(QWidget* owner, const QString& caption, const QString& bigTypeFilter)
{
    // Made by class name, so that whatever window is registered under it answers.
    SelByTypeResult result;
    QWidget* w = FormRegistry::create(QStringLiteral("TSelByType_F"), owner);
    if (!w)
        return result;
    // Talks to the window through properties and a named method instead of a cast, so a different
    // class registered under this name can answer as long as it offers the same ones.
    w->setProperty("BigTypeFilter", bigTypeFilter);
    w->setWindowTitle(caption);
    FormRegistry::runModal(w);
    const QVariant kind = w->property("ResultKind");
    // A window without a ResultKind property gives an invalid value, which counts as no choice.
    result.kind = kind.isValid() ? kind.toInt() : int(TSelByType_F::NoResult);
    QVariantList records;
    // The direct connection runs the method at once, so the return value is there on the next
    // line. If the call fails, the records stay empty and the kind falls back to NoResult below.
    if (result.kind != TSelByType_F::NoResult)
        QMetaObject::invokeMethod(w, "ResultRecords", Qt::DirectConnection, Q_RETURN_ARG(QVariantList, records));
    for (const QVariant& r : records)
        result.records << r.toMap();
    if (result.records.isEmpty())
        result.kind = TSelByType_F::NoResult;
    // Must come after the records are read. The cast gives null for a window of another class,
    // which is then simply deleted.
    if (auto* picker = qobject_cast<TSelByType_F*>(w))
        picker->QSearch->close();
    delete w;
    return result;
}

// The name must match the one SelectGoodsByType asks for, and the registration has to happen
// before the first call; without a window that function returns an empty result.
void registerSelByType()
{
    FormRegistry::registerForm(QStringLiteral("TSelByType_F"), [](QWidget* owner) { return new TSelByType_F(owner); });
}

} // namespace shared
