// The lot slots: a goods code falls into one fixed slot; a save takes the slots of its goods (or
// every slot of a unit), and waits only for a save that holds one of them.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSqlQuery>
#include <atomic>
#include <thread>

#include "core/lotlock.h"
#include "core/savescope.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

QString kind(const QString& goods) { return QStringLiteral("LOT%1").arg(LotSlot(goods), 2, 10, QLatin1Char('0')); }

// Two goods codes of different slots.
QPair<QString, QString> apart()
{
    for (int i = 1;; ++i)
        if (LotSlot(QStringLiteral("M%1").arg(i)) != LotSlot(QStringLiteral("M0")))
            return {QStringLiteral("M0"), QStringLiteral("M%1").arg(i)};
}

}  // namespace

TEST(LotSlots, AGoodsCodeHasOneFixedSlot)
{
    // Fixed across programs: the hash is no per-process seed.
    struct Case {
        const char* goods;
        int slot;
    };
    const Case cases[] = {{"", 5}, {"A", 12}, {"M00", 24}, {" M00 ", 24}, {"M01", 43}, {"商品1", 27}};
    for (const Case& c : cases) {
        EXPECT_EQ(LotSlot(QString::fromUtf8(c.goods)), c.slot) << c.goods;
        EXPECT_GE(c.slot, 0);
        EXPECT_LT(c.slot, kLotSlots);
    }
}

TEST(LotSlots, ASaveTakesTheSlotsOfItsGoodsOrEverySlotOfItsUnit)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    const QPair<QString, QString> ab = apart();
    const QString a = ab.first;
    const QString b = ab.second;
    ASSERT_TRUE(SaveScope::run([&] { return LockGoodsLots(QStringLiteral("01"), {a, b, a, QString()}); }).ok) << msgs.last();
    EXPECT_EQ(db.number("select count(*) from sNoLock where Doc_Kind starting with 'LOT'"), 2);
    EXPECT_EQ(db.number("select count(*) from sNoLock where ComUnit_ID = '01' and Doc_Kind in ('" + kind(a) + "', '" + kind(b)
                        + "') and Lock_Count = 1"),
              2);
    ASSERT_TRUE(SaveScope::run([&] { return LockUnitLots(QStringList{QStringLiteral("02"), QStringLiteral("01")}); }).ok);
    EXPECT_EQ(db.number("select count(*) from sNoLock where ComUnit_ID = '02' and Doc_Kind starting with 'LOT'"), kLotSlots);
    EXPECT_EQ(db.number("select count(*) from sNoLock where ComUnit_ID = '01' and Doc_Kind starting with 'LOT'"), kLotSlots);
    EXPECT_EQ(db.number("select sum(Lock_Count) from sNoLock where ComUnit_ID = '01' and Doc_Kind starting with 'LOT'"), kLotSlots + 2);
}

// Another workstation holds the slot of goods a for 400 ms: a save of goods b goes on at once, a
// save of a waits for it and then lands in the same attempt.
TEST(LotSlots, OnlyASaveOfTheSameSlotWaits)
{
    ScriptedMessages msgs;
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    const QPair<QString, QString> ab = apart();
    const QString a = ab.first;
    const QString b = ab.second;
    ASSERT_TRUE(SaveScope::run([&] { return LockUnitLots(QStringLiteral("01")); }).ok);

    std::atomic<int> stage{0};
    std::thread other([&] {
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("other"));
            c.setDatabaseName(db.dbFile());
            c.setUserName(QStringLiteral("SYSDBA"));
            c.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            if (c.open() && c.transaction()) {
                QSqlQuery(c).exec(QStringLiteral("update sNoLock set Lock_Count = Lock_Count + 100 where ComUnit_ID = '01' and Doc_Kind = '")
                                  + kind(a) + QLatin1Char('\''));
                stage = 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                c.commit();
            }
            stage = std::max(int(stage), 2);
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    });
    while (stage == 0)
        std::this_thread::yield();
    ASSERT_EQ(stage, 1) << "the other workstation could not attach";

    QElapsedTimer t;
    t.start();
    const SaveOutcome free = SaveScope::run([&] { return LockGoodsLots(QStringLiteral("01"), {b}); });
    const qint64 freeMs = t.restart();
    const SaveOutcome held = SaveScope::run([&] { return LockGoodsLots(QStringLiteral("01"), {b, a}); });
    const qint64 heldMs = t.elapsed();
    other.join();

    EXPECT_TRUE(free.ok) << msgs.last();
    EXPECT_LT(freeMs, 300);
    EXPECT_TRUE(held.ok) << msgs.last();
    EXPECT_EQ(held.attempts, 1);
    EXPECT_GE(heldMs + freeMs, 300);
    EXPECT_EQ(db.number("select Lock_Count from sNoLock where ComUnit_ID = '01' and Doc_Kind = '" + kind(a) + "'"), 102);
    EXPECT_EQ(db.number("select Lock_Count from sNoLock where ComUnit_ID = '01' and Doc_Kind = '" + kind(b) + "'"), 3);
}

}  // namespace PRADOMI_TEST_FILE
