// The repair-shop and clinic procedures and views of each edition after an upgrade of a fresh
// Firebird database; a second upgrade; the objects the upgrade does not own.
#include <gtest/gtest.h>

#include "core/procinstall.h"
#include "core/tmvars_sql.h"
#include "core/upgrade/upgraderun.h"
#include "core/viewinstall.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Names are in capitals because Firebird stores unquoted identifiers that way, and the system
// tables are searched for exactly these. A new procedure or view must be added to its list to be
// covered by the checks below.
const QStringList kRepairProcs = {"P_BCARFIX", "P_BCARPRE", "P_BCARSUBFIX", "P_BSETTLE", "P_BSETTLE_D",
                                  "P_GETMAXNO_YEARFIX", "P_GETMAXNO_FIX"};
const QStringList kRepairViews = {"V_BCARFIX", "V_BCARPRE", "V_BCARSUBFIX", "V_BSETTLE", "V_BSETTLEMEMO"};
const QStringList kClinicProcs = {"P_GRECHIS", "P_GRECIFEE", "P_GRECICN", "P_GRECIWEST", "P_GRECMODAL",
                                  "P_GRECIPE", "P_GMEDICARE", "P_GETMAXNO_MEDICARE"};
const QStringList kClinicViews = {"V_GRECICN", "V_GRECIWEST", "V_GRECIFEE", "V_GRECHIS", "V_GRECIPE",
                                  "V_GEQUIPMENT", "V_GMEDICARE", "V_GNOTQUAMEDI", "V_GSTOREREC", "V_GTRAINREC"};

// The names of the kind ('P' procedures, 'V' views) that the database holds of the list.
QStringList held(const TestDatabase& db, char kind, const QStringList& names)
{
    // The result keeps the order of the list it was given. Comparing it with the full list shows
    // that nothing is missing, and comparing it with an empty list shows that none of the names
    // exist.
    QStringList out;
    for (const QString& n : names) {
        // RDB$RELATIONS lists tables as well as views, so a table of the same name would count
        // too. Any kind other than 'P' takes this branch.
        const QString sql = kind == 'P'
                                ? QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = '%1'")
                                : QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '%1'");
        if (db.number(sql.arg(n)) == 1)
            out << n;
    }
    return out;
}

// Returns void because gtest's ASSERT macros need it. A failure in here ends only this function;
// the calling test is marked as failed but goes on.
void setVersion(const TestDatabase& db, const QString& v)
{
    ASSERT_EQ(sqlrows::write(db, {QStringLiteral("update sPaEx set Para_Name = '%1' where Para_ID = 'DBStruct_ID'").arg(v)}),
              QString());
}

QString version(const TestDatabase& db)
{
    // A missing row gives an empty string, which matches no version, so the comparison in the test
    // fails plainly instead of reading past an empty list.
    const auto r = sqlrows::rows(db, QStringLiteral("select Para_Name from sPaEx where Para_ID = 'DBStruct_ID'"));
    return r.isEmpty() ? QString() : r.first().value(QStringLiteral("PARA_NAME")).toString().trimmed();
}

} // namespace

TEST(EditionObjects, EachEditionHoldsItsProceduresAndViews)
{
    struct Case {
        const char* edition;
        bool repair;
        bool clinic;
    };
    // keltrix alone has the repair objects, the first three shown with clinic have the clinic
    // ones, and the other five have neither. No edition has both.
    const Case cases[] = {{"pradomi", false, true},  {"sorvane", false, true}, {"quintex", false, true},
                          {"keltrix", true, false},  {"zomaru", false, false}, {"velmora", false, false},
                          {"ferlith", false, false}, {"wardelo", false, false}, {"nubrask", false, false}};
    for (const Case& c : cases) {
        // Adds the edition to each failure message of this round; without it, a failure in the
        // loop would not tell which of the nine databases it came from.
        SCOPED_TRACE(c.edition);
        ScriptedMessages msgs;
        SchemaDatabase db{QLatin1String(c.edition)};
        ASSERT_TRUE(db.ok()) << db.error();
        // Checked both ways: an edition must hold its whole group and not a single object of the
        // other one.
        EXPECT_EQ(held(db, 'P', kRepairProcs), c.repair ? kRepairProcs : QStringList());
        EXPECT_EQ(held(db, 'V', kRepairViews), c.repair ? kRepairViews : QStringList());
        EXPECT_EQ(held(db, 'P', kClinicProcs), c.clinic ? kClinicProcs : QStringList());
        EXPECT_EQ(held(db, 'V', kClinicViews), c.clinic ? kClinicViews : QStringList());
        // The steps of the upgrade skip nothing of the edition.
        for (const char* step : {"CreateProceduresFB", "CreateAuditorProceduresFB", "CreateMoreProceduresFB",
                                 "CreateOutMemoProceduresFB"}) {
            // The steps run again on a database that already has the objects, so this covers
            // replacing as well. The skipped list belongs to the last run and is therefore read
            // before the next step starts.
            EXPECT_TRUE(procinstall::runFbStep(QLatin1String(step))) << step;
            EXPECT_EQ(procinstall::lastSkipped(), QStringList()) << step;
        }
        EXPECT_TRUE(viewinstall::runFb());
        EXPECT_EQ(viewinstall::lastSkipped(), QStringList());
        EXPECT_EQ(msgs.texts(), QStringList());
    }
}

