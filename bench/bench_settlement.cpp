// The settlement of receipts and payments on a full-schema embedded database holding 100,000
// sales documents (200,000 lines) with their receivable rows and 100,000 stock-in documents
// (200,000 lots) with their payable rows (settlementbenchdata.h). Each step five times with its
// profile (time per phase, statements sent, page writes, CPU ms), the median kept:
//   - forced writes off: the engine's save of a receipt settling 200 of the measured customer's
//     2,000 open documents whole (one transaction), then of a payment settling 200 of the measured
//     supplier's, and the same writes sent as straight statements (the reference, three ways: the
//     owed amount left alone, set on every ledger row of the document, set only where it
//     changes; taken in turn run after run): the saves' own work and the pages they dirty;
//   - forced writes on (switched through a second attachment's parameter block, read back from
//     MON$DATABASE): the reads a settlement stands on, straight with their plans (the open
//     documents on their index and without it, invoice numbers grouped or per document, ledger
//     rows, prepayments); the engine's list of the 2,000 open documents with the partner's
//     prepayment (goal < 300 ms) and its save of 200 (goal < 300 ms), on both sides, with the
//     plans of what it sent; the reference saves.
// Every measured save is undone afterwards (not timed) and its old versions collected, so each
// run finds the 2,000 documents open; the runs settle each 200 others.
// A synchronous page write to a scratch file beside the database is timed at the start and the
// end: with forced writes every page a save dirtied is one such write at its commit.
// "--engine": the engine's steps with forced writes alone; "--candidates": then again over
// candidate partner indexes of the ledgers.
// Ends with the figures against their goals and the machine's load. A step whose code is not in
// this build is listed as not measured.
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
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
#if __has_include("finance/settlement.h")
#include "core/operator.h"
#include "core/savebatch.h"
#include "core/tmvars_format.h"
#include "finance/settlement.h"
#define SETTLEMENT_ENGINE 1
#endif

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

// ---------------------------------------------------------------------------------------------
// The reference save: the writes of a settlement of 200 documents in one transaction, each
// statement prepared once with its values bound, written here straight (the floor the disk and
// the engine set under any save of that shape).

struct Ledger {
    const char* name;
    const char* partner;          // the measured partner
    QString open;                 // its open documents: number, debt (unit, partner bound)
    QString header;               // the receipt or payment header (unit, number, partner, amount)
    QString headerNo;             // the unit's largest header number
    QString rowNo;                // the unit's largest ledger row number
    QString row;                  // a ledger row (unit, row number, partner, owed, received, document, header)
    QString raise;                // the document's header line raised (amount, unit, document)
    QString state;                // the document's lines' payment state (unit, document)
    QString placeholders;         // the document's zero-received rows removed (unit, document)
    // The reset after a measured save (not timed): the documents open again as they were made.
    QString lower;                // the header line lowered (amount, unit, document)
    QString restate;              // the lines' state back from the header line (unit, document)
    QString dropRows;             // the save's ledger rows removed (unit, header number)
    QString dropHeader;           // the save's header removed (unit, header number)
    QString placeholder;          // a zero-received row of an unpaid document (unit, row number, document)
    QStringList collect;          // reads of every row a save and its undoing touch
    // The receivable / payable standing once on the document's first row: ledger table, row id,
    // owed column, document column, type column; document table, its receivable, number, head.
    QStringList owed;
};

