// The sheet window's equalisation commands: "找平库存" posting the rows and saving the sheet as one,
// its refusals keeping the sheet on screen, and "找平当前行库存" with the guard it leaves behind.
#include "stocktake_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/msghost.h"
#include "core/tdbvar_stock.h"
#include "inventory/stocktakesave.h"
#include "shared/launchers/querylauncher.h"
#include "shared/reopen/reopenchkin.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using inventory::TChkIn_F;
using shared::LineRole;

namespace {

const QString kBig = QStringLiteral(
    "严重警告！！！所有行的库存都将被找平，强烈建议逐行检查盘点数量输入是否准确？\r\n"
    "如果盘点数量没有输入或输入不准确，将会使本期库存数产生难以修复的错误，\r\n"
    "找平时请选择最新的盘点单进行找平，用旧的盘点单进行找平会使本期库存数产生严重错误，\r\n"
    "提示：找平就是使软件里的最新库存数＝您录入的盘点数量，盘点数量就是商品的实盘数量，\r\n继续吗？");
const QString kZero = QStringLiteral("盘点总数为0，确实将当前所有行的库存都清0吗？");
const QString kSure = QStringLiteral("您确定每一行的盘点数量都准确无误吗？\r\n本期库存数小于盘点数量时自动生成 [入库单]\r\n"
                                     "本期库存数大于盘点数量时自动生成 [采购退货单]");
const QString kZero2 = QStringLiteral("严重警告！！！盘点总数为0(可能是您忘了录入盘点数量)\r\n"
                                      "所有行的本期库存数都将被置为0，请仔细核对，继续吗？");
const QString kOdd = QStringLiteral("盈亏总数不为0（本期库存数与盘点数量不平），确实要保存吗？");
const QString kGuard = QStringLiteral("自动找平过某一行时，必须保存整个盘点单，否则数据会不一致");

const QString kPosted = QStringLiteral(
    "select trim(Material_ID) || ' ' || cast(In_Num as integer) || ' ' || cast(Unit_Price as integer) || ' ' || Row_Remark "
    "|| ' ' || Head_No || ' ' || Audit_State from aAuditor where iBillType_ID=8 order by List_No");
const QString kSaved = QStringLiteral(
    "select Chk_No || ' ' || Row_No || ' ' || trim(Material_ID) || ' ' || cast(Remain_Num as integer) || ' ' "
    "|| cast(Chk_Num as integer) || ' ' || coalesce(Row_Remark, '') from aCheck order by Row_No");

} // namespace

class EqualiseCommands : public StocktakeTest {
protected:
    // "单个库&B" on store 1 (G1 17 on row 1, G2 4 on row 2), then the counts.
    TChkIn_F* filled(const QString& g1, const QString& g2)
    {
        TChkIn_F* f = open();
        choosing({{"StorePos_ID", "1"}}, [&] { f->btnAddBat->click(); });
        f->setCell(LineRole::Num, 1, g1);
        f->setCell(LineRole::Num, 2, g2);
        EXPECT_TRUE(f->RecalcTotals());
        msgs.clear();
        return f;
    }
    QStringList books() const
    {
        return {w->cell(LineRole::RemainNum, 1), w->cell(LineRole::RemainNum, 2)};
    }
};

// The main road: counted 12 and 6, "找平库存" answered Yes posts a return of 5 from L1 and a stock-in
// of 2 priced from G2's lot, under the sheet's number, and saves the sheet; stock equals the counts.
TEST_F(EqualiseCommands, WholeSheetPostsAndSaves)
{
    TChkIn_F* f = filled("12", "6");
    f->eRemark->setPlainText(QStringLiteral("年终"));
    msgs.answer(IDYES);
    msgs.answer(IDYES);
    f->btnAutoEqua->click();
    EXPECT_EQ(msgs.texts(), QStringList({kBig, kSure, "找平成功！"}));
    const QString no = f->SavedChkNo;
    ASSERT_EQ(no, "PD261214001");
    EXPECT_EQ(sqlrows::texts(db, kPosted), QStringList({"G1 -5 5 找平数-5; " + no + " V", "G2 2 3 找平数2; " + no + " V"}));
    EXPECT_EQ(sqlrows::texts(db, "select List_No || ':' || cast(Back_Num as integer) from aAuditor where Back_Num<>0"),
              QStringList({"1:5"}));
    EXPECT_EQ(sqlrows::texts(db, kSaved), QStringList({no + " 1 G1 12 12 找平数-5;", no + " 2 G2 6 6 找平数2;"}));
    EXPECT_EQ(sqlrows::text(db, "select max(Remark) from aCheck"), "年终2026-12-14整个盘点单找平");
    EXPECT_EQ(TDBVarStock::GetStockNum("G1", "1").value_or("?"), "12");
    EXPECT_EQ(TDBVarStock::GetStockNum("G2", "1").value_or("?"), "6");
    // Saved as by "保存&S": the window is idle with the list to print.
    EXPECT_EQ(f->Mode, QLatin1Char('0'));
    EXPECT_TRUE(f->btnPrintChk->isEnabled());
    EXPECT_FALSE(f->btnAutoEqua->isEnabled());
}

