#pragma once
// The settlement engine of customer receipts and supplier payments: one engine for both sides,
// told apart by a side descriptor (tables, columns, words). A window collects the partner, the
// amount (money or the offset of open prepayments) and the marks in the operator's order; the
// engine reads the open documents, turns the marks into rows (Allocation) and saves the draft as
// one statement list run in one transaction (SaveSettlement).
//
//   const finance::Side s = finance::Side::Receipt;
//   auto docs = finance::ReadOpenDocuments(s, client);            // one statement
//   finance::Allocation a(300, false, *docs, logDate, operatorName);
//   a.toggle(0, true); a.toggle(1, true);                          // rows 100, 200
//   finance::SettlementDraft d = a.draft(s, client);  d.date = ...;
//   if (const auto refused = finance::CheckSettlement(d)) show(refused->message);
//   const finance::SettlementOutcome r = finance::SaveSettlement(d);  // r.number: the ComeNo
//
// Modify: ReadSavedPayment loads a saved receipt or payment; Allocation::fromSaved gives its rows
// marked; the draft of mode 'E' carries the loaded payment, from which the save builds the
// reversal (the documents' received amounts and the prepayment the original consumed given
// back), all in the save's transaction. The type ('A' money, 'B' offset) and the offsets are kept.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class SaveBatch;

namespace finance {

enum class Side { Receipt, Payment };

// Everything the engine and the two windows need to tell the sides apart.
struct SettlementSide {
    Side side;
    // The payment header: aComeAmt / aGoAmt.
    QString headerTable, headerNo, headerPartner, headerDate, headerAmt, headerType;
    // The ledger: aShouldGet / aSupplierPay.
    QString ledgerTable, ledgerId, ledgerPartner, ledgerCheque, ledgerDate, ledgerOwed, ledgerRemark,
        ledgerType, ledgerReal, ledgerDoc, ledgerRidMark, ledgerRidAmt;
    QString ledgerSeller;   // Cs_Seller; empty on the payment side (no seller column)
    int documentType = 1;   // the ledger type of a document row
    int prepaymentType = 4; // 4 "预收款项" / 5 "预付款"
    // The documents: aOutMemo header lines (RowNo=1) / aAuditor header lines (aOrder_ID=1).
    QString docTable, docNo, docHead, docPartner, docDate, docShould, docReal, docSeller;

    // Words of the windows.
    QString formKey;          // "SupplyIn_F" / "GoAmt_F"
    QString caption;          // "来款录入" / "付款录入"
    QString partnerWord;      // "客户" / "供应商"
    QString amountWord;       // "来款金额" / "付款金额"
    QString prepaymentWord;   // "预收款" / "预付款" (the offset caption and a loaded prepayment row)
    QString remainderWord;    // "预收款项" / "预付款"
    QString dateWord;         // "来款日期" / "付款日期"
    QString owedWord;         // "应收金额" / "应付金额"
    QString realWord;         // "实收金额" / "实付金额"
    QString actionWord;       // "收款" / "付款" (hint, "收款&A")
    QString modifyCaption;    // "修改来款录入明细" / "修改付款录入明细"
    QString browseCaption;    // "" / "浏览付款录入明细"

    // "该客户有预收款 1,200.00 ，要抵消预收款吗？"
    QString offsetQuestion(double prepayment) const;
    // "请输入来款金额"; empty: "请输入来款金额！"
    QString amountPrompt() const;
    QString amountMissing() const;
    // "剩余金额 400.00 将被自动转为预收款项，保存吗？" (remainder as shown)
    QString remainderQuestion(const QString& shownRemainder) const;
    // "来款日期 大于 系统日期2026-01-02，保存吗？"
    QString futureDateQuestion(const QString& logDate) const;
};

const SettlementSide& SideOf(Side side);

// Messages of the checks, both sides.
extern const char* const kRemainderShort;   // "剩余金额不足，请重新标记！"
extern const char* const kAmountWrong;      // "金额输入错误！"
extern const char* const kAmountTypedWrong; // "输入错误，请输入正确的金额！"

// ---- Reads (the current unit unless one is given; nullopt: the read failed and was shown)

// The partner's open prepayment: sum of received − offset over its prepayment rows.
std::optional<double> ReadOpenPrepayment(Side side, const QString& partner, const QString& unit = {});

struct OpenDocument {
    QString docNo;
    QDate date;
    QString seller;      // empty on the payment side
    QString inputMan;
    double owed = 0;     // should − real; negative for a return
    QString invoiceNos;  // "12;13" (receipt side: the sale's own and its invoice rows)
};
// The partner's documents with something owed, in the database's order (one statement).
std::optional<QList<OpenDocument>> ReadOpenDocuments(Side side, const QString& partner, const QString& unit = {});

struct SavedRow {
    int ledgerId = 0;        // GetOrder_ID / ListNo
    QString docNo;           // '-1' for a prepayment row
    bool prepayment = false; // the row's type is the side's prepayment type
    QDate date;              // sGet_Date / sPay_Date
    double owed = 0;         // sGet_Amt / sPay_Amt
    double real = 0;         // sReal_Amt / pReal_Amt
    double offset = 0;       // Rid_Amt / Rid_Amt2
    QString offsetMark;      // RidMark / RidMark2
    QString cheque;          // GetCheQue_No / CheQue_No (invoice numbers)
    QString handler;
    QString remark;
    QString seller;          // Cs_Seller (receipt side)
    QDate docDate;           // the document's date (empty for a prepayment row)
    QString docInputMan;
    QString invoiceNos;      // the document's invoice numbers (receipt side)
};

struct SavedPayment {
    Side side = Side::Receipt;
    QString unit;
    int number = 0;          // ComeNo / GoNo
    QString partner;
    QDate date;
    double amount = 0;       // Come_Amt / Go_Amt
    QString cheque, invoice, remark, inputMan;
    QChar type = QLatin1Char('A');  // 'A' money, 'B' offset
    QList<SavedRow> rows;    // in ledger order
};
// The saved receipt or payment with its rows (two statements: the header, the rows with their
// documents' dates and input men and invoice numbers). nullopt: not found or the read failed.
std::optional<SavedPayment> ReadSavedPayment(Side side, int number, const QString& unit = {});

// ---- Allocation (pure)

// One grid row: a document (or a loaded prepayment row) and what this payment gives it.
struct AllocationRow {
    QString docNo;           // document number; '-1' for a loaded prepayment row
    bool prepayment = false;
    int ledgerId = 0;        // a loaded row's ledger id (0 for a new one)
    QDate date;              // null: not marked (the row is not saved)
    double owed = 0;         // the document's debt when marked (stored as the owed amount)
    double received = 0;     // what this payment gives the document
    double offset = 0;       // offset mode: the received amount; a loaded row keeps its own
    QString offsetMark;      // 'Y' in offset mode, 'N' on a prepayment row, else empty
    QString invoiceNos;      // the grid's invoice column (stored as the ledger's cheque column)
    QString handler;
    QString remark;
    QString seller;
    // What the document list shows for the node.
    QDate docDate;
    QString docInputMan;
    double nodeOwed = 0;     // the node's debt (a loaded node: the row's received amount)
    QString nodeInvoiceNos;  // marking copies it into invoiceNos; none: the payment's invoice (setInvoice)
    QString nodeSeller;      // marking copies it into seller
    bool marked = false;

