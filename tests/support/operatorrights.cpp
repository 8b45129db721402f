/*
 * Fills the global CurOperator and rewrites the rights rows of its group, so the state outlasts
 * the call.
 */
#include "support/operatorrights.h"

#include "core/operator.h"
#include "core/tmvars_sql.h"

bool SetTestOperator(const QString& id, const QStringList& rights)
{
    CurOperator = TsOperator();
    CurOperator.Operator_ID = id;
    CurOperator.Operator_Name = id;
    if (id == QLatin1String("ADMIN"))
        return true;
    // Operators whose IDs share these characters share rights: "USER01" and "USER02" both get
    // group "USER0".
    CurOperator.Group_ID = id.left(5);  // group IDs hold five characters
    return SetGroupRights(CurOperator.Group_ID, rights);
}

bool SetGroupRights(const QString& group, const QStringList& rights)
{
    bool ok = TMVarsSql::ExecSql(QStringLiteral("delete from sGroupPower where Group_ID=?"), {group});
    // ExecSql stands before &&, so the remaining rights are still inserted after one fails.
    for (const QString& r : rights)
        ok = TMVarsSql::ExecSql(QStringLiteral("insert into sGroupPower(Group_ID, Function_ID) values(?, ?)"), {group, r})
            && ok;
    return ok;
}
