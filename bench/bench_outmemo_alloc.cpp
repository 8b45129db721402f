// Saving 50-line sales-out documents with lot allocation (P_AOUTMEMO_I) over 5,000 lots of 500
// goods, on the embedded database with forced writes on. Each document is saved as the forms do:
// the first line alone (it returns the number), then the other lines as one block carrying it.
// Prints the median and the 95th percentile per document (goal: median under 15 ms).
// "--no-forced-writes" leaves forced writes off, to tell the engine's work from the disk's.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <ibase.h>

#include "core/dbtransaction.h"
#include "core/globals.h"
#include "core/tmvars.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace {

constexpr int kGoods = 500;
constexpr int kLotsPerGoods = 10;
constexpr int kLines = 50;
constexpr int kDocs = 200;

const char* const kProcs[] = {"P_aAuditor_I", "P_AOUTMEMO_I"};

bool procExists(const QString& name)
{
    QString v;
    MVars->GetSqlValue(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME='") +
                           name.toUpper() + QLatin1Char('\''),
                       v);
    return v.toInt() > 0;
}

bool installProcs()
{
    for (const char* n : kProcs) {
        if (procExists(QString::fromLatin1(n)))
            continue;
        QFile f(QStringLiteral(":/core/schema/procs/fb/") + QString::fromLatin1(n) + QStringLiteral(".sql"));
        if (!f.open(QIODevice::ReadOnly) || !MVars->ExecScript(QString::fromUtf8(f.readAll())))
            return false;
    }
    return true;
}

bool setForcedWrites(const QString& file, bool on)
{
    const QByteArray name = file.toUtf8();
    const char user[] = "SYSDBA";
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    dpb.append(char(isc_dpb_user_name)).append(char(sizeof user - 1)).append(user, sizeof user - 1);
    dpb.append(char(isc_dpb_force_write)).append(char(1)).append(char(on ? 1 : 0));
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    if (isc_attach_database(status, 0, name.constData(), &db, short(dpb.size()), dpb.constData()))
        return false;
    isc_detach_database(status, &db);
    return true;
}

bool fillLots()
{
    QSqlDatabase db = MVars->Connection();
    DbTransaction tx(db);
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral(
            "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, "
            "Out_Num, Back_Num, Unit_Price, StorePos_ID, Batch_No, iBillType_ID, Audit_State, Out_Date, "
            "Should_Amt, Real_Amt) values ('01', ?, ?, ?, ?, ?, 1000000, 0, 0, 3.5, 1, ?, 1, 'V', "
            "'1900-01-01', 0, 0)")))
        return false;
    int listNo = 0;
    for (int lot = 0; lot < kLotsPerGoods; ++lot) {
        for (int g = 0; g < kGoods; ++g) {
            ++listNo;
            q.addBindValue(listNo);
            q.addBindValue(QStringLiteral("RK%1").arg(lot, 4, 10, QLatin1Char('0')));
            q.addBindValue(g + 1);
            q.addBindValue(QStringLiteral("2008-01-%1").arg(lot + 1, 2, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("G%1").arg(g, 5, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("B%1").arg(lot));
            if (!q.exec())
                return false;
        }
    }
    q.finish();
    return tx.commit();
}

QString lineCall(const QString& no, const QString& goods, double qty)
{
    return QStringLiteral("select CUR_NO from P_AOUTMEMO_I('F','01','%1','','%2',%3,'2008-03-10',12.5,'01','',"
                          "15,1,'ADMIN','李四','C1',1,'2008-03-10',0,'','',0,'','1900-01-01',0,0) into RltNo;\n")
        .arg(goods, no)
        .arg(qty);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedMessages msgs;
    SchemaDatabase db;
    if (!db.ok()) {
        std::fprintf(stderr, "no database: %s\n", qPrintable(db.error()));
        return 1;
    }
    if (!installProcs()) {
        std::fprintf(stderr, "cannot install the procedures: %s\n", qPrintable(msgs.last()));
        return 1;
    }
    if (!fillLots()) {
        std::fprintf(stderr, "cannot fill the lots\n");
        return 1;
    }
    const bool forced = !app.arguments().contains(QStringLiteral("--no-forced-writes"));
    if (!setForcedWrites(db.dbFile(), forced)) {
        std::fprintf(stderr, "cannot switch forced writes\n");
        return 1;
    }
    QString fw;
    MVars->GetSqlValue(QStringLiteral("select MON$FORCED_WRITES from MON$DATABASE"), fw);

    QRandomGenerator rnd(42);
    QList<double> ms, firstMs;
    QElapsedTimer t;
    for (int d = 0; d < kDocs; ++d) {
        QStringList goods;
        for (int l = 0; l < kLines; ++l)
            goods << QStringLiteral("G%1").arg(int(rnd.bounded(kGoods)), 5, 10, QLatin1Char('0'));
        t.start();
        if (!MVars->ExecSqlGetNo(lineCall(QString(), goods[0], 1 + rnd.bounded(3)))) {
            std::fprintf(stderr, "first line failed: %s\n", qPrintable(msgs.last()));
            return 1;
        }
        firstMs << t.nsecsElapsed() / 1e6;
        const QString no = CodeResult.crNewNo;
        QString rest;
        for (int l = 1; l < kLines; ++l)
            rest += lineCall(no, goods[l], 1 + rnd.bounded(3));
        if (!MVars->ExecSqlGetNo(rest) || CodeResult.crNewNo != no) {
            std::fprintf(stderr, "lines failed: %s\n", qPrintable(msgs.last()));
            return 1;
        }
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    std::sort(firstMs.begin(), firstMs.end());
    const long long lines = db.number(QStringLiteral("select count(*) from aOutMemo"));
    std::printf("lots: %d of %d goods; documents: %d x %d lines (%lld sales-out rows); forced writes: %s\n",
                kGoods * kLotsPerGoods, kGoods, kDocs, kLines, lines, qPrintable(fw));
    std::printf("per document: median %.2f ms, p95 %.2f ms (goal: median < 15 ms)\n", ms[ms.size() / 2],
                ms[int(ms.size() * 0.95)]);
    std::printf("of which the first line alone: median %.2f ms\n", firstMs[firstMs.size() / 2]);
    return 0;
}
