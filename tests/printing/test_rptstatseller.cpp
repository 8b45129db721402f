// The salesman sales memo ("业务员销售明细表", QuickRepSell): the salesman's sales-out lines grouped by
// unit, goods, client, date and prices; groups that cancel out left out on request; audited lines
// only under NeedAudit; the caller's conditions and the salesman bound; a refused statement shows
// only its error.
#include "builders_fixture.h"

#include "core/hooks/reports.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/builders/trptstatseller_f.h"
#include "printing_fixture.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

class RptStatSeller : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        SysPara.SellerTitle = QStringLiteral("业务员");
        SysPara.NeedAudit = QStringLiteral("N");
    }

    struct MemoLine {
        const char* goods;
        const char* client;
        double num;
        double retail = 12;
        double agio = 90;
        double price = 10.8;
        const char* seller = "王五";
        const char* audit = "V";
        const char* unit = "01";
    };
    // Sales-out lines of one document, as the form saves them (Order_ID and RowNo in turn).
    void memoLines(const QString& no, const QList<MemoLine>& lines)
    {
        QStringList sql;
        for (const MemoLine& l : lines)
            sql << QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, PerOut_Num, "
                                  "Out_UnitPrice, Retail_Price, Out_Agio, oBillType_ID, oBizType_ID, OStorePos_ID, Client_ID2, "
                                  "Client_Name, Co_Seller, Audit_State) values ('%1', %2, '%3', %2, '2026-12-14', '%4', %5, %6, %7, "
                                  "%8, 1, 2, 1, 'C1', '%9', '%10', '%11')")
                       .arg(QLatin1String(l.unit)).arg(++m_order).arg(no, QLatin1String(l.goods)).arg(l.num).arg(l.price)
                       .arg(l.retail).arg(l.agio).arg(QString::fromUtf8(l.client), QString::fromUtf8(l.seller).replace(QLatin1Char('\''), QStringLiteral("''")),
                            QLatin1String(l.audit));
        write(sql);
    }
    static hooks::reports::SellerSalesMemo memo(bool onlyNonZero = true, const QString& seller = QStringLiteral("王五"))
    {
        hooks::reports::SellerSalesMemo m;
        m.period = QStringLiteral("2026-12-01 至 2026-12-31");
        m.maker = QStringLiteral("张三");
        m.reportDate = QStringLiteral("2026-12-14");
        m.conditions = QStringLiteral(" and a.ComUnit_ID=? ");
        m.values = {QStringLiteral("01")};
        m.seller = seller;
        m.onlyNonZero = onlyNonZero;
        return m;
    }
    static QStringList column(const char* cell) { return pages().texts(1, QStringLiteral("Sell") + QString::fromLatin1(cell)); }

    int m_order = 700;
};

