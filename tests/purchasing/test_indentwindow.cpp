// The purchase order window offscreen: the main road from the menu, the family's mechanics on the
// reference member (pickers, keys, totals, rows, widths, checks, reopening) against a real database.
#include "indent_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/formregistry.h"
#include "purchasing/reopenindent.h"
#include "support/fakeselbytype.h"
#include "core/hooks/reports.h"
#include "core/inifile.h"
#include "core/linegrid.h"
#include "core/picker/tpopcode_f.h"
#include "core/tmain_f.h"
#include "core/msghost.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tdbvar_unit.h"
#include "core/prninfor.h"
#include "core/tsyspara.h"
#include "printing/builders/builderframe.h"
#include "support/printwindows.h"
#include "purchasing/tindent_f.h"
#include "shared/launchers/openedwindow.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TInDent_F;
using shared::LineRole;

// A goods record as the choice by category hands it over. The Cost_Price of 3 becomes the unit
// price of the line that takes the record.
QVariantMap goodsRecord(const char* id, const char* name)
{
    return {{"Material_ID", id}, {"Material_Name", QString::fromUtf8(name)}, {"MaterialUnit_Name", "盒"},
            {"Material_Pattern", ""}, {"Cost_Price", "3"}};
}

// The members are public because the spoil functions in ChecksRefuseTheSave reach them through a
// plain InDentWindow pointer, which protected access would not allow from a derived test class.
class InDentWindow : public InDentTest {
public:
    void SetUp() override
    {
        InDentTest::SetUp();
        // Created by its registered name; the cast gives null if the registry returns another
        // class, and the assertion then stops the test before its body.
        w.reset(qobject_cast<TInDent_F*>(FormRegistry::create(QStringLiteral("TInDent_F"), nullptr)));
        ASSERT_NE(w, nullptr);
        w->show();
        d = std::make_unique<FormDriver>(w.get());
    }
    // Tests may have dropped the window themselves, hence the check of w.
    void TearDown() override
    {
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        // The driver was built on the raw window pointer, so it goes before the window.
        d.reset();
        w.reset();
    }

    QTableWidget* grid() const { return w->StringGrid1; }
    // The window as the order's reopener sets it up for a mode.
    void setUpReopened(QChar mode)
    {
        // Sets the window up for the mode but loads nothing; tests call LoadLines themselves
        // afterwards. 'E' is used for modifying and 'X' for browsing.
        const shared::ReopenMember member = purchasing::InDentReopenMember();
        shared::OpenedWindow form(w.get());
        shared::SetupReopened(member, form, shared::ReopenModeOf(member, mode));
        w->Reopened = true;
    }
    // Takes the role first and the row second, the other way round from setCurrentCell.
    void go(LineRole role, int row) { grid()->setCurrentCell(row, w->col(role)); }
    void key(int k) { QTest::keyClick(grid(), Qt::Key(k)); }
    void typeIn(LineRole role, int row, const QString& text)
    {
        go(role, row);
        QTest::keyClicks(grid(), text);
    }
    // A valid order in the window: supplier and two lines.
    void fillValid()
    {
        // The lines amount to 4 × 2 + 3 × 5 = 23, which the tax test builds on. The order date
        // equals the login date, so it raises no question by itself. The totals are recalculated
        // by hand after the cells have been written directly.
        w->eSupplierCom_ID->setText(QStringLiteral("0300001"));
        w->eInDent_Date->setDate(QDate(2026, 12, 14));
        line(1, "01010001", "阿莫西林", "1", "一号库", "4", "2");
        line(2, "01010002", "布洛芬", "2", "二号库", "3", "5");
        w->RecalcTotals();
    }
    void line(int row, const char* id, const char* name, const char* store, const char* storeName, const char* num,
              const char* price)
    {
        setPaperLine(w.get(), row, id, name, store, storeName, num, price);
    }
    void choosing(const char* field, const QString& value, const std::function<void()>& call)
    {
        ChoosingInPicker(field, value, call);
    }

    // Declared before the driver, so that destruction in reverse order also removes the driver
    // first. A test that puts a new window into w must call that window directly, because d still
    // belongs to the one made in SetUp.
    std::unique_ptr<TInDent_F> w;
    std::unique_ptr<FormDriver> d;
};

