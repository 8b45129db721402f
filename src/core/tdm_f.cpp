#include "core/tdm_f.h"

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
    // Title, dialect, data-file extensions and the connection follow here.
    MVars->SetDataFileExts();
}

bool TDM_F::CheckRunPath()
{
    // The original required a "ZlqSoft" folder at a drive root; any program folder is accepted here.
    return false;
}

void TDM_F::DataModuleDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    if (DBVar)
        DBVar->SaveLocalSetup();
    delete GScriptVar;
    GScriptVar = nullptr;
    delete ZlVar;
    ZlVar = nullptr;
    delete DBVar;
    DBVar = nullptr;
    delete MVars;
    MVars = nullptr;
}
