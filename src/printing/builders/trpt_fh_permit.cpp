/*
 * Prints two sales-out bills, styles 8 and 11, with one builder driven by a table per style.
 * PrintOutStyle8 and PrintOutStyle11 call printPermitBill, which turns the style's table into a
 * TBuilderRow and hands it to RunBuilder. PermitBillLayout draws the bands from that table, and
 * permitRules then adjusts the labels, plans the pages, binds the totals and feeds the rows. Both
 * find the labels by the names in the table, so a name has to agree between the table, the layout
 * and the rules. In permitRules the page plan comes before the page totals and the page count.
 */
#include "printing/builders/trpt_fh_permit.h"

#include <QHash>

#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// What a column holds, apart from the label that shows it. permitCellText picks the field by it,
// permitRowFonts the length limit, and PermitBillLayout finds the places of the footer sums
// through Num and Amt.
enum class PermitCol { GoodsNo, Name, GenName, Pattern, Unit, Num, Price, Retail, Amt, Otc, Permit, Maker, Batch, Valid,
                       Authorize, Quality, Remark };

// The list order of a style is the printed order from left to right. Only widths are kept, so
// changing one shifts every column to its right.
struct PermitColumn {
    PermitCol Col;
    const char* Heading;
    const char* HeadingText;  // empty: set by the builder
    const char* Cell;         // empty: a column left empty
    double Width;
    Qt::Alignment Align = Qt::AlignLeft;
    const char* Rule = "";  // the rules at the column's right edge: Rule + "H" (header) and + "D" (row)
};

// The labels of the header and footer, by purpose.
struct PermitLabels {
    // The tables fill these names by position, and all have the same type. Two swapped entries
    // would still compile and print one value in the other's place, so a new label needs its name
    // at the same position in both tables.
    const char *Customer, *CustomerNo, *CustomerAddr, *CustomerTel, *Date, *DocNo, *Remark, *Seller, *Handler, *OwnAddr,
        *OwnTel, *RptMan, *Title, *PageCount, *Brand, *PageNo, *SumNum, *SumAmt, *SubCaption;
};

// Paper size and margins are in mm, HeadPx and FootPx in pixels. The margins stand here as left,
// right, top, bottom, while DocumentPage is given top and bottom first. Key selects the total
// labels in the layout and the page totals in the rules, so both must use this one.
struct PermitStyle {
    bool Odc;
    const char* Report;
    const char* Builder;
    double WidthMm, LengthMm, Left, Right, Top, Bottom;
    const char *Head, *Detail, *Foot;
    double HeadPx, FootPx;
    const char* Key;
    const char* PaperCode;
    PermitLabels L;
    QList<PermitColumn> Columns;
};

