/*
 * Supplies the page, column and opening helpers that the GSP record forms share, and builds the
 * five stock-side records with them. A spec starts in GspSpec, gets its columns from the Gsp and
 * Stat helpers, and is shown by an opener through GspShow, which sets label texts and then runs
 * the form's own adjustment on the print. Cells are found again by name, the spec's prefix
 * followed by the field, so prefixes, fields and the names used in openers have to change
 * together. Where the inspector can be chosen, the wide record swaps two overlapping cells and the
 * wrapped one rebinds its single cell.
 */
#include "printing/builders/trpt_gsp_f.h"

#include "printing/builders/trpt_gsp_common.h"

namespace printing {

// Two kinds of suffix and prefix meet here: n ends the footer label names, prefix begins the cell
// names. For QuickReprk both are "rk", giving lRptManrk and rkMaterial_ID; QuickRepIn has an empty
// n and the prefix "In", giving lRptMan and InMaterial_Name. Callers may change the returned spec
// freely, as it is a copy of their own.
TStatLayoutSpec GspSpec(const char* name, const char* title, bool a3, const char* titleLabel, const char* comName,
                        const char* range, const char* n, const char* prefix)
{
    TStatLabels labels = StatLabels(titleLabel, comName, "", n);
    labels.StatDate = QString::fromLatin1(range);
    TStatLayoutSpec s = StatSpec(name, title, true, labels, prefix);
    // A record without a range label gets no entry in the header line, so no caption "日期：" stands
    // there alone.
    if (!labels.StatDate.isEmpty())
        s.Head = {{labels.StatDate, QStringLiteral("日期：")}};
    // The longer side is given as the width: the sizes describe the sheet already lying on its
    // side. Otherwise the page StatSpec chose is kept.
    if (a3) {
        s.PageWidthMm = 420;
        s.PageLengthMm = 297;
        s.PaperCode = QStringLiteral("A3");
    }
    s.RowNo = false;
    s.TitleFromOpener = false;
    return s;
}

// The rule formats the lines only; the total is formatted by Num whatever the lines use. With sum
// false the SumRule is still set but the column asks for no total.
TStatColumn GspQty(const QString& heading, const char* field, double width, TStatRule rule, bool sum)
{
    TStatColumn c = StatNum(heading, field, width, rule, sum);
    c.SumRule = TStatRule::Num;
    return c;
}

// Lines and total have separate rules so that a total can be masked while the lines stay readable:
// with kGspStockMask and no right to it, lines of 12.50 and 7.50 still print and the total shows
// "*" instead of 20.00.
TStatColumn GspAmt(const QString& heading, const char* field, double width, TStatRule rule, TStatRule sumRule)
{
    TStatColumn c = StatNum(heading, field, width, rule, true);
    c.SumRule = sumRule;
    return c;
}

// The rows are taken by value and moved on, so the caller's set is given up. Texts are applied
// before more, which lets an adjustment override a label that was just set.
TLayoutPrint* GspShow(const TStatLayoutSpec& spec, TDataRows rows, const TStatHeading& heading,
                      const QList<QPair<QString, QString>>& texts, const std::function<void(TLayoutPrint&)>& more)
{
    // Both arguments are captured by reference and are often temporaries of the opener's call, so
    // this callback may run only while ShowStatLayout is running; keeping it for later would need
    // copies.
    return ShowStatLayout(spec, std::move(rows), heading, [&texts, &more](TLayoutPrint& p) {
        for (const auto& [label, text] : texts)
            p.setText(label, text);
        // The default argument is an empty function, and calling one throws
        // std::bad_function_call.
        if (more)
            more(p);
    });
}

// Looks at the columns that have an AltCell, the label sharing the room of the data cell, and
// moves one of the two off the page. Columns without one are left alone, so a spec lacking such a
// column passes through unchanged.
void GspInspector(TLayoutPrint& p, const TStatLayoutSpec& spec, bool viewChkMan, const QString& acceptMan)
{
    for (const TStatColumn& c : spec.Columns) {
        if (c.AltCell.isEmpty())
            continue;
        // The cell's name follows the naming of the layout: an explicit Cell wins, else prefix and
        // field, so "ys" and "Chk_Man" give ysChk_Man.
        const QString cell = c.Cell.isEmpty() ? spec.Prefix + c.Field : c.Cell;
        p.moveOut(viewChkMan ? c.AltCell : cell);
        // Set in both cases; when the stored inspector is shown, the label holding this text is
        // already off the page.
        p.setText(c.AltCell, acceptMan);
    }
}

// Used where the inspector column has one cell and no label beside it. With viewChkMan the cell
// keeps the binding it has and prints the row's field.
void GspRowInspector(TLayoutPrint& p, const QString& cell, bool viewChkMan, const QString& acceptMan)
{
    if (viewChkMan)
        return;
    // Printed after the cell's own rule: the entry stands on every line.
    const auto rule = p.Report.ItemPrint.value(cell);
    // The function runs later, while lines are printed, so it holds its own copies of the rule and
    // the entry instead of references to this call's arguments.
    BindPrint(p.Report, {cell}, [rule, acceptMan](TReport& r, TReportItem& item, QString& text) {
        text = acceptMan;
        if (rule)
            rule(r, item, text);
    });
}

// Long names and addresses are handled by the shared fit instead of by a wider column; use StatCol
// where the text should keep its plain form.
TStatColumn GspFit(const QString& heading, const char* field, double width)
{
    return StatCol(heading, field, width, TStatRule::Text, statfit::Gsp);
}

TStatColumn GspDate(const QString& heading, const char* field, double width)
{
    return StatCol(heading, field, width, TStatRule::Date, {}, Qt::AlignHCenter);
}

// Takes and returns the column by value, so it can be put around any column helper inside a column
// list.
TStatColumn GspWrap(TStatColumn c)
{
    c.Wrap = true;
    return c;
}

TStatLayoutSpec TRpt_GSP_F::QuickRepInSpec()
{
    // The footer suffix is empty, so the footer labels have their plain names, while the cells
    // begin with "In".
    TStatLayoutSpec s = GspSpec("QuickRepIn", "药品购进记录", true, "lTitleIn", "lComNameIn", "lDateIn", "", "In");
    s.Columns = {StatCol(QStringLiteral("药品名称"), "Material_Name", 170),
                 StatCol(QStringLiteral("剂型"), "ReagentType_Name", 70),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 110),
                 GspFit(QStringLiteral("生产厂家"), "Create_Addr", 170),
                 GspDate(QStringLiteral("有效期至"), "Valid_Date", 95),
                 StatCol(QStringLiteral("产品批号"), "Batch_No", 110),
                 StatUnit(50),
                 GspQty(QStringLiteral("数 量"), "In_Num", 90, TStatRule::Qty0),
                 StatNum(QStringLiteral("进货价"), "Unit_Price", 100, TStatRule::Amt),
                 GspAmt(QStringLiteral("金  额"), "In_Amt", 120, TStatRule::Amt, kGspStockMask),
                 GspFit(QStringLiteral("供货单位"), "SupplierCom_Name", 200),
                 GspDate(QStringLiteral("购进日期"), "In_Date", 100)};
    return s;
}

