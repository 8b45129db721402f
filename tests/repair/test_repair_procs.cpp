// The repair-shop procedures driven directly on a keltrix database, the views that read their
// rows, and the SQL Server texts of both.
#include <gtest/gtest.h>
#include <QDate>

#include "core/globals.h"
#include "core/procinstall.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tmvars_sql.h"
#include "core/viewinstall.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using schema::Dialect;

namespace {

// Each test gets its own fresh keltrix database, seeded with one unit, one client type and one
// client. The expected numbers and names below all come from these rows, so a change here shows up
// across the tests.
class RepairProcs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error();
        // The unit's Fix_Fmt decides how repair-order numbers look: 'WX;YYMMDD-001' with the date
        // 2024-03-05 gives WX240305-001. Client C1 carries card H0001 and type Z3, which
        // settlement lines later repeat as card and type name.
        ASSERT_EQ(write({"insert into cComUnit (ComUnit_ID, ComUnit_Name, Fix_Fmt) values ('U1', '一店', 'WX;YYMMDD-001')",
                         "insert into cClientType (ClientType_ID, ClientType_Name) values ('Z3', '散客')",
                         "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Leaguer_Card, ClientType_ID) "
                         "values ('U1', 'C1', '李四', 'H0001', 'Z3')"}),
                  QString());
    }
    // Returns an empty string when all statements went through, otherwise an error text, so
    // callers compare the result with QString() and see the reason on failure.
    QString write(const QStringList& statements) { return sqlrows::write(db, statements); }
    QString one(const QString& sql) { return sqlrows::text(db, sql); }
    QStringList column(const QString& sql) { return sqlrows::texts(db, sql); }

    // Declared before db on purpose of order: members are built top down and destroyed in reverse,
    // so the message catcher exists for the whole life of the database.
    ScriptedMessages msgs;
    SchemaDatabase db{QStringLiteral("keltrix")};
};

// Builds a save of a new repair order where only the two numbers vary. The procedure is read with
// a select because it hands the number back as CUR_NO; an empty fixNo makes it draw the next one.
QString carFix(const QString& fixNo, const QString& yearNo)
{
    // Both values go in through one arg call, which fills %1 and %2 in a single pass, so text
    // inside the first value is never taken for a marker.
    return QStringLiteral(
               "select CUR_NO from P_BCARFIX('A', 'U1', 0, '%1', 'C1', '李四', '运输公司', 'YS', '王五', '轿车', "
               "'京A1', '010', '138', '地址', '红', '2024-03-05', '换机油', '赵', '钱', '2024-03-05', 'ADMIN', "
               "'2024-03-05', '', 12000, '孙', '周', 'R', 1, 'Z3', 'E1', 'V1', '5W30', '2024-03-05', '1900-01-01', "
               "'', '', 'N', '%2', 'N')")
        .arg(fixNo, yearNo);
}

// Builds one pre-order call: 'A' adds, 'E' changes and 'D' deletes the pre-order named by no. An
// add passes an empty no and gets the new number back in CUR_NO.
QString carPre(char action, const QString& no, const QString& date, double amount, const QString& man = "ADMIN")
{
    // Each arg call fills the lowest marker still left, so the chain must follow the marker order.
    // %4 stands twice, and one arg(amount) fills both places. A double is written with six
    // significant digits: 120000 stays plain, while a seven-digit amount would turn into exponent
    // form.
    return QStringLiteral(
               "select CUR_NO from P_bCarPre('%1', 'U1', '%2', '%3', 'C1', '李四', 'LS', 1000, 1, %4, '轿车', '红', "
               "'京A', 200, %4, '010', '110', '2008-04-01', '地址', '内容', '声明', '李四', '2008-03-05', '车行', "
               "'2008-03-05', '%5', '2008-03-05')")
        .arg(QLatin1Char(action))
        .arg(no, date)
        .arg(amount)
        .arg(man);
}

// Builds the save of one line of settlement S1 for order F1; the line is worth num times price, so
// 2 at 35.5 makes 71. It is an execute statement, as no result is read from it.
QString settle(char action, int row, const QString& material, double num, double price, const QString& client = "C1")
{
    return QStringLiteral(
               "execute procedure P_bSettle('%1', 'U1', 'S1', %2, '%3', %4, %5, '', 'ADMIN', '2024-03-06', 0, 0, 0, "
               "1, 0, '周', 10, '%6', 1, '', '', '', '', 'F1', '轿车', '京A1', 12000, '孙', '2024-03-06', 1, 0, 0)")
        .arg(QLatin1Char(action))
        .arg(row)
        .arg(material)
        .arg(num)
        .arg(price)
        .arg(client);
}

} // namespace

