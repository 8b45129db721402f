// Delete guards over the references the schema does not enforce, the codes the program relies
// on, and the own-records restrictions on editing clients.

#include "core/tdbvar_guards.h"
#include "core/tdbvar_unit.h"
#include "core/operator.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/tdbvar_quote.h"

namespace {

using Check = TDBVarGuards::InUseCheck;


// Only key passes through q(); table, column and extra enter the SQL as they stand. extra is
// therefore either empty or a continuation of the where clause, such as one starting with "and".
QString countSql(const char* table, const char* column, const QString& key, const QString& extra)
{
    return QStringLiteral("select count(*) from ") + QLatin1String(table) + QStringLiteral(" where ")
           + QLatin1String(column) + QLatin1Char('=') + q(key) + QLatin1Char(' ') + extra;
}

Check check(const char* table, const char* column, const QString& key, const QString& extra, const char* message)
{
    return {countSql(table, column, key, extra), QString::fromUtf8(message)};
}

// The first count that is not "0" decides. A query that fails also refuses, after its error and
// without the guard's message: a delete goes ahead only when every reference is known to be absent.
bool firstInUse(const QList<Check>& checks)
{
    // The order of the list decides which message the user sees, and tables after the first hit
    // are not queried. An empty list gives false.
    for (const Check& c : checks) {
        QString count;
        if (!TMVarsSql::GetSqlValue(c.sql, count))
            return true;
        // Compared as text, so any result other than exactly "0", an empty one included, counts as
        // in use.
        if (count != QLatin1String("0")) {
            TMVarsMsg::ShowWarning(c.message);
            return true;
        }
    }
    return false;
}

// Only the first name is trimmed, so the second must be written without blanks.
bool sameName(const QString& a, const char* b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

} // namespace

// extra is added to both queries, so a column it names must exist in both tables. The same holds
// for the other guards that hand one extra to several checks.
bool TDBVarGuards::StoreInUse(const QString& id, const QString& extra)
{
    return firstInUse({
        check("aAuditor", "StorePos_ID", id, extra, "此仓库已被入库表使用，不能删除！"),
        check("aOutMemo", "OStorePos_ID", id, extra, "此仓库已被出库表使用，不能删除！"),
    });
}

bool TDBVarGuards::SupplierInUse(const QString& id, const QString& extra)
{
    return firstInUse({
        check("aAuditor", "Supplier_Com", id, extra, "此供应商已被入库表使用，不能删除！"),
        check("aIndent", "SupplierCom_ID", id, extra, "此供应商已被采购表使用，不能删除！"),
    });
}

// The last check leaves extra out: it counts the unit's stock-in rows whatever narrowing the
// caller asked for.
bool TDBVarGuards::ClientInUse(const QString& id, const QString& extra)
{
    // A client of a company-unit type is also a unit whose own stock-in rows carry its ID.
    return firstInUse({
        check("aOutMemo", "Client_ID2", id, extra, "此客户已被出库表使用，不能删除！"),
        check("aPact", "Client_ID2", id, extra, "此客户已被合同表使用，不能删除！"),
        check("aHold", "Client_ID2", id, extra, "此客户已被预留表使用，不能删除！"),
        check("aOutPrice", "Client_ID2", id, extra, "此客户已被报价表使用，不能删除！"),
        check("aAuditor", "ComUnit_ID", id, QString(), "此客户已被入库表使用，不能删除！"),
    });
}

bool TDBVarGuards::ComUnitInUse(const QString& id, const QString& extra)
{
    return firstInUse({
        check("aAuditor", "ComUnit_ID", id, extra, "此单位已被入库表使用，不能删除！"),
        check("aOutMemo", "ComUnit_ID", id, extra, "此单位已被出库表使用，不能删除！"),
        check("aIndent", "ComUnit_ID", id, extra, "此单位已被采购表使用，不能删除！"),
        check("aOutPrice", "ComUnit_ID", id, extra, "此单位已被报价表使用，不能删除！"),
        check("aPact", "ComUnit_ID", id, extra, "此单位已被合同表使用，不能删除！"),
    });
}

// Returns the checks without running them. The two-character prefix is taken from the same column
// that is compared with id, so for FW0012 the stock-in count is 0 whatever rows exist, while for
// AB0012 the prefix test excludes nothing.
QList<TDBVarGuards::InUseCheck> TDBVarGuards::GoodsInUseChecks(const QString& id, const QString& extra)
{
    const QString prefix = QStringLiteral("substring(") + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
                           + QLatin1Char(')');
    // Service lines of a stock-in are no stock: only goods lines hold the item.
    QList<Check> checks{
        {QStringLiteral("select count(*) from aAuditor where Material_ID=") + q(id) + QStringLiteral(" and ") + prefix
             + QStringLiteral("<>'FW' ") + extra,
         QStringLiteral("此代码已被入库表使用，不能删除！")},
        check("aOutMemo", "Material_ID", id, extra, "此代码已被出库表使用，不能删除！"),
        check("aIndent", "Material_ID", id, extra, "此代码已被采购表使用，不能删除！"),
        check("aOutPrice", "Material_ID", id, extra, "此代码已被报价表使用，不能删除！"),
    };
    // The reverse of the stock-in check: only FW codes can be found here, so AB0012 counts 0.
    // Other editions do not query this table.
    if (SysPara.EditionNo == '4')
        checks << Check{QStringLiteral("select count(*) from bCarSubFix where Material_ID=") + q(id) + QStringLiteral(" and ")
                            + prefix + QStringLiteral("='FW' ") + extra,
                        QStringLiteral("此代码已被报修表使用，不能删除！")};
    return checks;
}

bool TDBVarGuards::GoodsInUse(const QString& id, const QString& extra)
{
    // Refused without a query in edition 1: FW0012 stops here, while FW0112 goes on to the counts.
    // The comparison is case-sensitive and id is not trimmed.
    if (SysPara.EditionNo == '1' && id.left(4) == QLatin1String("FW00")) {
        TMVarsMsg::ShowWarning(QStringLiteral("此代码已被系统使用，不能删除！"));
        return true;
    }
    return firstInUse(GoodsInUseChecks(id, extra));
}

bool TDBVarGuards::EarnTypeInUse(const QString& id, const QString& extra)
{
    return firstInUse({check("aShouldGet", "EarnType_ID", id, extra, "此收入类型已被收入表使用，不能删除！")});
}

bool TDBVarGuards::PayTypeInUse(const QString& id, const QString& extra)
{
    return firstInUse({check("aSupplierPay", "PayType_ID", id, extra, "此支出类型已被支出表使用，不能删除！")});
}

// Looks up by table name which columns refer to the code. A code table may have several rows in
// refs, as cAmtMode has for aAuditor and aOutMemo, and each row becomes a count of its own. A
// table without a row gives an empty list and so false, which means a new code table is guarded
// only once it is listed here.
bool TDBVarGuards::CodeInUse(const QString& table, const QString& code)
{
    struct Ref { const char* codeTable; const char* table; const char* column; };
    static const Ref refs[] = {
        {"cFixMode", "bCarFix", "FixMode_ID"},
        {"cSupplyType", "cSupplierCom", "SupplyType_ID"},
        {"cMaterialUnit", "aMaterial", "Material_Unit"},
        {"cColor", "aMaterial", "Color_ID"},
        {"cReagentType", "aMaterial", "ReagentType_ID"},
        {"cMateKind", "aMaterial", "MateKind_Name"},
        {"cSelfDefKind", "aMaterial", "SelfDefKind_Name"},
        {"cMediKind", "aMaterial", "MediKind_Name"},
        {"cAmtMode", "aAuditor", "AmtMode_ID"},
        {"cAmtMode", "aOutMemo", "AmtMode_ID"},
        {"cTrafficMode", "aOutMemo", "TrafficMode_ID"},
        {"coBizType", "aOutMemo", "oBizType_ID"},
        {"cCardType", "aClient", "CardType_ID"},
        {"cBalanceMode", "aClient", "BalanceMode_ID"},
        {"cClientType", "aClient", "ClientType_ID"},
        {"cClientType", "aOutMemo", "ClientType_ID"},
    };
    // Repair modes are referred to only by the repair edition's orders.
    if (sameName(table, "cFixMode") && SysPara.EditionNo != '4')
        return false;
    QList<Check> checks;
    for (const Ref& r : refs)
        if (sameName(table, r.codeTable))
            checks << check(r.table, r.column, code, QString(), "此代码已被使用，不能删除！");
    return firstInUse(checks);
}

// Answers from a fixed list, without a query. Blanks around table and code are ignored, and case
// only in the table name: " -1 " in aStorePos is refused, "1" there is allowed. Names are compared
// whole, so V_aStorePos needs its own row.
bool TDBVarGuards::CanEditCode(const QString& table, const QString& code)
{
    struct SystemCodes { const char* table; QStringList codes; };
    static const SystemCodes systemCodes[] = {
        {"cClientType", {"00", "01", "02", "03", "04"}},
        {"cEarnType", {"0", "1", "2", "3", "4", "5"}},
        {"cPayType", {"0", "1", "2", "3", "4", "5"}},
        {"cAmtMode", {"-1", "0", "1", "2", "5"}},
        {"coBizType", {"1", "2"}},
        {"aStorePos", {"-1"}},
        {"V_aStorePos", {"-1"}},
    };
    for (const SystemCodes& s : systemCodes) {
        if (sameName(table, s.table) && s.codes.contains(code.trimmed())) {
            TMVarsMsg::ShowWarning(QStringLiteral("此代码已被系统使用，不能编辑！"));
            return false;
        }
    }
    return true;
}

// The rights XB and XD restrict rather than permit. An operator with XB may edit only clients
// whose Input_Man1 is their name, one with XD only those whose C_Seller is; with both, both must
// match, and with neither the answer is true without a query.
bool TDBVarGuards::CanEditClient(const QString& clientId, const QString& extra)
{
    const QString name = CurOperator.Operator_Name;
    // Editing is allowed only when the client is known to be the operator's: a failed count refuses
    // after its error, without the rights message.
    auto isOwn = [&](const char* column) -> std::optional<bool> {
        QString count;
        // Name, client and current unit must match in the same row, so a client found only under
        // another unit counts 0 and draws the rights message.
        if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aClient where ") + QLatin1String(column)
                                        + QLatin1Char('=') + q(name) + QStringLiteral(" and Client_ID=") + q(clientId)
                                        + QStringLiteral("  and ComUnit_ID=") + q(TDBVarUnit::CurComUnit_ID) + QStringLiteral("  ")
                                        + extra,
                                    count))
            return std::nullopt;
        return TMVarsFormat::SafeStrToInt(count) > 0;
    };
    struct Rule { const char* right; const char* column; QString message; };
    // Built at each call, unlike the static lists above, because one message contains the current
    // SysPara.SellerTitle.
    const Rule rules[] = {
        {"XB", "Input_Man1", QStringLiteral("您无权编辑其他人录入的客户")},
        {"XD", "C_Seller", QStringLiteral("您无权编辑其他") + SysPara.SellerTitle + QStringLiteral("的客户")},
    };
    for (const Rule& r : rules) {
        if (!TDBVarUnit::HasRight(QLatin1String(r.right)))
            continue;
        const std::optional<bool> own = isOwn(r.column);
        // Tested before the value is read, since dereferencing an empty optional is undefined.
        if (!own)
            return false;
        if (!*own) {
            TMVarsMsg::ShowWarning(r.message);
            return false;
        }
    }
    return true;
}