// Follows one order from "btnAdd" to the print, then a second order that starts from what the
// first left behind. The steps build on each other: the amounts checked late come from prices and
// quantities entered early.
TEST_F(InDentWindow, MainRoadOrdersWithPickersAndKeys)
{
    ASSERT_TRUE(d->click("btnAdd"));
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    // Prefix CG, the date 2026-12-14 as 261214, then the running number 001.
    EXPECT_EQ(w->eInDent_No->text(), "CG261214001");
    EXPECT_EQ(w->eSelf_No->text(), "CG");
    EXPECT_EQ(w->eTax_Rate->currentText(), "0.13");
    choosing("SupplierCom_ID", "0300001", [&] { w->eSupplierCom_IDBtnClick(); });
    EXPECT_EQ(w->eSupplierCom_Name->text(), "华康医药");
    EXPECT_TRUE(w->btnSupHis->isVisible());
    // Line 1 by F2 on the goods ID; two warehouses: the cursor stops on the warehouse.
    go(LineRole::GoodsId, 1);
    // F2 on the goods cell opens the picker; the chosen goods bring name, price and tax rate into
    // the line.
    choosing("Material_ID", "01010001", [&] { key(Qt::Key_F2); });
    EXPECT_EQ(w->cell(LineRole::GoodsName, 1), "阿莫西林");
    EXPECT_EQ(w->cell(LineRole::UnitPrice, 1), "12.50");
    EXPECT_EQ(w->cell(LineRole::TaxRate, 1), "0.13");
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::StoreName));
    // Enter on the empty warehouse cell opens the warehouse picker, and the choice moves the
    // cursor on to the quantity.
    choosing("StorePos_ID", "2", [&] { key(Qt::Key_Return); });
    EXPECT_EQ(w->cell(LineRole::StoreName, 1), "二号库");
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::Num));
    QTest::keyClicks(grid(), "4a");  // the letter is refused
    EXPECT_EQ(w->cell(LineRole::Num, 1), "4");
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::UnitPrice));
    // Traced: 12.50 loses two characters and becomes 12., and the typed 2 makes it 12.2.
    key(Qt::Key_F2);  // edited in place: the keys go after the price
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    QTest::keyClicks(grid(), "2");
    EXPECT_EQ(w->cell(LineRole::UnitPrice, 1), "12.2");
    key(Qt::Key_Return);  // no remark column: the next line, copied from the one above
    EXPECT_EQ(grid()->currentRow(), 2);
    // Goods are copied into the new line here, with two warehouses in the database. With a single
    // warehouse the new line starts empty, see OneWarehouseFillsItself.
    EXPECT_EQ(w->cell(LineRole::GoodsId, 2), "01010001");
    // The line 2 goods chosen by category instead.
    FormRegistry::registerForm(QStringLiteral("TSelByType_F"), [](QWidget*) { return new FakeSelByType; });
    w->setCell(LineRole::GoodsId, 2, QString());
    w->setCell(LineRole::GoodsName, 2, QString());
    w->setCell(LineRole::UnitPrice, 2, QString());
    // Prepared before NSelByTypeClick, because the dialog is modal and the call does not return
    // until the handler has accepted it.
    d->whenModal<FakeSelByType>([](FakeSelByType* f) {
        EXPECT_EQ(f->BigTypeFilter, " and MaterialBigType_ID<>'FW' ");
        f->ResultKind = 1;
        f->records = {goodsRecord("01010002", "布洛芬")};
        f->accept();
    });
    w->NSelByTypeClick();
    // The registration outlives the test, so the fake is taken out again.
    FormRegistry::registerForm(QStringLiteral("TSelByType_F"), nullptr);
    EXPECT_EQ(w->cell(LineRole::GoodsName, 2), "布洛芬");
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::Num));
    // The category choice put the cursor straight on the quantity, so the warehouse is written by
    // hand; a line without one is refused at save.
    w->setCell(LineRole::StoreId, 2, "1");
    w->setCell(LineRole::StoreName, 2, "一号库");
    QTest::keyClicks(grid(), "3");
    EXPECT_EQ(w->lSelID->text(), "共计：2 行");
    EXPECT_EQ(w->eNumSum->text(), TMVarsFormat::FormatNum(7.0));
    EXPECT_EQ(w->eShould_Amt->text(), "57.80");

    ASSERT_TRUE(d->click("btnOK"));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join('\n'));
    EXPECT_EQ(w->LastSavedNo, "CG261214001");
    // The amount of the whole order is stored on row 1 and the other row holds 0. Code that sums
    // Should_Amt over an order relies on this.
    EXPECT_EQ(texts("select RowNo || ':' || Material_ID || ':' || StorePos_ID || ':' || In_Num || ':' || Should_Amt || ':' || "
                    "Indent_State || ':' || InI_Num from aIndent order by RowNo"),
              QStringList({"1:01010001:2:4.000000000000000:57.80000000000000:N:0.000000000000000",
                           "2:01010002:1:3.000000000000000:0.000000000000000:N:0.000000000000000"}));
    // The next order starts at once with the last supplier and dates.
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->eSupplierCom_ID->text(), "0300001");
    EXPECT_EQ(w->eInDent_No->text(), "CG261214002");
    EXPECT_TRUE(w->cell(LineRole::GoodsId, 1).isEmpty());
    // The stub puts the hook's arguments into the message list, where msgs.last() can read them.
    HookStub<void(const QString&, const QString&)> print(hooks::reports::PrintPurchaseOrder,
                                                         [&](const QString& sql, const QString& no) {
                                                             msgs.shown.append({MsgKind::Info, "print", sql + "|" + no});
                                                         });
    ASSERT_TRUE(d->click("btnPrint"));
    // The print takes the order saved last, 001, although the window already shows the new number
    // 002.
    EXPECT_EQ(msgs.last(), " select * from V_aIndent where 1=1 |CG261214001");
    w->eDeliver_Date->setDate(QDate(2026, 12, 24));
    // No supplier is chosen for the second order: the one kept from the first must be enough to
    // save it.
    line(1, "01010003", "维生素C", "1", "一号库", "1", "1");
    ASSERT_TRUE(d->click("btnOK"));
    EXPECT_EQ(w->LastSavedNo, "CG261214002");
    EXPECT_EQ(text("select distinct Deliver_Date from aIndent where InDent_No='CG261214002'"), "2026-12-24T00:00:00.000");
    // The delivery date is carried over to the third order.
    EXPECT_EQ(w->eDeliver_Date->date(), QDate(2026, 12, 24));
}

