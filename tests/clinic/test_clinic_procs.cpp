// The clinic procedures driven directly on a medicine edition's database, two case records saved
// at the same moment, the views that read their rows, and the SQL Server texts.
#include <gtest/gtest.h>

#include "core/coderesult.h"
#include "core/procinstall.h"
#include "core/tmvars_sql.h"
#include "core/viewinstall.h"
#include "support/otherworkstation.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using schema::Dialect;

namespace {

// Calls the clinic procedures as SQL text on a database and checks the number each call returns
// and the rows it leaves. The fixture gives each test its own message recorder and database, and
// recHis builds the long call that saves a visit. A test first writes the customers or code rows
// that a lookup needs, then calls the procedures, then reads the tables or views back as text. One
// test runs a second connection against its own to show that numbering makes them wait. The last
// test works without the fixture and only reads the SQL Server texts.
class ClinicProcs : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs its statements on a
    // database that did not open.
    void SetUp() override { ASSERT_TRUE(db.ok()) << db.error(); }
    // Returns the error text, so callers compare with an empty QString to require that the
    // statements went through.
    QString write(const QStringList& statements) { return sqlrows::write(db, statements); }
    QString one(const QString& sql) { return sqlrows::text(db, sql); }
    QStringList column(const QString& sql) { return sqlrows::texts(db, sql); }

    // Declared before db and therefore built first and destroyed last, so the recorder outlives
    // the database.
    ScriptedMessages msgs;
    SchemaDatabase db{QStringLiteral("sorvane")};
};

// A visit of the patient, as the case-record window saves it.
QString recHis(const QString& action, const QString& unit, const QString& no, const QString& date, const QString& name,
               const QString& sex = QStringLiteral("男"), const QString& edu = QString(), const QString& metier = QString())
{
    // All eight values go in with one arg call, so a percent sign inside a value is not replaced
    // again. The places are not in argument order: metier (%8) comes before edu (%7), and the date
    // (%4) is used three times. Values are not quoted here, so a name with an apostrophe would
    // break the statement. There is no closing semicolon, which lets a caller append an into
    // clause.
    return QStringLiteral(
               "select RltNo from P_gRecHis('%1', '%2', '%3', '%4', '%4 09:30', '初诊', '%5', 'ZS', '%6', '30', '汉', "
               "'已婚', '%8', '%7', '单位', '138', '住址', '100000', 1, '110', '主诉', '现病', '既往', '药物', '个人', "
               "'婚育', '月经', '家族', '体检', '辅检', '治疗', '张医生', 'ADMIN', '%4', 'H01', '初诊断', '医嘱', "
               "'西诊断', '西医嘱', 'FYOLD')")
        .arg(action, unit, no, date, name, sex, edu, metier);
}

} // namespace

TEST_F(ClinicProcs, CaseRecordsAreNumberedByDayAndUnit)
{
    // The number is the visit date as eight digits plus a three-digit count: the first visit of 5
    // March 2024 in U1 gives 20240305 and 001.
    EXPECT_EQ(one(recHis("A", "U1", "", "2024-03-05", "王五")), "20240305001");
    EXPECT_EQ(one(recHis("A", "U1", "", "2024-03-05", "王五")), "20240305002");
    EXPECT_EQ(one(recHis("A", "U1", "", "2024-03-06", "王五")), "20240306001");
    // The unit is not part of the number, so U2 gets the same 20240305001 as U1. Reads by
    // RecMedi_No must also name the unit once both have records.
    EXPECT_EQ(one(recHis("A", "U2", "", "2024-03-05", "王五")), "20240305001");
    EXPECT_EQ(one("select Recipe_No || ' ' || wRecipe_No || ' ' || Fee_No from gRecHis where ComUnit_ID = 'U1' and "
                  "RecMedi_No = '20240305002'"),
              "ZC20240305002 XC20240305002 FY20240305002");
    // An edit keeps the number and the prescription numbers.
    EXPECT_EQ(one(recHis("E", "U1", "20240305002", "2024-03-07", "王五")), "20240305002");
    // The edit moves the visit to 7 March, yet the number still contains 0305: it is fixed when
    // the record is added.
    EXPECT_EQ(one("select Fee_No || ' ' || See_Date from gRecHis where ComUnit_ID = 'U1' and RecMedi_No = '20240305002'"),
              "FY20240305002 2024-03-07 00:00:00.0000");
    EXPECT_EQ(msgs.texts(), QStringList());
}

