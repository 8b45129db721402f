/*
 * Runs the schema upgrade on real Firebird databases and reads the outcome back from the RDB$
 * system tables; the SQL Server chain is only rendered as text and compared with the catalogue. A
 * SchemaDatabase arrives already upgraded, so tests of older databases age it by hand: ddl() drops
 * or adds objects, setVersion() rewrites the DBStruct_ID row of sPaEx, and
 * upgrade::UpgradeSchema() then has to repair it. The lowered version is essential, since a stored
 * 355 or more makes the upgrade skip its work. ScriptedMessages records the message boxes, so a
 * test can also require that none appeared.
 */
#include <gtest/gtest.h>

#include "core/dbtransaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/tdm_f.h"
#include "core/schema/schemacatalog.h"
#include "core/msghost.h"
#include "core/tmvars_sql.h"
#include "core/upgrade/upgradeplan.h"
#include "core/upgrade/upgraderun.h"
#include "support/programfolder.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// The tables of the goods, stock-lot, code, system and base schema, present after an upgrade on
// every edition.
const char* const kTables[] = {
    "aMaterial", "cMaterialBigType", "cMidType", "cMaterialTinyType", "cMaterialUnit", "aMateGroup", "aMateSel",
    "aAuditor", "aStorePos", "aCheck", "aRemainNum", "aMateFlow",
    "cAmtMode", "ciBillType", "coBillType", "ciBizType", "coBizType", "cEarnType", "cPayType", "cCertifiType",
    "cMateKind", "cSelfDefKind", "cReagentType", "cTrafficMode", "cSupplyType", "cCardType", "cColor", "cBalanceMode",
    "sPaEx", "sPara", "sOperator", "sGroup", "sGroupPower", "sLog", "skLog", "sDebug", "cComUnit",
    "aOutMemo", "aIntegral", "aClient", "cSupplierCom", "cClientType", "aShouldGet", "aSupplierPay",
    "r_ShouldGet", "r_SupplierPay", "aCraft", "cCity", "cProvince", "cEduDegree", "cEnrollment", "cMetier",
    "cFamilyStructrue", "cFamilyMInclude", "cProductType",
};

// The sales, partner and staff, purchase and pre-sales, and finance tables.
const char* const kDocumentTables[] = {
    "aOutMemo", "aIntegral", "aOtherAmtMode", "aSaleInvoice", "aCardInAmt",
    "aClient", "cSupplierCom", "cClientType", "aStuff", "aClientVisit",
    "aIndent", "aReceipt", "aOutPrice", "aHold", "aPact", "aBuyInvoice",
    "aShouldGet", "aSupplierPay", "aComeAmt", "aGoAmt", "aCashFlow",
};

// The key columns the catalogue gives a table, from its create statement.
QStringList catalogueKey(schema::Dialect d, const QString& table)
{
    // value(0) yields an empty string when the catalogue has no statement for the table, and the
    // result is then an empty list, the same as for a table without a key.
    const QString create = schema::createTable(d, table).value(0);
    const int at = create.indexOf(QStringLiteral("PRIMARY KEY"));
    if (at < 0)
        return {};
    // The search starts at the key clause because earlier brackets belong to column types. From
    // "PRIMARY KEY (ComUnit_ID, List_No)" the text between the brackets is split at the comma and
    // becomes COMUNIT_ID and LIST_NO.
    const int open = create.indexOf(QLatin1Char('('), at);
    const int close = create.indexOf(QLatin1Char(')'), open);
    QStringList cols = create.mid(open + 1, close - open - 1).split(QLatin1Char(','));
    // Firebird stores unquoted names in upper case, so the columns are folded the same way to
    // compare equal with what the system tables return.
    for (QString& c : cols)
        c = c.trimmed().toUpper();
    return cols;
}


// The name is folded to upper case because Firebird stores unquoted names that way: sDebug is
// looked up as SDEBUG. It is pasted between quotes, so it must not contain one itself.
bool tableExists(TestDatabase& db, const QString& t)
{
    return db.number(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME='") + t.toUpper()
                     + QLatin1Char('\'')) == 1;
}

