// The sales-out window's rule tables and arithmetic as plain functions: columns, editable cells,
// keys, Enter, the goods list, the client filter, the closing key and the totals.
#include <gtest/gtest.h>

#include "core/tsyspara.h"
#include "sales/outmemopanels.h"
#include "sales/outmemorules.h"
#include "support/scratchservices.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

// Checks the decisions behind the sales-out grid without opening the window: the rules take the
// parameters and a small state struct and return an answer, so a test changes one value and asks
// again. Columns are named by the numbers the user sees, counted from 1; hidden and R turn such a
// number into the list index or the role that the rules work with. The later tests cover the goods
// list, the document kinds and the arithmetic, which reads amounts as text and hands back
// formatted text.
bool hidden(int col, const TSysPara& p, const OutEnv& e) { return OutColumns().at(col - 1).hidden(p, e); }
// The role of grid column col: the rules below are written by the columns the user sees.
LineRole R(int col) { return OutColumns().at(col - 1).role; }

TEST(OutMemoRules, ColumnsFollowParametersEditionsAndRights)
{
    // Both objects are carried through the whole test and each step builds on the values left
    // before it, so a step added in the middle can change the results further down.
    TSysPara p;
    OutEnv e;
    // Asserted, not just expected, because the loop and the checks below index the list up to
    // column 35.
    ASSERT_EQ(OutColumns().size(), 35);
    // The way back from role to number must meet the list order, column 8 at index 7 for instance.
    // A role listed twice would fail too, as it can lead back to just one number.
    for (int c = 1; c <= 35; ++c)
        EXPECT_EQ(OutColumnOf(OutColumns().at(c - 1).role), c);
    // Wholesale pricing: column 11 reads 批发价 and needs P3; column 10 only in quintex with P2.
    p.JobPriceSale = "Y";
    EXPECT_EQ(OutColumns().at(10).title(p, e), " 批发价 ");
    // The right alone is switched off and on while the pricing parameter stays, so the column's
    // change comes from P3.
    e.p3 = false;
    EXPECT_TRUE(hidden(11, p, e));
    e.p3 = true;
    EXPECT_FALSE(hidden(11, p, e));
    // Column 10 needs several things at once. They are taken away one at a time: first the
    // edition, then the option that hides retail, then the P2 right.
    e.edition = '1';
    EXPECT_TRUE(hidden(10, p, e));
    e.edition = '5';
    EXPECT_FALSE(hidden(10, p, e));
    p.JobHideRetail = "Y";
    EXPECT_TRUE(hidden(10, p, e));
    // Put back before P2 is removed; otherwise the column would be hidden already and the next
    // check would prove nothing.
    p.JobHideRetail = "N";
    e.p2 = false;
    EXPECT_TRUE(hidden(10, p, e));
    e.p2 = true;
    // With P2 returned and the edition still 5, turning wholesale pricing off is enough to hide
    // column 10; column 11 takes over the retail price.
    p.JobPriceSale = "N";
    EXPECT_EQ(OutColumns().at(10).title(p, e), " 零售价 ");
    EXPECT_TRUE(hidden(10, p, e));
    // Simple mode hides the code; batch allocation shows the batch, the production date with its option.
    p.SysModel = 1;
    EXPECT_TRUE(hidden(2, p, e));
    p.OutArith = "A";
    EXPECT_TRUE(hidden(19, p, e));
    p.OutArith = "B";
    EXPECT_FALSE(hidden(19, p, e));
    // Batch allocation by itself does not bring the production date; its own option has to be on
    // as well.
    EXPECT_TRUE(hidden(20, p, e));
    p.ViewCreate_Date = "Y";
    EXPECT_FALSE(hidden(20, p, e));
    // A damage write-off shows no money columns; a transfer no line store.
    p.ViewLowestPrice = p.OutMemoTax = p.CacuFitPrice = p.PriorSalePrice = p.ViewSaleProfit = "Y";
    // With the options above switched on, the columns hidden below are hidden by the document type
    // or kind and not by an option that happens to be off.
    p.MutiStoreOut = "Y";
    EXPECT_FALSE(hidden(23, p, e));
    e.docTypeCode = "3";
    for (int c : {9, 10, 11, 12, 13, 14, 15, 17, 27, 28, 29})
        EXPECT_TRUE(hidden(c, p, e)) << c;
    EXPECT_FALSE(hidden(8, p, e));
    // The damage type is left first, so what is hidden from here on follows from the kind K. The
    // line store goes although MutiStoreOut is still Y.
    e.docTypeCode = "2";
    e.outKind = 'K';
    EXPECT_TRUE(hidden(23, p, e));
    for (int c : {26, 31, 32, 33, 34, 35})
        EXPECT_TRUE(hidden(c, p, e)) << c;
}

