// Two workstations selling the same goods at once, one listing them in ascending order and the
// other in descending order, through the private server: each save takes the lot slots of its
// goods in one order whatever the order of its lines, so the two wait for each other briefly
// instead of deadlocking (Firebird would notice a deadlock only after 10 s): none is rejected,
// none waits seconds.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>

#include "support/firebirdserver.h"
#include "support/salesmix.h"
#include "support/schemadatabase.h"
#include "support/workstationprocess.h"

namespace PRADOMI_TEST_FILE {

namespace {

constexpr int kGoods = 6;
constexpr int kSaves = 15;
constexpr qint64 kSlowMs = 5000;

// kSaves sales of one of each goods item, in ascending or descending order; a save that took
// longer than kSlowMs counts as rejected.
salesouts::Tally sell(bool descending, const QString& man)
{
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    CurOperator.Operator_ID = man;
    CurOperator.Operator_Name = man;
    TMVarsFormat::SysDate = QStringLiteral("2008-03-12");
    TMVarsFormat::LogDate = QStringLiteral("2008-03-10");
    TMVarsFormat::LogDateValue = QDate(2008, 3, 10);
    return salesouts::countSaves(kSaves, [&](int, QString& why) {
        sales::SalesOutDraft d = salesmix::header();
        for (int g = 0; g < kGoods; ++g)
            d.lines.append(salesmix::line(salesmix::goods(descending ? kGoods - 1 - g : g), 1));
        QElapsedTimer t;
        t.start();
        sales::SalesOutSaver saver;
        if (!saver.save(d).ok())
            return false;
        if (t.elapsed() > kSlowMs) {
            why = QStringLiteral("a save took %1 ms").arg(t.elapsed());
            return false;
        }
        return true;
    });
}

const bool kSellJob = WorkstationProcess::addJob(QStringLiteral("sellordered"), [](const QStringList& a) {
    return sell(a.value(0) == QLatin1String("desc"), a.value(1)).toText();
});

}  // namespace

TEST(SalesOppositeOrders, TwoWorkstationsSellingTheSameGoodsInOppositeOrdersNeverDeadlock)
{
    FirebirdServer* server = FirebirdServer::shared();
    ASSERT_TRUE(server) << FirebirdServer::failure().toStdString();
    SchemaDatabase db(QStringLiteral("pradomi"), server);
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    ASSERT_EQ(sqlrows::write(db, salesmix::setup(kGoods, 4, 30)), QString());

    WorkstationProcess other(QStringLiteral("sellordered"), server->serverName(), server->password(), db.dbFile(),
                             {QStringLiteral("desc"), QStringLiteral("WS2")});
    ASSERT_TRUE(other.waitReady()) << other.error().toStdString();
    other.go();
    const salesouts::Tally mine = sell(false, QStringLiteral("WS1"));
    ASSERT_TRUE(other.waitDone()) << other.error().toStdString();
    const salesouts::Tally theirs = salesouts::Tally::fromText(other.result());
    EXPECT_EQ(mine.rejected, 0) << mine.lastMessage.toStdString();
    EXPECT_EQ(theirs.rejected, 0) << theirs.lastMessage.toStdString();
    EXPECT_EQ(mine.saved + theirs.saved, 2 * kSaves);
    EXPECT_EQ(db.number("select count(distinct OutBase_No) from aOutMemo"), 2 * kSaves);
    EXPECT_EQ(db.number("select count(*) from aOutMemo"), 2 * kSaves * kGoods);
    EXPECT_EQ(db.number(salesmix::kDuplicateOrderIds), 0);
    EXPECT_EQ(db.number(salesmix::kLotsUnlikeLines), 0);
    EXPECT_EQ(db.number("select count(*) from (select GetOrder_ID from aShouldGet group by GetOrder_ID having count(*) > 1)"), 0);
}

}  // namespace PRADOMI_TEST_FILE
