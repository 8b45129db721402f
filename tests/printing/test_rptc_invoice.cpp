// The sales-out layouts on TRpt_C_F: the invoice list over several documents with the tax split
// out of the prices and its print number (taken as the pages print, under the counter's lock), the
// sales summary sheet and style 18 with its three paper modes and the warehouse-position column.
#include "builders_fixture.h"

#include <QFile>
#include <QImage>
#include <QToolButton>

#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "printing/builders/trpt_c_f.h"
#include "printing/builders/trpt_c_invoice.h"
#include "printing_fixture.h"
#include "support/formdriver.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

class RptCInvoice : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        businessDate = TMVarsFormat::LogDateValue;
        TMVarsFormat::LogDateValue = QDate(2026, 12, 16);
        write({"delete from sPaEx where Para_ID='InvoiceListPrintNo'"});
        // A: one line of 10 units at 11.70 with 17 % tax; B: two lines.
        salesOutDoc(QStringLiteral("A"), {{"M1", 10, 11.70}});
        salesOutDoc(QStringLiteral("B"), {{"M2", 3, 1.00}, {"M3", 3, 1.00}}, 600);
        write({"update aOutMemo set Out_Tax=17, Co_Seller='业务甲' where OutBase_No in ('A','B')"});
    }
    void TearDown() override
    {
        TMVarsFormat::LogDateValue = businessDate;
        BuilderTest::TearDown();
    }
    static QString stored()
    {
        QString v;
        TMVarsSql::GetSqlValue(QStringLiteral("select Para_Name from sPaEx where Para_ID='InvoiceListPrintNo'"), v);
        return v;
    }
    void store(const QString& value)
    {
        write({"delete from sPaEx where Para_ID='InvoiceListPrintNo'",
               QStringLiteral("insert into sPaEx (Para_ID, Para_Name) values ('InvoiceListPrintNo', '%1')").arg(value)});
    }
    static PrintChoices out(int rowsPerPage = 5)
    {
        PrintChoices c = choices(QStringLiteral("出库单"));
        c.eRowCount_Max = QString::number(rowsPerPage);
        return c;
    }
    // Sales-out lines that stay apart in the grouped statement: outDoc's, each with its own remark.
    void outLines(const QString& no, int lines)
    {
        outDoc(no, lines);
        write({QStringLiteral("update aOutMemo set Row_Remark='R' || RowNo where OutBase_No='%1'").arg(no)});
    }
    static QStringList cells(int page, const char* name) { return pages().texts(page, QString::fromLatin1(name)); }
    static const TReportItem* item(const char* name) { return LastLayout()->Report.item(QString::fromLatin1(name)); }

    QDate businessDate;
};

