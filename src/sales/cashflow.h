#pragma once
// The cash-flow journal aCashFlow: rows numbered per unit (List_No, the largest plus 1), each with
// the unit's running balance after it (HoldAmt). One booking is one save: it takes the unit's
// cash-flow numbering lock, then reads the next number and the balance inside its own transaction,
// so two workstations booking at once queue instead of taking one number or one balance twice.

#include <QDateTime>
#include <QString>

namespace sales::cashflow {

struct Entry {
    QString unit;
    QString bizType;  // kind of movement: "零售营业额" (a hand-over), "金额调整" ...
    QDateTime time;
    double addAmt = 0;  // money put in
    double ridAmt = 0;  // money taken out
    QString inputMan;
    QString remark;
};

// Books the row; false after the failure was shown (nothing written). listNo: the number it took.
bool Book(const Entry& entry, int* listNo = nullptr);

}  // namespace sales::cashflow