// Every user column with its type, every index and every row count: what a repeated upgrade must
// leave as it was.
QStringList catalogueDump(TestDatabase& db)
{
    QStringList out;
    QSqlQuery qy(db.db());
    // The names are trimmed because the system tables pad them with blanks, and a null flag that
    // is missing is read as 0, so a nullable column looks the same however it is stored. The fixed
    // sort order lets two dumps be compared line by line.
    qy.exec(QStringLiteral(
        "select trim(rf.RDB$RELATION_NAME), trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$FIELD_LENGTH, "
        "coalesce(rf.RDB$NULL_FLAG, 0), rf.RDB$FIELD_POSITION from RDB$RELATION_FIELDS rf "
        "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "where coalesce(rf.RDB$SYSTEM_FLAG, 0) = 0 order by 1, 2"));
    while (qy.next()) {
        QStringList row;
        for (int i = 0; i < qy.record().count(); ++i)
            row << qy.value(i).toString();
        out << row.join(QLatin1Char('|'));
    }
    // The join gives one line for each column of an index, so an index that gains or loses a
    // column changes the dump as much as one that appears or disappears.
    qy.exec(QStringLiteral("select trim(i.RDB$INDEX_NAME), trim(i.RDB$RELATION_NAME), trim(s.RDB$FIELD_NAME) "
                           "from RDB$INDICES i join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
                           "where coalesce(i.RDB$SYSTEM_FLAG, 0) = 0 order by 1, 3"));
    while (qy.next())
        out << QStringLiteral("index|") + qy.value(0).toString() + QLatin1Char('|') + qy.value(1).toString()
                   + QLatin1Char('|') + qy.value(2).toString();
    // The table names are collected first and the cursor closed before the counting, since
    // db.number() runs a query of its own for each table. The test on RDB$VIEW_BLR leaves views
    // out.
    QStringList tables;
    qy.exec(QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 "
                           "and RDB$VIEW_BLR is null order by 1"));
    while (qy.next())
        tables << qy.value(0).toString();
    qy.finish();
    for (const QString& t : tables)
        out << QStringLiteral("rows|") + t + QLatin1Char('|')
                   + QString::number(db.number(QStringLiteral("select count(*) from ") + t));
    return out;
}

// Each statement in a transaction of its own, committed hard: a plain query's implicit
// transaction can stay open behind it and block later metadata changes.
bool ddl(TestDatabase& db, const QString& sql)
{
    // A failed statement returns before the commit. After a successful one the query is finished
    // first, so that no open statement stands in the way of the commit.
    DbTransaction tx(db.db());
    QSqlQuery qy(db.db());
    if (!qy.exec(sql))
        return false;
    qy.finish();
    return tx.commit();
}

// Deleting before inserting leaves one stamp row whatever was there before. A null string stops
// after the delete and leaves the database unstamped; an empty but non-null one would store an
// empty value. The function returns void because ASSERT needs it, and a failed ASSERT leaves only
// this function, not the calling test.
void setVersion(TestDatabase& db, const QString& v)
{
    ASSERT_TRUE(ddl(db, QStringLiteral("delete from sPaEx where Para_ID='DBStruct_ID'")));
    if (!v.isNull())
        ASSERT_TRUE(ddl(db, QStringLiteral("insert into sPaEx (Para_ID, Para_Name) values ('DBStruct_ID', '") + v
                            + QStringLiteral("')")));
}

// Gives a null string when there is no stamp row, which is how an unstamped database differs from
// one holding a value.
QString version(TestDatabase& db)
{
    QSqlQuery qy(db.db());
    qy.exec(QStringLiteral("select Para_Name from sPaEx where Para_ID='DBStruct_ID'"));
    return qy.next() ? qy.value(0).toString().trimmed() : QString();
}


}  // namespace

