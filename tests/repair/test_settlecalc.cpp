// The settlement's arithmetic over plain drafts, and its load from orders and saved settlements.

#include <QSqlQuery>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/tdbvar_numbering.h"
#include "core/tmvars_sql.h"
#include "repair/settlementcalc.h"
#include "settle_fixture.h"
#include "shared/reopen/reopenrepair.h"

namespace PRADOMI_TEST_FILE {

using namespace repair;

namespace {

// Builds a labour line as if typed into the grid: the fee stays text, and Order_ID stays empty,
// which the delete rules further down treat as a line not yet posted. Cases needing a second item
// or the rebate pass FW0002 or FW0009 as the id.
SettleLabourLine labour(const char* name, const char* fee, const char* id = "FW0001")
{
    SettleLabourLine l;
    l.Material_ID = QLatin1String(id);
    // The name holds Chinese text in UTF-8, so it must be decoded as such. QLatin1String would
    // turn each byte into its own character, and no comparison with a Chinese literal would match.
    l.Material_Name = QString::fromUtf8(name);
    l.Work_Fee = QLatin1String(fee);
    return l;
}

// Mind the argument order: the pre-tax price comes before the price, and both are plain strings,
// so swapping them compiles. An empty Order_ID makes the part a settlement-only one until a test
// sets it.
SettlePartLine part(const char* num, const char* pretax, const char* price)
{
    SettlePartLine p;
    p.Material_ID = QStringLiteral("P00001");
    p.Material_Name = QStringLiteral("机油滤清器");
    p.Num = QLatin1String(num);
    p.Retail_Price = QLatin1String(pretax);
    p.UnitPrice = QLatin1String(price);
    return p;
}

// Mode 'A' is a new settlement. It matters to the arithmetic: in this mode the real amount follows
// the should-amount, while mode 'E' keeps what was entered.
SettlementDraft newDraft()
{
    SettlementDraft d;
    d.EditMode = QLatin1Char('A');
    return d;
}

// The first flag is AccDefAmt, the second marks a saving run. Either one set to true keeps the
// entered real amount, so with both off the recomputation is free to set it equal to the
// should-amount.
const SettleCalcOptions kPlain{false, false};

// Work-hour mode at rate 7: one line of 3 hours at 0.85 with the fee given.
void workHours(SettlementDraft& d, const char* fee)
{
    // With these inputs the price before discount is 3 x 7 = 21.00 and the fee after it 21 x 0.85
    // = 17.85. The fee passed in shows whether a run overwrites it or leaves it alone.
    d.WorkHourMode = true;
    d.Work_Price = QStringLiteral("7");
    SettleLabourLine l = labour("换机油", fee);
    l.Work_Time = QStringLiteral("3");
    l.Out_Agio = QStringLiteral("0.85");
    d.Labour = {l};
}

} // namespace

// Every rule of the recomputation, one row each: what is set up, what is edited, what shows.
TEST(SettleCalc, ArithmeticTable)
{
    // run edits the draft and calls the recomputation itself, so a row can recompute several
    // times; check gets the result as const and can only look. A new rule needs just one more row.
    struct Case {
        const char* what;
        std::function<void(SettlementDraft&)> run;
        std::function<void(const SettlementDraft&)> check;
    };
    const std::vector<Case> cases = {
        {"plain mode, fee 100, tax 17: the pre-tax fee shows 100, the fee 117",
         [](SettlementDraft& d) {
             // The typed fee moves into Retail_Price as the pre-tax amount and is then replaced by
             // 100 x 1.17 = 117.00. The moved value keeps its typed form "100"; computed amounts
             // get two decimals.
             d.Labour = {labour("换机油", "100")};
             d.Out_Tax = QStringLiteral("17");
             // The returned text is a warning for the user, and an empty one means the totals were
             // written. The second argument is true after an edit and false when a stored document
             // is loaded.
             EXPECT_EQ(RecalcTotals(d, true, kPlain), QString());
         },
         [](const SettlementDraft& d) {
             EXPECT_TRUE(d.LabourPreTaxShown);
             EXPECT_EQ(d.Labour[0].Retail_Price, QStringLiteral("100"));
             EXPECT_EQ(d.Labour[0].Work_Fee, QStringLiteral("117.00"));
             EXPECT_EQ(d.SumFee, QStringLiteral("117.00"));
         }},
        {"emptying the tax gives the pre-tax fee back",
         [](SettlementDraft& d) {
             d.Labour = {labour("换机油", "100"), labour("四轮定位", "50", "FW0002")};
             d.Out_Tax = QStringLiteral("17");
             // This first run puts the typed fees into the pre-tax column. Without it, clearing
             // the tax below would have nothing to give back, and the case would not test the way
             // back.
             RecalcTotals(d, true, kPlain);
             d.Out_Tax.clear();
             EXPECT_EQ(TaxChanged(d, kPlain), QString());
         },
         [](const SettlementDraft& d) {
             // The fees return as "100" and "50", the typed text, not as a division of 117.00 and
             // 58.50 by the rate. Two lines are used to show that the first is not the only one
             // restored.
             EXPECT_FALSE(d.LabourPreTaxShown);
             EXPECT_EQ(d.Labour[0].Work_Fee, QStringLiteral("100"));
             EXPECT_EQ(d.Labour[1].Work_Fee, QStringLiteral("50"));
             EXPECT_EQ(d.OShould_Amt, QStringLiteral("150.00"));
         }},
        {"work-hour mode, rate 7, 3 h, 0.85: before 21, after an edit 17.85",
         [](SettlementDraft& d) {
             workHours(d, "");
             RecalcTotals(d, true, kPlain);
         },
         [](const SettlementDraft& d) {
             EXPECT_EQ(d.Labour[0].Retail_Price, QStringLiteral("21.00"));
             EXPECT_EQ(d.Labour[0].Work_Fee, QStringLiteral("17.85"));
             // Hours are summed without forced decimals, while money sums carry two, so the two
             // kinds of total are compared in different forms.
             EXPECT_EQ(d.SumWorkTime, QStringLiteral("3"));
             EXPECT_EQ(d.SumRetail_Price, QStringLiteral("21.00"));
             // Retail_Price is filled here although no tax is set. LabourPreTaxShown therefore
             // cannot be derived from that column holding a value.
             EXPECT_FALSE(d.LabourPreTaxShown);
         }},
        {"work-hour mode on load: the stored fee stays",
         [](SettlementDraft& d) {
             // The stored 20.00 differs on purpose from the 17.85 that the hours would give. A
             // load that recomputed the fee would change an amount already settled, and this row
             // would show it.
             workHours(d, "20.00");
             RecalcTotals(d, false, kPlain);
         },
         [](const SettlementDraft& d) {
             EXPECT_EQ(d.Labour[0].Retail_Price, QStringLiteral("21.00"));
             EXPECT_EQ(d.Labour[0].Work_Fee, QStringLiteral("20.00"));
         }},
        {"work-hour mode under tax 17: fee = 21 x 0.85 x 1.17",
         [](SettlementDraft& d) {
             // Under a tax even the load run computes the fee: 21 x 0.85 = 17.85, x 1.17 =
             // 20.8845, rounded to 20.88. The given fee of 1 must disappear, unlike the stored fee
             // in the row without tax.
             workHours(d, "1");
             d.Out_Tax = QStringLiteral("17");
             RecalcTotals(d, false, kPlain);
         },
         [](const SettlementDraft& d) { EXPECT_EQ(d.Labour[0].Work_Fee, QStringLiteral("20.88")); }},
        {"under tax a part's price is its pre-tax price x 1.17; a settlement-only part priced before the tax gets 0",
         [](SettlementDraft& d) {
             // The first part has a pre-tax price: 30 x 1.17 = 35.10, times 2 is 70.20. The second
             // has only a price and no pre-tax one, so the tax is applied to nothing and its 25
             // becomes 0.00.
             d.Parts = {part("2", "30", "30"), part("1", "", "25")};
             d.Out_Tax = QStringLiteral("17");
             RecalcTotals(d, true, kPlain);
         },
         [](const SettlementDraft& d) {
             EXPECT_TRUE(d.PartsPreTaxShown);
             EXPECT_EQ(d.Parts[0].UnitPrice, QStringLiteral("35.10"));
             EXPECT_EQ(d.Parts[0].Amt, QStringLiteral("70.20"));
             EXPECT_EQ(d.Parts[1].UnitPrice, QStringLiteral("0.00"));
             EXPECT_EQ(d.Parts[1].Amt, QStringLiteral("0.00"));
             // The quantities add up to 2 + 1 = 3, so a part whose price became 0.00 still counts
             // in the quantity total.
             EXPECT_EQ(d.NumSum, QStringLiteral("3"));
             EXPECT_EQ(d.Amt, QStringLiteral("70.20"));
         }},
        {"rebate 50 on 1,000: a 客户返利 line of -50, 950 after the rebate, 1,000 before",
         [](SettlementDraft& d) {
             // The blank second row is the one the rebate takes, which is why the size is still 2
             // afterwards. Labour 400 and parts 2 x 300 make the 1,000 before the rebate.
             d.Labour = {labour("换机油", "400"), SettleLabourLine{}};
             d.Parts = {part("2", "", "300")};
             d.Client_Prize = QStringLiteral("50");
             // No RecalcTotals is needed after this call: it writes the rebate line and brings the
             // totals up to date as well. The id is passed in because the rebate is stored as an
             // ordinary item.
             ApplyClientPrize(d, QStringLiteral("FW0009"), kPlain);
         },
         [](const SettlementDraft& d) {
             ASSERT_EQ(d.Labour.size(), 2);
             EXPECT_EQ(d.Labour[1].Material_ID, QStringLiteral("FW0009"));
             EXPECT_EQ(d.Labour[1].Material_Name, QStringLiteral("客户返利"));
             EXPECT_EQ(d.Labour[1].Work_Fee, QStringLiteral("-50.00"));
             EXPECT_TRUE(d.Labour[1].isRebate());
             EXPECT_EQ(d.OShould_Amt, QStringLiteral("950.00"));
             EXPECT_EQ(d.OPreShould_Amt, QStringLiteral("1,000.00"));
             EXPECT_TRUE(PrizeTotalsShown(d));
             EXPECT_EQ(ShouldAmtLabel(d), QStringLiteral("返利后应收"));
         }},
        {"a rebate when the last row holds an item adds a row",
         [](SettlementDraft& d) {
             // There is no blank row here. The rebate must be appended rather than written over
             // the last line, so the size grows from 1 to 2 and the total is 400 - 10 = 390.
             d.Labour = {labour("换机油", "400")};
             d.Client_Prize = QStringLiteral("10");
             ApplyClientPrize(d, QStringLiteral("FW0009"), kPlain);
         },
         [](const SettlementDraft& d) {
             ASSERT_EQ(d.Labour.size(), 2);
             EXPECT_EQ(d.Labour[1].Work_Fee, QStringLiteral("-10.00"));
             EXPECT_EQ(d.OShould_Amt, QStringLiteral("390.00"));
         }},
        {"the rebate back to 0 clears the line and hides 返利前应收",
         [](SettlementDraft& d) {
             d.Labour = {labour("换机油", "400")};
             // The rebate is applied twice, because the clearing branch has work to do only when a
             // rebate line already exists from an earlier call.
             d.Client_Prize = QStringLiteral("50");
             ApplyClientPrize(d, QStringLiteral("FW0009"), kPlain);
             d.Client_Prize = QStringLiteral("0");
             ApplyClientPrize(d, QStringLiteral("FW0009"), kPlain);
         },
         [](const SettlementDraft& d) {
             // Index 1 is still valid: clearing empties the row's name and fee but keeps the row
             // in the list. The totals then count 400 alone, with nothing left of the -50.
             EXPECT_TRUE(d.Labour[1].Material_Name.isEmpty());
             EXPECT_TRUE(d.Labour[1].Work_Fee.isEmpty());
             EXPECT_EQ(d.OShould_Amt, QStringLiteral("400.00"));
             EXPECT_FALSE(PrizeTotalsShown(d));
             EXPECT_EQ(ShouldAmtLabel(d), QStringLiteral("应收合计"));
         }},
        {"the rebate line is neither taxed nor priced from hours",
         [](SettlementDraft& d) {
             // Hour mode, a rate and a tax are all switched on so that each could alter the line.
             // Taxed, it would become -58.50; priced from its missing hours, it would lose the -50
             // altogether.
             d.WorkHourMode = true;
             d.Work_Price = QStringLiteral("7");
             d.Labour = {labour("客户返利", "-50.00", "FW0009")};
             d.Out_Tax = QStringLiteral("17");
             RecalcTotals(d, true, kPlain);
         },
         [](const SettlementDraft& d) {
             EXPECT_EQ(d.Labour[0].Work_Fee, QStringLiteral("-50.00"));
             EXPECT_EQ(d.SumFee, QStringLiteral("-50.00"));
         }},
        {"real = should, 欠款 0, in a new settlement",
         [](SettlementDraft& d) {
             d.Labour = {labour("换机油", "400")};
             RecalcTotals(d, true, kPlain);
         },
         [](const SettlementDraft& d) {
             // The real amount was never set here, so 400.00 can only come from the recomputation,
             // and the debt is 400 - 400 = 0.00.
             EXPECT_EQ(d.OReal_Amt, QStringLiteral("400.00"));
             EXPECT_EQ(d.Owe_Amt, QStringLiteral("0.00"));
         }},
        {"AccDefAmt Y: the real amount stays, 欠款 = should - real",
         [](SettlementDraft& d) {
             d.Labour = {labour("换机油", "400")};
             d.OReal_Amt = QStringLiteral("100");
             // The first flag says that finance enters the money. The typed 100 stays as it is,
             // without added decimals, and the debt becomes 400 - 100 = 300.00.
             RecalcTotals(d, true, {true, false});
         },
         [](const SettlementDraft& d) {
             EXPECT_EQ(d.OReal_Amt, QStringLiteral("100"));
             EXPECT_EQ(d.Owe_Amt, QStringLiteral("300.00"));
         }},
        {"mode E: the real amount stays",
         [](SettlementDraft& d) {
             d.EditMode = QLatin1Char('E');
             d.Labour = {labour("换机油", "400")};
             // More was received than is due, and the debt goes below zero: 400 - 1000 = -600.00.
             // The difference is not cut off at 0.
             d.OReal_Amt = QStringLiteral("1000");
             RecalcTotals(d, true, kPlain);
         },
         [](const SettlementDraft& d) {
             EXPECT_EQ(d.OReal_Amt, QStringLiteral("1000"));
             EXPECT_EQ(d.Owe_Amt, QStringLiteral("-600.00"));
         }},
        {"a saving run leaves the real amount",
         [](SettlementDraft& d) {
             d.Labour = {labour("换机油", "400")};
             d.OReal_Amt = QStringLiteral("5");
             // With the saving flag set, the 5 typed by the cashier survives the last run before
             // posting. Overwriting it with 400 would record a payment nobody made.
             RecalcTotals(d, true, {false, true});
         },
         [](const SettlementDraft& d) { EXPECT_EQ(d.OReal_Amt, QStringLiteral("5")); }},
    };
    // A failing ASSERT inside check leaves only that lambda, so the rows after it still run.
    // SCOPED_TRACE adds the row's text to its failures, and a new draft per row keeps them
    // independent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettlementDraft d = newDraft();
        c.run(d);
        c.check(d);
    }
}