// Band heights: the detail row 24 px; header and footer leave room for every entry of the length
// table and for the paper-saving plan on the designed length.
const PermitStyle& permitStyle(bool odc)
{
    // Style 8. The widths add up to 1075 px from x = 2 and have to fit the 287 mm between the
    // margins. The last four filled columns name their rules because permitHideColumns moves them;
    // the remark column is a heading over empty space for writing by hand.
    static const PermitStyle batNo = {
        false, "QuickRep_BatNo", "TZlVar.PrintOutStyle8", 297, 140, 5, 5, 10, 10, "QRBand2", "DetailBandBatNo", "QRBand1",
        99, 81, "8", "A4",
        {"lClient_NameOut3", "lClient_ID3", "lPost_Addr_C3", "lTel_C3", "lPerOut_DateOut3", "lOutBase_NoOut3", "lOutRemark3",
         "lCo_Seller3", "lHandleMan3", "lPost_Addr3", "lTel3", "lRptManOut3", "lTitleOut3", "lOutPageCount3", "lWWWBat",
         "QRSysData1", "lSumNumOut3", "lSumAmtOut3", "QRLabel8"},
        {{PermitCol::GoodsNo, "QRLabel26", "", "lMaterial_ID", 75},
         {PermitCol::Name, "QRLabel27", "", "lMaterial_Name", 140},
         {PermitCol::Pattern, "QRLabel28", "规格型号", "lMaterial_Pattern", 95},
         {PermitCol::Unit, "QRLabel29", "单位", "lMaterialUnit_Name", 40, Qt::AlignHCenter},
         {PermitCol::Num, "QRLabel30", "数量", "lPerOut_Num", 55, Qt::AlignRight},
         {PermitCol::Price, "QRLabel31", "单价", "lOut_UnitPrice", 65, Qt::AlignRight},
         {PermitCol::Amt, "QRLabel32", "金额", "lCurOut_Amt", 80, Qt::AlignRight},
         {PermitCol::Permit, "QRLabel55", "许可证号", "lPermit_No", 110, Qt::AlignLeft, "QRShapePermit"},
         {PermitCol::Maker, "QRLabel59", "生产厂家", "lCreate_Addr", 130, Qt::AlignLeft, "QRShapeMaker"},
         {PermitCol::Batch, "QRLabel60", "批  号", "lBatch_No", 85, Qt::AlignLeft, "QRShapeBatch"},
         {PermitCol::Authorize, "QRLabel63", "批准文号", "lAuthorize_No", 120, Qt::AlignLeft, "QRShapeAuthorize"},
         {PermitCol::Remark, "QRLabel56", "备注", "", 80}}};
    // Style 11 adds the common name, retail price, OTC flag, expiry date and quality, and has
    // neither permit nor remark column. It names no rules, since its columns are never hidden.
    static const PermitStyle odcStyle = {
        true, "QuickRep_ODC", "TZlVar.PrintOutStyle11", 340, 96.4, 5, 5, 6, 14, "QRBand5", "DetailBandODC", "QRBand4", 87, 81,
        "11", "A3",
        {"lClient_NameODC", "lClient_ID2ODC", "lPost_AddrODC", "lTelODC", "lPerOut_DateODC", "lOutBase_NoODC", "lOutRemarkODC",
         "lCo_SellerODC", "lHandleManODC", "lPost_AddrCom", "lTelCom", "lRptManODC", "lTitleODC", "lOutPageCountODC", "lWWWODC",
         "QRSysData3", "lSumNumODC", "lSumAmtODC", "lSubCaptionODC"},
        {{PermitCol::GoodsNo, "QRLabel80", "", "ODCMaterial_ID", 70},
         {PermitCol::Name, "QRLabel81", "", "ODCMaterial_Name", 120},
         {PermitCol::GenName, "QRLabel98", "商品名", "ODCGen_Name", 90},
         {PermitCol::Pattern, "QRLabel82", "", "ODCMaterial_Pattern", 80},
         {PermitCol::Unit, "QRLabel83", "单位", "ODCMaterialUnit_Name", 36, Qt::AlignHCenter},
         {PermitCol::Num, "QRLabel84", "数量", "ODCPerOut_Num", 50, Qt::AlignRight},
         {PermitCol::Price, "QRLabel85", "单价", "ODCOut_UnitPrice", 58, Qt::AlignRight},
         {PermitCol::Retail, "QRLabel86", "零售价", "ODCRefPrice", 58, Qt::AlignRight},
         {PermitCol::Amt, "QRLabel87", "金额", "ODCCurOut_Amt", 72, Qt::AlignRight},
         {PermitCol::Otc, "QRLabel88", "OTC否", "ODCIsODC", 44, Qt::AlignHCenter},
         {PermitCol::Maker, "QRLabel89", "生产厂家", "ODCCreate_Addr", 115},
         {PermitCol::Batch, "QRLabel90", "产品批号", "ODCBatch_No", 80},
         {PermitCol::Valid, "QRLabel91", "有效期至", "ODCValid_Date", 78},
         {PermitCol::Authorize, "QRLabel92", "批准文号", "ODCAuthorize_No", 110},
         {PermitCol::Quality, "QRLabel93", "质量", "ODCFace_Quali", 44}}};
    // Both tables are function statics, so the references handed out stay valid after the builder
    // returns; the row callback of permitRules keeps a pointer to one.
    return odc ? odcStyle : batNo;
}

QString permitName(const char* name) { return QString::fromLatin1(name); }

// Gives nullptr when the style lacks the column, as with GenName in style 8, so the result needs a
// check before use.
const PermitColumn* permitColumn(const PermitStyle& s, PermitCol col)
{
    for (const PermitColumn& c : s.Columns)
        if (c.Col == col)
            return &c;
    return nullptr;
}

// A label at its own size for this row.
void permitFont(TReport& r, const QString& name, double size)
{
    if (TReportItem* i = r.item(name)) {
        // The label keeps its font from row to row, so the size has to be set for short texts too:
        // otherwise a 10 pt name would leave the next, shorter one at 10 pt. Starting from the
        // report's font drops what the label had before.
        i->OwnFont = true;
        i->Font = r.Def.Font;
        i->Font.Size = size;
    }
}

