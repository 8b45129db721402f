// The overlays printed onto pre-printed forms: the VAT invoice list (net prices, the amounts digit
// by digit in the boxes, 15 rows a page, service lines left out, always previewed) and the
// outpatient fee receipt (fee boxes by the words of the class names, the receipt number taken and
// stored on every print, the form's second position, the item rows left off on request).
#include "builders_fixture.h"

#include <QFile>
#include <QRadioButton>

#include "core/operator.h"
#include "core/prninfor.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "printing/builders/trptpos_f.h"
#include "printing/builders/trptpos_overlays.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

QString boxes(const std::array<QString, 9>& b)
{
    QStringList l;
    for (const QString& s : b)
        l << (s.isEmpty() ? QStringLiteral("_") : s);
    return l.join(QLatin1Char(' '));
}

// Boxes 1 (分) to 9 (百万) from the text's end, the point skipped, empty beyond the text.
TEST(RptPosRules, DigitBoxes)
{
    const QList<QPair<QString, QString>> cases = {
        {"1000.00", "0 0 0 0 0 1 _ _ _"},
        {"10.00", "0 0 0 1 _ _ _ _ _"},
        {"0.05", "5 0 0 _ _ _ _ _ _"},
        {"-5.00", "0 0 5 - _ _ _ _ _"},            // the sign takes the box after the highest digit
        {"1234567890.12", "2 1 0 9 8 7 6 5 4"},   // digits above the millions are not printed
        {"", "_ _ _ _ _ _ _ _ _"},
    };
    for (const auto& [amount, expected] : cases)
        EXPECT_EQ(boxes(VatDigitBoxes(amount)), expected) << qPrintable(amount);
}

// The words in table order over big, middle and small class names, with case; the first that
// matches takes the line; none: counted nowhere.
TEST(RptPosRules, FeeWords)
{
    struct Case {
        QStringList names;
        const char* box;
    };
    const QList<Case> cases = {
        {{"西药", "", ""}, "lMediWest"},
        {{"检查", "", "B超检查"}, "lBUtra"},
        {{"中西药", "中成药", ""}, "lMediWest"},  // 西药 is tried before 中成药
        {{"", "中成药", ""}, "lCnMedi"},
        {{"", "", "b超"}, "lBUtra"},
        {{"其它", "", ""}, "lOther"},
        {{"草药", "", ""}, "lCnGrass"},
        {{"CT室", "", ""}, "lCT"},
        {{"Ct室", "", ""}, ""},  // with case
        {{"镶牙费", "", ""}, "lTooth"},
        {{"器械", "敷料", ""}, ""},
    };
    for (const Case& c : cases) {
        TFeeSums sums;
        const int box = sums.AddLine(c.names, 2.5);
        EXPECT_EQ(box < 0 ? QString() : FeeBoxNames().at(box), QString::fromUtf8(c.box)) << qPrintable(c.names.join("/"));
        EXPECT_EQ(sums.Total(), box < 0 ? 0 : 2.5);
    }
}

TEST(RptPosRules, NextReceiptNumber)
{
    const QList<QPair<QString, QString>> cases = {
        {"000123", "124"}, {"20080354659351", "20080354659352"}, {"A-17", "A-17"}, {"12.5", "12.5"}, {"", ""}};
    for (const auto& [text, next] : cases)
        EXPECT_EQ(NextReceiptNumber(text), next) << qPrintable(text);
}

