#pragma once
// The target side of a transfer (between the unit's stores) and of a distribution (to a branch
// unit): a stock-in of lots in the target store, linked to the sales-out by HeadOutBase_No, and a
// payable to the source. Partner records are made once, each in its own transaction, before the
// save; the stock-in itself runs inside the save's scope after the sales rows, drawing its own
// number, so that the pair lands whole or not at all.

#include <QChar>
#include <QString>
#include <optional>

#include "sales/salesoutdraft.h"

class SaveBatch;
class QVariant;

namespace sales {

struct TargetParties {
    QString unit;      // ComUnit_ID of the stock-in
    QString supplier;  // Supplier_Com of lots and payable
    QString store;     // target store
    QString billType;  // "3" transfer-in, "4" distribution-in
};

// The target of a new transfer ('K') or distribution ('D') with its partner records made (own
// transactions); nothing for other kinds. False when a record could not be stored (shown).
bool PrepareTargetSide(const SalesOutDraft& d, std::optional<TargetParties>& out);
bool EnsureTransferPartners(const SalesOutDraft& d);
bool EnsureBranchRecords(const SalesOutDraft& d);
// The branch's first store, store 1 "主仓库" made when it has none. Empty when it failed (shown).
QString EnsureBranchStore(const QString& branch);

// The target stock-in of a new document number no (inside the save's scope). state: the audit
// state the sales-out is saved with.
bool SaveNewTargetStockIn(const SalesOutDraft& d, const TargetParties& p, const QString& no, QChar state);

// A modified transfer ("2") or distribution ("5", clients of type "02"/"04"): saved lines' target
// lots take the document's issued total of their goods and batch, added lines join the existing
// stock-in, a transfer's audit state goes onto its target lots. Nothing when the target stock-in
// is gone. Inside the save's scope, after the sales rows.
bool SaveChangedTargetStockIn(const SalesOutDraft& d, const QString& no, QChar state);

// The target parties of a modified transfer ("2") or distribution ("5" to a client of type
// "02"/"04"); nothing for other documents. False when the branch's store could not be read.
bool ChangedTargetParties(const SalesOutDraft& d, const QString& no, std::optional<TargetParties>& out);

// SQL Server texts, inside the sales-out's batch (@NewNo is the sales-out number). hour: the
// Input_Time of the lots.
// One target lot, numbered by @RowNoI / @List_NoI into the stock-in @NewNoI.
QString BuildTargetStockInRowSql(const SalesOutDraft& d, const DocLine& l, const TargetParties& p,
                                 const QString& should, const QString& real, int hour);
// The payable of a new target stock-in (made once, its amounts kept on its first row); none
// while the document waits for its audit.
QString BuildTargetStockInSumSql(const SalesOutDraft& d, const TargetParties& p);
// The whole target side of a new document: its number, its lots (the document's amounts on the
// first), its payable.
QString BuildTargetStockInSql(const SalesOutDraft& d, const TargetParties& p, int hour);
// The payable of a modified target stock-in @InWare_No (never made here).
QString BuildTargetPayableSql(const SalesOutDraft& d, const TargetParties& p);
// The modified target side: found by HeadOutBase_No, nothing when it is gone. state: the
// document's audit state after the save.
QString BuildTargetStockInChangeSql(const SalesOutDraft& d, const TargetParties& p, QChar state, int hour);

// With ViewBatch_No "Y": the target lots' empty batch numbers, production and valid dates from the
// lots the document's rows were drawn from (no: the sales-out number or SaveBatch::number()).
void AddFillTargetLotDetails(const QVariant& no, const QString& targetUnit, SaveBatch& b);

}  // namespace sales
