/*
 * Describes and opens four goods acceptance records: two for medicines, one for medical devices
 * and one for health food. For each there is a method that builds a layout description, with
 * columns, label names and margins, and one that passes this description to GspShow with the rows,
 * the heading and the texts for named labels. The two halves meet only through those label names,
 * so a name changed in a layout must be changed in its opener too. Nothing is kept between calls,
 * since each opener builds its description anew.
 */
#include "printing/builders/trpt_gsp1_f.h"

#include "printing/builders/trpt_gsp_common.h"
#include "printing/builders/trpt_gsp_f.h"

namespace printing {

namespace {

// Shared by the three large records, so a new wording changes them together. The wrapped layout
// has a conclusion text of its own.
const QString kGspSound = QStringLiteral("包装无破损，同意入库");

TStatColumn gsp1Qty(double width)
{
    return GspQty(QStringLiteral("数 量"), "In_Num", width, TStatRule::Num);
}

// The three A3 records: the document label at the right of the header line.
TStatLayoutSpec gsp1Spec(const char* name, const char* title, const char* titleLabel, const char* comName,
                         const char* range, const char* docLabel, const char* n, const char* prefix)
{
    TStatLayoutSpec s = GspSpec(name, title, true, titleLabel, comName, range, n, prefix);
    s.Head << TStatHeadLabel{QString::fromLatin1(docLabel), QStringLiteral("入库单号：")};
    return s;
}

} // namespace

// Trims the number and puts the caption before it, so " 12 " gives "入库单号：12". A number that is
// empty or only spaces gives a single space, and the caption disappears with it.
QString TRpt_GSP1_F::DocumentText(const QString& inWareNo)
{
    return inWareNo.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral("入库单号：") + inWareNo.trimmed();
}

// The large medicine record. TitleFromOpener goes with OpenQuickRepys, which puts the caller's
// title into the heading.
TStatLayoutSpec TRpt_GSP1_F::QuickRepysSpec()
{
    TStatLayoutSpec s = gsp1Spec("QuickRepys", "药品购进验收记录", "lTitle1", "lComName1", "lDateRange1", "lInWare_No1", "1", "ys");
    s.TitleFromOpener = true;
    // Built ahead of the list because it needs a second cell name, which StatCol does not take
    // here.
    TStatColumn chkMan = StatCol(QStringLiteral("验收员"), "Chk_Man", 65);
    chkMan.AltCell = QStringLiteral("lAcceptMan3");
    // Columns made with StatCol, GspFit or GspDate name a field of the rows, whereas StatLabelCol
    // names a label whose text does not come from a field. The texts of lFitCert1 and lAcceptMan2
    // are supplied by OpenQuickRepys. The widths add up to 1515, a figure to watch when widening a
    // column.
    s.Columns = {GspDate(QStringLiteral("验收日期"), "In_Date", 85),
                 GspFit(QStringLiteral("供货单位"), "SupplierCom_Name", 140),
                 StatCol(QStringLiteral("药品名称"), "Material_Name", 140),
                 StatCol(QStringLiteral("剂型"), "ReagentType_Name", 60),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 90),
                 StatUnit(45),
                 gsp1Qty(70),
                 GspFit(QStringLiteral("生产企业"), "Create_Addr", 140),
                 StatCol(QStringLiteral("产品批号"), "Batch_No", 90),
                 StatCol(QStringLiteral("批准文号"), "Authorize_No", 100),
                 StatCol(QStringLiteral("注册商标"), "Reg_Mark", 70),
                 GspDate(QStringLiteral("有效期至"), "Valid_Date", 85),
                 StatLabelCol(QStringLiteral("合格证"), "lFitCert1", 60, QStringLiteral("零头")),
                 StatLabelCol(QStringLiteral("包装外观检查情况及结论"), "lSoundys", 160, kGspSound),
                 StatLabelCol(QStringLiteral("采购员"), "lAcceptMan2", 65),
                 chkMan,
                 StatLabelCol(QStringLiteral("意见"), "lInys", 50, QStringLiteral("入库"))};
    return s;
}

