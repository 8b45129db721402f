// The prescriptions ("处方") on the layout form TRpt_C_F: case records written through the clinic
// procedures, printed through the print dialog or the builders: ten lines a page, Chinese lines
// before Western ones, the fee boxes by contained word, the totals, the six styles' texts.
#include "builders_fixture.h"

#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include "core/tmvars_format.h"
#include "printing/builders/trpt_c_f.h"
#include "printing_fixture.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

class RptCRecipe : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        write({"insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('F1', '床位费(单人)', 'Y')",
               "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('F2', '治疗费', 'Y')",
               "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('F3', '中药费', 'Y')",
               "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('F4', '西药费', 'Y')",
               "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('F5', '床位费', 'Y')"});
        TMVarsFormat::LogDateValue = QDate(2026, 12, 15);
    }

    // A case record as the case-record window saves it (age, diagnoses as given); its number.
    QString caseRecord(const QString& age = QStringLiteral("30"), const char* westDiag = "西诊断")
    {
        const QString no = sqlrows::text(
            db, QStringLiteral("select RltNo from P_gRecHis('A', '01', '', '2026-12-14', '2026-12-14 09:30', '初诊', '王五', "
                               "'WW', '男', '%1', '汉', '已婚', '', '', '杭州纺织厂', '138', '杭州文三路', '310000', 1, '110', "
                               "'头痛三天', '现病', '既往', '药物', '个人', '婚育', '月经', '家族', '体检正常', '辅检', '休息', "
                               "'张医生', 'ADMIN', '2026-12-14', 'H01', '风寒', '医嘱', %2, '西医嘱', '')")
                    .arg(age, westDiag ? QStringLiteral("'%1'").arg(QString::fromUtf8(westDiag)) : QStringLiteral("null")));
        EXPECT_FALSE(no.isEmpty());
        return no;
    }
    // Chinese lines (goods M<k>, dose k, price 2.5) and Western lines (quantity k, price 3.5, dose "2"
    // 片), each kind written with its rows last first, so that the print's order shows.
    void lines(const QString& no, int cn, int west)
    {
        QStringList sql;
        for (int k = cn; k >= 1; --k)
            sql << QStringLiteral("execute procedure P_gReciCn('A', '01', 0, 'ZC%1', %2, 'M%3', %2, '煎服', '', 2.5, 3, 1)")
                       .arg(no).arg(k).arg((k - 1) % 9 + 1);
        for (int k = west; k >= 1; --k)
            sql << QStringLiteral("execute procedure P_gReciWest('A', '01', 0, 'XC%1', %2, 'M%3', '2', %2, '口服', 3.5, '', '片')")
                       .arg(no).arg(k).arg((k - 1) % 9 + 1);
        write(sql);
    }
    void fee(const QString& no, const char* goods, double amount)
    {
        write({QStringLiteral("execute procedure P_gReciFee('A', '01', 0, 'FY%1', 1, '%2', %3, '')")
                   .arg(no, QLatin1String(goods)).arg(amount)});
    }
    // The print through the dialog: the style chosen, then fn before OK (or "直接打印 F4" when direct).
    void print(const QString& no, const QString& style, std::function<void(TBeginPrint_F*)> fn = {}, bool direct = false)
    {
        open(QStringLiteral("处方"), no, [&](TBeginPrint_F* d) {
            choose(d->eStyleRecipe, style);
            d->eTitleRecipe->setText(QStringLiteral("仁和诊所处方"));
            if (fn)
                fn(d);
            (direct ? d->btnPrint : d->btnOK)->click();
        });
    }
    static PrintChoices recipeChoices()
    {
        PrintChoices c = choices(QStringLiteral("处方"));
        c.eTitleRecipe = QStringLiteral("仁和诊所处方");
        c.eDiagnosis = QStringLiteral("感冒");
        c.eMediMan = QStringLiteral("李药师");
        return c;
    }
    static QString text(int page, const char* name) { return pages().text(page, QString::fromLatin1(name)); }
    static QStringList texts(int page, const char* name) { return pages().texts(page, QString::fromLatin1(name)); }
    // Texts of items on a page: item name, text.
    static void expectTexts(int page, const QList<QPair<const char*, QString>>& expected)
    {
        for (const auto& [name, value] : expected)
            EXPECT_EQ(text(page, name), value) << name;
    }
    static bool movedOut(const char* name) { return LastLayout()->Report.item(QString::fromLatin1(name))->Left < -1000; }
};

