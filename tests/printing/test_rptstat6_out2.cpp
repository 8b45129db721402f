// Sales-out style 5 "样式五(含欠款)": the delivery note with receivable, received and owed amounts,
// its page lengths (rows per page, paper saving, continuous paper), warehouse places, the client's
// address and telephone, self-defined numbers and the page gap.
#include "builders_fixture.h"

#include <QFile>
#include <QLabel>

#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "printing/builders/trptstat6_out2.h"
#include "printing_fixture.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

class RptStat6Out2 : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        SysPara.RidClientPrize = QStringLiteral("Y");
        SysPara.ViewTraffic = QStringLiteral("Y");
        SysPara.PrnPageGap = QStringLiteral("N");
        write({"update or insert into cAmtMode (AmtMode_ID, AmtMode_Name) values (1, '现金') matching (AmtMode_ID)",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('FW901', '客户返利', '01', 'Y')",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('FW902', '运输费用', '01', 'Y')",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('FW903', '安装服务', '01', 'Y')"});
    }
    void TearDown() override
    {
        SysPara.PrnPageGap = QStringLiteral("N");
        BuilderTest::TearDown();
    }
    // A document's amounts on its first line.
    void amounts(const QString& no, double should, double real)
    {
        write({QStringLiteral("update aOutMemo set OShould_Amt=%1, OReal_Amt=%2, AmtMode_ID=1, OutRemark='周五送达' "
                              "where OutBase_No='%3' and RowNo=1")
                   .arg(should).arg(real).arg(no)});
    }
    static void print(const PrintChoices& c, const QString& no) { PrintOutStyle5(c, QString(), no); }
    // Lines of goods M1..M9 in turn, line i (from 1) of quantity i and price i: one printed row each.
    void distinctLines(const QString& no, int lines, int firstOrder = 500)
    {
        static const char* goods[] = {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9"};
        QList<OutLine> l;
        for (int i = 1; i <= lines; ++i)
            l.append({goods[(i - 1) % 9], double(i), double(i)});
        salesOutDoc(no, l, firstOrder);
    }
};

// The main road from the dialog: a 20-line sale with rows "17" (155 mm, 16 rows a page), the
// header captions, sums, footer amounts and tail; page 1 as a picture; "直接打印 F4" writes the PDF.
TEST_F(RptStat6Out2, MainRoad)
{
    distinctLines(QStringLiteral("XS20"), 20);
    amounts(QStringLiteral("XS20"), 420, 300);
    PdfTestFont font;
    QFile::remove(pdfFile());
    open(QStringLiteral("出库单"), QStringLiteral("XS20"), [&](TBeginPrint_F* d) {
        choose(d->eStyleOut, QStringLiteral("样式五(含欠款)"));
        d->cbMaxPrnRow->setChecked(true);
        d->eRowCount_Max->setCurrentText(QStringLiteral("17"));
        d->btnOK->click();
        ASSERT_NE(LastLayout(), nullptr);
        ASSERT_EQ(previews().size(), 1);
        EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepOut2"));
        EXPECT_EQ(LastLayout()->Report.Def.Page.WidthMm, 220);
        EXPECT_EQ(lengthMm(), 155);
        ASSERT_EQ(pages().count(), 2);
        EXPECT_EQ(pages().texts(1, "QRDBText27").size(), 16);
        EXPECT_EQ(pages().texts(2, "QRDBText27").size(), 4);
        EXPECT_EQ(pages().text(1, "lClient_NameOut2"), QStringLiteral("客户名称：仁和药房"));
        EXPECT_EQ(pages().text(1, "lOutBase_NoOut2"), QStringLiteral("出库单号：XS20"));
        EXPECT_TRUE(pages().text(1, "lPerOut_DateOut2").startsWith(QStringLiteral("出库日期：2026")));
        EXPECT_EQ(pages().text(1, "lOutRemark"), QStringLiteral("说明：周五送达"));
        EXPECT_EQ(pages().text(1, "lAmtMode_Name"), QStringLiteral("付款方式：现金"));
        EXPECT_EQ(pages().text(1, "lRptManOut2"), QStringLiteral("制单人：") + d->eRptMan->text());
        EXPECT_EQ(pages().text(1, "lOShould_Amt"), QStringLiteral("应收金额：") + TMVarsFormat::FormatAmt(420.0));
        EXPECT_EQ(pages().text(1, "lOReal_Amt"), QStringLiteral("实收金额：") + TMVarsFormat::FormatAmt(300.0));
        EXPECT_EQ(pages().text(1, "QRLabel2"), QStringLiteral("欠款金额：") + TMVarsFormat::FormatAmt(120.0));
        EXPECT_EQ(pages().text(1, "lIDOut2"), QStringLiteral("商品号"));
        EXPECT_EQ(pages().texts(1, "QRDBText30").first(), QStringLiteral("1"));
        EXPECT_EQ(pages().texts(1, "QRDBText32").at(1), TMVarsFormat::FormatAmt(4.0));
        EXPECT_TRUE(pages().texts(1, "QRExprOut2Amt").isEmpty());  // the summary on the last page
        EXPECT_EQ(pages().text(2, "QRExprOut2Num"), TMVarsFormat::FormatNum(210));
        EXPECT_EQ(pages().text(2, "QRExprOut2Amt"), TMVarsFormat::FormatAmt(2870.0));
        writePng(QStringLiteral("style5-with-debt"));
        d->btnPrint->click();
    });
    ASSERT_TRUE(QFile::exists(pdfFile()));
    const QString page1 = pdfPageText(1);
    for (const QString& expected : {QStringLiteral("客户名称：仁和药房"), QStringLiteral("应收金额：") + TMVarsFormat::FormatAmt(420.0),
                                    QStringLiteral("欠款金额：") + TMVarsFormat::FormatAmt(120.0), QStringLiteral("商品1")})
        EXPECT_TRUE(page1.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(page1);
    const QString total = TMVarsFormat::FormatAmt(2870.0);
    EXPECT_TRUE(pdfPageText(2).contains(total)) << qPrintable(pdfPageText(2));
    EXPECT_FALSE(page1.contains(total)) << qPrintable(page1);
}

// The footer amounts: the first line a service item, rebate lines (every one summed) and freight
// left out of the print, the owed amount unchanged; without prices the three lines are empty.
TEST_F(RptStat6Out2, Amounts)
{
    salesOutDoc(QStringLiteral("XSF"), {{"FW903", 1, 50}, {"M1", 2, 10}, {"FW901", 1, -5}, {"FW901", 1, -3}, {"FW902", 1, 4}});
    amounts(QStringLiteral("XSF"), 70, 40);
    salesOutDoc(QStringLiteral("XSR"), {{"M1", 2, 10}, {"FW901", 1, -5}, {"M2", 1, 20}, {"FW901", 2, -1.5}, {"FW902", 1, 6}}, 700);
    amounts(QStringLiteral("XSR"), 100, 80);
    struct Case {
        const char* no;
        bool noRebate, noFreight;
        double should, real;
    };
    // Rebate of XSR: -5 + 2 x -1.5 = -8 (both lines); freight 6.
    const Case cases[] = {{"XSF", true, true, 0 + 8 - 4, 0 + 8 - 4},  // service first: 0 less rebate and freight
                          {"XSR", false, false, 100, 80},
                          {"XSR", true, false, 108, 88},
                          {"XSR", false, true, 94, 74},
                          {"XSR", true, true, 102, 82}};
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(k.no)).arg(k.noRebate).arg(k.noFreight).toStdString());
        PrintChoices c = pagedBill(17);
        c.cbNotPrnClientPrice = k.noRebate;
        c.cbNotPrnTrafficFee = k.noFreight;
        const TOut2Amounts a = Out2Amounts(c, QString::fromLatin1(k.no));
        EXPECT_DOUBLE_EQ(a.Should, k.should);
        EXPECT_DOUBLE_EQ(a.Real, k.real);
        print(c, QString::fromLatin1(k.no));
        ASSERT_NE(LastLayout(), nullptr);
        EXPECT_EQ(pages().text(1, "lOShould_Amt"), QStringLiteral("应收金额：") + TMVarsFormat::FormatAmt(k.should));
        EXPECT_EQ(pages().text(1, "lOReal_Amt"), QStringLiteral("实收金额：") + TMVarsFormat::FormatAmt(k.real));
        const double owed = QLatin1String(k.no) == QLatin1String("XSF") ? 0 : 20;
        EXPECT_EQ(pages().text(1, "QRLabel2"), QStringLiteral("欠款金额：") + TMVarsFormat::FormatAmt(owed));
        closePreviews();
    }
    // Rebate and freight switches count only where the system shows those lines.
    SysPara.RidClientPrize = QStringLiteral("N");
    SysPara.ViewTraffic = QStringLiteral("N");
    PrintChoices c = pagedBill(17);
    c.cbNotPrnClientPrice = c.cbNotPrnTrafficFee = true;
    EXPECT_DOUBLE_EQ(Out2Amounts(c, QStringLiteral("XSR")).Should, 100);

    PrnInfor.NonePrice = true;
    print(c, QStringLiteral("XSR"));
    for (const char* label : {"lOShould_Amt", "lOReal_Amt", "QRLabel2", "QRDBText32", "QRDBText33", "QRExprOut2Amt"})
        EXPECT_EQ(onPages(QString::fromLatin1(label)).remove(QLatin1Char(',')), QString()) << label;
    EXPECT_EQ(pages().text(1, "QRExprOut2Num"), QStringLiteral("3"));
}

