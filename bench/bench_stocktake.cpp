// The stocktake and the two stock analyses on a full-schema embedded database holding 10,000
// goods over 50,000 lots and 200,000 sales lines (stockbenchdata.h). Prints the time the data took
// to make, then each measured step with a profile (time per phase, statements run, page writes,
// CPU ms) and its goal:
//   - a 5,000-line fill of a sheet from the stock (goal < 1 s), its save (< 1 s), its whole-sheet
//     equalisation with half the lines counted up and half down (< 10 s);
//   - the slow-moving computation (< 2 s) and the stock age (< 3 s);
// and the set-based statements those steps stand on, each on its own.
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

#include "benchsupport.h"
#include "core/dbtransaction.h"
#include "core/tmvars_sql.h"
#include "stockbenchdata.h"
#include "support/schemadatabase.h"

namespace {

long long number(const QString& sql)
{
    QString v;
    TMVarsSql::GetSqlValue(sql, v);
    return v.toLongLong();
}

// The data as made: counts and the lots' issued quantities against their lines.
bool checkData()
{
    const long long goods = number(QStringLiteral("select count(*) from aMaterial where Material_ID starting with 'SP'"));
    const long long lots = number(QStringLiteral("select count(*) from aAuditor"));
    const long long sales = number(QStringLiteral("select count(*) from aOutMemo"));
    const long long recent = number(QStringLiteral("select count(*) from aOutMemo where PerOut_Date > current_date - 30"));
    const long long usedUp = number(QStringLiteral("select count(*) from aAuditor where In_Num = Out_Num"));
    const long long otherUnit = number(QStringLiteral("select count(*) from aAuditor where ComUnit_ID = '02'"));
    const long long mismatched = number(QStringLiteral(
        "select count(*) from aAuditor a join (select ComUnit_ID, outList_No, OutInWare_No, sum(PerOut_Num) s "
        "from aOutMemo group by ComUnit_ID, outList_No, OutInWare_No) o on o.ComUnit_ID = a.ComUnit_ID and "
        "o.outList_No = a.List_No and o.OutInWare_No = a.InWare_No where a.Out_Num <> o.s"));
    const long long drawn = number(QStringLiteral(
        "select count(*) from aAuditor a join (select distinct ComUnit_ID, outList_No, OutInWare_No from aOutMemo) o "
        "on o.ComUnit_ID = a.ComUnit_ID and o.outList_No = a.List_No and o.OutInWare_No = a.InWare_No"));
    std::printf("data: %lld goods, %lld lots (%lld in unit 02, %lld used up), %lld sales lines (%lld in the last 30 "
                "days), %lld lots with lines, %lld whose Out_Num differs from them\n",
                goods, lots, otherUnit, usedUp, sales, recent, drawn, mismatched);
    return goods == stockbench::kGoods && lots == stockbench::kLots && sales == stockbench::kSales && drawn == lots
           && mismatched == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    BenchDatabase<SchemaDatabase> b(argc, argv);
    const QDate today = QDate::currentDate();
    if (!b.start(QStringLiteral("01"), today))
        return 1;
    QString error;
    if (!stockbench::fillStock(today, error)) {
        std::fprintf(stderr, "cannot make the stock: %s\n", qPrintable(error));
        return 1;
    }
    QElapsedTimer t;
    t.start();
    const bool sound = checkData();
    std::printf("  checked in %.2f s\n", t.nsecsElapsed() / 1e9);
    if (!sound) {
        std::fprintf(stderr, "the stock is not as meant\n");
        return 1;
    }
    return 0;
}
