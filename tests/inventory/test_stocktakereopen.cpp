// A saved stocktake sheet reopened from a query (browse and modify, the caller found again on the
// sheet's number), the damage document opened from the sheet, and the guard of a sheet with an
// equalised row.
#include "stocktake_fixture.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar.h"
#include "inventory/stocktakesave.h"
#include "shared/launchers/querylauncher.h"
#include "shared/reopen/reopenchkin.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using inventory::TChkIn_F;
using shared::LineRole;

// Saves a two-line stocktake sheet, reopens it from the row focused in a caller grid and checks
// what the window shows, allows and stores. Reopening is modal, so the fixture swaps the modal
// runner: its replacement receives the window, shows it and hands it to the test's onShow, which
// plays the user before the runner returns. Three tests work on a freshly opened sheet instead:
// the damage document, the guard on cancel and close, and the grid menu. The runner, the launcher
// width and DocSaved are static state, so the fixture sets them before each test. The pointer
// below lends the test database to a runner that captures nothing.
const TestDatabase* testDb = nullptr;

class StocktakeReopen : public StocktakeTest {
protected:
    void SetUp() override
    {
        StocktakeTest::SetUp();
        inventory::StocktakeHeader h{"01", "", "1", "李四", "年终盘点", QDate(2026, 12, 10), QLatin1Char('A')};
        inventory::StocktakeLine a;
        a.goods = "G1", a.name = "阿司匹林", a.book = "17", a.counted = "12", a.remark = "破损";
        inventory::StocktakeLine b;
        b.goods = "G2", b.name = "布洛芬", b.book = "4", b.counted = "6";
        // With an empty number and false as last argument the save makes the number itself: the
        // date 10 December 2026 gives PD261210001, which the tests look for.
        ASSERT_TRUE(inventory::SaveSheet(h, {a, b}, false).ok);
        // aCheck holds one row per goods line with the sheet's header repeated, so distinct folds
        // the two saved lines into the single sheet row that the caller focuses.
        ASSERT_TRUE(caller.model()->open(QStringLiteral(
            "select distinct Chk_No, Chk_Date, StorePos_ID, Chk_Man, Remark, Input_Man from aCheck where ComUnit_ID='01'")));
        caller.setFocusedCell(0, 0);
        // The old runner is kept for TearDown. The new one returns without waiting for a user, and
        // a window of another class fails the test instead of being used.
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            auto* sheet = qobject_cast<TChkIn_F*>(w);
            EXPECT_NE(sheet, nullptr);
            if (sheet && onShow) {
                sheet->show();
                onShow(sheet);
            }
            if (sheet)
                sheet->btnOK->setEnabled(false);
            return 0;
        });
        shared::SetLauncherScreenWidth(1280);
        // The flag is static and may still be set by an earlier test; cleared here, its value
        // after the reopen tells whether this sheet was saved.
        TDBVarUnit::DocSaved = false;
    }
    // The runner goes back first, because the replacement captures this fixture and would be
    // called on a destroyed object if it stayed installed.
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        shared::SetLauncherScreenWidth(0);
        StocktakeTest::TearDown();
    }
    // One text per filled row: goods, book, count, stock amount and remark. Row 0 holds the
    // headings and is skipped, and trimming drops the blank that an empty remark would leave at
    // the end.
    QStringList lines(TChkIn_F* f) const
    {
        QStringList out;
        for (int r = 1; r < f->StringGrid1->rowCount(); ++r)
            if (!f->cell(LineRole::GoodsId, r).isEmpty())
                out << (f->cell(LineRole::GoodsId, r) + ' ' + f->cell(LineRole::RemainNum, r) + ' ' + f->cell(LineRole::Num, r) + ' '
                           + f->cell(LineRole::Amt, r) + ' ' + f->cell(LineRole::RowRemark, r)).trimmed();
        return out;
    }

    TDataGrid caller{QStringLiteral("dxDBGrid1")};
    // The test's part of the modal run. While it is empty the runner neither shows nor touches the
    // sheet beyond switching its OK button off.
    std::function<void(TChkIn_F*)> onShow;
    FormRegistry::ModalRunner previous;
};

