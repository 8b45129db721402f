#pragma once
// The repairmen's commission ledger over the repair bench's database: 300,000 settlement lines of
// a year (40 repairmen, one line in ten without commission), the ledger of one month read and
// grouped 20 times; the median is printed against its goal (under 1 s).
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "repair/fixprize.h"

template <class Bench>
bool benchFixPrizeLedger(Bench& bench, const QString& unit)
{
    constexpr int kSettleLines = 300000;
    if (!bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                   "insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Settle_Num, UnitPrice, Fix_Man, "
                                   "Fix_Per, Settle_Date, Fix_No) values ('%2', 'JS' || lpad(:i / 5, 8, '0'), mod(:i, 5) + 1, "
                                   "'FW01' || lpad(mod(:i, 100) + 1, 4, '0'), 1, 100 + mod(:i, 7), '师傅' || mod(:i / 5, 40), "
                                   "iif(mod(:i, 10) = 0, 0, 5 + mod(:i, 3)), dateadd(:i / 822 day to date '2025-01-01'), "
                                   "'WX' || lpad(:i / 5, 8, '0')); i = i + 1; end end")
                        .arg(kSettleLines)
                        .arg(unit),
                    "300,000 settlement lines over a year"))
        return false;
    std::vector<double> times;
    repair::FixPrizeLedger l;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer t;
        t.start();
        l = repair::ReadFixPrizeLedger({unit, QDate(2025, 6, 1), QDate(2025, 6, 30), {}});
        const QList<QStringList> rows = repair::FixPrizeGridRows(l);
        times.push_back(t.nsecsElapsed() / 1e6);
        if (!l.ok || rows.size() != l.rows.size() + 1) {
            std::fprintf(stderr, "commission ledger failed\n");
            return false;
        }
    }
    std::printf("commission ledger of a month (%d repairmen, amount %.2f, commission %.2f) over %d settlement lines: "
                "median %.1f ms (goal: under 1000 ms)\n",
                int(l.rows.size()), l.amountSum, l.prizeSum, kSettleLines, median(times));
    return l.rows.size() == 40;
}
