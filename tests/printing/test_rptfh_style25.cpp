// Sales-out styles 25 to 28 on the delivery layout form: captions, titles and signatures of each,
// the piece column and its sums, style 26's page amount in capital words and its total in the
// header, style 28's tax-inclusive columns, the length tables, prices left out, empty documents.
#include "builders_fixture.h"

#include <QPushButton>

#include "core/operator.h"
#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "support/operatorrights.h"
#include "printing/builders/trpt_fh_style25.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

// Shared set-up and readers for the style tests. A test stores a document with doc or numberedDoc,
// renders it with print, then reads the result through text1, cells and form. Those readers look
// at the most recent layout, so print has to come first, and the tests close the previews before
// they print the next style.
class RptFHStyle25 : public BuilderTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the statements below update materials that must
        // already be stored.
        BuilderTest::SetUp();
        // The update has no where clause, so every material stored by now gets 12 a pack, the
        // generic name and the permit number. A material inserted later by a test, such as FW001,
        // does not get them.
        write({"insert into cReagentType (ReagentType_ID, ReagentType_Name) values (90, '片剂')",
               "insert into cAmtMode (AmtMode_ID, AmtMode_Name) values (90, '月结')",
               "update aMaterial set ReagentType_ID=90, Ware_No='A-01', Gen_Name='通用名', Pack_Num=12, "
               "Authorize_No='国药准字H1'"});
        // A fixed log date makes the print date predictable. It differs from the document date,
        // 2026-12-14, so a caption that took the wrong one of the two would fail.
        TMVarsFormat::LogDate = QStringLiteral("2026-12-20");
    }

    // The sales-out lines with their document's people, payment mode and tax.
    void doc(const QString& no, const QList<OutLine>& lines)
    {
        // The document must be stored before the update, which finds its rows by document number
        // and sets the same people, payment mode and tax on each line.
        salesOutDoc(no, lines);
        write({QStringLiteral("update aOutMemo set AmtMode_ID=90, Out_Tax=17, Out_Name='王开票', Check_Man='赵复核', "
                              "Keep_Man='钱保管', Co_Seller='孙业务', Post_Addr='杭州文一路', Tel='0571-5555', "
                              "Valid_Date='2028-06-30' where OutBase_No='%1'")
                   .arg(no)});
    }
    // The tests rely on line k having quantity k and a price of 2: the first row of page 2 is
    // checked against the rows per page plus 1, and 30 lines must total 2 x 465 = 930.
    void numberedDoc(const QString& no, int lines)
    {
        outDoc(no, lines);
        write({QStringLiteral("update aOutMemo set AmtMode_ID=90, Out_Tax=17, Co_Seller='孙业务' where OutBase_No='%1'").arg(no)});
    }

    // The default of 17 is the highest row count the bill accepts; 18 is refused in BadInput. The
    // count goes in as text, as the dialog's field holds it.
    static PrintChoices bill(int rows = 17)
    {
        PrintChoices c = choices(QStringLiteral("出库单"));
        c.eRowCount_Max = QString::number(rows);
        return c;
    }
    // A style other than 25 to 28 prints nothing and reports nothing, so the readers would go on
    // showing the layout of the print before it.
    static void print(int style, const PrintChoices& c, const QString& no)
    {
        switch (style) {
        case 25: PrintOutStyle25(c, QString(), no); break;
        case 26: PrintOutStyle26(c, QString(), no); break;
        case 27: PrintOutStyle27(c, QString(), no); break;
        case 28: PrintOutStyle28(c, QString(), no); break;
        }
    }
    // The form that belongs to the latest layout, used for the planned rows per page and the page
    // count.
    static TRpt_FH_F* form() { return TRpt_FH_F::Of(LastLayout()); }
    // The four styles share label names and differ in the suffix: lSeller with style 25 gives
    // lSeller_25.
    static QString n(const char* name, int style) { return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(style); }
    static QString text1(const char* name, int style) { return pages().text(1, n(name, style)); }
    // Gives one text for each row printed on the page, blank rows included: two goods lines on a
    // page of five rows give two filled texts and three empty ones. Comparing the whole list
    // therefore checks the row count too.
    static QStringList cells(int page, const char* name, int style) { return pages().texts(page, n(name, style)); }
};

