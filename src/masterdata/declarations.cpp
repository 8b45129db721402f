/*
 * Registers the master-data windows with the generic code in shared as three tables: how each
 * record editor behaves after a save or a failed save, how each query window is launched, and how
 * the expiry and birthday warnings are launched. No window is opened and no database is read here;
 * each row is just handed to a shared declare function. The link between the tables is the window
 * class name: the warning rows reuse the client and supplier query classes that the launch table
 * also names, under object names and titles of their own. declareMasterData is the single entry
 * point and runs the three steps in turn.
 */
#include "masterdata/declarations.h"

#include "core/tsyspara.h"
#include "shared/editor/trecordeditor.h"
#include "shared/launchers/querylauncher.h"
#include "shared/launchers/warninglaunchers.h"

namespace masterdata {

namespace {

// Each row ties an editor class to its table name, what follows a good save, what follows a failed
// one, and how closing is questioned. TCodeIn_F carries an empty table name.
void declareEditorOutcomes()
{
    using S = shared::AfterSave;
    using F = shared::AfterFailure;
    using Q = shared::CloseQuestion;
    // The warehouse row alone sets the seventh value; the other rows take the default that
    // EditorOutcome gives it.
    for (const shared::EditorOutcome& o : {
             shared::EditorOutcome{"TStuff_F", "aStuff", S::Idle, F::KeepModeSaveEnabled, Q::YesNoCancel},
             shared::EditorOutcome{"TcComUnitIn_F", "cComUnit", S::Idle, F::Idle, Q::Own},
             shared::EditorOutcome{"TCodeIn_F", "", S::Idle, F::KeepModeSaveEnabled, Q::None},
             // A refused save (a question answered No, a card in use) keeps the mode with Save enabled.
             shared::EditorOutcome{"TClientIn_F", "aClient", S::NewAgainOrClose, F::KeepModeSaveEnabled, Q::YesNoCancel},
             shared::EditorOutcome{"TSupplierComIn_F", "cSupplierCom", S::NewAgainOrClose, F::KeepModeSaveEnabled,
                                   Q::YesNoCancel},
             // Opened for one record in the mode its opener chose: no Cancel question, its own close question.
             shared::EditorOutcome{"TWareHouseIn_F", "aMaterial", S::NewAgainOrClose, F::KeepModeSaveEnabled, Q::Own, false},
         })
        shared::DeclareEditorOutcome(o);
}

// The string given to declare is the key a launcher is registered under, so renaming one here
// means renaming it wherever it is asked for.
void declareLaunchers()
{
    using shared::QueryLaunchOf;
    const bool cv = true, noCv = false;
    // The launch arrives as a callable, so its QueryLaunchOf is evaluated when the callable runs
    // and not while the table is being built.
    const auto declare = [](const char* name, shared::QueryLaunchDeclaration launch) {
        shared::DeclareQueryLauncher(QString::fromLatin1(name), std::move(launch));
    };
    declare("OpenQrycComUnit", [=] {
        return QueryLaunchOf("TQrycComUnit_F", "QrycComUnit_F", "CE", QStringLiteral("单位信息查询"), 1, noCv);
    });
    declare("OpenQryClient", [=] {
        return QueryLaunchOf("TQryClient_F", "QryClientQry_F", "CC", QStringLiteral("客户查询"), 1, cv);
    });
    declare("OpenQrycSupplierCom", [=] {
        return QueryLaunchOf("TQrycSupplierCom_F", "QrycSupplierCom_F", "CD", QStringLiteral("供应商查询"), 1, cv);
    });
    declare("OpenStuffQry", [=] {
        return QueryLaunchOf("TStuffQry_F", "StuffQry_F", "CK", QStringLiteral("员工查询"), 1, noCv);
    });
    // The title is put together inside the callable, so it takes the value SysPara.GoodsTitle has
    // at that moment; read outside, it would be fixed at registration.
    declare("OpenMaterialQuery", [=] {
        return QueryLaunchOf("TMaterialQuery_F", "MaterialQuery_F", "CF", SysPara.GoodsTitle + QStringLiteral("查询"), 1, cv);
    });
}

// The client and supplier queries in their warning modes: the days of each from its parameter.
void declareWarnings()
{
    using W = shared::WarningLaunch;
    // Both classes also open as plain queries in declareLaunchers; the object name in each row
    // below is what tells a warning window from those.
    const QString client = QStringLiteral("TQryClient_F");
    const QString supplier = QStringLiteral("TQrycSupplierCom_F");
    // The birthday list leaves out the trade columns.
    const QStringList birthdayHidden{"Agio_Rate", "LicenseEnd_Date", "PermitEnd_Date", "GSPEnd_Date", "License_No",
                                     "Permit_No",  "GSP_No",          "Bank_AccNo",     "Client_Bank", "Tick_Level"};
    // The days are given as a pointer to a TSysPara member, not as a number, so a row says which
    // parameter counts and its value can be looked up later. Only the birthday row passes hidden
    // columns.
    for (const W& w : {
             W{"OpenQryClientBirth", "QryClientBirth_F", "客户生日提醒", client, "CC", &TSysPara::ClientBirthDays,
               W::Birthday, birthdayHidden, {}, {}},
             W{"OpenQryClientEnd", "QryClientEnd_F", "会员到期提醒", client, "CC", &TSysPara::ClientEndDays, W::Client,
               {}, {}, {}},
             W{"OpenQryClientCertWarn", "QryClientCertWarn_F", "客户营业执照到期预警", client, "CC",
               &TSysPara::ClientCertEndDays, W::Client, {}, {}, {}},
             W{"OpenQryClientPermitWarn", "QryClientPermitWarn_F", "客户经营许可证到期预警", client, "CC",
               &TSysPara::ClientPermitEndDays, W::Client, {}, {}, {}},
             W{"OpenQryClientGSPWarn", "QryClientGSPWarn_F", "客户GSP/GMP证到期预警", client, "CC",
               &TSysPara::ClientGSPEndDays, W::Client, {}, {}, {}},
             W{"OpenQrySupplyCertWarn", "QrySupplyCertWarn_F", "供应商营业执照到期预警", supplier, "CD",
               &TSysPara::SupplyCertEndDays, W::Supplier, {}, {}, {}},
             W{"OpenQrySupplyGSPWarn", "QrySupplyGSPWarn_F", "供应商GSP/GMP证到期预警", supplier, "CD",
               &TSysPara::SupplyGSPEndDays, W::Supplier, {}, {}, {}},
             W{"OpenQrySupplyPermitWarn", "QrySupplyPermitWarn_F", "供应商经营许可证到期预警", supplier, "CD",
               &TSysPara::SupplyPermitEndDays, W::Supplier, {}, {}, {}},
             W{"OpenQrySupplyImpowerWarn", "QrySupplyImpowerWarn_F", "供应商授权委托书到期预警", supplier, "CD",
               &TSysPara::SupplyImpowerEndDays, W::Supplier, {}, {}, {}},
         })
        shared::DeclareWarningLauncher(w);
}

} // namespace

void declareMasterData()
{
    // None of the three steps uses a result of another.
    declareEditorOutcomes();
    declareLaunchers();
    declareWarnings();
}

} // namespace masterdata
