// The quotation window offscreen on a real database: the main road, the business type's
// repricing, the grid's rules, the document discount, modifying and browsing through the
// reopener, the second instance and the close question.
#include "presales_fixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/formregistry.h"
#include "core/gbk.h"
#include "core/hooks/reports.h"
#include "core/linegrid.h"
#include "core/setup.h"
#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tmain_f.h"
#include "core/tmvars_forms.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include "presales/presalessave.h"
#include "presales/toutprice_f.h"
#include "shared/reopen/reopenpresales.h"
#include "support/fakeselbytype.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using presales::TOutPrice_F;
using shared::LineRole;

// Each test drives one quotation window. open() builds it and its driver, the test fills header
// and grid through go(), key() and line(), and TearDown closes whatever is still open. Settings a
// test changes in SysPara before open() are put back afterwards from the copy taken in SetUp.
class OutPriceWindow : public PresalesTest {
public:
    // The base fixture runs first because the copy of SysPara and the database update rest on its
    // work. Job_Price is set one below Retail_Price so that a wholesale price can be told from a
    // retail one: 10 against 9 for 01010001.
    void SetUp() override
    {
        PresalesTest::SetUp();
        saved = SysPara;
        CurOperator.Power_P2 = true;
        CurOperator.Power_P5 = true;
        ASSERT_EQ(sqlrows::write(db, {"update aMaterial set Job_Price = Retail_Price - 1"}), QString());
        WriteProgramFile(QStringLiteral("ClientType_ID.emd"), QStringLiteral("02\n01\n"));
        WriteProgramFile(QStringLiteral("Price_Name.emd"), QStringLiteral("李四\n王二\n"));
    }
    // The window goes before SysPara is restored and before the base fixture takes its setup down,
    // so nothing the window does while it is destroyed can overwrite the restored settings or miss
    // the database.
    void TearDown() override
    {
        close();
        SysPara = saved;
        PresalesTest::TearDown();
    }
    // The window comes from the registry by its class name, as a plain QWidget, hence the cast;
    // null would mean the name is unknown or stands for another class. The driver is built last
    // because it works on the shown window.
    void open()
    {
        w.reset(qobject_cast<TOutPrice_F*>(FormRegistry::create(QStringLiteral("TOutPrice_F"), nullptr)));
        ASSERT_NE(w, nullptr);
        w->show();
        d = std::make_unique<FormDriver>(w.get());
    }
    // Can be called with no window open, and TearDown calls it again after a test has done so. The
    // driver is dropped before the window it points to.
    void close()
    {
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        d.reset();
        w.reset();
    }
    QTableWidget* grid() const { return w->StringGrid1; }
    // Row 0 holds the column titles, so the first line of goods is row 1. The column is looked up
    // by role, which keeps the tests independent of the column order.
    void go(LineRole role, int row) { grid()->setCurrentCell(row, w->col(role)); }
    void key(int k) { QTest::keyClick(grid(), Qt::Key(k)); }
    // A priced line typed straight into the cells.
    void line(int row, const char* id, const char* name, const char* num, const char* price)
    {
        w->setCell(LineRole::GoodsId, row, QLatin1String(id));
        w->setCell(LineRole::GoodsName, row, QString::fromUtf8(name));
        w->setCell(LineRole::Num, row, QLatin1String(num));
        w->setCell(LineRole::RefPrice, row, QLatin1String(price));
        // The discount is applied after the price is in its cell. Totals are not computed here; a
        // test that reads them calls RecalcTotals itself.
        w->ApplyDefaultAgio(row);
    }

    TSysPara saved;
    std::unique_ptr<TOutPrice_F> w;
    // Declared after the window so that it is also destroyed before it, members being destroyed in
    // reverse order.
    std::unique_ptr<FormDriver> d;
};

