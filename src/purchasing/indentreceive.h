#pragma once
// Receiving a purchase order into stock: per warehouse that receives something one stock-in
// document (lots of kind 5, not audited, naming the order), its total on line 1 and its supplier
// payable; the order lines' received quantities and the order's state. The whole receiving is one
// save: every document, lot, payable and quantity lands, or nothing does.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class SaveBatch;

namespace purchasing {

struct InDentReceiveLine {
    QString goodsId;
    QString storeId;
    double price = 0;
    double tax = 0;
    double thisNum = 0;    // received this time; a line with 0 is left out
    QString batchNo;
    QString validDate;     // text as entered (YYYYMMDD)
    QString createDate;    // production date, expanded text; empty or the empty date for none
};

struct InDentReceipt {
    QString unit;
    QString number;        // the order
    QString supplierId;
    QString handler;       // the order's handler
    QString inputMan;      // operator's name
    QDate orderDate;       // SQL Server's payable date
    QDate logDate;         // in date
    QDate sysDate;         // input date
    int hour = 0;          // input time
    QList<InDentReceiveLine> lines;
};

// The warehouses that receive something, in ascending order (each gets one document).
QStringList InDentReceiveStores(const InDentReceipt& r);
// The statements of one warehouse's document (its first line takes the stock-in number).
SaveBatch InDentReceiveBatch(const InDentReceipt& r, const QString& storeId);

// Runs the receiving as one save; the stock-in numbers in warehouse order, empty when nothing was
// saved (the failure shown). After each warehouse, progress gets the bar's position: 10 plus 90
// times the share of the received lines written so far.
QStringList ReceiveInDent(const InDentReceipt& r, const std::function<void(int position)>& progress = {});

} // namespace purchasing
