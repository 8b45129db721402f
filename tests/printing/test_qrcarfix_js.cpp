// The hand-fed settlement lists "样式二" (QuickRepJS), "样式(社会/大车)" (QuickRepJSBig) and
// "样式(政府)" (QuickRepJSGov) on a keltrix database: the rows the step machine feeds, their
// totals, the remark, the top rule of later pages and the continuous page's length.

#include "printing/builders/tqrcarfix2_f.h"
#include "printing/builders/tqrcarfix_f.h"
#include "printing/builders/tqrcarfix_js.h"
#include "settle_fixture.h"

using namespace printing;

namespace {

class SettleList : public SettleTest {
protected:
    // The print through the dialog: the settlement style, continuous paper when linked.
    void print(const QString& no, const QString& style, bool linked, std::function<void(TBeginPrint_F*)> fn = {}, bool direct = false)
    {
        open(QStringLiteral("结算单"), no, [&](TBeginPrint_F* d) {
            choose(d->eStyleSettle, style);
            d->eTitleSettle->setText(QStringLiteral("结算单"));
            (linked ? d->cbLinkPage : d->cbMaxPrnRow)->setChecked(true);
            if (fn)
                fn(d);
            (direct ? d->btnPrint : d->btnOK)->click();
        }, QString(), QStringLiteral(" select * from V_aOutMemo where 1=1 "));
    }
    // The texts a label printed on a page (0: on every page), empty ones left out.
    static QStringList printed(int page, const QString& label)
    {
        QStringList t;
        for (int i = page ? page : 1; i <= (page ? page : pages().count()); ++i)
            t << pages().texts(i, label);
        t.removeAll(QString());
        return t;
    }
    // Name column and number column of page 1 in print order, joined.
    static QString names(int page = 0, const char* label = "lMaterial_Name") { return printed(page, label).join(QLatin1Char('|')); }
};

using Builder = void (*)(const PrintChoices&, const QString&, const QString&);

} // namespace

// "样式二" on continuous paper: one page of 180 mm with the labour rows, their subtotal, the parts
// title, headings, parts rows and subtotal, the settlement row with the tax rate and the totals.
TEST_F(SettleList, MainRoadStyle2OnContinuousPaper)
{
    mainSettlement();
    print(QStringLiteral("JS0001"), QStringLiteral("样式二"), true);
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(lengthMm(), 180);
    EXPECT_EQ(pages().count(), 1);
    EXPECT_EQ(names(), QStringLiteral("更换机油|刹车检修|四轮定位|小    计：|配  件  明  细|配  件  名  称|机油滤清器|全合成机油|"
                                      "刹车片|雨刮片|火花塞|小    计：|    结  算                   税率：13%|实收合计： 1,100.00"));
    EXPECT_EQ(printed(1, "lAmt").join(QLatin1Char('|')),
              QStringLiteral("80.00|120.50|150.00|350.50|金 额       |70.00|272.00|260.00|90.00|120.00|812.00"));
    EXPECT_EQ(printed(1, "lNum").join(QLatin1Char('|')), QStringLiteral("数量  |2|4|1|2|4|13"));
    EXPECT_EQ(printed(1, "lNo").join(QLatin1Char('|')),
              QStringLiteral("1|2|3|序号|1|2|3|4|5|应收合计： 1,162.50|说明(提醒):下次保养：15000KM"));
    EXPECT_EQ(pages().text(1, "lTitle2"), QStringLiteral("本店结算单"));
    EXPECT_EQ(pages().text(1, "lOutBase_No3"), QStringLiteral("JS0001"));
    EXPECT_EQ(pages().text(1, "lFix_No2"), QStringLiteral("委托单号：WX0001"));
    EXPECT_EQ(pages().text(1, "lWork_Man"), QStringLiteral("主修工：李师傅"));
    EXPECT_EQ(pages().text(1, "lSettle_SignMan"), QStringLiteral("王会计"));
    EXPECT_EQ(pages().text(1, "lSettle_Date"), QStringLiteral("结算时间：2026-12-15 14:30"));
    EXPECT_EQ(pages().text(1, "lCar_No"), QStringLiteral("浙A12345"));
    EXPECT_EQ(pages().text(1, "lTel"), QStringLiteral("13900001111"));
    // The lines stay on the layout form, its list feeding them.
    const TQRCarFix_F* form = TQRCarFix_F::Of(LastLayout());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->QSettle.count(), 3);
    EXPECT_EQ(form->QSettleMate.count(), 5);
    EXPECT_EQ(TSettleList::Of(LastLayout()), form->SettleList.get());
    writePng(QStringLiteral("QuickRepJS"));
    closePreviews();

    // "直接打印 F4": the same page into the PDF.
    print(QStringLiteral("JS0001"), QStringLiteral("样式二"), true, {}, true);
    EXPECT_TRUE(previews().isEmpty());
    ASSERT_TRUE(QFile::exists(pdfFile()));
    const QString page1 = pdfPageText(1);
    for (const char* expected : {"配件明细", "税率：13%", "应收合计：1,162.50", "实收合计：1,100.00", "812.00"})
        EXPECT_TRUE(page1.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(page1);
}