// The main road: 23 lines (13 Chinese, 10 Western) through the dialog in "样式一": 3 pages of ten
// lines, 7 blank lines on page 3, the page labels, Chinese lines first by RowNo, the row texts and
// the totals; "直接打印 F4" prints the same pages to the PDF.
TEST_F(RptCRecipe, MainRoadStyleOneTwentyThreeLines)
{
    const QString no = caseRecord();
    lines(no, 13, 10);
    print(no, QStringLiteral("样式一"));
    ASSERT_NE(LastLayout(), nullptr);
    ASSERT_EQ(previews().size(), 1);
    const TLayoutPrint& p = *LastLayout();
    EXPECT_EQ(p.Report.Def.Name, QStringLiteral("QuickRepReci_1"));
    EXPECT_EQ(p.Report.Def.Title, QStringLiteral("处方"));
    ASSERT_EQ(p.Rows.count(), 23);
    ASSERT_EQ(pages().count(), 3);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(texts(page, "lMateNameR1").size(), 10) << page;
        EXPECT_EQ(text(page, "QRSysData2"), QStringLiteral("第 %1 页").arg(page));
        EXPECT_EQ(text(page, "lReciPageCount_6"), QStringLiteral("/ 共 3 页"));
    }
    const QStringList last = texts(3, "lMateNameR1");
    EXPECT_FALSE(last.at(2).isEmpty());
    EXPECT_EQ(last.mid(3), QStringList(7, QString()));
    EXPECT_EQ(texts(3, "lUsageR1").mid(3), QStringList(7, QString()));
    // Chinese lines first, each kind by RowNo; the row number is the position in the print.
    EXPECT_EQ(texts(1, "lMateNameR1").at(0), QStringLiteral("1、商品1 1×2.50元/盒 2.50元"));
    EXPECT_EQ(texts(1, "lUsageR1").at(0), QStringLiteral("用法：煎服"));
    EXPECT_EQ(texts(2, "lMateNameR1").at(2), QStringLiteral("13、商品4 13×2.50元/盒 32.50元"));
    EXPECT_EQ(texts(2, "lMateNameR1").at(3), QStringLiteral("14、商品1 1×3.50元/盒 3.50元"));
    EXPECT_EQ(texts(3, "lMateNameR1").at(2), QStringLiteral("23、商品1 10×3.50元/盒 35.00元"));
    EXPECT_EQ(texts(2, "lUsageR1").at(3), QStringLiteral("用法：口服"));
    // Header and footer: the medicines 91 x 2.5 + 55 x 3.5, no fees.
    expectTexts(1, {{"lTitleReci_1", QStringLiteral("仁和诊所处方")},
                    {"lRecMedi_NoR1", QStringLiteral("处方编号：") + no},
                    {"lClient_NameR1", QStringLiteral("王五")},
                    {"lSexR1", QStringLiteral("男")},
                    {"lAgeR1", QStringLiteral("30")},
                    {"lPost_AddrR1", QStringLiteral("杭州文三路")},
                    {"lDoctor_NameR1", QStringLiteral("医生：张医生")},
                    {"lDateR1", QStringLiteral("2026年12月15日")}});
    expectTexts(3, {{"lMateAmtR1", QStringLiteral("420.00")},
                    {"lShouldAmtR1", QStringLiteral("420.00")},
                    {"lBedAmtR1", QStringLiteral("0.00")}});
    // The page sums of the amount pass: the Do_Amt of each page's ten lines.
    const TRpt_C_F* form = TRpt_C_F::Of(&p);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->PageSums.page(QStringLiteral("amt"), 1), 55 * 2.5);
    EXPECT_EQ(form->PageSums.page(QStringLiteral("amt"), 3), (8 + 9 + 10) * 3.5);
    writePng(QStringLiteral("recipe-style1"));
    closePreviews();

    PdfTestFont font;
    print(no, QStringLiteral("样式一"), {}, true);
    ASSERT_TRUE(QFile::exists(pdfFile()));
    QProcess pdf;
    pdf.start(QStringLiteral("pdftotext"), {pdfFile(), QStringLiteral("-")});
    ASSERT_TRUE(pdf.waitForFinished(30000));
    const QString all = QString::fromUtf8(pdf.readAllStandardOutput()).remove(QLatin1Char(' '));
    const QStringList byPage = all.split(QLatin1Char('\f'));
    ASSERT_GE(byPage.size(), 3);
    for (int page = 1; page <= 3; ++page)
        for (const QString& expected : {QStringLiteral("第%1页").arg(page), QStringLiteral("/共3页"), QStringLiteral("应收合计")})
            EXPECT_TRUE(byPage.at(page - 1).contains(expected)) << qPrintable(expected) << "\n" << qPrintable(byPage.at(page - 1));
    EXPECT_TRUE(byPage.at(2).contains(QStringLiteral("23、商品1"))) << qPrintable(byPage.at(2));
}

