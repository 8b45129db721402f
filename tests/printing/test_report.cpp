// The report model and its running: JSON round trip, band-driven and hand-fed rendering, events
// in order, run-time changes of bands and items, page numbers after pagination, row plans.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QPainter>
#include <QTemporaryDir>

#include "printing/engine/fonts.h"
#include "printing/engine/report.h"
#include "printing_fixture.h"
#include "support/qtprint.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

// Every band kind and every item class, with fonts, frames, colours and run-time fields.
TReportDef everyKindLayout(const QString& picture)
{
    // The base layout already holds the band DetailBandIn, which is looked up below. The other
    // bands are added around it, and each returned band reference is filled before the next
    // addBand call, because growing the list of bands may move them.
    TReportDef def = stockInLayout();
    def.Name = QStringLiteral("QuickRep1");
    def.Columns = 2;
    def.ColumnSpaceMm = 3;
    def.PageFrame.Top = def.PageFrame.Left = true;
    // About 96 / 25.4 pixels to the millimetre. The position checks further down divide by 3.77
    // and use the stock layout as it is, so that divisor does not fit positions taken from this
    // layout.
    def.PixelsPerMm = 3.7795;
    // The zero-row check in BandDrivenRowsGroupsAndSums relies on this: with it off, Prepare
    // yields no page at all for empty data.
    def.PrintIfEmpty = false;
    TReportBand& title = def.addBand(BandKind::Title, QStringLiteral("TitleBand1"), 30);
    title.Items << labelItem(QStringLiteral("lTitle"), 10, 2, 300, QStringLiteral("标题"));
    TReportBand& group = def.addBand(BandKind::GroupHeader, QStringLiteral("GroupBand1"), 20);
    // A group closes when this field's value changes between rows, so rows of one unit must be
    // adjacent. The header prints the same field through dUnit.
    group.GroupField = QStringLiteral("MaterialUnit_Name");
    group.Frame.Bottom = true;
    group.Color = QColor(240, 240, 240);
    TReportItem groupText = labelItem(QStringLiteral("dUnit"), 10, 2, 100);
    groupText.Kind = ItemKind::DBText;
    groupText.Field = QStringLiteral("MaterialUnit_Name");
    group.Items << groupText;
    TReportBand& detail = *def.band(QStringLiteral("DetailBandIn"));
    TReportItem name = labelItem(QStringLiteral("dName"), 10, 2, 200);
    name.Kind = ItemKind::DBText;
    name.Field = QStringLiteral("Material_Name");
    name.OwnFont = true;
    name.Font = TFontSpec{QStringLiteral("黑体"), 10, true, false, true, Qt::blue};
    name.Frame.Left = name.Frame.Right = true;
    name.Transparent = false;
    name.Color = Qt::yellow;
    TReportItem recNo = labelItem(QStringLiteral("dNo"), 220, 2, 40);
    recNo.Kind = ItemKind::SysData;
    recNo.SysData = SysDataKind::DetailNo;
    TReportItem shape = labelItem(QStringLiteral("sBox"), 300, 0, 100);
    shape.Kind = ItemKind::Shape;
    shape.Shape = ShapeKind::Circle;
    shape.Brush = Qt::red;
    shape.PenWidth = 2;
    TReportItem pic = labelItem(QStringLiteral("iLogo"), 420, 0, 40);
    pic.Kind = ItemKind::Image;
    pic.Picture = picture;
    TReportItem dbPic = labelItem(QStringLiteral("iPhoto"), 470, 0, 40);
    dbPic.Kind = ItemKind::DBImage;
    dbPic.Field = QStringLiteral("Photo");
    TReportItem art = labelItem(QStringLiteral("wArt"), 520, 0, 80, QStringLiteral("艺术字"));
    art.Kind = ItemKind::WordArt;
    art.TextStyle = 2;
    art.Depth = 3;
    art.Angle = 450;
    TReportItem rich = labelItem(QStringLiteral("rNote"), 600, 0, 80, QStringLiteral("一行\n两行"));
    rich.Kind = ItemKind::RichText;
    rich.WordWrap = true;
    detail.Items << name << recNo << shape << pic << dbPic << art << rich;
    // The item is built in a lambda called on the spot. The same sum in a group footer covers the
    // rows of its own group, while the summary band's sum runs over the whole report.
    def.addBand(BandKind::GroupFooter, QStringLiteral("GroupFooter1"), 20).Items
        << [] {
               TReportItem e = labelItem(QStringLiteral("eGroupNum"), 300, 2, 90);
               e.Kind = ItemKind::Expr;
               e.Expression = QStringLiteral("sum(In_Num)");
               return e;
           }();
    TReportBand& summary = def.addBand(BandKind::Summary, QStringLiteral("SummaryBand1"), 40);
    TReportItem sum = labelItem(QStringLiteral("eSumAmt"), 300, 2, 90, QString(), Qt::AlignRight);
    sum.Kind = ItemKind::Expr;
    sum.Expression = QStringLiteral("sum([In_Amt])");
    // Copied after Kind and Expression are set, so both items total the same field. Only the name,
    // the position and the result type differ, and the result type turns 195.00 into 壹佰玖拾伍元整.
    TReportItem words = sum;
    words.Name = QStringLiteral("eSumWords");
    words.Top = 20;
    words.ResultType = QStringLiteral("中文");
    // The caption stays in front of the system value: twelve rows print as 共12.
    TReportItem count = labelItem(QStringLiteral("dCount"), 10, 2, 100, QStringLiteral("共"));
    count.Kind = ItemKind::SysData;
    count.SysData = SysDataKind::DetailCount;
    summary.Items << sum << words << count;
    return def;
}

