// The reservation window offscreen on a real database: opened from the menu on a new reservation
// (server date, warehouse, days, responsible person), goods from stock only, the stock column of
// the warehouse, the save, the days' range, and modifying and browsing through the reopener.
#include "hold_fixture.h"
#include "member_window.h"

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "core/formregistry.h"
#include "core/gbk.h"
#include "core/globals.h"
#include "core/linegrid.h"
#include "core/picker/tpopcode_f.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tmain_f.h"
#include "core/tmvars_forms.h"
#include "presales/presalessave.h"
#include "presales/tahold_f.h"
#include "presales/tpresalesqry_f.h"
#include "core/coderesult.h"
#include "core/grid/tquerymodel.h"
#include "shared/reopen/reopenpresales.h"
#include "support/fakeselbytype.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using presales::TaHold_F;
using shared::LineRole;

// Joins the reservation database with a window holder. Tests that call open() work on w and d;
// those that come through the menu or the reopener leave both null and deal with the window they
// are given.
class HoldWindow : public HoldTest, public MemberWindow<TaHold_F> {
public:
    void SetUp() override
    {
        // Runs before the parameters below are set, so the copy it takes does not contain them and
        // TearDown undoes them. The operator's rights are not in that copy; they are simply set
        // again for each test.
        HoldTest::SetUp();
        CurOperator.Power_P2 = true;
        CurOperator.Power_P5 = true;
        SysPara.MaxHold_Days = QStringLiteral("5");
        SysPara.DefHold_Days = QStringLiteral("3");
        SysPara.StoreNull = QStringLiteral("N");
        SysPara.PermitOut = QStringLiteral("N");
        // The program's list files, one entry a line. The first responsible person, 李四, is the one
        // a new reservation is expected to show.
        WriteProgramFile(QStringLiteral("ClientType_ID.emd"), QStringLiteral("01\n"));
        WriteProgramFile(QStringLiteral("Duty_Name.emd"), QStringLiteral("李四\n王二\n"));
    }
    void TearDown() override
    {
        // The window goes first, while the database and parameters it works with are still in
        // place. Nothing happens here when the test did not call open().
        close();
        HoldTest::TearDown();
    }
    // Row 0 of the grid holds the titles, so document lines count from 1. GridCell takes the
    // column before the row, the reverse of setCurrentCell.
    QString title(int column) const { return GridCell(grid(), column, 0); }
    // Taken from the clock, because a new reservation carries the server's date and not the
    // fixture's login date of 2026-12-14.
    static QString today(const char* format) { return QDate::currentDate().toString(QLatin1String(format)); }

};

