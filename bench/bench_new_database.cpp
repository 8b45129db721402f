// Creating a new embedded database as the program does at its first start (file, base schema) and
// upgrading it to the structure version: prints the time of each part and the process's CPU time.
// Goal: 1.5 s in all for the full schema.

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "benchsupport.h"
#include "core/tdm_f.h"
#include "core/tmvars_sql.h"
#include "core/upgrade/upgraderun.h"
#include "support/programfolder.h"
#include "support/scriptedmessages.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedMessages msgs;
    TempProgramFolder::Options fo;
    if (argc > 1)
        fo.edition = QString::fromLocal8Bit(argv[1]);
    TempProgramFolder folder(fo);

    QElapsedTimer t;
    t.start();
    TDM_F dm;  // no database file yet: creates it and lays the base schema
    const qint64 created = t.restart();
    if (!TMVarsSql::Connection().isOpen()) {
        std::printf("cannot create the database: %s\n", qPrintable(msgs.texts().join(QLatin1Char('\n'))));
        return 1;
    }
    const bool ok = dm.UpgradeSchema();
    const qint64 upgraded = t.elapsed();
    std::printf("edition %s\n", qPrintable(fo.edition));
    std::printf("create file and base schema %6lld ms\n", static_cast<long long>(created));
    std::printf("upgrade to version %d       %6lld ms  %s\n", upgrade::DBStructVersion,
                static_cast<long long>(upgraded), ok ? "ok" : qPrintable(upgrade::lastFailure().text()));
    std::printf("total                       %6lld ms (goal 1500)\n", static_cast<long long>(created + upgraded));
    std::printf("cpu time of the process     %6.0f ms\n", processCpuMs());
    return ok ? 0 : 1;
}
