#pragma once
// The supplier papers (purchase order, supplier receipt) as plain data and their saves: a new
// paper, a modified one and the immediate delete of a saved line, each one SaveBatch run in one
// transaction with its values bound. The two papers differ only in their table's names, their
// Firebird line procedure and what a receipt adds (the order it took over); PaperTable says which.

#include <QDate>
#include <QList>
#include <QString>

#include "shared/docentry/docsaver.h"

class SaveBatch;

namespace purchasing {

struct PaperLine {
    int row = 0;        // grid row (SQL Server's line number of a new paper)
    QString goodsId;
    double num = 0;
    double price = 0;
    double tax = 0;
    QString rowRemark;
    QString storeId;
    QString lineKey;    // List_No of a saved line; empty for a new one
};

struct PaperDraft {
    QString unit;
    QString number;     // the number edit (a modified paper's, maybe changed)
    QString loadedNo;   // the number the paper was reopened with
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
    QString orderNo;    // receipt: the purchase order taken over, empty when none
    QList<PaperLine> lines;
};

// One paper's table and routines.
struct PaperTable {
    QString table;        // "aIndent"
    QString numberCol;    // "InDent_No"
    QString dateCol;      // "InDent_Date"
    QString stateCol;     // "Indent_State"
    // The Firebird line procedure with its placeholders in the order of PaperCallValues.
    QString lineCall;
    QString stateProc;    // "P_AINDENT_STATE"
    QString numberWord;   // "采购订单号": the refusals of a modified number
    bool takesOverOrder = false;  // lines carry InDent_No; saving marks that order 'R'
    QString (*numberSql)(const QDate& date) = nullptr;  // SQL Server: the next number into @NewNo
};

const PaperTable& InDentTable();
const PaperTable& ReceiptTable();

// Price with tax as money text without separators, as stored.
double PaperUnitPriceTax(double price, double tax);

// A new paper: line 1 takes the number (Firebird: the line procedure with an empty number; SQL
// Server: the numbering text), the other lines carry it.
SaveBatch PaperNewBatch(const PaperTable& t, const PaperDraft& draft);
// A modified paper: updates of saved lines by key, inserts of new lines after the paper's stored
// lines, then the state and total.
SaveBatch PaperModifyBatch(const PaperTable& t, const PaperDraft& draft);
// The immediate delete of a saved line with the state and total after it.
SaveBatch PaperLineDeleteBatch(const PaperTable& t, const QString& unit, const QString& number, const QString& lineKey,
                               double total);
// The state and total of a paper (N when no stock-in line names it, else G before L before E; N
// when nothing was received).
void AddPaperState(SaveBatch& b, const PaperTable& t, const QString& unit, const QString& number, double total);

// A modified paper's number: refusal message (too long, already used), empty when it may be saved.
QString PaperNumberRefusal(const PaperTable& t, const PaperDraft& draft);

// Saves; the new number (empty when the save failed, after the failure was shown).
QString SaveNewPaper(const PaperTable& t, const PaperDraft& draft);
bool SaveModifiedPaper(const PaperTable& t, const PaperDraft& draft);

// A paper's saver on the documents' one contract: a modified paper's number is refused on the
// number control (PaperNumberRefusal); the save writes a new paper (the number it drew) or the
// modified one, each in one transaction.
class PaperSaver : public shared::DocSaver<PaperDraft> {
public:
    PaperSaver(const PaperTable& table, bool modify, const QString& numberControl = QString())
        : m_table(table), m_modify(modify), m_numberControl(numberControl)
    {
    }
    std::optional<Fault> check(PaperDraft& draft) override;
    shared::SaveResult save(PaperDraft& draft) override;

private:
    const PaperTable& m_table;
    bool m_modify;
    QString m_numberControl;
};

} // namespace purchasing
