// The drug maintenance record on TRpt_FH1_F: a 45-line record saved through the maintenance
// procedure, printed from the print entry in style 3 (blank rows to 60, the maintained total,
// paper breaks, per-row fonts), styles 1 and 2 on one table, and what the print never does (ask a
// right, take the dialog's margins, print at once, paste the number into the statement).
#include "builders_fixture.h"

#include "core/procinstall.h"
#include "core/schema/installlist.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "printing/builders/trpt_fh1_f.h"
#include "support/operatorrights.h"

#include <QPushButton>

namespace PRADOMI_TEST_FILE {

using namespace printing;

const QString kCareSql = QStringLiteral(" select * from V_gMediCare where 1=1 ");

class RptFH1Care : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        for (const char* n : {"P_GETMAXNO_MEDICARE", "P_GMEDICARE"}) {
            const QString name = QString::fromLatin1(n);
            if (!installlist::fbObjectExists(QStringLiteral("PROCEDURE"), name))
                ASSERT_TRUE(TMVarsSql::ExecScript(procinstall::procedureText(schema::Dialect::Firebird, name))) << n;
        }
        write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
               "update aMaterial set Gen_Name='通用' || Material_ID"});
    }

    // A record of `lines` lines on goods M1..M9, Care_Num = line number, saved line by line through
    // the procedure as the maintenance window does; its number.
    QString careDoc(int lines)
    {
        QString no;
        for (int i = 1; i <= lines; ++i) {
            const QString call = QStringLiteral(
                                     "select CUR_NO from P_GMEDICARE('A', '01', 0, '%1', '2026-12-14', 'M%2', 1, 'P%3', "
                                     "'2028-06-30', %3, '良好', '', '合格', '王五', '李四', '2026-12-14', '', '月检', 0)")
                                     .arg(no).arg((i - 1) % 9 + 1).arg(i);
            no = sqlrows::text(db, call);
        }
        return no;
    }
    static PrintChoices care(const QString& style)
    {
        PrintChoices c = choices(QStringLiteral("养护单"));
        c.eTitleMediCare = QStringLiteral("药品养护记录单");
        c.Style = style;
        return c;
    }
    static TRpt_FH1_F* form() { return TRpt_FH1_F::Of(LastLayout()); }
    static TReportItem* item(const char* name) { return LastLayout()->Report.item(QString::fromLatin1(name)); }
};

// The main road: the print entry with the record's base query, style 3 chosen in the dialog: 45
// lines and 15 blank rows, 25 rows a landscape page, "合 计" the sum of Care_Num, the unit's name
// before the title; "直接打印 F4" previews it too and writes no file.
TEST_F(RptFH1Care, MainRoadStyle3)
{
    const QString no = careDoc(45);
    ASSERT_FALSE(no.isEmpty());
    open(QStringLiteral("养护单"), no,
         [&](TBeginPrint_F* d) {
             choose(d->eStyleMediCare, QStringLiteral("样式三(自动换行)"));
             d->eTitleMediCare->setText(QStringLiteral("药品养护记录单"));
             d->btnOK->click();
             ASSERT_NE(form(), nullptr);
             ASSERT_EQ(previews().size(), 1);
             const TLayoutPrint& p = *LastLayout();
             EXPECT_EQ(p.Report.Def.Name, QStringLiteral("QuickRepCareC3"));
             EXPECT_TRUE(p.Report.Def.Page.Landscape);
             ASSERT_EQ(p.Rows.count(), 45);
             EXPECT_EQ(form()->BlankRows, 15);
             ASSERT_EQ(pages().count(), 3);
             EXPECT_EQ(pages().texts(1, "lxhCheckC3").size(), 25);
             EXPECT_EQ(pages().texts(2, "lxhCheckC3").size(), 25);
             const QStringList last = pages().texts(3, "lxhCheckC3");
             ASSERT_EQ(last.size(), 10);
             EXPECT_EQ(last, QStringList(10, QString()));
             EXPECT_EQ(pages().texts(2, "lxhCheckC3").at(19), QStringLiteral("45"));
             EXPECT_EQ(pages().texts(2, "lxhCheckC3").at(20), QString());
             EXPECT_EQ(pages().text(3, "lSumCaptionCareC3"), QStringLiteral("合 计"));
             EXPECT_EQ(pages().text(3, "lSumRemainNumC3"), TMVarsFormat::FormatNum(1035.0));
             EXPECT_EQ(pages().text(1, "lTitleCareC3"), QStringLiteral("本店药品养护记录单"));
             EXPECT_EQ(pages().text(1, "lCare_NoC3"), QStringLiteral("养护单号：") + no);
             EXPECT_EQ(pages().text(1, "lStorePos_NameC3"), QStringLiteral("仓库：一号库"));
             EXPECT_EQ(pages().text(3, "lRemarkC3"), QStringLiteral("说明：月检"));
             EXPECT_EQ(pages().texts(1, "lCare_NumC3").first(), QStringLiteral("1"));
             EXPECT_EQ(pages().texts(1, "lMaterial_NameC3").first(), QStringLiteral("商品1"));
             writePng(QStringLiteral("care-style3"));

             d->btnPrint->click();
             EXPECT_EQ(previews().size(), 2);
         },
         QString(), kCareSql);
    EXPECT_FALSE(QFile::exists(pdfFile()));
    EXPECT_EQ(msgs.texts(), QStringList());
}