// What the command asks and says, and what stays on screen when it posts nothing.
TEST_F(EqualiseCommands, CasesAsOneTable)
{
    struct Case {
        const char* name;
        QStringList setup;  // statements after the fill
        QStringList rights; // empty: ADMIN
        QString g1, g2;
        QList<int> answers;
        QStringList shown;
        QStringList posted;  // goods and quantity
        QStringList books;   // on screen afterwards; empty when the sheet was saved
        QString rowNumber;   // of row 1 afterwards, when the sheet stays
    };
    const QString noStock = QStringLiteral("阿司匹林G1无货可退，否则产生负库存，找平失败！");
    const QString shortText = QStringLiteral("有些商品未找平,库存不够不能退货，否则会有负库存！");
    const QString markAll = QStringLiteral("update aAuditor set Back_Num=In_Num-Out_Num where Material_ID='G1'");
    const QList<Case> cases = {
        {"restricted", {}, {"WK"}, "12", "6", {}, {"权限不够，请与超级管理员联系！"}, {}, {"17", "4"}, "1"},
        {"the first question answered No", {}, {}, "12", "6", {IDNO}, {kBig}, {}, {"17", "4"}, "1"},
        {"all counts 0 ask four", {}, {}, "0", "", {IDYES, IDYES, IDYES, IDYES}, {kBig, kZero, kSure, kZero2, "找平成功！"},
         {"G1 -7", "G1 -10", "G2 -4"}, {}, ""},
        {"the fourth answered No", {}, {}, "0", "", {IDYES, IDYES, IDYES, IDNO}, {kBig, kZero, kSure, kZero2}, {},
         {"17", "4"}, "1"},
        {"nothing to return: the next line goes on", {markAll}, {}, "12", "6", {IDYES, IDYES, IDYES},
         {kBig, kSure, kOdd, noStock, shortText}, {"G2 2"}, {}, ""},
        {"left unequal, not saved", {markAll}, {}, "12", "6", {IDYES, IDYES, IDNO}, {kBig, kSure, kOdd}, {}, {"17", "4"},
         "1"},
        {"a stale book", {"update aAuditor set Out_Num=4 where List_No=1"}, {}, "12", "6", {IDYES, IDYES},
         {kBig, kSure, "G1 阿司匹林 最新库存为16，请审核无误后再重新找平"}, {}, {"16", "4"}, "1●"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(sqlrows::write(db, {"delete from aAuditor where iBillType_ID=8", "delete from aCheck",
                                      "update aAuditor set Back_Num=0, Out_Num=3 where List_No=1",
                                      "update aAuditor set Back_Num=0 where List_No<>1"}),
                  QString());
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        TChkIn_F* f = filled(k.g1, k.g2);
        ASSERT_EQ(sqlrows::write(db, k.setup), QString());
        ASSERT_TRUE(k.rights.isEmpty() || SetTestOperator(QStringLiteral("U0001"), k.rights));
        for (int a : k.answers)
            msgs.answer(a);
        f->btnAutoEqua->click();
        EXPECT_EQ(msgs.texts(), k.shown);
        QStringList posted = sqlrows::texts(db, kPosted);
        for (QString& p : posted)
            p = p.section(QLatin1Char(' '), 0, 1);
        EXPECT_EQ(posted, k.posted);
        if (k.books.isEmpty()) {
            EXPECT_EQ(f->Mode, QLatin1Char('0'));
            EXPECT_EQ(sqlrows::text(db, "select count(*) from aCheck"), "2");
        } else {
            // Nothing landed: the sheet is on screen as it was, ready to save again.
            EXPECT_EQ(f->Mode, QLatin1Char('A'));
            EXPECT_EQ(sqlrows::text(db, "select count(*) from aCheck"), "0");
            EXPECT_EQ(books(), k.books);
            EXPECT_EQ(f->cell(LineRole::Num, 1), k.g1);
            EXPECT_EQ(f->cell(LineRole::RowRemark, 1), "");
            EXPECT_EQ(f->eRemark->toPlainText(), "");
            EXPECT_EQ(f->StringGrid1->item(1, 0)->text(), k.rowNumber);
            EXPECT_TRUE(f->btnOK->isEnabled());
        }
        if (k.rowNumber.endsWith(QStringLiteral("●"))) {
            EXPECT_EQ(f->StringGrid1->currentRow(), 1);
            EXPECT_EQ(f->StringGrid1->currentColumn(), f->col(LineRole::Num));
        }
        msgs.clear();
        TearDown();
    }
}

// One row equalised under the number box's number; cancel and close are refused until the sheet
// is saved, which the whole-sheet run then does under that same number.
TEST_F(EqualiseCommands, SingleRowThenTheGuardThenTheSheet)
{
    TChkIn_F* f = filled("12", "6");
    f->StringGrid1->setCurrentCell(1, f->col(LineRole::Num));
    emit f->PopupMenu1->aboutToShow();
    ASSERT_TRUE(f->NAutoEqual->isEnabled());
    msgs.answer(IDYES);
    msgs.answer(IDYES);
    f->NAutoEqual->trigger();
    EXPECT_EQ(msgs.texts().value(1), "当前行的本期库存数大于盘点数量，要自动生成 [采购退货单] 找平库存吗？");
    EXPECT_EQ(msgs.last(), "找平完成！");
    EXPECT_TRUE(f->RowEqualised);
    EXPECT_EQ(books(), QStringList({"12", "4"}));
    EXPECT_EQ(f->cell(LineRole::RowRemark, 1), "找平数-5;");
    EXPECT_EQ(sqlrows::texts(db, kPosted), QStringList({"G1 -5 5 找平数-5; PD261214001 V"}));

    msgs.clear();
    msgs.answer(IDYES);  // abandon the sheet? yes
    f->btnCancel->click();
    msgs.answer(IDNO);  // save it? no
    f->close();
    EXPECT_EQ(msgs.texts(), QStringList({msgs.shown.value(0).text, kGuard, "数据尚未保存，要保存吗？", kGuard}));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Mode, QLatin1Char('A'));

    msgs.clear();
    msgs.answer(IDYES);
    msgs.answer(IDYES);
    f->btnAutoEqua->click();
    EXPECT_EQ(msgs.texts(), QStringList({kBig, kSure, "找平成功！"}));
    EXPECT_EQ(sqlrows::texts(db, kPosted),
              QStringList({"G1 -5 5 找平数-5; PD261214001 V", "G2 2 3 找平数2; PD261214001 V"}));
    EXPECT_EQ(sqlrows::texts(db, kSaved),
              QStringList({"PD261214001 1 G1 12 12 找平数-5;", "PD261214001 2 G2 6 6 找平数2;"}));
    EXPECT_FALSE(f->RowEqualised);
    EXPECT_EQ(f->Mode, QLatin1Char('0'));
}

