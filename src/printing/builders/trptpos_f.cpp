/*
 * Builds the price-label layouts, prints them, and turns millimetres into layout pixels for forms
 * whose items are placed by position. PrintPriceLabels picks a layout and a query and hands both
 * to RunBuilder; its Special callback fills a single label directly or sends a sheet through
 * FeedLabelRows. The feed reuses the same report items for successive rows of labels, so
 * fillPosition has to undo what emptyPosition did to them. LoadStoredPrintSettings and
 * PrintGoodsPriceLabels share one slot of settings, which the first fills and the second uses up.
 */
#include "printing/builders/trptpos_f.h"

#include <QPointer>
#include <functional>
#include <optional>

#include "core/formregistry.h"
#include "core/gbk.h"
#include "core/setup.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "printing/dialog/tbeginprint_f.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// A label 63 mm wide becomes 237.51 pixels. Band heights of the sheets are given in pixels and do
// not pass through this factor.
constexpr double kPxPerMm = 3.77;

// The texts of a sheet position (the title and frame move out instead when it is empty).
const QStringList& positionTexts()
{
    // In a name with "%1" the position suffix goes before a closing 0, which marks the caption of
    // a price; the other names take the suffix at their end. A text added to the sheets must be
    // listed here too, or an empty position keeps the text of the label printed there before.
    static const QStringList texts = {
        QStringLiteral("lMaterialName"),    QStringLiteral("lMaterial_Name"), QStringLiteral("lMaterialUnit_Name"),
        QStringLiteral("lSelfDef_No"),      QStringLiteral("lCreate_Addr"),   QStringLiteral("lBar_No"),
        QStringLiteral("lRetail_Price"),    QStringLiteral("lRetail_Price%10"), QStringLiteral("lJob_Price"),
        QStringLiteral("lJob_Price%10"),    QStringLiteral("lLevel"),         QStringLiteral("lMatePriceMan"),
        QStringLiteral("lTitle"),
    };
    return texts;
}

// A label name of a position: "lJob_Price%10" of "6" is "lJob_Price60", "lBar_No" of "6" "lBar_No6".
QString posName(const QString& base, const QString& n)
{
    // The marker is replaced as plain text because QString::arg would read "%10" as marker ten and
    // swallow the 0, giving "lJob_Price6" instead of "lJob_Price60".
    return base.contains(QLatin1Char('%')) ? QString(base).replace(QStringLiteral("%1"), n) : base + n;
}

// Starts from A4 with a 9 pt font; the single label replaces the paper size and both dimensions
// afterwards.
TReportDef priceLabelPage(const QString& name, const QString& title)
{
    TReportDef def;
    def.Name = name;
    def.Title = title;
    def.Page.PaperSize = paper::A4;
    def.Page.WidthMm = 210;
    def.Page.LengthMm = 297;
    def.Font.Size = 9;
    return def;
}

// Raises the item's height to at least two pixels a point, so 20 pt type gets 40 pixels, and
// leaves a taller item as it is. It changes the item in place and returns the same reference.
TReportItem& boldLabel(TReportItem& item, double size)
{
    item.OwnFont = true;
    item.Font.Size = size;
    item.Font.Bold = true;
    item.Height = std::max(item.Height, size * 2);
    return item;
}

} // namespace

double MmPx(double mm)
{
    return mm * kPxPerMm;
}

TReportItem& AddLabelMm(TReportDef& def, const QString& band, const QString& name, double leftMm, double topMm,
                        double widthMm, const QString& text, Qt::Alignment align)
{
    return AddLabel(def, band, name, MmPx(leftMm), MmPx(topMm), MmPx(widthMm), text, align);
}

// The band must have been added to the definition before. The returned reference points into the
// band's item list, so use it before another item is appended, which may move the list.
TReportItem& AddFrameMm(TReportDef& def, const QString& band, const QString& name, double leftMm, double topMm,
                        double widthMm, double heightMm)
{
    TReportBand* b = def.band(band);
    Q_ASSERT(b);
    TReportItem i;
    i.Name = name;
    i.Kind = ItemKind::Shape;
    i.Shape = ShapeKind::Rectangle;
    i.Left = MmPx(leftMm);
    i.Top = MmPx(topMm);
    i.Width = MmPx(widthMm);
    i.Height = MmPx(heightMm);
    b->Items.append(i);
    return b->Items.last();
}