TEST_F(OutPriceWindow, MainRoadEntersSavesAndStartsTheNext)
{
    SysPara.ScanBar = QStringLiteral("Y");
    // The rate 0.9 reaches every line below through the document discount. Def_Num 5 makes the
    // scanned line's quantity differ from the 1 that F2 gives, so the two ways of entry cannot be
    // confused.
    ASSERT_EQ(sqlrows::write(db, {"update aClient set Agio_Rate = 0.9, Leaguer_Card = 'VIP7' where Client_ID = '0100001'",
                                  "update aMaterial set Bar_No = '6901', Def_Num = 5 where Material_ID = '01010002'"}),
              QString());
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->ePrice_No->text(), "BJ261214001");
    EXPECT_EQ(w->ePrice_Date->date(), QDate(2026, 12, 14));
    EXPECT_EQ(w->eoBizType_ID->text(), "2");
    EXPECT_EQ(w->eClientType_ID->text(), "01");  // "02" read as "01"
    EXPECT_EQ(w->eClientType_Name->text(), "个人客户");
    EXPECT_EQ(w->ePrice_Name->text(), "李四");
    EXPECT_EQ(w->eTotalOut_Agio->text(), "1.0");
    EXPECT_EQ(GridCell(grid(), w->col(LineRole::RefPrice), 0), "零售价");
    // The member card finds the customer; its rate becomes the document discount.
    ASSERT_TRUE(d->type("eLeaguer_Card", QStringLiteral("VIP7")));
    EXPECT_EQ(w->eClient_ID2->text(), "0100001");
    EXPECT_EQ(w->eClient_Name->text(), "王五");
    EXPECT_EQ(w->eTotalOut_Agio->text(), "0.9");
    // Line 1 by F2: price by business type, quantity 1, the document's discount.
    go(LineRole::GoodsId, 1);
    // The key press runs inside the helper, which supplies the choice. The discount was taken from
    // the member card before this line, so 10.00 x 0.9 gives 9.00.
    ChoosingInPicker("Material_ID", "01010001", [&] { key(Qt::Key_F2); });
    EXPECT_EQ(w->cell(LineRole::GoodsName, 1), "阿莫西林");
    EXPECT_EQ(w->cell(LineRole::RefPrice, 1), "10.00");
    EXPECT_EQ(w->cell(LineRole::Num, 1), "1");
    EXPECT_EQ(w->cell(LineRole::Agio, 1), "0.9");
    EXPECT_EQ(w->cell(LineRole::UnitPrice, 1), "9.00");
    EXPECT_EQ(w->cell(LineRole::RemainNum, 1), "0");
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::Num));
    // Line 2 by bar code: Def_Num as quantity, the cursor on the next line's code.
    go(LineRole::BarNo, 2);
    // The digits and Enter go to the grid itself, as from a scanner. The price 8.00 at 0.9 becomes
    // 7.20, and five of them add 36.00 to the total.
    QTest::keyClicks(grid(), "6901");
    key(Qt::Key_Return);
    EXPECT_EQ(w->cell(LineRole::GoodsId, 2), "01010002");
    EXPECT_EQ(w->cell(LineRole::Num, 2), "5");
    EXPECT_EQ(w->cell(LineRole::RefPrice, 2), "8.00");
    EXPECT_EQ(grid()->currentRow(), 3);
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::BarNo));
    // Line 3 by category.
    FormRegistry::registerForm(QStringLiteral("TSelByType_F"), [](QWidget*) { return new FakeSelByType; });
    // The dialog's answer is prepared before the menu action is triggered, since the action does
    // not return until the modal dialog is done.
    d->whenModal<FakeSelByType>([](FakeSelByType* f) {
        f->ResultKind = 1;
        f->records = {QVariantMap{{"Material_ID", "01010003"}, {"Material_Name", QStringLiteral("维生素C")}}};
        f->accept();
    });
    EXPECT_EQ(w->NSelByType->text(), "按类别选择商品");
    w->NSelByType->trigger();
    // The registry is static and outlives this test, so the fake is taken out again as soon as it
    // has served.
    FormRegistry::registerForm(QStringLiteral("TSelByType_F"), nullptr);
    EXPECT_EQ(w->cell(LineRole::GoodsName, 3), "维生素C");
    EXPECT_EQ(w->cell(LineRole::UnitPrice, 3), "2.70");
    EXPECT_EQ(w->eSum_Amt->text(), "47.70");  // 9 + 5 x 7.20 + 2.70
    EXPECT_EQ(w->eNumSum->text(), "7");
    EXPECT_EQ(w->lSelID->text(), "共计：3 行");

    // Another workstation saves first: this one takes the next number inside its save.
    ASSERT_EQ(presales::SaveNewPresales(quotation(1)), "BJ261214001");
    // Moving the date to the 15th puts the save in that day's number series, so it gets
    // BJ261215001 although the preview said BJ261214001. List_No runs on across documents and
    // dates: the other quotation took 1, so these lines get 2 to 4 while RowNo starts at 1.
    w->ePrice_Date->setDate(QDate(2026, 12, 15));
    msgs.answer(IDYES);  // a date after the login date is asked about
    ASSERT_TRUE(d->click("btnOK"));
    EXPECT_EQ(msgs.texts(), QStringList{"报价日期 大于 系统日期2026-12-14，保存吗？"});
    EXPECT_EQ(w->LastSavedNo, "BJ261215001");
    // The document total 47.70 is stored on RowNo 1 and the other lines carry 0, so summing the
    // column over a document gives the total once.
    EXPECT_EQ(texts("select RowNo || ':' || List_No || ':' || Material_ID || ':' || cast(Price_Num as integer) || ':' || "
                    "cast(UnitPrice as numeric(9,2)) || ':' || cast(Sum_Amt as numeric(9,2)) || ':' || Input_Man "
                    "from aOutPrice where Price_No='BJ261215001' order by RowNo"),
              QStringList({"1:2:01010001:1:9.00:47.70:张三", "2:3:01010002:5:7.20:0.00:张三", "3:4:01010003:1:2.70:0.00:张三"}));
    // The next starts at once, keeping date, customer and business type.
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->ePrice_Date->date(), QDate(2026, 12, 15));
    EXPECT_EQ(w->eClient_ID2->text(), "0100001");
    EXPECT_EQ(w->eoBizType_ID->text(), "2");
    EXPECT_EQ(w->ePrice_No->text(), "BJ261215002");
    EXPECT_TRUE(w->cell(LineRole::GoodsId, 1).isEmpty());
    QStringList printed;
    // The stub takes the place of the report for this scope. The number it receives must be the
    // saved BJ261215001, not the BJ261215002 already shown for the next quotation.
    HookStub<void(const QString&, const QString&)> print(hooks::reports::PrintPriceList,
                                                         [&](const QString& sql, const QString& no) { printed << sql + "|" + no; });
    ASSERT_TRUE(d->click("btnOutPrice"));
    EXPECT_EQ(printed, QStringList{" select * from V_aOutPrice where 1=1 |BJ261215001"});
}

