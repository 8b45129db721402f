// The settlement of receipts and payments on a full-schema embedded database holding 100,000
// sales documents (200,000 lines) with their receivable rows and 100,000 stock-in documents
// (200,000 lots) with their payable rows (settlementbenchdata.h), forced writes on (switched on
// through a second attachment's parameter block, read back from MON$DATABASE).
// Each step five times with its profile (time per phase, statements sent, page writes, CPU ms),
// the median kept:
//   - the engine's list of the measured customer's 2,000 open documents, invoice numbers
//     included (goal < 300 ms), and its save of a receipt settling 200 of them in one
//     transaction (goal < 300 ms), each run on the next 200 still open;
//   - the same on the payment side for the measured supplier;
//   - then the reads such steps stand on, run straight with the engine's plan of each: the open
//     documents on their index and without it, and the invoice numbers read per document or as
//     one grouped statement.
// Ends with the figures against their goals. A step whose code is not in this build is listed as
// not measured.
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <functional>
#include <vector>

#include "benchsupport.h"
#include "core/dbtransaction.h"
#include "core/tmvars_sql.h"
#include "settlementbenchdata.h"
#include "stockbenchcount.h"
#include "stockbenchprofile.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"

namespace {

using settlementbench::kCustomer;
using settlementbench::kSupplier;
using settlementbench::kUnit;
using settlementbench::number;
using stockbench::Profile;

constexpr int kRuns = 5;
constexpr int kSettled = 200;
constexpr double kGoalMs = 300;

// ---------------------------------------------------------------------------------------------
// Reads run straight

// A read (values bound), every row fetched and each value read: rows, or -1 when it failed.
long long readAll(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        std::printf("    FAILED to prepare: %s\n", qPrintable(q.lastError().text()));
        return -1;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        std::printf("    FAILED: %s\n", qPrintable(q.lastError().text()));
        return -1;
    }
    const int n = q.record().count();
    long long rows = 0;
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            q.value(i);
        ++rows;
    }
    return rows;
}

// A read measured `runs` times in a transaction each: the median printed with its rows, the
// statements sent and the plan.
void measureRead(const char* what, const QString& sql, const QVariantList& values, int runs = kRuns)
{
    std::vector<double> ms;
    long long rows = 0;
    long long statements = 0;
    for (int i = 0; i < runs; ++i) {
        DbTransaction tx(TMVarsSql::Connection());
        const long long before = countedStatements();
        QElapsedTimer t;
        t.start();
        rows = readAll(sql, values);
        ms.push_back(t.nsecsElapsed() / 1e6);
        statements = countedStatements() - before;
        if (rows < 0)
            return;
    }
    std::printf("  %-66s %8.1f ms  %5lld rows, %lld statement(s)\n", what, median(ms), rows, statements);
    std::printf("    plan: %s\n", qPrintable(stockbench::planOf(sql)));
}

// The reads a settlement list stands on, as one statement each; `all`: also those no candidate
// index changes.
void measureReads(const char* label, bool all)
{
    std::printf("\n=== the reads, straight (%s) ===\n", label);
    const QVariantList customer{kUnit, kCustomer};
    const QVariantList supplier{kUnit, kSupplier};
    const QString openSales = QStringLiteral(
        "select a.OutBase_No, a.PerOut_Date, a.Co_Seller, a.Input_Man, a.OShould_Amt - a.OReal_Amt as Owe_Amt, "
        "a.Invoice_No from aOutMemo a where a.ComUnit_ID = ? and a.Client_ID2 = ? and a.RowNo = 1 and "
        "a.OShould_Amt <> a.OReal_Amt");
    measureRead("sales: open documents (IDX_AOUTMEMO_CLIENT)", openSales, customer);
    if (all)
        measureRead("sales: open documents, the unit's index kept out",
                QString(openSales).replace(QStringLiteral("a.ComUnit_ID = ? and a.Client_ID2 = ?"),
                                           QStringLiteral("a.ComUnit_ID || '' = ? and a.Client_ID2 || '' = ?")),
                customer);
    // The invoice numbers of every document: the lines' own Invoice_No and the invoice rows.
    if (all)
        measureRead("sales: invoice numbers of those documents, grouped (lines, then PK)",
                QStringLiteral("select o.OutBase_No, i.Sale_InvoiceNo from aOutMemo o join aSaleInvoice i on "
                               "i.ComUnit_ID = o.ComUnit_ID and i.Order_ID = o.Order_ID and i.OutBase_No = "
                               "o.OutBase_No where o.ComUnit_ID = ? and o.Client_ID2 = ? and exists (select 1 from "
                               "aOutMemo h where h.ComUnit_ID = o.ComUnit_ID and h.OutBase_No = o.OutBase_No and "
                               "h.RowNo = 1 and h.OShould_Amt <> h.OReal_Amt)"),
                customer);
    if (all)
        measureRead("sales: open documents with a sub-select of invoice rows by number",
                QStringLiteral("select a.OutBase_No, a.OShould_Amt - a.OReal_Amt, (select list(i.Sale_InvoiceNo, ';') "
                               "from aSaleInvoice i where i.ComUnit_ID = a.ComUnit_ID and i.OutBase_No = "
                               "a.OutBase_No) from aOutMemo a where a.ComUnit_ID = ? and a.Client_ID2 = ? and "
                               "a.RowNo = 1 and a.OShould_Amt <> a.OReal_Amt"),
                customer, 1);
    measureRead("sales: one document's ledger rows (IDX_ASHOULDGET2)",
                QStringLiteral("select GetOrder_ID, sGet_Amt, sReal_Amt from aShouldGet where ComUnit_ID = ? and "
                               "OutListNo = ?"),
                {kUnit, QStringLiteral("XS00050001")});
    measureRead("sales: open prepayment", QStringLiteral("select sum(sReal_Amt - Rid_Amt) from aShouldGet where "
                                                         "ComUnit_ID = ? and EarnType_ID = 4 and Get_ComName = ?"),
                customer);
    const QString openPurchases = QStringLiteral(
        "select a.InWare_No, a.In_Date, a.Input_Man, a.Should_Amt - a.Real_Amt as Owe_Amt from aAuditor a where "
        "a.ComUnit_ID = ? and a.Supplier_Com = ? and a.aOrder_ID = 1 and a.Should_Amt <> a.Real_Amt");
    measureRead("payments: open documents", openPurchases, supplier);
    measureRead("payments: one document's ledger rows (IDX_ASUPPLIERPAY2)",
                QStringLiteral("select ListNo, sPay_Amt, pReal_Amt from aSupplierPay where ComUnit_ID = ? and "
                               "InListNo = ?"),
                {kUnit, QStringLiteral("RK00050001")});
    measureRead("payments: open prepayment", QStringLiteral("select sum(pReal_Amt - Rid_Amt2) from aSupplierPay "
                                                            "where ComUnit_ID = ? and PayType_ID = 5 and "
                                                            "Supplier_Com = ?"),
                supplier);
}

