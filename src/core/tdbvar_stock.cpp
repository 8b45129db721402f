// Stock on hand from the lots, reservations, last sales price and the payment-state statements.
// A lot (aAuditor row) holds In_Num - Out_Num; a sales-out line (aOutMemo row) took PerOut_Num.

#include <cmath>
#include <optional>

#include <QDate>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include "core/schema/schemacatalog.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"
#include "core/setup.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/tdbvar_quote.h"

namespace {

// Builds SQL over aAuditor, aOutMemo and aHold and turns the answers into texts for stock,
// reservations, prices and payment codes. Small helpers give conditions that begin with " and ",
// or nothing, so they can be appended to a where clause; the stock and hold reads keep to
// TDBVarUnit::CurComUnit_ID. A failed read stays distinct from "0" all the way to the caller.
// TMVarsSql::RowValues is shared by the multi-column reads, so its values must be taken before the
// next one runs. The stock and hold Get routines answer goods codes starting with "FW" without
// counting any rows.
bool isServiceItem(const QString& goods) { return goods.startsWith(QLatin1String("FW")); }


// Exact match: "y" or "Y " counts as no.
bool isYes(const QString& flag) { return flag == QLatin1String("Y"); }

// Lots count only once audited when stock-in needs an audit.
QString inAuditTerm(const QString& alias = QString())
{
    // The alias brings its own dot: "a." gives " and a.Audit_State='V' ".
    return isYes(SysPara.Need_InAudit) ? QStringLiteral(" and ") + alias + QStringLiteral("Audit_State='V' ")
                                       : QString();
}

QString storeTerm(const QString& store)
{
    return store.trimmed().isEmpty() ? QString() : QStringLiteral(" and StorePos_ID=") + q(store) + QLatin1Char(' ');
}

QString batchTerm(const QString& batch, const QString& alias = QString())
{
    const QString b = batch.trimmed();
    return b.isEmpty() ? QString() : QStringLiteral(" and ") + alias + QStringLiteral("Batch_No=") + q(b) + QLatin1Char(' ');
}

QString unitTerm(const QString& unit) { return QStringLiteral(" and ComUnit_ID=") + q(unit) + QLatin1Char(' '); }

// Quantity text; blank (zero shown as nothing, or no row) reads "0".
QString numText(double value)
{
    const QString s = TMVarsFormat::FormatNum(value);
    return s.isEmpty() ? QStringLiteral("0") : s;
}

QString amtText(double value)
{
    const QString s = TMVarsFormat::FormatAmtPlain(value);
    return s.isEmpty() ? QStringLiteral("0") : s;
}

// The number a query reads; nothing when the query failed (the failure has been shown).
std::optional<double> sqlNumber(const QString& sql)
{
    QString v;
    if (!TMVarsSql::GetSqlValue(sql, v))
        return std::nullopt;
    return TMVarsFormat::SafeStrToFloat(v);
}

std::optional<QString> numText(std::optional<double> value)
{
    if (!value)
        return std::nullopt;
    // The dereferenced double selects the other overload, so this does not call itself; a failed
    // read never turns into "0".
    return numText(*value);
}

// A lot whose Out_Num was never written still holds its whole quantity.
const QString kLotLeft = QStringLiteral("In_Num-coalesce(Out_Num,0)");

// One row of sums over `from`: column k sums `amount` over the rows of goods[k]. The codes are
// compared by the back-end (its collation and padding), as a query per goods compares them.
QString goodsSumsSql(const QString& amount, const QStringList& goods, const QString& from, const QString& where)
{
    // For goods A and B the select list is sum(case when Material_ID='A' then ... end),sum(case
    // when Material_ID='B' then ... end). Without an else, goods with no rows give null. A
    // repeated code gets a column each time, which keeps position k valid. The list must not be
    // empty: both the select list and the in (...) would be blank.
    QStringList sums, codes;
    sums.reserve(goods.size());
    codes.reserve(goods.size());
    for (const QString& g : goods) {
        const QString code = q(g);
        sums << QStringLiteral("sum(case when Material_ID=") + code + QStringLiteral(" then ") + amount + QStringLiteral(" end)");
        codes << code;
    }
    // No group by, so the back-end returns exactly one row even when nothing matches.
    return QStringLiteral(" select ") + sums.join(QLatin1Char(',')) + QStringLiteral(" from ") + from
           + QStringLiteral(" where Material_ID in (") + codes.join(QLatin1Char(',')) + QStringLiteral(") ") + where;
}

// The unit tested on the rows the goods codes found: a look-up by the unit's index would read
// every row of the unit beside the few of the goods.
QString goodsUnitTerm()
{
    // "or 1=0" is always false and leaves the matching rows the same as with unitTerm; it is there
    // for the query plan only, and tidying it away would undo that.
    return QStringLiteral(" and (ComUnit_ID=") + q(TDBVarUnit::CurComUnit_ID) + QStringLiteral(" or 1=0) ");
}

// "Paid" and "amount" as typed: thousands separators are not part of the number.
double typedNumber(const QString& text)
{
    return TMVarsFormat::SafeStrToFloat(QString(text).remove(TMVarsFormat::ThousandSep).remove(QLatin1Char(',')));
}

QString payStateSql(const QString& unit, const QString& table, const QString& noColumn, const QString& docNo, const QString& amount,
                    const QString& paid)
{
    const double amt = typedNumber(amount);
    const double pay = typedNumber(paid);
    const QString head = QStringLiteral(" update ") + table + QStringLiteral(" set AmtMode_ID=");
    const QString cond = QStringLiteral(" where ") + noColumn + QStringLiteral(" =") + q(docNo)
                         + QStringLiteral(" and ComUnit_ID=") + q(unit);
    // Amount 100 with 40 or 120 paid gives code 0: a non-zero payment that differs from the amount
    // by more than the tolerance. The tolerance absorbs floating-point noise in the comparison.
    if (std::fabs(pay - amt) > 0.000001 && pay != 0)
        return head + QStringLiteral("0") + cond + QLatin1Char(';');
    // Amount 100 with 0 paid passes the test above through pay != 0 and gets code 5 here; amount 0
    // with 0 paid does too.
    if (pay <= 0.000001)
        return head + QStringLiteral("5") + cond + QLatin1Char(';');
    // Amount 100 with 100 paid gives 1, but only on lines now at 0 or 5; a line with some other
    // code keeps it. The two updates above overwrite whatever is there.
    return head + QStringLiteral("1") + cond + QStringLiteral(" and (AmtMode_ID=0 or AmtMode_ID=5);");
}

} // namespace

