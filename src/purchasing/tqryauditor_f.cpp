/*
 * Lists stock-in lines from V_aAuditor and offers commands on the focused one. declaration()
 * describes the fields before the form exists, then the constructor makes buttons, menu and
 * command table under matching names and calls FormCreate(). Visibility is settled by rule lists
 * that read system parameters and operator rights, applied once to fields and once to columns.
 * Each query takes extra conditions from FixedFilters(), which reads the menu's check marks.
 * Pressing a row runs UpdateCommandStates(), since audit state and document kind differ from line
 * to line.
 */
#include "purchasing/tqryauditor_f.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVariantMap>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/purchasing.h"
#include "core/hooks/reports.h"
#include "core/hooks/stockreport.h"
#include "core/operator.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "purchasing/indentgoodsmenu.h"
#include "purchasing/stockinkindfilter.h"
#include "purchasing/stockinlinedelete.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/query/querycommands.h"

using shared::FieldKind;
using shared::QueryField;

namespace purchasing {

namespace {

// Exactly "Y" is on, and any other text, empty included, is off.
bool auditorOn(const QString& value) { return value == QLatin1String("Y"); }

// EditionNo is compared with the characters '1', '3' and '5', not with numbers.
bool auditorMedicineEdition()
{
    return SysPara.EditionNo == '1' || SysPara.EditionNo == '3' || SysPara.EditionNo == '5';
}

// declaration() uses this for captions while the form is being constructed, so InKind has to be
// set before the window is created. Changing it later does not rename the columns.
bool returnKind() { return TDBVarUnit::InKind == QLatin1Char('Y'); }

// The price fields by the operator's rights (with the parameter a column needs as well).
QList<QPair<const char*, bool>> auditorPriceFieldRules()
{
    // Kept apart from the other rules because ApplyColumnVisibility() uses the list twice, once to
    // hide and once to enforce the right. Both halves must hold: ViewPreRetailPrice "Y" without
    // Power_P2 gives false.
    return {{"Pre_RetailPrice", auditorOn(SysPara.ViewPreRetailPrice) && CurOperator.Power_P2},
            {"Pre_JobPrice", auditorOn(SysPara.ViewPreJobPrice) && CurOperator.Power_P3},
            {"In_Amt", CurOperator.Power_P1},
            {"Remain_Amt", CurOperator.Power_P1}};
}

// The field and column rules by parameters and rights: false hides the field (never offered as a
// condition) and its column. Columns only: those that also need a price right.
QList<QPair<const char*, bool>> auditorFieldRules()
{
    // Authorize_No needs either this edition test or its own parameter, while ReagentType_Name and
    // Gen_Name depend on the edition alone.
    const bool medicine = auditorMedicineEdition();
    QList<QPair<const char*, bool>> rules{
        {"Authorize_No", medicine || auditorOn(SysPara.ViewAuthorNo)},
        {"ReagentType_Name", medicine},
        {"Gen_Name", medicine},
        {"Bar_No", auditorOn(SysPara.ScanBar)},
        {"Tax_Rate", !auditorOn(SysPara.HideInTax)},
        {"UnitPrice_Tax", !auditorOn(SysPara.HideInTax)},
        {"InTax_Amt", !auditorOn(SysPara.HideInTax)},
        {"AmtMode_Name", !auditorOn(SysPara.HideAmtMode)},
        {"Audit_State", auditorOn(SysPara.Need_InAudit)},
        {"Audit_Man", auditorOn(SysPara.Need_InAudit)},
        {"Audit_Date", auditorOn(SysPara.Need_InAudit)},
        {"IsAgentSale", auditorOn(SysPara.AgentSale)},
        {"Chk_Man", auditorOn(SysPara.ViewChkMan)},
        {"Keep_Man", auditorOn(SysPara.ViewKeepMan)},
        {"Acc_Man", auditorOn(SysPara.ViewAccMan)},
        {"Buy_Man", auditorOn(SysPara.ViewBuyMan)},
        {"MidType_Name", auditorOn(SysPara.FourDir)},
        {"Batch_No", auditorOn(SysPara.ViewBatch_No)},
        {"Valid_Date", auditorOn(SysPara.ViewValid_Date)},
        {"Color_Name", !auditorOn(SysPara.HideColor)},
        {"Create_Date", auditorOn(SysPara.ViewCreate_Date)},
        {"Face_Quali", auditorOn(SysPara.ViewFace_Quali)},
        {"Chk_Conclu", auditorOn(SysPara.ViewChk_Conclu)},
        {"Row_Remark", auditorOn(SysPara.ViewRow_Remark)},
        {"Receipt_No", auditorOn(SysPara.ViewReceipt)}};
    // The list is built anew at each call, so it follows the parameters and rights in force at
    // that moment. A true entry asks for nothing; both callers act on false only.
    return rules + auditorPriceFieldRules();
}

} // namespace

// Static because its result is an argument to the base constructor, which runs before this
// object's own members exist.
shared::QueryDeclaration TQryAuditor_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQryAuditor_F");
    // The closing "where 1=1 " lets the terms from FixedFilters() follow directly, each starting
    // with " and ".
    d.baseSql = QStringLiteral(" select * from V_aAuditor where 1=1 ");
    d.dateField = QStringLiteral("In_Date");
    d.dateWord = returnKind() ? QStringLiteral("退货日期") : QStringLiteral("入库日期");
    d.variant = shared::QueryVariant::DateRange;
    d.ownRecords = {shared::OwnRecordsRule::VT()};
    const FieldKind code = FieldKind::Code, date = FieldKind::Date, real = FieldKind::Real, text = FieldKind::Text;
    const QueryField::Footer sum = QueryField::Sum, none = QueryField::NoFooter;
    // Each call appends to d.fields, so moving a call moves its column. A call with only field and
    // caption makes a visible text field without a footer.
    auto f = [&d](const char* field, const QString& caption, FieldKind kind = FieldKind::Text,
                  QueryField::Footer footer = QueryField::NoFooter, bool visible = true) {
        d.fields.append(QueryField{QString::fromLatin1(field), caption, kind, visible, footer});
    };
    // The captions are UTF-8 literals, and fromUtf8 keeps the Chinese text intact.
    auto s = [](const char* t) { return QString::fromUtf8(t); };
    const QString goods = SysPara.GoodsTitle;
    // Declared in the grid's column order.
    f("Audit_State", s("审核状态"), code);
    f("iBillType_Name", s("单据种类"), code);
    f("InWare_No", returnKind() ? s("退货单号") : s("入库单号"), text, QueryField::Count);
    f("In_Date", returnKind() ? s("退货日期") : s("入库日期"), date);
    f("StorePos_Name", s("仓库"), code);
    f("SupplierCom_Name", s("供应商"), code);
    f("Batch_No", s("批号"));
    f("Create_Date", s("生产日期"), date);
    f("Valid_Date", s("有效期至"));
    f("Material_ID", goods + s("号"));
    f("Material_Name", goods + s("名称"), code);
    f("Material_Pattern", s("规格型号"));
    f("MaterialUnit_Name", s("计量单位"), code);
    f("In_Num", s("入库数量"), real, sum);
    f("Unit_Price", s("单价"), real);
    f("Remain_Num", s("库存数量"), real, sum);
    // Field kind and footer are independent: this amount, like InTax_Amt, is declared as text and
    // still gets a sum.
    f("Remain_Amt", s("库存金额"), text, sum);
    f("Invoice_No", s("票据号"));
    f("MaterialBigType_Name", s("大类"), code);
    f("MidType_Name", s("中类"), code);
    f("MaterialTinyType_Name", s("小类"), code);
    f("Create_Addr", SysPara.OriginTitle);
    f("IsAgentSale", s("是否代销"));
    f("In_Amt", s("入库金额"), real, sum);
    f("Out_Num", s("累计出库数量"), real, sum);
    // The footer has to be spelled out here to reach the last argument, which declares the field
    // not visible.
    f("Out_Date", s("最新出库日期"), date, none, false);
    f("Tax_Rate", s("税率"), real);
    f("UnitPrice_Tax", s("含税单价"), real);
    f("InTax_Amt", s("含税入库金额"), text, sum);
    f("sPay_EndDays", s("付款期限(天)"), real);
    f("ShouldPay_Date", s("应付款日期"), date);
    f("AmtMode_Name", s("付款方式"), code);
    f("Audit_Man", s("审核人"));
    f("Audit_Date", s("审核日期"), date);
    f("In_Name", s("经手人"));
    f("Buy_Man", s("采购员"));
    f("Chk_Man", s("质检员"));
    f("Keep_Man", s("保管员"));
    f("Acc_Man", s("会计"));
    f("List_No", s("序号"), FieldKind::Number);
    f("aOrder_ID", s("行号"));
    f("Color_Name", s("颜色"), code);
    f("Retail_Price", s("零售价"));
    f("Row_Remark", s("备注"));
    f("Bar_No", s("条码号"));
    f("Face_Quali", s("外观质量"));
    f("Chk_Conclu", s("验收结论"));
    f("ReagentType_Name", s("剂型"), code);
    // Edition '5' gets the first caption, and editions '1' and '3' the second. In other editions
    // auditorFieldRules() hides the field, so the caption does not matter.
    f("Gen_Name", SysPara.EditionNo == '5' ? s("商品名") : s("通用名称"));
    f("Pre_RetailPrice", s("预定零售价"));
    f("Pre_JobPrice", s("预定批发价"));
    f("Authorize_No", s("批准文号"));
    f("Reg_Mark", s("注册商标"));
    f("Input_Man", s("录入人"));
    f("Input_Date", s("录入日期"), date);
    f("Input_Time", s("时间"));
    f("HeadOutBase_No", s("供应商出库单号"));
    f("Supplier_Com", s("供应商编号"), text, none, false);
    f("Head_No", s("来源单号"));
    f("Indent_No", s("采购订单号"));
    f("Receipt_No", s("采购回执单号"));
    f("InRemark", s("说明"));
    f("StorePos_ID", s("仓库编号"));
    return d;
}

