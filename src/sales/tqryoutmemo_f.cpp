/*
 * Lists the lines of outgoing documents, or of returns when OutKind is 'Y', and offers the
 * commands that act on the focused line. Settings and operator rights become field/shown rules,
 * which first decide what the statement selects and later which fields and columns are hidden. The
 * constructor builds buttons and menu, binds them through the command table, and only then adjusts
 * them by the settings. FixedFilters() reads the menu's check marks, and UpdateCommandStates()
 * enables commands from the query's rows and the focused line's audit and repair state.
 */
#include "sales/tqryoutmemo_f.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVariantMap>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/hooks/sales.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/billoutsql.h"
#include "sales/outlinecommands.h"
#include "sales/outlinedelete.h"
#include "sales/outmemolinesql.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/pickers/goodspickers.h"
#include "shared/query/querycommands.h"

using shared::FieldKind;
using shared::QueryField;

namespace sales {

namespace {

// Only an exact capital Y switches a setting on; an empty value, N or a lower-case y counts as
// off.
bool lineQryOn(const QString& value) { return value == QLatin1String("Y"); }

// Decides the wording only; the rows themselves are narrowed by FixedFilters().
bool lineQryReturns() { return TDBVarUnit::OutKind == QLatin1Char('Y'); }

bool lineQryRepair() { return SysPara.EditionNo == '4'; }

// Shared by the field rules and ApplyCarColumns(), so a column added here is hidden in both places
// outside the repair edition.
const char* const kOutLineCarColumns[] = {"Car_Type", "Car_No", "Car_KM", "Fix_No", "DrawMate_Man"};

// Firebird data always has its document kinds.
void noLineKindsToFill(QChar) {}

} // namespace

// Pairs each field with whether it may be shown. The list is rebuilt from the current settings on
// each call. A field without a rule counts as shown, so a new optional field needs an entry here.
// The names must match those in declaration() exactly, since the pairs are compared as text.
QList<QPair<QString, bool>> OutLineFieldRules()
{
    const bool repair = lineQryRepair();
    const bool medicine = SysPara.EditionNo == '1' || SysPara.EditionNo == '3' || SysPara.EditionNo == '5';
    const bool audit = lineQryOn(SysPara.NeedAudit);
    QList<QPair<QString, bool>> rules;
    auto r = [&rules](const char* field, bool shown) { rules.append({QString::fromLatin1(field), shown}); };
    r("CurState", repair);
    for (const char* f : kOutLineCarColumns)
        r(f, repair);
    r("Work_Man", lineQryOn(SysPara.Store_Fix));
    r("Settle_Date", lineQryOn(SysPara.Store_Fix));
    // The Hide settings work the other way round: Y in HideScore gives false here and removes both
    // member fields.
    r("Score_Amt", !lineQryOn(SysPara.HideScore));
    r("Leaguer_Card", !lineQryOn(SysPara.HideScore));
    r("InvoiceState", lineQryOn(SysPara.SaleInvoiceNum));
    r("Protect_Month", lineQryOn(SysPara.OutProtectMonth));
    r("Pact_No", lineQryOn(SysPara.ViewPact));
    r("Hold_No", lineQryOn(SysPara.ViewHold));
    r("Bar_No", lineQryOn(SysPara.ScanBar));
    r("OBat_No", lineQryOn(SysPara.OBatchNo));
    r("AmtMode_Name", !lineQryOn(SysPara.HideAmtMode));
    r("Audit_Man", audit);
    r("Audit_Date", audit);
    r("Audit_State", audit);
    // Either tax setting is enough to keep the rate.
    r("Out_Tax", lineQryOn(SysPara.ViewOutTax) || lineQryOn(SysPara.OutMemoTax));
    r("Co_Seller", lineQryOn(SysPara.ViewSeller));
    r("IsAgentSale", lineQryOn(SysPara.AgentSale));
    r("Chk_Man", lineQryOn(SysPara.ViewChkMan));
    r("Keep_Man", lineQryOn(SysPara.ViewKeepMan));
    r("Acc_Man", lineQryOn(SysPara.ViewAccMan));
    r("Check_Man", lineQryOn(SysPara.OutReCheckMan));
    r("TrafficMode_Name", lineQryOn(SysPara.ViewTraffic));
    r("Traffic_ToAmt", lineQryOn(SysPara.ViewTraffic));
    r("Receive_Man", lineQryOn(SysPara.ViewReceiveMan));
    r("MidType_Name", lineQryOn(SysPara.FourDir));
    r("Batch_No", lineQryOn(SysPara.ViewBatch_No));
    r("Valid_Date", lineQryOn(SysPara.ViewValid_Date));
    r("Create_Date", lineQryOn(SysPara.ViewCreate_Date));
    r("ReagentType_Name", medicine);
    r("MediFlow_Code", medicine);
    r("Color_Name", !lineQryOn(SysPara.HideColor));
    r("oBizType_Name", lineQryOn(SysPara.ViewBizType));
    r("FitPrice", lineQryOn(SysPara.CacuFitPrice));
    r("Row_Remark", lineQryOn(SysPara.ViewRow_Remark));
    // The price rules belong to the field rules too, so an amount the operator may not see is left
    // out of the listed columns and not merely hidden in the grid.
    rules += OutLinePriceRules();
    return rules;
}

// Rules that depend on the operator's rights. They stand apart from the other rules because
// ApplyColumnVisibility() applies them a second time, in both directions.
QList<QPair<QString, bool>> OutLinePriceRules()
{
    const bool p2 = CurOperator.Power_P2;
    QList<QPair<QString, bool>> rules;
    auto r = [&rules](const char* field, bool shown) { rules.append({QString::fromLatin1(field), shown}); };
    r("In_Amt", CurOperator.Power_P1);
    r("Unit_Price", CurOperator.Power_P1);
    for (const char* f : {"Sell_Amt", "Retail_Price", "CurOut_Amt", "Out_UnitPrice"})
        r(f, p2);
    r("Profit_Amt", CurOperator.Power_P6);
    // The two fees need the setting and the right together: with ProfitRidCard on but Power_P2
    // missing, CardFee is false.
    r("CardFee", lineQryOn(SysPara.ProfitRidCard) && p2);
    r("InvoiceFee", lineQryOn(SysPara.ProfitRidInvoice) && p2);
    return rules;
}

// Adds the fields that are hidden as columns only. Out_Name and Out_Agio are not in
// OutLineFieldRules(), so declaration() still lists them for the statement even when the grid does
// not show them.
QList<QPair<QString, bool>> OutLineColumnRules()
{
    QList<QPair<QString, bool>> rules = OutLineFieldRules();
    rules.append({QStringLiteral("Out_Name"), !lineQryOn(SysPara.HideHandleMan)});
    rules.append({QStringLiteral("Out_Agio"), CurOperator.Power_P5});
    return rules;
}

// Runs before the form exists, as an argument to the base constructor, so it can use only global
// settings and rights. Captions and the column list are therefore fixed by the values in force
// when the window is opened.
shared::QueryDeclaration TQryOutMemo_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQryOutMemo_F");
    d.dateField = QStringLiteral("PerOut_Date");
    d.dateWord = lineQryReturns() ? QStringLiteral("退货日期") : QStringLiteral("出库日期");
    d.variant = shared::QueryVariant::DateRangeCarPlate;
    const FieldKind code = FieldKind::Code, date = FieldKind::Date, num = FieldKind::Real, text = FieldKind::Text;
    const QueryField::Footer sum = QueryField::Sum, none = QueryField::NoFooter;
    // Takes the caption as a QString because several are put together or chosen at run time; kind
    // and footer default to plain text without a footer.
    auto f = [&d](const char* field, const QString& caption, FieldKind kind = FieldKind::Text,
                  QueryField::Footer footer = QueryField::NoFooter) {
        d.fields.append(QueryField{QString::fromLatin1(field), caption, kind, true, footer});
    };
    auto s = [](const char* t) { return QString::fromUtf8(t); };
    const QString goods = SysPara.GoodsTitle;
    const bool returns = lineQryReturns();
    f("CurState", s("当前状态"));
    f("InvoiceState", s("开票状态"));
    f("Audit_State", s("审核状态"), code);
    f("oBillType_Name", s("单据种类"), code);
    f("StorePos_Name", s("仓库"), code);
    f("OutBase_No", returns ? s("退货单号") : s("出库单号"), text, QueryField::Count);
    f("Order_ID", s("序号"), FieldKind::Number);
    f("Material_ID", goods + s("号"));
    f("Material_Name", goods + s("名称"), code);
    f("Material_Pattern", s("规格型号"));
    f("MaterialUnit_Name", s("单位"), code);
    f("Batch_No", s("批号"));
    f("Create_Date", s("生产日期"), date);
    f("Valid_Date", s("有效期至"));
    f("PerOut_Date", returns ? s("退货日期") : s("出库日期"), date);
    f("PerOut_Num", s("出库数量"), num, sum);
    f("Retail_Price", lineQryOn(SysPara.JobPriceSale) ? s("批发价") : s("零售单价"), num);
    f("Sell_Amt", s("零售金额"), num, sum);
    f("Out_UnitPrice", s("出库单价"), num);
    f("Out_Agio", SysPara.AgioTitle.isEmpty() ? s("折扣") : SysPara.AgioTitle, num);
    f("FitPrice", s("优惠额"), num, sum);
    f("In_Amt", s("成本额"), num, sum);
    f("CurOut_Amt", s("销售金额"), num, sum);
    f("Score_Amt", s("会员积分"), num, sum);
    f("CardFee", s("刷卡扣费"), num, sum);
    f("InvoiceFee", s("开发票税"), num, sum);
    f("Profit_Amt", s("利润额"), num, sum);
    f("Out_Tax", s("税率%"), num);
    f("Invoice_No", s("票据号"));
    f("ClientType_Name", s("客户类别"), code);
    f("Client_Property", s("客户属性"));
    f("Client_ID2", s("客户编号"));
    f("Client_Name", s("客户"), code);
    f("SupplierCom_Name", s("供应商"), code);
    f("Co_Seller", SysPara.SellerTitle.isEmpty() ? s("业务员") : SysPara.SellerTitle);
    f("AmtMode_Name", s("付款方式"), code);
    f("oBizType_Name", s("业务类型"), code);
    f("Audit_Date", s("审核日期"), date);
    f("Audit_Man", s("审核人"));
    f("Out_Name", s("经手人"));
    f("Check_Man", s("复核员"));
    f("Chk_Man", s("质检员"));
    f("Keep_Man", s("保管员"));
    f("Acc_Man", s("会计"));
    f("MaterialBigType_Name", s("大类"), code);
    f("MidType_Name", s("中类"), code);
    f("MaterialTinyType_Name", s("小类"), code);
    f("In_Date", s("入库日期"), date);
    f("Unit_Price", s("入库单价"), num);
    f("Color_Name", s("颜色"), code);
    f("ReagentType_Name", s("剂型"));
    f("Create_Addr", SysPara.OriginTitle.isEmpty() ? s("产地") : SysPara.OriginTitle);
    f("Fix_No", s("报修单号"));
    f("IsAgentSale", s("是否代销"));
    f("OBat_No", s("出库批号"));
    f("Row_Remark", s("备注"));
    f("Protect_Month", s("保质期(月)"), num);
    f("Bar_No", s("条码号"));
    f("TrafficMode_Name", s("运输方式"), code);
    f("Traffic_ToAmt", s("运费算应收"));
    f("City_Name", s("城市"), code);
    f("Receive_Man", s("收货人"));
    f("MediFlow_Code", s("药品流通监管码"));
    f("Price_No", s("报价单号"));
    f("Pact_No", s("合同编号"));
    f("Hold_No", s("预留单号"));
    f("OutRemark", s("说明"));
    f("Tel", s("电话"));
    f("Sex", s("性别"));
    f("IDcard", s("身份证号"));
    f("Post_Addr", s("通讯地址"));
    f("Leaguer_Card", s("会员卡号"));
    f("RowNo", s("行号"), FieldKind::Number);
    f("Input_Man", s("录入人"));
    f("Input_Date", s("录入日期"), date);
    f("Input_Time", s("时间"));
    f("Input_DateTime", s("录入时间"));
    f("outList_No", s("入库序号"), FieldKind::Number);
    f("OutInWare_No", s("入库单号"));
    f("Car_No", s("车牌号"));
    f("Car_Type", s("车型"));
    f("Car_KM", s("行驶里程"), num, sum);
    f("Work_Man", s("主修工"));
    f("Settle_Date", s("结算日期"), date);
    f("DrawMate_Man", s("领料人"), text, none);
    // The lean statement: the fields the rules leave shown and what the commands read.
    QStringList listed;
    const QList<QPair<QString, bool>> rules = OutLineFieldRules();
    // Only an explicit false drops a field. With HideColor on, the pair Color_Name/false is found
    // and the field is skipped; Client_Name has no rule, so it is listed.
    for (const QueryField& field : d.fields)
        if (!rules.contains({field.fieldName, false}))
            listed << field.fieldName;
    // Only the statement gets shorter: d.fields keeps the full set, and ApplyFieldVisibility()
    // hides the fields that were not selected.
    d.baseSql = OutLineSelect(OutLineQueryColumns(listed));
    return d;
}