// The designed 11 pt, or 10 pt when the text is longer than the limit (GBK bytes).
double permitSize(const QString& text, int limit) { return gbk::byteLength(text) > limit ? 10 : 11; }

// The OTC flag of each goods on the bill, as stored (bound look-ups, one a goods).
QHash<QString, QString> otcFlags(const TDataRows& rows)
{
    QHash<QString, QString> flags;
    for (int i = 0; i < rows.count(); ++i) {
        const QString id = FieldText(rows, i, QStringLiteral("Material_ID"));
        // Goods A, A, B on three lines cost two look-ups. The answer is stored even when it is
        // empty, so that goods is not asked for again.
        if (!flags.contains(id))
            flags.insert(id, SideLookup(QStringLiteral("select IsODC from V_aMaterial where Material_ID=? "), {id}).value(0));
    }
    return flags;
}

QString permitCellText(PermitCol col, const TLayoutPrint& p, int row, const QHash<QString, QString>& otc)
{
    auto text = [&](const char* f) { return p.text(QString::fromLatin1(f), row); };
    // Prices and amounts are formatted first and then passed through maskedPrice; the quantity is
    // formatted without it.
    auto amount = [&](const char* f) { return maskedPrice(TMVarsFormat::FormatAmt(p.Rows.number(row, QString::fromLatin1(f)))); };
    switch (col) {
    // The same option picks this column's heading in permitRules; change both together, or the
    // heading names the wrong number.
    case PermitCol::GoodsNo: return text(SysPara.PrnSelfDefNo == QLatin1String("Y") ? "SelfDef_No" : "Material_ID");
    case PermitCol::Name: return text("Material_Name");
    case PermitCol::GenName: return text("Gen_Name");
    case PermitCol::Pattern: return text("Material_Pattern");
    case PermitCol::Unit: return text("MaterialUnit_Name");
    case PermitCol::Num: return TMVarsFormat::FormatNum(p.Rows.number(row, QStringLiteral("PerOut_Num")));
    case PermitCol::Price: return amount("Out_UnitPrice");
    case PermitCol::Retail: return amount("RefPrice");
    case PermitCol::Amt: return amount("CurOut_Amt");
    // The flags are keyed by Material_ID, even when the goods column shows SelfDef_No. An id
    // without an entry gives an empty text.
    case PermitCol::Otc: return otc.value(text("Material_ID"));
    case PermitCol::Permit: return text("Permit_No");
    case PermitCol::Maker: return text("Create_Addr");
    case PermitCol::Batch: return text("Batch_No");
    case PermitCol::Valid: return text("Valid_Date");
    case PermitCol::Authorize: return text("Authorize_No");
    case PermitCol::Quality: return text("Face_Quali");
    case PermitCol::Remark: return {};
    }
    // The switch has no default, so a compiler can warn about a new PermitCol value that has no
    // case.
    return {};
}

// The font rules of a row: name, pattern (规格型号) and maker (style 11 also the common name and the
// approval number) at 10 pt when long.
void permitRowFonts(TReport& r, const PermitStyle& s)
{
    // Limits are GBK bytes, where a Chinese character counts two. A name of 11 such characters is
    // 22 bytes and stays at 11 pt; with 12 it is 24 bytes and drops to 10 pt.
    const QList<QPair<PermitCol, int>> limits = {{PermitCol::Name, 22},   {PermitCol::Pattern, 15}, {PermitCol::Maker, 12},
                                                 {PermitCol::GenName, 10}, {PermitCol::Authorize, 7}};
    for (const auto& [col, limit] : limits) {
        const PermitColumn* c = permitColumn(s, col);
        // Style 8 also has an approval number, but its size is set by the print handler bound in
        // permitRules, so it is passed over here.
        if (!c || (col == PermitCol::Authorize && !s.Odc))
            continue;
        // Measures the text already in the label, so the row's texts must be set before this runs.
        if (TReportItem* i = r.item(permitName(c->Cell)))
            permitFont(r, i->Name, permitSize(i->Text, limit));
    }
}

