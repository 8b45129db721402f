#include "purchasing/buyinvoicestat.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"

namespace purchasing {

namespace {

struct BuyInvoicePairSums {
    double received = 0;
    double invoiced = 0;
    double returned = 0;
};

QString buyInvoicePairKey(const QString& supplier, const QString& goods)
{
    return supplier.trimmed() + QChar(0x1f) + goods.trimmed();
}

bool buyInvoiceStatFail(QSqlQuery& q, const QString& sql)
{
    TMVarsSql::ReportReadError(sql, q);
    return false;
}

// Adds each row's (supplier, goods, a, b, c) to the sums selected by apply.
bool buyInvoiceReadSums(QSqlDatabase db, const QString& sql, const QVariantList& values,
                        QHash<QString, BuyInvoicePairSums>& sums,
                        const std::function<void(BuyInvoicePairSums&, QSqlQuery&)>& apply)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return buyInvoiceStatFail(q, sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return buyInvoiceStatFail(q, sql);
    while (q.next()) {
        const QString key = buyInvoicePairKey(q.value(0).toString(), q.value(1).toString());
        auto it = sums.find(key);
        if (it != sums.end())
            apply(*it, q);
    }
    q.finish();
    return true;
}

} // namespace

shared::SqlTerm BuyInvoiceFillConditions(const shared::QueryConditions& conditions)
{
    static const QRegularExpression own(
        QStringLiteral("\\b(Client_ID|Client_Name|PerOut_Num|InVoice_Num|InVoice_UnNum|InVoice_BackNum)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    shared::SqlTerm out;
    // Each entry is one and-term (or-conditions are merged into the entry before them).
    for (int i = 0; i < conditions.count(); ++i)
        if (!own.match(conditions.at(i).term.sql).hasMatch())
            out += conditions.at(i).term;
    return out;
}

BuyInvoiceStatResult RunBuyInvoiceStat(const BuyInvoiceStatRequest& request, const BuyInvoiceStatProgress& progress)
{
    auto report = [&progress](int percent, const QString& goods) { return !progress || progress(percent, goods); };
    QSqlDatabase db = TMVarsSql::Connection();
    if (!db.transaction()) {
        TMVarsMsg::ShowError(db.lastError().text());
        return BuyInvoiceStatResult::Failed;
    }
    auto fail = [&db] {
        db.rollback();
        return BuyInvoiceStatResult::Failed;
    };
    if (!report(20, QString()))
        return db.rollback(), BuyInvoiceStatResult::Cancelled;

    // One pass over the unit's invoices: every supplier and goods pair with its names, and its
    // sums within the range (received over the invoice range: each lot once, by its first row).
    const bool byIn = request.byInDate;
    const QString inRange = (byIn ? QStringLiteral("au.In_Date") : QStringLiteral("b.InVoice_Date"))
                            + QStringLiteral(" between ? and ? ");
    const QString invoiceSql =
        QStringLiteral("select g.Supplier_Com,s.SupplierCom_Name,g.Material_ID,m.Material_Name,m.Material_Pattern,"
                       "g.Recv,g.Inv,g.Back from (select au.Supplier_Com,b.Material_ID,"
                       " sum(case when ")
        + inRange
        + QStringLiteral("and b.RowNo=1 and au.In_Num>0 then au.In_Num else 0 end) Recv,"
                         " sum(case when ")
        + inRange
        + QStringLiteral("and b.InVoice_Num>0 then b.InVoice_Num else 0 end) Inv,"
                         " sum(case when ")
        + inRange
        + QStringLiteral("and b.InVoice_Num<0 then -b.InVoice_Num else 0 end) Back"
                         " from aBuyInvoice b join aAuditor au on au.ComUnit_ID=b.ComUnit_ID and au.List_No=b.List_No"
                         " and au.InWare_No=b.InWare_No where b.ComUnit_ID=? group by au.Supplier_Com,b.Material_ID) g"
                         " left join cSupplierCom s on s.ComUnit_ID=? and s.SupplierCom_ID=g.Supplier_Com"
                         " left join aMaterial m on m.Material_ID=g.Material_ID");
    struct Pair {
        QString supplier, supplierName, goods, goodsName, pattern;
    };
    QList<Pair> pairs;
    QHash<QString, BuyInvoicePairSums> sums;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(invoiceSql))
            return buyInvoiceStatFail(q, invoiceSql), fail();
        for (const QVariant& v : {QVariant(request.begin), QVariant(request.end), QVariant(request.begin),
                                  QVariant(request.end), QVariant(request.begin), QVariant(request.end),
                                  QVariant(request.unit), QVariant(request.unit)})
            q.addBindValue(v);
        if (!q.exec())
            return buyInvoiceStatFail(q, invoiceSql), fail();
        while (q.next()) {
            const Pair p{q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2).toString().trimmed(),
                         q.value(3).toString(), q.value(4).toString()};
            sums.insert(buyInvoicePairKey(p.supplier, p.goods),
                        {byIn ? 0.0 : q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble()});
            pairs.append(p);
        }
        q.finish();
    }
    if (!report(25, QString()))
        return db.rollback(), BuyInvoiceStatResult::Cancelled;

