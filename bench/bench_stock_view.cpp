// Stock on hand read through the views, on the embedded database of a full schema holding 10,000
// goods with 50,000 lots (5 a goods item, over two warehouses, audited, not audited and returns).
//   - the stock list of one goods item (per warehouse, with value, audited lots only), as the
//     goods history popup opens it over V_aAuditor: 300 random goods;
//   - the lots of one goods item with their remainders (V_HaveNumInRec): 300 random goods;
//   - the goods picker's stock per goods item and warehouse (V_aMateRemain) for one goods item;
//   - the stock summary (V_HaveNum) of one goods item;
//   - the whole unit's stock per lot (V_HaveNumInRec, 50,000 rows) and per goods item and audit
//     state (V_HaveNum), every row fetched: 5 runs each;
//   - the whole unit's stock on hand per lot from the lot table alone and with the goods name,
//     through Qt's driver and into the query model (the engine joining the names, or the model).
// Prints the median and the 95th percentile of each (goal: stock on hand per lot with the goods
// name under 100 ms).
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

#include "core/dbtransaction.h"
#include "core/heapsetting.h"
#include "core/grid/tquerymodel.h"
#include "core/tmvars_sql.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace {

constexpr int kGoods = 10000;
constexpr int kLotsPerGoods = 5;

QString goodsId(int g) { return QStringLiteral("G%1").arg(g, 5, 10, QLatin1Char('0')); }

bool fill(QString& error)
{
    QSqlDatabase db = TMVarsSql::Connection();
    DbTransaction tx(db);
    QSqlQuery q(db);
    const QStringList fixed = {
        "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
        "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '门店')",
        "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('001', '盒')",
        "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '药品')",
    };
    for (const QString& s : fixed)
        if (!q.exec(s)) {
            error = q.lastError().text();
            return false;
        }
    if (!q.prepare(QStringLiteral("insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_Pattern, "
                                  "Material_Unit, Material_BigType, Retail_Price, Job_Price, Cost_Price, Use_Flag) "
                                  "values (?, ?, ?, '10mg', '001', '01', 12, 10, 5, 'Y')"))) {
        error = q.lastError().text();
        return false;
    }
    for (int g = 0; g < kGoods; ++g) {
        q.addBindValue(goodsId(g));
        q.addBindValue(QStringLiteral("商品%1").arg(g));
        q.addBindValue(QStringLiteral("SP%1").arg(g));
        if (!q.exec()) {
            error = q.lastError().text();
            return false;
        }
    }
    if (!q.prepare(QStringLiteral(
            "insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Date, Material_ID, In_Num, Out_Num, Back_Num, "
            "Unit_Price, UnitPrice_Tax, StorePos_ID, Batch_No, Audit_State, Create_Date, Valid_Date) "
            "values ('01', ?, ?, '2024-01-10', ?, ?, ?, 0, 3.5, 4, ?, ?, ?, '2023-12-01', '2026-12')"))) {
        error = q.lastError().text();
        return false;
    }
    QRandomGenerator rnd(7);
    int listNo = 0;
    for (int lot = 0; lot < kLotsPerGoods; ++lot) {
        for (int g = 0; g < kGoods; ++g) {
            ++listNo;
            const bool ret = lot == kLotsPerGoods - 1 && g % 10 == 0;  // a purchase return now and then
            const int in = ret ? -2 : 10 + int(rnd.bounded(90));
            q.addBindValue(listNo);
            q.addBindValue(QStringLiteral("RK%1").arg(listNo / 20, 6, 10, QLatin1Char('0')));
            q.addBindValue(goodsId(g));
            q.addBindValue(in);
            q.addBindValue(ret ? 0 : int(rnd.bounded(in)));
            q.addBindValue(1 + (lot % 2));
            q.addBindValue(QStringLiteral("B%1").arg(lot));
            q.addBindValue(lot == 3 ? QVariant(QVariant::String) : QVariant(QStringLiteral("V")));
            if (!q.exec()) {
                error = q.lastError().text();
                return false;
            }
        }
    }
    q.finish();
    if (!tx.commit()) {
        error = tx.errorText();
        return false;
    }
    // Fresh index statistics, as after a restore.
    DbTransaction st(db);
    QSqlQuery s(db);
    s.exec(QStringLiteral("select RDB$INDEX_NAME from RDB$INDICES where RDB$RELATION_NAME in ('AAUDITOR','AMATERIAL',"
                          "'ASTOREPOS')"));
    QStringList idx;
    while (s.next())
        idx << s.value(0).toString().trimmed();
    s.finish();
    for (const QString& i : idx)
        s.exec(QStringLiteral("SET STATISTICS INDEX ") + i);
    return st.commit();
}

struct Figures {
    double median = 0, p95 = 0;
    double cpu = 0;  // median CPU time of this thread, ms (model reads)
    long long rows = 0;
};

