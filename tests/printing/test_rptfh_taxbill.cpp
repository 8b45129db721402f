// The tax-inclusive delivery bill of TRpt_FH_F: one block a merged line, the tax split at 17%, the
// heading lines in both geometries, the discount check, the own-unit and received-amount options.
#include "builders_fixture.h"

#include <QProcess>
#include <QPushButton>

#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "printing_fixture.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

class TaxBill : public BuilderTest {
protected:
    // XS1: M1 10 at 8.50 (discount 0.85, packs 2 and 12, 4 invoiced), M2 3 at 2.00 (discount 1,
    // packs 0, nothing invoiced), a service line FW1; agio3 is line 3's discount (M3 1 at 5.00).
    void taxDoc(const QString& agio3 = QStringLiteral("0.9"))
    {
        write({"insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Retail_Price) values ('FW1', "
               "'送货服务', '01', 'Y', 0)"});
        salesOutDoc(QStringLiteral("XS1"), {{"M1", 10, 8.5}, {"M2", 3, 2}, {"M3", 1, 5}, {"FW1", 1, 20}});
        write({"update aOutMemo set Out_Agio=0.85, Batch_No='B1', Row_Remark='急件', MediFlow_Code='81234' where RowNo=1",
               "update aOutMemo set Out_Agio=1 where RowNo in (2, 4)",
               "update aOutMemo set Out_Agio=" + agio3 + " where RowNo=3",
               "update aMaterial set Pack_Num=12, MidPack_Num=2, Authorize_No='国药准字H1', Reg_Mark='商标' where "
               "Material_ID='M1'",
               "update aMaterial set Pack_Num=0, MidPack_Num=0 where Material_ID='M2'",
               "insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No, Material_ID, InVoice_Num) values ('01', 1, "
               "1, 'XS1', 'M1', 4)"});
    }
    static PrintChoices bill()
    {
        PrintChoices c = choices(QStringLiteral("出库单"));
        c.eTitleOut = QStringLiteral("发货单");
        c.eTail = QStringLiteral("谢谢惠顾");
        c.cbPrnComAddr = true;
        return c;
    }
    // Label k of every block on a page.
    static QStringList block(int page, int k) { return pages().texts(page, QStringLiteral("lFHD%1").arg(k)); }
    static const TReportItem* label(int k) { return LastLayout()->Report.item(QStringLiteral("lFHD%1").arg(k)); }
};

// The worked example and the figures derived from the printed texts; packs of 0 and no invoice rows
// print empty; the service line never prints; three blocks of 346 px on an A4 page.
TEST_F(TaxBill, FiguresOfALine)
{
    taxDoc();
    PrintOutTaxBill(bill(), QString(), QStringLiteral("XS1"));
    ASSERT_NE(LastLayout(), nullptr);
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRep_FHD"));
    EXPECT_EQ(LastLayout()->Report.Def.Page.WidthMm, 210);
    EXPECT_EQ(lengthMm(), 297);
    EXPECT_EQ(LastLayout()->Report.band(QStringLiteral("DetailBand_FHD"))->Height, 346);
    EXPECT_EQ(block(1, 7), (QStringList{"商品1", "商品2", "商品3"}));
    const QList<std::pair<int, QStringList>> expected = {
        {10, {"10", "3", "1"}},
        {11, {"10.00", "2.00", "5.56"}},
        {12, {"0.85", "1", "0.9"}},
        {13, {"8.50", "2.00", "5.00"}},
        {14, {"85.00", "6.00", "5.00"}},
        {15, {"11.00", "12.00", "13.00"}},
        {19, {"2", "", ""}},
        {20, {"12", "", ""}},
        {21, {"100.00", "6.00", "5.56"}},
        {22, {"0.17", "0.17", "0.17"}},
        {23, {"7.264957", "1.709402", "4.273504"}},
        {24, {"1.24", "0.29", "0.73"}},
        {25, {"110.00", "36.00", "13.00"}},
        {30, {"72.65", "5.13", "4.27"}},
        {31, {"4", "", ""}},
        {32, {"85.00", "6.00", "5.00"}},
        {33, {"110.00", "36.00", "13.00"}},
    };
    for (const auto& [k, texts] : expected)
        EXPECT_EQ(block(1, k), texts) << k;
    EXPECT_EQ(block(1, 34).first(), QStringLiteral("  供应金额大写  ") + TMVarsFormat::MoneyInCapitals(85.0));
    EXPECT_EQ(block(1, 35).first(), QStringLiteral("备注  急件"));
    EXPECT_EQ(block(1, 16).first(), QStringLiteral("B1"));
    EXPECT_EQ(block(1, 27).first(), QStringLiteral("国药准字H1"));
    EXPECT_EQ(block(1, 28).first(), QStringLiteral("商标"));
    EXPECT_EQ(block(1, 1).first(), QStringLiteral("发货单"));
    EXPECT_EQ(block(1, 2).first(), QStringLiteral("购货单位：仁和药房 购货单位地址："));
    EXPECT_EQ(block(1, 3).first(), QStringLiteral("购货单位编号：C1"));
    EXPECT_EQ(block(1, 4).first(), QString(31, QLatin1Char(' ')) + QStringLiteral("开单日期：") +
                                       TMVarsFormat::DateToText(QDate(2026, 12, 14)));
    EXPECT_EQ(block(1, 5).first(), QStringLiteral("单据号：XS1    监管码：81234"));
    EXPECT_EQ(block(1, 41).first(), QStringLiteral("地址：杭州延安路"));
    EXPECT_EQ(block(1, 42).first(), QStringLiteral("联系电话：0571-9999"));
    EXPECT_EQ(block(1, 38).first(), QStringLiteral("制单：张三"));
    EXPECT_EQ(block(1, 36).first(), QStringLiteral("货位号："));
    EXPECT_EQ(block(1, 46).first(), QStringLiteral("谢谢惠顾"));
    // The blocks follow each other 346 px apart; the labels stand where the layout puts them.
    const TDrawOp* first = op(1, QStringLiteral("lFHD10"));
    EXPECT_NEAR(first->Box.left() * 3.77, 10 * 3.77 + 398, 0.5);
    EXPECT_NEAR(first->Box.top() * 3.77, 10 * 3.77 + 111, 0.5);
    EXPECT_EQ(label(12)->Left, 483);
    EXPECT_EQ(label(12)->Font.Size, 9);
    EXPECT_EQ(label(1)->Font.Size, 15);
    EXPECT_EQ(LastLayout()->Report.Def.Title, TDBVarUnit::CurComUnit_Name + QStringLiteral("发货单"));
}

