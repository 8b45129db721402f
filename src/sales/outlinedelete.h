#pragma once
// Deleting one sales-out line from the line query ("删除当前行"): the refusals in their order, then
// the line's procedure and its operation log line as one save. The procedure gives the quantity back
// to the lot, renumbers the document's first line, recomputes the totals and gives back what the
// line delivered to its contract or reservation.

#include <QString>

namespace sales {

// The focused row as the refusals read it (texts of V_aOutMemo, trimmed).
struct OutLineRow {
    QString orderId;
    QString outBaseNo;
    QString kindName;    // oBillType_Name
    QString amtModeName; // AmtMode_Name
    QString holdNo;
    QString pactNo;
    QString curState;
    QString perOutNum;
    QString unitPrice;   // Out_UnitPrice
};

// The refusals up to the question, in order; false after showing the first one. The document query
// refuses an empty kind as well (refuseEmptyKind); the line query lets it through.
bool OutLineDeletable(const QString& unit, const OutLineRow& row, bool refuseEmptyKind = false);

// The procedure and the log line "删除行 出库单号:" + number in one transaction; false when
// nothing was deleted (the failure shown, no log line).
bool DeleteOutLine(const QString& unit, const OutLineRow& row);

// The refusals, the question "确实要删除当前行吗？…" and the delete; true when the line went.
bool AskDeleteOutLine(const QString& unit, const OutLineRow& row, bool refuseEmptyKind = false);

// The focused document of the document query as its delete reads it (texts of the list, trimmed).
struct OutDocRow {
    QString outBaseNo;
    QString kindName;    // oBillType_Name
    QString holdNo;
    QString curState;
    QString shouldAmt;   // OShould_Amt
    QString realAmt;     // OReal_Amt
};

// "删除当前单据": the refusals in order (the super-user rule, W1, the kind, an empty one included,
// reservation, finance, settled), the question, then the procedure in document mode and the log line
// "删除单据 出库单号:" + number with "应收金额… 实收金额…" as one save. The procedure gives the lots,
// the stored-value card and the contract or reservation back. True when the document went.
bool AskDeleteOutDocument(const QString& unit, const OutDocRow& row);

} // namespace sales