// Stock rows in two adjacent unit groups plus a Photo column for the DBImage item. With n = 0 the
// field list is still extended but there are no rows.
TDataRows rowsWithPhotos(int n)
{
    TDataRows rows = stockInRows(n);
    rows.Fields << QStringLiteral("Photo");
    for (int i = 0; i < rows.count(); ++i) {
        // Column 2 feeds the group field. Integer division sets the border: 12 rows give 6 and 6,
        // 5 rows would give 2 and 3.
        rows.Rows[i][2] = i < n / 2 ? QStringLiteral("盒") : QStringLiteral("瓶");
        // Each row needs a value for the added field, or it would be shorter than Fields. The
        // empty array stands for a record without a picture.
        rows.Rows[i].append(QByteArray());
    }
    return rows;
}

TEST(Report, JsonRoundTripRendersTheSamePages)
{
    ScratchServices services;
    QTemporaryDir dir;
    QImage logo(20, 20, QImage::Format_RGB32);
    // The layout stores only a file path, so the picture must exist on disk, and dir must live
    // until both reports are prepared.
    logo.fill(Qt::green);
    const QString picture = dir.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(picture));
    const TReportDef def = everyKindLayout(picture);
    // Going through JSON text and not just the object tree makes numbers, colours and Chinese
    // strings survive writing and parsing as well.
    const QByteArray json = QJsonDocument(toJson(def)).toJson();
    TReportDef back;
    QString error;
    ASSERT_TRUE(fromJson(QJsonDocument::fromJson(json).object(), back, error)) << error;
    EXPECT_TRUE(back == def);
    const TDataRows rows = rowsWithPhotos(12);
    TReport a(def), b(back);
    // Data is a plain pointer, so rows has to outlive both reports. Sharing one row set leaves the
    // layout as the only possible source of a difference.
    a.Data = b.Data = &rows;
    a.Prepare();
    b.Prepare();
    // More than one page is required so that the comparison below also covers page breaks.
    EXPECT_GT(a.Pages().count(), 1);
    EXPECT_TRUE(a.Pages() == b.Pages());
    // Not a report.
    EXPECT_FALSE(fromJson(QJsonObject{{"bands", 1}}, back, error));
    // The replacement changes this copy in place and leaves json intact. Circle occurs as the
    // shape kind of sBox, so an unknown kind name must make loading fail.
    QByteArray broken = json;
    EXPECT_FALSE(fromJson(QJsonDocument::fromJson(broken.replace("\"Circle\"", "\"Star\"")).object(), back, error));
}

