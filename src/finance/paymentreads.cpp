#include "finance/paymentreads.h"

#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "shared/launchers/openedwindow.h"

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

QVariantMap ReadOutMemoRow(const QString& outBaseNo)
{
    return shared::ReadRecord(QStringLiteral("select * from V_aOutMemo where OutBase_No=? and ComUnit_ID=? "),
                              {outBaseNo, TDBVarUnit::CurComUnit_ID});
}

} // namespace finance
