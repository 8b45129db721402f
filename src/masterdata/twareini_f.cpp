/*
 * Shows the goods or service catalogue as a category tree beside a grid, and starts creating,
 * editing, deleting, stock display, label printing and bulk changes from there. setOpenMode picks
 * goods or services and with it KindFilter; the first show builds the tree, which opens the first
 * list. Tree clicks, search boxes and several menu commands hand a condition to OpenList, which
 * puts it behind m_listBase, so the model's SQL text is the state that filtering and printing
 * start from. A tree click also leaves NewBigType, NewMidType and NewTinyType as the place for new
 * records, and PrepareNewCategory fills their gaps. Windows that can save report it through the
 * global TDBVarUnit::DocSaved, which is cleared before they open and read once they return.
 */
#include "masterdata/twareini_f.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QMultiHash>
#include <QSplitter>
#include <QSqlQuery>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/formregistry.h"
#include "core/listedgoods.h"
#include "core/grid/gridmenu.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/admin.h"
#include "core/hooks/reports.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/savebatch.h"
#include "core/tdbvar_guards.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "masterdata/goodsmenu.h"
#include "masterdata/goodsrules.h"
#include "masterdata/partnerboxes.h"
#include "masterdata/twarehousein_f.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/openedwindow.h"
#include "shared/query/tqueryform.h"

namespace masterdata {

namespace {

// Item data of the tree nodes, set in BuildTree and read in TreeView1Click. LevelRole is 0 for the
// root, 1 for a big category and 2 or 3 below it. Level 2 is a middle category with FourDir on but
// a small one with it off, so the click code decides by which of MidRole and TinyRole is filled,
// not by the level.
enum CatalogueRole { BigRole = Qt::UserRole + 1, MidRole, TinyRole, LevelRole };

// The list columns: field, caption, and whether mode 'M' shows it; byRight: a price column whose
// visibility the operator's rights decide, whatever the layout file says.
struct CatalogueColumn {
    // Serves both as the column name in the SELECT text and as the grid's field name, so it must
    // exist in V_aMaterial.
    const char* field;
    const char* caption;
    // A function rather than a stored bool, so ApplyOptions gets the options and rights as they
    // stand when it asks.
    std::function<bool()> shown;
    bool byRight = false;
};

// The one table behind the SELECT list, the grid columns and their visibility. A new column is
// added here and nowhere else, unless the service layout should show it too.
const QList<CatalogueColumn>& catalogueColumns()
{
    auto always = [] { return true; };
    // Captures a pointer to the option member, not its value. The table is built once, yet each
    // call of shown() reads SysPara afresh.
    auto opt = [](QString TSysPara::*o) { return [o] { return OptionOn(SysPara.*o); }; };
    auto unless = [](QString TSysPara::*o) { return [o] { return !OptionOn(SysPara.*o); }; };
    auto medicine = [] { return IsMedicineEdition(SysPara.EditionNo); };
    // Built on the first call and kept for the program's life, which is why a reference can be
    // returned. Rows whose condition returns false are still selected: Material_BigType,
    // MidType_ID, Material_TinyType and Material_Unit are read through current() when a record is
    // created, edited or bulk-deleted, so removing them as unused would leave those values
    // missing. mRemain_Num is hidden here too and is shown by btnViewRemainClick.
    static const QList<CatalogueColumn> rows{
        {"Use_Flag", "状态", always},
        {"MaterialBigType_Name", "大类", always},
        {"MidType_Name", "中类", opt(&TSysPara::FourDir)},
        {"MaterialTinyType_Name", "小类", always},
        {"Material_ID", "编  号", always},
        {"SelfDef_No", "自设编号", opt(&TSysPara::SelfDef)},
        {"Material_Name", "名  称", always},
        {"mRemain_Num", "库存数量", [] { return false; }},
        {"M_Abbr", "简码", always},
        {"mFix_Per", "提成%", unless(&TSysPara::HideSellorRate)},
        {"Mate_PrizeFix", "固定提成(元)", unless(&TSysPara::HideSellorFix)},
        {"Material_Pattern", "规格型号", always},
        {"MaterialUnit_Name", "单位", always},
        {"Factory_Code", "原厂编号", opt(&TSysPara::ViewFactory_Code)},
        {"Create_Addr", "产 地", always},
        {"IsAgentSale", "是否代销", opt(&TSysPara::AgentSale)},
        {"Color_Name", "颜色", unless(&TSysPara::HideColor)},
        {"First_Price", "首批进价", [] { return CurOperator.Power_P1 && OptionOn(SysPara.ViewFirstPrice); }, true},
        {"Cost_Price", "进货价", [] { return CurOperator.Power_P1; }, true},
        {"Retail_Price", "零售价", [] { return CurOperator.Power_P2; }, true},
        {"Job_Price", "批发价", [] { return CurOperator.Power_P3; }, true},
        {"Lowest_Amt", "最低售价", [] { return CurOperator.Power_P4 && OptionOn(SysPara.ViewLowestPrice); }, true},
        {"Lowest_Num", "库存报警下限", always},
        {"Top_Num", "库存报警上限", always},
        {"M_Weight", "重量", unless(&TSysPara::HideWeight)},
        {"ReagentType_Name", "剂型", medicine},
        {"Ware_No", "柜组/货位", always},
        {"Gen_Name", "通用名称", medicine},
        {"Gen_Abbr", "通用名简码", medicine},
        {"Authorize_No", "批准文号", [] { return IsMedicineEdition(SysPara.EditionNo) || OptionOn(SysPara.ViewAuthorNo); }},
        {"Bar_No", "条码号", opt(&TSysPara::ScanBar)},
        {"Valid_Year", "有效期(月)", opt(&TSysPara::ViewValid_Date)},
        {"Reg_Mark", "注册商标", always},
        {"Pack_Num", "小包装数量", opt(&TSysPara::BreakToTiny)},
        {"MidPack_Num", "中包装数量", opt(&TSysPara::ViewPack)},
        {"mRemark", "备注", always},
        {"Material_Unit", "计量单位编号", [] { return false; }},
        {"Material_BigType", "大类编号", [] { return false; }},
        {"MidType_ID", "中类编号", [] { return false; }},
        {"Material_TinyType", "小类编号", [] { return false; }},
    };
    return rows;
}

} // namespace

// The list itself is not opened here. Construction ends in mode 'M', the opener can still call
// setOpenMode, and showEvent then builds the tree for whichever mode was set last.
TWareIni_F::TWareIni_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WareIni_F"));
    build();
    buildMenu();
    // The full-row counterpart of m_listBase. Both end in "where 1=1" so that the same condition
    // text, starting with " and", fits behind either; PrintSql depends on that.
    BaseSql = QStringLiteral(" select * from V_aMaterial where 1=1 ");
    // The list reads only the grid's columns: the view's other thirty-odd values per row made up
    // much of the time a large list took to load.
    QStringList fields;
    for (const CatalogueColumn& c : catalogueColumns())
        fields << QLatin1String(c.field);
    // Joined from the column table, giving " select Use_Flag,MaterialBigType_Name,... from
    // V_aMaterial where 1=1 ". OpenList puts it before each condition, and PrintSql recognises and
    // cuts it off by its exact text and length.
    m_listBase = QStringLiteral(" select ") + fields.join(QLatin1Char(',')) + QStringLiteral(" from V_aMaterial where 1=1 ");
    setOpenMode(QStringLiteral("M"));
    cbBigFont->setChecked(TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("BigMateFont"), QStringLiteral("N"))
                          == QLatin1String("Y"));
}

// Only the first character counts, and an empty mode becomes 'M'. KindFilter is the fence between
// the two catalogues: 'FW' is the service category, so a list gets either that category or
// everything but it. Call this before the first show, because the tree is built and the column
// layout chosen at that moment.
void TWareIni_F::setOpenMode(const QString& mode)
{
    m_mode = mode.isEmpty() ? QLatin1Char('M') : mode.at(0);
    KindFilter = serviceMode() ? QStringLiteral(" and Material_BigType='FW' ") : QStringLiteral(" and Material_BigType<>'FW' ");
}

// The object name matters as much as the caption: ApplyOptions, ShowServiceColumns and build find
// these buttons again with findChild. A null slot leaves the click for the caller to connect.
QPushButton* TWareIni_F::button(const char* name, const QString& caption, void (TWareIni_F::*slot)())
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default, so without this Enter in a search box would
    // press one of them.
    b->setAutoDefault(false);
    if (slot)
        connect(b, &QPushButton::clicked, this, slot);
    return b;
}

