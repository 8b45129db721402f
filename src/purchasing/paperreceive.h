#pragma once
// Receiving a purchasing paper (a purchase order or a supplier receipt) into stock: per warehouse
// that receives something one stock-in document (lots not audited, of the paper's kind, naming the
// paper), its total on line 1 and its supplier payable; the paper lines' received quantities and
// the paper's state. The whole receiving is one save: every document, lot, payable and quantity
// lands, or nothing does.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class SaveBatch;

namespace purchasing {

// The paper received: picks the lots' kind (5 or 6), the lot column naming it, its table and its
// state routine.
enum class ReceivePaper { InDent, Receipt };

struct PaperReceiveLine {
    QString goodsId;
    QString storeId;
    double price = 0;
    double tax = 0;
    double thisNum = 0;    // received this time; a line with 0 is left out
    QString batchNo;
    QString validDate;     // text as entered (YYYYMMDD)
    QString createDate;    // production date, expanded text; empty or the empty date for none
};

struct PaperReceiving {
    QString unit;
    QString number;        // the paper's
    QString supplierId;
    QString handler;       // the paper's handler
    QString inputMan;      // operator's name
    QDate paperDate;       // the payable's date
    QDate logDate;         // in date
    QDate sysDate;         // input date
    int hour = 0;          // input time
    QList<PaperReceiveLine> lines;
};

// The warehouses that receive something, in ascending order (each gets one document).
QStringList PaperReceiveStores(const PaperReceiving& r);
// The statements of one warehouse's document (its first line takes the stock-in number).
SaveBatch PaperReceiveBatch(ReceivePaper paper, const PaperReceiving& r, const QString& storeId);

// Runs the receiving as one save; the stock-in numbers in warehouse order, empty when nothing was
// saved (the failure shown).
// After each warehouse, progress gets the bar's position: 10 plus 90 times the share of the
// received lines written so far.
QStringList ReceivePaperIntoStock(ReceivePaper paper, const PaperReceiving& r,
                                  const std::function<void(int position)>& progress = {});

} // namespace purchasing
