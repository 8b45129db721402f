/*
 * Builds the stock-in document query: a header grid with one row per document and, below it, the
 * lots of the focused one. Static functions supply the SQL, fields, columns and visibility rules.
 * The constructor passes the declarations to the base, makes buttons and menus, and then binds
 * them by object name through one command table. From then on the overrides do the work:
 * FixedFilters narrows the query by the kind in force, the two Apply methods hide what parameters
 * and rights forbid, and LinesShown and UpdateCommandStates enable commands for the focused row.
 * SysPara, CurOperator and TDBVarUnit are shared global state, so they must be filled before the
 * window is built.
 */
#include "purchasing/tqrybillin_f.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVariantMap>
#include <functional>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/statement.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "purchasing/indentgoodsmenu.h"
#include "purchasing/reopeninmemo.h"
#include "purchasing/stockinkindfilter.h"
#include "purchasing/stockinlinedelete.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/query/querycommands.h"

using shared::FieldKind;
using shared::QueryField;

namespace purchasing {

namespace {

// Parameters are text switches: exactly "Y" is on, and an empty value, "N" or a lower-case "y" is
// off. A parameter that was not set therefore leaves its View column hidden, but leaves a column
// governed by a Hide parameter shown.
bool billInOn(const QString& value) { return value == QLatin1String("Y"); }

// EditionNo is compared as a character, not as a number. The three editions show Authorize_No,
// ReagentType_Name and Gen_Name without any further parameter.
bool billInMedicine() { return SysPara.EditionNo == '1' || SysPara.EditionNo == '3' || SysPara.EditionNo == '5'; }

// Reads the global kind at the moment of the call. declaration() asks while the window is being
// constructed, so captions keep the kind of that moment, while FixedFilters reads InKind again
// whenever it is called.
bool billInReturns() { return TDBVarUnit::InKind == QLatin1Char('Y'); }

// One row per document: its header row (aOrder_ID 1) with the names it shows, read from the lots
// with only the joins the list needs; the conditions name the columns of the derived table.
QString billInBaseSql()
{
    // Yields a piece of SQL for the word, not the word itself, and so its result goes into the
    // case branches below without quotes.
    const auto word = [](const char* text, int length) {
        return core::Statement(QStringLiteral("FixedWord"), {QString::fromUtf8(text), QString::number(length)});
    };
    // Audit_Date equal to the stored empty date is turned into null, so that a document without an
    // audit shows a blank cell instead of a date.
    const QString noDate = SQLLang.Quote(SQLLang.EmptyDate);
    // The outer select reads from a finished table h, so a condition can name computed columns
    // such as Owe_Amt or the translated Audit_State directly. With Should_Amt 100 and Real_Amt 30,
    // Owe_Amt is 70. The left joins keep a document whose supplier, warehouse or payment mode is
    // not found; it just lacks the name. The five values go in through one arg call, so a percent
    // sign inside one of them is not taken for a placeholder. UpdateCommandStates compares
    // Audit_State with 通过, so a change of that word must be made in both places.
    return QStringLiteral(
               " select Audit_State,iBillType_Name,InWare_No,In_Date,SupplierCom_Name,StorePos_Name,Invoice_No,"
               "Should_Amt,Real_Amt,Owe_Amt,In_Name,Buy_Man,Chk_Man,Keep_Man,Acc_Man,sPay_EndDays,ShouldPay_Date,"
               "AmtMode_Name,Audit_Man,Audit_Date,Input_Man,Input_Date,Input_Time,Indent_No,Receipt_No,HeadOutBase_No,"
               "Head_No,InRemark,Supplier_Com,Tax_Rate,StorePos_ID,AmtMode_ID"
               " from (select a.ComUnit_ID,a.aOrder_ID,a.iBillType_ID,ib.iBillType_Name,a.InWare_No,a.In_Date,a.Invoice_No,"
               "s.SupplierCom_Name,a.Tax_Rate,a.sPay_EndDays,a.ShouldPay_Date,a.InRemark,a.Input_Man,a.In_Name,"
               "sp.StorePos_Name,a.StorePos_ID,a.Supplier_Com,a.Should_Amt,a.Real_Amt,(a.Should_Amt-a.Real_Amt) as Owe_Amt,"
               "a.Input_Date,a.Input_Time,am.AmtMode_Name,a.AmtMode_ID,a.HeadOutBase_No,a.Chk_Man,a.Keep_Man,a.Acc_Man,"
               "a.Buy_Man,a.Audit_Man,case when a.Audit_Date=%1 then null else a.Audit_Date end as Audit_Date,"
               "case a.Audit_State when 'V' then %2 when 'U' then %3 when 'D' then %4 else %5 end as Audit_State,"
               "a.Indent_No,a.Receipt_No,a.Head_No"
               " from aAuditor a"
               " left outer join cSupplierCom s on s.ComUnit_ID=a.ComUnit_ID and s.SupplierCom_ID=a.Supplier_Com"
               " left outer join aStorePos sp on sp.StorePos_ID=a.StorePos_ID and sp.ComUnit_ID=a.ComUnit_ID"
               " left outer join cAmtMode am on am.AmtMode_ID=a.AmtMode_ID"
               " left outer join ciBillType ib on ib.iBillType_ID=a.iBillType_ID"
               " where a.aOrder_ID=1) h"
               " where aOrder_ID=1 and Supplier_Com<>''")
        .arg(noDate, word("通过", 3), word("不通过", 3), word("不需审", 3), word("未审核", 3));
}

// Ends in an always true condition so that billInLines can append its own conditions with a
// leading "and". The text is read as Latin-1 and must stay plain ASCII. Each field named in
// billInLineColumns has to appear in this select.
const char kBillInLineSql[] =
    " select List_No,InWare_No,aOrder_ID,MaterialBigType_Name,MaterialTinyType_Name,Material_ID,Material_Name,MaterialUnit_Name,\n"
    "Unit_Price,In_Num,In_Amt,Material_Pattern,Out_Num,Remain_Num,Remain_Amt,Out_Date\n"
    ",Tax_Rate,UnitPrice_Tax,InTax_Amt,Batch_No,Valid_Date,Color_Name,Create_Addr,Retail_Price,\n"
    "Create_Date,Pre_RetailPrice,Pre_JobPrice,Face_Quali,Chk_Conclu,Bar_No,Row_Remark,MidType_Name\t\n"
    ",IsAgentSale,Gen_Name,ReagentType_Name,Authorize_No,Reg_Mark,StorePos_Name,StorePos_ID\n"
    " from V_aAuditor where 1=1 ";


// The order here is the order of the grid's columns, and the third member picks the footer: a
// count, a sum or nothing. Unit prices and rates have no footer because their sum means nothing.
QList<DocLineColumn> billInLineColumns()
{
    // The goods word is a parameter put in front of two headings: with 商品 they read 商品号 and 商品名称.
    const QString goods = SysPara.GoodsTitle;
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    using C = DocLineColumn;
    return {{"aOrder_ID", s("行号"), C::None},
            {"StorePos_Name", s("仓库"), C::None},
            {"Material_ID", goods + s("号"), C::Count},
            {"Material_Name", goods + s("名称"), C::None},
            {"Material_Pattern", s("规格型号"), C::None},
            {"MaterialUnit_Name", s("单位"), C::None},
            {"In_Num", s("入库数量"), C::Sum},
            {"Unit_Price", s("单价"), C::None},
            {"In_Amt", s("入库金额"), C::Sum},
            {"Batch_No", s("批号"), C::None},
            {"Create_Date", s("生产日期"), C::None},
            {"Valid_Date", s("有效期至"), C::None},
            {"Remain_Num", s("库存数量"), C::Sum},
            {"Remain_Amt", s("库存金额"), C::Sum},
            {"Out_Num", s("累计出库数量"), C::Sum},
            {"Out_Date", s("最新出库日期"), C::None},
            {"Tax_Rate", s("税率"), C::None},
            {"UnitPrice_Tax", s("含税单价"), C::None},
            {"InTax_Amt", s("含税入库金额"), C::Sum},
            {"MaterialBigType_Name", s("大类"), C::None},
            {"MidType_Name", s("中类"), C::None},
            {"MaterialTinyType_Name", s("小类"), C::None},
            {"Color_Name", s("颜色"), C::None},
            {"Create_Addr", SysPara.OriginTitle, C::None},
            {"Retail_Price", s("零售价"), C::None},
            {"ReagentType_Name", s("剂型"), C::None},
            {"Gen_Name", SysPara.EditionNo == '5' ? s("商品名") : s("通用名称"), C::None},
            {"Pre_RetailPrice", s("预定零售价"), C::None},
            {"Pre_JobPrice", s("预定批发价"), C::None},
            {"Authorize_No", s("批准文号"), C::None},
            {"Reg_Mark", s("注册商标"), C::None},
            {"Face_Quali", s("外观质量"), C::None},
            {"Chk_Conclu", s("验收结论"), C::None},
            {"IsAgentSale", s("是否代销"), C::None},
            {"Row_Remark", s("备注"), C::None},
            {"Bar_No", s("条码号"), C::None},
            {"List_No", s("序号"), C::None},
            {"InWare_No", s("入库单号"), C::None},
            {"StorePos_ID", s("仓库编号"), C::None}};
}

// The parameter and the operator's right must both hold. The field rules and the price rules ask
// these same two functions, so the lists cannot disagree about the two columns: a price rule that
// says true would otherwise bring back a column that the field rules had just hidden.
bool billInPreRetailShown() { return billInOn(SysPara.ViewPreRetailPrice) && CurOperator.Power_P2; }
bool billInPreJobShown() { return billInOn(SysPara.ViewPreJobPrice) && CurOperator.Power_P3; }

// The price columns by the operator's rights (with the parameter a column needs as well):
// false hides for good; true shows, whatever the layout file says.
QList<QPair<const char*, bool>> billInPriceRules()
{
    // One right covers the purchase prices and amounts in both grids, so that a forbidden figure
    // cannot be worked out from another one: In_Amt divided by In_Num would give away Unit_Price.
    // Retail_Price hangs on Power_P2 instead.
    const bool p1 = CurOperator.Power_P1;
    return {{"line:Pre_RetailPrice", billInPreRetailShown()},
            {"line:Pre_JobPrice", billInPreJobShown()},
            {"line:Unit_Price", p1},
            {"line:In_Amt", p1},
            {"line:Remain_Amt", p1},
            {"line:UnitPrice_Tax", p1},
            {"line:InTax_Amt", p1},
            {"line:Retail_Price", CurOperator.Power_P2},
            {"Should_Amt", p1},
            {"Real_Amt", p1},
            {"Owe_Amt", p1}};
}

// The field rules by parameters and rights (false hides); "line:" names a line column.
QList<QPair<const char*, bool>> billInFieldRules()
{
    // A negated parameter: the tax columns stay unless HideInTax is "Y", whereas the View
    // parameters further down must be "Y" to keep theirs.
    const bool tax = !billInOn(SysPara.HideInTax);
    // The same parameter also shows or hides the audit button and menu item in
    // ApplyFieldVisibility, so the audit fields and the audit command come and go together.
    const bool audit = billInOn(SysPara.Need_InAudit);
    return {{"line:Authorize_No", billInMedicine() || billInOn(SysPara.ViewAuthorNo)},
            {"line:ReagentType_Name", billInMedicine()},
            {"line:Gen_Name", billInMedicine()},
            {"line:Tax_Rate", tax},
            {"line:UnitPrice_Tax", tax},
            {"line:InTax_Amt", tax},
            {"line:Pre_RetailPrice", billInPreRetailShown()},
            {"line:Pre_JobPrice", billInPreJobShown()},
            {"AmtMode_Name", !billInOn(SysPara.HideAmtMode)},
            {"Audit_Man", audit},
            {"Audit_Date", audit},
            {"Audit_State", audit},
            {"Chk_Man", billInOn(SysPara.ViewChkMan)},
            {"Keep_Man", billInOn(SysPara.ViewKeepMan)},
            {"Acc_Man", billInOn(SysPara.ViewAccMan)},
            {"Buy_Man", billInOn(SysPara.ViewBuyMan)},
            {"Receipt_No", billInOn(SysPara.ViewReceipt)}};
}

// Each rule that does not hold hides its line column for good, or its header field by hideHeader.
void hideByBillInRules(const QList<QPair<const char*, bool>>& rules, TDataGrid* lines,
                       const std::function<void(const QString&)>& hideHeader)
{
    // Only a false rule acts here. A true one leaves the column as it stands, so a column hidden
    // by other means is not shown again.
    for (const auto& [name, shown] : rules) {
        if (shown)
            continue;
        // The prefix is five characters long, hence mid(5): "line:Tax_Rate" hides Tax_Rate in the
        // line grid, while a plain "Audit_Man" goes to hideHeader. Callers choose through that
        // function whether a header name loses its field or just its grid column.
        const QString n = QString::fromLatin1(name);
        if (n.startsWith(QLatin1String("line:")))
            TMVarsGrid::SetColVisible(lines, lines->columnIndex(n.mid(5)), false);
        else
            hideHeader(n);
    }
}

// Describes the lower grid to the base form: which header column links the two grids, which
// statement reads the lots, and which amounts count as prices above and below.
shared::DocLinesDeclaration billInLines()
{
    shared::DocLinesDeclaration d;
    d.keyField = QStringLiteral("InWare_No");
    // Two values are bound by position, first the document number and then the unit. Swapping the
    // conditions without swapping the values would find no lots.
    d.lineSql = QString::fromLatin1(kBillInLineSql) + QStringLiteral(" and InWare_No=? and ComUnit_ID = ? ");
    d.linesHeight = 201;
    d.priceDocuments = QStringList{"Should_Amt", "Real_Amt", "Owe_Amt"};
    d.priceLines = QStringList{"In_Amt", "InTax_Amt", "Remain_Amt", "Unit_Price", "UnitPrice_Tax"};
    return d;
}

} // namespace

// Static because the constructor calls it for the base class argument, before this object exists.
// It can therefore read globals but no member, and a later change of kind does not alter a window
// already open.
shared::QueryDeclaration TQryBillIn_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQryBillIn_F");
    d.baseSql = billInBaseSql();
    d.dateField = QStringLiteral("In_Date");
    d.dateWord = billInReturns() ? QStringLiteral("退货日期") : QStringLiteral("入库日期");
    // A first or-condition reads "  并且(" in this window.
    d.variant = shared::QueryVariant::DateRangeFirstOrTight;
    d.ownRecords = {shared::OwnRecordsRule::VT()};
    const FieldKind code = FieldKind::Code, date = FieldKind::Date, real = FieldKind::Real, number = FieldKind::Number;
    // The optional arguments go kind, footer, visible. A field that changes only its visibility
    // still has to spell out the two before it, as Supplier_Com does at the end.
    auto f = [&d](const char* field, const char* caption, FieldKind kind = FieldKind::Text,
                  QueryField::Footer footer = QueryField::NoFooter, bool visible = true) {
        d.fields.append(QueryField{QString::fromLatin1(field), QString::fromUtf8(caption), kind, visible, footer});
    };
    // Declared in the grid's column order.
    f("Audit_State", "审核状态", code);
    f("iBillType_Name", "单据种类", code);
    // The number is text with a counting footer, so the footer gives the number of documents; the
    // three amounts below it are summed.
    f("InWare_No", billInReturns() ? "退货单号" : "入库单号", FieldKind::Text, QueryField::Count);
    f("In_Date", billInReturns() ? "退货日期" : "入库日期", date);
    f("SupplierCom_Name", "供应商", code);
    f("StorePos_Name", "仓库", code);
    f("Invoice_No", "票据号");
    f("Should_Amt", "应付金额", real, QueryField::Sum);
    f("Real_Amt", "实付金额", real, QueryField::Sum);
    f("Owe_Amt", "欠款", real, QueryField::Sum);
    f("In_Name", "经手人");
    f("Buy_Man", "采购员");
    f("Chk_Man", "质检员");
    f("Keep_Man", "保管员");
    f("Acc_Man", "会计");
    f("sPay_EndDays", "付款期限(天)", number);
    f("ShouldPay_Date", "应付款日期", date);
    f("AmtMode_Name", "付款方式", code);
    f("Audit_Man", "审核人");
    f("Audit_Date", "审核日期", date);
    f("Input_Man", "录入人");
    f("Input_Date", "录入日期", date);
    f("Input_Time", "时间");
    f("Indent_No", "采购订单号");
    f("Receipt_No", "采购回执单号");
    f("HeadOutBase_No", "供应商出库单号");
    f("Head_No", "来源单号");
    f("InRemark", "说明");
    // Declared though not visible, because code depends on it: the supplier editor is opened by
    // this number, and FixedFilters names the column in its condition.
    f("Supplier_Com", "供应商编号", FieldKind::Text, QueryField::NoFooter, false);
    return d;
}

