// The sales detail ("销售明细表", QuickRepSellMemoDate, A4 landscape) as the report centre shows a
// month of a busy year: 17,000 rows prepared into pages (goal under 1 s) and the first page shown
// in the preview window (goal under 0.3 s after that).
#include <algorithm>
#include <type_traits>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "core/heapsetting.h"
#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/tsyspara.h"
#include "printbench.h"
#include "printing/builders/trptstat3_f.h"
#include "printing/preview/tpreview_f.h"
#include "printing/register.h"
#include "support/schemadatabase.h"

namespace {

constexpr int kRows = 17000;
constexpr int kRuns = 3;

printing::TDataRows monthRows()
{
    printing::TDataRows rows;
    rows.Fields = {"StorePos_Name", "MaterialBigType_Name", "Material_ID", "Material_Name", "MaterialUnit_Name",
                   "Material_Pattern", "Client_Name", "PerOut_Date", "PerOut_Num", "Out_UnitPrice", "Out_Amt"};
    const QStringList names{QStringLiteral("阿莫西林胶囊"), QStringLiteral("复方氨酚烷胺片（感康）"), QStringLiteral("板蓝根颗粒"),
                            QStringLiteral("盐酸左氧氟沙星片０.１克×１０片")};
    const QStringList clients{QStringLiteral("仁和药房"), QStringLiteral("杭州市第一人民医院门诊部"), QStringLiteral("零售")};
    for (int i = 0; i < kRows; ++i) {
        const double num = i % 12 + 1, price = 3.5 + i % 40;
        rows.Rows.append({i % 3 ? QStringLiteral("一号库") : QStringLiteral("中药饮片库"), QStringLiteral("西药"),
                          QStringLiteral("SP%1").arg(i % 5000, 6, 10, QLatin1Char('0')), names.at(i % names.size()) + QString::number(i % 97),
                          QStringLiteral("盒"), i % 5 ? QStringLiteral("0.25克×24粒") : QStringLiteral("0"),
                          clients.at(i % clients.size()), QDateTime(QDate(2026, 11, 1 + i % 30), QTime(0, 0)), num, price,
                          num * price});
    }
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    printbench::pinToOneCore();
    core::KeepHeapMapped();  // as the program keeps its heap
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.start(QStringLiteral("01"), QDate(2026, 12, 14)))
        return 1;
    printing::registerPrinting();
    SysPara.GoodsTitle = QStringLiteral("商品");
    CurOperator.Power_P1 = CurOperator.Power_P2 = false;  // the masks on every amount
    const printing::TDataRows rows = monthRows();

    // The preview hook times the request (the pages are prepared by then), shows the real window
    // and draws its first page.
    double prepared = 0, shown = 0, cpu0 = 0, cpuPrepared = 0, cpuShown = 0;
    QElapsedTimer clock;
    std::decay_t<decltype(hooks::reports::ShowPreviewWindow)>::Function real;
    real = hooks::reports::ShowPreviewWindow.set([&](TPrintEngine* engine, const TPreviewRequest& request) {
        prepared = clock.nsecsElapsed() / 1e9;
        cpuPrepared = printbench::cpuNow() - cpu0;
        real(engine, request);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<printing::TPreview_F*>(w); p && p->isVisible())
                p->grab();
        shown = clock.nsecsElapsed() / 1e9 - prepared;
        cpuShown = printbench::cpuNow() - cpu0 - cpuPrepared;
    });

    std::printf("\n=== 销售明细表 over %d rows ===\n", kRows);
    std::vector<double> prep, show, prepCpu, showCpu;
    int pages = 0;
    for (int i = 0; i < kRuns; ++i) {
        clock.start();
        cpu0 = printbench::cpuNow();
        printing::TLayoutPrint* p = printing::ShowStatLayout(printing::QuickRepSellMemoDateSpec(), rows,
                                                             {QStringLiteral("本店"), QString(), QStringLiteral("张三"),
                                                              QStringLiteral("2026-12-14")});
        if (!p)
            return 1;
        pages = p->Report.Pages().count();
        prep.push_back(prepared);
        show.push_back(shown);
        prepCpu.push_back(cpuPrepared);
        showCpu.push_back(cpuShown);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* pv = qobject_cast<printing::TPreview_F*>(w))
                pv->close();
        QApplication::processEvents();
        printing::KeptLayouts().clear();
    }
    for (auto* v : {&prep, &show, &prepCpu, &showCpu})
        std::sort(v->begin(), v->end());
    // The goals are judged on the thread's CPU time: on a shared machine the wall clock mostly
    // measures the neighbours.
    const double m = prepCpu[kRuns / 2], s = showCpu[kRuns / 2];
    std::printf("  prepared, %d pages (goal < 1 s):          %.3f s CPU (%.3f s wall)  %s\n", pages, m, prep[kRuns / 2],
                m < 1 ? "goal met" : "OVER THE GOAL");
    std::printf("  first page shown after it (goal < 0.3 s): %.3f s CPU (%.3f s wall)  %s\n", s, show[kRuns / 2],
                s < 0.3 ? "goal met" : "OVER THE GOAL");
    bench.printMessages();
    return m < 1 && s < 0.3 ? 0 : 2;
}
