/*
 * Builds, fills and prints the sales-out bill of styles 6 and 16 on a 241 mm or a 340 mm paper,
 * and holds the page planning, page subtotals and row feeding kept on the form object.
 * PrintOutStyle6 describes the job in a TBuilderRow whose Layout makes the bands and whose
 * Special, outBillRules, adapts them to the dialog's choices. There the order matters: plan the
 * pages, compute the sums, bind the subtotals, set BeforePrint, then feed the rows. The three page
 * counters on the form are shared between the print bindings and the reset at the start of a
 * rendering. One column table drives both the layout and the filling of rows, so the two keep the
 * same columns.
 */
#include "printing/builders/trpt_fh_f.h"

#include <QHash>
#include <cmath>

#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// Channel names inside PageSums: ComputePageTotals writes under them and BindSubtotals reads under
// them, so both sides must use the same constant.
const QString kNum = QStringLiteral("num");
const QString kAmt = QStringLiteral("amt");
const QString kPiece = QStringLiteral("piece");

// Whole pieces of a quantity: |num| / pack, when the pack is above 0.
double fhPieces(double num, double pack) { return pack > 0 ? std::trunc(std::fabs(num) / pack) : 0; }

// ---- The sales-out bill of styles 6 and 16: one column table, two papers. ----

enum class OutCol { GoodsNo, Name, GenName, Pattern, Unit, Num, Price, Retail, Amt, Pack, Pieces, Loose, Maker, Batch, Valid,
                    // The order of these names carries no meaning; the printed order is that of
                    // the list in outBillColumns. A new value needs an entry there and a case in
                    // outCellText, which otherwise falls through to an empty text.
                    Authorize, Quality };

// One column of the bill. The names are those of the 340 mm report and go through outName before
// use, so they must not be written here with the "_6" ending.
struct OutBillColumn {
    OutCol Col;
    const char* Heading;  // heading label on QuickRepOut
    // An empty text means that the heading is written later from system settings: QRLabel36 in
    // outBillRules, QRLabel37 and QRLabel38 in BeforePrint. QRLabel5 has a text here but
    // BeforePrint replaces it.
    const char* HeadingText;
    const char* Cell;     // value label on QuickRepOut
    double Width241, Width340;  // 0: not on that paper
    Qt::Alignment Align = Qt::AlignLeft;
};

// The list order is the print order from left to right, starting at pixel 2. The widths add up to
// 819 for the 241 mm paper and 1235 for the 340 mm paper, against about 829 and 1244 pixels
// between the margins, so there is little room to widen a column without narrowing another.
const QList<OutBillColumn>& outBillColumns()
{
    static const QList<OutBillColumn> columns = {
        {OutCol::GoodsNo, "QRLabel36", "", "lMaterial_ID6", 52, 70},
        {OutCol::Name, "QRLabel37", "", "lMaterial_Name6", 76, 120},
        {OutCol::GenName, "QRLabel5", "商品名", "lGen_Name6", 58, 90},
        {OutCol::Pattern, "QRLabel38", "", "lMaterial_Pattern6", 51, 80},
        {OutCol::Unit, "QRLabel39", "单位", "lMaterialUnit_Name6", 30, 40},
        {OutCol::Num, "QRLabel40", "数量", "lPerOut_Num6", 42, 60, Qt::AlignRight},
        {OutCol::Price, "QRLabel41", "单价", "lOut_UnitPrice6", 45, 60, Qt::AlignRight},
        {OutCol::Retail, "lRefPrice6Title", "零售价", "lRefPrice6", 0, 60, Qt::AlignRight},
        {OutCol::Amt, "QRLabel43", "金额", "lCurOut_Amt6", 55, 75, Qt::AlignRight},
        {OutCol::Pack, "QRLabel44", "包装数", "lPack_Num6", 42, 50, Qt::AlignRight},
        {OutCol::Pieces, "QRLabel45", "件数", "lJian_Num6", 32, 45, Qt::AlignRight},
        {OutCol::Loose, "QRLabel46", "零散数", "lOdd_Num6", 42, 50, Qt::AlignRight},
        {OutCol::Maker, "QRLabel47", "生产厂家", "lCreate_Addr6", 75, 115},
        {OutCol::Batch, "QRLabel48", "产品批号", "lBatch_No6", 55, 80},
        {OutCol::Valid, "QRLabel49", "有效期至", "lValid_Date6", 64, 80},
        {OutCol::Authorize, "QRLabel51", "批准文号", "lAuthorize_No6", 66, 110},
        {OutCol::Quality, "QRLabel52", "质量", "lFace_Quali6", 34, 50},
    };
    return columns;
}

// A name on the chosen paper: QuickRepOut_6 adds "_6" to QuickRepOut's names, but for these.
QString outName(const QString& name, bool paper241)
{
    // The five labels whose name on the narrow paper does not follow the suffix rule. For example
    // QRLabel37 becomes QRLabel127, while lOutBigAmt becomes lOutBigAmt_6 and lMaterial_ID6
    // becomes lMaterial_ID6_6.
    static const QHash<QString, QString> own = {{QStringLiteral("QRLabel37"), QStringLiteral("QRLabel127")},
                                                {QStringLiteral("QRLabel38"), QStringLiteral("QRLabel128")},
                                                {QStringLiteral("QRLabel5"), QStringLiteral("QRLabel137")},
                                                {QStringLiteral("QRLabel47"), QStringLiteral("QRLabel134")},
                                                {QStringLiteral("QRLabel51"), QStringLiteral("QRLabel136")}};
    // The wide paper uses the table's names unchanged, so a lookup by a plain name finds nothing
    // on the narrow report unless it has passed through here.
    if (!paper241)
        return name;
    return own.value(name, name + QStringLiteral("_6"));
}
QString outName(const char* name, bool paper241) { return outName(QString::fromLatin1(name), paper241); }

