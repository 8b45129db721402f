/*
 * Keeps the amounts of a case record's draft consistent and decides what its grids let the user
 * change. Numbers live in the draft as formatted text, so each step parses the text, computes and
 * formats again. A Chinese or Western recalculation sets its row amounts and sums, copies the sums
 * into the fixed fee rows and then adds up the fee grid, in that order. The Fill functions for
 * picked goods change just the one row, so the caller has to recalculate afterwards.
 */
#include "clinic/recipecalc.h"

#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"

namespace clinic {

namespace {

bool recOn(const QString& flag) { return flag.trimmed() == QLatin1String("Y"); }

double num(const QString& text) { return TMVarsFormat::SafeStrToFloat(text); }

// Row counts from 1. Missing rows are appended with their numbers first, so the index is valid.
// The returned reference may not survive a later growth of the list; finish with one row before
// asking for the next.
RecFeeLine& feeRow(RecRecipeDraft& d, int row)
{
    while (d.fee.size() < row) {
        RecFeeLine l;
        l.row = int(d.fee.size()) + 1;
        d.fee.append(l);
    }
    return d.fee[row - 1];
}

} // namespace

RecipeCalcOptions RecipeCalcOptions::fromSysPara()
{
    RecipeCalcOptions o;
    o.notGHFee = recOn(SysPara.ReciNotGHFee);
    o.hideDefOutNum = recOn(SysPara.HideDefOutNum);
    o.preRePrice = recOn(SysPara.ReciPreRePrice);
    // Stores the function, not its result, so building the options does not read the price from
    // the database.
    o.regFeePrice = &RegFeeDictionaryPrice;
    return o;
}

QString RegFeeDictionaryPrice()
{
    return TMVarsSql::SqlText(QStringLiteral("select Retail_Price from aMaterial where Material_ID=?"),
                              {QString::fromLatin1(kRegFeeId)});
}

// Looks for the first "mg", "g" and "ml", case-sensitively. In "10mg/2ml" they stand at 2, 3 and
// 6, so neither g nor ml comes before mg and the result is "ml". In "2ml:10mg" ml at 1 comes
// before mg at 6, which gives "mg". "0.5g/10ml" has no "mg", so the first branch answers "g".
QString DoseUnitFromSpec(const QString& spec)
{
    const qsizetype mg = spec.indexOf(QLatin1String("mg"));
    const qsizetype g = spec.indexOf(QLatin1Char('g'));
    const qsizetype ml = spec.indexOf(QLatin1String("ml"));
    if (mg < 0 || g < 0 || ml < 0) {
        if (mg >= 0)
            return QStringLiteral("mg");
        if (g >= 0)
            return QStringLiteral("g");
        if (ml >= 0)
            return QStringLiteral("ml");
        return {};
    }
    // All three occur (every "mg" holds a "g").
    if (g < mg || ml < mg)
        return QStringLiteral("mg");
    if (ml < g)
        return QStringLiteral("g");
    return QStringLiteral("ml");
}

void RecalcFeeTotal(RecRecipeDraft& d)
{
    double sum = 0;
    for (const RecFeeLine& l : std::as_const(d.fee))
        if (l.named())
            sum += num(l.Fee_Amt);
    d.SumFee_Amt3 = TMVarsFormat::FormatAmtPlain(sum);
}

void FillFixedFeeRows(RecRecipeDraft& d, const RecipeCalcOptions& opt)
{
    // Rows 1 and 2 are rewritten on each call, so the two medicine totals must be in the draft
    // before this runs.
    RecFeeLine& cn = feeRow(d, 1);
    cn.Material_ID = QString::fromLatin1(kCnFeeId);
    cn.Material_Name = QStringLiteral("中药费");
    cn.Fee_Amt = d.SumDo_Amt1;
    RecFeeLine& west = feeRow(d, 2);
    west.Material_ID = QString::fromLatin1(kWestFeeId);
    west.Material_Name = QStringLiteral("西药费");
    west.Fee_Amt = d.SumDo_Amt2;
    if (opt.notGHFee)
        return;
    RecFeeLine& reg = feeRow(d, 3);
    // Leaving here keeps an amount the user typed and also avoids reading the dictionary price
    // again on each recalculation.
    if (reg.Material_ID.trimmed() == QLatin1String(kRegFeeId))
        return;
    reg.Material_ID = QString::fromLatin1(kRegFeeId);
    reg.Material_Name = QStringLiteral("挂号费");
    reg.Fee_Amt = TMVarsFormat::FormatAmtPlain(opt.regFeePrice ? opt.regFeePrice() : QString());
}

void RecalcChineseTotals(RecRecipeDraft& d, const RecipeCalcOptions& opt)
{
    const double doses = num(d.Ji_Num);
    double numSum = 0, amtSum = 0;
    for (RecCnLine& l : d.cn) {
        if (!l.named())
            continue;
        // Each result is formatted and then parsed again for the next step, so the sums add up the
        // figures the user sees. With 10 per dose, 3 doses and a price of 0.5, the total is 30 and
        // the amount 15.
        l.Do_Num = TMVarsFormat::FormatNum(num(l.Unit_Num) * doses);
        l.Amount = TMVarsFormat::FormatAmtPlain(num(l.Do_Num) * num(l.Unit_Price));
        numSum += num(l.Do_Num);
        amtSum += num(l.Amount);
    }
    d.SumDo_Amt1 = TMVarsFormat::FormatAmtPlain(amtSum);
    d.SumDo_Num1 = TMVarsFormat::FormatNum(numSum);
    // Must follow the new 总金额, which row 1 copies, and come before the fee total, which adds that
    // row.
    FillFixedFeeRows(d, opt);
    RecalcFeeTotal(d);
}

void RecalcWesternTotals(RecRecipeDraft& d, const RecipeCalcOptions& opt)
{
    double numSum = 0, amtSum = 0;
    for (RecWestLine& l : d.west) {
        if (!l.named())
            continue;
        // The amount rests on the total quantity; the single dose in Do_Num plays no part in it.
        l.Amount = TMVarsFormat::FormatAmtPlain(num(l.Sum_Num) * num(l.Unit_Price));
        numSum += num(l.Sum_Num);
        amtSum += num(l.Amount);
    }
    d.SumDo_Amt2 = TMVarsFormat::FormatAmtPlain(amtSum);
    d.Sum_Num2 = TMVarsFormat::FormatNum(numSum);
    FillFixedFeeRows(d, opt);
    RecalcFeeTotal(d);
}

// An empty cell with a Def_Num of 6 gives 6, or "1" when hideDefOutNum is set. A cell holding "0"
// skips the dictionary, because it is not empty, and becomes "1".
QString DefaultDose(const QString& current, const QString& defNum, bool hideDefOutNum)
{
    QString dose = current.trimmed();
    if (dose.isEmpty() && !hideDefOutNum && !defNum.trimmed().isEmpty())
        dose = TMVarsFormat::FormatNum(defNum.trimmed());
    if (dose.isEmpty() || dose == QLatin1String("0"))
        dose = QStringLiteral("1");
    return dose;
}

QString DefNumOf(const QString& materialId)
{
    return TMVarsSql::SqlText(QStringLiteral("select Def_Num from aMaterial where Material_ID=?"), {materialId.trimmed()});
}

namespace {

// With preRePrice the price stays empty, and Enter on that empty price cell then leads to picking
// a batch (see RecipeEnterStep).
QString pickedPrice(const PickedGoods& g, const RecipeCalcOptions& opt)
{
    return opt.preRePrice ? QString() : TMVarsFormat::FormatAmtPlain(g.Retail_Price);
}

// The goods columns a picked item gives a Chinese or Western row.
template <class Line>
void fillPickedGoods(Line& l, const PickedGoods& g, const RecipeCalcOptions& opt)
{
    l.ScanNo = g.Bar_No;
    l.Material_ID = g.Material_ID;
    l.Material_Name = g.Material_Name;
    l.Material_Pattern = g.Material_Pattern;
    l.MaterialUnit_Name = g.MaterialUnit_Name;
    l.Unit_Price = pickedPrice(g, opt);
}

} // namespace

void FillCnLine(RecCnLine& l, const PickedGoods& g, const RecRecipeDraft& d, const RecipeCalcOptions& opt, bool fixedDose)
{
    fillPickedGoods(l, g, opt);
    // Dose, total and amount must be set in this order, since each is computed from the one
    // before; the number of doses comes from the draft.
    l.Unit_Num = fixedDose ? QStringLiteral("1") : DefaultDose(l.Unit_Num, g.Def_Num, opt.hideDefOutNum);
    l.Do_Num = TMVarsFormat::FormatNum(num(l.Unit_Num) * num(d.Ji_Num));
    l.Amount = TMVarsFormat::FormatAmtPlain(num(l.Do_Num) * num(l.Unit_Price));
}

void FillWestLine(RecWestLine& l, const PickedGoods& g, const RecipeCalcOptions& opt, bool fixedDose)
{
    fillPickedGoods(l, g, opt);
    // The single dose and its unit are filled here, while Sum_Num and Amount keep what the row
    // held.
    l.Do_Num = fixedDose ? QStringLiteral("1") : DefaultDose(l.Do_Num, g.Def_Num, opt.hideDefOutNum);
    l.DoNum_Unit = DoseUnitFromSpec(g.Material_Pattern);
}

void FillFeeLine(RecFeeLine& l, const PickedGoods& g)
{
    l.ScanNo = g.Bar_No;
    l.Material_ID = g.Material_ID;
    l.Material_Name = g.Material_Name;
    l.Fee_Amt = TMVarsFormat::FormatAmtPlain(g.Retail_Price);
}

QString FeeRowEditRefusal(int row)
{
    return row >= 1 && row <= 3 ? QStringLiteral("前三行不能编辑！") : QString();
}

QString FeeRowDeleteRefusal(int row)
{
    return row >= 1 && row <= 3 ? QStringLiteral("前三行不能删除！") : QString();
}

// The fixed fees are found by position, so no insert may push one down. Inserting before a fixed
// row would move it; inserting after the last fixed row is harmless. That last row is 2 with
// notGHFee, so only row 1 refuses an insert after it; otherwise it is 3, and rows 1 and 2 refuse.
QString FeeRowInsertRefusal(int row, bool before, bool notGHFee)
{
    if (before) {
        if (notGHFee)
            return row >= 1 && row <= 2 ? QStringLiteral("前两行不能向前插入行！") : QString();
        return row >= 1 && row <= 3 ? QStringLiteral("前三行不能向前插入行！") : QString();
    }
    if (notGHFee)
        return row == 1 ? QStringLiteral("前一行不能向后插入行！") : QString();
    return row >= 1 && row <= 2 ? QStringLiteral("前两行不能向后插入行！") : QString();
}

bool CellSelectable(RecGrid grid, int column, int row, bool browsing, bool modify, bool stored, bool notGHFee)
{
    if (browsing || column < 1 || row < 1)
        return false;
    switch (grid) {
    case RecGrid::Chinese:
        if (column == cncol::Name || column == cncol::DoNum || column == cncol::Amount || column == cncol::Pattern
            || column == cncol::Unit)
            return false;
        break;
    case RecGrid::Western:
        if (column == westcol::Name || column == westcol::Amount || column == westcol::Pattern || column == westcol::Unit)
            return false;
        break;
    case RecGrid::Fee:
        if (column == feecol::Name)
            return false;
        // The two medicine fees are computed, so of their cells only those past the amount, such
        // as the remark, stay open.
        if (row <= 2 && column <= feecol::Amount)
            return false;
        // The registration fee's item is fixed, but its amount stays open, which is why
        // FillFixedFeeRows does not overwrite a placed row.
        if (row == 3 && !notGHFee && column <= feecol::FeeId)
            return false;
        break;
    }
    // The goods (fee) number column is 3 and the scan column 2 in every grid.
    if (modify && stored && (column == cncol::Scan || column == cncol::GoodsId))
        return false;
    return true;
}

} // namespace clinic