// "样式(社会/大车)" on continuous paper: 217 mm, the receivable and received split into labour and
// materials; "样式(政府)" adds the hours.
TEST_F(SettleList, BigAndGovernmentStyles)
{
    mainSettlement();
    print(QStringLiteral("JS0001"), QStringLiteral("样式(社会/大车)"), true);
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(lengthMm(), 217);
    EXPECT_EQ(pages().text(1, "lTitle2"), QStringLiteral("结算单(机动车维修结算单)"));
    EXPECT_EQ(printed(1, "lNo").mid(9).join(QLatin1Char('|')),
              QStringLiteral("应收工费： 350.50|应收材料： 812.00|应收合计： 1,162.50|说明(提醒):下次保养：15000KM"));
    EXPECT_EQ(names().section(QLatin1Char('|'), -3),
              QStringLiteral("实收工费： 350.50|实收材料： 812.00|实收合计： 1,100.00"));
    EXPECT_EQ(pages().text(1, "lSettle_SignMan"), QStringLiteral("制单：王会计"));
    EXPECT_EQ(pages().text(1, "lSettle_Date"), QStringLiteral("2026-12-15 14:30"));
    EXPECT_EQ(pages().text(1, "lFixYear_No"), QStringLiteral("N2026-018"));
    EXPECT_EQ(pages().text(1, "lGetCar_Man"), QStringLiteral("赵先生"));
    EXPECT_EQ(pages().text(1, "lClient_Name"), QStringLiteral("仁和车队"));
    ASSERT_NE(TQRCarFix2_F::Of(LastLayout()), nullptr);
    EXPECT_EQ(TQRCarFix2_F::Of(LastLayout())->QSettleMate.count(), 5);
    writePng(QStringLiteral("QuickRepJSBig"));
    closePreviews();

    print(QStringLiteral("JS0001"), QStringLiteral("样式(政府)"), false);
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(lengthMm(), 280);
    EXPECT_EQ(pages().text(1, "lTitle"), QStringLiteral("本店(机动车维修结算单)"));
    EXPECT_EQ(printed(1, "lUnit_Price1").mid(0, 4).join(QLatin1Char('|')), QStringLiteral("2|1.5|1|4.5"));
    EXPECT_EQ(printed(1, "lAmt1").mid(0, 4).join(QLatin1Char('|')), QStringLiteral("80.00|120.50|150.00|350.50"));
    EXPECT_EQ(pages().text(1, "lOutBase_No"), QStringLiteral("JS0001"));
    writePng(QStringLiteral("QuickRepJSGov"));
}

