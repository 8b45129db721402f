/*
 * Prints five delivery, stock-in and supplier sale slips whose rows are fed to the report by hand.
 * Each slip is described once as an Fh2Form record: fh2Layout turns it into bands and labels, and
 * the print function fills a TBuilderRow with captions and hooks and hands it to RunBuilder. The
 * Length hook calls fh2Length, which settles the page length and the row plan in p.State and then
 * ends in fh2Wire, which attaches the row feed, the page sums and the page numbers. That order
 * matters, because the sums are cut by the rows per page in the plan. Layout and hook both build
 * the form anew from the same function, so label names and band heights agree between them.
 */
#include "printing/builders/trpt_fh2_f.h"

#include <QStringList>
#include <cmath>
#include <memory>

#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// Decides both the text and the alignment of a cell: fh2CellText formats by it, and fh2Layout sets
// Text to the left and the other kinds to the right.
enum class Fh2Kind { Text, Quantity, Amount, RowNo };

// One table column. Label is the detail label that the row feed writes to, Field the query column
// it reads, and Width is in pixels. Cells stand left to right in list order, so reordering them or
// changing a width also moves the sum labels under the table.
struct Fh2Cell {
    const char* Heading;  // heading label's name
    QString HeadingText;
    const char* Label;
    const char* Field;
    double Width;
    Fh2Kind Kind = Fh2Kind::Text;
    // fh2Wire turns this list and Sticky into the cell's TShrinkRule, kept at the same index as
    // the cell.
    QList<QPair<int, double>> Shrink = {};
    bool Sticky = true;
};

// One hand-fed report of the form: its page, bands, labels, columns and page-sum labels.
struct Fh2Form {
    // The const char* members must point to a string, if only an empty one: the code tests some of
    // them by reading their first character, so a null pointer is not a way to say "none".
    const char* Report;
    QString Title;
    // WidthMm less the left and right margins is the printable width, from which the title, the
    // three-a-line captions and the page label take their places.
    double WidthMm, LengthMm, Top, Bottom, Left, Right;
    bool A4Landscape;
    const char* Head;
    double HeadPx;
    const char* Detail;
    double DetailPx;
    const char* Foot;
    double FootPx;
    const char* TitleLabel;
    QStringList HeadLabels;  // captions of the header, three a line
    QList<Fh2Cell> Cells;
    // An empty SubNum switches off both subtotal labels, SubAmt included; SubAmt is not tested by
    // itself.
    const char* SubNum;  // page subtotals; empty: none
    const char* SubAmt;
    // Gates TotalAmt in the same way. TotalBig is independent of it and is filled even when these
    // two are empty.
    const char* TotalNum;
    const char* TotalAmt;
    const char* TotalBig;
    QStringList FootLabels;  // three a line under the sums
    const char* PageLabel;
    // Puts the page number at the top right of the header instead of the bottom right of the
    // footer.
    bool PageInHead;
    int PageForm;
    // The fields that are summed. Each must also be the Field of a cell, since the sum labels take
    // their left edge and width from the matching column; without a match the label would start at
    // 0 with a width of 56.
    QString QtyField, AmtField;
};

// Reads SysPara at the time of the call, so the heading follows the configured word for goods.
QString goodsWordName() { return SysPara.GoodsTitle + QStringLiteral("名称"); }

// Fills Fh2Cell by position, so its arguments must stay in the order of the struct's members.
Fh2Cell cell(const char* heading, const QString& text, const char* label, const char* field, double width,
             Fh2Kind kind = Fh2Kind::Text, QList<QPair<int, double>> shrink = {}, bool sticky = true)
{
    return {heading, text, label, field, width, kind, std::move(shrink), sticky};
}

// Returns a fresh form on each call. It is not kept in a static because headings come from SysPara
// and must follow its current values.
Fh2Form zhengHeOut()
{
    return [] {
        // Filled by position: the empty braces after the header captions hold the place of Cells,
        // which is assigned afterwards. A member added to Fh2Form in the middle shifts the values
        // in all the form functions.
        Fh2Form x{"QuickRep_ZhengHeOut", QStringLiteral("销售出库单"), 220, 140, 5, 10, 2, 10, false,
                  "QRBand2", 127, "QRBand3", 23, "QRBandZHeOut", 109, "lTitleOut",
                  {QStringLiteral("lClient_NameOut"), QStringLiteral("lPost_Addr_C"), QStringLiteral("lTel_C"),
                   QStringLiteral("lPerOut_DateOut"), QStringLiteral("lOutBase_NoOut"), QStringLiteral("llinkMan_Name_C"),
                   QStringLiteral("lCo_Seller"), QStringLiteral("lOutRemark")},
                  {},
                  "lSumNumOut3", "lSumAmtOut3", "lTotalSumNumOut", "lTotalSumAmtOut", "lOutBigAmt",
                  {QStringLiteral("lRptManOut"), QStringLiteral("lWWW1"), QStringLiteral("lTail2")},
                  "QRSysData3", false, 2, QStringLiteral("PerOut_Num"), QStringLiteral("CurOut_Amt")};
        // From the left edge 2, the widths 150, 80 and 40 put the quantity column at 272, and two
        // columns of 60 put the amount at 392; the footer sums land at those same positions.
        x.Cells = {cell("QRLabel27", goodsWordName(), "lMaterial_Name", "Material_Name", 150, Fh2Kind::Text, {{20, 9}}),
                   cell("QRLabel28", QStringLiteral("规格"), "lMaterial_Pattern", "Material_Pattern", 80, Fh2Kind::Text, {{10, 9}}),
                   cell("QRLabel29", QStringLiteral("单位"), "lMaterialUnit_Name", "MaterialUnit_Name", 40),
                   cell("QRLabel30", QStringLiteral("数量"), "lPerOut_Num", "PerOut_Num", 60, Fh2Kind::Quantity),
                   cell("QRLabel31", QStringLiteral("单价"), "lOut_UnitPrice", "Out_UnitPrice", 60, Fh2Kind::Amount),
                   cell("QRLabel32", QStringLiteral("金额"), "lCurOut_Amt", "CurOut_Amt", 75, Fh2Kind::Amount),
                   cell("QRLabel33", SysPara.OriginTitle, "lCreate_Addr", "Create_Addr", 80, Fh2Kind::Text, {{12, 9}}),
                   cell("QRLabel34", QStringLiteral("批号"), "lBatch_No", "Batch_No", 80),
                   cell("QRLabel35", QStringLiteral("有效期"), "lValid_Date", "Valid_Date", 80),
                   cell("QRLabel36", QStringLiteral("生产日期"), "lCreate_Date", "Create_Date", 80)};
        return x;
    }();
}

