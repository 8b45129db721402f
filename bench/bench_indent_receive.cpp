// Receiving a 200-line purchase order, then a 200-line supplier receipt, in 5 warehouses into stock
// (5 stock-in documents, lots by P_aAuditor_I, totals and payables by P_AAUDITOR_SUM, received
// quantities and state, one transaction) into a database holding 300,000 lots and 3,000 payables
// of the unit, on the embedded database. Prints each receiving and the median per paper (goal:
// under 1.5 s).
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "benchsupport.h"
#include "core/tmvars_sql.h"
#include "purchasing/indentreceive.h"
#include "purchasing/indentsave.h"
#include "purchasing/receiptreceive.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

namespace {

// The sizes of the database and of a paper. 200 lines over 5 warehouses put 40 lines into each
// stock-in document.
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
        // Quantity times price, without the tax rate: 1.5 × (1 + 2 + … + 200) = 30,150.
        d.total += l.num * l.price;
    }
    return d;
}

// Turns the draft into the receiving of a paper with number no. It serves both kinds, since an
// order and a receipt are received through the same structure.
purchasing::PaperReceiving receiptOf(const purchasing::InDentDraft& d, const QString& no)
{
    purchasing::PaperReceiving r;
    r.unit = d.unit;
    r.number = no;
    r.supplierId = d.supplierId;
    r.handler = r.inputMan = d.handler;
    r.paperDate = r.logDate = r.sysDate = QDate(2026, 12, 14);
    r.hour = 10;
    for (const purchasing::InDentLine& l : d.lines) {
        purchasing::PaperReceiveLine x;
        x.goodsId = l.goodsId;
        x.storeId = l.storeId;
        x.price = l.price;
        x.tax = l.tax;
        // The full quantity of the line, so each paper is received completely in one go.
        x.thisNum = l.num;
        // Numbered by row, B1 to B200, so no two lines of a paper share a batch.
        x.batchNo = QStringLiteral("B%1").arg(l.row);
        x.validDate = QStringLiteral("20281231");
        r.lines.append(x);
    }
    return r;
}

// A supplier receipt of the order's lines (goods, warehouse, quantity and price as the order's).
QString receiptBenchSql(const QString& no)
{
    // The highest List_No of the unit is read first and the new lines count on from it, so several
    // receipts can stand in the table together. Goods, quantity, price, tax and warehouse follow
    // receiveBenchOrder, because the receiving takes its lines from that draft and not from these
    // rows.
    return QStringLiteral(
               "execute block as declare i integer = 1; declare l integer; begin "
               "select coalesce(max(List_No), 0) from aReceipt where ComUnit_ID='U1' into :l; "
               "while (i <= %1) do begin insert into aReceipt (ComUnit_ID, List_No, Receipt_No, Receipt_Date, "
               "SupplierCom_ID, RowNo, Material_ID, In_Num, InI_Num, Unit_Price, Tax_Rate, StorePos_ID, Receipt_State, "
               "Handle_Man) values ('U1', :l + :i, '%2', '2026-12-14', '0300001', :i, '0101' || lpad(:i, 4, '0'), :i, 0, "
               "1.5, 0.13, mod(:i, %3) + 1, 'N', '张三'); i = i + 1; end end")
        .arg(kOrderLines)
        .arg(no)
        .arg(kStores);
}

// Median of the runs, printed with what was received.
void printMedian(QList<double> times, const char* paper)
{
    // The list is passed by value, so sorting leaves the caller's order alone. The element at
    // kRuns / 2, the third of five, exists because main stops at the first failed run.
    std::sort(times.begin(), times.end());
    std::printf("median %.1f ms per %d-line %s in %d warehouses over %d lots (goal: under 1500 ms)\n", times[kRuns / 2],
                kOrderLines, paper, kStores, kStoredLots);
}

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.start(QStringLiteral("U1"), QDate(2026, 12, 14)))
        return 1;
    // An empty result from write means success; otherwise it holds text. The unit's number formats
    // are stored before any paper is saved.
    if (!sqlrows::write(bench.db, {"insert into cComUnit (ComUnit_ID, ComUnit_Name, InDent_Fmt, InWare_Fmt) "
                                   "values ('U1', '总店', 'CG;YYMMDD001', 'RK;YYMMDD001')"})
             .isEmpty())
        return 1;
    // 300,000 lots: 3,000 stock-in documents of 100 lines over earlier days, and their payables.
    QElapsedTimer fill;
    fill.start();
    // The lots are filled first, and the payables only if that succeeded. Their InListNo runs from
    // RK260100001 to RK260103000, one for each of the 3,000 stored documents.
    if (!fillBenchLots(kStoredLots, kStoredLots)
        || !TMVarsSql::ExecSql(QStringLiteral(
                   "execute block as declare i integer = 0; begin "
                   "while (i < %1) do begin insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, sPay_Amt, PayType_ID, "
                   "InListNo) values ('U1', :i + 1, '0300001', 500, 1, 'RK2601' || lpad(:i + 1, 5, '0')); i = i + 1; end end")
                                  .arg(kStoredPayables))) {
        std::fprintf(stderr, "fill failed: %s\n", qPrintable(bench.msgs.last()));
        return 1;
    }
    std::printf("filled %d lots and %d payables in %.2f s\n", kStoredLots, kStoredPayables, fill.elapsed() / 1000.0);

    QList<double> times;
    QList<double> receiptTimes;
    // First all orders, then all receipts, in the same database. The receipts therefore meet the
    // stock that the five received orders have added.
    for (int paper = 0; paper < 2; ++paper) {
        const bool receipt = paper == 1;
        for (int i = 0; i < kRuns; ++i) {
            const purchasing::InDentDraft d = receiveBenchOrder();
            // A receipt gets a number made here, HZ261214001 to HZ261214005, different in each
            // run. An order is saved first and gets its number from SaveNewInDent; an empty one
            // means that saving failed.
            const QString no = receipt ? QStringLiteral("HZ2612140%1").arg(i + 1, 2, 10, QLatin1Char('0'))
                                       : purchasing::SaveNewInDent(d);
            if (no.isEmpty() || (receipt && !TMVarsSql::ExecSql(receiptBenchSql(no)))) {
                std::fprintf(stderr, "paper failed: %s\n", qPrintable(bench.msgs.last()));
                return 1;
            }
            // Created only after the paper is stored, so writing the order or receipt is not part
            // of the time. Building the request with receiptOf is included.
            QElapsedTimer t;
            t.start();
            const QStringList docs = receipt ? purchasing::ReceiveReceipt(receiptOf(d, no))
                                             : purchasing::ReceiveInDent(receiptOf(d, no));
            const double ms = t.nsecsElapsed() / 1e6;
            // One document number is expected per warehouse. Any other count ends the benchmark,
            // so a partial receiving cannot enter the median.
            if (docs.size() != kStores) {
                std::fprintf(stderr, "receiving failed: %s\n", qPrintable(bench.msgs.last()));
                return 1;
            }
            (receipt ? receiptTimes : times) << ms;
            std::printf("receiving %d: %s %s, %d lines into %s .. %s, %.1f ms\n", i + 1, receipt ? "receipt" : "order",
                        qPrintable(no), kOrderLines, qPrintable(docs.first()), qPrintable(docs.last()), ms);
        }
    }
    printMedian(times, "order");
    printMedian(receiptTimes, "receipt");
    return 0;
}