// What each member prints in its header and footer: captions, title rule, salesman (always, even
// when the system hides salesmen and the dialog asks to), page count, department, print date and
// printing operator; page 1 of each goes to a picture to be looked at.
TEST_F(RptFHStyle25, MemberCaptionsAndTitles)
{
    // 25 x 10 + 3 x 2 = 256, the total expected in the header of style 26.
    doc(QStringLiteral("XS1"), {{"M1", 25, 10}, {"M2", 3, 2}});
    // The operator who prints is given a name of its own, so that lPrintMan on style 27 can be
    // told from the document's maker 张三 on style 26 and from its biller 王开票.
    CurOperator.Operator_Name = QStringLiteral("周打印");
    SysPara.ViewSeller = QStringLiteral("N");
    // Styles 25, 27 and 28 print the document date in this general format; style 26 spells it out
    // with 年, 月 and 日, so its expected text is written in full below.
    const QString date = TMVarsFormat::DateToText(QDate(2026, 12, 14));
    const QString unitTitle = TDBVarUnit::CurComUnit_Name + QStringLiteral("销售清单");
    struct Caption {
        const char* label;
        QString text;
    };
    // One row for each style: the expected report name, page size, title and the captions read
    // from page 1. Caption labels are given without the style suffix, which text1 adds.
    struct Case {
        int style;
        const char* reportName;
        double width, length;
        QString title;
        QList<Caption> captions;
    };
    const QList<Case> cases = {
        {25, "QuickRepOut_25", 269.66, 153.19, unitTitle,
         {{"lClient_NameOut", "购货单位：仁和药房"}, {"lPayMode", "回款方式：月结"}, {"lPerOut_DateOut", "开票日期：" + date},
          {"lOutBase_NoOut", "单据编号：XS1"}, {"lOutPageCount", "/ 共 1 页"}, {"lHandleMan", "开票员：王开票"},
          {"lCheck_Man", "复核员：赵复核"}, {"lSeller", "业务员：孙业务"}, {"QRLabel152", "商品名称"}}},
        {26, "QuickRepOut_26", 220, 97.1, QStringLiteral("销售清单"),
         {{"lOutBase_NoOut", "No. XS1"},
          {"lClient_NameOut", "购货单位：仁和药房"}, {"lPerOut_DateOut", "2026年12月14日"}, {"lRptManOut", "制单：张三"},
          {"lSeller", "业务员：孙业务"}, {"lCheck_Man", "复核人：赵复核"}, {"QRSysData2", "第1/1页"},
          {"lTotalSumAmtOut", "总计金额：" + TMVarsFormat::FormatAmt(256) + "元"}}},
        {27, "QuickRepOut_27", 270, 92, QStringLiteral("商品配送出库单"),
         {{"lPrintDate", "打印日期：2026-12-20"}, {"lOutBase_NoOut", "调配单号：XS1"}, {"lClient_NameOut", "购货单位：仁和药房"},
          {"lTiaoPei_Date", "调配日期：" + date}, {"lPerOut_DateOut", "销售日期：" + date}, {"lPayMode", "付款方式：月结"},
          {"lComName", "发货单位：" + TDBVarUnit::CurComUnit_Name}, {"lOutPageCount", "/ 共 1 页"},
          {"lHandleMan", "开票人：王开票"}, {"lCheck_Man", "复核人：赵复核"}, {"lPrintMan", "打印人：周打印"},
          {"lMateID", "商品编码"}}},
        {28, "QuickRepOut_28", 242, 93, QStringLiteral("销售清单"),
         {{"lPerOut_DateOut", "开票日期：" + date}, {"lClient_ID", "客户编号：C1"}, {"lClient_NameOut", "购货单位：仁和药房"},
          {"lDept", "部门：业务部"}, {"lOutBase_NoOut", "单据编号：XS1"}, {"lPost_Addr", "地址：杭州文一路"},
          {"lSellor", "业务员：孙业务"}, {"lPrintDate", "发货日期：2026-12-20"}, {"lOutPageCount", "/ 共 1 页"},
          {"lHandleMan", "开票员：王开票"}, {"lKeep_Man", "保管员：钱保管"}, {"lCheck_Man", "复核员：赵复核"},
          {"lMateID", "商品编号"}}},
    };
    for (const Case& k : cases) {
        PrintChoices c = bill(5);
        c.cbHideRptSeller = true;
        // The tail is entered with a Windows line break and is expected in the label with a plain
        // newline.
        c.eTail = QStringLiteral("货物当面点清\r\n质量问题七日内提出");
        print(k.style, c, QStringLiteral("XS1"));
        // This has to be an ASSERT: the lines after it dereference the layout, and a failed EXPECT
        // would run on into them.
        ASSERT_NE(form(), nullptr) << k.style;
        const TLayoutPrint& p = *LastLayout();
        EXPECT_EQ(p.Report.Def.Name, QString::fromLatin1(k.reportName));
        EXPECT_EQ(p.Report.Def.Page.WidthMm, k.width) << k.style;
        // Five rows have an entry in the length tables, so the page takes that length and not the
        // designed one: 109 mm for style 25, 96 for 26 and 110 for 27 and 28, the same figures as
        // the fourth entries in FitOfLengths.
        EXPECT_EQ(lengthMm(), k.style == 26 ? 96 : k.style == 25 ? 109 : 110) << k.style;
        EXPECT_EQ(text1("lTitleOut", k.style), k.title) << k.style;
        EXPECT_EQ(LastLayout()->Report.item(n("lTailSHD", k.style))->Text, QStringLiteral("货物当面点清\n质量问题七日内提出"));
        for (const Caption& cap : k.captions)
            EXPECT_EQ(text1(cap.label, k.style), cap.text) << k.style << " " << cap.label;
        if (k.style == 26)
            EXPECT_TRUE(text1("lStoreName", 26).startsWith(QStringLiteral("发货仓库：")));
        // The picture is taken while the layout is still open, before closePreviews.
        writePng(QStringLiteral("style%1").arg(k.style));
        closePreviews();
    }
    // No salesman on 27; "基药" is "是" on every goods row of 28, blank rows empty.
    print(27, bill(5), QStringLiteral("XS1"));
    // Searches every item of the last band and not one label name, so a salesman caption there
    // would be found whatever its item is called.
    for (const TReportItem& i : LastLayout()->Report.Def.Bands.last().Items)
        EXPECT_FALSE(i.Text.contains(QStringLiteral("业务员"))) << qPrintable(i.Name);
    closePreviews();
    print(28, bill(5), QStringLiteral("XS1"));
    EXPECT_EQ(cells(1, "lJiYao", 28), (QStringList{"是", "是", "", "", ""}));
    // Style 28 joins generic name, goods name and specification with slashes in one cell, which is
    // why EmptyDocument reads lGenName for this style where the others use lMaterial_Name.
    EXPECT_EQ(cells(1, "lGenName", 28).first(), QStringLiteral("通用名/商品1/规格1"));
}

