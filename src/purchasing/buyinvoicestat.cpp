/*
 * Describes the purchase side of the invoice statistics as one set of table, field and view names
 * and hands it to the shared routines, so the statistics run and the fill conditions both work
 * from the same description.
 */
#include "purchasing/buyinvoicestat.h"

namespace purchasing {

const shared::InvoiceStatSide& BuyInvoiceStatSide()
{
    // The fields are filled by position, so a new or moved entry must follow the member order of
    // InvoiceStatSide. The set is built on the first call and kept, which makes the returned
    // reference valid afterwards.
    static const shared::InvoiceStatSide side{
        QStringLiteral("aBuyInvoice"),
        QStringLiteral("aAuditor"),
        QStringLiteral("l.List_No=b.List_No and l.InWare_No=b.InWare_No"),
        QStringLiteral("In_Date"),
        QStringLiteral("In_Num"),
        {QStringLiteral("Supplier_Com")},
        {QStringLiteral("Client_ID")},
        {QStringLiteral("SupplierCom_ID")},
        QStringLiteral("V_aBuyInvoice"),
        QStringLiteral("left join cSupplierCom p on p.ComUnit_ID=? and p.SupplierCom_ID=g.k0"),
        {QStringLiteral("p.SupplierCom_Name")},
        {QStringLiteral("Client_Name")},
        {QStringLiteral("Client_ID"), QStringLiteral("Client_Name"), QStringLiteral("PerOut_Num"),
         QStringLiteral("InVoice_Num"), QStringLiteral("InVoice_UnNum"), QStringLiteral("InVoice_BackNum")},
    };
    return side;
}

BuyInvoiceStatResult RunBuyInvoiceStat(const BuyInvoiceStatRequest& request, const BuyInvoiceStatProgress& progress)
{
    return shared::RunInvoiceStat(BuyInvoiceStatSide(), request, progress);
}

shared::SqlTerm BuyInvoiceFillConditions(const shared::QueryConditions& conditions)
{
    return shared::InvoiceFillConditions(BuyInvoiceStatSide(), conditions);
}

} // namespace purchasing
