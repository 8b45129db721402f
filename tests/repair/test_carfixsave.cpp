// The repair order's save on the embedded database: numbering through the save and the preview,
// customers and service items found or created by name, a modified order with its lines written
// again and its sales-out and settlement rows carried along, one transaction whatever fails, and
// the SQL Server texts of both saves against their golden files.
#include <QFile>

#include "carfix_fixture.h"
#include "goldentext.h"
#include "core/savebatch.h"
#include "core/tsqllang.h"
#include "core/upgrade/upgraderun.h"
#include "repair/carfixchecks.h"
#include "repair/carfixsave.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Checks and saves; the stored number, empty when refused or failed.
QString checkAndSave(repair::CarFixDraft& d)
{
    // The same saver checks and then saves, in that order, since the check also completes the
    // draft. A refusal and a failed save both give an empty string, so tests that must tell them
    // apart look at msgs or the tables.
    repair::CarFixSaver saver;
    if (saver.check(d))
        return {};
    return saver.save(d).number;
}

} // namespace

using CarFixSave = CarFixDb;

TEST_F(CarFixSave, ANewOrderIsStoredWholeWithItsCustomerItemsAndFlags)
{
    // One service item is in the catalogue beforehand and the second line's name is not, so a
    // single save goes through both ways: the item is used by its id, or created from the typed
    // name.
    ASSERT_EQ(write({"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('FW', '服务')",
                     "insert into aMaterial (Material_ID, Material_Name, Retail_Price) values ('FW0001', '换机油', 1200)"}),
              QString());
    repair::CarFixDraft d = draft();
    d.Lines[0].Material_ID = QStringLiteral("FW0001");
    // The quote and the semicolon must come back unchanged from the table, neither cutting the
    // statement nor being doubled in the stored text.
    d.Remark = QStringLiteral("客户说'刹车;异响");
    const QString no = checkAndSave(d);
    // The number is built from the prefix WX, year and month 2612, and the running number 00001.
    // The yearly number 26-000001 is counted on its own.
    ASSERT_EQ(no, "WX261200001") << msgs.texts().join('|').toStdString();
    EXPECT_EQ(column("select Fix_ID || ' ' || Fix_No || ' ' || FixYear_No || ' ' || CurState || ' ' || IsCareWarn || ' ' || "
                     "Tel || ' ' || Mobile || ' ' || Input_Man || ' ' || cast(Car_KM as integer) || ' ' || FixMode_ID from bCarFix"),
              QStringList({"1 WX261200001 26-000001 I N 13900000001 13900000001 收银甲 0 0"}));
    // The stored flags are 34 characters: a 1, thirty-two zeros and a 1.
    EXPECT_EQ(text("select FollowSlave from bCarFix"), QStringLiteral("1") + QString(32, QLatin1Char('0')) + QStringLiteral("1"));
    EXPECT_EQ(text("select Remark from bCarFix"), "客户说'刹车;异响");
    // A new type-"01" customer with the order's telephone, car and receptionist.
    EXPECT_EQ(column("select Client_ID || '|' || ClientType_ID || '|' || Client_Name || '|' || Tel || '|' || Car_Type || '|' || "
                     "Car_No || '|' || Post_Addr || '|' || C_Seller from aClient where Client_Name = '王小明'"),
              QStringList({text("select Client_IDF from bCarFix") + "|01|王小明|13900000001|桑塔纳|京A12345|北京路1号|接待甲"}));
    // The catalogue's item kept, the typed name a new 'FW' item.
    EXPECT_EQ(column("select s.RowNo || ' ' || substring(s.Material_ID from 1 for 2) || ' ' || m.Material_Name || ' ' || "
                     "cast(s.Work_Fee as integer) from bCarSubFix s join aMaterial m on m.Material_ID = s.Material_ID "
                     "order by s.RowNo"),
              QStringList({"1 FW 换机油 1200", "2 FW 四轮定位 80"}));
    // The line keeps the id it was given; the join above would also pass with a second item of the
    // same name.
    EXPECT_EQ(text("select Material_ID from bCarSubFix where RowNo = 1"), "FW0001");
    EXPECT_EQ(msgs.texts(), QStringList());
}

// One numbering rule with the settings that choose it. An empty stored means there is no earlier
// order, so both numbers start at 1; preview and saved are kept apart, though they agree when
// nothing is stored between the two.
struct NumberCase {
    const char* name;
    const char* type;       // client type of the order
    const char* bigFixNo;
    const char* clientFixNo;
    const char* format;     // the unit's Fix_Fmt
    QStringList stored;     // Fix_No, FixYear_No of an earlier order of that type
    const char* preview;
    const char* saved;
    const char* yearNo;
};

