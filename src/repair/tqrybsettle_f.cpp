/*
 * Builds a two-level settlement query with settlement documents in the upper grid and the focused
 * document's lines in the lower one. The static declaration feeds the base class, and the
 * constructor then adds buttons, menus, the lower grid and a table of named commands. Those
 * commands read the focused document and line only when they run, through currentDocument and
 * currentLine. Menu entries are found by object name, so they have to be created before any state
 * update touches them. Visibility depends on system parameters and the operator's P2 right, while
 * enabling follows whether the queries are open and hold rows.
 */
#include "repair/tqrybsettle_f.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>

#include "core/formlook.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "repair/settleqry.h"
#include "shared/query/querycommands.h"

using shared::FieldKind;
using shared::QueryField;

namespace repair {

namespace {

// The price columns the operator's right P2 governs.
const char* const kSettlePriceDocuments[] = {"OShould_Amt", "OReal_Amt", "Owe_Amt"};
// UnitPrice follows the same right but is absent here, because ApplyColumnVisibility switches it
// through SetMaskColVisible. The names must match the fields buildLines adds, since columns are
// looked up by field name.
const char* const kSettlePriceLines[] = {"Work_Price", "Retail_Price", "Settle_Amt"};

// Ties the lower query to the upper one by OutBase_No, which the document list therefore has to
// select as well.
shared::DocLinesDeclaration settleLines()
{
    shared::DocLinesDeclaration d;
    d.keyField = QStringLiteral("OutBase_No");
    d.lineSql = SettleLinesSql();
    return d;
}

} // namespace

// Static because the constructor passes its result to the base class before this object's own
// members exist.
shared::QueryDeclaration TQrybSettle_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQrybSettle_F");
    d.baseSql = SettleDocumentListSql();
    d.dateField = QStringLiteral("Settle_Date");
    d.dateWord = QStringLiteral("结算日期");
    d.variant = shared::QueryVariant::DateRangeCarPlate;
    d.ownRecords = {};
    const FieldKind code = FieldKind::Code, date = FieldKind::Date, num = FieldKind::Number, text = FieldKind::Text;
    d.field("OutBase_No", "结算单号", text, true, QueryField::Count);
    d.field("Settle_Date", "结算日期", date);
    d.field("ClientType_Name", "客户类别", code);
    d.field("Client_Name", "客户", code);
    d.field("OShould_Amt", "应收金额", num, true, QueryField::Sum);
    d.field("OReal_Amt", "实收金额", num, true, QueryField::Sum);
    d.field("Owe_Amt", "未收款", num, true, QueryField::Sum);
    d.field("Fix_No", "报修单号");
    d.field("Car_No", "车牌号");
    d.field("Car_Type", "车型");
    d.field("Car_KM", "行驶里程(KM)", num);
    d.field("Work_Man", "主修工");
    d.field("Settle_SignMan", "制单人");
    d.field("Input_Date", "录入时间", date);
    d.field("Input_Man", "录入人");
    d.field("AmtMode_Name", "付款方式", code);
    d.field("Leaguer_Card", "会员卡号", text, false);
    d.field("StorePos_Name", "仓库", code);
    d.field("OutFac_ChkMan", "出厂检验员");
    d.field("Settle_CashMan", "收款人");
    return d;
}

