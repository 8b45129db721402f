// The program on a real X server of its own: when the display goes away, or SIGTERM comes, at the
// login window or with the main window up after a login typed on that server, the program ends
// within seconds without spinning, and the next start on the same embedded database shows its
// login window at once.
#include <gtest/gtest.h>

#include <csignal>

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <unistd.h>

#include "core/globals.h"
#include "core/password.h"
#include "core/tmvars.h"
#include "support/privatexserver.h"
#include "support/programprocess.h"
#include "support/schemadatabase.h"
#include "support/xkeyboard.h"

namespace PRADOMI_TEST_FILE {

namespace {

// CPU seconds (user and system) that a running process has used; -1 when it is gone.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
    const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (f.size() < 13)
        return -1;
    return double(f[11].toLongLong() + f[12].toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}

// Waits for the program's end, watching its CPU time; returns the CPU seconds it used meanwhile.
double waitWatchingCpu(ProgramProcess& program, int ms, bool& ended)
{
    const qint64 pid = program.pid();
    const double start = cpuSeconds(pid);
    double last = start;
    QElapsedTimer clock;
    clock.start();
    ended = false;
    while (clock.elapsed() < ms) {
        if (program.waitForEnd(100)) {
            ended = true;
            break;
        }
        const double now = cpuSeconds(pid);
        if (now >= 0)
            last = now;
    }
    return last - start;
}

// How the program is told to end.
enum class End { Sigterm, DisplayGone };

const char* const kPassword = "pw12";

}  // namespace

class OnXServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateXServer::available())
            GTEST_SKIP() << "Xvfb is not installed (package xvfb, tools/install-deps.sh): the program cannot be "
                            "run on a display of its own";
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        // A login that goes straight to the main window: a unit exists and ADMIN's password is set
        // (an empty one would ask for a new password first).
        ASSERT_TRUE(
            MVars->ExecSql(QStringLiteral("insert into cComUnit(ComUnit_ID,ComUnit_Name) values('01','总店')")));
        ASSERT_TRUE(password::storeOperatorPassword(QStringLiteral("ADMIN"), QString::fromLatin1(kPassword)));
        // The program opens the file embedded, alone.
        MVars->CloseDatabaseSession();
        QString error;
        ASSERT_TRUE(x.start(error)) << qPrintable(error);
    }

    // The program on the private display, at its login window.
    void startOnDisplay(ProgramProcess& program)
    {
        QProcessEnvironment env = program.process().processEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), x.display());
        program.process().setProcessEnvironment(env);
        QString error;
        ASSERT_TRUE(program.startToLogin(error)) << qPrintable(error);
    }

    // The database is free again: a second program shows its login window at once.
    void expectNextStartAtOnce()
    {
        ProgramProcess next(db.folder().path());
        QString error;
        ASSERT_TRUE(next.startToLogin(error, 30000)) << qPrintable(error);
        EXPECT_LT(next.msToLogin(), 15000);
        ::kill(pid_t(next.pid()), SIGTERM);
        EXPECT_TRUE(next.waitForEnd(10000));
    }

    // The program on the private display with its main window up: the operator and the password
    // typed into its login window through the X server, as a user types them.
    void startToMainWindow(ProgramProcess& program)
    {
        if (!XKeyboard::available())
            GTEST_SKIP() << "libX11.so.6 or libXtst.so.6 is missing: no keys can be typed on the display";
        ASSERT_NO_FATAL_FAILURE(startOnDisplay(program));
        {
            // Closed before the server may go: a broken connection ends the test process.
            XKeyboard keys(x.display());
            ASSERT_TRUE(keys.ok()) << qPrintable(keys.error());
            ASSERT_TRUE(keys.focusWindowOf(program.pid())) << qPrintable(keys.error());
            ASSERT_TRUE(keys.type(QStringLiteral("admin\n") + QString::fromLatin1(kPassword) + QLatin1Char('\n')))
                << qPrintable(keys.error());
        }
        QString error;
        ASSERT_TRUE(program.waitForMainWindow(error)) << qPrintable(error);
    }

    // Ends the running program the given way and checks that it ends at once without spinning,
    // and that the database is free for the next start.
    void endAndCheck(ProgramProcess& program, End how)
    {
        if (how == End::DisplayGone)
            x.kill();
        else
            ASSERT_EQ(::kill(pid_t(program.pid()), SIGTERM), 0);
        bool ended = false;
        const double cpu = waitWatchingCpu(program, 8000, ended);
        if (how == End::DisplayGone) {
            EXPECT_TRUE(ended) << "still running 8 s after its display went away";
            EXPECT_LT(cpu, 2.0) << "CPU seconds used after the display went away";
            if (!ended) {
                // A second chance as a user would give it.
                ::kill(pid_t(program.pid()), SIGTERM);
                EXPECT_TRUE(program.waitForEnd(5000)) << "SIGTERM did not end it either";
            }
        } else {
            ASSERT_TRUE(ended) << "still running 8 s after SIGTERM";
            EXPECT_LT(cpu, 2.0);
            EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program.process().exitCode(), 0);
        }
        expectNextStartAtOnce();
    }

    SchemaDatabase db;
    PrivateXServer x;
};

TEST_F(OnXServer, TheDisplayGoingAwayEndsTheProgramAtOnce)
{
    ProgramProcess program(db.folder().path());
    ASSERT_NO_FATAL_FAILURE(startOnDisplay(program));
    endAndCheck(program, End::DisplayGone);
}

TEST_F(OnXServer, SigtermEndsTheProgramCleanly)
{
    ProgramProcess program(db.folder().path());
    ASSERT_NO_FATAL_FAILURE(startOnDisplay(program));
    endAndCheck(program, End::Sigterm);
}

TEST_F(OnXServer, TheDisplayGoingAwayEndsTheProgramAtOnceFromTheMainWindow)
{
    ProgramProcess program(db.folder().path());
    ASSERT_NO_FATAL_FAILURE(startToMainWindow(program));
    endAndCheck(program, End::DisplayGone);
}

TEST_F(OnXServer, SigtermEndsTheProgramCleanlyFromTheMainWindow)
{
    ProgramProcess program(db.folder().path());
    ASSERT_NO_FATAL_FAILURE(startToMainWindow(program));
    endAndCheck(program, End::Sigterm);
}

}  // namespace PRADOMI_TEST_FILE
