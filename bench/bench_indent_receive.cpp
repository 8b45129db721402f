// Receiving a 200-line purchase order in 5 warehouses into stock (5 stock-in documents, lots by
// P_aAuditor_I, totals and payables by P_AAUDITOR_SUM, received quantities and state, one
// transaction) into a database holding 300,000 lots and 3,000 payables of the unit, on the
// embedded database. Prints each receiving and their median (goal: under 1.5 s).
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "benchsupport.h"
#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "purchasing/indentreceive.h"
#include "purchasing/indentsave.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

namespace {

constexpr int kStoredLots = 300000;
constexpr int kStoredPayables = 3000;
constexpr int kOrderLines = 200;
constexpr int kStores = 5;
constexpr int kRuns = 5;

purchasing::InDentDraft receiveBenchOrder()
{
    purchasing::InDentDraft d;
    d.unit = QStringLiteral("U1");
    d.deliverDate = d.docDate = d.inputDate = QDate(2026, 12, 14);
    d.supplierId = QStringLiteral("0300001");
    d.handler = d.inputMan = QStringLiteral("张三");
    for (int i = 1; i <= kOrderLines; ++i) {
        purchasing::InDentLine l;
        l.row = i;
        l.goodsId = QStringLiteral("0101%1").arg(i, 4, 10, QLatin1Char('0'));
        l.num = i;
        l.price = 1.5;
        l.tax = 0.13;
        l.storeId = QString::number(i % kStores + 1);
        d.lines.append(l);
        d.total += l.num * l.price;
    }
    return d;
}

purchasing::InDentReceipt receiptOf(const purchasing::InDentDraft& d, const QString& no)
{
    purchasing::InDentReceipt r;
    r.unit = d.unit;
    r.number = no;
    r.supplierId = d.supplierId;
    r.handler = r.inputMan = d.handler;
    r.orderDate = r.logDate = r.sysDate = QDate(2026, 12, 14);
    r.hour = 10;
    for (const purchasing::InDentLine& l : d.lines) {
        purchasing::InDentReceiveLine x;
        x.goodsId = l.goodsId;
        x.storeId = l.storeId;
        x.price = l.price;
        x.tax = l.tax;
        x.thisNum = l.num;
        x.batchNo = QStringLiteral("B%1").arg(l.row);
        x.validDate = QStringLiteral("20281231");
        r.lines.append(x);
    }
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    DBVar->CurComUnit_ID = QStringLiteral("U1");
    MVars->SysDate = QStringLiteral("2026-12-14");
    MVars->LogDateValue = QDate(2026, 12, 14);
    if (!sqlrows::write(bench.db, {"insert into cComUnit (ComUnit_ID, ComUnit_Name, InDent_Fmt, InWare_Fmt) "
                                   "values ('U1', '总店', 'CG;YYMMDD001', 'RK;YYMMDD001')"})
             .isEmpty())
        return 1;
    // 300,000 lots: 3,000 stock-in documents of 100 lines over earlier days, and their payables.
    QElapsedTimer fill;
    fill.start();
    if (!fillBenchLots(kStoredLots, kStoredLots)
        || !MVars->ExecSql(QStringLiteral(
               "execute block as declare i integer = 0; begin "
               "while (i < %1) do begin insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, sPay_Amt, PayType_ID, "
               "InListNo) values ('U1', :i + 1, '0300001', 500, 1, 'RK2601' || lpad(:i + 1, 5, '0')); i = i + 1; end end")
                              .arg(kStoredPayables))) {
        std::fprintf(stderr, "fill failed: %s\n", qPrintable(bench.msgs.last()));
        return 1;
    }
    std::printf("filled %d lots and %d payables in %.2f s\n", kStoredLots, kStoredPayables, fill.elapsed() / 1000.0);

    QList<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const purchasing::InDentDraft d = receiveBenchOrder();
        const QString no = purchasing::SaveNewInDent(d);
        if (no.isEmpty()) {
            std::fprintf(stderr, "order failed: %s\n", qPrintable(bench.msgs.last()));
            return 1;
        }
        QElapsedTimer t;
        t.start();
        const QStringList docs = purchasing::ReceiveInDent(receiptOf(d, no));
        const double ms = t.nsecsElapsed() / 1e6;
        if (docs.size() != kStores) {
            std::fprintf(stderr, "receiving failed: %s\n", qPrintable(bench.msgs.last()));
            return 1;
        }
        times << ms;
        std::printf("receiving %d: order %s, %d lines into %s .. %s, %.1f ms\n", i + 1, qPrintable(no), kOrderLines,
                    qPrintable(docs.first()), qPrintable(docs.last()), ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("median %.1f ms per %d-line order in %d warehouses over %d lots (goal: under 1500 ms)\n", times[kRuns / 2],
                kOrderLines, kStores, kStoredLots);
    return 0;
}