// Follows one reservation from the menu through both goods pickers, the save and the query to a
// partial sale. Each stage uses what the one before it stored, so the order matters.
TEST_F(HoldWindow, MenuOpensANewReservationThatSavesFromStock)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    TMain_F main;
    main.show();
    main.RunCommand(QStringLiteral("NVD"));
    ASSERT_EQ(main.MdiArea->subWindowList().size(), 1);
    auto* h = qobject_cast<TaHold_F*>(main.MdiArea->subWindowList().value(0)->widget());
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(TMVarsForms::OpenForms.contains(QStringLiteral("aHold_F"), Qt::CaseInsensitive));
    EXPECT_EQ(h->Mode, QLatin1Char('A'));
    // The server's date, out of reach, and its number.
    EXPECT_EQ(h->eHold_Date->date(), QDate::currentDate());
    EXPECT_FALSE(h->eHold_Date->isEnabled());
    EXPECT_EQ(h->eHold_No->text(), "YL" + today("yyMMdd") + "001");
    EXPECT_EQ(h->eHold_State->text(), "未出库");
    EXPECT_EQ(h->eStorePos_ID->text(), "1");
    EXPECT_EQ(h->eStorePos_Name->text(), "主仓库");
    // The 3 is DefHold_Days and the 5 MaxHold_Days, both from SetUp.
    EXPECT_EQ(h->eHold_Days->value(), 3);
    EXPECT_EQ(h->eHold_Days->maximum(), 5);
    EXPECT_EQ(h->eDuty_Name->text(), "李四");
    EXPECT_EQ(h->focusWidget(), h->eClientType_ID);
    EXPECT_EQ(h->lSelID->text(), "有库存的商品才能进行预留！双击光标所在行选择商品");
    EXPECT_EQ(h->StringGrid1->columnCount(), 20);  // 19 and the lines' hidden warehouse
    EXPECT_TRUE(h->StringGrid1->isColumnHidden(presales::holdcol::Store));
    const QStringList titles{"库存数", "数量", "已出库数", "剩余数量", "备　注", "序号"};
    QStringList shown;
    for (int c : {presales::holdcol::Stock, presales::holdcol::Num, presales::holdcol::OutHNum, presales::holdcol::OddNum,
                  presales::holdcol::RowRemark, presales::holdcol::ListNo})
        shown << GridCell(h->StringGrid1, c, 0);
    EXPECT_EQ(shown, titles);
    EXPECT_FALSE(h->findChild<QPushButton*>(QStringLiteral("btnOutPrice")));

    h->eClient_ID2->setText(QStringLiteral("0100001"));
    // The goods picker offers goods in stock only, never a service item.
    FormDriver hd(h);
    // Starts at 0 so that a picker that does not open fails the check below, since the
    // expectations inside the handler would then not run at all.
    int offered = 0;
    // The handler has to be in place before F2 is pressed: the key press opens a modal window and
    // does not return until the handler has closed it.
    hd.whenModal<TPopCode_F>([&](TPopCode_F* pick) {
        EXPECT_FALSE(pick->LocateRow(QStringLiteral("Material_ID"), QStringLiteral("01010002")));  // no stock
        EXPECT_FALSE(pick->LocateRow(QStringLiteral("Material_ID"), QStringLiteral("FW001")));
        offered = pick->LocateRow(QStringLiteral("Material_ID"), QStringLiteral("01010001")) ? 1 : 0;
        pick->btnOKClick();
    });
    h->StringGrid1->setCurrentCell(1, presales::holdcol::GoodsId);
    QTest::keyClick(h->StringGrid1, Qt::Key_F2);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(h->cell(LineRole::GoodsName, 1), "阿莫西林");
    EXPECT_EQ(h->cell(LineRole::RemainNum, 1), "10");  // warehouse 1, not the 15 of both
    h->setCell(LineRole::Num, 1, QStringLiteral("6"));
    // The category picker cannot choose the service category.
    QString filter;
    // A fake takes the place of the category picker under its registered name, so the test can
    // read the filter it was given and choose what it returns. The null registration further down
    // removes it again.
    FormRegistry::registerForm(QStringLiteral("TSelByType_F"), [](QWidget*) { return new FakeSelByType; });
    hd.whenModal<FakeSelByType>([&](FakeSelByType* f) {
        filter = f->BigTypeFilter;
        f->ResultKind = 1;
        f->records = {QVariantMap{{"Material_ID", "01010003"}, {"Material_Name", QStringLiteral("维生素C")}}};
        f->accept();
    });
    h->StringGrid1->setCurrentCell(2, presales::holdcol::GoodsId);
    h->NSelByType->trigger();
    FormRegistry::registerForm(QStringLiteral("TSelByType_F"), nullptr);
    EXPECT_EQ(filter, " and MaterialBigType_ID<>'FW' ");
    EXPECT_EQ(h->cell(LineRole::GoodsName, 2), "维生素C");
    EXPECT_EQ(h->cell(LineRole::RemainNum, 2), "20");
    h->setCell(LineRole::Num, 2, QStringLiteral("2"));
    ASSERT_TRUE(h->RecalcTotals());
    EXPECT_EQ(h->eNumSum->text(), "8");
    EXPECT_EQ(h->eOdd_Sum->text(), "8");
    EXPECT_EQ(h->cell(LineRole::OddNum, 1), "6");

    // Today is after the login date: the date question is asked first.
    msgs.answer(IDYES);
    ASSERT_TRUE(hd.click("btnOK"));
    EXPECT_EQ(msgs.texts(), QStringList{"预留日期 大于 系统日期2026-12-14，保存吗？"});
    const QString no = "YL" + today("yyMMdd") + "001";
    EXPECT_EQ(h->LastSavedNo, no);
    // Each stored line is joined into one text: row, goods, quantity, state, delivered, days,
    // warehouse, amount, person, date. The casts drop the decimals that would upset a text
    // comparison. State N is what the window shows as 未出库.
    EXPECT_EQ(texts("select RowNo || ':' || Material_ID || ':' || cast(Hold_Num as integer) || ':' || Hold_State || ':' || "
                    "cast(OutH_Num as integer) || ':' || Hold_Days || ':' || StorePos_ID || ':' || cast(Sum_Amt as numeric(9,2)) || "
                    "':' || Duty_Name || ':' || cast(Hold_Date as date) from aHold order by RowNo"),
              QStringList({"1:01010001:6:N:0:3:1:66.00:李四:" + today("yyyy-MM-dd"),
                           "2:01010003:2:N:0:3:1:0.00:李四:" + today("yyyy-MM-dd")}));
    // The next one starts at once with the warehouse and customer kept.
    EXPECT_EQ(h->Mode, QLatin1Char('A'));
    EXPECT_EQ(h->eStorePos_ID->text(), "1");
    EXPECT_EQ(h->eClient_ID2->text(), "0100001");
    // 001 is now stored, so the next free number of the day is 002.
    EXPECT_EQ(h->eHold_No->text(), "YL" + today("yyMMdd") + "002");
    // A second 预留单 only brings the window forward.
    main.RunCommand(QStringLiteral("NVD"));
    EXPECT_EQ(main.MdiArea->subWindowList().size(), 1);
    // Disabling the button avoids the unsaved-input question. It is done by hand because this
    // window belongs to the main window and the fixture's close() does not reach it.
    h->btnOK->setEnabled(false);
    h->close();

    // The reservation query lists it and hands it over; a sale of 2 from it (the sales-out save's
    // statement) leaves it partly out.
    const auto listedState = [&] {
        // A new query window is made on each call so that the second call reads the state after
        // the sale. The lambda returns a value and so cannot use ASSERT; on failure it returns an
        // empty text, which fails the caller's comparison.
        std::unique_ptr<presales::TPresalesQry_F> q(
            qobject_cast<presales::TPresalesQry_F*>(FormRegistry::create(QStringLiteral("TaHoldQry_F"), nullptr)));
        EXPECT_NE(q, nullptr);
        // One row is expected although the reservation has two lines in aHold: the query lists
        // reservations, not their lines.
        if (!q || !q->RunQuery() || q->query()->rowCount() != 1)
            return QString();
        const QString state = q->query()->value(0, QStringLiteral("Hold_State")).toString().trimmed();
        const QString listed = q->query()->value(0, QStringLiteral("Hold_No")).toString().trimmed() + QLatin1Char(' ') + state;
        if (state == QStringLiteral("未出库")) {
            q->btnGetInfor->setVisible(true);
            // One empty slot is prepared for the hand-over to fill with the reservation number, so
            // an unchanged slot fails the check.
            CodeResult.crFields = QStringList{QString()};
            msgs.answer(IDYES);
            q->btnGetInforClick();
            EXPECT_EQ(CodeResult.crFields.value(0), no);
        }
        return listed;
    };
    EXPECT_EQ(listedState(), no + " 未出库");
    ASSERT_EQ(sqlrows::write(db, {"insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, Hold_No, Material_ID, PerOut_Num, "
                                  "PerOut_Date) values ('U1', 'CK1', 1, 1, '" + no + "', '01010001', 2, '2026-12-14')",
                                  "execute procedure P_UPDATEPAPERNOSTATE(4, 'A', 'U1', '" + no + "', 2, 1, '01010001', 'CK1')"})
                  .toStdString(),
              "");
    EXPECT_EQ(text("select cast(OutH_Num as integer) from aHold where RowNo=1"), "2");
    EXPECT_EQ(listedState(), no + " 部分出库");
}

