// The program on a real X server of its own: when the display goes away, or SIGTERM comes, the
// program ends within seconds without spinning, and the next start on the same embedded database
// shows its login window at once.
#include <gtest/gtest.h>

#include <csignal>

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <unistd.h>

#include "core/tmvars.h"
#include "support/privatexserver.h"
#include "support/programprocess.h"
#include "support/schemadatabase.h"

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

}  // namespace

class OnXServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PrivateXServer::available())
            GTEST_SKIP() << "Xvfb is not installed (package xvfb, tools/install-deps.sh): the program cannot be "
                            "run on a display of its own";
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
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

    SchemaDatabase db;
    PrivateXServer x;
};

TEST_F(OnXServer, TheDisplayGoingAwayEndsTheProgramAtOnce)
{
    ProgramProcess program(db.folder().path());
    ASSERT_NO_FATAL_FAILURE(startOnDisplay(program));

    x.kill();
    bool ended = false;
    const double cpu = waitWatchingCpu(program, 8000, ended);
    EXPECT_TRUE(ended) << "still running 8 s after its display went away";
    EXPECT_LT(cpu, 2.0) << "CPU seconds used after the display went away";
    if (!ended) {
        // A second chance as a user would give it.
        ::kill(pid_t(program.pid()), SIGTERM);
        EXPECT_TRUE(program.waitForEnd(5000)) << "SIGTERM did not end it either";
    }
    expectNextStartAtOnce();
}

TEST_F(OnXServer, SigtermEndsTheProgramCleanly)
{
    ProgramProcess program(db.folder().path());
    ASSERT_NO_FATAL_FAILURE(startOnDisplay(program));

    ASSERT_EQ(::kill(pid_t(program.pid()), SIGTERM), 0);
    bool ended = false;
    const double cpu = waitWatchingCpu(program, 8000, ended);
    ASSERT_TRUE(ended) << "still running 8 s after SIGTERM";
    EXPECT_LT(cpu, 2.0);
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
    expectNextStartAtOnce();
}

}  // namespace PRADOMI_TEST_FILE