Fh2Form zhengHeIn()
{
    return [] {
        // The one form with the page number in the header. QRLabel17 and QRLabel18 are the page
        // subtotals here, while the lTotal labels carry the sums of the whole document.
        Fh2Form x{"QuickRep_ZhengHeIn", QStringLiteral("入库单"), 220, 140, 5, 10, 5, 10, false,
                  "QRBand5", 127, "QRBand6", 24, "QRBand4", 110, "lTitleIn",
                  {QStringLiteral("lSupplier"), QStringLiteral("lInWare_No"), QStringLiteral("lIn_Date"),
                   QStringLiteral("lPost_Addr"), QStringLiteral("llinkMan_Name"), QStringLiteral("lTel"),
                   QStringLiteral("lInRemark")},
                  {},
                  "QRLabel17", "QRLabel18", "lTotalSumNumIn", "lTotalSumAmtIn", "lInBigAmt",
                  {QStringLiteral("lRptManIn"), QStringLiteral("lZlq"), QStringLiteral("lTailIn")},
                  "QRSysData1", true, 2, QStringLiteral("In_Num"), QStringLiteral("In_Amt")};
        x.Cells = {cell("QRLabel39", goodsWordName(), "lMaterial_Name1", "Material_Name", 160, Fh2Kind::Text, {{20, 9}}),
                   cell("QRLabel40", QStringLiteral("规格"), "lMaterial_Pattern1", "Material_Pattern", 90, Fh2Kind::Text, {{10, 9}}),
                   cell("QRLabel41", QStringLiteral("单位"), "lMaterialUnit_Name1", "MaterialUnit_Name", 45),
                   cell("QRLabel42", QStringLiteral("数量"), "lIn_Num", "In_Num", 65, Fh2Kind::Quantity),
                   cell("QRLabel43", QStringLiteral("单价"), "lUnit_Price", "Unit_Price", 70, Fh2Kind::Amount),
                   cell("QRLabel44", QStringLiteral("金额"), "lIn_Amt", "In_Amt", 85, Fh2Kind::Amount),
                   cell("QRLabel45", SysPara.OriginTitle, "lCreate_Addr1", "Create_Addr", 90, Fh2Kind::Text, {{12, 9}}),
                   cell("QRLabel46", QStringLiteral("批号"), "lBatch_No1", "Batch_No", 90),
                   cell("QRLabel47", QStringLiteral("有效期"), "lValid_Date1", "Valid_Date", 80)};
        return x;
    }();
}

Fh2Form a4In()
{
    return [] {
        // A4 landscape is given as 297 wide by 210 long, so the width and length already describe
        // the turned sheet.
        Fh2Form x{"QuickRep_A4", QStringLiteral("入库单"), 297, 210, 8, 10, 6, 6, true,
                  "QRBand8", 97, "QRBand9", 26, "QRBand_A4", 128, "lTitle1",
                  {QStringLiteral("lSupplier1"), QStringLiteral("lSupplier_ID1"), QStringLiteral("lIn_Date1"),
                   QStringLiteral("lInWare_No1"), QStringLiteral("lBuy_Man1"), QStringLiteral("lInRemark1")},
                  {},
                  "QRLabel24", "QRLabel26", "lTotalSumNumIn1", "lTotalSumAmtIn1", "lInBigAmt1",
                  {QStringLiteral("lRptMan1"), QStringLiteral("lPost_Addr1"), QStringLiteral("lTel1"),
                   QStringLiteral("lAttention"), QStringLiteral("lWWW2")},
                  "QRSysData2", false, 2, QStringLiteral("In_Num"), QStringLiteral("In_Amt")};
        // The goods name and the origin turn Sticky off for their shrink rules; the other cells
        // keep the default of on.
        x.Cells = {cell("QRLabel81", goodsWordName(), "lMaterial_Name2", "Material_Name", 190, Fh2Kind::Text, {{-1, 10}, {20, 9}}, false),
                   cell("QRLabel82", QStringLiteral("规格"), "lMaterial_Pattern2", "Material_Pattern", 100, Fh2Kind::Text, {{12, 9}}),
                   cell("QRLabel83", QStringLiteral("单位"), "lMaterialUnit_Name2", "MaterialUnit_Name", 45),
                   cell("QRLabel84", QStringLiteral("数量"), "lIn_Num2", "In_Num", 70, Fh2Kind::Quantity),
                   cell("QRLabel85", QStringLiteral("单价"), "lUnit_Price2", "Unit_Price", 75, Fh2Kind::Amount),
                   cell("QRLabel86", QStringLiteral("金额"), "lIn_Amt2", "In_Amt", 90, Fh2Kind::Amount),
                   cell("QRLabel87", QStringLiteral("零售价"), "lRetail_Price2", "Retail_Price", 75, Fh2Kind::Amount),
                   cell("QRLabel88", SysPara.OriginTitle, "lCreate_Addr2", "Create_Addr", 110, Fh2Kind::Text, {{-1, 9}, {32, 7}}, false),
                   cell("QRLabel90", QStringLiteral("有效期"), "lValid_Date2", "Valid_Date", 80),
                   cell("QRLabel91", QStringLiteral("批号"), "lBatch_No2", "Batch_No", 90, Fh2Kind::Text, {{16, 9}}),
                   cell("QRLabel92", QStringLiteral("批准文号"), "lAuthorize_No2", "Authorize_No", 110, Fh2Kind::Text, {{18, 9}})};
        return x;
    }();
}