TEST_F(ClinicProcs, ThePatientIsFoundOrMadeACustomer)
{
    // K7 is inserted before K3, so picking the first 赵六 by insertion order would give K7 and fail
    // the check below.
    ASSERT_EQ(write({"insert into aClient (ComUnit_ID, Client_ID, Client_Name, Sex) values ('U2', 'K9', '王五', '男')",
                     "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Sex) values ('U2', 'K7', '赵六', '女')",
                     "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Sex) values ('U1', 'K3', '赵六', '女')"}),
              QString());
    // On file in another unit: linked. Several on file: the first by ID.
    ASSERT_EQ(one(recHis("A", "U1", "", "2024-03-05", "王五")), "20240305001");
    ASSERT_EQ(one(recHis("A", "U1", "", "2024-03-05", "赵六", "女")), "20240305002");
    EXPECT_EQ(column("select Client_ID from gRecHis order by RecMedi_No"), QStringList({"K9", "K3"}));
    // Both visits were linked to customers on file, so the count stays at the three inserted
    // above.
    EXPECT_EQ(db.number("select count(*) from aClient"), 3);
    // Not on file (another sex is another person): a new customer of the unit with the defaults.
    ASSERT_EQ(one(recHis("A", "U1", "", "2024-03-05", "王五", "女", "E1", "M1")), "20240305003");
    EXPECT_EQ(one("select Client_ID from gRecHis where RecMedi_No = '20240305003'"), "01000001");
    // The spaces after 女 and 阳历 and the fifteen decimals belong to the expected text. The
    // customer's phone, card, seller and start date come from the visit: 138, H01, 张医生 and
    // 2024-03-05.
    EXPECT_EQ(one("select ComUnit_ID || '|' || ClientType_ID || '|' || Client_Name || '|' || Sex || '|' || C_Abbr || '|' "
                  "|| Input_Man1 || '|' || C_Seller || '|' || Agio_Rate || '|' || Birth_Cal || '|' || EduDegree_ID || "
                  "'|' || Metier_ID || '|' || Tel || '|' || Leaguer_Card || '|' || BirthDay || '|' || StartCo_Date || "
                  "'|' || Tick_Amt from aClient where Client_ID = '01000001'"),
              "U1|01|王五|女 |ZS|张医生|张医生|1.000000000000000|阳历  |E1|M1|138|H01|1900-01-01 00:00:00.0000|"
              "2024-03-05 00:00:00.0000|0.000000000000000");
    EXPECT_EQ(msgs.texts(), QStringList());
}

