/*
 * Builds, recalculates, checks and saves the commission sheet of one salesman. ReadCommission
 * makes one line per sale and collection date, splits the sold quantity by the money received and
 * attaches the matching saved row. BuildPrizeSheet turns those lines into text cells between two
 * header rows and a totals row, and RecalcPrizeSheet derives the amounts from the cells.
 * ValidatePrizeSheet normalises the same cells in place, so it belongs before CommissionSaveBatch,
 * which reads its numbers and dates back from them. CommissionRates carries the settings through
 * all of the calculation, and its style and ward mode choose the formulas.
 */
#include "finance/commission.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "core/savebatch.h"
#include "core/setup.h"
#include "core/statement.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace finance {

namespace {

using shared::BatchTable;

double prizeNum(const QString& text) { return TMVarsFormat::SafeStrToFloat(text); }
QString prizeAmt(double v) { return TMVarsFormat::FormatAmtPlain(v); }
QString prizeQty(double v) { return TMVarsFormat::FormatNum(v); }
QString prizeDateText(const QDate& d) { return d.isValid() ? TMVarsFormat::DateToText(d) : QString(); }

// A data row of the sheet: its collection date is filled (this leaves out the headers and totals).
bool prizeDataRow(const BatchTable& sheet, int row) { return !sheet.at(row, PcGetDate).trimmed().isEmpty(); }

QString prizePercent(const QString& setting) { return setting + QStringLiteral("%"); }

// A date cell as a value: the empty date for a blank cell.
QVariant prizeDateValue(const QString& text)
{
    const QString t = TMVarsFormat::DateOrEmptyDate(text.trimmed());
    const QDate d = TMVarsFormat::StrToDateDef(t);
    // A text that gives no date becomes a null that still has the date type, so the bound
    // parameter keeps its type.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

QDate prizePaidDate(const QVariant& v)
{
    const QDate d = v.toDate();
    // The database's placeholder for "no date" is a valid calendar date, so it is compared by its
    // text and turned into an invalid date; otherwise it would look like a real pay-out date.
    if (!d.isValid() || prizeDateText(d) == SQLLang.EmptyDate)
        return {};
    return d;
}

QString prizeLineKey(const QString& goods, const QString& client, const QDate& sale, const QDate& got)
{
    // The key joins a ledger line to its saved row. The unit separator between the parts keeps
    // goods "ab" with client "c" apart from goods "a" with client "bc". Ids are trimmed on both
    // sides, so padding from the database does not break a match.
    return goods.trimmed() + QLatin1Char('\x1f') + client.trimmed() + QLatin1Char('\x1f') + prizeDateText(sale)
           + QLatin1Char('\x1f') + prizeDateText(got);
}

} // namespace

QStringList PrizeSheetStyles()
{
    return {QStringLiteral("样式一"), QStringLiteral("样式二(百分比)"), QStringLiteral("样式三(固定提成)")};
}

PrizeStyle PrizeStyleOf(const QString& text)
{
    // The text must equal the second or third style exactly; an empty or unknown setting falls
    // through to style One. The positions in PrizeSheetStyles are therefore part of the contract,
    // and reordering that list would change what a stored setting means.
    const QStringList styles = PrizeSheetStyles();
    if (text == styles[1])
        return PrizeStyle::Percent;
    if (text == styles[2])
        return PrizeStyle::Fixed;
    return PrizeStyle::One;
}

CommissionRates CommissionRates::FromSysPara(int wardMode)
{
    // The percentages stay as text because PrizeSheetHeader prints them as they were entered; the
    // calculations convert them when needed. The flags count as set only for a capital "Y".
    CommissionRates r;
    r.percentTax = SysPara.PercentTax;
    r.percentPrize = SysPara.PercentPrize;
    r.percentAward = SysPara.PercentAward;
    r.percentForfeit = SysPara.PercentForfeit;
    r.prizeFromDic = SysPara.PrizeFromDic == QLatin1String("Y");
    r.style = PrizeStyleOf(SysPara.PrizeSheetStyle);
    r.wardMode = wardMode;
    r.sellerLowPrice = SysPara.SellerLowPrice == QLatin1String("Y");
    r.goodsWord = SysPara.GoodsTitle.isEmpty() ? QStringLiteral("商品") : SysPara.GoodsTitle;
    return r;
}

QString WardSellerModeFile() { return TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("WardSellerMode.emd")); }

int WardSellerModeOf(const QString& fileText)
{
    // Only a text that parses to 1 turns the mode on, so "1" followed by a line break gives 1,
    // while an empty file, "2" or "abc" gives 0.
    bool ok = false;
    const int n = fileText.trimmed().toInt(&ok);
    return ok && n == 1 ? 1 : 0;
}

