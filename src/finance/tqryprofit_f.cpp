/*
 * Computes sales profit in six views, one tab and grid each, from a single filter bar. The table
 * kTabs ties every view to its page and grid, and the tab index is the index into it. RunStat
 * reads the bar through Filter, checks the date range and fills the grid of the active tab alone;
 * the other tabs keep what they last showed. updateExport then matches the export commands to the
 * rows. The constructor builds the bar, the tabs and the picker connections in that order, as each
 * step uses widgets of the one before.
 */
#include "finance/tqryprofit_f.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/formregistry.h"
#include "core/grid/tquerymodel.h"
#include "core/picker/pickedrow.h"
#include "core/setup.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/outlinecommands.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/valuelists.h"

namespace finance {

using reports::ResultColumn;

namespace {

// Exactly "Y" switches a setting on; an empty value or a lower-case "y" counts as off.
bool profitOn(const QString& v) { return v == QLatin1String("Y"); }
// This and the next two functions read the configured title at each call and fall back to a
// built-in word when it is empty.
QString profitGoodsWord() { return SysPara.GoodsTitle.isEmpty() ? QStringLiteral("商品") : SysPara.GoodsTitle; }
QString profitSellerWord() { return SysPara.SellerTitle.isEmpty() ? QStringLiteral("业务员") : SysPara.SellerTitle; }
QString profitOriginWord() { return SysPara.OriginTitle.isEmpty() ? QStringLiteral("产地") : SysPara.OriginTitle; }

QString profitCaption(const QString& field)
{
    // The table is built once, so it holds fixed captions only. Captions that depend on configured
    // titles are worked out below on each call. A field found in neither place gets an empty
    // caption.
    static const QHash<QString, QString> captions = {
        {"oBillType_Name", "单据种类"},  {"MaterialBigType_Name", "大类"}, {"MidType_Name", "中类"},
        {"MaterialTinyType_Name", "小类"}, {"Material_Pattern", "规格型号"}, {"MaterialUnit_Name", "单位"},
        {"Color_Name", "颜色"},          {"Gen_Name", "通用名称"},        {"ReagentType_Name", "剂型"},
        {"PerOut_Num", "出库数量"},      {"In_Amt", "成本额"},            {"CurOut_Amt", "销售额"},
        {"CardFee", "刷卡扣费"},         {"InvoiceFee", "开发票税"},      {"Profit_Amt", "利润额"},
        {"ClientType_Name", "客户类别"}, {"Client_Property", "客户属性"}, {"Client_ID2", "客户编号"},
        {"Client_Name", "客户名称"},     {"SupplierCom_Name", "供应商"},  {"oBizType_Name", "业务类型"},
        {"In_Date", "入库日期"},         {"PerOut_Date", "出库日期"},     {"Unit_Price", "入库单价"},
        {"Out_UnitPrice", "出库单价"},   {"Diff_Price", "出入库差价"},    {"Profit_Rate", "毛利率%"}};
    if (field == QLatin1String("Material_ID"))
        return profitGoodsWord() + QStringLiteral("编号");
    if (field == QLatin1String("Material_Name"))
        return profitGoodsWord() + QStringLiteral("名称");
    if (field == QLatin1String("Create_Addr"))
        return profitOriginWord();
    if (field == QLatin1String("Co_Seller"))
        return profitSellerWord();
    return captions.value(field);
}

// The grid's columns in the order the tab shows them: the six figures summed, the goods number
// (else the first column) counting the rows.
QList<ResultColumn> profitColumns(const QStringList& fields, const QString& counted)
{
    static const QStringList summed = {"PerOut_Num", "In_Amt", "CurOut_Amt", "CardFee", "InvoiceFee", "Profit_Amt"};
    QList<ResultColumn> columns;
    // Summing is tested before counting. With "Material_ID" as the counted field, PerOut_Num gets
    // a sum, Material_ID a row count and Color_Name no summary.
    for (const QString& f : fields)
        columns.append({f, profitCaption(f),
                        summed.contains(f) ? TDataGrid::SumSummary
                                           : (f == counted ? TDataGrid::CountSummary : TDataGrid::NoSummary)});
    return columns;
}

// The lines tab has its own order, which also fixes the columns handed to the base class. A name
// added here needs a caption in profitCaption, or its header stays blank.
const QStringList kLineOrder = {
    "oBillType_Name", "PerOut_Date",  "Material_ID",   "Material_Name",   "Material_Pattern", "MaterialUnit_Name",
    "Create_Addr",    "Unit_Price",   "Out_UnitPrice", "Diff_Price",      "PerOut_Num",       "In_Amt",
    "CurOut_Amt",     "CardFee",      "InvoiceFee",    "Profit_Amt",      "Profit_Rate",      "In_Date",
    "Gen_Name",       "Color_Name",   "ReagentType_Name", "MaterialBigType_Name", "MidType_Name", "MaterialTinyType_Name",
    "Co_Seller",      "ClientType_Name", "Client_Property", "Client_ID2", "Client_Name",      "SupplierCom_Name",
    "oBizType_Name"};

struct ProfitTab {
    ProfitView view;
    const char* page;
    const char* caption;
    const char* grid;
};

// The order matters: ActiveView indexes this table with the current tab, and buildTabs hides tabs
// 2 and 3 (seller and customer) by position. Moving a row means changing those numbers too.
const ProfitTab kTabs[] = {{ProfitView::Summary, "tsSum", " 汇总表 ", "dxDBGrid2"},
                           {ProfitView::Lines, "tsMemo", " 明细表 ", "dxDBGrid1"},
                           {ProfitView::Seller, "tsSeller", " 按业务员 ", "dxDBGrid3"},
                           {ProfitView::Client, "tsClient", " 按客户 ", "dxDBGrid4"},
                           {ProfitView::Supplier, "tsSupplier", " 按供应商 ", "dxDBGrid5"},
                           {ProfitView::Day, "tsDay", " 按日期 ", "dxDBGrid6"}};

QList<ResultColumn> tabColumns(ProfitView view)
{
    switch (view) {
    case ProfitView::Lines:
        return profitColumns(kLineOrder, QStringLiteral("Material_ID"));
    case ProfitView::Summary: {
        // The dictionary price the cost was taken at stays out of sight.
        QList<ResultColumn> columns = profitColumns(ProfitFields(view), QStringLiteral("Material_ID"));
        // The column is found by position, so the price has to remain the last field ProfitFields
        // gives for the summary.
        columns.last().hidden = true;
        return columns;
    }
    case ProfitView::Client:
        // mid(4) drops the first four fields of the view, and the four names written here take
        // their place in another order. Both groups must hold the same names, or a column would be
        // lost or doubled.
        return profitColumns(QStringList{"Client_ID2", "ClientType_Name", "Client_Property", "Client_Name"}
                                 + ProfitFields(view).mid(4),
                             QStringLiteral("Client_ID2"));
    case ProfitView::Day: {
        QList<ResultColumn> columns = profitColumns(ProfitFields(view), QStringLiteral("PerOut_Date"));
        // Replaces the general caption "出库日期" that profitCaption gives this field on the lines
        // tab.
        columns.first().caption = QStringLiteral("销售日期");
        return columns;
    }
    default:
        // The remaining views count rows on their first field, so their field list must not be
        // empty.
        return profitColumns(ProfitFields(view), ProfitFields(view).first());
    }
}

} // namespace

reports::ResultGridDeclaration TQryProfit_F::Declaration()
{
    // The base class builds dxDBGrid1 from these columns, which is why buildTabs sets up columns
    // for the other five grids only.
    return {QStringLiteral("QryProfit_F"), QStringLiteral("W5"), QString(), QString(), tabColumns(ProfitView::Lines),
            true, false, false, true, {}};
}

// The constructor reads this file and closeEvent writes it, so both take the path from here.
QString TQryProfit_F::SettingsFile() { return TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("ProfitDateMode.emd")); }