// Style 8's options: without the remark column, without the permit column (the columns close up).
void permitHideColumns(TLayoutPrint& p)
{
    // Works on fixed names that the style 8 table must contain; renaming a column or rule there
    // means renaming it here. Both options may be on together, and the approval heading then moves
    // 40 px right and 40 px back.
    TReport& r = p.Report;
    auto item = [&](const char* name) { return r.item(permitName(name)); };
    if (p.Choices.cbHideRptRemark) {
        // The rule at the right edge of the approval number goes as well, since it only divided
        // that column from the remark.
        for (const char* hidden : {"QRLabel56", "QRShapeAuthorizeH", "QRShapeAuthorizeD"})
            p.moveOut(permitName(hidden));
        // Half of the 80 px set free by the remark column; only the heading moves, the value label
        // stays.
        item("QRLabel63")->Left += 40;
    }
    if (p.Choices.cbHideRptAuthorizeNo) {
        // Read before the labels are moved out, because the maker column takes over these places.
        const double permitHeading = item("QRLabel55")->Left, permitCell = item("lPermit_No")->Left;
        for (const char* hidden : {"QRLabel55", "lPermit_No", "QRShapePermitH", "QRShapePermitD"})
            p.moveOut(permitName(hidden));
        item("QRLabel59")->Left = permitHeading + 30;
        item("lCreate_Addr")->Left = permitCell;
        // By the table's widths the permit column starts at 552 and batch at 792. Maker moves to
        // 552 and batch to 752, so of the 110 px set free maker gains 70 (200 instead of 130) and
        // the approval number the other 40.
        for (const char* moved : {"QRLabel60", "lBatch_No", "QRLabel63", "lAuthorize_No"})
            item(moved)->Left -= 40;
        // The rules are placed 2 px left of the next column's value label, so this has to follow
        // the loop that moves those labels.
        for (const char* rule : {"QRShapeMakerH", "QRShapeMakerD"})
            item(rule)->Left = item("lBatch_No")->Left - 2;
        for (const char* rule : {"QRShapeBatchH", "QRShapeBatchD"})
            item(rule)->Left = item("lAuthorize_No")->Left - 2;
    }
}

// The page plan: continuous paper; paper saving (fixed rows on the designed length); or the
// dialog's rows with the length of the table.
bool permitPlan(TLayoutPrint& p, TRpt_FH_F& form, const PermitStyle& s)
{
    // On continuous paper the subtotal caption of style 8 rises from 2 px to the top edge of the
    // footer.
    if (p.Choices.cbLinkPage && !s.Odc)
        if (TReportItem* caption = p.Report.item(permitName(s.L.SubCaption)))
            caption->Top = 0;
    return form.PlanByPrintMode(PermitBillLengths(s.Odc), PermitBillSavingRows(s.Odc),
                                {permitName(s.L.SumNum), permitName(s.L.SumAmt)});
}

