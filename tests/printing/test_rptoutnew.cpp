// The layout form TRpt_OutNew_F: the sales delivery note (style 13), the price-list sheet (14), the
// sheet with pack counts and page subtotals (19) and the sheet with the real sales amount (20).
#include "builders_fixture.h"

#include <QFile>
#include <QProcess>

#include "core/gbk.h"
#include "support/operatorrights.h"
#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "printing/builders/reprintmemory.h"
#include "printing/builders/trpt_outnew_f.h"
#include "printing/dialog/tbeginprint_f.h"
#include "printing_fixture.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

// Prints sales-out documents through the builders PrintOutStyle13, 14, 19 and 20 and checks the
// pages that come out. Each test writes its document with SQL, fills a PrintChoices, calls a
// builder and reads the result back through LastLayout(), form() and pages(), which follow the
// latest print, so a result must be checked before the next builder call. Options travel partly in
// PrintChoices and partly in the globals SysPara, PrnInfor and TDBVarUnit, which a test sets
// before printing. Tests that print more than once close the previews in between where they count
// them.
class RptOutNew : public BuilderTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the goods below are written on top of what it
        // prepares.
        BuilderTest::SetUp();
        QStringList goods;
        // The number is padded to two digits and put in every %1 of the statement: i = 7 gives
        // N07, 货品07, 型07 and 产地07. goodsDoc builds the same padded number, so the two formats must
        // stay alike.
        for (int i = 1; i <= 40; ++i)
            goods << QStringLiteral("insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Material_Pattern, "
                                    "Create_Addr) values ('N%1', '货品%1', '01', 'Y', '型%1', '产地%1')")
                         .arg(i, 2, 10, QLatin1Char('0'));
        write(goods);
    }
    // A sales-out of lines on goods N01.. (each its own goods: quantity i, price 2).
    void goodsDoc(const QString& no, int lines)
    {
        QStringList sql;
        for (int i = 1; i <= lines; ++i)
            sql << QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, "
                                  "PerOut_Num, Out_UnitPrice, Retail_Price, oBillType_ID, oBizType_ID, OStorePos_ID, Client_ID2, "
                                  "Client_Name) values ('01', %1, '%2', %3, '2026-12-14', 'N%4', %3, 2, 15, 1, 2, 1, 'C1', "
                                  "'仁和药房')")
                       .arg(700 + i).arg(no).arg(i).arg(i, 2, 10, QLatin1Char('0'));
        write(sql);
    }
    static PrintChoices out(int rows = 17)
    {
        PrintChoices c = choices(QStringLiteral("出库单"));
        // The row count travels as text, as it is typed in the dialog, so a test can also put a
        // word there. Style 13 does not follow it: with the default of 17 it still plans 6 rows.
        c.eRowCount_Max = QString::number(rows);
        return c;
    }
    // Looked up anew at each call, so after a second print it gives the form of that print. A
    // reference kept from an earlier call would still describe the earlier layout.
    static TRpt_OutNew_F* form() { return TRpt_OutNew_F::Of(LastLayout()); }
    // Counts the cells of one name on a page, blank rows included, since these print the cell with
    // an empty text. A page of five rows with two lines on it still gives 5.
    static int rowsOn(int page, const char* cell) { return int(pages().texts(page, QString::fromLatin1(cell)).size()); }
    static QStringList textsOn(int page, const char* cell) { return pages().texts(page, QString::fromLatin1(cell)); }
    // Sum of 1..n (quantities of outDoc) and of their amounts (price 2).
    static double qty(int from, int to)
    {
        double s = 0;
        // Both ends count: qty(11, 12) is 23. As every line costs 2, the amount of the same lines
        // is twice this, here 46.
        for (int i = from; i <= to; ++i)
            s += i;
        return s;
    }
};

// ---- Style 13, the sales delivery note ----

