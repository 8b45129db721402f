// The data export window and the exchange files it writes, imported into a second database.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "admin/exchange.h"
#include "admin/exchangewriter.h"
#include "core/operator.h"
#include "core/prninfor.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "exchange_two_dbs.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Takes exchange files through their whole life: written by the export window or the writer, read
// back as bytes, then imported and checked as rows. A round trip fills the sender's database,
// presses export with a chosen path, switches to the second database with atReceiver and imports
// the same file there. The connection and the current unit are global state, so the unit is set
// again after the switch. Later tests leave the window out and build file text by hand to put
// chosen statements before the importer. kHostile packs a quote, semicolons and words of SQL into
// a plain value.
const QString kHostile = QStringLiteral("O'Brien; delete from aClient where 1=1 if x; ");

// A branch "02" with a client, a warehouse, a stock-in and a sale; the head office "01".
QStringList branchRows()
{
    // Figures that later checks come back to: stock-in R001 has 10 taken in and 2 given out at
    // 3.5, so 8 remain and its amount is 35; sale X001 has 2 at 5. kHostile is spliced into SQL
    // text here, so its quote is doubled first; left single it would end the literal after the O.
    return {QStringLiteral("insert into cComUnit(ComUnit_ID, ComUnit_Name, ComUnit_Level) values('01', '总部', '01')"),
            QStringLiteral("insert into cComUnit(ComUnit_ID, ComUnit_Name, ComUnit_Level) values('02', '东城分店', '02')"),
            QStringLiteral("insert into aClient(ComUnit_ID, Client_ID, Client_Name, Remark) values('02', 'C1', '%1', '备注 if ok')")
                .arg(QString(kHostile).replace(QLatin1String("'"), QLatin1String("''"))),
            QStringLiteral("insert into aStorePos(ComUnit_ID, StorePos_ID, StorePos_Name) values('02', 1, '主仓')"),
            QStringLiteral("insert into aAuditor(ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num, Unit_Price, aOrder_ID, "
                           "In_Date) values('02', 1, 'R001', 'M1', 10, 2, 3.5, 1, '2026-03-01')"),
            QStringLiteral("insert into aOutMemo(ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, Out_UnitPrice) "
                           "values('02', 1, 'X001', 1, 'M1', 2, 5)")};
}

// The tables summed on both sides of the upload. aRemainNum belongs here although branchRows
// inserts none of it, since the upload file carries it. The order differs from that in the file,
// which does no harm as sender and receiver are summed with the same list.
const QStringList kUploadTables = {QStringLiteral("cComUnit"), QStringLiteral("aClient"), QStringLiteral("aStorePos"),
                                   QStringLiteral("aAuditor"), QStringLiteral("aOutMemo"), QStringLiteral("aRemainNum")};

}  // namespace

