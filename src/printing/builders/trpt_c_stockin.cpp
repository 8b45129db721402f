/*
 * Builds and prints the stock-in slips in four styles: 9, 10, 11 and the price adjustment. Each
 * entry point passes its style to printInStyle, which describes the print job as a TBuilderRow and
 * hands it to RunBuilder. That row calls back into CStockInLayout for the bands and labels, and
 * into inRules for texts, page plan, sums and row feeding. Layout and rules share no label
 * pointers; they meet through label names made from a base name and the style's suffix, so both
 * must build a name the same way. The two static tables, one for styles and one for columns, are
 * indexed by the numeric value of TCInStyle.
 */
#include "printing/builders/trpt_c_stockin.h"

#include <array>
#include <cmath>

#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/builders/trpt_c_f.h"
#include "printing/builders/trpt_fh_f.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// Pixel heights of the three bands and the top of the heading strip inside the page header. The
// strip runs from 58 to 87. The footer has to hold the tail, which starts at 80 and is 40 high, so
// it ends at 120 of 123.
constexpr double kInHeadPx = 87, kInDetailPx = 24, kInFootPx = 123, kInHeadingTop = 58;
// Millimetres: the layout uses it as the page length, and CStockInLength passes it to
// perPageTableLength along with its table.
constexpr int kInDesignLength = 92;

// The reports of the four styles.
struct InStyleSpec {
    const char* Report;
    // SumInPages rebuilds the suffix from this key, so for every style except 9 the suffix must be
    // an underscore followed by the key.
    const char* Key;
    const char* Suffix;  // of every label name
    double WidthMm;
    const char* Title;   // design caption
    const char* Paper;   // the preview's paper code
    const char* Builder;
    // A full label name with its suffix already in it, because style 10 has a different base name.
    // It must not go through inName.
    const char* Tail;
};

const InStyleSpec& inSpec(TCInStyle style)
{
    // The order must match the values of TCInStyle, starting at zero, because the style is cast
    // straight to an index. A new style needs a row here, and a further entry in each of the
    // per-style arrays of InColumn.
    static const std::array<InStyleSpec, 4> specs = {{
        {"QuickRep_RKD", "9", "", 297, "入库单", "297", "TZlVar.PrintInStyle9", "lTailSHD"},
        {"QuickRepIn_10", "10", "_10", 297, "进货单", "297", "TZlVar.PrintInStyle10", "lTailIn_10"},
        {"QuickRepIn_11", "11", "_11", 381, "入库单", "381", "TZlVar.PrintInStyle11", "lTailSHD_11"},
        {"QuickRepIn_TJ", "TJ", "_TJ", 381, "入库调价单", "381", "TZlVar.PrintInPriceAdjust", "lTailSHD_TJ"},
    }};
    return specs[size_t(style)];
}

// A name on a style's report: the base name with the style's suffix.
QString inName(TCInStyle style, const char* base)
{
    return QString::fromLatin1(base) + QString::fromLatin1(inSpec(style).Suffix);
}

// Says which value a column shows, not which cell it is. Two table rows may share a value, as the
// plain and the "调后" price do, and Blank marks columns printed with a heading but no value.
enum class InCol { GoodsNo, Name, Gen, Reagent, Pattern, Unit, Num, Price, Amt, OldPrice, OldAmt, Retail, Maker, Batch,
                   Valid, Authorize, Pieces, CreateDate, Conclude, Blank };

// One column table for the four reports: a column's value, its cell (base name), and per style
// (9, 10, 11, price adjustment) its width in pixels (0: not on that report), its heading label
// (empty: "lHead" + the cell) and heading text (empty: set as the report starts).
struct InColumn {
    InCol Col;
    // The style's suffix is added to this, whereas the names in HeadingName are used exactly as
    // written.
    const char* Cell;
    std::array<double, 4> Width;
    std::array<const char*, 4> HeadingName;
    std::array<const char*, 4> Heading;
    Qt::Alignment Align = Qt::AlignLeft;
};