// Leasing ignores the unit's format, and the large-vehicle rule applies only with BigFixNo set to
// Y. Order number and yearly number go on separately: after 租2612-0009 and 26-000041 come
// 租2612-0010 and 26-000042. With ClientFixNo the abbreviation GR replaces the prefix WX, while the
// date part still follows the format.
const QList<NumberCase> kNumbers = {
    {"leasing by month", "05", "N", "N", "WX;YYMM00001", {}, "租2612-0001", "租2612-0001", "26-000001"},
    {"leasing, last + 1", "05", "N", "N", "WX;YYMM00001", {"租2612-0009", "26-000041"}, "租2612-0010", "租2612-0010",
     "26-000042"},
    {"large vehicle by year", "06", "Y", "N", "WX;YYMM00001", {}, "26-000001", "26-000001", "26-000001"},
    {"large vehicle without BigFixNo: the unit's format", "06", "N", "N", "WX;YYMM00001", {}, "WX261200001",
     "WX261200001", "26-000001"},
    {"client type's abbreviation by day", "01", "N", "Y", "WX;YYMMDD001", {}, "GR261212001", "GR261212001", "26-000001"},
    {"YYMM with a dash", "01", "N", "N", "WX;YYMM-00001", {}, "WX2612-00001", "WX2612-00001", "26-000001"},
    {"YYMM, last + 1", "01", "N", "N", "WX;YYMM00001", {"WX261200007", "26-000003"}, "WX261200008", "WX261200008",
     "26-000004"},
    {"YYMMDD with a dash", "01", "N", "N", "WX;YYMMDD-001", {}, "WX261212-001", "WX261212-001", "26-000001"},
};

TEST_F(CarFixSave, NumbersByClientTypeAndFormat)
{
    for (const NumberCase& c : kNumbers) {
        SCOPED_TRACE(c.name);
        // The next number is derived from the stored orders, so those of the previous case have to
        // go first.
        ASSERT_EQ(write({"delete from bCarSubFix", "delete from bCarFix"}), QString());
        setPara("BigFixNo", c.bigFixNo);
        setPara("ClientFixNo", c.clientFixNo);
        setFormat(c.format);
        if (!c.stored.isEmpty())
            ASSERT_EQ(write({QStringLiteral("insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, FixYear_No, ClientType_ID) "
                                            "values ('01', 1, '%1', '%2', '%3')")
                                 .arg(c.stored[0], c.stored[1], QLatin1String(c.type))}),
                      QString());
        repair::CarFixDraft d = draft(QStringLiteral("客户") + QLatin1String(c.type), QLatin1String(c.type));
        // The preview chooses its rule by the type's name, not its id, so the name is read from
        // the table before the preview is asked.
        d.ClientType_Name = text(QStringLiteral("select ClientType_Name from cClientType where ClientType_ID='%1'")
                                     .arg(QLatin1String(c.type)));
        // Both previews run before the save. They reserve nothing: the save below still gets the
        // very number that was shown.
        EXPECT_EQ(repair::PreviewFixNo(d.ClientType_Name, d.UpCar_Date), c.preview);
        EXPECT_EQ(repair::PreviewFixYearNo(d.UpCar_Date), c.yearNo);
        EXPECT_EQ(checkAndSave(d), c.saved) << msgs.texts().join('|').toStdString();
        EXPECT_EQ(text(QStringLiteral("select FixYear_No from bCarFix where Fix_No='%1'").arg(QString::fromUtf8(c.saved))), c.yearNo);
    }
}

TEST_F(CarFixSave, CustomersAreFoundByNameAndPlate)
{
    repair::CarFixDraft first = draft(QStringLiteral("张三"));
    ASSERT_FALSE(checkAndSave(first).isEmpty());
    // The save writes the customer's id back into the draft, whether the customer was found or
    // created; the comparisons below rest on that.
    const QString zhang = first.Client_IDF;
    // The same name with another plate: a further customer.
    repair::CarFixDraft second = draft(QStringLiteral("张三"));
    second.Car_No = QStringLiteral("京B99999");
    ASSERT_FALSE(checkAndSave(second).isEmpty());
    EXPECT_NE(second.Client_IDF, zhang);
    // The same name and plate: the same customer.
    repair::CarFixDraft third = draft(QStringLiteral("张三"));
    ASSERT_FALSE(checkAndSave(third).isEmpty());
    EXPECT_EQ(third.Client_IDF, zhang);
    // Three saves leave two customers, one for each plate.
    EXPECT_EQ(db.number("select count(*) from aClient where Client_Name = '张三'"), 2);
    // A known customer without a plate gets the order's.
    ASSERT_EQ(write({"insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name) values ('01', 'K9', '01', '李四')"}),
              QString());
    repair::CarFixDraft fourth = draft(QStringLiteral("李四"));
    ASSERT_FALSE(checkAndSave(fourth).isEmpty());
    EXPECT_EQ(fourth.Client_IDF, "K9");
    // The plate is the draft's. The customer is completed in place, so the count of one below
    // shows that no second 李四 was created.
    EXPECT_EQ(text("select Car_No from aClient where Client_ID = 'K9'"), "京A12345");
    EXPECT_EQ(db.number("select count(*) from aClient where Client_Name = '李四'"), 1);
}

