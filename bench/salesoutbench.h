#pragma once
// The start of the sales-out save benches: the sales procedures, goods x lotsPerGoods lots, the
// client C1, forced writes on, and the session (unit "01", ADMIN, 2008-03-10).
#include <cstdio>

#include "benchsupport.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "support/salesouts.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

// False, with the reason printed, when a step failed.
inline bool prepareSalesOutSaves(SchemaDatabase& db, ScriptedMessages& msgs, int goods, int lotsPerGoods)
{
    if (!salesouts::installProcs() || !salesouts::fillLots(goods, lotsPerGoods, 1000000)) {
        std::fprintf(stderr, "cannot prepare the lots: %s\n", qPrintable(msgs.last()));
        return false;
    }
    if (!TMVarsSql::ExecSqlTran(QStringLiteral("insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Tel) "
                                               "values ('01', 'C1', '张三', '01', '010-1')"))) {
        std::fprintf(stderr, "cannot add the client: %s\n", qPrintable(msgs.last()));
        return false;
    }
    if (!setForcedWrites(db.dbFile(), true)) {
        std::fprintf(stderr, "cannot switch forced writes on\n");
        return false;
    }
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    CurOperator.Operator_Name = QStringLiteral("ADMIN");
    TMVarsFormat::SysDate = QStringLiteral("2008-03-10");
    return true;
}
