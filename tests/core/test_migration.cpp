/*
 * Lays down Firebird databases as an older program left them, runs upgrade groups over them and
 * reads the outcome back with plain selects and the RDB$ system tables. The two sales-header tests
 * build their few tables with makeOlderDatabase, upgrade with upgradeOlder, empty some copied
 * fields and upgrade again to show that the copies happen once. Two other tests start from the
 * full schema, and one strips the catalogue's own table statements of the columns the upgrade
 * adds. Statements go through run, which commits each one before the upgrade or a later select
 * looks at it. A ScriptedMessages object in the Firebird tests collects the message boxes, so the
 * long-run hint can be counted. The last test needs no database: it only inspects the rendered SQL
 * Server text.
 */
#include <gtest/gtest.h>

#include <QSqlError>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

#include "core/dbtransaction.h"
#include "core/schema/schemacatalog.h"
#include "core/setup.h"
#include "core/upgrade/upgradeplan.h"
#include "core/upgrade/upgraderun.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Compared as a whole text with the boxes shown, and with the message of the SQL Server statement.
// Tests that migrate expect it once per upgrade; tests with nothing to migrate expect no box.
const char* const kLongRunHint = "本次升级需较长时间(出库记录数越多，时间越长，从几分钟到几小时)，请点击确定后耐心等待！";

// Each statement in a transaction of its own, committed hard: a plain query's implicit
// transaction can stay open behind it, hide its rows from the upgrade and block its metadata
// changes; errors of a metadata change only show at commit.
bool run(TestDatabase& db, const QString& sql, QString* error = nullptr)
{
    // Opened before the query, so that the statement runs inside this transaction and not in an
    // implicit one.
    DbTransaction tx(db.db());
    QSqlQuery qy(db.db());
    bool ok = qy.exec(sql);
    QString err = qy.lastError().text();
    // The query is finished before the commit, so that no active statement still holds the
    // transaction's work; its error text has been read by then.
    qy.finish();
    // A statement that executed can still fail here, and the commit's text then replaces the empty
    // one of the query. After a failed exec there is no commit at all.
    if (ok && !tx.commit()) {
        ok = false;
        err = tx.errorText();
    }
    // Written only on failure: a string shared by several calls keeps its last error even when a
    // later call succeeds, so read it only after a false result.
    if (!ok && error)
        *error = sql + QStringLiteral(": ") + err;
    return ok;
}

QString value(TestDatabase& db, const QString& sql)
{
    QSqlQuery qy(db.db());
    if (!qy.exec(sql) || !qy.next())
        return QStringLiteral("<none>");
    return qy.value(0).isNull() ? QStringLiteral("<null>") : qy.value(0).toString().trimmed();
}

long long count(TestDatabase& db, const QString& sql) { return db.number(sql); }

// Firebird stores unquoted names in upper case, so both names are raised before they are compared
// with the system table. A column that exists gives exactly one row there.
bool hasColumn(TestDatabase& db, const QString& table, const QString& column)
{
    return count(db, QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='") + table.toUpper()
                         + QStringLiteral("' and RDB$FIELD_NAME='") + column.toUpper() + QLatin1Char('\'')) == 1;
}

// Keeps the groups that must run once, in the order they ran, so that a test can compare the whole
// list. OutInWare_No is matched as a whole name because "OutInWare_No back-fill" runs at every
// upgrade and would spoil the second-run check. The index group of Fix_No does not pass the filter
// either, so the repair test looks for it separately.
QStringList migrationGroups(const QStringList& ran)
{
    QStringList out;
    for (const QString& g : ran)
        if (g.contains(QLatin1String("isTo")) || g.contains(QLatin1String("isFrom")) || g == QLatin1String("sales-header columns")
            || g.contains(QLatin1String("in bSettle")) || g.contains(QLatin1String("in aOutMemo")) || g == QLatin1String("OutInWare_No"))
            out << g;
    return out;
}

