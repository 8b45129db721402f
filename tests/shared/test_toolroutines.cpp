// The date and list routines of the tools: warning conditions per field and dialect, valid dates,
// typed dates, the audit refresh, column sizing, invoice numbers, the print line filter, group
// quantities and the voice program.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include "core/coderesult.h"
#include "core/linegrid.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/tools/expiryrules.h"
#include "shared/tools/gridroutines.h"
#include "support/programfolder.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scratchservices.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

using namespace shared;

// The text may hold several statements separated by semicolons. A failed ASSERT marks the test as
// failed but leaves just this helper, so the calling test goes on.
void exec(const QString& sql) { ASSERT_TRUE(TMVarsSql::ExecSqlTran(sql)) << qPrintable(sql); }

// Returns the first column, trimmed so that padding does not matter and sorted so that the query
// needs no order by. The check is an EXPECT because ASSERT cannot be used in a function that
// returns a value.
QStringList ids(const QString& sql)
{
    QStringList out;
    QSqlQuery q(TMVarsSql::Connection());
    EXPECT_TRUE(q.exec(sql)) << qPrintable(sql);
    while (q.next())
        out << q.value(0).toString().trimmed();
    out.sort();
    return out;
}

} // namespace

// For routines that need the program folder and services but no test database. Members are
// destroyed in reverse order, so the services also go before the folder.
class ToolRoutines : public ::testing::Test {
protected:
    TempProgramFolder folder;  // first: the services take the program folder from it
    ScratchServices services;
};

TEST_F(ToolRoutines, WarnDateFilterPerFieldAndDialect)
{
    // All windows are counted from this date, not from the computer's clock.
    TMVarsFormat::LogDateValue = QDate(2024, 3, 10);
    // Both fragments cut month and day out of a date text: five characters from position 6, so
    // 1990-03-03 gives 03-03. The year of birth thus plays no part.
    const QString fbDay = QStringLiteral(" substring(cast(BirthDay as VARCHAR(30)) from 6 for 5) ");
    const QString msDay = QStringLiteral(" substring(convert(varchar(10),BirthDay,21),6,5) ");
    struct Case {
        bool firebird;
        const char* field;
        int days;
        QString sql;
    };
    // BirthDay1 and BirthDay2 are not columns: both read BirthDay, the first for clients not
    // marked lunar, the second for lunar ones. Get_Days likewise stands for DuePay_Date. Due,
    // licence and GSP dates have just an upper bound, so what is already overdue is included,
    // while Leaguer_EndDate starts at the current day. Thirty days from 03-10 end on 04-09.
    const QList<Case> cases{
        {true, "BirthDay1", 15, " and Birth_Cal<>'阴历'  and " + fbDay + " between '03-10' and '03-25' "},
        {false, "BirthDay1", 15, " and Birth_Cal<>'阴历'  and " + msDay + " between '03-10' and '03-25' "},
        // 2024-03-10 is the lunar 2024-02-01.
        {true, "BirthDay2", 7, " and Birth_Cal='阴历'  and " + fbDay + " between '02-01' and '02-08' "},
        {true, "Get_Days", 5, " and DuePay_Date<='2024-03-15' "},
        {true, "LicenseEnd_Date", 30, " and LicenseEnd_Date<='2024-04-09' "},
        {false, "GSPEnd_Date", 0, " and GSPEnd_Date<='2024-03-10' "},
        {true, "Leaguer_EndDate", 3, " and Leaguer_EndDate between '2024-03-10' and '2024-03-13' "},
    };
    for (const Case& c : cases) {
        // The dialect is a global that the filter reads, so it has to be set before each call.
        SQLLang = TSQLLang::forBackEnd(c.firebird);
        EXPECT_EQ(WarnDateFilterSql(QString::fromLatin1(c.field), c.days), c.sql) << c.field << c.firebird;
    }
    SQLLang = TSQLLang::forBackEnd(true);
    TMVarsFormat::LogDateValue = QDate(2024, 12, 20);
    // Fifteen days from 12-20 end on 01-04. A between from '12-20' to '01-04' would match nothing,
    // so the window becomes two halves joined by or. The brackets keep that or from reaching the
    // other conditions.
    EXPECT_EQ(WarnDateFilterSql(QStringLiteral("BirthDay1"), 15),
              " and Birth_Cal<>'阴历'  and (" + fbDay + ">='12-20' or " + fbDay + "<='01-04') ");
    // A window longer than a year covers every day, so just the calendar condition is left.
    EXPECT_EQ(WarnDateFilterSql(QStringLiteral("BirthDay1"), 400), QStringLiteral(" and Birth_Cal<>'阴历' "));
}

