// The preview window over prepared pages, opened as the core opens it: paging, zoom, keys, a
// printed range, saving and opening page files, the save name, the A4 reprint and the help.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/msghost.h"
#include "core/prninfor.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "printing/engine/outputs.h"
#include "printing/preview/tpreview_f.h"
#include "printing_fixture.h"
#include "support/formdriver.h"
#include "support/qtprint.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

// Finds the preview by searching the application's top-level windows, since ShowPreview's result
// is not used here. Hidden windows are passed over, so a preview that was closed but not yet
// deleted is not returned; null means that none is up.
TPreview_F* openPreview()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TPreview_F*>(w); p && p->isVisible())
            return p;
    return nullptr;
}

// A 3-page document previewed through TMVarsForms::ShowPreview.
struct PreviewTest : ::testing::Test {
    // The trailing slash makes BakPath a folder prefix; OpensAPageFileAndReportsOneThatIsNot
    // expects the open dialog to start in this folder. The fixed date is what makes the proposed
    // save name end in (2024-03-05).
    void SetUp() override
    {
        ::Setup.BakPath = dir.path() + QLatin1Char('/');
        TMVarsFormat::LogDateValue = QDate(2024, 3, 5);
    }
    // Runs before the fixture's members are destroyed, so the preview goes while the services,
    // shell and message boxes still exist. The test's own StockInDocument is gone by then, as it
    // was local to the test body. Closing only schedules the deletion; flushDeletes carries it
    // out.
    void TearDown() override
    {
        if (window)
            window->close();
        FormDriver::flushDeletes();
    }
    // Null when no preview came up, which is why callers wrap it in ASSERT_TRUE: status() and the
    // tests use window without checking it again.
    TPreview_F* show(StockInDocument& doc, const QString& paperCode = QString())
    {
        TMVarsForms::ShowPreview(doc.report, paperCode);
        window = openPreview();
        return window;
    }
    QString status(int panel) const { return window->StatusText(panel); }
    // Call this before the click or key that opens the dialog: the dialog is modal, so the
    // triggering call does not return until it has been answered. The file name and the check are
    // captured by value because the handler runs after this function has returned.
    void answerFileDialog(FormDriver& d, const QString& file, std::function<void(QFileDialog*)> check = {})
    {
        d.whenModal<QFileDialog>([file, check](QFileDialog* dlg) {
            // The check comes first so that it sees the dialog's own proposal (name, filters,
            // folder) before selectFile replaces it.
            if (check)
                check(dlg);
            dlg->selectFile(file);
            // Queued, so that the dialog closes from the event loop once this handler has
            // returned, not in the middle of it.
            QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
        });
    }

    ScratchServices services;
    RecordingShell shell;
    ScriptedMessages boxes;
    PdfTestFont font;
    QTemporaryDir dir;
    // Becomes null by itself when the window is deleted; TearDown and the isNull() checks depend
    // on that.
    QPointer<TPreview_F> window;
};