TStatLayoutSpec TRpt_GSP_F::QuickRepysSpec()
{
    TStatLayoutSpec s = GspSpec("QuickRepys", "药品入库验收记录", true, "lTitleys", "lComNameys", "lDateys", "ys", "ys");
    TStatColumn chkMan = StatCol(QStringLiteral("验收员"), "Chk_Man", 70);
    // Names the label that GspInspector exchanges with the cell ysChk_Man. Without it the loop
    // there would skip this column and the entry could not be shown.
    chkMan.AltCell = QStringLiteral("lChk_Manys3");
    // The widths add up to 1505. Between the 8 mm margins an A3 sheet has 404 mm, about 1530
    // pixels at the 38 px to 10 mm used for RowPx, so a wider column has to take its room from
    // another.
    s.Columns = {StatCol(QStringLiteral("药品名称"), "Material_Name", 150),
                 GspDate(QStringLiteral("到货日期"), "In_Date", 90),
                 GspFit(QStringLiteral("供货单位"), "SupplierCom_Name", 150),
                 StatCol(QStringLiteral("剂型"), "ReagentType_Name", 60),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 95),
                 GspFit(QStringLiteral("生产厂家"), "Create_Addr", 150),
                 StatCol(QStringLiteral("批准文号"), "Authorize_No", 110),
                 GspDate(QStringLiteral("有效期至"), "Valid_Date", 90),
                 StatCol(QStringLiteral("产品批号"), "Batch_No", 95),
                 StatUnit(45),
                 GspQty(QStringLiteral("数 量"), "In_Num", 75, TStatRule::Qty0),
                 StatNum(QStringLiteral("进货价"), "Unit_Price", 80, TStatRule::Amt),
                 GspAmt(QStringLiteral("金  额"), "In_Amt", 95, TStatRule::Amt, kGspStockMask),
                 StatCol(QStringLiteral("质量状况"), "Face_Quali", 75),
                 StatCol(QStringLiteral("验收结论"), "Chk_Conclu", 75),
                 chkMan};
    return s;
}

