// The goods pickers' lists on the embedded database of a full schema holding 100,000 goods and
// 300,000 lots in 5 stores: each list statement run and every row read into the query model, as
// the picker window loads it ('A' and the batch list with their names joined in the model, and
// for comparison with the engine joining them in their one statement), 3 runs (20 for the stock
// list of one goods item). Prints the median of each; then the three large lists opened through
// the picker window (statement, read and the window's work together).
// Goals: 'M' all rows under 1 s, three typed letters under 0.3 s, 'M' with Prior30 and each of its
// keystrokes under 0.1 s, 'A' and the batch list under 3 s, the stock list under 100 ms.
// For comparing builds on a noisy machine: PICK_ONLY="<case>|<case>" runs only the statement cases
// of those names (each run's time and the process's CPU time printed, nothing else), PICK_RUNS=n
// runs 'A' and the batch list n times.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "benchsupport.h"
#include "core/dbtransaction.h"
#include "core/grid/tquerymodel.h"
#include "core/heapsetting.h"
#include "core/picker/popcoderules.h"
#include "core/picker/tpopcode_f.h"
#include "core/tmvars_sql.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/stocklists.h"
#include "support/schemadatabase.h"

namespace {

constexpr int kGoods = 100000;
constexpr int kLots = 300000;
constexpr int kStores = 5;

// What a sale over all stores passes to the batch list: the unit, no service items.
const QString kSaleFilter = QStringLiteral(" and ComUnit_ID='01'  and substring(Material_ID from 1 for 2)<>'FW' ");

QString goodsId(int g) { return QStringLiteral("G%1").arg(g, 7, 10, QLatin1Char('0')); }

// Abbreviations of two to four letters spread over the alphabet.
QString abbr(int g)
{
    QString s;
    int v = g * 7919 + 13;
    for (int i = 0; i < 2 + g % 3; ++i) {
        s += QChar(u'A' + v % 26);
        v /= 26;
    }
    return s;
}

bool run(QSqlQuery& q, const QString& sql, QString& error)
{
    if (!q.exec(sql)) {
        error = q.lastError().text() + " :: " + sql.left(200);
        return false;
    }
    return true;
}

bool fill(QString& error)
{
    QSqlDatabase db = TMVarsSql::Connection();
    DbTransaction tx(db);
    QSqlQuery q(db);
    if (!run(q, "delete from aMaterial", error) ||
        !run(q, "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('001', '盒')", error))
        return false;
    for (int s = 1; s <= kStores; ++s)
        if (!run(q, QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', %1, '仓库%1')").arg(s), error))
            return false;
    if (!q.prepare(QStringLiteral("insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_Pattern, "
                                  "Material_Unit, Retail_Price, Job_Price, Cost_Price, Use_Flag) "
                                  "values (?, ?, ?, '10mg', '001', 12, 10, 5, 'Y')"))) {
        error = q.lastError().text();
        return false;
    }
    for (int g = 0; g < kGoods; ++g) {
        q.addBindValue(goodsId(g));
        q.addBindValue(QStringLiteral("商品%1").arg(g));
        q.addBindValue(abbr(g));
        if (!q.exec()) {
            error = q.lastError().text();
            return false;
        }
    }
    if (!q.prepare(QStringLiteral(
            "insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Date, Material_ID, In_Num, Out_Num, Back_Num, "
            "Unit_Price, StorePos_ID, Batch_No, Audit_State, Valid_Date) "
            "values ('01', ?, ?, '2024-01-10', ?, ?, ?, 0, 3.5, ?, ?, 'V', '2026-12-01')"))) {
        error = q.lastError().text();
        return false;
    }
    for (int lot = 0; lot < kLots; ++lot) {
        const int g = lot % kGoods;
        q.addBindValue(lot + 1);
        q.addBindValue(QStringLiteral("RK%1").arg(lot / 20, 6, 10, QLatin1Char('0')));
        q.addBindValue(goodsId(g));
        q.addBindValue(10 + lot % 7);
        q.addBindValue(lot % 4 == 0 ? 10 + lot % 7 : lot % 5);
        q.addBindValue(1 + (lot / kGoods + g) % kStores);
        q.addBindValue(QStringLiteral("B%1").arg(lot / kGoods));
        if (!q.exec()) {
            error = q.lastError().text();
            return false;
        }
    }
    return tx.commit();
}

// Milliseconds (median over the runs) and rows of a statement read to the end into the query model.
struct Figure {
    double ms = 0;
    int rows = 0;
};

// A statement, or a list as the picker window reads it (its names joined in the model when it
// has a join).
struct ListRead {
    ListRead(const popcode::BoundSql& s) : sql(s) {}
    ListRead(const shared::PickerSql& p) : sql{p.sql, {}}, join(p.join) {}
    popcode::BoundSql sql;
    TQueryModel::KeyedJoin join;
};

Figure measure(const std::function<ListRead()>& read, int runs)
{
    std::vector<double> ms;
    Figure f;
    for (int i = 0; i < runs; ++i) {
        const ListRead r = read();
        const popcode::BoundSql& s = r.sql;
        QElapsedTimer t;
        t.start();
        const double cpu = processCpuMs();
        TQueryModel q;
        if (!(r.join.main.isEmpty() ? q.open(s.sql, s.values) : q.openJoined(s.sql, r.join))) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(s.sql));
            return {};
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
        f.rows = q.rowCount();
        if (qEnvironmentVariableIsSet("PICK_ONLY"))
            std::printf("  run %.1f ms, CPU %.1f ms\n", ms.back(), processCpuMs() - cpu);
    }
    f.ms = median(ms);
    return f;
}

int largeListRuns()
{
    const int n = qEnvironmentVariableIntValue("PICK_RUNS");
    return n > 0 ? n : 3;
}

// The list opened through the picker window and closed as soon as it shows: ms until the window
// showed its rows (statement, fetch into the grid's model, the window's set-up), median of the runs.
Figure windowOpen(const shared::PickerSql& p, int runs)
{
    std::vector<double> ms;
    Figure f;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        double shown = 0;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* w = qobject_cast<TPopCode_F*>(QApplication::activeModalWidget())) {
                shown = t.nsecsElapsed() / 1e6;
                f.rows = w->RowCount();
                poll.stop();
                w->reject();
            }
        });
        poll.start();
        t.start();
        shared::ShowPicker(p, {});
        ms.push_back(shown);
    }
    f.ms = median(ms);
    return f;
}

