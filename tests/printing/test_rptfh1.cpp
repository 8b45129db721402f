// Sales-out styles 9 (valid dates) and 10 (batch numbers and retail prices, also at A4 width) on the
// layout form TRpt_FH1_F: page plans and their lengths, page sums and totals, paper saving, the
// options of each style and the per-row fonts.
#include "builders_fixture.h"

#include "core/gbk.h"
#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "printing/builders/trpt_fh1_f.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

class RptFH1 : public BuilderTest {
protected:
    // Numbered sales-out lines with a dosage form, a valid date and an invoice number.
    void outDoc(const QString& no, int lines)
    {
        BuilderTest::outDoc(no, lines);
        write({"insert into cReagentType (ReagentType_ID, ReagentType_Name) values (91, '片剂')",
               "update aMaterial set ReagentType_ID=91, Bar_No='69' || Material_ID",
               QStringLiteral("update aOutMemo set Valid_Date='2028-06-30' where OutBase_No='%1'").arg(no)});
    }
    static PrintChoices bill(int rows = 17, bool lessPaper = false) { return pagedBill(rows, lessPaper); }
    static void print(bool ten, const PrintChoices& c, const QString& no)
    {
        if (ten)
            PrintOutStyle10(c, QString(), no);
        else
            PrintOutStyle9(c, QString(), no);
    }
    static TRpt_FH1_F* form() { return TRpt_FH1_F::Of(LastLayout()); }
    static TReportItem* item(const char* name) { return LastLayout()->Report.item(QString::fromLatin1(name)); }
    // The left edges of the vertical rules of a band, ascending.
    static QList<double> rulesOf(const char* band)
    {
        QList<double> rules;
        for (const TReportItem& i : LastLayout()->Report.band(QString::fromLatin1(band))->Items)
            if (i.Kind == ItemKind::Shape && i.Shape == ShapeKind::VertLine && i.Left > -1000)
                rules << i.Left + 1;
        std::sort(rules.begin(), rules.end());
        return rules;
    }
};

// Paper saving: style 9 with 30 lines gives 3 pages of 11 rows on 140 mm, 3 blank rows on page 3;
// each footer sums its page, the totals and capital words every line. Without prices the amounts,
// their subtotals, totals and words are empty and the quantities stay.
TEST_F(RptFH1, Style9PaperSavingSumsAndNonePrice)
{
    outDoc(QStringLiteral("XS30"), 30);
    for (bool nonePrice : {false, true}) {
        PrnInfor.NonePrice = nonePrice;
        PrintOutStyle9(bill(17, true), QString(), QStringLiteral("XS30"));
        ASSERT_NE(form(), nullptr);
        EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRep_BatNo"));
        EXPECT_EQ(lengthMm(), 140);
        EXPECT_EQ(form()->RowsPerPage, 11);
        ASSERT_EQ(pages().count(), 3);
        const QStringList last = pages().texts(3, "lPerOut_Num9");
        ASSERT_EQ(last.size(), 11);
        EXPECT_EQ(last.at(7), QStringLiteral("30"));
        EXPECT_EQ(last.mid(8), QStringList(3, QString()));
        for (int page = 1; page <= 3; ++page) {
            double sum = 0;
            for (int line = (page - 1) * 11 + 1; line <= std::min(30, page * 11); ++line)
                sum += line;
            EXPECT_EQ(pages().text(page, "lSumNumOut3"), TMVarsFormat::FormatNum(sum)) << page;
            EXPECT_EQ(pages().text(page, "lSumAmtOut3"), nonePrice ? QString() : TMVarsFormat::FormatAmt(2 * sum)) << page;
            EXPECT_EQ(pages().text(page, "QRSysData1"), QStringLiteral("第 %1 页").arg(page));
            EXPECT_EQ(pages().text(page, "lOutPageCount3"), QStringLiteral("/ 共 3 页"));
        }
        EXPECT_EQ(pages().text(3, "lTotalSumNumOut3"), TMVarsFormat::FormatNum(465.0));
        EXPECT_EQ(pages().text(3, "lTotalSumAmtOut3"), nonePrice ? QString() : TMVarsFormat::FormatAmt(930));
        EXPECT_EQ(pages().text(3, "lOutBigAmt3"), nonePrice ? QString() : TMVarsFormat::MoneyInCapitals(930));
        EXPECT_EQ(pages().texts(1, "lOut_UnitPrice9").first(), nonePrice ? QString() : QStringLiteral("2.00"));
        EXPECT_EQ(pages().texts(1, "lCurOut_Amt9").at(2), nonePrice ? QString() : QStringLiteral("6.00"));
        EXPECT_EQ(pages().texts(1, "lReagentType_Name9").first(), QStringLiteral("片剂"));
        EXPECT_EQ(pages().texts(1, "lValid_Date9").first(), TMVarsFormat::DateToText(QDate(2028, 6, 30)));
        EXPECT_EQ(pages().text(1, "lPost_Addr3"), QStringLiteral("地址：杭州延安路"));
        EXPECT_EQ(pages().text(1, "lTel3"), QStringLiteral("电话：0571-9999"));
        EXPECT_EQ(pages().text(1, "lHandleMan3").left(4), QStringLiteral("经办人："));
        EXPECT_EQ(pages().text(1, "lRptManOut3"), QStringLiteral("开票员：张三"));
        if (!nonePrice)
            writePng(QStringLiteral("style9-saving"));
        closePreviews();
    }
    // Style 10 without prices: the retail price goes too.
    PrintOutStyle10(bill(17), QString(), QStringLiteral("XS30"));
    EXPECT_EQ(pages().texts(1, "lRetail_Price10").first(), QString());
    EXPECT_EQ(pages().texts(1, "lPerOut_Num10").first(), QStringLiteral("1"));
    EXPECT_EQ(pages().text(2, "QRLabel26"), QString());
    EXPECT_EQ(pages().text(2, "lOutBigAmt4"), QString());
}