std::optional<QString> TDBVarStock::GetStockNum(const QString& goods, const QString& store)
{
    if (isServiceItem(goods))
        return QStringLiteral("0");
    return numText(sqlNumber(StockNumSql(QStringLiteral("sum(") + kLotLeft + QLatin1Char(')'), goods, store, {}, {})));
}

std::optional<QStringList> TDBVarStock::GetStockNums(const QStringList& goods, const QString& store)
{
    QSqlQuery query(TMVarsSql::Connection());
    // Sums the whole unit, not just the requested goods, so the cost depends on the unit's lots
    // and not on the length of the list.
    const QString sql = QStringLiteral(" select Material_ID,sum(") + kLotLeft + QStringLiteral(") from aAuditor where 1=1 ")
                        + unitTerm(TDBVarUnit::CurComUnit_ID) + inAuditTerm() + storeTerm(store) + QStringLiteral(" group by Material_ID");
    if (!TMVarsSql::OpenSql(query, sql))
        return std::nullopt;
    QHash<QString, double> held;
    // Both sides of the look-up are trimmed, so padding in a fixed-width column does not hide a
    // match. Beyond that the match is exact, while StockNumsSql leaves the comparison to the
    // back-end.
    while (query.next())
        held.insert(query.value(0).toString().trimmed(), query.value(1).toDouble());
    // The sums are worked out while the rows are fetched: a failure there is a failed read too.
    if (query.lastError().isValid()) {
        TMVarsSql::ReportReadError(sql, query);
        return std::nullopt;
    }
    query.finish();
    QStringList nums;
    nums.reserve(goods.size());
    // held.value() gives 0 for goods without a lot, so each requested code gets its text and the
    // positions agree with `goods`.
    for (const QString& g : goods)
        nums << (isServiceItem(g) ? QStringLiteral("0") : numText(held.value(g.trimmed())));
    return nums;
}