// Must run before buildMenu, which attaches the context menu to the grid made here and adds
// commands that work on it.
void TWareIni_F::build()
{
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    root->addLayout(bar);
    auto* splitter = new QSplitter(this);
    root->addWidget(splitter, 1);

    auto* left = new QWidget(splitter);
    auto* leftBox = new QVBoxLayout(left);
    auto* catButtons = new QHBoxLayout;
    leftBox->addLayout(catButtons);
    QPushButton* big = button("btnAddBig", QStringLiteral("大类&B"), nullptr);
    QPushButton* mid = button("btnMid", QStringLiteral("中类&M"), nullptr);
    QPushButton* small = button("btnAddSmall", QStringLiteral("小类&L"), nullptr);
    connect(big, &QPushButton::clicked, this, [this] { categoryMaintenance('B'); });
    connect(mid, &QPushButton::clicked, this, [this] { categoryMaintenance('M'); });
    connect(small, &QPushButton::clicked, this, [this] { categoryMaintenance('L'); });
    QPushButton* fw = button("btnFW", QStringLiteral("服务项目"), nullptr);
    connect(fw, &QPushButton::clicked, this, [] { shared::OpenWareIni(QLatin1Char('F')); });
    for (QPushButton* b : {big, mid, small, fw})
        catButtons->addWidget(b);
    eTypeName = new QLineEdit(left);
    eTypeName->setObjectName(QStringLiteral("eTypeName"));
    eTypeName->setPlaceholderText(QStringLiteral("类别查找"));
    leftBox->addWidget(eTypeName);
    TreeView1 = new QTreeWidget(left);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    leftBox->addWidget(TreeView1, 1);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeView1Click(item); });
    // Looks through the big categories and their direct children for the typed text and opens the
    // tree where it occurs. A hit with children is expanded itself; a childless hit has its parent
    // expanded so that it comes into view. Nothing is selected or collapsed, so the list stays as
    // it is.
    connect(eTypeName, &QLineEdit::textChanged, this, [this](const QString& typed) {
        if (typed.isEmpty() || !TreeView1->topLevelItemCount())
            return;
        QTreeWidgetItem* top = TreeView1->topLevelItem(0);
        for (int i = 0; i < top->childCount(); ++i) {
            QTreeWidgetItem* bigNode = top->child(i);
            QList<QTreeWidgetItem*> nodes{bigNode};
            for (int k = 0; k < bigNode->childCount(); ++k)
                nodes << bigNode->child(k);
            for (QTreeWidgetItem* n : nodes)
                if (n->text(0).contains(typed))
                    (n->childCount() ? n : n->parent())->setExpanded(true);
        }
    });

    auto* right = new QWidget(splitter);
    auto* rightBox = new QVBoxLayout(right);
    auto* searchRow = new QHBoxLayout;
    rightBox->addLayout(searchRow);
    // Makes a label and edit pair; a null row puts it into the main search row.
    auto box = [this, searchRow](QWidget* parent, QHBoxLayout* row, const char* name, const QString& caption) {
        auto* l = new QLabel(caption, parent);
        // Derives the label's name from the edit's by swapping the first letter: "eGen_Abbr" gives
        // "lGen_Abbr". ApplyOptions and ShowServiceColumns find the labels by these names to hide
        // them together with their boxes.
        l->setObjectName(QStringLiteral("l") + QString::fromLatin1(name).mid(1));
        auto* e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        (row ? row : searchRow)->addWidget(l);
        (row ? row : searchRow)->addWidget(e);
        return e;
    };
    eM_Abbr = box(right, nullptr, "eM_Abbr", OptionOn(SysPara.CnAbbrLook) ? QStringLiteral("简码/名称") : QStringLiteral("简码"));
    eGen_Abbr = box(right, nullptr, "eGen_Abbr", SysPara.EditionNo == '5' ? QStringLiteral("商品简码") : QStringLiteral("通用名简码"));
    eSelfDef_No = box(right, nullptr, "eSelfDef_No", QStringLiteral("自设编号"));
    pFind = new QWidget(right);
    pFind->setObjectName(QStringLiteral("pFind"));
    auto* findRow = new QHBoxLayout(pFind);
    eMaterial_Pattern = box(pFind, findRow, "eMaterial_Pattern", QStringLiteral("规格型号"));
    eFactory_Code = box(pFind, findRow, "eFactory_Code", QStringLiteral("原厂编号"));
    searchRow->addWidget(pFind);
    cbNotFresh = new QCheckBox(QStringLiteral("编辑后不立刻刷新"), right);
    cbNotFresh->setObjectName(QStringLiteral("cbNotFresh"));
    cbBigFont = new QCheckBox(QStringLiteral("大字体"), right);
    cbBigFont->setObjectName(QStringLiteral("cbBigFont"));
    searchRow->addWidget(cbNotFresh);
    searchRow->addWidget(cbBigFont);

    // Search boxes: the contains-pattern goes in quoted (a bound LIKE takes the column's length).
    struct Search {
        QLineEdit* box;
        const char* column;
    };
    for (const Search& s : {Search{eM_Abbr, "M_Abbr"}, Search{eGen_Abbr, "Gen_Abbr"}, Search{eSelfDef_No, "SelfDef_No"},
                            Search{eMaterial_Pattern, "Material_Pattern"}, Search{eFactory_Code, "Factory_Code"}}) {
        // Blanks are taken out of the other boxes but kept here, so a model text containing a
        // space can be searched for.
        const bool blankAllowed = s.box == eMaterial_Pattern;
        connect(s.box, &QLineEdit::textChanged, this, [this, s, blankAllowed](const QString& typed) {
            if (!blankAllowed && typed.contains(QLatin1Char(' '))) {
                // Without the blocker, setText would emit textChanged again and run the search
                // twice for one keystroke.
                const QSignalBlocker block(s.box);
                s.box->setText(QString(typed).remove(QLatin1Char(' ')));
            }
            // Read back from the box, because typed still holds the blanks that were just removed.
            // Typing "a b" into the code box leaves "ab" there and gives the pattern '%ab%'.
            const QString t = s.box->text();
            const QString pattern = SQLLang.Quote(QLatin1Char('%') + t + QLatin1Char('%'));
            QString cond = QStringLiteral(" and ") + QLatin1String(s.column) + QStringLiteral(" like ") + pattern;
            // With CnAbbrLook on, the code box also searches the name. The brackets are needed
            // because KindFilter is appended afterwards with "and", which would otherwise bind to
            // the name half of the "or" alone.
            if (s.box == eM_Abbr && OptionOn(SysPara.CnAbbrLook))
                cond = QStringLiteral(" and (M_Abbr like ") + pattern + QStringLiteral(" or Material_Name like ") + pattern
                       + QStringLiteral(")");
            // An emptied box passes no condition, so search() falls back to KindFilter and lists
            // the whole catalogue of this mode rather than the category chosen before.
            search(s.box, t.isEmpty() ? QString() : cond);
        });
    }

    QV_aMaterial = new TQueryModel(this);
    QV_aMaterial->setObjectName(QStringLiteral("QV_aMaterial"));
    dxDBGrid1 = new TDataGrid(QStringLiteral("dxDBGrid1"), right);
    dxDBGrid1->setQueryModel(QV_aMaterial);
    for (const CatalogueColumn& c : catalogueColumns()) {
        // The caption of Create_Addr is a system setting, so the one in the column table is not
        // used for it.
        const QString caption = QLatin1String(c.field) == QLatin1String("Create_Addr") ? SysPara.OriginTitle
                                                                                      : QString::fromUtf8(c.caption);
        dxDBGrid1->addColumn(QLatin1String(c.field), caption);
    }
    // The footer hangs on the name column, whose caption then carries the record count.
    dxDBGrid1->setColumnFooter(dxDBGrid1->columnIndex(QStringLiteral("Material_Name")), TDataGrid::CountSummary,
                               QStringLiteral("记录数 0"));
    for (const char* f : {"mRemain_Num", "M_Weight", "Pack_Num", "MidPack_Num"})
        dxDBGrid1->setColumnFooter(dxDBGrid1->columnIndex(QLatin1String(f)), TDataGrid::SumSummary);
    dxDBGrid1->setColumnVisible(dxDBGrid1->columnIndex(QStringLiteral("mRemain_Num")), false);
    dxDBGrid1->setCellTextColor([](int, const QString& field, const QVariant& value) {
        return field.compare(QLatin1String("mRemain_Num"), Qt::CaseInsensitive) == 0 && !value.isNull() && value.toDouble() == 0
                   ? QColor(Qt::red)
                   : QColor();
    });
    rightBox->addWidget(dxDBGrid1, 1);
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { dxDBGrid1DblClick(); });

    auto* commands = new QHBoxLayout;
    rightBox->addLayout(commands);
    for (QPushButton* b : {button("btnAdd", QStringLiteral("新建&A"), &TWareIni_F::btnAddClick),
                           button("btnModify", QStringLiteral("修改&E"), &TWareIni_F::btnModifyClick),
                           button("btnDel", QStringLiteral("删除&D"), &TWareIni_F::btnDelClick),
                           button("btnQry", QStringLiteral("查询&Q"), nullptr),
                           button("btnPrice", QStringLiteral("成批修改&P"), nullptr),
                           button("btnBatAdd", QStringLiteral("成批新建&B"), nullptr),
                           button("btnRefresh", QStringLiteral("刷新&F"), &TWareIni_F::btnRefreshClick),
                           button("btnViewRemain", QStringLiteral("显示库存&R"), &TWareIni_F::btnViewRemainClick),
                           button("btnExit", QStringLiteral("返回&X"), nullptr)})
        commands->addWidget(b);
    // Goes through close() so that closeEvent runs and stores the font choice and the grid layout.
    connect(findChild<QPushButton*>(QStringLiteral("btnExit")), &QPushButton::clicked, this, &QDialog::close);
    connect(findChild<QPushButton*>(QStringLiteral("btnPrice")), &QPushButton::clicked, this, [this] {
        // DocSaved is global and may still be true from an earlier window. Clearing it first makes
        // the test below tell whether this window saved something.
        TDBVarUnit::DocSaved = false;
        serviceMode() ? shared::BatchEditServices() : shared::BatchEditGoods();
        if (TDBVarUnit::DocSaved)
            QV_aMaterial->reload();
    });
    connect(findChild<QPushButton*>(QStringLiteral("btnQry")), &QPushButton::clicked, this, [this] {
        if (!TDBVarUnit::HasRight(QStringLiteral("CF")))
            return;
        TDBVarUnit::DocSaved = false;
        const QString caption = serviceMode() ? QStringLiteral("服务项目查询") : GoodsWord() + QStringLiteral("查询");
        TMVarsForms::NewFormTitle = caption;
        shared::OpenedWindow w = shared::OpenedWindow::create(QStringLiteral("TMaterialQuery_F"), QString(), this);
        w.widget()->setWindowTitle(caption);
        w.setField("OpenMode", QString(m_mode));
        TMVarsForms::CurFuncCaption = caption;
        w.execAndFree();
        if (TDBVarUnit::DocSaved)
            QV_aMaterial->reload();
    });
    connect(findChild<QPushButton*>(QStringLiteral("btnBatAdd")), &QPushButton::clicked, this, [this] {
        // Runs first because the batch window is handed the three category codes; without a usable
        // category the user has already been told what to create.
        if (!PrepareNewCategory())
            return;
        TDBVarUnit::DocSaved = false;
        if (serviceMode()) {
            TDBVarOnDemand::EnsureServiceCategory();
            NewBigType = QStringLiteral("FW");
        }
        TMVarsForms::NewFormTitle = QStringLiteral("成批新建");
        shared::OpenedWindow w = shared::OpenedWindow::create(QStringLiteral("TWareBat_F"), QString(), this);
        w.widget()->setWindowTitle(QStringLiteral("成批新建"));
        // Decided by the category and not by the mode. The two agree, since PrepareNewCategory
        // drops 'FW' in goods mode and service mode has just set it.
        w.setField("OpenMode", NewBigType.toUpper() == QLatin1String("FW") ? QStringLiteral("F") : QStringLiteral("M"));
        w.setField("NewBigType", NewBigType);
        // With FourDir off, a click on a big or small category leaves NewMidType empty; '-' is the
        // code that stands for no middle category.
        w.setField("NewMidType", NewMidType.isEmpty() ? QStringLiteral("-") : NewMidType);
        w.setField("NewTinyType", NewTinyType);
        SizeBatchWindow(w.widget());
        w.execAndFree();
        if (TDBVarUnit::DocSaved) {
            QV_aMaterial->reload();
            UpdateMenuState();
        }
    });

    ePrnPriceLabel = new QComboBox(right);
    ePrnPriceLabel->setObjectName(QStringLiteral("ePrnPriceLabel"));
    ePrnPriceLabel->addItems({QStringLiteral("价签..."), QStringLiteral("选择打印"), QStringLiteral("打印设置"), QStringLiteral("套打")});
    // Entry 0 is just the combo's caption and does nothing. The combo goes back to it after each
    // choice, and since activated is emitted for user choices alone, setting the index does not
    // call this again.
    connect(ePrnPriceLabel, &QComboBox::activated, this, [this](int index) {
        if (index > 0)
            printLabel(ePrnPriceLabel->itemText(index));
        ePrnPriceLabel->setCurrentIndex(0);
    });
    eCodeTool = new QComboBox(right);
    eCodeTool->setObjectName(QStringLiteral("eCodeTool"));
    eCodeTool->addItems({QStringLiteral("请选择..."), QStringLiteral("代码导入"), QStringLiteral("代码导出"), QStringLiteral("清除代码")});
    connect(eCodeTool, &QComboBox::activated, this, [this] { eCodeToolClick(); });
    commands->addWidget(ePrnPriceLabel);
    commands->addWidget(eCodeTool);
    splitter->setStretchFactor(1, 1);
}

