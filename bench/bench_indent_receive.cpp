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
    if (!bench.start(QStringLiteral("U1"), QDate(2026, 12, 14)))
        return 1;
    if (!sqlrows::write(bench.db, {"insert into cComUnit (ComUnit_ID, ComUnit_Name, InDent_Fmt, InWare_Fmt) "
                                   "values ('U1', '总店', 'CG;YYMMDD001', 'RK;YYMMDD001')"})
             .isEmpty())
        return 1;
    // 300,000 lots: 3,000 stock-in documents of 100 lines over earlier days, and their payables.
    if (!bench.fill(QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < %1) do begin "
            "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, Out_Num, "
            "Unit_Price, StorePos_ID, Supplier_Com, iBillType_ID, Audit_State) values ('U1', :i + 1, "
            "'RK2601' || lpad(:i / 100 + 1, 5, '0'), mod(:i, 100) + 1, '2026-01-01', '0101' || lpad(mod(:i, 500), 4, '0'), "
            "5, 0, 1, mod(:i, 5) + 1, '0300001', 1, 'Y'); i = i + 1; end "
            "i = 0; while (i < %2) do begin insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, sPay_Amt, PayType_ID, "
            "InListNo) values ('U1', :i + 1, '0300001', 500, 1, 'RK2601' || lpad(:i + 1, 5, '0')); i = i + 1; end end")
                             .arg(kStoredLots)
                            .arg(kStoredPayables),
                        "300,000 lots and 3,000 payables"))
        return 1;

    std::vector<double> times;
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
        times.push_back(ms);
        std::printf("receiving %d: order %s, %d lines into %s .. %s, %.1f ms\n", i + 1, qPrintable(no), kOrderLines,
                    qPrintable(docs.first()), qPrintable(docs.last()), ms);
    }
    std::printf("median %.1f ms per %d-line order in %d warehouses over %d lots (goal: under 1500 ms)\n", median(times),
                kOrderLines, kStores, kStoredLots);
    return 0;
}