// Geometry of the two papers (pixels at 3.77 a mm).
struct OutBillPaper {
    const char* Report;
    // These six are millimetres: paper size, then the margins. The positions further down are
    // pixels counted from the left margin.
    double WidthMm, LengthMm, Left, Right, Top, Bottom;
    const char* Head;
    const char* Detail;
    const char* Foot;
    double StoreLeft, DateLeft;  // lStoreOne's place; where the date moves without it
    double Sign54, Sign57, SignHandle, RptMan;  // signature row
};

// The values are positional, so a field added to OutBillPaper must be added at the same place in
// both lists.
OutBillPaper outPaper(bool paper241)
{
    if (paper241)
        return {"QuickRepOut_6", 241, 92, 11, 10, 2, 2, "PageHeaderBand6", "DetailBand6", "PageFooterBand6", 450, 620,
                110, 330, 550, 700};
    return {"QuickRepOut", 340, 96.4, 5, 5, 6, 14, "PageHeaderBand1", "DetailBand1", "PageFooterBand1", 603, 850,
            140, 420, 700, 980};
}

// Band heights in pixels. Both layouts start with the 122-pixel footer; outBillRules cuts it to 81
// on the 340 mm paper before the pages are planned.
constexpr double kOutHeadPx = 87, kOutDetailPx = 24, kOutFootPx = 122, kOutFoot340Px = 81;

} // namespace

// ---- The form ----

const TFHTotalLabels* FHTotalLabels(const QString& key)
{
    // Built once on first use and not changed afterwards, so the pointers handed out stay valid
    // for the rest of the run. An unknown key gives a null pointer, which the caller has to test.
    static const QHash<QString, TFHTotalLabels> labels = [] {
        QHash<QString, TFHTotalLabels> l;
        l.insert(QStringLiteral("6-0"), {QStringLiteral("lTotalSumNumOut_6"), QStringLiteral("lTotalSumAmtOut_6"),
                                         QStringLiteral("lOutBigAmt_6"), QString()});
        l.insert(QStringLiteral("6-1"), {QStringLiteral("lTotalSumNumOut"), QStringLiteral("lTotalSumAmtOut"),
                                         QStringLiteral("lOutBigAmt"), QString()});
        l.insert(QStringLiteral("8"), {QStringLiteral("lTotalSumNumOut3"), QStringLiteral("lTotalSumAmtOut3"),
                                       QStringLiteral("lOutBigAmt3"), QString()});
        l.insert(QStringLiteral("11"), {QStringLiteral("lTotalSumNumODC"), QStringLiteral("lTotalSumAmtODC"),
                                        QStringLiteral("lOutBigAmtODC"), QString()});
        for (int style : {21, 22, 23, 24, 25, 27, 28, 29}) {
            const QString k = QString::number(style);
            // Styles with a total of whole pieces. ComputePageTotals repeats this list when it
            // decides whether to sum the pieces, so a style added here must be added there too.
            // Style 25 gets lTotalSumJianNum_25, style 24 an empty name.
            const bool pieces = style == 25 || style == 27 || style == 28;
            l.insert(k, {QStringLiteral("lTotalSumNumOut_") + k, QStringLiteral("lTotalSumAmtOut_") + k,
                         QStringLiteral("lOutBigAmt_") + k, pieces ? QStringLiteral("lTotalSumJianNum_") + k : QString()});
        }
        // Style 26 has an amount label and no labels for quantity, capitals or pieces. The final
        // true is AmountPhrase, which makes the amount print inside a sentence instead of as a
        // bare number.
        l.insert(QStringLiteral("26"), {QString(), QStringLiteral("lTotalSumAmtOut_26"), QString(), QString(), true});
        l.insert(QStringLiteral("9"), {QStringLiteral("lTotalSumNumOut3"), QStringLiteral("lTotalSumAmtOut3"),
                                       QStringLiteral("lOutBigAmt3"), QString()});
        l.insert(QStringLiteral("10"), {QStringLiteral("lTotalSumNumOut4"), QStringLiteral("lTotalSumAmtOut4"),
                                        QStringLiteral("lOutBigAmt4"), QString()});
        return l;
    }();
    const auto it = labels.constFind(key);
    return it == labels.constEnd() ? nullptr : &*it;
}

TRpt_FH_F& TRpt_FH_F::Create(TLayoutPrint& print) { return MakeForm<TRpt_FH_F>(print); }

TRpt_FH_F* TRpt_FH_F::Of(const TLayoutPrint* print) { return FormOf<TRpt_FH_F>(print); }

// Settles rows per page, page count and blank rows in one of two ways: a page stretched to the
// number of rows, or pages of a fixed number of rows. It reads band heights and page size from the
// report, so changes to those must come first. Returns false when handPageState refuses the plan,
// and the three form fields then keep their former values.
bool TRpt_FH_F::PlanPages(int rowsPerPage, const QStringList& subtotalLabels)
{
    TLayoutPrint& p = Print;
    TReport& r = p.Report;
    const int rows = p.Rows.count();
    if (p.Choices.cbLinkPage) {
        double head = 0, foot = 0, detail = 0;
        // Header and footer heights are added up over their bands, while the detail height is that
        // of a single row; with several detail bands the last one would count.
        for (const TReportBand& b : r.Def.Bands) {
            if (b.Kind == BandKind::PageHeader)
                head += b.Height;
            else if (b.Kind == BandKind::PageFooter)
                foot += b.Height;
            else if (b.Kind == BandKind::Detail)
                detail = b.Height;
        }
        TPageSetup& page = r.Page();
        page.PaperSize = paper::Custom;
        // Capped is set through the pointer in this call and read by the next one, so the two must
        // stay in this order.
        page.LengthMm = stretchLength(rows, detail, head + foot, page.TopMarginMm, page.BottomMarginMm, 8, PrnInfor.MaxPageLen,
                                      &p.Capped);
        p.State = stretchHandFed(r, rows, p.Capped, subtotalLabels);
    } else if (!handPageState(rows, rowsPerPage > 0 ? fitPlanRows(r, rowsPerPage) : 0, p.State)) {
        return false;
    }
    // Copied to the form because ComputePageTotals works from these fields. Calling it before
    // PlanPages would sum with the wrong page division.
    RowsPerPage = p.State.RowsPerPage;
    PageCount = p.State.PageCount;
    BlankRows = p.State.BlankRows;
    return true;
}