// 13 lines: three pages of 6 rows (the third 1 line and 5 blank rows), the totals and "合 计" on
// page 3 only; the reprint memory written but no A4 reprint offered; the seller and buyer blocks.
TEST_F(RptOutNew, DeliveryNoteThirteenLines)
{
    goodsDoc(QStringLiteral("XS13"), 13);
    // The fax and mobile numbers, the post address and the unit name are written before printing
    // because the seller and buyer blocks checked further down show exactly these values.
    write({"update aClient set Post_Addr='杭州河坊街', Mobile='13900001111', Fax='0571-7777' where Client_ID='C1'",
           "update cComUnit set Fax='0571-6666', ComUnit_Name='本店' where ComUnit_ID='01'"});
    PrintChoices c = out();
    c.eTail = QStringLiteral("第一行\n第二行");
    PrintOutStyle13(c, QString(), QStringLiteral("XS13"));
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepXSSHD"));
    EXPECT_EQ(lengthMm(), 140);
    EXPECT_EQ(form()->RowsPerPage, 6);
    // 13 lines at 6 a page take three pages, and 18 places less 13 lines leave 5 blank rows.
    EXPECT_EQ(form()->PageCount, 3);
    EXPECT_EQ(form()->BlankRows, 5);
    EXPECT_EQ(LastLayout()->Report.band(QStringLiteral("DetailBandOut"))->Height, 25);
    // 166 is the footer after the fit rule has shortened it from 171, the one change
    // FitOfEveryPlan lists for this style. A change in the row height or the header can move this
    // figure too.
    EXPECT_EQ(LastLayout()->Report.band(QStringLiteral("PageFooterBandOut"))->Height, 166);
    ASSERT_EQ(pages().count(), 3);
    // The sizes are asserted first because cells 0, 3 and 5 are indexed below; the assertion ends
    // the test instead of reading past the list. The cell names are taken from the form itself, so
    // the test does not depend on how they are spelled.
    ASSERT_EQ(form()->XsshdRow.Cells.size(), 7);
    ASSERT_EQ(form()->XsshdRow.Lines.size(), 8);
    const QString name = form()->XsshdRow.Cells[0], num = form()->XsshdRow.Cells[3], amt = form()->XsshdRow.Cells[5];
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(pages().texts(page, name).size(), 6) << page;
        EXPECT_EQ(pages().text(page, "QRSysData2"), QStringLiteral("第 %1 页").arg(page));
        EXPECT_EQ(pages().text(page, "lOutPageCount"), QStringLiteral("/ 共 3 页"));
        const bool last = page == 3;
        // qty(1, 13) is 91 and the amount 182. On pages 1 and 2 the cells are expected empty, not
        // zero, so a reader does not take a page for the end of the document.
        EXPECT_EQ(pages().text(page, "lTotalSumNumOut"), last ? TMVarsFormat::FormatNum(qty(1, 13)) : QString()) << page;
        EXPECT_EQ(pages().text(page, "lTotalSumAmtOut"), last ? TMVarsFormat::FormatAmt(2 * qty(1, 13)) : QString());
        EXPECT_EQ(pages().text(page, "lOutBigAmt"), last ? TMVarsFormat::MoneyInCapitals(2 * qty(1, 13)) : QString());
        EXPECT_EQ(pages().text(page, "QRLabel30"), last ? QStringLiteral("合 计") : QString());
    }
    EXPECT_EQ(pages().texts(3, num), (QStringList{"13", "", "", "", "", ""}));
    EXPECT_EQ(pages().texts(1, amt).first(), TMVarsFormat::FormatAmt(2));
    EXPECT_EQ(pages().texts(1, name).first(), QStringLiteral("货品01"));
    // The rule under the header shows on the pages after the first.
    const TDrawOp* top1 = op(1, QStringLiteral("QRShapeTop"));
    const TDrawOp* top2 = op(2, QStringLiteral("QRShapeTop"));
    // Passes when the first page has no such op at all as well as when it has one that is not
    // drawn; the null test has to stay first. On page 2 the op must exist and be drawn.
    EXPECT_TRUE(top1 == nullptr || !top1->Drawn);
    ASSERT_NE(top2, nullptr);
    EXPECT_TRUE(top2->Drawn);
    // Captions and the two blocks.
    EXPECT_EQ(pages().text(1, "lClient_NameOut2"), QStringLiteral("仁和药房"));
    EXPECT_EQ(pages().text(1, "lOutBase_NoOut2"), QStringLiteral("出库单号：XS13"));
    EXPECT_TRUE(pages().text(1, "lPerOut_DateOut2").startsWith(QStringLiteral("出库日期：")));
    EXPECT_EQ(pages().text(1, "lMobile"), QStringLiteral("手机号：13900001111"));
    EXPECT_EQ(pages().text(1, "lClient_Postaddr"), QStringLiteral("杭州河坊街"));
    EXPECT_EQ(pages().text(1, "lReceive_Man"), QStringLiteral("李四"));
    EXPECT_EQ(pages().text(1, "lClientFax"), QStringLiteral("0571-7777"));
    EXPECT_EQ(pages().text(1, "lComUnit_Name"), QStringLiteral("本店"));
    EXPECT_EQ(pages().text(1, "lTelOut2"), QStringLiteral("0571-9999 传真：0571-6666"));
    EXPECT_EQ(pages().text(1, "lRptManOut2"), QStringLiteral("制单人：张三"));
    EXPECT_EQ(pages().text(1, "lNameOut2"), QStringLiteral("商品名称"));
    EXPECT_EQ(fontOf(1, QStringLiteral("lTailSHD"), 0), 10);
    EXPECT_FALSE(op(1, QStringLiteral("lCo_Seller")) && op(1, QStringLiteral("lCo_Seller"))->Drawn);
    // The reprint memory, without the A4 button.
    EXPECT_EQ(PrnInfor.LastPactArg, QStringLiteral("XS13"));
    EXPECT_TRUE(PrnInfor.LastPactSql.contains(QStringLiteral("from V_aOutMemo")));
    EXPECT_FALSE(PrnInfor.LastPactSql.contains(QStringLiteral("order by")));
    EXPECT_FALSE(PrnInfor.A4Reprint);
    EXPECT_EQ(ProgramReprintMemory().State(), TReprintState::Idle);
    ASSERT_EQ(previews().size(), 1);
    // isVisibleTo asks whether the button would show if its window were shown, so the check does
    // not hang on the preview really being on the screen.
    EXPECT_FALSE(previews().first()->btnA4->isVisibleTo(previews().first()));
    writePng(QStringLiteral("style13-delivery-note"));
}

