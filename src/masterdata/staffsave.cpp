/*
 * Builds the batches that insert, change or delete a row of aStuff; nothing is executed here, the
 * caller runs the batch.
 */
#include "masterdata/staffsave.h"

#include "core/savebatch.h"
#include "core/statement.h"
#include "shared/launchers/openedwindow.h"

namespace masterdata {

SaveBatch StaffInsertBatch(const StaffRecord& r, bool firebird)
{
    SaveBatch b;
    // The insert's text is fetched by name for the given dialect, and the seven values bind by
    // position, so their order must match it.
    b.add(core::Statement(QStringLiteral("StaffInsert"), firebird),
          {r.name, r.abbr.trimmed(), r.number, r.duty.trimmed(), r.tel, r.addr, r.remark});
    return b;
}

SaveBatch StaffInsertBatch(const StaffRecord& r) { return StaffInsertBatch(r, core::ActiveIsFirebird()); }

SaveBatch StaffUpdateBatch(const StaffRecord& r, const QString& key)
{
    SaveBatch b;
    qlonglong id = 0;
    // NumericKey() fills id, which binds last, to the eighth mark, in the where clause.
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