TEST(Report, BandDrivenRowsGroupsAndSums)
{
    ScratchServices services;
    QTemporaryDir dir;
    // The file is not created, so iLogo has a path that leads nowhere, and rowsWithPhotos gives
    // iPhoto empty data.
    TReportDef def = everyKindLayout(dir.filePath(QStringLiteral("missing.png")));
    const TDataRows rows = rowsWithPhotos(12);
    TReport r(def);
    r.Data = &rows;
    r.Prepare();
    const TPreparedPages& pages = r.Pages();
    QStringList numbers, names;
    // Page numbers passed to text and texts start at 1, while the Pages list is indexed from 0.
    for (int p = 1; p <= pages.count(); ++p) {
        numbers << pages.texts(p, QStringLiteral("dNo"));
        names << pages.texts(p, QStringLiteral("dName"));
    }
    EXPECT_EQ(numbers.first(), QStringLiteral("1"));
    EXPECT_EQ(numbers.last(), QStringLiteral("12"));
    // Twelve names over all pages mean that no row is lost or printed twice at a page break. The
    // row number also runs on through the group change instead of restarting.
    EXPECT_EQ(names.size(), 12);
    EXPECT_EQ(pages.text(1, QStringLiteral("lTitle")), QStringLiteral("标题"));
    EXPECT_TRUE(pages.texts(2, QStringLiteral("lTitle")).isEmpty());
    // Two groups (盒 rows 1-6, 瓶 rows 7-12), each closed by its own sum.
    QStringList groups, groupSums;
    for (int p = 1; p <= pages.count(); ++p) {
        groups << pages.texts(p, QStringLiteral("dUnit"));
        groupSums << pages.texts(p, QStringLiteral("eGroupNum"));
    }
    // Exactly two entries over all pages: a group header is not repeated when its group continues
    // on the next page.
    EXPECT_EQ(groups, (QStringList{"盒", "瓶"}));
    // 21 is 1 + 2 + ... + 6 and 57 is 7 + 8 + ... + 12, so the running sum is cleared after each
    // group footer.
    EXPECT_EQ(groupSums, (QStringList{"21.00", "57.00"}));
    const int last = pages.count();
    EXPECT_EQ(pages.text(last, QStringLiteral("eSumAmt")), QStringLiteral("195.00"));
    EXPECT_EQ(pages.text(last, QStringLiteral("eSumWords")), QStringLiteral("壹佰玖拾伍元整"));
    EXPECT_EQ(pages.text(last, QStringLiteral("dCount")), QStringLiteral("共12"));
    // A missing picture and an empty data picture draw nothing.
    for (const TDrawOp& op : pages.Pages[0].Ops)
        EXPECT_NE(op.Kind, DrawKind::Image);
    // No rows and no print-if-empty: nothing.
    const TDataRows none = rowsWithPhotos(0);
    // The same report is prepared again with other data. A count of 0 also shows that the second
    // Prepare drops the pages of the first.
    r.Data = &none;
    r.Prepare();
    EXPECT_EQ(r.Pages().count(), 0);
}

TEST(Report, EventsRunInDeclarationOrder)
{
    ScratchServices services;
    StockInDocument doc(2);
    QStringList seen;
    doc.report.BeforePrint = [&](TReport&) { seen << QStringLiteral("report"); };
    doc.report.BeforeBandPrint = [&](TReport&, TReportBand& band) {
        seen << band.Name;
        // Returning false skips the band with its items, which is why lHead_lName is missing from
        // the page below. The name is recorded before that decision.
        return band.Kind != BandKind::ColumnHeader;  // a band may be left out
    };
    // The handler gets the item and its text by reference just before drawing, so changes to font,
    // text or visibility count for this very print. Only two names are recorded, to keep the
    // expected list short.
    doc.report.OnPrint = [&](TReport&, TReportItem& item, QString& text) {
        if (item.Name == QStringLiteral("lInWare_No") || item.Name == QStringLiteral("lTitleIn"))
            seen << item.Name;
        if (item.Name == QStringLiteral("lTitleIn"))
            item.Font.Bold = true;
        if (item.Name == QStringLiteral("lInWare_No"))
            text = QStringLiteral("入库单号：RK0002");
        if (item.Name == QStringLiteral("lSumCaption"))
            item.Visible = false;
    };
    doc.report.Prepare();
    // Only the start is compared, since later bands add their names too. A band's handler runs
    // before those of its items, and items follow in their order within the band.
    EXPECT_EQ(seen.mid(0, 4), (QStringList{"report", "PageHeaderBand1", "lTitleIn", "lInWare_No"}));
    EXPECT_EQ(doc.report.Pages().text(1, QStringLiteral("lInWare_No")), QStringLiteral("入库单号：RK0002"));
    EXPECT_TRUE(doc.report.Pages().texts(1, QStringLiteral("lSumCaption")).isEmpty());
    EXPECT_TRUE(doc.report.Pages().texts(1, QStringLiteral("lHead_lName")).isEmpty());
    for (const TDrawOp& op : doc.report.Pages().Pages[0].Ops)
        if (op.Name == QStringLiteral("lTitleIn"))
            EXPECT_EQ(op.Style & 1, 1);
}