// Sums quantity, amount and, for three styles, whole pieces page by page, then writes the document
// totals to the labels that FHTotalLabels gives for the key. PlanPages must have run. An unknown
// key still leaves the page sums ready for the subtotals, but writes no totals.
void TRpt_FH_F::ComputePageTotals(const QString& key)
{
    NumPageIdx = AmtPageIdx = PiecePageIdx = 1;
    const TDataRows& rows = Print.Rows;
    const bool pieces = key == QLatin1String("25") || key == QLatin1String("27") || key == QLatin1String("28");
    const int pages = std::min(PageCount, kMaxSumPages);
    // Limits the rows to those on the pages that can be summed. With 12 rows, 5 to a page and 3
    // pages, min(12, 15) gives 12. With no rows per page nothing is summed, and rows beyond
    // kMaxSumPages pages are left out.
    const int lines = RowsPerPage > 0 ? std::min(rows.count(), pages * RowsPerPage) : 0;
    const QString num = QStringLiteral("PerOut_Num"), amt = QStringLiteral("CurOut_Amt"), pack = QStringLiteral("Pack_Num");
    // The lambdas hold references to locals of this method, so they may be used only while it
    // runs, as the sumPages call below does.
    QHash<QString, std::function<double(int)>> channels = {{kNum, [&](int row) { return rows.number(row, num); }},
                                                           {kAmt, [&](int row) { return rows.number(row, amt); }}};
    // Pieces are rounded down line by line and then added. Two lines of 15 in packs of 10 give 1 +
    // 1 = 2 pieces, not the 3 that their sum of 30 would give.
    if (pieces)
        channels.insert(kPiece, [&](int row) { return fhPieces(rows.number(row, num), rows.number(row, pack)); });
    sumPages(PageSums, lines, RowsPerPage, channels);
    const TFHTotalLabels* l = FHTotalLabels(key);
    if (!l)
        return;
    const double amount = PageSums.total(kAmt);
    Print.setText(l->Num, TMVarsFormat::FormatNum(PageSums.total(kNum)));
    // The phrase includes its caption and unit, so with prices hidden the whole text is dropped;
    // masking just the number would leave the words standing around it.
    if (l->AmountPhrase)
        Print.setText(l->Amt, PrnInfor.NonePrice ? QString()
                                                 : QStringLiteral("总计金额：") + TMVarsFormat::FormatAmt(amount) + QStringLiteral("元"));
    else
        Print.setText(l->Amt, maskedPrice(TMVarsFormat::FormatAmt(amount)));
    Print.setText(l->Big, capitalsText(QString(), amount));
    Print.setText(l->Pieces, TMVarsFormat::FormatNum(PageSums.total(kPiece)));
}

// Gives the footer labels their page's sums at print time. The counters are raised by printing,
// not read from the page number, so the label must print once on a page: a second print would show
// the next page's sum. Quantity, amount and pieces have separate counters because their labels
// print independently. The callbacks keep a pointer to this form, which must outlive the report's
// printing.
void TRpt_FH_F::BindSubtotals(const QString& numLabel, const QString& amtLabel, const QString& pieceLabel)
{
    TReport& r = Print.Report;
    BindPrint(r, {numLabel}, [this](TReport&, TReportItem&, QString& text) {
        text = TMVarsFormat::FormatNum(PageSums.page(kNum, NumPageIdx++));
    });
    BindPrint(r, {amtLabel}, [this](TReport&, TReportItem&, QString& text) {
        text = maskedPrice(TMVarsFormat::FormatAmt(PageSums.page(kAmt, AmtPageIdx++)));
    });
    // An empty name means that the style has no piece subtotal. PiecePageIdx then stays unused.
    if (!pieceLabel.isEmpty())
        BindPrint(r, {pieceLabel}, [this](TReport&, TReportItem&, QString& text) {
            text = TMVarsFormat::FormatNum(PageSums.page(kPiece, PiecePageIdx++));
        });
}

void TRpt_FH_F::BindPageNumber(const QString& label)
{
    BindPrint(Print.Report, {label}, [](TReport& rep, TReportItem&, QString& text) { text = pageNumberText(1, rep.PageNumber(), 0); });
}

// Hands the row callbacks to FeedByHand after hooking the counter reset into the start of the
// report. A BeforePrint set earlier is kept and called after the reset; one assigned after this
// call would replace the wrapper, and a second rendering would carry on from the last page's
// counters. Set BeforePrint first, then call this.
void TRpt_FH_F::FeedRows(std::function<void(TLayoutPrint&, int row)> fill, std::function<void(TLayoutPrint&)> clear)
{
    // Each rendering (the preview renders again after a paper change) starts the subtotals at page 1.
    TReport& r = Print.Report;
    auto before = r.BeforePrint;
    r.BeforePrint = [this, before](TReport& rep) {
        NumPageIdx = AmtPageIdx = PiecePageIdx = 1;
        if (before)
            before(rep);
    };
    FeedByHand(Print, std::move(fill), std::move(clear));
}