// The prescription lines and templates number their key per unit; an edit keeps the number.
TEST_F(ClinicProcs, LinesAndTemplatesNumberTheirKeysPerUnit)
{
    struct Case {
        const char* table;
        const char* number;  // what the call returns; nullptr: the template, which returns nothing
        const char* call;    // %1 action, %2 unit, %3 key, %4 the value edited
        const char* edited;  // the column the value goes to
    };
    const Case cases[] = {
        {"gReciFee", "FY1", "select RltNo from P_gReciFee('%1', '%2', %3, 'FY1', 1, 'M1', %4, '')", "Fee_Amt"},
        {"gReciCn", "ZC1", "select RltNo from P_gReciCn('%1', '%2', %3, 'ZC1', 1, 'M1', %4, '煎服', '', 2.5, 3, 1)",
         "Do_Num"},
        {"gReciWest", "XC1",
         "select RltNo from P_gReciWest('%1', '%2', %3, 'XC1', 1, 'M1', '2', %4, '口服', 1.5, '', '片')", "Sum_Num"},
        {"gRecModal", nullptr,
         "execute procedure P_gRecModal('%1', '%2', %3, '内科', '%4', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', "
         "'j', 'k')",
         "Modal_Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString call = QLatin1String(c.call);
        // A procedure that returns a number is selected from and its number compared; the template
        // is executed and only has to raise no error.
        const auto run = [&](const QString& sql) {
            if (c.number)
                EXPECT_EQ(one(sql), QLatin1String(c.number));
            else
                EXPECT_EQ(write({sql}), QString());
        };
        // Key 0 with action A asks for a new number. U1 gets 1 and 2, U2 starts again at 1, and
        // the edit then changes only row 2 of U1, from 11 to 20.
        run(call.arg("A", "U1", "0", "10"));
        run(call.arg("A", "U1", "0", "11"));
        run(call.arg("A", "U2", "0", "12"));
        run(call.arg("E", "U1", "2", "20"));
        // The cast gives decimal columns and the text column Modal_Name the same form, which is
        // why the template names are digits too.
        EXPECT_EQ(column(QStringLiteral("select ComUnit_ID || ' ' || List_No || ' ' || cast(%1 as integer) from %2 "
                                        "order by ComUnit_ID, List_No")
                             .arg(QLatin1String(c.edited), QLatin1String(c.table))),
                  QStringList({"U1 1 10", "U1 2 20", "U2 1 12"}));
    }
    EXPECT_EQ(msgs.texts(), QStringList());
}

TEST_F(ClinicProcs, TheRegisterCountsOverAllUnitsAndCareRecordsByYear)
{
    const QString recipe = QStringLiteral(
        "select CUR_NO from P_gRecipe('%1', '%2', %3, '%3', '2024-03-05', '%4', '2024-03-05', '门诊', '自费', '王五', '男', "
        "30, '住址', '138', '病情', '诊断', '无', '张医生', '李', '合格', '王', '赵', '钱', '处方内容', '')");
    EXPECT_EQ(one(recipe.arg("A", "U1", "0", "CK1")), "1");
    EXPECT_EQ(one(recipe.arg("A", "U2", "0", "CK2")), "2");
    EXPECT_EQ(one(recipe.arg("E", "U2", "2", "CK9")), "2");
    // Both units share one count, so U2 starts at 2. Recipe_No holds the assigned number although
    // the adds passed 0, and the edit's CK9 does not replace CK2.
    EXPECT_EQ(column("select ComUnit_ID || ' ' || List_No || ' ' || Recipe_No || ' ' || OutBase_No from gRecipe order by List_No"),
              QStringList({"U1 1 1 CK1", "U2 2 2 CK2"}));

    // An empty second value opens a new care number, while an existing one adds a row to it. The
    // year in the number is 2024, not that of the 2025-01 also passed.
    const QString care = QStringLiteral(
        "select CUR_NO from P_GMEDICARE('A', '%1', 0, '%2', '2024-03-05', 'M1', 1, 'B1', '2025-01', 5, '良', '', '', "
        "'王', '李', '2024-03-05', '', '', 99)");
    EXPECT_EQ(one(care.arg("U1", "")), "2024-001");
    EXPECT_EQ(one(care.arg("U1", "2024-001")), "2024-001");
    EXPECT_EQ(one(care.arg("U1", "")), "2024-002");
    EXPECT_EQ(one(care.arg("U2", "")), "2024-001");
    // ListNo runs on through the unit, while RowNo starts again with each care number: the third
    // row of U1 is row 1 of 2024-002.
    EXPECT_EQ(column("select ComUnit_ID || ' ' || ListNo || ' ' || Care_No || ' ' || RowNo from gMediCare "
                     "order by ComUnit_ID, ListNo"),
                  QStringList({"U1 1 2024-001 1", "U1 2 2024-001 2", "U1 3 2024-002 1", "U2 1 2024-001 1"}));
    EXPECT_EQ(msgs.texts(), QStringList());
}

TEST_F(ClinicProcs, ViewsShowTheClinicRows)
{
    ASSERT_EQ(write({"insert into cEduDegree (EduDegree_ID, EduDegree_Name) values ('E1', '本科')",
                     "insert into cMetier (Metier_ID, Metier_Name) values ('M1', '教师')",
                     "insert into aMaterial (Material_ID, Material_Name, Material_Unit) values ('G1', '甘草', '01')",
                     "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '克')",
                     "insert into gRecipe (ComUnit_ID, List_No, PerOut_Date) values ('U1', 1, '1900-01-01')",
                     "insert into gReciCn (ComUnit_ID, List_No, Recipe_No, Material_ID, Do_Num, Unit_Price) "
                     "values ('U1', 1, 'ZC-GONE', 'G1', 3, 2)"}),
              QString());
    ASSERT_EQ(one(recHis("A", "U1", "", "2024-03-05", "王五", "男", "E1", "")), "20240305001");
    // The recipe number is ZC plus the number of the visit just saved, so that save must come
    // first for the view to find the patient. The line becomes List_No 2, after the row inserted
    // directly.
    ASSERT_EQ(write({"execute procedure P_gReciCn('A', 'U1', 0, 'ZC20240305001', 1, 'G1', 10, '煎服', '', 0.5, 3, 1)"}),
              QString());
    // The visit was saved with an empty Metier_ID, which must leave the name null and not drop the
    // record from the view.
    EXPECT_EQ(one("select coalesce(Metier_Name, 'null') || ' ' || EduDegree_Name from V_gRecHis"), "null 本科");
    // A line whose case record is missing still shows, with the record's columns null.
    EXPECT_EQ(column("select List_No || ' ' || coalesce(RecMedi_No, 'null') || ' ' || coalesce(Client_Name, 'null') || ' ' "
                     "|| Material_Name || ' ' || MaterialUnit_Name || ' ' || cast(Do_Amt as integer) from V_gReciCn "
                     "order by List_No"),
              QStringList({"1 null null 甘草 克 6", "2 20240305001 王五 甘草 克 5"}));
    // The row was stored with 1900-01-01, which the view shows as null.
    EXPECT_EQ(column("select coalesce(cast(PerOut_Date as varchar(30)), 'null') from V_gRecipe"), QStringList({"null"}));
}

// Two case records of one day saved at the same moment on two connections get two numbers.
TEST_F(ClinicProcs, TwoCaseRecordsAtOnceGetTwoNumbers)
{
    // This visit is on 4 March, so the count for 5 March is still unused and the two competing
    // saves must get 001 and 002.
    ASSERT_EQ(one(recHis("A", "U1", "", "2024-03-04", "王五")), "20240304001");  // the lock row exists from here on
    OtherWorkstation other(recHis("A", "U1", "", "2024-03-05", "李四"),
                           "update gRecHis set Doctor_Name = '刘医生' where RecMedi_No = '%1'", "赵六");
    // Without the other side holding its uncommitted save, the save below would meet no lock and
    // prove nothing about waiting.
    ASSERT_TRUE(other.holding()) << other.error().toStdString();
    QString mine;
    // The number arrives in CodeResult.crNewNo. If the save fails, mine stays empty and the
    // comparison below fails with the last message shown.
    if (TMVarsSql::ExecSqlGetNo(recHis("A", "U1", "", "2024-03-05", "赵六") + QStringLiteral(" into RltNo;")))
        mine = CodeResult.crNewNo;
    // Joined before its results are read, so that the other side has finished when its number and
    // the row count are checked.
    other.join();
    EXPECT_TRUE(other.sawWaiting()) << "the second save was not seen waiting on the numbering lock";
    EXPECT_EQ(other.number(), "20240305001");
    EXPECT_EQ(mine, "20240305002") << qPrintable(msgs.last());
    EXPECT_EQ(db.number("select count(distinct RecMedi_No) from gRecHis"), 3);
}

TEST(ClinicTexts, SqlServerProcedures)
{
    const QStringList st = procinstall::msStepStatements(QStringLiteral("sorvane"));
    const char* const order[] = {"P_gReciFee", "P_gReciCn", "P_gReciWest", "P_gRecHis", "P_gRecModal", "P_gRecipe"};
    // Fatal because the loop reads entries 14 to 19; a shorter list would be indexed past its end.
    ASSERT_EQ(st.size(), 20);
    for (int i = 0; i < 6; ++i) {
        const QString name = QLatin1String(order[i]);
        const QString text = procinstall::procedureText(Dialect::MsSql, name);
        EXPECT_EQ(st[14 + i], text) << order[i];
        EXPECT_TRUE(text.startsWith(QStringLiteral("CREATE PROCEDURE dbo.") + name + QStringLiteral(" @Action char(1), "
                                                                                                     "@ComUnit_ID varchar(15), ")))
            << order[i];
        // The register numbers over all units; the others per unit, each in its own transaction.
        const bool reg = name == QLatin1String("P_gRecipe");
        // One comparison covers both cases: the text must contain begin tran for the first five
        // and must not for P_gRecipe.
        EXPECT_EQ(text.contains(QStringLiteral("\nbegin tran\n")), !reg) << order[i];
        EXPECT_TRUE(text.contains(reg ? QStringLiteral("where ComUnit_ID = '' and Doc_Kind = 'RECIPE'")
                                      : QStringLiteral("where ComUnit_ID = @ComUnit_ID and Doc_Kind = '")))
            << order[i];
    }
    const QString his = procinstall::procedureText(Dialect::MsSql, QStringLiteral("P_gRecHis"));
    EXPECT_TRUE(his.contains(QStringLiteral("order by Client_ID")));
    // Style 112 is yyyymmdd, so 5 March 2024 becomes 20240305, the same front part as in the
    // numbers tested above.
    EXPECT_TRUE(his.contains(QStringLiteral("convert(char(8), @See_Date, 112)")));
    // The insert from exec catches the row that P_aClient returns, so the visit can use the new
    // customer's result.
    EXPECT_TRUE(his.contains(QStringLiteral("insert into @New exec dbo.P_aClient 'A', @ComUnit_ID, '01', ''")));
    EXPECT_TRUE(procinstall::procedureText(Dialect::MsSql, QStringLiteral("P_GMEDICARE")).isEmpty());
    // SQL Server reads an empty string compared with a datetime as 1900-01-01, so this matches the
    // null date checked on the other database.
    EXPECT_TRUE(viewinstall::viewText(Dialect::MsSql, QStringLiteral("V_gRecipe"))
                    .contains(QStringLiteral("case when a.PerOut_Date = '' then null else a.PerOut_Date end as PerOut_Date")));
}

} // namespace PRADOMI_TEST_FILE
