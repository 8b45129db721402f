// The code tables of the code-table editor as data, the next code, the checks, the guards and the
// save and delete batches, on a full-schema database with scripted answers.
#include <gtest/gtest.h>

#include "core/msghost.h"
#include "core/tmvars_sql.h"
#include "masterdata/codetables.h"
#include "masterdata/register.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers_fixture.h"
#include "support/qtprint.h"

namespace PRADOMI_TEST_FILE {

using namespace masterdata;

namespace {

// Calls the code-table functions directly, without an editor window. A test writes its rows,
// passes a definition, an entry and a context, and then checks the result code, the messages shown
// and the rows left in the database.
class CodeTableTest : public LauncherDatabaseTest {
protected:
    CodeTableTest() : LauncherDatabaseTest({}) {}
    void SetUp() override
    {
        LauncherDatabaseTest::SetUp();
        masterdata::registerMasterData();
    }

    // Looks up a definition by its table name, spelled as in the list of definitions, such as
    // V_cCity for the view of the cities. The name has to be a known one, since the caller gets a
    // reference.
    static const CodeTableDef& def(const char* table)
    {
        const CodeTableDef* d = FindCodeTable(QString::fromLatin1(table));
        EXPECT_NE(d, nullptr) << table;
        return *d;
    }
    // Read from the current settings at each call. A test that needs the middle level or typed
    // codes changes its own copy, so the global settings stay as they were.
    CodeContext ctx() const { return CodeContext::current(); }
    void write(const QStringList& rows) { ASSERT_EQ(sqlrows::write(db, rows), QString()); }
    long long n(const QString& sql) { return db.number(sql); }
};

} // namespace

// Pins the whole list of definitions, because the editor takes its limits, rights and extra fields
// from this data. A new table needs a row here as well.
TEST_F(CodeTableTest, TheTwentySixTables)
{
    // code and name are the greatest input lengths, right is the right needed to open the table
    // (empty for none), and extras is a set of flags joined by bits.
    struct Row {
        const char* table;
        const char* title;
        int code, name;
        const char* right;
        unsigned extras;
        const char* key;
        const char* nameColumn;
    };
    const QList<Row> rows{
        {"cMaterialBigType", "大类", 4, 60, "A1", NoAgioBox | ReservedFW, "MaterialBigType_ID", "MaterialBigType_Name"},
        {"cMidType", "中类", 3, 60, "AU", NoAgioBox | ParentBig, "MidType_ID", "MidType_Name"},
        {"V_cMaterialTinyType", "小类", 3, 60, "A2", NoAgioBox | ParentBig, "MaterialTinyType_ID", "MaterialTinyType_Name"},
        {"cMaterialUnit", "计量单位", 3, 12, "A3", NoExtra, "MaterialUnit_ID", "MaterialUnit_Name"},
        {"cColor", "颜色", 5, 10, "AU", NoExtra, "Color_ID", "Color_Name"},
        {"cEarnType", "收入类别", 5, 20, "AV", SystemCodes, "EarnType_ID", "EarnType_Name"},
        {"cPayType", "支出类别", 5, 20, "AW", SystemCodes, "PayType_ID", "PayType_Name"},
        {"cAmtMode", "付款方式", 5, 20, "AP", SystemCodes, "AmtMode_ID", "AmtMode_Name"},
        {"cTrafficMode", "运输方式", 5, 20, "V4", NoExtra, "TrafficMode_ID", "TrafficMode_Name"},
        {"cFixMode", "维修方式", 5, 20, "V4", NoExtra, "FixMode_ID", "FixMode_Name"},
        {"cBalanceMode", "结算方式", 5, 20, "W4", NoExtra, "BalanceMode_ID", "BalanceMode_Name"},
        {"cSupplyType", "供应商类别", 5, 20, "VA", TypedCode2, "SupplyType_ID", "SupplyType_Name"},
        {"coBizType", "业务类型", 5, 20, "V6", SystemCodes, "oBizType_ID", "oBizType_Name"},
        {"cCardType", "卡别", 5, 20, "V1", TypedCode2 | ChangeCode, "CardType_ID", "CardType_Name"},
        {"cClientType", "客户类别", 5, 20, "A6", ChineseAbbr | SystemCodes, "ClientType_ID", "ClientType_Name"},
        {"cReagentType", "剂型", 5, 20, "V5", NoExtra, "ReagentType_ID", "ReagentType_Name"},
        {"cMateKind", "商品分类", 5, 20, "WX", NoExtra, "MateKind_ID", "MateKind_Name"},
        {"cSelfDefKind", "自设分类", 5, 20, "WY", NoExtra, "SelfDefKind_ID", "SelfDefKind_Name"},
        {"cMediKind", "药品分类", 5, 20, "WZ", NoExtra, "MediKind_ID", "MediKind_Name"},
        {"V_aStorePos", "仓库", 5, 20, "A5", AbbrBox | UnitRows | SystemCodes, "StorePos_ID", "StorePos_Name"},
        {"cProvince", "省份", 5, 20, "A7", AbbrBox | UpdateAbbr, "Province_ID", "Province_Name"},
        {"V_cCity", "城市", 5, 20, "A8", ParentProvince | AbbrBox | UpdateAbbr, "City_ID", "City_Name"},
        {"cEnrollment", "入会情况", 5, 20, "A9", NoExtra, "Enrollment_ID", "Enrollment_Name"},
        {"cEduDegree", "教育程度", 5, 20, "AQ", NoExtra, "EduDegree_ID", "EduDegree_Name"},
        {"cMetier", "职业", 5, 20, "AR", NoExtra, "Metier_ID", "Metier_Name"},
        {"cCertifiType", "证件类型", 5, 20, "", NoExtra, "CertifiType_ID", "CertifiType_Name"},
    };
    // Equal sizes, together with every expected name being found below, mean that there is no
    // table too few and none too many.
    ASSERT_EQ(CodeTables().size(), rows.size());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.table);
        const CodeTableDef& d = def(r.table);
        EXPECT_EQ(d.titleText(), QString::fromUtf8(r.title));
        EXPECT_EQ(d.codeLimit, r.code);
        EXPECT_EQ(d.nameLimit, r.name);
        EXPECT_EQ(d.rightCode(), QString::fromLatin1(r.right));
        // The flags are compared as one number, so an extra flag on a table fails the test just as
        // a missing one does.
        EXPECT_EQ(d.extras, r.extras);
        EXPECT_EQ(d.key(), QString::fromLatin1(r.key));
        EXPECT_EQ(d.name(), QString::fromLatin1(r.nameColumn));
        // Every list can be read (the repair modes are the repair edition's).
        if (d.tableName() == QLatin1String("cFixMode"))
            continue;
        // Running the list query against the full schema catches a column or view name that is
        // misspelled in a definition, which comparing the texts alone would not show.
        const BoundSql list = CodeListSql(d, ctx(), QString());
        QSqlQuery q(TMVarsSql::Connection());
        EXPECT_TRUE(TMVarsSql::OpenSql(q, list.sql, list.values)) << qPrintable(list.sql);
        // Closes the cursor before the next table's query is opened on the same connection.
        q.finish();
    }
    // The openers of the pickers and the shell open these tables under the same right and limits.
    for (const shared::CodeTableEditor& e : shared::CodeTableEditors()) {
        SCOPED_TRACE(e.table);
        const CodeTableDef& d = def(e.table);
        // The openers keep a list of their own with the same facts. If the two drifted apart, one
        // table would have other limits or another right depending on where it was opened from.
        EXPECT_EQ(d.rightCode(), QString::fromLatin1(e.right));
        EXPECT_EQ(d.codeLimit, e.codeLength);
        EXPECT_EQ(d.nameLimit, e.nameLength);
        EXPECT_EQ(d.titleText(), QString::fromUtf8(e.caption));
        EXPECT_EQ(d.has(ChangeCode), e.changeCode);
    }
}

