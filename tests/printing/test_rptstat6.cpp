// The report centre's layout form TRptStat6_F as the sales-out prints use it: the roll ticket
// (样式四(出库小票)) and the member's consumption ticket (样式十七(消费单)).
#include "builders_fixture.h"

#include <QRegularExpression>

#include "core/operator.h"
#include "core/tmvars_format.h"
#include "printing/builders/trptstat6_f.h"
#include "printing/dialog/tbeginprint_f.h"
#include "printing_fixture.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

class RptStat6 : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        TMVarsFormat::LogDate = QStringLiteral("2026-12-15");
        write({"insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('FW11', '针灸', '01', 'Y')",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('XFW2', '推拿', '01', 'Y')",
               "update aClient set Leaguer_Card='K001', CardRemain_Amt=150.5 where Client_ID='C1'"});
    }

    static PrintChoices ticket(const QString& style)
    {
        PrintChoices c = choices(QStringLiteral("出库单"));
        c.Style = style;
        c.cbMaxPrnRow = false;
        c.eTail = QStringLiteral("谢谢惠顾");
        return c;
    }
    // The consumption: two services (the second's number holds "FW" inside) and three drugs.
    void consumption(const QString& no, const QString& card = QStringLiteral("K001"))
    {
        salesOutDoc(no, {{"M1", 2, 3.5}, {"FW11", 1, 80}, {"M2", 1, 12}, {"XFW2", 2, 40}, {"M3", 3, 2}});
        write({QStringLiteral("update aOutMemo set Leaguer_Card='%1', Co_Seller='王医生' where OutBase_No='%2'").arg(card, no)});
    }
    // The texts of the first page, top to bottom (left to right on a line).
    static QStringList pageTexts()
    {
        QList<const TDrawOp*> ops;
        for (const TDrawOp& o : pages().Pages.first().Ops)
            if (o.Kind == DrawKind::Text && o.Drawn && !o.Text.isEmpty())
                ops << &o;
        std::stable_sort(ops.begin(), ops.end(), [](const TDrawOp* a, const TDrawOp* b) {
            return qRound(a->Box.top() * 10) != qRound(b->Box.top() * 10) ? a->Box.top() < b->Box.top() : a->Box.left() < b->Box.left();
        });
        QStringList texts;
        for (const TDrawOp* o : ops)
            texts << o->Text;
        return texts;
    }
    // The lowest text's bottom on page 1, mm.
    static double lowestText()
    {
        double bottom = 0;
        for (const TDrawOp& o : pages().Pages.first().Ops)
            if (o.Kind == DrawKind::Text && o.Drawn)
                bottom = std::max(bottom, o.Box.bottom());
        return bottom;
    }
};

// ---- 样式四(出库小票) ----

// The roll ticket printed straight away: its lines and sums, the footer's maker, service line and
// business date with the time of printing, 127 mm wide on its design page; page 1 looked at.
TEST_F(RptStat6, RollTicketMainRoad)
{
    outDoc(QStringLiteral("XS4"), 3);
    PrintChoices c = ticket(QStringLiteral("样式四(出库小票)"));
    c.DocNo = QStringLiteral("XS4");
    c.eType = QStringLiteral("出库单");
    PdfTestFont font;
    TDBVarUnit::DirectPrint = true;
    DispatchPrint(c);
    ASSERT_NE(LastLayout(), nullptr);
    EXPECT_EQ(LastLayout()->Builder, QStringLiteral("TDBVar.PrintOutStyle4"));
    EXPECT_EQ(pages().count(), 1);
    EXPECT_DOUBLE_EQ(pages().PageMm.width(), 127);
    EXPECT_NEAR(pages().PageMm.height(), 297.13, 0.01);
    EXPECT_EQ(onPages("QRDBText9"), QStringLiteral("商品1,商品2,商品3"));
    EXPECT_EQ(onPages("QRDBText11"), QStringLiteral("1,2,3"));
    EXPECT_EQ(onPages("QRExpr6"), QStringLiteral("6"));
    EXPECT_EQ(onPages("QRExpr7"), QStringLiteral("12.00"));
    const QString date = onPages("lPerOut_Date");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^日期：2026-12-15  时间：\\d\\d:\\d\\d:\\d\\d$")).match(date).hasMatch())
        << qPrintable(date);
    const QString pdf = pdfPageText(1);
    for (const char* text : {"销售清单", "服务专线：0571-8888", "制单人：张三", "日期：2026-12-15", "时间：", "商品名称", "规格型号",
                             "商品2", "12.00"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(text))) << text << "\n" << qPrintable(pdf);
    writePng(QStringLiteral("rptstat6-style4"));
}

