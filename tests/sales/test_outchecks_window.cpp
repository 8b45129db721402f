// The sales-out window's checks and look-up routes offscreen: a scanned line, a picked line, a
// refused shortage with its cell focused, the mended save with its catalogue prices.
#include "salesfixture.h"

#include <QAction>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/hooks/sales.h"
#include "core/picker/tpopcode_f.h"
#include "core/tmain_f.h"
#include "sales/toutmemo_f.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using sales::TOutMemo_F;
using namespace sales;

class OutChecksWindow : public SalesDb {
public:
    void SetUp() override
    {
        SalesDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.PermitOut = QStringLiteral("N");
        SysPara.ScanBar = QStringLiteral("Y");
        ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
                         "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_Pattern, Use_Flag, Cost_Price, "
                         "Retail_Price, Bar_No, SelfDef_No, M_Abbr) values ('G1', '阿莫西林', '01', '0.25g', 'Y', 3.5, 10, '6901', "
                         "'71', 'AMXL')",
                         "update aClient set Code_Status = '使用' where Client_ID = 'C1'",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_Pattern, Use_Flag, Cost_Price, "
                         "Retail_Price, Bar_No, M_Abbr) values ('G2', '布洛芬', '01', '0.2g', 'Y', 6, 0, '6902', 'BLF')"}),
                  QString());
        display = std::make_unique<HookStub<void(const QString&, const QString&)>>(hooks::sales::ShowCustomerDisplay,
                                                                                 [](const QString&, const QString&) {});
        main = std::make_unique<TMain_F>();
        main->RunCommand(QStringLiteral("NBD"));
        w = qobject_cast<TOutMemo_F*>(main->FindOpenForm(QStringLiteral("OutMemoNew_F")));
        ASSERT_NE(w, nullptr);
        msgs.clear();
    }
    void TearDown() override
    {
        if (w)
            w->btnOK->setEnabled(false);
        main.reset();
        display.reset();
    }
    QTableWidget* grid() const { return w->StringGrid1; }
    QString cell(int col, int row = 1) const { return w->cellAt(col, row); }
    void scan(int row, const char* code)
    {
        grid()->setCurrentCell(row, colBarNo);
        QTest::keyClicks(grid(), QString::fromLatin1(code));
        QTest::keyClick(grid(), Qt::Key_Return);
    }

    std::unique_ptr<TMain_F> main;
    QPointer<TOutMemo_F> w;
    std::unique_ptr<HookStub<void(const QString&, const QString&)>> display;
};

TEST_F(OutChecksWindow, MainRoadScanPickRefuseMendSave)
{
    ASSERT_FALSE(grid()->isColumnHidden(colBarNo));
    ChoosingInPicker("Client_ID", "C1", [&] { w->eClient_ID2BtnClick(); });
    scan(1, "6901");
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(cell(colGoods), "G1");
    EXPECT_EQ(cell(colName), "阿莫西林");
    EXPECT_EQ(cell(colRetailPrice), MVars->FormatAmtPlain(10.0));
    EXPECT_EQ(cell(colAgio), "1.0");
    EXPECT_EQ(cell(colStore), "1");
    EXPECT_EQ(cell(colStock), MVars->FormatNum(9.0));
    EXPECT_EQ(cell(colNum), "1");
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), int(colBarNo));

    // Line 2 through the goods picker, more than its stock.
    grid()->setCurrentCell(2, colGoods);
    QTest::keyClicks(grid(), "G2");
    ChoosingInPicker("Material_ID", "G2", [&] { QTest::keyClick(grid(), Qt::Key_Return); });
    ASSERT_EQ(cell(colGoods, 2), "G2");
    w->setCellAt(colNum, 2, QStringLiteral("20"));
    w->setCellAt(colRetailPrice, 2, QStringLiteral("12"));
    w->RecalcTotals(true);
    msgs.clear();
    w->btnOK->click();
    EXPECT_EQ(msgs.last(), "第2行，布洛芬 0.2g 库存不足，不能出库！");
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), int(colNum));
    EXPECT_EQ(count("select count(*) from aOutMemo"), 0);
    EXPECT_TRUE(w->btnOK->isEnabled());

    w->setCellAt(colNum, 2, QStringLiteral("2"));
    w->RecalcTotals(true);
    msgs.clear();
    w->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(count("select count(*) from aOutMemo where Client_ID2='C1'"), 2);
    EXPECT_EQ(TMVars::SafeStrToFloat(one("select Retail_Price from aMaterial where Material_ID='G2'")), 12);
    EXPECT_EQ(TMVars::SafeStrToFloat(one("select Retail_Price from aMaterial where Material_ID='G1'")), 10);
}

