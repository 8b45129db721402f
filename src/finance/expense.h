#pragma once
// Expense entry: one row of the payables ledger aSupplierPay entered, changed or deleted by hand.
// The window fills an ExpenseDraft; the checks, the reads and the save live here so that they run
// without a window.
//
//   finance::ExpenseDraft d;  d.mode = 'A';  d.payType = "3";  d.realText = "120";  ...
//   if (const QString q = finance::ExpenseDateQuestion(d.payDate, logDate); !q.isEmpty()) ask(q);
//   if (const auto refused = finance::CheckExpense(d)) show(refused->message);
//   const finance::ExpenseOutcome r = finance::SaveExpense(d);   // one transaction
//
// A row that a stock-in document wrote (InListNo = the document) changes here only in its date,
// paid amount, cheque number, handler and remark, and the document's paid amount and payment state
// follow; it is never deleted here. Money lent out (type "4") makes the supplier a client of the
// unit, inside the same transaction.

#include <QChar>
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

class SaveBatch;

namespace finance {

struct ExpenseDraft {
    QChar mode = QLatin1Char('A');  // 'A' new, 'E' change, 'D' delete
    QString unit;                   // empty: the current unit
    int listNo = 0;                 // 'E', 'D': the row
    QString inListNo = QStringLiteral("-1");  // the stock-in document of a loaded row
    QDate payDate;
    QString payType;                // PayType_ID as typed
    QString payTypeName;            // empty: the type is unknown
    QString supplier;               // Supplier_Com, may be empty
    QString supplierName;           // empty: the supplier is unknown
    QString owedText, realText;     // the amount boxes as typed (separators allowed, blank is 0)
    QString cheque, handler, remark;
    QString operatorName;           // Input_Man
    QString inputDate;              // the real date at login, "YYYY-MM-DD"
    // A loaded row as stored: what the ledger rules guard and what a change may not touch.
    double loadedOwed = 0, loadedReal = 0, loadedOffset = 0;
    int loadedGoNo = -1;

    // The row belongs to a stock-in document.
    bool fromStockIn() const;
    // The amounts as saved: blank is 0, types "2" and "4" owe nothing.
    double owed() const;
    double real() const;
};

// Types "2" and "4" have no amount due: its box is hidden and 0 is saved.
bool ExpenseTypeHidesOwed(const QString& payType);
// Type "4", money lent out: the supplier is made a client of the unit.
bool ExpenseTypeLends(const QString& payType);

// "付款日期 大于 系统日期" + business date + "，保存吗？" for a payment date after the business
// date; empty otherwise.
QString ExpenseDateQuestion(const QDate& payDate, const QDate& logDate);

struct ExpenseRefusal {
    enum class Field { Type, Owed, Real, Supplier } field;
    QString message;     // as shown
    bool error = true;   // error box, else information
};
// The checks in the window's order: type empty, amount due and amount paid beyond the number
// limit (or no number), type unknown, supplier unknown.
std::optional<ExpenseRefusal> CheckExpense(const ExpenseDraft& d);

extern const char* const kChequeUsed;        // "已给此供应商用此支票号付过款！"
extern const char* const kStockInNoDelete;   // a stock-in document's payment cannot be deleted here

// A loaded row that a supplier payment wrote, or a prepayment offsets consumed part of, is neither
// deleted here nor its amounts changed: the refusal of the draft's mode (a delete, or a change of
// either amount); empty when the draft may be saved. amountsLocked: the amounts may not change.
QString ExpenseLockRefusal(const ExpenseDraft& d);
bool ExpenseAmountsLocked(const ExpenseDraft& d);

// ---- Reads (the current unit unless one is given)

// The names the boxes show: the expense type's, and the unit's supplier's (empty when unknown).
// A stored row into a draft of mode 'E' (names looked up); nullopt when there is none.
std::optional<ExpenseDraft> ExpenseOfRecord(const QVariantMap& record);
QVariantMap ReadExpenseRecord(int listNo, const QString& unit = {});
// The stock-in document's date; the business date when it is not found.
QDate ReadStockInDate(const QString& docNo, const QString& unit = {});
// Whether a payment to the supplier (any unit) already carries the cheque number; nullopt when
// the read failed.
std::optional<bool> ChequeUsed(const QString& supplier, const QString& cheque);

// ---- Save

// The statements of the save, values bound; new rows are numbered under the ledger's lock. Money
// lent out makes the supplier a client (when the unit has none of its name); a stock-in document's
// payment ends with the document's paid amount and payment state worked out again.
SaveBatch BuildExpenseBatch(const ExpenseDraft& d);

struct ExpenseOutcome {
    bool ok = false;
    // A refusal (not shown): the cheque number used, a guarded row.
    QString message;
    bool chequeUsed = false;
};
// The cheque test of a new row, then the batch, in one transaction. A failed batch was shown.
ExpenseOutcome SaveExpense(const ExpenseDraft& d);

} // namespace finance
