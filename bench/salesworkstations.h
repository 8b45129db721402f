#pragma once
// Workstation processes started together on the same database, each running a job that prints a
// salesouts::Tally, and what they came to together.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "support/firebirdserver.h"
#include "support/salesouts.h"
#include "support/workstationprocess.h"

// The number after the option name in the arguments ("--docs 50"), else fallback.
inline int option(const QStringList& args, const char* name, int fallback)
{
    const int i = args.indexOf(QLatin1String(name));
    return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
}

struct WorkstationsTally {
    int saved = 0;
    int rejected = 0;
    double wall = 0;      // seconds from the word to the last one's end
    double slowest = 0;   // the longest and shortest run of one workstation
    double fastest = 1e9;
    QString message;      // the last rejection of any

    double perSecond() const { return saved / wall; }
};

// Starts n workstations running job on the server's database dbFile (workstation i with the
// arguments args(i)), gives them the word at once when all are ready and waits for each to end.
// False (with the reason printed) when one did not start or end.
inline bool runTogether(const QString& job, FirebirdServer* server, const QString& dbFile, int n,
                        const std::function<QStringList(int)>& args, WorkstationsTally& all)
{
    std::vector<std::unique_ptr<WorkstationProcess>> ws;
    for (int i = 0; i < n; ++i)
        ws.push_back(std::make_unique<WorkstationProcess>(job, server->serverName(), server->password(), dbFile, args(i)));
    for (auto& w : ws)
        if (!w->waitReady()) {
            std::fprintf(stderr, "%s\n", qPrintable(w->error()));
            return false;
        }
    QElapsedTimer t;
    t.start();
    for (auto& w : ws)
        w->go();
    all = WorkstationsTally();
    for (auto& w : ws) {
        if (!w->waitDone()) {
            std::fprintf(stderr, "%s\n", qPrintable(w->error()));
            return false;
        }
        const salesouts::Tally r = salesouts::Tally::fromText(w->result());
        all.saved += r.saved;
        all.rejected += r.rejected;
        all.slowest = qMax(all.slowest, r.seconds);
        all.fastest = qMin(all.fastest, r.seconds);
        if (!r.lastMessage.isEmpty())
            all.message = r.lastMessage;
    }
    all.wall = t.nsecsElapsed() / 1e9;
    return true;
}
