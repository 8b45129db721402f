/*
 * Guards and writes for customer rows, and the statement of what one customer bought in a period.
 * Deletion takes two calls: MemberDeleteRefused looks for a balance or a referring row, then
 * DeleteMember removes the row without checking again, so the caller must ask first. BuildCardMemo
 * reads grouped sales lines and, when the card has top-ups, works the balances backwards from the
 * present one.
 */
#include "sales/members.h"

#include <QSqlQuery>

#include "core/savebatch.h"
#include "core/tdbvar_guards.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "shared/docentry/docline.h"

namespace sales {

namespace {

// True (after the warning) when the statement counts a row.
bool namedBy(const QString& sql, const QVariantList& values, const QString& refusal)
{
    QString n;
    if (!TMVarsSql::GetSqlValue(sql, values, n))
        return true;  // the failed read was shown; nothing is deleted on a guess
    // An empty result counts as no row, the same as a count of 0.
    if (n.trimmed().isEmpty() || n.trimmed() == QLatin1String("0"))
        return false;
    TMVarsMsg::ShowWarning(refusal);
    return true;
}

} // namespace

bool MemberDeleteRefused(const QString& unit, const QString& clientId)
{
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select CardRemain_Amt, Leaguer_Card from aClient where ComUnit_ID=? and Client_ID=?"),
                            {unit, clientId}))
        return true;
    // A customer that is not found reads as balance 0 without a card, so the checks by customer id
    // below still run.
    const bool found = q.next();
    const double remain = found ? q.value(0).toDouble() : 0;
    const QString card = found ? q.value(1).toString().trimmed() : QString();
    q.finish();
    // Any balance, whether or not the card was ever topped up here.
    if (remain != 0) {
        TMVarsMsg::ShowWarning(QStringLiteral("此卡已充值，且卡內余额不为0，不能删除！"));
        return true;
    }
    if (TDBVarGuards::ClientInUse(clientId, QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(unit) + QLatin1Char(' ')))
        return true;
    // Without a card number there is nothing to find top-ups by, so this check is left out.
    if (!card.isEmpty()
        && namedBy(QStringLiteral("select count(*) from aCardInAmt where ComUnit_ID=? and Leaguer_Card=?"), {unit, card},
                   QStringLiteral("此客户已被充值表使用，不能删除！")))
        return true;
    // The || stops at the first refusal, so the user sees one message even when both tables name
    // the customer.
    return namedBy(QStringLiteral("select count(*) from aShouldGet where ComUnit_ID=? and Get_ComName=?"), {unit, clientId},
                   QStringLiteral("此客户已被应收款表使用，不能删除！"))
           || namedBy(QStringLiteral("select count(*) from aComeAmt where ComUnit_ID=? and Client_ID=?"), {unit, clientId},
                      QStringLiteral("此客户已被收款表使用，不能删除！"));
}

bool DeleteMember(const QString& unit, const QString& clientId)
{
    SaveBatch b;
    b.add(QStringLiteral(" delete from aClient where Client_ID=? and ComUnit_ID=? "), {clientId, unit});
    return TMVarsSql::ExecSaveBatch(b);
}

bool SetMemberCardStatus(const QString& unit, const QString& clientId, const QString& status)
{
    SaveBatch b;
    b.add(QStringLiteral("update aClient set Card_Status=? where Client_ID=? and ComUnit_ID=? "), {status, clientId, unit});
    return TMVarsSql::ExecSaveBatch(b);
}

CardMemoStatement BuildCardMemo(const CardMemoInput& in)
{
    CardMemoStatement st;
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    // The customer's lines grouped first, the goods names joined to the groups only.
    QList<double> cardPaid;
    // CardAmt is the part of a group paid by card: quantities 2 and 1 at price 10, the first by
    // card, give Amt 30 and CardAmt 20. The date order is needed by the backward walk below.
    if (!TMVarsSql::OpenSql(
            q,
            QStringLiteral(
                "select g.PerOut_Date, g.Co_Seller, g.Material_ID, m.Material_Name, g.Amt, g.Row_Remark, g.CardAmt from "
                "(select PerOut_Date, Co_Seller, Material_ID, Row_Remark, sum(PerOut_Num*Out_UnitPrice) as Amt, "
                "sum(case when AmtMode_ID=-1 then PerOut_Num*Out_UnitPrice else 0 end) as CardAmt from aOutMemo "
                "where ComUnit_ID=? and Client_ID2=? and PerOut_Date between ? and ? "
                "group by PerOut_Date, Co_Seller, Material_ID, Row_Remark having sum(PerOut_Num*Out_UnitPrice)<>0) g "
                "left join aMaterial m on m.Material_ID=g.Material_ID order by g.PerOut_Date, g.Material_ID, g.Co_Seller"),
            {in.unit, in.clientId, in.start, in.end}))
        return st;
    while (q.next()) {
        st.lines.append({q.value(0).toDate(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                         q.value(1).toString().trimmed(), q.value(4).toDouble(), 0, q.value(5).toString().trimmed()});
        // Kept parallel to st.lines: one index means the same group in both lists.
        cardPaid.append(q.value(6).toDouble());
    }
    q.finish();
    // The lines stand by themselves from here; without a card or top-ups the statement is returned
    // without balances.
    st.ok = true;
    const QString card = in.card.trimmed();
    if (st.lines.isEmpty() || card.isEmpty())
        return st;

    QList<QPair<QDate, double>> topUps;
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select Input_Date, ThisAdd_Amt from aCardInAmt where ComUnit_ID=? and Leaguer_Card=?"),
                            {in.unit, card})) {
        st.ok = false;
        return st;
    }
    while (q.next())
        topUps.append({q.value(0).toDate(), q.value(1).toDouble()});
    q.finish();
    if (topUps.isEmpty())
        return st;

    QString remain, later;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select CardRemain_Amt from aClient where ComUnit_ID=? and Client_ID=?"),
                                {in.unit, in.clientId}, remain)
        || !TMVarsSql::GetSqlValue(QStringLiteral("select sum(PerOut_Num*Out_UnitPrice) from aOutMemo where ComUnit_ID=? "
                                                  "and Client_ID2=? and PerOut_Date>? and AmtMode_ID=-1"),
                                   {in.unit, in.clientId, in.end}, later)) {
        // The lines are already filled here, so a caller must test ok before using them.
        st.ok = false;
        return st;
    }
    st.balances = true;
    st.cardBalance = shared::CellNumber(remain);
    // Back from today: what the card paid after a line comes back, what was topped up after its day goes.
    double paidAfter = shared::CellNumber(later);
    for (qsizetype i = st.lines.size() - 1; i >= 0; --i) {
        double toppedAfter = 0;
        for (const auto& [date, amount] : topUps)
            if (date > st.lines[i].date)
                toppedAfter += amount;
        // With 100 on the card now, 10 paid after the period, a top-up of 50 on day 2 and lines of
        // 30 on day 1 and 20 on day 3: day 3 gets 100+10-0=110, then day 1 gets 100+30-50=80.
        st.lines[i].balance = st.cardBalance + paidAfter - toppedAfter;
        // Added after the line's own balance is set, because that balance already has this payment
        // taken off.
        paidAfter += cardPaid[i];
    }
    return st;
}

} // namespace sales