TEST_F(OutChecksWindow, ScanningTheLastRowAddsOneAndUnknownCodesChangeNothing)
{
    grid()->setRowCount(2);
    scan(1, "999");
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(cell(colGoods), "");
    EXPECT_EQ(cell(colBarNo), "999");
    w->setCellAt(colBarNo, 1, QString());
    scan(1, "6901");
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(cell(colGoods), "G1");
}

TEST_F(OutChecksWindow, SelfAssignedNumbersCompleteOnAKeyRelease)
{
    SysPara.SelfNoOnScan = QStringLiteral("Y");
    grid()->setCurrentCell(1, colBarNo);
    QTest::keyClick(grid(), Qt::Key_7);
    EXPECT_EQ(cell(colGoods), "");
    QTest::keyClick(grid(), Qt::Key_1);
    EXPECT_EQ(cell(colGoods), "G1");
    EXPECT_EQ(grid()->currentRow(), 2);
    SysPara.SelfNoOnScan.clear();
}

TEST_F(OutChecksWindow, StoresTitlesAndLocating)
{
    scan(1, "6901");
    w->eStorePos_ID->setText(QString());
    w->RefreshLineStores();
    EXPECT_EQ(grid()->horizontalHeaderItem(colStock)->text(), "总库存数");
    w->eStorePos_ID->setText(QStringLiteral("1"));
    w->RefreshLineStores();
    EXPECT_EQ(grid()->horizontalHeaderItem(colStock)->text(), "库存数");
    EXPECT_EQ(cell(colStoreName), "一号库");

    grid()->setCurrentCell(1, colStoreName);
    w->eStorePos_ID->setText(QString());
    ChoosingInPicker("StorePos_ID", "1", [&] { w->PickLineStore(); });
    EXPECT_EQ(w->eStorePos_ID->text(), "1") << "the line's store also becomes the header's";

    ChoosingInPicker("Material_ID", "G1", [&] { w->btnLoc->click(); });
    EXPECT_EQ(w->LastLocatedCode, "G1");
    EXPECT_TRUE(grid()->item(1, 0) && grid()->item(1, 0)->text().contains(QStringLiteral("●")));

    // 预留数量 of the grid menu browses the held quantities of the current line's goods.
    SysPara.ViewHold = QStringLiteral("Y");
    QString title;
    FormDriver p;
    grid()->setCurrentCell(1, colGoods);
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
    grid()->setCurrentCell(1, colGoods);
    w->eStorePos_ID->setText(QString());
    w->PickGoodsLot(QString(), -1);
    EXPECT_EQ(msgs.last(), "请先选择仓库");
    w->eStorePos_ID->setText(QStringLiteral("1"));
    w->eClient_ID2->clear();
    w->PickEarlierSaleLine(QString(), -1);
    EXPECT_EQ(msgs.last(), "请先选择客户");
    EXPECT_EQ(cell(colGoods), "");
}

TEST_F(OutChecksWindow, AServiceItemTakesOneAndTheServiceStore)
{
    ASSERT_EQ(write({"insert into aMaterial (Material_ID, Material_Name, Material_BigType, Use_Flag, Retail_Price) "
                     "values ('FW01', '安装费', 'FW', 'Y', 30)"}),
              QString());
    for (int row : {1, 2}) {
        grid()->setCurrentCell(row, colGoods);
        ChoosingInPicker("Material_ID", "FW01", [&] { w->NSelFW->trigger(); });
        EXPECT_EQ(cell(colGoods, row), "FW01");
        EXPECT_EQ(cell(colNum, row), "1");
        EXPECT_EQ(TMVars::SafeStrToFloat(cell(colRetailPrice, row)), 30);
        EXPECT_EQ(cell(colStore, row), "-1");
        EXPECT_EQ(cell(colStoreName, row), "服务仓库");
    }
    EXPECT_EQ(count("select count(*) from aStorePos where ComUnit_ID='01' and StorePos_Name='服务仓库'"), 1);
}

}  // namespace PRADOMI_TEST_FILE
