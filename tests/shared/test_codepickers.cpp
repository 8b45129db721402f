// Code-table pickers: the family's texts, the store, small-category and city lists, PickCodeTable's
// dispatch, and the lists they show on a real database.
#include <gtest/gtest.h>

#include "core/coderesult.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tsyspara.h"
#include "core/tmvars_sql.h"
#include "shared/pickers/codepickers.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "pickers_fixture.h"

namespace PRADOMI_TEST_FILE {

namespace {

using namespace shared;
using namespace pickfix;

// ASSERT_TRUE needs a function that returns void and leaves only this helper: after a failed
// statement the calling test is marked as failed but goes on.
void exec(const QString& sql) { ASSERT_TRUE(TMVarsSql::ExecSqlTran(sql)) << qPrintable(sql); }

// Builds the settings by hand, so the expected texts do not depend on the global SysPara.
PickEnv env(bool firebird, const QString& hideFW = {}, const QString& fourDir = {})
{
    PickEnv e;
    e.firebird = firebird;
    e.hideFWItem = hideFW;
    e.fourDir = fourDir;
    // The quote in the unit is deliberate: a condition on the unit must come out as '0''1', and a
    // builder that pastes the value unescaped fails the comparison.
    e.unit = QStringLiteral("0'1");
    e.sellerTitle = QStringLiteral("业务员");
    return e;
}

// One picker's expected description. SQL is compared character by character, double blanks
// included.
struct Case {
    QString name;
    PickSpec spec;
    QString sql;
    QString fields;  // joined by ","
    // Only two captions are spelled out; the rest are covered by the check that there are as many
    // captions as fields.
    QString firstCaptions;  // the first two, joined by ","
    // Counts from 1: the store list has three fields and searches in column 3, its abbreviation.
    int searchCol;
    bool ex;
    // Filled exactly in the rows where ex is true, and empty in the others.
    QString kind;
    // Some pickers start with the caller's text, here t, and others start empty whatever was
    // passed.
    QString initText;
};

// A placeholder condition that is easy to spot in the expected text. It shows where a picker
// inserts the caller's condition, and that PickColor and PickEarnType leave it out.
const QString C = QStringLiteral(" and X=1 ");

PickSpec code(const char* name, const QString& text = QStringLiteral("t"))
{
    // An unknown name yields an empty spec instead of reading an empty optional, so the case fails
    // on its SQL text and the table is still built.
    return CodePickSpec(QLatin1String(name), text, C).value_or(PickSpec());
}

} // namespace

TEST(CodePickers, TextsColumnsAndKinds)
{
    // The first word of each case name matters: with Pick in front it must equal the picker's
    // name, because the coverage check at the end relies on it. Notes go after a colon or a blank.
    // For the city list a province of blanks means no restriction, while 1'3 becomes the quoted
    // '1''3'.
    const QList<Case> cases{
        {"AmtMode", code("PickAmtMode"), " select * from cAmtMode where 1=1  and X=1  order by AmtMode_ID",
         "AmtMode_ID,AmtMode_Name", "编号,付款方式", 1, true, "cAmtMode", ""},
        {"BizType", code("PickBizType"), " select * from coBizType where 1=1  and X=1  order by oBizType_ID",
         "oBizType_ID,oBizType_Name", "编号,业务类型", 1, true, "coBizType", ""},
        {"OutBillType", code("PickOutBillType"), " select * from coBillType where 1=1  and X=1  order by oBillType_ID",
         "oBillType_ID,oBillType_Name", "编号,单据种类", 1, false, "", ""},
        {"InBillType", code("PickInBillType"), " select * from ciBillType where 1=1  and X=1  order by iBillType_ID",
         "iBillType_ID,iBillType_Name", "编号,单据种类", 1, false, "", ""},
        {"TrafficMode", code("PickTrafficMode"), " select * from cTrafficMode where 1=1  and X=1  order by TrafficMode_ID",
         "TrafficMode_ID,TrafficMode_Name", "编号,运输方式", 1, true, "cTrafficMode", ""},
        {"CardType", code("PickCardType"), " select * from cCardType where 1=1  and X=1  order by CardType_ID",
         "CardType_ID,CardType_Name", "编号,卡 别", 1, true, "cCardType", "t"},
        {"ReagentType", code("PickReagentType"), " select * from cReagentType where 1=1  and X=1  order by ReagentType_ID",
         "ReagentType_ID,ReagentType_Name", "编号,剂 型", 1, true, "cReagentType", ""},
        {"Color: no condition", code("PickColor"), " select * from cColor where 1=1  order by Color_ID",
         "Color_ID,Color_Name", "编号,颜 色", 1, true, "cColor", "t"},
        {"MateKind", code("PickMateKind"), " select * from cMateKind where 1=1  and X=1  order by MateKind_ID ",
         "MateKind_ID,MateKind_Name", "编号,商品分类", 1, true, "cMateKind", "t"},
        {"SelfDefKind", code("PickSelfDefKind"), " select * from cSelfDefKind where 1=1  and X=1  order by SelfDefKind_ID ",
         "SelfDefKind_ID,SelfDefKind_Name", "编号,自设分类", 1, true, "cSelfDefKind", "t"},
        {"MediKind", code("PickMediKind"), " select * from cMediKind where 1=1  and X=1  order by MediKind_ID ",
         "MediKind_ID,MediKind_Name", "编号,药品分类", 1, true, "cMediKind", "t"},
        {"MateGroupName: distinct, no order", code("PickMateGroupName"),
         " select distinct MateGroup_Name from aMateGroup where 1=1  and X=1 ", "MateGroup_Name", " 组名称 ", 1, true,
         "aMateGroup", "t"},
        {"ClientType", code("PickClientType"),
         " select ClientType_ID,ClientType_Name from cClientType where 1=1  and X=1  order by ClientType_ID",
         "ClientType_ID,ClientType_Name", "客户类别编号,客户类别", 1, true, "cClientType", "t"},
        {"CertifiType", code("PickCertifiType"),
         " select CertifiType_ID,CertifiType_Name from cCertifiType where 1=1  and X=1  order by CertifiType_ID",
         "CertifiType_ID,CertifiType_Name", "编号,证件类型", 1, false, "", "t"},
        {"SupplyType", code("PickSupplyType"), " select * from cSupplyType where 1=1  and X=1  order by SupplyType_ID",
         "SupplyType_ID,SupplyType_Name", "供应商类别编号,供应商类别", 1, true, "cSupplyType", "t"},
        {"MaterialUnit", code("PickMaterialUnit"),
         " select * from cMaterialUnit where 1=1  and X=1  order by MaterialUnit_ID", "MaterialUnit_ID,MaterialUnit_Name",
         "编号,单位", 1, true, "cMaterialUnit", "t"},
        {"PayType", code("PickPayType"), " select * from cPayType where 1=1  and X=1  order by PayType_ID ",
         "PayType_ID,PayType_Name", "支出类型编号,支出类型", 1, true, "cPayType", "t"},
        {"EarnType: no condition", code("PickEarnType"), " select * from cEarnType where 1=1 order by EarnType_ID ",
         "EarnType_ID,EarnType_Name", "收入类型编号,收入类型", 1, true, "cEarnType", "t"},
        {"BigType", code("PickBigType"),
         " select MaterialBigType_ID,MaterialBigType_Name from cMaterialBigType where 1=1  and X=1  order by MaterialBigType_ID ",
         "MaterialBigType_ID,MaterialBigType_Name", "大类编号,大类", 1, false, "", "t"},
        {"MidType", code("PickMidType"), " select * from V_cMidType where 1=1  and X=1  order by MidType_ID ",
         "MidType_ID,MidType_Name,MaterialBigType_ID,MaterialBigType_Name", "中类编号,中　类", 2, false, "", "t"},
        {"Store", StorePickSpec(env(true), C), " select * from V_aStorePos  where 1=1  and X=1  order by StorePos_ID",
         "StorePos_ID,StorePos_Name,StorePos_Abbr", "仓库编号,仓 库", 3, true, "aStorePos", ""},
        {"Store HideFWItem", StorePickSpec(env(true, "Y"), C),
         " select * from V_aStorePos  where 1=1  and X=1  and StorePos_ID<>'-1'  order by StorePos_ID",
         "StorePos_ID,StorePos_Name,StorePos_Abbr", "仓库编号,仓 库", 3, true, "aStorePos", ""},
        {"TinyType", TinyTypePickSpec(env(true), "t", C),
         " select * from V_cMaterialTinyType where 1=1  and X=1  order by MaterialBigType_ID,MaterialTinyType_ID ",
         "MaterialTinyType_ID,MaterialTinyType_Name,MaterialBigType_ID,MaterialBigType_Name", "小类编号,小类", 1, false,
         "", "t"},
        {"TinyType FourDir", TinyTypePickSpec(env(true, {}, "Y"), "t", C),
         " select * from V_cMaterialTinyType where 1=1  and X=1  order by MaterialBigType_ID,MidType_ID,MaterialTinyType_ID ",
         "MaterialTinyType_ID,MaterialTinyType_Name,MaterialBigType_ID,MaterialBigType_Name,MidType_ID,MidType_Name",
         "小类编号,小 类", 1, false, "", "t"},
        {"City", CityPickSpec(env(true), "  "), " select * from V_cCity where 1=1  order by City_ID ",
         "City_ID,City_Name,Province_ID,Province_Name,City_Abbr", "城市编号,城 市", 5, false, "", ""},
        {"City of a province, quoted", CityPickSpec(env(false), "1'3"),
         " select * from V_cCity where 1=1  and Province_ID = '1''3'   order by City_ID ",
         "City_ID,City_Name,Province_ID,Province_Name,City_Abbr", "城市编号,城 市", 5, false, "", ""},
        {"IdName", IdNamePickSpec("S", "K", "N", "KC", "NC", "t"), "S", "K,N", "KC,NC", 1, false, "", "t"},
        {"IdName3", IdName3PickSpec("S", {"A", "B", "C"}, {"a", "b", "c"}, "t"), "S", "A,B,C", "a,b", 1, false, "", "t"},
        {"By4Cols", By4ColsPickSpec("S", "t", {"a", "b", "c", "d"}, {"A", "B", "C", "D"}), "S", "A,B,C,D", "a,b", 1,
         false, "", "t"},
    };
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    QStringList covered;
    for (const Case& c : cases) {
        const PickSpec& s = c.spec;
        EXPECT_EQ(s.sql, c.sql) << qPrintable(c.name);
        EXPECT_EQ(s.fields.join(','), c.fields) << qPrintable(c.name);
        // A missing or surplus caption would shift the headings against their columns.
        EXPECT_EQ(s.captions.size(), s.fields.size()) << qPrintable(c.name);
        EXPECT_EQ(s.captions.mid(0, 2).join(','), c.firstCaptions) << qPrintable(c.name);
        EXPECT_EQ(s.searchCol, c.searchCol) << qPrintable(c.name);
        EXPECT_EQ(s.ex, c.ex) << qPrintable(c.name);
        EXPECT_EQ(s.kind, c.kind) << qPrintable(c.name);
        EXPECT_EQ(s.initText, c.initText) << qPrintable(c.name);
        // The last three cases pass S as their SQL, which is no statement, and the province 1'3 is
        // checked as text only. The others must also run.
        if (s.sql.size() > 1 && !s.sql.contains(QStringLiteral("'1''3'"))) {
            // On the database, without the placeholder condition.
            QString sql = s.sql;
            // No table has a column X, so the condition is taken out again and the rest of the
            // statement is run unchanged.
            sql.replace(C, QStringLiteral(" "));
            EXPECT_TRUE(runs(sql)) << qPrintable(c.name) << " " << qPrintable(msgs.last());
        }
        // Turns the case name into a picker name: "MateGroupName: distinct, no order" is cut at
        // the first blank, loses its colon and becomes PickMateGroupName.
        covered << QStringLiteral("Pick") + c.name.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(':'));
    }
    // Goes through the program's own list of names, so a picker added there without a case above
    // is reported.
    for (const QString& member : CodePickerNames())
        EXPECT_TRUE(covered.contains(member)) << qPrintable(member);
    // An unknown name gives no spec at all, which callers can tell from a spec with empty fields.
    EXPECT_FALSE(CodePickSpec(QStringLiteral("PickNothing"), {}, {}).has_value());
}

