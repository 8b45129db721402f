#pragma once
// The arithmetic of the calculator windows, apart from the windows: the running total, the
// expression evaluator of the expression page and the tax and fee formulas.

#include <QString>

namespace shared {

// Evaluates numbers with + - * / % (also × ÷), brackets and signs. '%' is the remainder of the
// two operands taken to whole numbers. False for anything else, a division by zero or a
// remainder by an operand that rounds to 0; the expression never reaches the database.
bool EvalArithmetic(const QString& expression, double& value);

// One Enter in the running total: the shown result and the typed input in, what the window
// shows out.
struct RunningTotalStep {
    enum Kind { Cleared, Hint, Ignored, Calculated, Error } kind = Ignored;
    QString result;   // the new result line (Calculated)
    QString history;  // the line the history gets (Calculated)
    QString status;   // the status text
};
RunningTotalStep RunningTotal(const QString& shownResult, const QString& input);

// The tax and fee calculator; every result is empty when its input is empty or not a number.
QString DepreciationText(const QString& fixedAssets);
struct BusinessTax {
    QString saleTax, cityTax, eduFee, total;
};
BusinessTax BusinessTaxTexts(const QString& income, const QString& ratePercent);
QString IncomeTaxText(const QString& wage);
double IncomeTax(double wage);  // 0 or less: no tax
struct WageFees {
    QString weal, teach, total;
};
WageFees WageFeeTexts(const QString& totalWage);

} // namespace shared
