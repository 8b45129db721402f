#pragma once
// A year of stock for the report benches, on a full-schema embedded database: 5,000 goods, 50,000
// stock-in lines (lots) and 200,000 sales lines drawn from them, all dated within the last year
// and made inside the engine (one EXECUTE BLOCK, one transaction) so that making it costs seconds.
//
// Goods g (0 .. 4,999) is "SP" + 5 digits, category "01" when even, "02" when odd, unit "001".
// Lot i (0 .. 49,999) is lot k = i / 5,000 (0 .. 9) of goods g = i % 5,000: unit "01", store
// 1 + (g + k) % 3, received today − 365 + 36k + g % 30 days, 20 .. 100 received at 2 + g % 50 +
// k / 10, audited ('V'). Its four sales lines (j = i + 50,000m, m = 0 .. 3) sell 1 .. 3 each, on a
// day between the lot's day and today; Out_Num of the lot is their sum.
#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

#include "core/dbtransaction.h"
#include "core/tmvars_sql.h"
#include "stockbenchdata.h"  // refreshStatistics

namespace stockyear {

constexpr int kGoods = 5000;
constexpr int kLots = 50000;
constexpr int kSales = kLots * 4;

inline QString goodsCode(int g) { return QStringLiteral("SP%1").arg(g, 5, 10, QLatin1Char('0')); }

inline QStringList fixedRows()
{
    return {QStringLiteral("insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '总店')"),
            QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '1号库')"),
            QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '2号库')"),
            QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 3, '3号库')"),
            QStringLiteral("insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('001', '盒')"),
            QStringLiteral("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '药品')"),
            QStringLiteral("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('02', '器械')")};
}

inline QString goodsBlock()
{
    return QStringLiteral(
               "execute block as declare g integer = 0; begin while (g < %1) do begin "
               "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Material_Unit, Material_BigType, "
               "Retail_Price, Job_Price, Cost_Price, Use_Flag) values ('SP' || lpad(:g, 5, '0'), '商品' || :g, "
               "'10mg*' || mod(:g, 30), '001', iif(mod(:g, 2) = 0, '01', '02'), 3 + mod(:g, 50), 2.5 + mod(:g, 50), "
               "2 + mod(:g, 50), 'Y'); g = g + 1; end end")
        .arg(kGoods);
}

inline QString lotsAndSalesBlock(const QDate& today)
{
    return QStringLiteral(
               "execute block as "
               "declare i integer = 0; declare g integer; declare k integer; declare m integer; declare j integer; "
               "declare q integer; declare outs integer; declare span integer; declare store integer; "
               "declare inDate date; declare saleDate date; declare price double precision; "
               "declare today date = '%1'; "
               "begin while (i < %2) do begin "
               "g = mod(i, %3); k = i / %3; store = 1 + mod(g + k, 3); "
               "inDate = dateadd(-365 + 36 * k + mod(g, 30) day to today); "
               "span = datediff(day from inDate to today); "
               "price = 2 + mod(g, 50) + k / 10e0; outs = 0; m = 0; "
               "while (m < 4) do begin "
               "j = i + %2 * m; q = 1 + mod(j, 3); saleDate = dateadd(mod(j, span + 1) day to inDate); "
               "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, outList_No, OutInWare_No, In_Date, "
               "Material_ID, PerOut_Num, PerOut_Date, Out_UnitPrice, Retail_Price, Unit_Price, OStorePos_ID, Batch_No, "
               "Client_ID2, Input_Man, Audit_State, oBillType_ID, iBillType_ID, Input_Date) values ('01', :j + 1, "
               "'XS' || lpad(:j / 20 + 1, 7, '0'), mod(:j, 20) + 1, :i + 1, 'RK' || lpad(:i / 50 + 1, 6, '0'), :inDate, "
               "'SP' || lpad(:g, 5, '0'), :q, :saleDate, :price * 1.3, :price * 1.5, :price, :store, 'PH' || :k, '', "
               "'ADMIN', 'V', 1, 1, :saleDate); "
               "outs = outs + q; m = m + 1; end "
               "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Input_Date, Material_ID, In_Num, "
               "Out_Num, Back_Num, Unit_Price, StorePos_ID, Batch_No, Create_Date, iBillType_ID, iBizType_ID, "
               "Audit_State, In_Name, Input_Man) values ('01', :i + 1, 'RK' || lpad(:i / 50 + 1, 6, '0'), "
               "mod(:i, 50) + 1, :inDate, :inDate, 'SP' || lpad(:g, 5, '0'), 20 + mod(:i * 37, 81), :outs, 0, :price, "
               ":store, 'PH' || :k, '1900-01-01', 1, 1, 'V', 'ADMIN', 'ADMIN'); "
               "i = i + 1; end end")
        .arg(today.toString(QStringLiteral("yyyy-MM-dd")))
        .arg(kLots)
        .arg(kGoods);
}

// Makes the stock in one transaction and refreshes the index statistics; false with the reason.
inline bool fillYear(const QDate& today, QString& error)
{
    QSqlDatabase db = TMVarsSql::Connection();
    QElapsedTimer t;
    t.start();
    {
        DbTransaction tx(db);
        QSqlQuery q(db);
        QStringList all = fixedRows();
        all << goodsBlock() << lotsAndSalesBlock(today);
        for (const QString& s : all)
            if (!q.exec(s)) {
                error = q.lastError().text() + QStringLiteral(" :: ") + s.left(200);
                return false;
            }
        q.finish();
        if (!tx.commit()) {
            error = tx.errorText();
            return false;
        }
    }
    if (!stockbench::refreshStatistics(error, {QStringLiteral("AAUDITOR"), QStringLiteral("AOUTMEMO"), QStringLiteral("AMATERIAL")}))
        return false;
    std::printf("generated %d goods, %d lots and %d sales lines in %.2f s\n", kGoods, kLots, kSales,
                t.nsecsElapsed() / 1e9);
    return true;
}

} // namespace stockyear