QList<QStringList> PrizeSheetHeader(const CommissionRates& r)
{
    // The first row holds captions and the second the formula keys, in which the digits name
    // amounts: 7=4+5-6 means commission plus award minus forfeit. The collection date has no key,
    // and that blank keeps the second row from being taken for a data row.
    QStringList captions(PcCount), keys(PcCount);
    const auto set = [&](int col, const QString& caption, const QString& key = QString()) {
        captions[col] = caption;
        keys[col] = key;
    };
    set(PcListNo, QStringLiteral("序号"));
    set(PcSaleDate, QStringLiteral(" 销售日期 "));
    set(PcGetDate, QStringLiteral(" 回款日期 "));
    set(PcClientId, QStringLiteral("客户编号"));
    set(PcClient, QStringLiteral(" 客 户 "));
    set(PcGoodsId, r.goodsWord + QStringLiteral("编号"));
    set(PcGoodsName, r.goodsWord + QStringLiteral("名称"));
    set(PcUnit, QStringLiteral("单位"));
    set(PcPattern, QStringLiteral("规格型号"));
    set(PcNum, QStringLiteral(" 数量 "));
    set(PcPrice, QStringLiteral(" 单价 "));
    set(PcSellAmt, QStringLiteral("销售金额(元)"), QStringLiteral("1"));
    set(PcTax, QStringLiteral("税款") + prizePercent(r.percentTax), QStringLiteral("2=1*") + prizePercent(r.percentTax));
    set(PcFloor, QStringLiteral("底价(元)"), QStringLiteral("3"));
    set(PcIsFix, QStringLiteral("按固定金额"), QStringLiteral("提成(Y=是)"));
    set(PcPercent, QStringLiteral("提成比例"));
    set(PcFix, QStringLiteral("固定提成"));
    QString deductKey;
    // Only style One prints a formula for the commission. With a rate of 10 it reads
    // 4=(1-2-3)*10%, or 4=1*10% in ward mode; D% stands in when the rate comes from the dictionary
    // and so differs by row.
    if (r.style == PrizeStyle::One) {
        const QString p = r.prizeFromDic ? QStringLiteral("D%") : prizePercent(r.percentPrize);
        deductKey = (r.wardMode == 1 ? QStringLiteral("4=1*") : QStringLiteral("4=(1-2-3)*")) + p;
    }
    set(PcDeduct, QStringLiteral(" 提成金额 "), deductKey);
    if (r.wardMode == 1) {
        set(PcAward, QStringLiteral(" 奖励") + r.percentAward + QStringLiteral("% "),
            QStringLiteral("5=1*") + prizePercent(r.percentAward));
        set(PcForfeit, QStringLiteral("罚款") + prizePercent(r.percentForfeit), QStringLiteral("6"));
    } else {
        set(PcAward, QStringLiteral(" 奖励 "), QStringLiteral("5"));
        set(PcForfeit, QStringLiteral("罚款"), QStringLiteral("6"));
    }
    set(PcReal, QStringLiteral("实提金额"), QStringLiteral("7=4+5-6"));
    set(PcBack, QStringLiteral("退还押金"), QStringLiteral("8"));
    set(PcPay, QStringLiteral("支付现金总额"), QStringLiteral("9=7+8"));
    set(PcSellerSign, QStringLiteral("本人确认"));
    set(PcLeaderSign, QStringLiteral("领导审批"));
    set(PcGiveDate, QStringLiteral(" 发放日期 "));
    set(PcDeposit, QStringLiteral("交押金情况"));
    set(PcRemark, QStringLiteral(" 备注 "));
    return {captions, keys};
}

bool PrizeColumnShown(PrizeStyle style, int col)
{
    // Column 0 holds the running row number and is shown in all styles. Hidden columns still carry
    // their values: the save needs the list number, client id and goods id even though none of the
    // styles shows them.
    static const QList<int> percent{0, PcSaleDate, PcGoodsName, PcNum, PcPrice, PcSellAmt, PcFloor, PcPercent, PcDeduct, PcGiveDate};
    static const QList<int> fixed{0, PcSaleDate, PcGoodsName, PcNum, PcPrice, PcSellAmt, PcFloor, PcFix, PcDeduct, PcGiveDate};
    switch (style) {
    case PrizeStyle::Percent:
        return percent.contains(col);
    case PrizeStyle::Fixed:
        return fixed.contains(col);
    case PrizeStyle::One:
        break;
    }
    return col != PcListNo && col != PcClientId && col != PcGoodsId && col != PcFix;
}

