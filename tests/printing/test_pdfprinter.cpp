// Printing without a printer (Qt's PDF printer offered by "直接打印 F4", the preview's 打印 and its
// 设置), the printed page laid inside the printable area of a printer that keeps its own paper and
// margins, and a text wider than its column ended at a whole character.
#include "modalprint_fixture.h"

#include <algorithm>

#include <QFileDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QProcess>
#include <QSpinBox>
#include <QToolButton>

#include "core/tdbvar_unit.h"
#include "printing/engine/outputs.h"
#include "printing/preview/printtarget.h"
#include "printing_fixture.h"
#include "support/formdriver.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;
using namespace printing_modal;

QString pdfText(const QString& file, bool layout = false)
{
    QProcess p;
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << file << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page 1 of a PDF as a grey picture of dpi dots an inch.
QImage pdfPicture(const QString& file, int dpi)
{
    const QString stem = file + QStringLiteral(".page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-f"),
                                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                         QStringLiteral("-singlefile"), file, stem});
    p.waitForFinished();
    return QImage(stem + QStringLiteral(".pgm"));
}

// The rightmost column of the picture with ink (-1: none).
int rightmostInk(const QImage& img)
{
    for (int x = img.width() - 1; x >= 0; --x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 160)
                return x;
    return -1;
}

// An office printer: it keeps its A4 paper whatever size it is asked for and cannot print within
// 5 mm of the paper's edges. What it prints goes to a PDF file (Qt's PDF engine behind it).
class A4OfficePrinter {
public:
    explicit A4OfficePrinter(const QString& file)
    {
        m_pdf.setOutputFormat(QPrinter::PdfFormat);
        m_pdf.setOutputFileName(file);
        m_pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                        QPageLayout::Millimeter));
        m_engine.inner = m_pdf.printEngine();
        m_printer.use(&m_engine, m_pdf.paintEngine());
    }
    QPrinter& printer() { return m_printer; }

private:
    struct Engine : QPrintEngine {
        QPrintEngine* inner = nullptr;
        void setProperty(PrintEnginePropertyKey key, const QVariant& value) override
        {
            switch (key) {
            case PPK_QPageLayout: case PPK_QPageSize: case PPK_QPageMargins: case PPK_PageSize: case PPK_PaperName:
            case PPK_CustomPaperSize: case PPK_PageMargins: case PPK_WindowsPageSize:
                return;  // the paper stays
            default:
                inner->setProperty(key, value);
            }
        }
        QVariant property(PrintEnginePropertyKey key) const override
        {
            const QVariant v = inner->property(key);
            if (key != PPK_QPageLayout)
                return v;
            QPageLayout layout = v.value<QPageLayout>();
            layout.setUnits(QPageLayout::Millimeter);
            layout.setMinimumMargins(QMarginsF(5, 5, 5, 5));
            return QVariant::fromValue(layout);
        }
        bool newPage() override { return inner->newPage(); }
        bool abort() override { return inner->abort(); }
        int metric(QPaintDevice::PaintDeviceMetric m) const override { return inner->metric(m); }
        QPrinter::PrinterState printerState() const override { return inner->printerState(); }
    };
    struct Printer : QPrinter {
        Printer() : QPrinter(QPrinter::HighResolution) {}
        void use(QPrintEngine* print, QPaintEngine* paint) { setEngines(print, paint); }
    };
    QPrinter m_pdf{QPrinter::HighResolution};
    Engine m_engine;
    Printer m_printer;
};

class PdfPrinter : public ModalPrintTest {
protected:
    PdfTestFont font;
};

#define SKIP_WITH_A_PRINTER()                                                                                          \
    if (!NoSystemPrinter())                                                                                            \
    GTEST_SKIP() << "a printer is installed"

