/*
 * Browses sales-out documents, or returns when OutKind is 'Y', with the focused document's lines
 * in a lower grid. The options in SysPara are turned into rules of field and shown or not; the
 * same rules choose the columns the SQL reads and the columns and search fields that are hidden.
 * The constructor builds menus, lines and warning panel, then ties the commands to them by name.
 * UpdateCommandStates enables commands for the whole list, and LinesShown narrows them for the
 * focused document. With the warning panel showing, the list comes from the collection filter
 * instead of the search.
 */
#include "sales/tqrybillout_f.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVariantMap>
#include <QVBoxLayout>
#include <iterator>

#include "core/coderesult.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/masterdata.h"
#include "core/hooks/reports.h"
#include "core/hooks/sales.h"
#include "core/operator.h"
#include "core/placeholderform.h"
#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tdbvar_guards.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/billoutsql.h"
#include "sales/outlinecommands.h"
#include "sales/outlinedelete.h"
#include "sales/tqryoutmemo_f.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/query/querycommands.h"
#include "shared/query/warnpanel.h"

using shared::FieldKind;
using shared::QueryField;

namespace sales {

namespace {

// Options count as on only when they hold exactly Y; empty, lower case or anything else is off.
bool billOutOn(const QString& value) { return value == QLatin1String("Y"); }

bool billOutRepair() { return SysPara.EditionNo == '4'; }

bool billOutMedicine() { return SysPara.EditionNo == '1' || SysPara.EditionNo == '3' || SysPara.EditionNo == '5'; }

// Reads the shared OutKind at the moment of the call, so the captions fixed by declaration()
// follow the kind set when the window is built.
bool billOutReturns() { return TDBVarUnit::OutKind == QLatin1Char('Y'); }

// What the commands read of the focused document, whether shown or not.
// (The sales-out window takes its header from the row it is reopened with.)
const char* const kBillOutCommandFields[] = {
    "OutBase_No", "oBillType_Name", "oBillType_ID", "Audit_State", "Audit_Man", "Audit_Date", "CurState", "Fix_No",
    "Car_No",     "Car_KM",         "Head_No",      "Client_ID2",  "Hold_No",   "Pact_No",    "AmtMode_Name", "OShould_Amt",
    "OReal_Amt",  "Input_Man",      "PerOut_Date",  "Invoice_No",  "OutRemark", "Out_Name"};
// The lines' own: the commands' keys and texts.
const char* const kBillOutLineCommandFields[] = {"Order_ID", "Material_ID", "Material_Name", "Material_Pattern",
                                                 "Out_UnitPrice", "PerOut_Num", "outList_No", "OutInWare_No"};
// Car_Type comes first for a reason of use: ApplyCarColumns tests that column and hides all five
// with it.
const char* const kBillOutCarColumns[] = {"Car_Type", "Car_No", "Car_KM", "Fix_No", "DrawMate_Man"};
// This is also the order of the columns in the lower grid, as buildLines adds them one by one from
// here.
const char* const kBillOutLineFields[] = {
    "Order_ID",   "RowNo",         "Material_ID",     "Material_Name",  "MaterialUnit_Name",    "In_Date",
    "PerOut_Num", "Out_UnitPrice", "Retail_Price",    "In_Amt",         "CurOut_Amt",           "CardFee",
    "InvoiceFee", "Profit_Amt",    "Out_Agio",        "StorePos_Name",  "Sell_Amt",             "Batch_No",
    "Valid_Date", "Create_Date",   "Material_Pattern", "Color_Name",    "Create_Addr",          "OBat_No",
    "Row_Remark", "Bar_No",        "Out_Tax",         "MaterialBigType_Name", "MaterialTinyType_Name", "FitPrice",
    "MidType_Name", "ReagentType_Name", "IsAgentSale", "outList_No",   "OutInWare_No",         "Protect_Month",
    "Score_Amt",  "InvoiceState"};
// The documents' money columns. They are declared as prices for the base class and shown only with
// the operator's Power_P2.
const QStringList kBillOutPriceDocs{"OShould_Amt", "OReal_Amt", "Owe_Amt"};

shared::DocLinesDeclaration billOutLines()
{
    shared::DocLinesDeclaration d;
    d.keyField = QStringLiteral("OutBase_No");  // the statement follows the shown columns (buildLines)
    d.priceDocuments = kBillOutPriceDocs;
    d.priceLines = QStringList{"Retail_Price", "Sell_Amt", "Out_UnitPrice", "FitPrice", "In_Amt", "CurOut_Amt", "Out_Agio"};
    return d;
}

QStringList billOutShown(const QList<QueryField>& fields, const QList<QPair<QString, bool>>& rules,
                         const char* const* always, int alwaysCount)
{
    // Builds the column list for a statement in the order of the fields, less those a rule hides.
    // The fields in always are then added once each, even if a rule hid them. With NeedAudit off,
    // Audit_State is dropped by its rule but comes back through kBillOutCommandFields, because the
    // commands read it; a hidden Chk_Man stays out, since no command needs it.
    QStringList hidden;
    for (const auto& [field, shown] : rules)
        if (!shown)
            hidden << field;
    QStringList out;
    for (const QueryField& f : fields)
        if (f.visible && !hidden.contains(f.fieldName))
            out << f.fieldName;
    for (int i = 0; i < alwaysCount; ++i)
        if (!out.contains(QLatin1String(always[i])))
            out << QString::fromLatin1(always[i]);
    return out;
}

// The lines' captions: those of the line query, with the wholesale words under JobPriceSale.
QList<QueryField> billOutLineFields()
{
    // The captions are taken from the line query, so the same field reads alike in both windows. A
    // field unknown there shows its own name as caption.
    QHash<QString, QString> captions;
    for (const QueryField& f : TQryOutMemo_F::declaration().fields)
        captions.insert(f.fieldName, f.caption);
    const bool job = billOutOn(SysPara.JobPriceSale);
    QList<QueryField> out;
    for (const char* name : kBillOutLineFields) {
        QueryField f;
        f.fieldName = QString::fromLatin1(name);
        f.caption = captions.value(f.fieldName, f.fieldName);
        if (job && f.fieldName == QLatin1String("Sell_Amt"))
            f.caption = QStringLiteral("批发金额");
        out << f;
    }
    return out;
}

// Firebird data always has its document kinds.
void noBillTypesToFill(QChar) {}

} // namespace

QList<QPair<QString, bool>> BillOutFieldRules()
{
    // Each pair says whether the options let a field be seen. The operator's rights play no part
    // here; BillOutColumnRules adds them for the upper grid. declaration() uses these pairs to
    // choose what is read, and ApplyFieldVisibility to hide search fields.
    const bool repair = billOutRepair();
    const bool storeFix = billOutOn(SysPara.Store_Fix);
    const bool audit = billOutOn(SysPara.NeedAudit);
    QList<QPair<QString, bool>> rules;
    auto r = [&rules](const char* field, bool shown) { rules.append({QString::fromLatin1(field), shown}); };
    r("Get_Days", billOutOn(SysPara.ViewGetDays));
    r("DuePay_Date", billOutOn(SysPara.ViewGetDays));
    for (const char* f : kBillOutCarColumns)
        r(f, repair);
    // The repairman, the state and the settlement date belong to a workshop with its own store.
    r("Work_Man", repair && storeFix);
    // Although hidden outside such a workshop, CurState is still read: the delete commands and
    // LinesShown ask for it, so it stands in kBillOutCommandFields.
    r("CurState", repair && storeFix);
    r("Settle_Date", repair && storeFix);
    r("Hold_No", billOutOn(SysPara.ViewHold));
    r("Pact_No", billOutOn(SysPara.ViewPact));
    r("AmtMode_Name", !billOutOn(SysPara.HideAmtMode));
    r("Leaguer_Card", !billOutOn(SysPara.HideScore));
    r("MediFlow_Code", billOutMedicine());
    // The patient number needs edition '1' alone, while MediFlow_Code above also shows in editions
    // '3' and '5'.
    r("RecMedi_No", SysPara.EditionNo == '1');
    r("Audit_Man", audit);
    r("Audit_Date", audit);
    r("Audit_State", audit);
    r("Co_Seller", billOutOn(SysPara.ViewSeller));
    r("Chk_Man", billOutOn(SysPara.ViewChkMan));
    r("Keep_Man", billOutOn(SysPara.ViewKeepMan));
    r("Acc_Man", billOutOn(SysPara.ViewAccMan));
    r("Check_Man", billOutOn(SysPara.OutReCheckMan));
    r("TrafficMode_Name", billOutOn(SysPara.ViewTraffic));
    r("Traffic_Fee", billOutOn(SysPara.ViewTraffic));
    r("Traffic_ToAmt", billOutOn(SysPara.ViewTraffic));
    r("Receive_Man", billOutOn(SysPara.ViewReceiveMan));
    r("IS_Invoice", billOutOn(SysPara.ProfitRidInvoice));
    r("oBizType_Name", billOutOn(SysPara.ViewBizType));
    return rules;
}

QList<QPair<QString, bool>> BillOutColumnRules()
{
    // Starts from the field rules and adds what concerns only the grid: the handler's name and the
    // money columns. declaration() does not use these additions, so they have no effect on what is
    // read.
    QList<QPair<QString, bool>> rules = BillOutFieldRules();
    rules.append({QStringLiteral("Out_Name"), !billOutOn(SysPara.HideHandleMan)});
    for (const QString& f : kBillOutPriceDocs)
        rules.append({f, CurOperator.Power_P2});
    return rules;
}

QList<QPair<QString, bool>> BillOutLineRules()
{
    QList<QPair<QString, bool>> rules;
    auto r = [&rules](const char* field, bool shown) { rules.append({QString::fromLatin1(field), shown}); };
    // Order_ID and outList_No are never shown but always read: the line commands need them as
    // keys, so both are in kBillOutLineCommandFields.
    r("Order_ID", false);
    r("outList_No", false);
    r("InvoiceState", billOutOn(SysPara.SaleInvoiceNum));
    r("OBat_No", billOutOn(SysPara.OBatchNo));
    r("Protect_Month", billOutOn(SysPara.OutProtectMonth));
    r("IsAgentSale", billOutOn(SysPara.AgentSale));
    r("MidType_Name", billOutOn(SysPara.FourDir));
    r("Batch_No", billOutOn(SysPara.ViewBatch_No));
    r("Valid_Date", billOutOn(SysPara.ViewValid_Date));
    r("Create_Date", billOutOn(SysPara.ViewCreate_Date));
    r("ReagentType_Name", billOutMedicine());
    r("Color_Name", !billOutOn(SysPara.HideColor));
    r("Row_Remark", billOutOn(SysPara.ViewRow_Remark));
    r("StorePos_Name", billOutOn(SysPara.MutiStoreOut));
    r("Score_Amt", !billOutOn(SysPara.HideScore));
    r("FitPrice", billOutOn(SysPara.CacuFitPrice));
    // Either of the two tax options is enough to show the column.
    r("Out_Tax", billOutOn(SysPara.ViewOutTax) || billOutOn(SysPara.OutMemoTax));
    r("Bar_No", billOutOn(SysPara.ScanBar));
    // The price rules come from a method of their own because ApplyColumnVisibility applies them a
    // second time through SetRightColVisible.
    rules += BillOutLinePriceRules();
    return rules;
}

QList<QPair<QString, bool>> BillOutLinePriceRules()
{
    const bool p2 = CurOperator.Power_P2;
    QList<QPair<QString, bool>> rules;
    auto r = [&rules](const char* field, bool shown) { rules.append({QString::fromLatin1(field), shown}); };
    r("In_Amt", CurOperator.Power_P1);
    for (const char* f : {"Retail_Price", "CurOut_Amt", "Out_UnitPrice", "Sell_Amt"})
        r(f, p2);
    // The discount needs two rights at once: with Power_P2 but without Power_P5 the prices show
    // and the discount does not.
    r("Out_Agio", p2 && CurOperator.Power_P5);
    r("Profit_Amt", CurOperator.Power_P6);
    // The two fee columns depend on an option and on the price right together, so turning the
    // option on does not show them to an operator without Power_P2.
    r("CardFee", billOutOn(SysPara.ProfitRidCard) && p2);
    r("InvoiceFee", billOutOn(SysPara.ProfitRidInvoice) && p2);
    return rules;
}

shared::QueryDeclaration TQryBillOut_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQryBillOut_F");
    d.dateField = QStringLiteral("PerOut_Date");
    d.dateWord = billOutReturns() ? QStringLiteral("退货日期") : QStringLiteral("出库日期");
    d.variant = shared::QueryVariant::DateRangeCarPlate;
    const FieldKind code = FieldKind::Code, date = FieldKind::Date, num = FieldKind::Number, text = FieldKind::Text;
    const QueryField::Footer sum = QueryField::Sum;
    // Number and date get the wording of returns or of deliveries here; setDateWords changes the
    // same words later when the list switches between kinds.
    const bool returns = billOutReturns();
    d.field("CurState", "当前状态");
    d.field("Audit_State", "审核状态", code);
    d.field("IS_Invoice", "是否开票");
    d.field("oBillType_Name", "单据种类", code);
    d.field("OutBase_No", returns ? "退货单号" : "出库单号", text, true, QueryField::Count);
    d.field("PerOut_Date", returns ? "退货日期" : "出库日期", date);
    d.field("StorePos_Name", "仓库", code);
    d.field("Invoice_No", "票据号");
    d.field("ClientType_Name", "客户类别", code);
    d.field("Client_Property", "客户属性");
    d.field("Get_Days", "收款天数", num);
    d.field("DuePay_Date", "收款截至日期", date);
    d.field("Client_ID2", "客户编号");
    d.field("Client_Name", "客户", code);
    d.field("OShould_Amt", "应收金额", num, true, sum);
    d.field("OReal_Amt", "实收金额", num, true, sum);
    d.field("Owe_Amt", "未收款", num, true, sum);
    // The shop may have its own word for the salesperson; an empty SellerTitle falls back to 业务员.
    d.fields.append(QueryField{QStringLiteral("Co_Seller"),
                               SysPara.SellerTitle.isEmpty() ? QStringLiteral("业务员") : SysPara.SellerTitle});
    d.field("Audit_Date", "审核日期", date);
    d.field("Audit_Man", "审核人");
    d.field("AmtMode_Name", "付款方式", code);
    d.field("oBizType_Name", "业务类型", code);
    d.field("TrafficMode_Name", "运输方式", code);
    d.field("Traffic_Fee", "运费", num, true, sum);
    d.field("Traffic_ToAmt", "运费算应收");
    d.field("City_Name", "城市", code);
    d.field("Receive_Man", "收货人");
    d.field("Fix_No", "报修单号");
    d.field("Car_No", "车牌号");
    d.field("Car_Type", "车型");
    d.field("Car_KM", "行驶里程", num);
    d.field("Work_Man", "主修工");
    d.field("Settle_Date", "结算日期", date);
    d.field("Out_Name", "经手人");
    d.field("Check_Man", "复核员");
    d.field("Chk_Man", "质检员");
    d.field("Keep_Man", "保管员");
    d.field("Acc_Man", "会计");
    d.field("Input_Man", "录入人");
    d.field("Input_Date", "录入日期", date);
    d.field("Input_Time", "时间");
    d.field("Input_DateTime", "录入时间");
    d.field("Price_No", "报价单号");
    d.field("Pact_No", "合同编号");
    d.field("Hold_No", "预留单号");
    d.field("Head_No", "来源单号");
    d.field("RecMedi_No", "病历号");
    d.field("Leaguer_Card", "会员卡号", text, false);
    d.field("OutRemark", "说明");
    d.field("DrawMate_Man", "领料人");
    d.field("MediFlow_Code", "药品流通监管码");
    // The statement is made last because it walks the fields declared above. A field added after
    // this line would have a column but would not be read.
    d.baseSql = BillOutDocumentSql(billOutShown(d.fields, BillOutFieldRules(), kBillOutCommandFields,
                                                int(std::size(kBillOutCommandFields))));
    return d;
}

