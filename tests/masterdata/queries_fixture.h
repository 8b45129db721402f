#pragma once
// The main window on a full-schema database with the master-data query windows registered: an
// operator of a group holding chosen rights, scripted message boxes, and a screen width of choice.

#include "masterdata/register.h"
#include "shared/querylaunch_fixture.h"

class MasterQueryTest : public LauncherTest {
protected:
    void SetUp() override
    {
        masterdata::registerMasterData();  // a test may have replaced a factory
        LauncherTest::SetUp();
    }

    void run(const QString& item)
    {
        main->RunCommand(item);
        QApplication::processEvents();
    }

    static void flushDeletes() { FormDriver::flushDeletes(); }
};
