// The stocktake sheet: the main road from the menu to the saved sheet and its list, the checks
// before the save in order, the five fills and the book quantities, the one-transaction save.
#include "stocktake_fixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include "core/hooks/reports.h"
#include "core/savebatch.h"
#include "core/tdbvar_stock.h"
#include "core/tmain_f.h"
#include "inventory/stocktakechecks.h"
#include "inventory/stocktakefill.h"
#include "inventory/stocktakesave.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using inventory::StocktakeHeader;
using inventory::StocktakeLine;
using inventory::TChkIn_F;
using shared::LineRole;

// Drives the stocktake sheet from its start buttons to the rows stored in aCheck, and calls its
// check and save functions directly where single rules matter. A start button asks for a store and
// perhaps a narrower choice, then lists the goods with their books or opens an empty sheet for
// item-by-item entry. Counts follow, totals are recomputed, and OK runs the checks before the
// save. Pickers are answered through choosing and questions through answers queued in msgs, so
// both must be prepared before the click that needs them. Tests that change SysPara case by case
// copy it first and put it back after the window is gone.
class StocktakeSheet : public StocktakeTest {};

// "库存盘点" → "单个库&B" on store 1 lists G1 17 and G2 4; counted 12 and 6 the sheet is saved as
// lines 1 and 2 under a new number, and "打印清单" prints that number's list.
TEST_F(StocktakeSheet, MainRoadFromTheMenuToTheSavedList)
{
    // The operator's name comes back as both the handler and the input man in the rows saved
    // below.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    TMain_F main;
    main.RunCommand(QStringLiteral("NBK"));
    // The command is given twice on purpose: the second call must bring back the open sheet, so a
    // single sub-window is expected.
    main.RunCommand(QStringLiteral("NBK"));
    const auto subs = main.MdiArea->subWindowList();
    ASSERT_EQ(subs.size(), 1);
    auto* f = qobject_cast<TChkIn_F*>(subs.first()->widget());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(main.FindOpenForm(QStringLiteral("ChkIn_F")), f);
    EXPECT_EQ(f->btnAdd->text(), "单个盘点&A");
    EXPECT_EQ(f->btnMateBad->text(), "商品报损&E");
    EXPECT_EQ(f->eChk_Date->date(), QDate(2026, 12, 14));
    EXPECT_EQ(f->lHisKC->text(), "如按历史库存进行盘点，可先选择盘点日期");

    // The picker for StorePos_ID is answered with store 1 while the click runs; the fill then
    // lists that store's goods.
    choosing({{"StorePos_ID", "1"}}, [&] { f->btnAddBat->click(); });
    EXPECT_EQ(f->Mode, QLatin1Char('A'));
    EXPECT_EQ(f->FillMode, QLatin1Char('Y'));
    EXPECT_EQ(f->pOprHint->text(), "单个库");
    EXPECT_EQ(f->eStorePos_Name->text(), "主仓库");
    EXPECT_FALSE(f->eStorePos_ID->isEnabled());
    // The number carries the sheet date as 261214, followed by a three-digit serial that starts at
    // 001 for a day without sheets.
    EXPECT_EQ(f->eChk_No->text(), "PD261214001");
    QStringList rows;
    for (int r = 1; r < f->StringGrid1->rowCount(); ++r)
        rows << f->cell(LineRole::GoodsId, r) + ' ' + f->cell(LineRole::RemainNum, r) + ' ' + f->cell(LineRole::Num, r);
    // The blank at the end of each text is the empty count: a fill brings the book and leaves
    // counting to the user.
    EXPECT_EQ(rows, QStringList({"G1 17 ", "G2 4 "}));
    EXPECT_EQ(f->lSelID->text(), "主仓库  共计：2 行");
    EXPECT_TRUE(f->btnAutoEqua->isEnabled());
    EXPECT_TRUE(msgs.texts().isEmpty()) << qPrintable(msgs.texts().join('\n'));

    f->setCell(LineRole::Num, 1, QStringLiteral("12"));
    f->setCell(LineRole::Num, 2, QStringLiteral("6"));
    ASSERT_TRUE(f->RecalcTotals());
    // The difference is count minus book, so a shortage is negative: 12 - 17 = -5 here and 6 - 4 =
    // 2 in the next row.
    EXPECT_EQ(f->cell(LineRole::OddNum, 1), "-5");
    EXPECT_EQ(f->cell(LineRole::OddNum, 2), "2");
    EXPECT_EQ(f->eSOdd_Num->text(), "-3");
    // Each difference is valued at the goods' dictionary cost, 5.00 for G1 and 4.00 for G2: -5 × 5
    // + 2 × 4 = -17.
    EXPECT_EQ(f->eSOdd_Amt->text(), "-17.00");
    msgs.answer(IDYES);  // the difference is saved as counted
    f->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList({"盈亏总数不为0（本期库存数与盘点数量不平），确实要保存吗？"}));
    // Header values such as store and handler are repeated on each line. The casts drop the
    // decimals so that the texts compare as whole numbers.
    EXPECT_EQ(sqlrows::texts(db, "select Chk_No || ' ' || Row_No || ' ' || Material_ID || ' ' || cast(Remain_Num as integer) || ' ' "
                                 "|| cast(Chk_Num as integer) || ' ' || StorePos_ID || ' ' || Chk_Man || ' ' || Input_Man "
                                 "from aCheck order by Row_No"),
              QStringList({"PD261214001 1 G1 17 12 1 ADMIN ADMIN", "PD261214001 2 G2 4 6 1 ADMIN ADMIN"}));
    EXPECT_EQ(f->Mode, QLatin1Char('0'));
    // The entry is over, yet the number is kept, because the print button below needs it to find
    // the saved list.
    EXPECT_EQ(f->SavedChkNo, "PD261214001");
    EXPECT_TRUE(f->btnAdd->isEnabled());
    EXPECT_FALSE(f->btnOK->isEnabled());
    EXPECT_FALSE(f->btnAutoEqua->isEnabled());
    EXPECT_TRUE(f->eChk_Date->isEnabled());

    QStringList printed;
    // Takes the place of the report hook while it is in scope and records the number it is called
    // with, so nothing is printed.
    HookStub print(hooks::reports::PrintStocktakeList, [&](const QString& no) { printed << no; });
    ASSERT_TRUE(f->btnPrintChk->isEnabled());
    f->btnPrintChk->click();
    EXPECT_EQ(printed, QStringList({"PD261214001"}));
    f->close();
}

