// The stock shortage and expiry warnings over a real database: the shortage read (lower limit,
// audited lots, service items and goods out of use), the expiry work table (cut-off on the stored
// date texts, the goods' total stock), the modes and rights, the layouts previewed on A4 with their
// page count, masks and parameters, and the caption and busy bar on every path.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "printing/builders/stockwarnings.h"
#include "printing/builders/stockwarnsql.h"
#include "printing/builders/trptstat_f.h"
#include "printing/engine/outputs.h"
#include "printing_fixture.h"
#include "support/operatorrights.h"
#include "support/printwindows.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

// The lots of unit "01", the unit bound.
const QString kUnitCond = QStringLiteral(" and a.ComUnit_ID = ? ");
const QVariantList kUnitValues{QStringLiteral("01")};

// Unit "01" 本店; goods G1 (limit 10) with lots of 3 (audited) and 4 (not audited), a service item
// and a goods item out of use both below their limits, G3 above its limit, and a lot of G1 in
// unit "02".
class StockWarnings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        TDBVarUnit::CurComUnit_Name = QStringLiteral("本店");
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Power_P1 = true;
        CurOperator.Power_P2 = true;
        SysPara.GoodsTitle = QStringLiteral("商品");
        for (QString* flag : {&SysPara.AutoWarn, &SysPara.AutoValidDateWarn, &SysPara.Need_InAudit, &SysPara.JobPriceSale,
                              &SysPara.HideCrt_ValidWarn, &SysPara.HideDic_ValidWarn})
            *flag = QStringLiteral("N");
        TMVarsForms::CurFuncCaption = QStringLiteral("库存查询");
        shell.caption = TMVarsForms::CurFuncCaption;
        write({"insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
               "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '西药')",
               goods("G1", "阿莫西林胶囊", 10), goods("G3", "维生素C", 2), goods("FW01", "上门服务", 10),
               goods("G2", "停用药", 10, "N"), lot(1, "G1", 3), lot(2, "G1", 4, "I"), lot(3, "G3", 5), lot(4, "FW01", 1),
               lot(5, "G2", 1), lot(6, "G1", 100, "V", "02")});
        msgs.clear();
    }

    void TearDown() override
    {
        CloseShownPreviews();
        TMVarsForms::CurFuncCaption.clear();
    }

    static QString goods(const char* id, const char* name, double lowest, const char* use = "Y", double validYear = 24)
    {
        return QStringLiteral("insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_BigType, Use_Flag, "
                              "Lowest_Num, Cost_Price, Retail_Price, Job_Price, Material_Pattern, Create_Addr, Valid_Year) "
                              "values ('%1', '%2', '01', '01', '%3', %4, 2.5, 12, 9.5, '0', '杭州', %5)")
            .arg(QLatin1String(id), QString::fromUtf8(name), QLatin1String(use))
            .arg(lowest)
            .arg(validYear);
    }

    static QString lot(int listNo, const char* goodsId, double in, const char* audit = "V", const char* unit = "01",
                       const char* batch = "B1", const char* valid = "20300101", double out = 0, int store = 1)
    {
        return QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Date, Material_ID, In_Num, Out_Num, "
                              "StorePos_ID, iBillType_ID, Audit_State, Batch_No, Valid_Date, Create_Date) values ('%1', %2, "
                              "'RK%2', '2026-01-05', '%3', %4, %5, %6, 1, '%7', '%8', %9, '2025-06-01')")
            .arg(QLatin1String(unit))
            .arg(listNo)
            .arg(QLatin1String(goodsId))
            .arg(in)
            .arg(out)
            .arg(store)
            .arg(QLatin1String(audit), QLatin1String(batch),
                 valid ? QStringLiteral("'%1'").arg(QLatin1String(valid)) : QStringLiteral("NULL"));
    }

    void write(const QStringList& statements)
    {
        const QString error = sqlrows::write(db, statements);
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    }

    // The expiry fixture: cut-off 30 June 2026.
    void expiryLots()
    {
        write({goods("E1", "头孢克肟", 0), goods("E2", "布洛芬", 0), goods("E3", "板蓝根", 0), goods("E4", "创可贴", 0, "Y", 0),
               goods("FW02", "代煎服务", 0), lot(11, "E1", 5, "V", "01", "B0615", "20260615"),
               lot(12, "E1", 4, "V", "01", "B0701", "20260701"), lot(13, "E2", 3, "V", "01", "BX", ""),
               lot(14, "E2", 2, "V", "01", "BN", nullptr), lot(15, "E3", 6, "V", "01", "C1", "20260610"),
               lot(16, "E3", 0, "V", "01", "C2", "20270101", 10), lot(17, "E4", 2, "V", "01", "D1", "20260620"),
               lot(18, "FW02", 3, "V", "01", "F1", "20260601")});
    }

    static QStringList rowTexts(const TDataRows& rows, const QStringList& fields)
    {
        QStringList out;
        for (int r = 0; r < rows.count(); ++r) {
            QStringList cells;
            for (const QString& f : fields)
                cells << FieldText(rows, r, f);
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }

    static const TPreparedPages& pages() { return LastLayout()->Report.Pages(); }

    // The last print's pages as PDF text, without white space.
    QString pdfText()
    {
        const QString file = tmp.filePath(QStringLiteral("warn.pdf"));
        QString error;
        EXPECT_TRUE(writePdf(pages(), file, error)) << qPrintable(error);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
    }

    // The busy bar ended; the caption back, or the shown preview's own title until it closes.
    void expectRestored(const char* what)
    {
        EXPECT_FALSE(shell.busyShown) << what;
        if (!ShownPreviews().isEmpty()) {
            EXPECT_EQ(shell.caption, ShownPreviews().first()->windowTitle()) << what;
            CloseShownPreviews();
        }
        EXPECT_EQ(shell.caption, QStringLiteral("库存查询")) << what;
    }

    PdfTestFont font;  // the pages drawn in the font whose PDF text reads back exactly
    SchemaDatabase db;
    ScriptedMessages msgs;
    RecordingShell shell;
    QTemporaryDir tmp;
};

