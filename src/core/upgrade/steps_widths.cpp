// Text columns widened so that each holds what its screens accept: the last table step of both
// back-ends widens them on an older database to the catalogue's type (structure version 344).

#include "core/upgrade/upgradeplan.h"

namespace upgrade {

Group ColumnWidthsGroup()
{
    return always(S("column widths"))
        .widen(S("cComUnit"), S("Web_Addr"))      // the unit editor's web address
        .widen(S("aClient"), S("Web_Addr"))       // the customer editor's web address
        .widen(S("aClient"), S("Client_Kind"))    // the customer editor's kind
        .widen(S("aClient"), S("C_Abbr"))         // a medical record's patient: abbreviation and doctor
        .widen(S("aClient"), S("C_Seller"))
        .widen(S("aAuditor"), S("Invoice_No"))    // the stock-in's bill number
        .widen(S("aShouldGet"), S("Cs_Seller"))   // the repair documents' operator
        .widen(S("aOutMemo"), S("Co_Seller"))     // the sales-out's seller (a prescription's doctor)
        .widen(S("aIntegral"), S("Co_Seller"))
        .widen(S("aShouldGet"), S("GetCheQue_No"))  // the sales-out's bill number (SQL Server)
        .widen(S("aSupplierPay"), S("CheQue_No"))    // the stock-in's bill number (SQL Server)
        .widen(S("sPaEx"), S("Para_Name"));       // SQL Server databases made with 20
}

} // namespace upgrade