class CarFixModify : public CarFixDb {
protected:
    // A saved order of 张三 in state `state` with three lines, and two sales-out rows and a
    // settlement row of its number; the draft as the reopener loads it.
    repair::CarFixDraft saved(const char* state, const char* word)
    {
        // The order goes through the real save first, so its number, customer and items are
        // genuine. A third line is added so that a test can take one out of the middle.
        repair::CarFixDraft d = draft(QStringLiteral("张三"));
        d.Lines << line(3, QStringLiteral("洗车"), QStringLiteral("20"));
        const QString no = checkAndSave(d);
        EXPECT_FALSE(no.isEmpty());
        // The save stores a new order as I, so the wanted state is set directly. The update has no
        // condition and relies on this being the only order in the table.
        EXPECT_EQ(write({QStringLiteral("update bCarFix set CurState='%1'").arg(QLatin1String(state)),
                         QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Fix_No, ClientType_ID, "
                                        "Client_ID2, Car_No) values ('01', 1, 'S1', 1, '%1', '01', '%2', '京A12345')")
                             .arg(no, d.Client_IDF),
                         QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Fix_No, ClientType_ID, "
                                        "Client_ID2, Car_No) values ('01', 2, 'S1', 2, '%1', '01', '%2', '京A12345')")
                             .arg(no, d.Client_IDF),
                         QStringLiteral("insert into bSettle (ComUnit_ID, Settle_No, RowNo, Fix_No, Client_ID) "
                                        "values ('01', 'S1', 1, '%1', '%2')")
                             .arg(no, d.Client_IDF)}),
                  QString());
        // The copy is taken after the save and so carries the customer's id. EditMode, Reopened
        // and the original id and customer name mark it as a change of a stored order; without
        // them it would be a new draft.
        repair::CarFixDraft e = d;
        e.EditMode = QLatin1Char('E');
        e.Reopened = true;
        e.Fix_No = no;
        e.OrigFix_ID = text("select Fix_ID from bCarFix");
        e.OrigSendCar_Man = d.SendCar_Man;
        // The state code goes into the table and the word into the draft, so callers must pass a
        // pair that belongs together, such as O with 已领料.
        e.CurStateWord = QString::fromUtf8(word);
        return e;
    }
};

TEST_F(CarFixModify, ARemovedLineIsGoneAndCarDataReachTheSalesOut)
{
    repair::CarFixDraft e = saved("O", "已领料");
    // The remaining lines keep their numbers, so rows 1 and 3 are stored and the gap is not
    // closed.
    e.Lines.removeAt(1);  // 四轮定位
    e.Car_Type = QStringLiteral("帕萨特");
    e.Car_No = QStringLiteral("京C00001");
    // The separator is dropped on the way: the sales-out rows receive 12345.
    e.Car_KM = QStringLiteral("12,345");
    // A different creator in the draft must not reach the table, where 收银甲 is expected to stay.
    e.Input_Man = QStringLiteral("别人");
    ASSERT_EQ(checkAndSave(e), "WX261200001") << msgs.texts().join('|').toStdString();
    EXPECT_EQ(column("select s.RowNo || ' ' || m.Material_Name from bCarSubFix s join aMaterial m on m.Material_ID = s.Material_ID "
                     "order by s.RowNo"),
              QStringList({"1 换机油", "3 洗车"}));
    // The number names two sales-out rows, and both take the new car data, not just the first.
    EXPECT_EQ(column("select Car_Type || ' ' || Car_No || ' ' || cast(Car_KM as integer) from aOutMemo order by RowNo"),
              QStringList({"帕萨特 京C00001 12345", "帕萨特 京C00001 12345"}));
    // Number, yearly number, state and creator stay.
    EXPECT_EQ(column("select Fix_No || ' ' || FixYear_No || ' ' || CurState || ' ' || Input_Man || ' ' || Car_No from bCarFix"),
              QStringList({"WX261200001 26-000001 O 收银甲 京C00001"}));
    EXPECT_EQ(msgs.texts(), QStringList());
}

