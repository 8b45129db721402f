#pragma once
// Saving a new sales-out document: the draft becomes one save (SaveBatch) for the active dialect,
// run through the core's executor in one transaction. On Firebird grid row 1's allocation call
// draws the number (P_AOUTMEMO_I through P_GetMaxNo_Out) and every later statement takes it; on
// SQL Server the batch draws @NewNo first and the lines are TZlVar's allocation texts. Steps that
// must survive a failed save (the client's salesperson, goods made from typed names, catalogue
// prices) run before, each in its own transaction.

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

#include "core/tdbvar.h"
#include "sales/salesoutdraft.h"
#include "sales/tzlvar_alloc.h"

class SaveBatch;

namespace sales {

class SalesOutSaver {
public:
    // The later steps of the document form, empty until they come.
    struct Steps {
        std::function<bool(SalesOutDraft&)> validate;           // false: refused (message shown)
        std::function<void(SalesOutDraft&)> fillCatalogPrices;  // its own transaction
        std::function<void(const SalesOutDraft&, SaveBatch&)> sourcePapers;  // the batch's first piece
        // Before the save's transaction: records that must exist whatever becomes of the save.
        std::function<bool(const SalesOutDraft&)> prepare;
        // Inside the save's transaction, after the sales rows of number no (false: the save fails).
        std::function<bool(const SalesOutDraft&, const QString& no)> targetSide;
        // SQL Server: the same, as the batch's last piece.
        std::function<void(const SalesOutDraft&, SaveBatch&)> targetSideMs;
        std::function<void(const SalesOutDraft&, const QString& no)> afterTarget;
    };

    // probes: what the SQL Server builders read (the database when none is given).
    explicit SalesOutSaver(LotProbes* probes = nullptr);
    ~SalesOutSaver();

    Steps steps;
    // The moment the document is stamped with (Input_Time, Input_Datetime).
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    // Saves a new document. False when it was refused or failed (shown); nothing is written then
    // and the draft is as it was, but for what the validation rewrote. On success the draft holds
    // the saved number and totals.
    bool save(SalesOutDraft& draft);
    QString savedNo() const { return m_savedNo; }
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
    // The header statements after the lines: SQL Server's text, or Firebird's call and the repair
    // order's state.
    void addHeader(const SalesOutDraft& d, const QVariantList& sumValues, SaveBatch& batch);
    // Firebird, repair edition: the linked repair order and its sales rows move on (part of the
    // header statements, after the lines).
    void addRepairOrderState(const SalesOutDraft& d, SaveBatch& batch) const;
    void addFeeSql(const SalesOutDraft& d, SaveBatch& batch) const;
    void addOtherAmtModeSql(const SalesOutDraft& d, SaveBatch& batch) const;
    void addCardDebit(const SalesOutDraft& d, SaveBatch& batch) const;
    // A line allocated as a line of a new document: on Firebird P_AOUTMEMO_I (drawsNumber: the
    // call that numbers the document), on SQL Server TZlVar's text. hour: the hour the rows are
    // stamped with (a save reads the clock once for all its lines). False after a message.
    bool addLineAllocation(const SalesOutDraft& d, const SalesOutLine& l, bool drawsNumber, SaveBatch& batch,
                           int hour);
    // The line's allocation values; its rows stamped with hour.
    AllocLine allocLine(const SalesOutDraft& d, const SalesOutLine& l, int hour) const;
    LotProbes& probes() { return *m_probes; }
    // The repair order's service item of a service line.
    void addCarSubFix(const SalesOutDraft& d, const SalesOutLine& l, SaveBatch& batch) const;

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

private:
    // The print keys and the header values held for the next document ("APara.ini").
    static QList<TDBVar::AParaValue> paraValues(const SalesOutDraft& d, const QString& savedNo);
    // The files after a save; para holds the keys staged beside the commit, if any.
    void afterSave(const SalesOutDraft& d, StagedFile* para);

    std::unique_ptr<LotProbes> m_ownProbes;
    // The last save's APara.ini, kept until the next save while its old contents are freed.
    std::unique_ptr<StagedFile> m_para;
    LotProbes* m_probes = nullptr;
    QString m_savedNo;
    double m_ownStepsMs = 0;
};

}  // namespace sales