TEST_F(RepairProcs, RepairOrdersTakeTheirNumbersAndKeys)
{
    // The prefix comes from the unit's format, 240305 from the order's date and 001 from the
    // counter. The second, identical call must move on to 002.
    EXPECT_EQ(one(carFix("", "")), "WX240305-001");
    EXPECT_EQ(one(carFix("", "")), "WX240305-002");
    // A number given is kept with its yearly number.
    EXPECT_EQ(one(carFix("OWN-1", "24-000099")), "OWN-1");
    // Fix_ID runs on as 1, 2, 3 even for the order that brought its own number. The yearly number
    // counts by itself as 24-000001 and 24-000002, and a given one is stored as it is.
    EXPECT_EQ(column("select Fix_ID || ' ' || Fix_No || ' ' || FixYear_No from bCarFix order by Fix_ID"),
              QStringList({"1 WX240305-001 24-000001", "2 WX240305-002 24-000002", "3 OWN-1 24-000099"}));
    // Read as a bare column, the date is turned into text on the Qt side, hence the T and three
    // decimals. Dates joined with || below are formatted by Firebird, with a blank and four
    // decimals.
    EXPECT_EQ(one("select GoCar_Date from bCarFix where Fix_ID = 1"), "2024-03-05T00:00:00.000");
    EXPECT_EQ(msgs.texts(), QStringList());
}

TEST_F(RepairProcs, PreOrdersCarryTheirReceivable)
{
    // The number is made of year and month of the order date plus a counter within that month: two
    // orders of March 2008 get 0803-001 and 0803-002, and the first of April starts again at 001.
    EXPECT_EQ(one(carPre('A', "", "2008-03-05", 120000)), "0803-001");
    EXPECT_EQ(one(carPre('A', "", "2008-03-20", 50000)), "0803-002");
    EXPECT_EQ(one(carPre('A', "", "2008-04-01", 50000)), "0804-001");
    // The receivable is tied to its pre-order by OutListNo and opens with the full amount in both
    // sGet_Amt and sReal_Amt. Joined floating-point values come out with sixteen digits, so 120000
    // shows ten decimals and 90000 further down shows eleven.
    EXPECT_EQ(one("select GetRemark || '/' || sGet_Amt || '/' || sReal_Amt || '/' || EarnType_ID || '/' || Get_ComName "
                  "from aShouldGet where OutListNo = '0803-001'"),
              "车辆订购/120000.0000000000/120000.0000000000/1/C1");
    EXPECT_EQ(one("select Statement from bCarPre where CarPre_No = '0803-001'"), "声明");

    // A change keeps the number although the date moves from the 5th to the 6th. The new amount
    // and date must reach the receivable too, or the two rows would disagree.
    EXPECT_EQ(one(carPre('E', "0803-001", "2008-03-06", 90000)), "0803-001");
    EXPECT_EQ(one("select All_Amt from bCarPre where CarPre_No = '0803-001'"), "90000");
    EXPECT_EQ(one("select sGet_Amt || '/' || sReal_Amt || '/' || sGet_Date from aShouldGet where OutListNo = '0803-001'"),
              "90000.00000000000/90000.00000000000/2008-03-06 00:00:00.0000");

    // Deleting takes the pre-order and its receivable together and still returns the number. The
    // amount of 0 plays no part in the outcome.
    EXPECT_EQ(one(carPre('D', "0803-001", "2008-03-06", 0)), "0803-001");
    EXPECT_EQ(db.number("select count(*) from bCarPre where CarPre_No = '0803-001'"), 0);
    EXPECT_EQ(db.number("select count(*) from aShouldGet where OutListNo = '0803-001'"), 0);
    // The receivables of 0803-002 and 0804-001 must survive, which shows that the delete goes by
    // number and not by client, as all three belong to C1.
    EXPECT_EQ(db.number("select count(*) from aShouldGet"), 2);
    EXPECT_EQ(msgs.texts(), QStringList());
}

