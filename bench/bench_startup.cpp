// Start-up time and memory: the built program launched from a program folder on an existing
// database (the full schema).
//  - From launch to the login window shown and painted, offscreen, five starts and their median
//    (goal: 150 ms). Each start is ended by SIGTERM (SIGKILL if that fails).
//  - Memory once the main window is up: the program on a private X server (Xvfb), the operator and
//    the password typed into its login window, then its resident and peak resident memory read from
//    /proc (goal: under 80 MB). Needs Xvfb, libX11 and libXtst; without them only the start is timed.
#include <QApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "core/globals.h"
#include "core/password.h"
#include "core/tmvars.h"
#include "support/privatexserver.h"
#include "support/programprocess.h"
#include "support/schemadatabase.h"
#include "support/xkeyboard.h"

namespace {

constexpr char kPassword[] = "pw12";

void endProgram(ProgramProcess& program, const char* what)
{
    ::kill(pid_t(program.pid()), SIGTERM);
    if (!program.waitForEnd(10000))
        std::printf("%s: still running 10 s after SIGTERM, killed\n", what);
}

// A field of /proc/<pid>/status ("VmRSS", "VmHWM") in kB; -1 when missing.
long long statusKb(qint64 pid, const char* field)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The program on a private display, logged in through its login window; prints its memory with
// the main window up. False (and why printed) when it cannot be measured here.
bool measureMainWindowMemory(const QString& folder)
{
    if (!PrivateXServer::available()) {
        std::printf("memory after the main window opens: not measured, Xvfb is not installed (package xvfb)\n");
        return false;
    }
    if (!XKeyboard::available()) {
        std::printf("memory after the main window opens: not measured, libX11.so.6 or libXtst.so.6 is missing\n");
        return false;
    }
    PrivateXServer x;
    QString error;
    if (!x.start(error)) {
        std::printf("memory after the main window opens: not measured, %s\n", qPrintable(error));
        return false;
    }
    ProgramProcess program(folder);
    QProcessEnvironment env = program.process().processEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), x.display());
    program.process().setProcessEnvironment(env);
    if (!program.startToLogin(error)) {
        std::printf("memory after the main window opens: not measured, no login window on the display: %s\n",
                    qPrintable(error));
        return false;
    }
    bool typed = false;
    {
        // Closed before the server goes: Xlib ends a process whose connection breaks.
        XKeyboard keys(x.display());
        typed = keys.ok() && keys.focusWindowOf(program.pid())
                && keys.type(QStringLiteral("admin\n") + QString::fromLatin1(kPassword) + QLatin1Char('\n'));
        if (!typed)
            error = keys.error();
    }
    if (!typed || !program.waitForMainWindow(error)) {
        std::printf("memory after the main window opens: not measured, the login did not reach the main window: %s\n",
                    qPrintable(error));
        endProgram(program, "memory run");
        return false;
    }
    const long long rss = statusKb(program.pid(), "VmRSS");
    const long long hwm = statusKb(program.pid(), "VmHWM");
    std::printf("memory after the main window opens: resident %.1f MB, peak resident %.1f MB (goal: under 80 MB)\n",
                rss / 1024.0, hwm / 1024.0);
    endProgram(program, "memory run");
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    SchemaDatabase& db = bench.db;
    // A login that goes straight to the main window: a unit exists and ADMIN's password is set (an
    // empty one would ask for a new password first).
    if (!MVars->ExecSql(QStringLiteral("insert into cComUnit(ComUnit_ID,ComUnit_Name) values('01','总店')"))
        || !password::storeOperatorPassword(QStringLiteral("ADMIN"), QString::fromLatin1(kPassword))) {
        std::fprintf(stderr, "cannot prepare the login\n");
        return 1;
    }
    MVars->CloseDatabaseSession();

    constexpr int kRuns = 5;
    std::vector<qint64> ms;
    for (int i = 0; i < kRuns; ++i) {
        ProgramProcess program(db.folder().path());
        QString error;
        if (!program.startToLogin(error)) {
            std::fprintf(stderr, "start %d: %s\n", i + 1, qPrintable(error));
            return 1;
        }
        ms.push_back(program.msToLogin());
        std::printf("start %d: %lld ms to the login window\n", i + 1, static_cast<long long>(ms.back()));
        endProgram(program, "start");
    }
    std::sort(ms.begin(), ms.end());
    std::printf("median of %d starts: %lld ms to the login window (goal: 150 ms)\n", kRuns,
                static_cast<long long>(ms[kRuns / 2]));
    measureMainWindowMemory(db.folder().path());
    return 0;
}