// Fee boxes by contained word, "应 收 合 计" as medicines plus the five fees; styles 1 and 2 (phone
// and clinical diagnosis); the diagnosis statement per back-end and its null; prices left out with
// and without the operator's retail-price right.
TEST_F(RptCRecipe, FeesTotalsAndStylesOneAndTwo)
{
    const QString no = caseRecord();
    write({QStringLiteral("execute procedure P_gReciCn('A', '01', 0, 'ZC%1', 1, 'M1', 10, '煎服', '', 2.5, 3, 1)").arg(no),
           QStringLiteral("execute procedure P_gReciWest('A', '01', 0, 'XC%1', 1, 'M2', '1', 3, '口服', 3.5, '', '片')").arg(no)});
    fee(no, "F1", 1200);
    EXPECT_EQ(SumRecipeFee(QStringLiteral("床位费"), no), QStringLiteral("1,200.00"));
    fee(no, "F5", 0.5);
    EXPECT_EQ(SumRecipeFee(QStringLiteral("床位费"), no), QStringLiteral("1,200.50"));  // both items count
    EXPECT_EQ(SumRecipeFee(QStringLiteral("诊查费"), no), QStringLiteral("0.00"));
    EXPECT_EQ(SumRecipeFee(QStringLiteral("床位费"), QStringLiteral("O'1")), QStringLiteral("0.00"));
    write({"update gReciFee set Fee_Amt=0 where Material_ID='F5'"});

    PrintRecipeStyle1(recipeChoices(), QString(), no, QStringLiteral("1"));
    ASSERT_NE(LastLayout(), nullptr);
    EXPECT_EQ(text(1, "lBedAmtR1"), QStringLiteral("1,200.00"));
    EXPECT_EQ(text(1, "lDiagnoAmtR1"), QStringLiteral("0.00"));
    EXPECT_EQ(text(1, "lMateAmtR1"), QStringLiteral("35.50"));
    EXPECT_EQ(text(1, "lShouldAmtR1"), QStringLiteral("1,235.50"));
    EXPECT_EQ(text(1, "lRealAmtR1"), QStringLiteral("1,235.50"));
    for (const char* out : {"lTelR1T", "lTelR1", "lInit_DiagT", "lInit_Diag", "QRShapeTelL", "QRShapeTelR"})
        EXPECT_TRUE(movedOut(out)) << out;
    closePreviews();

    PrintRecipeStyle1(recipeChoices(), QString(), no, QStringLiteral("2"));
    EXPECT_FALSE(movedOut("lTelR1"));
    EXPECT_EQ(text(1, "lTelR1"), QStringLiteral("138"));
    EXPECT_EQ(text(1, "lInit_Diag"), QStringLiteral("风寒 西诊断"));
    EXPECT_EQ(text(1, "lInit_DiagT"), QStringLiteral("临床 诊断"));
    writePng(QStringLiteral("recipe-style2"));
    closePreviews();
    EXPECT_TRUE(RecipeDiagnosisSql(QStringLiteral("FB")).startsWith(QStringLiteral("select Init_Diag||' '||wInit_Diag from gRecHis")));
    EXPECT_TRUE(RecipeDiagnosisSql(QStringLiteral("MS")).startsWith(QStringLiteral("select Init_Diag+' '+wInit_Diag from gRecHis")));
    write({QStringLiteral("update gRecHis set wInit_Diag=null where RecMedi_No='%1'").arg(no)});
    PrintRecipeStyle1(recipeChoices(), QString(), no, QStringLiteral("2"));
    EXPECT_EQ(text(1, "lInit_Diag"), QString());
    closePreviews();

    // Prices left out: with the right the rows and fee boxes print, the totals not; without it (the
    // dialog forces the option) no price or amount prints.
    struct Case {
        bool right;
        const char* row;
        const char* bed;
    };
    for (const Case& k : {Case{true, "1、商品1 10×2.50元/盒 25.00元", "1,200.00"}, Case{false, "1、商品1 10盒", ""}}) {
        CurOperator.Power_P2 = k.right;
        print(no, QStringLiteral("样式一"), [](TBeginPrint_F* d) { d->cbNonePrice->setChecked(true); });
        ASSERT_NE(LastLayout(), nullptr);
        EXPECT_EQ(texts(1, "lMateNameR1").at(0), QString::fromUtf8(k.row)) << k.right;
        EXPECT_EQ(text(1, "lBedAmtR1"), QString::fromUtf8(k.bed)) << k.right;
        for (const char* total : {"lMateAmtR1", "lShouldAmtR1", "lRealAmtR1"})
            EXPECT_EQ(text(1, total), QString()) << total;
        closePreviews();
    }
}