TRptPos_F& TRptPos_F::Create(TLayoutPrint& print) { return MakeForm<TRptPos_F>(print); }

TRptPos_F* TRptPos_F::Of(const TLayoutPrint* print) { return FormOf<TRptPos_F>(print); }

// Notes where the titles and frames stand, then installs the callbacks that feed the sheet.
// RowsPerPage and BlankRows must be set before; the design places must be read here, before an
// empty position moves an item out. The callbacks hold this form's pointer, so the form must live
// as long as the report uses them.
void TRptPos_F::FeedLabelRows(const QStringList& positions)
{
    TReport& r = Print.Report;
    for (const QString& n : positions)
        for (const QString& moved : {QStringLiteral("lTitle"), QStringLiteral("shpFrame")})
            if (const TReportItem* i = r.item(moved + n))
                m_designLeft.insert(moved + n, i->Left);
    r.Data = nullptr;
    // RowsPerPage counts labels while the report counts bands: 21 labels at three positions are 7
    // bands, 10 labels at two are 5. An empty position list gives 0 instead of a division by zero.
    r.RowsPerPage = fitPlanRows(r, positions.isEmpty() ? 0 : RowsPerPage / int(positions.size()));
    // Each rendering starts again at the first goods row.
    auto cursor = std::make_shared<std::pair<int, int>>(0, 0);  // goods row, empty rows left
    // Without this reset a second rendering would find the cursor at the end and print no labels.
    r.BeforePrint = [this, cursor](TReport&) { *cursor = {0, BlankRows}; };
    r.OnNeedData = [this, cursor, positions](TReport&) {
        auto& [row, blank] = *cursor;
        // Goods rows come first, blank rows after them. With 22 goods three to a row, eight calls
        // use up the goods, the eighth with one label and two empty positions; six blank calls
        // then complete the 14 bands of two pages.
        if (row >= Print.Rows.count()) {
            if (blank <= 0)
                return false;
            --blank;
        }
        // The cursor moves on with each filled position, so goods run from left to right, and a
        // band in which they run out gets its remaining positions emptied.
        for (const QString& n : positions) {
            if (row < Print.Rows.count())
                fillPosition(n, row++);
            else
                emptyPosition(n);
        }
        return true;
    };
}

