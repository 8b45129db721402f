// The clinic bench: a case record of 45 lines saved to the durable commit, and the case record
// window's 250-row Chinese grid filled and recomputed.
#include <QDate>

#include "benchsupport.h"
#include "recipegridbench.h"
#include "recipesavebench.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv, QStringLiteral("pradomi"));
    if (!bench.start(QStringLiteral("01"), QDate(2026, 11, 30)))
        return 1;
    if (!sqlrows::write(bench.db, {"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '本店')"}).isEmpty())
        return 1;
    const bool save = benchRecipeSave45(bench.db.dbFile());
    const bool grid = benchRecipeGrid250();
    bench.printMessages();
    return save && grid ? 0 : 1;
}
