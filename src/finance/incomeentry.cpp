/*
 * Reads, totals, checks and saves the income rows of one client and one income type.
 * ReadIncomeRows keeps each stored amount beside its editable text, and CheckIncome compares the
 * two to protect locked rows. CheckIncome also rewrites the cells into their clean form, so it has
 * to run before BuildIncomeBatch, and SaveIncome keeps that order. Rows for which counts() is
 * false are passed over in the totals, the row checks and the batch alike. Reads return nullopt on
 * failure, so an empty list means that nothing was found.
 */
#include "finance/incomeentry.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "finance/ledgerrules.h"
#include "shared/tools/expiryrules.h"

namespace finance {

namespace {

// Totals, lock tests and saved values all get their numbers from a cell through this function, so
// they agree on what a text is worth.
double amountOf(const QString& text) { return TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(text)); }

QString incomeText(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// A value that converts to a valid date is written in the program's date format; anything else
// gives its first ten characters, and null gives an empty text.
QString incomeDateText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.canConvert<QDateTime>() && v.toDateTime().isValid())
        return TMVarsFormat::DateToText(v.toDateTime().date());
    return v.toString().left(10);
}

// An unreadable date becomes a null value for the database, unlike inputDateValue, which falls
// back to today.
QVariant incomeDateValue(const QString& text)
{
    const QDate d = TMVarsFormat::StrToDateDef(text.trimmed());
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant inputDateValue(const QString& text)
{
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    return d.isValid() ? QVariant(d) : QVariant(QDate::currentDate());
}

// The type as the integer column takes it; -1 for a text that is none.
int typeKey(const QString& id)
{
    bool ok = false;
    const int v = id.trimmed().toInt(&ok);
    return ok ? v : -1;
}

// The tolerance covers only the rounding noise of doubles: 0.1 + 0.2 equals 0.3 here, but a
// difference of one cent counts as a change.
bool sameAmount(double a, double b) { return std::fabs(a - b) <= 0.000001; }

} // namespace

// The type is recognised by its name, not by its number, so renaming a type can change which rows
// carry their own amount due.
bool IncomeType::receivable() const { return name.contains(QStringLiteral("应收")); }

double OpenPrepayment::balance() const { return TMVarsFormat::RoundFen(prepaid - offset); }

// The totals start from zero on each call. After a refusal t holds only the unrounded sums of the
// rows before the refused one, so it is not to be shown.
std::optional<IncomeRefusal> RecalcIncomeTotals(QList<IncomeRow>& rows, double docOwed, bool balanceShown, IncomeTotals& t)
{
    t = IncomeTotals{};
    for (int i = 0; i < rows.size(); ++i) {
        IncomeRow& r = rows[i];
        if (!r.counts())
            continue;
        for (const int col : {int(IcOwed), int(IcReal)})
            if (!TMVarsFormat::NumWithinLimit(col == IcOwed ? r.owed : r.real))
                return IncomeRefusal{IncomeRefusal::Field::Cell, i, col, QStringLiteral("金额录入错误！"),
                                     IncomeRefusal::Kind::Warning};
        const double real = amountOf(r.real);
        const double offset = amountOf(r.offset);
        // The balance cell is rewritten only while the balance is shown; otherwise the text
        // already in the cell goes into the total below.
        if (balanceShown)
            r.balance = TMVarsFormat::FormatAmtPlain(real - offset);
        t.real += real;
        t.owed += amountOf(r.owed);
        t.offset += offset;
        t.balance += amountOf(r.balance);
    }
    // Rounding once after the loop keeps the noise of many additions out of the totals.
    t.real = TMVarsFormat::RoundFen(t.real);
    t.owed = TMVarsFormat::RoundFen(t.owed);
    t.offset = TMVarsFormat::RoundFen(t.offset);
    t.balance = TMVarsFormat::RoundFen(t.balance);
    // With 500 due on the document and rows of 200 and 120.50, 179.50 remains. The result is
    // negative when more was received than was due.
    t.remain = TMVarsFormat::RoundFen(docOwed - t.real);
    return std::nullopt;
}