    bool dated() const { return !date.isNull(); }
    // A row that the save writes: dated and received not 0.
    bool written() const;
};

class Allocation {
public:
    Allocation() = default;
    // amount: the money received or paid, or in offset mode the open prepayment.
    Allocation(double amount, bool offsetMode, const QList<OpenDocument>& docs, const QDate& logDate,
               const QString& operatorName);
    // A saved payment's rows, each marked, for modifying or browsing.
    static Allocation fromSaved(const SavedPayment& saved, const QDate& logDate, const QString& operatorName);

    // Marks (on) or unmarks node i in the operator's order: each document fully while the amount
    // lasts, the one that exhausts it partly, later ones 0; a negative debt raises what is left.
    void toggle(int node, bool on);
    // The sum of received over the dated rows (after the operator's edits); offset rows follow.
    void recompute();
    // The payment's invoice number copied into every dated row with something received.
    void setInvoice(const QString& invoice);
    void setAmount(double amount);

    double amount() const { return m_amount; }
    double haveSum() const { return m_have; }
    double remainSum() const;
    bool offsetMode() const { return m_offset; }
    const QString& operatorName() const { return m_operator; }
    int size() const { return int(m_rows.size()); }
    const QList<AllocationRow>& rows() const { return m_rows; }
    AllocationRow& row(int i) { return m_rows[i]; }
    const AllocationRow& row(int i) const { return m_rows.at(i); }

private:
    double m_amount = 0;
    double m_have = 0;
    bool m_offset = false;
    QDate m_logDate;
    QString m_operator;
    QString m_invoice;
    QList<AllocationRow> m_rows;
};

// ---- Save

struct SettlementDraft {
    Side side = Side::Receipt;
    QChar mode = QLatin1Char('A');   // 'A' new, 'E' modify (original set)
    QString unit;                    // empty: the current unit
    QString partner;
    QString partnerName;             // empty: the partner is unknown ("输入错误！")
    QDate date;
    double amount = 0;               // the amount box (offset mode: the prepayment shown)
    double haveSum = 0;
    bool offset = false;             // type 'B'
    QString cheque, invoice, remark;
    QString operatorName;            // Input_Man, the prepayment row's handler
    QString inputDate;               // the real date at login, "YYYY-MM-DD"
    QList<AllocationRow> rows;
    std::optional<SavedPayment> original;  // mode 'E': the payment as loaded

    double remainSum() const;
};
// The draft of an allocation; the caller fills the date, cheque, invoice, remark, names.
SettlementDraft DraftOf(Side side, const QString& partner, const Allocation& a);

struct SettlementRefusal {
    enum class Field { Partner, Amount, Rows, Row } field;
    int row = -1;             // Field::Row: the allocation row
    QString message;          // as shown ("客户不能为空！" ...)
    bool error = false;       // error box (else information / warning)
};
// The save's checks in order (the future-date question is the window's): the partner empty or
// unknown, the remainder below 0, the amount above the number limit, a row amount above it.
std::optional<SettlementRefusal> CheckSettlement(const SettlementDraft& d);

// The statements of the save, values bound (the number statement returns the new ComeNo/GoNo).
SaveBatch BuildSettlementBatch(const SettlementDraft& d);

struct SettlementOutcome {
    bool ok = false;
    int number = 0;           // the new ComeNo / GoNo
    QString message;          // a refusal of CheckSettlement (not shown); a failed batch is shown
};
// Checks, builds and runs the save in one transaction (SaveScope).
SettlementOutcome SaveSettlement(const SettlementDraft& d);

} // namespace finance