// carried tells whether a change of customer must also reach the sales-out and settlement rows of
// the order.
struct CustomerCase {
    const char* state;
    const char* word;
    bool carried;
};

TEST_F(CarFixModify, ANewCustomerFollowsTheOrderOnceItsPartsWereDrawn)
{
    for (const CustomerCase c : {CustomerCase{"O", "已领料", true}, CustomerCase{"S", "已结算", true},
                                 CustomerCase{"I", "报修", false}}) {
        SCOPED_TRACE(c.state);
        // Customers are emptied as well, so that 赵六 is created anew in each round instead of being
        // found from the round before.
        ASSERT_EQ(write({"delete from bCarSubFix", "delete from bCarFix", "delete from aOutMemo", "delete from bSettle",
                         "delete from aClient"}),
                  QString());
        repair::CarFixDraft e = saved(c.state, c.word);
        const QString before = e.Client_IDF;
        e.SendCar_Man = QStringLiteral("赵六");
        e.ClientType_ID = QStringLiteral("03");
        // Emptied so that the name of the old type does not travel with the id 03; the check fills
        // it in from the id.
        e.ClientType_Name.clear();
        ASSERT_FALSE(checkAndSave(e).isEmpty()) << msgs.texts().join('|').toStdString();
        ASSERT_NE(e.Client_IDF, before);
        // The order itself takes the new customer and type in each of the three states; the state
        // decides only about the rows checked below.
        EXPECT_EQ(text("select Client_IDF || ' ' || SendCar_Man || ' ' || ClientType_ID from bCarFix"),
                  e.Client_IDF + QStringLiteral(" 赵六 03"));
        const QString expected = c.carried ? e.Client_IDF : before;
        EXPECT_EQ(column("select trim(ClientType_ID) || ' ' || Client_ID2 from aOutMemo order by RowNo"),
                  QStringList({(c.carried ? "03 " : "01 ") + expected, (c.carried ? "03 " : "01 ") + expected}));
        EXPECT_EQ(text("select Client_ID from bSettle"), expected);
    }
}

// A line refused by the database fails the whole save: no header, no line, no customer, no
// number taken; the draft keeps what was entered.
TEST_F(CarFixSave, AFailingLineLeavesNothingBehind)
{
    // Created in a write of its own, because the trigger in the next one refers to it by name.
    ASSERT_EQ(write({"create exception E_LINE55 'line 55 refused'"}), QString());
    // Refusing row 55 of 60 lets the save get well past the header, the customer and many lines
    // before it fails, so a partial commit would show in the counts below.
    ASSERT_EQ(write({"create trigger T_LINE55 for bCarSubFix before insert as begin if (new.RowNo = 55) then "
                     "exception E_LINE55; end"}),
              QString());
    repair::CarFixDraft d = draft();
    d.Lines.clear();
    // Each line has a name not in the catalogue, so the failed save would also have created
    // service items; these must disappear with the rest.
    for (int r = 1; r <= 60; ++r)
        d.Lines << line(r, QStringLiteral("项目%1").arg(r), QStringLiteral("10"));
    EXPECT_EQ(checkAndSave(d), QString());
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(db.number("select count(*) from bCarFix"), 0);
    EXPECT_EQ(db.number("select count(*) from bCarSubFix"), 0);
    EXPECT_EQ(db.number("select count(*) from aClient where Client_Name = '王小明'"), 0);
    EXPECT_EQ(db.number("select count(*) from aMaterial where Material_ID starting with 'FW'"), 0);
    EXPECT_EQ(d.Lines.size(), 60);
    EXPECT_EQ(d.Lines[59].Material_Name, "项目60");

    ASSERT_EQ(write({"drop trigger T_LINE55"}), QString());
    msgs.clear();
    // The same draft is saved again once the trigger is gone. It gets the first number, so the
    // failure used none up, and nothing left in the draft from the failed attempt stands in the
    // way.
    EXPECT_EQ(checkAndSave(d), "WX261200001");
    EXPECT_EQ(db.number("select count(*) from bCarSubFix"), 60);
}