// Browse: the sheet as saved, read only, its list printable; nothing to save.
TEST_F(StocktakeReopen, BrowseShowsTheSavedSheet)
{
    SysPara.ChkHoldAmt = "Y";
    // The expectations sit inside the callback and would pass unnoticed if no window ever came, so
    // the flag is checked after the reopen.
    bool shown = false;
    onShow = [&](TChkIn_F* f) {
        shown = true;
        EXPECT_EQ(f->windowTitle(), "浏览盘点数据");
        EXPECT_EQ(f->objectName(), "ChkIn_F_1");
        EXPECT_EQ(f->eChk_No->text(), "PD261210001");
        EXPECT_EQ(f->eChk_Date->date(), QDate(2026, 12, 10));
        EXPECT_EQ(f->eStorePos_Name->text(), "主仓库");
        EXPECT_EQ(f->eChk_Man->text(), "李四");
        EXPECT_FALSE(f->eStorePos_ID->isEnabled());
        // The stock amount of a saved line is its book at the dictionary's cost.
        EXPECT_EQ(lines(f), QStringList({"G1 17 12 85.00 破损", "G2 4 6 16.00"}));
        // The total is the sum of count minus book: (12 - 17) + (6 - 4) = -3.
        EXPECT_EQ(f->eSOdd_Num->text(), "-3");
        for (const char* hidden : {"btnOK", "btnCancel", "btnAutoEqua", "btnAdd", "btnAddBat", "btnInsert", "btnDelete",
                                   "btnBill", "btnQry", "btnAutoEquaQry", "btnAutoInChkNum", "lHisKC", "pOprHint", "btnLoc"})
            EXPECT_FALSE(f->findChild<QWidget*>(QLatin1String(hidden))->isVisibleTo(f)) << hidden;
        EXPECT_TRUE(f->btnPrintChk->isEnabled());
        EXPECT_TRUE(f->StringGrid1->isEnabled());
    };
    shared::ReopenChkIn(&caller, QLatin1Char('0'));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(TDBVarUnit::DocSaved);
}

// Modify: saved lines keep their goods and cannot be deleted; the changed counts are saved and
// the caller stands on the sheet again.
TEST_F(StocktakeReopen, ModifyKeepsSavedLines)
{
    onShow = [&](TChkIn_F* f) {
        EXPECT_EQ(f->windowTitle(), "修改盘点数据");
        EXPECT_EQ(f->Mode, QLatin1Char('E'));
        EXPECT_TRUE(f->btnOK->isEnabled());
        EXPECT_TRUE(f->btnAutoEqua->isEnabled());
        EXPECT_TRUE(f->btnDelete->isVisibleTo(f));
        // CellSelectable takes the column first and the row second, the reverse of setCurrentCell
        // below. Rows 1 and 2 are the saved lines; row 3 is the first blank one, where goods may
        // still be chosen.
        EXPECT_FALSE(f->CellSelectable(f->col(LineRole::GoodsId), 1));
        EXPECT_TRUE(f->CellSelectable(f->col(LineRole::Num), 1));
        EXPECT_TRUE(f->CellSelectable(f->col(LineRole::GoodsId), 3));
        // The delete button works on the grid's current row, so the cursor is put on the saved
        // line of G2 first.
        f->StringGrid1->setCurrentCell(2, f->col(LineRole::Num));
        f->btnDeleteClick();
        EXPECT_EQ(msgs.texts(), QStringList({"已保存过，不能删除！"}));
        EXPECT_EQ(lines(f).size(), 2);
        f->setCell(LineRole::Num, 1, QStringLiteral("15"));
        f->setCell(LineRole::Num, 2, QStringLiteral("6"));
        // The handler belongs to the header but is stored on each line, so both rows must read the
        // new name after the save.
        f->eChk_Man->setText(QStringLiteral("王五"));
        msgs.answer(IDYES);  // the difference stays
        f->btnOKClick();
    };
    shared::ReopenChkIn(&caller, QLatin1Char('E'));
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    // Row numbers 1 and 2 with no third row show that the saved lines were updated in place and
    // not added again.
    EXPECT_EQ(sqlrows::texts(db, "select Row_No || ' ' || cast(Chk_Num as integer) || ' ' || Chk_Man from aCheck order by Row_No"),
              QStringList({"1 15 王五", "2 6 王五"}));
    EXPECT_EQ(caller.model()->value(caller.focusedRow(), QStringLiteral("Chk_No")).toString().trimmed(), "PD261210001");
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("ChkIn_F_1")));
}

