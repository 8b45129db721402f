/*
 * Prints two sales receipts, styles four and seventeen. Each Print function fills a TBuilderRow
 * from SalesOutRow, adds its own layout and callbacks, and leaves the run to RunBuilder. Style
 * four is a table with a detail band for the rows; style seventeen has no detail band, and
 * FillConsumeTicket draws each row as labels on a single header band. There the Special callback
 * creates the form and must run before AfterMargins, which looks the form up again. The page
 * length of style seventeen is set last, since it depends on the filled band and on the final
 * margins.
 */
#include "printing/builders/trptstat6_f.h"

#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cmath>

#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "printing/dialog/printentry.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// The roll ticket's fitting of long texts by GBK bytes: names over 28 bytes 9 pt, over 38 7 pt;
// patterns 13 bytes 9 pt, 14 to 18 8 pt, longer 7 pt; shorter ones keep the column's own size.
const QList<QPair<int, double>> kStat6FitName{{28, 9}, {38, 7}};
// At the normal 9 pt the first step of either list changes nothing; it counts in large print,
// where the base is 11. There a pattern of 12 bytes stays at 11 pt, 13 bytes give 9 and 19 give 7.
const QList<QPair<int, double>> kStat6FitPattern{{12, 9}, {13, 8}, {18, 7}};

// The texts of the roll ticket that "大字体" prints at 11 pt.
const QStringList& bigFontItems()
{
    static const QStringList items{"lNameOut1", "QRLabel24", "QRLabel14", "QRLabel21", "QRDBText9", "QRDBText11",
                                   "QRDBText12", "QRDBText16", "QRExpr6", "QRExpr7", "lTotle", "QRLabel43",
                                   "lRptManOut", "lPerOut_Date", "lService_Tel"};
    return items;
}

// An item at its own size, keeping its face.
void stat6FontSize(TReport& r, TReportItem& item, double size)
{
    // The report font is copied once, before the size is set, so the item keeps the face; an item
    // that already has a font only changes size.
    if (!item.OwnFont) {
        item.OwnFont = true;
        item.Font = r.Def.Font;
    }
    item.Font.Size = size;
}

// A label of the consumption ticket in the font of another (a fixed caption or a line's value).
TReportItem& ticketLabel(TLayoutPrint& p, const QString& name, const QString& text, double left, double top, double width,
                         const TReportItem& fontOf, Qt::Alignment align = Qt::AlignLeft)
{
    TReportItem i = makeItem(ItemKind::Label, name, left, top, width, 14);
    i.Text = text;
    i.Alignment = align;
    i.OwnFont = true;
    i.Font = fontOf.OwnFont ? fontOf.Font : p.Report.Def.Font;
    return p.Report.createItem(QStringLiteral("QRBand8"), i);
}

// The ticket's band spare below the content, pixels.
constexpr double kTicketSparePx = 30;

// A ticket: a custom page of its width and design length with its margins (the same on both
// sides) and the report's type size; its title in 黑体, centred, the sales title in its place.
TReportDef ticketPage(const char* name, double widthMm, double lengthMm, double top, double bottom, double side,
                      double fontSize)
{
    TReportDef def = DocumentPage(QString::fromLatin1(name), QStringLiteral("销售清单"), top, bottom, side, side);
    def.Page.WidthMm = widthMm;
    def.Page.LengthMm = lengthMm;
    def.Font.Size = fontSize;
    return def;
}
TReportItem& ticketTitle(TReportDef& def, const QString& band, const char* name, double top, double width, double size)
{
    TReportItem& title = AddTitle(def, band, QString::fromLatin1(name), top, width, def.Title, size);
    title.Font.Name = QStringLiteral("黑体");
    title.Font.Bold = false;
    return title;
}

} // namespace

// ---- the form ----

TRptStat6_F& TRptStat6_F::Create(TLayoutPrint& print) { return MakeForm<TRptStat6_F>(print); }

TRptStat6_F* TRptStat6_F::Of(const TLayoutPrint* print) { return FormOf<TRptStat6_F>(print); }

