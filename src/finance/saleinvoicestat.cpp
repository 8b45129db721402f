/*
 * Describes the sales side of the invoice statistics as data and hands it to the shared runner,
 * which holds the counting logic. A change to tables, keys or joins therefore belongs in the
 * description.
 */
#include "finance/saleinvoicestat.h"

namespace finance {

const shared::InvoiceStatSide& SaleInvoiceStatSide()
{
    // Built once on first use, so the returned reference stays valid between calls. The values are
    // positional: their order must follow the fields of InvoiceStatSide, and k1 in the join is the
    // second key, the client.
    static const shared::InvoiceStatSide side{
        QStringLiteral("aSaleInvoice"),
        QStringLiteral("aOutMemo"),
        QStringLiteral("l.Order_ID=b.Order_ID and l.OutBase_No=b.OutBase_No"),
        QStringLiteral("PerOut_Date"),
        QStringLiteral("PerOut_Num"),
        {QStringLiteral("Co_Seller"), QStringLiteral("Client_ID2")},
        {QStringLiteral("Co_Seller"), QStringLiteral("Client_ID")},
        {QStringLiteral("Co_Seller"), QStringLiteral("Client_ID")},
        QStringLiteral("V_aSaleInvoice"),
        QStringLiteral("left join aClient p on p.ComUnit_ID=? and p.Client_ID=g.k1"),
        {QStringLiteral("p.Client_Name"), QStringLiteral("p.Client_Property")},
        {QStringLiteral("Client_Name"), QStringLiteral("Client_Property")},
        // The view's PerOut_Num and InVoice_Num are one line's and one invoice's, not the sums.
        {QStringLiteral("PerOut_Num"), QStringLiteral("InVoice_Num"), QStringLiteral("InVoice_UnNum"),
         QStringLiteral("InVoice_BackNum")},
        true,
    };
    return side;
}

shared::InvoiceStatResult RunSaleInvoiceStat(const shared::InvoiceStatRequest& request,
                                             const shared::InvoiceStatProgress& progress)
{
    return shared::RunInvoiceStat(SaleInvoiceStatSide(), request, progress);
}

} // namespace finance
