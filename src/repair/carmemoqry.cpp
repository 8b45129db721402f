/*
 * Builds the statement behind the repair-order line list from a table of columns and joins, and
 * holds two helpers for the same window. Both statement functions work from kCarMemoView, so a
 * column is described once for the list and the printout. The clean-up matters to the list because
 * its inner join hides lines that have lost their order.
 */
#include "repair/carmemoqry.h"

#include "core/savebatch.h"
#include "core/tmvars_sql.h"
#include "shared/query/leanselect.h"

namespace repair {

namespace {

// V_bCarSubFix over the lines a and their orders f: a line is listed with its order, so that the
// order date's range reads along the orders' date index and reaches the lines by their key. The
// order date stays a plain column for that; the other dates read empty as null, the state as its
// word.
const shared::LeanColumn kCarMemoColumns[] = {
    {"ComUnit_ID", "a.ComUnit_ID", ""},
    {"CurState",
     "case f.CurState when 'S' then cast('\xE5\xB7\xB2\xE7\xBB\x93\xE7\xAE\x97' as varchar(3)) when 'O' then "
     "'\xE5\xB7\xB2\xE9\xA2\x86\xE6\x96\x99' else '\xE6\x8A\xA5\xE4\xBF\xAE' end",
     ""},
    {"Fix_ID", "a.Fix_ID", ""},
    {"Fix_No", "f.Fix_No", ""},
    {"UpCar_Date", "f.UpCar_Date", ""},
    {"FixYear_No", "f.FixYear_No", ""},
    {"ClientType_Name", "ct.ClientType_Name", "ct"},
    {"FixMode_Name", "fm.FixMode_Name", "fm"},
    {"RowNo", "a.RowNo", ""},
    {"Material_ID", "a.Material_ID", ""},
    {"Material_Name", "m.Material_Name", "m"},
    {"Work_Item", "a.Work_Item", ""},
    {"Work_Man", "f.Work_Man", ""},
    {"Fix_Man", "a.Fix_Man", ""},
    {"Work_Fee", "a.Work_Fee", ""},
    {"KeepFix_Period", "a.KeepFix_Period", ""},
    {"Remark", "a.Remark", ""},
    {"IsConSign", "a.IsConSign", ""},
    {"Recept_Man", "f.Recept_Man", ""},
    {"Check_Man", "f.Check_Man", ""},
    {"Send_Man", "f.Send_Man", ""},
    {"Client_IDF", "f.Client_IDF", ""},
    {"SendCar_Man", "f.SendCar_Man", ""},
    {"CarCom_Name", "f.CarCom_Name", ""},
    {"CarCom_Abbr", "f.CarCom_Abbr", ""},
    {"Car_Type", "f.Car_Type", ""},
    {"Car_No", "f.Car_No", ""},
    {"Car_Color", "f.Car_Color", ""},
    {"Car_KM", "f.Car_KM", ""},
    {"Tel", "f.Tel", ""},
    {"Mobile", "f.Mobile", ""},
    {"GetCar_Man", "f.GetCar_Man", ""},
    {"GetCar_Date", "case when f.GetCar_Date = '1900-01-01' then null else f.GetCar_Date end", ""},
    {"GoCar_Date", "case when f.GoCar_Date = '1900-01-01' then null else f.GoCar_Date end", ""},
    {"Return_Date", "case when f.Return_Date = '1900-01-01' then null else f.Return_Date end", ""},
    {"IsCareWarn", "f.IsCareWarn", ""},
    {"Input_Date", "case when f.Input_Date = '1900-01-01' then null else f.Input_Date end", ""},
    {"Input_Man", "f.Input_Man", ""},
    {"Post_Addr", "f.Post_Addr", ""},
    {"Engine_No", "f.Engine_No", ""},
    {"VIN_No", "f.VIN_No", ""},
    {"Live_Oil", "f.Live_Oil", ""},
    {"InnerFace", "f.InnerFace", ""},
    {"FollowSlave", "f.FollowSlave", ""},
    {"FixMode_ID", "f.FixMode_ID", ""},
    {"ClientType_ID", "f.ClientType_ID", ""},
};
// The last entry of a column names the join it reads from: Material_Name needs m, while columns
// with an empty entry come from the order or the line. As outer joins they keep a line whose item,
// mode or client type is missing and leave that name null.
const shared::LeanJoin kCarMemoJoins[] = {
    {"m", " left outer join aMaterial m on m.Material_ID = a.Material_ID", ""},
    {"fm", " left outer join cFixMode fm on fm.FixMode_ID = f.FixMode_ID", ""},
    {"ct", " left outer join cClientType ct on ct.ClientType_ID = f.ClientType_ID", ""},
};
// Unit and Fix_ID are both needed in the join, since keys are counted per unit: two units can each
// have an order 5, and joining by Fix_ID alone would mix their lines.
const shared::LeanView kCarMemoView{
    "V_bCarSubFix", " from bCarFix f join bCarSubFix a on a.ComUnit_ID = f.ComUnit_ID and a.Fix_ID = f.Fix_ID ",
    kCarMemoColumns, kCarMemoJoins};

} // namespace

QString CarMemoListSql()
{
    QStringList columns;
    // Walking the table puts a newly described column into the list by itself. FollowSlave is left
    // out of the select but stays described in the view.
    for (const shared::LeanColumn& c : kCarMemoColumns)
        if (QLatin1String(c.name) != QLatin1String("FollowSlave"))
            columns << QString::fromLatin1(c.name);
    return shared::LeanSelect(kCarMemoView, columns);
}

QString CarMemoViewSql(const QString& listSql) { return shared::LeanViewSql(kCarMemoView, listSql); }

bool RemoveOrphanCarFixLines(const QString& unit)
{
    SaveBatch batch;
    // The probe compares unit and key together, so an order with the same Fix_ID in another unit
    // does not keep an orphan alive. With no orphans nothing is deleted and the call still
    // succeeds.
    batch.add(QStringLiteral("delete from bCarSubFix where ComUnit_ID=? and not exists "
                             "(select 1 from bCarFix f where f.ComUnit_ID=bCarSubFix.ComUnit_ID "
                             "and f.Fix_ID=bCarSubFix.Fix_ID) "),
              {unit});
    return TMVarsSql::ExecSaveBatch(batch);
}

void FillCarHandOver(QStringList& fields, const CarHandOver& car)
{
    // Assigning by index needs the entry to exist, so the list is grown first. A list of two gets
    // four empty entries, of which entry 3 stays empty; a longer list keeps its extra entries.
    while (fields.size() < 6)
        fields.append(QString());
    fields[0] = car.Car_Type;
    fields[1] = car.Car_No;
    fields[2] = car.CarCom_Name;
    // Index 3 is skipped on purpose: it belongs to the caller.
    fields[4] = car.Fix_No;
    fields[5] = car.Car_KM;
}

} // namespace repair