// Pieces of 25, 27 and 28: 25 of 12 a pack and -25 both give 2; no pack size leaves the cell empty
// and adds nothing; a page of 2 and 3 pieces subtotals 5, the total covers every page.
TEST_F(RptFHStyle25, PiecesAndTheirSums)
{
    // With three rows a page, M1 to M3 fill page 1 and the returned M4 stands alone on page 2.
    // Page 1 then holds 25 + 36 + 5 = 66 units.
    doc(QStringLiteral("XS2"), {{"M1", 25, 2}, {"M2", 36, 2}, {"M3", 5, 2}, {"M4", -25, 2}});
    // Runs after the set-up gave every material 12 a pack, and before the first print reads the
    // pack size.
    write({"update aMaterial set Pack_Num=0 where Material_ID='M3'"});
    for (int style : {25, 27, 28}) {
        print(style, bill(3), QStringLiteral("XS2"));
        ASSERT_EQ(pages().count(), 2) << style;
        EXPECT_EQ(cells(1, "lJian_Num", style), (QStringList{"2", "3", ""})) << style;
        EXPECT_EQ(cells(2, "lJian_Num", style), (QStringList{"2", "", ""})) << style;
        EXPECT_EQ(pages().text(1, n("lSumJianNum", style)), QStringLiteral("5")) << style;
        EXPECT_EQ(pages().text(2, n("lSumJianNum", style)), QStringLiteral("2")) << style;
        // The return adds its pieces but takes away its quantity: pieces go 5 + 2 = 7, while units
        // go 66 - 25 = 41.
        EXPECT_EQ(pages().text(2, n("lTotalSumJianNum", style)), QStringLiteral("7")) << style;
        EXPECT_EQ(pages().text(1, n("lSumNumOut", style)), QStringLiteral("66")) << style;
        EXPECT_EQ(pages().text(2, n("lTotalSumNumOut", style)), QStringLiteral("41")) << style;
        EXPECT_EQ(cells(2, "lPerOut_Num", style).first(), QStringLiteral("-25")) << style;
        closePreviews();
    }
}

