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

// The refusals up to the question, in order; false after showing the first one.
bool OutLineDeletable(const QString& unit, const OutLineRow& row);

// The procedure and the log line "删除行 出库单号:" + number in one transaction; false when
// nothing was deleted (the failure shown, no log line).
bool DeleteOutLine(const QString& unit, const OutLineRow& row);

} // namespace sales
