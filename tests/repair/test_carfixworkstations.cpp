// New repair orders of one unit saved from two workstations at once through the private server:
// every order lands with a Fix_ID, a number and a yearly number of its own, with all its lines.
#include "carfix_fixture.h"
#include "repair/carfixsave.h"
#include "support/firebirdserver.h"
#include "support/workstationprocess.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Orders saved on each side. The expectations derive from it: 2 × 8 = 16 orders in total, so the
// highest number looked for ends in 0016.
constexpr int kOrders = 8;

// Saves kOrders new orders of the customer; "<saved> <failed>".
QString saveOrders(const QString& customer)
{
    // Unit, dates, operator and number formats are statics of the process, so the second process
    // does not inherit what the test sets in its own. The function therefore sets them itself
    // before the first save. The 2026-12 date is where the 2612 in the expected numbers comes
    // from.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    TMVarsFormat::LogDate = TMVarsFormat::SysDate = QStringLiteral("2026-12-12");
    TMVarsFormat::LogDateValue = QDate(2026, 12, 12);
    CurOperator.Operator_Name = customer;
    TDBVarNumbering::LoadNumberFormats();
    int saved = 0;
    int failed = 0;
    for (int k = 0; k < kOrders; ++k) {
        // A fresh draft per order. An empty return counts as a failed save and the loop goes on,
        // so one refusal among eight gives "7 1" rather than an abort.
        repair::CarFixDraft d = CarFixDb::draft(customer);
        (repair::SaveCarFix(d).isEmpty() ? failed : saved) += 1;
    }
    return QStringLiteral("%1 %2").arg(saved).arg(failed);
}

// The initializer registers the job during static initialization, under the name the test passes
// to WorkstationProcess. The customer is the first argument; value(0) yields an empty string if
// there is none.
const bool kJob = WorkstationProcess::addJob(QStringLiteral("repairorders"), [](const QStringList& a) {
    ScriptedMessages quiet;
    return saveOrders(a.value(0));
});

class CarFixWorkstations : public CarFixDb {
protected:
    // The fixture is built before the test body runs, so a missing server reaches the base
    // constructor first and is reported by the assertion at the top of the test.
    CarFixWorkstations() : CarFixDb(FirebirdServer::shared()) {}
};

} // namespace

TEST_F(CarFixWorkstations, TwoWorkstationsTakeDistinctKeysAndNumbers)
{
    ASSERT_TRUE(FirebirdServer::shared()) << FirebirdServer::failure().toStdString();
    // The customers exist, so that only the orders contend.
    ASSERT_EQ(write({"insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name, Car_No) values ('01', 'K1', '01', '甲', '京A12345')",
                     "insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name, Car_No) values ('01', 'K2', '01', '乙', '京A12345')",
                     "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('FW', '服务')",
                     "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
                     "values ('FW', '-', '01', '专业服务')",
                     "insert into aMaterial (Material_ID, Material_Name) values ('FW0001', '换机油')",
                     "insert into aMaterial (Material_ID, Material_Name) values ('FW0002', '四轮定位')"}),
              QString());
    FirebirdServer* server = FirebirdServer::shared();
    // The other process opens the same database file through the server and saves for 乙, while
    // this one saves for 甲. waitReady comes before go so that its start-up time does not separate
    // the two runs.
    WorkstationProcess other(QStringLiteral("repairorders"), server->serverName(), server->password(), db.dbFile(),
                             {QStringLiteral("乙")});
    ASSERT_TRUE(other.waitReady()) << other.error().toStdString();
    other.go();
    const QString mine = saveOrders(QStringLiteral("甲"));
    // The other side has to finish before its result is read and the rows are counted; otherwise
    // the counts could catch it halfway.
    ASSERT_TRUE(other.waitDone()) << other.error().toStdString();
    EXPECT_EQ(mine.toStdString(), QStringLiteral("%1 0").arg(kOrders).toStdString());
    EXPECT_EQ(other.result().toStdString(), QStringLiteral("%1 0").arg(kOrders).toStdString());

    EXPECT_EQ(db.number("select count(*) from bCarFix"), 2 * kOrders);
    EXPECT_EQ(db.number("select count(distinct Fix_ID) from bCarFix"), 2 * kOrders);
    EXPECT_EQ(db.number("select count(distinct Fix_No) from bCarFix"), 2 * kOrders);
    EXPECT_EQ(db.number("select count(distinct FixYear_No) from bCarFix"), 2 * kOrders);
    // max() compares text, which works because the numbers have equal length. Sixteen distinct
    // numbers with 16 as the highest also mean that none was skipped.
    EXPECT_EQ(text("select max(Fix_No) from bCarFix"), QStringLiteral("WX26120%1").arg(2 * kOrders, 4, 10, QLatin1Char('0')));
    // Each order's own two lines.
    EXPECT_EQ(db.number("select count(*) from bCarFix f where (select count(*) from bCarSubFix s "
                        "where s.ComUnit_ID = f.ComUnit_ID and s.Fix_ID = f.Fix_ID) <> 2"),
              0);
    // Still the two clients written above, so the saves reused them instead of adding their own.
    EXPECT_EQ(db.number("select count(*) from aClient"), 2);
}

} // namespace PRADOMI_TEST_FILE
