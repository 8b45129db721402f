#include "purchasing/stockindraft.h"

#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tmvars_format.h"

namespace purchasing {

void StockInDraftContext(StockInDraft& d)
{
    d.unit = DBVar->CurComUnit_ID;
    d.inputMan = CurOperator.Operator_Name;
    d.sysDate = QDate::fromString(TMVarsFormat::SysDate, Qt::ISODate);
    d.hour = TMVarsFormat::HourNowText().toInt();
}

} // namespace purchasing
