/*
 * Loads goods or service prices into a table of texts, recomputes derived prices and totals,
 * applies batch formulas, checks the rows and writes them back as one batch. Row 0 holds the
 * titles and the records start at row 1; numbers are parsed from the cell text each time they are
 * needed. PriceSetOptions is a snapshot of system parameters and operator rights that decides
 * which columns show, which derived prices are computed and some of the checks. CheckPriceRows has
 * to come before SavePriceRows, because the save asks no questions and reports no faulty cell.
 */
#include "masterdata/priceset.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/gbk.h"
#include "core/operator.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace masterdata {

namespace {

// Only a capital "Y" counts as yes; an empty value or "y" is no.
bool priceParaYes(const QString& v) { return v == QLatin1String("Y"); }

// The load statement's fields in order, with the grid column each fills.
struct PriceLoadField {
    const char* field;
    int col;
};
// This one list drives both the select list and the reading by position, so a field is added in
// one place and the two cannot drift apart. Unit and colour are loaded as names, not codes;
// SavePriceRows turns them back into ids.
const PriceLoadField kPriceLoadFields[] = {
    {"Material_ID", kPsId},         {"Material_Name", kPsName},       {"MaterialUnit_Name", kPsUnit},
    {"Material_Pattern", kPsPattern}, {"Color_Name", kPsColor},       {"Create_Addr", kPsAddr},
    {"Bar_No", kPsBar},             {"Cost_Price", kPsCost},          {"Retail_Price", kPsRetail},
    {"Job_Price", kPsJob},          {"Lowest_Num", kPsLowestNum},     {"Top_Num", kPsTopNum},
    {"M_Weight", kPsWeight},        {"mFix_Per", kPsFixPer},          {"First_Price", kPsFirst},
    {"Lowest_Amt", kPsLowestAmt},   {"Def_Num", kPsDefNum},           {"Valid_Year", kPsValid},
    {"MidPack_Num", kPsMidPack},    {"Pack_Num", kPsPack},            {"In_Agio", kPsAgio},
    {"Work_Price", kPsWork},        {"RetailPrice_Per", kPsRetailPer}, {"SelfDef_No", kPsSelfDef},
    {"Mate_ScoreRate", kPsScoreRate}, {"Mate_ScoreFix", kPsScoreFix}, {"Mate_PrizeFix", kPsPrizeFix},
    {"SellerLow_Price", kPsSellerLow}, {"CertValidDate", kPsCertDate},
};

// This test and the next rest on the order of the column constants. Inserting or moving a constant
// can change how a column is formatted on loading.
bool priceMoneyCol(int col) { return col >= kPsFirst && col <= kPsLowestAmt; }
// The validity months are kept as text although their column role is Integer, so they show as
// stored and skip number formatting.
bool priceTextCol(int col)
{
    return col <= kPsBar || col == kPsValid || col == kPsSelfDef || col == kPsCertDate;
}

} // namespace

// Parameters that hide something are negated: left empty, they keep their column visible, while an
// empty View parameter keeps its column hidden. The values are copied, so a later change of
// parameter or right needs a new snapshot.
PriceSetOptions PriceSetOptions::current(bool service)
{
    PriceSetOptions o;
    o.goodsWord = SysPara.GoodsTitle;
    o.originTitle = SysPara.OriginTitle;
    o.createAddr = priceParaYes(SysPara.ViewCreate_Addr);
    o.color = !priceParaYes(SysPara.HideColor);
    o.bar = priceParaYes(SysPara.ScanBar);
    o.firstPrice = priceParaYes(SysPara.ViewFirstPrice);
    o.lowestPrice = priceParaYes(SysPara.ViewLowestPrice);
    o.weight = !priceParaYes(SysPara.HideWeight);
    o.pack = priceParaYes(SysPara.BreakToTiny);
    o.midPack = priceParaYes(SysPara.ViewPack);
    o.valid = priceParaYes(SysPara.ViewValid_Date);
    o.defNum = !priceParaYes(SysPara.HideDefOutNum);
    o.viewInAgio = priceParaYes(SysPara.ViewInAgio);
    o.inIsJobAgio = priceParaYes(SysPara.InIsJobAgio);
    o.perRetail = priceParaYes(SysPara.PerRetailPrice);
    o.selfDef = priceParaYes(SysPara.SelfDef);
    o.sellorRate = !priceParaYes(SysPara.HideSellorRate);
    o.sellorFix = !priceParaYes(SysPara.HideSellorFix);
    o.scoreRate = priceParaYes(SysPara.EverySRate);
    o.sellerLow = priceParaYes(SysPara.SellerLowPrice);
    o.p1 = CurOperator.Power_P1;
    o.p2 = CurOperator.Power_P2;
    o.p3 = CurOperator.Power_P3;
    o.p4 = CurOperator.Power_P4;
    o.wm = CurOperator.Power_WM;
    o.service = service;
    return o;
}

