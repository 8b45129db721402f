// A 50-line sale saved through SalesOutSaver (lot allocation, client snapshot, header, totals and
// receivable in one transaction) beside the bare allocation batch of the same lines (P_AOUTMEMO_I
// alone, one save), over 5,000 lots of 500 goods with forced writes on; the two alternate document
// by document in one run. Prints per document the median, the 95th percentile and the page writes
// of each with the process's CPU time beside the wall time (goal: the sale's median at or under
// 8 ms and its p95 at or under 12 ms), the ratio of the medians and, apart, the steps that run in
// transactions of their own (the client's salesperson). "--profile" also takes one save apart (its
// lines, its header call statement by statement, the commit), times updates of freshly inserted
// rows in the saving transaction and single statements on the last sale, each with the engine's
// page and record counters, and the lot slots of one sale taken alone (wall and this thread's CPU:
// the embedded engine runs in the caller's thread).
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "benchsupport.h"
#include "salesoutbench.h"
#include "core/dbtransaction.h"
#include "core/lotlock.h"
#include "core/savescope.h"
#include <QSet>
#include "core/savebatch.h"
#include "core/saveexec.h"
#include <QMap>
#include "core/operator.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "sales/salesoutsaver.h"
#include "support/salesdraft.h"
#include "support/salesouts.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace {

constexpr int kGoods = 500;
constexpr int kLotsPerGoods = 10;
constexpr int kLines = 50;
constexpr int kDocs = 200;

// The index of the header call (it follows line 1, and the later lines copy the header from row
// 1). The profile runs the lines without it: run after all the lines instead, it rewrites every
// row of the document, which is what its place after line 1 spares.
int headerCall(const SaveBatch& b)
{
    for (int i = 0; i < b.statements().size(); ++i)
        if (b.statements()[i].sql.contains(QLatin1String("P_AOUTMEMO_SUM")))
            return i;
    return -1;
}

// The save without its header call.
SaveBatch linesOf(const SaveBatch& b)
{
    SaveBatch lines;
    const int at = headerCall(b);
    for (int i = 0; i < b.statements().size(); ++i) {
        const SaveBatch::Statement& st = b.statements()[i];
        if (i == at)
            continue;
        if (st.returnsNo)
            lines.addNumber(st.sql, st.values);
        else
            lines.add(st.sql, st.values);
    }
    return lines;
}