// Wraps the command so that it does nothing while the list is empty or closed. The functions
// passed in may therefore read current() without testing for a row. Commands added by other
// helpers do not get this check.
QAction* TWareIni_F::action(QMenu* menu, const char* name, const QString& caption, const std::function<void()>& fn)
{
    auto* a = menu->addAction(caption);
    // UpdateMenuState enables and disables by object name, and the code that hides or renames
    // single commands finds them the same way.
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [this, fn] {
        if (hasRows())
            fn();
    });
    return a;
}

void TWareIni_F::buildMenu()
{
    pmdxGrid = new QMenu(this);
    pmdxGrid->setObjectName(QStringLiteral("pmdxGrid"));
    dxDBGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The state is brought up to date just before the menu pops up, since rows may have come or
    // gone through reloads that do not call UpdateMenuState.
    connect(dxDBGrid1->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdateMenuState();
        pmdxGrid->popup(dxDBGrid1->view()->viewport()->mapToGlobal(at));
    });
    const QString g = GoodsWord();
    windowKey(action(pmdxGrid, "NStock", QStringLiteral("库存数量"), [this] {
        shared::ShowLatestStock(current("Material_ID"), current("Material_Name") + current("Material_Pattern"));
    }), QKeySequence(Qt::Key_F3));
    // The first function supplies the ID and name of the current goods, or nothing when there is
    // no row, and clears DocSaved on the way. The second refreshes the list if that flag has since
    // been set.
    AddGoodsHistoryMenu(
        pmdxGrid, nullptr,
        [this]() -> std::optional<std::pair<QString, QString>> {
            if (!hasRows())
                return std::nullopt;
            TDBVarUnit::DocSaved = false;
            return std::pair{current("Material_ID"), current("Material_Name")};
        },
        [this] {
            if (TDBVarUnit::DocSaved)
                btnRefreshClick();
        });
    action(pmdxGrid, "NHoldNum", QStringLiteral("预留数量"), [this] {
        shared::ShowHoldNum(current("Material_ID"), current("Material_Name") + current("Material_Pattern"));
    });
    windowKey(action(pmdxGrid, "NPrnLabel", QStringLiteral("打印单个价签"), [this] {
        // The label right and the retail-price right, as the label combo asks.
        if (!TDBVarUnit::HasRight(QStringLiteral("WL")) || !CurOperator.Power_P2)
            return;
        hooks::reports::OpenPrintDlg(QStringLiteral("价签"),
                                     QStringLiteral("select * from V_aMaterial where Material_ID=")
                                         + SQLLang.Quote(current("Material_ID")) + QLatin1Char(' '),
                                     current("Material_ID"), QString(), QLatin1Char('S'));
    }), QKeySequence(Qt::CTRL | Qt::Key_F12));
    windowKey(action(pmdxGrid, "NPatternNum", QStringLiteral("同型号有库存的..."),
                     [this] { PickSameModelGoods(current("Material_ID"), current("Material_Pattern")); }),
              QKeySequence(Qt::CTRL | Qt::Key_F10));
    windowKey(action(pmdxGrid, "NPatternSame", QStringLiteral("可替代型号中有库存的..."),
                     [this] { PickAltModelGoodsOf(current("Material_ID")); }),
              QKeySequence(Qt::CTRL | Qt::Key_F11));
    QMenu* prices = pmdxGrid->addMenu(QStringLiteral("价格条件查询"));
    prices->setObjectName(QStringLiteral("NPriceCond"));
    action(prices, "NRetailBelowCost", QStringLiteral("零售价 < 进货价"), [this] { priceCondition(QStringLiteral(" and Retail_Price<Cost_Price ")); });
    action(prices, "NJobBelowCost", QStringLiteral("批发价 < 进货价"), [this] { priceCondition(QStringLiteral(" and Job_Price<Cost_Price ")); });
    action(prices, "NRetailBelowJob", QStringLiteral("零售价 < 批发价"), [this] { priceCondition(QStringLiteral(" and Retail_Price<Job_Price ")); });
    action(pmdxGrid, "NModiID", QStringLiteral("修改编号"), [this] {
        shared::ChangeGoodsID(dxDBGrid1);
        UpdateMenuState();
    });
    QMenu* use = pmdxGrid->addMenu(QStringLiteral("设置使用状态"));
    use->setObjectName(QStringLiteral("NUseFlag"));
    action(use, "NUseOne", QStringLiteral("单个设置"), [this] {
        if (!TDBVarUnit::HasRight(QStringLiteral("AD")))
            return;
        const QString id = current("Material_ID");
        if (id.isEmpty())
            return;
        // The view delivers Use_Flag as display text while the table stores a letter. The command
        // flips the state: a row showing 使用 gets 'S', any other gets 'Y', and the question names
        // the state the goods are about to receive.
        const bool inUse = current("Use_Flag") == QStringLiteral("使用");
        const QString q = QStringLiteral("确实要将") + id + QStringLiteral("( ") + current("Material_Name") + QStringLiteral(" )设置为")
                          + (inUse ? QStringLiteral("禁用") : QStringLiteral("使用")) + QStringLiteral("状态吗？");
        if (TMVarsMsg::AskYesNo(q) != IDYES)
            return;
        // Requeried at the same ID, so the focus stays on the changed goods if they are still
        // listed.
        if (TMVarsSql::ExecSql(QStringLiteral("update aMaterial set Use_Flag=? where Material_ID=?"),
                               {inUse ? QStringLiteral("S") : QStringLiteral("Y"), id}))
            requeryAt(id, true);
    });
    // The bulk commands act on the listed goods, not on the whole catalogue; narrowing the list
    // first limits what they change.
    action(use, "NUseAllOff", QStringLiteral("成批\"禁用\""), [this, g] {
        if (TMVarsMsg::AskYesNo(QStringLiteral("当前显示的所有") + g + QStringLiteral("都将被设置为 禁用 状态，继续吗？")) == IDYES)
            SetUseFlagAll(QLatin1Char('S'));
    });
    action(use, "NUseAllOn", QStringLiteral("成批\"使用\""), [this, g] {
        if (TMVarsMsg::AskYesNo(QStringLiteral("当前显示的所有") + g + QStringLiteral("都将被设置为 使用 状态，继续吗？")) == IDYES)
            SetUseFlagAll(QLatin1Char('Y'));
    });
    // Grouping and filtering through the grid's own means: grouped by the focused column, and the
    // list narrowed to the focused cell's value until the item is unticked.
    QAction* groupBox = action(pmdxGrid, "NGroupBox", QStringLiteral("分组"), [this] {
        // Looked up by name because groupBox has no value yet while this lambda is being created,
        // so it cannot be captured.
        auto* a = findChild<QAction*>(QStringLiteral("NGroupBox"));
        const int c = dxDBGrid1->focusedColumn();
        // A checkable action has already changed its tick when triggered arrives, so isChecked()
        // is the wanted new state. With no focused column there is nothing to group by, and the
        // tick is taken back so that the menu does not claim a grouping.
        if (!a->isChecked() || c < 0) {
            a->setChecked(false);
            dxDBGrid1->setGroupField(QString());
            return;
        }
        dxDBGrid1->setGroupField(dxDBGrid1->column(c).fieldName);
    });
    QAction* filter = action(pmdxGrid, "NFilter", QStringLiteral("筛选..."), [this] {
        if (findChild<QAction*>(QStringLiteral("NFilter"))->isChecked()) {
            // The SQL and its bound values are kept before narrowing, because SearchBySelected
            // works on this same model. They belong together: restoring the text without its
            // values would leave placeholders unfilled.
            m_unfilteredSql = QV_aMaterial->sql();
            m_unfilteredValues = QV_aMaterial->boundValues();
            TMVarsGrid::SearchBySelected(dxDBGrid1, QV_aMaterial, QLatin1Char('='));
        } else {
            // OpenList puts m_listBase in front again, so it is cut from the stored text by length
            // and just the condition is passed on.
            OpenList(m_unfilteredSql.mid(m_listBase.size()), m_unfilteredValues);
        }
    });
    for (QAction* a : {groupBox, filter})
        a->setCheckable(true);
    windowKey(groupBox, QKeySequence(Qt::CTRL | Qt::Key_F1));
    windowKey(filter, QKeySequence(Qt::CTRL | Qt::Key_F2));
    // The grid's standard commands in this window's order; the column commands also keep the
    // service layout and the state of "仅显示锁定列".
    const QList<QAction*> grid = AddGridMenuItems(
        dxDBGrid1, pmdxGrid,
        {QStringLiteral("NColumnSet"), QStringLiteral("NHideField"), QStringLiteral("NViewAllField"), QStringLiteral("NFixCol"),
         QStringLiteral("NViewFixCol"), QStringLiteral("NSearchSel"), QStringLiteral("NHideRec")});
    windowKey(grid.at(0), QKeySequence(Qt::CTRL | Qt::Key_L));
    // Showing all fields would also bring up the goods columns in the service catalogue, so the
    // service layout is put back right after it.
    connect(grid.at(2), &QAction::triggered, this, [this] {
        if (serviceMode())
            ShowServiceColumns();
    });
    // NFixCol (3) sets the locked-columns state, while NViewAllField (2) and NViewFixCol (4) end
    // it. UpdateMenuState then enables NViewFixCol just while that state lasts.
    for (int i : {2, 3, 4})
        connect(grid.at(i), &QAction::triggered, this, [this, locked = i == 3] {
            m_lockedOnly = locked;
            UpdateMenuState();
        });
    windowKey(grid.at(5), QKeySequence(Qt::CTRL | Qt::Key_C));
    windowKey(grid.at(6), QKeySequence(Qt::CTRL | Qt::Key_B));
    windowKey(action(pmdxGrid, "NShowAll", QStringLiteral("显示所有记录"), [this] { OpenList(KindFilter); }),
              QKeySequence(Qt::CTRL | Qt::Key_A));
    windowKey(AddGridMenuItems(dxDBGrid1, pmdxGrid, {QStringLiteral("NSearchNotSel")}).first(),
              QKeySequence(Qt::CTRL | Qt::Key_X));
    QMenu* data = pmdxGrid->addMenu(QStringLiteral("数据编辑..."));
    data->setObjectName(QStringLiteral("NDataEdit"));
    action(data, "NUpdateAbbr", QStringLiteral("更新简码..."), [this] {
        // RestrictedBy has the opposite sense to HasRight: true here means the operator may not go
        // on.
        if (TDBVarUnit::RestrictedBy(QStringLiteral("XX")))
            return;
        // Asked twice on purpose, since codes corrected by hand are overwritten by generated ones.
        // The short-circuit means that a no to the first question skips the second.
        if (TMVarsMsg::AskYesNo(QStringLiteral("确实要更新简码吗？")) != IDYES
            || TMVarsMsg::AskWarning(QStringLiteral("严重警告！手工修改过的简码将被还原为系统默认简码，继续吗？\r\n注：如果手工修改过简码，建议您不要执行此命令！"))
                   != IDYES)
            return;
        if (UpdateGoodsAbbreviations(KindFilter)) {
            QV_aMaterial->reload();
            TMVarsMsg::ShowInfo(QStringLiteral("更新完毕！"));
        }
    });
    action(data, "NDelSmall", QStringLiteral("删除当前小类的所有商品..."), [this] {
        if (TDBVarUnit::RestrictedBy(QStringLiteral("XY")))
            return;
        const bool four = OptionOn(SysPara.FourDir);
        // The readable path for the category to be deleted, such as "A->B->C" with FourDir on and
        // "A->C" with it off. It is built from names, while the deletion itself gets the codes.
        const QString path = current("MaterialBigType_Name") + QStringLiteral("->")
                             + (four ? current("MidType_Name") + QStringLiteral("->") : QString())
                             + current("MaterialTinyType_Name");
        if (DeleteGoodsOfCategory(current("Material_BigType"), current("MidType_ID"), current("Material_TinyType"), path, four))
            QV_aMaterial->reload();
    });
    action(data, "NDelAll", QStringLiteral("删除所有小类的所有商品..."), [this] {
        if (TDBVarUnit::RestrictedBy(QStringLiteral("XY")))
            return;
        if (DeleteAllGoods())
            QV_aMaterial->reload();
    });
    windowKey(action(pmdxGrid, "NSaveExcel", QStringLiteral("存成 EXCEL 文件"),
                     [this] { shared::SaveGridToExcel(this, dxDBGrid1, TMVarsForms::CurFuncCaption, TMVarsForms::CurFuncCaption); }),
              QKeySequence(Qt::CTRL | Qt::Key_S));
    windowKey(action(pmdxGrid, "NPrint", QStringLiteral("打印"), [this] { shared::PrintGridFile(dxDBGrid1); }),
              QKeySequence(Qt::CTRL | Qt::Key_P));
}

