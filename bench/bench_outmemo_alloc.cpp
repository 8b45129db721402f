// Saving 50-line sales-out documents with lot allocation (P_AOUTMEMO_I) over 5,000 lots of 500
// goods, on the embedded database with forced writes on. Each document is one save (one
// transaction): the first line numbers it, the others take the number it returned.
// Prints the median and the 95th percentile per document (goal: median under 15 ms) and the page
// writes per document (with forced writes each is a synchronous write).
// "--no-forced-writes" leaves forced writes off, to tell the engine's work from the disk's;
// "--two-saves" saves the first line alone and then the other lines, two transactions a document;
// "--save-batch" saves each document as a SaveBatch (the line call prepared once, values bound);
// "--profile" also prints the time of each part of a line's work.
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>

#include "benchsupport.h"
#include "core/coderesult.h"
#include "core/dbtransaction.h"
#include "core/sqlsplit.h"
#include "core/tmvars_sql.h"
#include "support/salesouts.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace {

using salesouts::lineCall;
using salesouts::quoted;

// Fills the lots, sets the forced-write mode, and then saves random documents by one of three
// routes chosen on the command line. Page writes are read before and after the documents, ahead of
// the profile, so the profile does not distort them. The profile times single statements and,
// apart from its commit test, rolls them back. The closing figures come from the sorted times of
// the documents, and missing the goal does not change the exit status.
constexpr int kGoods = 500;
constexpr int kLotsPerGoods = 10;
constexpr int kLines = 50;
constexpr int kDocs = 200;

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    QApplication& app = bench.app;
    ScriptedMessages& msgs = bench.msgs;
    SchemaDatabase& db = bench.db;
    if (!salesouts::installProcs()) {
        std::fprintf(stderr, "cannot install the procedures: %s\n", qPrintable(msgs.last()));
        return 1;
    }
    if (!salesouts::fillLots(kGoods, kLotsPerGoods, 1000000)) {
        std::fprintf(stderr, "cannot fill the lots\n");
        return 1;
    }
    // The mode is set explicitly either way, on or off, so it does not depend on how the database
    // was created.
    const bool forced = !app.arguments().contains(QStringLiteral("--no-forced-writes"));
    const bool twoSaves = app.arguments().contains(QStringLiteral("--two-saves"));
    // Has no effect together with --two-saves, which is looked at first.
    const bool saveBatch = app.arguments().contains(QStringLiteral("--save-batch"));
    if (!setForcedWrites(db.dbFile(), forced)) {
        std::fprintf(stderr, "cannot switch forced writes\n");
        return 1;
    }
    // Asks the engine which mode is really in force; the answer is printed with the results.
    QString fw;
    TMVarsSql::GetSqlValue(QStringLiteral("select MON$FORCED_WRITES from MON$DATABASE"), fw);

    // Page writes: with forced writes each is a synchronous write, most of them at commit.
    const auto pageWrites = [] {
        // The counter covers the whole database and only grows, so just the difference between two
        // readings is of use. A text that is not a number counts as 0.
        QString n;
        TMVarsSql::GetSqlValue(QStringLiteral("select MON$PAGE_WRITES from MON$IO_STATS where MON$STAT_GROUP = 0"), n);
        return n.toLongLong();
    };
    // Read after the fixture and the change of mode, so their writes are left out.
    const long long writesBefore = pageWrites();
    // Fixed seed. Each route draws 50 goods and then 50 quantities per document, so all routes
    // save the same documents and their times can be compared.
    QRandomGenerator rnd(42);
    QList<double> ms, firstMs;
    QElapsedTimer t;
    for (int d = 0; d < kDocs; ++d) {
        QStringList goods;
        // Codes are padded to five digits, 7 giving G00007, and drawn before the clock starts.
        for (int l = 0; l < kLines; ++l)
            goods << QStringLiteral("G%1").arg(int(rnd.bounded(kGoods)), 5, 10, QLatin1Char('0'));
        t.start();
        if (twoSaves) {
            // The first line alone (it returns the number), then the other lines carrying it.
            if (!TMVarsSql::ExecSqlGetNo(lineCall(quoted(QString()), goods[0], 1 + rnd.bounded(3)))) {
                std::fprintf(stderr, "first line failed: %s\n", qPrintable(msgs.last()));
                return 1;
            }
            // The clock runs on: this is the share of the first transaction in the document's
            // whole time.
            firstMs << t.nsecsElapsed() / 1e6;
            // Copied, because the next call sets the shared result again and is then checked
            // against this number.
            const QString no = CodeResult.crNewNo;
            QString rest;
            for (int l = 1; l < kLines; ++l)
                rest += lineCall(quoted(no), goods[l], 1 + rnd.bounded(3));
            // Success alone is not enough: the other lines must also come back with the number of
            // the first, or the document would be split in two.
            if (!TMVarsSql::ExecSqlGetNo(rest) || CodeResult.crNewNo != no) {
                std::fprintf(stderr, "lines failed: %s\n", qPrintable(msgs.last()));
                return 1;
            }
        } else {
            // One save: the first line numbers the document, the others take the number it returned.
            QList<double> qtys;
            for (int l = 0; l < kLines; ++l)
                qtys << 1 + rnd.bounded(3);
            // Filled by the SaveBatch route only; the text route leaves its number in CodeResult.
            // The check below reads the one that belongs to the route.
            QString no;
            const bool saved = saveBatch ? TMVarsSql::ExecSaveBatch(salesouts::documentSave(goods, qtys), &no)
                                         : TMVarsSql::ExecSqlGetNo(salesouts::documentBatch(goods, qtys));
            if (!saved || (saveBatch ? no : CodeResult.crNewNo).isEmpty()) {
                std::fprintf(stderr, "document failed: %s\n", qPrintable(msgs.last()));
                return 1;
            }
        }
        // Includes putting the text or the batch together, not just the work of the engine.
        ms << t.nsecsElapsed() / 1e6;
    }
    const double writesPerDoc = double(pageWrites() - writesBefore) / kDocs;
    if (app.arguments().contains(QStringLiteral("--profile"))) {
        // Where a document's time goes, each part in a transaction that is rolled back.
        QSqlDatabase c = TMVarsSql::Connection();
        // Prepares and runs a statement the given number of times and prints the mean of both
        // parts. Each pass has its own transaction and rolls it back, so every repetition meets
        // the same data and leaves no rows behind. A statement that cannot be prepared is reported
        // and gets no result line.
        auto timed = [&](const char* what, const QString& sql, int times) {
            QElapsedTimer e;
            double prep = 0, run = 0;
            for (int i = 0; i < times; ++i) {
                DbTransaction tx(c);
                QSqlQuery q(c);
                e.start();
                if (!q.prepare(sql)) {
                    std::fprintf(stderr, "%s: %s\n", what, qPrintable(q.lastError().text()));
                    return;
                }
                prep += e.nsecsElapsed() / 1e6;
                e.start();
                if (!q.exec())
                    std::fprintf(stderr, "%s: %s\n", what, qPrintable(q.lastError().text()));
                else
                    while (q.isSelect() && q.next()) {
                    }
                // Taken after the fetch loop, because a block that returns rows does its work
                // while they are fetched, not just in exec().
                run += e.nsecsElapsed() / 1e6;
                // Closes the cursor first, since an open result can get in the way of ending the
                // transaction.
                q.finish();
                tx.rollback();
            }
            std::printf("  %-44s prepare %.2f ms, run %.2f ms\n", what, prep / times, run / times);
        };
        const QString one = lineCall(quoted(QStringLiteral("X1")), QStringLiteral("G00007"), 2);
        QString block;
        for (int l = 1; l < kLines; ++l)
            block += lineCall(quoted(QStringLiteral("X1")), QStringLiteral("G%1").arg(l * 7 % kGoods, 5, 10, QLatin1Char('0')), 2);
        // The same rows and goods written straight into the table. Set against the 49 lines in one
        // block, the difference is the cost of the line procedure.
        QString ins;
        for (int l = 1; l < kLines; ++l)
            ins += QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, Out_UnitPrice, "
                                  "Client_ID2, Input_Man, Out_Name, PerOut_Date) values ('01', %1, 'X1', %2, 'G%3', 2, 12.5, 'C1', 'ADMIN', '李四', '2008-03-10');\n")
                       .arg(900000 + l).arg(l).arg(l * 7 % kGoods, 5, 10, QLatin1Char('0'));
        timed("49 plain inserts in one block", QStringLiteral("EXECUTE BLOCK RETURNS (RltNo varchar(20)) AS begin ") + ins + QStringLiteral(" SUSPEND; end"), 10);
        {
            // The commit needs its own loop, as timed() never commits. These 20 documents
            // therefore stay in the database.
            QElapsedTimer e;
            QList<double> commit;
            for (int i = 0; i < 20; ++i) {
                DbTransaction tx(c);
                QSqlQuery q(c);
                // The first call gets no number and returns one in RltNo; replacing 'X1' by :RltNo
                // makes the other 49 lines carry it. The replacement works on a copy, because
                // block is used again below with its fixed number.
                q.exec(QStringLiteral("EXECUTE BLOCK RETURNS (RltNo varchar(20)) AS begin ") + lineCall(quoted(QString()), QStringLiteral("G00001"), 1)
                       + QString(block).replace(QStringLiteral("'X1'"), QStringLiteral(":RltNo")) + QStringLiteral(" SUSPEND; end"));
                while (q.next()) {
                }
                q.finish();
                // Started only when the lines are written and the cursor is closed, so nothing but
                // the commit is measured.
                e.start();
                tx.commit();
                commit << e.nsecsElapsed() / 1e6;
            }
            std::sort(commit.begin(), commit.end());
            std::printf("  %-44s median %.2f ms\n", "commit of a 50-line document", commit[commit.size() / 2]);
        }
        timed("P_GETMAXNO_OUT", QStringLiteral("select * from P_GETMAXNO_OUT('01', '2008-03-10')"), 20);
        // With the number given, no numbering is needed; P_GETMAXNO_OUT above shows that part by
        // itself.
        timed("one line, number given", QStringLiteral("EXECUTE BLOCK RETURNS (RltNo varchar(20)) AS begin ") + one + QStringLiteral(" SUSPEND; end"), 20);
        timed("49 lines in one block", QStringLiteral("EXECUTE BLOCK RETURNS (RltNo varchar(20)) AS begin ") + block + QStringLiteral(" SUSPEND; end"), 10);
        {
            // The same 49 lines as the executor runs them: one prepared call, values bound.
            double prep = 0, run = 0;
            const int times = 10;
            for (int i = 0; i < times; ++i) {
                DbTransaction tx(c);
                QSqlQuery q(c);
                q.setForwardOnly(true);
                QElapsedTimer e;
                // Reset for every transaction: the first statement prepares the query and the
                // other 48 only bind new values. This relies on all lines giving the same SQL text
                // once their values are taken out.
                bool prepared = false;
                for (const sqlsplit::Statement& st : sqlsplit::splitBatch(block)) {
                    // Splitting the batch and taking out the values happens before the clock
                    // starts, so neither time contains it.
                    const auto d = sqlsplit::directStatement(st.text, true);
                    e.start();
                    // A line that cannot be turned into a direct call stops the program, as does a
                    // failed prepare. Once prepared is true the prepare is skipped, so later lines
                    // add next to nothing to the prepare time.
                    if (!d || (!prepared && !(prepared = q.prepare(d->sql)))) {
                        std::fprintf(stderr, "prepared call: %s\n", qPrintable(q.lastError().text()));
                        return 1;
                    }
                    const double p = e.nsecsElapsed() / 1e6;
                    // The argument that stands for the document number gets X1, as in the text
                    // form; the others keep their own text.
                    for (int a = 0; a < d->args.size(); ++a)
                        q.bindValue(a, d->args.at(a).isNo ? QStringLiteral("X1") : d->args.at(a).text);
                    q.exec();
                    while (q.next()) {
                    }
                    // The clock has been running since before the prepare, so that part is
                    // subtracted to get the run time.
                    const double all = e.nsecsElapsed() / 1e6;
                    prep += p;
                    run += all - p;
                }
                q.finish();
                tx.rollback();
            }
            std::printf("  %-44s prepare %.2f ms, run %.2f ms\n", "49 lines as one prepared call", prep / times, run / times);
        }
        timed("parameters", QStringLiteral("select max(iif(upper(Para_ID) = 'NEEDAUDIT', trim(Para_Name), NULL)) from sPaEx where upper(Para_ID) in ('NEEDAUDIT', 'NEED_INAUDIT')"), 20);
        timed("largest Order_ID", QStringLiteral("select max(Order_ID) from aOutMemo where ComUnit_ID = '01'"), 20);
        // The earlier passes with X1 were rolled back, so this times the search for a number that
        // has no rows yet.
        timed("largest RowNo", QStringLiteral("select max(RowNo) from aOutMemo where ComUnit_ID = '01' and OutBase_No = 'X1'"), 20);
        // Joining an empty string to ComUnit_ID keeps the engine from using an index on that
        // column, which leaves the choice to the goods and store conditions. A lot qualifies while
        // received less returned is more than issued; the oldest comes first.
        timed("candidate lots", QStringLiteral("select List_No from aAuditor where ComUnit_ID || '' = '01' and Material_ID = 'G00007' and StorePos_ID = 1 "
                                               "and coalesce(In_Num, 0) - coalesce(Back_Num, 0) > coalesce(Out_Num, 0) order by In_Date, List_No"), 20);
    }
    // The figures below pick by index, so both lists must be in order; firstMs is empty unless
    // --two-saves was given, and sorting it then does nothing.
    std::sort(ms.begin(), ms.end());
    std::sort(firstMs.begin(), firstMs.end());
    // Counted after the profile, so with --profile the documents of its commit test are included.
    const long long lines = db.number(QStringLiteral("select count(*) from aOutMemo"));
    std::printf("lots: %d of %d goods; documents: %d x %d lines (%lld sales-out rows); forced writes: %s\n",
                kGoods * kLotsPerGoods, kGoods, kDocs, kLines, lines, qPrintable(fw));
    // Of 200 values, index 100 is the upper of the two middle ones and index 190 stands for the
    // 95th percentile.
    std::printf("per document: median %.2f ms, p95 %.2f ms (goal: median < 15 ms); %.1f page writes\n", ms[ms.size() / 2],
                ms[int(ms.size() * 0.95)], writesPerDoc);
    if (twoSaves)
        std::printf("saved in two transactions; of which the first line alone: median %.2f ms\n", firstMs[firstMs.size() / 2]);
    else
        std::printf("saved in one transaction per document, %s\n",
                    saveBatch ? "as a SaveBatch (values bound)" : "as text through ExecSqlGetNo");
    return 0;
}
