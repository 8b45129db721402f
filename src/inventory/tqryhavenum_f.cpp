/*
 * Shows stock through four tabs that share one condition list, each tab having its own grid, query
 * model and base statement. The constructor builds the pages and the menu, lets the base form set
 * itself up, and only then listens for tab changes. A tab change hands the page's grid, fields and
 * base statement to SwitchPage, drops conditions the new page cannot use, and refreshes the
 * commands. Menu commands read the current row, or the grid dxDBGrid1 points to, when they fire.
 * Embedding keeps the summary page alone and leaves saved layouts untouched.
 */
#include "inventory/tqryhavenum_f.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/grid/tdatagrid.h"
#include "core/grid/tgrouppanel.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/masterdata.h"
#include "core/hooks/shared.h"
#include "core/hooks/stockreport.h"
#include "core/outside.h"
#include "core/hook.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "inventory/stockrepaircommands.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/tools/excelexport.h"

using shared::QueryCommand;
using shared::QueryField;

namespace inventory {

namespace {

// A text value inside a filter handed to another window as text.
QString lit(const QString& value) { return QString(value).replace(QLatin1Char('\''), QStringLiteral("''")); }

// The stock-in amount columns "隐含价格" hides and shows.
const QStringList kPriceColumns = {"In_Amt", "InTax_Amt", "Remain_Amt"};

} // namespace

// Describes the summary page only, since that is the page the form starts on. The other pages
// bring their own statement and fields through m_bases and StockPageFields when they are switched
// to.
shared::QueryDeclaration TQryHaveNum_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQryHaveNum_F");
    d.baseSql = StockBaseSql(StockPage::Sum);
    d.variant = shared::QueryVariant::DisabledGoodsHidden;
    d.ownRecords = {};
    d.fields = StockPageFields(StockPage::Sum, SysPara.GoodsTitle, SysPara.OriginTitle);
    return d;
}

TQryHaveNum_F::TQryHaveNum_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    // Each page starts from its own statement with no bound values. LoadFieldList passes these
    // entries to SwitchPage, and EmbedIn later replaces the summary's entry.
    for (int p = 0; p < kStockPageCount; ++p)
        m_bases[p] = {StockBaseSql(StockPage(p)), {}};
    cbMateState->setText(QStringLiteral("已禁用的") + SysPara.GoodsTitle + QStringLiteral("不显示"));
    eSql->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    btnRemainNum = addCommand(QStringLiteral("btnRemainNum"), QStringLiteral("库存数量表&L"), [this] { PrintStockReport(); });
    btnHelp = addCommand(QStringLiteral("btnHelp"), QStringLiteral("帮助&H"), [this] { TMVarsMsg::ShowHelp(HelpText()); });
    buildPages();
    buildMenu();
    // The pages and menu must exist before this point: the visibility overrides walk m_grids,
    // whose entries stay null until buildPages fills them.
    FormCreate();

    for (int p = 0; p < kStockPageCount; ++p) {
        TMVarsGrid::SetGridNumFormats(m_grids[p]);
        // the row count keeps its words (the formats above are the sums')
        m_grids[p]->setColumnFooterFormat(m_grids[p]->columnIndex(QStringLiteral("StorePos_Name")), QStringLiteral("记录数 0"));
        // the summary's fields are known now: its float fields take the program's formats
        TMVarsGrid::SetFieldFormats(pageQuery(StockPage(p)));
    }
    // Connected only now, so the setCurrentIndex call in buildPages does not run the page-change
    // handler while the form is still being built. That is why the NLink item and the command
    // states are set by hand below.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    // A failed query closes its page: the commands follow, as after any other result.
    for (TDataGrid* grid : m_grids)
        connect(grid->model(), &QAbstractItemModel::modelReset, this, [this] { UpdateCommandStates(); });
    item(QStringLiteral("NLink")).setVisible(false);
    UpdateCommandStates();
    // The repair items were connected in buildMenu, before this object existed. Their handler
    // tests the pointer at click time, so the order does no harm and the "not installed" message
    // stays away from here on.
    Repairs = new StockRepairCommands(this);
}

TQueryModel* TQryHaveNum_F::pageQuery(StockPage page) const { return m_grids[int(page)]->model(); }