// Counts a text in GBK bytes plus 2 for each line end, the last line included. "ab\ncd" gives (2 +
// 2) + (2 + 2) = 8 and an empty text gives 2. A Chinese character counts as 2 bytes, so the result
// follows the printed width better than a character count.
int RichTextBytes(const QString& text)
{
    int bytes = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        bytes += gbk::byteLength(line) + 2;
    return bytes;
}

// ---- Styles 6 and 16 ----

const QMap<int, int>& OutBill6Lengths()
{
    // Rows per page to paper length in millimetres. A row of 24 pixels takes about 6.4 mm, hence
    // steps of 6 or 7. Five rows need 87 + 5 × 24 + 122 = 329 pixels, about 87.3 mm, and with
    // margins of 2 + 2 mm they fit in 92. Counts not listed, such as 9, keep the length already on
    // the page.
    static const QMap<int, int> lengths = {{2, 73}, {3, 79}, {4, 85}, {5, 92}, {6, 99}, {7, 105}, {8, 111}, {10, 124}, {17, 169}};
    return lengths;
}

// Creates the bands and labels for one paper with no document data. outBillRules later finds the
// items by name, in places without testing for null, so a label renamed or removed here must be
// followed there.
TReportDef OutBillLayout(bool paper241)
{
    const OutBillPaper g = outPaper(paper241);
    auto n = [paper241](const char* name) { return outName(name, paper241); };
    TReportDef def = DocumentPage(QString::fromLatin1(g.Report), QStringLiteral("销售出库单"), g.Top, g.Bottom, g.Left, g.Right);
    def.Page.WidthMm = g.WidthMm;
    def.Page.LengthMm = g.LengthMm;
    def.Font.Size = 9;
    const QString head = QString::fromLatin1(g.Head), detail = QString::fromLatin1(g.Detail), foot = QString::fromLatin1(g.Foot);
    def.addBand(BandKind::PageHeader, head, kOutHeadPx);
    def.addBand(BandKind::Detail, detail, kOutDetailPx);
    def.addBand(BandKind::PageFooter, foot, kOutFootPx);
    const double width = (g.WidthMm - g.Left - g.Right) * def.PixelsPerMm;

    // Header: title, page number and count, the customer block in two lines.
    AddTitle(def, head, n("lTitleOut"), 0, width, QStringLiteral("销售出库单"), 15);
    AddLabel(def, head, n("lMediFlow_Code"), 2, 4, 300);
    AddLabel(def, head, n("QRSysData2"), width - 160, 4, 80, QString(), Qt::AlignRight).Kind = ItemKind::SysData;
    AddLabel(def, head, n("lOutPageCount"), width - 78, 4, 76);
    // The customer block has four columns on two lines. On the 241 mm paper they start at 2, 255,
    // 450 and 620, so w1 to w3 are 250, 190 and 165, each leaving a gap of 5, and w4 takes the
    // rest up to the right margin.
    const double col2 = paper241 ? 255 : 335, w1 = col2 - 5, w2 = g.StoreLeft - col2 - 5, w3 = g.DateLeft - g.StoreLeft - 5;
    const double w4 = width - g.DateLeft - 2;
    AddLabel(def, head, n("lClient_NameOut"), 2, 25, w1);
    AddLabel(def, head, n("lClient_ID2"), col2, 25, w2);
    AddLabel(def, head, n("lStoreOne"), g.StoreLeft, 25, w3);
    AddLabel(def, head, n("lPerOut_DateOut"), g.DateLeft, 25, w4);
    AddLabel(def, head, n("lPost_Addr_C"), 2, 43, w1);
    AddLabel(def, head, n("lTel_C"), col2, 43, w2);
    AddLabel(def, head, n("lCo_Seller"), g.StoreLeft, 43, w3);
    // The document number and the remark share the fourth column of the second line: on the narrow
    // paper 130 pixels for the number and about 75 for the remark.
    const double noWidth = paper241 ? 130 : 200;
    AddLabel(def, head, n("lOutBase_NoOut"), g.DateLeft, 43, noWidth);
    AddLabel(def, head, n("lOutRemark"), g.DateLeft + noWidth + 2, 43, w4 - noWidth - 2);

    // The column table; the packing columns' and the retail price's rules are named.
    QList<TColumnSpec> columns;
    double x = 2, numLeft = 0, numWidth = 0, amtLeft = 0, amtWidth = 0;
    for (const OutBillColumn& c : outBillColumns()) {
        const double w = paper241 ? c.Width241 : c.Width340;
        // A width of 0 leaves the column out, so the retail price has no items on the 241 mm
        // paper. The filling of rows applies the same test.
        if (w <= 0)
            continue;
        TColumnSpec s{n(c.Heading), QString::fromUtf8(c.HeadingText), n(c.Cell), QString(), w, c.Align, QString(), QString()};
        // The vertical rules of these columns get names because outBillRules moves them out when
        // the warehouse takes over the packing columns.
        if (c.Col == OutCol::Pack || c.Col == OutCol::Pieces) {
            const QString k = c.Col == OutCol::Pack ? QStringLiteral("1") : QStringLiteral("2");
            s.HeadingRule = n("QRShapePackH") + k;
            s.CellRule = n("QRShapePackD") + k;
        }
        if (c.Col == OutCol::Retail) {
            s.HeadingRule = QStringLiteral("QRShapeRefPriceH");
            s.CellRule = QStringLiteral("QRShapeRefPriceD");
        }
        // Remembers where the quantity and amount columns landed so that the footer sums stand
        // below them. On the 241 mm paper the quantity starts at 2 + 267 = 269 and the amount at
        // 356, which follows any change of the widths.
        if (c.Col == OutCol::Num) {
            numLeft = x;
            numWidth = w;
        }
        if (c.Col == OutCol::Amt) {
            amtLeft = x;
            amtWidth = w;
        }
        columns << s;
        x += w;
    }
    AddColumns(def, head, kOutHeadPx - 22, detail, 2, columns);
    // Pattern, maker and authorization number are rich text on the narrow paper, just the maker on
    // the wide one. outRowFonts chooses sizes for the same labels, so the two must change
    // together.
    for (const char* rich : {"lMaterial_Pattern6", "lCreate_Addr6", "lAuthorize_No6"})
        if (TReportItem* i = def.item(n(rich)); i && (paper241 || QLatin1String(rich) == QLatin1String("lCreate_Addr6")))
            i->Kind = ItemKind::RichText;

    // Footer: the page's subtotals, the totals and capital words, signatures, own address, brand, tail.
    const double footWidth = width - 4;
    AddLabel(def, foot, n("lSubCaption"), 4, 2, 150, QStringLiteral("本页小计"));
    AddLabel(def, foot, n("lSumNumOut"), numLeft, 2, numWidth - 4, QString(), Qt::AlignRight);
    AddLabel(def, foot, n("lSumAmtOut"), amtLeft, 2, amtWidth - 4, QString(), Qt::AlignRight);
    AddLabel(def, foot, n("lTotalCaption"), 4, 20, 60, QStringLiteral("总计"));
    AddLabel(def, foot, n("lBigCaption"), 66, 20, 40, QStringLiteral("大写："));
    // The capitals end 4 pixels before the quantity column, since 106 + (numLeft - 110) = numLeft
    // - 4, and so do not run into the total quantity.
    AddLabel(def, foot, n("lOutBigAmt"), 106, 20, numLeft - 110);
    AddLabel(def, foot, n("lTotalSumNumOut"), numLeft, 20, numWidth - 4, QString(), Qt::AlignRight);
    AddLabel(def, foot, n("lTotalSumAmtOut"), amtLeft, 20, amtWidth - 4, QString(), Qt::AlignRight);
    AddLabel(def, foot, n("QRLabel54"), g.Sign54, 40, 200, QStringLiteral("发货员："));
    AddLabel(def, foot, n("QRLabel57"), g.Sign57, 40, 200, QStringLiteral("复核员："));
    AddLabel(def, foot, n("lHandleMan"), g.SignHandle, 40, 140);
    AddLabel(def, foot, n("lRptManOut"), g.RptMan, 40, 200);
    if (paper241) {
        AddLabel(def, foot, n("lPost_Addr"), 2, 60, 400);
        AddLabel(def, foot, n("lTel"), 410, 60, 200);
        AddLabel(def, foot, n("lWWW1"), footWidth - 200, 60, 200, QString(), Qt::AlignRight);
        TReportItem& tail = AddLabel(def, foot, n("lTailSHD"), 2, 80, footWidth);
        tail.Kind = ItemKind::RichText;
        tail.Height = 40;
        tail.WordWrap = true;
    } else {
        // Within the 81 pixels the footer keeps on this paper.
        AddLabel(def, foot, n("lPost_Addr"), 2, 60, 400);
        AddLabel(def, foot, n("lTel"), 405, 60, 250);
        // Ends at 58 + 22 = 80, just inside the 81 pixels. On the other paper the tail ends at 80
        // + 40 = 120 of 122.
        TReportItem& tail = AddLabel(def, foot, n("lTailSHD"), 660, 58, 400);
        tail.Kind = ItemKind::RichText;
        tail.Height = 22;
        tail.WordWrap = true;
        AddLabel(def, foot, n("lWWW1"), footWidth - 170, 60, 170, QString(), Qt::AlignRight);
    }
    return def;
}

