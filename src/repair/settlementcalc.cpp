/*
 * Loads a repair settlement into a SettlementDraft and keeps its money fields consistent while it
 * is edited. LoadOrder settles the order's state and store and passes on to LoadSettle, which
 * reads header, debts, category, labour and parts in an order where later reads use fields set by
 * earlier ones. Numbers stay in the draft as display texts; RecalcTotals parses them, recomputes
 * lines and sums, and formats them back. TaxChanged and ApplyClientPrize adjust lines and finish
 * in RecalcTotals. Other functions decide which cells and rows may change, and look up debts,
 * received money and items.
 */
#include "repair/settlementcalc.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <functional>

#include "core/tdbvar_numbering.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace repair {

namespace {

using Fmt = TMVarsFormat;

// Money as shown carries thousands separators.
double stNum(const QString& text) { return Fmt::SafeStrToFloat(QString(text).remove(QLatin1Char(','))); }
// Only a capital Y counts; "y" and a blank both mean no.
bool stYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

// " and substring(Material_ID ...)" + op + "'FW' ": service items ('=') or parts ('<>').
QString stFwFilter(const char* op, const QString& column = QStringLiteral("Material_ID"))
{
    // SQLLang writes the arguments because Firebird's substring takes "from 1 for 2" where SQL
    // Server takes commas. The text opens with "and", so it has to follow an existing where
    // condition. A null column satisfies neither operator.
    return QStringLiteral(" and substring(") + SQLLang.SubstrArgs(column, QStringLiteral("1"), QStringLiteral("2"))
           + QStringLiteral(")") + QLatin1String(op) + QStringLiteral("'FW' ");
}

// A stored number as the grid shows it: money plain, quantities and percents as quantity text.
QString stPlainAmt(const QVariant& v) { return v.isNull() ? QString() : Fmt::FormatAmtPlain(v.toDouble()); }
// Null becomes an empty text, not "0", so a value that was never stored shows as a blank cell.
QString stQtyText(const QVariant& v) { return v.isNull() ? QString() : Fmt::FormatNum(v.toDouble()); }
QString stOrderText(const QVariant& v)
{
    // A stored 0 means no link, just like null or blank. The distinction matters because the cell
    // and delete rules further down treat a non-empty Order_ID as a line already booked.
    const QString s = v.toString().trimmed();
    return (s.isEmpty() || s == QLatin1String("0")) ? QString() : s;
}

// Runs a bound read; each row goes to the callback. False when it could not be opened.
bool stEachRow(const QString& sql, const QVariantList& values, const std::function<void(const QSqlQuery&)>& row)
{
    // Finding no rows still returns true, with the callback not called once. Callers that need to
    // tell "none" from "failed" use this result.
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, sql, values))
        return false;
    while (q.next())
        row(q);
    q.finish();
    return true;
}

// The first row as trimmed texts (fields wide); empty when there is none or the read failed.
QStringList stFirstRowTexts(const QString& sql, const QVariantList& values, int fields)
{
    QStringList out;
    QSqlQuery q(TMVarsSql::Connection());
    if (TMVarsSql::OpenSql(q, sql, values) && q.next())
        for (int i = 0; i < fields; ++i)
            out << q.value(i).toString().trimmed();
    q.finish();
    return out;
}

QString stReadOne(const QString& sql, const QVariantList& values) { return TMVarsSql::SqlText(sql, values).trimmed(); }

void stLoadHeader(SettlementDraft& d, const QString& unit)
{
    QStringList h = stFirstRowTexts(
        QStringLiteral("select Fix_ID,Car_No,SendCar_Man,Work_Man,Car_Type,Car_Color,ClientType_ID,Tel,Car_KM,Client_IDF "
                       "from bCarFix where ComUnit_ID=? and Fix_No=?"),
        {unit, d.Fix_No}, 10);
    // An order that is not found gives an empty list. Growing it to ten blank texts keeps the
    // indexes below valid and blanks the header fields.
    h.resize(10);
    d.Fix_ID = h[0];
    d.Car_No = h[1];
    d.Client_ID = h[9];
    d.SendCar_Man = h[2];
    d.Work_Man = h[3];
    d.Car_Type = h[4];
    d.Car_Color = h[5];
    // A category left blank here can still be supplied by the parts-out rows in stLoadParts.
    d.ClientType_ID = Fmt::ZeroToEmpty(h[6]);
    d.Tel = h[7];
    d.Car_KM = h[8].isEmpty() ? QStringLiteral("0") : h[8];
}

