// The builders of TQROut_F over real documents: the stock-in main road through the print dialog,
// page lengths, prices and headings of the sales-out styles, and the stocktake list.
#include "builders_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

// Prints documents written to the test database and reads the prepared pages back by the names of
// the layout items. A test writes its rows, sets choices and parameters, calls a builder and
// compares texts, fonts and lengths, mostly with the helpers of BuilderTest, to which this class
// adds nothing. Choices travel in a PrintChoices value, but PrnInfor, SysPara, CurOperator and
// TDBVarUnit::DirectPrint are shared state, so a value set there stays in force for the test's
// later prints.
class QROut : public BuilderTest {};

const QString kAuditorSql = QStringLiteral(" select * from V_aAuditor where 1=1 ");

// Saved stock-in, "预览打印&P", "样式一", 17 rows: the preview's page and texts; then "直接打印 F4"
// writes the same pages to the PDF printer without a preview.
TEST_F(QROut, StockInMainRoad)
{
    stockInDoc(QStringLiteral("RK100"), 3, 200);
    write({"update aAuditor set List_No=300 where InWare_No='RK100' and Material_ID='M1'"});  // printed last
    open(QStringLiteral("入库单"), QStringLiteral("RK100"), [&](TBeginPrint_F* d) {
        ChooseStockInPrint(d, QStringLiteral("样式一"), QStringLiteral("进货清单"), QStringLiteral("张三"), QStringLiteral("0571-8888"),
                           QStringLiteral("17"));
        d->eReport_Head->setText(QStringLiteral("本店总部"));
        d->btnOK->click();
        EXPECT_TRUE(d->btnOK->isEnabled());
        EXPECT_TRUE(d->isVisible());
    }, QString(), kAuditorSql);
    ASSERT_EQ(previews().size(), 1);
    const TPreparedPages& shown = previews().first()->Pages();
    EXPECT_EQ(shown.PageMm, QSizeF(220, 140));
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.text(1, "lSupplierCom_Name"), QStringLiteral("供应商名称：华东医药"));
    EXPECT_EQ(shown.text(1, "lIn_Date"), QStringLiteral("入库日期：2026-12-14"));
    EXPECT_EQ(shown.text(1, "lInWare_No"), QStringLiteral("入库单号：RK100"));
    EXPECT_EQ(shown.text(1, "lTitle1"), QStringLiteral("进货清单"));
    EXPECT_EQ(shown.text(1, "lRptMan0"), QStringLiteral("制单人：张三"));
    EXPECT_EQ(shown.text(1, "lReport_HeadIn"), QStringLiteral("本店总部"));
    EXPECT_EQ(shown.text(1, "lService_TelIn"), QStringLiteral("服务专线：0571-8888"));
    // Rows follow List_No: 300 puts 商品1 behind the other two. The row numbers below count printed
    // positions, so they still run 1, 2, 3.
    EXPECT_EQ(shown.texts(1, "QRDBText7"), (QStringList{"商品2", "商品3", "商品1"}));
    EXPECT_EQ(shown.texts(1, "lxh1"), (QStringList{"1", "2", "3"}));
    // Quantities 2, 3 and 1 at 2.50 give these amounts; they add up to the 6 and 15.00 checked
    // below.
    EXPECT_EQ(shown.texts(1, "QRDBText13"), (QStringList{"5.00", "7.50", "2.50"}));
    EXPECT_EQ(shown.text(1, "QRExprSumNumIn"), QStringLiteral("6"));
    EXPECT_EQ(shown.text(1, "QRExprSumAmtIn"), QStringLiteral("15.00"));
    EXPECT_EQ(shown.text(1, "lTotalIn"), QStringLiteral("合 计：") + TMVarsFormat::MoneyInCapitals(15));
    EXPECT_EQ(previews().first()->windowTitle().contains(QStringLiteral("进货清单")), true);
    closePreviews();

    ASSERT_FALSE(QFile::exists(pdfFile()));
    printing::OpenPrintDlg(QStringLiteral("入库单"), kAuditorSql, QStringLiteral("RK100"), QString(), QLatin1Char('P'));
    EXPECT_TRUE(previews().isEmpty());
    ASSERT_TRUE(QFile::exists(pdfFile()));
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdfFile()});
    ASSERT_TRUE(p.waitForFinished());
    // The word boundary keeps a count such as 17 from passing as 1.
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
    // Left on after a direct print, this shared flag would make the next ordinary print skip its
    // preview.
    EXPECT_FALSE(TDBVarUnit::DirectPrint);
}