// Holds what both styles share; callers then set the layout, labels and callbacks. The sums keep
// the plain names PerOut_Num and CurOut_Amt as aliases, because the cells, the expressions and the
// ticket lines read the fields by those names.
TBuilderRow TRptStat6_F::SalesOutRow(const char* builder, const QStringList& columns)
{
    TBuilderRow row;
    row.Builder = QString::fromLatin1(builder);
    row.Right = QStringLiteral("B2");
    row.Query = TQueryForm::B;
    row.Columns = columns;
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"), QStringLiteral("sum(CurOut_Amt) as CurOut_Amt")};
    row.Empty = TEmptyRule::E0;
    row.StockInTitle = false;
    row.Title = TTitleRule::T0;
    row.Prepare = true;
    return row;
}

void TRptStat6_F::BindQuantities(const QStringList& items) { BindPrint(Print.Report, items, &QuantityPrint); }

void TRptStat6_F::BindAmounts(const QStringList& items, TPriceRight right) { BindPrint(Print.Report, items, AmountPrint(right)); }

// ---- QRaOutMemo: 样式四(出库小票) ----

TReportDef TRptStat6_F::QRaOutMemo()
{
    TReportDef def = ticketPage("QRaOutMemo", 127, 297.13, 5, 10, 5, 11);
    def.addBand(BandKind::Title, QStringLiteral("TitleBand1"), 0);
    def.addBand(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 87);
    TReportBand& detail = def.addBand(BandKind::Detail, QStringLiteral("DetailBand1"), 20);
    detail.OwnFont = true;
    detail.Font = def.Font;
    detail.Font.Size = 9;
    def.addBand(BandKind::Summary, QStringLiteral("SummaryBand1"), 23);
    def.addBand(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 38);
    const QString h = QStringLiteral("PageHeaderBand1");
    const double width = 440;  // 117 mm between the margins
    ticketTitle(def, h, "lTitle", 4, width, 15);
    auto col = [](const char* heading, const QString& text, const char* cell, const char* field, double w,
                  Qt::Alignment align = Qt::AlignLeft) {
        return TColumnSpec{QString::fromLatin1(heading), text, QString::fromLatin1(cell), QString::fromLatin1(field), w, align,
                           QString(), QString()};
    };
    // The columns add up to 140 + 36 + 84 + 56 + 58 + 64 = 438 pixels, just inside the width of
    // 440.
    AddColumns(def, h, 64, QStringLiteral("DetailBand1"), 1,
               {col("lNameOut1", GoodsNameHeading(), "QRDBText9", "Material_Name", 140),
                col("QRLabel22", QStringLiteral("单位"), "QRDBText10", "MaterialUnit_Name", 36, Qt::AlignHCenter),
                col("QRLabel24", QStringLiteral("规格型号"), "QRDBText12", "Material_Pattern", 84),
                col("QRLabel14", QStringLiteral("数量"), "QRDBText11", "PerOut_Num", 56, Qt::AlignRight),
                col("QRLabel20", QStringLiteral("单价"), "QRDBText13", "Out_UnitPrice", 58, Qt::AlignRight),
                col("QRLabel21", QStringLiteral("金额"), "QRDBText16", "CurOut_Amt", 64, Qt::AlignRight)});
    // The column headings at 9 pt.
    for (TReportItem& i : def.band(h)->Items)
        if (i.Kind == ItemKind::Label && i.Name != QLatin1String("lTitle")) {
            i.OwnFont = true;
            i.Font = detail.Font;
        }
    const QString s = QStringLiteral("SummaryBand1");
    AddLabel(def, s, QStringLiteral("lTotle"), 3, 3, 170, QStringLiteral("合    计"));
    AddLabel(def, s, QStringLiteral("QRLabel43"), 180, 3, 80);
    // The columns before the quantity take 140 + 36 + 84 = 260 pixels, so 263 puts this sum under
    // its column; the amount column starts at 374 and its sum at 377. Moving a column means moving
    // these too.
    TReportItem& num = AddLabel(def, s, QStringLiteral("QRExpr6"), 263, 3, 52, QString(), Qt::AlignRight);
    num.Kind = ItemKind::Expr;
    num.Expression = QStringLiteral("sum(PerOut_Num)");
    TReportItem& amt = AddLabel(def, s, QStringLiteral("QRExpr7"), 377, 3, 60, QString(), Qt::AlignRight);
    amt.Kind = ItemKind::Expr;
    amt.Expression = QStringLiteral("sum(CurOut_Amt)");
    const QString f = QStringLiteral("PageFooterBand1");
    AddLabel(def, f, QStringLiteral("lRptManOut"), 3, 2, 170, QStringLiteral("制单人："));
    AddLabel(def, f, QStringLiteral("lService_Tel"), 180, 2, 258, QStringLiteral("服务专线："));
    AddLabel(def, f, QStringLiteral("lPerOut_Date"), 3, 20, 300, QStringLiteral("日期："));
    AddLabel(def, f, QStringLiteral("lWWW1"), 305, 20, 133, QString(), Qt::AlignRight);
    return def;
}