// Paper saving: lines x 5 + 65 (up to 6) or + 70, but never shorter than the lines need on one page
// (top and left margins 1 mm); rows per page: the typed count x 5 + 70; continuous paper: L1.
TEST_F(RptStat6Out2, PageLengths)
{
    const struct {
        int lines;
        int length;
    } saving[] = {{1, 70}, {2, 76}, {6, 98}, {7, 105}, {9, 115}, {10, 121}, {12, 132}};
    int order = 1000;
    for (const auto& k : saving) {
        SCOPED_TRACE(k.lines);
        const QString no = QStringLiteral("LP%1").arg(k.lines);
        distinctLines(no, k.lines, order);
        order += 100;
        print(pagedBill(17, true), no);
        ASSERT_NE(LastLayout(), nullptr);
        EXPECT_EQ(lengthMm(), k.length);
        EXPECT_EQ(pages().count(), 1);
        EXPECT_EQ(pages().texts(1, "QRDBText27").size(), k.lines);
        EXPECT_EQ(pages().texts(1, "QRExprOut2Num").size(), 1);
        EXPECT_EQ(LastLayout()->Report.Def.Page.TopMarginMm, 1);
        EXPECT_EQ(LastLayout()->Report.Def.Page.LeftMarginMm, 1);
        EXPECT_EQ(Out2LessPaperLength(LastLayout()->Report, k.lines), k.length);
        closePreviews();
    }
    print(pagedBill(5), QStringLiteral("LP7"));
    EXPECT_EQ(lengthMm(), 95);
    EXPECT_EQ(LastLayout()->Report.Def.Page.TopMarginMm, 5);
    closePreviews();
    PrintChoices c = pagedBill(17);
    c.cbMaxPrnRow = false;
    c.cbLinkPage = true;
    c.cbLessPaper = true;  // continuous paper wins
    print(c, QStringLiteral("LP7"));
    EXPECT_EQ(lengthMm(), stretchLength(7, 21, 87 + 25 + 89, 5, 10, 8, PrnInfor.MaxPageLen));
    EXPECT_EQ(pages().count(), 1);
}