Fh2Form prePrice()
{
    return [] {
        // The labels ending in 1 are the page subtotals and those ending in 2 the document totals;
        // swapping the pairs would swap the figures without any error.
        Fh2Form x{"QuickRepPre_Price", QStringLiteral("入库单"), 297, 210, 8, 10, 6, 6, true,
                  "QRBand11", 97, "QRBand12", 26, "QRBand_Price", 80, "lTitlep",
                  {QStringLiteral("lSupplyCom_Namep"), QStringLiteral("lIn_Datep"), QStringLiteral("lInWare_Nop"),
                   QStringLiteral("lStorePos_Namep")},
                  {},
                  "lSumNum1", "lSumAmt1", "lSumNum2", "lSumAmt2", "lBigAmtp",
                  {QStringLiteral("lRptManp")},
                  "QRSysData5", false, 2, QStringLiteral("In_Num"), QStringLiteral("In_Amt")};
        // The first column has no field, as its text is the row number. The planned price column
        // reads Pre_RetailPrice when ViewPreRetailPrice is "Y" and Pre_JobPrice otherwise, under
        // the same heading, so the query has to supply whichever one is chosen.
        x.Cells = {cell("QRLabel100", QStringLiteral("序号"), "lRecNop", "", 40, Fh2Kind::RowNo),
                   cell("lMaterialNamep", goodsWordName(), "lMaterial_Namep", "Material_Name", 180, Fh2Kind::Text, {{20, 9}}),
                   cell("QRLabel101", QStringLiteral("规格"), "lMaterial_Patternp", "Material_Pattern", 100, Fh2Kind::Text, {{12, 9}}),
                   cell("QRLabel102", QStringLiteral("单位"), "lMaterialUnit_Namep", "MaterialUnit_Name", 45),
                   cell("QRLabel103", QStringLiteral("数量"), "lIn_Nump", "In_Num", 70, Fh2Kind::Quantity),
                   cell("QRLabel104", QStringLiteral("单价"), "lUnit_Pricep", "Unit_Price", 75, Fh2Kind::Amount),
                   cell("QRLabel105", QStringLiteral("金额"), "lIn_Amtp", "In_Amt", 90, Fh2Kind::Amount),
                   cell("QRLabel106", QStringLiteral("预定售价"), "lPre_RetailPricep",
                        SysPara.ViewPreRetailPrice == QLatin1String("Y") ? "Pre_RetailPrice" : "Pre_JobPrice", 80, Fh2Kind::Amount),
                   cell("QRLabel107", SysPara.OriginTitle, "lCreate_Addrp", "Create_Addr", 100, Fh2Kind::Text, {{20, 9}}),
                   cell("QRLabel108", QStringLiteral("有效期"), "lValid_Datep", "Valid_Date", 80),
                   cell("QRLabel109", QStringLiteral("批号"), "lBatch_Nop", "Batch_No", 90, Fh2Kind::Text, {{16, 9}}),
                   cell("QRLabel110", QStringLiteral("备注"), "lRow_Remarkp", "Row_Remark", 95, Fh2Kind::Text, {{18, 9}})};
        return x;
    }();
}

Fh2Form supplierSale()
{
    return [] {
        // The two empty strings leave out the total quantity and amount labels, so the document
        // total shows only in capital words, next to the page subtotals. The page label also uses
        // number form 1, where the other forms use 2.
        Fh2Form x{"QuickRepSupplierSale", QStringLiteral("销售单"), 219.87, 106.1, 8, 12, 3, 3, false,
                  "QRBand7", 79, "QRBand10", 25, "QRBand_SupplierSale", 72, "lTitle1s",
                  {QStringLiteral("lSupplier1s"), QStringLiteral("lIn_Date1s"), QStringLiteral("lInWare_No1s")},
                  {},
                  "QRLabel61", "QRLabel62", "", "", "lInBigAmt1s",
                  {QStringLiteral("lRptMan1s"), QStringLiteral("lWWW2s"), QStringLiteral("lTotalPageCount"),
                   QStringLiteral("lInRemark1s"), QStringLiteral("lPost_Addr1s")},
                  "QRSysData4", false, 1, QStringLiteral("In_Num"), QStringLiteral("In_Amt")};
        x.Cells = {cell("QRLabel71", goodsWordName(), "lMaterial_Name2s", "Material_Name", 150, Fh2Kind::Text, {{25, 9}}),
                   cell("QRLabel72", QStringLiteral("规格"), "lMaterial_Pattern2s", "Material_Pattern", 80, Fh2Kind::Text, {{12, 9}}),
                   cell("QRLabel73", QStringLiteral("单位"), "lMaterialUnit_Name2s", "MaterialUnit_Name", 40),
                   cell("QRLabel74", QStringLiteral("数量"), "lIn_Num2s", "In_Num", 60, Fh2Kind::Quantity),
                   cell("QRLabel75", QStringLiteral("单价"), "lUnit_Price2s", "Unit_Price", 60, Fh2Kind::Amount),
                   cell("QRLabel76", QStringLiteral("金额"), "lIn_Amt2s", "In_Amt", 70, Fh2Kind::Amount),
                   cell("QRLabel77", SysPara.OriginTitle, "lCreate_Addr2s", "Create_Addr", 80, Fh2Kind::Text, {{22, 9}}),
                   cell("QRLabel78", QStringLiteral("有效期"), "lValid_Date2s", "Valid_Date", 70),
                   cell("QRLabel79", QStringLiteral("批号"), "lBatch_No2s", "Batch_No", 70),
                   cell("QRLabel80", QStringLiteral("批准文号"), "lAuthorize_No2s", "Authorize_No", 80, Fh2Kind::Text, {{20, 9}})};
        return x;
    }();
}

