// A sales-out line takes one price whichever way its goods came: the code typed into column 1, the
// goods picker or the name search, by business type, on a transfer, and with the client's last sale
// price. The window runs in simple mode, where all three routes start from the keyboard.
#include "outmemowindow_fixture.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "sales/toutmemo_f.h"
#include "support/globalsguard.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using sales::TOutMemo_F;
using namespace sales;

// P1 carries a different figure for every source a price can come from: 8, 10, 7, 5, 9.50 and the
// receipts 6, 6.50 and 7.70. The price that ends up in a grid line therefore tells which rule
// chose it. The helpers work on w, so they can be used only after the test has opened a window and
// assigned it.
class OutPriceRoutes : public OutMemoWindowDb {
public:
    void SetUp() override
    {
        OutMemoWindowDb::SetUp();
        // P1: wholesale 8, retail 10, lowest 7, cost 5; sold to C1 at 9.50; received at 6.00, then
        // 6.50 (another unit's later receipt at 7.70 does not count).
        ASSERT_EQ(write({"insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_Pattern, Use_Flag, "
                         "Job_Price, Retail_Price, Lowest_Amt, Cost_Price, Bar_No) values "
                         "('P1', '价测胶囊', '01', '10粒', 'Y', 8, 10, 7, 5, '6977')",
                         "insert into coBizType (oBizType_ID, oBizType_Name) values (6, '会员优惠')",
                         "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Client_ID2, Material_ID, "
                         "PerOut_Num, Out_UnitPrice, oBillType_ID) values ('01', 90, 'D90', 1, '2008-03-01', 'C1', 'P1', 1, 9.5, 1)",
                         "insert into aReceipt (ComUnit_ID, List_No, Receipt_No, Material_ID, Unit_Price) values ('01', 1, 'R1', 'P1', 6)",
                         "insert into aReceipt (ComUnit_ID, List_No, Receipt_No, Material_ID, Unit_Price) values ('01', 2, 'R2', 'P1', 6.5)",
                         "insert into aReceipt (ComUnit_ID, List_No, Receipt_No, Material_ID, Unit_Price) values ('02', 3, 'R3', 'P1', 7.7)",
                         "update aClient set Code_Status = '使用' where Client_ID = 'C1'"}),
                  QString());
        addLot(5, "RK5", "P1", 20, "2008-01-01", "PP", 5);
        msgs.clear();
    }
    QTableWidget* grid() const { return w->StringGrid1; }
    QString cell(sales::LineRole role, int row) const { return w->cell(role, row); }
    // The column is looked up by role, so the tests do not depend on where the window places it.
    // The current cell set here is what the next enter() acts on.
    void at(sales::LineRole role, int row)
    {
        grid()->setFocus();
        grid()->setCurrentCell(row, w->col(role));
    }
    void enter() { QTest::keyClick(grid(), Qt::Key_Return); }
};