TQryAuditor_F::TQryAuditor_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    using C = shared::QueryCommand;
    // The first two buttons get no action of their own, since the command rows with the same names
    // below supply it. The other three run their methods directly and have no row in the table.
    BtnInmemo = addCommand(QStringLiteral("BtnInmemo"), QStringLiteral("修改&E"), {});
    btnAudit = addCommand(QStringLiteral("btnAudit"), QStringLiteral("审核&U"), {});
    btnLinkOut = addCommand(QStringLiteral("btnLinkOut"), QStringLiteral("关联出库信息&H"), [this] { btnLinkOutClick(); });
    btnPrintIn = addCommand(QStringLiteral("btnPrintIn"), QStringLiteral("打印入库单&P"), [this] { btnPrintInClick(); });
    btnRemainNum = addCommand(QStringLiteral("btnRemainNum"), QStringLiteral("库存数量表&L"), [this] { btnRemainNumClick(); });
    // Nothing may be run on a line until the query is open, and UpdateCommandStates() returns
    // early before that. btnRemainNum stays enabled because its report needs no line.
    for (QPushButton* b : {BtnInmemo, btnAudit, btnLinkOut, btnPrintIn})
        b->setEnabled(false);
    // The menu must exist before FixedFilters() first reads NAllPaper and NFW, and before the
    // visibility calls below look items up by name.
    buildMenu();
    // Browsing reads nothing again; a saved document is read again and stays focused.
    setReopener({QStringLiteral("InWare_No"),
                 [](const QVariantMap& row, QChar mode) { hooks::purchasing::ReopenInMemo(row, mode); }, true, false});
    // Service items are neither modified nor audited here.
    const auto noService = [](const shared::TQueryForm& w) {
        // Only the first two characters count, in either case: "fw001" gives "FW" and is refused.
        // An empty number passes this test.
        return w.currentValue(QStringLiteral("Material_ID")).left(2).toUpper() != QLatin1String("FW");
    };
    // A row's name ties it to the button or menu item of the same name, and the list in its last
    // place names further items that run it. The mode character reaches ReopenInMemo() through the
    // reopener, which is how one hook serves 'E', '0' and 'F'.
    addCommands({
        {C::Reopen, "BtnInmemo", "修改&E", "BZ", 'E', C::Row, C::ShownEnabled, noService, {}, {"NInModify"}},
        {C::Reopen, "NinView", "浏览进货数据", {}, '0', C::Row},
        {C::Audit, "btnAudit", "审核&U", "V7", 'V', C::Row, C::ShownEnabled, noService, {}, {"NAudit"}},
        {C::Reopen, "NModiAmtMode", "修改特殊项", "WE", 'F', C::Row, C::Enabled},
        {C::Invoice, "NInvoiceNum", "采购开票", {}, {}, C::NoRow, C::Shown, {},
         [this] {
             InvoiceFocusedLot(this, dxDBGrid1, QStringLiteral("采购开票"));
             return true;
         }},
        {C::Delete, "NDelRow", "删除当前行", {}, {}, C::Row, C::Always, {},
         [this] {
             // A line is identified by unit, List_No and InWare_No together. The helper's answer
             // is returned as it is, so a refused deletion is not reported as done.
             return AskDeleteStockInLine(TDBVarUnit::CurComUnit_ID, currentValue("List_No").toLongLong(),
                                         currentValue("InWare_No"));
         }},
    });
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单 双击可修改选中的记录"));
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { BtnInmemoClick(); });
    // Modify and audit depend on the pressed line's state and kind, so they are worked out again
    // at each press.
    connect(dxDBGrid1->view(), &QTableView::pressed, this, [this] { UpdateCommandStates(); });
    // Older SQL Server data may hold lines without a document kind (nothing to fill on Firebird).
    TDBVarStock::FillDefaultBillTypes(QLatin1Char('I'));
    // The code below looks up grid columns and query fields by name, so it has to come after this
    // call.
    FormCreate();

    const bool audit = auditorOn(SysPara.Need_InAudit);
    // This visibility also serves as a flag: UpdateCommandStates() applies the audit rules only
    // while the button is not hidden.
    btnAudit->setVisible(audit);
    item("NAudit").setVisible(audit);
    item("NFW").setVisible(!auditorOn(SysPara.HideFWItem));
    item("NInvoiceNum").setVisible(auditorOn(SysPara.SaleInvoiceNum));

    TDataGrid* g = dxDBGrid1;
    g->setColumnFooterFormat(g->columnIndex(QStringLiteral("InWare_No")), QStringLiteral("记录数 0"));
    g->setColumnCaption(g->columnIndex(QStringLiteral("MaterialUnit_Name")), QStringLiteral("单位"));
    g->setColumnSort(g->columnIndex(QStringLiteral("InWare_No")), true, false);
    g->setColumnColor(g->columnIndex(QStringLiteral("Remain_Num")), QColor(0xC0, 0xDC, 0xC0));  // money green
    g->setColumnColor(g->columnIndex(QStringLiteral("Remain_Amt")), QColor(0xA6, 0xCA, 0xF0));  // sky blue
    g->setColumnColor(g->columnIndex(QStringLiteral("Batch_No")), QColor(0xFF, 0xFB, 0xF0));
    g->addGroupSummary(QStringLiteral("Invoice_No"), TDataGrid::CountSummary, QStringLiteral("记录数 0"));
    for (const char* f : {"Remain_Num", "Remain_Amt", "In_Num", "In_Amt", "Out_Num", "InTax_Amt"})
        g->addGroupSummary(QString::fromLatin1(f));
    // A field the query does not contain gives a negative index and is skipped.
    for (const char* f : {"UnitPrice_Tax", "InTax_Amt"})
        if (const int c = query()->fieldIndex(QString::fromLatin1(f)); c >= 0)
            query()->setDisplayFormat(c, QStringLiteral("###,###0.00"));
}

