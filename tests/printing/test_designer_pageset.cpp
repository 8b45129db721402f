// "报表设置" over a designed layout: the boxes as loaded, every setting applied as one undoable
// step, band switches, units, the exit check of the lengths, the up-downs and refused input.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QPointer>
#include <QUndoStack>

#include "printing/designer/designdoc.h"
#include "printing/designer/firstlayout.h"
#include "printing/designer/tqrsmpageset_f.h"
#include "support/formdriver.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;
using namespace printing::designer;

namespace {

// Drives the page settings dialog through its widgets and checks the layout it edits. SetUp puts a
// small layout into doc, hands doc to the dialog and opens it; a test then fills boxes with set,
// presses Apply1, OK1 or Cancel1, and compares doc.Def() and the undo stack with what text reads
// back from the boxes. Message boxes are collected in msgs, so a test can also check that none
// came up. The dialog works on doc by pointer and the driver on the dialog, so they have to be
// torn down in the reverse order.
struct PageSet : ::testing::Test {
    ScriptedMessages msgs;
    DesignDoc doc;
    QPointer<TQRSMPageSet_F> dlg;
    FormDriver* drive = nullptr;

    void SetUp() override
    {
        TReportDef def = NewReportDef();
        // Band heights are pixels at 3.77 to the millimetre: 75.4 is shown as 20.00 mm, and the
        // detail band's 37.7 as 10.00 mm.
        def.addBand(BandKind::PageHeader, QStringLiteral("QRBand1"), 75.4).Items << makeItem(ItemKind::Label, "QRLabel1", 1, 2, 60, 17);
        def.addBand(BandKind::Detail, QStringLiteral("QRBand2"), 37.7);
        def.PageFrame.Width = 2;
        def.LastPageFooter = false;
        doc.SetLayout(def, false);
        dlg = new TQRSMPageSet_F;
        // Closing only posts the deletion, so a test can still read result() after OK1 or Cancel1;
        // the QPointer turns null once the dialog is really gone.
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->SetReport(&doc);
        dlg->show();
        drive = new FormDriver(dlg);
    }
    void TearDown() override
    {
        delete drive;
        if (dlg)
            dlg->close();
        // Runs the posted deletion now, while doc, which the dialog points to, still exists.
        FormDriver::flushDeletes();
    }
    QLineEdit* edit(const char* name) { return drive->find<QLineEdit>(QLatin1String(name)); }
    QComboBox* combo(const char* name) { return drive->find<QComboBox>(QLatin1String(name)); }
    QCheckBox* check(const char* name) { return drive->find<QCheckBox>(QLatin1String(name)); }
    QString text(const char* name)
    {
        // The kind of control is found by trying each type in turn, so a name must belong to a
        // combo, a check box or an edit. A check box reads as "√" or empty, which lets one table
        // of strings cover all three kinds.
        if (QComboBox* c = combo(name))
            return c->currentText();
        if (QCheckBox* c = check(name))
            return c->isChecked() ? QStringLiteral("√") : QString();
        return edit(name)->text();
    }
    void set(const char* name, const QString& value)
    {
        // A check box is ticked by any non-empty value. A failed ASSERT_TRUE leaves only this
        // helper; the test itself runs on.
        if (QComboBox* c = combo(name))
            c->setCurrentText(value);
        else if (QCheckBox* c = check(name))
            c->setChecked(!value.isEmpty());
        else
            ASSERT_TRUE(FormDriver::type(edit(name), value)) << name;
    }
};

} // namespace