CollectionBand CollectionBandOf(const QDate& sale, const QDate& collected)
{
    // M(d, n): the same day n months on, clamped to the end of a shorter month (QDate::addMonths).
    const QDate s7 = sale.addDays(7);
    // The tests run from the latest limit to the earliest, so the first match wins and their order
    // must stay. For a sale on 10 January 2023 the seven days give 17 January. Collected on 25
    // January it earns 2 percent, from 10 February 1 percent, from 17 March nothing, and from 17
    // April it forfeits 2 percent.
    if (collected >= s7.addMonths(5))
        return {0, 0.04};
    if (collected >= s7.addMonths(4))
        return {0, 0.03};
    if (collected >= s7.addMonths(3))
        return {0, 0.02};
    if (collected >= s7.addMonths(2))
        return {0, 0};
    // This limit counts from the sale date itself, without the seven days that the later limits
    // include.
    if (collected >= sale.addMonths(1))
        return {0.01, 0};
    if (collected >= sale)
        return {0.02, 0};
    return {0, 0.05};
}

void ApplyCollectionRule(QStringList& row, const CommissionRates& rates)
{
    // The row is padded first, so a short row can be indexed by any column below.
    while (row.size() < PcCount)
        row << QString();
    // Ward mode ignores the dates: the award is a share of the sales amount and there is no
    // forfeit. Sales of 1000 at 3 percent give 30. The sales amount must already be in the row.
    if (rates.wardMode != 0) {
        row[PcAward] = prizeAmt(prizeNum(row[PcSellAmt]) * prizeNum(rates.percentAward) / 100);
        row[PcForfeit].clear();
        return;
    }
    if (row[PcGetDate].isEmpty() || row[PcSaleDate].isEmpty()) {
        row[PcAward].clear();
        row[PcForfeit].clear();
        return;
    }
    // Outside ward mode the award and forfeit are shares of the floor amount, not of the sales
    // amount, so the floor cell must be filled before this call. A floor of 600 at 2 percent gives
    // 12.
    const double base = prizeNum(row[PcFloor]);
    // The texts are compared as they stand: year-month-day texts compare as the calendar does.
    if (row[PcGetDate].compare(row[PcSaleDate]) <= 0) {
        row[PcAward] = prizeAmt(base * 0.02);
        row[PcForfeit].clear();
        return;
    }
    const CollectionBand band = CollectionBandOf(TMVarsFormat::StrToDateDef(row[PcSaleDate]),
                                                 TMVarsFormat::StrToDateDef(row[PcGetDate]));
    row[PcAward] = prizeAmt(base * band.award);
    row[PcForfeit] = prizeAmt(base * band.forfeit);
}

void RecalcPrizeSheet(BatchTable& sheet, const CommissionRates& rates)
{
    // The last row is taken to be the totals row and is overwritten below, so a sheet without room
    // for a data row before it is left alone.
    const int last = sheet.rowCount() - 1;
    if (last < kPrizeFirstRow)
        return;
    const double taxRate = prizeNum(rates.percentTax) / 100;
    const bool keepFixed = rates.style == PrizeStyle::One && rates.wardMode == 0;
    static const int summed[] = {PcNum, PcSellAmt, PcFloor, PcAward, PcForfeit, PcBack, PcDeposit, PcTax, PcDeduct, PcReal, PcPay};
    QHash<int, double> sums;
    for (int r = 1; r < last; ++r) {
        if (!prizeDataRow(sheet, r))
            continue;
        // Reads the cell afresh at each call, so every step works with the rounded text that the
        // step before it wrote. That makes the order tax, commission, real amount, payment
        // binding, and makes the figures add up as displayed.
        const auto c = [&](int col) { return prizeNum(sheet.at(r, col)); };
        sheet.set(r, PcTax, prizeAmt(c(PcSellAmt) * taxRate));
        const double rate = c(PcPercent) / 100;
        // Fixed pays the unit commission times the quantity; Percent and ward mode pay a share of
        // sales; style One pays a share of what is left after tax and floor. With sales 1000, tax
        // 50, floor 600 and a rate of 10 percent, style One gives 35. There a row marked Y keeps
        // the commission already in its cell.
        if (rates.style == PrizeStyle::Fixed)
            sheet.set(r, PcDeduct, prizeAmt(c(PcFix) * c(PcNum)));
        else if (rates.style == PrizeStyle::Percent || rates.wardMode == 1)
            sheet.set(r, PcDeduct, prizeAmt(c(PcSellAmt) * rate));
        else if (!(keepFixed && sheet.at(r, PcIsFix).trimmed().toUpper() == QLatin1String("Y")))
            sheet.set(r, PcDeduct, prizeAmt((c(PcSellAmt) - c(PcTax) - c(PcFloor)) * rate));
        // Continuing with a commission of 35, an award of 12 and no forfeit make 47, and a
        // returned deposit of 10 brings the payment to 57.
        sheet.set(r, PcReal, prizeAmt(c(PcDeduct) + c(PcAward) - c(PcForfeit)));
        sheet.set(r, PcPay, prizeAmt(c(PcReal) + c(PcBack)));
        for (int col : summed)
            sums[col] += c(col);
    }
    // The whole row is emptied first, so columns that are not summed, such as price and rate, keep
    // no old text. Its collection date stays blank too, so prizeDataRow does not accept it when
    // the sheet is checked or saved.
    for (int col = 0; col < PcCount; ++col)
        sheet.set(last, col, QString());
    sheet.set(last, PcSaleDate, QStringLiteral("  合  计"));
    for (int col : summed)
        sheet.set(last, col, col == PcNum ? prizeQty(sums.value(col)) : prizeAmt(sums.value(col)));
}

