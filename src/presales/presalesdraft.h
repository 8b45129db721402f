#pragma once
// A pre-sales document (quotation, sales contract, reservation) as plain data: what its entry
// window shows, filled by the window (or a test) and checked and saved without one. Texts as the
// window holds them; the checks normalise them. Lines are keyed by role (shared::DocLine).
//
// The three documents share one shape and differ in their table's names and their own header
// columns: PresalesMember names them, and the draft carries the member it belongs to.

#include <QChar>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "shared/docentry/docline.h"

class SaveBatch;

namespace presales {

struct PresalesDraft;

using shared::DocLine;
using shared::DocLines;
using shared::LineRole;

// Grid columns as the family's line grids number them (column 0 holds the row numbers); the
// windows map them to roles, the checks name a cell by its column.
namespace col {
inline constexpr int BarNo = 1, GoodsId = 2, Name = 3, Pattern = 4, Unit = 5, Color = 6, Stock = 7, Num = 8,
                     RetailPrice = 9, Agio = 10, UnitPrice = 11, Amt = 12, FitPrice = 13, Origin = 14,
                     RowRemark = 15, ListNo = 16;
}  // namespace col

// The role of each of those columns (the saved line's List_No is the line key).
LineRole RoleOfColumn(int column);
int ColumnOfRole(LineRole role);  // 0 when the grid has no such column

// One member of the family: its table, view and columns, and the words of its messages.
struct PresalesMember {
    QString table;       // "aOutPrice"
    QString view;        // "V_aOutPrice"
    QString numberCol;   // "Price_No"
    QString dateCol;     // "Price_Date"
    QString numCol;      // "Price_Num": the line quantity
    QString dutyCol;     // "Price_Name": the responsible person
    QString stateCol;    // "Price_State": written by the sales-out, never by the entry window
    QString lineProc;    // "P_AOUTPRICE": Firebird's line procedure (numbers a new document)
    QString newState;    // the state a new line is given through the line procedure ("I")
    QString numberWord;  // "报价单号"
    QString dateWord;    // "报价日期"
    QString clientWord;  // "客户" (the contract's "需方")
    QString dateControl;    // "ePrice_Date"
    QString numberControl;  // "ePrice_No"
    // SQL Server: the numbering text that leaves the new number in @NewNo and selects it.
    QString (*numberSql)(const QDate& date) = nullptr;
    // Firebird: the line procedure's arguments after its name, "?" for each value of lineValues.
    QString lineCall;
    // The values of one new line's call (number: the document's, or SaveBatch::number(); sum:
    // the document total on the first line, 0 on the others).
    QVariantList (*lineValues)(const PresalesDraft& d, const DocLine& line, const QVariant& number, double sum) = nullptr;
    // The member's own line columns, written from the line's cells as typed.
    QList<QPair<QString, LineRole>> lineCols;
    // The statement a modification ends with (the contract's and reservation's state); none here.
    void (*addState)(SaveBatch& b, const PresalesDraft& d) = nullptr;
    // The grid column of a role, where a refusal puts the cursor (a member with more columns
    // numbers its own).
    int (*columnOf)(LineRole role) = &ColumnOfRole;
    // The numbering text of a new document when it takes more than the date (the contract's
    // customer prefix); used over numberSql when set. Firebird: an empty text leaves the numbering
    // to the line procedure; a text numbers the document ahead of its first line.
    QString (*draftNumberSql)(const PresalesDraft& d) = nullptr;
    // Columns a new line is given once and a modification leaves alone (the contract's delivered
    // quantity 0).
    QList<QPair<QString, QVariant>> newLineCols;
};

// The quotation (aOutPrice).
const PresalesMember& OutPriceMember();

struct PresalesDraft {
    const PresalesMember* member = &OutPriceMember();
    // 'A' a new document, 'E' a saved one being modified; any other letter is browse.
    QChar mode = QLatin1Char('A');
    bool simpleMode = false;  // SysModel 1: goods and customers typed by name

    // Header.
    QString unit;          // TDBVar.CurComUnit_ID
    QDate date;            // ePrice_Date
    QString number;        // ePrice_No: the preview of a new document, the saved number after
    QString stateText;     // ePrice_State as shown
    QString clientTypeId;  // eClientType_ID
    QString clientId2;     // eClient_ID2
    QString clientName;    // mClient_Name (simple mode)
    QString bizTypeId;     // eoBizType_ID
    QString dutyName;      // ePrice_Name (负责人)
    QString remark;        // eRemark (说  明)
    QString sumAmt;        // eSum_Amt as shown (thousands separators allowed)
    QString numSum;        // eNumSum
    QString fitPrice;      // eFitPrice
    QString totalOutAgio;  // eTotalOut_Agio
    QString leaguerCard;   // eLeaguer_Card
    QString inputMan;      // the operator's name (Input_Man of new lines)
    QDate inputDate;       // TMVars.SysDate (Input_Date of new lines)

    // A member's own header columns (the contract's clauses ...), column name and text, written
    // on every line as the quotation's header values are.
    QList<QPair<QString, QString>> extraCols;

    DocLines lines;  // grid rows 1, 2, ...

    // Grid row r (from 1), added when missing.
    DocLine& row(int r)
    {
        while (lines.size() < r) {
            lines.append(DocLine());
            lines.last().row = int(lines.size());
        }
        return lines[r - 1];
    }
};

// A member's own header column as the draft carries it (empty when it has none), and set (added
// when missing).
QString HeaderText(const PresalesDraft& d, const QString& column);
void SetHeaderText(PresalesDraft& d, const QString& column, const QString& text);

}  // namespace presales