// The checks before the save, in order: each case breaks one rule of a sheet that passes all
// before it, and shows its text (or asks its question) with the control or cell to focus.
TEST_F(StocktakeSheet, ChecksInOrder)
{
    // Builds a fresh sheet that passes the checks: books equal counts, so the total difference is
    // 0, and the third line is blank except for its row number, which must be accepted.
    const auto good = [] {
        inventory::SheetCheckInput in;
        in.header = {"01", "PD261214001", "1", "李四", "说明", QDate(2026, 12, 14), QLatin1Char('A')};
        in.storeName = QStringLiteral("主仓库");
        in.logDate = QStringLiteral("2026-12-14");
        in.operatorName = QStringLiteral("张三");
        in.goodsWord = QStringLiteral("商品");
        // While the batch column is hidden, two lines of the same goods are duplicates whatever
        // their batches; the last two cases turn it on.
        in.batchShown = false;
        StocktakeLine a;
        a.row = 1, a.goods = "G1", a.name = "阿司匹林", a.pattern = "100mg", a.book = "17", a.counted = "17", a.batch = "B1";
        StocktakeLine b;
        b.row = 2, b.goods = "G2", b.name = "布洛芬", b.pattern = "0.3g", b.book = "4", b.counted = "4";
        in.lines = {a, b, StocktakeLine{3}};
        return in;
    };
    struct Case {
        const char* name;
        std::function<void(inventory::SheetCheckInput&)> change;
        QList<int> answers;
        QStringList shown;
        std::optional<FaultTarget> target;  // nothing: accepted
        // The handler expected after an accepted check. The default is the one good() sets, so
        // just the case that empties it names another.
        QString handler = QStringLiteral("李四");
    };
    const QString dup = QStringLiteral("第1行和3行的商品重复，\r\n均为阿司匹林100mg，请手工合并为一行");
    const QString dupBatch = QStringLiteral("第1行和3行的商品批号重复，\r\n均为阿司匹林100mg 批号：B1，请手工合并为一行");
    // The numbers in a target are row and column: column 2 is the goods, 10 the count, 17 the line
    // remark. An empty count weighs as 0, so G2 without one is short by 4 and raises the
    // difference question. The bad count puts the same text into the book, so that question, which
    // comes earlier, stays away. Lengths are tried at the limit and one above it: 200 and 201 for
    // the sheet's remark, 100 and 101 for a line's. In modify mode a duplicate points at the grid
    // as a whole instead of a cell.
    const QList<Case> cases = {
        {"accepted", [](auto&) {}, {}, {}, std::nullopt},
        {"future date kept", [](auto& in) { in.header.date = QDate(2026, 12, 15); }, {IDYES}, {"盘点日期 大于 系统日期2026-12-14，保存吗？"}, std::nullopt},
        {"future date refused", [](auto& in) { in.header.date = QDate(2026, 12, 15); }, {IDNO}, {"盘点日期 大于 系统日期2026-12-14，保存吗？"}, FaultTarget{}},
        {"no store", [](auto& in) { in.header.store.clear(); }, {}, {"仓库不能为空！"}, FaultTarget{"eStorePos_ID"}},
        {"no number", [](auto& in) { in.header.no = "  "; }, {}, {"盘点单号不能为空！"}, FaultTarget{"eChk_No"}},
        {"row 1 empty", [](auto& in) { in.lines[0].goods.clear(); }, {}, {"请双击光标所在处选择商品！"}, FaultTarget{"", 1, 2}},
        {"no store name", [](auto& in) { in.storeName.clear(); }, {}, {"仓库输入错误！"}, FaultTarget{"eStorePos_ID"}},
        {"remark 200", [](auto& in) { in.header.remark = QString(200, u'说'); }, {}, {}, std::nullopt},
        {"remark 201", [](auto& in) { in.header.remark = QString(201, u'说'); }, {}, {"说明超长，最长200位！"}, FaultTarget{"eRemark"}},
        {"difference saved", [](auto& in) { in.lines[1].counted = "6"; }, {IDYES},
         {"盈亏总数不为0（本期库存数与盘点数量不平），确实要保存吗？"}, std::nullopt},
        {"difference refused", [](auto& in) { in.lines[1].counted = ""; }, {IDNO},
         {"盈亏总数不为0（本期库存数与盘点数量不平），确实要保存吗？"}, FaultTarget{"", 1, 10}},
        {"handler defaulted", [](auto& in) { in.header.handler.clear(); }, {}, {}, std::nullopt, QStringLiteral("张三")},
        {"bad count", [](auto& in) { in.lines[1].counted = "4x"; in.lines[1].book = "4x"; }, {}, {"数量录入错误！"}, FaultTarget{"", 2, 10}},
        {"line remark 100", [](auto& in) { in.lines[1].remark = QString(100, u'备'); }, {}, {}, std::nullopt},
        {"line remark 101", [](auto& in) { in.lines[1].remark = QString(101, u'备'); }, {}, {"备注超长，最长100位！"}, FaultTarget{"", 2, 17}},
        {"duplicate", [](auto& in) { in.lines[2] = in.lines[0]; in.lines[2].row = 3; in.lines[2].batch = "B2"; }, {},
         {dup}, FaultTarget{"", 3, 2}},
        {"duplicate, modify", [](auto& in) { in.header.mode = u'E'; in.lines[2] = in.lines[0]; in.lines[2].row = 3; }, {},
         {dup}, FaultTarget{"StringGrid1"}},
        {"other batch", [](auto& in) { in.batchShown = true; in.lines[2] = in.lines[0]; in.lines[2].row = 3; in.lines[2].batch = "B2"; },
         {}, {}, std::nullopt},
        {"same batch", [](auto& in) { in.batchShown = true; in.lines[2] = in.lines[0]; in.lines[2].row = 3; }, {},
         {dupBatch}, FaultTarget{"", 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        for (int a : c.answers)
            msgs.answer(a);
        // Each case starts from its own copy, since both the change and the check write into it.
        inventory::SheetCheckInput in = good();
        c.change(in);
        std::optional<Fault> f = inventory::CheckSheet(in);
        // A declined question ends in a fault without a box of its own, so the user does not see a
        // second message after answering.
        if (f && f->box)
            ShowFault(*f);
        EXPECT_EQ(msgs.texts(), c.shown);
        // Must stop the test on a mismatch, because the target is dereferenced below.
        ASSERT_EQ(f.has_value(), c.target.has_value());
        // For an accepted sheet the handler is compared instead: the check fills an empty one with
        // the operator's name in the input it was given.
        if (f)
            EXPECT_EQ(f->target, *c.target);
        else
            EXPECT_EQ(in.header.handler, c.handler);
    }
}

// The five start buttons and the parameters that shape a fill: the lines listed (goods, book,
// counted) and what the window says on the way.
TEST_F(StocktakeSheet, FillsByStartButtonAndParameters)
{
    using Picks = QList<std::pair<const char*, QString>>;
    // One fill: the parameters to set, the button to press, the picker choices and answers in the
    // order they are needed, and what the sheet must then show.
    struct Case {
        const char* name;
        std::function<void()> para;
        const char* button;
        Picks picks;
        QList<int> answers;
        QStringList lines;
        // Empty when the fill was cancelled; the loop then expects the window to be back in mode
        // 0.
        QString listed;  // lSelID
        QString label;   // lBigType when shown
        QStringList shown;
        // Defaults to the fixture's current day; an earlier date makes the fill compute the books
        // as of that day.
        QDate date = QDate(2026, 12, 14);
    };
    const QString hist = QStringLiteral("提示：按盘点日期统计库存，本期库存数的截至日期为");
    // Store 1 holds 17 of G1, 7 from batch B1 and 10 from B2, so listing by batch or by valid date
    // splits its line in two. On 1 December G1 stood at 10 and G2 at 0; by 3 December they had
    // reached 17 and 4. Goods with a book of 0 are still listed, as G3 in store 2 shows. With four
    // levels the middle category is asked before the small one, and answering no to the middle
    // skips the small. A fill that finds no goods still counts as started, with 0 rows.
    const QList<Case> cases = {
        {"whole store", [] {}, "btnAddBat", {{"StorePos_ID", "1"}}, {}, {"G1 17", "G2 4"}, "主仓库  共计：2 行", {}, {}},
        {"used up", [] {}, "btnAddBat", {{"StorePos_ID", "2"}}, {}, {"G3 0"}, "二号库  共计：1 行", {}, {}},
        {"store cancelled", [] {}, "btnAddBat", {{"StorePos_ID", ""}}, {}, {}, "", {}, {}},
        {"stock-in audit", [] { SysPara.Need_InAudit = "Y"; }, "btnAddBat", {{"StorePos_ID", "1"}}, {}, {"G1 17"},
         "主仓库  共计：1 行", {}, {}},
        {"by batch", [] { SysPara.ListByBatNo = "Y"; }, "btnAddBat", {{"StorePos_ID", "1"}}, {},
         {"G1 7", "G1 10", "G2 4"}, "主仓库  共计：3 行", {}, {}},
        {"by valid date", [] { SysPara.ChkValidDate = "Y"; }, "btnAddBat", {{"StorePos_ID", "1"}}, {},
         {"G1 7", "G1 10", "G2 4"}, "主仓库  共计：3 行", {}, {}},
        {"category", [] {}, "btnAddBig", {{"StorePos_ID", "1"}, {"MaterialBigType_ID", "01"}}, {IDNO}, {"G1 17"},
         "药品  共计：1 行", "药品", {"选择 小类 吗？"}},
        {"category, small", [] {}, "btnAddBig",
         {{"StorePos_ID", "1"}, {"MaterialBigType_ID", "01"}, {"MaterialTinyType_ID", "T1"}}, {IDYES}, {"G1 17"},
         "片剂  共计：1 行", "药品->片剂", {"选择 小类 吗？"}},
        {"category, four levels", [] { SysPara.FourDir = "Y"; }, "btnAddBig",
         {{"StorePos_ID", "1"}, {"MaterialBigType_ID", "01"}, {"MidType_ID", "M1"}, {"MaterialTinyType_ID", "T1"}},
         {IDYES, IDYES}, {"G1 17"}, "片剂  共计：1 行", "药品->西药->片剂", {"选择 中类 吗？", "选择 小类 吗？"}},
        {"category, four levels, no middle", [] { SysPara.FourDir = "Y"; }, "btnAddBig",
         {{"StorePos_ID", "1"}, {"MaterialBigType_ID", "02"}}, {IDNO}, {"G2 4"}, "器械  共计：1 行", "器械",
         {"选择 中类 吗？"}},
        {"agent sale", [] { SysPara.AgentSale = "Y"; }, "btnAgentSale", {{"StorePos_ID", "1"}}, {IDNO}, {"G2 4"},
         "主仓库  共计：1 行", {}, {"按产地分别盘点吗？"}},
        {"agent sale by origin", [] { SysPara.AgentSale = "Y"; }, "btnAgentSale",
         {{"StorePos_ID", "1"}, {"Create_Addr", "北京"}}, {IDYES}, {}, "北京  共计：0 行", {}, {"按产地分别盘点吗？"}},
        {"counter", [] {}, "btnAddWarePos", {{"StorePos_ID", "1"}, {"Ware_No", "B1"}}, {}, {"G2 4"}, "B1  共计：1 行", "B1", {}},
        {"historical", [] {}, "btnAddBat", {{"StorePos_ID", "1"}}, {}, {"G1 10", "G2 0"}, "主仓库  共计：2 行", {},
         {hist + "2026-12-01"}, QDate(2026, 12, 1)},
        {"historical after the sale", [] {}, "btnAddBat", {{"StorePos_ID", "1"}}, {}, {"G1 17", "G2 4"},
         "主仓库  共计：2 行", {}, {hist + "2026-12-03"}, QDate(2026, 12, 3)},
        {"historical by batch", [] { SysPara.ListByBatNo = "Y"; }, "btnAddBat", {{"StorePos_ID", "1"}}, {},
         {"G1 7", "G1 10", "G2 4"}, "主仓库  共计：3 行", {}, {hist + "2026-12-03"}, QDate(2026, 12, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole parameter set is copied, so a case may change what it likes without touching
        // the next.
        const TSysPara para = SysPara;
        // Set before the window opens, so that columns and start buttons are built for these
        // parameters.
        c.para();
        msgs.clear();
        for (int a : c.answers)
            msgs.answer(a);
        TChkIn_F* f = open();
        // The date has to be chosen before the start button: a fill takes the books as of this day
        // and then locks the box.
        f->eChk_Date->setDate(c.date);
        // An empty choice stands for a picker closed without a selection, which must abandon the
        // fill.
        choosing(c.picks, [&] { f->findChild<QPushButton*>(QLatin1String(c.button))->click(); });
        QStringList lines;
        for (int r = 1; r < grid()->rowCount(); ++r)
            if (!f->cell(LineRole::GoodsId, r).isEmpty()) {
                lines << f->cell(LineRole::GoodsId, r) + ' ' + f->cell(LineRole::RemainNum, r);
                EXPECT_EQ(f->cell(LineRole::Num, r), "") << "a fill leaves the counts empty";
                // The whole sheet's book is what the one-goods read answers.
                if (c.date < QDate(2026, 12, 14))
                    EXPECT_EQ(TDBVarStock::GetStockAtDate(false, TMVarsFormat::DateToText(c.date), f->cell(LineRole::GoodsId, r),
                                                          f->eStorePos_ID->text(), {}, {}, f->cell(LineRole::BatchNo, r)),
                              f->cell(LineRole::RemainNum, r));
            }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(msgs.texts(), c.shown);
        if (!c.listed.isEmpty()) {
            EXPECT_EQ(f->lSelID->text(), c.listed);
            EXPECT_EQ(f->Mode, QLatin1Char('A'));
            EXPECT_EQ(f->FillMode, QLatin1Char('Y'));
            EXPECT_FALSE(f->eChk_Date->isEnabled());
            // Filling the counts from the books makes sense just when lines were found, so the
            // fill by origin with 0 rows leaves the button disabled.
            EXPECT_EQ(f->btnAutoInChkNum->isEnabled(), !c.lines.isEmpty());
        } else {
            EXPECT_EQ(f->Mode, QLatin1Char('0'));
        }
        EXPECT_EQ(f->lBigType->isVisibleTo(f), !c.label.isEmpty());
        if (!c.label.isEmpty())
            EXPECT_EQ(f->lBigType->text(), c.label);
        EXPECT_EQ(shownCol(LineRole::BatchNo), SysPara.ListByBatNo == "Y");
        EXPECT_EQ(shownCol(LineRole::ValidDate), SysPara.ChkValidDate == "Y");
        w->btnOK->setEnabled(false);
        // Destroys the window that f points into; f must not be used after this.
        w.reset();
        SysPara = para;
    }
}

// Item by item: a picked line is counted at its book, a scanned one waits for its count; totals,
// the counts filled from the books, the help text.
TEST_F(StocktakeSheet, SingleLinesTotalsAndHelp)
{
    // Brings up the bar code column, which the scan further down types into.
    SysPara.ScanBar = "Y";
    SysPara.ChkHoldAmt = "Y";
    TChkIn_F* f = open();
    choosing({{"StorePos_ID", "1"}}, [&] { f->btnAdd->click(); });
    EXPECT_EQ(f->pOprHint->text(), "单个盘点");
    // N marks item-by-item entry, where the fills of a whole list set Y; the date is locked in
    // both.
    EXPECT_EQ(f->FillMode, QLatin1Char('N'));
    EXPECT_FALSE(f->eChk_Date->isEnabled());
    EXPECT_TRUE(shownCol(LineRole::BarNo));
    // The goods picker writes into the grid's current row, so the cursor must stand there first.
    grid()->setCurrentCell(1, f->col(LineRole::GoodsId));
    choosing({{"Material_ID", "G1"}}, [&] { f->PickGoodsIntoRow(); });
    EXPECT_EQ(sheet(), QStringList({"G1 17 17"}));
    // The stock amount comes from the lots' real purchase prices, so it is 95.00 and not the 85.00
    // that 17 at the dictionary cost of 5.00 would give.
    EXPECT_EQ(f->cell(LineRole::Amt, 1), "95.00");
    // A cancelled picker leaves the row.
    choosing({{"Material_ID", ""}}, [&] { f->PickGoodsIntoRow(); });
    EXPECT_EQ(sheet(), QStringList({"G1 17 17"}));
    // The lookup reads the code from the current row's bar code cell, so both the text and the
    // cursor are set before the call.
    f->setCell(LineRole::BarNo, 2, QStringLiteral("6902"));
    grid()->setCurrentCell(2, f->col(LineRole::BarNo));
    f->LookupByBarcode();
    EXPECT_EQ(sheet(), QStringList({"G1 17 17", "G2 4"}));
    // After a scan the cursor waits in the count column, where the next input belongs.
    EXPECT_EQ(grid()->currentColumn(), f->col(LineRole::Num));
    // 17 + 4 from the two books. The missing count of G2 weighs as 0 in the totals below, so
    // counted is 17 and the difference 17 - 21 = -4.
    EXPECT_EQ(f->eSRemain_Num->text(), "21");
    EXPECT_EQ(f->eSChk_Num->text(), "17");
    EXPECT_EQ(f->eSOdd_Num->text(), "-4");
    // The 4 missing pieces of G2 at 4.00 each; G1 has no difference and adds nothing.
    EXPECT_EQ(f->eSOdd_Amt->text(), "-16.00");
    // Books at dictionary cost: 17 × 5 + 4 × 4 = 101.
    EXPECT_EQ(f->eCostAmt->text(), "101.00");
    EXPECT_EQ(f->lSelID->text(), "共计：2 行");
    EXPECT_TRUE(f->eSOdd_Num->styleSheet().contains("red"));

    msgs.answer(IDYES);
    // Qt ignores click() on a disabled button, so it is enabled by hand to reach the handler in
    // this entry mode.
    f->btnAutoInChkNum->setEnabled(true);
    f->btnAutoInChkNum->click();
    EXPECT_EQ(msgs.texts(), QStringList({"确实要自动填写所有行的盘点数吗？"}));
    // The empty count of G2 takes its book of 4, which brings the total difference to 0 and its
    // colour from red to green.
    EXPECT_EQ(sheet(), QStringList({"G1 17 17", "G2 4 4"}));
    EXPECT_EQ(f->eSOdd_Num->text(), "0");
    EXPECT_TRUE(f->eSOdd_Num->styleSheet().contains("green"));

    // A count of fourteen digits is a number but too large to be accepted as a quantity, so the
    // totals report failure and show the same text as for an unreadable one.
    f->setCell(LineRole::Num, 2, QStringLiteral("99999999999999"));
    msgs.clear();
    EXPECT_FALSE(f->RecalcTotals());
    EXPECT_EQ(msgs.texts().last(), "数量录入错误！");

    msgs.clear();
    f->btnHelp->click();
    EXPECT_EQ(msgs.texts(), QStringList({"F2：              弹出代码选择框\r\nAlt + Insert：插入一行\r\nAlt + Delete：删除一行\r\n"
                                         "正数为盘盈(盘点数大于本期库存数)，负数为盘亏(盘点数小于本期库存数)\r\n"
                                         "盈亏金额＝盈亏数量×字典中的进货价\r\n成本金额＝库存数量×字典中的进货价\r\n"
                                         "库存金额＝库存数量×实际的入库单价，与字典中的进货价可能不相等"}));
}

// The book of a single line: picked from the dictionary or by batch, or found by its code; as of
// the sheet date when that lies in the past.
TEST_F(StocktakeSheet, SingleLineBooks)
{
    // One line entered by picker or by scan, on a given sheet date, with the book and count it
    // must end up with.
    struct Case {
        const char* name;
        QDate date;
        bool byBatch;
        QList<std::pair<const char*, QString>> picks;  // empty: the bar code 6901 is scanned
        QString line;                                  // goods book counted
        QString batch;
    };
    // G1 in store 1 stood at 10 on 1 December, 20 on 2 December and 17 from 3 December, when batch
    // B1 was down to 7. A picked line takes its book as the count, hence 17 17; a scanned one
    // shows the book alone. By batch, the picker asks for a batch instead of goods, and the goods
    // come with it.
    const QList<Case> cases = {
        {"picked", QDate(2026, 12, 14), false, {{"Material_ID", "G1"}}, "G1 17 17", ""},
        {"picked, historical", QDate(2026, 12, 1), false, {{"Material_ID", "G1"}}, "G1 10 10", ""},
        {"picked by batch", QDate(2026, 12, 14), true, {{"Batch_No", "B2"}}, "G1 10 10", "B2"},
        {"picked by batch, historical", QDate(2026, 12, 3), true, {{"Batch_No", "B1"}}, "G1 7 7", "B1"},
        {"scanned", QDate(2026, 12, 14), false, {}, "G1 17", ""},
        {"scanned, historical", QDate(2026, 12, 2), false, {}, "G1 20", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TSysPara para = SysPara;
        SysPara.ScanBar = "Y";
        // Written out for both values, because the choice decides which picker opens.
        SysPara.ListByBatNo = c.byBatch ? "Y" : "N";
        TChkIn_F* f = open();
        // Set before the start button, which locks the date; the line's book is read as of this
        // day.
        f->eChk_Date->setDate(c.date);
        choosing({{"StorePos_ID", "1"}}, [&] { f->btnAdd->click(); });
        if (c.picks.isEmpty()) {
            f->setCell(LineRole::BarNo, 1, QStringLiteral("6901"));
            grid()->setCurrentCell(1, f->col(LineRole::BarNo));
            f->LookupByBarcode();
        } else {
            grid()->setCurrentCell(1, f->col(LineRole::GoodsId));
            choosing(c.picks, [&] { f->PickGoodsIntoRow(); });
        }
        EXPECT_EQ(sheet(), QStringList({c.line}));
        EXPECT_EQ(f->cell(LineRole::BatchNo, 1), c.batch);
        // Picking and scanning both end in the count column.
        EXPECT_EQ(grid()->currentColumn(), f->col(LineRole::Num));
        w->btnOK->setEnabled(false);
        w.reset();
        SysPara = para;
    }
}

// The save is one transaction: lines numbered 1 … after the unit's saved ones, a failure saves
// nothing and keeps the sheet, a number given by the window is refused when another sheet has it.
TEST_F(StocktakeSheet, SaveIsWholeOrNothing)
{
    // A row of another sheet with line number 41, so the next lines of this unit must go on from
    // 42. Its number belongs to another day and does not move the serial of 14 December.
    ASSERT_EQ(sqlrows::write(db, {"insert into aCheck (ComUnit_ID, List_No, Chk_No, Row_No, Material_ID) values ('01', 41, 'PD261201001', 1, 'G3')"}),
              QString());
    StocktakeHeader h{"01", "", "1", "李四", "说明", QDate(2026, 12, 14), QLatin1Char('A')};
    StocktakeLine a;
    // The quote and semicolon in the remark must come back unchanged, which fails if the text is
    // pasted into the SQL statement.
    a.goods = "G1", a.name = "阿司匹林", a.book = "17", a.counted = "12", a.batch = "B1", a.remark = "盘亏';";
    StocktakeLine b;
    b.goods = "G2", b.name = "布洛芬", b.book = "4", b.counted = "";
    // Passed between the two filled lines to show that blank rows are skipped without leaving a
    // gap in the row numbers.
    StocktakeLine blank;
    // NULL joined to a text gives NULL in SQL, so the coalesce calls keep such a row readable: a
    // missing count shows as -1, which tells it from a saved 0.
    const auto saved = [&] {
        return sqlrows::texts(db, "select Chk_No || ' ' || List_No || ' ' || Row_No || ' ' || Material_ID || ' ' || "
                                  "coalesce(cast(Chk_Num as integer), -1) || ' ' || coalesce(Row_Remark, '') from aCheck order by List_No");
    };
    SaveOutcome r = inventory::SaveSheet(h, {a, blank, b}, false);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.no, "PD261214001");
    // The new lines take 42 and 43 and rows 1 and 2, and the empty count of G2 is stored as 0.
    EXPECT_EQ(saved(), QStringList({"PD261201001 41 1 G3 -1", "PD261214001 42 1 G1 12 盘亏';", "PD261214001 43 2 G2 0"}));

    // A line that cannot be stored fails the whole sheet.
    StocktakeLine bad = b;
    // Twenty characters are more than the goods column takes. The line before it is valid, so the
    // row count afterwards shows whether that one was rolled back as well.
    bad.goods = QString(20, u'G');
    r = inventory::SaveSheet(h, {a, bad}, false);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(saved().size(), 3);
    msgs.clear();

    // The number in the box: taken, refused; free, kept.
    h.no = "PD261214001";
    // True means that the number in the header is to be used as it stands, so one that another
    // sheet has is refused with its own message instead of being replaced.
    r = inventory::SaveSheet(h, {a}, true);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(msgs.texts(), QStringList({inventory::SheetNumberTakenText("PD261214001")}));
    h.no = "PD261214005";
    r = inventory::SaveSheet(h, {a, b}, true);
    ASSERT_TRUE(r.ok);
    // The free number is kept although it leaves a gap after PD261214001. The lines go on at 44,
    // so the failed saves used up no line numbers.
    EXPECT_EQ(r.no, "PD261214005");
    EXPECT_EQ(saved().mid(3), QStringList({"PD261214005 44 1 G1 12 盘亏';", "PD261214005 45 2 G2 0"}));

    // Modify: saved lines updated, a new one appended after the sheet's last row.
    h.mode = u'E';
    // The line number ties this line to its saved row, so it is updated; the line built next has
    // none and is inserted.
    a.listNo = "44", a.counted = "15";
    StocktakeLine c;
    c.goods = "G3", c.name = "维生素C", c.counted = "1";
    r = inventory::SaveSheet(h, {a, c}, false);
    ASSERT_TRUE(r.ok);
    // Row 45 was not passed to the save and stays as it was: modifying does not delete lines left
    // out. The new line takes list number 46 and row 3, after the sheet's last row.
    EXPECT_EQ(saved().mid(3), QStringList({"PD261214005 44 1 G1 15 盘亏';", "PD261214005 45 2 G2 0", "PD261214005 46 3 G3 1"}));
}

// A sheet the save refuses stays on screen as it was.
TEST_F(StocktakeSheet, RefusedSaveKeepsTheSheet)
{
    TChkIn_F* f = open();
    choosing({{"StorePos_ID", "1"}}, [&] { f->btnAddBat->click(); });
    // Both counts equal their books, so the difference question does not come up and the remark is
    // the first rule broken.
    f->setCell(LineRole::Num, 1, QStringLiteral("17"));
    f->setCell(LineRole::Num, 2, QStringLiteral("4"));
    f->setCell(LineRole::RowRemark, 2, QString(101, u'备'));
    f->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList({"备注超长，最长100位！"}));
    // The cursor is sent to the offending cell, the remark of row 2.
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), f->col(LineRole::RowRemark));
    // Another sheet took the number meanwhile while a row was equalised.
    f->setCell(LineRole::RowRemark, 2, QString());
    // The window has shown this number since the fill, but nothing reserves it until the save, so
    // another sheet can store it first.
    ASSERT_EQ(sqlrows::write(db, {"insert into aCheck (ComUnit_ID, List_No, Chk_No, Row_No, Material_ID) values ('01', 1, 'PD261214001', 1, 'G3')"}),
              QString());
    // With an equalised row the save holds to the number on screen, so the clash is refused and
    // not settled by taking the next free number.
    f->RowEqualised = true;
    msgs.clear();
    f->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList({inventory::SheetNumberTakenText("PD261214001")}));
    // Mode, lines and the OK button are as before the click, so the user can try the save again.
    EXPECT_EQ(f->Mode, QLatin1Char('A'));
    EXPECT_EQ(sheet(), QStringList({"G1 17 17", "G2 4 4"}));
    EXPECT_TRUE(f->btnOK->isEnabled());
    // The one row is the other sheet's; nothing of the refused sheet was written.
    EXPECT_EQ(sqlrows::text(db, "select count(*) from aCheck"), "1");
}

} // namespace PRADOMI_TEST_FILE
