// The opening-stock "全部&T" over 20,000 goods items and 50,000 earlier lots, with the last stock-in
// price, the lowest past price and both preset prices switched on: the list read with its price
// values (set-wise) and shown in the stock-in window's grid. Prints the list alone and the whole
// command (goal: under 3 s).
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

#include "benchsupport.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "purchasing/inlinelookup.h"
#include "purchasing/stockindraft.h"
#include "purchasing/tinmemo_f.h"
#include "support/schemadatabase.h"

namespace {

// Measures the same list at two levels: read into a bare draft, and called up by the button of a
// shown window, so that the difference shows what the window and its grid add. Both use one
// fixture and one set of price settings, which are in place before the first draft or window
// exists. Each level is run three times on a fresh object and the median is printed. Missing the
// goal does not change the exit status.
constexpr int kGoods = 20000;
constexpr int kLots = 50000;

} // namespace

int main(int argc, char** argv)
{
    // Built first, because the windows further down need the application object it holds.
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.start(QStringLiteral("U1"), QDate(2026, 12, 14)))
        return 1;
    // The chain stops at the first failing fill. Lot i belongs to goods i * 7 mod 20,000; as 7 and
    // 20,000 share no factor, the goods get two or three lots each. Goods 01000007 has lots 1,
    // 20001 and 40001, dated 0, 100 and 200 days after 1 January, at prices 2, 4 and 6: its last
    // price is 6 and its lowest 2, so the two price rules have different answers to find.
    if (!bench.fill(QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U1', 1, '一号库')"),
                    "store")
        || !bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                      "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, "
                                      "Material_TinyType, Use_Flag, Cost_Price, First_Price, Retail_Price, Job_Price, "
                                      "Material_Pattern) values ('010' || lpad(:i, 5, '0'), '商品' || :i, '01', '-', '01', "
                                      "'Y', 3, 2.5, 6, 5, '规格' || :i); i = i + 1; end end")
                           .arg(kGoods),
                       "20,000 goods")
        || !bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                      "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, "
                                      "In_Num, Out_Num, Unit_Price, Pre_RetailPrice, Pre_JobPrice, StorePos_ID, Supplier_Com, "
                                      "iBillType_ID, Audit_State) values ('U1', :i + 1, 'RK2601' || lpad(:i / 100 + 1, 5, '0'), "
                                      "mod(:i, 100) + 1, dateadd(:i / 200 day to date '2026-01-01'), "
                                      "'010' || lpad(mod(:i * 7, %2), 5, '0'), 5, 0, 1 + mod(:i, 9), 8, 7, 1, "
                                      "'030000' || mod(:i, 3), 1, 'I'); i = i + 1; end end")
                           .arg(kLots)
                           .arg(kGoods),
                       "50,000 lots"))
        return 1;
    SysPara.InUnitPriceType = QStringLiteral("上次的入库单价");
    SysPara.LowestBuyPrice = SysPara.ViewPreRetailPrice = SysPara.ViewPreJobPrice = QStringLiteral("Y");
    SysPara.PreRetailType = QStringLiteral("上次的预定零售价");
    SysPara.PreJobType = QStringLiteral("预定零售价*系数");
    SysPara.PreJobPara = QStringLiteral("0.9");

    // The list alone, on a draft.
    std::vector<double> listMs;
    // A fresh draft per run, so no run starts from the lines of the one before; preparing it stays
    // outside the timed part.
    for (int run = 0; run < 3; ++run) {
        purchasing::StockInDraft d;
        d.supplierId = QStringLiteral("qch001");
        d.taxRate = QStringLiteral("0.13");
        // Walks through the line roles by number and marks each as shown, so no column is left out
        // of the list.
        for (int r = 0; r < shared::LineRoleCount; ++r)
            d.setShown(shared::LineRole(r), true);
        QElapsedTimer t;
        t.start();
        if (!purchasing::LoadGoodsList(d, QString())) {
            std::fprintf(stderr, "the list failed\n");
            return 1;
        }
        listMs.push_back(double(t.nsecsElapsed()) / 1e6);
        if (run == 0)
            std::printf("list: %lld lines\n", static_cast<long long>(d.lines.size()));
    }
    // The whole command in the opening-stock window.
    std::vector<double> windowMs;
    for (int run = 0; run < 3; ++run) {
        // Title and kind are global values, set again each round before the window is constructed.
        TMVarsForms::NewFormTitle = QStringLiteral("期初库存");
        TDBVarUnit::InKind = QLatin1Char('I');
        purchasing::TInMemo_F w;
        w.show();
        // Handles the events of the first showing now, so they do not count towards the command.
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        // click() runs the connected handler before it returns; the processEvents() after it
        // brings the events left waiting, such as repaints, into the measured time.
        w.btnAllIni->click();
        QApplication::processEvents();
        windowMs.push_back(double(t.nsecsElapsed()) / 1e6);
        if (run == 0)
            std::printf("window: %s\n", qPrintable(w.lSelID->text()));
        w.btnOK->setEnabled(false);
    }
    bench.printMessages();
    std::printf("全部&T list read and priced (%d goods, %d lots): median %.0f ms\n", kGoods, kLots, median(listMs));
    std::printf("全部&T in the window, grid filled: median %.0f ms (goal: under 3000 ms)\n", median(windowMs));
    return 0;
}