bool TDBVarStock::GetStockNumAmt(const QString& goods, const QString& store, QString& num, QString& amount)
{
    if (isServiceItem(goods)) {
        num = amount = QStringLiteral("0");
        return true;
    }
    // Emptied first, so a failed read leaves no old figures with the caller.
    num.clear();
    amount.clear();
    if (!TMVarsSql::GetSqlValues(StockNumSql(QStringLiteral("sum(") + kLotLeft + QStringLiteral("),sum((") + kLotLeft
                                                 + QStringLiteral(")*Unit_Price)"),
                                             goods, store, {}, {})))
        return false;
    const QStringList& v = TMVarsSql::RowValues;
    num = numText(TMVarsFormat::SafeStrToFloat(v.value(0)));
    amount = amtText(TMVarsFormat::SafeStrToFloat(v.value(1)));
    return true;
}

std::optional<QString> TDBVarStock::GetBatchStockNum(const QString& goods, const QString& store, const QString& batch)
{
    if (isServiceItem(goods))
        return QStringLiteral("0");
    return numText(sqlNumber(StockNumSql(QStringLiteral("sum(") + kLotLeft + QLatin1Char(')'), goods, store, {}, batch)));
}

std::optional<QString> TDBVarStock::GetStockNumWhere(const QString& goods, const QString& store,
                                                const QString& where, const QString& batch)
{
    if (isServiceItem(goods))
        return QStringLiteral("0");
    // `where` goes in unquoted between the unit and audit conditions, so it must begin with "and"
    // unless it is empty. An "or" inside it needs brackets, since it would otherwise reach past
    // the goods and unit conditions.
    return numText(sqlNumber(StockNumSql(QStringLiteral("sum(") + kLotLeft + QLatin1Char(')'), goods, store, where, batch)));
}

std::optional<QString> TDBVarStock::GetRowStockNum(const QString& goods, const QString& listNo, const QString& inWareNo)
{
    if (isServiceItem(goods) || listNo.trimmed().isEmpty())
        return QStringLiteral("0");
    // The lot is found by List_No and InWare_No within the unit; `goods` serves only the service
    // test above, whereas GetRowOutNum also puts it into the query.
    const QString sql = QStringLiteral(" select sum(") + kLotLeft + QStringLiteral(") from aAuditor where List_No=")
                        + q(listNo.trimmed()) + QStringLiteral(" and InWare_No=") + q(inWareNo) + QLatin1Char(' ')
                        + unitTerm(TDBVarUnit::CurComUnit_ID) + inAuditTerm();
    return numText(sqlNumber(sql));
}

std::optional<QString> TDBVarStock::GetRowOutNum(const QString& goods, const QString& listNo, const QString& inWareNo)
{
    if (isServiceItem(goods) || listNo.trimmed().isEmpty())
        return QStringLiteral("0");
    const QString sql = QStringLiteral(" select Out_Num from aAuditor where Material_ID=") + q(goods)
                        + QLatin1Char(' ') + unitTerm(TDBVarUnit::CurComUnit_ID) + QStringLiteral(" and List_No=") + q(listNo.trimmed())
                        + QStringLiteral(" and InWare_No=") + q(inWareNo) + QLatin1Char(' ') + inAuditTerm();
    return numText(sqlNumber(sql));
}

QString TDBVarStock::StockNumSql(const QString& selectList, const QString& goods, const QString& store,
                            const QString& where, const QString& batch)
{
    return QStringLiteral(" select ") + selectList + QStringLiteral(" from aAuditor where Material_ID=") + q(goods)
           + QLatin1Char(' ') + unitTerm(TDBVarUnit::CurComUnit_ID) + where + inAuditTerm() + storeTerm(store) + batchTerm(batch);
}

QString TDBVarStock::StockNumsSql(const QStringList& goods, const QString& store, const QString& batch)
{
    return goodsSumsSql(kLotLeft, goods, QStringLiteral("aAuditor"),
                        goodsUnitTerm() + inAuditTerm() + storeTerm(store) + batchTerm(batch));
}

