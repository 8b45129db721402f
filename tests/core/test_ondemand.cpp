// Records created on demand, on a real Firebird database: found when there, created once with the
// next code when not, and no key handed back for a record that could not be stored.

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/operator.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "support/firebirdserver.h"
#include "support/otherworkstation.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Runs one setup statement in a transaction, with a message recorder that lives just for this
// call. The caller learns of a failure from the returned bool, which is why the setup calls are
// wrapped in ASSERT_TRUE.
bool exec(const QString& sql)
{
    ScriptedMessages quiet;
    return TMVarsSql::ExecSqlTran(sql);
}

// The result of GetSqlValue is dropped, so a value it leaves unset comes back as an empty string.
// The tests join several columns with ||, which gives null as soon as one operand is null: a
// single unset column then fails the whole comparison.
QString value(const QString& sql)
{
    QString v;
    TMVarsSql::GetSqlValue(sql, v);
    return v;
}

// Each test gets its own instance, hence its own database and message list. The unit, date,
// operator and parameters are globals the code under test works with, so SetUp gives them known
// values before every test.
class OnDemandTest : public ::testing::Test {
protected:
    explicit OnDemandTest(const QString& edition = QStringLiteral("pradomi")) : db(edition) {}
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // database.
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        SysPara = TSysPara();
        TDBVarUnit::CurComUnit_ID = QStringLiteral("U1");
        // The fixed date and the operator name below come back in the checks: a new client must
        // carry 2024-03-05 as Input_Date and 张三 as Input_Man1.
        TMVarsFormat::SysDate = QStringLiteral("2024-03-05");
        CurOperator = TsOperator();
        CurOperator.Operator_Name = QStringLiteral("张三");
        // The card prefix H is what makes the expected cards read H000001 and so on. The row has
        // to be written before LoadCompanyInfor runs. "Update or insert" works whether or not the
        // schema already holds a unit U1.
        ASSERT_TRUE(exec("update or insert into cComUnit (ComUnit_ID, ComUnit_Name, LeaguerCard_Pre) "
                         "values ('U1', '总店', 'H') matching (ComUnit_ID)"));
        TDBVarUnit::LoadCompanyInfor();
        // Anything shown during the setup is dropped, so the message counts in the tests cover
        // their own calls alone.
        msgs.clear();
    }
    void TearDown() override
    {
        // These globals outlive the fixture; a SysModel or HideColor set by one test would
        // otherwise change what a later test in the same process gets.
        SysPara = TSysPara();
        CurOperator = TsOperator();
        TMVarsFormat::SysDate.clear();
    }
    long long count(const QString& sql) const { return db.number(sql); }

    // Declared before msgs, so the database is built first and outlives the recorder.
    SchemaDatabase db;
    ScriptedMessages msgs;
};

class CarOnDemandTest : public OnDemandTest {
protected:
    // The edition has to go through the constructor: db is built in the initializer list, before
    // SetUp could choose another schema.
    CarOnDemandTest() : OnDemandTest(QStringLiteral("keltrix")) {}
};

}  // namespace