namespace {

// The text of a column on a line.
QString outCellText(OutCol col, const TLayoutPrint& p, const TRpt_FH_F& form, int row, bool paper241)
{
    const TDataRows& d = p.Rows;
    auto text = [&](const char* f) { return p.text(QString::fromLatin1(f), row); };
    auto num = [&](const char* f) { return d.number(row, QString::fromLatin1(f)); };
    const double pack = num("Pack_Num"), qty = num("PerOut_Num");
    switch (col) {
    case OutCol::GoodsNo: return text(SysPara.PrnSelfDefNo == QLatin1String("Y") ? "SelfDef_No" : "Material_ID");
    case OutCol::Name: return text("Material_Name");
    case OutCol::GenName: return text("Gen_Name");
    case OutCol::Pattern: return text("Material_Pattern");
    case OutCol::Unit: return text("MaterialUnit_Name");
    case OutCol::Num: return TMVarsFormat::FormatNum(qty);
    case OutCol::Price: return maskedPrice(TMVarsFormat::FormatAmtPlain(num("Out_UnitPrice")));
    case OutCol::Retail: return maskedPrice(TMVarsFormat::FormatAmtPlain(num("RefPrice")));
    case OutCol::Amt: return maskedPrice(TMVarsFormat::FormatAmtPlain(num("CurOut_Amt")));
    // When the warehouse is shown as a column, it borrows the packing column and the pieces and
    // loose cells stay blank.
    case OutCol::Pack: return form.StoreColumnMode ? text("StorePos_Name") : TMVarsFormat::FormatNum(pack);
    case OutCol::Pieces:
        return form.StoreColumnMode || pack == 0 ? QString() : TMVarsFormat::FormatNum(fhPieces(qty, pack));
    case OutCol::Loose:
        // What is left after the whole packs, without sign: a quantity of -25 in packs of 10 gives
        // 2 pieces and 25 - 2 × 10 = 5 loose. A pack of 0 leaves both cells blank instead of
        // printing zeros.
        return form.StoreColumnMode || pack == 0 ? QString()
                                                 : TMVarsFormat::FormatNum(std::fabs(qty) - fhPieces(qty, pack) * pack);
    case OutCol::Maker: return text("Create_Addr");
    case OutCol::Batch: return text("Batch_No");
    case OutCol::Valid: return text("Valid_Date");
    case OutCol::Authorize: return text(p.Choices.cbViewOutReagentType ? "ReagentType_Name" : "Authorize_No");
    case OutCol::Quality:
        // "-1" marks that no quality text was set in the dialog, which lets an empty text typed
        // there still replace the stored one. The wide paper prints the stored value in either
        // case.
        return paper241 && form.QualityText != QLatin1String("-1") ? form.QualityText : text("Face_Quali");
    }
    return {};
}

// A value label at its own size.
void sizeFont(TReport& r, TReportItem& item, double size)
{
    item.OwnFont = true;
    item.Font = r.Def.Font;
    item.Font.Size = size;
}

// The font rules of a line: rich texts measured as read back, each line with its CR-LF.
void outRowFonts(TReport& r, bool paper241)
{
    auto rule = [&](const char* name, int below) {
        if (TReportItem* i = r.item(outName(name, paper241)))
            sizeFont(r, *i, RichTextBytes(i->Text) < below ? 9 : 7);
    };
    if (paper241) {
        rule("lMaterial_Pattern6", 9);
        rule("lCreate_Addr6", 15);
        rule("lAuthorize_No6", 13);
    } else {
        rule("lCreate_Addr6", 19);
        if (TReportItem* i = r.item(QStringLiteral("lValid_Date6")))
            sizeFont(r, *i, 9);
    }
}

// Steps 3 to 22 of the bill on the report chosen.
bool outBillRules(TLayoutPrint& p, bool paper241, bool style16)
{
    const PrintChoices& c = p.Choices;
    TReport& r = p.Report;
    auto n = [paper241](const char* name) { return outName(name, paper241); };
    auto item = [&](const char* name) { return r.item(n(name)); };
    TRpt_FH_F& form = TRpt_FH_F::Create(p);

    // The customer block.
    if (c.cbViewAsShouHuo)
        p.setText(n("QRLabel47"), QStringLiteral("生产厂商"));
    const QString code = p.text(QStringLiteral("MediFlow_Code"));
    // Without a code the narrow paper leaves the place blank, while the wide one still prints the
    // caption.
    p.setText(n("lMediFlow_Code"), paper241 && code.isEmpty() ? QString() : QStringLiteral("药品流通监管码：") + code);
    if (SysPara.ViewSeller == QLatin1String("Y"))
        p.setText(n("lCo_Seller"), QStringLiteral("业 务 员：") + p.text(QStringLiteral("Co_Seller")));
    if (SysPara.ViewSeller != QLatin1String("Y") || c.cbHideRptSeller)
        if (TReportItem* seller = item("lCo_Seller"))
            seller->Left = -1000;
    p.setText(n("lHandleMan"), QStringLiteral("经办人：") + p.text(QStringLiteral("Out_Name")));
    p.setText(n("QRLabel36"), SysPara.PrnSelfDefNo == QLatin1String("Y") ? QStringLiteral("编  号")
                                                                          : SysPara.GoodsTitle + QStringLiteral("编号"));

    ShowOwnUnit(p, n("lPost_Addr"), n("lTel"));
    if (c.cbViewOutReagentType)
        p.setText(n("QRLabel51"), QStringLiteral("剂型"));

    // Signatures.
    if (c.cbIsOutSignMan) {
        p.setText(n("QRLabel54"), c.eOutSignMan);
        p.moveOut(n("lHandleMan"));
        p.moveOut(n("QRLabel57"));
    } else if (style16) {
        p.setText(n("QRLabel57"), QStringLiteral("保管："));
        p.setText(n("lHandleMan"), QStringLiteral("复核："));
        p.setText(n("QRLabel54"), QStringLiteral("业务："));
        // Makes room for a fourth signature. On the 241 mm paper the three labels move from 110,
        // 330 and 550 to 30, 240 and 455; the new one stands at 455 + 122 = 577 and ends at 677,
        // before the bill maker at 700.
        item("QRLabel54")->Left -= 80;
        item("QRLabel57")->Left -= 90;
        TReportItem* handle = item("lHandleMan");
        handle->Left -= 95;
        TReportItem finance = makeItem(ItemKind::Label, n("lFinanceMan"), handle->Left + 122, handle->Top, 100, handle->Height);
        finance.Text = QStringLiteral("财务：");
        finance.Transparent = true;
        r.createItem(QString::fromLatin1(outPaper(paper241).Foot), finance);
    }

    form.QualityText = c.cbSetQuality ? c.eFaceQuality : QStringLiteral("-1");

    // The tail: 10 pt on the wide paper when its second line has text, else 11.
    if (TReportItem* tail = item("lTailSHD")) {
        tail->Text.clear();
        // Without the carriage returns a blank second line is really empty, which the test for the
        // font size below depends on.
        const QString eTail = QString(c.eTail).remove(QLatin1Char('\r'));
        AddRichTextLine(*tail, eTail);
        if (!paper241) {
            const QStringList lines = eTail.split(QLatin1Char('\n'));
            // The size is checked on the second line alone: "a" or "a\n" gives 11 points, "a\nb"
            // gives 10.
            sizeFont(r, *tail, lines.size() > 1 && !lines[1].isEmpty() ? 10 : 11);
        }
    }

    // The page plan: rows from the dialog on the 241 mm paper, 5 on the 340 mm one.
    if (paper241) {
        int rows = 0;
        if (!c.cbLinkPage) {
            rows = TMVarsFormat::SafeStrToInt(c.eRowCount_Max);
            // The length is set before PlanPages because the fitting there works on the report's
            // page. A count of 10 makes the page 124 mm long; for an unlisted count it stays at 92
            // mm. With linked pages rows remains 0 and PlanPages computes the length.
            if (OutBill6Lengths().contains(rows))
                r.Page().LengthMm = OutBill6Lengths().value(rows);
        }
        if (!form.PlanPages(rows, {n("lSumNumOut"), n("lSumAmtOut")}))
            return false;
    } else {
        // Must come before PlanPages. Five rows then need 87 + 5 × 24 + 81 = 288 pixels, about
        // 76.4 mm, which with margins of 6 + 14 mm is just the 96.4 mm of the page. With the
        // 122-pixel footer they would not fit.
        r.band(QStringLiteral("PageFooterBand1"))->Height = kOutFoot340Px;
        if (!form.PlanPages(5, {n("lSumNumOut"), n("lSumAmtOut")}))
            return false;
    }

    // The warehouse: one for the document, or a column in place of the packing columns.
    if (c.cbViewStorePos) {
        if (SysPara.MutiStoreOut != QLatin1String("Y")) {
            p.setText(n("lStoreOne"), QStringLiteral("仓库：") + p.text(QStringLiteral("StorePos_Name")));
        } else {
            // Read by outCellText while the rows print, and by the steps below that adapt the
            // headings.
            form.StoreColumnMode = true;
            for (const char* rule : {"QRShapePackH", "QRShapePackD"})
                for (const char* k : {"1", "2"})
                    p.moveOut(n(rule) + QLatin1String(k));
            TReportItem* pack = item("lPack_Num6");
            pack->Alignment = Qt::AlignLeft | Qt::AlignVCenter;
            // Moves the warehouse name towards the pieces column, whose heading becomes its
            // caption. On the narrow paper the packing column starts at 453 and the pieces column
            // at 495.
            pack->Left += 37;
        }
    }
    // Without a single warehouse for the document its place in the header is free, and the date
    // moves there: 450 and 603 are the StoreLeft values of the two papers.
    if (form.StoreColumnMode || !c.cbViewStorePos) {
        p.moveOut(n("lStoreOne"));
        item("lPerOut_DateOut")->Left = paper241 ? 450 : 603;
        // The circulation code goes where the date was, above the document number.
        TReportItem* code = item("lMediFlow_Code");
        code->Left = item("lOutBase_NoOut")->Left;
        code->Top = item("lStoreOne")->Top;
        code->Width = item("lPerOut_DateOut")->Width;
    }

    // Follows PlanPages, whose row and page counts it uses. The keys choose the total labels of
    // the narrow and the wide paper.
    form.ComputePageTotals(paper241 ? QStringLiteral("6-0") : QStringLiteral("6-1"));
    form.BindSubtotals(n("lSumNumOut"), n("lSumAmtOut"));
    form.BindPageNumber(n("QRSysData2"));

    if (form.StoreColumnMode) {
        p.moveOut(n("QRLabel44"));
        p.moveOut(n("QRLabel46"));
        p.setText(n("QRLabel45"), QStringLiteral("仓库"));
    }
    // The narrow paper has no retail column, so there is nothing to hide. On the wide one the
    // cell, the heading and both rules go, and the amount heading moves 30 pixels into the freed
    // space.
    if (!paper241 && SysPara.JobHideRetail == QLatin1String("Y")) {
        for (const char* hidden : {"lRefPrice6", "lRefPrice6Title", "QRShapeRefPriceH", "QRShapeRefPriceD"})
            p.moveOut(QString::fromLatin1(hidden));
        item("QRLabel43")->Left -= 30;
    }
    p.setText(n("lOutPageCount"), pageCountText(form.PageCount));

    // The goods headings as the report starts; then the rows.
    const bool genName = c.cbViewOutGenName;
    // Assigned before FeedRows, which wraps it; placed after, it would remove the reset of the
    // page counters. It runs after this function has returned, so it captures its values by copy.
    r.BeforePrint = [paper241, genName](TReport& rep) {
        auto set = [&](const char* name, const QString& text) {
            if (TReportItem* i = rep.item(outName(name, paper241)))
                i->Text = text;
        };
        set("QRLabel37", SysPara.GoodsTitle + (genName ? QStringLiteral("通用名称") : QStringLiteral("名称")));
        set("QRLabel38", SysPara.GoodsTitle + QStringLiteral("规格"));
        set("QRLabel5", SysPara.EditionNo == '5' ? QStringLiteral("商品名") : QStringLiteral("通用名"));
    };
    // The cells present on this paper, with their final names. Both callbacks keep their own copy
    // because they run while the report prints.
    QList<QPair<OutCol, QString>> cells;
    for (const OutBillColumn& col : outBillColumns())
        if ((paper241 ? col.Width241 : col.Width340) > 0)
            cells.append({col.Col, n(col.Cell)});
    TRpt_FH_F* f = &form;
    form.FeedRows(
        [cells, paper241, f](TLayoutPrint& lp, int row) {
            for (const auto& [col, name] : cells)
                if (TReportItem* i = lp.Report.item(name)) {
                    // AddRichTextLine adds to the text, so without clearing it the previous row's
                    // text would remain in the cell.
                    i->Text.clear();
                    if (i->Kind == ItemKind::RichText)
                        AddRichTextLine(*i, outCellText(col, lp, *f, row, paper241));
                    else
                        i->Text = outCellText(col, lp, *f, row, paper241);
                }
            outRowFonts(lp.Report, paper241);
        },
        [cells](TLayoutPrint& lp) {
            // Empties the cells for rows without data, so that a blank row does not repeat the
            // last line of goods.
            for (const auto& cell : cells)
                lp.setText(cell.second, QString());
        });
    return true;
}

} // namespace

