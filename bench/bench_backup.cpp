// Backup and restore of a database of about 1,000,000 lot and sales-line rows, through the
// program's own routines (the engine's service manager, embedded). Prints the database size and
// the time and MB/s of each way, and the CPU time of the restore.
//
//   bench_backup [rows per table, default 500000]

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <sys/resource.h>

#include "admin/backup.h"
#include "benchsupport.h"
#include "core/globals.h"
#include "core/tmvars.h"
#include "core/tsyspara.h"
#include "support/recordingoutside.h"
#include "support/schemadatabase.h"

namespace {

// Rows made by the engine itself, with the columns a stock-in and a sales-out fill.
const char* kLots =
    "execute block as declare i int = 0; begin while (i < %1) do begin "
    "insert into aAuditor(ComUnit_ID, List_No, In_Date, Material_ID, Invoice_No, aOrder_ID, InWare_No, In_Num, "
    "Unit_Price, Tax_Rate, UnitPrice_Tax, sPay_EndDays, ShouldPay_Date, Out_Num, Supplier_Com, InRemark, In_Name, "
    "Pre_RetailPrice) values ('01', :i, dateadd(mod(:i, 900) day to date '2024-01-01'), 'G' || lpad(mod(:i, 20000), 6, '0'), "
    "'FP' || mod(:i, 9999), mod(:i, 50), 'RK' || lpad(:i / 20, 10, '0'), 100 + mod(:i, 7), 3.25 + mod(:i, 13), 0.13, "
    "3.67, 30, date '2024-03-01', mod(:i, 40), 'S' || lpad(mod(:i, 500), 5, '0'), '入库备注 ' || :i, '采购员', 5.5); "
    "i = i + 1; end end";
// Ten lines make a document because :i / 10 is integer division: i = 25 gives document 2, row 6.
// outList_No takes the same :i that kLots writes to List_No, and both use mod(:i, 20000) for the
// goods, so each sales line points at a lot of its own goods. Change the two formulas together. %1
// is the row count.
const char* kLines =
    "execute block as declare i int = 0; begin while (i < %1) do begin "
    "insert into aOutMemo(ComUnit_ID, Order_ID, OutBase_No, RowNo, outList_No, In_Date, Material_ID, PerOut_Num, "
    "PerOut_Date, OutRemark, Out_UnitPrice, ClientType_ID, Client_ID2, Retail_Price, Out_Agio, Input_Man, Out_Name, "
    "Out_ClientName, Balance_Integral) values ('01', :i, 'XS' || lpad(:i / 10, 10, '0'), mod(:i, 10) + 1, :i, "
    "date '2024-01-01', 'G' || lpad(mod(:i, 20000), 6, '0'), 1 + mod(:i, 5), dateadd(mod(:i, 900) day to date '2024-01-01'), "
    "'销售备注', 6.5, '001', 'C' || lpad(mod(:i, 3000), 6, '0'), 7.2, 100, 'ADMIN', '营业员', '客户名称 ' || mod(:i, 3000), 0); "
    "i = i + 1; end end";

double mb(qint64 bytes) { return double(bytes) / (1024.0 * 1024.0); }

// CPU seconds (user and system) of this process and of its children that have ended (gbak).
double cpuSeconds()
{
    // getrusage gives running totals since the process began, so one call means little: the caller
    // takes a reading before and after and subtracts. A child counts only once it has ended and
    // been waited for.
    double s = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(who, &u);
        s += double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    }
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> b(argc, argv);
    if (!b.ready())
        return 1;
    // An argument that is not a number becomes 0, and both fill loops then insert nothing.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500000;
    // Must exist before the restore, because its restart count is how success is judged below.
    RecordingOutside outside;
    MVars->SetDataFileExts();

    QElapsedTimer t;
    t.start();
    // Each block runs through its own query, destroyed at the end of the pass, so neither
    // statement is still held when the backup starts.
    for (const char* sql : {kLots, kLines}) {
        QSqlQuery q(MVars->Connection());
        if (!q.exec(QString::fromUtf8(sql).arg(rows))) {
            std::fprintf(stderr, "fill failed: %s\n", qPrintable(q.lastError().text()));
            return 1;
        }
    }
    std::printf("fixture: %d lots + %d sales lines made in %.1f s\n", rows, rows, t.elapsed() / 1000.0);
    // Read after the fill and before the backup. Both MB/s figures divide this size by the elapsed
    // time, so the restore's rate also refers to the original database, although its line prints
    // the size of the restored one.
    const qint64 dbSize = QFileInfo(b.db.dbFile()).size();

    const QString bak = b.db.folder().file(QStringLiteral("bench.datf"));
    t.restart();
    if (!admin::BackupDatabase(bak, false)) {
        std::fprintf(stderr, "backup failed\n");
        return 1;
    }
    const double backupS = t.elapsed() / 1000.0;
    const qint64 bakSize = QFileInfo(bak).size();
    std::printf("backup:  database %.1f MB -> file %.1f MB in %.2f s (%.1f MB/s of database; goal < 10 s)\n", mb(dbSize),
                mb(bakSize), backupS, mb(dbSize) / backupS);

    t.restart();
    // Taken just before the restore, so that the fill's and the backup's CPU time drops out of the
    // difference.
    const double cpuBefore = cpuSeconds();
    admin::RestoreDatabase(bak, false);
    const double restoreS = t.elapsed() / 1000.0;
    const double restoreCpu = cpuSeconds() - cpuBefore;
    // The restore's outcome is read from the recorder: exactly one restart request counts as
    // success, and none or several print FAILED.
    const bool restored = outside.restarts == 1;
    std::printf("restore: file %.1f MB -> database %.1f MB in %.2f s (%.1f MB/s of database; goal < 20 s)%s\n",
                mb(bakSize), mb(QFileInfo(b.db.dbFile()).size()), restoreS, mb(dbSize) / restoreS,
                restored ? "" : "  FAILED");
    std::printf("restore: CPU %.2f s (this process and gbak)\n", restoreCpu);
    // The short circuit opens the database again only after a successful restore; the count below
    // needs that connection.
    if (!restored || !MVars->ConnectFirebird(b.db.dbFile()))
        return 1;
    QSqlQuery q(MVars->Connection());
    // rdb$database is Firebird's one-row system table, so the two counts come back added up in a
    // single row. The default fill stores 500,000 rows in each table, which makes 1,000,000.
    q.exec(QStringLiteral("select (select count(*) from aAuditor) + (select count(*) from aOutMemo) from rdb$database"));
    q.next();
    std::printf("rows after restore: %lld\n", q.value(0).toLongLong());
    return 0;
}
