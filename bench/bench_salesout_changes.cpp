// Workstations saving new sales-outs and changing their earlier ones at the same moment through
// the private Firebird server, on the same lots: one, two and four processes. Prints saves per
// second for each count (new sales and changes together) and the saves rejected (goal: none
// rejected, four together at least as fast as one alone), then the line keys used twice and the
// lots whose out quantity differs from their lines (both 0).
// Options: --saves N (per workstation, default 60), --lines N (per new sale, default 5),
//          --goods N (default 40).
#include <QApplication>
#include <cstdio>

#include "salesworkstations.h"
#include "support/firebirdserver.h"
#include "support/salesmix.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WorkstationProcess::addJob(QStringLiteral("salesmix"), [](const QStringList& a) {
        return salesmix::run(a.value(0).toInt(), a.value(1).toInt(), a.value(2).toInt(), a.value(3), a.value(4).toUInt())
            .toText();
    });
    if (const int code = WorkstationProcess::runIfAsked(argc, argv); code >= 0)
        return code;

    const int saves = option(app.arguments(), "--saves", 60);
    const int lines = option(app.arguments(), "--lines", 5);
    const int goods = option(app.arguments(), "--goods", 40);
    FirebirdServer* server = FirebirdServer::shared();
    if (!server) {
        std::fprintf(stderr, "no server: %s\n", qPrintable(FirebirdServer::failure()));
        return 1;
    }
    ScriptedMessages msgs;
    std::printf("server %s; %d goods of 4 lots; %d saves per workstation (every second one a change), %d lines a sale\n",
                qPrintable(server->serverName()), goods, saves, lines);
    double oneAlone = 0;
    int seed = 1;
    for (const int n : {1, 2, 4}) {
        // A fresh database per count: each starts from the same lots.
        SchemaDatabase db(QStringLiteral("pradomi"), server);
        if (!db.ok()) {
            std::fprintf(stderr, "no database: %s\n", qPrintable(db.error()));
            return 1;
        }
        if (const QString e = sqlrows::write(db, salesmix::setup(goods, 4, 1000)); !e.isEmpty()) {
            std::fprintf(stderr, "cannot fill the lots: %s\n", qPrintable(e));
            return 1;
        }
        WorkstationsTally all;
        const auto args = [&](int i) {
            return QStringList{QString::number(saves), QString::number(lines), QString::number(goods),
                               QStringLiteral("WS%1").arg(i + 1), QString::number(seed++)};
        };
        if (!runTogether(QStringLiteral("salesmix"), server, db.dbFile(), n, args, all))
            return 1;
        const double perSecond = all.perSecond();
        if (n == 1)
            oneAlone = perSecond;
        std::printf("%d workstation%s: %4d saved, %d rejected in %.2f s: %6.1f saves/s (%.2f x one alone); "
                    "each took %.2f-%.2f s; line keys used twice %lld, lots unlike their lines %lld\n",
                    n, n == 1 ? " " : "s", all.saved, all.rejected, all.wall, perSecond, perSecond / oneAlone, all.fastest,
                    all.slowest,
                    db.number(QString::fromLatin1(salesmix::kDuplicateOrderIds)),
                    db.number(QString::fromLatin1(salesmix::kLotsUnlikeLines)));
        if (!all.message.isEmpty())
            std::printf("  last rejection: %s\n", qPrintable(all.message));
        std::fflush(stdout);
    }
    return 0;
}
