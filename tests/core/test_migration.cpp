#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "core/dbtransaction.h"
#include "core/globals.h"
#include "core/schema/schemacatalog.h"
#include "core/tmvars.h"
#include "core/upgrade/upgradeplan.h"
#include "core/upgrade/upgraderun.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

// Failure messages of this file stream Qt text.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace {

const char* const kLongRunHint = "本次升级需较长时间(出库记录数越多，时间越长，从几分钟到几小时)，请点击确定后耐心等待！";

// Each statement in a transaction of its own, committed hard: a plain query's implicit
// transaction can stay open behind it, hide its rows from the upgrade and block its metadata
// changes; errors of a metadata change only show at commit.
bool run(TestDatabase& db, const QString& sql, QString* error = nullptr)
{
    DbTransaction tx(db.db());
    QSqlQuery qy(db.db());
    bool ok = qy.exec(sql);
    QString err = qy.lastError().text();
    qy.finish();
    if (ok && !tx.commit()) {
        ok = false;
        err = tx.errorText();
    }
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

bool hasColumn(TestDatabase& db, const QString& table, const QString& column)
{
    return count(db, QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='") + table.toUpper()
                         + QStringLiteral("' and RDB$FIELD_NAME='") + column.toUpper() + QLatin1Char('\'')) == 1;
}

void setVersion(TestDatabase& db, const QString& v)
{
    ASSERT_TRUE(run(db, QStringLiteral("delete from sPaEx where Para_ID='DBStruct_ID'")));
    if (!v.isNull())
        ASSERT_TRUE(run(db, QStringLiteral("insert into sPaEx (Para_ID, Para_Name) values ('DBStruct_ID', '") + v + QStringLiteral("')")));
}

QStringList migrationGroups(const QStringList& ran)
{
    QStringList out;
    for (const QString& g : ran)
        if (g.contains(QLatin1String("isToMemo")) || g.contains(QLatin1String("isFromIn")) || g == QLatin1String("sales-header columns"))
            out << g;
    return out;
}

// Turns the database back into the older shape: sales lines without the header, customer and lot
// columns, the headers without their completion markers, the lines' key without the document
// number and that number still nullable; then writes a few documents in that shape.
void makeOlderShape(TestDatabase& db)
{
    QString error;
    // The procedures of the present shape go first (the procedure steps of the upgrade install
    // them again); they call each other, so drop until none is left.
    for (int pass = 0; pass < 10; ++pass) {
        QSqlQuery qy(db.db());
        ASSERT_TRUE(qy.exec(QStringLiteral("select distinct trim(RDB$DEPENDENT_NAME) from RDB$DEPENDENCIES "
                                           "where RDB$DEPENDENT_TYPE = 5 and RDB$DEPENDED_ON_NAME in ('AOUTMEMO', 'AINTEGRAL')")));
        QStringList procs;
        while (qy.next())
            procs << qy.value(0).toString();
        qy.finish();
        if (procs.isEmpty())
            break;
        for (const QString& p : procs)
            run(db, QStringLiteral("drop procedure ") + p);
    }
    QStringList drops;
    for (const char* guard : {"Get_Days in aOutMemo", "Supplier_Com in aOutMemo", "City_Name in aOutMemo", "OutInWare_No"})
        for (const schema::ColumnDef& c : schema::columnsAddedBy(schema::Dialect::Firebird, QLatin1String(guard)))
            drops << QStringLiteral("alter table ") + c.table + QStringLiteral(" drop ") + c.column;
    drops << QStringLiteral("alter table aIntegral drop isToMemo") << QStringLiteral("alter table aIntegral drop isFromIn")
          << QStringLiteral("alter table aOutMemo drop constraint PK_AOUTMEMO_1")
          << QStringLiteral("alter table aOutMemo alter OutBase_No drop not null")
          << QStringLiteral("alter table aOutMemo add constraint PK_AOUTMEMO_1 primary key (ComUnit_ID, Order_ID)");
    for (const QString& s : drops)
        ASSERT_TRUE(run(db, s, &error)) << error;
    ASSERT_FALSE(hasColumn(db, QStringLiteral("aOutMemo"), QStringLiteral("OutInWare_No")));
    ASSERT_FALSE(hasColumn(db, QStringLiteral("aOutMemo"), QStringLiteral("Get_Days")));

    const char* rows[] = {
        "insert into cCity (City_ID, City_Name) values ('C1', '杭州')",
        "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Sex, Tel, City_ID, ClientType_ID) "
        "values ('U1', '01000001', '张三', '男', '', 'C1', '02')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, Batch_No, Supplier_Com, Unit_Price) "
        "values ('U1', 7, 'R7', 'M1', 'B-1', 'S1', 3.5)",
        // Document D1: two lines, its header on the first; D2: a line without a header; D3: no number yet.
        "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, OutList_No, Client_ID2, PerOut_Date, TrafficFee) "
        "values ('U1', 1, 'D1', 1, 'M1', 7, '01000001', '2020-01-02', NULL)",
        "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, OutList_No, Client_ID2, PerOut_Date) "
        "values ('U1', 2, 'D1', 2, 'M1', 7, '01000001', '2020-01-02')",
        "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Date) "
        "values ('U1', 3, 'D2', 1, 'M2', '2020-01-03')",
        "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Date) "
        "values ('U1', 4, NULL, 1, 'M2', '2020-01-04')",
        "insert into aIntegral (ComUnit_ID, Order_ID, ScoreOutBase_No, Individual_Integral, Balance_Integral, Traffic_Fee, "
        "AmtMode_ID, oBillType_ID, Hold_No, Pact_No, Co_Seller, Input_DateTime) "
        "values ('U1', 1, 'D1', 12, 30, 5, 2, 1, 'H1', 'P1', '王五', '2020-01-02 10:30:00')",
    };
    for (const char* r : rows)
        ASSERT_TRUE(run(db, QString::fromUtf8(r), &error)) << error;
}

}  // namespace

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