// A call that fails inside fails its whole save: the receivable is refused (here by a trigger),
// and the pre-order saved before it goes too.
TEST_F(RepairProcs, AFailingCallLeavesNothingBehind)
{
    // The exception has to exist before the trigger that raises it, since Firebird resolves the
    // name when it compiles the trigger body.
    ASSERT_EQ(write({"create exception E_NO_GET 'no receivable'"}), QString());
    ASSERT_EQ(write({"create trigger T_NO_GET for aShouldGet before insert as begin exception E_NO_GET; end"}), QString());
    EXPECT_FALSE(TMVarsSql::ExecSqlTran(carPre('A', "", "2008-03-05", 1, "ADMINISTRATOR")));
    // Unlike in the other tests, a message is expected here: the failed save must be reported as
    // well as return false.
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(db.number("select count(*) from bCarPre"), 0);
    EXPECT_EQ(db.number("select count(*) from aShouldGet"), 0);
}

TEST_F(RepairProcs, AWorkItemIsSavedOncePerOrderAndGoods)
{
    // The order is given Fix_ID 7, which the call never mentions. Finding 7 in the saved rows
    // proves that the procedure looked it up from the number F1.
    ASSERT_EQ(write({"insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No) values ('U1', 7, 'F1')"}), QString());
    // The row number is passed as -1 and the procedure assigns it. The string is a template: arg
    // returns a new string, so the same call can be filled in again for each save.
    const QString call = "execute procedure P_bCarSubFix('U1', 'F1', -1, '%1', '换油', '周', '', 'N', %2, '3个月')";
    ASSERT_EQ(write({call.arg("M1").arg(50)}), QString());
    // Same order and same goods, so this save replaces the fee of 50 with 80 in row 1. M2 is new
    // to the order and takes row 2.
    ASSERT_EQ(write({call.arg("M1").arg(80)}), QString());
    ASSERT_EQ(write({call.arg("M2").arg(20)}), QString());
    EXPECT_EQ(column("select Fix_ID || ' ' || RowNo || ' ' || Material_ID || ' ' || Work_Fee from bCarSubFix order by RowNo"),
              QStringList({"7 1 M1 80.00000000000000", "7 2 M2 20.00000000000000"}));
}