TEST_F(InDentWindow, TheMenuOpensOneWindow)
{
    // The fixture's own window is removed first, so the count concerns only what the menu opens.
    w.reset();
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    TMain_F main;
    main.RunCommand(QStringLiteral("NBT"));
    // The second run of the same command must find the open window instead of adding another.
    main.RunCommand(QStringLiteral("NBT"));
    const auto subs = main.MdiArea->subWindowList();
    ASSERT_EQ(subs.size(), 1);
    auto* order = qobject_cast<TInDent_F*>(subs.first()->widget());
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->Mode, QLatin1Char('A'));
    EXPECT_EQ(order->windowTitle(), "采购订单");
    // With the save button disabled, closing asks nothing.
    order->btnOK->setEnabled(false);
    order->close();
    // A closed window must leave the list of open forms.
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("Indent_F"), Qt::CaseInsensitive));
}

// Bar codes are looked up on Enter; self-defined numbers on every key release.
TEST_F(InDentWindow, ScannedCodesFillTheLine)
{
    for (const char* self : {"N", "Y"}) {
        SCOPED_TRACE(self);
        // The switches are set before the window is created, so a new window is made in each
        // round.
        SysPara.ScanBar = "Y";
        SysPara.SelfNoOnScan = QString::fromLatin1(self);
        w.reset(new TInDent_F);
        w->show();
        w->btnAddClick();
        EXPECT_FALSE(grid()->isColumnHidden(w->col(LineRole::BarNo)));
        EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::BarNo));
        // Self-defined number S2 and bar code 6902 lead to the same goods, 01010002.
        QTest::keyClicks(grid(), SysPara.SelfNoOnScan == "Y" ? "S2" : "6902");
        // Shows the difference between the two ways: with self numbers the goods name is there
        // after typing, with bar codes the line is still empty until Enter.
        EXPECT_EQ(w->cell(LineRole::GoodsName, 1).isEmpty(), SysPara.SelfNoOnScan != "Y");
        if (SysPara.SelfNoOnScan != "Y")
            key(Qt::Key_Return);
        EXPECT_EQ(w->cell(LineRole::GoodsId, 1), "01010002");
        // The database holds two warehouses here, so the cursor waits on the warehouse column.
        EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::StoreName));
    }
}

TEST_F(InDentWindow, OneWarehouseFillsItself)
{
    // Warehouse 2 is deleted before the new window is created, leaving warehouse 1 as the only
    // choice.
    ASSERT_EQ(sqlrows::write(db, {"delete from aStorePos where StorePos_ID=2"}), QString());
    w.reset(new TInDent_F);
    w->show();
    w->btnAddClick();
    go(LineRole::GoodsId, 1);
    choosing("Material_ID", "01010003", [&] { key(Qt::Key_F2); });
    EXPECT_EQ(w->cell(LineRole::StoreName, 1), "一号库");
    // With the warehouse filled in, the cursor skips that column and goes straight to the
    // quantity.
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::Num));
    go(LineRole::UnitPrice, 1);
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_TRUE(w->cell(LineRole::GoodsId, 2).isEmpty()) << "one warehouse: the new line starts empty";
}

TEST_F(InDentWindow, TaxForAllLines)
{
    w->btnAddClick();
    fillValid();
    struct Case {
        const char* typed;
        int answer;
        const char* message;
        const char* tax2;
    };
    // The limits: 1.5 lies above the range, and 0 is refused as well, so the rate must be greater
    // than 0. A valid rate is applied only after Yes.
    const Case cases[] = {
        {"abc", 0, "数字格式输入错误！", "0.13"},
        {"1.5", 0, "税率只能在0到1之间！", "0.13"},
        {"0", 0, "税率只能在0到1之间！", "0.13"},
        {"0.06", IDNO, "当前单据的所有税率都将被设置为0.06，继续吗？", "0.13"},
        {"0.06", IDYES, "当前单据的所有税率都将被设置为0.06，继续吗？", "0.06"},
    };
    for (const Case& c : cases) {
        // Put back in each round, so a refused rate must leave 0.13 and only the last case may
        // change it.
        w->setCell(LineRole::TaxRate, 2, "0.13");
        w->eTax_Rate->setEditText(QString::fromLatin1(c.typed));
        // An answer of 0 marks the cases that end with a message and ask nothing.
        if (c.answer)
            msgs.answer(c.answer);
        w->btnTaxClick();
        EXPECT_EQ(msgs.last(), QString::fromUtf8(c.message));
        EXPECT_EQ(w->cell(LineRole::TaxRate, 2), c.tax2);
    }
    EXPECT_EQ(w->eInTax_Amt->text(), TMVarsFormat::FormatAmt(23 * 1.06));
}