// The warehouse box titles the stock column and re-reads it; with StoreNull a new reservation
// starts without one (stock of all warehouses).
TEST_F(HoldWindow, WarehouseChangeRetitlesAndRereadsTheStockColumn)
{
    SysPara.StoreNull = QStringLiteral("Y");
    open();
    // Opened by class name, the window does not yet hold a new reservation as it does from the
    // menu; the button starts one.
    ASSERT_TRUE(d->click("btnAdd"));
    EXPECT_EQ(w->eStorePos_ID->text(), "");
    w->setCell(LineRole::GoodsId, 1, QStringLiteral("01010001"));
    w->setCell(LineRole::GoodsName, 1, QStringLiteral("阿莫西林"));
    w->setCell(LineRole::GoodsId, 2, QStringLiteral("01010003"));
    w->setCell(LineRole::GoodsName, 2, QStringLiteral("维生素C"));
    // Without a warehouse the stock is 10 + 5 = 15 and 20 + 0 = 20. Warehouse 7 does not exist:
    // its name stays empty and its stock is 0, yet the title is that of a single warehouse. The
    // empty case comes again at the end to check the way back.
    const struct {
        const char* store;
        const char* name;
        const char* title;
        const char* stock1;
        const char* stock2;
    } cases[] = {
        {"", "", "总库存数", "15", "20"},
        {"2", "二号库", "库存数", "5", "0"},
        {"1", "主仓库", "库存数", "10", "20"},
        {"7", "", "库存数", "0", "0"},
        {"", "", "总库存数", "15", "20"},
    };
    for (const auto& c : cases) {
        // Setting a text equal to the present one raises no change signal, and the first case
        // would set an empty text on a box just seen to be empty.
        w->eStorePos_ID->setText(QStringLiteral("x"));  // every case a change
        w->eStorePos_ID->setText(QString::fromLatin1(c.store));
        EXPECT_EQ(w->eStorePos_Name->text(), QString::fromUtf8(c.name)) << c.store;
        EXPECT_EQ(title(presales::holdcol::Stock), QString::fromUtf8(c.title)) << c.store;
        EXPECT_EQ(w->cell(LineRole::RemainNum, 1), c.stock1) << c.store;
        EXPECT_EQ(w->cell(LineRole::RemainNum, 2), c.stock2) << c.store;
    }
    // Saving without a warehouse is refused on the box.
    w->setCell(LineRole::Num, 1, QStringLiteral("1"));
    w->setCell(LineRole::Num, 2, QStringLiteral("1"));
    w->eClient_ID2->setText(QStringLiteral("0100001"));
    ASSERT_TRUE(w->RecalcTotals());
    // The loop ended on the empty warehouse, which is what the save has to refuse. The answer is
    // meant for the date question, as today differs from the login date.
    msgs.answer(IDYES);
    ASSERT_TRUE(d->click("btnOK"));
    EXPECT_EQ(msgs.last(), "仓库不能为空！");
    // After the refusal the button stays usable, so the input can be corrected and saved again,
    // and no line has reached the table.
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(text("select count(*) from aHold"), "0");
}

