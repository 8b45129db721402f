#pragma once
// The lines of a drug care document from stock: every in-stock batch of a store (narrowed to a
// big category, a medicine kind, OTC or not, a goods kind or a self-defined kind), or the lines of
// one stock-in document. The batches are the store's stock-in lines grouped by goods, batch, valid
// date and appearance with the goods' texts joined once per line; each line's stock in the store
// comes from a second grouped statement over the same lots, never from a look-up per line.

#include <QString>
#include <optional>

#include "shared/docentry/docline.h"

namespace clinic {

// What a list command lists besides the store.
enum class CareListKind { Store, BigType, MediKind, OtcYes, OtcNo, MateKind, SelfDefKind };

struct CareListRequest {
    QString unit;
    QString store;
    CareListKind kind = CareListKind::Store;
    QString value;          // the category code or the kind's name (kinds are compared by name)
    bool inAudit = false;   // Need_InAudit: only audited stock-in lines count
    QString careMan;        // the operator's name when 养护员 defaults to him; empty: left blank
};

enum class CareListResult {
    Failed,    // a read failed (reported by the executor): nothing listed
    NoStock,   // no batch with stock: "没有库存！"
    AllZero,   // batches listed, but none holds stock in the store: "没有库存记录"
    Listed,
};

struct CareList {
    CareListResult result = CareListResult::Failed;
    shared::DocLines lines;  // rows 1 … in goods and batch order
};

// The condition of a list command over the goods (alias b), its values appended.
QString CareListFilterSql(CareListKind kind, const QString& value, QVariantList& values);

// The store's in-stock batches for the command; lines as the document shows them: stock
// formatted, 外观质量 as received or "合格", 其他质量问题 and 处理结果 "合格", 养护员 the care man.
CareList ListInStockBatches(const CareListRequest& r);

// The lines of stock-in document inWareNo of the unit, in its order, the received quantities as
// stock; nothing when the read failed. store: the store of its first line.
struct StockInLines {
    shared::DocLines lines;
    QString store;
};
std::optional<StockInLines> LinesOfStockIn(const QString& unit, const QString& inWareNo, const QString& careMan,
                                            const QString& checker);

} // namespace clinic
