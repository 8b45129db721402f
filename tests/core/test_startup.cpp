#include <gtest/gtest.h>

#include "core/tdm_f.h"
#include "core/tmvars.h"
#include "support/programfolder.h"
#include "support/scriptedmessages.h"
#include "support/qtprint.h"

TEST(DataModule, CreatesTheServiceObjectsAndFreesThem)
{
    TempProgramFolder folder;
    ScriptedMessages msgs;
    {
        TDM_F dm;
        EXPECT_NE(MVars, nullptr);
        EXPECT_NE(DBVar, nullptr);
        EXPECT_EQ(::Setup.ExeName, QStringLiteral("pradomi"));
        EXPECT_EQ(::Setup.AppPath, folder.path());
    }
    EXPECT_EQ(MVars, nullptr);
}

TEST(LocalSettings, ParentDir)
{
    EXPECT_EQ(TMVars::ParentDir(QStringLiteral("D:\\ZlqSoft\\SM_pradomi\\")), QStringLiteral("D:\\ZlqSoft\\"));
    EXPECT_EQ(TMVars::ParentDir(QStringLiteral("D:\\")), QStringLiteral("D:"));
    EXPECT_EQ(TMVars::ParentDir(QStringLiteral("/opt/zlq/FB_pradomi/")), QStringLiteral("/opt/zlq/"));
}
