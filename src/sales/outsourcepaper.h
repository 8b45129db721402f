#pragma once
// Quotations, contracts and reservations in a sales-out: bringing one paper's open lines into the
// draft, and the write-back of delivered quantities and states that the save runs first in its
// own transaction. A paper's delivered quantity per goods is the sum over the sales-outs that name
// it: a modification replaces only what this document carried, once per goods.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "sales/salesoutdraft.h"

class SaveBatch;

namespace sales {

enum class PaperKind { None, Quotation, Contract, Reservation };

PaperKind paperKindOf(const QString& label);
QString paperLabelOf(PaperKind kind);  // "报价单号", "合同编号", "预留单号"

// Where a paper comes from and is browsed: its query window (信息回带&G) and caption, the right to
// browse it, its view and key column, and the hint of the number's button.
struct PaperSource {
    QString chooserClass, chooserCaption, browseRight, view, key, hint;
};
PaperSource paperSourceOf(PaperKind kind);
// The paper's row of its view in the unit (empty when it is gone or the read failed).
QVariantMap ReadPaperRow(PaperKind kind, const QString& unit, const QString& number);

// What the write-back does on this save: 'A' adds the new document's quantities, 'V' adds a passed
// document's whole quantities, 'E' replaces this document's old quantities, '\0' writes nothing
// (the document waits for its audit).
QChar paperAction(QChar mode, bool needAudit, QChar storedState, QChar newState);

// The paper this document carried when it was loaded (read from its rows).
struct StoredPaper {
    PaperKind kind = PaperKind::None;
    QString no;
    QStringList goods;  // the goods of this document's rows that name it
};
StoredPaper ReadStoredPaper(const QString& outBaseNo);

// Firebird: the write-back statements, first in the save. no: the document number (empty for a new
// document). stored: the paper the saved document carried; a cleared or replaced number gives
// back what this document had delivered against it.
void AddPaperWriteBack(const SalesOutDraft& d, QChar action, const QString& no, const StoredPaper& stored, SaveBatch& b);

// SQL Server: the same as T-SQL text (@NewNo the document number).
QString PaperWriteBackMs(const SalesOutDraft& d, QChar action, const StoredPaper& stored);

// The active back-end's write-back added to b (SQL Server's text as one piece, when there is one).
void AddSourcePaperWriteBack(const SalesOutDraft& d, QChar action, const QString& no, const StoredPaper& stored, SaveBatch& b);

// Bringing in: the paper's header and open lines into d (grid cleared first). False when the read
// failed (shown). Lines keep the paper's prices; stock (column 7) and held quantity (21) come from
// the callbacks when given.
bool BringInPaper(SalesOutDraft& d, PaperKind kind, const QString& number, bool holdColumnShown);

}  // namespace sales