// Builds the static report from the form: page setup, three bands, header captions, columns and
// footer labels. The sum, page and cell labels get their text later, in fh2Wire, which finds them
// by the same names.
TReportDef fh2Layout(const Fh2Form& f)
{
    TReportDef def;
    def.Name = QString::fromLatin1(f.Report);
    def.Title = f.Title;
    def.Page.PaperSize = f.A4Landscape ? paper::A4 : paper::Custom;
    def.Page.Landscape = f.A4Landscape;
    def.Page.WidthMm = f.WidthMm;
    def.Page.LengthMm = f.LengthMm;
    def.Page.TopMarginMm = f.Top;
    def.Page.BottomMarginMm = f.Bottom;
    def.Page.LeftMarginMm = f.Left;
    def.Page.RightMarginMm = f.Right;
    def.Font.Size = 10;
    const QString head = QString::fromLatin1(f.Head), foot = QString::fromLatin1(f.Foot);
    def.addBand(BandKind::PageHeader, head, f.HeadPx);
    def.addBand(BandKind::Detail, QString::fromLatin1(f.Detail), f.DetailPx);
    def.addBand(BandKind::PageFooter, foot, f.FootPx);
    // Margins are taken off in millimetres before the change to pixels, because label positions
    // count from the left margin.
    const double width = (f.WidthMm - f.Left - f.Right) * def.PixelsPerMm;
    const double third = width / 3;
    AddTitle(def, head, QString::fromLatin1(f.TitleLabel), 0, width, f.Title, 15);
    // Index i gives column i % 3 and line i / 3, 17 pixels apart. The fifth caption (i = 4) stands
    // in the middle column at top 27 + 17 = 44. The lines must end above the column headings,
    // which start 22 pixels from the band's bottom.
    for (int i = 0; i < f.HeadLabels.size(); ++i)
        AddLabel(def, head, f.HeadLabels[i], 2 + third * (i % 3), 27 + 17 * (i / 3), third - 4);
    if (f.PageInHead)
        AddLabel(def, head, QString::fromLatin1(f.PageLabel), width - 200, 5, 198, QString(), Qt::AlignRight).Kind =
            ItemKind::SysData;
    QList<TColumnSpec> columns;
    for (const Fh2Cell& c : f.Cells)
        columns << TColumnSpec{QString::fromLatin1(c.Heading), c.HeadingText, QString::fromLatin1(c.Label), QString(), c.Width,
                               c.Kind == Fh2Kind::Text ? Qt::AlignLeft : Qt::AlignRight, QString(), QString()};
    AddColumns(def, head, f.HeadPx - 22, QString::fromLatin1(f.Detail), 2, columns);
    // The sums stand under the quantity and amount columns.
    double x = 2, numLeft = 0, amtLeft = 0, numWidth = 60, amtWidth = 60;
    // Walks the columns with the same start of 2 that AddColumns was given; the two must change
    // together or the sums drift away from their columns.
    for (const Fh2Cell& c : f.Cells) {
        if (QString::fromLatin1(c.Field) == f.QtyField) {
            numLeft = x;
            numWidth = c.Width;
        }
        if (QString::fromLatin1(c.Field) == f.AmtField) {
            amtLeft = x;
            amtWidth = c.Width;
        }
        x += c.Width;
    }
    // The subtotal line stands at top 2 and the total line at 20, so a form without subtotals
    // keeps its total in the usual place.
    if (*f.SubNum) {
        AddLabel(def, foot, QStringLiteral("lSubCaption"), 4, 2, 150, QStringLiteral("本页小计"));
        AddLabel(def, foot, QString::fromLatin1(f.SubNum), numLeft, 2, numWidth - 4, QString(), Qt::AlignRight);
        AddLabel(def, foot, QString::fromLatin1(f.SubAmt), amtLeft, 2, amtWidth - 4, QString(), Qt::AlignRight);
    }
    AddLabel(def, foot, QStringLiteral("lTotalCaption"), 4, 20, 150, QStringLiteral("合    计"));
    if (*f.TotalNum) {
        AddLabel(def, foot, QString::fromLatin1(f.TotalNum), numLeft, 20, numWidth - 4, QString(), Qt::AlignRight);
        AddLabel(def, foot, QString::fromLatin1(f.TotalAmt), amtLeft, 20, amtWidth - 4, QString(), Qt::AlignRight);
    }
    // The capital words fill the gap between the caption and the quantity column. With that column
    // at 272 the width is 272 - 165 = 107, ending at 267, 5 pixels short of the quantity total.
    // Where the quantity column starts at 170 or less there is no such gap, and a fixed 300 is
    // used.
    AddLabel(def, foot, QString::fromLatin1(f.TotalBig), 160, 20, numLeft > 170 ? numLeft - 165 : 300);
    for (int i = 0; i < f.FootLabels.size(); ++i)
        AddLabel(def, foot, f.FootLabels[i], 2 + third * (i % 3), 38 + 17 * (i / 3), third - 4);
    // Anchored to the band's bottom rather than to the last footer line, so it moves with FootPx.
    if (!f.PageInHead)
        AddLabel(def, foot, QString::fromLatin1(f.PageLabel), width - 200, f.FootPx - 18, 198, QString(), Qt::AlignRight).Kind =
            ItemKind::SysData;
    return def;
}

// Per print: the sticky long-text rules of the cells.
struct Fh2Shrinks {
    QList<TShrinkRule> Rules;
};

// Gives the text of one cell for one row. Quantities and amounts are read as numbers and
// formatted, and amounts also pass through maskedPrice, so a new price column should be of kind
// Amount rather than Text.
QString fh2CellText(const Fh2Cell& c, const TDataRows& rows, int row)
{
    const QString field = QString::fromLatin1(c.Field);
    switch (c.Kind) {
    case Fh2Kind::Quantity: return TMVarsFormat::FormatNum(rows.number(row, field));
    case Fh2Kind::Amount: return maskedPrice(TMVarsFormat::FormatAmt(rows.number(row, field)));
    // The number comes from the row's index in the whole result, so it runs on across pages: index
    // 0 gives 001 and index 11 gives 012. Three digits is a minimum width, so the thousandth row
    // prints as 1000.
    case Fh2Kind::RowNo: return QStringLiteral("%1").arg(row + 1, 3, 10, QLatin1Char('0'));
    case Fh2Kind::Text: break;
    }
    return FieldText(rows, row, field);
}

