// The stock-in notice (letter '3') and acceptance sheet (letter '8') on the delivery layout form:
// one table for both, the detail row made at the header's column rules, pieces and loose units.
#include "builders_fixture.h"

#include <QPushButton>

#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "printing/builders/trpt_fh_stockin.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

const QString kInSql = QStringLiteral(" select * from V_aAuditor where 1=1 ");

class RptFHStockIn : public BuilderTest {
protected:
    static TRpt_FH_F* form() { return TRpt_FH_F::Of(LastLayout()); }
    static TReportItem* item(const char* name) { return LastLayout()->Report.item(QString::fromLatin1(name)); }
    static QStringList column(int page, int k) { return pages().texts(page, QStringLiteral("lStockIn%1").arg(k)); }
};

// Letters '3' and '8' as one table over 12 lines: 3 pages of 5 rows, the last with 2 lines and 3
// blank rows, each footer its page's sums, goods-number order; the acceptance sheet adds the 17th
// column "验收" with "合格" on every line, rules 1278 px long, the deliverer as the salesman word,
// "财务：". The acceptance sheet goes through the print dialog.
TEST_F(RptFHStockIn, NoticeAndAcceptanceSheet)
{
    stockInDoc(QStringLiteral("RK12"), 12);
    const QString sellerTitle = SysPara.SellerTitle;
    SysPara.SellerTitle = QStringLiteral("业务员");
    struct Case {
        char letter;
        int columns;
        double ruleLength;
        const char* deliverer;
    };
    QHash<QString, double> designed;
    for (const Case& k : {Case{'3', 16, 1246, "送货人："}, Case{'8', 17, 1278, "业务员："}}) {
        if (k.letter == '3') {
            PrintInStyle3(choices(), kInSql, QStringLiteral("RK12"), QStringLiteral("3"));
        } else {
            open(QStringLiteral("入库单"), QStringLiteral("RK12"), [&](TBeginPrint_F* d) {
                choose(d->eStyleIn, QStringLiteral("样式八(验收)"));
                d->cbMaxPrnRow->setChecked(true);
                d->btnOK->click();
            }, QString(), kInSql);
        }
        ASSERT_NE(form(), nullptr) << k.letter;
        EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRep_RKD"));
        EXPECT_EQ(lengthMm(), 96.4);
        EXPECT_EQ(form()->StockInLabels.size(), k.columns);
        ASSERT_EQ(pages().count(), 3);
        for (int page = 1; page <= 3; ++page)
            EXPECT_EQ(column(page, 6).size(), 5);
        EXPECT_EQ(column(3, 6).mid(2), QStringList(3, QString()));
        EXPECT_FALSE(column(3, 6).at(1).isEmpty());
        // Goods-number order over the pages.
        QStringList goods;
        for (int page = 1; page <= 3; ++page)
            goods += column(page, 1);
        goods = goods.mid(0, 12);
        QStringList sorted = goods;
        sorted.sort();
        EXPECT_EQ(goods, sorted);
        EXPECT_EQ(goods.first(), QStringLiteral("M1"));
        // Each page's sums are those of its rows.
        double all = 0;
        for (int page = 1; page <= 3; ++page) {
            double num = 0, amt = 0;
            for (const QString& q : column(page, 6))
                num += q.toDouble();
            for (const QString& a : column(page, 9))
                amt += TMVarsFormat::SafeStrToFloat(QString(a).remove(QLatin1Char(',')));
            all += amt;
            EXPECT_EQ(pages().text(page, "lSumNumIn"), TMVarsFormat::FormatNum(num)) << page;
            EXPECT_EQ(pages().text(page, "lSumAmtIn"), TMVarsFormat::FormatAmt(amt)) << page;
            EXPECT_EQ(pages().text(page, "QRSysDataIn"), QStringLiteral("第 %1 页").arg(page));
            EXPECT_EQ(pages().text(page, "lInPageCount"), QStringLiteral("/ 共 3 页"));
        }
        EXPECT_EQ(pages().text(3, "lTotalSumNumIn"), TMVarsFormat::FormatNum(78.0));
        EXPECT_EQ(pages().text(3, "lTotalSumAmtIn"), TMVarsFormat::FormatAmt(all));
        EXPECT_EQ(pages().text(3, "lInBigAmt"), TMVarsFormat::MoneyInCapitals(all));
        EXPECT_EQ(all, 78 * 2.5);
        // The acceptance column, its rules and captions.
        const bool accept = k.letter == '8';
        EXPECT_EQ(op(1, "lAcceptIn") != nullptr, accept);
        EXPECT_EQ(op(1, "lFinanceIn") != nullptr, accept);
        for (const char* rule : {"QRShapeHeadTop", "QRShapeHeadBottom", "QRShapeFootTop", "QRShapeFootBottom"})
            EXPECT_EQ(item(rule)->Width, k.ruleLength) << rule;
        EXPECT_EQ(item("QRShapeFootRight")->Left, accept ? 1278 : 1245);
        EXPECT_EQ(pages().text(1, "QRLabel30"), QString::fromUtf8(k.deliverer));
        EXPECT_EQ(pages().text(1, "QRLabel28"), QStringLiteral("验收员："));
        EXPECT_EQ(pages().text(1, "QRLabel29"), QStringLiteral("保管员："));
        if (!accept) {
            for (const char* moved : {"QRLabel28", "QRLabel29", "QRLabel30"})
                designed.insert(QString::fromLatin1(moved), item(moved)->Left);
            writePng(QStringLiteral("stockin-notice"));
        } else {
            EXPECT_EQ(column(1, 17), QStringList(5, QStringLiteral("合格")));
            EXPECT_EQ(column(3, 17), (QStringList{"合格", "合格", "", "", ""}));
            EXPECT_EQ(pages().text(1, "lAcceptIn"), QStringLiteral("验收"));
            const TReportItem* approval = item("QRLabel1");
            EXPECT_EQ(item("lAcceptIn")->Left, approval->Left + approval->Width + 32);
            EXPECT_EQ(item("lAcceptIn")->Top, approval->Top);
            EXPECT_EQ(item("QRShapeAcceptIn")->Left, 1278);
            EXPECT_EQ(item("QRShapeAcceptIn")->Top, item("QRShape27")->Top);
            for (const char* moved : {"QRLabel28", "QRLabel29", "QRLabel30"})
                EXPECT_EQ(item(moved)->Left, designed[QString::fromLatin1(moved)] - 80) << moved;
            const TReportItem* deliverer = item("QRLabel30");
            EXPECT_EQ(item("lFinanceIn")->Left, deliverer->Left + deliverer->Width + 82);
            EXPECT_EQ(pages().text(1, "lFinanceIn"), QStringLiteral("财务："));
            // The detail row's bottom rule and the acceptance rule.
            bool bottom = false, acceptRule = false;
            for (const TReportItem& i : LastLayout()->Report.band(QStringLiteral("DetailBandRKD"))->Items) {
                bottom = bottom || (i.Shape == ShapeKind::HorzLine && i.Width == 1278);
                acceptRule = acceptRule || (i.Shape == ShapeKind::VertLine && i.Left == 1278 && i.Height == 25);
            }
            EXPECT_TRUE(bottom && acceptRule);
            writePng(QStringLiteral("stockin-acceptance"));
        }
        closePreviews();
    }
    // The row's labels at the header's column rules: 2 px right of the left rule at top 6, number
    // columns right-aligned, the unit centred.
    const QList<double>& rules = StockInColumnRules();
    EXPECT_EQ(rules.size(), 17);
    EXPECT_EQ(item("lStockIn2")->Left, rules[1] + 2);
    EXPECT_EQ(item("lStockIn2")->Top, 6);
    EXPECT_EQ(item("lStockIn6")->Left + item("lStockIn6")->Width, rules[6] - 2);
    EXPECT_TRUE(item("lStockIn6")->Alignment & Qt::AlignRight);
    EXPECT_TRUE(item("lStockIn5")->Alignment & Qt::AlignHCenter);
    SysPara.SellerTitle = sellerTitle;
}

