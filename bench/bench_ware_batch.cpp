// Goods batch entry at its size: a workbook of 4,000 goods (name, model, 20 units, prices)
// imported into the grid and saved as one transaction through the window, as a user does.
// Goals: import under 3 s, save under 5 s. Embedded database.
#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "benchsupport.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "masterdata/register.h"
#include "masterdata/twarebat_f.h"
#include "shared/register.h"
#include "shared/tools/xlsxbook.h"
#include "support/schemadatabase.h"

namespace {

// Both the number of rows written to the workbook and the count the save goal is checked against,
// so the two cannot drift apart.
constexpr int kGoods = 4000;

// The workbook in the order of the grid's visible columns, as the exported template lays them out.
bool writeGoodsBook(const QString& file, const QVector<shared::BatchColumn>& cols)
{
    namespace C = masterdata::WareCol;
    XlsxBook book(file, true);
    // Maps sheet position to grid column: order.at(i) is written to sheet column i + 1. The loop
    // starts at 1, so grid column 0 never reaches the sheet, and hidden columns leave no gap.
    QList<int> order;
    for (int c = 1; c < cols.size(); ++c)
        if (cols.at(c).visible)
            order << c;
    for (int i = 0; i < order.size(); ++i)
        book.text(1, i + 1, cols.at(order.at(i)).title);
    for (int g = 1; g <= kGoods; ++g) {
        // Row 1 holds the titles, so goods 1 goes to row 2 and goods 4,000 to row 4,001.
        const int r = g + 1;
        for (int i = 0; i < order.size(); ++i) {
            switch (order.at(i)) {
            case C::Name: book.text(r, i + 1, QStringLiteral("批量商品%1").arg(g)); break;
            // % and * bind equally from the left: goods 57 gives 57 % 50 = 7, then "70ml"; goods
            // 50 gives "0ml".
            case C::Pattern: book.text(r, i + 1, QStringLiteral("%1ml").arg(g % 50 * 10)); break;
            case C::Unit: book.text(r, i + 1, QStringLiteral("单位%1").arg(g % 20)); break;
            case C::Color: book.text(r, i + 1, QStringLiteral("白")); break;
            case C::RegMark: book.text(r, i + 1, QStringLiteral("商标")); break;
            case C::WareNo: book.text(r, i + 1, QStringLiteral("A%1").arg(g % 9)); break;
            // The three prices share the remainder g % 7, so on every row retail is cost + 10 and
            // the job price is cost + 8.
            case C::Cost: book.number(r, i + 1, 10 + g % 7); break;
            case C::Retail: book.number(r, i + 1, 20 + g % 7); break;
            case C::Job: book.number(r, i + 1, 18 + g % 7); break;
            // Any other visible column keeps its title but has empty cells.
            default: break;
            }
        }
    }
    QString error;
    return book.save(error);
}

} // namespace

int main(int argc, char** argv)
{
    // Constructed first because it holds the QApplication that the window below needs; being
    // declared before the window, it is also destroyed after it.
    BenchDatabase<SchemaDatabase> b(argc, argv);
    if (!b.start(QStringLiteral("01"), QDate(2026, 12, 14)))
        return 1;
    shared::registerShared();
    masterdata::registerMasterData();
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.HideColor = QStringLiteral("N");
    SysPara.EditionNo = '2';
    // The category BH / - / 01 must match the New... properties given to the window and the BH
    // filter of the two queries below.
    TMVarsSql::ExecSql(QStringLiteral("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('BH', '百货')"));
    TMVarsSql::ExecSql(QStringLiteral("insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, "
                                      "MaterialTinyType_Name) values ('BH', '-', '01', '日用')"));
    masterdata::TWareBat_F w;
    w.setProperty("OpenMode", QStringLiteral("M"));
    w.setProperty("NewBigType", QStringLiteral("BH"));
    w.setProperty("NewMidType", QStringLiteral("-"));
    w.setProperty("NewTinyType", QStringLiteral("01"));
    w.show();
    // The directory and the workbook in it are deleted when main returns.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("goods.xlsx"));
    if (!writeGoodsBook(file, w.Columns())) {
        std::fprintf(stderr, "the workbook could not be written\n");
        return 1;
    }

    const BatchBenchFigures f =
        importAndSaveBatch(b, w, file, "4,000 goods", QStringLiteral("select count(*) from aMaterial where Material_BigType='BH'"),
                           QStringLiteral("select max(Material_ID) from aMaterial where Material_BigType='BH'"));
    // The save goal also needs the full count: 3,999 rows saved in 2 s still print "NOT met".
    std::printf("goals: import under 3 s: %s; save under 5 s: %s\n", f.importS < 3 ? "met" : "NOT met",
                f.saveS < 5 && f.saved == kGoods ? "met" : "NOT met");
    // A missed goal is only printed; the exit code is 1 just when the database or the workbook
    // could not be made.
    return 0;
}
