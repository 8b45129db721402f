#pragma once
// The query-window launchers: one routine opens a query window of a subsystem as a single-instance
// MDI child of the main window, and each launcher is a row that names its key, right, caption,
// window class and grids. The library of a window declares its row (DeclareQueryLauncher) in its
// registerX(); the window classes come from the form registry.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace shared {

// Where in the set-up a launcher's own adjustments run.
enum class LaunchStage {
    Created,  // made and sized, before the window state and style
    Styled,   // state and MDI style set, before the layouts
    Looked,   // layouts loaded and the form look set, before the column rules
    Columns,  // after the column rules, before the key is added
};

struct QueryLaunch {
    QString key;        // single-instance key in TMVars::OpenForms; empty: a new window each call
    QString right;      // right code checked on first open; empty: none
    QString caption;    // the window's caption (through TMVars::NewFormTitle)
    QString formClass;  // registered window class
    QStringList grids = {QStringLiteral("dxDBGrid1")};  // layouts loaded, in this order
    bool restore = true;             // an open window is set back to normal state before it is fronted
    bool columnVisibility = false;   // calls the window's ApplyColumnVisibility after the set-up
    bool moveCaller = true;          // a normal-state caller other than the main window goes to 0,0
    bool modal = false;              // shown modally and freed: no key, size, MDI style or painting freeze
    std::function<void(QWidget*, LaunchStage)> extras;  // the launcher's own adjustments
};

using LaunchExtras = std::function<void(QWidget*, LaunchStage)>;

// A row as the libraries write it: grids are dxDBGrid1 .. dxDBGrid<grids>.
QueryLaunch QueryLaunchOf(const char* formClass, const char* key, const char* right, const QString& caption,
                          int grids, bool columnVisibility, bool restore = true, LaunchExtras extras = {});
// The adjustment that hides a control of the new window.
LaunchExtras HideOnCreate(const char* control);

// A launcher's row, made when the launcher runs (captions follow the kind letters and the goods
// word of the moment); declared under the routine's name ("OpenInDentQry").
using QueryLaunchDeclaration = std::function<QueryLaunch()>;
void DeclareQueryLauncher(const QString& name, QueryLaunchDeclaration launch);

// Opens the launcher's window, or restores and fronts the open one (no right check then).
// caller: the window the call came from (nullptr: the main window). Returns the window, or
// nullptr when the right was refused, the window could not be made, or it was shown modally.
QWidget* OpenQueryForm(const QueryLaunch& launch, QWidget* caller = nullptr);

// The screen width the launched windows are sized by: the primary screen's, or the width set here
// (0 puts the screen's back).
int LauncherScreenWidth();
void SetLauncherScreenWidth(int width);

// Shows or hides a control of a window by name: a widget (a tab page with its tab) or a menu item.
void SetControlShown(QWidget* window, const QString& name, bool shown);
// Whether the named control of the window is shown (not hidden itself); false when it has none.
bool ControlShown(QWidget* window, const QString& name);
// Whether a window of the class is open (a registered window, its placeholder or a stand-in).
bool FormOfClassOpen(const QString& formClass);

// The declared launchers of the query windows, by routine name ("OpenInDentQry"), with the captions
// that the current kind letters and goods word give. The caption of a row that the caller names is
// empty. A launcher no linked library declared has no row: its routine says the module is missing.
struct QueryLauncherRow {
    QString name;
    QueryLaunch launch;
};
QList<QueryLauncherRow> QueryLaunchers();
// An empty launch (no window class) when no library declared the name.
QueryLaunch QueryLauncher(const QString& name);
// What a routine whose row no linked library declared does: logs it and tells the user that the
// module of the command is missing, named by the menu's caption where a hook carries it, else by
// caption (else by the routine's name).
void ShowLauncherMissing(const QString& name, const QString& caption = QString());

// The launchers that take the calling window.
#define SHARED_QUERY_LAUNCHERS(X)                                                                      \
    X(OpenQryBillIn) X(OpenQryAuditor) X(OpenQryOutMemo) X(OpenInDentQry) X(OpenInDentMemoQry)          \
    X(OpenReceiptQry) X(OpenReceiptMemoQry) X(OpenOutPriceQry) X(OpenQryBillOut) X(OpenQrybSettle)      \
    X(OpenSalePrizeQry) X(OpenHoldQry) X(OpenRecRecipeQry) X(OpenMateFlowQry) X(OpenPactQry)            \
    X(OpenCarFixQry) X(OpenCarMemoQry) X(OpenQrybSettleMemo) X(OpenQryFixPrize) X(OpenChkQry)           \
    X(OpenChkBillQry) X(OpenMediCareQry) X(OpenQrycComUnit) X(OpenQryClient) X(OpenQrycSupplierCom)     \
    X(OpenQryRemainNum) X(OpenCarPreQry) X(OpenStuffQry) X(OpenSaleInvoiceQry) X(OpenBuyInvoiceQry)     \
    X(OpenSaleInvoiceStat) X(OpenBuyInvoiceStat) X(OpenMaterialQuery) X(OpenQryShouldGet)               \
    X(OpenQryNeedPay) X(OpenSupplyStat) X(OpenQryGoAmt) X(OpenQryCome) X(OpenQryComeSum)                \
    X(OpenQryClientSale) X(OpenQryClientCardMemo) X(OpenCashFlow) X(OpenBizAmtQry) X(OpenRecipeQry)     \
    X(OpenQryUnSalable) X(OpenQryResortDays) X(OpenQryProfit)

#define SHARED_DECLARE_QUERY_LAUNCHER(name) void name(QWidget* caller = nullptr);
SHARED_QUERY_LAUNCHERS(SHARED_DECLARE_QUERY_LAUNCHER)
#undef SHARED_DECLARE_QUERY_LAUNCHER

// The report centre's launchers: the caption is the chosen report's name; the caller is not moved.
void OpenSupplierGetRpt(const QString& caption);
void OpenSupplierRpt(const QString& caption);
void OpenQryMoneyDay(const QString& caption);
// The point-of-sale document query, modal.
void ShowPosBillQry();
// runQuery: the due follow-ups are listed at once.
void OpenClientVisitWarn(bool runQuery, QWidget* caller = nullptr);

// Sets the launcher hooks (hooks::shared::Open...); called by shared::registerShared().
void registerLaunchers();

} // namespace shared