// The two statements that put the document's owed amount on its first ledger row and 0 on the
// others, every "?" pair a unit and a document: on every row of the document (as the engine sends
// them), or only on the rows whose value changes.
QStringList owedStatements(const Ledger& l, bool changedOnly)
{
    const QStringList& o = l.owed;
    Q_ASSERT(o.size() == 9);
    const QString where = QStringLiteral(" where ComUnit_ID = ? and %1 = ? and %2 = 1").arg(o[3], o[4]);
    const QString first = QStringLiteral("(select min(%1) from %2%3)").arg(o[1], o[0], where);
    const QString should = QStringLiteral("(select %1 from %2 where ComUnit_ID = ? and %3 = ? and %4)").arg(o[6], o[5], o[7], o[8]);
    QString zero = QStringLiteral("update %1 set %2 = 0").arg(o[0], o[2]) + where;
    QString set = QStringLiteral("update %1 set %2 = %3").arg(o[0], o[2], should) + where
                  + QStringLiteral(" and %1 = %2").arg(o[1], first);
    if (changedOnly) {
        zero += QStringLiteral(" and %1 <> 0 and %2 > %3").arg(o[2], o[1], first);
        set += QStringLiteral(" and %1 is distinct from %2").arg(o[2], should);
    }
    return {zero, set};
}

const Ledger& receiptLedger()
{
    static const Ledger l{
        "receipt", "KH0000",
        QStringLiteral("select OutBase_No, OShould_Amt - OReal_Amt from aOutMemo where ComUnit_ID = ? and "
                       "Client_ID2 = ? and RowNo = 1 and OShould_Amt <> OReal_Amt order by OutBase_No"),
        QStringLiteral("insert into aComeAmt (ComUnit_ID, ComeNo, Client_ID, Come_Date, Come_Amt, CheQue_No, "
                       "Invoice_No, Input_Man, Input_Date, Remark, Come_Type) values (?, ?, ?, current_date, ?, '', "
                       "'', 'ADMIN', current_date, '', 'A')"),
        QStringLiteral("select first 1 ComeNo from aComeAmt where ComUnit_ID = ? order by ComeNo desc"),
        QStringLiteral("select first 1 GetOrder_ID from aShouldGet where ComUnit_ID = ? order by GetOrder_ID desc"),
        QStringLiteral("insert into aShouldGet (ComUnit_ID, GetOrder_ID, Get_ComName, GetCheQue_No, sGet_Date, "
                       "sGet_Amt, GetRemark, EarnType_ID, sReal_Amt, HandleMan, Input_Man, Input_Date, OutListNo, "
                       "RidMark, Rid_Amt, ComeNo, Cs_Seller) values (?, ?, ?, '', current_date, ?, '', 1, ?, 'ADMIN', "
                       "'ADMIN', current_date, ?, '', 0, ?, '')"),
        QStringLiteral("update aOutMemo set OReal_Amt = OReal_Amt + ? where ComUnit_ID = ? and OutBase_No = ? and "
                       "RowNo = 1"),
        QStringLiteral("update aOutMemo set AmtMode_ID = 1 where ComUnit_ID = ? and OutBase_No = ?"),
        QStringLiteral("delete from aShouldGet where ComUnit_ID = ? and OutListNo = ? and sReal_Amt = 0 and "
                       "EarnType_ID = 1"),
        QStringLiteral("update aOutMemo set OReal_Amt = OReal_Amt - ? where ComUnit_ID = ? and OutBase_No = ? and "
                       "RowNo = 1"),
        QStringLiteral("update aOutMemo m set AmtMode_ID = (select iif(h.OReal_Amt = 0, 5, 0) from aOutMemo h where "
                       "h.ComUnit_ID = m.ComUnit_ID and h.OutBase_No = m.OutBase_No and h.RowNo = 1) where "
                       "m.ComUnit_ID = ? and m.OutBase_No = ?"),
        QStringLiteral("delete from aShouldGet where ComUnit_ID = ? and ComeNo = ?"),
        QStringLiteral("delete from aComeAmt where ComUnit_ID = ? and ComeNo = ?"),
        QStringLiteral("insert into aShouldGet (ComUnit_ID, GetOrder_ID, Get_ComName, GetCheQue_No, sGet_Date, "
                       "sGet_Amt, GetRemark, EarnType_ID, sReal_Amt, HandleMan, Input_Man, Input_Date, OutListNo, "
                       "RidMark, Rid_Amt, Cs_Seller) select h.ComUnit_ID, ?, h.Client_ID2, '', h.PerOut_Date, "
                       "h.OShould_Amt, '', 1, 0, 'ADMIN', 'ADMIN', h.PerOut_Date, h.OutBase_No, '', 0, h.Co_Seller "
                       "from aOutMemo h where h.ComUnit_ID = ? and h.OutBase_No = ? and h.RowNo = 1 and "
                       "h.OReal_Amt = 0"),
        {QStringLiteral("select count(*), sum(m.OReal_Amt), sum(s.sReal_Amt) from aOutMemo m left join aShouldGet s "
                        "on s.ComUnit_ID = m.ComUnit_ID and s.OutListNo = m.OutBase_No where m.ComUnit_ID = '01' and "
                        "m.Client_ID2 = 'KH0000'"),
         QStringLiteral("select count(*), sum(sReal_Amt) from aShouldGet where ComUnit_ID = '01' and ComeNo > 1000"),
         QStringLiteral("select count(*) from aComeAmt where ComUnit_ID = '01'")},
        {QStringLiteral("aShouldGet"), QStringLiteral("GetOrder_ID"), QStringLiteral("sGet_Amt"),
         QStringLiteral("OutListNo"), QStringLiteral("EarnType_ID"), QStringLiteral("aOutMemo"),
         QStringLiteral("OShould_Amt"), QStringLiteral("OutBase_No"), QStringLiteral("RowNo = 1")},
    };
    return l;
}

