// Distinct-value lists and record pickers: their texts, and the lists on a database of the edition
// that holds their tables.
#include <gtest/gtest.h>

#include "core/placeholderform.h"
#include "core/tmain_f.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/operator.h"
#include "core/tsyspara.h"
#include "shared/pickers/valuelists.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "pickers_fixture.h"

namespace PRADOMI_TEST_FILE {

namespace {

using namespace shared;
using namespace pickfix;

// What one picker must produce from the arguments given in the test, member by member against the
// PickSpec, plus the edition that holds its tables. The texts are compared character for
// character, so double spaces in them count.
struct Case {
    const char* picker;
    QString sql;
    QString fields;
    QString firstCaption;
    int searchCol;
    bool ex;
    QString initText;
    const char* edition;  // the database the text runs on; "" checked as text only
};

} // namespace

TEST(ValueLists, TextsColumnsAndCaptions)
{
    // A condition that is easy to recognise and filters nothing. It shows in each expected text
    // where the caller's condition is placed; the blanks around it are why doubled spaces appear
    // there.
    const QString c = QStringLiteral(" and 2=2 ");
    // The order of the rows matters, because the collected names are compared with
    // ValueListPickerNames() as a list. An initText of "t" marks a picker that passes on the start
    // text it is given, and an empty one marks a picker that ignores it. PickGoodsPackUnit takes
    // the condition in both halves of its union.
    const QList<Case> cases{
        {"PickCoSeller", " select distinct Co_Seller from aOutMemo where 1=1  and 2=2  and Co_Seller<>'' order by Co_Seller",
         "Co_Seller", "业务员", 1, false, "", "pradomi"},
        {"PickClientSeller", " select distinct C_Seller from aClient where 1=1  and 2=2  and C_Seller<>'' order by C_Seller",
         "C_Seller", "业务员", 1, false, "t", "pradomi"},
        {"PickClientProperty",
         " select distinct Client_Property from aClient where 1=1  and 2=2  and Client_Property<>'' order by Client_Property",
         "Client_Property", "客户属性", 1, false, "t", "pradomi"},
        {"PickRecipeDoctor", " select distinct Dr_Man from gRecipe where 1=1  and 2=2  and Dr_Man<>'' order by Dr_Man",
         "Dr_Man", "医生姓名", 1, false, "", "pradomi"},
        {"PickRecipePatient",
         " select distinct Sick_Name from gRecipe where 1=1  and 2=2  and Sick_Name<>'' order by Sick_Name", "Sick_Name",
         "病人姓名", 1, false, "", "pradomi"},
        {"PickRecipeAuditMan",
         " select distinct Audit_Man from gRecipe where 1=1  and 2=2  and Audit_Man<>'' order by Audit_Man", "Audit_Man",
         "审方人", 1, false, "", "pradomi"},
        {"PickRecipeSendMan", " select distinct Send_Man from gRecipe where 1=1  and 2=2  and Send_Man<>'' order by Send_Man",
         "Send_Man", "发药员", 1, false, "", "pradomi"},
        {"PickMaterialPattern",
         " select distinct Material_Pattern from aMaterial where 1=1  and 2=2  order by Material_Pattern",
         "Material_Pattern", "规格型号", 1, false, "t", "pradomi"},
        {"PickCreateAddr", " select distinct Create_Addr from aMaterial where Create_Addr<>''  and 2=2  order by Create_Addr",
         "Create_Addr", "产地", 1, false, "", "pradomi"},
        {"PickWareNo", " select distinct Ware_No from aMaterial where 1=1 and Ware_No<>''   and 2=2  order by Ware_No ",
         "Ware_No", "柜组/货位", 1, true, "t", "pradomi"},
        {"PickFixMan",
         " select distinct Fix_Man from bSettle where 1=1 and Fix_Man<>''  and Fix_Man not in (select Fix_Man from "
         "bCarSubFix)  union all select distinct Fix_Man from bCarSubFix where 1=1 and Fix_Man<>''  and 2=2 ",
         "Fix_Man", "维修人", 1, false, "", "keltrix"},
        {"PickCarPreOrder",
         " select CarPre_No,CarPre_Date,Buy_Name,Car_Status,Car_Type from bCarPre where 1=1  and 2=2  order by CarPre_No",
         "CarPre_No,CarPre_Date,Buy_Name,Car_Status,Car_Type", "订车单号", 3, false, "", "keltrix"},
        {"PickClientVisit",
         " select List_No,Client_ID,Client_Name,Visit_Mode,Visit_Man,Visit_Date from V_aClientVisit where 1=1  and 2=2  "
         "order by List_No",
         "List_No,Client_ID,Client_Name,Visit_Mode,Visit_Man,Visit_Date", "序号", 3, false, "", "pradomi"},
        {"PickGspTrainRec", " select * from gTrainRec where 1=1  and 2=2  order by ListNo",
         "ListNo,Begin_Time,End_Time,Teach_Man,Join_Man,Train_Content", "序号", 2, false, "", "pradomi"},
        {"PickGspNotQuaMedi", " select * from V_gNotQuaMedi where 1=1  and 2=2  order by ListNo",
         "ListNo,Material_ID,Material_Name,Chk_Date,Chk_Man,Material_Num", "序号", 2, false, "", ""},
        {"PickGspStoreRec", " select * from V_gStoreRec where 1=1  and 2=2  order by ListNo",
         "ListNo,Mark_Date,StorePos_Name,M_Temprt,M_Humid", "序号", 2, false, "", ""},
        {"PickGspEquipment", " select * from gEquipment where 1=1  and 2=2  order by ListNo",
         "ListNo,Equipment_Name,Pattern,Factory_Name,Duty_Man", "序号", 2, false, "", "pradomi"},
        {"PickSupplierPayDoc", " select * from V_aSupplierPay where ComUnit_ID = 'O''1'  order by ListNo",
         "ListNo,SupplierCom_Name,sPay_Date,InListNo,pReal_Amt,CheQue_No,PayType_Name,HandleMan", "序号", 2, false, "t",
         "pradomi"},
        {"PickGoodsPackUnit",
         " select Material_ID,Material_Name,Mid_Unit as Cur_Unit,Mid_RetailPrice as Cur_Price from aMaterial where 1=1 "
         " and 2=2  union select Material_ID,Material_Name,Tiny_Unit as Cur_Unit,Tiny_RetailPrice as Cur_Price from "
         "aMaterial where 1=1  and 2=2 ",
         "Material_ID,Material_Name,Cur_Unit,Cur_Price", "药品编号", 1, false, "t", "pradomi"},
    };
    PickEnv e;
    e.sellerTitle = QStringLiteral("业务员");
    e.originTitle = QStringLiteral("产地");
    e.goodsTitle = QStringLiteral("药品");
    // The quote in the unit checks the escaping: O'1 has to arrive in the text of
    // PickSupplierPayDoc as 'O''1', or the literal would end too early.
    e.unit = QStringLiteral("O'1");
    QStringList names;
    for (const Case& k : cases) {
        names << QLatin1String(k.picker);
        const std::optional<PickSpec> s = ValueListPickSpec(e, QLatin1String(k.picker), QStringLiteral("t"), c);
        // An assertion rather than an expectation, since the lines below dereference the optional.
        ASSERT_TRUE(s.has_value()) << k.picker;
        EXPECT_EQ(s->sql, k.sql) << k.picker;
        EXPECT_EQ(s->fields.join(','), k.fields) << k.picker;
        // Each field needs its own caption, as the two lists are matched by position.
        EXPECT_EQ(s->captions.size(), s->fields.size()) << k.picker;
        EXPECT_EQ(s->captions.value(0), k.firstCaption) << k.picker;
        EXPECT_EQ(s->searchCol, k.searchCol) << k.picker;
        EXPECT_EQ(s->ex, k.ex) << k.picker;
        EXPECT_TRUE(s->kind.isEmpty()) << k.picker;
        EXPECT_EQ(s->initText, k.initText) << k.picker;
    }
    // Ties the table above to the real list of pickers: one that is added, removed or moved there
    // fails here until its row follows.
    EXPECT_EQ(names, ValueListPickerNames());
    // An unknown name gives no value at all, not a spec with an empty text.
    EXPECT_FALSE(ValueListPickSpec(e, QStringLiteral("PickNothing"), {}, {}).has_value());

    // Each text on a database of its edition.
    for (const char* edition : {"pradomi", "keltrix"}) {
        // The database is made anew for each edition and goes at the end of the round, so the two
        // schemas are never open together here.
        SchemaDatabase db{QLatin1String(edition)};
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        ScriptedMessages msgs;
        for (const Case& k : cases) {
            // Only rows of the current edition run. A row with an empty edition equals neither
            // name and is skipped in both rounds.
            if (qstrcmp(k.edition, edition) != 0)
                continue;
            QString sql = k.sql;
            // Takes the marker out again, leaving one blank so that the words on either side stay
            // apart. It replaces every occurrence, so both halves of a union are covered.
            sql.replace(c, QStringLiteral(" "));
            EXPECT_TRUE(runs(sql)) << k.picker << " " << qPrintable(msgs.last());
        }
    }
}

TEST(ValueLists, ListsOnTheDatabase)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    // Both tables are emptied first, so the lists can hold nothing but these rows. C1 and C3 share
    // a seller and C2 has an empty one; M1 has the same unit and price in both sizes, while M2
    // differs in both.
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(QStringLiteral(
        "delete from aClient;delete from aMaterial;"
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Seller) values('01','C1','甲','小王');"
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Seller) values('01','C2','乙','');"
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Seller) values('01','C3','丙','小王');"
        "insert into aMaterial(Material_ID,Material_Name,Mid_Unit,Mid_RetailPrice,Tiny_Unit,Tiny_RetailPrice)"
        " values('M1','同单位','盒',5,'盒',5);"
        "insert into aMaterial(Material_ID,Material_Name,Mid_Unit,Mid_RetailPrice,Tiny_Unit,Tiny_RetailPrice)"
        " values('M2','两单位','盒',50,'片',5);")));
    // The seller list offers each used seller once and never an empty one.
    QStringList sellers;
    // The first function works on the open picker: it copies the column and then rejects the
    // dialog, which lets the opening call in the second function return.
    withPicker([&](TPopCode_F* w) { sellers = column(w, "C_Seller"); w->reject(); },
               [] { return PickClientSeller(QString(), QString()); });
    EXPECT_EQ(sellers, QStringList{"小王"});
    // Goods by pack unit: identical units listed once.
    QStringList units;
    withPicker([&](TPopCode_F* w) { units = column(w, "Cur_Unit"); w->reject(); },
               [] { return PickGoodsPackUnit(QString(), QString()); });
    // The union has no order by, so the order of its rows is not fixed; sorting makes the
    // comparison stable.
    units.sort();
    // Three rows are left of four. M1 gives the same unit at price 5 in both halves, and the union
    // merges these into one; M2 gives one unit at 50 and another at 5. The repeated unit is
    // therefore M1 at 5 and M2 at 50, which differ in goods and price.
    EXPECT_EQ(units, QStringList({"片", "盒", "盒"}));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// The client-visit query opens once; the right is asked only for the first opening.
