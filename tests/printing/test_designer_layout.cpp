// A new template's first layout: the field chooser (moves, reorder, the nine-field limit) and the
// list builder's document table and price label, checked by geometry and printed by the engine.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include "printing/designer/designgeometry.h"
#include "printing/designer/firstlayout.h"
#include "printing/engine/report.h"
#include "support/formdriver.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;
using namespace printing::designer;

namespace {

// Builds test data whose column types follow from the field names: a name ending in "数量" gets the
// double r + 5, the others their own name plus the row number. {"商品编号", "出库数量"} with two rows
// gives ("商品编号0", 5) and ("商品编号1", 6). The layout tests rely on that type for the alignment of a
// column.
TDataRows rowsOf(const QStringList& fields, int rows = 2)
{
    TDataRows d;
    d.Fields = fields;
    for (int r = 0; r < rows; ++r) {
        QVariantList row;
        for (const QString& f : fields)
            row << (f.endsWith(QStringLiteral("数量")) ? QVariant(double(r + 5)) : QVariant(f + QString::number(r)));
        d.Rows << row;
    }
    return d;
}

// Collects pointers into def's own bands, in band order and then item order, so the indexes used
// by the tests follow the order in which the builder stored the items. The pointers hold only
// while def lives unchanged; after def is assigned again they must be fetched anew.
QList<const TReportItem*> itemsOf(const TReportDef& def, BandKind kind, ItemKind item)
{
    QList<const TReportItem*> out;
    for (const TReportBand& b : def.Bands)
        if (b.Kind == kind)
            for (const TReportItem& i : b.Items)
                if (i.Kind == item)
                    out << &i;
    return out;
}

// Gives the first band of the kind as a reference into def. When there is none it refers to a
// static empty band, so the caller's reference stays valid and its checks fail on values instead.
const TReportBand& bandOf(const TReportDef& def, BandKind kind)
{
    for (const TReportBand& b : def.Bands)
        if (b.Kind == kind)
            return b;
    static const TReportBand none;
    return none;
}

// Runs the builder on a fresh definition with the fixed title "出库单". The chosen fields are passed
// apart from the data because a layout may use fewer fields than the rows have; kind 'R' gives the
// document table, 'D' the price label.
TReportDef built(const QStringList& fields, const TDataRows& data, QChar kind = QLatin1Char('R'))
{
    TReportDef def = NewReportDef();
    BuildFirstLayout(def, data, fields, kind, QStringLiteral("出库单"));
    return def;
}

struct ShapeAt {
    ShapeKind shape;
    double left, top, width, height;
};
// Compares the shapes of one band in stored order, so a reordered list fails as a moved line does.
// The size assertion leaves only this helper, before want could be indexed past shapes; the
// calling test goes on.
void expectShapes(const TReportDef& def, BandKind band, const QList<ShapeAt>& want)
{
    const auto shapes = itemsOf(def, band, ItemKind::Shape);
    ASSERT_EQ(shapes.size(), want.size());
    for (int i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shapes[i]->Shape, want[i].shape);
        EXPECT_DOUBLE_EQ(shapes[i]->Left, want[i].left);
        EXPECT_DOUBLE_EQ(shapes[i]->Top, want[i].top);
        EXPECT_DOUBLE_EQ(shapes[i]->Width, want[i].width);
        EXPECT_DOUBLE_EQ(shapes[i]->Height, want[i].height);
    }
}

// Messages go to msgs for the tests to read. The chooser is deleted on close through Qt's deferred
// delete, so TearDown flushes those deletions before the next test starts.
struct FirstLayout : ::testing::Test {
    ScriptedMessages msgs;
    void TearDown() override { FormDriver::flushDeletes(); }
};

} // namespace