const Ledger& paymentLedger()
{
    static const Ledger l{
        "payment", "S00000",
        QStringLiteral("select InWare_No, Should_Amt - Real_Amt from aAuditor where ComUnit_ID = ? and "
                       "Supplier_Com = ? and aOrder_ID = 1 and Should_Amt <> Real_Amt order by InWare_No"),
        QStringLiteral("insert into aGoAmt (ComUnit_ID, GoNo, SupplierCom_ID, Go_Date, Go_Amt, CheQue_No, "
                       "Invoice_No, Input_Man, Input_Date, Remark, Go_Type) values (?, ?, ?, current_date, ?, '', "
                       "'', 'ADMIN', current_date, '', 'A')"),
        QStringLiteral("select first 1 GoNo from aGoAmt where ComUnit_ID = ? order by GoNo desc"),
        QStringLiteral("select first 1 ListNo from aSupplierPay where ComUnit_ID = ? order by ListNo desc"),
        QStringLiteral("insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, CheQue_No, sPay_Date, sPay_Amt, "
                       "SupRemark, PayType_ID, pReal_Amt, HandleMan, Input_Man, Input_Date, InListNo, RidMark2, "
                       "Rid_Amt2, GoNo) values (?, ?, ?, '', current_date, ?, '', 1, ?, 'ADMIN', 'ADMIN', "
                       "current_date, ?, '', 0, ?)"),
        QStringLiteral("update aAuditor set Real_Amt = Real_Amt + ? where ComUnit_ID = ? and InWare_No = ? and "
                       "aOrder_ID = 1"),
        QStringLiteral("update aAuditor set AmtMode_ID = 1 where ComUnit_ID = ? and InWare_No = ?"),
        QStringLiteral("delete from aSupplierPay where ComUnit_ID = ? and InListNo = ? and pReal_Amt = 0 and "
                       "PayType_ID = 1"),
        QStringLiteral("update aAuditor set Real_Amt = Real_Amt - ? where ComUnit_ID = ? and InWare_No = ? and "
                       "aOrder_ID = 1"),
        QStringLiteral("update aAuditor m set AmtMode_ID = (select iif(h.Real_Amt = 0, 5, 0) from aAuditor h where "
                       "h.ComUnit_ID = m.ComUnit_ID and h.InWare_No = m.InWare_No and h.aOrder_ID = 1) where "
                       "m.ComUnit_ID = ? and m.InWare_No = ?"),
        QStringLiteral("delete from aSupplierPay where ComUnit_ID = ? and GoNo = ?"),
        QStringLiteral("delete from aGoAmt where ComUnit_ID = ? and GoNo = ?"),
        QStringLiteral("insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, CheQue_No, sPay_Date, sPay_Amt, "
                       "SupRemark, PayType_ID, pReal_Amt, HandleMan, Input_Man, Input_Date, InListNo, RidMark2, "
                       "Rid_Amt2) select h.ComUnit_ID, ?, h.Supplier_Com, '', h.In_Date, h.Should_Amt, '', 1, 0, "
                       "'ADMIN', 'ADMIN', h.In_Date, h.InWare_No, '', 0 from aAuditor h where h.ComUnit_ID = ? and "
                       "h.InWare_No = ? and h.aOrder_ID = 1 and h.Real_Amt = 0"),
        {QStringLiteral("select count(*), sum(m.Real_Amt), sum(s.pReal_Amt) from aAuditor m left join aSupplierPay s "
                        "on s.ComUnit_ID = m.ComUnit_ID and s.InListNo = m.InWare_No where m.ComUnit_ID = '01' and "
                        "m.Supplier_Com = 'S00000'"),
         QStringLiteral("select count(*), sum(pReal_Amt) from aSupplierPay where ComUnit_ID = '01' and GoNo > 1000"),
         QStringLiteral("select count(*) from aGoAmt where ComUnit_ID = '01'")},
        {QStringLiteral("aSupplierPay"), QStringLiteral("ListNo"), QStringLiteral("sPay_Amt"),
         QStringLiteral("InListNo"), QStringLiteral("PayType_ID"), QStringLiteral("aAuditor"),
         QStringLiteral("Should_Amt"), QStringLiteral("InWare_No"), QStringLiteral("aOrder_ID = 1")},
    };
    return l;
}