// Main road: the number list as the sales-out query builds it opens the dialog on "发票清单"; OK
// previews A's line before B's with the business year + "000001" and stores nothing; closing the
// preview leaves the counter; "直接打印 F4" prints the PDF and stores + "000002", which the next
// list shows.
TEST_F(RptCInvoice, MainRoad)
{
    PdfTestFont font;
    open(QStringLiteral("出库单"), QStringLiteral("'A','B',"), [&](TBeginPrint_F* d) {
        EXPECT_EQ(d->eStyleOut->currentText(), QStringLiteral("发票清单"));
        d->cbMaxPrnRow->setChecked(true);
        d->eRowCount_Max->setCurrentText(QStringLiteral("5"));
        d->eRptMan->setText(QStringLiteral("张三"));
        d->btnOK->click();
        ASSERT_NE(TRpt_C_F::Of(LastLayout()), nullptr) << qPrintable(msgs.texts().join(" / "));
        ASSERT_EQ(previews().size(), 1);
        const TLayoutPrint& p = *LastLayout();
        EXPECT_EQ(p.Builder, QStringLiteral("TZlVar.PrintInvoiceList"));
        EXPECT_EQ(p.Report.Def.Name, QStringLiteral("QuickRepOut_6"));
        EXPECT_EQ(p.Report.Def.Title, QStringLiteral("发票清单"));
        EXPECT_EQ(lengthMm(), 92);
        ASSERT_EQ(pages().count(), 1);
        EXPECT_EQ(cells(1, "lMaterial_Name_6").mid(0, 3), (QStringList{"商品1", "商品2", "商品3"}));
        EXPECT_EQ(cells(1, "lMaterial_Name_6").mid(3), QStringList(2, QString()));
        EXPECT_EQ(pages().text(1, "lOutBase_NoOut_6"), QStringLiteral("打印编码：2026000001"));
        EXPECT_EQ(pages().text(1, "lTitleOut_6"), QStringLiteral("本店发票清单"));
        EXPECT_EQ(pages().text(1, "lClient_NameOut_6"), QStringLiteral("购货单位：仁和药房"));
        EXPECT_EQ(pages().text(1, "lClient_ID2_6"), QStringLiteral("购货单位编号：C1"));
        EXPECT_EQ(pages().text(1, "lRptManOut_6"), QStringLiteral("开票员：张三"));
        EXPECT_EQ(pages().text(1, "lSellor_6"), QStringLiteral("业务员：业务甲"));
        EXPECT_EQ(pages().text(1, "lOutPageCount_6"), QStringLiteral("/ 共 1 页"));
        EXPECT_EQ(stored(), QString());
        writePng(QStringLiteral("rptc-invoicelist"));
        closePreviews();
        FormDriver::flushDeletes();
        EXPECT_EQ(stored(), QString());
        d->btnPrint->click();
    });
    EXPECT_EQ(stored(), QStringLiteral("2026000002"));
    ASSERT_TRUE(QFile::exists(pdfFile()));
    const QString page1 = pdfPageText(1);
    for (const QString& expected : {QStringLiteral("打印编码：2026000001"), QStringLiteral("本页小计"),
                                    QStringLiteral("117.00"), QStringLiteral("10.000000")})
        EXPECT_TRUE(page1.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(page1);
    PrintInvoiceList(out(), QString(), QStringLiteral("'A',"));
    EXPECT_EQ(pages().text(1, "lOutBase_NoOut_6"), QStringLiteral("打印编码：2026000002"));
}

// The cells build on the printed values: 10 at 11.70 with 17 % gives 10.000000, 100.00, 17.00 and
// 117.00; the page sums and totals at full precision (B's two lines of 3 at 1.00 print 2.56 each,
// their net sum is 5.13); without prices quantities and rates still print.
TEST_F(RptCInvoice, CellsAndSums)
{
    const TInvoiceCells c = InvoiceListCells(10, 11.70, 17);
    EXPECT_EQ((QStringList{c.Num, c.NetPrice, c.NetAmt, c.Rate, c.Tax, c.TaxAmt}),
              (QStringList{"10", "10.000000", "100.00", "17", "17.00", "117.00"}));
    PrintInvoiceList(out(), QString(), QStringLiteral("'B',"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(cells(1, "lAmt_6").mid(0, 2), (QStringList{"2.56", "2.56"}));
    EXPECT_EQ(cells(1, "lUnitPrice_6").first(), QStringLiteral("0.854701"));
    EXPECT_EQ(pages().text(1, "lSumAmtOut_6"), QStringLiteral("5.13"));
    EXPECT_EQ(pages().text(1, "lTotalSumAmtOut_6"), QStringLiteral("5.13"));
    EXPECT_EQ(pages().text(1, "lTotalSumTax_6"), QStringLiteral("0.87"));
    EXPECT_EQ(pages().text(1, "lTotalSumAmtTax_6"), QStringLiteral("6.00"));
    EXPECT_EQ(pages().text(1, "lOutBigAmt_6"), TMVarsFormat::MoneyInCapitals(6.0));
    EXPECT_EQ(pages().text(1, "lTotalSumNumOut_6"), QStringLiteral("6"));

    PrnInfor.NonePrice = true;
    PrintInvoiceList(out(), QString(), QStringLiteral("'A','B',"));
    EXPECT_EQ(cells(1, "lPerOut_Num_6").mid(0, 3), (QStringList{"10", "3", "3"}));
    EXPECT_EQ(cells(1, "lTax_Rate_6").mid(0, 3), (QStringList{"17", "17", "17"}));
    for (const char* cell : {"lUnitPrice_6", "lAmt_6", "lTax_6", "lAmtTax_6"})
        EXPECT_EQ(cells(1, cell).first(), QString()) << cell;
    for (const char* total : {"lTotalSumAmtOut_6", "lTotalSumTax_6", "lTotalSumAmtTax_6", "lOutBigAmt_6", "lSumAmtTax_6"})
        EXPECT_EQ(pages().text(1, total), QString()) << total;
    EXPECT_EQ(pages().text(1, "lTotalSumNumOut_6"), QStringLiteral("16"));
}

// The number list is parsed and bound: a single unquoted number, a number of another unit or one
// that tries to widen the statement prints nothing of it.
TEST_F(RptCInvoice, NumberListBound)
{
    EXPECT_EQ(InvoiceListNumberList(QStringLiteral("'A','B',")), (QStringList{"A", "B"}));
    EXPECT_EQ(InvoiceListNumberList(QStringLiteral("A")), (QStringList{"A"}));
    EXPECT_EQ(InvoiceListNumberList(QStringLiteral("'X''1',")), (QStringList{"X'1"}));
    write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, PerOut_Num, "
           "Out_UnitPrice, oBillType_ID, oBizType_ID, OStorePos_ID, Client_ID2, Client_Name) values ('02', 900, 'Z', 1, "
           "'2026-12-14', 'M9', 4, 2, 1, 2, 1, 'C1', '仁和药房')"});
    const QList<QPair<QString, int>> cases = {{"A", 1}, {"'A','Z',", 1}, {"'Z',", 0}, {"'A'') or (1=1',", 0}, {"'B',", 2}};
    for (const auto& [list, lines] : cases) {
        PrintInvoiceList(out(), QString(), list);
        ASSERT_NE(LastLayout(), nullptr);
        EXPECT_EQ(LastLayout()->Rows.count(), lines) << qPrintable(list);
        closePreviews();
    }
    // An empty list: one page of blank rows with zero totals.
    EXPECT_EQ(pages().count(), 1);
}

// The counter: a stored "…09" prints as is and is followed by "…10"; the preview's print takes the
// number as the direct print does; a print the printer refused keeps the number; a counter that is
// no number stops the list with a message and prints nothing.
TEST_F(RptCInvoice, PrintNumberCounter)
{
    PdfTestFont font;
    store(QStringLiteral("2025000009"));
    PrintInvoiceList(out(), QString(), QStringLiteral("'A',"));
    EXPECT_EQ(pages().text(1, "lOutBase_NoOut_6"), QStringLiteral("打印编码：2025000009"));
    ASSERT_EQ(previews().size(), 1);
    TPreview_F* w = previews().first();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("发票清单"));
    w->Printer()->setOutputFormat(QPrinter::PdfFormat);
    w->Printer()->setOutputFileName(pdfFile());
    FormDriver(w).click("SpeedButtonF4");
    EXPECT_EQ(stored(), QStringLiteral("2025000010"));
    EXPECT_TRUE(pdfPageText(1).contains(QStringLiteral("打印编码：2025000009")));
    FormDriver(w).click("SpeedButtonF4");
    EXPECT_EQ(stored(), QStringLiteral("2025000011"));
    EXPECT_TRUE(pdfPageText(1).contains(QStringLiteral("打印编码：2025000010")));
    closePreviews();
    FormDriver::flushDeletes();

    TDBVarUnit::DirectPrint = true;
    PrintInvoiceList(out(), QString(), QStringLiteral("'A',"));
    EXPECT_EQ(stored(), QStringLiteral("2025000012"));
    EXPECT_TRUE(pdfPageText(1).contains(QStringLiteral("打印编码：2025000011")));

    // The lock row of the counter was taken; a print the printer refused keeps the number.
    EXPECT_EQ(sqlrows::text(db, QStringLiteral("select count(*) from sNoLock where Doc_Kind='InvoiceListPrintNo'")),
              QStringLiteral("1"));
    DirectPrinter().setOutputFileName(tmp.filePath(QStringLiteral("no-such-folder/list.pdf")));
    msgs.clear();
    PrintInvoiceList(out(), QString(), QStringLiteral("'A',"));
    EXPECT_EQ(stored(), QStringLiteral("2025000012"));
    EXPECT_FALSE(msgs.texts().isEmpty());
    DirectPrinter().setOutputFileName(pdfFile());

    QFile::remove(pdfFile());
    store(QStringLiteral("12AB"));
    msgs.clear();
    KeptLayouts().clear();
    PrintInvoiceList(out(), QString(), QStringLiteral("'A',"));
    EXPECT_FALSE(QFile::exists(pdfFile()));
    EXPECT_EQ(stored(), QStringLiteral("12AB"));
    EXPECT_TRUE(msgs.texts().join(QString()).contains(QStringLiteral("不是数字"))) << qPrintable(msgs.texts().join(" / "));
    TDBVarUnit::DirectPrint = false;
    PrintInvoiceList(out(), QString(), QStringLiteral("'A',"));
    EXPECT_TRUE(previews().isEmpty());
}