// Values: Pack_Num 10 and 25 give 2 pieces and 5 loose units, Pack_Num 0 both empty; a line of
// In_Num 0 is left out; the title always prefixed; the buyer, warehouse and conclusion options;
// without prices every price and amount empty.
TEST_F(RptFHStockIn, ValuesAndOptions)
{
    stockInDoc(QStringLiteral("RK3"), 3);
    write({"update aAuditor set In_Num=25 where InWare_No='RK3' and Material_ID='M1'",
           "update aAuditor set In_Num=0 where InWare_No='RK3' and Material_ID='M3'",
           "update aMaterial set Pack_Num=10 where Material_ID='M1'", "update aMaterial set Pack_Num=0 where Material_ID='M2'",
           "update aAuditor set Buy_Man='采购甲' where InWare_No='RK3'",
           "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')"});
    PrintChoices c = choices();
    c.eTitleIn = QStringLiteral("本店入库单");
    c.cbViewInStorePos = true;
    c.cbConcludeNull = true;
    SysPara.ViewBuyMan = QStringLiteral("Y");
    PrintInStyle3(c, kInSql, QStringLiteral("RK3"), QStringLiteral("8"));
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(LastLayout()->Rows.count(), 2);
    EXPECT_EQ(column(1, 1).mid(0, 3), (QStringList{"M1", "M2", ""}));
    EXPECT_EQ(column(1, 6).mid(0, 2), (QStringList{"25", "2"}));
    EXPECT_EQ(column(1, 10).first(), QStringLiteral("10"));
    EXPECT_EQ(column(1, 11).mid(0, 2), (QStringList{"2", ""}));
    EXPECT_EQ(column(1, 12).mid(0, 2), (QStringList{"5", ""}));
    EXPECT_EQ(column(1, 17), QStringList(5, QString()));
    EXPECT_EQ(column(1, 7).first(), TMVarsFormat::FormatAmt(2.5));
    EXPECT_EQ(pages().text(1, "lTitleIn"), QStringLiteral("本店本店入库单"));
    EXPECT_EQ(pages().text(1, "lStorePos_Name"), QStringLiteral("仓库：一号库"));
    EXPECT_EQ(pages().text(1, "lBuy_Man"), QStringLiteral("采购员：采购甲"));
    EXPECT_EQ(pages().text(1, "lSupplier"), QStringLiteral("供货单位：华东医药"));
    EXPECT_EQ(pages().text(1, "lSupplier_ID"), QStringLiteral("供货单位编号：S1"));
    EXPECT_EQ(pages().text(1, "lInWare_No"), QStringLiteral("单据编号：RK3"));
    EXPECT_EQ(pages().text(1, "lRptManIn"), QStringLiteral("制单员：张三"));
    EXPECT_EQ(pages().text(1, "QRLabel10"), QStringLiteral("商品编号"));
    EXPECT_EQ(pages().text(1, "QRLabel12"), QStringLiteral("商品名称"));
    closePreviews();

    PrnInfor.NonePrice = true;
    SysPara.ViewBuyMan = QStringLiteral("N");
    c.cbViewInStorePos = false;
    PrintInStyle3(c, kInSql, QStringLiteral("RK3"), QStringLiteral("3"));
    for (int k : {7, 8, 9})
        EXPECT_EQ(column(1, k).join(QString()), QString()) << k;
    for (const char* amount : {"lSumAmtIn", "lTotalSumAmtIn", "lInBigAmt"})
        EXPECT_EQ(pages().text(1, amount), QString()) << amount;
    EXPECT_EQ(pages().text(1, "lTotalSumNumIn"), QStringLiteral("27"));
    EXPECT_EQ(pages().text(1, "lStorePos_Name"), QString());
    EXPECT_TRUE(pages().text(1, "lBuy_Man").startsWith(QStringLiteral("采购员：")));
    closePreviews();

    // An empty document: one page of 5 blank ruled rows, zero totals.
    PrnInfor.NonePrice = false;
    PrintInStyle3(c, kInSql, QStringLiteral("NONE"), QStringLiteral("3"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(column(1, 6), QStringList(5, QString()));
    EXPECT_EQ(pages().text(1, "lTotalSumNumIn"), TMVarsFormat::FormatNum(0.0));
}

} // namespace PRADOMI_TEST_FILE
