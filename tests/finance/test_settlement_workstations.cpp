// Receipts of one unit saved from two workstations at once through the private server: every
// receipt lands with a number of its own, every ledger row with an id of its own, and the sums
// agree with what was saved.
#include "finance_fixture.h"
#include "support/firebirdserver.h"
#include "support/workstationprocess.h"

namespace PRADOMI_TEST_FILE {

namespace {

constexpr int kReceipts = 12;

// Settles each of the customer's open documents (100 each) with a receipt of 150: a row of 100
// and a prepayment of 50. Result: "<saved> <failed>".
QString settleAll(const QString& client, const QString& name)
{
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    CurOperator.Operator_Name = client;
    int saved = 0;
    int failed = 0;
    for (int k = 0; k < kReceipts; ++k) {
        const auto docs = finance::ReadOpenDocuments(finance::Side::Receipt, client);
        if (!docs || docs->isEmpty()) {
            ++failed;
            continue;
        }
        finance::Allocation a(150, false, {docs->first()}, QDate(2008, 3, 10), client);
        a.toggle(0, true);
        finance::SettlementDraft d = finance::DraftOf(finance::Side::Receipt, client, a);
        d.partnerName = name;
        d.date = QDate(2008, 3, 10);
        d.inputDate = QStringLiteral("2008-03-12");
        (finance::SaveSettlement(d).ok ? saved : failed) += 1;
    }
    return QStringLiteral("%1 %2").arg(saved).arg(failed);
}

const bool kJob = WorkstationProcess::addJob(QStringLiteral("receipts"), [](const QStringList& a) {
    ScriptedMessages quiet;
    return settleAll(a.value(0), a.value(1));
});

class ReceiptWorkstations : public FinanceDb {
protected:
    ReceiptWorkstations() : FinanceDb(FirebirdServer::shared()) {}
};

} // namespace

TEST_F(ReceiptWorkstations, TwoWorkstationsTakeDistinctNumbersAndTheSumsAgree)
{
    ASSERT_TRUE(FirebirdServer::shared()) << FirebirdServer::failure().toStdString();
    for (int k = 0; k < kReceipts; ++k) {
        addDocument(finance::Side::Receipt, QStringLiteral("A%1").arg(k, 2, 10, QLatin1Char('0')), "C1", 100);
        addDocument(finance::Side::Receipt, QStringLiteral("B%1").arg(k, 2, 10, QLatin1Char('0')), "C2", 100);
    }
    FirebirdServer* server = FirebirdServer::shared();
    WorkstationProcess other(QStringLiteral("receipts"), server->serverName(), server->password(), db.dbFile(),
                             {QStringLiteral("C2"), QStringLiteral("李四")});
    ASSERT_TRUE(other.waitReady()) << other.error().toStdString();
    other.go();
    const QString mine = settleAll(QStringLiteral("C1"), QStringLiteral("张三"));
    ASSERT_TRUE(other.waitDone()) << other.error().toStdString();
    EXPECT_EQ(mine.toStdString(), QStringLiteral("%1 0").arg(kReceipts).toStdString());
    EXPECT_EQ(other.result().toStdString(), QStringLiteral("%1 0").arg(kReceipts).toStdString());

    EXPECT_EQ(db.number("select count(distinct ComeNo) from aComeAmt where ComUnit_ID = '01'"), 2 * kReceipts);
    EXPECT_EQ(db.number("select max(ComeNo) from aComeAmt where ComUnit_ID = '01'"), 2 * kReceipts);
    EXPECT_EQ(db.number("select count(*) from aShouldGet where ComUnit_ID = '01'"), 4 * kReceipts);
    EXPECT_EQ(db.number("select count(distinct GetOrder_ID) from aShouldGet where ComUnit_ID = '01'"), 4 * kReceipts);
    EXPECT_EQ(db.number("select sum(Come_Amt) from aComeAmt"), 300 * kReceipts);
    EXPECT_EQ(db.number("select sum(sReal_Amt) from aShouldGet"), 300 * kReceipts);
    EXPECT_EQ(db.number("select sum(OReal_Amt) from aOutMemo where RowNo = 1"), 200 * kReceipts);
    EXPECT_EQ(db.number("select count(*) from aOutMemo where AmtMode_ID <> 1"), 0);
    // Each receipt's rows carry its own number.
    EXPECT_EQ(db.number("select count(*) from aComeAmt c where (select sum(sReal_Amt) from aShouldGet g "
                        "where g.ComUnit_ID = c.ComUnit_ID and g.ComeNo = c.ComeNo) <> 150"),
              0);
}

} // namespace PRADOMI_TEST_FILE