TQryBillOut_F::TQryBillOut_F(QWidget* parent) : TDocLinesQueryForm(declaration(), billOutLines(), parent)
{
    using C = shared::QueryCommand;
    // The handlers of these two buttons are empty because the command table further down binds
    // them by name.
    BtnOutmemo = addCommand(QStringLiteral("BtnOutmemo"), QStringLiteral("修改&E"), {});
    btnAudit = addCommand(QStringLiteral("btnAudit"), QStringLiteral("审核&U"), {});
    btnPrintOut = addCommand(QStringLiteral("btnPrintOut"), QStringLiteral("打印出库单&P"), [this] { btnPrintOutClick(); });
    btnPrintSettle =
        addCommand(QStringLiteral("btnPrintSettle"), QStringLiteral("打印结算单&B"), [this] { btnPrintSettleClick(); });
    btnGetCarInfor =
        addCommand(QStringLiteral("btnGetCarInfor"), QStringLiteral("带回报修信息&G"), [this] { btnGetCarInforClick(); });
    // It starts hidden, and btnGetCarInforClick returns at once while it is, so the command works
    // only after the button has been shown.
    btnGetCarInfor->setVisible(false);
    btnPopMenu = addCommand(QStringLiteral("btnPopMenu"), QStringLiteral(" 功能&L →"), [] {});
    auto* pop = new QMenu(btnPopMenu);
    pop->setObjectName(QStringLiteral("pmFunc"));
    QAction* list = pop->addAction(QStringLiteral("发票清单(多单)"));
    list->setObjectName(QStringLiteral("NInvoiceList"));
    connect(list, &QAction::triggered, this, [this] { NInvoiceListClick(); });
    connect(btnPopMenu, &QPushButton::clicked, this,
            [this, pop] { pop->popup(btnPopMenu->mapToGlobal(btnPopMenu->rect().bottomRight())); });
    // Nothing can be edited or printed before a query has run. UpdateCommandStates enables the
    // first four once there are rows, and LinesShown decides about btnGetCarInfor.
    for (QPushButton* b : {BtnOutmemo, btnAudit, btnPrintOut, btnPrintSettle, btnGetCarInfor})
        b->setEnabled(false);
    // The three builders come before addCommands, as its table names menu items such as NOutModify
    // and NDelRow that they create.
    buildDocumentMenu();
    buildLines();
    buildWarnPanel();
    // The reopener has the window saved; the list is read again and stands on the same document.
    setReopener({QStringLiteral("OutBase_No"),
                 [](const QVariantMap& row, QChar mode) { hooks::sales::ReopenOutMemo(row, mode); }});
    addCommands({
        {C::Reopen, "BtnOutmemo", "修改&E", "BY", 'E', C::Row, C::ShownEnabled, {}, {}, {"NOutModify"}},
        {C::Reopen, "NOutView", "浏览出货明细", {}, '0', C::Row, C::Enabled},
        {C::Audit, "btnAudit", "审核&U", "V8", 'V', C::Row, C::ShownEnabled, {}, {}, {"NAudit"}},
        {C::Reopen, "NModiAmtMode", "修改特殊项", "W6", 'F', C::Row, C::Enabled},
        {C::Delete, "NDel", "删除当前单据", {}, {}, C::Row, C::Shown, {},
         [this] {
             // The question before the delete draws on the reservation, the state and the amounts.
             // Options may hide some of these columns, so every field used here has to stay in
             // kBillOutCommandFields.
             return AskDeleteOutDocument(TDBVarUnit::CurComUnit_ID,
                                         OutDocRow{currentDocument("OutBase_No"), currentDocument("oBillType_Name"),
                                                   currentDocument("Hold_No"), currentDocument("CurState"),
                                                   currentDocument("OShould_Amt"), currentDocument("OReal_Amt")});
         }},
        {C::Delete, "NDelRow", "删除当前行", {}, {}, C::Line, C::Always, {},
         [this] {
             // A line does not carry its document's kind, payment method, reservation or state, so
             // the row is put together from both grids: key, quantity and unit price from the
             // line, the rest from the focused document.
             const OutLineRow row{currentLine("Order_ID"),          currentDocument("OutBase_No"),
                                  currentDocument("oBillType_Name"), currentDocument("AmtMode_Name"),
                                  currentDocument("Hold_No"),        currentDocument("Pact_No"),
                                  currentDocument("CurState"),       currentLine("PerOut_Num"),
                                  currentLine("Out_UnitPrice")};
             return AskDeleteOutLine(TDBVarUnit::CurComUnit_ID, row, true);
         }},
        {C::Invoice, "NInvoiceNum", "按行销售开票", {}, {}, C::Row, C::Shown, {},
         [this] {
             InvoiceOutLine(this, dxDBGrid2, QStringLiteral("按行销售开票"), currentDocument("OutBase_No"));
             // Reports true however the invoice window was left, as InvoiceOutLine's outcome is
             // not looked at here.
             return true;
         }},
    });
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单 双击可修改选中的记录"));
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { BtnOutmemoClick(); });
    // Enter in the plate box presses bAppend, but only with a plate in it; a box of blanks does
    // nothing.
    connect(eCar_No, &QLineEdit::returnPressed, this, [this] {
        if (!eCar_No->text().trimmed().isEmpty())
            bAppend->click();
    });
    // Older SQL Server data may hold lines without a document kind.
    core::ForDialect(&noBillTypesToFill, &TDBVarStock::FillDefaultBillTypes)(QLatin1Char('O'));
    FormCreate();

    const bool repair = billOutRepair();
    const bool audit = billOutOn(SysPara.NeedAudit);
    btnAudit->setVisible(audit);
    item(QStringLiteral("NAudit")).setVisible(audit);
    item(QStringLiteral("NLinkFix")).setVisible(repair);
    item(QStringLiteral("NLinkSettle")).setVisible(repair);
    // Setting a repair order's state by hand is kept to the ADMIN operator in the repair edition.
    // NDrawStateClick tests this item's visibility again, so hiding it also blocks the action.
    item(QStringLiteral("NFixState")).setVisible(repair && CurOperator.Operator_ID == QLatin1String("ADMIN"));
    // The settlement print is for a repair shop without a store of its own; with Store_Fix on the
    // button stays away.
    btnPrintSettle->setVisible(repair && !billOutOn(SysPara.Store_Fix));
    item(QStringLiteral("NInvoiceNum")).setVisible(billOutOn(SysPara.SaleInvoiceNum));
    item(QStringLiteral("NHoldNum")).setVisible(billOutOn(SysPara.ViewHold));
    if (billOutReturns())
        setDateWords(true);

    TDataGrid* g = dxDBGrid1;
    g->setColumnFooterFormat(g->columnIndex(QStringLiteral("OutBase_No")), QStringLiteral("记录数 0"));
    g->setColumnSort(g->columnIndex(QStringLiteral("OutBase_No")), true, false);
    g->addGroupSummary(QStringLiteral("Invoice_No"), TDataGrid::CountSummary, QStringLiteral("记录数 0"));
    for (const char* f : {"OShould_Amt", "OReal_Amt", "Owe_Amt", "Traffic_Fee"})
        g->addGroupSummary(QString::fromLatin1(f));
}