// The order matters: the menu must exist before the command table names its items and before
// item() looks them up, and the visibility settings come after FormCreate().
TQryOutMemo_F::TQryOutMemo_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    using C = shared::QueryCommand;
    // This button and the audit button get no handler of their own, because the command table
    // below names them; the other three call their methods directly.
    BtnOutmemo = addCommand(QStringLiteral("BtnOutmemo"), QStringLiteral("修改&E"), {});
    btnAudit = addCommand(QStringLiteral("btnAudit"), QStringLiteral("审核&U"), {});
    btnLinkIn = addCommand(QStringLiteral("btnLinkIn"), QStringLiteral("关联入库信息&H"), [this] { btnLinkInClick(); });
    btnPrintOut = addCommand(QStringLiteral("btnPrintOut"), QStringLiteral("打印出库单&P"), [this] { btnPrintOutClick(); });
    btnPrintSettle =
        addCommand(QStringLiteral("btnPrintSettle"), QStringLiteral("打印结算单&B"), [this] { btnPrintSettleClick(); });
    // Nothing has been read yet; UpdateCommandStates() enables the buttons once the query is open
    // and has rows.
    for (QPushButton* b : {BtnOutmemo, btnAudit, btnLinkIn, btnPrintOut, btnPrintSettle})
        b->setEnabled(false);
    buildMenu();
    // The reopener has the window saved; the line query finds its document again.
    setReopener({QStringLiteral("OutBase_No"),
                 [](const QVariantMap& row, QChar mode) { hooks::sales::ReopenOutMemo(row, mode); }});
    // One entry ties a command to its button or menu item by object name, so a name changed here
    // must change in addCommand() or buildMenu() as well. BtnOutmemo and btnAudit also name their
    // menu twins, NOutModify and NAudit.
    addCommands({
        {C::Reopen, "BtnOutmemo", "修改&E", "BY", 'E', C::Row, C::ShownEnabled, {}, {}, {"NOutModify"}},
        {C::Reopen, "NOutView", "浏览出货明细", {}, '0', C::Row},
        {C::Audit, "btnAudit", "审核&U", "V8", 'V', C::Row, C::ShownEnabled, {}, {}, {"NAudit"}},
        {C::Reopen, "NModiAmtMode", "修改特殊项", "W6", 'F', C::Row, C::Enabled},
        {C::Invoice, "NInvoiceNum", "销售开票", {}, {}, C::NoRow, C::Shown, {},
         [this] {
             InvoiceOutLine(this, dxDBGrid1, QStringLiteral("销售开票"));
             return true;
         }},
        {C::Delete, "NDelRow", "删除当前行", {}, {}, C::Row, C::Always, {},
         [this] {
             // The focused line's values are copied before the call, so the delete routine gets
             // one consistent set. The unit is passed separately because it is not a column of the
             // grid.
             const OutLineRow row{currentValue("Order_ID"),     currentValue("OutBase_No"), currentValue("oBillType_Name"),
                                  currentValue("AmtMode_Name"), currentValue("Hold_No"),    currentValue("Pact_No"),
                                  currentValue("CurState"),     currentValue("PerOut_Num"), currentValue("Out_UnitPrice")};
             return AskDeleteOutLine(TDBVarUnit::CurComUnit_ID, row);
         }},
    });
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单 双击可修改选中的记录"));
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { BtnOutmemoClick(); });
    // The audit, repair and settlement commands depend on the focused line, so their states are
    // worked out again whenever a row is pressed.
    connect(dxDBGrid1->view(), &QTableView::pressed, this, [this] { UpdateCommandStates(); });
    // Older SQL Server data may hold lines without a document kind.
    core::ForDialect(&noLineKindsToFill, &TDBVarStock::FillDefaultBillTypes)(QLatin1Char('O'));
    FormCreate();

    const bool repair = lineQryRepair();
    const bool audit = lineQryOn(SysPara.NeedAudit);
    btnAudit->setVisible(audit);
    item(QStringLiteral("NAudit")).setVisible(audit);
    item(QStringLiteral("NLinkFix")).setVisible(repair);
    item(QStringLiteral("NLinkSettle")).setVisible(repair);
    // The settlement print needs the repair edition with Store_Fix off; Store_Fix on hides it even
    // there.
    btnPrintSettle->setVisible(repair && !lineQryOn(SysPara.Store_Fix));
    item(QStringLiteral("NFW")).setVisible(!lineQryOn(SysPara.HideFWItem));
    item(QStringLiteral("NHoldNum")).setVisible(lineQryOn(SysPara.ViewHold));
    item(QStringLiteral("NInvoiceNum")).setVisible(lineQryOn(SysPara.SaleInvoiceNum));
    // The separator stays if auditing is on or the service item is offered, and goes when neither
    // holds.
    item(QStringLiteral("NAuditLine")).setVisible(audit || !lineQryOn(SysPara.HideFWItem));
    for (QWidget* w : {static_cast<QWidget*>(lCar_No), static_cast<QWidget*>(eCar_No)})
        if (w)
            w->setVisible(repair);
    // The captions already carry the return words from declaration(); this sets the date and
    // number words on the finished window by the same routine NAllPaperClick() uses later.
    if (lineQryReturns())
        setDateWords(true);

    TDataGrid* g = dxDBGrid1;
    g->setColumnFooterFormat(g->columnIndex(QStringLiteral("OutBase_No")), QStringLiteral("记录数 0"));
    g->setColumnSort(g->columnIndex(QStringLiteral("OutBase_No")), true, false);
    g->addGroupSummary(QStringLiteral("Material_ID"), TDataGrid::CountSummary, QStringLiteral("记录数 0"));
    // These fields also have a sum footer in declaration(), so a group shows the same totals as
    // the whole grid.
    for (const char* f : {"PerOut_Num", "Sell_Amt", "FitPrice", "In_Amt", "CurOut_Amt", "Score_Amt", "CardFee",
                          "InvoiceFee", "Profit_Amt"})
        g->addGroupSummary(QString::fromLatin1(f));
}