const QList<InColumn>& inColumns()
{
    // The order of the rows is the left-to-right order on paper. The maker is listed twice because
    // style 10 wants it right after the name and the others want it after the amounts; only one of
    // the two rows has a width in any given style, so the cell name stays unique on a report. Each
    // style also has exactly one Num and one Amt column, which the footer relies on to place its
    // sums.
    static const QList<InColumn> columns = {
        {InCol::GoodsNo, "lMaterial_ID", {70, 0, 70, 70}, {"QRLabel10", "", "lMateID_11", "lMateID_TJ"}, {"", "", "", ""}},
        {InCol::Name, "lMaterial_Name", {100, 200, 120, 120}, {"QRLabel12", "", "lMateName_11", "lMateName_TJ"},
         {"药品名称", "药品名称", "药品名称", "药品名称"}},
        {InCol::Maker, "lCreate_Addr", {0, 170, 0, 0}, {"", "", "", ""}, {"", "产地", "", ""}},
        {InCol::Gen, "lGen_Name", {70, 0, 80, 80}, {"QRLabel4", "", "lGen_11", "lGen_TJ"}, {"商品名", "", "商品名", "商品名"}},
        {InCol::Reagent, "lReagentType_Name", {0, 0, 50, 50}, {"", "", "", ""}, {"", "", "剂型", "剂型"}},
        {InCol::Pattern, "lMaterial_Pattern", {65, 90, 70, 70}, {"QRLabel13", "", "lPattern_11", "lPattern_TJ"},
         {"药品规格", "规格", "药品规格", "药品规格"}},
        {InCol::Unit, "lMaterialUnit_Name", {36, 40, 36, 36}, {"", "", "", ""}, {"单 位", "单位", "单 位", "单 位"},
         Qt::AlignHCenter},
        {InCol::Num, "lIn_Num", {50, 60, 50, 50}, {"", "", "QRLabel78", ""}, {"数量", "数量", "数量", "数量"}, Qt::AlignRight},
        {InCol::Price, "lUnit_Price", {55, 65, 55, 0}, {"", "", "", ""}, {"单价", "单价", "单价", ""}, Qt::AlignRight},
        {InCol::OldPrice, "lOldIn_Price", {0, 0, 0, 60}, {"", "", "", ""}, {"", "", "", "单价"}, Qt::AlignRight},
        {InCol::Amt, "lIn_Amt", {65, 75, 65, 0}, {"", "", "", ""}, {"金额", "金额", "金额", ""}, Qt::AlignRight},
        {InCol::OldAmt, "lOldIn_Amt", {0, 0, 0, 70}, {"", "", "", ""}, {"", "", "", "金额"}, Qt::AlignRight},
        {InCol::Retail, "lRetail_Price", {0, 65, 0, 0}, {"", "", "", ""}, {"", "零售价", "", ""}, Qt::AlignRight},
        {InCol::Maker, "lCreate_Addr", {90, 0, 100, 100}, {"", "", "", ""}, {"生产厂家", "", "生产厂家", "生产厂家"}},
        {InCol::Batch, "lBatch_No", {60, 80, 65, 65}, {"", "", "", ""}, {"产品批号", "批号", "产品批号", "产品批号"}},
        {InCol::Valid, "lValid_Date", {72, 80, 65, 65}, {"", "", "", ""}, {"有效期至", "有效期", "有效期至", "有效期至"}},
        {InCol::Authorize, "lAuthorize_No", {85, 0, 90, 90}, {"", "", "", ""}, {"批准文号", "", "批准文号", "批准文号"}},
        {InCol::Price, "lNewUnit_Price", {0, 0, 0, 60}, {"", "", "", ""}, {"", "", "", "调后单价"}, Qt::AlignRight},
        {InCol::Amt, "lNewIn_Amt", {0, 0, 0, 70}, {"", "", "", ""}, {"", "", "", "调后金额"}, Qt::AlignRight},
        {InCol::Pieces, "lJian_Num", {0, 50, 0, 0}, {"", "", "", ""}, {"", "件数", "", ""}, Qt::AlignRight},
        {InCol::Blank, "lPackSpec", {0, 0, 50, 0}, {"", "", "", ""}, {"", "", "包装 规格", ""}},
        {InCol::Blank, "lPieceSum", {0, 0, 40, 0}, {"", "", "", ""}, {"", "", "总件数", ""}},
        {InCol::Blank, "lOddNum", {0, 0, 40, 0}, {"", "", "", ""}, {"", "", "零散数", ""}},
        {InCol::Blank, "lSample", {36, 0, 40, 0}, {"", "", "", ""}, {"抽样 数量", "", "抽样 数量", ""}},
        {InCol::CreateDate, "lCreateDate", {36, 0, 70, 0}, {"", "", "QRLabel90", ""}, {"包装 标识", "", "包装标识", ""}},
        {InCol::Blank, "lFace", {36, 0, 54, 0}, {"", "", "QRLabel91", ""}, {"外观 质量", "", "外观质量", ""}},
        {InCol::Blank, "lQuality", {36, 0, 40, 0}, {"", "", "", ""}, {"质量 状况", "", "质量 状况", ""}},
        {InCol::Conclude, "lConclude", {36, 0, 40, 60}, {"", "", "", ""}, {"验收 结论", "", "验收 结论", "验收记录"}},
        {InCol::Blank, "lStoreCond", {36, 0, 40, 0}, {"", "", "", ""}, {"存储 条件", "", "存储 条件", ""}},
    };
    return columns;
}