// "直接打印 F4" without a printer asks for a PDF file and prints there, for that print only; a
// cancelled question prints nothing and says nothing.
TEST_F(PdfPrinter, DirectPrintAsksForAFile)
{
    SKIP_WITH_A_PRINTER();
    stockInDoc(QStringLiteral("RK100"), 3);
    DirectPrinter().setOutputFileName(QString());
    ASSERT_EQ(DirectPrinter().outputFormat(), QPrinter::PdfFormat);
    const QString file = tmp.filePath(QStringLiteral("printed.pdf"));
    whileDialogUp(QStringLiteral("RK100"), [&](TBeginPrint_F* dlg) {
        ChooseStockInPrint(dlg, QStringLiteral("样式一"), QStringLiteral("进货清单"), QStringLiteral("张三"), QString(),
                           QStringLiteral("17"));
        FormDriver driver;
        driver.whenModal<QFileDialog>([&](QFileDialog* ask) {
            EXPECT_EQ(ask->objectName(), QStringLiteral("PdfDialog"));
            EXPECT_EQ(ask->parentWidget(), dlg);
            ask->selectFile(file);
            QMetaObject::invokeMethod(ask, "accept", Qt::QueuedConnection);
        });
        userKey(dlg, Qt::Key_F4);
        EXPECT_EQ(driver.pendingModals(), 0);
        EXPECT_TRUE(DirectPrinter().outputFileName().isEmpty());

        driver.whenModal<QFileDialog>([](QFileDialog* ask) { QMetaObject::invokeMethod(ask, "reject", Qt::QueuedConnection); });
        userClick(dlg->btnPrint);
        EXPECT_EQ(driver.pendingModals(), 0);
        EXPECT_TRUE(previews().isEmpty());
    });
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.last();
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("进货清单"))) << text;
    EXPECT_TRUE(text.contains(QStringLiteral("商品3"))) << text;
}

// The preview's 打印 asks for a PDF file as well; its 设置 offers Qt's PDF printer with a file of
// the report's name, which 打印 then uses without asking.
TEST_F(PdfPrinter, PreviewPrintsAndSetsUpThePdfPrinter)
{
    SKIP_WITH_A_PRINTER();
    stockInDoc(QStringLiteral("RK100"), 12);
    const QString asked = tmp.filePath(QStringLiteral("asked.pdf"));
    QString proposed;
    whileDialogUp(QStringLiteral("RK100"), [&](TBeginPrint_F* dlg) {
        TPreview_F* preview = previewOf(dlg);
        ASSERT_TRUE(preview);
        ASSERT_EQ(preview->Pages().count(), 3);
        FormDriver driver;
        driver.whenModal<QFileDialog>([&](QFileDialog* ask) {
            EXPECT_EQ(ask->parentWidget(), preview);
            ask->selectFile(asked);
            QMetaObject::invokeMethod(ask, "accept", Qt::QueuedConnection);
        });
        userClick(preview->SpeedButtonF4);
        EXPECT_EQ(driver.pendingModals(), 0);
        EXPECT_TRUE(QFile::exists(asked));

        driver.whenModal<QPrintDialog>([&](QPrintDialog* setup) {
            EXPECT_EQ(setup->printer()->outputFormat(), QPrinter::PdfFormat);
            proposed = setup->printer()->outputFileName();
            QMetaObject::invokeMethod(setup, "accept", Qt::QueuedConnection);
        });
        userKey(preview, Qt::Key_F5);
        EXPECT_EQ(driver.pendingModals(), 0);
        EXPECT_EQ(proposed, QDir(tmp.path()).absoluteFilePath(preview->windowTitle() + QStringLiteral(".pdf")));
        preview->eLastPage->setValue(1);
        userClick(preview->SpeedButtonF4);  // no question: the file of the set-up
        EXPECT_EQ(preview->Printer()->outputFileName(), proposed);
    });
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.last();
    EXPECT_TRUE(pdfText(asked).contains(QStringLiteral("商品9")));
    const QString setUp = pdfText(proposed);
    EXPECT_TRUE(setUp.contains(QStringLiteral("商品1"))) << setUp;
    EXPECT_FALSE(setUp.contains(QStringLiteral("商品7"))) << setUp;  // page 2's first
}