TEST_F(OutPriceWindow, HiddenClientGoesToTheWalkInCustomer)
{
    // Set before the window is created. Together they change what btnAdd fills in: business type 1
    // instead of 2, and the operator 张三 instead of 李四, the first name in Price_Name.emd.
    SysPara.HideClient = QStringLiteral("Y");
    SysPara.JobPriceSale = QStringLiteral("Y");
    SysPara.HandleManIsOpr = QStringLiteral("Y");
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    EXPECT_EQ(w->eClientType_ID->text(), "01");
    EXPECT_EQ(w->eClient_ID2->text(), "gr001");
    EXPECT_EQ(text("select count(*) from aClient where Client_ID='gr001'"), "1");
    EXPECT_EQ(w->eoBizType_ID->text(), "1");
    EXPECT_EQ(GridCell(grid(), w->col(LineRole::RefPrice), 0), "批发价");
    EXPECT_EQ(w->ePrice_Name->text(), "张三");
    EXPECT_FALSE(w->ePrice_Name->isEnabled());
    EXPECT_FALSE(w->eClient_ID2->isVisible());
}

TEST_F(OutPriceWindow, BusinessTypeChangesAskAndReprice)
{
    SysPara.ViewBizType = QStringLiteral("Y");
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    line(1, "01010001", "阿莫西林", "2", "10.00");
    line(2, "01010002", "布洛芬", "1", "8.00");
    w->RecalcTotals();
    struct Case {
        const char* to; int answer; const char* question; const char* price1; const char* title;
    } cases[] = {
        {"1", IDNO, "零售价将被自动更新为批发价，继续吗？", "10.00", "批发价"},  // No keeps the prices
        {"2", IDYES, "批发价将被自动更新为零售价，继续吗？", "10", "零售价"},
        {"1", IDYES, "零售价将被自动更新为批发价，继续吗？", "9", "批发价"},
        {"3", IDYES, "批发价将被自动更新为零售价，继续吗？", "10", "直销价"},
        {"4", IDYES, "", "10", "内部委托价"},  // between two other types: nothing asked
    };
    // The cases run in order, each starting from the type and prices the one before left. The
    // first goes from 2 to 1 and answers No: type and title change, the price stays 10.00. The
    // third makes the same change with Yes and gets 9, the Job_Price from SetUp.
    for (const Case& c : cases) {
        msgs.clear();
        if (c.answer)
            msgs.answer(c.answer);
        ChoosingInPicker("oBizType_ID", QLatin1String(c.to), [&] { w->eoBizType_IDBtnClick(); });
        EXPECT_EQ(w->eoBizType_ID->text(), c.to);
        EXPECT_EQ(msgs.last(), QString::fromUtf8(c.question)) << c.to;
        // Compared as numbers, because the cell may hold 10 or 10.00 for the same price.
        EXPECT_EQ(TMVarsFormat::SafeStrToFloat(w->cell(LineRole::RefPrice, 1)), QString::fromLatin1(c.price1).toDouble()) << c.to;
        EXPECT_EQ(GridCell(grid(), w->col(LineRole::RefPrice), 0), QString::fromUtf8(c.title));
    }
    // Prices summing to 0: nothing asked.
    w->setCell(LineRole::RefPrice, 1, "0");
    // A zero and an empty cell both count as 0 in the sum, so a change to type 1, which asked
    // above, now passes silently.
    w->setCell(LineRole::RefPrice, 2, "");
    msgs.clear();
    ChoosingInPicker("oBizType_ID", "1", [&] { w->eoBizType_IDBtnClick(); });
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST_F(OutPriceWindow, DocumentDiscountAndTheQuantityLimit)
{
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    line(1, "01010001", "阿莫西林", "3", "10.00");
    w->setCell(LineRole::Agio, 1, "0.88");
    // 10.00 x 0.88 gives 8.80, and three of them 26.4.
    ASSERT_TRUE(w->RecalcTotals());
    EXPECT_EQ(w->cell(LineRole::UnitPrice, 1), "8.80");
    EXPECT_EQ(w->cell(LineRole::Amt, 1), "26.4");
    // 设置 with 0, 1.2 and 0.8.
    for (const char* v : {"0", "1.2"}) {
        // Both values lie outside what is accepted: each brings one box, and the line keeps its
        // 0.88.
        msgs.clear();
        w->eTotalOut_Agio->setText(QLatin1String(v));
        w->ApplyTotalAgio();
        EXPECT_EQ(msgs.shown.size(), 1);
        EXPECT_EQ(w->cell(LineRole::Agio, 1), "0.88");
    }
    msgs.clear();
    msgs.answer(IDYES);
    w->eTotalOut_Agio->setText("0.8");
    w->ApplyTotalAgio();
    EXPECT_EQ(msgs.last(), "当前单据的所有折扣都将被设置为0.8，继续吗？");
    // The confirmed discount replaces the line's own 0.88: 10.00 x 0.8 gives 8.00, times 3 is
    // 24.00.
    EXPECT_EQ(w->cell(LineRole::UnitPrice, 1), "8.00");
    EXPECT_EQ(w->eSum_Amt->text(), "24.00");
    // A quantity beyond the limit: two boxes, the totals kept.
    msgs.clear();
    w->setCell(LineRole::Num, 1, "99999999999999");
    // The quantity is one digit longer than the limit. RecalcTotals reports the failure by
    // returning false and leaves the earlier total standing.
    EXPECT_FALSE(w->RecalcTotals());
    EXPECT_EQ(msgs.texts(), QStringList({"数字越界，数字不能大于9999999999999", "数量录入错误！"}));
    EXPECT_EQ(w->eSum_Amt->text(), "24.00");
}

TEST_F(OutPriceWindow, CacuAgioIsStoredOnClosing)
{
    SysPara.OutViewAgio = QStringLiteral("Y");
    SysPara.CacuAgio = QStringLiteral("N");
    open();
    auto* cb = w->findChild<QCheckBox*>(QStringLiteral("cbCacuAgio"));
    ASSERT_TRUE(cb && cb->isVisible());
    EXPECT_FALSE(cb->isChecked());
    cb->click();
    // The click changes the setting in memory at once; the stored row is read after the window has
    // closed, which is when it must be there.
    EXPECT_EQ(SysPara.CacuAgio, "Y");
    w->close();
    EXPECT_EQ(text("select Para_Name from sPaEx where Para_ID='CacuAgio'"), "Y");
}

TEST_F(OutPriceWindow, EnterChainAndGoNextRow)
{
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    line(1, "01010001", "阿莫西林", "2", "10.00");
    go(LineRole::Num, 1);
    key(Qt::Key_Return);  // priced: on to the next line's goods
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::GoodsId));
    line(2, "01010002", "布洛芬", "1", "");
    go(LineRole::Num, 2);
    key(Qt::Key_Return);  // no price: to the price
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::RefPrice));
    // Unlike the empty cell above, a typed 0 is enough for Enter to move on to the discount.
    w->setCell(LineRole::RefPrice, 2, "0");
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::Agio));
    key(Qt::Key_Return);  // a discount: the next line
    EXPECT_EQ(grid()->currentRow(), 3);
    // The last row grows the grid.
    grid()->setRowCount(4);
    // With four rows the last line is row 3, row 0 being the titles. Enter there must add row 4,
    // and Enter on the filled row 4 adds row 5, which makes six rows.
    line(3, "01010003", "维生素C", "1", "3");
    go(LineRole::Agio, 3);
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->currentRow(), 4);
    go(LineRole::Agio, 4);
    w->setCell(LineRole::Agio, 4, "1");
    w->setCell(LineRole::GoodsName, 4, "x");
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->rowCount(), 6);
    EXPECT_EQ(grid()->currentRow(), 5);
}