// One table: what each box shows of the layout, what is set in it, and what the layout holds
// after "应用(&A)" (one step "页面设置", undone whole); the boxes show the layout again.
TEST_F(PageSet, LoadAndApplyTable)
{
    struct Row {
        const char* control;
        QString loaded, set;
        std::function<bool(const TReportDef&)> applied;
    };
    // Gives the first band of the kind, or nullptr, which is what the PageHeader row expects once
    // its box is unticked.
    const auto band = [](const TReportDef& d, BandKind k) -> const TReportBand* {
        for (const TReportBand& b : d.Bands)
            if (b.Kind == k)
                return &b;
        return nullptr;
    };
    // The order of the rows matters, as they are set from top to bottom: Custom paper opens the
    // width and length boxes, and Summary is ticked before its length is typed. A row with nullptr
    // has no check of its own. TitleLength stays empty, so the new title band gets
    // DefaultBandHeight; DetailLength 15 becomes 15 * 3.77 = 56.55 pixels.
    const QList<Row> rows = {
        {"PaperSize", "A4", "Custom", [](const TReportDef& d) { return d.Page.PaperSize == paper::Custom; }},
        {"PageWidth", "210.00", "100", [](const TReportDef& d) { return d.Page.WidthMm == 100; }},
        {"PageLength", "297.00", "150.5", [](const TReportDef& d) { return d.Page.LengthMm == 150.5; }},
        {"OrientationCB", "Portrait", "Portrait", [](const TReportDef& d) { return !d.Page.Landscape; }},
        {"Topmargin", "10.00", "5", [](const TReportDef& d) { return d.Page.TopMarginMm == 5; }},
        {"BottomMargin", "10.00", "6", [](const TReportDef& d) { return d.Page.BottomMarginMm == 6; }},
        {"LeftMargin", "10.00", "7", [](const TReportDef& d) { return d.Page.LeftMarginMm == 7; }},
        {"RightMargin", "10.00", "8", [](const TReportDef& d) { return d.Page.RightMarginMm == 8; }},
        {"ColumnMargin", "0.00", "3", [](const TReportDef& d) { return d.ColumnSpaceMm == 3; }},
        {"Columns", "1", "2", [](const TReportDef& d) { return d.Columns == 2; }},
        {"FontSize", "9", "12", [](const TReportDef& d) { return d.Font.Size == 12; }},
        {"PageFrameTop", "", "√", [](const TReportDef& d) { return d.PageFrame.Top && !d.PageFrame.Left; }},
        {"PageFramePenWidth", "2", "3", [](const TReportDef& d) { return d.PageFrame.Width == 3; }},
        {"PageHeader", "√", "", [band](const TReportDef& d) { return !band(d, BandKind::PageHeader); }},
        {"PageHeaderLength", "20.00", "", nullptr},
        {"Title", "", "√", [band](const TReportDef& d) { return band(d, BandKind::Title)->Height == DefaultBandHeight; }},
        {"TitleLength", "", "", nullptr},
        {"Detail", "√", "√", nullptr},
        {"DetailLength", "10.00", "15", [band](const TReportDef& d) { return qFuzzyCompare(band(d, BandKind::Detail)->Height, 15 * 3.77); }},
        {"Summary", "", "√", nullptr},
        {"SummaryLength", "", "20", [band](const TReportDef& d) { return qFuzzyCompare(band(d, BandKind::Summary)->Height, 20 * 3.77); }},
        {"FirstPageHeader", "√", "", [](const TReportDef& d) { return !d.FirstPageHeader; }},
        {"LastPageFooter", "", "√", [](const TReportDef& d) { return d.LastPageFooter; }},
        {"Units", "MM", "MM", [](const TReportDef& d) { return d.Units == ReportUnits::MM; }},
    };
    // All boxes are read before the first one is set, since setting one can change others.
    for (const Row& r : rows)
        EXPECT_EQ(text(r.control), r.loaded) << r.control;
    EXPECT_FALSE(edit("PageWidth")->isEnabled());  // only the custom paper's
    // The box is read again just before its turn, so one that already shows the wanted value is
    // left alone.
    for (const Row& r : rows)
        if (text(r.control) != r.set)
            set(r.control, r.set);
    EXPECT_TRUE(drive->click(QStringLiteral("Apply1")));
    // The text after << is evaluated only if the check fails, so last() is asked only when there
    // is a message.
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.last().toStdString();
    for (const Row& r : rows)
        if (r.applied)
            EXPECT_TRUE(r.applied(doc.Def())) << r.control;
    EXPECT_EQ(doc.Def().Bands.first().Kind, BandKind::Title);  // bands keep print order
    EXPECT_EQ(doc.UndoStack()->count(), 1);
    EXPECT_EQ(doc.UndoStack()->text(0), QStringLiteral("页面设置"));
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(text("SummaryLength"), "20.00");
    EXPECT_EQ(text("PageHeaderLength"), "");

    // Landscape and inches: the boxes show inches, the lengths stay exact.
    set("OrientationCB", QStringLiteral("Landscape"));
    set("Units", QStringLiteral("Inches"));
    // 5 / 25.4 = 0.197, shown as 0.20; likewise the width of 100 mm is 3.94. The width box does
    // not turn with the orientation: the sides are swapped only when OK1 applies it.
    EXPECT_EQ(text("Topmargin"), "0.20");
    EXPECT_EQ(text("PageWidth"), "3.94");
    set("LeftMargin", QStringLiteral("1"));
    EXPECT_TRUE(drive->click(QStringLiteral("OK1")));
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    const TReportDef& d = doc.Def();
    EXPECT_TRUE(d.Page.Landscape);
    EXPECT_EQ(QSizeF(d.Page.WidthMm, d.Page.LengthMm), QSizeF(150.5, 100));
    // An untouched box must not be read back from its rounded text: 0.20 inches would give 5.08
    // mm.
    EXPECT_DOUBLE_EQ(d.Page.TopMarginMm, 5);
    EXPECT_DOUBLE_EQ(d.Page.LeftMarginMm, 25.4);
    EXPECT_EQ(d.Units, ReportUnits::Inches);
    EXPECT_EQ(doc.UndoStack()->count(), 2);
    doc.UndoStack()->undo();
    doc.UndoStack()->undo();
    EXPECT_EQ(doc.Def().Bands.size(), 2);
    // SetUp leaves Page as NewReportDef made it, so a fresh one serves as the expected value after
    // both undos.
    EXPECT_EQ(doc.Def().Page, NewReportDef().Page);
}

