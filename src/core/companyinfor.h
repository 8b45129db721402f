#pragma once

#include <QString>

// The current unit's document-number prefixes and formats. A format decides only the separator
// ("-" in it) and the date part (YYMMDD with 3 serial digits, else YYMM with 5).
struct TCompanyInfor {
    QString InDentPre;
    QString ReceiptPre;  // copied from InDentPre when a receipt number is made
    QString InWarePre;
    QString PricePre;
    QString HoldPre;
    QString PactPre;
    QString OutBasePre;
    QString ChkPre;
    QString FixPre;
    QString InDentFmt;
    QString ReceiptFmt;  // stays empty: receipts always take YYMM and 5 digits
    QString InWareFmt;
    QString PriceFmt;
    QString HoldFmt;
    QString PactFmt;
    QString OutBaseFmt;
    QString ChkFmt;
    QString FixFmt;
};

extern TCompanyInfor CompanyInfor;
