/*
 * Settles a receipt or a supplier payment against a partner's documents, with the table and column
 * names taken from SideOf so that both sides share the code. Open documents or a saved payment are
 * read from the database and become an Allocation, where ticking rows spends the amount. DraftOf
 * copies the result into a SettlementDraft, to which the caller adds the rest. SaveSettlement then
 * checks the draft, builds one ordered batch from it and runs that in a save scope. Sums of money
 * pass through fen, so totals are kept rounded.
 */
#include "finance/settlement.h"

#include "finance/ledgerrules.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/upgrade/upgradeplan.h"
#include "shared/tools/gridroutines.h"

namespace finance {

namespace {

constexpr double kNumberLimit = 9999999999999.0;
// Amounts up to this size count as zero, so that the noise of binary fractions does not produce a
// ledger row or a prepayment.
constexpr double kTiny = 0.000001;

double fen(double v) { return TMVarsFormat::RoundFen(v); }

QString unitOr(const QString& unit) { return unit.isEmpty() ? TDBVarUnit::CurComUnit_ID : unit; }

double numberOf(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

QDate dateOf(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.canConvert<QDateTime>() && v.toDateTime().isValid())
        return v.toDateTime().date();
    // A value that does not convert to a date and time is read by its first ten characters, as in
    // 2024-05-01; other text gives an invalid date.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The document's invoice numbers as one left-joined read gives them: its own number on the header
// line and one row per invoice row.
QString invoiceJoin(const SettlementSide& s, const QString& docAlias)
{
    // The payment side gets no join; its selects put '' in the invoice columns instead, so the
    // column positions read below are the same for both sides.
    if (s.side != Side::Receipt)
        return QString();
    return QStringLiteral(" left join aSaleInvoice i on i.ComUnit_ID=%1.ComUnit_ID and i.OutBase_No=%1.%2 ").arg(docAlias, s.docNo);
}

} // namespace

// The size is compared, not the sign, so a negative receipt is written as well. A dated row that
// received nothing is not.
bool AllocationRow::written() const { return dated() && std::fabs(received) > kTiny; }

// ---- Reads

std::optional<double> ReadOpenPrepayment(Side side, const QString& partner, const QString& unit)
{
    // What is open is the amount received less what offsets have consumed: rows of 100 with 30
    // consumed and 50 with a null consumption give 70 + 50 = 120. A failed read returns no value,
    // which the caller can tell from a balance of 0.
    const SettlementSide& s = SideOf(side);
    // Prepayment rows belong to no document: the read stands on the (unit, document) index.
    const QString sql = QStringLiteral("select sum(%1-coalesce(%2,0)) from %3 where ComUnit_ID=? and %4='-1' and %5=? and %6=?")
                            .arg(s.ledgerReal, s.ledgerRidAmt, s.ledgerTable, s.ledgerDoc, s.ledgerType, s.ledgerPartner);
    QString v;
    if (!TMVarsSql::GetSqlValue(sql, {unitOr(unit), s.prepaymentType, partner.trimmed()}, v))
        return std::nullopt;
    return fen(TMVarsFormat::SafeStrToFloat(v));
}

// Reads the partner's document header lines whose due and received amounts differ. The test is for
// inequality, so a document received beyond its due is listed too, with a negative owed amount.
std::optional<QList<OpenDocument>> ReadOpenDocuments(Side side, const QString& partner, const QString& unit)
{
    const SettlementSide& s = SideOf(side);
    const bool receipt = side == Side::Receipt;
    // The first arg call fills %1 to %9 and the second takes the lowest markers left, %10 and %11,
    // so the two calls cannot change places.
    const QString sql = QStringLiteral("select a.%1, a.%2, %3, a.Input_Man, a.%4-a.%5, %6, %7 from %8 a %9"
                                       " where a.ComUnit_ID=? and a.%10=? and a.%11=1 and a.%4<>a.%5")
                            .arg(s.docNo, s.docDate, receipt ? QStringLiteral("a.Co_Seller") : QStringLiteral("''"),
                                 s.docShould, s.docReal, receipt ? QStringLiteral("a.Invoice_No") : QStringLiteral("''"),
                                 receipt ? QStringLiteral("i.Sale_InvoiceNo") : QStringLiteral("''"), s.docTable,
                                 invoiceJoin(s, QStringLiteral("a")))
                            .arg(s.docPartner, s.docHead);
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(q, sql, {unitOr(unit), partner.trimmed()}))
        return std::nullopt;
    QList<OpenDocument> docs;
    // Maps a document number to its index in docs. The invoice join repeats a document once per
    // invoice row, so a document with three invoice rows arrives three times and must still become
    // one entry, or its debt would be offered three times.
    QHash<QString, int> at;
    while (q.next()) {
        const QString no = textOf(q.value(0));
        auto it = at.constFind(no);
        if (it == at.cend()) {
            OpenDocument d;
            d.docNo = no;
            d.date = dateOf(q.value(1));
            d.seller = textOf(q.value(2));
            d.inputMan = textOf(q.value(3));
            d.owed = fen(numberOf(q.value(4)));
            shared::AddInvoiceNo(d.invoiceNos, textOf(q.value(5)));
            // The iterator is taken again from insert, since the earlier one pointed at the end
            // and is read just below.
            it = at.insert(no, int(docs.size()));
            docs << d;
        }
        // This runs for the first row of a document as well as for its repeats, as the joined
        // number differs from row to row.
        shared::AddInvoiceNo(docs[*it].invoiceNos, textOf(q.value(6)));
    }
    q.finish();
    return docs;
}

// Reads the payment's header first and its ledger rows second. No value comes back both when a
// statement fails and when the number has no header, so the caller cannot tell these apart.
std::optional<SavedPayment> ReadSavedPayment(Side side, int number, const QString& unit)
{
    const SettlementSide& s = SideOf(side);
    const QString u = unitOr(unit);
    SavedPayment p;
    p.side = side;
    p.unit = u;
    p.number = number;
    {
        // The inner block ends the header query before the rows are read.
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        const QString sql = QStringLiteral("select %1, %2, %3, CheQue_No, Invoice_No, Remark, Input_Man, %4 from %5 "
                                           "where ComUnit_ID=? and %6=?")
                                .arg(s.headerPartner, s.headerDate, s.headerAmt, s.headerType, s.headerTable, s.headerNo);
        if (!TMVarsSql::OpenSql(q, sql, {u, number}))
            return std::nullopt;
        if (!q.next())
            return std::nullopt;
        p.partner = textOf(q.value(0));
        p.date = dateOf(q.value(1));
        p.amount = fen(numberOf(q.value(2)));
        p.cheque = textOf(q.value(3));
        p.invoice = textOf(q.value(4));
        p.remark = textOf(q.value(5));
        p.inputMan = textOf(q.value(6));
        const QString type = textOf(q.value(7));
        // A type other than B is taken as A, so the rest of the code has two cases to handle.
        p.type = type == QLatin1String("B") ? QLatin1Char('B') : QLatin1Char('A');
        q.finish();
    }
    const bool receipt = side == Side::Receipt;
    // Three arg calls fill %1 to %9, %10 to %18, then %19 and %20. The document is left joined
    // because prepayment rows carry '-1' and match none; an inner join would lose them. Ordering
    // by ledger id keeps the rows in the order they were numbered.
    const QString sql =
        QStringLiteral("select l.%1, l.%2, l.%3, l.%4, l.%5, l.%6, l.%7, l.%8, l.%9, l.HandleMan, l.%10, %11, "
                       "d.%12, d.Input_Man, %13, %14 from %15 l left join %16 d on d.ComUnit_ID=l.ComUnit_ID and d.%17=l.%2 "
                       "and d.%18=1 %19 where l.ComUnit_ID=? and l.%20=? order by l.%1")
            .arg(s.ledgerId, s.ledgerDoc, s.ledgerType, s.ledgerDate, s.ledgerOwed, s.ledgerReal, s.ledgerRidAmt,
                 s.ledgerRidMark, s.ledgerCheque)
            .arg(s.ledgerRemark, receipt ? QStringLiteral("l.Cs_Seller") : QStringLiteral("''"), s.docDate,
                 receipt ? QStringLiteral("d.Invoice_No") : QStringLiteral("''"),
                 receipt ? QStringLiteral("i.Sale_InvoiceNo") : QStringLiteral("''"), s.ledgerTable, s.docTable, s.docNo,
                 s.docHead)
            .arg(invoiceJoin(s, QStringLiteral("d")), s.headerNo);
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(q, sql, {u, number}))
        return std::nullopt;
    // Folds the repeats of the invoice join as in ReadOpenDocuments, but by ledger id, because one
    // document may have several rows in a payment.
    QHash<int, int> at;
    while (q.next()) {
        const int id = q.value(0).toInt();
        auto it = at.constFind(id);
        if (it == at.cend()) {
            SavedRow r;
            r.ledgerId = id;
            r.docNo = textOf(q.value(1));
            r.prepayment = q.value(2).toInt() == s.prepaymentType;
            r.date = dateOf(q.value(3));
            r.owed = fen(numberOf(q.value(4)));
            r.real = fen(numberOf(q.value(5)));
            r.offset = fen(numberOf(q.value(6)));
            r.offsetMark = textOf(q.value(7));
            r.cheque = textOf(q.value(8));
            r.handler = textOf(q.value(9));
            r.remark = textOf(q.value(10));
            r.seller = textOf(q.value(11));
            if (!r.prepayment) {
                r.docDate = dateOf(q.value(12));
                r.docInputMan = textOf(q.value(13));
                shared::AddInvoiceNo(r.invoiceNos, textOf(q.value(14)));
            }
            it = at.insert(id, int(p.rows.size()));
            p.rows << r;
        }
        if (!p.rows[*it].prepayment)
            shared::AddInvoiceNo(p.rows[*it].invoiceNos, textOf(q.value(15)));
    }
    q.finish();
    return p;
}