TEST(SettleCalc, DefaultDiscountAndRate)
{
    // A discount of "0" counts as not set, just like an empty one, and gives 0.85; taken literally
    // it would make all labour free. For the rate, an empty value gives 7.
    EXPECT_EQ(DefaultAgio(QStringLiteral("0")), QStringLiteral("0.85"));
    EXPECT_EQ(DefaultAgio(QString()), QStringLiteral("0.85"));
    EXPECT_EQ(DefaultAgio(QStringLiteral("0.9")), QStringLiteral("0.9"));
    EXPECT_EQ(DefaultWorkPrice(QString()), QStringLiteral("7"));
    EXPECT_EQ(DefaultWorkPrice(QStringLiteral("8.5")), QStringLiteral("8.5"));
}

// A number over the limit stops the recomputation with the column's warning; nothing changes.
TEST(SettleCalc, NumbersOverTheLimitStopTheRecomputation)
{
    SettlementDraft d = newDraft();
    d.Labour = {labour("换机油", "99999999999999")};
    // No computation produces the word "old", so it serves as a marker: if it is still there, the
    // totals were not touched.
    d.SumFee = QStringLiteral("old");
    EXPECT_EQ(RecalcTotals(d, true, kPlain), QStringLiteral("工时费录入错误！"));
    EXPECT_EQ(d.SumFee, QStringLiteral("old"));
    // The labour is valid now, so the check gets past it and reaches the parts. SumFee keeps its
    // marker even so, which means all lines are checked before the first total is written.
    d.Labour = {labour("换机油", "1")};
    d.Parts = {part("1", "", "abc")};
    EXPECT_EQ(RecalcTotals(d, true, kPlain), QStringLiteral("单价录入错误！"));
    EXPECT_EQ(d.SumFee, QStringLiteral("old"));
}