// The category's name and the work-hour mode it gives.
void stApplyClientType(SettlementDraft& d)
{
    // Cleared first, so a blank or unknown category does not keep the name of the previous one.
    d.ClientType_Name.clear();
    QString isDE;
    if (!d.ClientType_ID.isEmpty()) {
        QStringList r = stFirstRowTexts(QStringLiteral("select ClientType_Name,ClientType_IsDE from cClientType where ClientType_ID=?"),
                                      {d.ClientType_ID}, 2);
        r.resize(2);
        d.ClientType_Name = r[0];
        isDE = r[1];
    }
    // Both the system setting and the category have to say Y, so a draft without a category is
    // settled by entered fees.
    d.WorkHourMode = stYes(SysPara.Work_Price) && stYes(isDE);
    // Only a blank price is filled, so one already in the draft survives when the category is
    // applied a second time.
    if (d.WorkHourMode && d.Work_Price.isEmpty())
        d.Work_Price = DefaultWorkPrice(SysPara.SettleWorkPrice);
}

bool stLoadOrderLabour(SettlementDraft& d, const QString& unit)
{
    // The outer join keeps a labour line whose item is no longer in aMaterial; its name is then
    // blank.
    return stEachRow(QStringLiteral("select s.Material_ID,m.Material_Name,s.Remark,s.Fix_Man,s.Work_Fee,m.mFix_Per "
                                  "from bCarSubFix s left outer join aMaterial m on m.Material_ID=s.Material_ID "
                                  "where s.ComUnit_ID=? and s.Fix_ID=? order by s.RowNo"),
                   {unit, d.Fix_ID.toInt()}, [&](const QSqlQuery& q) {
                       SettleLabourLine l;
                       l.Material_ID = q.value(0).toString().trimmed();
                       l.Material_Name = q.value(1).toString().trimmed();
                       l.Remark = q.value(2).toString().trimmed();
                       l.Fix_Man = q.value(3).toString().trimmed();
                       // By hours, the order's own fee is not taken over, because RecalcTotals
                       // derives the fee from hours, price and discount; the line starts with the
                       // default discount instead.
                       if (!d.WorkHourMode)
                           l.Work_Fee = stPlainAmt(q.value(4));
                       else
                           l.Out_Agio = DefaultAgio(SysPara.SettleAgio);
                       // Only a null percentage falls back to 2; a stored 0 is kept.
                       l.Fix_Per = q.value(5).isNull() ? QStringLiteral("2") : stQtyText(q.value(5));
                       d.Labour << l;
                   });
}

// Looks first for parts stored under the settlement number and falls back to the order's parts-out
// rows if there are none. OutBase_No and Fix_No therefore both have to be set before the call.
bool stLoadParts(SettlementDraft& d, QChar mode, const QString& unit)
{
    const bool fresh = mode == u'A';
    bool ok = stEachRow(QStringLiteral("select s.Order_ID,s.Material_ID,m.Material_Name,s.Settle_Num,s.Retail_Price,s.UnitPrice,"
                                     "s.Fix_Per,s.Fix_Man,s.Row_Remark from bSettle s "
                                     "left outer join aMaterial m on m.Material_ID=s.Material_ID "
                                     "where s.ComUnit_ID=? and s.Settle_No=?")
                          + stFwFilter("<>", QStringLiteral("s.Material_ID")) + QStringLiteral(" order by s.RowNo"),
                      {unit, d.OutBase_No}, [&](const QSqlQuery& q) {
                          SettlePartLine p;
                          p.Order_ID = stOrderText(q.value(0));
                          p.Material_ID = q.value(1).toString().trimmed();
                          p.Material_Name = q.value(2).toString().trimmed();
                          p.Num = stQtyText(q.value(3));
                          p.UnitPrice = stPlainAmt(q.value(5));
                          // A new settlement starts with the price before tax equal to the sale
                          // price; otherwise the stored price before tax is kept, since taxed
                          // prices are computed from it.
                          p.Retail_Price = fresh ? p.UnitPrice : stPlainAmt(q.value(4));
                          p.Fix_Per = stQtyText(q.value(6));
                          p.Fix_Man = q.value(7).toString().trimmed();
                          p.Remark = q.value(8).toString().trimmed();
                          d.Parts << p;
                      });
    // A failed read also leaves Parts empty, so the result is tested first; otherwise a failure
    // would look like a settlement without parts and start the second read.
    if (!ok || !d.Parts.isEmpty())
        return ok;
    bool first = true;
    return stEachRow(QStringLiteral("select a.ClientType_ID,a.Order_ID,a.Material_ID,m.Material_Name,a.PerOut_Num,a.Retail_Price,"
                                  "a.Out_UnitPrice,a.Row_Remark from aOutMemo a "
                                  "left outer join aMaterial m on m.Material_ID=a.Material_ID "
                                  "where a.ComUnit_ID=? and a.Fix_No=?")
                       + stFwFilter("<>", QStringLiteral("a.Material_ID")) + QStringLiteral(" order by a.RowNo"),
                   {unit, d.Fix_No}, [&](const QSqlQuery& q) {
                       // Only the first row may supply a missing category. Applying it at once
                       // brings the name and the work-hour mode into line before RecalcTotals uses
                       // them.
                       if (first && d.ClientType_ID.isEmpty()) {
                           d.ClientType_ID = Fmt::ZeroToEmpty(q.value(0).toString().trimmed());
                           stApplyClientType(d);
                       }
                       first = false;
                       SettlePartLine p;
                       p.Order_ID = stOrderText(q.value(1));
                       p.Material_ID = q.value(2).toString().trimmed();
                       p.Material_Name = q.value(3).toString().trimmed();
                       p.Num = stQtyText(q.value(4));
                       p.UnitPrice = stPlainAmt(q.value(6));
                       p.Retail_Price = fresh ? p.UnitPrice : stPlainAmt(q.value(5));
                       p.Remark = q.value(7).toString().trimmed();
                       d.Parts << p;
                   });
}