// Settlement lines keep the receivable and the sales-out totals in step; deleting lines undoes them.
TEST_F(RepairProcs, SettlementLinesAndTheirDeletion)
{
    // Two sales-out rows belong to settlement S1 and only the first carries amounts, 100 due and
    // 80 received. The later steps check that the procedures keep the totals in row 1 and that the
    // final delete resets both rows.
    ASSERT_EQ(write({"insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, CurState) values ('U1', 1, 'F1', 'S')",
                     "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Fix_No, OShould_Amt, OReal_Amt, "
                     "CurState, Settle_Date) values ('U1', 1, 'S1', 1, 'F1', 100, 80, 'S', '2024-03-06')",
                     "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Fix_No, CurState) "
                     "values ('U1', 2, 'S1', 2, 'F1', 'S')"}),
              QString());
    // The first line opens the receivable: 2 times 35.5 makes 71 for both amounts.
    ASSERT_EQ(write({settle('A', -1, "M1", 2, 35.5)}), QString());
    EXPECT_EQ(one("select sGet_Amt || '/' || sReal_Amt from aShouldGet where OutListNo = 'S1' and EarnType_ID = 1"),
              "71.00000000000000/71.00000000000000");
    // The lines add 29 and 10. NOBODY is not in aClient, so the third line is still saved, but its
    // client name, card and type name stay null and show as dashes.
    ASSERT_EQ(write({settle('A', -1, "M2", 1, 29), settle('A', -1, "M3", 1, 10, "NOBODY")}), QString());
    EXPECT_EQ(column("select RowNo || ' ' || coalesce(Client_Name, '-') || ' ' || coalesce(Leaguer_Card, '-') || ' ' || "
                     "coalesce(ClientType_Name, '-') from bSettle order by RowNo"),
              QStringList({"1 李四 H0001 散客", "2 李四 H0001 散客", "3 - - -"}));
    // One receivable, brought to the settlement's total by each line saved.
    EXPECT_EQ(db.number("select count(*) from aShouldGet where OutListNo = 'S1'"), 1);
    // 71 + 29 + 10 = 110: the amount is the sum over all lines of S1, not that of the line saved
    // last.
    EXPECT_EQ(one("select sGet_Amt || '/' || sReal_Amt from aShouldGet where OutListNo = 'S1'"),
              "110.0000000000000/110.0000000000000");
    // Row 1 holds the 100 and 80 found in aOutMemo, and the rows after it hold 0. A sum over the
    // settlement's lines therefore counts these amounts once.
    EXPECT_EQ(one("select OShould_Amt || '/' || OReal_Amt from bSettle where RowNo = 1"),
              "100.0000000000000/80.00000000000000");
    EXPECT_EQ(one("select count(*) from bSettle where RowNo > 1 and OShould_Amt <> 0"), "0");
    // The change passes row 0, which no line has, and still reaches M2, so the row number is not
    // what finds the line. The quantity goes from 1 to 2 and the total becomes 71 + 58 + 10 = 139.
    ASSERT_EQ(write({settle('E', 0, "M2", 2, 29)}), QString());
    EXPECT_EQ(one("select Settle_Num from bSettle where Material_ID = 'M2'"), "2");
    EXPECT_EQ(one("select sGet_Amt from aShouldGet where OutListNo = 'S1'"), "139");

    // One line: totals from the rest, received amounts less the line, not below 0; row 1 moves on.
    ASSERT_EQ(write({"execute procedure P_bSettle_D('L', 'U1', 3, 'S1')"}), QString());
    // Row 3 was worth 10: the amount due becomes 139 - 10 = 129, and the received amount 80 - 10 =
    // 70.
    EXPECT_EQ(one("select OShould_Amt || '/' || OReal_Amt from aOutMemo where RowNo = 1"),
              "129.0000000000000/70.00000000000000");
    EXPECT_EQ(one("select sGet_Amt || '/' || sReal_Amt from aShouldGet where OutListNo = 'S1'"),
              "129.0000000000000/129.0000000000000");
    // Row 1 was worth 71, so 129 - 71 = 58 stays due. The received amount would be 70 - 71 = -1
    // and is held at 0.
    ASSERT_EQ(write({"execute procedure P_bSettle_D('L', 'U1', 1, 'S1')"}), QString());
    EXPECT_EQ(one("select OShould_Amt || '/' || OReal_Amt from aOutMemo where RowNo = 1"),
              "58.00000000000000/0.000000000000000");
    EXPECT_EQ(one("select sGet_Amt || '/' || sReal_Amt from aShouldGet where OutListNo = 'S1'"),
              "58.00000000000000/58.00000000000000");
    // M2 was saved as row 2 and is row 1 now: the remaining lines are renumbered from 1. That is
    // why the next delete names row 1 again.
    EXPECT_EQ(column("select RowNo || ' ' || Material_ID from bSettle"), QStringList({"1 M2"}));

    // The only line: the settlement is gone, the order is back at parts drawn.
    ASSERT_EQ(write({"execute procedure P_bSettle_D('L', 'U1', 1, 'S1')"}), QString());
    EXPECT_EQ(db.number("select count(*) from bSettle"), 0);
    EXPECT_EQ(db.number("select count(*) from aShouldGet"), 0);
    EXPECT_EQ(one("select CurState from bCarFix where Fix_No = 'F1'"), "O");
    // Both sales-out rows are reset, including row 2, which never carried an amount. 1900-01-01 is
    // the stored form of "no date", which the views turn into null.
    EXPECT_EQ(column("select OShould_Amt || ' ' || OReal_Amt || ' ' || CurState || ' ' || Settle_Date from aOutMemo "
                     "order by RowNo"),
              QStringList({"0.000000000000000 0.000000000000000 O 1900-01-01 00:00:00.0000",
                           "0.000000000000000 0.000000000000000 O 1900-01-01 00:00:00.0000"}));
    EXPECT_EQ(msgs.texts(), QStringList());
}

