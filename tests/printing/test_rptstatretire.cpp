// Sales-out style 15 ("样式十五(销售单)") on the report-centre sales sheet QuickRepSaleList: hand-fed
// rows with blank filler rows, "页：n/m", the page-length table cut to the rows a page holds, the
// real sales amount and its tax, the hidden number and quality columns.
#include "builders_fixture.h"

#include <QCheckBox>
#include <QFile>

#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/builders/trptstatretire_f.h"
#include "printing/dialog/tbeginprint_f.h"
#include "printing_fixture.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

class RptStatRetire : public BuilderTest {
protected:
    static PrintChoices sheet(int rows = 8)
    {
        PrintChoices c = pagedBill(rows);
        c.eRptSaleTaxRate = QStringLiteral("3");
        return c;
    }
    static TRptStatRetire_F* form() { return TRptStatRetire_F::Of(LastLayout()); }
    static QStringList cellsOn(int page, const char* cell) { return pages().texts(page, QString::fromLatin1(cell)); }
    static double designLeft(const char* item) { return SaleListLayout().item(QString::fromLatin1(item))->Left; }
    static double leftOf(const char* item) { return LastLayout()->Report.item(QString::fromLatin1(item))->Left; }

    // A sale of `lines` goods saved through the sales-out procedure (P_AOUTMEMO_I); its number.
    QString savedSale(int lines)
    {
        if (!salesouts::installProcs())
            return {};
        QStringList sql, goods;
        QList<double> qtys;
        for (int g = 0; g < lines; ++g) {
            sql << QStringLiteral("insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Material_Pattern, "
                                  "Create_Addr) values ('%1', '药品%2', '01', 'Y', '0.25g', '白云山')")
                       .arg(salesouts::goodsCode(g)).arg(g);
            goods << salesouts::goodsCode(g);
            qtys << g % 5 + 1;
        }
        write(sql);
        if (!salesouts::fillLots(lines, 1, 1000) || !TMVarsSql::ExecSqlGetNo(salesouts::documentBatch(goods, qtys)))
            return {};
        return CodeResult.crNewNo;
    }
};