// Runs as the builder row's Special step, on a layout already built. A false result means the page
// plan failed, and it is returned before any totals are bound or rows fed.
bool permitRules(TLayoutPrint& p, const PermitStyle& s)
{
    TReport& r = p.Report;
    TRpt_FH_F& form = TRpt_FH_F::Create(p);

    // The salesman label is filled here and not through the captions of printPermitBill, because
    // it depends on an option.
    if (SysPara.ViewSeller == QLatin1String("Y"))
        p.setText(permitName(s.L.Seller), QStringLiteral("业 务 员：") + p.text(QStringLiteral("Co_Seller")));
    else
        p.moveOut(permitName(s.L.Seller));
    // Relies on the goods number being the first column in both tables.
    p.setText(permitName(s.Columns.first().Heading), SysPara.PrnSelfDefNo == QLatin1String("Y")
                                                         ? QStringLiteral("编  号")
                                                         : SysPara.GoodsTitle + QStringLiteral("编号"));
    ShowOwnUnit(p, permitName(s.L.OwnAddr), permitName(s.L.OwnTel));
    if (!s.Odc)
        permitHideColumns(p);

    // The rows per page must be settled before the totals of each page can be computed and the
    // page count read.
    if (!permitPlan(p, form, s))
        return false;
    form.ComputePageTotals(QString::fromLatin1(s.Key));
    form.BindSubtotals(permitName(s.L.SumNum), permitName(s.L.SumAmt));
    form.BindPageNumber(permitName(s.L.PageNo));
    p.setText(permitName(s.L.PageCount), pageCountText(form.PageCount));

    // The goods headings as the report starts.
    const bool odc = s.Odc;
    // The handler runs after this function has returned, so it captures the flag by value and no
    // local reference.
    r.BeforePrint = [odc](TReport& rep) {
        auto set = [&](const char* name, const QString& text) {
            if (TReportItem* i = rep.item(permitName(name)))
                i->Text = text;
        };
        set(odc ? "QRLabel81" : "QRLabel27", SysPara.GoodsTitle + QStringLiteral("名称"));
        // Style 11 only: the pattern heading carries the goods word, and the edition decides what
        // the Gen_Name column is called, replacing the text from the table. Style 8 keeps its
        // fixed pattern heading.
        if (odc) {
            set("QRLabel82", SysPara.GoodsTitle + QStringLiteral("规格"));
            set("QRLabel98", SysPara.EditionNo == '5' ? QStringLiteral("商品名") : QStringLiteral("通用名"));
        }
    };
    // Style 8 sizes the approval number as it prints: 11 pt below 10 bytes, 9 below 16, else 8.
    if (!odc)
        BindPrint(r, {QStringLiteral("lAuthorize_No")}, [](TReport& rep, TReportItem& item, QString& text) {
            // Four Chinese characters followed by nine letters and digits make 8 + 9 = 17 bytes,
            // so such a number prints at 8 pt.
            const int bytes = gbk::byteLength(text);
            permitFont(rep, item.Name, bytes < 10 ? 11 : bytes < 16 ? 9 : 8);
        });

    // Columns without a value label are left out, so the row callbacks never set a text on an
    // empty name.
    QList<QPair<PermitCol, QString>> cells;
    for (const PermitColumn& col : s.Columns)
        if (*col.Cell)
            cells.append({col.Col, permitName(col.Cell)});
    // Looked up once before feeding and copied into the callback, so printing a row needs no
    // query. Style 8 has no OTC column and gets an empty table.
    const QHash<QString, QString> otc = odc ? otcFlags(p.Rows) : QHash<QString, QString>();
    const PermitStyle* style = &s;
    form.FeedRows(
        [cells, otc, style](TLayoutPrint& lp, int row) {
            for (const auto& [col, name] : cells)
                lp.setText(name, permitCellText(col, lp, row, otc));
            // Follows the texts because the sizes are measured from them.
            permitRowFonts(lp.Report, *style);
        },
        [cells](TLayoutPrint& lp) {
            // Filler rows: the labels still hold the last goods row, which would print again if
            // they were not emptied.
            for (const auto& cell : cells)
                lp.setText(cell.second, QString());
        });
    return true;
}

void printPermitBill(bool odc, const PrintChoices& c, const QString& docNo)
{
    const PermitStyle& s = permitStyle(odc);
    const PermitLabels& l = s.L;
    TBuilderRow row = PagedBillRow(QString::fromLatin1(s.Builder), permitName(l.Title), permitName(l.RptMan),
                                   permitName(l.Brand), permitName(s.Head), permitName(s.Foot));
    // Layout and Special capture only the flag and fetch the static table again, so nothing in
    // them depends on this function's locals.
    row.Layout = [odc] { return PermitBillLayout(odc); };
    // Every field read by the style's cells, captions and salesman label has to be listed. The two
    // sums, PerOut_Num and CurOut_Amt, are read by the rows but do not belong in this list.
    if (odc)
        row.Columns = QStringList{"Material_ID", "SelfDef_No", "Material_Name", "MaterialUnit_Name", "Material_Pattern",
                                  "Out_UnitPrice", "Post_Addr", "Tel", "Out_Name", "Client_ID2", "Client_Name", "Gen_Name",
                                  "RefPrice", "Pack_Num", "Create_Addr", "Batch_No", "Valid_Date", "Authorize_No",
                                  "Face_Quali", "PerOut_Date", "StorePos_Name", "OutBase_No", "OutRemark",
                                  "TrafficMode_Name", "Co_Seller", "Row_Remark"};
    else
        row.Columns = QStringList{"Material_ID", "SelfDef_No", "Material_Name", "MaterialUnit_Name", "Material_Pattern",
                                  "Out_UnitPrice", "Post_Addr", "Tel", "Out_Name", "Client_ID2", "Client_Name",
                                  "Create_Addr", "Permit_No", "Batch_No", "Authorize_No", "PerOut_Date", "StorePos_Name",
                                  "OutBase_No", "OutRemark", "Co_Seller", "Row_Remark"};
    row.Captions = {{permitName(l.Customer), QStringLiteral("购货单位："), QStringLiteral("Client_Name")},
                    {permitName(l.CustomerNo), QStringLiteral("购货单位编号："), QStringLiteral("Client_ID2")},
                    {permitName(l.CustomerAddr), QStringLiteral("地址："), QStringLiteral("Post_Addr")},
                    {permitName(l.CustomerTel), QStringLiteral("电话："), QStringLiteral("Tel")},
                    {permitName(l.Date), QStringLiteral("开单日期："), QStringLiteral("PerOut_Date")},
                    {permitName(l.DocNo), QStringLiteral("单据编号："), QStringLiteral("OutBase_No")},
                    {permitName(l.Remark), QStringLiteral("备注："), QStringLiteral("OutRemark")},
                    {permitName(l.Handler), QStringLiteral("经办人："), QStringLiteral("Out_Name")}};
    row.Special = [odc](TLayoutPrint& p) { return permitRules(p, permitStyle(odc)); };
    row.PaperCode = QString::fromLatin1(s.PaperCode);
    RunBuilder(row, c, QString(), docNo);
}

} // namespace