// The medicine record for narrower paper, with long texts wrapped inside fixed rows. Its widths
// add up to 1004 against 1515 in QuickRepysSpec.
TStatLayoutSpec TRpt_GSP1_F::QuickRepys_WrapSpec()
{
    TStatLayoutSpec s = GspSpec("QuickRepys_Wrap", "药品购进验收记录", false, "lysTitle", "lComNamew", "", "w", "w");
    s.TopMm = s.BottomMm = s.LeftMm = s.RightMm = 5;
    s.TitleFromOpener = true;
    s.HeadPx = 108;
    s.RowPx = 38;  // 10 mm
    s.HandFed = true;
    // The page footer and the page count are switched off, and the label names for the maker, the
    // date and the page total are cleared to match.
    s.PageFooter = false;
    s.CountPages = false;
    s.Labels.RptMan.clear();
    s.Labels.RptDate.clear();
    s.Labels.TolPage.clear();
    // This layout has no column for the purchaser, unlike QuickRepysSpec, so the caption of the
    // sum line carries that title instead.
    s.SumCaption = QStringLiteral("采购员：");
    // Line breaks in the captions split them by hand to suit the narrow columns. The trademark
    // column prints a fixed text here, while QuickRepysSpec reads the field Reg_Mark.
    s.Columns = {GspDate(QStringLiteral("验收日期"), "In_Date", 62),
                 GspWrap(StatCol(QStringLiteral("供货单位"), "SupplierCom_Name", 85)),
                 GspWrap(StatCol(QStringLiteral("药品名称"), "Material_Name", 90)),
                 GspWrap(StatCol(QStringLiteral("剂型"), "ReagentType_Name", 45)),
                 GspWrap(StatCol(QStringLiteral("规格"), "Material_Pattern", 70)),
                 StatCol(QStringLiteral("单 位"), "MaterialUnit_Name", 35, TStatRule::Text, {}, Qt::AlignHCenter),
                 GspQty(QStringLiteral("数量"), "In_Num", 50, TStatRule::Num, false),
                 GspWrap(StatCol(QStringLiteral("生产企业"), "Create_Addr", 85)),
                 StatCol(QStringLiteral("产品批号"), "Batch_No", 65),
                 GspWrap(StatCol(QStringLiteral("批准文号"), "Authorize_No", 80)),
                 StatLabelCol(QStringLiteral("注册\n商标"), "lRegMarkw", 40, QStringLiteral("有")),
                 StatLabelCol(QStringLiteral("合格\n 证"), "lFitCert2", 45, QStringLiteral("零头")),
                 GspDate(QStringLiteral("有效期至"), "Valid_Date", 62),
                 GspWrap(StatLabelCol(QStringLiteral("包装、外观检\n查情况及结论"), "lSoundw", 95,
                                       QStringLiteral("包装外观检查 质量合格"))),
                 StatCol(QStringLiteral("验收员"), "Chk_Man", 55),
                 StatLabelCol(QStringLiteral("意见"), "lInw", 40, QStringLiteral("入库"))};
    return s;
}

// The medical device record. It leaves TitleFromOpener alone, so the opener passes the heading on
// unchanged.
TStatLayoutSpec TRpt_GSP1_F::QuickRepylqxSpec()
{
    TStatLayoutSpec s = gsp1Spec("QuickRepylqx", "医疗器械进货验收记录", "lTitlelqx", "lComName", "lDateRange", "lInWare_No", "",
                                 "lqx");
    // The purchase date and the acceptance date both read In_Date. The second column gets its own
    // cell and heading names so that the two can be told apart.
    TStatColumn chkDate = GspDate(QStringLiteral("验收日期"), "In_Date", 90);
    chkDate.Cell = QStringLiteral("lqxChk_Date");
    chkDate.HeadingName = QStringLiteral("lChk_DateTitle");
    // The opener fills lAcceptMan1 with the inspector. The last column, for the quality manager's
    // check, gets no text either here or there.
    s.Columns = {GspDate(QStringLiteral("购进日期"), "In_Date", 90),
                 GspFit(QStringLiteral("供货单位"), "SupplierCom_Name", 160),
                 StatCol(QStringLiteral("药品名称"), "Material_Name", 160),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 100),
                 StatUnit(45),
                 gsp1Qty(80),
                 StatCol(QStringLiteral("产品批号"), "Batch_No", 100),
                 GspDate(QStringLiteral("生产日期"), "Create_Date", 90),
                 StatCol(QStringLiteral("批准文号"), "Authorize_No", 120),
                 GspDate(QStringLiteral("有效期至"), "Valid_Date", 90),
                 StatLabelCol(QStringLiteral("外包装检查结果"), "lSoundlqx", 170, kGspSound),
                 chkDate,
                 StatLabelCol(QStringLiteral("验收员"), "lAcceptMan1", 80),
                 StatLabelCol(QStringLiteral("质量管理人复核"), "lReChecklqx", 110)};
    return s;
}