// ---- reading ----

QList<double> SplitQuantity(double quantity, const QList<double>& amounts)
{
    QList<double> out;
    double total = 0;
    for (double a : amounts)
        total += a;
    double given = 0;
    for (int i = 0; i < amounts.size(); ++i) {
        double share;
        // The last share is what remains after the rounded earlier ones, so the rounding
        // differences land there instead of being lost. A quantity of 10 over amounts 50, 30 and
        // 20 gives 5, 3 and 2. When the amounts cancel out, as 30 and -30, the earlier shares are
        // 0 and the last one takes the whole quantity.
        if (i == amounts.size() - 1)
            share = quantity - given;
        else
            share = total == 0 ? 0 : quantity * amounts[i] / total;
        // Rounded before it is added to the running sum, so the remainder is measured against the
        // shares actually handed out.
        share = prizeNum(TMVarsFormat::FormatNumAlways(share));
        given += share;
        out << share;
    }
    return out;
}

QString CommissionLinesSql(const CommissionQuery& q)
{
    // Every received row of the document (its number found through IDX_ASHOULDGET2), summed per
    // line and date on the keys alone; the names joined to the grouped rows afterwards (no sort of wide rows).
    return QStringLiteral(
        "select g.Order_ID, a.PerOut_Date, g.sGet_Date, g.Got, a.Client_ID2, a.Client_Name, a.Material_ID, "
        "b.Material_Name, e.MaterialUnit_Name, b.Material_Pattern, a.PerOut_Num, a.Out_UnitPrice, b.Cost_Price, "
        "b.SellerLow_Price, b.Mate_PrizeFix, b.mFix_Per "
        "from (select l.Order_ID, ss.sGet_Date, sum(ss.sReal_Amt) as Got from aOutMemo l "
        "join aShouldGet ss on ss.ComUnit_ID = l.ComUnit_ID and ss.OutListNo = l.OutBase_No and ss.sReal_Amt <> 0 "
        "where l.ComUnit_ID = ? and l.Co_Seller = ? and l.PerOut_Num <> 0 group by l.Order_ID, ss.sGet_Date) g "
        "join aOutMemo a on a.ComUnit_ID = ? and a.Order_ID = g.Order_ID "
        "left join aMaterial b on b.Material_ID = a.Material_ID "
        "left join cMaterialUnit e on e.MaterialUnit_ID = b.Material_Unit%1")
        .arg(q.noneZero ? QStringLiteral(" where b.mFix_Per > 0") : QString());
}

// The order follows the placeholders: unit and salesman for the inner grouping, then the unit
// again for the outer join.
QVariantList CommissionLinesValues(const CommissionQuery& q) { return {q.unit, q.seller, q.unit}; }

