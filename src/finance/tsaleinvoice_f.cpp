/*
 * Supplies the shared invoice dialog with the names and texts of the sales side and makes it
 * reachable by name. SaleInvoiceSide() goes into the dialog's constructor, while
 * declareSaleInvoice() gives the form factory to FormRegistry and the opener's row to
 * shared::DeclareInvoiceDialog. Both lists carry the same control names, such as eOutBase_No and
 * eOrder_ID, so a renamed control has to change in both.
 */
#include "finance/tsaleinvoice_f.h"

#include "core/formregistry.h"
#include "shared/launchers/financeopeners.h"

namespace finance {

const shared::InvoiceSide& SaleInvoiceSide()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    // The values are matched by position alone: two swapped strings would still compile.
    static const shared::InvoiceSide side{QStringLiteral("TSaleInvoice_F"),
                                          QStringLiteral("aSaleInvoice"),
                                          QStringLiteral("Order_ID"),
                                          QStringLiteral("OutBase_No"),
                                          QStringLiteral("aOutMemo"),
                                          QStringLiteral("出库"),
                                          QStringLiteral("回款"),
                                          QStringLiteral("4"),
                                          QStringLiteral("："),
                                          Qt::AltModifier,
                                          QStringLiteral("lOutBase_No"),
                                          QStringLiteral("eOutBase_No"),
                                          QStringLiteral("eOrder_ID"),
                                          QStringLiteral("lPerOut_Num"),
                                          QStringLiteral("ePerOut_Num"),
                                          QStringLiteral("eOut_UnitPrice"),
                                          QStringLiteral("eCurOut_Amt"),
                                          QStringLiteral("loBillType_Name"),
                                          QStringLiteral("eSumBack_Amt"),
                                          QStringLiteral("eSumUnUnBack_Amt")};
    return side;
}

void declareSaleInvoice()
{
    FormRegistry::registerForm(QStringLiteral("TSaleInvoice_F"), [](QWidget* owner) { return new TSaleInvoice_F(owner); });
    // Both statements take Order_ID, OutBase_No and ComUnit_ID in that order. The first reads the
    // state and goods of one line, the second its invoices by RowNo.
    shared::DeclareInvoiceDialog(
        QStringLiteral("OpenSaleInvoice"),
        {"WQ", "TSaleInvoice_F", QStringLiteral("出库单号为空时不能开票！"), "eOutBase_No", "eOrder_ID", "eOut_UnitPrice",
         "loBillType_Name", "lOutBase_No", "lPerOut_Num", "ePerOut_Num", "eCurOut_Amt",
         "select InvoiceState,oBillType_ID,oBillType_Name,Material_Name,Material_Pattern,PerOut_Num from V_aOutMemo "
         "where Order_ID=? and OutBase_No=? and ComUnit_ID=? ",
         " select InVoice_Date,InVoice_Num,Sale_InVoiceNo,InVoice_Man,Back_AmtDates,InVoice_Type,Remark from aSaleInvoice "
         "where Order_ID=? and OutBase_No=? and ComUnit_ID=? order by RowNo ",
         "oBillType_ID", "oBillType_Name", "PerOut_Num", "4", QStringLiteral("回款"), true});
}

} // namespace finance