// Writes one goods row into the items with suffix n. Names that a sheet does not have, such as
// "lLevel3" or "lJob_Price3" three to a row, are passed to setText as well, so one method serves
// both sheets.
void TRptPos_F::fillPosition(const QString& n, int row)
{
    TLayoutPrint& p = Print;
    // Puts the title and frame of this position back where the design has them, since an earlier
    // rendering may have moved them out. Matching by the end of the name works because the
    // suffixes are single, different digits.
    for (auto it = m_designLeft.cbegin(); it != m_designLeft.cend(); ++it)
        if (it.key().endsWith(n))
            if (TReportItem* i = p.Report.item(it.key()))
                i->Left = it.value();
    const TDataRows& rows = p.Rows;
    const QString name = rows.text(row, QStringLiteral("Material_Name"));
    p.setText(QStringLiteral("lMaterialName") + n, QStringLiteral("品名:"));
    p.setText(QStringLiteral("lMaterial_Name") + n, name);
    // The size depends on the name, so it is set again for each label. Suffixes 3 to 5 belong to
    // the sheet three to a row, 6 and 7 to the sheet two to a row.
    if (TReportItem* i = p.Report.item(QStringLiteral("lMaterial_Name") + n))
        i->Font.Size = PriceLabelNameSize(name, n.toInt() < 6);
    p.setText(QStringLiteral("lMaterialUnit_Name") + n, QStringLiteral("单位:") + rows.text(row, QStringLiteral("MaterialUnit_Name"))
                                                          + QStringLiteral(" 规格:") + rows.text(row, QStringLiteral("Material_Pattern")));
    // Goods without a number of their own show Material_ID; the generic name is appended to
    // whichever of the two was taken.
    QString number = rows.text(row, QStringLiteral("SelfDef_No"));
    if (number.isEmpty())
        number = rows.text(row, QStringLiteral("Material_ID"));
    if (WithGenName)
        number += QStringLiteral(" 通用名:") + rows.text(row, QStringLiteral("Gen_Name"));
    p.setText(QStringLiteral("lSelfDef_No") + n, number);
    p.setText(QStringLiteral("lCreate_Addr") + n, QStringLiteral("产地:") + rows.text(row, QStringLiteral("Create_Addr")));
    p.setText(QStringLiteral("lBar_No") + n, QStringLiteral("条码:") + rows.text(row, QStringLiteral("Bar_No")));
    p.setText(QStringLiteral("lRetail_Price") + n, TMVarsFormat::FormatAmtPlain(rows.number(row, QStringLiteral("Retail_Price"))));
    p.setText(QStringLiteral("lRetail_Price") + n + QLatin1Char('0'), QStringLiteral("销售价:"));
    p.setText(QStringLiteral("lJob_Price") + n, TMVarsFormat::FormatAmtPlain(rows.number(row, QStringLiteral("Job_Price"))));
    p.setText(QStringLiteral("lJob_Price") + n + QLatin1Char('0'), QStringLiteral("会员价:"));
    p.setText(QStringLiteral("lLevel") + n, QStringLiteral("等级:合格"));
    // The title typed for the print replaces the sample text of the layout.
    p.setText(QStringLiteral("lTitle") + n, p.Choices.eTitlePrice);
    p.setText(QStringLiteral("lMatePriceMan") + n, QStringLiteral("审核员:") + Auditor);
}

// Clears the texts where they stand, so the next fill simply overwrites them. The frame has no
// text to clear and must leave the page instead; title and frame therefore need their places
// restored in fillPosition.
void TRptPos_F::emptyPosition(const QString& n)
{
    for (const QString& base : positionTexts())
        Print.setText(posName(base, n), QString());
    Print.moveOut(QStringLiteral("lTitle") + n);
    Print.moveOut(QStringLiteral("shpFrame") + n);
}

// ---- Price label layouts ----

TReportDef PriceLabelLayout()
{
    // The single label: its values at their places on the pre-printed label, 83.54 x 55.87 mm inside
    // margins of 10 mm.
    TReportDef def = priceLabelPage(QStringLiteral("QuickRepPriceLabel"), QStringLiteral("商品价格标签"));
    def.Page.PaperSize = paper::Custom;
    def.Page.WidthMm = 103.54;
    def.Page.LengthMm = 75.87;
    const QString band = QStringLiteral("TitleBand1");
    // The title band holds the whole label, so the label prints without any detail row.
    def.addBand(BandKind::Title, band, MmPx(55));
    // The 2 at the end of this name and of the unit's name is no sheet position; PrintPriceLabels
    // sets both by their full names.
    boldLabel(AddLabelMm(def, band, QStringLiteral("lMaterial_Name2"), 2, 2, 80), 12);
    AddLabelMm(def, band, QStringLiteral("lMaterialUnit_Name2"), 2, 11, 38);
    AddLabelMm(def, band, QStringLiteral("lMaterial_Pattern"), 42, 11, 40);
    AddLabelMm(def, band, QStringLiteral("lCreate_Addr"), 2, 18, 80);
    AddLabelMm(def, band, QStringLiteral("lSelfDef_No"), 2, 25, 50);
    AddLabelMm(def, band, QStringLiteral("lQuality"), 56, 25, 26, QStringLiteral("合格"));
    boldLabel(AddLabelMm(def, band, QStringLiteral("lRetail_Price"), 2, 33, 50), 20);
    AddLabelMm(def, band, QStringLiteral("lMatePriceMan"), 56, 46, 26);
    return def;
}