// A standard paper takes its own size; the width and length boxes count for the custom one only.
TEST_F(PageSet, StandardPaperIgnoresWidthAndLength)
{
    set("PaperSize", QStringLiteral("Letter"));
    // The box is disabled for a standard paper, so the text is set by code and not typed.
    edit("PageWidth")->setText(QStringLiteral("100.00"));
    set("PaperSize", QStringLiteral("A3"));
    EXPECT_TRUE(drive->click(QStringLiteral("Apply1")));
    EXPECT_EQ(QSizeF(doc.Def().Page.WidthMm, doc.Def().Page.LengthMm), QSizeF(297, 420));
    set("PaperSize", QStringLiteral("Letter"));
    EXPECT_TRUE(drive->click(QStringLiteral("Apply1")));
    EXPECT_NEAR(doc.Def().Page.WidthMm, 215.9, 0.1);
    EXPECT_EQ(doc.Def().Page.PaperSize, 1);
    EXPECT_EQ(text("PaperSize"), "Letter");
}

// The unit switch re-shows every length (a top margin of 10 mm, a detail band of 37.7 pixels) and
// switching back gives the exact millimetres again.
TEST_F(PageSet, UnitsReshowLengths)
{
    // The margin of 10 mm and the band of 37.7 pixels are the same length, so both columns agree
    // in each unit: 10 / 25.4 = 0.39 inches, 10 * 3.77 = 37.70 pixels, 100 native tenths of a
    // millimetre.
    const struct {
        const char* units;
        QString top, detail;
    } cases[] = {{"Inches", "0.39", "0.39"}, {"Pixes", "37.70", "37.70"}, {"Native", "100.00", "100.00"},
                 {"Characters", "3.15", "3.15"}, {"MM", "10.00", "10.00"}};
    // The units follow one another without a reload, and MM comes last to expose drift: 0.39
    // inches taken from the text would come back as 9.91 mm.
    for (const auto& c : cases) {
        set("Units", QLatin1String(c.units));
        EXPECT_EQ(text("Topmargin"), c.top) << c.units;
        EXPECT_EQ(text("DetailLength"), c.detail) << c.units;
    }
    set("Units", QStringLiteral("Characters"));
    EXPECT_EQ(text("LeftMargin"), "6.30");  // a character is half as wide as high
    set("Units", QStringLiteral("Native"));
    EXPECT_TRUE(drive->click(QStringLiteral("Apply1")));
    EXPECT_EQ(doc.Def().Units, ReportUnits::Native);
    EXPECT_NEAR(doc.Def().Page.TopMarginMm, 10, 1e-9);
    EXPECT_NEAR(doc.Def().Bands.last().Height, 37.7, 1e-9);
    EXPECT_NEAR(doc.Def().Page.LeftMarginMm, 10, 1e-9);
}