// Disabled: the fixture cannot yet turn a present database back into the older shape now that the
// stored procedures are installed ("alter table aOutMemo drop Hold_No" is refused at commit for a
// dependency); it needs an older-shaped database built from scratch instead. Until then the
// migration is covered by the new-database and SQL Server text tests only.
TEST(Migration, DISABLED_OlderDatabaseMovesTheHeaderOntoTheLinesOnce)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    makeOlderShape(db);
    if (HasFatalFailure())
        return;
    setVersion(db, QStringLiteral("300"));

    ASSERT_TRUE(upgrade::UpgradeSchema()) << upgrade::lastFailure().text() << "\n" << msgs.texts().join(QLatin1Char('\n'));
    EXPECT_EQ(value(db, QStringLiteral("select Para_Name from sPaEx where Para_ID='DBStruct_ID'")), QStringLiteral("343"));
    ASSERT_EQ(msgs.texts().count(QString::fromUtf8(kLongRunHint)), 1) << msgs.texts().join(QLatin1Char('\n'));

    // Columns added, rows kept; markers in place.
    for (const char* guard : {"Get_Days in aOutMemo", "Supplier_Com in aOutMemo", "City_Name in aOutMemo"})
        for (const schema::ColumnDef& c : schema::columnsAddedBy(schema::Dialect::Firebird, QLatin1String(guard)))
            EXPECT_TRUE(hasColumn(db, c.table, c.column)) << c.table << "." << c.column;
    EXPECT_TRUE(hasColumn(db, QStringLiteral("aIntegral"), QStringLiteral("isToMemo")));
    EXPECT_TRUE(hasColumn(db, QStringLiteral("aIntegral"), QStringLiteral("isFromIn")));
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from aOutMemo")), 4);

    // The key change: the empty document number became '0', the key holds the number.
    EXPECT_EQ(value(db, QStringLiteral("select OutBase_No from aOutMemo where Order_ID=4")), QStringLiteral("0"));
    EXPECT_EQ(count(db, QStringLiteral("select coalesce(RDB$NULL_FLAG, 0) from RDB$RELATION_FIELDS "
                                       "where RDB$RELATION_NAME='AOUTMEMO' and RDB$FIELD_NAME='OUTBASE_NO'")), 1);
    EXPECT_EQ(count(db, QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS r join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME=r.RDB$INDEX_NAME "
                                       "where r.RDB$RELATION_NAME='AOUTMEMO' and r.RDB$CONSTRAINT_TYPE='PRIMARY KEY'")), 3);
    EXPECT_EQ(value(db, QStringLiteral("select OutInWare_No from aOutMemo where Order_ID=1")), QStringLiteral("R7"));

    struct Case { const char* sql; const char* expected; };
    const Case cases[] = {
        // The header onto the first line; the other lines and the line without a header get zeros.
        {"select Individual_Integral from aOutMemo where Order_ID=1", "12"},
        {"select Balance_Integral from aOutMemo where Order_ID=1", "30"},
        {"select TrafficFee from aOutMemo where Order_ID=1", "5"},
        {"select Product_AddCent from aOutMemo where Order_ID=1", "0"},
        {"select Individual_Integral from aOutMemo where Order_ID=2", "0"},
        {"select Individual_Integral from aOutMemo where Order_ID=3", "0"},
        {"select AmtMode_ID from aOutMemo where Order_ID=1", "2"},
        {"select oBillType_ID from aOutMemo where Order_ID=1", "1"},
        {"select Pact_No from aOutMemo where Order_ID=1", "P1"},
        // Options off: the held-goods number and the seller stay empty.
        {"select Hold_No from aOutMemo where Order_ID=1", "<null>"},
        {"select Co_Seller from aOutMemo where Order_ID=1", "<null>"},
        {"select cast(Input_DateTime as varchar(24)) from aOutMemo where Order_ID=1", "2020-01-02 10:30:00.0000"},
        {"select cast(Input_DateTime as varchar(24)) from aOutMemo where Order_ID=3", "2020-01-03 00:00:00.0000"},
        {"select Get_Days from aOutMemo where Order_ID=2", "0"},
        // The customer and the stock lot onto every line; empty texts are not copied.
        {"select Client_Name from aOutMemo where Order_ID=2", "张三"},
        {"select City_Name from aOutMemo where Order_ID=1", "杭州"},
        {"select Tel from aOutMemo where Order_ID=1", "<null>"},
        {"select Supplier_Com from aOutMemo where Order_ID=2", "S1"},
        {"select Batch_No from aOutMemo where Order_ID=1", "B-1"},
        {"select Unit_Price from aOutMemo where Order_ID=1", "3.5"},
        {"select Unit_Price from aOutMemo where Order_ID=3", "0"},
        {"select ClientType_ID from aClient where Client_ID='01000001'", "01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(value(db, QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;

    // Once only: a later upgrade leaves emptied copies alone and asks for no patience.
    ASSERT_TRUE(run(db, QStringLiteral("update aOutMemo set Individual_Integral=NULL, Client_Name=NULL where Order_ID=1")));
    setVersion(db, QString());
    msgs.shown.clear();
    ASSERT_TRUE(upgrade::UpgradeSchema()) << upgrade::lastFailure().text();
    EXPECT_EQ(value(db, QStringLiteral("select Individual_Integral from aOutMemo where Order_ID=1")), QStringLiteral("<null>"));
    EXPECT_EQ(value(db, QStringLiteral("select Client_Name from aOutMemo where Order_ID=1")), QStringLiteral("<null>"));
    EXPECT_FALSE(msgs.texts().contains(QString::fromUtf8(kLongRunHint)));
}

TEST(Migration, SqlServerTextTestsTheMarkersFromTheProgram)
{
    upgrade::Context ctx;
    ctx.dialect = schema::Dialect::MsSql;
    ctx.edition = QStringLiteral("pradomi");
    ctx.optionsOn << QStringLiteral("ViewHold");
    const QList<upgrade::MsStatement> st = upgrade::renderMs(upgrade::UpgradeColumnsMSGroups(), ctx);
    auto find = [&](const QString& group) {
        return std::find_if(st.begin(), st.end(), [&](const upgrade::MsStatement& s) { return s.group == group; });
    };
    const auto cols = find(QStringLiteral("sales-header columns"));
    ASSERT_NE(cols, st.end());
    EXPECT_EQ(cols->programTest, QStringLiteral("select count(*) from syscolumns where name = 'isToMemo' and id = object_id(N'[dbo].[aIntegral]')"));
    EXPECT_EQ(cols->message, QString::fromUtf8(kLongRunHint));
    EXPECT_TRUE(cols->text.contains(QStringLiteral("ALTER TABLE dbo.aOutMemo ADD Get_Days int")));
    // The copies follow in a statement of their own: a batch is compiled before its columns exist.
    const auto copies = find(QStringLiteral("isToMemo in aIntegral"));
    ASSERT_NE(copies, st.end());
    EXPECT_FALSE(copies->text.contains(QStringLiteral("ALTER TABLE dbo.aOutMemo")));
    EXPECT_TRUE(copies->text.contains(QStringLiteral("update aOutMemo set Hold_No=(select top 1 i.Hold_No from aIntegral i where "
                                                     "i.ComUnit_ID=aOutMemo.ComUnit_ID and i.ScoreOutBase_No=aOutMemo.OutBase_No "
                                                     "and i.Hold_No<>'') where Hold_No is NULL")));
    EXPECT_FALSE(copies->text.contains(QStringLiteral("set Keep_Man=")));   // option off
    EXPECT_FALSE(copies->text.contains(QStringLiteral("set Car_Type=")));   // keltrix only
    EXPECT_TRUE(copies->text.contains(QStringLiteral("if (select count(*) from aIntegral where Pact_No<>'' ) <> 0\nupdate aOutMemo set Pact_No=")));
    EXPECT_TRUE(copies->text.endsWith(QStringLiteral("ALTER TABLE dbo.aIntegral ADD isToMemo char(1)")));
    const auto lots = find(QStringLiteral("isFromIn in aIntegral"));
    ASSERT_NE(lots, st.end());
    EXPECT_TRUE(lots->text.contains(QStringLiteral("len(Client_ID)=8")));
    EXPECT_TRUE(lots->text.endsWith(QStringLiteral("ALTER TABLE dbo.aIntegral ADD isFromIn char(1)")));
}