// Which cells may be entered, one row a rule; and the lines that may not be deleted.
TEST(SettleCalc, CellsAndDeletesTable)
{
    // The table below refers to these lines by index. Labour 0 is not posted, 1 is posted with row
    // 13, 2 is the rebate; part 0 is settlement-only, part 1 is issued with row 11. Reordering
    // them changes what the rows test.
    SettlementDraft d = newDraft();
    SettleLabourLine posted = labour("换机油", "100");
    posted.Order_ID = QStringLiteral("13");
    d.Labour = {labour("四轮定位", "80", "FW0002"), posted, labour("客户返利", "-50", "FW0009")};
    SettlePartLine issued = part("2", "30", "30");
    issued.Order_ID = QStringLiteral("11");
    d.Parts = {part("1", "", "25"), issued};
    // The last three flags are easily confused: browsing and settleVis are inputs, selectable is
    // the expected answer.
    struct Case {
        const char* what;
        bool labour;
        int column, row;
        const char* tax;
        char mode;
        bool browsing, settleVis, selectable;
    };
    // Many rows come in pairs that differ in one input. The fee and the pre-tax fee swap places
    // with the tax, so just one of them is open at a time; unit price and pre-tax price of a part
    // do the same.
    const Case cases[] = {
        {"labour fee at tax 0", true, kLabourFee, 0, "", 'A', false, true, true},
        {"nothing when browsing", true, kLabourFee, 0, "", '0', true, true, false},
        {"parts nothing when browsing", false, kPartNum, 0, "", '0', true, true, false},
        {"never the rebate row", true, kLabourFixMan, 2, "", 'A', false, true, false},
        {"never 序号", true, kLabourOrderId, 0, "", 'A', false, true, false},
        {"never 项目编号", true, kLabourItemId, 0, "", 'A', false, true, false},
        {"工时费(优惠前) not at tax 0", true, kLabourRetail, 0, "", 'A', false, true, false},
        {"工时费(优惠前) under tax", true, kLabourRetail, 0, "17", 'A', false, true, true},
        {"工时费 not under tax", true, kLabourFee, 0, "17", 'A', false, true, false},
        {"name with Settle_Vis", true, kLabourName, 0, "", 'A', false, true, true},
        {"no name without Settle_Vis", true, kLabourName, 0, "", 'A', false, false, false},
        {"no name of a posted line in E", true, kLabourName, 1, "", 'E', false, true, false},
        {"name of a posted line in A", true, kLabourName, 1, "", 'A', false, true, true},
        {"parts never 序号", false, kPartOrderId, 0, "", 'A', false, true, false},
        {"parts never 配件编号", false, kPartId, 0, "", 'A', false, true, false},
        {"parts never 金额", false, kPartAmt, 0, "", 'A', false, true, false},
        {"no name of an issued part", false, kPartName, 1, "", 'A', false, true, false},
        {"name of a settlement-only part with Settle_Vis", false, kPartName, 0, "", 'A', false, true, true},
        {"no name nor quantity without Settle_Vis", false, kPartNum, 0, "", 'A', false, false, false},
        {"单价 at tax 0", false, kPartPrice, 0, "", 'A', false, false, true},
        {"no 单价 under tax", false, kPartPrice, 0, "17", 'A', false, true, false},
        {"税前单价 under tax", false, kPartRetail, 0, "17", 'A', false, true, true},
    };
    // One draft serves the whole loop. Each round replaces only the tax and the mode, so both must
    // be set every time or the values of the row before would remain.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.Out_Tax = QLatin1String(c.tax);
        d.EditMode = QLatin1Char(c.mode);
        EXPECT_EQ(c.labour ? LabourCellSelectable(d, c.column, c.row, c.browsing, c.settleVis)
                           : PartCellSelectable(d, c.column, c.row, c.browsing, c.settleVis),
                  c.selectable);
    }
    // The draft is still in mode 'A' here, left by the last table row. A posted line may thus be
    // renamed in a new settlement but not deleted, because its sales-out row already exists.
    EXPECT_EQ(LabourDeleteRefusal(d, 1), QStringLiteral("当前行已结算过，不能删除！"));
    EXPECT_EQ(LabourDeleteRefusal(d, 0), QString());
    EXPECT_EQ(PartDeleteRefusal(d, 1), QStringLiteral("当前行已出过库，不能删除！"));
    EXPECT_EQ(PartDeleteRefusal(d, 0), QString());
}