TEST(CodePickers, CodeTableDispatch)
{
    const PickEnv e = env(true);
    struct T {
        const char* table;
        // The whole statement the table name must lead to, with the unit already filled in.
        QString sql;  // empty: opens nothing
        QString initText;
    };
    // Suppliers, clients and both store names are limited to the current unit; the first two also
    // to records in use. The other lists are shared by all units. A name without a dispatch entry
    // opens nothing: cColor is refused although PickColor exists, and cclienttype shows that upper
    // and lower case matter.
    const QList<T> cases{
        {"cSupplierCom",
         " select SupplierCom_ID,SupplierCom_Name,csPay_EndDays,S_Abbr,ClientType_Name,Supplier_Level from V_cSupplierCom "
         "where 1=1  and ComUnit_ID='0''1'  and Code_Status='使用'  order by SupplierCom_ID",
         ""},
        {"aClient",
         " select Client_ID, Client_Name,Leaguer_Card,C_Abbr,ClientType_Name,ClientType_ID,C_Seller,Tel,Post_Addr,Mobile "
         "from V_aClient where 1=1  and ComUnit_ID='0''1'  and Code_Status='使用'  order by Client_ID",
         ""},
        {"cProductType", " select * from cProductType  where 1=1  order by ProductType_ID ", "t"},
        {"cMaterialTinyType",
         " select * from V_cMaterialTinyType where 1=1  order by MaterialBigType_ID,MaterialTinyType_ID ", "t"},
        {"cCity", " select * from V_cCity where 1=1  order by City_ID ", ""},
        {"cMaterialUnit", " select * from cMaterialUnit where 1=1  order by MaterialUnit_ID", "t"},
        {"cComUnit", " select * from cComUnit where 1=1  order by ComUnit_ID", ""},
        {"cProvince", " select Province_ID,Province_Abbr,Province_Name from cProvince  where 1=1  order by Province_ID", ""},
        {"aStorePos", " select * from V_aStorePos  where 1=1  and ComUnit_ID='0''1'  order by StorePos_ID", ""},
        {"V_aStorePos", " select * from V_aStorePos  where 1=1  and ComUnit_ID='0''1'  order by StorePos_ID", ""},
        {"cEnrollment", " select * from cEnrollment  where 1=1  order by Enrollment_ID", "t"},
        {"cEduDegree", " select * from cEduDegree  where 1=1  order by EduDegree_ID", "t"},
        {"cMetier", " select * from cMetier  where 1=1  order by Metier_ID", "t"},
        {"cFamilyStructrue", " select * from cFamilyStructrue  where 1=1  order by FamilyStructrue_ID", "t"},
        {"cFamilyMInclude", " select * from cFamilyMInclude  where 1=1  order by FamilyMInclude_ID", "t"},
        {"cClientType", " select ClientType_ID,ClientType_Name from cClientType where 1=1  order by ClientType_ID", "t"},
        {"cCertifiType", " select CertifiType_ID,CertifiType_Name from cCertifiType where 1=1  order by CertifiType_ID", "t"},
        {"cColor", "", ""},
        {"cclienttype", "", ""},
    };
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    for (const T& c : cases) {
        const std::optional<PickSpec> s = CodeTablePickSpec(e, QStringLiteral("t"), QLatin1String(c.table));
        if (c.sql.isEmpty()) {
            EXPECT_FALSE(s.has_value()) << c.table;
            continue;
        }
        // Stops the test here because the lines below dereference s.
        ASSERT_TRUE(s.has_value()) << c.table;
        EXPECT_EQ(s->sql, c.sql) << c.table;
        EXPECT_EQ(s->initText, c.initText) << c.table;
        // These statements hold no placeholder, so they run exactly as built, doubled quote
        // included.
        EXPECT_TRUE(runs(s->sql)) << c.table << " " << qPrintable(msgs.last());
    }
    const PickSpec province = *CodeTablePickSpec(e, {}, QStringLiteral("cProvince"));
    // The SQL selects the abbreviation before the name, but the list shows the name first: the
    // order on screen comes from fields. Search column 3 is therefore the abbreviation.
    EXPECT_EQ(province.fields, QStringList({"Province_ID", "Province_Name", "Province_Abbr"}));
    EXPECT_EQ(province.searchCol, 3);
}