    // Conditions keep the pairs of the invoices they select.
    const shared::SqlTerm fill = BuyInvoiceFillConditions(request.conditions);
    if (!fill.isEmpty()) {
        const QString pairSql = QStringLiteral(" select distinct SupplierCom_ID,Material_ID from V_aBuyInvoice where 1=1 ")
                                + fill.sql + QStringLiteral(" and ComUnit_ID=? ");
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(pairSql))
            return buyInvoiceStatFail(q, pairSql), fail();
        for (const QVariant& v : fill.values + QVariantList{request.unit})
            q.addBindValue(v);
        if (!q.exec())
            return buyInvoiceStatFail(q, pairSql), fail();
        QSet<QString> chosen;
        while (q.next())
            chosen.insert(buyInvoicePairKey(q.value(0).toString(), q.value(1).toString()));
        q.finish();
        pairs.removeIf([&chosen](const Pair& p) { return !chosen.contains(buyInvoicePairKey(p.supplier, p.goods)); });
    }
    if (!report(28, QString()))
        return db.rollback(), BuyInvoiceStatResult::Cancelled;

    // Received over the stock-in range: every lot of the pair within the unit.
    if (byIn
        && !buyInvoiceReadSums(db,
                               QStringLiteral("select Supplier_Com,Material_ID,sum(In_Num) from aAuditor "
                                              "where ComUnit_ID=? and In_Num>0 and In_Date between ? and ? "
                                              "group by Supplier_Com,Material_ID"),
                               {request.unit, request.begin, request.end}, sums,
                               [](BuyInvoicePairSums& s, QSqlQuery& q) { s.received += q.value(2).toDouble(); }))
        return fail();
    if (!report(30, QString()))
        return db.rollback(), BuyInvoiceStatResult::Cancelled;

    // The table emptied and filled row by row.
    QSqlQuery clear(db);
    if (!clear.exec(QStringLiteral("delete from rInvoiceNum")))
        return buyInvoiceStatFail(clear, QStringLiteral("delete from rInvoiceNum")), fail();
    const QString insertSql = QStringLiteral(
        "insert into rInvoiceNum(Client_ID,Client_Name,Material_ID,Material_Name,Material_Pattern,"
        "PerOut_Num,InVoice_Num,InVoice_UnNum,InVoice_BackNum) values (?,?,?,?,?,?,?,?,?)");
    QSqlQuery insert(db);
    if (!insert.prepare(insertSql))
        return buyInvoiceStatFail(insert, insertSql), fail();
    const int count = int(pairs.size());
    for (int i = 0; i < count; ++i) {
        const Pair& p = pairs[i];
        if (!report(30 + 70 * (i + 1) / qMax(1, count), p.goods))
            return db.rollback(), BuyInvoiceStatResult::Cancelled;
        const BuyInvoicePairSums& s = sums[buyInvoicePairKey(p.supplier, p.goods)];
        auto num = [](double v) { return TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(QString::number(v, 'g', 15))); };
        const QVariantList values{p.supplier, p.supplierName, p.goods, p.goodsName, p.pattern, num(s.received),
                                  num(s.invoiced), num(s.received - s.invoiced + s.returned), num(s.returned)};
        for (int v = 0; v < values.size(); ++v)
            insert.bindValue(v, values[v]);
        if (!insert.exec())
            return buyInvoiceStatFail(insert, insertSql), fail();
    }
    if (!db.commit()) {
        TMVarsMsg::ShowError(db.lastError().text());
        db.rollback();
        return BuyInvoiceStatResult::Failed;
    }
    return BuyInvoiceStatResult::Done;
}

} // namespace purchasing