// ---- Allocation

Allocation::Allocation(double amount, bool offsetMode, const QList<OpenDocument>& docs, const QDate& logDate,
                       const QString& operatorName)
    : m_amount(fen(amount)), m_offset(offsetMode), m_logDate(logDate), m_operator(operatorName)
{
    // Just the node fields are filled, with what the document offers. The settlement fields wait
    // for toggle, so a new allocation has received nothing.
    for (const OpenDocument& d : docs) {
        AllocationRow r;
        r.docNo = d.docNo;
        r.docDate = d.date;
        r.docInputMan = d.inputMan;
        r.nodeOwed = d.owed;
        r.nodeInvoiceNos = d.invoiceNos;
        r.nodeSeller = d.seller;
        m_rows << r;
    }
}

// Rebuilds the allocation of a saved payment for editing, with its rows already ticked. nodeOwed
// is what the row received, so if 200 was paid on a debt of 500, ticking the row off and on again
// offers 200.
Allocation Allocation::fromSaved(const SavedPayment& saved, const QDate& logDate, const QString& operatorName)
{
    Allocation a;
    a.m_amount = saved.amount;
    a.m_offset = saved.type == QLatin1Char('B');
    a.m_logDate = logDate;
    a.m_operator = operatorName;
    a.m_invoice = saved.invoice;
    for (const SavedRow& s : saved.rows) {
        AllocationRow r;
        r.docNo = s.prepayment ? QStringLiteral("-1") : s.docNo;
        r.prepayment = s.prepayment;
        r.ledgerId = s.ledgerId;
        // The fallback keeps a row without a saved date dated; otherwise recompute would skip it
        // and its money would look unspent.
        r.date = s.date.isValid() ? s.date : logDate;
        r.owed = s.owed;
        r.received = s.real;
        r.offset = s.offset;
        r.offsetMark = s.offsetMark;
        r.invoiceNos = s.cheque;
        r.handler = s.handler;
        r.remark = s.remark;
        r.seller = s.seller;
        r.docDate = s.prepayment ? s.date : s.docDate;
        r.docInputMan = s.prepayment ? s.handler : s.docInputMan;
        r.nodeOwed = s.real;
        r.nodeInvoiceNos = s.invoiceNos;
        r.nodeSeller = s.seller;
        r.marked = true;
        a.m_rows << r;
    }
    // The rows were filled directly, not through toggle, so the running total has to be derived
    // from them.
    a.recompute();
    return a;
}

