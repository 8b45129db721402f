// The goods record without a window: the ID proposal, the checks in their order, the field
// visibility, the price formulas, the save and the catalogue's bulk deletes.
#include "goods_fixture.h"

#include <functional>

#include "core/listedgoods.h"
#include "core/msghost.h"
#include "core/savebatch.h"
#include "masterdata/goodsrules.h"

namespace PRADOMI_TEST_FILE {

using namespace masterdata;

// A proposal joins the big category, the middle one when there are four levels, the small one and
// a serial of at least four digits. The serial is one above the highest found under the same ID
// prefix, as in YP, 03, 01 and 0001 giving YP03010001. The case table fixes how gaps, odd serials
// and long serials are treated.
TEST_F(GoodsTest, IdProposal)
{
    struct Case {
        const char* what;
        QStringList existing;   // IDs in YP/01 unless written "ID@small"
        bool fourDir;
        const char* expected;
    };
    // The moved item counts because the ID prefix decides, not the category columns: 0012 leads to
    // 0013. In the last case 999 is above 1000 as text, and 999 + 1 gives 1000, which is taken, so
    // the proposal moves on to 1001. Beyond 9999 the serial grows to five digits instead of
    // starting again.
    const QList<Case> cases{
        {"empty category", {}, false, "YP010001"},
        {"four levels, middle 03", {}, true, "YP03010001"},
        {"after 0001..0009", {"YP010001", "YP010002", "YP010003", "YP010004", "YP010005", "YP010006", "YP010007",
                               "YP010008", "YP010009"},
         false, "YP010010"},
        {"past four digits", {"YP010001", "YP019999"}, false, "YP0110000"},
        {"moved to another small category still counts", {"YP010001", "YP010012@02"}, false, "YP010013"},
        {"serials compare as text", {"YP010123", "YP01999"}, false, "YP011000"},
        {"a serial that is no number is left out", {"YP010005", "YP01X7"}, false, "YP010006"},
        {"text order never repeats an ID", {"YP01999", "YP011000"}, false, "YP011001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases must not see one another's serials, so the table is emptied for each.
        write({"delete from aMaterial"});
        for (const QString& e : c.existing) {
            // The part after @ is the small category to store; without it the item goes into 01.
            const QStringList parts = e.split('@');
            goods(parts[0], "YP", parts.value(1, "01"), c.fourDir ? "03" : "-");
        }
        // The middle category 03 is passed in all cases. With three levels it must be ignored,
        // which is why those expected IDs do not contain it.
        EXPECT_EQ(ProposeMaterialID("YP", "03", "01", c.fourDir), c.expected);
    }
    // Four levels with an empty middle category give no proposal, and no message either.
    EXPECT_EQ(ProposeMaterialID("YP", "", "01", true), "");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

namespace {

// A draft that passes all checks, so a case needs to spoil only what it tests. Cost and lowest
// price are both 10, which shows that equal prices raise no question: only a price below cost
// does.
GoodsDraft validDraft()
{
    GoodsDraft d;
    d.mode = 'A';
    d.f = {{"Material_ID", "YP010001"}, {"Material_Name", "头孢拉定"}, {"Material_BigType", "YP"},
           {"MidType_ID", "-"}, {"Material_TinyType", "01"}, {"Material_Unit", "01"}, {"Cost_Price", "10"},
           {"Retail_Price", "12"}, {"Job_Price", "11"}, {"Lowest_Amt", "10"}, {"Material_Pattern", "0.25g"},
           {"Create_Addr", "广州"}};
    // The category checks rely on these names as well as on the codes; an empty bigName is
    // reported as a wrong big category.
    d.bigName = "药品";
    d.tinyName = "片剂";
    // The optional fields count as shown, so that their checks take part.
    d.lowestShown = d.agioShown = d.barShown = d.selfDefShown = d.reagentShown = d.mediKindShown = true;
    return d;
}

} // namespace

// Each refusal in its order: the message (or question answered No) and the edit focused.
TEST_F(GoodsTest, ChecksInOrder)
{
    // This stored item is what the duplicate checks run into. The draft already has the same model
    // 0.25g and origin 广州, so taking over the name 阿莫西林 is enough for a match.
    goods("YP010050");
    write({"update aMaterial set Material_Name='阿莫西林', Material_Pattern='0.25g', Create_Addr='广州', Bar_No='690', "
           "SelfDef_No='S1' where Material_ID='YP010050'"});
    // An empty message together with an empty focus means that the draft passes.
    struct Case {
        const char* what;
        std::function<void(GoodsDraft&)> change;
        const char* message;  // empty: passes
        const char* focus;
    };
    // A barcode in use is refused outright, while a self-defined number in use only raises a
    // question. The record's own barcode does not count in mode E. The unit 盒 with a trailing
    // space still equals 盒, so units are compared trimmed. Messages must match exactly, including
    // the space inside 同产 地.
    const QList<Case> cases{
        {"ID", [](GoodsDraft& d) { d.f["Material_ID"] = ""; }, "编号不能为空！", "eMaterial_ID"},
        {"name", [](GoodsDraft& d) { d.f["Material_Name"] = "  "; }, "名称不能为空！", "eMaterial_Name"},
        {"big category in E", [](GoodsDraft& d) { d.mode = 'E'; d.f["Material_BigType"] = ""; }, "大类不能为空！",
         "eMaterial_BigType"},
        {"middle with FourDir", [](GoodsDraft& d) { d.mode = 'E'; d.fourDir = true; d.f["MidType_ID"] = ""; },
         "中类不能为空！", "eMidType_ID"},
        {"small category after a new big", [](GoodsDraft& d) { d.mode = 'E'; d.f["Material_TinyType"] = ""; },
         "小类不能为空！", "eMaterial_TinyType"},
        {"big code not found", [](GoodsDraft& d) { d.mode = 'E'; d.bigName = ""; }, "大类输入错误！", "eMaterial_BigType"},
        {"unit", [](GoodsDraft& d) { d.f["Material_Unit"] = "09"; }, "单位输入错误！", "eMaterial_Unit"},
        {"dosage form", [](GoodsDraft& d) { d.f["ReagentType_ID"] = "7"; }, "剂型输入错误！", "eReagentType_ID"},
        {"goods kind", [](GoodsDraft& d) { d.f["MateKind_ID"] = "x"; }, "商品分类输入错误！", "eMateKind_ID"},
        {"retail below cost", [](GoodsDraft& d) { d.f["Retail_Price"] = "5"; }, "零售价小于进货价，确实要保存吗？",
         "eRetail_Price"},
        {"retail empty: no question", [](GoodsDraft& d) { d.f["Retail_Price"] = ""; }, "", ""},
        {"wholesale below cost", [](GoodsDraft& d) { d.f["Job_Price"] = "9"; }, "批发价小于进货价，确实要保存吗？",
         "eJob_Price"},
        {"lowest below cost", [](GoodsDraft& d) { d.f["Lowest_Amt"] = "9"; }, "最低售价小于进货价，确实要保存吗？",
         "eLowest_Amt"},
        {"discount above 1", [](GoodsDraft& d) { d.f["In_Agio"] = "1.2"; },
         "折扣值越界，示例：0.88表示打八八折，确实要保存吗？", "eIn_Agio"},
        {"same name, model and origin", [](GoodsDraft& d) { d.f["Material_Name"] = "阿莫西林"; },
         "同规格、同产 地的商品已存在，确实要保存吗？", "eMaterial_Name"},
        {"barcode in use", [](GoodsDraft& d) { d.f["Material_Name"] = "新"; d.f["Bar_No"] = "690"; }, "此条码号已存在！",
         "eBar_No"},
        {"barcode of the record itself",
         [](GoodsDraft& d) { d.mode = 'E'; d.f["Material_ID"] = "YP010050"; d.f["Bar_No"] = "690"; }, "", ""},
        {"self-defined number in use", [](GoodsDraft& d) { d.f["Material_Name"] = "新"; d.f["SelfDef_No"] = "S1"; },
         "此自设编号已存在！确实要保存吗？", "eSelfDef_No"},
        {"middle unit equal to small", [](GoodsDraft& d) { d.f["Mid_Unit"] = "盒"; d.f["Tiny_Unit"] = "盒 "; },
         "小单位不能与中单位一样！", "eTiny_Unit"},
        {"middle unit is the base unit", [](GoodsDraft& d) { d.f["Material_Unit"] = "02"; d.f["Mid_Unit"] = "盒"; },
         "请输入小单位！", "eTiny_Unit"},
        {"middle unit without pack", [](GoodsDraft& d) { d.f["Mid_Unit"] = "盒"; d.f["Tiny_Unit"] = "支"; },
         "填写了中单位，必须填写小包装数，以便于进行拆零转换！", "ePack_Num"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoodsDraft d = validDraft();
        c.change(d);
        msgs.clear();
        // Only questions end in 吗？ and need an answer; plain refusals take none. The No turns the
        // question into a refusal that names the edit.
        if (QString::fromUtf8(c.message).endsWith("吗？"))
            msgs.answer(IDNO);
        EXPECT_EQ(CheckGoodsDraft(d), c.focus);
        EXPECT_EQ(msgs.last(), c.message);
    }
    // Every question answered Yes: saved as typed.
    GoodsDraft d = validDraft();
    // Retail 5 is below cost 10 and the name now matches the stored item, so exactly two questions
    // come up, one for each queued Yes.
    d.f["Retail_Price"] = "5";
    d.f["Material_Name"] = "阿莫西林";
    msgs.clear();
    msgs.answer(IDYES);
    msgs.answer(IDYES);
    EXPECT_EQ(CheckGoodsDraft(d), "");
    EXPECT_EQ(msgs.shown.size(), 2);
}

// The check also rewrites the draft it is given, so the values read afterwards are the ones that
// would be saved. Thousands separators are removed, a lone point becomes 0 silently, and abc
// becomes 0 with a message. An unknown yes/no text ends up as 否.
TEST_F(GoodsTest, AcceptedInputIsNormalised)
{
    GoodsDraft d = validDraft();
    // A middle unit needs a pack number, here 12. The small unit is left empty on purpose, to be
    // filled in by the check.
    d.f["Mid_Unit"] = "盒";
    d.f["Pack_Num"] = "12";
    d.f["Top_Num"] = "1,000";
    d.f["Def_Num"] = ".";
    d.f["M_Weight"] = "abc";
    d.f["IsAgentSale"] = "x";
    EXPECT_EQ(CheckGoodsDraft(d), "");
    EXPECT_EQ(d.v("Tiny_Unit"), "支");  // the base unit's name
    EXPECT_EQ(d.v("Top_Num"), "1000");
    EXPECT_EQ(d.v("Def_Num"), "0");
    EXPECT_EQ(d.v("M_Weight"), "0");
    EXPECT_EQ(d.v("IsAgentSale"), "否");
    EXPECT_EQ(msgs.texts(), QStringList{"录入错误： abc 不是有效的数字格式，该值将以0进行保存"});
}

// A quote in any text is stored as typed; an existing ID refuses the insert; the update keeps the
// ID whatever the categories; a service item makes category FW.
TEST_F(GoodsTest, SaveInsertAndUpdate)
{
    // The quotes and the semicolon would break a statement put together from raw text. The name is
    // stored without its outer blanks.
    GoodsDraft d = validDraft();
    d.f["Material_Name"] = " O'Neil 片 ";
    d.f["mRemark"] = "it's; fine";
    ASSERT_EQ(CheckGoodsDraft(d), "");
    EXPECT_EQ(SaveGoodsDraft(d), "");
    auto row = sqlrows::rows(db, "select * from aMaterial where Material_ID='YP010001'");
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0]["MATERIAL_NAME"].toString(), "O'Neil 片");
    EXPECT_EQ(row[0]["MREMARK"].toString(), "it's; fine");
    // The draft sets no use flag, so the Y comes from the insert.
    EXPECT_EQ(row[0]["USE_FLAG"].toString().trimmed(), "Y");
    EXPECT_DOUBLE_EQ(row[0]["COST_PRICE"].toDouble(), 10);

    // The draft is still in mode A, so saving it again is a second insert of the same ID. The
    // return value names the edit to focus, as the check does.
    EXPECT_EQ(SaveGoodsDraft(d), "eMaterial_ID");
    EXPECT_EQ(msgs.last(), "此商品编号已存在！");

    // In mode E the same ID is updated. It keeps 01 in its text although the small category
    // becomes 02, so an ID need not match its categories.
    d.mode = 'E';
    d.f["Material_TinyType"] = "02";
    d.f["Cost_Price"] = "8.5";
    EXPECT_EQ(SaveGoodsDraft(d), "");
    row = sqlrows::rows(db, "select Material_TinyType, Cost_Price from aMaterial where Material_ID='YP010001'");
    EXPECT_EQ(row[0]["MATERIAL_TINYTYPE"].toString(), "02");
    EXPECT_DOUBLE_EQ(row[0]["COST_PRICE"].toDouble(), 8.5);

    // No small category FW/01 is set up in this test; saving the service item has to leave exactly
    // one.
    GoodsDraft s = validDraft();
    s.f["Material_ID"] = "FW010001";
    s.f["Material_BigType"] = "FW";
    EXPECT_EQ(SaveGoodsDraft(s), "");
    EXPECT_EQ(db.number("select count(*) from cMaterialTinyType where MaterialBigType_ID='FW' and MaterialTinyType_ID='01'"),
              1);
}

TEST_F(GoodsTest, FailingStatementReportsAndSavesNothing)
{
    GoodsDraft d = validDraft();
    d.f["Material_Pattern"] = QString(80, 'x');  // longer than the column
    // The mark "!" stands for a failed statement, as opposed to an empty string for success or the
    // name of an edit for a refused value. The error has been shown by then, and no row may
    // remain.
    EXPECT_EQ(SaveGoodsDraft(d), "!");
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(db.number("select count(*) from aMaterial where Material_ID='YP010001'"), 0);
}

// The shown state of the option-driven controls over options, editions and price rights.
TEST_F(GoodsTest, FieldVisibility)
{
    struct Case {
        const char* control;
        std::function<void(TSysPara&, TsOperator&)> set;
        bool shown;
    };
    // Builds a setter that switches one option to Y, for the cases where a single option decides.
    auto on = [](QString TSysPara::*opt) { return [opt](TSysPara& p, TsOperator&) { p.*opt = "Y"; }; };
    // Options named Hide take a control away, the others bring one in. The first and lowest price
    // need two things at once: P1 with ViewFirstPrice, and P4 with ViewLowestPrice. The right
    // alone leaves them hidden.
    const QList<Case> cases{
        {"ePattern_Same", on(&TSysPara::ViewPatternSame), true},
        {"ePattern_Same", [](TSysPara&, TsOperator&) {}, false},
        {"eRetailPrice_Per", on(&TSysPara::PerRetailPrice), true},
        {"eWork_Price", on(&TSysPara::InIsJobAgio), true},
        {"eDef_Num", on(&TSysPara::HideDefOutNum), false},
        {"eTiny_Unit", on(&TSysPara::BreakToTiny), true},
        {"btnHelp", [](TSysPara&, TsOperator&) {}, false},
        {"emFix_Per", on(&TSysPara::HideSellorRate), false},
        {"eMate_ScoreFix", on(&TSysPara::EverySRate), true},
        {"eGen_Name", [](TSysPara& p, TsOperator&) { p.EditionNo = '3'; }, true},
        {"eGen_Name", [](TSysPara& p, TsOperator&) { p.EditionNo = '4'; }, false},
        {"eAuthorize_No", on(&TSysPara::ViewAuthorNo), true},
        {"eColor_ID", on(&TSysPara::HideColor), false},
        {"eCost_Price", [](TSysPara&, TsOperator& o) { o.Power_P1 = true; }, true},
        {"eCost_Price", [](TSysPara&, TsOperator&) {}, false},
        {"eFirst_Price", [](TSysPara&, TsOperator& o) { o.Power_P1 = true; }, false},
        {"eFirst_Price", [](TSysPara& p, TsOperator& o) { o.Power_P1 = true; p.ViewFirstPrice = "Y"; }, true},
        {"eRetail_Price", [](TSysPara&, TsOperator& o) { o.Power_P2 = true; }, true},
        {"eJob_Price", [](TSysPara&, TsOperator& o) { o.Power_P3 = true; }, true},
        {"eLowest_Amt", [](TSysPara&, TsOperator& o) { o.Power_P4 = true; }, false},
        {"eLowest_Amt", [](TSysPara& p, TsOperator& o) { o.Power_P4 = true; p.ViewLowestPrice = "Y"; }, true},
        {"btnMidType", on(&TSysPara::FourDir), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Options and operator are local objects passed as arguments, so no globals have to be
        // restored between cases.
        TSysPara p;
        p.EditionNo = '0';
        TsOperator op;
        c.set(p, op);
        const QMap<QString, bool> shown = GoodsFieldVisibility(p, op);
        // Needed because reading a missing key from a const QMap gives false, which would satisfy
        // the cases that expect a hidden control.
        ASSERT_TRUE(shown.contains(c.control));
        EXPECT_EQ(shown[c.control], c.shown);
    }
}

TEST_F(GoodsTest, PriceFormulas)
{
    // 10 plus 25 percent is 12.5.
    EXPECT_DOUBLE_EQ(RetailByPercent(10, 25), 12.5);
    // The last argument picks the base for the discount: false takes the second price, 15 * 0.8 =
    // 12, and true takes the first, 20 * 0.8 = 16.
    EXPECT_DOUBLE_EQ(WorkPrice(20, 15, 0.8, false), 12);
    EXPECT_DOUBLE_EQ(WorkPrice(20, 15, 0.8, true), 16);
}

// The bulk deletes leave goods that stock or sales lines name, and say how many.
TEST_F(GoodsTest, BulkDeletesKeepGoodsInUse)
{
    // Three items go into YP/01 and one into YP/02, which the category delete must not touch. The
    // sales line written below makes YP010002 an item in use.
    for (const char* id : {"YP010001", "YP010002", "YP010003"})
        goods(id);
    goods("YP020001", "YP", "02");
    write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID) values ('01', 1, 'CK1', 'YP010002')"});
    // The delete asks twice, a question and then a warning, and needs a Yes to both.
    msgs.answer(IDYES);
    msgs.answer(IDYES);
    EXPECT_TRUE(DeleteGoodsOfCategory("YP", "-", "01", "药品->片剂", false));
    EXPECT_EQ(msgs.texts().mid(0, 2),
              QStringList({"确实要删除 药品->片剂 中所有商品吗？",
                           "严重警告！药品->片剂 下的所有商品都将被删除，继续吗？\r\n注：删除的商品信息将永久丢失，不能修复！"}));
    EXPECT_EQ(msgs.last(), "有 1 个商品已被使用，没有删除。");
    // Left are YP010002, which is in use, and YP020001 from the other category.
    EXPECT_EQ(db.number("select count(*) from aMaterial where Material_BigType='YP'"), 2);

    msgs.clear();
    msgs.answer(IDYES);
    // A No to the second question must stop the delete before anything is removed.
    msgs.answer(IDNO);
    EXPECT_FALSE(DeleteAllGoods());
    EXPECT_EQ(db.number("select count(*) from aMaterial where Material_BigType='YP'"), 2);
    msgs.answer(IDYES);
    msgs.answer(IDYES);
    EXPECT_TRUE(DeleteAllGoods());
    // YP020001 is gone now, and only the item with the sales line remains. The count is limited to
    // YP, so goods of other categories do not affect it.
    EXPECT_EQ(db.number("select count(*) from aMaterial where Material_BigType='YP'"), 1);
}

TEST_F(GoodsTest, UseFlagsStockAndAbbreviations)
{
    goods("YP010001");
    goods("YP010002");
    write({"update aMaterial set Material_Name='阿莫西林' where Material_ID='YP010001'"});
    // The return value is the number of goods changed.
    EXPECT_EQ(SetUseFlagFor({"YP010001", "YP010002"}, 'S'), 2);
    EXPECT_EQ(db.number("select count(*) from aMaterial where Use_Flag='S'"), 2);
    EXPECT_TRUE(core::StoreListedStock({"YP010001"}));
    // Only the listed item gets a stock of 0; YP010002 was not in the list and keeps what it had.
    EXPECT_EQ(db.number("select count(*) from aMaterial where mRemain_Num=0"), 1);
    // The argument is a piece of SQL that continues a where clause, hence the leading "and".
    EXPECT_TRUE(UpdateGoodsAbbreviations(" and Material_BigType<>'FW' "));
    // The abbreviation takes the pinyin initials of the name: a, mo, xi, lin give AMXL.
    EXPECT_EQ(sqlrows::rows(db, "select M_Abbr from aMaterial where Material_ID='YP010001'")[0]["M_ABBR"].toString(),
              "AMXL");
}

} // namespace PRADOMI_TEST_FILE
