/*
 * Turns a report's name, the mode and a few switches into the set of panel fields and options to
 * show. FilterLayoutOf picks one of two builders by mode; each starts from a layout with
 * everything off and switches on what the name calls for, by exact name or by a word inside it. No
 * state is kept between calls. The names are literal keys, so a report renamed elsewhere but not
 * here gets a different panel without any error. describe() turns a finished layout into one line
 * of text.
 */
#include "reports/rptfilterlayout.h"

#include <QStringList>


namespace reports {

namespace {

// Empty parts are skipped because QString::contains is true for an empty string; otherwise an
// empty sellerWord would match every name and hide class, client and store throughout the
// statistics reports.
bool containsAny(const QString& name, const QStringList& parts)
{
    for (const QString& part : parts)
        if (!part.isEmpty() && name.contains(part))
            return true;
    return false;
}

bool isOneOf(const QString& name, const QStringList& names) { return names.contains(name); }

RptFilterLayout gspLayout(const QString& n, const RptParams& p)
{
    const QString& g = p.goodsWord;
    RptFilterLayout l;
    l.dates = true;
    l.big = l.tiny = true;
    l.mid = p.fourDir;
    const QString buyCheck = g + QStringLiteral("购进验收记录");
    const QString inCheck = g + QStringLiteral("入库验收记录");
    // With goodsWord 药品, 药品入库记录 gets just these two fields, 药品入库验收记录 also the paper size, and
    // 药品购进验收记录 the title field as well.
    const bool byDocument = isOneOf(n, {buyCheck, QStringLiteral("医疗器械进货验收记录"), QStringLiteral("保健食品购进验收记录"),
                                        inCheck, g + QStringLiteral("入库记录")});
    l.acceptMan = l.inWareNo = byDocument;
    l.paperSize = n == buyCheck || n == inCheck;
    l.titleCert = n == buyCheck;
    return l;
}

RptFilterLayout statisticsLayout(const QString& n, const RptParams& p)
{
    const QString& g = p.goodsWord;
    const QString& s = p.sellerWord;
    RptFilterLayout l;

    // Computed first because big, tiny, mid, notFW, agentSale and statHint below all depend on it.
    const bool classShown = !(isOneOf(n, {QStringLiteral("客户购物排行榜"), QStringLiteral("销售业绩表")})
                              || containsAny(n, {QStringLiteral("收支"), s, QStringLiteral("登录人员"), QStringLiteral("代销"),
                                                 QStringLiteral("销售情况月份汇总表")}));
    l.big = l.tiny = classShown;
    l.mid = classShown && p.fourDir;

    // The final isOneOf overrides the exclusion: 库存余额明细表 contains 库存 and would lose its dates, yet
    // FillDailyBalances walks day by day from start to end.
    l.dates = !(containsAny(n, {QStringLiteral("库存"), QStringLiteral("有效期"), QStringLiteral("销售情况月份汇总表")})
                || isOneOf(n, {QStringLiteral("入库日期预警"), QStringLiteral("仓库预留数量表"), QStringLiteral("仓库库存数量表")}))
              || isOneOf(n, {QStringLiteral("库存余额明细表"), QStringLiteral("库存历史表")});

    // For 库存余额明细表, FillDailyBalances skips the days whose stock-in and stock-out quantities are
    // equal when this option is on.
    l.printZero = isOneOf(n, {QStringLiteral("库存一览表"), QStringLiteral("库存数量表"), QStringLiteral("库存预售表"),
                              QStringLiteral("库存成本一览表"), g + QStringLiteral("销售排行榜"), QStringLiteral("销售明细表"),
                              QStringLiteral("销售情况汇总表"), QStringLiteral("客户购物明细表"), QStringLiteral("登录人员销售统计表"),
                              QStringLiteral("登录人员销售日报"), QStringLiteral("入库明细表"), QStringLiteral("库存余额明细表"),
                              s + QStringLiteral("销售明细表"), QStringLiteral("客户购物排行榜")})
                  || n.contains(QStringLiteral("仓库"));

    l.seller = p.viewSeller && (n.contains(s + QStringLiteral("销售明细表")) || n == QStringLiteral("客户购物排行榜"));

    // 榜 removes the client box from every ranking, 客户购物排行榜 included.
    l.client = !(containsAny(n, {QStringLiteral("仓库"), QStringLiteral("库存"), QStringLiteral("入库"), QStringLiteral("退货"),
                                 QStringLiteral("进销存"), QStringLiteral("榜"), QStringLiteral("收支"), QStringLiteral("有效期"), s,
                                 QStringLiteral("登录人员"), QStringLiteral("代销"), QStringLiteral("销售情况月份汇总表"),
                                 QStringLiteral("采购销售")})
                 || isOneOf(n, {QStringLiteral("销售业绩表"), QStringLiteral("客户购物数量表")}));

    l.store = !(containsAny(n, {QStringLiteral("现金"), s, QStringLiteral("登录人员"), QStringLiteral("代销"),
                                QStringLiteral("销售情况月份汇总表"), QStringLiteral("仓库")})
                || n == QStringLiteral("客户购物排行榜"));

    l.sortDatePaper = n == QStringLiteral("客户购物明细表");
    l.sortQtyAmt = n.contains(QStringLiteral("榜"));

    // A filled goods box narrows the ledger queries to one item through goodsCond, which keeps
    // these per-day tables small.
    l.firstGoods = isOneOf(n, {QStringLiteral("进销存明细台帐"), QStringLiteral("库存余额明细表")});
    l.bigClass01 = isOneOf(n, {QStringLiteral("库存历史表"), QStringLiteral("月份库存表"), QStringLiteral("进销存一览表")});
    l.goods = l.firstGoods || l.bigClass01;

    // 采购 in a name drops the option unless it is part of 采购销售. 客户购物排行榜 is let in by name, since
    // classShown is false for it.
    l.notFW = (classShown || n == QStringLiteral("客户购物排行榜")) && !p.hideFWItem
              && !containsAny(n, {QStringLiteral("库存"), QStringLiteral("入库"), QStringLiteral("仓库"), QStringLiteral("退货")})
              && n != QStringLiteral("有效期预警")
              && !(n.contains(QStringLiteral("采购")) && !n.contains(QStringLiteral("采购销售")));

    l.kuNone = isOneOf(n, {g + QStringLiteral("销售排行榜"), QStringLiteral("销售情况汇总表"), QStringLiteral("销售业绩表"),
                           QStringLiteral("销售明细表"), QStringLiteral("代销") + g + QStringLiteral("销售汇总表"),
                           QStringLiteral("代销") + g + QStringLiteral("销售明细表"), s + QStringLiteral("销售排行榜"),
                           s + QStringLiteral("销售明细表")})
               || n.contains(QStringLiteral("客户"));

    l.agentSale = classShown && p.agentSale;
    l.statHint = classShown || l.store || l.client;
    l.clearButton = true;
    l.workTime = isOneOf(n, {QStringLiteral("入库明细表"), QStringLiteral("销售明细表")});

    // 销售情况月份汇总表 has notFW and kuNone off above; their counterparts notFW2 and kuNone2 serve it
    // instead.
    l.yearSheet = isOneOf(n, {QStringLiteral("月份收支汇总表"), QStringLiteral("销售情况月份汇总表")});
    l.notFW2 = l.kuNone2 = n == QStringLiteral("销售情况月份汇总表");

    l.validWarn = n == QStringLiteral("有效期预警");
    l.inDateWarn = n == QStringLiteral("入库日期预警");
    l.costPriceFrom = n == QStringLiteral("库存成本一览表");
    // Its name contains 库存, so dates is off; MonthCutoffs derives the cut-off days from these two
    // fields.
    l.months = n == QStringLiteral("月份库存表");
    // When on, FillStockHistory also reads movements after the end date and fills the third
    // quantity, otherwise 0.
    l.viewCurKC = n == QStringLiteral("库存历史表");
    l.selfDefNo = n == QStringLiteral("库存数量表");
    l.notPrnLessZero = isOneOf(n, {QStringLiteral("库存预售表"), QStringLiteral("库存成本一览表")});
    return l;
}

} // namespace

// Any mode other than 'B' falls to the statistics rules, even for a GSP record's name.
RptFilterLayout FilterLayoutOf(const QString& reportName, const RptParams& p)
{
    return p.mode == QLatin1Char('B') ? gspLayout(reportName, p) : statisticsLayout(reportName, p);
}

// tiny, statHint and clearButton are not written out, so layouts differing in those alone give the
// same text.
QString RptFilterLayout::describe() const
{
    QStringList fields;
    const std::pair<bool, const char*> fieldNames[] = {
        {yearSheet, "year"}, {dates, "dates"}, {big, "class"}, {mid, "mid"},     {goods, "goods"},
        {store, "store"},    {client, "client"}, {seller, "seller"}, {validWarn, "eValidWarnMonths"},
        {inDateWarn, "eInDateWarnMonth"}, {months, "eBeginDay/eMonthNum"}, {acceptMan, "eAcceptMan"},
        {inWareNo, "eInWare_No"}, {paperSize, "ePaperSize"}, {titleCert, "eRptTitle/eFitCert"}};
    for (const auto& [on, name] : fieldNames)
        if (on)
            fields << QString::fromLatin1(name);
    // Presets follow all the field names, not the field they fill: 月份库存表 ends its field part with
    // "=01".
    if (bigClass01)
        fields << QStringLiteral("=01");
    if (firstGoods)
        fields << QStringLiteral("=first");
    QStringList options;
    const std::pair<bool, const char*> optionNames[] = {
        {printZero, "cbPrintZero"},       {notFW, "cbNotFW"},         {kuNone, "cbKuNone"},
        {agentSale, "cbAgentSale"},       {workTime, "cbWorkTime"},   {costPriceFrom, "cbCostPriceFrom"},
        {notPrnLessZero, "cbNotPrnLessZero"}, {viewCurKC, "cbViewCurKC"}, {selfDefNo, "cbSelfDefNo"},
        {sortQtyAmt, "GroupBox1"},        {sortDatePaper, "gbSortDate"}, {notFW2, "cbNotFW2"},
        {kuNone2, "cbKuNone2"}};
    for (const auto& [on, name] : optionNames)
        if (on)
            options << QString::fromLatin1(name);
    // The bar stays even when one side is empty; trimming removes just the outer blanks, as in
    // "dates class |".
    return (fields.join(QLatin1Char(' ')) + QStringLiteral(" | ") + options.join(QLatin1Char(' '))).trimmed();
}

} // namespace reports
