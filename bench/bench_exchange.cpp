// The export to the head office's finance and its import at the receiver, over a year of stock:
// 5,000 goods, 50,000 lots and 200,000 sales lines of one unit (made in the engine). The file is
// imported into a second, empty database of the same schema, then a second time (every stock row
// exists: the update road). Prints the times against their goals.
//
//   bench_exchange

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "admin/exchange.h"
#include "admin/exchangewriter.h"
#include "benchsupport.h"
#include "core/globals.h"
#include "core/tmvars.h"
#include "stockyearbenchdata.h"
#include "support/schemadatabase.h"

namespace {

long long scalar(const QString& sql)
{
    QSqlQuery q(MVars->Connection());
    return q.exec(sql) && q.next() ? q.value(0).toLongLong() : -1;
}

// Every column of every row, in key order, as one digest: the receiver's rows compare across builds.
QByteArray digest(const QString& table, const QString& order)
{
    QCryptographicHash h(QCryptographicHash::Md5);
    QSqlQuery q(MVars->Connection());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select * from ") + table + QStringLiteral(" order by ") + order))
        return "error " + q.lastError().text().toUtf8();
    const int columns = q.record().count();
    while (q.next()) {
        for (int i = 0; i < columns; ++i) {
            h.addData(q.value(i).toString().toUtf8());
            h.addData("|");
        }
        h.addData("\n");
    }
    q.finish();
    return h.result().toHex().left(12);
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    BenchDatabase<SchemaDatabase> b(argc, argv);
    if (!b.start(QStringLiteral("01"), QDate::currentDate()))
        return 1;
    QString error;
    if (!stockyear::fillYear(QDate::currentDate(), error)) {
        std::fprintf(stderr, "fill failed: %s\n", qPrintable(error));
        return 1;
    }
    const QString sender = b.db.dbFile();
    const QString receiver = QFileInfo(sender).absolutePath() + QStringLiteral("/receiver.fdb");
    const QString tmpl = TestDatabase::templateFile(schemaDatabaseOptions(), error);
    QFile::remove(receiver);
    if (tmpl.isEmpty() || !QFile::copy(tmpl, receiver)) {
        std::fprintf(stderr, "no receiver: %s\n", qPrintable(error));
        return 1;
    }
    QFile(receiver).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    admin::ExportRequest r;
    r.kind = admin::ExchangeKind::Finance;
    r.file = QFileInfo(sender).absolutePath() + QStringLiteral("/finance.efo");
    r.marker = r.ownUnit = QStringLiteral("01");
    QElapsedTimer t;
    t.start();
    double cpu = processCpuMs();
    if (!admin::ExportExchange(r, error)) {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(error));
        return 1;
    }
    const double exportS = t.elapsed() / 1000.0;
    const double exportCpu = (processCpuMs() - cpu) / 1000.0;
    std::printf("导出给总部财务: %lld lots and %lld sales lines as stock blocks, %.1f MB, in %.2f s, CPU %.2f s (goal < 30 s)\n",
                scalar(QStringLiteral("select count(*) from aAuditor")), scalar(QStringLiteral("select count(*) from aOutMemo")),
                QFileInfo(r.file).size() / 1e6, exportS, exportCpu);

    if (!MVars->ConnectFirebird(receiver))
        return 1;
    for (const char* road : {"every row inserted", "every row updated"}) {
        t.restart();
        cpu = processCpuMs();
        admin::ImportExchangeFile(false, QStringLiteral("efo"), r.file);
        const double s = t.elapsed() / 1000.0;
        std::printf("导入远端仓库数据 (%s): %lld lots, %lld sales lines at the receiver in %.2f s, CPU %.2f s (goal < 30 s)\n",
                    road, scalar(QStringLiteral("select count(*) from aAuditor")),
                    scalar(QStringLiteral("select count(*) from aOutMemo")), s, (processCpuMs() - cpu) / 1000.0);
        std::printf("  rows at the receiver: aAuditor %s, aOutMemo %s\n",
                    digest(QStringLiteral("aAuditor"), QStringLiteral("ComUnit_ID, List_No, InWare_No")).constData(),
                    digest(QStringLiteral("aOutMemo"), QStringLiteral("ComUnit_ID, Order_ID, OutBase_No")).constData());
    }
    MVars->ConnectFirebird(sender);
    return 0;
}
