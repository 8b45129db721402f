#pragma once
// The purchase order as plain data and its saves: a new order, a modified one and the immediate
// delete of a saved line, each one SaveBatch run in one transaction with its values bound.

#include <QDate>
#include <QList>
#include <QString>

class SaveBatch;

namespace purchasing {

struct InDentLine {
    int row = 0;        // grid row (SQL Server's line number of a new order)
    QString goodsId;
    double num = 0;
    double price = 0;
    double tax = 0;
    QString rowRemark;
    QString storeId;
    QString lineKey;    // List_No of a saved line; empty for a new one
};

struct InDentDraft {
    QString unit;
    QString number;     // the number edit (a modified order's, maybe changed)
    QString loadedNo;   // the number the order was reopened with
    QDate deliverDate;
    QDate docDate;
    QString deliverAddr;
    QString supplierId;
    QString handler;
    QString inputMan;
    QDate inputDate;
    QString remark;
    QString selfNo;
    double total = 0;   // amount without tax, stored on line 1
    QList<InDentLine> lines;
};

// Price with tax as money text without separators, as stored.
double InDentUnitPriceTax(double price, double tax);

// A new order: line 1 takes the number (Firebird: P_AINDENT with an empty number; SQL Server: the
// numbering text), the other lines carry it.
SaveBatch InDentNewBatch(const InDentDraft& draft);
// A modified order: updates of saved lines by key, inserts of new lines after the order's stored
// lines, then the state and total.
SaveBatch InDentModifyBatch(const InDentDraft& draft);
// The immediate delete of a saved line with the state and total after it.
SaveBatch InDentLineDeleteBatch(const QString& unit, const QString& number, const QString& lineKey, double total);
// The state and total of an order (N, else G before L before E).
void AddInDentState(SaveBatch& b, const QString& unit, const QString& number, double total);

// A modified order's number: refusal message (too long, already used), empty when it may be saved.
QString InDentNumberRefusal(const InDentDraft& draft);

// Saves; the new number (empty when the save failed, after the failure was shown).
QString SaveNewInDent(const InDentDraft& draft);
bool SaveModifiedInDent(const InDentDraft& draft);

} // namespace purchasing