CommissionRead ReadCommission(const CommissionQuery& q)
{
    // Returned as it stands when either query fails; ok is set only at the very end, so callers
    // must test it before they treat an empty list as "no commission".
    CommissionRead result;
    QSqlQuery lines(TMVarsSql::Connection());
    lines.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(lines, CommissionLinesSql(q), CommissionLinesValues(q)))
        return result;

    struct Dated {
        CommissionLine line;
        double money = 0;
    };
    // The dates of each line, in the order read; split once all are in.
    QList<QList<Dated>> groups;
    // Maps an order id to a position in groups. A position stays valid while groups grows, which a
    // pointer to an element would not.
    QHash<qlonglong, int> groupOf;
    while (lines.next()) {
        const qlonglong id = lines.value(0).toLongLong();
        Dated d;
        CommissionLine& l = d.line;
        l.saleDate = lines.value(1).toDate();
        l.getDate = lines.value(2).toDate();
        d.money = lines.value(3).toDouble();
        l.clientId = lines.value(4).toString().trimmed();
        l.clientName = lines.value(5).toString();
        l.goodsId = lines.value(6).toString().trimmed();
        l.goodsName = lines.value(7).toString();
        l.unitName = lines.value(8).toString();
        l.pattern = lines.value(9).toString();
        l.num = lines.value(10).toDouble();
        l.price = lines.value(11).toDouble();
        l.costPrice = lines.value(12).toDouble();
        l.sellerLowPrice = lines.value(13).toDouble();
        l.prizeFix = lines.value(14).toDouble();
        l.hasPercent = !lines.value(15).isNull();
        l.prizePer = lines.value(15).toDouble();
        const auto at = groupOf.constFind(id);
        if (at == groupOf.cend()) {
            groupOf.insert(id, int(groups.size()));
            groups.append({d});
        } else {
            groups[*at] << d;
        }
    }
    QList<CommissionLine> all;
    for (QList<Dated>& group : groups) {
        // Sorted by date so that the rounding remainder from SplitQuantity falls on the latest
        // collection, whatever order the server returned.
        std::sort(group.begin(), group.end(), [](const Dated& x, const Dated& y) { return x.line.getDate < y.line.getDate; });
        QList<double> money;
        for (const Dated& d : group)
            money << d.money;
        // Each entry of a group carries the full quantity of the sale line, so the first one can
        // supply it; the loop below then replaces it with the entry's share.
        const QList<double> shares = SplitQuantity(group.first().line.num, money);
        for (int i = 0; i < group.size(); ++i) {
            group[i].line.num = shares[i];
            all << group[i].line;
        }
    }
    lines.finish();

    // The saved rows of the salesman, each matched to one ledger row at most.
    QSqlQuery saved(TMVarsSql::Connection());
    saved.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(saved,
                            QStringLiteral("select ListNo, Material_ID, Client_ID, PerOut_Date, sGet_Date, DeDuct_Amt, "
                                           "Award_Amt, Forfeit_Amt, Back_Amt, Deposit_Amt, IsFixAmt, Seller_Sign, "
                                           "Leader_Sign, Remark, Give_Date, Mate_PrizePer, Mate_PrizeFix "
                                           "from rSalePrize where ComUnit_ID = ? and C_Seller = ? order by ListNo"),
                            {q.unit, q.seller}))
        return result;
    QMultiHash<QString, CommissionSaved> byKey;
    while (saved.next()) {
        CommissionSaved s;
        s.listNo = saved.value(0).toString();
        s.deduct = saved.value(5).toDouble();
        s.award = saved.value(6).toDouble();
        s.forfeit = saved.value(7).toDouble();
        s.back = saved.value(8).toDouble();
        s.deposit = saved.value(9).toDouble();
        s.isFix = saved.value(10).toString().trimmed();
        s.sellerSign = saved.value(11).toString();
        s.leaderSign = saved.value(12).toString();
        s.remark = saved.value(13).toString();
        s.giveDate = prizePaidDate(saved.value(14));
        s.matePer = saved.value(15).toDouble();
        s.mateFix = saved.value(16).toDouble();
        byKey.insert(prizeLineKey(saved.value(1).toString(), saved.value(2).toString(), saved.value(3).toDate(),
                                  saved.value(4).toDate()),
                     s);
    }
    saved.finish();

    // The period is applied only now because the split needs all collections of a line. If 10
    // pieces brought 300 in March and 700 in May, the March row is 3 pieces even when only March
    // is asked for; filtering in the query would have given it all 10.
    for (CommissionLine& l : all) {
        if (l.getDate.year() != q.year || (q.month > 0 && l.getDate.month() != q.month))
            continue;
        const QString key = prizeLineKey(l.goodsId, l.clientId, l.saleDate, l.getDate);
        const auto it = byKey.constFind(key);
        if (it != byKey.cend()) {
            l.saved = it.value();
            // A used saved row is removed, so a second line with the same goods, client and dates
            // takes another saved row or none. This comes before the paid filter because that
            // filter depends on the row just attached.
            byKey.erase(it);
        }
        if ((q.paid == PaidFilter::Unpaid && l.paid()) || (q.paid == PaidFilter::Paid && !l.paid()))
            continue;
        result.lines << l;
    }
    // Ordered by collection date, then sale date; the stable sort leaves lines with equal dates in
    // the order they were gathered.
    std::stable_sort(result.lines.begin(), result.lines.end(), [](const CommissionLine& a, const CommissionLine& b) {
        return a.getDate != b.getDate ? a.getDate < b.getDate : a.saleDate < b.saleDate;
    });
    result.ok = true;
    return result;
}

