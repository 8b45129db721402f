/*
 * Builds and opens four sales-side records on A3: sales, delivery check, goods returned by
 * customers and the acceptance of such returns. The specs start from GspSpec, and the two return
 * records share their leading columns through gspReturnGoods before adding their own. The openers
 * pass spec and rows to GspShow; what varies by call is a label text printed on every line or, for
 * the delivery check, the field a cell reads. Those labels and cells are addressed by name, so
 * names in spec and opener must agree.
 */
#include "printing/builders/trpt_gspout_f.h"

#include "printing/builders/trpt_gsp_common.h"
#include "printing/builders/trpt_gsp_f.h"

namespace printing {

namespace {

// The columns the two return records begin with, up to the quantity (as delivered, negative).
QList<TStatColumn> gspReturnGoods()
{
    // The cell names are not fixed here: each spec's prefix is put before the field, so Batch_No
    // becomes thBatch_No in one record and thysBatch_No in the other. The list goes on past the
    // quantity to the customer and the return date. Its widths take 1180, and a change affects the
    // room left in both records.
    return {StatCol(QStringLiteral("药品编号"), "Material_ID", 80),
            StatCol(QStringLiteral("药品名称"), "Material_Name", 150),
            StatCol(QStringLiteral("规格"), "Material_Pattern", 95),
            GspFit(QStringLiteral("生产厂家"), "Create_Addr", 150),
            StatCol(QStringLiteral("注册商标"), "Reg_Mark", 70),
            StatCol(QStringLiteral("批准文号"), "Authorize_No", 110),
            GspDate(QStringLiteral("有效期至"), "Valid_Date", 85),
            StatCol(QStringLiteral("产品批号"), "Batch_No", 95),
            StatUnit(45),
            GspQty(QStringLiteral("数 量"), "PerOut_Num", 75, TStatRule::Text),
            StatCol(QStringLiteral("退货单位"), "Client_Name", 140),
            GspDate(QStringLiteral("退货日期"), "PerOut_Date", 85)};
}

} // namespace

TStatLayoutSpec TRpt_GSPOut_F::QuickRepOutSpec()
{
    // The lines show price and amount as money, while the total of Sell_Amt goes through the sales
    // mask, so a user without that right sees "*" only in the summary.
    TStatLayoutSpec s = GspSpec("QuickRepOut", "药品销售记录", true, "lTitleOut", "lComNameOut", "lDateOut", "", "Out");
    s.Columns = {StatCol(QStringLiteral("药品编号"), "Material_ID", 90),
                 StatCol(QStringLiteral("药品名称"), "Material_Name", 170),
                 StatCol(QStringLiteral("剂型"), "ReagentType_Name", 70),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 110),
                 GspDate(QStringLiteral("有效期至"), "Valid_Date", 90),
                 GspFit(QStringLiteral("生产厂家"), "Create_Addr", 170),
                 StatUnit(50),
                 GspQty(QStringLiteral("数 量"), "PerOut_Num", 80, TStatRule::Qty0),
                 StatNum(QStringLiteral("销售价格"), "Out_UnitPrice", 90, TStatRule::Amt),
                 GspAmt(QStringLiteral("金  额"), "Sell_Amt", 110, TStatRule::Amt, kGspSalesMask),
                 GspDate(QStringLiteral("销售日期"), "PerOut_Date", 90),
                 StatCol(QStringLiteral("购货单位"), "Client_Name", 180),
                 StatCol(QStringLiteral("产品批号"), "Batch_No", 110)};
    return s;
}