// The three heading lines of both geometries, with the goods number shown, self-defined and hidden;
// the big font's page, columns and sizes; the rule at x 82 left out with the number hidden.
TEST_F(TaxBill, HeadingsAndGeometries)
{
    taxDoc();
    struct Case {
        bool big, hideNo, selfDef;
        QString number, middle, tail, line2, line3;
    };
    const QString normal2 = QStringLiteral(" 生产批号               有效期                   剂型    中包装 包装 批价金额 税率 无税单价    税额      零售金额   "), big2 = QStringLiteral(" 生产批号            有效期               剂型    中包装 包装 批价金额 税率 无税单价    税额      零售金额   ");
    const QString normal3 = QStringLiteral("         生产厂家                 批准文号            注册商标   质量状况  无税金额 开票笔数  实收金额    零售总额   "), big3 = QStringLiteral("        生产厂家              批准文号         注册商标  质量状况  无税金额 开票笔数  实收金额    零售总额   ");
    const QList<Case> cases = {
        {false, false, false, QStringLiteral("商品编号"), QStringLiteral("                品名                    "), QStringLiteral("规格     单位  数量   批价   扣率    实价      金额       零售价  "), normal2, normal3},
        {false, false, true, QStringLiteral("编  号  "), QStringLiteral("                品名                    "), QStringLiteral("规格     单位  数量   批价   扣率    实价      金额       零售价  "), normal2, normal3},
        {false, true, false, QString(), QStringLiteral("                  品名                          "), QStringLiteral("规格     单位  数量   批价   扣率    实价      金额       零售价  "), normal2, normal3},
        {true, false, false, QStringLiteral("商品编号"), QStringLiteral("                品名             "), QStringLiteral("规格    单位  数量   批价   扣率   实价      金额       零售价  "), big2, big3},
        {true, true, false, QString(), QStringLiteral("                  品名                   "), QStringLiteral("规格    单位  数量   批价   扣率   实价      金额       零售价  "), big2, big3},
    };
    for (const Case& k : cases) {
        PrintChoices c = bill();
        c.cbBigRptFont = k.big;
        c.cbNotPrnNo = k.hideNo;
        SysPara.PrnSelfDefNo = k.selfDef ? QStringLiteral("Y") : QStringLiteral("N");
        PrintOutTaxBill(c, QString(), QStringLiteral("XS1"));
        const QString what = QStringLiteral("big %1 hide %2 self %3").arg(k.big).arg(k.hideNo).arg(k.selfDef);
        EXPECT_EQ(block(1, 43).first(), QStringLiteral(" ") + k.number + k.middle + k.tail) << qPrintable(what);
        EXPECT_EQ(block(1, 44).first(), k.line2) << qPrintable(what);
        EXPECT_EQ(block(1, 45).first(), k.line3) << qPrintable(what);
        EXPECT_EQ(block(1, 6).first(), k.hideNo ? QString() : k.selfDef ? QStringLiteral("ZD1") : QStringLiteral("M1"));
        EXPECT_EQ(label(7)->Left, k.hideNo ? 14 : 85);
        EXPECT_EQ(label(12)->Left, k.big ? 489 : 483);
        EXPECT_EQ(label(33)->Left, k.big ? 659 : 643);
        EXPECT_EQ(label(10)->Font.Size, k.big ? 10 : 9);
        const TPageSetup& page = LastLayout()->Report.Def.Page;
        EXPECT_EQ(page.WidthMm, k.big ? 220 : 210);
        EXPECT_EQ(page.LengthMm, 297);
        EXPECT_EQ(page.TopMarginMm, k.big ? 5 : 10);
        EXPECT_EQ(page.LeftMarginMm, 10);
        // The rules: 8 horizontal of 700 or 740 px; verticals at x 82 in rows 1 and 2 unless hidden.
        int horizontal = 0, at82 = 0;
        double length = 0;
        for (const TReportItem& i : LastLayout()->Report.band(QStringLiteral("DetailBand_FHD"))->Items) {
            if (i.Kind != ItemKind::Shape)
                continue;
            if (i.Shape == ShapeKind::HorzLine)
                ++horizontal, length = i.Width;
            else if (i.Left == 82)
                ++at82;
        }
        EXPECT_EQ(horizontal, 8);
        EXPECT_EQ(length, k.big ? 740 : 700);
        EXPECT_EQ(at82, k.hideNo ? 2 : 4);
        if (k.big && !k.hideNo)
            writePng(QStringLiteral("taxbill-big"));
        closePreviews();
    }
    SysPara.PrnSelfDefNo = QStringLiteral("N");
}