// Titles, roles and visibility are set by column constant, so the order of the calls does not
// matter. A hidden column still exists: LoadPriceTable fills it and SavePriceRows writes it, so
// hiding one loses no data.
QVector<shared::BatchColumn> PriceSetColumns(const PriceSetOptions& o)
{
    using shared::BatchRole;
    QVector<shared::BatchColumn> c(kPsCols);
    auto col = [&](int i, const QString& title, const char* db, BatchRole role, bool visible) {
        c[i].title = title;
        c[i].dbColumn = QString::fromLatin1(db);
        c[i].role = role;
        c[i].visible = visible;
    };
    col(kPsId, o.goodsWord + QStringLiteral("编号"), "Material_ID", BatchRole::Key, true);
    col(kPsName, o.goodsWord + QStringLiteral("名称"), "Material_Name", BatchRole::Plain, true);
    col(kPsPattern, QStringLiteral("规格型号"), "Material_Pattern", BatchRole::Plain, true);
    col(kPsUnit, QStringLiteral("单位"), "Material_Unit", BatchRole::CodeName, true);
    col(kPsAddr, o.originTitle, "Create_Addr", BatchRole::Plain, o.createAddr);
    col(kPsColor, QStringLiteral("颜色"), "Color_ID", BatchRole::CodeName, o.color);
    col(kPsBar, QStringLiteral("条码号"), "Bar_No", BatchRole::Plain, o.bar);
    // Parameter and right must both allow this column: with ViewFirstPrice "Y" but no P1 it stays
    // hidden.
    col(kPsFirst, QStringLiteral("首批进价"), "First_Price", BatchRole::Decimal, o.firstPrice && o.p1);
    col(kPsCost, QStringLiteral("进货价"), "Cost_Price", BatchRole::Decimal, o.p1);
    col(kPsRetail, QStringLiteral("零售价"), "Retail_Price", BatchRole::Decimal, o.p2);
    col(kPsJob, QStringLiteral("批发价"), "Job_Price", BatchRole::Decimal, o.p3);
    col(kPsLowestAmt, QStringLiteral("最低售价"), "Lowest_Amt", BatchRole::Decimal, o.lowestPrice && o.p4);
    col(kPsLowestNum, QStringLiteral("库存报警下限"), "Lowest_Num", BatchRole::Decimal, true);
    col(kPsTopNum, QStringLiteral("库存报警上限"), "Top_Num", BatchRole::Decimal, true);
    col(kPsWeight, QStringLiteral("重量(kg)"), "M_Weight", BatchRole::Decimal, o.weight);
    col(kPsPack, QStringLiteral("小包装数"), "Pack_Num", BatchRole::Decimal, o.pack);
    col(kPsMidPack, QStringLiteral("中包装数"), "MidPack_Num", BatchRole::Decimal, o.midPack);
    col(kPsValid, QStringLiteral("有效期(月)"), "Valid_Year", BatchRole::Integer, o.valid);
    col(kPsDefNum, QStringLiteral("默认出库数"), "Def_Num", BatchRole::Decimal, o.defNum);
    col(kPsAgio, QStringLiteral("折扣"), "In_Agio", BatchRole::Decimal, o.agio());
    col(kPsWork, QStringLiteral("折后进货价"), "Work_Price", BatchRole::Choice, o.agio());
    col(kPsRetailPer, QStringLiteral("零售百分比"), "RetailPrice_Per", BatchRole::Decimal, o.perRetail);
    col(kPsSelfDef, QStringLiteral("自设编号"), "SelfDef_No", BatchRole::Plain, o.selfDef);
    col(kPsFixPer, QStringLiteral("提成%"), "mFix_Per", BatchRole::Decimal, o.sellorRate);
    col(kPsPrizeFix, QStringLiteral("固定提成"), "Mate_PrizeFix", BatchRole::Decimal, o.sellorFix);
    col(kPsScoreRate, QStringLiteral("积分比率"), "Mate_ScoreRate", BatchRole::Decimal, o.scoreRate);
    col(kPsScoreFix, QStringLiteral("固定积分"), "Mate_ScoreFix", BatchRole::Decimal, o.scoreRate);
    col(kPsSellerLow, QStringLiteral("提成底价"), "SellerLow_Price", BatchRole::Decimal, o.sellerLow);
    col(kPsCertDate, QStringLiteral("注册证效期"), "CertValidDate", BatchRole::Plain, true);
    for (int i : {int(kPsId), int(kPsUnit), int(kPsColor)})
        c[i].colour = Qt::darkBlue;
    for (int i : {int(kPsFirst), int(kPsCost)})
        c[i].colour = QColor(128, 0, 0);
    for (int i : {int(kPsRetail), int(kPsJob), int(kPsWork)})
        c[i].colour = QColor(0, 128, 0);
    for (int i = kPsFirst; i <= kPsLowestAmt; ++i)
        c[i].align = 1;
    for (int i : {int(kPsUnit), int(kPsColor), int(kPsRetailPer)})
        c[i].align = 2;
    // Runs last because it overrides titles and visibility set above. Within the range only the
    // retail price keeps its own visibility, which still depends on P2; columns outside the range
    // are not touched.
    if (o.service) {
        c[kPsId].title = QStringLiteral("服务项目编号");
        c[kPsName].title = QStringLiteral("服务项目名称");
        c[kPsRetail].title = QStringLiteral("服务费");
        for (int i = kPsPattern; i <= kPsRetailPer; ++i)
            if (i != kPsRetail)
                c[i].visible = false;
    }
    return c;
}

