// The purchase invoice statistics over 300,000 lots (1,000 a day from 2026-01-01, 10 suppliers x
// 500 goods = 5,000 pairs, 60 lots each) with 100,000 invoices (every third lot) on the embedded
// database: the run over a year of invoice dates and over a year of stock-in dates, each timed
// five times. Prints each run and the medians (goal: under 3 s).
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

#include "benchsupport.h"
#include "core/tmvars_sql.h"
#include "purchasing/buyinvoicestat.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

namespace {

// Lots spread evenly over the pairs only while kStatLots is a multiple of kStatGoods *
// kStatSuppliers: 300,000 / (500 * 10) = 60. The printed texts carry some of these figures as
// plain words, so they need changing along with the constants.
constexpr int kStatLots = 300000;
constexpr int kStatGoods = 500;
constexpr int kStatSuppliers = 10;
constexpr int kStatRuns = 5;

// Counts the rows with a positive quantity that the latest run left in rInvoiceNum. A failed query
// has no row to step to and gives -1, which can't be mistaken for an empty result.
int statRows()
{
    QSqlQuery q(TMVarsSql::Connection());
    q.exec(QStringLiteral("select count(*) from rInvoiceNum where PerOut_Num>0"));
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.start(QStringLiteral("U1"), QDate(2026, 12, 31)))
        return 1;
    QStringList rows{"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('U1', '总店')",
                     "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '药品')",
                     "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')"};
    // The number is padded to five digits, so s = 3 gives supplier 0300003. The lots build the
    // same code with lpad, and both must keep the same width and prefix.
    for (int s = 0; s < kStatSuppliers; ++s)
        rows << QStringLiteral("insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values "
                               "('U1', '03%1', '供应商%1')")
                    .arg(s, 5, 10, QLatin1Char('0'));
    // A non-empty return value means that a row was not written. The comma expression prints the
    // message and then returns 1.
    if (!sqlrows::write(bench.db, rows).isEmpty())
        return std::fprintf(stderr, "set-up failed\n"), 1;
    if (!bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                   "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Material_BigType, "
                                   "Material_Unit, Use_Flag) values ('0101' || lpad(:i, 4, '0'), '药品' || :i, '10mg', "
                                   "'01', '01', 'Y'); i = i + 1; end end")
                        .arg(kStatGoods),
                    "goods"))
        return 1;
    if (!bench.fill(QStringLiteral(
                        "execute block as declare i integer = 0; begin while (i < %1) do begin "
                        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, "
                        "Out_Num, Unit_Price, StorePos_ID, Supplier_Com, iBillType_ID, Audit_State) values ('U1', :i + 1, "
                        "'RK2601' || lpad(:i / 100 + 1, 5, '0'), mod(:i, 100) + 1, dateadd(:i / 1000 day to date "
                        "'2026-01-01'), '0101' || lpad(mod(:i, %2), 4, '0'), 10, 0, 2, 1, '03' || lpad(mod(:i / %2, %3), 5, "
                        "'0'), 1, 'Y'); i = i + 1; end end")
                        .arg(kStatLots)
                        .arg(kStatGoods)
                        .arg(kStatSuppliers),
                    "300,000 lots"))
        return 1;
    // List_No, InWare_No and Material_ID repeat the lots' formulas, so each invoice matches an
    // existing lot; change them together. Invoices are dated three days after the lot's stock-in
    // date, the last on 2026-10-30. Every tenth invoice has quantity -2 instead of 6: i = 30 gets
    // -2, i = 33 gets 6.
    if (!bench.fill(QStringLiteral(
                        "execute block as declare i integer = 0; begin while (i < %1) do begin "
                        "if (mod(i, 3) = 0) then insert into aBuyInvoice (ComUnit_ID, List_No, RowNo, InWare_No, "
                        "Material_ID, InVoice_Date, InVoice_Num, InVoice_Man) values ('U1', :i + 1, 1, "
                        "'RK2601' || lpad(:i / 100 + 1, 5, '0'), '0101' || lpad(mod(:i, %2), 4, '0'), "
                        "dateadd(:i / 1000 + 3 day to date '2026-01-01'), iif(mod(:i, 30) = 0, -2, 6), '王五'); "
                        "i = i + 1; end end")
                        .arg(kStatLots)
                        .arg(kStatGoods),
                    "100,000 invoices"))
        return 1;

    for (const bool byInDate : {false, true}) {
        purchasing::BuyInvoiceStatRequest r;
        r.unit = QStringLiteral("U1");
        // Chooses which date the range applies to: false for the invoice date, true for the
        // stock-in date. All fixture rows lie inside the range either way.
        r.byLineDate = byInDate;
        r.begin = QDate(2026, 1, 1);
        r.end = QDate(2026, 12, 31);
        std::vector<double> times;
        int steps = 0;
        for (int i = 0; i < kStatRuns; ++i) {
            QElapsedTimer t;
            t.start();
            // The callback returns true on each call, because steps is raised before it is
            // compared.
            const auto result = purchasing::RunBuyInvoiceStat(r, [&steps](int, const QString&) { return ++steps > 0; });
            if (result != purchasing::BuyInvoiceStatResult::Done) {
                bench.printMessages();
                return std::fprintf(stderr, "run failed\n"), 1;
            }
            // Read before statRows() runs, so the counting query is not part of the measured time.
            const double ms = t.nsecsElapsed() / 1e6;
            times.push_back(ms);
            std::printf("%s range, run %d: %d pairs listed, %.1f ms\n", byInDate ? "stock-in" : "invoice", i + 1,
                        statRows(), ms);
        }
        std::printf("median %.1f ms over the %s range, %d lots, 100,000 invoices, 5,000 pairs (goal: under 3000 ms)\n",
                    median(times), byInDate ? "stock-in" : "invoice", kStatLots);
    }
    return 0;
}
