#pragma once
// The rules every writer of the two ledgers keeps, in one place for both sides (told apart by
// finance::Side, see settlement.h):
//   - a document's amount due stands once, on its document row (type 1) with the smallest ledger
//     id; its other document rows carry 0;
//   - what was received (paid) on a document is the sum over its ledger rows, mirrored on its
//     header line (aOutMemo.OReal_Amt RowNo=1 / aAuditor.Real_Amt aOrder_ID=1);
//   - the payment state AmtMode_ID of the document's lines follows the mirror: 0 part paid, 5
//     nothing paid, 1 (only from 0 or 5) paid in full.
// A save appends RestoreDocuments for the documents it touched at the end of its batch, so the
// rules are worked out in SQL inside the save's one transaction, over what the save wrote.
//
//   SaveBatch b;  ... the save's own rows ...
//   finance::AddCounterpart(b, finance::Side::Receipt, {unit, client, name, sysDate});  // type 2
//   finance::RestoreDocuments(b, finance::Side::Receipt, unit, {docNo});
//   SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(b); });
//
// RowLockOf guards the rows a receipt or payment wrote, and consumed prepayments, in the entry
// windows: they are neither deleted there nor their amounts changed.

#include <QString>
#include <QStringList>

#include "finance/settlement.h"

class SaveBatch;

namespace finance {

// Appends the restore of each document (ascending number, the order every save takes rows in):
// the amount due moved to the smallest document row, the mirror set to the sum received (paid),
// the lines' payment state from it. Only rows whose value changes are written.
void RestoreDocuments(SaveBatch& b, Side side, const QString& unit, QStringList docs);

// The partner the other ledger needs for borrowed and lent money. Receipt side (income type 2
// "借入款项"): the lender as a supplier of level "03" with Input_Man "借入款项" and the client's ID
// as its own supplier number. Payment side (expense type 4 "借出款项"): the borrower as a client of
// type "03" with Input_Man1 "借出款项" and the supplier's ID as Leaguer_Card. Created only when no
// partner of that name exists in the unit, tested inside the save's transaction under the
// partners' numbering lock, so a failed save leaves none and two saves make one.
struct Counterpart {
    QString unit;
    QString partnerId;    // the client (receipt side) or supplier (payment side) of the entry
    QString partnerName;  // the name the counterpart is found and created by
    QString inputDate;    // TMVars.SysDate, "YYYY-MM-DD"
};
void AddCounterpart(SaveBatch& b, Side side, const Counterpart& c);
// Input-man markers of a created counterpart.
extern const char* const kLenderMark;    // "借入款项"
extern const char* const kBorrowerMark;  // "借出款项"

// A stored ledger row as an entry window loaded it.
struct LoadedLedgerRow {
    int ledgerId = 0;     // GetOrder_ID / ListNo
    int paymentNo = 0;    // ComeNo / GoNo; 0, -1 or NULL: written by no receipt or payment
    double offset = 0;    // Rid_Amt / Rid_Amt2: consumed by offsets (a prepayment) or offset
};
enum class RowLock { Free, Settled, Consumed };
// Settled: the row belongs to a receipt or payment (its allocation would no longer add up);
// Consumed: offsets already used part of it. Neither may be deleted nor its amounts changed.
RowLock RowLockOf(const LoadedLedgerRow& r);
// The refusal shown for a locked row ("当前行由来款录入生成，不能删除或修改金额！" ...); empty when free.
QString RowLockMessage(Side side, RowLock lock);

} // namespace finance
