// Stock-in style 4 on the layout form TRptStat7_F (QuickRepIn, 220 x 140 mm): six hand-fed rows a
// page with blank rows filling the last, the page-sum pass, continuous paper, the buyer rule, the
// supplier and own-unit blocks, right B2, and printing from the preview.
#include "builders_fixture.h"
#include "printing_fixture.h"

#include <QFile>

#include "core/tmvars_format.h"
#include "printing/builders/trptstat7_f.h"
#include "printing/dispatch/printdispatch.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/qtprint.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

const QString kInSql = QStringLiteral(" select * from V_aAuditor where 1=1 ");

class RptStat7 : public BuilderTest {
protected:
    // A stock-in of n lines in aOrder_ID order (the reverse of List_No), the document's own texts.
    void inDoc(const QString& no, int lines)
    {
        stockInDoc(no, lines);
        write({QStringLiteral("update aAuditor set aOrder_ID=1000-List_No, In_Name='钱七', Buy_Man='采购甲', "
                              "InRemark='月初进货' where InWare_No='%1'")
                   .arg(no)});
    }
    static TRptStat7_F* form() { return TRptStat7_F::Of(LastLayout()); }
    static TReportItem* item(const char* name) { return LastLayout()->Report.item(QString::fromLatin1(name)); }
    static QStringList column(int page, int k) { return pages().texts(page, QStringLiteral("lInCell%1").arg(k)); }
    static QString text(int page, const char* name) { return pages().text(page, QString::fromLatin1(name)); }
};

// Cut paper as one table: 8 lines on 2 pages of 6 (the second 2 lines and 4 blank rows), 6 lines
// on one page without blank rows, none on one page of 6 blank rows; each page its number, the
// filler's page count, the totals over every line on the design length of 140 mm.
TEST_F(RptStat7, SixRowsAPage)
{
    struct Case {
        const char* no;
        int lines, pages, lastFilled;
    };
    for (const Case& k : {Case{"RK8", 8, 2, 2}, Case{"RK6", 6, 1, 6}, Case{"NONE", 0, 1, 0}}) {
        SCOPED_TRACE(k.no);
        if (k.lines > 0)
            inDoc(QString::fromLatin1(k.no), k.lines);
        PrintInStyle4(choices(), kInSql, QString::fromLatin1(k.no));
        ASSERT_NE(form(), nullptr);
        EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepIn"));
        EXPECT_EQ(lengthMm(), 140);
        EXPECT_EQ(LastLayout()->State, (THandPageState{6, k.pages, k.lines == 0 ? 6 : (6 - k.lines % 6) % 6}));
        ASSERT_EQ(pages().count(), k.pages);
        const QStringList last = column(k.pages, 4);
        ASSERT_EQ(last.size(), 6);
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(last[r].isEmpty(), r >= k.lastFilled) << r;
        for (int c = 1; c <= 7; ++c)
            EXPECT_EQ(column(k.pages, c).mid(k.lastFilled), QStringList(6 - k.lastFilled, QString())) << c;
        double num = 0, amt = 0;
        for (int page = 1; page <= k.pages; ++page) {
            EXPECT_EQ(text(page, "QRSysData2"), QStringLiteral("第 %1 页").arg(page));
            EXPECT_EQ(text(page, "lInPageCount"), QStringLiteral("/ 共 %1 页").arg(k.pages));
        }
        for (int r = 0; r < k.lines; ++r) {
            num += r + 1;
            amt += (r + 1) * 2.5;
        }
        EXPECT_EQ(text(k.pages, "lTotalSumNumIn"), TMVarsFormat::FormatNum(num));
        EXPECT_EQ(text(k.pages, "lTotalSumAmtIn"), TMVarsFormat::FormatAmt(amt));
        EXPECT_EQ(text(k.pages, "lInBigAmt"), TMVarsFormat::MoneyInCapitals(amt));
        if (k.lines == 8) {
            // aOrder_ID order: the last line written first.
            EXPECT_EQ(column(1, 4).first(), QStringLiteral("8"));
            EXPECT_EQ(column(2, 4).mid(0, 2), (QStringList{"2", "1"}));
            writePng(QStringLiteral("stockin-style4"));
        }
        closePreviews();
    }
}

