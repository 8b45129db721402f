/*
 * Reads a settlement's rebate, receivable and received sums through look-ups with bound values,
 * and builds the SQL fragments that select its lines. One choice, cbNotPrnClientPrice, switches
 * both the line filter and the rebate taken off the totals, so a caller has to pass the same
 * choices to both.
 */
#include "printing/builders/settlesums.h"

#include <QStringList>

#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsqllang.h"
#include "printing/builders/builderframe.h"

namespace printing {

QString SettleRebateFilter(const PrintChoices& choices)
{
    return choices.cbNotPrnClientPrice ? QStringLiteral(" and (Material_Name<>'") + QString::fromUtf8(kClientRebate) +
                                             QStringLiteral("')")
                                       : QString();
}

// The fragment starts with " and ", so it has to follow an existing condition. SubstrArgs supplies
// the arguments for the first two characters.
QString SettleServiceTest(bool service)
{
    return QStringLiteral(" and substring(") +
           SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2")) +
           (service ? QStringLiteral(")='FW' ") : QStringLiteral(")<>'FW' "));
}

double OutLinesAmount(const QString& outNo, const char* materialName)
{
    const QStringList v = SideLookup(
        QStringLiteral("select sum(PerOut_Num*Out_UnitPrice) from V_aOutMemo where OutBase_No=? and ComUnit_ID=? "
                       "and PerOut_Num<>0 and Material_Name=?"),
        {outNo, TDBVarUnit::CurComUnit_ID, QString::fromUtf8(materialName)});
    return v.isEmpty() ? 0 : TMVarsFormat::SafeStrToFloat(v.first());
}

double SettleRebateAmount(const PrintChoices& choices, const QString& settleNo)
{
    return choices.cbNotPrnClientPrice ? OutLinesAmount(settleNo, kClientRebate) : 0;
}

TSettleTotals SettleTotals(const PrintChoices& choices, const QString& settleNo)
{
    TSettleTotals t;
    t.Rebate = SettleRebateAmount(choices, settleNo);
    const QStringList v = SideLookup(
        QStringLiteral("select sum(OShould_Amt) as OShould_Amt,sum(OReal_Amt) as OReal_Amt from aOutMemo "
                       "where OutBase_No=? and ComUnit_ID=? and RowNo=1"),
        {settleNo, TDBVarUnit::CurComUnit_ID});
    // A result with too few values counts as 0 before the rebate comes off. Sums of 1000 and 800
    // with a rebate of 50 give 950 and 750.
    t.Should = (v.size() > 0 ? TMVarsFormat::SafeStrToFloat(v[0]) : 0) - t.Rebate;
    t.Real = (v.size() > 1 ? TMVarsFormat::SafeStrToFloat(v[1]) : 0) - t.Rebate;
    return t;
}

} // namespace printing
