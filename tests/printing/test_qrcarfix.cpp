// The repair order printouts and the vehicle purchase order on a keltrix database: the order
// written through the repair-order procedures, printed through the print entry and the hook.
#include "builders_fixture.h"

#include "printing/builders/tqrcarfix1_f.h"
#include "printing/builders/tqrcarfix_f.h"
#include "core/hooks/reports.h"
#include "core/tmvars_format.h"
#include "printing/dialog/tbeginprint_f.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

const QString kFixBase = QStringLiteral(" select * from V_bCarFix where 1=1 ");

class QRCarFix : public BuilderTest {
protected:
    QRCarFix() : BuilderTest(QStringLiteral("keltrix")) {}

    static PrintChoices repair(bool fee = true, bool continuous = false)
    {
        PrintChoices c = choices(QStringLiteral("报修单"));
        c.eTitleCarFix = QStringLiteral("维修委托书");
        c.eTail = QStringLiteral("请于三日内取车");
        c.cbPrnWorkFee = fee;
        c.cbLinkPage = continuous;
        c.cbMaxPrnRow = !continuous;
        return c;
    }
    static QString text(const char* item) { return pages().text(1, QString::fromLatin1(item)); }
    static double leftOf(const char* item) { return LastLayout()->Report.Def.item(QString::fromLatin1(item))->Left; }
};

// The fixture's order: three service lines, one consigned, 1,250.5 of fees, accessories "1010".
TEST_F(QRCarFix, FixtureWritesTheRepairOrderThroughItsProcedures)
{
    ASSERT_TRUE(savedRepairOrder());
    const QString fixId = RepairFixId(QStringLiteral("WX0001"));
    ASSERT_FALSE(fixId.isEmpty());
    EXPECT_DOUBLE_EQ(RepairFeeSum(fixId), 1250.5);
    EXPECT_EQ(sqlrows::text(db, "select count(*) from V_bCarSubFix where Fix_No='WX0001' and IsConSign='Y'"), QStringLiteral("1"));
    EXPECT_EQ(sqlrows::text(db, "select FollowSlave from V_bCarFix where Fix_No='WX0001'"), QStringLiteral("1010"));
    EXPECT_EQ(RepairFixId(QStringLiteral("NONE")), QString());
    EXPECT_DOUBLE_EQ(RepairFeeSum(QString()), 0);
}

TEST_F(QRCarFix, AccessoryMarksOfAFlagText)
{
    ASSERT_EQ(AccessoryCaptions().size(), 34);
    EXPECT_EQ(AccessoryCaptions().first(), QStringLiteral("大灯"));
    EXPECT_EQ(AccessoryCaptions().last(), QStringLiteral("右后商标"));
    QString marks;
    for (int n = 1; n <= 6; ++n)
        marks += AccessoryMark(QStringLiteral("1010"), n);
    EXPECT_EQ(marks, QStringLiteral("OXOXXX"));
}

// Style 1, the intake sheet: captions from the order, the items as lines of one text, the time of
// receipt; on continuous paper 149 mm whatever the item count.
TEST_F(QRCarFix, IntakeSheet)
{
    ASSERT_TRUE(savedRepairOrder());
    PrintFixStyle1(repair(), kFixBase, QStringLiteral("WX0001"));
    ASSERT_NE(TQRCarFix_F::Of(LastLayout()), nullptr);
    EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepFix"));
    EXPECT_EQ(text("lTitle"), QStringLiteral("本店维修委托书"));
    EXPECT_EQ(text("lFix_No"), QStringLiteral("报修单号：WX0001"));
    EXPECT_EQ(text("lUpCar_Date1"), QStringLiteral("2026-12-14 09:05"));
    EXPECT_EQ(text("lCarCom_Name"), QStringLiteral("顺达运输公司"));
    EXPECT_EQ(text("lCar_No"), QStringLiteral("浙A12345"));
    EXPECT_EQ(LastLayout()->Report.Def.item(QStringLiteral("QRRichTextFix_Item"))->Text,
              QStringLiteral("更换机油\n四轮定位\n钣金喷漆"));
    EXPECT_EQ(text("lPost_Addr"), QStringLiteral("地址：杭州延安路"));
    EXPECT_EQ(text("lService_Tel2"), QStringLiteral("电话：0571-9999"));
    writePng(QStringLiteral("QuickRepFix"));
    PrintFixStyle1(repair(true, true), kFixBase, QStringLiteral("WX0001"));
    EXPECT_EQ(lengthMm(), 149);
    EXPECT_EQ(LastLayout()->Report.Def.Page.PaperSize, paper::Custom);
    // A number that matches nothing: the captions with empty values.
    PrintFixStyle1(repair(true, true), kFixBase, QStringLiteral("NONE"));
    EXPECT_EQ(lengthMm(), 149);
    EXPECT_EQ(text("lFix_No"), QStringLiteral("报修单号："));
}

