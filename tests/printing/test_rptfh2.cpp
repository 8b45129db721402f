// The hand-fed builders of TRpt_FH2_F: pages of n rows with blank filler rows, page subtotals and
// document totals, the per-page length tables and their fit, paper saving, continuous paper.
#include "builders_fixture.h"

#include "core/prninfor.h"
#include "core/tmvars_format.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

class RptFH2 : public BuilderTest {};

const QString kAuditorSql = QStringLiteral(" select * from V_aAuditor where 1=1 ");

// Stock-in 5, 12 lines at 5 rows: 110 mm, pages of 5, 5 and 2 lines plus 3 blank rows, each
// footer its page's subtotals, the totals and capital words of the whole document.
TEST_F(RptFH2, StockInStyle5Pages)
{
    stockInDoc(QStringLiteral("RK12"), 12);
    PrintChoices c = choices();
    c.eRowCount_Max = QStringLiteral("5");
    PrintInStyle5(c, kAuditorSql, QStringLiteral("RK12"));
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(lengthMm(), 110);
    ASSERT_EQ(pages().count(), 3);
    // Ordered by goods: M8 and M9 (quantities 8 and 9) fill the last page.
    EXPECT_EQ(pages().texts(3, "lIn_Num"), (QStringList{"8", "9", "", "", ""}));
    QStringList subtotals;
    for (int i = 1; i <= 3; ++i)
        subtotals << pages().text(i, "QRLabel17");
    EXPECT_EQ(subtotals.last(), QStringLiteral("17"));
    EXPECT_EQ(pages().text(3, "QRLabel18"), QStringLiteral("42.50"));
    double all = 0;
    for (const QString& s : subtotals)
        all += s.toDouble();
    EXPECT_EQ(all, 78);
    EXPECT_EQ(pages().text(3, "lTotalSumNumIn"), QStringLiteral("78"));
    EXPECT_EQ(pages().text(1, "lTotalSumAmtIn"), QStringLiteral("195.00"));
    EXPECT_EQ(pages().text(2, "lInBigAmt"), TMVarsFormat::MoneyInCapitals(195));
    EXPECT_EQ(pages().text(1, "QRSysData1"), QStringLiteral("第 1 页 / 共 3 页"));
    EXPECT_EQ(pages().text(1, "lTitleIn"), QStringLiteral("本店入库清单"));  // T2
    EXPECT_EQ(pages().text(1, "lSupplier"), QStringLiteral("供应商名称：华东医药"));
    EXPECT_EQ(pages().text(1, "lPost_Addr") + pages().text(1, "llinkMan_Name") + pages().text(1, "lTel"),
              QStringLiteral("供应商地址：杭州文三路联系人：王五联系电话：0571-1234"));
    closePreviews();

    PrnInfor.NonePrice = true;
    PrintInStyle5(c, kAuditorSql, QStringLiteral("RK12"));
    EXPECT_EQ(pages().text(1, "QRLabel18") + pages().text(1, "lTotalSumAmtIn") + pages().text(1, "lInBigAmt") +
                  pages().text(1, "lUnit_Price"),
              QString());
    EXPECT_EQ(pages().text(1, "lTotalSumNumIn"), QStringLiteral("78"));
}