// A settlement's documents: number and debt, settled whole.
using Documents = QList<QPair<QString, double>>;

// The next `n` of the partner's open documents in number order, from the run's place on (each
// run settles other documents than the last ones: their pages are not fresh in the cache).
Documents nextDocuments(const Ledger& l, int n)
{
    static QHash<const Ledger*, int> runs;
    const int from = (runs[&l]++ * n) % settlementbench::kPartnerDocs;
    Documents all;
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, l.open, {kUnit, QString::fromLatin1(l.partner)}))
        return {};
    while (q.next())
        all.append({q.value(0).toString(), q.value(1).toDouble()});
    q.finish();
    return all.mid(from, n);
}

double debtOf(const Documents& docs)
{
    double sum = 0;
    for (const auto& d : docs)
        sum += d.second;
    return sum;
}

bool run(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (q.exec())
        return true;
    std::printf("    FAILED: %s\n", qPrintable(q.lastError().text()));
    return false;
}

int lastHeaderNo(const Ledger& l) { return int(number(l.headerNo, {kUnit})); }

// The documents of a measured save open again as they were made, its header and rows gone (one
// transaction, not timed). False when it failed.
bool reopen(const Ledger& l, const Documents& docs, int headerNo)
{
    QSqlDatabase db = TMVarsSql::Connection();
    DbTransaction tx(db);
    QSqlQuery lower(db), restate(db), dropRows(db), dropHeader(db), placeholder(db);
    int rowNo = int(number(l.rowNo, {kUnit}));
    bool ok = lower.prepare(l.lower) && restate.prepare(l.restate) && dropRows.prepare(l.dropRows)
              && dropHeader.prepare(l.dropHeader) && placeholder.prepare(l.placeholder)
              && run(dropRows, {kUnit, headerNo}) && run(dropHeader, {kUnit, headerNo});
    for (const auto& d : docs) {
        if (!ok)
            break;
        ok = run(lower, {d.second, kUnit, d.first}) && run(restate, {kUnit, d.first})
             && run(placeholder, {rowNo + 1, kUnit, d.first});
        if (ok && placeholder.numRowsAffected() > 0)
            ++rowNo;
    }
    ok = ok && tx.commit();
    if (!ok) {
        std::printf("    FAILED to open the documents again\n");
        return false;
    }
    // The old versions the save and its undoing left, collected now (a read of every row they
    // touched), so that the next save writes its own pages only.
    const long long before = pageWrites();
    DbTransaction read(db);
    QSqlQuery q(db);
    for (const QString& sql : l.collect)
        if (!q.exec(sql) || !q.next()) {
            std::printf("    FAILED: %s\n", qPrintable(q.lastError().text()));
            return false;
        }
    q.finish();
    read.commit();
    QThread::msleep(300);  // the engine's collector thread finishes what the read handed it
    std::printf("    (undone; the old versions collected with %lld page writes)\n", pageWrites() - before);
    return true;
}