// Two fields as a document table: bands and heights, the headings " " + name + " " 10 pixels right
// of what stands before them, lines between the columns, data fields under the headings, the
// grid, the title centred, print time and page number; the engine prints the rows' values.
TEST_F(FirstLayout, DocumentTableGeometry)
{
    const TDataRows data = rowsOf({"商品编号", "出库数量"});
    const TReportDef def = built(data.Fields, data);
    // Kinds and heights are gathered side by side, so both lists check the order of the bands as
    // well as their values.
    QList<BandKind> kinds;
    QList<double> heights;
    for (const TReportBand& b : def.Bands) {
        kinds << b.Kind;
        heights << b.Height;
    }
    EXPECT_EQ(kinds, (QList<BandKind>{BandKind::PageHeader, BandKind::ColumnHeader, BandKind::Detail, BandKind::Summary,
                                      BandKind::PageFooter}));
    EXPECT_EQ(heights, (QList<double>{68, 40, 40, 40, 68}));
    EXPECT_FALSE(def.Page.Landscape);

    // The right-hand positions are derived from the band's width: horizontal lines start at 1 and
    // are bw - 1 wide, ending at bw, and the right frame line starts at bw - 3.
    const double bw = BandWidthPx(def);
    const auto heads = itemsOf(def, BandKind::ColumnHeader, ItemKind::Label);
    const auto values = itemsOf(def, BandKind::Detail, ItemKind::DBText);
    ASSERT_EQ(heads.size(), 2);
    ASSERT_EQ(values.size(), 2);
    const TReportBand& headBand = bandOf(def, BandKind::ColumnHeader);
    EXPECT_EQ(heads[0]->Text, QStringLiteral(" 商品编号 "));
    EXPECT_TRUE(heads[0]->Font.Bold && heads[0]->OwnFont && heads[0]->AutoSize);
    EXPECT_DOUBLE_EQ(heads[0]->Left, 1);
    EXPECT_DOUBLE_EQ(heads[0]->Top, 5);
    // Text widths depend on the fonts at hand, so the expected width is measured with AutoSizeOf
    // and the positions after it are computed from it.
    EXPECT_DOUBLE_EQ(heads[0]->Width, AutoSizeOf(def, headBand, *heads[0]).width());
    // A column line stands 10 pixels after its heading, is 4 wide, and the next heading starts 10
    // after it. With a heading 80 wide at 1, the line is at 1 + 80 + 10 = 91 and the next heading
    // at 91 + 4 + 10 = 105.
    const double line1 = heads[0]->Left + heads[0]->Width + 10;
    EXPECT_DOUBLE_EQ(heads[1]->Left, line1 + 4 + 10);
    const double line2 = heads[1]->Left + heads[1]->Width + 10;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(values[i]->Field, data.Fields[i]);
        EXPECT_EQ(values[i]->Text, data.Fields[i]);
        EXPECT_DOUBLE_EQ(values[i]->Left, heads[i]->Left);
        EXPECT_DOUBLE_EQ(values[i]->Width, heads[i]->Width);
        EXPECT_DOUBLE_EQ(values[i]->Top, 5);
        EXPECT_TRUE(values[i]->AutoSize);
    }
    EXPECT_EQ(values[0]->Alignment, Qt::AlignLeft);
    // rowsOf filled "出库数量" with doubles, which is what sets it to the right; "商品编号" holds text and
    // stays left.
    EXPECT_EQ(values[1]->Alignment, Qt::AlignRight);  // a number field
    // Stored order is one line per column first, then top, bottom, left and right of the frame.
    expectShapes(def, BandKind::ColumnHeader,
                 {{ShapeKind::VertLine, line1, 2, 4, 37}, {ShapeKind::VertLine, line2, 2, 4, 37},
                  {ShapeKind::HorzLine, 1, 0, bw - 1, 4}, {ShapeKind::HorzLine, 1, 37, bw - 1, 4},
                  {ShapeKind::VertLine, 0, 2, 4, 40}, {ShapeKind::VertLine, bw - 3, 2, 4, 40}});
    // Detail rows have no top line: the bottom line at 37 of the band above already closes them,
    // which leaves five shapes against the heading's six.
    expectShapes(def, BandKind::Detail,
                 {{ShapeKind::VertLine, line1, 0, 4, 26}, {ShapeKind::VertLine, line2, 0, 4, 26},
                  {ShapeKind::HorzLine, 1, 37, bw - 1, 4}, {ShapeKind::VertLine, 0, 0, 4, 40},
                  {ShapeKind::VertLine, bw - 3, 0, 4, 40}});

    const auto head = itemsOf(def, BandKind::PageHeader, ItemKind::Label);
    ASSERT_EQ(head.size(), 2);
    EXPECT_EQ(head[0]->Text, QStringLiteral("出库单"));
    EXPECT_TRUE(head[0]->Font.Bold);
    EXPECT_EQ(head[0]->Font.Size, 18);
    EXPECT_EQ(head[0]->Alignment, Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(head[0]->Top, 2);
    EXPECT_DOUBLE_EQ(head[0]->Width, AutoSizeOf(def, bandOf(def, BandKind::PageHeader), *head[0]).width());
    // The expected left goes through the same RoundEven as the layout, since half of an odd
    // remainder is not a whole pixel.
    EXPECT_DOUBLE_EQ(head[0]->Left, RoundEven((bw - head[0]->Width) / 2));
    EXPECT_EQ(head[1]->Text, QStringLiteral("打印时间："));
    EXPECT_EQ(QPointF(head[1]->Left, head[1]->Top), QPointF(5, 20));
    const auto now = itemsOf(def, BandKind::PageHeader, ItemKind::SysData);
    ASSERT_EQ(now.size(), 1);
    EXPECT_EQ(now[0]->SysData, SysDataKind::DateTime);
    EXPECT_EQ(QPointF(now[0]->Left, now[0]->Top), QPointF(85, 20));
    const auto foot = itemsOf(def, BandKind::PageFooter, ItemKind::Label);
    const auto pageNo = itemsOf(def, BandKind::PageFooter, ItemKind::SysData);
    ASSERT_EQ(foot.size(), 1);
    ASSERT_EQ(pageNo.size(), 1);
    EXPECT_EQ(foot[0]->Text, QStringLiteral("页号："));
    EXPECT_EQ(foot[0]->Alignment, Qt::AlignRight);
    EXPECT_EQ(QPointF(foot[0]->Left, foot[0]->Top), QPointF(5, 10));
    EXPECT_EQ(pageNo[0]->SysData, SysDataKind::PageNumber);
    EXPECT_EQ(QPointF(pageNo[0]->Left, pageNo[0]->Top), QPointF(55, 10));

    // Names are unique and class-style; the engine prints the rows under the headings.
    QStringList names;
    for (const TReportBand& b : def.Bands)
        for (const TReportItem& i : b.Items)
            names << i.Name;
    // A duplicate would make the set smaller than the list. The check below also needs unique
    // names, because it picks the printed operations by item name.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    EXPECT_TRUE(names.contains(QStringLiteral("QRLabel1")) && names.contains(QStringLiteral("QRDBText2")));
    TReport report(def);
    // The report takes the address of the rows, so data has to outlive Prepare.
    report.Data = &data;
    report.Prepare();
    QStringList printed;
    // Operations come in print order: both values of row 0, both of row 1, then the page number
    // from the footer. The doubles 5 and 6 print without decimals.
    for (const TDrawOp& o : report.Pages().Pages.at(0).Ops)
        if (o.Name == values[0]->Name || o.Name == values[1]->Name || o.Name == pageNo[0]->Name)
            printed << o.Text;
    EXPECT_EQ(printed, (QStringList{"商品编号0", "5", "商品编号1", "6", "1"}));
}