TEST_F(OutPriceWindow, ModifyAndBrowseThroughTheReopener)
{
    ASSERT_EQ(presales::SaveNewPresales(quotation(2)), "BJ261214001");
    // The stored operator and state are made different from what a new line gets, so the final
    // check can tell kept values from fresh ones.
    ASSERT_EQ(sqlrows::write(db, {"update aOutPrice set Input_Man='老王', Price_State='E'"}), QString());
    const QVariantMap row{{"Price_No", "BJ261214001"}, {"Price_Date", "2026-12-14"}, {"Price_State", "已出库"},
                          {"ClientType_ID", "01"}, {"Client_ID2", "0100001"}, {"Price_Name", "李四"},
                          {"Remark", "说明"}, {"oBizType_ID", "2"}, {"Input_Man", "张三"}};
    TOutPrice_F* shown = nullptr;
    QString caption;
    // The reopener shows its window through this runner, so the lambda plays the user while the
    // window is open. It serves both calls below and tells them apart by Mode; the former runner
    // is put back at the end.
    const auto previous = FormRegistry::setModalRunner([&](QWidget* window) {
        shown = qobject_cast<TOutPrice_F*>(window);
        caption = window->windowTitle();
        if (!shown)
            return 0;
        shown->show();
        EXPECT_EQ(shown->cell(LineRole::GoodsId, 2), "01010002");
        EXPECT_EQ(shown->cell(LineRole::LineKey, 1), "1");
        EXPECT_EQ(shown->ePrice_State->text(), "已出库");
        EXPECT_EQ(shown->eTotalOut_Agio->text(), "0.9");
        if (shown->Mode != u'E') {
            EXPECT_EQ(shown->eSum_Amt->text(), "56.70");
            EXPECT_FALSE(shown->CellSelectable(shown->col(LineRole::Num), 1));
            return 0;
        }
        EXPECT_EQ(shown->eSum_Amt->text(), "27.00");
        FormDriver fd(shown);
        // A saved line is not deleted; a new one is.
        shown->StringGrid1->setCurrentCell(1, shown->col(LineRole::Num));
        EXPECT_TRUE(fd.click("btnDelete"));
        EXPECT_EQ(msgs.last(), "已保存过，不能删除！（如需删除，可将其数量改为0）");
        // The goods of a saved line are locked while its quantity can still be changed; the line
        // added below is open for its goods code.
        EXPECT_FALSE(shown->CellSelectable(shown->col(LineRole::GoodsId), 1));
        shown->setCell(LineRole::Num, 1, "4");
        shown->StringGrid1->setCurrentCell(2, shown->col(LineRole::Agio));
        shown->GoNextRow();  // a line added after the saved ones
        EXPECT_TRUE(shown->CellSelectable(shown->col(LineRole::GoodsId), 3));
        shown->setCell(LineRole::GoodsId, 3, "01010003");
        shown->setCell(LineRole::GoodsName, 3, QStringLiteral("维生素C"));
        shown->setCell(LineRole::Num, 3, "1");
        shown->setCell(LineRole::RefPrice, 3, "3");
        shown->ApplyDefaultAgio(3);
        shown->RecalcTotals();
        EXPECT_TRUE(fd.click("btnOK"));
        EXPECT_FALSE(shown->isVisible());
        return 0;
    });
    // Cleared first, so that the true value checked afterwards can come from this save alone.
    DBVar->DocSaved = false;
    shared::ReopenOutPrice(shared::ReopenSource::fromRow(row), QLatin1Char('E'));
    EXPECT_EQ(caption, "修改报价单");
    EXPECT_TRUE(DBVar->DocSaved);
    EXPECT_EQ(texts("select RowNo || ':' || List_No || ':' || cast(Price_Num as integer) || ':' || "
                    "cast(Sum_Amt as numeric(9,2)) || ':' || Input_Man || ':' || Price_State from aOutPrice order by RowNo"),
              QStringList({"1:1:4:56.70:老王:E", "2:2:2:0.00:老王:E", "3:3:1:0.00:张三:I"}));
    shared::ReopenOutPrice(shared::ReopenSource::fromRow(row), QLatin1Char('0'));
    EXPECT_EQ(caption, "浏览报价单");
    FormRegistry::setModalRunner(previous);
}

