// The delivery voucher of TRpt_FH_F: one voucher a merged sales-out line at the tabled places,
// then the summary copy with the document's sums and line count.
#include "builders_fixture.h"

#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "printing_fixture.h"
#include "support/operatorrights.h"

#include <QCheckBox>
#include <QPushButton>

namespace PRADOMI_TEST_FILE {

using namespace printing;

class RptFHVoucher : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        TDBVarUnit::CurComUnit_Name = QStringLiteral("本店");
        SysPara.SellerTitle = QStringLiteral("业务员");
    }
    // Four merged lines (M1 twice at one price), a service line; M4 at a discount of 0.85, M2 with
    // a batch; wholesale price 4 and pack 12 on every goods.
    void fourLines(const QString& no)
    {
        salesOutDoc(no, {{"M1", 2, 5.0}, {"M2", 3, 4.0}, {"M1", 1, 5.0}, {"M3", 1, 6.0}, {"M4", 10, 8.5}, {"FW1", 1, 3.0}});
        write({QStringLiteral("update aOutMemo set Out_Agio=0.85 where OutBase_No='%1' and Material_ID='M4'").arg(no),
               QStringLiteral("update aOutMemo set Batch_No='P123' where OutBase_No='%1' and Material_ID='M2'").arg(no),
               QStringLiteral("update aOutMemo set Co_Seller='赵六' where OutBase_No='%1'").arg(no),
               "update aMaterial set Job_Price=4, Pack_Num=12"});
    }
    static PrintChoices voucher(bool paper279)
    {
        PrintChoices c = choices(QStringLiteral("出库单"));
        c.cbPrn279 = paper279;
        return c;
    }
    static QList<const TDrawOp*> opsOf(int page, const QString& name)
    {
        QList<const TDrawOp*> all;
        for (const TDrawOp& o : pages().Pages.at(page - 1).Ops)
            if (o.Name == name)
                all << &o;
        return all;
    }
    static double px(double pixels) { return pixels / 3.77; }
};