// Style 3: the case texts, the joined diagnoses, the fees split into Chinese, Western and service
// (80 - 30 - 20 = 30.00), the usage footer moved out.
TEST_F(RptCRecipe, StyleThreeCaseRecordAndFees)
{
    const QString no = caseRecord();
    lines(no, 2, 1);
    fee(no, "F3", 30);
    fee(no, "F4", 20);
    fee(no, "F2", 30);
    PrintRecipeStyle3(recipeChoices(), QString(), no);
    ASSERT_NE(LastLayout(), nullptr);
    EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepReci_3"));
    const QString day = TMVarsFormat::DateToText(QDate(2026, 12, 14));
    expectTexts(1, {{"eSumFee_Amt3", QStringLiteral("80.00")},
                    {"eCnFee_Amt3", QStringLiteral("30.00")},
                    {"eWestFee_Amt3", QStringLiteral("20.00")},
                    {"eFWFee_Amt3", QStringLiteral("30.00")},
                    {"lSee_Date", QStringLiteral("就诊时间：") + day},
                    {"lSee_Date_Chu", QStringLiteral("日期 ") + day},
                    {"lRecMedi_NoR3", QStringLiteral("处方编号 ") + no},
                    {"lMain_Info", QStringLiteral("头痛三天")},
                    {"lBody_Chk", QStringLiteral("体检正常")},
                    {"lCure_View", QStringLiteral("休息")},
                    {"lInit_Diag3", QStringLiteral("风寒 西诊断")},
                    {"lDiagnosis_3", QStringLiteral("诊断：感冒")},
                    {"lDoctor_NameR3", QStringLiteral("医生：张医生")}});
    EXPECT_TRUE(movedOut("lUseQua") && movedOut("lUseQuaSlash"));
    EXPECT_EQ(texts(1, "lMateNameR3").mid(0, 3),
              (QStringList{"商品1 1盒 规格1", "商品2 2盒 规格2", "商品1 1盒 规格1"}));
    EXPECT_EQ(texts(1, "lMateNameR3").size(), 10);
    writePng(QStringLiteral("recipe-style3"));
}