// Every entry of both per-page tables keeps its length and holds its n rows; 14, 15 and 16 have no
// entry: the design page (140 mm, never lengthened) holds 9 stock-in rows and 10 sales-out rows.
TEST_F(RptFH2, PerPageTables)
{
    stockInDoc(QStringLiteral("RK40"), 40);
    salesOutDoc(QStringLiteral("XS40"), [] {
        QList<OutLine> l;
        static const char* goods[] = {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9"};
        for (int i = 0; i < 40; ++i)
            l.append({goods[i % 9], double(i + 1), 1.5 + i});
        return l;
    }());
    struct Case {
        int n;
        double in, out;  // lengths of stock-in 5 and sales-out 12
        int inRows, outRows;  // rows on page 1
    };
    const QList<Case> cases = {{2, 91, 91, 2, 2},      {3, 97, 97, 3, 3},      {4, 104, 103, 4, 4},   {5, 110, 109, 5, 5},
                               {6, 117, 116, 6, 6},    {7, 124, 122, 7, 7},    {8, 130, 128, 8, 8},   {10, 142, 140, 10, 10},
                               {14, 140, 140, 9, 10},  {15, 140, 140, 9, 10},  {16, 140, 140, 9, 10}, {17, 187, 182, 17, 17}};
    for (const Case& k : cases) {
        PrintChoices c = choices();
        c.eRowCount_Max = QString::number(k.n);
        PrintInStyle5(c, kAuditorSql, QStringLiteral("RK40"));
        EXPECT_EQ(lengthMm(), k.in) << k.n;
        EXPECT_EQ(pages().count(), (40 + k.inRows - 1) / k.inRows) << k.n;
        EXPECT_EQ(pages().texts(1, "lIn_Num").size(), k.inRows) << k.n;
        closePreviews();
        c.eType = QStringLiteral("出库单");
        PrintOutStyle12(c, QString(), QStringLiteral("XS40"));
        EXPECT_EQ(lengthMm(), k.out) << k.n;
        EXPECT_EQ(pages().count(), (40 + k.outRows - 1) / k.outRows) << k.n;
        EXPECT_EQ(pages().texts(1, "lPerOut_Num").size(), k.outRows) << k.n;
        closePreviews();
    }
}

// Rows per page outside 2-17 stop before anything is made, with a message.
TEST_F(RptFH2, RowsPerPageOutOfRange)
{
    stockInDoc(QStringLiteral("RK3"), 3);
    for (const char* rows : {"0", "abc", "1", "18"}) {
        const int made = int(KeptLayouts().size());
        msgs.clear();
        PrintChoices c = choices();
        c.eRowCount_Max = QString::fromLatin1(rows);
        PrintInStyle5(c, kAuditorSql, QStringLiteral("RK3"));
        EXPECT_EQ(int(KeptLayouts().size()), made) << rows;
        EXPECT_EQ(msgs.last(), QStringLiteral("每页最大行数应在2到17之间，请重新设置！")) << rows;
        EXPECT_TRUE(previews().isEmpty());
    }
}

// Sales-out 12: paper saving prints 10 rows on the 140 mm page; the contact and seller labels.
TEST_F(RptFH2, SalesOutStyle12)
{
    QList<QByteArray> keep;
    QList<OutLine> stable;
    for (int i = 0; i < 12; ++i) {
        keep << QByteArray("M") + QByteArray::number(i % 9 + 1);
    }
    for (int i = 0; i < 12; ++i)
        stable.append({keep[i].constData(), 1, 2.0 + i});
    salesOutDoc(QStringLiteral("XS12"), stable);
    PrintChoices c = choices(QStringLiteral("出库单"));
    c.cbMaxPrnRow = false;
    c.cbLessPaper = true;
    SysPara.ViewSeller = QStringLiteral("Y");
    PrintOutStyle12(c, QString(), QStringLiteral("XS12"));
    EXPECT_EQ(lengthMm(), 140);
    ASSERT_EQ(pages().count(), 2);
    EXPECT_EQ(pages().texts(1, "lPerOut_Num").size(), 10);
    EXPECT_EQ(pages().texts(2, "lPerOut_Num"), (QStringList{"1", "1", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(pages().text(1, "llinkMan_Name_C"), QStringLiteral("联系人：李四"));
    EXPECT_EQ(pages().text(1, "lCo_Seller"), QStringLiteral("业务员："));
    EXPECT_EQ(pages().text(1, "lTitleOut"), QStringLiteral("本店销售清单"));  // T1
    EXPECT_EQ(pages().text(2, "QRSysData3"), QStringLiteral("第 2 页 / 共 2 页"));
}

// A long name on row 3 prints at size 9 from there to the end of the document.
TEST_F(RptFH2, LongNameKeepsSmallFont)
{
    stockInDoc(QStringLiteral("RK6"), 6);
    write({"update aMaterial set Material_Name='一二三四五六七八九十一' where Material_ID='M3'"});
    PrintChoices c = choices();
    c.eRowCount_Max = QStringLiteral("10");
    PrintInStyle5(c, kAuditorSql, QStringLiteral("RK6"));
    QList<double> sizes;
    for (const TDrawOp& o : pages().Pages.first().Ops)
        if (o.Name == QLatin1String("lMaterial_Name1") && !o.Text.isEmpty())
            sizes << o.Size;
    EXPECT_EQ(sizes, (QList<double>{10, 10, 9, 9, 9, 9}));
}

// Continuous paper: one page within the cap; beyond it 2 pages and the subtotal labels moved out.
TEST_F(RptFH2, ContinuousPaper)
{
    stockInDoc(QStringLiteral("RK7"), 7);
    stockInDoc(QStringLiteral("RK400"), 400, 1000);
    PrintChoices c = choices();
    c.cbMaxPrnRow = false;
    c.cbLinkPage = true;
    PrintInStyle5(c, kAuditorSql, QStringLiteral("RK7"));
    EXPECT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().texts(1, "lIn_Num").size(), 7);
    EXPECT_TRUE(op(1, "QRLabel17")->Drawn);
    closePreviews();
    PrintInStyle5(c, kAuditorSql, QStringLiteral("RK400"));
    EXPECT_EQ(lengthMm(), 2311);
    EXPECT_EQ(LastLayout()->State.PageCount, 2);
    const TDrawOp* sub = nullptr;
    for (int p = 1; p <= pages().count() && !sub; ++p)
        sub = op(p, "QRLabel17");
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->Drawn);
    EXPECT_EQ(pages().text(pages().count(), "lTotalSumNumIn"), TMVarsFormat::FormatNum(400 * 401 / 2));
}

// Stock-in 6 with paper saving: 7 lines on one page, the footer right after the last line; the
// page ends up Custom and portrait, 297 x 210.
TEST_F(RptFH2, StockInStyle6PaperSaving)
{
    stockInDoc(QStringLiteral("RK7"), 7);
    PrnInfor.LessPaper = true;
    PrintChoices c = choices();
    c.cbMaxPrnRow = false;
    c.cbLessPaper = true;
    PrintInStyle6(c, kAuditorSql, QStringLiteral("RK7"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().texts(1, "lIn_Num2").size(), 7);
    double lastRow = 0;
    for (const TDrawOp& o : pages().Pages.first().Ops)
        if (o.Name == QLatin1String("lIn_Num2"))
            lastRow = o.Box.bottom();
    EXPECT_LT(op(1, "QRLabel24")->Box.top() - lastRow, 2.0);
    const TPageSetup& page = LastLayout()->Report.Def.Page;
    EXPECT_EQ(page.PaperSize, paper::Custom);
    EXPECT_FALSE(page.Landscape);
    EXPECT_EQ(page.WidthMm, 297);
    EXPECT_EQ(page.LengthMm, 210);
    EXPECT_EQ(pages().text(1, "lAttention"), QStringLiteral("以下商品经质量检查验收合格，请办理入库手续"));
}

// Stock-in 7 shows Pre_JobPrice unless ViewPreRetailPrice; row numbers "001".
TEST_F(RptFH2, StockInStyle7)
{
    stockInDoc(QStringLiteral("RK2"), 2);
    PrintInStyle7(choices(), kAuditorSql, QStringLiteral("RK2"));
    EXPECT_EQ(pages().texts(1, "lRecNop").mid(0, 3), (QStringList{"001", "002", ""}));
    EXPECT_EQ(pages().texts(1, "lPre_RetailPricep").mid(0, 2), (QStringList{"8.00", "8.00"}));
    closePreviews();
    SysPara.ViewPreRetailPrice = QStringLiteral("Y");
    PrintInStyle7(choices(), kAuditorSql, QStringLiteral("RK2"));
    EXPECT_EQ(pages().texts(1, "lPre_RetailPricep").mid(0, 2), (QStringList{"9.00", "9.00"}));
}

// The supplier sales sheet: the declaration only in the medicine editions, "另注" always.
TEST_F(RptFH2, SupplierSalesDeclaration)
{
    stockInDoc(QStringLiteral("RK2"), 2);
    for (char edition : {'1', '3', '5', '0', '4'}) {
        SysPara.EditionNo = edition;
        PrintSupplierSales(choices(), kAuditorSql, QStringLiteral("RK2"));
        const bool medicine = edition == '1' || edition == '3' || edition == '5';
        EXPECT_EQ(op(1, "lInRemark1s")->Drawn, medicine) << edition;
        EXPECT_TRUE(op(1, "lPost_Addr1s")->Drawn);
        EXPECT_EQ(pages().text(1, "lPost_Addr1s"), QStringLiteral("另注：本公司所销降价促销产品概不退货！"));
        EXPECT_EQ(pages().text(1, "lSupplier1s"), QStringLiteral("销往单位：本店"));
        EXPECT_EQ(pages().text(1, "lTotalPageCount"), QStringLiteral("/ 共 1 页"));
        EXPECT_EQ(LastLayout()->Report.Def.Title, QStringLiteral("入库清单销售单"));
        closePreviews();
    }
}

} // namespace PRADOMI_TEST_FILE
