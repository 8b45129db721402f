/*
 * Computes prices, discounts and totals from the texts in the grid lines, and answers the small
 * questions of wording and cell access that go with them. CacuLines walks the lines and lets
 * CacuLine recompute each one it accepts, then adds up the results. CalcOptions decides the
 * direction: the unit price follows from the discount, or the discount from the unit price. Apart
 * from the lines passed in, nothing is changed, and messages are returned as text for the caller
 * to show.
 */
#include "presales/presalescalc.h"

#include <cmath>

#include "core/tmvars_format.h"
#include "presales/presalesdraft.h"

namespace presales {

using shared::LineRole;

// Works on hundredths: 0.375 becomes 37.5, goes to the even 38 and comes back as 0.38.
double RoundAgio(double agio)
{
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    return std::nearbyint(agio * 100.0) / 100.0;
}

namespace {

double calcNum(const shared::DocLine& l, LineRole role) { return TMVarsFormat::SafeStrToFloat(l.text(role)); }

}  // namespace

void CacuLine(shared::DocLine& line, const CalcOptions& o)
{
    const double retail = calcNum(line, LineRole::RefPrice);
    if (!o.cacuAgio) {
        line.set(LineRole::UnitPrice, TMVarsFormat::FormatAmtPlain(retail * calcNum(line, LineRole::Agio)));
    } else {
        // Without a reference price there is nothing to divide by, so the discount already in the
        // cell stays and is just rounded below. At a reference price of 90 and a typed 60 the
        // discount becomes 0.67; the unit price stays 60 and is not recomputed as 60.3.
        if (retail != 0.0)
            line.set(LineRole::Agio, TMVarsFormat::FormatNum(calcNum(line, LineRole::UnitPrice) / retail));
        line.set(LineRole::Agio, TMVarsFormat::FormatNum(RoundAgio(calcNum(line, LineRole::Agio))));
    }
    // Read back from the cell, so that the amount agrees with the price as it was formatted rather
    // than with the raw product.
    const double unit = calcNum(line, LineRole::UnitPrice);
    // This is the difference for one unit; the quantity is not multiplied in.
    if (o.cacuFitPrice)
        line.set(LineRole::FitPrice, TMVarsFormat::FormatAmtPlain(retail - unit));
    line.set(LineRole::Amt, TMVarsFormat::FormatNum(calcNum(line, LineRole::Num) * unit));
}

PresalesTotals CacuLines(shared::DocLines& lines, const CalcOptions& o)
{
    PresalesTotals t;
    for (int i = 0; i < lines.size(); ++i) {
        shared::DocLine& l = lines[i];
        if (l.text(LineRole::GoodsName).trimmed().isEmpty())
            continue;
        // Tested before CacuLine so that the refused line is not rewritten either. The totals
        // returned then cover just the lines before it, and a caller must look at badRow before
        // using them.
        if (!TMVarsFormat::CheckNumLimit(l.text(LineRole::Num))) {
            t.badRow = l.row > 0 ? l.row : i + 1;
            return t;
        }
        ++t.lines;
        CacuLine(l, o);
        if (o.cacuFitPrice)
            t.fitPrice += calcNum(l, LineRole::FitPrice);
        const double n = calcNum(l, LineRole::Num);
        // Adds the unrounded products, not the formatted Amt cells, so the total can differ
        // slightly from the sum of the amounts shown.
        t.amt += n * calcNum(l, LineRole::UnitPrice);
        t.num += n;
    }
    return t;
}

TotalAgioCheck CheckTotalAgio(const QString& text)
{
    if (text.trimmed().isEmpty())
        return TotalAgioCheck::Blank;
    // The format is tested before the conversion, since unreadable text converts to 0 and would be
    // reported as not positive. The accepted range is above 0 up to and including 1.
    if (!TMVarsFormat::CheckNumLimit(text))
        return TotalAgioCheck::BadNumber;
    const double v = TMVarsFormat::SafeStrToFloat(text);
    if (v > 1.0)
        return TotalAgioCheck::AboveOne;
    if (v <= 0.0)
        return TotalAgioCheck::NotPositive;
    return TotalAgioCheck::Ok;
}

QString TotalAgioMessage(TotalAgioCheck c, const QString& agioWord)
{
    switch (c) {
    case TotalAgioCheck::BadNumber: return QStringLiteral("数字格式输入错误！");
    case TotalAgioCheck::AboveOne: return agioWord + QStringLiteral("最大值为1.0，表示不打折！示例：0.8表示打八折。");
    case TotalAgioCheck::NotPositive: return agioWord + QStringLiteral("值必须>0！示例：0.88表示打八八折。");
    case TotalAgioCheck::Blank:
    case TotalAgioCheck::Ok: break;
    }
    return QString();
}

QString TotalAgioQuestion(const QString& agioWord, const QString& text)
{
    return QStringLiteral("当前单据的所有") + agioWord + QStringLiteral("都将被设置为") + text + QStringLiteral("，继续吗？");
}

bool WholesaleBizType(const QString& bizId, const QString& bizName)
{
    return bizId.trimmed() == QLatin1String("1") || bizName.contains(QStringLiteral("优惠"));
}

QString RefPriceTitle(const QString& bizId, const QString& bizName)
{
    if (bizId.trimmed() == QLatin1String("1"))
        return QStringLiteral("批发价");
    if (bizName == QStringLiteral("销售退货"))
        return QStringLiteral("零售价");
    // A name such as "优惠" becomes "优惠价", while one that already holds "价" anywhere is used as it
    // stands.
    return bizName.contains(QStringLiteral("价")) ? bizName : bizName + QStringLiteral("价");
}

bool RepricesOnChange(const QString& oldId, const QString& newId)
{
    // True when exactly one of the two is "1": from "1" to "2" reprices, from "2" to "3" does not.
    // The name plays no part here.
    return (oldId.trimmed() == QLatin1String("1")) != (newId.trimmed() == QLatin1String("1"));
}

QString RepriceQuestion(const QString& columnTitle, const QString& newId, const QString& shownName)
{
    const bool job = WholesaleBizType(newId, shownName);
    return columnTitle + (job ? QStringLiteral("将被自动更新为批发价，继续吗？") : QStringLiteral("将被自动更新为零售价，继续吗？"));
}

QString DefaultClientType(const QString& remembered)
{
    const QString t = remembered.trimmed();
    return t == QLatin1String("02") || t == QLatin1String("04") ? QStringLiteral("01") : t;
}

bool PresalesCellSelectable(int column, const PresalesCellState& s)
{
    if (s.caption.contains(QStringLiteral("浏览")) || s.caption.contains(QStringLiteral("审核")))
        return false;
    const auto in = [column](std::initializer_list<int> cols) {
        for (int c : cols)
            if (c == column)
                return true;
        return false;
    };
    if (column < 1 || column == col::ListNo)
        return false;
    // This has to come before the lists below, both of which lock the unit price.
    if (s.cacuAgio && column == col::UnitPrice)
        return true;
    // In simple mode goods are typed by name, so the name and its describing cells stay open,
    // except that a modification locks the describing cells, and the name too once the line is
    // saved. Otherwise these cells are locked and the goods are entered by bar code or ID.
    if (s.simple) {
        if (in({col::GoodsId, col::Stock, col::UnitPrice, col::Amt, col::FitPrice}))
            return false;
        if (s.mode == u'E' && (in({col::Pattern, col::Unit, col::Color, col::Origin}) || (column == col::Name && s.saved)))
            return false;
    } else if (in({col::Name, col::Pattern, col::Unit, col::Color, col::Stock, col::UnitPrice, col::Amt, col::FitPrice,
                   col::Origin})) {
        return false;
    }
    // A saved line keeps its goods during a modification; a line added in the same session has no
    // List_No yet and stays open.
    if (s.mode == u'E' && s.saved && in({col::BarNo, col::GoodsId}))
        return false;
    return true;
}

}  // namespace presales
