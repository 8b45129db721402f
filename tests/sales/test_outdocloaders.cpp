// Sales-out lines taken whole from other documents: a stock-in document's lines (the picker's
// documents, the sale price rule, the steps per line), a case record's prescriptions and fees,
// and the lines registered as a verified prescription.
#include "salesfixture.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include "core/hooks/clinic.h"
#include "core/hooks/sales.h"
#include "core/hook.h"
#include "core/msghost.h"
#include "core/picker/tpopcode_f.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "sales/outsourcelines.h"
#include "sales/toutmemo_f.h"
#include "support/formdriver.h"
#include "support/globalsguard.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

// Expected amounts go through the same formatter as the sales code, so the tests compare text with
// text and don't depend on how many decimals it prints.
QString amt(double v) { return TMVarsFormat::FormatAmtPlain(v); }

// Shared ground for the loader tests: a goods catalogue, stock-in documents in two stores and a
// real main window. Tests open the sales window with open(), set its header fields, run a loader
// and read the grid back through cell() and codes(). The four prices of G5 (cost 5, lowest 7, job
// 8, retail 10) all differ, as do those of G6, so an expected amount shows which price was taken.
class DocLoaders : public SalesDb {
public:
    void SetUp() override
    {
        SalesDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        SysPara.GoodsTitle = QStringLiteral("商品");
        // These settings are global, so each is given a known value before the window exists.
        // OutReciPrice "N" means that prescription lines are priced from the catalogue; a test
        // that wants the other case changes it.
        SysPara.PermitOut = QStringLiteral("N");
        SysPara.OutReciPrice = QStringLiteral("N");
        ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
                         "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
                         "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
                         "update aClient set Code_Status = '使用' where Client_ID = 'C1'",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_Pattern, Create_Addr, Use_Flag, "
                         "Cost_Price, Retail_Price, Job_Price, Lowest_Amt, Bar_No, SelfDef_No) values "
                         "('G5', '阿莫西林', '01', '0.25g', '石家庄', 'Y', 5, 10, 8, 7, '6905', '75')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_Pattern, Create_Addr, Use_Flag, "
                         "Cost_Price, Retail_Price, Job_Price, Lowest_Amt) values "
                         "('G6', '布洛芬', '01', '0.2g', '天津', 'Y', 12, 20, 16, 14)",
                         // The service goods 中药费 (FW000001) and 西药费 (FW000002) are the database's own.
                         "insert into aMaterial (Material_ID, Material_Name, Use_Flag, Retail_Price) values ('FW000003', '煎药费', 'Y', 4)"}),
                  QString());
        // Stock-in documents: RKA in store 1 (G5 × 3 of batch PA, G6 × 2), RKB in store 2 (three
        // lines), and in store 1 a purchase return, a system-made row and a stocktake equalisation.
        inLine(11, "RKA", "G5", 3, 1, 1, "PA", "2008-01-02");
        inLine(12, "RKA", "G6", 2, 1, 1, "PB", "1900-01-01");
        // RKB gets G5 × 1, G6 × 2 and G5 × 3: the same goods on two lines, to show that lines are
        // not merged and that stock is summed per goods (1 + 3 = 4).
        for (int i = 0; i < 3; ++i)
            inLine(13 + i, "RKB", i == 1 ? "G6" : "G5", 1 + i, 2, 1, "PC", "2008-01-03");
        // These three sit in store 1, where the picker would offer them if it went by store alone.
        // They use G9, so the stock of G5 and G6 stays as the tests count it.
        inLine(16, "RKR", "G9", -1, 1, 2, "PA", "2008-01-02");
        inLine(17, "RKS", "G9", 1, 1, 7, "PA", "2008-01-02");
        inLine(18, "RKT", "G9", 1, 1, 8, "PA", "2008-01-02");
        // The customer display is replaced by a stub that does nothing, set up before the main
        // window so that it already stands when a sales window opens.
        display = std::make_unique<HookStub<void(const QString&, const QString&)>>(hooks::sales::ShowCustomerDisplay,
                                                                                 [](const QString&, const QString&) {});
        main = std::make_unique<TMain_F>();
    }
    void TearDown() override
    {
        // w is a QPointer, so it is null when the test opened no window or the window is already
        // gone.
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        // The main window goes before the display stub, so whatever closing it triggers still
        // meets the stub and not the hook behind it.
        main.reset();
        display.reset();
    }

    // Adds one audited stock-in line to a document; calls with the same doc build up its lines.
    // listNo serves as both List_No and aOrder_ID, so each call needs a fresh one. Nothing is
    // marked as sold (Out_Num 0), so num counts fully as stock. The unit price is fixed at 4,
    // which equals no catalogue price of G5 or G6 and would show up if a loader used it.
    void inLine(int listNo, const char* doc, const char* goods, double num, int store, int billType, const char* batch,
                const char* made)
    {
        ASSERT_EQ(write({QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, "
                                        "Out_Num, Back_Num, Unit_Price, StorePos_ID, Batch_No, Create_Date, Valid_Date, iBillType_ID, "
                                        "Audit_State, Should_Amt, Real_Amt) values ('01', %1, '%2', %1, '2008-03-01', '%3', %4, 0, 0, "
                                        "4, %5, '%6', '%7', '2010-12-31', %8, 'V', 0, 0)")
                             .arg(listNo)
                             .arg(QString::fromLatin1(doc), QString::fromLatin1(goods))
                             .arg(num)
                             .arg(store)
                             .arg(QString::fromLatin1(batch), QString::fromLatin1(made))
                             .arg(billType)}),
                  QString());
    }

    // Opens the window the way a user does, by a main window command, and then finds it by form
    // name. The result is null when no such form is open or it is of another class, so callers
    // assert on it first. Messages raised while opening are dropped, so later checks on msgs see
    // only what the test caused.
    TOutMemo_F* open(const char* command = "NBD", const char* form = "OutMemoNew_F")
    {
        main->RunCommand(QString::fromLatin1(command));
        w = qobject_cast<TOutMemo_F*>(main->FindOpenForm(QString::fromLatin1(form)));
        msgs.clear();
        return w.data();
    }
    // Reads by role and not by column number, so the tests don't depend on the column order. Rows
    // count from 1; row 0 is the heading.
    QString cell(LineRole role, int row = 1) const { return w->cell(role, row); }
    // The goods codes of the grid's lines, blank rows left out.
    QStringList codes() const
    {
        QStringList out;
        for (int r = 1; r < w->StringGrid1->rowCount(); ++r)
            if (!cell(LineRole::GoodsId, r).isEmpty())
                out << cell(LineRole::GoodsId, r);
        return out;
    }
    // The stock-in numbers the picker offers, the picker cancelled.
    QStringList offered()
    {
        QStringList docs;
        FormDriver p;
        // The handler must be in place before the trigger, because the trigger returns only once
        // the picker has closed. By then docs is filled.
        p.whenModal<TPopCode_F>([&](TPopCode_F* pick) {
            for (int r = 0; r < pick->Query->rowCount(); ++r)
                docs << pick->Query->value(r, QStringLiteral("InWare_No")).toString().trimmed();
            pick->reject();
        });
        // A disabled QAction ignores trigger(), so the action is enabled here whatever state the
        // window left it in.
        w->NLoadFromIn->setEnabled(true);
        w->NLoadFromIn->trigger();
        // Zero pending means that the picker really opened; without this check an empty list could
        // also mean that the handler never ran.
        EXPECT_EQ(p.pendingModals(), 0);
        // Sorted so that the comparison doesn't depend on the order in which the picker lists its
        // rows.
        docs.sort();
        return docs;
    }
    void loadIn(const char* doc)
    {
        w->NLoadFromIn->setEnabled(true);
        ChoosingInPicker("InWare_No", QString::fromLatin1(doc), [&] { w->NLoadFromIn->trigger(); });
    }

    // Declared first, so it is destroyed after the members below it, the main window included.
    GlobalsGuard keep;
    std::unique_ptr<TMain_F> main;
    QPointer<TOutMemo_F> w;
    std::unique_ptr<HookStub<void(const QString&, const QString&)>> display;
};