// Builds the grid's context menu. The object names are the keys by which the command table, item()
// and UpdateCommandStates() find the entries, so they must stay unique and unchanged. Items with
// an empty action do nothing by themselves.
void TQryOutMemo_F::buildMenu()
{
    QMenu* m = gridMenu();
    m->addSeparator();
    // Returns the action so that a caller can make it checkable; the action is moved in because it
    // is not needed here afterwards.
    auto add = [this](QMenu* to, const char* name, const QString& caption, const QKeySequence& key,
                      std::function<void()> run) { return shared::AddQueryItem(this, to, name, caption, key, std::move(run)); };
    // A goods command on the focused line only.
    auto goods = [this](std::function<void()> run) {
        // The row test runs when the command is triggered, not when the menu is built. The wrapped
        // command is captured by value, since the returned function outlives this call.
        return [this, run] {
            if (hasRow())
                run();
        };
    };
    // The reopen, invoice and delete items run through the command table.
    add(m, "NInvoiceNum", QStringLiteral("销售开票"), QKeySequence(Qt::CTRL | Qt::Key_F12), {});
    add(m, "NAudit", QStringLiteral("审核"), QKeySequence(Qt::Key_F10), {});
    QAction* sep = m->addSeparator();
    sep->setObjectName(QStringLiteral("NAuditLine"));
    add(m, "NOutView", QStringLiteral("浏览出货明细"), QKeySequence(Qt::Key_F5), {});
    add(m, "NOutModify", QStringLiteral("修改出货明细"), QKeySequence(Qt::Key_F2), {});
    add(m, "NModiAmtMode", QStringLiteral("修改特殊项"), {}, {});
    m->addSeparator();
    // Starts unchecked, so a window opened for one document kind is narrowed to that kind until
    // the user ticks this.
    QAction* all = add(m, "NAllPaper", QStringLiteral("显示所有单据"), {}, [this] { NAllPaperClick(); });
    all->setCheckable(true);
    QAction* price = add(m, "NIsPrice", QStringLiteral("隐含价格"), QKeySequence(Qt::CTRL | Qt::Key_D),
                         [this] { NIsPriceClick(); });
    price->setCheckable(true);
    add(m, "NRemainNum", QStringLiteral("库存数量"), QKeySequence(Qt::Key_F3), [this] { ShowOutLineStock(dxDBGrid1); });
    add(m, "NMaterial", SysPara.GoodsTitle + QStringLiteral("字典"), {}, [this] { EditOutLineGoods(dxDBGrid1); });
    // Looks for other goods of the same pattern: the second condition leaves out the line's own
    // goods. The values become part of the condition text, so they must go through Quote().
    add(m, "NSamePattern", QStringLiteral("同型号有库存的..."), {}, goods([this] {
            shared::PickGoods(QString(),
                              QStringLiteral(" and Material_Pattern = ") + SQLLang.Quote(currentValue("Material_Pattern"))
                                  + QStringLiteral(" and Material_ID<>") + SQLLang.Quote(currentValue("Material_ID"))
                                  + QLatin1Char(' '),
                              QLatin1Char('K'));
        }));
    QMenu* link = m->addMenu(QStringLiteral("关联"));
    link->setObjectName(QStringLiteral("NLink"));
    add(link, "NLinkIn", QStringLiteral("入库信息"), QKeySequence(Qt::CTRL | Qt::Key_F2), [this] { btnLinkInClick(); });
    add(link, "NLinkFix", QStringLiteral("报修信息"), {}, [this] { NLinkFixClick(); });
    add(link, "NLinkSettle", QStringLiteral("结算信息"), {}, [this] { NLinkSettleClick(); });
    QMenu* history = m->addMenu(QStringLiteral("历史"));
    history->setObjectName(QStringLiteral("N6"));
    // The histories are of the line's own warehouse, read first.
    add(history, "NInOutHis", QStringLiteral("出/入库历史"), {},
        goods([this] { ShowOutLineHistory(dxDBGrid1, OutLineHistory::InOut, lineStore()); }));
    add(history, "NInHis", QStringLiteral("入库历史"), {},
        goods([this] { ShowOutLineHistory(dxDBGrid1, OutLineHistory::In, lineStore()); }));
    add(history, "NOutHis", QStringLiteral("出库历史"), {},
        goods([this] { ShowOutLineHistory(dxDBGrid1, OutLineHistory::Out, lineStore()); }));
    add(m, "NHoldNum", QStringLiteral("预留数量"), {}, [this] { ShowOutLineHold(dxDBGrid1); });
    QAction* fw = add(m, "NFW", QStringLiteral("显示服务项目"), {}, [this] { NFWClick(); });
    fw->setCheckable(true);
    // Set without running the handler's refresh by hand, as no rows have been read yet; checked
    // means FixedFilters() adds no service condition.
    fw->setChecked(true);
    m->addSeparator();
    add(m, "NDelRow", QStringLiteral("删除当前行"), {}, {});
    add(m, "NConvert", QStringLiteral("从子表转换数据"), {}, [this] { NConvertClick(); });
}