// CPU time of the calling thread in ms: steadier than the wall clock on a busy machine.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Runs the query `runs` times with the argument of each run, fetching every row.
Figures measure(const std::function<QString(int)>& sql, int runs, QString& error)
{
    QSqlDatabase db = TMVarsSql::Connection();
    QList<double> ms;
    Figures f;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        const QString text = sql(i);
        t.start();
        DbTransaction tx(db);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(text)) {
            error = q.lastError().text() + QStringLiteral(" :: ") + text;
            return f;
        }
        while (q.next())
            ++f.rows;
        q.finish();
        tx.commit();
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    f.median = ms[ms.size() / 2];
    f.p95 = ms[qMin(int(ms.size() * 0.95), int(ms.size()) - 1)];
    f.rows /= runs;
    return f;
}

// The same read into the query model, as a list window reads it: through the client API, each
// value converted once into the model's blocks; with a join, the main part and each look-up read
// once and the names joined by a hash of their keys.
Figures measureModel(const QString& sql, const TQueryModel::KeyedJoin* join, int runs, QString& error)
{
    QList<double> ms, cpu;
    Figures f;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        const double cpu0 = threadCpuMs();
        t.start();
        TQueryModel m;
        m.setReportErrors(false);
        if (!(join ? m.openJoined(sql, *join) : m.open(sql))) {
            error = m.errorText() + QStringLiteral(" :: ") + sql;
            return f;
        }
        ms << t.nsecsElapsed() / 1e6;
        cpu << threadCpuMs() - cpu0;
        f.rows += m.rowCount();
    }
    std::sort(cpu.begin(), cpu.end());
    f.cpu = cpu[cpu.size() / 2];
    std::sort(ms.begin(), ms.end());
    f.median = ms[ms.size() / 2];
    f.p95 = ms[qMin(int(ms.size() * 0.95), int(ms.size()) - 1)];
    f.rows /= runs;
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    core::KeepHeapMapped();     // as the program keeps its heap
    core::LoadLocalZoneOnce();  // and reads the local zone
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedMessages msgs;
    SchemaDatabase db{QStringLiteral("velmora")};
    if (!db.ok()) {
        std::fprintf(stderr, "no database: %s\n", qPrintable(db.error()));
        return 1;
    }
    QString error;
    QElapsedTimer fillTime;
    fillTime.start();
    if (!fill(error)) {
        std::fprintf(stderr, "cannot fill: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("goods: %lld, lots: %lld (filled in %.1f s)\n", db.number(QStringLiteral("select count(*) from aMaterial")),
                db.number(QStringLiteral("select count(*) from aAuditor")), fillTime.elapsed() / 1000.0);

    QRandomGenerator rnd(11);
    QStringList pick;
    for (int i = 0; i < 300; ++i)
        pick << goodsId(int(rnd.bounded(kGoods)));

    struct Case {
        const char* what;
        int runs;
        std::function<QString(int)> sql;
    };
    const QList<Case> cases = {
        {"stock list of a goods item (V_aAuditor, per warehouse, audited, with value)", 300,
         [&](int i) {
             return QStringLiteral(" select Material_Name,Material_Pattern,StorePos_Name,sum(Remain_Num) as Remain_Num, "
                                   "sum(Remain_Amt) as Remain_Amt from V_aAuditor  where 1=1  and ComUnit_ID='01'  and "
                                   "Material_ID='%1'  and Audit_State='通过'  group by Material_Name,Material_Pattern,"
                                   "StorePos_Name having(sum(Remain_Num))<>0 ")
                 .arg(pick[i]);
         }},
        {"stock list of a goods item per batch (V_aAuditor)", 300,
         [&](int i) {
             return QStringLiteral(" select Batch_No,Create_Date,Valid_Date,Material_Name,Material_Pattern,StorePos_Name,"
                                   "sum(Remain_Num) as Remain_Num from V_aAuditor  where 1=1  and ComUnit_ID='01'  and "
                                   "Material_ID='%1'  group by Batch_No,Create_Date,Valid_Date,Material_Name,"
                                   "Material_Pattern,StorePos_Name having(sum(Remain_Num))<>0 ")
                 .arg(pick[i]);
         }},
        {"lots of a goods item (V_HaveNumInRec)", 300,
         [&](int i) {
             return QStringLiteral("select * from V_HaveNumInRec where ComUnit_ID='01' and Material_ID='%1'").arg(pick[i]);
         }},
        {"goods picker stock of a goods item (V_aMateRemain)", 300,
         [&](int i) {
             return QStringLiteral("select Material_ID,Material_Name,StorePos_ID,StorePos_Name,sum(Remain_Num) as Remain_Num "
                                   "from V_aMateRemain where ComUnit_ID='01' and Material_ID='%1' group by Material_ID,"
                                   "Material_Name,StorePos_ID,StorePos_Name having sum(Remain_Num)>0")
                 .arg(pick[i]);
         }},
        {"stock per audit state of a goods item (V_HaveNum)", 300,
         [&](int i) {
             return QStringLiteral("select * from V_HaveNum where 1=1 and ComUnit_ID='01' and Material_ID='%1'").arg(pick[i]);
         }},
        {"whole unit, stock per lot (V_HaveNumInRec, all rows)", 5,
         [](int) { return QStringLiteral("select * from V_HaveNumInRec where ComUnit_ID='01'"); }},
        {"whole unit, stock per lot, only the stock columns (V_HaveNumInRec)", 5,
         [](int) {
             return QStringLiteral("select Material_ID, StorePos_ID, InWare_No, List_No, Remain_Num from V_HaveNumInRec "
                                   "where ComUnit_ID='01'");
         }},
        {"whole unit, stock per lot, counted in the engine (V_HaveNumInRec)", 5,
         [](int) { return QStringLiteral("select count(*), sum(Remain_Amt) from V_HaveNumInRec where ComUnit_ID='01'"); }},
        {"whole unit, stock per goods item (V_HaveNum, all rows)", 5,
         [](int) { return QStringLiteral("select * from V_HaveNum where ComUnit_ID='01'"); }},
        // The lot table alone, and with the goods name: what the views' eight look-ups per lot cost.
        {"whole unit, stock on hand per lot (aAuditor alone)", 5,
         [](int) {
             return QStringLiteral("select a.List_No, a.Material_ID, a.StorePos_ID, a.Batch_No, "
                                   "a.In_Num - coalesce(a.Out_Num,0) from aAuditor a where a.ComUnit_ID='01'");
         }},
        {"whole unit, stock on hand per lot with the goods name (aAuditor, aMaterial)", 5,
         [](int) {
             return QStringLiteral("select a.List_No, a.Material_ID, m.Material_Name, a.StorePos_ID, a.Batch_No, "
                                   "a.In_Num - coalesce(a.Out_Num,0) from aAuditor a join aMaterial m "
                                   "on m.Material_ID = a.Material_ID where a.ComUnit_ID='01'");
         }},
    };
    // STOCK_MODEL_ONLY=1 skips the statements through Qt's driver (for profiling the model reads).
    const bool modelOnly = qEnvironmentVariableIsSet("STOCK_MODEL_ONLY");
    for (const Case& c : cases) {
        if (modelOnly)
            break;
        const Figures f = measure(c.sql, c.runs, error);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", c.what, qPrintable(error));
            return 1;
        }
        std::printf("%-78s runs %3d, rows %6lld: median %8.2f ms, p95 %8.2f ms\n", c.what, c.runs, f.rows, f.median, f.p95);
    }
    // Stock on hand per lot with the goods name into the query model: the engine's join, then
    // the lots alone with the names joined in the model.
    const QString lotsAlone = QStringLiteral("select a.List_No, a.Material_ID, a.StorePos_ID, a.Batch_No, "
                                             "a.In_Num - coalesce(a.Out_Num,0) as Remain_Num from aAuditor a "
                                             "where a.ComUnit_ID='01'");
    const QString withNames = QStringLiteral("select a.List_No, a.Material_ID, m.Material_Name, a.StorePos_ID, a.Batch_No, "
                                             "a.In_Num - coalesce(a.Out_Num,0) as Remain_Num from aAuditor a join "
                                             "aMaterial m on m.Material_ID = a.Material_ID where a.ComUnit_ID='01'");
    TQueryModel::KeyedJoin names;
    names.main = lotsAlone;
    names.lookups = {{QStringLiteral("select Material_ID, Material_Name from aMaterial"), {QStringLiteral("Material_ID")}}};
    names.columns = {QStringLiteral("List_No"),  QStringLiteral("Material_ID"), QStringLiteral("Material_Name"),
                     QStringLiteral("StorePos_ID"), QStringLiteral("Batch_No"),  QStringLiteral("Remain_Num")};
    const struct {
        const char* what;
        QString sql;
        const TQueryModel::KeyedJoin* join;
    } modelCases[] = {
        // One fetch per lot and next to nothing converted: the floor of any read of every lot.
        {"model: the lot numbers alone (a fetch per lot, the floor)",
         QStringLiteral("select a.List_No from aAuditor a where a.ComUnit_ID='01'"), nullptr},
        {"model: stock on hand per lot (aAuditor alone)", lotsAlone, nullptr},
        {"model: stock on hand per lot with the goods name, joined by the engine", withNames, nullptr},
        {"model: stock on hand per lot with the goods name, joined in the model", withNames, &names},
    };
    for (const auto& c : modelCases) {
        const Figures f = measureModel(c.sql, c.join, 7, error);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", c.what, qPrintable(error));
            return 1;
        }
        std::printf("%-78s runs %3d, rows %6lld: median %8.2f ms, p95 %8.2f ms, CPU median %8.2f ms\n", c.what, 7,
                    f.rows, f.median, f.p95, f.cpu);
    }
    // Further queries to compare may be given on the command line, each measured in 5 runs.
    for (const QString& extra : app.arguments().mid(1)) {
        const Figures f = measure([&](int) { return extra; }, 5, error);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        std::printf("%-78s runs %3d, rows %6lld: median %8.2f ms, p95 %8.2f ms\n", qPrintable(extra.left(78)), 5, f.rows,
                    f.median, f.p95);
    }
    std::printf("goal: stock on hand per lot with the goods name under 100 ms\n");
    return 0;
}
