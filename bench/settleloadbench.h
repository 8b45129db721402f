/*
 * Fills the sales-out table with unrelated documents, adds one order with its labour, parts and
 * debts, and then times repeated loads of that order into a fresh SettlementDraft. The two fills
 * run in sequence and a failure of the first skips the second. The row counts written by the
 * second fill are the ones the final check expects, so the two must be changed together.
 */
#pragma once
// The settlement window's load over the repair bench's database: one order in 已领料 of a customer
// with 20 labour lines, a sales-out of 50 parts and 30 further documents still owed, among
// 50,000 other sales-outs of two lines each carrying their order's number. The order is chosen and
// loaded (state, warehouse, header, labour, number, parts, debts, totals) 20 times; the median is
// printed against its goal (under 0.2 s).
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "repair/settlementcalc.h"

// Bench needs a fill member that takes a statement and a label and gives a result usable as a
// bool.
template <class Bench>
bool benchSettleLoad(Bench& bench, const QString& unit)
{
    // Counts documents, while the fill loops over lines, hence the doubling. Line i belongs to
    // document i / 2: i = 50 gives XS00000025, row 1, with order number WX250200003 (25 mod 12 + 1
    // = 2, 50 / 24 + 1 = 3). Twelve documents share each running number, so no two have the same
    // Fix_No.
    constexpr int kOtherOuts = 50000;
    const QString u = unit;
    // The background lines are fully paid, 20 of 20. Each of the 50 part lines carries the whole
    // document's 600 (50 x 12) with nothing received, and each of the 30 debts has 40 of its 50
    // outstanding. Order_ID ranges starting at 1, 300001 and 400001 keep the three groups apart.
    if (!bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                   "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, OStorePos_ID, PerOut_Num, "
                                   "Out_UnitPrice, Fix_No, ClientType_ID, Client_ID2, OShould_Amt, OReal_Amt, CurState) values ('%2', :i + 1, "
                                   "'XS' || lpad(:i / 2, 8, '0'), mod(:i, 2) + 1, 'P' || lpad(mod(:i, 90), 5, '0'), 1, 1, 10, "
                                   "'WX25' || lpad(mod(:i / 2, 12) + 1, 2, '0') || lpad(:i / 24 + 1, 5, '0'), '01', "
                                   "'01' || lpad(mod(:i / 2, 20000), 6, '0'), 20, 20, 'S'); i = i + 1; end end")
                        .arg(kOtherOuts * 2)
                        .arg(u),
                    "100,000 sales-out lines")
        || !bench.fill(QStringLiteral("execute block as declare i integer = 0; begin "
                                      "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, Client_IDF, SendCar_Man, Car_No, CurState, "
                                      "ClientType_ID) values ('%1', 900001, 'JS00001', 'JS0001', '结算客户', '京J00001', 'O', '01'); "
                                      "while (i < 20) do begin insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID, Fix_Man, "
                                      "Work_Fee) values ('%1', 900001, :i + 1, 'FW01' || lpad(:i + 1, 4, '0'), '师傅', 100); i = i + 1; end "
                                      "i = 0; while (i < 50) do begin insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, "
                                      "Material_ID, OStorePos_ID, PerOut_Num, Out_UnitPrice, Fix_No, ClientType_ID, Client_ID2, "
                                      "OShould_Amt, OReal_Amt) values ('%1', 300001 + :i, 'XJ0000001', :i + 1, 'P' || lpad(:i, 5, '0'), 2, 1, "
                                      "12, 'JS00001', '01', 'JS0001', 600, 0); i = i + 1; end "
                                      "i = 0; while (i < 30) do begin insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, "
                                      "Material_ID, OStorePos_ID, PerOut_Num, Out_UnitPrice, ClientType_ID, Client_ID2, OShould_Amt, "
                                      "OReal_Amt, Settle_Date) values ('%1', 400001 + :i, 'XO' || lpad(:i, 7, '0'), 1, 'P00001', 2, 1, 50, "
                                      "'01', 'JS0001', 50, 10, date '2026-01-01' + :i); i = i + 1; end end")
                           .arg(u),
                       "the order to settle: 20 labour lines, 50 parts, 30 debts"))
        return false;
    std::vector<double> times;
    repair::SettlementDraft d;
    for (int i = 0; i < 20; ++i) {
        // A new draft each round keeps rows of the previous load from counting in the next; this
        // reset is not timed.
        d = repair::SettlementDraft{};
        d.EditMode = QLatin1Char('A');
        QElapsedTimer t;
        t.start();
        if (!repair::LoadOrder(d, u, QStringLiteral("JS00001"))) {
            std::fprintf(stderr, "settlement load failed\n");
            return false;
        }
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("settlement of an order loaded (%d labour, %d parts, %d debts, should %s): median %.1f ms (goal: under 200 ms)\n",
                int(d.Labour.size()), int(d.Parts.size()), int(d.Debts.size()), qPrintable(d.OShould_Amt), median(times));
    // Checks the last load only, and the median does not affect the result. The 31 debts are the
    // 30 XO documents plus the unpaid sales-out of the parts, XJ0000001, counted once despite its
    // 50 lines.
    return d.Labour.size() == 20 && d.Parts.size() == 50 && d.Debts.size() == 31;
}