// Covers how the next free code is worked out: from which rows, to which width, and what happens
// when the existing codes cannot be counted on.
TEST_F(CodeTableTest, NextCode)
{
    // entry carries the parent codes that narrow the search, such as the province of a city.
    // Tables without a parent leave it empty.
    struct Case {
        const char* name;
        const char* table;
        QStringList rows;
        QString expected;
        CodeEntry entry = {};
        bool fourDir = false;
    };
    // Uses the code for the name too, so the rows differ in both and a case needs to spell out
    // only the codes.
    const auto unit = [](const char* id) {
        return QStringLiteral("insert into cMaterialUnit(MaterialUnit_ID,MaterialUnit_Name) values('%1','U%1')").arg(QLatin1String(id));
    };
    const auto big = [](const char* id) {
        return QStringLiteral("insert into cMaterialBigType(MaterialBigType_ID,MaterialBigType_Name) values('%1','B%1')")
            .arg(QLatin1String(id));
    };
    // For 001 and 7 the largest number is 7, the next is 8, and the widest code has three digits,
    // which gives 008. One code that is not a number, KG, sends the suggestion back to 01, except
    // for FW among the big categories, which is passed over: FW and 03 give 04. A store's code is
    // a plain number without padding, so 4 is followed by 5, and store 12 of unit 02 does not
    // count.
    const QList<Case> cases{
        {"empty table", "cMaterialUnit", {}, "01"},
        {"largest plus one", "cMaterialUnit", {unit("01"), unit("02"), unit("10")}, "11"},
        {"as wide as the widest", "cMaterialUnit", {unit("001"), unit("7")}, "008"},
        {"a code that is no number", "cMaterialUnit", {unit("01"), unit("KG")}, "01"},
        {"FW is not counted", "cMaterialBigType", {big("FW"), big("03")}, "04"},
        {"only FW", "cMaterialBigType", {big("FW")}, "01"},
        {"cities of the province", "V_cCity",
         {"insert into cProvince(Province_ID,Province_Name) values('02','外省')",
          "insert into cCity(Province_ID,City_ID,City_Name) values('02','02007','甲市')"},
         "01002", CodeEntry{{}, {}, {}, {}, QStringLiteral("01")}},
        {"stores of the unit", "V_aStorePos",
         {"insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name) values('01',4,'甲库')",
          "insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name) values('02',12,'乙库')"},
         "5"},
        {"small categories under their middle level", "V_cMaterialTinyType",
         {"insert into cMaterialTinyType(MaterialBigType_ID,MidType_ID,MaterialTinyType_ID,MaterialTinyType_Name) values('01','01','05','甲')",
          "insert into cMaterialTinyType(MaterialBigType_ID,MidType_ID,MaterialTinyType_ID,MaterialTinyType_Name) values('01','02','09','乙')"},
         "06", CodeEntry{{}, {}, QStringLiteral("01"), QStringLiteral("01")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows left by an earlier case would raise the next suggestion, so the tables the cases
        // share are emptied first. Cities stay: the expected 01002 builds on city 01001, which
        // comes with the schema database.
        write({"delete from cMaterialUnit", "delete from cMaterialBigType", "delete from aStorePos", "delete from cMaterialTinyType"});
        write(c.rows);
        CodeContext context = ctx();
        context.fourDir = c.fourDir;
        // For the small categories, code 05 under middle 01 gives 06. The 09 under middle 02 is
        // ignored because the entry names big 01 and middle 01, and the context has the middle
        // level on.
        EXPECT_EQ(SuggestNextCode(def(c.table), c.entry, context), c.expected);
        // Working out a code must stay silent, also where it falls back to 01.
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
    }
}

// Checks an entry before anything is saved. Each faulty case expects one message and the field
// that should get the focus.
TEST_F(CodeTableTest, InputChecks)
{
    write({"insert into cMaterialBigType(MaterialBigType_ID,MaterialBigType_Name) values('01','饮料')"});
    // typed switches the context to codes entered by hand, which brings in the two-character rule
    // and the reserved FW for the big categories.
    struct Case {
        const char* name;
        const char* table;
        CodeEntry entry;
        CodeField field;
        QString message;
        bool typed = false;
    };
    // A name of one blank counts as empty. Big category 09 is unknown because only 01 was written
    // above. The supplier type needs two characters even without typed codes, while 001 is refused
    // for a big category when codes are typed. FW is recognised in lower case too.
    const QList<Case> cases{
        {"no code", "cColor", {"", "红"}, CodeField::Code, "编号不能为空！"},
        {"no name", "cColor", {"7", " "}, CodeField::Name, "名称不能为空！"},
        {"no big category", "cMidType", {"01", "果汁"}, CodeField::Big, "大类编号不能为空！"},
        {"unknown big category", "cMidType", {"01", "果汁", "09"}, CodeField::Big, "大类编号输入错误！"},
        {"no province", "V_cCity", {"01009", "甲市"}, CodeField::Province, "省份编号不能为空！"},
        {"supplier type of one character", "cSupplyType", {"1", "批发"}, CodeField::Code,
         "类别编号必须为两位！如不足两位，可在第2位补上0"},
        {"typed code of three", "cMaterialBigType", {"001", "家电"}, CodeField::Code, "编号必须为两位！如不足，可补0", true},
        {"FW typed", "cMaterialBigType", {"fw", "家电"}, CodeField::Code, "FW已被系统使用，请输入别的编号", true},
        {"FW of the service items only when typed", "cMaterialBigType", {"02", "家电"}, CodeField::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CodeContext context = ctx();
        context.typedCodes = c.typed;
        // An empty result means that the entry is accepted. The last case expects this, so its
        // field None has to map to an empty control name.
        const std::optional<Fault> f = CheckCodeEntry(def(c.table), c.entry, context);
        EXPECT_EQ(f ? f->target.control : QString(), CodeFieldControl(c.field));
        EXPECT_EQ(f ? f->text : QString(), c.message);
    }
    // The big category's "FW" is also never suggested when codes are typed: nothing is suggested.
    CodeContext typed = ctx();
    typed.typedCodes = true;
    // For this table the two answers exclude each other: once codes are typed, the editor must not
    // fill one in.
    EXPECT_FALSE(SuggestsCode(def("cMaterialBigType"), typed));
    EXPECT_TRUE(TypesCode(def("cMaterialBigType"), typed));
}

// Codes the system relies on can be neither deleted nor edited, and the refusal is the same
// message in both cases.
TEST_F(CodeTableTest, SystemCodesAreRefused)
{
    // Written here so that the count at the end has a row to find: it shows that the refusals
    // really left the store in place.
    write({"insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name) values('01',-1,'门店')"});
    struct Case {
        const char* table;
        CodeEntry entry;
    };
    const QList<Case> cases{
        {"cEarnType", {"0", "销售收入"}},
        {"cPayType", {"5", "费用"}},
        {"cAmtMode", {"-1", "现金"}},
        {"coBizType", {"2", "批发"}},
        {"V_aStorePos", {"-1", "门店"}},
        {"cClientType", {"02", "下属单位"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        msgs.clear();
        // The answer would confirm a deletion. The message list holds the refusal alone, so the
        // guard speaks before the question is asked and the answer goes unused.
        msgs.answer(IDYES);
        EXPECT_EQ(DeleteCodeEntry(def(c.table), c.entry, ctx()), CodeDeleteResult::NotDeleted);
        EXPECT_EQ(msgs.texts(), QStringList{"此代码已被系统使用，不能编辑！"});
        // Client types are left out of the editing half, because a system client type may still be
        // saved with a new short name. SystemClientTypeKeepsItsName covers that.
        if (def(c.table).kind != CodeKind::ClientType) {
            msgs.clear();
            EXPECT_EQ(SaveCodeEntry(def(c.table), c.entry, QLatin1Char('E'), ctx()), CodeSaveResult::Refused);
            EXPECT_EQ(msgs.texts(), QStringList{"此代码已被系统使用，不能编辑！"});
        }
    }
    EXPECT_EQ(n("select count(*) from aStorePos where StorePos_ID=-1"), 1);
}

// Every row written here is tied to another one, so that each delete below runs into a reference
// and must name the place where the code is used.
TEST_F(CodeTableTest, InUseGuards)
{
    // Goods 01010001 uses unit 01 and kind 处方药X and has a stock-in line in store 3. Goods 01010002
    // has a sales line. The kind is referred to by its name and the unit by its code, so the
    // entries below need both values right.
    write({
        "insert into cMaterialUnit(MaterialUnit_ID,MaterialUnit_Name) values('01','个')",
        "insert into cMateKind(MateKind_ID,MateKind_Name) values(99,'处方药X')",
        "insert into cClientType(ClientType_ID,ClientType_Name) values('05','批发客户')",
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,ClientType_ID) values('01','C1','甲','05')",
        "insert into cMaterialBigType(MaterialBigType_ID,MaterialBigType_Name) values('01','饮料')",
        "insert into cMaterialTinyType(MaterialBigType_ID,MidType_ID,MaterialTinyType_ID,MaterialTinyType_Name) values('01','-','01','果汁')",
        "insert into aMaterial(Material_ID,Material_Name,Material_BigType,MidType_ID,Material_TinyType,Material_Unit,MateKind_Name,Use_Flag) "
        "values('01010001','橙汁','01','-','01','01','处方药X','Y')",
        "insert into aMaterial(Material_ID,Material_Name,Material_BigType,MidType_ID,Material_TinyType,Use_Flag) "
        "values('01010002','苹果汁','01','-','01','Y')",
        "insert into aOutMemo(ComUnit_ID,Order_ID,OutBase_No,Material_ID,Client_ID2) values('01',1,'CK1','01010002','C1')",
        "insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name) values('01',3,'三库')",
        "insert into aAuditor(ComUnit_ID,List_No,InWare_No,StorePos_ID,Material_ID) values('01',1,'RK1',3,'01010001')",
    });
    struct Case {
        const char* table;
        CodeEntry entry;
        QString message;
    };
    const QList<Case> cases{
        {"cMaterialUnit", {"01", "个"}, "此代码已被使用，不能删除！"},
        {"cMateKind", {"99", "处方药X"}, "此代码已被使用，不能删除！"},
        {"cClientType", {"05", "批发客户"}, "此代码已被使用，不能删除！"},
        {"V_aStorePos", {"3", "三库"}, "此仓库已被入库表使用，不能删除！"},
        {"cMaterialBigType", {"01", "饮料"}, "此代码已被入库表使用，不能删除！"},
        {"V_cMaterialTinyType", {"01", "果汁", "01", "-"}, "此代码已被入库表使用，不能删除！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        msgs.clear();
        // Both questions would be answered with yes, so a guard that failed to hold would let the
        // deletion through and show up in the result.
        msgs.answer(IDYES);
        msgs.answer(IDYES);
        EXPECT_EQ(DeleteCodeEntry(def(c.table), c.entry, ctx()), CodeDeleteResult::NotDeleted);
        // The single message also proves that the guards run before the first question.
        EXPECT_EQ(msgs.texts(), QStringList{c.message});
    }
    // The category's first goods in use decides; with the stock-in line gone it is the sales line.
    write({"delete from aAuditor"});
    // Goods 01010001 is now in no line any more, so the search has to go on to 01010002, and the
    // message changes from the stock-in table to the stock-out table.
    msgs.clear();
    EXPECT_EQ(DeleteCodeEntry(def("cMaterialBigType"), {"01", "饮料"}, ctx()), CodeDeleteResult::NotDeleted);
    EXPECT_EQ(msgs.texts(), QStringList{"此代码已被出库表使用，不能删除！"});
    // A refused category keeps its goods as well. Deleting them before the check had finished
    // would show here.
    EXPECT_EQ(n("select count(*) from aMaterial where Material_BigType='01'"), 2);
    EXPECT_EQ(n("select count(*) from cMaterialBigType where MaterialBigType_ID='01'"), 1);
}

// The save is accepted, but for a system client type the new name is dropped and only the short
// name is written.
TEST_F(CodeTableTest, SystemClientTypeKeepsItsName)
{
    // The values stand by position: code, name, big category, middle category, province, short
    // name. The empty braces skip the three parents, which client types do not have.
    CodeEntry e{"02", "改名", {}, {}, {}, "下属"};
    EXPECT_EQ(SaveCodeEntry(def("cClientType"), e, QLatin1Char('E'), ctx()), CodeSaveResult::Saved);
    const auto row = sqlrows::rows(db, "select ClientType_Name,ClientType_CAbbr from cClientType where ClientType_ID='02'");
    ASSERT_EQ(row.size(), 1);
    // Firebird returns unquoted column names in capitals, hence the keys in this form.
    EXPECT_EQ(row[0]["CLIENTTYPE_NAME"].toString(), QStringLiteral("下属单位"));
    EXPECT_EQ(row[0]["CLIENTTYPE_CABBR"].toString(), QStringLiteral("下属"));
    // Another type changes its name, quote and all.
    write({"insert into cClientType(ClientType_ID,ClientType_Name) values('05','批发')"});
    e = {"05", "O'Neil 客户", {}, {}, {}, "批"};
    EXPECT_EQ(SaveCodeEntry(def("cClientType"), e, QLatin1Char('E'), ctx()), CodeSaveResult::Saved);
    // The quote is doubled here only because this check is written as SQL text. The stored name
    // holds a single one, as it was entered.
    EXPECT_EQ(n("select count(*) from cClientType where ClientType_Name='O''Neil 客户'"), 1);
}

// Goes from saves that succeed, through the two uniqueness refusals, to a statement the database
// rejects. Refused and Failed are different results: the first comes from a check, the second from
// the write itself.
TEST_F(CodeTableTest, NewCodesAndTheirUniqueness)
{
    write({"insert into cMaterialBigType(MaterialBigType_ID,MaterialBigType_Name) values('01','饮料')"});
    CodeContext plain = ctx();
    // Without the middle level a new middle category writes nothing.
    EXPECT_EQ(SaveCodeEntry(def("cMidType"), {"01", "果汁", "01"}, QLatin1Char('A'), plain), CodeSaveResult::Saved);
    // The result is Saved although the table stays empty, so a caller cannot take Saved as proof
    // that a middle category was stored.
    EXPECT_EQ(n("select count(*) from cMidType"), 0);
    CodeContext four = plain;
    four.fourDir = true;
    // The last value, true, is what arrives in the table as No_Agio='Y'.
    EXPECT_EQ(SaveCodeEntry(def("cMidType"), {"01", "果汁", "01", {}, {}, {}, {}, true}, QLatin1Char('A'), four),
              CodeSaveResult::Saved);
    EXPECT_EQ(n("select count(*) from cMidType where MidType_ID='01' and No_Agio='Y'"), 1);
    // A small category without the middle level stands under "-".
    EXPECT_EQ(SaveCodeEntry(def("V_cMaterialTinyType"), {"01", "橙汁", "01", "-"}, QLatin1Char('A'), plain), CodeSaveResult::Saved);
    EXPECT_EQ(n("select count(*) from cMaterialTinyType where MidType_ID='-' and MaterialTinyType_ID='01'"), 1);

    // Receives the name of the control that should get the focus after a refusal.
    QString focus;
    // Code 01 is taken and the name is new, so the refusal points to the code. Further down code
    // 02 is free but the name 饮料 is taken, and it points to the name.
    EXPECT_EQ(SaveCodeEntry(def("cMaterialBigType"), {"01", "别的"}, QLatin1Char('A'), plain, &focus), CodeSaveResult::Refused);
    EXPECT_EQ(focus, CodeFieldControl(CodeField::Code));
    EXPECT_EQ(msgs.last(), QStringLiteral("此编号已存在或非法"));
    EXPECT_EQ(SaveCodeEntry(def("cMaterialBigType"), {"02", "饮料"}, QLatin1Char('A'), plain, &focus), CodeSaveResult::Refused);
    EXPECT_EQ(focus, CodeFieldControl(CodeField::Name));
    EXPECT_EQ(msgs.last(), QStringLiteral("此代码名称已存在！"));
    // A failing statement is reported and nothing lands.
    write({"create exception E_CODETEST 'refused'",
           "create trigger T_CODETEST for cMaterialUnit before insert as begin exception E_CODETEST; end"});
    // Clears the refusals above, so that exactly one message is left to count for the failing
    // insert.
    msgs.clear();
    EXPECT_EQ(SaveCodeEntry(def("cMaterialUnit"), {"01", "个"}, QLatin1Char('A'), plain), CodeSaveResult::Failed);
    EXPECT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(n("select count(*) from cMaterialUnit"), 0);
}

// Answers the two warnings differently in two rounds: no to the second one must leave everything,
// yes to both must remove the province together with its cities.
TEST_F(CodeTableTest, DeletingAProvinceTakesItsCitiesAfterTheSecondWarning)
{
    write({"insert into cProvince(Province_ID,Province_Name) values('02','外省')",
           "insert into cCity(Province_ID,City_ID,City_Name) values('02','02001','甲市')",
           "insert into cCity(Province_ID,City_ID,City_Name) values('02','02002','乙市')"});
    const CodeEntry province{"02", "外省"};
    msgs.answer(IDYES);
    // The first yes alone must not delete anything: both cities have to be there after this round.
    msgs.answer(IDNO);
    EXPECT_EQ(DeleteCodeEntry(def("cProvince"), province, ctx()), CodeDeleteResult::NotDeleted);
    EXPECT_EQ(msgs.texts(), (QStringList{"确实要删除这条记录吗？", "警告！！！此省份下的城市都将被删除，继续吗？"}));
    EXPECT_EQ(n("select count(*) from cCity where Province_ID='02'"), 2);
    msgs.answer(IDYES);
    msgs.answer(IDYES);
    // The same entry is used again, which works because the first round changed nothing.
    EXPECT_EQ(DeleteCodeEntry(def("cProvince"), province, ctx()), CodeDeleteResult::Deleted);
    EXPECT_EQ(n("select count(*) from cCity where Province_ID='02'"), 0);
    EXPECT_EQ(n("select count(*) from cProvince where Province_ID='02'"), 0);
    // The city that the schema database brings along under province 01 is still there, so the
    // deletion was limited to the chosen province.
    EXPECT_EQ(n("select count(*) from cCity where Province_ID='01'"), 1);
}

// A store also has a customer row and a supplier row under its own code in the same unit. Saving a
// new store name must carry the name and the short name over to both.
TEST_F(CodeTableTest, RenamingAStoreRenamesTheUnitsRowsOfItsCode)
{
    // Around the three rows to be renamed stand near misses: code 3 in unit 02, code 4 in unit 01,
    // and code 03, which equals 3 as a number but not as text. A match on too little would rename
    // one of them.
    write({
        "insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name) values('01',3,'三库')",
        "insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name) values('02',3,'别库')",
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,ClientType_ID) values('01','3','三库','02')",
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,ClientType_ID) values('01','4','四库','02')",
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,ClientType_ID) values('02','3','别库','02')",
        "insert into aClient(ComUnit_ID,Client_ID,Client_Name,ClientType_ID) values('01','03','个人','01')",
        "insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,SupplierCom_Name,Supplier_Level) values('01','3','三库','00')",
        "insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,SupplierCom_Name,Supplier_Level) values('01','03','供应商','03')",
    });
    // The short name is the sixth value. It must reach StorePos_Abbr, C_Abbr and S_Abbr alike.
    EXPECT_EQ(SaveCodeEntry(def("V_aStorePos"), {"3", "新三库", {}, {}, {}, "XSK"}, QLatin1Char('E'), ctx()), CodeSaveResult::Saved);
    EXPECT_EQ(n("select count(*) from aStorePos where ComUnit_ID='01' and StorePos_Name='新三库' and StorePos_Abbr='XSK'"), 1);
    EXPECT_EQ(n("select count(*) from aClient where ComUnit_ID='01' and Client_ID='3' and Client_Name='新三库' and C_Abbr='XSK'"), 1);
    EXPECT_EQ(n("select count(*) from cSupplierCom where SupplierCom_ID='3' and SupplierCom_Name='新三库' and S_Abbr='XSK'"), 1);
    // Counted without the unit or the code, so a second customer renamed by mistake would make
    // this 2.
    EXPECT_EQ(n("select count(*) from aClient where Client_Name='新三库'"), 1);
    EXPECT_EQ(n("select count(*) from aStorePos where StorePos_Name='别库'"), 1);
    EXPECT_EQ(n("select count(*) from cSupplierCom where SupplierCom_Name='供应商'"), 1);
}

// A small category is identified by three codes together: big, middle and its own. The deletion
// takes its goods along and must use all three.
TEST_F(CodeTableTest, DeletingASmallCategoryUnderAMiddleLevelDeletesExactlyItsGoods)
{
    // 甲 and 乙 belong to 01/01/01 and must go. 丙 has the same small code under middle 02, and 丁
    // another small code under the same middle 01, so leaving either part out of the condition
    // would delete one of them too.
    write({
        "insert into cMaterialBigType(MaterialBigType_ID,MaterialBigType_Name) values('01','饮料')",
        "insert into cMidType(MaterialBigType_ID,MidType_ID,MidType_Name) values('01','01','果汁')",
        "insert into cMidType(MaterialBigType_ID,MidType_ID,MidType_Name) values('01','02','茶')",
        "insert into cMaterialTinyType(MaterialBigType_ID,MidType_ID,MaterialTinyType_ID,MaterialTinyType_Name) values('01','01','01','橙')",
        "insert into cMaterialTinyType(MaterialBigType_ID,MidType_ID,MaterialTinyType_ID,MaterialTinyType_Name) values('01','02','01','绿茶')",
        "insert into aMaterial(Material_ID,Material_Name,Material_BigType,MidType_ID,Material_TinyType,Use_Flag) values('0101010001','甲','01','01','01','Y')",
        "insert into aMaterial(Material_ID,Material_Name,Material_BigType,MidType_ID,Material_TinyType,Use_Flag) values('0101010002','乙','01','01','01','Y')",
        "insert into aMaterial(Material_ID,Material_Name,Material_BigType,MidType_ID,Material_TinyType,Use_Flag) values('0102010001','丙','01','02','01','Y')",
        "insert into aMaterial(Material_ID,Material_Name,Material_BigType,MidType_ID,Material_TinyType,Use_Flag) values('0101020001','丁','01','01','02','Y')",
    });
    CodeContext four = ctx();
    // Switches the middle level on in this copy alone, so that the middle code of the entry
    // counts.
    four.fourDir = true;
    msgs.answer(IDYES);
    msgs.answer(IDYES);
    // The values are the small code, its name, the big code and the middle code.
    EXPECT_EQ(DeleteCodeEntry(def("V_cMaterialTinyType"), {"01", "橙", "01", "01"}, four), CodeDeleteResult::Deleted);
    EXPECT_EQ(msgs.texts(), (QStringList{"确实要删除这条记录吗？", "严重警告！！！此小类下的所有商品字典都将被删除，继续吗？"}));
    const auto left = sqlrows::rows(db, "select Material_ID from aMaterial where Material_BigType='01' order by Material_ID");
    QStringList ids;
    for (const auto& r : left)
        ids << r["MATERIAL_ID"].toString();
    // Sorted by ID, 丁 (0101020001) comes before 丙 (0102010001).
    EXPECT_EQ(ids, (QStringList{"0101020001", "0102010001"}));
    EXPECT_EQ(n("select count(*) from cMaterialTinyType where MaterialBigType_ID='01'"), 1);
    // Together with the total of 1 above, this says that the surviving small category is the one
    // under middle 02, which shares its code with the deleted one.
    EXPECT_EQ(n("select count(*) from cMaterialTinyType where MaterialBigType_ID='01' and MidType_ID='02'"), 1);
}

// Tests the storing step first with codes it must refuse, then the whole dialogue with a good
// code, and last the operator who may not use it.
TEST_F(CodeTableTest, CardTypeCodeChange)
{
    write({"insert into cCardType(CardType_ID,CardType_Name) values(1,'金卡')",
           "insert into cCardType(CardType_ID,CardType_Name) values(2,'银卡')",
           "insert into aClient(ComUnit_ID,Client_ID,Client_Name,ClientType_ID,CardType_ID) values('01','C1','甲','01','1')"});
    const CodeEntry gold{"1", "金卡"};
    // An empty code, a code of three characters and the code of another card type are each refused
    // with a message of their own, and none of them changes a row.
    EXPECT_FALSE(StoreCardTypeCode(def("cCardType"), gold, QString()));
    EXPECT_EQ(msgs.last(), QStringLiteral("请输入新编号，最长两位！"));
    EXPECT_FALSE(StoreCardTypeCode(def("cCardType"), gold, "123"));
    EXPECT_EQ(msgs.last(), QStringLiteral("编号超长，最长两位！"));
    EXPECT_FALSE(StoreCardTypeCode(def("cCardType"), gold, "2"));
    EXPECT_EQ(msgs.last(), QStringLiteral("此编号已存在或非法"));
    EXPECT_EQ(n("select count(*) from cCardType"), 2);
    // Scripts the input box to be confirmed with 7, which is free and within the two characters
    // allowed.
    msgs.answerInput(1, QStringLiteral("7"));
    QString code;
    EXPECT_TRUE(ChangeCardTypeCode(def("cCardType"), gold, &code));
    EXPECT_EQ(code, QStringLiteral("7"));
    EXPECT_EQ(msgs.last(), QStringLiteral("编号修改完毕！"));
    EXPECT_EQ(n("select count(*) from cCardType where CardType_ID=7 and CardType_Name='金卡'"), 1);
    // The customer who held card type 1 now holds 7. Without this step the customer would point to
    // a type that no longer exists.
    EXPECT_EQ(n("select count(*) from aClient where CardType_ID='7'"), 1);
    // Under restriction XV nothing is asked or changed.
    operatorWith({"XV"});
    msgs.clear();
    // The entry names 7, the code the card type has by now. XV works the other way round from the
    // rights elsewhere: holding it takes the function away, and the refusal is the single message
    // shown.
    EXPECT_FALSE(ChangeCardTypeCode(def("cCardType"), {"7", "金卡"}, &code));
    EXPECT_EQ(msgs.texts(), QStringList{"权限不够，请与超级管理员联系！"});
}

TEST_F(CodeTableTest, AbbreviationsOfCities)
{
    // Blanks every abbreviation first, so the BS found at the end can only have been written by
    // the update.
    write({"update cCity set City_Abbr='' "});
    // The update asks before it starts, and without a yes it would not be expected to write.
    msgs.answer(IDYES);
    EXPECT_TRUE(UpdateCodeAbbreviations(def("V_cCity")));
    EXPECT_EQ(msgs.last(), QStringLiteral("更新完毕！"));
    EXPECT_EQ(n("select count(*) from cCity where City_ID='01001' and City_Abbr='BS'"), 1);
}

} // namespace PRADOMI_TEST_FILE