TEST(Report, RunTimeChangesOfBandsAndItems)
{
    ScratchServices services;
    StockInDocument doc(12);
    TReport& r = doc.report;
    // The page header becomes a title (first page only), the footer a summary (last page only).
    r.band(QStringLiteral("PageHeaderBand1"))->Kind = BandKind::Title;
    r.band(QStringLiteral("PageFooterBand1"))->Kind = BandKind::Summary;
    r.band(QStringLiteral("DetailBandIn"))->Height = 30;
    // Moving the item off the page differs from hiding it: its operation is still recorded with
    // its text but marked as not drawn, as checked at the end.
    r.item(QStringLiteral("lPageSumNum"))->Left = -600;  // out of the page, value kept
    // An unnamed caption is never found by name: an empty name finds nothing.
    r.createItem(QStringLiteral("PageFooterBand1"), labelItem(QString(), 10, 120, 100, QStringLiteral("固定")));
    EXPECT_EQ(r.item(QString()), nullptr);
    // A handler under an empty name reaches no unnamed item.
    r.ItemPrint.insert(QString(), [](TReport&, TReportItem&, QString& text) { text = QStringLiteral("错"); });
    TReportItem extra = labelItem(QStringLiteral("lExtra"), 10, 150, 100, QStringLiteral("附注"));
    r.createItem(QStringLiteral("PageFooterBand1"), extra);
    // itemAt takes positions, not names. The band's index is found by comparing values, and the
    // item just created is the last one in its band.
    const int footer = int(r.Def.Bands.indexOf(*r.band(QStringLiteral("PageFooterBand1"))));
    TReportItem* found = r.itemAt(footer, int(r.band(QStringLiteral("PageFooterBand1"))->Items.size()) - 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Name, QStringLiteral("lExtra"));
    EXPECT_EQ(r.itemAt(footer, 999), nullptr);
    // Zero sets no row count, so pages break only when full. This and the changes above must come
    // before Prepare, which lays out the pages from the current bands and items.
    r.RowsPerPage = 0;
    r.Prepare();
    const TPreparedPages& pages = r.Pages();
    const int last = pages.count();
    EXPECT_EQ(pages.text(1, QStringLiteral("lTitleIn")), QStringLiteral("入库清单"));
    EXPECT_TRUE(pages.texts(last, QStringLiteral("lTitleIn")).isEmpty() || last == 1);
    for (int p = 1; p < last; ++p)
        EXPECT_TRUE(pages.texts(p, QStringLiteral("lExtra")).isEmpty()) << p;
    EXPECT_EQ(pages.text(last, QStringLiteral("lExtra")), QStringLiteral("附注"));
    // The caption has no name to ask for, so the operations are searched by their text. The same
    // pass checks that the handler stored under the empty name did not replace it.
    bool captionSeen = false;
    for (const TDrawOp& op : pages.Pages[last - 1].Ops) {
        EXPECT_NE(op.Text, QStringLiteral("错"));
        captionSeen = captionSeen || op.Text == QStringLiteral("固定");
    }
    EXPECT_TRUE(captionSeen);
    bool outSeen = false;
    for (const TDrawOp& op : pages.Pages[last - 1].Ops)
        if (op.Name == QStringLiteral("lPageSumNum")) {
            outSeen = true;
            EXPECT_FALSE(op.Drawn);
            EXPECT_FALSE(op.Text.isEmpty());
        }
    EXPECT_TRUE(outSeen);
    // Detail rows 30 px apart.
    QList<double> tops;
    for (const TDrawOp& op : pages.Pages[0].Ops)
        if (op.Name == QStringLiteral("lName"))
            tops << op.Box.top();
    // Stops the test before tops[1] is read if fewer than two rows were drawn.
    ASSERT_GE(tops.size(), 2);
    // Heights are given in pixels and drawn boxes in millimetres: 30 / 3.77 is about 7.96 mm.
    EXPECT_NEAR(tops[1] - tops[0], 30 / 3.77, 1e-9);
}

