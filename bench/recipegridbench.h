#pragma once
// The case record window's Chinese grid at 250 rows: the rows filled as a picker fills them (goods,
// name, per dose, price), then the totals recomputed as after each key release (every total and
// amount, the fixed fee rows and the fee total), 20 runs. Prints the median against its goal
// (under 150 ms). Needs the application and a database of the clinic edition with a current unit.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "clinic/trecrecipe_f.h"
#include "core/linegrid.h"

inline bool benchRecipeGrid250()
{
    auto w = std::make_unique<clinic::TRecRecipe_F>();
    w->btnAddClick();
    QTableWidget* g = w->StringGrid1;
    std::vector<double> runs;
    for (int run = 0; run < 20; ++run) {
        QElapsedTimer t;
        t.start();
        g->setRowCount(251);
        for (int r = 1; r <= 250; ++r) {
            SetGridCell(g, clinic::cncol::GoodsId, r, QStringLiteral("Z%1").arg(r, 5, 10, QLatin1Char('0')));
            SetGridCell(g, clinic::cncol::Name, r, QStringLiteral("药%1").arg(r));
            SetGridCell(g, clinic::cncol::UnitNum, r, QString::number(1 + (r + run) % 17));
            SetGridCell(g, clinic::cncol::Price, r, QStringLiteral("0.%1").arg(r % 90 + 10));
        }
        w->eJi_Num->setText(QString::number(2 + run % 5));
        w->RecalcChineseTotals();
        runs.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(runs.begin(), runs.end());
    const double median = runs[runs.size() / 2];
    std::printf("case record, 250-row Chinese grid filled and recomputed: median %.1f ms (goal < 150 ms) %s; "
                "总金额 %s, 费用合计 %s\n",
                median, median < 150 ? "ok" : "SLOW", qPrintable(w->eSumDo_Amt1->text()), qPrintable(w->eSumFee_Amt3->text()));
    w->btnOK->setEnabled(false);
    return median < 150;
}
