// A 50-line document saved as one batch through TMVarsSql::ExecSqlTran (values pasted as literals,
// sent as an EXECUTE BLOCK), against the same 50 statements run directly with bound values in one
// transaction. Embedded database. Prints both times per document and their ratio (goal: <= 1.3).
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

#include "core/dbtransaction.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "benchsupport.h"

namespace {

constexpr int kLines = 50;
constexpr int kDocs = 200;

struct Line {
    QString no, goods, unit;
    int row;
    double num, price;
};

QList<Line> document(int doc)
{
    QList<Line> lines;
    for (int r = 1; r <= kLines; ++r)
        lines.append({QStringLiteral("XS%1").arg(doc, 8, 10, QLatin1Char('0')), QStringLiteral("阿莫西林胶囊 0.25g*24粒 %1").arg(r),
                      QStringLiteral("盒"), r, 1.0 + r % 7, 12.5 + r});
    return lines;
}

QString batchOf(const QList<Line>& lines)
{
    QString b;
    for (const Line& l : lines)
        b += QStringLiteral("insert into SaleLine (Doc_No, RowNo, Goods, Unit, Num, Price) values (%1, %2, %3, %4, %5, %6);\n")
                 .arg(SQLLang.Quote(l.no)).arg(l.row).arg(SQLLang.Quote(l.goods), SQLLang.Quote(l.unit))
                 .arg(l.num).arg(l.price);
    return b;
}

bool saveBound(const QList<Line>& lines)
{
    QSqlDatabase db = TMVarsSql::Connection();
    DbTransaction tx(db);
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("insert into SaleLine (Doc_No, RowNo, Goods, Unit, Num, Price) values (?, ?, ?, ?, ?, ?)")))
        return false;
    for (const Line& l : lines) {
        q.addBindValue(l.no);
        q.addBindValue(l.row);
        q.addBindValue(l.goods);
        q.addBindValue(l.unit);
        q.addBindValue(l.num);
        q.addBindValue(l.price);
        if (!q.exec())
            return false;
    }
    q.finish();
    return tx.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase bench(argc, argv);
    if (!bench.ready())
        return 1;
    ScriptedMessages& msgs = bench.msgs;
    TestDatabase& db = bench.db;
    if (!TMVarsSql::ExecSql(QStringLiteral("create table SaleLine (Doc_No varchar(20), RowNo integer, Goods varchar(100), "
                                           "Unit varchar(10), Num double precision, Price double precision)"))) {
        std::fprintf(stderr, "no table: %s\n", qPrintable(msgs.last()));
        return 1;
    }

    // Warm up both paths, then alternate them so that both see the same database growth.
    saveBound(document(-1));
    TMVarsSql::ExecSqlTran(batchOf(document(-2)));
    qint64 batchNs = 0, boundNs = 0;
    QElapsedTimer t;
    for (int d = 0; d < kDocs; ++d) {
        const QList<Line> a = document(2 * d), b = document(2 * d + 1);
        t.start();
        const bool ok1 = TMVarsSql::ExecSqlTran(batchOf(a));  // building the text is part of the batch path
        batchNs += t.nsecsElapsed();
        t.start();
        const bool ok2 = saveBound(b);
        boundNs += t.nsecsElapsed();
        if (!ok1 || !ok2) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(msgs.last()));
            return 1;
        }
    }
    const long long rows = db.number(QStringLiteral("select count(*) from SaleLine"));
    const double batchMs = batchNs / 1e6 / kDocs, boundMs = boundNs / 1e6 / kDocs;
    std::printf("documents: %d x %d lines each way (%lld rows)\n", kDocs, kLines, rows);
    std::printf("ExecSqlTran batch:       %.3f ms per document\n", batchMs);
    std::printf("bound, one transaction:  %.3f ms per document\n", boundMs);
    std::printf("ratio batch / bound:     %.2f (goal <= 1.30)\n", batchMs / boundMs);
    return 0;
}
