#pragma once
// What the repair-order list decides apart from its window: which commands the focused order
// allows (by its state and the caller that picks from the list), the guarded delete of an order,
// the care warning's filter and the document number an order's parts issue and settlement go by.

#include <QChar>
#include <QDate>
#include <QString>

#include "shared/query/queryconditions.h"

namespace repair {

// The order's state words of the list.
inline const char* const kFixStateNew = "报修";
inline const char* const kFixStateDrawn = "已领料";
inline const char* const kFixStateSettled = "已结算";

// The commands of the focused order. pickMode: 'S' (the settlement window picks), 'O' (the
// sales-out window picks) or none.
struct CarFixCommandStates {
    bool bringBack = false;  // 带回报修信息&G
    bool del = false;        // 删除&D
    bool settleInfo = false; // 关联 › 结算信息
    bool partsInfo = false;  // 关联 › 领料信息
};
CarFixCommandStates CarFixStatesFor(const QString& curState, QChar pickMode);

// Why an order cannot be deleted now (empty: it can): settled, or named by a sales-out.
QString CarFixDeleteRefusal(const QString& unit, const QString& fixNo, const QString& curState);

enum class CarFixDeleteResult { Deleted, Refused, Failed };
struct CarFixDeleteOutcome {
    CarFixDeleteResult result = CarFixDeleteResult::Failed;
    QString refusal;  // with Refused: the message shown
};
// Deletes the order (header and lines) in one transaction. The header's delete itself keeps to an
// order that is not settled and that no sales-out names, and the lines go only with their header,
// so that an order settled or issued since the question stays whole and is refused.
CarFixDeleteOutcome DeleteCarFix(const QString& unit, const QString& fixId, const QString& fixNo);

// The care warning: marked orders whose return date lies from the business date to days after it.
shared::SqlTerm CareWarnFilter(const QDate& businessDate, int days);

// The sales-out number that names the order (empty when none).
QString CarFixOutBaseNo(const QString& unit, const QString& fixNo);

} // namespace repair