// The draft is changed while it is checked: rows before a refused one already have their cells and
// dates rewritten when the refusal is returned.
std::optional<IncomeRefusal> CheckIncome(IncomeDraft& d)
{
    using F = IncomeRefusal::Field;
    using K = IncomeRefusal::Kind;
    const QString partner = QStringLiteral("往来单位");
    // The checks of the entry as a whole, in the window's order.
    const struct {
        bool refused;
        IncomeRefusal refusal;
    } whole[] = {
        {d.client.trimmed().isEmpty(), {F::Client, -1, -1, partner + QStringLiteral("不能为空！"), K::Info}},
        {d.clientName.trimmed().isEmpty(), {F::Client, -1, -1, partner + QStringLiteral("输入错误！"), K::Error}},
        {d.rows.isEmpty() || !d.rows.first().counts(), {F::Cell, 0, IcDate, QStringLiteral("收款日期不能为空！"), K::Info}},
    };
    // The conditions were all evaluated when the array was built; the last one therefore tests for
    // an empty list before it asks for the first row. The first refusal in the array wins.
    for (const auto& c : whole)
        if (c.refused)
            return c.refusal;

    for (int i = 0; i < d.rows.size(); ++i) {
        IncomeRow& r = d.rows[i];
        if (!r.counts())
            continue;
        for (const int col : {int(IcOwed), int(IcReal)})
            if (!TMVarsFormat::NumWithinLimit(col == IcOwed ? r.owed : r.real))
                return IncomeRefusal{F::Cell, i, col, QStringLiteral("金额输入错误！"), K::Error};
        // Cleaned only after the limit test, so a refused amount stays in its cell as the user
        // typed it.
        for (QString* cell : {&r.owed, &r.real, &r.offset, &r.balance})
            *cell = TMVarsFormat::CheckNumText(*cell);
        // Works on a copy, so a date that cannot be expanded leaves the cell as it was.
        QString date = r.date.trimmed();
        if (!TMVarsFormat::ExpandDateText(date)) {
            // With the date column hidden the row is not refused for its date; the text stays, and
            // incomeDateValue settles it on save.
            if (d.dateColumnShown)
                return IncomeRefusal{F::Cell, i, IcDate, TMVarsFormat::DateErrMsg, K::Error};
        } else {
            r.date = shared::CheckDateText(date);
        }
        // A row a receipt wrote, or a prepayment offsets used, keeps its amounts.
        if (r.saved()) {
            // The lock is worked out from the stored offset, not from the cell, so editing the
            // offset cannot lift it.
            const RowLock lock = RowLockOf({r.ledgerId.toInt(), r.paymentNo, r.storedOffset});
            // The amount due is compared only for receivable types, as the update writes it for no
            // others. On a locked row stored with 300 received, a new remark passes and 250 is
            // refused.
            const bool changed = !sameAmount(amountOf(r.real), r.storedReal) || !sameAmount(amountOf(r.offset), r.storedOffset)
                                 || (d.type.receivable() && !sameAmount(amountOf(r.owed), r.storedOwed));
            if (lock != RowLock::Free && changed)
                return IncomeRefusal{F::Cell, i, IcReal, RowLockMessage(Side::Receipt, lock), K::Warning};
        }
    }
    return std::nullopt;
}

// Returns nullopt when the row may go. A row never saved has no ledger entry to protect; a saved
// one must show nothing received and be free of locks, tested in that order.
std::optional<QString> IncomeRowDeleteRefusal(const IncomeRow& r)
{
    if (!r.saved())
        return std::nullopt;
    if (!sameAmount(amountOf(r.real), 0))
        return QStringLiteral("当前行已结算过，不能删除！");
    const RowLock lock = RowLockOf({r.ledgerId.toInt(), r.paymentNo, r.storedOffset});
    if (lock != RowLock::Free)
        return RowLockMessage(Side::Receipt, lock);
    return std::nullopt;
}

