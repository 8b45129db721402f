/*
 * Builds a small stock-in report in code, with figures easy to work out by hand, for tests of the
 * report engine. The data, the layout and the column table are made separately and meet in
 * StockInDocument by name: field, band, item and channel names must match as strings across them.
 * Its constructor declares the columns into the report definition, feeds the rows and then wires
 * up the footer. The test calls Prepare itself and can look up drawn items with preparedOp.
 */
#pragma once
// A stock-in style document on 220 x 140 mm paper: a column table fed by hand, 5 rows a page
// unless told, page subtotals of quantity and amount, totals and capital words in the footer.

#include "printing/engine/columntable.h"
#include "printing/engine/fonts.h"
#include "printing/engine/report.h"
#include "support/scratchservices.h"

// Texts printed under the one font whose PDF text reads back exactly.
struct PdfTestFont {
    PdfTestFont() { printing::setFontOverride(QStringLiteral("WenQuanYi Zen Hei")); }
    ~PdfTestFont() { printing::setFontOverride(QString()); }
};

// The nth item of the name drawn on the page (nullptr: none).
inline const printing::TDrawOp* preparedOp(const printing::TPreparedPages& pages, const QString& name, int page = 1, int nth = 0)
{
    // page counts from 1 and must exist; nth counts from 0. The name is compared first, so nth
    // drops on matching items alone: with nth 2, two matches lower it to 0 and the third is
    // returned. The pointer refers into pages and is valid as long as its Ops stay unchanged.
    for (const printing::TDrawOp& o : pages.Pages.at(page - 1).Ops)
        if (o.Name == name && nth-- == 0)
            return &o;
    return nullptr;
}

inline printing::TDataRows stockInRows(int n)
{
    // Row i has quantity i and amount 2.5 * i, so sums follow n * (n + 1) / 2: 12 rows give 78
    // pieces and 195.00. The cells appended below must keep the order of Fields. With n 0 the
    // fields are still set, without rows.
    printing::TDataRows rows;
    rows.Fields = {"Material_Name", "Material_Pattern", "MaterialUnit_Name", "In_Num", "Unit_Price", "In_Amt"};
    for (int i = 1; i <= n; ++i)
        rows.Rows.append({QStringLiteral("商品%1").arg(i), QStringLiteral("规格B%1").arg(240300 + i), QStringLiteral("盒"),
                          double(i), 2.5, 2.5 * i});
    return rows;
}

inline printing::TReportItem labelItem(const QString& name, double left, double top, double width,
                                       const QString& text = QString(), Qt::Alignment align = Qt::AlignLeft)
{
    printing::TReportItem i = printing::makeItem(printing::ItemKind::Label, name, left, top, width, 17);
    i.Text = text;
    i.Alignment = align;
    return i;
}

// The layout: page header 148 px, column header 25, detail 25, page footer 172 (3.77 px a mm).
inline printing::TReportDef stockInLayout()
{
    using namespace printing;
    TReportDef def;
    def.Name = QStringLiteral("QuickRepIn");
    def.Title = QStringLiteral("入库清单");
    def.Page.PaperSize = paper::Custom;
    def.Page.WidthMm = 220;
    def.Page.LengthMm = 140;
    def.Page.TopMarginMm = 5;
    def.Page.BottomMarginMm = 10;
    def.Page.LeftMarginMm = 5;
    def.Page.RightMarginMm = 5;
    def.Font.Size = 11;
    TReportBand& head = def.addBand(BandKind::PageHeader, QStringLiteral("PageHeaderBand1"), 148);
    TReportItem title = labelItem(QStringLiteral("lTitleIn"), 200, 10, 400, QStringLiteral("入库清单"), Qt::AlignHCenter);
    title.OwnFont = true;
    title.Font.Name = QStringLiteral("隶书");
    title.Font.Size = 18;
    head.Items << title << labelItem(QStringLiteral("lInWare_No"), 10, 100, 300, QStringLiteral("入库单号：RK0001"));
    // head is filled before this next addBand, and foot is taken after the last one, so nothing
    // here depends on a band reference surviving a later addition.
    def.addBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 25);
    // The heights suit five rows: 148 + 25 + 5 * 25 + 172 = 470 px, while 140 mm less 15 mm of
    // margins gives about 471 px. A sixth row would need 495.
    def.addBand(BandKind::Detail, QStringLiteral("DetailBandIn"), 25);
    TReportBand& foot = def.addBand(BandKind::PageFooter, QStringLiteral("PageFooterBand1"), 172);
    foot.Items << labelItem(QStringLiteral("lSumCaption"), 10, 5, 100, QStringLiteral("本页小计"))
               << labelItem(QStringLiteral("lPageSumNum"), 300, 5, 90, QString(), Qt::AlignRight)
               << labelItem(QStringLiteral("lPageSumAmt"), 480, 5, 90, QString(), Qt::AlignRight)
               << labelItem(QStringLiteral("lTotalCaption"), 10, 30, 100, QStringLiteral("合    计"))
               << labelItem(QStringLiteral("lTotalSumNumIn"), 300, 30, 90, QString(), Qt::AlignRight)
               << labelItem(QStringLiteral("lTotalSumAmtIn"), 480, 30, 90, QString(), Qt::AlignRight)
               << labelItem(QStringLiteral("lInBigAmt"), 10, 60, 500);
    TReportItem page = labelItem(QStringLiteral("QRSysData2"), 500, 140, 200);
    page.Kind = ItemKind::SysData;
    page.SysData = SysDataKind::PageNumber;
    foot.Items << page;
    return def;
}

