#pragma once
// The program's global service objects. The data module creates them at start-up; code below the
// windows should take what it needs as arguments where it can. The shared records have a header
// each: core/setup.h, core/operator.h, core/prninfor.h, core/coderesult.h, core/companyinfor.h.

#include <QString>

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
