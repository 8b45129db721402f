// The sales-out window's checks and look-up routes offscreen: a scanned line, a picked line, a
// refused shortage with its cell focused, the mended save with its catalogue prices.
#include "salesfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/formregistry.h"
#include "core/hooks/sales.h"
#include "core/linegrid.h"
#include "core/msghost.h"
#include "core/picker/tpopcode_f.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "sales/toutmemo_f.h"
#include "support/fakeselbytype.h"
#include "support/formdriver.h"
#include "support/globalsguard.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using sales::TOutMemo_F;
using namespace sales;

// Drives the real sales-out window offscreen: the main form opens it by command, keys and picker
// choices fill its grid, and OK or ValidateOutMemo runs the checks on what the cells hold. Tests
// then look at the messages, the focused cell and the saved rows. The customer display hook is
// replaced for the whole life of the window.
class OutChecksWindow : public SalesDb {
public:
    void SetUp() override
    {
        SalesDb::SetUp();
        // The operator is set before the window is made, so the window opens with that operator's
        // rights.
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.PermitOut = QStringLiteral("N");
        SysPara.ScanBar = QStringLiteral("Y");
        // G1 is ready to sell, with a bar code, the self-assigned number 71 and a retail price of
        // 10. G2 has retail price 0, so that a saved sale can fill it.
        ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
                         "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_Pattern, Use_Flag, Cost_Price, "
                         "Retail_Price, Bar_No, SelfDef_No, M_Abbr) values ('G1', '阿莫西林', '01', '0.25g', 'Y', 3.5, 10, '6901', "
                         "'71', 'AMXL')",
                         "update aClient set Code_Status = '使用' where Client_ID = 'C1'",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_Pattern, Use_Flag, Cost_Price, "
                         "Retail_Price, Bar_No, M_Abbr) values ('G2', '布洛芬', '01', '0.2g', 'Y', 6, 0, '6902', 'BLF')"}),
                  QString());
        // Does nothing when called. It is in place before the window opens, so no call can reach a
        // real display.
        display = std::make_unique<HookStub<void(const QString&, const QString&)>>(hooks::sales::ShowCustomerDisplay,
                                                                                 [](const QString&, const QString&) {});
        main = std::make_unique<TMain_F>();
        main->RunCommand(QStringLiteral("NBD"));
        // The window is fetched by its registered name, and the cast gives null if another type
        // was opened, which the assertion below catches.
        w = qobject_cast<TOutMemo_F*>(main->FindOpenForm(QStringLiteral("OutMemoNew_F")));
        ASSERT_NE(w, nullptr);
        msgs.clear();
    }
    void TearDown() override
    {
        // The window is reached through a guarded pointer, which is null if the window has already
        // gone.
        if (w)
            w->btnOK->setEnabled(false);
        // The forms go first and the hook stub after them, so a call made while they close still
        // meets the stub.
        main.reset();
        display.reset();
    }
    QTableWidget* grid() const { return w->StringGrid1; }
    // Lines count from 1, as grid rows do here: row 0 is not a line.
    QString cell(LineRole role, int row = 1) const { return w->cell(role, row); }
    void scan(int row, const char* code)
    {
        grid()->setCurrentCell(row, w->col(LineRole::BarNo));
        // A scanner behaves like a keyboard: it types the code into the current cell and ends with
        // Enter.
        QTest::keyClicks(grid(), QString::fromLatin1(code));
        QTest::keyClick(grid(), Qt::Key_Return);
    }

    std::unique_ptr<TMain_F> main;
    // Becomes null by itself when the window is destroyed, unlike a plain pointer.
    QPointer<TOutMemo_F> w;
    std::unique_ptr<HookStub<void(const QString&, const QString&)>> display;
};