// Reads the warehouse ID from the stored line, because the grid lists only the warehouse name.
// Line number, document number and unit together form the key. An Order_ID that is not a number
// becomes 0. Callers must make sure a row is focused, which the goods wrapper does.
QString TQryOutMemo_F::lineStore() const
{
    return TMVarsSql::SqlText(QStringLiteral("select OStorePos_ID from aOutMemo where Order_ID=? and OutBase_No=? and ComUnit_ID=? "),
                              {currentValue("Order_ID").toLongLong(), currentValue("OutBase_No"), TDBVarUnit::CurComUnit_ID});
}

// Only ever hides: a rule that is true leaves the field as it stands, so a setting switched on
// later does not bring a field back through this method.
void TQryOutMemo_F::ApplyFieldVisibility()
{
    for (const auto& [field, shown] : OutLineFieldRules())
        if (!shown)
            hideField(field);
}

// Works in layers: first the hiding rules, then the price rights, which set a column either way,
// and last the car columns, whose result depends on what is visible by then.
void TQryOutMemo_F::ApplyColumnVisibility()
{
    for (const auto& [field, shown] : OutLineColumnRules())
        if (!shown)
            hideColumn(field);
    // The rights decide the price columns, whatever the layout file says.
    for (const auto& [field, mayView] : OutLinePriceRules())
        TMVarsGrid::SetRightColVisible(dxDBGrid1, field, mayView);
    // Handled separately because the discount has its own right and is missing from
    // OutLinePriceRules().
    TMVarsGrid::SetRightColVisible(dxDBGrid1, QStringLiteral("Out_Agio"), CurOperator.Power_P5);
    ApplyCarColumns();
}