// The sales summary sheet: customer, date, amount and quantity from aOutMemo, the logo in its one
// band whichever page end is chosen; the amount prints without prices, except to an operator
// without the retail-price right.
TEST_F(RptCInvoice, SummarySheet)
{
    const QString logo = tmp.filePath(QStringLiteral("logo.png"));
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(logo));
    PrintChoices c = out();
    c.eRptLogoPath = logo;
    c.rbPageHead = false;
    PrintOutSummary(c, QString(), QStringLiteral("B"));
    ASSERT_NE(LastLayout(), nullptr);
    EXPECT_EQ(LastLayout()->Report.Def.Title, QStringLiteral("销售汇总单"));
    EXPECT_EQ(pages().text(1, "lTitle_SaleSum"), QStringLiteral("本店销售汇总单"));
    EXPECT_EQ(pages().text(1, "lClient_Name"), QStringLiteral("客户名称：仁和药房"));
    EXPECT_EQ(pages().text(1, "lPerout_Date"), QStringLiteral("销售日期：") + TMVarsFormat::DateToText(QDate(2026, 12, 14)));
    EXPECT_EQ(pages().text(1, "lOutSumAmt"), QStringLiteral("销售金额：") + TMVarsFormat::FormatAmt(6.0));
    EXPECT_EQ(pages().text(1, "lOutSumNum"), QStringLiteral("数量总计：6"));
    EXPECT_EQ(pages().text(1, "QRLabelPayer"), QStringLiteral("付款人："));
    ASSERT_NE(LastLayout()->Report.Def.band(QStringLiteral("QRBand_SaleSum"))->Items.last().Kind, ItemKind::Label);
    EXPECT_EQ(LastLayout()->Report.Def.band(QStringLiteral("QRBand_SaleSum"))->Items.last().Picture, logo);
    writePng(QStringLiteral("rptc-salesum"));

    PrnInfor.NonePrice = true;
    PrintOutSummary(out(), QString(), QStringLiteral("B"));
    EXPECT_EQ(pages().text(1, "lOutSumAmt"), QStringLiteral("销售金额：") + TMVarsFormat::FormatAmt(6.0));
    CurOperator.Power_P2 = false;
    PrintOutSummary(out(), QString(), QStringLiteral("B"));
    EXPECT_EQ(pages().text(1, "lOutSumAmt"), QStringLiteral("销售金额："));
    // A document without lines: the captions with empty values.
    CurOperator.Power_P2 = true;
    PrnInfor.NonePrice = false;
    PrintOutSummary(out(), QString(), QStringLiteral("NONE"));
    EXPECT_EQ(pages().text(1, "lClient_Name"), QStringLiteral("客户名称："));
}