// Days typed outside 1 to MaxHold_Days come back into the range when the box is left.
TEST_F(HoldWindow, DaysComeBackIntoTheirRangeOnLeavingTheBox)
{
    // Other values than those of SetUp, so the checks cannot pass on the fixture's 5 and 3. They
    // are set before the window is opened.
    SysPara.MaxHold_Days = QStringLiteral("4");
    SysPara.DefHold_Days = QStringLiteral("2");
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    EXPECT_EQ(w->eHold_Days->value(), 2);
    EXPECT_EQ(w->eHold_Days->maximum(), 4);
    // With a range of 1 to 4, 0 rises to 1, 9 falls to 4 and 3 stays as typed.
    for (const auto& [typed, kept] : {std::pair{"0", 1}, std::pair{"9", 4}, std::pair{"3", 3}}) {
        w->eHold_Days->setFocus();
        // The text goes into the spin box's inner edit because setValue would bring the number
        // into the range by itself, and the handling on leaving the box would not be tested.
        w->eHold_Days->findChild<QLineEdit*>()->setText(QString::fromLatin1(typed));
        // The event is sent directly, so the test does not depend on the offscreen platform moving
        // the focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w->eHold_Days, &out);
        EXPECT_EQ(w->eHold_Days->value(), kept) << typed;
        // The draft has to carry the corrected days too, as the text in its first extra column,
        // since the draft is what gets saved.
        EXPECT_EQ(w->Draft().extraCols.value(0).second, QString::number(kept)) << typed;
    }
}

