/*
 * Lays out two landscape sales detail tables as column plans, one row per goods line, each
 * returned as a new value with no shared state. They draw on largely the same fields but treat the
 * customer differently: the first gives the name a column on each row, the second puts it in a
 * heading label and uses the room for contract number, invoice number and remark.
 */
#include "printing/builders/trptstat3_f.h"

namespace printing {

TStatLayoutSpec QuickRepSellMemoDateSpec()
{
    TStatLayoutSpec s = StatSpec("QuickRepSellMemoDate", "销售明细表", true, StatLabels("lTitle2", "lComName2", "lStorePos_Name", "2"),
                                 "MDate", "lPerOut_Date");
    // The date column passes an empty fit, {}, only to reach the alignment argument behind it,
    // which centres the dates.
    s.Columns = {StatCol(QStringLiteral("仓库"), "StorePos_Name", 70, TStatRule::Text, statfit::L11),
                 StatCol(QStringLiteral("大类"), "MaterialBigType_Name", 70, TStatRule::Text, statfit::K2),
                 StatCol(GoodsNoHeading(), "Material_ID", 85),
                 StatCol(GoodsNameHeading(), "Material_Name", 160, TStatRule::Text, statfit::N3),
                 StatUnit(),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 100, TStatRule::Text, statfit::T3),
                 StatCol(QStringLiteral("客户名称"), "Client_Name", 140, TStatRule::Text, statfit::N3),
                 StatCol(QStringLiteral("出库日期"), "PerOut_Date", 85, TStatRule::Date, {}, Qt::AlignHCenter),
                 StatNum(QStringLiteral("数量"), "PerOut_Num", 75, TStatRule::Num, true),
                 StatNum(QStringLiteral("出库单价"), "Out_UnitPrice", 80, TStatRule::P2),
                 StatNum(QStringLiteral("出库金额"), "Out_Amt", 95, TStatRule::P2, true)};
    return s;
}

TStatLayoutSpec QuickRepSellMemoRemarkSpec()
{
    // The customer label takes the place that holds lComName2 in the table above, which suits a
    // list for one customer, as no column here names the buyer.
    TStatLayoutSpec s = StatSpec("QuickRepSellMemoRemark", "客户购物明细表", true,
                                 StatLabels("lTitle1", "lClient_Name", "lStorePos_Name1", "1", "lTolPage"), "Remark", "lPerOut_Date1");
    // With an empty field name the column takes no value from the rows, leaving blank space for
    // handwriting. Its heading name is set explicitly, and before the list below copies the
    // column.
    TStatColumn remark = StatCol(QStringLiteral("备注"), "", 55);  // left empty
    remark.HeadingName = QStringLiteral("lRemarkTitle");
    s.Columns = {StatCol(QStringLiteral("仓库"), "StorePos_Name", 80, TStatRule::Text, statfit::L11),
                 StatCol(QStringLiteral("出库日期"), "PerOut_Date", 85, TStatRule::Date, {}, Qt::AlignHCenter),
                 StatCol(GoodsNameHeading(), "Material_Name", 180, TStatRule::Text, statfit::N3),
                 StatUnit(),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 110, TStatRule::Text, statfit::T3),
                 StatNum(QStringLiteral("数量"), "PerOut_Num", 75, TStatRule::Num, true),
                 StatNum(QStringLiteral("出库单价"), "Out_UnitPrice", 85, TStatRule::P2),
                 StatNum(QStringLiteral("出库金额"), "Out_Amt", 95, TStatRule::P2, true),
                 StatCol(QStringLiteral("合同编号"), "Pact_No", 100, TStatRule::Text, statfit::T3),
                 StatCol(QStringLiteral("票据号"), "Invoice_No", 100, TStatRule::Text, statfit::T3),
                 remark};
    return s;
}

} // namespace printing
