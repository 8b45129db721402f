// Settlement 样式一 (QuickRepBan of TQROut_F) over a keltrix settlement: the list from the
// settlement lines or the sales-out, the repair fee apart and in the grand total, the header's
// look-ups, the rebate left out, the remark by Store_Fix, the continuous page and an empty number.
#include "settle_fixture.h"

#include <QComboBox>

#include "core/tmvars_format.h"
#include "printing/builders/settlesums.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

class QRBan : public SettleTest {
protected:
    void printStyle1(const PrintChoices& c, const QString& no = QStringLiteral("JS0001"))
    {
        PrintSettleStyle1(c, QString(), no);
    }
};

const QString kOutSql = QStringLiteral(" select * from V_aOutMemo where 1=1 ");

// Through the print dialog, "样式一": every settlement line once, services with their amount
// alone, the repair fee apart, the grand total in figures and words, the header's look-ups.
TEST_F(QRBan, MainRoad)
{
    SysPara.Store_Fix = QStringLiteral("Y");
    mainSettlement();
    open(QStringLiteral("结算单"), QStringLiteral("JS0001"), [&](TBeginPrint_F* d) {
        d->eStyleSettle->setCurrentText(QStringLiteral("样式一"));
        d->cbMaxPrnRow->setChecked(true);  // not continuous: the A4 design page
        d->btnOK->click();
    }, QString(), kOutSql);
    ASSERT_EQ(previews().size(), 1);
    const TPreparedPages& shown = previews().first()->Pages();
    EXPECT_EQ(shown.PageMm, QSizeF(210, 297));
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.texts(1, "QRDBText19"), (QStringList{"更换机油", "刹车检修", "四轮定位", "机油滤清器", "全合成机油", "刹车片",
                                                         "雨刮片", "火花塞"}));
    EXPECT_EQ(shown.texts(1, "QRLabel43"), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(shown.texts(1, "QRDBText22"), (QStringList{"", "", "", "2", "4", "1", "2", "4"}));
    EXPECT_EQ(shown.texts(1, "QRDBText24"), (QStringList{"", "", "", "35.00", "68.00", "260.00", "45.00", "30.00"}));
    EXPECT_EQ(shown.texts(1, "QRDBText23"),
              (QStringList{"80.00", "120.50", "150.00", "70.00", "272.00", "260.00", "90.00", "120.00"}));
    EXPECT_EQ(shown.text(1, "lTitle2"), QStringLiteral("本店结算清单"));
    EXPECT_EQ(shown.text(1, "lFixFee"), QStringLiteral("维修费：350.50"));
    EXPECT_EQ(shown.text(1, "QRExprCurOut_Amt"), TMVarsFormat::FormatAmt(1162.5));
    EXPECT_EQ(shown.text(1, "QRLabel58"), QStringLiteral("总计（含维修费）：") + TMVarsFormat::MoneyInCapitals(1162.5));
    EXPECT_EQ(shown.text(1, "lClient_Name2"), QStringLiteral("客户名称：仁和车队"));
    EXPECT_EQ(shown.text(1, "lOut_Tax"), QStringLiteral("税率：13%"));
    EXPECT_EQ(shown.text(1, "lTel2"), QStringLiteral("联系电话：13900001111"));  // the sales-out has none: the order's
    EXPECT_EQ(shown.text(1, "lPerOut_Date2"), QStringLiteral("维修日期：2026-12-15"));
    EXPECT_EQ(shown.text(1, "lOutBase_No2"), QStringLiteral("结算单号：JS0001"));
    EXPECT_EQ(shown.text(1, "lCar_Type"), QStringLiteral("车    型：大众帕萨特"));
    EXPECT_EQ(shown.text(1, "lCar_No"), QStringLiteral("车牌照号：浙A12345"));
    EXPECT_EQ(shown.text(1, "lCar_KM"), QStringLiteral("行驶里程：") + TMVarsFormat::FormatNum(12000) + QStringLiteral("KM"));
    EXPECT_EQ(shown.text(1, "lSettle_SignMan"), QStringLiteral("制单：王会计"));
    EXPECT_EQ(shown.text(1, "lSettle_Date"), QStringLiteral("结算时间：2026-12-15 14:30"));
    EXPECT_EQ(shown.text(1, "lSettle_Remark"), QStringLiteral("说明：下次保养：15000KM"));
    EXPECT_EQ(shown.text(1, "lPost_Addr"), QStringLiteral("地址：杭州延安路"));
    EXPECT_EQ(shown.text(1, "lService_Tel2"), QStringLiteral("电话：0571-9999"));
    writePng(QStringLiteral("QuickRepBan"));
}