// 4 merged lines: vouchers 凭证号 1 to 4 (three a page), then the summary copy counting 4 with the
// sums the vouchers printed; every text of a voucher as tabled; the batch at 10 pt only with a batch.
TEST_F(RptFHVoucher, VouchersAndSummary)
{
    fourLines(QStringLiteral("PZ4"));
    PrintOutVoucher(voucher(true), QString(), QStringLiteral("PZ4"));
    ASSERT_NE(LastLayout(), nullptr);
    const TLayoutPrint& p = *LastLayout();
    EXPECT_EQ(p.Report.Def.Name, QStringLiteral("QuickRep_FHPZ"));
    ASSERT_EQ(p.Rows.count(), 4);
    ASSERT_EQ(pages().count(), 2);
    const QStringList numbers = pages().texts(1, QStringLiteral("RunLabel4")) + pages().texts(2, QStringLiteral("RunLabel4"));
    ASSERT_EQ(numbers.size(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(numbers[i], QStringLiteral("开单日期：%1     凭证号：%2").arg(TMVarsFormat::DateToText(QDate(2026, 12, 14))).arg(i + 1));
    EXPECT_EQ(numbers[4], QStringLiteral("   备注"));  // the summary's label 4

    auto first = [](int k) { return pages().texts(1, QStringLiteral("RunLabel%1").arg(k)).value(0); };
    const QList<std::pair<int, QString>> voucher1 = {
        {1, "本店发货凭证"},
        {2, "购货单位：仁和药房"},
        {3, "购货单位编号：C1"},
        {5, "出库单号：PZ4"},
        {6, "商品编号  M1"},
        {7, "品   名    商品1"},
        {8, "规格    规格1"},
        {9, "生产批号  "},
        {11, "生产厂家    产地1"},
        {12, "批 发 价    " + TMVarsFormat::FormatAmt(4.0)},
        {13, "零售价  " + TMVarsFormat::FormatAmt(11.0)},
        {15, "3"},
        {16, "盒"},
        {17, TMVarsFormat::FormatAmtPlain(5.0)},
        {18, TMVarsFormat::FormatAmtPlain(15.0)},
        {20, TMVarsFormat::FormatAmtPlain(12.0)},
        {21, TMVarsFormat::FormatAmtPlain(33.0)},
        {22, TMVarsFormat::FormatAmtPlain(18.0)},
        {23, "  大写（金额）  " + TMVarsFormat::MoneyInCapitals(15.0)},
        {25, "包装数量    12"},
        {26, "业务员：赵六"},
        {27, "发货："},
        {28, "复核人："},
        {29, "制单：张三"},
        {30, "收货人："},
        {31, "地址：杭州延安路"},
        {32, "联系电话：0571-9999"},
        {33, "   数量      单位     单价            金额            剂  型         批发总金额            零售总金额          进零差额    "},
    };
    for (const auto& [k, text] : voucher1)
        EXPECT_EQ(first(k), text) << k;
    // The discount of 0.85 on the fourth voucher; the batch of the second at 10 pt, none at 11.
    EXPECT_EQ(pages().text(2, QStringLiteral("RunLabel24")), QStringLiteral("扣率    85%"));
    const QList<const TDrawOp*> batch = opsOf(1, QStringLiteral("RunLabel9"));
    ASSERT_EQ(batch.size(), 3);
    EXPECT_EQ(batch[0]->Size, 11);
    EXPECT_EQ(batch[1]->Text, QStringLiteral("生产批号  P123"));
    EXPECT_EQ(batch[1]->Size, 10);
    EXPECT_EQ(opsOf(1, QStringLiteral("RunLabel10"))[0]->Size, 10);
    EXPECT_EQ(opsOf(1, QStringLiteral("RunLabel1"))[0]->Size, 15);

    // The summary copy: unit, date, customer, the three sums of the vouchers and the count.
    auto summary = [](int k) { return pages().texts(2, QStringLiteral("RunLabel%1").arg(k)).value(1); };
    EXPECT_EQ(summary(1), QStringLiteral("本店汇总联"));
    EXPECT_EQ(summary(2), QStringLiteral("   购货日期：") + TMVarsFormat::DateToText(QDate(2026, 12, 14)));
    EXPECT_TRUE(summary(3).contains(QStringLiteral("购货单位")) && summary(3).contains(QStringLiteral("合计笔数")));
    EXPECT_EQ(summary(6), QStringLiteral("仁和药房"));
    EXPECT_EQ(summary(7), TMVarsFormat::FormatAmtPlain(118.0));
    EXPECT_EQ(summary(8), TMVarsFormat::FormatAmtPlain(68.0));
    EXPECT_EQ(summary(9), TMVarsFormat::FormatAmtPlain(222.0));
    EXPECT_EQ(summary(5), QStringLiteral("4"));
    EXPECT_EQ(opsOf(2, QStringLiteral("RunLabel9"))[1]->Size, opsOf(2, QStringLiteral("RunLabel8"))[1]->Size);
    for (int k : {10, 11, 12, 15, 18, 23, 24, 29, 31, 32, 33})
        EXPECT_EQ(summary(k), QString()) << k;
    EXPECT_FALSE(onPages(QStringLiteral("RunLabel7")).contains(QStringLiteral("送货")));

    // A second rendering (the preview's, after a paper change) prints the same vouchers.
    const TPreparedPages once = pages();
    LastLayout()->Report.Prepare();
    EXPECT_TRUE(pages().Pages == once.Pages);
    writePng(QStringLiteral("voucher-241"));
}

// Places as tabled, by paper: the band 333 px on 241 x 279.6 mm with no top margin and 15 mm left,
// 346 px on A4 (same margins); the summary's rules at their own places, the rest out of sight.
TEST_F(RptFHVoucher, PlacesByPaper)
{
    fourLines(QStringLiteral("PZ4"));
    for (const bool paper279 : {true, false}) {
        SCOPED_TRACE(paper279);
        PrintOutVoucher(voucher(paper279), QString(), QStringLiteral("PZ4"));
        const TPageSetup& page = LastLayout()->Report.Def.Page;
        EXPECT_EQ(page.PaperSize, paper::Custom);
        EXPECT_FALSE(page.Landscape);
        EXPECT_EQ(page.WidthMm, paper279 ? 241 : 210);
        EXPECT_EQ(page.LengthMm, paper279 ? 279.6 : 297);
        const double band = paper279 ? 333 : 346, left = 15, top = 0;  // the design's margins on both
        EXPECT_EQ(LastLayout()->Report.band(QStringLiteral("DetailBand_FHPZ"))->Height, band);
        ASSERT_EQ(pages().count(), 2);
        // Label 2 of each voucher one band below the one before.
        const QList<const TDrawOp*> client = opsOf(1, QStringLiteral("RunLabel2"));
        ASSERT_EQ(client.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(client[i]->Box.top(), top + px(i * band + 48), 0.01) << i;
            EXPECT_NEAR(client[i]->Box.left(), left + px(10), 0.01) << i;
        }
        // Label 1 centred on the middle of the rules; label 22 at 610, 213.
        const TDrawOp* title = opsOf(1, QStringLiteral("RunLabel1"))[0];
        EXPECT_NEAR(title->Box.center().x(), left + px(360), 0.01);
        EXPECT_NEAR(opsOf(1, QStringLiteral("RunLabel22"))[0]->Box.left(), left + px(610), 0.01);
        EXPECT_NEAR(opsOf(1, QStringLiteral("RunLabel22"))[0]->Box.top(), top + px(213), 0.01);
        // Rule 1: y 85 from x 10 to 710; rule 3, row 1's first vertical: x 10, y 85 to 115; rule 53
        // the last of row 6 at x 710; the second voucher's rule 1 a band lower.
        const QList<const TDrawOp*> rule1 = opsOf(1, QStringLiteral("VoucherRule1"));
        ASSERT_EQ(rule1.size(), 3);
        EXPECT_EQ(rule1[0]->Box, QRectF(QPointF(left + px(10), top + px(85)), QPointF(left + px(710), top + px(85))));
        EXPECT_NEAR(rule1[1]->Box.top(), top + px(band + 85), 0.01);
        EXPECT_EQ(opsOf(1, QStringLiteral("VoucherRule3"))[0]->Box,
                  QRectF(QPointF(left + px(10), top + px(85)), QPointF(left + px(10), top + px(115))));
        EXPECT_EQ(opsOf(1, QStringLiteral("VoucherRule53"))[0]->Box,
                  QRectF(QPointF(left + px(710), top + px(235)), QPointF(left + px(710), top + px(265))));
        EXPECT_EQ(opsOf(1, QStringLiteral("VoucherRule54")).size(), 0);
        // The summary copy is the second band of page 2.
        const double s = top + px(band);
        auto summaryOp = [](const QString& name) { return opsOf(2, name).value(1); };
        EXPECT_EQ(summaryOp(QStringLiteral("VoucherRule1"))->Box,
                  QRectF(QPointF(left + px(15), s + px(82)), QPointF(left + px(715), s + px(82))));
        EXPECT_NEAR(summaryOp(QStringLiteral("VoucherRule18"))->Box.top(), s + px(172), 0.01);
        EXPECT_EQ(summaryOp(QStringLiteral("VoucherRule3"))->Box,
                  QRectF(QPointF(left + px(14), s + px(83)), QPointF(left + px(14), s + px(113))));
        int drawn = 0;
        for (int i = 1; i <= 53; ++i)
            drawn += summaryOp(QStringLiteral("VoucherRule%1").arg(i))->Drawn ? 1 : 0;
        EXPECT_EQ(drawn, 4 + 15);
        EXPECT_NEAR(summaryOp(QStringLiteral("RunLabel3"))->Box.top(), s + px(89), 0.01);
        EXPECT_NEAR(summaryOp(QStringLiteral("RunLabel4"))->Box.top(), s + px(150), 0.01);
        EXPECT_NEAR(summaryOp(QStringLiteral("RunLabel7"))->Box.right(), left + px(358), 0.01);
        EXPECT_NEAR(summaryOp(QStringLiteral("RunLabel5"))->Box.center().x(), left + px(650), 0.01);
        writePng(paper279 ? QStringLiteral("voucher-241-layout") : QStringLiteral("voucher-a4"));
        closePreviews();
    }
}

// Without prices: no prices, amounts or capital amount; the summary's sums print as zero.
// Big font: 12 pt. Self-defined numbers on label 6.
TEST_F(RptFHVoucher, NoPricesBigFontAndSelfDefNo)
{
    fourLines(QStringLiteral("PZ4"));
    PrnInfor.NonePrice = true;
    SysPara.PrnSelfDefNo = QStringLiteral("Y");
    PrintChoices c = voucher(true);
    c.cbBigRptFont = true;
    PrintOutVoucher(c, QString(), QStringLiteral("PZ4"));
    for (int k : {12, 13, 17, 18, 20, 21, 22, 23})
        EXPECT_EQ(pages().texts(1, QStringLiteral("RunLabel%1").arg(k)), QStringList(3, QString())) << k;
    EXPECT_EQ(pages().text(1, QStringLiteral("RunLabel15")), QStringLiteral("3"));
    EXPECT_EQ(pages().text(1, QStringLiteral("RunLabel6")), QStringLiteral("  编  号     ZD1"));
    EXPECT_EQ(opsOf(1, QStringLiteral("RunLabel2"))[0]->Size, 12);
    for (int k : {7, 8, 9})
        EXPECT_EQ(pages().texts(2, QStringLiteral("RunLabel%1").arg(k)).value(1), TMVarsFormat::FormatAmtPlain(0.0)) << k;
}

// A document of service lines only prints the summary copy counting 0; an empty one the same;
// without right B2 nothing is made.
TEST_F(RptFHVoucher, ServicesOnlyEmptyAndRefused)
{
    salesOutDoc(QStringLiteral("FWONLY"), {{"FW1", 1, 3.0}, {"FW2", 2, 5.0}});
    for (const char* no : {"FWONLY", "NONE"}) {
        PrintOutVoucher(voucher(true), QString(), QString::fromLatin1(no));
        ASSERT_NE(LastLayout(), nullptr);
        EXPECT_EQ(LastLayout()->Rows.count(), 0) << no;
        ASSERT_EQ(pages().count(), 1) << no;
        EXPECT_EQ(pages().texts(1, QStringLiteral("RunLabel5")), QStringList{QStringLiteral("0")}) << no;
        EXPECT_EQ(pages().text(1, QStringLiteral("RunLabel1")), QStringLiteral("本店汇总联")) << no;
        EXPECT_EQ(pages().text(1, QStringLiteral("RunLabel7")), TMVarsFormat::FormatAmtPlain(0.0)) << no;
        if (QLatin1String(no) == QLatin1String("FWONLY"))
            writePng(QStringLiteral("voucher-summary"));
        closePreviews();
    }
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B1")}));
    const int made = int(KeptLayouts().size());
    PrintOutVoucher(voucher(true), QString(), QStringLiteral("FWONLY"));
    EXPECT_EQ(int(KeptLayouts().size()), made);
}

// The road from the print dialog: "发货凭证" with "纸张大小:241*279.4mm" ticked, "直接打印 F4" to the PDF.
TEST_F(RptFHVoucher, FromTheDialog)
{
    fourLines(QStringLiteral("PZ4"));
    PdfTestFont font;
    open(QStringLiteral("出库单"), QStringLiteral("PZ4"), [&](TBeginPrint_F* d) {
        choose(d->eStyleOut, QStringLiteral("发货凭证"));
        d->High(QStringLiteral("cbPrn279"))->setChecked(true);
        d->btnOK->click();
        ASSERT_NE(LastLayout(), nullptr);
        EXPECT_EQ(LastLayout()->Builder, QStringLiteral("TZlVar.PrintOutVoucher"));
        EXPECT_EQ(previews().size(), 1);
        EXPECT_EQ(LastLayout()->Report.Def.Page.WidthMm, 241);
        EXPECT_EQ(pages().count(), 2);
        d->btnPrint->click();
    });
    EXPECT_TRUE(QFile::exists(pdfFile()));
}

} // namespace PRADOMI_TEST_FILE
