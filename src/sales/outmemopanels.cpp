#include "sales/outmemopanels.h"

#include "core/tmvars_format.h"

namespace sales {

namespace {

double omNum(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return TMVarsFormat::SafeStrToFloat(t);
}

}  // namespace

OutTotals RecalcOutLines(QList<SalesOutLine>& lines, const OutTotalsRules& r)
{
    OutTotals t;
    for (int i = 0; i < lines.size(); ++i) {
        SalesOutLine& l = lines[i];
        if (l.cell(colName).isEmpty())
            continue;
        ++t.lines;
        if (l.cell(colName).trimmed().isEmpty())
            continue;
        if (!TMVarsFormat::CheckNumLimit(l.cell(colNum))) {
            t.ok = false;
            t.badRow = i + 1;
            return t;
        }
        const double before = omNum(l.cell(colRetailPrice));
        const double tax = omNum(l.cell(colTax));
        if (r.cacuAgio && before != 0) {
            const double after = omNum(l.cell(colPrice));
            if (!r.withTax && after != 0)
                l.set(colAgio, TMVarsFormat::FormatNumNoZero(after / before));
            else if (r.withTax)
                l.set(colAgio, TMVarsFormat::FormatNumNoZero(after / ((tax * 0.01 + 1) * before)));
        } else if (r.recomputePrices) {
            double after = omNum(l.cell(colAgio)) * before;
            if (r.withTax)
                after *= tax * 0.01 + 1;
            l.set(colPrice, TMVarsFormat::FormatAmtPlain(after));
        }
        const double num = omNum(l.cell(colNum));
        const double price = omNum(l.cell(colPrice));
        if (r.cacuFitPrice) {
            l.set(colFitPrice, TMVarsFormat::FormatNum((before - price) * num));
            t.fit += omNum(l.cell(colFitPrice));
        }
        const double amount = price * num;
        l.set(colAmt, TMVarsFormat::FormatAmtPlain(amount));
        t.should += amount;
        t.score += omNum(l.cell(colScore));
        t.num += num;
        if (r.profitShown) {
            l.set(colProfit, TMVarsFormat::FormatAmtPlain(amount - omNum(l.cell(colCostPrice)) * num));
            t.profit += omNum(l.cell(colProfit));
        }
    }
    return t;
}

ScoreBalance RecalcScoreBalance(const ScoreFields& f)
{
    const double balance = omNum(f.individual) + omNum(f.product) + omNum(f.enlist) + omNum(f.halve) + omNum(f.other)
                           - omNum(f.consume);
    return {TMVarsFormat::FormatAmt(balance), TMVarsFormat::FormatAmt(balance + omNum(f.beginBalance))};
}

QString ChangeFor(const QString& cash, const QString& realAmt)
{
    if (cash.trimmed().isEmpty())
        return {};
    return TMVarsFormat::FormatAmtPlain(omNum(cash) - omNum(realAmt));
}

QString OweFor(const QString& shouldAmt, const QString& realAmt)
{
    return TMVarsFormat::FormatAmtPlain(omNum(shouldAmt) - omNum(realAmt));
}

QString PreShouldFor(double should, const QString& rebate, bool rebateShown, const QString& shouldText)
{
    return rebateShown ? TMVarsFormat::FormatAmtPlain(should + omNum(rebate)) : shouldText;
}

}  // namespace sales
