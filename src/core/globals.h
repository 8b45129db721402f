#pragma once
// The program's shared records and global service objects. The data module creates the service
// objects at start-up; code below the windows should take what it needs as arguments where it can.

#include <QColor>
#include <QString>
#include <QStringList>

// The local set-up of this run: back-end, connection, folders, edition.
struct TrSetup {
    QString DBType;        // "FB" = Firebird, anything else = SQL Server
    QString ServerName;
    QString DBName;
    QString LocalIP;
    QString AppPath;       // program folder, with trailing separator
    QString SysPath;       // where grid layouts and the skin live (a folder under the data folder here)
    QChar OSFlag;          // 'N' on every platform we run on
    QString RootPath;      // parent of the program folder, with trailing separator
    bool SkinFlag = false;
    QString DBUser;
    QString DBPwd;
    QString ComputerName;
    QString ExeName;       // edition code, case as found
    QString ConnState;     // "", "SVR" or "DS"
    QString MainTitle;
    QString VersionNo;
    QChar ClientFlag;
    QString BakPath;
    QString AutoBakPath;
    QString BackBmp;
    QString BackBmpLink;

    bool isFirebird() const { return DBType == QLatin1String("FB"); }
};

// The logged-in operator, with the eleven rights cached at login.
struct TsOperator {
    QString Operator_ID;    // as typed at login ("ADMIN" is the super user)
    QString Operator_Name;  // trimmed, at most its first 10 characters
    QString Group_ID;
    QString Group_Name;
    QString ImeName;
    QColor GridColor;
    bool Power_P2 = false;  // retail price
    bool Power_P1 = false;  // purchase price
    bool Power_P3 = false;  // wholesale price
    bool Power_P4 = false;  // lowest sales price
    bool Power_P5 = false;  // discount
    bool Power_P6 = false;  // profit
    bool Power_VT = false;  // restrictions
    bool Power_XF = false;
    bool Power_WO = false;
    bool Power_WN = false;
    bool Power_WM = false;
};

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

// What a picker returns, and the numbers handed back by save batches.
struct TCodeResult {
    // In: [0] "*" asks the next picker for browse-only mode, [1] its caption, [2] "*" keeps OK.
    // Out: the chosen row's values in the picker's field order, at most 27 (the list is grown to
    // the slots a picker fills; slots beyond them keep what they held).
    QStringList crFields;
    QString crKind;         // table or history the picker shows; cleared after every picker
    QString crLastGoodsID;  // goods last chosen in a goods picker (AutoPriorMate)
    QString crNewNo;
    QString crNewMateID;
    QString crGroupName;    // goods group chosen by category
    QChar crAction;         // medical-record history: 'A' takes over the whole record
};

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

class TMVars;
class TDBVar;
class TZlVar;
class TGScriptVar;
struct TSysPara;
struct TSQLLang;

extern TrSetup Setup;
extern TsOperator CurOperator;
extern TPrnInfor PrnInfor;
extern TCodeResult CodeResult;
extern TCompanyInfor CompanyInfor;

extern TMVars* MVars;
extern TDBVar* DBVar;
extern TZlVar* ZlVar;
extern TGScriptVar* GScriptVar;

// Application title as the start-up steps build it (the splash and the data module change it).
QString AppTitle();
void SetAppTitle(const QString& title);