// 6 lines: one page with the totals; a document without lines: one page of 6 blank rows; a long
// name or pattern shrinks its own cell on its own row only.
TEST_F(RptOutNew, DeliveryNoteOnePageEmptyAndLongNames)
{
    goodsDoc(QStringLiteral("XS6"), 6);
    // Only N02, the second line, gets the long texts: 11 and 9 Chinese characters, which are 22
    // and 18 bytes in GBK. Its neighbours keep the short ones.
    write({"update aMaterial set Material_Name='一二三四五六七八九十甲', Material_Pattern='规格规格规格规格规' "
           "where Material_ID='N02'"});
    PrintOutStyle13(out(), QString(), QStringLiteral("XS6"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().text(1, "lTotalSumNumOut"), QStringLiteral("21"));
    EXPECT_EQ(pages().text(1, "lTotalSumAmtOut"), TMVarsFormat::FormatAmt(42));
    // The caption is spaced wider here than on the last page of a document of several pages, where
    // it has a single space between the two characters. Both spellings are fixed by the tests.
    EXPECT_EQ(pages().text(1, "QRLabel30"), QStringLiteral("合    计"));
    EXPECT_EQ(pages().text(1, "lOutPageCount"), QStringLiteral("/ 共 1 页"));
    const QString name = form()->XsshdRow.Cells[0], pattern = form()->XsshdRow.Cells[1];
    for (int line = 0; line < 3; ++line) {
        const double size = line == 1 ? 10 : 11;
        EXPECT_EQ(fontOf(1, name, line), size) << line;
        EXPECT_EQ(fontOf(1, pattern, line), size) << line;
    }
    closePreviews();

    PrintOutStyle13(out(), QString(), QStringLiteral("NONE"));
    ASSERT_EQ(pages().count(), 1);
    // The blank rows still print their cells, so six empty texts are expected, not an empty list.
    // The total on such a page is a formatted zero, because the only page is also the last one.
    EXPECT_EQ(pages().texts(1, form()->XsshdRow.Cells[0]), QStringList(6, QString()));
    EXPECT_EQ(pages().text(1, "lTotalSumNumOut"), TMVarsFormat::FormatNum(0.0));
}

// Continuous paper: all four bands at 3.778 px a mm, one page with header and footer once; capped
// at the longest page with the page count 2, the sums over every line.
TEST_F(RptOutNew, DeliveryNoteContinuous)
{
    goodsDoc(QStringLiteral("XS13"), 13);
    PrintChoices c = out();
    c.cbLinkPage = true;
    PrintOutStyle13(c, QString(), QStringLiteral("XS13"));
    // round((14 x 24 + 148 + 7 + 171) / 3.778) + 10 + 5 + 8.
    EXPECT_EQ(lengthMm(), 175 + 23);
    EXPECT_EQ(form()->PageCount, 1);
    EXPECT_EQ(form()->RowsPerPage, 13);
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().texts(1, form()->XsshdRow.Cells[0]).size(), 13);
    EXPECT_EQ(pages().text(1, "lTotalSumNumOut"), TMVarsFormat::FormatNum(qty(1, 13)));
    closePreviews();

    // A limit of 120 mm lies below the 198 mm the document needs, so the length is cut to it. The
    // row plan stays at 13, the number of lines; only the page count goes to 2.
    PrnInfor.MaxPageLen = 120;
    PrintOutStyle13(c, QString(), QStringLiteral("XS13"));
    EXPECT_EQ(lengthMm(), 120);
    EXPECT_EQ(form()->PageCount, 2);
    EXPECT_EQ(form()->RowsPerPage, 13);
    // With the bars taken out, what remains must be a single 91. The total may therefore stand on
    // either page, but a second copy of it or a part sum would fail.
    EXPECT_EQ(onPages(QStringLiteral("lTotalSumNumOut")).remove(QLatin1Char('|')), TMVarsFormat::FormatNum(qty(1, 13)));
}

// ---- Style 14, band-driven on A4 ----