SaveBatch BuildIncomeBatch(const IncomeDraft& d)
{
    SaveBatch b;
    const QString unit = d.unit;
    const QString client = d.client.trimmed();
    // "-1" marks a row without a document. It is used for types that are not against a sale, and
    // also for those that are when no number was given.
    const QString doc = d.type.againstSale() && !d.docNo.trimmed().isEmpty() ? d.docNo.trimmed() : QStringLiteral("-1");
    const int type = typeKey(d.type.id);
    // The ledger's numbering lock, held to the commit: the rows below are numbered max + 1 under it.
    b.add(core::Statement(QStringLiteral("SettlementLock"), {QStringLiteral("SHOULDGET")}), {unit});
    if (d.type.borrowed())
        AddCounterpart(b, Side::Receipt, {unit, client, d.clientName, d.inputDate});

    // The placeholder for the amount due exists only for receivable types, so the value list of
    // the update below has to add the amount under the same condition; otherwise every later value
    // would shift by one column.
    const QString owedSet = d.type.receivable() ? QStringLiteral("sGet_Amt=?, ") : QString();
    const QString update = QStringLiteral("update aShouldGet set sGet_Date=?, ") + owedSet
                           + QStringLiteral("RidMark=?, Rid_Amt=?, GetRemark=?, Get_ComName=?, Cs_Seller=?, GetCheQue_No=?, "
                                            "EarnType_ID=?, sReal_Amt=?, HandleMan=? where ComUnit_ID=? and GetOrder_ID=?");
    // Fifteen columns are named here with fifteen placeholders. The insert binds two values more,
    // the unit twice, for the placeholders of the statement itself.
    const QString insert = core::Statement(
        QStringLiteral("SettlementLedgerRow"),
        {QStringLiteral("aShouldGet"), QStringLiteral("GetOrder_ID"),
         QStringLiteral("Get_ComName, GetCheQue_No, sGet_Date, sGet_Amt, GetRemark, EarnType_ID, sReal_Amt, HandleMan, "
                        "Input_Man, Input_Date, OutListNo, RidMark, Rid_Amt, Cs_Seller, ComeNo"),
         QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?")});
    for (int i = 0; i < d.rows.size(); ++i) {
        const IncomeRow& r = d.rows.at(i);
        if (!r.counts())
            continue;
        // Against a sale the first row carries the document's whole amount due and the others 0,
        // so the sum is not multiplied: 500 due over three rows gives 500, 0, 0. CheckIncome makes
        // sure that the first row counts.
        double owed = 0;
        if (d.type.againstSale())
            owed = i == 0 ? d.docOwed : 0;
        else if (d.type.receivable())
            owed = amountOf(r.owed);
        const double real = amountOf(r.real);
        if (r.saved()) {
            // The values follow the update's placeholders: the date, the optional amount due, the
            // remaining columns, and last the unit and row number of the where clause.
            QVariantList v{incomeDateValue(r.date)};
            if (d.type.receivable())
                v << owed;
            v << r.offsetMark.trimmed() << amountOf(r.offset) << r.remark << client << d.seller << r.invoice.trimmed() << type
              << real << r.handler.trimmed() << unit << r.ledgerId.trimmed().toInt();
            b.add(update, v);
        } else {
            // A new row starts with 0 offset, whatever its offset cell says, and with -1 as its
            // ComeNo.
            b.add(insert, {client, r.invoice.trimmed(), incomeDateValue(r.date), owed, r.remark, type, real, r.handler.trimmed(),
                           d.operatorName, inputDateValue(d.inputDate), doc, r.offsetMark.trimmed(), 0.0, d.seller, -1, unit, unit});
        }
    }
    // Added after the rows, so that the document is worked out with this entry included. Without a
    // document there is nothing to restore.
    if (doc != QLatin1String("-1"))
        RestoreDocuments(b, Side::Receipt, unit, {doc});
    return b;
}

// Takes the draft by reference because the check rewrites it. When ok is false and there is no
// refusal, the batch itself failed.
IncomeOutcome SaveIncome(IncomeDraft& d)
{
    IncomeOutcome out;
    out.refusal = CheckIncome(d);
    if (out.refusal)
        return out;
    const SaveBatch batch = BuildIncomeBatch(d);
    out.ok = SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(batch); }).ok;
    return out;
}

// ---- Reads