// Band-driven lengths: continuous paper (capped at the longest page), rows per page, paper saving.
TEST_F(QROut, PageLengths)
{
    stockInDoc(QStringLiteral("RK10"), 10);
    stockInDoc(QStringLiteral("RK423"), 423, 1000);
    stockInDoc(QStringLiteral("RK424"), 424, 2000);
    struct Case {
        const char* no;
        bool link;
        const char* rows;
        double length;
    };
    // With a fixed row count the page is 55 mm plus 5 mm a row: 17 * 5 + 55 = 140, though the
    // document has 10 rows. The text abc is no number, adds no rows and leaves 55. On continuous
    // paper the length follows the document instead, so 10 rows give 117 with the same 17 in the
    // field.
    for (const Case& k : {Case{"RK10", true, "17", 117}, Case{"RK423", true, "17", 2308}, Case{"RK424", true, "17", 2311},
                          Case{"RK10", false, "17", 140}, Case{"RK10", false, "abc", 55}}) {
        PrintChoices c = choices();
        c.cbLinkPage = k.link;
        c.cbMaxPrnRow = !k.link;
        c.eRowCount_Max = QString::fromLatin1(k.rows);
        PrintInStyle1(c, kAuditorSql, QString::fromLatin1(k.no));
        EXPECT_EQ(lengthMm(), k.length) << k.no << " " << k.rows;
        closePreviews();
    }
}

// Sales-out style 1: paper saving, the discounted price, no prices, no retail-price right; lines of
// the same goods and price merged at the first one's place, zero quantities and services dropped.
TEST_F(QROut, SalesOutStyle1)
{
    // The two M2 lines become one of 2 + 3 = 5 pieces, ahead of M1. M3 has quantity 0 and stays
    // out; the service line FW01 stays out until cbPrnFW is set. Two rows are left, hence 2 * 5 +
    // 55 = 65 mm in the first check.
    salesOutDoc(QStringLiteral("XS100"), {{"M2", 2, 12}, {"M1", 1, 10}, {"M2", 3, 12}, {"M3", 0, 12}, {"FW01", 1, 50}});
    PrintChoices c = choices(QStringLiteral("出库单"));
    c.cbMaxPrnRow = false;
    c.cbLessPaper = true;
    PrintOutStyle1(c, QString(), QStringLiteral("XS100"));
    EXPECT_EQ(lengthMm(), 2 * 5 + 55);
    EXPECT_EQ(onPages("QRDBText1"), QStringLiteral("商品2,商品1"));
    EXPECT_EQ(onPages("QRDBText3"), QStringLiteral("5,1"));
    EXPECT_EQ(onPages("QRDBText4"), QStringLiteral("15.00,15.00"));  // the lines' retail prices
    EXPECT_EQ(onPages("QRLabel10"), QStringLiteral("单价"));
    EXPECT_EQ(onPages("lTitle"), QStringLiteral("销售清单"));
    EXPECT_EQ(onPages("lOutBase_No"), QStringLiteral("出库单号：XS100"));
    EXPECT_EQ(onPages("lInvoice_No"), QStringLiteral("票据号：FP01"));
    closePreviews();

    // Two things change at once: the price column turns from the retail 15.00 to the line's own
    // price, and the service line joins as a third row.
    c.cbPrn_AgioPrice = true;
    c.cbPrnFW = true;
    PrintOutStyle1(c, QString(), QStringLiteral("XS100"));
    EXPECT_EQ(lengthMm(), 3 * 5 + 55);
    EXPECT_EQ(onPages("QRLabel10") + onPages("QRLabel12"), QStringLiteral("单价(元)金额(元)"));
    EXPECT_EQ(onPages("QRDBText4"), QStringLiteral("12.00,10.00,50.00"));
    // 5 * 12 = 60, 1 * 10 = 10 and 1 * 50 = 50, together the 120.00 of the sum field and the
    // capital words.
    EXPECT_EQ(onPages("QRDBText6"), QStringLiteral("60.00,10.00,50.00"));
    EXPECT_EQ(onPages("QRExpr1"), QStringLiteral("120.00"));
    EXPECT_EQ(onPages("lTotle"), QStringLiteral("合 计：") + TMVarsFormat::MoneyInCapitals(120));
    closePreviews();

    // Shared rather than part of c, so it is put back below; otherwise the last print would show
    // blanks where asterisks are expected.
    PrnInfor.NonePrice = true;
    PrintOutStyle1(c, QString(), QStringLiteral("XS100"));
    // Rows are joined with commas, so three blank prices give two commas and three blank amounts
    // two more; the blank sum and capital words add nothing.
    EXPECT_EQ(onPages("QRDBText4") + onPages("QRDBText6") + onPages("QRExpr1") + onPages("lTotle"), QStringLiteral(",,,,"));
    EXPECT_EQ(onPages("QRDBText3"), QStringLiteral("5,1,1"));
    closePreviews();
    PrnInfor.NonePrice = false;

    CurOperator.Power_P2 = false;
    PrintOutStyle1(c, QString(), QStringLiteral("XS100"));
    EXPECT_EQ(onPages("QRDBText4"), QStringLiteral("*,*,*"));
    EXPECT_EQ(onPages("QRExpr1"), QStringLiteral("*"));
}