// How the reference save keeps the owed amount standing once.
enum class Owed { Untouched, EveryRow, ChangedRows };

const char* owedName(Owed o)
{
    return o == Owed::Untouched ? "lean" : o == Owed::EveryRow ? "owed set on every row" : "owed set where it changes";
}

// Runs a statement whose "?" are pairs of unit and document.
bool runPairs(QSqlQuery& q, const QString& sql, const QString& doc)
{
    QVariantList values;
    for (int i = int(sql.count(QLatin1Char('?'))) / 2; i > 0; --i)
        values << kUnit << doc;
    return run(q, values);
}

// One reference save of the next 200 open documents, each settled whole: ms, or -1.
double referenceSave(const Ledger& l, Owed owed)
{
    const Documents docs = nextDocuments(l, kSettled);
    if (docs.size() < kSettled)
        return -1;
    const double sum = debtOf(docs);
    const QByteArray label = QStringLiteral("reference %1 of %2 documents: straight statements, %3")
                                 .arg(QString::fromLatin1(l.name))
                                 .arg(kSettled)
                                 .arg(QString::fromLatin1(owedName(owed)))
                                 .toUtf8();
    const QStringList owedSql = owedStatements(l, owed == Owed::ChangedRows);
    Profile pr(label.constData(), kGoalMs);
    pr.start();
    QSqlDatabase db = TMVarsSql::Connection();
    bool ok = false;
    {
        DbTransaction tx(db);
        QSqlQuery header(db), row(db), raise(db), state(db), placeholders(db), zero(db), set(db);
        const int headerNo = int(number(l.headerNo, {kUnit})) + 1;
        int rowNo = int(number(l.rowNo, {kUnit}));
        ok = header.prepare(l.header) && row.prepare(l.row) && raise.prepare(l.raise) && state.prepare(l.state)
             && placeholders.prepare(l.placeholders) && zero.prepare(owedSql[0]) && set.prepare(owedSql[1])
             && run(header, {kUnit, headerNo, QString::fromLatin1(l.partner), sum});
        pr.phase(QStringLiteral("numbers, prepares and header"));
        for (const auto& d : docs) {
            if (!ok)
                break;
            ok = run(placeholders, {kUnit, d.first})
                 && run(row, {kUnit, ++rowNo, QString::fromLatin1(l.partner), d.second, d.second, d.first, headerNo})
                 && run(raise, {d.second, kUnit, d.first}) && run(state, {kUnit, d.first})
                 && (owed == Owed::Untouched
                     || (runPairs(zero, owedSql[0], d.first) && runPairs(set, owedSql[1], d.first)));
        }
        pr.phase(QStringLiteral("%1 documents").arg(kSettled));
        ok = ok && tx.commit();
        pr.phase(QStringLiteral("commit"));
    }
    const double ms = pr.finish(QStringLiteral("settled %1").arg(sum, 0, 'f', 0), ok);
    return ok && reopen(l, docs, lastHeaderNo(l)) ? ms : -1.0;
}