void stTakePrize(SettlementDraft& d, const SettleLabourLine& l)
{
    // The rebate is kept as a labour line with a negative fee, while Client_Prize holds the
    // positive amount: a fee of -50 gives 50. A zero fee leaves Client_Prize as it was.
    if (l.isRebate() && stNum(l.Work_Fee) != 0)
        d.Client_Prize = Fmt::FormatAmtPlain(-stNum(l.Work_Fee));
}

// The saved labour's reads share their columns 1..9: item, name, hours, fee before discount,
// discount, fee, commission, repairer, remark (tables: s bSettle, a aOutMemo, m aMaterial).
const QString kLabourColumns = QStringLiteral("%1.Material_ID,m.Material_Name,");

SettleLabourLine stLabourLine(const QSqlQuery& q)
{
    // Column 0 belongs to the callers, which select Work_Price or Out_Tax there. A select that
    // feeds this function has to keep columns 1 to 9 in place.
    SettleLabourLine l;
    l.Material_ID = q.value(1).toString().trimmed();
    l.Material_Name = q.value(2).toString().trimmed();
    l.Work_Time = stQtyText(q.value(3));
    l.Retail_Price = stPlainAmt(q.value(4));
    l.Out_Agio = stQtyText(q.value(5));
    l.Work_Fee = stPlainAmt(q.value(6));
    l.Fix_Per = stQtyText(q.value(7));
    l.Fix_Man = q.value(8).toString().trimmed();
    l.Remark = q.value(9).toString().trimmed();
    return l;
}

