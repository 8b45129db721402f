/*
 * Copies the picked goods into a line and then prices it, with the quantity settled first because
 * the discount step may compute member points from it.
 */
#include "sales/outpickedline.h"

#include "core/tmvars_format.h"
#include "sales/outpricing.h"

namespace sales {

void OutFillPickedGoods(DocLine& l, const PickedRow& f, const OutGoodsRow& g, const OutRouteEnv& env,
                        const QString& defaultQty, bool hideDefNum, bool stockFromPicker)
{
    l.set(LineRole::BarNo, f.text("Bar_No"));
    l.set(LineRole::GoodsId, f.text("Material_ID"));
    l.set(LineRole::GoodsName, f.text("Material_Name"));
    l.set(LineRole::Unit, f.text("MaterialUnit_Name"));
    l.set(LineRole::Pattern, f.text("Material_Pattern"));
    l.set(LineRole::Color, f.text("Color_Name"));
    l.set(LineRole::Origin, f.text("Create_Addr"));
    l.set(LineRole::CostPrice, TMVarsFormat::FormatAmtPlain(f.text("Cost_Price")));
    l.set(LineRole::LowestPrice, TMVarsFormat::FormatAmtPlain(g.lowest));
    l.set(LineRole::RefPrice, TMVarsFormat::FormatAmtPlain(g.retail));
    // A quantity already in the line is kept; the catalogue's default fills an empty one only.
    if (l.text(LineRole::Num).trimmed().isEmpty() && !hideDefNum && env.outKind != u'Y')
        l.set(LineRole::Num, TMVarsFormat::FormatNum(g.defNum));
    // Read again, as the catalogue's default may itself have come out empty or 0. The test is on
    // the text: "0" gives way to defaultQty, "0.00" would stay.
    const QString qty = l.text(LineRole::Num).trimmed();
    if (qty.isEmpty() || qty == QLatin1String("0"))
        l.set(LineRole::Num, defaultQty);
    // Sets the price that ApplyLineAgio then discounts, so the two cannot be swapped.
    OutLinePrice(l, g, env);
    ApplyLineAgio(l, env.docTypeCode, env.totalAgio, env.outTax);
    if (stockFromPicker) {
        l.set(LineRole::RemainNum, f.text("Remain_Num"));
        l.set(LineRole::StoreId, f.text("StorePos_ID"));
        l.set(LineRole::StoreName, f.text("StorePos_Name"));
    }
}

}  // namespace sales
