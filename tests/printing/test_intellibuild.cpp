// The configurable sales-out layout built and printed: the layout written by its settings struct,
// "智能样式" from the print dialog, the page from millimetres in pixels at 3.7795, the columns
// placed left to right by name, hand-fed rows with blank filler rows, the page sums, and the
// checks that stop a layout before anything prints.
#include "builders_fixture.h"

#include <QPushButton>

#include "core/tmvars_format.h"
#include "printing/configurable/intellibuild.h"
#include "printing/dispatch/printdispatch.h"
#include "printing_fixture.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

class IntelliBuild : public BuilderTest {
protected:
    // The layout of a workstation without a settings file, with its title and tail note.
    static TIntelliSettings layout()
    {
        TIntelliSettings s = TIntelliSettings::noFileDefaults(QStringLiteral("商品"));
        s.Title = QStringLiteral("销售出库单");
        s.TailNote = QStringLiteral("货物当面点清");
        return s;
    }
    static TIntelliReport* form() { return TIntelliReport::Of(LastLayout()); }
    static PrintChoices outChoices()
    {
        PrintChoices c = choices(QStringLiteral("出库单"));
        c.Style = QStringLiteral("智能样式");
        return c;
    }
    // Builds the document; the print made (nullptr: nothing printed).
    TLayoutPrint* build(const TIntelliSettings& s, const QString& no)
    {
        closePreviews();
        return BuildIntelliReport(s, outChoices(), no);
    }
};