TEST_F(DocLoaders, TheStockInPickerOffersTheHeaderStoresDocumentsWithoutKinds2_7And8)
{
    ASSERT_NE(open(), nullptr);
    w->setCell(LineRole::GoodsId, 1, QStringLiteral("G5"));  // Cancel leaves this line alone
    // RK1 to RK4 were there before this class added its documents. An empty store lifts the store
    // limit but not the kind limit: RKR, RKS and RKT are missing from all three lists.
    const struct {
        const char* store;
        QStringList docs;
    } cases[] = {
        {"1", {"RK1", "RK2", "RK3", "RK4", "RKA"}},
        {"2", {"RKB"}},
        {"", {"RK1", "RK2", "RK3", "RK4", "RKA", "RKB"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        w->eStorePos_ID->setText(QString::fromUtf8(c.store));
        EXPECT_EQ(offered(), c.docs);
        EXPECT_EQ(codes(), QStringList{"G5"});
    }
    // A typed store is a value, never SQL: the read refuses it and nothing changes.
    w->eStorePos_ID->setText(QStringLiteral("1' or '1'='1"));
    w->NLoadFromIn->trigger();
    EXPECT_EQ(codes(), QStringList{"G5"});
}

TEST_F(DocLoaders, AStockInDocumentBecomesTheLinesWithTheStepsPerLine)
{
    ASSERT_NE(open(), nullptr);
    w->eStorePos_ID->setText(QStringLiteral("1"));
    // One line more than RKA has, so a loader that only overwrote rows would leave the third G1
    // behind.
    for (int r = 1; r <= 3; ++r)
        w->setCell(LineRole::GoodsId, r, QStringLiteral("G1"));  // replaced
    loadIn("RKA");
    EXPECT_EQ(msgs.texts(), QStringList());
    // The count includes the heading: 1 + 2 lines = 3, so the surplus row is removed and not just
    // blanked.
    EXPECT_EQ(w->StringGrid1->rowCount(), 3);
    EXPECT_EQ(codes(), QStringList({"G5", "G6"}));
    // Quantity, batch and date come from the stock-in line, while names and prices come from the
    // catalogue: CostPrice is 5 and 12, not the stock-in price 4. Score holds the line amount, 3 ×
    // 10 = 30 and 2 × 20 = 40.
    const struct {
        LineRole role;
        QString one, two;
    } cells[] = {
        {LineRole::GoodsName, "阿莫西林", "布洛芬"},
        {LineRole::Unit, "盒", "盒"},
        {LineRole::Pattern, "0.25g", "0.2g"},
        {LineRole::Origin, "石家庄", "天津"},
        {LineRole::Num, "3", "2"},
        {LineRole::BatchNo, "PA", "PB"},
        {LineRole::CreateDate, "2008-01-02", ""},  // the empty date is none
        {LineRole::Agio, "1.0", "1.0"},
        {LineRole::LowestPrice, amt(7), amt(14)},
        {LineRole::RefPrice, amt(10), amt(20)},
        {LineRole::CostPrice, amt(5), amt(12)},
        {LineRole::PriceBefore, amt(10), amt(20)},  // retail: no business type
        {LineRole::UnitPrice, amt(10), amt(20)},
        {LineRole::StoreId, "1", "1"},
        {LineRole::RemainNum, "3", "2"},  // the goods' stock in the line's store
        {LineRole::Score, amt(30), amt(40)},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(static_cast<int>(c.role));
        EXPECT_EQ(cell(c.role, 1), c.one);
        EXPECT_EQ(cell(c.role, 2), c.two);
    }
    // Column 0 carries the row number, which has to be set for loaded lines too.
    EXPECT_EQ(w->StringGrid1->item(2, 0)->text(), "2");
    // The header total follows the load: 30 + 40 = 70.
    EXPECT_EQ(w->eOShould_Amt->text(), amt(70));
    EXPECT_TRUE(w->btnOK->isEnabled());

    // Loaded again, the lines are replaced again; a document without lines leaves the grid empty.
    w->eStorePos_ID->setText(QStringLiteral("2"));
    loadIn("RKB");
    EXPECT_EQ(codes(), QStringList({"G5", "G6", "G5"}));
    EXPECT_EQ(cell(LineRole::StoreId, 3), "2");
    EXPECT_EQ(cell(LineRole::RemainNum, 3), "4");  // G5 in store 2: lines 1 and 3
    // The picker lists what it read when it opened: a document gone by then loads nothing.
    ASSERT_EQ(write({"insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, Material_ID, In_Num, Out_Num, StorePos_ID, "
                     "iBillType_ID) values ('01', 99, 'RKE', 99, 'G5', 1, 0, 1, 1)"}),
              QString());
    FormDriver p;
    // The header still says store 2 from the step before, and RKE is in store 1; an empty store
    // lets the picker offer it.
    w->eStorePos_ID->clear();
    p.whenModal<TPopCode_F>([&](TPopCode_F* pick) {
        // If the row is missing, the picker must still be closed, or the trigger below would never
        // return.
        if (!pick->LocateRow(QStringLiteral("InWare_No"), QStringLiteral("RKE"))) {
            ADD_FAILURE() << "RKE not offered";
            pick->reject();
            return;
        }
        // EXPECT and not ASSERT: an early return here would skip btnOKClick and leave the picker
        // open.
        EXPECT_EQ(write({"delete from aAuditor where InWare_No = 'RKE'"}), QString());
        pick->btnOKClick();
    });
    w->NLoadFromIn->trigger();
    EXPECT_EQ(codes(), QStringList());
    // An empty grid is not one without rows: it goes back to the heading plus 15 blank lines for
    // typing.
    EXPECT_EQ(w->StringGrid1->rowCount(), 16);
}

TEST_F(DocLoaders, TheHeldColumnAndTheLastPriceFollowEachLine)
{
    SysPara.PriorPriceGet = QStringLiteral("Y");
    ASSERT_NE(open(), nullptr);
    // Two earlier sales, crossed on purpose: C1 bought only G6 (at 18.5) and C2 only G5 (at 9.5).
    // A lookup that ignored the client would give G5 the price 9.5.
    ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, Material_ID, PerOut_Num, Out_UnitPrice, "
                     "PerOut_Date, Client_ID2, oBillType_ID, OStorePos_ID) values ('01', 'XS0', 1, 1, 'G6', 1, 18.5, "
                     "'2008-03-01', 'C1', '1', 1)",
                     "insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, Material_ID, PerOut_Num, Out_UnitPrice, "
                     "PerOut_Date, Client_ID2, oBillType_ID, OStorePos_ID) values ('01', 'XS0', 2, 2, 'G5', 1, 9.5, "
                     "'2008-03-01', 'C2', '1', 1)"}),
              QString());
    w->StringGrid1->setColumnHidden(w->col(LineRole::PriorPrice), false);
    w->StringGrid1->setColumnHidden(w->col(LineRole::HoldNum), false);
    // The last price is looked up for this client, so the field is filled before the load.
    w->eClient_ID2->setText(QStringLiteral("C1"));
    w->eStorePos_ID->setText(QStringLiteral("1"));
    loadIn("RKA");
    // G5 was never sold to C1 (only to C2): its price stays the rule's.
    EXPECT_EQ(cell(LineRole::PriorPrice, 1), amt(0));
    EXPECT_EQ(cell(LineRole::PriceBefore, 1), amt(10));
    // A last price that is found replaces the rule's price as well: G6 is sold at 18.5 and not at
    // its retail price 20. One that isn't found shows as zero and leaves the rule's price
    // standing.
    EXPECT_EQ(cell(LineRole::PriorPrice, 2), amt(18.5));
    EXPECT_EQ(cell(LineRole::PriceBefore, 2), amt(18.5));
    EXPECT_EQ(cell(LineRole::HoldNum, 1), "0");
    EXPECT_EQ(cell(LineRole::HoldNum, 2), "0");
}