// The SQL Server saves as one batch of T-SQL with every value pasted through the quoting routine.
TEST_F(CarFixModify, SqlServerTexts)
{
    // The saved order is made first, while the embedded database's dialect is still set, because
    // this step really writes. What follows the switch below only builds text.
    repair::CarFixDraft e = saved("O", "已领料");
    e.SendCar_Man = QStringLiteral("赵六");
    e.Client_IDF = QStringLiteral("C0009");
    e.Remark = QStringLiteral("it's");
    repair::CarFixDraft n = draft();
    n.ClientType_Name = QStringLiteral("个人客户");
    // Customer and item ids and the input time are fixed by hand, since the golden files need the
    // same text on each run.
    n.Client_IDF = QStringLiteral("C0001");
    n.Remark = QStringLiteral("a';drop table bCarFix;--");
    n.Input_Date = QDateTime(QDate(2026, 12, 12), QTime(9, 30, 5));
    n.Lines[0].Material_ID = QStringLiteral("FW0001");
    n.Lines[1].Material_ID = QStringLiteral("FW0002");
    n.Lines[1].Work_Fee = QStringLiteral("80");
    n.Lines[0].Work_Fee = QStringLiteral("1200.00");
    // SQLLang is global. It is put back before the first assertion, so that one ending the test
    // early cannot leave later tests with SQL Server texts.
    const TSQLLang keep = SQLLang;
    SQLLang = TSQLLang::forBackEnd(false);
    const SaveBatch nb = repair::BuildCarFixBatch(n);
    const SaveBatch eb = repair::BuildCarFixBatch(e);
    // The numbering of the leasing, the large-vehicle and the client-type rules.
    const QDate day(2026, 12, 12);
    // The parameter is needed for the second text, the large-vehicle number; ClientFixNo is
    // switched on only after it, for the client type's abbreviation in the third.
    SysPara.BigFixNo = QStringLiteral("Y");
    QString numbers = TDBVarNumbering::NewFixNoSql(QStringLiteral("汽车租赁"), day) + QLatin1Char('\n')
                      + TDBVarNumbering::NewFixNoSql(QStringLiteral("大车客户"), day) + QLatin1Char('\n');
    SysPara.ClientFixNo = QStringLiteral("Y");
    numbers += TDBVarNumbering::NewFixNoSql(QStringLiteral("个人客户"), day);
    SQLLang = keep;
    ASSERT_TRUE(nb.error().isEmpty()) << nb.error().toStdString();
    EXPECT_TRUE(numbers.contains(QStringLiteral("'GR'")));
    ExpectGoldenText("carfix_new", nb.text(false));
    ExpectGoldenText("carfix_modify", eb.text(false));
    ExpectGoldenText("carfix_numbers", numbers);
    // The quote in the remark is doubled, so the text after it stays inside the literal and is
    // stored as a remark, not run as a statement.
    EXPECT_TRUE(nb.text(false).contains(QStringLiteral("'a'';drop table bCarFix;--'")));
}

// A repair database of an older structure gets the look-up indexes from the upgrade: the orders by
// customer and date, by plate and by yearly number, the customers by name.
TEST_F(CarFixSave, TheUpgradeAddsTheLookUpIndexes)
{
    const char* count = "select count(*) from RDB$INDICES where RDB$INDEX_NAME in ('IDX_BCARFIX_CLIENT', 'IDX_BCARFIX_CARNO', "
                        "'IDX_BCARFIX_YEARNO', 'IDX_ACLIENT_NAME')";
    // The fixture's database already has the four indexes, so they are dropped below to make an
    // older structure.
    EXPECT_EQ(db.number(count), 4);
    // The stored structure number is set back together with the dropped indexes, because the
    // upgrade decides by that number what is left to do.
    ASSERT_EQ(write({"drop index IDX_BCARFIX_CLIENT", "drop index IDX_BCARFIX_CARNO", "drop index IDX_BCARFIX_YEARNO",
                     "drop index IDX_ACLIENT_NAME", "update sPaEx set Para_Name='349' where Para_ID='DBStruct_ID'"}),
              QString());
    EXPECT_TRUE(upgrade::UpgradeSchema()) << upgrade::lastFailure().text().toStdString();
    EXPECT_EQ(db.number(count), 4);
    // The number must end at the program's current structure, which shows that the upgrade ran
    // through to its end and not just past the indexes.
    EXPECT_EQ(text("select Para_Name from sPaEx where Para_ID='DBStruct_ID'"), QString::number(upgrade::DBStructVersion));
    // The order of the columns is checked too, as an index serves a search by its leading columns:
    // unit, then customer, then date. Names in the system tables are padded, hence the trim.
    EXPECT_EQ(column("select trim(s.RDB$FIELD_NAME) from RDB$INDEX_SEGMENTS s where s.RDB$INDEX_NAME = 'IDX_BCARFIX_CLIENT' "
                     "order by s.RDB$FIELD_POSITION"),
              QStringList({"COMUNIT_ID", "SENDCAR_MAN", "UPCAR_DATE"}));
}

} // namespace PRADOMI_TEST_FILE
