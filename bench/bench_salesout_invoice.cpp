// A 50-line sale with an invoiced quantity on every line and two split-payment rows, saved through
// SalesOutSaver with forced writes on (lot allocation, header, receivable, payment rows, invoice
// rows and invoice states in one transaction), beside the same sale without the invoice column,
// over 5,000 lots of 500 goods; the two alternate document by document. Prints the median, the
// 95th percentile, the page writes and the process's CPU time of each (goal: the invoiced sale's
// median under 20 ms). "--profile" also times the invoice states of a committed sale (as a changed
// document sets them), and, in a saving transaction, the last sale's statements with and without
// its invoice quantities.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "benchsupport.h"
#include "salesoutbench.h"
#include "core/dbtransaction.h"
#include "core/savebatch.h"
#include "core/saveexec.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "sales/salesoutsaver.h"
#include "support/salesdraft.h"
#include "support/salesouts.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace {

// Multiplied by kLotsPerGoods this gives the 5,000 lots that the saves allocate from.
constexpr int kGoods = 500;
constexpr int kLotsPerGoods = 10;
constexpr int kLines = 50;
// Counted per kind of sale: the loop saves 2 * kDocs = 400 documents, 200 with invoices and 200
// without.
constexpr int kDocs = 200;

}  // namespace