// The same record on A4: narrower margins and multi-line cells make up for the smaller sheet, so
// its long texts break over lines instead of being fitted.
TStatLayoutSpec TRpt_GSP_F::QuickRepys_WrapSpec()
{
    TStatLayoutSpec s = GspSpec("QuickRepys_Wrap", "药品入库验收记录", false, "lTitle1_W", "lComName1_W", "lDateRange1_W",
                                "1_W", "W");
    // Replaces the usual 10 mm and 8 mm margins, which leaves 287 mm across for columns that add
    // up to 1009 pixels.
    s.TopMm = s.BottomMm = s.LeftMm = s.RightMm = 5;
    s.HeadPx = 108;
    s.RowPx = 38;  // 10 mm
    s.HandFed = true;
    // Dates, batch number, unit and figures stay on one line; the narrow last headings carry their
    // own line breaks to fit a width of 50.
    s.Columns = {GspWrap(StatCol(QStringLiteral("药品名称"), "Material_Name", 90)),
                 GspDate(QStringLiteral("到货日期"), "In_Date", 62),
                 GspWrap(StatCol(QStringLiteral("供货单位"), "SupplierCom_Name", 90)),
                 GspWrap(StatCol(QStringLiteral("剂型"), "ReagentType_Name", 45)),
                 GspWrap(StatCol(QStringLiteral("规格"), "Material_Pattern", 70)),
                 GspWrap(StatCol(QStringLiteral("生产厂家"), "Create_Addr", 90)),
                 GspWrap(StatCol(QStringLiteral("批准文号"), "Authorize_No", 80)),
                 GspDate(QStringLiteral("有效期至"), "Valid_Date", 62),
                 StatCol(QStringLiteral("产品批号"), "Batch_No", 65),
                 StatCol(QStringLiteral("单 位"), "MaterialUnit_Name", 35, TStatRule::Text, {}, Qt::AlignHCenter),
                 GspQty(QStringLiteral("数量"), "In_Num", 50, TStatRule::Num),
                 StatNum(QStringLiteral("进货价"), "Unit_Price", 55, TStatRule::AmtPlain),
                 GspAmt(QStringLiteral("金  额"), "In_Amt", 65, TStatRule::AmtPlain, TStatRule::AmtPlain),
                 GspWrap(StatCol(QStringLiteral("质量\n状况"), "Face_Quali", 50)),
                 GspWrap(StatCol(QStringLiteral("验收\n结论"), "Chk_Conclu", 50)),
                 GspWrap(StatCol(QStringLiteral("验收\n员"), "Chk_Man", 50))};
    return s;
}

TStatLayoutSpec TRpt_GSP_F::QuickReprkSpec()
{
    // The last column is a label, not a field: OpenQuickReprk sets lAcceptManrk once and the same
    // inspector stands on every line.
    TStatLayoutSpec s = GspSpec("QuickReprk", "药品入库记录", true, "lTitlerk", "lComNamerk", "lDaterk", "rk", "rk");
    s.Columns = {StatCol(QStringLiteral("药品编号"), "Material_ID", 75),
                 StatCol(QStringLiteral("药品名称"), "Material_Name", 130),
                 GspDate(QStringLiteral("入库日期"), "In_Date", 85),
                 GspFit(QStringLiteral("供货单位"), "SupplierCom_Name", 130),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 85),
                 GspFit(QStringLiteral("生产厂家"), "Create_Addr", 130),
                 StatCol(QStringLiteral("注册商标"), "Reg_Mark", 60),
                 StatCol(QStringLiteral("批准文号"), "Authorize_No", 100),
                 GspDate(QStringLiteral("有效期至"), "Valid_Date", 80),
                 StatCol(QStringLiteral("产品批号"), "Batch_No", 85),
                 StatCol(QStringLiteral("单位"), "MaterialUnit_Name", 40),
                 GspQty(QStringLiteral("数 量"), "In_Num", 65, TStatRule::Qty0),
                 StatNum(QStringLiteral("进货价"), "Unit_Price", 70, TStatRule::Amt),
                 GspAmt(QStringLiteral("金  额"), "In_Amt", 85, TStatRule::Amt, kGspStockMask),
                 StatCol(QStringLiteral("单据编号"), "InWare_No", 95),
                 StatCol(QStringLiteral("验收结论"), "Chk_Conclu", 65),
                 StatCol(QStringLiteral("备注"), "Row_Remark", 65),
                 StatLabelCol(QStringLiteral("验收员"), "lAcceptManrk", 65)};
    return s;
}

