/*
 * Reads the sales lines for two customer reports. The quantity table takes its rows from a first
 * read and its columns from the caller's customers, then fills the cells and totals from one
 * grouped read. The sales summary exists in two forms built from the same filter: a plain select,
 * put together from a head, the filter and a closing part that are not valid SQL by themselves,
 * and a parameterised block wrapped as a KeyedJoin. In both, the bound values must stand in the
 * order of their question marks.
 */
#include "sales/clientstat.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

#include "core/sqlsplit.h"
#include "core/statement.h"
#include "core/tmvars_sql.h"

namespace sales {

using shared::SqlTerm;

namespace {

// The lines' join to the goods (alias b), which the report condition may filter on. Joined only
// when the condition names b: over a year of lines the join costs more than the rest of the read.
QString statGoodsJoin(const QString& condition)
{
    // Matches the alias b before a dot, spaces allowed between: "and b.X" counts, while "tab.X"
    // and "a.b.X" do not, because the character in front may not be part of a name, a dot or a
    // double quote.
    static const QRegularExpression aliasB(QStringLiteral("(^|[^A-Za-z0-9_$.\"])b\\s*\\."),
                                           QRegularExpression::CaseInsensitiveOption);
    // Literals are blanked first, so a searched text such as 'b.1' does not bring the join in.
    return sqlsplit::replaceLiterals(condition, QStringLiteral("''")).contains(aliasB)
               ? QStringLiteral(" left join aMaterial b on a.Material_ID=b.Material_ID ")
               : QString();
}

} // namespace

// Distinct applies to the pair of code and name, so a code sold under two names gives two entries.
// An empty list can mean no customers or a failed read; ok tells them apart.
QList<StatCustomer> StatCustomers(const QString& unit, bool* ok)
{
    QList<StatCustomer> out;
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    const bool read = TMVarsSql::OpenSql(
        q,
        QStringLiteral("select distinct a.Client_ID2, a.Client_Name from aOutMemo a where a.Client_Name<>'' and a.ComUnit_ID=? "
                       "order by a.Client_ID2"),
        {unit});
    while (read && q.next())
        out.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    if (ok)
        *ok = read;
    return out;
}

// Builds the goods by customers table in two reads sharing condition and goodsFilter. Goods sold
// to none of the given customers keep a row of zeros, as the first read does not look at the
// customers. ok is set to true only at the two complete exits, so a failed read returns without
// setting it.
QuantityTable BuildQuantityTable(const QString& unit, const QString& condition, const QVariantList& conditionValues,
                                 const QString& goodsId,
                                 const QList<StatCustomer>& customers)
{
    QuantityTable t;
    QString goodsFilter;
    QVariantList goodsValue;
    if (!goodsId.trimmed().isEmpty()) {
        goodsFilter = QStringLiteral(" and a.Material_ID=? ");
        goodsValue << goodsId.trimmed();
    }
    const QString goodsJoin = statGoodsJoin(condition);
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    // The distinct goods codes first (a narrow sort that drops repeats as it goes), their names
    // joined to those alone.
    if (!TMVarsSql::OpenSql(q,
                            QStringLiteral("select g.Material_ID, m.Material_Name, m.Material_Pattern from (select distinct "
                                           "a.Material_ID from aOutMemo a ")
                                + goodsJoin + QStringLiteral(" where a.Material_ID not like 'FW%' ") + condition + goodsFilter
                                + QStringLiteral(") g left join aMaterial m on m.Material_ID=g.Material_ID order by g.Material_ID"),
                            conditionValues + goodsValue))
        return t;
    QHash<QString, int> rowOf;
    while (q.next()) {
        QuantityRow r;
        r.goodsId = q.value(0).toString().trimmed();
        r.goodsName = q.value(1).toString().trimmed();
        r.pattern = q.value(2).toString().trimmed();
        r.quantities.fill(0, customers.size());
        // Taken before the append, the size is the index the new row is about to get.
        rowOf.insert(r.goodsId, int(t.rows.size()));
        t.rows.append(r);
    }
    // Releases the first result, as the same query object runs the second read.
    q.finish();
    t.customerTotals.fill(0, customers.size());
    // Without customers the second read would contain "in ()", which is not valid SQL; a table
    // without cells still counts as read.
    if (t.rows.isEmpty() || customers.isEmpty()) {
        t.ok = true;
        return t;
    }

    // Every cell in one grouped read.
    QHash<QString, int> colOf;
    // One mark per customer: three customers give "?,?,?".
    QStringList marks;
    // Same order as the marks in the text below: the unit, the customer codes, the condition's
    // values, then the goods code if one is asked for.
    QVariantList values{unit};
    for (int j = 0; j < customers.size(); ++j) {
        colOf.insert(customers[j].code.trimmed(), j);
        marks << QStringLiteral("?");
        values << customers[j].code.trimmed();
    }
    values += conditionValues;
    values += goodsValue;
    if (!TMVarsSql::OpenSql(q,
                            QStringLiteral("select a.Client_ID2, a.Material_ID, sum(a.PerOut_Num) from aOutMemo a ") + goodsJoin
                                + QStringLiteral(" where a.ComUnit_ID=? and a.Client_ID2 in (")
                                + marks.join(QLatin1Char(',')) + QStringLiteral(") ") + condition + goodsFilter
                                + QStringLiteral(" group by a.Client_ID2, a.Material_ID"),
                            values))
        return t;
    while (q.next()) {
        // The second read has no FW filter, so goods the first one left out arrive here, find no
        // row and are skipped, staying out of the totals too.
        const int r = rowOf.value(q.value(1).toString().trimmed(), -1);
        const int c = colOf.value(q.value(0).toString().trimmed(), -1);
        if (r < 0 || c < 0)
            continue;
        const double n = q.value(2).toDouble();
        // One quantity goes to the cell, its row, its column and the grand total together, which
        // keeps the four in agreement. Adding instead of assigning also covers groups whose codes
        // become equal once trimmed.
        t.rows[r].quantities[c] += n;
        t.rows[r].total += n;
        t.customerTotals[c] += n;
        t.total += n;
    }
    t.ok = true;
    return t;
}

// The lines are grouped first on their own columns (the filters go inside), the type names joined
// to the groups alone and the groups summed again by name: a join for every line of a year cost
// as much as the grouping.
QString ClientSaleBaseSql()
{
    // Leaves the inner select open after "where 1=1", so filters beginning with " and " can follow
    // directly; they must name columns of alias a. ClientSaleGroupBy closes it.
    return QStringLiteral(" select ct.ClientType_Name, g.Client_Property, g.Client_ID2, g.Client_Name, g.Co_Seller, "
                          "sum(g.OShould_Amt) as OShould_Amt from (select a.ClientType_ID, a.Client_Property, a.Client_ID2, "
                          "a.Client_Name, a.Co_Seller, sum(a.PerOut_Num*a.Out_UnitPrice) as OShould_Amt from aOutMemo a "
                          "where 1=1 ");
}

QString ClientSaleGroupBy()
{
    // Closes the derived table g. Types with different IDs but one name merge in the outer
    // grouping, and the left join keeps lines whose type is unknown. The having works on the
    // merged sum: 120 and -120 add up to 0 and the row disappears.
    return QStringLiteral(" group by a.ClientType_ID, a.Client_Property, a.Client_ID2, a.Client_Name, a.Co_Seller) g "
                          "left join cClientType ct on ct.ClientType_ID=g.ClientType_ID "
                          "group by ct.ClientType_Name, g.Client_Property, g.Client_ID2, g.Client_Name, g.Co_Seller "
                          "having sum(g.OShould_Amt)<>0 ");
}

shared::SqlTerm ClientSaleFilterSql(const ClientSaleFilter& f)
{
    // Both ends of the date range are included.
    SqlTerm s{QStringLiteral(" and a.ComUnit_ID=? and a.PerOut_Date between ? and ? "), {f.unit, f.start, f.end}};
    // A blank field adds neither text nor value, so it does not restrict the report; text and
    // value are added as a pair to keep the marks matched.
    auto add = [&s](const QString& value, const char* sql) {
        if (!value.trimmed().isEmpty())
            s += SqlTerm{QString::fromLatin1(sql), {value.trimmed()}};
    };
    add(f.seller, " and a.Co_Seller=? ");
    add(f.property, " and a.Client_Property=? ");
    add(f.clientType, " and a.ClientType_ID=? ");
    add(f.clientId, " and a.Client_ID2=? ");
    if (f.noTransfers)
        s.sql += QStringLiteral(" and a.oBillType_ID<>2 ");
    return s;
}

// Text order is binding order here: the head and the closing part hold no marks, so the filter's
// values are the full list.
shared::SqlTerm ClientSaleSql(const ClientSaleFilter& f)
{
    SqlTerm s{ClientSaleBaseSql(), {}};
    s += ClientSaleFilterSql(f);
    s.sql += ClientSaleGroupBy();
    return s;
}

// The same filters as ClientSaleFilterSql, but each value is declared once as a named parameter
// and the condition refers to that name. With only the seller set to "S1", params is ", F_SELLER
// varchar(200) = ?", filters is " and a.Co_Seller = :F_SELLER" and "S1" becomes the fourth value.
shared::SqlTerm ClientSaleBlockSql(const ClientSaleFilter& f)
{
    QString params;
    QString filters;
    // The three fixed values lead; the optional ones follow in the order params declares them.
    SqlTerm s{QString(), {f.unit, f.start, f.end}};
    auto add = [&](const QString& value, const char* column, const char* param) {
        if (value.trimmed().isEmpty())
            return;
        // Column and parameter names come from the literals in the calls below; the user's text is
        // bound and does not enter the SQL.
        params += QStringLiteral(", %1 varchar(200) = ?").arg(QLatin1String(param));
        filters += QStringLiteral(" and a.%1 = :%2").arg(QLatin1String(column), QLatin1String(param));
        s.values << value.trimmed();
    };
    add(f.seller, "Co_Seller", "F_SELLER");
    add(f.property, "Client_Property", "F_PROPERTY");
    add(f.clientType, "ClientType_ID", "F_TYPE");
    add(f.clientId, "Client_ID2", "F_CLIENT");
    // Compares with a constant, so it needs no parameter and leaves the values unchanged.
    if (f.noTransfers)
        filters += QStringLiteral(" and a.oBillType_ID<>2");
    s.sql = core::Statement(QStringLiteral("ClientSaleSummary"), {params, filters}, true);
    return s;
}

TQueryModel::KeyedJoin ClientSaleJoin(const ClientSaleFilter& f)
{
    const SqlTerm block = ClientSaleBlockSql(f);
    TQueryModel::KeyedJoin j;
    j.main = block.sql;
    j.values = block.values;
    // The same six names, in the same order, as the outer select of ClientSaleBaseSql; a column
    // changed there has to be changed here as well.
    j.columns = QStringList{QStringLiteral("ClientType_Name"), QStringLiteral("Client_Property"), QStringLiteral("Client_ID2"),
                            QStringLiteral("Client_Name"), QStringLiteral("Co_Seller"), QStringLiteral("OShould_Amt")};
    return j;
}

} // namespace sales