// The receiver starts with both units but holds unit 02 at level 01, so the import has to bring in
// the branch's rows and also change that level to 02. The same file is then imported again, and
// unchanged sums show that its rows replace what is there and are not added a second time.
TEST(ExchangeExport, UploadToHeadOfficeImportsOnceIntoTheOtherDatabase)
{
    TwoDbs t;
    ASSERT_TRUE(t.ok()) << t.a.error;
    // These have to be set before the export is pressed: the id goes into the first line of the
    // file, the name and LogDate into the proposed file name.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("02");
    TDBVarUnit::CurComUnit_Name = QStringLiteral("东城分店");
    TMVarsFormat::LogDate = QStringLiteral("2026-12-17");
    ASSERT_TRUE(run(branchRows()));
    // A control character in a remark does not travel.
    QSqlQuery q(TMVarsSql::Connection());
    // The value is bound, not written into the statement, so the tab and the character with code 1
    // reach the table as they are.
    q.prepare(QStringLiteral("update aClient set Tel=? where Client_ID='C1'"));
    q.addBindValue(QStringLiteral("12\t34\x01"));
    ASSERT_TRUE(q.exec());
    q.finish();

    auto w = exportWindowOf("NEA");
    EXPECT_EQ(w->btnExportFile->text(), QStringLiteral("导出&E"));
    w->btnSelectAllClick();
    const QString file = ::Setup.BakPath + QStringLiteral("/up.eptf");
    // pressExport answers the file dialog with the path given and returns the name the window had
    // proposed, so the proposal can be checked although the file is written elsewhere.
    const QString proposed = pressExport(*w, file);
    EXPECT_EQ(proposed, QStringLiteral("东城分店(2026-12-17)数据.eptf"));
    EXPECT_EQ(t.a.msgs.last(), QStringLiteral("数据导出完毕！"));

    const QStringList lines = fileLines(file);
    ASSERT_FALSE(lines.isEmpty());
    // The first line names a unit inside an SQL comment. In an upload it is the sender, 02; in the
    // distribution of the next test it is the unit the file is meant for, and there the importer
    // compares it with its own.
    EXPECT_EQ(lines.first(), QStringLiteral("/*02*/ "));
    EXPECT_FALSE(readAll(file).startsWith("\xEF\xBB\xBF")) << "GBK holds every value";
    EXPECT_EQ(tablesOf(file).join(QLatin1Char(' ')).toStdString(), "cComUnit aClient aAuditor aStorePos aOutMemo aRemainNum");
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" update cComUnit set ComUnit_Level='02' where ComUnit_ID='02' ; ")));
    EXPECT_FALSE(lines.join(QString()).contains(QLatin1Char('\t')));
    // Summed after the export and before the switch. Whatever the export itself puts into these
    // tables, aRemainNum above all, has to count on the sender's side, and after atReceiver the
    // same call would read the other database.
    const std::string sent = tableSums(kUploadTables);

    ASSERT_TRUE(t.atReceiver());
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    ASSERT_TRUE(run({QStringLiteral("insert into cComUnit(ComUnit_ID, ComUnit_Name, ComUnit_Level) values('01', '总部', '01')"),
                     QStringLiteral("insert into cComUnit(ComUnit_ID, ComUnit_Name, ComUnit_Level) values('02', '东城分店', '01')")}));
    // The flag is false here and true for a distribution. With false the file is taken although
    // its first line says 02 and the current unit is 01.
    admin::ImportExchangeFile(false, PrnInfor.DataFileExt, file);
    EXPECT_EQ(t.a.msgs.last(), QStringLiteral("数据导入成功！"));
    const std::string received = tableSums(kUploadTables);
    EXPECT_EQ(received, sent);
    // Looks at the values themselves, which a sum cannot show. The doubled quote is SQL for a
    // single one, Tel has lost its tab and its last character and reads 1234, and the name is
    // compared without its trailing blank.
    EXPECT_EQ(count(QStringLiteral("select count(*) from aClient where Client_Name='O''Brien; delete from aClient where 1=1 if x;' "
                                   "and Tel='1234' and Remark='备注 if ok'")),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cComUnit where ComUnit_ID='02' and ComUnit_Level='02'")), 1);
    admin::ImportExchangeFile(false, PrnInfor.DataFileExt, file);
    EXPECT_EQ(t.a.msgs.last(), QStringLiteral("数据导入成功！"));
    EXPECT_EQ(tableSums(kUploadTables), received);
}

