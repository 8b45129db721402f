#include "purchasing/buyinvoicestat.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "core/globals.h"
#include "core/tmvars.h"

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
    MVars->ReportReadError(sql, q);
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
    QSqlDatabase db = MVars->Connection();
    if (!db.transaction()) {
        TMVars::ShowError(db.lastError().text());
        return BuyInvoiceStatResult::Failed;
    }
    auto fail = [&db] {
        db.rollback();
        return BuyInvoiceStatResult::Failed;
    };
    if (!report(20, QString()))
        return db.rollback(), BuyInvoiceStatResult::Cancelled;

    // The pairs of the unit's invoices (the date range does not narrow them).
    const shared::SqlTerm fill = BuyInvoiceFillConditions(request.conditions);
    const QString pairSql = QStringLiteral(" select distinct SupplierCom_ID,SupplierCom_Name,Material_ID,Material_Name,"
                                           "Material_Pattern from V_aBuyInvoice where 1=1 ")
                            + fill.sql + QStringLiteral(" and ComUnit_ID=? ");
    struct Pair {
        QString supplier, supplierName, goods, goodsName, pattern;
    };
    QList<Pair> pairs;
    QHash<QString, BuyInvoicePairSums> sums;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(pairSql))
            return buyInvoiceStatFail(q, pairSql), fail();
        for (const QVariant& v : fill.values + QVariantList{request.unit})
            q.addBindValue(v);
        if (!q.exec())
            return buyInvoiceStatFail(q, pairSql), fail();
        while (q.next()) {
            const Pair p{q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2).toString().trimmed(),
                         q.value(3).toString(), q.value(4).toString()};
            const QString key = buyInvoicePairKey(p.supplier, p.goods);
            if (sums.contains(key))
                continue;
            sums.insert(key, {});
            pairs.append(p);
        }
        q.finish();
    }
    if (!report(28, QString()))
        return db.rollback(), BuyInvoiceStatResult::Cancelled;

    // The sums of every pair at once, each within the unit and the date range.
    if (request.byInDate) {
        if (!buyInvoiceReadSums(db,
                                QStringLiteral("select Supplier_Com,Material_ID,sum(In_Num) from aAuditor "
                                               "where ComUnit_ID=? and In_Num>0 and In_Date between ? and ? "
                                               "group by Supplier_Com,Material_ID"),
                                {request.unit, request.begin, request.end}, sums,
                                [](BuyInvoicePairSums& s, QSqlQuery& q) { s.received += q.value(2).toDouble(); }))
            return fail();
    }
    // Invoiced and returned over the invoice range, or over the stock-in range; received over the
    // invoice range: every lot once (its first invoice row) whose invoices lie in the range.
    const QString dateColumn = request.byInDate ? QStringLiteral("au.In_Date") : QStringLiteral("b.InVoice_Date");
    const QString invoiceSql =
        QStringLiteral("select au.Supplier_Com,b.Material_ID,"
                       " sum(case when b.RowNo=1 and au.In_Num>0 then au.In_Num else 0 end),"
                       " sum(case when b.InVoice_Num>0 then b.InVoice_Num else 0 end),"
                       " sum(case when b.InVoice_Num<0 then -b.InVoice_Num else 0 end)"
                       " from aBuyInvoice b join aAuditor au on au.ComUnit_ID=b.ComUnit_ID and au.List_No=b.List_No"
                       " and au.InWare_No=b.InWare_No"
                       " where b.ComUnit_ID=? and ")
        + dateColumn + QStringLiteral(" between ? and ? group by au.Supplier_Com,b.Material_ID");
    const bool byIn = request.byInDate;
    if (!buyInvoiceReadSums(db, invoiceSql, {request.unit, request.begin, request.end},
                            sums, [byIn](BuyInvoicePairSums& s, QSqlQuery& q) {
                                if (!byIn)
                                    s.received += q.value(2).toDouble();
                                s.invoiced += q.value(3).toDouble();
                                s.returned += q.value(4).toDouble();
                            }))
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
        auto num = [](double v) { return TMVars::SafeStrToFloat(MVars->CheckNumText(QString::number(v, 'g', 15))); };
        const QVariantList values{p.supplier, p.supplierName, p.goods, p.goodsName, p.pattern, num(s.received),
                                  num(s.invoiced), num(s.received - s.invoiced + s.returned), num(s.returned)};
        for (int v = 0; v < values.size(); ++v)
            insert.bindValue(v, values[v]);
        if (!insert.exec())
            return buyInvoiceStatFail(insert, insertSql), fail();
    }
    if (!db.commit()) {
        TMVars::ShowError(db.lastError().text());
        db.rollback();
        return BuyInvoiceStatResult::Failed;
    }
    return BuyInvoiceStatResult::Done;
}

} // namespace purchasing