using SettleLoad = SettleDb;

// An order in 已领料: customer, category, car, the sales-out's warehouse, labour from the order,
// parts from the sales-out with their rows in 序号, its number, and the customer's two open debts.
TEST_F(SettleLoad, AnIssuedOrderLoadsFromItsSalesOut)
{
    SettlementDraft d = newDraft();
    // The blanks around the number are deliberate: a padded order number must find the same order.
    ASSERT_TRUE(LoadOrder(d, QStringLiteral("01"), QStringLiteral(" WX2612001 ")));
    EXPECT_FALSE(d.DirectSettle);
    EXPECT_EQ(d.CurStateWord, QStringLiteral("已领料"));
    EXPECT_EQ(d.StorePos_ID, QStringLiteral("3"));
    EXPECT_EQ(d.Client_ID, QStringLiteral("C001"));
    EXPECT_EQ(d.SendCar_Man, QStringLiteral("王小明"));
    EXPECT_EQ(d.ClientType_ID, QStringLiteral("01"));
    // Only the presence of the category name is checked, not its wording.
    EXPECT_FALSE(d.ClientType_Name.isEmpty());
    EXPECT_EQ(d.Car_No, QStringLiteral("京A12345"));
    EXPECT_EQ(d.Car_Type, QStringLiteral("桑塔纳"));
    EXPECT_EQ(d.Tel, QStringLiteral("8801"));
    EXPECT_EQ(d.Car_KM, QStringLiteral("12000"));
    EXPECT_EQ(d.OutBase_No, QStringLiteral("XS001"));
    EXPECT_EQ(d.AmtMode_ID, QStringLiteral("2"));
    ASSERT_EQ(d.Labour.size(), 2);
    EXPECT_EQ(d.Labour[0].Material_ID, QStringLiteral("FW0001"));
    EXPECT_EQ(d.Labour[0].Material_Name, QStringLiteral("换机油"));
    EXPECT_EQ(d.Labour[0].Work_Fee, QStringLiteral("100.00"));
    EXPECT_EQ(d.Labour[0].Fix_Per, QStringLiteral("3"));
    EXPECT_EQ(d.Labour[0].Fix_Man, QStringLiteral("师傅甲"));
    EXPECT_EQ(d.Labour[0].Remark, QStringLiteral("全合成"));
    EXPECT_EQ(d.Labour[1].Fix_Per, QStringLiteral("2"));
    // Labour taken from the order has no sales-out row yet, so its Order_ID is empty. The issued
    // parts below carry 11 and 12, and with them the refusal to be deleted.
    EXPECT_TRUE(d.Labour[0].Order_ID.isEmpty());
    ASSERT_EQ(d.Parts.size(), 2);
    EXPECT_EQ(d.Parts[0].Order_ID, QStringLiteral("11"));
    EXPECT_EQ(d.Parts[1].Order_ID, QStringLiteral("12"));
    EXPECT_EQ(d.Parts[0].Num, QStringLiteral("2"));
    EXPECT_EQ(d.Parts[0].UnitPrice, QStringLiteral("30.00"));
    EXPECT_EQ(d.Parts[0].Retail_Price, QStringLiteral("30.00"));  // a new settlement: pre-tax = price
    EXPECT_EQ(d.Parts[1].Remark, QStringLiteral("前轮"));
    // Labour is 100 + 80 = 180, parts are 2 x 30 + 200 = 260, together 440. LoadOrder computes
    // these totals itself; no recomputation is called here.
    EXPECT_EQ(d.SumFee, QStringLiteral("180.00"));
    EXPECT_EQ(d.Amt, QStringLiteral("260.00"));
    EXPECT_EQ(d.OShould_Amt, QStringLiteral("440.00"));
    // The debts, by amount: the prepayment first.
    ASSERT_EQ(d.Debts.size(), 2);
    EXPECT_EQ(d.Debts[0].OutBase_No, QStringLiteral("XS000"));
    // A prepayment is a negative debt. Sorting by amount upwards therefore puts -50 before 60,
    // although nothing treats it as a special kind of row.
    EXPECT_DOUBLE_EQ(d.Debts[0].Owe_Amt, -50);
    EXPECT_EQ(d.Debts[1].OutBase_No, QStringLiteral("XS001"));
    EXPECT_DOUBLE_EQ(d.Debts[1].Owe_Amt, 60);
    EXPECT_EQ(d.Debts[1].Settle_Date, QDate(2026, 12, 10));
    EXPECT_EQ(d.Debts[1].Client_Name, QStringLiteral("王小明"));
}

