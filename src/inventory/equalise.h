#pragma once
// Equalisation of a stocktake sheet: makes the store's stock equal to the counted quantities.
// A line counted higher than its book gets one new stock-in row; a line counted lower gets
// purchase-return rows taken first in first out from the store's lots, and those lots are marked
// as returned. The builders work on the lots read once for every goods item of the sheet and
// append bound statements to a SaveBatch; the runs read, build and post inside one transaction.
//
//   const EqualiseOutcome r = inventory::EqualiseSheet(header, lines, [&](const QString& no, const QList<StocktakeLine>& l) {
//       return saveSheet(no, l);   // joins the same transaction
//   });

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "inventory/stocktakesheet.h"

class SaveBatch;

namespace inventory {

// One stock-in line (lot) as equalisation reads it, with the values a generated row copies.
struct EqualiseLot {
    int listNo = 0;
    QString inWareNo, goods, store, batch, auditState;
    QDateTime inDate;  // invalid when the lot has none (sorts first, as the back-end sorts nulls)
    std::optional<double> inNum;  // a lot whose In_Num is null holds nothing
    double outNum = 0, backNum = 0;
    bool posted = false;  // a row this run added

    // Copied into a generated row.
    double unitPrice = 0, taxRate = 0, unitPriceTax = 0, preRetailPrice = 0, preJobPrice = 0;
    int payEndDays = 0, amtModeId = 0;
    QVariant shouldPayDate, createDate, auditDate;  // the blank date when the lot has none
    QString supplier, inName, validDate, faceQuali, chkConclu, chkMan, keepMan, accMan, buyMan, auditMan;

    // What the lot can still give back.
    double canGive() const { return inNum.value_or(0) - outNum - backNum; }
    bool usable() const { return inNum.value_or(0) - backNum > outNum; }
};

// The lots of the sheet's goods in the current unit, every store; the rows a run posts are added
// as it builds them, so later lines and the refreshed books see them.
class EqualiseLots {
public:
    // One read per block of goods codes; nothing when the read failed (the failure was shown).
    static std::optional<EqualiseLots> Read(const QString& unit, const QStringList& goods);

    void add(const EqualiseLot& lot);
    QList<EqualiseLot>& of(const QString& goods) { return m_lots[goods.trimmed()]; }
    const QList<EqualiseLot> of(const QString& goods) const { return m_lots.value(goods.trimmed()); }
    // Stock on hand (In_Num - Out_Num) of the goods in the store, of the batch when one is given;
    // auditedOnly: only audited lots count.
    double stock(const QString& goods, const QString& store, const QString& batch, bool auditedOnly) const;

private:
    QHash<QString, QList<EqualiseLot>> m_lots;
    int m_nextPosted = 0;
};

// What a run needs besides the sheet, taken from the logged-in session by Current().
struct EqualiseContext {
    QString unit, store, headNo;  // headNo: the sheet's number, carried by every generated row
    QString inDate;               // business date "YYYY-MM-DD"
    QVariant inputDate;           // the system date
    int inputHour = 0;
    QString operatorName, goodsWord;
    bool byBatch = false;      // the sheet lists batches: books are batch stock
    bool permitOut = false;    // negative stock permitted: a line without lots is not reported
    bool auditedOnly = false;  // stock-in needs an audit: only audited lots count

    static EqualiseContext Current(const StocktakeHeader& h, const QString& no);
};

struct EqualiseMessage {
    enum Kind { Info, Warning, Error };
    Kind kind = Info;
    QString text;
};

// Purchase-return rows of one line: `quantity` (> 0) taken first in first out from the lots of the
// sheet's store that can still give (the line's batch first when the line has one; then by In_Date,
// List_No), one row per lot used, then the P_Back_Num_U call that marks what was returned. Returns
// the quantity returned (less than asked when the lots hold less); without any usable lot nothing
// is built and, unless negative stock is permitted, the refusal is added to messages.
double ReturnFifoRows(SaveBatch& batch, const EqualiseContext& c, EqualiseLots& lots, const StocktakeLine& line,
                      double quantity, QList<EqualiseMessage>& messages);
// The stock-in row of one line: `quantity` (> 0) with the values of a lot of the goods in the
// current unit, the sheet's store first (the line's batch first there), then the lot with the
// largest remainder; a goods item without lots gets empty values. remark: the line's remark.
void StockInEqualizeRow(SaveBatch& batch, const EqualiseContext& c, EqualiseLots& lots, const StocktakeLine& line,
                        double quantity, const QString& remark);
// The current stock as quantity text when the line's book differs from it (the line must not be
// equalised), nothing when the book is current.
std::optional<QString> CheckBookCurrent(const EqualiseContext& c, const EqualiseLots& lots, const StocktakeLine& line);
// CheckBookCurrent on the stock read now (before a run's questions); nothing as well when the read
// failed (the failure was shown; the run reads again).
std::optional<QString> CheckBookNow(const StocktakeHeader& h, const StocktakeLine& line);
// The stale line's message.
QString StaleBookMessage(const StocktakeLine& line, const QString& stock);

// Whether a sheet line takes part: it holds a goods number and a name, and is stock.
bool IsEqualisable(const StocktakeLine& line);
// book − counted in the quantity format, read back.
double LineDifference(const StocktakeLine& line);
// The sheet remark after a whole-sheet run.
QString EqualisedRemark(const QString& remark);

struct EqualiseOutcome {
    bool ok = false;  // rows posted (and, for the whole sheet, the sheet saved) in one transaction
    QString no;       // the sheet's number
    QList<StocktakeLine> lines;  // books refreshed and remarks extended (on failure: as given, a stale book refreshed)
    QString remark;              // the sheet's remark (extended after a whole-sheet run)
    QList<EqualiseMessage> messages;  // to show in order
    int staleLine = -1;               // index in lines of the line refused as stale
    int longRemarkLine = -1;          // index of the line whose remark its entry would make too long
    bool balanced = false;            // every line's book equals its count
};

using SheetSave = std::function<bool(const QString& no, const QList<StocktakeLine>& lines)>;

// The whole sheet in one transaction: numbered first (mode 'A': a new number, or h.no claimed when
// numberGiven because single rows already carry it; 'E' keeps h.no), every line equalised, then
// `save` with the number and the refreshed lines (the remark to save is EqualisedRemark(h.remark)).
// A stale line, a failing statement or a refused save rolls back all.
EqualiseOutcome EqualiseSheet(const StocktakeHeader& h, const QList<StocktakeLine>& lines, const SheetSave& save,
                              bool numberGiven = false);
// The sheet's own save (AppendSheetSave) as the run's save: h under the run's number with the
// refreshed lines; h.remark is saved as given.
SheetSave SaveWithSheet(const StocktakeHeader& h);
// EqualiseSheet with the sheet's own save, its remark extended (EqualisedRemark).
EqualiseOutcome EqualiseAndSaveSheet(const StocktakeHeader& h, const QList<StocktakeLine>& lines, bool numberGiven = false);
// What EqualiseSheet would make of the sheet on the stock as it stands, nothing posted: refreshed
// lines, remark and messages; ok false at a refused line (staleLine, longRemarkLine).
EqualiseOutcome EqualisePreview(const StocktakeHeader& h, const QList<StocktakeLine>& lines);
// One line in one transaction, its rows carrying h.no (the number box).
EqualiseOutcome EqualiseRow(const StocktakeHeader& h, const StocktakeLine& line);

}  // namespace inventory