// Gives each test its own database and message recorder, and puts the globals that the pickers
// read or write into a known state.
class CodePickersDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        // Operator, unit and CodeResult are global and would otherwise carry over from the test
        // before. SysPara is not reset here, so a test sets the switches it depends on.
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        CodeResult = TCodeResult();
    }
    SchemaDatabase db;
    ScriptedMessages msgs;
};

TEST_F(CodePickersDb, StorePickerHidesTheServiceStore)
{
    // The table is emptied first, so the result depends only on these rows: the service store -1
    // and store 1 in unit 01, and store 2 in unit 02.
    exec(QStringLiteral("delete from aStorePos;"
                        "insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name) values('01',-1,'服务');"
                        "insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name) values('01',1,'一号库');"
                        "insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name) values('02',2,'别处');"));
    // With Y only store 1 remains; with N the service store comes first, as -1 sorts before 1.
    // Store 2 is absent both times because the current unit is 01.
    for (const char* hide : {"Y", "N"}) {
        SysPara.HideFWItem = QString::fromLatin1(hide);
        QStringList ids;
        // The rows are read before reject, while the picker is still open.
        withPicker([&](TPopCode_F* w) { ids = column(w, "StorePos_ID"); w->reject(); },
                   [] { return PickCodeTable(QString(), QStringLiteral("aStorePos")); });
        // The parentheses around the two-element list are needed: the macro would take the comma
        // inside bare braces as the start of another argument.
        EXPECT_EQ(ids, *hide == 'Y' ? QStringList{"1"} : QStringList({"-1", "1"})) << hide;
    }
}