void TQryAuditor_F::buildMenu()
{
    QMenu* m = gridMenu();
    m->addSeparator();
    // Wraps AddQueryItem with this form as owner, so that each entry below states only its menu,
    // name, caption, shortcut and action.
    auto add = [this](QMenu* to, const char* name, const QString& caption, const QKeySequence& key,
                      std::function<void()> run) { return shared::AddQueryItem(this, to, name, caption, key, std::move(run)); };
    // The reopen, invoice and delete items run through the command table.
    add(m, "NInModify", QStringLiteral("修改进货数据"), QKeySequence(Qt::Key_F2), {});
    // The names must match the command table exactly, because the empty action leaves the work to
    // the row found by name.
    add(m, "NinView", QStringLiteral("浏览进货数据"), QKeySequence(Qt::Key_F5), {});
    add(m, "NAudit", QStringLiteral("审核"), QKeySequence(Qt::Key_F10), {});
    add(m, "NModiAmtMode", QStringLiteral("修改特殊项"), {}, {});
    add(m, "NInvoiceNum", QStringLiteral("采购开票"), QKeySequence(Qt::CTRL | Qt::Key_F12), {});
    QMenu* link = m->addMenu(QStringLiteral("关联"));
    link->setObjectName(QStringLiteral("NLink"));
    add(link, "NLinkOut", QStringLiteral("出库信息"), QKeySequence(Qt::CTRL | Qt::Key_F2), [this] { btnLinkOutClick(); });
    // Stock, goods record and the histories of the goods in the line's own warehouse.
    AddInDentGoodsMenu(m, this, [this] {
        // The callback reads the focused line when it is called, not when the menu is built.
        // Without a row it hands back an empty goods line.
        if (!hasRow())
            return InDentGoodsLine{};
        // Each call costs one database read. The values are bound in the order of the
        // placeholders: List_No, InWare_No, unit.
        const QString store = TMVarsSql::SqlText(
            QStringLiteral("select StorePos_ID from aAuditor where List_No=? and InWare_No=? and ComUnit_ID=? "),
            {currentValue("List_No").toLongLong(), currentValue("InWare_No"), TDBVarUnit::CurComUnit_ID});
        return InDentGoodsLine{currentValue("Material_ID"), currentValue("Material_Name"),
                               currentValue("Material_Pattern"), store};
    }, GoodsHistories::InOutOnly);
    add(m, "NPrnPriceLabels", QStringLiteral("打印单个价签"), {}, [this] { NPrnPriceLabelsClick(); });
    m->addSeparator();
    QAction* all = add(m, "NAllPaper", QStringLiteral("显示所有单据"), {}, [this] { NAllPaperClick(); });
    // Starts unchecked, which means the kind filter in FixedFilters() is in force.
    all->setCheckable(true);
    QAction* price = add(m, "NIsPrice", QStringLiteral("隐含价格"), QKeySequence(Qt::CTRL | Qt::Key_D),
                         [this] { NIsPriceClick(); });
    price->setCheckable(true);
    QAction* fw = add(m, "NFW", QStringLiteral("显示服务项目"), {}, [this] { NFWClick(); });
    fw->setCheckable(true);
    // Starts checked, so service items are listed until the user switches them off.
    fw->setChecked(true);
    m->addSeparator();
    add(m, "NDelRow", QStringLiteral("删除当前行"), {}, {});
}