TEST_F(RepairProcs, ViewsShowTheRepairRows)
{
    ASSERT_EQ(write({"insert into cFixMode (FixMode_ID, FixMode_Name) values (1, '保养')",
                     "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, CurState, FixMode_ID, ClientType_ID, GetCar_Date, "
                     "UpCar_Date) values ('U1', 1, 'F1', 'S', 1, 'Z3', '1900-01-01', '2024-03-05')",
                     "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, CurState) values ('U1', 2, 'F2', 'O')",
                     "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, CurState) values ('U1', 3, 'F3', 'I')",
                     "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No) values ('U1', 4, 'F4')",
                     "insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID) values ('U1', 1, 1, 'M1')",
                     "insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID) values ('U1', 9, 1, 'M1')",
                     "insert into bSettle (ComUnit_ID, Settle_No, RowNo, Settle_Num, UnitPrice, Fix_Per, Input_Date, "
                     "OShould_Amt, OReal_Amt, Settle_Date) values ('U1', 'S1', 1, 2, 35.5, 10, '1900-01-01', 71, 50, '2024-03-06')",
                     "insert into bCarPre (ComUnit_ID, CarPre_No, Statement, Pick_Date, BuySign_Date) "
                     "values ('U1', '0803-001', '声明', '1900-01-01', '2008-03-05')"}),
              QString());
    EXPECT_EQ(column("select CurState from V_bCarFix order by Fix_ID"), QStringList({"已结算", "已领料", "报修", "报修"}));
    // In SQL a null in any part makes the whole joined text null, so this one value proves that
    // all three lookups found their names.
    EXPECT_EQ(one("select ComUnit_Name || FixMode_Name || ClientType_Name from V_bCarFix where Fix_ID = 1"), "一店保养散客");
    // The stored 1900-01-01 must come out as null. The coalesce turns that into the word 'null',
    // so that a missing date can be told from a missing row.
    EXPECT_EQ(column("select coalesce(cast(GetCar_Date as varchar(30)), 'null') from V_bCarFix where Fix_ID = 1"),
              QStringList({"null"}));
    EXPECT_EQ(one("select UpCar_Date from V_bCarFix where Fix_ID = 1"), "2024-03-05T00:00:00.000");
    // A work item whose order is missing still shows, with the order's columns empty.
    EXPECT_EQ(column("select coalesce(Fix_No, 'null') || ' ' || CurState from V_bCarSubFix order by Fix_ID"),
              QStringList({"F1 已结算", "null 报修"}));
    const auto s = sqlrows::rows(db, "select Settle_Amt, Fix_Prize, Input_Date from V_bSettle");
    ASSERT_EQ(s.size(), 1);
    // 2 times 35.5 is 71, and Fix_Per is a percentage: 71 * 10 / 100 = 7.1.
    EXPECT_DOUBLE_EQ(s[0].value("SETTLE_AMT").toDouble(), 71);
    EXPECT_DOUBLE_EQ(s[0].value("FIX_PRIZE").toDouble(), 7.1);
    EXPECT_TRUE(s[0].value("INPUT_DATE").isNull());
    // An exact number of two places (Firebird keeps NUMERIC(15,2) as a 64-bit integer).
    EXPECT_EQ(one("select f.RDB$FIELD_TYPE || ',' || f.RDB$FIELD_SCALE from RDB$RELATION_FIELDS r join RDB$FIELDS f "
                  "on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = 'V_BSETTLE' and "
                  "r.RDB$FIELD_NAME = 'FIX_PRIZE'"),
              "16,-2");
    EXPECT_TRUE(viewinstall::viewText(Dialect::Firebird, QStringLiteral("V_bSettle"))
                    .contains(QStringLiteral("cast(s.Settle_Num * s.UnitPrice * s.Fix_Per / 100 as numeric(15,2))")));
    // The memo view sums up the settlement: 71 less the 50 received leaves 21 owed. Fix_Prize
    // prints as 7.10 because of its fixed two places, while the floating-point amounts print with
    // sixteen digits.
    EXPECT_EQ(one("select OutBase_No || ' ' || Settle_Amt || ' ' || Fix_Prize || ' ' || Owe_Amt || ' ' || PerOut_Date "
                  "from V_bSettleMemo"),
              "S1 71.00000000000000 7.10 21.00000000000000 2024-03-06 00:00:00.0000");
    EXPECT_EQ(one("select Statement || ' ' || coalesce(cast(Pick_Date as varchar(30)), 'null') || ' ' || BuySign_Date "
                  "from V_bCarPre"),
              "声明 null 2008-03-05 00:00:00.0000");
}