TEST_F(OutPriceWindow, TheMenuOpensOneWindowOnANewQuotation)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    TMain_F main;
    main.RunCommand(QStringLiteral("NBU"));
    auto* first = qobject_cast<TOutPrice_F*>(main.MdiArea->subWindowList().value(0)->widget());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Mode, QLatin1Char('A'));
    EXPECT_EQ(first->ePrice_No->text(), "BJ261214001");
    // This code marks the window: had the second command started a new quotation, the cell would
    // be empty.
    first->setCell(LineRole::GoodsId, 1, QStringLiteral("01010001"));
    main.RunCommand(QStringLiteral("NBU"));  // shown again, the input kept
    ASSERT_EQ(main.MdiArea->subWindowList().size(), 1);
    EXPECT_EQ(first->cell(LineRole::GoodsId, 1), "01010001");
    EXPECT_TRUE(TMVarsForms::OpenForms.contains(QStringLiteral("OutPrice_F"), Qt::CaseInsensitive));
    first->btnOK->setEnabled(false);
    first->close();
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("OutPrice_F"), Qt::CaseInsensitive));
}

TEST_F(OutPriceWindow, ASecondInstanceLeavesTheMenuKeyAlone)
{
    // Stands for a first window already opened from the menu. The window under the name
    // OutPrice_F_1 must leave this entry when it closes, while the later one, which keeps its own
    // name, removes it.
    TMVarsForms::OpenForms = QStringList{"OutPrice_F"};
    open();
    w->setObjectName(QStringLiteral("OutPrice_F_1"));
    ASSERT_TRUE(d->click("btnAdd"));
    w->close();
    EXPECT_EQ(TMVarsForms::OpenForms, QStringList{"OutPrice_F"});
    close();
    open();
    w->close();
    EXPECT_TRUE(TMVarsForms::OpenForms.isEmpty());
}

