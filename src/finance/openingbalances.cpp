/*
 * Reads, checks and saves the opening balances of partners, which are ledger rows of type 0, for
 * the receipt and the payment side alike. ReadOpeningRows gives one editable row per partner, and
 * a row's key records whether it is already stored. CheckOpeningRows must run before SaveOpening,
 * since it normalises the number texts that the save converts. SaveOpening turns the rows into one
 * batch of updates and inserts and runs it in a single save scope. Table and column names come
 * from SettlementSide, so the steps are written once for both sides.
 */
#include "finance/openingbalances.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "core/gbk.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"

namespace finance {

namespace {

// Counted in GBK bytes, where a Chinese character takes two: 100 of them fill the limit, as do 200
// Latin letters.
constexpr int kOpeningRemarkBytes = 200;

QString openingUnit(const QString& unit) { return unit.isEmpty() ? TDBVarUnit::CurComUnit_ID : unit; }

// NULL becomes an empty text, and trimming lets partner codes from the ledger and the partner list
// match when one is padded.
QString openingText(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The partner list of a side.
struct PartnerList {
    QString table, id, name, category;
};

// These names are put into the SQL text itself and not bound, so they must stay fixed identifiers.
PartnerList partnerListOf(Side side)
{
    if (side == Side::Receipt)
        return {QStringLiteral("aClient"), QStringLiteral("Client_ID"), QStringLiteral("Client_Name"),
                QStringLiteral("ClientType_ID")};
    return {QStringLiteral("cSupplierCom"), QStringLiteral("SupplierCom_ID"), QStringLiteral("SupplierCom_Name"),
            QStringLiteral("SupplyType_ID")};
}

} // namespace

// Joins two reads in memory: the stored opening rows by partner code, then the partner list, which
// decides what is shown and in which order. A partner without a stored row gets an empty key and
// is later inserted. Returns nullopt when either read fails, and an empty list when no partner
// matches.
std::optional<QList<OpeningRow>> ReadOpeningRows(Side side, const QString& category, const QString& unit)
{
    const SettlementSide& s = SideOf(side);
    const PartnerList p = partnerListOf(side);
    const QString u = openingUnit(unit);

    // The first opening row of each partner: the smallest number.
    QHash<QString, OpeningRow> stored;
    {
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        const QString sql = QStringLiteral("select %1, %2, %3, %4, %5 from %6 where ComUnit_ID=? and %7=0 order by %2")
                                .arg(s.ledgerPartner, s.ledgerId, s.ledgerOwed, s.ledgerReal, s.ledgerRemark, s.ledgerTable,
                                     s.ledgerType);
        if (!TMVarsSql::OpenSql(q, sql, {u}))
            return std::nullopt;
        while (q.next()) {
            const QString code = openingText(q.value(0));
            // Rows arrive in ascending number, so the first one wins: of numbers 7 and 12 for one
            // partner, 7 is kept, and a later save updates only 7.
            if (stored.contains(code))
                continue;
            OpeningRow r;
            r.key = openingText(q.value(1));
            r.should = TMVarsFormat::FormatAmtPlain(q.value(2).toDouble());
            r.real = TMVarsFormat::FormatAmtPlain(q.value(3).toDouble());
            r.remark = openingText(q.value(4));
            stored.insert(code, r);
        }
        q.finish();
    }

    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    QString sql = QStringLiteral("select %1, %2 from %3 where ComUnit_ID=?").arg(p.id, p.name, p.table);
    QVariantList values{u};
    if (!category.isEmpty()) {
        sql += QStringLiteral(" and %1=?").arg(p.category);
        values << category;
    }
    sql += QStringLiteral(" order by ") + p.id;
    if (!TMVarsSql::OpenSql(q, sql, values))
        return std::nullopt;
    QList<OpeningRow> rows;
    while (q.next()) {
        const QString code = openingText(q.value(0));
        // value() returns a default row for a code that is not stored, which leaves the key empty.
        OpeningRow r = stored.value(code);
        r.code = code;
        r.name = openingText(q.value(1));
        rows << r;
    }
    q.finish();
    return rows;
}

// Writes the owed text of each counting row as it adds up. At the first amount due outside the
// limit it stops with badRow set, and the totals then cover only the rows before it.
OpeningTotals SumOpeningRows(QList<OpeningRow>& rows)
{
    OpeningTotals t;
    for (int i = 0; i < rows.size(); ++i) {
        OpeningRow& r = rows[i];
        if (!r.counts())
            continue;
        if (!TMVarsFormat::NumWithinLimit(r.should)) {
            t.badRow = i;
            return t;
        }
        const double should = TMVarsFormat::SafeStrToFloat(r.should);
        const double real = TMVarsFormat::SafeStrToFloat(r.real);
        // The rounded difference is both shown and added, so the total agrees with the column:
        // 100.50 due and 30.25 received give 70.25.
        const double owed = TMVarsFormat::RoundFen(should - real);
        r.owed = TMVarsFormat::FormatAmtPlain(owed);
        t.should += should;
        t.real += real;
        t.owed += owed;
    }
    // Rounded once more because adding doubles leaves small remainders, as 0.1 + 0.2 does.
    t.should = TMVarsFormat::RoundFen(t.should);
    t.real = TMVarsFormat::RoundFen(t.real);
    t.owed = TMVarsFormat::RoundFen(t.owed);
    return t;
}

// Returns the first refusal with its field and row, or nullopt when all rows pass. It also changes
// the rows: those before a refused one have already been normalised.
std::optional<OpeningRefusal> CheckOpeningRows(Side side, QList<OpeningRow>& rows)
{
    const SettlementSide& s = SideOf(side);
    using F = OpeningRefusal::Field;
    // An empty list or a first row without a code means that no partner was chosen.
    if (rows.isEmpty() || rows.first().code.trimmed().isEmpty())
        return OpeningRefusal{F::Code, 0, QStringLiteral("请双击光标所在处选择") + s.partnerWord + QStringLiteral("！")};
    for (int i = 0; i < rows.size(); ++i) {
        OpeningRow& r = rows[i];
        if (r.name.trimmed().isEmpty())
            continue;
        // What the check passes is what the save writes.
        const bool shouldTyped = !r.should.trimmed().isEmpty();
        // Noted before CheckNumText rewrites the texts, so that a field left blank is not refused
        // as a wrong number.
        const bool realTyped = !r.real.trimmed().isEmpty();
        r.should = TMVarsFormat::CheckNumText(r.should);
        r.real = TMVarsFormat::CheckNumText(r.real);
        r.owed = TMVarsFormat::CheckNumText(r.owed);
        if (shouldTyped && !TMVarsFormat::NumWithinLimit(r.should))
            return OpeningRefusal{F::Should, i, s.owedWord + QStringLiteral("录入错误！"), true};
        if (realTyped && !TMVarsFormat::NumWithinLimit(r.real))
            return OpeningRefusal{F::Real, i, s.realWord + QStringLiteral("录入错误！"), true};
        if (gbk::byteLength(r.remark) > kOpeningRemarkBytes)
            return OpeningRefusal{F::Remark, i, QStringLiteral("备注超长，最长200位！")};
    }
    return std::nullopt;
}

// Returns index pairs counted from 0, the earlier row first. Three counting rows with one code
// give (0,1), (0,2) and (1,2).
QList<std::pair<int, int>> DuplicateOpeningRows(const QList<OpeningRow>& rows)
{
    QList<std::pair<int, int>> pairs;
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows[i].counts())
            continue;
        const QString code = rows[i].code.trimmed();
        for (int j = i + 1; j < rows.size(); ++j)
            if (rows[j].code.trimmed() == code)
                pairs.append({i, j});
    }
    return pairs;
}

