#pragma once
// The save of a stock-in document (new, modified, audited, special items, price adjustment): its
// lots in aAuditor, the payable in aSupplierPay, purchase returns booked onto earlier lots, the
// received quantities of a taken-over order or receipt, the outgoing rows drawn from a modified
// lot, and the change log — all in one transaction. The goods' first prices and shelf life, and
// goods made from typed names, are stored in their own transactions (the prices of a new
// document's goods right after it, landed or not; otherwise before it).
//
// The window runs ValidateInMemo (stockinvalidate.h) first and saves only when it passes.

#include <QList>
#include <QString>
#include <QStringList>

namespace purchasing {

struct StockInDraft;

// One lot the save wrote (inserted or updated).
struct StockInLot {
    int row = 0;          // grid row
    int listNo = 0;       // List_No
    int orderId = 0;      // aOrder_ID
    QString goodsId;
    double num = 0;
};

enum class StockInSaveStatus {
    Saved,           // written; a reopened window closes with DocSaved set
    Declined,        // a question answered No or a missing audit state: nothing written, window stays
    ClosedUnwritten, // an audited document the user chose not to modify: nothing written, window closes
    Failed,          // the database refused: nothing written (the failure was shown), input kept
};

struct StockInSaveResult {
    StockInSaveStatus status = StockInSaveStatus::Failed;
    QString number;             // the document number (new: the one the save took)
    QList<StockInLot> lots;     // in grid order
    bool ok() const { return status == StockInSaveStatus::Saved; }
};

class StockInSaver {
public:
    explicit StockInSaver(StockInDraft& draft);

    // The whole save (after the checks passed): the document in one transaction, and the price
    // seeding.
    StockInSaveResult save();

    // Steps, public for the window and the tests.
    // The goods' first cost, first and lowest price and shelf life from this document's lines,
    // never overwriting a value already set. Its own transactions; a failure is shown, the save
    // goes on.
    void seedGoodsPrices();
    // The payable: sum of quantity × unit price over the lines with a name, as plain money text.
    QString sumShouldAmt() const;

private:
    StockInDraft& d;
};

// Simple mode: every named line gets its goods ID, by the same name, specification and origin or
// as a new goods item of category "50". False when one could not be stored (shown).
bool CreateMissingGoods(StockInDraft& d);

} // namespace purchasing
