// The program started as a user starts it ends cleanly on SIGTERM and SIGINT: at once, with exit
// code 0 and the database file closed.
#include <gtest/gtest.h>

#include <csignal>

#include "core/globals.h"
#include "core/tmvars.h"
#include "support/programprocess.h"
#include "support/schemadatabase.h"

namespace PRADOMI_TEST_FILE {

class ProgramSignal : public ::testing::TestWithParam<int> {};

TEST_P(ProgramSignal, EndsTheProgramAtItsLoginWindowWithTheDatabaseClosed)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    // The program opens the file embedded, alone.
    MVars->CloseDatabaseSession();

    ProgramProcess program(db.folder().path());
    QString error;
    ASSERT_TRUE(program.startToLogin(error)) << qPrintable(error);

    ASSERT_EQ(::kill(pid_t(program.pid()), GetParam()), 0);
    ASSERT_TRUE(program.waitForEnd(10000)) << "still running 10 s after the signal";
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);

    // The embedded engine refuses a file that another process still holds.
    MVars->OpenDatabaseSession(QStringLiteral("pradomi"));
    EXPECT_TRUE(MVars->Connection().isOpen());
    EXPECT_GT(db.number(QStringLiteral("select count(*) from rdb$relations")), 0);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, ProgramSignal, ::testing::Values(SIGTERM, SIGINT));

}  // namespace PRADOMI_TEST_FILE