TQryProfit_F::TQryProfit_F(QWidget* parent) : TResultGrid_F(Declaration(), parent)
{
    lTitle->hide();
    pSubTitle->hide();
    pFooter->hide();
    pFooter->setText(QStringLiteral("    表格结束"));
    buildFilter();
    buildTabs();
    connectPickers();

    // The stored mode sets the radio buttons and the first start date. The buttons are not
    // connected to the date boxes: choosing another one leaves the current dates alone and counts
    // the next time the window opens.
    const ProfitDateMode mode = ProfitDateModeFromText(TMVarsFiles::ReadTextFile(SettingsFile()));
    rbToday->setChecked(mode == ProfitDateMode::Today);
    rbPriorMonth->setChecked(mode == ProfitDateMode::PriorMonth);
    rbThisMonth->setChecked(mode == ProfitDateMode::ThisMonth);
    const QDate logDate = TMVarsFormat::LogDateValue;
    eStartDate->setDate(ProfitStartDate(mode, logDate));
    eEndDate->setDate(logDate);
    // Needs the grids and menus from buildTabs. No statement has run yet, so the export commands
    // start out disabled.
    updateExport();
}

void TQryProfit_F::buildFilter()
{
    auto* pFilter = new QWidget(this);
    pFilter->setObjectName(QStringLiteral("pFilter"));
    auto* rows = new QVBoxLayout(pFilter);
    auto* first = new QHBoxLayout;
    auto* second = new QHBoxLayout;
    rows->addLayout(first);
    rows->addLayout(second);
    FormBuilder b(pFilter);
    // lastLabel() belongs to the box the builder made most recently, so this must follow the
    // creation of that box directly, before another box is made.
    const auto labelled = [&b](QHBoxLayout* row, QWidget* w) {
        row->addWidget(b.lastLabel());
        row->addWidget(w);
    };

    eCo_Seller = b.lineEdit("eCo_Seller", profitSellerWord(), 0, 20);
    lCo_Seller = b.lastLabel();
    lCo_Seller->setObjectName(QStringLiteral("lCo_Seller"));
    labelled(first, eCo_Seller);
    first->addWidget(b.pickButton(eCo_Seller));
    eStartDate = b.dateEdit("eStartDate", QStringLiteral("出库日期"));
    labelled(first, eStartDate);
    eEndDate = b.dateEdit("eEndDate", QStringLiteral("至"));
    labelled(first, eEndDate);
    eMaterial_ID = b.lineEdit("eMaterial_ID", profitGoodsWord(), 0, 15);
    labelled(first, eMaterial_ID);
    first->addWidget(b.pickButton(eMaterial_ID));
    eMaterial_Name = b.label("eMaterial_Name", QString());
    eMaterial_Name->setMinimumWidth(120);
    first->addWidget(eMaterial_Name);
    eStorePos_ID = b.lineEdit("eStorePos_ID", QStringLiteral("仓库"), 0, 9);
    // Limits the store number to digits from 0 to 999999999.
    eStorePos_ID->setValidator(new QIntValidator(0, 999999999, eStorePos_ID));
    labelled(first, eStorePos_ID);
    first->addWidget(b.pickButton(eStorePos_ID));
    eStorePos_Name = b.label("eStorePos_Name", QString());
    eStorePos_Name->setMinimumWidth(80);
    first->addWidget(eStorePos_Name);
    first->addStretch(1);

    cbNoneInPriceZero = b.checkBox("cbNoneInPriceZero", QStringLiteral("入库单价不等于0"));
    cbNoneOutPriceZero = b.checkBox("cbNoneOutPriceZero", QStringLiteral("出库单价不等于0"));
    cbNoneKJ = b.checkBox("cbNoneKJ", QStringLiteral("不包含库间调拨单"));
    cbNoneOwe = b.checkBox("cbNoneOwe", QStringLiteral("不包含欠款的单据"));
    for (QCheckBox* c : {cbNoneInPriceZero, cbNoneOutPriceZero, cbNoneKJ, cbNoneOwe})
        second->addWidget(c);
    auto* gbDate = new QGroupBox(QStringLiteral("默认起始日期"), pFilter);
    gbDate->setObjectName(QStringLiteral("gbDefaultDate"));
    auto* modes = new QHBoxLayout(gbDate);
    // A builder of its own makes the group box the parent of the radio buttons, so they exclude
    // one another within it.
    FormBuilder g(gbDate);
    rbThisMonth = g.make<QRadioButton>("rbThisMonth");
    rbThisMonth->setText(QStringLiteral("本月初"));
    rbPriorMonth = g.make<QRadioButton>("rbPriorMonth");
    rbPriorMonth->setText(QStringLiteral("上月初"));
    rbToday = g.make<QRadioButton>("rbToday");
    rbToday->setText(QStringLiteral("当天"));
    for (QRadioButton* r : {rbThisMonth, rbPriorMonth, rbToday})
        modes->addWidget(r);
    second->addWidget(gbDate);
    btnOK = b.button("btnOK", QStringLiteral("统计&Q"));
    btnHelp = b.button("btnHelp", QStringLiteral("计算公式&H"));
    second->addWidget(btnOK);
    second->addWidget(btnHelp);
    second->addStretch(1);

    // The salesman box and its label only where sellers are shown.
    const bool seller = profitOn(SysPara.ViewSeller);
    for (QWidget* w : {static_cast<QWidget*>(lCo_Seller), static_cast<QWidget*>(eCo_Seller)})
        w->setVisible(seller);
    // The pick button is not kept in a member; it is found by its box's name plus "Btn", the same
    // rule connectPickers uses.
    pFilter->findChild<QToolButton*>(QStringLiteral("eCo_SellerBtn"))->setVisible(seller);
    // Position 1 puts the bar after the first item of the base layout.
    qobject_cast<QVBoxLayout*>(layout())->insertWidget(1, pFilter);

    connect(btnOK, &QPushButton::clicked, this, [this] { RunStat(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowFormula(); });
}

void TQryProfit_F::buildTabs()
{
    auto* outer = qobject_cast<QVBoxLayout*>(layout());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The position is noted before the lines grid is taken out, so the tab control can go into the
    // same place.
    const int at = outer->indexOf(dxDBGrid1);
    outer->removeWidget(dxDBGrid1);
    for (const ProfitTab& tab : kTabs) {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(QString::fromLatin1(tab.page));
        TDataGrid* grid = dxDBGrid1;
        // The lines view reuses the grid of the base class; adding it to the page's layout makes
        // it a child of that page. The other views get a new grid with their own columns.
        if (tab.view != ProfitView::Lines) {
            grid = new TDataGrid(QString::fromLatin1(tab.grid), page);
            SetUpColumns(grid, tabColumns(tab.view));
        }
        (new QVBoxLayout(page))->addWidget(grid);
        PageControl1->addTab(page, QString::fromUtf8(tab.caption));
    }
    // Grid() searches by object name among the child widgets, so these members can be filled only
    // after the loop has created the grids.
    dxDBGrid2 = Grid(ProfitView::Summary);
    dxDBGrid3 = Grid(ProfitView::Seller);
    dxDBGrid4 = Grid(ProfitView::Client);
    dxDBGrid5 = Grid(ProfitView::Supplier);
    dxDBGrid6 = Grid(ProfitView::Day);
    outer->insertWidget(at, PageControl1, 1);
    PageControl1->setCurrentIndex(0);
    // Tabs are hidden and not left out, so the indexes still agree with kTabs.
    PageControl1->setTabVisible(2, profitOn(SysPara.ViewSeller));
    PageControl1->setTabVisible(3, !profitOn(SysPara.HideClient));

    // Every grid its menu; the goods dictionary on the summary and the lines.
    m_menus << pDxGrid;
    for (TDataGrid* grid : {dxDBGrid2, dxDBGrid3, dxDBGrid4, dxDBGrid5, dxDBGrid6})
        m_menus << BuildGridMenu(grid, QStringLiteral("p") + grid->objectName(), false);
    for (QMenu* menu : {m_menus.at(0), m_menus.at(1)}) {
        TDataGrid* grid = menu == pDxGrid ? dxDBGrid1 : dxDBGrid2;
        QAction* goods = new QAction(profitGoodsWord() + QStringLiteral("字典"), menu);
        goods->setObjectName(QStringLiteral("NMaterial"));
        // value(0) yields null for an empty menu, which makes the insertion an append. After it
        // the former first action is number 1, and the separator goes in front of that one.
        menu->insertAction(menu->actions().value(0), goods);
        menu->insertSeparator(menu->actions().value(1));
        // Each action captures its own grid, so the goods opened come from the grid whose menu was
        // used, whichever of the two it is.
        connect(goods, &QAction::triggered, this, [grid] { sales::EditOutLineGoods(grid); });
    }
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { updateExport(); });
}