TEST(Report, HandFedSeesThePrintPosition)
{
    ScratchServices services;
    TReport r(stockInLayout());
    QList<int> positions;
    int fed = 0;
    // Without Data the report asks this handler before each detail row. True prints one more row
    // with the items as they now stand, false ends the report, so the fourth call stops it after
    // three rows.
    r.OnNeedData = [&](TReport& rep) {
        if (fed == 3)
            return false;
        // Read before the row is printed, so it is the top edge of the row about to come.
        positions << rep.PrintPositionTenthMm();
        rep.item(QStringLiteral("lSumCaption"))->Text = QString::number(++fed);
        return true;
    };
    TReportItem cell = labelItem(QStringLiteral("lCell"), 10, 2, 100);
    r.createItem(QStringLiteral("DetailBandIn"), cell);
    r.Prepare();
    // Top margin 5 mm, page header 148 px and column header 25 px above the first row.
    const int first = qRound((5 + 173 / 3.77) * 10);
    ASSERT_EQ(positions.size(), 3);
    EXPECT_EQ(positions[0], first);
    // One detail row of 25 px lower: 173 + 25 = 198 px, about 57.52 mm with the margin, or 575
    // tenths.
    EXPECT_EQ(positions[1], qRound((5 + 198 / 3.77) * 10));
    EXPECT_EQ(r.Pages().count(), 1);
}

TEST(Report, PageNumbersResolveAfterPagination)
{
    ScratchServices services;
    StockInDocument doc(12);
    // Handlers in ItemPrint are keyed by item name. With this one removed the item prints its own
    // value, the page number expected at the end.
    doc.report.ItemPrint.remove(QStringLiteral("QRSysData2"));
    // The total is unknown while the first pages are being laid out, so the marks stay in the text
    // until the last page exists. Page 2 then reads 2/3.
    doc.report.item(QStringLiteral("lSumCaption"))->Text = QStringLiteral("{page}/{pages}");
    doc.report.Prepare();
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(doc.report.Pages().text(p, QStringLiteral("lSumCaption")), QStringLiteral("%1/3").arg(p));
    EXPECT_EQ(doc.report.Pages().text(2, QStringLiteral("QRSysData2")), QStringLiteral("2"));
}

TEST(Report, RowsPerPagePlanBreaksAtCountOrWhenFull)
{
    ScratchServices services;
    struct Case {
        int rows, plan, pages;
    };
    // 5 rows fit a page: a plan of 3 breaks at 3, a plan above 5 (or none) when full.
    for (const Case c : {Case{12, 3, 4}, Case{12, 5, 3}, Case{12, 30, 3}, Case{12, 0, 3}}) {
        // Twelve rows at 3 per page make 4 pages. At 5 per page they split into 5 + 5 + 2, and
        // plans of 30 or 0 end in the same 3 pages because the paper is full after 5.
        const TDataRows rows = stockInRows(c.rows);
        TReport r(stockInLayout());
        TReportItem name = labelItem(QStringLiteral("dName"), 10, 2, 200);
        name.Kind = ItemKind::DBText;
        name.Field = QStringLiteral("Material_Name");
        r.createItem(QStringLiteral("DetailBandIn"), name);
        r.Data = &rows;
        r.RowsPerPage = c.plan;
        r.Prepare();
        EXPECT_EQ(r.Pages().count(), c.pages) << c.plan;
        // The last row must stand at the end of the last page, so a right page count with lost
        // rows would still fail.
        EXPECT_EQ(r.Pages().texts(r.Pages().count(), QStringLiteral("dName")).last(), QStringLiteral("商品12"));
    }
}