TEST_F(ToolRoutines, CheckDateText)
{
    for (const char* good : {"2024-03-15", "2024-02-29"})
        EXPECT_EQ(CheckDateText(QString::fromLatin1(good)), QString::fromLatin1(good));
    // Failure is reported as an empty string. 2023-02-29 has the right shape but is no real day,
    // so checking the pattern alone would not do.
    for (const char* bad : {"", "2023-02-29", "abc", "2024-13-01"})
        EXPECT_EQ(CheckDateText(QString::fromLatin1(bad)), QString()) << bad;
}

TEST_F(ToolRoutines, AuditRefreshStatementsPerKindAndEdition)
{
    const QString d = QStringLiteral("2024-03-10");
    // Builds the expected statement for one date column. The comparison is exact, including the
    // leading space and the semicolon with its trailing space.
    auto sup = [](const char* f) {
        return QStringLiteral(" update cSupplierCom set Audit_SState='未审核' where %1<'2024-03-10'; ").arg(QLatin1String(f));
    };
    auto cli = [](const char* f) {
        return QStringLiteral(" update aClient set Audit_CState='未审核' where %1<'2024-03-10'; ").arg(QLatin1String(f));
    };
    const QString suppliers = sup("PermitEnd_Date") + sup("LicenseEnd_Date") + sup("ImPower_Date");
    const QString clients = cli("PermitEnd_Date") + cli("LicenseEnd_Date");
    struct Case {
        const char* supplierMust;
        const char* clientMust;
        int kind;
        char edition;
        QString sql;
    };
    // Kind 0 covers both sides, 1 the suppliers and 2 the clients. Editions 1, 3 and 5 add the GSP
    // date after the other dates of a side; 0 and 2 do not. A side whose setting is N drops out,
    // and if no side is left the text is empty.
    const QList<Case> cases{
        {"Y", "Y", 0, '0', suppliers + clients},
        {"Y", "Y", 0, '1', suppliers + sup("GSPEnd_Date") + clients + cli("GSPEnd_Date")},
        {"Y", "Y", 1, '3', suppliers + sup("GSPEnd_Date")},
        {"Y", "Y", 2, '5', clients + cli("GSPEnd_Date")},
        {"N", "Y", 1, '1', ""},
        {"N", "Y", 0, '2', clients},
        {"Y", "N", 2, '1', ""},
    };
    for (const Case& c : cases) {
        SysPara.SupplierMustAudit = QString::fromLatin1(c.supplierMust);
        SysPara.ClientMustAudit = QString::fromLatin1(c.clientMust);
        EXPECT_EQ(RefreshAuditStatesSql(c.kind, c.edition, d), c.sql) << c.kind << c.edition;
    }
}

TEST_F(ToolRoutines, PrintItemFilter)
{
    struct Case {
        bool firebird;
        const char* rebates;
        const char* freight;
        PrintItemChoices choices;
        QString sql;
    };
    // These parts bring the named lines back in even when the condition before them shuts out
    // their FW numbers.
    const QString rebate = QStringLiteral(" or (Material_Name='客户返利')");
    const QString freight = QStringLiteral(" or (Material_Name='运输费用')");
    // The first choice replaces the FW exclusion with 1=1. The rebate and freight parts need their
    // setting at Y, and with the other two choices true neither appears. The bracket after "and"
    // is still open at the end of each text, so the statement it goes into has to close it.
    const QList<Case> cases{
        {true, "Y", "Y", {true, false, false}, " and (1=1 " + rebate + freight},
        {true, "N", "Y", {false, false, false}, " and (substring(Material_ID from 1 for 2)<>'FW' " + freight},
        {false, "Y", "Y", {false, true, true}, QStringLiteral(" and (substring(Material_ID,1,2)<>'FW' ")},
        {true, "Y", "N", {true, false, false}, " and (1=1 " + rebate},
    };
    for (const Case& c : cases) {
        SQLLang = TSQLLang::forBackEnd(c.firebird);
        SysPara.RidClientPrize = QString::fromLatin1(c.rebates);
        SysPara.ViewTraffic = QString::fromLatin1(c.freight);
        EXPECT_EQ(PrnItemFilterSql(c.choices), c.sql);
    }
}