// An older database from scratch, holding only what the sales-header migration and the key change
// of OutInWare_No touch, as it was before them: the lines without the header, customer and lot
// columns and without OutInWare_No, their key without the document number, that number and the
// lot's stock-in number still nullable, the headers without their completion markers. keltrix
// adds the repair settlements as they were before their migration.
void makeOlderDatabase(TestDatabase& db, bool keltrix)
{
    QString error;
    // The keys start with two columns in aOutMemo and aAuditor and three in aSaleInvoice; the key
    // change is later measured against these counts. aIntegral has no key and none of the marker
    // columns, which is what lets the copies run.
    QStringList ddl = {
        "create table aOutMemo (ComUnit_ID varchar(15) NOT NULL, Order_ID int NOT NULL, OutBase_No varchar(15), "
        "RowNo int, outList_No int, Material_ID varchar(15), PerOut_Num double precision, PerOut_Date timestamp, "
        "Client_ID2 varchar(12), TrafficFee double precision, OShould_Amt double precision, OReal_Amt double precision, "
        "constraint PK_AOUTMEMO_1 primary key (ComUnit_ID, Order_ID))",
        "create table aAuditor (ComUnit_ID varchar(15) NOT NULL, List_No int NOT NULL, InWare_No varchar(15), "
        "Material_ID varchar(15), In_Num double precision, Out_Num double precision, Unit_Price double precision, "
        "iBillType_ID int, Create_Date timestamp, Supplier_Com varchar(12), Batch_No varchar(15), Valid_Date varchar(20), "
        "Face_Quali varchar(20), constraint PK_AAUDITOR_1 primary key (ComUnit_ID, List_No))",
        "create table aSaleInvoice (ComUnit_ID varchar(15) NOT NULL, Order_ID int NOT NULL, RowNo int NOT NULL, "
        "OutBase_No varchar(15), constraint PK_ASALEINVOICE_1 primary key (ComUnit_ID, Order_ID, RowNo))",
        "create table aIntegral (ComUnit_ID varchar(15), Order_ID int, ScoreOutBase_No varchar(15), "
        "Individual_Integral double precision, Product_AddCent double precision, Enlist_AddCent double precision, "
        "Halve_Enjoyment double precision, Other_AddCent double precision, Integral_Consume double precision, "
        "Balance_Integral double precision, Traffic_Fee double precision, Client_Prize double precision, "
        "AmtMode_ID int, oBillType_ID int, oBizType_ID int, TrafficMode_ID int, Hold_No varchar(15), Pact_No varchar(15), "
        "Price_No varchar(15), AutoAgio_State char(1), IsCashPrize char(1), Head_No varchar(15), Co_Seller varchar(10), "
        "Chk_Man varchar(20), Keep_Man varchar(20), Acc_Man varchar(20), Audit_Man varchar(20), Audit_Date timestamp, "
        "Audit_State char(1), Car_Type varchar(20), Car_No varchar(15), Car_KM double precision, Fix_No varchar(15), "
        "Work_Man varchar(20), Settle_Date timestamp, CurState char(1), Input_DateTime timestamp)",
        "create table aClient (ComUnit_ID varchar(15) NOT NULL, Client_ID varchar(12) NOT NULL, Client_Name varchar(80), "
        "ClientType_ID varchar(5), Tel varchar(60), Post_Addr varchar(100), linkMan_Name varchar(30), Sex char(2), "
        "IDcard varchar(18), Leaguer_Card varchar(20), City_ID varchar(5), Mobile varchar(40), Client_Property varchar(100), "
        "constraint PK_ACLIENT_1 primary key (ComUnit_ID, Client_ID))",
        "create table cCity (City_ID varchar(5) NOT NULL, City_Name varchar(20), constraint PK_CCITY_1 primary key (City_ID))",
    };
    const char* rows[] = {
        "insert into cCity (City_ID, City_Name) values ('C1', '杭州')",
        "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Leaguer_Card, Sex, Tel, City_ID, ClientType_ID) "
        "values ('U1', '01000001', '张三', 'V01', '男', '', 'C1', '02')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num, Batch_No, Supplier_Com, Unit_Price) "
        "values ('U1', 7, 'R7', 'M1', 10, 3, 'B-1', 'S1', 3.5)",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num) values ('U1', 8, NULL, 'M2', 1, 0)",
        // Document D1: two lines, its header on the first; D2: a line without a header; one line
        // without a number yet.
        "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, outList_No, PerOut_Num, Client_ID2, "
        "PerOut_Date, OShould_Amt, OReal_Amt) values ('U1', 1, 'D1', 1, 'M1', 7, 2, '01000001', '2020-01-02', 60, 50)",
        "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, outList_No, PerOut_Num, Client_ID2, "
        "PerOut_Date) values ('U1', 2, 'D1', 2, 'M1', 7, 1, '01000001', '2020-01-02')",
        "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Date) "
        "values ('U1', 3, 'D2', 1, 'M2', '2020-01-03')",
        "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Date) "
        "values ('U1', 4, NULL, 1, 'M2', '2020-01-04')",
        "insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No) values ('U1', 1, 1, NULL)",
        "insert into aIntegral (ComUnit_ID, Order_ID, ScoreOutBase_No, Individual_Integral, Balance_Integral, Traffic_Fee, "
        "AmtMode_ID, oBillType_ID, Hold_No, Pact_No, Co_Seller, Input_DateTime, Car_Type, Car_No, Fix_No, Work_Man) "
        "values ('U1', 1, 'D1', 12, 30, 5, 2, 1, 'H1', 'P1', '王五', '2020-01-02 10:30:00', '轿车', '浙A1', 'F1', '')",
    };
    QStringList data;
    for (const char* r : rows)
        data << QString::fromUtf8(r);
    // The settlement bears the number of document D1 and has two lines, so that values meant for
    // every line can be told from amounts meant for the first line only. The only customer type
    // with a name is '01', although the customer is stored with '02'; the name expected later
    // therefore depends on the type being changed first.
    if (keltrix) {
        ddl << "create table cClientType (ClientType_ID varchar(5) NOT NULL, ClientType_Name varchar(20), "
               "constraint PK_CCLIENTTYPE_1 primary key (ClientType_ID))"
            << "create table bSettle (ComUnit_ID varchar(15) NOT NULL, Settle_No varchar(15) NOT NULL, RowNo int NOT NULL, "
               "Material_ID varchar(15), Client_ID varchar(12), Input_Date timestamp, "
               "constraint PK_BSETTLE_1 primary key (ComUnit_ID, Settle_No, RowNo))";
        data << QString::fromUtf8("insert into cClientType (ClientType_ID, ClientType_Name) values ('01', '会员')")
             << QString::fromUtf8("insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Client_ID, Input_Date) "
                                  "values ('U1', 'D1', 1, 'W1', '01000001', '2020-01-05')")
             << QString::fromUtf8("insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Client_ID, Input_Date) "
                                  "values ('U1', 'D1', 2, 'W2', '01000001', '2020-01-05')");
    }
    // Tables come before rows. A failed assertion leaves only this function, so each caller has to
    // ask HasFatalFailure before it goes on.
    for (const QString& s : ddl + data)
        ASSERT_TRUE(run(db, s, &error)) << error;
}

