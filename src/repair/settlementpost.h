#pragma once
// Saving a repair settlement: the settlement window hands its draft to PostSettlement and shows
// what comes back. The checks, the questions of the save and the writes all live behind this one
// call; the window only reports a refusal (ReportFault) and starts the next settlement or closes.
//
//     repair::SettlementPostResult r = repair::PostSettlement(draft, unit);
//     if (r.fault) ReportFault(this, *r.fault, ...);
//     else if (r.ok()) savedNo = r.number;

#include <QString>
#include <optional>

#include "core/form/fault.h"
#include "repair/settlementdraft.h"
#include "shared/docentry/docsaver.h"

namespace repair {

struct SettlementPostResult {
    shared::SaveStatus status = shared::SaveStatus::Failed;
    QString number;              // the settlement's (sales-out) number as stored
    std::optional<Fault> fault;  // a refused check: shown by the window, which focuses its target
    bool ok() const { return status == shared::SaveStatus::Saved; }
};

// Checks and posts the settlement of draft (mode draft.EditMode: 'A' new, else a modification)
// for the unit. The draft keeps what the checks completed (item IDs, payment method, the final
// number in OutBase_No).
SettlementPostResult PostSettlement(SettlementDraft& draft, const QString& unit);

} // namespace repair