// A second upgrade replaces the objects (their dependants first) and keeps the rows.
TEST(EditionObjects, ASecondUpgradeReplacesThemAndKeepsTheRows)
{
    struct Case {
        const char* edition;
        QStringList rows;
        const char* count;
    };
    // Each query goes through a view, so it needs both the old rows and a working new view. For
    // keltrix 2 * 3 gives the 6 it looks for; for pradomi RecMedi_No is not in the gReciCn row and
    // has to come from the gRecHis row with the same Recipe_No.
    const Case cases[] = {
        {"keltrix",
         {"insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No) values ('U1', 1, 'F1')",
          "insert into bSettle (ComUnit_ID, Settle_No, RowNo, Settle_Num, UnitPrice) values ('U1', 'S1', 1, 2, 3)"},
         "select count(*) from V_bSettle where Settle_Amt = 6"},
        {"pradomi",
         {"insert into gRecHis (ComUnit_ID, RecMedi_No, Recipe_No) values ('U1', '20240305001', 'ZC20240305001')",
          "insert into gReciCn (ComUnit_ID, List_No, Recipe_No) values ('U1', 1, 'ZC20240305001')"},
         "select count(*) from V_gReciCn where RecMedi_No = '20240305001'"},
        {"velmora", {"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U1', 1, 'A')"},
         "select count(*) from V_aStorePos where StorePos_Name = 'A'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        ScriptedMessages msgs;
        SchemaDatabase db{QLatin1String(c.edition)};
        ASSERT_TRUE(db.ok()) << db.error();
        ASSERT_EQ(sqlrows::write(db, c.rows), QString());
        // System flag 0 limits the count to procedures made by the program or the user. Taken
        // before the upgrade, it shows afterwards that none was lost or left over.
        const long long procs = db.number("select count(*) from RDB$PROCEDURES where RDB$SYSTEM_FLAG = 0");
        // The fresh database is already at the current version, so it is set back to 342 to give
        // the upgrade work to do.
        setVersion(db, QStringLiteral("342"));
        EXPECT_TRUE(upgrade::UpgradeSchema()) << upgrade::lastFailure().text();
        EXPECT_EQ(version(db), QString::number(upgrade::DBStructVersion));
        EXPECT_EQ(db.number(QLatin1String(c.count)), 1);
        EXPECT_EQ(db.number("select count(*) from RDB$PROCEDURES where RDB$SYSTEM_FLAG = 0"), procs);
        EXPECT_EQ(msgs.texts(), QStringList());
    }
}

// The car edition drops the repair procedures that call P_aShouldGet and does not make them; an
// edition outside both groups keeps such objects of its own untouched.
TEST(EditionObjects, ObjectsOutsideTheEditionAreDroppedOnlyWhereOwned)
{
    // The call makes Firebird record a dependency: as long as such a procedure exists,
    // P_aShouldGet cannot be dropped and made anew. The arguments only have to fit its parameters,
    // since the procedure is never run.
    const QString callsShouldGet = QStringLiteral(
        "CREATE PROCEDURE %1 AS BEGIN EXECUTE PROCEDURE P_aShouldGet('X', '', 0, '', '', '2024-01-01', 0, '', 0, 0, "
        "'', '', '2024-01-01', '', 0, '', 0, ''); END");
    for (const char* edition : {"zomaru", "velmora"}) {
        SCOPED_TRACE(edition);
        ScriptedMessages msgs;
        SchemaDatabase db{QLatin1String(edition)};
        ASSERT_TRUE(db.ok()) << db.error();
        const bool car = QLatin1String(edition) == QLatin1String("zomaru");
        // In zomaru the two procedures stand in the way of replacing P_aShouldGet and have to go.
        // In velmora they have empty bodies, depend on nothing and must still be there afterwards.
        for (const char* p : {"P_bSettle", "P_bCarPre"})
            ASSERT_TRUE(TMVarsSql::ExecSql(car ? callsShouldGet.arg(QLatin1String(p))
                                               : QStringLiteral("CREATE PROCEDURE %1 AS BEGIN END").arg(QLatin1String(p))));
        // A view with the name of a repair view but a single column of its own. Neither edition
        // includes the repair views, so it must stay in both.
        ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("CREATE VIEW V_bCarFix (X) AS select ComUnit_ID from cComUnit")));
        ASSERT_TRUE(procinstall::runFbStep(QStringLiteral("CreateProceduresFB"))) << msgs.texts().join('\n');
        ASSERT_TRUE(viewinstall::runFb()) << msgs.texts().join('\n');
        // The same two names lead to opposite results: dropped and not made again in zomaru, kept
        // in velmora. P_aShouldGet itself must be there in both.
        EXPECT_EQ(held(db, 'P', {"P_BSETTLE", "P_BCARPRE"}), car ? QStringList() : QStringList({"P_BSETTLE", "P_BCARPRE"}));
        EXPECT_EQ(held(db, 'P', {"P_ASHOULDGET"}), QStringList({"P_ASHOULDGET"}));
        EXPECT_EQ(held(db, 'V', {"V_BCARFIX"}), QStringList({"V_BCARFIX"}));
        EXPECT_EQ(held(db, 'P', QStringList({"P_BCARFIX", "P_BCARSUBFIX", "P_BSETTLE_D"}) + kClinicProcs), QStringList());
    }
}

