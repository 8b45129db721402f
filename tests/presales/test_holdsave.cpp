// Reservations on a real database: the free stock of a warehouse against the other open
// reservations, the warehouse and held-out checks, the save of a new reservation in one
// transaction, the state recomputed on modification, the SQL Server batches as text and the
// expiry at login.
#include "hold_fixture.h"

#include "core/savebatch.h"
#include "core/tdbvar_unit.h"
#include "core/tdbvar_numbering.h"
#include "core/tsqllang.h"
#include "presales/holdstock.h"
#include "presales/presalessave.h"

namespace PRADOMI_TEST_FILE {

using presales::LineRole;
using presales::PresalesDraft;

class HoldSave : public HoldTest {
protected:
    // One line of goods and quantity in grid row r.
    static void setLine(PresalesDraft& d, int r, const QString& goods, const QString& name, const QString& num)
    {
        d.row(r).set(LineRole::GoodsId, goods).set(LineRole::GoodsName, name).set(LineRole::Pattern, "0.25g").set(LineRole::Num, num);
    }
    // The refusal's text, empty when the reservation may be saved.
    QString refusal(PresalesDraft& d)
    {
        msgs.clear();
        const auto f = presales::ValidateHold(d, {});
        return f ? f->text : QString();
    }
    // The saved reservation reopened for modification: its lines keyed by List_No.
    PresalesDraft reopenedHold(const QString& no, const QString& num)
    {
        PresalesDraft d = hold(0);
        d.mode = QLatin1Char('E');
        d.number = no;
        const QStringList rows = texts("select List_No || '|' || Material_ID || '|' || cast(OutH_Num as integer) from aHold "
                                       "where Hold_No='" + no + "' order by RowNo");
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList f = rows[i].split('|');
            setLine(d, i + 1, f[1], "品", num);
            d.row(i + 1).set(LineRole::LineKey, f[0]).set(LineRole::InINum, f[2]).set(LineRole::UnitPrice, "9");
        }
        d.sumAmt = QStringLiteral("100");
        return d;
    }
};

// 阿莫西林 has 10 in warehouse 1; the other reservation's line is what the case stores.
TEST_F(HoldSave, FreeStockOfTheWarehouseLessTheOtherOpenReservations)
{
    struct Case {
        const char* what;
        const char* num;
        const char* otherState;  // empty: no other reservation
        double otherNum, otherOut;
        int otherStore;
        const char* viewHold;
        const char* refused;
    };
    const Case cases[] = {
        {"6 of the 6 left free", "6", "N", 4, 0, 1, "Y", ""},
        {"7 of the 6 left free", "7", "N", 4, 0, 1, "Y", "已被预留[4]，阿莫西林 0.25g 最多只能预留[6]"},
        {"all held elsewhere", "1", "N", 10, 0, 1, "Y", "阿莫西林 0.25g 库中剩余已被全部预留！"},
        {"more than the stock", "11", "", 0, 0, 1, "Y", "第1行，阿莫西林 0.25g 库存不足，请修改预留数量！"},
        {"ViewHold off subtracts nothing", "10", "N", 4, 0, 1, "N", ""},
        {"ViewHold off keeps the stock limit", "11", "N", 4, 0, 1, "N", "第1行，阿莫西林 0.25g 库存不足，请修改预留数量！"},
        {"a part-out one holds its remainder", "8", "G", 4, 2, 1, "Y", ""},
        {"... and no more", "9", "G", 4, 2, 1, "Y", "已被预留[2]，阿莫西林 0.25g 最多只能预留[8]"},
        {"an expired one holds nothing", "10", "C", 4, 0, 1, "Y", ""},
        {"a fully-out one holds nothing", "10", "E", 4, 4, 1, "Y", ""},
        {"an over-out one holds nothing", "10", "L", 4, 6, 1, "Y", ""},
        {"another warehouse's holds nothing here", "10", "N", 4, 0, 2, "Y", ""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(sqlrows::write(db, {"delete from aHold"}), QString());
        if (*c.otherState)
            otherHold("YL0", "01010001", c.otherNum, c.otherOut, QString::fromLatin1(c.otherState), c.otherStore);
        SysPara.ViewHold = QString::fromLatin1(c.viewHold);
        PresalesDraft d = hold(0);
        setLine(d, 1, "01010001", "阿莫西林", QString::fromLatin1(c.num));
        d.numSum = QString::fromLatin1(c.num);
        EXPECT_EQ(refusal(d), QString::fromUtf8(c.refused)) << c.what;
        EXPECT_EQ(d.lines[0].text(LineRole::RemainNum), "10") << c.what;  // the stock read is kept
    }
}

TEST_F(HoldSave, ServiceItemsAndOtherWarehousesStockAreLeftAside)
{
    PresalesDraft d = hold(0, QStringLiteral("2"));
    setLine(d, 1, "FW001", "安装", "100");
    setLine(d, 2, "fw002", "安装", "100");
    setLine(d, 3, "01010001", "阿莫西林", "5");
    d.numSum = QStringLiteral("205");
    d.row(2).set(LineRole::GoodsId, "fw002");  // a service item in lower case
    EXPECT_EQ(refusal(d), QString());
    EXPECT_EQ(d.lines[2].text(LineRole::RemainNum), "5");  // warehouse 2's stock only
    PresalesDraft more = hold(0, QStringLiteral("2"));
    setLine(more, 1, "01010001", "阿莫西林", "6");
    more.numSum = QStringLiteral("6");
    EXPECT_EQ(refusal(more), "第1行，阿莫西林 0.25g 库存不足，请修改预留数量！");
}

TEST_F(HoldSave, WarehouseIsCheckedRightAfterTheNumber)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "仓库不能为空！"}, {"9", "仓库输入错误！"}, {"a'1", "仓库输入错误！"}, {"2", ""}};
    for (const auto& [store, refused] : cases) {
        PresalesDraft d = hold(0, QString::fromLatin1(store));
        setLine(d, 1, "01010001", "阿莫西林", "1");
        d.numSum = QStringLiteral("1");
        d.clientTypeId.clear();  // the category comes before the number and stops first
        EXPECT_EQ(refusal(d), "客户类别不能为空！") << store;
        d.clientTypeId = QStringLiteral("01");
        const auto f = presales::ValidateHold(d, {});
        EXPECT_EQ(f ? f->text : QString(), QString::fromUtf8(refused)) << store;
        if (f)
            EXPECT_EQ(f->target.control, "eStorePos_ID");
    }
}