// Where the pages go on a paper: as they stand when their ink lies inside the printable area;
// otherwise moved and scaled down into it.
TEST(PaperPlacement, InkInsideThePrintableArea)
{
    TPreparedPages pages;
    pages.PageMm = QSizeF(220, 140);
    TDrawOp frame;
    frame.Kind = DrawKind::Rect;
    frame.Box = QRectF(QPointF(4, 6), QPointF(219.5, 130));
    frame.PenMm = 0.5;
    pages.Pages.append(TPreparedPage{{frame}});
    const QRectF ink = inkRect(pages);
    EXPECT_EQ(ink, QRectF(QPointF(3.75, 5.75), QPointF(219.75, 130.25)));
    auto layout = [](QSizeF paperMm, double hardwareMm) {
        QPageLayout l(QPageSize(paperMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                      QMarginsF(), QPageLayout::Millimeter);
        l.setMinimumMargins(QMarginsF(hardwareMm, hardwareMm, hardwareMm, hardwareMm));
        return l;
    };
    const struct {
        const char* printer;
        QPageLayout paper;
        bool identity;
    } cases[] = {
        {"PDF file, the pages' paper", layout(QSizeF(220, 140), 0), true},
        {"the pages' paper, 0.2 mm hardware margins", layout(QSizeF(220, 140), 0.2), true},
        {"the pages' paper, 3 mm hardware margins", layout(QSizeF(220, 140), 3), false},
        {"a larger paper, 10 mm hardware margins (moved only)", layout(QSizeF(240, 150), 10), false},
        {"A4, 5 mm hardware margins", layout(QSizeF(210, 297), 5), false},
        {"A5, 4 mm hardware margins", layout(QSizeF(148, 210), 4), false},
        {"B5 landscape-sized, none", layout(QSizeF(250, 176), 0), true},
    };
    for (const auto& k : cases) {
        const TPaperPlacement place = placeOnPaper(pages, k.paper);
        EXPECT_EQ(place.isIdentity(), k.identity) << k.printer;
        QPageLayout mm = k.paper;
        const QRectF printable = mm.fullRect(QPageLayout::Millimeter) - mm.minimumMargins();
        const QRectF placed(ink.topLeft() * place.Scale + place.OffsetMm, ink.size() * place.Scale);
        EXPECT_TRUE(printable.adjusted(-0.01, -0.01, 0.01, 0.01).contains(placed))
            << k.printer << ": " << placed.left() << ".." << placed.right() << " in " << printable.left() << ".."
            << printable.right();
        // Scaled no more than it takes.
        EXPECT_TRUE(place.Scale == 1 || qAbs(placed.width() - printable.width()) < 0.01 ||
                    qAbs(placed.height() - printable.height()) < 0.01)
            << k.printer;
    }
}

// 出库清单 (sales-out 样式二) and 进货清单 (stock-in 样式一) printed on the office printer keep the
// table's right border and the 备注 column inside the paper's printable area, as the preview shows.
TEST_F(PdfPrinter, ListsKeepTheirRightBorderOnThePrintersPaper)
{
    stockInDoc(QStringLiteral("RK100"), 3);
    salesOutDoc(QStringLiteral("XS100"), {{"M1", 1, 10}, {"M2", 2, 10}, {"M3", 3, 10}});
    write({"update aOutMemo set Row_Remark='备注' || RowNo where OutBase_No='XS100'"});
    using Builder = void (*)(const PrintChoices&, const QString&, const QString&);
    const struct {
        const char* title;
        Builder print;
        const char* no;
        const char* type;
    } cases[] = {{"出库清单", &PrintOutStyle2, "XS100", "出库单"}, {"进货清单", &PrintInStyle1, "RK100", "入库单"}};
    for (const auto& k : cases) {
        PrintChoices c = choices(QString::fromUtf8(k.type));
        c.eTitleIn = c.eTitleOut = QString::fromUtf8(k.title);
        k.print(c, kAuditorSql, QString::fromLatin1(k.no));
        ASSERT_EQ(previews().size(), 1) << k.title;
        const TPreparedPages shown = previews().first()->Pages();
        closePreviews();
        const QRectF ink = inkRect(shown);
        // The table runs past the 210 mm of an A4 paper.
        EXPECT_GT(ink.right(), 210) << k.title;

        const QString file = tmp.filePath(QString::fromLatin1(k.no) + QStringLiteral(".pdf"));
        {
            A4OfficePrinter office(file);
            QString error;
            ASSERT_TRUE(printPages(shown, office.printer(), 1, 0, error)) << error;
        }
        constexpr int dpi = 150;
        const QImage page = pdfPicture(file, dpi);
        ASSERT_FALSE(page.isNull()) << k.title;
        const double dotsPerMm = dpi / 25.4;
        EXPECT_NEAR(page.width(), 210 * dotsPerMm, 2) << k.title;
        const int right = rightmostInk(page);
        // The right border lies inside the 5 mm the printer cannot print on, and no further in than
        // the scaling puts it.
        EXPECT_LE(right, (210 - 5) * dotsPerMm) << k.title;
        EXPECT_GE(right, (210 - 6) * dotsPerMm) << k.title;
        const QString text = pdfText(file, true);
        EXPECT_TRUE(text.contains(QStringLiteral("备注"))) << text;
        EXPECT_TRUE(text.contains(QStringLiteral("备注3"))) << text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(k.title))) << text;
    }
}