// The checks at save time, in their order: each refuses with its message and nothing is stored.
TEST_F(InDentWindow, ChecksRefuseTheSave)
{
    // A case takes a valid order, breaks one thing in it and names the message expected last.
    struct Case {
        const char* name;
        std::function<void(InDentWindow*)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"date after the login date", [](InDentWindow* t) { t->w->eInDent_Date->setDate(QDate(2026, 12, 15)); },
         "开单日期 大于 系统日期2026-12-14，保存吗？"},
        {"no number", [](InDentWindow* t) { t->w->eInDent_No->clear(); }, "订单号不能为空！"},
        {"row 1 empty", [](InDentWindow* t) { t->w->setCell(LineRole::GoodsId, 1, QString()); }, "请双击光标所在处选择商品！"},
        {"unknown supplier", [](InDentWindow* t) { t->w->eSupplierCom_ID->setText("0399999"); }, "供应商输入错误！"},
        {"no supplier", [](InDentWindow* t) { t->w->eSupplierCom_ID->clear(); }, "供应商不能为空！"},
        {"zero quantities",
         [](InDentWindow* t) {
             t->w->setCell(LineRole::Num, 1, "0");
             t->w->setCell(LineRole::Num, 2, "");
         },
         "数量合计为零，确实要保存吗？"},
        {"quantity too large", [](InDentWindow* t) { t->w->setCell(LineRole::Num, 2, "99999999999999"); }, "数量录入错误！"},
        {"price not a number", [](InDentWindow* t) { t->w->setCell(LineRole::UnitPrice, 2, "1.2.3"); }, "价格录入错误！"},
        {"no warehouse", [](InDentWindow* t) { t->w->setCell(LineRole::StoreName, 2, ""); }, "仓库不能为空！"},
        {"duplicate line",
         [](InDentWindow* t) { t->line(2, "01010001", "阿莫西林", "1", "一号库", "3", "2"); },
         "第1行和2行的商品重复，\r\n均为 一号库 阿莫西林 单价：2，请手工合并为一行"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A disabled save button keeps btnCancelClick from asking whether to give up the entry
        // left by the case before. After that a new valid order is filled in, so the cases do not
        // influence each other.
        w->btnOK->setEnabled(false);
        w->btnCancelClick();
        w->btnAddClick();
        fillValid();
        c.spoil(this);
        // Cleared after the spoiling, so the message checked below comes from the save.
        msgs.clear();
        w->btnOKClick();
        ASSERT_FALSE(msgs.shown.isEmpty());
        EXPECT_EQ(msgs.last(), QString::fromUtf8(c.message)) << qPrintable(msgs.last());
        // The entry stays open, and the user can correct it and save again.
        EXPECT_TRUE(w->btnOK->isEnabled());
        EXPECT_EQ(text("select count(*) from aIndent"), "0");
    }
}