TEST(OutMemoRules, EditableCellsInRuleOrder)
{
    // The column is the visible number, turned into its role in the loop; the description is
    // printed when a row fails.
    struct Case {
        const char* what;
        OutCellState s;
        int col;
        bool editable;
    };
    // Starts from a default state and changes just what the row names, so the plain braces in the
    // table stand for an ordinary new line.
    const auto st = [](auto fn) {
        OutCellState s;
        fn(s);
        return s;
    };
    // Some rows repeat a case with one more condition to show which rule wins: column 14 opens
    // with cacuAgio but is closed again once wo is set as well.
    const QList<Case> cases{
        {"new line quantity", {}, 8, true},
        {"name is looked up", {}, 3, false},
        {"browse", st([](OutCellState& s) { s.caption = "浏览销售出库"; }), 8, false},
        {"special items remark", st([](OutCellState& s) { s.caption = "修改销售出库 特殊项"; }), 25, true},
        {"special items quantity", st([](OutCellState& s) { s.caption = "修改销售出库 特殊项"; }), 8, false},
        {"rebate line", st([](OutCellState& s) { s.pseudoLine = true; }), 8, false},
        {"simple mode name", st([](OutCellState& s) { s.simple = true; }), 3, true},
        {"simple mode code", st([](OutCellState& s) { s.simple = true; }), 2, false},
        {"simple saved name in E", st([](OutCellState& s) { s.simple = true; s.mode = 'E'; s.saved = true; }), 3, false},
        {"batch never", {}, 19, false},
        {"price after discount", {}, 14, false},
        {"price after discount with CacuAgio", st([](OutCellState& s) { s.cacuAgio = true; }), 14, true},
        {"saved code in E", st([](OutCellState& s) { s.mode = 'E'; s.saved = true; }), 2, false},
        {"X4 quantity in E", st([](OutCellState& s) { s.mode = 'E'; s.x4 = true; }), 8, false},
        {"WO discount", st([](OutCellState& s) { s.wo = true; }), 12, false},
        {"WO over CacuAgio", st([](OutCellState& s) { s.wo = true; s.cacuAgio = true; }), 14, false},
        {"transfer store", st([](OutCellState& s) { s.transfer = true; }), 23, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutCellEditable(R(c.col), c.s), c.editable) << c.what;
}

TEST(OutMemoRules, KeysAndEnterByColumn)
{
    // The state is kept from check to check: signedNum, once set, stays on for the lines after it,
    // and so does hasName.
    OutKeyState k;
    EXPECT_FALSE(OutKeyAccepted(R(8), '-', "", k));
    EXPECT_FALSE(OutKeyAccepted(R(8), 'a', "1", k));
    EXPECT_TRUE(OutKeyAccepted(R(8), '3', "", k));
    // A signed document lets the minus into the quantity and nowhere near the discount, as the
    // next two checks show.
    k.signedNum = true;
    EXPECT_TRUE(OutKeyAccepted(R(8), '-', "", k));
    EXPECT_FALSE(OutKeyAccepted(R(12), '-', "", k));
    EXPECT_FALSE(OutKeyAccepted(R(23), 'a', "", k));
    EXPECT_TRUE(OutKeyAccepted(R(2), 'G', "", k));
    // Once the line has its goods name the code no longer takes keys, which keeps code and name
    // from drifting apart; the remark still does.
    k.hasName = true;
    EXPECT_FALSE(OutKeyAccepted(R(2), 'G', "", k));
    EXPECT_TRUE(OutKeyAccepted(R(25), 'x', "", k));

    // Runs the Enter rule for a visible column on a default state, changed by the given function.
    // By default the cell is empty, which on the code or name opens the goods picker.
    const auto enter = [](int col, auto fn) {
        OutEnterState s;
        fn(s);
        return OutEnterIn(R(col), s);
    };
    const auto plain = [](OutEnterState&) {};
    EXPECT_EQ(enter(2, plain).action, OutEnterAction::PickGoods);
    EXPECT_EQ(enter(3, plain).action, OutEnterAction::PickGoods);
    EXPECT_EQ(enter(3, [](OutEnterState& s) { s.text = "阿莫"; }).action, OutEnterAction::NameSearch);
    EXPECT_EQ(enter(25, plain).action, OutEnterAction::NextRow);
    EXPECT_EQ(enter(23, plain).action, OutEnterAction::PickStore);
    // From the quantity Enter goes to the price in column 11. The variants below turn this one
    // case around: wo ends the line, a return with a positive quantity stays put with a hint, and
    // cacuAgio with a price present goes to 14.
    OutEnter e = enter(8, [](OutEnterState& s) { s.text = s.quantity = "3"; });
    EXPECT_EQ(e.action, OutEnterAction::ToColumn);
    EXPECT_EQ(OutColumnOf(e.target), 11);
    e = enter(8, [](OutEnterState& s) { s.text = s.quantity = "3"; s.wo = true; });
    EXPECT_EQ(e.action, OutEnterAction::NextRow);
    e = enter(8, [](OutEnterState& s) { s.text = s.quantity = "3"; s.returnKind = true; });
    EXPECT_EQ(e.action, OutEnterAction::Stay);
    EXPECT_EQ(e.info, "若是退货，请输入负数！");
    e = enter(8, [](OutEnterState& s) { s.text = s.quantity = "3"; s.cacuAgio = true; s.priceBefore = "10"; });
    EXPECT_EQ(OutColumnOf(e.target), 14);
    e = enter(11, [](OutEnterState& s) { s.text = "10"; s.quantity = "3"; s.gotoAgio = true; });
    EXPECT_EQ(OutColumnOf(e.target), 12);
    // The shown function stands for the grid's visible columns. With column 22 hidden there is
    // nothing left to visit after the price, so the row ends.
    e = enter(11, [](OutEnterState& s) { s.text = "10"; s.quantity = "3"; s.shown = [](LineRole c) { return c != R(22); }; });
    EXPECT_EQ(e.action, OutEnterAction::NextRow);
    // Column 6 is hidden, so the cursor passes over it and lands on 8, the quantity.
    e = enter(5, [](OutEnterState& s) { s.shown = [](LineRole c) { return c != R(6); }; });
    EXPECT_EQ(OutColumnOf(e.target), 8);
}

TEST(OutMemoRules, GoodsListByStockOptions)
{
    struct Case {
        const char* permit;
        const char* remain;
        const char* dic;
        const char* audit;
        bool returnDoc;
        char letter;
        const char* filter;
    };
    // Shared by all rows; the loop changes returnDoc and nothing else in it.
    OutGoodsPickState s;
    s.unit = "01";
    s.store = "1";
    s.storeShown = true;
    s.substrMaterial2 = "Material_ID from 1 for 2";
    // The store condition appears while PermitOut is N and drops out when it is Y, leaving just
    // the unit. The texts are compared to the last blank, as they are pieces to be joined to a
    // where clause.
    const QList<Case> cases{
        {"N", "N", "N", "N", false, 'A', ""},
        {"N", "N", "Y", "Y", false, 'M', " and (Audit_State='V' or Audit_State='通过') "},
        {"Y", "N", "N", "N", false, 'M', ""},
        {"N", "N", "N", "N", true, 'M', ""},
        {"N", "Y", "N", "N", false, 'K', " and StorePos_ID='1'  and ComUnit_ID='01' "},
        {"Y", "Y", "N", "N", false, 'K', " and ComUnit_ID='01' "},
    };
    for (const Case& c : cases) {
        // Fresh parameters per row, so no option set by one row reaches the next.
        TSysPara p;
        p.PermitOut = c.permit;
        p.OutRemainNum = c.remain;
        p.OutMateFromDic = c.dic;
        p.Need_InAudit = c.audit;
        s.returnDoc = c.returnDoc;
        const OutGoodsPick pick = OutGoodsPickFor(p, s);
        EXPECT_EQ(pick.letter, QLatin1Char(c.letter)) << c.permit << c.remain << c.dic;
        EXPECT_EQ(pick.filter, QString::fromUtf8(c.filter)) << c.permit << c.remain << c.dic;
    }
    // The state still has returnDoc false from the last row. The substring expression in the
    // result is the one stored in substrMaterial2.
    TSysPara p;
    p.Store_Fix = "Y";
    p.PermitOut = "Y";
    EXPECT_EQ(OutGoodsPickFor(p, s).filter, " and substring(Material_ID from 1 for 2)<>'FW' ");
}

TEST(OutMemoRules, KindsFiltersAndClosingKeys)
{
    EXPECT_EQ(OutKinds().size(), 6);
    EXPECT_EQ(OutKindOf('Y', false)->openKey, "OutMemoDel_F");
    EXPECT_EQ(OutKindOf('Y', false)->defaultQty, "-1");
    EXPECT_EQ(OutKindOf('N', true)->item, "NPosOut");
    EXPECT_EQ(OutKindOf('K', false)->clientType, "00");
    // Two captions lead to the same key, so a sale window is found under either of them; the front
    // desk's caption has no key and gives an empty text.
    const QList<std::pair<const char*, const char*>> keys{{"销售出库", "OutMemoNew_F"}, {"出    库", "OutMemoNew_F"},
                                                          {"销售退货", "OutMemoDel_F"}, {"分店配货", "OutMemoPei_F"},
                                                          {"库间调拨", "OutMemoKu_F"},  {"药品报损", "OutMemoBao_F"},
                                                          {"Pos前台收银", ""}};
    for (const auto& [caption, key] : keys)
        EXPECT_EQ(OpenKeyForCaption(QString::fromUtf8(caption), "药品"), QString::fromUtf8(key)) << caption;
    // The filters split the client types: 02 and 04 go to D and are kept out of N, while Y just
    // leaves out 00.
    EXPECT_EQ(ClientTypeFilter('D'), " and (ClientType_ID='02' or ClientType_ID='04')  ");
    EXPECT_EQ(ClientTypeFilter('Y'), " and ClientType_ID<>'00' ");
    EXPECT_EQ(ClientTypeFilter('N'), " and ((ClientType_ID<>'00') and (ClientType_ID<>'02') and (ClientType_ID<>'04')) ");
}

// Builds a grid line from texts as the user would type them. The tax rate and the price after
// discount stay empty unless given, so the arithmetic has to derive the latter.
DocLine outLine(const char* name, const char* num, const char* before, const char* agio, const char* tax = "",
                     const char* after = "")
{
    DocLine l;
    l.set(LineRole::GoodsName, QString::fromUtf8(name)).set(LineRole::Num, num).set(LineRole::PriceBefore, before).set(LineRole::Agio, agio);
    l.set(LineRole::TaxRate, tax).set(LineRole::UnitPrice, after);
    return l;
}

TEST(OutMemoTotals, LinesAndTotals)
{
    ScratchServices services;
    ScriptedMessages msgs;
    OutTotalsRules r;
    // An ordinary line, a rebate with a negative price, a line whose name is just blanks, and an
    // empty one.
    QList<DocLine> lines{outLine("甲", "3", "10", "0.9"), outLine("客户返利", "1", "-5", "1"), outLine("  ", "7", "1", "1"),
                              DocLine()};
    OutTotals t = RecalcOutLines(lines, r);
    ASSERT_TRUE(t.ok);
    // 10 × 0.9 = 9.00, and three of them make 27.00.
    EXPECT_EQ(lines[0].text(LineRole::UnitPrice), "9.00");
    EXPECT_EQ(lines[0].text(LineRole::Amt), "27.00");
    EXPECT_EQ(lines[1].text(LineRole::Amt), "-5.00");
    EXPECT_DOUBLE_EQ(t.should, 22);  // the rebate lowers the should amount
    // 3 and 1 are added; the 7 on the line with the blank name stays out.
    EXPECT_DOUBLE_EQ(t.num, 4);
    EXPECT_EQ(t.lines, 3);  // a name of blanks is counted, not totalled
    // The flag decides whether the 5 is added: 22 + 5 = 27.00 with it, and 22.00 without.
    EXPECT_EQ(PreShouldFor(t.should, "5", true, "22.00"), "27.00");
    EXPECT_EQ(PreShouldFor(t.should, "5", false, "22.00"), "22.00");

    // A typed price after discount gives the discount, with and without tax; price 0 leaves it.
    r.cacuAgio = true;
    lines = {outLine("甲", "2", "10", "1", "", "8"), outLine("乙", "1", "0", "0.7", "", "5")};
    t = RecalcOutLines(lines, r);
    // Worked backwards from the typed price: 8 / 10 = 0.8. The second line cannot be divided by
    // its price of 0, so its 0.7 stands.
    EXPECT_EQ(lines[0].text(LineRole::Agio), "0.8");
    EXPECT_EQ(lines[1].text(LineRole::Agio), "0.7");
    // 2 × 8 = 16 from the first line and 0 from the second.
    EXPECT_DOUBLE_EQ(t.should, 16);  // a price of 0 before discount recomputes the line to 0
    r.withTax = true;
    // The typed 10 includes 25 % tax: 10 / 1.25 = 8, and 8 of the 10 before discount is 0.8.
    lines = {outLine("甲", "1", "10", "1", "25", "10")};
    RecalcOutLines(lines, r);
    EXPECT_EQ(lines[0].text(LineRole::Agio), "0.8");
    // withTax is still on, so the forward direction adds the tax: 10 × 0.5 = 5, and 10 % on top
    // gives 5.50.
    r.cacuAgio = false;
    lines = {outLine("甲", "2", "10", "0.5", "10")};
    RecalcOutLines(lines, r);
    EXPECT_EQ(lines[0].text(LineRole::UnitPrice), "5.50");

    // Letters in a quantity stop the totals.
    lines = {outLine("甲", "abc", "10", "1")};
    t = RecalcOutLines(lines, r);
    EXPECT_FALSE(t.ok);
    // Rows are reported counting from 1, as in the grid, not as a list index.
    EXPECT_EQ(t.badRow, 1);
    // A thousands separator is still a number and must not be taken for letters.
    lines = {outLine("甲", "1,000", "1", "1")};
    EXPECT_TRUE(RecalcOutLines(lines, r).ok);
}

TEST(OutMemoTotals, PointsChangeAndOwed)
{
    ScratchServices services;
    // The figures work out as 10 + 2 + 1 + 0 + 1 - 4 = 10, with the empty field as 0; added to the
    // opening 100 this makes 110.
    const ScoreBalance b = RecalcScoreBalance({"10", "2", "1", "", "1", "4", "100"});
    EXPECT_EQ(b.balance, "10.00");
    EXPECT_EQ(b.endBalance, "110.00");
    // Without an amount paid there is no change to show, so the field stays empty instead of going
    // to -30.
    EXPECT_EQ(ChangeFor("", "30"), "");
    EXPECT_EQ(ChangeFor("50", "30"), "20.00");
    // The separator is accepted on the way in and not written on the way out: 1030 - 30 = 1000.00.
    EXPECT_EQ(OweFor("1,030", "30"), "1000.00");
}

}  // namespace PRADOMI_TEST_FILE