// The hand-fed rows, page sums, subtotal, total and page-number labels of a form.
void fh2Wire(TLayoutPrint& p, const Fh2Form& f)
{
    // Shared, because both the BeforePrint hook and the row feed use the same rules after this
    // function has returned.
    auto shrinks = std::make_shared<Fh2Shrinks>();
    QStringList fields;
    for (const Fh2Cell& c : f.Cells) {
        // One rule is added per cell, even for a cell with an empty Shrink list, so that index i
        // means the same cell in both lists.
        shrinks->Rules << TShrinkRule(c.Shrink, c.Sticky);
        fields << QString::fromLatin1(c.Field);
    }
    SpellFields(p.Rows, fields);
    TReport& r = p.Report;
    // Resets the rules as a print starts, so that what an earlier run left in them does not carry
    // over into a repeated print of the same report.
    r.BeforePrint = [shrinks](TReport&) {
        for (TShrinkRule& s : shrinks->Rules)
            s.reset();
    };
    // A copy is needed: the callers pass a temporary form, which is gone by the time the rows are
    // fed. The field names and the page form are copied for the same reason.
    const QList<Fh2Cell> cells = f.Cells;
    FeedByHand(
        p,
        [cells, shrinks](TLayoutPrint& lp, int row) {
            for (int i = 0; i < cells.size(); ++i) {
                // A label that the layout lacks is skipped, and the other cells of the row are
                // still filled.
                TReportItem* item = lp.Report.item(QString::fromLatin1(cells[i].Label));
                if (!item)
                    continue;
                item->Text = fh2CellText(cells[i], lp.Rows, row);
                // Comes after the text is set, since the rule judges the new text and not that of
                // the row before.
                if (shrinks->Rules[i].active())
                    ShrinkFont(lp.Report, *item, item->Text, shrinks->Rules[i]);
            }
        },
        [cells](TLayoutPrint& lp) {
            // Empties the labels the row feed writes to; otherwise they would go on showing the
            // last row fed.
            for (const Fh2Cell& c : cells)
                lp.setText(QString::fromLatin1(c.Label), QString());
        });
    // The page-sum pass.
    const QString qty = f.QtyField, amt = f.AmtField;
    // Needs the final p.State, as the rows are split by RowsPerPage: with 23 rows at 10 a page the
    // third page sums the last 3. With no rows or no plan the sums stay cleared instead of being
    // worked out from a page size of zero.
    p.Sums.clear();
    if (p.Rows.count() > 0 && p.State.RowsPerPage > 0)
        sumPages(p.Sums, p.Rows.count(), p.State.RowsPerPage,
                 {{QStringLiteral("num"), [&p, qty](int row) { return p.Rows.number(row, qty); }},
                  {QStringLiteral("amt"), [&p, amt](int row) { return p.Rows.number(row, amt); }}});
    // The print bindings below keep this pointer, so p has to live until printing is over.
    TLayoutPrint* lp = &p;
    if (*f.SubNum) {
        // Bound to the print rather than set once, because the figure differs by page and the page
        // number is known only while printing.
        BindPrint(r, {QString::fromLatin1(f.SubNum)}, [lp](TReport& rep, TReportItem&, QString& text) {
            text = TMVarsFormat::FormatNum(lp->Sums.page(QStringLiteral("num"), rep.PageNumber()));
        });
        BindPrint(r, {QString::fromLatin1(f.SubAmt)}, [lp](TReport& rep, TReportItem&, QString& text) {
            text = maskedPrice(TMVarsFormat::FormatAmt(lp->Sums.page(QStringLiteral("amt"), rep.PageNumber())));
        });
    }
    if (*f.TotalNum) {
        // The document totals are the same on every page, so they are set once here, after the
        // sums are made.
        p.setText(QString::fromLatin1(f.TotalNum), TMVarsFormat::FormatNum(p.Sums.total(QStringLiteral("num"))));
        p.setText(QString::fromLatin1(f.TotalAmt), maskedPrice(TMVarsFormat::FormatAmt(p.Sums.total(QStringLiteral("amt")))));
    }
    // Written from the total of the whole document, not from the page subtotal, in every form.
    p.setText(QString::fromLatin1(f.TotalBig), capitalsText(QString(), p.Sums.total(QStringLiteral("amt"))));
    const int form = f.PageForm;
    BindPrint(r, {QString::fromLatin1(f.PageLabel)}, [lp, form](TReport& rep, TReportItem&, QString& text) {
        // PageCount is read as the label prints, not copied here, so it shows the plan as it
        // stands at that moment.
        text = pageNumberText(form, rep.PageNumber(), lp->State.PageCount);
    });
}

