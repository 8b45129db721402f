#pragma once
// The income entry's rules apart from its window: the rows of one client and one income type (and,
// for type 1, one sale document) as a draft, their totals, the checks in the window's order and
// the save as one batch in one transaction, ending with the ledger rules of the sale document
// (finance/ledgerrules.h).
//
//   finance::IncomeDraft d;  d.unit = "01"; d.type = {"1", "经营收入"}; d.client = "C1"; ...
//   d.rows = *finance::ReadIncomeRows(d.unit, d.client, d.type.id, doc.no, defaultDate);
//   d.rows[0].real = "60";
//   if (const auto refused = finance::CheckIncome(d)) show(*refused);   // normalises d.rows
//   finance::SaveIncome(d);                                              // one transaction

#include <QList>
#include <QString>
#include <optional>

class SaveBatch;

namespace finance {

// An income type: its behaviour follows its ID ("1" against a sale, "2" borrowed money, "4" a
// prepayment) and whether its name holds "应收" (the amount is entered as the amount due).
struct IncomeType {
    QString id;
    QString name;
    bool receivable() const;
    bool againstSale() const { return id == QLatin1String("1"); }
    bool borrowed() const { return id == QLatin1String("2"); }
    bool prepayment() const { return id == QLatin1String("4"); }
};

// One grid row as text, as the grid shows it (columns 1 to 10).
struct IncomeRow {
    QString ledgerId;     // GetOrder_ID of a saved row; empty for a new one
    QString date;         // blank: the row does not count
    QString owed;         // "应收金额"
    QString real;         // "实收金额"
    QString offset;       // "抵消金额" (Rid_Amt)
    QString balance;      // "余 额"
    QString invoice;      // "发票号"
    QString handler;      // "经手人"
    QString remark;       // "备 注"
    QString offsetMark;   // "抵消标记" (RidMark)
    // What was stored, for the guard of rows a receipt wrote or offsets consumed.
    int paymentNo = 0;    // ComeNo
    double storedOwed = 0, storedReal = 0, storedOffset = 0;

    bool counts() const { return !date.trimmed().isEmpty(); }
    bool saved() const { return !ledgerId.trimmed().isEmpty(); }
};

struct IncomeDraft {
    QString unit;
    IncomeType type;
    QString client;
    QString clientName;   // empty: the client is unknown
    QString docNo;        // type 1: the sale document; otherwise empty ("-1" stored)
    double docOwed = 0;   // the document's amount due
    QString seller;       // the document's seller (Cs_Seller)
    QString operatorName; // Input_Man
    QString inputDate;    // TMVars.SysDate
    bool dateColumnShown = true;
    QList<IncomeRow> rows;
};

// The grid's columns.
enum IncomeCol {
    IcNo = 0, IcLedger, IcDate, IcOwed, IcReal, IcOffset, IcBalance, IcInvoice, IcHandler, IcRemark, IcMark, IcCount
};

struct IncomeTotals {
    double real = 0;      // "实收合计"
    double owed = 0;      // "应收合计"
    double remain = 0;    // "欠款": the document's amount due − received
    double offset = 0;    // "抵消合计"
    double balance = 0;   // "余额合计"
};

struct IncomeRefusal {
    enum class Field { Client, Cell } field = Field::Cell;
    int row = -1;          // index into the draft's rows
    int col = -1;          // IncomeCol
    QString message;
    enum class Kind { Info, Warning, Error } kind = Kind::Error;
};

// The totals over the counting rows; each row's balance (real − offset) written back when the
// balance column is shown. A refusal: an amount beyond the number limit ("金额录入错误！").
std::optional<IncomeRefusal> RecalcIncomeTotals(QList<IncomeRow>& rows, double docOwed, bool balanceShown, IncomeTotals& t);

// The save's checks in order: the client missing or unknown, row 1 without a date, amounts beyond
// the limit, bad dates, amounts of rows a receipt wrote or offsets consumed changed. Counting rows
// are normalised on the way (amounts without separators, blank as "0"; dates expanded).
std::optional<IncomeRefusal> CheckIncome(IncomeDraft& d);

// Deleting a grid row (never a stored row): refused for a saved row with a received amount
// ("当前行已结算过，不能删除！") and for a row a receipt wrote or offsets consumed.
std::optional<QString> IncomeRowDeleteRefusal(const IncomeRow& r);

// The save: numbering lock, the lender (type 2), an update per saved row and an insert per new
// row (numbered under the lock) in row order, then the sale document's rules restored.
SaveBatch BuildIncomeBatch(const IncomeDraft& d);
// Checks (nothing shown) and runs the batch in one transaction; a failure is shown by the scope.
struct IncomeOutcome {
    bool ok = false;
    std::optional<IncomeRefusal> refusal;
};
IncomeOutcome SaveIncome(IncomeDraft& d);

// ---- Reads (nullopt: the read failed and was shown)

// The stored rows of the client and type (and document), each with the default date where a
// receivable row has nothing received yet.
std::optional<QList<IncomeRow>> ReadIncomeRows(const QString& unit, const QString& client, const QString& typeId,
                                                const QString& docNo, const QString& defaultDate);

struct OpenPrepayment {
    QString ledgerId, date, invoice, handler, remark;
    double prepaid = 0, offset = 0;
    double balance() const;
};
// The client's prepayments with an open part.
std::optional<QList<OpenPrepayment>> ReadOpenPrepayments(const QString& unit, const QString& client);

QString ReadDocSeller(const QString& unit, const QString& docNo);

} // namespace finance