// A 规格 wider than its column even at the smallest size of 样式二 ends at the last character that
// fits whole: in the pages' display list, on the PDF printer, and nothing of the next character.
TEST_F(PdfPrinter, LongModelEndsAtAWholeCharacter)
{
    const QString model = QStringLiteral("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未");
    write({QStringLiteral("update aMaterial set Material_Pattern='%1' where Material_ID='M1'").arg(model)});
    salesOutDoc(QStringLiteral("XS7"), {{"M1", 1, 10}, {"M2", 1, 10}});
    TDBVarUnit::DirectPrint = true;
    PrintOutStyle2(choices(QStringLiteral("出库单")), QString(), QStringLiteral("XS7"));
    TDBVarUnit::DirectPrint = false;
    const TDrawOp* cell = op(1, QStringLiteral("QRDBText28"));
    ASSERT_TRUE(cell);
    ASSERT_EQ(cell->Text, model);
    EXPECT_EQ(cell->Size, 9);
    const QString shown = ShownText(*cell);
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_LT(shown.size(), model.size());
    EXPECT_TRUE(model.startsWith(shown));
    QFont f(cell->Font);
    f.setPixelSize(100);
    const double mmPerUnit = cell->Size * 25.4 / 72 / 100;
    EXPECT_LE(QFontMetricsF(f).horizontalAdvance(shown) * mmPerUnit, cell->Box.width() + 0.01);
    EXPECT_GT(QFontMetricsF(f).horizontalAdvance(model.left(shown.size() + 1)) * mmPerUnit, cell->Box.width());
    // The second line's own 规格 fits and stays whole.
    const QList<TDrawOp>& ops = pages().Pages.first().Ops;
    const auto second = std::find_if(ops.begin(), ops.end(), [](const TDrawOp& o) {
        return o.Name == QLatin1String("QRDBText28") && o.Text == QStringLiteral("规格2");
    });
    ASSERT_NE(second, ops.end());
    EXPECT_EQ(ShownText(*second), second->Text);
    const QString text = pdfText(pdfFile());
    EXPECT_TRUE(text.contains(shown)) << text;
    EXPECT_FALSE(text.contains(model.mid(shown.size(), 1))) << text;
    EXPECT_TRUE(text.contains(QStringLiteral("规格2"))) << text;
}

} // namespace PRADOMI_TEST_FILE