// Lower limit 10, lots of 3 and 4: stock 7, shortage 3; with Need_InAudit and the 4 unaudited:
// 3 and 7. The service item, the goods out of use, the goods above its limit and the other unit's
// lot never count; per store, one row a store.
TEST_F(StockWarnings, ShortageRead)
{
    const QStringList fields{"Material_ID", "Remain_Num", "Lowest_Num", "Owe_Num", "MaterialUnit_Name", "MaterialBigType_Name"};
    const struct {
        bool audit;
        bool byStore;
        QStringList rows;
    } cases[] = {
        {false, false, {"G1 7 10 3 盒 西药"}},
        {true, false, {"G1 3 10 7 盒 西药"}},
        {false, true, {"G1 3 10 7 盒 西药", "G1 4 10 6 盒 西药"}},
    };
    TDataRows named;
    ASSERT_TRUE(ReadStockShortage({kUnitCond + QStringLiteral(" and b.Use_Flag='Y' "), kUnitValues}, false, false, named));
    EXPECT_EQ(rowTexts(named, fields), QStringList{"G1 7 10 3 盒 西药"});
    write({"update aAuditor set StorePos_ID=2 where List_No=2"});
    for (const auto& c : cases) {
        TDataRows rows;
        ASSERT_TRUE(ReadStockShortage({kUnitCond, kUnitValues}, c.byStore, c.audit, rows));
        EXPECT_EQ(rowTexts(rows, fields), c.rows) << c.audit << c.byStore;
    }
}