// Style 18: continuous paper (10 lines, 126 mm, the subtotal row hidden), paper saving (7 lines,
// 106 mm: the per-row 99 mm would not hold them), rows 14 (140 mm, 12 planned); price heading by
// business type; the total and its capital words, dropped without prices.
TEST_F(RptCInvoice, Style18Paper)
{
    outLines(QStringLiteral("L10"), 10);
    outLines(QStringLiteral("L7"), 7);
    outLines(QStringLiteral("L30"), 30);
    PrintChoices c = out();
    c.cbLinkPage = true;
    c.eTail = QStringLiteral("第一行\r\n第二行");
    PrintOutStyle18(c, QString(), QStringLiteral("L10"));
    EXPECT_EQ(item("lTail2Line")->Font.Size, 10);
    ASSERT_NE(LastLayout(), nullptr);
    EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepOutLine"));
    EXPECT_EQ(lengthMm(), 126);
    EXPECT_EQ(pages().count(), 1);
    EXPECT_EQ(cells(1, "lPerOut_Num").size(), 10);
    for (const char* moved : {"lPagePerOut_Num", "lPageCurOut_Amt", "QRLabel19"})
        EXPECT_LE(item(moved)->Left, -500) << moved;
    EXPECT_EQ(pages().text(1, "lSumPerOut_Num"), QStringLiteral("55"));
    EXPECT_EQ(pages().text(1, "lSumCurOut_Amt"), TMVarsFormat::FormatAmt(110.0));
    EXPECT_EQ(pages().text(1, "QRLabel39"), QStringLiteral("总   计：") + TMVarsFormat::MoneyInCapitals(110.0));
    closePreviews();

    c.cbLinkPage = false;
    c.cbLessPaper = true;
    PrintOutStyle18(c, QString(), QStringLiteral("L7"));
    EXPECT_EQ(lengthMm(), 106);
    EXPECT_EQ(pages().count(), 1);
    EXPECT_EQ(cells(1, "lPerOut_Num").size(), 7);
    EXPECT_LE(item("lPagePerOut_Num")->Left, -500);
    closePreviews();

    PrintOutStyle18(out(14), QString(), QStringLiteral("L30"));
    EXPECT_EQ(lengthMm(), 140);
    EXPECT_EQ(LastLayout()->State.RowsPerPage, 12);
    ASSERT_EQ(pages().count(), 3);
    EXPECT_EQ(pages().text(1, "lPagePerOut_Num"), QStringLiteral("78"));
    EXPECT_EQ(pages().text(2, "QRSysData1"), QStringLiteral("第 2 页"));
    EXPECT_EQ(pages().text(1, "lOutPageCount4"), QStringLiteral("/ 共 3 页"));
    EXPECT_EQ(pages().text(1, "lTitleOut3"), QStringLiteral("销售清单"));
    EXPECT_EQ(pages().text(1, "lOutBase_NoOut3"), QStringLiteral("出库单号：L30"));
    EXPECT_EQ(pages().text(1, "lTel_18"), QStringLiteral("客户电话：0571-5555"));
    EXPECT_EQ(pages().text(1, "lTelOut2"), QStringLiteral("电话：0571-8888"));
    EXPECT_EQ(pages().text(1, "lAddrOut2"), QStringLiteral("地址：杭州延安路"));
    writePng(QStringLiteral("rptc-style18"));
    closePreviews();

    // The price heading by business type.
    write({"insert into coBizType (oBizType_ID, oBizType_Name) values (9, '会员价')"});
    const QList<QPair<int, QString>> biz = {{1, "批发价"}, {5, "单价"}, {9, "会员价"}};
    for (const auto& [type, heading] : biz) {
        write({QStringLiteral("update aOutMemo set oBizType_ID=%1 where OutBase_No='L7'").arg(type)});
        PrintOutStyle18(out(), QString(), QStringLiteral("L7"));
        EXPECT_EQ(pages().text(1, "lPriceTitle"), heading) << type;
        closePreviews();
    }

    PrnInfor.NonePrice = true;
    c.cbNotPrnTel = true;
    PrintOutStyle18(c, QString(), QStringLiteral("L7"));
    EXPECT_EQ(pages().text(1, "lSumCurOut_Amt"), QString());
    EXPECT_EQ(pages().text(1, "QRLabel39"), QString());
    EXPECT_EQ(cells(1, "lCurOut_Amt").first(), QString());
    EXPECT_EQ(cells(1, "lPerOut_Num").first(), QStringLiteral("1"));
    EXPECT_LE(item("lTel_18")->Left, -500);
}