// The steps depend on their order: menu entries are created first, then the commands that refer to
// them by name, then FormCreate, and the grid setup comes last.
TQrybSettle_F::TQrybSettle_F(QWidget* parent) : TDocLinesQueryForm(declaration(), settleLines(), parent)
{
    // The callback lets the shared helper create its buttons through this form's own addCommand.
    // The returned pointers are kept so that this window can hide or expose single buttons.
    const SettleControls controls = AddSettleControls(
        this, [this](const QString& name, const QString& caption) { return addCommand(name, caption, {}); });
    btnEditSettle = controls.btnEditSettle;
    btnPrintBan = controls.btnPrintBan;
    // Shown by the menu's launcher.
    btnPrintBan->setVisible(false);
    // The entry gets no handler of its own; the NDel command appended below supplies the action.
    // It is taken out before being put back so that index 3 counts only the other entries: with a,
    // b, c, d the result is a, b, c, NDel, d. With fewer than four entries value(3) is null and Qt
    // appends instead.
    QAction* del = shared::AddQueryItem(this, gridMenu(), "NDel", QStringLiteral("删除当前单据"), {}, {});
    gridMenu()->removeAction(del);
    gridMenu()->insertAction(gridMenu()->actions().value(3), del);
    buildLines();
    setReopener(SettleReopener());
    using C = shared::QueryCommand;
    // Both lambdas run when a command asks for them, so they see the focus of that moment. The
    // settlement number comes from the upper grid and the row number, quantity and unit price from
    // the lower one. The amount received can be taken straight from the document row here.
    QList<C> commands = SettleCommandTable(
        this, C::Line,
        [this] {
            return SettleLineRef{currentDocument(QStringLiteral("OutBase_No")), currentLine(QStringLiteral("RowNo")).toInt(),
                                 currentLine(QStringLiteral("Settle_Num")), currentLine(QStringLiteral("UnitPrice"))};
        },
        [this] { return currentDocument(QStringLiteral("OReal_Amt")).toDouble(); });
    // The finance check comes before the question, so the user is not asked to confirm a deletion
    // that would then be refused. Returning false from either step leaves the settlement
    // untouched; otherwise the result is that of DeleteSettlement.
    commands.append({C::Delete, "NDel", "删除当前单据", "XP", {}, C::Row, C::Always, {}, [this] {
                         if (SettleDeleteLocked(SysPara.AccDefAmt, currentDocument(QStringLiteral("OReal_Amt")).toDouble())) {
                             TMVarsMsg::ShowWarning(QString::fromUtf8(kSettleFinanceRefusal));
                             return false;
                         }
                         if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除本单据吗？严重警告！删除的数据将永久丢失，不能恢复！"))
                             != IDYES)
                             return false;
                         return DeleteSettlement(TDBVarUnit::CurComUnit_ID, currentDocument(QStringLiteral("OutBase_No")),
                                                 currentDocument(QStringLiteral("OShould_Amt")),
                                                 currentDocument(QStringLiteral("OReal_Amt")));
                     }});
    addCommands(commands);
    WireSettlePlate(this, [this] { RunQuery(); });
    FormCreate();

    // Names the same twenty fields as declaration() in a different order, for example
    // OutFac_ChkMan ahead of Input_Date. A field renamed or added there has to be carried over
    // here, and the last list repeats the three fields declared with a sum footer.
    SetUpSettleGrid(this,
                    {"OutBase_No", "Settle_Date", "ClientType_Name", "Client_Name", "OShould_Amt", "OReal_Amt", "Owe_Amt",
                     "Fix_No", "Car_No", "Car_Type", "Car_KM", "Work_Man", "Settle_SignMan", "OutFac_ChkMan",
                     "Settle_CashMan", "Input_Date", "AmtMode_Name", "Input_Man", "StorePos_Name", "Leaguer_Card"},
                    "Settle_Date", {"OShould_Amt", "OReal_Amt", "Owe_Amt"});
    TMVarsGrid::SetGridNumFormats(dxDBGrid2);
    SelectRowsUntilMenuOpens();
}