// The columns of a style, in order.
QList<const InColumn*> styleColumns(TCInStyle style)
{
    // The pointers lead into the static table, which is constant once built, so they stay valid
    // for as long as the program uses them.
    QList<const InColumn*> on;
    for (const InColumn& c : inColumns())
        if (c.Width[size_t(style)] > 0)
            on << &c;
    return on;
}

QString headingName(TCInStyle style, const InColumn& c)
{
    // On style 9 the name column gives "QRLabel12" from the table. On style 11 the unit column has
    // no name there, so it becomes "lHead" + "lMaterialUnit_Name" + "_11".
    const char* name = c.HeadingName[size_t(style)];
    return *name ? QString::fromLatin1(name) : QStringLiteral("lHead") + inName(style, c.Cell);
}

// A quantity; a price or amount, empty without prices.
QString inQuantityText(double value) { return TMVarsFormat::FormatNum(value); }
// This and inQuantityText are also the formatters of the page subtotals and grand totals, so cells
// and sums are rounded and masked alike.
QString inAmountText(double value) { return maskedPrice(TMVarsFormat::FormatAmt(value)); }

// The value of a column on a line.
QString inValue(InCol col, const TLayoutPrint& p, int row, TCInStyle style)
{
    // Both helpers read a field of the given data row, one as text and one as a number.
    auto text = [&](const char* f) { return p.text(QString::fromLatin1(f), row); };
    auto num = [&](const char* f) { return p.Rows.number(row, QString::fromLatin1(f)); };
    switch (col) {
    // The same setting picks the heading of this column in inRules, so number and heading change
    // together.
    case InCol::GoodsNo: return text(SysPara.PrnSelfDefNo == QLatin1String("Y") ? "SelfDef_No" : "Material_ID");
    case InCol::Name: return text("Material_Name");
    case InCol::Gen: return text("Gen_Name");
    case InCol::Reagent: return text("ReagentType_Name");
    case InCol::Pattern: return text("Material_Pattern");
    case InCol::Unit: return text("MaterialUnit_Name");
    case InCol::Num: return TMVarsFormat::FormatNum(num("In_Num"));
    case InCol::Price: return inAmountText(num("Unit_Price"));
    case InCol::Amt: return inAmountText(num("In_Amt"));
    case InCol::Retail: return inAmountText(num("Retail_Price"));
    case InCol::OldPrice: return maskedPrice(TMVarsFormat::FormatAmtPlain(num("OldIn_Price")));
    // The old amount is worked out from the old price and the quantity, not read from a field: 2.5
    // at a quantity of 4 gives 10.
    case InCol::OldAmt: return maskedPrice(TMVarsFormat::FormatAmtPlain(num("OldIn_Price") * num("In_Num")));
    case InCol::Maker: return text("Create_Addr");
    case InCol::Batch: return text("Batch_No");
    case InCol::Valid: return text("Valid_Date");
    case InCol::Authorize: return text("Authorize_No");
    // Whole packs only, without regard to sign: a quantity of -25 at 10 per pack gives 2, and the
    // 5 left over are dropped. A pack size of zero or less leaves the cell empty, which also
    // avoids the division.
    case InCol::Pieces: {
        const double pack = num("Pack_Num");
        return pack > 0 ? TMVarsFormat::FormatNum(std::trunc(std::fabs(num("In_Num")) / pack)) : QString();
    }
    // Style 9 has this column too, under the heading "包装 标识", but there it prints empty.
    case InCol::CreateDate: return style == TCInStyle::Loose11 ? text("Create_Date") : QString();
    case InCol::Conclude: return p.Choices.cbConcludeNull ? QString() : QStringLiteral("合格");
    case InCol::Blank: break;
    }
    // Reached by the Blank columns, whose cells are thus set to empty text on each row.
    return {};
}

// The manufacturer's font: the rich text measured with the line break ending it (GBK bytes).
double makerSize(TCInStyle style, const QString& text)
{
    // Style 10 gives this column 170 pixels against 90 or 100 on the others, hence its higher
    // limit: 24 bytes still print at 9 pt and 25 at 7 pt, while elsewhere the change comes between
    // 16 and 17.
    const int bytes = RichTextBytes(text);
    if (style == TCInStyle::Purchase10)
        return bytes < 25 ? 9 : 7;
    return bytes <= 16 ? 9 : 7;
}

