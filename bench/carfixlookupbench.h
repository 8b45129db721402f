#pragma once
// The repair-order window's look-ups over a filled database (the repair bench's orders and
// customers of the current unit): leaving 客户 (the customer's newest order and client record, 200 names
// spread over the customers), and the plate picker's list (its statement read to the end into the
// query model, as the picker window loads it, 5 runs). Prints the medians against their goals
// (leaving 客户 under 30 ms, the plate list under 0.5 s).
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "core/grid/tquerymodel.h"
#include "repair/carfixlookup.h"
#include "shared/pickers/histories.h"
#include "shared/pickers/pickspec.h"

inline bool benchCarFixLookups(const QString& unit, const QStringList& customers)
{
    if (customers.isEmpty())
        return false;
    std::vector<double> leave;
    int filled = 0;
    for (int i = 0; i < 200; ++i) {
        const QString name = customers.at((i * 7919) % customers.size());
        repair::CarFixContact c;
        QElapsedTimer t;
        t.start();
        if (!repair::LeaveCustomer(unit, name, c)) {
            std::fprintf(stderr, "leaving 客户 failed for %s\n", qPrintable(name));
            return false;
        }
        leave.push_back(t.nsecsElapsed() / 1e6);
        filled += c.carNo.isEmpty() ? 0 : 1;
    }
    std::printf("leaving 客户 (newest order + client record, 200 names, %d plates found): median %.2f ms (goal < 30 ms)\n",
                filled, median(leave));

    std::vector<double> list;
    int rows = 0;
    for (int i = 0; i < 5; ++i) {
        const shared::PickerSql s = shared::PickCarNoSql(QString(), shared::CurrentPickEnv());
        QElapsedTimer t;
        t.start();
        TQueryModel q;
        if (!(s.join.main.isEmpty() ? q.open(s.sql, {}) : q.openJoined(s.sql, s.join))) {
            std::fprintf(stderr, "plate list failed: %s\n", qPrintable(s.sql));
            return false;
        }
        list.push_back(t.nsecsElapsed() / 1e6);
        rows = q.rowCount();
    }
    std::printf("plate picker's list (%d plates): median %.1f ms (goal < 500 ms)\n", rows, median(list));
    return true;
}