// The self-defined number, the capital words, the unit and client blocks; without prices the
// quantity sum still prints; the font table with the sticky 10 pt goods number.
TEST_F(RptOutNew, PriceListSheet)
{
    // The name has 9 Chinese characters and the pattern 10, so 18 and 20 bytes in GBK. The goods
    // number has 9 bytes, one more than the 8 that still print at 11 pt.
    write({"insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Material_Pattern, SelfDef_No) values "
           "('LONGID001', '一二三四五六七八九', '01', 'Y', '一二三四五六七八九十', 'ZDL')",
           "update aClient set Fax='0571-3333', linkMan_Name='赵六' where Client_ID='C1'",
           "update cComUnit set PostNo='310000', Fax='0571-6666', E_Mail='a@b.cn', Web_Addr='www.b.cn' where ComUnit_ID='01'"});
    // The long goods stands between two short ones so that the row after it shows whether a
    // smaller font goes back or stays. The quantities add up to 7 and the amounts to 6 + 10 + 20 =
    // 36.
    salesOutDoc(QStringLiteral("XS14"), {{"M1", 2, 3}, {"LONGID001", 1, 10}, {"M2", 4, 5}});
    SysPara.PrnSelfDefNo = QStringLiteral("Y");
    PrintChoices c = out();
    c.cbSelfPageMargin = true;
    // A top margin of 30 is asked for, but the page definition is expected to hold 10, so the
    // typed figure must not reach the page unchanged.
    c.eTopMargin = QStringLiteral("30");
    PrintOutStyle14(c, QString(), QStringLiteral("XS14"));
    const TReportDef& def = LastLayout()->Report.Def;
    EXPECT_EQ(def.Name, QStringLiteral("QuickRepOutPrice"));
    EXPECT_EQ(def.Page.PaperSize, paper::Custom);
    EXPECT_EQ(def.Page.WidthMm, 210);
    EXPECT_EQ(def.Page.LengthMm, 297);
    EXPECT_EQ(def.Page.TopMarginMm, 10);
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().text(1, "QRLabel1"), QStringLiteral("编  号"));
    EXPECT_EQ(textsOn(1, "QRDBText9"), (QStringList{"ZD1", "ZDL", "ZD2"}));
    EXPECT_EQ(textsOn(1, "QRLabel29"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(textsOn(1, "QRDBText7"), (QStringList{"6.00", "10.00", "20.00"}));
    EXPECT_EQ(pages().text(1, "QRLabel2"), QStringLiteral("大写合计：") + TMVarsFormat::MoneyInCapitals(36));
    EXPECT_EQ(pages().text(1, "QRExpr1"), QStringLiteral("7"));
    EXPECT_EQ(pages().text(1, "QRExpr2"), QStringLiteral("36.00"));
    EXPECT_EQ(pages().text(1, "lClientName"), QStringLiteral("客户名称：仁和药房"));
    EXPECT_EQ(pages().text(1, "lPrice_No"), QStringLiteral("出库单号：XS14"));
    EXPECT_EQ(pages().text(1, "lClientFax2"), QStringLiteral("To： 0571-3333"));
    EXPECT_EQ(pages().text(1, "llinkMan_Name2"), QStringLiteral("  赵六  收"));
    EXPECT_EQ(pages().text(1, "lWeb_Addr1"), QStringLiteral("网址： www.b.cn"));
    EXPECT_EQ(pages().text(1, "lE_Mail1"), QStringLiteral("E_Mail： a@b.cn"));
    EXPECT_EQ(pages().text(1, "lPostNo1"), QStringLiteral("邮编：310000"));
    EXPECT_EQ(pages().text(1, "lFax11"), QStringLiteral("传真：0571-6666"));
    EXPECT_EQ(pages().text(1, "lTel1"), QStringLiteral("电话：0571-9999"));
    EXPECT_EQ(pages().text(1, "QRLabelNullSpace"), QString());
    // Name 18 bytes: 10 pt; pattern 20 bytes: 9 pt; the self-defined numbers stay at 11 pt.
    EXPECT_EQ(fontOf(1, QStringLiteral("QRDBText1"), 1), 10);
    EXPECT_EQ(fontOf(1, QStringLiteral("QRDBText2"), 1), 9);
    EXPECT_EQ(fontOf(1, QStringLiteral("QRDBText1"), 2), 11);
    writePng(QStringLiteral("style14-price-sheet"));
    closePreviews();

    // The goods number: once longer than 8 bytes at 10 pt, the following rows keep 10 pt.
    SysPara.PrnSelfDefNo = QStringLiteral("N");
    PrnInfor.NonePrice = true;
    PrintOutStyle14(out(), QString(), QStringLiteral("XS14"));
    EXPECT_EQ(textsOn(1, "QRDBText9"), (QStringList{"M1", "LONGID001", "M2"}));
    EXPECT_EQ(fontOf(1, QStringLiteral("QRDBText9"), 0), 11);
    EXPECT_EQ(fontOf(1, QStringLiteral("QRDBText9"), 1), 10);
    // M2 has only two bytes yet prints at 10 pt, since the size set by the row before is kept for
    // this column. The name column goes back to 11 pt after its long row, as checked above.
    EXPECT_EQ(fontOf(1, QStringLiteral("QRDBText9"), 2), 10);
    EXPECT_EQ(pages().text(1, "QRLabel1"), QStringLiteral("商品号"));
    // The texts of all rows are joined, so one price left on any row makes the check fail.
    for (const char* priced : {"QRDBText6", "QRDBText7"})
        EXPECT_EQ(textsOn(1, priced).join(QString()), QString()) << priced;
    EXPECT_EQ(pages().text(1, "QRExpr2"), QString());
    EXPECT_EQ(pages().text(1, "QRLabel2"), QString());
    EXPECT_EQ(pages().text(1, "QRExpr1"), QStringLiteral("7"));
    closePreviews();

    // "直接打印 F4": the pages go to the printer (a PDF here), no preview.
    PrnInfor.NonePrice = false;
    // A global switch, so it goes back to false right after the print; left on, the last print of
    // this test would go to the printer as well. No preview is expected because the earlier ones
    // were closed just before.
    TDBVarUnit::DirectPrint = true;
    {
        // The block keeps the test font alive for this one print only.
        PdfTestFont font;
        PrintOutStyle14(out(), QString(), QStringLiteral("XS14"));
    }
    TDBVarUnit::DirectPrint = false;
    EXPECT_TRUE(previews().isEmpty());
    ASSERT_TRUE(QFile::exists(pdfFile()));
    QProcess text;
    // Needs the pdftotext program on the search path; the dash makes it write to its standard
    // output. If it cannot be started or takes more than 30 seconds, the wait returns false and
    // the assertion ends the test.
    text.start(QStringLiteral("pdftotext"), {pdfFile(), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    // pdftotext sets spaces by the position of the glyphs, so they are removed before comparing,
    // and the expected texts must contain none. The capital amount is spelled out here, which also
    // checks MoneyInCapitals against a fixed text.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).remove(QLatin1Char(' '));
    for (const QString& expected : {QStringLiteral("大写合计：叁拾陆元整"), QStringLiteral("出库单号：XS14"), QStringLiteral("36.00"),
                                    QStringLiteral("LONGID001")})
        EXPECT_TRUE(printed.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(printed);

    // A number without lines prints the header and the summary.
    PrintOutStyle14(out(), QString(), QStringLiteral("NONE"));
    ASSERT_EQ(pages().count(), 1);
    // No detail row at all: this sheet is not filled up with blank rows, unlike styles 13, 19 and
    // 20.
    EXPECT_TRUE(textsOn(1, "QRDBText1").isEmpty());
    EXPECT_EQ(pages().text(1, "QRLabel68"), QStringLiteral("制单人："));
}

// ---- Style 19 ----

// Rows 5 and 12 lines: 92 mm, three pages, subtotals of lines 1-5, 6-10 and 11-12, 3 blank rows,
// the document totals on every page.
TEST_F(RptOutNew, Style19PagesAndSubtotals)
{
    outDoc(QStringLiteral("XS12"), 12);
    PrintChoices c = out(5);
    c.eTail = QStringLiteral("尾注");
    PrintOutStyle19(c, QString(), QStringLiteral("XS12"));
    EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepOut_19"));
    EXPECT_EQ(lengthMm(), 92);
    ASSERT_EQ(pages().count(), 3);
    // The quantities of the three pages are 15, 40 and 23, together 78; the amounts are 30, 80 and
    // 46, together 156. Subtotals differ from page to page while the totals are the same on each,
    // unlike style 13, which keeps them for the last page.
    const double sums[3] = {qty(1, 5), qty(6, 10), qty(11, 12)};
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(rowsOn(page, "lPerOut_Num_19"), 5);
        EXPECT_EQ(pages().text(page, "lSumNumOut_19"), TMVarsFormat::FormatNum(sums[page - 1])) << page;
        EXPECT_EQ(pages().text(page, "lSumAmtOut_19"), TMVarsFormat::FormatAmt(2 * sums[page - 1])) << page;
        EXPECT_EQ(pages().text(page, "lTotalSumNumOut_19"), QStringLiteral("78"));
        EXPECT_EQ(pages().text(page, "lTotalSumAmtOut_19"), TMVarsFormat::FormatAmt(156));
        EXPECT_EQ(pages().text(page, "lBigAmtOut_19"), TMVarsFormat::MoneyInCapitals(156));
        EXPECT_EQ(pages().text(page, "QRSysDataIn_19"), QStringLiteral("第 %1 页").arg(page));
        EXPECT_EQ(pages().text(page, "lInPageCount_19"), QStringLiteral("/ 共 3 页"));
    }
    EXPECT_EQ(textsOn(3, "lPerOut_Num_19"), (QStringList{"11", "12", "", "", ""}));
    EXPECT_EQ(textsOn(3, "lBatch_No_19"), (QStringList{"P11", "P12", "", "", ""}));
    EXPECT_EQ(pages().text(1, "lClient_Name_19"), QStringLiteral("销往单位：仁和药房"));
    EXPECT_EQ(pages().text(1, "lOutWare_No_19"), QStringLiteral("单据编号：XS12"));
    EXPECT_EQ(pages().text(1, "lRptManOut_19"), QStringLiteral("开票员：张三"));
    EXPECT_TRUE(pages().text(1, "lCheck_Man_19").startsWith(QStringLiteral("复核员：")));
    EXPECT_EQ(fontOf(1, QStringLiteral("lTailOut_19"), 0), 11);
    writePng(QStringLiteral("style19-packs"));
    // A second rendering (the preview after a paper change) starts the subtotals at page 1 again.
    LastLayout()->Report.Prepare();
    EXPECT_EQ(pages().text(1, "lSumNumOut_19"), TMVarsFormat::FormatNum(sums[0]));
}

// Packs: 25 of 12 and -25 of 12 give 2, a pack size of 0 nothing; the origin at 9 or 7 pt; without
// prices the three prices are empty.
TEST_F(RptOutNew, Style19PacksOriginAndNoPrice)
{
    // 25 over 12 is 2 with the rest dropped, and the pack count of the negative line shows no
    // sign. The quantity total does keep it: 25 - 25 + 25 = 25.
    salesOutDoc(QStringLiteral("XS3"), {{"M1", 25, 2}, {"M2", -25, 2}, {"M3", 25, 2}});
    write({"update aMaterial set Pack_Num=12 where Material_ID in ('M1', 'M2')",
           "update aMaterial set Pack_Num=0 where Material_ID='M3'",
           "update aMaterial set Create_Addr='一二三四五六七八九十甲乙' where Material_ID='M2'"});
    PrnInfor.NonePrice = true;
    PrintOutStyle19(out(5), QString(), QStringLiteral("XS3"));
    // The page has five rows, so only the first three belong to lines. The third is empty because
    // a pack size of 0 gives no pack count and must not be divided by.
    EXPECT_EQ(textsOn(1, "lJian_Num_19").mid(0, 3), (QStringList{"2", "2", ""}));
    EXPECT_EQ(fontOf(1, QStringLiteral("lCreate_Addr_19"), 0), 9);
    EXPECT_EQ(fontOf(1, QStringLiteral("lCreate_Addr_19"), 1), 7);
    for (const char* priced : {"lOut_UnitPrice_19", "lRetail_Price_19", "lCurOut_Amt_19"})
        EXPECT_EQ(textsOn(1, priced).join(QString()), QString()) << priced;
    EXPECT_EQ(pages().text(1, "lTotalSumAmtOut_19"), QString());
    EXPECT_EQ(pages().text(1, "lBigAmtOut_19"), QString());
    EXPECT_EQ(pages().text(1, "lTotalSumNumOut_19"), QStringLiteral("25"));
}

// Continuous paper: (lines + 1) rows with header and footer, the margins, less 5; page count 1 also
// when capped.
TEST_F(RptOutNew, Style19Continuous)
{
    outDoc(QStringLiteral("XS12"), 12);
    PrintChoices c = out();
    c.cbLinkPage = true;
    // Text that is no number must do no harm on continuous paper, where the rows come from the
    // lines of the document: 12 lines, 12 rows and no blank ones.
    c.eRowCount_Max = QStringLiteral("abc");
    PrintOutStyle19(c, QString(), QStringLiteral("XS12"));
    // round((13 x 24 + 87 + 123) / 3.77) + 2 + 2 - 5.
    EXPECT_EQ(lengthMm(), 138 - 1);
    EXPECT_EQ(form()->PageCount, 1);
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(rowsOn(1, "lPerOut_Num_19"), 12);
    closePreviews();
    PrnInfor.MaxPageLen = 100;
    PrintOutStyle19(c, QString(), QStringLiteral("XS12"));
    EXPECT_EQ(lengthMm(), 100);
    // Stays 1 although the length was cut to 100 mm, whereas style 13 counts 2 pages in the same
    // case.
    EXPECT_EQ(form()->PageCount, 1);
    EXPECT_EQ(form()->RowsPerPage, 12);
}

// ---- Style 20 ----

// The real sales amount: total 1,000.00, entered 800, rate 3: tax 24.00, "总计:" 1,024.00, "合计:"
// 1,000.00; cancelled, nothing prints; without the option the small total is the total and "总计:"
// is moved out.
TEST_F(RptOutNew, Style20RealSalesAmount)
{
    salesOutDoc(QStringLiteral("XS20"), {{"M1", 500, 2}});
    PrintChoices c = out(5);
    c.cbInRptRealSaleAmt = true;
    // With the rate left empty, 3 per cent is used: 800 x 0.03 = 24.00. The tax is reckoned on the
    // amount entered, but added to the document's own total: 1,000 + 24 = 1,024.
    c.eRptSaleTaxRate = QString();
    // The answer has to be set before the builder is called, because the question comes up while
    // it runs. A result of 1 accepts the 800; the 2 further down cancels.
    msgs.answerInput(1, QStringLiteral("800"));
    PrintOutStyle20(c, QString(), QStringLiteral("XS20"));
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(pages().text(1, "QRLabel43"), QStringLiteral("小计(税)："));
    EXPECT_EQ(pages().text(1, "lSumSmallAmt_20"), QStringLiteral("24.00"));
    EXPECT_EQ(pages().text(1, "lAllSumAmtOut_20"), QStringLiteral("1,024.00"));
    EXPECT_EQ(pages().text(1, "lTotalOutAmt_20"), QStringLiteral("1,000.00"));
    EXPECT_TRUE(op(1, QStringLiteral("QRLabel47"))->Drawn);
    closePreviews();

    msgs.answerInput(2);
    const int kept = KeptLayouts().size();
    PrintOutStyle20(c, QString(), QStringLiteral("XS20"));
    EXPECT_TRUE(previews().isEmpty());
    // Two outcomes pass: no new layout was kept, or one was kept but never prepared. A prepared
    // one would mean that pages were made in spite of the cancelling.
    EXPECT_FALSE(KeptLayouts().size() > kept && LastLayout()->Report.Prepared());

    c.cbInRptRealSaleAmt = false;
    PrintOutStyle20(c, QString(), QStringLiteral("XS20"));
    EXPECT_EQ(pages().text(1, "lSumSmallAmt_20"), QStringLiteral("1000.00"));
    EXPECT_EQ(pages().text(1, "QRLabel43"), QStringLiteral("小计:"));
    // The op is read without a null test: the label is still part of the page and only not drawn.
    // The small total prints without a thousands separator here, while the total with the option
    // on has one.
    EXPECT_FALSE(op(1, QStringLiteral("QRLabel47"))->Drawn);
    EXPECT_FALSE(op(1, QStringLiteral("lAllSumAmtOut_20"))->Drawn);
}

// Rows, options and rendering: rows 17 on 195 mm, rows 5 on 112 mm (footer 108 px), paper saving 9
// rows on 140 mm; blank rows without rules; the options; the name line at 11 or 7 pt; "页：n/m".
TEST_F(RptOutNew, Style20PagesAndOptions)
{
    outDoc(QStringLiteral("XS12"), 12);
    // The origin is cut to one character so that the joined name line of M1 stays short enough for
    // 11 pt, next to M2, whose longer line goes down to 7 pt.
    write({"update aMaterial set Create_Addr='产' where Material_ID='M1'",
           "update aMaterial set Authorize_No='国药准字H1' where Material_ID='M2'"});
    PrintChoices c = out(17);
    PrintOutStyle20(c, QString(), QStringLiteral("XS12"));
    EXPECT_EQ(lengthMm(), 195);
    EXPECT_EQ(form()->RowsPerPage, 17);
    EXPECT_EQ(form()->BlankRows, 5);
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().text(1, "QRSysData3"), QStringLiteral("页：1/1"));
    // 商品1/产 is 9 bytes: 11 pt; 商品2/产地2 is 12: 7 pt.
    EXPECT_EQ(textsOn(1, "lMaterial_Name").mid(0, 2), (QStringList{"商品1/产", "商品2/产地2"}));
    EXPECT_EQ(fontOf(1, QStringLiteral("lMaterial_Name"), 0), 11);
    EXPECT_EQ(fontOf(1, QStringLiteral("lMaterial_Name"), 1), 7);
    EXPECT_EQ(textsOn(1, "lMaterial_Pattern").first(), QStringLiteral("规格1/盒"));
    EXPECT_EQ(textsOn(1, "lAuthorize_No").at(1), QStringLiteral("国药准字H1"));
    EXPECT_EQ(fontOf(1, QStringLiteral("lBatch_No"), 0), 11);
    EXPECT_EQ(pages().text(1, "QRLabel19"), QStringLiteral("商品名称/产地/生产厂家"));
    EXPECT_EQ(pages().text(1, "lClient_NameOut"), QStringLiteral("购货单位：仁和药房"));
    EXPECT_EQ(pages().text(1, "lOutBase_NoOut"), QStringLiteral("清单编号：XS12"));
    EXPECT_EQ(pages().text(1, "lPost_Addr_C"), QStringLiteral("地址：杭州延安路"));
    EXPECT_EQ(pages().text(1, "lTel_C"), QStringLiteral("电话：0571-9999"));
    EXPECT_EQ(pages().text(1, "lHandleMan3"), QStringLiteral("提货人："));
    // Blank rows: 12 drawn row rules of 17.
    int drawn = 0;
    // Counts only the rules that are drawn, as a blank row may still have its op. 12 lines on 17
    // rows must leave 12, so the 5 blank rows show none.
    for (const TDrawOp& o : pages().Pages.at(0).Ops)
        if (o.Name == QLatin1String("QRShape102") && o.Drawn)
            ++drawn;
    EXPECT_EQ(drawn, 12);
    writePng(QStringLiteral("style20-valid-dates"));
    closePreviews();

    c.eRowCount_Max = QStringLiteral("5");
    c.cbViewReceiveMan = c.cbNotPrnTel = c.cbNotPrnAddr = true;
    PrintOutStyle20(c, QString(), QStringLiteral("XS12"));
    EXPECT_EQ(lengthMm(), 112);
    EXPECT_EQ(form()->RowsPerPage, 5);
    // One pixel less than the usual 109: the fit rule shortens the footer to keep all 5 rows on
    // 112 mm.
    EXPECT_EQ(LastLayout()->Report.band(QStringLiteral("QRBandZHeOut"))->Height, 108);
    ASSERT_EQ(pages().count(), 3);
    EXPECT_EQ(pages().text(2, "QRSysData3"), QStringLiteral("页：2/3"));
    // The same label read 提货人 in the print before, so cbViewReceiveMan changes the caption of an
    // existing label.
    EXPECT_EQ(pages().text(1, "lHandleMan3"), QStringLiteral("收货人："));
    EXPECT_FALSE(op(1, QStringLiteral("lTel_C")) && op(1, QStringLiteral("lTel_C"))->Drawn);
    EXPECT_FALSE(op(1, QStringLiteral("lPost_Addr_C")) && op(1, QStringLiteral("lPost_Addr_C"))->Drawn);
    closePreviews();

    // Paper saving takes over from the row count, which still says 5 here: 9 rows on 140 mm, so
    // the 12 lines need two pages.
    c.cbMaxPrnRow = false;
    PrintOutStyle20(c, QString(), QStringLiteral("XS12"));
    EXPECT_EQ(lengthMm(), 140);
    EXPECT_EQ(form()->RowsPerPage, 9);
    EXPECT_EQ(pages().count(), 2);
}

// A number without lines: one page of blank rows, as many as the page plans.
TEST_F(RptOutNew, EmptyDocumentsPrintBlankRows)
{
    PrintChoices saving = out();
    // Turning this off makes the plan 9 rows whatever the row count says, here the default 17; the
    // blank page must follow the plan and not the number asked for.
    saving.cbMaxPrnRow = false;
    PrintOutStyle19(out(5), QString(), QStringLiteral("NONE"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(textsOn(1, "lPerOut_Num_19"), QStringList(5, QString()));
    EXPECT_EQ(pages().text(1, "lTotalSumNumOut_19"), TMVarsFormat::FormatNum(0.0));
    closePreviews();
    PrintOutStyle20(saving, QString(), QStringLiteral("NONE"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(textsOn(1, "lPerOut_Num"), QStringList(9, QString()));
    EXPECT_EQ(pages().text(1, "QRSysData3"), QStringLiteral("页：1/1"));
}

// ---- The fit of every plan ----

// Every per-page plan of the four reports on its page: header + rows + footer within the page; the
// plans cut to the rows that fit and the footers shortened, listed.
TEST_F(RptOutNew, FitOfEveryPlan)
{
    // 40 lines use up all the goods of SetUp and fill at least three pages even at 17 rows.
    goodsDoc(QStringLiteral("XS40"), 40);
    QStringList cut, shortened;
    auto check = [&](const QString& what, int asked) {
        // The plan holds on its page as it printed: the fit rule neither cuts it nor its footer.
        const TReport& printed = LastLayout()->Report;
        // A separate report is built from the printed definition because fitPlanRows can change
        // the report it is given. If the rule is stable, a second run returns the same rows and
        // leaves the definition equal to the printed one.
        TReport again(printed.Def);
        const int rows = form()->RowsPerPage;
        EXPECT_EQ(fitPlanRows(again, rows), rows) << qPrintable(what);
        EXPECT_EQ(again.Def, printed.Def) << qPrintable(what);
        // Rounds up: 9 rows give 48 / 9 = 5 pages, 17 rows give 56 / 17 = 3.
        EXPECT_EQ(pages().count(), (40 + rows - 1) / rows) << qPrintable(what);
        if (rows != asked)
            cut << QStringLiteral("%1 %2→%3").arg(what).arg(asked).arg(rows);
        closePreviews();
    };
    PrintOutStyle13(out(), QString(), QStringLiteral("XS40"));
    check(QStringLiteral("13"), 6);
    // Read after check has closed the preview: the last layout outlives it.
    if (LastLayout()->Report.band(QStringLiteral("PageFooterBandOut"))->Height != 171)
        shortened << QStringLiteral("13: 171→166");
    for (int n = 2; n <= 17; ++n) {
        PrintOutStyle19(out(n), QString(), QStringLiteral("XS40"));
        // A row count in the table gets 4 mm a row plus its own constant, any other the fixed
        // length of 92 mm, or 140 mm for style 20. For style 20, 5 rows on 112 mm mean a constant
        // of 92, and 17 rows on 195 mm one of 127.
        EXPECT_EQ(lengthMm(), Out19LengthK().contains(n) ? 4 * n + Out19LengthK().value(n) : 92) << n;
        check(QStringLiteral("19/%1").arg(n), n);
        PrintOutStyle20(out(n), QString(), QStringLiteral("XS40"));
        EXPECT_EQ(lengthMm(), Out20LengthK().contains(n) ? 4 * n + Out20LengthK().value(n) : 140) << n;
        const double foot = LastLayout()->Report.band(QStringLiteral("QRBandZHeOut"))->Height;
        if (foot != 109)
            shortened << QStringLiteral("20/%1: 109→%2").arg(n).arg(foot);
        check(QStringLiteral("20/%1").arg(n), n);
    }
    PrintChoices saving = out();
    saving.cbMaxPrnRow = false;
    PrintOutStyle20(saving, QString(), QStringLiteral("XS40"));
    check(QStringLiteral("20/saving"), 10);
    // The order is that of the loop, style 19 before style 20 for each row count, so reordering
    // the loop breaks the text. A plan missing from the list, such as 19/10 or 19/17, keeps the
    // rows asked for. A plan that is newly cut, or no longer cut, fails here.
    EXPECT_EQ(cut.join(QStringLiteral(", ")),
              QStringLiteral("19/9 9→5, 20/10 10→9, 19/11 11→5, 20/11 11→9, 19/12 12→5, 20/12 12→9, 19/13 13→5, 20/13 13→9, "
                             "19/14 14→5, 20/14 14→9, 19/15 15→5, 20/15 15→9, 19/16 16→5, 20/16 16→9, 20/saving 10→9"));
    EXPECT_EQ(shortened.join(QStringLiteral(", ")), QStringLiteral("13: 171→166, 20/5: 109→108"));
    // Puts both lists into the XML report of the test run, where they can be read even when
    // everything passes.
    RecordProperty("plans cut to the rows that fit", cut.join(QStringLiteral(", ")).toStdString());
    RecordProperty("footers shortened", shortened.join(QStringLiteral(", ")).toStdString());
}

// ---- Through the print dialog ----

// The dialog's styles reach the four builders; without right B2 only the refusal shows.
TEST_F(RptOutNew, FromTheDialogAndRefusedRight)
{
    outDoc(QStringLiteral("XS7"), 7);
    const QList<QPair<QString, QString>> styles = {{QStringLiteral("样式十三(销售送货单)"), QStringLiteral("QuickRepXSSHD")},
                                                   {QStringLiteral("样式十四(价目表)"), QStringLiteral("QuickRepOutPrice")},
                                                   {QStringLiteral("样式十九(件数)"), QStringLiteral("QuickRepOut_19")},
                                                   {QStringLiteral("样式二十(有效期)"), QStringLiteral("QuickRepOut_20")}};
    for (const auto& [style, report] : styles) {
        open(QStringLiteral("出库单"), QStringLiteral("XS7"), [&](TBeginPrint_F* d) {
            choose(d->eStyleOut, style);
            // Needed for the row count of 5 to take effect; without it the paper-saving plan
            // applies to style 20.
            d->cbMaxPrnRow->setChecked(true);
            d->eRowCount_Max->setCurrentText(QStringLiteral("5"));
            d->btnOK->click();
            // Inside the lambda a failed assertion leaves only the lambda: the two closing calls
            // at its end are skipped and the loop goes on with the next style.
            ASSERT_NE(LastLayout(), nullptr);
            EXPECT_EQ(LastLayout()->Report.Def.Name, report) << qPrintable(style);
            ASSERT_EQ(previews().size(), 1) << qPrintable(style);
            EXPECT_FALSE(previews().first()->btnA4->isVisibleTo(previews().first())) << qPrintable(style);
            // Closed within the loop because the next style again expects exactly one preview.
            closePreviews();
            d->close();
        });
    }
    EXPECT_FALSE(PrnInfor.A4Reprint);

    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B1")}));
    // Cleared so that the list below holds just the refusals, one for each of the two builders
    // called.
    msgs.clear();
    const int kept = KeptLayouts().size();
    PrintOutStyle19(out(5), QString(), QStringLiteral("XS7"));
    PrintOutStyle13(out(5), QString(), QStringLiteral("XS7"));
    EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！", "权限不够，请与超级管理员联系！"}));
    // A refused print must stop before a layout is kept, not merely before the preview opens.
    EXPECT_EQ(KeptLayouts().size(), kept);
    EXPECT_TRUE(previews().isEmpty());
}

} // namespace PRADOMI_TEST_FILE
