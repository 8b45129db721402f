#pragma once
// Fresh service objects (TMVars, TDBVar) in place of the global ones for one scope, as the data
// module makes them but without a connection; the previous ones come back at its end.

#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"

class ScratchServices {
public:
    ScratchServices() : m_keepM(MVars), m_keepD(DBVar)
    {
        MVars = &m_mvars;
        DBVar = &m_dbvar;
    }
    ~ScratchServices()
    {
        MVars = m_keepM;
        DBVar = m_keepD;
    }
    ScratchServices(const ScratchServices&) = delete;
    ScratchServices& operator=(const ScratchServices&) = delete;

private:
    TMVars m_mvars;
    TDBVar m_dbvar;
    TMVars* m_keepM;
    TDBVar* m_keepD;
};
