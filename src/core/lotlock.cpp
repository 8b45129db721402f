#include "core/lotlock.h"

#include "core/savebatch.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

bool LockUnitLots(const QStringList& units)
{
    if (!SQLLang.firebird)
        return true;
    QStringList order = units;
    order.sort();
    order.removeDuplicates();
    SaveBatch b;
    for (const QString& unit : order)
        b.add(QStringLiteral("execute procedure P_NOLOCK(?, 'OUT')"), {unit});
    return TMVarsSql::ExecSaveBatch(b);
}
