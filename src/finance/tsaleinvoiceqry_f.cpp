/*
 * Declares the list of sales invoice rows and the window around it. The constructor passes the
 * fields from declaration() and the wiring from saleInvoiceQryWindow() to the shared form, then
 * runs FormCreate() and adds the group summaries. ShowDocument() builds the same class on the
 * stack and narrows it to one document. Captions follow SysPara as it stands when a window is
 * built.
 */
#include "finance/tsaleinvoiceqry_f.h"

#include <QPushButton>

#include "core/grid/tdatagrid.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/querylauncher.h"

using shared::FieldKind;
using shared::QueryField;

namespace finance {

namespace {

shared::InvoiceQryWindow saleInvoiceQryWindow()
{
    shared::InvoiceQryWindow w;
    w.modifyName = QStringLiteral("NInvoiceNum");
    w.modifyCaption = QStringLiteral("修改开票信息");
    w.dialogCaption = QStringLiteral("修改销售开票信息");
    // These four names must stay in step with the list: each is also a field that declaration()
    // appends.
    w.keyField = QStringLiteral("Order_ID");
    w.docField = QStringLiteral("OutBase_No");
    w.priceField = QStringLiteral("Out_UnitPrice");
    w.sellerField = QStringLiteral("Co_Seller");
    w.openInvoice = shared::OpenSaleInvoice;
    w.openStat = [](QWidget* caller) { shared::OpenSaleInvoiceStat(caller); };
    return w;
}

} // namespace

// Static because the constructor needs the result as a base argument, before the object exists.
shared::QueryDeclaration TSaleInvoiceQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TSaleInvoiceQry_F");
    // The 1=1 lets a condition that starts with "and" be appended directly, as ShowDocument() does
    // with " and OutBase_No=? ".
    d.baseSql = QStringLiteral("select * from V_aSaleInvoice where 1=1");
    d.dateField = QStringLiteral("Invoice_Date");
    d.dateWord = QStringLiteral("开票日期");
    d.variant = shared::QueryVariant::DateRange;
    d.ownRecords = {};
    const QString goods = SysPara.GoodsTitle;
    // An empty seller title falls back to 业务员. The goods title has no fallback and serves as a
    // prefix: 货品 would give 货品号 and 货品名称.
    const QString seller = SysPara.SellerTitle.isEmpty() ? QStringLiteral("业务员") : SysPara.SellerTitle;
    auto f = [&d](const char* field, const QString& caption, FieldKind kind = FieldKind::Text,
                  QueryField::Footer footer = QueryField::NoFooter) {
        d.fields.append(QueryField{QString::fromLatin1(field), caption, kind, true, footer});
    };
    // Captions hold Chinese text and are read as UTF-8; the field names passed to f are plain
    // ASCII, so Latin-1 is enough there.
    auto s = [](const char* text) { return QString::fromUtf8(text); };
    f("InVoice_Type", s("开票类型"));
    f("OutBase_No", s("出库单号"), FieldKind::Text, QueryField::Count);
    f("Client_Name", s("客户名称"));
    f("Co_Seller", seller);
    f("Material_ID", goods + s("号"));
    f("Material_Name", goods + s("名称"));
    f("Material_Pattern", s("规格型号"));
    f("PerOut_Date", s("出库日期"), FieldKind::Date);
    f("PerOut_Num", s("出库数量"), FieldKind::Real);
    f("Out_UnitPrice", s("销售单价"), FieldKind::Real);
    f("CurOut_Amt", s("销售金额"), FieldKind::Real);
    f("InVoice_Num", s("开票数量"), FieldKind::Real, QueryField::Sum);
    f("Back_Amt", s("回款金额"), FieldKind::Real, QueryField::Sum);
    f("InVoice_Date", s("开票日期"), FieldKind::Date);
    f("InvoiceState", s("开票状态"));
    f("RowNo", s("行号"), FieldKind::Number);
    f("Sale_InVoiceNo", s("发票号"));
    f("InVoice_Man", s("开票人"));
    f("Back_AmtDates", s("回款日期"));
    f("Remark", s("备注"));
    f("Client_ID", s("客户编号"));
    f("Client_Property", s("客户属性"));
    f("ClientType_Name", s("客户类别"));
    f("Out_Name", s("出库经手人"));
    f("Order_ID", s("出库序号"), FieldKind::Number);
    return d;
}

TSaleInvoiceQry_F::TSaleInvoiceQry_F(QWidget* parent) : TInvoiceQryForm(declaration(), saleInvoiceQryWindow(), parent)
{
    NInvoiceNum = modifyAction();
    FormCreate();
    // Groups count on Client_Name, whereas the footer declared above counts on OutBase_No.
    dxDBGrid1->addGroupSummary(QStringLiteral("Client_Name"), TDataGrid::CountSummary);
    dxDBGrid1->addGroupSummary(QStringLiteral("InVoice_Num"));
    dxDBGrid1->addGroupSummary(QStringLiteral("Back_Amt"));
}

void TSaleInvoiceQry_F::ShowDocument(const QString& outBaseNo)
{
    const QString number = outBaseNo.trimmed();
    TMVarsForms::NewFormTitle = QStringLiteral("销售开票信息查询 出库单号：") + number;
    TSaleInvoiceQry_F w;
    w.setWindowTitle(TMVarsForms::NewFormTitle);
    w.setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    w.btnStat->hide();
    TMVarsForms::SetupFormLook(&w);
    // The number is bound to the placeholder, not pasted into the condition. The form lives in
    // this stack frame and is destroyed when the method returns.
    w.ShowLinked({QStringLiteral(" and OutBase_No=? "), {number}});
}

} // namespace finance
