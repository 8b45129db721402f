#include "printing/builders/trptstat6_f.h"

#include "core/tsyspara.h"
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

TStatListSpec TRptStat6_F::QuickRepIsAgentSaleSpec()
{
    TStatListSpec s;
    s.Name = QStringLiteral("QuickRepIsAgentSale");
    s.Title = QStringLiteral("代销") + SysPara.GoodsTitle + QStringLiteral("销售汇总表");
    s.Labels = {QString(), QStringLiteral("lComName1"), QStringLiteral("lDate1"), QString(),
                QStringLiteral("lTolPage1"), QStringLiteral("lRptMan1"), QStringLiteral("lRptDate1")};
    s.Prefix = kIsAgent;
    const Qt::Alignment right = Qt::AlignRight;
    s.Columns = {StatListRowNo(kIsAgent, QStringLiteral("QRLabel25")),
                 StatListColumn(kIsAgent, QString(), QStringLiteral("大类"), "MaterialBigType_Name", 170),
                 StatListColumn(kIsAgent, QString(), QStringLiteral("销售数量"), "PerOut_Num", 100, right),
                 StatListColumn(kIsAgent, QString(), QStringLiteral("成本额"), "CurIn_Amt", 120, right),
                 StatListColumn(kIsAgent, QString(), QStringLiteral("销售额"), "CurOut_Amt", 120, right),
                 StatListColumn(kIsAgent, QString(), QStringLiteral("库存数量"), "Remain_Num", 100, right)};
    s.Summary = {{QStringLiteral("lTotalIsAgent"),
                  QStringLiteral("合      计"),
                  {{QStringLiteral("lSumPerOut_NumIsAgent"), QStringLiteral("PerOut_Num")},
                   {QStringLiteral("lSumCurIn_AmtIsAgent"), QStringLiteral("CurIn_Amt")},
                   {QStringLiteral("lSumCurOut_AmtIsAgent"), QStringLiteral("CurOut_Amt")},
                   {QStringLiteral("lSumRemain_NumIsAgent"), QStringLiteral("Remain_Num")}}}};
    s.PreviewTitleLabels = {QStringLiteral("QRLabel11"), QStringLiteral("lTitle1")};
    return s;
}

TReportDef TRptStat6_F::QuickRepIsAgentSale()
{
    TReportDef def = StatListLayout(QuickRepIsAgentSaleSpec());
    AddSplitTitle(def, QStringLiteral("QRLabel11"), QStringLiteral("代销") + SysPara.GoodsTitle, QStringLiteral("lTitle1"),
                  QStringLiteral("销售汇总表"));
    return def;
}

TStatListSpec TRptStat6_F::QuickRepSellMemoSpec()
{
    TStatListSpec s;
    s.Name = QStringLiteral("QuickRepSellMemo");
    s.Title = QStringLiteral("销售情况月份汇总表");
    s.Labels = {QStringLiteral("lTitle2"), QStringLiteral("lComName2"), QString(), QString(),
                QStringLiteral("lTolPage2"), QStringLiteral("lRptMan2"), QStringLiteral("lRptDate2")};
    s.TitleFromOpener = false;
    s.Prefix = kSellMonth;
    const Qt::Alignment right = Qt::AlignRight;
    s.Columns = {StatListRowNo(kSellMonth, QStringLiteral("QRLabel10")),
                 StatListColumn(kSellMonth, QString(), QStringLiteral("月份"), "PerOut_Date", 60, Qt::AlignHCenter),
                 StatListColumn(kSellMonth, QStringLiteral("QRLabel18"), GoodsNameHeading(), "Material_Name", 150),
                 StatListColumn(kSellMonth, QString(), QStringLiteral("大类"), "MaterialBigType_Name", 80),
                 StatListColumn(kSellMonth, QString(), QStringLiteral("单位"), "MaterialUnit_Name", 40, Qt::AlignHCenter),
                 StatListColumn(kSellMonth, QString(), QStringLiteral("规格"), "Material_Pattern", 80),
                 StatListColumn(kSellMonth, QStringLiteral("QRLabel8"), QStringLiteral("零售价"), "Out_UnitPrice", 70, right),
                 StatListColumn(kSellMonth, QString(), QStringLiteral("数  量"), "PerOut_Num", 70, right),
                 StatListColumn(kSellMonth, QString(), QStringLiteral("金  额"), "CurOut_Amt", 100, right)};
    s.Summary = {{QStringLiteral("lTotalSellMonth"),
                  QStringLiteral("合      计"),
                  {{QStringLiteral("QRExpr4"), QStringLiteral("PerOut_Num")},
                   {QStringLiteral("lSumCurOut_AmtSellMonth"), QStringLiteral("CurOut_Amt")}}}};
    s.PreviewTitleLabels = {QStringLiteral("lTitle2")};
    return s;
}

TReportDef TRptStat6_F::QuickRepSellMemo() { return StatListLayout(QuickRepSellMemoSpec()); }

void TRptStat6_F::IsAgentSaleRules(TLayoutPrint& p)
{
    BindConsignmentRules(p.Report, kIsAgent, kIsAgentFitBigType);
}

void TRptStat6_F::SellMemoRules(TLayoutPrint& p)
{
    TReport& r = p.Report;
    BindPrint(r, {QStringLiteral("SellMonthPerOut_Num"), QStringLiteral("QRExpr4")}, QuantityPrint);
    BindPrint(r, {QStringLiteral("SellMonthOut_UnitPrice"), QStringLiteral("SellMonthCurOut_Amt"), QStringLiteral("lSumCurOut_AmtSellMonth")},
              StatAmountPrint(TPriceRight::Retail));
    BindPrint(r, {QStringLiteral("QRLabel8")}, [](TReport&, TReportItem&, QString& text) {
        if (SysPara.JobPriceSale == QLatin1String("Y"))
            text = QStringLiteral("批发价");
    });
    BindShrink(r, {QStringLiteral("SellMonthMaterial_Name")}, kSellMonthFitName);
    BindShrink(r, {QStringLiteral("SellMonthMaterialBigType_Name")}, kSellMonthFitBigType);
    // A pattern stored as a zero prints empty.
    BindShrink(r, {QStringLiteral("SellMonthMaterial_Pattern")}, kSellMonthFitPattern, true);
}

TLayoutPrint* TRptStat6_F::OpenIsAgentSale(TDataRows rows, const TStatListHeading& heading)
{
    return OpenStatList(QuickRepIsAgentSaleSpec(), QuickRepIsAgentSale(), std::move(rows), heading, &IsAgentSaleRules);
}

TLayoutPrint* TRptStat6_F::OpenSellMemo(TDataRows rows, const TStatListHeading& heading)
{
    return OpenStatList(QuickRepSellMemoSpec(), QuickRepSellMemo(), std::move(rows), heading, &SellMemoRules);
}

} // namespace printing