// True means that the row is there, not that this call made it: the second call also succeeds
// while the count stays at one.
TEST_F(OnDemandTest, WalkInClientAskedForTwiceGivesOneRow)
{
    EXPECT_TRUE(TDBVarOnDemand::EnsureWalkInClient());
    EXPECT_TRUE(TDBVarOnDemand::EnsureWalkInClient());
    EXPECT_EQ(count("select count(*) from aClient where Client_ID = 'gr001' and ComUnit_ID = 'U1'"), 1);
    EXPECT_EQ(value("select Client_Name || '/' || ClientType_ID || '/' || C_Abbr || '/' || Code_Status from aClient "
                    "where Client_ID = 'gr001'"),
              "普通个人客户/01/PTGRKH/使用");
    // Each unit has its own.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("U2");
    EXPECT_TRUE(TDBVarOnDemand::EnsureWalkInClient());
    // Without the unit in the condition, the count takes in the rows of both U1 and U2.
    EXPECT_EQ(count("select count(*) from aClient where Client_ID = 'gr001'"), 2);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(OnDemandTest, ANewClientIsNumberedOnceAndFoundAfterwards)
{
    // A name of blanks counts as no name: no ID is returned and no row is stored.
    EXPECT_EQ(TDBVarOnDemand::FindOrAddClient("01", "   "), "");
    EXPECT_EQ(count("select count(*) from aClient"), 0);
    ASSERT_TRUE(TDBVarOnDemand::EnsureWalkInClient());  // the walk-in client is not counted in the numbers

    // The name is trimmed before the search and the insert, so the same name without blanks finds
    // this client on the next line.
    EXPECT_EQ(TDBVarOnDemand::FindOrAddClient("01", " 王小明 "), "01000001");
    EXPECT_EQ(TDBVarOnDemand::FindOrAddClient("01", "王小明"), "01000001");
    // The apostrophe must reach the database as part of the name and not end the SQL literal; the
    // stored name is read back below.
    EXPECT_EQ(TDBVarOnDemand::FindOrAddClient("01", "O'Neil"), "01000002");
    // The search goes by type and name together, so the same name under type 02 is another client.
    // IDs count per type, starting again at 02000001, while cards run on across types: H000001 and
    // H000002 went to the two clients of type 01, so this one gets H000003.
    EXPECT_EQ(TDBVarOnDemand::FindOrAddClient("02", "王小明"), "02000001");
    EXPECT_EQ(count("select count(*) from aClient where Client_Name = '王小明'"), 2);
    EXPECT_EQ(value("select Client_Name from aClient where Client_ID = '01000002'"), "O'Neil");
    EXPECT_EQ(value("select ClientType_ID || '/' || C_Abbr || '/' || Tick_Level || '/' || Province_ID "
                    "|| '/' || City_ID || '/' || trim(Sex) || '/' || Metier_ID || '/' || trim(Code_Status) || '/' || Input_Man1 "
                    "|| '/' || Leaguer_Card || '/' || cast(Input_Date as date) from aClient where Client_ID = '01000001'"),
              "01/WXM/好/01/01001/男/15/使用/张三/H000001/2024-03-05");
    EXPECT_EQ(value("select Agio_Rate from aClient where Client_ID = '01000001'"), "1");
    // Only private persons get the personal defaults; every new client gets the next card.
    EXPECT_EQ(value("select coalesce(trim(Sex), '-') || '/' || Leaguer_Card from aClient where Client_ID = '02000001'"), "-/H000003");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(OnDemandTest, AClientThatCouldNotBeStoredGivesNoIdAndTakesNoNumber)
{
    const QString tooLong(81, QChar(0x5F20));  // the name column holds 80 characters
    EXPECT_EQ(TDBVarOnDemand::FindOrAddClient("01", tooLong), "");
    EXPECT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(count("select count(*) from aClient"), 0);
    // The failed attempt used up neither the ID nor the card: the next client still gets the first
    // of both.
    EXPECT_EQ(TDBVarOnDemand::FindOrAddClient("01", "李四"), "01000001");
    EXPECT_EQ(value("select Leaguer_Card from aClient where Client_ID = '01000001'"), "H000001");
}

TEST_F(OnDemandTest, FailedCodesReturnNothing)
{
    // One sum over the four tables the failing calls would add to. It is compared with its value
    // before the calls and not with zero, because the schema comes with rows of its own, such as
    // the service fees in aMaterial.
    const auto rows = [this] {
        return count("select count(*) from cColor") + count("select count(*) from cMaterialUnit")
               + count("select count(*) from aMaterial") + count("select count(*) from cSupplierCom");
    };
    // Laid beforehand, so that the service item below fails on its own row and not for want of its
    // category.
    ASSERT_TRUE(TDBVarOnDemand::EnsureServiceCategory());
    const long long before = rows();
    // Each insert fails on a value too long for its column: the caller gets no key.
    EXPECT_EQ(TDBVarOnDemand::FindOrAddColor(QString(11, QLatin1Char('x'))), "");
    EXPECT_EQ(TDBVarOnDemand::FindOrAddUnit(QString(21, QLatin1Char('x'))), "");
    EXPECT_EQ(TDBVarOnDemand::FindOrAddServiceItem(QString(121, QLatin1Char('x'))), "");
    // Outside simple mode a supplier request returns an empty key even for a good name, so without
    // this the check below would prove nothing about a failed insert.
    SysPara.SysModel = 1;
    EXPECT_EQ(TDBVarOnDemand::FindOrAddSupplier(QString(61, QLatin1Char('x'))), "");
    // One message for each of the four failed inserts: the user is told once per failure.
    EXPECT_EQ(msgs.shown.size(), 4);
    EXPECT_EQ(rows(), before);
}

// The calls build on each other, so their order matters: a row without a car, that row given a
// car, then a second row for a second car.
TEST_F(CarOnDemandTest, OneClientRowPerCar)
{
    // Everything but the car stays the same, so a new row can come only from the car number.
    const auto add = [](const char* car) {
        return TDBVarOnDemand::FindOrAddCarClient("03", "赵六", "13800000000", "轿车", QString::fromUtf8(car), "北京路1号", "小李");
    };
    const QString first = add("");
    EXPECT_EQ(first, "03000001");
    EXPECT_EQ(add("京A12345"), first) << "a row without a car takes the first car";
    EXPECT_EQ(value("select Car_No from aClient where Client_ID = '03000001'"), "京A12345");
    EXPECT_EQ(add("京A12345"), first);
    // The first row now has a car, so another car cannot be written into it and gets a row of its
    // own.
    const QString second = add("京B67890");
    EXPECT_EQ(second, "03000002");
    EXPECT_EQ(add("京B67890"), second);
    EXPECT_EQ(add(""), first) << "no car: the existing customer unchanged";
    EXPECT_EQ(count("select count(*) from aClient where Client_Name = '赵六'"), 2);
    EXPECT_EQ(value("select Tel || '/' || Car_Type || '/' || Car_No || '/' || Post_Addr || '/' || C_Seller || '/' || Code_Status "
                    "from aClient where Client_ID = '03000002'"),
              "13800000000/轿车/京B67890/北京路1号/小李/使用");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(OnDemandTest, SuppliersOnlyInSimpleMode)
{
    // SysModel still has its default here, so the supplier is neither stored nor given a key.
    EXPECT_EQ(TDBVarOnDemand::FindOrAddSupplier("宏达商贸"), "");
    EXPECT_EQ(count("select count(*) from cSupplierCom"), 0);
    SysPara.SysModel = 1;
    EXPECT_EQ(TDBVarOnDemand::FindOrAddSupplier(" 宏达商贸 "), "0300001");
    EXPECT_EQ(TDBVarOnDemand::FindOrAddSupplier("宏达商贸"), "0300001");
    EXPECT_EQ(TDBVarOnDemand::FindOrAddSupplier("远方物流"), "0300002");
    // SupplySelf_ID is a second number beside the key. 0101001 has the shape P_GETMAXNO_SELFSUPPLY
    // gives, as in A11001: supply type, province, then three digits.
    EXPECT_EQ(value("select Supplier_Level || '/' || S_Abbr || '/' || Input_Man || '/' || SupplySelf_ID || '/' || Code_Status "
                    "from cSupplierCom where SupplierCom_ID = '0300001'"),
              "03/HDSM/张三/0101001/使用");
    EXPECT_EQ(TDBVarOnDemand::FindOrAddSupplier(""), "");
}

TEST_F(OnDemandTest, ServiceItemsColoursAndUnits)
{
    // The medicine editions come with the fees FW000000 to FW000002.
    EXPECT_EQ(TDBVarOnDemand::FindOrAddServiceItem("更换机油"), "FW000003");
    EXPECT_EQ(TDBVarOnDemand::FindOrAddServiceItem("更换机油"), "FW000003");
    EXPECT_EQ(TDBVarOnDemand::FindOrAddServiceItem("洗车"), "FW000004");
    EXPECT_EQ(value("select Material_BigType || '/' || MidType_ID || '/' || Material_TinyType || '/' || Use_Flag || '/' || M_Abbr "
                    "from aMaterial where Material_ID = 'FW000003'"),
              "FW/-/01/Y/GHJY");
    // Adding the items also needs their category; two new items still leave one row at each level.
    EXPECT_EQ(count("select count(*) from cMaterialBigType where MaterialBigType_ID = 'FW'"), 1);
    EXPECT_EQ(count("select count(*) from cMaterialTinyType where MaterialBigType_ID = 'FW' and MaterialTinyType_ID = '01'"), 1);
    EXPECT_EQ(TDBVarOnDemand::FindOrAddServiceItem(" "), "");

    // Emptied so that the codes start at 1 and 01 whatever rows the schema came with.
    ASSERT_TRUE(exec("delete from cColor") && exec("delete from cMaterialUnit"));
    // No colour is the fixed code 0 and stores no row, whereas an empty unit name further down
    // gives an empty key.
    EXPECT_EQ(TDBVarOnDemand::FindOrAddColor(""), "0");
    EXPECT_EQ(TDBVarOnDemand::FindOrAddColor("红"), "1");
    EXPECT_EQ(TDBVarOnDemand::FindOrAddColor("蓝"), "2");
    EXPECT_EQ(TDBVarOnDemand::FindOrAddColor(" 红 "), "1");
    // With colours hidden, even a named new colour gives 0 and is not stored: the count stays at
    // two, for 红 and 蓝.
    SysPara.HideColor = QStringLiteral("Y");
    EXPECT_EQ(TDBVarOnDemand::FindOrAddColor("绿"), "0");
    EXPECT_EQ(count("select count(*) from cColor"), 2);

    EXPECT_EQ(TDBVarOnDemand::FindOrAddUnit("个"), "01");
    EXPECT_EQ(TDBVarOnDemand::FindOrAddUnit("箱"), "02");
    EXPECT_EQ(TDBVarOnDemand::FindOrAddUnit("个"), "01");
    EXPECT_EQ(TDBVarOnDemand::FindOrAddUnit(""), "");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(OnDemandTest, FixedRowsAreLaidOnce)
{
    // The second pass finds the rows of the first; the counts below would show a duplicate.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(TDBVarOnDemand::EnsureOpeningSupplier("U1"));
        EXPECT_TRUE(TDBVarOnDemand::EnsureMainStore("U1"));
        EXPECT_TRUE(TDBVarOnDemand::EnsureCategory("50"));
        EXPECT_TRUE(TDBVarOnDemand::EnsureCategory("01"));
    }
    EXPECT_EQ(value("select SupplierCom_Name || '/' || Supplier_Level || '/' || S_Abbr || '/' || Code_Status from cSupplierCom "
                    "where SupplierCom_ID = 'qch001' and ComUnit_ID = 'U1'"),
              "期初库存/00/QCKC/使用");
    EXPECT_EQ(count("select count(*) from cSupplierCom"), 1);
    EXPECT_EQ(value("select StorePos_ID || '/' || StorePos_Name || '/' || StorePos_Abbr from aStorePos where ComUnit_ID = 'U1'"),
              "1/主仓库/ZCK");
    EXPECT_EQ(count("select count(*) from aStorePos where ComUnit_ID = 'U1'"), 1);
    // The inner join returns a value only if both the big category and its small one were laid.
    EXPECT_EQ(value("select b.MaterialBigType_Name || '/' || t.MaterialTinyType_Name || '/' || t.MidType_ID from cMaterialBigType b "
                    "join cMaterialTinyType t on t.MaterialBigType_ID = b.MaterialBigType_ID where b.MaterialBigType_ID = '50'"),
              "简明大类/简明小类/-");
    EXPECT_EQ(count("select count(*) from cMaterialTinyType where MaterialBigType_ID in ('50', 'FW') and MaterialTinyType_ID = '01'"), 2);
    // A unit that already has a store keeps it.
    ASSERT_TRUE(exec("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U2', 7, '门店')"));
    // Any store of the unit is enough: number 7 is accepted and no store 1 is added beside it.
    EXPECT_TRUE(TDBVarOnDemand::EnsureMainStore("U2"));
    EXPECT_EQ(count("select count(*) from aStorePos where ComUnit_ID = 'U2'"), 1);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// Two workstations add a new customer at the same moment through the server: the second waits on
// the customer numbering lock, meets the conflict when the first commits, and is stored again
// whole with the next ID.
TEST(OnDemandServer, TwoNewClientsAtOnceGetTwoIds)
{
    FirebirdServer* server = FirebirdServer::shared();
    if (!server)
        FAIL() << "private Firebird server: " << FirebirdServer::failure().toStdString();
    SchemaDatabase db(QStringLiteral("pradomi"), server);
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    // A plain TEST has no fixture behind it, so the globals this test needs are set here, and
    // SysPara is put back at the end.
    SysPara = TSysPara();
    TDBVarUnit::CurComUnit_ID = QStringLiteral("U1");
    ASSERT_TRUE(exec("insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('U1', '总店')"));
    // The lock row of this unit and kind is stored beforehand, so both saves contend for a row
    // that already exists.
    ASSERT_TRUE(exec("insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values ('U1', 'CLIENT', 0)"));

    OtherWorkstation other("select NEWNO from P_GetMaxNo_Client('U1','01')",
                           "insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name) "
                           "values ('U1', '%1', '01', '钱七')",
                           "P_GetMaxNo_Client");
    // The other workstation must have its number and its open transaction before our save starts,
    // or the two would not overlap.
    ASSERT_TRUE(other.holding()) << other.error().toStdString();
    ScriptedMessages msgs;
    const QString mine = TDBVarOnDemand::FindOrAddClient("01", "孙八");
    // Joined before its results are read, so the other side has finished by then.
    other.join();
    // The two IDs alone would not prove the overlap: two saves one after the other would also get
    // 01000001 and 01000002.
    EXPECT_TRUE(other.sawWaiting()) << "the second save was not seen waiting on the numbering lock";
    EXPECT_EQ(other.number(), "01000001");
    EXPECT_EQ(mine, "01000002");
    // The conflict is settled by the repeated save without a message to the user.
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
    EXPECT_EQ(db.number("select count(*) from aClient where ComUnit_ID = 'U1'"), 2);
    SysPara = TSysPara();
}

}  // namespace PRADOMI_TEST_FILE