// If bSettle holds service lines for the settlement, they are the source, with tax and order
// numbers added from aOutMemo. Otherwise the labour is rebuilt from aOutMemo alone, where hours,
// commission percentage and repairer come back blank.
bool stLoadSavedLabour(SettlementDraft& d, const QString& unit)
{
    const QString count = stReadOne(QStringLiteral("select count(*) from bSettle where ComUnit_ID=? and Settle_No=?") + stFwFilter("="),
                                  {unit, d.OutBase_No});
    if (!count.isEmpty() && count != QLatin1String("0")) {
        const QString tax = stReadOne(QStringLiteral("select") + SQLLang.TopWord
                                        + QStringLiteral("1 Out_Tax from aOutMemo where ComUnit_ID=? and OutBase_No=?"),
                                    {unit, d.OutBase_No});
        d.Out_Tax = tax.isEmpty() ? QString() : Fmt::FormatNum(tax);
        // The sales-out rows of the labour, by item, in one read.
        QHash<QString, QString> orders;
        if (!stEachRow(QStringLiteral("select Material_ID,Order_ID from aOutMemo where ComUnit_ID=? and OutBase_No=?") + stFwFilter("="),
                     {unit, d.OutBase_No}, [&](const QSqlQuery& q) {
                         const QString id = q.value(0).toString().trimmed();
                         // If an item occurs in several rows, the first one read supplies its
                         // order number.
                         if (!orders.contains(id))
                             orders.insert(id, stOrderText(q.value(1)));
                     }))
            return false;
        bool first = true;
        return stEachRow(QStringLiteral("select s.Work_Price,") + kLabourColumns.arg(QStringLiteral("s"))
                             + QStringLiteral("s.Work_Time,s.Retail_Price,s.Out_Agio,s.UnitPrice,s.Fix_Per,s.Fix_Man,s.Row_Remark "
                                              "from bSettle s left outer join aMaterial m on m.Material_ID=s.Material_ID "
                                              "where s.ComUnit_ID=? and s.Settle_No=?")
                             + stFwFilter("=", QStringLiteral("s.Material_ID")) + QStringLiteral(" order by s.RowNo"),
                         {unit, d.OutBase_No}, [&](const QSqlQuery& q) {
                             // The hourly price applies to the whole settlement, so the first
                             // line's value is enough.
                             if (first)
                                 d.Work_Price = stQtyText(q.value(0));
                             first = false;
                             SettleLabourLine l = stLabourLine(q);
                             // An item without a sales-out row gets an empty Order_ID here and so
                             // counts as not yet booked.
                             l.Order_ID = orders.value(l.Material_ID);
                             stTakePrize(d, l);
                             d.Labour << l;
                         });
    }
    bool first = true;
    // The null casts hold the places of hours, percentage and repairer, so that stLabourLine finds
    // the other columns where it expects them. Order_ID follows as column 10.
    return stEachRow(QStringLiteral("select a.Out_Tax,") + kLabourColumns.arg(QStringLiteral("a"))
                         + QStringLiteral("cast(null as float),a.Retail_Price,a.Out_Agio,a.Out_UnitPrice,cast(null as float),"
                                          "cast(null as varchar(20)),a.Row_Remark,a.Order_ID from aOutMemo a "
                                          "left outer join aMaterial m on m.Material_ID=a.Material_ID "
                                          "where a.ComUnit_ID=? and a.OutBase_No=?")
                         + stFwFilter("=", QStringLiteral("a.Material_ID")) + QStringLiteral(" and a.PerOut_Num<>0 order by a.RowNo"),
                     {unit, d.OutBase_No}, [&](const QSqlQuery& q) {
                         if (first)
                             d.Out_Tax = stQtyText(q.value(0));
                         first = false;
                         SettleLabourLine l = stLabourLine(q);
                         l.Order_ID = stOrderText(q.value(10));
                         stTakePrize(d, l);
                         d.Labour << l;
                     });
}

void stLoadSavedHeader(SettlementDraft& d, const QString& unit)
{
    d.OReal_Amt = Fmt::FormatAmt(stReadOne(QStringLiteral("select OReal_Amt from aOutMemo where OutBase_No=? and ComUnit_ID=? and RowNo=1"),
                                         {d.OutBase_No, unit}));
    QStringList h = stFirstRowTexts(QStringLiteral("select Settle_Date,Work_Man,AmtMode_ID from aOutMemo where ComUnit_ID=? and Fix_No=?"),
                                  {unit, d.Fix_No}, 3);
    h.resize(3);
    // The first ten characters drop a time part: "2024-03-05T10:20:30" becomes "2024-03-05". An
    // unreadable date, or one in 1900 or earlier, counts as not set and gives way to LogDateValue.
    const QDate date = Fmt::StrToDateDef(h[0].left(10));
    d.Settle_Date = date.isValid() && date.year() > 1900 ? date : Fmt::LogDateValue;
    d.Work_Man = h[1];
    d.AmtMode_ID = h[2];
    QStringList s = stFirstRowTexts(QStringLiteral("select Settle_SignMan,Settle_Remark,OutFac_ChkMan,Settle_CashMan from bSettle "
                                                 "where ComUnit_ID=? and Settle_No=? and RowNo=1"),
                                  {unit, d.OutBase_No}, 4);
    s.resize(4);
    d.Settle_SignMan = s[0];
    d.Settle_Remark = s[1];
    d.OutFac_ChkMan = s[2];
    d.Settle_CashMan = s[3];
    // The received amount was replaced above, after the totals had been computed, so the balance
    // has to be worked out again.
    RecalcOwe(d);
}

} // namespace