// The SQL Server texts, checked as text: each procedure alone, in its own transaction where the
// save must land whole, numbering under the lock row; the repair-order number reads V_bCarFix.
TEST(RepairTexts, SqlServerProceduresAndTheRepairOrderNumber)
{
    struct Case {
        const char* name;
        const char* head;
        bool ownTransaction;
        const char* lockKind;  // nullptr: no number of its own
    };
    // The order matters: entry i is compared with statement 14 + i of the keltrix step, so the
    // four must stand as the installer lists them, at the end of its 18 statements.
    const Case cases[] = {
        {"P_bCarSubFix", "CREATE PROCEDURE dbo.P_bCarSubFix @ComUnit_ID varchar(15), @Fix_No varchar(15), @RowNo int,",
         true, "CARSUBFIX"},
        {"P_bSettle", "CREATE PROCEDURE dbo.P_bSettle @Action char(1), @ComUnit_ID varchar(15), @Settle_No varchar(15),",
         false, "SETTLE"},
        {"P_bSettle_D", "CREATE PROCEDURE dbo.P_bSettle_D @FType char(1), @ComUnit_ID varchar(15), @RowNo int,", true,
         nullptr},
        {"P_bCarPre", "CREATE PROCEDURE dbo.P_bCarPre @Action char(1), @ComUnit_ID varchar(15), @CarPre_No varchar(15),\n"
                      "  @CarPre_Date datetime,",
         true, "CARPRE"},
    };
    const QStringList st = procinstall::msStepStatements(QStringLiteral("keltrix"));
    ASSERT_EQ(st.size(), 18);
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        const QString text = procinstall::procedureText(Dialect::MsSql, QLatin1String(c.name));
        EXPECT_EQ(st[14 + i], text) << c.name;
        EXPECT_TRUE(text.startsWith(QLatin1String(c.head))) << c.name;
        // The line breaks around the words make sure that a whole line is matched. P_bSettle is
        // the one of the four without a transaction of its own, and the comparison would also fail
        // if it gained one.
        EXPECT_EQ(text.contains(QStringLiteral("\nbegin tran\n")), c.ownTransaction) << c.name;
        if (c.ownTransaction)
            EXPECT_TRUE(text.contains(QStringLiteral("\ncommit tran"))) << c.name;
        if (c.lockKind)
            EXPECT_TRUE(text.contains(QStringLiteral("Doc_Kind = '") + QLatin1String(c.lockKind) + QLatin1Char('\'')));
        // GO is a separator for command-line tools and not part of Transact-SQL, so the server
        // would reject a statement that contains it.
        EXPECT_FALSE(text.contains(QStringLiteral("\nGO"))) << c.name;
    }
    const QString pre = procinstall::procedureText(Dialect::MsSql, QStringLiteral("P_bCarPre"));
    // The N prefix marks a Unicode literal; without it SQL Server would convert the Chinese text
    // to the database's code page and could lose characters.
    EXPECT_TRUE(pre.contains(QStringLiteral("N'车辆订购'")));
    EXPECT_TRUE(pre.contains(QStringLiteral("Cs_Seller = @Input_Man")));
    EXPECT_TRUE(procinstall::procedureText(Dialect::MsSql, QStringLiteral("P_bSettle_D")).contains(QStringLiteral("Settle_Date = ''")));
    // There is no SQL Server text for P_BCARFIX, and asking for one gives an empty string. The SQL
    // for the repair-order number there is the one that NewFixNoSql builds, checked below.
    EXPECT_TRUE(procinstall::procedureText(Dialect::MsSql, QStringLiteral("P_BCARFIX")).isEmpty());

    const QString view = viewinstall::viewText(Dialect::MsSql, QStringLiteral("V_bSettle"));
    // Both dialects round the prize to two places, here with round and on Firebird with the cast
    // to numeric(15,2).
    EXPECT_TRUE(view.contains(QStringLiteral("round(s.Settle_Num * s.UnitPrice * s.Fix_Per / 100, 2) as Fix_Prize")));
    EXPECT_TRUE(viewinstall::viewText(Dialect::MsSql, QStringLiteral("V_bCarFix"))
                    .contains(QStringLiteral("case f.CurState when 'S' then N'已结算' when 'O' then N'已领料' else N'报修' end as CurState")));

    ScriptedMessages msgs;
    SchemaDatabase db{QStringLiteral("keltrix")};
    ASSERT_TRUE(db.ok()) << db.error();
    ::Setup.DBType = QStringLiteral("MS");
    // The database type has to be in Setup before this call, so that DBVar takes up the SQL Server
    // wording. Nothing is sent to a server; the SQL is only built and searched.
    DBVar->SetSQLLang();
    const QString sql = DBVar->NewFixNoSql(QStringLiteral("汽车租赁"), QDate(2024, 3, 5));
    EXPECT_TRUE(sql.contains(QStringLiteral("from V_bCarFix"))) << sql;
    const QString fixView = viewinstall::viewText(Dialect::MsSql, QStringLiteral("V_bCarFix"));
    // These columns are looked for in the view text because the number query reads from that view.
    // The search includes the comma after the name, so it would miss a column moved to the end of
    // the list.
    for (const char* col : {"ComUnit_ID", "Fix_No", "ClientType_Name"})
        EXPECT_TRUE(fixView.contains(QStringLiteral(" as ") + QLatin1String(col) + QLatin1Char(','))) << col;
}

} // namespace PRADOMI_TEST_FILE
