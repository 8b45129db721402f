// The designer's preview ("报表预览") over the pages of a printed template: opened at the page
// width on page 1 of N with the print range 1-N, paging moves the range's start, zoom steps of 10,
// a range printed to a PDF printer after the question, exports named "自定义报表(<date>)".
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>

#include "designer_fixture.h"
#include "printing/designer/tqrsmprerpt_f.h"
#include "support/qtprint.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;
using namespace designer_fixture;

namespace {

// Eight pages of ten rows.
TPreparedPages eightPages()
{
    const TDataRows rows = documentRows(80);
    TReport report(documentLayout());
    report.Data = &rows;
    report.RowsPerPage = 10;
    report.Prepare();
    return report.Pages();
}

int pdfPageCount(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

class DesignerPreview : public DesignerTest {
protected:
    // The preview of the pages, inspected by fn before it closes.
    void preview(const TPreparedPages& pages, std::function<void(TQRSMPreRpt_F*)> fn)
    {
        inspect = std::move(fn);
        ShowDesignerPreview(pages, QStringLiteral("QRSMReport"), path("出库单.er"));
        inspect = nullptr;
    }
};

} // namespace

TEST_F(DesignerPreview, PagesRangeAndZoom)
{
    const TPreparedPages pages = eightPages();
    ASSERT_EQ(pages.count(), 8);
    preview(pages, [&](TQRSMPreRpt_F* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("报表预览"));
        EXPECT_EQ(w->StatusText(3), QStringLiteral("  ") + path("出库单.er"));
        EXPECT_EQ(w->StatusText(1), QStringLiteral("第 1 页 / 共 8 页"));
        EXPECT_EQ(w->QRPreview1->zoomMode(), QPrintPreviewWidget::FitToWidth);
        EXPECT_EQ(w->eFirstPage->value(), 1);
        EXPECT_EQ(w->eLastPage->value(), 8);
        FormDriver d(w);
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(d.click("SpeedButton7"));
        EXPECT_EQ(w->CurrentPage(), 5);
        EXPECT_EQ(w->StatusText(1), QStringLiteral("第 5 页 / 共 8 页"));
        EXPECT_EQ(w->eFirstPage->value(), 5);
        EXPECT_EQ(w->eLastPage->value(), 8);
        // A page out of range in the page box changes nothing.
        for (const char* typed : {"0\n", "9\n"}) {
            d.type("ePageNo", QString::fromLatin1(typed));
            EXPECT_EQ(w->CurrentPage(), 5) << typed;
        }
        d.type("ePageNo", QStringLiteral("7\n"));
        EXPECT_EQ(w->eFirstPage->value(), 7);
        // Zoom steps of 10 from 100 stop at 10.
        ASSERT_TRUE(d.click("SpeedButtonF9"));
        EXPECT_EQ(w->Zoom(), 100);
        for (int i = 0; i < 12; ++i)
            d.click("SpeedButtonSub");
        EXPECT_EQ(w->Zoom(), 10);
        ASSERT_TRUE(d.click("SpeedButtonAdd"));
        EXPECT_EQ(w->Zoom(), 20);
    });
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(msgs.shown.isEmpty());
}

// Printing asks first (No prints nothing), then prints the range and says so.
TEST_F(DesignerPreview, PrintsTheRangeAfterTheQuestion)
{
    const QString pdf = path("range.pdf");
    preview(eightPages(), [&](TQRSMPreRpt_F* w) {
        w->Printer()->setOutputFormat(QPrinter::PdfFormat);
        w->Printer()->setOutputFileName(pdf);
        FormDriver d(w);
        w->eLastPage->setValue(3);
        w->eFirstPage->setValue(6);
        ASSERT_TRUE(d.click("SpeedButtonF4"));
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("起始页码不能大于截至页码！")});
        w->eFirstPage->setValue(2);
        msgs.clear();
        msgs.answer(IDNO);
        ASSERT_TRUE(d.click("SpeedButtonF4"));
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("确实要打印吗？")});
        EXPECT_EQ(msgs.shown[0].kind, MsgKind::AskYesNo);
        EXPECT_FALSE(QFile::exists(pdf));
        msgs.clear();
        msgs.answer(IDYES);
        ASSERT_TRUE(d.click("SpeedButtonF4"));
        EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("确实要打印吗？"),
                                             QStringLiteral("打印数据输出完毕，请准备好纸张以进行打印！")}));
    });
    EXPECT_EQ(pdfPageCount(pdf), 2);
}

// Exports through the engine's writers, proposed as "自定义报表(<business date>)"; "文件保存完毕！"
// only after a write that succeeded.
TEST_F(DesignerPreview, Exports)
{
    struct Case {
        const char* filter;
        const char* file;
    };
    preview(eightPages(), [&](TQRSMPreRpt_F* w) {
        for (const Case& c : {Case{"Excel文件(*.xlsx)", "a.xlsx"}, Case{"QRP文件(*.QRP)", "a.QRP"}, Case{"文本文件(*.Txt)", "a.Txt"},
                              Case{"网页文件(*.htm)", "a.htm"}, Case{"文本文件(*.Txt)", "无此目录/a.Txt"}}) {
            const QString file = path(QString::fromUtf8(c.file));
            QString proposed;
            msgs.clear();
            {
                FormDriver d;
                d.whenModal<QFileDialog>([&](QFileDialog* dlg) {
                    proposed = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                    dlg->selectNameFilter(QString::fromUtf8(c.filter));
                    dlg->selectFile(file);
                    QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
                });
                w->sbSaveClick();
            }
            EXPECT_EQ(proposed, QStringLiteral("自定义报表(2024-03-05)"));
            const bool written = QFile::exists(file) && QFile(file).size() > 0;
            EXPECT_EQ(written, !file.contains(QStringLiteral("无此目录"))) << c.file;
            ASSERT_EQ(msgs.shown.size(), 1) << c.file;
            EXPECT_EQ(msgs.shown[0].text == QStringLiteral("文件保存完毕！"), written) << c.file;
        }
    });
}

} // namespace PRADOMI_TEST_FILE