// The health food record, the only one of the four that switches on row numbers.
TStatLayoutSpec TRpt_GSP1_F::QuickRepbjSpec()
{
    TStatLayoutSpec s = gsp1Spec("QuickRepbj", "保健食品购进验收记录", "lTitlebj", "lComName2", "lDateRange2", "lInWare_No2", "2",
                                 "bj");
    s.RowNo = true;  // "序号": the row's position, 1 for the first
    s.Columns = {GspDate(QStringLiteral("购进日期"), "In_Date", 90),
                 GspFit(QStringLiteral("供货单位"), "SupplierCom_Name", 170),
                 StatCol(QStringLiteral("药品名称"), "Material_Name", 170),
                 StatCol(QStringLiteral("剂型"), "ReagentType_Name", 70),
                 StatCol(QStringLiteral("规格"), "Material_Pattern", 110),
                 StatUnit(45),
                 gsp1Qty(80),
                 StatCol(QStringLiteral("产品批号"), "Batch_No", 110),
                 StatCol(QStringLiteral("批准文号"), "Authorize_No", 130),
                 GspDate(QStringLiteral("有效期至"), "Valid_Date", 90),
                 StatLabelCol(QStringLiteral("验收结论"), "lSoundbj", 180, kGspSound),
                 StatLabelCol(QStringLiteral("验收人"), "lAcceptMan", 90)};
    return s;
}

// The description is kept in a local because GspShow and the inspector step both need it. The
// lambda holds s and texts by reference, so it may only be run before this method returns.
TLayoutPrint* TRpt_GSP1_F::OpenQuickRepys(TDataRows rows, const TStatHeading& heading, const TGspAcceptTexts& texts)
{
    const TStatLayoutSpec s = QuickRepysSpec();
    // The caller's heading is const, so the title is changed on a copy.
    TStatHeading h = heading;
    h.Title = texts.Title;
    return GspShow(s, std::move(rows), h,
                   {{QStringLiteral("lFitCert1"), texts.FitCert},
                    {QStringLiteral("lInWare_No1"), DocumentText(texts.InWareNo)},
                    {QStringLiteral("lAcceptMan2"), texts.AcceptMan}},
                   [&](TLayoutPrint& p) { GspInspector(p, s, texts.ViewChkMan, texts.AcceptMan); });
}

// Blanks the company label and passes no document number, as this layout has no label for one. The
// inspector step is given the cell wChk_Man, named from the layout's prefix w and the field
// Chk_Man.
TLayoutPrint* TRpt_GSP1_F::OpenQuickRepys_Wrap(TDataRows rows, const TStatHeading& heading, const TGspAcceptTexts& texts)
{
    TStatHeading h = heading;
    h.Title = texts.Title;
    return GspShow(QuickRepys_WrapSpec(), std::move(rows), h,
                   {{QStringLiteral("lFitCert2"), texts.FitCert}, {QStringLiteral("lComNamew"), QString()}},
                   [&](TLayoutPrint& p) { GspRowInspector(p, QStringLiteral("wChk_Man"), texts.ViewChkMan, texts.AcceptMan); });
}

// Takes the inspector's name straight from texts.Inspector, the same for the whole record, so no
// step after the layout is needed as it is for the medicine records.
TLayoutPrint* TRpt_GSP1_F::OpenQuickRepylqx(TDataRows rows, const TStatHeading& heading, const TGspAcceptTexts& texts)
{
    return GspShow(QuickRepylqxSpec(), std::move(rows), heading,
                   {{QStringLiteral("lInWare_No"), DocumentText(texts.InWareNo)},
                    {QStringLiteral("lAcceptMan1"), texts.Inspector}});
}

// Works like OpenQuickRepylqx, but with the label names of QuickRepbjSpec: lInWare_No2 in the
// header line and lAcceptMan in the last column.
TLayoutPrint* TRpt_GSP1_F::OpenQuickRepbj(TDataRows rows, const TStatHeading& heading, const TGspAcceptTexts& texts)
{
    return GspShow(QuickRepbjSpec(), std::move(rows), heading,
                   {{QStringLiteral("lInWare_No2"), DocumentText(texts.InWareNo)},
                    {QStringLiteral("lAcceptMan"), texts.Inspector}});
}

} // namespace printing
