// The report designer window's commands: the tool bars, copy, paste and delete, the order of
// items, "刷新", the zoom commands, the orientation, a new template, and the questions before a
// changed layout is left.
#include "designerwindow_fixture.h"

#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/formregistry.h"
#include "printing/designer/designgeometry.h"
#include "printing/designer/firstlayout.h"
#include "printing/designer/tqrsmpageset_f.h"

namespace PRADOMI_TEST_FILE {

using namespace designertest;

using WindowTest = DesignerWindowTest;

// Names in the order of the band's item list. The order tests compare these lists: a later place
// in the list is a higher layer.
QStringList itemNames(const TReportBand& band)
{
    QStringList names;
    for (const TReportItem& i : band.Items)
        names << i.Name;
    return names;
}

TEST_F(WindowTest, ToolBarsCarryTheirButtons)
{
    const QList<std::pair<const char*, const char*>> buttons = {
        {"BtnNew", "新建&A"}, {"BtnSave", "保存&S"}, {"BtnOpen", "打开&O"}, {"btnExit", "返回&X"},
        {"BtnPrint", "预览/打印"}, {"BtnFullPage", "全页"}, {"BtnFitToWin", "默认宽度"}, {"BtnFitToWidth", "最佳宽度"},
        {"btnSaveAs", "另存为&L"}, {"BtnLabel", "标签"}, {"BtnText", "字段"}, {"BtnShape", "表格线"},
        {"BtnLabel2", "艺术字"}, {"BtnSys", "系统字段"}, {"BtnImage", "图片"}, {"BtnDBImage", "图像字段"},
        {"btnSum", "求和"}, {"BtnDel", "删除"}, {"BtnCopy", "拷贝"}, {"BtnPaste", "粘贴"}, {"BtnBringUp", "上层"},
        {"BtnSendBack", "下层"}, {"btnUnSelect", "不选择"}, {"btnAllView", "刷新"}, {"BtnOrientLand", "横向"},
        {"BtnOrientPost", "纵向"}, {"BtnSet", "页面设置"}};
    for (const auto& [name, caption] : buttons) {
        auto* b = window->findChild<QToolButton*>(QLatin1String(name));
        // The assertion ends the test here when a button is missing, before its pointer is used on
        // the next line.
        ASSERT_TRUE(b) << name;
        EXPECT_EQ(b->text(), QString::fromUtf8(caption));
    }
    EXPECT_EQ(window->windowTitle(), QStringLiteral("报表 - "));
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("pSecondBtn"))->isVisible());
    EXPECT_EQ(window->Scroll()->widget(), surface());
    // An empty designer shows the top bar only; its commands say there is nothing to work on.
    TSMReport other;
    // Built on a report of its own that has no layout, so the fixture's loaded window is not
    // touched by these checks.
    TQRSMEditor_F empty(&other);
    empty.show();
    EXPECT_FALSE(empty.findChild<QWidget*>(QStringLiteral("pSecondBtn"))->isVisible());
    FormDriver d(&empty);
    // Starts the record afresh: the list compared below must hold just the three notices, in the
    // order of the commands.
    msgs.clear();
    d.click(QStringLiteral("BtnSave"));
    d.click(QStringLiteral("BtnPrint"));
    empty.BtnDelClick();
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("当前没有要保存的报表模板！"), QStringLiteral("当前没有要预览的报表!"),
                                         QStringLiteral("当前没有要删除的项目!")}));
}