TStatLayoutSpec TRpt_GSP_F::QuickReptkSpec()
{
    // A return record without prices or amounts; the quantity is the one column that is totalled.
    TStatLayoutSpec s = GspSpec("QuickReptk", "购进药品退出记录", true, "lTitletk", "lComNametk", "lDatetk", "tk", "tk");
    s.Columns = {StatCol(QStringLiteral("药品编号"), "Material_ID", 80),
                 StatCol(QStringLiteral("药品名称"), "Material_Name", 160),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 100),
                 GspFit(QStringLiteral("生产厂家"), "Create_Addr", 160),
                 GspDate(QStringLiteral("有效期至"), "Valid_Date", 90),
                 StatCol(QStringLiteral("产品批号"), "Batch_No", 100),
                 StatCol(QStringLiteral("单位"), "MaterialUnit_Name", 50),
                 GspQty(QStringLiteral("数 量"), "In_Num", 80, TStatRule::Qty0),
                 GspDate(QStringLiteral("退货日期"), "In_Date", 90),
                 GspFit(QStringLiteral("原供货单位"), "SupplierCom_Name", 170),
                 GspFit(QStringLiteral("退货原因"), "InRemark", 120),
                 GspFit(QStringLiteral("退货单号"), "InWare_No", 110),
                 GspFit(QStringLiteral("退货方式"), "AmtMode_Name", 90),
                 StatCol(QStringLiteral("经办人"), "In_Name", 80)};
    return s;
}

TLayoutPrint* TRpt_GSP_F::OpenQuickRepIn(TDataRows rows, const TStatHeading& heading)
{
    return GspShow(QuickRepInSpec(), std::move(rows), heading);
}

TLayoutPrint* TRpt_GSP_F::OpenQuickRepys(TDataRows rows, const TStatHeading& heading, bool viewChkMan,
                                         const QString& acceptMan)
{
    // Kept in a local because the layout shown and the columns GspInspector walks must be the same
    // spec; it lives until GspShow returns, which the reference capture relies on.
    const TStatLayoutSpec s = QuickRepysSpec();
    return GspShow(s, std::move(rows), heading, {},
                   [&](TLayoutPrint& p) { GspInspector(p, s, viewChkMan, acceptMan); });
}

TLayoutPrint* TRpt_GSP_F::OpenQuickRepys_Wrap(TDataRows rows, const TStatHeading& heading, bool viewChkMan,
                                              const QString& acceptMan)
{
    // WChk_Man is the wrapped spec's prefix "W" with the field Chk_Man; changing either there
    // means changing the name here.
    return GspShow(QuickRepys_WrapSpec(), std::move(rows), heading, {},
                   [&](TLayoutPrint& p) { GspRowInspector(p, QStringLiteral("WChk_Man"), viewChkMan, acceptMan); });
}

TLayoutPrint* TRpt_GSP_F::OpenQuickReprk(TDataRows rows, const TStatHeading& heading, const QString& inspector)
{
    return GspShow(QuickReprkSpec(), std::move(rows), heading, {{QStringLiteral("lAcceptManrk"), inspector}});
}

TLayoutPrint* TRpt_GSP_F::OpenQuickReptk(TDataRows rows, const TStatHeading& heading)
{
    return GspShow(QuickReptkSpec(), std::move(rows), heading);
}

} // namespace printing