// The order of the steps matters. Buttons and menus come first, then the command table that refers
// to them by object name, then FormCreate, and last the adjustments to finished grids and items.
TQryBillIn_F::TQryBillIn_F(QWidget* parent) : TDocLinesQueryForm(declaration(), billInLines(), parent)
{
    using C = shared::QueryCommand;
    // BtnInmemo and btnAudit get an empty handler because rows of the same name in the command
    // table below run them. btnPrintIn has no such row and brings its own handler.
    BtnInmemo = addCommand(QStringLiteral("BtnInmemo"), QStringLiteral("修改&E"), {});
    btnAudit = addCommand(QStringLiteral("btnAudit"), QStringLiteral("审核&U"), {});
    btnPrintIn = addCommand(QStringLiteral("btnPrintIn"), QStringLiteral("打印入库单&P"), [this] { btnPrintInClick(); });
    btnPopMenu = addCommand(QStringLiteral("btnPopMenu"), QStringLiteral(" 功能&L →"), [] {});
    btnPopMenu->setToolTip(QStringLiteral("点击弹出功能菜单"));
    // The button is the menu's parent, so the menu is deleted with it. Its one item has no handler
    // here; the table row NChangeInPrice supplies the action.
    auto* pop = new QMenu(btnPopMenu);
    pop->setObjectName(QStringLiteral("pmFunc"));
    pop->addAction(QStringLiteral("调价..."))->setObjectName(QStringLiteral("NChangeInPrice"));
    connect(btnPopMenu, &QPushButton::clicked, this, [this, pop] {
        pop->popup(btnPopMenu->mapToGlobal(btnPopMenu->rect().bottomRight()));
    });
    // No document is focused yet. UpdateCommandStates enables the three once the query has rows.
    for (QPushButton* b : {BtnInmemo, btnAudit, btnPrintIn})
        b->setEnabled(false);

    buildHeaderMenu();
    buildLines();
    // The document commands: the stock-in reopener, the deletes, invoicing by line.
    setReopener({QStringLiteral("InWare_No"), [this](const QVariantMap&, QChar mode) { ReopenInMemo(dxDBGrid1, mode); },
                 false, false});
    // Each row ties a control name to a kind of command, and the letter is the mode that the
    // reopener hands to ReopenInMemo: a click on NinView arrives there as '0', one on BtnInmemo as
    // 'E'. The names in the last list are further controls for the same row, so NInModify does
    // what BtnInmemo does. An object name changed in the menus must be changed here too, or the
    // item is left without an action.
    addCommands({
        {C::Reopen, "BtnInmemo", "修改&E", "BZ", 'E', C::Row, C::ShownEnabled, {}, {}, {"NInModify"}},
        {C::Reopen, "NinView", "浏览入库单", {}, '0', C::Row},
        {C::Audit, "btnAudit", "审核&U", "V7", 'V', C::Row, C::ShownEnabled, {}, {}, {"NAudit"}},
        {C::Reopen, "NModiAmtMode", "修改特殊项", "WE", 'F', C::Row, C::Enabled},
        {C::Reopen, "NChangeInPrice", "调价...", "BZ", 'C', C::Row},
        {C::Delete, "NDel", "删除当前单据", {}, {}, C::Row, C::Always, {},
         [this] { return AskDeleteStockInDocument(TDBVarUnit::CurComUnit_ID, currentDocument("InWare_No")); }},
        {C::Delete, "NDelRow", "删除当前行", {}, {}, C::Line, C::Always, {},
         [this] {
             // List_No is a number kept as text. Text that does not convert, an empty one
             // included, becomes 0.
             return AskDeleteStockInLine(TDBVarUnit::CurComUnit_ID, currentLine("List_No").toLongLong(),
                                         currentLine("InWare_No"));
         }},
        {C::Invoice, "NInvoiceNum", "按行采购开票", {}, {}, C::NoRow, C::Shown, {},
         [this] {
             // The row reports success whatever the invoicing did, unlike the two deletes above,
             // which pass on the answer they get.
             InvoiceFocusedLot(this, dxDBGrid2, QStringLiteral("按行采购开票"));
             return true;
         }},
    });
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单 双击可修改选中的记录"));
    SelectRowsUntilMenuOpens();
    // A double click takes the same path through the command table as the button, so both obey the
    // same table row.
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { BtnInmemoClick(); });
    // Older SQL Server data may hold lots without a document kind (nothing to fill on Firebird).
    TDBVarStock::FillDefaultBillTypes(QLatin1Char('I'));
    // By now the buttons, menu items and command rows exist that ApplyFieldVisibility,
    // ApplyColumnVisibility and UpdateCommandStates reach for. Called earlier, btnAudit would
    // still be null for them.
    FormCreate();

    // Invoicing by line is offered only where SaleInvoiceNum is on. This is its visibility;
    // whether it is enabled follows the focused lines.
    item("NInvoiceNum").setVisible(billInOn(SysPara.SaleInvoiceNum));
    TDataGrid* g = dxDBGrid1;
    g->setColumnFooterFormat(g->columnIndex(QStringLiteral("InWare_No")), QStringLiteral("记录数 0"));
    g->setColumnSort(g->columnIndex(QStringLiteral("InWare_No")), true, false);
    // These items come from the base's menus and are looked up by name. A name that is not found
    // is skipped.
    for (const char* name : {"NHideField", "NFixCol", "NViewFixCol"})
        if (QAction* a = NamedItem(this, name))
            a->setVisible(false);
    TMVarsGrid::SetGridNumFormats(dxDBGrid1);
    TMVarsGrid::SetGridNumFormats(dxDBGrid2);
    // Lots stored with the empty date take their input date.
    TMVarsSql::ExecSql(QStringLiteral("update aAuditor set In_Date=Input_Date where In_Date=?"), {QDate(1900, 1, 1)});
}

