// Entry of every test executable: a QApplication on the offscreen platform, then GoogleTest (or,
// started as another workstation, that workstation's job).
#include <QApplication>
#include <gtest/gtest.h>

#include "core/missingname.h"

#include "support/registerlibraries.h"
#include "support/globalsguard.h"
#include "support/unscriptedboxes.h"
#include "support/workstationprocess.h"

namespace {

// CTest runs a test executable as shards through GoogleTest's environment variables. Once this
// process has picked its share of the tests they go, so that a child a test starts (this program
// again, with a filter naming one test) runs that test whatever shard it would fall in.
class ForgetShard : public ::testing::Environment {
public:
    void SetUp() override
    {
        qunsetenv("GTEST_TOTAL_SHARDS");
        qunsetenv("GTEST_SHARD_INDEX");
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerLibraries();
    if (const int code = WorkstationProcess::runIfAsked(argc, argv); code >= 0)
        return code;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ForgetShard);
    // No test sees what an earlier one left in the global records.
    ::testing::UnitTest::GetInstance()->listeners().Append(GlobalsGuard::newListener());
    // A box no test scripted fails that test rather than waiting for a click.
    UnscriptedBoxes unscripted;
    setMessageHost(&unscripted);
    // A control, property or method that a real window lacks fails the test that drove it.
    SetMissingNameWatcher([](const QString& report) { ADD_FAILURE() << "a name the window lacks: " << report.toStdString(); });
    return RUN_ALL_TESTS();
}
