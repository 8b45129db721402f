/*
 * Shows the stock-in and stock-out history side by side in a modal window. Two static column
 * tables drive the constructor, which builds the grids, and prepareGrid, which labels the fields
 * after each opening or reload. OpenHistory keeps the plan and runs its two statements;
 * ApplyColumnVisibility is a separate step that applies settings and rights to the columns. The
 * menu serves both grids through m_menuGrid, which follows the focus and the right click. Closing
 * saves the layouts once and closes both models.
 */
#include "inventory/tpopinouthis_f.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/masterdata.h"
#include "core/operator.h"
#include "core/picker/popcoderules.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/query/tqueryform.h"

namespace {

// Num and Amt both produce a sum and differ only in the number format; Count shows the number of
// rows and also marks the column the grid is sorted by.
enum class InOutFooter { None, Count, Num, Amt };

// The defaults let a plain visible column be written as just field and caption. The strings are
// kept as bare pointers, so they have to be literals or live as long as the lists.
struct InOutColumn {
    const char* field;
    const char* caption;  // empty: the seller word
    InOutFooter footer = InOutFooter::None;
    bool shown = true;    // false: a field the grid keeps but never shows
};

// The order here is the order in which the columns are added. Material_ID and Material_Name are
// never meant to be seen, but the menu actions read them from the focused row, so they have to
// stay in the list.
const QList<InOutColumn>& inColumns()
{
    static const QList<InOutColumn> columns = {
        {"In_Date", "入库日期", InOutFooter::Count},
        {"In_Num", "入库数量", InOutFooter::Num},
        {"Remain_Num", "库存数量", InOutFooter::Num},
        {"Out_Num", "累计出库数量", InOutFooter::Num},
        {"Out_Date", "最新出库日期", InOutFooter::None, false},
        {"Unit_Price", "单价"},
        {"In_Amt", "入库金额", InOutFooter::Amt},
        {"Remain_Amt", "库存金额", InOutFooter::Amt},
        {"Material_Pattern", "规格型号"},
        {"Batch_No", "批号"},
        {"Create_Date", "生产日期"},
        {"Valid_Date", "有效期至"},
        {"Create_Addr", "产地"},
        {"MaterialUnit_Name", "单位"},
        {"List_No", "序号"},
        {"InWare_No", "入库单号"},
        {"iBillType_Name", "单据种类"},
        {"StorePos_Name", "仓库"},
        {"SupplierCom_Name", "供应商"},
        {"AmtMode_Name", "付款方式"},
        {"In_Name", "经手人"},
        {"Input_Man", "录入人"},
        {"Input_Date", "录入日期"},
        {"Input_Time", "时间"},
        {"Row_Remark", "备注"},
        {"Material_ID", "", InOutFooter::None, false},
        {"Material_Name", "", InOutFooter::None, false},
    };
    return columns;
}

// As with the stock-in list, the hidden Material_ID and Material_Name feed the menu actions.
// Co_Seller has an empty caption because its word comes from the settings.
const QList<InOutColumn>& outColumns()
{
    static const QList<InOutColumn> columns = {
        {"PerOut_Date", "出库日期", InOutFooter::Count},
        {"PerOut_Num", "出库数量", InOutFooter::Num},
        {"Out_UnitPrice", "出库单价"},
        {"CurOut_Amt", "销售金额", InOutFooter::Amt},
        {"Retail_Price", "零售单价"},
        {"Sell_Amt", "零售金额", InOutFooter::Amt},
        {"Out_Agio", "折扣"},
        {"ClientType_Name", "客户类别"},
        {"Client_ID2", "客户编号"},
        {"Client_Name", "客户"},
        {"Leaguer_Card", "会员卡号"},
        {"Client_Property", "客户属性"},
        {"OutBase_No", "出库单号"},
        {"oBillType_Name", "单据种类"},
        {"StorePos_Name", "仓库"},
        {"Material_Pattern", "规格型号"},
        {"Create_Addr", "产地"},
        {"MaterialUnit_Name", "单位"},
        {"Batch_No", "批号"},
        {"Create_Date", "生产日期"},
        {"Valid_Date", "有效期至"},
        {"SupplierCom_Name", "供应商"},
        {"Co_Seller", ""},
        {"AmtMode_Name", "付款方式"},
        {"Out_Name", "经手人"},
        {"Row_Remark", "备注"},
        {"Input_Man", "录入人"},
        {"Input_Date", "录入日期"},
        {"Input_Time", "时间"},
        {"outList_No", "入库序号"},
        {"OutInWare_No", "入库单号"},
        {"Order_ID", "", InOutFooter::None, false},
        {"Material_ID", "", InOutFooter::None, false},
        {"Material_Name", "", InOutFooter::None, false},
    };
    return columns;
}

// Any grid other than dxDBGrid1 is taken as the stock-out grid, so dxDBGrid1 has to be assigned
// before the first call. The result refers to a static list, and callers may keep references and
// iterators into it.
const QList<InOutColumn>& columnsOf(const TDataGrid* grid, const TPopInOutHis_F* w)
{
    return grid == w->dxDBGrid1 ? inColumns() : outColumns();
}

// The seller word is read from SysPara on each call instead of being frozen in the static list,
// which is built once on first use.
QString inOutCaption(const InOutColumn& c)
{
    if (QLatin1String(c.field) == QLatin1String("Co_Seller"))
        return SysPara.SellerTitle;
    return QString::fromUtf8(c.caption);
}

// The stock-in grid's marks: valid dates near or past, old receipts, used-up lines.
class InOutCellDelegate : public QStyledItemDelegate {
public:
    explicit InOutCellDelegate(TDataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    // Runs for each cell drawn and changes only the text colour. An invalid colour from InCellMark
    // means no mark, and the palette then stays as the base class set it.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const TQueryModel* m = m_grid->model();
        const QColor mark = TPopInOutHis_F::InCellMark(m->fieldName(index.column()), m->text(index.row(), index.column()),
                                                       m->value(index.row(), index.column()));
        if (mark.isValid())
            option->palette.setColor(QPalette::Text, mark);
    }

private:
    TDataGrid* m_grid;
};

// Needs pmGrid to exist, as the menu creates and owns the action.
QAction* inOutAction(TPopInOutHis_F* w, const char* name, const QString& text, const QKeySequence& key = {})
{
    auto* a = w->pmGrid->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    // A shortcut on an action that sits only in a popup menu does not fire while the menu is
    // closed. Adding the action to the window as well makes the key work there.
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        w->addAction(a);
    }
    return a;
}

