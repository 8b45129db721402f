/*
 * Sets up the invoice list as data for the shared invoice query form. The static declaration gives
 * the SQL, the date filter and the columns, and a window record gives the edit command, its key
 * fields and the openers for the invoice dialog and the statistics. The constructor passes both to
 * the base and then runs FormCreate.
 */
#include "purchasing/tbuyinvoiceqry_f.h"

#include "core/tsyspara.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/querylauncher.h"

using shared::FieldKind;
using shared::QueryField;

namespace purchasing {

shared::QueryDeclaration TBuyInvoiceQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TBuyInvoiceQry_F");
    d.baseSql = QStringLiteral(" select * from V_aBuyInvoice where 1=1 ");
    d.dateField = QStringLiteral("Invoice_Date");
    d.dateWord = QStringLiteral("开票日期");
    d.variant = shared::QueryVariant::DateRange;
    // Empty, so no own-records rule is declared here; the purchase order queries list one.
    d.ownRecords = {};
    const QString goods = SysPara.GoodsTitle;
    // The trailing defaults make a plain call a visible text column without a footer. To give a
    // footer, the kind and visibility before it must be spelled out, as for InWare_No.
    auto f = [&d](const char* field, const QString& caption, FieldKind kind = FieldKind::Text, bool visible = true,
                  QueryField::Footer footer = QueryField::NoFooter) {
        d.fields.append(QueryField{QString::fromLatin1(field), caption, kind, visible, footer});
    };
    auto s = [](const char* text) { return QString::fromUtf8(text); };
    f("InvoiceState", s("开票状态"));
    f("InWare_No", s("入库单号"), FieldKind::Text, true, QueryField::Count);
    f("SupplierCom_Name", s("供应商"), FieldKind::Code);
    f("RowNo", s("行号"), FieldKind::Number);
    f("Material_ID", goods + s("号"));
    f("Material_Name", goods + s("名称"), FieldKind::Code);
    f("Material_Pattern", s("规格型号"));
    f("InVoice_Num", s("开票数量"), FieldKind::Real, true, QueryField::Sum);
    f("Back_Amt", s("付款金额"), FieldKind::Real, true, QueryField::Sum);
    f("InVoice_Date", s("开票日期"), FieldKind::Date);
    f("Sale_InVoiceNo", s("发票号"));
    f("InVoice_Man", s("开票人"));
    f("Back_AmtDates", s("付款日期"));
    f("In_Date", s("入库日期"), FieldKind::Date);
    f("In_Num", s("入库数量"), FieldKind::Real);
    f("Unit_Price", s("入库单价"), FieldKind::Real);
    f("In_Amt", s("入库金额"), FieldKind::Real);
    f("In_Name", s("入库经手人"));
    f("InVoice_Type", s("开票类型"));
    f("Remark", s("备注"));
    f("List_No", s("序号"), FieldKind::Number);
    f("SupplierCom_ID", s("供应商编号"));
    return d;
}

namespace {

shared::InvoiceQryWindow buyInvoiceQryWindow()
{
    shared::InvoiceQryWindow w;
    w.modifyName = QStringLiteral("NModify");
    w.modifyCaption = QStringLiteral("修改采购开票信息");
    // Copied from modifyCaption, so it must follow that assignment; set earlier it would stay
    // empty.
    w.dialogCaption = w.modifyCaption;
    w.keyField = QStringLiteral("List_No");
    w.docField = QStringLiteral("InWare_No");
    w.priceField = QStringLiteral("Unit_Price");
    w.openInvoice = shared::OpenBuyInvoice;
    w.openStat = [](QWidget* caller) { shared::OpenBuyInvoiceStat(caller); };
    return w;
}

} // namespace

TBuyInvoiceQry_F::TBuyInvoiceQry_F(QWidget* parent) : TInvoiceQryForm(declaration(), buyInvoiceQryWindow(), parent)
{
    // The action comes from the base, so this needs the finished base constructor; it is set
    // before FormCreate so that the member is no longer null when that runs.
    NModify = modifyAction();
    FormCreate();
}

} // namespace purchasing