// The cast works because buildPages adds the tabs in StockPage order, so tab index and enum value
// must stay equal. Inserting a tab elsewhere would shift every lookup in m_grids and m_bases.
StockPage TQryHaveNum_F::activePage() const { return StockPage(PageControl1->currentIndex()); }

void TQryHaveNum_F::setActivePage(StockPage page) { PageControl1->setCurrentIndex(int(page)); }

// Fills m_grids and adds one tab per page. It needs the base form's splitter and first grid to
// exist already, as it places the page control in the one and reuses the other.
void TQryHaveNum_F::buildPages()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* split = findChild<QSplitter*>(QStringLiteral("splitGrids"));
    split->insertWidget(0, PageControl1);
    for (int p = 0; p < kStockPageCount; ++p) {
        const StockPageInfo& info = StockPageOf(StockPage(p));
        auto* tab = new QWidget(PageControl1);
        tab->setObjectName(QString::fromLatin1(info.tab));
        auto* fill = new QVBoxLayout(tab);
        fill->setContentsMargins(0, 0, 0, 0);
        // Page 0 takes over the grid the base form already has, and adding it to the layout moves
        // it into the tab. The other pages get new grids.
        TDataGrid* grid = p == 0 ? dxDBGrid1 : new TDataGrid(QString::fromLatin1(info.grid), tab);
        fill->addWidget(grid);
        new TGroupPanel(grid);
        PageControl1->addTab(tab, QString::fromUtf8(info.caption));
        m_grids[p] = grid;
        JoinStockPage(grid->model(), StockPage(p));

        const QList<QueryField> fields = StockPageFields(StockPage(p), SysPara.GoodsTitle, SysPara.OriginTitle);
        // The outer loop runs over the page's column names, so they decide the column order, while
        // the matching field supplies caption, width and footer. A name with no matching field
        // adds no column.
        for (const QString& name : StockPageColumns(StockPage(p)))
            for (const QueryField& f : fields)
                if (f.fieldName == name) {
                    const int c = grid->addColumn(f.fieldName, f.caption, f.width);
                    if (f.footer != QueryField::NoFooter)
                        grid->setColumnFooter(c, f.footer == QueryField::Sum ? TDataGrid::SumSummary
                                                                            : TDataGrid::CountSummary);
                    if (f.fieldName == QLatin1String("Remain_Num") || f.fieldName.contains(QLatin1String("Profit")))
                        grid->setColumnColor(c, QColor(255, 255, 230));
                }
        grid->addGroupSummary(QStringLiteral("Material_ID"), TDataGrid::CountSummary, QStringLiteral("记录数0"));
        for (const QueryField& f : fields)
            if (f.footer == QueryField::Sum)
                grid->addGroupSummary(f.fieldName);
        // Stock-in lines are ordered by their list number; the other pages are ordered by goods
        // number.
        const QString sortBy = StockPage(p) == StockPage::InRec ? QStringLiteral("List_No") : QStringLiteral("Material_ID");
        grid->setColumnSort(grid->columnIndex(sortBy), true, false);
        // The page number is captured by value because the grid keeps this function and calls it
        // long after the loop variable is gone.
        grid->setCellTextColor([p](int row, const QString& field, const QVariant& value) {
            Q_UNUSED(row);
            return StockCellColor(StockPage(p), field, value, TMVarsFormat::LogDateValue, SysPara.InWarnMonth);
        });
        // What follows is wiring for the grids created here; page 0's grid came from the base
        // form.
        if (p == 0)
            continue;
        grid->setToolTip(QStringLiteral("点击右键可弹出菜单"));
        QTableView* view = grid->view();
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // A table view reports the click position in viewport coordinates, so it is mapped through
        // the viewport. Mapping through the view itself would shift the menu by the header's size.
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& at) { pmdxGrid->popup(view->viewport()->mapToGlobal(at)); });
        connect(view, &QTableView::clicked, this, [this] { UpdateCommandStates(); });
        view->installEventFilter(this);
    }
    dxDBGrid2 = m_grids[1];
    dxDBGrid3 = m_grids[2];
    dxDBGrid4 = m_grids[3];
    PageControl1->setCurrentIndex(0);
}