// Maps the work to the range 10 to 100: 5 of 10 gives 55 and 10 of 10 gives 100. With nothing to
// do it reports 100 and avoids dividing by zero.
int PrizeProgressPos(int k, int n) { return n > 0 ? int(std::lround(double(k) * 90.0 / double(n))) + 10 : 100; }

BatchTable BuildPrizeSheet(const QList<CommissionLine>& lines, const CommissionRates& rates, const QString& logDate,
                           const PrizeProgress& progress)
{
    BatchTable sheet;
    sheet.cells = PrizeSheetHeader(rates).toVector();
    for (const CommissionLine& l : lines) {
        // Cells are filled in dependency order: quantity and price before the sales amount, and
        // the sales amount and floor before ApplyCollectionRule reads them.
        QStringList row(PcCount);
        row[PcListNo] = l.saved.listNo;
        row[PcSaleDate] = prizeDateText(l.saleDate);
        row[PcGetDate] = prizeDateText(l.getDate);
        row[PcClientId] = l.clientId;
        row[PcClient] = l.clientName;
        row[PcGoodsId] = l.goodsId;
        row[PcGoodsName] = l.goodsName;
        row[PcUnit] = l.unitName;
        row[PcPattern] = l.pattern;
        row[PcNum] = prizeQty(l.num);
        row[PcPrice] = prizeAmt(l.price);
        // Multiplies the rounded cell texts instead of the raw values, so the amount agrees with
        // the quantity and price shown beside it.
        row[PcSellAmt] = prizeAmt(prizeNum(row[PcNum]) * prizeNum(row[PcPrice]));
        row[PcIsFix] = l.saved.isFix.trimmed();
        // RecalcPrizeSheet replaces this value unless the row is marked Y in style One outside
        // ward mode; loading it here is what preserves a fixed commission from the earlier save.
        if (!l.saved.listNo.isEmpty())
            row[PcDeduct] = prizeAmt(l.saved.deduct);
        // One general rate applies to all rows unless the dictionary is in use; then goods without
        // a rate get a blank cell, which calculates as 0.
        if (!rates.prizeFromDic)
            row[PcPercent] = rates.percentPrize;
        else if (l.hasPercent)
            row[PcPercent] = TMVarsFormat::VarToPlainNum(l.prizePer);
        // The floor is an amount: under SellerLowPrice the seller floor price times the quantity.
        if (rates.sellerLowPrice) {
            // With a price of 12, a seller floor price of 9 and 10 pieces, the floor is 90 and the
            // fixed commission per piece is 3.
            row[PcFloor] = prizeAmt(l.sellerLowPrice * prizeNum(row[PcNum]));
            row[PcFix] = prizeAmt(l.price - l.sellerLowPrice);
        } else {
            row[PcFloor] = prizeAmt(l.costPrice * prizeNum(row[PcNum]));
            row[PcFix] = prizeAmt(l.prizeFix);
        }
        // A paid row takes its award, forfeit, rate and fixed commission from what was saved,
        // overriding the values set above, so later changes to the settings or dictionary do not
        // alter them.
        if (l.paid()) {
            row[PcAward] = prizeAmt(l.saved.award);
            row[PcForfeit] = prizeAmt(l.saved.forfeit);
            row[PcGiveDate] = prizeDateText(l.saved.giveDate);
            row[PcPercent] = TMVarsFormat::VarToPlainNum(l.saved.matePer);
            row[PcFix] = prizeAmt(l.saved.mateFix);
        } else {
            ApplyCollectionRule(row, rates);
            // In the percent and fixed styles an unpaid row is offered the given log date as its
            // pay-out date; style One leaves the cell blank.
            if (rates.style != PrizeStyle::One)
                row[PcGiveDate] = logDate;
        }
        // A row without a list number has not been saved yet, so its deposit cells stay blank
        // instead of showing zero amounts.
        if (!l.saved.listNo.isEmpty()) {
            row[PcBack] = prizeAmt(l.saved.back);
            row[PcDeposit] = prizeAmt(l.saved.deposit);
        }
        row[PcSellerSign] = l.saved.sellerSign;
        row[PcLeaderSign] = l.saved.leaderSign;
        row[PcRemark] = l.saved.remark;
        sheet.cells << row;
        if (progress)
            progress(PrizeProgressPos(sheet.rowCount() - kPrizeFirstRow, int(lines.size())));
    }
    // RecalcPrizeSheet expects its totals row to exist as the last one, so the blank row must be
    // appended before the call.
    sheet.cells << QStringList(PcCount);
    // The two header rows shift the index, so row 2 is numbered 1.
    for (int r = kPrizeFirstRow; r < sheet.rowCount() - 1; ++r)
        sheet.set(r, 0, QString::number(r - 1));
    RecalcPrizeSheet(sheet, rates);
    return sheet;
}