TEST_F(ToolRoutines, AutoSizeGridByTitleBytes)
{
    QTableWidget* grid = MakeLineGrid(nullptr, QStringLiteral("sg"), 3, 4, {QString(), QStringLiteral("商品名称"), QStringLiteral("Qty"), QStringLiteral("单价")});
    // The grid was made without a parent, so the test has to own it.
    std::unique_ptr<QTableWidget> own(grid);
    // Otherwise the header's own minimum section size could widen the narrow columns and spoil the
    // exact widths below.
    grid->horizontalHeader()->setMinimumSectionSize(0);
    grid->setColumnWidth(0, 20);
    grid->setColumnHidden(3, true);
    AutoSizeGridTo(grid, 50);  // narrower than the titles: no share
    // The title width counts 8 per byte, with two bytes for a Chinese character: 商品名称 is 4 * 2 * 8
    // = 64 and Qty is 3 * 8 = 24. A target too small for the titles does not shrink them.
    EXPECT_EQ(grid->columnWidth(1), 64);
    EXPECT_EQ(grid->columnWidth(2), 24);
    EXPECT_TRUE(grid->isColumnHidden(3));
    // The sum holds column 0 and the two visible titles. The hidden column takes no part, so 11 /
    // 2 = 5 goes to each: 64 + 5 = 69 and 24 + 5 = 29.
    AutoSizeGridTo(grid, 20 + 64 + 24 + 11);  // 11 left: 5 each, the rest dropped
    EXPECT_EQ(grid->columnWidth(1), 69);
    EXPECT_EQ(grid->columnWidth(2), 29);
    AutoSizeGridAll(grid);
    // This call shows hidden columns again, unlike AutoSizeGridTo. The two characters of 单价 need
    // at least 4 * 8 = 32.
    EXPECT_FALSE(grid->isColumnHidden(3));
    EXPECT_GE(grid->columnWidth(3), 32);

    // Every data column hidden: nothing to share the width among.
    for (int c = 1; c < 4; ++c)
        grid->setColumnHidden(c, true);
    grid->setColumnWidth(1, 77);
    // The spare width is divided by the number of visible data columns, which is zero here. The
    // call must leave the grid as it is, with the columns still hidden.
    AutoSizeGrid(grid);
    EXPECT_EQ(grid->columnWidth(0), 20);
    EXPECT_TRUE(grid->isColumnHidden(1));
}

TEST_F(ToolRoutines, CopyComboItems)
{
    QComboBox from, to;
    from.addItems({QStringLiteral("甲"), QStringLiteral("乙")});
    from.setMaxVisibleItems(5);
    to.addItem(QStringLiteral("旧"));
    CopyComboItems(&from, &to);
    // The old entry is gone, so the items are replaced and not appended. The visible item limit is
    // copied along with them.
    EXPECT_EQ(to.count(), 2);
    EXPECT_EQ(to.itemText(1), QStringLiteral("乙"));
    EXPECT_EQ(to.maxVisibleItems(), 5);
}

TEST_F(ToolRoutines, VoiceProgramOrItsAnswer)
{
    ScriptedMessages msgs;
    // No voice program: a total is not spoken, anything else counts as done.
    EXPECT_FALSE(PlayAmtSound(QStringLiteral("总计 12.50")));
    EXPECT_TRUE(PlayAmtSound(QStringLiteral("收款 12.50")));

    // The program is given the text as its arguments, not through a shell.
    QDir(::Setup.AppPath).mkpath(QStringLiteral("snd"));
    // AppPath is joined without a separator, so it has to end in one.
    const QString program = ::Setup.AppPath + QStringLiteral("snd/dowav.exe");
    const QString out = ::Setup.AppPath + QStringLiteral("said.txt");
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes the number of its arguments, a colon and the arguments joined by
        // spaces, so the test can see how the text was split.
        f.write(QStringLiteral("#!/bin/sh\necho \"$#:$*\" > '%1'\n").arg(out).toUtf8());
    }
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    EXPECT_TRUE(PlayAmtSound(QStringLiteral("总计 12.50;rm")));
    // The call may return before the program has written, so this waits up to 50 * 50 ms = 2.5 s.
    // It looks at the size because the shell creates the file before echo fills it; a missing file
    // also has size 0.
    for (int i = 0; i < 50 && QFile(out).size() == 0; ++i)
        QTest::qWait(50);
    QFile said(out);
    ASSERT_TRUE(said.open(QIODevice::ReadOnly));
    // The text is split at the space into two arguments. The semicolon stays part of the second
    // one, where a shell would have started a new command.
    EXPECT_EQ(QString::fromUtf8(said.readAll()).trimmed(), QStringLiteral("2:总计 12.50;rm"));
    EXPECT_TRUE(msgs.shown.isEmpty());
}