// Ticks a row on or off and keeps m_have, the sum given out, in step. Ticking order decides who is
// paid in full: with an amount of 1000, ticking 600 and then 700 gives 600 and 400. Unticking the
// first afterwards does not raise the second; it leaves 600 over.
void Allocation::toggle(int node, bool on)
{
    if (node < 0 || node >= m_rows.size())
        return;
    AllocationRow& r = m_rows[node];
    // Without this check a repeated tick would add the same document to the total twice.
    if (on == r.marked)
        return;
    r.marked = on;
    if (on) {
        const double d = r.nodeOwed;
        m_have = fen(m_have + d);
        r.date = m_logDate;
        r.owed = d;
        r.received = d;
        // m_have already includes the whole document here. With 1000 to spend and 600 then 700
        // ticked it is 1300, so the row gets 1000 − (1300 − 700) = 400 and the total returns to
        // 1300 − 700 + 400 = 1000. A further tick gets 0 and stays dated, but written() leaves it
        // out of the save.
        if (fen(m_amount - m_have) < 0) {
            // The amount does not cover the whole document: it gets what was left before it.
            r.received = fen(m_amount - (m_have - d));
            m_have = fen(m_have - d + r.received);
        }
        r.handler = m_operator;
        r.seller = r.nodeSeller;
        // The document's own invoice numbers come first; the number entered for the payment fills
        // in where it has none.
        r.invoiceNos = r.nodeInvoiceNos.isEmpty() ? m_invoice : r.nodeInvoiceNos;
        if (m_offset) {
            r.offset = r.received;
            r.offsetMark = QStringLiteral("Y");
        } else if (!r.prepayment) {
            r.offset = 0;
            r.offsetMark.clear();
        }
    } else {
        // What goes back is the amount received, which may be less than nodeOwed when the row was
        // covered in part.
        m_have = fen(m_have - r.received);
        r.date = QDate();
        r.owed = 0;
        r.received = 0;
        r.handler.clear();
        r.seller.clear();
        r.offset = 0;
        r.offsetMark.clear();
        r.invoiceNos.clear();
    }
}