// A modified reservation weighs each line's whole quantity, the part taken out included, against
// the stock less the other reservations; its own stored lines do not count against it.
TEST_F(HoldSave, ModifiedLinesKeepTheirHeldOutPartAndWeighTheWholeQuantity)
{
    PresalesDraft d = hold(0);
    setLine(d, 1, "01010001", "阿莫西林", "10");
    d.numSum = QStringLiteral("10");
    ASSERT_EQ(refusal(d), QString());
    const QString no = presales::SaveNewPresales(d);
    ASSERT_FALSE(no.isEmpty());
    ASSERT_EQ(sqlrows::write(db, {"update aHold set OutH_Num=5, Hold_State='G'"}), QString());

    struct Case {
        const char* num;
        double other;
        const char* refused;
    };
    const Case cases[] = {
        {"4", 0, "预留数量不能小于已出库数量！"},
        {"10", 0, ""},
        {"10", 4, "已被预留[4]，品 0.25g 最多只能预留[6]"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(sqlrows::write(db, {"delete from aHold where Hold_No<>'" + no + "'"}), QString());
        if (c.other > 0)
            otherHold("YL0", "01010001", c.other, 0, "N");
        PresalesDraft m = reopenedHold(no, QString::fromLatin1(c.num));
        m.numSum = QString::fromLatin1(c.num);
        msgs.clear();
        const auto f = presales::ValidateHold(m, {});
        EXPECT_EQ(f ? f->text : QString(), QString::fromUtf8(c.refused)) << c.num << " " << c.other;
        if (f)
            EXPECT_EQ(f->target.col, presales::holdcol::Num);
    }
}

// A new reservation's number is only a preview: a reservation stored meanwhile under that number
// still holds its goods.
TEST_F(HoldSave, ANewReservationCountsAStoredOneOfItsPreviewNumber)
{
    otherHold("YL261214001", "01010001", 4, 0, "N");
    PresalesDraft d = hold(0);
    setLine(d, 1, "01010001", "阿莫西林", "7");
    d.numSum = QStringLiteral("7");
    EXPECT_EQ(refusal(d), "已被预留[4]，阿莫西林 0.25g 最多只能预留[6]");
}

TEST_F(HoldSave, NewReservationIsStoredWholeWithItsWarehouseDaysAndState)
{
    PresalesDraft d = hold(0);
    setLine(d, 1, "01010001", "阿莫西林", "2");
    setLine(d, 2, "01010003", "维生素C", "3");
    for (int r : {1, 2})
        d.row(r).set(LineRole::RefPrice, "10").set(LineRole::Agio, "0.9").set(LineRole::UnitPrice, "9");
    d.numSum = QStringLiteral("5");
    d.sumAmt = QStringLiteral("45.00");
    presales::SetHeaderText(d, QString::fromLatin1(presales::kHoldDays), QStringLiteral("5"));
    ASSERT_EQ(refusal(d), QString());
    const QString no = presales::SaveNewPresales(d);
    EXPECT_EQ(no, "YL261214001");
    EXPECT_EQ(texts("select RowNo || ':' || Material_ID || ':' || cast(Hold_Num as integer) || ':' || Hold_State || ':' || "
                    "cast(OutH_Num as integer) || ':' || Hold_Days || ':' || StorePos_ID || ':' || cast(Sum_Amt as numeric(9,2)) || "
                    "':' || Duty_Name || ':' || Input_Man || ':' || cast(Hold_Date as date) from aHold order by RowNo"),
              QStringList({"1:01010001:2:N:0:5:1:45.00:李四:张三:2026-12-14", "2:01010003:3:N:0:5:1:0.00:李四:张三:2026-12-14"}));
    // A line the table refuses (a remark longer than its column) takes the whole reservation back.
    PresalesDraft bad = d;
    bad.row(2).set(LineRole::RowRemark, QString(120, QLatin1Char('x')));
    EXPECT_TRUE(presales::SaveNewPresales(bad).isEmpty());
    EXPECT_EQ(text("select count(*) from aHold"), "2");
}

// A save whose numbering gives no number fails whole: no line of the reservation is stored, and
// the next save numbers from the start.
TEST_F(HoldSave, AnEmptyNumberFailsTheWholeReservation)
{
    PresalesDraft d = hold(0);
    setLine(d, 1, "01010001", "阿莫西林", "2");
    setLine(d, 2, "01010003", "维生素C", "3");
    setLine(d, 3, "01010003", "维生素C", "1");
    d.numSum = QStringLiteral("6");
    ASSERT_EQ(refusal(d), QString());
    ASSERT_EQ(sqlrows::write(db, {"create or alter procedure P_GETMAXNO_HOLD (COMUNIT_ID varchar(15), HOLD_DATE timestamp) "
                                  "returns (NEWNO varchar(15)) as begin NEWNO = ''; suspend; end"}),
              QString());
    msgs.clear();
    EXPECT_EQ(presales::SaveNewPresales(d), QString());
    EXPECT_EQ(text("select count(*) from aHold"), "0");
    EXPECT_TRUE(msgs.texts().join('\n').contains("执行失败！返回单据号为空")) << qPrintable(msgs.texts().join('\n'));
}

// The state of a modified reservation from the sales-outs naming it and its held-out quantities,
// whatever it was (an expired one too); OutH_Num stays, the total goes on RowNo 1.
TEST_F(HoldSave, ModificationRecomputesTheState)
{
    struct Case {
        const char* what;
        bool named;  // a sales-out line names the reservation
        double out1, out2;
        const char* before;
        const char* state;
    };
    const Case cases[] = {
        {"no sales-out names it", false, 2, 0, "G", "N"},
        {"a line short", true, 2, 3, "N", "G"},
        {"all out", true, 4, 4, "C", "E"},
        {"a line over, none short", true, 5, 4, "N", "L"},
        {"named but nothing out", true, 0, 0, "E", "N"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(sqlrows::write(db, {"delete from aHold", "delete from aOutMemo"}), QString());
        PresalesDraft d = hold(0);
        setLine(d, 1, "01010001", "阿莫西林", "2");
        setLine(d, 2, "01010003", "维生素C", "3");
        d.numSum = QStringLiteral("5");
        const QString no = presales::SaveNewPresales(d);
        ASSERT_FALSE(no.isEmpty()) << c.what;
        ASSERT_EQ(sqlrows::write(db, {QStringLiteral("update aHold set Hold_State='%1', OutH_Num=%2 where RowNo=1").arg(c.before).arg(c.out1),
                                      QStringLiteral("update aHold set Hold_State='%1', OutH_Num=%2 where RowNo=2").arg(c.before).arg(c.out2)}),
                  QString());
        if (c.named)
            ASSERT_EQ(sqlrows::write(db, {"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Hold_No) values ('U1', 1, 1, '" + no + "')"}),
                      QString());
        PresalesDraft m = reopenedHold(no, QString());
        m.row(1).set(LineRole::Num, "4");
        m.row(2).set(LineRole::Num, "4");
        ASSERT_TRUE(presales::SaveModifiedPresales(m)) << c.what;
        EXPECT_EQ(texts("select distinct Hold_State from aHold"), QStringList{QString::fromLatin1(c.state)}) << c.what;
        EXPECT_EQ(texts("select RowNo || ':' || cast(Hold_Num as integer) || ':' || cast(OutH_Num as integer) || ':' || "
                        "cast(Sum_Amt as integer) from aHold order by RowNo"),
                  QStringList({QStringLiteral("1:4:%1:100").arg(c.out1), QStringLiteral("2:4:%1:0").arg(c.out2)}))
            << c.what;
    }
}

// SQL Server: the numbering at the batch's head, state 'N', held-out 0, the days and the warehouse
// on new lines; the modification ends with the state statements.
TEST_F(HoldSave, SqlServerBatchesAsGoldenText)
{
    SQLLang = TSQLLang::forBackEnd(false);
    PresalesDraft d = hold(0);
    setLine(d, 1, "01010001", "阿莫西林", "2");
    d.row(1).set(LineRole::RefPrice, "10").set(LineRole::Agio, "0.9").set(LineRole::UnitPrice, "9");
    d.sumAmt = QStringLiteral("18");
    const QString fresh = presales::PresalesNewBatch(d).text(false);
    const QString numbering = SaveBatch().addNumber(TDBVarNumbering::NewHoldNoSql(QDate(2026, 12, 14))).text(false);
    PresalesDraft m = hold(0);
    m.mode = QLatin1Char('E');
    m.number = QStringLiteral("YL261214001");
    setLine(m, 1, "01010001", "品", "4");
    m.row(1).set(LineRole::LineKey, "7");
    m.sumAmt = QStringLiteral("1,030");
    const QString modified = presales::PresalesModifyBatch(m).text(false);
    SQLLang = TSQLLang::forBackEnd(true);
    EXPECT_EQ(fresh.toStdString(),
              (numbering + "declare @RowNo int,@List_No int\n"
               + "select @RowNo=max(RowNo)+1 from aHold where ComUnit_ID='U1' and Hold_No=@NewNo if (@RowNo is NULL) select @RowNo=1  "
                 "select @List_No=max(List_No)+1 from aHold where ComUnit_ID='U1' if (@List_No is NULL) select @List_No=1\n"
                 "insert into aHold(ComUnit_ID,List_No,Hold_No,Hold_Date,oBizType_ID,ClientType_ID,Client_ID2,RowNo,Material_ID,"
                 "Hold_Num,Retail_Price,Out_Agio,UnitPrice,Row_Remark,Duty_Name,Sum_Amt,Input_Man,Input_Date,Remark,Hold_Days,"
                 "StorePos_ID,Hold_State,OutH_Num) values('U1',@List_No,@NewNo,'2026-12-14',2,'01','0100001',@RowNo,'01010001',2,"
                 "10,0.9,9,'','李四',18,'张三','2026-12-14','说明','3','1','N',0)\n")
                  .toStdString());
    const QString c = " and ComUnit_ID='U1' and Hold_No='YL261214001' ";
    EXPECT_EQ(modified.toStdString(),
              (QStringLiteral("update aHold set Hold_Date='2026-12-14',oBizType_ID=2,ClientType_ID='01',Client_ID2='0100001',"
                              "Material_ID='01010001',Hold_Num=4,Retail_Price=0,Out_Agio=0,UnitPrice=0,Row_Remark='',"
                              "Duty_Name='李四',Remark='说明',Hold_Days='3',StorePos_ID='1' where List_No = 7 and ComUnit_ID='U1'\n"
                              "update aHold set Sum_Amt=1030 where ComUnit_ID='U1' and Hold_No='YL261214001' and RowNo=1\n")
               + DeliveryStateText("aHold", "OutH_Num", "Hold_Num", "Hold_State", c))
                  .toStdString());
    EXPECT_FALSE(modified.contains("OutH_Num=")) << "the held-out quantity is the sales-out's";
}

// At login (ViewHold "Y") an open reservation whose days have run out expires; one whose last day
// is today stays; closed ones stay as they are.
TEST_F(HoldSave, LoginExpiresReservationsWhoseDaysRanOut)
{
    const QDate today = QDate::currentDate();
    struct Case {
        const char* no;
        int daysAgo;
        const char* state;
        const char* after;
    };
    const Case cases[] = {
        {"A4", 4, "N", "C"}, {"A3", 3, "N", "N"}, {"G4", 4, "G", "C"}, {"E4", 4, "E", "E"}, {"L9", 9, "L", "L"},
    };
    for (const Case& c : cases)
        ASSERT_EQ(sqlrows::write(db, {QStringLiteral("insert into aHold (ComUnit_ID, List_No, Hold_No, Hold_Date, RowNo, Hold_State, "
                                                     "Hold_Days) values ('U1', (select coalesce(max(List_No), 0) + 1 from aHold), '%1', "
                                                     "'%2', 1, '%3', 3)")
                                          .arg(QLatin1String(c.no), today.addDays(-c.daysAgo).toString(Qt::ISODate), QLatin1String(c.state))}),
                  QString());
    SysPara.ViewHold = QStringLiteral("N");
    TDBVarUnit::ExpireHolds();
    EXPECT_EQ(text("select count(*) from aHold where Hold_State='C'"), "0");
    SysPara.ViewHold = QStringLiteral("Y");
    TDBVarUnit::ExpireHolds();
    for (const Case& c : cases)
        EXPECT_EQ(text(QStringLiteral("select Hold_State from aHold where Hold_No='%1'").arg(QLatin1String(c.no))), c.after) << c.no;
}

}  // namespace PRADOMI_TEST_FILE
