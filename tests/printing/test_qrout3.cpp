// The layout form TQROut3_F: the price list and the purchase order (always previewed), sales-out
// style 3 with category, freight and discount, and the line-drawn sheet with its blank ruled lines.
#include "builders_fixture.h"

#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/tmvars_format.h"
#include "printing/builders/tqrout3_f.h"
#include "printing/dialog/tbeginprint_f.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

// Fixture for the prints of the layout form TQROut3_F. It adds the fax, mail, web and factory-code
// values that the captions below expect, and holds helpers that write documents of a chosen line
// count, so that page plans, totals and blank rows can be worked out by hand.
class QROut3 : public BuilderTest {
protected:
    // The base set-up runs before the updates, because an update that matches no row changes
    // nothing: unit 01, client C1 and the goods must already be there, or the expected captions
    // would print without their values.
    void SetUp() override
    {
        BuilderTest::SetUp();
        // SysPara is shared by the tests of the program, so the goods-number setting starts empty
        // here whatever ran before.
        SysPara.IndentPrnNo = QString();
        // The factory code is built from the goods number, M1 giving YCM1, so a purchase order
        // cell shows both which column was printed and which row it came from.
        write({"update cComUnit set PostNo='310000', Fax='0571-7777', E_Mail='shop@example.com', "
               "Web_Addr='www.example.com' where ComUnit_ID='01'",
               "update aClient set Fax='0571-6666', linkMan_Name='赵六' where Client_ID='C1'",
               "update aMaterial set Factory_Code='YC' || Material_ID where Material_ID starting with 'M'"});
    }
    // Clears the setting again even when a test stopped inside its loop over the settings, and
    // does so before the base fixture is taken down.
    void TearDown() override
    {
        SysPara.IndentPrnNo = QString();
        BuilderTest::TearDown();
    }

