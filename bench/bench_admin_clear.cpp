// "清理出库表" with the customers' points kept: two years of fully paid sales lines of 2,000
// customers cleaned up at once (the summary rows and the delete in one transaction). Prints the
// time against its goal.
//
//   bench_admin_clear [sales lines, default 200000] [customers, default 2000]

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include "admin/cleardb.h"
#include "benchsupport.h"
#include "core/globals.h"
#include "core/tmvars.h"
#include "support/schemadatabase.h"

namespace {

// Sales lines made by the engine itself: ten lines a document, every customer's documents spread
// over 2024 and 2025, paid in cash and audited, each line with its points.
const char* kLines =
    "execute block as declare i int = 0; begin while (i < %1) do begin "
    "insert into aOutMemo(ComUnit_ID, Order_ID, OutBase_No, RowNo, In_Date, Material_ID, PerOut_Num, PerOut_Date, "
    "Out_UnitPrice, ClientType_ID, Client_ID2, Leaguer_Card, Client_Name, AmtMode_ID, Audit_State, OShould_Amt, OReal_Amt, "
    "Product_AddCent, Halve_Enjoyment, Other_AddCent, Individual_Integral, Enlist_AddCent, Integral_Consume, Balance_Integral) "
    "values ('01', :i, 'XS' || lpad(:i / 10, 10, '0'), mod(:i, 10) + 1, date '2024-01-01', 'G' || lpad(mod(:i, 5000), 6, '0'), "
    "1 + mod(:i, 5), dateadd(mod(:i / 10, 730) day to date '2024-01-01'), 6.5, '001', 'C' || lpad(mod(:i / 10, %2), 6, '0'), "
    "'K' || mod(:i / 10, %2), '客户 ' || mod(:i / 10, %2), 1, 'V', 65, 65, 1, 0.5, 0, 2, 0, 0.25, 3.25); "
    "i = i + 1; end end";

long long scalar(const QString& sql)
{
    QSqlQuery q(MVars->Connection());
    return q.exec(sql) && q.next() ? q.value(0).toLongLong() : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> b(argc, argv);
    if (!b.ready())
        return 1;
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    const int customers = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 2000;

    QElapsedTimer t;
    t.start();
    {
        QSqlQuery q(MVars->Connection());
        if (!q.exec(QString::fromUtf8(kLines).arg(lines).arg(customers))) {
            std::fprintf(stderr, "fill failed: %s\n", qPrintable(q.lastError().text()));
            return 1;
        }
    }
    std::printf("fixture: %d sales lines of %d customers over 2024-2025 made in %.1f s\n", lines, customers, t.elapsed() / 1000.0);

    const admin::CleanRange range{QStringLiteral("01"), {2024, 1, 1}, {2025, 12, 31}, false};
    int written = 0;
    t.restart();
    const bool ok = admin::CleanOutDocuments(range, true, {2026, 6, 30}, &written);
    const double s = t.elapsed() / 1000.0;
    if (!ok) {
        std::fprintf(stderr, "clean-up failed\n");
        return 1;
    }
    const long long left = scalar(QStringLiteral("select count(*) from aOutMemo"));
    const long long points = scalar(QStringLiteral("select cast(sum(Balance_Integral) as bigint) from aOutMemo"));
    std::printf("清理出库表 with points kept: %d lines deleted, %d summary rows written (%lld rows left, %lld balance points) "
                "in %.2f s (goal < 10 s)\n",
                lines, written, left, points, s);
    return 0;
}