// Enter walks the document discount, the number, the business type (while shown) and on to the
// first cell of the grid.
TEST_F(HoldWindow, EnterRunsFromTheDiscountThroughTheNumberToTheGrid)
{
    for (const char* viewBizType : {"Y", "N"}) {
        SCOPED_TRACE(viewBizType);
        SysPara.ViewBizType = QLatin1String(viewBizType);
        open();
        ASSERT_TRUE(d->click("btnAdd"));
        QTest::keyClick(w->eTotalOut_Agio, Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), w->eHold_No);
        grid()->setCurrentCell(3, w->col(LineRole::Num));
        QTest::keyClick(w->eHold_No, Qt::Key_Return);
        if (SysPara.ViewBizType == "Y") {
            EXPECT_EQ(w->focusWidget(), w->eoBizType_ID);
            // The box is entered with its whole text selected, so typing replaces the old type.
            EXPECT_EQ(w->eoBizType_ID->selectedText(), w->eoBizType_ID->text());
            QTest::keyClick(w->eoBizType_ID, Qt::Key_Return);
        }
        // The focus may rest on the grid itself or on a child inside it, such as a cell editor;
        // both count as having arrived.
        EXPECT_TRUE(w->focusWidget() == grid() || grid()->isAncestorOf(w->focusWidget()));
        EXPECT_EQ(grid()->currentRow(), 1);
        EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::GoodsId));
        // Needed before the next round: close() drops the driver before its window, while open()
        // alone would replace the window under the old driver.
        close();
    }
}

// The line menu's histories show the reservation's warehouse; without one, every warehouse.
TEST_F(HoldWindow, LineHistoriesAreThoseOfTheWarehouse)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    w->setCell(LineRole::GoodsId, 1, QStringLiteral("01010001"));
    w->setCell(LineRole::GoodsName, 1, QStringLiteral("阿莫西林"));
    // The two histories filter on different columns: OStorePos_ID for deliveries and StorePos_ID
    // for receipts.
    const struct {
        const char* store;
        const char* item;
        const char* title;
        const char* storeTerm;  // empty: no warehouse in the condition
    } cases[] = {
        {"2", "NOutHis", "01010001 阿莫西林 出库历史", " and OStorePos_ID='2' "},
        {"2", "NInHis", "01010001 阿莫西林 入库历史", " and StorePos_ID='2' "},
        {"1", "NOutHis", "01010001 阿莫西林 出库历史", " and OStorePos_ID='1' "},
        {"", "NOutHis", "01010001 阿莫西林 出库历史", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.store) + c.item);
        w->eStorePos_ID->setText(QString::fromLatin1(c.store));
        grid()->setCurrentCell(1, w->col(LineRole::GoodsName));
        QString title, sql;
        // Title and statement are copied out while the list is open, and it is then left without a
        // choice. If no list opens, both stay empty and the title check fails.
        d->whenModal<TPopCode_F>([&](TPopCode_F* p) {
            title = p->windowTitle();
            sql = p->BaseSql;
            p->reject();
        });
        w->findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        // The leading " and " keeps the receipts term from matching inside OStorePos_ID. The
        // opposite check leaves it out on purpose, so that it catches either column.
        if (*c.storeTerm)
            EXPECT_TRUE(sql.contains(QString::fromLatin1(c.storeTerm))) << sql.toStdString();
        else
            EXPECT_FALSE(sql.contains(QStringLiteral("StorePos_ID='"))) << sql.toStdString();
    }
}