// Gives a menu command a key that works while the menu is closed. An action that lives just in a
// popup menu does not answer its shortcut, so it is added to the window as well. The action is
// returned so that the call can wrap its creation.
QAction* TWareIni_F::windowKey(QAction* a, const QKeySequence& key)
{
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    return a;
}

// Import and clearing can change the categories as well as the goods, so both tree and list are
// renewed after them; an export changes nothing here. The right is asked before the chosen entry
// is looked at.
void TWareIni_F::eCodeToolClick()
{
    if (!TDBVarUnit::HasRight(QStringLiteral("AC")))
        return;
    const QString entry = eCodeTool->currentText();
    bool changed = false;
    if (entry == QStringLiteral("代码导入")) {
        changed = hooks::admin::ImportCodes();
    } else if (entry == QStringLiteral("代码导出")) {
        // The entry is tested before ClearCodes is called, so clearing runs for this choice alone,
        // and a false result leaves tree and list as they are.
        hooks::admin::ExportCodes();
    } else if (entry == QStringLiteral("清除代码") && hooks::admin::ClearCodes()) {
        // The remembered codes may no longer exist after clearing. Empty ones make
        // PrepareNewCategory look for a category again.
        NewBigType.clear();
        NewTinyType.clear();
        changed = true;
    }
    if (changed) {
        BuildTree();
        QV_aMaterial->reload();
    }
}