TStatLayoutSpec TRpt_GSPOut_F::QuickRepfhSpec()
{
    TStatLayoutSpec s = GspSpec("QuickRepfh", "药品出库复核记录", true, "lTitlefh", "lComNamefh", "lDatefh", "fh", "fh");
    // The cell of the Audit_Man column becomes fhAudit_Man, the name OpenQuickRepfh looks up. The
    // last column is a label that the opener gives no text.
    s.Columns = {StatCol(QStringLiteral("药品名称"), "Material_Name", 150),
                 StatCol(QStringLiteral("剂型"), "ReagentType_Name", 65),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 100),
                 GspFit(QStringLiteral("生产厂家"), "Create_Addr", 150),
                 StatCol(QStringLiteral("产品批号"), "Batch_No", 95),
                 GspDate(QStringLiteral("有效期至"), "Valid_Date", 85),
                 StatUnit(45),
                 GspQty(QStringLiteral("数 量"), "PerOut_Num", 75, TStatRule::Qty0),
                 StatNum(QStringLiteral("销售价格"), "Out_UnitPrice", 85, TStatRule::Amt),
                 GspAmt(QStringLiteral("金  额"), "Sell_Amt", 100, TStatRule::Amt, kGspSalesMask),
                 GspDate(QStringLiteral("销售日期"), "PerOut_Date", 85),
                 StatCol(QStringLiteral("购货单位"), "Client_Name", 160),
                 GspFit(QStringLiteral("质量状况"), "Face_Quali", 85),
                 StatCol(QStringLiteral("复核人"), "Audit_Man", 70),
                 StatLabelCol(QStringLiteral("发货人"), "lSenderfh", 70)};
    return s;
}

TStatLayoutSpec TRpt_GSPOut_F::QuickRepthSpec()
{
    TStatLayoutSpec s = GspSpec("QuickRepth", "售出药品退回记录", true, "lTitleth", "lComNameth", "lDateth", "th", "th");
    s.Columns = gspReturnGoods();
    // The four columns added here take 330, which with the shared 1180 makes 1510 of the roughly
    // 1530 pixels an A3 sheet has between its margins; there is hardly room for another. The label
    // lKeep_Man gets its text in OpenQuickRepth.
    s.Columns << StatCol(QStringLiteral("单据编号"), "OutBase_No", 110) << StatCol(QStringLiteral("质量状况"), "Face_Quali", 80)
              << StatCol(QStringLiteral("备注"), "Row_Remark", 70) << StatLabelCol(QStringLiteral("库管员"), "lKeep_Man", 70);
    return s;
}

TStatLayoutSpec TRpt_GSPOut_F::QuickRepthysSpec()
{
    TStatLayoutSpec s = GspSpec("QuickRepthys", "售后退回药品检查验收记录", true, "lTitlethys", "lComNamethys", "lDatethys", "thys",
                                "thys");
    s.Columns = gspReturnGoods();
    // The inspector is a label filled by OpenQuickRepthys, so it is one text for the whole record,
    // whereas the acceptance date comes from each row.
    s.Columns << StatCol(QStringLiteral("质量状况"), "Face_Quali", 80) << StatCol(QStringLiteral("验收结论"), "Chk_Conclu", 75)
              << GspDate(QStringLiteral("验收日期"), "Audit_Date", 85)
              << StatLabelCol(QStringLiteral("验收员"), "lChk_Manthys", 70);
    return s;
}

TLayoutPrint* TRpt_GSPOut_F::OpenQuickRepOut(TDataRows rows, const TStatHeading& heading)
{
    return GspShow(QuickRepOutSpec(), std::move(rows), heading);
}

TLayoutPrint* TRpt_GSPOut_F::OpenQuickRepfh(TDataRows rows, const TStatHeading& heading, bool outReCheckMan)
{
    // The flag is captured by value and the spec stays the same for both cases; the choice is made
    // on the finished print, after the cells exist.
    return GspShow(QuickRepfhSpec(), std::move(rows), heading, {}, [outReCheckMan](TLayoutPrint& p) {
        // Only the field is exchanged: the cell keeps its name, place and heading "复核人" and reads
        // Check_Man, which the rows must then contain. The item is used directly, so the name has
        // to match the spec's prefix and field.
        if (outReCheckMan)
            p.Report.item(QStringLiteral("fhAudit_Man"))->Field = QStringLiteral("Check_Man");
    });
}

TLayoutPrint* TRpt_GSPOut_F::OpenQuickRepth(TDataRows rows, const TStatHeading& heading, const QString& keeper)
{
    // The label name must be the one given to StatLabelCol in QuickRepthSpec; it has no "th"
    // suffix, unlike the title, unit and range labels.
    return GspShow(QuickRepthSpec(), std::move(rows), heading, {{QStringLiteral("lKeep_Man"), keeper}});
}

TLayoutPrint* TRpt_GSPOut_F::OpenQuickRepthys(TDataRows rows, const TStatHeading& heading, const QString& inspector)
{
    return GspShow(QuickRepthysSpec(), std::move(rows), heading, {{QStringLiteral("lChk_Manthys"), inspector}});
}

} // namespace printing