// For routines that read or write tables. Messages are caught in msgs, so a test can show that a
// routine ran without reporting anything.
class ToolRoutinesDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        // The current unit is a global. The test rows of '01' belong to it, those of other units
        // do not.
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    }
    SchemaDatabase db;
    ScriptedMessages msgs;
};

TEST_F(ToolRoutinesDb, ValidDateFromTheGoodsMonths)
{
    // Despite its name Valid_Year is counted in months. The doubled quote stores the number M'3,
    // which breaks a lookup that pastes it into SQL unescaped.
    exec(QStringLiteral("insert into aMaterial(Material_ID,Material_Name,Valid_Year) values('M1','甲','24');"
                        "insert into aMaterial(Material_ID,Material_Name,Valid_Year) values('M2','乙',null);"
                        "insert into aMaterial(Material_ID,Material_Name,Valid_Year) values('M''3','丙','6');"));
    const QDate made(2024, 3, 15);
    struct Case {
        const char* goods;
        const char* toMonth;
        const char* valid;
    };
    // The last valid day is one day before the period is up: 2024-03-15 plus 24 months is
    // 2026-03-15, so 20260314. With the month setting just 202603 is given. No months, no goods
    // number and unknown goods all give an empty text.
    for (const Case& c : QList<Case>{{"M1", "N", "20260314"}, {"M1", "Y", "202603"}, {"M2", "N", ""},
                                     {"", "N", ""}, {"M9", "N", ""}, {"M'3", "N", "20240914"}}) {
        SysPara.AutoValidToMonth = QString::fromLatin1(c.toMonth);
        EXPECT_EQ(CalcValidDate(made, QString::fromLatin1(c.goods)), QString::fromLatin1(c.valid)) << c.goods;
    }
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(ToolRoutinesDb, BirthdayWindowsSelectAcrossTheNewYear)
{
    exec(QStringLiteral(
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,Birth_Cal,BirthDay) values('01','C1','岁末','阳历','1980-12-25');"
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,Birth_Cal,BirthDay) values('01','C2','年初','阳历','1990-01-03');"
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,Birth_Cal,BirthDay) values('01','C3','春天','阳历','1990-03-03');"
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,Birth_Cal,BirthDay) values('01','C4','阴历岁末','阴历','1985-12-28');"
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,Birth_Cal,BirthDay) values('01','C5','阴历正月','阴历','1985-01-05');"));
    // The filter starts with "and", so the query needs a condition in front of it.
    const QString head = QStringLiteral("select Client_ID from aClient where 1=1 ");
    TMVarsFormat::LogDateValue = QDate(2024, 12, 20);
    // The window runs from 12-20 to 01-04. C4 has a day inside it, 12-28, but is left out because
    // its date is lunar.
    EXPECT_EQ(ids(head + WarnDateFilterSql(QStringLiteral("BirthDay1"), 15)), QStringList({"C1", "C2"}));
    // 2025-01-20 is the lunar 2024-12-21: a window of 20 days runs into the first lunar month.
    TMVarsFormat::LogDateValue = QDate(2025, 1, 20);
    // Twenty days on is the lunar 01-12, so 12-28 and 01-05 both fall inside. C1 and C2 would fit
    // by day but are not lunar.
    EXPECT_EQ(ids(head + WarnDateFilterSql(QStringLiteral("BirthDay2"), 20)), QStringList({"C4", "C5"}));
}

