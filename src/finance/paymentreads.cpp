/*
 * Looks up display names by code with at most one bound statement per call; a code that cannot be
 * looked up gives an empty name without reaching the database.
 */
#include "finance/paymentreads.h"

#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"

namespace finance {

QString ReadPartnerName(Side side, const QString& code, const QString& unit)
{
    if (code.trimmed().isEmpty())
        return QString();
    const QString sql = side == Side::Receipt
                            ? QStringLiteral(" select Client_Name from aClient where Client_ID=? and ComUnit_ID=? ")
                            : QStringLiteral(" select SupplierCom_Name from cSupplierCom where SupplierCom_ID=? and ComUnit_ID=? ");
    QString name;
    TMVarsSql::GetSqlValue(sql, {code.trimmed(), unit.isEmpty() ? TDBVarUnit::CurComUnit_ID : unit}, name);
    return name.trimmed();
}

QString ReadLedgerTypeName(Side side, const QString& typeId)
{
    bool ok = false;
    const int key = typeId.trimmed().toInt(&ok);
    QString name;
    // toInt reports failure for a blank or non-numeric text, and the statement is then skipped: "
    // 7 " reads type 7, "7a" leaves the name empty.
    if (ok)
        TMVarsSql::GetSqlValue(side == Side::Receipt ? QStringLiteral("select EarnType_Name from cEarnType where EarnType_ID=?")
                                                     : QStringLiteral("select PayType_Name from cPayType where PayType_ID=?"),
                               {key}, name);
    return name.trimmed();
}

} // namespace finance