void TQryProfit_F::connectPickers()
{
    const auto button = [this](QLineEdit* edit) {
        return findChild<QToolButton*>(edit->objectName() + QStringLiteral("Btn"));
    };
    // This text becomes part of the pickers' SQL, so the unit goes through Quote. The lambdas
    // capture it by value because they outlive this function.
    const QString unitCondition =
        QStringLiteral("  and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QStringLiteral(" ");
    connect(button(eCo_Seller), &QToolButton::clicked, this, [this, unitCondition] {
        const PickedRow p = shared::PickCoSeller(eCo_Seller->text(), unitCondition);
        // Takes the first field of the picked row, whatever its name, and leaves the box alone if
        // nothing was picked.
        if (p && !p.fields().isEmpty())
            eCo_Seller->setText(p.text(p.fields().at(0)));
    });
    connect(button(eMaterial_ID), &QToolButton::clicked, this, [this] {
        // Goods whose number begins with FW are left out of the choice: FW01 would not be offered,
        // while M001 would.
        const PickedRow p = shared::PickGoods(
            eMaterial_ID->text(),
            QStringLiteral(" and substring(")
                + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
                + QStringLiteral(")<>'FW' "),
            QLatin1Char('M'));
        if (p)
            eMaterial_ID->setText(p.text(QStringLiteral("Material_ID")));
    });
    // Fires on typing and also when the picker sets the text, so picking goods runs the statistics
    // as well. A code without a match clears the name and starts nothing; the first text that
    // matches a goods number starts a run.
    connect(eMaterial_ID, &QLineEdit::textChanged, this, [this](const QString& code) {
        QString name;
        if (!code.trimmed().isEmpty())
            TMVarsSql::LookupName(QStringLiteral("Material_ID"), QStringLiteral("Material_Name"),
                                  QStringLiteral("aMaterial"), code.trimmed(), name);
        eMaterial_Name->setText(name);
        if (!name.isEmpty())
            RunStat();
    });
    connect(button(eStorePos_ID), &QToolButton::clicked, this, [this, unitCondition] {
        const PickedRow p = shared::PickStore(eStorePos_ID->text(), unitCondition);
        if (!p)
            return;
        // Setting the number fires textChanged, which looks the name up. The next line comes after
        // it, so the name of the picked row is the one that stays.
        eStorePos_ID->setText(p.text(QStringLiteral("StorePos_ID")));
        eStorePos_Name->setText(p.text(QStringLiteral("StorePos_Name")));
    });
    connect(eStorePos_ID, &QLineEdit::textChanged, this, [this](const QString& code) {
        // The lookup is bound to the current unit, so a number that exists only in another unit
        // does not bring up that unit's store name.
        eStorePos_Name->setText(
            code.trimmed().isEmpty()
                ? QString()
                : TMVarsSql::SqlText(QStringLiteral("select StorePos_Name from aStorePos where StorePos_ID=? and ComUnit_ID=?"),
                                     {code.trimmed(), TDBVarUnit::CurComUnit_ID}));
    });
}

void TQryProfit_F::ApplyColumnVisibility()
{
    const bool card = profitOn(SysPara.ProfitRidCard);
    const bool invoice = profitOn(SysPara.ProfitRidInvoice);
    // The two fee columns follow their settings in all six grids; the rules further down apply to
    // the summary and the lines alone.
    for (const ProfitTab& tab : kTabs) {
        TDataGrid* grid = Grid(tab.view);
        TMVarsGrid::SetMaskColVisible(grid, grid->columnIndex(QStringLiteral("CardFee")), card);
        TMVarsGrid::SetMaskColVisible(grid, grid->columnIndex(QStringLiteral("InvoiceFee")), invoice);
    }
    const bool medicine = SysPara.EditionNo == '1' || SysPara.EditionNo == '3' || SysPara.EditionNo == '5';
    // Each pair names a field and whether it shows. HideColor works the other way round from the
    // View settings: "Y" gives false and takes the column away.
    const QList<QPair<const char*, bool>> rules = {{"Co_Seller", profitOn(SysPara.ViewSeller)},
                                                   {"MidType_Name", profitOn(SysPara.FourDir)},
                                                   {"oBizType_Name", profitOn(SysPara.ViewBizType)},
                                                   {"Color_Name", !profitOn(SysPara.HideColor)},
                                                   {"ReagentType_Name", medicine},
                                                   {"Gen_Name", medicine}};
    for (TDataGrid* grid : {dxDBGrid2, dxDBGrid1})
        for (const auto& [field, shown] : rules)
            TMVarsGrid::SetColVisible(grid, grid->columnIndex(QString::fromLatin1(field)), shown);
}

ProfitFilter TQryProfit_F::Filter() const
{
    ProfitFilter f;
    f.unit = TDBVarUnit::CurComUnit_ID;
    f.start = eStartDate->date();
    f.end = eEndDate->date();
    // Where sellers are not shown the box is hidden, so its text is ignored and cannot narrow the
    // result unseen.
    f.seller = profitOn(SysPara.ViewSeller) ? eCo_Seller->text() : QString();
    f.goods = eMaterial_ID->text();
    f.store = eStorePos_ID->text();
    f.noZeroInPrice = cbNoneInPriceZero->isChecked();
    f.noZeroOutPrice = cbNoneOutPriceZero->isChecked();
    f.noTransfer = cbNoneKJ->isChecked();
    f.noOwing = cbNoneOwe->isChecked();
    f.auditedOnly = profitOn(SysPara.NeedAudit);
    return f;
}

// currentIndex() is -1 when no tab is current; qMax turns that into 0, the summary.
ProfitView TQryProfit_F::ActiveView() const { return kTabs[qMax(0, PageControl1->currentIndex())].view; }

TDataGrid* TQryProfit_F::Grid(ProfitView view) const
{
    // findChild also searches nested widgets, so it reaches grids inside the tab pages. The
    // fallback below serves a view that has no row in kTabs.
    for (const ProfitTab& tab : kTabs)
        if (tab.view == view)
            return findChild<TDataGrid*>(QString::fromLatin1(tab.grid));
    return dxDBGrid1;
}

bool TQryProfit_F::RunStat()
{
    // The disabled button doubles as the sign of a run in progress. The goods box calls this
    // function too, so a second call during a run ends here with false.
    if (!btnOK->isEnabled())
        return false;
    btnOK->setEnabled(false);
    btnSave->setEnabled(false);
    const ProfitFilter f = Filter();
    const QString refused = ProfitRangeError(f.start, f.end);
    // A refused range returns before any statement is opened. The button must be enabled again
    // here, or no later run could start, and updateExport restores the save button for rows still
    // shown.
    if (!refused.isEmpty()) {
        eEndDate->setFocus();
        TMVarsMsg::ShowInfo(refused);
        btnOK->setEnabled(true);
        updateExport();
        return false;
    }
    TDBVarProgress::StepBusy(10);
    // The view is read once, so the grid filled and the statement opened belong to the same tab.
    const ProfitView view = ActiveView();
    TQueryModel* model = Grid(view)->model();
    // A failed statement leaves the tab empty, not showing an earlier run as this one's.
    const bool opened = OpenProfit(*model, view, f);
    if (opened)
        TMVarsGrid::SetFieldFormats(model);
    else
        model->close();
    TDBVarProgress::StepBusy(20);
    // Comes after the model was opened or closed, because the export state is taken from its rows.
    updateExport();
    TDBVarProgress::EndBusy();
    btnOK->setEnabled(true);
    return opened;
}

void TQryProfit_F::updateExport()
{
    const TQueryModel* model = ExportGrid()->model();
    // An open result without rows counts as nothing to export, the same as a closed one.
    const bool rows = model->isOpen() && !model->isEmpty();
    btnSave->setEnabled(rows);
    for (QMenu* menu : m_menus)
        for (const char* item : {"N_EXCEL", "NPrint"})
            if (QAction* a = menu->findChild<QAction*>(QString::fromLatin1(item)))
                a->setEnabled(rows);
    // Goods can be looked up only from the summary and the lines, so the item shows for those
    // tabs. Menus without the item are skipped by the null test.
    for (QMenu* menu : m_menus)
        if (QAction* a = menu->findChild<QAction*>(QStringLiteral("NMaterial")))
            a->setVisible(ActiveView() == ProfitView::Summary || ActiveView() == ProfitView::Lines);
}

void TQryProfit_F::ShowFormula() { TMVarsMsg::ShowHelp(ProfitFormulaText(profitGoodsWord())); }

ProfitDateMode TQryProfit_F::dateMode() const
{
    // With neither of these two buttons checked the mode is the start of this month, so a valid
    // mode is always returned.
    if (rbToday->isChecked())
        return ProfitDateMode::Today;
    if (rbPriorMonth->isChecked())
        return ProfitDateMode::PriorMonth;
    return ProfitDateMode::ThisMonth;
}

QString TQryProfit_F::ExportTitle() const { return ProfitExportTitle(ActiveView(), profitSellerWord()); }

// The end date closes the name, so exports of one view with different end dates get different
// names.
QString TQryProfit_F::ExportFileName() const { return ExportTitle() + TMVarsFormat::DateToText(eEndDate->date()); }

QString TQryProfit_F::ExportSubTitle() const
{
    QString text = QStringLiteral("统计日期：") + TMVarsFormat::DateToText(eStartDate->date()) + QStringLiteral(" 至 ")
        + TMVarsFormat::DateToText(eEndDate->date());
    // The store is added only when a number was entered, and it appears by name.
    if (!eStorePos_ID->text().trimmed().isEmpty())
        text += QStringLiteral(" 仓库：") + eStorePos_Name->text();
    return text;
}

void TQryProfit_F::closeEvent(QCloseEvent* event)
{
    // A close event can reach a window more than once; the flag lets the saving and closing of
    // models happen the first time only.
    if (!m_saved) {
        m_saved = true;
        TMVarsFiles::WriteTextFile(ProfitDateModeText(dateMode()), SettingsFile());
        for (TDataGrid* grid : {dxDBGrid2, dxDBGrid3, dxDBGrid4, dxDBGrid5})
            TMVarsGrid::SaveGridLayout(grid);
        // The layouts are saved before the models are closed, while the grids still have their
        // data.
        for (TDataGrid* grid : {dxDBGrid2, dxDBGrid3, dxDBGrid4, dxDBGrid5, dxDBGrid6})
            grid->model()->close();
    }
    TResultGrid_F::closeEvent(event);
}

void declareProfitTable()
{
    // Registers a factory under the class name, so the window can be created by that name. It has
    // to run before the first such request; the owner passed in becomes the parent.
    FormRegistry::registerForm(QStringLiteral("TQryProfit_F"), [](QWidget* owner) { return new TQryProfit_F(owner); });
}

} // namespace finance
