#pragma once
// The stock of the stocktake and stock-analysis benches, on a full-schema embedded database:
// 10,000 goods over 50,000 lots and 200,000 sales lines drawn from those lots, made inside the
// engine (one EXECUTE BLOCK per table, one transaction) so that making it costs seconds.
// Goods: the even ones in category "01" (5,000: a category fill of store 1 lists 5,000 lines),
// the odd ones in "02"; every third one counted in bottles (unit of measure "002").
//
// Lot i (0 .. 49,999) is lot k = i / 10,000 of goods g = i % 10,000 ("SP" + 5 digits):
//   - unit "01", but lot 4 of every even goods item lies in unit "02" (5,000 lots);
//   - store 1, but (g + 3k) % 10 = 8 puts it in store 2 and = 9 in store 3; with more stores
//     (fillStock's `stores`, 5 for the warehouse table), store 1 + (g + 3k) % stores;
//   - received on today − 760 + 146k + (its stock-in's place in the lot's 10,000) × 146 / 10,000
//     days (two years, up to 31 days ago), stock-in documents of 50 lines ("RK" + 6 digits),
//     batch "PH" + k, priced 2 + g % 50 + k / 10, audited ('V') but lot 3 of every tenth goods
//     item (not audited: the audit filters matter);
//   - 20 .. 100 received; lot 0 of every fifth goods item used up (received = sold).
// Sales lines: four a lot (j = i + 50,000m, m = 0 .. 3), 1 .. 3 each, Out_Num of the lot their
// sum. Line m is dated in the last 30 days when m < r(g), r = 0, 4, 2, 2 for g % 4 = 0 .. 3 (half
// of all lines; goods with g % 4 = 0 sold nothing lately), else between its lot's date and 31
// days ago. Sales-out documents of 20 lines ("XS" + 7 digits), audited.
#include <QDate>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

#include "core/dbtransaction.h"
#include "core/tmvars_sql.h"

