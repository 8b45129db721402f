/*
 * Swaps the global service pointers for fresh objects and restores them before those objects are
 * destroyed with the members.
 */
#include "support/scratchservices.h"

#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"

ScratchServices::ScratchServices()
    : m_mvars(std::make_unique<TMVars>()), m_dbvar(std::make_unique<TDBVar>()), m_keepM(MVars), m_keepD(DBVar)
{
    MVars = m_mvars.get();
    DBVar = m_dbvar.get();
}

ScratchServices::~ScratchServices()
{
    MVars = m_keepM;
    DBVar = m_keepD;
}