// L1h with continuous paper; otherwise n rows a page on the table's length (a count without an
// entry keeps the design length), cut to the rows that fit on it.
bool fh2Length(TLayoutPrint& p, const Fh2Form& f, int n, const QMap<int, int>* k, int extra, bool lessPaperFooter)
{
    TReport& r = p.Report;
    TPageSetup& page = r.Page();
    const int rows = p.Rows.count();
    // Used on continuous paper only: stretchHandFed is told which labels are page subtotals. The
    // list stays empty for a form without them.
    QStringList subtotals;
    if (*f.SubNum)
        subtotals << QString::fromLatin1(f.SubNum) << QString::fromLatin1(f.SubAmt);
    // On this path n and k are not read, which is why callers may pass 0 and a null table. The
    // length grows from the row count: for the delivery slip, 20 rows of 23 pixels plus 127 + 109
    // = 236 pixels of header and footer go into it. stretchLength comes first, because it also
    // sets p.Capped, which the page plan needs.
    if (p.Choices.cbLinkPage) {
        page.PaperSize = paper::Custom;
        page.Landscape = false;
        page.LengthMm = stretchLength(rows, f.DetailPx, f.HeadPx + f.FootPx, page.TopMarginMm, page.BottomMarginMm, extra,
                                      PrnInfor.MaxPageLen, &p.Capped);
        p.State = stretchHandFed(r, rows, p.Capped, subtotals);
    } else {
        // The table's length is the form's: the plan holds the rows that fit on it.
        if (k)
            page.LengthMm = perPageTableLength(n, *k, int(f.LengthMm));
        // Must follow the length change, as the number of rows that fit depends on it. A count of
        // zero or less is passed on unchanged for handPageState to deal with.
        if (n > 0)
            n = fitPlanRows(r, n);
        // Without a page plan the form is left unwired, and the false goes back through the Length
        // hook.
        if (!handPageState(rows, n, p.State))
            return false;
        // In paper-saving mode the blank rows of the last page are dropped and the footer becomes
        // a summary band, which follows the last row instead of keeping to the page's bottom. A
        // plan of 21 rows with 15 in the document thus prints no 6 empty lines. RowsPerPage is not
        // touched, so the page sums stay as planned. The forms that pass false keep their full
        // height.
        if (lessPaperFooter && PrnInfor.LessPaper && p.State.BlankRows > 0 && rows > 0) {
            p.State.BlankRows = 0;
            for (TReportBand& b : r.Def.Bands)
                if (b.Kind == BandKind::PageFooter)
                    b.Kind = BandKind::Summary;
        }
    }
    // Last on both paths, since the wiring reads the finished plan.
    fh2Wire(p, f);
    return true;
}

// The common start of the stock-in builders: lines with a quantity of zero are left out and the
// rest are ordered by goods number. The clause opens with " and", so it has to be added to a query
// that already has a where. Callers may override what is set here, as PrintSupplierSales does with
// the paper code.
TBuilderRow fh2StockInRow(const char* builder)
{
    TBuilderRow row = StockInBuilderRow(builder, QStringLiteral(" and In_Num<>0 order by Material_ID"));
    row.Empty = TEmptyRule::E0;
    row.Output = TOutputRule::O1;
    row.PaperCode = QStringLiteral("A4");
    return row;
}

// Paper Custom and portrait, keeping the width and length.
void customPortrait(TLayoutPrint& p)
{
    // Used after the margins by the two forms laid out as A4 landscape. Their width of 297 is
    // already the longer side, so the sheet is described by its size alone, without the landscape
    // flag.
    p.Report.Page().PaperSize = paper::Custom;
    p.Report.Page().Landscape = false;
}

} // namespace

const QMap<int, int>& ZhengHeOutLengths()
{
    // Rows per page to page length in millimetres. The steps are not even, so a missing count
    // cannot be read off its neighbours; add an entry for it instead.
    static const QMap<int, int> k = {{2, 83}, {3, 85}, {4, 87}, {5, 89}, {6, 92}, {7, 94}, {8, 96}, {10, 100}, {17, 114}};
    return k;
}

const QMap<int, int>& ZhengHeInLengths()
{
    // Kept apart from the delivery slip's table because this form's bands are a little taller: 10
    // rows need 102 mm here and 100 there.
    static const QMap<int, int> k = {{2, 83}, {3, 85}, {4, 88}, {5, 90}, {6, 93}, {7, 96}, {8, 98}, {10, 102}, {17, 119}};
    return k;
}

TReportDef ZhengHeOutLayout()
{
    TReportDef def = fh2Layout(zhengHeOut());
    // A vertical rule as tall as the footer band (109). It is not part of the Fh2Form, so the
    // Length hook of PrintOutStyle12 adjusts it by name.
    TReportItem line = makeItem(ItemKind::Shape, QStringLiteral("QRShape34"), 760, 0, 2, 109);
    line.Shape = ShapeKind::VertLine;
    def.band(QStringLiteral("QRBandZHeOut"))->Items << line;
    return def;
}
TReportDef ZhengHeInLayout() { return fh2Layout(zhengHeIn()); }
TReportDef A4InLayout() { return fh2Layout(a4In()); }
TReportDef PrePriceLayout() { return fh2Layout(prePrice()); }
TReportDef SupplierSaleLayout()
{
    TReportDef def = fh2Layout(supplierSale());
    // The document word is a label of its own beside the title; PrintSupplierSales later reads it
    // back by this name to make the printer title.
    AddLabel(def, QStringLiteral("QRBand7"), QStringLiteral("QRLabel89"), 520, 0, 100, QStringLiteral("销售单"));
    return def;
}

