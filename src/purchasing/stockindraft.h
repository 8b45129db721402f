#pragma once
// The stock-in document (stock-in, purchase return, opening stock) as plain data: what the window
// shows in its header and line grid, read into one struct that the checks (stockinvalidate.h) and
// the save (stockinsaver.h) take without a window. Grid cells stay text, addressed by the grid's
// fixed column numbers; the checks write their completions back into the draft, and the window
// shows them again.

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace purchasing {

// Column numbers of the line grid (column 0 holds the line numbers).
enum StockInCol : int {
    InColBarNo = 1,
    InColGoodsId = 2,
    InColName = 3,
    InColPattern = 4,
    InColUnit = 5,
    InColColor = 6,
    InColNum = 7,
    InColFirstPrice = 8,
    InColUnitPrice = 9,
    InColAmt = 10,
    InColBatchNo = 11,
    InColCreateDate = 12,
    InColValidDate = 13,
    InColCreateAddr = 14,
    InColAuthorizeNo = 15,
    InColStoreName = 16,
    InColHaveNum = 17,
    InColPreRetailPrice = 18,
    InColPreJobPrice = 19,
    InColFaceQuali = 20,
    InColChkConclu = 21,
    InColTaxRate = 22,
    InColRowRemark = 23,
    InColStoreId = 24,
    InColLowestBuyPrice = 25,
    InColOldPrice = 26,    // unit price as loaded (reopened lots)
    InColOldNum = 27,      // quantity as loaded (reopened lots)
    InColListNo = 28,      // List_No of the saved lot; empty on a line added in the window
    StockInColCount = 29,
};

// One grid row: the text of every cell, by column number (cell[0] unused).
struct StockInLine {
    std::array<QString, StockInColCount> cell;

    QString& operator[](int col) { return cell[static_cast<size_t>(col)]; }
    const QString& operator[](int col) const { return cell[static_cast<size_t>(col)]; }
    // Takes part in a save: goods ID and goods name both not blank.
    bool counts() const { return !cell[InColGoodsId].trimmed().isEmpty() && !cell[InColName].trimmed().isEmpty(); }
    // Passed over by the line checks: goods name blank.
    bool blank() const { return cell[InColName].trimmed().isEmpty(); }
};

struct StockInDraft {
    // ---- the window ----
    QChar mode = QLatin1Char('A');   // 'A' new, 'E' modify (also special items, price adjustment), 'V' audit
    QString caption;                 // the window's caption ("入库调价", "审核…" matter to the save)
    QString docTypeCode = QStringLiteral("1");  // iBillType_ID: "1" stock-in and opening stock, "2" purchase return
    bool reopened = false;           // made by the reopener
    bool windowVisible = true;       // the zero-total question is asked only of a shown window
    bool priceAdjust = false;        // 入库调价: column 26 shown, OldIn_Price and Head_No written

    // ---- context of the save (StockInDraftContext fills these from the session) ----
    QString unit;                    // current company unit
    QString inputMan;                // operator's name
    QDate sysDate;                   // real date at login (Input_Date)
    int hour = 0;                    // Input_Time

    // ---- header ----
    QDate inDate;                    // eIn_Date
    QString loadedInDate;            // reopened: the date as loaded, "YYYY-MM-DD", for the change log
    QString inWareNo;                // eInWare_No: the number (a new document: the proposal)
    bool storeShown = true;          // header store shown (MutiStoreIn not "Y")
    QString storeId;                 // eStorePos_ID
    QString storeName;               // eStorePos_Name
    QString supplierId;              // eSupplier_Com
    QString supplierName;            // eSupplierCom_Name
    QString freeSupplier;            // mSupplier_Com (simple mode)
    QString invoiceNo;               // eInvoice_No
    QString amtModeId;               // eAmtMode_ID
    QString amtModeName;             // eAmtMode_Name (the name panel)
    QString paperLabel;              // "采购订单" or "供应商回执单"
    QString paperNo;                 // ePaper_No
    bool auditShown = false;         // audit panel shown (Need_InAudit "Y")
    QString auditState;              // eAudit_State: "通过", "不通过", "未审核" or empty (none chosen)
    QString auditMan;                // eAudit_Man
    QString auditDate;               // eAudit_Date text
    QString inName;                  // eIn_Name (handler)
    QString shouldAmt;               // eShould_Amt text
    bool realAmtShown = true;        // eReal_Amt shown (right P1)
    QString realAmt;                 // eReal_Amt text
    QString oweAmt;                  // eOwe_Amt text
    QString payEndDays;              // esPay_EndDays
    QString shouldPayDate;           // eShouldPay_Date
    QString taxRate;                 // eTax_Rate
    QString inRemark;                // eInRemark
    QString chkMan, keepMan, accMan, buyMan;  // eChk_Man, eKeep_Man, eAcc_Man, eBuy_Man

    // ---- line grid ----
    std::array<bool, StockInColCount> colShown{};  // column visible (width not -1)
    QList<StockInLine> lines;        // grid rows 1 .. RowCount-1, in order (lines[0] is row 1)

    bool isReturn() const { return docTypeCode.trimmed() == QLatin1String("2"); }
    bool paperIsOrder() const { return paperLabel.contains(QStringLiteral("采购订单")); }
    bool auditCaption() const { return caption.contains(QStringLiteral("审核")); }
    bool shown(int col) const { return colShown[static_cast<size_t>(col)]; }
    StockInLine& row(int gridRow) { return lines[gridRow - 1]; }
    const StockInLine& row(int gridRow) const { return lines[gridRow - 1]; }
};

// Fills the context of the save from the session: unit, operator's name, SysDate, the hour.
void StockInDraftContext(StockInDraft& d);

} // namespace purchasing