class RptPosOverlays : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        businessDate = TMVarsFormat::LogDateValue;
        businessDateText = TMVarsFormat::LogDate;
        TMVarsFormat::LogDateValue = QDate(2026, 12, 16);
        TMVarsFormat::LogDate = QStringLiteral("2026-12-16");
        write({"delete from sPaEx where Para_ID in ('MaxMediFeeBarNo','DoorFeePrnPos')"});
    }
    void TearDown() override
    {
        TMVarsFormat::LogDateValue = businessDate;
        TMVarsFormat::LogDate = businessDateText;
        BuilderTest::TearDown();
    }
    static QString para(const char* key)
    {
        QString v;
        TMVarsSql::GetSqlValue(QStringLiteral("select Para_Name from sPaEx where Para_ID=?"), {QString::fromLatin1(key)}, v);
        return v;
    }
    static QStringList cells(int page, const char* name) { return pages().texts(page, QString::fromLatin1(name)); }
    // The digit boxes of a prefix on page 1, row-th drawing, box 1 first.
    static QString boxesOf(const char prefix, int row = 0)
    {
        QStringList l;
        for (int k = 1; k <= 9; ++k) {
            const QString t = cells(1, QByteArray(1, prefix).append(QByteArray::number(k)).constData()).value(row);
            l << (t.isEmpty() ? QStringLiteral("_") : t);
        }
        return l.join(QLatin1Char(' '));
    }
    // Lines of one goods at distinct prices: they stay apart in the grouped statement.
    void distinctLines(const QString& no, int lines)
    {
        QList<OutLine> l;
        for (int i = 0; i < lines; ++i)
            l.append({"M1", 1, 1.0 + i});
        salesOutDoc(no, l);
    }
    // Goods of the clinic with their classes: 西药, B超检查 (small class), 中成药 under 中西药, and
    // one in no fee class.
    void clinicGoods()
    {
        write({"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '西药')",
               "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('02', '检查')",
               "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('03', '中西药')",
               "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('04', '器械')",
               "insert into cMidType (MaterialBigType_ID, MidType_ID, MidType_Name) values ('03', '01', '中成药')",
               "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
               "values ('02', '00', '01', 'B超检查')",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Material_Pattern, Material_BigType, "
               "SelfPay_Type) values ('W1', '头孢', '01', 'Y', '0.25g', '01', '甲类')",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Material_Pattern, Material_BigType, "
               "MidType_ID, Material_TinyType) values ('FWB1', '腹部B超', '01', 'Y', '次', '02', '00', '01')",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Material_Pattern, Material_BigType, "
               "MidType_ID) values ('Z1', '六味丸', '01', 'Y', '丸', '03', '01')",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Material_Pattern, Material_BigType) "
               "values ('Q1', '纱布', '01', 'Y', '卷', '04')"});
    }
    static PrintChoices receipt()
    {
        PrintChoices c = choices(QStringLiteral("出库单"));
        c.Style = QStringLiteral("门诊收费专用收据(套打)");
        c.eMediBarNo = QStringLiteral("7");
        return c;
    }
    static double mm(double v) { return v * 3.77; }

    QDate businessDate;
    QString businessDateText;
};

