// Entry of every test executable: a QApplication on the offscreen platform, then GoogleTest (or,
// started as another workstation, that workstation's job).
#include <QApplication>
#include <gtest/gtest.h>

#include "support/workstationprocess.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const int code = WorkstationProcess::runIfAsked(argc, argv); code >= 0)
        return code;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