// Adds the total up afresh from the dated rows, so it is the step to take after received amounts
// were changed outside toggle. In offset mode the offset follows the received amount.
void Allocation::recompute()
{
    double have = 0;
    for (AllocationRow& r : m_rows) {
        if (!r.dated())
            continue;
        r.received = fen(r.received);
        have += r.received;
        if (m_offset)
            r.offset = r.received;
    }
    m_have = fen(have);
}

// The number is remembered for rows ticked later and also put on rows that have already received
// something, where it replaces the documents' own numbers.
void Allocation::setInvoice(const QString& invoice)
{
    m_invoice = invoice;
    for (AllocationRow& r : m_rows)
        if (r.dated() && std::fabs(r.received) > kTiny)
            r.invoiceNos = invoice;
}

// Rows already ticked keep their amounts. Lowering 1000 to 800 with 1000 given out leaves a
// remainder of −200, which CheckSettlement refuses.
void Allocation::setAmount(double amount) { m_amount = fen(amount); }

double Allocation::remainSum() const { return fen(m_amount - m_have); }

// ---- Draft and checks

double SettlementDraft::remainSum() const { return fen(amount - haveSum); }

// Copies what the allocation knows. The partner's name, date, unit, mode and original payment are
// for the caller to set; without a name CheckSettlement refuses the draft.
SettlementDraft DraftOf(Side side, const QString& partner, const Allocation& a)
{
    SettlementDraft d;
    d.side = side;
    d.partner = partner.trimmed();
    d.amount = a.amount();
    d.haveSum = a.haveSum();
    d.offset = a.offsetMode();
    d.rows = a.rows();
    d.operatorName = a.operatorName();
    return d;
}

