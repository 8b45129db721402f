/*
 * Builds the column plans of two statistics tables as plain values: each function starts from
 * StatSpec with its paper direction and label names, fills Columns in order, and returns the
 * result. Nothing is read, printed or kept between calls. The field names are the only tie to the
 * data, so they must match the columns of the rows the report centre reads.
 */
#include "printing/builders/trptstat1_f.h"

namespace printing {

TStatLayoutSpec QuickRepAuditorMemoSpec()
{
    TStatLayoutSpec s = StatSpec("QuickRepAuditorMemo", "入库明细表", true, StatLabels("lTitle1", "lComName1", "lStorePos_Name", "1"),
                                 "Aud", "lIn_Date");
    // Quantity and amount carry the closing true that gives a column its sum; the unit price goes
    // without, since adding prices of different goods means nothing.
    s.Columns = {StatCol(QStringLiteral("入库日期"), "In_Date", 85, TStatRule::Date, statfit::L7),
                 StatCol(QStringLiteral("仓库"), "StorePos_Name", 80, TStatRule::Text, statfit::L7),
                 StatCol(QStringLiteral("大类"), "MaterialBigType_Name", 80, TStatRule::Text, statfit::K1),
                 StatCol(GoodsNoHeading(), "Material_ID", 95, TStatRule::Text, statfit::L9),
                 StatCol(GoodsNameHeading(), "Material_Name", 190, TStatRule::Text, statfit::N1),
                 StatUnit(),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 110, TStatRule::Qty0, statfit::T1),
                 StatNum(QStringLiteral("单  价"), "Unit_Price", 90, TStatRule::P1),
                 StatNum(QStringLiteral("入库数量"), "In_Num", 100, TStatRule::Num, true),
                 StatNum(QStringLiteral("入库金额"), "In_Amt", 110, TStatRule::P1, true)};
    return s;
}

TStatLayoutSpec QuickRepClientSellSpec()
{
    // The unit's name goes to the customer label, designed "lComName".
    TStatLayoutSpec s = StatSpec("QuickRepClientSell", "客户购物汇总表", false, StatLabels("lTitle2", "lClient", "lStorePos_Name2", "2"),
                                 "CSell", "lStatDate");
    // The eight widths add up to 685 (130 + 75 + 130 + 65 + 40 + 80 + 70 + 95), so widening one
    // column means taking the same from another to keep the table's width.
    s.Columns = {StatCol(QStringLiteral("客户名称"), "Client_Name", 130, TStatRule::Text, statfit::N1),
                 StatCol(GoodsNoHeading(), "Material_ID", 75, TStatRule::Text, statfit::L9),
                 StatCol(GoodsNameHeading(), "Material_Name", 130, TStatRule::Text, statfit::N1),
                 StatCol(QStringLiteral("大类"), "MaterialBigType_Name", 65, TStatRule::Text, statfit::K1),
                 StatUnit(40),
                 StatCol(QStringLiteral("规  格"), "Material_Pattern", 80, TStatRule::Qty0, statfit::T1),
                 StatNum(QStringLiteral("数量"), "PerOut_Num", 70, TStatRule::Num, true),
                 StatNum(QStringLiteral("金 额"), "CurOut_Amt", 95, TStatRule::P2, true)};
    return s;
}

} // namespace printing