popcode::BoundSql typed(const QString& curSql, const QString& text)
{
    popcode::SearchInput in;
    in.curSql = curSql;
    in.kind = QStringLiteral("aMaterial");
    in.searchField = QStringLiteral("M_Abbr");
    in.text = text;
    in.firebird = true;
    return popcode::SearchSql(in);
}

// The goods' IDs and abbreviations as the picker reads them for a capped list's searches.
popcode::GoodsSearchList readSearchList()
{
    popcode::GoodsSearchList list;
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    TMVarsSql::OpenSql(q, QStringLiteral("select Material_ID,M_Abbr from aMaterial"));
    while (q.next()) {
        list.ids << q.value(0).toString();
        list.texts << q.value(1).toString();
    }
    q.finish();
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    core::KeepHeapMapped();     // as the program keeps its heap
    core::LoadLocalZoneOnce();  // and reads the local zone
    BenchDatabase<SchemaDatabase> b(argc, argv);
    if (!b.ready())
        return 1;
    QString error;
    QElapsedTimer fillTime;
    fillTime.start();
    if (!fill(error)) {
        std::fprintf(stderr, "cannot fill: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("goods: %d, lots: %d in %d stores (filled in %.1f s)\n", kGoods, kLots, kStores,
                fillTime.elapsed() / 1000.0);

    shared::PickEnv c;
    c.goodsTitle = QStringLiteral("商品");
    c.useFlagSql = QStringLiteral("  and ( (Use_Flag = 'Y') or (Use_Flag = '使用') ) ");
    c.unit = QStringLiteral("01");
    shared::PickEnv v = c;
    v.viewForm = true;
    shared::PickEnv c30 = c;
    c30.prior30 = true;
    const QString m = shared::PickGoodsSql({}, u'M', c).sql;
    const QString m30 = shared::PickGoodsSql({}, u'M', c30).sql;
    shared::PickEnv s;
    s.p1 = true;
    s.unit = QStringLiteral("01");

    struct Case {
        const char* what;
        int runs;
        std::function<ListRead()> sql;
    };
    int next = 0;
    const QList<Case> cases = {
        {"PickGoods 'M', all rows", 3, [&] { return popcode::BoundSql{m, {}}; }},
        {"PickGoods 'M', one typed letter", 3, [&] { return typed(m, QStringLiteral("K")); }},
        {"PickGoods 'M', three typed letters", 3, [&] { return typed(m, QStringLiteral("KQA")); }},
        {"PickGoods 'M' Prior30", 3, [&] { return popcode::BoundSql{m30, {}}; }},
        {"PickGoods 'M' Prior30, one typed letter", 3, [&] { return typed(m30, QStringLiteral("K")); }},
        {"PickGoods 'M' Prior30, three typed letters", 3, [&] { return typed(m30, QStringLiteral("KQA")); }},
        {"PickGoods 'A' (stock per store)", largeListRuns(), [&] { return shared::PickGoodsSql({}, u'A', c); }},
        {"PickGoodsByBatch", largeListRuns(), [&] { return shared::PickGoodsByBatchSql({}, c); }},
        {"PickGoodsByBatch, a sale's conditions", largeListRuns(), [&] { return shared::PickGoodsByBatchSql(kSaleFilter, c); }},
        {"PickGoods 'A', names joined by the engine", 3, [&] { return popcode::BoundSql{shared::PickGoodsSql({}, u'A', c).sql, {}}; }},
        {"PickGoodsByBatch, names joined by the engine", 3, [&] { return popcode::BoundSql{shared::PickGoodsByBatchSql({}, c).sql, {}}; }},
        {"PickGoods 'A', the view as written", 3, [&] { return popcode::BoundSql{shared::PickGoodsSql({}, u'A', v).sql, {}}; }},
        {"PickGoodsByBatch, the view as written", 3, [&] { return popcode::BoundSql{shared::PickGoodsByBatchSql({}, v).sql, {}}; }},
        {"PickGoods 'A', one store of the unit", 3,
         [&] { return popcode::BoundSql{shared::PickGoodsSql(" and ComUnit_ID='01' and StorePos_ID=1 ", u'A', c).sql, {}}; }},
        {"ListStock of one goods item (store, value)", 20,
         [&] {
             const QString f = QStringLiteral(" and Material_ID='%1' ").arg(goodsId((next++ * 4999) % kGoods));
             return ListRead(popcode::BoundSql{shared::ListStockSql(f, s).sql, {}});
         }},
    };
    const QString only = qEnvironmentVariable("PICK_ONLY");
    for (const auto& k : cases) {
        if (!only.isEmpty() && !only.split(u'|').contains(QString::fromUtf8(k.what)))
            continue;
        const Figure f = measure(k.sql, k.runs);
        std::printf("%-48s %9.1f ms  %7d rows\n", k.what, f.ms, f.rows);
        std::fflush(stdout);
    }

    if (!only.isEmpty())
        return 0;
    // The three large lists through the window: what the window adds to the statement and fetch.
    const QList<std::pair<const char*, shared::PickerSql>> windows = {
        {"window: PickGoods 'M', all rows", shared::PickGoodsSql({}, u'M', c)},
        {"window: PickGoods 'A' (stock per store)", shared::PickGoodsSql({}, u'A', c)},
        {"window: PickGoodsByBatch", shared::PickGoodsByBatchSql({}, c)},
    };
    for (const auto& [what, p] : windows) {
        const Figure f = windowOpen(p, 3);
        std::printf("%-48s %9.1f ms  %7d rows\n", what, f.ms, f.rows);
        std::fflush(stdout);
    }

    // Prior30's keystrokes through the goods' search list: read once at the first keystroke, then
    // each keystroke matches in memory and reads its rows by key.
    QElapsedTimer t;
    t.start();
    const popcode::GoodsSearchList list = readSearchList();
    std::printf("%-48s %9.1f ms  %7lld rows\n", "Prior30 goods search list read", t.nsecsElapsed() / 1e6,
                qlonglong(list.ids.size()));
    for (const char* text : {"K", "KQ", "KQA"}) {
        popcode::SearchInput in;
        in.curSql = m30;
        in.kind = QStringLiteral("aMaterial");
        in.searchField = QStringLiteral("M_Abbr");
        in.text = QLatin1String(text);
        t.restart();
        const popcode::BoundSql narrowed = popcode::NarrowedSearchSql(in, list);
        const double match = t.nsecsElapsed() / 1e6;
        const Figure f = measure([&] { return ListRead(narrowed); }, 3);
        const Figure plain = measure([&] { return ListRead(popcode::SearchSql(in)); }, 3);
        std::printf("Prior30 '%s' by the search list: match %.1f ms + statement %.1f ms  %d rows (the contains-search alone %.1f ms)\n",
                    text, match, f.ms, f.rows, plain.ms);
    }
    return 0;
}