// The main road: the layout saved by the struct, "智能样式" chosen in the dialog of a 12-line
// sales-out: page 831 x 386 px, margins 8, 8, 42, 38, head 102 and tail 91 px, 5 rows a page, 3
// pages and 3 blank rows, "第1页/共3页", table 746 and title 751 wide, "质量" over "合格" on the
// filled rows only, each page its own subtotals; then "直接打印 F4" writes the PDF.
TEST_F(IntelliBuild, MainRoad)
{
    outDoc(QStringLiteral("XS100"), 12);
    ASSERT_TRUE(layout().save());
    PdfTestFont font;
    open(QStringLiteral("出库单"), QStringLiteral("XS100"), [&](TBeginPrint_F* d) {
        choose(d->eStyleOut, QStringLiteral("智能样式"));
        d->eRptMan->setText(QStringLiteral("张三"));
        d->btnOK->click();
        ASSERT_NE(form(), nullptr);
        ASSERT_EQ(previews().size(), 1);
        const TIntelliReport& f = *form();
        EXPECT_EQ(f.PageWidthPx, 831);
        EXPECT_EQ(f.PageLengthPx, 386);
        EXPECT_EQ((QList<int>{f.MarginPx[0], f.MarginPx[1], f.MarginPx[2], f.MarginPx[3]}), (QList<int>{8, 8, 42, 38}));
        EXPECT_EQ(f.HeadPx, 102);
        EXPECT_EQ(f.TailPx, 91);
        EXPECT_EQ(f.RowsPerPage, 5);
        EXPECT_EQ(f.PageCount, 3);
        EXPECT_EQ(f.BlankRows, 3);
        EXPECT_EQ(f.NextColLeft, 746);
        EXPECT_EQ(f.TitleWidthPx, 751);
        EXPECT_NEAR(pages().PageMm.width(), 831 / kIntelliPixelsPerMm, 1e-6);
        EXPECT_NEAR(pages().PageMm.height(), 386 / kIntelliPixelsPerMm, 1e-6);
        ASSERT_EQ(pages().count(), 3);

        EXPECT_EQ(pages().text(1, QStringLiteral("lPageCount")), QStringLiteral("第1页/共3页"));
        EXPECT_EQ(pages().text(3, QStringLiteral("lPageCount")), QStringLiteral("第3页/共3页"));
        EXPECT_EQ(pages().text(1, QStringLiteral("lRptTitle")), QStringLiteral("销售出库单"));
        EXPECT_EQ(pages().text(1, QStringLiteral("lClient_Name")), QStringLiteral("购货单位：仁和药房"));
        EXPECT_EQ(pages().text(1, QStringLiteral("lOutBase_No")), QStringLiteral("销售单号：XS100"));
        EXPECT_EQ(pages().text(1, QStringLiteral("lRptMan")), QStringLiteral("制表人：张三"));
        EXPECT_EQ(pages().text(1, QStringLiteral("cBCaption15")), QStringLiteral("质量"));
        EXPECT_EQ(pages().text(1, QStringLiteral("cMaterial_ID")), QStringLiteral("商品编号"));
        EXPECT_EQ(pages().texts(1, QStringLiteral("lBCaption15")), QStringList(5, QStringLiteral("合格")));
        EXPECT_EQ(pages().texts(3, QStringLiteral("lBCaption15")),
                  (QStringList{"合格", "合格", "", "", ""}));
        EXPECT_EQ(pages().texts(3, QStringLiteral("lBatch_No")), (QStringList{"P11", "P12", "", "", ""}));
        EXPECT_EQ(pages().texts(1, QStringLiteral("lPerOut_Num")), (QStringList{"1", "2", "3", "4", "5"}));
        // Subtotals of each page; the totals and capital words over all twelve lines.
        for (int page = 1; page <= 3; ++page) {
            double num = 0;
            for (int r = (page - 1) * 5; r < std::min(12, page * 5); ++r)
                num += r + 1;
            EXPECT_EQ(pages().text(page, QStringLiteral("lSumNum")), TMVarsFormat::FormatNum(num)) << page;
            EXPECT_EQ(pages().text(page, QStringLiteral("lSumAmt")), TMVarsFormat::FormatAmtPlain(num * 2)) << page;
        }
        EXPECT_EQ(pages().text(1, QStringLiteral("lTotalSumNum")), TMVarsFormat::FormatNum(78));
        EXPECT_EQ(pages().text(1, QStringLiteral("lTotalSumAmt")), TMVarsFormat::FormatAmtPlain(156));
        EXPECT_EQ(pages().text(1, QStringLiteral("lBigAmt")), TMVarsFormat::MoneyInCapitals(156));
        EXPECT_EQ(pages().text(1, QStringLiteral("lTail")), QStringLiteral("货物当面点清"));
        // The heading centred over its column, the separators at the column's right edge.
        const TReportItem* quality = LastLayout()->Report.item(QStringLiteral("cBCaption15"));
        const TReportItem* sep = LastLayout()->Report.item(QStringLiteral("sdBCaption15"));
        EXPECT_EQ(sep->Left, 1 + 50 + 100 + 25 + 70 + 100 + 30 + 40 + 50 + 70 + 90 + 50);
        EXPECT_EQ(quality->Left, sep->Left - 50 + 25 - std::floor(quality->Width / 2));
        writePng(QStringLiteral("intelli"));
        TDBVarUnit::DirectPrint = false;
        QFile::remove(pdfFile());
        d->btnPrint->click();
    });
    ASSERT_TRUE(QFile::exists(pdfFile()));
    const QString page1 = pdfPageText(1);
    for (const QString& expected : {QStringLiteral("第1页/共3页"), QStringLiteral("质量"), QStringLiteral("合格"),
                                    QStringLiteral("本页小计"), QStringLiteral("销售出库单")})
        EXPECT_TRUE(page1.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(page1);
}

// Rows a page by the row size, the margins subtracted: 6 at 7号字, 5 at 8号字 and 9号字, 4 at 10号字
// and 11号字; none chosen prints as 9号字; a page holding more than 127 rows keeps its count.
TEST_F(IntelliBuild, RowsPerPage)
{
    outDoc(QStringLiteral("XS101"), 3);
    struct Case {
        const char* size;
        const char* length;
        int rows, band, font;
    };
    for (const Case& k : {Case{"7号字", "102", 6, 26, 7}, Case{"8号字", "102", 5, 33, 8}, Case{"9号字", "102", 5, 35, 9},
                          Case{"10号字", "102", 4, 37, 10}, Case{"11号字", "102", 4, 41, 11}, Case{"", "102", 5, 35, 9},
                          Case{"7号字", "1000", 137, 26, 7}}) {
        SCOPED_TRACE(k.size);
        TIntelliSettings s = layout();
        s.RowHeight = QString::fromUtf8(k.size);
        s.PageLength = QString::fromLatin1(k.length);
        ASSERT_NE(build(s, QStringLiteral("XS101")), nullptr);
        EXPECT_EQ(IntelliRowsPerPage(s), k.rows);
        EXPECT_EQ(form()->RowsPerPage, k.rows);
        EXPECT_EQ(form()->BlankRows, k.rows - 3);
        EXPECT_EQ(form()->RowFontSize, k.font);
        EXPECT_EQ(LastLayout()->Report.band(QStringLiteral("DetailBand"))->Height, k.band);
        EXPECT_EQ(pages().count(), 1);
        EXPECT_EQ(pages().texts(1, QStringLiteral("lPerOut_Num")).size(), k.rows);
        EXPECT_EQ(fontOf(1, QStringLiteral("lPerOut_Num"), 0), k.font);
    }
}

// A box read as a whole number that holds none names the box, and a page without room for one row
// says so: nothing is built or printed.
TEST_F(IntelliBuild, RefusedLayouts)
{
    outDoc(QStringLiteral("XS102"), 3);
    struct Case {
        std::function<void(TIntelliSettings&)> change;
        const char* message;
    };
    const QList<Case> cases = {
        {[](TIntelliSettings& s) { s.PageWidth = QStringLiteral("12-3"); }, "纸宽不是整数，请重新设置！"},
        {[](TIntelliSettings& s) { s.PageLength.clear(); }, "纸长不是整数，请重新设置！"},
        {[](TIntelliSettings& s) { s.TailLength = QStringLiteral("-"); }, "表尾长不是整数，请重新设置！"},
        {[](TIntelliSettings& s) { s.RightMargin = QStringLiteral("1.5"); }, "右边距不是整数，请重新设置！"},
        {[](TIntelliSettings& s) { s.TitleTop = QStringLiteral("-"); }, "标题位置不是整数，请重新设置！"},
        {[](TIntelliSettings& s) { s.TailTop = QStringLiteral("a"); }, "尾注位置不是整数，请重新设置！"},
        {[](TIntelliSettings& s) { s.Body[2].Width.clear(); }, "第3列的列宽不是整数，请重新设置！"},
        {[](TIntelliSettings& s) { s.PageLength = QStringLiteral("60"); }, "纸长减去页边距、表头长和表尾长后放不下一行，请重新设置！"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        TIntelliSettings s = layout();
        k.change(s);
        const qsizetype made = KeptLayouts().size();
        msgs.clear();
        EXPECT_EQ(build(s, QStringLiteral("XS102")), nullptr);
        EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(k.message)});
        EXPECT_EQ(KeptLayouts().size(), made);
        EXPECT_TRUE(previews().isEmpty());
    }
    // A width of an empty column is not read; head positions that are no number count as 0.
    TIntelliSettings s = layout();
    s.Body[13].Width = QStringLiteral("x");
    s.Head[0].Left = QStringLiteral("x");
    msgs.clear();
    ASSERT_NE(build(s, QStringLiteral("XS102")), nullptr);
    EXPECT_TRUE(msgs.texts().isEmpty());
    EXPECT_EQ(LastLayout()->Report.item(QStringLiteral("lClient_Name"))->Left, 0);
}