// Style 2, the commission: one row per service line, "KM" after the mileage, the fee total in
// figures and words; without "打印维修费" the fee column leaves and the remark moves left.
TEST_F(QRCarFix, Commission)
{
    ASSERT_TRUE(savedRepairOrder());
    PrintFixStyle2(repair(), kFixBase, QStringLiteral("WX0001"));
    EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepWTS"));
    EXPECT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().texts(1, "QRDBText13"), (QStringList{"更换机油", "四轮定位", "钣金喷漆"}));
    EXPECT_EQ(pages().texts(1, "lxh1"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(pages().texts(1, "QRDBText16"), (QStringList{TMVarsFormat::FormatAmtPlain(300.0), TMVarsFormat::FormatAmtPlain(450.5),
                                                           TMVarsFormat::FormatAmtPlain(500.0)}));
    EXPECT_EQ(text("lCar_KM"), TMVarsFormat::FormatNum(12000.0) + QStringLiteral("KM"));
    EXPECT_EQ(text("lUpCar_Date"), QStringLiteral("2026-12-14 09:05"));
    EXPECT_EQ(text("lFixYear_No"), QStringLiteral("N2026001"));
    EXPECT_EQ(text("lWork_FeeSum"), QStringLiteral("维修费合计：1,250.50 大写：") + TMVarsFormat::MoneyInCapitals(1250.5));
    EXPECT_EQ(text("lMobile1"), QStringLiteral("传真：0571-7777"));
    EXPECT_EQ(text("lWeb_Addr"), QStringLiteral("网址：www.keltrix.cn"));
    writePng(QStringLiteral("QuickRepWTS"));

    PrintFixStyle2(repair(false), kFixBase, QStringLiteral("WX0001"));
    for (const char* out : {"QRLabel47", "QRDBText16", "QRShape64", "QRShape43", "lWork_FeeSum"})
        EXPECT_EQ(leftOf(out), -5000) << out;
    EXPECT_EQ(leftOf("QRLabel26"), 550);
    EXPECT_EQ(leftOf("QRDBText15"), 489);
    EXPECT_EQ(text("lWork_FeeSum"), QString());
}

// The stretch on continuous paper counts the title band: (3 + 1) rows of 22 px and the bands
// 196 + 24 + 118 px, the margins and 8; the footer prints once as a summary.
TEST_F(QRCarFix, CommissionStretch)
{
    ASSERT_TRUE(savedRepairOrder());
    PrintFixStyle2(repair(true, true), kFixBase, QStringLiteral("WX0001"));
    EXPECT_EQ(lengthMm(), stretchLength(3, 22, 196 + 24 + 118, 5, 10, 8, PrnInfor.MaxPageLen));
    EXPECT_EQ(LastLayout()->Report.Def.band(QStringLiteral("PageFooterBand1"))->Kind, BandKind::Summary);
    EXPECT_EQ(pages().count(), 1);
}

// Style 3: a client type without "大车" prints the motor-vehicle commission with the accessory
// marks ("1010": O at 1 and 3); with "大车" the truck commission and "  KM".
TEST_F(QRCarFix, MotorAndTruckCommissions)
{
    ASSERT_TRUE(savedRepairOrder());
    ASSERT_TRUE(savedRepairOrder(QStringLiteral("WX0002"), true));
    PrintFixStyle3(repair(), kFixBase, QStringLiteral("WX0001"));
    EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepWTS_X"));
    ASSERT_NE(TQRCarFix1_F::Of(LastLayout()), nullptr);
    EXPECT_EQ(text("lTitle1"), QStringLiteral("本店(机动车维修委托书)"));
    QString marks;
    for (int n = 1; n <= 34; ++n)
        marks += pages().text(1, QStringLiteral("lCheckBox%1").arg(n));
    EXPECT_EQ(marks, QStringLiteral("OXOX") + QString(30, QLatin1Char('X')));
    EXPECT_EQ(text("lCar_KM"), TMVarsFormat::FormatNum(12000.0) + QStringLiteral("KM"));
    EXPECT_EQ(text("lSendCar_Man"), QStringLiteral("张车主"));
    EXPECT_EQ(text("lGoCar_Date1"), QStringLiteral("进厂日期：2026-12-14"));
    EXPECT_EQ(pages().texts(1, "QRDBText1").size(), 3);
    EXPECT_EQ(text("lWorkFeeSum_X"), QStringLiteral("维修费合计：1,250.50 大写：") + TMVarsFormat::MoneyInCapitals(1250.5));
    writePng(QStringLiteral("QuickRepWTS_X"));
    PrintFixStyle3(repair(false), kFixBase, QStringLiteral("WX0001"));
    EXPECT_EQ(leftOf("QRLabel91"), 579);
    EXPECT_EQ(leftOf("QRDBText4"), 477);
    for (const char* out : {"lWorkFeeSum_X", "QRDBText12", "QRLabel4", "QRShape84", "QRShape107"})
        EXPECT_EQ(leftOf(out), -5000) << out;

    PrintFixStyle3(repair(), kFixBase, QStringLiteral("WX0002"));
    EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepWTS_D"));
    EXPECT_EQ(text("lTitle"), QStringLiteral("本店(卡车维修委托书)"));
    EXPECT_EQ(text("lCar_KM1"), TMVarsFormat::FormatNum(12000.0) + QStringLiteral("  KM"));
    EXPECT_EQ(text("lWorkFeeSum_D"), QStringLiteral("维修费合计：1,250.50 大写：") + TMVarsFormat::MoneyInCapitals(1250.5));
    writePng(QStringLiteral("QuickRepWTS_D"));
    PrintFixStyle3(repair(false), kFixBase, QStringLiteral("WX0002"));
    EXPECT_EQ(leftOf("QRLabel44"), 602);
    EXPECT_EQ(leftOf("QRDBText8"), 517);
}

// Style 4, the outside work order: consigned lines only; none gives the header alone.
TEST_F(QRCarFix, OutsideWorkOrder)
{
    ASSERT_TRUE(savedRepairOrder());
    PrintFixStyle4(repair(), kFixBase, QStringLiteral("WX0001"));
    EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepSGD"));
    EXPECT_EQ(pages().texts(1, "QRDBText1"), QStringList{"钣金喷漆"});
    EXPECT_EQ(pages().texts(1, "QRLabel2"), QStringList{"1"});
    EXPECT_EQ(text("lTitle2"), QStringLiteral("维修委托书"));
    EXPECT_EQ(text("lFix_No2"), QStringLiteral("WX0001"));
    EXPECT_EQ(text("lUpCar_Date2"), QStringLiteral("2026-12-14"));
    EXPECT_EQ(LastLayout()->Report.Def.Page.WidthMm, 220);
    writePng(QStringLiteral("QuickRepSGD"));
    write({"update bCarSubFix set IsConSign='N'"});
    PrintFixStyle4(repair(), kFixBase, QStringLiteral("WX0001"));
    EXPECT_EQ(pages().texts(1, "QRDBText1"), QStringList());
    EXPECT_EQ(text("lSendCar_Man2"), QStringLiteral("张车主"));
}

// The main road: the print entry with "报修单", style three and style two with "打印维修费";
// "直接打印 F4" writes the PDF.
TEST_F(QRCarFix, MainRoadThroughThePrintEntry)
{
    ASSERT_TRUE(savedRepairOrder());
    SetBuilderRecorder(nullptr);
    open(QStringLiteral("报修单"), QStringLiteral("WX0001"), [&](TBeginPrint_F* d) {
        choose(d->eStyleCarFix, QStringLiteral("样式三(机动车维修委托书)"));
        d->btnOK->click();
        EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepWTS_X"));
        EXPECT_EQ(text("lCheckBox1") + text("lCheckBox2") + text("lCheckBox3"), QStringLiteral("OXO"));
    }, QString(), kFixBase);
    open(QStringLiteral("报修单"), QStringLiteral("WX0001"), [&](TBeginPrint_F* d) {
        choose(d->eStyleCarFix, QStringLiteral("样式二(维修委托书)"));
        d->cbPrnWorkFee->setChecked(true);
        d->btnPrint->click();
    }, QString(), kFixBase);
    EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepWTS"));
    const QString pdf = pdfPageText(1);
    EXPECT_TRUE(pdf.contains(QStringLiteral("维修费合计：1,250.50"))) << qPrintable(pdf);
}

// The vehicle purchase order through the hook: the receipt sentence, the total in words and
// figures; no right asked, always a preview, even with "直接打印" set; an unknown number previews
// its captions with empty values.
TEST_F(QRCarFix, VehiclePurchaseOrderThroughTheHook)
{
    write({"execute procedure P_bCarPre('A', '01', 'DG001', '2026-12-14', 'C1', '李四', 'LS', 5000, 1, 118000, '轿车', '白', "
           "'浙A', 2000, 120000, '0571-1111', '330100199001011234', '2026-12-30', '杭州西湖区', '加装导航', '订金不退', "
           "'李四', '2026-12-14', '车行', '2026-12-15', 'ADMIN', '2026-12-14')"});
    const QString no = sqlrows::text(db, "select CarPre_No from bCarPre");
    TDBVarUnit::DirectPrint = true;
    hooks::reports::PrintCarPurchaseOrder(QStringLiteral(" select * from V_bCarPre where 1=1 "), no);
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepCarPre"));
    EXPECT_EQ(text("lTitleCarPre"), QStringLiteral("本店车辆订购单"));
    EXPECT_EQ(text("lCarPre_No"), QStringLiteral("订购单号：") + no);
    EXPECT_EQ(text("lBuy_Name"), QStringLiteral("李四"));
    EXPECT_EQ(text("lPrePay_Amt"), TMVarsFormat::FormatAmtPlain(5000.0));
    EXPECT_EQ(text("lUnitPrice"), TMVarsFormat::FormatAmtPlain(118000.0));
    EXPECT_EQ(text("lPre_Num"), TMVarsFormat::FormatNum(1.0));
    EXPECT_EQ(text("lAll_Amt"), TMVarsFormat::MoneyInCapitals(120000.0) + QStringLiteral("  ￥120,000.00"));
    EXPECT_EQ(text("lPick_Date"), QStringLiteral("提货日期：2026-12-30"));
    EXPECT_EQ(text("lComSign_Date"), QStringLiteral("签字日期：2026-12-15"));
    EXPECT_EQ(LastLayout()->Report.Def.item(QStringLiteral("lStatement"))->Text, QStringLiteral("声明：订金不退"));
    EXPECT_TRUE(msgs.texts().isEmpty());
    writePng(QStringLiteral("QuickRepCarPre"));
    closePreviews();

    hooks::reports::PrintCarPurchaseOrder(QStringLiteral(" select * from V_bCarPre where 1=1 "), QStringLiteral("NONE"));
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(text("lBuy_Name"), QString());
    EXPECT_EQ(text("lAll_Amt"), TMVarsFormat::MoneyInCapitals(QString()) + QStringLiteral("  ￥") + TMVarsFormat::FormatAmt(QString()));
}

} // namespace PRADOMI_TEST_FILE