TEST(Upgrade, FreshDatabaseReachesTheStructureVersionWithEveryTableAndSeedRow)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    EXPECT_EQ(version(db), QStringLiteral("355"));
    for (const char* t : kTables)
        EXPECT_TRUE(tableExists(db, QLatin1String(t))) << t;

    // The document tables, each whole: every column of the catalogue and its key, in key order.
    for (const char* t : kDocumentTables) {
        // A missing table ends the test here, so the column and key checks below always speak of a
        // table that exists.
        const QString table = QLatin1String(t);
        ASSERT_TRUE(tableExists(db, table)) << t;
        for (const schema::ColumnDef& c : schema::columns(table))
            EXPECT_EQ(db.number(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='")
                                + table.toUpper() + QStringLiteral("' and RDB$FIELD_NAME='") + c.column.toUpper()
                                + QLatin1Char('\'')), 1) << t << "." << c.column;
        // The old headers and the two installed finance journals have none.
        const QStringList key = catalogueKey(schema::Dialect::Firebird, table);
        // The comparison works in both directions: a keyed table whose key vanished from the
        // catalogue fails as well as a keyless one that gained a key. Without it, two empty lists
        // would satisfy the key comparison below.
        const bool keyless = table == QLatin1String("aIntegral") || table == QLatin1String("aShouldGet")
            || table == QLatin1String("aSupplierPay");
        EXPECT_EQ(key.isEmpty(), keyless) << t;
        QSqlQuery qy(db.db());
        // A primary key is held by an index, so the constraint leads to the index name and that to
        // its columns. Sorting by field position keeps the key order, which the list comparison
        // below depends on.
        ASSERT_TRUE(qy.exec(QStringLiteral(
            "select trim(s.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS r join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = r.RDB$INDEX_NAME "
            "where r.RDB$RELATION_NAME = '") + table.toUpper() + QStringLiteral("' and r.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' order by s.RDB$FIELD_POSITION")));
        QStringList held;
        while (qy.next())
            held << qy.value(0).toString();
        EXPECT_EQ(held, key) << t;
    }

    struct Seed { const char* sql; long long rows; };
    // The counts are exact, so a seed row inserted twice fails just like a missing one. Where a
    // table may hold other rows, the condition names the ones meant: ids 0 and -1 in cAmtMode must
    // give 2.
    const Seed seeds[] = {
        {"select count(*) from cAmtMode where AmtMode_ID in (0, -1)", 2},
        {"select count(*) from cCertifiType", 3},
        {"select count(*) from cSelfDefKind", 5},
        {"select count(*) from cMateKind", 11},
        {"select count(*) from cMediKind", 23},
        {"select count(*) from cEarnType where EarnType_ID = 0", 1},
        {"select count(*) from cPayType where PayType_ID = 0", 1},
        {"select count(*) from coBillType where oBillType_ID = 2 and oBillType_Name = '库间调拨单'", 1},
        {"select count(*) from aMaterial where Material_ID in ('FW000000', 'FW000001', 'FW000002')", 3},
        {"select count(*) from cMaterialBigType where MaterialBigType_ID = 'FW'", 1},
        {"select count(*) from sOperator where upper(Operator_ID) = 'ADMIN'", 1},
    };
    // The statements are read as UTF-8 because one of them compares a Chinese name.
    for (const Seed& s : seeds)
        EXPECT_EQ(db.number(QString::fromUtf8(s.sql)), s.rows) << s.sql;

    // The key of the stock lots holds the stock-in number, which can no longer be empty.
    EXPECT_EQ(db.number(QStringLiteral(
                  "select count(*) from RDB$RELATION_CONSTRAINTS r join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = r.RDB$INDEX_NAME "
                  "where r.RDB$RELATION_NAME = 'AAUDITOR' and r.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")),
              3);
    // RDB$NULL_FLAG is 1 for a NOT NULL column and null for one that allows nulls, so coalesce
    // turns the second case into 0 and the check fails on it.
    EXPECT_EQ(db.number(QStringLiteral("select coalesce(RDB$NULL_FLAG, 0) from RDB$RELATION_FIELDS "
                                       "where RDB$RELATION_NAME = 'AAUDITOR' and RDB$FIELD_NAME = 'INWARE_NO'")),
              1);
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST(Upgrade, SecondRunChangesNothing)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    // The dump is the reference for the end of the test. The size check below it guards against a
    // dump that came back empty through a failed query, since two empty dumps would compare equal.
    const QStringList before = catalogueDump(db);
    ASSERT_GT(before.size(), 100);

    // The version-driven run skips everything; the command on request runs every group again.
    EXPECT_TRUE(upgrade::UpgradeSchema());
    // The answer is queued before the call because the command on request asks for confirmation
    // while it is running.
    msgs.answer(IDYES);
    upgrade::UpgradeSchemaOnRequest();
    EXPECT_FALSE(upgrade::lastFailure().failed()) << upgrade::lastFailure().text();
    ASSERT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(msgs.last(), QStringLiteral("结构升级成功！"));

    // Even with the stamp removed the whole chain finds everything in place.
    setVersion(db, QString());
    // The dump also counts the rows of sPaEx, so the deleted stamp must have been written back,
    // and only once, for the last comparison to hold.
    EXPECT_TRUE(upgrade::UpgradeSchema());
    EXPECT_EQ(version(db), QStringLiteral("355"));
    EXPECT_EQ(catalogueDump(db), before);
}

// The dropped sDebug table serves as the probe: a chain that ran would create it again, so its
// absence afterwards shows that nothing ran.
TEST(Upgrade, StoredVersionAtOrAboveRunsNothing)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    for (const char* v : {"355", "400"}) {
        // In the first pass the drop succeeds. In the second the table is still gone, because
        // nothing restored it, so the drop fails and the second half of the condition accepts
        // that.
        ASSERT_TRUE(ddl(db, QStringLiteral("drop table sDebug")) || !tableExists(db, QStringLiteral("sDebug")));
        setVersion(db, QLatin1String(v));
        EXPECT_TRUE(upgrade::UpgradeSchema()) << v;
        EXPECT_FALSE(tableExists(db, QStringLiteral("sDebug"))) << v;
        // A higher stamp must survive as well: 400 stays 400 and is not lowered to 355.
        EXPECT_EQ(version(db), QLatin1String(v));
    }
    // Text that is no number counts as version 0: the chain runs and restores the table.
    setVersion(db, QStringLiteral("abc"));
    EXPECT_TRUE(upgrade::UpgradeSchema());
    EXPECT_TRUE(tableExists(db, QStringLiteral("sDebug")));
    EXPECT_EQ(version(db), QStringLiteral("355"));
}

// A database made before the catalogue's category index gets it from the upgrade.
TEST(Upgrade, OlderDatabaseGetsTheGoodsCategoryIndex)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    // The count is taken before the drop to show that the index really existed, and again after
    // the upgrade to show that it came back.
    const QString index = QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME='IDX_AMATERIAL_TYPE'");
    ASSERT_EQ(db.number(index), 1);
    ASSERT_TRUE(ddl(db, QStringLiteral("drop index IDX_AMATERIAL_TYPE")));
    // Any version below the step that brings the index would do; without lowering the stamp the
    // upgrade would skip the chain and the index would stay missing.
    setVersion(db, QStringLiteral("300"));
    EXPECT_TRUE(upgrade::UpgradeSchema()) << upgrade::lastFailure().text();
    EXPECT_EQ(db.number(index), 1);
    // An index has one segment row for each column, so 2 confirms its shape and not just its name.
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME='IDX_AMATERIAL_TYPE'")), 2);
}