// Every entry of both length tables keeps its length and page 1 holds its rows; a count without an
// entry (style 9's 14-16 among them) keeps the design length and plans the rows that hold on it.
TEST_F(RptFH1, FitOfLengthsAndPlans)
{
    outDoc(QStringLiteral("XS40"), 40);
    for (bool ten : {false, true}) {
        const double design = ten ? 196.9 : 140;
        QStringList cut;
        for (int n = 2; n <= 17; ++n) {
            print(ten, bill(n), QStringLiteral("XS40"));
            const bool entry = FH1OutLengths(ten).contains(n);
            EXPECT_EQ(lengthMm(), entry ? FH1OutLengths(ten).value(n) : design) << ten << " " << n;
            const int rows = entry ? n : std::min(n, FH1SavingRows(ten));
            EXPECT_EQ(form()->RowsPerPage, rows) << ten << " " << n;
            EXPECT_EQ(pages().count(), (40 + rows - 1) / rows) << n;
            EXPECT_EQ(pages().texts(1, ten ? "lPerOut_Num10" : "lPerOut_Num9").size(), rows) << n;
            EXPECT_EQ(pages().texts(2, ten ? "lPerOut_Num10" : "lPerOut_Num9").first(), QString::number(rows + 1)) << n;
            if (rows != n)
                cut << QStringLiteral("%1→%2").arg(n).arg(rows);
            closePreviews();
        }
        EXPECT_EQ(cut.join(QLatin1Char(' ')), ten ? QString() : QStringLiteral("12→11 13→11 14→11 15→11 16→11"));
    }
    // Continuous paper: one page of every line; a rows value outside 2-17 stops with the message.
    PrintChoices c = bill();
    c.cbMaxPrnRow = false;
    c.cbLinkPage = true;
    PrintOutStyle9(c, QString(), QStringLiteral("XS40"));
    EXPECT_EQ(pages().count(), 1);
    EXPECT_EQ(form()->RowsPerPage, 40);
    EXPECT_EQ(pages().text(1, "lTotalSumNumOut3"), TMVarsFormat::FormatNum(820.0));
    closePreviews();
    TLayoutPrint* before = LastLayout();
    msgs.clear();
    PrintOutStyle10(bill(18), QString(), QStringLiteral("XS40"));
    EXPECT_EQ(LastLayout(), before);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("每页最大行数应在2到17之间，请重新设置！")});
}

// Style 10 in paper-saving mode: 19 lines on page 1 with its footer at the page's foot; page 2 has
// the 20th line and its footer straight after it, no blank rows.
TEST_F(RptFH1, Style10PaperSavingFooterFollowsLastLine)
{
    outDoc(QStringLiteral("XS20"), 20);
    PrintOutStyle10(bill(17, true), QString(), QStringLiteral("XS20"));
    EXPECT_EQ(lengthMm(), 196.9);
    ASSERT_EQ(pages().count(), 2);
    EXPECT_EQ(pages().texts(1, "lPerOut_Num10").size(), 19);
    EXPECT_EQ(pages().texts(2, "lPerOut_Num10"), QStringList{QStringLiteral("20")});
    EXPECT_EQ(pages().text(1, "QRLabel24"), TMVarsFormat::FormatNum(190.0));
    EXPECT_EQ(pages().text(2, "QRLabel24"), TMVarsFormat::FormatNum(20.0));
    EXPECT_EQ(pages().text(2, "lTotalSumNumOut4"), TMVarsFormat::FormatNum(210.0));
    const TDrawOp *line = op(2, "lPerOut_Num10"), *foot1 = op(1, "QRLabel24"), *foot2 = op(2, "QRLabel24");
    ASSERT_TRUE(line && foot1 && foot2);
    EXPECT_LT(foot2->Box.top() - line->Box.top(), 10);  // millimetres: the next band
    EXPECT_GT(foot1->Box.top(), 196.9 - 10 - 116 / 3.77 - 1);
    // Printed again (the preview renders after a paper change), the same two pages.
    LastLayout()->Report.Prepare();
    EXPECT_EQ(pages().count(), 2);
    EXPECT_LT(op(2, "QRLabel24")->Box.top() - op(2, "lPerOut_Num10")->Box.top(), 10);
}

