/*
 * Answers questions about the sales-out header without touching the window: callers pass in field
 * names, codes and modes, and get back a control name, a text or a yes or no. The Enter rules are
 * pure logic over the callbacks in OutHeaderEnterState. The lookups run bound statements, whereas
 * the picker conditions are returned as SQL text for a caller to append. The client's invoice
 * number is put together from a dialect's statement, its values and the month.
 */
#include "sales/outheader.h"

#include <QSqlQuery>

#include "core/statement.h"
#include "core/tdbvar_setup.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace sales {

QString OutHeaderEnterTarget(const QString& from, const OutHeaderEnterState& s)
{
    const auto usable = [&s](const QString& n) { return s.shown(n) && s.enabled(n); };
    // Tests visibility only, unlike usable: a disabled field can still be the target.
    const auto firstShown = [&s](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (s.shown(QString::fromLatin1(n)))
                return QString::fromLatin1(n);
        return QString();
    };
    const auto is = [&from](const char* n) { return from == QLatin1String(n); };
    const QString grid = QString::fromLatin1(OutEnterGrid);
    const auto orGrid = [&](const char* n) { return s.shown(QString::fromLatin1(n)) ? QString::fromLatin1(n) : grid; };
    if (is("eOut_Date"))
        return usable(QStringLiteral("eStorePos_ID")) ? QStringLiteral("eStorePos_ID") : QStringLiteral("eInvoice_No");
    // With a usable client type, the card field goes first if it is shown. Otherwise the first
    // shown of three fields is taken; if none is shown, a pos sale enters the grid and another
    // sale passes Enter on as Tab.
    if (is("eStorePos_ID")) {
        if (usable(QStringLiteral("eClientType_ID")))
            return firstShown({"eLeaguer_Card"}).isEmpty() ? QStringLiteral("eClientType_ID") : QStringLiteral("eLeaguer_Card");
        const QString next = firstShown({"eInvoice_No", "eStorePos_ID2", "eClient_ID2"});
        return !next.isEmpty() ? next : s.pos ? grid : QString();
    }
    if (is("eClientType_ID")) {
        if (s.simpleModel && s.shown(QStringLiteral("mClient_Name")))
            return QStringLiteral("mClient_Name");
        return usable(QStringLiteral("eClient_ID2")) ? QStringLiteral("eClient_ID2") : QString();
    }
    if (is("eInvoice_No"))
        return orGrid("eAmtMode_ID");
    if (is("eAmtMode_ID"))
        return orGrid("eoBizType_ID");
    if (is("eClient_ID2"))
        return s.sellerFromStuff ? firstShown({"eCo_Seller"}) : firstShown({"eTotalOut_Agio"});
    if (is("eStorePos_ID2"))
        return QStringLiteral("eInvoice_No");
    // Returning the field itself keeps the cursor here when the fee cannot be entered.
    if (is("eTrafficMode_ID"))
        return usable(QStringLiteral("eTraffic_Fee")) ? QStringLiteral("eTraffic_Fee") : from;
    if (is("eCo_Seller"))
        return firstShown({"eInvoice_No", "eAmtMode_ID"});
    if (is("eOut_Name"))
        return QStringLiteral("eOutRemark");
    if (is("eIntegral_Consume") || is("eBalance_Integral") || is("eEndBalance"))
        return QStringLiteral("eOReal_Amt");
    if (is("eAmt"))
        return s.amtEmpty ? QString() : QStringLiteral("btnOK");
    if (is("eChange"))
        return QStringLiteral("btnOK");
    return {};
}

// Only the first matching row counts, and its five columns fill the struct in the order of its
// fields.
OutCardClient OutClientByCard(const QString& unit, const QString& card)
{
    OutCardClient c;
    QSqlQuery q(TMVarsSql::Connection());
    if (TMVarsSql::OpenSql(q,
                           QStringLiteral("select ClientType_ID,ClientType_Name,Client_ID,Client_Name,C_Seller from V_aClient "
                                          "where 1=1 and ComUnit_ID=? and Leaguer_Card=? "),
                           {unit, card})
        && q.next()) {
        const auto v = [&q](int i) { return q.value(i).toString().trimmed(); };
        c = {v(0), v(1), v(2), v(3), v(4)};
    }
    q.finish();
    return c;
}

