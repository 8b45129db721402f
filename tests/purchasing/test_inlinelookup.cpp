// Filling stock-in lines from the catalogue on a draft: the five look-ups against their field
// lists, the shared steps (last price, lowest price from the supplier, preset prices, return
// quantity, quality words, stock), the bulk reads and the opening-stock list.
#include "stockin_fixture.h"

#include "purchasing/inlinelookup.h"
#include "shared/pickers/goodspickers.h"

namespace PRADOMI_TEST_FILE {

using namespace purchasing;

// Fixture for the catalogue look-ups. Goods 01010001 gets known prices before each test, blank()
// builds a draft in which no column is hidden, and priced() adds the lots, differing in date,
// supplier and price, that the price rules have to choose between.
class InLineLookup : public StockInTest {
protected:
    void SetUp() override
    {
        StockInTest::SetUp();
        // The four prices differ (10, 9, 20 and 16), so a price found in a line tells which
        // catalogue column it came from. write() hands back an error text that is empty on
        // success, hence the comparison with an empty QString.
        ASSERT_EQ(sqlrows::write(db, {"update aMaterial set First_Price=10, Work_Price=9, Retail_Price=20, Job_Price=16, "
                                      "Authorize_No='国药准字H1', Color_ID=null where Material_ID='01010001'"}),
                  QString());
    }
    // An empty new stock-in draft with every column shown.
    static StockInDraft blank(const QString& type = QStringLiteral("1"))
    {
        StockInDraft d = draft({});
        d.docTypeCode = type;
        // The look-ups depend on which columns are shown: a scan finds nothing while the BarNo
        // column is hidden, and a preset price is not written into a hidden column. Showing every
        // role here keeps that out of the way; a test hides a single column where it needs to.
        for (int r = 0; r < shared::LineRoleCount; ++r)
            d.setShown(shared::LineRole(r), true);
        return d;
    }
    // A lot of goods 0101000<goods> on a date from a supplier at a price, with preset prices.
    QString priced(int listNo, int goods, const QString& date, const QString& supplier, double price, double preRetail = 0,
                   double preJob = 0)
    {
        // %1 stands twice, so the list number also makes the document number: listNo 3 gives
        // List_No 3 and RK3. goods is the one digit that completes the eight-character code, 2
        // giving 01010002, so a two-digit number would not fit.
        return sqlrows::write(db, {QStringLiteral(
            "insert into aAuditor (ComUnit_ID, List_No, aOrder_ID, InWare_No, Material_ID, StorePos_ID, In_Date, In_Num, Out_Num, "
            "Back_Num, Unit_Price, Pre_RetailPrice, Pre_JobPrice, Audit_State, iBillType_ID, Supplier_Com) values ('U1', %1, 1, "
            "'RK%1', '0101000%2', 1, '%3', 4, 0, 0, %4, %5, %6, 'I', 1, '%7')")
            .arg(listNo).arg(goods).arg(date).arg(price).arg(preRetail).arg(preJob).arg(supplier)});
    }
};

// Each look-up writes its own field list into the line; columns not in the list stay as they were.
TEST_F(InLineLookup, FiveLookupsFillTheirFields)
{
    SysPara.ViewInAgio = QStringLiteral("Y");
    const QStringList picker{"01010001", "阿莫西林", "盒", "AMXL", "0.25g", "", "华北", "12.5", "", "6901"};
    // The lot row is addressed by position in the lot picker's field list, and positions not set
    // stay empty. No price or approval number is set, yet 12.50 and 国药准字H1 are expected below, so
    // FillLineFromLot has to get them from somewhere other than the picked row.
    QStringList lot(26);
    lot[0] = "01010001"; lot[1] = "阿莫西林"; lot[2] = "盒"; lot[3] = "0.25g"; lot[4] = "二号库"; lot[8] = "B7";
    lot[9] = "2026-01-02"; lot[10] = "20280101"; lot[11] = "华北"; lot[19] = "6901"; lot[21] = "2";
    // The rows as the goods and lot pickers hand them back, by their own field lists.
    const PickedRow pickerRow(QStringLiteral("test"), shared::PickGoodsSql({}, u'M', shared::PickEnv()).fields, picker, true);
    const PickedRow lotRow(QStringLiteral("test"), shared::PickGoodsByBatchSql({}, shared::PickEnv()).fields, lot, true);
    const QVariantMap category{{"Bar_No", "6901"}, {"Material_ID", "01010001"}, {"Material_Name", "阿莫西林"},
                               {"MaterialUnit_Name", "盒"}, {"Material_Pattern", "0.25g"}, {"Color_Name", ""},
                               {"Create_Addr", "华北"}, {"Authorize_No", "国药准字H1"}, {"First_Price", 10.0}, {"Cost_Price", 12.5}};
    struct Case {
        const char* name;
        std::function<bool(StockInDraft&)> fill;
        QList<std::pair<LineRole, QString>> expect;
    };
    // What the look-ups have in common. A case's own list overrides these entries: category, for
    // example, expects FaceQuali and ChkConclu empty in place of 合格. FirstPrice 10.00 is the value
    // written in SetUp; neither the picker row nor the lot row carries it.
    const QList<std::pair<LineRole, QString>> goods{{LineRole::GoodsId, "01010001"}, {LineRole::GoodsName, "阿莫西林"}, {LineRole::Unit, "盒"},
                                               {LineRole::Pattern, "0.25g"}, {LineRole::TaxRate, "0.13"}, {LineRole::FirstPrice, "10.00"},
                                               {LineRole::UnitPrice, "12.50"}, {LineRole::FaceQuali, "合格"}, {LineRole::ChkConclu, "合格"}};
    // The name case types 莫西, the middle of 阿莫西林, so part of a name is enough to find the goods.
    // Its empty BarNo shows that the look-up by name leaves the barcode column unfilled.
    const Case cases[] = {
        {"scan", [](StockInDraft& d) { d.row(1).set(LineRole::BarNo, "6901"); return LookupScanCode(d, 1); },
         {{LineRole::BarNo, "6901"}, {LineRole::AuthorizeNo, "国药准字H1"}}},
        {"picker", [&](StockInDraft& d) { return FillRowFromPicker(d, 1, pickerRow); },
         {{LineRole::BarNo, "6901"}, {LineRole::Origin, "华北"}, {LineRole::AuthorizeNo, "国药准字H1"}}},
        {"name", [](StockInDraft& d) { d.row(1).set(LineRole::GoodsName, "莫西"); return LookupGoodsName(d, 1); },
         {{LineRole::AuthorizeNo, "国药准字H1"}, {LineRole::BarNo, ""}}},
        {"lot", [&](StockInDraft& d) { return FillLineFromLot(d, 1, lotRow); },
         {{LineRole::BatchNo, "B7"}, {LineRole::CreateDate, "2026-01-02"}, {LineRole::ValidDate, "20280101"}, {LineRole::StoreName, "二号库"},
          {LineRole::StoreId, "2"}, {LineRole::BarNo, "6901"}, {LineRole::Origin, "华北"}, {LineRole::AuthorizeNo, "国药准字H1"}}},
        {"category", [&](StockInDraft& d) { return FillLineFromCategory(d, 1, category); },
         {{LineRole::BarNo, "6901"}, {LineRole::Origin, "华北"}, {LineRole::AuthorizeNo, "国药准字H1"}, {LineRole::FaceQuali, ""}, {LineRole::ChkConclu, ""}}},
    };
    // A new draft for each case, so a field filled by one look-up cannot make the next one pass.
    for (const Case& c : cases) {
        StockInDraft d = blank();
        ASSERT_TRUE(c.fill(d)) << c.name;
        QList<std::pair<LineRole, QString>> all = goods;
        for (const auto& e : c.expect) {
            // The shared expectation for this role goes before the case's own is added. Otherwise
            // both would be checked, and where they differ one of them would have to fail.
            all.removeIf([&](const auto& g) { return g.first == e.first; });
            all.append(e);
        }
        for (const auto& [col, text] : all)
            EXPECT_EQ(d.row(1).text(col), text) << c.name << " role " << int(col);
        // Checks both directions at once: the stock cell must be empty after the category fill and
        // filled after the other look-ups. The QString makes this a comparison of text instead of
        // pointers.
        EXPECT_EQ(d.row(1).text(LineRole::RemainNum).isEmpty(), QString(c.name) == "category") << c.name;
    }
}

TEST_F(InLineLookup, NothingFoundLeavesTheLine)
{
    StockInDraft d = blank();
    d.row(1).set(LineRole::BarNo, "69'01");  // a quote is only text
    EXPECT_FALSE(LookupScanCode(d, 1));
    EXPECT_TRUE(d.row(1).text(LineRole::GoodsId).isEmpty());
    d.row(1).set(LineRole::GoodsName, "无此药");
    EXPECT_FALSE(LookupGoodsName(d, 1));
    EXPECT_EQ(d.row(1).text(LineRole::GoodsName), "无此药");
    // 6901 is a barcode the other tests do find, so the false result below comes from the hidden
    // column alone.
    d.setShown(LineRole::BarNo, false);
    d.row(1).set(LineRole::BarNo, "6901");
    EXPECT_FALSE(LookupScanCode(d, 1));
    EXPECT_FALSE(FillRowFromPicker(d, 1, {}));
}

// S1 and S2: the newest lot's price; the lowest price of the lots of exactly the header supplier.
TEST_F(InLineLookup, LastAndLowestPrices)
{
    // Suppliers 010 and 101 both contain 01 and are cheaper, so matching part of the code would
    // give 5.00 or 4.00. Exactly 01 has lots at 7 and 9, which makes 7.00; an empty supplier takes
    // in all four lots and gives 4.00. Goods without a matching lot give an empty text, not 0.00.
    ASSERT_EQ(priced(1, 1, "2026-11-01", "01", 7), QString());
    ASSERT_EQ(priced(2, 1, "2026-12-01", "010", 5), QString());
    ASSERT_EQ(priced(3, 1, "2026-10-01", "101", 4), QString());
    ASSERT_EQ(priced(4, 1, "2026-09-01", "01", 9), QString());
    EXPECT_EQ(GetLowestBuyPrice("01010001", "01"), "7.00");
    EXPECT_EQ(GetLowestBuyPrice("01010001", ""), "4.00");
    EXPECT_EQ(GetLowestBuyPrice("01010001", "0300001"), "");
    EXPECT_EQ(GetLowestBuyPrice("01010002", ""), "");

    SysPara.InUnitPriceType = QStringLiteral("上次的入库单价");
    StockInDraft d = blank();
    d.supplierId = "01";
    d.row(1).set(LineRole::BarNo, "6901");
    d.row(2).set(LineRole::BarNo, "6902");
    ASSERT_TRUE(LookupScanCode(d, 1));
    ASSERT_TRUE(LookupScanCode(d, 2));
    // The last price ignores the header supplier: the newest lot is the one of 2026-12-01 from
    // 010, so the unit price is 5.00, while the lowest price beside it keeps to supplier 01.
    EXPECT_EQ(d.row(1).text(LineRole::UnitPrice), "5.00");
    EXPECT_EQ(d.row(1).text(LineRole::LowestPrice), "7.00");
    EXPECT_EQ(d.row(2).text(LineRole::UnitPrice), "0.00");  // no lot
    EXPECT_EQ(d.row(2).text(LineRole::LowestPrice), "");

    // The bulk read agrees with the single one.
    const InPriceFactsMap all = ReadInPriceFacts({"01010001", "01010002", "01010003"}, "01");
    EXPECT_EQ(all.value("01010001").lastUnitPrice, "5.00");
    EXPECT_EQ(all.value("01010001").lowestPrice, "7.00");
    EXPECT_FALSE(all.value("01010002").hasLot);
    EXPECT_EQ(all.value("01010003").retailPrice, ReadInPriceFacts("01010003", "01").retailPrice);
}

// S3 over every PreRetailType / PreJobType value.
TEST_F(InLineLookup, PresetPrices)
{
    // The November lot is the newer one, so the types that take the last preset price must give
    // its 15 and 13, not October's 11 and 10.
    ASSERT_EQ(priced(1, 1, "2026-11-01", "0300001", 7, 15, 13), QString());
    ASSERT_EQ(priced(2, 1, "2026-10-01", "0300001", 6, 11, 10), QString());
    struct Case {
        const char* retailType;
        const char* retailPara;
        const char* jobType;
        const char* jobPara;
        const char* retail;
        const char* job;
    };
    // With a unit price of 10, factor 1.5 gives 15.00 and 1.2 gives 12.00. In the fourth case the
    // wholesale price is the preset retail price times 0.5, 20 x 0.5 = 10.00, so the retail price
    // has to be filled first. An unknown or empty type writes nothing.
    const Case cases[] = {
        {"上次的预定零售价", "", "上次的预定批发价", "", "15.00", "13.00"},
        {"入库单价*系数", "1.5", "入库单价*系数", "1.2", "15.00", "12.00"},
        {"字典的零售价", "", "字典的批发价", "", "20.00", "16.00"},
        {"字典的零售价", "", "预定零售价*系数", "0.5", "20.00", "10.00"},
        {"入库单价*系数", "x", "入库单价*系数", "", "旧", "旧"},  // multiplication errors leave the cells
        {"", "", "其他", "", "旧", "旧"},
    };
    for (const Case& c : cases) {
        SysPara.PreRetailType = QString::fromUtf8(c.retailType);
        SysPara.PreRetailPara = QString::fromUtf8(c.retailPara);
        SysPara.PreJobType = QString::fromUtf8(c.jobType);
        SysPara.PreJobPara = QString::fromUtf8(c.jobPara);
        StockInDraft d = blank();
        d.row(1).set(LineRole::GoodsId, "01010001");
        d.row(1).set(LineRole::UnitPrice, "10");
        // A text that is no price is put in beforehand, so that a cell left alone can be told from
        // one that was cleared or set to zero.
        d.row(1).set(LineRole::PreRetailPrice, "旧");
d.row(1).set(LineRole::PreJobPrice, "旧");
        FillPresetPrices(d, 1);
        EXPECT_EQ(d.row(1).text(LineRole::PreRetailPrice), QString::fromUtf8(c.retail)) << c.retailType;
        EXPECT_EQ(d.row(1).text(LineRole::PreJobPrice), QString::fromUtf8(c.job)) << c.jobType;
    }
    // Hidden columns are left alone.
    SysPara.PreRetailType = QStringLiteral("字典的零售价");
    StockInDraft d = blank();
    d.setShown(LineRole::PreRetailPrice, false);
    d.row(1).set(LineRole::GoodsId, "01010001");
    FillPresetPrices(d, 1);
    EXPECT_EQ(d.row(1).text(LineRole::PreRetailPrice), "");
}

// On a purchase return every look-up proposes "-1"; the category fill also replaces "0".
TEST_F(InLineLookup, ReturnQuantity)
{
    StockInDraft d = blank("2");
    d.row(1).set(LineRole::BarNo, "6901");
    ASSERT_TRUE(LookupScanCode(d, 1));
    EXPECT_EQ(d.row(1).text(LineRole::Num), "-1");
    d.row(2).set(LineRole::GoodsName, "布洛");
    // A quantity already in the line is kept; the proposal of -1 is for a line without one.
    d.row(2).set(LineRole::Num, "-3");
    ASSERT_TRUE(LookupGoodsName(d, 2));
    EXPECT_EQ(d.row(2).text(LineRole::Num), "-3");
    d.row(3).set(LineRole::Num, "0");
    ASSERT_TRUE(FillLineFromCategory(d, 3, {{"Material_ID", "01010003"}, {"Material_Name", "维生素C"}}));
    EXPECT_EQ(d.row(3).text(LineRole::Num), "-1");
    StockInDraft in = blank();
    in.row(1).set(LineRole::BarNo, "6901");
    ASSERT_TRUE(LookupScanCode(in, 1));
    EXPECT_EQ(in.row(1).text(LineRole::Num), "");
}

// The opening-stock list: every in-use goods item but the service items, with S1-S4.
TEST_F(InLineLookup, OpeningStockList)
{
    // Two goods that must stay off the list: a service item that is in use, and an ordinary item
    // that is not in use.
    const QString error = sqlrows::write(db, {
        "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Material_Unit, "
        "Use_Flag) values ('FW000099', '安装', 'FW', '-', '01', '01', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Material_Unit, "
        "Use_Flag) values ('01010009', '停用药', '01', '-', '01', '01', 'N')"});
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    ASSERT_EQ(priced(1, 2, "2026-11-01", "qch001", 6), QString());
    SysPara.InUnitPriceType = QStringLiteral("上次的入库单价");
    StockInDraft d = blank();
    d.supplierId = "qch001";
    QList<int> steps;
    ASSERT_TRUE(LoadGoodsList(d, QString(), [&steps](int p) { steps << p; }));
    QStringList ids;
    for (const shared::DocLine& l : d.lines)
        ids << l.text(LineRole::GoodsId);
    // Sorted before comparing, so this checks which goods are listed and not in what order.
    ids.sort();
    EXPECT_EQ(ids, QStringList({"01010001", "01010002", "01010003"}));
    for (const shared::DocLine& l : d.lines) {
        EXPECT_EQ(l.text(LineRole::Num), "");
        EXPECT_EQ(l.text(LineRole::TaxRate), "0.13");
        EXPECT_EQ(l.text(LineRole::UnitPrice), l.text(LineRole::GoodsId) == "01010002" ? "6.00" : "0.00");
        EXPECT_EQ(l.text(LineRole::LowestPrice), l.text(LineRole::GoodsId) == "01010002" ? "6.00" : "");
    }
    ASSERT_FALSE(steps.isEmpty());
    // The progress callback must start at 10 and end at 100; the steps between are left open.
    EXPECT_EQ(steps.first(), 10);
    EXPECT_EQ(steps.last(), 100);

    StockInDraft one = blank();
    // The quote is matched as plain text: the call succeeds and simply finds no goods, which is
    // not the same as failing. The same draft then takes the three goods of the matching category.
    ASSERT_TRUE(LoadGoodsList(one, OpeningStockCondition("01", "", "'01")));
    EXPECT_TRUE(one.lines.isEmpty());
    ASSERT_TRUE(LoadGoodsList(one, OpeningStockCondition("01", "-", "01")));
    EXPECT_EQ(one.lines.size(), 3);
}

} // namespace PRADOMI_TEST_FILE