    // Choices for a sales-out sheet with a row limit per page. The limit travels as text, as the
    // dialog holds it; 0 goes with cbLessPaper, where the line count sets the page, and 40 serves
    // as a refused value.
    static PrintChoices sheet(int rows)
    {
        PrintChoices c = choices(QStringLiteral("出库单"));
        c.eRowCount_Max = QString::number(rows);
        return c;
    }
    // Quotation lines: goods M1.., quantity i, price 10 i, retail 12 i.
    void quotation(const QString& no, int lines)
    {
        QStringList sql;
        for (int i = 1; i <= lines; ++i)
            sql << QStringLiteral("insert into aOutPrice (ComUnit_ID, List_No, Price_No, Price_Date, Client_ID2, RowNo, "
                                  "Material_ID, Price_Num, Retail_Price, UnitPrice, Row_Remark) values ('01', %1, '%2', "
                                  "'2026-12-15', 'C1', %3, 'M%3', %3, %4, %5, '备%3')")
                       .arg(100 + i).arg(no).arg(i).arg(12 * i).arg(10 * i);
        write(sql);
    }
    // Order lines: goods M1.., quantity i, price 2.
    void order(const QString& no, int lines, int firstList = 200)
    {
        QStringList sql;
        for (int i = 1; i <= lines; ++i)
            sql << QStringLiteral("insert into aIndent (ComUnit_ID, List_No, InDent_No, Deliver_Date, SupplierCom_ID, RowNo, "
                                  "Material_ID, In_Num, Unit_Price, StorePos_ID, Input_Man, Handle_Man, Indent_State) values "
                                  "('01', %1, '%2', '2026-12-24', 'S1', %3, 'M%4', %3, 2, 1, '张三', '李四', 'N')")
                       .arg(firstList + i).arg(QString(no).replace(QLatin1Char('\''), QStringLiteral("''"))).arg(i).arg((i - 1) % 9 + 1);
        write(sql);
    }
    // The blank rows on a page of the line-drawn sheet: its detail rows without a name.
    static int blankRows(int page)
    {
        int blank = 0;
        // A ruled line without goods still prints its name cell with an empty text, so counting
        // empty names counts the blank rows; the total row has no such cell and is left out.
        for (const QString& t : pages().texts(page, "lMaterial_Name"))
            blank += t.isEmpty() ? 1 : 0;
        return blank;
    }
    // The form behind the last print, or null when that layout belongs to another form; tests
    // assert it before reading its members.
    static TQROut3_F* form() { return TQROut3_F::Of(LastLayout()); }
    // Sales-out lines that stay lines when grouped: goods M1.. in turn, quantity i, price i.
    void linesDoc(const QString& no, int lines)
    {
        QList<OutLine> l;
        static const char* goods[] = {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9"};
        for (int i = 0; i < lines; ++i)
            l.append({goods[i % 9], double(i + 1), double(i + 1)});
        salesOutDoc(no, l);
    }
};

// ---- The line-drawn sheet ----

// The page plans of the examples, and the mended n' (20 lines at 4 a page: the last page holds 4
// lines and the total row, so 5 rows).
TEST_F(QROut3, LineSheetPlans)
{
    struct Case {
        int lines, rows;
        bool lessPaper;
        TLineSheetPlan plan;
    };
    // A plan reads as length in mm, lines a page, rows a page, pages and blank rows on the last
    // page. Six lines at 5 a page leave one line for page 2; with 3 blanks and the total row it
    // has 5 rows again. Ten lines fill both pages, so the total makes a sixth row and the paper
    // grows from 77 to 82 mm.
    const QList<Case> cases = {
        {4, 5, false, {82, 5, 6, 1, 0}},  {3, 5, false, {82, 5, 6, 1, 1}},  {6, 5, false, {77, 5, 5, 2, 3}},
        {10, 5, false, {82, 5, 6, 2, 0}}, {5, 7, false, {94, 7, 8, 1, 1}},  {4, 0, true, {83, 4, 5, 1, 0}},
        {20, 4, false, {76, 4, 5, 5, 0}}, {15, 4, false, {71, 4, 4, 4, 0}}, {0, 5, false, {82, 5, 6, 1, 4}},
        {3, 2, false, {63, 2, 2, 2, 0}},  {0, 0, true, {62, 0, 1, 1, 0}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(LineSheetPlan(k.lines, k.rows, k.lessPaper), k.plan) << k.lines << " lines, " << k.rows << " a page";
}

// Every plan of 2 to 17 lines a page and 0 to 6 n lines, and paper saving up to 102 lines, holds
// its rows on its page: no plan is cut and no footer shortened.
TEST_F(QROut3, EveryLineSheetPlanFits)
{
    // The band heights are read from the layout itself, so a changed band height is tried against
    // the plans at once.
    TReportDef def = QuickRepOutLineLayout();
    const double head = def.band(QStringLiteral("QRBandHO3"))->Height, row = def.band(QStringLiteral("QRBand8"))->Height,
                 total = def.band(QStringLiteral("SummaryBand1"))->Height, foot = def.band(QStringLiteral("QRBandFO3"))->Height;
    // fitPerPage takes a single row height, and the plan counts the total row among its rows; that
    // holds only while both bands are equally high.
    EXPECT_EQ(row, total);
    QStringList cut;
    // Checks one plan in two steps: it must offer enough rows for its fullest page, and those rows
    // must fit on its length. Misfits are collected instead of asserted one by one, so a single
    // failure message names them together.
    auto check = [&](int lines, int n, bool lessPaper) {
        // With lessPaper n is 0, and the plan comes from the line count.
        const TLineSheetPlan plan = LineSheetPlan(lines, n, lessPaper);
        // The fullest page: n lines and the total row when the lines fill their pages.
        const int fullest = lessPaper ? lines + 1 : (lines > 0 && lines % n == 0 ? n + 1 : n);
        EXPECT_LE(fullest, plan.PageRows) << lines << "/" << n;
        const TPageFit fit = fitPerPage(plan.PageRows, plan.LengthMm, 5, 5, head, row, foot);
        // A plan holds when the fit returns exactly its rows with nothing taken off the footer. An
        // entry reads lines/n:rows-cut.
        if (fit != TPageFit{plan.PageRows, 0})
            cut << QStringLiteral("%1/%2:%3-%4").arg(lines).arg(n).arg(fit.Rows).arg(fit.FooterCut);
    };
    // The bounds 2 and 17 are the row limits that the builder accepts. Six pages' worth of lines
    // takes in empty documents, part-filled last pages and exactly full ones.
    for (int n = 2; n <= 17; ++n)
        for (int lines = 0; lines <= 6 * n; ++lines)
            check(lines, n, false);
    // 102 is 6 times 17, the largest line count of the loop above.
    for (int lines = 0; lines <= 102; ++lines)
        check(lines, 0, true);
    EXPECT_EQ(cut.join(QLatin1Char(' ')), QString());
    // Puts the outcome into the test report, also when the list is empty.
    RecordProperty("line-drawn plans cut or footers shortened", cut.isEmpty() ? "none" : cut.join(QLatin1Char(' ')).toStdString());
    // The design's bands would not hold rows 5 with 6 lines on 77 mm.
    EXPECT_EQ(fitPerPage(5, 77, 5, 5, 87, 20, 71).Rows, 4);
}

// The examples printed: length, pages, lines and blank ruled lines, the total row on the last
// page, "第 n 页" alone.
TEST_F(QROut3, LineSheetExamplesPrint)
{
    struct Case {
        int lines, rows;
        bool lessPaper;
        double length;
        int pages, lastLines, lastBlank;
    };
    const QList<Case> cases = {{4, 5, false, 82, 1, 4, 0}, {3, 5, false, 82, 1, 3, 1},  {6, 5, false, 77, 2, 1, 3},
                               {10, 5, false, 82, 2, 5, 0}, {5, 7, false, 94, 1, 5, 1}, {4, 0, true, 83, 1, 4, 0},
                               {20, 4, false, 76, 5, 4, 0}};
    int doc = 0;
    // Documents are numbered in the order of the cases, so XL3 is the one with 6 lines; the
    // continuous print after the loop relies on that.
    for (const Case& k : cases) {
        const QString no = QStringLiteral("XL%1").arg(++doc);
        linesDoc(no, k.lines);
        PrintChoices c = sheet(k.rows);
        c.cbLessPaper = k.lessPaper;
        PrintOutStyle2Blank(c, QString(), no, QStringLiteral("2"));
        ASSERT_NE(form(), nullptr);
        SCOPED_TRACE(qPrintable(no));
        EXPECT_EQ(lengthMm(), k.length);
        // The lengths are planned with 5 mm margins at top and bottom, so another bottom margin in
        // the layout would upset the row count.
        EXPECT_EQ(LastLayout()->Report.Def.Page.BottomMarginMm, 5);
        ASSERT_EQ(pages().count(), k.pages);
        // Blank rows belong to the detail rows: page 2 of the six-line document shows 1 line and 3
        // blanks, that is 4 name cells.
        EXPECT_EQ(pages().texts(k.pages, "lMaterial_Name").size(), k.lastLines + k.lastBlank);
        EXPECT_EQ(blankRows(k.pages), k.lastBlank);
        // The capital-words label stands for the total row here: once on the last page and, by the
        // loop below, on no page before it.
        EXPECT_EQ(pages().texts(k.pages, "QRLabel39").size(), 1);
        for (int page = 1; page < k.pages; ++page)
            EXPECT_TRUE(pages().texts(page, "QRLabel39").isEmpty());
        EXPECT_EQ(pages().text(k.pages, "QRSysData1"), QStringLiteral("第 %1 页").arg(k.pages));
        EXPECT_EQ(pages().text(1, "lOutPageCount4"), QString());
        // linesDoc names no business type, and the default type of the helper leads to this
        // heading; the next test covers types 1, 4 and 5.
        EXPECT_EQ(pages().text(1, "lPriceTitle"), QStringLiteral("零售价"));
        if (k.lines == 3)
            writePng(QStringLiteral("qrout3-linesheet"));
        closePreviews();
    }
    // Continuous paper: one page as long as the lines.
    PrintChoices c = sheet(5);
    // The row limit of 5 stays set but no longer breaks the page: the 6 lines stand together
    // without blank rows, and the length follows from the line count.
    c.cbLinkPage = true;
    PrintOutStyle2Blank(c, QString(), QStringLiteral("XL3"), QStringLiteral("2"));
    EXPECT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().texts(1, "lMaterial_Name").size(), 6);
    EXPECT_EQ(lengthMm(), stretchLength(6, 19, 150, 5, 5, 8, PrnInfor.MaxPageLen));
}

// The price heading by the business type of the first line, the client phone or none, the maker,
// own address and tail, goods numbers, the totals with capital words; without prices only the
// quantities; an unknown number prints one page of blank ruled lines; a bad row count stops.
TEST_F(QROut3, LineSheetTextsAndTotals)
{
    // The name of type 4 is changed first, so the heading of XB4 proves that it is read from the
    // table and not fixed in the code.
    write({"update coBizType set oBizType_Name='内部价' where oBizType_ID=4"});
    salesOutDoc(QStringLiteral("XB1"), {{"M1", 2, 12.5, 1}, {"M2", 3, 10, 1}});
    salesOutDoc(QStringLiteral("XB4"), {{"M1", 1, 3, 4}}, 600);
    salesOutDoc(QStringLiteral("XB5"), {{"M1", -1, 3, 5}}, 700);
    PrintChoices c = sheet(5);
    // A tail of two lines prints at 10 pt, the single line further down at 11.
    c.eTail = QStringLiteral("第一行\n第二行");
    PrintOutStyle2Blank(c, QString(), QStringLiteral("XB1"), QStringLiteral("2"));
    EXPECT_EQ(pages().text(1, "lPriceTitle"), QStringLiteral("批发价"));
    EXPECT_EQ(pages().text(1, "lTel_2"), QStringLiteral("客户电话：0571-5555"));
    EXPECT_EQ(pages().text(1, "lTitleOut3"), QStringLiteral("销售清单"));
    EXPECT_EQ(pages().text(1, "lClient_NameOut3"), QStringLiteral("客户名称：仁和药房"));
    EXPECT_EQ(pages().text(1, "lOutBase_NoOut3"), QStringLiteral("出库单号：XB1"));
    EXPECT_EQ(pages().text(1, "lRptManOutLine"), QStringLiteral("制单人：张三"));
    EXPECT_EQ(pages().text(1, "lAddrOut2"), QStringLiteral("地址：杭州延安路"));
    EXPECT_EQ(pages().text(1, "lTelOut2"), QStringLiteral("电话：0571-8888"));
    EXPECT_EQ(fontOf(1, "lTail2Line", 0), 10);
    // Two lines at 5 rows a page leave two blank rows, so only the first two cells are compared.
    EXPECT_EQ(pages().texts(1, "lMaterial_ID").mid(0, 2), (QStringList{"M1", "M2"}));
    EXPECT_EQ(pages().texts(1, "lOut_UnitPrice").mid(0, 2), (QStringList{"12.50", "10.00"}));
    EXPECT_EQ(pages().text(1, "lSumPerOut_Num"), QStringLiteral("5"));
    // 2 at 12.50 and 3 at 10 make 25 + 30 = 55.
    EXPECT_EQ(pages().text(1, "lSumCurOut_Amt"), TMVarsFormat::FormatAmt(55.0));
    EXPECT_EQ(pages().text(1, "QRLabel39"), QStringLiteral("大写合计：") + TMVarsFormat::MoneyInCapitals(55.0));
    EXPECT_EQ(form()->PageSums.page(QStringLiteral("amt"), 1), 55);
    closePreviews();

    PrintOutStyle2Blank(sheet(5), QString(), QStringLiteral("XB4"), QStringLiteral("2"));
    EXPECT_EQ(pages().text(1, "lPriceTitle"), QStringLiteral("内部价"));
    closePreviews();
    // The same choices go on with the client phone switched off and the service phone emptied; the
    // shop's line then falls back to another number instead of staying blank.
    c.cbNotPrnTel = true;
    c.eService_Tel.clear();
    c.eTail = QStringLiteral("一行");
    // Switches the goods-number column to the self-defined numbers, heading and cells together.
    SysPara.PrnSelfDefNo = QStringLiteral("Y");
    PrintOutStyle2Blank(c, QString(), QStringLiteral("XB5"), QStringLiteral("2"));
    EXPECT_EQ(pages().text(1, "lPriceTitle"), QStringLiteral("单价"));
    EXPECT_EQ(pages().text(1, "lTel_2"), QString());
    EXPECT_EQ(pages().text(1, "lTelOut2"), QStringLiteral("电话：0571-9999"));
    EXPECT_EQ(pages().text(1, "QRLabel38"), QStringLiteral("编  号"));
    EXPECT_EQ(pages().texts(1, "lMaterial_ID").first(), QStringLiteral("ZD1"));
    EXPECT_EQ(fontOf(1, "lTail2Line", 0), 11);
    closePreviews();

    // NonePrice is shared print state, so it is set back after this print; otherwise the prints
    // that follow would lose their amounts.
    PrnInfor.NonePrice = true;
    PrintOutStyle2Blank(sheet(5), QString(), QStringLiteral("XB1"), QStringLiteral("2"));
    // Joining the texts accepts both a cell printed empty and a cell not printed.
    for (const char* amount : {"lOut_UnitPrice", "lCurOut_Amt", "lSumCurOut_Amt", "QRLabel39"})
        EXPECT_EQ(pages().texts(1, amount).join(QString()), QString()) << amount;
    EXPECT_EQ(pages().text(1, "lSumPerOut_Num"), QStringLiteral("5"));
    closePreviews();
    PrnInfor.NonePrice = false;

    PrintOutStyle2Blank(sheet(5), QString(), QStringLiteral("NONE"), QStringLiteral("2"));
    ASSERT_EQ(pages().count(), 1);
    // No lines at 5 rows a page: 4 blank rows and the total row.
    EXPECT_EQ(blankRows(1), 4);
    EXPECT_EQ(pages().text(1, "lClient_NameOut3"), QStringLiteral("客户名称："));
    closePreviews();

    // The number of kept layouts is noted first, to show that a refused row count stops before a
    // layout is made, not merely before the preview.
    const int made = int(KeptLayouts().size());
    msgs.clear();
    PrintOutStyle2Blank(sheet(40), QString(), QStringLiteral("XB1"), QStringLiteral("2"));
    EXPECT_EQ(int(KeptLayouts().size()), made);
    EXPECT_EQ(msgs.texts(), (QStringList{"每页最大行数应在2到17之间，请重新设置！"}));
}

// Long texts shrink their own cell row by row; the goods number keeps 10 pt once a long one printed.
TEST_F(QROut3, LineSheetFonts)
{
    write({"update aMaterial set Material_Name='一二三四五六七八九十一二三四五六七', Create_Addr='产地产地产地产地产地' "
           "where Material_ID='M1'",
           "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('M1234567890', '短名', '01', 'Y')"});
    // The order of the lines matters: a normal row comes before and after the long texts, so the
    // last row shows that the name returns to 11 pt while the goods number stays at 10.
    salesOutDoc(QStringLiteral("XF1"), {{"M2", 1, 2}, {"M1234567890", 1, 2}, {"M1", 1, 2}, {"M3", 1, 2}});
    PrintOutStyle2Blank(sheet(5), QString(), QStringLiteral("XF1"), QStringLiteral("2"));
    EXPECT_EQ(fontOf(1, "lMaterial_Name", 0), 11);
    EXPECT_EQ(fontOf(1, "lMaterial_Name", 2), 6);  // 34 bytes
    EXPECT_EQ(fontOf(1, "lMaterial_Name", 3), 11);
    EXPECT_EQ(fontOf(1, "lCreate_Addr", 2), 7);    // 20 bytes
    EXPECT_EQ(fontOf(1, "lMaterial_ID", 0), 11);
    EXPECT_EQ(fontOf(1, "lMaterial_ID", 1), 10);
    EXPECT_EQ(fontOf(1, "lMaterial_ID", 3), 10);  // kept
}

// Through the print dialog: "样式二(含空白线)" reaches its builder and previews.
TEST_F(QROut3, LineSheetFromTheDialog)
{
    outDoc(QStringLiteral("XD1"), 7);
    // Without the recorder the dialog's choice reaches the real builder, which the layout name
    // below depends on.
    SetBuilderRecorder(nullptr);
    open(QStringLiteral("出库单"), QStringLiteral("XD1"), [&](TBeginPrint_F* d) {
        choose(d->eStyleOut, QStringLiteral("样式二(含空白线)"));
        d->cbMaxPrnRow->setChecked(true);
        d->eRowCount_Max->setCurrentText(QStringLiteral("5"));
        d->btnOK->click();
        // A failed ASSERT here leaves the lambda, not the whole test.
        ASSERT_EQ(previews().size(), 1);
        EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepOutLine"));
        EXPECT_EQ(pages().count(), 2);
        // Seven lines at 5 a page put 2 on page 2; with the total row, 2 blanks fill it to 5 rows.
        EXPECT_EQ(blankRows(2), 2);
    });
}

// ---- Style 3 ----

// Retail total 1,000, freight 20, discount 100: 优惠额 100.00, 总计 920.00 and its words; without
// prices the freight still prints.
TEST_F(QROut3, Style3Totals)
{
    // 100 pieces at 9 sell for 900 against 1,000 at the retail price of 10 set below. The discount
    // is the difference of 100, and the sheet's total is 1,000 - 100 + 20 = 920.
    salesOutDoc(QStringLiteral("XS3"), {{"M1", 50, 9}, {"M2", 50, 9}});
    write({"update aOutMemo set Retail_Price=10, Traffic_Fee=20 where OutBase_No='XS3'",
           "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '西药')",
           "update aMaterial set Material_BigType='01' where Material_ID in ('M1', 'M2')"});
    PrintChoices c = choices(QStringLiteral("出库单"));
    PrintOutStyle3(c, QStringLiteral("副标题"), QString(), QStringLiteral("XS3"), QStringLiteral("工行 123\n农行 456"));
    ASSERT_NE(form(), nullptr);
    const TLayoutPrint& p = *LastLayout();
    EXPECT_EQ(p.Report.Def.Name, QStringLiteral("QuickRepOut2"));
    EXPECT_EQ(p.Report.Def.Page.PaperSize, paper::Custom);
    EXPECT_EQ(p.Report.Def.Page.WidthMm, 210);
    EXPECT_EQ(lengthMm(), 297);
    EXPECT_EQ(pages().text(1, "lTitleOut2"), QStringLiteral("本店销售清单"));
    EXPECT_EQ(pages().text(1, "lTitel"), QStringLiteral("副标题"));
    EXPECT_EQ(pages().texts(1, "QRDBText26"), (QStringList{"西药", "西药"}));
    EXPECT_EQ(pages().text(1, "QRLabel5"), QStringLiteral("大类"));
    EXPECT_EQ(pages().texts(1, "QRDBText33").first(), QStringLiteral("10.00"));
    EXPECT_EQ(pages().text(1, "QRExpr8"), TMVarsFormat::FormatAmt(1000.0));
    EXPECT_EQ(pages().text(1, "QRExpr9"), QStringLiteral("100"));
    EXPECT_EQ(pages().text(1, "lTraffic_Fee"), QStringLiteral("20.00"));
    EXPECT_EQ(pages().text(1, "lFitPrice"), QStringLiteral("100.00"));
    EXPECT_EQ(pages().text(1, "lSum"), QStringLiteral("920.00"));
    EXPECT_EQ(pages().text(1, "QRLabel10"), QStringLiteral("大写总计：") + TMVarsFormat::MoneyInCapitals(920.0));
    // The two bank lines are read back from the page with a space where the line break was.
    EXPECT_EQ(pages().text(1, "QRRichText1"), QStringLiteral("工行 123 农行 456"));
    EXPECT_EQ(pages().text(1, "lFax"), QStringLiteral("    From： 0571-7777"));
    EXPECT_EQ(pages().text(1, "lClientFax"), QStringLiteral("To： 0571-6666"));
    EXPECT_EQ(pages().text(1, "llinkMan_Name"), QStringLiteral("  赵六  收"));
    EXPECT_EQ(pages().text(1, "lWeb_Addr"), QStringLiteral("网址： www.example.com"));
    EXPECT_EQ(pages().text(1, "lE_Mail"), QStringLiteral("E_Mail： shop@example.com"));
    EXPECT_EQ(pages().text(1, "lPostNo"), QStringLiteral("邮编：310000"));
    writePng(QStringLiteral("qrout3-style3"));
    closePreviews();

    PrnInfor.NonePrice = true;
    PrintOutStyle3(c, QString(), QString(), QStringLiteral("XS3"), QString());
    EXPECT_EQ(pages().text(1, "lTraffic_Fee"), QStringLiteral("20.00"));
    for (const char* amount : {"lFitPrice", "lSum", "QRLabel10", "QRExpr8", "QRDBText33", "QRDBText32"})
        EXPECT_EQ(pages().texts(1, amount).join(QString()), QString()) << amount;
    EXPECT_EQ(pages().text(1, "QRExpr9"), QStringLiteral("100"));
    closePreviews();
    PrnInfor.NonePrice = false;

    // A freight that is no number counts 0; continuous paper stretches the page.
    write({"update aOutMemo set Traffic_Fee=null where OutBase_No='XS3'"});
    c.cbLinkPage = true;
    PrintOutStyle3(c, QString(), QString(), QStringLiteral("XS3"), QString());
    // An empty freight leaves 1,000 - 100 = 900.
    EXPECT_EQ(pages().text(1, "lSum"), QStringLiteral("900.00"));
    EXPECT_EQ(lengthMm(), stretchLength(2, 21, 150 + 531, 10, 10, 8, PrnInfor.MaxPageLen));
}

// ---- The price list and the purchase order ----

TEST_F(QROut3, PriceListThroughItsHook)
{
    // Prices 10, 20, 30 times quantities 1, 2, 3 give amounts 10, 40, 90, so the sums are 6 and
    // 140.
    quotation(QStringLiteral("BJ001"), 3);
    write({"update aMaterial set Material_Name='一二三四五六七八九十一二三四' where Material_ID='M2'"});
    hooks::reports::PrintPriceList(QStringLiteral(" select * from V_aOutPrice where 1=1 "), QStringLiteral("BJ001"));
    ASSERT_EQ(previews().size(), 1);
    const TLayoutPrint& p = *LastLayout();
    EXPECT_EQ(p.Report.Def.Name, QStringLiteral("QuickRepOutPrice"));
    EXPECT_EQ(p.Report.Def.Page.PaperSize, paper::A4);
    EXPECT_FALSE(p.Report.Def.Page.Landscape);
    EXPECT_EQ(p.Report.Def.Title, QStringLiteral("本店价目表"));
    EXPECT_EQ(pages().text(1, "lTitleOut21"), QStringLiteral("本店价目表"));
    EXPECT_EQ(pages().text(1, "lClientName"), QStringLiteral("客户名称：仁和药房"));
    EXPECT_EQ(pages().text(1, "lPrice_Date"), QStringLiteral("报价日期：") + TMVarsFormat::DateToText(QDate(2026, 12, 15)));
    EXPECT_EQ(pages().text(1, "lPrice_No"), QStringLiteral("报价单号：BJ001"));
    EXPECT_EQ(pages().text(1, "lClientFax2"), QStringLiteral("To： 0571-6666"));
    EXPECT_EQ(pages().text(1, "llinkMan_Name2"), QStringLiteral("  赵六  收"));
    EXPECT_EQ(pages().text(1, "lWeb_Addr1"), QStringLiteral("网址： www.example.com"));
    EXPECT_EQ(pages().text(1, "lE_Mail1"), QStringLiteral("E_Mail： shop@example.com"));
    EXPECT_EQ(pages().text(1, "lFax11"), QStringLiteral("传真：0571-7777"));
    EXPECT_EQ(pages().text(1, "lPost_Addr1"), QStringLiteral("地址：杭州延安路"));
    EXPECT_EQ(pages().texts(1, "QRLabel29"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(pages().texts(1, "QRDBText6"), (QStringList{"10.00", "20.00", "30.00"}));
    EXPECT_EQ(pages().texts(1, "QRDBText7"), (QStringList{"10.00", "40.00", "90.00"}));
    EXPECT_EQ(pages().text(1, "QRExpr1"), QStringLiteral("6"));
    EXPECT_EQ(pages().text(1, "QRExpr2"), QStringLiteral("140.00"));
    EXPECT_EQ(pages().text(1, "QRLabel30"), QStringLiteral("大写合计：") + TMVarsFormat::MoneyInCapitals(140.0));
    EXPECT_EQ(pages().text(1, "QRLabel21"), QStringLiteral("商品名称"));
    // Names of 28 bytes at 8 pt, others at the band's 11.
    EXPECT_EQ(fontOf(1, "QRDBText1", 0), 11);
    EXPECT_EQ(fontOf(1, "QRDBText1", 1), 8);
    writePng(QStringLiteral("qrout3-pricelist"));
    closePreviews();

    // Without the retail-price right: no prices, amounts, amount sum or words; quantities print.
    CurOperator.Power_P2 = false;
    // The operator's missing right reaches the builder as NonePrice, which the hook sets itself;
    // the check after the call reads that state.
    hooks::reports::PrintPriceList(QStringLiteral(" select * from V_aOutPrice where 1=1 "), QStringLiteral("BJ001"));
    EXPECT_TRUE(PrnInfor.NonePrice);
    for (const char* amount : {"QRDBText6", "QRDBText7", "QRExpr2", "QRLabel30"})
        EXPECT_EQ(pages().texts(1, amount).join(QString()), QString()) << amount;
    EXPECT_EQ(pages().texts(1, "QRDBText5"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(pages().text(1, "QRExpr1"), QStringLiteral("6"));
    closePreviews();
    CurOperator.Power_P2 = true;

    // An unknown number: header and summary, empty captions, no lines; the direct print flag is
    // not followed (always previewed).
    TDBVarUnit::DirectPrint = true;
    // The quote in the unknown number shows that such a number ends in an empty document and not
    // in a broken statement.
    hooks::reports::PrintPriceList(QStringLiteral(" select * from V_aOutPrice where 1=1 "), QStringLiteral("NO'NE"));
    EXPECT_TRUE(TDBVarUnit::DirectPrint);
    // The flag is shared too, so it is put back before anything else prints.
    TDBVarUnit::DirectPrint = false;
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().text(1, "lPrice_No"), QStringLiteral("报价单号："));
    EXPECT_TRUE(pages().texts(1, "QRDBText1").isEmpty());
    closePreviews();

    // Right BV refused: its message only.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B2")}));
    msgs.clear();
    // As with the row count above, the refusal must come before a layout is made.
    const int made = int(KeptLayouts().size());
    hooks::reports::PrintPriceList(QStringLiteral(" select * from V_aOutPrice where 1=1 "), QStringLiteral("BJ001"));
    EXPECT_EQ(int(KeptLayouts().size()), made);
    EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！"}));
    EXPECT_TRUE(previews().isEmpty());
}

// The goods-number column by IndentPrnNo, the ordering unit, no prices without P1, the line
// query's own conditions kept and the number bound.
TEST_F(QROut3, PurchaseOrderThroughItsHook)
{
    order(QStringLiteral("CG001"), 3);
    order(QStringLiteral("CG'2"), 2, 300);
    struct Case {
        const char* setting;
        const char* heading;
        QStringList cells;
    };
    // An empty setting prints the goods number, 2 the self-defined number and 3 the factory code
    // written in SetUp.
    const QList<Case> cases = {{"", "商品编号", {"M1", "M2", "M3"}},
                               {"2", "自设编号", {"ZD1", "ZD2", "ZD3"}},
                               {"3", "原厂编号", {"YCM1", "YCM2", "YCM3"}}};
    for (const Case& k : cases) {
        SysPara.IndentPrnNo = QString::fromLatin1(k.setting);
        hooks::reports::PrintPurchaseOrder(QStringLiteral(" select * from V_aIndent where 1=1 "), QStringLiteral("CG001"));
        ASSERT_EQ(previews().size(), 1);
        EXPECT_EQ(pages().text(1, "QRLabel40"), QString::fromUtf8(k.heading));
        EXPECT_EQ(pages().texts(1, "QRDBText18"), k.cells);
        closePreviews();
    }
    SysPara.IndentPrnNo = QString();
    hooks::reports::PrintPurchaseOrder(QStringLiteral(" select * from V_aIndent where 1=1 "), QStringLiteral("CG001"));
    const TLayoutPrint& p = *LastLayout();
    EXPECT_EQ(p.Report.Def.Name, QStringLiteral("QuickRepaIndent"));
    EXPECT_TRUE(p.Report.Def.Page.Landscape);
    EXPECT_EQ(p.Report.Def.Title, QStringLiteral("采购订单"));
    EXPECT_EQ(pages().text(1, "lTitel1"), QStringLiteral("采购订单"));
    EXPECT_EQ(pages().text(1, "lSupplierCom"), QStringLiteral("供货单位：华东医药"));
    EXPECT_EQ(pages().text(1, "lDeliver_Date"), QStringLiteral("交货日期：") + TMVarsFormat::DateToText(QDate(2026, 12, 24)));
    EXPECT_EQ(pages().text(1, "lInDent_No"), QStringLiteral("订单号：CG001"));
    EXPECT_EQ(pages().text(1, "lComUnit_Name2"), QStringLiteral("订货单位：本店"));
    EXPECT_EQ(pages().text(1, "lE_Mail2"), QStringLiteral("E_Mail： shop@example.com"));
    EXPECT_EQ(pages().text(1, "QRDBText17"), QStringLiteral("制单人：张三"));
    EXPECT_EQ(pages().text(1, "QRDBText15"), QStringLiteral("经手人：李四"));
    EXPECT_EQ(pages().text(1, "QRExpr6"), QStringLiteral("6"));
    // Every line is priced at 2, so quantities 1 + 2 + 3 give 12.00.
    EXPECT_EQ(pages().text(1, "QRExpr7"), QStringLiteral("12.00"));
    writePng(QStringLiteral("qrout3-order"));
    closePreviews();

    // The line query's statement, its values quoted in: only its lines; the number bound.
    hooks::reports::PrintPurchaseOrder(QStringLiteral(" select * from V_aIndent where 1=1 and Material_ID='M2' "),
                                       QStringLiteral("CG001"));
    EXPECT_EQ(pages().texts(1, "QRDBText18"), QStringList{"M2"});
    closePreviews();
    hooks::reports::PrintPurchaseOrder(QStringLiteral(" select * from V_aIndent where 1=1 "), QStringLiteral("CG'2"));
    EXPECT_EQ(pages().texts(1, "QRDBText18"), (QStringList{"M1", "M2"}));
    closePreviews();

    CurOperator.Power_P1 = false;
    hooks::reports::PrintPurchaseOrder(QStringLiteral(" select * from V_aIndent where 1=1 "), QStringLiteral("CG001"));
    for (const char* amount : {"QRDBText14", "QRDBText16", "QRExpr7"})
        EXPECT_EQ(pages().texts(1, amount).join(QString()), QString()) << amount;
    // The quantities stay when the price right is missing; only the price, the amount and their
    // sum are emptied.
    EXPECT_EQ(pages().texts(1, "QRDBText13"), (QStringList{"1", "2", "3"}));
    closePreviews();
}

} // namespace PRADOMI_TEST_FILE