// Styles 4 and 5: the row texts (style 5's dose line, "克" for Chinese lines), the pharmacist, the
// box lines of style 4 moved out but the rule under the patient row.
TEST_F(RptCRecipe, StylesFourAndFiveRowTexts)
{
    const QString no = caseRecord();
    lines(no, 1, 1);
    fee(no, "F2", 12.5);
    PrintRecipeStyle4(recipeChoices(), QString(), no);
    ASSERT_NE(LastLayout(), nullptr);
    EXPECT_EQ(texts(1, "lMateNameR4").mid(0, 2), (QStringList{"商品1 1盒 规格1", "商品1 1盒 规格1"}));
    EXPECT_EQ(text(1, "eSumFee_Amt4"), QStringLiteral("12.50"));
    EXPECT_EQ(text(1, "lDiagnosis_4"), QStringLiteral("诊断：感冒"));
    EXPECT_EQ(text(1, "lSee_Date_Chu4"), QStringLiteral("日期 ") + TMVarsFormat::DateToText(QDate(2026, 12, 14)));
    for (const char* rule : {"QRShapeHeadTop4", "QRShapeHeadL4", "QRShapeHeadR4", "QRShapeDetailL4", "QRShapeDetailR4",
                             "QRShapeFootTop4", "QRShapeFootBottom4", "QRShapeFootL4", "QRShapeFootR4"})
        EXPECT_TRUE(movedOut(rule)) << rule;
    EXPECT_FALSE(movedOut("QRShapePatient4"));
    writePng(QStringLiteral("recipe-style4"));
    closePreviews();

    PrintRecipeStyle5(recipeChoices(), QString(), no);
    ASSERT_NE(LastLayout(), nullptr);
    EXPECT_EQ(texts(1, "lMateNameR5").mid(0, 2), (QStringList{"商品1 规格1   1盒", "商品1 规格1   1盒"}));
    EXPECT_EQ(texts(1, "lDo_NumR5").mid(0, 3), (QStringList{"sig: 1克   煎服 ", "sig: 2片   口服 ", ""}));
    EXPECT_EQ(text(1, "QRLabel155"), QStringLiteral("药剂师：李药师"));
    EXPECT_EQ(text(1, "eSumFee_Amt5"), QStringLiteral("12.50"));
    EXPECT_EQ(text(1, "QRLabelColumnsR5"), QStringLiteral("药名      规格   数量      单次剂量  用法"));
    writePng(QStringLiteral("recipe-style5"));
}

// Style 6: the work unit and date; "不打印价格" ends the rows after the quantity and empties the fee
// total and its caption. The logo on either band.
TEST_F(RptCRecipe, StyleSixWithAndWithoutPrices)
{
    const QString no = caseRecord();
    lines(no, 1, 1);
    fee(no, "F2", 12.5);
    for (bool none : {false, true}) {
        print(no, QStringLiteral("样式六(调配者)"), [none](TBeginPrint_F* d) { d->cbNonePrice->setChecked(none); });
        ASSERT_NE(LastLayout(), nullptr);
        EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepReci_6"));
        EXPECT_EQ(texts(1, "lMateNameR6").at(0), none ? QStringLiteral("商品1   规格1   1") : QStringLiteral("商品1   规格1   1   2.50"));
        EXPECT_EQ(text(1, "eSumFee_Amt6"), none ? QString() : QStringLiteral("12.50"));
        EXPECT_EQ(text(1, "QRLabelSumFeeR6"), none ? QString() : QStringLiteral("合计费用："));
        EXPECT_EQ(text(1, "lComR6"), QStringLiteral("单位 杭州纺织厂"));
        EXPECT_EQ(text(1, "lReci_DateR6"), QStringLiteral("处方日期 ") + TMVarsFormat::DateToText(QDate(2026, 12, 14)));
        EXPECT_EQ(text(1, "QRLabelMixR6"), QStringLiteral("调配者："));
        if (!none)
            writePng(QStringLiteral("recipe-style6"));
        closePreviews();
    }
    // The logo on the page header or footer band; a missing file draws nothing.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString file = tmp.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(file));
    for (const QString& path : {file, tmp.filePath(QStringLiteral("none.png"))}) {
        for (bool head : {true, false}) {
            PrintChoices c = recipeChoices();
            c.eRptLogoPath = path;
            c.rbPageHead = head;
            PrintRecipeStyle6(c, QString(), no);
            ASSERT_NE(LastLayout(), nullptr);
            const TReportBand* band = LastLayout()->Report.band(head ? QStringLiteral("PageHeaderBandR6") : QStringLiteral("PageFooterBandR6"));
            bool drawn = false;
            for (const TReportItem& i : band->Items)
                drawn = drawn || i.Name == QStringLiteral("RptLogo");
            EXPECT_EQ(drawn, path == file) << head;
            EXPECT_EQ(op(1, QStringLiteral("RptLogo")) != nullptr, path == file) << head;
            closePreviews();
        }
    }
}