namespace {

// Modify: what other offsets already consumed of the payment's own prepayment rows that the
// operator took out. The remainder row carries it on, so that it is not open again.
double carriedConsumption(const SettlementDraft& d)
{
    // A new payment has no earlier rows, so there is nothing to carry.
    if (d.mode != QLatin1Char('E') || !d.original)
        return 0;
    double carried = 0;
    for (const SavedRow& o : d.original->rows) {
        if (!o.prepayment || o.offset <= kTiny)
            continue;
        // A row that was unticked may still be in the list, so matching the ledger id is not
        // enough: it must also be due to be written. If a prepayment of 500 with 120 consumed is
        // taken out, 120 is carried.
        const bool kept = std::any_of(d.rows.cbegin(), d.rows.cend(),
                                      [&](const AllocationRow& r) { return r.ledgerId == o.ledgerId && r.written(); });
        if (!kept)
            carried += o.offset;
    }
    return fen(carried);
}

} // namespace

// Returns the first refusal found, or no value when the draft may be saved. The row index is −1
// unless the refusal concerns one row.
std::optional<SettlementRefusal> CheckSettlement(const SettlementDraft& d)
{
    const SettlementSide& s = SideOf(d.side);
    using F = SettlementRefusal::Field;
    if (d.partner.trimmed().isEmpty())
        return SettlementRefusal{F::Partner, -1, s.partnerWord + QStringLiteral("不能为空！"), false};
    if (d.partnerName.trimmed().isEmpty())
        return SettlementRefusal{F::Partner, -1, s.partnerWord + QStringLiteral("输入错误！"), true};
    // The remainder becomes the new prepayment row, so it must not be negative and must be large
    // enough for the consumption it carries: 120 carried on a remainder of 100 is refused. The
    // small tolerance lets equal amounts pass.
    if (d.remainSum() < 0 || carriedConsumption(d) > d.remainSum() + kTiny)
        return SettlementRefusal{F::Rows, -1, QString::fromUtf8(kRemainderShort), false};
    if (!std::isfinite(d.amount) || d.amount > kNumberLimit)
        return SettlementRefusal{F::Amount, -1, QString::fromUtf8(kAmountWrong), true};
    for (int i = 0; i < d.rows.size(); ++i) {
        const AllocationRow& r = d.rows.at(i);
        if (!r.dated())
            continue;
        if (!std::isfinite(r.owed) || !std::isfinite(r.received) || r.owed > kNumberLimit || r.received > kNumberLimit)
            return SettlementRefusal{F::Row, i, QString::fromUtf8(kAmountWrong), true};
    }
    return std::nullopt;
}

// ---- The save

namespace {

// Queues the statements of one save in b, in the order they depend on each other. The draft and
// the side are held by reference and must outlive the Batcher.
struct Batcher {
    const SettlementDraft& d;
    const SettlementSide& s;
    QString unit;
    SaveBatch b;