// A database of version 352 gets the indexes the money reports read a unit's period through.
TEST(Upgrade, Version352GetsTheMoneyReportIndexes)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    // Both indexes are dropped before the stamp is set back, which gives the state of a database
    // that stopped at 352.
    const QStringList indexes{QStringLiteral("IDX_ASHOULDGET_GETDATE"), QStringLiteral("IDX_ASUPPLIERPAY_PAYDATE")};
    for (const QString& i : indexes)
        ASSERT_TRUE(ddl(db, QStringLiteral("drop index ") + i)) << qPrintable(i);
    setVersion(db, QStringLiteral("352"));
    EXPECT_TRUE(upgrade::UpgradeSchema()) << upgrade::lastFailure().text();
    // One count covers two questions: a missing index has 0 segments and one with the wrong number
    // of columns has something other than 2.
    for (const QString& i : indexes)
        EXPECT_EQ(db.number(QStringLiteral("select count(*) from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME='%1'").arg(i)), 2)
            << qPrintable(i);
    EXPECT_EQ(version(db), QStringLiteral("355"));
}

// A database of version 353 loses the client index of the sales lines, whose two columns lead the
// customer-and-seller index that stays; a new database never holds it.
TEST(Upgrade, Version353DropsTheClientIndexTheSellerIndexCovers)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    const QString count = QStringLiteral("select count(*) from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME='%1'");
    // This check comes before the index is made by hand, so it tests the new database alone.
    EXPECT_EQ(db.number(count.arg(QStringLiteral("IDX_AOUTMEMO_CLIENT"))), 0);
    // The index is created here because a database built today lacks it; without this line the
    // upgrade would have nothing to drop and the check for 0 would prove nothing.
    ASSERT_TRUE(ddl(db, QStringLiteral("create index IDX_AOUTMEMO_CLIENT on aOutMemo (ComUnit_ID, Client_ID2)")));
    setVersion(db, QStringLiteral("353"));
    EXPECT_TRUE(upgrade::UpgradeSchema()) << upgrade::lastFailure().text();
    EXPECT_EQ(db.number(count.arg(QStringLiteral("IDX_AOUTMEMO_CLIENT"))), 0);
    // The wider index must come through untouched, with all 3 of its columns, when the narrower
    // one is dropped.
    EXPECT_EQ(db.number(count.arg(QStringLiteral("IDX_AOUTMEMO_CLIENTSELLER"))), 3);
    EXPECT_EQ(version(db), QStringLiteral("355"));
}

// The sales lines' indexes by repair order and by case record are the repair edition's and the
// medicine editions' alone: a new database of another edition never holds them, and one of
// version 354 loses them; the editions that read by them keep them.
TEST(Upgrade, Version354KeepsTheRepairAndCaseRecordIndexesInTheirEditionsAlone)
{
    // The numbers are the segment counts expected both in a new database and after the upgrade: 2
    // where the edition keeps the index, 0 where it must not have it. zomaru has 0 for both and so
    // loses both.
    const struct {
        const char* edition;
        long long fix;      // segments of the index by repair order
        long long recMedi;  // and by case record
    } cases[] = {{"pradomi", 0, 2}, {"zomaru", 0, 0}, {"keltrix", 2, 0}};
    const QString count = QStringLiteral("select count(*) from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME='%1'");
    for (const auto& c : cases) {
        ScriptedMessages msgs;
        SchemaDatabase db{QLatin1String(c.edition)};
        ASSERT_TRUE(db.ok()) << c.edition << ": " << db.error();
        const std::pair<QString, long long> indexes[] = {{QStringLiteral("IDX_AOUTMEMO_FIX"), c.fix},
                                                         {QStringLiteral("IDX_AOUTMEMO_RECMEDI"), c.recMedi}};
        for (const auto& [index, segments] : indexes) {
            EXPECT_EQ(db.number(count.arg(index)), segments) << c.edition << " " << qPrintable(index);
            // An index the edition should not have is added by hand, so before the upgrade each
            // database holds both. For pradomi that means creating the repair index, which must go
            // again, while the case record index is already there and must stay. The ending of the
            // index name picks its second column.
            if (segments == 0)
                ASSERT_TRUE(ddl(db, QStringLiteral("create index %1 on aOutMemo (ComUnit_ID, %2)")
                                        .arg(index, index.endsWith(QLatin1String("FIX")) ? QStringLiteral("Fix_No")
                                                                                           : QStringLiteral("RecMedi_No"))))
                    << c.edition;
        }
        // Only now is the stamp lowered; the second loop then applies the same expected counts as
        // the first, this time to what the upgrade left.
        setVersion(db, QStringLiteral("354"));
        EXPECT_TRUE(upgrade::UpgradeSchema()) << c.edition << ": " << upgrade::lastFailure().text();
        for (const auto& [index, segments] : indexes)
            EXPECT_EQ(db.number(count.arg(index)), segments) << c.edition << " " << qPrintable(index);
        EXPECT_EQ(version(db), QStringLiteral("355")) << c.edition;
    }
}