// A saved sheet reopened to modify: equalised, its saved lines updated under its own number, and the
// window closes as after "保存&S".
TEST_F(EqualiseCommands, ModifiedSheetKeepsItsNumber)
{
    inventory::StocktakeHeader h{"01", "", "1", "李四", "", QDate(2026, 12, 14), QLatin1Char('A')};
    inventory::StocktakeLine a, b;
    a.goods = "G1", a.name = "阿司匹林", a.book = "17", a.counted = "12";
    b.goods = "G2", b.name = "布洛芬", b.book = "4", b.counted = "6";
    ASSERT_TRUE(inventory::SaveSheet(h, {a, b}, false).ok);
    TDataGrid caller{QStringLiteral("dxDBGrid1")};
    ASSERT_TRUE(caller.model()->open(QStringLiteral(
        "select distinct Chk_No, Chk_Date, StorePos_ID, Chk_Man, Remark from aCheck where ComUnit_ID='01'")));
    caller.setFocusedCell(0, 0);
    bool shown = false;
    const auto previous = FormRegistry::setModalRunner([&](QWidget* window) {
        auto* f = qobject_cast<TChkIn_F*>(window);
        if (!f)
            return 0;
        shown = true;
        f->show();
        EXPECT_EQ(f->Mode, QLatin1Char('E'));
        msgs.answer(IDYES);
        msgs.answer(IDYES);
        f->btnAutoEqua->click();
        EXPECT_EQ(msgs.texts(), QStringList({kBig, kSure, "找平成功！"}));
        EXPECT_FALSE(f->isVisible());
        return 0;
    });
    shared::SetLauncherScreenWidth(1280);
    TDBVarUnit::DocSaved = false;
    shared::ReopenChkIn(&caller, QLatin1Char('E'));
    FormRegistry::setModalRunner(previous);
    shared::SetLauncherScreenWidth(0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    EXPECT_EQ(sqlrows::texts(db, kSaved),
              QStringList({"PD261214001 1 G1 12 12 找平数-5;", "PD261214001 2 G2 6 6 找平数2;"}));
    EXPECT_EQ(sqlrows::texts(db, "select Head_No from aAuditor where iBillType_ID=8"),
              QStringList({"PD261214001", "PD261214001"}));
}

} // namespace PRADOMI_TEST_FILE
