/*
 * Describes the goods sales ranking as data: title, label names, columns and widths go into one
 * specification, built anew on each call, so its headings can follow the current goods word.
 */
#include "printing/builders/trptstat4_f.h"

#include "core/tsyspara.h"

namespace printing {

TStatLayoutSpec QuickRepSellPlaceSpec()
{
    TStatLayoutSpec s = StatSpec("QuickRepSellPlace", "销售排行榜", false, StatLabels("lTitle", "lComName1", "lStorePos_Name", "1"),
                                 "Place", "lPerOut_Date1");
    // The job title starts with the configured goods word, while the title given to StatSpec above
    // stays plain.
    s.JobTitle = SysPara.GoodsTitle + QStringLiteral("销售排行榜");
    s.Columns = {StatCol(GoodsNoHeading(), "Material_ID", 85, TStatRule::Text, statfit::L11),
                 StatCol(GoodsNameHeading(), "Material_Name", 190, TStatRule::Text, statfit::N4),
                 StatCol(QStringLiteral("大类"), "MaterialBigType_Name", 80, TStatRule::Text, statfit::K2),
                 StatUnit(),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 100, TStatRule::Qty0, statfit::T4),
                 StatNum(QStringLiteral("数  量"), "PerOut_Num", 85, TStatRule::Num, true),
                 StatNum(QStringLiteral("金    额"), "CurOut_Amt", 100, TStatRule::P2, true)};
    return s;
}

} // namespace printing
