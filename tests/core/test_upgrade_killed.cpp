// A first start stopped between any two statements of the upgrade: the next start on the same file
// reaches the structure version with everything the upgrade makes, as an unbroken run does.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>
#include <set>

#include "core/globals.h"
#include "core/setup.h"
#include "core/tmvars.h"
#include "core/upgrade/upgradeplan.h"
#include "core/upgrade/upgraderun.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

namespace PRADOMI_TEST_FILE {

namespace {

const QString kEdition = QStringLiteral("pradomi");

// A database as a first start finds it: the base schema only.
TestDatabase::Options baseOptions(const QString& edition = kEdition)
{
    TestDatabase::Options o;
    o.kind = QStringLiteral("base-") + edition;
    o.folder.edition = edition;
    o.build = [edition](QString& error) {
        Setup.ExeName = edition;
        return upgrade::CreateBaseSchema(MVars->Connection(), schema::Dialect::Firebird, edition, &error);
    };
    return o;
}

QStringList rowsOf(TestDatabase& db, const QString& sql)
{
    QStringList out;
    QSqlQuery q(db.db());
    q.exec(sql);
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i).toString().trimmed();
        out << row.join(QLatin1Char('|'));
    }
    q.finish();
    return out;
}

// Columns, indexes, keys, table comments and row counts: what an upgrade leaves.
QStringList shape(TestDatabase& db)
{
    QStringList out = rowsOf(db, QStringLiteral(
        "select rf.RDB$RELATION_NAME, rf.RDB$FIELD_NAME, f.RDB$FIELD_TYPE, f.RDB$FIELD_LENGTH, coalesce(rf.RDB$NULL_FLAG, 0) "
        "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "where coalesce(rf.RDB$SYSTEM_FLAG, 0) = 0 order by 1, 2"));
    out << rowsOf(db, QStringLiteral(
        "select i.RDB$INDEX_NAME, i.RDB$RELATION_NAME, s.RDB$FIELD_NAME, coalesce(i.RDB$UNIQUE_FLAG, 0), "
        "coalesce(i.RDB$INDEX_TYPE, 0) from RDB$INDICES i join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
        "where coalesce(i.RDB$SYSTEM_FLAG, 0) = 0 order by 1, 3"));
    out << rowsOf(db, QStringLiteral("select RDB$CONSTRAINT_NAME, RDB$RELATION_NAME, RDB$CONSTRAINT_TYPE from RDB$RELATION_CONSTRAINTS "
                                     "where RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'UNIQUE') order by 1"));
    out << rowsOf(db, QStringLiteral("select RDB$RELATION_NAME, RDB$DESCRIPTION from RDB$RELATIONS "
                                     "where RDB$SYSTEM_FLAG = 0 and RDB$DESCRIPTION is not null order by 1"));
    for (const QString& t : rowsOf(db, QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 "
                                                      "and RDB$VIEW_BLR is null order by 1")))
        out << QStringLiteral("rows|") + t + QLatin1Char('|')
                   + QString::number(db.number(QStringLiteral("select count(*) from ") + t));
    out << rowsOf(db, QStringLiteral("select Para_Name from sPaEx where Para_ID='DBStruct_ID'"));
    return out;
}

// One start's upgrade, stopped before statement `stopAt` (none: runs whole); the statements sent.
int upgradeUntil(int stopAt, bool& ok, QStringList* sent = nullptr)
{
    int n = 0;
    upgrade::setStatementGate([&](const QString& s) {
        if (n == stopAt)
            return false;
        ++n;
        if (sent)
            *sent << s;
        return true;
    });
    Setup.ExeName = kEdition;
    ok = upgrade::UpgradeSchema();
    upgrade::setStatementGate({});
    return n;
}

}  // namespace

