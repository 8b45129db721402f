// The export to the head office's finance and its import at the receiver, over a year of stock:
// 5,000 goods, 50,000 lots and 200,000 sales lines of one unit (made in the engine). The file is
// imported into a second, empty database of the same schema, then a second time (every stock row
// exists: the update road). Prints the times against their goals.
//
//   bench_exchange

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    if (!admin::ExportExchange(r, error)) {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(error));
        return 1;
    }
    const double exportS = t.elapsed() / 1000.0;
    std::printf("导出给总部财务: %lld lots and %lld sales lines as stock blocks, %.1f MB, in %.2f s (goal < 30 s)\n",
                scalar(QStringLiteral("select count(*) from aAuditor")), scalar(QStringLiteral("select count(*) from aOutMemo")),
                QFileInfo(r.file).size() / 1e6, exportS);

    if (!MVars->ConnectFirebird(receiver))
        return 1;
    for (const char* road : {"every row inserted", "every row updated"}) {
        t.restart();
        admin::ImportExchangeFile(false, QStringLiteral("efo"), r.file);
        const double s = t.elapsed() / 1000.0;
        std::printf("导入远端仓库数据 (%s): %lld lots, %lld sales lines at the receiver in %.2f s (goal < 30 s)\n", road,
                    scalar(QStringLiteral("select count(*) from aAuditor")), scalar(QStringLiteral("select count(*) from aOutMemo")),
                    s);
    }
    MVars->ConnectFirebird(sender);
    return 0;
}