// isHidden() tells whether the panel itself was hidden, whereas isVisible() would also be false
// while the window is not yet on screen. The mode can thus be asked before the first show.
bool TQryBillOut_F::warningMode() const { return !pWarn->isHidden(); }

void TQryBillOut_F::buildDocumentMenu()
{
    // The object names given here matter: item(), the command table and openers find the entries
    // by them, so renaming one cuts its links without a compile error.
    QMenu* m = gridMenu();
    m->addSeparator()->setObjectName(QStringLiteral("N4"));
    auto add = [this](QMenu* to, const char* name, const QString& caption, const QKeySequence& key,
                      std::function<void()> run) { return shared::AddQueryItem(this, to, name, caption, key, std::move(run)); };
    // The reopen and delete items run through the command table.
    add(m, "NAudit", QStringLiteral("审核"), QKeySequence(Qt::Key_F10), {});
    add(m, "NOutView", QStringLiteral("浏览出货明细"), QKeySequence(Qt::Key_F5), {});
    add(m, "NOutModify", QStringLiteral("修改出货明细"), QKeySequence(Qt::Key_F2), {});
    add(m, "NModiAmtMode", QStringLiteral("修改特殊项"), {}, {});
    // The repair settlement's items: the launchers and browsers hide them; the settlement window
    // belongs to the repair module, which says so while it is not installed.
    for (const char* name : {"NEditSettle", "NEditSettle2", "NViewSettle"}) {
        const QString caption = QLatin1String(name) == QLatin1String("NViewSettle") ? QStringLiteral("浏览结算单")
                                                                                     : QStringLiteral("修改结算单");
        // The caption is captured by value, since the loop's variable is gone by the time the item
        // is clicked.
        add(m, name, caption, {}, [caption] { TPlaceholderForm::ShowNotInstalled(caption); })->setVisible(false);
    }
    // The menu's item carries the name, so that openers hide the whole menu.
    QMenu* link = m->addMenu(QStringLiteral("关联"));
    link->setObjectName(QStringLiteral("NLinkMenu"));
    link->menuAction()->setObjectName(QStringLiteral("NLink"));
    add(link, "NClientInfo", QStringLiteral("客户详情..."), QKeySequence(Qt::Key_F3), [this] { NClientInfoClick(); });
    add(link, "NLinkFix", QStringLiteral("报修信息"), {}, [this] { NLinkFixClick(); });
    add(link, "NLinkSettle", QStringLiteral("结算信息"), {}, [this] { NLinkSettleClick(); });
    add(link, "NHeadNo", QStringLiteral("来源单"), {}, [this] { NHeadNoClick(); });
    m->addSeparator()->setObjectName(QStringLiteral("N2"));
    add(m, "NAllPaper", QStringLiteral("显示所有单据"), {}, [this] { NAllPaperClick(); })->setCheckable(true);
    add(m, "NIsPrice", QStringLiteral("隐含价格"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { NIsPriceClick(); })
        ->setCheckable(true);
    QMenu* state = m->addMenu(QStringLiteral("修改报修单状态"));
    state->setObjectName(QStringLiteral("NFixStateMenu"));
    // The menu and its action have different names. item("NFixState") finds the action, whose
    // visibility shows or hides the whole submenu.
    state->menuAction()->setObjectName(QStringLiteral("NFixState"));
    add(state, "NDrawState", QStringLiteral("领料状态"), {}, [this] { NDrawStateClick(); });
    m->addSeparator();
    add(m, "NDel", QStringLiteral("删除当前单据"), {}, {});
}

void TQryBillOut_F::buildLines()
{
    // The grid gets a column for every line field, while the statement below reads only the shown
    // ones and the keys. A column switched off by an option therefore exists but has no data
    // behind it.
    const QList<QueryField> fields = billOutLineFields();
    for (const QueryField& f : fields)
        dxDBGrid2->addColumn(f.fieldName, f.caption);
    dxDBGrid2->setColumnFooter(dxDBGrid2->columnIndex(QStringLiteral("Material_ID")), TDataGrid::CountSummary,
                               QStringLiteral("记录数 0"));
    for (const char* f : {"PerOut_Num", "Sell_Amt", "FitPrice", "In_Amt", "CurOut_Amt", "Score_Amt", "CardFee",
                          "InvoiceFee", "Profit_Amt"})
        dxDBGrid2->setColumnFooter(dxDBGrid2->columnIndex(QString::fromLatin1(f)), TDataGrid::SumSummary);
    // Only the columns shown are read, with the joins their names need.
    setLineSql(BillOutLineSql(
        billOutShown(fields, BillOutLineRules(), kBillOutLineCommandFields, int(std::size(kBillOutLineCommandFields)))));

    // The line menu: the line query's commands, the base's "显示所有列" and export, then the delete.
    auto add = [this](QMenu* to, const char* name, const QString& caption, const QKeySequence& key,
                      std::function<void()> run) { return shared::AddQueryItem(this, to, name, caption, key, std::move(run)); };
    // Set inside the builder passed to buildLinesMenu, which has to run it before returning: the
    // connect below copies this pointer, and a copy taken earlier would be null.
    QMenu* history = nullptr;
    QMenu* menu = buildLinesMenu([&](QMenu* menu) {
        add(menu, "NInvoiceNum", QStringLiteral("按行销售开票"), {}, {});
        QMenu* link = menu->addMenu(QStringLiteral("关联"));
        link->setObjectName(QStringLiteral("NLink2"));
        add(link, "NLinkIn", QStringLiteral("入库信息"), {}, [this] { ShowOutLineReceiving(this, dxDBGrid2); });
        add(menu, "NRemainNum", QStringLiteral("库存数量"), {}, [this] { ShowOutLineStock(dxDBGrid2); });
        add(menu, "NMaterial", SysPara.GoodsTitle + QStringLiteral("字典"), {}, [this] { EditOutLineGoods(dxDBGrid2); });
        history = menu->addMenu(QStringLiteral("历史"));
        history->setObjectName(QStringLiteral("N6"));
        // Every store's history: the document's lines may come from several.
        add(history, "NInOutHis", QStringLiteral("出/入库历史"), {},
            [this] { ShowOutLineHistory(dxDBGrid2, OutLineHistory::InOut, QString()); });
        add(history, "NInHis", QStringLiteral("入库历史"), {}, [this] { ShowOutLineHistory(dxDBGrid2, OutLineHistory::In, QString()); });
        add(history, "NOutHis", QStringLiteral("出库历史"), {},
            [this] { ShowOutLineHistory(dxDBGrid2, OutLineHistory::Out, QString()); });
        add(menu, "NHoldNum", QStringLiteral("预留数量"), {}, [this] { ShowOutLineHold(dxDBGrid2); });
    });
    // Added after buildLinesMenu has returned, so the delete stands at the end of the menu, below
    // the base's own items.
    add(menu, "NDelRow", QStringLiteral("删除当前行"), {}, {});
    connect(menu, &QMenu::aboutToShow, this, [this, history] {
        // Worked out anew each time the menu opens, for the line then focused. Without a line, or
        // with a goods number that begins with FW in either case, such as fw012, the receiving,
        // stock, reservation and history entries are switched off, even if UpdateCommandStates had
        // enabled them.
        const bool stock = hasLine() && !currentLine("Material_ID").startsWith(QLatin1String("FW"), Qt::CaseInsensitive);
        item(QStringLiteral("NLinkIn")).setEnabled(stock);
        item(QStringLiteral("NRemainNum")).setEnabled(stock);
        item(QStringLiteral("NHoldNum")).setEnabled(stock);
        history->menuAction()->setEnabled(stock);
    });
    connect(dxDBGrid2->view(), &QTableView::doubleClicked, this, [this] { NInvoiceNumClick(); });
}

void TQryBillOut_F::buildWarnPanel()
{
    const shared::WarnPanel panel =
        shared::AddWarnPanel(this, QStringLiteral("btnWarnExcel"), QStringLiteral("btnWarnExit"), [this] { btnWarnQueryClick(); });
    // The panel's parts are kept in members because later steps need them: warningMode asks pWarn,
    // btnWarnQueryClick reads the days, and UpdateCommandStates enables the export.
    pWarn = panel.panel;
    eMaxDays = panel.days;
    btnOK = panel.ok;
    btnWarnExcel = panel.excel;
}

void TQryBillOut_F::ApplyFieldVisibility()
{
    // Only hides; a field whose rule says shown is left as it is, so an option switched on later
    // does not bring it back here.
    for (const auto& [field, shown] : BillOutFieldRules())
        if (!shown)
            hideField(field);
}

void TQryBillOut_F::ApplyColumnVisibility()
{
    // The order matters: option rules first, then the rights on the money columns, and
    // ApplyCarColumns last, because it looks at whether Car_Type is still visible after the rules.
    for (const auto& [field, shown] : BillOutColumnRules())
        if (!shown)
            hideColumn(field);
    for (const auto& [field, shown] : BillOutLineRules())
        if (!shown)
            TMVarsGrid::SetColVisible(dxDBGrid2, dxDBGrid2->columnIndex(field), false);
    // The rights decide the money columns, whatever the layout files say.
    for (const QString& f : kBillOutPriceDocs)
        TMVarsGrid::SetRightColVisible(dxDBGrid1, f, CurOperator.Power_P2);
    // These columns were already covered by BillOutLineRules, but there only the hidden ones were
    // acted on. Here each is passed on with its right, granted or not.
    for (const auto& [field, mayView] : BillOutLinePriceRules())
        TMVarsGrid::SetRightColVisible(dxDBGrid2, field, mayView);
    ApplyCarColumns();
}

void TQryBillOut_F::ApplyCarColumns()
{
    // columnIndex gives -1 for a column the grid does not have, which counts as not visible. The
    // rest then follows Car_Type: once it is gone, the other car columns and the plate search box
    // go as well, whatever their own state.
    const int type = dxDBGrid1->columnIndex(QStringLiteral("Car_Type"));
    const bool car = type >= 0 && dxDBGrid1->isColumnVisible(type);
    if (!car)
        for (const char* f : kBillOutCarColumns)
            hideColumn(QString::fromLatin1(f));
    // The repairman, state and settlement date need both a visible Car_Type and Store_Fix; missing
    // either one hides all three.
    if (!(car && billOutOn(SysPara.Store_Fix)))
        for (const char* f : {"Work_Man", "CurState", "Settle_Date"})
            hideColumn(QString::fromLatin1(f));
    // The plate label and box are checked for null, since they may not exist on the form.
    for (QWidget* w : {static_cast<QWidget*>(lCar_No), static_cast<QWidget*>(eCar_No)})
        if (w)
            w->setVisible(car);
}

shared::SqlTerm TQryBillOut_F::FixedFilters() const
{
    // Unlike the line query, linked views filter by the kind too.
    const shared::QueryItem all = item(QStringLiteral("NAllPaper"));
    // No filter by kind applies for kind 'A', when the item for all documents is hidden, or when
    // it is checked. An opener that hides NAllPaper thus lists every kind. Otherwise only
    // documents of the current OutKind are listed.
    if (TDBVarUnit::OutKind == QLatin1Char('A') || !all.isVisible() || all.isChecked())
        return {};
    return {OutKindFilter(TDBVarUnit::OutKind), {}};
}

shared::SqlTerm TQryBillOut_F::DocumentsSql() const
{
    // In warning mode the search conditions are left out altogether: the statement is the base
    // SQL, the company and the collection filter. Each term begins with its own "and", so the base
    // has to end in a where clause, and the values have to follow the order of the question marks.
    if (!warningMode())
        return QuerySql();
    shared::SqlTerm s = baseSql();
    s += shared::SqlTerm{QStringLiteral(" and ComUnit_ID=? "), {TDBVarUnit::CurComUnit_ID}};
    s += m_warnFilter;
    return s;
}

void TQryBillOut_F::UpdateCommandStates()
{
    // With no query open the buttons keep the disabled state the constructor gave them.
    if (!query()->isOpen())
        return;
    const bool rows = !query()->isEmpty();
    // This looks at the list as a whole. LinesShown afterwards narrows edit and audit by the
    // focused document's state, and btnGetCarInfor is left to it entirely.
    for (QPushButton* b : {BtnOutmemo, btnPrintOut, btnWarnExcel, btnPrintSettle, btnAudit})
        b->setEnabled(rows);
    for (const char* name : {"NInvoiceList", "NOutModify", "NOutView", "NModiAmtMode", "NAudit", "NInvoiceNum",
                             "NOutHis", "NRemainNum", "NMaterial", "NHoldNum", "NInHis", "NInOutHis", "NLinkIn"})
        item(QString::fromLatin1(name)).setEnabled(rows);
    item(QStringLiteral("NLink")).setEnabled(rows);
}

void TQryBillOut_F::LinesShown()
{
    // With auditing in use, a document marked 通过 or 不需审 can be neither edited nor audited, by
    // button or by menu. Any other state, an empty one included, opens all four. Without the audit
    // button the states set by UpdateCommandStates stand.
    if (!btnAudit->isHidden()) {
        const QString state = currentDocument("Audit_State");
        const bool open = state != QStringLiteral("通过") && state != QStringLiteral("不需审");
        BtnOutmemo->setEnabled(open);
        btnAudit->setEnabled(open);
        item(QStringLiteral("NOutModify")).setEnabled(open);
        item(QStringLiteral("NAudit")).setEnabled(open);
    }
    const QString fix = currentDocument("Fix_No");
    const bool settled = currentDocument("CurState") == QStringLiteral("已结算");
    item(QStringLiteral("NLinkSettle")).setEnabled(settled);
    item(QStringLiteral("NLinkFix")).setEnabled(!fix.isEmpty());
    // Repair data can be taken back only while the document is unsettled and has both a repair
    // number and a plate; a settled one enables the settlement link instead.
    btnGetCarInfor->setEnabled(!settled && !fix.isEmpty() && !currentDocument("Car_No").isEmpty());
    item(QStringLiteral("NHeadNo")).setEnabled(!currentDocument("Head_No").isEmpty());
}

void TQryBillOut_F::NClientInfoClick()
{
    if (!hasDocument() || !TDBVarUnit::HasRight(QStringLiteral("BA")))
        return;
    const QString id = currentDocument("Client_ID2");
    // Two checks come before the client window: the operator's right to the function, then whether
    // this particular client may be edited.
    if (!TDBVarGuards::CanEditClient(id))
        return;
    // The hook takes its condition as plain text without bound values, so the client and company
    // go through SQLLang.Quote.
    hooks::masterdata::EditClientOrUnit(QLatin1Char('E'),
                             QStringLiteral(" and Client_ID=") + SQLLang.Quote(id) + QStringLiteral(" and ComUnit_ID=")
                                 + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' '),
                             QStringLiteral("03"));
    // Sets the function caption to this window's title again after the client window, so that it
    // names the window the user is back in.
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TQryBillOut_F::NLinkFixClick() { ShowOutRowRepair(this, dxDBGrid1); }

void TQryBillOut_F::NLinkSettleClick() { ShowOutRowSettlement(this, dxDBGrid1); }

void TQryBillOut_F::NHeadNoClick()
{
    const QString head = currentDocument("Head_No");
    if (head.isEmpty())
        return;
    TQueryModel source;
    // The source is looked up by number within the current company only. If it is not found,
    // nothing opens and no message is given.
    if (source.open(QStringLiteral("select * from V_aOutMemo where OutBase_No=? and ComUnit_ID=? "),
                    {head, TDBVarUnit::CurComUnit_ID})
        && !source.isEmpty()) {
        QVariantMap row;
        // The row is copied field by field, so the query can be closed before the document window
        // opens.
        for (int f = 0; f < source.fieldCount(); ++f)
            row.insert(source.fieldName(f), source.value(0, f));
        source.close();
        // '0' is the same mode letter that NOutView uses to browse a document.
        hooks::sales::ReopenOutMemo(row, QLatin1Char('0'));
    }
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TQryBillOut_F::setDateWords(bool returns)
{
    // Changes the words for both date and number together, so a list never pairs a return's number
    // with a delivery's date.
    shared::SetDateAndNumberWords(this, QStringLiteral("PerOut_Date"), QStringLiteral("OutBase_No"),
                                  returns ? QStringLiteral("退货日期") : QStringLiteral("出库日期"),
                                  returns ? QStringLiteral("退货单号") : QStringLiteral("出库单号"));
}

void TQryBillOut_F::NAllPaperClick()
{
    // The action's check has toggled already.
    setDateWords(billOutReturns() && !item(QStringLiteral("NAllPaper")).isChecked());
    // No filter is set here: FixedFilters reads the item's check when the list's statement is next
    // built.
    bAppend->click();
}

void TQryBillOut_F::NDrawStateClick()
{
    const QString fix = currentDocument("Fix_No");
    // The item's visibility stands for the right to do this, so it is tested here again as well as
    // in the menu.
    if (!item(QStringLiteral("NFixState")).isVisible() || !hasDocument())
        return;
    if (TMVarsMsg::AskYesNo(QStringLiteral("严重警告！！！确实要更改该报修单的状态为领料吗？请慎重！\r\n"
                                           " 注：此操作仅限于遇到无法结算的报修单时才使用"))
        != IDYES)
        return;
    // The repair order and its sales-out documents must carry the same state, so both updates go
    // in one batch. They match by repair number within the company, so every document of that
    // order changes, not just the focused one.
    SaveBatch batch;
    const QVariantList values{fix, TDBVarUnit::CurComUnit_ID};
    batch.add(QStringLiteral("update bCarFix set CurState='O' where Fix_No = ? and ComUnit_ID=? "), values);
    batch.add(QStringLiteral("update aOutMemo set CurState='O' where Fix_No = ? and ComUnit_ID=? "), values);
    if (!TMVarsSql::ExecSaveBatch(batch))
        return;
    query()->reload();
    // The reload loses the place in the list. The row is found again by the repair number taken
    // before the batch, and then its lines are shown.
    shared::FocusRowOf(dxDBGrid1, QStringLiteral("Fix_No"), fix);
    ShowDocumentLines();
}

void TQryBillOut_F::NInvoiceListClick()
{
    if (!hasDocument())
        return;
    // The number is remembered so that the focus can return to this document after the rows are
    // gathered. The invoice list takes every document in the list, not only the focused one.
    const QString focused = currentDocument("OutBase_No");
    QStringList numbers;
    for (int r = 0; r < query()->rowCount(); ++r)
        numbers << query()->value(r, QStringLiteral("OutBase_No")).toString().trimmed();
    shared::FocusRowOf(dxDBGrid1, QStringLiteral("OutBase_No"), focused);
    hooks::reports::OpenPrintDlg(QStringLiteral("出库单"), QString(), InvoiceListNumbers(numbers), QString(),
                                 QLatin1Char('S'));
}

void TQryBillOut_F::btnPrintOutClick() { PrintOutRowDocument(dxDBGrid1); }

void TQryBillOut_F::btnPrintSettleClick()
{
    // A settlement is printed only when the focused document has lines; an unopened or empty lower
    // query makes the button do nothing.
    if (hasDocument() && lowerQuery()->isOpen() && !lowerQuery()->isEmpty())
        hooks::reports::OpenPrintDlg(QStringLiteral("结算单"), QStringLiteral(" select * from V_aOutMemo where 1=1 "),
                                     currentDocument("OutBase_No"), QString(), QLatin1Char('S'));
}

void TQryBillOut_F::btnGetCarInforClick()
{
    if (btnGetCarInfor->isHidden() || !hasDocument())
        return;
    // The state is tested again although LinesShown disables the button for a settled document, so
    // a call by another way gets a message instead of taking the data back.
    if (currentDocument("CurState") == QStringLiteral("已结算")) {
        TMVarsMsg::ShowWarning(QStringLiteral("此出库单已结算，不能回带！"));
        return;
    }
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要将 ") + currentDocument("Car_No") + QStringLiteral(" 的信息带回结算界面吗？"))
        != IDYES)
        return;
    // Makes sure that entry 0 exists, since writing to index 0 of an empty list would be out of
    // range.
    if (CodeResult.crFields.isEmpty())
        CodeResult.crFields.append(QString());
    // The repair number and AutoInFlag are both set before close(), so whoever waits for this
    // window finds them once it has gone. Answering No leaves the shared values alone.
    CodeResult.crFields[0] = currentDocument("Fix_No");
    TDBVarUnit::AutoInFlag = true;
    close();
}

void TQryBillOut_F::btnWarnQueryClick()
{
    // The collection list leads nowhere else: no price toggle, changes, deletes, all documents,
    // lines or searches.
    for (const char* name : {"NIsPrice", "NOutModify", "NModiAmtMode", "NDel", "NAllPaper", "N2", "N4", "NSearchSel",
                             "NSearchNotSel", "NHideRec", "NAllRec"})
        if (QAction* a = shared::NamedItem(this, name))
            a->setVisible(false);
    dxDBGrid2->setVisible(false);
    const int days = eMaxDays->value();
    // The days are kept in memory and in the parameter file, so the next warning query can start
    // from them.
    SysPara.OutGetDays = QString::number(days);
    TDBVarSetup::WriteAPara(QStringLiteral("LocalPara"), QStringLiteral("OutGetDays"), SysPara.OutGetDays);
    // The date of the login counts before the computer's clock, which is used only when no valid
    // login date is set.
    const QDate today = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    // The filter must be in place before RunQuery, as DocumentsSql adds m_warnFilter while the
    // panel is showing. A new number of days replaces the earlier filter and does not add to it.
    m_warnFilter = CollectionWarningFilter(today, days);
    RunQuery();
}

} // namespace sales