TEST_F(WindowTest, CopyPasteDeleteAndOrderAreStepsOfTheHistory)
{
    const QString a = QStringLiteral("QRLabel1"), b = QStringLiteral("QRLabel2");
    click(at(a));
    ASSERT_TRUE(press(QStringLiteral("BtnCopy")));
    // A click on the free part of the band selects the band itself, and the paste goes into the
    // selected band, here the second one.
    click(at(QStringLiteral("QRBand2"), 400, 20));
    ASSERT_TRUE(press(QStringLiteral("BtnPaste")));
    // QRLabel1 and QRLabel2 are taken, so the copy gets the next free number, QRLabel3. It is also
    // left as the only selected item.
    EXPECT_EQ(itemNames(doc()->Def().Bands[1]), (QStringList{b, QStringLiteral("QRLabel3")}));
    EXPECT_EQ(selection(), QStringList{QStringLiteral("QRLabel3")});
    EXPECT_EQ(item(QStringLiteral("QRLabel3")).Text, QStringLiteral("出库单"));

    click(at(b));
    // The answer is set before the press, because the question is asked and answered while the
    // press is still running.
    msgs.answer(IDNO);
    ASSERT_TRUE(press(QStringLiteral("BtnDel")));
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(msgs.shown[0].kind, MsgKind::AskWarning);
    EXPECT_EQ(msgs.shown[0].caption, QStringLiteral("询问"));
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("确实要删除当前所选项目吗？"));
    EXPECT_TRUE(doc()->Item(b));
    msgs.answer(IDYES);
    ASSERT_TRUE(press(QStringLiteral("BtnDel")));
    EXPECT_FALSE(doc()->Item(b));
    // The deleted item stays in the clipboard: "粘贴" puts it back, under its own name.
    ASSERT_TRUE(press(QStringLiteral("BtnPaste")));
    // The delete had replaced the earlier copy of QRLabel1 in the clipboard. The name QRLabel2 is
    // free again after the delete, so no new number is given this time.
    EXPECT_EQ(item(b).Left, 100);
    EXPECT_EQ(doc()->BandOf(b), 1);

    // The paste has moved the selection to the pasted item, so QRLabel1 must be selected again
    // before the order commands.
    click(at(a));
    ASSERT_TRUE(press(QStringLiteral("BtnBringUp")));
    EXPECT_EQ(itemNames(doc()->Def().Bands[0]), (QStringList{QStringLiteral("QRShape1"), a}));
    ASSERT_TRUE(press(QStringLiteral("BtnSendBack")));
    EXPECT_EQ(itemNames(doc()->Def().Bands[0]), (QStringList{a, QStringLiteral("QRShape1")}));

    // paste, delete, paste, up, down: five steps, undone one by one with Ctrl+Z.
    EXPECT_EQ(doc()->UndoStack()->count(), 5);
    // These three undo "下层", "上层" and the second paste, which takes QRLabel2 away again. The
    // fourth undoes the delete and brings it back, and the fifth undoes the first paste and
    // removes QRLabel3.
    key(Qt::Key_Z);
    key(Qt::Key_Z);
    key(Qt::Key_Z);
    EXPECT_FALSE(doc()->Item(b));
    key(Qt::Key_Z);
    EXPECT_TRUE(doc()->Item(b));
    key(Qt::Key_Z);
    EXPECT_FALSE(doc()->Item(QStringLiteral("QRLabel3")));
    key(Qt::Key_Y);
    EXPECT_TRUE(doc()->Item(QStringLiteral("QRLabel3")));
    EXPECT_TRUE(doc()->Modified());

    // A band selected: nothing to delete.
    click(at(QStringLiteral("QRBand2"), 400, 20));
    msgs.clear();
    msgs.answer(IDYES);
    window->BtnDelClick();
    // The command stops at this notice and never reaches the question, so the Yes prepared above
    // deletes nothing.
    EXPECT_EQ(msgs.last(), QStringLiteral("请选择要要删除的项目!"));
}

