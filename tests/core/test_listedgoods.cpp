// Goods typed by name on a document line and the stock stored for listed goods, on a full-schema
// Firebird database: found, added or refused; stored whole or, after one error box, not at all.

#include <gtest/gtest.h>

#include <optional>

#include "core/listedgoods.h"
#include "core/tdbvar_unit.h"
#include "core/msghost.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/testdatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Reads one value as text for the checks. GetSqlValue fills v by reference, and v starts out
// empty.
QString value(const QString& sql)
{
    QString v;
    TMVarsSql::GetSqlValue(sql, v);
    return v;
}

bool exec(const QString& sql)
{
    // The statement runs with a message host of its own, so a failing setup statement shows up as
    // false in the caller's ASSERT_TRUE.
    ScriptedMessages quiet;
    return TMVarsSql::ExecSqlTran(sql);
}

// Google Test builds a new fixture for each test, so every test starts from its own database
// members and the rows that SetUp inserts.
class ListedGoodsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test runs without its database or
        // its base rows.
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        SysPara = TSysPara();
        TDBVarUnit::CurComUnit_ID = QStringLiteral("U1");
        ASSERT_TRUE(exec("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('50', '简明大类')"));
        ASSERT_TRUE(exec("insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, "
                         "MaterialTinyType_Name) values ('50', '-', '01', '简明小类')"));
        // The goods table stores the unit's ID. A line typed with 盒 is therefore expected to store
        // 01.
        ASSERT_TRUE(exec("insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')"));
        ASSERT_TRUE(exec("insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
                         "Material_Pattern, Create_Addr, Use_Flag, Cost_Price, Retail_Price) "
                         "values ('50010001', '阿莫西林', '50', '-', '01', '10mg', '上海', 'Y', 1, 2)"));
        // This item has the pattern '0' and no origin, which is what a line typed with a name
        // alone has to match.
        ASSERT_TRUE(exec("insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
                         "Material_Pattern, Create_Addr, Use_Flag, Cost_Price, Retail_Price) "
                         "values ('50010002', '维C', '50', '-', '01', '0', '', 'Y', 1, 2)"));
        msgs.clear();
    }
    // SysPara is a global that outlives the fixture, so its defaults are put back for whatever
    // test runs next.
    void TearDown() override { SysPara = TSysPara(); }
    long long count(const QString& sql) const { return db.number(sql); }
    QString goods(const QString& id, const QString& columns) const
    {
        return value(QStringLiteral("select ") + columns + QStringLiteral(" from aMaterial where Material_ID = '") + id
                     + QLatin1Char('\''));
    }

    // Declared before msgs, so it is built first and destroyed last.
    SchemaDatabase db;
    ScriptedMessages msgs;
};

}  // namespace

