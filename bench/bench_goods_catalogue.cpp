// The goods catalogue with a large catalogue: 100,000 goods in 5 big and 2,000 small categories,
// 300,000 stock lots. Times, on the embedded database of a full schema:
//   - opening the catalogue: the tree and the first list (goal under 0.5 s);
//   - a click on a big category listing 20,000 goods (goal 0.5 s);
//   - one three-letter keystroke in the abbreviation search (goal 0.3 s);
//   - the goods ID proposal of a small category (goal 20 ms);
//   - "显示库存&R" over 10,000 listed goods: one grouped stock read and one transaction (goal 15 s).
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <cstdio>

#include "benchsupport.h"
#include "core/dbtransaction.h"
#include "core/grid/tquerymodel.h"
#include "core/listedgoods.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "masterdata/goodsrules.h"
#include "masterdata/twareini_f.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"

namespace {

// The product of these gives the sizes: 5 × 400 = 2,000 small categories, × 50 = 100,000 goods, ×
// 3 = 300,000 lots. One big category holds 400 × 50 = 20,000 goods.
constexpr int kBig = 5;
constexpr int kSmallPerBig = 400;
constexpr int kGoodsPerSmall = 50;
constexpr int kLotsPerGoods = 3;

QString bigCode(int b) { return QStringLiteral("B%1").arg(b); }
// Padded to three digits, so 7 becomes "007" and all codes from 000 to 399 have the same width.
QString smallCode(int s) { return QStringLiteral("%1").arg(s, 3, 10, QLatin1Char('0')); }

// Runs the prepared statement with the values bound so far. On failure the driver's text is copied
// into error for the caller to print.
bool exec(QSqlQuery& q, QString& error)
{
    if (q.exec())
        return true;
    error = q.lastError().text();
    return false;
}

// Writes the whole catalogue in one transaction, categories before the goods that name them and
// goods before their lots. The first insert that fails through exec() ends the filling before the
// commit.
bool fill(QString& error)
{
    QSqlDatabase db = TMVarsSql::Connection();
    DbTransaction tx(db);
    QSqlQuery q(db);
    q.exec(QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')"));
    q.prepare(QStringLiteral("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values (?, ?)"));
    for (int b = 0; b < kBig; ++b) {
        // Values are bound by position, so the calls must follow the order of the question marks.
        // After each run the next addBindValue starts again at the first one.
        q.addBindValue(bigCode(b));
        q.addBindValue(QStringLiteral("大类%1").arg(b));
        if (!exec(q, error))
            return false;
    }
    q.prepare(QStringLiteral("insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, "
                             "MaterialTinyType_Name) values (?, '-', ?, ?)"));
    for (int b = 0; b < kBig; ++b)
        for (int s = 0; s < kSmallPerBig; ++s) {
            q.addBindValue(bigCode(b));
            q.addBindValue(smallCode(s));
            q.addBindValue(QStringLiteral("小类%1").arg(s));
            if (!exec(q, error))
                return false;
        }
    q.prepare(QStringLiteral("insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_BigType, MidType_ID, "
                             "Material_TinyType, Retail_Price, Cost_Price, Use_Flag) values (?, ?, ?, ?, '-', ?, 12, 5, 'Y')"));
    QStringList ids;
    for (int b = 0; b < kBig; ++b)
        for (int s = 0; s < kSmallPerBig; ++s)
            for (int g = 1; g <= kGoodsPerSmall; ++g) {
                // Big code, small code and a four-digit number: b = 2, s = 7, g = 13 gives
                // "B20070013".
                const QString id = bigCode(b) + smallCode(s) + QStringLiteral("%1").arg(g, 4, 10, QLatin1Char('0'));
                ids << id;
                q.addBindValue(id);
                q.addBindValue(QStringLiteral("商品") + id);
                // ids already holds the current goods, so the abbreviations run from SP1 to
                // SP100000. The search measurements below depend on this spread of digits.
                q.addBindValue(QStringLiteral("SP%1").arg(ids.size()));
                q.addBindValue(bigCode(b));
                q.addBindValue(smallCode(s));
                if (!exec(q, error))
                    return false;
            }
    q.prepare(QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Date, Material_ID, In_Num, Out_Num, "
                             "Back_Num, Unit_Price, StorePos_ID, Audit_State) values ('01', ?, ?, '2024-01-10', ?, 10, 3, 0, "
                             "3.5, 1, 'V')"));
    int listNo = 0;
    // The lot loop is the outer one, so the three lots of a goods lie 100,000 list numbers apart
    // instead of next to each other.
    for (int lot = 0; lot < kLotsPerGoods; ++lot)
        for (const QString& id : ids) {
            ++listNo;
            q.addBindValue(listNo);
            // Twenty lots share a document number. As listNo starts at 1, the first document,
            // RK000000, has 19 lines, and the last, RK015000, has one.
            q.addBindValue(QStringLiteral("RK%1").arg(listNo / 20, 6, 10, QLatin1Char('0')));
            q.addBindValue(id);
            if (!exec(q, error))
                return false;
        }
    // Ends the statement before the commit, so that no active query is left on the transaction.
    q.finish();
    return tx.commit();
}

// Milliseconds since the last start, with their fraction. Reading does not restart the timer, so
// each measurement has to call restart() itself.
double ms(QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    // fill() writes the warehouse and the lots under unit 01, so the current unit must be the
    // same. These globals are set before the first window is built.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    SetTestOperator(QStringLiteral("ADMIN"));
    SysPara.GoodsTitle = QStringLiteral("商品");
    QString error;
    QElapsedTimer t;
    t.start();
    if (!fill(error)) {
        std::fprintf(stderr, "fill failed: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("catalogue: %d goods, %d small categories, %d lots (filled in %.1f s)\n",
                kBig * kSmallPerBig * kGoodsPerSmall, kBig * kSmallPerBig, kBig * kSmallPerBig * kGoodsPerSmall * kLotsPerGoods,
                ms(t) / 1000);

    masterdata::TWareIni_F w;
    // The window is already constructed at this point; only what show() does is timed, not the
    // constructor.
    t.restart();
    w.show();
    std::printf("open (tree of %d nodes and first list of %d goods): %.0f ms (goal 500)\n",
                w.TreeView1->topLevelItem(0)->childCount(), w.QV_aMaterial->rowCount(), ms(t));

    {
        // A second window: the view's statement already compiled and the new rows read once.
        masterdata::TWareIni_F again;
        t.restart();
        again.show();
        std::printf("open again: %.0f ms (goal 500)\n", ms(t));
    }

    // The third big category under the root, with 20,000 goods. The click handler is then called
    // directly, so no mouse event has to be delivered.
    QTreeWidgetItem* big = w.TreeView1->topLevelItem(0)->child(2);
    t.restart();
    w.TreeView1Click(big);
    std::printf("big-category click, %d goods listed: %.0f ms (goal 500)\n", w.QV_aMaterial->rowCount(), ms(t));

    {
        // The list as it reads the grid's columns against the view's full rows under the same
        // conditions, alternately under the same load.
        std::vector<double> lean, full;
        for (int i = 0; i < 5; ++i) {
            for (const bool grid : {true, false}) {
                // A new model for every load, so none starts with rows left from the previous one.
                TQueryModel m;
                t.restart();
                m.open(grid ? w.QV_aMaterial->sql() : w.PrintSql());
                (grid ? lean : full).push_back(ms(t));
            }
        }
        std::printf("  the 20000 goods loaded: grid's columns %.0f ms, the view's full rows %.0f ms (median of 5)\n",
                    median(lean), median(full));
    }

    // Measures what happens before setText returns. Of the filled goods, 11,112 abbreviations
    // begin with SP1 (1 + 10 + 100 + 1,000 + 10,000, and SP100000) and 1,111 begin with SP12.
    t.restart();
    w.eM_Abbr->setText(QStringLiteral("SP1"));
    const double first = ms(t);
    t.restart();
    w.eM_Abbr->setText(QStringLiteral("SP12"));
    std::printf("search keystroke: 'SP1' %.0f ms, 'SP12' %.0f ms, %d goods listed (goal 300)\n", first, ms(t),
                w.QV_aMaterial->rowCount());
    // Where the time goes: the statement with its rows fetched, then with every value read too; the
    // rest of the keystroke is the list model and the grid.
    for (const char* typed : {"SP1", "SP12"}) {
        // Typing the text again makes the window build its own statement for it, which is then run
        // here without the model and the grid. The box still holds SP12 when SP1 is set, so the
        // text really changes each time.
        w.eM_Abbr->setText(QLatin1String(typed));
        const QString sql = w.QV_aMaterial->sql();
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        t.restart();
        q.exec(sql);
        int n = 0;
        while (q.next())
            ++n;
        const double fetched = ms(t);
        // The same statement runs a second time, now reading each value of each row. The
        // difference between the two figures is roughly the cost of handing the values over.
        t.restart();
        q.exec(sql);
        // Asked once before the loop, because record() would otherwise build its description of
        // the columns again for each row.
        const int columns = q.record().count();
        while (q.next())
            for (int i = 0; i < columns; ++i)
                q.value(i);
        std::printf("  '%s': statement and fetch %.0f ms, with the values read %.0f ms (%d rows)\n", typed, fetched, ms(t), n);
    }

    double worst = 0;
    for (int i = 0; i < 20; ++i) {
        t.restart();
        // The returned ID is dropped, as only the time matters. The 20 calls reach 20 different
        // small categories: i = 3 asks for B3 and 051, and i = 19 for B4 and 323.
        masterdata::ProposeMaterialID(bigCode(i % kBig), QString(), smallCode(i * 17 % kSmallPerBig), false);
        worst = std::max(worst, ms(t));
    }
    std::printf("ID proposal: worst of 20 %.1f ms (goal 20)\n", worst);

    // Another big category than the one clicked before, so its goods have to be listed anew. Its
    // 20,000 goods leave enough rows for the 10,000 taken below.
    w.TreeView1Click(w.TreeView1->topLevelItem(0)->child(1));
    QStringList ids;
    // The second condition ends the loop when fewer rows are listed; the printed count is then the
    // real one.
    for (int r = 0; r < 10000 && r < w.QV_aMaterial->rowCount(); ++r)
        ids << w.QV_aMaterial->value(r, QStringLiteral("Material_ID")).toString();
    t.restart();
    core::StoreListedStock(ids);
    // The cast fits the size to %lld on every platform.
    std::printf("stock of %lld listed goods, one read and one transaction: %.1f s (goal 15)\n", qlonglong(ids.size()), ms(t) / 1000);
    return 0;
}