// The sale price rule of both loaders, one case per line of the rule.
TEST_F(DocLoaders, TheSalePriceRule)
{
    // Two receipts of the same goods at different prices; the later one, List_No 2 at 4.4, is the
    // one a transfer has to take.
    ASSERT_EQ(write({"insert into aReceipt (ComUnit_ID, List_No, Material_ID, Unit_Price) values ('01', 1, 'G5', 4.2)",
                     "insert into aReceipt (ComUnit_ID, List_No, Material_ID, Unit_Price) values ('01', 2, 'G5', 4.4)"}),
              QString());
    // The row is built by hand, so the price rule is tested without a window or a source document.
    OutSourceRow s;
    s.goods = QStringLiteral("G5");
    s.num = 1;
    s.catalogue = SourceCatalogue(s.goods);
    // The cases also fix which condition wins. Kind K goes by cost or receipt even with type 1 and
    // JobPriceSale "Y"; type 1 gives the job price 8 although "L" alone gives the lowest price 7;
    // a price of the row's own, 12.5, beats both type 1 and "Y". An empty own means that the rule
    // decides.
    const struct {
        const char* name;
        char kind;
        const char* bizId;
        const char* bizName;
        const char* jobPriceSale;
        const char* viewReceipt;
        std::optional<double> own;
        double price;
    } cases[] = {
        {"transfer at cost", 'K', "1", "批发", "Y", "N", {}, 5},
        {"transfer at the latest receipt", 'K', "", "", "", "Y", {}, 4.4},
        {"type 1 with L still wholesale", 'N', "1", "批发价", "L", "N", {}, 8},
        {"a type named 优惠", 'N', "4", "优惠价", "", "N", {}, 8},
        {"JobPriceSale Y", 'N', "", "", "Y", "N", {}, 8},
        {"JobPriceSale L", 'N', "", "", "L", "N", {}, 7},
        {"a type named 直销价", 'N', "3", "直销价", "", "N", {}, 7},
        {"a type named 最低", 'N', "3", "最低价", "", "N", {}, 7},
        {"otherwise retail", 'N', "2", "零售价", "", "N", {}, 10},
        {"the prescription's own price", 'N', "1", "批发价", "Y", "N", 12.5, 12.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutRouteEnv env;
        env.outKind = QLatin1Char(c.kind);
        env.bizId = QString::fromUtf8(c.bizId);
        env.bizName = QString::fromUtf8(c.bizName);
        // Both settings are written for every case, as they are global and would otherwise carry
        // over from the case before.
        SysPara.JobPriceSale = QString::fromLatin1(c.jobPriceSale);
        SysPara.ViewReceipt = QString::fromLatin1(c.viewReceipt);
        s.price = c.own;
        const DocLine l = OutSourceLine(s, env, true);
        EXPECT_EQ(l.text(LineRole::PriceBefore), amt(c.price));
        EXPECT_EQ(l.text(LineRole::BarNo), "6905");
    }
    // With this setting the bar code column takes the goods' own number, SelfDef_No 75, in place
    // of Bar_No 6905. It is switched on only after the loop, which expects 6905.
    SysPara.SelfNoOnScan = QStringLiteral("Y");
    EXPECT_EQ(SourceCatalogue(QStringLiteral("G5")).barNo, "75");
}

// Adds two case records to the goods and stock of DocLoaders. BL1 has a client and all three kinds
// of line; BL2 has no client code and only one Chinese line, as nothing is stored under its XC2
// and FY2.
class Prescriptions : public DocLoaders {
public:
    void SetUp() override
    {
        DocLoaders::SetUp();
        // Case record BL1 of 张三 (C1) by 李医生: Chinese ZC1 with two identical lines of G5 and
        // one of G6, Western XC1 with G5, fees FY1 (the two never sold, and 煎药费).
        ASSERT_EQ(write({"insert into gRecHis (ComUnit_ID, RecMedi_No, Client_ID, Client_Name, Doctor_Name, Recipe_No, "
                         "wRecipe_No, Fee_No, See_Date) values ('01', 'BL1', 'C1', '张三', '李医生', 'ZC1', 'XC1', 'FY1', '2008-03-10')",
                         "insert into gRecHis (ComUnit_ID, RecMedi_No, Client_Name, Doctor_Name, Recipe_No, wRecipe_No, Fee_No, "
                         "See_Date) values ('01', 'BL2', '路人', '王医生', 'ZC2', 'XC2', 'FY2', '2008-03-10')",
                         "insert into gReciCn (ComUnit_ID, List_No, Recipe_No, RowNo, Material_ID, Do_Num, Unit_Price) values "
                         "('01', 1, 'ZC1', 1, 'G5', 2, 3)",
                         "insert into gReciCn (ComUnit_ID, List_No, Recipe_No, RowNo, Material_ID, Do_Num, Unit_Price) values "
                         "('01', 2, 'ZC1', 2, 'G5', 2, 3)",
                         "insert into gReciCn (ComUnit_ID, List_No, Recipe_No, RowNo, Material_ID, Do_Num, Unit_Price) values "
                         "('01', 3, 'ZC1', 3, 'G6', 1, 6)",
                         "insert into gReciCn (ComUnit_ID, List_No, Recipe_No, RowNo, Material_ID, Do_Num, Unit_Price) values "
                         "('01', 4, 'ZC2', 1, 'G6', 5, 6)",
                         "insert into gReciWest (ComUnit_ID, List_No, wRecipe_No, RowNo, Material_ID, Do_Num, Sum_Num, Unit_Price) "
                         "values ('01', 1, 'XC1', 1, 'G5', 1, 4, 3.5)",
                         "insert into gReciFee (ComUnit_ID, List_No, Fee_No, RowNo, Material_ID, Fee_Amt) values "
                         "('01', 1, 'FY1', 1, 'FW000001', 5)",
                         "insert into gReciFee (ComUnit_ID, List_No, Fee_No, RowNo, Material_ID, Fee_Amt) values "
                         "('01', 2, 'FY1', 2, 'FW000002', 6)",
                         "insert into gReciFee (ComUnit_ID, List_No, Fee_No, RowNo, Material_ID, Fee_Amt) values "
                         "('01', 3, 'FY1', 3, 'FW000003', 10)"}),
                  QString());
    }
    // Gives each line as "goods quantity price", for example "G5 2 " and the formatted price, so
    // one list comparison covers order, quantity and price together.
    QStringList lines() const
    {
        QStringList out;
        for (int r = 1; r < w->StringGrid1->rowCount(); ++r)
            if (!cell(LineRole::GoodsId, r).isEmpty())
                out << cell(LineRole::GoodsId, r) + ' ' + cell(LineRole::Num, r) + ' ' + cell(LineRole::PriceBefore, r);
        return out;
    }
};

TEST_F(Prescriptions, ACaseRecordBecomesItsChineseWesternAndFeeLines)
{
    // With "Y" the lines keep the prescription's prices and the fee its Fee_Amt of 10; with "N"
    // the catalogue decides and the same fee costs 4. A fee is always one piece. The order is
    // Chinese, Western, then fees.
    const struct {
        const char* reciPrice;
        QStringList lines;
    } cases[] = {
        // Two identical Chinese lines stay two sales; FW000001 and FW000002 are never sold.
        {"Y", {"G5 2 " + amt(3), "G5 2 " + amt(3), "G6 1 " + amt(6), "G5 4 " + amt(3.5), "FW000003 1 " + amt(10)}},
        {"N", {"G5 2 " + amt(10), "G5 2 " + amt(10), "G6 1 " + amt(20), "G5 4 " + amt(10), "FW000003 1 " + amt(4)}},
    };
    ASSERT_NE(open(), nullptr);
    w->eStorePos_ID->setText(QStringLiteral("1"));
    // Both cases load into the same window, so the second also shows that a load replaces the
    // lines and doesn't add to them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reciPrice);
        SysPara.OutReciPrice = QString::fromLatin1(c.reciPrice);
        // The clinic reaches the loader by the window's class and the routine's name.
        ASSERT_TRUE(QMetaObject::invokeMethod(w, "LoadPrescription", Q_ARG(QString, "BL1"), Q_ARG(QString, "ZC1"),
                                              Q_ARG(QString, "XC1")));
        EXPECT_EQ(msgs.texts(), QStringList());
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(w->CaseRecordNo, "BL1");
        EXPECT_EQ(w->eClient_ID2->text(), "C1");
        EXPECT_EQ(w->mClient_Name->text(), "张三");
        EXPECT_EQ(w->eCo_Seller->text(), "李医生");
        EXPECT_TRUE(w->NBuyHis->isVisible());
        EXPECT_EQ(cell(LineRole::Origin, 1), "石家庄");
        EXPECT_EQ(cell(LineRole::StoreId, 1), "1");
        EXPECT_EQ(cell(LineRole::RemainNum, 1), "3");
        // Loading doesn't hold the lines against the stock: G5 comes to 2 + 2 + 4 = 8 with 3 in
        // store, and the sale can still be confirmed.
        EXPECT_TRUE(w->btnOK->isEnabled());
    }
    // The total belongs to the "N" case, which ran last: 20 + 20 + 20 + 40 + 4 = 104.
    EXPECT_EQ(w->eOShould_Amt->text(), amt(2 * 10 + 2 * 10 + 20 + 4 * 10 + 4));

    // Through the case-record picker; a record without client hides 客户历史.
    ChoosingInPicker("RecMedi_No", QStringLiteral("BL2"), [&] { w->btnLoadRecHis->click(); });
    // OutReciPrice is still "N" from the loop, so G6 costs its retail price 20 and not the 6 on
    // the prescription.
    EXPECT_EQ(lines(), QStringList{"G6 5 " + amt(20)});
    EXPECT_EQ(w->CaseRecordNo, "BL2");
    // The client code of BL1 must be cleared, or this sale would be booked to C1.
    EXPECT_EQ(w->eClient_ID2->text(), "");
    EXPECT_EQ(w->mClient_Name->text(), "路人");
    EXPECT_FALSE(w->NBuyHis->isVisible());

    // A record that is not there, or the picker cancelled, changes nothing.
    w->LoadPrescription(QStringLiteral("BL9"), QStringLiteral("ZC1"), QStringLiteral("XC1"));
    FormDriver p;
    p.whenModal<TPopCode_F>([](TPopCode_F* pick) { pick->reject(); });
    w->btnLoadRecHis->click();
    EXPECT_EQ(lines(), QStringList{"G6 5 " + amt(20)});
    EXPECT_EQ(w->CaseRecordNo, "BL2");
}