namespace {

// The places of a sheet's label, millimetres from its left and top edges.
struct TSheetShape {
    // The two sheets fill this structure by position, without field names, so a field added or
    // moved here means changing both initialisers.
    const char* Name;
    double BandPx;        // one row of labels
    int FirstPosition;    // the suffix of the leftmost label
    int Positions;
    double Width;         // of a label
    double FrameHeight;
    double TitleSize;
    double NameTop;       // the name line; the caption a millimetre lower
    double CaptionWidth;  // "品名:"
    double LineTop[4];    // unit and model, number, origin, bar code
    double BarWidth;
};

// A sheet of labels: each position with its frame, title, name and text lines; more adds what a
// sheet has of its own at a position (suffix n, left edge x).
TReportDef sheetLayout(const TSheetShape& shape,
                       const std::function<void(TReportDef&, const QString& band, const QString& n, double x)>& more)
{
    // Builds one detail band holding a whole row of labels side by side. Suffixes count up from
    // FirstPosition and must agree with the lists passed to FeedLabelRows and with the test for 6
    // in fillPosition.
    TReportDef def = priceLabelPage(QString::fromLatin1(shape.Name), QStringLiteral("价签连续打印"));
    const QString band = QStringLiteral("DetailBand1");
    def.addBand(BandKind::Detail, band, shape.BandPx);
    const double w = shape.Width;
    for (int k = 0; k < shape.Positions; ++k) {
        const QString n = QString::number(shape.FirstPosition + k);
        const double x = k * w;
        // Half a millimetre is left free at both sides: with labels of 63 mm the first frame ends
        // at 62.5 and the second begins at 63.5. Three labels take 189 mm of the 190 between the
        // margins.
        AddFrameMm(def, band, QStringLiteral("shpFrame") + n, x + 0.5, 0.5, w - 1, shape.FrameHeight);
        boldLabel(AddLabelMm(def, band, QStringLiteral("lTitle") + n, x + 1, 1.5, w - 2, QStringLiteral("某某大药房"), Qt::AlignHCenter),
             shape.TitleSize);
        AddLabelMm(def, band, QStringLiteral("lMaterialName") + n, x + 2, shape.NameTop + 1, shape.CaptionWidth, QStringLiteral("品名:"));
        // Its own font lets fillPosition change the size for this name alone. Three to a row the
        // name gets 63 - 4 - 9 = 50 mm.
        AddLabelMm(def, band, QStringLiteral("lMaterial_Name") + n, x + 2 + shape.CaptionWidth, shape.NameTop,
                   w - 4 - shape.CaptionWidth)
            .OwnFont = true;
        AddLabelMm(def, band, QStringLiteral("lMaterialUnit_Name") + n, x + 2, shape.LineTop[0], w - 4);
        AddLabelMm(def, band, QStringLiteral("lSelfDef_No") + n, x + 2, shape.LineTop[1], w - 4);
        AddLabelMm(def, band, QStringLiteral("lCreate_Addr") + n, x + 2, shape.LineTop[2], w - 4);
        AddLabelMm(def, band, QStringLiteral("lBar_No") + n, x + 2, shape.LineTop[3], shape.BarWidth);
        more(def, band, n, x);
    }
    return def;
}

} // namespace

TReportDef PriceLblBatLayout()
{
    // Rows of three labels, 136 pixels high: seven rows on A4 inside margins of 10 mm.
    const TSheetShape shape{"QuickRepPriceLblBat", 136, 3, 3, 63, 35, 11, 7.5, 9, {13.5, 18, 22.5, 27}, 34};
    // Seven bands of 136 pixels take 952 pixels, about 252.5 mm of the 277 between the margins. A
    // higher band must be checked against the 21 labels a page set in PrintPriceLabels.
    return sheetLayout(shape, [](TReportDef& def, const QString& band, const QString& n, double x) {
        boldLabel(AddLabelMm(def, band, QStringLiteral("lRetail_Price") + n, x + 34, 26, 27, QString(), Qt::AlignRight), 16);
    });
}