// Fills the lower grid and its context menu. Called once from the constructor, before the commands
// are registered.
void TQrybSettle_F::buildLines()
{
    struct Col {
        const char* field;
        QString caption;
    };
    // Built on each call rather than held static, because some captions come from system
    // parameters. With a GoodsTitle of 配件 the two goods columns read 配件号 and 配件名称.
    const Col cols[] = {{"RowNo", QStringLiteral("行号")},
                        {"Material_ID", SysPara.GoodsTitle + QStringLiteral("号")},
                        {"Material_Name", SysPara.GoodsTitle + QStringLiteral("名称")},
                        {"MaterialUnit_Name", QStringLiteral("单位")},
                        {"Material_Pattern", QStringLiteral("规格型号")},
                        {"Settle_Num", QStringLiteral("数量")},
                        {"Work_Price", QStringLiteral("工时定额")},
                        {"Work_Time", QStringLiteral("工时")},
                        {"Retail_Price", QStringLiteral("工时费")},
                        {"Out_Agio", QStringLiteral("折扣")},
                        {"Settle_Amt", QStringLiteral("金额")},
                        {"UnitPrice", QStringLiteral("单价")},
                        {"Row_Remark", QStringLiteral("行备注")},
                        {"Fix_Man", QStringLiteral("维修人")},
                        {"Fix_Per", QStringLiteral("维修提成%")},
                        {"Fix_Prize", QStringLiteral("维修提成金额")},
                        {"Settle_Remark", QStringLiteral("说明")},
                        {"Create_Addr", SysPara.OriginTitle},
                        {"MaterialBigType_Name", QStringLiteral("大类")},
                        {"MidType_Name", QStringLiteral("中类")},
                        {"MaterialTinyType_Name", QStringLiteral("小类")},
                        {"Order_ID", QStringLiteral("出库顺序号")}};
    TDataGrid* l = dxDBGrid2;
    for (const Col& c : cols)
        l->addColumn(QString::fromLatin1(c.field), c.caption);
    l->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    // Sorting and footers address columns by index, so they can only be set after the loop has
    // added them.
    l->setColumnSort(l->columnIndex(QStringLiteral("Work_Time")), true, false);
    l->setColumnFooter(l->columnIndex(QStringLiteral("Material_Name")), TDataGrid::CountSummary, QStringLiteral("记录数：0"));
    for (const char* f : {"Settle_Num", "Work_Time", "Settle_Amt", "Fix_Prize"})
        l->setColumnFooter(l->columnIndex(QString::fromLatin1(f)), TDataGrid::SumSummary);
    // No group panel on the lines: the form look leaves a grid of tag -1 alone.
    SetControlTag(l->view(), -1);
    // QSplitter numbers a handle after the widget that follows it, so a lower grid at index 1
    // yields handle 1, the bar between the two grids. Without a splitter of this name the pointer
    // stays null, which EmbedIn checks for.
    if (auto* split = findChild<QSplitter*>(QStringLiteral("splitGrids"))) {
        SplitterVertical = split->handle(split->indexOf(l));
        SplitterVertical->setObjectName(QStringLiteral("SplitterVertical"));
    }

    const auto add = [this](QMenu* to, const char* name, const QString& caption, const QKeySequence& key,
                            std::function<void()> run) { return shared::AddQueryItem(this, to, name, caption, key, std::move(run)); };
    // The callback's menu parameter hides the outer variable of the same name, which has no value
    // until buildLinesMenu returns. Entries added inside must use the parameter.
    QMenu* menu = buildLinesMenu([&](QMenu* menu) {
        add(menu, "NRemainNum", QStringLiteral("库存数量"), QKeySequence(Qt::Key_F3), [this] {
            // F3 can arrive without the menu being opened, so the handler asks for the entry's
            // current state, as left by setGoodsStates or PopupMenu1Popup.
            if (item(QStringLiteral("NRemainNum")).isEnabled())
                ShowSettleStock(dxDBGrid2);
        });
        add(menu, "NMaterial", QStringLiteral("配件信息"), {}, [this] { EditSettleGoods(dxDBGrid2); });
        // Kept as a member so that PopupMenu1Popup can enable or disable the whole submenu through
        // its menu action.
        m_history = menu->addMenu(QStringLiteral("历史"));
        m_history->setObjectName(QStringLiteral("NHistory"));
        add(m_history, "NInOutHis", QStringLiteral("出/入库历史"), {}, [this] { ShowSettleHistory(dxDBGrid2, SettleHistory::InOut); });
        add(m_history, "NInHis", QStringLiteral("入库历史"), {}, [this] { ShowSettleHistory(dxDBGrid2, SettleHistory::In); });
        add(m_history, "NOutHis", QStringLiteral("出库历史"), {}, [this] { ShowSettleHistory(dxDBGrid2, SettleHistory::Out); });
        menu->addSeparator();
    });
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    add(menu, "NDelRow", QStringLiteral("删除当前行"), {}, {});
    connect(menu, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    // No lines are loaded yet, so the goods entries start disabled.
    setGoodsStates(false);
}

// Runs each time the line menu is about to show. With the lower query closed the previous states
// stay as they are.
void TQrybSettle_F::PopupMenu1Popup()
{
    if (!lowerQuery()->isOpen())
        return;
    // Service items are recognised by a goods number starting with FW in either case: fw012
    // disables stock and history, A100 enables them. Without a focused line both are disabled too.
    const bool stock = hasLine() && !currentLine(QStringLiteral("Material_ID")).startsWith(QLatin1String("FW"), Qt::CaseInsensitive);
    item(QStringLiteral("NRemainNum")).setEnabled(stock);
    m_history->menuAction()->setEnabled(stock);
}

// Sets the entries themselves but not the history submenu's own action, which only PopupMenu1Popup
// changes. NMaterial is switched nowhere else, so it stays available for service items.
void TQrybSettle_F::setGoodsStates(bool rows)
{
    for (const char* name : {"NOutHis", "NRemainNum", "NMaterial", "NInHis", "NInOutHis"})
        item(QString::fromLatin1(name)).setEnabled(rows);
}

// Only ever hides the column; ApplyColumnVisibility sets the same column both ways.
void TQrybSettle_F::ApplyFieldVisibility()
{
    if (SysPara.FourDir != QLatin1String("Y"))
        dxDBGrid2->setColumnVisible(dxDBGrid2->columnIndex(QStringLiteral("MidType_Name")), false);
}

void TQrybSettle_F::ApplyColumnVisibility()
{
    TMVarsGrid::SetColVisible(dxDBGrid2, dxDBGrid2->columnIndex(QStringLiteral("MidType_Name")),
                              SysPara.FourDir == QLatin1String("Y"));
    // One right decides the price columns of both grids. Without it three upper columns, three
    // lower columns and UnitPrice disappear together.
    const bool prices = CurOperator.Power_P2;
    for (const char* f : kSettlePriceDocuments)
        TMVarsGrid::SetColVisible(dxDBGrid1, dxDBGrid1->columnIndex(QString::fromLatin1(f)), prices);
    for (const char* f : kSettlePriceLines)
        TMVarsGrid::SetColVisible(dxDBGrid2, dxDBGrid2->columnIndex(QString::fromLatin1(f)), prices);
    TMVarsGrid::SetMaskColVisible(dxDBGrid2, dxDBGrid2->columnIndex(QStringLiteral("UnitPrice")), prices);
}

// Leaves the states alone while the document query is closed.
void TQrybSettle_F::UpdateCommandStates()
{
    if (!query()->isOpen())
        return;
    const bool rows = !query()->isEmpty();
    SetSettleStates(*this, rows);
    // The flag says whether there are documents, not lines. The menu's opening later narrows stock
    // and histories to the focused line.
    setGoodsStates(rows);
}

void TQrybSettle_F::LinesShown() { SetSettleStates(*this, hasDocument()); }

// Falls back to the document-level states once the lines are gone, unless the upper query is
// closed as well.
void TQrybSettle_F::LinesClosed()
{
    if (query()->isOpen())
        UpdateCommandStates();
}

// An embedded window shows the documents alone, so the lower grid and its handle are hidden first.
// The qualified call goes to TQueryForm directly, past any override in the immediate base
// TDocLinesQueryForm.
void TQrybSettle_F::EmbedIn(QWidget* panel, const shared::SqlTerm& filters)
{
    dxDBGrid2->setVisible(false);
    if (SplitterVertical)
        SplitterVertical->setVisible(false);
    TQueryForm::EmbedIn(panel, filters);
}

} // namespace repair