// Takes no base query: the second parameter is ignored and an empty string goes to RunBuilder, so
// the columns listed here are what the slip has to work with.
void PrintOutStyle12(const PrintChoices& c, const QString&, const QString& docNo)
{
    TBuilderRow row;
    row.Builder = QStringLiteral("TDBVar.PrintOutStyle12");
    row.Right = QStringLiteral("B2");
    row.Layout = &ZhengHeOutLayout;
    row.Query = TQueryForm::B;
    // A field used by a cell, a caption or a hook has to be listed here or among the sums.
    // Client_ID2 is on no label, yet the contact lookup below needs it.
    row.Columns = QStringList{"Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Client_ID2",
                              "Client_Name", "PerOut_Date", "StorePos_Name", "OutBase_No", "OutRemark", "TrafficMode_Name",
                              "Co_Seller", "Row_Remark", "Out_UnitPrice", "Post_Addr", "Tel", "Out_Name", "RefPrice",
                              "Create_Addr", "Batch_No", "Valid_Date", "Create_Date", "Authorize_No"};
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"), QStringLiteral("sum(CurOut_Amt) as CurOut_Amt")};
    row.Empty = TEmptyRule::E0;
    row.Captions = {{QStringLiteral("lClient_NameOut"), QStringLiteral("客户名称："), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPost_Addr_C"), QStringLiteral("客户地址："), QStringLiteral("Post_Addr")},
                    {QStringLiteral("lTel_C"), QStringLiteral("电话："), QStringLiteral("Tel")},
                    {QStringLiteral("lPerOut_DateOut"), QStringLiteral("日期："), QStringLiteral("PerOut_Date")},
                    {QStringLiteral("lOutBase_NoOut"), QStringLiteral("单号："), QStringLiteral("OutBase_No")},
                    {QStringLiteral("lOutRemark"), QString(), QStringLiteral("OutRemark")}};
    row.RptManLabel = QStringLiteral("lRptManOut");
    row.TitleLabel = QStringLiteral("lTitleOut");
    row.StockInTitle = false;
    row.Title = TTitleRule::T1;
    row.LogoHeadBand = QStringLiteral("QRBand2");
    row.LogoFootBand = QStringLiteral("QRBandZHeOut");
    row.BrandLabel = QStringLiteral("lWWW1");
    // Has to match the branches of the Length hook, which reads the entered row count only when
    // the paper is not continuous and cbMaxPrnRow is set.
    row.UsesRowsPerPage = [](const PrintChoices& ch) { return !ch.cbLinkPage && ch.cbMaxPrnRow; };
    row.Special = [](TLayoutPrint& p) {
        p.setText(QStringLiteral("lTail2"), p.Choices.eTail);
        // The contact is not in the slip's own columns, so it is looked up by company and client.
        // When nothing is found, value(0) gives an empty string and the caption stands alone.
        const QStringList man = SideLookup(QStringLiteral("select Receive_Man from aClient where ComUnit_ID=? and Client_ID=? "),
                                           {TDBVarUnit::CurComUnit_ID, p.text(QStringLiteral("Client_ID2"))});
        p.setText(QStringLiteral("llinkMan_Name_C"), QStringLiteral("联系人：") + man.value(0));
        // With sellers switched off the label is pushed to the left of the page, out of the
        // printed area, rather than removed, so code that looks it up by name still finds it.
        if (SysPara.ViewSeller == QLatin1String("Y"))
            p.setText(QStringLiteral("lCo_Seller"), SysPara.SellerTitle + QStringLiteral("：") + p.text(QStringLiteral("Co_Seller")));
        else if (TReportItem* seller = p.Report.item(QStringLiteral("lCo_Seller")))
            seller->Left = -1000;
        return true;
    };
    row.Length = [](TLayoutPrint& p) {
        const PrintChoices& ch = p.Choices;
        if (ch.cbLinkPage) {
            if (TReportItem* line = p.Report.item(QStringLiteral("QRShape34"))) {
                // On continuous paper the rule starts 6 pixels lower and is 6 shorter: 109 becomes
                // 103, and its lower end stays at 109.
                line->Top += 6;
                line->Height -= 6;
            }
            return fh2Length(p, zhengHeOut(), 0, nullptr, 8, false);
        }
        if (ch.cbMaxPrnRow)
            return fh2Length(p, zhengHeOut(), TMVarsFormat::SafeStrToInt(ch.eRowCount_Max), &ZhengHeOutLengths(), 8, false);
        // Without an entered count it plans 10 rows on the design length of 140 mm. The table is
        // left out on purpose of this call, so its 100 mm entry for 10 does not apply.
        return fh2Length(p, zhengHeOut(), 10, nullptr, 8, false);
    };
    row.Output = TOutputRule::O1;
    row.PaperCode = QStringLiteral("22×14cm");
    RunBuilder(row, c, QString(), docNo);
}

void PrintInStyle5(const PrintChoices& c, const QString& baseSql, const QString& docNo)
{
    TBuilderRow row = fh2StockInRow("TDBVar.PrintInStyle5");
    row.Layout = &ZhengHeInLayout;
    row.Captions = {{QStringLiteral("lSupplier"), QStringLiteral("供应商名称："), QStringLiteral("SupplierCom_Name")},
                    {QStringLiteral("lInWare_No"), QStringLiteral("单据编号："), QStringLiteral("InWare_No")},
                    {QStringLiteral("lIn_Date"), QStringLiteral("开单日期："), QStringLiteral("In_Date")},
                    {QStringLiteral("lInRemark"), QString(), QStringLiteral("InRemark")}};
    row.RptManLabel = QStringLiteral("lRptManIn");
    row.TitleLabel = QStringLiteral("lTitleIn");
    row.Title = TTitleRule::T2;
    row.BrandLabel = QStringLiteral("lZlq");
    // Unlike the delivery slip, the entered row count applies whenever the paper is not
    // continuous; cbMaxPrnRow is not consulted, and the Length hook follows the same rule.
    row.UsesRowsPerPage = [](const PrintChoices& ch) { return !ch.cbLinkPage; };
    row.Special = [](TLayoutPrint& p) {
        p.setText(QStringLiteral("lTailIn"), p.Choices.eTail);
        // The values come back in the order of the select list, so s.value(0), (1) and (2) are
        // address, contact and telephone. An unknown supplier leaves the three captions without a
        // value.
        const QStringList s =
            SideLookup(QStringLiteral("select Post_Addr,linkMan_Name,Tel from cSupplierCom where ComUnit_ID=? and SupplierCom_ID=? "),
                       {TDBVarUnit::CurComUnit_ID, p.text(QStringLiteral("Supplier_Com"))});
        p.setText(QStringLiteral("lPost_Addr"), QStringLiteral("供应商地址：") + s.value(0));
        p.setText(QStringLiteral("llinkMan_Name"), QStringLiteral("联系人：") + s.value(1));
        p.setText(QStringLiteral("lTel"), QStringLiteral("联系电话：") + s.value(2));
        return true;
    };
    row.Length = [](TLayoutPrint& p) {
        if (p.Choices.cbLinkPage)
            return fh2Length(p, zhengHeIn(), 0, nullptr, 9, false);
        return fh2Length(p, zhengHeIn(), TMVarsFormat::SafeStrToInt(p.Choices.eRowCount_Max), &ZhengHeInLengths(), 9, false);
    };
    RunBuilder(row, c, baseSql, docNo);
}

void PrintInStyle6(const PrintChoices& c, const QString& baseSql, const QString& docNo)
{
    TBuilderRow row = fh2StockInRow("TDBVar.PrintInStyle6");
    row.Layout = &A4InLayout;
    row.Captions = {{QStringLiteral("lSupplier1"), QStringLiteral("供货单位："), QStringLiteral("SupplierCom_Name")},
                    {QStringLiteral("lSupplier_ID1"), QStringLiteral("供货单位编号："), QStringLiteral("Supplier_Com")},
                    {QStringLiteral("lIn_Date1"), QStringLiteral("开单日期："), QStringLiteral("In_Date")},
                    {QStringLiteral("lInWare_No1"), QStringLiteral("单据编号："), QStringLiteral("InWare_No")},
                    {QStringLiteral("lInRemark1"), QStringLiteral("备注："), QStringLiteral("InRemark")},
                    {QStringLiteral("lBuy_Man1"), QStringLiteral("采 购 员："), QStringLiteral("S_Seller")}};
    row.RptManLabel = QStringLiteral("lRptMan1");
    row.RptManCaption = QStringLiteral("开票员：");
    row.TitleLabel = QStringLiteral("lTitle1");
    row.Title = TTitleRule::T1;
    row.BrandLabel = QStringLiteral("lWWW2");
    row.Special = [](TLayoutPrint& p) {
        p.setText(QStringLiteral("lAttention"), QStringLiteral("以下") + SysPara.GoodsTitle + QStringLiteral("经质量检查验收合格，请办理入库手续"));
        ShowOwnUnit(p, QStringLiteral("lPost_Addr1"), QStringLiteral("lTel1"));
        return true;
    };
    // Plans 19 rows, fewer if they do not fit on the 210 mm. Continuous paper needs no branch
    // here, because fh2Length checks that choice itself and then ignores the 19. The final true
    // lets paper-saving mode drop the blank rows.
    row.Length = [](TLayoutPrint& p) { return fh2Length(p, a4In(), 19, nullptr, 8, true); };
    row.AfterMargins = &customPortrait;
    RunBuilder(row, c, baseSql, docNo);
}

void PrintInStyle7(const PrintChoices& c, const QString& baseSql, const QString& docNo)
{
    TBuilderRow row = fh2StockInRow("TDBVar.PrintInStyle7");
    row.Layout = &PrePriceLayout;
    row.Captions = {{QStringLiteral("lSupplyCom_Namep"), QStringLiteral("供应商："), QStringLiteral("SupplierCom_Name")},
                    {QStringLiteral("lIn_Datep"), QStringLiteral("入库日期："), QStringLiteral("In_Date")},
                    {QStringLiteral("lInWare_Nop"), QStringLiteral("入库单号："), QStringLiteral("InWare_No")},
                    {QStringLiteral("lStorePos_Namep"), QStringLiteral("入库库名："), QStringLiteral("StorePos_Name")}};
    row.RptManLabel = QStringLiteral("lRptManp");
    row.TitleLabel = QStringLiteral("lTitlep");
    row.Title = TTitleRule::T1;
    // The same scheme as style 6 with 21 rows; the row heights are equal, but this form's footer
    // is 80 pixels against 128.
    row.Length = [](TLayoutPrint& p) { return fh2Length(p, prePrice(), 21, nullptr, 8, true); };
    row.AfterMargins = &customPortrait;
    RunBuilder(row, c, baseSql, docNo);
}

void PrintSupplierSales(const PrintChoices& c, const QString& baseSql, const QString& docNo)
{
    TBuilderRow row = fh2StockInRow("TDBVar.PrintSupplierSales");
    row.Layout = &SupplierSaleLayout;
    row.Captions = {{QStringLiteral("lIn_Date1s"), QStringLiteral("开单日期："), QStringLiteral("In_Date")},
                    {QStringLiteral("lInWare_No1s"), QStringLiteral("单据编号："), QStringLiteral("InWare_No")}};
    row.RptManLabel = QStringLiteral("lRptMan1s");
    row.RptManCaption = QStringLiteral("开票员：");
    row.TitleLabel = QStringLiteral("lTitle1s");
    row.BrandLabel = QStringLiteral("lWWW2s");
    row.PaperCode = QStringLiteral("C22");
    row.Special = [](TLayoutPrint& p) {
        // The slip is written from the supplier's side, so the buyer named on it is the company
        // running the program, not a field of the query.
        p.setText(QStringLiteral("lSupplier1s"), QStringLiteral("销往单位：") + TDBVarUnit::CurComUnit_Name);
        p.setText(QStringLiteral("lInRemark1s"),
                  QStringLiteral("声明：凡贵重药品、生物制药、冷藏药品概不退货、开票之日起一个月内凭票退货有效！"));
        p.setText(QStringLiteral("lPost_Addr1s"), QStringLiteral("另注：本公司所销降价促销产品概不退货！"));
        // The returns notice stays on the slip for editions 1, 3 and 5 and is moved out for the
        // others. EditionNo is a single character, so the comparison is with character literals
        // and not numbers.
        const char e = SysPara.EditionNo;
        if (e != '1' && e != '3' && e != '5')
            p.moveOut(QStringLiteral("lInRemark1s"));
        return true;
    };
    // Plans at most 5 rows on the 106.1 mm slip; longer documents go on to further pages.
    row.Length = [](TLayoutPrint& p) { return fh2Length(p, supplierSale(), 5, nullptr, 8, true); };
    row.AfterMargins = [](TLayoutPrint& p) {
        // Set here and not in Special, because the page count comes from the plan that the Length
        // hook makes.
        p.setText(QStringLiteral("lTotalPageCount"), pageCountText(p.State.PageCount));
        // Joins the title as it now stands with the document word. Both labels must stay in the
        // layout under these names, since their text is read directly.
        p.PrinterTitle = p.Report.item(QStringLiteral("lTitle1s"))->Text + p.Report.item(QStringLiteral("QRLabel89"))->Text;
    };
    RunBuilder(row, c, baseSql, docNo);
}

} // namespace printing