// A failure must leave the old stamp in place, since the stamp is what makes the next start run
// the chain again. Once the cause is removed, the same call has to finish the work from wherever
// it stopped.
TEST(Upgrade, FailingStepKeepsTheVersionReportsWhereAndRerunsCleanly)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    setVersion(db, QStringLiteral("300"));
    // An older database: a stock lot with empty price and return columns, and a trigger that
    // refuses every update of the stock lots.
    ASSERT_TRUE(ddl(db, QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No) values ('01', 1, 'R1')")));
    // The exception must exist before the trigger that raises it. The trigger fires once for each
    // updated row, which is why a stock lot was inserted first: an update that touches no row
    // would not fail.
    ASSERT_TRUE(ddl(db, QStringLiteral("create exception E_NO_UPDATE 'no update'")));
    ASSERT_TRUE(ddl(db, QStringLiteral("create trigger T_NO_UPDATE for aAuditor before update as begin exception E_NO_UPDATE; end")));

    EXPECT_FALSE(upgrade::UpgradeSchema());
    EXPECT_EQ(version(db), QStringLiteral("300"));
    // The failure names the place at three levels: the step, the group within it and the statement
    // that was refused.
    const upgrade::Failure& f = upgrade::lastFailure();
    EXPECT_EQ(f.step, QStringLiteral("TDM_F.UpgradeTablesFB"));
    EXPECT_EQ(f.group, QStringLiteral("Pre_RetailPrice fills"));
    EXPECT_TRUE(f.statement.startsWith(QStringLiteral("update aAuditor set Pre_RetailPrice=0"))) << f.statement;
    EXPECT_FALSE(msgs.shown.isEmpty());  // the executor's error box

    // With the trigger gone the update can go through, and the stamp of 300 that was kept makes
    // the chain run again.
    ASSERT_TRUE(ddl(db, QStringLiteral("drop trigger T_NO_UPDATE")));
    EXPECT_TRUE(upgrade::UpgradeSchema()) << upgrade::lastFailure().text();
    EXPECT_EQ(version(db), QStringLiteral("355"));
    // A comparison with null is never true in SQL, so the count of 1 shows that all three columns
    // of the inserted lot were really filled with 0.
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from aAuditor where Back_Num = 0 and Pre_RetailPrice = 0 and Pre_JobPrice = 0")), 1);
}

TEST(Upgrade, EditionRules)
{
    // The fields vary independently: sorvane has the medicine kinds but no service goods, and
    // keltrix has the cMateKind table but no rows in it.
    struct Case {
        const char* edition;
        bool mediKind;
        long long mateKindRows;
        long long serviceGoods;
    };
    const Case cases[] = {
        {"pradomi", true, 11, 3},
        {"sorvane", true, 11, 0},
        {"keltrix", false, 0, 0},
    };
    for (const Case& c : cases) {
        ScriptedMessages msgs;
        SchemaDatabase db{QLatin1String(c.edition)};
        ASSERT_TRUE(db.ok()) << c.edition << ": " << db.error();
        EXPECT_EQ(version(db), QStringLiteral("355")) << c.edition;
        // The existence is compared with the expected flag, so a table that should be absent, as
        // on keltrix, fails the test when it is present.
        EXPECT_EQ(tableExists(db, QStringLiteral("cMediKind")), c.mediKind) << c.edition;
        EXPECT_TRUE(tableExists(db, QStringLiteral("cMateKind"))) << c.edition;
        EXPECT_EQ(db.number(QStringLiteral("select count(*) from cMateKind")), c.mateKindRows) << c.edition;
        EXPECT_EQ(db.number(QStringLiteral("select count(*) from aMaterial where Material_ID starting with 'FW'")),
                  c.serviceGoods) << c.edition;
    }
}

