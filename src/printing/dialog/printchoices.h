#pragma once
// What the user chose in the print dialog, taken when a print starts. Builders, the line filter of
// printed sales-out lines and the A4 reprint read this snapshot, never the dialog (which is gone
// when a preview's reprint runs). Fields carry the names of the controls they come from.

#include <QString>

#include "shared/tools/gridroutines.h"

namespace printing {

struct PrintChoices {
    // The entry's arguments.
    QString BaseSql;
    QString DocNo;
    QString ClientType;
    bool DirectPrint = false;

    QString eType;           // the document type word
    QString eBillType_Name;
    QString Style;           // the chosen style's text ...
    int StyleIndex = -1;     // ... and its position in the type's list

    QString eTitleOut, eTitleIn, eTitleCarFix, eTitleSettle, eTitlePrice, eTitleRecipe, eTitleMediCare;
    QString eReport_Head, eService_Tel, eRptMan, eSubTitle, eOther_AccNo, eMatePriceMan, eDiagnosis, eMediMan;

    // Print mode.
    bool cbMaxPrnRow = false, cbLinkPage = false, cbLessPaper = false;
    QString eRowCount_Max;
    bool cbIsPaperLink = false;

    // Margins, millimetres as typed.
    bool cbSelfPageMargin = false;
    QString eTopMargin, eBottomMargin, eLeftMargin, eRightMargin;

    QString eTail;

    // Logo of the sales-out style.
    QString eRptLogoPath, eImgLeftMargin, eImgTopMargin;
    bool rbPageHead = true;

    // Outpatient receipt overlay.
    QString eMediBarNo;
    bool rbDoorFeePrnPos2 = false, cbNotPrnMateMemo = false;

    // Price labels.
    bool rbPrice_Two = true, cbNoneJobPrice = false;

    // " 参数 " options.
    bool cbNonePrice = false, cbNoneClientTel = false, cbPrnWorkFee = false, cbNoneRealAmt = false,
         cbPrn_AgioPrice = false, cbNotPrnClientPrice = false, cbNotPrnTrafficFee = false, cbPrnFW = false,
         cbNoneFlowCode = false;

    // " 高级 " options.
    bool cbNotPrnNo = false, cbNotPrnTel = false, cbNotPrnAddr = false, cbBigRptFont = false, cbViewWareNo = false,
         cbViewStorePos = false, cbPrn279 = false, cbHideRptSeller = false, cbHandleManSign = false,
         cbViewClientAddrTel = false, cbHideRptAuthorizeNo = false, cbHideRptRemark = false, cbWareNoToAcc = false,
         cbHideRptFaceQuali = false, cbInRptRealSaleAmt = false, cbPrnA4 = false, cbSetQuality = false,
         cbViewInvoice = false, cbHideAuditor = false, cbViewReceiveMan = false, cbPrnComAddr = false,
         cbViewOutGenName = false, cbViewOutReagentType = false, cbViewAsShouHuo = false, cbViewOutBar_No = false,
         cbHideOutNo = false, cbAuthorNoEnd = false;
    QString eRptSaleTaxRate, eFaceQuality;

    // "入库单高级" options.
    bool cbViewInStorePos = false, cbConcludeNull = false, cbOpenAsArriveDate = false, cbViewVerifyDate = false,
         cbViewGenName = false, cbViewComeNum = false, cbViewInCreateDate = false, cbViewOKNum = false;

    // Signature line.
    bool cbIsOutSignMan = false;
    QString eOutSignMan;

    // The line filter's three choices.
    shared::PrintItemChoices itemChoices() const { return {cbPrnFW, cbNotPrnClientPrice, cbNotPrnTrafficFee}; }
};

} // namespace printing