// The Firebird table step's key change of OutInWare_No and its back-fill, then the column step,
// as the upgrade runs them.
QStringList upgradeOlder(const QString& edition, QString* failure)
{
    // No option is switched on here, which is why the held-goods number and the seller are
    // expected to stay NULL after the Firebird upgrades.
    upgrade::Context ctx;
    ctx.edition = edition;
    upgrade::Runner r(ctx);
    QList<upgrade::Group> tables;
    // The two groups are picked by name and keep the order of the table step. The other groups of
    // that step are left out because the small database lacks the tables they may need.
    for (const upgrade::Group& g : upgrade::UpgradeTablesFBGroups())
        if (g.name == QLatin1String("OutInWare_No") || g.name == QLatin1String("OutInWare_No back-fill"))
            tables << g;
    // Guards against a renamed group: without this check the upgrade would run without the key
    // change, and the later mismatches would not tell why.
    if (tables.size() != 2) {
        *failure = QStringLiteral("the key change of OutInWare_No is not in the table step");
        return {};
    }
    // The column step starts only if the table groups succeeded. Both go through one runner, so
    // ran() lists the groups of both steps in sequence. The failure text is written only on
    // failure, so the caller must pass in an empty string.
    if (!r.run(QStringLiteral("TDM_F.UpgradeTablesFB"), tables)
        || !r.run(QStringLiteral("TGScriptVar.UpgradeColumnsFB"), upgrade::UpgradeColumnsFBGroups()))
        *failure = r.failure().text();
    return r.ran();
}

// Counts the columns of the primary key by joining the constraint to the segments of its index; a
// table without a primary key gives 0. The name goes into the query as it stands and must be given
// in upper case.
long long keySegments(TestDatabase& db, const char* table)
{
    return count(db, QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS r join RDB$INDEX_SEGMENTS s on "
                                    "s.RDB$INDEX_NAME=r.RDB$INDEX_NAME where r.RDB$RELATION_NAME='")
                         + QLatin1String(table) + QStringLiteral("' and r.RDB$CONSTRAINT_TYPE='PRIMARY KEY'"));
}

// Firebird keeps 1 in RDB$NULL_FLAG for a NOT NULL column and usually NULL for a nullable one, so
// coalesce turns the latter into 0. Table and column must be given in upper case.
bool notNull(TestDatabase& db, const char* table, const char* column)
{
    return count(db, QStringLiteral("select coalesce(RDB$NULL_FLAG, 0) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='")
                         + QLatin1String(table) + QStringLiteral("' and RDB$FIELD_NAME='") + QLatin1String(column)
                         + QLatin1Char('\'')) == 1;
}

struct Case {
    const char* sql;
    const char* expected;
};

