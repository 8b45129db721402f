// The price-label print list window over a large catalogue: 20,000 goods of one big class and
// 300,000 stock lots. Times, on the embedded database of a full schema:
//   - opening the window (the search of the first big class and the list);
//   - "显示库存&R": the unit's stock of every listed goods item in the search's one statement
//     (goal under 1 s);
//   - "全部加入打印列表&A" of 5,000 goods, 1,000 of them listed already: one transaction under the
//     list's lock (goal under 1 s).
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

#include "benchsupport.h"
#include "core/dbtransaction.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "printing/labels/tprintlblsel_f.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"

namespace {

// 20,000 goods at 15 lots each make the 300,000 rows of aAuditor. The later steps rely on there
// being more than 5,000 goods, because the list rows and the cut-off further down are chosen
// within the first 5,000.
constexpr int kGoods = 20000;
constexpr int kLotsPerGoods = 15;

// Runs a prepared statement with the values bound so far. The driver's text is copied out on
// failure so that main can print it once fill has returned and the query is gone.
bool exec(QSqlQuery& q, QString& error)
{
    if (q.exec())
        return true;
    error = q.lastError().text();
    return false;
}

// Zero-padded to six digits, so 5000 becomes G005000 and text order equals number order. The
// cut-off in main compares these ids as text and depends on that.
QString goodsId(int g) { return QStringLiteral("G%1").arg(g, 6, 10, QLatin1Char('0')); }

// Writes the whole catalogue in one transaction. The first failing bound insert returns false
// before the commit is reached, and otherwise the result is that of the commit itself.
bool fill(QString& error)
{
    QSqlDatabase db = TMVarsSql::Connection();
    DbTransaction tx(db);
    QSqlQuery q(db);
    q.exec(QStringLiteral("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '西药')"));
    q.prepare(QStringLiteral("insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_BigType, MidType_ID, "
                             "Material_TinyType, Retail_Price, Use_Flag) values (?, ?, ?, '01', '-', '01', 12, 'Y')"));
    for (int g = 0; g < kGoods; ++g) {
        q.addBindValue(goodsId(g));
        q.addBindValue(QStringLiteral("商品%1").arg(g));
        q.addBindValue(QStringLiteral("SP%1").arg(g));
        if (!exec(q, error))
            return false;
    }
    q.prepare(QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Date, Material_ID, In_Num, Out_Num, "
                             "Unit_Price, StorePos_ID, Audit_State) values (?, ?, ?, '2024-01-10', ?, 10, ?, 3.5, 1, 'V')"));
    int listNo = 0;
    // The lots run in the outer loop, so one item's lots lie 20,000 list numbers apart: item 7
    // gets 8, 20008, 40008 and so on. Grouping stock by goods therefore has to gather rows from
    // all over the table.
    for (int lot = 0; lot < kLotsPerGoods; ++lot)
        for (int g = 0; g < kGoods; ++g) {
            ++listNo;
            // Lots 4, 9 and 14 of each item go to unit 02. Unit 01, the one measured, keeps 12 of
            // 15 lots, so 60,000 rows have to be left out of its stock.
            q.addBindValue(lot % 5 == 4 ? QStringLiteral("02") : QStringLiteral("01"));
            q.addBindValue(listNo);
            q.addBindValue(QStringLiteral("RK%1").arg(listNo / 20, 6, 10, QLatin1Char('0')));
            q.addBindValue(goodsId(g));
            // Every seventh item is sold out (10 in, 10 out). The others keep 7 a lot, which is 84
            // over the 12 lots of unit 01, so the stock sums include zeros as well as positive
            // figures.
            q.addBindValue(g % 7 == 0 ? 10 : 3);
            if (!exec(q, error))
                return false;
        }
    q.prepare(QStringLiteral("insert into aMateSel (SelType_ID, RowNo, Material_ID) values ('JQ', ?, ?)"));
    // Lists every fifth item, G000000 to G004995, so the 1,000 rows already listed are spread
    // evenly through the first 5,000 goods that are added later.
    for (int i = 0; i < 1000; ++i) {
        q.addBindValue(i + 1);
        q.addBindValue(goodsId(i * 5));
        if (!exec(q, error))
            return false;
    }
    q.finish();
    return tx.commit();
}

// Milliseconds with their fraction. The timer runs on, so each measurement needs its own restart.
double ms(QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    SetTestOperator(QStringLiteral("ADMIN"));
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.FourDir = QStringLiteral("N");
    QString error;
    QElapsedTimer t;
    t.start();
    if (!fill(error)) {
        std::fprintf(stderr, "fill failed: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("catalogue: %d goods, %d lots, 1000 listed (filled in %.1f s)\n", kGoods, kGoods * kLotsPerGoods, ms(t) / 1000);

    t.restart();
    // Construction is the measured step: the search and the list are already filled when the
    // constructor returns.
    printing::TPrintLblSel_F w;
    std::printf("open: search of %d goods and list of %d rows: %.0f ms\n", w.QSearch->rowCount(), w.QDest->rowCount(), ms(t));

    std::vector<double> stock;
    for (int i = 0; i < 3; ++i) {
        t.restart();
        w.btnViewRemainClick();
        stock.push_back(ms(t));
    }
    std::printf("\"显示库存\" over %d goods: %.0f ms first, %.0f ms median of 3 (goal 1000)\n", w.QSearch->rowCount(), stock[0],
                median(stock));

    {
        // Where the time goes: the rows read into a model alone, without the window's grid.
        std::vector<double> read;
        // Takes the window's own search and only switches the stock on. The model is made before
        // each restart and destroyed after the reading, so neither counts.
        printing::LabelSearch s = w.Search();
        s.stockShown = true;
        for (int i = 0; i < 3; ++i) {
            TQueryModel m;
            t.restart();
            printing::OpenLabelSearch(&m, s);
            read.push_back(ms(t));
        }
        QSqlQuery q(TMVarsSql::Connection());
        t.restart();
        q.exec(QStringLiteral("select Material_ID,sum(In_Num-coalesce(Out_Num,0)) from aAuditor where ComUnit_ID='01' "
                              "group by Material_ID"));
        int n = 0;
        // Steps through the whole result, so that fetching the groups is timed along with running
        // the statement.
        while (q.next())
            ++n;
        std::printf("  the rows alone: %.0f ms (median of 3); the grouped lots alone: %.0f ms (%d goods)\n", median(read),
                    ms(t), n);
    }

    // The first 5,000 goods of the search: 1,000 of them listed already.
    w.eM_Abbr->setText(QString());
    QSqlQuery cut(TMVarsSql::Connection());
    // Leaves G000000 to G004999 in use. The search has to run again afterwards, because the window
    // still holds the 20,000 rows found before.
    cut.exec(QStringLiteral("update aMaterial set Use_Flag='N' where Material_ID>='%1'").arg(goodsId(5000)));
    w.RunSearch();
    // Set before the clock starts, so a question raised by the click is answered with yes and no
    // waiting enters the time.
    bench.msgs.answer(IDYES);
    t.restart();
    w.btnAddAllClick();
    const double added = ms(t);
    std::printf("\"全部加入打印列表\" of %d goods: %d rows in the list after, %.0f ms (goal 1000)\n", w.QSearch->rowCount(),
                w.QDest->rowCount(), added);
    bench.printMessages();
    return 0;
}