// The list's source and the sums: a "维修费" line not listed but in the grand total; no settlement
// lines: the sales-out's; the tax rate or a blank caption; the sales-out's telephone first, none
// with "不打印客户电话".
TEST_F(QRBan, SourcesAndHeader)
{
    settleDoc(QStringLiteral("JS0002"), labourLines() + QList<SettleLine>{{"PJ01", 2, 35}, {"FW199", 1, 100}});
    write({"insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('FW199', '维修费', '01', 'Y')",
           "update aOutMemo set Tel='0571-5555' where OutBase_No='JS0002'"});
    outDoc(QStringLiteral("XS0003"), {{"FW101", 1, 60}, {"PJ02", 3, 68}}, 0);
    struct Case {
        const char* no;
        bool noTel;
        QStringList names;
        double fee, total;
        const char* tax;
        const char* tel;
    };
    for (const Case& k : {Case{"JS0002", false, {"更换机油", "刹车检修", "四轮定位", "机油滤清器"}, 350.5 + 100, 520.5, "税率：13%",
                               "联系电话：0571-5555"},
                          Case{"JS0002", true, {"更换机油", "刹车检修", "四轮定位", "机油滤清器"}, 450.5, 520.5, "税率：13%", "联系电话："},
                          Case{"XS0003", false, {"更换机油", "全合成机油"}, 60, 264, "", "联系电话：13900001111"}}) {
        PrintChoices c = settleChoices(QStringLiteral("样式一"));
        c.cbNoneClientTel = k.noTel;
        printStyle1(c, QString::fromLatin1(k.no));
        EXPECT_EQ(onPages("QRDBText19"), k.names.join(QLatin1Char(','))) << k.no;
        EXPECT_EQ(onPages("lFixFee"), QStringLiteral("维修费：") + TMVarsFormat::FormatAmt(k.fee)) << k.no;
        EXPECT_EQ(onPages("QRExprCurOut_Amt"), TMVarsFormat::FormatAmt(k.total)) << k.no;
        EXPECT_EQ(onPages("QRLabel58"), QStringLiteral("总计（含维修费）：") + TMVarsFormat::MoneyInCapitals(k.total)) << k.no;
        EXPECT_EQ(onPages("lOut_Tax"), QString::fromUtf8(k.tax)) << k.no;
        EXPECT_EQ(onPages("lTel2"), QString::fromUtf8(k.tel)) << k.no;
        EXPECT_EQ(onPages("lOutBase_No2"), QStringLiteral("结算单号：") + QString::fromLatin1(k.no)) << k.no;
        closePreviews();
    }
}

