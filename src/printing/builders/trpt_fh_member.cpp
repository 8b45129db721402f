/*
 * Turns a TMemberStyle, a table of columns, labels and sizes, into a printed 销售出库单. MemberLayout
 * builds the report definition from it, and MemberBuilderRow packs that layout, the query columns
 * and the print-time step memberRules into a row for RunBuilder. At print time memberRules fills
 * the labels the layout made, plans the pages, computes the sums and then hooks up the rows, in
 * that order because the sums follow the plan. Both halves find the same items because the names
 * come from MemberName, a base plus the style number. The cell makers near the end return closures
 * that turn a data row into a cell's text.
 */
#include "printing/builders/trpt_fh_member.h"

#include <cmath>

#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/columntable.h"

namespace printing {

namespace {

// The salesman moved out of the printable area.
constexpr double kMemberSellerOut = -1000;

// A cell or label at its own size, keeping its face.
void memberFontSize(TReport& r, TReportItem& item, double size)
{
    // An item without its own font takes the report's font first, so that changing the size keeps
    // the face; on later rows the copy is already there and just the size changes.
    if (!item.OwnFont) {
        item.OwnFont = true;
        item.Font = r.Def.Font;
    }
    item.Font.Size = size;
}

// Layout and print time both get figure label names here, so they agree. Subtotal names are the
// base plus the style number; total names come from FHTotalLabels under the style number, and are
// empty when that has no entry.
QString memberFigureLabel(const TMemberStyle& s, TMemberFigure f, bool total)
{
    const TFHTotalLabels* totals = FHTotalLabels(QString::number(s.Style));
    switch (f) {
    case TMemberFigure::Num: return total ? (totals ? totals->Num : QString()) : s.name("lSumNumOut");
    case TMemberFigure::Amt: return total ? (totals ? totals->Amt : QString()) : s.name("lSumAmtOut");
    case TMemberFigure::Pieces: return total ? (totals ? totals->Pieces : QString()) : s.name("lSumJianNum");
    case TMemberFigure::None: break;
    }
    return {};
}

// The subtotal label of a figure, when a column of the member prints it.
QString memberSubtotal(const TMemberStyle& s, TMemberFigure f)
{
    // The first column with the figure is enough, as the name depends on the style and figure
    // alone. An empty result tells memberRules that there is no such subtotal.
    for (const TMemberColumn& c : s.Cols)
        if (c.Figure == f)
            return memberFigureLabel(s, f, false);
    return {};
}

void memberPlace(TReportDef& def, const QString& band, const TMemberPlace& place, const QString& pageNumber)
{
    TReportItem& i = AddLabel(def, band, place.Name, place.Left, place.Top, place.Width, place.Text, place.Align);
    // The label named as the page number becomes a system data item; it may stand in the head or
    // the foot, so both callers pass the name.
    if (place.Name == pageNumber)
        i.Kind = ItemKind::SysData;
    // A size of 0 or less leaves the label on the report's font.
    if (place.Size > 0) {
        i.OwnFont = true;
        i.Font = def.Font;
        i.Font.Size = place.Size;
    }
}

// The column table on the engine's model: headings and rules into a heading strip, cells and rules
// into the row; the strip then stands at the header band's foot.
void memberColumns(TReportDef& def, const TMemberStyle& s)
{
    TColumnTable table;
    for (const TMemberColumn& c : s.Cols) {
        TTableColumn t;
        t.Name = c.Cell;
        t.Heading = c.Heading;
        t.Edge = c.Edge;
        t.Align = c.Align;
        t.FontSize = c.FontSize;
        table.Columns << t;
    }
    // A scratch definition: the table writes headings and cells into its two bands, and the items
    // are then copied, renamed and moved into the member's real bands.
    TReportDef strip;
    strip.addBand(BandKind::ColumnHeader, QStringLiteral("h"), s.HeadingHeight);
    strip.addBand(BandKind::Detail, QStringLiteral("d"), s.DetailPx);
    table.declare(strip, QStringLiteral("h"), QStringLiteral("d"));
    // With a 120 px head and 24 px headings the strip starts at 96, so its foot meets the foot of
    // the header band.
    const double headingTop = s.HeadPx - s.HeadingHeight;
    TReportBand* head = def.band(s.name("PageHeaderBand"));
    TReportBand* detail = def.band(s.name("DetailBand"));
    for (TReportItem i : strip.Bands[0].Items) {
        i.Top += headingTop;
        // Vertical rules are named by position: one at left 99 in style 25 becomes lRuleH100_25.
        // Moving a column edge therefore renames its rule, and code that looks the rule up by name
        // must follow.
        if (i.Kind == ItemKind::Shape && i.Shape == ShapeKind::VertLine)
            i.Name = s.name(qPrintable(QStringLiteral("lRuleH%1").arg(i.Left + 1)));
        // Dropping the first six characters of a heading's name leaves the cell name, by which its
        // column is found. The column's HeadingName then replaces it, since the BeforePrint
        // handler looks headings up by that name.
        if (i.Kind == ItemKind::Label)
            if (const TMemberColumn* c = s.column(i.Name.mid(6)); c && !c->HeadingName.isEmpty())
                i.Name = c->HeadingName;
        i.WordWrap = i.Kind == ItemKind::Label;
        head->Items << i;
    }
    for (TReportItem i : strip.Bands[1].Items) {
        if (i.Kind == ItemKind::Shape && i.Shape == ShapeKind::VertLine)
            i.Name = s.name(qPrintable(QStringLiteral("lRuleD%1").arg(i.Left + 1)));
        // A rich text cell gets its own narrow font and wraps. With RichHeight set it is centred
        // in the row: 30 px in a 40 px row gives a top of 5. Otherwise it keeps the table's height
        // and top.
        if (const TMemberColumn* c = s.column(i.Name); c && c->Kind == TMemberCell::RichText) {
            i.Kind = ItemKind::RichText;
            i.WordWrap = true;
            i.OwnFont = true;
            i.Font = def.Font;
            i.Font.Name = QStringLiteral("Arial Narrow");
            i.Font.Size = 9;
            if (s.RichHeight > 0) {
                i.Height = s.RichHeight;
                i.Top = (s.DetailPx - s.RichHeight) / 2;
            }
        }
        detail->Items << i;
    }
}

// The footer: the page's subtotals, the totals with the amount in capital words under their
// columns, then the member's own labels and the tail note.
void memberFooter(TReportDef& def, const TMemberStyle& s)
{
    const QString foot = s.name("PageFooterBand");
    auto figure = [&](const QString& name, double left, double top, double width, Qt::Alignment align) {
        TReportItem& i = AddLabel(def, foot, name, left, top, width, QString(), align);
        if (s.FigureSize > 0) {
            i.OwnFont = true;
            i.Font = def.Font;
            i.Font.Size = s.FigureSize;
        }
    };
    AddLabel(def, foot, s.name("lSubCaption"), 4, 2, 150, QStringLiteral("本页小计"));
    AddLabel(def, foot, s.name("lTotalCaption"), 4, 20, 60, QStringLiteral("总计"));
    AddLabel(def, foot, s.name("lBigCaption"), 66, 20, 40, QStringLiteral("大写："));
    // left runs along the right edges of the columns passed so far, so Cols must be in
    // left-to-right order. firstFigure keeps the left edge of the first figure column, 0 meaning
    // none yet.
    double left = 0, firstFigure = 0;
    for (const TMemberColumn& c : s.Cols) {
        if (c.Figure != TMemberFigure::None) {
            if (firstFigure == 0)
                firstFigure = left;
            // Just the horizontal part of the column's alignment is taken over. A column from 100
            // to 160 gives figures from 102 to 158, 2 px clear of each rule.
            const Qt::Alignment align = c.Align & Qt::AlignHorizontal_Mask;
            figure(memberFigureLabel(s, c.Figure, false), left + 2, 2, c.Edge - left - 4, align);
            figure(memberFigureLabel(s, c.Figure, true), left + 2, 20, c.Edge - left - 4, align);
        }
        left = c.Edge;
    }
    // The capital amount ends 4 px before the first figure column, so the two don't overlap: a
    // column starting at 400 gives a width of 290, from 106 to 396. Without a figure column 400 is
    // assumed.
    figure(s.name("lOutBigAmt"), 106, 20, (firstFigure > 0 ? firstFigure : 400) - 110, Qt::AlignLeft);
    for (const TMemberPlace& place : s.Foot)
        memberPlace(def, foot, place, s.name("QRSysData2"));
    // left now holds the last column's edge, so the note spans the table less 2 px on each side.
    TReportItem& tail = AddLabel(def, foot, s.name("lTailSHD"), 2, s.TailTop, left - 4);
    tail.Kind = ItemKind::RichText;
    tail.WordWrap = true;
    // The note takes the rest of the footer: a 80 px footer with the note at 40 leaves 38. The
    // floor of 17 px keeps a usable height in a short footer.
    tail.Height = std::max(17.0, s.FootPx - s.TailTop - 2);
}

// Steps 6 to 13 of a member and its rows.
bool memberRules(TLayoutPrint& p, const TMemberStyle& s)
{
    // Runs as the builder row's Special. A false result, from the page plan or the member's own
    // step, returns before the row feed is set up.
    const PrintChoices& c = p.Choices;
    TReport& r = p.Report;
    TRpt_FH_F& form = TRpt_FH_F::Create(p);

    // The salesman.
    const QString seller = s.name("lCo_Seller");
    // The text is set in either case, and a hidden salesman is then moved far left instead of
    // being removed, so the item can still be found by name. Always overrides both the system
    // setting and the dialog's hide box.
    if (s.Seller != TSellerRule::None) {
        const bool shown = s.Seller == TSellerRule::Always || (SysPara.ViewSeller == QLatin1String("Y") && !c.cbHideRptSeller);
        p.setText(seller, s.SellerCaption + p.text(QStringLiteral("Co_Seller")));
        if (!shown)
            if (TReportItem* i = r.item(seller))
                i->Left = kMemberSellerOut;
    }
    // The own unit's telephone (and fax), the unit bound.
    if (s.OwnPhone != TOwnPhone::None) {
        // value() gives an empty string past the end of the list, so a unit that isn't found
        // prints the captions alone.
        const QStringList unit = SideLookup(QStringLiteral("select Tel,Fax  from cComUnit where ComUnit_ID=? "),
                                            {TDBVarUnit::CurComUnit_ID});
        p.setText(s.name("lComTel"), QStringLiteral("公司电话：") + unit.value(0) +
                                         (s.OwnPhone == TOwnPhone::TelFax ? QStringLiteral(" 传真：") + unit.value(1) : QString()));
    }
    // The tail note: its own line breaks give several lines.
    if (TReportItem* tail = r.item(s.name("lTailSHD"))) {
        // The layout's text is dropped first, so that the note stands alone. Carriage returns are
        // taken out so that a CR-LF counts as one break.
        tail->Text.clear();
        AddRichTextLine(*tail, QString(c.eTail).remove(QLatin1Char('\r')));
    }

    // Page length and plan; the sums by the member's key; page number and count.
    int rows = 0;
    // On continuous paper rows stays 0 and the page length isn't touched here. Otherwise a length
    // listed for the typed row count must be set before PlanPages, which fits the rows to the page
    // as it stands; an unlisted count keeps the current length.
    if (!c.cbLinkPage) {
        rows = TMVarsFormat::SafeStrToInt(c.eRowCount_Max);
        if (s.Lengths.contains(rows))
            r.Page().LengthMm = s.Lengths.value(rows);
    }
    const QString sumNum = memberSubtotal(s, TMemberFigure::Num), sumAmt = memberSubtotal(s, TMemberFigure::Amt);
    QStringList subtotals;
    for (const QString& l : {sumNum, sumAmt})
        if (!l.isEmpty())
            subtotals << l;
    // Must come before the sums and the page count text below, since both use the pages planned
    // here.
    if (!form.PlanPages(rows, subtotals))
        return false;
    // The key is the style number, the same one memberFigureLabel used to name the total labels,
    // so the totals land on the labels the footer made.
    form.ComputePageTotals(QString::number(s.Style));
    // A document without an amount (service items only) still reads "零元整" in capital words.
    if (!PrnInfor.NonePrice && form.PageSums.total(QStringLiteral("amt")) == 0)
        p.setText(s.name("lOutBigAmt"), QStringLiteral("零元整"));
    form.BindSubtotals(sumNum, sumAmt, memberSubtotal(s, TMemberFigure::Pieces));
    form.BindPageNumber(s.name("QRSysData2"));
    if (s.PageCount)
        p.setText(s.name("lOutPageCount"), pageCountText(form.PageCount));

    // The member's own step comes after the common labels and sums, so it can read the sums and
    // overwrite texts.
    if (s.Special && !s.Special(p, form))
        return false;

    // The goods-word headings as the report starts; then the rows.
    const QList<TMemberColumn> cols = s.Cols;
    const auto own = s.BeforePrint;
    // The columns and the member's handler are captured by value, so nothing here depends on s
    // staying alive. This assignment replaces a handler set on the report earlier, for example in
    // Special; a member's handler belongs in TMemberStyle::BeforePrint, which runs after the
    // headings are set and can change them.
    r.BeforePrint = [cols, own](TReport& rep) {
        for (const TMemberColumn& col : cols)
            if (!col.GoodsWord.isEmpty())
                if (TReportItem* i = rep.item(col.HeadingName))
                    i->Text = SysPara.GoodsTitle + col.GoodsWord;
        if (own)
            own(rep);
    };
    form.FeedRows(
        [cols](TLayoutPrint& lp, int row) {
            for (const TMemberColumn& col : cols) {
                TReportItem* i = lp.Report.item(col.Cell);
                if (!i)
                    continue;
                // A column without a Value prints blank; an item missing from the layout was
                // skipped above.
                const QString text = col.Value ? col.Value(lp, row) : QString();
                if (i->Kind == ItemKind::RichText) {
                    i->Text.clear();
                    AddRichTextLine(*i, text);
                } else {
                    i->Text = text;
                }
                // The same item serves each row, so the size is set both ways; otherwise one long
                // text would leave the later rows small. With a limit of 40, 39 bytes print at 9
                // and 40 already at 7.
                if (col.ShrinkLimit > 0)
                    memberFontSize(lp.Report, *i, RichTextBytes(i->Text) < col.ShrinkLimit ? 9 : 7);
            }
        },
        [cols](TLayoutPrint& lp) {
            // Just the cells are emptied; the rules in the band are left alone, so blank rows keep
            // the grid.
            for (const TMemberColumn& col : cols)
                lp.setText(col.Cell, QString());
        });
    return true;
}

} // namespace

// MemberName("lTitleOut", 25) gives lTitleOut_25. The base is read as Latin-1, so it must be plain
// ASCII.
QString MemberName(const char* base, int style) { return QString::fromLatin1(base) + QLatin1Char('_') + QString::number(style); }

QString TMemberStyle::name(const char* base) const { return MemberName(base, Style); }

// The paper is in millimetres, the band heights in pixels. A richPx of 0 leaves rich text cells at
// the height the column table gives them.
void TMemberStyle::setPaper(double widthMm, double lengthMm, double headPx, double detailPx, double footPx, double richPx)
{
    WidthMm = widthMm;
    LengthMm = lengthMm;
    HeadPx = headPx;
    DetailPx = detailPx;
    FootPx = footPx;
    RichHeight = richPx;
}

// The pointer refers into Cols, so it holds only until that list changes; nullptr when no column
// has the cell name.
const TMemberColumn* TMemberStyle::column(const QString& cell) const
{
    for (const TMemberColumn& c : Cols)
        if (c.Cell == cell)
            return &c;
    return nullptr;
}

// The three bands are added before anything is placed, because memberColumns uses the head and
// detail bands without checking that they exist. The member's own Layout runs last, so it can
// adjust finished items.
TReportDef MemberLayout(const TMemberStyle& s)
{
    TReportDef def = DocumentPage(s.name("QuickRepOut"), QStringLiteral("销售出库单"), 2, 2, 11, 10);
    def.Page.WidthMm = s.WidthMm;
    def.Page.LengthMm = s.LengthMm;
    def.Font.Size = 9;
    const QString head = s.name("PageHeaderBand");
    def.addBand(BandKind::PageHeader, head, s.HeadPx);
    def.addBand(BandKind::Detail, s.name("DetailBand"), s.DetailPx);
    def.addBand(BandKind::PageFooter, s.name("PageFooterBand"), s.FootPx);
    // The last column's edge is the table's width, over which the title is set; 600 stands in when
    // there are no columns.
    const double width = s.Cols.isEmpty() ? 600 : s.Cols.last().Edge;
    AddTitle(def, head, s.name("lTitleOut"), 0, width, QStringLiteral("销售出库单"), 15);
    for (const TMemberPlace& place : s.Head)
        memberPlace(def, head, place, s.name("QRSysData2"));
    memberColumns(def, s);
    memberFooter(def, s);
    if (s.Layout)
        s.Layout(def);
    return def;
}

TBuilderRow MemberBuilderRow(const TMemberStyle& s)
{
    TBuilderRow row;
    row.Builder = QStringLiteral("TZlVar.PrintOutStyle") + QString::number(s.Style);
    row.Right = QStringLiteral("B2");
    // Layout and Special each hold a copy of the style, so the row can outlive the caller's s.
    row.Layout = [s] { return MemberLayout(s); };
    row.Query = TQueryForm::B;
    row.Columns = s.Columns;
    // The sums keep the plain field names as aliases, so cell makers read PerOut_Num like any
    // other column. That is why the MemberList functions don't name these two.
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"), QStringLiteral("sum(CurOut_Amt) as CurOut_Amt")};
    row.Empty = TEmptyRule::E0;
    row.Captions = s.Captions;
    row.TitleLabel = s.name("lTitleOut");
    row.StockInTitle = false;
    row.Title = s.Title;
    row.LogoHeadBand = s.name("PageHeaderBand");
    row.LogoFootBand = s.name("PageFooterBand");
    row.UsesRowsPerPage = [](const PrintChoices& ch) { return !ch.cbLinkPage; };
    row.Special = [s](TLayoutPrint& p) { return memberRules(p, s); };
    row.Output = TOutputRule::O1;
    row.PaperCode = QStringLiteral("Custom");  // the custom page stays as built
    return row;
}

TLayoutPrint* PrintMember(const TMemberStyle& s, const PrintChoices& c, const QString& docNo)
{
    return RunBuilder(MemberBuilderRow(s), c, QString(), docNo);
}

// ---- Cell values ----

TMemberValue MemberText(const char* field, bool trimmed)
{
    // The name is copied into a QString that the closures capture, so the caller's pointer isn't
    // kept.
    const QString f = QString::fromLatin1(field);
    if (trimmed)
        return [f](const TLayoutPrint& p, int row) { return p.text(f, row); };
    // String fields are returned exactly as stored, leading and trailing spaces included; other
    // types go through FieldText.
    return [f](const TLayoutPrint& p, int row) {
        const QVariant v = p.Rows.value(row, f);
        return v.typeId() == QMetaType::QString ? v.toString() : FieldText(p.Rows, row, f);
    };
}

TMemberValue MemberLineNo()
{
    // Rows count from 0, so the first line prints 1. The same index reads p.Rows in the other cell
    // makers, so the numbers run on across pages.
    return [](const TLayoutPrint&, int row) { return QString::number(row + 1); };
}

TMemberValue MemberQuantity()
{
    return [](const TLayoutPrint& p, int row) { return TMVarsFormat::FormatNum(p.Rows.number(row, QStringLiteral("PerOut_Num"))); };
}

TMemberValue MemberPrice(const char* field)
{
    const QString f = QString::fromLatin1(field);
    return [f](const TLayoutPrint& p, int row) { return maskedPrice(TMVarsFormat::FormatAmtPlain(p.Rows.number(row, f))); };
}

// Counts whole packs without the sign: 25 or -25 in packs of 10 both give 2, the loose 5 being
// dropped. A pack size of 0 or below gives 0, which also avoids the division.
double MemberPieceCount(double num, double pack) { return pack > 0 ? std::trunc(std::fabs(num) / pack) : 0; }

TMemberValue MemberPieces()
{
    return [](const TLayoutPrint& p, int row) {
        const double pack = p.Rows.number(row, QStringLiteral("Pack_Num"));
        // A pack size of 0 prints blank rather than a count of zero.
        return pack == 0 ? QString()
                         : TMVarsFormat::FormatNum(MemberPieceCount(p.Rows.number(row, QStringLiteral("PerOut_Num")), pack));
    };
}

TMemberPlace MemberPlaceAt(const char* base, int style, double left, double top, double width, const QString& text)
{
    return {MemberName(base, style), left, top, width, text};
}

TCaptionSpec MemberCaption(const char* base, int style, const char* caption, const char* field)
{
    // The caption is read as UTF-8 because it may be Chinese; the label and field names are plain
    // ASCII.
    return {MemberName(base, style), QString::fromUtf8(caption), QString::fromLatin1(field)};
}

TMemberColumn MemberGoods(TMemberColumn c, const QString& heading, const char* word)
{
    // Both parts are needed later: BeforePrint finds the heading by HeadingName and rebuilds its
    // text from GoodsWord, skipping columns whose word is empty. Heading holds the same text for
    // the layout.
    c.HeadingName = heading;
    c.GoodsWord = QString::fromUtf8(word);
    c.Heading = SysPara.GoodsTitle + c.GoodsWord;
    return c;
}

TMemberValue MemberFixed(const QString& text)
{
    // Prints the same text on each data row; blank filler rows are still cleared.
    return [text](const TLayoutPrint&, int) { return text; };
}

QStringList MemberListA()
{
    return {"Material_ID", "SelfDef_No", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Client_ID2", "Client_Name",
            "PerOut_Date", "StorePos_Name", "OutBase_No", "Invoice_No", "OutRemark", "TrafficMode_Name", "Co_Seller",
            "Row_Remark", "Out_UnitPrice", "Post_Addr", "Tel", "Out_Name", "Gen_Name", "RefPrice", "Pack_Num", "Create_Addr",
            "Batch_No", "Valid_Date", "Authorize_No", "Face_Quali", "MediFlow_Code"};
}

QStringList MemberListB() { return MemberListA() << "linkMan_Name" << "oBizType_Name" << "Check_Man" << "Keep_Man"; }

QStringList MemberListC()
{
    // CertValidDate goes right after MediFlow_Code, ahead of the names MemberListB adds. If
    // MediFlow_Code left MemberListA, indexOf would give -1 and the field would move to the front.
    QStringList c = MemberListB();
    c.insert(c.indexOf(QStringLiteral("MediFlow_Code")) + 1, QStringLiteral("CertValidDate"));
    return c;
}

} // namespace printing