// Styles 1 and 2 on one table: style 1 takes the stock column and its rules out, the producer
// heading over the widened column and no figure after "合    计"; style 2 shows both.
TEST_F(RptFH1Care, Styles1And2)
{
    const QString no = careDoc(5);
    for (const char* style : {"1", "2"}) {
        const bool stock = QLatin1String(style) == QLatin1String("2");
        PrintCareRecord(care(QString()), kCareSql, no, QString::fromLatin1(style));
        ASSERT_NE(form(), nullptr);
        EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepCare"));
        EXPECT_EQ(form()->ShowStockNum, stock);
        ASSERT_EQ(pages().count(), 1);
        EXPECT_EQ(pages().texts(1, "lxhCheck"), (QStringList{"1", "2", "3", "4", "5"}));
        EXPECT_EQ(pages().texts(1, "QRDBText16"), stock ? (QStringList{"1", "2", "3", "4", "5"}) : QStringList(5, QString()));
        EXPECT_EQ(pages().text(1, "QRExpr5"), stock ? TMVarsFormat::FormatNum(15.0) : QString());
        EXPECT_EQ(pages().text(1, "lSumCaptionCare"), QStringLiteral("合    计"));
        for (const char* moved : {"QRLabel28", "QRDBText16", "QRShapeStockH", "QRShapeStockD"})
            EXPECT_EQ(item(moved)->Left == -5000, !stock) << moved;
        EXPECT_EQ(item("QRLabel208")->Left == 489, !stock);
        EXPECT_EQ(pages().text(1, "lTitleCare"), QStringLiteral("本店药品养护记录单"));
        EXPECT_EQ(pages().texts(1, "QRDBTextGen_Name").first(), QStringLiteral("通用M1"));
        EXPECT_EQ(pages().texts(1, "QRDBTextValid_Date").first(), QStringLiteral("2028-06-30"));
        EXPECT_EQ(fontOf(1, QStringLiteral("QRDBTextValid_Date"), 0), 9);
        EXPECT_EQ(fontOf(1, QStringLiteral("QRDBTextBatch_No"), 0), 10);
        writePng(stock ? QStringLiteral("care-style2") : QStringLiteral("care-style1"));
        closePreviews();
    }
}

// Style 3's fonts by bytes, row by row: the names of 5 Chinese characters at 7 pt, the next line's
// short names at 9; pattern and producer by their own limits.
TEST_F(RptFH1Care, Style3RowFonts)
{
    const QString no = careDoc(2);
    write({"update aMaterial set Material_Name='阿莫西林片', Material_Pattern='0.25g', Create_Addr='华北制药' where "
           "Material_ID='M1'",
           "update aMaterial set Material_Name='阿莫西林', Material_Pattern='0.2g', Create_Addr='华药' where Material_ID='M2'",
           QStringLiteral("update gMediCare set Care_Man='欧阳一二三', Check_Man='司马四五六' where RowNo=1 and Care_No='%1'").arg(no),
           QStringLiteral("update gMediCare set Care_Man='王五', Check_Man='李四' where RowNo=2 and Care_No='%1'").arg(no)});
    PrintCareRecord(care(QString()), kCareSql, no, QStringLiteral("3"));
    // Bytes with the line break: name 12 / 10, pattern 7 / 6, producer 10 / 6.
    struct Case {
        const char* cell;
        double first, second;
    };
    for (const Case& k : {Case{"lMaterial_NameC3", 7, 9}, Case{"lMaterial_PatternC3", 9, 9}, Case{"lCreate_AddrC3", 7, 9},
                          Case{"lCare_ManC3", 7, 9}, Case{"lCheck_ManC3", 7, 9}, Case{"lBatch_NoC3", 9, 9}}) {
        EXPECT_EQ(fontOf(1, QString::fromLatin1(k.cell), 0), k.first) << k.cell;
        EXPECT_EQ(fontOf(1, QString::fromLatin1(k.cell), 1), k.second) << k.cell;
    }
}

// What the record never does: a number without lines shows nothing and says nothing; a number
// with a quote is a value, not statement text; the dialog's margins and a missing right change
// nothing.
TEST_F(RptFH1Care, NoLinesBoundNumberMarginsAndRights)
{
    const QString no = careDoc(3);
    msgs.clear();
    for (const QString& other : {QStringLiteral("2099-999"), QStringLiteral("x' or '1'='1")}) {
        TLayoutPrint* before = LastLayout();
        PrintCareRecord(care(QString()), kCareSql, other, QStringLiteral("2"));
        EXPECT_TRUE(LastLayout() == before || LastLayout()->Rows.count() == 0) << qPrintable(other);
        EXPECT_TRUE(previews().isEmpty());
    }
    EXPECT_EQ(msgs.texts(), QStringList());

    PrintChoices c = care(QString());
    c.cbSelfPageMargin = true;
    c.eTopMargin = c.eBottomMargin = c.eLeftMargin = c.eRightMargin = QStringLiteral("30");
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001")));
    PrintCareRecord(c, kCareSql, no, QStringLiteral("3"));
    ASSERT_NE(form(), nullptr);
    const TPageSetup& page = LastLayout()->Report.Def.Page;
    EXPECT_EQ(page.TopMarginMm, 5);
    EXPECT_EQ(page.BottomMarginMm, 10);
    EXPECT_EQ(page.LeftMarginMm, 5);
    EXPECT_EQ(page.RightMarginMm, 5);
    EXPECT_EQ(pages().texts(1, "lxhCheckC3").size(), 20);
    EXPECT_EQ(msgs.texts(), QStringList());
}

} // namespace PRADOMI_TEST_FILE