// "刷新": sizes at least 5, places not before the band's start, nor after its end less 3 across
// and 4 down (a table line keeps half its width / its top on that limit).
TEST_F(WindowTest, RefreshKeepsItemsVisibleInsideTheirBand)
{
    const double limitX = BandWidthPx(doc()->Def()) - 3;  // band 1 is 60 high: limitY 56
    struct Case {
        const char* what;
        ItemKind kind;
        QRectF before;
        bool visible;
        QRectF after;
    };
    // Rectangles are left, top, width, height. An item past a limit is moved back by its size: a
    // label 17 high goes to 56 - 17 = 39. A line goes back by half its width, rounded half to
    // even: 201 / 2 = 100.5 gives 100, and 203 / 2 = 101.5 gives 102. Downwards a line's top goes
    // to 56 itself. A place exactly on the limit is not moved, even though the item then reaches
    // past it.
    const QList<Case> cases = {
        {"sizes of 0 and less", ItemKind::Label, {10, 5, 0, -3}, true, {10, 5, 5, 5}},
        {"before the band", ItemKind::Label, {-10, -4, 80, 17}, true, {0, 0, 80, 17}},
        {"hidden", ItemKind::Label, {10, 5, 80, 17}, false, {10, 5, 80, 17}},
        {"a label past the right", ItemKind::Label, {800, 5, 80, 17}, true, {limitX - 80, 5, 80, 17}},
        {"a line past the right, half even", ItemKind::Shape, {800, 5, 201, 4}, true, {limitX - 100, 5, 201, 4}},
        {"a line past the right, half odd", ItemKind::Shape, {800, 5, 203, 4}, true, {limitX - 102, 5, 203, 4}},
        {"on the limit stays", ItemKind::Label, {limitX, 56, 80, 17}, true, {limitX, 56, 80, 17}},
        {"a label below", ItemKind::Label, {10, 70, 80, 17}, true, {10, 39, 80, 17}},
        {"a line below", ItemKind::Shape, {10, 70, 200, 4}, true, {10, 56, 200, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new layout for each case, kept unchanged afterwards, since the undo check at the end
        // compares the document with it.
        TReportDef def = smallLayout();
        TReportItem& it = def.Bands[0].Items[0];
        it.Kind = c.kind;
        it.Left = c.before.left();
        it.Top = c.before.top();
        it.Width = c.before.width();
        it.Height = c.before.height();
        it.Visible = c.visible;
        // The counts below rely on this call leaving no undo steps and no changed mark from the
        // case before.
        doc()->SetLayout(def, false);
        ASSERT_TRUE(press(QStringLiteral("btnAllView")));
        const TReportItem& now = item(QStringLiteral("QRLabel1"));
        EXPECT_TRUE(now.Visible);
        EXPECT_DOUBLE_EQ(now.Left, c.after.left());
        EXPECT_DOUBLE_EQ(now.Top, c.after.top());
        EXPECT_EQ(QSizeF(now.Width, now.Height), c.after.size());
        // The hidden case keeps its rectangle, yet making the item visible is a change too. A
        // refresh that finds nothing to correct must add no step and leave the layout unmodified.
        const bool changed = c.before != c.after || !c.visible;
        EXPECT_EQ(doc()->UndoStack()->count(), changed ? 1 : 0);
        EXPECT_EQ(doc()->Modified(), changed);
        if (changed) {
            // Size, place and visibility are corrected in a single step, so one undo must bring
            // back the whole layout.
            key(Qt::Key_Z);
            EXPECT_EQ(doc()->Def(), def);
        }
    }
}

// Zoom R(window × 95 / page) of the width (and the length for "全页"); the window made 1360 wide so
// that the halves are exact.
TEST_F(WindowTest, ZoomCommandsFitThePageToTheWindow)
{
    // Widens the window by what the viewport lacks to 1360, since frame and scroll bars take a
    // share of the window's width. The events are then processed so that the viewport has its new
    // size when it is read.
    window->resize(window->width() + 1360 - window->Scroll()->viewport()->width(), window->height());
    QApplication::processEvents();
    const QSize view = window->Scroll()->viewport()->size();
    ASSERT_EQ(view.width(), 1360);
    struct Case {
        const char* button;
        double widthPx, lengthPx;  // the page at zoom 100
        int zoom;
    };
    // Halves round to even: 1360 × 95 / 2720 = 47.5 gives 48, while 1360 × 95 / 3040 = 42.5 gives
    // 42. "全页" takes the smaller of the two zooms: in the fourth case the width alone would allow
    // 190, but the length allows only 47.5. "默认宽度" gives 100 whatever the page is.
    const QList<Case> cases = {
        {"BtnFullPage", 2.0 * view.width(), 100, 48},                 // R(47.5)
        {"BtnFitToWidth", 2.0 * view.width(), 100, 48},
        {"BtnFitToWidth", view.width() * 38 / 17.0, 100, 42},         // R(42.5)
        {"BtnFullPage", view.width() / 2.0, 2.0 * view.height(), 48}, // the length decides
        {"BtnFitToWidth", view.width() / 2.0, 2.0 * view.height(), 190},
        {"BtnFitToWin", 2.0 * view.width(), 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TReportDef def = smallLayout();
        // With 4 pixels to the millimetre the sizes convert back exactly: 2720 pixels are 680 mm.
        def.PixelsPerMm = 4;
        def.Page.PaperSize = paper::Custom;
        def.Page.WidthMm = c.widthPx / def.PixelsPerMm;
        def.Page.LengthMm = c.lengthPx / def.PixelsPerMm;
        doc()->SetLayout(def, false);
        // 75 is none of the expected results, so a command that did nothing would fail the check.
        surface()->SetZoom(75);
        window->Scroll()->horizontalScrollBar()->setValue(40);
        ASSERT_TRUE(press(QLatin1String(c.button)));
        EXPECT_EQ(surface()->Zoom(), c.zoom);
        EXPECT_EQ(window->Scroll()->horizontalScrollBar()->value(), 0);
        // The zoom belongs to the view and not to the layout, so it must not lead to a question
        // about saving.
        EXPECT_FALSE(doc()->Modified());
    }
}

TEST_F(WindowTest, OrientationTurnsThePageOnceAsAStep)
{
    ASSERT_TRUE(press(QStringLiteral("BtnOrientLand")));
    EXPECT_TRUE(doc()->Def().Page.Landscape);
    // Turning the page swaps the stored width and length as well as setting the flag: 210 × 297
    // becomes 297 × 210.
    EXPECT_EQ(QSizeF(doc()->Def().Page.WidthMm, doc()->Def().Page.LengthMm), QSizeF(297, 210));
    ASSERT_TRUE(press(QStringLiteral("BtnOrientLand")));
    // The second press finds the page already lying and must neither swap the sides back nor add a
    // step.
    EXPECT_EQ(doc()->UndoStack()->count(), 1);
    EXPECT_TRUE(doc()->Modified());
    ASSERT_TRUE(press(QStringLiteral("BtnOrientPost")));
    EXPECT_EQ(QSizeF(doc()->Def().Page.WidthMm, doc()->Def().Page.LengthMm), QSizeF(210, 297));
    key(Qt::Key_Z);
    EXPECT_TRUE(doc()->Def().Page.Landscape);
}

// Leaving a changed layout asks; "系统字段" and the page set-up keep the mark (a layout changed
// before them still asks); an unchanged one closes without a question.
TEST_F(WindowTest, ClosingAChangedLayoutAsksToSave)
{
    QTemporaryDir dir;
    // Modal windows return 0, which is QDialog::Rejected, at once instead of waiting for a user.
    // The runner is shared by the whole program, so the previous one is put back after use.
    FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([](QWidget*) { return 0; });
    ASSERT_TRUE(press(QStringLiteral("BtnLabel")));
    // The pressed label button takes effect with this click, which places a new label and so marks
    // the layout as changed.
    click(at(QStringLiteral("QRBand1"), 300, 20));
    ASSERT_TRUE(press(QStringLiteral("BtnSys")));
    ASSERT_TRUE(press(QStringLiteral("BtnSet")));
    FormRegistry::setModalRunner(previous);
    EXPECT_TRUE(doc()->Modified());

    msgs.answer(IDCANCEL);
    ASSERT_TRUE(press(QStringLiteral("btnExit")));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("当前报表已经改动，是否保存?")});
    EXPECT_TRUE(window->isVisible());
    msgs.answer(IDCANCEL);
    // Escape has to take the same way as the button: it asks, and Cancel keeps both the window and
    // the layout.
    key(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(doc()->HasLayout());

    // Yes saves in place; the window closes only when the template was written.
    SMStruct.SaveInPlace = true;
    SMStruct.FileName = dir.filePath(QStringLiteral("出库单.er"));
    msgs.answer(IDYES);
    window->close();
    // The test accepts either outcome of the write and checks that the window agrees with it:
    // closed if the file exists, still open and modified if not. In the second case No leaves
    // without saving.
    const bool written = QFile::exists(SMStruct.FileName);
    EXPECT_EQ(window->isVisible(), !written);
    EXPECT_EQ(window->StatusText(), QStringLiteral("编辑报表 - ") + SMStruct.FileName);
    if (!written) {
        EXPECT_TRUE(doc()->Modified());
        msgs.answer(IDNO);
        window->close();
        EXPECT_FALSE(window->isVisible());
    }
    // Closing drops the layout on either way, so the part below has to load one again.
    EXPECT_FALSE(doc()->HasLayout());

    window->show();
    window->LoadLayout(smallLayout());
    EXPECT_TRUE(doc()->Modified());  // a loaded layout asks before it is left
    // Loading sets the mark, so it is cleared by hand to get the unchanged layout whose closing
    // must ask nothing.
    doc()->SetModified(false);
    msgs.clear();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(msgs.shown.isEmpty());
}

// "新建&A": the question for a changed layout, the field chooser, the first layout on OK (not
// modified; a new file is saved in place), no layout on cancel.
TEST_F(WindowTest, NewTemplateBuildsTheFirstLayoutFromTheChooser)
{
    QTemporaryDir dir;
    SMStruct.FileName = dir.filePath(QStringLiteral("RptOut/出库单.er"));
    int answer = QDialog::Accepted;
    int chooser = 0;
    // The runner holds references to the two locals: changing the answer later changes what the
    // chooser returns, and the runner must be replaced before the test ends. Only the field
    // chooser is counted.
    FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* w) {
        chooser += qobject_cast<TQRSMdata_F*>(w) != nullptr;
        return answer;
    });
    click(at(QStringLiteral("QRLabel1")));
    // Moving the label 20 pixels changes the layout, without which "新建&A" would not ask.
    drag(at(QStringLiteral("QRLabel1"), 5, 5), at(QStringLiteral("QRLabel1"), 25, 5));
    msgs.answer(IDCANCEL);
    ASSERT_TRUE(press(QStringLiteral("BtnNew")));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("当前打开的报表已经改动，是否保存?")});
    // Cancel stops the command before the chooser and keeps the old layout; No, further down, goes
    // on to it without saving.
    EXPECT_EQ(chooser, 0);
    EXPECT_TRUE(doc()->Item(QStringLiteral("QRLabel1")));

    msgs.answer(IDNO);
    ASSERT_TRUE(press(QStringLiteral("BtnNew")));
    EXPECT_EQ(chooser, 1);
    EXPECT_TRUE(doc()->HasLayout());
    TReportDef first = NewReportDef();
    // The expected layout is built by the same functions from no data rows and the current title,
    // so this checks what the window passes to them and not the look of the layout.
    BuildFirstLayout(first, TDataRows(), {}, QLatin1Char('R'), SMStruct.Title);
    EXPECT_EQ(doc()->Def(), first);
    EXPECT_FALSE(doc()->Modified());
    EXPECT_TRUE(SMStruct.SaveInPlace);
    EXPECT_EQ(window->StatusText(), QStringLiteral("新建报表：") + SMStruct.FileName);
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("pSecondBtn"))->isVisible());
    EXPECT_EQ(doc()->UndoStack()->count(), 0);

    answer = QDialog::Rejected;
    // The new layout is unmodified, so no question comes and no answer is prepared. Cancelling the
    // chooser still drops the layout that was open, and the second bar goes with it.
    ASSERT_TRUE(press(QStringLiteral("BtnNew")));
    EXPECT_FALSE(doc()->HasLayout());
    EXPECT_FALSE(window->findChild<QWidget*>(QStringLiteral("pSecondBtn"))->isVisible());
    FormRegistry::setModalRunner(previous);
}

} // namespace PRADOMI_TEST_FILE