TEST_F(ToolRoutinesDb, AuditRefreshMarksExpiredPartners)
{
    // S1 has an expired permit and S2 a current one. C1 has just its GSP date expired, so it is
    // marked only because edition 1 checks that date.
    exec(QStringLiteral(
        "insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,SupplierCom_Name,Audit_SState,PermitEnd_Date) values('01','S1','过期','通过','2024-01-01');"
        "insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,SupplierCom_Name,Audit_SState,PermitEnd_Date) values('01','S2','有效','通过','2025-01-01');"
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,Audit_CState,GSPEnd_Date) values('01','C1','过期','通过','2024-01-01');"));
    RecordingShell shell;
    TMVarsFormat::LogDate = QStringLiteral("2024-03-10");
    SysPara.EditionNo = '1';
    SysPara.SupplierMustAudit = QStringLiteral("N");
    SysPara.ClientMustAudit = QStringLiteral("Y");
    RefreshAuditStates(1);
    // Suppliers need no audit yet, so there is no statement to run and no busy display may appear.
    EXPECT_TRUE(shell.busySteps.isEmpty());
    SysPara.SupplierMustAudit = QStringLiteral("Y");
    RefreshAuditStates(0);
    EXPECT_EQ(ids(QStringLiteral("select SupplierCom_ID from cSupplierCom where Audit_SState='未审核'")), QStringList({"S1"}));
    EXPECT_EQ(ids(QStringLiteral("select Client_ID from aClient where Audit_CState='未审核'")), QStringList({"C1"}));
    EXPECT_FALSE(shell.busySteps.isEmpty());
    // The busy caption has to be cleared once the work is done.
    EXPECT_TRUE(shell.caption.isEmpty());
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(ToolRoutinesDb, InvoiceNumbersOnce)
{
    // For X'1 the number 112 is in both tables and 12 is there twice, yet each must be listed
    // once. As 12 is also part of 112, numbers have to be compared whole. The 99 belongs to
    // another unit.
    exec(QStringLiteral(
        "insert into aOutMemo(ComUnit_ID,OutBase_No,Order_ID,Invoice_No) values('01','X''1',1,'112');"
        "insert into aSaleInvoice(ComUnit_ID,Order_ID,RowNo,OutBase_No,Sale_InvoiceNo) values('01',1,1,'X''1','112');"
        "insert into aSaleInvoice(ComUnit_ID,Order_ID,RowNo,OutBase_No,Sale_InvoiceNo) values('01',2,1,'X''1','12');"
        "insert into aSaleInvoice(ComUnit_ID,Order_ID,RowNo,OutBase_No,Sale_InvoiceNo) values('01',3,1,'X''1','12');"
        "insert into aSaleInvoice(ComUnit_ID,Order_ID,RowNo,OutBase_No,Sale_InvoiceNo) values('02',1,1,'X''1','99');"
        "insert into aSaleInvoice(ComUnit_ID,Order_ID,RowNo,OutBase_No,Sale_InvoiceNo) values('01',1,1,'X2','7');"));
    EXPECT_EQ(GetOutInvoiceNos(QStringLiteral("X'1")), QStringLiteral("112;12"));
    // X2 has no row in aOutMemo, and its number must still be found in aSaleInvoice.
    EXPECT_EQ(GetOutInvoiceNos(QStringLiteral("X2")), QStringLiteral("7"));
    EXPECT_EQ(GetOutInvoiceNos(QStringLiteral(" ")), QString());
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(ToolRoutinesDb, GroupQuantitiesIntoTheAddedRows)
{
    exec(QStringLiteral("insert into aMateGroup(MateGroup_Name,Material_ID,Mate_Num) values('套''餐','M1',2);"
                        "insert into aMateGroup(MateGroup_Name,Material_ID,Mate_Num) values('套''餐','M2',3);"
                        "insert into aMateGroup(MateGroup_Name,Material_ID,Mate_Num) values('别的','M1',9);"));
    std::unique_ptr<QTableWidget> grid(MakeLineGrid(nullptr, QStringLiteral("sg"), 6, 5));
    // goods in column 1, the second column 2, the quantity 3; rows 2 to 4 were added.
    const QList<QStringList> rows{{"M1", "x"}, {"M1", "x"}, {"M2", "x"}, {"M1", ""}, {"M2", "x"}};
    for (int r = 0; r < rows.size(); ++r) {
        // SetGridCell takes the column before the row, whereas setCurrentCell below takes the row
        // first.
        SetGridCell(grid.get(), 1, r + 1, rows[r][0]);
        SetGridCell(grid.get(), 2, r + 1, rows[r][1]);
    }
    // The current row marks where the added rows begin.
    grid->setCurrentCell(2, 1);
    SysPara.BackMateNum = QStringLiteral("Y");
    CodeResult.crGroupName = QStringLiteral("套'餐");
    FillMateGroupNums(grid.get(), 1, 3, 3, 2);
    QStringList qty;
    for (int r = 1; r <= 5; ++r)
        qty << GridCell(grid.get(), 3, r);
    // Row 1 holds the same goods but lies before the added rows, and row 5 lies after them. Row 4
    // is skipped because its second column is empty. The 9 of the other group must not be used.
    EXPECT_EQ(qty, QStringList({"", "2", "3", "", ""}));
    // The group name is used up by the call, so a later fill does not apply it again.
    EXPECT_TRUE(CodeResult.crGroupName.isEmpty());
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

} // namespace PRADOMI_TEST_FILE