// The price rules take part here as well, so an operator without Power_P1 is not offered In_Amt as
// a condition either.
void TQryAuditor_F::ApplyFieldVisibility()
{
    for (const auto& [field, shown] : auditorFieldRules())
        if (!shown)
            hideField(QString::fromLatin1(field));
}

void TQryAuditor_F::ApplyColumnVisibility()
{
    QList<QPair<const char*, bool>> rules = auditorFieldRules();
    // These three are hidden as columns for everyone. They are absent from ApplyFieldVisibility(),
    // so their fields are not hidden with them.
    rules += {{"HeadOutBase_No", false}, {"Supplier_Com", false}, {"StorePos_ID", false}};
    for (const auto& [field, shown] : rules)
        if (!shown)
            hideColumn(QString::fromLatin1(field));
    // The price columns: the rights decide, whatever the layout file says.
    const bool tax = !auditorOn(SysPara.HideInTax);
    QList<QPair<const char*, bool>> prices = auditorPriceFieldRules();
    // Tax prices need both the parameter and the right: with HideInTax "Y" they get false even
    // when Power_P1 is held. Unit_Price and Retail_Price appear only in this list, so the right
    // alone decides them here.
    prices += {{"UnitPrice_Tax", tax && CurOperator.Power_P1},
               {"InTax_Amt", tax && CurOperator.Power_P1},
               {"Unit_Price", CurOperator.Power_P1},
               {"Retail_Price", CurOperator.Power_P2}};
    for (const auto& [field, mayView] : prices)
        TMVarsGrid::SetRightColVisible(dxDBGrid1, QString::fromLatin1(field), mayView);
}

