#pragma once
// Deleting stock-in lines (lots) and whole documents after the fact. Each line is read as stored now; the guards refuse
// lines that others depend on (issued or drawn on by a return, settled documents, kinds made by
// other papers); a deleted line gives back what it had taken: a purchase return's or stocktake
// balancing's quantity to the lots' return counters, an order's or receipt's received quantity to
// that paper, whose state follows. Every line, its give-backs and its operation log land in one
// transaction, or nothing does.

#include <QList>
#include <QString>

class SaveBatch;

namespace purchasing {

struct StockInLineKey {
    qlonglong listNo = 0;
    QString inWareNo;
};

struct StoredStockInLine {
    qlonglong listNo = 0;
    QString inWareNo;
    QString kindName;  // ciBillType's word for the line's iBillType_ID
    QString goodsId;
    int storeId = 0;
    QString batchNo;
    double inNum = 0;
    double outNum = 0;
    double backNum = 0;
    double unitPrice = 0;
    QString indentNo;
    QString receiptNo;
};

// The lines of the unit as stored now; a key without a line is left out.
QList<StoredStockInLine> ReadStockInLines(const QString& unit, const QList<StockInLineKey>& keys);

// The operator's rights to delete lines at all, then each line's guards; false after showing the
// first refusal.
bool StockInLinesDeletable(const QString& unit, const QList<StoredStockInLine>& lines);

// What a deleted line gives back: a return's quantity to the lots, a received quantity to its paper.
void AddStockInGiveBacks(SaveBatch& batch, const QString& unit, const StoredStockInLine& line);

// The statements that delete one line and give back what it took.
SaveBatch StockInLineDeleteBatch(const QString& unit, const StoredStockInLine& line);

// Deletes the lines with their operation log lines as one save; false when nothing was deleted
// (the failure shown).
bool DeleteStockInLines(const QString& unit, const QList<StoredStockInLine>& lines);

// Every line of the document as stored now, in line order.
QList<StoredStockInLine> ReadStockInDocument(const QString& unit, const QString& inWareNo);

// The statements that delete the document with its payable and give back what each line took.
SaveBatch StockInDocumentDeleteBatch(const QString& unit, const QString& inWareNo, const QList<StoredStockInLine>& lines);

// Deletes the document with its operation log as one save; false when nothing was deleted.
bool DeleteStockInDocument(const QString& unit, const QString& inWareNo, const QList<StoredStockInLine>& lines);

// The query windows' delete commands: the guards, the question, the delete; true when deleted.
bool AskDeleteStockInLine(const QString& unit, qlonglong listNo, const QString& inWareNo);
bool AskDeleteStockInDocument(const QString& unit, const QString& inWareNo);

} // namespace purchasing