// Style 26 over two pages: each footer its own page's amount, in capital words and after "￥：",
// both read from the same page; every header the document total; "第1/2页".
TEST_F(RptFHStyle25, Style26PageAmounts)
{
    // Two rows a page put 1 x 10 + 2 x 10 = 30 on page 1 and 3 x 100 = 300 on page 2, 330
    // together. Amounts this far apart show at once if a footer took the other page's figure or
    // the running total.
    doc(QStringLiteral("XS3"), {{"M1", 1, 10}, {"M2", 2, 10}, {"M3", 3, 100}});
    print(26, bill(2), QStringLiteral("XS3"));
    ASSERT_EQ(pages().count(), 2);
    const QString total = QStringLiteral("总计金额：") + TMVarsFormat::FormatAmt(330) + QStringLiteral("元");
    const double amounts[] = {30, 300};
    for (int page = 1; page <= 2; ++page) {
        EXPECT_EQ(pages().text(page, "lOutBigAmt_26"), TMVarsFormat::MoneyInCapitals(amounts[page - 1])) << page;
        EXPECT_EQ(pages().text(page, "lSumAmtOut_26"), QStringLiteral("￥：") + TMVarsFormat::FormatAmt(amounts[page - 1])) << page;
        EXPECT_EQ(pages().text(page, "lTotalSumAmtOut_26"), total) << page;
        EXPECT_EQ(pages().text(page, "QRSysData2_26"), QStringLiteral("第%1/2页").arg(page));
    }
    // The goods name is followed by a space and the name of the reagent type that the set-up
    // linked to the material.
    EXPECT_EQ(pages().texts(1, "lMaterial_Name_26").first(), QStringLiteral("商品1 片剂"));
    EXPECT_EQ(pages().texts(1, "lQuali_26"), (QStringList{"合格", "合格"}));
    EXPECT_EQ(pages().texts(2, "lQuali_26"), (QStringList{"合格", ""}));
    EXPECT_EQ(pages().texts(1, "lRowNo_26"), (QStringList{"1", "2"}));
    // Row numbers run on across pages, so page 2 starts at 3; the blank row that fills the page
    // gets neither a number nor a quality text.
    EXPECT_EQ(pages().texts(2, "lRowNo_26"), (QStringList{"3", ""}));
    writePng(QStringLiteral("style26-page1of2"));
    // The preview renders again: the page amounts start at page 1 again.
    LastLayout()->Report.Prepare();
    // An amount or page position left over from the first rendering would give page 2 something
    // other than its own 300.
    EXPECT_EQ(pages().text(2, "lOutBigAmt_26"), TMVarsFormat::MoneyInCapitals(300));
}

// Style 28's tax-inclusive price and amount; the subtotal is the stored amount.
TEST_F(RptFHStyle25, Style28TaxInclusive)
{
    doc(QStringLiteral("XS4"), {{"M1", 3, 10}});
    print(28, bill(5), QStringLiteral("XS4"));
    // At 17% tax the price is 10 x 1.17 = 11.70 and the amount 3 x 11.70 = 35.10. The subtotal and
    // total below stay at 3 x 10 = 30, so they do not add up the amount column printed above them.
    EXPECT_EQ(pages().texts(1, "lTaxPrice_28").first(), QStringLiteral("11.70"));
    EXPECT_EQ(pages().texts(1, "lTaxAmt_28").first(), QStringLiteral("35.10"));
    EXPECT_EQ(pages().text(1, "lSumAmtOut_28"), TMVarsFormat::FormatAmt(30));
    EXPECT_EQ(pages().text(1, "lTotalSumAmtOut_28"), TMVarsFormat::FormatAmt(30));
}

