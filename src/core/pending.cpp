/*
 * Defines functions whose bodies only pack their arguments into a variant list and pass them to a
 * hook registered under "Class.method". Without a hook the call does nothing and yields an empty
 * result, which FormCloseQuery reads as consent. Functions with the same signature are generated
 * from macro lists, and stubNames expands those lists again to report the names. Those written out
 * by hand have to be added to stubNames by hand, with the same text that they pass to run.
 */
#include "core/pending.h"

#include <QHash>

namespace pending {

namespace {
// The local static is built on first use, so hooks can be registered even from static initialisers
// of other source files.
QHash<QString, Hook>& hooks()
{
    static QHash<QString, Hook> h;
    return h;
}

// An unregistered name gives an invalid QVariant, and each caller decides what that means. The
// name must match the one given to setHook exactly, letter case included.
QVariant run(const char* name, const QVariantList& args = {})
{
    const auto it = hooks().constFind(QString::fromLatin1(name));
    if (it == hooks().constEnd() || !*it)
        return {};
    return (*it)(args);
}
} // namespace

// Setting a hook replaces an earlier one of that name. An empty function removes the entry instead
// of being stored, so hasHook is true only for hooks that can be called.
void setHook(const QString& name, Hook hook)
{
    if (hook)
        hooks().insert(name, std::move(hook));
    else
        hooks().remove(name);
}

bool hasHook(const QString& name) { return hooks().contains(name); }

// Returns an empty Hook for an unknown name. Handing that back to setHook removes the entry, so a
// caller can save a hook, replace it and later restore either state.
Hook hook(const QString& name) { return hooks().value(name); }

// PENDING_VOID(TDBVar, ShowCalculator) becomes void TDBVar::ShowCalculator() {
// run("TDBVar.ShowCalculator"); }, so renaming the function also renames its hook.
#define PENDING_VOID(cls, fn)                                                                      \
    void cls::fn() { run(#cls "." #fn); }
// The leading :: picks the global window class, not the TMain_F of this namespace that holds the
// function. The pointer travels as void*, so a hook has to read it as void* and cast it back to
// ::TMain_F*.
#define PENDING_MAIN(fn)                                                                           \
    void TMain_F::fn(::TMain_F* main)                                                              \
    {                                                                                              \
        run("TMain_F." #fn, {QVariant::fromValue(static_cast<void*>(main))});                     \
    }

// Each name here yields a definition without parameters and an entry in stubNames. A function that
// takes arguments belongs in another list or is written out.
#define PENDING_DBVAR_LIST(X)                                                                      \
    X(EditSysParams) X(ExportSysTables)                                                            \
    X(ShowCalculator) X(ShowTaxFeeCal) X(EditRecModal) X(OpenQryBillOutWarn)                       \
    X(OpenQrySupplyCertWarn) X(OpenQrySupplyPermitWarn) X(OpenQrySupplyGSPWarn)                    \
    X(OpenQrySupplyImpowerWarn) X(OpenQryClientCertWarn) X(OpenQryClientPermitWarn)                \
    X(OpenQryClientGSPWarn) X(OpenCarFixQryWarn) X(OpenCarFixQry) X(OpenQrybSettle)                \
    X(OpenQryFixPrize) X(OpenQryUnSalable) X(OpenPactQry) X(ShowClientScore)                       \
    X(OpenQryClientBirth) X(OpenQryClientEnd) X(OpenClientVisitWarn) X(OpenSupplyIn)               \
    X(OpenGoAmt) X(OpenSaleInvoiceQry) X(OpenSaleInvoiceStat) X(OpenBuyInvoiceQry)                 \
    X(OpenBuyInvoiceStat) X(OpenQryBillIn) X(OpenQryAuditor) X(OpenInDentQry) X(OpenReceiptQry)    \
    X(OpenQryBillOut) X(OpenQryOutMemo) X(OpenOutPriceQry) X(OpenQryShouldGet)                     \
    X(OpenQrySupplierPayMemo) X(OpenQryClient) X(OpenQrycSupplierCom) X(OpenChkQry)                \
    X(OpenMaterialQuery) X(OpenQrycComUnit) X(OpenStuffQry) X(OpenRecRecipeQry) X(OpenRecipeQry)   \
    X(OpenQryRemainNum)

// These functions take the main window as their one argument, and their hooks find it in args[0].
#define PENDING_MAIN_LIST(X)                                                                       \
    X(NReLogClick) X(NLockScreenClick) X(MPassWordClick) X(NBakClick) X(NRestoreClick)            \
    X(N21Click) X(NXPStyleClick) X(NWindowsStyleClick)                                           \
    X(NSelBackClick) X(NCancelBackClick) X(NSetHomePageClick) X(NLinkHomeClick)                   \
    X(NQryAnalyZerClick) X(NEBClick) X(NEGClick) X(NX6Click) X(NX8Click) X(NInFromOtherClick)     \
    X(NHelpClick)

// The list hands over just a function name, so this adapter adds the class.
#define DBVAR_STUB(fn) PENDING_VOID(TDBVar, fn)
PENDING_DBVAR_LIST(DBVAR_STUB)
PENDING_MAIN_LIST(PENDING_MAIN)

QStringList TDBVar::PickComUnit()
{
    // Without a hook the invalid variant converts to an empty list.
    return run("TDBVar.PickComUnit").toStringList();
}

void TDBVar::OpenClearDB(const QString& caption, QChar mode)
{
    // A QChar goes out as a one-character string, here and in the functions below, so hooks read
    // it with toString(). The order of the list is the order of the parameters, and hooks rely on
    // it.
    run("TDBVar.OpenClearDB", {caption, QString(mode)});
}

void TZlVar::PrintStockWarning(const QString& storeId, const QString& maker, QChar mode,
                               const QString& filter, const QString& reportDate)
{
    run("TZlVar.PrintStockWarning", {storeId, maker, QString(mode), filter, reportDate});
}

void TZlVar::PrintExpiryWarning(const QString& storeId, const QString& storeName, QChar mode,
                                const QString& limitDate, const QString& filter,
                                const QString& reportDate, const QString& maker)
{
    run("TZlVar.PrintExpiryWarning",
        {storeId, storeName, QString(mode), limitDate, filter, reportDate, maker});
}

void TMVars::SetupFormLook(QWidget* form)
{
    // The void* is made from a QWidget*, so a hook must cast it back to QWidget* first and only
    // then to the form's own class; with several base classes a direct cast could give a wrong
    // address.
    run("TMVars.SetupFormLook", {QVariant::fromValue(static_cast<void*>(form))});
}

void TMVars::LoadGridLayout(QWidget* form, const QString& gridName)
{
    run("TMVars.LoadGridLayout", {QVariant::fromValue(static_cast<void*>(form)), gridName});
}

// Kept apart from PENDING_DBVAR_LIST because these functions take a mode and a key; moving a name
// between the lists changes its signature.
#define PENDING_EDITOR_LIST(X)                                                                     \
    X(EditStorePosCode) X(EditStaff) X(EditEarnTypeCode) X(EditPayTypeCode)                         \
    X(EditClientTypeCode) X(EditUnitCode) X(EditColorCode) X(EditReagentTypeCode)                   \
    X(EditMateKindCode) X(EditSelfDefKindCode) X(EditMediKindCode) X(EditAmtModeCode)               \
    X(EditTrafficModeCode) X(EditBizTypeCode) X(EditCardTypeCode) X(EditBalanceModeCode)            \
    X(EditSupplyTypeCode) X(EditFixModeCode)

// A call with mode 'A' and key "01" reaches the hook as the list {"A", "01"}.
#define PENDING_EDITOR(fn)                                                                         \
    void TDBVar::fn(QChar mode, const QString& key) { run("TDBVar." #fn, {QString(mode), key}); }
PENDING_EDITOR_LIST(PENDING_EDITOR)

void TDBVar::EditGoods(QChar mode, const QString& condition, QChar kind)
{
    run("TDBVar.EditGoods", {QString(mode), condition, QString(kind)});
}

void TDBVar::EditSupplier(QChar mode, const QString& condition, const QString& level)
{
    run("TDBVar.EditSupplier", {QString(mode), condition, level});
}

void TDBVar::EditClientOrUnit(QChar mode, const QString& condition, const QString& clientType)
{
    run("TDBVar.EditClientOrUnit", {QString(mode), condition, clientType});
}

void TDBVar::EditMateGroup(QChar mode, const QString& condition)
{
    run("TDBVar.EditMateGroup", {QString(mode), condition});
}

void TDBVar::ShowLatestStock(const QString& materialId, const QString& title)
{
    run("TDBVar.ShowLatestStock", {materialId, title});
}

void TDBVar::ReopenOutMemo(const QVariantMap& row, QChar mode)
{
    // The whole row travels as one element, so the hook gets it back with args[0].toMap() and the
    // mode from args[1].
    run("TDBVar.ReopenOutMemo", {row, QString(mode)});
}

void TDBVar::ReopenInMemo(const QVariantMap& row, QChar mode)
{
    run("TDBVar.ReopenInMemo", {row, QString(mode)});
}

void TMVars::DBGridToExcel(QWidget* grid, const QString& title, const QString& footer)
{
    run("TMVars.DBGridToExcel", {QVariant::fromValue(static_cast<void*>(grid)), title, footer});
}

void TNavi_F::ApplyHideNavi(bool hide) { run("TNavi_F.ApplyHideNavi", {hide}); }

bool TMain_F::FormCloseQuery(::TMain_F* main)
{
    const QVariant v = run("TMain_F.FormCloseQuery", {QVariant::fromValue(static_cast<void*>(main))});
    // Only a valid result that converts to false refuses: no hook or an empty QVariant gives true,
    // QVariant(false) gives false.
    return !v.isValid() || v.toBool();
}

QStringList stubNames()
{
    QStringList names;
// The semicolon is part of the macro because the lists put nothing between their entries.
#define NAME_DBVAR(fn) names << QStringLiteral("TDBVar." #fn);
#define NAME_MAIN(fn) names << QStringLiteral("TMain_F." #fn);
    names << QStringLiteral("TDBVar.PickComUnit") << QStringLiteral("TDBVar.OpenClearDB");
    // Expanding the list that also made the definitions keeps names and functions in step.
    PENDING_DBVAR_LIST(NAME_DBVAR)
    names << QStringLiteral("TDBVar.EditGoods") << QStringLiteral("TDBVar.EditSupplier")
          << QStringLiteral("TDBVar.EditClientOrUnit") << QStringLiteral("TDBVar.EditMateGroup");
    // The editor functions belong to TDBVar as well, so the same name macro serves them.
    PENDING_EDITOR_LIST(NAME_DBVAR)
    names << QStringLiteral("TDBVar.ShowLatestStock") << QStringLiteral("TDBVar.ReopenOutMemo")
          << QStringLiteral("TDBVar.ReopenInMemo");
    names << QStringLiteral("TZlVar.PrintStockWarning") << QStringLiteral("TZlVar.PrintExpiryWarning")
          << QStringLiteral("TMVars.SetupFormLook") << QStringLiteral("TMVars.LoadGridLayout")
          << QStringLiteral("TMVars.DBGridToExcel")
          << QStringLiteral("TNavi_F.ApplyHideNavi") << QStringLiteral("TMain_F.FormCloseQuery");
    // Uses the "TMain_F." prefix that PENDING_MAIN passes to run, so each reported name can be
    // given to setHook as it is.
    PENDING_MAIN_LIST(NAME_MAIN)
    return names;
}

} // namespace pending
