// Saves of two workstations at the same moment: through the private server the numbering lock
// queues them, so none is rejected, no number is given twice and every lot's out quantity is the
// sum of its lines; and how a save that meets a conflict is run again.

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "core/dbtransaction.h"
#include "core/saverun.h"
#include "support/firebirdserver.h"
#include "support/salesouts.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"
#include "support/workstationprocess.h"

namespace PRADOMI_TEST_FILE {

namespace {

constexpr int kDocs = 50;
constexpr int kLines = 3;
constexpr int kGoods = 8;

const bool kSalesOutJob = WorkstationProcess::addJob(QStringLiteral("salesouts"), [](const QStringList& a) {
    return salesouts::saveDocuments(kDocs, kLines, kGoods, a.value(0), a.value(1).toUInt()).toText();
});

}  // namespace

TEST(TwoWorkstations, SaveSalesOutsOnTheSameLotsWithoutRejections)
{
    FirebirdServer* server = FirebirdServer::shared();
    if (!server)
        FAIL() << "private Firebird server: " << FirebirdServer::failure().toStdString();
    SchemaDatabase db(QStringLiteral("pradomi"), server);
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    ScriptedMessages msgs;
    ASSERT_TRUE(salesouts::installProcs()) << msgs.last().toStdString();
    // Lots small enough that lines run across two lots and the last lot of a goods item goes short.
    ASSERT_TRUE(salesouts::fillLots(kGoods, 3, 20));

    WorkstationProcess other(QStringLiteral("salesouts"), server->serverName(), server->password(), db.dbFile(),
                             {QStringLiteral("WS2"), QStringLiteral("2")});
    ASSERT_TRUE(other.waitReady()) << other.error().toStdString();
    other.go();
    const salesouts::Tally mine = salesouts::saveDocuments(kDocs, kLines, kGoods, QStringLiteral("WS1"), 1);
    ASSERT_TRUE(other.waitDone()) << other.error().toStdString();
    const salesouts::Tally theirs = salesouts::Tally::fromText(other.result());

    EXPECT_EQ(mine.saved, kDocs) << mine.lastMessage.toStdString();
    EXPECT_EQ(mine.rejected, 0);
    EXPECT_EQ(theirs.saved, kDocs) << other.result().toStdString();
    EXPECT_EQ(theirs.rejected, 0);
    // Every document its own number, its lines numbered once within it, every line its own order.
    EXPECT_EQ(db.number("select count(distinct OutBase_No) from aOutMemo"), 2 * kDocs);
    EXPECT_EQ(db.number("select count(*) from (select OutBase_No from aOutMemo group by OutBase_No "
                        "having count(distinct Input_Man) > 1 or count(*) <> count(distinct RowNo))"),
              0);
    EXPECT_EQ(db.number("select count(*) - count(distinct Order_ID) from aOutMemo"), 0);
    EXPECT_EQ(db.number("select count(*) from aAuditor a where coalesce(a.Out_Num, 0) <> coalesce((select "
                        "sum(m.PerOut_Num) from aOutMemo m where m.ComUnit_ID = a.ComUnit_ID and m.outList_No = "
                        "a.List_No), 0)"),
              0);
    EXPECT_GT(db.number("select count(*) from aAuditor where Out_Num > In_Num"), 0) << "no lot went short";
    // The two workstations saved at the same time, not one after the other.
    EXPECT_LT(mine.startedMs, theirs.endedMs);
    EXPECT_LT(theirs.startedMs, mine.endedMs);
}

// A run that meets a conflict runs again whole until its time runs out; other failures, and runs
// inside an open save scope, run once.
TEST(SaveRun, RunsAgainOnlyOnConflictsAndOnlyOutsideAScope)
{
    TestDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    const QString conflict = QStringLiteral("deadlock update conflicts with concurrent update concurrent transaction number is 9");
    struct Case {
        QString error;
        bool inScope;
        bool runsAgain;
    };
    for (const Case& c : {Case{conflict, false, true}, Case{QStringLiteral("arithmetic exception"), false, false},
                          Case{conflict, true, false}}) {
        std::optional<DbTransaction> scope;
        if (c.inScope)
            scope.emplace(db.db());
        QElapsedTimer t;
        t.start();
        const SaveRun r = runSave(db.db(), true, [&](DbTransaction&, QString& err) {
            err = c.error;
            return SaveStep::Failed;
        }, 200);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.attempts > 1, c.runsAgain) << qPrintable(c.error) << " " << r.attempts;
        EXPECT_EQ(r.conflict, c.runsAgain);
        EXPECT_EQ(r.err, c.error);
        if (c.runsAgain)
            EXPECT_GE(t.elapsed(), 200);
    }
}

}  // namespace PRADOMI_TEST_FILE
