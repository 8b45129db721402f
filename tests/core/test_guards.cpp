// Delete guards, system codes and the own-records restrictions on clients, on a full-schema
// Firebird database.
#include <gtest/gtest.h>

#include <functional>

#include <QSqlError>
#include <QSqlQuery>

#include "core/dbtransaction.h"
#include "core/globals.h"
#include "core/msghost.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Checks the guards that refuse to delete or edit records, against a database with the full schema
// and the global DBVar and SysPara. GuardDb sets up the database and the globals, and runCases
// asks a guard before and after the row that refers to the key is inserted, comparing the recorded
// warning. exec commits each statement in a transaction of its own, so the guards find the row; a
// failed ASSERT in it leaves only exec, not the calling test. The remaining tests cover the SQL
// text, the system codes and the restrictions on clients entered or served by others.
void exec(const QString& sql)
{
    QSqlDatabase db = TMVarsSql::Connection();
    DbTransaction tx(db);
    ASSERT_TRUE(tx.isOpen()) << tx.errorText();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql << " " << sqlErrorText(q.lastError());
    q.finish();
    ASSERT_TRUE(tx.commit()) << tx.errorText();
}

// Ties the database to the global settings that go with it. It must stay alive for the whole test,
// since its destructor puts SysPara back.
struct GuardDb {
    SchemaDatabase db;
    TSysPara saved = SysPara;
    // The edition name selects the schema and editionNo the behaviour of the guards, so the two
    // have to be passed as a matching pair.
    explicit GuardDb(const QString& edition = QStringLiteral("pradomi"), char editionNo = '1') : db(edition)
    {
        SysPara.EditionNo = editionNo;
        SysPara.SellerTitle = QStringLiteral("业务员");
        DBVar->CurComUnit_ID = QStringLiteral("U1");
    }
    // Runs before the members are destroyed, so the settings are restored while the database
    // object still exists. Tests may therefore change SysPara freely without undoing it
    // themselves.
    ~GuardDb() { SysPara = saved; }
};

using Guard = std::function<bool(const QString& key, const QString& extra)>;

// Wraps a static member function, which is why no object is bound, so that it fits the same table
// as the guards made by codeGuard.
Guard guardOf(bool (*m)(const QString&, const QString&))
{
    return [m](const QString& key, const QString& extra) { return m(key, extra); };
}

// Fixes the table name and ignores the extra condition. The pointer is captured, not the text, so
// pass a string literal or something that lives as long as the guard.
Guard codeGuard(const char* table)
{
    return [table](const QString& key, const QString&) { return DBVar->CodeInUse(QString::fromLatin1(table), key); };
}

// An empty row makes the guard run just once, against whatever earlier cases have inserted. The
// extra condition comes last with a default, so most cases can leave it out.
struct Case {
    const char* name;
    Guard guard;
    QString key;
    QString row;      // the referring row (empty: none)
    QString message;  // empty: passes silently
    QString extra = QString();
};

// Each case: the guard passes silently before its row exists, and after the row is inserted
// answers as the case says.
void runCases(const QList<Case>& cases)
{
    // Rows are never removed between cases, so the order of the table matters: a key used twice
    // meets the rows of its earlier case.
    for (const Case& c : cases) {
        ScriptedMessages msgs;
        if (!c.row.isEmpty()) {
            // The silent first call proves that the refusal afterwards comes from this row and not
            // from something already in the database.
            EXPECT_FALSE(c.guard(c.key, c.extra)) << c.name << " before its row";
            EXPECT_TRUE(msgs.shown.isEmpty()) << c.name << ": " << msgs.last();
            exec(c.row);
        }
        EXPECT_EQ(c.guard(c.key, c.extra), !c.message.isEmpty()) << c.name;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgs.shown.isEmpty()) << c.name << ": " << msgs.last();
        } else {
            // The guard must warn exactly once. The ASSERT leaves runCases when the count is
            // wrong, so last() is not read from an empty list, and the cases after it are not run.
            ASSERT_EQ(msgs.shown.size(), 1) << c.name;
            EXPECT_EQ(msgs.shown.last().kind, MsgKind::Warning) << c.name;
            EXPECT_EQ(msgs.shown.last().caption, QStringLiteral("警告")) << c.name;
            EXPECT_EQ(msgs.last(), c.message) << c.name;
        }
    }
}

