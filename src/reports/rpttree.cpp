/*
 * Builds the whole report tree as plain lists from one set of parameters, so the same parameters
 * give the same tree. The switches and the two words are read from the system parameters in a
 * single place, and the builders look only at the struct. A mode of 'B' chooses the record tree;
 * another mode gets the statistics tree. Report names are more than captions: the window passes
 * the clicked text on as the report's identity, so spelling and word order here must match the
 * code that looks names up.
 */
#include "reports/rpttree.h"

#include "core/tsyspara.h"

namespace reports {

namespace {

// Blanks around the value are ignored, but a small "y" counts as off.
bool treeYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

// The test trims but the word is returned as stored. The fallback is read as UTF-8 because it
// holds Chinese text.
QString wordOr(const QString& word, const char* fallback)
{
    return word.trimmed().isEmpty() ? QString::fromUtf8(fallback) : word;
}

// Categories are appended in display order and a switch adds reports at fixed places among them.
// The goods and seller words become part of some names, so those names change with the settings.
QList<RptCategory> statisticsTree(const RptParams& p)
{
    const QString& g = p.goodsWord;
    const QString& s = p.sellerWord;
    QList<RptCategory> tree;

    RptCategory purchase{QStringLiteral("1.采购报表"), {QStringLiteral("入库明细表"), QStringLiteral("采购退货清单")}};
    if (p.viewReceipt)
        purchase.reports << QStringLiteral("采购销售一览表");
    tree << purchase;

    RptCategory stock{QStringLiteral("2.库存报表"), {QStringLiteral("库存预警")}};
    if (p.viewValidDate)
        stock.reports << QStringLiteral("有效期预警");
    // The slow-goods name is put together from the same three parts as in the window's table of
    // direct reports. With the word "商品" both give "滞销商品预警".
    stock.reports << QStringLiteral("入库日期预警") << QStringLiteral("库存滞留周期表") << QStringLiteral("滞销") + g + QStringLiteral("预警")
                  << QStringLiteral("库存一览表") << QStringLiteral("库存数量表") << QStringLiteral("库存成本一览表")
                  << QStringLiteral("进销存一览表") << QStringLiteral("库存历史表") << QStringLiteral("月份库存表")
                  << QStringLiteral("库存余额明细表") << QStringLiteral("进销存明细台帐") << QStringLiteral("库存预售表");
    tree << stock;

    RptCategory sales{QStringLiteral("3.销售报表"),
                      {g + QStringLiteral("销售排行榜"), QStringLiteral("销售业绩表"), QStringLiteral("销售明细表"),
                       QStringLiteral("销售情况汇总表"), QStringLiteral("销售情况月份汇总表"), QStringLiteral("销售退货清单")}};
    if (p.agentSale)
        sales.reports << QStringLiteral("代销") + g + QStringLiteral("销售汇总表") << QStringLiteral("代销") + g + QStringLiteral("销售明细表");
    sales.reports << QStringLiteral("销售利润表");
    tree << sales;

    tree << RptCategory{QStringLiteral("4.财务报表"),
                        {QStringLiteral("现金收支日报"), QStringLiteral("月份收支汇总表"), QStringLiteral("客户欠款表"),
                         QStringLiteral("客户收款汇总表"), QStringLiteral("收款提示表"), QStringLiteral("付款提示表")}};

    // Keeps the numbering unbroken: with the customer category shown, staff is 6 and store 7; with
    // it hidden, they are 5 and 6.
    int n = 5;
    if (!p.hideClient) {
        tree << RptCategory{QStringLiteral("5.客户报表"),
                            {QStringLiteral("客户购物排行榜"), QStringLiteral("客户购物汇总表"), QStringLiteral("客户购物明细表"),
                             QStringLiteral("客户购物数量表"), QStringLiteral("客户销售汇总表"), QStringLiteral("客户消费明细表")}};
        n = 6;
    }

    RptCategory staff{QString::number(n) + QStringLiteral(".人员报表"),
                      {QStringLiteral("登录人员销售日报"), QStringLiteral("登录人员销售统计表")}};
    if (p.viewSeller)
        staff.reports << s + QStringLiteral("销售排行榜") << s + QStringLiteral("销售明细表");
    tree << staff;

    RptCategory store{QString::number(n + 1) + QStringLiteral(".仓库报表"), {QStringLiteral("仓库采购订单数量表")}};
    if (p.viewReceipt)
        store.reports << QStringLiteral("仓库供应商回执数量表");
    store.reports << QStringLiteral("仓库入库数量表") << QStringLiteral("仓库库存数量表");
    if (p.viewHold)
        store.reports << QStringLiteral("仓库预留数量表");
    store.reports << QStringLiteral("仓库出库数量表");
    tree << store;
    return tree;
}

// Of the parameters only the goods word matters here; none of the switches hides a record.
QList<RptCategory> gspTree(const RptParams& p)
{
    const QString& g = p.goodsWord;
    return {
        {QStringLiteral("1.采购"),
         {g + QStringLiteral("购进记录"), g + QStringLiteral("购进验收记录"), QStringLiteral("医疗器械进货验收记录"),
          QStringLiteral("保健食品购进验收记录"), g + QStringLiteral("入库记录"), g + QStringLiteral("入库验收记录"),
          QStringLiteral("购进") + g + QStringLiteral("退回记录"), QStringLiteral("订货计划"), QStringLiteral("订货记录")}},
        {QStringLiteral("2.销售"),
         {g + QStringLiteral("销售记录"), g + QStringLiteral("出库复核记录"), QStringLiteral("售后") + g + QStringLiteral("退回记录"),
          QStringLiteral("售后退回") + g + QStringLiteral("检查验收记录"), QStringLiteral("购货单位订货记录")}},
    };
}

} // namespace

// Takes the values of the moment. Callers ask again whenever they need them, so a changed
// parameter shows at the next call, while a struct already taken stays as it was.
RptParams RptParams::current(QChar mode)
{
    RptParams p;
    p.mode = mode;
    p.viewReceipt = treeYes(SysPara.ViewReceipt);
    p.viewValidDate = treeYes(SysPara.ViewValid_Date);
    p.agentSale = treeYes(SysPara.AgentSale);
    p.hideClient = treeYes(SysPara.HideClient);
    p.viewSeller = treeYes(SysPara.ViewSeller);
    p.viewHold = treeYes(SysPara.ViewHold);
    p.fourDir = treeYes(SysPara.FourDir);
    p.hideFWItem = treeYes(SysPara.HideFWItem);
    p.goodsWord = ReportGoodsWord();
    p.sellerWord = ReportSellerWord();
    return p;
}

QString ReportGoodsWord() { return wordOr(SysPara.GoodsTitle, "商品"); }

QString ReportSellerWord() { return wordOr(SysPara.SellerTitle, "业务员"); }

// The test is for a capital 'B'; the window turns its mode into upper case before it gets here.
QList<RptCategory> ReportTree(const RptParams& p)
{
    return p.mode == QLatin1Char('B') ? gspTree(p) : statisticsTree(p);
}

} // namespace reports
