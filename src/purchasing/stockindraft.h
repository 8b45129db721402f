#pragma once
// The stock-in document (stock-in, purchase return, opening stock) as plain data: what the window
// shows in its header and line grid, read into one struct that the checks (stockinvalidate.h) and
// the save (stockinsaver.h) take without a window. The lines are the grid's rows keyed by role
// (shared::DocLine); the checks write their completions back into the draft, and the window shows
// them again.

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <array>

#include "shared/docentry/docline.h"

namespace purchasing {

using shared::LineRole;

struct StockInDraft {
    // ---- the window ----
    QChar mode = QLatin1Char('A');   // 'A' new, 'E' modify (also special items, price adjustment), 'V' audit
    QString caption;                 // the window's caption ("入库调价", "审核…" matter to the save)
    QString docTypeCode = QStringLiteral("1");  // iBillType_ID: "1" stock-in and opening stock, "2" purchase return
    bool reopened = false;           // made by the reopener
    bool windowVisible = true;       // the zero-total question is asked only of a shown window
    bool priceAdjust = false;        // 入库调价: the loaded price shown, OldIn_Price and Head_No written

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
    std::array<bool, shared::LineRoleCount> colShown{};  // the role's column visible (width not -1)
    shared::DocLines lines;          // grid rows 1 .. RowCount-1, in order (lines[0] is row 1)

    bool isReturn() const { return docTypeCode.trimmed() == QLatin1String("2"); }
    bool paperIsOrder() const { return paperLabel.contains(QStringLiteral("采购订单")); }
    bool auditCaption() const { return caption.contains(QStringLiteral("审核")); }
    bool shown(LineRole role) const { return colShown[static_cast<size_t>(role)]; }
    void setShown(LineRole role, bool shown) { colShown[static_cast<size_t>(role)] = shown; }
    shared::DocLine& row(int gridRow) { return lines[gridRow - 1]; }
    const shared::DocLine& row(int gridRow) const { return lines[gridRow - 1]; }
};

// Fills the context of the save from the session: unit, operator's name, SysDate, the hour.
void StockInDraftContext(StockInDraft& d);

// What a new document starts from: the session, the parameters, what the window remembers of its
// last save, and the values read from the database (the number proposal, the last remark).
struct StockInNewContext {
    StockInDraft session;          // unit, inputMan, sysDate, hour (StockInDraftContext)
    QChar inKind = QLatin1Char('N');  // 'N' stock-in, 'Y' purchase return, 'I' opening stock
    QString docTypeCode = QStringLiteral("1");
    QDate logDate;                 // the business date of the login
    QDate today;
    bool dateFixed = false;        // an operator other than ADMIN with right "WA": today, not editable
    QDate lastDocDate;             // date of the last new document saved in the window
    QString lastStore;             // its store
    bool storeNull = false;        // StoreNull "Y": no store proposed
    bool simple = false;           // SysModel 1 (typed supplier)
    bool auditShown = false;       // audit panel shown: "未审核", not editable
    QString numberProposal;        // the next number for the new document's date
    QString lastRemark;            // AutoRemarkIn "Y": the last document's remark, else empty
};

// The date a new document proposes.
QDate StockInNewDate(const StockInNewContext& c);
// The defaults of a new document (what 新建 shows): date, number proposal, store, payment mode "1",
// 7 payment days, the opening-stock supplier, the audit state, the remark. No window, no database.
StockInDraft NewDraft(const StockInNewContext& c);
// The context from the session and the parameters, reading the number proposal and the remark.
StockInNewContext StockInNewContextNow(const QString& docTypeCode, const QDate& lastDocDate, const QString& lastStore,
                                       bool auditShown);

} // namespace purchasing