// Modify through the reopener: the stored warehouse's stock, the held-out and remaining columns,
// the date out of reach, a quantity below what is out refused, the state recomputed on save;
// browse: nothing to type.
TEST_F(HoldWindow, ModifyAndBrowseThroughTheReopener)
{
    // Starts from a header without lines and adds one line of 8 at 10. The total has to be set by
    // hand to 80, since a draft of no lines comes with 0.00.
    presales::PresalesDraft h = hold(0);
    h.row(1).set(LineRole::GoodsId, "01010001").set(LineRole::GoodsName, "阿莫西林").set(LineRole::Num, "8")
        .set(LineRole::RefPrice, "10").set(LineRole::Agio, "1").set(LineRole::UnitPrice, "10");
    h.sumAmt = QStringLiteral("80");
    const QString no = presales::SaveNewPresales(h);
    ASSERT_EQ(no, "YL261214001");
    // Makes 5 of the 8 delivered. The aOutMemo row matters as well: the state is worked out again
    // on saving, and a reservation that no sales-out names would fall back to N.
    ASSERT_EQ(sqlrows::write(db, {"update aHold set OutH_Num=5, Hold_State='G', Input_Man='张三'",
                                  "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Hold_No) values ('U1', 1, 1, 'YL261214001')"}),
              QString());
    // Stands for the row of a query list. It holds header values alone, so the lines the window
    // shows must come from the database.
    const QVariantMap row{{"Hold_No", no},          {"Hold_Date", "2026-12-14"}, {"Hold_State", "部分出库"},
                          {"ClientType_ID", "01"},  {"Client_ID2", "0100001"},   {"Duty_Name", "李四"},
                          {"Remark", "说明"},       {"oBizType_ID", "2"},        {"StorePos_ID", "1"},
                          {"Hold_Days", "3"},       {"Input_Man", "张三"}};
    QString caption;
    // Replaces the way modal windows are run, so the checks happen inside ReopenHold. It serves
    // both calls below, and Mode tells modifying from browsing.
    const auto previous = FormRegistry::setModalRunner([&](QWidget* window) {
        auto* shown = qobject_cast<TaHold_F*>(window);
        caption = window->windowTitle();
        if (!shown)
            return 0;
        shown->show();
        EXPECT_EQ(shown->eHold_No->text(), no);
        EXPECT_EQ(shown->eHold_Date->date(), QDate(2026, 12, 14));
        EXPECT_FALSE(shown->eHold_Date->isEnabled());
        EXPECT_EQ(shown->eHold_Days->value(), 3);
        EXPECT_EQ(shown->eStorePos_Name->text(), "主仓库");
        EXPECT_EQ(GridCell(shown->StringGrid1, presales::holdcol::Stock, 0), "库存数");
        EXPECT_EQ(shown->cell(LineRole::RemainNum, 1), "10");
        EXPECT_EQ(shown->cell(LineRole::InINum, 1), "5");
        // Remaining is held less delivered: 8 - 5 = 3 when modifying, and 10 - 5 = 5 when browsing
        // what that modification saved.
        const QString odd = shown->Mode == u'E' ? "3" : "5";  // 8, then 10 held
        EXPECT_EQ(shown->cell(LineRole::OddNum, 1), odd);
        EXPECT_EQ(shown->eOutH_Sum->text(), "5");
        EXPECT_EQ(shown->eOdd_Sum->text(), odd);
        EXPECT_FALSE(shown->CellSelectable(presales::holdcol::OutHNum, 1));
        EXPECT_FALSE(shown->CellSelectable(presales::holdcol::OddNum, 1));
        if (shown->Mode != u'E') {
            // When browsing even the quantity cannot be selected, and the run ends here without
            // touching the document.
            EXPECT_FALSE(shown->CellSelectable(presales::holdcol::Num, 1));
            return 0;
        }
        EXPECT_TRUE(shown->CellSelectable(presales::holdcol::Num, 1));
        FormDriver fd(shown);
        // 4 is less than the 5 already delivered, so the save is refused and the window stays
        // open. The date equals the login date, so no date question comes up first.
        shown->setCell(LineRole::Num, 1, "4");
        shown->RecalcTotals();
        EXPECT_TRUE(fd.click("btnOK"));
        EXPECT_EQ(msgs.last(), "预留数量不能小于已出库数量！");
        EXPECT_TRUE(shown->isVisible());
        shown->setCell(LineRole::Num, 1, "10");
        shown->RecalcTotals();
        EXPECT_TRUE(fd.click("btnOK"));
        // A saved modification closes the window, unlike a new reservation, which goes straight on
        // to the next number.
        EXPECT_FALSE(shown->isVisible());
        return 0;
    });
    // Cleared first so that finding it true afterwards shows that this call saved the document.
    DBVar->DocSaved = false;
    shared::ReopenHold(shared::ReopenSource::fromRow(row), QLatin1Char('E'));
    EXPECT_EQ(caption, "修改预留单");
    EXPECT_TRUE(DBVar->DocSaved);
    // The new quantity gives 10 x 10 = 100 and the delivered 5 is untouched. As 5 is less than 10
    // and a sales-out exists, the state comes out as G again.
    EXPECT_EQ(texts("select cast(Hold_Num as integer) || ':' || cast(OutH_Num as integer) || ':' || Hold_State || ':' || "
                    "cast(Sum_Amt as integer) from aHold"),
              QStringList{"10:5:G:100"});
    shared::ReopenHold(shared::ReopenSource::fromRow(row), QLatin1Char('0'));
    EXPECT_EQ(caption, "浏览预留单");
    // The runner refers to local variables of this test, so it must not stay installed after the
    // test ends.
    FormRegistry::setModalRunner(previous);
}

