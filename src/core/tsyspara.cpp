/*
 * Fills a TSysPara object with the program's settings from several sources: a key table, a
 * parameter row and reader callbacks. One static table ties each text setting to its member,
 * source, default and place; load walks that table once or more per kind of source and, between
 * the walks, applies the rules by which one setting overrides another. The order of those steps
 * matters, because later ones overwrite or depend on earlier ones. Point-of-sale settings are left
 * to loadPos, and the remaining functions are helpers that keep no state beyond their constant
 * tables: edition lookup, number formats, key lookup and version comparison.
 */
#include "core/tsyspara.h"

// The shared settings object. load and loadPos write to the object they are given, so filling this
// one means passing it to them.
TSysPara SysPara;
// load does not write this; it hands the brand text back in Derived::prnBrandText.
QString PrnBrandText;

namespace syspara {

// The columns are name, member, source, default and place. The name doubles as the lookup key in
// sPaEx, in the ini section and for readEmd, so changing it changes what is read. The place is the
// column for an SPara row and the section for an ini row. A null default means that an empty value
// stays empty.
const std::vector<Field>& fields()
{
    // Built on the first call and kept until the program ends, so pointers to its rows stay valid;
    // findField depends on that. StartUp and StartUpIni rows are listed here, but neither load nor
    // loadPos touches their members. A new row needs a source that one of the walks handles, or
    // its member keeps its initial value.
    static const std::vector<Field> table = {
        {"GoodsTitle", &TSysPara::GoodsTitle, Src::SPara, nullptr, "PF1"},
        {"SellerTitle", &TSysPara::SellerTitle, Src::PaEx, "业务员", nullptr},
        {"OriginTitle", &TSysPara::OriginTitle, Src::Fixed, "产 地", nullptr},
        {"AgioTitle", &TSysPara::AgioTitle, Src::Fixed, "折扣", nullptr},
        {"DefAgioRate", &TSysPara::DefAgioRate, Src::Fixed, "1.0", nullptr},
        {"PrnPageGap", &TSysPara::PrnPageGap, Src::SPara, nullptr, "PF4"},
        {"ComDivMode", &TSysPara::ComDivMode, Src::PaEx, "M", nullptr},
        {"ViewMateFlow", &TSysPara::ViewMateFlow, Src::PaEx, nullptr, nullptr},
        {"GotoAgio", &TSysPara::GotoAgio, Src::PaEx, nullptr, nullptr},
        {"HideColor", &TSysPara::HideColor, Src::SPara, nullptr, "PF7"},
        {"HideWeight", &TSysPara::HideWeight, Src::PaEx, nullptr, nullptr},
        {"HideCharge", &TSysPara::HideCharge, Src::PaEx, nullptr, nullptr},
        {"HideHandleMan", &TSysPara::HideHandleMan, Src::PaEx, nullptr, nullptr},
        {"OutSaveHint", &TSysPara::OutSaveHint, Src::PaEx, nullptr, nullptr},
        {"SellerFromStuff", &TSysPara::SellerFromStuff, Src::PaEx, nullptr, nullptr},
        {"HideSellorRate", &TSysPara::HideSellorRate, Src::PaEx, nullptr, nullptr},
        {"HideSellorFix", &TSysPara::HideSellorFix, Src::PaEx, nullptr, nullptr},
        {"SaleInvoiceNum", &TSysPara::SaleInvoiceNum, Src::PaEx, nullptr, nullptr},
        {"OutRidByClient", &TSysPara::OutRidByClient, Src::PaEx, nullptr, nullptr},
        {"OutRidByOuted", &TSysPara::OutRidByOuted, Src::PaEx, nullptr, nullptr},
        {"ProfitRidCard", &TSysPara::ProfitRidCard, Src::PaEx, nullptr, nullptr},
        {"ProfitRidInvoice", &TSysPara::ProfitRidInvoice, Src::PaEx, nullptr, nullptr},
        {"ZeroAmtToNull", &TSysPara::ZeroAmtToNull, Src::PaEx, nullptr, nullptr},
        {"ZeroNumToNull", &TSysPara::ZeroNumToNull, Src::PaEx, nullptr, nullptr},
        {"PopFwPre", &TSysPara::PopFwPre, Src::PaEx, "..", nullptr},
        {"CardAgio", &TSysPara::CardAgio, Src::PaEx, nullptr, nullptr},
        {"InvoiceRate", &TSysPara::InvoiceRate, Src::PaEx, nullptr, nullptr},
        {"ScoreRate", &TSysPara::ScoreRate, Src::PaEx, "1", nullptr},
        {"AmtDigitNum", &TSysPara::AmtDigitNum, Src::PaEx, "2", nullptr},
        {"DigitNumOfNum", &TSysPara::DigitNumOfNum, Src::PaEx, "3", nullptr},
        {"PreRetailType", &TSysPara::PreRetailType, Src::PaEx, nullptr, nullptr},
        {"PreRetailPara", &TSysPara::PreRetailPara, Src::PaEx, nullptr, nullptr},
        {"PreJobType", &TSysPara::PreJobType, Src::PaEx, nullptr, nullptr},
        {"PreJobPara", &TSysPara::PreJobPara, Src::PaEx, nullptr, nullptr},
        {"InUnitPriceType", &TSysPara::InUnitPriceType, Src::PaEx, nullptr, nullptr},
        {"ViewSaleProfit", &TSysPara::ViewSaleProfit, Src::PaEx, nullptr, nullptr},
        {"HideTotalOutAgio", &TSysPara::HideTotalOutAgio, Src::PaEx, nullptr, nullptr},
        {"OutProtectMonth", &TSysPara::OutProtectMonth, Src::PaEx, nullptr, nullptr},
        {"HandleManIsOpr", &TSysPara::HandleManIsOpr, Src::PaEx, nullptr, nullptr},
        {"RptManIsOpr", &TSysPara::RptManIsOpr, Src::PaEx, nullptr, nullptr},
        {"HideRealAmt", &TSysPara::HideRealAmt, Src::PaEx, nullptr, nullptr},
        {"ClientRemark", &TSysPara::ClientRemark, Src::PaEx, nullptr, nullptr},
        {"OutRemainNum", &TSysPara::OutRemainNum, Src::PaExThenEmd, nullptr, nullptr},
        {"ViewClientOwe", &TSysPara::ViewClientOwe, Src::PaExThenEmd, nullptr, nullptr},
        {"PriorSalePrice", &TSysPara::PriorSalePrice, Src::PaExThenEmd, nullptr, nullptr},
        {"PriorPriceGet", &TSysPara::PriorPriceGet, Src::PaEx, nullptr, nullptr},
        {"MustHighInPrice", &TSysPara::MustHighInPrice, Src::PaEx, nullptr, nullptr},
        {"CursorToClient", &TSysPara::CursorToClient, Src::PaEx, nullptr, nullptr},
        {"ORealAmtToNull", &TSysPara::ORealAmtToNull, Src::PaEx, nullptr, nullptr},
        {"OutHideClientType", &TSysPara::OutHideClientType, Src::PaEx, nullptr, nullptr},
        {"OutViewInvoiceMemo", &TSysPara::OutViewInvoiceMemo, Src::PaEx, nullptr, nullptr},
        {"ReciNoPriorRec", &TSysPara::ReciNoPriorRec, Src::PaEx, nullptr, nullptr},
        {"OutRealAmtNULL", &TSysPara::OutRealAmtNULL, Src::PaExThenEmd, nullptr, nullptr},
        {"InRealAmtNULL", &TSysPara::InRealAmtNULL, Src::PaExThenEmd, nullptr, nullptr},
        {"HideChargeIn", &TSysPara::HideChargeIn, Src::PaEx, nullptr, nullptr},
        {"OutNotAutoAmtMode", &TSysPara::OutNotAutoAmtMode, Src::PaEx, nullptr, nullptr},
        {"OutHisBuyAmt", &TSysPara::OutHisBuyAmt, Src::PaExThenEmd, nullptr, nullptr},
        {"OutHideInPrice", &TSysPara::OutHideInPrice, Src::PaExThenEmd, nullptr, nullptr},
        {"ViewGetDays", &TSysPara::ViewGetDays, Src::PaEx, nullptr, nullptr},
        {"NoOutNoIni", &TSysPara::NoOutNoIni, Src::PaEx, nullptr, nullptr},
        {"OutMateFromDic", &TSysPara::OutMateFromDic, Src::PaEx, nullptr, nullptr},
        {"ReciPreRePrice", &TSysPara::ReciPreRePrice, Src::PaEx, nullptr, nullptr},
        {"OutReciPrice", &TSysPara::OutReciPrice, Src::PaEx, nullptr, nullptr},
        {"LowestBuyPrice", &TSysPara::LowestBuyPrice, Src::PaExThenEmd, nullptr, nullptr},
        {"IndentNotReRow", &TSysPara::IndentNotReRow, Src::PaEx, nullptr, nullptr},
        {"ReciNotGHFee", &TSysPara::ReciNotGHFee, Src::PaEx, nullptr, nullptr},
        {"ValidDayNot01", &TSysPara::ValidDayNot01, Src::PaEx, nullptr, nullptr},
        {"AutoValidToMonth", &TSysPara::AutoValidToMonth, Src::PaEx, nullptr, nullptr},
        {"AutoPriorMate", &TSysPara::AutoPriorMate, Src::PaEx, nullptr, nullptr},
        {"Prior30", &TSysPara::Prior30, Src::PaEx, nullptr, nullptr},
        {"SelfMateTypeNo", &TSysPara::SelfMateTypeNo, Src::PaEx, nullptr, nullptr},
        {"ViewFactory_Code", &TSysPara::ViewFactory_Code, Src::PaEx, nullptr, nullptr},
        {"Pattern_Find", &TSysPara::Pattern_Find, Src::PaEx, nullptr, nullptr},
        {"RidClientPrize", &TSysPara::RidClientPrize, Src::PaEx, nullptr, nullptr},
        {"HideAmtMode", &TSysPara::HideAmtMode, Src::PaEx, nullptr, nullptr},
        {"HideInTax", &TSysPara::HideInTax, Src::PaEx, nullptr, nullptr},
        {"PopIndentRemain", &TSysPara::PopIndentRemain, Src::PaEx, nullptr, nullptr},
        {"SoftSkinStyle", &TSysPara::SoftSkinStyle, Src::StartUpIni, "0", "Hold"},
        {"PosNoneSaleNo", &TSysPara::PosNoneSaleNo, Src::PaEx, nullptr, nullptr},
        {"PosNoneClient", &TSysPara::PosNoneClient, Src::PaEx, nullptr, nullptr},
        {"PosNoneScore", &TSysPara::PosNoneScore, Src::PaEx, nullptr, nullptr},
        {"PosTel", &TSysPara::PosTel, Src::PaEx, nullptr, nullptr},
        {"PosAmtMode", &TSysPara::PosAmtMode, Src::PaEx, nullptr, nullptr},
        {"PosNoneCasher", &TSysPara::PosNoneCasher, Src::PaEx, nullptr, nullptr},
        {"PosSelStyle", &TSysPara::PosSelStyle, Src::PaEx, "1", nullptr},
        {"PosPageWidth", &TSysPara::PosPageWidth, Src::PaEx, "55mm", nullptr},
        {"PosCopys", &TSysPara::PosCopys, Src::PaEx, "1", nullptr},
        {"PosNullNums", &TSysPara::PosNullNums, Src::PaEx, "1", nullptr},
        {"PosTitle1", &TSysPara::PosTitle1, Src::Emd, nullptr, nullptr},
        {"PosTitle2", &TSysPara::PosTitle2, Src::Emd, nullptr, nullptr},
        {"PosTail1", &TSysPara::PosTail1, Src::Emd, nullptr, nullptr},
        {"PosTail2", &TSysPara::PosTail2, Src::Emd, nullptr, nullptr},
        {"PosTail3", &TSysPara::PosTail3, Src::Emd, nullptr, nullptr},
        {"PosTail4", &TSysPara::PosTail4, Src::Emd, nullptr, nullptr},
        {"CardTypePre", &TSysPara::CardTypePre, Src::PaEx, nullptr, nullptr},
        {"PactFmtClient", &TSysPara::PactFmtClient, Src::PaEx, nullptr, nullptr},
        {"HideDefOutNum", &TSysPara::HideDefOutNum, Src::PaEx, nullptr, nullptr},
        {"HideFWItem", &TSysPara::HideFWItem, Src::PaEx, nullptr, nullptr},
        {"UseSupplyType", &TSysPara::UseSupplyType, Src::PaEx, nullptr, nullptr},
        {"HideClient", &TSysPara::HideClient, Src::SPara, nullptr, "PF8"},
        {"HideScore", &TSysPara::HideScore, Src::SPara, nullptr, "PF6"},
        {"HideStuff", &TSysPara::HideStuff, Src::SPara, nullptr, "PF9"},
        {"AutoWarn", &TSysPara::AutoWarn, Src::SPara, nullptr, "PF10"},
        {"CarNoPre", &TSysPara::CarNoPre, Src::PaEx, "京", nullptr},
        {"SettleAgio", &TSysPara::SettleAgio, Src::PaEx, "0.85", nullptr},
        {"SettleWorkPrice", &TSysPara::SettleWorkPrice, Src::PaEx, "7.00", nullptr},
        {"PermitOut", &TSysPara::PermitOut, Src::PaEx, nullptr, nullptr},
        {"ScanBar", &TSysPara::ScanBar, Src::PaEx, nullptr, nullptr},
        {"SelfNoOnScan", &TSysPara::SelfNoOnScan, Src::PaEx, nullptr, nullptr},
        {"HideOutStockWarn", &TSysPara::HideOutStockWarn, Src::PaEx, nullptr, nullptr},
        {"ViewCreate_Addr", &TSysPara::ViewCreate_Addr, Src::PaEx, nullptr, nullptr},
        {"ViewCreate_Date", &TSysPara::ViewCreate_Date, Src::PaEx, nullptr, nullptr},
        {"ViewFace_Quali", &TSysPara::ViewFace_Quali, Src::PaEx, nullptr, nullptr},
        {"ViewChk_Conclu", &TSysPara::ViewChk_Conclu, Src::PaEx, nullptr, nullptr},
        {"CacuAgio", &TSysPara::CacuAgio, Src::PaEx, nullptr, nullptr},
        {"OutViewAgio", &TSysPara::OutViewAgio, Src::PaEx, nullptr, nullptr},
        {"CacuFitPrice", &TSysPara::CacuFitPrice, Src::PaEx, nullptr, nullptr},
        {"HideRemainNum", &TSysPara::HideRemainNum, Src::PaEx, nullptr, nullptr},
        {"ViewTax", &TSysPara::ViewTax, Src::PaEx, nullptr, nullptr},
        {"ViewOutTax", &TSysPara::ViewOutTax, Src::PaEx, nullptr, nullptr},
        {"OutMemoTax", &TSysPara::OutMemoTax, Src::PaEx, nullptr, nullptr},
        {"ViewBizType", &TSysPara::ViewBizType, Src::PaEx, nullptr, nullptr},
        {"ViewRow_Remark", &TSysPara::ViewRow_Remark, Src::PaEx, nullptr, nullptr},
        {"FourDir", &TSysPara::FourDir, Src::PaEx, nullptr, nullptr},
        {"ViewTraffic", &TSysPara::ViewTraffic, Src::PaEx, nullptr, nullptr},
        {"ViewReceiveMan", &TSysPara::ViewReceiveMan, Src::PaEx, nullptr, nullptr},
        {"ViewHold", &TSysPara::ViewHold, Src::PaEx, nullptr, nullptr},
        {"ViewPact", &TSysPara::ViewPact, Src::PaEx, nullptr, nullptr},
        {"EverySRate", &TSysPara::EverySRate, Src::PaEx, nullptr, nullptr},
        {"Need_InAudit", &TSysPara::Need_InAudit, Src::PaEx, nullptr, nullptr},
        {"AuditManEdit", &TSysPara::AuditManEdit, Src::PaEx, nullptr, nullptr},
        {"AuditDateEdit", &TSysPara::AuditDateEdit, Src::PaEx, nullptr, nullptr},
        {"SupplierMustAudit", &TSysPara::SupplierMustAudit, Src::PaEx, nullptr, nullptr},
        {"ClientMustAudit", &TSysPara::ClientMustAudit, Src::PaEx, nullptr, nullptr},
        {"ViewReceipt", &TSysPara::ViewReceipt, Src::PaEx, nullptr, nullptr},
        {"ViewChkMan", &TSysPara::ViewChkMan, Src::PaEx, nullptr, nullptr},
        {"ViewAccMan", &TSysPara::ViewAccMan, Src::PaEx, nullptr, nullptr},
        {"ViewKeepMan", &TSysPara::ViewKeepMan, Src::PaEx, nullptr, nullptr},
        {"ViewBuyMan", &TSysPara::ViewBuyMan, Src::PaEx, nullptr, nullptr},
        {"ViewHaveNum", &TSysPara::ViewHaveNum, Src::PaEx, nullptr, nullptr},
        {"OutReCheckMan", &TSysPara::OutReCheckMan, Src::PaEx, nullptr, nullptr},
        {"JobHideRetail", &TSysPara::JobHideRetail, Src::PaEx, nullptr, nullptr},
        {"LimitAccUser", &TSysPara::LimitAccUser, Src::PaEx, nullptr, nullptr},
        {"AgentSale", &TSysPara::AgentSale, Src::PaEx, nullptr, nullptr},
        {"ChkCostPrice", &TSysPara::ChkCostPrice, Src::PaEx, nullptr, nullptr},
        {"SellPopFW", &TSysPara::SellPopFW, Src::PaEx, nullptr, nullptr},
        {"ChkRetailPrice", &TSysPara::ChkRetailPrice, Src::PaEx, nullptr, nullptr},
        {"ListByBatNo", &TSysPara::ListByBatNo, Src::PaEx, nullptr, nullptr},
        {"ChkHoldAmt", &TSysPara::ChkHoldAmt, Src::PaEx, nullptr, nullptr},
        {"ChkValidDate", &TSysPara::ChkValidDate, Src::PaEx, nullptr, nullptr},
        {"ChkListHideCN0", &TSysPara::ChkListHideCN0, Src::PaEx, nullptr, nullptr},
        {"ViewFirstPrice", &TSysPara::ViewFirstPrice, Src::PaEx, nullptr, nullptr},
        {"ViewPreRetailPrice", &TSysPara::ViewPreRetailPrice, Src::PaEx, nullptr, nullptr},
        {"ViewPreJobPrice", &TSysPara::ViewPreJobPrice, Src::PaEx, nullptr, nullptr},
        {"ViewLowestPrice", &TSysPara::ViewLowestPrice, Src::PaEx, nullptr, nullptr},
        {"ViewPatternSame", &TSysPara::ViewPatternSame, Src::PaEx, nullptr, nullptr},
        {"SellerLowPrice", &TSysPara::SellerLowPrice, Src::PaEx, nullptr, nullptr},
        {"JobPriceSale", &TSysPara::JobPriceSale, Src::PaEx, nullptr, nullptr},
        {"IndentPrnNo", &TSysPara::IndentPrnNo, Src::PaEx, nullptr, nullptr},
        {"CnAbbrLook", &TSysPara::CnAbbrLook, Src::PaEx, nullptr, nullptr},
        {"BackMateNum", &TSysPara::BackMateNum, Src::PaEx, nullptr, nullptr},
        {"OutPopDicRemark", &TSysPara::OutPopDicRemark, Src::PaEx, nullptr, nullptr},
        {"HideCrt_ValidWarn", &TSysPara::HideCrt_ValidWarn, Src::PaEx, nullptr, nullptr},
        {"HideDic_ValidWarn", &TSysPara::HideDic_ValidWarn, Src::PaEx, nullptr, nullptr},
        {"ViewSeller", &TSysPara::ViewSeller, Src::PaEx, nullptr, nullptr},
        {"ViewBatch_No", &TSysPara::ViewBatch_No, Src::PaEx, nullptr, nullptr},
        {"OBatchNo", &TSysPara::OBatchNo, Src::PaEx, nullptr, nullptr},
        {"OutNegNum", &TSysPara::OutNegNum, Src::PaEx, nullptr, nullptr},
        {"MutiStoreOut", &TSysPara::MutiStoreOut, Src::PaEx, nullptr, nullptr},
        {"MutiStoreIn", &TSysPara::MutiStoreIn, Src::PaEx, nullptr, nullptr},
        {"AutoRemarkIn", &TSysPara::AutoRemarkIn, Src::PaEx, nullptr, nullptr},
        {"AutoRemarkOut", &TSysPara::AutoRemarkOut, Src::PaEx, nullptr, nullptr},
        {"StoreNull", &TSysPara::StoreNull, Src::PaEx, nullptr, nullptr},
        {"OnlyCnMedi", &TSysPara::OnlyCnMedi, Src::PaEx, nullptr, nullptr},
        {"CheckedQryDate", &TSysPara::CheckedQryDate, Src::PaEx, nullptr, nullptr},
        {"QryDateToday", &TSysPara::QryDateToday, Src::PaEx, nullptr, nullptr},
        {"OutInvoice", &TSysPara::OutInvoice, Src::PaEx, nullptr, nullptr},
        {"ViewInAgio", &TSysPara::ViewInAgio, Src::PaEx, nullptr, nullptr},
        {"InIsJobAgio", &TSysPara::InIsJobAgio, Src::PaEx, nullptr, nullptr},
        {"PerRetailPrice", &TSysPara::PerRetailPrice, Src::PaEx, nullptr, nullptr},
        {"HideZlqSoft", &TSysPara::HideZlqSoft, Src::PaEx, nullptr, nullptr},
        {"AutoBakDB", &TSysPara::AutoBakDB, Src::PaEx, nullptr, nullptr},
        {"NotHintBakDB", &TSysPara::NotHintBakDB, Src::PaEx, nullptr, nullptr},
        {"Bak31Day", &TSysPara::Bak31Day, Src::PaEx, nullptr, nullptr},
        {"HideNavi", &TSysPara::HideNavi, Src::PaEx, nullptr, nullptr},
        {"LockAllScreen", &TSysPara::LockAllScreen, Src::PaEx, nullptr, nullptr},
        {"ViewValid_Date", &TSysPara::ViewValid_Date, Src::PaEx, nullptr, nullptr},
        {"AutoValidDateWarn", &TSysPara::AutoValidDateWarn, Src::PaEx, nullptr, nullptr},
        {"ReVisitWarnOnLog", &TSysPara::ReVisitWarnOnLog, Src::Ini, "N", "LocalPara"},
        {"PopCodeDefaultPos", &TSysPara::PopCodeDefaultPos, Src::Ini, "C", "LocalPara"},
        {"PrizeNoneZero", &TSysPara::PrizeNoneZero, Src::Ini, "N", "LocalPara"},
        {"PrizeSheetStyle", &TSysPara::PrizeSheetStyle, Src::Ini, "N", "LocalPara"},
        {"AutoListGspFile", &TSysPara::AutoListGspFile, Src::Ini, "N", "LocalPara"},
        {"DayRptOnLog", &TSysPara::DayRptOnLog, Src::PaEx, nullptr, nullptr},
        {"WarnClientBirth", &TSysPara::WarnClientBirth, Src::Ini, "N", "LocalPara"},
        {"WarnClientEnd", &TSysPara::WarnClientEnd, Src::Ini, "N", "LocalPara"},
        {"WarnUnSale", &TSysPara::WarnUnSale, Src::Ini, "N", "LocalPara"},
        {"WarnGetDays", &TSysPara::WarnGetDays, Src::Ini, "N", "LocalPara"},
        {"CarCareWarn", &TSysPara::CarCareWarn, Src::Ini, "N", "LocalPara"},
        {"ClientCertWarn", &TSysPara::ClientCertWarn, Src::Ini, "N", "LocalPara"},
        {"ClientPermitWarn", &TSysPara::ClientPermitWarn, Src::Ini, "N", "LocalPara"},
        {"ClientGSPWarn", &TSysPara::ClientGSPWarn, Src::Ini, "N", "LocalPara"},
        {"SupplyCertWarn", &TSysPara::SupplyCertWarn, Src::Ini, "N", "LocalPara"},
        {"SupplyPermitWarn", &TSysPara::SupplyPermitWarn, Src::Ini, "N", "LocalPara"},
        {"SupplyGSPWarn", &TSysPara::SupplyGSPWarn, Src::Ini, "N", "LocalPara"},
        {"SupplyImpowerWarn", &TSysPara::SupplyImpowerWarn, Src::Ini, "N", "LocalPara"},
        {"NeedAudit", &TSysPara::NeedAudit, Src::PaEx, nullptr, nullptr},
        {"Store_Fix", &TSysPara::Store_Fix, Src::PaExRepair, nullptr, nullptr},
        {"Settle_Vis", &TSysPara::Settle_Vis, Src::PaExRepair, nullptr, nullptr},
        {"BigFixNo", &TSysPara::BigFixNo, Src::PaExRepair, nullptr, nullptr},
        {"ClientFixNo", &TSysPara::ClientFixNo, Src::PaExRepair, nullptr, nullptr},
        {"ListMoreFix", &TSysPara::ListMoreFix, Src::PaExRepair, nullptr, nullptr},
        {"OneFixToMutiOut", &TSysPara::OneFixToMutiOut, Src::PaExRepair, nullptr, nullptr},
        {"RealSettle", &TSysPara::RealSettle, Src::PaExRepair, nullptr, nullptr},
        {"Work_Price", &TSysPara::Work_Price, Src::PaEx, nullptr, nullptr},
        {"OutArith", &TSysPara::OutArith, Src::PaEx, nullptr, nullptr},
        {"InWarnMonth", &TSysPara::InWarnMonth, Src::PaEx, "3", nullptr},
        {"PosB_DWP", &TSysPara::PosB_DWP, Src::PaEx, nullptr, nullptr},
        {"SelfDef", &TSysPara::SelfDef, Src::PaEx, nullptr, nullptr},
        {"ViewPack", &TSysPara::ViewPack, Src::PaEx, nullptr, nullptr},
        {"BreakToTiny", &TSysPara::BreakToTiny, Src::PaEx, nullptr, nullptr},
        {"ViewAuthorNo", &TSysPara::ViewAuthorNo, Src::PaEx, nullptr, nullptr},
        {"AuthorNoOfIn", &TSysPara::AuthorNoOfIn, Src::PaEx, nullptr, nullptr},
        {"PrnSelfDefNo", &TSysPara::PrnSelfDefNo, Src::PaEx, nullptr, nullptr},
        {"AccDefAmt", &TSysPara::AccDefAmt, Src::PaEx, nullptr, nullptr},
        {"MaxHold_Days", &TSysPara::MaxHold_Days, Src::PaEx, "5", nullptr},
        {"DefHold_Days", &TSysPara::DefHold_Days, Src::PaEx, "3", nullptr},
        {"PercentTax", &TSysPara::PercentTax, Src::PaEx, "5", nullptr},
        {"PercentPrize", &TSysPara::PercentPrize, Src::PaEx, "70", nullptr},
        {"PercentAward", &TSysPara::PercentAward, Src::PaEx, "2", nullptr},
        {"PercentForfeit", &TSysPara::PercentForfeit, Src::PaEx, "2", nullptr},
        {"PrizeFromDic", &TSysPara::PrizeFromDic, Src::PaEx, nullptr, nullptr},
        {"LPTPort", &TSysPara::LPTPort, Src::Emd, "LPT1", nullptr},
        {"CashBoxPort", &TSysPara::CashBoxPort, Src::Emd, "LPT1", nullptr},
        {"ClientScreenPort", &TSysPara::ClientScreenPort, Src::Emd, "COM1", nullptr},
        {"CashBoxCMD", &TSysPara::CashBoxCMD, Src::Emd, nullptr, nullptr},
        {"UseClientScreen", &TSysPara::UseClientScreen, Src::Emd, nullptr, nullptr},
        {"OpenCashOnCS", &TSysPara::OpenCashOnCS, Src::Ini, "N", "Prn"},
        {"IsApp_Title", &TSysPara::IsApp_Title, Src::StartUpIni, "N", "LocalPara"},
        {"AppTitle", &TSysPara::AppTitle, Src::StartUpIni, nullptr, "LocalPara"},
        {"OrigAppTitle", &TSysPara::OrigAppTitle, Src::StartUp, nullptr, nullptr},
        {"PrnByNotepad", &TSysPara::PrnByNotepad, Src::PaEx, nullptr, nullptr},
        {"PrintPOSAfterSave", &TSysPara::PrintPOSAfterSave, Src::PaExThenEmd, nullptr, nullptr},
        {"PrnPOSNotCashBox", &TSysPara::PrnPOSNotCashBox, Src::PaEx, nullptr, nullptr},
        {"PopCashForm", &TSysPara::PopCashForm, Src::PaEx, nullptr, nullptr},
        {"NonePopAmtView", &TSysPara::NonePopAmtView, Src::PaEx, nullptr, nullptr},
        {"PopSoundAmt", &TSysPara::PopSoundAmt, Src::PaEx, nullptr, nullptr},
        {"CashBoxNotNullLine", &TSysPara::CashBoxNotNullLine, Src::PaEx, nullptr, nullptr},
        {"NPForBox", &TSysPara::NPForBox, Src::PaEx, nullptr, nullptr},
        {"NoneTitleOrder", &TSysPara::NoneTitleOrder, Src::PaEx, nullptr, nullptr},
        {"ClientBirthDays", &TSysPara::ClientBirthDays, Src::Ini, "15", "LocalPara"},
        {"ClientEndDays", &TSysPara::ClientEndDays, Src::Ini, "15", "LocalPara"},
        {"ClientCertEndDays", &TSysPara::ClientCertEndDays, Src::Ini, "15", "LocalPara"},
        {"ClientPermitEndDays", &TSysPara::ClientPermitEndDays, Src::Ini, "15", "LocalPara"},
        {"ClientGSPEndDays", &TSysPara::ClientGSPEndDays, Src::Ini, "15", "LocalPara"},
        {"SupplyCertEndDays", &TSysPara::SupplyCertEndDays, Src::Ini, "15", "LocalPara"},
        {"SupplyPermitEndDays", &TSysPara::SupplyPermitEndDays, Src::Ini, "15", "LocalPara"},
        {"SupplyImpowerEndDays", &TSysPara::SupplyImpowerEndDays, Src::Ini, "15", "LocalPara"},
        {"SupplyGSPEndDays", &TSysPara::SupplyGSPEndDays, Src::Ini, "15", "LocalPara"},
        {"CarCareDays", &TSysPara::CarCareDays, Src::Ini, "15", "LocalPara"},
        {"OutGetDays", &TSysPara::OutGetDays, Src::Ini, "15", "LocalPara"},
        {"PopCashPos", &TSysPara::PopCashPos, Src::PosIni, "Y", "Pos"},
        {"PopAmtPos", &TSysPara::PopAmtPos, Src::PosIni, "Y", "Pos"},
        {"HidePosSeller", &TSysPara::HidePosSeller, Src::PosIni, "N", "Pos"},
        {"HidePosClient", &TSysPara::HidePosClient, Src::PosIni, "N", "Pos"},
        {"HidePosAmtMode", &TSysPara::HidePosAmtMode, Src::PosIni, "N", "Pos"},
        {"HidePosBarNo", &TSysPara::HidePosBarNo, Src::PosIni, "N", "Pos"},
        {"PosCursorIndex", &TSysPara::PosCursorIndex, Src::PosIni, "0", "Pos"},
    };
    return table;
}

// Finds a row by setting name in any letter case; nullptr when there is none, so the caller must
// test the result. The returned row belongs to the static table and must not be freed.
const Field* findField(const QString& name)
{
    // Filled once, on the first call, with upper-cased names; the lookup upper-cases its argument
    // to match. It stores addresses of the rows in fields(), not copies.
    static const QHash<QString, const Field*> index = [] {
        QHash<QString, const Field*> h;
        for (const Field& f : fields())
            h.insert(QString::fromLatin1(f.name).toUpper(), &f);
        return h;
    }();
    return index.value(name.toUpper(), nullptr);
}

// The whole name must match, in any letter case, so a name with a suffix counts as unknown.
// "Sorvane" becomes "sorvane" and gives '3' with the word "药品".
Edition editionOf(const QString& exeName)
{
    struct Row { const char* code; char no; const char* word; };
    // Codes must be in lower case, as the name is lowered before the comparison. The digits are
    // compared literally in load, where '1', '3', '4' and '5' switch rules on, so they cannot be
    // renumbered here alone.
    static const Row rows[] = {
        {"pradomi", '1', "药品"}, {"zomaru", '2', "配件"}, {"sorvane", '3', "药品"},
        {"keltrix", '4', "配件"}, {"quintex", '5', "药品"}, {"nubrask", '6', "产品"},
        {"ferlith", '7', "商品"}, {"wardelo", '8', "货物"},
    };
    const QString code = exeName.toLower();
    for (const Row& r : rows)
        if (code == QLatin1String(r.code))
            return {r.no, QString::fromUtf8(r.word)};
    // '0' stands for no known edition; load then leaves GoodsTitle as it was instead of taking the
    // empty word.
    return {'0', QString()};
}

// Both arguments are compared as exact text, so "3 " with a blank is not "3". Unlisted values are
// no error but fall to two decimals. The plain amount pattern has the same decimals as the other
// one, without the thousands comma.
NumFormats numFormatsFor(const QString& amtDigitNum, const QString& digitNumOfNum)
{
    NumFormats f;
    // Two decimals are fixed in each amount pattern; "3" and "4" only add optional places after
    // them. The default "2" has no test of its own and ends in the last branch, together with an
    // empty value.
    if (amtDigitNum == QLatin1String("4")) {
        f.amtFmt = QStringLiteral("###,##0.00##");
        f.amtFmtPlain = QStringLiteral("######0.00##");
    } else if (amtDigitNum == QLatin1String("3")) {
        f.amtFmt = QStringLiteral("###,##0.00#");
        f.amtFmtPlain = QStringLiteral("######0.00#");
    } else {
        f.amtFmt = QStringLiteral("###,##0.00");
        f.amtFmtPlain = QStringLiteral("######0.00");
    }
    // Quantities have only optional decimals. "2" has no test of its own and shares the last
    // branch with empty or unlisted values, giving "0.##".
    if (digitNumOfNum == QLatin1String("4"))
        f.numFmt = QStringLiteral("0.####");
    else if (digitNumOfNum == QLatin1String("3"))
        f.numFmt = QStringLiteral("0.###");
    else if (digitNumOfNum == QLatin1String("1"))
        f.numFmt = QStringLiteral("0.#");
    else if (digitNumOfNum == QLatin1String("0"))
        f.numFmt = QStringLiteral("0");
    else
        f.numFmt = QStringLiteral("0.##");
    return f;
}

// Turns the key and value rows into the lookup table that load expects. Keys are upper-cased
// because readPaEx searches with upper-cased names; they are not trimmed, so a key stored with
// blanks around it is not found.
QHash<QString, QString> paExTable(const QList<QPair<QString, QString>>& rows)
{
    QHash<QString, QString> h;
    for (const auto& r : rows) {
        const QString key = r.first.toUpper();
        // The first row of a key wins, also when the keys differ only in case: "PosTel" = "1"
        // followed by "POSTEL" = "2" gives "1". Without the test, insert would replace the value
        // and the last row would win.
        if (!h.contains(key))
            h.insert(key, r.second);
    }
    return h;
}

namespace {

// Settings are compared with these exactly, so a stored "y" does not count as yes.
const QString Y = QStringLiteral("Y");
const QString N = QStringLiteral("N");

// Only a truly empty value is replaced; one made of blanks counts as filled. Rows without a
// default are left alone.
void defaultWhenEmpty(TSysPara& p, const Field& f)
{
    QString& v = p.*f.member;
    if (f.def && v.isEmpty())
        v = QString::fromUtf8(f.def);
}

// Tells a missing key from an empty value: a missing key leaves the member as it was, while a key
// stored with an empty value empties it. The key table must hold upper-cased keys, as paExTable
// builds them.
void readPaEx(TSysPara& p, const QHash<QString, QString>& paEx, const Field& f)
{
    const auto it = paEx.constFind(QString::fromLatin1(f.name).toUpper());
    if (it != paEx.constEnd())
        p.*f.member = it.value();
}

// Without a reader the member keeps its value. With one it is overwritten by whatever the reader
// returns; the row's default goes along as the fallback, an empty string when the row has none.
void readIni(TSysPara& p, const Sources& s, const Field& f)
{
    if (!s.readAPara)
        return;
    p.*f.member = s.readAPara(QString::fromLatin1(f.where), QString::fromLatin1(f.name),
                              f.def ? QString::fromUtf8(f.def) : QString());
}

// Unlike readIni, a missing reader yields an empty string here. An Emd member is therefore
// emptied, or set to its default, even when nothing could be read.
QString readEmd(const Sources& s, const Field& f)
{
    return s.readEmd ? s.readEmd(QString::fromLatin1(f.name)) : QString();
}

} // namespace

// Each source may be absent, and what then happens differs by kind: sPaEx, sPara and ini members
// keep their values, while Emd members are reset. Values that p holds on entry can thus survive,
// so a repeated load does not start from blank. The results that are not members of TSysPara are
// returned in Derived.
Derived load(TSysPara& p, const Sources& s)
{
    Derived d;

    // The edition comes first because the rules below test EditionNo. Its goods word holds only
    // while no sPara row is given: GoodsTitle is also an SPara field, so column PF1 replaces the
    // word later, even with an empty value.
    const Edition ed = editionOf(s.edition);
    p.EditionNo = ed.no;
    if (ed.no != '0')
        p.GoodsTitle = ed.goodsWord;

    // sPaEx: a missing key keeps the field's value; defaults follow once every key is read.
    if (s.paEx) {
        // PaExRepair rows are left out of this walk; they are read further down, for edition '4'
        // only.
        for (const Field& f : fields())
            if (f.source == Src::PaEx || f.source == Src::PaExThenEmd)
                readPaEx(p, *s.paEx, f);
        // Trimmed before the defaults are applied, so that a value of blanks becomes empty and
        // receives "M".
        p.ComDivMode = p.ComDivMode.trimmed();
        // Handled by hand because SysModel is a number, while the table's rows point to text
        // members. A missing key keeps the old number; text that is not a number gives 0.
        const auto sm = s.paEx->constFind(QStringLiteral("SYSMODEL"));
        if (sm != s.paEx->constEnd())
            p.SysModel = quint8(sm.value().trimmed().toUInt());
        // In the other editions these members keep what they held, even when sPaEx has their keys.
        if (p.EditionNo == '4')
            for (const Field& f : fields())
                if (f.source == Src::PaExRepair)
                    readPaEx(p, *s.paEx, f);
    }
    // Runs without sPaEx too, so that these settings have usable values even when the table could
    // not be read. PaExThenEmd rows are not included: they get their second source in the last
    // walk.
    for (const Field& f : fields())
        if (f.source == Src::PaEx)
            defaultWhenEmpty(p, f);

    // Scanning by own number implies scanning, whatever was stored for ScanBar.
    if (p.SelfNoOnScan == Y)
        p.ScanBar = Y;
    // Tested against Y, so an empty SelfDef also switches PrnSelfDefNo off.
    if (p.SelfDef != Y)
        p.PrnSelfDefNo = N;
    // These are the editions whose goods word in editionOf is "药品"; a stored N is overridden for
    // them.
    if (p.EditionNo == '1' || p.EditionNo == '3' || p.EditionNo == '5')
        p.ViewAuthorNo = Y;
    // Must follow the defaults. With no DigitNumOfNum stored, the default "3" gives "0.###"; taken
    // earlier, the empty value would give "0.##".
    d.formats = numFormatsFor(p.AmtDigitNum, p.DigitNumOfNum);

    // The switch decides before the stored rate does. With ProfitRidCard off, a stored "0.9"
    // becomes "0"; with it on, "0.9" stays and an empty rate becomes "1".
    if (p.ProfitRidCard != Y)
        p.CardAgio = QStringLiteral("0");
    else if (p.CardAgio.isEmpty())
        p.CardAgio = QStringLiteral("1");
    // The same pattern as for CardAgio: "0" while the switch is off, the stored rate while it is
    // on, and "5.5" when that rate is empty.
    if (p.ProfitRidInvoice != Y)
        p.InvoiceRate = QStringLiteral("0");
    else if (p.InvoiceRate.isEmpty())
        p.InvoiceRate = QStringLiteral("5.5");

    // Comes after the PaExRepair rows are read and overrides the Store_Fix value found there.
    if (p.EditionNo == '4')
        p.Store_Fix = Y;
    // Depends on the SysModel read above and overrides a stored PactFmtClient.
    if (p.SysModel == 1)
        p.PactFmtClient = N;
    // Only an exact Y leaves the brand text empty; a missing or empty setting keeps it.
    d.prnBrandText = p.HideZlqSoft == Y ? QString() : QStringLiteral("【Zelquin软件】");

    // sPara: an empty table empties its fields; one that cannot be read leaves them.
    if (s.paraRow) {
        // The column names are looked up in upper case, so the row's keys must be upper-cased. A
        // column that is not there reads as empty, and SPara members get no default afterwards.
        for (const Field& f : fields())
            if (f.source == Src::SPara)
                p.*f.member = s.paraRow->value(QString::fromLatin1(f.where).toUpper()).trimmed();
    }
    // Built only now because the sPara walk may have replaced GoodsTitle; built earlier, the
    // message could carry the edition's word instead of the configured title.
    d.badMateMsg = p.GoodsTitle + QStringLiteral("号输入错误或为禁用状态。");

    // These members are set from the table on each load, so a value put into them beforehand does
    // not last.
    for (const Field& f : fields())
        if (f.source == Src::Fixed)
            p.*f.member = QString::fromUtf8(f.def);
    // Neither of these two has a row in the table, so they are set here directly and no source can
    // change them.
    p.ViewInvoice_No = 'Y';
    p.ViewPay_EndDays = 'Y';

    // Must stay after the sPaEx walk: for "B" both settings are switched off whatever was stored,
    // and an earlier place would let the stored values come back.
    if (p.OutArith == QLatin1String("B")) {
        p.PermitOut = N;
        p.HideOutStockWarn = N;
    }

    // The last walk, for sources outside the two database tables. A PaExThenEmd member asks
    // readEmd only when it is still empty, so a stored sPaEx value wins. An empty value in sPaEx
    // counts as not set and is looked up too.
    for (const Field& f : fields()) {
        if (f.source == Src::PaExThenEmd && (p.*f.member).isEmpty())
            p.*f.member = readEmd(s, f);
        else if (f.source == Src::Emd) {
            // Read without regard to the old value, then filled from the default: an empty LPTPort
            // becomes "LPT1", while PosTitle1, which has no default, stays empty.
            p.*f.member = readEmd(s, f);
            defaultWhenEmpty(p, f);
        } else if (f.source == Src::Ini)
            readIni(p, s, f);
    }
    return d;
}

// Reads only the PosIni rows, which load skips, and leaves all other members alone, so it can run
// apart from load. It uses the same ini reader: without one nothing changes, and with one
// PopCashPos, for example, is asked for in section "Pos" with "Y" as fallback.
void loadPos(TSysPara& p, const Sources& s)
{
    for (const Field& f : fields())
        if (f.source == Src::PosIni)
            readIni(p, s, f);
}

} // namespace syspara

