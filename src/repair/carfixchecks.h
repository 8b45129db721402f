#pragma once
// The checks of a repair order before its save, in the order the operator meets them, and the
// totals row of its service lines. Neither needs a window.

#include <QString>
#include <optional>

#include "core/form/fault.h"
#include "repair/carfixdraft.h"

namespace repair {

// Grid columns of the service lines (StringGrid1).
enum CarFixCol {
    kColID = 1,       // 项目编号 (hidden)
    kColName = 2,     // 维修项目
    kColWork = 3,     // 施工内容
    kColFixMan = 4,   // 维修人
    kColFee = 5,      // 维修费/工时费
    kColKeep = 6,     // 保修期
    kColRemark = 7,   // 备注
    kColConSign = 8,  // 是否委托施工
};

// Title of column 2 as the grid shows it (spaces included); the duplicate message quotes it.
extern const char* const kNameColTitle;  // "     维修项目     "
extern const char* const kFeeWrong;      // "费用录入错误！"

// The refusal of the draft, none when it may be saved (the future-date question is asked here
// and a No refuses without a further box). Completions are written back: mileage, repair mode and
// fees normalised (empty becomes "0", separators removed), an empty telephone takes the mobile,
// and the client type's name looked up when the draft has none.
std::optional<Fault> CheckCarFix(CarFixDraft& draft);

struct CarFixTotals {
    double fee = 0;  // eWork_Fee: the fees of the lines with an ID and a name
    int items = 0;   // lSelID: the lines with a name
};
// The totals row; nothing when a fee is no number or above 9999999999999 (the window then warns
// kFeeWrong and keeps the totals it shows). Fees are read with their thousands separators.
std::optional<CarFixTotals> RecalcTotals(const QList<CarFixLine>& lines);

} // namespace repair