// The build checks: page plans of 10 and 0 lines, pieces and loose units, prices left out, an item
// chosen twice, no quantity column, the title above the head area.
TEST_F(IntelliBuild, BuildChecks)
{
    outDoc(QStringLiteral("XS110"), 10);
    ASSERT_NE(build(layout(), QStringLiteral("XS110")), nullptr);
    EXPECT_EQ(pages().count(), 2);
    EXPECT_EQ(form()->BlankRows, 0);
    EXPECT_EQ(pages().text(2, QStringLiteral("lPageCount")), QStringLiteral("第2页/共2页"));

    // No lines at all: one page of 5 blank rows, the totals 0.
    ASSERT_NE(build(layout(), QStringLiteral("XS999")), nullptr);
    EXPECT_EQ(pages().count(), 1);
    EXPECT_EQ(form()->BlankRows, 5);
    EXPECT_EQ(pages().texts(1, QStringLiteral("lPerOut_Num")), QStringList(5, QString()));
    EXPECT_EQ(pages().texts(1, QStringLiteral("lBCaption15")), QStringList(5, QString()));
    EXPECT_EQ(pages().text(1, QStringLiteral("lTotalSumNum")), TMVarsFormat::FormatNum(0));
    EXPECT_EQ(pages().text(1, QStringLiteral("lTotalSumAmt")), TMVarsFormat::FormatAmtPlain(0));

    // −30 with 12 a pack: 2 pieces and 6 loose; without a pack both empty.
    salesOutDoc(QStringLiteral("XS111"), {{"M1", -30, 2}, {"M2", 5, 2}});
    write({"update aMaterial set Pack_Num=12 where Material_ID='M1'", "update aMaterial set Pack_Num=0 where Material_ID='M2'",
           "update aOutMemo set Co_Seller='赵六' where OutBase_No='XS111'"});
    TIntelliSettings s = layout();
    s.Body[12] = {QStringLiteral("件数"), QStringLiteral("件数"), QStringLiteral("30")};
    s.Body[13] = {QStringLiteral("零散数"), QStringLiteral("零散数"), QStringLiteral("30")};
    ASSERT_NE(build(s, QStringLiteral("XS111")), nullptr);
    EXPECT_EQ(pages().texts(1, QStringLiteral("lJian_Num")).mid(0, 2), (QStringList{"2", ""}));
    EXPECT_EQ(pages().texts(1, QStringLiteral("lOdd_Num")).mid(0, 2), (QStringList{"6", ""}));
    EXPECT_EQ(form()->NextColLeft, 806);

    // 业务员 in head entries 2 and 5 prints once, at entry 2 with its caption; 总金额 in entry 9.
    s = layout();
    s.Head[1] = {QStringLiteral("经办："), QStringLiteral("业务员"), QStringLiteral("120"), QStringLiteral("30")};
    s.Head[8] = {QStringLiteral("总金额："), QStringLiteral("总金额"), QStringLiteral("600"), QStringLiteral("54")};
    ASSERT_NE(build(s, QStringLiteral("XS111")), nullptr);
    EXPECT_EQ(pages().texts(1, QStringLiteral("lCo_Seller")), QStringList{QStringLiteral("经办：赵六")});
    const TReportItem* seller = LastLayout()->Report.item(QStringLiteral("lCo_Seller"));
    EXPECT_EQ(seller->Left, 120);
    EXPECT_EQ(seller->Top, 30);
    EXPECT_EQ(pages().text(1, QStringLiteral("l_SumAmt")), QStringLiteral("总金额：") + TMVarsFormat::FormatAmtPlain(-50));

    // Prices left out: prices, amounts, subtotals, totals, 总金额 and the words empty; quantities print.
    PrnInfor.NonePrice = true;
    ASSERT_NE(build(s, QStringLiteral("XS111")), nullptr);
    for (const char* name : {"lOut_UnitPrice", "lCurOut_Amt"})
        EXPECT_EQ(pages().texts(1, QString::fromLatin1(name)), QStringList(5, QString())) << name;
    for (const char* name : {"lSumAmt", "lTotalSumAmt", "lBigAmt"})
        EXPECT_EQ(pages().text(1, QString::fromLatin1(name)), QString()) << name;
    EXPECT_EQ(pages().text(1, QStringLiteral("l_SumAmt")), QStringLiteral("总金额："));
    EXPECT_EQ(pages().texts(1, QStringLiteral("lPerOut_Num")).mid(0, 2), (QStringList{"-30", "5"}));
    PrnInfor.NonePrice = false;

    // No quantity column: no subtotal or total prints; the title 5 px above the head area.
    s = layout();
    s.Body[5] = {};
    ASSERT_NE(build(s, QStringLiteral("XS111")), nullptr);
    for (const char* name : {"lSumNum", "lTotalSumNum", "lSumAmt", "lTotalSumAmt"}) {
        const TDrawOp* o = op(1, QString::fromLatin1(name));
        EXPECT_TRUE(!o || !o->Drawn) << name;
    }
    const TDrawOp* title = op(1, QStringLiteral("lRptTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->Box.top(), (8 - 5) / kIntelliPixelsPerMm, 0.01);
}

// "智能样式" without right B2 shows the refusal only; with it the dispatch builds the stored layout.
TEST_F(IntelliBuild, DispatchedByStyle)
{
    outDoc(QStringLiteral("XS120"), 2);
    ASSERT_TRUE(layout().save());
    PrintChoices c = outChoices();
    c.DocNo = QStringLiteral("XS120");
    DispatchPrint(c);
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(LastLayout()->DocNo, QStringLiteral("XS120"));
    EXPECT_EQ(pages().text(1, QStringLiteral("lPageCount")), QStringLiteral("第1页/共1页"));
    EXPECT_TRUE(StubbedBuilderCalls().isEmpty());
}

} // namespace PRADOMI_TEST_FILE