    // The order here must match the values bound in ledgerRow. The seller comes last because a
    // side without a seller column leaves it out.
    QString ledgerColumns() const
    {
        QStringList c{s.ledgerPartner, s.ledgerCheque, s.ledgerDate, s.ledgerOwed, s.ledgerRemark, s.ledgerType,
                      s.ledgerReal, QStringLiteral("HandleMan"), QStringLiteral("Input_Man"), QStringLiteral("Input_Date"),
                      s.ledgerDoc, s.ledgerRidMark, s.ledgerRidAmt, s.headerNo};
        if (!s.ledgerSeller.isEmpty())
            c << s.ledgerSeller;
        return c.join(QStringLiteral(", "));
    }

    void ledgerRow(const QString& cheque, const QDate& date, double owed, const QString& remark, int type, double real,
                   const QString& handler, const QString& doc, const QString& mark, double rid, const QString& seller)
    {
        // The count equals the columns listed by ledgerColumns: fourteen, or fifteen with a
        // seller. A column added there needs a marker and a value here.
        const int n = s.ledgerSeller.isEmpty() ? 14 : 15;
        QStringList marks;
        for (int i = 0; i < n; ++i)
            marks << QStringLiteral("?");
        // The invoice numbers of a document are gathered, not typed: what the column cannot hold is cut.
        static const int receiptWidth = upgrade::typeLength(upgrade::widenedType(schema::Dialect::Firebird,
                                                                                QStringLiteral("aShouldGet"), QStringLiteral("GetCheQue_No")));
        static const int paymentWidth = upgrade::typeLength(upgrade::widenedType(schema::Dialect::Firebird,
                                                                                QStringLiteral("aSupplierPay"), QStringLiteral("CheQue_No")));
        // The widths are worked out once per program run. A width of zero or less means no
        // cutting.
        const int width = s.side == Side::Receipt ? receiptWidth : paymentWidth;
        // SaveBatch::number() stands for the number that the header step obtains, which is not
        // known while the batch is being built.
        QVariantList v{d.partner, width > 0 ? cheque.left(width) : cheque, date, owed, remark, type, real, handler, d.operatorName, inputDate(), doc, mark,
                       rid, SaveBatch::number()};
        if (!s.ledgerSeller.isEmpty())
            v << seller;
        // The statement takes the unit twice more after the column values, so these two must stay
        // last.
        v << unit << unit;
        b.add(core::Statement(QStringLiteral("SettlementLedgerRow"),
                              {s.ledgerTable, s.ledgerId, ledgerColumns(), marks.join(QStringLiteral(", "))}),
              v);
    }

    // Uses the first ten characters of the draft's input date, or today when they are not a valid
    // ISO date.
    QVariant inputDate() const
    {
        const QDate t = QDate::fromString(d.inputDate.left(10), Qt::ISODate);
        return t.isValid() ? QVariant(t) : QVariant(QDate::currentDate());
    }

    // Shared by the give-back and consume statements; the pieces are matched by position, so their
    // order is fixed.
    QStringList prepaymentPieces() const
    {
        return {s.ledgerTable, s.ledgerId, s.ledgerReal, s.ledgerRidAmt, s.ledgerDoc, s.ledgerType, s.ledgerPartner};
    }

    // A document whose every ledger row went with the modified payment gets back the row that
    // carries its receivable (payable), with nothing received on it.
    void keepDocumentRow(const QString& doc)
    {
        // Both seller pieces are blank together when the side has no seller column, which keeps
        // the insert list and the select list equally long.
        const QString seller = s.ledgerSeller.isEmpty() ? QString() : QStringLiteral(", ") + s.ledgerSeller;
        const QString docSeller = s.ledgerSeller.isEmpty() ? QString() : QStringLiteral(", d.") + s.docSeller;
        // The values are copied from the document's header line. The first unit and document pair
        // finds that line and the second serves the not exists test, so nothing is inserted while
        // a row of the document type remains.
        b.add(QStringLiteral("insert into %1 (ComUnit_ID, %2, %3, %4, %5, %6, %7, %8, %9, Input_Man%10) "
                             "select d.ComUnit_ID, (select coalesce(max(%2), 0) + 1 from %1 where ComUnit_ID=d.ComUnit_ID), "
                             "d.%11, d.%12, d.%13, 0, %14, 0, d.%15, d.Input_Man%16 from %17 d where d.ComUnit_ID=? and d.%15=? "
                             "and d.%18=1 and not exists (select 1 from %1 where ComUnit_ID=? and %9=? and %7=%14)")
                  .arg(s.ledgerTable, s.ledgerId, s.ledgerPartner, s.ledgerDate, s.ledgerOwed, s.ledgerReal, s.ledgerType,
                       s.ledgerRidAmt, s.ledgerDoc)
                  .arg(seller, s.docPartner, s.docDate, s.docShould, QString::number(s.documentType), s.docNo, docSeller,
                       s.docTable, s.docHead),
              {unit, doc, unit, doc});
    }

