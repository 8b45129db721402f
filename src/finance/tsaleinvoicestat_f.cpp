#include "finance/tsaleinvoicestat_f.h"

#include "core/grid/tdatagrid.h"
#include "core/tsyspara.h"
#include "finance/saleinvoicestat.h"

using shared::FieldKind;
using shared::QueryField;

namespace finance {

namespace {

shared::InvoiceStatWindow saleInvoiceStatWindow()
{
    shared::InvoiceStatWindow w;
    w.side = SaleInvoiceStatSide();
    w.sellerField = QStringLiteral("Co_Seller");
    w.lineCaption = QStringLiteral("出库日期 从");
    w.lineRadio = QStringLiteral("rbDate");
    w.lineBegin = QStringLiteral("eBeginDate");
    w.lineEnd = QStringLiteral("eEndDate");
    w.invoiceBegin = QStringLiteral("eInvoiceDate1");
    w.invoiceEnd = QStringLiteral("eInvoiceDate2");
    w.statusLabel = QStringLiteral("lStating");
    return w;
}

} // namespace

shared::QueryDeclaration TSaleInvoiceStat_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TSaleInvoiceStat_F");
    d.baseSql = QStringLiteral("select * from rInvoiceNum where 1=1");
    d.variant = shared::QueryVariant::NoDateRange;
    d.unitFilter = false;  // the run keeps to the unit
    d.ownRecords = {};
    const QString goods = SysPara.GoodsTitle;
    const QString seller = SysPara.SellerTitle.isEmpty() ? QStringLiteral("业务员") : SysPara.SellerTitle;
    auto f = [&d](const char* field, const QString& caption, FieldKind kind = FieldKind::Text,
                  QueryField::Footer footer = QueryField::NoFooter) {
        d.fields.append(QueryField{QString::fromLatin1(field), caption, kind, true, footer});
    };
    auto s = [](const char* text) { return QString::fromUtf8(text); };
    f("Co_Seller", seller);
    f("Client_ID", s("客户编号"), FieldKind::Text, QueryField::Count);
    f("Client_Name", s("客户名称"));
    f("Client_Property", s("客户属性"));
    f("Material_ID", goods + s("号"));
    f("Material_Name", goods + s("名称"));
    f("Material_Pattern", s("规格型号"));
    f("PerOut_Num", s("出库数量"), FieldKind::Real, QueryField::Sum);
    f("InVoice_Num", s("开票数量"), FieldKind::Real, QueryField::Sum);
    f("InVoice_UnNum", s("未开票数量"), FieldKind::Real, QueryField::Sum);
    f("InVoice_BackNum", s("退票数量"), FieldKind::Real, QueryField::Sum);
    return d;
}

TSaleInvoiceStat_F::TSaleInvoiceStat_F(QWidget* parent) : TInvoiceStatForm(declaration(), saleInvoiceStatWindow(), parent)
{
    rbDate = rbLineDate;
    eSaleBeginDate = eLineBegin;
    eSaleEndDate = eLineEnd;
    eInvoiceDate1 = eInvoiceBegin;
    eInvoiceDate2 = eInvoiceEnd;
    lStating = lStat;
    FormCreate();
    dxDBGrid1->addGroupSummary(QStringLiteral("Material_ID"), TDataGrid::CountSummary);
    for (const char* field : {"PerOut_Num", "InVoice_Num", "InVoice_UnNum", "InVoice_BackNum"})
        dxDBGrid1->addGroupSummary(QString::fromLatin1(field));
}

} // namespace finance
