#pragma once
// The save of a stock-in document (new, modified, audited, special items, price adjustment): its
// lots in aAuditor, the payable in aSupplierPay, purchase returns booked onto earlier lots, the
// received quantities of a taken-over order or receipt, the outgoing rows drawn from a modified
// lot, and the change log — all in one transaction. The goods' first prices and shelf life, and
// goods made from typed names, are stored in their own transactions (the prices of a new
// document's goods right after it, landed or not; otherwise before it).
//
// The window runs check (ValidateInMemo, stockinvalidate.h) first and saves only when it passes.

#include <QList>
#include <QString>
#include <QStringList>

#include "purchasing/stockindraft.h"
#include "shared/docentry/docsaver.h"

namespace purchasing {

// One lot the save wrote (inserted or updated).
struct StockInLot {
    int row = 0;          // grid row
    int listNo = 0;       // List_No
    int orderId = 0;      // aOrder_ID
    QString goodsId;
    double num = 0;
};

// The save's result (Saved: a reopened window closes with DocSaved set; ClosedUnwritten: an
// audited document the user chose not to modify) and the lots it wrote, in grid order.
struct StockInSaveResult : shared::SaveResult {
    QList<StockInLot> lots;
};

class StockInSaver : public shared::DocSaver<StockInDraft> {
public:
    // The checks (ValidateInMemo): the first refusal, the completions made on the way kept.
    std::optional<Fault> check(StockInDraft& d) override;
    // The whole save (after the checks passed): the document in one transaction, and the price
    // seeding.
    shared::SaveResult save(StockInDraft& d) override { return saveWithLots(d); }
    StockInSaveResult saveWithLots(StockInDraft& d);

    // Steps, public for the window and the tests.
    // The goods' first cost, first and lowest price and shelf life from this document's lines,
    // never overwriting a value already set. Its own transactions; a failure is shown, the save
    // goes on.
    static void seedGoodsPrices(const StockInDraft& d);
    // The payable: sum of quantity × unit price over the lines with a name, as plain money text.
    static QString sumShouldAmt(const StockInDraft& d);
};

// Simple mode: every named line gets its goods ID, by the same name, pattern (规格型号) and origin or
// as a new goods item of category "50". False when one could not be stored (shown).
bool CreateMissingGoods(StockInDraft& d);

} // namespace purchasing