bool SettleLabourLine::isRebate() const
{
    // Both tests are needed: a part that happens to carry the rebate's name is not a rebate. The
    // prefix is matched in capitals and without trimming.
    return Material_Name.trimmed() == kClientPrizeName && Material_ID.startsWith(QLatin1String("FW"));
}

double SettlementDraft::tax() const { return stNum(Out_Tax); }
double SettlementDraft::prize() const { return stNum(Client_Prize); }

SettleCalcOptions SettleCalcOptions::fromSysPara() { return {stYes(SysPara.AccDefAmt), false}; }

// Works on copies of the lines and writes them back after the last check has passed, so a returned
// error text leaves the draft unchanged. With edited false, as after a load, untaxed work-hour
// fees keep their stored value instead of being recomputed.
QString RecalcTotals(SettlementDraft& d, bool edited, const SettleCalcOptions& opt)
{
    const double tax = d.tax();
    // A tax of 6 gives a factor of 1.06.
    const double rate = tax * 0.01 + 1;
    QList<SettleLabourLine> labour = d.Labour;
    double fees = 0, hours = 0, before = 0;
    // Starts from the present state, so a draft with no labour line besides the rebate keeps its
    // column setting.
    bool preTax = d.LabourPreTaxShown;
    for (SettleLabourLine& l : labour) {
        if (!l.named())
            continue;
        if (!Fmt::NumWithinLimit(l.Work_Fee))
            return QStringLiteral("工时费录入错误！");
        // The rebate is an amount taken off: neither taxed nor priced from hours.
        if (l.isRebate()) {
            fees += stNum(l.Work_Fee);
            continue;
        }
        if (!d.WorkHourMode) {
            preTax = tax > 0;
            if (tax > 0) {
                // The entered fee is saved as the price before tax on the first taxed pass only.
                // With tax 6, a fee of 100 becomes 106 and the price stays 100; the next pass
                // computes 106 again instead of taxing 106.
                if (l.Retail_Price.trimmed().isEmpty())
                    l.Retail_Price = l.Work_Fee;
                l.Work_Fee = Fmt::FormatAmtPlain(stNum(l.Retail_Price) * rate);
            }
        } else {
            // Price 7 and 3 hours give 21 before discount; a discount of 0.85 makes the fee 17.85,
            // and tax 6 raises it to 18.921 before formatting.
            const double retail = stNum(d.Work_Price) * stNum(l.Work_Time);
            l.Retail_Price = Fmt::FormatAmtPlain(retail);
            hours += stNum(l.Work_Time);
            if (tax > 0)
                l.Work_Fee = Fmt::FormatAmtPlain(retail * stNum(l.Out_Agio) * rate);
            else if (edited)
                l.Work_Fee = Fmt::FormatAmtPlain(retail * stNum(l.Out_Agio));
            before += retail;
        }
        fees += stNum(l.Work_Fee);
    }
    QList<SettlePartLine> parts = d.Parts;
    double qty = 0, amt = 0;
    for (SettlePartLine& p : parts) {
        if (!p.named())
            continue;
        if (!Fmt::NumWithinLimit(p.UnitPrice))
            return QStringLiteral("单价录入错误！");
        // With tax, the price is always derived from Retail_Price, so repeated passes do not
        // compound it. Without tax, the entered price stands.
        if (tax > 0)
            p.UnitPrice = Fmt::FormatAmtPlain(stNum(p.Retail_Price) * rate);
        // The price is read back from its formatted text, so the line amount agrees with the price
        // on show. The sum adds the products before they are formatted.
        const double a = stNum(p.Num) * stNum(p.UnitPrice);
        p.Amt = Fmt::FormatAmtPlain(a);
        qty += stNum(p.Num);
        amt += a;
    }
    // From here on nothing can fail, so lines, flags and totals change together.
    d.Labour = labour;
    d.Parts = parts;
    d.LabourPreTaxShown = !d.WorkHourMode && preTax;
    d.PartsPreTaxShown = tax > 0;
    d.SumFee = Fmt::FormatAmt(fees);
    if (d.WorkHourMode) {
        d.SumWorkTime = Fmt::FormatNum(hours);
        d.SumRetail_Price = Fmt::FormatAmt(before);
    }
    d.NumSum = Fmt::FormatNum(qty);
    d.Amt = Fmt::FormatAmt(amt);
    const double should = fees + amt;
    d.OShould_Amt = Fmt::FormatAmt(should);
    // The rebate line is already in fees as a negative amount, so adding the prize gives the total
    // before the rebate: labour 300, parts 200 and rebate 50 make 450 due and 500 before it.
    d.OPreShould_Amt = Fmt::FormatAmt(should + d.prize());
    // The received amount follows the total due only while a settlement that is not being modified
    // is edited without the AccDefAmt setting. In the other cases an entered or stored amount must
    // not be overwritten.
    if (!opt.saving && !opt.accDefAmt && d.EditMode != u'E')
        d.OReal_Amt = d.OShould_Amt;
    RecalcOwe(d);
    return QString();
}