// A line of 1,170.00 at 11.70 fills 千 to 分 with 1 0 0 0 0 0 and leaves 万 to 百万 empty; the
// price prints as 10.000000; the service line is neither listed nor totalled; the captions of the
// form; the list is previewed also under "直接打印 F4".
TEST_F(RptPosOverlays, VatListMainRoad)
{
    salesOutDoc(QStringLiteral("V1"), {{"M1", 100, 11.70}, {"M2", 1, 11.70}, {"FW01", 1, 117}});
    write({"update aOutMemo set Out_Name='王会计' where OutBase_No='V1'"});
    TDBVarUnit::DirectPrint = true;
    PrintChoices c = choices(QStringLiteral("出库单"));
    c.cbSelfPageMargin = true;  // the dialog's margins do not move a pre-printed form
    c.eTopMargin = c.eBottomMargin = c.eLeftMargin = c.eRightMargin = QStringLiteral("3");
    PrintVatInvoiceList(c, QString(), QStringLiteral("V1"));
    ASSERT_NE(LastLayout(), nullptr);
    EXPECT_EQ(previews().size(), 1);
    EXPECT_FALSE(QFile::exists(pdfFile()));
    const TLayoutPrint& p = *LastLayout();
    EXPECT_EQ(p.Report.Def.Name, QStringLiteral("QuickRepAddTax"));
    EXPECT_EQ(p.Report.Def.Title, QStringLiteral("增值税发票清单(套打)"));
    EXPECT_EQ(p.Report.Def.Page.PaperSize, paper::Custom);
    EXPECT_EQ(p.Report.Def.Page.LengthMm, 297);
    const TPageSetup& page = p.Report.Def.Page;
    EXPECT_EQ((QList<double>{page.TopMarginMm, page.BottomMarginMm, page.LeftMarginMm, page.RightMarginMm}),
              (QList<double>{25, 75, 10, 10}));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(cells(1, "lMaterial_Name").mid(0, 3), (QStringList{"商品1", "商品2", ""}));
    EXPECT_FALSE(onPages(QStringLiteral("lMaterial_Name")).contains(QStringLiteral("上门服务")));
    EXPECT_EQ(cells(1, "lOut_UnitPrice").mid(0, 2), (QStringList{"10.000000", "10.000000"}));
    EXPECT_EQ(cells(1, "lPerOut_Num").mid(0, 2), (QStringList{"100", "1"}));
    EXPECT_EQ(boxesOf('l', 0), QStringLiteral("0 0 0 0 0 1 _ _ _"));
    EXPECT_EQ(boxesOf('l', 1), QStringLiteral("0 0 0 1 _ _ _ _ _"));
    EXPECT_EQ(boxesOf('l', 2), QStringLiteral("_ _ _ _ _ _ _ _ _"));
    // (1,170.00 + 11.70) / 1.17 without the service line.
    EXPECT_EQ(boxesOf('s'), QStringLiteral("0 0 0 1 0 1 _ _ _"));
    EXPECT_EQ(pages().text(1, "lComUnit_Name"), QStringLiteral("本店"));
    EXPECT_EQ(pages().text(1, "lClient_Name"), QStringLiteral("仁和药房"));
    EXPECT_EQ(pages().text(1, "lInvoice_No"), QStringLiteral("FP01"));
    EXPECT_EQ(pages().text(1, "lOut_Name"), QStringLiteral("王会计"));
    EXPECT_EQ((QStringList{pages().text(1, "lYear"), pages().text(1, "lMonth"), pages().text(1, "lDay")}),
              (QStringList{"2026", "12", "16"}));
    writePng(QStringLiteral("rptpos-vatlist"));
}