TEST(UpgradeKilled, EveryStartAfterAStopReachesTheVersion)
{
    ScriptedMessages msgs;
    QStringList sent;
    QStringList whole;
    int total = 0;
    {
        TestDatabase db(baseOptions());
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        bool ok = false;
        total = upgradeUntil(-1, ok, &sent);
        ASSERT_TRUE(ok) << qPrintable(upgrade::lastFailure().text());
        whole = shape(db);
    }
    ASSERT_GT(total, 50);
    ASSERT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));

    // Stops where a step is half done: after each commit that made or marked a table, after each
    // changed column, between two different data statements; and evenly between them.
    std::set<int> points;
    const auto head = [&](int i) { return sent[i].trimmed().left(30).toUpper(); };
    const auto isData = [&](int i) {
        return head(i).startsWith(QLatin1String("INSERT")) || head(i).startsWith(QLatin1String("UPDATE"))
               || head(i).startsWith(QLatin1String("DELETE"));
    };
    int marks = 0;
    for (int i = 1; i < total; ++i) {
        const QString before = sent[i - 1].toUpper();
        // Every table made with seed rows, every other one made without.
        if (before.contains(QLatin1String("IS 'UPGRADE: SEED ROWS PENDING'"))
            || (before.contains(QLatin1String("IS 'UPGRADE: GROUP PENDING'")) && marks++ % 2 == 0)
            || head(i - 1).startsWith(QLatin1String("ALTER TABLE")))
            points.insert(i);
        if (isData(i - 1) && isData(i) && (head(i - 1) != head(i) || i + 1 == total || !isData(i + 1)))
            points.insert(i);
    }
    for (int i = 0; i < total; i += qMax(1, total / 6))
        points.insert(i);
    QElapsedTimer clock;
    clock.start();
    for (int stopAt : points) {
        SCOPED_TRACE(QStringLiteral("stopped before statement %1 of %2: %3")
                         .arg(stopAt)
                         .arg(total)
                         .arg(stopAt < total ? sent[stopAt].left(120) : QString())
                         .toStdString());
        TestDatabase db(baseOptions());
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        bool ok = true;
        upgradeUntil(stopAt, ok);
        EXPECT_FALSE(ok && stopAt < total);
        // The next start on the same file.
        msgs.clear();
        db.db().close();
        ASSERT_TRUE(MVars->ConnectFirebird(db.dbFile()));
        upgradeUntil(-1, ok);
        ASSERT_TRUE(ok) << qPrintable(upgrade::lastFailure().text());
        EXPECT_EQ(upgrade::StoredVersion(), upgrade::DBStructVersion);
        const QStringList now = shape(db);
        for (const QString& line : now)
            EXPECT_TRUE(whole.contains(line)) << "more: " << qPrintable(line);
        for (const QString& line : whole)
            EXPECT_TRUE(now.contains(line)) << "missing: " << qPrintable(line);
    }
    std::printf("%zu stops of %d statements: %lld ms\n", points.size(), total, static_cast<long long>(clock.elapsed()));
}

// The table and column steps run in shared transactions leave the database that one commit per
// statement leaves, and the engine refuses none of their batches.
TEST(UpgradeBatches, SharedTransactionsLeaveWhatOneCommitPerStatementLeaves)
{
    for (const QString edition : {QStringLiteral("pradomi"), QStringLiteral("keltrix")}) {
        SCOPED_TRACE(edition.toStdString());
        ScriptedMessages msgs;
        QStringList shapes[2];
        for (const bool eachAlone : {false, true}) {
            TestDatabase db(baseOptions(edition));
            ASSERT_TRUE(db.ok()) << qPrintable(db.error());
            ::Setup.ExeName = edition;
            upgrade::Context ctx = upgrade::currentContext();
            ctx.commitEachStatement = eachAlone;
            upgrade::Runner r(ctx);
            ASSERT_TRUE(r.run(QStringLiteral("TDM_F.UpgradeTablesFB"), upgrade::UpgradeTablesFBGroups())) << qPrintable(r.failure().text());
            ASSERT_TRUE(r.run(QStringLiteral("TGScriptVar.UpgradeColumnsFB"), upgrade::UpgradeColumnsFBGroups()))
                << qPrintable(r.failure().text());
            EXPECT_EQ(r.batchesRedone(), 0);
            shapes[eachAlone] = shape(db);
        }
        EXPECT_GT(shapes[0].size(), 1000);
        EXPECT_EQ(shapes[0], shapes[1]);
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
    }
}

}  // namespace PRADOMI_TEST_FILE