// Adds a line without a name, so it can't be looked up later. The returned reference points into
// the band's item list; use it before appending to that band again, since the list may move its
// items.
TReportItem& inRule(TReportDef& def, const QString& band, ShapeKind kind, double left, double top, double width, double height)
{
    TReportItem r = makeItem(ItemKind::Shape, QString(), left, top, width, height);
    r.Shape = kind;
    def.band(band)->Items.append(r);
    return def.band(band)->Items.last();
}

} // namespace

// The key goes to SumInPages, which turns it back into the label suffix.
QString CStockInKey(TCInStyle style) { return QString::fromLatin1(inSpec(style).Key); }
QString CStockInSuffix(TCInStyle style) { return QString::fromLatin1(inSpec(style).Suffix); }

int CStockInLength(int rowsPerPage)
{
    // Pairs of rows per page and table length: 5 rows go with 72, 10 with 84. Counts that are not
    // listed, such as 9, are left to perPageTableLength. The function is handed to
    // PlanByLengthTable in inRules.
    static const QMap<int, int> k = {{2, 66}, {3, 68}, {4, 70}, {5, 72}, {6, 74}, {7, 77}, {8, 80}, {10, 84}, {17, 100}};
    return perPageTableLength(rowsPerPage, k, kInDesignLength);
}