// An index of `table` whose first columns are `columns` (upper case, in order), or empty.
QString indexLeadingWith(const QString& table, const QStringList& columns)
{
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select i.RDB$INDEX_NAME, s.RDB$FIELD_NAME, s.RDB$FIELD_POSITION from "
                                              "RDB$INDICES i join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = "
                                              "i.RDB$INDEX_NAME where i.RDB$RELATION_NAME = ? order by 1, 3"),
                            {table}))
        return {};
    QMap<QString, QStringList> segments;
    while (q.next())
        segments[q.value(0).toString().trimmed()] << q.value(1).toString().trimmed();
    for (auto i = segments.cbegin(); i != segments.cend(); ++i)
        if (i.value().mid(0, columns.size()) == columns)
            return i.key();
    return {};
}

// The indexes the partner look-ups of the payment side and of both prepayments want, made as an
// upgrade would when the schema does not hold an equivalent yet. The names made, or of those found.
QStringList makeCandidateIndexes()
{
    struct Candidate {
        const char* name;
        const char* table;
        QStringList columns;
    };
    const QList<Candidate> candidates = {
        {"IDX_AAUDITOR_SUPPLIER", "AAUDITOR", {QStringLiteral("COMUNIT_ID"), QStringLiteral("SUPPLIER_COM")}},
        {"IDX_ASHOULDGET_CLIENT", "ASHOULDGET", {QStringLiteral("COMUNIT_ID"), QStringLiteral("GET_COMNAME")}},
        {"IDX_ASUPPLIERPAY_SUPPLIER", "ASUPPLIERPAY", {QStringLiteral("COMUNIT_ID"), QStringLiteral("SUPPLIER_COM")}},
    };
    QStringList names;
    for (const Candidate& c : candidates) {
        const QString found = indexLeadingWith(QString::fromLatin1(c.table), c.columns);
        if (!found.isEmpty()) {
            names << found + QStringLiteral(" (in the schema)");
            continue;
        }
        QStringList cols = c.columns;
        const QString sql = QStringLiteral("create index %1 on %2 (%3)")
                                .arg(QString::fromLatin1(c.name), QString::fromLatin1(c.table), cols.join(QStringLiteral(", ")));
        QElapsedTimer t;
        t.start();
        if (!TMVarsSql::ExecSql(sql)) {
            std::printf("  FAILED: %s\n", qPrintable(sql));
            continue;
        }
        std::printf("  %s: %.2f s\n", qPrintable(sql), t.nsecsElapsed() / 1e9);
        names << QString::fromLatin1(c.name);
    }
    return names;
}

bool forcedWritesOn()
{
    return number(QStringLiteral("select MON$FORCED_WRITES from MON$DATABASE")) == 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> b(argc, argv);
    const QDate today = QDate::currentDate();
    if (!b.start(kUnit, today))
        return 1;
    QString error;
    if (!settlementbench::fillLedgers(today, error)) {
        std::fprintf(stderr, "cannot make the ledgers: %s\n", qPrintable(error));
        return 1;
    }
    if (!settlementbench::checkLedgers()) {
        std::fprintf(stderr, "the ledgers are not as made\n");
        return 1;
    }
    if (!setForcedWrites(b.db.dbFile(), true) || !forcedWritesOn()) {
        std::fprintf(stderr, "cannot switch forced writes on\n");
        return 1;
    }
    std::printf("forced writes: on (MON$DATABASE.MON$FORCED_WRITES = 1)\n");
    if (!SetTestOperator(QStringLiteral("ADMIN"))) {
        std::fprintf(stderr, "cannot set the operator\n");
        return 1;
    }
    setBenchSession(kUnit, today);

    measureReads("schema indexes", true);

    std::printf("\n=== candidate indexes ===\n");
    const QStringList candidates = makeCandidateIndexes();
    std::printf("  partner indexes: %s\n", qPrintable(candidates.join(QStringLiteral(", "))));
    measureReads("candidate indexes", false);
    stockbench::printFigures("the figures", 66);
    b.printMessages();
    return 0;
}