void TQryBillIn_F::buildHeaderMenu()
{
    QMenu* m = gridMenu();
    // Remembers the item that leads the base's menu. Everything inserted before it keeps its
    // written order and stays above the base's items. On an empty menu the value is null, and Qt
    // then appends instead.
    QAction* first = m->actions().value(0);
    auto add = [this, m, first](QMenu* to, const char* name, const QString& caption, const QKeySequence& key,
                                std::function<void()> run) {
        QAction* a = new QAction(caption, to);
        a->setObjectName(QString::fromLatin1(name));
        // The header menu takes items before the remembered one. A submenu has no such item and is
        // simply filled from top to bottom.
        if (to == m)
            m->insertAction(first, a);
        else
            to->addAction(a);
        if (!key.isEmpty()) {
            // The window carries the shortcut, so that it works from every control of the window.
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        // An empty function means that the command table runs the item, so nothing is connected
        // here.
        if (run)
            connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    // The reopen items run through the command table.
    add(m, "NAudit", QStringLiteral("审核"), QKeySequence(Qt::Key_F10), {});
    add(m, "NinView", QStringLiteral("浏览入库单"), QKeySequence(Qt::Key_F5), {});
    add(m, "NInModify", QStringLiteral("修改入库单"), QKeySequence(Qt::Key_F2), {});
    add(m, "NModiAmtMode", QStringLiteral("修改特殊项"), {}, {});
    // The submenu is placed before it is filled. Its items still end up inside it, because the
    // helper compares the target with the main menu.
    auto* link = new QMenu(QStringLiteral("关联"), m);
    link->setObjectName(QStringLiteral("NLink"));
    m->insertMenu(first, link);
    add(link, "NSupplierInfo", QStringLiteral("供应商详情..."), QKeySequence(Qt::Key_F3), [this] { NSupplierInfoClick(); });
    // The check mark is itself the stored state: FixedFilters reads it, and no separate flag is
    // kept.
    add(m, "NAllPaper", QStringLiteral("显示所有单据"), {}, [this] { NAllPaperClick(); })->setCheckable(true);
    add(m, "NPrnPriceLabel", QStringLiteral("打印价签"), {}, [this] { NPrnPriceLabelClick(); });
    add(m, "NIsPrice", QStringLiteral("隐含价格"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { NIsPriceClick(); })
        ->setCheckable(true);
    // This separator divides the window's own items from the base's. The next one goes to the very
    // end, so that the delete stands apart below everything else.
    m->insertSeparator(first);
    m->addSeparator();
    m->addAction(QStringLiteral("删除当前单据"))->setObjectName(QStringLiteral("NDel"));
}

// Sets up the lower grid's columns before its menu, and gives the menu items the object names by
// which the command table, UpdateCommandStates and LinesShown find them.
void TQryBillIn_F::buildLines()
{
    AddDocLineColumns(dxDBGrid2, billInLineColumns());
    // The user does not see these two, yet they identify the lot: NDelRow passes both to
    // AskDeleteStockInLine.
    for (const char* f : {"List_No", "InWare_No"})
        TMVarsGrid::SetColVisible(dxDBGrid2, dxDBGrid2->columnIndex(QString::fromLatin1(f)), false);

    // Simpler than the helper in buildHeaderMenu: items are appended, and a shortcut keeps Qt's
    // default context because the action is not added to the window.
    auto add = [this](QMenu* to, const char* name, const QString& caption, const QKeySequence& key,
                      std::function<void()> run) {
        QAction* a = to->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        if (run)
            connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    // The line menu: the window's items first, the base's "显示所有列" and export, then the delete.
    QMenu* menu = buildLinesMenu([&](QMenu* menu) {
        // Inside this function menu is the parameter. The outer variable of the same name has no
        // value until buildLinesMenu returns, so it must not be used here.
        add(menu, "NInvoiceNum", QStringLiteral("按行采购开票"), QKeySequence(Qt::CTRL | Qt::Key_F12), {});
        QMenu* link = menu->addMenu(QStringLiteral("关联"));
        link->setObjectName(QStringLiteral("NLink2"));
        add(link, "NOut", QStringLiteral("出库信息"), QKeySequence(Qt::CTRL | Qt::Key_F2), [this] { NOutClick(); });
        // Stock, goods record and the histories of the goods in every warehouse.
        AddInDentGoodsMenu(menu, this, [this] { return FocusedGoodsLine(dxDBGrid2); }, GoodsHistories::InOutOnly);
        add(menu, "NPrnPriceLabels", QStringLiteral("打印单个价签"), {}, [this] { NPrnPriceLabelsClick(); });
    });
    // The export item is renamed after the base has made it. From here on a lookup by NSaveExcel2
    // finds nothing in this menu.
    if (QAction* excel = menu->findChild<QAction*>(QStringLiteral("NSaveExcel2")))
        excel->setObjectName(QStringLiteral("NEXCEL2"));
    add(menu, "NDelRow", QStringLiteral("删除当前行"), {}, {});
}

// Works on the declared fields through hideField, while ApplyColumnVisibility takes the same rules
// to the header grid through hideColumn. A new parameter rule belongs in billInFieldRules, where
// both pick it up.
void TQryBillIn_F::ApplyFieldVisibility()
{
    hideByBillInRules(billInFieldRules(), dxDBGrid2, [this](const QString& f) { hideField(f); });
    const bool audit = billInOn(SysPara.Need_InAudit);
    // UpdateCommandStates reads this back through isHidden to learn whether audit is in force, so
    // the button's visibility decides more than its looks.
    btnAudit->setVisible(audit);
    item("NAudit").setVisible(audit);
}

void TQryBillIn_F::ApplyColumnVisibility()
{
    // Starts from a copy of the shared field rules and adds those that concern columns alone. The
    // entries fixed to false at the end hide their columns under all settings; HeadOutBase_No is
    // not in the shared rules, so it loses just its column and not its field.
    QList<QPair<const char*, bool>> rules = billInFieldRules();
    rules += {{"line:StorePos_Name", billInOn(SysPara.MutiStoreIn)},
              {"line:IsAgentSale", billInOn(SysPara.AgentSale)},
              {"line:MidType_Name", billInOn(SysPara.FourDir)},
              {"line:Batch_No", billInOn(SysPara.ViewBatch_No)},
              {"line:Valid_Date", billInOn(SysPara.ViewValid_Date)},
              {"line:Color_Name", !billInOn(SysPara.HideColor)},
              {"line:Row_Remark", billInOn(SysPara.ViewRow_Remark)},
              {"line:Create_Addr", billInOn(SysPara.ViewCreate_Addr)},
              {"line:Create_Date", billInOn(SysPara.ViewCreate_Date)},
              {"line:Face_Quali", billInOn(SysPara.ViewFace_Quali)},
              {"line:Chk_Conclu", billInOn(SysPara.ViewChk_Conclu)},
              {"line:Bar_No", billInOn(SysPara.ScanBar)},
              {"line:StorePos_ID", false},
              {"HeadOutBase_No", false},
              {"Supplier_Com", false}};
    hideByBillInRules(rules, dxDBGrid2, [this](const QString& f) { hideColumn(f); });
    // The price rules come last and act in both directions, so rights have the final word over the
    // steps before. An operator without Power_P1 loses In_Amt below and Owe_Amt above in the same
    // pass.
    for (const auto& [name, mayView] : billInPriceRules()) {
        const QString n = QString::fromLatin1(name);
        if (n.startsWith(QLatin1String("line:")))
            TMVarsGrid::SetRightColVisible(dxDBGrid2, n.mid(5), mayView);
        else
            TMVarsGrid::SetRightColVisible(dxDBGrid1, n, mayView);
    }
}

// An empty term adds no condition, so a checked NAllPaper lists the documents of all kinds.
// Otherwise the condition is built on Supplier_Com, which billInBaseSql must keep in its outer
// select.
shared::SqlTerm TQryBillIn_F::FixedFilters() const
{
    // The kind in force now: another command may have changed it since this window opened.
    if (item("NAllPaper").isChecked())
        return {};
    return StockInKindFilter(TDBVarUnit::InKind, QStringLiteral("Supplier_Com"));
}

// Works in two passes: first everything follows whether the query has rows, then the focused
// document narrows modify and audit. LinesShown and LinesClosed both call it, so it has to cope
// with a closed query as well.
void TQryBillIn_F::UpdateCommandStates()
{
    const bool rows = query()->isOpen() && !query()->isEmpty();
    BtnInmemo->setEnabled(rows);
    btnPrintIn->setEnabled(rows);
    btnAudit->setEnabled(rows);
    // Some of these items sit in the line menu. They follow the documents here, and LinesShown
    // then sets NRemainNum and NMaterial again by the lines.
    for (const char* name : {"NinView", "NInHis", "NInOutHis", "NRemainNum", "NMaterial", "NOutHis", "NAudit", "NInModify",
                             "NModiAmtMode", "NPrnPriceLabel"})
        item(QString::fromLatin1(name)).setEnabled(rows);
    // Without documents there can be no lines either, so the line commands go off too, and the
    // early return keeps the code below from asking for a document that is not there. With rows
    // present the line commands are left to LinesShown.
    if (!rows) {
        for (const char* name : {"NOut", "NPrnPriceLabels", "NInvoiceNum", "NDelRow"})
            item(QString::fromLatin1(name)).setEnabled(false);
        // A submenu is greyed through its menuAction, since that is the entry the parent menu
        // shows.
        if (QMenu* history = dxDBGrid2->findChild<QMenu*>(QStringLiteral("N6")))
            history->menuAction()->setEnabled(false);
        return;
    }
    // What the focused document allows.
    const QString kind = currentDocument("iBillType_Name");
    // The kinds are recognised by their displayed name, so a renamed kind in ciBillType would no
    // longer match. This holds where audit is off. With audit on, the next test decides afresh: an
    // unaudited 调拨入库单 is disabled here and enabled again there, so that it can be audited.
    if (kind == QStringLiteral("调拨入库单") || kind == QStringLiteral("配货入库单"))
        BtnInmemo->setEnabled(false);
    // With stock-in audit a document not yet passed opens, whatever its kind (the reopener still
    // refuses to modify a transfer-in); a passed one neither for modify nor for audit.
    if (!btnAudit->isHidden())
        BtnInmemo->setEnabled(hasDocument() && currentDocument("Audit_State") != QStringLiteral("通过"));
    // Copied from BtnInmemo only after both tests, so button, menu items and audit button agree. A
    // document in state 通过 leaves all of them off, while browsing and printing stay on.
    for (const char* name : {"NInModify", "NAudit"})
        item(QString::fromLatin1(name)).setEnabled(BtnInmemo->isEnabled());
    btnAudit->setEnabled(BtnInmemo->isEnabled());
}

// Runs when the lots of the focused document are on show. The general update has to come first: it
// enables NRemainNum and NMaterial as soon as there are documents, and the loop below takes that
// back when the document has no lines.
void TQryBillIn_F::LinesShown()
{
    TMVarsGrid::SetFieldFormats(lowerQuery());
    UpdateCommandStates();
    const bool lines = lowerQuery()->isOpen() && !lowerQuery()->isEmpty();
    for (const char* name : {"NOut", "NPrnPriceLabels", "NRemainNum", "NMaterial", "NInvoiceNum", "NDelRow"})
        item(QString::fromLatin1(name)).setEnabled(lines);
    if (QMenu* history = dxDBGrid2->findChild<QMenu*>(QStringLiteral("N6")))
        history->menuAction()->setEnabled(lines);
}

void TQryBillIn_F::NSupplierInfoClick()
{
    // Without a focused document or the right BB the click does nothing and gives no message.
    if (!hasDocument() || !TDBVarUnit::HasRight(QStringLiteral("BB")))
        return;
    // The condition is handed over as text to be added to another statement, hence the leading
    // "and" and the quoting of both values. The unit is part of it because suppliers are kept per
    // unit, as the join in billInBaseSql shows.
    shared::EditSupplier(QLatin1Char('E'),
                         QStringLiteral(" and SupplierCom_ID=") + SQLLang.Quote(currentDocument("Supplier_Com"))
                             + QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' '),
                         QStringLiteral("03"));
    // Sets the log's caption to this window's title again after the supplier editor has been
    // called.
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TQryBillIn_F::NAllPaperClick() { StockInAllPapersToggled(this, item(QStringLiteral("NAllPaper")).action()); }

void TQryBillIn_F::btnPrintInClick()
{
    if (!hasDocument())
        return;
    // The select is left open and the document number travels as its own argument, unlike the
    // label prints below, which write their conditions into the select.
    hooks::reports::OpenPrintDlg(QStringLiteral("入库单"), QStringLiteral(" select * from V_aAuditor where 1=1 "),
                                 currentDocument("InWare_No"), QString(), QLatin1Char('V'));
}

// Selects all lots of the document, ordered by goods number so that labels for the same goods come
// out together. The unit is in the condition next to the number.
void TQryBillIn_F::NPrnPriceLabelClick()
{
    if (!hasDocument())
        return;
    const QString number = currentDocument("InWare_No");
    hooks::reports::OpenPrintDlg(QStringLiteral("价签"),
                                 QStringLiteral("select * from V_aAuditor where InWare_No=") + SQLLang.Quote(number)
                                     + QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID)
                                     + QStringLiteral(" order by Material_ID "),
                                 number, QString(), QLatin1Char('V'));
}

// Prints from the goods record in V_aMaterial, not from the lot. Two lots of the same goods
// therefore select the same record.
void TQryBillIn_F::NPrnPriceLabelsClick()
{
    if (!hasLine())
        return;
    const QString id = currentLine("Material_ID");
    hooks::reports::OpenPrintDlg(QStringLiteral("价签"),
                                 QStringLiteral("select * from V_aMaterial where Material_ID=") + SQLLang.Quote(id)
                                     + QLatin1Char(' '),
                                 id, QString(), QLatin1Char('V'));
}

void TQryBillIn_F::NOutClick() { ShowFocusedLotOutLines(this, dxDBGrid2); }

} // namespace purchasing
