/*
 * Describes a customer ranking and three stock lists as column plans, and adjusts the ranking once
 * it is laid out. Each spec function returns a fresh value with its own label suffix and name
 * prefix, so the four layouts stay apart within one form. HideClientPlaceFreight works later, on
 * the TLayoutPrint, and finds its columns by the field names set in QuickRepClientPlaceSpec.
 */
#include "printing/builders/trptstat2_f.h"

namespace printing {

TStatLayoutSpec QuickRepClientPlaceSpec()
{
    TStatLayoutSpec s = StatSpec("QuickRepClientPlace", "客户购物排行榜", true, StatLabels("lTitle3", "lComName3", "", "3"), "CPlace",
                                 "lIn_Date1");
    // Sales money uses rule P2, while cost and freight use P1; the stock lists below keep the same
    // split. The widths make 1000, with cost starting at 740 (460 + 130 + 150) and freight at 870.
    s.Columns = {StatCol(QStringLiteral("客户名称"), "Client_Name", 460),
                 StatNum(QStringLiteral("数量"), "PerOut_Num", 130, TStatRule::Num, true),
                 StatNum(QStringLiteral("销售金额"), "CurOut_Amt", 150, TStatRule::P2, true),
                 StatNum(QStringLiteral("成本额"), "In_Amt", 130, TStatRule::P1, true),
                 StatNum(QStringLiteral("运费"), "TrafficFee", 130, TStatRule::P1, true)};
    return s;
}

TStatLayoutSpec QuickRepSaveMemoSpec()
{
    // No date label is passed here, nor in the two stock lists that follow, unlike the ranking
    // above.
    TStatLayoutSpec s =
        StatSpec("QuickRepSaveMemo", "库存一览表", false, StatLabels("lTitle1", "lComName1", "lStorePos_Name", "1"), "SMemo");
    s.Columns = {StatCol(QStringLiteral("仓库"), "StorePos_Name", 60, TStatRule::Text, statfit::L7),
                 StatCol(QStringLiteral("大 类"), "MaterialBigType_Name", 60, TStatRule::Text, statfit::K2),
                 StatCol(GoodsNoHeading(), "Material_ID", 75, TStatRule::Text, statfit::L9),
                 StatCol(GoodsNameHeading(), "Material_Name", 130, TStatRule::Text, statfit::N3),
                 StatUnit(40),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 75, TStatRule::Qty0, statfit::T2),
                 StatNum(QStringLiteral("进货价"), "Cost_Price", 60, TStatRule::P1),
                 StatNum(QStringLiteral("入库单价"), "Unit_Price", 60, TStatRule::P1),
                 StatNum(QStringLiteral("库存"), "Remain_Num", 55, TStatRule::Num, true),
                 StatNum(QStringLiteral("库存金额"), "Remain_Amt", 70, TStatRule::P1, true)};
    return s;
}

TStatLayoutSpec QuickRepSaveSellSpec()
{
    TStatLayoutSpec s = StatSpec("QuickRepSaveSell", "库存预售表", false,
                                 StatLabels("lTitle21", "lComName21", "lStorePos_Name21", "21"), "SSell");
    // Built ahead of the list because its job price settings have no place in the StatNum call.
    // The braces below copy the column, so a change made to price after that would not reach
    // s.Columns.
    TStatColumn price = StatNum(QStringLiteral("零售价"), "Retail_Price", 65, TStatRule::P2);
    price.JobPrice = true;
    price.JobField = QStringLiteral("Job_Price");
    s.Columns = {StatCol(QStringLiteral("仓库"), "StorePos_Name", 65, TStatRule::Text, statfit::L7),
                 StatCol(QStringLiteral("大 类"), "MaterialBigType_Name", 65, TStatRule::Text, statfit::K2),
                 StatCol(GoodsNoHeading(), "Material_ID", 80),
                 StatCol(GoodsNameHeading(), "Material_Name", 140, TStatRule::Text, statfit::N3),
                 StatUnit(40),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 80, TStatRule::Qty0, statfit::T2),
                 price,
                 StatNum(QStringLiteral("库存数量"), "Remain_Num", 70, TStatRule::Num, true),
                 StatNum(QStringLiteral("预售金额"), "SaveSell_Amt", 80, TStatRule::P2, true)};
    return s;
}

TStatLayoutSpec QuickRepSaveFSpec()
{
    TStatLayoutSpec s =
        StatSpec("QuickRepSaveF", "库存成本一览表", false, StatLabels("lTitle4", "lComName4", "lStorePos_Name4", "4"), "SaveF");
    // This table is 700 wide where the other two stock lists are 685, and it alone sets its side
    // margins here.
    s.LeftMm = s.RightMm = 6;
    s.Columns = {StatCol(QStringLiteral("仓库"), "StorePos_Name", 65, TStatRule::Text, statfit::L7),
                 StatCol(QStringLiteral("大 类"), "MaterialBigType_Name", 65, TStatRule::Text, statfit::K2),
                 StatCol(GoodsNoHeading(), "Material_ID", 80, TStatRule::Text, statfit::L9),
                 StatCol(GoodsNameHeading(), "Material_Name", 140, TStatRule::Text, statfit::N3),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 85, TStatRule::Qty0, statfit::T3),
                 StatUnit(40),
                 StatNum(QStringLiteral("进货价"), "Cost_Price", 70, TStatRule::P1),
                 StatNum(QStringLiteral("库存"), "Remain_Num", 65, TStatRule::Num, true),
                 StatNum(QStringLiteral("成本金额"), "Remain_Amt", 90, TStatRule::P1, true)};
    return s;
}

void HideClientPlaceFreight(TLayoutPrint& p)
{
    // The spec is built anew only to look the columns up, so p must come from this same spec, and
    // renaming either field there means renaming it here. The three positions are fixed numbers,
    // not worked out from the widths: after a change to the ranking's widths they have to be set
    // again by hand.
    ReplaceStatColumn(p, QuickRepClientPlaceSpec(), QStringLiteral("TrafficFee"), QStringLiteral("In_Amt"), 858, 903, 868);
}

} // namespace printing