// "显示货位" adds the warehouse-place column with its rules and moves the remark right; "显示客户
// 地址、电话" adds the client's address and telephones above the header line; self-defined numbers
// under "编  号"; the tail's font; the page gap previews on the custom paper.
TEST_F(RptStat6Out2, Options)
{
    outDoc(QStringLiteral("XS3"), 3);
    write({"update aMaterial set Ware_No='A-01' where Material_ID='M1'",
           "update aMaterial set Ware_No='B-02' where Material_ID='M2'",
           "update aOutMemo set Row_Remark='易碎' where OutBase_No='XS3' and RowNo=1",
           "update aClient set Post_Addr='杭州文三路8号', Mobile='13800000000' where Client_ID='C1'"});
    SysPara.PrnSelfDefNo = QStringLiteral("Y");
    SysPara.PrnPageGap = QStringLiteral("Y");
    PdfTestFont font;
    PrintChoices c = pagedBill(8);
    c.cbViewWareNo = true;
    c.cbViewClientAddrTel = true;
    c.eTail = QStringLiteral("货物当面点清\n过后概不负责");
    print(c, QStringLiteral("XS3"));
    ASSERT_NE(LastLayout(), nullptr);
    TReport& r = LastLayout()->Report;
    EXPECT_EQ(pages().text(1, "lWare_NoHead"), QStringLiteral("货位"));
    EXPECT_EQ(pages().texts(1, "QRDBTextWare_No"), (QStringList{"A-01", "B-02", ""}));
    EXPECT_EQ(pages().texts(1, "QRDBText34").first(), QStringLiteral("易碎"));
    const double rule = r.item(QStringLiteral("QRShape105"))->Left;
    EXPECT_EQ(r.item(QStringLiteral("QRShapeWareRow"))->Left, rule + 55);
    EXPECT_EQ(r.item(QStringLiteral("QRShapeWareHead"))->Left, r.item(QStringLiteral("QRShape96"))->Left + 55);
    EXPECT_EQ(r.item(QStringLiteral("QRDBText34"))->Left, rule + 90);
    EXPECT_EQ(r.item(QStringLiteral("QRDBTextWare_No"))->Left, rule + 3);
    // Both the heading and the new rules lie inside the added column, the remark inside the page.
    const TReportItem* ware = r.item(QStringLiteral("lWare_NoHead"));
    EXPECT_GT(ware->Left, r.item(QStringLiteral("QRShape96"))->Left);
    EXPECT_LT(ware->Left + ware->Width, r.item(QStringLiteral("QRShapeWareHead"))->Left);
    EXPECT_LE(r.item(QStringLiteral("QRDBText34"))->Left + r.item(QStringLiteral("QRDBText34"))->Width, 792);
    EXPECT_EQ(pages().text(1, "lClient_AddrOut2"), QStringLiteral("客户地址:杭州文三路8号"));
    EXPECT_EQ(pages().text(1, "lClient_TelOut2"), QStringLiteral("客户电话:0571-5555  13800000000"));
    EXPECT_EQ(r.item(QStringLiteral("lClient_TelOut2"))->Left, r.item(QStringLiteral("lPerOut_DateOut2"))->Left + 130);
    EXPECT_EQ(r.item(QStringLiteral("lTitleOut2"))->Top, -2);
    EXPECT_EQ(pages().text(1, "lIDOut2"), QStringLiteral("编  号"));
    EXPECT_EQ(pages().texts(1, "QRDBText26"), (QStringList{"ZD1", "ZD2", "ZD3"}));
    EXPECT_EQ(op(1, "lTailSHD")->Size, 10);
    EXPECT_EQ(lengthMm(), 110);
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first()->lPaper->text(), QStringLiteral(" 220×110mm 纵向"));
    writePng(QStringLiteral("style5-options"));
    closePreviews();

    // Without the options: no added items; a one-line tail at 11 pt.
    c.cbViewWareNo = c.cbViewClientAddrTel = false;
    c.eTail = QStringLiteral("谢谢惠顾\n");
    SysPara.PrnSelfDefNo = QStringLiteral("N");
    print(c, QStringLiteral("XS3"));
    for (const char* item : {"lWare_NoHead", "QRDBTextWare_No", "lClient_AddrOut2", "lClient_TelOut2"})
        EXPECT_EQ(LastLayout()->Report.item(QString::fromLatin1(item)), nullptr) << item;
    EXPECT_EQ(LastLayout()->Report.item(QStringLiteral("lTitleOut2"))->Top, 2);
    EXPECT_EQ(op(1, "lTailSHD")->Size, 11);
    EXPECT_EQ(pages().texts(1, "QRDBText26"), (QStringList{"M1", "M2", "M3"}));
}