TEST_F(PreviewTest, PagesButtonsKeysAndZoom)
{
    // Twelve item lines fill three pages; the page counts below all follow from this number.
    StockInDocument doc(12);
    doc.report.Def.Title = QStringLiteral("入库清单");
    ASSERT_TRUE(show(doc));
    FormDriver d(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("入库清单"));
    EXPECT_EQ(window->QRPreview1->pageCount(), 3);
    EXPECT_EQ(status(1), QStringLiteral("第 1 页 / 共 3 页"));
    EXPECT_EQ(status(2), QStringLiteral("边距 上:5mm 下:10mm 左:5mm 右:5mm"));
    EXPECT_EQ(window->lPaperSize->text(), QStringLiteral(" Custom"));
    EXPECT_EQ(window->lPaper->text(), QStringLiteral(" 220×140mm 纵向"));
    EXPECT_EQ(d.find<QSpinBox>("eFirstPage")->maximum(), 3);
    EXPECT_EQ(d.find<QSpinBox>("eLastPage")->maximum(), 3);
    EXPECT_EQ(d.find<QSpinBox>("eLastPage")->value(), 3);
    EXPECT_EQ(d.find<QToolButton>("SpeedButtonF4")->toolTip(), QStringLiteral("F4  打印"));
    EXPECT_FALSE(d.find<QPushButton>("btnA4")->isVisible());
    EXPECT_FALSE(d.find<QToolButton>("btnHelp")->isVisible());

    d.click("SpeedButton7");
    EXPECT_EQ(window->CurrentPage(), 2);
    d.click("SpeedButton5");
    EXPECT_EQ(status(1), QStringLiteral("第 3 页 / 共 3 页"));
    d.click("SpeedButton7");  // on the last page: nothing
    EXPECT_EQ(window->CurrentPage(), 3);
    d.click("btnFirst");
    d.click("SpeedButton6");  // on the first page: nothing
    EXPECT_EQ(window->CurrentPage(), 1);
    QTest::keyClick(window, Qt::Key_PageDown);
    EXPECT_EQ(window->CurrentPage(), 2);
    QTest::keyClick(window, Qt::Key_End);
    EXPECT_EQ(window->CurrentPage(), 3);
    QTest::keyClick(window, Qt::Key_Home);
    EXPECT_EQ(window->CurrentPage(), 1);
    // The newline stands for Enter, which makes the typed number take effect.
    d.type("ePageNo", QStringLiteral("2\n"));
    EXPECT_EQ(window->CurrentPage(), 2);
    d.type("ePageNo", QStringLiteral("7\n"));  // beyond the pages: nothing changes
    EXPECT_EQ(window->CurrentPage(), 2);
    EXPECT_EQ(status(1), QStringLiteral("第 2 页 / 共 3 页"));

    EXPECT_EQ(window->Zoom(), 100);
    d.click("SpeedButtonAdd");
    EXPECT_EQ(window->Zoom(), 110);
    // Two steps of 10 down from 110: 100, then 90. The widget's zoomFactor is the same value as a
    // fraction, 0.9.
    QTest::keyClick(window, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(window, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(window->Zoom(), 90);
    EXPECT_NEAR(window->QRPreview1->zoomFactor(), 0.9, 1e-9);
    QTest::keyClick(window, Qt::Key_F8);
    EXPECT_EQ(window->QRPreview1->zoomMode(), QPrintPreviewWidget::FitToWidth);
    QTest::keyClick(window, Qt::Key_F10);
    EXPECT_EQ(window->QRPreview1->zoomMode(), QPrintPreviewWidget::FitInView);
    QTest::keyClick(window, Qt::Key_F9);
    EXPECT_EQ(window->Zoom(), 100);
    for (int i = 0; i < 10; ++i)
        d.click("SpeedButtonSub");  // 100 down to 2 at most, then no further
    // At 10 points a click, nine clicks take 100 down to 10 and the tenth changes nothing. The
    // extra click below confirms that 10 is the floor.
    EXPECT_EQ(window->Zoom(), 10);
    d.click("SpeedButtonSub");
    EXPECT_EQ(window->Zoom(), 10);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.last();
    QTest::keyClick(window, Qt::Key_Escape);
    // Escape closes the window but its deletion is deferred, so the pointer turns null only after
    // the flush.
    FormDriver::flushDeletes();
    EXPECT_TRUE(window.isNull());
}

TEST_F(PreviewTest, PrintsTheRangeAndRefusesAReversedOne)
{
    StockInDocument doc(12);
    ASSERT_TRUE(show(doc));
    FormDriver d(window);
    // With PDF output and a file name set beforehand, printing goes straight to the file and no
    // file dialog has to be answered.
    window->Printer()->setOutputFormat(QPrinter::PdfFormat);
    window->Printer()->setOutputFileName(dir.filePath("range.pdf"));
    // Gives the range 3 to 2. The boxes do not correct each other, so the refusal has to come from
    // the print command, and the absent file shows that it comes before any output.
    d.find<QSpinBox>("eLastPage")->setValue(2);
    d.find<QSpinBox>("eFirstPage")->setValue(3);
    d.click("SpeedButtonF4");
    EXPECT_EQ(boxes.last(), QStringLiteral("起始页码不能大于截至页码！"));
    EXPECT_FALSE(QFile::exists(dir.filePath("range.pdf")));
    d.find<QSpinBox>("eFirstPage")->setValue(2);
    d.find<QSpinBox>("eLastPage")->setValue(3);
    QTest::keyClick(window, Qt::Key_F4);
    ASSERT_TRUE(QFile::exists(dir.filePath("range.pdf")));
    QProcess p;
    // pdftotext has to be installed; the dash sends the text to standard output. Pages 2 and 3
    // hold items 6 to 12, so a missing 商品5 shows that page 1 was left out.
    p.start(QStringLiteral("pdftotext"), {dir.filePath("range.pdf"), QStringLiteral("-")});
    p.waitForFinished();
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("商品6")));
    EXPECT_TRUE(text.contains(QStringLiteral("商品12")));
    EXPECT_FALSE(text.contains(QStringLiteral("商品5\n")));
}

