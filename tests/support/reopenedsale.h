#pragma once
// A saved sales-out put back into a draft in mode 'E' as the loader puts it into the form: one line
// per saved row with its lot (columns 31, 33), store (26), batch (19), quantity as saved (8, 34)
// and Order_ID (35); the header as given.

#include <QSqlQuery>

#include "core/dbtransaction.h"
#include "core/tmvars_sql.h"
#include "sales/salesoutdraft.h"

inline sales::SalesOutDraft reopenedSale(const QString& no, const sales::SalesOutDraft& header)
{
    using namespace sales;
    SalesOutDraft d = header;
    d.mode = QLatin1Char('E');
    d.outBaseNo = no;
    d.lines.clear();
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select Material_ID, outList_No, OutInWare_No, Order_ID, PerOut_Num, OStorePos_ID, "
                                              "Out_UnitPrice, Retail_Price, Out_Agio, Batch_No from aOutMemo where OutBase_No = ? "
                                              "order by RowNo"),
                            {no}))
        return d;
    while (q.next()) {
        const QString goods = sqlFieldText(q.value(0)).trimmed();
        const QString qty = QString::number(q.value(4).toDouble());
        DocLine l;
        l.set(LineRole::GoodsId, goods).set(LineRole::GoodsName, QStringLiteral("品名") + goods).set(LineRole::Num, qty).set(LineRole::OldNum, qty);
        l.set(LineRole::UnitPrice, QString::number(q.value(6).toDouble())).set(LineRole::PriceBefore, QString::number(q.value(7).toDouble()));
        l.set(LineRole::Agio, QString::number(q.value(8).toDouble()));
        l.set(LineRole::ListNo, sqlFieldText(q.value(1))).set(LineRole::InWareNo, sqlFieldText(q.value(2)).trimmed());
        l.set(LineRole::LineKey, sqlFieldText(q.value(3))).set(LineRole::StoreId, sqlFieldText(q.value(5)));
        l.set(LineRole::BatchNo, sqlFieldText(q.value(9)).trimmed());
        d.lines.append(l);
    }
    q.finish();
    return d;
}