TEST_F(OutChecksWindow, MainRoadScanPickRefuseMendSave)
{
    ASSERT_FALSE(grid()->isColumnHidden(w->col(LineRole::BarNo)));
    // The client is chosen first, through the same picker a user would see.
    ChoosingInPicker("Client_ID", "C1", [&] { w->eClient_ID2BtnClick(); });
    // One scan has to fill the whole line: goods, name, price, discount, store, stock and a
    // quantity of 1.
    scan(1, "6901");
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(cell(LineRole::GoodsId), "G1");
    EXPECT_EQ(cell(LineRole::GoodsName), "阿莫西林");
    EXPECT_EQ(cell(LineRole::PriceBefore), TMVarsFormat::FormatAmtPlain(10.0));
    EXPECT_EQ(cell(LineRole::Agio), "1.0");
    EXPECT_EQ(cell(LineRole::StoreId), "1");
    EXPECT_EQ(cell(LineRole::RemainNum), TMVarsFormat::FormatNum(9.0));
    EXPECT_EQ(cell(LineRole::Num), "1");
    // After a scan the cursor waits in the bar code column of the next line, so goods can be
    // scanned one after another without touching the grid.
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::BarNo));

    // Line 2 through the goods picker, more than its stock.
    grid()->setCurrentCell(2, w->col(LineRole::GoodsId));
    QTest::keyClicks(grid(), "G2");
    // Enter on the typed code opens the picker, so the choice is prepared around the key press.
    ChoosingInPicker("Material_ID", "G2", [&] { QTest::keyClick(grid(), Qt::Key_Return); });
    ASSERT_EQ(cell(LineRole::GoodsId, 2), "G2");
    w->setCell(LineRole::Num, 2, QStringLiteral("20"));
    w->setCell(LineRole::PriceBefore, 2, QStringLiteral("12"));
    // The cells were set from code, so the totals are worked out again before OK compares the
    // amounts.
    w->RecalcTotals(true);
    msgs.clear();
    w->btnOK->click();
    EXPECT_EQ(msgs.last(), "第2行，布洛芬 0.2g 库存不足，不能出库！");
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::Num));
    // A refusal must leave nothing behind in the database, and OK stays enabled so that the mended
    // document can be saved.
    EXPECT_EQ(count("select count(*) from aOutMemo"), 0);
    EXPECT_TRUE(w->btnOK->isEnabled());

    w->setCell(LineRole::Num, 2, QStringLiteral("2"));
    w->RecalcTotals(true);
    msgs.clear();
    w->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList());
    // One row per line: the two goods of the sale.
    EXPECT_EQ(count("select count(*) from aOutMemo where Client_ID2='C1'"), 2);
    // G2 had no retail price and takes the 12 it was sold at. G1 already had 10 and keeps it.
    EXPECT_EQ(TMVarsFormat::SafeStrToFloat(one("select Retail_Price from aMaterial where Material_ID='G2'")), 12);
    EXPECT_EQ(TMVarsFormat::SafeStrToFloat(one("select Retail_Price from aMaterial where Material_ID='G1'")), 10);
}

TEST_F(OutChecksWindow, ScanningTheLastRowAddsOneAndUnknownCodesChangeNothing)
{
    // Leaves a single line, so the next successful scan happens on the last row.
    grid()->setRowCount(2);
    scan(1, "999");
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(cell(LineRole::GoodsId), "");
    // An unknown code is neither reported nor removed: it stays in its cell, and the goods columns
    // stay empty.
    EXPECT_EQ(cell(LineRole::BarNo), "999");
    w->setCell(LineRole::BarNo, 1, QString());
    // The row count goes from 2 to 3, because the cursor needs a next line to move to.
    scan(1, "6901");
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(cell(LineRole::GoodsId), "G1");
}

TEST_F(OutChecksWindow, SelfAssignedNumbersCompleteOnAKeyRelease)
{
    SysPara.SelfNoOnScan = QStringLiteral("Y");
    grid()->setCurrentCell(1, w->col(LineRole::BarNo));
    // 7 alone is no complete number, so nothing happens yet. The following 1 makes 71, which is
    // G1's number, and the line is filled without Enter.
    QTest::keyClick(grid(), Qt::Key_7);
    EXPECT_EQ(cell(LineRole::GoodsId), "");
    QTest::keyClick(grid(), Qt::Key_1);
    EXPECT_EQ(cell(LineRole::GoodsId), "G1");
    EXPECT_EQ(grid()->currentRow(), 2);
    SysPara.SelfNoOnScan.clear();
}