TEST(Report, LengthCountsOnCustomPaperOnly)
{
    ScratchServices services;
    struct Case {
        int paper;
        bool landscape;
        QSizeF printed;
    };
    // The length of 300 is set in all three cases but shows only on custom paper, where the width
    // of 220 comes from the layout. A4 keeps 210 x 297, and landscape swaps the two sides.
    for (const Case c : {Case{paper::Custom, false, {220, 300}}, Case{paper::A4, false, {210, 297}},
                         Case{paper::A4, true, {297, 210}}}) {
        StockInDocument doc(2);
        doc.report.Def.Page.PaperSize = c.paper;
        doc.report.Def.Page.Landscape = c.landscape;
        doc.report.Def.Page.LengthMm = 300;
        doc.report.Prepare();
        EXPECT_EQ(doc.report.Pages().PageMm, c.printed) << c.paper << c.landscape;
    }
}

TEST(Report, ForceNewPageStartsAGroupOnItsOwnPage)
{
    ScratchServices services;
    QTemporaryDir dir;
    TReportDef def = everyKindLayout(QString());
    def.Page.LengthMm = 400;  // room for all rows on one page
    // As all rows would fit one page, the second page can come only from this flag. Two pages and
    // not three also mean that the first group adds no break before itself.
    def.band(QStringLiteral("GroupBand1"))->ForceNewPage = true;
    const TDataRows rows = rowsWithPhotos(12);
    TReport r(def);
    r.Data = &rows;
    r.Prepare();
    ASSERT_EQ(r.Pages().count(), 2);
    EXPECT_EQ(r.Pages().texts(1, QStringLiteral("dUnit")), QStringList{QStringLiteral("盒")});
    EXPECT_EQ(r.Pages().texts(2, QStringLiteral("dUnit")), QStringList{QStringLiteral("瓶")});
    // The detail number carries on over the forced break: the first group took rows 1 to 6.
    EXPECT_EQ(r.Pages().texts(2, QStringLiteral("dNo")).first(), QStringLiteral("7"));
}

TEST(Report, DesignFontsMapToInstalledOnes)
{
    // Pairs of design font and expected installed family. The last design name has no font of its
    // own and falls back to the serif family.
    const std::pair<const char*, const char*> cases[] = {{"宋体", "Noto Serif CJK SC"}, {"黑体", "Noto Sans CJK SC"},
                                                         {"隶书", "Noto Serif CJK SC"}, {"Arial", "DejaVu Sans"},
                                                         {"无此字体", "Noto Serif CJK SC"}};
    for (auto [design, installed] : cases)
        EXPECT_EQ(installedFamily(QString::fromUtf8(design)), QString::fromUtf8(installed)) << design;
    // Created after the table has been checked, because from here on 宋体 is expected to resolve to
    // a different family.
    PdfTestFont font;
    EXPECT_EQ(installedFamily(QStringLiteral("宋体")), QStringLiteral("WenQuanYi Zen Hei"));
}

TEST(Report, PrepareOnceThenReplay)
{
    ScratchServices services;
    StockInDocument doc(12);
    doc.report.Prepare();
    // A copy by value, so the comparison at the end is against the state before painting.
    const TPreparedPages first = doc.report.Pages();
    EXPECT_TRUE(doc.report.Prepared());
    // Replaying (copying, painting) changes nothing; the pages are data.
    QImage img(200, 200, QImage::Format_RGB32);
    QPainter painter(&img);
    paintPage(painter, doc.report.Pages().Pages[0], 1.0);
    // Ends painting on the image before the pages are compared.
    painter.end();
    EXPECT_TRUE(doc.report.Pages() == first);
}

} // namespace PRADOMI_TEST_FILE
