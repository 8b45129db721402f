#pragma once
// Posting a repair settlement: check(draft) refuses it with one Fault (asking the save's questions
// on the way), save(draft) writes it as one save in one transaction: the labour lines not yet on
// the order's sales-out become its lines (the sales-out engine's allocation: P_AOUTMEMO_I on
// Firebird, TZlVar's text on SQL Server), the posted lines and the issued parts take their prices,
// the settlement's lines go into bSettle (parts 1..p, labour p+1.. without gaps), the labour goes
// back onto the repair order, the sales-out header and row-1 amounts, the receivable and the
// settled state follow. A direct settlement's first labour line draws the sales-out number and
// everything after it takes that number.
//
// What decides the statements (the order's state, the sales-out that already names the order and
// the service items it holds) is read inside the save, after the order's row is locked: a second
// workstation settling the same order waits, and once the first has landed its save runs again and
// is refused. An order whose earlier settlement kept it open settles onto that same sales-out.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "repair/settlementdraft.h"
#include "shared/docentry/docsaver.h"

class SaveBatch;
class StagedFile;

namespace sales {
class LotProbes;
}

namespace repair {

// What the save reads in its own transaction before it builds its statements.
struct SettleFacts {
    QString state;                   // bCarFix.CurState of the order
    QString existingNo;              // the sales-out that names the order; empty: the save draws a number
    QString store;                   // warehouse of the new sales-out lines
    QHash<QString, QString> posted;  // service items already on that sales-out: Material_ID -> Order_ID
    QString leaguerCard;             // the customer's member card
    std::optional<QStringList> client;  // the customer's snapshot for the SQL Server header
};

// The switches the posting follows (SysPara by default).
struct SettlePostOptions {
    bool realSettle = false;  // RealSettle "Y": the save asks whether to settle for real
    bool accDefAmt = false;   // AccDefAmt "Y": finance enters the received amounts later
    bool byBatch = false;     // OutArith "B"
    static SettlePostOptions fromSysPara();
};

class SettlementPoster : public shared::DocSaver<SettlementDraft> {
public:
    // probes: what the SQL Server allocation reads (the database when none is given).
    explicit SettlementPoster(QString unit, sales::LotProbes* probes = nullptr);
    ~SettlementPoster() override;

    SettlePostOptions options = SettlePostOptions::fromSysPara();
    // The moment the rows are stamped with (Input_Date, Input_Datetime, the hour).
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    // The checks in the window's order; the service items, simple-mode goods, payment method and
    // number texts they settle are written back into the draft. The last answer decides whether
    // the order is marked settled (RealSettle).
    std::optional<Fault> check(SettlementDraft& draft) override;
    // The whole posting in one transaction: Saved with the settlement number (also in
    // draft.OutBase_No), Declined when the save refused (the order was settled meanwhile: shown),
    // Failed when the database refused (shown); nothing is written unless Saved.
    shared::SaveResult save(SettlementDraft& draft) override;

    // The answer to "是否真的结算？" (true when RealSettle is off or the order is settled already).
    bool reallySettle = true;

    // The parts of a save, for the save and its tests.
    // Locks the order's row and reads the facts, inside the running save. False when a statement
    // failed (the scope reports it).
    bool lockAndRead(const SettlementDraft& d, SettleFacts& facts) const;
    // The statements of the posting for the active dialect, in their order. False (after a
    // message) when a line cannot be allocated.
    bool buildBatch(const SettlementDraft& d, const SettleFacts& facts, SaveBatch& batch);
    // Σ of the written lines: labour fees and parts quantity x price, to the fen.
    static double ShouldAmt(const SettlementDraft& d);

private:
    QString m_unit;
    std::unique_ptr<sales::LotProbes> m_ownProbes;
    sales::LotProbes* m_probes = nullptr;
    // The last save's APara.ini, kept a while after it was put in place.
    std::unique_ptr<StagedFile> m_para;
};

} // namespace repair
