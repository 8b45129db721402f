#include "masterdata/staffsave.h"

#include "core/savebatch.h"
#include "shared/launchers/openedwindow.h"

namespace masterdata {

SaveBatch StaffInsertBatch(const StaffRecord& r, bool firebird)
{
    const QVariantList values{r.name, r.abbr.trimmed(), r.number, r.duty.trimmed(), r.tel, r.addr, r.remark};
    SaveBatch b;
    if (firebird) {
        b.add(QStringLiteral("EXECUTE PROCEDURE P_ASTUFF(?,?,?,?,?,?,?)"), values);
    } else {
        b.add(QStringLiteral("declare @List_No int select @List_No=max(Stuff_ID)+1 from aStuff with(TABLOCKX)  "
                             "if (@List_No is NULL) select @List_No=1  "
                             "insert into aStuff(Stuff_ID,Stuff_Name,Stuff_Abbr,Stuff_No,Duty,Tel,Stuff_Addr,Remark)  "
                             "values(@List_No,?,?,?,?,?,?,?)"),
              values);
    }
    return b;
}

SaveBatch StaffUpdateBatch(const StaffRecord& r, const QString& key)
{
    SaveBatch b;
    qlonglong id = 0;
    if (shared::NumericKey(key, id))
        b.add(QStringLiteral(" update aStuff set Stuff_Name=?,Stuff_Abbr=?,Stuff_No=?,Duty=?,Tel=?,Stuff_Addr=?,Remark=? "
                             " where Stuff_ID=? "),
              {r.name.trimmed(), r.abbr, r.number.trimmed(), r.duty, r.tel, r.addr, r.remark, id});
    return b;
}

SaveBatch StaffDeleteBatch(const QString& key)
{
    SaveBatch b;
    qlonglong id = 0;
    if (shared::NumericKey(key, id))
        b.add(QStringLiteral(" delete from aStuff where Stuff_ID=? "), {id});
    return b;
}

} // namespace masterdata