// An empty sales-out prints one page with empty header values; an empty stock-in prints nothing.
TEST_F(QROut, EmptyDocuments)
{
    const int made = int(KeptLayouts().size());
    PrintInStyle1(choices(), kAuditorSql, QStringLiteral("RK404"));
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_TRUE(msgs.shown.isEmpty());
    PrintOutStyle1(choices(QStringLiteral("出库单")), QString(), QStringLiteral("XS404"));
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(pages().count(), 1);
    EXPECT_EQ(onPages("lClient_Name"), QStringLiteral("客户名称："));
    EXPECT_EQ(onPages("QRDBText1"), QString());
    // The stock-in print adds a layout too, although it opened no preview: two prints, two more
    // layouts.
    EXPECT_EQ(int(KeptLayouts().size()), made + 2);
}

// Sales-out style 2: lengths by its own base, the price heading by business type, the repair-shop
// labels, the client phone hidden or looked up, the unit's address and phone, the tail's font.
TEST_F(QROut, SalesOutStyle2)
{
    salesOutDoc(QStringLiteral("XS4"), {{"M1", 1, 10, 1}, {"M2", 1, 10, 1}, {"M3", 1, 10, 1}, {"M4", 1, 10, 1}});
    salesOutDoc(QStringLiteral("XS8"), {{"M1", 1, 10, 3}, {"M2", 1, 10, 3}, {"M3", 1, 10, 3}, {"M4", 1, 10, 3},
                                        {"M5", 1, 10, 3}, {"M6", 1, 10, 3}, {"M7", 1, 10, 3}, {"M8", 1, 10, 3}},
                600);
    PrintChoices c = choices(QStringLiteral("出库单"));
    // With no phone typed in, lTelOut2 falls back to 0571-9999; the second print sets 400-1, which
    // then takes precedence.
    c.eService_Tel.clear();
    c.eTail = QStringLiteral("第一行\n第二行\n\n第四行");
    PrintOutStyle2(c, QString(), QStringLiteral("XS4"));
    EXPECT_EQ(lengthMm(), 150);
    EXPECT_EQ(onPages("lPriceName"), QStringLiteral("批发价"));
    EXPECT_EQ(onPages("lCar_Type1") + onPages("lCar_No1") + onPages("lFix_No1"), QString());
    EXPECT_EQ(onPages("lTel_2Addr"), QStringLiteral("客户电话：0571-5555"));
    EXPECT_EQ(onPages("lAddrOut2"), QStringLiteral("地址：杭州延安路"));
    EXPECT_EQ(onPages("lTelOut2"), QStringLiteral("电话：0571-9999"));
    EXPECT_EQ(op(1, "lTail2")->Size, 10);
    closePreviews();

    c.cbNotPrnTel = true;
    c.eService_Tel = QStringLiteral("400-1");
    c.eTail = QStringLiteral("a\nb\nc");
    SysPara.EditionNo = '4';
    PrintOutStyle2(c, QString(), QStringLiteral("XS8"));
    EXPECT_EQ(lengthMm(), 155);
    EXPECT_EQ(onPages("lPriceName"), QStringLiteral("直销价"));
    EXPECT_EQ(onPages("lCar_Type1") + onPages("lCar_No1") + onPages("lFix_No1"), QStringLiteral("车型：轿车车牌号：浙A1委托单号：WX1"));
    // A hidden item is still recorded on the page, so the test has to look at its Drawn flag
    // rather than for its absence.
    EXPECT_FALSE(op(1, "lTel_2Addr")->Drawn);
    EXPECT_EQ(onPages("lTelOut2"), QStringLiteral("电话：400-1"));
    EXPECT_EQ(op(1, "lTail2")->Size, 9);
    closePreviews();

    // With paper saving in place of the fixed row count, the same four-line document shrinks from
    // 150 to 85 mm; the 65 mm saved equal 13 rows of 5 mm.
    c.cbMaxPrnRow = false;
    c.cbLessPaper = true;
    PrintOutStyle2(c, QString(), QStringLiteral("XS4"));
    EXPECT_EQ(lengthMm(), 85);
}