// The modify mode as the reopener sets it up: row deletion, the state after the save, closing.
TEST_F(InDentWindow, ModifyingASavedOrder)
{
    // Goes through the life of a reopened order: loading, cursor limits, deleting lines, a refused
    // save and a good one. The row numbers matter, because each part works on what the part before
    // left in the table.
    const QString no = purchasing::SaveNewInDent(order(3));
    ASSERT_EQ(sqlrows::write(db, {"update aIndent set InI_Num=1 where RowNo=2"}), QString());
    w.reset(new TInDent_F);
    setUpReopened(QLatin1Char('E'));
    // Loading runs in a fixed order: the mode, the header, the number of the order, the lines,
    // then FinishLoad, and the window is shown last.
    w->LoadHeader({{"InDent_No", no}, {"SupplierCom_ID", "0300001"}, {"Remark", "说明"},
                   {"InDent_Date", QDate(2026, 12, 14)}});
    w->LoadedNo = no;
    ASSERT_TRUE(w->LoadLines(QStringLiteral("select * from V_aInDent where ComUnit_ID=? and InDent_No=? order by RowNo"),
                             {"U1", no}));
    w->FinishLoad();
    w->show();
    // This flag is why the window is expected to be hidden after the successful save at the end;
    // an order newly entered goes on with the next one instead.
    EXPECT_TRUE(w->CloseAfterSave);
    EXPECT_FALSE(w->btnAdd->isVisible());
    EXPECT_EQ(w->cell(LineRole::GoodsName, 2), "布洛芬");
    EXPECT_EQ(w->cell(LineRole::RemainNum, 1), "0");
    // Three lines and the header row.
    EXPECT_EQ(grid()->rowCount(), 4);
    // Saved lines keep goods and warehouse.
    go(LineRole::Num, 3);
    // The cursor was on the quantity of row 3 and the move to the goods is refused, so the current
    // column stays where it was.
    go(LineRole::GoodsId, 3);
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::Num));
    // Row deletion: row 1 and a received line refused; another deleted at once with the state.
    for (auto [row, answer, message] : {std::tuple{1, 0, "不能删除第一行！"}, std::tuple{2, 0, "已入过库，不能删除！"},
                                        std::tuple{3, int(IDYES), "警告！第3行将被直接删除，继续吗？"}}) {
        go(LineRole::Num, row);
        // Only the third case asks a question; the two refusals need no answer.
        if (answer)
            msgs.answer(answer);
        w->btnDeleteClick();
        EXPECT_EQ(msgs.last(), QString::fromUtf8(message));
    }
    EXPECT_EQ(grid()->rowCount(), 3);
    // The line is gone from the table without a save of the window.
    EXPECT_EQ(texts("select RowNo from aIndent order by RowNo"), QStringList({"1", "2"}));
    // The order's amount on row 1 is written anew by the deletion, now for the two lines that
    // remain.
    EXPECT_EQ(text("select Should_Amt from aIndent where RowNo=1"), "6");
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    // Below the received quantity: refused; then a new line saved after the stored ones.
    w->setCell(LineRole::Num, 2, "0.5");
    msgs.clear();
    w->btnOKClick();
    EXPECT_EQ(msgs.last(), "采购数量不能小于已入库数量！");
    // Accepted, as 2 is not below the received 1.
    w->setCell(LineRole::Num, 2, "2");
    // The deletion left the header and two lines, so row 3 must be added before it can be filled.
    grid()->setRowCount(4);
    line(3, "01010003", "维生素C", "2", "二号库", "7", "1");
    w->RecalcTotals();
    // The deletion has already set this flag. Without the reset the check below would pass even if
    // the save did nothing.
    TDBVarUnit::DocSaved = false;
    w->btnOKClick();
    EXPECT_TRUE(TDBVarUnit::DocSaved) << qPrintable(msgs.texts().join('\n'));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(texts("select RowNo || ':' || Indent_State from aIndent order by RowNo"),
              QStringList({"1:N", "2:N", "3:N"}))
        << qPrintable(texts("select RowNo || ':' || Indent_State from aIndent order by RowNo").join(' '));
}

// The order is loaded in browse mode, where the save button is hidden, the remark is disabled and
// no cell takes the cursor.
TEST_F(InDentWindow, BrowsingLeavesEveryCellReadOnly)
{
    const QString no = purchasing::SaveNewInDent(order(2));
    setUpReopened(QLatin1Char('X'));
    ASSERT_TRUE(w->LoadLines(QStringLiteral("select * from V_aInDent where ComUnit_ID=? and InDent_No=?"), {"U1", no}));
    EXPECT_FALSE(w->btnOK->isVisible());
    EXPECT_FALSE(w->eRemark->isEnabled());
    for (int c = 1; c < grid()->columnCount(); ++c)
        EXPECT_FALSE(w->CellSelectable(c, 1)) << c;
    // A query that the database rejects is reported by the return value, so callers have to check
    // it.
    EXPECT_FALSE(w->LoadLines(QStringLiteral("select * from V_aInDent where No_Such_Column=1")));
}

// Reopened in any mode, the grid stands on the line-key column ("序号").
TEST_F(InDentWindow, ReopeningMakesTheLineKeyTheCurrentColumn)
{
    const QString no = purchasing::SaveNewInDent(order(2));
    for (QChar mode : {QLatin1Char('E'), QLatin1Char('X')}) {
        // The cursor is first put on another column, so that finding it on the line key proves
        // that reopening moved it. The row is expected to stay at 2.
        go(LineRole::Num, 2);
        setUpReopened(mode);
        ASSERT_TRUE(w->LoadLines(QStringLiteral("select * from V_aInDent where ComUnit_ID=? and InDent_No=?"), {"U1", no}));
        EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::LineKey)) << mode.toLatin1();
        EXPECT_EQ(grid()->currentRow(), 2) << mode.toLatin1();
    }
}