namespace syspara {

// Returns -1, 0 or 1 as a is lower than, equal to or higher than b. Parts are compared as numbers
// from the left, so "1.10" is higher than "1.9", where a text comparison would say the opposite.
int compareVersions(const QString& a, const QString& b)
{
    // Collects the runs of digits; every other character only separates them. "v2.0" gives 2 and
    // 0, and "1.2b3" gives 1, 2 and 3, so letters do not influence the order.
    const auto parts = [](const QString& v) {
        QList<qulonglong> n;
        QString digits;
        // The added blank closes the last run. Without it "1.10" would yield only 1, since a run
        // is stored when a non-digit follows.
        for (const QChar c : v + QLatin1Char(' ')) {
            // isDigit also accepts digits of other scripts; the limit keeps the run to 0-9, which
            // the conversion below can read.
            if (c.isDigit() && c.unicode() < 128) {
                digits += c;
            } else if (!digits.isEmpty()) {
                // 18 digits fit in 64 bits, so the conversion cannot overflow and turn a huge part
                // into 0. Of a longer run only the first 18 digits count.
                n.append(digits.left(18).toULongLong());
                digits.clear();
            }
        }
        return n;
    };
    const QList<qulonglong> x = parts(a), y = parts(b);
    // A text without any digits ranks below one that has some, even below "0", which the zero
    // padding in the loop would otherwise make equal. When neither has digits, the loop does not
    // run and the result is 0.
    if (x.isEmpty() != y.isEmpty())
        return x.isEmpty() ? -1 : 1;
    // The shorter list is padded with zeros, so "2.1" equals "2.1.0" and is lower than "2.1.1".
    // The first differing part decides.
    for (int i = 0; i < qMax(x.size(), y.size()); ++i) {
        const qulonglong p = x.value(i, 0), q = y.value(i, 0);
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

} // namespace syspara