// 预留数量 lists what the open reservations hold of the line's goods, by warehouse.
TEST_F(HoldWindow, TheHeldQuantityListShowsTheOpenReservations)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    // 4 reserved with 1 delivered leaves 3 still held, and 3 is the quantity the list is expected
    // to show.
    otherHold("YL0", "01010001", 4, 1, "G");
    otherHold("YL9", "01010001", 7, 0, "C");  // expired: holds nothing
    open();
    ASSERT_TRUE(d->click("btnAdd"));
    w->setCell(LineRole::GoodsId, 1, QStringLiteral("01010001"));
    w->setCell(LineRole::GoodsName, 1, QStringLiteral("阿莫西林"));
    grid()->setCurrentCell(1, presales::holdcol::Num);
    QStringList listed;
    d->whenModal<TPopCode_F>([&](TPopCode_F* pick) {
        listed << pick->windowTitle();
        // A quantity that is not found adds an empty text, so the list has three entries whenever
        // the picker opened, and a size other than 3 means that it did not.
        for (const char* v : {"3", "7"})
            listed << (pick->LocateRow(QStringLiteral("Hold_Num"), QLatin1String(v)) ? QLatin1String(v) : QString());
        pick->reject();
    });
    w->NHoldNum->trigger();
    ASSERT_EQ(listed.size(), 3);
    EXPECT_TRUE(listed[0].contains("预留数量")) << listed[0].toStdString();
    EXPECT_EQ(listed.mid(1), QStringList({"3", ""}));
}

// A reopened reservation shows prices, unit prices and amounts only with right P2 and the discount
// only with P5; its date stays out of reach in both modes.
TEST_F(HoldWindow, ReopenedColumnsFollowThePriceRights)
{
    presales::PresalesDraft h = hold(0);
    h.row(1).set(LineRole::GoodsId, "01010001").set(LineRole::GoodsName, "阿莫西林").set(LineRole::Num, "1");
    ASSERT_EQ(presales::SaveNewPresales(h), "YL261214001");
    const QVariantMap row{{"Hold_No", "YL261214001"}, {"ClientType_ID", "01"}, {"Client_ID2", "0100001"},
                          {"StorePos_ID", "1"},        {"Input_Man", CurOperator.Operator_Name}};
    // P2 governs the retail price, unit price and amount together, P5 the discount alone; each of
    // the last two cases withdraws one right.
    const struct {
        bool p2, p5;
        QList<bool> hidden;  // 零售单价, discount, 单价, 金额
    } cases[] = {
        {true, true, {false, false, false, false}},
        {false, true, {true, false, true, true}},
        {true, false, {false, true, false, false}},
    };
    for (const auto& c : cases) {
        // The rights are set before the window is built. They need no restoring, because SetUp
        // grants both again for the next test.
        CurOperator.Power_P2 = c.p2;
        CurOperator.Power_P5 = c.p5;
        QList<bool> hidden;
        bool dateEnabled = true;
        const auto previous = FormRegistry::setModalRunner([&](QWidget* window) {
            if (auto* shown = qobject_cast<TaHold_F*>(window)) {
                for (int col : {presales::holdcol::RetailPrice, presales::holdcol::Agio, presales::holdcol::UnitPrice,
                                presales::holdcol::Amt})
                    hidden << shown->StringGrid1->isColumnHidden(col);
                dateEnabled = shown->eHold_Date->isEnabled();
            }
            return 0;
        });
        for (QChar mode : {QLatin1Char('0'), QLatin1Char('E')}) {
            // The runner appends to the list, so without clearing it the second mode would end
            // with eight flags. The date flag starts as true so that a runner that does not meet
            // the window fails the check.
            hidden.clear();
            dateEnabled = true;
            shared::ReopenHold(shared::ReopenSource::fromRow(row), mode);
            EXPECT_EQ(hidden, c.hidden) << c.p2 << c.p5 << mode.toLatin1();
            EXPECT_FALSE(dateEnabled) << mode.toLatin1();
        }
        FormRegistry::setModalRunner(previous);
    }
}

}  // namespace PRADOMI_TEST_FILE