// The edge rows over the three reports: no labour lines, no parts lines, nothing received, a labour
// line of 2 at 80 with the government style, a remark whose second line is empty, no tax.
TEST_F(SettleList, EdgeRowsOfTheThreeLists)
{
    const QList<std::pair<const char*, Builder>> builders = {{"lMaterial_Name", &PrintSettleStyle2},
                                                             {"lMaterial_Name", &PrintSettleStyle3},
                                                             {"lMaterial_Name1", &PrintSettleStyle4}};
    // No labour lines: the subtotal first, 0.00 or empty with ZeroAmtToNull.
    settleDoc(QStringLiteral("JS0002"), partsLines(), QString(), true, 0);
    for (const auto& [name, build] : builders) {
        for (const char* zero : {"N", "Y"}) {
            SysPara.ZeroAmtToNull = QString::fromLatin1(zero);
            build(settleChoices(QString()), QString(), QStringLiteral("JS0002"));
            const QStringList n = printed(0, QString::fromLatin1(name));
            ASSERT_FALSE(n.isEmpty());
            EXPECT_EQ(n.first(), QStringLiteral("小    计：")) << name;
            const QString amt = QString::fromLatin1(name).replace(QStringLiteral("Material_Name"), QStringLiteral("Amt"));
            EXPECT_EQ(pages().texts(1, amt).value(0), QString::fromLatin1(zero) == QLatin1String("Y") ? QString() : QStringLiteral("0.00"));
            // Out_Tax 0: the settlement row alone.
            EXPECT_TRUE(n.contains(QStringLiteral("    结  算"))) << name;
            closePreviews();
        }
    }
    SysPara.ZeroAmtToNull = QStringLiteral("N");

    // No parts lines: the headings straight to the parts subtotal; a remark of three lines whose
    // second is empty prints its first only.
    settleDoc(QStringLiteral("JS0003"), labourLines(), QStringLiteral("第一行\n\n第三行"));
    for (const auto& [name, build] : builders) {
        build(settleChoices(QString()), QString(), QStringLiteral("JS0003"));
        const QStringList n = printed(0, QString::fromLatin1(name));
        const int head = int(n.indexOf(QStringLiteral("配  件  名  称")));
        ASSERT_GE(head, 0);
        EXPECT_EQ(n.value(head + 1), QStringLiteral("小    计：")) << name;
        const QString no = QString::fromLatin1(name).replace(QStringLiteral("Material_Name"), QStringLiteral("No"));
        const QStringList nos = printed(0, no);
        EXPECT_EQ(nos.last(), QStringLiteral("说明(提醒):第一行")) << name;
        EXPECT_FALSE(nos.join(QString()).contains(QStringLiteral("第三行")));
        closePreviews();
    }

    // Nothing received: the received labour and materials zero, the receivable the sums.
    settleDoc(QStringLiteral("JS0004"), labourLines() + partsLines(), QString(), true, 13, 1162.5, 0);
    PrintSettleStyle3(settleChoices(QString()), QString(), QStringLiteral("JS0004"));
    EXPECT_EQ(names().section(QLatin1Char('|'), -3), QStringLiteral("实收工费： 0.00|实收材料： 0.00|实收合计： 0.00"));
    EXPECT_EQ(printed(1, "lNo").mid(9).join(QLatin1Char('|')), QStringLiteral("应收工费： 350.50|应收材料： 812.00|应收合计： 1,162.50"));
    closePreviews();

    // The government style's labour line of 2 at 80: the amount is the price, the hours in the price column.
    settleDoc(QStringLiteral("JS0005"), {{"FW101", 2, 80, 3}}, QString(), true, 13, 160, 160);
    PrintSettleStyle4(settleChoices(QString()), QString(), QStringLiteral("JS0005"));
    EXPECT_EQ(printed(1, "lAmt1").mid(0, 2).join(QLatin1Char('|')), QStringLiteral("80.00|80.00"));
    EXPECT_EQ(printed(1, "lUnit_Price1").mid(0, 2).join(QLatin1Char('|')), QStringLiteral("3|3"));
}

// The top rule closes the table on later pages once a labour row was fed below 52.9 mm: never on
// QuickRepJS with one labour row, on every later page of QuickRepJSBig from its first labour row.
TEST_F(SettleList, TopRuleOfLaterPages)
{
    QList<SettleLine> many = {{"FW101", 1, 80, 2}};
    for (int i = 0; i < 40; ++i)
        many.append({i % 2 ? "PJ01" : "PJ02", 1, double(10 + i)});
    settleDoc(QStringLiteral("JS0006"), many);
    auto ruleShown = [](int page, const char* rule) {
        for (const TDrawOp& o : pages().Pages.at(page - 1).Ops)
            if (o.Name == QLatin1String(rule) && o.Box.left() >= 0)
                return true;
        return false;
    };
    PrintSettleStyle2(settleChoices(QString()), QString(), QStringLiteral("JS0006"));
    ASSERT_GT(pages().count(), 2);
    for (int page = 1; page <= pages().count(); ++page)
        EXPECT_FALSE(ruleShown(page, "QRShapeTop")) << page;
    closePreviews();
    PrintSettleStyle3(settleChoices(QString()), QString(), QStringLiteral("JS0006"));
    ASSERT_GT(pages().count(), 1);
    EXPECT_FALSE(ruleShown(1, "QRShapeTop"));
    for (int page = 2; page <= pages().count(); ++page)
        EXPECT_TRUE(ruleShown(page, "QRShapeTop")) << page;
}

