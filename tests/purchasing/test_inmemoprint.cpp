// The stock-in window's print buttons on a document it has just saved: through the print hooks to
// the print dialog, "样式一" at 17 rows to the preview, and "直接打印 F4" to a PDF printer.
#include "inmemowindow_fixture.h"

#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/operator.h"
#include "core/tmvars_format.h"
#include "printing/builders/builderframe.h"
#include "printing/dialog/tbeginprint_f.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/printwindows.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TInMemo_F;
using shared::LineRole;

class InMemoPrint : public InMemoWindowTest {
public:
    void SetUp() override
    {
        InMemoWindowTest::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("张三");
        CurOperator.Power_P1 = true;
        CurOperator.Power_P2 = true;
        SysPara.PrnPageGap = QStringLiteral("N");
        printing::DirectPrinter().setOutputFormat(QPrinter::PdfFormat);
        printing::DirectPrinter().setOutputFileName(pdf());
    }
    void TearDown() override
    {
        CloseShownPreviews();
        InMemoWindowTest::TearDown();
    }
    QString pdf() const { return tmp.filePath(QStringLiteral("direct.pdf")); }
    // Two lines typed into the window and saved with F5.
    void saveTwoLines()
    {
        w->eSupplier_Com->setText("0300001");
        const char* ids[] = {"01010002", "01010001"};
        const char* names[] = {"布洛芬", "阿莫西林"};
        for (int r = 1; r <= 2; ++r) {
            w->setCell(LineRole::GoodsId, r, QString::fromLatin1(ids[r - 1]));
            w->setCell(LineRole::GoodsName, r, QString::fromUtf8(names[r - 1]));
            w->setCell(LineRole::Num, r, QString::number(r * 2));
            w->setCell(LineRole::UnitPrice, r, "5");
        }
        w->RecalcTotals();
        w->eReal_Amt->setText("30");
        QTest::keyClick(w.get(), Qt::Key_F5);
    }

    QTemporaryDir tmp;
};

// Saved, "预览打印&P", "样式一", "每页最大行数" 17, "预览/打印&P": the preview's 220 x 140 mm page with
// the header values, title, maker, lines by List_No, sums and capital words. "直接打印 F4" then
// writes the same pages to the PDF printer without a preview.
TEST_F(InMemoPrint, SavedDocumentPrintsThroughTheDialog)
{
    open();
    saveTwoLines();
    ASSERT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join('\n'));
    ASSERT_EQ(w->LastSavedNo, "RK261214001");

    FormDriver d(w.get());
    printing::TPreparedPages previewed;
    d.whenModal<printing::TBeginPrint_F>([&](printing::TBeginPrint_F* dlg) {
        ChooseStockInPrint(dlg, QStringLiteral("样式一"), QStringLiteral("进货清单"), QStringLiteral("张三"),
                           QStringLiteral("0571-8888"), QStringLiteral("17"));
        dlg->btnOK->click();
        EXPECT_TRUE(dlg->btnOK->isEnabled());
        if (ShownPreviews().size() == 1)
            previewed = ShownPreviews().first()->Pages();
        dlg->reject();
    });
    ASSERT_TRUE(d.click("btnPrintIn"));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join('\n'));
    ASSERT_EQ(previewed.count(), 1);
    EXPECT_EQ(previewed.PageMm, QSizeF(220, 140));
    EXPECT_EQ(previewed.text(1, "lSupplierCom_Name"), QStringLiteral("供应商名称：华康医药"));
    EXPECT_EQ(previewed.text(1, "lIn_Date"), QStringLiteral("入库日期：2026-12-14"));
    EXPECT_EQ(previewed.text(1, "lInWare_No"), QStringLiteral("入库单号：RK261214001"));
    EXPECT_EQ(previewed.text(1, "lTitle1"), QStringLiteral("进货清单"));
    EXPECT_EQ(previewed.text(1, "lRptMan0"), QStringLiteral("制单人：张三"));
    EXPECT_EQ(previewed.text(1, "lService_TelIn"), QStringLiteral("服务专线：0571-8888"));
    EXPECT_EQ(previewed.texts(1, "QRDBText7"), (QStringList{"布洛芬", "阿莫西林"}));
    EXPECT_EQ(previewed.texts(1, "QRDBText13"), (QStringList{"10.00", "20.00"}));
    EXPECT_EQ(previewed.text(1, "QRExprSumNumIn"), QStringLiteral("6"));
    EXPECT_EQ(previewed.text(1, "QRExprSumAmtIn"), QStringLiteral("30.00"));
    EXPECT_EQ(previewed.text(1, "lTotalIn"), QStringLiteral("合 计：") + TMVarsFormat::MoneyInCapitals(30));
    CloseShownPreviews();

    // "直接打印 F4": the same pages to the printer, no preview.
    d.whenModal<printing::TBeginPrint_F>([&](printing::TBeginPrint_F* dlg) {
        dlg->btnPrint->click();
        dlg->reject();
    });
    ASSERT_TRUE(d.click("btnPrintIn"));
    EXPECT_TRUE(ShownPreviews().isEmpty());
    EXPECT_TRUE(QFile::exists(pdf()));
    ASSERT_NE(printing::LastLayout(), nullptr);
    const printing::TPreparedPages& printed = printing::LastLayout()->Report.Pages();
    EXPECT_EQ(printed.PageMm, previewed.PageMm);
    EXPECT_TRUE(printed.Pages == previewed.Pages);
}

} // namespace PRADOMI_TEST_FILE