// An order in 报修: 直接结算, the next sales-out number of the settlement date, the unit's first
// warehouse ("1" without one); work-hour mode of its category with the default rate and discount.
TEST_F(SettleLoad, ADirectOrderTakesTheNextNumberAndTheFirstStore)
{
    // This parameter is a Y/N switch for work-hour mode, whereas Work_Price of the draft is the
    // hourly rate. The two parameters cleared next hold discount and rate, so the defaults 0.85
    // and 7 must come through.
    SysPara.Work_Price = QStringLiteral("Y");
    SysPara.SettleAgio.clear();
    SysPara.SettleWorkPrice.clear();
    ASSERT_EQ(write({"delete from aStorePos"}), QString());
    SettlementDraft d = newDraft();
    ASSERT_TRUE(LoadOrder(d, QStringLiteral("01"), QStringLiteral("WX2612002")));
    EXPECT_TRUE(d.DirectSettle);
    EXPECT_EQ(d.CurStateWord, QStringLiteral("直接结算"));
    EXPECT_EQ(d.StorePos_ID, QStringLiteral("1"));
    QString next;
    // The expected number is asked from the database with the program's own numbering query for
    // the settlement date, so the test does not depend on the number's format or on the rows
    // already present.
    TMVarsSql::GetSqlValue(TDBVarNumbering::NewOutNoSql(QDate(2026, 12, 12)), next);
    EXPECT_FALSE(next.trimmed().isEmpty());
    EXPECT_EQ(d.OutBase_No, next.trimmed());
    EXPECT_TRUE(d.WorkHourMode);
    EXPECT_EQ(d.Work_Price, QStringLiteral("7"));
    ASSERT_EQ(d.Labour.size(), 1);
    EXPECT_EQ(d.Labour[0].Out_Agio, QStringLiteral("0.85"));
    EXPECT_TRUE(d.Parts.isEmpty());
    EXPECT_TRUE(d.Debts.isEmpty());

    // Warehouse 5 is inserted before 4, so taking the first inserted row would give 5. The
    // expected 4 shows that the lowest id decides.
    ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 5, '二库')",
                     "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 4, '一库')"}),
              QString());
    SettlementDraft again = newDraft();
    ASSERT_TRUE(LoadOrder(again, QStringLiteral("01"), QStringLiteral("WX2612002")));
    EXPECT_EQ(again.StorePos_ID, QStringLiteral("4"));
    // SysPara outlives this test, and a switch left at Y would put later tests into work-hour
    // mode.
    SysPara.Work_Price.clear();
}