TEST_F(PreviewTest, PrinterSetUpWithoutAPrinter)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    StockInDocument doc(2);
    ASSERT_TRUE(show(doc));
    // Qt's PDF printer stands in for the missing one; a cancelled set-up changes nothing.
    FormDriver d;
    d.whenModal<QPrintDialog>([](QPrintDialog* dlg) {
        EXPECT_EQ(dlg->printer()->outputFormat(), QPrinter::PdfFormat);
        EXPECT_FALSE(dlg->printer()->outputFileName().isEmpty());
        QMetaObject::invokeMethod(dlg, "reject", Qt::QueuedConnection);
    });
    QTest::keyClick(window, Qt::Key_F5);
    // Zero pending handlers proves that the dialog did appear; otherwise the expectations inside
    // the handler would have been skipped unnoticed.
    EXPECT_EQ(d.pendingModals(), 0);
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.last();
    // The dialog's printer had a file name proposed, yet the preview's printer has none after the
    // cancel.
    EXPECT_TRUE(window->Printer()->outputFileName().isEmpty());
}

TEST_F(PreviewTest, SavesPageFilesAndExportsUnderTheCaptionAndDate)
{
    StockInDocument doc(12);
    doc.report.Def.Title = QStringLiteral("入库清单");
    ASSERT_TRUE(show(doc));
    FormDriver d(window);
    // The proposed name is the report's title followed by the business date in brackets. The
    // chosen filter goes with the .QRP suffix of the selected file.
    answerFileDialog(d, dir.filePath("saved.QRP"), [](QFileDialog* dlg) {
        EXPECT_EQ(dlg->nameFilters().size(), 4);
        EXPECT_EQ(QFileInfo(dlg->selectedFiles().value(0)).completeBaseName(), QStringLiteral("入库清单(2024-03-05)"));
        dlg->selectNameFilter(QStringLiteral("QRP文件(*.QRP)"));
    });
    d.click("sbSave");
    EXPECT_EQ(boxes.last(), QStringLiteral("文件保存完毕！"));
    TPreparedPages saved;
    QString error;
    // Reading the file back and comparing it with the report's pages checks the whole round trip,
    // not just that a file was written.
    ASSERT_TRUE(loadPageFile(saved, dir.filePath("saved.QRP"), error)) << error;
    EXPECT_TRUE(saved == doc.report.Pages());

}

TEST_F(PreviewTest, ExportsTextOnF3)
{
    StockInDocument doc(12);
    ASSERT_TRUE(show(doc));
    FormDriver d(window);
    answerFileDialog(d, dir.filePath("saved.Txt"), [](QFileDialog* dlg) { dlg->selectNameFilter(QStringLiteral("文本文件(*.Txt)")); });
    QTest::keyClick(window, Qt::Key_F3);
    EXPECT_TRUE(QFile::exists(dir.filePath("saved.Txt")));
    EXPECT_EQ(boxes.last(), QStringLiteral("文件保存完毕！"));
}

TEST_F(PreviewTest, AFailedSaveSaysSoAndOnlyThat)
{
    StockInDocument doc(2);
    ASSERT_TRUE(show(doc));
    FormDriver d(window);
    // The folder "missing" is never created, so the file cannot be opened for writing. A count of
    // one message rules out a success message after the error.
    answerFileDialog(d, dir.filePath("missing/saved.QRP"), [](QFileDialog* dlg) { dlg->selectNameFilter(QStringLiteral("QRP文件(*.QRP)")); });
    d.click("sbSave");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.first().kind, MsgKind::Error);
}

TEST_F(PreviewTest, HandFedReportsSavePageFilesOnly)
{
    // The report's Def.Name decides this, not its title: these two names get a single filter
    // instead of the usual four.
    for (const QString& name : {QStringLiteral("QuickRepCheck"), QStringLiteral("QuickRepys_Wrap")}) {
        StockInDocument doc(2);
        doc.report.Def.Name = name;
        ASSERT_TRUE(show(doc));
        FormDriver d(window);
        // The name is given without a suffix; the save is expected to add .QRP itself.
        answerFileDialog(d, dir.filePath(name), [](QFileDialog* dlg) {
            EXPECT_EQ(dlg->nameFilters(), QStringList{QStringLiteral("QRP文件(*.QRP)")});
        });
        d.click("sbSave");
        EXPECT_TRUE(QFile::exists(dir.filePath(name + QStringLiteral(".QRP")))) << name;
        // The old preview must be gone before the next round, because openPreview() returns the
        // first visible one it meets.
        window->close();
        FormDriver::flushDeletes();
    }
}

