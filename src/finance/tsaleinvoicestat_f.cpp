/*
 * Sets up the shared statistics form for sales-out lines. The constructor hands the fields from
 * declaration() and the control names and captions from saleInvoiceStatWindow() to the base, then
 * points its own members at the base's controls, runs FormCreate() and adds the group summaries.
 */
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
    // The same field stands in the offered list and in declaration(); rename it in all three
    // places.
    w.sellerField = QStringLiteral("Co_Seller");
    w.offered = QStringList{"Co_Seller", "Client_Name", "Material_Name", "Material_Pattern"};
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
    // An empty title falls back to 业务员, so the column has a caption without any setting.
    const QString seller = SysPara.SellerTitle.isEmpty() ? QStringLiteral("业务员") : SysPara.SellerTitle;
    return shared::InvoiceStatDeclaration(
        QStringLiteral("TSaleInvoiceStat_F"),
        {{QStringLiteral("Co_Seller"), seller},
         {QStringLiteral("Client_ID"), QStringLiteral("客户编号"), FieldKind::Text, true, QueryField::Count},
         {QStringLiteral("Client_Name"), QStringLiteral("客户名称")},
         {QStringLiteral("Client_Property"), QStringLiteral("客户属性")}},
        QStringLiteral("出库数量"));
}

TSaleInvoiceStat_F::TSaleInvoiceStat_F(QWidget* parent) : TInvoiceStatForm(declaration(), saleInvoiceStatWindow(), parent)
{
    // These are second names for controls the base already made, not new widgets, so a change
    // through either name reaches the same control.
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