QStringList TDBVarStock::StockAtDateSql(bool withAmounts, const QString& date, const QString& goods, const QString& store,
                                   const QString& listNo, const QString& inWareNo, const QString& batch)
{
    // Issues follow NeedAudit while receipts follow Need_InAudit, so one side can be limited to
    // audited rows without the other.
    const QString outAudit = isYes(SysPara.NeedAudit) ? QStringLiteral(" and a.Audit_State='V' ") : QString();
    QString inLot, outLot;
    // One lot is named by different columns on each side: List_No and InWare_No where it came in,
    // OutList_No and OutInWare_No on the lines that drew from it. A blank listNo leaves both
    // queries at the level of the goods and ignores inWareNo.
    if (!listNo.trimmed().isEmpty()) {
        inLot = QStringLiteral(" and a.List_No=") + q(listNo.trimmed()) + QStringLiteral(" and a.InWare_No=")
                + q(inWareNo) + QLatin1Char(' ');
        outLot = QStringLiteral(" and a.OutList_No=") + q(listNo.trimmed()) + QStringLiteral(" and a.OutInWare_No=")
                 + q(inWareNo) + QLatin1Char(' ');
    }
    // "Up to the end of the date": rows of that day count whatever their time of day.
    const QDate day = QDate::fromString(date.trimmed(), QStringLiteral("yyyy-MM-dd"));
    auto upTo = [&](const QString& column) {
        // For the last day of a month the bound is below the first day of the next, so a row late
        // that evening still counts. Text that is not a valid yyyy-MM-dd date is compared as given
        // with <=.
        if (day.isValid())
            return QStringLiteral("a.") + column + QLatin1Char('<') + q(TMVarsFormat::DateToText(day.addDays(1)));
        return QStringLiteral("a.") + column + QStringLiteral("<=") + q(date);
    };
    const QString goodsTerm = QStringLiteral(" and a.Material_ID=") + q(goods);
    const QString unit = q(TDBVarUnit::CurComUnit_ID);
    // The store is always compared here, so a blank one does not widen the query to all stores as
    // storeTerm does.
    const QString inSql = QStringLiteral(" select ")
                          + (withAmounts ? QStringLiteral("sum(a.In_Num),sum(a.In_Num*a.Unit_Price)")
                                         : QStringLiteral("sum(a.In_Num)"))
                          + QStringLiteral(" from aAuditor a where ") + upTo(QStringLiteral("In_Date"))
                          + QStringLiteral(" and a.StorePos_ID=") + q(store) + QStringLiteral(" and a.ComUnit_ID=")
                          + unit + QLatin1Char(' ') + inAuditTerm(QStringLiteral("a.")) + inLot
                          + batchTerm(batch, QStringLiteral("a.")) + goodsTerm;
    // The amount uses the line's Unit_Price, not the Out_UnitPrice that LastSalePriceSql reads.
    const QString outSql = QStringLiteral(" select ")
                           + (withAmounts ? QStringLiteral("sum(a.PerOut_Num),sum(a.PerOut_Num*a.Unit_Price)")
                                          : QStringLiteral("sum(a.PerOut_Num)"))
                           + QStringLiteral(" from aOutMemo a  where ") + upTo(QStringLiteral("PerOut_Date"))
                           + QStringLiteral(" and a.OStorePos_ID=") + q(store) + QStringLiteral(" and a.ComUnit_ID=")
                           + unit + QLatin1Char(' ') + outAudit + outLot + batchTerm(batch, QStringLiteral("a."))
                           + goodsTerm;
    return {inSql, outSql};
}