// Must run after the other column rules, because it takes the actual visibility of Car_KM as the
// sign that car data is shown.
void TQryOutMemo_F::ApplyCarColumns()
{
    const int km = dxDBGrid1->columnIndex(QStringLiteral("Car_KM"));
    const bool carShown = km >= 0 && dxDBGrid1->isColumnVisible(km);
    // Mechanic and settlement date stay only if Car_KM is visible and Store_Fix is on. With Car_KM
    // shown and Store_Fix off both are hidden; a missing Car_KM column gives index -1 and counts
    // as not shown.
    if (!(carShown && lineQryOn(SysPara.Store_Fix))) {
        hideColumn(QStringLiteral("Work_Man"));
        hideColumn(QStringLiteral("Settle_Date"));
    }
    const bool car = lineQryRepair();
    if (!car)
        for (const char* f : kOutLineCarColumns)
            hideColumn(QString::fromLatin1(f));
    // Either control may be null, so each pointer is tested before use.
    for (QWidget* w : {static_cast<QWidget*>(lCar_No), static_cast<QWidget*>(eCar_No)})
        if (w)
            w->setVisible(car);
}

// Adds the conditions that come from the window and not from the user's search. The term carries
// text only, with no bound values. Both parts begin with or rely on being appended to an existing
// condition, so an empty term is valid and means no restriction.
shared::SqlTerm TQryOutMemo_F::FixedFilters() const
{
    shared::SqlTerm t;
    const QChar kind = TDBVarUnit::OutKind;
    const shared::QueryItem all = item(QStringLiteral("NAllPaper"));
    // The kind filter is skipped for kind 'A', when the item is hidden or ticked, and for windows
    // whose title contains 关联, whose linked lines may be of another kind. With kind 'Y', the item
    // visible and unticked and an ordinary title, OutKindFilter('Y') is added.
    if (kind != QLatin1Char('A') && all.isVisible() && !all.isChecked()
        && !windowTitle().contains(QStringLiteral("关联"))) {
        t.sql += OutKindFilter(kind);
    }
    // Compares the first two characters of the goods number: FW001 gives FW and is dropped, A001
    // gives A0 and stays. A null number is dropped too, since the comparison is then unknown.
    if (!item(QStringLiteral("NFW")).isChecked())
        t.sql += QStringLiteral(" and substring(")
            + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
            + QStringLiteral(")<>'FW' ");
    return t;
}