QStringList TRptStat6_F::ColumnsA4()
{
    return {"Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Client_ID2", "Client_Name",
            "PerOut_Date", "StorePos_Name", "OutBase_No", "OutRemark", "TrafficMode_Name", "Co_Seller", "Row_Remark",
            "Out_UnitPrice"};
}

void TRptStat6_F::OutMemoRules()
{
    TLayoutPrint& p = Print;
    TReport& r = p.Report;
    const bool big = p.Choices.cbBigRptFont;
    BindQuantities({QStringLiteral("QRDBText11"), QStringLiteral("QRExpr6")});
    BindAmounts({QStringLiteral("QRDBText13"), QStringLiteral("QRDBText16"), QStringLiteral("QRExpr7")}, TPriceRight::Retail);
    // Long names and patterns shrink; shorter ones keep the column's own size.
    auto fit = [big](const QList<QPair<int, double>>& steps) {
        // Steps and base are captured by value, because the function is still needed after
        // OutMemoRules has returned.
        return [steps, big](TReport&, TReportItem& item, QString& text) {
            TShrinkRule rule(steps);
            // Set again at each print of the cell, so a short name after a long one regains its
            // size. In large print a name of 20 bytes gets 11 pt, 30 bytes 9 pt and 40 bytes 7 pt.
            item.Font.Size = rule.size(text.trimmed(), big ? 11 : 9);
        };
    };
    BindPrint(r, {QStringLiteral("QRDBText9")}, fit(kStat6FitName));
    BindPrint(r, {QStringLiteral("QRDBText12")}, fit(kStat6FitPattern));
    // The fitting changes only Font.Size, so both cells first need a font of their own.
    for (const char* cell : {"QRDBText9", "QRDBText12"})
        stat6FontSize(r, *r.item(QString::fromLatin1(cell)), big ? 11 : 9);
    // The date is LogDate and the time comes from the clock at this moment; the document's own
    // PerOut_Date is not used here.
    p.setText(QStringLiteral("lPerOut_Date"), QStringLiteral("日期：") + TMVarsFormat::LogDate + QStringLiteral("  时间：") +
                                                  QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    // Large print: the narrower receipt with the texts at 11 pt.
    if (big) {
        // 120 mm less 1 mm on each side leaves 118, against 127 - 10 = 117 on the normal page, so
        // the columns can keep their places.
        TPageSetup& page = r.Page();
        page.WidthMm = 120;
        page.LeftMarginMm = 1;
        page.RightMarginMm = 1;
        for (const QString& name : bigFontItems())
            if (TReportItem* i = r.item(name))
                stat6FontSize(r, *i, 11);
    }
}

void PrintOutStyle4(const PrintChoices& c, const QString&, const QString& docNo)
{
    TBuilderRow row = TRptStat6_F::SalesOutRow("TDBVar.PrintOutStyle4", TRptStat6_F::ColumnsA4());
    row.Layout = &TRptStat6_F::QRaOutMemo;
    row.RptManLabel = QStringLiteral("lRptManOut");
    row.PhoneLabel = QStringLiteral("lService_Tel");
    row.TitleLabel = QStringLiteral("lTitle");
    row.LogoHeadBand = QStringLiteral("PageHeaderBand1");
    row.LogoFootBand = QStringLiteral("PageFooterBand1");
    row.BrandLabel = QStringLiteral("lWWW1");
    row.Special = [](TLayoutPrint& p) {
        TRptStat6_F::Create(p).OutMemoRules();
        return true;
    };
    // Continuous paper: as long as the lines need (capped); otherwise the design page stays.
    row.Length = [](TLayoutPrint& p) {
        if (p.Choices.cbLinkPage)
            BandDrivenLength(p, QStringLiteral("DetailBand1"),
                             {QStringLiteral("PageHeaderBand1"), QStringLiteral("SummaryBand1"), QStringLiteral("PageFooterBand1")},
                             [](int) { return 0; });
        return true;
    };
    row.Output = TOutputRule::O2;
    row.PaperCode = QString();
    RunBuilder(row, c, QString(), docNo);
}

// ---- QuickRepXFD: 样式十七(消费单) ----

TReportDef TRptStat6_F::QuickRepXFD()
{
    TReportDef def = ticketPage("QuickRepXFD", 55.03, 76.46, 8, 7, 1, 9);  // 12 px type
    // The whole ticket is drawn on this band. Its height of 238 is only a start: FillConsumeTicket
    // replaces it with the height the content needs.
    def.addBand(BandKind::PageHeader, QStringLiteral("QRBand8"), 238);
    def.addBand(BandKind::Title, QStringLiteral("QRBand9"), 0);
    const QString b = QStringLiteral("QRBand8");
    const double width = 198;  // 53 mm between the margins
    ticketTitle(def, b, "lTitleOut_17", 0, width, 18).Height = 30;
    TReportItem rule = makeItem(ItemKind::Shape, QStringLiteral("QRShapeXFD"), 0, 32, width, 4);
    rule.Shape = ShapeKind::TopAndBottom;
    def.band(b)->Items << rule;
    // The texts here are captions; filling the ticket writes caption and value together.
    // QRLabel46, 48, 51, 52 and 53 also serve as patterns for the position and font of the lines
    // added later.
    AddLabel(def, b, QStringLiteral("QRLabel49"), 2, 40, 196, QStringLiteral("流水号:"));
    AddLabel(def, b, QStringLiteral("QRLabel50"), 2, 56, 196, QStringLiteral("客户:"));
    AddLabel(def, b, QStringLiteral("QRLabel45"), 2, 72, 106, QStringLiteral("卡号:"));
    AddLabel(def, b, QStringLiteral("QRLabel47"), 110, 72, 88, QStringLiteral("余额:"));
    AddLabel(def, b, QStringLiteral("QRLabel46"), 2, 88, 196, QStringLiteral("医  生"));
    TReportItem& service = AddLabel(def, b, QStringLiteral("QRLabel48"), 2, 108, 120, QStringLiteral("服务费用"));
    service.OwnFont = true;
    service.Font = def.Font;
    service.Font.Bold = true;
    AddLabel(def, b, QStringLiteral("QRLabel51"), 2, 126, 100, QStringLiteral("项目"));
    AddLabel(def, b, QStringLiteral("QRLabel53"), 104, 126, 46, QStringLiteral("单价"), Qt::AlignRight);
    AddLabel(def, b, QStringLiteral("QRLabel52"), 152, 126, 46, QStringLiteral("数量"), Qt::AlignRight);
    return def;
}

QStringList TRptStat6_F::ColumnsA17()
{
    // Material_ID is not printed; it separates services from drugs.
    return {"Material_ID", "Material_Name", "Client_Name", "Leaguer_Card", "PerOut_Date", "OutBase_No", "Co_Seller",
            "AmtMode_Name", "Out_UnitPrice"};
}

// Here row is the index in the data and y the top in pixels within the band. Item names end in row
// + 1, so a data row has its own names whichever group it is printed in. The goods name gets the
// space up to the price column, 104 - 2 = 102 pixels.
void TRptStat6_F::AddConsumeLine(int row, double y)
{
    TLayoutPrint& p = Print;
    TReport& r = p.Report;
    // Copies, not references: ticketLabel adds items to the same band, and that may move the
    // existing ones in memory.
    const TReportItem font = *r.item(QStringLiteral("QRLabel46"));
    const TReportItem price = *r.item(QStringLiteral("QRLabel53"));
    const TReportItem num = *r.item(QStringLiteral("QRLabel52"));
    const QString n = QString::number(row + 1);
    ticketLabel(p, QStringLiteral("lXFDName") + n, p.text(QStringLiteral("Material_Name"), row), font.Left, y,
                price.Left - font.Left, font);
    // Price and quantity right-aligned under their headings.
    ticketLabel(p, QStringLiteral("lXFDPrice") + n,
                TMVarsFormat::FormatAmtPlain(p.Rows.number(row, QStringLiteral("Out_UnitPrice"))), price.Left, y, price.Width,
                font, Qt::AlignRight);
    ticketLabel(p, QStringLiteral("lXFDNum") + n, TMVarsFormat::FormatNum(p.Rows.number(row, QStringLiteral("PerOut_Num"))),
                num.Left, y, num.Width, font, Qt::AlignRight);
}

// The position y runs down the band as each block is added. With two services and one drug the
// services stand at 139 and 152, the drug heading at 167, its column headings at 182 and the drug
// at 195. The footer starts at 209, the signature is at 283 and the tail note at 297; with its 56
// pixels the band ends at 353.
void TRptStat6_F::FillConsumeTicket(double received)
{
    TLayoutPrint& p = Print;
    TReport& r = p.Report;
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const QString card = p.text(QStringLiteral("Leaguer_Card"));
    p.setText(QStringLiteral("QRLabel49"), QStringLiteral("流水号:") + p.DocNo);
    p.setText(QStringLiteral("QRLabel50"), QStringLiteral("客户:") + p.text(QStringLiteral("Client_Name")));
    p.setText(QStringLiteral("QRLabel45"), QStringLiteral("卡号:") + card);
    // The member card's balance; a card of no customer shows none.
    const QStringList balance = SideLookup(QStringLiteral("select CardRemain_Amt from aClient where  Leaguer_Card = ? and ComUnit_ID=? "),
                                           {card, unit});
    // QStringList::value(0) gives an empty text for an empty list, so a lookup that finds nothing
    // leaves just the caption.
    p.setText(QStringLiteral("QRLabel47"), QStringLiteral("余额:") + balance.value(0));
    p.setText(QStringLiteral("QRLabel46"), QStringLiteral("医生:") + p.text(QStringLiteral("Co_Seller")));

    const TReportItem head = *r.item(QStringLiteral("QRLabel48"));
    const TReportItem item = *r.item(QStringLiteral("QRLabel51"));
    const TReportItem price = *r.item(QStringLiteral("QRLabel53"));
    const TReportItem num = *r.item(QStringLiteral("QRLabel52"));
    const TReportItem font = *r.item(QStringLiteral("QRLabel46"));
    double y = item.Top + 13;
    // Services first, then the drugs under their own heading.
    double total = 0;
    const int rows = p.Rows.count();
    // An "FW" anywhere in the goods number marks a service. Both loops use this one test, so each
    // row is printed exactly once.
    auto service = [&p](int row) { return p.text(QStringLiteral("Material_ID"), row).contains(QLatin1String("FW")); };
    for (int row = 0; row < rows; ++row) {
        // Added before the test, so the total covers services and drugs alike.
        total += p.Rows.number(row, QStringLiteral("CurOut_Amt"));
        if (service(row)) {
            AddConsumeLine(row, y);
            y += 13;
        }
    }
    // The heading gets 2 pixels of space above it; the step of 17 that follows is these 2 and a
    // line of 15. The font copied from QRLabel48 makes it bold.
    ticketLabel(p, QStringLiteral("lXFDDrugs"), QStringLiteral("药物费用"), head.Left, y + 2, head.Width, head);
    y += 17;
    ticketLabel(p, QStringLiteral("lXFDDrugItem"), QStringLiteral("项目"), item.Left, y, item.Width, item);
    ticketLabel(p, QStringLiteral("lXFDDrugPrice"), QStringLiteral("单价"), price.Left, y, price.Width, price, Qt::AlignRight);
    ticketLabel(p, QStringLiteral("lXFDDrugNum"), QStringLiteral("数量"), num.Left, y, num.Width, num, Qt::AlignRight);
    y += 13;
    for (int row = 0; row < rows; ++row)
        if (!service(row)) {
            AddConsumeLine(row, y);
            y += 13;
        }

    // The footer, 14 px a line.
    const QString mode = rows > 0 ? p.text(QStringLiteral("AmtMode_Name"), rows - 1) : QString();
    // The payment mode is taken from the last row and stays empty without rows. Change is received
    // less total: 100 received on 86.50 gives 13.50, and a smaller payment gives a negative
    // figure.
    const QStringList footer{
        QStringLiteral("付款方式:") + mode,
        QStringLiteral("总金额:") + TMVarsFormat::FormatAmtPlain(total),
        QStringLiteral("实收:") + TMVarsFormat::FormatAmtPlain(received),
        QStringLiteral("找零:") + TMVarsFormat::FormatAmtPlain(received - total),
        QStringLiteral("日期:") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
    };
    // One name per footer line in the same order; the loop uses one index for both lists, so they
    // must grow together.
    const char* names[] = {"lXFDAmtMode", "lXFDTotal", "lXFDReceived", "lXFDChange", "lXFDDate"};
    for (int i = 0; i < footer.size(); ++i) {
        // The step comes before each line but the first, so after the loop y is still at the last
        // line and the signature adds its own step.
        if (i > 0)
            y += 14;
        ticketLabel(p, QString::fromLatin1(names[i]), footer[i], font.Left, y + 1, font.Width, font);
    }
    y += 14;
    const TReportItem balanceLabel = *r.item(QStringLiteral("QRLabel47"));
    ticketLabel(p, QStringLiteral("lXFDSign"), QStringLiteral("客户签字:"), balanceLabel.Left - 20, y + 5, 110, font);
    y += 14;
    // The tail note, as wide as the ticket.
    TReportItem tail = makeItem(ItemKind::RichText, QStringLiteral("lXFDTail"), font.Left, y + 5,
                                (r.Page().WidthMm - r.Page().LeftMarginMm - r.Page().RightMarginMm) * r.Def.PixelsPerMm - font.Left,
                                56);
    tail.WordWrap = true;
    tail.OwnFont = true;
    tail.Font = font.OwnFont ? font.Font : r.Def.Font;
    // The carriage returns are removed from a copy, so the choices stay unchanged; a Windows line
    // end is left as a single line feed.
    AddRichTextLine(tail, QString(p.Choices.eTail).remove(QLatin1Char('\r')));
    r.createItem(QStringLiteral("QRBand8"), tail);
    y += 5 + tail.Height;
    // SizeConsumeTicket takes the page length from this height, so items added further down later
    // would not be counted.
    r.band(QStringLiteral("QRBand8"))->Height = y;
}

// Needs the filled band and the final margins. For a band of 353 pixels at 96 dpi, 353 + 30 = 383
// pixels are about 101.3 mm; with margins of 8 and 7 mm the page is about 116.3 mm long.
void TRptStat6_F::SizeConsumeTicket()
{
    // The page holds the margins, the band and a little spare: the receipt is as long as its content.
    TReport& r = Print.Report;
    TPageSetup& page = r.Page();
    const TReportBand* band = r.band(QStringLiteral("QRBand8"));
    page.PaperSize = paper::Custom;
    page.LengthMm = page.TopMarginMm + page.BottomMarginMm + ((band ? band->Height : 0) + kTicketSparePx) / r.Def.PixelsPerMm;
}

void PrintOutStyle17(const PrintChoices& choices, const QString& received, const QString& docNo)
{
    // Service items belong on the ticket: they are printed whatever the dialog's own choice.
    PrintChoices c = choices;
    c.cbPrnFW = true;
    TBuilderRow row = TRptStat6_F::SalesOutRow("TDBVar.PrintOutStyle17", TRptStat6_F::ColumnsA17());
    row.Layout = &TRptStat6_F::QuickRepXFD;
    row.TitleLabel = QStringLiteral("lTitleOut_17");
    row.LogoHeadBand = QStringLiteral("QRBand8");
    row.LogoFootBand = QStringLiteral("QRBand8");
    row.Special = [received](TLayoutPrint& p) {
        // The ticket is built line by line: no detail band walks the rows.
        p.Report.Data = nullptr;
        TRptStat6_F::Create(p).FillConsumeTicket(TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(received)));
        return true;
    };
    // Rendered once the margins stand (a direct print takes the dialog's left and top margins).
    row.Prepare = false;
    row.AfterMargins = [](TLayoutPrint& p) {
        TReport& r = p.Report;
        if (TDBVarUnit::DirectPrint) {
            // Only the left and top margins are replaced; right and bottom stay as they are.
            r.Page().LeftMarginMm = TMVarsFormat::SafeStrToFloat(p.Choices.eLeftMargin);
            r.Page().TopMarginMm = TMVarsFormat::SafeStrToFloat(p.Choices.eTopMargin);
        }
        // Finds the form that Special created and uses it at once, so Special must have run for
        // this print.
        TRptStat6_F* form = TRptStat6_F::Of(&p);
        form->SizeConsumeTicket();
        // Prepare comes after the sizing, so that it works with the final page length; a direct
        // print is not prepared here.
        if (!TDBVarUnit::DirectPrint)
            r.Prepare();
    };
    row.Output = TOutputRule::O1;
    row.PaperCode = QString();
    RunBuilder(row, c, QString(), docNo);
}

} // namespace printing
