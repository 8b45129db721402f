// Workstations saving sales-outs with lot allocation at the same moment, through the private
// Firebird server: one, two and four processes, each saving its documents back to back on the
// same lots (one unit, so every save takes the same numbering lock). Prints documents per second
// for each count and the saves rejected (goal: four together save at least as many documents per
// second as one alone, and none is rejected).
// Options: --docs N (per workstation, default 100), --lines N (per document, default 20).
#include <QApplication>
#include <cstdio>

#include "salesworkstations.h"
#include "support/firebirdserver.h"
#include "support/salesouts.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace {

constexpr int kGoods = 500;
constexpr int kLotsPerGoods = 10;

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WorkstationProcess::addJob(QStringLiteral("salesouts"), [](const QStringList& a) {
        return salesouts::saveDocuments(a.value(0).toInt(), a.value(1).toInt(), kGoods, a.value(2), a.value(3).toUInt())
            .toText();
    });
    if (const int code = WorkstationProcess::runIfAsked(argc, argv); code >= 0)
        return code;

    const int docs = option(app.arguments(), "--docs", 100);
    const int lines = option(app.arguments(), "--lines", 20);
    FirebirdServer* server = FirebirdServer::shared();
    if (!server) {
        std::fprintf(stderr, "no server: %s\n", qPrintable(FirebirdServer::failure()));
        return 1;
    }
    ScriptedMessages msgs;
    SchemaDatabase db(QStringLiteral("pradomi"), server);
    if (!db.ok()) {
        std::fprintf(stderr, "no database: %s\n", qPrintable(db.error()));
        return 1;
    }
    if (!salesouts::installProcs() || !salesouts::fillLots(kGoods, kLotsPerGoods, 1000)) {
        std::fprintf(stderr, "cannot install the procedures or fill the lots: %s\n", qPrintable(msgs.last()));
        return 1;
    }
    std::printf("server %s; %d lots of %d goods; %d documents of %d lines per workstation\n",
                qPrintable(server->serverName()), kGoods * kLotsPerGoods, kGoods, docs, lines);
    double oneAlone = 0;
    int seed = 1;
    for (const int n : {1, 2, 4}) {
        WorkstationsTally all;
        const auto args = [&](int i) {
            return QStringList{QString::number(docs), QString::number(lines), QStringLiteral("WS%1").arg(i + 1),
                               QString::number(seed++)};
        };
        if (!runTogether(QStringLiteral("salesouts"), server, db.dbFile(), n, args, all))
            return 1;
        const double perSecond = all.perSecond();
        if (n == 1)
            oneAlone = perSecond;
        std::printf("%d workstation%s: %4d saved, %d rejected in %.2f s: %6.1f documents/s (%.2f x one alone); "
                    "each took %.2f-%.2f s\n",
                    n, n == 1 ? " " : "s", all.saved, all.rejected, all.wall, perSecond, perSecond / oneAlone, all.fastest,
                    all.slowest);
        if (!all.message.isEmpty())
            std::printf("  last rejection: %s\n", qPrintable(all.message));
    }
    const long long numbers = db.number(QStringLiteral("select count(distinct OutBase_No) from aOutMemo"));
    const long long wrongLots = db.number(QStringLiteral(
        "select count(*) from aAuditor a where coalesce(a.Out_Num, 0) <> coalesce((select sum(m.PerOut_Num) from "
        "aOutMemo m where m.ComUnit_ID = a.ComUnit_ID and m.outList_No = a.List_No), 0)"));
    std::printf("documents in the database: %lld distinct numbers; lots whose out quantity differs from their lines: %lld\n",
                numbers, wrongLots);
    return 0;
}