// Cut-off 30 June: the batch of 15 June with 5 is listed with 5; 1 July, an empty and a missing
// date are not; E3's batch of 10 June still shows 6 but the goods' total is -4, so it is left out;
// a service item never. The lot without a date gets an empty one. HideDic_ValidWarn drops goods
// whose valid years are 0.
TEST_F(StockWarnings, ExpiryRead)
{
    expiryLots();
    TExpiryQuery q{{kUnitCond, kUnitValues}, QDate(2026, 6, 30), QString(), QStringLiteral("01"), false};
    ASSERT_TRUE(FillPeriodWarn(q));
    const QStringList fields{"Material_ID", "Batch_No", "Valid_Date", "Owe_Num", "Material_Name"};
    TDataRows rows;
    ASSERT_TRUE(ReadPeriodWarn(false, rows));
    EXPECT_EQ(rowTexts(rows, fields), (QStringList{"E1 B0615 20260615 5 头孢克肟", "E4 D1 20260620 2 创可贴"}));
    EXPECT_EQ(sqlrows::text(db, QStringLiteral("select '[' || Valid_Date || ']' from aAuditor where List_No=14")),
              QStringLiteral("[]"));
    ASSERT_TRUE(ReadPeriodWarn(true, rows));
    EXPECT_EQ(rowTexts(rows, fields), (QStringList{"E1 B0615 20260615 5 头孢克肟"}));

    // A second run refills the table; a later cut-off takes the July batch along, each batch its own.
    q.CutOff = QDate(2026, 7, 31);
    ASSERT_TRUE(FillPeriodWarn(q));
    ASSERT_TRUE(ReadPeriodWarn(false, rows));
    EXPECT_EQ(rowTexts(rows, fields),
              (QStringList{"E1 B0615 20260615 5 头孢克肟", "E1 B0701 20260701 4 头孢克肟", "E4 D1 20260620 2 创可贴"}));

    // The stock figures of another store: nothing there, nothing listed; a condition on the goods
    // (the goods table joined to the lots) lists as before.
    q.CutOff = QDate(2026, 6, 30);
    q.StoreId = QStringLiteral("2");
    ASSERT_TRUE(FillPeriodWarn(q));
    ASSERT_TRUE(ReadPeriodWarn(false, rows));
    EXPECT_EQ(rows.count(), 0);
    q.StoreId.clear();
    q.Condition = {kUnitCond + QStringLiteral(" and b.Material_BigType=? "), {QStringLiteral("01"), QStringLiteral("01")}};
    ASSERT_TRUE(FillPeriodWarn(q));
    ASSERT_TRUE(ReadPeriodWarn(false, rows));
    EXPECT_EQ(rowTexts(rows, fields), (QStringList{"E1 B0615 20260615 5 头孢克肟", "E4 D1 20260620 2 创可贴"}));

    // The June batch sold out: not listed, though the goods still holds its July lot.
    write({"update aAuditor set Out_Num=5 where List_No=11"});
    q.CutOff = QDate(2026, 6, 30);
    ASSERT_TRUE(FillPeriodWarn(q));
    ASSERT_TRUE(ReadPeriodWarn(false, rows));
    EXPECT_EQ(rowTexts(rows, fields), (QStringList{"E4 D1 20260620 2 创可贴"}));
}

// The preview of "库存预警表": A4 paper code, custom landscape page, heading labels, one row, the
// sums, " / 共 1 页", the page text, and the texts read back from the PDF.
TEST_F(StockWarnings, ShortagePreview)
{
    hooks::reports::PrintStockWarning(QString(), QStringLiteral("张三"), QLatin1Char('Y'), kUnitCond, kUnitValues,
                                      QStringLiteral("2026-06-01"));
    ASSERT_EQ(ShownPreviews().size(), 1);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
    EXPECT_EQ(shell.busySteps.mid(0, 3), (QList<int>{20, 50, 80}));
    const TReport& r = LastLayout()->Report;
    EXPECT_EQ(r.Def.Title, QStringLiteral("库存预警表"));
    EXPECT_EQ(r.Def.Page.PaperSize, paper::Custom);
    EXPECT_EQ(r.Def.Page.WidthMm, 297);
    EXPECT_EQ(r.Def.Page.LengthMm, 210);
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().text(1, "lComName"), QStringLiteral("单位名称：本店"));
    EXPECT_EQ(pages().text(1, "lStorePos_Name"), QStringLiteral("所有仓库"));
    EXPECT_EQ(pages().text(1, "lRptMan"), QStringLiteral("制表人：张三"));
    EXPECT_EQ(pages().text(1, "lRptDate"), QStringLiteral("制表日期：2026-06-01"));
    EXPECT_EQ(pages().text(1, "lTolPage"), QStringLiteral(" / 共 1 页"));
    EXPECT_EQ(pages().text(1, "lPageOwe"), QStringLiteral("第 1 页"));
    EXPECT_EQ(pages().text(1, "lMaterial_NameTitle"), QStringLiteral("商品名称"));
    EXPECT_EQ(pages().text(1, "lMaterial_IDTitle"), QStringLiteral("商品号"));
    const QStringList cells{"Owexh", "OweMaterial_ID", "OweMaterial_Name", "OweMaterial_Pattern", "OweRemain_Num", "OweLowest_Num",
                            "OweOwe_Num", "OweCost_Price", "OweRetail_Price"};
    QStringList printed;
    for (const QString& c : cells)
        printed << pages().text(1, c);
    EXPECT_EQ(printed.join(QLatin1Char('|')), QStringLiteral("1|G1|阿莫西林胶囊||7|10|3|2.50|12.00"));
    EXPECT_EQ(pages().text(1, "lSumRemain_NumOwe") + "|" + pages().text(1, "lSumOwe_NumOwe"), QStringLiteral("7|3"));
    const QString pdf = pdfText();
    for (const char* text : {"库存预警表", "阿莫西林胶囊", "第1页", "/共1页", "缺货数", "制表人：张三", "制表日期：2026-06-01"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(text))) << text;
    expectRestored("shown");
}