// Two lines of one goods, client, date and prices make one row with the summed quantity and
// amounts; another client's line its own row; the heading, the sums and " / 共 1 页"; the other
// unit's and the other salesman's lines stay out. Through the hook the printing library sets.
TEST_F(RptStatSeller, MergedRowsCaptionsAndSums)
{
    memoLines(QStringLiteral("XS1"), {{"M1", "仁和药房", 2}, {"M1", "仁和药房", 3}, {"M2", "同仁堂", 1, 20, 100, 20},
                                      {"M1", "仁和药房", 7, 12, 90, 10.8, "王五", "V", "02"},
                                      {"M1", "仁和药房", 9, 12, 90, 10.8, "赵六"}});
    PdfTestFont font;
    ASSERT_TRUE(hooks::reports::PrintSellerSalesMemo.isSet());
    hooks::reports::PrintSellerSalesMemo(memo());
    ASSERT_EQ(previews().size(), 1);
    const TLayoutPrint& p = *LastLayout();
    EXPECT_EQ(p.Report.Def.Name, QStringLiteral("QuickRepSell"));
    EXPECT_EQ(p.Report.Def.Page.WidthMm, 210);
    EXPECT_EQ(p.Report.Def.Page.LengthMm, 297);
    ASSERT_EQ(p.Rows.count(), 2);
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(column("xh"), (QStringList{"1", "2"}));
    EXPECT_EQ(column("Material_Name"), (QStringList{QStringLiteral("商品1"), QStringLiteral("商品2")}));
    EXPECT_EQ(column("Client_Name"), (QStringList{QStringLiteral("仁和药房"), QStringLiteral("同仁堂")}));
    EXPECT_EQ(column("PerOut_Num"), (QStringList{"5", "1"}));
    EXPECT_EQ(column("Retail_Price"), (QStringList{"12.00", "20.00"}));
    EXPECT_EQ(column("Sell_Amt"), (QStringList{"60.00", "20.00"}));
    EXPECT_EQ(column("Out_Agio"), (QStringList{"90", "100"}));
    EXPECT_EQ(column("CurOut_Amt"), (QStringList{"54.00", "20.00"}));
    EXPECT_EQ(pages().text(1, "lSumPerOut_Num3"), QStringLiteral("6"));
    EXPECT_EQ(pages().text(1, "lSumSell_Amt3"), QStringLiteral("80.00"));
    EXPECT_EQ(pages().text(1, "lSumCurOut_Amt3"), QStringLiteral("74.00"));
    EXPECT_EQ(pages().text(1, "lTitle3"), QStringLiteral("业务员销售明细表"));
    EXPECT_EQ(pages().text(1, "lC_Seller"), QStringLiteral("业务员：王五"));
    EXPECT_EQ(pages().text(1, "lComName3"), QStringLiteral("单位名称：") + TDBVarUnit::CurComUnit_Name);
    EXPECT_EQ(pages().text(1, "lDate3"), QStringLiteral("2026-12-01 至 2026-12-31"));
    EXPECT_EQ(pages().text(1, "lRptMan3"), QStringLiteral("制表人：张三"));
    EXPECT_EQ(pages().text(1, "lRptDate3"), QStringLiteral("制表日期：2026-12-14"));
    EXPECT_EQ(pages().text(1, "lTolPage3"), QStringLiteral(" / 共 1 页"));
    EXPECT_EQ(pages().text(1, "lSellGoodsTitle"), QStringLiteral("商品名称"));
    EXPECT_TRUE(msgs.texts().isEmpty());
    writePng(QStringLiteral("sellermemo"));
    const QString pdf = tmp.filePath(QStringLiteral("memo.pdf"));
    QString error;
    ASSERT_TRUE(writePdf(pages(), pdf, error)) << qPrintable(error);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString page1 = QString::fromUtf8(text.readAllStandardOutput()).remove(QLatin1Char(' '));
    for (const QString& expected : {QStringLiteral("业务员销售明细表"), QStringLiteral("业务员：王五"), QStringLiteral("实际金额"),
                                    QStringLiteral("74.00"), QStringLiteral("/共1页")})
        EXPECT_TRUE(page1.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(page1);
}

// A sale and its return at the same prices: with "only non-zero" nothing matches and the box
// says so; without it the group prints with quantity 0.
TEST_F(RptStatSeller, SaleAndReturnCancelOut)
{
    memoLines(QStringLiteral("XS1"), {{"M1", "仁和药房", 4}});
    memoLines(QStringLiteral("XS2"), {{"M1", "仁和药房", -4}});
    const int kept = KeptLayouts().size();
    PrintSellerSalesMemo(memo(true));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("没有满足条件的记录！")});
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_EQ(KeptLayouts().size(), kept);
    msgs.clear();
    PrintSellerSalesMemo(memo(false));
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(column("PerOut_Num"), QStringList{"0"});
    EXPECT_EQ(column("CurOut_Amt"), QStringList{"0.00"});
    EXPECT_TRUE(msgs.texts().isEmpty());
}

// NeedAudit "Y": lines of documents not audited stay out; a salesman with only such lines gets
// the message.
TEST_F(RptStatSeller, NeedAuditCountsAuditedLinesOnly)
{
    memoLines(QStringLiteral("XS1"), {{"M1", "仁和药房", 2}});
    memoLines(QStringLiteral("XS2"), {{"M1", "仁和药房", 5, 12, 90, 10.8, "王五", "N"}});
    PrintSellerSalesMemo(memo());
    EXPECT_EQ(column("PerOut_Num"), QStringList{"7"});
    closePreviews();
    SysPara.NeedAudit = QStringLiteral("Y");
    PrintSellerSalesMemo(memo());
    EXPECT_EQ(column("PerOut_Num"), QStringList{"2"});
    closePreviews();
    write({"update aOutMemo set Audit_State='N'"});
    PrintSellerSalesMemo(memo());
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("没有满足条件的记录！")});
}

// The salesman is bound: a quote in the name is a name; a condition the database refuses shows
// its error and nothing else.
TEST_F(RptStatSeller, SellerBoundAndARefusedConditionShowsOnlyItsError)
{
    memoLines(QStringLiteral("XS1"), {{"M1", "仁和药房", 2, 12, 90, 10.8, "O'Neil"}});
    PrintSellerSalesMemo(memo(true, QStringLiteral("O'Neil")));
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(column("PerOut_Num"), QStringList{"2"});
    EXPECT_EQ(pages().text(1, "lC_Seller"), QStringLiteral("业务员：O'Neil"));
    closePreviews();
    PrintSellerSalesMemo(memo(true, QStringLiteral("x' or '1'='1")));
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("没有满足条件的记录！")});
    msgs.clear();

    hooks::reports::SellerSalesMemo bad = memo();
    bad.conditions = QStringLiteral(" and a.No_Such_Column=1 ");
    bad.values.clear();
    PrintSellerSalesMemo(bad);
    EXPECT_TRUE(previews().isEmpty());
    ASSERT_EQ(msgs.texts().size(), 1) << qPrintable(msgs.texts().join('|'));
    EXPECT_NE(msgs.texts().first(), QStringLiteral("没有满足条件的记录！"));
}

// Right DS refused: its message only, nothing read or shown.
TEST_F(RptStatSeller, RefusedRightShowsOnlyItsMessage)
{
    memoLines(QStringLiteral("XS1"), {{"M1", "仁和药房", 2}});
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B2")}));
    const int kept = KeptLayouts().size();
    PrintSellerSalesMemo(memo());
    EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！"}));
    EXPECT_EQ(KeptLayouts().size(), kept);
    EXPECT_TRUE(previews().isEmpty());
}

} // namespace PRADOMI_TEST_FILE