// A typed number of an order that does not exist loads empty fields.
TEST_F(SettleLoad, AMissingOrderLoadsEmptyFields)
{
    SettlementDraft d = newDraft();
    // A name from an earlier order stands in the draft, so the test shows that loading clears old
    // values and does not merely leave an empty draft empty.
    d.SendCar_Man = QStringLiteral("旧客户");
    // An order not found is no failure: the call returns true with empty fields. Callers must look
    // at the fields, not at the result, to see whether the order exists.
    ASSERT_TRUE(LoadOrder(d, QStringLiteral("01"), QStringLiteral("NOPE")));
    EXPECT_TRUE(d.SendCar_Man.isEmpty());
    EXPECT_TRUE(d.Client_ID.isEmpty());
    EXPECT_TRUE(d.Car_No.isEmpty());
    EXPECT_TRUE(d.Labour.isEmpty());
    EXPECT_TRUE(d.Parts.isEmpty());
    EXPECT_TRUE(d.Debts.isEmpty());
}

// A saved settlement: labour from bSettle with its sales-out rows in 序号, the tax of the
// sales-out, parts from bSettle, the rebate line back into 客户返利, the header from sales-out row 1
// and bSettle row 1; the real amount as stored.
TEST_F(SettleLoad, ASavedSettlementLoadsInModeE)
{
    // The two bSettle labour rows have no Order_ID of their own, while the sales-out rows of the
    // same items are 13 and 14. Part row 4 has Order_ID 0 and so belongs to the settlement alone.
    ASSERT_EQ(write({
                  "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, Out_UnitPrice, "
                  "Out_Tax, Fix_No) values ('01', 13, 'XS001', 3, 'FW0001', 1, 117, 17, 'WX2612001')",
                  "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, Out_UnitPrice, "
                  "Out_Tax, Fix_No) values ('01', 14, 'XS001', 4, 'FW0009', 1, -50, 17, 'WX2612001')",
                  "update aOutMemo set Out_Tax=17 where OutBase_No='XS001'",
                  "insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Settle_Num, UnitPrice, Retail_Price, Out_Agio, "
                  "Work_Time, Work_Price, Fix_Per, Fix_Man, Row_Remark, Settle_SignMan, Settle_Remark, OutFac_ChkMan, "
                  "Settle_CashMan) values ('01', 'XS001', 1, 'FW0001', 1, 117, 100, 1, 0, 7, 3, '师傅甲', '全合成', '制单甲', "
                  "'好', '检验丙', '收款丁')",
                  "insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Settle_Num, UnitPrice) "
                  "values ('01', 'XS001', 2, 'FW0009', 1, -50)",
                  "insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Order_ID, Settle_Num, UnitPrice, Retail_Price, "
                  "Fix_Per, Fix_Man) values ('01', 'XS001', 3, 'P00001', 11, 2, 35.1, 30, 1, '师傅乙')",
                  "insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Order_ID, Settle_Num, UnitPrice, Retail_Price) "
                  "values ('01', 'XS001', 4, 'P00002', 0, 1, 234, 200)",
              }),
              QString());
    // Only the mode and the order number are given. The sales-out number, like everything else
    // expected below, has to be found by the load.
    SettlementDraft d;
    d.EditMode = QLatin1Char('E');
    d.Fix_No = QStringLiteral("WX2612001");
    ASSERT_TRUE(LoadSettle(d, QLatin1Char('E'), QStringLiteral("01")));
    EXPECT_EQ(d.OutBase_No, QStringLiteral("XS001"));
    EXPECT_EQ(d.Out_Tax, QStringLiteral("17"));
    ASSERT_EQ(d.Labour.size(), 2);
    EXPECT_EQ(d.Labour[0].Order_ID, QStringLiteral("13"));
    EXPECT_EQ(d.Labour[0].Retail_Price, QStringLiteral("100.00"));
    EXPECT_EQ(d.Labour[0].Work_Fee, QStringLiteral("117.00"));
    EXPECT_EQ(d.Labour[0].Fix_Per, QStringLiteral("3"));
    EXPECT_EQ(d.Labour[1].Order_ID, QStringLiteral("14"));
    EXPECT_TRUE(d.Labour[1].isRebate());
    // The sign turns on the way: the line is stored as -50, while the field shows the rebate as a
    // positive 50.00.
    EXPECT_EQ(d.Client_Prize, QStringLiteral("50.00"));
    EXPECT_EQ(d.Work_Price, QStringLiteral("7"));
    ASSERT_EQ(d.Parts.size(), 2);
    EXPECT_EQ(d.Parts[0].Order_ID, QStringLiteral("11"));
    EXPECT_TRUE(d.Parts[1].Order_ID.isEmpty());  // 0: a settlement-only part
    EXPECT_EQ(d.Parts[0].Retail_Price, QStringLiteral("30.00"));
    EXPECT_EQ(d.Parts[0].UnitPrice, QStringLiteral("35.10"));
    EXPECT_EQ(d.Parts[1].UnitPrice, QStringLiteral("234.00"));
    // Labour is 117 - 50 = 67.00. Parts are 2 x 35.10 + 234 = 304.20, which makes 371.20 due; with
    // 200 received, 171.20 is still owed.
    EXPECT_EQ(d.SumFee, QStringLiteral("67.00"));
    EXPECT_EQ(d.OShould_Amt, QStringLiteral("371.20"));
    EXPECT_EQ(d.OReal_Amt, QStringLiteral("200.00"));
    EXPECT_EQ(d.Owe_Amt, QStringLiteral("171.20"));
    EXPECT_EQ(d.Settle_Date, QDate(2026, 12, 10));
    EXPECT_EQ(d.Work_Man, QStringLiteral("施工乙"));
    EXPECT_EQ(d.AmtMode_ID, QStringLiteral("2"));
    EXPECT_EQ(d.Settle_SignMan, QStringLiteral("制单甲"));
    EXPECT_EQ(d.Settle_Remark, QStringLiteral("好"));
    EXPECT_EQ(d.OutFac_ChkMan, QStringLiteral("检验丙"));
    EXPECT_EQ(d.Settle_CashMan, QStringLiteral("收款丁"));
}