// No database is opened: the groups are rendered to statements and searched for the expected text.
// That text is taken from the catalogue functions where possible, so a changed table definition
// does not need a change here, but a group that no longer renders it fails.
TEST(Upgrade, SqlServerChainAsText)
{
    upgrade::Context ctx;
    ctx.dialect = schema::Dialect::MsSql;
    ctx.edition = QStringLiteral("pradomi");
    ctx.logDate = QStringLiteral("2024-05-06");
    // The lists are joined in running order, base tables first, then the table groups before the
    // columns, the columns, and the groups after them.
    QList<upgrade::Group> all = upgrade::CreateTablesMSGroups();
    all += upgrade::UpgradeTablesMSGroupsBefore();
    all += upgrade::UpgradeColumnsMSGroups();
    all += upgrade::UpgradeTablesMSGroupsAfter();
    const QList<upgrade::MsStatement> st = upgrade::renderMs(all, ctx);
    QString text;
    // The separator keeps an expected text from being matched across the end of one statement and
    // the start of the next.
    for (const upgrade::MsStatement& s : st)
        text += s.text + QStringLiteral("\n--\n");

    // Every table the SQL Server upgrade creates in these areas: created under its existence test.
    const char* created[] = {"cSupplyType", "cCardType", "aRemainNum", "cTrafficMode", "cMidType", "ciBillType",
                             "coBillType", "ciBizType", "coBizType", "cReagentType", "sPaEx", "cAmtMode", "aCheck",
                             "cEarnType", "cPayType", "sGroup", "sGroupPower", "aStorePos", "cColor",
                             "cCertifiType", "aMateFlow", "sDebug", "aMateSel", "sLog", "skLog", "cMateKind",
                             "cSelfDefKind", "cMediKind", "cBalanceMode", "aMateGroup",
                             "aIndent", "aOutPrice", "aStuff", "aCardInAmt", "aOtherAmtMode", "aClientVisit",
                             "aSaleInvoice", "aBuyInvoice", "aCashFlow", "aGoAmt", "aComeAmt", "aReceipt",
                             "aHold", "aPact"};
    for (const char* t : created) {
        const QString table = QLatin1String(t);
        const QStringList ddl = schema::createTable(schema::Dialect::MsSql, table);
        // An empty list would make first() invalid, so a table unknown to the catalogue ends the
        // test here.
        ASSERT_FALSE(ddl.isEmpty()) << t;
        EXPECT_TRUE(text.contains(ddl.first())) << t;
        for (const QString& seed : schema::seedRows(schema::Dialect::MsSql, table, ctx.edition))
            EXPECT_TRUE(text.contains(seed)) << t << ": " << seed;
    }
    // Tables of their own group are created under their existence test.
    for (const char* t : {"cSupplyType", "cCardType", "aRemainNum", "ciBillType", "sPaEx", "cAmtMode", "aCheck",
                          "cEarnType", "sGroupPower", "aStorePos", "cColor", "cCertifiType", "aMateFlow", "sLog",
                          "skLog", "cMateKind", "cSelfDefKind", "cMediKind", "aIndent", "aOutPrice", "aStuff",
                          "aSaleInvoice", "aCashFlow", "aGoAmt", "aComeAmt", "aReceipt",
                          // created by column groups: each under a test of its own, since on a new
                          // database the group's column already stands in another table
                          "aHold", "aPact", "cBalanceMode", "aMateGroup"})
        EXPECT_TRUE(text.contains(QStringLiteral("if not exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[")
                                  + QLatin1String(t) + QStringLiteral("]') and OBJECTPROPERTY(id, N'IsUserTable') = 1)\nbegin\n")
                                  + schema::createTable(schema::Dialect::MsSql, QLatin1String(t)).first()))
            << t;
    // Batches: the first upgrade batch is one statement that opens with the certificate types.
    const auto batch1 = std::find_if(st.begin(), st.end(), [](const upgrade::MsStatement& s) {
        // A batch goes by the name of the group that opens it, so it is found through cCertifiType
        // although it also contains the statements of other groups, such as skLog.
        return s.group == QStringLiteral("table cCertifiType");
    });
    // The iterator is dereferenced below, so a batch that was not found must end the test first.
    ASSERT_NE(batch1, st.end());
    EXPECT_TRUE(batch1->text.contains(QStringLiteral("[dbo].[skLog]")));
    EXPECT_TRUE(batch1->text.contains(QStringLiteral("alter table aAuditor add constraint PK_aAuditor primary key clustered (ComUnit_ID, List_No, InWare_No)")));

    // sLog loses its identity by a rebuild, never by a catalogue update.
    EXPECT_FALSE(text.contains(QStringLiteral("allow update")));
    const auto slog = std::find_if(st.begin(), st.end(), [](const upgrade::MsStatement& s) {
        return s.group == QStringLiteral("sLog identity");
    });
    ASSERT_NE(slog, st.end());
    // The condition is held apart from the statement text, in programTest, so it is checked there
    // and not in the joined text. The rebuild renames the old table and copies its four columns
    // back from sLog_Old.
    EXPECT_EQ(slog->programTest, QStringLiteral("select count(*) from syscolumns where id=object_id('sLog') and colstat=1"));
    EXPECT_TRUE(slog->text.contains(QStringLiteral("exec sp_rename 'sLog', 'sLog_Old'")));
    EXPECT_TRUE(slog->text.contains(QStringLiteral("select LogID,Opr_Date,Operator_Name,Opr_Text from sLog_Old")));

    // Business date pasted quoted; pradomi service goods present; groups of later areas absent.
    EXPECT_TRUE(text.contains(QStringLiteral("update aMaterial set mtInput_Date='2024-05-06' where mtInput_Date is NULL")));
    EXPECT_TRUE(text.contains(QStringLiteral("'FW000000', '挂号费'")));
    // Clinic tables for the medicine editions, repair tables for keltrix.
    EXPECT_TRUE(text.contains(schema::createTable(schema::Dialect::MsSql, QStringLiteral("gRecHis")).first()));
    EXPECT_FALSE(text.contains(QStringLiteral("CREATE TABLE dbo.bSettle (")));
    // The column is both dropped and added again, so both statements must be present.
    EXPECT_TRUE(text.contains(QStringLiteral("alter table gMediCare drop column RowNo")));
    EXPECT_TRUE(text.contains(QStringLiteral("alter table gMediCare add RowNo int")));

    // Both key changes of the document tables, and the column additions the new tables bring,
    // each only where its table stands.
    for (const char* k : {"alter table aOutMemo add constraint PK_aOutMemo primary key clustered (ComUnit_ID, Order_ID, OutBase_No)",
                          "alter table aSaleInvoice add constraint PK_aSaleInvoice primary key clustered (ComUnit_ID, Order_ID, RowNo, OutBase_No)"})
        EXPECT_TRUE(batch1->text.contains(QLatin1String(k))) << k;
    struct Added { const char* table; const char* column; };
    for (const Added& a : {Added{"aHold", "StorePos_ID"}, Added{"aIndent", "StorePos_ID"}, Added{"aShouldGet", "ComeNo"},
                           Added{"aAuditor", "Receipt_No"}, Added{"aAuditor", "InvoiceState"}}) {
        // The definition is looked up in the catalogue and handed to addColumnSql, so the expected
        // text follows the column's type and default without repeating them here.
        const QList<schema::ColumnDef> cols = schema::columns(QLatin1String(a.table));
        const auto c = std::find_if(cols.begin(), cols.end(), [&](const schema::ColumnDef& x) { return x.column == QLatin1String(a.column); });
        ASSERT_NE(c, cols.end()) << a.table << "." << a.column;
        // The guard has two parts in this order: the table must exist, and the column must not.
        // For aHold and StorePos_ID the addition therefore does nothing on a database without
        // aHold or on one that already has the column.
        EXPECT_TRUE(text.contains(QStringLiteral("if object_id(N'[dbo].[") + QLatin1String(a.table)
                                  + QStringLiteral("]') is not null and (select count(*) from syscolumns where name = '")
                                  + QLatin1String(a.column) + QStringLiteral("' and id = object_id(N'[dbo].[") + QLatin1String(a.table)
                                  + QStringLiteral("]')) = 0 ") + schema::addColumnSql(schema::Dialect::MsSql, *c)))
            << a.table << "." << a.column;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("update aOutMemo set OutInWare_No=(select top 1 InWare_No from aAuditor a")));

    // The same group list is rendered a second time. The edition enters through ctx at rendering,
    // not when the groups are built, so one list serves every edition.
    ctx.edition = QStringLiteral("keltrix");
    QString keltrix;
    for (const upgrade::MsStatement& s : upgrade::renderMs(all, ctx))
        keltrix += s.text;
    EXPECT_FALSE(keltrix.contains(QStringLiteral("'FW000000'")));
    EXPECT_FALSE(keltrix.contains(QStringLiteral("[dbo].[cMediKind]")));
    EXPECT_FALSE(keltrix.contains(QStringLiteral("CREATE TABLE dbo.gRecHis (")));
    // bSettle was required to be absent for pradomi above; here the same table must be present,
    // which shows that the choice follows the edition.
    for (const char* t : {"bCarFix", "bCarSubFix", "bSettle", "bCarPre", "cFixMode"})
        EXPECT_TRUE(keltrix.contains(schema::createTable(schema::Dialect::MsSql, QLatin1String(t)).first())) << t;
}

