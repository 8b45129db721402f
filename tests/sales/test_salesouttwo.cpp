// Two workstations selling from the same lots at once through the private server: every sale gets
// a number of its own and every lot's Out_Num is exactly the sum of the rows drawn on it.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "sales/salesoutsaver.h"
#include "salesfixture.h"
#include "support/firebirdserver.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/workstationprocess.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

namespace {

constexpr int kSales = 25;

// Saves kSales three-line sales as the operator given; "saved <n> rejected <n> <last message>".
QString sellMany(const QString& man, quint32 seed)
{
    // The other process runs this through the job, without the test body, so messages, unit,
    // operator and date are set here and not in the fixture.
    ScriptedMessages msgs;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    CurOperator.Operator_Name = man;
    TMVarsFormat::SysDate = QStringLiteral("2008-03-12");
    // The seed fixes the quantities: each workstation has its own sequence, the same on every run.
    QRandomGenerator rnd(seed);
    SalesOutSaver saver;
    int saved = 0;
    int rejected = 0;
    for (int s = 0; s < kSales; ++s) {
        SalesOutDraft d = SalesDb::sale();
        // bounded(3) gives 0 to 2, so a line sells 1, 2 or 3 and never zero.
        for (DocLine& l : d.lines)
            l.set(LineRole::Num, QString::number(1 + rnd.bounded(3)));
        if (saver.save(d).ok())
            ++saved;
        else
            ++rejected;
    }
    // The message is filled in last, so a %1 inside its text stays as it is instead of taking a
    // count.
    return QStringLiteral("saved %1 rejected %2 %3").arg(saved).arg(rejected).arg(msgs.last());
}

// Initialising this variable registers the job, so its name is known before a test has run.
// Arguments arrive as text, operator first and then the seed; a missing seed reads as 0.
const bool kSellJob = WorkstationProcess::addJob(QStringLiteral("sales"), [](const QStringList& a) {
    return sellMany(a.value(0), a.value(1).toUInt());
});

class TwoSalesDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // FAIL in SetUp keeps the test body from running, so the body can use server without a
        // null check.
        server = FirebirdServer::shared();
        if (!server)
            FAIL() << "private Firebird server: " << FirebirdServer::failure().toStdString();
    }
    FirebirdServer* server = nullptr;
};

}  // namespace

TEST_F(TwoSalesDb, TwoWorkstationsSellTheSameLots)
{
    SchemaDatabase db(QStringLiteral("pradomi"), server);
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    ScriptedMessages msgs;
    // Out_Num starts at 0 in every lot, so its final value comes from these sales alone. G1 is
    // split into two lots of 30, so selling more than 30 of it has to reach into both.
    ASSERT_EQ(sqlrows::write(db, {"insert into cComUnit (ComUnit_ID, ComUnit_Name, OutBase_Fmt) values ('01', '本店', 'XS;YYMMDD-001')",
                                  "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('01', 'C1', '张三', '01')",
                                  "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, Out_Num, "
                                  "Back_Num, Unit_Price, StorePos_ID, iBillType_ID, Audit_State) values ('01', 1, 'RK1', 1, '2008-01-01', "
                                  "'G1', 30, 0, 0, 3, 1, 1, 'V')",
                                  "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, Out_Num, "
                                  "Back_Num, Unit_Price, StorePos_ID, iBillType_ID, Audit_State) values ('01', 2, 'RK2', 1, '2008-02-01', "
                                  "'G1', 30, 0, 0, 3, 1, 1, 'V')",
                                  "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, Out_Num, "
                                  "Back_Num, Unit_Price, StorePos_ID, iBillType_ID, Audit_State) values ('01', 3, 'RK3', 1, '2008-01-01', "
                                  "'G2', 100, 0, 0, 3, 1, 1, 'V')",
                                  "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, Out_Num, "
                                  "Back_Num, Unit_Price, StorePos_ID, iBillType_ID, Audit_State) values ('01', 4, 'RK4', 1, '2008-01-01', "
                                  "'G3', 100, 0, 0, 3, 1, 1, 'V')"}),
              QString());

    // The job name must match the one registered above; the two strings become man and seed in
    // sellMany.
    WorkstationProcess other(QStringLiteral("sales"), server->serverName(), server->password(), db.dbFile(),
                             {QStringLiteral("WS2"), QStringLiteral("2")});
    // Waiting here before go lets the two runs overlap; otherwise this side could finish selling
    // while the other was still starting.
    ASSERT_TRUE(other.waitReady()) << other.error().toStdString();
    other.go();
    const QString mine = sellMany(QStringLiteral("WS1"), 1);
    ASSERT_TRUE(other.waitDone()) << other.error().toStdString();
    EXPECT_TRUE(mine.startsWith(QStringLiteral("saved %1 rejected 0").arg(kSales))) << mine.toStdString();
    EXPECT_TRUE(other.result().startsWith(QStringLiteral("saved %1 rejected 0").arg(kSales))) << other.result().toStdString();
    EXPECT_EQ(db.number("select count(distinct OutBase_No) from aOutMemo"), 2 * kSales);
    EXPECT_EQ(db.number("select count(*) from aShouldGet"), 2 * kSales);
    // Looks for merged documents: two sales with rows 1 to 3 under one number would give 6 rows
    // but only 3 distinct RowNo.
    EXPECT_EQ(db.number("select count(*) from (select OutBase_No from aOutMemo group by OutBase_No "
                        "having count(distinct Input_Man) > 1 or count(*) <> count(distinct RowNo))"),
              0);
    // A lost update shows here: if both sides read 10 and add 2 and 3, the lot ends at 12 or 13
    // while its rows add up to 15. A lot without rows has a null sum and is not counted.
    EXPECT_EQ(db.number("select count(*) from aAuditor a where a.Out_Num <> (select sum(m.PerOut_Num) from aOutMemo m "
                        "where m.ComUnit_ID = a.ComUnit_ID and m.outList_No = a.List_No)"),
              0);
}

}  // namespace PRADOMI_TEST_FILE
