/*
 * Builds a complete case record in memory, recalculates its totals and times only the call that
 * stores it. benchRecipeSave45 gets each draft from benchRecipeDraft before the clock starts, then
 * collects wall and CPU times in one SaveRuns, from which the printed figures come. Forced writes
 * have to be on before the first save, since otherwise a commit could return before its pages
 * reach the disk.
 */
#pragma once
// A case record of 30 Chinese, 10 Western and 5 fee lines saved from the save call to the durable
// commit (forced writes on), 50 records of one visit day; prints the median and the 95th
// percentile against the goal (under 20 ms) with the page writes per save. Needs a database of the
// clinic edition with unit "01" and the goods it names.
#include <QElapsedTimer>
#include <cstdio>

#include "benchsupport.h"
#include "clinic/recipecalc.h"
#include "clinic/recrecipesave.h"

// Drafts differ only in the client's name, which repeats after seven visits: 0, 7 and 14 all give
// 病人0.
inline clinic::RecRecipeDraft benchRecipeDraft(int visit)
{
    using namespace clinic;
    RecRecipeDraft d;
    d.mode = QLatin1Char('A');
    d.See_Date = QDate(2026, 11, 30);
    d.IsFirst = QStringLiteral("初诊");
    d.Client_Name = QStringLiteral("病人%1").arg(visit % 7);
    d.Client_Abbr = QStringLiteral("BR");
    d.Sex = QStringLiteral("男");
    d.Age = QStringLiteral("40");
    d.texts.Main_Info = QStringLiteral("咳嗽三天，夜间加重");
    d.texts.Drug_His = QStringLiteral("无");
    d.Doctor_Name = QStringLiteral("李医生");
    d.Ji_Num = QStringLiteral("7");
    for (int r = 1; r <= 30; ++r) {
        RecCnLine l;
        l.row = r;
        l.Material_ID = QStringLiteral("Z%1").arg(r, 5, 10, QLatin1Char('0'));
        l.Material_Name = QStringLiteral("药%1").arg(r);
        l.Unit_Num = QString::number(3 + r % 9);
        // Prices run from 0.11 on row 1 to 0.40 on row 30; the quantities above cycle between 3
        // and 11.
        l.Unit_Price = QStringLiteral("0.%1").arg(10 + r);
        l.Usage = QStringLiteral("水煎服");
        d.cn.append(l);
    }
    for (int r = 1; r <= 10; ++r) {
        RecWestLine l;
        l.row = r;
        l.Material_ID = QStringLiteral("X%1").arg(r, 5, 10, QLatin1Char('0'));
        l.Material_Name = QStringLiteral("西药%1").arg(r);
        l.Sum_Num = QString::number(r);
        l.Do_Num = QStringLiteral("5");
        l.DoNum_Unit = QStringLiteral("ml");
        l.Usage = QStringLiteral("t.i.d.");
        l.Unit_Price = QStringLiteral("2.5");
        d.west.append(l);
    }
    RecipeCalcOptions opt;
    opt.regFeePrice = [] { return QStringLiteral("5"); };
    RecalcChineseTotals(d, opt);
    RecalcWesternTotals(d, opt);
    // Rows 1 to 3 are left free here. Both lines must be in the draft before RecalcFeeTotal runs,
    // or their 12.00 each would be missing from the total.
    for (int r = 4; r <= 5; ++r) {
        RecFeeLine l;
        l.row = r;
        l.Material_ID = QStringLiteral("FW00001%1").arg(r);
        l.Material_Name = QStringLiteral("服务%1").arg(r);
        l.Fee_Amt = QStringLiteral("12.00");
        d.fee.append(l);
    }
    RecalcFeeTotal(d);
    return d;
}

inline bool benchRecipeSave45(const QString& dbFile)
{
    if (!setForcedWrites(dbFile, true)) {
        std::fprintf(stderr, "cannot switch forced writes on\n");
        return false;
    }
    SaveRuns runs;
    const long long writes0 = pageWrites();
    for (int i = 0; i < 50; ++i) {
        const clinic::RecRecipeDraft d = benchRecipeDraft(i);
        QElapsedTimer t;
        // The measured time includes one reading of the CPU clock besides the save.
        t.start();
        const double cpu0 = processCpuMs();
        const clinic::RecRecipeSaveResult r = clinic::SaveRecRecipe(d);
        runs.ms << t.nsecsElapsed() / 1e6;
        runs.cpu << processCpuMs() - cpu0;
        if (!r.ok) {
            std::fprintf(stderr, "save %d failed\n", i);
            return false;
        }
    }
    // The difference spans the whole loop, so the 50 dividing it below must change with the loop
    // bound.
    runs.writes = pageWrites() - writes0;
    runs.sort();
    std::printf("case record, 30 Chinese + 10 Western + 5 fee lines, save to durable commit (forced writes): "
                "median %.1f ms, p95 %.1f ms, CPU median %.1f ms, %.1f page writes a save (goal < 20 ms) %s\n",
                runs.median(), runs.p95(), runs.cpuMedian(), double(runs.writes) / 50, runs.median() < 20 ? "ok" : "SLOW");
    // The median alone decides the result; a slow 95th percentile is only printed.
    return runs.median() < 20;
}