// The big type is compared even when it is empty, while the two lower levels join only when
// chosen. Big "A", mid empty and tiny "T" gives conditions on Material_BigType and
// Material_TinyType alone.
QString PriceSetCategoryCondition(const QString& big, const QString& mid, const QString& tiny)
{
    QString cond = QStringLiteral(" and Material_BigType=") + SQLLang.Quote(big) + QLatin1Char(' ');
    if (!mid.isEmpty())
        cond += QStringLiteral(" and MidType_ID=") + SQLLang.Quote(mid) + QLatin1Char(' ');
    if (!tiny.isEmpty())
        cond += QStringLiteral(" and Material_TinyType=") + SQLLang.Quote(tiny) + QLatin1Char(' ');
    return cond;
}

// "where 1=1" lets every further part begin with "and", so a condition passed in must do so too
// and may be empty. The service flag splits the view by big type FW, which keeps service items out
// of the goods list and goods out of the service list.
QString PriceSetLoadSql(const QString& condition, bool service)
{
    QStringList fields;
    for (const PriceLoadField& f : kPriceLoadFields)
        fields << QString::fromLatin1(f.field);
    return QStringLiteral(" select ") + fields.join(QLatin1Char(',')) + QStringLiteral(" from V_aMaterial where 1=1 ") + condition
           + TDBVarUnit::UseFlagSql
           + (service ? QStringLiteral(" and Material_BigType='FW' ") : QStringLiteral(" and Material_BigType<>'FW' "))
           + QStringLiteral(" order by Material_ID ");
}

bool LoadPriceTable(const QString& condition, const PriceSetOptions& o, shared::BatchTable& table,
                    const std::function<void(int, int)>& progress)
{
    const QVector<shared::BatchColumn> cols = PriceSetColumns(o);
    // Cleared before the query is opened, so a failed read returns false with only the title row
    // left in the table.
    table.cells.clear();
    QStringList titles;
    for (const shared::BatchColumn& c : cols)
        titles << c.title;
    table.cells << titles;
    QSqlQuery q(TMVarsSql::Connection());
    // The rows are read once, from first to last, so the driver need not keep them for going back.
    q.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(q, PriceSetLoadSql(condition, o.service)))
        return false;
    QVector<QStringList> rows;
    while (q.next()) {
        QStringList row(kPsCols);
        // Column 0 is the running number, counted from 1. It equals the row's index in the table,
        // because the titles take row 0.
        row[0] = QString::number(rows.size() + 1);
        int i = 0;
        for (const PriceLoadField& f : kPriceLoadFields) {
            const QVariant v = q.value(i++);
            if (priceTextCol(f.col))
                row[f.col] = v.toString().trimmed();
            else if (priceMoneyCol(f.col))
                row[f.col] = TMVarsFormat::FormatAmtPlain(v.toDouble());
            else
                row[f.col] = TMVarsFormat::FormatNum(v.toDouble());
        }
        rows << row;
    }
    table.cells << rows;
    // Called once, after the last row, with the same count twice; an empty result reports 0 of 0.
    if (progress)
        progress(int(rows.size()), int(rows.size()));
    return true;
}

