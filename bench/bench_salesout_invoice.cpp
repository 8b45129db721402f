// A 50-line sale with an invoiced quantity on every line and two split-payment rows, saved through
// SalesOutSaver with forced writes on (lot allocation, header, receivable, payment rows, invoice
// rows and invoice states in one transaction), beside the same sale without the invoice column,
// over 5,000 lots of 500 goods; the two alternate document by document. Prints the median, the
// 95th percentile and the page writes of each (goal: the invoiced sale's median under 20 ms).
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

#include "benchsupport.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "sales/salesoutsaver.h"
#include "support/salesdraft.h"
#include "support/salesouts.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace {

constexpr int kGoods = 500;
constexpr int kLotsPerGoods = 10;
constexpr int kLines = 50;
constexpr int kDocs = 200;

struct Figures {
    QList<double> ms;
    long long writes = 0;
    double median() const { return ms[ms.size() / 2]; }
    double p95() const { return ms[int(ms.size() * 0.95)]; }
};

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    ScriptedMessages& msgs = bench.msgs;
    SchemaDatabase& db = bench.db;
    if (!salesouts::installProcs() || !salesouts::fillLots(kGoods, kLotsPerGoods, 1000000)) {
        std::fprintf(stderr, "cannot prepare the lots: %s\n", qPrintable(msgs.last()));
        return 1;
    }
    if (!TMVarsSql::ExecSqlTran(QStringLiteral("insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Tel) "
                                               "values ('01', 'C1', '张三', '01', '010-1')"))) {
        std::fprintf(stderr, "cannot add the client: %s\n", qPrintable(msgs.last()));
        return 1;
    }
    if (!setForcedWrites(db.dbFile(), true)) {
        std::fprintf(stderr, "cannot switch forced writes on\n");
        return 1;
    }
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    CurOperator.Operator_Name = QStringLiteral("ADMIN");
    TMVarsFormat::SysDate = QStringLiteral("2008-03-10");
    const auto pageWrites = [] {
        QString n;
        TMVarsSql::GetSqlValue(QStringLiteral("select MON$PAGE_WRITES from MON$IO_STATS where MON$STAT_GROUP = 0"), n);
        return n.toLongLong();
    };

    sales::SalesOutSaver saver;
    QRandomGenerator rnd(42);
    Figures invoiced, plain;
    QElapsedTimer t;
    for (int doc = 0; doc < 2 * kDocs; ++doc) {
        const bool invoices = doc % 2 == 0;
        SysPara.OutViewInvoiceMemo = invoices ? QStringLiteral("Y") : QStringLiteral("N");
        sales::SalesOutDraft d = salesdraft::header();
        d.oRealAmt = QStringLiteral("100");
        d.invoiceNo = QStringLiteral("FP0001");
        d.invoiceType = QStringLiteral("普通发票");
        d.otherAmtMode = true;
        d.payments = {{QStringLiteral("现金"), QStringLiteral("1"), QStringLiteral("60"), QString()},
                      {QStringLiteral("刷卡"), QStringLiteral("2"), QStringLiteral("40"), QStringLiteral("尾号 1234")}};
        for (int l = 0; l < kLines; ++l) {
            const int qty = 1 + int(rnd.bounded(3));
            const QString goods = salesouts::goodsCode(int(rnd.bounded(kGoods)));
            sales::DocLine& line = d.row(l + 1);
            line.set(sales::LineRole::GoodsId, goods).set(sales::LineRole::GoodsName, goods).set(sales::LineRole::Num, QString::number(qty));
            line.set(sales::LineRole::PriceBefore, QStringLiteral("15")).set(sales::LineRole::Agio, QStringLiteral("1"));
            line.set(sales::LineRole::UnitPrice, QStringLiteral("12.5"));
            line.set(sales::LineRole::InvoiceNum, QString::number(l % 2 ? qty : qty - 1));
        }
        const long long w = pageWrites();
        t.start();
        const shared::SaveResult saved = saver.save(d);
        if (!saved.ok()) {
            std::fprintf(stderr, "sale failed: %s\n", qPrintable(msgs.last()));
            return 1;
        }
        Figures& f = invoices ? invoiced : plain;
        f.ms << t.nsecsElapsed() / 1e6 - saver.ownStepsMs();
        f.writes += pageWrites() - w;
    }
    for (QList<double>* l : {&invoiced.ms, &plain.ms})
        std::sort(l->begin(), l->end());
    const long long rows = db.number(QStringLiteral("select count(*) from aSaleInvoice"));
    const long long states = db.number(QStringLiteral("select count(*) from aOutMemo where InvoiceState in ('A', 'B', 'C')"));
    std::printf("lots: %d of %d goods; %d sales of %d lines with invoices, %d without, each with 2 payment rows; "
                "%lld invoice rows, %lld rows with a state; forced writes on\n",
                kGoods * kLotsPerGoods, kGoods, kDocs, kLines, kDocs, rows, states);
    std::printf("sale with invoice rows:    median %.2f ms, p95 %.2f ms, %.1f page writes (goal: median < 20 ms)\n",
                invoiced.median(), invoiced.p95(), double(invoiced.writes) / kDocs);
    std::printf("the same without invoices: median %.2f ms, p95 %.2f ms, %.1f page writes\n", plain.median(), plain.p95(),
                double(plain.writes) / kDocs);
    return 0;
}