// "大字体": 120 mm wide with 1 mm side margins, the listed texts at 11 pt, the others as designed.
TEST_F(RptStat6, RollTicketBigFont)
{
    outDoc(QStringLiteral("XS4B"), 2);
    PrintChoices c = ticket(QStringLiteral("样式四(出库小票)"));
    c.cbBigRptFont = true;
    PrintOutStyle4(c, QString(), QStringLiteral("XS4B"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_DOUBLE_EQ(pages().PageMm.width(), 120);
    EXPECT_DOUBLE_EQ(pages().MarginsMm[2], 1);
    EXPECT_DOUBLE_EQ(pages().MarginsMm[3], 1);
    for (const char* item : {"lNameOut1", "QRLabel24", "QRLabel14", "QRLabel21", "QRDBText9", "QRDBText11", "QRDBText12",
                             "QRDBText16", "QRExpr6", "QRExpr7", "lTotle", "lRptManOut", "lPerOut_Date", "lService_Tel"})
        EXPECT_DOUBLE_EQ(fontOf(1, QString::fromLatin1(item), 0), 11) << item;
    EXPECT_DOUBLE_EQ(fontOf(1, QStringLiteral("QRDBText10"), 0), 9);
    EXPECT_DOUBLE_EQ(fontOf(1, QStringLiteral("QRDBText13"), 0), 9);
    writePng(QStringLiteral("rptstat6-style4-big"));

    // Without it the ticket keeps its design: 127 mm, 5 mm sides, 9 pt lines.
    c.cbBigRptFont = false;
    PrintOutStyle4(c, QString(), QStringLiteral("XS4B"));
    EXPECT_DOUBLE_EQ(pages().PageMm.width(), 127);
    EXPECT_DOUBLE_EQ(pages().MarginsMm[2], 5);
    EXPECT_DOUBLE_EQ(fontOf(1, QStringLiteral("QRDBText9"), 0), 9);
}

// Continuous paper: as long as the lines need, capped at the longest page; long names shrink.
TEST_F(RptStat6, RollTicketContinuousPaperAndFitting)
{
    outDoc(QStringLiteral("XS4C"), 30);
    write({"update aMaterial set Material_Name='一个很长很长很长很长很长的商品名称啊' where Material_ID='M2'"});
    PrintChoices c = ticket(QStringLiteral("样式四(出库小票)"));
    c.cbLinkPage = true;
    PrnInfor.MaxPageLen = 5000;
    PrintOutStyle4(c, QString(), QStringLiteral("XS4C"));
    ASSERT_NE(LastLayout(), nullptr);
    EXPECT_FALSE(LastLayout()->Capped);
    const double free = lengthMm();
    EXPECT_EQ(pages().count(), 1);
    const int rows = LastLayout()->Rows.count();
    EXPECT_EQ(rows, 9);  // one row per goods and price
    EXPECT_NEAR(free, std::lround(((rows + 1) * 20 + 87 + 23 + 38) / 3.77) + 5 + 10 + 8, 1.5);
    EXPECT_DOUBLE_EQ(fontOf(1, QStringLiteral("QRDBText9"), 1), 9);  // 36 bytes
    EXPECT_DOUBLE_EQ(fontOf(1, QStringLiteral("QRDBText9"), 0), 9);

    PrnInfor.MaxPageLen = 100;
    PrintOutStyle4(c, QString(), QStringLiteral("XS4C"));
    EXPECT_TRUE(LastLayout()->Capped);
    EXPECT_DOUBLE_EQ(lengthMm(), 100);
    EXPECT_GT(pages().count(), 1);
}

// Prices: without prices the unit price, amount and total are empty; without right P2 they are "*".
TEST_F(RptStat6, RollTicketPriceMasks)
{
    outDoc(QStringLiteral("XS4P"), 2);
    const PrintChoices c = ticket(QStringLiteral("样式四(出库小票)"));
    struct Case {
        bool nonePrice, p2;
        const char* price;
        const char* total;
    };
    for (const Case& k : {Case{false, true, "2.00,2.00", "6.00"}, Case{true, true, ",", ""}, Case{false, false, "*,*", "*"}}) {
        PrnInfor.NonePrice = k.nonePrice;
        CurOperator.Power_P2 = k.p2;
        PrintOutStyle4(c, QString(), QStringLiteral("XS4P"));
        EXPECT_EQ(onPages("QRDBText13"), QString::fromLatin1(k.price));
        EXPECT_EQ(onPages("QRExpr7"), QString::fromLatin1(k.total));
        EXPECT_EQ(onPages("QRDBText11"), QStringLiteral("1,2"));
    }
    CurOperator.Power_P2 = true;
}

// Right B2 refused: only its message, nothing made.
TEST_F(RptStat6, RefusedRightPrintsNothing)
{
    consumption(QStringLiteral("XF0"));
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B1")}));
    const int kept = int(KeptLayouts().size());
    msgs.clear();
    PrintOutStyle4(ticket(QStringLiteral("样式四(出库小票)")), QString(), QStringLiteral("XF0"));
    PrintOutStyle17(ticket(QStringLiteral("样式十七(消费单)")), QStringLiteral("100"), QStringLiteral("XF0"));
    EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！", "权限不够，请与超级管理员联系！"}));
    EXPECT_EQ(int(KeptLayouts().size()), kept);
    EXPECT_TRUE(previews().isEmpty());
}

// ---- 样式十七(消费单) ----

// Services under "服务费用" first, then "药物费用" with its headings and the drugs; the total of all
// five, the amount tendered and the change, the card's balance; one page as long as its content.
TEST_F(RptStat6, ConsumptionTicketMainRoad)
{
    consumption(QStringLiteral("XF1"));
    PrintOutStyle17(ticket(QStringLiteral("样式十七(消费单)")), QStringLiteral("200"), QStringLiteral("XF1"));
    ASSERT_EQ(previews().size(), 1);
    ASSERT_EQ(pages().count(), 1);
    const QStringList texts = pageTexts();
    const QStringList expected{"销售清单",   "流水号:XF1", "客户:仁和药房", "卡号:K001", "余额:150.5",  "医生:王医生",
                               "服务费用",   "项目",       "单价",         "数量",      "针灸",        "80.00",
                               "1",          "推拿",       "40.00",        "2",         "药物费用",    "项目",
                               "单价",       "数量",       "商品1",        "3.50",      "2",           "商品2",
                               "12.00",      "1",          "商品3",        "2.00",      "3",           "付款方式:",
                               "总金额:185.00", "实收:200.00", "找零:15.00"};
    ASSERT_GE(texts.size(), expected.size() + 3);
    EXPECT_EQ(texts.mid(0, expected.size()), expected);
    EXPECT_TRUE(texts.at(expected.size()).startsWith(QStringLiteral("日期:") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(texts.mid(expected.size() + 1), (QStringList{"客户签字:", "谢谢惠顾"}));
    // The page: 55.03 mm wide, its margins, the band and the spare; the last text inside.
    const TLayoutPrint* p = LastLayout();
    const double band = p->Report.Def.Bands.first().Height;
    EXPECT_GT(band, 238);
    EXPECT_DOUBLE_EQ(pages().PageMm.width(), 55.03);
    EXPECT_NEAR(lengthMm(), 8 + 7 + (band + 30) / 3.77, 1e-9);
    EXPECT_LT(lowestText(), lengthMm() - 7);
    writePng(QStringLiteral("rptstat6-style17"));
}

// The amount tendered: empty counts 0 (the change is the negative total); an unknown card shows
// "余额:" empty; a text that is no number is said so and counts 0; a ticket without services still
// heads its drugs.
TEST_F(RptStat6, ConsumptionTicketAmountsAndCard)
{
    consumption(QStringLiteral("XF2"), QStringLiteral("K999"));
    salesOutDoc(QStringLiteral("XF3"), {{"M1", 1, 5}});
    struct Case {
        const char* no;
        const char* received;
        QStringList has;
    };
    const QList<Case> cases{
        {"XF2", "", {"余额:", "实收:0.00", "找零:-185.00", "总金额:185.00"}},
        {"XF2", "1,000", {"实收:1000.00", "找零:815.00"}},
        {"XF2", "abc", {"实收:0.00", "找零:-185.00"}},
        {"XF3", "5", {"余额:", "卡号:", "药物费用", "商品1", "总金额:5.00", "找零:0.00"}},
    };
    QList<double> lengths;
    msgs.clear();
    for (const Case& k : cases) {
        PrintOutStyle17(ticket(QStringLiteral("样式十七(消费单)")), QString::fromUtf8(k.received), QString::fromLatin1(k.no));
        const QStringList texts = pageTexts();
        for (const QString& t : k.has)
            EXPECT_TRUE(texts.contains(t)) << k.no << " " << qPrintable(t) << "\n" << qPrintable(texts.join(QLatin1Char('|')));
        lengths << lengthMm();
    }
    EXPECT_EQ(msgs.texts(), (QStringList{"录入错误： abc 不是有效的数字格式，该值将以0进行保存"}));
    // The page follows the content: four lines fewer, 52 px shorter.
    EXPECT_NEAR(lengths[0] - lengths[3], 52 / 3.77, 1e-9);
}

// "直接打印 F4": the dialog's left and top margins; the PDF carries the ticket.
TEST_F(RptStat6, ConsumptionTicketDirectPrint)
{
    consumption(QStringLiteral("XF4"));
    PrintChoices c = ticket(QStringLiteral("样式十七(消费单)"));
    c.eLeftMargin = QStringLiteral("3");
    c.eTopMargin = QStringLiteral("4.5");
    PdfTestFont font;
    TDBVarUnit::DirectPrint = true;
    PrintOutStyle17(c, QStringLiteral("200"), QStringLiteral("XF4"));
    EXPECT_TRUE(previews().isEmpty());
    const TPageSetup& page = LastLayout()->Report.Def.Page;
    EXPECT_DOUBLE_EQ(page.LeftMarginMm, 3);
    EXPECT_DOUBLE_EQ(page.TopMarginMm, 4.5);
    EXPECT_DOUBLE_EQ(pages().MarginsMm[0], 4.5);
    EXPECT_NEAR(lengthMm(), 4.5 + 7 + (LastLayout()->Report.Def.Bands.first().Height + 30) / 3.77, 1e-9);
    const QString pdf = pdfPageText(1);
    for (const char* text : {"流水号:XF4", "服务费用", "针灸", "药物费用", "商品3", "总金额:185.00", "实收:200.00", "找零:15.00",
                             "客户签字:", "谢谢惠顾"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(text))) << text << "\n" << qPrintable(pdf);
}

// Through the print dialog with "打印服务项目" unticked: the ticket lists the service item, and the
// dialog's tick and its stored setting stay as the user left them.
TEST_F(RptStat6, ConsumptionTicketKeepsTheDialogsServiceChoice)
{
    write({"update aOutMemo set Out_UnitPrice=30 where OutBase_No='XS001' and Material_ID='FW01'"});
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        choose(d->eStyleOut, QStringLiteral("样式十七(消费单)"));
        d->cbPrnFW->setChecked(false);
        d->btnOK->click();
        ASSERT_EQ(previews().size(), 1);
        EXPECT_EQ(LastLayout()->Builder, QStringLiteral("TDBVar.PrintOutStyle17"));
        EXPECT_TRUE(pageTexts().contains(QStringLiteral("上门服务")));
        EXPECT_FALSE(d->cbPrnFW->isChecked());
    });
    EXPECT_EQ(prn(QStringLiteral("PrnFW")), QStringLiteral("N"));
}

} // namespace PRADOMI_TEST_FILE