void TQryOutMemo_F::UpdateCommandStates()
{
    // Before the first read the states set in the constructor must stand.
    if (!query()->isOpen())
        return;
    const bool rows = !query()->isEmpty();
    btnPrintOut->setEnabled(rows);
    btnPrintSettle->setEnabled(rows);
    btnLinkIn->setEnabled(rows);
    for (const char* name : {"NRemainNum", "NMaterial", "NHoldNum", "NInHis", "NInOutHis", "NOutHis", "NLinkIn",
                             "NInvoiceNum", "NSamePattern"})
        item(QString::fromLatin1(name)).setEnabled(rows);
    BtnOutmemo->setEnabled(rows);
    for (const char* name : {"NOutModify", "NOutView", "NModiAmtMode"})
        item(QString::fromLatin1(name)).setEnabled(rows);
    // isHidden() tells whether the button was switched off by the settings; isVisible() would also
    // be false while the window itself is not yet on screen.
    const bool audit = !btnAudit->isHidden();
    btnAudit->setEnabled(audit && rows);
    item(QStringLiteral("NAudit")).setEnabled(audit && rows);
    // Comes after the general enabling because it takes some of it back. A line in state 通过 or 不需审
    // can be neither edited nor audited, though NOutView and NModiAmtMode stay enabled. Any other
    // state, an empty one included, counts as open.
    if (audit && rows) {
        const QString state = currentValue("Audit_State");
        const bool open = state != QStringLiteral("通过") && state != QStringLiteral("不需审");
        BtnOutmemo->setEnabled(open);
        item(QStringLiteral("NOutModify")).setEnabled(open);
        btnAudit->setEnabled(open);
        item(QStringLiteral("NAudit")).setEnabled(open);
    }
    // A settlement can be opened only for a line already settled; without rows the state is not
    // even read.
    if (item(QStringLiteral("NLinkSettle")).isVisible())
        item(QStringLiteral("NLinkSettle")).setEnabled(rows && currentValue("CurState") == QStringLiteral("已结算"));
    // An empty Fix_No means there is no repair order to open.
    if (item(QStringLiteral("NLinkFix")).isVisible())
        item(QStringLiteral("NLinkFix")).setEnabled(rows && !currentValue("Fix_No").isEmpty());
}

