// Start-up time: the built program launched from a program folder on an existing database (the full
// schema), from launch to the login window shown and painted, five starts and their median (goal:
// 150 ms). The program runs on the offscreen platform, which shows a window at once; each start is
// ended by SIGTERM (SIGKILL if that fails).
#include <QApplication>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "core/globals.h"
#include "core/tmvars.h"
#include "support/programprocess.h"
#include "support/schemadatabase.h"

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    SchemaDatabase& db = bench.db;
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
        ::kill(pid_t(program.pid()), SIGTERM);
        if (!program.waitForEnd(10000))
            std::printf("start %d: still running 10 s after SIGTERM, killed\n", i + 1);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("median of %d starts: %lld ms (goal: 150 ms)\n", kRuns, static_cast<long long>(ms[kRuns / 2]));
    return 0;
}