TEST(Upgrade, LaterAreasKeepTheirPlaceAsVisibleEntries)
{
    // Each case keeps its own copy of the group list, so the iterator found below stays valid
    // while the case is checked.
    struct Case { QList<upgrade::Group> groups; const char* name; upgrade::Area area; };
    const Case cases[] = {
        {upgrade::UpgradeTablesFBGroups(), "table aSaleInvoice", upgrade::Area::None},
        {upgrade::UpgradeTablesFBGroups(), "table rInvoiceNum", upgrade::Area::None},
        {upgrade::UpgradeTablesFBGroups(), "table gRecHis", upgrade::Area::None},
        {upgrade::UpgradeColumnsFBGroups(), "isToMemo in aIntegral", upgrade::Area::None},
        {upgrade::UpgradeColumnsFBGroups(), "OReal_Amt in bSettle", upgrade::Area::None},
        {upgrade::CreateTablesMSGroups(), "table aIndent", upgrade::Area::None},
        {upgrade::CreateTablesMSGroups(), "table rStatTmp", upgrade::Area::None},
        {upgrade::UpgradeTablesMSGroupsAfter(), "Client_Prize", upgrade::Area::None},
        {upgrade::UpgradeTablesMSGroupsAfter(), "Settle_Num", upgrade::Area::None},
    };
    for (const Case& c : cases) {
        const auto it = std::find_if(c.groups.begin(), c.groups.end(),
                                     [&](const upgrade::Group& g) { return g.name == QLatin1String(c.name); });
        ASSERT_NE(it, c.groups.end()) << c.name;
        // All the cases expect Area::None, so an entry must be found under its name and must not
        // be marked for a later area.
        EXPECT_EQ(it->later, c.area) << c.name;
    }
    // Order kept: the certificate types come before the goods-flow records, the stock-lot key
    // change after the invoices, the indexes after the code tables.
    QStringList names;
    // Only the names are collected, because the checks below compare positions in the list: a
    // smaller index means the group runs earlier, which matters where one step builds on another.
    for (const upgrade::Group& g : upgrade::UpgradeTablesFBGroups())
        names << g.name;
    EXPECT_LT(names.indexOf(QStringLiteral("table cCertifiType")), names.indexOf(QStringLiteral("table aMateFlow")));
    EXPECT_LT(names.indexOf(QStringLiteral("table aBuyInvoice")), names.indexOf(QStringLiteral("OutInWare_No")));
    EXPECT_LT(names.indexOf(QStringLiteral("table cSelfDefKind")), names.indexOf(QStringLiteral("index IDX_AMATERIAL1")));
}

