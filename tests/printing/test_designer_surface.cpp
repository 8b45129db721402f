// The report designer's design surface driven with the mouse offscreen: placing armed items with
// their first properties, selecting with clicks and Shift-clicks, dragging and resizing as single
// steps of the history, undone and redone with Ctrl+Z and Ctrl+Y.
#include "designerwindow_fixture.h"

#include <QBuffer>

#include "printing/designer/designgeometry.h"

namespace PRADOMI_TEST_FILE {

using namespace designertest;

using SurfaceTest = DesignerWindowTest;

// Every insertion tool: the click point in the band under it, the new item selected, its first
// properties, one step of the history, the layout modified.
TEST_F(SurfaceTest, ArmedToolAndClickPlaceTheItemAtThePointInsideTheBandUnderIt)
{
    struct Case {
        const char* button;
        const char* name;
        std::function<void(const TReportItem&, const TReportBand&, const TReportDef&)> check;
    };
    const QList<Case> cases = {
        {"BtnLabel", "QRLabel3",
         [](const TReportItem& i, const TReportBand& b, const TReportDef& d) {
             EXPECT_EQ(i.Text, QStringLiteral("请输入标签标题"));
             EXPECT_TRUE(i.AutoSize);
             EXPECT_FALSE(i.OwnFont);
             EXPECT_EQ(i.Font.Color, QColor(Qt::black));
             EXPECT_EQ(QSizeF(i.Width, i.Height), AutoSizeOf(d, b, i));
         }},
        {"BtnText", "QRDBText1",
         [](const TReportItem& i, const TReportBand&, const TReportDef&) {
             EXPECT_EQ(i.Field, QStringLiteral("请选择字段名称"));
             EXPECT_EQ(i.Text, QStringLiteral("请选择字段名称"));
             EXPECT_FALSE(i.OwnFont);
         }},
        {"btnSum", "QRExpr1",
         [](const TReportItem& i, const TReportBand&, const TReportDef&) {
             EXPECT_EQ(i.Text, QStringLiteral("请选择求和字段"));
             EXPECT_EQ(i.Alignment, Qt::AlignRight);
         }},
        {"BtnSys", "QRSysData1",
         [](const TReportItem& i, const TReportBand&, const TReportDef&) {
             EXPECT_EQ(i.SysData, SysDataKind::Date);
             EXPECT_EQ(i.Text, QStringLiteral("请选择系统类型"));
         }},
        {"BtnShape", "QRShape2", [](const TReportItem& i, const TReportBand&, const TReportDef&) { EXPECT_EQ(i.PenWidth, 1); }},
        {"BtnImage", "QRImage1", [](const TReportItem& i, const TReportBand&, const TReportDef&) { EXPECT_EQ(i.Frame.Width, 1); }},
        {"BtnDBImage", "QRDBImage1", [](const TReportItem& i, const TReportBand&, const TReportDef&) { EXPECT_EQ(i.Kind, ItemKind::DBImage); }},
        {"BtnLabel2", "QRLabel21",
         [](const TReportItem& i, const TReportBand&, const TReportDef&) {
             EXPECT_EQ(i.Kind, ItemKind::WordArt);
             EXPECT_EQ(i.Text, QStringLiteral("请输入艺术字标题"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        doc()->SetLayout(smallLayout(), false);
        ASSERT_TRUE(press(QLatin1String(c.button)));
        EXPECT_FALSE(window->ToolCaption().isEmpty());
        click(at(QStringLiteral("QRBand2"), 230, 12));
        const TReportItem* added = doc()->Item(QLatin1String(c.name));
        ASSERT_TRUE(added);
        EXPECT_EQ(doc()->BandOf(added->Name), 1);
        EXPECT_EQ(QPointF(added->Left, added->Top), QPointF(230, 12));
        EXPECT_EQ(selection(), QStringList{added->Name});
        EXPECT_TRUE(doc()->Modified());
        EXPECT_EQ(doc()->UndoStack()->count(), 1);
        c.check(*added, doc()->Def().Bands[1], doc()->Def());
        EXPECT_TRUE(window->ToolCaption().isEmpty());
        key(Qt::Key_Z);
        EXPECT_FALSE(doc()->Item(QLatin1String(c.name)));
        key(Qt::Key_Y);
        EXPECT_TRUE(doc()->Item(QLatin1String(c.name)));
    }
}

TEST_F(SurfaceTest, ClickOnNoBandPlacesNothingAndTheToolStaysArmed)
{
    ASSERT_TRUE(press(QStringLiteral("BtnLabel")));
    const QRectF page = surface()->PageRect();
    click(QPoint(int(page.right()) + 30, 20));  // beside the page
    click(QPoint(20, int(surface()->BandRect(1).bottom()) + 30));  // on the page under the last band
    EXPECT_EQ(doc()->UndoStack()->count(), 0);
    EXPECT_FALSE(doc()->Modified());
    EXPECT_EQ(window->ToolCaption(), QStringLiteral("标签"));
    click(at(QStringLiteral("QRBand1"), 300, 20));
    EXPECT_TRUE(doc()->Item(QStringLiteral("QRLabel3")));
    // At zoom 200 a click lands at half the distance in band pixels.
    surface()->SetZoom(200);
    ASSERT_TRUE(press(QStringLiteral("BtnShape")));
    click(at(QStringLiteral("QRBand2"), 100, 20));
    EXPECT_EQ(QPointF(item(QStringLiteral("QRShape2")).Left, item(QStringLiteral("QRShape2")).Top), QPointF(50, 10));
}

TEST_F(SurfaceTest, ClickSelectsShiftClickAddsAndTakesAwayBandsAndNothing)
{
    const QString a = QStringLiteral("QRLabel1"), b = QStringLiteral("QRLabel2");
    click(at(a));
    EXPECT_EQ(selection(), QStringList{a});
    click(at(b), Qt::ShiftModifier);
    EXPECT_EQ(selection(), (QStringList{a, b}));
    click(at(a), Qt::ShiftModifier);
    EXPECT_EQ(selection(), QStringList{b});
    click(at(QStringLiteral("QRBand1"), 400, 20));  // the band beside its items
    EXPECT_EQ(selection(), QStringList{QStringLiteral("QRBand1")});
    click(QPoint(int(surface()->PageRect().right()) + 30, 20));
    EXPECT_TRUE(selection().isEmpty());
    // Selecting changes nothing of the layout.
    EXPECT_EQ(doc()->UndoStack()->count(), 0);
    EXPECT_FALSE(doc()->Modified());
}

// One drag of two selected items: each moves by the mouse's way, inside its band; the whole drag
// is one step, undone and redone by the keys.
TEST_F(SurfaceTest, DragMovesTheSelectionInsideItsBandsAsOneStep)
{
    const QString a = QStringLiteral("QRLabel1"), b = QStringLiteral("QRLabel2");
    click(at(a));
    click(at(b), Qt::ShiftModifier);
    drag(at(a, 5, 5), at(a, 35, 10));
    EXPECT_EQ(QPointF(item(a).Left, item(a).Top), QPointF(40, 10));
    EXPECT_EQ(QPointF(item(b).Left, item(b).Top), QPointF(130, 15));
    EXPECT_EQ(doc()->UndoStack()->count(), 1);
    EXPECT_TRUE(doc()->Modified());
    // A second drag far down and left stops at the bands' edges: QRLabel2 (17 high) at 40 - 17.
    drag(at(a, 5, 5), at(a, -300, 200), 6);
    EXPECT_EQ(QPointF(item(a).Left, item(a).Top), QPointF(0, 60 - 17));
    EXPECT_EQ(QPointF(item(b).Left, item(b).Top), QPointF(0, 40 - 17));
    EXPECT_EQ(doc()->UndoStack()->count(), 2);
    key(Qt::Key_Z);
    EXPECT_EQ(QPointF(item(b).Left, item(b).Top), QPointF(130, 15));
    key(Qt::Key_Z);
    EXPECT_EQ(QPointF(item(a).Left, item(a).Top), QPointF(10, 5));
    EXPECT_EQ(QPointF(item(b).Left, item(b).Top), QPointF(100, 10));
    key(Qt::Key_Y);
    EXPECT_EQ(QPointF(item(a).Left, item(a).Top), QPointF(40, 10));
    // A press and release in place is no step; an undo after a save is a change again.
    drag(at(a, 5, 5), at(a, 5, 5));
    EXPECT_EQ(doc()->UndoStack()->index(), 1);
    doc()->SetModified(false);
    key(Qt::Key_Z);
    EXPECT_TRUE(doc()->Modified());
}

TEST_F(SurfaceTest, GrabHandlesResizeAsOneStep)
{
    const QString a = QStringLiteral("QRLabel1");
    click(at(a));
    const QRectF r = surface()->ItemRect(a);
    // The bottom-right handle: 20 wider, 10 higher.
    drag(r.bottomRight().toPoint(), (r.bottomRight() + QPointF(20, 10)).toPoint(), 5);
    EXPECT_EQ(QRectF(item(a).Left, item(a).Top, item(a).Width, item(a).Height), QRectF(10, 5, 100, 27));
    // The top-left handle: the corner moves, the opposite one stays.
    const QRectF r2 = surface()->ItemRect(a);
    drag(r2.topLeft().toPoint(), (r2.topLeft() + QPointF(4, 2)).toPoint());
    EXPECT_EQ(QRectF(item(a).Left, item(a).Top, item(a).Width, item(a).Height), QRectF(14, 7, 96, 25));
    EXPECT_EQ(doc()->UndoStack()->count(), 2);
    key(Qt::Key_Z);
    key(Qt::Key_Z);
    EXPECT_EQ(QRectF(item(a).Left, item(a).Top, item(a).Width, item(a).Height), QRectF(10, 5, 80, 17));
    key(Qt::Key_Y);
    EXPECT_EQ(item(a).Width, 100);
    EXPECT_TRUE(doc()->Modified());
}

// What the surface draws: the page white, a label's text in its font, the grab handles black, a
// picture from the bytes the layout keeps.
TEST_F(SurfaceTest, DrawsThePageItemsAndGrabHandles)
{
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(red.save(&buffer, "PNG"));
    TReportDef def = smallLayout();
    def.Bands[1].Items << makeItem(ItemKind::Image, QStringLiteral("QRImage1"), 300, 5, 40, 30);
    def.Bands[1].Items.last().PictureData = png;
    def.Bands[1].Items.last().Stretch = true;
    doc()->SetLayout(def, false);
    const QString a = QStringLiteral("QRLabel1");
    click(at(a));
    const QImage shot = surface()->grab(surface()->PageRect().toAlignedRect()).toImage();
    const QRectF r = surface()->ItemRect(a);
    EXPECT_EQ(shot.pixelColor(r.bottomRight().toPoint()), QColor(Qt::black));  // a handle
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::white));                         // the page
    int dark = 0;
    for (int x = int(r.left()) + 2; x < int(r.right()) - 2; ++x)
        for (int y = int(r.top()) + 2; y < int(r.bottom()) - 2; ++y)
            dark += shot.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 10);  // the caption's strokes
    EXPECT_EQ(shot.pixelColor(surface()->ItemRect(QStringLiteral("QRImage1")).center().toPoint()), QColor(Qt::red));
}

} // namespace PRADOMI_TEST_FILE