// Recalculation and save both skip a row that lacks its number or its name, so a half-filled row
// adds nothing to the totals and is not written.
bool PriceRowUsed(const shared::BatchTable& table, int row)
{
    return !table.at(row, kPsId).trimmed().isEmpty() && !table.at(row, kPsName).trimmed().isEmpty();
}

// Returns the first fault in the order of this list, which differs from the column order on
// screen. With both the cost and the first price mistyped, the cost is reported.
std::optional<Fault> CheckPriceNumbers(const shared::BatchTable& table, int row)
{
    static const struct {
        int col;
        const char16_t* message;
    } cells[] = {
        {kPsCost, u"进货价录入错误！"},       {kPsRetail, u"零售价录入错误！"},     {kPsJob, u"批发价录入错误！"},
        {kPsLowestNum, u"库存报警下限录入错误！"}, {kPsTopNum, u"库存报警上限录入错误！"}, {kPsWeight, u"重量录入错误！"},
        {kPsFixPer, u"提成%录入错误！"},      {kPsPrizeFix, u"固定提成录入错误！"}, {kPsScoreRate, u"积分比率录入错误！"},
        {kPsScoreFix, u"固定积分录入错误！"}, {kPsSellerLow, u"提成底价录入错误！"}, {kPsFirst, u"首批进价录入错误！"},
        {kPsLowestAmt, u"最低售价录入错误！"}, {kPsValid, u"有效期(月)录入错误！"}, {kPsMidPack, u"中包装数录入错误！"},
        {kPsPack, u"小包装数录入错误！"},     {kPsDefNum, u"默认出库数量录入错误！"},
    };
    for (const auto& c : cells)
        if (std::optional<Fault> f = shared::CheckBatchNumber(table, row, c.col, QString::fromUtf16(c.message)))
            return f;
    return std::nullopt;
}

// Together with -= this lets one row's share be exchanged without a new pass over the table: with
// a cost total of 100 and a row going from 30 to 25, subtracting the old share and adding the new
// gives 95. Both operators must cover the same fields, or a total would drift with each exchange.
PriceTotals& PriceTotals::operator+=(const PriceTotals& o)
{
    cost += o.cost, retail += o.retail, job += o.job, lowestNum += o.lowestNum, topNum += o.topNum;
    weight += o.weight, first += o.first, lowestAmt += o.lowestAmt, midPack += o.midPack, pack += o.pack;
    rows += o.rows;
    return *this;
}

PriceTotals& PriceTotals::operator-=(const PriceTotals& o)
{
    cost -= o.cost, retail -= o.retail, job -= o.job, lowestNum -= o.lowestNum, topNum -= o.topNum;
    weight -= o.weight, first -= o.first, lowestAmt -= o.lowestAmt, midPack -= o.midPack, pack -= o.pack;
    rows -= o.rows;
    return *this;
}