// Describes the job and hands it to RunBuilder. cbPrn279 selects the 241 mm paper, and the letter
// "C" selects style 16, which differs in its signature row.
void PrintOutStyle6(const PrintChoices& c, const QString&, const QString& docNo, const QString& letter)
{
    const bool paper241 = c.cbPrn279;
    const bool style16 = letter == QLatin1String("C");
    auto n = [paper241](const char* name) { return outName(name, paper241); };
    TBuilderRow row;
    row.Builder = QStringLiteral("TZlVar.PrintOutStyle6");
    row.Right = QStringLiteral("B2");
    row.Layout = [paper241] { return OutBillLayout(paper241); };
    row.Query = TQueryForm::B;
    // The fields that captions, cells and rules read by name. Quantity and amount are missing here
    // because they come summed from SumColumns under their own names.
    row.Columns = QStringList{"Material_ID", "SelfDef_No", "Material_Name", "MaterialUnit_Name", "Material_Pattern",
                              "Out_UnitPrice", "Post_Addr", "Tel", "Out_Name", "Client_ID2", "Client_Name", "Gen_Name",
                              "ReagentType_Name", "RefPrice", "Pack_Num", "Create_Addr", "Batch_No", "Valid_Date",
                              "Authorize_No", "Face_Quali", "MediFlow_Code", "PerOut_Date", "StorePos_Name", "OutBase_No",
                              "OutRemark", "TrafficMode_Name", "Co_Seller", "Row_Remark"};
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"), QStringLiteral("sum(CurOut_Amt) as CurOut_Amt")};
    row.Empty = TEmptyRule::E0;
    // One choice changes the wording of four captions from buyer to receiver; the fields behind
    // them stay the same.
    const bool receive = c.cbViewAsShouHuo;
    row.Captions = {
        {n("lClient_NameOut"), receive ? QStringLiteral("收货单位：") : QStringLiteral("购货单位："), QStringLiteral("Client_Name")},
        {n("lClient_ID2"), receive ? QStringLiteral("收货单位编号：") : QStringLiteral("购货单位编号："), QStringLiteral("Client_ID2")},
        {n("lPost_Addr_C"), receive ? QStringLiteral("收货地址：") : QStringLiteral("地址："), QStringLiteral("Post_Addr")},
        {n("lPerOut_DateOut"), receive ? QStringLiteral("发货日期：") : QStringLiteral("开单日期："), QStringLiteral("PerOut_Date")},
        {n("lTel_C"), QStringLiteral("电话："), QStringLiteral("Tel")},
        {n("lOutBase_NoOut"), QStringLiteral("单据编号："), QStringLiteral("OutBase_No")},
        {n("lOutRemark"), QStringLiteral("备注："), QStringLiteral("OutRemark")}};
    row.RptManLabel = n("lRptManOut");
    row.RptManCaption = QStringLiteral("开票员：");
    row.TitleLabel = n("lTitleOut");
    row.StockInTitle = false;
    row.Title = TTitleRule::T1;
    const OutBillPaper g = outPaper(paper241);
    row.LogoHeadBand = QString::fromLatin1(g.Head);
    row.LogoFootBand = QString::fromLatin1(g.Foot);
    row.BrandLabel = n("lWWW1");
    // The row count from the dialog matters on the narrow paper without linked pages; the wide
    // paper always plans 5 rows unless the pages are linked.
    row.UsesRowsPerPage = [paper241](const PrintChoices& ch) { return paper241 && !ch.cbLinkPage; };
    row.Special = [paper241, style16](TLayoutPrint& p) { return outBillRules(p, paper241, style16); };
    row.Output = TOutputRule::O1;
    row.PaperCode = paper241 ? QStringLiteral("241") : QStringLiteral("340");
    RunBuilder(row, c, QString(), docNo);
}