// Does its work on the first show alone. A dialog also gets a show event when it is hidden and
// shown again, and rebuilding then would throw away the user's list and tree position.
void TWareIni_F::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Also opens the first list, through OpenList at its end.
    BuildTree();
    TMVarsForms::SetupFormLook(this);
    eM_Abbr->setFocus();
    // The service catalogue has a fixed set of columns, so neither the stored layout nor
    // ApplyOptions is applied to it. For goods the layout is loaded first and ApplyOptions
    // follows, so that options and rights have the last word on visibility.
    if (serviceMode()) {
        ShowServiceColumns();
    } else {
        TMVarsGrid::LoadGridLayout(dxDBGrid1);
        ApplyOptions();
    }
}

void TWareIni_F::closeEvent(QCloseEvent* event)
{
    TDBVarSetup::WriteAPara(QStringLiteral("LocalPara"), QStringLiteral("BigMateFont"),
                            cbBigFont->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    // The service columns are not saved, because that would replace the goods layout the user
    // arranged with the short service one.
    if (!serviceMode())
        TMVarsGrid::SaveGridLayout(dxDBGrid1);
    QV_aMaterial->close();
    TDBVarProgress::EndBusy();
    QDialog::closeEvent(event);
}

// Fits the goods window to the options and rights. Used in goods mode alone; ShowServiceColumns
// does the corresponding work for services. The widgets and actions are found by object name and
// used directly, so a rename where they are created has to be repeated here.
void TWareIni_F::ApplyOptions()
{
    findChild<QAction*>(QStringLiteral("NHoldNum"))->setVisible(OptionOn(SysPara.ViewHold));
    findChild<QAction*>(QStringLiteral("NPatternSame"))->setVisible(OptionOn(SysPara.ViewPatternSame));
    eGen_Abbr->setVisible(IsMedicineEdition(SysPara.EditionNo));
    findChild<QLabel*>(QStringLiteral("lGen_Abbr"))->setVisible(IsMedicineEdition(SysPara.EditionNo));
    findChild<QPushButton*>(QStringLiteral("btnMid"))->setVisible(OptionOn(SysPara.FourDir));
    findChild<QPushButton*>(QStringLiteral("btnFW"))->setVisible(!OptionOn(SysPara.HideFWItem));
    for (const CatalogueColumn& c : catalogueColumns()) {
        const int i = dxDBGrid1->columnIndex(QLatin1String(c.field));
        // Price columns go through the call for rights and the others through the ordinary one.
        // For instance Cost_Price follows Power_P1, while Color_Name just follows its option.
        if (c.byRight)
            TMVarsGrid::SetRightColVisible(dxDBGrid1, i, c.shown());
        else
            TMVarsGrid::SetColVisible(dxDBGrid1, i, c.shown());
    }
    // This can switch the label combo off but not on: if it was hidden before, isHidden() keeps it
    // hidden even for an operator with the retail-price right.
    ePrnPriceLabel->setVisible(CurOperator.Power_P2 && !ePrnPriceLabel->isHidden());
    eSelfDef_No->setVisible(OptionOn(SysPara.SelfDef));
    findChild<QLabel*>(QStringLiteral("lSelfDef_No"))->setVisible(OptionOn(SysPara.SelfDef));
    // Both the model and the factory-number box sit in this panel, so either option brings up the
    // two together.
    pFind->setVisible(OptionOn(SysPara.ViewFactory_Code) || OptionOn(SysPara.Pattern_Find));
}

// Reduces the window to what applies to services: the named columns stay, the rest are hidden, and
// Retail_Price is captioned as the service fee. Runs on the first show and again after all fields
// have been shown, so it must remain harmless when repeated.
void TWareIni_F::ShowServiceColumns()
{
    static const QStringList shown{"Use_Flag", "Material_ID", "Material_Name", "M_Abbr", "Retail_Price", "mRemark"};
    for (int i = 0; i < dxDBGrid1->columnCount(); ++i) {
        const QString f = dxDBGrid1->column(i).fieldName;
        dxDBGrid1->setColumnVisible(i, shown.contains(f) || (f == QLatin1String("SelfDef_No") && OptionOn(SysPara.SelfDef)));
    }
    dxDBGrid1->setColumnCaption(dxDBGrid1->columnIndex(QStringLiteral("Retail_Price")), QStringLiteral("服务费"));
    for (const char* n : {"btnAddBig", "btnFW"})
        findChild<QPushButton*>(QLatin1String(n))->hide();
    findChild<QPushButton*>(QStringLiteral("btnMid"))->setVisible(OptionOn(SysPara.FourDir));
    eGen_Abbr->hide();
    findChild<QLabel*>(QStringLiteral("lGen_Abbr"))->hide();
    pFind->hide();
    // Stock, label and model commands are taken away, and with them the column setup, as the
    // service layout is neither loaded nor stored.
    for (const char* n : {"NStock", "NInOutHis", "NInHis", "NChkHis", "NHoldNum", "NPrnLabel", "NPatternNum", "NColumnSet"})
        findChild<QAction*>(QLatin1String(n))->setVisible(false);
    findChild<QAction*>(QStringLiteral("NOutHis"))->setText(QStringLiteral("服务历史"));
    findChild<QAction*>(QStringLiteral("NPatternSame"))->setVisible(true);
}

// Rebuilds the tree from the category tables and then opens a starting list. Each table is read
// once and the nesting is done in memory, instead of one query per node. The nodes seen before are
// deleted, so no pointer to a tree item may be kept across this call.
void TWareIni_F::BuildTree()
{
    TreeView1->clear();
    auto* root = new QTreeWidgetItem(TreeView1, {QStringLiteral("大类")});
    root->setData(0, LevelRole, 0);
    const bool four = OptionOn(SysPara.FourDir);
    QList<QStringList> bigs;
    {
        QSqlQuery q(TMVarsSql::Connection());
        TMVarsSql::OpenSql(q, QStringLiteral("select MaterialBigType_ID,MaterialBigType_Name from cMaterialBigType where 1=1 ")
                                  + (serviceMode() ? QStringLiteral(" and MaterialBigType_ID='FW' ")
                                                   : QStringLiteral(" and MaterialBigType_ID<>'FW' "))
                                  + QStringLiteral(" order by MaterialBigType_ID"));
        while (q.next())
            bigs << QStringList{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
    }
    // The small (and middle) categories of every big one, read once.
    QSqlQuery q(TMVarsSql::Connection());
    TMVarsSql::OpenSql(q, QStringLiteral("select MaterialBigType_ID,MidType_ID,MaterialTinyType_ID,MaterialTinyType_Name "
                                         "from cMaterialTinyType order by MaterialBigType_ID,MaterialTinyType_ID"));
    QMultiHash<QString, QStringList> smalls;
    // Filed under the big category's code as middle code, small code, small name. A row of '01',
    // '-', '0102', 'Cable' becomes key "01" with {"-", "0102", "Cable"}, which is why the small
    // code is index 1 and the name index 2 below. Codes are trimmed so that padded columns still
    // match as keys.
    while (q.next())
        smalls.insert(q.value(0).toString().trimmed(),
                      {q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed()});
    QMultiHash<QString, QStringList> mids;
    if (four) {
        TMVarsSql::OpenSql(q, QStringLiteral("select MaterialBigType_ID,MidType_ID,MidType_Name from cMidType order by MidType_ID"));
        while (q.next())
            mids.insert(q.value(0).toString().trimmed(), {q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    }
    q.finish();
    // Each node carries the codes of its ancestors as well as its own, so a click can build its
    // condition from one item without walking up the tree.
    auto node = [](QTreeWidgetItem* parent, const QString& text, int level, const QString& big, const QString& mid,
                   const QString& tiny) {
        auto* n = new QTreeWidgetItem(parent, {text});
        n->setData(0, LevelRole, level);
        n->setData(0, BigRole, big);
        n->setData(0, MidRole, mid);
        n->setData(0, TinyRole, tiny);
        return n;
    };
    // QMultiHash returns the values of one key latest insertion first, so the order of the query
    // is lost and has to be restored by sorting on the code column.
    auto inOrder = [](QList<QStringList> rows, int keyCol) {
        std::sort(rows.begin(), rows.end(), [keyCol](const QStringList& a, const QStringList& b) { return a[keyCol] < b[keyCol]; });
        return rows;
    };
    for (const QStringList& b : bigs) {
        QTreeWidgetItem* bn = node(root, b[1], 1, b[0], QString(), QString());
        if (!four) {
            for (const QStringList& s : inOrder(smalls.values(b[0]), 1))
                node(bn, s[2], 2, b[0], QString(), s[1]);
            continue;
        }
        // With FourDir on, small categories hang below their middle one and are matched by the
        // middle code. A small category whose middle code has no row in cMidType gets no node.
        for (const QStringList& m : inOrder(mids.values(b[0]), 0)) {
            QTreeWidgetItem* mn = node(bn, m[1], 2, b[0], m[0], QString());
            for (const QStringList& s : inOrder(smalls.values(b[0]), 1))
                if (s[0] == m[0])
                    node(mn, s[2], 3, b[0], m[0], s[1]);
        }
    }
    // The starting list is the whole service category, or for goods just the first big category,
    // which keeps the first load small. With no big category at all, "1=0" still opens the query
    // but delivers no rows, so isOpen() holds and the search boxes work.
    if (serviceMode())
        OpenList(QStringLiteral(" and Material_BigType='FW' "));
    else if (!bigs.isEmpty())
        OpenList(KindFilter + QStringLiteral(" and Material_BigType=") + SQLLang.Quote(bigs.first()[0]) + QLatin1Char(' '));
    else
        OpenList(KindFilter + QStringLiteral(" and 1=0 "));
    TMVarsGrid::ExpandTopNodes(TreeView1);
}

// Opens a list from a condition that begins with " and", or from an empty one for everything. The
// values fill its question marks in order. The condition replaces the previous one instead of
// adding to it, so a caller that wants the catalogue's fence passes KindFilter itself.
void TWareIni_F::OpenList(const QString& condition, const QVariantList& values)
{
    QV_aMaterial->open(m_listBase + condition, values);
    TMVarsGrid::SetFieldFormats(QV_aMaterial);
    UpdateMenuState();
}

// The list's query with all columns of the view, for label printing. A list of " select
// Use_Flag,... where 1=1  and Material_BigType='01' " turns into " select * ... where 1=1  and
// Material_BigType='01' ". A text that does not start with m_listBase is returned unchanged, since
// cutting it by length would tear it apart.
QString TWareIni_F::PrintSql() const
{
    const QString sql = QV_aMaterial->sql();
    return sql.startsWith(m_listBase) ? BaseSql + sql.mid(m_listBase.size()) : sql;
}

// Forgets the chosen category along with the reload, because its callers have just rebuilt the
// tree and no node is selected any more.
void TWareIni_F::ReloadList()
{
    QV_aMaterial->reload();
    NewBigType.clear();
    NewMidType.clear();
    NewTinyType.clear();
}

// Lists the goods of the clicked node and works out where a new record would go. What the node
// does not settle is filled with the first matching row: a click on big category "01" gives the
// condition " and Material_BigType='01' " and takes the first small category under "01" for
// NewTinyType. These defaults do not narrow the list.
void TWareIni_F::TreeView1Click(QTreeWidgetItem* item)
{
    NewBigType.clear();
    NewMidType.clear();
    NewTinyType.clear();
    if (!item)
        return;
    const bool four = OptionOn(SysPara.FourDir);
    const int level = item->data(0, LevelRole).toInt();
    const QString big = item->data(0, BigRole).toString(), mid = item->data(0, MidRole).toString(),
                  tiny = item->data(0, TinyRole).toString();
    auto first = [](const QString& column, const QString& table, const QString& where, const QVariantList& values) {
        return TMVarsSql::SqlText(QStringLiteral("select ") + SQLLang.TopWord + QStringLiteral(" 1 ") + column + QStringLiteral(" from ")
                                  + table + QStringLiteral(" where 1=1 ") + where,
                              values);
    };
    // The list filters aMaterial's own category codes (an index covers them), quoted so that the
    // list's text also serves the label printing.
    QString condition;
    if (level == 0) {
        condition = KindFilter;
        // Takes the first big category of either kind; PrepareNewCategory throws 'FW' out again in
        // goods mode.
        NewBigType = first(QStringLiteral("MaterialBigType_ID"), QStringLiteral("cMaterialBigType"), QString(), {});
    } else {
        NewBigType = big;
        condition = QStringLiteral(" and Material_BigType=") + SQLLang.Quote(big) + QLatin1Char(' ');
        if (!mid.isEmpty())
            condition += QStringLiteral(" and MidType_ID=") + SQLLang.Quote(mid) + QLatin1Char(' ');
        if (!tiny.isEmpty())
            condition += QStringLiteral(" and Material_TinyType=") + SQLLang.Quote(tiny) + QLatin1Char(' ');
    }
    // Worked out after NewBigType because the lookup is bound to it, and before NewTinyType, which
    // needs both.
    if (four)
        NewMidType = !mid.isEmpty() ? mid
                                    : first(QStringLiteral("MidType_ID"), QStringLiteral("cMidType"),
                                            QStringLiteral(" and MaterialBigType_ID=? "), {NewBigType});
    else if (level == 0)
        NewMidType = QStringLiteral("-");
    if (!tiny.isEmpty()) {
        NewTinyType = tiny;
    } else {
        // The values are appended in the order of the question marks: the big code, then the
        // middle code when FourDir is on.
        QString where = QStringLiteral(" and MaterialBigType_ID=? ");
        QVariantList v{NewBigType};
        if (four) {
            where += QStringLiteral(" and MidType_ID=? ");
            v << NewMidType;
        }
        NewTinyType = first(QStringLiteral("MaterialTinyType_ID"), QStringLiteral("cMaterialTinyType"), where, v);
    }
    QV_aMaterial->close();
    for (QLineEdit* box : {eM_Abbr, eGen_Abbr}) {
        // Clearing a box emits textChanged, and its handler would open the whole catalogue in
        // place of the node's list. The blocker keeps the clearing silent.
        const QSignalBlocker block(box);
        box->clear();
    }
    OpenList(condition);
    setStockColumnVisible(false);
}

// Runs a search box's condition over the whole catalogue of this mode; the category chosen in the
// tree does not limit it. It does nothing before the first list is open, or for a box that is
// itself hidden, so that setting its text from code has no effect.
void TWareIni_F::search(QLineEdit* box, const QString& condition)
{
    if (!QV_aMaterial->isOpen() || box->isHidden())
        return;
    // Closed first: reopening a list that still holds its rows costs the keystroke more than both.
    QV_aMaterial->close();
    OpenList(condition + KindFilter);
    setStockColumnVisible(false);
}

// The stock figures are stored on request for the goods listed at that moment, so each newly
// opened list hides the column until btnViewRemainClick fills it again.
void TWareIni_F::setStockColumnVisible(bool shown)
{
    dxDBGrid1->setColumnVisible(dxDBGrid1->columnIndex(QStringLiteral("mRemain_Num")), shown);
}

// Tests for an open query as well as for rows, because the model is closed for a moment between
// two lists.
bool TWareIni_F::hasRows() const { return QV_aMaterial->isOpen() && !QV_aMaterial->isEmpty(); }

// The focused row, or the first one if nothing has the focus, or -1 if there are no rows. Commands
// therefore act on row 0 right after a list has opened without a focus.
int TWareIni_F::currentRow() const { return hasRows() ? qMax(0, dxDBGrid1->focusedRow()) : -1; }

// The value is trimmed, so a code from a padded column can be compared and bound directly. No row
// gives an empty string, the same as an empty field.
QString TWareIni_F::current(const QString& field) const
{
    const int row = currentRow();
    return row < 0 ? QString() : QV_aMaterial->value(row, field).toString().trimmed();
}

// The IDs of all rows in the list, in list order and as the model delivers them, without trimming.
// The bulk commands use it to reach exactly what the user sees.
QStringList TWareIni_F::listedIds() const
{
    QStringList ids;
    const int col = QV_aMaterial->fieldIndex(QStringLiteral("Material_ID"));
    for (int r = 0; hasRows() && r < QV_aMaterial->rowCount(); ++r)
        ids << QV_aMaterial->value(r, col).toString();
    return ids;
}

// Reloads the same query and puts the focus on the first row matching id. With exact set, the
// trimmed value must equal id; otherwise it is enough that the value begins with it, and an empty
// id then matches the first row. If nothing matches, no focus is set. The focused column is kept.
void TWareIni_F::requeryAt(const QString& id, bool exact)
{
    QV_aMaterial->reload();
    const int col = QV_aMaterial->fieldIndex(QStringLiteral("Material_ID"));
    int row = -1;
    for (int r = 0; r < QV_aMaterial->rowCount() && row < 0; ++r)
        if (exact ? QV_aMaterial->value(r, col).toString().trimmed() == id
                  : QV_aMaterial->value(r, col).toString().startsWith(id))
            row = r;
    if (row >= 0)
        dxDBGrid1->setFocusedCell(row, qMax(0, dxDBGrid1->focusedColumn()));
    UpdateMenuState();
}

// Enables the menu commands by whether there are rows. findChildren also reaches into the
// submenus; entries without an object name are left alone.
void TWareIni_F::UpdateMenuState()
{
    const bool rows = hasRows();
    for (QAction* a : pmdxGrid->findChildren<QAction*>())
        if (!a->objectName().isEmpty())
            a->setEnabled(rows);
    // Has to follow the loop, which has just enabled this action together with the others.
    findChild<QAction*>(QStringLiteral("NViewFixCol"))->setEnabled(rows && m_lockedOnly);
}

// Makes sure there is a category for a new record, keeping what the tree click left and filling
// the rest with the first match. The order big, middle, small matters because each lookup is bound
// to the codes before it. On true, the big and small codes are filled, and the middle one too if
// FourDir is on. On false, the user has been told which level to create first.
bool TWareIni_F::PrepareNewCategory()
{
    auto first = [](const QString& sql, const QVariantList& values) {
        return TMVarsSql::SqlText(QStringLiteral(" select ") + SQLLang.TopWord + QStringLiteral(" 1 ") + sql, values);
    };
    // Goods are never filed under the service category: in goods mode FW (which the root's default
    // may have taken, and which a new database may hold alone) is no big category to start in.
    if (!serviceMode() && NewBigType.trimmed().toUpper() == QLatin1String("FW")) {
        NewBigType.clear();
        NewMidType.clear();
        NewTinyType.clear();
    }
    if (NewBigType.isEmpty())
        NewBigType = first(QStringLiteral("MaterialBigType_ID from cMaterialBigType where 1=1 ")
                               + (serviceMode() ? QString() : QStringLiteral(" and MaterialBigType_ID<>'FW' ")),
                           {});
    if (NewBigType.isEmpty()) {
        TMVarsMsg::ShowInfo(QStringLiteral("请先新建大类！"));
        return false;
    }
    const bool four = OptionOn(SysPara.FourDir);
    if (four && NewMidType.isEmpty())
        NewMidType = first(QStringLiteral("MidType_ID from cMidType where MaterialBigType_ID=? "), {NewBigType});
    if (four && NewMidType.isEmpty()) {
        TMVarsMsg::ShowInfo(QStringLiteral("请先新建中类！"));
        return false;
    }
    if (NewTinyType.isEmpty())
        NewTinyType = four ? first(QStringLiteral("MaterialTinyType_ID from cMaterialTinyType where MaterialBigType_ID=? "
                                                  "and MidType_ID=? "),
                                   {NewBigType, NewMidType})
                           : first(QStringLiteral("MaterialTinyType_ID from cMaterialTinyType where MaterialBigType_ID=? "),
                                   {NewBigType});
    if (NewTinyType.isEmpty()) {
        TMVarsMsg::ShowInfo(QStringLiteral("请先新建小类！"));
        return false;
    }
    return true;
}

// The caller owns the editor and deletes it after the modal run; the window is its parent as well,
// so it would otherwise live until the catalogue is destroyed. Qt::Window makes it a separate
// window despite that parent. The shared title is set before construction.
TWareHouseIn_F* TWareIni_F::newEditor(const QString& caption)
{
    TMVarsForms::NewFormTitle = caption;
    auto* editor = new TWareHouseIn_F(this);
    editor->setWindowFlag(Qt::Window);
    editor->setWindowTitle(caption);
    return editor;
}

// Services and goods part here. Services go into 'FW' without PrepareNewCategory, and the list is
// reloaded whether or not anything was saved. Goods take their categories from the focused row if
// there is one, otherwise from the tree's choice.
void TWareIni_F::btnAddClick()
{
    const bool four = OptionOn(SysPara.FourDir);
    TDBVarUnit::DocSaved = false;
    if (serviceMode()) {
        NewBigType = QStringLiteral("FW");
        // Must be settled before the small category below, whose query is bound to it. With
        // FourDir off the middle code is '-'.
        NewMidType = four ? (NewMidType.isEmpty() ? TMVarsSql::SqlText(QStringLiteral("select ") + SQLLang.TopWord
                                                                       + QStringLiteral(" 1 MidType_ID from cMidType where MaterialBigType_ID='FW'"),
                                                                   {})
                                                  : NewMidType)
                          : QStringLiteral("-");
        // Keeps the small category chosen in the tree and looks up the first one under the service
        // category just when none was chosen.
        if (NewTinyType.isEmpty())
            NewTinyType = TMVarsSql::SqlText(QStringLiteral("select ") + SQLLang.TopWord
                                             + QStringLiteral(" 1 MaterialTinyType_ID from cMaterialTinyType where MaterialBigType_ID='FW' and MidType_ID=?"),
                                         {NewMidType});
        TWareHouseIn_F* editor = newEditor(GoodsWord() + QStringLiteral("字典 － 新建服务"));
        editor->setText(QStringLiteral("eMaterial_BigType"), NewBigType);
        editor->setText(QStringLiteral("eMidType_ID"), NewMidType);
        editor->setText(QStringLiteral("eMaterial_TinyType"), NewTinyType);
        const char* names[][2] = {{"eMaterialBigType_Name", "服务"}, {"eMidType_Name", "服务"}, {"eMaterialTinyType_Name", "专业服务"}};
        // Writing the codes into the edits may already have filled the name labels; the fixed
        // words are used for those still empty.
        for (auto& n : names)
            if (auto* l = editor->findChild<QLabel*>(QLatin1String(n[0])); l && l->text().isEmpty())
                l->setText(QString::fromUtf8(n[1]));
        // Comes after the category edits have been written, because it starts the new record in
        // the categories it finds there.
        editor->StartNew();
        editor->SetupServiceLayout();
        editor->cbPriorNameOnNew->show();
        FormRegistry::runModal(editor);
        delete editor;
        QV_aMaterial->reload();
        if (hasRows())
            dxDBGrid1->setFocusedCell(QV_aMaterial->rowCount() - 1, 0);
        return;
    }
    if (!PrepareNewCategory())
        return;
    TWareHouseIn_F* editor = newEditor(GoodsWord() + QStringLiteral("字典 － 新建"));
    // With rows present the new record starts as a sibling of the focused one: it takes over its
    // categories, unit, model, origin and stock limits, so entering a series needs little typing.
    // The row's categories win over the node chosen in the tree.
    if (hasRows()) {
        // The listed row decides the category here, so PrepareNewCategory's own 'FW' check does
        // not cover this case. The editor already exists at this point and must be deleted before
        // returning.
        if (current("Material_BigType").toUpper() == QLatin1String("FW")) {
            TMVarsMsg::ShowWarning(QStringLiteral("不能在服务大类中新建") + GoodsWord() + QStringLiteral("，请选择其它大类！"));
            delete editor;
            return;
        }
        for (const char* c : {"Material_BigType", "MidType_ID", "Material_TinyType", "Material_Unit", "Material_Pattern",
                              "Create_Addr"})
            editor->setText(QStringLiteral("e") + QLatin1String(c), current(QLatin1String(c)));
        const int row = currentRow();
        for (const char* c : {"Lowest_Num", "Top_Num"})
            editor->setText(QStringLiteral("e") + QLatin1String(c), QV_aMaterial->value(row, QLatin1String(c)).toString());
        if (IsMedicineEdition(SysPara.EditionNo))
            editor->eAuthorize_No->setCurrentText(QStringLiteral("国药准字"));
    } else {
        editor->setText(QStringLiteral("eMaterial_BigType"), NewBigType);
        editor->setText(QStringLiteral("eMidType_ID"), four ? NewMidType : QStringLiteral("-"));
        editor->setText(QStringLiteral("eMaterial_TinyType"), NewTinyType);
    }
    editor->StartNew();
    // Read before the modal run, because afterwards the edit may hold another ID, by the user's
    // typing or by continuous entry. It is the row looked for after the reload; if the goods were
    // saved under a different ID, the focus is not set.
    const QString proposed = editor->text(QStringLiteral("eMaterial_ID"));
    editor->cbPriorNameOnNew->show();
    editor->cbPriorNameOnNew->setChecked(
        TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("PriorNameOnNew"), QStringLiteral("N")) == QLatin1String("Y"));
    // The name is offered again for series that differ just in model, and the code is generated
    // from it at once so that the two match.
    if (editor->cbPriorNameOnNew->isChecked() && hasRows()) {
        editor->setText(QStringLiteral("eMaterial_Name"), current("Material_Name"));
        editor->setText(QStringLiteral("eM_Abbr"), TMVarsPinyin::PinyinCode8(current("Material_Name")));
    }
    FormRegistry::runModal(editor);
    delete editor;
    // With cbNotFresh ticked the list keeps its old contents until the user refreshes, which saves
    // a reload after each edit of a large list.
    if (TDBVarUnit::DocSaved && !cbNotFresh->isChecked())
        requeryAt(proposed, true);
}

// The edits are filled first because LoadForEdit finds its record through eMaterial_ID; mode 'E'
// then opens the inputs. SetupServiceLayout comes after the record is loaded.
void TWareIni_F::btnModifyClick()
{
    if (TDBVarUnit::RestrictedBy(QStringLiteral("XX")) || !hasRows())
        return;
    TDBVarUnit::DocSaved = false;
    TWareHouseIn_F* editor = newEditor(GoodsWord() + QStringLiteral("字典 － 修改"));
    for (const char* c : {"Material_BigType", "MidType_ID", "Material_TinyType", "Material_ID"})
        editor->setText(QStringLiteral("e") + QLatin1String(c), current(QLatin1String(c)));
    // Kept from before the edit, so the row can be found again after the reload even if its
    // position has changed.
    const QString id = current("Material_ID");
    editor->LoadForEdit(QStringLiteral("E"));
    editor->SetupServiceLayout();
    // For an operator with Power_WM the lower stock limit is shown but cannot be typed into; the
    // silver background makes that visible.
    if (CurOperator.Power_WM) {
        QLineEdit* low = editor->edit(QStringLiteral("eLowest_Num"));
        low->setReadOnly(true);
        low->setStyleSheet(QStringLiteral("background: silver"));
    }
    FormRegistry::runModal(editor);
    delete editor;
    if (TDBVarUnit::DocSaved && !cbNotFresh->isChecked())
        requeryAt(id, false);
}

// Opens the same editor for viewing: '0' is a letter other than 'E', so the inputs stay disabled.
// DocSaved is not consulted and the list is not reloaded.
void TWareIni_F::dxDBGrid1DblClick()
{
    if (!hasRows())
        return;
    TWareHouseIn_F* editor = newEditor(GoodsWord() + QStringLiteral(" － 详细信息浏览"));
    for (const char* c : {"Material_BigType", "MidType_ID", "Material_TinyType", "Material_ID"})
        editor->setText(QStringLiteral("e") + QLatin1String(c), current(QLatin1String(c)));
    editor->LoadForEdit(QStringLiteral("0"));
    editor->SetupServiceLayout();
    // The buttons that save or open code maintenance and pickers have no use in a view. Each
    // lookup is tested, so a name the editor does not have is skipped.
    for (const char* n : {"btnOK", "btnAddBig", "btnAddSmall", "btnMidType", "btnLikePattern", "btnPatternSameHave",
                          "btnPattern", "lPattern_Same_Note"})
        if (auto* w = editor->findChild<QWidget*>(QLatin1String(n)))
            w->hide();
    FormRegistry::runModal(editor);
    delete editor;
}

// Checks the right, then whether the goods are in use, and asks the user last, so that nobody
// confirms a deletion that is refused anyway.
void TWareIni_F::btnDelClick()
{
    if (TDBVarUnit::RestrictedBy(QStringLiteral("XY")) || !hasRows())
        return;
    const QString id = current("Material_ID");
    if (TDBVarGuards::GoodsInUse(id, QString()))
        return;
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除这条记录吗？")) != IDYES)
        return;
    // Goods and dependent rows go in one batch, so a service record and its aAuditor rows are
    // handed over together.
    SaveBatch batch;
    batch.add(QStringLiteral("delete from aMaterial where Material_ID=?"), {id});
    if (serviceMode())
        batch.add(QStringLiteral("delete from aAuditor where Material_ID=?"), {id});
    // The focus is moved just after a successful deletion. With cbNotFresh ticked the deleted row
    // stays visible until the next refresh.
    if (!TMVarsSql::ExecSaveBatch(batch) || cbNotFresh->isChecked())
        return;
    // The following row's ID is read before the reload, while the deleted row still marks the
    // place. After the last row there is none, and requeryAt then goes to the first row.
    const int next = currentRow() + 1;
    const QString nextId = next < QV_aMaterial->rowCount() ? QV_aMaterial->value(next, QStringLiteral("Material_ID")).toString().trimmed()
                                                           : QString();
    requeryAt(nextId, false);
}

// The order matters: the stock of the listed goods is stored first, the reload then brings the
// figures into the list, and the column is shown last. If storing fails, the list stays as it was.
void TWareIni_F::btnViewRemainClick()
{
    if (!hasRows())
        return;
    if (!core::StoreListedStock(listedIds()))
        return;
    QV_aMaterial->reload();
    setStockColumnVisible(true);
}

// Reloads and returns to the same goods. The following ID is noted beforehand as a fallback: if
// the goods on row 4 have gone, the focus goes to what was row 5. If neither is found, the focus
// is not set.
void TWareIni_F::btnRefreshClick()
{
    if (!hasRows())
        return;
    const QString id = current("Material_ID");
    const int next = currentRow() + 1;
    const QString nextId = next < QV_aMaterial->rowCount() ? QV_aMaterial->value(next, QStringLiteral("Material_ID")).toString().trimmed()
                                                           : QString();
    QV_aMaterial->reload();
    const int col = QV_aMaterial->fieldIndex(QStringLiteral("Material_ID"));
    int row = QV_aMaterial->locate(col, id);
    if (row < 0 && !nextId.isEmpty())
        row = QV_aMaterial->locate(col, nextId);
    if (row >= 0)
        dxDBGrid1->setFocusedCell(row, qMax(0, dxDBGrid1->focusedColumn()));
}

// Asks for the right itself; the confirming question has already been put by the menu command. The
// flag is 'Y' for in use or 'S' for disabled.
void TWareIni_F::SetUseFlagAll(QChar flag)
{
    if (!TDBVarUnit::HasRight(QStringLiteral("W7")))
        return;
    SetUseFlagFor(listedIds(), flag);
    QV_aMaterial->reload();
}

void TWareIni_F::priceCondition(const QString& condition)
{
    OpenList(condition);
}

// Opens the maintenance window for big ('B'), middle ('M') or small (any other letter) categories.
// The lower levels need a big category chosen in the tree, and small ones with FourDir on a middle
// one too; a message names what is lacking. Two cases are told apart: nothing exists yet, so
// create it, or nothing is chosen, so pick it.
void TWareIni_F::categoryMaintenance(char level)
{
    if (level == 'B') {
        shared::EditBigTypeCodes();
    } else {
        // SqlText delivers the count as text, hence the comparison with "0".
        if (TMVarsSql::SqlText(QStringLiteral("select count(*) from cMaterialBigType"), {}) == QLatin1String("0")) {
            TMVarsMsg::ShowInfo(QStringLiteral("请先新建大类！"));
            return;
        }
        if (NewBigType.isEmpty()) {
            TMVarsMsg::ShowInfo(QStringLiteral("请从") + GoodsWord() + QStringLiteral("类别中选择一个大类！"));
            return;
        }
        if (level == 'M') {
            shared::EditMidTypeCodes(NewBigType);
        } else {
            if (OptionOn(SysPara.FourDir)) {
                if (TMVarsSql::SqlText(QStringLiteral("select count(*) from cMidType where MaterialBigType_ID=?"), {NewBigType})
                    == QLatin1String("0")) {
                    TMVarsMsg::ShowInfo(QStringLiteral("请先新建中类！"));
                    return;
                }
                if (NewMidType.isEmpty()) {
                    TMVarsMsg::ShowInfo(QStringLiteral("请从") + GoodsWord() + QStringLiteral("类别中选择一个中类！"));
                    return;
                }
            }
            shared::EditTinyTypeCodes(NewBigType, NewMidType);
        }
    }
    // Runs after each maintenance window, saved or not, as these calls return nothing to test.
    // BuildTree opens the starting list again, and ReloadList then clears the chosen category, so
    // the user has to pick a node before the next lower-level maintenance.
    BuildTree();
    ReloadList();
}

// The choice is compared by its text, so these strings must stay the same as the entries given to
// ePrnPriceLabel in build. The first two choices print from the whole list, the third prints the
// current goods alone.
void TWareIni_F::printLabel(const QString& entry)
{
    if (!TDBVarUnit::HasRight(QStringLiteral("WL")) || !hasRows())
        return;
    const QString id = current("Material_ID");
    if (entry == QStringLiteral("选择打印")) {
        // Gets PrintSql and not the list's own text, because labels may need fields that the grid
        // does not select.
        hooks::reports::ShowPriceLabelList(PrintSql());
    } else if (entry == QStringLiteral("打印设置")) {
        // The ordering is appended to the text, so a list condition must not bring an "order by"
        // of its own.
        hooks::reports::OpenPrintDlg(QStringLiteral("价签"), PrintSql() + QStringLiteral(" order by Material_ID "), id,
                                     QString(), QLatin1Char('S'));
    } else if (entry == QStringLiteral("套打")) {
        hooks::reports::LoadPageMargins(QStringLiteral("价签"));
        hooks::reports::PrintPriceLabels(id, QStringLiteral("样式一"));
    }
}

} // namespace masterdata
