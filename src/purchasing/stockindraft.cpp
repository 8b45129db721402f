#include "purchasing/stockindraft.h"

#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"

namespace purchasing {

void StockInDraftContext(StockInDraft& d)
{
    d.unit = DBVar->CurComUnit_ID;
    d.inputMan = CurOperator.Operator_Name;
    d.sysDate = QDate::fromString(MVars->SysDate, Qt::ISODate);
    d.hour = TMVars::HourNowText().toInt();
}

} // namespace purchasing