std::optional<QList<IncomeRow>> ReadIncomeRows(const QString& unit, const QString& client, const QString& typeId,
                                                const QString& docNo, const QString& defaultDate)
{
    // The columns are read by position below, so a column added in the middle shifts the numbers
    // given to q.value.
    QString sql = QStringLiteral("select GetOrder_ID, sGet_Date, sGet_Amt, sReal_Amt, Rid_Amt, GetCheQue_No, HandleMan, GetRemark, "
                                 "RidMark, ComeNo from aShouldGet where ComUnit_ID=? and Get_ComName=? and EarnType_ID=?");
    QVariantList v{unit, client.trimmed(), typeKey(typeId)};
    // Without a document number the rows of all the client's documents of this type are read.
    if (!docNo.trimmed().isEmpty()) {
        sql += QStringLiteral(" and OutListNo=?");
        v << docNo.trimmed();
    }
    sql += QStringLiteral(" order by GetOrder_ID");
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(q, sql, v))
        return std::nullopt;
    QList<IncomeRow> rows;
    while (q.next()) {
        IncomeRow r;
        r.ledgerId = incomeText(q.value(0));
        // These stored numbers stay untouched while the user edits the texts made from them;
        // CheckIncome needs them to see what changed.
        r.storedOwed = q.value(2).toDouble();
        r.storedReal = q.value(3).toDouble();
        r.storedOffset = q.value(4).toDouble();
        // A receivable with nothing received yet takes the receipt's date.
        const bool open = std::trunc(r.storedReal) == 0 && std::trunc(r.storedOwed) != 0;
        // The test for an open row drops the part behind the decimal point: 0 received of 80 due
        // takes the default date, while 20 received of 80 keeps the stored one.
        r.date = open ? defaultDate : incomeDateText(q.value(1));
        r.owed = TMVarsFormat::FormatAmtPlain(r.storedOwed);
        r.real = TMVarsFormat::FormatAmtPlain(r.storedReal);
        r.offset = TMVarsFormat::FormatAmtPlain(r.storedOffset);
        r.invoice = incomeText(q.value(5));
        r.handler = incomeText(q.value(6));
        r.remark = incomeText(q.value(7));
        r.offsetMark = incomeText(q.value(8));
        r.paymentNo = q.value(9).isNull() ? 0 : q.value(9).toInt();
        rows << r;
    }
    q.finish();
    return rows;
}

std::optional<QList<OpenPrepayment>> ReadOpenPrepayments(const QString& unit, const QString& client)
{
    // Prepayment rows belong to no document: the read stands on the (unit, document) index.
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    // coalesce lets a null Rid_Amt count as nothing used; a comparison with null would drop the
    // row. A prepayment of 1000 with 1000 used is left out, one with null or 400 used is listed.
    if (!TMVarsSql::OpenSql(q,
                            QStringLiteral("select GetOrder_ID, sGet_Date, sReal_Amt, Rid_Amt, GetCheQue_No, HandleMan, GetRemark "
                                           "from aShouldGet where ComUnit_ID=? and OutListNo='-1' and Get_ComName=? and EarnType_ID=4 "
                                           "and sReal_Amt<>coalesce(Rid_Amt, 0) order by GetOrder_ID"),
                            {unit, client.trimmed()}))
        return std::nullopt;
    QList<OpenPrepayment> rows;
    while (q.next()) {
        OpenPrepayment p;
        p.ledgerId = incomeText(q.value(0));
        p.date = incomeDateText(q.value(1));
        p.prepaid = q.value(2).toDouble();
        p.offset = q.value(3).toDouble();
        p.invoice = incomeText(q.value(4));
        p.handler = incomeText(q.value(5));
        p.remark = incomeText(q.value(6));
        rows << p;
    }
    q.finish();
    return rows;
}

// Gives an empty text both when the read fails and when the document has no header line, so a
// caller cannot tell the two apart.
QString ReadDocSeller(const QString& unit, const QString& docNo)
{
    QString seller;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select Co_Seller from aOutMemo where OutBase_No=? and ComUnit_ID=? and RowNo=1"),
                                {docNo.trimmed(), unit}, seller))
        return QString();
    return seller.trimmed();
}

} // namespace finance