// The caption goes to the main window's function panel when the window shows or becomes active.
TEST_F(InDentWindow, TheCaptionShowsInTheFunctionPanel)
{
    // The window is visible since SetUp; hiding it first makes show() a real change again.
    w->hide();
    TMVarsForms::CurFuncCaption.clear();
    w->show();
    // Spaces are taken out of the caption before it goes to the panel.
    EXPECT_EQ(TMVarsForms::CurFuncCaption, QString(w->windowTitle()).remove(QLatin1Char(' ')));
    // Emptied again, so that the activation has to write the caption itself.
    TMVarsForms::CurFuncCaption.clear();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // The event is sent by hand as well, so the check does not depend on when the platform
    // delivers its own.
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(w.get(), &activation);
    EXPECT_EQ(TMVarsForms::CurFuncCaption, QString(w->windowTitle()).remove(QLatin1Char(' ')));
}

// A mouse release on the grid hides the bar-code column again unless scanning is on.
TEST_F(InDentWindow, MouseReleaseHidesTheBarCodeColumn)
{
    for (const char* scan : {"N", "Y"}) {
        SysPara.ScanBar = QLatin1String(scan);
        // Shown explicitly in each round, so the column has to be hidden by the release and cannot
        // have been hidden before.
        grid()->setColumnHidden(w->col(LineRole::BarNo), false);
        // Sent to the viewport, since that is the widget of a table that receives the mouse
        // events.
        QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(grid()->isColumnHidden(w->col(LineRole::BarNo)), QLatin1String(scan) == QLatin1String("N")) << scan;
    }
    // SysPara is shared by the tests, so the switch is cleared again.
    SysPara.ScanBar.clear();
}

// Header keys: Enter moves on (the delivery date to the place), the number edit takes digits, the
// tax box an unsigned decimal; the self number is entered with the caret after its prefix.
TEST_F(InDentWindow, HeaderKeysAndTheSelfNumberCaret)
{
    w->btnAddClick();
    w->activateWindow();
    // The application reports a focus widget only while one of its windows is active, so the focus
    // checks below would fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    struct EnterCase {
        QWidget* from;
        QWidget* to;
    };
    // The order date and the delivery date both lead to the delivery place, whatever lies between
    // them on the form.
    for (const EnterCase& c : {EnterCase{w->eDeliver_Date, w->eDeliver_Addr}, EnterCase{w->eDeliver_Addr, w->eSelf_No},
                               EnterCase{w->eInDent_Date, w->eDeliver_Addr}, EnterCase{w->eHandle_Man, w->eTax_Rate}}) {
        c.from->setFocus();
        QTest::keyClick(c.from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), c.to) << qPrintable(c.from->objectName());
    }
    w->eTax_Rate->setEditText(QStringLiteral("0.1"));
    // Typed behind 0.1: the letter, the second point and the minus are dropped and the 5 is kept,
    // giving 0.15.
    QTest::keyClicks(w->eTax_Rate, QStringLiteral("a.-5"));
    EXPECT_EQ(w->eTax_Rate->currentText(), "0.15");
    // Unlocked first, so that the digit filter can be seen at work: of CG12x3 the digits 123
    // remain.
    w->eInDent_No->setReadOnly(false);
    w->eInDent_No->clear();
    QTest::keyClicks(w->eInDent_No, QStringLiteral("CG12x3"));
    EXPECT_EQ(w->eInDent_No->text(), "123");

    w->eSelf_No->setText(QStringLiteral("CG"));
    // Selected on purpose: on entering the field the selection must go, or the first key typed
    // would replace the prefix.
    w->eSelf_No->selectAll();
    w->eDeliver_Addr->setFocus();
    QTest::keyClick(w->eDeliver_Addr, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->eSelf_No);
    EXPECT_FALSE(w->eSelf_No->hasSelectedText());
    // Position 2 lies directly behind the two letters CG.
    EXPECT_EQ(w->eSelf_No->cursorPosition(), 2);
}

// "ACol.ini": widths saved for the shown columns, loaded by the next window; a missing file keeps
// the defaults.
TEST_F(InDentWindow, ColumnWidthsAreKeptInAColIni)
{
    // Read before the change, as the value that the last window must come back to.
    const int defaultWidth = grid()->columnWidth(w->col(LineRole::Num));
    grid()->setColumnWidth(w->col(LineRole::Num), 123);
    // Saving the widths asks first, so the Yes has to be ready before the click.
    msgs.answer(IDYES);
    w->NSetColWidthClick();
    EXPECT_EQ(msgs.last(), "列宽保存完毕！");
    const IniFile ini(w->ColumnWidthFile());
    EXPECT_EQ(ini.readString("InDent", "iNum"), "123");
    EXPECT_FALSE(ini.hasKey("InDent", "iBatch_No")) << "hidden columns are not written";
    // The widths are loaded while the window is constructed; it does not need to be shown.
    TInDent_F next;
    EXPECT_EQ(next.StringGrid1->columnWidth(next.col(LineRole::Num)), 123);
    // Removing the file gives the next window nothing to load, and it keeps the width of 123 from
    // reaching later tests.
    QFile::remove(w->ColumnWidthFile());
    TInDent_F fresh;
    EXPECT_EQ(fresh.StringGrid1->columnWidth(fresh.col(LineRole::Num)), defaultWidth);
}