std::optional<QString> TDBVarStock::GetStockAtDate(bool withAmounts, const QString& date, const QString& goods,
                                              const QString& store, const QString& listNo, const QString& inWareNo,
                                              const QString& batch, QString* amount)
{
    if (isServiceItem(goods)) {
        if (withAmounts && amount)
            *amount = QStringLiteral("0");
        return QStringLiteral("0");
    }
    if (withAmounts && amount)
        amount->clear();
    const QStringList sql = StockAtDateSql(withAmounts, date, goods, store, listNo, inWareNo, batch);
    if (!TMVarsSql::GetSqlValues(sql.value(0)))
        return std::nullopt;
    // Copied by value: the second GetSqlValues refills RowValues, and a reference would then show
    // the issued figures as the received ones.
    const QStringList in = TMVarsSql::RowValues;
    if (!TMVarsSql::GetSqlValues(sql.value(1)))
        return std::nullopt;
    const QStringList out = TMVarsSql::RowValues;
    const double qty = TMVarsFormat::SafeStrToFloat(in.value(0)) - TMVarsFormat::SafeStrToFloat(out.value(0));
    if (withAmounts && amount) {
        // Receipts and issues can carry different prices, so their amounts need not cancel when
        // the quantities do; with nothing left the value is forced to "0".
        if (std::fabs(qty) <= 0.000001)
            *amount = QStringLiteral("0");
        else
            *amount = amtText(TMVarsFormat::SafeStrToFloat(in.value(1)) - TMVarsFormat::SafeStrToFloat(out.value(1)));
    }
    return numText(qty);
}

std::optional<QString> TDBVarStock::GetHoldNum(const QString& goods, const QString& store, const QString& kindCaption,
                                          const QString& holdNo)
{
    // An empty text means reservations are switched off, "0" means none are open, and nullopt
    // means the read failed.
    if (!isYes(SysPara.ViewHold))
        return QString();
    if (isServiceItem(goods))
        return QStringLiteral("0");
    QString sql = QStringLiteral(" select sum(Hold_Num-coalesce(OutH_Num,0)) from aHold where Material_ID=") + q(goods)
                  + QLatin1Char(' ') + unitTerm(TDBVarUnit::CurComUnit_ID);
    // Only this caption with a number leaves a reservation out; for other captions holdNo is
    // ignored.
    if (kindCaption == QStringLiteral("预留单号") && !holdNo.trimmed().isEmpty())
        sql += QStringLiteral(" and Hold_No<>") + q(holdNo) + QLatin1Char(' ');
    sql += storeTerm(store) + QStringLiteral(" and ((Hold_State='N') or (Hold_State='G')) ");
    QString v;
    if (!TMVarsSql::GetSqlValue(sql, v))
        return std::nullopt;
    if (v.isEmpty())
        return QStringLiteral("0");
    // Plain digits (no exponent, no separators) whatever the driver's text of the sum.
    return TMVarsFormat::VarToPlainNum(QVariant(TMVarsFormat::SafeStrToFloat(v)));
}

std::optional<QStringList> TDBVarStock::GetHoldNums(const QList<std::pair<QString, QString>>& goodsStores,
                                                     const QString& kindCaption, const QString& holdNo)
{
    QStringList out;
    out.reserve(goodsStores.size());
    if (!isYes(SysPara.ViewHold)) {
        // One empty text per pair, so callers can index the result the same way in both cases.
        for (int i = 0; i < goodsStores.size(); ++i)
            out << QString();
        return out;
    }
    const QString holdTerm = kindCaption == QStringLiteral("预留单号") && !holdNo.trimmed().isEmpty()
                                 ? QStringLiteral(" and Hold_No<>") + q(holdNo) + QLatin1Char(' ')
                                 : QString();
    // The pairs of one store term are read together, in chunks that keep the statement short.
    QHash<QString, QList<int>> byStore;
    QStringList stores;
    for (int i = 0; i < goodsStores.size(); ++i) {
        out << QStringLiteral("0");
        if (isServiceItem(goodsStores[i].first))
            continue;
        const QString& store = goodsStores[i].second;
        // QHash has no fixed order, so `stores` keeps the order of first use. Pairs (A,S1),
        // (B,S2), (C,S1) give S1 the indexes 0 and 2 and S2 the index 1.
        if (!byStore.contains(store))
            stores << store;
        byStore[store] << i;
    }
    constexpr int chunk = 200;
    for (const QString& store : stores) {
        const QList<int>& at = byStore[store];
        // 450 pairs of one store take three statements, of 200, 200 and 50 goods. mid() stops at
        // the end of the list.
        for (int from = 0; from < at.size(); from += chunk) {
            const QList<int> part = at.mid(from, chunk);
            QStringList goods;
            for (int i : part)
                goods << goodsStores[i].first;
            const QString sql = goodsSumsSql(QStringLiteral("Hold_Num-coalesce(OutH_Num,0)"), goods, QStringLiteral("aHold"),
                                             goodsUnitTerm() + holdTerm + storeTerm(store)
                                                 + QStringLiteral(" and ((Hold_State='N') or (Hold_State='G')) "));
            // One failed chunk discards the sums already read, so the caller gets a complete list
            // or none.
            if (!TMVarsSql::GetSqlValues(sql))
                return std::nullopt;
            for (int k = 0; k < part.size(); ++k) {
                const QString v = TMVarsSql::RowValues.value(k);
                if (!v.isEmpty())
                    out[part[k]] = TMVarsFormat::VarToPlainNum(QVariant(TMVarsFormat::SafeStrToFloat(v)));
            }
        }
    }
    return out;
}

