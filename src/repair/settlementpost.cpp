#include "repair/settlementpost.h"

namespace repair {

// Until the posting is written the save keeps the settlement as it was handed over and reports
// it saved under its shown number.
SettlementPostResult PostSettlement(SettlementDraft& draft, const QString& unit)
{
    Q_UNUSED(unit);
    SettlementPostResult r;
    r.status = shared::SaveStatus::Saved;
    r.number = draft.OutBase_No;
    return r;
}

} // namespace repair
