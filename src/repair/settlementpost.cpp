#include "repair/settlementpost.h"

#include "repair/settlementposter.h"

namespace repair {

SettlementPostResult PostSettlement(SettlementDraft& draft, const QString& unit)
{
    SettlementPostResult r;
    SettlementPoster poster(unit);
    if (std::optional<Fault> f = poster.check(draft)) {
        r.status = shared::SaveStatus::Declined;
        r.fault = std::move(f);
        return r;
    }
    const shared::SaveResult saved = poster.save(draft);
    r.status = saved.status;
    r.number = saved.number;
    return r;
}

} // namespace repair