// Without prices every member prints no price, amount, subtotal, total or capital words, and keeps
// its quantities.
TEST_F(RptFHStyle25, NonePriceEveryStyle)
{
    doc(QStringLiteral("XS5"), {{"M1", 3, 10}, {"M2", 4, 5}});
    // The option is read from shared settings, so it has to be set before the first print.
    PrnInfor.NonePrice = true;
    // Style 28 shows its price and amount in the tax-inclusive columns, so those labels stand in
    // for lOut_UnitPrice and lCurOut_Amt.
    const QMap<int, QStringList> amounts = {
        {25, {"lOut_UnitPrice", "lCurOut_Amt", "lSumAmtOut", "lTotalSumAmtOut", "lOutBigAmt"}},
        {26, {"lOut_UnitPrice", "lCurOut_Amt", "lSumAmtOut", "lTotalSumAmtOut", "lOutBigAmt"}},
        {27, {"lOut_UnitPrice", "lCurOut_Amt", "lSumAmtOut", "lTotalSumAmtOut", "lOutBigAmt"}},
        {28, {"lTaxPrice", "lTaxAmt", "lSumAmtOut", "lTotalSumAmtOut", "lOutBigAmt"}}};
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it) {
        print(it.key(), bill(5), QStringLiteral("XS5"));
        // Joining the texts of all rows gives an empty string only when each of them is empty, so
        // one comparison covers the whole column.
        for (const QString& a : it.value())
            EXPECT_EQ(pages().texts(1, a + QLatin1Char('_') + QString::number(it.key())).join(QString()), QString())
                << it.key() << " " << qPrintable(a);
        // Only the first two of the five rows hold goods; the blank ones are cut off before
        // comparing.
        EXPECT_EQ(cells(1, "lPerOut_Num", it.key()).mid(0, 2), (QStringList{"3", "4"})) << it.key();
        if (it.key() != 26)
            EXPECT_EQ(text1("lTotalSumNumOut", it.key()), QStringLiteral("7")) << it.key();
        closePreviews();
    }
}

// Every entry of the length tables keeps its length and page 1 holds its rows; a count without
// an entry keeps the designed length and plans the rows that length holds.
TEST_F(RptFHStyle25, FitOfLengths)
{
    numberedDoc(QStringLiteral("XS40"), 40);
    // The lists below match this one by position: the entry at index 3 is the length for 5 rows,
    // such as 109 mm for style 25.
    const QList<int> counts = {2, 3, 4, 5, 6, 7, 8, 10, 14, 15, 16, 17};
    const QMap<int, QList<int>> lengths = {{25, {79, 89, 99, 109, 119, 129, 139, 159, 198, 208, 218, 227}},
                                           {26, {67, 76, 86, 96, 106, 116, 126, 146, 185, 195, 205, 214}},
                                           {27, {80, 90, 100, 110, 120, 130, 140, 160, 200, 210, 220, 230}},
                                           {28, {80, 90, 100, 110, 120, 130, 140, 160, 200, 210, 220, 230}}};
    const QMap<int, double> design = {{25, 153.19}, {26, 97.1}, {27, 92}, {28, 93}};
    // The number of rows the designed length has room for. The smaller of this and the requested
    // count is planned: style 25 prints 9 rows when asked for 9 or 11, while style 26 prints 5
    // either way.
    const QMap<int, int> holds = {{25, 9}, {26, 5}, {27, 3}, {28, 3}};
    for (auto it = lengths.cbegin(); it != lengths.cend(); ++it) {
        const int style = it.key();
        for (int i = 0; i < counts.size(); ++i) {
            print(style, bill(counts[i]), QStringLiteral("XS40"));
            EXPECT_EQ(lengthMm(), it.value()[i]) << style << " " << counts[i];
            EXPECT_EQ(form()->RowsPerPage, counts[i]) << style << " " << counts[i];
            EXPECT_EQ(cells(1, "lPerOut_Num", style).size(), counts[i]) << style << " " << counts[i];
            EXPECT_EQ(cells(2, "lPerOut_Num", style).first(), QString::number(counts[i] + 1)) << style;
            closePreviews();
        }
        for (int rows : {9, 11, 13}) {
            print(style, bill(rows), QStringLiteral("XS40"));
            EXPECT_EQ(lengthMm(), design[style]) << style << " " << rows;
            EXPECT_EQ(form()->RowsPerPage, std::min(rows, holds[style])) << style << " " << rows;
            EXPECT_EQ(cells(1, "lPerOut_Num", style).size(), std::min(rows, holds[style])) << style << " " << rows;
            closePreviews();
        }
    }
}

