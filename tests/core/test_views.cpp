// The program's views: the installation list, the SQL Server texts (checked as text) and the
// Firebird views on fresh databases of every edition, with rows read through a few of them.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/dbtransaction.h"
#include "core/setup.h"
#include "core/tmvars_sql.h"
#include "core/viewinstall.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using schema::Dialect;

namespace {

// The 38 views that each edition gets. The tests compare this list by content or by size, so its
// order carries no meaning; the order of installation is written out again where it is checked. A
// view added to the program must be added here too, or the list and count checks fail.
const QStringList kCommon = {
    "V_aMaterial", "V_aOutMemo", "V_aAuditor", "V_aShouldGet", "V_aMateRemain", "V_aCheck", "V_aClient",
    "V_aComeAmt", "V_aGoAmt", "V_aHold", "V_aIndent", "V_aIntegral", "V_aMateGroup", "V_aOutPrice", "V_aPact",
    "V_aReceipt", "V_aRemainNum", "V_aSupplierPay", "V_cComUnit", "V_cSupplierCom", "V_rJXCMemo", "V_rSalePrize",
    "V_r_ShouldGet", "V_aMateFlow", "V_HaveNum", "V_HaveSupply", "V_HaveNumMemo", "V_HaveNumInRec",
    "V_aOtherAmtMode", "V_aCardInAmt", "V_aClientVisit", "V_aMateSel", "V_aSaleInvoice", "V_aBuyInvoice",
    "V_rResortDays", "V_cMaterialTinyType", "V_cMidType", "V_aStorePos"};
// These ten are expected in pradomi, sorvane and quintex, so each of those editions has 38 + 10 =
// 48 views.
const QStringList kMedicine = {"V_gReciCn", "V_gReciWest", "V_gReciFee", "V_gRecHis", "V_gRecipe",
                               "V_gEquipment", "V_gMediCare", "V_gNotQuaMedi", "V_gStoreRec", "V_gTrainRec"};
// Expected in keltrix alone, which makes 38 + 5 = 43 views there.
const QStringList kRepair = {"V_bCarFix", "V_bCarPre", "V_bCarSubFix", "V_bSettle", "V_bSettleMemo"};
const QStringList kEditions = {"pradomi", "sorvane", "quintex", "keltrix", "zomaru",
                               "velmora", "ferlith", "wardelo", "nubrask"};

// The output column names of a view text: Firebird's explicit list, SQL Server's aliases.
QStringList fbColumns(const QString& text)
{
    // The first parenthesis opens the column list and the first ") AS" closes it. From "CREATE
    // VIEW V (\n  A,\n  B) AS" the text between them is "\n  A,\n  B"; split at the comma and
    // trimmed it gives A and B. The search is case-sensitive, so a lowercase ") as" after a cast
    // is not taken for the end of the list.
    const int open = text.indexOf(QLatin1Char('('));
    const int close = text.indexOf(QStringLiteral(") AS"));
    QStringList out;
    for (const QString& c : text.mid(open + 1, close - open - 1).split(QLatin1Char(',')))
        out << c.trimmed();
    return out;
}

QStringList msColumns(const QString& text)
{
    QStringList out;
    // Cut at the first line that begins with "from", so that an "as" in the joins or conditions
    // below the select list is not counted as a column.
    const QString select = text.left(text.indexOf(QStringLiteral("\nfrom ")));
    // An alias counts when a comma or the end of its line follows. In "cast(x as int) as Y," the
    // inner "as int" is followed by a parenthesis and is passed over, which leaves Y.
    // MultilineOption lets $ match at each line end, needed for the last column, which has no
    // comma.
    static const QRegularExpression alias(QStringLiteral(" as (\\w+)(,|$)"), QRegularExpression::MultilineOption);
    for (auto it = alias.globalMatch(select); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

using sqlrows::rows;
using sqlrows::write;

} // namespace

// Checks the installation list against the names above, for both dialects, then the positions in
// the Firebird order that mark where its groups begin.
TEST(Views, ListIsSoundAndNamesEveryView)
{
    EXPECT_EQ(viewinstall::listErrors(), QStringList());
    for (Dialect d : {Dialect::Firebird, Dialect::MsSql}) {
        QStringList listed, pending;
        // Entries with a pending text are set apart, so a view that is listed but not finished
        // fails twice: it is absent from the first list and present in the second, which must be
        // empty.
        for (const viewinstall::Entry& e : viewinstall::entries())
            if (e.dialect == d)
                (e.pending.isEmpty() ? listed : pending) << e.name;
        QStringList a = listed, b = kCommon + kMedicine + kRepair;
        // Both sides are sorted copies, so only content is compared here; a name listed twice
        // still fails, because the lists then differ in length.
        a.sort();
        b.sort();
        EXPECT_EQ(a, b) << (d == Dialect::MsSql ? "ms" : "fb");
        EXPECT_EQ(pending, QStringList());
    }
    // Firebird order: the stock views, the further views, then the rest.
    const QStringList fb = viewinstall::viewNames(Dialect::Firebird, QStringLiteral("velmora"));
    // velmora has neither the medicine nor the repair views, so these positions depend on the
    // common ones alone: 0 to 4 are the stock views, 5 to 13 the further ones, and the rest starts
    // at 14. value() gives an empty string past the end, so a list that is too short fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(fb.mid(0, 5), QStringList({"V_aMateFlow", "V_HaveNum", "V_HaveSupply", "V_HaveNumMemo", "V_HaveNumInRec"}));
    EXPECT_EQ(fb.value(5), QStringLiteral("V_aOtherAmtMode"));
    EXPECT_EQ(fb.value(14), QStringLiteral("V_aMaterial"));
}

TEST(Views, BothDialectsGiveTheSameColumns)
{
    for (const QString& name : kCommon + kMedicine + kRepair) {
        const QString fb = viewinstall::viewText(Dialect::Firebird, name);
        const QString ms = viewinstall::viewText(Dialect::MsSql, name);
        EXPECT_TRUE(fb.startsWith(QStringLiteral("CREATE VIEW ") + name + QStringLiteral(" (\n"))) << name;
        EXPECT_TRUE(ms.startsWith(QStringLiteral("CREATE View dbo.") + name + QStringLiteral(" As\n"))) << name;
        const QStringList cols = fbColumns(fb);
        // Guards the parsing itself: if the column list were not found in the text, two empty
        // results could otherwise agree with each other.
        EXPECT_GT(cols.size(), 3) << name;
        // A set drops repeats, so equal sizes mean that no column name occurs twice.
        EXPECT_EQ(cols.size(), QSet<QString>(cols.begin(), cols.end()).size()) << name;
        // The comparison is by position as well as by name, so swapped columns fail too.
        EXPECT_EQ(msColumns(ms), cols) << name;
        // Every join is an outer join; both texts join the same tables.
        EXPECT_FALSE(fb.contains(QStringLiteral(" inner join"), Qt::CaseInsensitive)) << name;
        // Captures the joined table's name, without its alias. The two lists keep the order of the
        // joins and any repeats, so a table joined twice in one dialect must be joined twice in
        // the other.
        static const QRegularExpression join(QStringLiteral("left outer join (\\w+)"));
        QStringList fj, mj;
        for (auto it = join.globalMatch(fb); it.hasNext();)
            fj << it.next().captured(1);
        for (auto it = join.globalMatch(ms); it.hasNext();)
            mj << it.next().captured(1);
        EXPECT_EQ(fj, mj) << name;
    }
}

TEST(Views, SqlServerTextsDifferOnlyWhereTheDialectDoes)
{
    // One view with a fragment that each dialect's text must contain. Where both fragments are
    // equal, the row pins a part that has to stay the same in both texts.
    struct Case {
        const char* view;
        const char* ms;
        const char* fb;
    };
    // SQL Server reads an empty string compared with a datetime as 1900-01-01, whereas Firebird
    // cannot convert it to a date; the Firebird text therefore names that day itself. Fragments
    // that contain line breaks or leading spaces also fix the layout of the generated text, so
    // reformatting a view can fail here.
    const Case cases[] = {
        {"V_aAuditor", "case when a.Valid_Date = '' then null else a.Valid_Date end as Valid_Date",
         "case when a.Valid_Date = '1900-01-01' then null else a.Valid_Date end"},
        // Firebird passes the stock-in line's input date through as stored.
        {"V_aAuditor", "case when a.Input_Date = '' then null else a.Input_Date end as Input_Date", "  a.Input_Date,"},
        {"V_aMateFlow", "convert(char(4), datepart(year, a.Flow_Date)) as Flow_Year",
         "cast(extract(year from a.Flow_Date) as char(4))"},
        {"V_aMateFlow", "convert(varchar(2), datepart(month, a.Flow_Date)) as Flow_Month",
         "cast(extract(month from a.Flow_Date) as varchar(2))"},
        {"V_r_ShouldGet", "convert(datetime, a.Get_ComName) as MoneyDay", "cast(a.Get_ComName as timestamp)"},
        {"V_HaveNum", "N'通过'", "cast('通过' as varchar(3))"},
        {"V_aOutMemo", "select distinct", "select distinct"},
        {"V_aIntegral", "where a.RowNo = 1", "where a.RowNo = 1"},
        {"V_HaveNumMemo", "group by", "  a.Valid_Date,\n  a.Audit_State"},
        {"V_aOutMemo", "sp.StorePos_ID = a.OStorePos_ID and sp.ComUnit_ID = a.ComUnit_ID",
         "sp.StorePos_ID = a.OStorePos_ID and sp.ComUnit_ID = a.ComUnit_ID"},
    };
    for (const Case& c : cases) {
        const QString v = QLatin1String(c.view);
        // fromUtf8 is needed for the fragments with Chinese characters; read as Latin-1, each of
        // their bytes would become a character of its own and nothing would match.
        EXPECT_TRUE(viewinstall::viewText(Dialect::MsSql, v).contains(QString::fromUtf8(c.ms))) << v << " ms: " << c.ms;
        EXPECT_TRUE(viewinstall::viewText(Dialect::Firebird, v).contains(QString::fromUtf8(c.fb))) << v << " fb: " << c.fb;
    }
    // No Firebird-only words in the SQL Server texts, and the other way round.
    for (const QString& name : kCommon + kMedicine + kRepair) {
        const QString ms = viewinstall::viewText(Dialect::MsSql, name);
        const QString fb = viewinstall::viewText(Dialect::Firebird, name);
        // Firebird's date functions and its || concatenation, and the date literal that stands in
        // for the empty string.
        EXPECT_FALSE(ms.contains(QStringLiteral("1900-01-01")) || ms.contains(QStringLiteral("extract(")) ||
                     ms.contains(QStringLiteral("||")))
            << name;
        // The reverse: national string literals, datepart, the dbo owner prefix and comparisons
        // with an empty string belong to the SQL Server texts.
        EXPECT_FALSE(fb.contains(QStringLiteral("N'")) || fb.contains(QStringLiteral("datepart")) ||
                     fb.contains(QStringLiteral("dbo.")) || fb.contains(QStringLiteral("= ''")))
            << name;
    }
}

// SQL Server wants CREATE VIEW to be the first statement of its batch, so the creates cannot be
// joined as the drops are. The expected result is one text with all the drops, followed by one
// text per view.
TEST(Views, SqlServerStepDropsEveryViewOnceThenCreatesEachAlone)
{
    // Unlike kCommon, this list is compared position by position; moving a view in the
    // installation order means moving it here.
    const QStringList common = {
        "V_aCardInAmt", "V_aMateFlow", "V_aOtherAmtMode", "V_aClientVisit", "V_aMateSel", "V_aSaleInvoice",
        "V_aBuyInvoice", "V_aMaterial", "V_rResortDays", "V_aMateRemain", "V_aMateGroup", "V_aAuditor",
        "V_aOutMemo", "V_aIntegral", "V_aClient", "V_rSalePrize", "V_aCheck", "V_cSupplierCom", "V_aShouldGet",
        "V_aSupplierPay", "V_aPact", "V_aHold", "V_HaveNum", "V_HaveSupply", "V_HaveNumMemo", "V_HaveNumInRec",
        "V_r_ShouldGet", "V_rJXCMemo", "V_aComeAmt", "V_aGoAmt", "V_aIndent", "V_aReceipt", "V_aOutPrice",
        "V_aStorePos", "V_cMaterialTinyType", "V_cMidType", "V_aRemainNum", "V_cComUnit"};
    const QStringList repairOrder = {"V_bCarFix", "V_bCarSubFix", "V_bSettle", "V_bSettleMemo", "V_bCarPre"};
    const QStringList medicineOrder = {"V_gReciCn",   "V_gReciWest",   "V_gReciFee",   "V_gRecHis",   "V_gRecipe",
                                       "V_gStoreRec", "V_gNotQuaMedi", "V_gEquipment", "V_gTrainRec", "V_gMediCare"};
    // One edition for each make-up: common views only, with medicine, and with repair.
    for (const char* edition : {"velmora", "pradomi", "keltrix"}) {
        const QStringList st = viewinstall::msStepStatements(QLatin1String(edition));
        const QStringList order = QLatin1String(edition) == QLatin1String("keltrix")   ? common + repairOrder
                                  : QLatin1String(edition) == QLatin1String("pradomi") ? common + medicineOrder
                                                                                       : common;
        // One drop text plus one create per view: 39 for velmora, 49 for pradomi, 44 for keltrix.
        // It must stop the test on a mismatch, because the loop below indexes st by i + 1.
        ASSERT_EQ(st.size(), order.size() + 1) << edition;
        const QString drops = st.first();
        for (int i = 0; i < order.size(); ++i) {
            const QString clause = QStringLiteral("if exists (select * from dbo.sysobjects where id = object_id(N'[dbo].[")
                                   + order[i] + QStringLiteral("]') and OBJECTPROPERTY(id, N'IsView') = 1) drop view [dbo].[")
                                   + order[i] + QStringLiteral("]");
            // The closing bracket in the clause keeps a name from matching a longer one, as
            // V_HaveNum would otherwise match V_HaveNumMemo. The " As" after the name does the
            // same for the create below.
            EXPECT_EQ(drops.count(clause), 1) << order[i];
            EXPECT_TRUE(st[i + 1].startsWith(QStringLiteral("CREATE View dbo.") + order[i] + QStringLiteral(" As")))
                << i << " " << st[i + 1].left(40);
        }
        // Together with the single match per view above, an equal total shows that nothing else is
        // dropped.
        EXPECT_EQ(drops.count(QStringLiteral("if exists")), order.size());
        EXPECT_EQ(viewinstall::lastSkipped(), QStringList()) << edition;
    }
}

// Every view of the edition exists after the upgrade of a fresh database and can be read.
TEST(Views, EveryViewIsSelectableInEveryEdition)
{
    for (const QString& edition : kEditions) {
        // Declared before the database, so it is already in place while the schema is built, and
        // the check at the end of the loop covers messages from that stage too.
        ScriptedMessages msgs;
        SchemaDatabase db{edition};
        ASSERT_TRUE(db.ok()) << edition << ": " << db.error();
        const QStringList names = viewinstall::viewNames(Dialect::Firebird, edition);
        const bool medicine = QStringList({"pradomi", "sorvane", "quintex"}).contains(edition);
        const bool repair = edition == QLatin1String("keltrix");
        // 48 views for the three medicine editions, 43 for keltrix and 38 for the other five.
        EXPECT_EQ(names.size(), kCommon.size() + (medicine ? kMedicine.size() : 0) + (repair ? kRepair.size() : 0))
            << edition;
        for (const QString& v : names) {
            // Firebird stores unquoted names in capitals, hence toUpper. The RDB$VIEW_BLR
            // condition makes sure the name belongs to a view and not to a table.
            EXPECT_EQ(db.number(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$VIEW_BLR is not null and "
                                               "RDB$RELATION_NAME='") + v.toUpper() + QLatin1Char('\'')),
                      1)
                << edition << " " << v;
            DbTransaction tx(db.db());
            QSqlQuery q(db.db());
            // The view is really executed, which finds errors that its mere presence in the
            // catalog would not show. No row is needed: an empty result still passes.
            EXPECT_TRUE(q.exec(QStringLiteral("select first 1 * from ") + v)) << edition << " " << v << ": " << q.lastError().text();
            // The record describes the columns even when no row came back, but it has to be read
            // before finish(), which makes the query inactive.
            EXPECT_EQ(q.record().count(), fbColumns(viewinstall::viewText(Dialect::Firebird, v)).size()) << v;
            // Closes the cursor before its transaction is committed.
            q.finish();
            tx.commit();
        }
        EXPECT_TRUE(msgs.shown.isEmpty()) << edition << ": " << msgs.texts().join(QLatin1Char('\n'));
    }
}

TEST(Views, RunningTheStepAgainKeepsTheSameDefinitions)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    ::Setup.ExeName = QStringLiteral("pradomi");
    // Ordered by name, so the two readings can be compared line by line whatever order the views
    // were created in.
    const QString sourceSql = QStringLiteral("select RDB$RELATION_NAME, RDB$VIEW_SOURCE from RDB$RELATIONS where "
                                             "RDB$SYSTEM_FLAG = 0 and RDB$VIEW_BLR is not null order by 1");
    QStringList before, after;
    for (const auto& r : rows(db, sourceSql))
        before << r.value("RDB$RELATION_NAME").toString().trimmed() + r.value("RDB$VIEW_SOURCE").toString();
    // A rows-holding database: the step replaces the views that exist.
    ASSERT_EQ(write(db, {"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, 'A')"}), QString());
    // The first run replaces the views the upgrade made, the second those that the first run made.
    ASSERT_TRUE(viewinstall::runFb()) << msgs.texts().join(QLatin1Char('\n'));
    ASSERT_TRUE(viewinstall::runFb()) << msgs.texts().join(QLatin1Char('\n'));
    for (const auto& r : rows(db, sourceSql))
        after << r.value("RDB$RELATION_NAME").toString().trimmed() + r.value("RDB$VIEW_SOURCE").toString();
    EXPECT_EQ(after, before);
    // 38 common + 10 medicine + 2 base views = 50.
    EXPECT_EQ(before.size(), kCommon.size() + kMedicine.size() + 2);  // with the base views V_sOperator and V_cCity
    // The row written before the two runs is still there and can be read through the rebuilt view.
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from V_aStorePos where StorePos_Name='A'")), 1);
}