// A discount rate not above 0 stops the bill with its message: the lines before it print, the line
// and those after it not; an empty sales-out or a first line without a rate shows only the message;
// a refused right only its own.
TEST_F(TaxBill, DiscountStopsTheBill)
{
    struct Case {
        QString agio3, shown;
    };
    for (const Case& k : {Case{QStringLiteral("0"), TMVarsFormat::FormatNumNoZero(0.0)}, Case{QStringLiteral("-1"), QStringLiteral("-1")},
                          Case{QStringLiteral("null"), QString()}}) {
        write({"delete from aOutMemo", "delete from aSaleInvoice", "delete from aMaterial where Material_ID='FW1'"});
        taxDoc(k.agio3);
        msgs.clear();
        PrintOutTaxBill(bill(), QString(), QStringLiteral("XS1"));
        ASSERT_EQ(msgs.texts().size(), 1) << qPrintable(k.agio3);
        EXPECT_EQ(msgs.last(), QStringLiteral("扣率值必须大于0 [不能是：") + k.shown + QStringLiteral(" ]"));
        EXPECT_EQ(block(1, 7), (QStringList{"商品1", "商品2"}));
        EXPECT_EQ(previews().size(), 1);
        closePreviews();
    }
    for (const char* no : {"NONE", "XS9"}) {
        if (QLatin1String(no) == QLatin1String("XS9")) {
            salesOutDoc(QStringLiteral("XS9"), {{"M1", 1, 2}, {"M2", 1, 2}}, 900);
            write({"update aOutMemo set Out_Agio=1 where OutBase_No='XS9' and RowNo=2"});
        }
        msgs.clear();
        PrintOutTaxBill(bill(), QString(), QString::fromLatin1(no));
        EXPECT_EQ(msgs.texts(), (QStringList{"扣率值必须大于0 [不能是： ]"})) << no;
        EXPECT_TRUE(previews().isEmpty()) << no;
    }
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B1")}));
    const int made = int(KeptLayouts().size());
    msgs.clear();
    PrintOutTaxBill(bill(), QString(), QStringLiteral("XS1"));
    EXPECT_EQ(int(KeptLayouts().size()), made);
    EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！"}));
    EXPECT_TRUE(previews().isEmpty());
}

