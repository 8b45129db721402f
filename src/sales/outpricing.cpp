/*
 * Prices, discounts, taxes and member points of sales lines, worked out on the line's text cells,
 * with questions and refusals shown through message boxes. OutPriceKindFor is the common rule
 * behind the price, the column title and the repricing, so these follow the same business-type
 * names. The functions that change all lines ask first and touch only lines with a goods name.
 * System parameters switch much of the behaviour: CacuAgio the discount calculation, EverySRate
 * the goods' own points, PriorPriceGet the taking of the last sale price.
 */
#include "sales/outpricing.h"

#include <QSqlQuery>
#include <cmath>

#include "core/msghost.h"
#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tdbvar_stock.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/docentry/docline.h"

namespace sales {

namespace {

bool prYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

const QString kPrAgioExample = QStringLiteral("值必须>0！示例：0.88表示打八八折。");

}  // namespace

OutPriceKind OutPriceKindFor(const QString& bizId, const QString& bizName, bool shortRule)
{
    const QString job = SysPara.JobPriceSale.trimmed();
    // Tested first, so it wins: a type whose name holds both 优惠 and 最低 is priced as Job.
    if (bizId.trimmed() == QLatin1String("1") || bizName.contains(QStringLiteral("优惠")) || job == QLatin1String("Y"))
        return OutPriceKind::Job;
    // With JobPriceSale "L" and a type that matches no name, the full rule gives Lowest and the
    // short rule Retail. The names count in both.
    if ((!shortRule && job == QLatin1String("L")) || bizName.contains(QStringLiteral("直销")) || bizName.contains(QStringLiteral("最低")))
        return OutPriceKind::Lowest;
    return OutPriceKind::Retail;
}

QString OutPriceFor(const QString& bizId, const QString& bizName, double job, double retail, double lowest)
{
    switch (OutPriceKindFor(bizId, bizName)) {
    case OutPriceKind::Job: return TMVarsFormat::FormatAmtPlain(job);
    case OutPriceKind::Lowest: return TMVarsFormat::FormatAmtPlain(lowest);
    case OutPriceKind::Retail: break;
    }
    return TMVarsFormat::FormatAmtPlain(retail);
}

QString OutPriceTitle(const QString& bizId, const QString& bizName)
{
    if (bizName.trimmed().isEmpty())
        return {};
    switch (OutPriceKindFor(bizId, bizName, true)) {
    case OutPriceKind::Job: return QStringLiteral("批发价");
    case OutPriceKind::Lowest: return QStringLiteral("最低售价");
    case OutPriceKind::Retail: break;
    }
    return QStringLiteral("零售价");
}

bool RepriceByBizType(DocLines& lines, const QString& bizId, const QString& bizName, const QString& col11Title,
                      bool simple)
{
    double sum = 0;
    for (const DocLine& l : lines)
        if (!l.text(LineRole::GoodsName).trimmed().isEmpty())
            sum += shared::CellNumber(l.text(LineRole::PriceBefore));
    // No prices entered yet means nothing would be overwritten, so it ends without a question.
    if (sum == 0)
        return false;
    if (TMVarsMsg::AskWarning(QStringLiteral("所有记录都将被更新为") + col11Title + QStringLiteral("，继续吗？")) != IDYES)
        return false;
    QString column = QStringLiteral("Retail_Price");
    const OutPriceKind kind = OutPriceKindFor(bizId, bizName, true);
    if (kind == OutPriceKind::Job)
        column = QStringLiteral("Job_Price");
    else if (kind == OutPriceKind::Lowest)
        column = QStringLiteral("Lowest_Amt");
    for (DocLine& l : lines) {
        if (l.text(LineRole::GoodsName).trimmed().isEmpty())
            continue;
        // A column name cannot be a bound value, so it is pasted in, one of the three literals
        // above; the goods key is bound.
        const QString sql = QStringLiteral("select ") + column + QStringLiteral(" from aMaterial where ")
                            + (simple ? QStringLiteral("Material_Name=?") : QStringLiteral("Material_ID=?"));
        const QString price =
            TMVarsSql::SqlText(sql, {simple ? l.text(LineRole::GoodsName).trimmed() : l.text(LineRole::GoodsId).trimmed()});
        // Only the price before discount changes; the discounted price and the points remain as
        // they were.
        l.set(LineRole::PriceBefore, TMVarsFormat::FormatAmtPlain(price));
    }
    return true;
}

void SetLineAgioTaxPoints(DocLine& l, const QString& totalAgio, const QString& outTax)
{
    // Defaults go only into named lines and blank cells, so a discount or tax typed by hand
    // survives.
    const bool named = !l.text(LineRole::GoodsName).trimmed().isEmpty();
    if (named && l.text(LineRole::Agio).trimmed().isEmpty())
        l.set(LineRole::Agio, totalAgio.trimmed().isEmpty() ? QStringLiteral("1.0") : totalAgio.trimmed());
    if (named && l.text(LineRole::TaxRate).trimmed().isEmpty() && !outTax.trimmed().isEmpty())
        l.set(LineRole::TaxRate, outTax);
    const double qty = TMVarsFormat::SafeStrToFloat(l.text(LineRole::Num));
    const double agio = TMVarsFormat::SafeStrToFloat(l.text(LineRole::Agio));
    // For 3 pieces at 100 with discount 0.9 the amount is 270. A ScoreRate of 10 makes 27 points;
    // a rate of 0 or less makes the amount itself the points, which also avoids a division by
    // zero.
    const double amount = qty * TMVarsFormat::SafeStrToFloat(l.text(LineRole::PriceBefore)) * agio;
    const double rate = TMVarsFormat::SafeStrToFloat(SysPara.ScoreRate);
    double points = rate > 0 ? amount / rate : amount;
    // The goods' own settings replace the general points. With the 270 above, an own rate of 20
    // gives 13.5; without one, a fixed 2 per piece gives 2 * 3 * 0.9 = 5.4. When neither is above
    // 0, or the goods are not found, the general result stands.
    if (prYes(SysPara.EverySRate)) {
        QSqlQuery q(TMVarsSql::Connection());
        if (TMVarsSql::OpenSql(q, QStringLiteral("select Mate_ScoreRate,Mate_ScoreFix from aMaterial where Material_ID=?"),
                               {l.text(LineRole::GoodsId).trimmed()})
            && q.next()) {
            const double own = q.value(0).toDouble();
            const double fix = q.value(1).toDouble();
            if (own > 0)
                points = amount / own;
            else if (fix > 0)
                points = fix * qty * agio;
        }
        q.finish();
    }
    l.set(LineRole::Score, TMVarsFormat::FormatAmtPlain(points));
}

void ApplyLineAgio(DocLine& l, const QString& docTypeCode, const QString& totalAgio, const QString& outTax)
{
    if (prYes(SysPara.CacuAgio)) {
        // Comes before the unit price because it fills a blank discount, which the product below
        // reads: 50 at 0.88 becomes 44.
        SetLineAgioTaxPoints(l, totalAgio, outTax);
        l.set(LineRole::UnitPrice, TMVarsFormat::FormatAmtPlain(TMVarsFormat::SafeStrToFloat(l.text(LineRole::PriceBefore))
                                                     * TMVarsFormat::SafeStrToFloat(l.text(LineRole::Agio))));
    }
    // Stands last and outside the CacuAgio branch, so it also removes the prices and tax just
    // written.
    if (docTypeCode == QLatin1String("3")) {
        l.set(LineRole::PriceBefore, QString()).set(LineRole::UnitPrice, QString()).set(LineRole::Agio, QStringLiteral("1.0")).set(LineRole::TaxRate, QString());
    }
}

bool ApplyTotalAgio(DocLines& lines, const QString& agio, bool restrictWO)
{
    if (restrictWO) {
        TMVarsMsg::ShowInfo(QStringLiteral("权限不够，禁止修改销售单价和打折，请与超级管理员联系"));
        return false;
    }
    // A blank discount is refused silently, unlike a malformed one.
    const QString text = agio.trimmed();
    if (text.isEmpty())
        return false;
    if (!TMVarsFormat::CheckNumLimit(text)) {
        TMVarsMsg::ShowWarning(QStringLiteral("数字格式输入错误！"));
        return false;
    }
    // The format is checked before, so only a well-formed number is compared here; 0 would make
    // every line free.
    if (shared::CellNumber(text) <= 0) {
        TMVarsMsg::ShowWarning(SysPara.AgioTitle + kPrAgioExample);
        return false;
    }
    if (TMVarsMsg::AskWarning(QStringLiteral("当前单据的所有") + SysPara.AgioTitle + QStringLiteral("都将被设置为") + text
                              + QStringLiteral("，继续吗？"))
        != IDYES)
        return false;
    // Sets the discount alone; unit prices and points are not recomputed here.
    for (DocLine& l : lines)
        if (!l.text(LineRole::GoodsName).trimmed().isEmpty())
            l.set(LineRole::Agio, text);
    return true;
}

bool ApplyTaxToAll(DocLines& lines, QString& tax)
{
    // tax is the caller's own string: a blank becomes "0" there and stays so even if the question
    // is answered No.
    if (tax.trimmed().isEmpty())
        tax = QStringLiteral("0");
    const QString text = tax.trimmed();
    if (!TMVarsFormat::CheckNumLimit(text)) {
        TMVarsMsg::ShowWarning(QStringLiteral("数字格式输入错误！"));
        return false;
    }
    if (TMVarsMsg::AskWarning(QStringLiteral("当前单据的所有税率都将被设置为") + text + QStringLiteral("，继续吗？")) != IDYES)
        return false;
    for (DocLine& l : lines)
        if (!l.text(LineRole::GoodsName).trimmed().isEmpty())
            l.set(LineRole::TaxRate, text);
    return true;
}

void ApplyLastSalePrice(DocLine& l, const QString& client, bool col27Shown)
{
    const QString goods = l.text(LineRole::GoodsId).trimmed();
    if (col27Shown) {
        const auto last = TDBVarStock::GetLastSalePrice(client.trimmed(), goods);
        // Blank when there is no last price, so a price from an earlier client or goods does not
        // linger in the column.
        l.set(LineRole::PriorPrice, last.value_or(QString()));
    }
    if (!prYes(SysPara.PriorPriceGet))
        return;
    // Goods never sold to the client read a last price of 0.00: that is no price to take.
    const auto taken = [](const QString& last) { return TMVarsFormat::SafeStrToFloat(last) > 0; };
    // The price was already read into the line above, which saves a second lookup. With the column
    // hidden and PriorPriceGet off there is no lookup at all.
    if (col27Shown) {
        if (taken(l.text(LineRole::PriorPrice)))
            l.set(LineRole::PriceBefore, l.text(LineRole::PriorPrice));
        return;
    }
    const auto last = TDBVarStock::GetLastSalePrice(client.trimmed(), goods);
    if (last && taken(*last))
        l.set(LineRole::PriceBefore, *last);
}

void FillCatalogPrices(const SalesOutDraft& d, const QString& col11Title)
{
    const bool wholesale = col11Title.trimmed() == QStringLiteral("批发价");
    // The same column is set and tested, so a catalogue price that is already filled is not
    // overwritten. If the goods stand on two lines at 12 and 15, the first update makes the price
    // 12 and the second finds it no longer 0.
    const QString column = wholesale ? QStringLiteral("Job_Price") : QStringLiteral("Retail_Price");
    // One statement with its values bound, line by line in one transaction: Firebird prepares it
    // once for the connection instead of compiling a block of pasted prices at every sale.
    const QString sql = QStringLiteral(" update aMaterial set ") + column + QStringLiteral(" = ? where Material_ID = ? and ((")
                        + column + QStringLiteral("=0) or (") + column + QStringLiteral(" is NULL))");
    SaveBatch batch;
    for (const DocLine& l : d.lines) {
        const double price = shared::CellNumber(l.text(LineRole::PriceBefore));
        // A line without a positive price must not be written, as it would put another 0 into the
        // catalogue.
        if (!l.counts() || price <= 0)
            continue;
        // Fifteen significant digits hide the binary rounding of a double: 0.1 is sent as 0.1,
        // with a point whatever the locale.
        batch.add(sql, {QString::number(price, 'g', 15), l.text(LineRole::GoodsId).trimmed()});
    }
    TMVarsSql::ExecSaveBatch(batch);
}

}  // namespace sales
