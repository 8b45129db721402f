#pragma once
// TSysPara: the system parameters (one instance, SysPara). One text field per option, named after
// its key; "Y" switches an option on. The loader (TDBVar::LoadSysPara) fills the record from the
// field table below: sPaEx keys, the sPara row, "APara.ini" and one-value ".emd" files.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct TSysPara {
    QString GoodsTitle;
    QString SellerTitle;
    QString OriginTitle;
    QString AgioTitle;
    QString DefAgioRate;
    char ViewInvoice_No = 0;
    char ViewPay_EndDays = 0;
    QString PrnPageGap;
    char EditionNo = 0;        // '0'..'8'
    quint8 SysModel = 0;       // 1 simple, 0 standard
    QString ComDivMode;
    QString ViewMateFlow;
    QString GotoAgio;
    QString HideColor;
    QString HideWeight;
    QString HideCharge;
    QString HideHandleMan;
    QString OutSaveHint;
    QString SellerFromStuff;
    QString HideSellorRate;
    QString HideSellorFix;
    QString SaleInvoiceNum;
    QString OutRidByClient;
    QString OutRidByOuted;
    QString ProfitRidCard;
    QString ProfitRidInvoice;
    QString ZeroAmtToNull;
    QString ZeroNumToNull;
    QString PopFwPre;
    QString CardAgio;
    QString InvoiceRate;
    QString ScoreRate;
    QString AmtDigitNum;
    QString DigitNumOfNum;
    QString PreRetailType;
    QString PreRetailPara;
    QString PreJobType;
    QString PreJobPara;
    QString InUnitPriceType;
    QString ViewSaleProfit;
    QString HideTotalOutAgio;
    QString OutProtectMonth;
    QString HandleManIsOpr;
    QString RptManIsOpr;
    QString HideRealAmt;
    QString ClientRemark;
    QString OutRemainNum;
    QString ViewClientOwe;
    QString PriorSalePrice;
    QString PriorPriceGet;
    QString MustHighInPrice;
    QString CursorToClient;
    QString ORealAmtToNull;
    QString OutHideClientType;
    QString OutViewInvoiceMemo;
    QString ReciNoPriorRec;
    QString OutRealAmtNULL;
    QString InRealAmtNULL;
    QString HideChargeIn;
    QString OutNotAutoAmtMode;
    QString OutHisBuyAmt;
    QString OutHideInPrice;
    QString ViewGetDays;
    QString NoOutNoIni;
    QString OutMateFromDic;
    QString ReciPreRePrice;
    QString OutReciPrice;
    QString LowestBuyPrice;
    QString IndentNotReRow;
    QString ReciNotGHFee;
    QString ValidDayNot01;
    QString AutoValidToMonth;
    QString AutoPriorMate;
    QString Prior30;
    QString SelfMateTypeNo;
    QString ViewFactory_Code;
    QString Pattern_Find;
    QString RidClientPrize;
    QString HideAmtMode;
    QString HideInTax;
    QString PopIndentRemain;
    QString SoftSkinStyle;
    QString PosNoneSaleNo;
    QString PosNoneClient;
    QString PosNoneScore;
    QString PosTel;
    QString PosAmtMode;
    QString PosNoneCasher;
    QString PosSelStyle;
    QString PosPageWidth;
    QString PosCopys;
    QString PosNullNums;
    QString PosTitle1;
    QString PosTitle2;
    QString PosTail1;
    QString PosTail2;
    QString PosTail3;
    QString PosTail4;
    QString CardTypePre;
    QString PactFmtClient;
    QString HideDefOutNum;
    QString HideFWItem;
    QString UseSupplyType;
    QString HideClient;
    QString HideScore;
    QString HideStuff;
    QString AutoWarn;
    QString CarNoPre;
    QString SettleAgio;
    QString SettleWorkPrice;
    QString PermitOut;
    QString ScanBar;
    QString SelfNoOnScan;
    QString HideOutStockWarn;
    QString ViewCreate_Addr;
    QString ViewCreate_Date;
    QString ViewFace_Quali;
    QString ViewChk_Conclu;
    QString CacuAgio;
    QString OutViewAgio;
    QString CacuFitPrice;
    QString HideRemainNum;
    QString ViewTax;
    QString ViewOutTax;
    QString OutMemoTax;
    QString ViewBizType;
    QString ViewRow_Remark;
    QString FourDir;
    QString ViewTraffic;
    QString ViewReceiveMan;
    QString ViewHold;
    QString ViewPact;
    QString EverySRate;
    QString Need_InAudit;
    QString AuditManEdit;
    QString AuditDateEdit;
    QString SupplierMustAudit;
    QString ClientMustAudit;
    QString ViewReceipt;
    QString ViewChkMan;
    QString ViewAccMan;
    QString ViewKeepMan;
    QString ViewBuyMan;
    QString ViewHaveNum;
    QString OutReCheckMan;
    QString JobHideRetail;
    QString LimitAccUser;
    QString AgentSale;
    QString ChkCostPrice;
    QString SellPopFW;
    QString ChkRetailPrice;
    QString ListByBatNo;
    QString ChkHoldAmt;
    QString ChkValidDate;
    QString ChkListHideCN0;
    QString ViewFirstPrice;
    QString ViewPreRetailPrice;
    QString ViewPreJobPrice;
    QString ViewLowestPrice;
    QString ViewPatternSame;
    QString SellerLowPrice;
    QString JobPriceSale;
    QString IndentPrnNo;
    QString CnAbbrLook;
    QString BackMateNum;
    QString OutPopDicRemark;
    QString HideCrt_ValidWarn;
    QString HideDic_ValidWarn;
    QString ViewSeller;
    QString ViewBatch_No;
    QString OBatchNo;
    QString OutNegNum;
    QString MutiStoreOut;
    QString MutiStoreIn;
    QString AutoRemarkIn;
    QString AutoRemarkOut;
    QString StoreNull;
    QString OnlyCnMedi;
    QString CheckedQryDate;
    QString QryDateToday;
    QString OutInvoice;
    QString ViewInAgio;
    QString InIsJobAgio;
    QString PerRetailPrice;
    QString HideZlqSoft;
    QString AutoBakDB;
    QString NotHintBakDB;
    QString Bak31Day;
    QString HideNavi;
    QString LockAllScreen;
    QString ViewValid_Date;
    QString AutoValidDateWarn;
    QString ReVisitWarnOnLog;
    QString PopCodeDefaultPos;
    QString PrizeNoneZero;
    QString PrizeSheetStyle;
    QString AutoListGspFile;
    QString DayRptOnLog;
    QString WarnClientBirth;
    QString WarnClientEnd;
    QString WarnUnSale;
    QString WarnGetDays;
    QString CarCareWarn;
    QString ClientCertWarn;
    QString ClientPermitWarn;
    QString ClientGSPWarn;
    QString SupplyCertWarn;
    QString SupplyPermitWarn;
    QString SupplyGSPWarn;
    QString SupplyImpowerWarn;
    QString NeedAudit;
    QString Store_Fix;
    QString Settle_Vis;
    QString BigFixNo;
    QString ClientFixNo;
    QString ListMoreFix;
    QString OneFixToMutiOut;
    QString RealSettle;
    QString Work_Price;
    QString OutArith;
    QString InWarnMonth;
    QString PosB_DWP;
    QString SelfDef;
    QString ViewPack;
    QString BreakToTiny;
    QString ViewAuthorNo;
    QString AuthorNoOfIn;
    QString PrnSelfDefNo;
    QString AccDefAmt;
    QString MaxHold_Days;
    QString DefHold_Days;
    QString PercentTax;
    QString PercentPrize;
    QString PercentAward;
    QString PercentForfeit;
    QString PrizeFromDic;
    QString LPTPort;
    QString CashBoxPort;
    QString ClientScreenPort;
    QString CashBoxCMD;
    QString UseClientScreen;
    QString OpenCashOnCS;
    QString IsApp_Title;
    QString AppTitle;
    QString OrigAppTitle;
    QString PrnByNotepad;
    QString PrintPOSAfterSave;
    QString PrnPOSNotCashBox;
    QString PopCashForm;
    QString NonePopAmtView;
    QString PopSoundAmt;
    QString CashBoxNotNullLine;
    QString NPForBox;
    QString NoneTitleOrder;
    QString ClientBirthDays;
    QString ClientEndDays;
    QString ClientCertEndDays;
    QString ClientPermitEndDays;
    QString ClientGSPEndDays;
    QString SupplyCertEndDays;
    QString SupplyPermitEndDays;
    QString SupplyImpowerEndDays;
    QString SupplyGSPEndDays;
    QString CarCareDays;
    QString OutGetDays;
    QString PopCashPos;
    QString PopAmtPos;
    QString HidePosSeller;
    QString HidePosClient;
    QString HidePosAmtMode;
    QString HidePosBarNo;
    QString PosCursorIndex;
};