inline printing::TColumnTable stockInTable()
{
    using namespace printing;
    TColumnTable t;
    t.Left = 10;
    auto col = [&](const char* name, const char* heading, double edge, const char* field, TCellKind kind,
                   Qt::Alignment align, const char* channel = "") {
        TTableColumn c;
        c.Name = QString::fromLatin1(name);
        c.Heading = QString::fromUtf8(heading);
        c.Edge = edge;
        c.Field = QString::fromLatin1(field);
        c.Kind = kind;
        c.Align = align;
        c.Channel = QString::fromLatin1(channel);
        t.Columns << c;
    };
    col("lName", "商品名称", 230, "Material_Name", TCellKind::Text, Qt::AlignLeft);
    col("lPattern", "规格", 360, "Material_Pattern", TCellKind::Text, Qt::AlignLeft);
    col("lUnit", "单位", 410, "MaterialUnit_Name", TCellKind::Text, Qt::AlignHCenter);
    // The channel is the key under which the footer's sums find this column. Unit price has none,
    // as adding up prices would mean nothing.
    col("lNum", "数量", 500, "In_Num", TCellKind::Quantity, Qt::AlignRight, "num");
    col("lPrice", "单价", 590, "Unit_Price", TCellKind::Amount, Qt::AlignRight);
    col("lAmt", "金额合计", 700, "In_Amt", TCellKind::Amount, Qt::AlignRight, "amt");
    // A name of more than 20 bytes is printed at size 10 instead of the report's 11; eleven
    // Chinese characters count as 22.
    t.Columns[0].Shrink = TShrinkRule({{20, 10}});
    return t;
}

// The document wired up: declared table, hand feed, subtotals, totals, capitals and page numbers.
struct StockInDocument {
    printing::TDataRows rows;
    printing::TColumnTable table = stockInTable();
    printing::TReport report{stockInLayout()};
    bool fed = false;

    explicit StockInDocument(int n, int rowsPerPage = 5) : rows(stockInRows(n))
    {
        table.declare(report.Def, QStringLiteral("ColumnHeaderBand1"), QStringLiteral("DetailBandIn"));
        // A count below 1 makes feed return false. The constructor still carries on, so a test has
        // to check fed before relying on the pages.
        fed = table.feed(report, rows, rowsPerPage);
        table.subtotal(report, QStringLiteral("lPageSumNum"), QStringLiteral("num"), false);
        // The last argument marks a money sum: it prints as 37.50 and is emptied by the option
        // that leaves prices out, while the quantity sum above prints as 15 and stays.
        table.subtotal(report, QStringLiteral("lPageSumAmt"), QStringLiteral("amt"), true);
        table.total(report, QStringLiteral("lTotalSumNumIn"), QStringLiteral("num"), false);
        table.total(report, QStringLiteral("lTotalSumAmtIn"), QStringLiteral("amt"), true);
        table.capitals(report, QStringLiteral("lInBigAmt"), QStringLiteral("amt"), QStringLiteral("合 计："));
        table.pageNumber(report, QStringLiteral("QRSysData2"), 2);
    }
};