// Both amounts are taken from their texts, so the balance matches the figures shown; it turns
// negative when more was received than is due.
void RecalcOwe(SettlementDraft& d) { d.Owe_Amt = Fmt::FormatAmt(stNum(d.OShould_Amt) - stNum(d.OReal_Amt)); }

QString TaxChanged(SettlementDraft& d, const SettleCalcOptions& opt)
{
    // When the tax is cleared, the fees still contain it and RecalcTotals would take them as
    // entered. The first line serves as the probe: a fee of 106 above a price of 100 shows that
    // tax is included, and the named lines then go back to their price before tax.
    if (d.Out_Tax.trimmed().isEmpty() && !d.Labour.isEmpty()) {
        const SettleLabourLine& first = d.Labour.first();
        if (stNum(first.Retail_Price) > 0 && stNum(first.Work_Fee) > stNum(first.Retail_Price))
            for (SettleLabourLine& l : d.Labour)
                if (!l.Material_ID.trimmed().isEmpty() && l.named())
                    l.Work_Fee = l.Retail_Price;
    }
    return RecalcTotals(d, true, opt);
}

QString ApplyClientPrize(SettlementDraft& d, const QString& prizeId, const SettleCalcOptions& opt)
{
    const double prize = d.prize();
    const QString fee = Fmt::FormatAmtPlain(-prize);
    // Looks for a rebate line that is already there; the first match is updated and the function
    // returns, so no second one is added.
    for (SettleLabourLine& l : d.Labour) {
        if (l.Material_ID != prizeId || l.Material_Name.trimmed() != kClientPrizeName)
            continue;
        // In a new settlement the line is emptied, so a rebate of 0 leaves a blank row. In other
        // modes the row keeps its item and loses only its fee.
        if (d.EditMode == u'A') {
            l.Material_ID.clear();
            l.Material_Name.clear();
        }
        l.Work_Fee.clear();
        if (prize != 0) {
            l.Material_ID = prizeId;
            l.Material_Name = kClientPrizeName;
            l.Work_Fee = fee;
        }
        return RecalcTotals(d, true, opt);
    }
    if (prize != 0) {
        // A blank last row is reused; a new one is added only if the last row already holds an
        // item or there are no rows.
        if (d.Labour.isEmpty() || !d.Labour.last().Material_ID.trimmed().isEmpty())
            d.Labour << SettleLabourLine{};
        SettleLabourLine& l = d.Labour.last();
        l.Material_ID = prizeId;
        l.Material_Name = kClientPrizeName;
        l.Work_Fee = fee;
    }
    return RecalcTotals(d, true, opt);
}

bool PrizeTotalsShown(const SettlementDraft& d) { return d.prize() != 0; }

QString ShouldAmtLabel(const SettlementDraft& d)
{
    return PrizeTotalsShown(d) ? QStringLiteral("返利后应收") : QStringLiteral("应收合计");
}

QString DefaultAgio(const QString& settleAgio)
{
    // The small threshold stands in for a comparison with zero, so a setting of 0 or below also
    // gives 0.85.
    return stNum(settleAgio) > 0.0000001 ? settleAgio.trimmed() : QStringLiteral("0.85");
}

QString DefaultWorkPrice(const QString& settleWorkPrice)
{
    // Only a blank setting falls back to 7; unlike in DefaultAgio, an explicit 0 is kept.
    return settleWorkPrice.trimmed().isEmpty() ? QStringLiteral("7") : settleWorkPrice.trimmed();
}

