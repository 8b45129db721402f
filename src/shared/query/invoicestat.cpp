/*
 * Computes invoice quantities per partner key and goods and rewrites rInvoiceNum with them in one
 * transaction. RunInvoiceStat reads keys and sums into memory, drops the keys that the conditions
 * do not select, reads the delivered quantities separately for a line-date range, and only then
 * clears and fills the table. The statements are matched through the text made by invoiceStatKey,
 * so each must select the key columns first and in the same order. Table and column names of the
 * side are pasted into the SQL, while the unit and the dates are bound.
 */
#include "shared/query/invoicestat.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"

namespace shared {

namespace {

// Returned is kept as a positive number although return rows carry a negative InVoice_Num.
struct InvoiceKeySums {
    double delivered = 0;
    double invoiced = 0;
    double returned = 0;
};

// One key's columns (partner columns, then goods) as one text.
QString invoiceStatKey(const QSqlQuery& q, int columns)
{
    QStringList parts;
    for (int i = 0; i < columns; ++i)
        parts << q.value(i).toString().trimmed();
    // The control character keeps neighbouring values apart: without it "1" and "23" would give
    // the same key as "12" and "3".
    return parts.join(QChar(0x1f));
}

// Returns false so that a caller can report and leave in one expression.
bool invoiceStatFail(QSqlQuery& q, const QString& sql)
{
    TMVarsSql::ReportReadError(sql, q);
    return false;
}

// Values are bound by position and must follow the order of the question marks. False means the
// error has already been reported, so the caller only has to roll back. Forward-only must be set
// before the query runs and allows a single pass over the rows.
bool invoiceStatOpen(QSqlQuery& q, const QString& sql, const QVariantList& values)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return invoiceStatFail(q, sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec() || invoiceStatFail(q, sql);
}

// A key column's value as stored: trimmed, a missing one kept missing.
QVariant invoiceStatKeyValue(const QVariant& v)
{
    return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.toString().trimmed());
}

} // namespace

SqlTerm InvoiceFillConditions(const InvoiceStatSide& side, const QueryConditions& conditions)
{
    // With the columns A and B the pattern is \b(A|B)\b: a term naming b is left out, one naming
    // only AB stays. An empty list would give a pattern that matches at any word boundary, which
    // is why emptiness is tested before matching.
    const QRegularExpression own(QStringLiteral("\\b(%1)\\b").arg(side.workOnlyColumns.join(QLatin1Char('|'))),
                                 QRegularExpression::CaseInsensitiveOption);
    SqlTerm out;
    // Each entry is one and-term (or-conditions are merged into the entry before them).
    for (int i = 0; i < conditions.count(); ++i)
        if (side.workOnlyColumns.isEmpty() || !own.match(conditions.at(i).term.sql).hasMatch())
            out += conditions.at(i).term;
    return out;
}