// A record without lines, and a number matching no record: one page of ten blank lines, zero fees;
// without a record the header captions stay empty. A zero age prints empty. Ten lines: one page.
TEST_F(RptCRecipe, EmptyRecordsZeroAgeAndTenLines)
{
    const QString no = caseRecord(QStringLiteral("0"));
    for (const QString& number : {no, QStringLiteral("NONE")}) {
        for (int style : {1, 3, 4, 5, 6}) {
            SCOPED_TRACE(style);
            if (style == 1)
                PrintRecipeStyle1(recipeChoices(), QString(), number, QStringLiteral("1"));
            else
                (style == 3 ? PrintRecipeStyle3 : style == 4 ? PrintRecipeStyle4 : style == 5 ? PrintRecipeStyle5 : PrintRecipeStyle6)(
                    recipeChoices(), QString(), number);
            ASSERT_NE(LastLayout(), nullptr);
            ASSERT_EQ(pages().count(), 1);
            const QString row = QStringLiteral("lMateNameR%1").arg(style);
            EXPECT_EQ(pages().texts(1, row), QStringList(10, QString()));
            EXPECT_EQ(pages().text(1, QStringLiteral("lAgeR%1").arg(style)), QString());
            EXPECT_EQ(pages().text(1, QStringLiteral("lClient_NameR%1").arg(style)),
                      number == no ? QStringLiteral("王五") : QString());
            closePreviews();
        }
        EXPECT_EQ(text(1, "eSumFee_Amt6"), QStringLiteral("0.00"));
    }
    PrintRecipeStyle1(recipeChoices(), QString(), QStringLiteral("NONE"), QStringLiteral("1"));
    EXPECT_EQ(text(1, "lRecMedi_NoR1"), QString());
    EXPECT_EQ(text(1, "lShouldAmtR1"), QStringLiteral("0.00"));
    closePreviews();

    lines(no, 6, 4);
    PrintRecipeStyle1(recipeChoices(), QString(), no, QStringLiteral("1"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_FALSE(texts(1, "lMateNameR1").last().isEmpty());
    EXPECT_EQ(text(1, "lReciPageCount_6"), QStringLiteral("/ 共 1 页"));
    closePreviews();

    // A refused right shows only its message.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B1")}));
    const int made = int(KeptLayouts().size());
    msgs.clear();
    PrintRecipeStyle6(recipeChoices(), QString(), no);
    EXPECT_EQ(int(KeptLayouts().size()), made);
    EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！"}));
    EXPECT_TRUE(previews().isEmpty());
}

// Every prescription style from the dialog reaches its report; the plan of ten lines fits every
// design page as it stands (the rows each page would hold listed; none is cut).
TEST_F(RptCRecipe, DialogStylesAndFitOfThePlans)
{
    const QString no = caseRecord();
    lines(no, 3, 2);
    const QList<QPair<const char*, const char*>> styles = {
        {"样式一", "QuickRepReci_1"},           {"样式二(临床诊断)", "QuickRepReci_1"}, {"样式三(门诊病历)", "QuickRepReci_3"},
        {"样式四(处方笺)", "QuickRepReci_4"}, {"样式五(注射单)", "QuickRepReci_5"},   {"样式六(调配者)", "QuickRepReci_6"}};
    for (const auto& [style, report] : styles) {
        print(no, QString::fromUtf8(style));
        ASSERT_NE(LastLayout(), nullptr) << style;
        EXPECT_EQ(LastLayout()->Report.Def.Name, QLatin1String(report)) << style;
        EXPECT_EQ(LastLayout()->Report.Def.Title, QStringLiteral("处方"));
        EXPECT_EQ(LastLayout()->Report.RowsPerPage, 10) << style;
        closePreviews();
    }
    EXPECT_TRUE(StubbedBuilderCalls().isEmpty());
    // Rows each page holds at most; the plan of 10 keeps its rows and the design length.
    const QList<QPair<int, int>> holds = {{1, 21}, {3, 13}, {4, 22}, {5, 12}, {6, 11}};
    for (const auto& [report, most] : holds) {
        TReport r(RecipeLayout(report));
        const double length = r.Def.Page.LengthMm;
        EXPECT_EQ(fitPlanRows(r, 40), most) << report;
        EXPECT_EQ(fitPlanRows(r, 10), 10) << report;
        EXPECT_EQ(r.Def.Page.LengthMm, length);
    }
}

} // namespace PRADOMI_TEST_FILE
