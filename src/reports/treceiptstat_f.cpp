/*
 * Declares the result-grid window that shows receipts, sales and stock for each goods item, and
 * hides its amount columns by the operator's rights. The constructor hands Declaration() to
 * TResultGrid_F, which builds the bar, grid and menu from it, so Declaration() is static and needs
 * no object. The query reads rStatTmp, which must be filled before ShowResult() opens it.
 */
#include "reports/treceiptstat_f.h"

#include "core/operator.h"
#include "core/tmvars_grid.h"

namespace reports {

ResultGridDeclaration TReceiptStat_F::Declaration()
{
    constexpr auto Sum = TDataGrid::SumSummary;
    // Amt_1, Amt_3 and Amt_5 decide whether a work row counts, so a row with only an amount is
    // dropped. A row without a goods record goes too, because its joined Material_ID is null and
    // fails the <> test. ComUnit_ID is selected without being declared, so ShowResult() hides it.
    return {QStringLiteral("ReceiptStat_F"), QStringLiteral("VN"), QStringLiteral("采购销售一览表"),
            // A specification of "0" stands for none.
            QStringLiteral(
                " select a.ComUnit_ID,c.MaterialBigType_Name,b.Material_ID,b.Material_Name, e.MaterialUnit_Name,"
                "case when b.Material_Pattern='0' then '' else b.Material_Pattern end as Material_Pattern, "
                "sum(a.Amt_1) as In_Num,sum(a.Amt_2) as In_Amt, sum(a.Amt_3) as Remain_Num,sum(a.Amt_4) as Remain_Amt, "
                "sum(a.Amt_5) as PerOut_Num,sum(a.Amt_6) as CurOut_Amt  from rStatTmp a left join aMaterial b on "
                "a.Item_ID=b.Material_ID left join cMaterialBigType c on b.Material_BigType = c.MaterialBigType_ID "
                "left join cMaterialUnit e on e.MaterialUnit_ID = b.Material_Unit where 1=1 and b.Material_ID<>'' and "
                "((Amt_1<>0) or (Amt_3<>0) or (Amt_5<>0))  group by a.ComUnit_ID,MaterialBigType_Name,b.Material_ID,"
                "Material_Name, MaterialUnit_Name,b.Material_Pattern order by b.Material_ID"),
            {{QStringLiteral("MaterialBigType_Name"), QStringLiteral("大类")},
             {QStringLiteral("Material_ID"), QStringLiteral("商品编号"), TDataGrid::CountSummary, false, true},
             {QStringLiteral("Material_Name"), QStringLiteral("商品名称")},
             {QStringLiteral("MaterialUnit_Name"), QStringLiteral("单位")},
             {QStringLiteral("Material_Pattern"), QStringLiteral("规格型号")},
             {QStringLiteral("In_Num"), QStringLiteral("回执供货数量"), Sum},
             {QStringLiteral("In_Amt"), QStringLiteral("回执供货金额"), Sum},
             {QStringLiteral("PerOut_Num"), QStringLiteral("销售数量"), Sum},
             {QStringLiteral("CurOut_Amt"), QStringLiteral("销售金额"), Sum},
             {QStringLiteral("Remain_Num"), QStringLiteral("库存数量"), Sum},
             {QStringLiteral("Remain_Amt"), QStringLiteral("库存金额"), Sum}},
            true, false, false, true, {}};
}

TReceiptStat_F::TReceiptStat_F(QWidget* parent) : TResultGrid_F(Declaration(), parent) {}

// Nothing in the base class calls this; the columnRules flag in Declaration() tells the opener to
// do so.
void TReceiptStat_F::ApplyColumnVisibility()
{
    TMVarsGrid::SetRightColVisible(dxDBGrid1, QStringLiteral("In_Amt"), CurOperator.Power_P1);
    TMVarsGrid::SetRightColVisible(dxDBGrid1, QStringLiteral("Remain_Amt"), CurOperator.Power_P1);
    TMVarsGrid::SetRightColVisible(dxDBGrid1, QStringLiteral("CurOut_Amt"), CurOperator.Power_P2);
}

} // namespace reports