// The fields a column is made for: names with a blank, "/", "\", "&", "%" or "-" and byte fields
// get none, and the next column follows without a gap; none chosen leaves the frame of the page;
// nine wide fields turn the page; the price label lays caption over value in one 150-pixel band.
TEST_F(FirstLayout, FieldsSkippedNoneWideAndPriceLabel)
{
    TDataRows data = rowsOf({"商品编号", "B C", "D/E", "F\\G", "H&I", "J%K", "L-M", "图片", "出库数量"});
    // Column 7 is "图片", whose name has none of the excluded characters, so only the byte values
    // put there can keep it from getting a column.
    for (QVariantList& row : data.Rows)
        row[7] = QByteArray("\x89PNG", 4);
    TReportDef def = built(data.Fields, data);
    auto heads = itemsOf(def, BandKind::ColumnHeader, ItemKind::Label);
    const auto values = itemsOf(def, BandKind::Detail, ItemKind::DBText);
    ASSERT_EQ(heads.size(), 2);
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[1]->Field, QStringLiteral("出库数量"));
    // The distance is the one between neighbouring columns, 10 + 4 + 10 after the heading's width,
    // although seven fields lie between these two.
    EXPECT_DOUBLE_EQ(heads[1]->Left, heads[0]->Left + heads[0]->Width + 10 + 4 + 10);

    // This assignment replaces the bands that heads and values point into; neither may be read
    // from here on.
    def = built({}, data);
    EXPECT_EQ(def.Bands.size(), 5);
    EXPECT_TRUE(itemsOf(def, BandKind::Detail, ItemKind::DBText).isEmpty());
    EXPECT_TRUE(itemsOf(def, BandKind::ColumnHeader, ItemKind::Label).isEmpty());
    EXPECT_EQ(itemsOf(def, BandKind::PageHeader, ItemKind::Label).size(), 2);
    EXPECT_EQ(itemsOf(def, BandKind::PageFooter, ItemKind::SysData).size(), 1);
    // The seven are the frame alone: four lines around the heading and three in the detail band.
    // Each chosen column would add one line to both bands.
    EXPECT_EQ(itemsOf(def, BandKind::ColumnHeader, ItemKind::Shape).size() + itemsOf(def, BandKind::Detail, ItemKind::Shape).size(), 7);

    QStringList wide;
    for (int i = 1; i <= 9; ++i)
        wide << QStringLiteral("第%1个很长很长的字段名称").arg(i);
    const TDataRows wideData = rowsOf(wide);
    def = built(wide, wideData);
    EXPECT_TRUE(def.Page.Landscape);
    EXPECT_EQ(QSizeF(def.Page.WidthMm, def.Page.LengthMm), QSizeF(297, 210));
    EXPECT_EQ(itemsOf(def, BandKind::Detail, ItemKind::DBText).size(), 9);
    // The counter-case: a single short column leaves the page upright.
    const TDataRows few = rowsOf({"商品编号"});
    EXPECT_FALSE(built(few.Fields, few).Page.Landscape);

    // data still has all nine fields here, so the two columns come from the chosen list and not
    // from the data's own.
    def = built({"商品编号", "出库数量"}, data, QLatin1Char('D'));
    ASSERT_EQ(def.Bands.size(), 1);
    EXPECT_EQ(def.Bands[0].Kind, BandKind::Detail);
    EXPECT_EQ(def.Bands[0].Height, 150);
    const auto captions = itemsOf(def, BandKind::Detail, ItemKind::Label);
    const auto priced = itemsOf(def, BandKind::Detail, ItemKind::DBText);
    // The title is stored after the captions, so it is the last label although it stands at the
    // top of the band.
    ASSERT_EQ(captions.size(), 3);  // two captions and the title
    ASSERT_EQ(priced.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(captions[i]->Top, 35);
        EXPECT_EQ(priced[i]->Top, 55);
        EXPECT_EQ(priced[i]->Left, captions[i]->Left);
        EXPECT_EQ(priced[i]->Width, captions[i]->Width);
    }
    // No line is drawn between the columns of a label, so the gap is 10 pixels instead of the
    // table's 24.
    EXPECT_DOUBLE_EQ(captions[1]->Left, captions[0]->Left + captions[0]->Width + 10);
    EXPECT_EQ(captions[2]->Text, QStringLiteral("出库单"));
    EXPECT_EQ(captions[2]->Top, 2);
}

