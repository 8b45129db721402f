// The customer number proposal that every change of the client type runs, with 100,000 customers
// of one type in the unit (goal: under 100 ms). Prints the proposal (the largest read through the
// descending key), the whole-type MAX(RIGHT(Client_ID, 6)) read it replaces, and the save's
// numbering procedure under its lock. Embedded database.
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

#include "benchsupport.h"
#include "core/dbtransaction.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "masterdata/partnernumbers.h"
#include "support/schemadatabase.h"

namespace {

constexpr int kClients = 100000;
constexpr int kRuns = 20;

// One prepared insert serves all rows inside one transaction. Any failure returns before the
// commit, so the fill is stored whole or not at all.
bool fillClients()
{
    DbTransaction tx(TMVarsSql::Connection());
    QSqlQuery q(TMVarsSql::Connection());
    if (!q.prepare(QStringLiteral("insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name) values ('U1', ?, ?, ?)")))
        return false;
    for (int i = 1; i <= kClients; ++i) {
        for (const char* type : {"01", "03"}) {
            // Type 03 gets only every tenth number, 10,000 customers in all, so the unit also
            // holds keys of a second type.
            if (type[1] == '3' && i % 10)
                continue;
            // The key is the type followed by six digits: i = 10 gives 01000010 and 03000010, and
            // the last customer is 01100000. The fixed width makes text order equal number order.
            q.addBindValue(QLatin1String(type) + QString::number(i).rightJustified(6, QLatin1Char('0')));
            q.addBindValue(QLatin1String(type));
            q.addBindValue(QStringLiteral("客户%1").arg(i));
            if (!q.exec())
                return false;
        }
    }
    q.finish();
    return tx.commit();
}

// Median and slowest of kRuns runs, in ms.
template <class F>
std::pair<double, double> timeRuns(F run)
{
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // With 20 sorted runs, index 10 is the eleventh value, the upper of the two middle ones.
    return {ms[ms.size() / 2], ms.back()};
}

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> b(argc, argv);
    if (!b.ready())
        return 1;
    // Must be the unit the customers are stored under; ProposeClientNo is passed only the type.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("U1");
    QElapsedTimer fill;
    fill.start();
    if (!fillClients()) {
        std::fprintf(stderr, "filling the customers failed\n");
        return 1;
    }
    std::printf("%d customers of type 01 (and %d of type 03) stored in %.1f s\n", kClients, kClients / 10,
                fill.nsecsElapsed() / 1e9);

    QString proposal;
    // Each run overwrites proposal, so the value printed is that of the last run.
    const auto [propMed, propMax] = timeRuns([&] { proposal = masterdata::ProposeClientNo(QStringLiteral("01")); });
    std::printf("proposal (FIRST 1 ... ORDER BY ... DESC):   median %7.2f ms, slowest %7.2f ms -> %s\n", propMed, propMax,
                qPrintable(proposal));

    QString largest;
    const auto [maxMed, maxMax] = timeRuns([&] {
        // The fixture's keys have eight characters and pass the length condition. RIGHT cuts
        // 01100000 to 100000, the largest number of the type. Computing it for each row is what
        // makes this read cover the whole type.
        TMVarsSql::GetSqlValue(QStringLiteral("select max(right(Client_ID, 6)) from aClient where ComUnit_ID=? and ClientType_ID=? "
                                              "and Client_ID<>'gr001' and Client_ID<>'matebad001' and char_length(Client_ID)>6"),
                               {QStringLiteral("U1"), QStringLiteral("01")}, largest);
    });
    std::printf("MAX(RIGHT(Client_ID, 6)) over the type:     median %7.2f ms, slowest %7.2f ms -> %s\n", maxMed, maxMax,
                qPrintable(largest));

    QString saved;
    // Each run opens its own transaction and never commits it, so no run builds on a number taken
    // by an earlier one. The rollback happens as the lambda ends and is therefore part of the
    // measured time.
    const auto [procMed, procMax] = timeRuns([&] {
        DbTransaction tx(TMVarsSql::Connection());
        QSqlQuery q(TMVarsSql::Connection());
        if (q.exec(QStringLiteral("select NEWNO from P_GETMAXNO_CLIENT('U1', '01')")) && q.next())
            saved = q.value(0).toString();
        // Releases the result before tx goes out of scope and rolls back.
        q.finish();
    });  // rolled back
    std::printf("save's P_GETMAXNO_CLIENT (under the lock):  median %7.2f ms, slowest %7.2f ms -> %s\n", procMed, procMax,
                qPrintable(saved));
    // The goal is judged by the slowest run, not by the median.
    std::printf("goal: proposal under 100 ms: %s\n", propMax < 100 ? "met" : "NOT met");
    return 0;
}