// 16 lines: 2 pages, the second with 1 line and 14 blank rows; 15 lines: one page, no blank row.
TEST_F(RptPosOverlays, VatListPages)
{
    distinctLines(QStringLiteral("V16"), 16);
    distinctLines(QStringLiteral("V15"), 15);
    PrintVatInvoiceList(choices(QStringLiteral("出库单")), QString(), QStringLiteral("V16"));
    ASSERT_EQ(pages().count(), 2);
    EXPECT_EQ(LastLayout()->State, (THandPageState{15, 2, 14}));
    ASSERT_NE(TRptPos_F::Of(LastLayout()), nullptr);
    EXPECT_EQ((QList<int>{TRptPos_F::Of(LastLayout())->RowsPerPage, TRptPos_F::Of(LastLayout())->BlankRows}), (QList<int>{15, 14}));
    EXPECT_EQ(cells(1, "lMaterial_Name").size(), 15);
    EXPECT_EQ(cells(2, "lMaterial_Name").size(), 15);
    EXPECT_EQ(cells(2, "lMaterial_Name").count(QString()), 14);
    EXPECT_EQ(cells(2, "lOut_UnitPrice").first(), TMVarsFormat::FormatRate6(16 / 1.17));
    PrintVatInvoiceList(choices(QStringLiteral("出库单")), QString(), QStringLiteral("V15"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(cells(1, "lMaterial_Name").count(QString()), 0);
}

// Without prices the rows lose price and amount boxes; the net total stays for an operator with
// the retail-price right and is empty for one without it.
TEST_F(RptPosOverlays, VatListWithoutPrices)
{
    salesOutDoc(QStringLiteral("V1"), {{"M1", 100, 11.70}});
    PrnInfor.NonePrice = true;
    PrintVatInvoiceList(choices(QStringLiteral("出库单")), QString(), QStringLiteral("V1"));
    EXPECT_EQ(cells(1, "lPerOut_Num").first(), QStringLiteral("100"));
    EXPECT_EQ(cells(1, "lOut_UnitPrice").first(), QString());
    EXPECT_EQ(boxesOf('l'), QStringLiteral("_ _ _ _ _ _ _ _ _"));
    EXPECT_EQ(boxesOf('s'), QStringLiteral("0 0 0 0 0 1 _ _ _"));
    CurOperator.Power_P2 = false;
    PrintVatInvoiceList(choices(QStringLiteral("出库单")), QString(), QStringLiteral("V1"));
    EXPECT_EQ(boxesOf('s'), QStringLiteral("_ _ _ _ _ _ _ _ _"));
}

// Main road through the dialog: 西药 12.50 and B超检查 30.00 make 42.50, every other box blank; a
// line in no fee class is listed but not counted; 000123 prints as 124, is stored and shows in the
// box; the position is stored; items two to a row.
TEST_F(RptPosOverlays, ReceiptMainRoad)
{
    clinicGoods();
    salesOutDoc(QStringLiteral("R1"), {{"W1", 1, 12.5}, {"FWB1", 1, 30}, {"Q1", 2, 2.5}});
    CurOperator.Power_P2 = false;
    PrnInfor.NonePrice = true;  // the receipt keeps its amounts
    SysPara.EditionNo = '1';    // the clinic's edition lists the receipt
    open(QStringLiteral("出库单"), QStringLiteral("R1"), [&](TBeginPrint_F* d) {
        choose(d->eStyleOut, QStringLiteral("门诊收费专用收据(套打)"));
        d->eMediBarNo->setText(QStringLiteral("000123"));
        d->rbDoorFeePrnPos1->setChecked(true);
        d->btnOK->click();
        ASSERT_NE(LastLayout(), nullptr) << qPrintable(msgs.texts().join(" / "));
        ASSERT_EQ(previews().size(), 1);
        EXPECT_EQ(d->eMediBarNo->text(), QStringLiteral("124"));
    });
    const TLayoutPrint& p = *LastLayout();
    EXPECT_EQ(p.Report.Def.Name, QStringLiteral("QuickRepMediFee"));
    EXPECT_EQ(p.Report.Def.Title, QStringLiteral("门诊收费专用收据(套打)"));
    EXPECT_EQ(p.Report.Def.Page.LengthMm, 132);
    EXPECT_EQ(p.Report.Def.Page.TopMarginMm, 10);
    EXPECT_EQ(pages().text(1, "lBarID"), QStringLiteral("124"));
    EXPECT_EQ(para("MaxMediFeeBarNo"), QStringLiteral("124"));
    EXPECT_EQ(para("DoorFeePrnPos"), QStringLiteral("1"));
    EXPECT_EQ(pages().text(1, "lMediWest"), QStringLiteral("12.50"));
    EXPECT_EQ(pages().text(1, "lBUtra"), QStringLiteral("30.00"));
    for (const QString& box : FeeBoxNames())
        if (box != QLatin1String("lMediWest") && box != QLatin1String("lBUtra"))
            EXPECT_EQ(pages().text(1, box), QString()) << qPrintable(box);
    EXPECT_EQ(pages().text(1, "lAmt"), QStringLiteral("42.50"));
    EXPECT_EQ(pages().text(1, "lCnAmt"), TMVarsFormat::MoneyInCapitals(42.5));
    EXPECT_EQ(pages().text(1, "lClient_Name2"), QStringLiteral("仁和药房"));
    EXPECT_EQ(pages().text(1, "lFeeMan"), QStringLiteral("管理员"));
    EXPECT_EQ(pages().text(1, "lMediDate"), QStringLiteral("2026-12-16"));
    EXPECT_EQ(cells(1, "lName_Pattern1"), (QStringList{"头孢(0.25g)", "纱布(卷)"}));
    EXPECT_EQ(cells(1, "lName_Pattern2"), (QStringList{"腹部B超(次)", ""}));
    EXPECT_EQ(cells(1, "lNum_Price1").first(), QStringLiteral("1盒×12.5000=12.5000"));
    EXPECT_EQ(cells(1, "lSelfPay_Type1"), (QStringList{"甲类", ""}));
    writePng(QStringLiteral("rptpos-receipt-pos1"));
}

// 中成药 under 中西药 counts as 西药; position 2: 162 mm and the tabled shifts; "不打印药品明细" leaves
// the fee boxes and totals and drops the item rows.
TEST_F(RptPosOverlays, ReceiptPosition2AndNoItems)
{
    clinicGoods();
    salesOutDoc(QStringLiteral("R2"), {{"Z1", 2, 4}, {"W1", 1, 12.5}});
    PrintChoices c = receipt();
    c.rbDoorFeePrnPos2 = true;
    PrintOutpatientReceipt(c, QString(), QStringLiteral("R2"));
    ASSERT_NE(LastLayout(), nullptr);
    const TReport& r = LastLayout()->Report;
    EXPECT_EQ(r.Def.Page.LengthMm, 162);
    EXPECT_EQ(para("DoorFeePrnPos"), QStringLiteral("2"));
    EXPECT_EQ(pages().text(1, "lMediWest"), QStringLiteral("20.50"));
    EXPECT_EQ(pages().text(1, "lCnMedi"), QString());
    const QList<std::tuple<const char*, double, double>> moved = {
        {"lClient_Name2", mm(21.2) - 25, mm(3.4) + 5}, {"lOther", mm(70.6) - 35, mm(37.8) + 30},
        {"lTooth", mm(162.2) - 35, mm(32.5) + 25},     {"lBarID", mm(70.4) - 55, mm(50.5) + 45},
        {"lAmt", mm(143.7) - 50, mm(44.7) + 40},       {"QRShape15", mm(1.6) - 15, mm(62.2) + 40},
        {"lSelfPay_Type2", mm(152.7) - 15, mm(0.3)}};
    for (const auto& [name, left, top] : moved) {
        const TReportItem* i = LastLayout()->Report.item(QString::fromLatin1(name));
        ASSERT_NE(i, nullptr) << name;
        EXPECT_NEAR(i->Left, left, 1e-6) << name;
        EXPECT_NEAR(i->Top, top, 1e-6) << name;
    }
    EXPECT_NEAR(LastLayout()->Report.Def.band(QStringLiteral("TitleBandMediFee"))->Height, mm(63) + 40, 1e-6);
    EXPECT_EQ(cells(1, "lName_Pattern1"), (QStringList{"六味丸(丸)"}));
    writePng(QStringLiteral("rptpos-receipt-pos2"));

    c.rbDoorFeePrnPos2 = false;
    c.cbNotPrnMateMemo = true;
    PrintOutpatientReceipt(c, QString(), QStringLiteral("R2"));
    EXPECT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().text(1, "lAmt"), QStringLiteral("20.50"));
    EXPECT_TRUE(cells(1, "lName_Pattern1").isEmpty());
    EXPECT_TRUE(cells(1, "lNum_Price2").isEmpty());
    for (const QString& item : ReceiptItemLabels())
        EXPECT_EQ(LastLayout()->Report.item(item)->Left, -5000) << qPrintable(item);
}

// A receipt number that is no number prints and is stored unchanged; a refused right shows its
// message only and the number does not advance.
TEST_F(RptPosOverlays, ReceiptNumberAndRight)
{
    clinicGoods();
    salesOutDoc(QStringLiteral("R3"), {{"W1", 1, 12.5}});
    PrintChoices c = receipt();
    c.eMediBarNo = QStringLiteral("A-17");
    PrintOutpatientReceipt(c, QString(), QStringLiteral("R3"));
    EXPECT_EQ(pages().text(1, "lBarID"), QStringLiteral("A-17"));
    EXPECT_EQ(para("MaxMediFeeBarNo"), QStringLiteral("A-17"));
    closePreviews();

    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B1")}));
    const int made = int(KeptLayouts().size());
    msgs.clear();
    c.eMediBarNo = QStringLiteral("41");
    PrintOutpatientReceipt(c, QString(), QStringLiteral("R3"));
    PrintVatInvoiceList(c, QString(), QStringLiteral("R3"));
    EXPECT_EQ(int(KeptLayouts().size()), made);
    EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！", "权限不够，请与超级管理员联系！"}));
    EXPECT_EQ(para("MaxMediFeeBarNo"), QStringLiteral("A-17"));
    EXPECT_TRUE(previews().isEmpty());
}

} // namespace PRADOMI_TEST_FILE