// Bad input: without right B2 only the refusal shows; an unknown number prints the empty note with
// zero amounts; long texts shrink, a long goods number for the rest of the document.
TEST_F(RptStat6Out2, RefusalEmptyAndShrinking)
{
    outDoc(QStringLiteral("XS2"), 3);
    write({"update aMaterial set Material_Name='一二三四五六七八九十一二三四五六' where Material_ID='M2'",
           "update aOutMemo set Material_ID='M1234567890' where OutBase_No='XS2' and RowNo=2",
           "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('M1234567890', '长编号', '01', 'Y')"});
    print(pagedBill(8), QStringLiteral("XS2"));
    ASSERT_NE(LastLayout(), nullptr);
    EXPECT_EQ(fontOf(1, "QRDBText26", 0), 10);
    EXPECT_EQ(fontOf(1, "QRDBText26", 1), 9);
    EXPECT_EQ(fontOf(1, "QRDBText26", 2), 9);  // stays for the rows after
    closePreviews();
    write({"update aOutMemo set Material_ID='M2' where OutBase_No='XS2' and RowNo=2"});
    print(pagedBill(8), QStringLiteral("XS2"));
    EXPECT_EQ(fontOf(1, "QRDBText27", 0), 10);
    EXPECT_EQ(fontOf(1, "QRDBText27", 1), 9);  // 32 bytes
    closePreviews();

    print(pagedBill(8), QStringLiteral("NONE"));
    ASSERT_NE(LastLayout(), nullptr);
    EXPECT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().text(1, "lOShould_Amt"), QStringLiteral("应收金额：") + TMVarsFormat::FormatAmt(0.0));
    closePreviews();

    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B1")}));
    msgs.clear();
    const int kept = KeptLayouts().size();
    print(pagedBill(8), QStringLiteral("XS2"));
    EXPECT_EQ(msgs.texts(), QStringList{"权限不够，请与超级管理员联系！"});
    EXPECT_EQ(KeptLayouts().size(), kept);
    EXPECT_TRUE(previews().isEmpty());
}

} // namespace PRADOMI_TEST_FILE