QString TDBVarStock::LastSalePriceSql(const QString& client, const QString& goods)
{
    QString sql = QStringLiteral("select ") + SQLLang.TopWord + QStringLiteral(" 1 Out_UnitPrice from aOutMemo where Material_ID=")
                  + q(goods) + QLatin1Char(' ');
    if (!client.trimmed().isEmpty())
        sql += QStringLiteral(" and Client_ID2 = ") + q(client) + QLatin1Char(' ');
    // The descending date makes the single row the latest one; lines with the same PerOut_Date
    // have no further order. On SQL Server, lines whose bill type is still blank are not found
    // until FillDefaultBillTypes has set them to 1.
    sql += QStringLiteral("  and oBillType_ID=1  and ComUnit_ID=") + q(TDBVarUnit::CurComUnit_ID)
           + QStringLiteral("  order by PerOut_Date DESC ");
    return sql;
}

std::optional<QString> TDBVarStock::GetLastSalePrice(const QString& client, const QString& goods)
{
    // Blank goods are answered with an empty text, not nullopt, so this does not look like a
    // failed read.
    if (goods.trimmed().isEmpty())
        return QString();
    QString v;
    if (!TMVarsSql::GetSqlValue(LastSalePriceSql(client, goods), v))
        return std::nullopt;
    return TMVarsFormat::FormatAmtPlain(v);
}

QString TDBVarStock::OutPayStateSql(const QString& docNo, const QString& amount, const QString& paid)
{
    return payStateSql(TDBVarUnit::CurComUnit_ID, QStringLiteral("aOutMemo"), QStringLiteral("OutBase_No"), docNo, amount, paid);
}

QString TDBVarStock::InPayStateSql(const QString& docNo, const QString& amount, const QString& paid)
{
    return payStateSql(TDBVarUnit::CurComUnit_ID, QStringLiteral("aAuditor"), QStringLiteral("InWare_No"), docNo, amount, paid);
}

QString TDBVarStock::DefaultBillTypesSql(QChar kind)
{
    if (Setup.isFirebird())
        return QString();
    // Two statements in one text, which SQL Server accepts without a separator. Blank types become
    // 1 for an In_Num of 5 or 0 and 2 for -3; types already set are kept. There is no unit
    // condition, so the lines of all units are covered.
    if (kind == QLatin1Char('I'))
        return QStringLiteral(" update aAuditor set iBillType_ID=1 where In_Num>=0 and (iBillType_ID='' or iBillType_ID is NULL) "
                              " update aAuditor set iBillType_ID=2 where In_Num<0 and (iBillType_ID='' or iBillType_ID is NULL) ");
    return QStringLiteral(" update aOutMemo set oBillType_ID=1 where (oBillType_ID='' or oBillType_ID is NULL) ");
}

void TDBVarStock::FillDefaultBillTypes(QChar kind)
{
    const QString sql = DefaultBillTypesSql(kind);
    if (!sql.isEmpty())
        TMVarsSql::ExecSqlTran(sql);
}

QString TDBVarStock::RemainNumTableSql()
{
    if (Setup.isFirebird())
        return QString();
    const QStringList create = schema::createTable(schema::Dialect::MsSql, QStringLiteral("aRemainNum"));
    // In T-SQL the "if" governs just the one statement after it, so only the first statement of
    // the schema's list is appended.
    return QStringLiteral("if not exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[aRemainNum]') "
                          "and OBJECTPROPERTY(id, N'IsUserTable') = 1) ")
           + create.value(0);
}