TEST(Views, FirebirdStepSkipsNothingInAnyEdition)
{
    // One edition from each group, run on a database that already has its views, so the step has
    // to replace each of them.
    for (const char* edition : {"pradomi", "keltrix", "velmora"}) {
        ScriptedMessages msgs;
        SchemaDatabase db{QLatin1String(edition)};
        ASSERT_TRUE(db.ok()) << db.error();
        ::Setup.ExeName = QLatin1String(edition);
        ASSERT_TRUE(viewinstall::runFb()) << msgs.texts().join(QLatin1Char('\n'));
        EXPECT_EQ(viewinstall::lastSkipped(), QStringList()) << edition;
    }
}

// A statement that fails ends the step at once with the server's error shown; the views after it
// keep their definitions until the next upgrade.
TEST(Views, AFailingStatementStopsTheStep)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error();
    ::Setup.ExeName = QStringLiteral("pradomi");
    // Something else under a view's name: the drop of the view fails.
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(QStringLiteral("DROP VIEW V_cMidType")));
    // Tables and views share one set of names in Firebird, so the table can take the name only
    // after the view is gone.
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("CREATE TABLE V_cMidType (X int)")));
    // A view that is dropped and created again gets a new relation id, so an unchanged id
    // afterwards shows that the step stopped before it reached V_aMaterial.
    const long long before = db.number(QStringLiteral("select RDB$RELATION_ID from RDB$RELATIONS where RDB$RELATION_NAME='V_AMATERIAL'"));
    EXPECT_FALSE(viewinstall::runFb());
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(db.number(QStringLiteral("select RDB$RELATION_ID from RDB$RELATIONS where RDB$RELATION_NAME='V_AMATERIAL'")), before);
    // The neighbouring view must still exist once the step has failed, so the stop has not left it
    // dropped.
    EXPECT_EQ(db.number(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME='V_CMATERIALTINYTYPE'")), 1);
}

}  // namespace PRADOMI_TEST_FILE