// Continuous paper: one page holding every line; capped, the page subtotals move out (style 26
// only its page amount) and the totals cover every line.
TEST_F(RptFHStyle25, ContinuousPaper)
{
    numberedDoc(QStringLiteral("XS30"), 30);
    for (int style : {25, 26, 27, 28}) {
        // The first limit leaves room for all 30 lines on one page; the second is too short for
        // them and forces a second page.
        for (int maxLen : {2311, 300}) {
            PrnInfor.MaxPageLen = maxLen;
            PrintChoices c = bill();
            // With the row limit off, the 17 that bill sets no longer counts and all 30 lines are
            // planned for one page.
            c.cbMaxPrnRow = false;
            c.cbLinkPage = true;
            print(style, c, QStringLiteral("XS30"));
            // Holds under both limits: the cap splits the paper into two pages but leaves the
            // planned row count at 30.
            EXPECT_EQ(form()->RowsPerPage, 30) << style;
            EXPECT_EQ(form()->PageCount, maxLen < 2311 ? 2 : 1) << style;
            TReport& r = LastLayout()->Report;
            // A label is taken off the paper by moving it to -5000. Comparing two booleans checks
            // both directions: moved when capped, in its place when not.
            EXPECT_EQ(r.item(n("lSumAmtOut", style))->Left == -5000, maxLen < 2311) << style;
            if (style != 26)
                EXPECT_EQ(r.item(n("lSumNumOut", style))->Left == -5000, maxLen < 2311) << style;
            else
                EXPECT_NE(r.item(QStringLiteral("lOutBigAmt_26"))->Left, -5000);
            if (maxLen < 2311)
                EXPECT_EQ(lengthMm(), 300);
            EXPECT_EQ(r.item(n("lTotalSumAmtOut", style))->Text,
                      style == 26 ? QStringLiteral("总计金额：") + TMVarsFormat::FormatAmt(930) + QStringLiteral("元")
                                  : TMVarsFormat::FormatAmt(930))
                << style;
            closePreviews();
        }
    }
}

// A document of service items only: one page of 10 blank rows, quantity total 0, "零元整".
TEST_F(RptFHStyle25, EmptyDocument)
{
    // Added after the set-up, so this item has neither the pack size nor the names given to the
    // other materials.
    write({"insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('FW001', '送货服务', '01', 'Y')"});
    doc(QStringLiteral("XS6"), {{"FW001", 1, 5}});
    for (int style : {25, 26, 27, 28}) {
        print(style, bill(10), QStringLiteral("XS6"));
        ASSERT_EQ(pages().count(), 1) << style;
        // Comparing with ten empty texts checks both that the page keeps its ten rows and that the
        // service line fills none of them.
        EXPECT_EQ(cells(1, "lPerOut_Num", style), QStringList(10, QString())) << style;
        EXPECT_EQ(cells(1, style == 28 ? "lGenName" : "lMaterial_Name", style), QStringList(10, QString())) << style;
        if (style != 26) {
            EXPECT_EQ(text1("lTotalSumNumOut", style), TMVarsFormat::FormatNum(0.0)) << style;
            EXPECT_EQ(text1("lOutBigAmt", style), QStringLiteral("零元整")) << style;
            EXPECT_EQ(text1("lOutPageCount", style), QStringLiteral("/ 共 1 页")) << style;
        } else {
            EXPECT_EQ(text1("lOutBigAmt", style), QStringLiteral("零元整"));
            EXPECT_EQ(text1("QRSysData2", style), QStringLiteral("第1/1页"));
        }
        closePreviews();
    }
}