// Rewires the grid commands the base menu already holds, then adds this form's own items around
// them. It needs pmdxGrid filled beforehand, because existing actions are found by object name and
// the first one serves as the insertion point.
void TQryHaveNum_F::buildMenu()
{
    // The grid commands of the family act on the active page's grid.
    for (QAction* a : pmdxGrid->actions()) {
        const QString name = a->objectName();
        std::function<void(TDataGrid*)> run;
        if (name == QLatin1String("NSearchSel"))
            run = [](TDataGrid* g) { TMVarsGrid::SearchBySelected(g, g->model(), QLatin1Char('=')); };
        else if (name == QLatin1String("NSearchNotSel"))
            run = [](TDataGrid* g) { TMVarsGrid::SearchBySelected(g, g->model(), QLatin1Char('<')); };
        else if (name == QLatin1String("NHideRec"))
            run = [](TDataGrid* g) { TMVarsGrid::HideAnRec(g->model(), g); };
        else if (name == QLatin1String("NHideField"))
            run = &TMVarsGrid::HideAnField;
        else if (name == QLatin1String("NViewAllField"))
            run = &TMVarsGrid::ViewAllField;
        else if (name == QLatin1String("NFixCol"))
            run = &TMVarsGrid::FixAnCol;
        else if (name == QLatin1String("NViewFixCol"))
            run = &TMVarsGrid::ViewFixCol;
        else if (name == QLatin1String("NUnfixCol"))
            run = &TMVarsGrid::UnfixAnCol;
        else if (name == QLatin1String("NColumnSet"))
            run = [](TDataGrid* g) { TMVarsGrid::ShowColumnSet(g); };
        else if (name == QLatin1String("NSaveExcel"))
            run = [this](TDataGrid*) { exportPage(); };
        else if (name == QLatin1String("NPrint"))
            run = [this](TDataGrid*) { printPage(); };
        // An action whose name matched nothing above keeps its existing handler.
        if (!run)
            continue;
        // All existing receivers of the signal are dropped first; otherwise one click would run
        // the old handler as well as the new one.
        disconnect(a, &QAction::triggered, nullptr, nullptr);
        // The lambda captures the form, not the grid, so dxDBGrid1 is read when the command fires
        // and the command follows whichever grid the member points to then.
        connect(a, &QAction::triggered, this, [this, run] { run(dxDBGrid1); });
    }

    const QString goods = SysPara.GoodsTitle;
    // New items go in front of this action and so keep the order of the calls below, ahead of the
    // older items. If the menu is empty the pointer is null, and Qt then appends instead.
    QAction* first = pmdxGrid->actions().value(0);
    auto add = [this, first](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {}) {
        auto* a = new QAction(caption, menu);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        if (menu == pmdxGrid)
            pmdxGrid->insertAction(first, a);
        else
            menu->addAction(a);
        // An action that sits only in a popup menu has no shortcut scope in the form. Adding it to
        // the form as well, with the children context, makes the key work while the focus is
        // anywhere inside the form.
        if (!key.isEmpty()) {
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        return a;
    };
    auto sub = [this, first](const char* name, const QString& caption) {
        auto* m = new QMenu(caption, pmdxGrid);
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        pmdxGrid->insertMenu(first, m);
        return m;
    };
    add(pmdxGrid, "NPatternNum", QStringLiteral("同型号有库存的..."));
    QMenu* link = sub("NLink", QStringLiteral("关联"));
    add(link, "NLinkOut", QStringLiteral("出库信息"), QKeySequence(Qt::CTRL | Qt::Key_F2));
    add(pmdxGrid, "NRemainNum", QStringLiteral("库存数量"), QKeySequence(Qt::Key_F3));
    add(pmdxGrid, "NMaterial", goods + QStringLiteral("字典"));
    QMenu* his = sub("N6", QStringLiteral("历史"));
    add(his, "NInOutHis", QStringLiteral("出/入库历史"));
    add(his, "NInHis", QStringLiteral("入库历史"));
    add(his, "NOutHis", QStringLiteral("出库历史"));
    add(pmdxGrid, "NHoldNum", QStringLiteral("预留数量"));
    NIsPrice = add(pmdxGrid, "NIsPrice", QStringLiteral("隐含价格"), QKeySequence(Qt::CTRL | Qt::Key_D));
    NIsPrice->setCheckable(true);
    connect(NIsPrice, &QAction::triggered, this, [this] { togglePrices(); });
    pmdxGrid->insertSeparator(first);

    // The stock-in line repairs.
    pmdxGrid->addSeparator();
    QList<QAction*> repairs;
    repairs << add(pmdxGrid, "NChangeOutNum", QStringLiteral("调整累计出库数量"));
    // The add helper puts items before the old first one, but the repairs belong after the
    // separator at the end. The action is therefore taken out and appended again.
    pmdxGrid->removeAction(repairs.last());
    pmdxGrid->addAction(repairs.last());
    repairs << new QAction(QStringLiteral("自动校验库存"), pmdxGrid);
    repairs.last()->setObjectName(QStringLiteral("NAutoOut_Num"));
    pmdxGrid->addAction(repairs.last());
    auto* update = new QMenu(QStringLiteral("更新..."), pmdxGrid);
    update->menuAction()->setObjectName(QStringLiteral("NUpdate"));
    pmdxGrid->addMenu(update);
    repairs << add(update, "NUpdateValidDate", QStringLiteral("更新有效期"));
    repairs << add(update, "NUpdateSupplierCom", QStringLiteral("更新供应商"));
    for (QAction* a : repairs)
        connect(a, &QAction::triggered, this, [this, a] {
            // Only the missing-repairs case is handled here; when Repairs is set, this handler
            // does nothing.
            if (!Repairs)
                TMVarsMsg::ShowInfo(HookBase::NotInstalledText(a->text()));
        });

    connect(pmdxGrid, &QMenu::aboutToShow, this, [this] {
        QAction* change = findChild<QAction*>(QStringLiteral("NChangeOutNum"));
        // Hidden first, so that the early return for a query that is not open leaves it hidden. It
        // comes back only on the stock-in line page.
        change->setVisible(false);
        if (!query()->isOpen())
            return;
        change->setVisible(activePage() == StockPage::InRec);
    });

    // Wraps a plain action as a QueryCommand. The wrapper reports true whatever the action did,
    // and the gate is Enabled unless the caller names another.
    const auto row = [](const char* control, const QString& caption, std::function<void()> run,
                            QueryCommand::Gate gate = QueryCommand::Enabled) {
        QueryCommand c;
        c.control = QString::fromLatin1(control);
        c.caption = caption;
        c.gate = gate;
        c.run = [run] {
            run();
            return true;
        };
        return c;
    };
    // These getters look up the current row each time they are called, so a command works on the
    // row focused at the click. The command lambdas copy them, because the locals end with this
    // method.
    const auto id = [this] { return currentValue(QStringLiteral("Material_ID")); };
    const auto name = [this] { return currentValue(QStringLiteral("Material_Name")); };
    const auto pattern = [this] { return currentValue(QStringLiteral("Material_Pattern")); };
    const auto store = [this] { return currentValue(QStringLiteral("StorePos_ID")); };
    addCommands({
        row("NPatternNum", QStringLiteral("同型号有库存的..."),
            [=] {
                // Finds other goods of the same model and leaves out the focused one. For goods A1
                // with pattern 5'X the filter reads: and Material_Pattern = '5''X' and
                // Material_ID<>'A1'. Without the doubled quote the text would end after the 5.
                hooks::shared::PickGoods(QString(),
                                         QStringLiteral(" and Material_Pattern = '") + lit(pattern())
                                             + QStringLiteral("' and Material_ID<>'") + lit(id()) + QStringLiteral("' "),
                                         QLatin1Char('K'));
            }),
        row("NLinkOut", QStringLiteral("出库信息"),
            [=, this] {
                shared::ShowLinkedOutMemo(name(), currentValue(QStringLiteral("List_No")),
                                          currentValue(QStringLiteral("InWare_No")));
                // Runs after the linked window's call has returned, so this form's title is the
                // caption that remains in the operation log.
                TDBVarOpLog::SetFuncCaption(windowTitle());
            },
            QueryCommand::ShownEnabled),
        row("NRemainNum", QStringLiteral("库存数量"), [=] { shared::ShowLatestStock(id(), name() + pattern()); }),
        row("NMaterial", goods + QStringLiteral("字典"),
            [=] {
                // Read once, so the filter and the kind come from the same row. An ID such as
                // FW012 opens the editor with kind F, while 012 or AFW1 gives M, since only the
                // prefix counts.
                const QString goodsId = id();
                hooks::masterdata::EditGoods(QLatin1Char('E'), QStringLiteral(" and Material_ID='") + lit(goodsId) + QStringLiteral("' "),
                                             goodsId.startsWith(QLatin1String("FW")) ? QLatin1Char('F') : QLatin1Char('M'));
            }),
        row("NInOutHis", QStringLiteral("出/入库历史"), [=] { shared::ShowInOutHis(id(), name(), store()); }),
        row("NInHis", QStringLiteral("入库历史"), [=] { shared::ShowGoodsInHis(id(), name(), store()); }),
        row("NOutHis", QStringLiteral("出库历史"), [=] { shared::ShowGoodsOutHis(id(), name(), store()); }),
        row("NHoldNum", QStringLiteral("预留数量"), [=] { shared::ShowHoldNum(id(), name() + pattern()); },
            QueryCommand::ShownEnabled),
    });
}

// Goes through the pages' hidden fields in one pass, with no page given to hideField. A field that
// one page hides is therefore passed on even if another page does not hide it.
void TQryHaveNum_F::ApplyFieldVisibility()
{
    const StockVisibilityEnv env = StockVisibilityEnv::current();
    for (int p = 0; p < kStockPageCount; ++p)
        for (const QString& f : StockHiddenFields(StockPage(p), env, false))
            hideField(f);
}

// Unlike the field pass, this works grid by grid, so a column hidden on one page can stay visible
// on another. Each grid applies its columns once, after its last change.
void TQryHaveNum_F::ApplyColumnVisibility()
{
    const StockVisibilityEnv env = StockVisibilityEnv::current();
    for (int p = 0; p < kStockPageCount; ++p) {
        TDataGrid* grid = m_grids[p];
        for (const QString& f : StockHiddenFields(StockPage(p), env, true))
            TMVarsGrid::SetColVisible(grid, grid->columnIndex(f), false);
        grid->applyColumns();
    }
    item(QStringLiteral("NHoldNum")).setVisible(env.viewHold);
}

// Only the exact value Y asks for the audit filter; an empty or different setting counts as no.
shared::SqlTerm TQryHaveNum_F::FixedFilters() const { return StockFixedFilters(SysPara.Need_InAudit == QLatin1String("Y")); }

void TQryHaveNum_F::UpdateCommandStates()
{
    const TQueryModel* q = query();
    // The commands need a focused row to work on, so a closed query and an open one without rows
    // both disable them.
    const bool rows = q && q->isOpen() && !q->isEmpty();
    for (const char* name : {"NInHis", "NOutHis", "NRemainNum", "NHoldNum", "NInOutHis", "NPatternNum", "NMaterial",
                             "NSaveExcel", "NPrint"})
        item(QString::fromLatin1(name)).setEnabled(rows);
    // The outbound link passes List_No and InWare_No of a single stock-in line, so it also
    // requires the stock-in line page.
    item(QStringLiteral("NLinkOut")).setEnabled(rows && activePage() == StockPage::InRec);
}

// The states are refreshed last, because LoadFieldList may open the page's query and hands the
// page to SwitchPage; both affect what UpdateCommandStates finds.
void TQryHaveNum_F::PageControl1Change()
{
    const StockPage page = activePage();
    item(QStringLiteral("NLink")).setVisible(page == StockPage::InRec);
    LoadFieldList();
    UpdateCommandStates();
}

void TQryHaveNum_F::LoadFieldList()
{
    const StockPage page = activePage();
    TQueryModel* q = pageQuery(page);
    // A page not yet queried learns its fields without rows.
    if (!q->isOpen()) {
        // The false condition returns the columns without reading stock. It is appended as a
        // further "and", so every page's base statement must already have a where clause. The
        // query ends up open but empty, which keeps the row commands disabled.
        q->open(m_bases[int(page)].sql + QStringLiteral(" and 1=0 "), m_bases[int(page)].values);
        TMVarsGrid::SetFieldFormats(q);
    }
    // A page that was already open is not queried again here, so its earlier rows are still in its
    // model.
    SwitchPage(m_grids[int(page)], StockPageFields(page, SysPara.GoodsTitle, SysPara.OriginTitle), m_bases[int(page)]);
    pruneConditions();
}

// Drops the conditions that name a field the new page lacks. It must follow SwitchPage, because it
// combines the page's declared fields with those the current query really returned; if that query
// is not open, the declared fields alone decide.
void TQryHaveNum_F::pruneConditions()
{
    QStringList fields;
    for (const QueryField& f : StockPageFields(activePage(), SysPara.GoodsTitle, SysPara.OriginTitle))
        fields << f.fieldName;
    const TQueryModel* q = query();
    for (int f = 0; q->isOpen() && f < q->fieldCount(); ++f)
        fields << q->fieldName(f);
    const QList<int> stale = StaleConditions(conditions(), fields);
    // Removes from the back so the remaining indexes stay valid. With stale rows 1 and 3, taking 1
    // first would move 3 to 2 and the wrong condition would go. This counts on ascending indexes
    // and on eSql holding one row per condition, in the same order.
    for (int i = int(stale.size()) - 1; i >= 0; --i) {
        conditions().RemoveAt(stale[i]);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete eSql->takeItem(stale[i]);
    }
    if (conditions().isEmpty())
        bBack->setEnabled(false);
}

void TQryHaveNum_F::togglePrices()
{
    // Qt flips a checkable action before it emits triggered, so this is already the new state.
    const bool hide = NIsPrice->isChecked();
    TDataGrid* grid = dxDBGrid1;
    for (const QString& f : kPriceColumns) {
        // The index is negative when the current grid lacks the column, and such a column is
        // skipped.
        const int c = grid->columnIndex(f);
        // what the rights and parameters hid stays hidden
        if (c >= 0 && grid->column(c).minWidth != 16)
            grid->setColumnVisible(c, !hide);
    }
    grid->applyColumns();
}

void TQryHaveNum_F::exportPage()
{
    const QString title = QString::fromUtf8(StockPageOf(activePage()).exportTitle);
    shared::SaveGridToExcel(this, dxDBGrid1, title, title);
}

// Prints by way of a workbook: the grid is exported to a file, and that file goes to the printer.
void TQryHaveNum_F::printPage()
{
    const QString file = shared::QueryExcelFile();
    hooks::shared::GridToExcel(dxDBGrid1, file, QString::fromUtf8(StockPageOf(activePage()).exportTitle), QString(),
                               QString(), QStringLiteral("   表格结束"));
    // If the export left no file, nothing is printed.
    if (QFile::exists(file))
        outside()->printFile(file);
}

// The having clause drops groups whose receipts and issues cancel out: 10 + 5 in and 15 out gives
// 0 and is left out, 12 out gives 3 and stays. A negative balance stays too, since the test is for
// non-zero. The unit number is bound to the question mark, not written into the text.
void TQryHaveNum_F::PrintStockReport()
{
    hooks::reports::PrintStockQuantityReport(QString(), QString(), false, true,
                                             QStringLiteral(" having sum(a.In_Num-a.Out_Num)<>0 "),
                                             QStringLiteral(" and a.ComUnit_ID = ? "), {TDBVarUnit::CurComUnit_ID},
                                             TMVarsFormat::LogDate);
}

QString TQryHaveNum_F::HelpText() const
{
    return StockHelpText(activePage(), SysPara.GoodsTitle, SysPara.ViewPreRetailPrice == QLatin1String("Y"),
                         SysPara.ViewPreJobPrice == QLatin1String("Y"));
}

void TQryHaveNum_F::EmbedIn(QWidget* panel, const shared::SqlTerm& filters)
{
    // Remembered for closeEvent, which must neither save layouts nor touch the open-form list for
    // an embedded copy.
    m_embeddedStock = true;
    setActivePage(StockPage::Sum);
    TQueryForm::EmbedIn(panel, filters);
    // Taken after the base class has embedded the form, so the summary's entry matches the
    // statement the form now uses. Otherwise LoadFieldList would hand SwitchPage the one set in
    // the constructor.
    m_bases[int(StockPage::Sum)] = baseSql();
    for (int p = 1; p < kStockPageCount; ++p)
        PageControl1->setTabVisible(p, false);
}

void TQryHaveNum_F::closeEvent(QCloseEvent* event)
{
    // A window can receive more than one close event, so the clean-up is limited to the first. The
    // base handler below runs each time.
    if (!m_closed) {
        m_closed = true;
        for (TDataGrid* grid : m_grids) {
            // The layout is saved while the page's query is still open; the model is closed
            // afterwards in either case.
            if (!m_embeddedStock)
                TMVarsGrid::SaveGridLayout(grid);
            grid->model()->close();
        }
        if (!m_embeddedStock)
            TMVarsForms::RemoveOpenForm(QStringLiteral("QryHaveNum_F"));
    }
    TQueryForm::closeEvent(event);
}

} // namespace inventory