// The row numbers are shown as passed, whereas DuplicateOpeningRows counts from 0.
QString DuplicateOpeningQuestion(Side side, int row, int laterRow, const QString& name)
{
    return QStringLiteral("第") + QString::number(row) + QStringLiteral("行和") + QString::number(laterRow)
           + QStringLiteral("行的") + SideOf(side).partnerWord + QStringLiteral("重复，\r\n均为") + name
           + QStringLiteral("，继续吗？");
}

// Only assembles statements and touches no data. Their order matters: the numbering lock if there
// are inserts, then the updates, then the inserts.
SaveBatch BuildOpeningBatch(const OpeningDraft& d)
{
    const SettlementSide& s = SideOf(d.side);
    const QString unit = openingUnit(d.unit);
    const bool receipt = d.side == Side::Receipt;
    // These point into d.rows, so they hold only while the draft is unchanged, which the const
    // reference ensures here.
    QList<const OpeningRow*> updates, inserts;
    for (const OpeningRow& r : d.rows) {
        if (!r.counts())
            continue;
        (r.key.trimmed().isEmpty() ? inserts : updates) << &r;
    }
    // Stored rows are written in ascending number, so that two workstations wait for each other.
    std::stable_sort(updates.begin(), updates.end(),
                     [](const OpeningRow* a, const OpeningRow* b) { return a->key.toInt() < b->key.toInt(); });

    SaveBatch b;
    // The ledger's numbering lock first, held to the commit: the numbers below are this save's alone.
    if (!inserts.isEmpty())
        b.add(core::Statement(QStringLiteral("SettlementLock"),
                              {receipt ? QStringLiteral("SHOULDGET") : QStringLiteral("SUPPLIERPAY")}),
              {unit});
    // An update renews the handler but leaves Input_Man, Input_Date and the ledger date as first
    // entered.
    const QString update = QStringLiteral("update %1 set %2=?, %3=?, %4=?, %5=?, HandleMan=? where ComUnit_ID=? and %6=?")
                               .arg(s.ledgerTable, s.ledgerOwed, s.ledgerRemark, s.ledgerPartner, s.ledgerReal, s.ledgerId);
    for (const OpeningRow* r : updates)
        b.add(update, {TMVarsFormat::SafeStrToFloat(r->should), r->remark, r->code.trimmed(),
                       TMVarsFormat::SafeStrToFloat(r->real), d.handler, unit, r->key.trimmed().toInt()});

    // This list and the values built for each insert below must match position by position; a
    // column added here needs its value at the same place there.
    QStringList columns{s.ledgerPartner, s.ledgerCheque, s.ledgerDate, s.ledgerOwed, s.ledgerRemark, s.ledgerType,
                        s.ledgerReal, QStringLiteral("HandleMan"), QStringLiteral("Input_Man"), QStringLiteral("Input_Date"),
                        s.ledgerDoc, s.ledgerRidMark, s.ledgerRidAmt, s.headerNo};
    if (!s.ledgerSeller.isEmpty())
        columns << s.ledgerSeller;
    // One mark per column: 14 without a seller column, 15 with it.
    const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    const QString insert = core::Statement(QStringLiteral("SettlementLedgerRow"),
                                           {s.ledgerTable, s.ledgerId, columns.join(QStringLiteral(", ")), marks});
    const QDate inputDate = d.sysDate.isValid() ? d.sysDate : QDate::currentDate();
    for (const OpeningRow* r : inserts) {
        // Type 0 is what ReadOpeningRows selects by. Document "-1" stands for none, and
        // RestoreDocuments drops that number.
        QVariantList v{r->code.trimmed(), QString(), d.logDate, TMVarsFormat::SafeStrToFloat(r->should), r->remark, 0,
                       TMVarsFormat::SafeStrToFloat(r->real), d.handler, d.operatorName, inputDate,
                       QStringLiteral("-1"), QString(), 0, -1};
        if (!s.ledgerSeller.isEmpty())
            v << QString();
        // The unit is bound twice more for the SettlementLedgerRow statement itself, after the
        // values of the listed columns.
        v << unit << unit;
        b.add(insert, v);
    }
    return b;
}

// A draft without counting rows has nothing to write and counts as saved, without opening a save
// scope.
bool SaveOpening(const OpeningDraft& d)
{
    const SaveBatch batch = BuildOpeningBatch(d);
    if (batch.isEmpty())
        return true;
    return SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(batch); }).ok;
}

} // namespace finance
