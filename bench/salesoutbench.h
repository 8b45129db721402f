#pragma once
// The start of the sales-out save benches: the sales procedures, goods x lotsPerGoods lots, the
// client C1, forced writes on, and the session (unit "01", ADMIN, 2008-03-10).
#include <cstdio>

#include "benchsupport.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "sales/register.h"
#include "shared/register.h"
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

// The start of the sales-out window benches: the libraries registered, unit "01" (本店, numbered
// "XS;YYMMDD-001") with store 1, business date 2008-03-10, the sales procedures and goods x 4 lots.
// False when a statement failed (msgs holds why).
inline bool prepareSalesOutWindow(int goods)
{
    shared::registerShared();
    sales::registerSales();
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    TMVarsFormat::LogDate = TMVarsFormat::SysDate = QStringLiteral("2008-03-10");
    TMVarsFormat::LogDateValue = QDate(2008, 3, 10);
    return salesouts::installProcs() && salesouts::fillLots(goods, 4, 1000000)
           && TMVarsSql::ExecSql(QStringLiteral("insert into cComUnit (ComUnit_ID, ComUnit_Name, OutBase_Fmt) values "
                                                "('01', '本店', 'XS;YYMMDD-001')"))
           && TMVarsSql::ExecSql(QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values "
                                                "('01', 1, '一号库')"));
}