// Runs one export for each kind of window or page and compares the tables in the file, in their
// order, with the expected list. Three of the files are then read for their contents, and two of
// those are offered to the receiver.
TEST(ExchangeExport, KindsWriteTheirTablesInOrder)
{
    TwoDbs t;
    ASSERT_TRUE(t.ok()) << t.a.error;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    TDBVarUnit::CurComUnit_Name = QStringLiteral("总部");
    SysPara.EditionNo = '1';  // a medicine edition: dosage forms go with the codes
    ASSERT_TRUE(run(branchRows()));
    // Some rows are here to be left out: R701 belongs to unit 01 and S9 is another supplier, so
    // neither may show up in the distribution to 02, while supplier 01, the head office itself,
    // may. Both units own a warehouse with StorePos_ID 1, so a warehouse is told apart by unit and
    // id together.
    ASSERT_TRUE(run({
        QStringLiteral("insert into cMaterialBigType(MaterialBigType_ID, MaterialBigType_Name) values('B1', '药品')"),
        QStringLiteral("insert into cMaterialTinyType(MaterialBigType_ID, MaterialTinyType_ID, MaterialTinyType_Name) values('B1', 'T1', '片剂')"),
        QStringLiteral("insert into cMaterialUnit(MaterialUnit_ID, MaterialUnit_Name) values('1', '盒')"),
        QStringLiteral("insert into aMaterial(Material_ID, Material_Name, Retail_Price, Cost_Price, Use_Flag) values('M1', '感冒药', 12.5, 8, 'Y')"),
        QStringLiteral("insert into aStorePos(ComUnit_ID, StorePos_ID, StorePos_Name) values('01', 1, '总仓')"),
        QStringLiteral("insert into aAuditor(ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num, Unit_Price, aOrder_ID) "
                       "values('01', 7, 'R701', 'M1', 5, 0, 3, 1)"),
        QStringLiteral("insert into cSupplierCom(ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values('02', '01', '总部')"),
        QStringLiteral("insert into cSupplierCom(ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values('02', 'S9', '别家')"),
        QStringLiteral("insert into cProvince(Province_ID, Province_Name) values('P1', '江苏')"),
        QStringLiteral("insert into cColor(Color_ID, Color_Name) values(99, '红')"),
        QStringLiteral("insert into sGroup(Group_ID, Group_Name) values('G1', '店员')"),
        QStringLiteral("insert into sGroupPower(Group_ID, Function_ID) values('G1', 'EA')"),
        QStringLiteral("insert into sOperator(Operator_ID, Operator_Name, Pwd, Group_ID) values('OP1', '张三', 'hash:abc', 'G1')"),
        QStringLiteral("insert into sLog(LogID, Opr_Date, Operator_Name, Opr_Text) values(1, '2026-01-01', 'ADMIN', '登录')"),
    })) << t.a.msgs.last().toStdString();
    // open is a function and not a window, so a window is built when its turn comes, after the one
    // before it is gone, and shows its own start state. set then changes the boxes. In tables the
    // prefix if: marks a table written as conditional stock blocks.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<admin::TExportData_F>()> open;
        std::function<void(admin::TExportData_F&)> set;
        const char* ext;
        QStringList tables;
    };
    const auto none = [](admin::TExportData_F&) {};
    // The returned function keeps the bare pointer to the table name; that holds because the names
    // passed in are string literals, which outlive it.
    const auto box = [](const char* table, bool on) {
        return [table, on](admin::TExportData_F& w) { w.Box(QString::fromLatin1(table))->setChecked(on); };
    };
    // The position in this list gives the file its number: the first case becomes k1, the fourth
    // k4, the sixth k6, and the checks after the loop open those three by name. A case put in
    // between shifts the numbers, and those checks then read the wrong file.
    const QList<Case> cases = {
        {"codes, start state", [] { return exportWindowOnPage("tsCode"); }, none, "daif",
         {"cMaterialBigType", "cMaterialTinyType", "cMaterialUnit", "aMaterial", "aStorePos", "cReagentType"}},
        {"codes, only 小类: every level goes", [] { return exportWindowOnPage("tsCode"); },
         [](admin::TExportData_F& w) {
             // With the small types alone ticked, the big types are written too, and ahead of
             // them: T1 refers to B1, so the upper level arrives first.
             w.btnSelectNoneClick();
             w.Box(QStringLiteral("cMaterialTinyType"))->setChecked(true);
         },
         "daif", {"cMaterialBigType", "cMaterialTinyType"}},
        {"system tables", [] { return exportWindowOnPage("tsSYS"); },
         [](admin::TExportData_F& w) {
             // Two ticks bring four tables: sGroup and sOperator are expected with sGroupPower
             // although nothing is ticked for them here.
             w.Box(QStringLiteral("sGroupPower"))->setChecked(true);
             w.Box(QStringLiteral("sLog"))->setChecked(true);
         },
         "eptf", {"sGroup", "sGroupPower", "sOperator", "sLog"}},
        {"distribution to 02 with the operators' rights", [] { return exportWindowOf("NEF"); },
         [](admin::TExportData_F& w) {
             // The receiving unit chooses the rows as well as the address: aAuditor is cut down to
             // unit 02, and 02 is what the first line of the file says.
             w.eComUnit_ID->setText(QStringLiteral("02"));
             w.findChild<QCheckBox*>(QStringLiteral("cbDownPower"))->setChecked(true);
         },
         "dtcf", {"cEnrollment", "cEduDegree", "cMetier", "cFamilyStructrue", "cMaterialBigType", "cMaterialTinyType", "sGroup", "sGroupPower", "sOperator", "aMaterial", "cMaterialUnit", "aAuditor", "cSupplierCom", "aStorePos"}},
        {"remote warehouse ignores the boxes", [] { return exportWindowOf("NX5"); }, box("aClient", false), "efk",
         {"cClientType", "aClient", "cProvince", "cCity", "cEnrollment", "cEduDegree", "cMetier", "cFamilyStructrue", "cFamilyMInclude",
          "cSupplierCom"}},
        {"head-office finance ignores the boxes", [] { return exportWindowOf("NX7"); }, box("aMaterial", false), "efo",
         {"cMaterialBigType", "cMaterialTinyType", "cMaterialUnit", "cColor", "cReagentType", "aMaterial", "aStorePos", "cTrafficMode", "cAmtMode", "skLog",
          "if:aAuditor"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto w = c.open();
        c.set(*w);
        const QString file = ::Setup.BakPath + QStringLiteral("/k%1.").arg(++n) + QString::fromLatin1(c.ext);
        pressExport(*w, file);
        // EXPECT with the case name, not ASSERT, lets the remaining kinds run after a failure, so
        // one wrong table list does not hide the others.
        EXPECT_EQ(t.a.msgs.last(), QStringLiteral("数据导出完毕！")) << c.name;
        EXPECT_EQ(tablesOf(file).join(QLatin1Char(' ')).toStdString(), c.tables.join(QLatin1Char(' ')).toStdString()) << c.name;
    }
    // Returns the first line that deletes from the table. The blank after the name keeps aMaterial
    // from matching a longer name that begins the same way. A missing table gives an empty string,
    // which would satisfy a check that something is absent; the table lists compared in the loop
    // are what prove that the line is there.
    const auto lineOf = [](const QString& file, const QString& table) {
        for (const QString& l : fileLines(file))
            if (l.contains(QStringLiteral("from ") + table + QLatin1Char(' ')))
                return l;
        return QString();
    };
    const QString codes = ::Setup.BakPath + QStringLiteral("/k1.daif");
    EXPECT_TRUE(lineOf(codes, QStringLiteral("aMaterial")).contains(QStringLiteral("'M1','感冒药'")));
    EXPECT_EQ(lineOf(codes, QStringLiteral("aMaterial")).count(QStringLiteral("'12.5'")), 0) << "price box left unchecked";
    // In a code file the base condition is open, 1=1, and the key columns do the narrowing.
    // Numbers are quoted like text, so StorePos_ID 1 appears as '1'. The row is the head office's
    // warehouse, not the one of unit 02 with the same id.
    EXPECT_TRUE(lineOf(codes, QStringLiteral("aStorePos")).contains(QStringLiteral(" delete from aStorePos where 1=1  and COMUNIT_ID='01' and STOREPOS_ID='1'; ")))
        << lineOf(codes, QStringLiteral("aStorePos")).toStdString();
    // The distribution: the receiver's rows by U, its entry for the head office, real prices,
    // the operators with their hashes only.
    const QString dist = ::Setup.BakPath + QStringLiteral("/k4.dtcf");
    EXPECT_EQ(fileLines(dist).first(), QStringLiteral("/*02*/ "));
    EXPECT_TRUE(lineOf(dist, QStringLiteral("aMaterial")).contains(QStringLiteral("'12.5'")));
    EXPECT_FALSE(lineOf(dist, QStringLiteral("aAuditor")).contains(QStringLiteral("R701")));
    // Unlike the code file, the base condition itself names the unit here and the key repeats it,
    // so this delete cannot reach rows of another unit at the receiver.
    EXPECT_TRUE(lineOf(dist, QStringLiteral("aAuditor")).contains(QStringLiteral(" delete from aAuditor where ComUnit_ID='02'  and COMUNIT_ID='02' and LIST_NO='1' and INWARE_NO='R001'")));
    EXPECT_FALSE(lineOf(dist, QStringLiteral("cSupplierCom")).contains(QStringLiteral("S9")));
    EXPECT_TRUE(lineOf(dist, QStringLiteral("sOperator")).contains(QStringLiteral("'hash:abc'")));
    const QString fin = ::Setup.BakPath + QStringLiteral("/k6.efo");
    EXPECT_EQ(lineOf(fin, QStringLiteral("aMaterial")).count(QStringLiteral("'12.5'")), 0);
    // A row travels as a delete by its key followed by the new values, which is why the line
    // begins with the delete and why a file can be imported twice.
    EXPECT_TRUE(lineOf(fin, QStringLiteral("skLog")).startsWith(QStringLiteral(" delete from skLog where 1=1  and LOGID='1'; ")));

    // Another unit's distribution is refused by the receiver; its own is taken.
    ASSERT_TRUE(t.atReceiver());
    // Both imports get the same file, marked 02, and the current unit is the one thing changed
    // between them: as 03 the receiver refuses it, as 02 it takes it.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("03");
    admin::ImportExchangeFile(true, PrnInfor.DistFileExt, dist);
    EXPECT_EQ(t.a.msgs.last(), QStringLiteral("接收失败：单位编号不一致，不是本单位的数据，请与分发数据的单位联系！"));
    TDBVarUnit::CurComUnit_ID = QStringLiteral("02");
    admin::ImportExchangeFile(true, PrnInfor.DistFileExt, dist);
    EXPECT_EQ(t.a.msgs.last(), QStringLiteral("数据导入成功！"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from sOperator where Operator_ID='OP1' and Pwd='hash:abc'")), 1);
    // A code file does not take the finance file's statements.
    admin::ImportExchangeFile(false, PrnInfor.CodeFileExt, fin);
    // The extension passed in decides, not that of the path: k6.efo is offered as a code file
    // here. The last message before this call was the success text, so the check holds if the
    // refusal brings a message of its own.
    EXPECT_NE(t.a.msgs.last(), QStringLiteral("数据导入成功！"));
}

// A case passes when the success text is missing and no file exists at the path answered. The
// answer "-" goes with the cases to be refused whatever path is chosen. A null answer is a
// cancelled dialog, after which not even a message may appear.
TEST(ExchangeExport, BadInputWritesNothing)
{
    TwoDbs t;
    ASSERT_TRUE(t.ok()) << t.a.error;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    TDBVarUnit::CurComUnit_Name = QStringLiteral("总部");
    ASSERT_TRUE(run(branchRows()));
    const QString file = ::Setup.BakPath + QStringLiteral("/bad.dtcf");
    struct Case {
        const char* name;
        // A null item opens the window on the system page and not by a command code. No system
        // table is ticked there at the start, and boxes ticked on the other page must not count
        // for it.
        const char* item;
        std::function<void(admin::TExportData_F&)> set;
        QString answer;
        QString message;
    };
    const QList<Case> cases = {
        {"blank unit", "NEF", [](admin::TExportData_F&) {}, QStringLiteral("-"), QStringLiteral("请选择要分发的单位")},
        {"unknown unit", "NEF", [](admin::TExportData_F& w) { w.eComUnit_ID->setText(QStringLiteral("99")); }, QStringLiteral("-"),
         QStringLiteral("单位名称不正确！")},
        {"no table", "NEA", [](admin::TExportData_F& w) { w.btnSelectNoneClick(); }, QStringLiteral("-"), QStringLiteral("请先选择要导出的表！")},
        {"system page, only data boxes ticked", nullptr, [](admin::TExportData_F&) {}, QStringLiteral("-"),
         QStringLiteral("请先选择要导出的表！")},
        {"cancelled dialog", "NEA", [](admin::TExportData_F&) {}, QString(), QString()},
        {"unwritable folder", "NEA", [](admin::TExportData_F&) {}, ::Setup.BakPath + QStringLiteral("/none/x.eptf"),
         QStringLiteral("写入失败，未生成文件！")},
    };
    for (const Case& c : cases) {
        auto w = c.item ? exportWindowOf(c.item) : exportWindowOnPage("tsSYS");
        c.set(*w);
        // Cleared after the boxes are set, so what is read below comes from pressing export and
        // not from the case before or from filling in the window.
        t.a.msgs.clear();
        pressExport(*w, c.answer);
        if (c.message.isEmpty())
            EXPECT_TRUE(t.a.msgs.texts().isEmpty()) << c.name;
        else
            EXPECT_TRUE(t.a.msgs.last().contains(c.message)) << c.name << " " << t.a.msgs.last().toStdString();
        EXPECT_FALSE(t.a.msgs.texts().contains(QStringLiteral("数据导出完毕！"))) << c.name;
        EXPECT_FALSE(QFile::exists(file)) << c.name;
        EXPECT_FALSE(QFile::exists(c.answer)) << c.name;
    }
    // A table that cannot be read ends the export with its name; no part of the file stays.
    const QString partial = ::Setup.BakPath + QStringLiteral("/partial.eptf");
    {
        // The writer lives in this inner block and is destroyed without Finish before the path is
        // checked. The client row has already been accepted by then, so the missing file shows
        // that a failed export keeps nothing of its earlier tables.
        admin::ExchangeWriter w(partial, QStringLiteral("01"));
        ASSERT_TRUE(w.WriteTableRows({QStringLiteral("aClient"), {}, QStringLiteral(" where 1=1 "), 2}));
        EXPECT_FALSE(w.WriteTableRows({QStringLiteral("aNoSuchTable"), {}, QStringLiteral(" where 1=1 "), 1}));
        EXPECT_TRUE(w.error().startsWith(QStringLiteral("表 aNoSuchTable 导出失败，未生成文件！"))) << w.error().toStdString();
    }
    EXPECT_FALSE(QFile::exists(partial));
}

// Rebuilding the stock of 02 may replace the rows of 02 and nothing else. Unit 05 has a row with
// the same material and the same End_Date, so a delete that left out the unit would take it too.
TEST(ExchangeExport, StockSnapshotKeepsOtherUnitsRows)
{
    TwoDbs t;
    ASSERT_TRUE(t.ok()) << t.a.error;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("02");
    ASSERT_TRUE(run(branchRows()));
    ASSERT_TRUE(run({QStringLiteral("insert into aRemainNum(ComUnit_ID, End_Date, Material_ID, Remain_Num) values('05', '2026-01-01', 'M1', 4)"),
                     QStringLiteral("insert into aRemainNum(ComUnit_ID, End_Date, Material_ID, Remain_Num) values('02', '2026-01-01', 'M1', 99)")}));
    ASSERT_TRUE(admin::RebuildRemainNum(QStringLiteral("02"), QStringLiteral("ADMIN")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from aRemainNum where ComUnit_ID='05'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from aRemainNum where ComUnit_ID='02'")), 1);
    // The planted 99 is gone and the figure comes from the stock-in: 10 in less 2 out leaves 8.
    EXPECT_EQ(count(QStringLiteral("select cast(Remain_Num as integer) from aRemainNum where ComUnit_ID='02'")), 8);
}

// A stock block sets the quantities of a row the receiver has, inserts a row it lacks, and sums
// the document's amount and its ledger entry again. The test gives the receiver one row of each
// sort to update and leaves the second lines to be inserted.
TEST(ExchangeExport, StockBlocksUpdateQuantitiesAndLedgersOnce)
{
    TwoDbs t;
    ASSERT_TRUE(t.ok()) << t.a.error;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("02");
    ASSERT_TRUE(run(branchRows()));
    // The second sale line belongs to the same document as the first, so the total of X001 spans
    // both: 2 x 5 + 3 x 5 = 25. The second stock-in is a document of its own, R002, and leaves
    // R001 at 10 x 3.5 = 35.
    ASSERT_TRUE(run({QStringLiteral("insert into aAuditor(ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num, Unit_Price, "
                                    "aOrder_ID) values('02', 2, 'R002', 'M1', 4, 0, 2, 1)"),
                     QStringLiteral("insert into aOutMemo(ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, "
                                    "Out_UnitPrice) values('02', 2, 'X001', 2, 'M1', 3, 5)")}));
    const QString file = ::Setup.BakPath + QStringLiteral("/fin.efo");
    auto w = exportWindowOf("NX7");
    pressExport(*w, file);
    ASSERT_EQ(t.a.msgs.last(), QStringLiteral("数据导出完毕！"));
    EXPECT_TRUE(tablesOf(file).join(QLatin1Char(' ')).endsWith(QStringLiteral(" if:aAuditor if:aOutMemo")))
        << tablesOf(file).join(QLatin1Char(' ')).toStdString();

    ASSERT_TRUE(t.atReceiver());
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    // The receiver holds the first stock-in and sale with old quantities; the second lines are new.
    ASSERT_TRUE(run({QStringLiteral("insert into aAuditor(ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num, Unit_Price, "
                                    "aOrder_ID, Invoice_No) values('02', 1, 'R001', 'M1', 1, 0, 3.5, 1, 'KEEP')"),
                     QStringLiteral("insert into aSupplierPay(ComUnit_ID, ListNo, InListNo, sPay_Amt) values('02', 1, 'R001', 0)"),
                     QStringLiteral("insert into aOutMemo(ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, "
                                    "Out_UnitPrice, OutRemark) values('02', 1, 'X001', 1, 'M1', 1, 5, 'KEEP')"),
                     QStringLiteral("insert into aShouldGet(ComUnit_ID, GetOrder_ID, OutListNo, sGet_Amt) values('02', 1, 'X001', 0)")}));
    const QStringList stock = {QStringLiteral("aAuditor"), QStringLiteral("aOutMemo"), QStringLiteral("aSupplierPay"),
                               QStringLiteral("aShouldGet")};
    for (int pass = 0; pass < 2; ++pass) {
        // Taken ahead of both imports but compared after the second, when it holds the state that
        // the first one left.
        const std::string before = tableSums(stock);
        admin::ImportExchangeFile(false, QStringLiteral("efo"), file);
        ASSERT_EQ(t.a.msgs.last(), QStringLiteral("数据导入成功！")) << pass;
        // 10 and not 11: the old quantity of 1 is overwritten, not added to. KEEP was never in the
        // sender's row, so finding it shows that the row was updated in place and not deleted and
        // inserted again.
        EXPECT_EQ(count(QStringLiteral("select cast(In_Num as integer) from aAuditor where List_No=1 and Invoice_No='KEEP'")), 10);
        // Multiplied by ten before the cast to a whole number, so that a half would not be cut off
        // unseen: 35 is read as 350.
        EXPECT_EQ(count(QStringLiteral("select cast(Should_Amt * 10 as integer) from aAuditor where List_No=1")), 350);
        EXPECT_EQ(count(QStringLiteral("select cast(sPay_Amt * 10 as integer) from aSupplierPay where InListNo='R001'")), 350);
        EXPECT_EQ(count(QStringLiteral("select cast(PerOut_Num as integer) from aOutMemo where Order_ID=1 and OutRemark='KEEP'")), 2);
        // The line with Order_ID 1 carries the amount of the whole document. It reads 25 although
        // that line alone makes 10, so the sum has to be made again once the second line is in.
        EXPECT_EQ(count(QStringLiteral("select cast(OShould_Amt as integer) from aOutMemo where Order_ID=1")), 25);
        EXPECT_EQ(count(QStringLiteral("select cast(sGet_Amt as integer) from aShouldGet where OutListNo='X001'")), 25);
        EXPECT_EQ(count(QStringLiteral("select count(*) from aAuditor where ComUnit_ID='02'")), 2);
        EXPECT_EQ(count(QStringLiteral("select count(*) from aOutMemo where ComUnit_ID='02'")), 2);
        if (pass == 1)
            EXPECT_EQ(tableSums(stock), before) << "a second import changes nothing";
    }
}

// A document's total is as fresh as the last block that summed it. The file is put together so
// that one line of R1 arrives with no sum of R1 after it, and two imports of that file must
// therefore give different totals.
TEST(ExchangeImport, DocumentSumsFollowTheFileOrder)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    ASSERT_TRUE(run({QStringLiteral("insert into aSupplierPay(ComUnit_ID, ListNo, InListNo, sPay_Amt) values('01', 1, 'R1', 0)"),
                     QStringLiteral("insert into aSupplierPay(ComUnit_ID, ListNo, InListNo, sPay_Amt) values('01', 2, 'R2', 0)")}));
    // The values in block follow this order; a column moved here has to move there as well.
    const QString cols = QStringLiteral("ComUnit_ID,List_No,InWare_No,aOrder_ID,Material_ID,In_Num,Out_Num,Unit_Price");
    const auto block = [&](const char* doc, int list, int order, int num, int price) {
        // StockBlock gets ready SQL literals, quotes included, while the list number is passed
        // bare and quoted once more within vals. The two quantities repeat In_Num and Out_Num from
        // vals and have to agree with them, or an updated row would differ from an inserted one.
        const QString d = QLatin1Char('\'') + QString::fromLatin1(doc) + QLatin1Char('\'');
        const QString vals = QStringLiteral("'01','%1',%2,'%3','M1','%4','0','%5'").arg(list).arg(d).arg(order).arg(num).arg(price);
        return admin::StockBlock(QStringLiteral("aAuditor"), true, QStringLiteral("'01'"), d, QString::number(list),
                                 {QStringLiteral("'%1'").arg(num), QStringLiteral("'0'")}, cols, vals);
    };
    // The row of R1's fifth line with the re-sum of R2: R1's total, summed before, leaves it out
    // until a block of R1 sums it again.
    const QString sumOfR2 = block("R2", 3, 1, 3, 3);
    const QString fifth = block("R1", 5, 4, 10, 10);
    // Marks where the row part of a block ends and its sums begin. It has to match the text of
    // StockBlock to the blank: without a match indexOf gives -1 and left returns the whole block,
    // sums included.
    const QString head = QStringLiteral(" update aAuditor set Should_Amt=");
    // R1 gets 2 x 3, 1 x 5 and 4 x 1 with R2's 3 x 3 in between, then the splice adds R1's 10 x 10
    // but sums R2. In the first import R1 is last summed at 6 + 5 + 4 = 15. In the second the very
    // first block finds the 100 in place and makes it 115.
    const QString lines = block("R1", 1, 1, 2, 3) + block("R1", 2, 2, 1, 5) + sumOfR2 + block("R1", 4, 3, 4, 1)
                          + fifth.left(fifth.indexOf(head)) + sumOfR2.mid(sumOfR2.indexOf(head));
    const QString file = ::Setup.BakPath + QStringLiteral("/order.efo");
    QFile::remove(file);
    ASSERT_TRUE(TMVarsFiles::WriteTextFile(QStringLiteral("/*01*/ \r\n") + lines, file));
    ASSERT_TRUE(admin::FinishExchangeFile(file));
    // Amount and ledger entry of R1, then the same for R2; the amount of a document is read from
    // its line with aOrder_ID 1.
    const auto amounts = [] {
        return QList<long long>{count(QStringLiteral("select cast(Should_Amt as integer) from aAuditor where InWare_No='R1' and aOrder_ID=1")),
                                count(QStringLiteral("select cast(sPay_Amt as integer) from aSupplierPay where InListNo='R1'")),
                                count(QStringLiteral("select cast(Should_Amt as integer) from aAuditor where InWare_No='R2' and aOrder_ID=1")),
                                count(QStringLiteral("select cast(sPay_Amt as integer) from aSupplierPay where InListNo='R2'"))};
    };
    // R1's lines sum to 6 + 5 + 4 before its fifth line of 100 arrives, which the second import
    // finds in place; R2 is its one line of 9.
    const QList<QList<long long>> expected = {{15, 15, 9, 9}, {115, 115, 9, 9}};
    for (int pass = 0; pass < 2; ++pass) {
        a.msgs.clear();
        admin::ImportExchangeFile(false, QStringLiteral("efo"), file);
        ASSERT_EQ(a.msgs.last(), QStringLiteral("数据导入成功！")) << pass << " " << a.msgs.last().toStdString();
        EXPECT_EQ(amounts(), expected[pass]) << pass;
        EXPECT_EQ(count(QStringLiteral("select count(*) from aAuditor")), 5) << pass;
    }
}

// Each text begins with a valid delete and insert for C2, so a refused file must leave aClient
// with its one row: an importer that ran statements as it read them would have added C2 by then.
// The last case is that pair alone and brings the count to two.
TEST(ExchangeImport, OnlyWhatTheKindWritesRuns)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    ASSERT_TRUE(run({QStringLiteral("insert into aClient(ComUnit_ID, Client_ID, Client_Name) values('01', 'C1', '甲')")}));
    const QString ins = QStringLiteral(" delete from aClient where 1=1  and ComUnit_ID='01' and Client_ID='C2'; "
                                       " insert into aClient(ComUnit_ID,Client_ID,Client_Name) Values('01','C2','乙'); ");
    struct Case {
        const char* name;
        const char* ext;
        QString text;
        bool runs;
    };
    // A statement is judged by the kind of file it stands in: efk takes aClient but not aOutMemo,
    // and a stock block, at home in efo, is refused in eptf.
    const QList<Case> cases = {
        {"a drop", "eptf", ins + QStringLiteral(" drop table aClient; "), false},
        {"an update of another table", "eptf", ins + QStringLiteral(" update aClient set Client_Name='x'; "), false},
        {"a table not of the kind", "efk", ins + QStringLiteral(" delete from aOutMemo where 1=1; "), false},
        {"a stock block in a data file", "eptf",
         ins + QStringLiteral(" if (EXISTS (select List_No from aAuditor where ComUnit_ID='0' and InWare_No='0' and List_No=1)) THEN "
                              " begin delete from aClient; end "),
         false},
        {"a comment hiding text", "eptf", ins + QStringLiteral(" -- x"), false},
        {"the writer's shape", "eptf", ins, true},
    };
    for (const Case& c : cases) {
        const QString file = ::Setup.BakPath + QStringLiteral("/in.") + QString::fromLatin1(c.ext);
        // Cases with the same extension share one path, so the text of the case before is removed
        // first.
        QFile::remove(file);
        ASSERT_TRUE(TMVarsFiles::WriteTextFile(QStringLiteral("/*01*/ \r\n") + c.text, file));
        ASSERT_TRUE(admin::FinishExchangeFile(file));
        a.msgs.clear();
        admin::ImportExchangeFile(false, QString::fromLatin1(c.ext), file);
        EXPECT_EQ(a.msgs.last() == QStringLiteral("数据导入成功！"), c.runs) << c.name << a.msgs.last().toStdString();
        EXPECT_EQ(count(QStringLiteral("select count(*) from aClient")), c.runs ? 2 : 1) << c.name;
        if (!c.runs)
            EXPECT_TRUE(a.msgs.last().startsWith(admin::ExchangeFileRefusedMessage())) << c.name;
    }
}

// The first name fits GBK, the emoji in the second does not. Choosing row by row would mix two
// encodings in one file; the mark at the start and both names readable as UTF-8 show that the
// later row decides for the earlier one too.
TEST(ExchangeFile, OneEncodingForTheWholeFile)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(run({QStringLiteral("insert into aClient(ComUnit_ID, Client_ID, Client_Name) values('01', 'C1', '甲')"),
                     QStringLiteral("insert into aClient(ComUnit_ID, Client_ID, Client_Name) values('01', 'C2', 'Zoë 😀')")}));
    const QString file = ::Setup.BakPath + QStringLiteral("/enc.eptf");
    {
        admin::ExchangeWriter w(file, QStringLiteral("01"));
        bool wrote = false;
        // wrote tells whether rows went out, the return value whether the table could be read: the
        // empty table further down returns true as well.
        ASSERT_TRUE(w.WriteTableRows({QStringLiteral("aClient"), {}, QStringLiteral(" where 1=1 "), 2}, &wrote));
        EXPECT_TRUE(wrote) << count(QStringLiteral("select count(*) from aClient"));
        ASSERT_TRUE(w.Finish()) << w.error().toStdString();
        EXPECT_FALSE(w.WritesGbk());
    }
    const QByteArray bytes = readAll(file);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(QString::fromUtf8(bytes).contains(QStringLiteral("'甲'")));
    EXPECT_TRUE(QString::fromUtf8(bytes).contains(QStringLiteral("'Zoë 😀'")));
    // An export with no rows leaves no file.
    QFile::remove(file);
    admin::ExchangeWriter none(file, QStringLiteral("01"));
    ASSERT_TRUE(none.WriteTableRows({QStringLiteral("aOutMemo"), {}, QStringLiteral(" where 1=1 "), 2}));
    ASSERT_TRUE(none.Finish());
    EXPECT_FALSE(QFile::exists(file));
    // Conversion scripts: one encoding, whichever table comes first.
    const QString script = ::Setup.BakPath + QStringLiteral("/conv.zlvt");
    // The script grows with each call: first the table without the test's row, then with it, then
    // the clients. Text that fits GBK comes ahead of the emoji, so the earlier part has to end up
    // in UTF-8 as well.
    ASSERT_TRUE(admin::DumpTableSql(QStringLiteral("cComUnit"), script));
    ASSERT_TRUE(run({QStringLiteral("insert into cComUnit(ComUnit_ID, ComUnit_Name) values('01', '总部')")}));
    ASSERT_TRUE(admin::DumpTableSql(QStringLiteral("cComUnit"), script));
    ASSERT_TRUE(admin::DumpTableSql(QStringLiteral("aClient"), script));
    const QByteArray conv = readAll(script);
    EXPECT_TRUE(conv.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(QString::fromUtf8(conv).contains(QStringLiteral("'总部'")));
    // Both tables are emptied so that the rows counted below can come from nowhere but the script.
    ASSERT_TRUE(run({QStringLiteral("delete from aClient"), QStringLiteral("delete from cComUnit")}));
    ASSERT_TRUE(admin::RunScriptFile(script));
    EXPECT_EQ(count(QStringLiteral("select count(*) from aClient where Client_Name='Zoë 😀'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cComUnit where ComUnit_Name='总部'")), 1);
}

}  // namespace PRADOMI_TEST_FILE