    void build()
    {
        // Mode E without the original payment is built as a new one, because there are no old rows
        // to undo.
        const bool modify = d.mode == QLatin1Char('E') && d.original.has_value();
        const QChar type = d.offset ? QLatin1Char('B') : QLatin1Char('A');
        // The pointers refer to rows inside the draft, which is not changed while the batch is
        // built.
        QList<const AllocationRow*> written;
        for (const AllocationRow& r : d.rows)
            if (r.written())
                written << &r;
        // Prepayment rows are left out, since an offset spends prepayment on documents: 300 and
        // 200 settled make 500 consumed.
        double consumed = 0;
        if (d.offset)
            for (const AllocationRow* r : written)
                if (!r->prepayment)
                    consumed += r->received;
        consumed = fen(consumed);

        // The ledger's numbering lock: the one its other writers take (P_ASUPPLIERPAY on the payment
        // side), held to the commit, so max + 1 below is this save's alone.
        b.add(core::Statement(QStringLiteral("SettlementLock"),
                              {s.side == Side::Receipt ? QStringLiteral("SHOULDGET") : QStringLiteral("SUPPLIERPAY")}),
              {unit});

        // Modify: the old payment's rows go, the documents give back what it raised, and the
        // prepayment its offsets consumed is open again.
        QStringList oldDocs;
        if (modify) {
            const SavedPayment& o = *d.original;
            // Header and rows are removed by the old payment number; the new header step takes a
            // number again.
            b.add(QStringLiteral("delete from %1 where ComUnit_ID=? and %2=?").arg(s.headerTable, s.headerNo), {unit, o.number});
            b.add(QStringLiteral("delete from %1 where ComUnit_ID=? and %2=?").arg(s.ledgerTable, s.headerNo), {unit, o.number});
            double givenBack = 0;
            for (const SavedRow& r : o.rows) {
                // Prepayment rows belong to no document, so they neither give anything back nor
                // need a document row restored.
                if (r.prepayment || r.docNo.isEmpty() || r.docNo == QLatin1String("-1"))
                    continue;
                if (r.offsetMark == QLatin1String("Y"))
                    givenBack += r.offset;
                if (!oldDocs.contains(r.docNo))
                    oldDocs << r.docNo;
            }
            givenBack = fen(givenBack);
            // Queued well ahead of the consume step at the end, so an offset changed from 500 to
            // 300 first reopens 500 and then takes 300 from the full balance.
            if (givenBack > kTiny)
                b.add(core::Statement(QStringLiteral("SettlementGiveBack"), prepaymentPieces()),
                      {unit, o.partner, s.prepaymentType, givenBack});
        }

        // The zero placeholders of every document written.
        QStringList docs;
        for (const AllocationRow* r : written)
            if (!r->prepayment && !docs.contains(r->docNo))
                docs << r->docNo;
        // Sorted, so the statements run in the same document order whatever order the rows were
        // ticked in.
        std::sort(docs.begin(), docs.end());
        // These deletes come before the new rows are added, so a new row cannot be caught by them.
        // The '-1' test protects prepayment rows, which share that document number.
        for (const QString& doc : docs)
            b.add(QStringLiteral("delete from %1 where ComUnit_ID=? and %2=? and %3=0 and %2<>'-1'")
                      .arg(s.ledgerTable, s.ledgerDoc, s.ledgerReal),
                  {unit, doc});

        // The header, numbered under the lock; an offset's amount is what it consumed.
        const double headerAmount = d.offset ? consumed : d.amount;
        // This must precede the ledger rows, since their SaveBatch::number() refers to the number
        // it yields.
        b.addNumber(core::Statement(QStringLiteral("SettlementHeader"),
                                    {s.headerTable, s.headerNo, s.headerPartner, s.headerDate, s.headerAmt, s.headerType,
                                     s.side == Side::Receipt ? QStringLiteral("P_ACOMEAMT") : QStringLiteral("P_AGOAMT")}),
                    {unit, d.partner, d.date, headerAmount, d.cheque, d.invoice, d.operatorName, inputDate(), d.remark,
                     QString(type)});

        // The rows in the grid's order, then the remainder as a prepayment.
        for (const AllocationRow* r : written) {
            const bool prep = r->prepayment;
            QString mark = r->offsetMark;
            double rid = r->offset;
            // Mark and amount are set again from the received amount, so an offset's document rows
            // agree with the consumed total whatever they held before.
            if (d.offset && !prep) {
                mark = QStringLiteral("Y");
                rid = r->received;
            }
            ledgerRow(r->invoiceNos, r->date, r->owed, r->remark, prep ? s.prepaymentType : s.documentType, r->received,
                      r->handler, prep ? QStringLiteral("-1") : r->docNo, mark, rid, r->seller);
        }
        // With 1000 paid and 600 and 300 given out, 100 is stored as a prepayment. An offset
        // brings in no new money, so it leaves no such row.
        const double remain = d.remainSum();
        if (!d.offset && remain > kTiny)
            ledgerRow(QString(), d.date, 0, QString(), s.prepaymentType, remain, d.operatorName, QStringLiteral("-1"),
                      QStringLiteral("N"), carriedConsumption(d), QString());

        // The documents this payment and the one it replaces touched: each keeps a row, then the
        // ledger rules (amount due, the received mirror, the state) are restored over them.
        QStringList touched = docs;
        for (const QString& doc : oldDocs)
            if (!touched.contains(doc))
                touched << doc;
        std::sort(touched.begin(), touched.end());
        // Documents in docs have just had a row written; those solely in the old payment may now
        // have none.
        for (const QString& doc : touched)
            if (!docs.contains(doc))
                keepDocumentRow(doc);
        RestoreDocuments(b, s.side, unit, touched);

        // An offset consumes the partner's open prepayment, oldest first.
        if (d.offset && consumed > kTiny)
            b.add(core::Statement(QStringLiteral("SettlementConsume"), prepaymentPieces()),
                  {unit, d.partner, s.prepaymentType, consumed});
    }
};

} // namespace

// Builds the statements without running them and without checking the draft; SaveSettlement calls
// CheckSettlement first.
SaveBatch BuildSettlementBatch(const SettlementDraft& d)
{
    Batcher bt{d, SideOf(d.side), unitOr(d.unit), {}};
    bt.build();
    return bt.b;
}

// A refused draft returns its message before a batch is built, so nothing in the database is
// touched.
SettlementOutcome SaveSettlement(const SettlementDraft& d)
{
    SettlementOutcome out;
    if (const auto refused = CheckSettlement(d)) {
        out.message = refused->message;
        return out;
    }
    const SaveBatch batch = BuildSettlementBatch(d);
    const SaveOutcome r = SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(batch); });
    out.ok = r.ok;
    out.number = r.no.trimmed().toInt();
    // A save counts as done when it also yields a positive number; text that is not a number
    // converts to 0 and is reported as failed.
    if (out.ok && out.number <= 0) {
        out.ok = false;
    }
    return out;
}

} // namespace finance