// Without P1 and P2 the prices print "*"; JobPriceSale heads the column "批发价" with Job_Price;
// with a store name, the store label and one row per store.
TEST_F(StockWarnings, ShortageMasksAndPrice)
{
    const struct {
        bool p1, p2;
        const char* jobPrice;
        const char* heading;
        const char* prices;
    } cases[] = {
        {false, true, "N", "零售价", "*|12.00"},
        {true, false, "N", "零售价", "2.50|*"},
        {true, true, "Y", "批发价", "2.50|9.50"},
    };
    for (const auto& c : cases) {
        CurOperator.Power_P1 = c.p1;
        CurOperator.Power_P2 = c.p2;
        SysPara.JobPriceSale = QLatin1String(c.jobPrice);
        PrintStockWarning(QStringLiteral("一号库"), QStringLiteral("张三"), QLatin1Char('Y'), kUnitCond, kUnitValues,
                          QStringLiteral("2026-06-01"));
        ASSERT_EQ(ShownPreviews().size(), 1);
        EXPECT_EQ(pages().text(1, "lRetail_PriceTitle"), QString::fromUtf8(c.heading));
        EXPECT_EQ(pages().text(1, "OweCost_Price") + "|" + pages().text(1, "OweRetail_Price"), QString::fromUtf8(c.prices));
        EXPECT_EQ(pages().text(1, "lStorePos_Name"), QStringLiteral("仓库：一号库"));
        CloseShownPreviews();
    }
}

// Many short goods: two pages, the page count on both, the number of rows running on.
TEST_F(StockWarnings, ShortagePageCount)
{
    QStringList sql;
    for (int i = 0; i < 40; ++i)
        sql << goods(qPrintable(QStringLiteral("H%1").arg(i, 2, 10, QLatin1Char('0'))), "盐酸左氧氟沙星片", 10)
            << lot(100 + i, qPrintable(QStringLiteral("H%1").arg(i, 2, 10, QLatin1Char('0'))), 1);
    write(sql);
    PrintStockWarning(QString(), QStringLiteral("张三"), QLatin1Char('Y'), kUnitCond, kUnitValues, QStringLiteral("2026-06-01"));
    ASSERT_EQ(pages().count(), 2);
    EXPECT_EQ(pages().text(1, "lTolPage") + "|" + pages().text(2, "lTolPage"), QStringLiteral(" / 共 2 页| / 共 2 页"));
    EXPECT_EQ(pages().texts(2, "Owexh").last(), QStringLiteral("41"));
    EXPECT_EQ(pages().text(2, "lSumOwe_NumOwe"), QStringLiteral("363"));
}

// "有效期预警表": the limit label, the rows, the date column and HideCrt_ValidWarn moving the
// production date out and the valid date into its place.
TEST_F(StockWarnings, ExpiryPreview)
{
    expiryLots();
    hooks::reports::PrintExpiryWarning(QString(), QString(), QLatin1Char('Y'), QStringLiteral("2026-06-30"), kUnitCond,
                                       kUnitValues, QStringLiteral("2026-04-01"), QStringLiteral("张三"));
    ASSERT_EQ(ShownPreviews().size(), 1);
    EXPECT_EQ(LastLayout()->Report.Def.Title, QStringLiteral("有效期预警表"));
    EXPECT_EQ(pages().text(1, "lValid_Date"), QStringLiteral("有效期在2026-06-30之前"));
    EXPECT_EQ(pages().text(1, "lStorePos_Name4"), QStringLiteral("所有仓库"));
    EXPECT_EQ(pages().text(1, "lTolPage3"), QStringLiteral(" / 共 1 页"));
    EXPECT_EQ(pages().texts(1, "PwBatch_No"), (QStringList{"B0615", "D1"}));
    EXPECT_EQ(pages().texts(1, "PwOwe_Num"), (QStringList{"5", "2"}));
    EXPECT_EQ(pages().texts(1, "PwCreate_Date").first(), QStringLiteral("2025-06-01"));
    EXPECT_EQ(pages().text(1, "lSumOwe_NumPw"), QStringLiteral("7"));
    const auto drawn = [](const char* name) {
        for (const TDrawOp& o : pages().Pages.at(0).Ops)
            if (o.Name == QLatin1String(name))
                return o.Drawn;
        return false;
    };
    for (const char* item : {"lCreate_DateTitle", "PwCreate_Date", "hsdCreate_Date", "sdCreate_Date"})
        EXPECT_TRUE(drawn(item)) << item;
    EXPECT_TRUE(pdfText().contains(QStringLiteral("有效期预警表")));
    CloseShownPreviews();

    SysPara.HideCrt_ValidWarn = QStringLiteral("Y");
    PrintExpiryWarning(QString(), QString(), QLatin1Char('Y'), QStringLiteral("2026-06-30"), kUnitCond, kUnitValues,
                       QStringLiteral("2026-04-01"), QStringLiteral("张三"));
    for (const char* item : {"lCreate_DateTitle", "PwCreate_Date", "hsdCreate_Date", "sdCreate_Date"})
        EXPECT_FALSE(drawn(item)) << item;
    TReportDef design = QuickRepPeriodWarnLayout();
    TReport& r = LastLayout()->Report;
    EXPECT_EQ(r.item(QStringLiteral("lValid_DateTitle"))->Left, design.item("lCreate_DateTitle")->Left + 30);
    EXPECT_EQ(r.item(QStringLiteral("PwValid_Date"))->Left, design.item("PwCreate_Date")->Left);
    expectRestored("expiry shown");
}