// After a damage document was saved from the sheet, the book column shows the stock left.
TEST_F(StocktakeReopen, DamageDocumentRefreshesTheBooks)
{
    // Replaces the fixture's runner for this test, since the window opened here is a stock-out
    // document and not a sheet; TearDown still restores the original one.
    FormRegistry::setModalRunner([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "商品报损");
        // The write-off as the sales-out window would save it: 2 of G1 from its first lot.
        EXPECT_EQ(sqlrows::write(*testDb, {"update aAuditor set Out_Num=Out_Num+2 where List_No=1"}), QString());
        TDBVarUnit::DocSaved = true;
        return 0;
    });
    // Must be set before the damage button is clicked, because the runner writes through it during
    // that click.
    testDb = &db;
    TChkIn_F* f = open();
    choosing({{"StorePos_ID", "1"}}, [&] { f->btnAddBat->click(); });
    f->setCell(LineRole::Num, 1, QStringLiteral("12"));
    f->btnMateBad->click();
    EXPECT_EQ(TDBVarUnit::OutKind, QLatin1Char('B'));
    // The book falls from 17 to 15 by the 2 written off, while the count of 12 typed before stays.
    EXPECT_EQ(sheet(), QStringList({"G1 15 12", "G2 4"}));
    // Cleared so that the pointer does not outlive this test's database.
    testDb = nullptr;
}

// A sheet with an equalised row is saved whole: cancel and close are refused after their
// questions; without one they go.
TEST_F(StocktakeReopen, EqualisedRowGuardsCancelAndClose)
{
    TChkIn_F* f = open();
    choosing({{"StorePos_ID", "1"}}, [&] { f->btnAddBat->click(); });
    // Set directly, without running an equalisation, as the guard depends on the flag.
    f->RowEqualised = true;
    const QString guard = QStringLiteral("自动找平过某一行时，必须保存整个盘点单，否则数据会不一致");
    struct Case {
        const char* name;
        std::function<void()> act;
        QList<int> answers;
        QStringList shown;
        QChar mode;
    };
    // The cases share one sheet and run in order: the first four must each leave it in mode A for
    // the next. The last clears the flag first, so the same cancel goes through without a question
    // and ends the entry in mode 0.
    const QList<Case> cases = {
        {"cancel kept", [&] { f->btnCancel->click(); }, {IDNO}, {"确实要放弃当前录入的数据吗？"}, 'A'},
        {"cancel refused", [&] { f->btnCancel->click(); }, {IDYES}, {"确实要放弃当前录入的数据吗？", guard}, 'A'},
        {"close cancelled", [&] { f->close(); }, {IDCANCEL}, {"数据尚未保存，要保存吗？"}, 'A'},
        {"close refused", [&] { f->close(); }, {IDNO}, {"数据尚未保存，要保存吗？", guard}, 'A'},
        {"cancel after the guard", [&] { f->RowEqualised = false; f->btnCancel->click(); }, {}, {}, '0'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        for (int a : c.answers)
            msgs.answer(a);
        c.act();
        EXPECT_EQ(msgs.texts(), c.shown);
        EXPECT_EQ(f->Mode, c.mode);
        // Holds for the last case too: cancel ends the entry but leaves the window open.
        EXPECT_TRUE(f->isVisible());
    }
    EXPECT_FALSE(f->btnPrintChk->isEnabled());
    EXPECT_TRUE(f->eChk_Date->isEnabled());
}

// The grid menu: the stocktake's histories, the row's equalisation only where book and count differ.
TEST_F(StocktakeReopen, GridMenu)
{
    TChkIn_F* f = open();
    choosing({{"StorePos_ID", "1"}}, [&] { f->btnAddBat->click(); });
    // Row 1 now has its count equal to its book of 17, while row 2 has a book of 4 and no count,
    // which gives the two states checked at the end.
    f->setCell(LineRole::Num, 1, QStringLiteral("17"));
    QStringList items;
    for (QAction* a : f->PopupMenu1->actions())
        if (!a->isSeparator())
            items << a->text();
    EXPECT_EQ(items, QStringList({"库存数量", "历史", "定位行&G", "插入一行&I", "删除一行&R", "找平当前行库存", "复制到剪贴板",
                                  "设置列宽"}));
    QStringList his;
    for (QAction* a : f->findChild<QMenu*>(QStringLiteral("NHis"))->actions())
        his << a->text();
    EXPECT_EQ(his, QStringList({"盘点历史", "出/入库历史", "入库历史", "出库历史"}));
    for (const auto& [row, enabled] : {std::pair{1, false}, std::pair{2, true}}) {
        f->StringGrid1->setCurrentCell(row, f->col(LineRole::Num));
        // The item's state is brought up to date when the menu is about to show; sending the
        // signal by hand does that without opening a popup that would wait for input.
        emit f->PopupMenu1->aboutToShow();
        EXPECT_EQ(f->NAutoEqual->isEnabled(), enabled) << row;
    }
}

} // namespace PRADOMI_TEST_FILE
