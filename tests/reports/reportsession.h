#pragma once
// The session the report tests run in: ADMIN holding every price right, the given company unit
// current, no audit demanded.

#include <QString>

#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tsyspara.h"

inline void ReportSessionAsAdmin(const QString& unitName, const QString& unitId = QStringLiteral("01"))
{
    CurOperator = TsOperator();
    CurOperator.Operator_ID = QStringLiteral("ADMIN");
    CurOperator.Power_P1 = CurOperator.Power_P2 = CurOperator.Power_P3 = true;
    TDBVarUnit::CurComUnit_ID = unitId;
    TDBVarUnit::CurComUnit_Name = unitName;
    SysPara.NeedAudit = SysPara.Need_InAudit = QStringLiteral("N");
}
