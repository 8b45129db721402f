/*
 * Describes two sales summaries as data, one of consignment sales by category and one of sales by
 * month, and opens them over rows already read. Each has a spec function that lists columns,
 * widths, fitting and totals. The layout function and the opener both build from that spec, so a
 * change made there reaches both.
 */
#include "printing/builders/trptstat6_f.h"

#include "core/tsyspara.h"
#include "printing/builders/trptstatjxc_f.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

const QString kIsAgent = QStringLiteral("IsAgent");
const QString kSellMonth = QStringLiteral("SellMonth");

// Text fitting by GBK bytes: the consignment summary's category; the monthly summary's name,
// category and pattern.
const QList<QPair<int, double>> kIsAgentFitBigType{{28, 9}, {32, 8}};
const QList<QPair<int, double>> kSellMonthFitName{{25, 9}, {29, 8}};
const QList<QPair<int, double>> kSellMonthFitBigType{{12, 9}, {14, 8}};
const QList<QPair<int, double>> kSellMonthFitPattern{{12, 9}, {16, 8}};

} // namespace

TStatLayoutSpec TRptStat6_F::QuickRepIsAgentSaleSpec()
{
    // Serves as the title's beginning and is also passed on its own. It is put together at each
    // call, so a changed GoodsTitle shows at the next opening.
    const QString goods = QStringLiteral("代销") + SysPara.GoodsTitle;
    TStatLayoutSpec s = TRptStatJXC_F::ConsignmentList("QuickRepIsAgentSale", goods + QStringLiteral("销售汇总表"), kIsAgent,
                                                       "QRLabel11", goods);
    // The assignment replaces whatever columns the base list brought; the sum columns must be
    // appended after it or they would be lost.
    s.Columns = {StatCol(QStringLiteral("大类"), "MaterialBigType_Name", 170, TStatRule::Text, kIsAgentFitBigType)};
    s.Columns += TRptStatJXC_F::ConsignmentSums(100, 120);
    s.JobTitleLabels = {QStringLiteral("QRLabel11"), QStringLiteral("lTitle1")};
    return s;
}

TReportDef TRptStat6_F::QuickRepIsAgentSale() { return StatLayout(QuickRepIsAgentSaleSpec()); }

TStatLayoutSpec TRptStat6_F::QuickRepSellMemoSpec()
{
    TStatLayoutSpec s = StatList("QuickRepSellMemo", QStringLiteral("销售情况月份汇总表"), false, kSellMonth, "QRLabel10");
    s.Labels = StatListLabels("lTitle2", "", "", "2");
    s.TitleFromOpener = false;
    // Built apart from the list because JobPrice has to be set on it first.
    TStatColumn price = StatNamed("QRLabel8", StatNum(QStringLiteral("零售价"), "Out_UnitPrice", 70, TStatRule::P2));
    price.JobPrice = true;  // headed "批发价" under JobPriceSale
    // A pattern stored as a zero prints empty.
    s.Columns = {StatCol(QStringLiteral("月份"), "PerOut_Date", 60, TStatRule::Text, {}, Qt::AlignHCenter),
                 StatNamed("QRLabel18", StatCol(GoodsNameHeading(), "Material_Name", 150, TStatRule::Text, kSellMonthFitName)),
                 StatCol(QStringLiteral("大类"), "MaterialBigType_Name", 80, TStatRule::Text, kSellMonthFitBigType),
                 StatUnit(40),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 80, TStatRule::Qty0, kSellMonthFitPattern),
                 price,
                 StatNum(QStringLiteral("数  量"), "PerOut_Num", 70, TStatRule::Num),
                 StatNum(QStringLiteral("金  额"), "CurOut_Amt", 100, TStatRule::P2)};
    // Only quantity and amount are totalled; a sum of unit prices would mean nothing. The field
    // names must match those of the columns above.
    s.Summary = {{QStringLiteral("lTotalSellMonth"),
                  QStringLiteral("合      计"),
                  {{QStringLiteral("QRExpr4"), QStringLiteral("PerOut_Num")},
                   {QStringLiteral("lSumCurOut_AmtSellMonth"), QStringLiteral("CurOut_Amt")}}}};
    s.JobTitleLabels = {QStringLiteral("lTitle2")};
    return s;
}

TReportDef TRptStat6_F::QuickRepSellMemo() { return StatLayout(QuickRepSellMemoSpec()); }

TLayoutPrint* TRptStat6_F::OpenIsAgentSale(TDataRows rows, const TStatHeading& heading)
{
    // The rows arrive by value and are moved on, so the opener makes no second copy.
    return ShowStatLayout(QuickRepIsAgentSaleSpec(), std::move(rows), heading);
}

TLayoutPrint* TRptStat6_F::OpenSellMemo(TDataRows rows, const TStatHeading& heading)
{
    return ShowStatLayout(QuickRepSellMemoSpec(), std::move(rows), heading);
}

} // namespace printing