// The warehouse-position column moves as designed; the row fonts shrink by the text's bytes.
TEST_F(RptCInvoice, Style18WareAndFonts)
{
    outDoc(QStringLiteral("W4"), 4);
    write({"update aMaterial set Ware_No='A-01-02'",
           "update aMaterial set Material_Name='一二三四五六七八九十一' where Material_ID='M2'",  // 22 bytes: 8 pt
           "update aMaterial set Material_Pattern='一二三四五六七' where Material_ID='M3'",        // 14 bytes: 10 pt
           "update aMaterial set Create_Addr='一二三四五六七' where Material_ID='M4'"});            // 14 + 2: 7 pt
    PrintChoices c = out();
    PrintOutStyle18(c, QString(), QStringLiteral("W4"));
    EXPECT_LE(item("lWare_No")->Left, -500);
    EXPECT_EQ(cells(1, "lWare_No").first(), QString());
    EXPECT_EQ(fontOf(1, QStringLiteral("lMaterial_NameL"), 0), 11);
    EXPECT_EQ(fontOf(1, QStringLiteral("lMaterial_NameL"), 1), 8);
    EXPECT_EQ(fontOf(1, QStringLiteral("lMaterial_PatternL"), 2), 10);
    EXPECT_EQ(fontOf(1, QStringLiteral("lCreate_AddrL"), 3), 7);
    EXPECT_EQ(fontOf(1, QStringLiteral("lCreate_AddrL"), 0), 11);  // "产地1": 5 bytes + 2
    closePreviews();

    c.cbViewWareNo = true;
    PrintOutStyle18(c, QString(), QStringLiteral("W4"));
    const QList<QPair<const char*, double>> at = {{"lWare_No", 704}, {"QRLabel46", 754}, {"QRLabel45", 602 + 1 - 8},
                                                  {"QRShapeAmtH", 700}, {"QRShapeAmtD", 700}, {"QRShapeAmtF", 700},
                                                  {"lCurOut_Amt", 604 - 10}, {"lWareTitle", 710}, {"QRShapeAmtHW", 720},
                                                  {"QRShapeAmtDW", 720}};
    for (const auto& [name, left] : at) {
        ASSERT_NE(item(name), nullptr) << name;
        EXPECT_EQ(item(name)->Left, left) << name;
    }
    EXPECT_EQ(item("lWareTitle")->Text, QStringLiteral("货位"));
    EXPECT_EQ(item("lPageCurOut_Amt")->Left, 604 - 8);
    EXPECT_EQ(item("lSumCurOut_Amt")->Left, 604 - 8);
    EXPECT_EQ(cells(1, "lWare_No").first(), QStringLiteral("A-01-02"));
    writePng(QStringLiteral("rptc-style18-ware"));
}