namespace {

QVariantList invoiceNoValuesFb(const QString& unit, const QString& client, const QString& month) { return {unit, client, month}; }

// The placeholders come in another order here, and the month is a pattern: May 2024 gives
// "2024-05%", placed before the client. Swapping the two would still run but match the wrong
// columns.
QVariantList invoiceNoValuesMs(const QString& unit, const QString& client, const QString& month)
{
    return {unit, month + QLatin1Char('%'), client};
}

}  // namespace

// Values and statement are chosen separately, so the value order of each back-end must be kept in
// step with its ClientInvoiceNo text.
QString OutClientInvoiceNoSql(const QString& unit, const QString& client, const QDate& date, QVariantList& values)
{
    values = core::ForDialect(&invoiceNoValuesFb, &invoiceNoValuesMs)(unit, client, date.toString(QStringLiteral("yyyy-MM")));
    return core::Statement(QStringLiteral("ClientInvoiceNo"));
}

std::optional<QString> OutClientInvoiceNo(const QString& unit, const QString& client, const QDate& date)
{
    QVariantList values;
    const QString sql = OutClientInvoiceNoSql(unit, client, date, values);
    QString serial;
    if (!TMVarsSql::GetSqlValue(sql, values, serial))
        return std::nullopt;
    // For 17 May 2024 and serial "003" this gives "2405003".
    return date.toString(QStringLiteral("yyMM")) + serial.trimmed();
}

QString OutTrafficModeName(const QString& id)
{
    return id.trimmed().isEmpty()
               ? QString()
               : TMVarsSql::SqlText(QStringLiteral(" select TrafficMode_Name from cTrafficMode where TrafficMode_ID=? "), {id.trimmed()});
}

QString OutBizTypeName(const QString& id)
{
    // The key is bound as a number; a code that is not an integer becomes 0 and is looked up as 0.
    return id.trimmed().isEmpty()
               ? QString()
               : TMVarsSql::SqlText(QStringLiteral("select oBizType_Name from coBizType where oBizType_ID=?"), {id.trimmed().toInt()});
}

QString OutGoodsRemark(const QString& goods)
{
    return TMVarsSql::SqlText(QStringLiteral("select mRemark from aMaterial where Material_ID=?"), {goods.trimmed()});
}

// Only the RowNo=1 rows are summed, one per document, so a sale with several lines does not count
// its balance several times.
QString OutClientPointsBalance(const QString& unit, const QString& client)
{
    return TMVarsFormat::FormatAmtPlain(
        TMVarsSql::SqlText(QStringLiteral("select sum(Balance_Integral) from aOutMemo where Client_ID2=? and ComUnit_ID=? and RowNo=1 "),
                           {client, unit}));
}

// The text begins with "and" to extend a picker's where clause, so the values are quoted into it
// instead of bound.
QString OutTargetStoreCondition(const QString& unit, const QString& sourceStore)
{
    return QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(unit) + QStringLiteral(" and StorePos_ID<>")
           + SQLLang.Quote(sourceStore.trimmed()) + QLatin1Char(' ');
}

QString OutSellerCondition(const QString& unit) { return QStringLiteral("  and ComUnit_ID=") + SQLLang.Quote(unit) + QLatin1Char(' '); }

OutPrintTarget OutPrintNumber(QChar mode, const QString& lastSavedNo, const QString& cashAmt, const QString& shownNo)
{
    // Outside mode A the shown number is printed and the amount stays empty.
    if (mode != u'A')
        return {shownNo.trimmed(), QString()};
    if (!lastSavedNo.trimmed().isEmpty())
        return {lastSavedNo.trimmed(), cashAmt};
    return {TDBVarSetup::ReadAPara(QStringLiteral("Prn"), QStringLiteral("LastOutBase_No"), QString()).trimmed(),
            TDBVarSetup::ReadAPara(QStringLiteral("Prn"), QStringLiteral("LastOutAmt"), QString())};
}

// In mode E, an operator other than ADMIN with viewHold true and permitOut false gets false; with
// permitOut true the same operator gets true. Any other mode gives false, for ADMIN too.
bool OutZeroOffered(QChar mode, const QString& operatorId, bool viewHold, bool permitOut)
{
    const bool heldHidden = operatorId != QLatin1String("ADMIN") && viewHold && !permitOut;
    return mode == u'E' && !heldHidden;
}

}  // namespace sales
