// Sales-outs saved and changed from two and four workstations at once through the private server,
// on the same lots: no save is rejected (a change queues behind the other saves of the unit instead
// of deadlocking with them on lot rows), every line key is unique in the unit, and every lot's out
// quantity is the sum of the lines drawn on it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/firebirdserver.h"
#include "support/salesmix.h"
#include "support/schemadatabase.h"
#include "support/workstationprocess.h"

namespace PRADOMI_TEST_FILE {

namespace {

constexpr int kGoods = 6;
constexpr int kLines = 3;

const bool kMixJob = WorkstationProcess::addJob(QStringLiteral("salesmix"), [](const QStringList& a) {
    return salesmix::run(a.value(0).toInt(), kLines, kGoods, a.value(1), a.value(2).toUInt()).toText();
});

class OutChangeWorkstations : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(OutChangeWorkstations, SalesAndChangesOnTheSameLotsAllLand)
{
    FirebirdServer* server = FirebirdServer::shared();
    ASSERT_TRUE(server) << FirebirdServer::failure().toStdString();
    const int workstations = GetParam();
    const int saves = workstations == 2 ? 24 : 16;
    SchemaDatabase db(QStringLiteral("pradomi"), server);
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    // Four lots of 30 per goods item: growths and sales run across lots, and past the last.
    ASSERT_EQ(sqlrows::write(db, salesmix::setup(kGoods, 4, 30)), QString());

    std::vector<std::unique_ptr<WorkstationProcess>> others;
    for (int i = 1; i < workstations; ++i)
        others.push_back(std::make_unique<WorkstationProcess>(
            QStringLiteral("salesmix"), server->serverName(), server->password(), db.dbFile(),
            QStringList{QString::number(saves), QStringLiteral("WS%1").arg(i + 1), QString::number(i + 1)}));
    for (auto& w : others)
        ASSERT_TRUE(w->waitReady()) << w->error().toStdString();
    for (auto& w : others)
        w->go();
    const salesouts::Tally mine = salesmix::run(saves, kLines, kGoods, QStringLiteral("WS1"), 1);
    int saved = mine.saved;
    int rejected = mine.rejected;
    QString last = mine.lastMessage;
    for (auto& w : others) {
        ASSERT_TRUE(w->waitDone()) << w->error().toStdString();
        const salesouts::Tally r = salesouts::Tally::fromText(w->result());
        EXPECT_EQ(r.saved + r.rejected, saves) << w->result().toStdString();
        saved += r.saved;
        rejected += r.rejected;
        if (!r.lastMessage.isEmpty())
            last = r.lastMessage;
    }
    EXPECT_EQ(rejected, 0) << last.toStdString();
    EXPECT_EQ(saved, workstations * saves);
    // Every workstation's new sales, half its saves (rounded up), each a document of its own.
    EXPECT_EQ(db.number("select count(distinct OutBase_No) from aOutMemo"), workstations * ((saves + 1) / 2));
    EXPECT_EQ(db.number(salesmix::kDuplicateOrderIds), 0);
    EXPECT_EQ(db.number("select count(*) from (select OutBase_No, RowNo from aOutMemo group by OutBase_No, RowNo "
                        "having count(*) > 1)"),
              0);
    EXPECT_EQ(db.number(salesmix::kLotsUnlikeLines), 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, OutChangeWorkstations, ::testing::Values(2, 4),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "Workstations"; });

}  // namespace PRADOMI_TEST_FILE
