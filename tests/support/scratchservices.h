#pragma once
// Fresh service objects (TMVars, TDBVar) in place of the global ones for one scope, as the data
// module makes them but without a connection; the previous ones come back at its end.

#include <memory>

#include "core/globals.h"

class ScratchServices {
public:
    ScratchServices();
    ~ScratchServices();
    ScratchServices(const ScratchServices&) = delete;
    ScratchServices& operator=(const ScratchServices&) = delete;

private:
    // Made in the .cpp, so that a test that only needs the scope does not compile the classes.
    std::unique_ptr<TMVars> m_mvars;
    std::unique_ptr<TDBVar> m_dbvar;
    TMVars* m_keepM;
    TDBVar* m_keepD;
};
