#pragma once
// A small stock book on the test database for the report centre's purchase and stock lists, and a
// report run over it as the report centre's panel would give it.
//
// Unit "01" (总店) with stores 1 一号库 and 2 二号库, unit "02" with store 1 分店库. Goods G1 阿莫西林
// (class 01 西药, 盒, cost 2, retail 5, wholesale 4), G2 维生素C (01, 瓶, 1 / 3 / 2.5), G3 板蓝根
// (02 中药, 盒, 3 / 6 / 5), G4 甘草片 (02, 盒, 1 / 2 / 1.5) and the service item FW01 挂号费 (FW).
// Stock-in lines of unit 01 (number: date, store, goods, in, out, price, type, audited, input hour):
//   1 05-03 s1 G1 10 4 2.0 V 9 (supplier S1 华润)   2 05-03 s1 G2 5 5 1.0 V (sold out)
//   3 05-10 s2 G1 6 0 2.5 unaudited 15             4 05-12 s1 FW01 1 0 10.0 V (service)
//   5 05-15 s1 G3 8 2 3.0 type 7 V (system-made)   6 05-20 s1 G1 -2 0 2.0 V (return to S1, 李四, 破损)
//   7 04-28 s2 G2 3 0 1.5 V (before May)           9 05-22 s1 G1 0 0 2.0 V (no quantity)
//  10 05-25 s2 G3 1 2 3.0 V (oversold: -1)         11 05-26 s1 G4 2 2 1.0 V (sold out everywhere)
// and line 8 of unit 02: 05-05 s1 G1 7 0 2.0 V.

#include <QString>

#include "reports/rptrun.h"

class TestDatabase;

namespace stockfixture {

// Writes the book; an empty string, else the error.
QString Write(const TestDatabase& db);

// A run of the report over May 2024 for unit 01 (总店): dates shown, the store, class and option
// boxes shown and empty, maker 张三, report date 2024-06-01; its pieces built (call Rebuild after
// changing the snapshot). The dialect is Firebird's unless asked for SQL Server's.
reports::RptRun Run(const QString& report, bool firebird = true);
void Rebuild(reports::RptRun& run);

} // namespace stockfixture
