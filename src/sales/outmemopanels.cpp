/*
 * Turns the texts of line cells and money fields into numbers, computes with them and hands
 * formatted texts back, keeping no state between calls. RecalcOutLines writes the derived cells
 * into the caller's own lines and returns the sums. The remaining functions change nothing and
 * only return texts, and an exact sum such as the should total can be passed on to PreShouldFor.
 */
#include "sales/outmemopanels.h"

#include "core/tmvars_format.h"
#include "shared/docentry/docline.h"

namespace sales {

namespace {

}  // namespace

// A bad quantity ends the pass midway: the rows above it have already been rewritten and the
// returned sums are partial, so ok has to be tested before they are used.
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
        const double before = shared::CellNumber(l.text(LineRole::PriceBefore));
        const double tax = shared::CellNumber(l.text(LineRole::TaxRate));
        // A zero price before goes to the other branch, so it is never a divisor. With tax the
        // typed price is divided by the taxed one: before 100, tax 13 and after 101.7 give 101.7 /
        // 113 = 0.9.
        if (r.cacuAgio && before != 0) {
            const double after = shared::CellNumber(l.text(LineRole::UnitPrice));
            if (!r.withTax && after != 0)
                l.set(LineRole::Agio, TMVarsFormat::FormatNumNoZero(after / before));
            else if (r.withTax)
                l.set(LineRole::Agio, TMVarsFormat::FormatNumNoZero(after / ((tax * 0.01 + 1) * before)));
        } else if (r.recomputePrices) {
            double after = shared::CellNumber(l.text(LineRole::Agio)) * before;
            if (r.withTax)
                after *= tax * 0.01 + 1;
            l.set(LineRole::UnitPrice, TMVarsFormat::FormatAmtPlain(after));
        }
        // The price is read again because a branch above may just have rewritten it. Amount, fit
        // and profit thus follow the price as the cell holds it.
        const double num = shared::CellNumber(l.text(LineRole::Num));
        const double price = shared::CellNumber(l.text(LineRole::UnitPrice));
        if (r.cacuFitPrice) {
            l.set(LineRole::FitPrice, TMVarsFormat::FormatNum((before - price) * num));
            t.fit += shared::CellNumber(l.text(LineRole::FitPrice));
        }
        const double amount = price * num;
        l.set(LineRole::Amt, TMVarsFormat::FormatAmtPlain(amount));
        t.should += amount;
        t.score += shared::CellNumber(l.text(LineRole::Score));
        t.num += num;
        if (r.profitShown) {
            l.set(LineRole::Profit, TMVarsFormat::FormatAmtPlain(amount - shared::CellNumber(l.text(LineRole::CostPrice)) * num));
            t.profit += shared::CellNumber(l.text(LineRole::Profit));
        }
    }
    return t;
}

ScoreBalance RecalcScoreBalance(const ScoreFields& f)
{
    const double balance = shared::CellNumber(f.individual) + shared::CellNumber(f.product) + shared::CellNumber(f.enlist) + shared::CellNumber(f.halve) + shared::CellNumber(f.other)
                           - shared::CellNumber(f.consume);
    return {TMVarsFormat::FormatAmt(balance), TMVarsFormat::FormatAmt(balance + shared::CellNumber(f.beginBalance))};
}

QString ChangeFor(const QString& cash, const QString& realAmt)
{
    if (cash.trimmed().isEmpty())
        return {};
    return TMVarsFormat::FormatAmtPlain(shared::CellNumber(cash) - shared::CellNumber(realAmt));
}

QString OweFor(const QString& shouldAmt, const QString& realAmt)
{
    return TMVarsFormat::FormatAmtPlain(shared::CellNumber(shouldAmt) - shared::CellNumber(realAmt));
}

QString PreShouldFor(double should, const QString& rebate, bool rebateShown, const QString& shouldText)
{
    return rebateShown ? TMVarsFormat::FormatAmtPlain(should + shared::CellNumber(rebate)) : shouldText;
}

}  // namespace sales