bool LabourCellSelectable(const SettlementDraft& d, int column, int row, bool browsing, bool settleVis)
{
    if (browsing || row < 0 || row >= d.Labour.size())
        return false;
    const SettleLabourLine& l = d.Labour.at(row);
    // The rebate line is closed as a whole because its amount comes from Client_Prize through
    // ApplyClientPrize.
    if (l.isRebate() || column == kLabourOrderId || column == kLabourItemId)
        return false;
    const bool taxed = d.tax() > 0;
    // Only the input side of the tax calculation is open: the price before tax when there is tax,
    // the fee when there is none. RecalcTotals would overwrite an entry on the other side.
    if ((column == kLabourRetail && !taxed) || (column == kLabourFee && taxed))
        return false;
    // While modifying, a line with an Order_ID keeps its item; its other cells still follow the
    // rules above.
    if (column == kLabourName && (!settleVis || (d.EditMode == u'E' && !l.Order_ID.isEmpty())))
        return false;
    return true;
}

bool PartCellSelectable(const SettlementDraft& d, int column, int row, bool browsing, bool settleVis)
{
    if (browsing || row < 0 || row >= d.Parts.size())
        return false;
    const SettlePartLine& p = d.Parts.at(row);
    if (column == kPartOrderId || column == kPartId || column == kPartAmt)
        return false;
    // A part with an Order_ID keeps its item in any mode, though quantity and price may remain
    // open.
    if (column == kPartName && !p.Order_ID.isEmpty())
        return false;
    // With tax, RecalcTotals computes this price from the one before tax, so typing here would be
    // lost.
    if (column == kPartPrice && d.tax() > 0)
        return false;
    if (!settleVis && (column == kPartName || column == kPartNum))
        return false;
    return true;
}

QString LabourDeleteRefusal(const SettlementDraft& d, int row)
{
    // Empty means the row may go; a row number out of range also gives no refusal.
    return row >= 0 && row < d.Labour.size() && !d.Labour.at(row).Order_ID.isEmpty() ? QStringLiteral("当前行已结算过，不能删除！")
                                                                                     : QString();
}

QString PartDeleteRefusal(const SettlementDraft& d, int row)
{
    return row >= 0 && row < d.Parts.size() && !d.Parts.at(row).Order_ID.isEmpty() ? QStringLiteral("当前行已出过库，不能删除！")
                                                                                   : QString();
}

bool LoadOrder(SettlementDraft& d, const QString& unit, const QString& fixNo)
{
    d.Debts.clear();
    d.Fix_No = fixNo.trimmed();
    const QString state = stReadOne(QStringLiteral("select CurState from bCarFix where ComUnit_ID=? and Fix_No=?"), {unit, d.Fix_No});
    // Any state other than "O", an empty answer included, is handled as a direct settlement.
    d.DirectSettle = state != QLatin1String("O");
    if (!d.DirectSettle) {
        d.CurStateWord = QStringLiteral("已领料");
        d.StorePos_ID = stReadOne(QStringLiteral("select") + SQLLang.TopWord
                                    + QStringLiteral("1 OStorePos_ID from aOutMemo where ComUnit_ID=? and Fix_No=?"),
                                {unit, d.Fix_No});
    } else {
        // A direct settlement takes the unit's first store by StorePos_ID instead of the one the
        // order's sales-out rows name.
        d.CurStateWord = QStringLiteral("直接结算");
        d.StorePos_ID = stReadOne(QStringLiteral("select") + SQLLang.TopWord
                                    + QStringLiteral("1 StorePos_ID from aStorePos where ComUnit_ID=? order by StorePos_ID"),
                                {unit});
    }
    if (d.StorePos_ID.isEmpty())
        d.StorePos_ID = QStringLiteral("1");
    return LoadSettle(d, QLatin1Char('A'), unit);
}