// Done means committed, Cancelled that the progress function returned false, Failed that a
// database step went wrong; the last two roll back.
InvoiceStatResult RunInvoiceStat(const InvoiceStatSide& side, const InvoiceStatRequest& request,
                                 const InvoiceStatProgress& progress)
{
    // Without a progress function the run always continues.
    auto report = [&progress](int percent, const QString& goods) { return !progress || progress(percent, goods); };
    QSqlDatabase db = TMVarsSql::Connection();
    if (!db.transaction()) {
        TMVarsMsg::ShowError(db.lastError().text());
        return InvoiceStatResult::Failed;
    }
    auto fail = [&db] {
        db.rollback();
        return InvoiceStatResult::Failed;
    };
    auto cancel = [&db] {
        db.rollback();
        return InvoiceStatResult::Cancelled;
    };
    if (!report(20, QString()))
        return cancel();

    // One pass over the unit's invoices: every key with its names and its sums within the range
    // (delivered over the invoice range: each line once, by its first invoice row).
    const int keyColumns = int(side.lineKeys.size()) + 1;
    const bool byLine = request.byLineDate;
    // This text appears three times in the sums statement, so its two dates are bound three times.
    const QString inRange =
        (byLine ? QStringLiteral("l.") + side.lineDate : QStringLiteral("b.InVoice_Date")) + QStringLiteral(" between ? and ? ");
    const QString lineNum = QStringLiteral("l.") + side.lineNum;
    QStringList keyAliases, keyGroup;
    // Side columns get the neutral names k0, k1 and so on, which lets partnerJoin refer to them.
    // Keys A and B give "l.A k0,l.B k1" inside and "g.k0,g.k1" outside.
    for (int i = 0; i < side.lineKeys.size(); ++i) {
        keyAliases << QStringLiteral("l.%1 k%2").arg(side.lineKeys[i]).arg(i);
        keyGroup << QStringLiteral("l.") + side.lineKeys[i];
    }
    QStringList outerKeys;
    for (int i = 0; i < side.lineKeys.size(); ++i)
        outerKeys << QStringLiteral("g.k%1").arg(i);
    // The range sits in the case expressions and not in the where clause, so a key without
    // invoices in the range stays, with zero sums. RowNo=1 counts a line once: a line of 10
    // invoiced as 4 and 6 gives Recv 10 and Inv 10, not Recv 20. A row of -3 adds 3 to Back and
    // nothing to Inv.
    const QString sumsSql =
        QStringLiteral("select %1,g.Material_ID,%2,m.Material_Name,m.Material_Pattern,g.Recv,g.Inv,g.Back from (select %3,"
                       "b.Material_ID, sum(case when %4and b.RowNo=1 and %5>0 then %5 else 0 end) Recv,"
                       " sum(case when %4and b.InVoice_Num>0 then b.InVoice_Num else 0 end) Inv,"
                       " sum(case when %4and b.InVoice_Num<0 then -b.InVoice_Num else 0 end) Back"
                       " from %6 b join %7 l on l.ComUnit_ID=b.ComUnit_ID and %8 where b.ComUnit_ID=?"
                       " group by %9,b.Material_ID) g %10 left join aMaterial m on m.Material_ID=g.Material_ID")
            .arg(outerKeys.join(QLatin1Char(',')), side.partnerColumns.join(QLatin1Char(',')),
                 keyAliases.join(QLatin1Char(',')), inRange, lineNum, side.invoiceTable, side.lineTable, side.lineJoin,
                 keyGroup.join(QLatin1Char(',')))
            .arg(side.partnerJoin);
    // The order of values must match the leading columns of the insert further down.
    struct KeyRow {
        QString key;
        QString goods;
        QVariantList values;  // key columns, partner names, goods ID, name and pattern
    };
    QList<KeyRow> rows;
    QHash<QString, InvoiceKeySums> sums;
    {
        QSqlQuery q(db);
        QVariantList values;
        // Follows the question marks: three date pairs in the select list, the unit of the
        // invoices, then the unit inside partnerJoin.
        for (int i = 0; i < 3; ++i)
            values << QVariant(request.begin) << QVariant(request.end);
        values << request.unit << request.unit;
        if (!invoiceStatOpen(q, sumsSql, values))
            return fail();
        const int names = int(side.partnerColumns.size());
        while (q.next()) {
            KeyRow row;
            row.key = invoiceStatKey(q, keyColumns);
            row.goods = q.value(keyColumns - 1).toString().trimmed();
            for (int i = 0; i < keyColumns - 1; ++i)
                row.values << invoiceStatKeyValue(q.value(i));
            for (int i = 0; i < names; ++i)
                row.values << q.value(keyColumns + i);
            row.values << row.goods << q.value(keyColumns + names) << q.value(keyColumns + names + 1);
            // With two partner keys and one name column, keyColumns is 3: columns 0 to 2 are the
            // key, 3 the name, 4 and 5 the goods name and pattern, and the sums start at 6.
            const int at = keyColumns + names + 2;
            // For a line-date range the delivered sum starts at zero, since the separate pass
            // below adds it up from the lines themselves.
            sums.insert(row.key, {byLine ? 0.0 : q.value(at).toDouble(), q.value(at + 1).toDouble(),
                                  q.value(at + 2).toDouble()});
            rows.append(row);
        }
        q.finish();
    }
    if (!report(25, QString()))
        return cancel();

    // Conditions keep the keys of the invoices they select.
    const SqlTerm fill = InvoiceFillConditions(side, request.conditions);
    if (!fill.isEmpty()) {
        // The unit is bound last because its question mark follows those of the conditions.
        const QString keySql = QStringLiteral(" select distinct %1,Material_ID from %2 where 1=1 ")
                                   .arg(side.viewKeys.join(QLatin1Char(',')), side.view)
                               + fill.sql + QStringLiteral(" and ComUnit_ID=? ");
        QSqlQuery q(db);
        if (!invoiceStatOpen(q, keySql, fill.values + QVariantList{request.unit}))
            return fail();
        QSet<QString> chosen;
        while (q.next())
            chosen.insert(invoiceStatKey(q, keyColumns));
        q.finish();
        // Only rows decides what is written; sums of dropped keys may stay in the hash.
        rows.removeIf([&chosen](const KeyRow& r) { return !chosen.contains(r.key); });
    }
    if (!report(28, QString()))
        return cancel();

    // Delivered over the line range: every line of the key within the unit. Few partners with many
    // lines each: the lines grouped in one scan; many partners with few lines each: read key by key
    // through the lines' partner index in the server (the keys are far fewer than the lines).
    if (byLine) {
        const QString keys = QString(outerKeys.join(QLatin1Char(','))).replace(QStringLiteral("g."), QStringLiteral("k."));
        QStringList innerKeys, match;
        for (int i = 0; i < side.lineKeys.size(); ++i) {
            innerKeys << QStringLiteral("l.%1 k%2").arg(side.lineKeys[i]).arg(i);
            // Unlike "=", this also matches null with null, so lines without a partner value still
            // meet their key.
            match << QStringLiteral("d.%1 is not distinct from k.k%2").arg(side.lineKeys[i]).arg(i);
        }
        // Adding 0 leaves the date as it is but turns the test into an expression, so an index on
        // the plain date column is not used for it and the partner index can lead.
        const QString lineSql =
            side.lineSumsByKey
                ? QStringLiteral("select %1,k.Material_ID,sum(d.%2) from (select distinct %3,b.Material_ID from %4 b join %5 l"
                                 " on l.ComUnit_ID=b.ComUnit_ID and %6 where b.ComUnit_ID=?) k join %5 d on d.ComUnit_ID=? and ")
                          .arg(keys, side.lineNum, innerKeys.join(QLatin1Char(',')), side.invoiceTable, side.lineTable,
                               side.lineJoin)
                      + match.join(QStringLiteral(" and "))
                      + QStringLiteral(" and d.Material_ID=k.Material_ID where d.%1>0 and d.%2+0 between ? and ?"
                                       " group by %3,k.Material_ID")
                            .arg(side.lineNum, side.lineDate, keys)
                : QStringLiteral("select %1,Material_ID,sum(%2) from %3 where ComUnit_ID=? and %2>0 and %4 between ? and ?"
                                 " group by %1,Material_ID")
                      .arg(side.lineKeys.join(QLatin1Char(',')), side.lineNum, side.lineTable, side.lineDate);
        // The keyed form tests the unit twice, once for the invoices and once for the lines.
        const QVariantList values = side.lineSumsByKey
                                        ? QVariantList{request.unit, request.unit, request.begin, request.end}
                                        : QVariantList{request.unit, request.begin, request.end};
        QSqlQuery q(db);
        if (!invoiceStatOpen(q, lineSql, values))
            return fail();
        while (q.next()) {
            // Lines whose key has no invoice are skipped. Adding instead of assigning matters
            // because keys are trimmed here, so two groups of the server may fall on one key.
            auto it = sums.find(invoiceStatKey(q, keyColumns));
            if (it != sums.end())
                it->delivered += q.value(keyColumns).toDouble();
        }
        q.finish();
    }
    if (!report(30, QString()))
        return cancel();

    // The table emptied and filled row by row; a failed clearing ends the run.
    QSqlQuery clear(db);
    // Runs inside the transaction, so a later failure or stop brings the old rows back. The comma
    // first reports the error, then rolls back and returns Failed.
    if (!clear.exec(QStringLiteral("delete from rInvoiceNum")))
        return invoiceStatFail(clear, QStringLiteral("delete from rInvoiceNum")), fail();
    const QStringList columns = side.workKeys + side.workPartnerColumns
                                + QStringList{"Material_ID", "Material_Name", "Material_Pattern", "PerOut_Num",
                                              "InVoice_Num", "InVoice_UnNum", "InVoice_BackNum"};
    const QString insertSql = QStringLiteral("insert into rInvoiceNum(%1) values (%2)")
                                  .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    QSqlQuery insert(db);
    if (!insert.prepare(insertSql))
        return invoiceStatFail(insert, insertSql), fail();
    const int count = int(rows.size());
    // Fifteen significant digits remove binary noise from the sums: 0.1+0.2 is written as 0.3.
    auto num = [](double v) {
        return TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(QString::number(v, 'g', 15)));
    };
    for (int i = 0; i < count; ++i) {
        const KeyRow& row = rows[i];
        // The rows share the span from 30 to 100: the 50th of 200 reports 30 + 3500/200 = 47, by
        // integer division.
        if (!report(30 + 70 * (i + 1) / qMax(1, count), row.goods))
            return cancel();
        const InvoiceKeySums& s = sums[row.key];
        // Returned goods count as not invoiced again: 10 delivered, 8 invoiced and 3 returned
        // leave 5.
        const QVariantList values = row.values
                                    + QVariantList{num(s.delivered), num(s.invoiced),
                                                   num(s.delivered - s.invoiced + s.returned), num(s.returned)};
        for (int v = 0; v < values.size(); ++v)
            insert.bindValue(v, values[v]);
        if (!insert.exec())
            return invoiceStatFail(insert, insertSql), fail();
    }
    if (!db.commit()) {
        TMVarsMsg::ShowError(db.lastError().text());
        db.rollback();
        return InvoiceStatResult::Failed;
    }
    return InvoiceStatResult::Done;
}

} // namespace shared