// ---- checking and saving ----

std::optional<SheetFault> ValidatePrizeSheet(BatchTable& sheet, bool giveDateShown)
{
    // Stops at the first fault and names its cell. The sheet is changed along the way: rows before
    // the fault have already been normalised when it is returned.
    for (int r = 1; r < sheet.rowCount(); ++r) {
        if (!prizeDataRow(sheet, r))
            continue;
        // The limit is tested before CheckNumText rewrites these cells, so the fault refers to the
        // text as it was entered.
        for (int col : {PcAward, PcForfeit, PcBack, PcDeposit})
            if (!TMVarsFormat::NumWithinLimit(sheet.at(r, col)))
                return SheetFault{r, col, QStringLiteral("金额输入错误！")};
        for (int col : {PcNum, PcPrice, PcSellAmt, PcTax, PcFloor, PcDeduct, PcAward, PcForfeit, PcReal, PcBack, PcDeposit})
            sheet.set(r, col, TMVarsFormat::CheckNumText(sheet.at(r, col)));
        QString give = sheet.at(r, PcGiveDate).trimmed();
        // A blank pay-out date is accepted. Expanding the text is attempted only while the column
        // is shown, but a date in a hidden column must still parse.
        if (!give.isEmpty() && giveDateShown && !TMVarsFormat::ExpandDateText(give))
            return SheetFault{r, PcGiveDate, TMVarsFormat::DateErrMsg};
        if (!give.isEmpty() && !TMVarsFormat::StrToDateDef(give).isValid())
            return SheetFault{r, PcGiveDate, TMVarsFormat::DateErrMsg};
        sheet.set(r, PcGiveDate, give);
    }
    return std::nullopt;
}

