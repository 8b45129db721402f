// A sales-out line call (P_AOUTMEMO_I, its literals bound as the save executors bind them) prepared
// and run through Qt's QSqlQuery against the same through the client API on Qt's attachment
// (fbnative). Embedded database. Prints the time to prepare the statement, to run one line, and a
// whole 50-line document with its preparing: Qt prepares again in every transaction, the native
// statement is prepared once and kept.
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

#include "core/dbtransaction.h"
#include "core/fbnative.h"
#include "core/sqlsplit.h"
#include "core/tmvars_sql.h"
#include "benchsupport.h"
#include "support/salesouts.h"
#include "support/schemadatabase.h"

namespace {

// The document loop picks its line with l % kGoods. With both counts at 50, each line of a
// document sells a different goods; a larger kLines would wrap round and sell the first goods
// again.
constexpr int kGoods = 50;
constexpr int kLines = 50;
constexpr int kDocs = 40;
constexpr int kPrepares = 200;

// The statement text and its arguments in parameter order. An empty sql marks a call that could
// not be turned into a direct statement.
struct Line {
    QString sql;
    QList<sqlsplit::DirectArg> args;
};

// Builds the call for one goods, splits it as a batch and converts its first statement.
// st.value(0) gives an empty Statement when the split yields nothing, so there is no access out of
// range here.
Line lineOf(int goods)
{
    const QString call = salesouts::lineCall(QStringLiteral(":RltNo"), salesouts::goodsCode(goods), 1);
    const QList<sqlsplit::Statement> st = sqlsplit::splitBatch(call);
    const auto d = sqlsplit::directStatement(st.value(0).text, true);
    return d ? Line{d->sql, d->args} : Line{};
}

QVariantList valuesOf(const Line& l, const QString& no)
{
    QVariantList v;
    for (const sqlsplit::DirectArg& a : l.args)
        v << (a.isNo ? (no.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(no)) : QVariant(a.text));
    return v;
}

// Average microseconds per run from a total in nanoseconds: 3,000,000 ns over 200 runs gives 15.0.
double us(qint64 ns, int n) { return double(ns) / 1000.0 / n; }

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> b(argc, argv);
    if (!b.ready())
        return 1;
    if (!salesouts::installProcs() || !salesouts::fillLots(kGoods, 4, 1e6)) {
        std::fprintf(stderr, "no sales-out procedures or lots\n");
        return 1;
    }
    QSqlDatabase db = TMVarsSql::Connection();
    QList<Line> lines;
    for (int g = 0; g < kGoods; ++g)
        lines << lineOf(g);
    if (lines.first().sql.isEmpty()) {
        std::fprintf(stderr, "the line call has no direct form\n");
        return 1;
    }
    // This one text is prepared for all the lines; the other entries of lines supply only their
    // values. Their calls must therefore split into the same text with the same parameter order,
    // whatever the goods.
    const QString sql = lines.first().sql;
    std::printf("statement: %d parameters, %d characters\n", int(lines.first().args.size()), int(sql.size()));

    QElapsedTimer t;
    // Preparing alone.
    qint64 qtPrepare = 0, nativePrepare = 0;
    for (int i = 0; i < kPrepares; ++i) {
        {
            DbTransaction tx(db);
            QSqlQuery q(db);
            // Started after the transaction and the query object exist, so their construction is
            // not counted as preparing. The inner block also destroys both before the native half
            // of the pass begins.
            t.start();
            if (!q.prepare(sql)) {
                std::fprintf(stderr, "Qt prepare: %s\n", qPrintable(q.lastError().text()));
                return 1;
            }
            qtPrepare += t.nsecsElapsed();
        }
        fbnative::Transaction tx(db);
        t.start();
        // The constructor itself prepares the statement, so the timer encloses the declaration. A
        // failure shows only afterwards, through isValid().
        fbnative::Statement st(db, sql, &tx);
        nativePrepare += t.nsecsElapsed();
        if (!st.isValid()) {
            std::fprintf(stderr, "native prepare: %s\n", qPrintable(st.errorText()));
            return 1;
        }
    }

    // Documents: Qt prepares once per save transaction, the native statement once for all.
    qint64 qtExec = 0, nativeExec = 0, qtDocs = 0, nativeDocs = 0;
    for (int doc = 0; doc < kDocs; ++doc) {
        QElapsedTimer whole;
        // Two clocks run here: whole covers everything for the document, including its preparing
        // and commit, while t covers only binding, running, fetching and closing a line. The
        // totals per line therefore do not add up to the document time.
        whole.start();
        {
            DbTransaction tx(db);
            QSqlQuery q(db);
            // Has to be set before the statement runs; the one result row is read forwards, so the
            // driver need not keep rows for going back.
            q.setForwardOnly(true);
            if (!q.prepare(sql))
                return 1;
            QString no;
            for (int l = 0; l < kLines; ++l) {
                const QVariantList v = valuesOf(lines[l % kGoods], no);
                t.start();
                for (int i = 0; i < v.size(); ++i)
                    q.bindValue(i, v[i]);
                if (!q.exec() || !q.next()) {
                    std::fprintf(stderr, "Qt line: %s\n", qPrintable(q.lastError().text()));
                    return 1;
                }
                // The returned number goes into the values of the next line, so the lines of a
                // document must run one after another.
                no = q.value(0).toString().trimmed();
                // Ends the result set before the same query is bound and run again. It is timed
                // here just as close() is on the native side.
                q.finish();
                qtExec += t.nsecsElapsed();
            }
            tx.commit();
        }
        // Read after the block has ended, so the commit and the destruction of the query and
        // transaction are included.
        qtDocs += whole.nsecsElapsed();

        whole.start();
        {
            fbnative::Transaction tx(db);
            QString err;
            // Asked for again in each document, inside the time of whole, so any preparing it has
            // to do counts towards nativeDocs. A null result means failure, with the reason in
            // err.
            auto st = fbnative::prepared(db, sql, err, &tx);
            if (!st) {
                std::fprintf(stderr, "native prepare: %s\n", qPrintable(err));
                return 1;
            }
            QString no;
            for (int l = 0; l < kLines; ++l) {
                const QVariantList v = valuesOf(lines[l % kGoods], no);
                t.start();
                if (!st->exec(tx, v) || !st->next()) {
                    std::fprintf(stderr, "native line: %s\n", qPrintable(st->errorText()));
                    return 1;
                }
                no = st->value(0).toString().trimmed();
                st->close();
                nativeExec += t.nsecsElapsed();
            }
            if (!tx.commit()) {
                std::fprintf(stderr, "native commit: %s\n", qPrintable(tx.errorText()));
                return 1;
            }
        }
        nativeDocs += whole.nsecsElapsed();
    }

    // 40 documents of 50 lines make 2,000 timed runs for each way.
    const int runs = kDocs * kLines;
    std::printf("prepare          Qt %8.1f us   native %8.1f us\n", us(qtPrepare, kPrepares), us(nativePrepare, kPrepares));
    std::printf("run one line     Qt %8.1f us   native %8.1f us\n", us(qtExec, runs), us(nativeExec, runs));
    // us() gives microseconds per document; the further division by 1000 turns them into
    // milliseconds.
    std::printf("50-line document Qt %8.2f ms   native %8.2f ms   (with preparing and commit)\n",
                us(qtDocs, kDocs) / 1000.0, us(nativeDocs, kDocs) / 1000.0);
    return 0;
}
