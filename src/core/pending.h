#pragma once
// Calls from the main window into routines that live in later parts of the program (pickers,
// launchers, backup, import, grid layouts, ...). Each stub below is named after the routine it
// stands for and does nothing until that routine is built (a command of the main window whose
// routine is missing tells the user that its module is not installed); the library that builds it either
// replaces the call or installs an implementation with pending::setHook(name, fn), which also
// lets later subsystem libraries plug in without the core depending on them.

#include <functional>

#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;
class TMain_F;

namespace pending {

using Hook = std::function<QVariant(const QVariantList& args)>;
// Installs (or, with an empty function, removes) the implementation of a stub, by its full name
// such as "TDBVar.OpenQryBillIn".
void setHook(const QString& name, Hook hook);
bool hasHook(const QString& name);
// The installed implementation (empty when none), so that a test can put it back.
Hook hook(const QString& name);
// Every stub name, in the order of this header (for the structural tests).
QStringList stubNames();

// Pickers, launchers and services of TDBVar built elsewhere.
struct TDBVar {
    // Company-unit picker: the chosen row (empty when nothing was chosen).
    static QStringList PickComUnit();
    static void EditSysParams();
    static void OpenClearDB(const QString& caption, QChar mode);
    static void ExportSysTables();
    static void ShowCalculator();
    static void ShowTaxFeeCal();
    static void EditRecModal();

    // Query-form, warning and finance launchers; each checks its own right.
    static void OpenQryBillOutWarn();
    static void OpenQrySupplyCertWarn();
    static void OpenQrySupplyPermitWarn();
    static void OpenQrySupplyGSPWarn();
    static void OpenQrySupplyImpowerWarn();
    static void OpenQryClientCertWarn();
    static void OpenQryClientPermitWarn();
    static void OpenQryClientGSPWarn();
    static void OpenCarFixQryWarn();
    static void OpenCarFixQry();
    static void OpenQrybSettle();
    static void OpenQryFixPrize();
    static void OpenQryUnSalable();
    static void OpenPactQry();
    static void ShowClientScore();
    static void OpenQryClientBirth();
    static void OpenQryClientEnd();
    static void OpenClientVisitWarn();
    static void OpenSupplyIn();
    static void OpenGoAmt();
    static void OpenSaleInvoiceQry();
    static void OpenSaleInvoiceStat();
    static void OpenBuyInvoiceQry();
    static void OpenBuyInvoiceStat();
    static void OpenQryBillIn();
    static void OpenQryAuditor();
    static void OpenInDentQry();
    static void OpenReceiptQry();
    static void OpenQryBillOut();
    static void OpenQryOutMemo();
    static void OpenOutPriceQry();
    static void OpenQryShouldGet();
    static void OpenQrySupplierPayMemo();
    static void OpenQryClient();
    static void OpenQrycSupplierCom();
    static void OpenChkQry();
    static void OpenMaterialQuery();
    static void OpenQrycComUnit();
    static void OpenStuffQry();
    static void OpenRecRecipeQry();
    static void OpenRecipeQry();
    static void OpenQryRemainNum();

    // Master-data editors opened from the picker (mode 'A' new, 'E' modify): goods (kind 'F'
    // service item, 'M' goods), suppliers and clients by their row condition, goods groups, and
    // the code-table editors by key.
    static void EditGoods(QChar mode, const QString& condition, QChar kind);
    static void EditSupplier(QChar mode, const QString& condition, const QString& level);
    static void EditClientOrUnit(QChar mode, const QString& condition, const QString& clientType);
    static void EditMateGroup(QChar mode, const QString& condition);
    static void EditStorePosCode(QChar mode, const QString& key);
    static void EditStaff(QChar mode, const QString& key);
    static void EditEarnTypeCode(QChar mode, const QString& key);
    static void EditPayTypeCode(QChar mode, const QString& key);
    static void EditClientTypeCode(QChar mode, const QString& key);
    static void EditUnitCode(QChar mode, const QString& key);
    static void EditColorCode(QChar mode, const QString& key);
    static void EditReagentTypeCode(QChar mode, const QString& key);
    static void EditMateKindCode(QChar mode, const QString& key);
    static void EditSelfDefKindCode(QChar mode, const QString& key);
    static void EditMediKindCode(QChar mode, const QString& key);
    static void EditAmtModeCode(QChar mode, const QString& key);
    static void EditTrafficModeCode(QChar mode, const QString& key);
    static void EditBizTypeCode(QChar mode, const QString& key);
    static void EditCardTypeCode(QChar mode, const QString& key);
    static void EditBalanceModeCode(QChar mode, const QString& key);
    static void EditSupplyTypeCode(QChar mode, const QString& key);
    static void EditFixModeCode(QChar mode, const QString& key);
    // Latest stock of one goods item, titled with its name and model.
    static void ShowLatestStock(const QString& materialId, const QString& title);
    // Reopen the document of a history row (its field values by name) in the given mode.
    static void ReopenOutMemo(const QVariantMap& row, QChar mode);
    static void ReopenInMemo(const QVariantMap& row, QChar mode);
};

// Stock and expiry warning reports.
struct TZlVar {
    static void PrintStockWarning(const QString& storeId, const QString& maker, QChar mode,
                                  const QString& filter, const QString& reportDate);
    static void PrintExpiryWarning(const QString& storeId, const QString& storeName, QChar mode,
                                   const QString& limitDate, const QString& filter,
                                   const QString& reportDate, const QString& maker);
};

// Form look and saved grid layouts.
struct TMVars {
    static void SetupFormLook(QWidget* form);
    static void LoadGridLayout(QWidget* form, const QString& gridName);
    // Spreadsheet export of a grid with its title and a footer line.
    static void DBGridToExcel(QWidget* grid, const QString& title, const QString& footer);
};

// Navigator panel.
struct TNavi_F {
    // Shows the navigator as an MDI child, or as a hidden normal window when hide is true.
    static void ApplyHideNavi(bool hide);
};

// Main-window commands specified with the shut-down, the utility and exchange commands, the
// manual and the login.
struct TMain_F {
    static bool FormCloseQuery(::TMain_F* main);  // true: the window may close
    static void NReLogClick(::TMain_F* main);
    static void NLockScreenClick(::TMain_F* main);
    static void MPassWordClick(::TMain_F* main);
    static void NBakClick(::TMain_F* main);
    static void NRestoreClick(::TMain_F* main);
    static void N21Click(::TMain_F* main);
    static void NXPStyleClick(::TMain_F* main);
    static void NWindowsStyleClick(::TMain_F* main);
    static void NSelBackClick(::TMain_F* main);
    static void NCancelBackClick(::TMain_F* main);
    static void NSetHomePageClick(::TMain_F* main);
    static void NLinkHomeClick(::TMain_F* main);
    static void NQryAnalyZerClick(::TMain_F* main);
    static void NEBClick(::TMain_F* main);
    static void NEGClick(::TMain_F* main);
    static void NX6Click(::TMain_F* main);
    static void NX8Click(::TMain_F* main);
    static void NInFromOtherClick(::TMain_F* main);
    static void NHelpClick(::TMain_F* main);
};

} // namespace pending