// Uses EXPECT, so one wrong value does not hide the others, and prints the query beside each
// mismatch.
void expectValues(TestDatabase& db, const QList<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(value(db, QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

}  // namespace

// A database made from the current schema already has the markers and the new key, so no one-time
// group may run and no box may appear. Other groups may still run; only those that migrationGroups
// keeps are checked.
TEST(Migration, NewDatabaseRunsNone)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    upgrade::Context ctx;
    ctx.edition = QStringLiteral("pradomi");
    upgrade::Runner r(ctx);
    EXPECT_TRUE(r.run(QStringLiteral("TGScriptVar.UpgradeColumnsFB"), upgrade::UpgradeColumnsFBGroups())) << r.failure().text();
    EXPECT_TRUE(migrationGroups(r.ran()).isEmpty()) << r.ran().join(QLatin1Char(','));
    EXPECT_TRUE(msgs.shown.isEmpty());
}

// A database without the receipt lines' date index gets it as their view computes the date, and a
// date range over the view then reads it.
TEST(Migration, ReceiptDateIndexAdded)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    QString error;
    // Dropping this one index from a current database gives the state to repair, and leaves the
    // index as the only thing the test has to look for.
    ASSERT_TRUE(run(db, QStringLiteral("drop index IDX_ARECEIPT_DATE"), &error)) << error;
    upgrade::Context ctx;
    ctx.edition = QStringLiteral("pradomi");
    upgrade::Runner r(ctx);
    ASSERT_TRUE(r.run(QStringLiteral("TGScriptVar.UpgradeColumnsFB"), upgrade::UpgradeColumnsFBGroups())) << r.failure().text();
    EXPECT_TRUE(r.ran().contains(QStringLiteral("index IDX_ARECEIPT_DATE"))) << r.ran().join(QLatin1Char(','));
    // The stored expression is compared word for word, because Firebird uses an expression index
    // only for a condition on the same expression. An index on the bare Receipt_Date would exist
    // but not serve a query on this case expression.
    EXPECT_EQ(value(db, QStringLiteral("select trim(RDB$EXPRESSION_SOURCE) from RDB$INDICES where RDB$INDEX_NAME='IDX_ARECEIPT_DATE'")),
              QStringLiteral("(case when Receipt_Date = '1900-01-01' then null else Receipt_Date end)"));
}