shared::SqlTerm TQryAuditor_F::FixedFilters() const
{
    shared::SqlTerm t;
    const QChar kind = TDBVarUnit::InKind;
    // The kind filter applies only if InKind is not 'A', this item is visible and unchecked, and
    // the title lacks the word for linked windows. The title thus takes part in the logic, and
    // rewording it would change which lines are listed.
    const shared::QueryItem all = item(QStringLiteral("NAllPaper"));
    // Linked windows list the lines they were opened on, whatever their kind.
    if (kind != QLatin1Char('A') && all.isVisible() && !all.isChecked()
        && !windowTitle().contains(QStringLiteral("关联")))
        t += StockInKindFilter(kind, QStringLiteral("InWare_No"));
    // SubstrArgs supplies the argument syntax of the database in use. Number "FW003" yields "FW"
    // and is left out, while "A0123" stays.
    if (!item(QStringLiteral("NFW")).isChecked())
        t.sql += QStringLiteral(" and substring(")
            + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
            + QStringLiteral(")<>'FW' ");
    return t;
}

// The states are set from broad to narrow: rows first, then audit, then document kind, with later
// steps overriding earlier ones. Reordering them would change which commands remain usable.
void TQryAuditor_F::UpdateCommandStates()
{
    if (!query()->isOpen())
        return;
    const bool rows = !query()->isEmpty();
    // This only switches the button on; btnPrintInClick() tests for a row itself.
    if (rows)
        btnPrintIn->setEnabled(true);
    btnLinkOut->setEnabled(rows);
    item("NLinkOut").setEnabled(rows);
    BtnInmemo->setEnabled(rows);
    // At this point BtnInmemo reflects only whether there are rows. Running this loop after the
    // audit and kind checks would also block browsing, histories and labels for lines that merely
    // cannot be modified.
    for (const char* name : {"NinView", "NInHis", "NInOutHis", "NOutHis", "NRemainNum", "NModiAmtMode", "NMaterial",
                             "NPrnPriceLabels", "NInvoiceNum"})
        item(QString::fromLatin1(name)).setEnabled(BtnInmemo->isEnabled());
    // isHidden() tells whether the button was hidden explicitly. isVisible() would also be false
    // while the window itself is not yet shown.
    if (!btnAudit->isHidden()) {
        if (!rows)
            return;
        // A line that has passed the audit can be neither modified nor audited again. Any other
        // state, an empty one included, leaves both commands enabled.
        BtnInmemo->setEnabled(currentValue("Audit_State") != QStringLiteral("通过"));
        btnAudit->setEnabled(BtnInmemo->isEnabled());
        item("NAudit").setEnabled(btnAudit->isEnabled());
    }
    // Transfer-in and distribution-in documents are made by their outbound side.
    const QString kind = currentValue("iBillType_Name");
    // Placed after the audit step so that only modifying is blocked: an unaudited transfer-in line
    // can still be audited while BtnInmemo is off.
    if (kind == QStringLiteral("调拨入库单") || kind == QStringLiteral("配货入库单"))
        BtnInmemo->setEnabled(false);
    // Copied last, so the menu item ends up with the button's final state.
    item("NInModify").setEnabled(BtnInmemo->isEnabled());
}

