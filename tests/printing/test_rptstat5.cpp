// The stock quantity report on TRptStat5_F over a real database: the stock per warehouse and goods
// (audited lots only under Need_InAudit, never service items, nothing at zero), 17 rows a page with
// blank rows on the last, the page count from the prepared pages, the total, the fonts, the
// self-defined numbers, the empty result and the refused right.
#include "builders_fixture.h"

#include <QProcess>
#include <QRegularExpression>

#include "core/hooks/stockreport.h"
#include "core/msghost.h"
#include "core/tdbvar_progress.h"
#include "core/tmvars_forms.h"
#include "printing/builders/trptstat5_f.h"
#include "printing_fixture.h"
#include "support/operatorrights.h"
#include "support/recordingshell.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

const QString kHaving = QStringLiteral(" having sum(a.In_Num-a.Out_Num)<>0 ");
const QString kUnitCond = QStringLiteral(" and a.ComUnit_ID = ? ");

// Warehouses 一号库 (1) and 二号库 (2); M1 with an audited lot of 5 and an unaudited one of 4 in
// store 1, M2 3 in store 2, a service lot of 7 and M3 taken out to 0. The print dialog's fixture
// holds G1 with 16 in store 1 (and a lot of unit "02").
class RptStat5 : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        SysPara.SelfDef = QStringLiteral("N");
        SysPara.Need_InAudit = QStringLiteral("N");
        write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
               "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
               "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '西药')",
               "update aMaterial set Material_BigType='01'", lot(200, "M1", 5), lot(201, "M1", 4, "I"),
               lot(202, "M2", 3, "V", 2), lot(203, "FW01", 7), lot(204, "M3", 2, "V", 1, 2)});
        msgs.clear();
    }

    static QString lot(int listNo, const char* goods, double in, const char* audit = "V", int store = 1, double out = 0)
    {
        return QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Date, Material_ID, In_Num, Out_Num, "
                              "StorePos_ID, iBillType_ID, Audit_State) values ('01', %1, 'RK%1', '2026-12-14', '%2', %3, %4, "
                              "%5, 1, '%6')")
            .arg(listNo).arg(QLatin1String(goods)).arg(in).arg(out).arg(store).arg(QLatin1String(audit));
    }

    // The report as the stock query forms print it.
    static void printFromQuery(bool ownNumbers = false, bool message = true)
    {
        hooks::reports::PrintStockQuantityReport(QString(), QString(), ownNumbers, message, kHaving, kUnitCond,
                                                 {QStringLiteral("01")}, QStringLiteral("2026-12-16"));
    }

    // The cells of a column on a page, blank rows as empty texts.
    static QStringList cells(int page, const char* item) { return pages().texts(page, QString::fromLatin1(item)); }

    // A page of the last print as pdftotext reads it, white space removed.
    QString pdfText(int page)
    {
        const QString file = tmp.filePath(QStringLiteral("stock.pdf"));
        QString error;
        EXPECT_TRUE(writePdf(pages(), file, error)) << qPrintable(error);
        QProcess text;
        const QString n = QString::number(page);
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, file, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
    }

    PdfTestFont font;
    RecordingShell shell;
};

// The stock query's report: one row per warehouse and goods, the service item and the goods at 0
// left out; with Need_InAudit only the audited lot of M1 counts. Shown in the MDI preview.
TEST_F(RptStat5, StockPerWarehouseAndGoods)
{
    const struct {
        const char* audit;
        QStringList goods, stores, nums;
        const char* total;
    } cases[] = {
        {"N", {"G1", "M1", "M2"}, {"一号库", "一号库", "二号库"}, {"16", "9", "3"}, "28"},
        {"Y", {"G1", "M1", "M2"}, {"一号库", "一号库", "二号库"}, {"16", "5", "3"}, "24"},
    };
    for (const auto& c : cases) {
        SysPara.Need_InAudit = QString::fromLatin1(c.audit);
        closePreviews();
        printFromQuery();
        ASSERT_EQ(previews().count(), 1) << c.audit;
        EXPECT_EQ(LastLayout()->Builder, QStringLiteral("TDBVar.PrintStockQuantityReport"));
        EXPECT_EQ(cells(1, "lMaterial_IDM").mid(0, 3), c.goods) << c.audit;
        EXPECT_EQ(cells(1, "lStorePos_NameM").mid(0, 3), c.stores) << c.audit;
        EXPECT_EQ(cells(1, "lRemain_Num").mid(0, 3), c.nums) << c.audit;
        EXPECT_EQ(cells(1, "lSumRemainNum"), QStringList{QString::fromLatin1(c.total)}) << c.audit;
    }
    EXPECT_TRUE(msgs.shown.isEmpty());
    EXPECT_FALSE(shell.busyShown);
}