TEST(Migration, OlderDatabaseMovesTheHeaderOntoTheLinesOnce)
{
    ScriptedMessages msgs;
    TestDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    makeOlderDatabase(db, false);
    // An assertion that fails in the helper does not end this test by itself.
    if (HasFatalFailure())
        return;

    QString failure;
    const QStringList ran = upgradeOlder(QStringLiteral("pradomi"), &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure;
    // The order is part of the check. The header columns must exist before isToMemo copies into
    // them, and the lot and customer columns before isFromIn fills them; each marker closes its
    // own copies.
    EXPECT_EQ(migrationGroups(ran), QStringList({"OutInWare_No", "sales-header columns", "isToMemo in aIntegral",
                                                 "Supplier_Com in aOutMemo", "City_Name in aOutMemo", "isFromIn in aIntegral"}));
    // Several groups migrate data here, yet the user is asked for patience only once.
    ASSERT_EQ(msgs.texts().count(QString::fromUtf8(kLongRunHint)), 1) << msgs.texts().join(QLatin1Char('\n'));

    // Columns added, rows kept; markers in place.
    for (const char* guard : {"Get_Days in aOutMemo", "Supplier_Com in aOutMemo", "City_Name in aOutMemo", "OutInWare_No"})
        for (const schema::ColumnDef& c : schema::columnsAddedBy(schema::Dialect::Firebird, QLatin1String(guard)))
            if (c.table.compare(QLatin1String("aOutMemo"), Qt::CaseInsensitive) == 0)
                EXPECT_TRUE(hasColumn(db, c.table, c.column)) << c.table << "." << c.column;
    for (const char* c : {"isToMemo", "isFromIn", "Receive_Man", "Get_Days", "MediFlow_Code", "DrawMate_Man"})
        EXPECT_TRUE(hasColumn(db, QStringLiteral("aIntegral"), QLatin1String(c))) << c;
    // The settlement marker belongs to keltrix, and this database has no bSettle table to fill.
    EXPECT_FALSE(hasColumn(db, QStringLiteral("aIntegral"), QStringLiteral("isToSettle")));
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from aOutMemo")), 4);
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from aAuditor")), 2);

    // The key change: empty numbers became '0', the numbers are NOT NULL and in the keys.
    EXPECT_TRUE(notNull(db, "AOUTMEMO", "OUTBASE_NO"));
    EXPECT_TRUE(notNull(db, "AAUDITOR", "INWARE_NO"));
    EXPECT_TRUE(notNull(db, "ASALEINVOICE", "OUTBASE_NO"));
    // One column more than makeOlderDatabase laid down: 2 becomes 3 for the lines and the lots,
    // and 3 becomes 4 for the invoices.
    EXPECT_EQ(keySegments(db, "AOUTMEMO"), 3);
    EXPECT_EQ(keySegments(db, "AAUDITOR"), 3);
    EXPECT_EQ(keySegments(db, "ASALEINVOICE"), 4);
    QString error;
    EXPECT_FALSE(run(db, QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No) values ('U1', 9, NULL)"), &error));
    // Unit U1 with Order_ID 1 is already taken by document D1. The row is accepted only because
    // OutBase_No now belongs to the key; under the old key of two columns it would be a duplicate.
    EXPECT_TRUE(run(db, QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo) values ('U1', 1, 'D9', 1)"), &error))
        << error;  // the same line key under another number
    // Removed again because the selects below look for Order_ID=1 alone and value() reads just the
    // first row, and because the row count must still be 4 at the end.
    ASSERT_TRUE(run(db, QStringLiteral("delete from aOutMemo where OutBase_No='D9'")));

    expectValues(db, {
        {"select OutBase_No from aOutMemo where Order_ID=4", "0"},
        {"select InWare_No from aAuditor where List_No=8", "0"},
        {"select OutBase_No from aSaleInvoice", "0"},
        {"select OutInWare_No from aOutMemo where Order_ID=1", "R7"},
        {"select OutInWare_No from aOutMemo where Order_ID=3", "<null>"},
        // The header onto the first line; the other lines and the line without a header get zeros.
        {"select Individual_Integral from aOutMemo where Order_ID=1", "12"},
        {"select Balance_Integral from aOutMemo where Order_ID=1", "30"},
        {"select TrafficFee from aOutMemo where Order_ID=1", "5"},
        {"select Traffic_Fee from aOutMemo where Order_ID=1", "0"},
        {"select Product_AddCent from aOutMemo where Order_ID=1", "0"},
        {"select Individual_Integral from aOutMemo where Order_ID=2", "0"},
        {"select Individual_Integral from aOutMemo where Order_ID=3", "0"},
        {"select AmtMode_ID from aOutMemo where Order_ID=1", "2"},
        {"select oBillType_ID from aOutMemo where Order_ID=1", "1"},
        {"select AmtMode_ID from aOutMemo where Order_ID=2", "<null>"},
        {"select Pact_No from aOutMemo where Order_ID=1", "P1"},
        // Options off: the held-goods number and the seller stay empty; repair fields are keltrix's.
        {"select Hold_No from aOutMemo where Order_ID=1", "<null>"},
        {"select Co_Seller from aOutMemo where Order_ID=1", "<null>"},
        {"select Car_Type from aOutMemo where Order_ID=1", "<null>"},
        {"select cast(Input_DateTime as varchar(24)) from aOutMemo where Order_ID=1", "2020-01-02 10:30:00.0000"},
        {"select cast(Input_DateTime as varchar(24)) from aOutMemo where Order_ID=3", "2020-01-03 00:00:00.0000"},
        {"select Get_Days from aOutMemo where Order_ID=2", "0"},
        // The customer and the stock lot onto every line; empty texts are not copied.
        {"select Client_Name from aOutMemo where Order_ID=2", "张三"},
        {"select Leaguer_Card from aOutMemo where Order_ID=1", "V01"},
        {"select City_Name from aOutMemo where Order_ID=1", "杭州"},
        {"select Tel from aOutMemo where Order_ID=1", "<null>"},
        {"select Supplier_Com from aOutMemo where Order_ID=2", "S1"},
        {"select Batch_No from aOutMemo where Order_ID=1", "B-1"},
        {"select Unit_Price from aOutMemo where Order_ID=1", "3.5"},
        {"select Unit_Price from aOutMemo where Order_ID=3", "0"},
        {"select PerOut_Num from aOutMemo where Order_ID=1", "2"},
        {"select ClientType_ID from aClient where Client_ID='01000001'", "01"},
    });

    // Once only: a second upgrade leaves emptied copies alone, keeps the keys and asks for no patience.
    ASSERT_TRUE(run(db, QStringLiteral("update aOutMemo set Individual_Integral=NULL, Client_Name=NULL where Order_ID=1")));
    // Drops the hint of the first upgrade, so that a box found below can only come from the
    // second.
    msgs.shown.clear();
    // The emptied fields act as a probe: copies that ran again would bring back 12 and 张三.
    const QStringList again = upgradeOlder(QStringLiteral("pradomi"), &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure;
    EXPECT_TRUE(migrationGroups(again).isEmpty()) << again.join(QLatin1Char(','));
    EXPECT_TRUE(again.contains(QStringLiteral("OutInWare_No back-fill")));  // runs every time, changes nothing
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.texts().join(QLatin1Char('\n'));
    // R7 was not emptied and shows that the back-fill, which did run again, left a filled number
    // as it was.
    expectValues(db, {
        {"select Individual_Integral from aOutMemo where Order_ID=1", "<null>"},
        {"select Client_Name from aOutMemo where Order_ID=1", "<null>"},
        {"select OutInWare_No from aOutMemo where Order_ID=1", "R7"},
    });
    EXPECT_EQ(keySegments(db, "AOUTMEMO"), 3);
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from aOutMemo")), 4);
}

// The repair edition also moves the header's repair fields and fills its settlements once.
TEST(Migration, OlderRepairDatabaseFillsTheSettlementsOnce)
{
    ScriptedMessages msgs;
    TestDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    makeOlderDatabase(db, true);
    if (HasFatalFailure())
        return;

    QString failure;
    const QStringList ran = upgradeOlder(QStringLiteral("keltrix"), &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure;
    // Only the presence of these groups is checked, not their order, as the list mixes one-time
    // migrations with an index that migrationGroups would drop.
    for (const char* g : {"OReal_Amt in bSettle", "isToSettle in aIntegral", "Leaguer_Card in bSettle", "isFromClient in aIntegral",
                          "index IDX_AOUTMEMO_FIXNO"})
        EXPECT_TRUE(ran.contains(QLatin1String(g))) << g;
    for (const char* c : {"isToMemo", "isFromIn", "isToSettle", "isFromClient"})
        EXPECT_TRUE(hasColumn(db, QStringLiteral("aIntegral"), QLatin1String(c))) << c;
    for (const char* guard : {"OReal_Amt in bSettle", "Leaguer_Card in bSettle"})
        for (const schema::ColumnDef& c : schema::columnsAddedBy(schema::Dialect::Firebird, QLatin1String(guard)))
            EXPECT_TRUE(hasColumn(db, c.table, c.column)) << c.table << "." << c.column;
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME='IDX_AOUTMEMO_FIXNO'")), 1);
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from bSettle")), 2);

    expectValues(db, {
        // Repair fields of the header onto the line; an empty repair man is not copied.
        {"select Car_Type from aOutMemo where Order_ID=1", "轿车"},
        {"select Fix_No from aOutMemo where Order_ID=1", "F1"},
        {"select Work_Man from aOutMemo where Order_ID=1", "<null>"},
        // Settlements: the header's repair fields on every line, the amounts of the document's
        // first line on the settlement's first line only, the customer on every line.
        {"select Car_No from bSettle where RowNo=2", "浙A1"},
        {"select Fix_No from bSettle where RowNo=1", "F1"},
        {"select AmtMode_ID from bSettle where RowNo=2", "2"},
        {"select Work_Man from bSettle where RowNo=1", "<null>"},
        {"select OShould_Amt from bSettle where RowNo=1", "60"},
        {"select OReal_Amt from bSettle where RowNo=1", "50"},
        {"select OShould_Amt from bSettle where RowNo=2", "0"},
        {"select cast(Settle_Date as date) from bSettle where RowNo=2", "2020-01-05"},
        {"select Client_Name from bSettle where RowNo=2", "张三"},
        {"select Leaguer_Card from bSettle where RowNo=1", "V01"},
        {"select ClientType_Name from bSettle where RowNo=1", "会员"},
    });

    // Once only.
    ASSERT_TRUE(run(db, QStringLiteral("update bSettle set Client_Name=NULL, Fix_No=NULL where RowNo=1")));
    msgs.shown.clear();
    const QStringList again = upgradeOlder(QStringLiteral("keltrix"), &failure);
    ASSERT_TRUE(failure.isEmpty()) << failure;
    EXPECT_TRUE(migrationGroups(again).isEmpty()) << again.join(QLatin1Char(','));
    // Checked by name because migrationGroups does not keep index groups.
    EXPECT_FALSE(again.contains(QStringLiteral("index IDX_AOUTMEMO_FIXNO")));
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.texts().join(QLatin1Char('\n'));
    // Filling the settlements again would bring back 张三 and F1.
    expectValues(db, {
        {"select Client_Name from bSettle where RowNo=1", "<null>"},
        {"select Fix_No from bSettle where RowNo=1", "<null>"},
    });
}

// An installed database of an older program: every base table as it laid them, without the
// columns that the upgrade adds, two of them holding rows. The table step (with its column step)
// adds the columns and keeps the rows.
TEST(Migration, OlderTablesTakeTheColumnsTheUpgradeAddsWithDataKept)
{
    ScriptedMessages msgs;
    TestDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    ::Setup.ExeName = QStringLiteral("pradomi");
    // Only tables that belong to the edition are built, and the same list later drives the check
    // of every column.
    QStringList older;
    for (const QString& t : schema::baseTables(schema::Dialect::Firebird))
        if (schema::tableInEdition(t, QStringLiteral("pradomi")))
            older << t;
    // The columns an upgrade group adds, by table (upper case).
    QHash<QString, QStringList> guarded;
    // A column with a non-empty fbGuard is one that an upgrade group adds. Table and column names
    // are kept in upper case because the statements are searched in upper case too.
    for (const QString& t : older)
        for (const schema::ColumnDef& c : schema::columns(t))
            if (!c.fbGuard.isEmpty())
                guarded[t.toUpper()] << c.column.toUpper();
    QString error;
    for (const QString& st : schema::baseSchema(schema::Dialect::Firebird, QStringLiteral("pradomi"))) {
        // A copy for matching only, with line breaks and runs of blanks reduced to single blanks;
        // the statement that is executed comes from st itself.
        const QString head = st.simplified().toUpper();
        QString table;
        // Finds the table a statement creates, indexes or seeds. The bracket after the name keeps
        // a table from matching another whose name merely begins with the same letters. A
        // statement that fits no pattern leaves the name empty and is run unchanged.
        for (const QString& t : older)
            if (head.startsWith(QStringLiteral("CREATE TABLE ") + t.toUpper() + QStringLiteral(" ("))
                || head.contains(QStringLiteral(" ON ") + t.toUpper() + QStringLiteral(" ("))
                || head.startsWith(QStringLiteral("INSERT INTO ") + t.toUpper() + QStringLiteral(" ("))
                || head.startsWith(QStringLiteral("INSERT INTO ") + t.toUpper() + QStringLiteral("(")))
                table = t.toUpper();
        QString s = st;
        if (!table.isEmpty() && head.startsWith(QLatin1String("CREATE TABLE"))) {
            // One column a line: the table before any upgrade group touched it.
            QStringList lines = st.split(QLatin1Char('\n'));
            // The search starts at the second line, so the line with CREATE TABLE stays. Each
            // other line is judged by its first word: a line that begins with Birth_Cal goes when
            // aClient's list holds BIRTH_CAL, while a constraint line begins with another word and
            // stays.
            lines.erase(std::remove_if(lines.begin() + 1, lines.end(), [&](const QString& l) {
                            return guarded.value(table).contains(l.simplified().section(QLatin1Char(' '), 0, 0).toUpper());
                        }), lines.end());
            s = lines.join(QLatin1Char('\n'));
            // If the last line before the closing bracket was dropped, the line above it still
            // ends in a comma, which Firebird would reject. The pattern is tied to the end of the
            // statement, so commas elsewhere are not touched.
            s.replace(QRegularExpression(QStringLiteral(",\\s*\\)$")), QStringLiteral("\n)"));
        } else if (!table.isEmpty()) {
            // An index or seed row that names an added column belongs to a later program.
            bool later = false;
            // Whole words only: the underscore counts as a letter here, so a column name does not
            // match inside a longer name that contains it.
            for (const QString& c : guarded.value(table))
                later = later || head.contains(QRegularExpression(QStringLiteral("\\b") + c + QStringLiteral("\\b")));
            // The statement could not run, as the column it names was left out of the table above.
            if (later)
                continue;
        }
        ASSERT_TRUE(run(db, s, &error)) << error;
    }
    // Proves that the stripping worked. If these columns were already there, the test would pass
    // without the upgrade having added anything.
    ASSERT_FALSE(hasColumn(db, QStringLiteral("aClient"), QStringLiteral("Birth_Cal")));
    ASSERT_FALSE(hasColumn(db, QStringLiteral("aAuditor"), QStringLiteral("Back_Num")));
    const char* rows[] = {
        "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Tel, Leaguer_Card) values ('01', '01000001', '老客户', '123', 'V9')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num, Unit_Price, Batch_No) "
        "values ('01', 1, 'RK1', 'M1', 5, 2, 3.5, 'B1')",
    };
    for (const char* r : rows)
        ASSERT_TRUE(run(db, QString::fromUtf8(r), &error)) << error;

    // Runs the whole table step, unlike upgradeOlder, which picks two groups from it.
    ASSERT_TRUE(upgrade::UpgradeTablesFB()) << upgrade::lastFailure().text();

    int added = 0;
    for (const QString& t : older)
        for (const schema::ColumnDef& c : schema::columns(t)) {
            // The repair settlements' markers are keltrix's.
            const bool repair = c.column == QLatin1String("isToSettle") || c.column == QLatin1String("isFromClient");
            // Every column of the catalogue must now exist, those from the start as well as the
            // added ones, except the two markers of the repair edition, which must be absent.
            EXPECT_EQ(hasColumn(db, t, c.column), !repair) << t << "." << c.column << " (" << c.fbGuard << ")";
            added += c.fbGuard.isEmpty() ? 0 : 1;
        }
    // Makes sure that the loop met a good number of guarded columns; with the guards gone from the
    // catalogue nothing would have been stripped and the checks above would mean little.
    EXPECT_GT(added, 50);
    EXPECT_EQ(msgs.texts().count(QString::fromUtf8(kLongRunHint)), 1);
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from aClient")), 1);
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from aAuditor")), 1);
    // Joining with || gives NULL as soon as one part is NULL, so the first value covers three kept
    // columns at once. The numbers come from the row above: 5 in less 2 out leaves 3.
    expectValues(db, {
        {"select Client_Name || '|' || Tel || '|' || Leaguer_Card from aClient", "老客户|123|V9"},
        {"select In_Num - Out_Num from aAuditor", "3"},
        {"select Unit_Price from aAuditor", "3.5"},
        {"select Batch_No from aAuditor", "B1"},
        // The fills that go with the new columns.
        {"select Birth_Cal from aClient", "阳历"},
        {"select Back_Num from aAuditor", "0"},
        {"select Pre_RetailPrice from aAuditor", "0"},
    });
}

TEST(Migration, SqlServerTextTestsTheMarkersFromTheProgram)
{
    upgrade::Context ctx;
    ctx.dialect = schema::Dialect::MsSql;
    ctx.edition = QStringLiteral("pradomi");
    // With this option on, the copy of Hold_No must appear in the text; the Firebird tests leave
    // it off and expect NULL.
    ctx.optionsOn << QStringLiteral("ViewHold");
    const QList<upgrade::MsStatement> st = upgrade::renderMs(upgrade::UpgradeColumnsMSGroups(), ctx);
    // Gives the first statement of a group, or the end of the list if there is none. Each result
    // is therefore asserted before it is read.
    auto find = [&](const QString& group) {
        return std::find_if(st.begin(), st.end(), [&](const upgrade::MsStatement& s) { return s.group == group; });
    };
    const auto cols = find(QStringLiteral("sales-header columns"));
    ASSERT_NE(cols, st.end());
    // The query counts the marker column itself: 0 as long as the copies have not been completed,
    // 1 afterwards.
    EXPECT_EQ(cols->programTest, QStringLiteral("select count(*) from syscolumns where name = 'isToMemo' and id = object_id(N'[dbo].[aIntegral]')"));
    EXPECT_EQ(cols->message, QString::fromUtf8(kLongRunHint));
    EXPECT_TRUE(cols->text.contains(QStringLiteral("ALTER TABLE dbo.aOutMemo ADD Get_Days int")));
    // The copies follow in a statement of their own: a batch is compiled before its columns exist.
    const auto copies = find(QStringLiteral("isToMemo in aIntegral"));
    ASSERT_NE(copies, st.end());
    EXPECT_FALSE(copies->text.contains(QStringLiteral("ALTER TABLE dbo.aOutMemo")));
    // Only lines still without a number are filled, from a header whose number is not empty, so
    // neither an existing value nor an empty text gets in the way. "top 1" keeps the subquery to
    // one row even if a document has several headers.
    EXPECT_TRUE(copies->text.contains(QStringLiteral("update aOutMemo set Hold_No=(select top 1 i.Hold_No from aIntegral i where "
                                                     "i.ComUnit_ID=aOutMemo.ComUnit_ID and i.ScoreOutBase_No=aOutMemo.OutBase_No "
                                                     "and i.Hold_No<>'') where Hold_No is NULL")));
    EXPECT_FALSE(copies->text.contains(QStringLiteral("set Keep_Man=")));   // option off
    EXPECT_FALSE(copies->text.contains(QStringLiteral("set Car_Type=")));   // keltrix only
    // The count in front skips the update of all lines when no header carries such a number.
    EXPECT_TRUE(copies->text.contains(QStringLiteral("if (select count(*) from aIntegral where Pact_No<>'' ) <> 0\nupdate aOutMemo set Pact_No=")));
    // The marker has to be the last thing added. Placed earlier, it would already be there if a
    // copy after it failed, and the next upgrade would take the work as done.
    EXPECT_TRUE(copies->text.endsWith(QStringLiteral("ALTER TABLE dbo.aIntegral ADD isToMemo char(1)")));
    const auto lots = find(QStringLiteral("isFromIn in aIntegral"));
    ASSERT_NE(lots, st.end());
    EXPECT_TRUE(lots->text.contains(QStringLiteral("len(Client_ID)=8")));
    // The same rule for the second marker: it closes the text, after the customer and lot copies.
    EXPECT_TRUE(lots->text.endsWith(QStringLiteral("ALTER TABLE dbo.aIntegral ADD isFromIn char(1)")));
}

}  // namespace PRADOMI_TEST_FILE
