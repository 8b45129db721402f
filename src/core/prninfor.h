#pragma once

#include <QString>

// Print state and the data-file extensions of the active back-end.
struct TPrnInfor {
    QString CodeFileExt;
    QString DataFileExt;
    QString DistFileExt;
    QString BakFileExt;
    QString ZtFileExt;
    bool A4Reprint = false;  // the preview offers "A4打印&A"
    int MaxPageLen = 2311;   // the longest stretched page, mm
    bool A4Printing = false; // that reprint is running
    QString LastPactSql;     // query text and number of the last print of sales-out style 7 or 13
    QString LastPactArg;
    // Copied from the print dialog before every print.
    bool NonePrice = false;
    bool NoneRealAmt = false;
    bool NoneFlowCode = false;
    bool LessPaper = false;
};

extern TPrnInfor PrnInfor;
