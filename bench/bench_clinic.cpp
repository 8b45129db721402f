// The clinic bench: the case record window's 250-row Chinese grid filled and recomputed.
#include <QDate>

#include "benchsupport.h"
#include "recipegridbench.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv, QStringLiteral("pradomi"));
    if (!bench.start(QStringLiteral("01"), QDate(2026, 11, 30)))
        return 1;
    if (!sqlrows::write(bench.db, {"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '本店')"}).isEmpty())
        return 1;
    const bool grid = benchRecipeGrid250();
    return grid ? 0 : 1;
}