TEST(ValueLists, ClientVisitQueryOpensOnce)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    // The group exists but has no rights yet, so the first call must be refused.
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(QStringLiteral("insert into sGroup(Group_ID,Group_Name) values('G1','柜台');")));
    // The operator is global state, so it is replaced by a fresh one before its fields are set;
    // nothing from an earlier test can then grant the right.
    CurOperator = TsOperator();
    CurOperator.Operator_ID = QStringLiteral("W1");
    CurOperator.Group_ID = QStringLiteral("G1");
    auto* main = new TMain_F;
    shared::OpenClientVisitQry(main);
    // A refusal leaves exactly one message and registers no window, so the later opening starts
    // from nothing.
    EXPECT_EQ(msgs.texts(), QStringList{"权限不够，请与超级管理员联系！"});
    EXPECT_EQ(main->FindOpenForm(QStringLiteral("ClientVisitQry_F")), nullptr);

    // The row that links group G1 with function WU is what turns the same call from refused to
    // allowed.
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(QStringLiteral("insert into sGroupPower(Group_ID,Function_ID) values('G1','WU');")));
    // Drops the refusal, so that the final check covers both the first opening and the repeated
    // call.
    msgs.clear();
    shared::OpenClientVisitQry(main);
    QWidget* w = main->FindOpenForm(QStringLiteral("ClientVisitQry_F"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("客户回访查询"));
    EXPECT_NE(qobject_cast<TPlaceholderForm*>(w), nullptr);  // until the window itself is installed
    EXPECT_TRUE(TMVarsForms::OpenForms.contains(QStringLiteral("ClientVisitQry_F")));
    // The right is withdrawn while the window is open. If the next call asked for it again, the
    // refusal would show up in the messages; with none there, the call found the open window
    // first.
    ASSERT_TRUE(TMVarsSql::ExecSqlTran(QStringLiteral("delete from sGroupPower where Function_ID='WU';")));
    shared::OpenClientVisitQry(main);
    // The same pointer proves that the open window was reused and not replaced by a second one
    // under the same key.
    EXPECT_EQ(main->FindOpenForm(QStringLiteral("ClientVisitQry_F")), w);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
    delete main;
    // The list of open forms is static and outlives the main window deleted above, so it is
    // emptied here; a key left behind could make a later test believe the window is still open.
    TMVarsForms::OpenForms.clear();
}

} // namespace PRADOMI_TEST_FILE