// Saves the documents in one loop, keeps separate samples for the two kinds, then sorts and prints
// them. The profile comes after the loop, so its extra work is in none of the saves' figures.
// Returns 1 as soon as the set-up or a save fails.
int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    // Both references point into bench, which therefore has to live until the end of main.
    ScriptedMessages& msgs = bench.msgs;
    SchemaDatabase& db = bench.db;
    if (!prepareSalesOutSaves(db, msgs, kGoods, kLotsPerGoods))
        return 1;

    sales::SalesOutSaver saver;
    // The fixed seed repeats the same goods and quantities on every run, so two runs can be
    // compared.
    QRandomGenerator rnd(42);
    SaveRuns invoiced, plain;
    sales::SalesOutDraft lastDraft;
    QElapsedTimer t;
    // Even documents are invoiced and odd ones plain, so both kinds meet the tables at nearly the
    // same size as they grow.
    for (int doc = 0; doc < 2 * kDocs; ++doc) {
        const bool invoices = doc % 2 == 0;
        // This global switch is the only difference in set-up between the two kinds: the drafts of
        // both carry invoice quantities. It has to be set before the save.
        SysPara.OutViewInvoiceMemo = invoices ? QStringLiteral("Y") : QStringLiteral("N");
        sales::SalesOutDraft d = salesdraft::header();
        d.oRealAmt = QStringLiteral("100");
        d.invoiceNo = QStringLiteral("FP0001");
        d.invoiceType = QStringLiteral("普通发票");
        d.otherAmtMode = true;
        // The two payment rows add up to the 100 of oRealAmt: 60 + 40.
        d.payments = {{QStringLiteral("现金"), QStringLiteral("1"), QStringLiteral("60"), QString()},
                      {QStringLiteral("刷卡"), QStringLiteral("2"), QStringLiteral("40"), QStringLiteral("尾号 1234")}};
        for (int l = 0; l < kLines; ++l) {
            // bounded(3) yields 0 to 2, so a line sells 1 to 3 pieces.
            const int qty = 1 + int(rnd.bounded(3));
            // Goods are drawn independently for each line, so one document can hold the same goods
            // more than once.
            const QString goods = salesouts::goodsCode(int(rnd.bounded(kGoods)));
            sales::DocLine& line = d.row(l + 1);
            line.set(sales::LineRole::GoodsId, goods).set(sales::LineRole::GoodsName, goods).set(sales::LineRole::Num, QString::number(qty));
            line.set(sales::LineRole::PriceBefore, QStringLiteral("15")).set(sales::LineRole::Agio, QStringLiteral("1"));
            line.set(sales::LineRole::UnitPrice, QStringLiteral("12.5"));
            // Rows with odd l are invoiced in full, the others one piece short: of 3 sold 2 are
            // invoiced, of 1 sold none. Under the state rule in the profile below these are the
            // cases A, B and C.
            line.set(sales::LineRole::InvoiceNum, QString::number(l % 2 ? qty : qty - 1));
        }
        const long long w = pageWrites();
        const double c0 = processCpuMs();
        t.start();
        // Copied before the save, so the profile starts from the draft as entered.
        lastDraft = d;
        const shared::SaveResult saved = saver.save(d);
        if (!saved.ok()) {
            std::fprintf(stderr, "sale failed: %s\n", qPrintable(msgs.last()));
            return 1;
        }
        SaveRuns& f = invoices ? invoiced : plain;
        // The time the saver reports for its own steps is taken out of the wall time only; the CPU
        // time and the page writes below still include them.
        f.ms << t.nsecsElapsed() / 1e6 - saver.ownStepsMs();
        f.cpu << processCpuMs() - c0;
        f.writes += pageWrites() - w;
    }
    // The percentiles are read by position, so the lists must be sorted first; the wall and CPU
    // medians may therefore come from different documents.
    for (QList<double>* l : {&invoiced.ms, &plain.ms, &invoiced.cpu, &plain.cpu})
        std::sort(l->begin(), l->end());
    const long long rows = db.number(QStringLiteral("select count(*) from aSaleInvoice"));
    const long long states = db.number(QStringLiteral("select count(*) from aOutMemo where InvoiceState in ('A', 'B', 'C')"));
    std::printf("lots: %d of %d goods; %d sales of %d lines with invoices, %d without, each with 2 payment rows; "
                "%lld invoice rows, %lld rows with a state; forced writes on\n",
                kGoods * kLotsPerGoods, kGoods, kDocs, kLines, kDocs, rows, states);
    std::printf("sale with invoice rows:    median %.2f ms, p95 %.2f ms, %.1f page writes (goal: median < 20 ms)\n",
                invoiced.median(), invoiced.p95(), double(invoiced.writes) / kDocs);
    std::printf("the same without invoices: median %.2f ms, p95 %.2f ms, %.1f page writes\n", plain.median(), plain.p95(),
                double(plain.writes) / kDocs);
    if (QCoreApplication::arguments().contains(QStringLiteral("--profile"))) {
        QString last;
        TMVarsSql::GetSqlValue(QStringLiteral("select max(OutBase_No) from aOutMemo where ComUnit_ID = '01'"), last);
        // Runs one statement 20 times, each in a transaction that is rolled back, so every run
        // meets the same committed rows. The clock covers exec alone, not the start or the
        // rollback. A failing statement is reported, yet its time stays among the samples.
        const auto timed = [&](const char* what, const QString& sql) {
            QList<double> runs;
            for (int i = 0; i < 20; ++i) {
                DbTransaction tx(TMVarsSql::Connection());
                QSqlQuery q(TMVarsSql::Connection());
                QElapsedTimer e;
                e.start();
                if (!q.exec(sql))
                    std::fprintf(stderr, "%s: %s\n", what, qPrintable(q.lastError().text()));
                runs << e.nsecsElapsed() / 1e6;
                // Ends the statement before its transaction is rolled back.
                q.finish();
                tx.rollback();
            }
            std::sort(runs.begin(), runs.end());
            // Of 20 sorted samples, index 10 is the upper of the two middle ones.
            std::printf("  %-40s median %.2f ms\n", what, runs[10]);
        };
        const QString doc = QStringLiteral(" where OutBase_No = '") + last + QStringLiteral("' and ComUnit_ID = '01'");
        // The invoiced quantity of one sales-out row; coalesce turns the null of a row without
        // invoices into 0. In the update below, 3 sold with 3 invoiced gives A, with 2 gives B and
        // with 0 gives C. The zero test comes first, so a zero sum is C whatever was sold.
        const QString total = QStringLiteral("coalesce((select sum(i.InVoice_Num) from aSaleInvoice i where i.ComUnit_ID=aOutMemo.ComUnit_ID"
                                             " and i.OutBase_No=aOutMemo.OutBase_No and i.Order_ID=aOutMemo.Order_ID),0)");
        // The states of the last sale again, once it is committed: the rows rewritten, the sums read.
        timed("states", QStringLiteral("update aOutMemo set InvoiceState=case when ") + total + QStringLiteral("=0 then 'C' when abs(") + total
                            + QStringLiteral("-PerOut_Num)<0.000001 then 'A' else 'B' end") + doc);
        // Rewrites the same rows without reading a sum; with the next statement, which reads the
        // sums without rewriting, it shows where the time of the states goes.
        timed("one constant", QStringLiteral("update aOutMemo set InvoiceState='C'") + doc);
        timed("select the sums", QStringLiteral("select ") + total + QStringLiteral(" from aOutMemo") + doc);
        {
            // In a saving transaction (rolled back): the last sale's statements with its invoice
            // quantities and without them.
            sales::SalesOutDraft n;
            saver.normalise(lastDraft, n);
            // Index 0 is without invoices and 1 with them, here and in ms and cpu below.
            SaveBatch batches[2];
            for (int inv = 0; inv < 2; ++inv) {
                SysPara.OutViewInvoiceMemo = inv ? QStringLiteral("Y") : QStringLiteral("N");
                // The switch is read while the batch is built, so both batches are prepared before
                // any timing and can run in turn without touching it again.
                saver.buildBatch(n, batches[inv]);
            }
            QList<double> ms[2], cpu[2];
            // 40 alternating runs leave 20 samples for each batch, hence index 10 in the print
            // below.
            for (int i = 0; i < 40; ++i) {
                const int inv = i % 2;
                DbTransaction tx(TMVarsSql::Connection(), DbTransaction::Kind::Save);
                QString no, err;
                const double c = processCpuMs();
                QElapsedTimer e;
                e.start();
                if (!runFbSaveBatch(TMVarsSql::Connection(), batches[inv], no, err))
                    std::fprintf(stderr, "statements: %s\n", qPrintable(err));
                ms[inv] << e.nsecsElapsed() / 1e6;
                cpu[inv] << processCpuMs() - c;
                // Undoes the sale, so the next run allocates from the same lots; the samples are
                // already taken and hold no commit or rollback.
                tx.rollback();
            }
            for (QList<double>* l : {&ms[0], &ms[1], &cpu[0], &cpu[1]})
                std::sort(l->begin(), l->end());
            std::printf("  in the save: its statements with invoices %.2f ms (cpu %.2f), without %.2f ms (cpu %.2f)\n", ms[1][10],
                        cpu[1][10], ms[0][10], cpu[0][10]);
        }
    }
    // Indexing at kDocs / 2 relies on the sort done after the loop.
    std::printf("cpu time: with invoices median %.2f ms, without %.2f ms\n", invoiced.cpu[kDocs / 2], plain.cpu[kDocs / 2]);
    return 0;
}
