// The drug care document over a pharmacy of 5,000 goods and 50,000 lots: "整库选择&B" over a
// store of 25,000 lots (5 batches of each goods) to the filled grid, and a document of 500 lines
// saved. Goals: the list under 1.5 s, the save under 0.5 s.
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cstdio>

#include "benchsupport.h"
#include "clinic/medicaredraft.h"
#include "clinic/medicarelist.h"
#include "clinic/register.h"
#include "clinic/tmedicare_f.h"
#include "core/tsyspara.h"
#include "shared/register.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

namespace {

// Lays a fixture of goods and lots, then takes three measurements in turn: the batch list alone,
// the same load through the window into its grid, and the saving of a document. The list of the
// last run supplies the lines of the saved document, so the order of these parts matters. Goals
// are only printed beside the figures; the exit status is 1 when the start, the fixture or a save
// fails, whatever the times are.
constexpr int kCareGoods = 5000;
constexpr int kCareLots = 50000;

// Returns the statements in the order they are to run: unit, stores and goods before the lots
// naming them. Lot i = 12345, for example, has g = 2345 and k = 2, so it is batch PH2 of YP02345
// in store 1, with 35 in and 4 out. In_Num is at least 20 and Out_Num at most 6, so every lot has
// stock left; batches k = 0, 2, 4, 6 and 8 give store 1 its 25,000 lots.
QStringList careRows()
{
    return {
        QStringLiteral("insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '本店')"),
        QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '药库')"),
        QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '药房')"),
        QStringLiteral("insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('001', '盒')"),
        QStringLiteral("execute block as declare g integer = 0; begin while (g < %1) do begin "
                       "insert into aMaterial (Material_ID, Material_Name, Gen_Name, Material_Pattern, Material_Unit, "
                       "Material_BigType, Create_Addr, Use_Flag) values ('YP' || lpad(:g, 5, '0'), '药品' || :g, '通用' || :g, "
                       "'10mg*' || mod(:g, 30), '001', '01', '产地' || mod(:g, 40), 'Y'); g = g + 1; end end")
            .arg(kCareGoods),
        // Lot i: goods i mod 5,000, batch k = i / 5,000; the even batches lie in store 1.
        QStringLiteral("execute block as declare i integer = 0; declare g integer; declare k integer; begin "
                       "while (i < %1) do begin g = mod(i, %2); k = i / %2; "
                       "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, Material_ID, StorePos_ID, Batch_No, "
                       "Valid_Date, Face_Quali, In_Num, Out_Num, Audit_State, iBillType_ID, In_Date) values ('01', :i + 1, "
                       "'RK' || lpad(:i / 50 + 1, 6, '0'), mod(:i, 50) + 1, 'YP' || lpad(:g, 5, '0'), iif(mod(:k, 2) = 0, 1, 2), "
                       "'PH' || :k, '2028-06-30', '', 20 + mod(:i, 30), mod(:i, 7), 'V', 1, '2026-06-01'); "
                       "i = i + 1; end end")
            .arg(kCareLots)
            .arg(kCareGoods),
    };
}

// Works from nanoseconds, so the result keeps the fraction that whole milliseconds would drop.
double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv, QStringLiteral("pradomi"));
    if (!bench.start(QStringLiteral("01"), QDate(2026, 12, 12)))
        return 1;
    shared::registerShared();
    clinic::registerClinic();
    SysPara.GoodsTitle = QStringLiteral("药品");
    SysPara.Need_InAudit = QStringLiteral("N");
    // The same day as the one given to start() and as the care date below; the draft takes its
    // input date from here.
    TMVarsFormat::SysDate = QStringLiteral("2026-12-12");
    QElapsedTimer t;
    t.start();
    // write() hands back an error text, and an empty one means that the rows went in.
    if (const QString e = sqlrows::write(bench.db, careRows()); !e.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(e));
        return 1;
    }
    std::printf("fixture: %d goods, %d lots in %.0f ms\n", kCareGoods, kCareLots, ms(t));

    // The list alone, then the window's whole command to the filled grid.
    clinic::CareListRequest r;
    r.unit = QStringLiteral("01");
    r.store = QStringLiteral("1");
    clinic::CareList list;
    // Starts above any real time, so the first run always replaces it.
    double listMs = 1e9;
    for (int run = 0; run < 3; ++run) {
        t.restart();
        // Each run overwrites the list, and the last one is kept for the document saved below.
        list = clinic::ListInStockBatches(r);
        listMs = std::min(listMs, ms(t));
    }
    std::printf("list of store 1: %lld lines, best of 3 %.0f ms (two grouped statements)\n", qint64(list.lines.size()), listMs);

    double bestWindow = 1e9;
    int rows = 0;
    for (int run = 0; run < 3; ++run) {
        // A new window each round, built and given its store before the clock restarts, so only
        // the load and the grid filling are timed.
        clinic::TMediCare_F w;
        w.eStorePos_ID->setText(QStringLiteral("1"));
        t.restart();
        w.LoadBatchList(clinic::CareListKind::Store, QString());
        bestWindow = std::min(bestWindow, ms(t));
        // One grid row is not a line, hence the subtraction.
        rows = w.StringGrid1->rowCount() - 1;
        w.btnOK->setEnabled(false);
    }
    std::printf("整库选择&B to the filled grid: %d lines, best of 3 %.0f ms (goal < 1500 ms)\n", rows, bestWindow);

    // A document of 500 lines saved, five times (each a new number).
    clinic::MediCareDraft d;
    d.unit = QStringLiteral("01");
    d.careNo = QStringLiteral("2026-001");
    d.careDate = QDate(2026, 12, 12);
    d.store = QStringLiteral("1");
    d.storeName = QStringLiteral("药库");
    d.inputDate = TMVarsFormat::SysDate;
    d.remark = QStringLiteral("月度养护");
    // mid() stops at the end of a shorter list instead of failing; the document has 500 lines only
    // if the list holds that many.
    d.lines = list.lines.mid(0, 500);
    // By reference, so the name lands in the draft's own lines.
    for (shared::DocLine& l : d.lines)
        l.set(shared::LineRole::CheckMan, QStringLiteral("检查人"));
    QList<double> saves;
    // The draft is built once and saved unchanged, so building it is not part of the times.
    for (int run = 0; run < 5; ++run) {
        t.restart();
        const SaveOutcome o = clinic::SaveMediCare(d);
        saves << ms(t);
        if (!o.ok) {
            std::fprintf(stderr, "save failed\n");
            bench.printMessages();
            return 1;
        }
    }
    // Ascending order makes index 2 the median, 0 the best and 4 the worst; these indexes hold
    // only for five runs.
    std::sort(saves.begin(), saves.end());
    std::printf("saving 500 lines: median %.0f ms, best %.0f ms, worst %.0f ms (goal < 500 ms)\n", saves[2], saves[0], saves[4]);
    bench.printMessages();
    return 0;
}
