#pragma once
// Saving changes to a saved sales-out: the header rewritten, lines changed in place, only grown
// quantities issued, shrunk quantities given back to their lots, the audit decision, the source
// paper, the target side of a transfer or distribution, the repair settlement, the stored-value
// card and the change log, all in one save scope (run again whole after an update conflict).

#include <QChar>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "sales/salesoutdraft.h"
#include "sales/outvalidate.h"
#include "sales/salesoutsaver.h"

class SaveBatch;

namespace sales {

// What a save does by the document's stored audit state and the state chosen in the window.
struct AuditStep {
    QChar state;              // the document's state after the save
    QChar allocState;         // growth is allocated with: 'V' lots only, 'D' lots and rows, 'I'/'U' rows only
    bool wholeQuantity = false;  // every saved line counts its whole quantity (the pass)
    bool giveBack = false;       // what a line shrinks by goes back to its lot
    bool chooseFirst = false;    // an audit window without a state: nothing is saved
    QString confirm;             // asked (Yes/No) before saving
};

// The transition table. Stored 'V' keeps 'V': its growth is measured against the stored quantity
// and issued as without audit, so a passed document is never issued twice.
AuditStep AuditTransition(bool needAudit, QChar stored, QChar chosen, bool auditWindow);

extern const QString kPassedWarning;  // asked when the stored document is passed

class OutChange {
public:
    enum class Outcome { Saved, Declined, Closed, Failed };

    explicit OutChange(LotProbes* probes = nullptr);

    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // What the checks read besides the draft; the checks run once the questions let the change go.
    OutCheckView view;
    bool checks = false;                           // run them (a test may leave them out)
    std::optional<Fault> refusal;                  // the last save's, for the window to report
    bool auditWindow = false;                      // the window's caption holds "审核"
    QString loadedRealAmt;                         // as the document was loaded
    QString loadedAmtModeId;

    // Saves the changes of a draft loaded in mode 'E' (or 'V', ...). Closed: a passed document
    // whose warning was answered No (nothing written, DocSaved set). Declined with a refusal: the
    // checks refused it (the draft holds what they completed).
    Outcome save(SalesOutDraft& draft);

    // The stored audit state ("" when the document cannot be read).
    static QString storedAuditState(const QString& no);

    // The statements of the document's lines for the step (inside the save's transaction: reads
    // the stored quantities). False after a message.
    bool addLines(const SalesOutDraft& d, const AuditStep& step, bool settlement, const QString& modTime, SaveBatch& b);
    // The whole change of a normalised draft (lines, header, fee, payments, card difference, the
    // invoice states and, on SQL Server, the target side) for the step; paper: the source paper's
    // write-back action. False after a message.
    bool buildBatch(const SalesOutDraft& d, const AuditStep& step, bool settlement, const QString& modTime, QChar paper,
                    SaveBatch& b);
    // The cash taken at the front desk follows the changed amount.
    void AdjustCashBoxAmount(const SalesOutDraft& d) const;

private:
    SalesOutSaver m_saver;
};

}  // namespace sales
