// A 50-line sale saved through SalesOutSaver (lot allocation, client snapshot, header, totals and
// receivable in one transaction) beside the bare allocation batch of the same lines (P_AOUTMEMO_I
// alone, one save), over 5,000 lots of 500 goods with forced writes on; the two alternate document
// by document in one run. Prints per document the median, the 95th percentile and the page writes
// of each, the ratio of the medians (goal: the sale's median under 15 ms and at most 1.25 times
// the bare batch) and, apart, the steps that run in transactions of their own (the client's
// salesperson). "--profile" also times the header call of the last sale alone.
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

#include "benchsupport.h"
#include "core/dbtransaction.h"
#include "core/globals.h"
#include "core/savebatch.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "sales/salesoutsaver.h"
#include "support/salesouts.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace {

constexpr int kGoods = 500;
constexpr int kLotsPerGoods = 10;
constexpr int kLines = 50;
constexpr int kDocs = 200;

struct Figures {
    QList<double> ms;
    long long writes = 0;
    double median() const { return ms[ms.size() / 2]; }
    double p95() const { return ms[int(ms.size() * 0.95)]; }
};

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    ScriptedMessages& msgs = bench.msgs;
    SchemaDatabase& db = bench.db;
    if (!salesouts::installProcs() || !salesouts::fillLots(kGoods, kLotsPerGoods, 1000000)) {
        std::fprintf(stderr, "cannot prepare the lots: %s\n", qPrintable(msgs.last()));
        return 1;
    }
    if (!MVars->ExecSqlTran(QStringLiteral("insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Tel) "
                                           "values ('01', 'C1', '张三', '01', '010-1')"))) {
        std::fprintf(stderr, "cannot add the client: %s\n", qPrintable(msgs.last()));
        return 1;
    }
    if (!setForcedWrites(db.dbFile(), true)) {
        std::fprintf(stderr, "cannot switch forced writes on\n");
        return 1;
    }
    DBVar->CurComUnit_ID = QStringLiteral("01");
    CurOperator.Operator_Name = QStringLiteral("ADMIN");
    MVars->SysDate = QStringLiteral("2008-03-10");
    const auto pageWrites = [] {
        QString n;
        MVars->GetSqlValue(QStringLiteral("select MON$PAGE_WRITES from MON$IO_STATS where MON$STAT_GROUP = 0"), n);
        return n.toLongLong();
    };

    sales::SalesOutSaver saver;
    QRandomGenerator rnd(42);
    Figures sale, bare;
    QList<double> ownSteps;
    sales::SalesOutDraft lastDraft;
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
        t.start();
        QString no;
        if (!MVars->ExecSaveBatch(salesouts::documentSave(goods, qtys), &no) || no.isEmpty()) {
            std::fprintf(stderr, "bare batch failed: %s\n", qPrintable(msgs.last()));
            return 1;
        }
        bare.ms << t.nsecsElapsed() / 1e6;
        bare.writes += pageWrites() - w;

        sales::SalesOutDraft d;
        d.outDate = QDate(2008, 3, 10);
        d.clientTypeId = QStringLiteral("01");
        d.clientId2 = QStringLiteral("C1");
        d.coSeller = QStringLiteral("王五");
        d.storePosId = QStringLiteral("1");
        d.amtModeId = QStringLiteral("1");
        d.outName = QStringLiteral("李四");
        d.oRealAmt = QStringLiteral("100");
        for (int l = 0; l < kLines; ++l) {
            sales::SalesOutLine& line = d.row(l + 1);
            line.set(sales::colGoods, goods[l]).set(sales::colName, goods[l]).set(sales::colNum, QString::number(qtys[l]));
            line.set(sales::colRetailPrice, QStringLiteral("15")).set(sales::colAgio, QStringLiteral("1"));
            line.set(sales::colPrice, QStringLiteral("12.5"));
        }
        lastDraft = d;
        w = pageWrites();
        t.start();
        if (!saver.save(d)) {
            std::fprintf(stderr, "sale failed: %s\n", qPrintable(msgs.last()));
            return 1;
        }
        const double all = t.nsecsElapsed() / 1e6;
        ownSteps << saver.ownStepsMs();
        sale.ms << all - saver.ownStepsMs();
        sale.writes += pageWrites() - w;
    }
    if (QCoreApplication::arguments().contains(QStringLiteral("--profile"))) {
        // The header call of the last sale run again alone, in a transaction that is rolled back.
        const QString last = saver.savedNo();
        auto timed = [&](const char* what, const QString& sql) {
            QList<double> runs;
            for (int i = 0; i < 20; ++i) {
                DbTransaction tx(MVars->Connection());
                QSqlQuery q(MVars->Connection());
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
        };
        // The same sales again: building the save, and running it without and with its header call.
        QList<double> build, linesOnly, withHeader;
        for (int doc = 0; doc < 30; ++doc) {
            sales::SalesOutDraft d = lastDraft, n;
            QElapsedTimer e;
            e.start();
            SaveBatch b;
            if (!saver.normalise(d, n) || !saver.buildBatch(n, b))
                return 1;
            build << e.nsecsElapsed() / 1e6;
            SaveBatch lines;
            for (const SaveBatch::Statement& st : b.statements()) {
                if (st.sql.contains(QLatin1String("P_AOUTMEMO_SUM")))
                    break;
                if (st.returnsNo)
                    lines.addNumber(st.sql, st.values);
                else
                    lines.add(st.sql, st.values);
            }
            e.start();
            MVars->ExecSaveBatch(lines);
            linesOnly << e.nsecsElapsed() / 1e6;
            e.start();
            MVars->ExecSaveBatch(b);
            withHeader << e.nsecsElapsed() / 1e6;
        }
        for (QList<double>* l : {&build, &linesOnly, &withHeader})
            std::sort(l->begin(), l->end());
        std::printf("  %-40s median %.2f ms\n", "building the save (no database)", build[15]);
        std::printf("  %-40s median %.2f ms\n", "its lines alone", linesOnly[15]);
        std::printf("  %-40s median %.2f ms\n", "its lines, header and receivable", withHeader[15]);
        timed("rows of the document", "select count(*) from aOutMemo where ComUnit_ID = '01' and OutBase_No = '" + last + "'");
        timed("header on every row", "update aOutMemo set Chk_Man = 'x' where ComUnit_ID = '01' and OutBase_No = '" + last + "'");
        timed("receivable look-up", "select count(*) from aShouldGet where ComUnit_ID = '01' and OutListNo = '" + last + "'");
        timed("P_AOUTMEMO_SUM", "execute procedure P_AOUTMEMO_SUM('01','C1',0,0,0,0,0,0,0,'" + last
                                    + "','','',0,1,'','L','','','1900-01-01','','','','',0,0,1,0,'','','','N','','1900-01-01','D',"
                                      "'','',0,'','','2008-03-10',100,100,'','ADMIN','2008-03-10','2008-03-10 09:00:00','','','',0)");
    }
    for (QList<double>* l : {&sale.ms, &bare.ms, &ownSteps})
        std::sort(l->begin(), l->end());
    const long long rows = db.number(QStringLiteral("select count(*) from aOutMemo"));
    const long long gets = db.number(QStringLiteral("select count(*) from aShouldGet"));
    std::printf("lots: %d of %d goods; %d sales and %d bare batches of %d lines (%lld sales-out rows, %lld receivables); "
                "forced writes on\n",
                kGoods * kLotsPerGoods, kGoods, kDocs, kDocs, kLines, rows, gets);
    std::printf("sale through SalesOutSaver: median %.2f ms, p95 %.2f ms, %.1f page writes (goal: median < 15 ms)\n",
                sale.median(), sale.p95(), double(sale.writes) / kDocs);
    std::printf("bare allocation batch:      median %.2f ms, p95 %.2f ms, %.1f page writes\n", bare.median(), bare.p95(),
                double(bare.writes) / kDocs);
    std::printf("ratio of the medians: %.2f (goal: at most 1.25)\n", sale.median() / bare.median());
    std::printf("apart, in their own transactions (the client's salesperson): median %.2f ms, p95 %.2f ms\n",
                ownSteps[ownSteps.size() / 2], ownSteps[int(ownSteps.size() * 0.95)]);
    return 0;
}