// The options: A4 width (210 mm, the rules at their edges, " 厂 家 "), the retail price at the
// wholesale price, the handler left for a signature, the bar code column, the salesman rule of
// each style, style 9's invoice and auditor captions.
TEST_F(RptFH1, Options)
{
    outDoc(QStringLiteral("XS5"), 5);
    PrintChoices c = bill(10);
    c.cbPrnA4 = true;
    c.cbHandleManSign = true;
    c.cbViewOutBar_No = true;
    c.cbHideRptSeller = true;
    SysPara.ViewSeller = QStringLiteral("Y");
    SysPara.JobPriceSale = QStringLiteral("Y");
    write({"update aOutMemo set Co_Seller='小王'"});
    PrintOutStyle10(c, QString(), QStringLiteral("XS5"));
    const TReportDef& def = LastLayout()->Report.Def;
    EXPECT_EQ(def.Page.WidthMm, 210);
    EXPECT_EQ(def.Page.LeftMarginMm, 5);
    const QList<double> a4 = {1, 163, 222, 318, 350, 389, 448, 519, 572, 644, 700, 754};
    EXPECT_EQ(rulesOf("QRBandH_A4"), a4);
    EXPECT_EQ(rulesOf("DetailBand_A4"), a4);
    EXPECT_EQ(pages().text(1, "lHeadMaker10"), QStringLiteral(" 厂 家 "));
    EXPECT_EQ(item("lHeadMaker10")->Left, 575);
    EXPECT_EQ(item("lOut_UnitPrice10")->Left + item("lOut_UnitPrice10")->Width, 448);
    EXPECT_EQ(pages().text(1, "QRLabel61"), QStringLiteral("条码号"));
    EXPECT_EQ(pages().texts(1, "lReagentType_Name10").first(), QStringLiteral("69M1"));
    EXPECT_EQ(pages().texts(1, "lRetail_Price10").first(), QStringLiteral("11.00"));  // RefPrice
    EXPECT_EQ(pages().text(1, "lHandleMan4"), QStringLiteral("经办人："));
    EXPECT_EQ(item("lCo_Seller4")->Left, -1000);
    EXPECT_EQ(pages().text(1, "lWWW10"), PrnBrandText);
    writePng(QStringLiteral("style10-a4"));
    closePreviews();

    SysPara.JobPriceSale = QStringLiteral("N");
    PrintOutStyle10(bill(10), QString(), QStringLiteral("XS5"));
    EXPECT_EQ(LastLayout()->Report.Def.Page.WidthMm, 273.1);
    EXPECT_EQ(rulesOf("QRBandH_A4"), (QList<double>{1, 163, 222, 318, 350, 389, 460, 546, 616, 807, 897, 968}));
    EXPECT_EQ(pages().text(1, "lHeadMaker10"), QStringLiteral("生产厂家"));
    EXPECT_EQ(pages().texts(1, "lRetail_Price10").first(), QStringLiteral("15.00"));
    EXPECT_EQ(pages().text(1, "lCo_Seller4"), QStringLiteral("业 务 员：小王"));
    writePng(QStringLiteral("style10"));
    closePreviews();

    // Style 9 reads no cbHideRptSeller: the salesman shows. Invoice captions only when asked.
    c = bill(10);
    c.cbHideRptSeller = true;
    PrintOutStyle9(c, QString(), QStringLiteral("XS5"));
    EXPECT_EQ(pages().text(1, "lCo_Seller3"), QStringLiteral("业 务 员：小王"));
    EXPECT_EQ(item("lInvoiceNo_9")->Left, -5000);
    EXPECT_EQ(item("lInvoiceMan_9")->Left, -5000);
    EXPECT_GT(item("lAuditor_9")->Left, 0);
    closePreviews();
    c.cbViewInvoice = true;
    c.cbHideAuditor = true;
    PrintOutStyle9(c, QString(), QStringLiteral("XS5"));
    EXPECT_EQ(pages().text(1, "lInvoiceNo_9"), QStringLiteral("发票号：FP01"));
    EXPECT_GT(item("lInvoiceMan_9")->Left, 0);
    EXPECT_EQ(item("lAuditor_9")->Left, -5000);
    closePreviews();
    SysPara.ViewSeller = QStringLiteral("N");
    PrintOutStyle9(c, QString(), QStringLiteral("XS5"));
    EXPECT_EQ(item("lCo_Seller3")->Left, -1000);
}