void TQryOutMemo_F::btnLinkInClick() { ShowOutLineReceiving(this, dxDBGrid1); }

void TQryOutMemo_F::NLinkFixClick() { ShowOutRowRepair(this, dxDBGrid1); }

void TQryOutMemo_F::NLinkSettleClick() { ShowOutRowSettlement(this, dxDBGrid1); }

void TQryOutMemo_F::btnPrintOutClick() { PrintOutRowDocument(dxDBGrid1); }

// Hands over both the statement behind the grid, rewritten by OutLineViewSql(), and the document
// number of the focused line, hence the row test first.
void TQryOutMemo_F::btnPrintSettleClick()
{
    if (!hasRow())
        return;
    hooks::reports::OpenPrintDlg(QStringLiteral("结算单"), OutLineViewSql(shared::LiteralQuerySql(query())),
                                 currentValue("OutBase_No"), QString(), QLatin1Char('S'));
}

// Changes the date and number words together from one flag, so the window cannot show a return
// date beside an outgoing number.
void TQryOutMemo_F::setDateWords(bool returns)
{
    shared::SetDateAndNumberWords(this, QStringLiteral("PerOut_Date"), QStringLiteral("OutBase_No"),
                                  returns ? QStringLiteral("退货日期") : QStringLiteral("出库日期"),
                                  returns ? QStringLiteral("退货单号") : QStringLiteral("出库单号"));
}