TEST_F(InDentWindow, CopyPasteAndTheCloseQuestion)
{
    w->btnAddClick();
    fillValid();
    go(LineRole::Num, 1);
    w->NCopyToBoardClick();
    go(LineRole::Num, 2);
    w->NPasteClick();
    EXPECT_EQ(w->cell(LineRole::Num, 2), "4");
    // Cancel keeps the window open with its entry, and No closes it without storing. The window
    // object still exists after close(), so it can be asked for its visibility.
    msgs.answer(IDCANCEL);
    w->close();
    EXPECT_TRUE(w->isVisible());
    msgs.answer(IDNO);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(msgs.last(), "数据尚未保存，要保存吗？");
    EXPECT_EQ(text("select count(*) from aIndent"), "0");
}

// "取消" asks while the entry is unsaved: No keeps the lines, Yes gives them up.
TEST_F(InDentWindow, CancelAsksBeforeGivingUpTheEntry)
{
    w->btnAddClick();
    fillValid();
    // The question appears because the save button is enabled; with the button disabled,
    // cancelling asks nothing.
    msgs.answer(IDNO);
    w->btnCancelClick();
    EXPECT_EQ(msgs.last(), "确实要放弃当前录入的数据吗？");
    EXPECT_EQ(w->cell(LineRole::Num, 1), "4");
    EXPECT_TRUE(w->btnOK->isEnabled());
    msgs.answer(IDYES);
    w->btnCancelClick();
    // After Yes the lines are emptied and the button is disabled, the state in which no entry is
    // open.
    EXPECT_EQ(w->cell(LineRole::Num, 1), "");
    EXPECT_FALSE(w->btnOK->isEnabled());
}

// Line 110 of 120 fails: nothing stored, no number used, the input stays for another try.
TEST_F(InDentWindow, AFailedSaveKeepsTheInput)
{
    w->btnAddClick();
    w->eSupplierCom_ID->setText(QStringLiteral("0300001"));
    // One header row and 120 lines.
    grid()->setRowCount(121);
    // The price equals the row number. Lines with the same goods and warehouse would otherwise be
    // refused as duplicates before the save reached the database. The temporary byte array lives
    // until the call has ended, so its pointer stays valid for that long.
    for (int r = 1; r <= 120; ++r)
        line(r, r == 110 ? "0101000100000000" : "01010001", "阿莫西林", "1", "一号库", "1", QByteArray::number(r).constData());
    w->RecalcTotals();
    w->btnOKClick();
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(text("select count(*) from aIndent"), "0");
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(w->cell(LineRole::UnitPrice, 120), "120");
    // Correcting the one bad cell must be enough; the other 119 lines are still in the grid.
    w->setCell(LineRole::GoodsId, 110, "01010002");
    w->btnOKClick();
    // The first number of the day is still free, so the failed try has not used it up.
    EXPECT_EQ(w->LastSavedNo, "CG261214001");
    EXPECT_EQ(text("select count(*) from aIndent"), "120");
}

TEST_F(InDentWindow, SimpleModeFindsOrMakesSupplierAndGoods)
{
    // The mode is set before the window is created, which then hides the goods ID and offers an
    // edit for the supplier's name.
    SysPara.SysModel = 1;
    ASSERT_EQ(sqlrows::write(db, {"update aMaterial set Create_Addr=''"}), QString());
    w.reset(new TInDent_F);
    w->show();
    w->btnAddClick();
    EXPECT_TRUE(grid()->isColumnHidden(w->col(LineRole::GoodsId)));
    EXPECT_TRUE(w->mSupplier_Com->isVisible());
    w->mSupplier_Com->setText(QStringLiteral("新供应商"));
    w->setCell(LineRole::GoodsName, 1, QStringLiteral("阿莫西林"));
    w->setCell(LineRole::Pattern, 1, QStringLiteral("0.25g"));
    // No goods of this name exist yet, so saving must create them.
    line(2, "", "新药", "1", "一号库", "2", "9");
    w->setCell(LineRole::GoodsName, 1, QStringLiteral("阿莫西林"));
    w->setCell(LineRole::StoreId, 1, "1");
    w->setCell(LineRole::StoreName, 1, "一号库");
    w->setCell(LineRole::Num, 1, "1");
    w->RecalcTotals();
    w->btnOKClick();
    EXPECT_EQ(w->LastSavedNo, "CG261214001") << qPrintable(msgs.texts().join('\n'));
    EXPECT_EQ(texts("select a.Material_ID || ':' || m.Material_BigType || ':' || m.Material_TinyType from aIndent a "
                    "join aMaterial m on m.Material_ID=a.Material_ID order by a.RowNo"),
              QStringList({"01010001:01:01", text("select Material_ID from aMaterial where Material_Name='新药'") + ":50:01"}))
        << qPrintable(texts("select a.Material_ID || ':' || m.Material_BigType from aIndent a join aMaterial m on "
                            "m.Material_ID=a.Material_ID order by a.RowNo").join(' '));
    // The supplier is joined by ID and unit together, and the typed name must come back from the
    // newly made supplier.
    EXPECT_EQ(text("select s.SupplierCom_Name from aIndent a join cSupplierCom s on s.SupplierCom_ID=a.SupplierCom_ID "
                   "and s.ComUnit_ID=a.ComUnit_ID where a.RowNo=1"),
              "新供应商");
}