TReportDef PriceLbl2Layout()
{
    // Rows of two labels, 195 pixels high: five rows on A4 inside margins of 10 mm; the prices
    // with their captions, the grade and the auditor besides.
    const TSheetShape shape{"QuickRepPriceLbl2", 195, 6, 2, 95, 50.5, 14, 9, 10, {16, 21, 26, 31}, 52};
    // Five bands of 195 pixels take 975 pixels, about 258.6 mm of the 277 available, matching the
    // 10 labels a page set in PrintPriceLabels.
    return sheetLayout(shape, [](TReportDef& def, const QString& band, const QString& n, double x) {
        AddLabelMm(def, band, QStringLiteral("lLevel") + n, x + 56, 31, 36, QStringLiteral("等级:合格"));
        AddLabelMm(def, band, QStringLiteral("lRetail_Price") + n + QLatin1Char('0'), x + 2, 39, 14, QStringLiteral("销售价:"));
        boldLabel(AddLabelMm(def, band, QStringLiteral("lRetail_Price") + n, x + 16, 37, 34), 18);
        AddLabelMm(def, band, QStringLiteral("lJob_Price") + n + QLatin1Char('0'), x + 52, 39, 14, QStringLiteral("会员价:"));
        boldLabel(AddLabelMm(def, band, QStringLiteral("lJob_Price") + n, x + 66, 38, 26), 12);
        AddLabelMm(def, band, QStringLiteral("lMatePriceMan") + n, x + 2, 45, 60, QStringLiteral("审核员:"));
    });
}

double PriceLabelNameSize(const QString& name, bool threeToARow)
{
    // 12 pt up to 20 bytes three to a row (26 two to a row), a point less for each two bytes more,
    // 8 pt beyond.
    const int bytes = gbk::byteLength(name);
    const int limit = threeToARow ? 20 : 26;
    // Three to a row, 25 bytes fail the limits 20, 22 and 24 and pass 26, giving 9 pt; 27 bytes
    // fall through to 8. Two to a row, 30 bytes give 10 pt.
    for (int size = 12; size > 8; --size)
        if (bytes <= limit + 2 * (12 - size))
            return size;
    return 8;
}

// ---- Printing price labels ----