namespace stockbench {

constexpr int kGoods = 10000;
constexpr int kLotsPerGoods = 5;
constexpr int kLots = kGoods * kLotsPerGoods;
constexpr int kSalesPerLot = 4;
constexpr int kSales = kLots * kSalesPerLot;

inline QString goodsCode(int g) { return QStringLiteral("SP%1").arg(g, 5, 10, QLatin1Char('0')); }

inline QString dateText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The fixed rows: two units, `stores` stores each, two goods units of measure, two categories,
// twenty suppliers.
inline QStringList fixedRows(int stores = 3)
{
    QStringList s;
    for (const char* u : {"01", "02"}) {
        const QString unit = QString::fromLatin1(u);
        s << QStringLiteral("insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('%1', '单位%1')").arg(unit);
        for (int st = 1; st <= stores; ++st)
            s << QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('%1', %2, '%2号库')")
                     .arg(unit)
                     .arg(st);
        for (int sup = 1; sup <= 20; ++sup)
            s << QStringLiteral("insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values "
                                "('%1', '03%2', '供应商%3')")
                     .arg(unit)
                     .arg(sup, 5, 10, QLatin1Char('0'))
                     .arg(sup);
    }
    s << QStringLiteral("insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('001', '盒')")
      << QStringLiteral("insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('002', '瓶')")
      << QStringLiteral("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '药品')")
      << QStringLiteral("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('02', '器械')");
    return s;
}

inline QString goodsBlock()
{
    return QStringLiteral(
               "execute block as declare g integer = 0; begin while (g < %1) do begin "
               "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_Pattern, Material_Unit, "
               "Material_BigType, Retail_Price, Job_Price, Cost_Price, Use_Flag) values ('SP' || lpad(:g, 5, '0'), "
               "'商品' || :g, 'SP' || :g, '10mg*' || mod(:g, 30), iif(mod(:g, 3) = 0, '002', '001'), "
               "iif(mod(:g, 2) = 0, '01', '02'), 3 + mod(:g, 50), 2.5 + mod(:g, 50), 2 + mod(:g, 50), 'Y'); "
               "g = g + 1; end end")
        .arg(kGoods);
}

// Lots and their sales lines together: each lot's Out_Num is the sum of the lines drawn from it.
inline QString lotsAndSalesBlock(const QDate& today, int stores = 3)
{
    const QString store = stores == 3 ? QStringLiteral("decode(mod(g + 3 * k, 10), 8, 2, 9, 3, 1)")
                                      : QStringLiteral("1 + mod(g + 3 * k, %1)").arg(stores);
    return QStringLiteral(
               "execute block as "
               "declare i integer = 0; declare g integer; declare k integer; declare m integer; "
               "declare j integer; declare r integer; declare q integer; declare outs integer; "
               "declare unit varchar(15); declare store integer; declare inDate date; declare saleDate date; "
               "declare inWare varchar(15); declare price double precision; declare inNum integer; "
               "declare audit char(1); declare today date = '%1'; declare span integer; "
               "begin while (i < %2) do begin "
               "g = mod(i, %3); k = i / %3; "
               "unit = iif(k = 4 and mod(g, 2) = 0, '02', '01'); "
               "store = %5; "
               "inDate = dateadd(-760 + 146 * k + (g / 50) * 146 / 200 day to today); "
               "inWare = 'RK' || lpad(i / 50 + 1, 6, '0'); "
               "price = 2 + mod(g, 50) + k / 10e0; "
               "audit = iif(k = 3 and mod(g, 10) = 0, null, 'V'); "
               "r = decode(mod(g, 4), 0, 0, 1, 4, 2); "
               "span = datediff(day from inDate to today) - 31; "
               "outs = 0; m = 0; "
               "while (m < %4) do begin "
               "j = i + %2 * m; q = 1 + mod(j, 3); "
               "saleDate = iif(m < r, dateadd(-mod(j / 20, 30) day to today), "
               "dateadd(mod(j, span + 1) day to inDate)); "
               "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, outList_No, OutInWare_No, In_Date, "
               "Material_ID, PerOut_Num, PerOut_Date, Out_UnitPrice, Retail_Price, Unit_Price, OStorePos_ID, "
               "Batch_No, Valid_Date, Supplier_Com, Client_ID2, Input_Man, Audit_State, oBillType_ID, iBillType_ID, "
               "Input_Date) values (:unit, :j + 1, 'XS' || lpad(:j / 20 + 1, 7, '0'), mod(:j, 20) + 1, :i + 1, "
               ":inWare, :inDate, 'SP' || lpad(:g, 5, '0'), :q, :saleDate, :price * 1.3, :price * 1.5, :price, "
               ":store, 'PH' || :k, '2029-12', '03' || lpad(mod(:g, 20) + 1, 5, '0'), '', 'ADMIN', 'V', 1, 1, "
               ":saleDate); "
               "outs = outs + q; m = m + 1; end "
               "inNum = iif(k = 0 and mod(g, 5) = 0, outs, 20 + mod(i * 37, 81)); "
               "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Input_Date, Material_ID, "
               "In_Num, Out_Num, Back_Num, Unit_Price, UnitPrice_Tax, StorePos_ID, Batch_No, Valid_Date, "
               "Create_Date, Supplier_Com, iBillType_ID, iBizType_ID, Audit_State, Out_Date, In_Name, Input_Man) "
               "values (:unit, :i + 1, :inWare, mod(:i, 50) + 1, :inDate, :inDate, 'SP' || lpad(:g, 5, '0'), "
               ":inNum, :outs, 0, :price, :price * 1.13, :store, 'PH' || :k, '2029-12', dateadd(-30 day to :inDate), "
               "'03' || lpad(mod(:g, 20) + 1, 5, '0'), 1, 1, :audit, '1900-01-01', 'ADMIN', 'ADMIN'); "
               "i = i + 1; end end")
        .arg(dateText(today))
        .arg(kLots)
        .arg(kGoods)
        .arg(kSalesPerLot)
        .arg(store);
}

// For the warning reports: valid dates as the stock-in stores them (YYYYMMDD text), lot i
// (List_No i + 1) valid until today - 180 + (7 i mod 730) days, every 50th lot without one; and
// lower limits of 10, but 400 for every third goods item (below their stock of about 200).
inline QStringList warningRows(const QDate& today)
{
    return {QStringLiteral("update aAuditor set Valid_Date = iif(mod(List_No, 50) = 0, '', replace(cast(dateadd("
                           "mod((List_No - 1) * 7, 730) - 180 day to cast('%1' as date)) as varchar(10)), '-', ''))")
                .arg(dateText(today)),
            QStringLiteral("update aMaterial set Lowest_Num = iif(mod(cast(substring(Material_ID from 3) as integer), 3) = 0, "
                           "400, 10) where Material_ID starting with 'SP'")};
}

// Recomputes the selectivity of every index of the tables (upper-case names; the stock tables
// unless told), as a restore would.
inline bool refreshStatistics(QString& error,
                              const QStringList& tables = {QStringLiteral("AAUDITOR"), QStringLiteral("AOUTMEMO"),
                                                           QStringLiteral("AMATERIAL"), QStringLiteral("ACHECK"),
                                                           QStringLiteral("ASTOREPOS")})
{
    QSqlDatabase db = TMVarsSql::Connection();
    DbTransaction tx(db);
    QSqlQuery s(db);
    if (!s.exec(QStringLiteral("select RDB$INDEX_NAME from RDB$INDICES where RDB$RELATION_NAME in ('%1')")
                    .arg(tables.join(QStringLiteral("', '"))))) {
        error = s.lastError().text();
        return false;
    }
    QStringList idx;
    while (s.next())
        idx << s.value(0).toString().trimmed();
    s.finish();
    for (const QString& i : idx)
        if (!s.exec(QStringLiteral("SET STATISTICS INDEX ") + i)) {
            error = s.lastError().text();
            return false;
        }
    if (!tx.commit()) {
        error = tx.errorText();
        return false;
    }
    return true;
}

// Makes the whole stock in one transaction; prints how long each part took. False with the
// reason in `error`.
inline bool fillStock(const QDate& today, QString& error, int stores = 3)
{
    QSqlDatabase db = TMVarsSql::Connection();
    QElapsedTimer all;
    all.start();
    {
        DbTransaction tx(db);
        QSqlQuery q(db);
        QElapsedTimer t;
        t.start();
        for (const QString& s : fixedRows(stores))
            if (!q.exec(s)) {
                error = q.lastError().text() + QStringLiteral(" :: ") + s;
                return false;
            }
        if (!q.exec(goodsBlock())) {
            error = q.lastError().text();
            return false;
        }
        std::printf("  generated %d goods in %.2f s\n", kGoods, t.nsecsElapsed() / 1e9);
        t.restart();
        if (!q.exec(lotsAndSalesBlock(today, stores))) {
            error = q.lastError().text();
            return false;
        }
        std::printf("  generated %d lots and %d sales lines in %.2f s\n", kLots, kSales, t.nsecsElapsed() / 1e9);
        q.finish();
        t.restart();
        if (!tx.commit()) {
            error = tx.errorText();
            return false;
        }
        std::printf("  committed in %.2f s\n", t.nsecsElapsed() / 1e9);
    }
    QElapsedTimer t;
    t.start();
    if (!refreshStatistics(error))
        return false;
    std::printf("  index statistics in %.2f s\n", t.nsecsElapsed() / 1e9);
    std::printf("generation: %.2f s in all\n", all.nsecsElapsed() / 1e9);
    return true;
}

}  // namespace stockbench