TEST_F(OutPriceRoutes, EveryRouteTakesTheSamePrice)
{
    // One row gives the settings for opening a window and the two results expected from it. The
    // same price is expected in PriceBefore, UnitPrice and Score, and prior is compared as text,
    // so an empty string means that the column stays blank.
    struct Case {
        const char* what;
        bool transfer;
        const char* biz;
        const char* jobPriceSale;
        bool viewReceipt;
        bool priorShown;  // column 27: PriorSalePrice
        bool priorGet;    // PriorPriceGet
        double price;     // column 11
        const char* prior;  // column 27
    };
    // Business type 2 alone gives 10. With the type unchanged, JobPriceSale L makes it 7, Y makes
    // it 8, and PriorPriceGet makes it 9.5. In the receipt case a 6 would mean the older receipt
    // was used, and 7.7 that another unit's was.
    const Case cases[] = {
        {"retail type", false, "2", "N", false, false, false, 10, ""},
        {"wholesale type", false, "1", "N", false, false, false, 8, ""},
        {"direct sale type: the lowest price", false, "3", "N", false, false, false, 7, ""},
        {"member discount type (优惠): wholesale", false, "6", "N", false, false, false, 8, ""},
        {"JobPriceSale L: the lowest price", false, "2", "L", false, false, false, 7, ""},
        {"JobPriceSale Y: wholesale", false, "2", "Y", false, false, false, 8, ""},
        {"ViewReceipt on a sale: the type's price", false, "2", "N", true, false, false, 10, ""},
        {"transfer: at cost, whatever the type", true, "1", "N", false, false, false, 5, ""},
        {"transfer with ViewReceipt: the unit's latest receipt", true, "1", "N", true, false, false, 6.5, ""},
        {"last sale shown, not taken", false, "2", "N", false, true, false, 10, "9.50"},
        {"last sale shown and taken", false, "2", "N", false, true, true, 9.5, "9.50"},
        {"last sale taken, column hidden", false, "1", "N", false, false, true, 9.5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made before SysPara is touched and scoped to one pass of the loop, so that a case's
        // parameters do not carry over into the next.
        GlobalsGuard keep;
        SysPara.SysModel = 1;
        SysPara.ScanBar = QStringLiteral("Y");
        SysPara.JobPriceSale = QString::fromLatin1(c.jobPriceSale);
        SysPara.ViewReceipt = QLatin1String(c.viewReceipt ? "Y" : "N");
        SysPara.PriorSalePrice = QLatin1String(c.priorShown ? "Y" : "N");
        SysPara.PriorPriceGet = QLatin1String(c.priorGet ? "Y" : "N");
        // The main window is created after the parameters are set, so anything it or the form
        // reads while opening already belongs to this case.
        main = std::make_unique<TMain_F>();
        main->RunCommand(QLatin1String(c.transfer ? "NBL" : "NBD"));
        // The two commands open forms of different names, but both are TOutMemo_F. A null result
        // ends the whole test, not just this case.
        w = qobject_cast<TOutMemo_F*>(main->FindOpenForm(QLatin1String(c.transfer ? "OutMemoKu_F" : "OutMemoNew_F")));
        ASSERT_NE(w, nullptr);
        // The last sale of 9.50 was made to C1, so the prior price cases need this client. The
        // picker opens inside the click, which is why the call is handed over as a callback.
        if (!c.transfer)
            ChoosingInPicker("Client_ID", "C1", [&] { w->eClient_ID2BtnClick(); });
        w->eoBizType_ID->setText(QString::fromLatin1(c.biz));
        // Messages from opening the window and choosing the client are dropped, so the later check
        // covers only the entry of the lines.
        msgs.clear();

        at(LineRole::BarNo, 1);  // the code
        QTest::keyClicks(grid(), QStringLiteral("6977"));
        enter();
        at(LineRole::GoodsName, 2);  // an empty name column opens the goods picker
        ChoosingInPicker("Material_ID", "P1", [&] { enter(); });
        at(LineRole::GoodsName, 3);  // a typed name is searched
        // Only the first two characters of P1's name are typed; the search has to complete them to
        // the full name checked below.
        w->setCell(LineRole::GoodsName, 3, QStringLiteral("价测"));
        enter();
        w->RecalcTotals(true);

        EXPECT_EQ(msgs.texts(), QStringList());
        for (int row = 1; row <= 3; ++row) {
            SCOPED_TRACE(row == 1 ? "code" : row == 2 ? "picker" : "name search");
            EXPECT_EQ(cell(LineRole::GoodsId, row), "P1");
            EXPECT_EQ(cell(LineRole::GoodsName, row), "价测胶囊");
            // With a quantity of 1 and a discount of 1.0 the price before discount, the unit price
            // and the points coincide: 9.5 × 1.0 × 1 = 9.5.
            EXPECT_EQ(cell(LineRole::PriceBefore, row), TMVarsFormat::FormatAmtPlain(c.price));
            // Showing and taking the last price are independent: the final case takes 9.5 while
            // this column stays empty.
            EXPECT_EQ(cell(LineRole::PriorPrice, row), QString::fromLatin1(c.prior));
            EXPECT_EQ(cell(LineRole::Agio, row), "1.0");
            EXPECT_EQ(cell(LineRole::UnitPrice, row), TMVarsFormat::FormatAmtPlain(c.price));
            EXPECT_EQ(cell(LineRole::Score, row), TMVarsFormat::FormatAmtPlain(c.price)) << "points at one per yuan";
            EXPECT_EQ(cell(LineRole::Num, row), "1");
        }
        // The lines are never saved, so the stock and the 9.50 sale remain as SetUp wrote them
        // when the next case opens its own window.
        w->btnOK->setEnabled(false);
        main.reset();
    }
}

}  // namespace PRADOMI_TEST_FILE