// Builds the empty form for a style. Labels given no text here are filled by the captions in
// printInStyle or by inRules, which find them by name, so renaming one means changing it in both
// places.
TReportDef CStockInLayout(TCInStyle style)
{
    const InStyleSpec& s = inSpec(style);
    const size_t si = size_t(style);
    auto n = [style](const char* base) { return inName(style, base); };
    const QString title = QString::fromUtf8(s.Title);
    TReportDef def = DocumentPage(QString::fromLatin1(s.Report), title, 2, 2, 9.5, 9);
    def.Page.WidthMm = s.WidthMm;
    def.Page.LengthMm = kInDesignLength;
    def.Font.Size = 9;
    const QString head = n("PageHeaderBandIn"), detail = n("DetailBandIn"), foot = n("PageFooterBandIn");
    def.addBand(BandKind::PageHeader, head, kInHeadPx);
    def.addBand(BandKind::Detail, detail, kInDetailPx);
    def.addBand(BandKind::PageFooter, foot, kInFootPx);
    // The 18.5 is the sum of the 9.5 and 9 passed to DocumentPage above, so they should change
    // together. A 297 mm style leaves 278.5 mm. The header and signature labels are placed as
    // fractions of this width, while the column table uses its own pixel widths.
    const double width = (s.WidthMm - 18.5) * def.PixelsPerMm;

    // Header: title, page number and count, the document's captions in two lines.
    AddTitle(def, head, n("lTitleIn"), 0, width, title, 15);
    // The label is created like any other and then switched to a system field; BindPageNumber in
    // inRules attaches the page number to it.
    AddLabel(def, head, n("QRSysDataIn"), width - 160, 4, 80, QString(), Qt::AlignRight).Kind = ItemKind::SysData;
    AddLabel(def, head, n("lInPageCount"), width - 78, 4, 76);
    const double w = width;
    if (style == TCInStyle::Purchase10) {
        AddLabel(def, head, n("lComName"), 2, 22, 0.4 * w);
        AddLabel(def, head, n("QRLabelDept"), 0.42 * w, 22, 0.2 * w, QStringLiteral("部门："));
        AddLabel(def, head, n("lIn_Date"), 0.72 * w, 22, 0.28 * w - 2);
        AddLabel(def, head, n("lInWare_No"), 0.72 * w, 39, 0.28 * w - 2);
    } else {
        AddLabel(def, head, n("lSupplier"), 2, 22, 0.3 * w);
        AddLabel(def, head, n("lSupplier_ID"), 0.31 * w, 22, 0.2 * w);
        AddLabel(def, head, n("lStorePos_Name"), 0.52 * w, 22, 0.19 * w);
        AddLabel(def, head, n("lIn_Date"), 0.72 * w, 22, 0.28 * w - 2);
        AddLabel(def, head, n("lBuy_Man"), 2, 39, 0.3 * w);
        AddLabel(def, head, n("lInWare_No"), 0.31 * w, 39, 0.2 * w);
        if (style == TCInStyle::PriceAdjust)
            AddLabel(def, head, n("lHead_No"), 0.52 * w, 39, 0.19 * w);
    }

    // The column table: headings of up to two lines over the cells; the manufacturer a rich text.
    QList<TColumnSpec> columns;
    // x starts at the left edge of the table and ends at its right edge. The positions of the
    // quantity and amount columns are kept on the way, so that the sums in the footer stand under
    // them.
    double x = 2, numLeft = 0, numWidth = 0, amtLeft = 0, amtWidth = 0;
    for (const InColumn* c : styleColumns(style)) {
        const double cw = c->Width[si];
        columns << TColumnSpec{headingName(style, *c), QString::fromUtf8(c->Heading[si]), n(c->Cell), QString(), cw,
                               c->Align | Qt::AlignVCenter, QString(), QString()};
        // On style 9 the columns before the quantity take 70 + 100 + 70 + 65 + 36 pixels, so
        // numLeft is 2 + 341 = 343.
        if (c->Col == InCol::Num)
            numLeft = x, numWidth = cw;
        // On the price adjustment this matches the adjusted amount, since the old amount has a
        // value of its own, OldAmt.
        if (c->Col == InCol::Amt)
            amtLeft = x, amtWidth = cw;
        x += cw;
    }
    AddColumns(def, head, kInHeadingTop, detail, 2, columns);
    // The heading items exist only after AddColumns, so they are stretched here: top 59 and height
    // 27, enough for two lines. Headings such as "抽样 数量" contain a space where the wrap can break
    // them.
    for (const TColumnSpec& c : columns) {
        TReportItem* h = def.item(c.HeadingName);
        h->Top = kInHeadingTop + 1;
        h->Height = kInHeadPx - kInHeadingTop - 2;
        h->WordWrap = true;
        h->Alignment = Qt::AlignCenter;
    }
    // The row feeder checks this kind to decide how to write the cell. The lookup works for every
    // style because each has one maker column.
    def.item(n("lCreate_Addr"))->Kind = ItemKind::RichText;

    // Footer: the page's subtotals and the totals in a ruled box; signatures, remark and tail.
    const double right = x;
    // The box follows the column table, not the page width: on style 9 the columns add up to 1034,
    // so the right edge is at 1036. The line at 38 closes it below the two text rows at 2 and 20.
    inRule(def, foot, ShapeKind::HorzLine, 2, 0, right - 2, 2);
    inRule(def, foot, ShapeKind::HorzLine, 2, 38, right - 2, 2);
    inRule(def, foot, ShapeKind::VertLine, 1, 0, 2, 38);
    inRule(def, foot, ShapeKind::VertLine, right - 1, 0, 2, 38);
    AddLabel(def, foot, n("QRLabelPageSum"), 4, 2, 150, QStringLiteral("本页小计"));
    AddLabel(def, foot, n("lSumNumIn"), numLeft + 2, 2, numWidth - 4, QString(), Qt::AlignRight);
    AddLabel(def, foot, n("lSumAmtIn"), amtLeft + 2, 2, amtWidth - 4, QString(), Qt::AlignRight);
    AddLabel(def, foot, n("QRLabelTotal"), 4, 20, 40, QStringLiteral("总计"));
    AddLabel(def, foot, n("QRLabelBig"), 46, 20, 40, QStringLiteral("大写："));
    // Starts at 86 and takes numLeft - 90, so it ends 4 pixels before the quantity column: on
    // style 9 it is 253 wide and ends at 339.
    AddLabel(def, foot, n("lInBigAmt"), 86, 20, numLeft - 90);
    AddLabel(def, foot, n("lTotalSumNumIn"), numLeft + 2, 20, numWidth - 4, QString(), Qt::AlignRight);
    AddLabel(def, foot, n("lTotalSumAmtIn"), amtLeft + 2, 20, amtWidth - 4, QString(), Qt::AlignRight);
    switch (style) {
    case TCInStyle::Purchase10:
        AddLabel(def, foot, n("lRptManIn"), 2, 44, 0.24 * w);
        AddLabel(def, foot, n("lIn_Name"), 0.25 * w, 44, 0.24 * w);
        AddLabel(def, foot, n("QRLabelSender"), 0.5 * w, 44, 0.24 * w, QStringLiteral("发货员"));
        AddLabel(def, foot, n("QRLabelCheck"), 0.75 * w, 44, 0.24 * w, QStringLiteral("复核员："));
        break;
    case TCInStyle::Loose11:
        AddLabel(def, foot, n("lRptManIn"), 2, 44, 0.15 * w);
        AddLabel(def, foot, n("lIn_Name"), 0.16 * w, 44, 0.14 * w);
        // This name and lVerify_Date are literals shared with inRules; lVerify_Date carries no
        // suffix.
        AddLabel(def, foot, QStringLiteral("lSignMan_11"), 0.31 * w, 44, 0.5 * w);
        AddLabel(def, foot, QStringLiteral("lVerify_Date"), 0.82 * w, 44, 0.18 * w - 2);
        break;
    default: {
        AddLabel(def, foot, n("lRptManIn"), 2, 44, 0.16 * w);
        AddLabel(def, foot, n("lIn_Name"), 0.17 * w, 44, 0.16 * w);
        // Four equal places, each starting 0.165 of the width after the last: the first at 0.34,
        // the fourth at 0.835, ending at 0.995. The number follows the suffix, as in
        // "QRLabelSign_TJ1".
        const char* signers[] = {"验收员：", "保管员：", "业务员：", "财务："};
        for (int i = 0; i < 4; ++i)
            AddLabel(def, foot, n("QRLabelSign") + QString::number(i + 1), (0.34 + 0.165 * i) * w, 44, 0.16 * w,
                     QString::fromUtf8(signers[i]));
    }
    }
    if (style != TCInStyle::Purchase10)
        AddLabel(def, foot, n("lInRemark"), 2, 62, w - 4);
    TReportItem& tail = AddLabel(def, foot, QString::fromLatin1(s.Tail), 2, 80, w - 4);
    tail.Kind = ItemKind::RichText;
    tail.Height = 40;
    tail.WordWrap = true;
    return def;
}

