// Print preview hosting: the page adapted to the chosen paper, and the labels, title and flags the
// preview window is given (read from a stub in place of the printing library).
#include <gtest/gtest.h>

#include "core/hooks/reports.h"
#include "core/pagesetup.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "support/hookstub.h"
#include "support/recordingshell.h"
#include "support/scratchservices.h"

namespace PRADOMI_TEST_FILE {

// The orientation is set before SetPaper runs, so the paper is chosen on a page that already knows
// whether it is landscape.
TPageSetup pageOf(int size, bool landscape = false)
{
    TPageSetup p;
    p.Landscape = landscape;
    p.SetPaper(size);
    return p;
}

TEST(PrintPreview, PaperAdaptationTable)
{
    struct Case {
        const char* code;
        int designed;
        int paper;
        double scale;
    };
    // The scale is a ratio of millimetre sizes between the new and the designed paper: an A3
    // layout sent to A4 shrinks by 210/297, about 0.71, while an A4 layout sent to C22 grows by
    // 220/140, about 1.57. Rows with scale 1.0 must keep their paper as well.
    const Case cases[] = {
        {"C22", paper::A3, paper::Custom, 220.0 / 140.0},
        {"C22", paper::A4, paper::Custom, 220.0 / 140.0},
        {"C22", paper::B5, paper::Custom, 257.0 / 220.0},
        {"A4", paper::A3, paper::A4, 210.0 / 297.0},
        {"A4", paper::B5, paper::A4, 257.0 / 220.0},
        {"A3", paper::A4, paper::A3, 297.0 / 210.0},
        {"A3", paper::B5, paper::A3, 257.0 / 156.0},
        {"B5", paper::A4, paper::B5, 220.0 / 257.0},
        {"B5", paper::A3, paper::B5, 156.0 / 257.0},
        // Already on the target paper, another size, or another code: left alone.
        {"A4", paper::A4, paper::A4, 1.0},
        {"A4", paper::A5, paper::A5, 1.0},
        {"C22", paper::A5, paper::A5, 1.0},
        {"A5", paper::A4, paper::A4, 1.0},
        {"", paper::A3, paper::A3, 1.0},
    };
    for (const Case& c : cases) {
        // AdaptPaper changes the page in place, so each row starts from a fresh one.
        TPageSetup p = pageOf(c.designed);
        AdaptPaper(p, QString::fromLatin1(c.code));
        EXPECT_EQ(p.PaperSize, c.paper) << c.code << " " << c.designed;
        EXPECT_DOUBLE_EQ(p.Scale, c.scale) << c.code << " " << c.designed;
    }
    // One change per preview: the A3 layout moved to Custom is not scaled a second time by the A4 row.
    TPageSetup p = pageOf(paper::A3);
    AdaptPaper(p, QStringLiteral("C22"));
    EXPECT_EQ(p.WidthMm, 220);
    EXPECT_EQ(p.LengthMm, 140);
}

TEST(PrintPreview, PaperSizeNames)
{
    EXPECT_EQ(TMVarsForms::PaperSizeName(1), QStringLiteral("Letter"));
    EXPECT_EQ(TMVarsForms::PaperSizeName(9), QStringLiteral("A4"));
    EXPECT_EQ(TMVarsForms::PaperSizeName(13), QStringLiteral("B5"));
    EXPECT_EQ(TMVarsForms::PaperSizeName(16), QStringLiteral("qr10X14"));
    EXPECT_EQ(TMVarsForms::PaperSizeName(27), QStringLiteral("Custom"));
    // Numbers 0 and 28 have no name of their own, so the second argument comes back unchanged.
    EXPECT_EQ(TMVarsForms::PaperSizeName(0, QStringLiteral("A4")), QStringLiteral("A4"));
    EXPECT_EQ(TMVarsForms::PaperSizeName(28, QStringLiteral("A4")), QStringLiteral("A4"));
}

// A print engine reduced to a title and a page. Page() hands out a reference to the engine's own
// copy, so a test can read afterwards what the preview code did to it.
class RecordedEngine : public TPrintEngine {
public:
    RecordedEngine(const QString& title, const TPageSetup& page) : m_title(title), m_page(page) {}
    QString Title() const override { return m_title; }
    TPageSetup& Page() override { return m_page; }

private:
    QString m_title;
    TPageSetup m_page;
};

// What the stub saw during the call. The request is copied, as the reference is only good for the
// call, and the paint lock count has to be sampled there because it is back to zero once
// ShowPreviewMdi returns. The engine pointer is not owned and serves for an identity check.
struct PreviewRecord {
    TPrintEngine* engine = nullptr;
    TPreviewRequest request;
    int paintLocksWhileShown = 0;
    int calls = 0;
};

TEST(PrintPreview, MdiPreviewGetsTheAdaptedPageAndLabels)
{
    ScratchServices services;
    RecordingShell shell;
    // This global outlives the test, so both preview tests set the value they need instead of
    // relying on the order they run in.
    PrnInfor.A4Reprint = true;
    PreviewRecord rec;
    // The lambda captures shell and rec by reference; both are declared before the stub and
    // therefore outlive it.
    HookStub stub(hooks::reports::ShowPreviewWindow, [&](TPrintEngine* e, const TPreviewRequest& r) {
        rec.engine = e;
        rec.request = r;
        rec.paintLocksWhileShown = shell.paintLocks;
        ++rec.calls;
    });
    RecordedEngine engine(QStringLiteral("销售统计表"), pageOf(paper::A4));
    shell.busy = 40;
    TMVarsForms::ShowPreviewMdi(engine, QStringLiteral("C22"));
    ASSERT_EQ(rec.calls, 1);
    EXPECT_EQ(rec.engine, &engine);
    EXPECT_TRUE(rec.request.Mdi);
    EXPECT_EQ(rec.request.Caption, QStringLiteral("销售统计表"));
    EXPECT_TRUE(rec.request.ReportTitle.isEmpty());
    EXPECT_EQ(rec.request.PaperSizeText, QStringLiteral(" Custom"));
    // The label says portrait although 220 is wider than 140: the orientation text does not come
    // from comparing the two sides.
    EXPECT_EQ(rec.request.PaperText, QStringLiteral(" 220×140mm 纵向"));
    EXPECT_TRUE(rec.request.ShowA4);
    EXPECT_FALSE(rec.request.ShowHelp);
    EXPECT_EQ(rec.request.Page.PaperSize, paper::Custom);
    EXPECT_DOUBLE_EQ(rec.request.Page.Scale, 220.0 / 140.0);
    // The adaptation is made on the engine's own page, so what is printed and what the preview is
    // told stay the same.
    EXPECT_EQ(engine.Page(), rec.request.Page);
    // Painting frozen while the window is built, resumed after; the busy bar ended.
    EXPECT_EQ(rec.paintLocksWhileShown, 1);
    EXPECT_EQ(shell.paintLocks, 0);
    EXPECT_FALSE(shell.busyShown);
}

TEST(PrintPreview, PlainPreviewLabelsAndHelpButton)
{
    ScratchServices services;
    RecordingShell shell;
    TDBVarUnit::CurComUnit_Name = QStringLiteral("总店");
    PrnInfor.A4Reprint = false;
    QList<TPreviewRequest> shown;
    HookStub stub(hooks::reports::ShowPreviewWindow,
                  [&](TPrintEngine*, const TPreviewRequest& r) { shown << r; });
    struct Case {
        QString title;
        TPageSetup page;
        QString code;
        QString paperSize, paperText;
        bool help;
    };
    // The help button needs the title to be the current unit's name followed by 发货单. Another
    // unit's name in front, or one trailing blank, is enough to lose it. The first row also shows
    // that a landscape A4 page moved to A3 stays landscape, 420 wide by 297 long.
    const Case cases[] = {
        {QStringLiteral("总店发货单"), pageOf(paper::A4, true), QStringLiteral("A3"), QStringLiteral(" A3"),
         QStringLiteral(" 420×297mm 横向"), true},
        {QStringLiteral("分店发货单"), pageOf(paper::A5), QStringLiteral("A4"), QStringLiteral(" A5"),
         QStringLiteral(" 148×210mm 纵向"), false},
        {QStringLiteral("总店发货单 "), pageOf(paper::B5), QStringLiteral("B5"), QStringLiteral(" B5"),
         QStringLiteral(" 182×257mm 纵向"), false},
    };
    for (const Case& c : cases) {
        RecordedEngine engine(c.title, c.page);
        TMVarsForms::ShowPreview(engine, c.code);
        ASSERT_FALSE(shown.isEmpty());
        // The list is not cleared between rows, but the titles differ, so a preview that failed to
        // open would leave the previous request here and fail the caption check.
        const TPreviewRequest& r = shown.last();
        EXPECT_FALSE(r.Mdi);
        EXPECT_EQ(r.Caption, c.title);
        EXPECT_EQ(r.ReportTitle, c.title);
        EXPECT_EQ(r.PaperSizeText, c.paperSize);
        EXPECT_EQ(r.PaperText, c.paperText);
        EXPECT_EQ(r.ShowHelp, c.help) << qPrintable(c.title);
        EXPECT_FALSE(r.ShowA4);
    }
    // Unlike the MDI preview, the plain one does not freeze painting at all.
    EXPECT_EQ(shell.paintLocksTaken, 0);
}

} // namespace PRADOMI_TEST_FILE