QString S(const char* s) { return QString::fromUtf8(s); }

} // namespace

TEST(Guards, RefuseARecordInUseWithTheirOwnWarning)
{
    GuardDb g;
    ASSERT_TRUE(g.db.ok()) << g.db.error();
    const Guard store = guardOf(&TDBVar::StoreInUse), supplier = guardOf(&TDBVar::SupplierInUse),
                client = guardOf(&TDBVar::ClientInUse), unit = guardOf(&TDBVar::ComUnitInUse),
                goods = guardOf(&TDBVar::GoodsInUse), earn = guardOf(&TDBVar::EarnTypeInUse),
                pay = guardOf(&TDBVar::PayTypeInUse);
    // Each condition starts with " and " because the guards append it to a where clause that
    // already tests the key.
    const QString unitU1 = S(" and ComUnit_ID='U1' "), unitU9 = S(" and ComUnit_ID='U9' ");
    // Store 11 is inserted for unit U1 by the first case, so the later one limited to U9 passes
    // silently and the one limited to U1 is refused, neither inserting a row. The key S'1 needs a
    // doubled quote in the insert only; the guard gets it raw. CAMTMODE shows that table names are
    // matched without regard to case. cAmtMode and cClientType appear twice because each is looked
    // for in two tables. FW0001 is refused with no row at all, while FW01 passes although a
    // stock-in line uses it.
    runCases({
        {"store/in", store, S("11"), S("insert into aAuditor(ComUnit_ID,List_No,InWare_No,StorePos_ID) values('U1',1,'I1',11)"),
         S("此仓库已被入库表使用，不能删除！")},
        {"store/out", store, S("12"), S("insert into aOutMemo(ComUnit_ID,Order_ID,OutBase_No,OStorePos_ID) values('U1',1,'O1',12)"),
         S("此仓库已被出库表使用，不能删除！")},
        {"store/other unit", store, S("11"), QString(), QString(), unitU9},
        {"store/this unit", store, S("11"), QString(), S("此仓库已被入库表使用，不能删除！"), unitU1},
        {"supplier/in", supplier, S("S'1"), S("insert into aAuditor(ComUnit_ID,List_No,InWare_No,Supplier_Com) values('U1',2,'I1','S''1')"),
         S("此供应商已被入库表使用，不能删除！")},
        {"supplier/quote is data", supplier, S("x' or '1'='1"), QString(), QString()},
        {"supplier/order", supplier, S("S2"), S("insert into aIndent(ComUnit_ID,List_No,SupplierCom_ID) values('U1',1,'S2')"),
         S("此供应商已被采购表使用，不能删除！")},
        {"client/out", client, S("C1"), S("insert into aOutMemo(ComUnit_ID,Order_ID,OutBase_No,Client_ID2) values('U1',2,'O2','C1')"),
         S("此客户已被出库表使用，不能删除！")},
        {"client/contract", client, S("C2"), S("insert into aPact(ComUnit_ID,List_No,Pact_No,Client_ID2) values('U1',1,'P1','C2')"),
         S("此客户已被合同表使用，不能删除！")},
        {"client/reservation", client, S("C3"), S("insert into aHold(ComUnit_ID,List_No,Hold_No,Client_ID2) values('U1',1,'H1','C3')"),
         S("此客户已被预留表使用，不能删除！")},
        {"client/quotation", client, S("C4"), S("insert into aOutPrice(ComUnit_ID,List_No,Client_ID2) values('U1',1,'C4')"),
         S("此客户已被报价表使用，不能删除！")},
        // A client that is a company unit: its own stock-in rows, whatever the caller's condition.
        {"client/as unit", client, S("C5"), S("insert into aAuditor(ComUnit_ID,List_No,InWare_No) values('C5',1,'I1')"),
         S("此客户已被入库表使用，不能删除！"), unitU1},
        {"unit/in", unit, S("V1"), S("insert into aAuditor(ComUnit_ID,List_No,InWare_No) values('V1',1,'I1')"),
         S("此单位已被入库表使用，不能删除！")},
        {"unit/out", unit, S("V2"), S("insert into aOutMemo(ComUnit_ID,Order_ID,OutBase_No) values('V2',1,'O1')"),
         S("此单位已被出库表使用，不能删除！")},
        {"unit/order", unit, S("V3"), S("insert into aIndent(ComUnit_ID,List_No) values('V3',1)"),
         S("此单位已被采购表使用，不能删除！")},
        {"unit/quotation", unit, S("V4"), S("insert into aOutPrice(ComUnit_ID,List_No) values('V4',1)"),
         S("此单位已被报价表使用，不能删除！")},
        {"unit/contract", unit, S("V5"), S("insert into aPact(ComUnit_ID,List_No,Pact_No) values('V5',1,'P1')"),
         S("此单位已被合同表使用，不能删除！")},
        {"goods/in", goods, S("G1"), S("insert into aAuditor(ComUnit_ID,List_No,InWare_No,Material_ID) values('U1',3,'I1','G1')"),
         S("此代码已被入库表使用，不能删除！")},
        {"goods/out", goods, S("G2"), S("insert into aOutMemo(ComUnit_ID,Order_ID,OutBase_No,Material_ID) values('U1',3,'O3','G2')"),
         S("此代码已被出库表使用，不能删除！")},
        {"goods/order", goods, S("G3"), S("insert into aIndent(ComUnit_ID,List_No,Material_ID) values('U1',2,'G3')"),
         S("此代码已被采购表使用，不能删除！")},
        {"goods/quotation", goods, S("G4"), S("insert into aOutPrice(ComUnit_ID,List_No,Material_ID) values('U1',2,'G4')"),
         S("此代码已被报价表使用，不能删除！")},
        // Service lines of a stock-in hold no stock.
        {"goods/service line", goods, S("FW01"), S("insert into aAuditor(ComUnit_ID,List_No,InWare_No,Material_ID) values('U1',4,'I1','FW01')"),
         QString()},
        {"goods/system code", goods, S("FW0001"), QString(), S("此代码已被系统使用，不能删除！")},
        {"earn type", earn, S("3"), S("insert into aShouldGet(ComUnit_ID,GetOrder_ID,EarnType_ID) values('U1',1,3)"),
         S("此收入类型已被收入表使用，不能删除！")},
        {"pay type", pay, S("4"), S("insert into aSupplierPay(ComUnit_ID,ListNo,PayType_ID) values('U1',1,4)"),
         S("此支出类型已被支出表使用，不能删除！")},
        {"code/supply type", codeGuard("cSupplyType"), S("T1"),
         S("insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,SupplyType_ID) values('U1','S1','T1')"), S("此代码已被使用，不能删除！")},
        {"code/unit", codeGuard("cMaterialUnit"), S("盒"), S("insert into aMaterial(Material_ID,Material_Unit) values('A1','盒')"),
         S("此代码已被使用，不能删除！")},
        {"code/colour", codeGuard("cColor"), S("7"), S("insert into aMaterial(Material_ID,Color_ID) values('A2',7)"),
         S("此代码已被使用，不能删除！")},
        {"code/reagent", codeGuard("cReagentType"), S("8"), S("insert into aMaterial(Material_ID,ReagentType_ID) values('A3',8)"),
         S("此代码已被使用，不能删除！")},
        {"code/kind", codeGuard("cMateKind"), S("K'1"), S("insert into aMaterial(Material_ID,MateKind_Name) values('A4','K''1')"),
         S("此代码已被使用，不能删除！")},
        {"code/own kind", codeGuard("cSelfDefKind"), S("K2"), S("insert into aMaterial(Material_ID,SelfDefKind_Name) values('A5','K2')"),
         S("此代码已被使用，不能删除！")},
        {"code/medicine kind", codeGuard("cMediKind"), S("K3"), S("insert into aMaterial(Material_ID,MediKind_Name) values('A6','K3')"),
         S("此代码已被使用，不能删除！")},
        {"code/payment in", codeGuard("cAmtMode"), S("6"), S("insert into aAuditor(ComUnit_ID,List_No,InWare_No,AmtMode_ID) values('U1',5,'I1',6)"),
         S("此代码已被使用，不能删除！")},
        {"code/payment out", codeGuard("CAMTMODE"), S("9"), S("insert into aOutMemo(ComUnit_ID,Order_ID,OutBase_No,AmtMode_ID) values('U1',4,'O4',9)"),
         S("此代码已被使用，不能删除！")},
        {"code/traffic", codeGuard("cTrafficMode"), S("3"), S("insert into aOutMemo(ComUnit_ID,Order_ID,OutBase_No,TrafficMode_ID) values('U1',5,'O5',3)"),
         S("此代码已被使用，不能删除！")},
        {"code/business", codeGuard("coBizType"), S("7"), S("insert into aOutMemo(ComUnit_ID,Order_ID,OutBase_No,oBizType_ID) values('U1',6,'O6',7)"),
         S("此代码已被使用，不能删除！")},
        {"code/card", codeGuard("cCardType"), S("2"), S("insert into aClient(ComUnit_ID,Client_ID,CardType_ID) values('U1','K1',2)"),
         S("此代码已被使用，不能删除！")},
        {"code/balance", codeGuard("cBalanceMode"), S("3"), S("insert into aClient(ComUnit_ID,Client_ID,BalanceMode_ID) values('U1','K2','3')"),
         S("此代码已被使用，不能删除！")},
        {"code/client type", codeGuard("cClientType"), S("05"), S("insert into aClient(ComUnit_ID,Client_ID,ClientType_ID) values('U1','K3','05')"),
         S("此代码已被使用，不能删除！")},
        {"code/client type out", codeGuard("cClientType"), S("06"), S("insert into aOutMemo(ComUnit_ID,Order_ID,OutBase_No,ClientType_ID) values('U1',7,'O7','06')"),
         S("此代码已被使用，不能删除！")},
        // Unlisted tables, and repair modes outside the repair edition, are never in use.
        {"code/unlisted", codeGuard("cProvince"), S("05"), QString(), QString()},
        {"code/repair mode", codeGuard("cFixMode"), S("1"), QString(), QString()},
    });

    // Another edition has no system goods codes.
    SysPara.EditionNo = '8';
    ScriptedMessages msgs;
    // The same key was refused in the table above. Only EditionNo has changed since, so the ban on
    // system goods codes depends on the edition.
    EXPECT_FALSE(DBVar->GoodsInUse(QStringLiteral("FW0001")));
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST(Guards, RepairEditionCountsServiceLinesOfRepairOrders)
{
    // Uses the schema that has the repair tables together with edition '4', which switches on the
    // repair checks.
    GuardDb g(QStringLiteral("keltrix"), '4');
    ASSERT_TRUE(g.db.ok()) << g.db.error();
    const Guard goods = guardOf(&TDBVar::GoodsInUse);
    // The same table counts for one code and not for another: FW100 on a repair order is refused,
    // while P1 on the next line of that order passes. cFixMode, ignored in the other edition, is
    // now guarded through bCarFix.
    runCases({
        {"repair/service line", goods, S("FW100"),
         S("insert into bCarSubFix(ComUnit_ID,Fix_ID,RowNo,Material_ID) values('U1',1,1,'FW100')"), S("此代码已被报修表使用，不能删除！")},
        // Goods lines of a repair order are not what this test counts.
        {"repair/goods line", goods, S("P1"), S("insert into bCarSubFix(ComUnit_ID,Fix_ID,RowNo,Material_ID) values('U1',1,2,'P1')"),
         QString()},
        {"repair/FW00 is no system code here", goods, S("FW0001"), QString(), QString()},
        {"repair/mode", codeGuard("cFixMode"), S("2"), S("insert into bCarFix(ComUnit_ID,Fix_ID,FixMode_ID) values('U1',1,2)"),
         S("此代码已被使用，不能删除！")},
    });

    // The SQL Server text of the goods tests.
    const QString saved = ::Setup.DBType;
    ::Setup.DBType = QStringLiteral("SQL");
    // The SQL fragments follow Setup.DBType only after this call, so it is made once after the
    // switch and again after the old type is restored.
    DBVar->SetSQLLang();
    const QList<TDBVar::InUseCheck> ms = DBVar->GoodsInUseChecks(QStringLiteral("G'1"), QStringLiteral(" and ComUnit_ID='U1' "));
    ::Setup.DBType = saved;
    // Done before the first ASSERT, so a failure below cannot leave the SQL Server dialect in
    // place for other tests.
    DBVar->SetSQLLang();
    // An ASSERT, because the lines below index up to ms[4].
    ASSERT_EQ(ms.size(), 5);
    // The key G'1 is put into the text with its quote doubled. Stock-in leaves out codes that
    // begin with FW, and the repair check at index 4 counts nothing but those. The two blanks
    // before "and" are one from the check and one from the caller's condition, so they belong to
    // the expected text.
    EXPECT_EQ(ms[0].sql, QStringLiteral("select count(*) from aAuditor where Material_ID='G''1' and substring(Material_ID,1,2)<>'FW'  and ComUnit_ID='U1' "));
    EXPECT_EQ(ms[1].sql, QStringLiteral("select count(*) from aOutMemo where Material_ID='G''1'  and ComUnit_ID='U1' "));
    EXPECT_EQ(ms[4].sql, QStringLiteral("select count(*) from bCarSubFix where Material_ID='G''1' and substring(Material_ID,1,2)='FW'  and ComUnit_ID='U1' "));
    // Back on Firebird the same check uses "from 1 for 2" in substring. With an empty condition
    // the trailing blank of the check remains.
    EXPECT_EQ(DBVar->GoodsInUseChecks(QStringLiteral("G1"), QString())[0].sql,
              QStringLiteral("select count(*) from aAuditor where Material_ID='G1' and substring(Material_ID from 1 for 2)<>'FW' "));
}

TEST(Guards, SystemCodesCannotBeEdited)
{
    // Codes are passed as text, the way they are stored, so "00" and "-1" keep their form.
    struct Row {
        const char* table;
        const char* code;
        bool editable;
    };
    // The rows sit on the edges: client types are refused up to 04 and free from 05, earn types up
    // to 5 and free from 6. Pay type 10 is editable although 3 is not, which a comparison as text
    // would get wrong, as "10" sorts before "3". cAmtMode is no range, since 2 and 5 are refused
    // but 3 between them is free. The view V_aStorePos follows its table, and the case of the
    // table name does not matter.
    const Row rows[] = {
        {"cClientType", "00", false}, {"cClientType", "04", false}, {"cClientType", "05", true},
        {"cEarnType", "0", false},    {"cEarnType", "5", false},    {"cEarnType", "6", true},
        {"cPayType", "3", false},     {"cPayType", "10", true},     {"cAmtMode", "-1", false},
        {"cAmtMode", "2", false},     {"cAmtMode", "5", false},     {"cAmtMode", "3", true},
        {"coBizType", "1", false},    {"coBizType", "2", false},    {"coBizType", "3", true},
        {"aStorePos", "-1", false},   {"V_aStorePos", "-1", false}, {"aStorePos", "1", true},
        {"cProvince", "00", true},    {"CCLIENTTYPE", "01", false},
    };
    // A separate object is enough here, as the test prepares no database and no operator.
    TDBVar dbvar;
    for (const Row& r : rows) {
        // Created anew for each row, so the count of one below belongs to this code alone.
        ScriptedMessages msgs;
        EXPECT_EQ(dbvar.CanEditCode(QString::fromLatin1(r.table), QString::fromLatin1(r.code)), r.editable)
            << r.table << " " << r.code;
        if (r.editable) {
            EXPECT_TRUE(msgs.shown.isEmpty()) << r.table << " " << r.code;
        } else {
            ASSERT_EQ(msgs.shown.size(), 1) << r.table << " " << r.code;
            EXPECT_EQ(msgs.last(), QStringLiteral("此代码已被系统使用，不能编辑！"));
        }
    }
}

TEST(Guards, OwnClientsUnderRestrictionsXBAndXD)
{
    GuardDb g;
    ASSERT_TRUE(g.db.ok()) << g.db.error();
    exec(S("insert into sGroup(Group_ID,Group_Name) values('GB','录入限制')"));
    exec(S("insert into sGroup(Group_ID,Group_Name) values('GD','业务限制')"));
    exec(S("insert into sGroup(Group_ID,Group_Name) values('GX','双重限制')"));
    exec(S("insert into sGroup(Group_ID,Group_Name) values('GN','无限制')"));
    exec(S("insert into sGroupPower(Group_ID,Function_ID) values('GB','XB')"));
    exec(S("insert into sGroupPower(Group_ID,Function_ID) values('GD','XD')"));
    exec(S("insert into sGroupPower(Group_ID,Function_ID) values('GX','XB')"));
    exec(S("insert into sGroupPower(Group_ID,Function_ID) values('GX','XD')"));
    // Each entry is operator and group: left(2) of "OB:GB" gives OB and mid(3) gives GB. All four
    // operators have the same name 张三, so differing answers can come only from the group's rights.
    for (const char* op : {"OB:GB", "OD:GD", "OX:GX", "ON:GN"})
        exec(S("insert into sOperator(Operator_ID,Operator_Name,Group_ID,Pwd) values('%1','张三','%2','')")
                 .arg(QString::fromLatin1(op).left(2), QString::fromLatin1(op).mid(3)));
    // K1 entered by 张三 for 李四; K2 the other way round; K3 both 张三; K4 张三's in another unit.
    exec(S("insert into aClient(ComUnit_ID,Client_ID,Input_Man1,C_Seller) values('U1','K1','张三','李四')"));
    exec(S("insert into aClient(ComUnit_ID,Client_ID,Input_Man1,C_Seller) values('U1','K2','李四','张三')"));
    exec(S("insert into aClient(ComUnit_ID,Client_ID,Input_Man1,C_Seller) values('U1','K3','张三','张三')"));
    // 张三 entered this client too, but the current unit is U1, so OB is refused: clients of other
    // units do not count as his own.
    exec(S("insert into aClient(ComUnit_ID,Client_ID,Input_Man1,C_Seller) values('U2','K4','张三','张三')"));

    const QString notEntered = S("您无权编辑其他人录入的客户"), notSeller = S("您无权编辑其他业务员的客户");
    struct Row {
        const char* op;
        const char* client;
        QString message;  // empty: may edit
    };
    // XB asks who entered the client and XD who its seller is. OX has both rights and passes only
    // for K3; K1 fails on the seller and K2 on the entry, each with its own message. ON has
    // neither restriction and may edit both. In the last row the quotes are part of the code, no
    // such client exists, and a count of zero means refusal.
    const Row rows[] = {
        {"OB", "K1", {}}, {"OB", "K2", notEntered}, {"OB", "K4", notEntered},
        {"OD", "K1", notSeller}, {"OD", "K2", {}},
        {"OX", "K3", {}}, {"OX", "K1", notSeller}, {"OX", "K2", notEntered},
        {"ON", "K1", {}}, {"ON", "K2", {}}, {"ADMIN", "K2", {}},
        {"OB", "K1' or '1'='1", notEntered},
    };
    for (const Row& r : rows) {
        ScriptedMessages msgs;
        DBVar->LoadOperator(QString::fromLatin1(r.op));
        // Drops anything shown while the operator was loaded, so that only the answer of
        // CanEditClient is compared.
        msgs.clear();
        EXPECT_EQ(DBVar->CanEditClient(QString::fromLatin1(r.client)), r.message.isEmpty()) << r.op << " " << r.client;
        EXPECT_EQ(msgs.last(), r.message) << r.op << " " << r.client;
        // One refusal must end the check, so an operator with both restrictions never sees two
        // boxes.
        EXPECT_LE(msgs.shown.size(), 1);
    }
    // The caller's condition narrows the count.
    ScriptedMessages msgs;
    DBVar->LoadOperator(QStringLiteral("OB"));
    // OB entered K1, but its seller is 李四, so the condition for 王五 leaves no row and the edit is
    // refused. The next line names the right seller and is allowed.
    EXPECT_FALSE(DBVar->CanEditClient(QStringLiteral("K1"), QStringLiteral(" and C_Seller='王五' ")));
    EXPECT_TRUE(DBVar->CanEditClient(QStringLiteral("K1"), QStringLiteral(" and C_Seller='李四' ")));
    // The word for the seller in the message comes from SysPara, so the refusal expected below
    // must say 销售员 where the earlier ones said 业务员.
    SysPara.SellerTitle = QStringLiteral("销售员");
    DBVar->LoadOperator(QStringLiteral("OD"));
    // The refusal for OB is still recorded, so it is cleared before the text for OD is compared.
    msgs.clear();
    EXPECT_FALSE(DBVar->CanEditClient(QStringLiteral("K1")));
    EXPECT_EQ(msgs.last(), QStringLiteral("您无权编辑其他销售员的客户"));
}

}  // namespace PRADOMI_TEST_FILE