// The per-row fonts: style 9's name, pattern, producer and valid date; style 10's five rich cells
// at both widths, each row sized by its own text.
TEST_F(RptFH1, RowFonts)
{
    outDoc(QStringLiteral("XS3"), 3);
    write({"update aMaterial set Material_Name='阿莫西林胶囊阿莫西林胶囊', Material_Pattern='0.25g*24粒*2板', "
           "Create_Addr='华北制药股份', Bar_No='6901234' where Material_ID='M1'",
           "update aMaterial set Material_Name='阿莫西林', Material_Pattern='0.25g', Create_Addr='华药', Bar_No='69' "
           "where Material_ID='M2'",
           "update aOutMemo set Batch_No='B1234567890' where RowNo=1"});
    // Bytes with the line break: name 26 / 10, pattern 16 / 7, producer 14 / 6, bar code 9 / 4, batch 13 / 4.
    PrintOutStyle9(bill(10), QString(), QStringLiteral("XS3"));
    EXPECT_EQ(fontOf(1, "lMaterial_Name9", 0), 9);
    EXPECT_EQ(fontOf(1, "lMaterial_Name9", 1), 10);
    EXPECT_EQ(fontOf(1, "lMaterial_Pattern9", 0), 10);  // 14 bytes: below 16
    EXPECT_EQ(fontOf(1, "lCreate_Addr9", 0), 9);
    EXPECT_EQ(fontOf(1, "lValid_Date9", 0), 9);
    closePreviews();
    struct Case {
        bool a4;
        double name0, name1, pattern0, form0, maker0, maker1, batch0;
    };
    for (const Case& k : {Case{false, 7, 9, 7, 7, 7, 9, 9}, Case{true, 7, 9, 7, 7, 7, 9, 7}}) {
        PrintChoices c = bill(10);
        c.cbPrnA4 = k.a4;
        c.cbViewOutBar_No = true;
        PrintOutStyle10(c, QString(), QStringLiteral("XS3"));
        EXPECT_EQ(fontOf(1, "lMaterial_Name10", 0), k.name0) << k.a4;
        EXPECT_EQ(fontOf(1, "lMaterial_Name10", 1), k.name1) << k.a4;
        EXPECT_EQ(fontOf(1, "lMaterial_Pattern10", 0), k.pattern0) << k.a4;
        EXPECT_EQ(fontOf(1, "lMaterial_Pattern10", 1), 9) << k.a4;
        EXPECT_EQ(fontOf(1, "lReagentType_Name10", 0), k.form0) << k.a4;
        EXPECT_EQ(fontOf(1, "lReagentType_Name10", 1), 9) << k.a4;
        EXPECT_EQ(fontOf(1, "lCreate_Addr10", 0), k.maker0) << k.a4;
        EXPECT_EQ(fontOf(1, "lCreate_Addr10", 1), k.maker1) << k.a4;
        EXPECT_EQ(fontOf(1, "lBatch_No10", 0), k.batch0) << k.a4;
        EXPECT_EQ(fontOf(1, "lBatch_No10", 1), 9) << k.a4;
        closePreviews();
    }
}

// The dialog's styles 9 and 10 run their builders; an empty document (service lines only) prints
// one page of blank rows with zero totals.
TEST_F(RptFH1, DispatchAndEmptyDocument)
{
    write({"insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('FW1', '送货服务', '01', 'Y')"});
    salesOutDoc(QStringLiteral("XSFW"), {{"FW1", 1, 20}});
    StubbedBuilderCalls().clear();
    for (const char* style : {"样式九(含有效期)", "样式十(含批号、零售价)"}) {
        PrintChoices c = bill(10);
        c.Style = QString::fromUtf8(style);
        c.DocNo = QStringLiteral("XSFW");
        DispatchPrint(c, nullptr);
        ASSERT_NE(form(), nullptr) << style;
        EXPECT_EQ(pages().count(), 1);
        const bool ten = LastLayout()->Builder == QLatin1String("TZlVar.PrintOutStyle10");
        EXPECT_EQ(pages().texts(1, ten ? "lPerOut_Num10" : "lPerOut_Num9"), QStringList(10, QString()));
        EXPECT_EQ(pages().text(1, ten ? "lTotalSumNumOut4" : "lTotalSumNumOut3"), TMVarsFormat::FormatNum(0.0));
        closePreviews();
    }
    EXPECT_TRUE(StubbedBuilderCalls().isEmpty());
}

} // namespace PRADOMI_TEST_FILE