// The options: received amount omitted (and its capital words), no customer address, no circulation
// code, the own address and telephone hidden (signatures 20 px up), "财务：" for the location on the
// normal font only; the maker's size by its length in each geometry.
TEST_F(TaxBill, OptionsAndMakerFont)
{
    taxDoc();
    write({"update aMaterial set Create_Addr='一二三四五六七八九十一二三四' where Material_ID='M1'",
           "update aMaterial set Create_Addr='一二三四五六七八九十一二' where Material_ID='M2'",
           "update aMaterial set Create_Addr='一二三四五六七八九十一二三' where Material_ID='M3'"});
    PrnInfor.NoneRealAmt = true;
    PrnInfor.NoneFlowCode = true;
    PrintChoices c = bill();
    c.cbNotPrnAddr = true;
    c.cbWareNoToAcc = true;
    PrintOutTaxBill(c, QString(), QStringLiteral("XS1"));
    EXPECT_EQ(block(1, 32), QStringList(3, QString()));
    EXPECT_EQ(block(1, 34), QStringList(3, QStringLiteral("  供应金额大写  ")));
    EXPECT_EQ(block(1, 14).first(), QStringLiteral("85.00"));
    EXPECT_EQ(block(1, 2).first(), QStringLiteral("购货单位：仁和药房"));
    EXPECT_EQ(block(1, 5).first(), QStringLiteral("单据号：XS1"));
    EXPECT_EQ(block(1, 36).first(), QStringLiteral("财务："));
    EXPECT_EQ(label(36)->Top, 251);
    auto sizes = [](const QString& name) {
        QList<double> s;
        for (const TDrawOp& o : pages().Pages.at(0).Ops)
            if (o.Name == name)
                s << o.Size;
        return s;
    };
    EXPECT_EQ(sizes(QStringLiteral("lFHD26")), (QList<double>{7, 9, 9}));
    closePreviews();

    c.cbBigRptFont = true;
    c.cbPrnComAddr = false;
    c.cbNotPrnTel = true;
    PrintOutTaxBill(c, QString(), QStringLiteral("XS1"));
    EXPECT_EQ(sizes(QStringLiteral("lFHD26")), (QList<double>{7, 10, 7}));
    EXPECT_EQ(block(1, 36).first(), QStringLiteral("货位号："));
    EXPECT_EQ(block(1, 41).first(), QString());
    EXPECT_EQ(block(1, 42).first(), QString());
    for (int k = 36; k <= 40; ++k)
        EXPECT_EQ(label(k)->Top, 231) << k;
    EXPECT_NEAR((op(1, QStringLiteral("lFHD36"))->Box.top() - op(1, QStringLiteral("lFHD35"))->Box.top()) * 3.77, 20, 0.01);
    closePreviews();

    // Only the address hidden: the signatures stay.
    c.cbNotPrnTel = false;
    PrintOutTaxBill(c, QString(), QStringLiteral("XS1"));
    EXPECT_EQ(block(1, 42).first(), QStringLiteral("联系电话：0571-9999"));
    EXPECT_EQ(label(37)->Top, 251);
}

// "直接打印 F4" from the print dialog writes the blocks to the PDF: seven lines on three A4 pages
// of three blocks, the figures readable in the file.
TEST_F(TaxBill, DirectPrintFromTheDialog)
{
    salesOutDoc(QStringLiteral("XS7"), {{"M1", 10, 8.5}, {"M2", 1, 2}, {"M3", 1, 2}, {"M4", 1, 2}, {"M5", 1, 2}, {"M6", 1, 2},
                                        {"M7", 1, 2}});
    write({"update aOutMemo set Out_Agio=0.85 where OutBase_No='XS7'"});
    PdfTestFont font;
    open(QStringLiteral("出库单"), QStringLiteral("XS7"), [&](TBeginPrint_F* d) {
        choose(d->eStyleOut, QStringLiteral("发货单(含税)"));
        d->btnOK->click();
        ASSERT_EQ(previews().size(), 1);
        EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRep_FHD"));
        ASSERT_EQ(pages().count(), 3);
        EXPECT_EQ(block(1, 7).size(), 3);
        EXPECT_EQ(block(3, 7), QStringList{QStringLiteral("商品7")});
        writePng(QStringLiteral("taxbill"));
        d->btnPrint->click();
    });
    ASSERT_TRUE(QFile::exists(pdfFile()));
    const QString page1 = pdfPageText(1);
    for (const QString& expected : {QStringLiteral("7.264957"), QStringLiteral("72.65"), QStringLiteral("无税单价"),
                                    QStringLiteral("开票笔数"), QStringLiteral("供应金额大写")})
        EXPECT_TRUE(page1.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(page1);
}

} // namespace PRADOMI_TEST_FILE
