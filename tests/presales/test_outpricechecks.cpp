// The quotation's checks before saving, in their order, on a real database; simple mode's
// customers and goods typed by name.
#include "presales_fixture.h"

#include <functional>

#include "core/msghost.h"
#include "presales/presalescheck.h"

namespace PRADOMI_TEST_FILE {

using presales::LineRole;
using presales::PresalesCheckView;
using presales::PresalesDraft;

// One row of the table below. The change is applied to a draft already spoiled for the later
// checks, the answers are queued before the run, and the last three fields are compared with the
// returned Fault.
struct Case {
    const char* what;
    std::function<void(PresalesDraft&, PresalesCheckView&)> change;
    QList<int> answers;  // to the questions asked
    QString text;        // the refusal's box text (empty: a question answered No)
    // Unset where the fault has no box of its own to show, because a question or message already
    // appeared during the checks. Both questions answered No and the repeated goods end this way.
    std::optional<MsgKind> box;
    FaultTarget target;
};

// A target is either a named control with row and column 0, or a grid cell with an empty name.
// Rows count from 1, so cell(1, 2) belongs to d.lines[0].
FaultTarget control(const char* name) { return {QString::fromLatin1(name), 0, 0}; }
FaultTarget cell(int row, int col) { return {QString(), row, col}; }

// Each refusal in the order the checks run: every case also breaks everything the later checks
// look at, so that a check run out of its turn shows.
TEST_F(PresalesTest, TheChecksRefuseInTheirOrder)
{
    // These two faults sit in the last checks, so a case for an earlier check must be refused
    // before either is reached. Cases for the line checks have to repair them first.
    const auto breakLater = [](PresalesDraft& d) {
        d.row(2).set(LineRole::Agio, "0");  // a refusal of the line checks
        d.numSum = "0";
    };
    // Where neighbouring checks could be swapped unnoticed, a case breaks the next one too. The
    // late date also clears the number, and the missing goods also clear the customer, so the
    // expected refusal appears only if its check runs first. A number of one space counts as
    // empty.
    const Case cases[] = {
        {"date after the login date", [](PresalesDraft& d, PresalesCheckView&) { d.date = QDate(2026, 12, 15); d.number.clear(); },
         {IDNO}, {}, std::nullopt, control("ePrice_Date")},
        {"category empty", [](PresalesDraft& d, PresalesCheckView&) { d.clientTypeId.clear(); d.number.clear(); }, {},
         "客户类别不能为空！", MsgKind::Info, control("eClientType_ID")},
        {"number empty", [](PresalesDraft& d, PresalesCheckView&) { d.number = " "; d.clientTypeId = "99"; }, {},
         "报价单号不能为空！", MsgKind::Info, control("ePrice_No")},
        {"category unknown", [](PresalesDraft& d, PresalesCheckView&) { d.clientTypeId = "99"; }, {}, "客户类别输入错误！",
         MsgKind::Error, control("eClientType_ID")},
        {"customer of another category", [](PresalesDraft& d, PresalesCheckView&) { d.clientTypeId = "03"; }, {},
         "客户输入错误或者与客户类别不匹配！", MsgKind::Warning, control("eClient_ID2")},
        {"business type shown and empty",
         [](PresalesDraft& d, PresalesCheckView& v) { v.bizTypeShown = true; d.bizTypeId.clear(); d.lines[0].set(LineRole::GoodsId, ""); },
         {}, "业务类型不能为空！", MsgKind::Info, control("eoBizType_ID")},
        {"business type without a name", [](PresalesDraft& d, PresalesCheckView& v) { v.bizTypeShown = true; d.lines[0].set(LineRole::GoodsId, ""); },
         {}, "业务类型输入错误！", MsgKind::Error, control("eoBizType_ID")},
        {"first line without goods", [](PresalesDraft& d, PresalesCheckView&) { d.lines[0].set(LineRole::GoodsId, ""); d.clientId2.clear(); },
         {}, "请双击光标所在处选择商品！", MsgKind::Warning, cell(1, 2)},
        {"first line without goods, code column first",
         [](PresalesDraft& d, PresalesCheckView& v) { v.scanBar = true; d.lines[0].set(LineRole::GoodsId, ""); }, {},
         "请双击光标所在处选择商品！", MsgKind::Warning, cell(1, 1)},
        {"customer empty", [](PresalesDraft& d, PresalesCheckView&) { d.clientId2.clear(); }, {}, "客户不能为空！", MsgKind::Info,
         control("eClient_ID2")},
        {"customer empty, typed by name", [](PresalesDraft& d, PresalesCheckView& v) { d.clientId2.clear(); v.clientNameShown = true; },
         {}, "客户不能为空！", MsgKind::Info, control("mClient_Name")},
        {"quantity total 0", [](PresalesDraft&, PresalesCheckView&) {}, {IDNO}, {}, std::nullopt, cell(1, 8)},
        {"quantity not a number", [](PresalesDraft& d, PresalesCheckView&) { d.numSum = "6"; d.row(2).set(LineRole::Num, "1e999"); },
         {}, "数量录入错误！", MsgKind::Warning, cell(2, 8)},
        {"unit price not a number", [](PresalesDraft& d, PresalesCheckView&) { d.numSum = "6"; d.row(2).set(LineRole::UnitPrice, "1e999"); },
         {}, "单价录入错误！", MsgKind::Warning, cell(2, 11)},
        {"retail price not a number", [](PresalesDraft& d, PresalesCheckView&) { d.numSum = "6"; d.row(2).set(LineRole::RefPrice, "1e999"); },
         {}, "价格录入错误！", MsgKind::Warning, cell(2, 9)},
        {"discount 0", [](PresalesDraft& d, PresalesCheckView&) { d.numSum = "6"; }, {}, "折扣值必须>0！示例：0.88表示打八八折。",
         MsgKind::Warning, cell(2, 10)},
        {"line remark too long",
         [](PresalesDraft& d, PresalesCheckView& v) {
             // The lines of quotation(3) hold quantities 1, 2 and 3. A total of 6 gets past the
             // question about a zero total, which would otherwise come before the line checks.
             d.numSum = "6";
             d.row(2).set(LineRole::Agio, "0.9").set(LineRole::RowRemark, QString(51, QChar(0x5907)));  // 102 bytes
             v.rowRemarkShown = true;
         },
         {}, "备注超长，最长100位！", MsgKind::Warning, cell(2, 15)},
        {"the same goods twice",
         [](PresalesDraft& d, PresalesCheckView&) {
             d.numSum = "6";
             d.row(2).set(LineRole::Agio, "0.9");
             d.row(3).set(LineRole::GoodsId, "01010001");
         },
         {}, {}, std::nullopt, cell(3, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own draft because the checks write into it. The change comes after
        // breakLater so that it can take back a fault that would hide the one under test.
        PresalesDraft d = quotation(3);
        breakLater(d);
        PresalesCheckView v;
        c.change(d, v);
        // Messages of the previous case are dropped before this case's answers are queued.
        msgs.clear();
        for (int a : c.answers)
            msgs.answer(a);
        const std::optional<Fault> f = presales::ValidateOutPrice(d, v);
        // The lines below dereference the fault, so a draft that passes must end the test here.
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->text, c.text);
        EXPECT_EQ(f->box, c.box);
        EXPECT_EQ(f->target, c.target);
    }
}

TEST_F(PresalesTest, QuestionsAndTheRepeatedGoodsShowTheirText)
{
    PresalesDraft d = quotation(3);
    // One day after the login date 2026-12-14, which is enough to raise the first question.
    d.date = QDate(2026, 12, 15);
    d.numSum = "0";
    // The message about repeated goods joins name and pattern, so this pattern turns 阿莫西林 into
    // 阿莫西林0.25g in the expected text.
    d.row(1).set(LineRole::Pattern, "0.25g");
    d.row(3).set(LineRole::GoodsId, "01010001");
    msgs.answer(IDYES);
    msgs.answer(IDYES);
    const std::optional<Fault> f = presales::ValidateOutPrice(d, {});
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(msgs.texts(), QStringList({"报价日期 大于 系统日期2026-12-14，保存吗？", "数量合计为零，确实要保存吗？",
                                         "第1行和3行的商品重复，\r\n均为阿莫西林0.25g，请手工合并为一行"}));
    EXPECT_EQ(msgs.shown.last().kind, MsgKind::Info);
    // A modified quotation keeps the cursor on the first of the two.
    d.mode = QLatin1Char('E');
    // The same draft still has its late date and zero total, so both questions are asked again and
    // need two new answers.
    msgs.answer(IDYES);
    msgs.answer(IDYES);
    EXPECT_EQ(presales::ValidateOutPrice(d, {})->target, cell(1, 2));
}

// What the checks complete when they pass: the business type's default, the responsible person,
// numbers in their saved form.
TEST_F(PresalesTest, PassingChecksCompleteTheDraft)
{
    // An edition number with the business type expected when the draft has none: edition 1 fills
    // in 2, edition 5 leaves it empty.
    struct Edition {
        char no;
        const char* bizType;
    };
    for (const Edition e : {Edition{'1', "2"}, Edition{'5', ""}}) {
        SCOPED_TRACE(e.no);
        // SysPara is shared by all tests in the program, so the edition is set back to 0 after the
        // loop. The loop holds only EXPECT checks, which do not leave the test early, so that
        // reset is reached.
        SysPara.EditionNo = e.no;
        PresalesDraft d = quotation(2);
        d.bizTypeId.clear();
        d.dutyName.clear();
        d.sumAmt = "1,234.5";
        // Two ways for a number to be unusable: abc is text and raises a warning, while an empty
        // field becomes 0 silently. Neither refuses the quotation.
        d.row(2).set(LineRole::Amt, "abc").set(LineRole::FitPrice, "");
        msgs.clear();
        EXPECT_FALSE(presales::ValidateOutPrice(d, {}).has_value()) << qPrintable(msgs.texts().join('\n'));
        EXPECT_EQ(d.bizTypeId, QString::fromLatin1(e.bizType));
        EXPECT_EQ(d.dutyName, "张三");
        // The thousands separator is removed here, so the total is left as a plain number.
        EXPECT_EQ(d.sumAmt, "1234.5");
        EXPECT_EQ(d.lines[1].text(LineRole::Amt), "0");  // warned about and kept as 0
        EXPECT_EQ(d.lines[1].text(LineRole::FitPrice), "0");
        // The single message is the warning about abc. A second one would mean that the empty
        // price or one of the filled defaults had also spoken up.
        EXPECT_EQ(msgs.shown.size(), 1);
    }
    SysPara.EditionNo = 0;
}

// Simple mode: the customer and the goods typed by name are found or made before the line checks.
class SimpleModeTest : public PresalesTest {
protected:
    // Builds a draft as simple mode leaves it: names without IDs for the customer and for each
    // line. The checks must find the IDs themselves and write them back into the draft.
    PresalesDraft typed(const QStringList& names)
    {
        PresalesDraft d = quotation(0);
        d.simpleMode = true;
        d.clientId2.clear();
        d.clientName = QStringLiteral("新客户");
        for (int i = 0; i < names.size(); ++i)
            d.row(i + 1).set(LineRole::GoodsName, names[i]).set(LineRole::Unit, "个").set(LineRole::Color, "红")
                .set(LineRole::Num, "1").set(LineRole::RefPrice, "12.5").set(LineRole::UnitPrice, "12.5");
        // Each line has quantity 1, so the total equals the number of names, 3 for three names.
        // This keeps the zero total question from appearing.
        d.numSum = QString::number(names.size());
        return d;
    }
    // The view that goes with typed(): the customer's ID control is hidden and the name control is
    // shown.
    PresalesCheckView view()
    {
        PresalesCheckView v;
        v.clientShown = false;
        v.clientNameShown = true;
        return v;
    }
    // HideClient is set in the shared SysPara and would carry over into later tests. TearDown also
    // runs after a failed ASSERT, so the setting is cleared in that case too.
    void TearDown() override { SysPara.HideClient.clear(); }
};

TEST_F(SimpleModeTest, AWalkInCustomerStandsForAHiddenCustomer)
{
    // With the customer hidden and no name typed, the checks put in the walk-in customer gr001
    // instead of refusing an empty customer. The query below confirms that the ID has a record in
    // unit U1.
    SysPara.HideClient = QStringLiteral("Y");
    PresalesDraft d = typed({"阿莫西林"});
    d.row(1).set(LineRole::Pattern, "0.25g");
    d.clientName.clear();
    EXPECT_FALSE(presales::ValidateOutPrice(d, view()).has_value()) << qPrintable(msgs.texts().join('\n'));
    EXPECT_EQ(d.clientId2, "gr001");
    EXPECT_EQ(d.clientName, "普通个人客户");
    EXPECT_EQ(text("select Client_Name from aClient where ComUnit_ID='U1' and Client_ID='gr001'"), "普通个人客户");
    // A typed customer is found or added by name.
    SysPara.HideClient.clear();
    // This draft keeps the name 新客户 that typed() gave it. The ID written to n.clientId2 must lead
    // back to a record of that name.
    PresalesDraft n = typed({"阿莫西林"});
    n.row(1).set(LineRole::Pattern, "0.25g");
    EXPECT_FALSE(presales::ValidateOutPrice(n, view()).has_value());
    EXPECT_EQ(text("select Client_Name from aClient where Client_ID='" + n.clientId2 + "'"), "新客户");
}

TEST_F(SimpleModeTest, GoodsTypedByNameAreFoundOrMade)
{
    // Both records share a name with a typed line and differ in pattern, 0 against X, while the
    // typed lines have none. An empty result from the write means that it succeeded.
    ASSERT_EQ(sqlrows::write(db, {
        "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Material_Unit, "
        "Material_Pattern, Create_Addr, Use_Flag, Retail_Price) values ('01010009', '零号品', '01', '-', '01', '01', '0', '', 'Y', 1)",
        "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Material_Unit, "
        "Material_Pattern, Create_Addr, Use_Flag, Retail_Price) values ('01010008', '有规格品', '01', '-', '01', '01', 'X', '', 'Y', 1)",
    }), QString());
    PresalesDraft d = typed({"零号品", "有规格品", "新品"});
    EXPECT_FALSE(presales::ValidateOutPrice(d, view()).has_value()) << qPrintable(msgs.texts().join('\n'));
    // Pattern '0' counts as none; a record with a pattern does not; a new one is 50 + six digits in
    // 50/01. A found record takes the line's unit, pattern, colour and retail price; Firebird's
    // goods procedure takes no price, so a new record starts without one.
    EXPECT_EQ(d.lines[0].text(LineRole::GoodsId), "01010009");
    EXPECT_EQ(d.lines[1].text(LineRole::GoodsId), "50010001");
    EXPECT_EQ(d.lines[2].text(LineRole::GoodsId), "50010002");
    // The inner joins drop a record whose unit or colour ID leads nowhere, so three rows show that
    // the typed 个 and 红 became valid IDs. A null pattern would print as a dash; the empty end
    // shows a stored empty text, also where the pattern was 0.
    EXPECT_EQ(texts("select m.Material_ID || ':' || m.Material_BigType || '/' || m.Material_TinyType || ':' || u.MaterialUnit_Name "
                    "|| ':' || c.Color_Name || ':' || cast(coalesce(m.Retail_Price, 0) as numeric(9,2)) || ':' || coalesce(m.Material_Pattern, '-') "
                    "from aMaterial m join cMaterialUnit u on u.MaterialUnit_ID=m.Material_Unit "
                    "join cColor c on c.Color_ID=m.Color_ID where m.Material_ID in ('01010009', '50010001', '50010002') "
                    "order by m.Material_ID"),
              QStringList({"01010009:01/01:个:红:12.50:", "50010001:50/01:个:红:0.00:", "50010002:50/01:个:红:0.00:"}));
    // Two goods were made in 50/01, yet their small type exists only once.
    EXPECT_EQ(text("select count(*) from cMaterialTinyType where MaterialBigType_ID='50' and MaterialTinyType_ID='01'"), "1");
    // The next line of the same name, pattern and origin finds it: the two lines repeat one goods.
    PresalesDraft again = typed({"新品", "新品"});
    const std::optional<Fault> f = presales::ValidateOutPrice(again, view());
    ASSERT_TRUE(f.has_value());
    // Goods are typed by name here, so the cursor goes to the name column 3, not to the ID column
    // 2 used outside simple mode.
    EXPECT_EQ(f->target, cell(2, 3));
    EXPECT_EQ(msgs.last(), "第1行和2行的商品重复，\r\n均为新品，请手工合并为一行");
    EXPECT_EQ(again.lines[0].text(LineRole::GoodsId), "50010002");
    EXPECT_EQ(text("select count(*) from aMaterial where Material_Name='新品'"), "1");
}

// Lengths count bytes of the stored text (a Chinese character counts 2).
TEST_F(SimpleModeTest, TypedTextsAreHeldToTheirByteLengths)
{
    // One limit: the field, the smallest number of Chinese characters that is too long, the
    // refusal and its grid column.
    struct Length {
        LineRole role;
        int chars;  // Chinese characters
        const char* text;
        int col;
    };
    // 61 characters make 122 bytes against 120, and 31 make 62 against 60. One character fewer
    // gives exactly 120 or 60 bytes, which must still pass.
    const Length cases[] = {
        {LineRole::GoodsName, 61, "商品名称超长，最长120位！", 3},
        {LineRole::Pattern, 31, "规格超长，最长60位！", 4},
        {LineRole::Origin, 31, "产地超长，最长60位！", 14},
    };
    for (const Length& c : cases) {
        SCOPED_TRACE(c.text);
        PresalesDraft fits = typed({"品"});
        // The draft at the limit is checked first. If lengths were counted wrongly, for example 3
        // bytes a character, this draft would be refused.
        fits.row(1).set(c.role, QString(c.chars - 1, QChar(0x5B57)));
        EXPECT_FALSE(presales::ValidateOutPrice(fits, view()).has_value()) << qPrintable(msgs.texts().join('\n'));
        PresalesDraft d = typed({"品"});
        d.row(1).set(c.role, QString(c.chars, QChar(0x5B57)));
        const std::optional<Fault> f = presales::ValidateOutPrice(d, view());
        ASSERT_TRUE(f.has_value()) << qPrintable(msgs.texts().join('\n'));
        EXPECT_EQ(f->text, QString::fromUtf8(c.text));
        EXPECT_EQ(f->target, cell(1, c.col));
    }
}

}  // namespace PRADOMI_TEST_FILE