TEST_F(CodePickersDb, SmallCategoryWithAndWithoutMiddleLevel)
{
    // Rows are deleted from the lowest level up and inserted from the top down, so no row refers
    // to a parent that is missing. T1 names both its big category B1 and its middle category M1.
    exec(QStringLiteral("delete from cMaterialTinyType; delete from cMidType; delete from cMaterialBigType;"
                        "insert into cMaterialBigType(MaterialBigType_ID,MaterialBigType_Name) values('B1','食品');"
                        "insert into cMidType(MidType_ID,MidType_Name,MaterialBigType_ID) values('M1','饮料','B1');"
                        "insert into cMaterialTinyType(MaterialTinyType_ID,MaterialTinyType_Name,MaterialBigType_ID,MidType_ID)"
                        " values('T1','果汁','B1','M1');"));
    for (const char* fourDir : {"N", "Y"}) {
        SysPara.FourDir = QString::fromLatin1(fourDir);
        // Cleared for each round, so values left by the first choice cannot satisfy the checks of
        // the second.
        CodeResult = TCodeResult();
        // Chooses the row by its ID, not by position. withPicker passes on whether something was
        // chosen.
        const bool chosen = withPicker([](TPopCode_F* w) { choose(w, "MaterialTinyType_ID", QStringLiteral("T1")); },
                                       [] { return PickTinyType(QString(), QString()); });
        ASSERT_TRUE(chosen) << fourDir;
        // The results follow the order of the picker's fields. The middle category is added behind
        // the first four, so code that reads positions 0 to 3 works with either setting.
        EXPECT_EQ(CodeResult.crFields.mid(0, 4), QStringList({"T1", "果汁", "B1", "食品"})) << fourDir;
        // Positions 4 and 5 are filled from the middle level, which the list includes only when
        // FourDir is Y.
        if (*fourDir == 'Y')
            EXPECT_EQ(CodeResult.crFields.mid(4, 2), QStringList({"M1", "饮料"}));
    }
}

} // namespace PRADOMI_TEST_FILE
