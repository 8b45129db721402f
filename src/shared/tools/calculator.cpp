/*
 * Calculates for small desk tools: a free arithmetic expression, a running total fed one entry at
 * a time, and fixed formulas for depreciation, business tax, income tax and wage fees.
 * EvalArithmetic parses a whole expression with operator precedence, while RunningTotal works from
 * the shown total and one operator with one operand, keeping no state of its own. The text
 * formulas return empty text for blank input, so an untouched field does not show a zero.
 */
#include "shared/tools/calculator.h"

#include <cmath>

#include "core/tmvars_format.h"

namespace shared {

namespace {

// Recursive descent over the expression text; any character it does not know stops it.
class ArithmeticParser {
public:
    explicit ArithmeticParser(const QString& text) : m_text(text) {}

    // Succeeds only when the whole text was used: "2+3)" leaves the bracket over and fails. An
    // infinite or NaN result fails too.
    bool run(double& value)
    {
        if (!expression(value))
            return false;
        skipBlanks();
        return m_pos == m_text.size() && std::isfinite(value);
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    // At the end of the text a null character comes back; it matches no operator or bracket, so
    // callers need no length test.
    QChar peek()
    {
        skipBlanks();
        return m_pos < m_text.size() ? m_text[m_pos] : QChar();
    }

    // Works from left to right, so 10-4-3 is 6-3 = 3. Multiplication binds tighter because each
    // operand is a whole term.
    bool expression(double& value)
    {
        if (!term(value))
            return false;
        for (;;) {
            const QChar op = peek();
            if (op != u'+' && op != u'-')
                return true;
            ++m_pos;
            double right = 0;
            if (!term(right))
                return false;
            value = op == u'+' ? value + right : value - right;
        }
    }

    bool term(double& value)
    {
        if (!factor(value))
            return false;
        for (;;) {
            const QChar op = peek();
            const bool times = op == u'*' || op == u'×';
            const bool divide = op == u'/' || op == u'÷';
            if (!times && !divide && op != u'%')
                return true;
            ++m_pos;
            double right = 0;
            if (!factor(right))
                return false;
            if (times) {
                value *= right;
            } else if (divide) {
                if (right == 0)
                    return false;
                value /= right;
            } else {
                // The remainder works on rounded whole numbers: 7.6 % 3 is 8 % 3 = 2. A divisor
                // such as 0.4 rounds to 0 and is refused.
                const long long b = std::llround(right);
                if (b == 0)
                    return false;
                value = double(std::llround(value) % b);
            }
        }
    }

    // A sign applies to the next factor, which may be signed again: 2*-3 is -6 and --5 is 5.
    bool factor(double& value)
    {
        const QChar c = peek();
        if (c == u'+' || c == u'-') {
            ++m_pos;
            if (!factor(value))
                return false;
            if (c == u'-')
                value = -value;
            return true;
        }
        if (c == u'(') {
            ++m_pos;
            if (!expression(value) || peek() != u')')
                return false;
            ++m_pos;
            return true;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.'))
            ++m_pos;
        bool ok = false;
        // An empty slice or a text such as 1.2.3 does not convert, which is how an unknown
        // character or a missing operand ends the parse.
        value = m_text.mid(start, m_pos - start).toDouble(&ok);
        return ok;
    }

    const QString m_text;
    qsizetype m_pos = 0;
};

double toThousandth(double v) { return std::round(v * 1000.0) / 1000.0; }

bool readNumber(const QString& text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

QString amountOrEmpty(const QString& input, double value)
{
    return input.trimmed().isEmpty() ? QString() : TMVarsFormat::FormatAmt(value);
}

} // namespace

bool EvalArithmetic(const QString& expression, double& value)
{
    // On a false return value may hold a part result, 3 for the text "3+", so it counts only on
    // true.
    value = 0;
    return ArithmeticParser(expression).run(value);
}

RunningTotalStep RunningTotal(const QString& shownResult, const QString& input)
{
    RunningTotalStep step;
    const QString typed = input.trimmed();
    if (typed.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0) {
        step.kind = RunningTotalStep::Cleared;
        return step;
    }
    const QString resultText = QString(shownResult).remove(TMVarsFormat::ThousandSep).trimmed();
    if (typed.isEmpty()) {
        step.kind = RunningTotalStep::Hint;
        step.status = resultText.isEmpty() ? QStringLiteral("请输入操作数") : QStringLiteral("请输入运算符和操作数");
        return step;
    }
    // Preset so that an early return below reports an error unless it sets another kind.
    step.kind = RunningTotalStep::Error;
    step.status = QStringLiteral("输入错误");
    double total = 0;
    if (!resultText.isEmpty() && !readNumber(resultText, total))
        return step;
    QChar op = u'+';
    QString operand = typed;
    // A leading sign is the operator: -5 subtracts 5, and a bare 5 adds it.
    if (QStringLiteral("+-*/%").contains(typed[0])) {
        op = typed[0];
        operand = typed.mid(1);
    }
    double x = 0;
    if (!readNumber(operand, x))
        return step;
    // An operand below half a thousandth would round to nothing. Zero and negative operands end
    // here too, so the division below has no zero divisor.
    if (x < 0.0005) {
        step.kind = RunningTotalStep::Ignored;
        step.status.clear();
        return step;
    }
    double value = 0;
    switch (op.unicode()) {
    case u'+': value = total + x; break;
    case u'-': value = total - x; break;
    case u'*': value = total * x; break;
    case u'/': value = total / x; break;
    default: {
        const long long divisor = std::llround(x);
        if (divisor == 0)
            return step;
        value = double(std::llround(total) % divisor);
    }
    }
    // The first number starts the total.
    if (op != u'-' && total == 0)
        value = x;
    value = toThousandth(value);
    if (!std::isfinite(value))
        return step;
    step.kind = RunningTotalStep::Calculated;
    step.result = TMVarsFormat::FormatAmtV(value);
    if (step.result.isEmpty())
        step.result = QStringLiteral("0");
    step.history = typed + QStringLiteral(" = ") + QString(step.result).remove(TMVarsFormat::ThousandSep);
    step.status = QStringLiteral(" 加(+) 减(-) 乘(*) 除(/) 求余(%) ");
    return step;
}

QString DepreciationText(const QString& fixedAssets)
{
    return amountOrEmpty(fixedAssets, TMVarsFormat::SafeStrToFloat(fixedAssets) * 0.95 / 60);
}

BusinessTax BusinessTaxTexts(const QString& income, const QString& ratePercent)
{
    BusinessTax t;
    if (income.trimmed().isEmpty() || ratePercent.trimmed().isEmpty())
        return t;
    // 10000 at 5 percent gives tax 500, city 25, edu 15 and total 540; the shares and the total
    // use the tax before formatting.
    const double tax = TMVarsFormat::SafeStrToFloat(income) * TMVarsFormat::SafeStrToFloat(ratePercent) / 100;
    const double city = tax * 0.05;
    const double edu = tax * 0.03;
    t.saleTax = TMVarsFormat::FormatAmt(tax);
    t.cityTax = TMVarsFormat::FormatAmt(city);
    t.eduFee = TMVarsFormat::FormatAmt(edu);
    t.total = TMVarsFormat::FormatAmt(tax + city + edu);
    return t;
}

// t is the wage above 2000. A wage of 5000 gives t = 3000 in the third band: 3000 * 0.15 - 125 =
// 325. The deductions make neighbouring bands meet, as at t = 2000, where both give 175, so a rate
// and its deduction must change together. Below a wage of 2000 the result is negative, which
// IncomeTaxText shows as empty.
double IncomeTax(double wage)
{
    struct Band {
        double upTo, rate, deduction;
    };
    static const Band bands[] = {{500, 0.05, 0},         {2000, 0.1, 25},        {5000, 0.15, 125},
                                 {20000, 0.2, 375},      {40000, 0.25, 1375},    {60000, 0.3, 3375},
                                 {80000, 0.35, 6375},    {100000, 0.4, 10375},   {INFINITY, 0.45, 15375}};
    const double t = wage - 2000;
    for (const Band& b : bands) {
        if (t <= b.upTo)
            return t * b.rate - b.deduction;
    }
    // Reached only for NaN, since the last band has no upper limit.
    return 0;
}

QString IncomeTaxText(const QString& wage)
{
    if (wage.trimmed().isEmpty())
        return QString();
    const double tax = IncomeTax(TMVarsFormat::SafeStrToFloat(wage));
    return tax <= 0 ? QString() : TMVarsFormat::FormatAmt(tax);
}

WageFees WageFeeTexts(const QString& totalWage)
{
    WageFees f;
    const double t = TMVarsFormat::SafeStrToFloat(totalWage);
    f.weal = amountOrEmpty(totalWage, t * 0.14);
    f.teach = amountOrEmpty(totalWage, t * 0.015);
    f.total = amountOrEmpty(totalWage, t * 0.14 + t * 0.015);
    return f;
}

} // namespace shared