// The grid is created as a child of the window and moves into the panel here. The label's object
// name is derived from the panel's: "pIn" gives "pInTitle".
QWidget* inOutPanel(QWidget* parent, const char* name, const QString& title, TDataGrid* grid)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setMinimumWidth(50);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title, panel);
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Title"));
    label->setAlignment(Qt::AlignCenter);
    box->addWidget(label);
    grid->setParent(panel);
    box->addWidget(grid);
    return panel;
}

} // namespace

TPopInOutHis_F::TPopInOutHis_F(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PopInOutHis_F"));
    setModal(true);
    resize(800, 500);

    dxDBGrid1 = new TDataGrid(QStringLiteral("dxDBGrid1"), this);
    dxDBGrid2 = new TDataGrid(QStringLiteral("dxDBGrid2"), this);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    pIn = inOutPanel(Splitter1, "pIn", QStringLiteral("入库历史"), dxDBGrid1);
    pOut = inOutPanel(Splitter1, "pOut", QStringLiteral("出库历史"), dxDBGrid2);
    Splitter1->addWidget(pIn);
    Splitter1->addWidget(pOut);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter1);
    // The sizes are worked out from the screen, not the window, and QSplitter scales them to the
    // space it has, so only their ratio counts. Without a screen, 1024 gives 482 and 542, about 47
    // to 53, which leaves the stock-out side slightly wider.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->size().width() : 1024;
    Splitter1->setSizes({screenWidth / 2 - 30, screenWidth - (screenWidth / 2 - 30)});

    // Both grids are built by the same loop from their own table, so a new column needs only a
    // table entry, plus a line in ApplyColumnVisibility if a setting or right governs it.
    for (TDataGrid* grid : {dxDBGrid1, dxDBGrid2}) {
        for (const InOutColumn& c : columnsOf(grid, this)) {
            const int i = grid->addColumn(QString::fromLatin1(c.field), inOutCaption(c));
            if (!c.shown)
                TMVarsGrid::SetColVisible(grid, i, false);
            // The counted column is the date column of each table, In_Date or PerOut_Date, and it
            // is also the field OpenHistory orders the statement by.
            if (c.footer == InOutFooter::Count) {
                grid->setColumnSort(i, true, false);
                grid->setColumnFooter(i, TDataGrid::CountSummary, QStringLiteral("记录数 0"));
            } else if (c.footer != InOutFooter::None) {
                const QString format = c.footer == InOutFooter::Num ? TMVarsFormat::NumFmt : TMVarsFormat::AmtFmtPlain;
                grid->setColumnFooter(i, TDataGrid::SumSummary, format);
                // The same sum is added for group rows, so a grouped grid shows subtotals in the
                // format of the footer.
                grid->addGroupSummary(QString::fromLatin1(c.field), TDataGrid::SumSummary, format);
            }
        }
        grid->setToolTip(QStringLiteral("点击右键可弹出菜单"));
        grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
        // The filter lets eventFilter see which grid view takes the focus.
        grid->view()->installEventFilter(this);
    }
    dxDBGrid1->view()->setItemDelegate(new InOutCellDelegate(dxDBGrid1));
    // A starting value, so that the menu keys have a grid to act on before either view has had the
    // focus or a right click.
    m_menuGrid = dxDBGrid1;

    pmGrid = new QMenu(this);
    pmGrid->setObjectName(QStringLiteral("pmGrid"));
    NViewInMemo = inOutAction(this, "NViewInMemo", QStringLiteral("浏览入库单"));
    NViewOutMemo = inOutAction(this, "NViewOutMemo", QStringLiteral("浏览出库单"));
    QAction* viewSeparator = pmGrid->addSeparator();
    for (QAction* hidden : {NViewInMemo, NViewOutMemo, viewSeparator})
        hidden->setVisible(false);
    NLatestStock = inOutAction(this, "NLatestStock", QStringLiteral("库存数量"), QKeySequence(Qt::Key_F3));
    NGoodsInfo = inOutAction(this, "NGoodsInfo", QStringLiteral("商品信息"));
    pmGrid->addSeparator();
    NColumnSet = inOutAction(this, "NColumnSet", QStringLiteral("设置栏目布局"), QKeySequence(Qt::CTRL | Qt::Key_L));
    NHideField = inOutAction(this, "NHideField", QStringLiteral("隐含所选列"), QKeySequence(Qt::CTRL | Qt::Key_H));
    NViewAllField = inOutAction(this, "NViewAllField", QStringLiteral("显示所有列"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    pmGrid->addSeparator();
    NSaveExcel = inOutAction(this, "NSaveExcel", QStringLiteral("存成 EXCEL 文件"), QKeySequence(Qt::CTRL | Qt::Key_S));

    connect(NLatestStock, &QAction::triggered, this, &TPopInOutHis_F::NLatestStockClick);
    connect(NGoodsInfo, &QAction::triggered, this, &TPopInOutHis_F::NGoodsInfoClick);
    // The lambdas read m_menuGrid when the action is triggered, so one action serves whichever
    // grid is current then.
    connect(NColumnSet, &QAction::triggered, this, [this] { TMVarsGrid::ShowColumnSet(m_menuGrid); });
    connect(NHideField, &QAction::triggered, this, [this] { TMVarsGrid::HideAnField(m_menuGrid); });
    connect(NViewAllField, &QAction::triggered, this, [this] { TMVarsGrid::ViewAllField(m_menuGrid); });
    connect(NSaveExcel, &QAction::triggered, this, &TPopInOutHis_F::NSaveExcelClick);
    for (TDataGrid* grid : {dxDBGrid1, dxDBGrid2}) {
        QTableView* view = grid->view();
        // The grid is recorded before the menu opens, so the chosen action works on the grid that
        // was clicked. For a scroll area the position is in viewport coordinates, hence the
        // mapping through viewport() and not through the view.
        connect(view, &QWidget::customContextMenuRequested, this, [this, grid, view](const QPoint& at) {
            m_menuGrid = grid;
            pmGrid->popup(view->viewport()->mapToGlobal(at));
        });
    }
}

QColor TPopInOutHis_F::InCellMark(const QString& field, const QString& text, const QVariant& value)
{
    // Group and summary texts ("名称: 值") keep the grid's colour.
    if (text.contains(QLatin1Char(':')))
        return {};
    // The login date, when set and valid, stands for today, so the marks follow the working date
    // of the session and not the computer's clock. The system date is the fallback.
    const QDate today = MVars && TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    return popcode::CellMark(field, value, today, TMVarsFormat::SafeStrToInt(SysPara.InWarnMonth));
}

// Has to run after each opening or reload. A declared field that the result lacks gives a negative
// index and is skipped; fields not meant to be shown get no label.
void TPopInOutHis_F::prepareGrid(TDataGrid* grid)
{
    TQueryModel* q = grid->model();
    for (const InOutColumn& c : columnsOf(grid, this)) {
        const int f = q->fieldIndex(QString::fromLatin1(c.field));
        if (f >= 0 && c.shown)
            q->setDisplayLabel(f, inOutCaption(c));
    }
    TMVarsGrid::SetFieldFormats(q);
    // The view's further fields are not columns of this window.
    for (int i = 0; i < grid->columnCount(); ++i) {
        const QString field = grid->column(i).fieldName;
        // The two calls to columnsOf may be paired as begin and end only because both return a
        // reference to the same static list; a copy returned by value would break this.
        const bool declared = std::any_of(columnsOf(grid, this).begin(), columnsOf(grid, this).end(),
                                          [&](const InOutColumn& c) { return field == QLatin1String(c.field); });
        if (!declared)
            TMVarsGrid::SetColVisible(grid, i, false);
    }
}

// The order clause is appended to the plan's text, so the statement must not carry one of its own.
// With In_Date it ends in " order by In_Date ". The values travel separately as parameters.
void TPopInOutHis_F::openGrid(TDataGrid* grid, const shared::SqlTerm& statement, const char* dateField)
{
    // A failing statement leaves the grid empty (the failure is shown and logged by the model).
    grid->model()->open(statement.sql + QStringLiteral(" order by ") + QLatin1String(dateField) + QLatin1Char(' '),
                        statement.values);
    prepareGrid(grid);
}

void TPopInOutHis_F::OpenHistory(const shared::InOutHisPlan& plan)
{
    // The plan is kept because the Excel export takes its title from funcCaption after the grids
    // have been filled.
    m_plan = plan;
    openGrid(dxDBGrid1, plan.in, "In_Date");
    TDBVarProgress::StepBusy(10);
    openGrid(dxDBGrid2, plan.out, "PerOut_Date");
    TDBVarProgress::StepBusy(10);
}

// The settings come in two senses. A Hide… column is shown unless the setting is exactly "Y", a
// View… column only if it is, so an empty setting shows AmtMode_Name but hides Batch_No.
void TPopInOutHis_F::ApplyColumnVisibility()
{
    const TSysPara& p = SysPara;
    const auto yes = [](const QString& v) { return v == QLatin1String("Y"); };
    const auto set = [](TDataGrid* grid, std::initializer_list<const char*> fields, bool shown) {
        for (const char* f : fields)
            TMVarsGrid::SetColVisible(grid, grid->columnIndex(QLatin1String(f)), shown);
    };
    set(dxDBGrid1, {"AmtMode_Name"}, !yes(p.HideAmtMode));
    set(dxDBGrid1, {"Batch_No"}, yes(p.ViewBatch_No));
    set(dxDBGrid1, {"Valid_Date"}, yes(p.ViewValid_Date));
    set(dxDBGrid1, {"Row_Remark"}, yes(p.ViewRow_Remark));
    set(dxDBGrid2, {"Out_Name"}, !yes(p.HideHandleMan));
    set(dxDBGrid2, {"AmtMode_Name"}, !yes(p.HideAmtMode));
    set(dxDBGrid2, {"Leaguer_Card"}, !yes(p.HideScore));
    set(dxDBGrid2, {"Co_Seller"}, yes(p.ViewSeller));
    set(dxDBGrid2, {"Batch_No"}, yes(p.ViewBatch_No));
    set(dxDBGrid2, {"Valid_Date"}, yes(p.ViewValid_Date));
    set(dxDBGrid2, {"Create_Date"}, yes(p.ViewCreate_Date));
    // The price columns: the rights decide, whatever the layout files say.
    const auto byRight = [](TDataGrid* grid, std::initializer_list<const char*> fields, bool mayView) {
        for (const char* f : fields)
            TMVarsGrid::SetRightColVisible(grid, QLatin1String(f), mayView);
    };
    // Three separate rights apply: Power_P1 to the stock-in prices and amounts, Power_P5 to the
    // discount, Power_P2 to the sale prices and amounts. A price column added to the tables has to
    // be listed here as well, or no right decides on it.
    byRight(dxDBGrid1, {"Unit_Price", "In_Amt", "Remain_Amt"}, CurOperator.Power_P1);
    byRight(dxDBGrid2, {"Out_Agio"}, CurOperator.Power_P5);
    byRight(dxDBGrid2, {"Retail_Price", "CurOut_Amt", "Out_UnitPrice", "Sell_Amt"}, CurOperator.Power_P2);
}

// Reads from the grid the menu acts on. A focused row outside the model's range, as in an empty
// grid, gives an empty string, which the callers take as "no goods chosen". Trimming makes a value
// of blanks count as empty too.
QString TPopInOutHis_F::focusedValue(const char* field) const
{
    const int row = m_menuGrid->focusedRow();
    if (row < 0 || row >= m_menuGrid->model()->rowCount())
        return {};
    return m_menuGrid->model()->value(row, QLatin1String(field)).toString().trimmed();
}

void TPopInOutHis_F::NLatestStockClick()
{
    const QString id = focusedValue("Material_ID");
    if (id.isEmpty())
        return;
    shared::ShowLatestStock(id, focusedValue("Material_Name") + focusedValue("Material_Pattern"));
}

void TPopInOutHis_F::NGoodsInfoClick()
{
    const QString id = focusedValue("Material_ID");
    if (id.isEmpty())
        return;
    // A shared flag that tells whether something was saved. It is cleared first so that a true
    // left over from an earlier document does not cause a reload here.
    TDBVarUnit::DocSaved = false;
    // The last argument depends on the ID's prefix: "FW001" opens with 'F', any other ID with 'M'.
    // The comparison is case-sensitive.
    hooks::masterdata::EditGoods(QLatin1Char('E'), QStringLiteral(" and Material_ID=") + SQLLang.Quote(id) + QLatin1Char(' '),
                                 id.startsWith(QLatin1String("FW")) ? QLatin1Char('F') : QLatin1Char('M'));
    if (!TDBVarUnit::DocSaved)
        return;
    // Both grids show fields of the goods, so both are reloaded whichever one the action came
    // from, and each is prepared again as after its first opening.
    for (TDataGrid* grid : {dxDBGrid1, dxDBGrid2}) {
        grid->model()->reload();
        prepareGrid(grid);
    }
}

void TPopInOutHis_F::NSaveExcelClick()
{
    // The word names the exported side and also ends the title, which reads as the plan's caption,
    // a space and the word.
    const QString word = m_menuGrid == dxDBGrid1 ? QStringLiteral("入库历史") : QStringLiteral("出库历史");
    shared::SaveGridToExcel(this, m_menuGrid, word, m_plan.funcCaption + QLatin1Char(' ') + word);
}

// The filter is installed on the two grid views alone, so a focus event that is not from the
// second grid belongs to the first. The event is passed on, not consumed.
bool TPopInOutHis_F::eventFilter(QObject* watched, QEvent* event)
{
    // The keys of the menu act on the grid that has the focus.
    if (event->type() == QEvent::FocusIn)
        m_menuGrid = watched == dxDBGrid2->view() ? dxDBGrid2 : dxDBGrid1;
    return QDialog::eventFilter(watched, event);
}

// Reached from both done and closeEvent, and one closing can pass through both, since
// QDialog::closeEvent rejects a visible dialog and so calls done. The flag makes the second pass
// do nothing; otherwise the layouts would be saved again after the models were closed. For the
// same reason each layout is saved before its model is closed.
void TPopInOutHis_F::saveLayouts()
{
    if (m_layoutsSaved)
        return;
    m_layoutsSaved = true;
    for (TDataGrid* grid : {dxDBGrid1, dxDBGrid2}) {
        TMVarsGrid::SaveGridLayout(grid);
        grid->model()->close();
    }
}

// Accept, reject and the Escape key end here without a close event, so the layouts have to be
// saved on this path too.
void TPopInOutHis_F::done(int result)
{
    saveLayouts();
    QDialog::done(result);
}

void TPopInOutHis_F::closeEvent(QCloseEvent* event)
{
    // Saved before the base class handles the event, while the grids still hold their data.
    saveLayouts();
    QDialog::closeEvent(event);
}