std::optional<Fault> RecalcPriceRow(shared::BatchTable& table, int r, const PriceSetOptions& o, PriceTotals& t)
{
    // Cleared before anything else, so an unused row or one with a fault hands back zeros and not
    // an earlier row's figures.
    t = PriceTotals();
    if (!PriceRowUsed(table, r))
        return std::nullopt;
    if (std::optional<Fault> f = CheckPriceNumbers(table, r))
        return f;
    auto num = [&](int c) { return TMVarsFormat::SafeStrToFloat(table.at(r, c)); };
    t.rows = 1;
    t.cost = num(kPsCost);
    t.retail = num(kPsRetail);
    t.job = num(kPsJob);
    t.lowestNum = num(kPsLowestNum);
    t.topNum = num(kPsTopNum);
    t.weight = num(kPsWeight);
    t.first = num(kPsFirst);
    t.lowestAmt = num(kPsLowestAmt);
    t.midPack = num(kPsMidPack);
    t.pack = num(kPsPack);
    // The discount applies to the retail price first and to the wholesale price only when
    // viewInAgio is off, so at most one of the two fills the discounted cost. A retail price of 20
    // at 0.88 gives 17.6.
    if (o.viewInAgio)
        table.set(r, kPsWork, TMVarsFormat::FormatAmtPlain(num(kPsRetail) * num(kPsAgio)));
    else if (o.inIsJobAgio)
        table.set(r, kPsWork, TMVarsFormat::FormatAmtPlain(num(kPsJob) * num(kPsAgio)));
    // The percentage is a markup on the cost: a cost of 10 with 30 percent gives 10 * (1 + 30 /
    // 100) = 13. It replaces whatever was typed as retail price.
    if (o.perRetail)
        table.set(r, kPsRetail, TMVarsFormat::FormatAmtPlain(num(kPsCost) * (1 + num(kPsRetailPer) / 100)));
    return std::nullopt;
}

// The sums gather in a local and reach the caller only when every row passed, so a fault leaves
// the old totals standing. Rows above the faulty one already have their derived prices rewritten.
std::optional<Fault> RecalcPriceTable(shared::BatchTable& table, const PriceSetOptions& o, PriceTotals& totals)
{
    PriceTotals t;
    for (int r = 1; r < table.rowCount(); ++r) {
        PriceTotals row;
        if (std::optional<Fault> f = RecalcPriceRow(table, r, o, row))
            return f;
        t += row;
    }
    totals = t;
    return std::nullopt;
}

// Each entry gives caption, required right, target column, source column and whether a factor
// applies. The first is the heading of the choice; its target 0 makes ApplyPriceFormula do
// nothing. The list is built once and returned by reference, so entries can be referred to for the
// whole run.
const QVector<PriceFormula>& PriceFormulas()
{
    static const QVector<PriceFormula> list = {
        {QStringLiteral("成批调整..."), QString(), 0, 0, false},
        {QStringLiteral("进货价=零售价*折扣"), QStringLiteral("P1"), kPsCost, kPsRetail, true},
        {QStringLiteral("进货价=批发价*折扣"), QStringLiteral("P1"), kPsCost, kPsJob, true},
        {QStringLiteral("零售价=进货价*系数"), QStringLiteral("P2"), kPsRetail, kPsCost, true},
        {QStringLiteral("零售价=批发价*系数"), QStringLiteral("P2"), kPsRetail, kPsJob, true},
        {QStringLiteral("批发价=进货价*系数"), QStringLiteral("P3"), kPsJob, kPsCost, true},
        {QStringLiteral("批发价=零售价*折扣"), QStringLiteral("P3"), kPsJob, kPsRetail, true},
        {QStringLiteral("最低售价=进货价"), QStringLiteral("P4"), kPsLowestAmt, kPsCost, false},
        {QStringLiteral("最低售价=批发价"), QStringLiteral("P4"), kPsLowestAmt, kPsJob, false},
        {QStringLiteral("最低售价=零售价"), QStringLiteral("P4"), kPsLowestAmt, kPsRetail, false},
        {QStringLiteral("首批进价=进货价"), QStringLiteral("P1"), kPsFirst, kPsCost, false},
        {QStringLiteral("进货价=进货价*系数"), QStringLiteral("P1"), kPsCost, kPsCost, true},
        {QStringLiteral("零售价=零售价*系数"), QStringLiteral("P2"), kPsRetail, kPsRetail, true},
        {QStringLiteral("批发价=批发价*系数"), QStringLiteral("P3"), kPsJob, kPsJob, true},
        // It copies the lowest price, which only P4 may see, into a column everyone sees.
        {QStringLiteral("提成底价=最低售价"), QStringLiteral("P4"), kPsSellerLow, kPsLowestAmt, false},
    };
    return list;
}

bool HasPriceRight(const QString& right, const PriceSetOptions& o)
{
    if (right == QLatin1String("P1"))
        return o.p1;
    if (right == QLatin1String("P2"))
        return o.p2;
    if (right == QLatin1String("P3"))
        return o.p3;
    if (right == QLatin1String("P4"))
        return o.p4;
    // An empty or unknown right passes, which suits the heading entry. A mistyped right in the
    // list would therefore open its formula to everyone.
    return true;
}