TEST_F(PreviewTest, OpensAPageFileAndReportsOneThatIsNot)
{
    StockInDocument big(12), small(2);
    // This document is never previewed, so its pages have to be prepared by hand before they can
    // be saved.
    big.report.Prepare();
    QString error;
    ASSERT_TRUE(savePageFile(big.report.Pages(), dir.filePath("big.QRP"), error));
    QFile junk(dir.filePath("junk.QRP"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("junk");
    junk.close();
    ASSERT_TRUE(show(small));
    FormDriver d(window);
    EXPECT_EQ(window->QRPreview1->pageCount(), 1);
    answerFileDialog(d, dir.filePath("junk.QRP"), [this](QFileDialog* dlg) {
        EXPECT_EQ(QDir(dlg->directory()).absolutePath(), QDir(dir.path()).absolutePath());
    });
    d.click("SpeedButtonF2");
    // One message, and the page already shown stays: a file that fails to load must not replace
    // the current pages.
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(window->QRPreview1->pageCount(), 1);
    answerFileDialog(d, dir.filePath("big.QRP"));
    QTest::keyClick(window, Qt::Key_F2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("打印：") + QFileInfo(dir.filePath("big.QRP")).absoluteFilePath());
    EXPECT_EQ(window->QRPreview1->pageCount(), 3);
    EXPECT_EQ(status(1), QStringLiteral("第 1 页 / 共 3 页"));
}

TEST_F(PreviewTest, HelpForTheUnitsDeliveryNote)
{
    TDBVarUnit::CurComUnit_Name = QStringLiteral("总店");
    StockInDocument doc(2);
    // The title is the unit's name 总店 followed by 发货单. With the title 入库清单,
    // PagesButtonsKeysAndZoom expects the same button to be hidden.
    doc.report.Def.Title = QStringLiteral("总店发货单");
    ASSERT_TRUE(show(doc));
    FormDriver d(window);
    d.click("btnHelp");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.first().caption, QStringLiteral("帮助"));
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("实价＝出库单价＝折后单价\r\n")));
}

TEST_F(PreviewTest, A4ReprintWithTheKeptChoices)
{
    PrnInfor.A4Reprint = true;
    StockInDocument doc(2);
    ASSERT_TRUE(show(doc));
    EXPECT_TRUE(window->btnA4->isVisible());
    EXPECT_FALSE(window->btnA4->isEnabled());  // nothing printed yet to reprint
    window->close();
    FormDriver::flushDeletes();

    int calls = 0;
    bool printing = false;
    // The callback holds references to this test's locals, so it is cleared at the end of the
    // test. It copies A4Printing while it runs, as the flag is expected to be down again once the
    // click returns.
    setA4Reprint([&] {
        ++calls;
        printing = PrnInfor.A4Printing;
    });
    // Set again before the window opens, as for the first preview; after the reprint the flag is
    // expected to be cleared.
    PrnInfor.A4Reprint = true;
    ASSERT_TRUE(show(doc));
    FormDriver d(window);
    ASSERT_TRUE(window->btnA4->isEnabled());
    d.click("btnA4");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(printing);
    EXPECT_FALSE(PrnInfor.A4Printing);
    EXPECT_FALSE(PrnInfor.A4Reprint);
    EXPECT_TRUE(window->btnA4->isEnabled());
    setA4Reprint({});
}

TEST(PreviewInvoiceList, EachPrintAdvancesTheCounterOnce)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    RecordingShell shell;
    ScriptedMessages boxes;
    QTemporaryDir dir;
    TMVarsFormat::SysDate = QStringLiteral("2024-03-05");
    // Kept so that the last line can put the date back; this test does not use the PreviewTest
    // fixture.
    const QDate businessDate = TMVarsFormat::LogDateValue;
    TMVarsFormat::LogDateValue = QDate(2024, 3, 5);
    // Without the row the counter starts afresh: the first print leaves 2024000002 and the second
    // 2024000003, the year followed by six digits.
    TMVarsSql::ExecSqlTran(QStringLiteral("delete from sPaEx where Para_ID = 'InvoiceListPrintNo'"));
    StockInDocument doc(2);
    doc.report.Def.Title = QStringLiteral("发票清单");
    TMVarsForms::ShowPreview(doc.report, QString());
    QPointer<TPreview_F> w = openPreview();
    ASSERT_TRUE(w);
    w->Printer()->setOutputFormat(QPrinter::PdfFormat);
    w->Printer()->setOutputFileName(dir.filePath("list.pdf"));
    FormDriver d(w);
    // Reads the database anew at each call, so the checks see what the print stored and not a
    // value held by the window.
    const auto stored = [] {
        QString v;
        TMVarsSql::GetSqlValue("select Para_Name from sPaEx where Para_ID = 'InvoiceListPrintNo'", v);
        return v;
    };
    d.click("SpeedButtonF4");
    EXPECT_EQ(stored(), QStringLiteral("2024000002"));
    d.click("SpeedButtonF4");
    EXPECT_EQ(stored(), QStringLiteral("2024000003"));
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.last();
    // The window is deleted here, while the database, shell and message boxes declared above still
    // exist.
    w->close();
    FormDriver::flushDeletes();
    TMVarsFormat::SysDate.clear();
    TMVarsFormat::LogDateValue = businessDate;
}

} // namespace PRADOMI_TEST_FILE
