/*
 * Describes the purchase side to the shared invoice dialog as one constant record: table, keys,
 * wording and control names. The TBuyInvoice_F constructor passes it to its base, so the purchase
 * variant is set by this data.
 */
#include "purchasing/tbuyinvoice_f.h"

namespace purchasing {

const shared::InvoiceSide& BuyInvoiceSide()
{
    // Values are matched to the members of InvoiceSide by position alone, so two swapped strings
    // still compile and a wrong name goes unnoticed. The static is built on the first call and
    // lives until the program ends, which keeps the returned reference valid.
    static const shared::InvoiceSide side{QStringLiteral("TBuyInvoice_F"),
                                          QStringLiteral("aBuyInvoice"),
                                          QStringLiteral("List_No"),
                                          QStringLiteral("InWare_No"),
                                          QStringLiteral("aAuditor"),
                                          QStringLiteral("入库"),
                                          QStringLiteral("付款"),
                                          QStringLiteral("2"),
                                          QString(),
                                          Qt::ControlModifier,
                                          QStringLiteral("lInWare_No"),
                                          QStringLiteral("eInWare_No"),
                                          QStringLiteral("eList_No"),
                                          QStringLiteral("lIn_Num"),
                                          QStringLiteral("eIn_Num"),
                                          QStringLiteral("eUnit_Price"),
                                          QStringLiteral("eIn_Amt"),
                                          QStringLiteral("liBillType_Name"),
                                          QStringLiteral("eSumAmt"),
                                          QStringLiteral("eSumUnAmt")};
    return side;
}

} // namespace purchasing