void PrintPriceLabels(const PrintChoices& choices, const QString& style, const QString& sql, const QString& goodsId)
{
    // The style decides between one label and a sheet; the choice of two or three to a row matters
    // for sheets alone.
    const bool single = style.isEmpty() || style == QStringLiteral("样式一");
    const bool three = !choices.rbPrice_Two;
    const QString auditor = TMVarsFiles::ReadFirstLine(Setup.AppPath + QStringLiteral("MatePriceMan.emd"));
    TBuilderRow row;
    row.Builder = QStringLiteral("TDBVar.PrintPriceLabels");
    row.Right = QStringLiteral("WL");
    row.Empty = TEmptyRule::E0;
    row.Layout = single ? &PriceLabelLayout : three ? &PriceLblBatLayout : &PriceLbl2Layout;
    // Without a query the goods number is bound as a value. A query passed in is used as it
    // stands, with no bound values, so it must be complete and return the columns that the labels
    // read.
    if (sql.trimmed().isEmpty()) {
        row.OwnSql = QStringLiteral(
            " select Material_ID,SelfDef_No,Material_Name,MaterialUnit_Name,Material_Pattern,Create_Addr,Retail_Price,Job_Price "
            "from V_aMaterial where Material_ID=? ");
        row.OwnValues = {goodsId};
    } else {
        row.OwnSql = sql;
    }
    row.PaperCode = single ? QStringLiteral("C2") : QStringLiteral("A4");
    // Style, auditor and both flags are captured by value, so the callback does not depend on this
    // function's variables.
    row.Special = [single, three, style, auditor](TLayoutPrint& p) {
        p.PrinterTitle = single ? QStringLiteral("商品价格标签") : QStringLiteral("价签连续打印");
        TRptPos_F& f = TRptPos_F::Create(p);
        f.Auditor = auditor;
        if (single) {
            // With no rows the fields become empty texts instead of being read from a row that
            // does not exist.
            const bool any = p.Rows.count() > 0;
            auto field = [&p, any](const char* name) { return any ? p.Rows.text(0, QString::fromLatin1(name)) : QString(); };
            QString number = field("SelfDef_No");
            if (number.isEmpty())
                number = field("Material_ID");
            p.setText(QStringLiteral("lSelfDef_No"), number);
            p.setText(QStringLiteral("lMaterial_Name2"), field("Material_Name"));
            p.setText(QStringLiteral("lMaterialUnit_Name2"), field("MaterialUnit_Name"));
            p.setText(QStringLiteral("lMaterial_Pattern"), field("Material_Pattern"));
            p.setText(QStringLiteral("lCreate_Addr"), field("Create_Addr"));
            p.setText(QStringLiteral("lRetail_Price"),
                      any ? TMVarsFormat::FormatAmtPlain(p.Rows.number(0, QStringLiteral("Retail_Price"))) : QString());
            p.setText(QStringLiteral("lMatePriceMan"), auditor);
            // One label: the title band alone, printed once.
            p.Report.Data = nullptr;
            p.Report.OnNeedData = [](TReport&) { return false; };
            return true;
        }
        f.WithGenName = style == QStringLiteral("彩打(含通用名)");
        const int perRow = three ? 3 : 2;
        // Labels a page, 7 bands of three or 5 of two; the number must stay divisible by perRow
        // and within the 127 that qint8 holds.
        f.RowsPerPage = qint8(three ? 21 : 10);
        const int n = p.Rows.count();
        // Rounds up: 21 goods make one page, 22 make (22 + 20) / 21 = 2. No goods still count as
        // one page.
        f.PageCount = std::max(1, (n + f.RowsPerPage - 1) / f.RowsPerPage);
        // Counts the wholly empty bands. Five goods three to a row leave (21 - 5) / 3 = 5, the
        // division dropping the half-filled second band, whose rest the feed empties. A full last
        // page needs none; no goods give a whole page of empty bands.
        f.BlankRows = n > 0 && n % f.RowsPerPage == 0 ? 0 : (f.RowsPerPage - n % f.RowsPerPage) / perRow;
        // These stay out for the whole print, because fillPosition restores the places of titles
        // and frames alone.
        if (!three && p.Choices.cbNoneJobPrice)
            for (const char* label : {"lJob_Price60", "lJob_Price6", "lJob_Price70", "lJob_Price7"})
                p.moveOut(QString::fromLatin1(label));
        f.FeedLabelRows(three ? QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}
                              : QStringList{QStringLiteral("6"), QStringLiteral("7")});
        return true;
    };
    RunBuilder(row, choices, QString(), goodsId);
}

namespace {

// The settings a print dialog of the type would show, read without showing it.
std::optional<PrintChoices>& storedChoices()
{
    // Holds the settings from LoadStoredPrintSettings until the next PrintGoodsPriceLabels; empty
    // means none were loaded.
    static std::optional<PrintChoices> choices;
    return choices;
}

PrintChoices readStoredChoices(const QString& docType, const QString& docNo)
{
    // The dialog is created to load its settings and is never shown. The choices are copied out
    // before it is deleted, and the QPointer turns null should its owner delete it first.
    const QPointer<TBeginPrint_F> dlg = new TBeginPrint_F(FormRegistry::ownerWindow());
    dlg->EntrySetup(docType, QString(), docNo, QString());
    PrintChoices c = dlg->Choices();
    delete dlg.data();
    return c;
}

} // namespace

void LoadStoredPrintSettings(const QString& docType)
{
    storedChoices() = readStoredChoices(docType, QString());
}

void PrintGoodsPriceLabels(const QString& goodsId, const QString& style)
{
    // Loaded settings win, whatever document type they were read for; otherwise those of "价签" are
    // read now. They are copied into c before the slot is emptied, so the next print does not
    // reuse them by accident.
    PrintChoices c = storedChoices() ? *storedChoices() : readStoredChoices(QStringLiteral("价签"), goodsId);
    storedChoices().reset();
    // The stored settings were read with an empty number, so the goods number is put in here.
    c.DocNo = goodsId;
    PrintPriceLabels(c, style, QString(), goodsId);
}

} // namespace printing