TEST(Upgrade, NewDatabaseFileGetsTheBaseSchemaThenTheDataModuleUpgradesIt)
{
    // The folder is declared before the data module, so the module is destroyed first and the
    // folder outlives the database opened in it.
    TempProgramFolder folder;
    ScriptedMessages msgs;
    TDM_F dm;  // creates Data/pradomi.fdb and connects
    ASSERT_TRUE(TMVarsSql::Connection().isOpen()) << msgs.texts().join(QLatin1Char('\n'));
    QSqlQuery qy(TMVarsSql::Connection());
    ASSERT_TRUE(qy.exec(QStringLiteral("select count(*) from sOperator where upper(Operator_ID) = 'ADMIN'")) && qy.next());
    EXPECT_EQ(qy.value(0).toInt(), 1);
    // The query is finished before the upgrade because an open read can hold a transaction that
    // blocks changes to the metadata.
    qy.finish();
    // Connecting creates the base schema without a stamp, which reads as version 0. Only the
    // explicit call below brings it to the current version.
    EXPECT_EQ(upgrade::StoredVersion(), 0);
    EXPECT_TRUE(dm.UpgradeSchema()) << upgrade::lastFailure().text();
    EXPECT_EQ(upgrade::StoredVersion(), upgrade::DBStructVersion);
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.texts().join(QLatin1Char('\n'));
}

TEST(Upgrade, ColumnAdditionsTouchOnlyTablesTheDatabaseHolds)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    // An older database: the group's column missing from one of its tables, its other table absent.
    ASSERT_TRUE(ddl(db, QStringLiteral("drop table r_SupplierPay")));
    // One group column now has two kinds of target: r_ShouldGet exists without it, and
    // r_SupplierPay does not exist at all.
    ASSERT_TRUE(ddl(db, QStringLiteral("alter table r_ShouldGet drop Get_ComID")));
    upgrade::Context ctx;
    ctx.edition = QStringLiteral("pradomi");
    // The runner executes the given groups directly, without the stored version being lowered
    // first, so a single group can be tried alone.
    upgrade::Runner r(ctx);
    QList<upgrade::Group> groups;
    groups << upgrade::colGroup(QStringLiteral("Get_ComID")).cols(QStringLiteral("Get_ComID"));
    EXPECT_TRUE(r.run(QStringLiteral("test"), groups)) << r.failure().text();
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='R_SHOULDGET' and RDB$FIELD_NAME='GET_COMID'")), 1);
    // Adding a column must neither fail on the missing table nor create it.
    EXPECT_FALSE(tableExists(db, QStringLiteral("r_SupplierPay")));

    // A table that a group creates beside its column test is created only when missing.
    groups.clear();
    // The two tables cover both cases in one group: aHold is already there and must be passed
    // over, r_SupplierPay was dropped above and must be created.
    groups << upgrade::always(QStringLiteral("tables")).table(QStringLiteral("aHold")).table(QStringLiteral("r_SupplierPay"));
    EXPECT_TRUE(r.run(QStringLiteral("test"), groups)) << r.failure().text();
    EXPECT_TRUE(tableExists(db, QStringLiteral("r_SupplierPay")));
    // An attempt to create aHold a second time would be refused by the database, so the absence of
    // any message box supports the check on the run's result.
    EXPECT_TRUE(msgs.shown.isEmpty()) << msgs.texts().join(QLatin1Char('\n'));
}

TEST(Upgrade, EachEditionHoldsItsTables)
{
    // Every table of the catalogue after the upgrade: the repair tables on keltrix only, the
    // clinic and GSP tables on the medicine editions only, every other table everywhere.
    for (const char* edition : {"pradomi", "zomaru", "sorvane", "keltrix", "quintex", "nubrask", "ferlith", "wardelo"}) {
        ScriptedMessages msgs;
        SchemaDatabase db{QLatin1String(edition)};
        ASSERT_TRUE(db.ok()) << edition << ": " << db.error();
        // Existence is compared with the catalogue's rule for the edition, so a table too many
        // fails as well as a table too few.
        for (const QString& t : schema::allTables())
            EXPECT_EQ(tableExists(db, t), schema::tableInEdition(t, QLatin1String(edition))) << edition << ": " << t;
        // Both sides are wrapped because comparing the bare char pointers would compare addresses
        // and not the text.
        const bool keltrix = QLatin1String(edition) == QLatin1String("keltrix");
        // These two columns of aIntegral are expected in every edition, unlike the repair index
        // below, which is checked for keltrix alone.
        for (const char* marker : {"isToSettle", "isFromClient"})
            EXPECT_EQ(db.number(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME='AINTEGRAL' and RDB$FIELD_NAME='")
                                + QString::fromLatin1(marker).toUpper() + QLatin1Char('\'')), 1) << edition << marker;
        if (keltrix)
            EXPECT_EQ(db.number(QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME='IDX_AOUTMEMO_FIXNO'")), 1);
    }
}

}  // namespace PRADOMI_TEST_FILE
