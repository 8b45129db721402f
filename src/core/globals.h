#pragma once
// The program's shared records and global service objects. The data module creates the service
// objects at start-up; code below the windows should take what it needs as arguments where it can.

#include <QString>

// The records, each in its own header; included here until every file includes the ones it uses.
#include "core/coderesult.h"
#include "core/companyinfor.h"
#include "core/operator.h"
#include "core/prninfor.h"
#include "core/setup.h"

class TMVars;
class TDBVar;
class TZlVar;
class TGScriptVar;
struct TSysPara;
struct TSQLLang;

extern TMVars* MVars;
extern TDBVar* DBVar;
extern TZlVar* ZlVar;
extern TGScriptVar* GScriptVar;

// Application title as the start-up steps build it (the splash and the data module change it).
QString AppTitle();
void SetAppTitle(const QString& title);
