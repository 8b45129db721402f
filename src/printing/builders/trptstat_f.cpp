/*
 * Describes four statistics reports as data: each spec names the heading labels, then lists the
 * columns with their field, width, print rule and text fitting. No rows are read here, and the
 * only thing kept between calls is a label set for each warning table. The warnings' specs also go
 * through StatLayout to become report definitions, while the two sales reports are handed out as
 * specs.
 */
#include "printing/builders/trptstat_f.h"

#include "core/tsyspara.h"

namespace printing {

const TStatLabels& QuickRepOweLabels()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. QuickRepOweSpec uses the same set, which keeps the layout and its filler on the same
    // label names.
    static const TStatLabels l = StatLabels("lTitleOwe", "lComName", "lStorePos_Name", "");
    return l;
}

const TStatLabels& QuickRepPeriodWarnLabels()
{
    // The numbers in these names differ (3, 4, then 3 again), so no single suffix yields them all;
    // each name has to be kept as written.
    static const TStatLabels l = StatLabels("lTitlePeriodWarn", "lComName3", "lStorePos_Name4", "3");
    return l;
}

TStatLayoutSpec QuickRepOweSpec()
{
    TStatLayoutSpec s = StatSpec("QuickRepOwe", "库存预警表", true, QuickRepOweLabels(), "Owe");
    s.RightMm = 5;
    // The widths given add up to 952, before the unit column that StatUnit brings. A closing true
    // asks for a sum: stock and shortage get one, the lower limit and the prices do not.
    s.Columns = {StatCol(GoodsNoHeading(), "Material_ID", 92, TStatRule::Text, statfit::I),
                 StatCol(GoodsNameHeading(), "Material_Name", 190, TStatRule::Text, statfit::N),
                 StatCol(QStringLiteral("大类"), "MaterialBigType_Name", 82, TStatRule::Text, statfit::B),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 92, TStatRule::Qty0, statfit::B),
                 StatUnit(),
                 StatCol(QStringLiteral("产地"), "Create_Addr", 100, TStatRule::Qty0, statfit::B),
                 StatNum(QStringLiteral("库存"), "Remain_Num", 72, TStatRule::Num, true),
                 StatNum(QStringLiteral("下限"), "Lowest_Num", 72, TStatRule::Num),
                 StatNum(QStringLiteral("缺货数"), "Owe_Num", 72, TStatRule::Num, true),
                 StatNum(QStringLiteral("进货价"), "Cost_Price", 90, TStatRule::P1),
                 StatNum(QStringLiteral("零售价"), "Retail_Price", 90, TStatRule::P2)};
    // last() is the retail price here, so these two lines must come after the list is set; a
    // column placed behind it in the list would receive the job price settings instead.
    s.Columns.last().JobPrice = true;
    s.Columns.last().JobField = QStringLiteral("Job_Price");
    return s;
}

TStatLayoutSpec QuickRepPeriodWarnSpec()
{
    TStatLayoutSpec s = StatSpec("QuickRepPeriodWarn", "有效期预警表", true, QuickRepPeriodWarnLabels(), "Pw");
    // The limit label: "有效期在" + date + "之前", set by the filler.
    s.Head = {{QStringLiteral("lValid_Date"), QStringLiteral("有效期")}};
    // The quantity column reads Owe_Num, the field that holds the shortage in QuickRepOwe, so the
    // rows for this table must deliver their quantity under that name.
    s.Columns = {StatCol(GoodsNoHeading(), "Material_ID", 92),
                 StatCol(GoodsNameHeading(), "Material_Name", 200, TStatRule::Text, statfit::N),
                 StatCol(QStringLiteral("大类"), "MaterialBigType_Name", 82, TStatRule::Text, statfit::B),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 92, TStatRule::Qty0, statfit::B),
                 StatUnit(),
                 StatCol(QStringLiteral("批号"), "Batch_No", 92),
                 StatCol(QStringLiteral("生产日期"), "Create_Date", 88, TStatRule::Date),
                 StatCol(QStringLiteral("有效期至"), "Valid_Date", 88, TStatRule::Date),
                 StatNum(QStringLiteral("数量"), "Owe_Num", 76, TStatRule::Num, true),
                 StatCol(QStringLiteral("产地"), "Create_Addr", 150)};
    return s;
}

TStatLayoutSpec QuickRepSellMemoSpec()
{
    TStatLayoutSpec s = StatSpec("QuickRepSellMemo", "销售情况汇总表", false,
                                 StatLabels("lTitle1", "lComName1", "lStorePos_Name2", "1"), "SellMemo", "lPerOut_Date");
    // Prepared ahead of the list, which copies the column in with JobPrice already set. JobField
    // keeps its default, unlike in QuickRepOweSpec.
    TStatColumn price = StatNum(QStringLiteral("零售价"), "Out_UnitPrice", 76, TStatRule::P2);
    price.JobPrice = true;
    s.Columns = {StatCol(GoodsNoHeading(), "Material_ID", 80, TStatRule::Text, statfit::I),
                 StatCol(GoodsNameHeading(), "Material_Name", 160, TStatRule::Text, statfit::N),
                 StatCol(QStringLiteral("大类"), "MaterialBigType_Name", 70, TStatRule::Text, statfit::B),
                 StatUnit(),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 80, TStatRule::Qty0, statfit::B),
                 price,
                 StatNum(QStringLiteral("数  量"), "PerOut_Num", 70, TStatRule::Num, true),
                 StatNum(QStringLiteral("金  额"), "CurOut_Amt", 100, TStatRule::P2, true)};
    return s;
}

TStatLayoutSpec QuickRepSellEarnSpec()
{
    TStatLayoutSpec s = StatSpec("QuickRepSellEarn", "销售业绩表", false, StatLabels("lTitle2", "lComName2", "lStorePos_Name3", "2"),
                                 "Earn", "lPerOut_Date2");
    s.Columns = {StatCol(QStringLiteral("销售日期"), "PerOut_Date", 130, TStatRule::Date, {}, Qt::AlignHCenter),
                 StatNum(QStringLiteral("应收金额"), "OShould_Amt", 135, TStatRule::P2, true),
                 StatNum(QStringLiteral("实收金额"), "OReal_Amt", 135, TStatRule::P2, true),
                 StatNum(QStringLiteral("欠 款"), "Owe_Amt", 135, TStatRule::P2, true),
                 StatNum(QStringLiteral("优惠金额"), "FitPrice", 135, TStatRule::Amt, true)};
    return s;
}

TReportDef QuickRepOweLayout() { return StatLayout(QuickRepOweSpec()); }
TReportDef QuickRepPeriodWarnLayout() { return StatLayout(QuickRepPeriodWarnSpec()); }

} // namespace printing