// The main road: 23 lines saved through the procedure, 8 rows a page from the dialog: 3 pages of
// 128 mm, page 3 with 7 lines and 1 blank row, "页：3/3"; the real amount 1000 at rate 3: the tax
// 30.00 as "小计(税)：", the grand total the printed total + 30; "直接打印 F4" writes the PDF.
TEST_F(RptStatRetire, MainRoadEightRowsRealAmountAndDirectPrint)
{
    const QString no = savedSale(23);
    ASSERT_FALSE(no.isEmpty());
    PdfTestFont font;
    // Asked again when "直接打印 F4" builds the sheet anew.
    msgs.answerInput(1, QStringLiteral("1000"));
    msgs.answerInput(1, QStringLiteral("1000"));
    double total = 0;
    open(QStringLiteral("出库单"), no, [&](TBeginPrint_F* d) {
        choose(d->eStyleOut, QStringLiteral("样式十五(销售单)"));
        d->cbMaxPrnRow->setChecked(true);
        d->eRowCount_Max->setCurrentText(QStringLiteral("8"));
        d->findChild<QCheckBox*>(QStringLiteral("cbInRptRealSaleAmt"))->setChecked(true);
        d->eRptSaleTaxRate->setText(QStringLiteral("3"));
        d->btnOK->click();
        ASSERT_NE(LastLayout(), nullptr);
        ASSERT_EQ(previews().size(), 1);
        const TLayoutPrint& p = *LastLayout();
        EXPECT_EQ(p.Builder, QStringLiteral("TDBVar.PrintOutStyle15"));
        EXPECT_EQ(p.Report.Def.Name, QStringLiteral("QuickRepSaleList"));
        ASSERT_EQ(p.Rows.count(), 23);
        EXPECT_EQ(lengthMm(), 128);
        ASSERT_EQ(pages().count(), 3);
        EXPECT_EQ(form()->RowsPerPage, 8);
        EXPECT_EQ(form()->BlankRows, 1);
        for (int page = 1; page <= 3; ++page)
            EXPECT_EQ(pages().text(page, "QRSysData3"), QStringLiteral("页：%1/3").arg(page));
        const QStringList last = cellsOn(3, "lPerOut_Num");
        ASSERT_EQ(last.size(), 8);
        EXPECT_EQ(last.last(), QString()) << "the filler row";
        EXPECT_EQ(cellsOn(3, "lPass"), QStringList(7, QStringLiteral("合格")) << QString());
        EXPECT_EQ(cellsOn(1, "lMaterial_Name").first(), QStringLiteral("药品0/白云山"));
        EXPECT_EQ(cellsOn(1, "lMaterial_Pattern").first(), QStringLiteral("0.25g/盒"));
        total = SumOf(p.Rows, QStringLiteral("CurOut_Amt"));
        ASSERT_GT(total, 0);
        EXPECT_EQ(pages().text(1, "QRLabel43"), QStringLiteral("小计(税)："));
        EXPECT_EQ(pages().text(1, "lSumSmallAmt_15"), QStringLiteral("30.00"));
        EXPECT_EQ(pages().text(3, "lTotalSumAmtOut"), TMVarsFormat::FormatAmt(total));
        EXPECT_EQ(pages().text(3, "lAllSumAmtOut"), TMVarsFormat::FormatAmt(total + 30));
        EXPECT_EQ(pages().text(1, "lClient_NameOut"), QStringLiteral("购货单位：") + p.text(QStringLiteral("Client_Name")));
        EXPECT_EQ(pages().text(1, "lOutBase_NoOut"), QStringLiteral("清单编号：") + no);
        EXPECT_EQ(pages().text(1, "lPost_Addr_C"), QStringLiteral("地址：杭州延安路"));
        EXPECT_EQ(pages().text(1, "lTel_C"), QStringLiteral("电话：0571-9999"));
        EXPECT_TRUE(pages().text(1, "lRptManOut").startsWith(QStringLiteral("制单人：")));
        EXPECT_EQ(pages().text(1, "QRLabel40"), QStringLiteral("商品编码"));
        EXPECT_EQ(pages().text(1, "QRLabel45"), QStringLiteral("商品名称/产地/生产厂家"));
        const QString title = pages().text(1, "lTitleOut");
        EXPECT_EQ(title.count(TDBVarUnit::CurComUnit_Name), 1) << qPrintable(title);
        writePng(QStringLiteral("style15"));
        QFile::remove(pdfFile());
        d->btnPrint->click();
    });
    ASSERT_TRUE(QFile::exists(pdfFile()));
    const QString page1 = pdfPageText(1), page3 = pdfPageText(3);
    for (const QString& expected : {QStringLiteral("页：1/3"), QStringLiteral("小计(税)："), QStringLiteral("30.00"),
                                    QStringLiteral("购货单位："), QStringLiteral("药品0/白云山")})
        EXPECT_TRUE(page1.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(page1);
    for (const QString& expected : {QStringLiteral("页：3/3"), TMVarsFormat::FormatAmt(total + 30), QStringLiteral("总计:")})
        EXPECT_TRUE(page3.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(page3);
}

// The length table: 2 to 8 rows and 17 rows on their lengths, each holding its rows; other counts
// (14 to 16 among them) keep the 140 mm design, which holds 10 rows; without "每页最大行数" 10 rows
// on 140 mm.
TEST_F(RptStatRetire, LengthTableKeepsTheDesignAndPlansTheRowsItHolds)
{
    outDoc(QStringLiteral("XS15"), 23);
    struct Case {
        int rows;
        double length;
        int planned;
    };
    for (const Case k : {Case{2, 91, 2}, Case{3, 97, 3}, Case{5, 109, 5}, Case{6, 116, 6}, Case{8, 128, 8}, Case{17, 182, 17},
                         Case{10, 140, 10}, Case{14, 140, 10}, Case{15, 140, 10}, Case{16, 140, 10}}) {
        SCOPED_TRACE(k.rows);
        closePreviews();
        PrintOutStyle15(sheet(k.rows), QString(), QStringLiteral("XS15"));
        ASSERT_NE(form(), nullptr);
        EXPECT_EQ(lengthMm(), k.length);
        EXPECT_EQ(form()->RowsPerPage, k.planned);
        const int pageCount = (23 + k.planned - 1) / k.planned;
        EXPECT_EQ(form()->PageCount, pageCount);
        EXPECT_EQ(pages().count(), pageCount);
        EXPECT_EQ(pages().text(pageCount, "QRSysData3"), QStringLiteral("页：%1/%1").arg(pageCount));
    }
    closePreviews();
    PrintChoices c = sheet(5);
    c.cbMaxPrnRow = false;
    PrintOutStyle15(c, QString(), QStringLiteral("XS15"));
    EXPECT_EQ(lengthMm(), 140);
    EXPECT_EQ(form()->RowsPerPage, 10);
    EXPECT_EQ(form()->PageCount, 3);
    EXPECT_EQ(form()->BlankRows, 7);
}

// Continuous paper: one page holding every line, the footer printed once; capped at the longest
// page, the page count is 2 and the page subtotal moves out. Right B2 refused: only its message.
TEST_F(RptStatRetire, ContinuousPaperAndTheRight)
{
    outDoc(QStringLiteral("XS15"), 13);
    PrintChoices c = sheet();
    c.cbLinkPage = true;
    c.cbMaxPrnRow = false;
    PrintOutStyle15(c, QString(), QStringLiteral("XS15"));
    EXPECT_EQ(form()->PageCount, 1);
    EXPECT_EQ(form()->RowsPerPage, 13);
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(cellsOn(1, "lPass").size(), 13);
    EXPECT_EQ(pages().text(1, "QRSysData3"), QStringLiteral("页：1/1"));
    EXPECT_GT(leftOf("lSumSmallAmt_15"), 0);
    closePreviews();

    PrnInfor.MaxPageLen = 120;
    PrintOutStyle15(c, QString(), QStringLiteral("XS15"));
    EXPECT_EQ(lengthMm(), 120);
    EXPECT_EQ(form()->PageCount, 2);
    EXPECT_LT(leftOf("lSumSmallAmt_15"), -1000);
    closePreviews();

    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B1")}));
    msgs.clear();
    const int kept = KeptLayouts().size();
    PrintOutStyle15(sheet(), QString(), QStringLiteral("XS15"));
    EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！"}));
    EXPECT_EQ(KeptLayouts().size(), kept);
    EXPECT_TRUE(previews().isEmpty());
}

// "隐含商品编号": the name takes the number's place, the number column and its rules move out;
// "隐含质量状况": the batch moves 40 px right, the quality column and its rules move out.
TEST_F(RptStatRetire, BothHiddenColumns)
{
    outDoc(QStringLiteral("XS15"), 3);
    PrintChoices c = sheet();
    c.cbNotPrnNo = true;
    PrintOutStyle15(c, QString(), QStringLiteral("XS15"));
    EXPECT_EQ(leftOf("lMaterial_Name"), designLeft("lMaterial_ID") + 4);
    EXPECT_EQ(leftOf("QRLabel45"), designLeft("QRLabel45") - 50);
    for (const char* out : {"QRLabel40", "lMaterial_ID", "QRShape83", "QRShape97"})
        EXPECT_LT(leftOf(out), -1000) << out;
    EXPECT_EQ(leftOf("lPass"), designLeft("lPass")) << "the quality column stays";
    EXPECT_EQ(cellsOn(1, "lMaterial_Name").first(), QStringLiteral("商品1/产地1"));
    writePng(QStringLiteral("style15-hidden-number"));
    closePreviews();

    c.cbNotPrnNo = false;
    c.cbHideRptFaceQuali = true;
    PrintOutStyle15(c, QString(), QStringLiteral("XS15"));
    EXPECT_EQ(leftOf("QRLabel60"), designLeft("QRLabel60") + 40);
    EXPECT_EQ(leftOf("lBatch_No"), designLeft("lBatch_No") + 40);
    for (const char* out : {"QRLabel57", "lPass", "QRShape92", "QRShape104"})
        EXPECT_LT(leftOf(out), -1000) << out;
    EXPECT_EQ(leftOf("lMaterial_ID"), designLeft("lMaterial_ID")) << "the number column stays";
    EXPECT_EQ(cellsOn(1, "lBatch_No").first(), QStringLiteral("P1"));
}

// Without the real amount the subtotal shows the total and "总计:" moves out; a cancelled amount
// prints nothing; without prices the price cells and the totals are empty; the salesman shows
// only with ViewSeller.
TEST_F(RptStatRetire, AmountOptionsPricesAndSeller)
{
    salesOutDoc(QStringLiteral("XS15"), {{"M1", 500, 2}});
    write({"update aOutMemo set Co_Seller='王五' where OutBase_No='XS15'"});
    PrintChoices c = sheet();
    PrintOutStyle15(c, QString(), QStringLiteral("XS15"));
    EXPECT_EQ(pages().text(1, "lSumSmallAmt_15"), QStringLiteral("1000.00"));
    EXPECT_EQ(pages().text(1, "lTotalSumAmtOut"), QStringLiteral("1000.00"));
    EXPECT_LT(leftOf("lAllSumAmtOut"), -1000);
    EXPECT_LT(leftOf("QRLabel47"), -1000);
    EXPECT_LT(leftOf("lCo_Seller"), 0) << "ViewSeller is off";
    closePreviews();

    c.cbInRptRealSaleAmt = true;
    msgs.answerInput(2);
    const int kept = KeptLayouts().size();
    PrintOutStyle15(c, QString(), QStringLiteral("XS15"));
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_FALSE(KeptLayouts().size() > kept && LastLayout()->Report.Prepared());

    c.cbInRptRealSaleAmt = false;
    PrnInfor.NonePrice = true;
    SysPara.ViewSeller = QStringLiteral("Y");
    PrintOutStyle15(c, QString(), QStringLiteral("XS15"));
    EXPECT_EQ(cellsOn(1, "lOut_UnitPrice").first(), QString());
    EXPECT_EQ(cellsOn(1, "lCurOut_Amt").first(), QString());
    EXPECT_EQ(pages().text(1, "lTotalSumAmtOut"), QString());
    EXPECT_EQ(cellsOn(1, "lPerOut_Num").first(), QStringLiteral("500"));
    EXPECT_EQ(pages().text(1, "lCo_Seller"), SysPara.SellerTitle + QStringLiteral("：王五"));
}

} // namespace PRADOMI_TEST_FILE