TEST_F(Prescriptions, RegisteringTheSaleAsAVerifiedPrescription)
{
    // The prescription needs 8 of G5 and RKA brought only 3, so store 1 is stocked up to 53 before
    // the sale is saved.
    inLine(20, "RKF", "G5", 50, 1, 1, "PF", "2008-01-02");
    inLine(21, "RKF", "G6", 50, 1, 1, "PF", "2008-01-02");
    ASSERT_NE(open(), nullptr);
    w->eStorePos_ID->setText(QStringLiteral("1"));
    // Refused or answered No: the editor is not opened; unset, its module is missing.
    QStringList calls;
    {
        // The recorder stands in for the editor and notes each call. calls is declared outside the
        // block because it is read after restore() has taken the recorder away.
        const auto restore = hooks::clinic::EditRecipe.record(&calls);
        w->NRegRecipe->setEnabled(true);
        // The grid is still empty, so only the request to enter goods appears and the question is
        // not asked.
        w->NRegRecipe->trigger();
        EXPECT_EQ(msgs.texts(), QStringList{"请先录入商品，然后登记验方"});
        w->LoadPrescription(QStringLiteral("BL1"), QStringLiteral("ZC1"), QStringLiteral("XC1"));
        msgs.clear();
        msgs.answer(IDNO);
        w->NRegRecipe->trigger();
        EXPECT_EQ(msgs.texts(), QStringList{"处方登记后，当前销售单就不能再加入药品，确实要登记吗？"});
        restore();
    }
    EXPECT_EQ(calls, QStringList());
    msgs.clear();
    msgs.answer(IDYES);
    w->NRegRecipe->trigger();
    // Message 0 is the question answered with Yes, message 1 the notice about the missing module.
    // value(1) gives an empty string when there is no second message, so the check fails cleanly
    // instead of stopping the run.
    EXPECT_EQ(msgs.texts().value(1), HookBase::NotInstalledText(QStringLiteral("登记验方")));
    // Without an editor nothing may be saved, although the question was answered with Yes.
    EXPECT_EQ(count("select count(*) from aOutMemo"), 0);

    // Saved by the editor: the sale is saved and the prescription takes the number the save took.
    const QString shown = w->eOutBase_No->text().trimmed();
    ASSERT_FALSE(shown.isEmpty());
    // Order_ID 900 marks this row so that the query below can leave it out, and quantity 0 keeps
    // it from using up stock.
    ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, Material_ID, PerOut_Num, oBillType_ID) "
                     "values ('01', '" + shown + "', 900, 1, 'G6', 0, '1')"}),
              QString());  // another workstation took the number shown
    QString seenNo, seenDate;
    QStringList seenLines;
    // Plays the editor: it notes what it was given and stores two prescriptions, 7 and 8, under
    // the same sale number, but reports only 7 through listNo. Returning true tells the caller
    // that the prescription was saved.
    HookStub editor(hooks::clinic::EditRecipe, [&](QChar mode, const QString& no, const QStringList& lines, QString& listNo,
                                                   const QString& date) {
        EXPECT_EQ(mode, QLatin1Char('A'));
        seenNo = no;
        seenLines = lines;
        seenDate = date;
        listNo = QStringLiteral("7");
        return write({"insert into gRecipe (ComUnit_ID, List_No, OutBase_No) values ('01', 7, '" + no + "')",
                      "insert into gRecipe (ComUnit_ID, List_No, OutBase_No) values ('01', 8, '" + no + "')"})
               .isEmpty();
    });
    msgs.clear();
    msgs.answer(IDYES);
    w->NRegRecipe->trigger();
    // The editor runs before the sale is saved, so it still gets the number on the screen, which
    // the save then can't use.
    EXPECT_EQ(seenNo, shown);
    EXPECT_EQ(seenDate, w->eOut_Date->date().toString(QStringLiteral("yyyy-MM-dd")));
    ASSERT_EQ(seenLines.size(), 5);
    // Each line reads name/pattern/origin/quantity with unit, ended by a comma. The fee has no
    // pattern, origin or unit, so those places stay empty but the slashes remain.
    EXPECT_EQ(seenLines[0], "阿莫西林/0.25g/石家庄/2盒,");
    EXPECT_EQ(seenLines[4], "煎药费///1,");
    // The newest row apart from number 900 is the sale just saved; its number must differ from the
    // one shown, as that was taken.
    const QString saved = one("select first 1 OutBase_No from aOutMemo where Order_ID <> 900 order by Order_ID desc");
    EXPECT_NE(saved, shown) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(w->LastSavedNo, saved);
    // Only prescription 7 moves to the saved number. Number 8 keeps the old one, so the update has
    // to go by the reported List_No and not by the sale number that both shared.
    EXPECT_EQ(column("select OutBase_No from gRecipe order by List_No"), QStringList({saved, shown}));
}

}  // namespace PRADOMI_TEST_FILE