TEST_F(OutPriceWindow, ColumnWidthsKeepNoKeyForHiddenColumns)
{
    open();
    msgs.answer(IDYES);
    w->NSetColWidthClick();
    EXPECT_EQ(msgs.last(), "列宽保存完毕！");
    QFile f(w->ColumnWidthFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString ini = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(ini.contains("[OutPrice]"));
    EXPECT_TRUE(ini.contains("iRetail_Price="));
    EXPECT_TRUE(ini.indexOf("iName=") < ini.indexOf("iUnit=") && ini.indexOf("iUnit=") < ini.indexOf("iPattern="));
    for (const char* hidden : {"iBar_No=", "iFitPrice=", "iCreate_Addr=", "iRow_Remark="})
        EXPECT_FALSE(ini.contains(QLatin1String(hidden))) << hidden;
}

TEST_F(OutPriceWindow, ClosingWithUnsavedInputAsks)
{
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    go(LineRole::Num, 1);
    line(1, "01010001", "阿莫西林", "2", "10.00");
    QTest::keyClicks(grid(), "3");
    msgs.answerBox3(0);
    msgs.answer(IDCANCEL);
    // Cancel makes the window refuse the close event, so close() returns false and the input stays
    // on screen. Answering No afterwards closes it without saving.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(msgs.last(), "数据尚未保存，要保存吗？");
    EXPECT_TRUE(w->isVisible());
    msgs.answer(IDNO);
    EXPECT_TRUE(w->close());
}

}  // namespace PRADOMI_TEST_FILE
