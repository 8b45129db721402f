#include "purchasing/stockindraft.h"

#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"

namespace purchasing {

void StockInDraftContext(StockInDraft& d)
{
    d.unit = TDBVarUnit::CurComUnit_ID;
    d.inputMan = CurOperator.Operator_Name;
    d.sysDate = QDate::fromString(TMVarsFormat::SysDate, Qt::ISODate);
    d.hour = TMVarsFormat::HourNowText().toInt();
}

} // namespace purchasing