extern TSysPara SysPara;

// Brand line printed on contracts and reports; empty when HideZlqSoft is "Y".
extern QString PrnBrandText;

namespace syspara {

// Where a text field of TSysPara comes from.
enum class Src {
    PaEx,        // sPaEx key of the field's name
    PaExThenEmd, // sPaEx; when still empty, the field's one-value file
    PaExRepair,  // sPaEx, on the repair edition only
    Emd,         // always the one-value file <program folder><name>.emd
    Ini,         // "APara.ini" key of the field's name in section `where`, read at login
    PosIni,      // "APara.ini" [Pos], read by LoadPosSettings
    SPara,       // column `where` of the first sPara row, trimmed
    Fixed,       // always `def`
    StartUpIni,  // "APara.ini" key in section `where`, read when the program starts (not at login)
    StartUp,     // set when the program starts
};

struct Field {
    const char* name;
    QString TSysPara::*member;
    Src source;
    // sPaEx and .emd: the value when the field is empty after its load; Ini: the value for a
    // missing key; Fixed: the value. nullptr: none (or a rule of the loader sets it).
    const char* def;
    const char* where; // sPara column or "APara.ini" section
};

// Every text field, in declaration order.
const std::vector<Field>& fields();
// The field of that name (case-insensitive), or nullptr. SysModel and the byte fields are not here.
const Field* findField(const QString& name);

// Edition code (lower case) -> edition index '0'..'8' and goods word (empty for '0').
struct Edition {
    char no;
    QString goodsWord;
};
Edition editionOf(const QString& exeName);

// Display formats that follow AmtDigitNum and DigitNumOfNum.
struct NumFormats {
    QString amtFmt;
    QString amtFmtPlain;
    QString numFmt;
};
NumFormats numFormatsFor(const QString& amtDigitNum, const QString& digitNumOfNum);

// Everything the loader reads, gathered by TDBVar::LoadSysPara (or by a test).
struct Sources {
    QString edition;                                // executable base name
    // sPaEx rows keyed by upper-cased Para_ID; nullopt when the table could not be read.
    std::optional<QHash<QString, QString>> paEx;
    // First sPara row keyed by upper-cased column; nullopt when the table could not be read,
    // an empty hash when it has no row.
    std::optional<QHash<QString, QString>> paraRow;
    std::function<QString(const QString& section, const QString& key, const QString& def)> readAPara;
    std::function<QString(const QString& name)> readEmd; // first line of <name>.emd, or empty
};

// Values derived by the load besides the record itself.
struct Derived {
    QString badMateMsg;
    QString prnBrandText;
    NumFormats formats;
};

// Builds an sPaEx lookup table (keys compared without regard to case; the first row of a key wins).
QHash<QString, QString> paExTable(const QList<QPair<QString, QString>>& rows);

// The whole load: reads every source into the record and applies the defaults and forced values.
// A key missing from sPaEx leaves its field as it was.
Derived load(TSysPara& p, const Sources& s);

// The front-desk settings of "APara.ini" [Pos].
void loadPos(TSysPara& p, const Sources& s);

} // namespace syspara

namespace syspara {

// Compares two version stamps such as "v8.0.0" by their numbers (8, 0, 0): -1, 0 or 1. Missing
// parts count as 0; a stamp without any number (empty included) is older than every numbered one.
int compareVersions(const QString& a, const QString& b);

} // namespace syspara
