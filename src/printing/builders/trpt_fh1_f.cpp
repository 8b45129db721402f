/*
 * Prints two sales delivery bills, styles 9 and 10, from one description of names, sizes and
 * columns per style, and holds the form object they share with the drug maintenance record.
 * printFH1Out assembles a builder row and hands it to RunBuilder, with FH1OutLayout as the layout
 * and fh1Rules as the special step. fh1Rules creates the form, applies the user's choices, plans
 * the pages, computes the totals and then sets up the row feeding. The cells have no field
 * binding, so text and font sizes are set anew for each row. Column lists, edges and label names
 * must agree between description and layout.
 */
#include "printing/builders/trpt_fh1_f.h"

#include <tuple>

#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/layoutrules.h"

namespace printing {

// ---- The form ----

TRpt_FH1_F& TRpt_FH1_F::Create(TLayoutPrint& print)
{
    // The print becomes the owner through its Form pointer, so the returned reference is good only
    // as long as the print keeps this form. A second call puts a new form in its place.
    auto form = std::make_shared<TRpt_FH1_F>(print);
    print.Form = std::static_pointer_cast<TRpt_FH_F>(form);
    return *form;
}

TRpt_FH1_F* TRpt_FH1_F::Of(const TLayoutPrint* print)
{
    // The cast does not check the type: use this only for a print whose form was made by Create
    // above. A null from the base stays null.
    return static_cast<TRpt_FH1_F*>(TRpt_FH_F::Of(print));
}

void TRpt_FH1_F::ComputePageTotals(const QString& key)
{
    // Only the key C3, the maintenance record's style 3, is summed here; the keys of the paged
    // bills go to the base class.
    if (key != QLatin1String("C3")) {
        TRpt_FH_F::ComputePageTotals(key);
        return;
    }
    NumPageIdx = AmtPageIdx = 1;
    const TDataRows& rows = Print.Rows;
    const int pages = std::min(PageCount, kMaxSumPages);
    // Sums no further than the planned pages: 45 rows at 20 per page on 3 pages give min(45, 60) =
    // 45 lines. Pages past kMaxSumPages are not counted, and a RowsPerPage of 0 gives no lines at
    // all.
    const int lines = RowsPerPage > 0 ? std::min(rows.count(), pages * RowsPerPage) : 0;
    const QString num = QStringLiteral("num"), care = QStringLiteral("Care_Num");
    sumPages(PageSums, lines, RowsPerPage, {{num, [&](int row) { return rows.number(row, care); }}});
    // The record prints one total for the whole document, not one per page, so the label is filled
    // once before printing.
    Print.setText(QStringLiteral("lSumRemainNumC3"), TMVarsFormat::FormatNum(PageSums.total(num)));
}

namespace {

// ---- Styles 9 and 10: one family of paged bills, each a column table ----

enum class FH1Col { Name, Form, Pattern, Unit, Num, Price, Amt, Retail, Maker, Batch, Valid };

// Col identifies a column whatever its position, as the two styles do not have the same ones. A
// Rich cell is turned into wrapping rich text by FH1OutLayout and then has to be fed through
// AddRichTextLine.
struct FH1Column {
    FH1Col Col;
    const char* Heading;
    const char* HeadingText;
    const char* Cell;
    Qt::Alignment Align = Qt::AlignLeft;
    bool Rich = false;
};

// The labels of the header and footer, by purpose.
struct FH1Labels {
    // The styles fill these names by position, and all have the same type, so a swapped pair
    // compiles and puts text into the wrong label. Insert a new member at the same place in both
    // lists.
    const char *Customer, *CustomerNo, *CustomerAddr, *CustomerTel, *Date, *DocNo, *Handler, *Seller, *OwnAddr, *OwnTel,
        *RptMan, *Title, *PageCount, *Brand, *PageNo, *SumNum, *SumAmt, *Sender, *Auditor;
};

// Everything in which the two bills differ as plain data; differences in behaviour are decided by
// Ten. Key selects the page sums and the grand total labels, so it must be one that
// ComputePageTotals and FHTotalLabels know.
struct FH1Style {
    bool Ten;
    const char* Report;
    const char* Builder;
    double WidthMm, LengthMm, Top, Bottom, Left, Right;
    const char *Head, *Detail, *Foot;
    double HeadPx, DetailPt;
    const char* Key;
    FH1Labels L;
    QList<FH1Column> Columns;
};

// The footer holds six lines, starting at 1, 20, 40, 59, 78 and 97 px.
constexpr double kFH1DetailPx = 24, kFH1FootPx = 116;

const FH1Style& fh1Style(bool ten)
{
    // Built once and kept for the life of the program, which is why fh1Rules may hold a bare
    // pointer to a style in its row handler. The ten columns need the eleven edges that
    // FH1OutEdges gives for this style.
    static const FH1Style nine = {
        false, "QuickRep_BatNo", "TZlVar.PrintOutStyle9", 220, 140, 5, 10, 5, 8, "QRBand2", "DetailBand_BatNo", "QRBand1", 87,
        10, "9",
        {"lClient_NameOut3", "lClient_ID3", "lPost_Addr_C3", "lTel_C3", "lPerOut_DateOut3", "lOutBase_NoOut3", "lHandleMan3",
         "lCo_Seller3", "lPost_Addr3", "lTel3", "lRptManOut3", "lTitleOut3", "lOutPageCount3", "lWWWBat", "QRSysData1",
         "lSumNumOut3", "lSumAmtOut3", "lSender_9", "lAuditor_9"},
        {{FH1Col::Name, "lHeadName9", "商品名称", "lMaterial_Name9"},
         {FH1Col::Form, "lHeadForm9", "剂型", "lReagentType_Name9"},
         {FH1Col::Pattern, "lHeadPattern9", "规格型号", "lMaterial_Pattern9"},
         {FH1Col::Unit, "lHeadUnit9", "单位", "lMaterialUnit_Name9", Qt::AlignHCenter},
         {FH1Col::Num, "lHeadNum9", "数量", "lPerOut_Num9", Qt::AlignRight},
         {FH1Col::Price, "lHeadPrice9", "单价", "lOut_UnitPrice9", Qt::AlignRight},
         {FH1Col::Amt, "lHeadAmt9", "金额", "lCurOut_Amt9", Qt::AlignRight},
         {FH1Col::Maker, "lHeadMaker9", "生产厂家", "lCreate_Addr9", Qt::AlignLeft, true},
         {FH1Col::Batch, "lHeadBatch9", "批  号", "lBatch_No9"},
         {FH1Col::Valid, "lHeadValid9", "有效期至", "lValid_Date9"}}};
    // Adds the retail price column and makes name, form, pattern and batch rich as well, so
    // fh1RowFonts measures them with RichTextBytes instead of plain byte length.
    static const FH1Style ten10 = {
        true, "QuickRep_A4", "TZlVar.PrintOutStyle10", 273.1, 196.9, 10, 10, 8, 8, "QRBandH_A4", "DetailBand_A4", "QRBand_A4",
        93, 9, "10",
        {"lClient_NameOut4", "lClient_ID4", "lPost_Addr_C4", "lTel_C4", "lPerOut_DateOut4", "lOutBase_NoOut4", "lHandleMan4",
         "lCo_Seller4", "lPost_Addr4", "lTel4", "lRptManOut4", "lTitleOut4", "lOutPageCount4", "lWWW10", "QRSysData3",
         "QRLabel24", "QRLabel26", "lSender4", "lAuditor4"},
        {{FH1Col::Name, "lHeadName10", "商品名称", "lMaterial_Name10", Qt::AlignLeft, true},
         {FH1Col::Form, "QRLabel61", "剂型", "lReagentType_Name10", Qt::AlignLeft, true},
         {FH1Col::Pattern, "lHeadPattern10", "规格型号", "lMaterial_Pattern10", Qt::AlignLeft, true},
         {FH1Col::Unit, "lHeadUnit10", "单位", "lMaterialUnit_Name10", Qt::AlignHCenter},
         {FH1Col::Num, "lHeadNum10", "数量", "lPerOut_Num10", Qt::AlignRight},
         {FH1Col::Price, "lHeadPrice10", "单价", "lOut_UnitPrice10", Qt::AlignRight},
         {FH1Col::Amt, "lHeadAmt10", "金额", "lCurOut_Amt10", Qt::AlignRight},
         {FH1Col::Retail, "lHeadRetail10", "零售价", "lRetail_Price10", Qt::AlignRight},
         {FH1Col::Maker, "lHeadMaker10", "生产厂家", "lCreate_Addr10", Qt::AlignLeft, true},
         {FH1Col::Batch, "lHeadBatch10", "批 号", "lBatch_No10", Qt::AlignLeft, true},
         {FH1Col::Valid, "lHeadValid10", "有效期至", "lValid_Date10"}}};
    return ten ? ten10 : nine;
}

QString fh1Name(const char* name) { return QString::fromLatin1(name); }

const FH1Column& fh1Column(const FH1Style& s, FH1Col col)
{
    // A column the style does not have yields its first column, not an error: asking style 9 for
    // Retail returns Name. Callers therefore ask only for columns of the style at hand.
    for (const FH1Column& c : s.Columns)
        if (c.Col == col)
            return c;
    return s.Columns.first();
}

QString fh1CellText(FH1Col col, const TLayoutPrint& p, int row)
{
    const TDataRows& d = p.Rows;
    auto text = [&](const char* f) { return p.text(QString::fromLatin1(f), row); };
    // Prices and amounts are formatted first and then go through maskedPrice; the quantity below
    // does not.
    auto amount = [&](const char* f) { return maskedPrice(TMVarsFormat::FormatAmt(d.number(row, QString::fromLatin1(f)))); };
    switch (col) {
    case FH1Col::Name: return d.value(row, QStringLiteral("Material_Name")).toString();  // untrimmed on style 10
    case FH1Col::Form: return text(p.Choices.cbViewOutBar_No ? "Bar_No" : "ReagentType_Name");
    case FH1Col::Pattern: return text("Material_Pattern");
    case FH1Col::Unit: return text("MaterialUnit_Name");
    case FH1Col::Num: return TMVarsFormat::FormatNum(d.number(row, QStringLiteral("PerOut_Num")));
    case FH1Col::Price: return amount("Out_UnitPrice");
    case FH1Col::Amt: return amount("CurOut_Amt");
    // The system setting decides which of two price fields appears under the same heading; both
    // are in style 10's column list.
    case FH1Col::Retail: return amount(SysPara.JobPriceSale == QLatin1String("Y") ? "RefPrice" : "Retail_Price");
    case FH1Col::Maker: return text("Create_Addr");
    case FH1Col::Batch: return text("Batch_No");
    case FH1Col::Valid: return text("Valid_Date");
    }
    return {};
}

// A cell at its own size for this row.
void fh1Font(TReport& r, const QString& name, double size)
{
    if (TReportItem* i = r.item(name)) {
        // The size is changed on a fresh copy of the detail band's font, or of the report's if the
        // band has none of its own, so no size carries over from the previous row.
        const TReportBand* detail = nullptr;
        for (const TReportBand& b : r.Def.Bands)
            if (b.Kind == BandKind::Detail)
                detail = &b;
        i->OwnFont = true;
        i->Font = detail && detail->OwnFont ? detail->Font : r.Def.Font;
        i->Font.Size = size;
    }
}

// The font rules of a row. Style 9: name and pattern 10 pt, 9 when long; the producer 9 pt when
// short, else 7; the valid date 9. Style 10: each rich cell 9 pt below its limit, else 7.
void fh1RowFonts(TReport& r, const FH1Style& s, bool a4)
{
    auto cell = [&](FH1Col col) { return fh1Name(fh1Column(s, col).Cell); };
    // A cell the report lacks counts as 0 bytes, and fh1Font then leaves it alone. The texts must
    // already be in place when these are called.
    auto bytes = [&](FH1Col col) { return r.item(cell(col)) ? gbk::byteLength(r.item(cell(col))->Text) : 0; };
    auto rich = [&](FH1Col col) { return r.item(cell(col)) ? RichTextBytes(r.item(cell(col))->Text) : 0; };
    if (!s.Ten) {
        // Eleven Chinese characters are 22 bytes in GBK and print at 10 pt; twelve are 24 and drop
        // to 9.
        fh1Font(r, cell(FH1Col::Name), bytes(FH1Col::Name) >= 23 ? 9 : 10);
        fh1Font(r, cell(FH1Col::Pattern), bytes(FH1Col::Pattern) >= 16 ? 9 : 10);
        fh1Font(r, cell(FH1Col::Maker), rich(FH1Col::Maker) < 15 ? 9 : 7);
        fh1Font(r, cell(FH1Col::Valid), 9);
        return;
    }
    fh1Font(r, cell(FH1Col::Name), rich(FH1Col::Name) <= 16 ? 9 : 7);
    fh1Font(r, cell(FH1Col::Pattern), rich(FH1Col::Pattern) < 13 ? 9 : 7);
    fh1Font(r, cell(FH1Col::Form), rich(FH1Col::Form) < 8 ? 9 : 7);
    // On A4 the producer column is 72 wide (572 to 644) instead of 191, and the batch column 56
    // instead of 90, so both go down to 7 pt at shorter texts. The batch limit includes 10 on A4
    // but excludes 15 otherwise.
    fh1Font(r, cell(FH1Col::Maker), rich(FH1Col::Maker) < (a4 ? 8 : 13) ? 9 : 7);
    fh1Font(r, cell(FH1Col::Batch), (a4 ? rich(FH1Col::Batch) <= 10 : rich(FH1Col::Batch) < 15) ? 9 : 7);
}

// Style 10 in paper-saving mode prints no blank rows: where they would start, the page footer turns
// into a summary, so the last page's footer follows its last line.
void fh1FooterAfterLastLine(TLayoutPrint& p, const FH1Style& s, int blankRows)
{
    TReport& r = p.Report;
    const QString foot = fh1Name(s.Foot);
    const int lines = p.Rows.count();
    // The count of requested rows is shared by both handlers below, which outlive this function.
    auto fed = std::make_shared<int>(0);
    auto before = r.BeforePrint;
    r.BeforePrint = [fed, foot, before](TReport& rep) {
        *fed = 0;
        // A run leaves the footer changed into a summary, so each new run has to restore the band
        // and restart the count before anything prints.
        rep.band(foot)->Kind = BandKind::PageFooter;
        if (before)
            before(rep);
    };
    auto inner = r.OnNeedData;
    r.OnNeedData = [fed, foot, inner, lines, blankRows](TReport& rep) {
        // With 8 lines and 3 blank rows, requests 1 to 8 go on to the inner handler; the ninth
        // turns the footer into a summary and ends the data. Without blank rows the inner handler
        // ends the report and the footer stays a page footer.
        if (++*fed > lines && blankRows > 0) {
            rep.band(foot)->Kind = BandKind::Summary;
            return false;
        }
        return inner(rep);
    };
}

bool fh1Rules(TLayoutPrint& p, const FH1Style& s)
{
    const PrintChoices& c = p.Choices;
    TReport& r = p.Report;
    TRpt_FH1_F& form = TRpt_FH1_F::Create(p);
    const FH1Labels& l = s.L;

    // The salesman; style 10 also hides it on request.
    if (SysPara.ViewSeller == QLatin1String("Y"))
        p.setText(fh1Name(l.Seller), QStringLiteral("业 务 员：") + p.text(QStringLiteral("Co_Seller")));
    // Moving the label off the page hides it whatever text it holds. It covers both the system
    // setting and, on style 10, the user's choice.
    if (SysPara.ViewSeller != QLatin1String("Y") || (s.Ten && c.cbHideRptSeller))
        if (TReportItem* seller = r.item(fh1Name(l.Seller)))
            seller->Left = -1000;
    // Prints the caption with no name after it, in place of the caption with Out_Name.
    if (s.Ten && c.cbHandleManSign)
        p.setText(fh1Name(l.Handler), QStringLiteral("经办人："));
    // fh1CellText puts Bar_No into the dosage form column under the same choice, so the heading
    // has to change with it.
    if (s.Ten && c.cbViewOutBar_No)
        p.setText(QStringLiteral("QRLabel61"), QStringLiteral("条码号"));

    ShowOwnUnit(form.Print, fh1Name(l.OwnAddr), fh1Name(l.OwnTel));

    if (!s.Ten) {
        // These labels exist only in style 9's footer, hence the test on the style around them.
        if (!c.cbViewInvoice) {
            p.moveOut(QStringLiteral("lInvoiceNo_9"));
            p.moveOut(QStringLiteral("lInvoiceMan_9"));
        }
        if (c.cbHideAuditor)
            p.moveOut(QStringLiteral("lAuditor_9"));
    }

    // The plan comes before the rest because totals, page count and blank rows below depend on it.
    // If it returns false, nothing more is bound and the caller gets false.
    if (!form.PlanByPrintMode(FH1OutLengths(s.Ten), FH1SavingRows(s.Ten), {fh1Name(l.SumNum), fh1Name(l.SumAmt)}))
        return false;
    form.ComputePageTotals(fh1Name(s.Key));
    form.BindSubtotals(fh1Name(l.SumNum), fh1Name(l.SumAmt));
    form.BindPageNumber(fh1Name(l.PageNo));
    p.setText(fh1Name(l.PageCount), pageCountText(form.PageCount));

    // The handlers get their own copies of the cell names, since they run after this function has
    // returned.
    QList<QPair<FH1Col, QString>> cells;
    for (const FH1Column& col : s.Columns)
        cells.append({col.Col, fh1Name(col.Cell)});
    const FH1Style* style = &s;
    const bool a4 = s.Ten && c.cbPrnA4;
    form.FeedRows(
        [cells, style, a4](TLayoutPrint& lp, int row) {
            for (const auto& [col, name] : cells)
                if (TReportItem* i = lp.Report.item(name)) {
                    QString text = fh1CellText(col, lp, row);
                    // fh1CellText returns the name as stored; only style 9 cuts the blanks around
                    // it.
                    if (col == FH1Col::Name && !style->Ten)
                        text = text.trimmed();
                    i->Text.clear();
                    if (i->Kind == ItemKind::RichText)
                        AddRichTextLine(*i, text);
                    else
                        i->Text = text;
                }
            // The sizes depend on the texts just written, so this stays after the loop.
            fh1RowFonts(lp.Report, *style, a4);
        },
        [cells](TLayoutPrint& lp) {
            for (const auto& cell : cells)
                lp.setText(cell.second, QString());
        });
    // Wraps the data handler in place at this moment, so it has to follow FeedRows; set earlier,
    // it would not see the final one.
    if (s.Ten && c.cbLessPaper)
        fh1FooterAfterLastLine(p, s, form.BlankRows);
    return true;
}

void printFH1Out(bool ten, const PrintChoices& c, const QString& docNo)
{
    const FH1Style& s = fh1Style(ten);
    const FH1Labels& l = s.L;
    const bool a4 = ten && c.cbPrnA4;
    TBuilderRow row = PagedBillRow(fh1Name(s.Builder), fh1Name(l.Title), fh1Name(l.RptMan), fh1Name(l.Brand),
                                   fh1Name(s.Head), fh1Name(s.Foot));
    row.Layout = [ten, a4] { return FH1OutLayout(ten, a4); };
    // The lists follow what each bill prints: style 10 has Bar_No, Retail_Price and RefPrice,
    // style 9 has Invoice_No. A new caption or cell may need its field added here.
    if (ten)
        row.Columns = QStringList{"Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Bar_No", "Client_ID2",
                                  "Client_Name", "PerOut_Date", "StorePos_Name", "OutBase_No", "OutRemark", "Co_Seller",
                                  "Out_UnitPrice", "Post_Addr", "Tel", "Retail_Price", "RefPrice", "Out_Name", "Valid_Date",
                                  "Create_Addr", "Batch_No", "ReagentType_Name", "Face_Quali"};
    else
        row.Columns = QStringList{"Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Client_ID2",
                                  "Client_Name", "PerOut_Date", "StorePos_Name", "OutBase_No", "OutRemark", "Co_Seller",
                                  "Invoice_No", "Out_UnitPrice", "Post_Addr", "Tel", "Out_Name", "Valid_Date", "Create_Addr",
                                  "Batch_No", "ReagentType_Name", "Face_Quali"};
    row.Captions = {{fh1Name(l.Customer), QStringLiteral("购货单位："), QStringLiteral("Client_Name")},
                    {fh1Name(l.CustomerNo), QStringLiteral("购货单位编号："), QStringLiteral("Client_ID2")},
                    {fh1Name(l.CustomerAddr), QStringLiteral("地址："), QStringLiteral("Post_Addr")},
                    {fh1Name(l.CustomerTel), QStringLiteral("电话："), QStringLiteral("Tel")},
                    {fh1Name(l.Date), QStringLiteral("开单日期："), QStringLiteral("PerOut_Date")},
                    {fh1Name(l.DocNo), QStringLiteral("单据编号："), QStringLiteral("OutBase_No")},
                    {fh1Name(l.Handler), QStringLiteral("经办人："), QStringLiteral("Out_Name")}};
    // Only style 9's layout has this label, so the caption is added for that style alone.
    if (!ten)
        row.Captions.append({QStringLiteral("lInvoiceNo_9"), QStringLiteral("发票号："), QStringLiteral("Invoice_No")});
    row.Special = [ten](TLayoutPrint& p) { return fh1Rules(p, fh1Style(ten)); };
    row.PaperCode = QStringLiteral("A4");
    RunBuilder(row, c, QString(), docNo);
}

// Column rules in the footer's first two rows (subtotals, totals): the table's left edge and the
// edges from the quantity column on.
void fh1FooterRules(TReportDef& def, const QString& foot, const QList<double>& edges, int numColumn)
{
    TReportBand* b = def.band(foot);
    auto rule = [b](ShapeKind kind, double left, double top, double width, double height) {
        TReportItem r = makeItem(ItemKind::Shape, QString(), left, top, width, height);
        r.Shape = kind;
        b->Items.append(r);
    };
    const double height = 38;
    rule(ShapeKind::VertLine, edges.first() - 1, 0, 2, height);
    // Starting at the quantity column leaves the space to its left free for the captions and the
    // capital words. On style 9 that means rules at edges 350 to 779 and one at 0, each 2 px wide
    // and centred on its edge.
    for (int i = numColumn; i < edges.size(); ++i)
        rule(ShapeKind::VertLine, edges[i] - 1, 0, 2, height);
    for (double top : {18.0, 37.0})
        rule(ShapeKind::HorzLine, edges.first(), top, edges.last() - edges.first(), 2);
}

} // namespace

const QMap<int, int>& FH1OutLengths(bool style10)
{
    // Rows per page mapped to page length in mm. Each further row adds about 6.4: style 9 goes
    // from 82 at 2 rows to 178 at 17, so 96 over 15 rows. A change of row, header or footer height
    // means new lengths here.
    static const QMap<int, int> nine = {{2, 82}, {3, 89}, {4, 95}, {5, 102}, {6, 108}, {7, 114}, {8, 121}, {10, 134}, {17, 178}};
    static const QMap<int, int> ten = {{2, 89},  {3, 95},   {4, 101},  {5, 108},  {6, 114},  {7, 121},
                                       {8, 127}, {10, 140}, {14, 165}, {15, 172}, {16, 178}, {17, 185}};
    return style10 ? ten : nine;
}

int FH1SavingRows(bool style10) { return style10 ? 19 : 11; }

QList<double> FH1OutEdges(bool style10, bool a4)
{
    if (!style10)
        return {0, 163, 222, 318, 350, 389, 452, 538, 661, 729, 779};
    // One value more than style 10 has columns, as on the wide page. The first six edges are the
    // same; the columns after the quantity are squeezed so that the table ends at 754 instead of
    // 968.
    if (a4)
        return {1, 163, 222, 318, 350, 389, 448, 519, 572, 644, 700, 754};
    return {1, 163, 222, 318, 350, 389, 460, 546, 616, 807, 897, 968};
}

TReportDef FH1OutLayout(bool style10, bool a4)
{
    const FH1Style& s = fh1Style(style10);
    const FH1Labels& l = s.L;
    // Style 9 has no A4 variant, so the flag is dropped here and every later test of a4 implies
    // style 10.
    a4 = a4 && style10;
    TReportDef def = DocumentPage(fh1Name(s.Report), QStringLiteral("销售出库单"), s.Top, s.Bottom, s.Left, s.Right);
    def.Page.WidthMm = a4 ? 210 : s.WidthMm;
    def.Page.LengthMm = s.LengthMm;
    if (a4)
        def.Page.LeftMarginMm = def.Page.RightMarginMm = 5;
    def.Font.Size = 9;
    const QString head = fh1Name(s.Head), detail = fh1Name(s.Detail), foot = fh1Name(s.Foot);
    def.addBand(BandKind::PageHeader, head, s.HeadPx);
    TReportBand& rowBand = def.addBand(BandKind::Detail, detail, kFH1DetailPx);
    rowBand.OwnFont = true;
    rowBand.Font.Size = s.DetailPt;
    def.addBand(BandKind::PageFooter, foot, kFH1FootPx);
    const QList<double> edges = FH1OutEdges(style10, a4);
    const double width = edges.last();
    // The column headings take the last 22 px of the header band, and the two customer lines stand
    // 40 and 20 px above them: at 25 and 45 on style 9, whose band is 87 high.
    const double headingTop = s.HeadPx - 22;

    // Header: the title, the customer block in two lines.
    TReportItem& title = AddTitle(def, head, fh1Name(l.Title), 0, width, QStringLiteral("销售出库单"), 15);
    // 200 px are taken off on both sides, so the title stays centred: from 200 to 554 on a table
    // 754 wide.
    if (a4) {
        title.Left = 200;
        title.Width = width - 400;
    }
    // The second line has four labels and the first three, so c1 is used only in the second. On
    // style 9 the shares of 779 give about 265, 390 and 592.
    const double c1 = a4 ? 233 : width * 0.34, c2 = a4 ? 367 : width * 0.5, c3 = a4 ? 579 : width * 0.76;
    const double top1 = headingTop - 40, top2 = headingTop - 20;
    AddLabel(def, head, fh1Name(l.Customer), 2, top1, c2 - 6);
    AddLabel(def, head, fh1Name(l.CustomerNo), c2, top1, c3 - c2 - 6);
    AddLabel(def, head, fh1Name(l.Date), c3, top1, width - c3 - 2);
    AddLabel(def, head, fh1Name(l.CustomerAddr), 2, top2, c1 - 6);
    AddLabel(def, head, fh1Name(l.CustomerTel), c1, top2, c2 - c1 - 6);
    AddLabel(def, head, fh1Name(l.Seller), c2, top2, c3 - c2 - 6);
    AddLabel(def, head, fh1Name(l.DocNo), c3, top2, width - c3 - 2);

    // The column table at the edges, its headings bold.
    QList<TColumnSpec> columns;
    for (int i = 0; i < s.Columns.size(); ++i) {
        const FH1Column& c = s.Columns[i];
        // The field name stays empty because the row handler in fh1Rules writes the cells. Width i
        // is edge i + 1 less edge i, so too few edges would read past the list.
        columns << TColumnSpec{fh1Name(c.Heading), QString::fromUtf8(c.HeadingText), fh1Name(c.Cell), QString(),
                               edges[i + 1] - edges[i], c.Align, QString(), QString()};
    }
    AddColumns(def, head, headingTop, detail, edges.first(), columns);
    for (const FH1Column& c : s.Columns) {
        TReportItem* h = def.item(fh1Name(c.Heading));
        h->OwnFont = true;
        h->Font = def.Font;
        h->Font.Bold = true;
        if (c.Rich) {
            TReportItem* cell = def.item(fh1Name(c.Cell));
            cell->Kind = ItemKind::RichText;
            cell->WordWrap = true;
        }
    }
    auto cellOf = [&](FH1Col col) { return def.item(fh1Name(fh1Column(s, col).Cell)); };
    auto headingOf = [&](FH1Col col) { return def.item(fh1Name(fh1Column(s, col).Heading)); };
    if (a4) {
        const QList<std::tuple<FH1Col, double, double>> cells = {{FH1Col::Price, 356, 92}, {FH1Col::Amt, 446, 71},
                                                                 {FH1Col::Retail, 485, 85}, {FH1Col::Maker, 574, 68},
                                                                 {FH1Col::Batch, 647, 50}, {FH1Col::Valid, 703, 49}};
        // The price and retail boxes begin well left of their own columns. Being right-aligned,
        // their figures still end at 448 and 570, against column edges of 448 and 572.
        for (const auto& [col, left, w] : cells) {
            cellOf(col)->Left = left;
            cellOf(col)->Width = w;
        }
        const QList<std::pair<FH1Col, double>> headings = {
            {FH1Col::Amt, 467}, {FH1Col::Retail, 525}, {FH1Col::Maker, 575}, {FH1Col::Batch, 648}, {FH1Col::Valid, 701}};
        for (const auto& [col, left] : headings) {
            TReportItem* h = headingOf(col);
            // Width has to change first, as the shift is taken from the old Left; the heading's
            // right edge then stays where it was.
            h->Width -= left - h->Left;
            h->Left = left;
            h->Alignment = Qt::AlignLeft;
        }
        headingOf(FH1Col::Maker)->Text = QStringLiteral(" 厂 家 ");
        headingOf(FH1Col::Maker)->Width = 27;
        headingOf(FH1Col::Maker)->AutoSize = true;  // the blanks and both characters show
    }

    // Footer: subtotals, totals and capital words, signatures, own address, page and brand.
    const TFHTotalLabels* totals = FHTotalLabels(fh1Name(s.Key));
    const TReportItem num = *cellOf(FH1Col::Num), amt = *cellOf(FH1Col::Amt);
    int numColumn = 0;
    // Relies on the style having a quantity column, as the loop has no other end.
    while (s.Columns[numColumn].Col != FH1Col::Num)
        ++numColumn;
    fh1FooterRules(def, foot, edges, numColumn);
    // Takes for granted that price and amount directly follow the quantity. On style 9 the
    // quantity is column 4, so the amount lies between edges 452 and 538: left 454, width 82.
    const double amtLeft = edges[numColumn + 2] + 2, amtWidth = edges[numColumn + 3] - edges[numColumn + 2] - 4;
    const QString suffix = style10 ? QStringLiteral("4") : QStringLiteral("3");
    AddLabel(def, foot, QStringLiteral("lSubCaption") + suffix, 4, 1, 150, QStringLiteral("本页小计"));
    AddLabel(def, foot, fh1Name(l.SumNum), num.Left, 1, num.Width, QString(), Qt::AlignRight);
    AddLabel(def, foot, fh1Name(l.SumAmt), amtLeft, 1, amtWidth, QString(), Qt::AlignRight);
    AddLabel(def, foot, QStringLiteral("lTotalCaption") + suffix, 4, 20, 40, QStringLiteral("总计"));
    AddLabel(def, foot, QStringLiteral("lBigCaption") + suffix, 46, 20, 40, QStringLiteral("大写："));
    // The grand total labels are named by FHTotalLabels, so the code that fills them and this
    // layout use the same names. The words end 4 px before the quantity total.
    AddLabel(def, foot, totals->Big, 86, 20, num.Left - 90);
    AddLabel(def, foot, totals->Num, num.Left, 20, num.Width, QString(), Qt::AlignRight);
    AddLabel(def, foot, totals->Amt, amtLeft, 20, amtWidth, QString(), Qt::AlignRight);
    AddLabel(def, foot, fh1Name(l.RptMan), 4, 40, 240);
    AddLabel(def, foot, fh1Name(l.OwnAddr), 4, 59, a4 ? 330 : 400);
    AddLabel(def, foot, fh1Name(l.OwnTel), a4 ? 341 : 420, 59, 240);
    AddLabel(def, foot, fh1Name(l.Sender), 4, 78, 150, QStringLiteral("发货员："));
    AddLabel(def, foot, fh1Name(l.Auditor), a4 ? 202 : 250, 78, 130, QStringLiteral("复核员："));
    AddLabel(def, foot, fh1Name(l.PageNo), 4, 97, 80).Kind = ItemKind::SysData;
    AddLabel(def, foot, fh1Name(l.PageCount), 86, 97, 100);
    // Off A4 the brand starts 254 px before the right edge: 525 on style 9, with 250 left for the
    // text.
    const double brandLeft = a4 ? 620 : width - 254;
    AddLabel(def, foot, fh1Name(l.Brand), brandLeft, 97, width - brandLeft - 4, QString(), Qt::AlignRight);
    // Each branch creates the labels that only its style addresses later; a name changed here must
    // change in fh1Rules and printFH1Out as well.
    if (style10) {
        AddLabel(def, foot, fh1Name(l.Handler), a4 ? 341 : 420, 78, 140);
        AddLabel(def, foot, QStringLiteral("lReceiver4"), a4 ? 484 : 640, 78, 150, QStringLiteral("领用人："));
    } else {
        AddLabel(def, foot, QStringLiteral("lInvoiceNo_9"), 300, 40, 250);
        AddLabel(def, foot, QStringLiteral("lInvoiceMan_9"), 560, 40, 200, QStringLiteral("发票签收人："));
        AddLabel(def, foot, fh1Name(l.Handler), 500, 78, 200);
    }
    return def;
}

// The SQL argument stays unnamed because it is not used: both bills are built from the document
// number and the column list in printFH1Out.
void PrintOutStyle9(const PrintChoices& c, const QString&, const QString& docNo) { printFH1Out(false, c, docNo); }

void PrintOutStyle10(const PrintChoices& c, const QString&, const QString& docNo) { printFH1Out(true, c, docNo); }

} // namespace printing