// An order of 12 lines saved through the window; "打印订单&P" previews the purchase order on A4
// landscape with its supplier, dates, number, ordering unit and sums; without the purchase-price
// right no price or amount prints.
TEST_F(InDentWindow, SavedOrderPrintsThePurchaseOrder)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    // This right decides whether prices and amounts print; the second half of the test repeats the
    // print without it.
    CurOperator.Power_P1 = true;
    SysPara.IndentPrnNo = QString();
    ASSERT_TRUE(d->click("btnAdd"));
    w->eSupplierCom_ID->setText(QStringLiteral("0300001"));
    w->eSupplierCom_Name->setText(QStringLiteral("华康医药"));
    w->eDeliver_Date->setDate(QDate(2026, 12, 24));
    // 12 lines need 13 rows with the header; one empty row is left at the end.
    if (grid()->rowCount() < 14)
        grid()->setRowCount(14);
    const char* ids[] = {"01010001", "01010002", "01010003"};
    const char* names[] = {"阿莫西林", "布洛芬", "维生素C"};
    // Goods repeat every three rows, but quantity and price both equal the row number. Repeated
    // goods therefore differ in price and are not taken for duplicates.
    for (int r = 1; r <= 12; ++r)
        line(r, ids[(r - 1) % 3], names[(r - 1) % 3], "1", "一号库", QByteArray::number(r).constData(),
             QByteArray::number(r).constData());
    w->RecalcTotals();
    ASSERT_TRUE(d->click("btnOK"));
    ASSERT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join('\n'));
    ASSERT_EQ(w->LastSavedNo, "CG261214001");
    EXPECT_EQ(text("select count(*) from aIndent where InDent_No='CG261214001'"), "12");

    ASSERT_TRUE(d->click("btnPrint"));
    ASSERT_EQ(ShownPreviews().size(), 1);
    // The layout behind the preview is examined directly, so the texts are compared as they were
    // placed on the page.
    const printing::TLayoutPrint* p = printing::LastLayout();
    ASSERT_NE(p, nullptr);
    const printing::TPreparedPages& pages = p->Report.Pages();
    EXPECT_EQ(p->Report.Def.Name, "QuickRepaIndent");
    EXPECT_TRUE(p->Report.Def.Page.Landscape);
    EXPECT_EQ(p->Report.Def.Page.WidthMm, 297);
    EXPECT_EQ(pages.text(1, "lTitel1"), "采购订单");
    EXPECT_EQ(pages.text(1, "lSupplierCom"), "供货单位：华康医药");
    EXPECT_EQ(pages.text(1, "lDeliver_Date"), "交货日期：" + TMVarsFormat::DateToText(QDate(2026, 12, 24)));
    EXPECT_EQ(pages.text(1, "lInDent_No"), "订单号：CG261214001");
    EXPECT_EQ(pages.text(1, "lComUnit_Name2"), "订货单位：总店");
    // The 12 lines fit on page 1, so the sums are expected there too.
    EXPECT_EQ(pages.texts(1, "QRDBText18").size(), 12);
    EXPECT_EQ(pages.texts(1, "QRDBText21").first(), "一号库");
    // The quantities 1 to 12 add up to 78, and the amounts 1 × 1 to 12 × 12 add up to 650.
    EXPECT_EQ(pages.text(1, "QRExpr6"), "78");
    EXPECT_EQ(pages.text(1, "QRExpr7"), "650.00");
    EXPECT_EQ(pages.texts(1, "QRDBText14").first(), "1.00");
    // Closed before the second print, so that the count of one preview below refers to the new
    // one.
    CloseShownPreviews();

    CurOperator.Power_P1 = false;
    ASSERT_TRUE(d->click("btnPrint"));
    ASSERT_EQ(ShownPreviews().size(), 1);
    // Fetched again, because the second print has its own layout.
    const printing::TPreparedPages& masked = printing::LastLayout()->Report.Pages();
    // The texts on the page are joined, so a single printed price or amount in any row would fail
    // the check.
    for (const char* amount : {"QRDBText14", "QRDBText16", "QRExpr7"})
        EXPECT_EQ(masked.texts(1, amount).join(QString()), QString()) << amount;
    // Quantities are not covered by the right and must still print.
    EXPECT_EQ(masked.text(1, "QRExpr6"), "78");
    CloseShownPreviews();
    // The operator's right and the print settings are shared with other tests, so both are put
    // back.
    CurOperator.Power_P1 = true;
    PrnInfor = TPrnInfor();
}

} // namespace PRADOMI_TEST_FILE