// Stock-in style 2: the phone without its caption, self-defined numbers, long names shrink.
TEST_F(QROut, StockInStyle2)
{
    stockInDoc(QStringLiteral("RK2"), 2);
    // Only M2 gets the long name, 15 characters of two bytes, so the first row keeps size 11 as a
    // comparison.
    write({"update aMaterial set Material_Name='一二三四五六七八九十一二三四五' where Material_ID='M2'"});
    SysPara.PrnSelfDefNo = QStringLiteral("Y");
    PrintInStyle2(choices(), kAuditorSql, QStringLiteral("RK2"));
    EXPECT_EQ(onPages("lService_TelIn2"), QStringLiteral("0571-8888"));
    EXPECT_EQ(onPages("QRLabel13"), QStringLiteral("编  号"));
    EXPECT_EQ(onPages("QRDBText42"), QStringLiteral("ZD1,ZD2"));
    EXPECT_EQ(op(1, "QRDBText43")->Size, 11);
    const QList<TDrawOp>& ops = pages().Pages.first().Ops;
    // The field is drawn once per row under one name, so its second occurrence is the long name.
    // If there is none, this stays 0 and the check fails.
    double second = 0;
    int seen = 0;
    for (const TDrawOp& o : ops)
        if (o.Name == QLatin1String("QRDBText43") && ++seen == 2)
            second = o.Size;
    EXPECT_EQ(second, 9);  // 30 bytes
}

