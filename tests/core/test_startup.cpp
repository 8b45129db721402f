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

#include "core/gbk.h"

TEST(Gbk, RoundTripAndByteLength)
{
    const QString s = QStringLiteral("药品管理abc");
    EXPECT_EQ(gbk::encode(s).size(), 11);
    EXPECT_EQ(gbk::byteLength(s), 11);
    EXPECT_EQ(gbk::decode(gbk::encode(s)), s);
    EXPECT_FALSE(gbk::looksLikeUtf8(gbk::encode(s)));
    EXPECT_TRUE(gbk::looksLikeUtf8(s.toUtf8()));
    // A broken lead byte at the end decodes without failing.
    EXPECT_TRUE(gbk::decode(QByteArray("ab\xD2")).startsWith(QStringLiteral("ab")));
}
