/*
 * Runs the client queries behind the sales-out's panels, each limited to one ComUnit_ID and with
 * its two values bound in the order of the placeholders. ReadClientPanels gathers open debts and
 * history totals into one result. ReadClientChoice is a separate path with its own query, and
 * takes the points balance from OutClientPointsBalance on request.
 */
#include "sales/outclientpanels.h"

#include <QSqlQuery>

#include "core/dbtransaction.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "sales/outheader.h"

namespace sales {

std::optional<ClientDebts> ReadClientDebts(const QString& client, const QString& unit)
{
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select ClientType_Name,Client_ID2,Client_Name,Client_Property,oBillType_Name,"
                                              "OutBase_No,PerOut_Date,Owe_Amt,Co_Seller,Out_Name from V_aOutMemo where "
                                              "Client_ID2=? and RowNo=1 and Owe_Amt<>0 and ComUnit_ID=? order by Owe_Amt,PerOut_Date "),
                            {client, unit}))
        return std::nullopt;
    ClientDebts d;
    while (q.next()) {
        QStringList r;
        // The bound of ten and the index 7 below follow the select list; a column added or moved
        // there must be matched here.
        for (int i = 0; i < 10; ++i)
            r << sqlFieldText(q.value(i)).trimmed();
        // Column 7 is Owe_Amt. The sum uses the raw value, not the trimmed text, and the query
        // lets negative debts through: 100 and -30 give 70.
        d.owe += q.value(7).toDouble();
        d.rows << r;
    }
    q.finish();
    return d;
}

ClientHistory ReadClientHistory(const QString& client, const QString& unit)
{
    ClientHistory h;
    // The sum is negated: stored prices of -30 and -20 become 50 before formatting.
    h.rebateSum = TMVarsFormat::FormatAmtPlain(
        -TMVarsFormat::SafeStrToFloat(TMVarsSql::SqlText(QStringLiteral("select sum(Out_UnitPrice) from aOutMemo a join aMaterial m on "
                                                                        "m.Material_ID=a.Material_ID where a.Client_ID2=? and "
                                                                        "m.Material_Name='客户返利' and a.ComUnit_ID=? "),
                                                         {client, unit})));
    h.buyAmtSum = TMVarsFormat::FormatAmtPlain(
        TMVarsSql::SqlText(QStringLiteral("select sum(PerOut_Num*Out_UnitPrice) from aOutMemo where Client_ID2=? and ComUnit_ID=? "),
                           {client, unit}));
    return h;
}

ClientPanels ReadClientPanels(const QString& client, const QString& unit)
{
    ClientPanels p;
    p.client = client;
    // Without a client no query runs, and debts stays unset rather than an empty list.
    if (client.isEmpty())
        return p;
    p.debts = ReadClientDebts(client, unit);
    p.history = ReadClientHistory(client, unit);
    return p;
}

ClientChoice ReadClientChoice(const QString& client, const QString& unit, bool withScore)
{
    ClientChoice c;
    QSqlQuery q(TMVarsSql::Connection());
    if (TMVarsSql::OpenSql(q, QStringLiteral(" select Agio_Rate,Remark from aClient where Client_ID=? and ComUnit_ID=? "),
                           {client, unit})
        && q.next()) {
        c.agio = q.value(0).toString();
        c.remark = q.value(1).toString();
    }
    q.finish();
    if (withScore)
        c.beginBalance = OutClientPointsBalance(unit, client);
    return c;
}

}  // namespace sales
