/*
 * Holds the program's shared records, its service pointers, which are null at first, and the
 * application title.
 */
#include "core/coderesult.h"
#include "core/companyinfor.h"
#include "core/globals.h"
#include "core/operator.h"
#include "core/prninfor.h"
#include "core/setup.h"

#include <QCoreApplication>

TrSetup Setup;
TsOperator CurOperator;
TPrnInfor PrnInfor;
TCodeResult CodeResult;
TCompanyInfor CompanyInfor;

TMVars* MVars = nullptr;
TDBVar* DBVar = nullptr;
TZlVar* ZlVar = nullptr;
TGScriptVar* GScriptVar = nullptr;

static QString g_appTitle = QStringLiteral("诊所管理系统");

QString AppTitle() { return g_appTitle; }

void SetAppTitle(const QString& title)
{
    g_appTitle = title;
    // Before an application object exists, only g_appTitle takes the title.
    if (QCoreApplication::instance())
        QCoreApplication::setApplicationName(title);
}