// Modes and rights: 'N' only under its switch and silent when there is nothing; 'Y' says so; an
// operator without D1 / T0 gets the rights message and nothing more. The caption and busy bar come
// back on every path.
TEST_F(StockWarnings, ModesAndRights)
{
    const QString none = QStringLiteral("none");
    const struct {
        bool expiry;
        char mode;
        const char* autoFlag;
        bool stock;  // something to show
        const char* right;
        bool preview;
        const char* message;
    } cases[] = {
        {false, 'N', "N", true, "", false, ""},
        {false, 'N', "Y", true, "", true, ""},
        {false, 'N', "Y", false, "", false, ""},
        {false, 'Y', "N", false, "", false, "当前没有库存预警信息！"},
        {false, 'Y', "N", true, "T0", false, "权限不够，请与超级管理员联系！"},
        {false, 'Y', "N", true, "D1", true, ""},
        {true, 'N', "N", true, "", false, ""},
        {true, 'N', "Y", true, "", true, ""},
        {true, 'N', "Y", false, "", false, ""},
        {true, 'Y', "N", false, "", false, "当前没有有效期预警信息！"},
        {true, 'Y', "N", true, "D1", false, "权限不够，请与超级管理员联系！"},
        {true, 'Y', "N", true, "T0", true, ""},
    };
    expiryLots();
    for (const auto& c : cases) {
        const QString what = QStringLiteral("%1 %2 %3 %4 %5").arg(c.expiry).arg(QLatin1Char(c.mode)).arg(QLatin1String(c.autoFlag))
                                 .arg(c.stock).arg(QLatin1String(c.right));
        if (*c.right)
            ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QLatin1String(c.right)}));
        else
            ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        SysPara.AutoWarn = SysPara.AutoValidDateWarn = QLatin1String(c.autoFlag);
        // Nothing to show: another unit's lots only.
        const QVariantList unit{c.stock ? QStringLiteral("01") : QStringLiteral("09")};
        msgs.clear();
        if (c.expiry)
            hooks::reports::PrintExpiryWarning(QString(), QString(), QLatin1Char(c.mode), QStringLiteral("2026-06-30"), kUnitCond,
                                               unit, QStringLiteral("2026-04-01"), QStringLiteral("张三"));
        else
            hooks::reports::PrintStockWarning(QString(), QStringLiteral("张三"), QLatin1Char(c.mode), kUnitCond, unit,
                                              QStringLiteral("2026-04-01"));
        EXPECT_EQ(ShownPreviews().size(), c.preview ? 1 : 0) << qPrintable(what);
        EXPECT_EQ(msgs.texts().join(QLatin1Char('|')), QString::fromUtf8(c.message)) << qPrintable(what);
        expectRestored(qPrintable(what));
        CloseShownPreviews();
    }
}

// A failed read (a condition the database refuses) is reported; the caption and busy bar come back
// and nothing is shown.
TEST_F(StockWarnings, FailedReadRestores)
{
    const QString bad = QStringLiteral(" and a.No_Such_Column = 1 ");
    PrintStockWarning(QString(), QStringLiteral("张三"), QLatin1Char('Y'), bad, {}, QStringLiteral("2026-04-01"));
    EXPECT_FALSE(msgs.shown.isEmpty());
    expectRestored("stock failed");
    msgs.clear();
    PrintExpiryWarning(QString(), QString(), QLatin1Char('Y'), QStringLiteral("2026-06-30"), bad, {}, QStringLiteral("2026-04-01"),
                       QStringLiteral("张三"));
    EXPECT_FALSE(msgs.shown.isEmpty());
    expectRestored("expiry failed");
    EXPECT_TRUE(ShownPreviews().isEmpty());
}

} // namespace PRADOMI_TEST_FILE