// ---- The form's stock-in page sums ----

void TRpt_C_F::SumInPages(const QString& key)
{
    const TDataRows& rows = Print.Rows;
    const QString num = QStringLiteral("In_Num"), amt = QStringLiteral("In_Amt");
    SumPages({{TSumChannel::Num, [&](int row) { return rows.number(row, num); }},
              {TSumChannel::Amt, [&](int row) { return rows.number(row, amt); }}});
    // "9" gives no suffix, "10" gives "_10" and "TJ" gives "_TJ", the same as in the style table.
    const QString suffix = key == QLatin1String("9") ? QString() : QStringLiteral("_") + key;
    const double amount = Total(TSumChannel::Amt);
    Print.setText(QStringLiteral("lTotalSumNumIn") + suffix, inQuantityText(Total(TSumChannel::Num)));
    Print.setText(QStringLiteral("lTotalSumAmtIn") + suffix, inAmountText(amount));
    Print.setText(QStringLiteral("lInBigAmt") + suffix, capitalsText(QString(), amount));
}

namespace {

// The captions, headings, options, tail, page plan, sums and rows of a style.
bool inRules(TLayoutPrint& p, TCInStyle style)
{
    const PrintChoices& c = p.Choices;
    TReport& r = p.Report;
    auto n = [style](const char* base) { return inName(style, base); };
    TRpt_C_F& form = TRpt_C_F::Create(p);
    const bool loose = style == TCInStyle::Loose11, adjust = style == TCInStyle::PriceAdjust;
    const QString inDate = p.text(QStringLiteral("In_Date"));

    if (style == TCInStyle::Purchase10) {
        // Style 10 shows the current company as the purchasing unit, where the other styles have
        // supplier labels.
        p.setText(n("lComName"), QStringLiteral("进货单位：") + TDBVarUnit::CurComUnit_Name);
    } else {
        // The label is emptied, not removed, when the warehouse is not to be shown.
        p.setText(n("lStorePos_Name"),
                  c.cbViewInStorePos ? QStringLiteral("仓库：") + p.text(QStringLiteral("StorePos_Name")) : QString());
        p.setText(n("lBuy_Man"), QStringLiteral("采购员：") + p.text(SysPara.ViewBuyMan == QLatin1String("Y")
                                                                         ? QStringLiteral("Buy_Man")
                                                                         : QStringLiteral("S_Seller")));
        // Relies on the goods number being the first row of the column table. Style 10 has no such
        // column and does not come here.
        p.setText(headingName(style, inColumns().first()), SysPara.PrnSelfDefNo == QLatin1String("Y")
                                                               ? QStringLiteral("编  号")
                                                               : SysPara.GoodsTitle + QStringLiteral("编号"));
    }
    // Styles 9 and 10 get their date from the captions in printInStyle; the other two need a
    // wording of their own.
    if (loose)
        p.setText(n("lIn_Date"), (c.cbOpenAsArriveDate ? QStringLiteral("到货日期：") : QStringLiteral("开单日期：")) + inDate);
    if (adjust) {
        p.setText(n("lIn_Date"), QStringLiteral("调单日期：") + inDate);
        // The adjustment has its own number, Head_No, so that takes the usual number label and the
        // original slip's InWare_No goes to lHead_No. For this reason printInStyle leaves out the
        // lInWare_No caption for this style.
        p.setText(n("lInWare_No"), QStringLiteral("单据编号：") + p.text(QStringLiteral("Head_No")));
        p.setText(n("lHead_No"), QStringLiteral("原单据编号：") + p.text(QStringLiteral("InWare_No")));
        p.setText(n("lTitleIn"), TDBVarUnit::CurComUnit_Name + QStringLiteral("入库调价单"));
    }

    // Style 11's options.
    if (loose) {
        // With the option on, the column keeps its dates and gets a matching heading. Otherwise
        // moveOut is applied to the cell alone, and the heading stays "包装标识".
        if (c.cbViewInCreateDate)
            p.setText(QStringLiteral("QRLabel90"), QStringLiteral("生产日期"));
        else
            p.moveOut(QStringLiteral("lCreateDate_11"));
        if (c.cbViewOKNum) {
            // The longer heading has to fit a column of 54 pixels, so it is set in 7 pt. The
            // report's font is copied first so that nothing but the size differs.
            TReportItem* ok = r.item(QStringLiteral("QRLabel91"));
            ok->Text = QStringLiteral("验收合格数量");
            ok->OwnFont = true;
            ok->Font = r.Def.Font;
            ok->Font.Size = 7;
        }
        // The spaces leave room for a signature after each role. When cbIsOutSignMan is set, the
        // text entered in eOutSignMan replaces the whole line.
        const QString gap(15, QLatin1Char(' '));
        p.setText(QStringLiteral("lSignMan_11"), c.cbIsOutSignMan ? c.eOutSignMan
                                                                  : QStringLiteral("验收员：") + gap + QStringLiteral("保管员：") +
                                                                        gap + QStringLiteral("业务员：") + gap +
                                                                        QStringLiteral("财务："));
        if (c.cbViewVerifyDate)
            p.setText(QStringLiteral("lVerify_Date"), QStringLiteral("验收日期：") + inDate);
        else
            p.moveOut(QStringLiteral("lVerify_Date"));
    }

    // The tail note: 10 pt when it has a second line with text, else 11.
    form.SetTailNote(QString::fromLatin1(inSpec(style).Tail), true);

    // The page plan: continuous paper, or the table's length for the rows per page, the plan cut
    // to the rows that fit on it.
    const QStringList subtotals = {n("lSumNumIn"), n("lSumAmtIn")};
    if (!form.PlanByLengthTable(CStockInLength, subtotals))
        return false;
    form.SumInPages(CStockInKey(style));
    form.BindPageSum(subtotals[0], TSumChannel::Num, inQuantityText);
    form.BindPageSum(subtotals[1], TSumChannel::Amt, inAmountText);
    form.BindPageNumber(n("QRSysDataIn"));
    form.SetPageCount(n("lInPageCount"));

    // The goods headings as the report starts; then the rows.
    const bool genName = c.cbViewGenName, comeNum = c.cbViewComeNum;
    // The lambda runs after inRules has returned, so the style and the two options are captured by
    // value. The label names must match HeadingName in the column table.
    r.BeforePrint = [style, genName, comeNum](TReport& rep) {
        auto set = [&](const QString& name, const QString& text) {
            if (TReportItem* i = rep.item(name))
                i->Text = text;
        };
        const QString gen = SysPara.EditionNo == '5' ? QStringLiteral("商品名") : QStringLiteral("通用名");
        const QString goods = SysPara.GoodsTitle;
        switch (style) {
        case TCInStyle::Store9:
            set(QStringLiteral("QRLabel12"), goods + QStringLiteral("名称"));
            set(QStringLiteral("QRLabel13"), goods + QStringLiteral("规格"));
            set(QStringLiteral("QRLabel4"), gen);
            break;
        case TCInStyle::PriceAdjust:
            set(QStringLiteral("lMateName_TJ"), goods + QStringLiteral("名称"));
            set(QStringLiteral("lPattern_TJ"), goods + QStringLiteral("规格"));
            set(QStringLiteral("lGen_TJ"), gen);
            break;
        case TCInStyle::Loose11:
            set(QStringLiteral("lMateName_11"), goods + (genName ? QStringLiteral("通用名称") : QStringLiteral("名称")));
            if (comeNum) {
                // "到货数量" is twice as long as the usual heading, so it is printed at 8 pt in its
                // 50-pixel column.
                TReportItem* num = rep.item(QStringLiteral("QRLabel78"));
                num->Text = QStringLiteral("到货数量");
                num->OwnFont = true;
                num->Font = rep.Def.Font;
                num->Font.Size = 8;
            }
            set(QStringLiteral("lPattern_11"), goods + QStringLiteral("规格"));
            set(QStringLiteral("lGen_11"), gen);
            break;
        // Style 10 keeps the headings from the column table.
        case TCInStyle::Purchase10: break;
        }
    };
    // The cell names are built once here and copied into both functions below, which run after
    // this one has returned.
    QList<QPair<InCol, QString>> cells;
    for (const InColumn* col : styleColumns(style))
        cells.append({col->Col, n(col->Cell)});
    form.FeedRows(
        [cells, style](TLayoutPrint& lp, int row) {
            for (const auto& [col, name] : cells) {
                TReportItem* i = lp.Report.item(name);
                if (!i)
                    continue;
                const QString value = inValue(col, lp, row, style);
                // Ordinary cells need just their text; what follows is for the maker column.
                if (i->Kind != ItemKind::RichText) {
                    i->Text = value;
                    continue;
                }
                // The same item serves every row and AddRichTextLine adds to it, so without
                // clearing it the makers of earlier rows would pile up.
                i->Text.clear();
                AddRichTextLine(*i, value);
                i->OwnFont = true;
                // Set anew on each row because the size depends on that row's text; a long maker
                // name would otherwise leave the next short one at 7 pt.
                i->Font = lp.Report.Def.Font;
                i->Font.Size = makerSize(style, value);
            }
        },
        [cells](TLayoutPrint& lp) {
            // The second function empties the same cells; it is given no row number because it
            // reads no data.
            for (const auto& cell : cells)
                lp.setText(cell.second, QString());
        });
    return true;
}

void printInStyle(TCInStyle style, const PrintChoices& c, const QString& baseSql, const QString& docNo)
{
    const InStyleSpec& s = inSpec(style);
    auto n = [style](const char* base) { return inName(style, base); };
    // The condition starts with " and", so it has to follow an existing one. It drops lines with a
    // zero quantity and orders the rest by goods number.
    TBuilderRow row = StockInBuilderRow(s.Builder, QStringLiteral(" and In_Num<>0 order by Material_ID"));
    row.Layout = [style] { return CStockInLayout(style); };
    row.Empty = TEmptyRule::E0;
    // Each caption names a label, the fixed text before the value, and the field to read. Style 10
    // has no labels for these three, so they are left out.
    if (style != TCInStyle::Purchase10)
        row.Captions << TCaptionSpec{n("lSupplier"), QStringLiteral("供货单位："), QStringLiteral("SupplierCom_Name")}
                     << TCaptionSpec{n("lSupplier_ID"), QStringLiteral("供货单位编号："), QStringLiteral("Supplier_Com")}
                     << TCaptionSpec{n("lInRemark"), QStringLiteral("备注："), QStringLiteral("InRemark")};
    // The other two styles write their date label in inRules.
    if (style == TCInStyle::Store9 || style == TCInStyle::Purchase10)
        row.Captions << TCaptionSpec{n("lIn_Date"), QStringLiteral("开单日期："), QStringLiteral("In_Date")};
    if (style != TCInStyle::PriceAdjust)
        row.Captions << TCaptionSpec{n("lInWare_No"), QStringLiteral("单据编号："), QStringLiteral("InWare_No")};
    row.Captions << TCaptionSpec{n("lIn_Name"), QStringLiteral("经办人："), QStringLiteral("In_Name")};
    row.RptManLabel = n("lRptManIn");
    row.RptManCaption = QStringLiteral("制单员：");
    row.TitleLabel = n("lTitleIn");
    row.StockInTitle = true;
    row.Title = TTitleRule::T2;
    // The choice of rows per page does not apply when cbLinkPage is set, which is the continuous
    // paper case.
    row.UsesRowsPerPage = [](const PrintChoices& ch) { return !ch.cbLinkPage; };
    // Captures the style alone; inRules reads the print choices from the TLayoutPrint it is given.
    row.Special = [style](TLayoutPrint& p) { return inRules(p, style); };
    // The widths of 297 and 381 mm and the variable length call for a custom paper size.
    row.AfterMargins = [](TLayoutPrint& p) { p.Report.Page().PaperSize = paper::Custom; };
    row.Output = TOutputRule::O1;
    row.PaperCode = QString::fromLatin1(s.Paper);
    RunBuilder(row, c, baseSql, docNo);
}

} // namespace

void PrintInStyle9(const PrintChoices& c, const QString& baseSql, const QString& docNo)
{
    printInStyle(TCInStyle::Store9, c, baseSql, docNo);
}

void PrintInStyle10(const PrintChoices& c, const QString& baseSql, const QString& docNo)
{
    printInStyle(TCInStyle::Purchase10, c, baseSql, docNo);
}

void PrintInStyle11(const PrintChoices& c, const QString& baseSql, const QString& docNo)
{
    printInStyle(TCInStyle::Loose11, c, baseSql, docNo);
}

void PrintInPriceAdjust(const PrintChoices& c, const QString& baseSql, const QString& docNo)
{
    printInStyle(TCInStyle::PriceAdjust, c, baseSql, docNo);
}

} // namespace printing
