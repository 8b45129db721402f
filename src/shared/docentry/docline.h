#pragma once
// A document line as the save and the checks see it: the text of each cell keyed by its column's
// role, read typed (num, date) the way the grid's cells are read everywhere. The document window
// fills the lines from its grid (TDocEntryForm::ReadLines) and shows them again (WriteLines); a
// draft is the member's header struct, these lines and the session context, with no window.

#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace shared {

// What a grid column holds; the code addresses cells by role, never by index.
// What a grid column holds; the code addresses cells by role, never by index.
enum class LineRole {
    BarNo,        // bar code or self-defined number
    GoodsId,
    GoodsName,
    Pattern,
    Unit,
    Color,
    Origin,
    StoreName,
    Num,          // quantity
    UnitPrice,
    Amt,
    TaxRate,
    InINum,       // received quantity
    OddNum,       // remaining quantity
    StoreId,
    LowestPrice,
    BatchNo,
    CreateDate,
    ValidDate,
    LineKey,      // the saved line's key (List_No ...); blank on a new line
    ThisNum,      // this-time quantity (receive mode)
    RemainNum,    // stock in the line's warehouse
    RowRemark,
    // The sales-out's further columns.
    RefPrice,      // reference retail price
    PriceBefore,   // price before discount
    Agio,          // discount rate
    Score,         // member points
    FitPrice,      // discount amount
    HoldNum,
    InvoiceNum,
    OBatNo,        // typed outgoing batch
    PriorPrice,    // last sale price to the client
    CostPrice,
    Profit,
    ProtectMonth,
    InWareNo,      // stock-in document of the lot drawn
    OldPrice,      // price as loaded
    ListNo,        // line of the lot drawn
    OldNum,        // quantity as loaded
    // The stock-in's further columns.
    FirstPrice,      // the goods' first purchase price, shown only
    AuthorizeNo,     // approval number, shown only
    PreRetailPrice,  // planned retail price
    PreJobPrice,     // planned wholesale price
    FaceQuali,       // appearance quality
    ChkConclu,       // acceptance conclusion
    // The stocktake's further column.
    OddAmt,          // difference amount (counted - book, at the cost price)
    // The goods-flow sheet's further columns.
    ClientId,
    ClientName,
    FlowDest,        // destination
    FlowDates,       // dates and quantities, free text
    DutyMan,         // person responsible
    FlowStatus,
    // The repair order's further columns.
    WorkItem,        // work content
    FixMan,          // repairer
    WorkFee,         // fee
    KeepFixPeriod,   // warranty period
    IsConSign,       // commissioned work: "Y" or empty
    // The repair settlement's further columns.
    WorkTime,        // work hours
    FixPer,          // the repairer's commission percent
    // The drug care document's further columns.
    GenName,         // generic name, shown only
    OtherQuali,      // other quality problems
    DoDesc,          // handling result
    CareMan,         // care man
    CheckMan,        // checker
    Count_,          // not a role: the number of roles
};

constexpr int LineRoleCount = static_cast<int>(LineRole::Count_);

// A number typed in a cell or a field, thousands separators allowed (amounts as shown); blank or
// not a number reads 0, as the grid's cells always have.
double CellNumber(const QString& text);

class DocLine {
public:
    int row = 0;  // the grid row it came from (1 …); 0 for a line made without a window

    // A reference, so that a write meant for the cell (text(r) = …) does not compile.
    const QString& text(LineRole role) const { return cells_[index(role)]; }
    // The cell as a number (CellNumber).
    double num(LineRole role) const;
    // The cell as a date ("YYYY-MM-DD" and the other forms the grid accepts, "YYYYMMDD" as the
    // valid-until cells hold it); invalid when blank or not a date.
    QDate date(LineRole role) const;
    // Not blank.
    bool has(LineRole role) const { return !cells_[index(role)].trimmed().isEmpty(); }

    DocLine& set(LineRole role, const QString& text)
    {
        cells_[index(role)] = text;
        return *this;
    }
    // The number as the grid shows quantities (no trailing zeros).
    DocLine& setNum(LineRole role, double value);
    // "YYYY-MM-DD"; an invalid date clears the cell.
    DocLine& setDate(LineRole role, const QDate& value);

    // Takes part in a save: goods ID and goods name both not blank.
    bool counts() const { return has(LineRole::GoodsId) && has(LineRole::GoodsName); }

    bool operator==(const DocLine& other) const { return cells_ == other.cells_; }

private:
    static size_t index(LineRole role) { return static_cast<size_t>(role); }
    std::array<QString, LineRoleCount> cells_;
};

using DocLines = QList<DocLine>;

}  // namespace shared
