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

OutTotals RecalcOutLines(DocLines& lines, const OutTotalsRules& r)
{
    OutTotals t;
    for (int i = 0; i < lines.size(); ++i) {
        DocLine& l = lines[i];
        if (l.text(LineRole::GoodsName).isEmpty())
            continue;
        ++t.lines;
        if (l.text(LineRole::GoodsName).trimmed().isEmpty())
            continue;
        if (!TMVarsFormat::CheckNumLimit(l.text(LineRole::Num))) {
            t.ok = false;
            t.badRow = i + 1;
            return t;
        }
        const double before = omNum(l.text(LineRole::PriceBefore));
        const double tax = omNum(l.text(LineRole::TaxRate));
        if (r.cacuAgio && before != 0) {
            const double after = omNum(l.text(LineRole::UnitPrice));
            if (!r.withTax && after != 0)
                l.set(LineRole::Agio, TMVarsFormat::FormatNumNoZero(after / before));
            else if (r.withTax)
                l.set(LineRole::Agio, TMVarsFormat::FormatNumNoZero(after / ((tax * 0.01 + 1) * before)));
        } else if (r.recomputePrices) {
            double after = omNum(l.text(LineRole::Agio)) * before;
            if (r.withTax)
                after *= tax * 0.01 + 1;
            l.set(LineRole::UnitPrice, TMVarsFormat::FormatAmtPlain(after));
        }
        const double num = omNum(l.text(LineRole::Num));
        const double price = omNum(l.text(LineRole::UnitPrice));
        if (r.cacuFitPrice) {
            l.set(LineRole::FitPrice, TMVarsFormat::FormatNum((before - price) * num));
            t.fit += omNum(l.text(LineRole::FitPrice));
        }
        const double amount = price * num;
        l.set(LineRole::Amt, TMVarsFormat::FormatAmtPlain(amount));
        t.should += amount;
        t.score += omNum(l.text(LineRole::Score));
        t.num += num;
        if (r.profitShown) {
            l.set(LineRole::Profit, TMVarsFormat::FormatAmtPlain(amount - omNum(l.text(LineRole::CostPrice)) * num));
            t.profit += omNum(l.text(LineRole::Profit));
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