// "直接打印 F4" prints the pages that the preview shows, for every builder: several pages, long
// names in a smaller font, sums, page numbers and capital words.
TEST_F(QROut, DirectPrintMatchesThePreview)
{
    // Forty rows at 5 to a page need eight pages and the nine sales-out lines need two, so page
    // breaks occur with both kinds of document.
    stockInDoc(QStringLiteral("RK40"), 40);
    write({"update aMaterial set Material_Name='一二三四五六七八九十一二三四五六七八九十一二三' where Material_ID='M2'"});
    QList<OutLine> out;
    // The digit sets the other values: M4 gets quantity 4, price 14 and, as the character 4 has
    // code 52, a last value of 52 % 4 + 1 = 1. Different goods and quantities above zero keep
    // lines from being merged or dropped.
    for (const char* goods : {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9"})
        out << OutLine{goods, double(goods[1] - '0'), 10.0 + goods[1] - '0', goods[1] % 4 + 1};
    salesOutDoc(QStringLiteral("XS9"), out);
    using Builder = void (*)(const PrintChoices&, const QString&, const QString&);
    const struct {
        const char* name;
        Builder print;
        bool stockIn;
    } cases[] = {{"样式一", &PrintInStyle1, true},       {"样式二", &PrintInStyle2, true},
                 {"样式五", &PrintInStyle5, true},       {"样式六", &PrintInStyle6, true},
                 {"样式七", &PrintInStyle7, true},       {"供应商销售单", &PrintSupplierSales, true},
                 {"出库样式一", &PrintOutStyle1, false}, {"出库样式二", &PrintOutStyle2, false},
                 {"出库样式十二", &PrintOutStyle12, false}};
    for (const auto& k : cases) {
        PrintChoices c = choices(k.stockIn ? QStringLiteral("入库单") : QStringLiteral("出库单"));
        c.eRowCount_Max = QStringLiteral("5");
        const QString no = k.stockIn ? QStringLiteral("RK40") : QStringLiteral("XS9");
        k.print(c, kAuditorSql, no);
        ASSERT_FALSE(previews().isEmpty()) << k.name;
        // A copy, because after the direct print pages() gives that print's pages, which are
        // compared with these.
        const TPreparedPages shown = pages();
        closePreviews();
        // Set around this one call: left on, it would keep the next builder from opening a
        // preview, and the assertion above would end the test.
        TDBVarUnit::DirectPrint = true;
        k.print(c, kAuditorSql, no);
        TDBVarUnit::DirectPrint = false;
        EXPECT_TRUE(previews().isEmpty()) << k.name;
        EXPECT_GT(shown.count(), 1) << k.name;
        EXPECT_TRUE(shown.Pages == pages().Pages) << k.name;
    }
}

// The stocktake list through its hook: two pages of 17 rows with blank filler rows, the four sums,
// the zero-count filter, the columns moved by the batch and valid-date parameters, cost "*".
TEST_F(QROut, StocktakeList)
{
    QStringList sql;
    // Book stock is 10 in each of the 20 rows; the first two are counted as 0, the other 18 as 11.
    // The sums are therefore 200 and 18 * 11 = 198, the difference is -2 and, at a cost of 2.00,
    // the amount is -4.00.
    for (int i = 1; i <= 20; ++i)
        sql << QStringLiteral("insert into aCheck (ComUnit_ID, List_No, Chk_No, Chk_Date, StorePos_ID, Chk_Man, Remark, Material_ID, "
                              "Remain_Num, Chk_Num, Batch_No, Valid_Date) values ('01', %1, 'PD1', '2026-12-14', 1, '赵六', '月末', "
                              "'M%2', 10, %3, 'B1', '2028-01')")
                   .arg(i).arg(i % 9 + 1).arg(i <= 2 ? 0 : 11);
    write(sql);
    hooks::reports::PrintStocktakeList(QStringLiteral("PD1"));
    ASSERT_EQ(previews().size(), 1);
    ASSERT_EQ(pages().count(), 2);
    EXPECT_EQ(pages().text(1, "lChk_No"), QStringLiteral("盘点单号：PD1"));
    EXPECT_EQ(pages().text(1, "lStorePos_Name").left(3), QStringLiteral("仓库："));
    // Seventeen rows fill the first page, leaving 18, 19 and 20 for the second, where 14 blank
    // rows make up the 17.
    EXPECT_EQ(pages().texts(2, "lxhCheck").size(), 17);
    EXPECT_EQ(pages().texts(2, "lxhCheck").mid(0, 4), (QStringList{"18", "19", "20", ""}));
    EXPECT_EQ(pages().text(2, "lSumRemain_Num") + "|" + pages().text(2, "lSumChk_Num") + "|" + pages().text(2, "lSumOdd_Num") + "|" +
                  pages().text(2, "lSumOdd_Amt"),
              QStringLiteral("200|198|-2|-4.00"));
    EXPECT_EQ(pages().texts(1, "lCost_Price").first(), QStringLiteral("2.00"));
    for (const char* shown : {"lBatch_No", "hsdBatch_No", "sdBatch_No", "hsdValid_Date", "sdValid_Date"})
        EXPECT_TRUE(op(1, shown)->Drawn) << shown;
    closePreviews();

    // Hiding the zero counts drops the first two rows and numbers the rest afresh from 1 to 18, so
    // a single row still falls on page two.
    SysPara.ChkListHideCN0 = QStringLiteral("Y");
    SysPara.ListByBatNo = QStringLiteral("N");
    SysPara.ChkValidDate = QStringLiteral("N");
    CurOperator.Power_P1 = false;
    PrintStocktakeList(QStringLiteral("PD1"));
    ASSERT_EQ(pages().count(), 2);
    EXPECT_EQ(pages().texts(2, "lxhCheck").mid(0, 2), (QStringList{"18", ""}));
    EXPECT_EQ(pages().texts(1, "lCost_Price").first(), QStringLiteral("*"));
    // The hidden columns take their separating lines along, in the heading and in the rows.
    for (const char* hidden : {"lBatch_No", "lValid_Date", "hsdBatch_No", "sdBatch_No", "hsdValid_Date", "sdValid_Date"})
        EXPECT_FALSE(op(1, hidden)->Drawn) << hidden;
    // Holds the layout of the last print against the design: with the batch and date columns
    // hidden, the remark and its heading start where the batch number stood.
    TReportDef def = LastLayout()->Report.Def;
    TReportDef design = QuickRepCheckLayout();
    EXPECT_EQ(def.item("lRow_Remark")->Left, design.item("lBatch_No")->Left);
    EXPECT_EQ(def.item("lRow_RemarkTitle")->Left, design.item("lBatch_NoTitle")->Left);
    closePreviews();

    // An empty stocktake ends the busy state and prints nothing.
    PrintStocktakeList(QStringLiteral("PD404"));
    EXPECT_TRUE(previews().isEmpty());
}

} // namespace PRADOMI_TEST_FILE
