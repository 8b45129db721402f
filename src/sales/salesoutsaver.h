#pragma once
// Saving a new sales-out document: check(draft) refuses it with one Fault, save(draft) makes it one
// save (SaveBatch) for the active dialect, run through the core's executor in one transaction. On
// Firebird grid row 1's allocation call draws the number (P_AOUTMEMO_I through P_GetMaxNo_Out) and
// every later statement takes it; on SQL Server the batch draws @NewNo first and the lines are
// TZlVar's allocation texts. Steps that
// must survive a failed save (the client's salesperson, goods made from typed names, catalogue
// prices) run before, each in its own transaction.

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/tdbvar.h"
#include "sales/outtarget.h"
#include "sales/outvalidate.h"
#include "shared/docentry/docsaver.h"
#include "sales/salesoutdraft.h"
#include "sales/tzlvar_alloc.h"

class SaveBatch;

namespace sales {

class SalesOutSaver : public shared::DocSaver<SalesOutDraft> {
public:
    // probes: what the SQL Server builders read (the database when none is given).
    explicit SalesOutSaver(LotProbes* probes = nullptr);
    ~SalesOutSaver() override;

    // What the checks read besides the draft: what the window shows (a test sets it as it likes).
    OutCheckView view;
    // The price column's title when a save fills the catalogue's empty prices from the lines
    // (批发价: the wholesale price); none: left alone.
    std::optional<QString> catalogPriceTitle;
    // The moment the document is stamped with (Input_Time, Input_Datetime).
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    // The document's checks in order (asking on the way); what they complete is written back into
    // the draft.
    std::optional<Fault> check(SalesOutDraft& draft) override;
    // Saves a new document: Saved with its number, or Failed (shown) with nothing written and the
    // draft as it was. On success the draft holds the saved number and totals.
    shared::SaveResult save(SalesOutDraft& draft) override;
    // Milliseconds the steps in transactions of their own took in the last save.
    double ownStepsMs() const { return m_ownStepsMs; }

    // The parts of a save, for the save and its tests.
    // The draft as saved: kind rules applied, numbers and dates normalised, line stores filled.
    // False (after a message) when it cannot be saved.
    bool normalise(const SalesOutDraft& in, SalesOutDraft& out) const;
    // The whole save of a normalised draft for the active dialect. False (after a message) when a
    // line cannot be allocated.
    bool buildBatch(const SalesOutDraft& d, SaveBatch& batch);
    // SQL Server: the header, client snapshot, totals, repair order and receivable (H+S+T+O+R).
    QString headerSqlMs(const SalesOutDraft& d);
    // Firebird: the header call's values, taken once per save (a new document's call runs after
    // line 1; a changed document's after its lines).
    QVariantList headerValues(const SalesOutDraft& d);
    // The header statements after the lines: SQL Server's text, or Firebird's call (its values
    // taken here) and the repair order's state.
    void addHeader(const SalesOutDraft& d, SaveBatch& batch);
    // Firebird, repair edition: the linked repair order and its sales rows move on (part of the
    // header statements, after the lines).
    void addRepairOrderState(const SalesOutDraft& d, SaveBatch& batch) const;
    void addFeeSql(const SalesOutDraft& d, SaveBatch& batch) const;
    void addOtherAmtModeSql(const SalesOutDraft& d, SaveBatch& batch) const;
    void addCardDebit(const SalesOutDraft& d, SaveBatch& batch) const;
    // A line allocated as a line of a new document: on Firebird P_AOUTMEMO_I (drawsNumber: the
    // call that numbers the document, given the header values the indexes hold), on SQL Server
    // TZlVar's text. hour: the hour the rows are stamped with (a save reads the clock once for all
    // its lines). invoiceRow > 0: the line's invoice rows as well, keyed by that grid row, and each
    // row's invoice state (on Firebird the procedure writes them with the rows; SQL Server's batch
    // sets the states at its end). False after a message.
    bool addLineAllocation(const SalesOutDraft& d, const DocLine& l, bool drawsNumber, SaveBatch& batch,
                           int hour, int invoiceRow = 0);
    // The line's allocation values; its rows stamped with hour.
    AllocLine allocLine(const SalesOutDraft& d, const DocLine& l, int hour) const;
    LotProbes& probes() { return *m_probes; }
    // The repair order's service item of a service line.
    void addCarSubFix(const SalesOutDraft& d, const DocLine& l, SaveBatch& batch) const;

    // The document's salesperson becomes the client's when the client has none (own transaction).
    static bool SaveClientSeller(const SalesOutDraft& d);
    // Simple mode: goods typed by name are found or made in the catalogue (each in its own
    // transaction); the rows get their codes. False when one could not be stored (shown).
    static bool CreateTypedGoods(SalesOutDraft& d);
    // Σ quantity × price after discount over the lines.
    static double RecalcShouldAmt(const SalesOutDraft& d);
    // The audit state letter the document is saved with.
    static QString auditStateLetter(const SalesOutDraft& d);
    // The goods codes of the lines (the lot slots a save of them takes).
    static QStringList lineGoods(const SalesOutDraft& d);
    // Before the save's transaction: the target parties of a transfer or distribution, records that
    // must exist whatever becomes of the save. False after a message.
    bool prepareTarget(const SalesOutDraft& d);
    // Inside a save's transaction: the return's source document and the case record of number no.
    static bool saveLinks(const SalesOutDraft& d, const QString& no);

private:
    // buildBatch per back-end: Firebird's line 1 numbers the document and its header call follows
    // it; SQL Server numbers first and writes the header and the target side after the lines.
    bool buildBatchFb(const SalesOutDraft& d, SaveBatch& batch);
    bool buildBatchMs(const SalesOutDraft& d, SaveBatch& batch);
    // The lines' allocations; sumValues: the header call's values, run after line 1 (none: no call).
    bool addLines(const SalesOutDraft& d, const QVariantList* sumValues, SaveBatch& batch);
    bool addLineAllocationFb(const SalesOutDraft& d, const DocLine& l, bool drawsNumber, SaveBatch& batch, int hour,
                             int invoiceRow);
    bool addLineAllocationMs(const SalesOutDraft& d, const DocLine& l, bool drawsNumber, SaveBatch& batch, int hour,
                             int invoiceRow);
    void addHeaderFb(const SalesOutDraft& d, SaveBatch& batch);
    void addHeaderMs(const SalesOutDraft& d, SaveBatch& batch);
    // The source paper's delivered quantities: the batch's first piece (on SQL Server after the number).
    void addSourcePapers(const SalesOutDraft& d, SaveBatch& b) const;
    // Inside the save's transaction, after the sales rows of number no: the target's stock-in
    // (Firebird; false: the save fails). SQL Server: the same, as the batch's last piece.
    bool saveTargetSide(const SalesOutDraft& d, const QString& no) const;
    void addTargetSideMs(const SalesOutDraft& d, SaveBatch& b) const;
    // The print keys and the header values held for the next document ("APara.ini").
    static QList<TDBVar::AParaValue> paraValues(const SalesOutDraft& d, const QString& savedNo);
    // The files after a save; para and cash hold the keys and the cash box staged beside the
    // commit, if any.
    void afterSave(const SalesOutDraft& d, StagedFile* para, StagedFile* cash);

    std::unique_ptr<LotProbes> m_ownProbes;
    // The last save's APara.ini, kept until the next save while its old contents are freed.
    std::unique_ptr<StagedFile> m_para;
    std::unique_ptr<StagedFile> m_cash;
    LotProbes* m_probes = nullptr;
    std::optional<TargetParties> m_target;
    double m_ownStepsMs = 0;
};

}  // namespace sales