// The three ways taken in turn, run after run (so that what one run leaves to the next falls on
// each alike); the median of each kept.
void measureReferenceSaves(const char* label)
{
    std::printf("\n=== the reference saves (%s) ===\n", label);
    const QList<Owed> ways = {Owed::Untouched, Owed::EveryRow, Owed::ChangedRows};
    for (const Ledger* l : {&receiptLedger(), &paymentLedger()}) {
        QList<std::vector<double>> ms(ways.size()), cpu(ways.size()), writes(ways.size());
        bool failed = false;
        for (int r = 0; r < kRuns && !failed; ++r)
            for (int w = 0; w < ways.size() && !failed; ++w) {
                const double t = referenceSave(*l, ways[w]);
                failed = t < 0;
                ms[w].push_back(t);
                cpu[w].push_back(stockbench::g_lastCpuMs);
                writes[w].push_back(double(stockbench::g_lastPageWrites));
            }
        for (int w = 0; w < ways.size(); ++w) {
            const QString what = QStringLiteral("reference %1 of 200 documents, %2 (%3)")
                                     .arg(QString::fromLatin1(l->name), QString::fromLatin1(owedName(ways[w])),
                                          QString::fromLatin1(label));
            if (failed)
                stockbench::g_figures.append({what, kGoalMs, -1, QStringLiteral("FAILED"), 0});
            else
                stockbench::g_figures.append(
                    {what, kGoalMs, median(ms[w]),
                     QStringLiteral("median of %1, %2 page writes").arg(kRuns).arg(median(writes[w]), 0, 'f', 0),
                     median(cpu[w])});
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The engine

#ifdef SETTLEMENT_ENGINE
const Ledger& ledgerOf(finance::Side side) { return side == finance::Side::Receipt ? receiptLedger() : paymentLedger(); }

QString sideName(finance::Side side) { return QString::fromLatin1(ledgerOf(side).name); }

// The window's start of a settlement: the partner's open prepayment, then its open documents.
void measureEngineList(finance::Side side)
{
    const Ledger& l = ledgerOf(side);
    const QString partner = QString::fromLatin1(l.partner);
    const QByteArray label = QStringLiteral("engine %1 list: %2's open documents").arg(sideName(side), partner).toUtf8();
    bool planned = false;
    stockbench::repeated(QStringLiteral("engine %1: list of %2's 2,000 open documents").arg(sideName(side), partner),
                         kGoalMs, kRuns, [&] {
                             recordPreparedTexts(!planned);
                             Profile pr(label.constData(), kGoalMs);
                             pr.start();
                             const auto prepayment = finance::ReadOpenPrepayment(side, partner);
                             pr.phase(QStringLiteral("prepayment"));
                             const auto docs = finance::ReadOpenDocuments(side, partner);
                             pr.phase(QStringLiteral("open documents"));
                             const bool ok = prepayment && docs && docs->size() == settlementbench::kPartnerDocs;
                             int invoiced = 0;
                             if (docs)
                                 for (const finance::OpenDocument& d : *docs)
                                     invoiced += d.invoiceNos.isEmpty() ? 0 : 1;
                             const double ms = pr.finish(
                                 QStringLiteral("%1 documents (%2 with invoice numbers), prepayment %3")
                                     .arg(docs ? docs->size() : -1)
                                     .arg(invoiced)
                                     .arg(prepayment ? *prepayment : -1, 0, 'f', 0),
                                 ok);
                             if (!planned) {
                                 const std::vector<std::string> texts = preparedTexts();
                                 recordPreparedTexts(false);
                                 stockbench::printPlans(texts);
                                 planned = true;
                             }
                             return ok ? ms : -1.0;
                         });
}

// A receipt or payment settling the next 200 of the partner's open documents whole (marked in
// number order), saved by the engine, then undone.
double engineSave(finance::Side side, bool showBatch)
{
    const Ledger& l = ledgerOf(side);
    const QString partner = QString::fromLatin1(l.partner);
    const Documents picked = nextDocuments(l, kSettled);
    const auto docs = finance::ReadOpenDocuments(side, partner);
    if (picked.size() < kSettled || !docs)
        return -1;
    finance::Allocation a(debtOf(picked), false, *docs, TMVarsFormat::LogDateValue, CurOperator.Operator_Name);
    QHash<QString, int> node;
    for (int i = 0; i < docs->size(); ++i)
        node.insert(docs->at(i).docNo, i);
    for (const auto& d : picked)
        a.toggle(node.value(d.first, -1), true);
    finance::SettlementDraft draft = finance::DraftOf(side, partner, a);
    draft.partnerName = side == finance::Side::Receipt ? QStringLiteral("客户0") : QStringLiteral("供应商0");
    draft.date = TMVarsFormat::LogDateValue;
    draft.cheque = QStringLiteral("ZP001");
    draft.remark = QStringLiteral("200 张单据");
    draft.operatorName = CurOperator.Operator_Name;
    draft.inputDate = TMVarsFormat::SysDate;
    if (showBatch) {
        const SaveBatch batch = finance::BuildSettlementBatch(draft);
        QStringList shapes;
        for (const SaveBatch::Statement& st : batch.statements())
            if (!shapes.contains(st.sql.simplified()))
                shapes << st.sql.simplified();
        std::printf("    the engine's batch: %lld statements of %lld shapes\n", (long long)batch.statements().size(),
                    (long long)shapes.size());
        for (const QString& sh : shapes) {
            std::printf("      %s\n", qPrintable(sh.left(300)));
            if (!sh.startsWith(QLatin1String("insert"), Qt::CaseInsensitive))
                std::printf("        plan: %s\n", qPrintable(stockbench::planOf(sh)));
        }
    }
    const QByteArray label =
        QStringLiteral("engine %1 of %2 documents: SaveSettlement").arg(sideName(side)).arg(kSettled).toUtf8();
    Profile pr(label.constData(), kGoalMs);
    pr.start();
    const finance::SettlementOutcome r = finance::SaveSettlement(draft);
    pr.phase(QStringLiteral("save"));
    const double ms = pr.finish(QStringLiteral("number %1, %2 settled, %3 rows marked")
                                    .arg(r.number)
                                    .arg(a.haveSum(), 0, 'f', 0)
                                    .arg(std::count_if(a.rows().cbegin(), a.rows().cend(),
                                                       [](const finance::AllocationRow& w) { return w.written(); })),
                                r.ok);
    if (!r.ok) {
        std::printf("    refused: %s\n", qPrintable(r.message));
        return -1;
    }
    // The save as the ledger holds it: every settled document paid whole.
    const QString paid = side == finance::Side::Receipt
        ? QStringLiteral("select count(*) from aOutMemo where ComUnit_ID = ? and Client_ID2 = ? and RowNo = 1 and "
                         "OReal_Amt = OShould_Amt and AmtMode_ID = 1")
        : QStringLiteral("select count(*) from aAuditor where ComUnit_ID = ? and Supplier_Com = ? and aOrder_ID = 1 "
                         "and Real_Amt = Should_Amt and AmtMode_ID = 1");
    const long long settled = number(paid, {kUnit, partner});
    if (settled != kSettled) {
        std::printf("    FAILED: %lld documents paid whole after the save, want %d\n", settled, kSettled);
        return -1;
    }
    return reopen(l, picked, r.number) ? ms : -1.0;
}

void measureEngine(finance::Side side, const char* label, bool list = true)
{
    std::printf("\n=== the engine, %s side (%s) ===\n", qPrintable(sideName(side)), label);
    if (list)
        measureEngineList(side);
    bool first = list;
    stockbench::repeated(QStringLiteral("engine %1 of 200 documents (%2)")
                             .arg(sideName(side), QString::fromLatin1(label)),
                         kGoalMs, kRuns, [&] {
                             const double ms = engineSave(side, first);
                             first = false;
                             return ms;
                         });
}
#endif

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

// The disk under the database: `writes` synchronous page-sized writes (O_SYNC, as the engine
// writes a page with forced writes on) at scattered places of a scratch file beside it. The
// median ms of one write, printed with the total.
double measureSyncWrites(const QString& dbFile, int pageSize, int writes)
{
    const QByteArray path = (dbFile + QStringLiteral(".sync")).toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_TRUNC | O_SYNC, 0600);
    if (fd < 0)
        return -1;
    constexpr int kSpread = 2048;  // pages of the scratch file
    std::vector<char> page(size_t(pageSize), 'x');
    std::vector<double> ms;
    QElapsedTimer all;
    all.start();
    for (int i = 0; i < writes; ++i) {
        const off_t at = off_t((i * 7919) % kSpread) * pageSize;
        QElapsedTimer t;
        t.start();
        if (::pwrite(fd, page.data(), page.size(), at) != ssize_t(page.size()))
            break;
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    const double total = all.nsecsElapsed() / 1e6;
    ::close(fd);
    ::unlink(path.constData());
    if (ms.empty())
        return -1;
    std::printf("disk: %zu synchronous %d-byte writes in %.1f ms, median %.3f ms a write\n", ms.size(), pageSize,
                total, median(ms));
    return median(ms);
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
    const QStringList args = QCoreApplication::arguments();
    const bool engineOnly = args.contains(QStringLiteral("--engine"));
    const QDate today = QDate::currentDate();
    if (!b.start(kUnit, today))
        return 1;
    if (!settlementbench::makeLedgers(today))
        return 1;
    const int pageSize = int(number(QStringLiteral("select MON$PAGE_SIZE from MON$DATABASE")));
    const QString loadBefore = stockbench::loadAverage();

    // First with forced writes off: the saves' own work without the disk's. (Switched before any
    // save: switching them off under a running engine made its page writes fail here.)
    if (!engineOnly) {
        if (!setForcedWrites(b.db.dbFile(), false) || forcedWritesOn()) {
            std::fprintf(stderr, "cannot switch forced writes off\n");
            return 1;
        }
        std::printf("\nforced writes: off\n");
#ifdef SETTLEMENT_ENGINE
        measureEngine(finance::Side::Receipt, "forced writes off", false);
        measureEngine(finance::Side::Payment, "forced writes off", false);
#endif
        measureReferenceSaves("forced writes off");
    }

    if (!setForcedWrites(b.db.dbFile(), true) || !forcedWritesOn()) {
        std::fprintf(stderr, "cannot switch forced writes on\n");
        return 1;
    }
    std::printf("\nforced writes: on (MON$DATABASE.MON$FORCED_WRITES = 1), pages of %d bytes\n", pageSize);
    const double diskBefore = measureSyncWrites(b.db.dbFile(), pageSize, 400);

    measureReads("schema indexes", !engineOnly);
#ifdef SETTLEMENT_ENGINE
    measureEngine(finance::Side::Receipt, "forced writes");
    measureEngine(finance::Side::Payment, "forced writes");
#else
    stockbench::notMeasured(QStringLiteral("engine list and save of 200 documents"), kGoalMs, "not in this build");
#endif
    if (!engineOnly)
        measureReferenceSaves("forced writes");

    if (args.contains(QStringLiteral("--candidates"))) {
        std::printf("\n=== candidate indexes ===\n");
        const QStringList candidates = makeCandidateIndexes();
        std::printf("  partner indexes: %s\n", qPrintable(candidates.join(QStringLiteral(", "))));
        measureReads("candidate indexes", false);
#ifdef SETTLEMENT_ENGINE
        measureEngine(finance::Side::Receipt, "forced writes, candidate indexes");
        measureEngine(finance::Side::Payment, "forced writes, candidate indexes");
#endif
    }
    const double diskAfter = measureSyncWrites(b.db.dbFile(), pageSize, 400);
    std::printf("\nafter the runs (every measured save undone):\n");
    const bool intact = settlementbench::checkLedgers();
    stockbench::printFigures("the figures", 72);
    std::printf("  machine: load average %s at the start, %s at the end; one synchronous %d-byte write %.3f ms "
                "at the start, %.3f ms at the end (median of 400)\n",
                qPrintable(loadBefore), qPrintable(stockbench::loadAverage()), pageSize, diskBefore, diskAfter);
    b.printMessages();
    return intact ? 0 : 1;
}
