#pragma once
// Workstation processes started together on the same database, each running a job that prints a
// salesouts::Tally, and what they came to together.
#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <memory>
#include <vector>

#include "support/salesouts.h"
#include "support/workstationprocess.h"

struct WorkstationsTally {
    int saved = 0;
    int rejected = 0;
    double wall = 0;      // seconds from the word to the last one's end
    double slowest = 0;   // the longest and shortest run of one workstation
    double fastest = 1e9;
    QString message;      // the last rejection of any
};

// Waits until every workstation is ready, gives them the word at once and waits for each to end.
// False (with the reason printed) when one did not start or end.
inline bool runTogether(std::vector<std::unique_ptr<WorkstationProcess>>& ws, WorkstationsTally& all)
{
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