// Page length in mm by rows per page. An extra row adds 6 to 7 mm: in style 8, going from 10 to 17
// rows adds 45 mm. Counts such as 9 or 12 have no entry.
const QMap<int, int>& PermitBillLengths(bool odc)
{
    static const QMap<int, int> batNo = {{2, 82}, {3, 88}, {4, 94}, {5, 100}, {6, 106}, {7, 113}, {8, 119}, {10, 132}, {17, 177}};
    static const QMap<int, int> odcLengths = {{2, 80}, {3, 86}, {4, 93}, {5, 99}, {6, 106}, {7, 112}, {8, 118}, {10, 130}, {17, 176}};
    return odc ? odcLengths : batNo;
}

// Rows that fit the designed length. Style 8: 99 + 11 x 24 + 81 = 444 px, about 117.5 mm at 96
// pixels an inch, and with 20 mm of margins 137.5 of 140 mm. Style 11 with 5 rows comes to 96.2 of
// 96.4 mm, so a taller band or another row would not fit.
int PermitBillSavingRows(bool odc) { return odc ? 5 : 11; }

// Creates each label under the name that the captions and permitRules later look up. Labels added
// without a text are placeholders for those steps.
TReportDef PermitBillLayout(bool odc)
{
    const PermitStyle& s = permitStyle(odc);
    const PermitLabels& l = s.L;
    TReportDef def = DocumentPage(permitName(s.Report), QStringLiteral("销售出库单"), s.Top, s.Bottom, s.Left, s.Right);
    def.Page.WidthMm = s.WidthMm;
    def.Page.LengthMm = s.LengthMm;
    def.Font.Size = 9;
    const QString head = permitName(s.Head), detail = permitName(s.Detail), foot = permitName(s.Foot);
    def.addBand(BandKind::PageHeader, head, s.HeadPx);
    TReportBand& rowBand = def.addBand(BandKind::Detail, detail, 24);
    // The rows print at 11 pt against the report's 9 pt; permitSize starts from the same 11.
    rowBand.OwnFont = true;
    rowBand.Font.Size = 11;
    def.addBand(BandKind::PageFooter, foot, s.FootPx);
    // Pixels between the margins; what stands at the right edge is measured back from here.
    const double width = (s.WidthMm - s.Left - s.Right) * def.PixelsPerMm;
    // The headings take the last 22 px of the header and the customer lines stand 42 and 21 px
    // above them. In style 8 that gives 77, 35 and 56 px, so a change of HeadPx moves the whole
    // block.
    const double headingTop = s.HeadPx - 22;

    // Header: title, page number and count, the customer block in two lines.
    AddTitle(def, head, permitName(l.Title), 0, width, QStringLiteral("销售出库单"), 15);
    AddLabel(def, head, permitName(l.PageNo), width - 160, 4, 80, QString(), Qt::AlignRight).Kind = ItemKind::SysData;
    AddLabel(def, head, permitName(l.PageCount), width - 78, 4, 76);
    const double top1 = headingTop - 42, top2 = headingTop - 21;
    const double c2 = 360, c3 = 620, c4 = 820;
    AddLabel(def, head, permitName(l.Customer), 2, top1, c2 - 6);
    AddLabel(def, head, permitName(l.CustomerNo), c2, top1, c3 - c2 - 6);
    AddLabel(def, head, permitName(l.Seller), c3, top1, c4 - c3 - 6);
    AddLabel(def, head, permitName(l.Date), c4, top1, width - c4 - 2);
    AddLabel(def, head, permitName(l.CustomerAddr), 2, top2, c2 - 6);
    AddLabel(def, head, permitName(l.CustomerTel), c2, top2, c3 - c2 - 6);
    AddLabel(def, head, permitName(l.DocNo), c3, top2, c4 - c3 - 6);
    AddLabel(def, head, permitName(l.Remark), c4, top2, width - c4 - 2);

    // The column table.
    QList<TColumnSpec> columns;
    // Keeps the left edge and width of quantity and amount while adding up the widths, so the
    // footer sums stand under their columns. In style 8 quantity starts at 2 + 75 + 140 + 95 + 40
    // = 352 and amount at 472. The starting 2 must equal the left edge passed to AddColumns.
    double x = 2, numLeft = 0, numWidth = 0, amtLeft = 0, amtWidth = 0;
    for (const PermitColumn& c : s.Columns) {
        TColumnSpec spec{permitName(c.Heading), QString::fromUtf8(c.HeadingText), permitName(c.Cell), QString(), c.Width,
                         c.Align, QString(), QString()};
        // The H and D endings give the rule names by which permitHideColumns finds them.
        if (*c.Rule) {
            spec.HeadingRule = permitName(c.Rule) + QLatin1Char('H');
            spec.CellRule = permitName(c.Rule) + QLatin1Char('D');
        }
        if (c.Col == PermitCol::Num) {
            numLeft = x;
            numWidth = c.Width;
        }
        if (c.Col == PermitCol::Amt) {
            amtLeft = x;
            amtWidth = c.Width;
        }
        columns << spec;
        x += c.Width;
    }
    AddColumns(def, head, headingTop, detail, 2, columns);
    // The remark column has no value label.
    if (TReportBand* b = def.band(detail))
        b->Items.removeIf([](const TReportItem& i) { return i.Kind == ItemKind::Label && i.Name.isEmpty(); });

    // Footer: subtotals, totals and capital words, signatures, own address and brand.
    const TFHTotalLabels* totals = FHTotalLabels(QString::fromLatin1(s.Key));
    // The footer has four lines, at 2, 20, 40 and 60 px: subtotals, totals, signatures, own
    // address. FootPx must leave room for the last one.
    AddLabel(def, foot, permitName(l.SubCaption), 4, 2, 150, QStringLiteral("本页小计"));
    AddLabel(def, foot, permitName(l.SumNum), numLeft, 2, numWidth - 4, QString(), Qt::AlignRight);
    AddLabel(def, foot, permitName(l.SumAmt), amtLeft, 2, amtWidth - 4, QString(), Qt::AlignRight);
    // This caption and the next are fixed texts that no rule touches, so their names are not in
    // PermitLabels.
    AddLabel(def, foot, permitName(s.Odc ? "lTotalCaptionODC" : "lTotalCaption3"), 4, 20, 60, QStringLiteral("总计"));
    AddLabel(def, foot, permitName(s.Odc ? "lBigCaptionODC" : "lBigCaption3"), 66, 20, 40, QStringLiteral("大写："));
    // The capital words end 4 px before the quantity total: in style 8, 106 + 242 = 348 against
    // 352.
    AddLabel(def, foot, totals->Big, 106, 20, numLeft - 110);
    AddLabel(def, foot, totals->Num, numLeft, 20, numWidth - 4, QString(), Qt::AlignRight);
    AddLabel(def, foot, totals->Amt, amtLeft, 20, amtWidth - 4, QString(), Qt::AlignRight);
    AddLabel(def, foot, permitName(l.Handler), 140, 40, 200);
    AddLabel(def, foot, permitName(l.RptMan), 560, 40, 200);
    AddLabel(def, foot, permitName(l.OwnAddr), 2, 60, 400);
    AddLabel(def, foot, permitName(l.OwnTel), 410, 60, 250);
    AddLabel(def, foot, permitName(l.Brand), width - 204, 60, 200, QString(), Qt::AlignRight);
    return def;
}

// The SQL argument stays unnamed: printPermitBill works from the document number and its own
// column lists.
void PrintOutStyle8(const PrintChoices& c, const QString&, const QString& docNo) { printPermitBill(false, c, docNo); }

void PrintOutStyle11(const PrintChoices& c, const QString&, const QString& docNo) { printPermitBill(true, c, docNo); }

} // namespace printing