// Every plan fits its page: the invoice list's table (92 mm holds 5 rows, so 9 to 16 plan 5) and
// style 18's (140 mm holds 12); paper saving holds every row on its one page.
TEST_F(RptCInvoice, PlansFit)
{
    const TReportDef list = InvoiceListLayout(), line = OutLineLayout();
    auto heights = [](const TReportDef& d) {
        QList<double> h;
        for (const TReportBand& b : d.Bands)
            h << b.Height;
        return h;
    };
    ASSERT_EQ(heights(list), (QList<double>{84, 24, 114}));
    ASSERT_EQ(heights(line), (QList<double>{84, 24, 108}));
    const QMap<int, int> listLengths = {{2, 73}, {3, 79}, {4, 85}, {5, 92}, {6, 99}, {7, 105}, {8, 111}, {17, 169}};
    const QMap<int, int> lineLengths = {{2, 75}, {3, 81}, {4, 87}, {5, 93}, {6, 100}, {7, 106}, {8, 112}, {10, 125}, {17, 170}};
    QStringList listCut, lineCut;
    for (int n = 2; n <= 17; ++n) {
        EXPECT_EQ(InvoiceListLength(n), listLengths.value(n, 92)) << n;
        EXPECT_EQ(OutLineLength(n), lineLengths.value(n, 140)) << n;
        const TPageFit a = fitPerPage(n, InvoiceListLength(n), 3, 3, 84, 24, 114);
        const TPageFit b = fitPerPage(n, OutLineLength(n), 5, 5, 84, 24, 108);
        EXPECT_EQ(a.FooterCut, 0);
        EXPECT_EQ(b.FooterCut, 0);
        if (a.Rows < n)
            listCut << QStringLiteral("%1->%2").arg(n).arg(a.Rows);
        if (b.Rows < n)
            lineCut << QStringLiteral("%1->%2").arg(n).arg(b.Rows);
    }
    EXPECT_EQ(listCut.join(' '), QStringLiteral("9->5 10->5 11->5 12->5 13->5 14->5 15->5 16->5"));
    EXPECT_EQ(lineCut.join(' '), QStringLiteral("13->12 14->12 15->12 16->12"));
    for (int rows = 1; rows <= 60; ++rows) {
        const int len = OutLineLessPaperLength(line, rows);
        EXPECT_GE(len, int(std::ceil((rows - 1) / 3.0)) + 5 * rows + 62);
        EXPECT_EQ(fitPerPage(rows, len, 5, 5, 84, 24, 108).Rows, rows) << rows;
    }
    EXPECT_EQ(OutLineLessPaperLength(line, 7), 106);

    // Printed: 14 to 16 rows a page keep 92 mm and plan 5.
    outLines(QStringLiteral("P12"), 12);
    for (int n : {14, 15, 16}) {
        PrintInvoiceList(out(n), QString(), QStringLiteral("P12"));
        EXPECT_EQ(lengthMm(), 92);
        EXPECT_EQ(LastLayout()->State.RowsPerPage, 5);
        EXPECT_EQ(pages().count(), 3);
        closePreviews();
    }
}

} // namespace PRADOMI_TEST_FILE