TEST_F(OutChecksWindow, StoresTitlesAndLocating)
{
    scan(1, "6901");
    w->eStorePos_ID->setText(QString());
    // Without a store in the header the stock column shows the total over stores, and its title
    // says so. With a store it becomes that store's stock, and the lines take the store's name.
    w->RefreshLineStores();
    EXPECT_EQ(grid()->horizontalHeaderItem(w->col(LineRole::RemainNum))->text(), "总库存数");
    w->eStorePos_ID->setText(QStringLiteral("1"));
    w->RefreshLineStores();
    EXPECT_EQ(grid()->horizontalHeaderItem(w->col(LineRole::RemainNum))->text(), "库存数");
    EXPECT_EQ(cell(LineRole::StoreName), "一号库");

    grid()->setCurrentCell(1, w->col(LineRole::StoreName));
    w->eStorePos_ID->setText(QString());
    // The header store is empty at this point, so the store picked for the line can be seen
    // arriving there as well.
    ChoosingInPicker("StorePos_ID", "1", [&] { w->PickLineStore(); });
    EXPECT_EQ(w->eStorePos_ID->text(), "1") << "the line's store also becomes the header's";

    ChoosingInPicker("Material_ID", "G1", [&] { w->btnLoc->click(); });
    EXPECT_EQ(w->LastLocatedCode, "G1");
    // The located line is marked in the first column.
    EXPECT_TRUE(grid()->item(1, 0) && grid()->item(1, 0)->text().contains(QStringLiteral("●")));

    // 预留数量 of the grid menu browses the held quantities of the current line's goods.
    SysPara.ViewHold = QStringLiteral("Y");
    QString title;
    FormDriver p;
    grid()->setCurrentCell(1, w->col(LineRole::GoodsId));
    // The handler is set up before the menu item is triggered, because trigger() does not return
    // until the dialog has closed. The title is copied out while the dialog still exists.
    p.whenModal<TPopCode_F>(
        [&](TPopCode_F* pick) {
            title = pick->windowTitle();
            pick->reject();
        },
        3000);
    w->NHoldNum->trigger();
    EXPECT_TRUE(title.contains(QStringLiteral("预留数量"))) << title.toStdString() << msgs.texts().join(QLatin1Char('|')).toStdString();
    SysPara.ViewHold.clear();
}

TEST_F(OutChecksWindow, RoutesStopWithoutTheirStoreOrClient)
{
    grid()->setCurrentCell(1, w->col(LineRole::GoodsId));
    w->eStorePos_ID->setText(QString());
    // Looking for stock needs a store, and the route stops with a message before any picker opens.
    w->PickGoodsLot(QString(), -1);
    EXPECT_EQ(msgs.last(), "请先选择仓库");
    w->eStorePos_ID->setText(QStringLiteral("1"));
    w->eClient_ID2->clear();
    // The store is given now, so it is the missing client that stops the look-up of earlier sales.
    w->PickEarlierSaleLine(QString(), -1);
    EXPECT_EQ(msgs.last(), "请先选择客户");
    EXPECT_EQ(cell(LineRole::GoodsId), "");
}

TEST_F(OutChecksWindow, AServiceItemTakesOneAndTheServiceStore)
{
    ASSERT_EQ(write({"insert into aMaterial (Material_ID, Material_Name, Material_BigType, Use_Flag, Retail_Price) "
                     "values ('FW01', '安装费', 'FW', 'Y', 30)"}),
              QString());
    // Done on two lines so that the second one has to reuse the service store. The count after the
    // loop is still 1.
    for (int row : {1, 2}) {
        grid()->setCurrentCell(row, w->col(LineRole::GoodsId));
        ChoosingInPicker("Material_ID", "FW01", [&] { w->NSelFW->trigger(); });
        EXPECT_EQ(cell(LineRole::GoodsId, row), "FW01");
        EXPECT_EQ(cell(LineRole::Num, row), "1");
        EXPECT_EQ(TMVarsFormat::SafeStrToFloat(cell(LineRole::PriceBefore, row)), 30);
        // Service items have no stock of their own and are booked to store -1, which is created
        // when first needed.
        EXPECT_EQ(cell(LineRole::StoreId, row), "-1");
        EXPECT_EQ(cell(LineRole::StoreName, row), "服务仓库");
    }
    EXPECT_EQ(count("select count(*) from aStorePos where ComUnit_ID='01' and StorePos_Name='服务仓库'"), 1);
}

