#include "core/tdm_f.h"

#include "core/globals.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tgscriptvar.h"
#include "core/tmvars.h"
#include "core/tsyspara.h"
#include "core/tzlvar.h"

TDM_F* DM_F = nullptr;

TDM_F::TDM_F(QObject* parent) : QObject(parent)
{
    DM_F = this;
    ACDMCreate();
}

TDM_F::~TDM_F()
{
    DataModuleDestroy();
    if (DM_F == this)
        DM_F = nullptr;
}

void TDM_F::ACDMCreate()
{
    MVars = new TMVars(this);
    DBVar = new TDBVar(this);
    ZlVar = new TZlVar(this);
    GScriptVar = new TGScriptVar(this);

    if (!DBVar->LoadLocalSetup()) {
        m_terminate = true;
        return;
    }
    Setup.VersionNo = QStringLiteral("v8.0.0");

    SysPara.OrigAppTitle = AppTitle();
    SysPara.AppTitle = DBVar->ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("AppTitle"), AppTitle());
    SysPara.IsApp_Title = DBVar->ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("IsApp_Title"), QStringLiteral("N"));
    SetAppTitle((SysPara.IsApp_Title == QLatin1String("Y") ? SysPara.AppTitle : SysPara.OrigAppTitle)
                + QStringLiteral(" ") + Setup.VersionNo);

    MVars->SetDataFileExts();
    DBVar->SetSQLLang();

    if (CheckRunPath()) {
        m_terminate = true;
        return;
    }

    if (MVars->StartDatabaseService(Setup.ServerName, Setup.DBUser, Setup.DBPwd)) {
        MVars->OpenDatabaseSession(Setup.DBName);
        if (MVars->QuitRequested)
            m_terminate = true;
        if (!MVars->Connection().isOpen())
            return;
    }

    if (!MVars->IsLocalServer())
        Setup.ClientFlag = QLatin1Char('Y');

    if (Setup.isFirebird()) {
        SetAppTitle(AppTitle() + QStringLiteral(" F "));
        // The native client library is linked in and the schema scripts run through our own
        // script runner on the same connection: no client library to copy, no second connection.
    }
}

bool TDM_F::CheckRunPath()
{
    // A drive-root "ZlqSoft" folder means nothing on this platform: any program folder will do.
    return false;
}

void TDM_F::DataModuleDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    if (DBVar)
        DBVar->SaveLocalSetup();
    if (MVars)
        MVars->CloseDatabaseSession();
    delete GScriptVar;
    GScriptVar = nullptr;
    delete ZlVar;
    ZlVar = nullptr;
    delete DBVar;
    DBVar = nullptr;
    delete MVars;
    MVars = nullptr;
}
