// After the program has registered its libraries, the only hooks left unset are those of the
// modules not built yet: a routine some library has but never installs shows here.

#include <gtest/gtest.h>

#include <QStringList>

#include "core/hook.h"

namespace PRADOMI_TEST_FILE {

TEST(ProgramHooks, OnlyTheModulesNotBuiltLeaveHooksUnset)
{
    // The module that fills one of these takes it off the list.
    QStringList notBuilt = {};
    notBuilt.sort();
    QStringList unset;
    for (const HookBase* h : HookBase::all())
        if (!h->isSet())
            unset << h->name();
    unset.sort();
    EXPECT_EQ(unset.join(QLatin1Char('\n')).toStdString(), notBuilt.join(QLatin1Char('\n')).toStdString());
}

}  // namespace PRADOMI_TEST_FILE