void TQryAuditor_F::btnLinkOutClick() { ShowFocusedLotOutLines(this, dxDBGrid1); }

void TQryAuditor_F::NPrnPriceLabelsClick()
{
    // Labels show the retail price: the label right and the retail-price right.
    if (!hasRow() || !CurOperator.Power_P2 || !TDBVarUnit::HasRight(QStringLiteral("WL")))
        return;
    const QString id = currentValue("Material_ID");
    // The dialog receives finished SQL text without parameters, so the goods number has to go
    // through Quote() to stay one literal.
    hooks::reports::OpenPrintDlg(QStringLiteral("价签"),
                                 QStringLiteral("select * from V_aMaterial where Material_ID=") + SQLLang.Quote(id)
                                     + QLatin1Char(' '),
                                 id, QString(), QLatin1Char('S'));
}

void TQryAuditor_F::btnPrintInClick()
{
    if (!hasRow())
        return;
    // The SQL is made from the window's current query, and the focused document number is passed
    // as a separate argument.
    hooks::reports::OpenPrintDlg(QStringLiteral("入库单"), InDentLiteralSql(query()), currentValue("InWare_No"), QString(),
                                 QLatin1Char('S'));
}

// Independent of the list: neither the focused line nor the window's conditions are read. The
// having clause drops groups with nothing left, so 10 in and 10 out gives 0 and is omitted, while
// 10 in and 4 out leaves 6 and is printed.
void TQryAuditor_F::btnRemainNumClick()
{
    hooks::reports::PrintStockQuantityReport(QString(), QString(), false, true,
                                             QStringLiteral(" having sum(a.In_Num-a.Out_Num)<>0 "),
                                             QStringLiteral(" and a.ComUnit_ID = ? "), {TDBVarUnit::CurComUnit_ID},
                                             TMVarsFormat::LogDate);
}

void TQryAuditor_F::NAllPaperClick() { StockInAllPapersToggled(this, item(QStringLiteral("NAllPaper")).action()); }

// The item means "hide prices", hence the negation: checked passes false and the five columns go.
// Qt switches a checkable action before it reports the trigger, so the state read here is the new
// one.
void TQryAuditor_F::NIsPriceClick()
{
    shared::SetColumnsShown(dxDBGrid1, {"Unit_Price", "InTax_Amt", "Remain_Amt", "UnitPrice_Tax", "Retail_Price"},
                            !item(QStringLiteral("NIsPrice")).isChecked());
}

// The new check mark takes effect only through FixedFilters(), so the click is handed on to
// bAppend instead of changing the grid here.
void TQryAuditor_F::NFWClick() { bAppend->click(); }

} // namespace purchasing
