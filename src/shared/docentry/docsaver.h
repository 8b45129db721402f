#pragma once
// The contract between a document window and its member's saver: the checks refuse a draft with
// one Fault (the window's reporter shows it and focuses its target), and the save writes the whole
// document in one transaction or nothing. Neither needs a window: tests drive them on a draft.
//
//     class StockInSaver : public shared::DocSaver<StockInDraft> { … };
//     if (auto f = saver.check(draft)) { ReportFault(this, *f); return; }
//     const shared::SaveResult r = saver.save(draft);   // r.number: the saved document's number

#include <QString>
#include <optional>

#include "core/form/fault.h"

namespace shared {

enum class SaveStatus {
    Saved,            // written whole
    Declined,         // a question answered No or a missing choice: nothing written, window stays
    ClosedUnwritten,  // the user chose not to change a settled document: nothing written, window closes
    Failed,           // the database refused: nothing written (the failure was shown), input kept
};

struct SaveResult {
    SaveStatus status = SaveStatus::Failed;
    QString number;  // the document's number (a new document: the one the save drew)
    bool ok() const { return status == SaveStatus::Saved; }
};

template <class Draft>
class DocSaver {
public:
    virtual ~DocSaver() = default;
    // The refusal of the draft, none when it may be saved; completions the checks make (a goods
    // name found from its code, a default filled in) are written back into the draft.
    virtual std::optional<Fault> check(Draft& draft) = 0;
    // Every write of the save inside one SaveScope.
    virtual SaveResult save(Draft& draft) = 0;
};

}  // namespace shared