// Header and footer texts, the rows' values, the supplier and own-unit blocks and the buyer rule
// (Buy_Man under ViewBuyMan; else the supplier's S_Seller, moved out of the page when empty); the
// texts of each page of the printed PDF; without prices every price, amount and capital word empty.
TEST_F(RptStat7, CaptionsBlocksAndBuyer)
{
    inDoc(QStringLiteral("RK8"), 8);
    write({"update cSupplierCom set Fax='0571-4321', Provider_Bank='工商银行文三支行', Bank_AccNo='1202-0001', "
           "S_Seller='孙业务' where SupplierCom_ID='S1'",
           "update cComUnit set ComUnit_Name='杭州本店', Client_Bank='建设银行延安支行', Bank_AccNo='3301-0002' "
           "where ComUnit_ID='01'",
           "update aMaterial set Material_Name='复方甘草酸苷片薄膜衣片' where Material_ID='M8'"});
    SysPara.ViewBuyMan = QStringLiteral("Y");
    PdfTestFont font;
    TDBVarUnit::DirectPrint = true;
    PrintInStyle4(choices(), kInSql, QStringLiteral("RK8"));
    TDBVarUnit::DirectPrint = false;
    ASSERT_NE(form(), nullptr);
    const QList<QPair<const char*, const char*>> expected = {
        {"lTitleIn", "入库清单"},
        {"lIn_Date", "入库日期：2026-12-14"},
        {"lInWare_No", "入库单号：RK8"},
        {"lS_Seller", "采购员：采购甲"},
        {"lSupplierCom_Name", "华东医药"},
        {"lsTel", "0571-1234"},
        {"lsFax", "传真：0571-4321"},
        {"lsPost_Addr", "杭州文三路"},
        {"lProvider_Bank", "工商银行文三支行"},
        {"lsBank_AccNo", "1202-0001"},
        {"lNameIn", "商品名称"},
        {"lInRemark", "月初进货"},
        {"lComUnit_Name", "杭州本店"},
        {"lPost_Addr", "杭州延安路"},
        {"lTelOut2", "0571-9999"},
        {"llClient_Bank", "建设银行延安支行"},
        {"llBank_AccNo", "3301-0002"},
        {"lRptManIn", "制单人：张三"},
        {"lIn_Name", "经办人：钱七"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(text(1, name), QString::fromUtf8(value)) << name;
    // The first row (line 8): name, pattern, unit, quantity, price, amount, remark; a name
    // over 20 bytes at 10 pt, the next row at 11 again.
    QStringList first;
    for (int c = 1; c <= 7; ++c)
        first << column(1, c).first();
    EXPECT_EQ(first, (QStringList{"复方甘草酸苷片薄膜衣片", "规格8", "盒", "8", TMVarsFormat::FormatAmt(2.5),
                                  TMVarsFormat::FormatAmt(20), "备注8"}));
    EXPECT_EQ(fontOf(1, QStringLiteral("lInCell1"), 0), 10);
    EXPECT_EQ(fontOf(1, QStringLiteral("lInCell1"), 1), 11);
    EXPECT_EQ(fontOf(1, QStringLiteral("lInCell7"), 0), 10);
    // The PDF, page by page.
    ASSERT_TRUE(QFile::exists(pdfFile()));
    const QString page1 = pdfPageText(1), page2 = pdfPageText(2);
    for (const char* s : {"入库清单", "入库单号：RK8", "采购员：采购甲", "华东医药", "传真：0571-4321", "商品名称", "金额合计",
                          "第1页", "/共2页", "杭州本店", "制单人：张三", "经办人：钱七", "审核人：", "收货人："})
        EXPECT_TRUE(page1.contains(QString::fromUtf8(s))) << s << "\n" << qPrintable(page1);
    for (const char* s : {"第2页", "/共2页", "合计", "价税合计", "36"})
        EXPECT_TRUE(page2.contains(QString::fromUtf8(s))) << s << "\n" << qPrintable(page2);
    EXPECT_TRUE(page2.contains(TMVarsFormat::MoneyInCapitals(90)));
    EXPECT_TRUE(pdfPageText(3).trimmed().isEmpty());

    // The supplier's salesman without ViewBuyMan; an empty one moves out of the page.
    SysPara.ViewBuyMan = QStringLiteral("N");
    PrintInStyle4(choices(), kInSql, QStringLiteral("RK8"));
    EXPECT_EQ(text(1, "lS_Seller"), QStringLiteral("采购员：孙业务"));
    EXPECT_GE(item("lS_Seller")->Left, 0);
    closePreviews();
    write({"update cSupplierCom set S_Seller='' where SupplierCom_ID='S1'"});
    PrnInfor.NonePrice = true;
    PrintInStyle4(choices(), kInSql, QStringLiteral("RK8"));
    EXPECT_EQ(item("lS_Seller")->Left, -1000);
    for (int c : {5, 6})
        EXPECT_EQ(column(1, c).join(QString()), QString()) << c;
    for (const char* amount : {"lTotalSumAmtIn", "lInBigAmt"})
        EXPECT_EQ(text(2, amount), QString()) << amount;
    EXPECT_EQ(text(2, "lTotalSumNumIn"), QStringLiteral("36"));
}

// Continuous paper: one page as long as its rows (header printed once as the title, footer once as
// the summary); capped at MaxPageLen the page count reads 2 and no label is hidden.
TEST_F(RptStat7, ContinuousPaper)
{
    inDoc(QStringLiteral("RK8"), 8);
    PrintChoices c = choices();
    c.cbLinkPage = true;
    PrintInStyle4(c, kInSql, QStringLiteral("RK8"));
    ASSERT_NE(form(), nullptr);
    // ((8 + 1) x 25 + 148 + 172) / 3.77 = 144.6 -> 145, + 5 + 10 + 8.
    EXPECT_EQ(lengthMm(), 168);
    EXPECT_FALSE(LastLayout()->Capped);
    EXPECT_EQ(LastLayout()->Report.band(QStringLiteral("QRBand11"))->Kind, BandKind::Title);
    EXPECT_EQ(LastLayout()->Report.band(QStringLiteral("PageFooterBandIn"))->Kind, BandKind::Summary);
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(column(1, 4).size(), 8);
    EXPECT_EQ(text(1, "lInPageCount"), QStringLiteral("/ 共 1 页"));
    EXPECT_EQ(text(1, "lTotalSumNumIn"), QStringLiteral("36"));
    closePreviews();
    // An empty document: one page without rows.
    PrintInStyle4(c, kInSql, QStringLiteral("NONE"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_TRUE(column(1, 4).isEmpty());
    EXPECT_EQ(text(1, "lInPageCount"), QStringLiteral("/ 共 1 页"));
    closePreviews();

    PrnInfor.MaxPageLen = 150;
    PrintInStyle4(c, kInSql, QStringLiteral("RK8"));
    EXPECT_EQ(lengthMm(), 150);
    EXPECT_TRUE(LastLayout()->Capped);
    EXPECT_EQ(form()->PageCount, 2);
    ASSERT_EQ(pages().count(), 2);
    EXPECT_EQ(text(2, "lInPageCount"), QStringLiteral("/ 共 2 页"));
    QStringList rows;
    for (int page = 1; page <= pages().count(); ++page)
        rows += column(page, 4);
    EXPECT_EQ(rows.size(), 8);
    for (const char* shown : {"lTotalSumNumIn", "lTotalSumAmtIn", "lInBigAmt", "lInPageCount"})
        EXPECT_GE(item(shown)->Left, 0) << shown;
    EXPECT_EQ(text(pages().count(), "lTotalSumNumIn"), QStringLiteral("36"));
}

// Right B2 through the dispatch: B1 without B2 gets the refusal for style 4 while style 1 prints;
// B2 without B1 prints style 4 only.
TEST_F(RptStat7, RightB2)
{
    inDoc(QStringLiteral("RK3"), 3);
    PrintChoices c = choices();
    c.BaseSql = kInSql;
    c.DocNo = QStringLiteral("RK3");
    struct Case {
        const char* right;
        const char* style;
        bool prints;
    };
    for (const Case& k : {Case{"B1", "样式四", false}, Case{"B1", "样式一", true}, Case{"B2", "样式四", true},
                          Case{"B2", "样式一", false}}) {
        SCOPED_TRACE(std::string(k.right) + " " + k.style);
        ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QString::fromLatin1(k.right)}));
        closePreviews();
        msgs.clear();
        const int made = int(KeptLayouts().size());
        c.Style = QString::fromUtf8(k.style);
        DispatchPrint(c);
        EXPECT_EQ(int(KeptLayouts().size()), made + (k.prints ? 1 : 0));
        EXPECT_EQ(previews().size(), k.prints ? 1 : 0);
        EXPECT_EQ(msgs.texts(), k.prints ? QStringList() : QStringList{"权限不够，请与超级管理员联系！"});
        if (k.prints && QLatin1String(k.style) == QLatin1String("样式四"))
            EXPECT_NE(form(), nullptr);
    }
}

// Printing from the preview prints the pages previewed, blank rows included, each time; a new
// rendering of the same report feeds its blank rows again.
TEST_F(RptStat7, PreviewPrintsThePagesPreviewed)
{
    inDoc(QStringLiteral("RK8"), 8);
    PdfTestFont font;
    PrintInStyle4(choices(), kInSql, QStringLiteral("RK8"));
    ASSERT_EQ(previews().size(), 1);
    TPreview_F* w = previews().first();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("入库清单"));
    w->Printer()->setOutputFormat(QPrinter::PdfFormat);
    w->Printer()->setOutputFileName(pdfFile());
    for (int pass = 0; pass < 2; ++pass) {
        QFile::remove(pdfFile());
        FormDriver(w).click("SpeedButtonF4");
        ASSERT_TRUE(QFile::exists(pdfFile())) << pass;
        EXPECT_TRUE(pdfPageText(2).contains(QStringLiteral("第2页"))) << pass;
        EXPECT_TRUE(pdfPageText(3).trimmed().isEmpty()) << pass;
    }
    LastLayout()->Report.Prepare();
    ASSERT_EQ(pages().count(), 2);
    EXPECT_EQ(column(2, 4), (QStringList{"2", "1", "", "", "", ""}));
}

} // namespace PRADOMI_TEST_FILE