// Without bSettle labour the saved settlement's labour comes from its sales-out rows.
TEST_F(SettleLoad, LabourOfASettlementWithoutItsOwnRowsComesFromTheSalesOut)
{
    // The second row has quantity 0 and a price of 99. It must not turn up as labour, which is why
    // exactly one line is expected although two service rows are stored.
    ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, Retail_Price, "
                     "Out_Agio, Out_UnitPrice, Out_Tax, Row_Remark, Fix_No) values ('01', 13, 'XS001', 3, 'FW0001', 1, 100, 1, 117, "
                     "17, '快', 'WX2612001')",
                     "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, Out_UnitPrice, "
                     "Fix_No) values ('01', 15, 'XS001', 5, 'FW0002', 0, 99, 'WX2612001')"}),
              QString());
    SettlementDraft d;
    d.EditMode = QLatin1Char('E');
    d.Fix_No = QStringLiteral("WX2612001");
    ASSERT_TRUE(LoadSettle(d, QLatin1Char('E'), QStringLiteral("01")));
    ASSERT_EQ(d.Labour.size(), 1);
    EXPECT_EQ(d.Labour[0].Order_ID, QStringLiteral("13"));
    EXPECT_EQ(d.Labour[0].Work_Fee, QStringLiteral("117.00"));
    EXPECT_EQ(d.Labour[0].Remark, QStringLiteral("快"));
    EXPECT_EQ(d.Out_Tax, QStringLiteral("17"));
    EXPECT_EQ(d.Parts.size(), 2);  // from the sales-out, issued rows in 序号
    // Here the pre-tax price comes from the sales-out's own column. A new settlement of the same
    // part shows 30.00 instead, since there the pre-tax price is set equal to the price.
    EXPECT_EQ(d.Parts[0].Retail_Price, QStringLiteral("32.00"));
}