// An object that cannot be replaced fails its step: the upgrade names the step and the object and
// leaves the version as it was.
TEST(EditionObjects, AnObjectThatFailsToInstallStopsTheUpgrade)
{
    // The statements in before spoil the database; the other three fields are what the failure
    // report must then say: the step, the object, and how the failing statement begins.
    struct Case {
        QStringList before;
        const char* step;
        const char* object;
        const char* statement;
    };
    // In the first case the view and the procedure are dropped ahead of the column, because
    // Firebird refuses to drop a column that other objects use.
    const Case cases[] = {
        // The view's text names a column the table no longer has.
        {{"DROP VIEW V_bCarSubFix", "DROP PROCEDURE P_bCarSubFix", "ALTER TABLE bCarSubFix DROP Work_Item"},
         "TDM_F.CreateViewsFB", "V_bCarSubFix", "CREATE VIEW V_bCarSubFix ("},
        // A view of the user's reads the procedure, which therefore cannot be dropped: P_aShouldGet,
        // which drops it first, fails.
        {{"CREATE VIEW V_HOLDS_CARPRE (N) AS select CUR_NO from P_bCarPre('D', '', '', '2008-01-01', '', '', '', 0, "
          "0, 0, '', '', '', 0, 0, '', '', null, '', '', '', '', null, '', null, '', null)"},
         "TZlVar.CreateProceduresFB", "P_aShouldGet", "DROP PROCEDURE P_aShouldGet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        ScriptedMessages msgs;
        SchemaDatabase db{QStringLiteral("keltrix")};
        ASSERT_TRUE(db.ok()) << db.error();
        for (const QString& st : c.before)
            ASSERT_TRUE(TMVarsSql::ExecSqlTran(st)) << st << msgs.texts().join('\n');
        setVersion(db, QStringLiteral("342"));
        EXPECT_FALSE(upgrade::UpgradeSchema());
        // The version must stay at 342: a raised number would mark the database as upgraded
        // although an object is missing or out of date.
        EXPECT_EQ(version(db), QStringLiteral("342"));
        const upgrade::Failure& f = upgrade::lastFailure();
        EXPECT_EQ(f.step, QLatin1String(c.step));
        EXPECT_EQ(f.group, QLatin1String(c.object));
        // Only the beginning is compared, so the rest of the view's text can change without
        // touching this test.
        EXPECT_TRUE(f.statement.startsWith(QLatin1String(c.statement))) << f.text();
        EXPECT_FALSE(msgs.shown.isEmpty());
    }
}

} // namespace PRADOMI_TEST_FILE