double threadCpuMs()
{
    timespec c;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c);
    return c.tv_sec * 1e3 + c.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    ScriptedMessages& msgs = bench.msgs;
    SchemaDatabase& db = bench.db;
    if (!prepareSalesOutSaves(db, msgs, kGoods, kLotsPerGoods))
        return 1;

    sales::SalesOutSaver saver;
    QRandomGenerator rnd(42);
    SaveRuns sale, bare;
    QList<double> ownSteps;
    sales::SalesOutDraft lastDraft;
    QString lastNo;
    QElapsedTimer t;
    for (int doc = 0; doc < kDocs; ++doc) {
        QStringList goods;
        QList<double> qtys;
        for (int l = 0; l < kLines; ++l) {
            goods << salesouts::goodsCode(int(rnd.bounded(kGoods)));
            qtys << 1 + rnd.bounded(3);
        }
        // The bare allocation batch of the same lines.
        long long w = pageWrites();
        double c0 = processCpuMs();
        t.start();
        QString no;
        if (!TMVarsSql::ExecSaveBatch(salesouts::documentSave(goods, qtys), &no) || no.isEmpty()) {
            std::fprintf(stderr, "bare batch failed: %s\n", qPrintable(msgs.last()));
            return 1;
        }
        bare.ms << t.nsecsElapsed() / 1e6;
        bare.cpu << processCpuMs() - c0;
        bare.writes += pageWrites() - w;

        sales::SalesOutDraft d = salesdraft::header();
        d.coSeller = QStringLiteral("王五");
        d.oRealAmt = QStringLiteral("100");
        for (int l = 0; l < kLines; ++l) {
            sales::DocLine& line = d.row(l + 1);
            line.set(sales::LineRole::GoodsId, goods[l]).set(sales::LineRole::GoodsName, goods[l]).set(sales::LineRole::Num, QString::number(qtys[l]));
            line.set(sales::LineRole::PriceBefore, QStringLiteral("15")).set(sales::LineRole::Agio, QStringLiteral("1"));
            line.set(sales::LineRole::UnitPrice, QStringLiteral("12.5"));
        }
        lastDraft = d;
        w = pageWrites();
        c0 = processCpuMs();
        t.start();
        const shared::SaveResult saved = saver.save(d);
        if (!saved.ok()) {
            std::fprintf(stderr, "sale failed: %s\n", qPrintable(msgs.last()));
            return 1;
        }
        const double all = t.nsecsElapsed() / 1e6;
        sale.cpu << processCpuMs() - c0;
        ownSteps << saver.ownStepsMs();
        sale.ms << all - saver.ownStepsMs();
        sale.writes += pageWrites() - w;
        lastNo = saved.number;
    }
    if (QCoreApplication::arguments().contains(QStringLiteral("--profile"))) {
        // The header call of the last sale run again alone, in a transaction that is rolled back.
        const QString last = lastNo;
        // The engine's counters of this attachment: page fetches, marks, writes, record reads.
        const auto counters = [] {
            QSqlQuery q(TMVarsSql::Connection());
            q.exec(QStringLiteral("select i.MON$PAGE_FETCHES, i.MON$PAGE_MARKS, i.MON$PAGE_WRITES, r.MON$RECORD_IDX_READS, "
                                  "r.MON$RECORD_SEQ_READS, r.MON$RECORD_UPDATES, r.MON$RECORD_BACKOUTS, "
                                  "r.MON$RECORD_PURGES from MON$ATTACHMENTS a "
                                  "join MON$IO_STATS i on i.MON$STAT_ID = a.MON$STAT_ID "
                                  "join MON$RECORD_STATS r on r.MON$STAT_ID = a.MON$STAT_ID "
                                  "where a.MON$ATTACHMENT_ID = current_connection"));
            QList<long long> c;
            if (!q.isActive())
                std::fprintf(stderr, "counters: %s\n", qPrintable(q.lastError().text()));
            if (q.next())
                for (int i = 0; i < 8; ++i)
                    c << q.value(i).toLongLong();
            return c;
        };
        const auto printCounters = [](const QList<long long>& before, const QList<long long>& after, int runs) {
            if (after.size() == 8 && before.size() == 8)
                std::printf("    a run: fetches %lld marks %lld writes %lld idx reads %lld seq reads %lld updates %lld "
                            "backouts %lld purges %lld\n",
                            (after[0] - before[0]) / runs, (after[1] - before[1]) / runs, (after[2] - before[2]) / runs,
                            (after[3] - before[3]) / runs, (after[4] - before[4]) / runs, (after[5] - before[5]) / runs,
                            (after[6] - before[6]) / runs, (after[7] - before[7]) / runs);
        };
        auto timed = [&](const char* what, const QString& sql) {
            QList<double> runs;
            QList<long long> before = counters();
            for (int i = 0; i < 20; ++i) {
                DbTransaction tx(TMVarsSql::Connection());
                QSqlQuery q(TMVarsSql::Connection());
                QElapsedTimer e;
                e.start();
                if (!q.exec(sql))
                    std::fprintf(stderr, "%s: %s\n", what, qPrintable(q.lastError().text()));
                while (sql.startsWith(QLatin1String("select")) && q.next()) {
                }
                runs << e.nsecsElapsed() / 1e6;
                q.finish();
                tx.rollback();
            }
            std::sort(runs.begin(), runs.end());
            std::printf("  %-40s median %.2f ms\n", what, runs[runs.size() / 2]);
            printCounters(before, counters(), 20);
        };
        // The print keys as the saver writes them after a save's commit.
        const auto writePara = [&](int i) {
            QElapsedTimer e;
            e.start();
            // A new number each time, as after every save: the file is rewritten and synced.
            TDBVarSetup::WriteAPara({{QStringLiteral("Prn"), QStringLiteral("LastOutBase_No"), last + QString::number(i)},
                                     {QStringLiteral("Prn"), QStringLiteral("LastOReal_Amt"), QStringLiteral("100")},
                                     {QStringLiteral("Prn"), QStringLiteral("LastOutAmt"), QStringLiteral("120")}});
            return e.nsecsElapsed() / 1e6;
        };
        // The same sales again: building the save, and running it without and with its header call.
        QList<double> build, linesOnly, withHeader, paraAfterCommit;
        QList<long long> linesBefore, linesAfter, headerBefore, headerAfter;
        for (int doc = 0; doc < 30; ++doc) {
            sales::SalesOutDraft d = lastDraft, n;
            QElapsedTimer e;
            e.start();
            SaveBatch b;
            if (!saver.normalise(d, n) || !saver.buildBatch(n, b))
                return 1;
            build << e.nsecsElapsed() / 1e6;
            const SaveBatch lines = linesOf(b);
            const QList<long long> c0 = counters();
            e.start();
            TMVarsSql::ExecSaveBatch(lines);
            linesOnly << e.nsecsElapsed() / 1e6;
            const QList<long long> c1 = counters();
            e.start();
            TMVarsSql::ExecSaveBatch(b);
            withHeader << e.nsecsElapsed() / 1e6;
            paraAfterCommit << writePara(doc);
            const QList<long long> c2 = counters();
            for (int i = 0; i < 8 && doc == 0; ++i) {
                linesBefore << 0;
                linesAfter << 0;
                headerBefore << 0;
                headerAfter << 0;
            }
            for (int i = 0; i < 8 && c2.size() == 8; ++i) {
                linesAfter[i] += c1[i] - c0[i];
                headerAfter[i] += c2[i] - c1[i];
            }
        }
        for (QList<double>* l : {&build, &linesOnly, &withHeader, &paraAfterCommit})
            std::sort(l->begin(), l->end());
        std::printf("  %-40s median %.2f ms\n", "building the save (no database)", build[15]);
        std::printf("  %-40s median %.2f ms\n", "its lines alone", linesOnly[15]);
        printCounters(linesBefore, linesAfter, 30);
        std::printf("  %-40s median %.2f ms\n", "its lines, header and receivable", withHeader[15]);
        printCounters(headerBefore, headerAfter, 30);
        {
            QList<double> files;
            for (int i = 0; i < 30; ++i)
                files << writePara(i);
            std::sort(files.begin(), files.end());
            std::printf("  %-40s median %.2f ms\n", "after the save: APara.ini's three keys", files[15]);
            // Synced right after a commit the file costs more: the commit's writes are still going out.
            std::printf("  %-40s median %.2f ms\n", "the same right after a save's commit", paraAfterCommit[15]);
        }
        {
            // The client's salesperson, in its own transaction before every sale: apart from the
            // sale's time, but its commit's page writes are in the sale's count.
            QList<double> runs;
            const QList<long long> before = counters();
            for (int i = 0; i < 30; ++i) {
                QElapsedTimer e;
                e.start();
                sales::SalesOutSaver::SaveClientSeller(lastDraft);
                runs << e.nsecsElapsed() / 1e6;
            }
            std::sort(runs.begin(), runs.end());
            std::printf("  %-40s median %.2f ms\n", "the client's salesperson alone", runs[15]);
            printCounters(before, counters(), 30);
        }
        // One save taken apart: its lines, its header call and the commit, with and without the header.
        {
            sales::SalesOutDraft d = lastDraft, n;
            SaveBatch b;
            saver.normalise(d, n);
            saver.buildBatch(n, b);
            const SaveBatch lines = linesOf(b);
            const SaveBatch::Statement& header = b.statements()[headerCall(b)];
            SaveBatch rest;
            rest.add(header.sql, header.values);
            QList<double> wl[2], cl[2], wh[2], ch[2], wc[2], cc[2];
            for (int r = 0; r < 20; ++r) {
                const int withHeader = r % 2;
                DbTransaction tx(TMVarsSql::Connection());
                QString no, err;
                double c = processCpuMs();
                QElapsedTimer e;
                e.start();
                runFbSaveBatch(TMVarsSql::Connection(), lines, no, err);
                wl[withHeader] << e.nsecsElapsed() / 1e6;
                cl[withHeader] << processCpuMs() - c;
                c = processCpuMs();
                e.start();
                if (withHeader) {
                    // The rest takes the number through its own statement list.
                    SaveBatch h;
                    for (const SaveBatch::Statement& st : rest.statements()) {
                        QVariantList v = st.values;
                        for (QVariant& x : v)
                            if (SaveBatch::isNumber(x))
                                x = no;
                        h.add(st.sql, v);
                    }
                    for (const SaveBatch::Statement& st : h.statements()) {
                        SaveBatch one;
                        one.add(st.sql, st.values);
                        const double c1 = processCpuMs();
                        if (!runFbSaveBatch(TMVarsSql::Connection(), one, no, err))
                            std::fprintf(stderr, "header: %s\n", qPrintable(err));
                        if (r == 1)
                            std::printf("    %.2f ms cpu: %s\n", processCpuMs() - c1, qPrintable(st.sql.left(60)));
                    }
                }
                wh[withHeader] << e.nsecsElapsed() / 1e6;
                ch[withHeader] << processCpuMs() - c;
                c = processCpuMs();
                e.start();
                tx.commit();
                wc[withHeader] << e.nsecsElapsed() / 1e6;
                cc[withHeader] << processCpuMs() - c;
            }
            for (int k = 0; k < 2; ++k) {
                for (QList<double>* l : {&wl[k], &cl[k], &wh[k], &ch[k], &wc[k], &cc[k]})
                    std::sort(l->begin(), l->end());
                std::printf("  %s: lines %.2f ms (cpu %.2f), header %.2f ms (cpu %.2f), commit %.2f ms (cpu %.2f)\n",
                            k ? "with header   " : "without header", wl[k][5], cl[k][5], wh[k][5], ch[k][5], wc[k][5], cc[k][5]);
            }
        }
        // In the saving transaction: the lines inserted, then updates of them timed one by one.
        {
            sales::SalesOutDraft d = lastDraft, n;
            SaveBatch b;
            saver.normalise(d, n);
            saver.buildBatch(n, b);
            const SaveBatch lines = linesOf(b);
            const int headerAt = headerCall(b);
            const QString sumSql = b.statements()[headerAt].sql;
            const QVariantList sumValues = b.statements()[headerAt].values;
            QMap<QString, QList<double>> res;
            QMap<QString, QList<double>> cpu;
            QStringList order;
            for (int r = 0; r < 10; ++r) {
                DbTransaction tx(TMVarsSql::Connection());
                QString no, err;
                if (!runFbSaveBatch(TMVarsSql::Connection(), lines, no, err))
                    std::fprintf(stderr, "lines: %s\n", qPrintable(err));
                auto one = [&](const QString& what, const QString& sql, const QVariantList& vals = {}) {
                    if (r == 0)
                        order << what;
                    QSqlQuery q(TMVarsSql::Connection());
                    q.prepare(sql);
                    for (const QVariant& v : vals)
                        q.addBindValue(SaveBatch::isNumber(v) ? QVariant(no) : v);
                    timespec c0, c1;
                    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
                    QElapsedTimer e;
                    e.start();
                    if (!q.exec())
                        std::fprintf(stderr, "%s: %s\n", qPrintable(what), qPrintable(q.lastError().text()));
                    res[what] << e.nsecsElapsed() / 1e6;
                    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
                    cpu[what] << (c1.tv_sec - c0.tv_sec) * 1e3 + (c1.tv_nsec - c0.tv_nsec) / 1e6;
                };
                const QString doc = QStringLiteral(" where ComUnit_ID = '01' and OutBase_No = '") + no + QLatin1Char('\'');
                one(QStringLiteral("in tx: row 1 alone first"), QStringLiteral("update aOutMemo set Input_Time = Input_Time + 1") + doc + QStringLiteral(" and RowNo = 1"));
                one(QStringLiteral("in tx: rows 2-10"), QStringLiteral("update aOutMemo set Input_Time = Input_Time + 1") + doc + QStringLiteral(" and RowNo between 2 and 10"));
                one(QStringLiteral("in tx: same size on every row"), QStringLiteral("update aOutMemo set Input_Time = Input_Time + 1") + doc);
                one(QStringLiteral("in tx: one column on every row"), QStringLiteral("update aOutMemo set Chk_Man = 'x'") + doc);
                one(QStringLiteral("in tx: again"), QStringLiteral("update aOutMemo set Chk_Man = 'y'") + doc);
                one(QStringLiteral("in tx: P_AOUTMEMO_SUM"), sumSql, sumValues);
                one(QStringLiteral("in tx: P_AOUTMEMO_SUM again"), sumSql, sumValues);
                tx.rollback();
            }
            for (const QString& w : order) {
                std::sort(res[w].begin(), res[w].end());
                std::sort(cpu[w].begin(), cpu[w].end());
                std::printf("  %-40s median %.2f ms (cpu %.2f ms)\n", qPrintable(w), res[w][5], cpu[w][5]);
            }
        }
        {
            // The lot slots of the last sale's goods taken alone, inside a save (its commit apart).
            QStringList goods;
            for (const sales::DocLine& l : lastDraft.lines)
                goods << l.text(sales::LineRole::GoodsId);
            QList<double> wall, cpu;
            for (int i = 0; i < 200; ++i) {
                SaveScope::run([&] {
                    const double c = threadCpuMs();
                    QElapsedTimer e;
                    e.start();
                    const bool ok = LockGoodsLots(QStringLiteral("01"), goods);
                    wall << e.nsecsElapsed() / 1e6;
                    cpu << threadCpuMs() - c;
                    return ok;
                });
            }
            std::sort(wall.begin(), wall.end());
            std::sort(cpu.begin(), cpu.end());
            QSet<int> taken;
            for (const QString& g : goods)
                taken.insert(LotSlot(g));
            std::printf("  %-40s median %.3f ms (cpu %.3f ms), %d slots\n", "the lot slots of one sale", wall[100], cpu[100],
                        int(taken.size()));
        }
        timed("rows of the document", "select count(*) from aOutMemo where ComUnit_ID = '01' and OutBase_No = '" + last + "'");
        timed("header on every row", "update aOutMemo set Chk_Man = 'x' where ComUnit_ID = '01' and OutBase_No = '" + last + "'");
        timed("header on row 1 alone", "update aOutMemo set Chk_Man = 'x' where ComUnit_ID = '01' and OutBase_No = '" + last + "' and RowNo = 1");
        timed("receivable look-up", "select count(*) from aShouldGet where ComUnit_ID = '01' and OutListNo = '" + last + "'");
        timed("P_AOUTMEMO_SUM", "execute procedure P_AOUTMEMO_SUM('01','C1',0,0,0,0,0,0,0,'" + last
                                    + "','','',0,1,'','L','','','1900-01-01','','','','',0,0,1,0,'','','','N','','1900-01-01','D',"
                                      "'','',0,'','','2008-03-10',100,100,'','ADMIN','2008-03-10','2008-03-10 09:00:00','','','',0)");
    }
    for (QList<double>* l : {&sale.ms, &bare.ms, &ownSteps, &sale.cpu, &bare.cpu})
        std::sort(l->begin(), l->end());
    const long long rows = db.number(QStringLiteral("select count(*) from aOutMemo"));
    const long long gets = db.number(QStringLiteral("select count(*) from aShouldGet"));
    std::printf("lots: %d of %d goods; %d sales and %d bare batches of %d lines (%lld sales-out rows, %lld receivables); "
                "forced writes on\n",
                kGoods * kLotsPerGoods, kGoods, kDocs, kDocs, kLines, rows, gets);
    std::printf("sale through SalesOutSaver: median %.2f ms, p95 %.2f ms, cpu median %.2f ms, %.1f page writes "
                "(goal: median <= 8 ms, p95 <= 12 ms)\n",
                sale.median(), sale.p95(), sale.cpuMedian(), double(sale.writes) / kDocs);
    std::printf("bare allocation batch:      median %.2f ms, p95 %.2f ms, cpu median %.2f ms, %.1f page writes\n",
                bare.median(), bare.p95(), bare.cpuMedian(), double(bare.writes) / kDocs);
    std::printf("ratio of the medians: %.2f (goal: at most 1.25)\n", sale.median() / bare.median());
    std::printf("apart, in their own transactions (the client's salesperson): median %.2f ms, p95 %.2f ms\n",
                ownSteps[ownSteps.size() / 2], ownSteps[int(ownSteps.size() * 0.95)]);
    return 0;
}