// Rows per page outside 2 to 17 and a refused right: the message alone, nothing made or shown; a
// missing logo file draws nothing.
TEST_F(RptFHStyle25, BadInput)
{
    doc(QStringLiteral("XS8"), {{"M1", 3, 10}});
    PrintChoices c = bill(5);
    // The file is never created; the bill must still print, only without a RptLogo item.
    c.eRptLogoPath = tmp.filePath(QStringLiteral("none.bmp"));
    for (int style : {25, 26, 27, 28}) {
        print(style, c, QStringLiteral("XS8"));
        EXPECT_EQ(LastLayout()->Report.item(QStringLiteral("RptLogo")), nullptr) << style;
        closePreviews();
        // A refused print leaves the earlier layout as the latest one, so LastLayout could not
        // show the refusal. An unchanged number of kept layouts does.
        const int made = int(KeptLayouts().size());
        // Clears earlier messages so that the list compared below holds only what this print
        // reported.
        msgs.clear();
        print(style, bill(18), QStringLiteral("XS8"));
        EXPECT_EQ(int(KeptLayouts().size()), made) << style;
        EXPECT_EQ(msgs.texts(), (QStringList{"每页最大行数应在2到17之间，请重新设置！"})) << style;
    }
    // The change of operator comes after the first loop because from here on every print is
    // refused for lack of rights, before any layout is made.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B1")}));
    for (int style : {25, 26, 27, 28}) {
        const int made = int(KeptLayouts().size());
        msgs.clear();
        print(style, bill(5), QStringLiteral("XS8"));
        EXPECT_EQ(int(KeptLayouts().size()), made) << style;
        EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！"})) << style;
        // Means something only because the first loop closed its own previews.
        EXPECT_TRUE(previews().isEmpty());
    }
}

// From the dialog: each style's name reaches its builder; "直接打印 F4" writes the PDF.
TEST_F(RptFHStyle25, FromTheDialog)
{
    doc(QStringLiteral("XS7"), {{"M1", 3, 10}});
    const QMap<QString, QString> styles = {{QStringLiteral("样式二十五(件数)"), QStringLiteral("QuickRepOut_25")},
                                           {QStringLiteral("样式二十六(发货仓库)"), QStringLiteral("QuickRepOut_26")},
                                           {QStringLiteral("样式二十七(配送)"), QStringLiteral("QuickRepOut_27")},
                                           {QStringLiteral("样式二十八(含税)"), QStringLiteral("QuickRepOut_28")}};
    // The dialog is opened afresh for each style, so no choice carries over from the one before.
    for (auto it = styles.cbegin(); it != styles.cend(); ++it)
        open(QStringLiteral("出库单"), QStringLiteral("XS7"), [&](TBeginPrint_F* d) {
            choose(d->eStyleOut, it.key());
            d->cbMaxPrnRow->setChecked(true);
            d->eRowCount_Max->setCurrentText(QStringLiteral("10"));
            d->btnOK->click();
            // Inside the lambda a failed ASSERT leaves only the lambda, so the loop still goes on
            // to the next style.
            ASSERT_NE(LastLayout(), nullptr);
            EXPECT_EQ(LastLayout()->Report.Def.Name, it.value());
            // Ten rows are the eighth entry of the length tables: 159 mm for style 25, 146 for 26
            // and 160 for 27 and 28. This shows that the row count chosen in the dialog reaches
            // the builder too.
            EXPECT_EQ(lengthMm(), it.value().endsWith(QLatin1String("26")) ? 146 : it.value().endsWith(QLatin1String("25")) ? 159 : 160);
            closePreviews();
            // The file of the previous style is removed first; otherwise the check below would
            // pass without this style writing anything.
            QFile::remove(pdfFile());
            d->btnPrint->click();
            EXPECT_TRUE(QFile::exists(pdfFile())) << qPrintable(it.key());
        });
}

} // namespace PRADOMI_TEST_FILE