// "不打印客户返利": both rebate lines leave the list and the grand total; the shared sums read
// every rebate line (not the first alone) and lower the receivable and received totals by them.
TEST_F(QRBan, ClientRebate)
{
    settleDoc(QStringLiteral("JS0001"), labourLines() + QList<SettleLine>{{"FW109", 1, 20}, {"PJ01", 2, 35}, {"FW109", 2, 15}});
    PrintChoices c = settleChoices(QStringLiteral("样式一"));
    printStyle1(c);
    EXPECT_EQ(onPages("QRDBText19"), QStringLiteral("更换机油,刹车检修,四轮定位,客户返利,机油滤清器,客户返利"));
    EXPECT_EQ(onPages("QRExprCurOut_Amt"), TMVarsFormat::FormatAmt(350.5 + 20 + 70 + 30));
    const TSettleTotals plain = SettleTotals(c, QStringLiteral("JS0001"));
    EXPECT_EQ(plain.Rebate, 0);
    EXPECT_EQ(plain.Should, 1162.5);
    EXPECT_EQ(plain.Real, 1100);
    closePreviews();

    c.cbNotPrnClientPrice = true;
    printStyle1(c);
    EXPECT_EQ(onPages("QRDBText19"), QStringLiteral("更换机油,刹车检修,四轮定位,机油滤清器"));
    EXPECT_EQ(onPages("QRExprCurOut_Amt"), TMVarsFormat::FormatAmt(350.5 + 70));
    EXPECT_EQ(onPages("lFixFee"), QStringLiteral("维修费：350.50"));
    EXPECT_EQ(SettleRebateAmount(c, QStringLiteral("JS0001")), 50);
    const TSettleTotals less = SettleTotals(c, QStringLiteral("JS0001"));
    EXPECT_EQ(less.Should, 1162.5 - 50);
    EXPECT_EQ(less.Real, 1100 - 50);
    EXPECT_EQ(SettleTotals(c, QStringLiteral("JS9999")).Should, 0);
}

// The remark by Store_Fix: the settlement's own, else the list's first line's; continuous paper
// with 10 rows: (11 x 23 + 140 + 205) / 3.77 -> 159 + 5 + 10 + 8 = 182 mm, the footer a summary.
TEST_F(QRBan, RemarkAndContinuousPaper)
{
    QList<SettleLine> ten = labourLines() + partsLines() + QList<SettleLine>{{"M1", 1, 11}, {"M2", 1, 12}};
    settleDoc(QStringLiteral("JS0001"), ten, QStringLiteral("下次保养：15000KM"));
    write({"update bSettle set Row_Remark='首行备注' where Settle_No='JS0001' and RowNo=1"});
    PrintChoices c = settleChoices(QStringLiteral("样式一"));
    for (const auto& [storeFix, remark] : {std::pair{"Y", "说明：下次保养：15000KM"}, std::pair{"N", "说明：首行备注"}}) {
        SysPara.Store_Fix = QString::fromLatin1(storeFix);
        printStyle1(c);
        EXPECT_EQ(onPages("lSettle_Remark"), QString::fromUtf8(remark)) << storeFix;
        EXPECT_EQ(lengthMm(), 297);
        closePreviews();
    }
    c.cbLinkPage = true;
    printStyle1(c);
    EXPECT_EQ(lengthMm(), 182);
    EXPECT_EQ(LastLayout()->Report.Def.Page.WidthMm, 210);
    EXPECT_EQ(pages().count(), 1);
    EXPECT_EQ(LastLayout()->Report.band(QStringLiteral("QRBand10"))->Kind, BandKind::Summary);
    EXPECT_EQ(pages().texts(1, "QRDBText19").size(), 10);
}

// A number that matches nothing: one page of fixed captions with empty values, zero totals, no
// signer and the time "00:00"; a refused right prints nothing.
TEST_F(QRBan, EmptyNumberAndRight)
{
    PrintChoices c = settleChoices(QStringLiteral("样式一"));
    printStyle1(c, QStringLiteral("JS9999"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_TRUE(pages().texts(1, "QRDBText19").isEmpty());
    EXPECT_EQ(onPages("lClient_Name2"), QStringLiteral("客户名称："));
    EXPECT_EQ(onPages("lOut_Tax"), QString());
    EXPECT_EQ(onPages("lSettle_SignMan"), QStringLiteral("制单："));
    EXPECT_EQ(onPages("lSettle_Date"), QStringLiteral("结算时间： 00:00"));
    EXPECT_EQ(onPages("QRExprCurOut_Amt"), TMVarsFormat::FormatAmt(0.0));
    EXPECT_EQ(onPages("lFixFee"), QStringLiteral("维修费：") + TMVarsFormat::FormatAmt(0.0));
    closePreviews();

    mainSettlement();
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B2")}));
    const int before = int(KeptLayouts().size());
    msgs.clear();
    printStyle1(c);
    EXPECT_EQ(int(KeptLayouts().size()), before);
    EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！"}));
    EXPECT_TRUE(previews().isEmpty());
}

} // namespace PRADOMI_TEST_FILE