// The chooser: ">" and "<" only with a selection, moves in list order, double-clicks, ">>" and
// "<<", a drop reordering "选中字段", byte fields not offered, ten refused, nine built.
TEST_F(FirstLayout, ChooserMovesReordersAndLimits)
{
    // Ten fields are one more than a new template accepts, which the refusal further down needs.
    QStringList fields;
    for (int i = 1; i <= 10; ++i)
        fields << QStringLiteral("字段%1").arg(i);
    TDataRows data = rowsOf(fields + QStringList{QStringLiteral("照片")});
    for (QVariantList& row : data.Rows)
        row.last() = QByteArray("GIF8");
    // The dialog has to be on the heap, because WA_DeleteOnClose makes Qt delete it after closing.
    auto* chooser = new TQRSMdata_F;
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->SetDataSet(data);
    chooser->show();
    // The mouse events and item rectangles below need a window that is shown and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
    FormDriver drive(chooser);
    QListWidget* avail = drive.find<QListWidget>(QStringLiteral("AvailableFields"));
    QListWidget* chosen = drive.find<QListWidget>(QStringLiteral("SelectedFields"));
    ASSERT_TRUE(avail && chosen);
    const auto texts = [](QListWidget* l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    };
    EXPECT_EQ(texts(avail), fields);
    EXPECT_FALSE(drive.click(QStringLiteral("AddOne")));
    EXPECT_FALSE(drive.click(QStringLiteral("RemoveOne")));

    // Selected in reverse, 5 before 2, to show that the move follows the list and not the order of
    // selection.
    avail->item(4)->setSelected(true);
    avail->item(1)->setSelected(true);
    EXPECT_TRUE(drive.click(QStringLiteral("AddOne")));
    EXPECT_EQ(texts(chosen), (QStringList{"字段2", "字段5"}));
    EXPECT_EQ(avail->count(), 8);
    const QPoint onField1 = avail->visualItemRect(avail->item(0)).center();
    // Qt's item views take a double-click as such only on the row pressed last, so a plain click
    // on the same point goes first.
    QTest::mouseClick(avail->viewport(), Qt::LeftButton, {}, onField1);
    QTest::mouseDClick(avail->viewport(), Qt::LeftButton, {}, onField1);
    EXPECT_EQ(texts(chosen), (QStringList{"字段2", "字段5", "字段1"}));

    // "字段1" dropped on the first row.
    chosen->setCurrentRow(2);
    // The text names no row; the drop has to take the dragged row from the list itself, where row
    // 2 was just made current.
    QMimeData mime;
    mime.setText(QStringLiteral("any"));
    const QPoint onFirst = chosen->visualItemRect(chosen->item(0)).center();
    // The drag is played by hand on the viewport, with the enter event ahead of the drop as in a
    // real one. The row moves from 2 to 0 and the other two shift down.
    QDragEnterEvent enter(onFirst, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chosen->viewport(), &enter);
    QDropEvent drop(onFirst, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chosen->viewport(), &drop);
    EXPECT_EQ(texts(chosen), (QStringList{"字段1", "字段2", "字段5"}));

    // A row still selected from the drop would be removed together with "字段2".
    chosen->clearSelection();
    chosen->item(1)->setSelected(true);
    EXPECT_TRUE(drive.click(QStringLiteral("RemoveOne")));
    EXPECT_EQ(texts(chosen), (QStringList{"字段1", "字段5"}));
    EXPECT_TRUE(drive.click(QStringLiteral("RemoveAll")));
    EXPECT_TRUE(chosen->count() == 0 && avail->count() == 10);
    // Adding all ten is allowed; the limit is checked only on ContinueBtn, which then leaves the
    // dialog open and ChosenFields empty.
    EXPECT_TRUE(drive.click(QStringLiteral("AddAll")));
    EXPECT_EQ(chosen->count(), 10);
    EXPECT_EQ(avail->count(), 0);

    EXPECT_TRUE(drive.click(QStringLiteral("ContinueBtn")));
    EXPECT_EQ(msgs.last(), QStringLiteral("新建时最多只能选中9个字段，在修改时可以继续增加字段"));
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_TRUE(chooser->ChosenFields.isEmpty());

    chosen->item(0)->setSelected(true);
    EXPECT_TRUE(drive.click(QStringLiteral("RemoveOne")));
    // Taken before continuing, as the list and order that ChosenFields must match.
    const QStringList nine = texts(chosen);
    EXPECT_TRUE(drive.click(QStringLiteral("ContinueBtn")));
    // The deletion on close is deferred, so the result and the chosen fields can still be read
    // after the dialog has accepted.
    EXPECT_EQ(chooser->result(), QDialog::Accepted);
    EXPECT_EQ(chooser->ChosenFields, nine);
    EXPECT_EQ(nine.size(), 9);
    const TReportDef def = built(nine, data);
    EXPECT_EQ(itemsOf(def, BandKind::Detail, ItemKind::DBText).size(), 9);
}

} // namespace PRADOMI_TEST_FILE
