/*
 * Builds the SQL text and bound values for a receipts summary and for the ledger rows behind one
 * of its lines. The summary is put together from an opening select, conditions inside its grouped
 * subquery, and closing joins with conditions on the joined names. Values are appended along with
 * the text that holds their question marks, so the pieces must be added in statement order.
 */
#include "finance/receiptsummary.h"

namespace finance {

namespace {

// The null test is needed because in SQL a null RidMark<>'Y' is not true, so unmarked rows would
// drop out.
const QString kNotOffset = QStringLiteral(" and (RidMark is null or RidMark<>'Y') ");

// The filter on the ledger's own columns, the alias prefix (alias "a." or none) before each.
shared::SqlTerm ledgerTerms(const ReceiptSummaryFilter& f, const QString& alias)
{
    // The upper bound is the day after the end: an end of 31 March becomes sGet_Date<1 April,
    // which keeps times during 31 March.
    shared::SqlTerm t{QStringLiteral(" and ") + alias + QStringLiteral("sGet_Date>=? and ") + alias
                          + QStringLiteral("sGet_Date<? "),
                      {f.start, f.end.addDays(1)}};
    t.sql += QString(kNotOffset).replace(QStringLiteral("RidMark"), alias + QStringLiteral("RidMark"));
    if (!f.seller.isEmpty())
        t += {QStringLiteral(" and ") + alias + QStringLiteral("Cs_Seller=? "), {f.seller}};
    return t;
}

QString outerSelect()
{
    return QStringLiteral(
        " select ct.ClientType_Name,g.Get_ComName,c.Client_Name,g.Cs_Seller,c.Client_Property,g.sReal_Amt from ("
        "select a.Get_ComName,a.Cs_Seller,sum(a.sReal_Amt) as sReal_Amt from aShouldGet a where ");
}

QString outerJoins()
{
    return QStringLiteral(
        " group by a.Get_ComName,a.Cs_Seller) g"
        " left outer join aClient c on c.ComUnit_ID=? and c.Client_ID=g.Get_ComName"
        " left outer join cClientType ct on ct.ClientType_ID=c.ClientType_ID where 1=1 ");
}

} // namespace

shared::SqlTerm ReceiptSummarySql(const ReceiptSummaryFilter& f)
{
    shared::SqlTerm s{outerSelect() + QStringLiteral("a.ComUnit_ID=? "), {f.unit}};
    s += ledgerTerms(f, QStringLiteral("a."));
    if (!f.client.isEmpty())
        s += {QStringLiteral(" and a.Get_ComName=? "), {f.client}};
    // This closes the subquery and binds the unit a second time, for aClient; conditions on the
    // joined columns can follow only from here.
    s += {outerJoins(), {f.unit}};
    if (!f.property.isEmpty())
        s += {QStringLiteral(" and c.Client_Property=? "), {f.property}};
    if (!f.categoryName.isEmpty())
        s += {QStringLiteral(" and ct.ClientType_Name=? "), {f.categoryName}};
    return s;
}

QString ReceiptSummaryShape()
{
    return outerSelect() + QStringLiteral("1=0 ")
           + QString(outerJoins()).replace(QStringLiteral("c.ComUnit_ID=?"), QStringLiteral("1=0"));
}

shared::SqlTerm ReceiptSummaryRowsCondition(const ReceiptSummaryFilter& f, const QString& client)
{
    shared::SqlTerm t = ledgerTerms(f, QString());
    if (!f.property.isEmpty())
        t += {QStringLiteral(" and Client_Property=? "), {f.property}};
    if (!f.categoryName.isEmpty())
        t += {QStringLiteral(" and ClientType_Name=? "), {f.categoryName}};
    t += {QStringLiteral(" and Get_ComName=? "), {client}};
    return t;
}

} // namespace finance
