// The checks before a stock-in save as one table over drafts: the refusal (message and the field
// or cell to focus) or a pass, with the completions the checks make.
#include "stockin_fixture.h"

#include "core/msghost.h"
#include "support/globalsguard.h"

namespace PRADOMI_TEST_FILE {

using namespace purchasing;

// The cases are built by a free function, so their lambdas stand outside the class hierarchy and
// can reach only public members. The using declarations make these fixture helpers public for
// them. Helpers that a case calls as StockInCheckTest::line need no test object; db, lot and text
// are reached through the reference passed in.
class StockInCheckTest : public StockInTest {
public:
    using StockInTest::db;
    using StockInTest::lot;
    using StockInTest::text;
    using StockInTest::line;
    using StockInTest::draft;
};

// One row of the table: how to bend a valid draft, what the user answers, and what must come back.
// The defaulted members stand last, so a row can end as soon as the rest does not matter to it.
struct CheckCase {
    const char* name;
    // Runs on a fresh draft before the messages are cleared and the answers queued. It may also
    // write to the database or change SysPara. Null leaves the draft as it is, which is how the
    // plain pass case works.
    std::function<void(StockInCheckTest&, StockInDraft&)> setup;
    QList<int> answers;      // yes / no questions, in order
    // Kept apart from the yes / no answers because the test queues the two kinds through different
    // calls.
    QList<int> box3;         // three-button answers
    bool refused;
    // Compared on a pass too, so a passing row has to leave it empty. Where the user answers No,
    // the expected text is the question itself.
    QString message;         // the refusal's text (pass: empty)
    QString field;           // header field to focus
    // Counted from 1, so row 3 means lines[2]. Row 0 means the focus goes to the header field
    // instead, and the column must then be 0 as well.
    int row = 0;             // cell to focus: its row and role
    LineRole role = {};
    // Looks at the draft after the check, which fills in or rewrites values in place, for example
    // the payment mode or a date.
    std::function<void(StockInCheckTest&, const StockInDraft&)> after = nullptr;
    // -1 skips the count, while 0 demands that no box appeared. On a refusal the count also
    // includes any box that ReportFault shows.
    int boxes = -1;          // message boxes shown, when it matters
};

// The part of the duplicate message shared by several cases; each adds its own ending, with or
// without the batch number. The rows named are 1 and 3 because the helper below fills lines[0] and
// lines[2].
const QString kDup = QStringLiteral("第1行和3行的商品重复，\r\n均为阿莫西林0.25g");

// Each row starts from the same one-line draft of 10 pieces at price 2. A setup that changes
// quantities therefore also sets the amounts, unless the difference between payable and paid is
// what the case is about.
QList<CheckCase> checkCases()
{
    // Puts the same goods on rows 1 and 3. The amounts are 10*2 + 5*2 = 30 on both sides, so no
    // question about unequal amounts gets in the way. A new document is expected to focus the
    // later row, a modified one (mode 'E') the first.
    const auto two = [](StockInCheckTest&, StockInDraft& d) {
        d.lines[0] = StockInCheckTest::line(1, "10", "2");
        d.lines[2] = StockInCheckTest::line(1, "5", "2");
        d.shouldAmt = d.realAmt = "30";
    };
    const auto validShown = [](StockInDraft& d, const QString& v) {
        d.setShown(LineRole::ValidDate, true);
        d.lines[0].set(LineRole::ValidDate, v);
    };
    // Turns the draft into a purchase return. The amounts follow the line's price of 2, so "-8"
    // gives -16 for both payable and paid and the two stay equal.
    const auto returnOf = [](StockInDraft& d, const QString& num) {
        d.docTypeCode = "2";
        d.lines[0].set(LineRole::Num, num);
        d.shouldAmt = d.realAmt = QString::number(num.toDouble() * 2);
    };
    return {
        {"pass", nullptr, {}, {}, false, {}, {}, 0, {}, nullptr, 0},
        {"date_after_login_no", [](StockInCheckTest&, StockInDraft& d) { d.inDate = QDate(2026, 12, 15); }, {IDNO}, {}, true,
         "入库日期 大于 系统日期2026-12-14，保存吗？", "eIn_Date"},
        {"date_after_login_yes", [](StockInCheckTest&, StockInDraft& d) { d.inDate = QDate(2026, 12, 15); }, {IDYES}, {},
         false, {}, {}, 0, {}, nullptr, 1},
        {"store_empty", [](StockInCheckTest&, StockInDraft& d) { d.storeId.clear(); }, {}, {}, true, "仓库不能为空！",
         "eStorePos_ID"},
        {"mode_without_name", [](StockInCheckTest&, StockInDraft& d) { d.amtModeName.clear(); }, {}, {}, true,
         "付款方式输入错误！", "eAmtMode_ID"},
        {"first_row_without_goods", [](StockInCheckTest&, StockInDraft& d) { d.lines[0].set(LineRole::GoodsId, QString()); }, {}, {}, true,
         "请双击光标所在处选择商品！", {}, 1, LineRole::GoodsId},
        // A count that cannot be read (the ID is longer than the column) refuses too.
        {"supplier_count_fails", [](StockInCheckTest&, StockInDraft& d) { d.supplierId = "0300001-0300001"; }, {}, {},
         true, "供应商输入错误！", "eSupplier_Com"},
        {"unknown_supplier", [](StockInCheckTest&, StockInDraft& d) { d.supplierId = "0399999"; }, {}, {}, true,
         "供应商输入错误！", "eSupplier_Com"},
        {"zero_total_no", [](StockInCheckTest&, StockInDraft& d) { d.lines[0].set(LineRole::Num, "0"); d.shouldAmt = d.realAmt = "0"; },
         {IDNO}, {}, true, "数量合计为零，确实要保存吗？", {}, 1, LineRole::Num},
        {"paid_0_unpaid_mode",
         [](StockInCheckTest&, StockInDraft& d) { d.realAmt = "0"; d.oweAmt = "20"; }, {IDYES}, {}, false, {}, {}, 0, {},
         [](StockInCheckTest&, const StockInDraft& d) { EXPECT_EQ(d.amtModeId, "5"); }},
        {"paid_0_mode_named_unpaid",
         [](StockInCheckTest& t, StockInDraft& d) {
             // Takes the name away from mode 5 and gives it to mode 9. The expected result of 9
             // shows that the unpaid mode is found by its name and not by a fixed number.
             ASSERT_EQ(sqlrows::write(t.db, {"update cAmtMode set AmtMode_Name='挂帐' where AmtMode_ID=5",
                                            "insert into cAmtMode (AmtMode_ID, AmtMode_Name) values (9, '未付款')"}),
                       QString());
             d.realAmt = "0";
         },
         {IDYES}, {}, false, {}, {}, 0, {}, [](StockInCheckTest&, const StockInDraft& d) { EXPECT_EQ(d.amtModeId, "9"); }},
        {"paid_0_no_unpaid_mode",
         [](StockInCheckTest& t, StockInDraft& d) {
             // Now no mode carries the unpaid name. The check must still pass, with the mode
             // ending as 1.
             ASSERT_EQ(sqlrows::write(t.db, {"update cAmtMode set AmtMode_Name='挂帐' where AmtMode_ID=5"}), QString());
             d.realAmt = "0";
         },
         {IDYES}, {}, false, {}, {}, 0, {}, [](StockInCheckTest&, const StockInDraft& d) { EXPECT_EQ(d.amtModeId, "1"); }},
        {"owed_on_account", [](StockInCheckTest&, StockInDraft& d) { d.realAmt = "15"; d.oweAmt = "5"; }, {IDYES}, {}, false,
         {}, {}, 0, {}, [](StockInCheckTest&, const StockInDraft& d) { EXPECT_EQ(d.amtModeId, "0"); }},
        {"payable_100_paid_80_no", [](StockInCheckTest&, StockInDraft& d) { d.shouldAmt = "100"; d.realAmt = "80"; }, {IDNO},
         {}, true, "应付金额与实付金额不相等，确实要保存吗？", "eReal_Amt"},
        {"payable_100_paid_80_accdefamt",
         [](StockInCheckTest&, StockInDraft& d) { SysPara.AccDefAmt = "Y"; d.shouldAmt = "100"; d.realAmt = "80"; }, {}, {},
         false, {}, {}, 0, {}, nullptr, 0},
        {"duplicate_goods", two, {}, {}, true, kDup + "，请手工合并为一行", {}, 3, LineRole::GoodsId},
        {"duplicate_goods_modify_focuses_first",
         [two](StockInCheckTest& t, StockInDraft& d) { two(t, d); d.mode = 'E'; SysPara.PermitOut = "Y"; }, {}, {}, true,
         kDup + "，请手工合并为一行", {}, 1, LineRole::GoodsId},
        {"duplicate_goods_same_batch",
         [two](StockInCheckTest& t, StockInDraft& d) {
             two(t, d);
             d.setShown(LineRole::BatchNo, true);
             // With the batch column shown, equal batches still make the rows duplicates, and the
             // message then names the batch.
             d.lines[0].set(LineRole::BatchNo, "B1");
d.lines[2].set(LineRole::BatchNo, "B1");
         },
         {}, {}, true, kDup + " 批号：B1，请手工合并为一行", {}, 3, LineRole::GoodsId},
        {"same_goods_two_batches",
         [two](StockInCheckTest& t, StockInDraft& d) {
             two(t, d);
             d.setShown(LineRole::BatchNo, true);
             // The same goods in different batches are separate lines, so this passes where the
             // case before it is refused.
             d.lines[0].set(LineRole::BatchNo, "B1");
             d.lines[2].set(LineRole::BatchNo, "B2");
         },
         {}, {}, false, {}, {}},
        {"valid_6_digits_gets_01", [validShown](StockInCheckTest&, StockInDraft& d) { validShown(d, "202812"); }, {}, {}, false,
         {}, {}, 0, {}, [](StockInCheckTest&, const StockInDraft& d) { EXPECT_EQ(d.lines[0].text(LineRole::ValidDate), "20281201"); }},
        {"valid_6_digits_day_not_01",
         [validShown](StockInCheckTest&, StockInDraft& d) { SysPara.ValidDayNot01 = "Y"; validShown(d, "202812"); }, {}, {},
         false, {}, {}, 0, {},
         [](StockInCheckTest&, const StockInDraft& d) { EXPECT_EQ(d.lines[0].text(LineRole::ValidDate), "202812"); }},
        {"valid_7_digits", [validShown](StockInCheckTest&, StockInDraft& d) { validShown(d, "2028121"); }, {}, {}, true,
         "第1行：有效期至必须6位或8位，4位年2位月，如：200506，或4位年2位月2位日，如：20050611\r\n 不输入日默认为1日，如：200506默认为20050601",
         {}, 1, LineRole::ValidDate},
        {"valid_month_13", [validShown](StockInCheckTest&, StockInDraft& d) { validShown(d, "20281301"); }, {}, {}, true,
         "第1行：有效期至的日期格式不正确，不是有效的日期范围", {}, 1, LineRole::ValidDate},
        {"expiry_all_silences_the_rest",
         [validShown](StockInCheckTest&, StockInDraft& d) {
             // Both dates fall within three months of the login date 2026-12-14, yet one box is
             // expected: answer 2 on the first line covers the second too. The two cases after
             // this one fix the limit: 2027-03-14 still warns, 2027-03-15 no longer does.
             SysPara.InWarnMonth = "3";
             d.lines[1] = StockInCheckTest::line(2, "1", "2");
             validShown(d, "20270301");
             // The second line needs an expiring date of its own; otherwise a single box would
             // prove nothing about the answer carrying over.
             d.lines[1].set(LineRole::ValidDate, "20270201");
             d.shouldAmt = d.realAmt = "22";
         },
         {}, {2}, false, {}, {}, 0, {}, nullptr, 1},
        {"expiry_refused",
         [validShown](StockInCheckTest&, StockInDraft& d) { SysPara.InWarnMonth = "3"; validShown(d, "20270314"); }, {}, {3},
         true, "阿莫西林 0.25g将要过期或已过期，保存吗？", {}, 1, LineRole::ValidDate},
        {"expiry_beyond_warning_months",
         [validShown](StockInCheckTest&, StockInDraft& d) { SysPara.InWarnMonth = "3"; validShown(d, "20270315"); }, {}, {},
         false, {}, {}, 0, {}, nullptr, 0},
        {"return_beyond_store_stock",
         [returnOf](StockInCheckTest& t, StockInDraft& d) {
             // Five pieces in stock against a return of 8. The message gives the returned quantity
             // without its sign.
             ASSERT_EQ(t.lot(1, "RK1", 1, 1, "B1", "2026-12-01", 5), QString());
             returnOf(d, "-8");
         },
         {}, {}, true, "阿莫西林0.25g剩余数量5，不能退8", {}, 1, LineRole::Num},
        {"return_beyond_batch_stock",
         [returnOf](StockInCheckTest& t, StockInDraft& d) {
             ASSERT_EQ(t.lot(1, "RK1", 1, 1, "B1", "2026-12-01", 5), QString());
             // Batch B2 lifts the goods' stock to 55, more than enough for 8. The refusal can
             // therefore come only from the 5 pieces of batch B1.
             ASSERT_EQ(t.lot(2, "RK1", 1, 1, "B2", "2026-12-01", 50), QString());
             returnOf(d, "-8");
             d.setShown(LineRole::BatchNo, true);
             d.lines[0].set(LineRole::BatchNo, "B1");
         },
         {}, {}, true, "阿莫西林0.25g,批号(B1)，剩余数量5，不能退8", {}, 1, LineRole::Num},
        {"return_beyond_stock_permit_out",
         [returnOf](StockInCheckTest& t, StockInDraft& d) {
             ASSERT_EQ(t.lot(1, "RK1", 1, 1, "B1", "2026-12-01", 5), QString());
             // The same shortage as in the store stock case; PermitOut alone turns the refusal
             // into a pass.
             SysPara.PermitOut = "Y";
             returnOf(d, "-8");
         },
         {}, {}, false, {}, {}},
        {"return_positive", [returnOf](StockInCheckTest&, StockInDraft& d) { SysPara.PermitOut = "Y"; returnOf(d, "3"); }, {},
         {}, true, "退货时数量只能录入负数或0！", {}, 1, LineRole::Num},
        {"modify_return_tests_the_more",
         [returnOf](StockInCheckTest& t, StockInDraft& d) {
             // The stock is 7 - 5 = 2, with the return's own lot already counted. Going from -5 to
             // -8 takes 3 more, and 3 is above 2, so the message speaks of the difference and not
             // of the full 8.
             ASSERT_EQ(t.lot(1, "RK1", 1, 1, "", "2026-12-01", 7), QString());
             ASSERT_EQ(t.lot(2, "TH1", 1, 1, "", "2026-12-02", -5), QString());
             returnOf(d, "-8");
             d.mode = 'E';
             d.lines[0].set(LineRole::OldNum, "-5");
             d.lines[0].set(LineRole::LineKey, "2");
         },
         {}, {}, true, "阿莫西林0.25g剩余数量2，不能再退3", {}, 1, LineRole::Num},
        {"modify_return_less_tests_nothing",
         [returnOf](StockInCheckTest& t, StockInDraft& d) {
             // The stock here is -5, so any test against it would refuse. Going from -5 to -3
             // gives 2 back, and since nothing more is returned the check has to pass.
             ASSERT_EQ(t.lot(2, "TH1", 1, 1, "", "2026-12-02", -5), QString());
             returnOf(d, "-3");
             d.mode = 'E';
             d.lines[0].set(LineRole::OldNum, "-5");
             d.lines[0].set(LineRole::LineKey, "2");
         },
         {}, {}, false, {}, {}},
        {"modify_below_issued",
         [](StockInCheckTest& t, StockInDraft& d) {
             // Ten pieces came in and 6 have gone out, so cutting the line to 4 would leave -2.
             // LineKey 7 ties the draft line to this lot, and OldNum repeats its stored quantity.
             ASSERT_EQ(t.lot(7, "RK261214001", 1, 1, "", "2026-12-14", 10, 6), QString());
             d.mode = 'E';
             d.lines[0].set(LineRole::Num, "4");
             d.lines[0].set(LineRole::OldNum, "10");
             d.lines[0].set(LineRole::LineKey, "7");
             d.shouldAmt = d.realAmt = "8";
         },
         {}, {}, true, "阿莫西林0.25g的入库数量 4 小于已出库数量 6 ，会产生负库存,请修改数量后再保存！", {}, 1, LineRole::Num},
        {"modify_below_issued_permit_out",
         [](StockInCheckTest& t, StockInDraft& d) {
             ASSERT_EQ(t.lot(7, "RK261214001", 1, 1, "", "2026-12-14", 10, 6), QString());
             // The same cut from 10 to 4 is accepted once negative stock is permitted.
             SysPara.PermitOut = "Y";
             d.mode = 'E';
             d.lines[0].set(LineRole::Num, "4");
             d.lines[0].set(LineRole::OldNum, "10");
             d.lines[0].set(LineRole::LineKey, "7");
             d.shouldAmt = d.realAmt = "8";
         },
         {}, {}, false, {}, {}},
        {"simple_mode_long_name",
         [](StockInCheckTest&, StockInDraft& d) {
             SysPara.SysModel = 1;
             // In simple mode, supplier and goods are typed as text, so both IDs are empty.
             // Outside that mode an empty goods ID on the first row is refused with a different
             // message.
             d.supplierId.clear();
             d.freeSupplier = "华康医药";
             d.lines[0].set(LineRole::GoodsId, QString());
             // By character count 61 would fit into 120. The refusal shows that a Chinese
             // character weighs more than one; at two each, the name comes to 122.
             d.lines[0].set(LineRole::GoodsName, QString(61, QChar(0x836F)));
         },
         {}, {}, true, "商品名称超长，最长120位！", {}, 1, LineRole::GoodsName},
        {"production_date_30_february",
         [](StockInCheckTest&, StockInDraft& d) {
             d.setShown(LineRole::CreateDate, true);
             // Eight digits in the right shape but a day that does not exist, so checking length
             // alone would let it through.
             d.lines[0].set(LineRole::CreateDate, "20260230");
         },
         {}, {}, true, "日期格式不正确", {}, 1, LineRole::CreateDate},
        {"production_date_expanded_and_valid_date_derived",
         [](StockInCheckTest& t, StockInDraft& d) {
             // Valid_Year is counted in months here: 2024-01-15 plus 24 months, less one day,
             // gives the expected 20260114. The reset in the test loop does not touch aMaterial,
             // so this value stays for the rows that follow.
             ASSERT_EQ(sqlrows::write(t.db, {"update aMaterial set Valid_Year=24 where Material_ID='01010001'"}), QString());
             d.setShown(LineRole::CreateDate, true);
d.setShown(LineRole::ValidDate, true);
             d.lines[0].set(LineRole::CreateDate, "20240115");
         },
         {}, {}, false, {}, {}, 0, {},
         [](StockInCheckTest&, const StockInDraft& d) {
             // The two dates end in different forms: the production date is rewritten with dashes,
             // the derived expiry date is eight plain digits.
             EXPECT_EQ(d.lines[0].text(LineRole::CreateDate), "2024-01-15");
             EXPECT_EQ(d.lines[0].text(LineRole::ValidDate), "20260114");
         }},
        {"quantity_not_a_number",
         [](StockInCheckTest&, StockInDraft& d) {
             d.windowVisible = false;
             // Text that begins with a digit but is not a number must be refused, not read as 1.
             d.lines[0].set(LineRole::Num, "1x");
         }, {}, {}, true,
         "数量录入错误！", {}, 1, LineRole::Num},
        {"price_too_large", [](StockInCheckTest&, StockInDraft& d) { d.lines[0].set(LineRole::UnitPrice, "99999999999999"); }, {}, {},
         true, "价格录入错误！", {}, 1, LineRole::UnitPrice, nullptr, 2},
        {"batch_required", [](StockInCheckTest&, StockInDraft& d) { d.setShown(LineRole::BatchNo, true); }, {}, {}, true,
         "批号不能为空！", {}, 1, LineRole::BatchNo},
        {"store_and_tax_copied_into_lines",
         [](StockInCheckTest&, StockInDraft& d) {
             d.storeId = "2";
             d.storeName = "二号库";
             d.taxRate = "0.17";
             // The line starts with a store that differs from the header's, so the case proves
             // that the header overwrites a filled value and does not merely fill an empty one.
             d.lines[0].set(LineRole::StoreId, "1");
         },
         {}, {}, false, {}, {}, 0, {},
         [](StockInCheckTest&, const StockInDraft& d) {
             EXPECT_EQ(d.lines[0].text(LineRole::StoreId), "2");
             EXPECT_EQ(d.lines[0].text(LineRole::TaxRate), "0.17");
         }},
    };
}

TEST_F(StockInCheckTest, Table)
{
    for (const CheckCase& c : checkCases()) {
        SCOPED_TRACE(c.name);
        // Has to exist before the setup runs, because cases change SysPara. Later rows rely on the
        // old values: the return cases expect PermitOut to be off again after an earlier row set
        // it to "Y".
        GlobalsGuard keep;
        // Removes the lots of the previous row and undoes the renamed and added payment modes. A
        // new case that writes to other tables needs its own reset here if later rows depend on
        // them.
        ASSERT_EQ(sqlrows::write(db, {"delete from aAuditor",
                                      "update cAmtMode set AmtMode_Name='未付款' where AmtMode_ID=5",
                                      "delete from cAmtMode where AmtMode_ID=9"}),
                  QString());
        StockInDraft d = draft({line(1, "10", "2")});
        if (c.setup)
            c.setup(*this, d);
        // Done after the setup, so that box counts and the last message belong to the check alone.
        msgs.clear();
        for (int a : c.answers)
            msgs.answer(a);
        for (int a : c.box3)
            msgs.answerBox3(a);
        // The draft is passed by reference and completed in place; the after callback below reads
        // those completions from the same object.
        const std::optional<Fault> f = ValidateInMemo(d);
        if (f)
            ReportFault(nullptr, *f);  // the box, as the window shows it
        // On a pass an empty fault stands in, so the text comparison below works for both
        // outcomes.
        const Fault r = f.value_or(Fault{{}, QString(), std::nullopt});
        EXPECT_EQ(f.has_value(), c.refused) << qPrintable(r.text) << " | " << qPrintable(msgs.texts().join(" / "));
        EXPECT_EQ(r.text, c.message);
        if (c.refused) {
            EXPECT_EQ(r.target.control, c.field);
            EXPECT_EQ(r.target.row, c.row);
            // A cell is compared by its role and not by its column number, so the table does not
            // depend on the column layout.
            if (c.row > 0)
                EXPECT_EQ(FaultRole(r), c.role);
            else
                EXPECT_EQ(r.target.col, 0);
            if (!c.message.isEmpty()) {
                EXPECT_EQ(msgs.last(), c.message);
            }
        }
        if (c.boxes >= 0) {
            EXPECT_EQ(msgs.shown.size(), c.boxes) << qPrintable(msgs.texts().join(" / "));
        }
        // Runs last and regardless of the outcome, so a refused row could use it as well.
        if (c.after)
            c.after(*this, d);
    }
}

// Simple mode: a typed name becomes a goods item of category 50, reused by the next document with
// the same name, pattern and origin; the typed supplier becomes a supplier.
TEST_F(StockInCheckTest, SimpleModeMakesAndReusesGoods)
{
    SysPara.SysModel = 1;
    // Builds an identical draft at each call, with both IDs empty. The second document thus
    // carries no trace of the first and can find the goods and supplier only through the database.
    const auto typed = [] {
        StockInDraft d = draft({line(1, "10", "2")});
        d.supplierId.clear();
        d.freeSupplier = "新供应商";
        d.lines[0].set(LineRole::GoodsId, QString());
        d.lines[0].set(LineRole::GoodsName, "新药");
        d.lines[0].set(LineRole::Pattern, "10mg");
        d.lines[0].set(LineRole::Origin, "上海");
        return d;
    };
    StockInDraft first = typed();
    // No save is called in this test: the check itself creates the goods and the supplier and puts
    // their IDs into the draft.
    ASSERT_FALSE(ValidateInMemo(first).has_value()) << qPrintable(msgs.texts().join(" / "));
    EXPECT_EQ(first.lines[0].text(LineRole::GoodsId), "50010001");
    EXPECT_FALSE(first.supplierId.isEmpty());
    StockInDraft second = typed();
    ASSERT_FALSE(ValidateInMemo(second).has_value());
    EXPECT_EQ(second.lines[0].text(LineRole::GoodsId), "50010001");
    EXPECT_EQ(second.supplierId, first.supplierId);
    // Equal IDs in both drafts do not rule out a second row, so the stored goods of that name are
    // counted as well.
    EXPECT_EQ(text("select count(*) from aMaterial where Material_Name='新药'"), "1");
    EXPECT_EQ(text("select Material_Pattern || '|' || Create_Addr from aMaterial where Material_ID='50010001'"),
              "10mg|上海");
}

} // namespace PRADOMI_TEST_FILE