TEST_F(SettleLoad, FinanceReceivedSumsTheReceivable)
{
    // Without a receivable the sum is 0, not an error. With several rows for one sales-out the
    // received amounts are added: 30 + 12.5 = 42.5.
    EXPECT_DOUBLE_EQ(FinanceReceived(QStringLiteral("01"), QStringLiteral("XS001")), 0);
    ASSERT_EQ(write({"insert into aShouldGet (ComUnit_ID, GetOrder_ID, OutListNo, sReal_Amt) values ('01', 1, 'XS001', 30)",
                     "insert into aShouldGet (ComUnit_ID, GetOrder_ID, OutListNo, sReal_Amt) values ('01', 2, 'XS001', 12.5)"}),
              QString());
    EXPECT_DOUBLE_EQ(FinanceReceived(QStringLiteral("01"), QStringLiteral("XS001")), 42.5);
}

} // namespace PRADOMI_TEST_FILE

namespace PRADOMI_TEST_FILE {

using ReopenSettle = SettleDb;

// ReopenCarSettle's facts, and its one refusal: under AccDefAmt a settlement on which finance
// booked money is not modified ('E'); collecting a debt ('Q') and browsing are never refused.
TEST_F(ReopenSettle, MemberAndFinanceRefusal)
{
    // Settle_Vis is read while the member is built, so it must be set before the call. The member
    // m keeps its empty rowButtons when the parameter changes; seeing the buttons takes a new
    // call.
    SysPara.Settle_Vis = QStringLiteral("N");
    shared::ReopenMember m = shared::CarSettleReopenMember();
    EXPECT_EQ(m.formClass, QStringLiteral("TCarSettle_F"));
    EXPECT_EQ(m.keyField, QStringLiteral("OutBase_No"));
    EXPECT_EQ(m.modifyCaption, QStringLiteral("修改结算单"));
    EXPECT_EQ(m.browseCaption, QStringLiteral("浏览结算单"));
    EXPECT_TRUE(m.hidden.contains(QStringLiteral("btnInsert")));
    EXPECT_TRUE(m.hidden.contains(QStringLiteral("cbFix")));
    EXPECT_TRUE(m.rowButtons.isEmpty());
    EXPECT_EQ(m.size, shared::ReopenMember::Size::ScreenWidthLess1);
    // Collecting a debt keeps its own mode 'Q', while 'V' is turned into the browsing mode '0'.
    EXPECT_EQ(shared::ReopenModeOf(m, QLatin1Char('Q')), QLatin1Char('Q'));
    EXPECT_EQ(shared::ReopenModeOf(m, QLatin1Char('V')), QLatin1Char('0'));
    SysPara.Settle_Vis = QStringLiteral("Y");
    EXPECT_EQ(shared::CarSettleReopenMember().rowButtons, (QStringList{"btnInsert", "btnDelete"}));
    SysPara.Settle_Vis.clear();

    // The 30 received is what makes finance's booking visible. Without an amount in the receivable
    // there would be nothing to refuse.
    ASSERT_EQ(write({"insert into aShouldGet (ComUnit_ID, GetOrder_ID, OutListNo, sReal_Amt) values ('01', 1, 'XS001', 30)"}), QString());
    const shared::ReopenSource row = shared::ReopenSource::fromRow({{"OutBase_No", "XS001"}, {"Fix_No", "WX2612001"}});
    struct Case {
        const char* accDefAmt;
        char mode;
        bool allowed;
    };
    // The refusal needs both conditions, AccDefAmt at Y and mode 'E'. Each of the other three rows
    // changes one of them and must be let through.
    for (const Case& c : {Case{"Y", 'E', false}, Case{"Y", 'Q', true}, Case{"Y", '0', true}, Case{"N", 'E', true}}) {
        SCOPED_TRACE(std::string(c.accDefAmt) + c.mode);
        SysPara.AccDefAmt = QLatin1String(c.accDefAmt);
        // Clearing first ties last() to this round. Otherwise the refusal shown for the first row
        // would still be there when the allowed rows expect an empty text.
        msgs.clear();
        EXPECT_EQ(shared::ReopenAllowed(m, row, QLatin1Char(c.mode)), c.allowed);
        EXPECT_EQ(msgs.last(), c.allowed ? QString() : QStringLiteral("此单据已被财务结算，不能修改！"));
    }
    // Put back to empty because the parameter is shared with the tests that follow.
    SysPara.AccDefAmt.clear();
}

} // namespace PRADOMI_TEST_FILE