SaveBatch CommissionSaveBatch(const BatchTable& sheet, const CommissionSave& s, const PrizeProgress& progress)
{
    SaveBatch b;
    // The unit's numbering lock, held to the commit: largest + 1 below is this save's alone.
    b.add(core::Statement(QStringLiteral("SettlementLock"), {QStringLiteral("SALEPRIZE")}), {s.unit});
    QList<int> updates, inserts;
    for (int r = kPrizeFirstRow; r < sheet.rowCount(); ++r) {
        // A blank list number means the row was never saved and is inserted; any other row is
        // updated under its number. Header and totals rows drop out through the data row test.
        if (!prizeDataRow(sheet, r))
            continue;
        (sheet.at(r, PcListNo).trimmed().isEmpty() ? inserts : updates) << r;
        if (progress)
            progress(PrizeProgressPos(r, sheet.rowCount()));
    }
    // Updates go out in ascending list number, compared as numbers, so 9 comes before 10.
    std::sort(updates.begin(), updates.end(), [&](int x, int y) {
        return sheet.at(x, PcListNo).toInt() < sheet.at(y, PcListNo).toInt();
    });
    const auto n = [&](int r, int col) { return prizeNum(sheet.at(r, col)); };
    // These 23 values serve both statements below, so their order must match the column lists of
    // the update and the insert alike. A column added here has to be added to both, in the same
    // place.
    const auto values = [&](int r) {
        return QVariantList{s.seller, prizeDateValue(sheet.at(r, PcSaleDate)), prizeDateValue(sheet.at(r, PcGetDate)),
                            sheet.at(r, PcClientId), sheet.at(r, PcGoodsId), n(r, PcNum), n(r, PcPrice), n(r, PcTax),
                            n(r, PcFloor), n(r, PcDeduct), n(r, PcAward), n(r, PcForfeit), n(r, PcReal), n(r, PcBack),
                            n(r, PcPay), sheet.at(r, PcSellerSign), sheet.at(r, PcLeaderSign),
                            prizeDateValue(sheet.at(r, PcGiveDate)), n(r, PcDeposit), sheet.at(r, PcRemark),
                            sheet.at(r, PcIsFix).trimmed().toUpper(), n(r, PcPercent), n(r, PcFix)};
    };
    for (int r : updates) {
        QVariantList v = values(r);
        // The where clause comes last in the statement, so its unit and list number follow the
        // shared values.
        v << s.unit << sheet.at(r, PcListNo).toInt();
        b.add(QStringLiteral("update rSalePrize set C_Seller=?, PerOut_Date=?, sGet_Date=?, Client_ID=?, Material_ID=?, "
                             "PerOut_Num=?, Out_UnitPrice=?, Tax_Amt=?, Cost_Amt=?, DeDuct_Amt=?, Award_Amt=?, "
                             "Forfeit_Amt=?, Real_Amt=?, Back_Amt=?, Pay_Amt=?, Seller_Sign=?, Leader_Sign=?, Give_Date=?, "
                             "Deposit_Amt=?, Remark=?, IsFixAmt=?, Mate_PrizePer=?, Mate_PrizeFix=? "
                             "where ComUnit_ID=? and ListNo=?"),
              v);
    }
    const QVariant inputDate = prizeDateValue(s.inputDate);
    for (int r : inserts) {
        // The unit is bound twice, once for its own column and once for the subquery that finds
        // the largest number. Each insert sees the ones before it: with 41 as the largest, two new
        // rows become 42 and 43, and the first row of a unit gets 1.
        QVariantList v{s.unit, s.unit};
        v << values(r) << s.operatorName << inputDate;
        b.add(QStringLiteral("insert into rSalePrize (ComUnit_ID, ListNo, C_Seller, PerOut_Date, sGet_Date, Client_ID, "
                             "Material_ID, PerOut_Num, Out_UnitPrice, Tax_Amt, Cost_Amt, DeDuct_Amt, Award_Amt, "
                             "Forfeit_Amt, Real_Amt, Back_Amt, Pay_Amt, Seller_Sign, Leader_Sign, Give_Date, Deposit_Amt, "
                             "Remark, IsFixAmt, Mate_PrizePer, Mate_PrizeFix, Input_Man, Input_Date) values (?, "
                             "(select coalesce(max(ListNo), 0) + 1 from rSalePrize where ComUnit_ID = ?), "
                             "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              v);
    }
    return b;
}

bool SaveCommission(const BatchTable& sheet, const CommissionSave& save, const PrizeProgress& progress)
{
    return TMVarsSql::ExecSaveBatch(CommissionSaveBatch(sheet, save, progress));
}

// ---- texts ----

QString CommissionRuleText(const CommissionRates& r)
{
    // The cases are tested in the same order as in RecalcPrizeSheet: the style decides first, and
    // ward mode matters only for style One. A change to the formulas there needs a matching change
    // to these texts.
    QStringList lines;
    if (r.style == PrizeStyle::Fixed)
        lines = {QStringLiteral("提成金额=数量*固定提成"), QStringLiteral("固定提成的值在字典中设置")};
    else if (r.style == PrizeStyle::Percent)
        lines = {QStringLiteral("提成金额=销售额*提成比例"),
                 QStringLiteral("提成比例可以在字典中设不同值，也可在设置界面中设为一个值")};
    else if (r.wardMode == 1)
        lines = {QStringLiteral("提成=销售额*提成比例"), QStringLiteral("奖励=销售额*奖励比例"), QString()};
    else
        lines = {QStringLiteral("       奖励/惩罚金额＝底价×比例"), QStringLiteral("比例%根据回款日期和销售日期的差计算："),
                 QStringLiteral("  1个月内回款的按照2%的比例奖励，"), QStringLiteral("  2个月内回款的按照1%的比例奖励，"),
                 QStringLiteral("  3个月+7天 内回款的不奖不罚，  "), QStringLiteral("  3个月+7天 后 1个月内回款的罚款2%，"),
                 QStringLiteral("  3个月+7天 后 2个月内回款的罚款3%， "), QStringLiteral("  3个月+7天 后 3个月内回款的罚款4%，"),
                 QStringLiteral("  6个月+7天 后 回款的罚款5%，")};
    return lines.join(QStringLiteral("\r\n"));
}

CommissionExportNames CommissionExport(int year, int month, const QString& sellerWord, const QString& seller)
{
    // A month of 0 stands for the whole year and is left out: 2024 with month 3 starts the names
    // with 2024-3, without a month with 2024. The month is not padded with a zero.
    const QString period = QString::number(year) + (month > 0 ? QStringLiteral("-") + QString::number(month) : QString())
                           + QStringLiteral("年度") + sellerWord;
    return {period + QStringLiteral("收入提成-") + seller, period + QStringLiteral("收入提成台帐"),
            sellerWord + QStringLiteral("：") + seller};
}

} // namespace finance
