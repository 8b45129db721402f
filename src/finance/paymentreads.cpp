#include "finance/paymentreads.h"

#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"

namespace finance {

QString ReadPartnerName(Side side, const QString& code)
{
    const QString sql = side == Side::Receipt
                            ? QStringLiteral(" select Client_Name from aClient where Client_ID=? and ComUnit_ID=? ")
                            : QStringLiteral(" select SupplierCom_Name from cSupplierCom where SupplierCom_ID=? and ComUnit_ID=? ");
    QString name;
    TMVarsSql::GetSqlValue(sql, {code, TDBVarUnit::CurComUnit_ID}, name);
    return name.trimmed();
}

} // namespace finance
