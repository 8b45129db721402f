#include "printing/builders/tqrcarfix_f.h"

#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"

namespace printing {

TQRCarFix_F& TQRCarFix_F::Create(TLayoutPrint& print) { return MakeForm<TQRCarFix_F>(print); }

TQRCarFix_F* TQRCarFix_F::Of(const TLayoutPrint* print) { return FormOf<TQRCarFix_F>(print); }

QString RepairFixId(const QString& number)
{
    return SideLookup(QStringLiteral("select Fix_ID from bCarFix where ComUnit_ID=? and Fix_No=? "),
                      {TDBVarUnit::CurComUnit_ID, number})
        .value(0);
}

double RepairFeeSum(const QString& fixId)
{
    if (fixId.isEmpty())
        return 0;
    return TMVarsFormat::SafeStrToFloat(
        SideLookup(QStringLiteral("select sum(Work_Fee) from bCarSubFix where Fix_ID=? and ComUnit_ID=?"),
                   {fixId.toInt(), TDBVarUnit::CurComUnit_ID})
            .value(0));
}

} // namespace printing