// The exit check (1000 kept as "1000.00", 1000.01 refused and restored), keys (digits and one
// point only), the up-downs' floors, a box that is no number refusing the whole apply, Cancel.
TEST_F(PageSet, ChecksAndRefusals)
{
    set("Topmargin", QStringLiteral("1000\n"));
    // The "\n" ends the typing with Enter, which sets off the exit check; that also rewrites the
    // number with two decimals.
    EXPECT_EQ(text("Topmargin"), "1000.00");
    EXPECT_TRUE(msgs.shown.isEmpty());
    set("Topmargin", QStringLiteral("1000.01\n"));
    EXPECT_EQ(msgs.last(), QStringLiteral("Value too big"));
    EXPECT_EQ(text("Topmargin"), "1000.00");
    set("LeftMargin", QStringLiteral("1a2.3.4-"));
    // The letter, the second point and the minus are dropped one by one as typed, leaving 12.34.
    EXPECT_EQ(text("LeftMargin"), "12.34");

    // Both up-downs name their buttons "Up" and "Down", so the search is kept inside the one
    // up-down.
    const auto arrow = [this](const char* updown, const char* which) {
        return drive->find<QWidget>(QLatin1String(updown))->findChild<QToolButton*>(QLatin1String(which));
    };
    set("PageFramePenWidth", QStringLiteral("0"));
    arrow("UpDown1", "Down")->click();
    // The pen width stops at 0, whereas the column count below stops at 1.
    EXPECT_EQ(text("PageFramePenWidth"), "0");
    arrow("UpDown1", "Up")->click();
    EXPECT_EQ(text("PageFramePenWidth"), "1");
    arrow("UpDown2", "Down")->click();
    EXPECT_EQ(text("Columns"), "1");
    arrow("UpDown2", "Up")->click();
    arrow("UpDown2", "Up")->click();
    EXPECT_EQ(text("Columns"), "3");

    // Drops the earlier "Value too big", so that the count below covers the refusal alone.
    msgs.clear();
    const TReportDef before = doc.Def();
    // A lone point gets past the key filter yet is no number, so only the apply can refuse it.
    edit("BottomMargin")->setText(QStringLiteral("."));
    EXPECT_TRUE(drive->click(QStringLiteral("OK1")));
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_TRUE(msgs.last().contains(QStringLiteral("下边距")));
    EXPECT_TRUE(dlg->isVisible());
    // The other boxes hold valid changes by now, such as 1000.00, 12.34 and 3 columns; none of
    // them may reach the layout when one box is refused.
    EXPECT_EQ(doc.Def(), before);
    EXPECT_EQ(doc.UndoStack()->count(), 0);
    EXPECT_FALSE(doc.Modified());

    set("Detail", QString());
    EXPECT_TRUE(drive->click(QStringLiteral("Cancel1")));
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    // The unticked Detail box and all the pending values are dropped by Cancel1.
    EXPECT_EQ(doc.Def(), before);
}

} // namespace PRADOMI_TEST_FILE