// Return words apply only while the window is limited to returns: with OutKind 'Y' and the item
// unticked they are used, and ticking it switches to the outgoing words because all kinds are then
// listed.
void TQryOutMemo_F::NAllPaperClick()
{
    // The action's check has toggled already.
    setDateWords(lineQryReturns() && !item(QStringLiteral("NAllPaper")).isChecked());
    bAppend->click();
}

// The tick means hidden, so its state is negated: ticked passes false for the listed columns,
// unticked passes true.
void TQryOutMemo_F::NIsPriceClick()
{
    shared::SetColumnsShown(dxDBGrid1,
                            {"Retail_Price", "Sell_Amt", "Out_UnitPrice", "FitPrice", "In_Amt", "CurOut_Amt", "Out_Agio"},
                            !item(QStringLiteral("NIsPrice")).isChecked());
}

// Needs no state of its own, as FixedFilters() reads the check mark directly.
void TQryOutMemo_F::NFWClick() { bAppend->click(); }

// Fills header columns from the line table, one column after another, after the operator check and
// a confirmation; any answer but yes leaves the data untouched.
void TQryOutMemo_F::NConvertClick()
{
    // Header columns of every document are rewritten: only the super user, only the current unit.
    if (CurOperator.Operator_ID != QLatin1String("ADMIN")) {
        TMVarsMsg::ShowInfo(QStringLiteral("只有超级管理员才能执行此功能"));
        return;
    }
    if (TMVarsMsg::AskWarning(QStringLiteral("确实要从出库子表转换数据吗？估计需要较长时间")) != IDYES)
        return;
    // Optional columns are converted only where their setting is in use. With ViewSeller on,
    // ViewTraffic off and no repair edition the list is Co_Seller, AmtMode_ID, oBillType_ID and
    // oBizType_ID.
    QStringList columns;
    if (lineQryOn(SysPara.ViewSeller))
        columns << QStringLiteral("Co_Seller");
    if (lineQryOn(SysPara.ViewTraffic))
        columns << QStringLiteral("TrafficMode_ID");
    columns << QStringLiteral("AmtMode_ID") << QStringLiteral("oBillType_ID") << QStringLiteral("oBizType_ID");
    if (lineQryRepair())
        columns << QStringLiteral("Fix_No");
    for (const QString& c : columns) {
        TDBVarProgress::StepBusy(5);
        // Only the seller column gets this extra condition; for the others the fragment is empty
        // and changes nothing.
        const QString filled = c == QLatin1String("Co_Seller") ? QStringLiteral(" and h.Co_Seller<>'' ") : QString();
        // A column name cannot be a bound parameter, so it is put into the text; it comes from the
        // fixed list above, never from input. The unit is bound as a value.
        const QString sql = core::Statement(QStringLiteral("SalesOutFillFromIntegral"), {c, filled});
        SaveBatch batch;
        batch.add(sql, {TDBVarUnit::CurComUnit_ID});
        // Each column is its own batch. A failure ends the run without the closing message, and
        // this method does not undo the columns already done. The progress display is closed on
        // this path as well as at the end.
        if (!TMVarsSql::ExecSaveBatch(batch)) {
            TDBVarProgress::EndBusy();
            return;
        }
    }
    TDBVarProgress::EndBusy();
    TMVarsMsg::ShowInfo(QStringLiteral("转换完毕！"));
}

} // namespace sales