// 20 goods in store 1 besides G1, M1 and M2: 23 rows, 17 on page 1 and 6 with 11 blank rows on
// page 2 (the summary after them); " / 共 2 页" on both from the prepared pages; the total over
// both pages; the texts of both pages from the PDF; the fonts of 12.126's rows.
TEST_F(RptStat5, SeventeenRowsAPageWithBlankRows)
{
    QStringList sql;
    for (int i = 1; i <= 20; ++i)
        sql << QStringLiteral("insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_BigType, Use_Flag, "
                              "Material_Pattern, Create_Addr) values ('P%1', '%2', '01', '01', 'Y', '%3', '杭州')")
                   .arg(i, 2, 10, QLatin1Char('0'))
                   .arg(i == 20 ? QStringLiteral("复方甘草口服溶液特大装") : QStringLiteral("药品%1").arg(i))
                   .arg(i == 20 ? QStringLiteral("100ml×12瓶/整箱装") : QStringLiteral("10g"))
              << lot(300 + i, qPrintable(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'))), i);
    write(sql);
    printFromQuery();
    ASSERT_EQ(pages().count(), 2);
    TRptStat5_F* form = TRptStat5_F::Of(LastLayout());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->RowsPerPage, 17);
    EXPECT_EQ(form->PageCount, 2);
    EXPECT_EQ(form->BlankRows, 11);
    EXPECT_EQ(cells(1, "lNo").count(), 17);
    const QStringList page2 = cells(2, "lNo");
    ASSERT_EQ(page2.count(), 17);
    EXPECT_EQ(page2.mid(0, 6), (QStringList{"18", "19", "20", "21", "22", "23"}));
    EXPECT_EQ(page2.mid(6), QStringList(11, QString()));
    EXPECT_EQ(cells(1, "lTolPage1"), QStringList{" / 共 2 页"});
    EXPECT_EQ(cells(2, "lTolPage1"), QStringList{" / 共 2 页"});
    EXPECT_EQ(cells(2, "lSumRemainNum"), QStringList{"238"});  // 16 + 9 + 3 + 1..20

    const QString p1 = pdfText(1), p2 = pdfText(2);
    for (const char* text : {"库存数量表", "单位名称：本店", "所有仓库", "序号", "大类", "商品号", "商品名称", "库存数量",
                             "第1页", "/共2页", "制表人：", "制表日期：2026-12-16", "一号库", "阿莫西林"})
        EXPECT_TRUE(p1.contains(QString::fromUtf8(text))) << text << qPrintable(p1);
    for (const char* text : {"第2页", "/共2页", "合计", "238", "二号库"})
        EXPECT_TRUE(p2.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(p1.contains(QStringLiteral("上门服务")));
    EXPECT_FALSE(p1.contains(QStringLiteral("合计")));

    // G1 first, then M1 and the P goods in number order: P20 is row 22 (page 2, line 5).
    EXPECT_EQ(cells(2, "lMaterial_NameM").value(4), QStringLiteral("复方甘草口服溶液特大装"));
    EXPECT_EQ(fontOf(2, QStringLiteral("lMaterial_NameM"), 4), 8);  // 22 bytes
    EXPECT_EQ(fontOf(2, QStringLiteral("lMaterial_NameM"), 3), 9);
    EXPECT_EQ(fontOf(2, QStringLiteral("lMaterial_Pattern"), 4), 7);  // 18 bytes
    EXPECT_EQ(fontOf(2, QStringLiteral("lMaterial_Pattern"), 3), 9);
    EXPECT_EQ(fontOf(1, QStringLiteral("lStorePos_NameM"), 0), 9);
    EXPECT_EQ(fontOf(1, QStringLiteral("lRemain_Num"), 0), 11);
    writePng(QStringLiteral("rptstat5_stock_quantity"));
}

// SelfDef on and the caller undecided: the goods word's question; Yes shows "编  号" and the own
// numbers, No the goods numbers. A caller that decided is not asked.
TEST_F(RptStat5, SelfDefinedNumbers)
{
    const struct {
        const char* selfDef;
        bool ownNumbers;
        int answer;  // 0: no question
        const char* heading;
        const char* firstM1;
    } cases[] = {
        {"Y", false, IDYES, "编  号", "ZD1"},
        {"Y", false, IDNO, "商品号", "M1"},
        {"Y", true, 0, "编  号", "ZD1"},
        {"N", false, 0, "商品号", "M1"},
    };
    for (const auto& c : cases) {
        SysPara.SelfDef = QString::fromLatin1(c.selfDef);
        msgs.clear();
        if (c.answer)
            msgs.answer(c.answer);
        printFromQuery(c.ownNumbers);
        EXPECT_EQ(msgs.texts(), c.answer ? QStringList{"商品编号显示为自设编号吗？"} : QStringList()) << c.selfDef << c.answer;
        EXPECT_EQ(cells(1, "lMaterial_ID"), QStringList{QString::fromUtf8(c.heading)}) << c.selfDef << c.answer;
        EXPECT_EQ(cells(1, "lMaterial_IDM").value(1), QString::fromLatin1(c.firstM1)) << c.selfDef << c.answer;
    }
}

// No stock: the message only with flag 'Y', silence otherwise; nothing is made and the bar ends.
// A refused EC shows only the right's message and ends the bar.
TEST_F(RptStat5, NothingFoundAndRefusedRight)
{
    const int made = KeptLayouts().count();
    for (const bool message : {true, false}) {
        msgs.clear();
        TDBVarProgress::StepBusy(10);
        hooks::reports::PrintStockQuantityReport(QString(), QString(), false, message, kHaving,
                                                 kUnitCond, {QStringLiteral("09")}, QStringLiteral("2026-12-16"));
        EXPECT_EQ(msgs.texts(), message ? QStringList{"没有满足条件的记录！"} : QStringList()) << message;
        EXPECT_FALSE(shell.busyShown) << message;
    }
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK01"), {QStringLiteral("D1")}));
    msgs.clear();
    TDBVarProgress::StepBusy(10);
    printFromQuery();
    EXPECT_EQ(msgs.texts(), QStringList{"权限不够，请与超级管理员联系！"});
    EXPECT_FALSE(shell.busyShown);
    EXPECT_EQ(KeptLayouts().count(), made);
    EXPECT_TRUE(previews().isEmpty());
}

// A warehouse's report names it; maker and date as given.
TEST_F(RptStat5, WarehouseAndMaker)
{
    hooks::reports::PrintStockQuantityReport(QStringLiteral("二号库"), QStringLiteral("李四"), false, true, kHaving,
                                             kUnitCond + QStringLiteral(" and a.StorePos_ID=? "),
                                             {QStringLiteral("01"), 2}, QStringLiteral("2026-12-01"));
    EXPECT_EQ(cells(1, "lStorePos_Name"), QStringList{"仓库：二号库"});
    EXPECT_EQ(cells(1, "lRptMan2"), QStringList{"制表人：李四"});
    EXPECT_EQ(cells(1, "lRptDate2"), QStringList{"制表日期：2026-12-01"});
    EXPECT_EQ(cells(1, "lMaterial_IDM").mid(0, 1), QStringList{"M2"});
    EXPECT_EQ(cells(1, "lSumRemainNum"), QStringList{"3"});
}

}  // namespace PRADOMI_TEST_FILE