// Looks at no right, so HasPriceRight has to be asked beforehand. With a factor the source is
// parsed, multiplied and formatted: retail 20 at 0.88 gives a cost of 17.6. Without one the text
// is copied as it is and k is ignored. Where source and target are the same column, each run
// builds on the last: 10 at 1.1 gives 11, then 12.1.
void ApplyPriceFormula(shared::BatchTable& table, const PriceFormula& f, double k)
{
    if (f.target <= 0)
        return;
    for (int r = 1; r < table.rowCount(); ++r) {
        if (f.multiplier)
            table.set(r, f.target, TMVarsFormat::FormatNum(TMVarsFormat::SafeStrToFloat(table.at(r, f.source)) * k));
        else
            table.set(r, f.target, table.at(r, f.source));
    }
}

// Changes the table as well as checking it: number texts are normalised and a zero cost may be
// filled in. It stops at the first fault, with the rows before it already rewritten.
std::optional<Fault> CheckPriceRows(shared::BatchTable& table, const PriceSetOptions& o,
                                        const std::function<int(const QString&)>& ask)
{
    bool allAgio = false, allRetail = false, allJob = false;
    const QVector<shared::BatchColumn> cols = PriceSetColumns(o);
    // An answer of 1 accepts this row, 2 accepts it and silences the same question for the
    // remaining rows, and anything else stops the check with a fault aimed at the cell. Each kind
    // of question has its own flag, so accepting every low retail price does not silence the
    // wholesale one.
    auto question = [&](bool& all, const QString& text, int r, int c) -> std::optional<Fault> {
        if (all)
            return std::nullopt;
        const int answer = ask(text);
        if (answer == 2)
            all = true;
        if (answer == 1 || answer == 2)
            return std::nullopt;
        return AnsweredFault(FaultTarget{{}, r, c});
    };
    for (int r = 1; r < table.rowCount(); ++r) {
        if (table.at(r, kPsId).trimmed().isEmpty())
            continue;
        // Comes before the texts are rewritten below, so that a mistyped number is reported as the
        // user entered it.
        if (std::optional<Fault> f = CheckPriceNumbers(table, r))
            return f;
        for (int c = kPsFirst; c <= kPsRetailPer; ++c)
            table.set(r, c, TMVarsFormat::CheckNumText(table.at(r, c)));
        table.set(r, kPsFixPer, TMVarsFormat::CheckNumText(table.at(r, kPsFixPer)));
        // The limit counts GBK bytes, not characters: a Chinese character takes two, so seven of
        // them (14 bytes) pass and eight (16) are refused. A hidden column is not tested, as the
        // user could not correct it.
        if (cols[kPsSelfDef].visible && gbk::byteLength(table.at(r, kPsSelfDef)) > 15)
            return CellFault(MsgKind::Warning, QStringLiteral("自设编号不能超过15位"), r, kPsSelfDef);
        const QString name = table.at(r, kPsName).trimmed();
        auto num = [&](int c) { return TMVarsFormat::SafeStrToFloat(table.at(r, c)); };
        // The discount is a fraction, so 0.88 passes silently while 88 brings the question.
        // Exactly 1, no discount, is accepted.
        if (cols[kPsAgio].visible && num(kPsAgio) > 1)
            if (auto f = question(allAgio, name + QStringLiteral(" ") + table.at(r, kPsPattern).trimmed()
                                               + QStringLiteral(" 折扣值越界，示例：0.88表示打八八折，保存吗？"),
                                  r, kPsAgio))
                return f;
        // Only a strictly lower price asks; retail equal to cost passes. The wholesale comparison
        // below works the same way.
        if (num(kPsRetail) < num(kPsCost))
            if (auto f = question(allRetail, name + QStringLiteral(" 零售价小于进货价，保存吗？"), r, kPsRetail))
                return f;
        if (num(kPsJob) < num(kPsCost))
            if (auto f = question(allJob, name + QStringLiteral(" 批发价小于进货价，保存吗？"), r, kPsJob))
                return f;
        // A cost of 0 takes the text of the discounted cost, but only while that column is shown;
        // a cost already entered is left alone.
        if (cols[kPsWork].visible && num(kPsCost) == 0)
            table.set(r, kPsCost, table.at(r, kPsWork));
    }
    return std::nullopt;
}

