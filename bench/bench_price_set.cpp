// Batch price editing at its size: 20,000 goods loaded into the price editor, every retail price
// raised by a formula, and all rows saved as one transaction, through the window. Goals: load under
// 2 s, save under 5 s. Embedded database.
#include <QElapsedTimer>
#include <QTableWidget>
#include <cstdio>

#include "benchsupport.h"
#include "core/tsyspara.h"
#include "masterdata/priceset.h"
#include "masterdata/register.h"
#include "masterdata/tpriceset_f.h"
#include "shared/register.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

namespace {

// Goes into the fill block as its loop limit. The six-digit key part leaves room for up to 999,999
// goods.
constexpr int kGoods = 20000;

} // namespace

// Returns 1 when the database does not start or the fill fails. A missed goal leaves the exit code
// at 0 and shows in the printed times alone.
int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> b(argc, argv);
    if (!b.start(QStringLiteral("01"), QDate(2026, 12, 14)))
        return 1;
    shared::registerShared();
    masterdata::registerMasterData();
    SysPara.GoodsTitle = QStringLiteral("商品");
    QStringList fill{"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('YP', '药品')",
                     "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
                     "values ('YP', '-', '01', '片剂')",
                     "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '支')"};
    // One block makes the goods inside the database. lpad keeps the keys at ten characters:
    // YP01000001 for i = 1, YP01020000 for i = 20000. Each retail price starts at 12.
    fill << QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                           "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
                           "Use_Flag, Material_Unit, Cost_Price, Retail_Price, Job_Price) values ('YP01' || lpad(:i, 6, '0'), "
                           "'商品' || :i, 'YP', '-', '01', 'Y', '01', 10, 12, 11); i = i + 1; end end")
                .arg(kGoods);
    const QString error = sqlrows::write(b.db, fill);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "fill: %s\n", qPrintable(error));
        return 1;
    }
    masterdata::TPriceSet_F w;
    QElapsedTimer t;
    t.start();
    w.btnAddBatClick();
    const qint64 load = t.elapsed();
    // Row 0 holds no goods, hence the minus one and the loop from 1.
    const int rows = w.StringGrid1->rowCount() - 1;
    // The edits fall between the two measured spans. item() is used unchecked, so loading must
    // have put an item in each price cell.
    for (int r = 1; r <= rows; ++r)
        w.StringGrid1->item(r, masterdata::kPsRetail)->setText(QStringLiteral("13.00"));
    t.restart();
    w.btnOKClick();
    const qint64 save = t.elapsed();
    // No goods were filled at 13, so this counts the new prices that reached the table; after a
    // full save it equals rows.
    const QString changed = sqlrows::text(b.db, "select count(*) from aMaterial where Retail_Price=13");
    std::printf("price editor: %d goods loaded in %lld ms (goal < 2000), saved in %lld ms (goal < 5000); %s rows changed\n",
                rows, load, save, qPrintable(changed));
    return 0;
}