// Fix_No has to be set by the caller. On false the draft is only partly filled, because the lines
// are cleared at the start and the reads before the failed one have already written their fields.
bool LoadSettle(SettlementDraft& d, QChar mode, const QString& unit)
{
    d.Labour.clear();
    d.Parts.clear();
    // A date already chosen is kept. It has to be valid by now, since a new settlement number is
    // asked for by this date below.
    if (!d.Settle_Date.isValid())
        d.Settle_Date = Fmt::LogDateValue;
    stLoadHeader(d, unit);
    d.Debts = LoadClientOwe(unit, d.Client_ID);
    stApplyClientType(d);
    // A new settlement takes its labour from the repair order. Saved labour is read further down,
    // because it needs OutBase_No.
    if (mode == u'A' && !stLoadOrderLabour(d, unit))
        return false;
    QStringList out = stFirstRowTexts(QStringLiteral("select OutBase_No,AmtMode_ID from aOutMemo where ComUnit_ID=? and Fix_No=?"),
                                    {unit, d.Fix_No}, 2);
    // An order that already has sales-out rows keeps their number; a new number is requested only
    // when it has none.
    if (!out.isEmpty()) {
        d.OutBase_No = out[0];
        d.AmtMode_ID = out[1];
    } else {
        QString next;
        TMVarsSql::GetSqlValue(TDBVarNumbering::NewOutNoSql(d.Settle_Date), next);
        d.OutBase_No = next.trimmed();
    }
    if (!stLoadParts(d, mode, unit))
        return false;
    if (mode == u'E' && !stLoadSavedLabour(d, unit))
        return false;
    // Passing edited as false keeps saved work-hour fees from being recomputed when there is no
    // tax.
    RecalcTotals(d, false);
    // Has to follow RecalcTotals, which may set the received amount to the total due; the stored
    // amount then replaces it.
    if (mode == u'E')
        stLoadSavedHeader(d, unit);
    return true;
}

QString ClientOweSql()
{
    // Binds the unit and then the client. Restricting to RowNo 1 takes one row of a settlement,
    // and the test for a balance other than 0 also lets overpaid ones through. "order by 8" sorts
    // by the eighth column, Owe_Amt.
    return QStringLiteral("select ct.ClientType_Name,a.Client_ID2,a.Client_Name,a.Client_Property,a.Settle_Date,a.Work_Man,"
                          "a.OutBase_No,a.OShould_Amt-a.OReal_Amt as Owe_Amt from aOutMemo a "
                          "left outer join cClientType ct on ct.ClientType_ID=a.ClientType_ID "
                          "where a.ComUnit_ID=? and a.Client_ID2=? and a.RowNo=1 and a.OShould_Amt-a.OReal_Amt<>0 "
                          "order by 8,a.Settle_Date");
}

QList<ClientOweRow> LoadClientOwe(const QString& unit, const QString& clientId)
{
    QList<ClientOweRow> rows;
    // Without a client there is nothing to look up; running the query with a blank id could list
    // settlements stored without a client.
    if (clientId.trimmed().isEmpty())
        return rows;
    stEachRow(ClientOweSql(),
            {unit, clientId.trimmed()}, [&](const QSqlQuery& q) {
                ClientOweRow r;
                r.ClientType_Name = q.value(0).toString().trimmed();
                r.Client_ID2 = q.value(1).toString().trimmed();
                r.Client_Name = q.value(2).toString().trimmed();
                r.Client_Property = q.value(3).toString().trimmed();
                const QDate date = q.value(4).toDate();
                // A date in 1900 or earlier counts as not set and becomes a null date.
                r.Settle_Date = date.isValid() && date.year() > 1900 ? date : QDate();
                r.Work_Man = q.value(5).toString().trimmed();
                r.OutBase_No = q.value(6).toString().trimmed();
                r.Owe_Amt = q.value(7).toDouble();
                rows << r;
            });
    return rows;
}

double FinanceReceived(const QString& unit, const QString& outBaseNo)
{
    // In SQL a sum over no rows is null, so the value is taken as text and parsed by stNum.
    return stNum(stReadOne(QStringLiteral("select sum(sReal_Amt) from aShouldGet where ComUnit_ID=? and OutListNo=?"), {unit, outBaseNo}));
}

QString SettleItemFilter(bool service) { return stFwFilter(service ? "=" : "<>"); }

bool FindSettleItem(const QString& typed, bool service, SettleItem& item)
{
    // A bound pattern may not be longer than the column (120).
    const QString pattern = QLatin1Char('%') + typed.trimmed().left(118) + QLatin1Char('%');
    // There is no sort order, so if several names contain the typed text, the database decides
    // which one is returned.
    QStringList row = stFirstRowTexts(QStringLiteral("select") + SQLLang.TopWord
                                          + QStringLiteral("1 Material_ID,Material_Name,mFix_Per from aMaterial where Material_Name like ?")
                                          + stFwFilter(service ? "=" : "<>"),
                                      {pattern}, 3);
    // The item is filled only after this test, so the caller's item stays as it was when nothing
    // matches.
    if (row.size() < 3 || row[1].isEmpty())
        return false;
    item.Material_ID = row[0];
    item.Material_Name = row[1];
    item.Fix_Per = row[2].isEmpty() ? QString() : Fmt::FormatNum(row[2]);
    return true;
}

} // namespace repair