// Prepares every row's update first and touches the price records only at the end. Rows are
// matched by Material_ID and nothing is inserted, so a number that does not exist in aMaterial
// changes no record.
bool SavePriceRows(const shared::BatchTable& table, const std::function<void(int, int)>& progress)
{
    // Names looked up once per save.
    QHash<QString, QString> units, colours;
    auto unitOf = [&](const QString& name) {
        // A blank unit name is looked up under BlankNameKey when one is defined, so all blank
        // cells share one cache entry. An empty id is cached too, which spares a repeated lookup.
        const QString key = name.trimmed().isEmpty() && !core::BlankNameKey().isEmpty() ? core::BlankNameKey() : name;
        auto it = units.find(key);
        if (it == units.end()) {
            QString id;
            TMVarsSql::LookupName(QStringLiteral("MaterialUnit_Name"), QStringLiteral("MaterialUnit_ID"), QStringLiteral("cMaterialUnit"),
                                  key, id);
            it = units.insert(key, id);
        }
        return *it;
    };
    auto colourOf = [&](const QString& name) {
        auto it = colours.find(name);
        if (it == colours.end()) {
            QString id;
            TMVarsSql::LookupName(QStringLiteral("Color_Name"), QStringLiteral("Color_ID"), QStringLiteral("cColor"), name, id);
            // A colour without an id is stored as "0", so the value bound below is always a
            // number.
            it = colours.insert(name, id.isEmpty() ? QStringLiteral("0") : id);
        }
        return *it;
    };
    SaveBatch b;
    const int rows = table.rowCount();
    // The order of this list and of tailNumCols must follow the placeholders of the statement,
    // since only position ties a value to its column. The 30 values are 4 leading ones, 12 from
    // here, 5 for certificate date to own number, 8 from the tail and the key.
    static const int numCols[] = {kPsCost,  kPsRetail,  kPsJob,    kPsLowestNum, kPsLowestAmt, kPsTopNum, kPsWeight,
                                  kPsFixPer, kPsScoreRate, kPsScoreFix, kPsPrizeFix, kPsSellerLow};
    static const int tailNumCols[] = {kPsFirst, kPsDefNum, kPsValid, kPsMidPack, kPsPack, kPsAgio, kPsWork, kPsRetailPer};
    const QString sql = QStringLiteral(
        "update aMaterial set Material_Name=?,M_Abbr=?,Material_Unit=?,Material_Pattern=?,Cost_Price=?,Retail_Price=?,"
        "Job_Price=?,Lowest_Num=?,Lowest_Amt=?,Top_Num=?,M_Weight=?,mFix_Per=?,Mate_ScoreRate=?,Mate_ScoreFix=?,"
        "Mate_PrizeFix=?,SellerLow_Price=?,CertValidDate=?,Color_ID=?,Create_Addr=?,Bar_No=?,SelfDef_No=?,First_Price=?,"
        "Def_Num=?,Valid_Year=?,MidPack_Num=?,Pack_Num=?,In_Agio=?,Work_Price=?,RetailPrice_Per=? where Material_ID=?");
    for (int r = 1; r < rows; ++r) {
        if (!PriceRowUsed(table, r))
            continue;
        const QString name = table.at(r, kPsName).trimmed();
        // The abbreviation is worked out again from the name at each save, so a renamed item does
        // not keep its old code.
        QVariantList v{name, TMVarsPinyin::PinyinCode8(name), unitOf(table.at(r, kPsUnit)), table.at(r, kPsPattern).trimmed()};
        for (int c : numCols)
            v << TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(table.at(r, c)));
        v << table.at(r, kPsCertDate) << colourOf(table.at(r, kPsColor)).toInt() << table.at(r, kPsAddr) << table.at(r, kPsBar)
          << table.at(r, kPsSelfDef);
        for (int c : tailNumCols)
            v << TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(table.at(r, c)));
        v << table.at(r, kPsId).trimmed();
        b.add(sql, v);
        // Counts rows prepared, not rows written. The total includes the title row, so the last
        // call reports at most rows - 1.
        if (progress)
            progress(r, rows);
    }
    // With no usable row there is nothing to write, which counts as success and opens no save
    // scope.
    if (b.isEmpty())
        return true;
    // All updates go to the database in a single call inside one scope, and its ok flag is the
    // only result the caller gets.
    return SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(b); }).ok;
}

} // namespace masterdata