// Chooses the rows per page for the other paged bills before planning. Linked pages come first and
// pass 0, since PlanPages then takes the length from the rows. Saving paper uses savingRows and
// leaves the page length alone. Otherwise the dialog's count is used, with its length if the table
// has one: in a table with {10, 124}, 10 sets 124 mm.
bool TRpt_FH_F::PlanByPrintMode(const QMap<int, int>& lengths, int savingRows, const QStringList& subtotalLabels)
{
    const PrintChoices& c = Print.Choices;
    int rows = 0;
    if (c.cbLessPaper && !c.cbLinkPage) {
        rows = savingRows;
    } else if (!c.cbLinkPage) {
        rows = TMVarsFormat::SafeStrToInt(c.eRowCount_Max);
        if (lengths.contains(rows))
            Print.Report.Page().LengthMm = lengths.value(rows);
    }
    return PlanPages(rows, subtotalLabels);
}

// The settings shared by the paged sales-out bills. The caller still has to supply the layout,
// columns, captions, special rules and paper code, which are not set here.
TBuilderRow PagedBillRow(const QString& builder, const QString& titleLabel, const QString& rptManLabel,
                         const QString& brandLabel, const QString& headBand, const QString& footBand)
{
    TBuilderRow row;
    row.Builder = builder;
    row.Right = QStringLiteral("B2");
    row.Query = TQueryForm::B;
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"), QStringLiteral("sum(CurOut_Amt) as CurOut_Amt")};
    row.Empty = TEmptyRule::E0;
    row.RptManLabel = rptManLabel;
    row.RptManCaption = QStringLiteral("开票员：");
    row.TitleLabel = titleLabel;
    row.StockInTitle = false;
    row.Title = TTitleRule::T1;
    row.LogoHeadBand = headBand;
    row.LogoFootBand = footBand;
    row.BrandLabel = brandLabel;
    // True in just the case where PlanByPrintMode reads the row count from the dialog, so the two
    // conditions must change together.
    row.UsesRowsPerPage = [](const PrintChoices& ch) { return !ch.cbLinkPage && !ch.cbLessPaper; };
    row.Output = TOutputRule::O1;
    return row;
}

} // namespace printing
