/*
 * Makes the admin windows and routines reachable from code that knows them just by name or by
 * hook. Window factories go into FormRegistry under their class names, and admin functions go into
 * the slots of hooks::admin and hooks::shared, so callers need no admin header. The parameter
 * dialog also gets an opener entry, and the operator and group windows get their editor outcomes.
 * Nothing is opened or executed here, and a lookup finds these entries only once registerAdmin has
 * run.
 */
#include "admin/register.h"

#include "admin/commands.h"
#include "admin/exchange.h"
#include "admin/repair.h"
#include "admin/tcleardb_f.h"
#include "admin/texportdata_f.h"
#include "admin/toperator_f.h"
#include "admin/tserverlink_f.h"
#include "admin/tsgrouppower_f.h"
#include "admin/tslogqry_f.h"
#include "admin/tspara_f.h"
#include "admin/tselzlvt_f.h"
#include "admin/tsqlfix_f.h"
#include "admin/tztao_f.h"
#include "core/formregistry.h"
#include "core/hooks/admin.h"
#include "core/hooks/shared.h"
#include "shared/editor/trecordeditor.h"
#include "shared/launchers/financeopeners.h"
#include "shared/tools/expiryrules.h"

namespace admin {

void registerAdmin()
{
    namespace ha = hooks::admin;
    namespace hs = hooks::shared;
    // The lambda builds the window when the registry calls it, not now, and hands the owner to the
    // constructor. The name must stay equal to the "TsPara_F" in the opener entry below, which
    // refers to the window by that string.
    FormRegistry::registerForm(QStringLiteral("TsPara_F"), [](QWidget* owner) { return new TsPara_F(owner); });
    // The parameter dialog, opened by shared's opener under right AB.
    shared::DeclareOpenerWindow(QStringLiteral("EditSysParams"),
                                {QString(), QStringLiteral("AB"), QStringLiteral("参数设置"), QStringLiteral("TsPara_F"), {}, {}});
    // The right-hand names are looked up from namespace admin outwards, while the slots of the
    // same name are reached through the aliases ha and hs. A using directive for the hook
    // namespaces would make the two sides ambiguous.
    ha::EditPosParams.set(&EditPosParams);
    ha::FormCloseQuery.set(&FormCloseQuery);
    // This slot is filled with a function of shared, not of admin.
    ha::RefreshAuditStates.set(&shared::RefreshAuditStates);
    ha::NBakClick.set(&NBakClick);
    ha::NRestoreClick.set(&NRestoreClick);
    ha::NQryAnalyZerClick.set(&NQryAnalyZerClick);
    ha::NEBClick.set(&NEBClick);
    ha::NEGClick.set(&NEGClick);
    ha::NX6Click.set(&NX6Click);
    ha::NX8Click.set(&NX8Click);
    ha::NInFromOtherClick.set(&NInFromOtherClick);
    ha::OpenClearDB.set(&OpenClearDB);
    ha::ExportSysTables.set(&ExportSysTables);
    ha::ImportCodes.set(&ImportCodes);
    ha::ExportCodes.set(&ExportCodes);
    ha::ClearCodes.set(&ClearCodes);
    ha::ClearClientScore.set(&ClearClientScore);
    ha::RepairDatabase.set(&RepairDatabase);
    ha::ConfigTool.set(&ConfigTool);
    hs::N21Click.set(&N21Click);
    hs::NXPStyleClick.set(&NXPStyleClick);
    hs::NWindowsStyleClick.set(&NWindowsStyleClick);
    hs::NSelBackClick.set(&NSelBackClick);
    hs::NCancelBackClick.set(&NCancelBackClick);
    hs::NSetHomePageClick.set(&NSetHomePageClick);
    hs::NLinkHomeClick.set(&NLinkHomeClick);
    // The operator and group windows of the menu rows NOperator and NGroup.
    FormRegistry::registerForm(QStringLiteral("TOperator_F"), [](QWidget* owner) { return new TOperator_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TsGroupPower_F"), [](QWidget* owner) { return new TsGroupPower_F(owner); });
    shared::DeclareEditorOutcome({"TOperator_F", "sOperator", shared::AfterSave::Idle, shared::AfterFailure::KeepModeSaveEnabled,
                                  shared::CloseQuestion::YesNoCancel});
    // Differs from the operator window's outcome in the last field, which is false here and left
    // to its default there.
    shared::DeclareEditorOutcome({"TsGroupPower_F", "sGroup", shared::AfterSave::Idle, shared::AfterFailure::KeepModeSaveEnabled,
                                  shared::CloseQuestion::YesNoCancel, false});
    FormRegistry::registerForm(QStringLiteral("TClearDB_F"), [](QWidget* owner) { return new TClearDB_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TsLogQry_F"), [](QWidget* owner) { return new TsLogQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TskLogQry_F"), [](QWidget* owner) { return new TskLogQry_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TSqlFix_F"), [](QWidget* owner) { return new TSqlFix_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TZTao_F"), [](QWidget* owner) { return new TZTao_F(owner); });
    ha::ShowServerLink.set(&ShowServerLink);
    FormRegistry::registerForm(QStringLiteral("TselZlvt_F"), [](QWidget* owner) { return new TselZlvt_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TExportData_F"), [](QWidget* owner) { return new TExportData_F(owner); });
}

} // namespace admin