TEST_F(ListedGoodsTest, TypedGoodsFoundAddedOrRefused)
{
    struct Case {
        const char* name;
        // The braces below give, in order, the line's ID, name, pattern, origin, colour, unit and
        // price.
        core::TypedGoods typed;
        core::TypedPrice price;
        std::optional<QString> id;  // nothing: refused
        QString stored;             // the item afterwards: unit|pattern|origin|cost|retail
        int messages;
    };
    // In SQL, joining a null to a string gives null, so each column is coalesced or one null would
    // blank the whole row. An empty price field therefore means null, which differs from 0.
    const QString row = QStringLiteral("coalesce(Material_Unit, '') || '|' || coalesce(Material_Pattern, '') || '|' || "
                                       "coalesce(Create_Addr, '') || '|' || coalesce(cast(cast(Cost_Price as integer) as varchar(20)), '') || '|' || "
                                       "coalesce(cast(cast(Retail_Price as integer) as varchar(20)), '')");
    // An item that was found takes the typed values: an empty pattern replaces the stored '0', and
    // an empty price gives 0. A line that keeps its own item changes nothing, so its 7 is not
    // stored. A new item takes the next serial, 50010003, with cost 0 and a null retail price,
    // although 4 was typed.
    const Case cases[] = {
        {"found by name, pattern and origin; cost price",
         {{}, " 阿莫西林 ", "10mg", "上海", "", "盒", "3"}, core::TypedPrice::Cost, "50010001", "01|10mg|上海|3|2", 0},
        {"found; the retail price column",
         {{}, "阿莫西林", "10mg", "上海", "", "盒", "9"}, core::TypedPrice::Retail, "50010001", "01|10mg|上海|1|9", 0},
        {"an empty pattern matches a stored '0'",
         {{}, "维C", "", "", "", "", "5"}, core::TypedPrice::Cost, "50010002", "|||5|2", 0},
        {"the line's own item keeps its ID untouched",
         {"50010001", "阿莫西林", "20mg", "北京", "", "", "7"}, core::TypedPrice::Cost, "50010001", "01|10mg|上海|1|2", 0},
        {"another origin is a new item",
         {{}, "阿莫西林", "10mg", "北京", "", "盒", "4"}, core::TypedPrice::Cost, "50010003", "01|10mg|北京|0|", 0},
        {"a line whose ID names another item is found by name",
         {"50010001", "维C", "0", "", "", "", ""}, core::TypedPrice::Cost, "50010002", "|0||0|2", 0},
        // cColor.Color_Name holds 10 characters: the colour cannot be stored, nor the item.
        {"a colour that cannot be stored refuses the item",
         {{}, "新药", "", "", QString(11, QChar(0x7EA2)), "盒", "1"}, core::TypedPrice::Cost, std::nullopt, QString(), 1},
        {"a unit that cannot be stored refuses the item",
         {{}, "新药", "", "", "", QString(21, QChar(0x76D2)), "1"}, core::TypedPrice::Cost, std::nullopt, QString(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases write to these items; the first leaves the cost at 3. Both are put back so
        // that each expected row depends on its own case alone.
        ASSERT_TRUE(exec("update aMaterial set Material_Unit='01', Material_Pattern='10mg', Create_Addr='上海', "
                         "Cost_Price=1, Retail_Price=2 where Material_ID='50010001'"));
        ASSERT_TRUE(exec("update aMaterial set Material_Unit='', Material_Pattern='0', Create_Addr='', "
                         "Cost_Price=1, Retail_Price=2 where Material_ID='50010002'"));
        // Removes the item added by an earlier case, which keeps the count of two valid for the
        // refused cases.
        ASSERT_TRUE(exec("delete from aMaterial where Material_ID not in ('50010001', '50010002')"));
        // The two refused cases follow each other, so without this the second would count two
        // messages.
        msgs.clear();
        const std::optional<QString> id = core::FindOrAddTypedGoods(c.typed, c.price);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(msgs.shown.size(), c.messages) << qPrintable(msgs.texts().join(" / "));
        // A refusal must leave just the two base items, with no half-made third one.
        if (id)
            EXPECT_EQ(goods(*id, row), c.stored);
        else
            EXPECT_EQ(count("select count(*) from aMaterial"), 2);
    }
}

// On a database without the business tables both refuse after one error box.
TEST(ListedGoodsFailedReads, RefusedAfterOneErrorBox)
{
    TestDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    ScriptedMessages msgs;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("U1");
    EXPECT_EQ(core::FindOrAddTypedGoods({"50010001", "阿莫西林", "", "", "", "", ""}, core::TypedPrice::Cost), std::nullopt);
    EXPECT_EQ(msgs.shown.size(), 1);
    // Each call is to show exactly one box, so the first one's is dropped before the second is
    // counted. The loop at the end then looks at the box of StoreListedStock.
    msgs.clear();
    EXPECT_FALSE(core::StoreListedStock({"50010001"}));
    EXPECT_EQ(msgs.shown.size(), 1);
    for (const ShownMessage& m : msgs.shown)
        EXPECT_TRUE(m.kind == MsgKind::Error && m.text.startsWith(QStringLiteral("1:"))) << qPrintable(m.text);
}

TEST_F(ListedGoodsTest, ListedStockStoredWholeOrNotAtAll)
{
    ASSERT_TRUE(exec("insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
                     "Use_Flag) values ('FW010001', '上门服务', 'FW', '-', '01', 'Y')"));
    // The quantities are passed as text and put in unquoted, so a lot can have the SQL null as its
    // outgoing quantity.
    const auto lot = [](int no, const char* goods, const char* unit, const char* in, const char* out) {
        return exec(QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, "
                                   "Out_Num, Audit_State) values ('%1', %2, 'R1', '%3', 1, %4, %5, 'V')")
                        .arg(QLatin1String(unit)).arg(no).arg(QLatin1String(goods), QLatin1String(in), QLatin1String(out)));
    };
    ASSERT_TRUE(lot(1, "50010001", "U1", "7", "2"));
    // A null outgoing quantity counts as 0. With the first lot, unit U1 holds (7 - 2) + (3 - 0) =
    // 8.
    ASSERT_TRUE(lot(2, "50010001", "U1", "3", "null"));
    ASSERT_TRUE(lot(3, "50010001", "U2", "100", "0"));  // another unit's stock does not count
    ASSERT_TRUE(lot(4, "FW010001", "U1", "5", "0"));    // a service item holds no stock
    // The inner select fixes the order, so the three stocks come back as one string that can be
    // compared whole.
    const QString stored = QStringLiteral("select list(Material_ID || '=' || cast(mRemain_Num as integer), ',') from "
                                          "(select Material_ID, mRemain_Num from aMaterial where Material_ID in "
                                          "('50010001', '50010002', 'FW010001') order by Material_ID)");
    // 9 is neither of the results 8 and 0, so a row that was left alone cannot pass for one that
    // was stored.
    const QString before = QStringLiteral("50010001=9,50010002=9,FW010001=9");
    struct Case {
        const char* name;
        QString breakIt;  // a statement that makes the read or the write fail
        bool ok;
        QString after;
    };
    // The order matters: the added constraint stays in the database, so its case comes last. An
    // item without lots is stored as 0. The failing read gets two lots of 1.7e308, copied from
    // lots 1 and 2, whose sum is beyond the range of a double.
    const Case cases[] = {
        {"stored", QString(), true, QStringLiteral("50010001=8,50010002=0,FW010001=0")},
        // Two lots whose sum overflows: the engine fails the read while the sums are fetched.
        {"a failed read stores nothing, not 0",
         QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Num, Out_Num) "
                        "select 'U1', 10 + List_No, 'R9', '50010002', 1.7e308, 0 from aAuditor where List_No <= 2"),
         false, before},
        // The item with stock breaks a constraint: the others are not stored either.
        {"a failed write stores nothing",
         QStringLiteral("alter table aMaterial add constraint ck_listedstock check (mRemain_Num is null or mRemain_Num <> 8)"),
         false, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the starting stock back before breakIt runs, since the first case leaves 8, 0 and
        // 0.
        ASSERT_TRUE(exec("update aMaterial set mRemain_Num = 9"));
        if (!c.breakIt.isEmpty())
            ASSERT_TRUE(exec(c.breakIt));
        msgs.clear();
        EXPECT_EQ(core::StoreListedStock({"50010001", "50010002", "FW010001"}), c.ok);
        EXPECT_EQ(msgs.shown.size(), c.ok ? 0 : 1) << qPrintable(msgs.texts().join(" / "));
        if (!c.ok && !msgs.shown.isEmpty())
            EXPECT_EQ(msgs.shown.first().kind, MsgKind::Error);
        // In the failing write only the 8 breaks the constraint. The two zeros would be accepted,
        // so finding 9 in all three rows shows that the items are stored together.
        EXPECT_EQ(value(stored), c.after);
        // Without this the huge lots would still be there in the last case, which would then fail
        // in the read and never reach the write.
        ASSERT_TRUE(exec("delete from aAuditor where InWare_No = 'R9'"));
    }
    // An empty list has nothing to store and counts as success.
    EXPECT_TRUE(core::StoreListedStock({}));
}

}  // namespace PRADOMI_TEST_FILE
