#pragma once
// The statements of a stock-in save, values bound, for the active dialect (SQLLang): a new
// document, a reopened one, the goods' price seeding. StockInSaver runs them; tests read them as
// text for SQL Server.

#include <QChar>
#include <QList>
#include <QSet>
#include <QString>

class QDate;
class SaveBatch;

namespace purchasing {

struct StockInDraft;

// Goods and store of the lines naming the order or receipt, with this document's total of them.
struct StockInPaperKey {
    QString goodsId;
    int storeId = 0;
    double total = 0;
};

// The paper keys of the draft's counting lines, then those of `stored` (the document's saved
// lines) that the draft no longer has, with total 0.
QList<StockInPaperKey> StockInPaperKeys(const StockInDraft& d, const QList<StockInPaperKey>& stored = {});

// A new document: its lines (the first takes the number), purchase returns booked onto the lots,
// the order's or receipt's received quantities, the header totals and payable.
SaveBatch StockInNewBatch(const StockInDraft& d, const QString& payable);

// A reopened document (mode 'E' or 'V') saved with the audit letter: the paper adjusted by this
// document's new total minus its stored one per goods and store, saved lots updated (and the
// outgoing rows drawn from them), added lines inserted, returns rebooked, totals and payable.
SaveBatch StockInReopenBatch(const StockInDraft& d, QChar letter, const QString& payable,
                             const QList<StockInPaperKey>& paperKeys);

// The goods' first cost, first and lowest price, and the shelf life in months, from the lines;
// values already set stay. only: the goods that may still lack one (all when null).
SaveBatch StockInSeedBatch(const StockInDraft& d, const QSet<QString>* only = nullptr);

// Whole months between two dates as the run-time library counts them (days / 30.4375).
int StockInMonthsBetween(const QDate& from, const QDate& to);

} // namespace purchasing
