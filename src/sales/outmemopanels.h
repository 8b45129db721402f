#pragma once
// The sales-out window's arithmetic apart from the window: line amounts and document totals, the
// points balance, the change and the amount owed. Texts in, texts out, as the fields hold them.

#include <QList>
#include <QString>

#include "sales/salesoutdraft.h"

namespace sales {

struct OutTotalsRules {
    bool cacuAgio = false;        // the discount follows a typed price after discount
    bool withTax = false;         // ViewOutTax or OutMemoTax
    bool recomputePrices = true;  // price after discount := discount × price before
    bool cacuFitPrice = false;    // 优惠额 column
    bool profitShown = false;     // 毛利润 column
};

struct OutTotals {
    bool ok = true;
    int badRow = 0;       // the row whose quantity stopped the totals (from 1)
    double should = 0;    // Σ exact line amounts
    double score = 0;
    double num = 0;
    double fit = 0;       // Σ 优惠额 as written
    double profit = 0;    // Σ 毛利润 as written
    int lines = 0;        // rows whose name is not empty (blanks count)
};

// Recomputes the cells of every named line (12, 14, 15, 17, 29) and the totals. A quantity that is
// not a number stops at that row with ok false: no total is to be written then.
OutTotals RecalcOutLines(DocLines& lines, const OutTotalsRules& r);

// 本次结余分 = earned + extra − spent; 累计结余分 = 本次 + 上期结余.
struct ScoreFields {
    QString individual, product, enlist, halve, other, consume, beginBalance;
};
struct ScoreBalance {
    QString balance, endBalance;
};
ScoreBalance RecalcScoreBalance(const ScoreFields& f);

// 找零 = 收现 − 实收金额; empty while 收现 is blank.
QString ChangeFor(const QString& cash, const QString& realAmt);
// 欠款 = 应收金额 − 实收金额.
QString OweFor(const QString& shouldAmt, const QString& realAmt);
// 返利前应收: should + rebate when the rebate field is shown, else the should amount's text.
QString PreShouldFor(double should, const QString& rebate, bool rebateShown, const QString& shouldText);

}  // namespace sales