// The lists and header from the sales-out when the settlement has none; "不打印客户返利" takes every
// rebate line off the labour list and both totals; the tax rate is the current unit's document's.
TEST_F(SettleList, SalesOutLinesRebateAndUnitOfTheTaxRate)
{
    QList<SettleLine> lines = labourLines() + partsLines();
    lines.append({"FW109", 1, -20});
    lines.append({"FW109", 1, -30});
    outDoc(QStringLiteral("JS0007"), lines, 0);
    // The same number in unit 02 with a rate.
    write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, Out_UnitPrice, Out_Tax) "
           "values ('02', 990, 'JS0007', 1, 'PJ01', 1, 1, 17)"});
    PrintChoices c = settleChoices(QString());
    c.cbNotPrnClientPrice = true;
    PrintSettleStyle2(c, QString(), QStringLiteral("JS0007"));
    EXPECT_FALSE(names().contains(QStringLiteral("客户返利")));
    EXPECT_TRUE(names().contains(QStringLiteral("|    结  算|")));
    EXPECT_EQ(printed(0, "lNo").filter(QStringLiteral("应收合计")).value(0), QStringLiteral("应收合计： 1,212.50"));
    EXPECT_TRUE(names().contains(QStringLiteral("实收合计： 1,150.00")));
    EXPECT_EQ(printed(1, "lAmt").value(3), QStringLiteral("350.50"));
    closePreviews();

    // Style 4's parts from the sales-out in goods-number order.
    write({"delete from aOutMemo where OutBase_No='JS0007'"});
    outDoc(QStringLiteral("JS0008"), {{"PJ05", 1, 30}, {"PJ03", 1, 260}, {"PJ01", 1, 35}});
    PrintChoices noTel = settleChoices(QString());
    noTel.cbNoneClientTel = true;
    PrintSettleStyle4(noTel, QString(), QStringLiteral("JS0008"));
    // No settlement row 1: no signer, the time "00:00"; the telephone left out when asked.
    EXPECT_EQ(pages().text(1, "lSettle_SignMan"), QString());
    EXPECT_EQ(pages().text(1, "lSettle_Date"), QStringLiteral("2026-12-15 00:00"));
    EXPECT_EQ(pages().text(1, "lTel"), QString());
    EXPECT_EQ(pages().text(1, "lCar_Color"), QStringLiteral("黑色"));
    const QStringList n = printed(1, "lMaterial_Name1");
    EXPECT_EQ(n.mid(n.indexOf(QStringLiteral("配  件  名  称")) + 1, 3).join(QLatin1Char('|')),
              QStringLiteral("机油滤清器|刹车片|火花塞"));
}

// A number that matches nothing: the fixed rows with zero totals; right B5 refused: its message only;
// a long remark line wraps at about the memo's width.
TEST_F(SettleList, BadInput)
{
    PrintSettleStyle2(settleChoices(QString()), QString(), QStringLiteral("NO'NE"));
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(names(), QStringLiteral("小    计：|配  件  明  细|配  件  名  称|小    计：|    结  算|实收合计： 0.00"));
    EXPECT_EQ(pages().text(1, "lSettle_Date"), QStringLiteral("结算时间： 00:00"));
    closePreviews();

    const QStringList wrapped = RemarkLines(QString(60, QChar(0x4E2D)));
    EXPECT_GT(wrapped.size(), 2);
    EXPECT_EQ(wrapped.join(QString()), QString(60, QChar(0x4E2D)));

    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B2")}));
    msgs.clear();
    PrintSettleStyle3(settleChoices(QString()), QString(), QStringLiteral("JS0001"));
    EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！"}));
    EXPECT_TRUE(previews().isEmpty());
}