// The split payments are checked through the window: the first line must name a method, their sum
// may not pass the received amount; the failing cell is focused and the empty amount becomes "0".
TEST_F(OutChecksWindow, SplitPaymentsAreCheckedThroughTheWindow)
{
    ChoosingInPicker("Client_ID", "C1", [&] { w->eClient_ID2BtnClick(); });
    scan(1, "6901");
    // The limit the split payments are measured against.
    w->eOReal_Amt->setText(QStringLiteral("10"));
    w->cbOtherAmtMode->setChecked(true);
    QTableWidget* pay = w->StringGridAmtMode;
    ASSERT_TRUE(pay->isVisibleTo(w));
    EXPECT_TRUE(pay->isColumnHidden(2)) << "the method's ID is not shown";
    // Two payment lines, the expected message and the cell that must get the cursor. The second
    // case adds 6 + 5 = 11 against 10 received; the third has a remark of 101 letters where 100
    // are allowed.
    struct Case {
        QStringList row1, row2;  // name, ID, amount, remark
        QString message;
        int row, col;
    } cases[] = {
        {{"", "", "", ""}, {"", "", "", ""}, "第一行必须输入！", 1, 1},
        {{"现金", "1", "6", ""},
         {"刷卡", "2", "5", ""},
         "其它付款方式的实收总额(" + TMVarsFormat::FormatAmtPlain(11.0) + ")不能大于整个单据的实收总额(" + TMVarsFormat::FormatAmtPlain(10.0) + ")！",
         2,
         3},
        {{"现金", "1", "", QString(101, QLatin1Char('x'))}, {"", "", "", ""}, "备注超长，最长100位！", 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Grid columns 1 to 4 hold list entries 0 to 3. SetGridCell takes the column before the
        // row.
        for (int col = 1; col <= 4; ++col) {
            SetGridCell(pay, col, 1, c.row1.value(col - 1));
            SetGridCell(pay, col, 2, c.row2.value(col - 1));
        }
        msgs.clear();
        // True means that the document was refused.
        EXPECT_TRUE(w->ValidateOutMemo());
        EXPECT_EQ(msgs.last(), c.message);
        // focusWidget() names the child that last asked for the focus, which also works when the
        // offscreen window is not the active one.
        EXPECT_EQ(w->focusWidget(), pay);
        EXPECT_EQ(pay->currentRow(), c.row);
        EXPECT_EQ(pay->currentColumn(), c.col);
    }
    // Left by the last case, whose amount was empty: it is filled in although the remark was
    // refused.
    EXPECT_EQ(pay->item(1, 3)->text(), "0") << "an empty amount is written as 0";
    // With a short remark the same payment line passes, and OK stores it with its method and
    // remark.
    SetGridCell(pay, 4, 1, QStringLiteral("备注"));
    msgs.clear();
    w->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(count("select count(*) from aOtherAmtMode where ComUnit_ID='01' and AmtMode_ID=1 and Remark='备注'"), 1);
}

TEST_F(OutChecksWindow, TheAuditStateAndTheRepairOrderAreFocused)
{
    SysPara.NeedAudit = QStringLiteral("Y");
    ChoosingInPicker("Client_ID", "C1", [&] { w->eClient_ID2BtnClick(); });
    scan(1, "6901");
    // No audit state chosen, which has to be told apart from the first entry at index 0.
    w->eAudit_State->setCurrentIndex(-1);
    EXPECT_TRUE(w->ValidateOutMemo());
    EXPECT_EQ(msgs.last(), "请设置审核状态！");
    EXPECT_EQ(w->focusWidget(), w->eAudit_State);

    // The repair edition's order number, still reading its prompt, is refused when not answered Yes.
    GlobalsGuard keep;
    SysPara.EditionNo = '4';
    // A second window made without the main form, after the edition has changed, so its set-up and
    // the Add step are called by hand.
    TOutMemo_F f;
    f.SetupOutMemoGrid();
    f.btnAddClick();
    ASSERT_TRUE(f.pCar->isVisibleTo(&f));
    f.eFix_No->setText(QStringLiteral("12"));
    msgs.clear();
    // Order number 12 is not known, so the user is asked. Answering No refuses the document and
    // puts the cursor on the number.
    msgs.answer(IDNO);
    EXPECT_TRUE(f.ValidateOutMemo());
    EXPECT_EQ(msgs.last(), "报修单号不存在或不正确，继续保存吗？");
    EXPECT_EQ(f.focusWidget(), f.eFix_No);
    f.btnOK->setEnabled(false);
}

// 按类别选择: one goods (1), every listed goods (0) or the ticked ones (3), above a filled line in
// the dialog's order; on an empty line the last goods fills it and a line is added at the end.
TEST_F(OutChecksWindow, GoodsByCategoryInTheirThreeWays)
{
    // The dialog is created through the registry by name, so registering a factory under that name
    // puts the fake in its place. The entry is taken out again at the end.
    FormRegistry::registerForm(QStringLiteral("TSelByType_F"), [](QWidget*) { return new FakeSelByType; });
    const auto rec = [](const char* id, const char* name) {
        return QVariant(QVariantMap{{"Material_ID", id}, {"Material_Name", QString::fromUtf8(name)}});
    };
    struct Case {
        int kind;
        int at;              // the current row
        QStringList names;   // rows 1.. after the choice
        int addedRows;
    } cases[] = {
        {1, 2, {"已有", "阿莫西林", "其后"}, 1},
        {0, 2, {"已有", "阿莫西林", "布洛芬", "其后"}, 2},
        {3, 2, {"已有", "阿莫西林", "布洛芬", "其后"}, 2},
        {0, 3, {"已有", "其后", "阿莫西林", "布洛芬"}, 2},  // one line added at the end, one inserted
        {-1, 2, {"已有", "其后"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Blanks all lines but keeps their number, since one grid row is not a line. The row count
        // below is taken after this, so growth is measured per case.
        w->WriteLines(shared::DocLines(grid()->rowCount() - 1));
        w->setCell(LineRole::GoodsName, 1, QStringLiteral("已有"));
        w->setCell(LineRole::GoodsName, 2, QStringLiteral("其后"));
        grid()->setCurrentCell(c.at, w->col(LineRole::GoodsId));
        const int rows = grid()->rowCount();
        FormDriver d;
        d.whenModal<FakeSelByType>([&](FakeSelByType* f) {
            f->ResultKind = c.kind;
            // Kind 1 brings a single goods, the other kinds bring two.
            f->records = c.kind == 1 ? QVariantList{rec("G1", "阿莫西林")} : QVariantList{rec("G1", "阿莫西林"), rec("G2", "布洛芬")};
            f->accept();
        });
        w->NSelByType->trigger();
        QStringList names;
        for (int r = 1; r <= c.names.size(); ++r)
            names << cell(LineRole::GoodsName, r);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(grid()->rowCount(), rows + c.addedRows);
        if (c.kind >= 0) {
            // The list counts from 0 and the grid's lines from 1.
            const int first = c.names.indexOf(QStringLiteral("阿莫西林")) + 1;
            // Goods chosen this way are completed like a scanned line: code, a quantity of 1, the
            // catalogue price and the stock.
            EXPECT_EQ(cell(LineRole::GoodsId, first), "G1");
            EXPECT_EQ(cell(LineRole::Num, first), "1");
            EXPECT_EQ(cell(LineRole::PriceBefore, first), TMVarsFormat::FormatAmtPlain(10.0));
            EXPECT_EQ(cell(LineRole::RemainNum, first), TMVarsFormat::FormatNum(9.0));
        }
    }
    FormRegistry::registerForm(QStringLiteral("TSelByType_F"), nullptr);
}

TEST_F(OutChecksWindow, BatchModeWarnsOfGoodsWithoutABatch)
{
    ASSERT_EQ(write({"insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Retail_Price, Bar_No) "
                     "values ('G5', '维生素', '01', 'Y', 8, '6905')"}),
              QString());
    // A lot with an empty batch number: G5 is in stock, but batch mode has nothing to offer for
    // it.
    addLot(5, "RK5", "G5", 3, "2008-01-05", "", 2);
    SysPara.OutArith = QStringLiteral("B");
    // The grid is set up again because the batch column appears only in batch mode, which was
    // switched on after the window had opened.
    w->SetupOutMemoGrid();
    ASSERT_FALSE(grid()->isColumnHidden(w->col(LineRole::BatchNo)));
    scan(1, "6905");
    EXPECT_EQ(msgs.last(), "维生素(G5)无批号(在当前仓库或客户下)！");
    EXPECT_EQ(cell(LineRole::GoodsId), "") << "the goods columns are not written";
    msgs.clear();
    w->setCell(LineRole::BarNo, 1, QString());
    scan(1, "6901");
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(cell(LineRole::GoodsId), "G1");
    // G1 has more than one batch, and either is accepted.
    EXPECT_TRUE(cell(LineRole::BatchNo) == "PA" || cell(LineRole::BatchNo) == "PB") << cell(LineRole::BatchNo).toStdString();
}

// A return line taken from an earlier sale to the client keeps today's catalogue price and
// remembers the sale's number.
TEST_F(OutChecksWindow, AReturnLineFromAnEarlierSale)
{
    // The earlier sale was made at 7 while the catalogue says 10, so the price in the return line
    // shows which of them was used.
    ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Client_ID2, Material_ID, "
                     "PerOut_Num, OStorePos_ID, Out_UnitPrice, Retail_Price, oBillType_ID, Batch_No) values ('01', 50, "
                     "'XS080301-001', 1, '2008-03-01', 'C1', 'G1', 2, 1, 7, 7, '1', 'PA')"}),
              QString());
    // Opens the window for returns, a second TOutMemo_F next to the first, with its own OutKind.
    main->RunCommand(QStringLiteral("NBI"));
    auto* r = qobject_cast<TOutMemo_F*>(main->FindOpenForm(QStringLiteral("OutMemoDel_F")));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->OutKind, QLatin1Char('Y'));
    ChoosingInPicker("Client_ID", "C1", [&] { r->eClient_ID2BtnClick(); });
    // Client and store are both set before the look-up, which stops with a message without them.
    r->eStorePos_ID->setText(QStringLiteral("1"));
    r->StringGrid1->setCurrentCell(1, w->col(LineRole::GoodsId));
    ChoosingInPicker("OutBase_No", "XS080301-001", [&] { r->PickEarlierSaleLine(QString(), -1); });
    EXPECT_EQ(r->ReturnSourceNo, "XS080301-001");
    EXPECT_EQ(r->cell(LineRole::GoodsId, 1), "G1");
    EXPECT_EQ(r->cell(LineRole::BatchNo, 1), "PA");
    EXPECT_EQ(r->cell(LineRole::PriceBefore, 1), TMVarsFormat::FormatAmtPlain(10.0)) << "the catalogue price, not the sale's";
    // One piece to begin with, negative because it comes back, and not the 2 of the earlier sale.
    EXPECT_EQ(r->cell(LineRole::Num, 1), "-1");
    r->btnOK->setEnabled(false);
}

// The grid menu's browse items open their lists for the current line's goods.
TEST_F(OutChecksWindow, TheGridMenusBrowseItems)
{
    scan(1, "6901");
    grid()->setCurrentCell(1, w->col(LineRole::GoodsId));
    for (const auto& [item, title] : {std::pair{"NRemainNum", "最新库存"}, std::pair{"NInHis", "入库历史"},
                                      std::pair{"NOutHis", "出库历史"}}) {
        SCOPED_TRACE(item);
        // Menu items are found by object name, so renaming an action breaks this test at the
        // assertion below.
        auto* a = w->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr);
        const QString seen = CaptionOfListOpenedBy([a = a] { a->trigger(); });
        EXPECT_TRUE(seen.contains(QString::fromUtf8(title))) << seen.toStdString() << msgs.texts().join(QLatin1Char('|')).toStdString();
    }
}

}  // namespace PRADOMI_TEST_FILE
