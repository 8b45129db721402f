// Rows read through the views on a small fixture: stock per lot and per goods item with and without
// the stock-in audit, a sales-out document's lines with their header, source documents, money and
// the report work tables (connection-private on Firebird).
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/dbtransaction.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

using sqlrows::rows;
using sqlrows::write;

using Row = QVariantMap;

// Trimming drops blank padding, so fixed-width columns compare equal to plain literals. A null
// value or a column the row lacks gives an empty string. Keys are case sensitive, and the tests
// ask for them in upper case.
QString text(const Row& r, const char* col) { return r.value(QString::fromLatin1(col)).toString().trimmed(); }
// A null reads as 0.0 here, so an expected 0 does not tell null from zero; use isNull where that
// difference matters.
double num(const Row& r, const char* col) { return r.value(QString::fromLatin1(col)).toDouble(); }
// True also for a column the row does not hold, because QMap::value then returns an invalid
// QVariant.
bool isNull(const Row& r, const char* col) { return r.value(QString::fromLatin1(col)).isNull(); }

// Goods, a warehouse and lots of unit "01":
//   G1: lot 1 in 10, out 4, 3 of it returned (audited); its purchase-return row -3 (audited);
//       lot 3 in 5, not audited yet.
//   G2: lot 4 in 2 at 4.00 and lot 5 in 1, out 3 at 6.00: the goods' remainder sums to 0.
//   G9: a lot whose goods row is gone.
const QStringList kStock = {
    "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('001', '盒')",
    "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Material_Unit, Retail_Price, Job_Price, "
    "Cost_Price, Use_Flag, IsAgentSale) values ('G1', '阿司匹林', '100mg', '001', 12, 10, 5, 'Y', '否')",
    "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Retail_Price, Job_Price, Cost_Price, Use_Flag) "
    "values ('G2', '维生素C', '001', 9, 8, 4, 'Y')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name, StorePos_Abbr) values ('01', 1, '主仓库', 'ZCK')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, UnitPrice_Tax, Audit_State, Batch_No, Create_Date, In_Date) "
    "values ('01', 1, 'RK001', 'G1', 1, 10, 4, 3, 5, 6, 'V', 'B1', '2024-01-02', '2024-02-01')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, UnitPrice_Tax, Audit_State, Batch_No, Create_Date, In_Date) "
    "values ('01', 2, 'TH001', 'G1', 1, -3, 0, 0, 5, 6, 'V', 'B1', '1900-01-01', '2024-02-03')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, UnitPrice_Tax, Batch_No, In_Date) values ('01', 3, 'RK002', 'G1', 1, 5, 0, 0, 5.5, 6, 'B2', '2024-02-04')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, UnitPrice_Tax, Audit_State) values ('01', 4, 'RK003', 'G2', 1, 2, 0, 0, 4, 4, 'V')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, UnitPrice_Tax, Audit_State) values ('01', 5, 'RK004', 'G2', 1, 1, 3, 0, 6, 6, 'V')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, UnitPrice_Tax, Audit_State) values ('01', 6, 'RK005', 'G9', 1, 7, 0, 0, 1, 1, 'D')",
};

// GoogleTest builds a new instance for each test, so every test starts from the kStock rows alone
// and may add its own documents without affecting the others.
class ViewRows : public ::testing::Test {
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so no test runs against a
    // database that failed to open or holds only part of the stock.
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error();
        // write reports success as an empty string; on failure the returned text is printed by the
        // assertion.
        ASSERT_EQ(write(db, kStock), QString());
    }
    // Declared before db, so it exists before the database is built and outlives it on teardown.
    ScriptedMessages msgs;
    SchemaDatabase db{QStringLiteral("velmora")};
};

} // namespace

// Checks that the view sums lots by goods item and audit state, and derives cost, retail value and
// profit from the summed remainder.
TEST_F(ViewRows, StockPerGoodsItemAndAuditState)
{
    const auto both = rows(db, "select * from V_HaveNum where Material_ID='G1'");
    // Fatal on purpose: the code below indexes both rows, and a wrong count would read past the
    // end of the list.
    ASSERT_EQ(both.size(), 2);
    // Lots of one goods item with different audit states form separate rows.
    QList<Row> r = both;
    // The query has no order by, so the two rows may arrive either way round; the swap puts the
    // audited one first.
    if (text(r[0], "AUDIT_STATE") != QStringLiteral("通过"))
        std::swap(r[0], r[1]);
    EXPECT_EQ(text(r[0], "AUDIT_STATE"), QStringLiteral("通过"));
    // The purchase return counts as negative stock in: 10 + (-3) = 7.
    EXPECT_EQ(num(r[0], "IN_NUM"), 7.0);
    EXPECT_EQ(num(r[0], "OUT_NUM"), 4.0);
    // 7 in less 4 out gives 3. The Back_Num of 3 on lot 1 is not added back to the remainder.
    EXPECT_EQ(num(r[0], "REMAIN_NUM"), 3.0);
    // Cost value is 3 * 5 = 15, retail value 3 * 12 = 36, and the expected profit is their
    // difference, 21. The stock-in amount uses the full incoming quantity: 7 * 5 = 35.
    EXPECT_EQ(num(r[0], "REMAIN_AMT"), 15.0);
    EXPECT_EQ(num(r[0], "PRESELL_AMT"), 36.0);
    EXPECT_EQ(num(r[0], "PREPROFIT_AMT"), 21.0);
    EXPECT_EQ(num(r[0], "IN_AMT"), 35.0);
    EXPECT_EQ(text(r[0], "STOREPOS_NAME"), QStringLiteral("主仓库"));
    EXPECT_EQ(text(r[0], "MATERIALUNIT_NAME"), QStringLiteral("盒"));
    EXPECT_EQ(text(r[1], "AUDIT_STATE"), QStringLiteral("未审核"));
    // Lot 3 alone: 5 in, none out. Its insert leaves Audit_State out, and the view shows that as
    // not audited.
    EXPECT_EQ(num(r[1], "REMAIN_NUM"), 5.0);

    // A remainder that sums to 0 values at 0, whatever the single lots hold.
    const auto g2 = rows(db, "select * from V_HaveNum where Material_ID='G2'");
    // Both G2 lots are audited, so they fall into one row: 2 + 1 in, 3 out.
    ASSERT_EQ(g2.size(), 1);
    EXPECT_EQ(num(g2[0], "REMAIN_NUM"), 0.0);
    // Adding up the lots one by one would give 2 * 4 - 2 * 6 = -4 at cost, so these zeros prove
    // that the view does not simply sum lot values. The column name is streamed to show which one
    // failed.
    for (const char* c : {"REMAIN_AMT", "PRESELL_AMT", "PREPROFIT_AMT", "PREJOB_AMT", "JOBPROFIT_AMT"})
        EXPECT_EQ(num(g2[0], c), 0.0) << c;

    // Per batch and per supplier the same stock, split further.
    EXPECT_EQ(rows(db, "select * from V_HaveNumMemo where Material_ID='G1'").size(), 2);
    // The inserts name no supplier, so the audit state alone separates these two rows.
    EXPECT_EQ(rows(db, "select * from V_HaveSupply where Material_ID='G1'").size(), 2);
}

// Here every lot keeps its own row, including the purchase return, and nothing is netted between
// lots.
TEST_F(ViewRows, StockPerLot)
{
    // The order by matters: the checks below address lots 1, 2 and 3 by position.
    const auto r = rows(db, "select * from V_HaveNumInRec where Material_ID='G1' order by List_No");
    ASSERT_EQ(r.size(), 3);
    // 10 - 4 = 6. The returned 3 stays in its own column and does not raise the remainder, so the
    // amounts are 6 * 5 = 30 at cost and 6 * 12 = 72 at retail.
    EXPECT_EQ(num(r[0], "REMAIN_NUM"), 6.0);
    EXPECT_EQ(num(r[0], "BACK_NUM"), 3.0);
    EXPECT_EQ(num(r[0], "REMAIN_AMT"), 30.0);
    EXPECT_EQ(num(r[0], "PRESELL_AMT"), 72.0);
    EXPECT_EQ(r[0].value("CREATE_DATE").toDate(), QDate(2024, 1, 2));
    // A return row has a negative remainder of its own, -3 - 0. The same lot stores 1900-01-01 as
    // its Create_Date, which is what the next check relies on.
    EXPECT_EQ(num(r[1], "REMAIN_NUM"), -3.0);
    // The empty date reads as null.
    EXPECT_TRUE(isNull(r[1], "CREATE_DATE"));
    EXPECT_EQ(text(r[2], "AUDIT_STATE"), QStringLiteral("未审核"));

    // A lot whose goods row is gone is still listed, without goods columns.
    const auto gone = rows(db, "select * from V_aAuditor where Material_ID='G9'");
    ASSERT_EQ(gone.size(), 1);
    EXPECT_TRUE(isNull(gone[0], "MATERIAL_NAME"));
    // Stored code D reads as this text; the other lots cover V and an unset state.
    EXPECT_EQ(text(gone[0], "AUDIT_STATE"), QStringLiteral("不需审"));
    EXPECT_EQ(num(gone[0], "REMAIN_NUM"), 7.0);
    // The second lot view must keep the orphaned lot too, or stock totals would lose its 7 units.
    const auto remain = rows(db, "select * from V_aMateRemain where Material_ID='G9'");
    ASSERT_EQ(remain.size(), 1);
    EXPECT_TRUE(isNull(remain[0], "MATERIAL_NAME"));
    EXPECT_EQ(num(remain[0], "REMAIN_NUM"), 7.0);
}

// The stock list of a goods item reads V_aAuditor: with the audit rule only audited lots count.
TEST_F(ViewRows, StockListWithAndWithoutStockInAudit)
{
    // Split so that a further condition can go between the two parts: the head ends inside the
    // where clause, while grouping and having must come last.
    const QString head = QStringLiteral(
        " select Material_Name,Material_Pattern,StorePos_Name,sum(Remain_Num) as Remain_Num, sum(Remain_Amt) as Remain_Amt "
        "from V_aAuditor  where 1=1  and ComUnit_ID='01'  and Material_ID='G1' ");
    const QString tail = QStringLiteral(" group by Material_Name,Material_Pattern,StorePos_Name having(sum(Remain_Num))<>0 ");
    const auto all = rows(db, head + tail);
    ASSERT_EQ(all.size(), 1);
    // All three lots count: 6 - 3 + 5 = 8. Audit state is not in the group by, so they form one
    // row.
    EXPECT_EQ(num(all[0], "REMAIN_NUM"), 8.0);
    // Each lot is valued at its own cost price: (6 - 3) * 5 = 15 for lots 1 and 2, plus 5 * 5.5 =
    // 27.5 for lot 3.
    EXPECT_EQ(num(all[0], "REMAIN_AMT"), 15.0 + 27.5);
    // The filter compares with the text the view returns, not with the stored code V.
    const auto audited = rows(db, head + QStringLiteral(" and Audit_State='通过' ") + tail);
    ASSERT_EQ(audited.size(), 1);
    // Lot 3 drops out, leaving 6 - 3 = 3.
    EXPECT_EQ(num(audited[0], "REMAIN_NUM"), 3.0);
    EXPECT_EQ(text(audited[0], "STOREPOS_NAME"), QStringLiteral("主仓库"));
    // G2 sums to zero and is not shown.
    EXPECT_TRUE(rows(db, QStringLiteral(" select Material_Name,sum(Remain_Num) as Remain_Num from V_aAuditor where "
                                        "ComUnit_ID='01' and Material_ID='G2' group by Material_Name having(sum(Remain_Num))<>0 "))
                    .isEmpty());
    // The goods picker's stock per goods and store.
    const auto picker = rows(db, "select Material_ID, StorePos_ID, sum(Remain_Num) as Remain_Num from V_aMateRemain where "
                                 "ComUnit_ID='01' and Material_ID='G1' group by Material_ID, StorePos_ID");
    ASSERT_EQ(picker.size(), 1);
    // This query has no audit condition, so it must agree with the unfiltered list above: 8.
    EXPECT_EQ(num(picker[0], "REMAIN_NUM"), 8.0);
}

// A sales-out document: the header is stored on every line, the totals on row 1.
TEST_F(ViewRows, SalesOutDocumentLinesWithTheirHeader)
{
    const QString line = QStringLiteral(
        "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, Out_UnitPrice, "
        "Retail_Price, Unit_Price, CardFee, InvoiceFee, ClientType_ID, Client_ID2, Client_Name, OStorePos_ID, "
        "PerOut_Date, Get_Days, Audit_State, CurState, OShould_Amt, OReal_Amt, AmtMode_ID, InVoiceState, "
        "Individual_Integral) values ");
    // Only row 1 carries the amounts 40 and 30; row 2 stores zeros there but repeats the customer,
    // dates, states and points.
    ASSERT_EQ(write(db, {line + "('01', 1, 'XS001', 1, 'G1', 2, 11, 12, 5, 0, 0, '01', 'C1', '张三', 1, '2024-03-01', "
                                "30, 'V', 'L', 40, 30, 0, 'B', 22)",
                         line + "('01', 2, 'XS001', 2, 'G2', 2, 9, 9, 0, 1, 0.5, '01', 'C1', '张三', 1, '2024-03-01', "
                                "30, 'V', 'L', 0, 0, 0, 'B', 22)"}),
              QString());
    const auto r = rows(db, "select * from V_aOutMemo where OutBase_No='XS001' order by RowNo");
    ASSERT_EQ(r.size(), 2);
    for (const Row& l : r) {
        EXPECT_EQ(text(l, "CLIENT_NAME"), QStringLiteral("张三"));
        EXPECT_EQ(text(l, "CLIENTTYPE_NAME"), QStringLiteral("个人客户"));
        EXPECT_EQ(text(l, "STOREPOS_NAME"), QStringLiteral("主仓库"));
        EXPECT_EQ(text(l, "AUDIT_STATE"), QStringLiteral("通过"));
        EXPECT_EQ(text(l, "CURSTATE"), QStringLiteral("零售"));
        EXPECT_EQ(text(l, "INVOICESTATE"), QStringLiteral("部分开票"));
        // The due date is the sale date plus Get_Days: 1 March plus 30 days is 31 March.
        EXPECT_EQ(l.value("DUEPAY_DATE").toDate(), QDate(2024, 3, 31));
    }
    EXPECT_EQ(text(r[0], "MATERIAL_NAME"), QStringLiteral("阿司匹林"));
    // 40 due less 30 received.
    EXPECT_EQ(num(r[0], "OWE_AMT"), 10.0);
    // The line costs 2 * 5 = 10 and sells for 2 * 11 = 22. Its profit is 22 - 10 = 12, with both
    // fees at 0.
    EXPECT_EQ(num(r[0], "IN_AMT"), 10.0);
    EXPECT_EQ(num(r[0], "PROFIT_AMT"), 12.0);
    EXPECT_EQ(num(r[0], "CUROUT_AMT"), 22.0);
    // A line of a system-made lot (cost 0) is valued at the goods' cost price.
    EXPECT_EQ(num(r[1], "IN_AMT"), 8.0);
    // The card fee of 1 and invoice fee of 0.5 are taken off once per line, not per unit: 10 - 1.5
    // = 8.5.
    EXPECT_EQ(num(r[1], "PROFIT_AMT"), 2 * (9 - 4) - 1 - 0.5);
    // Points: one row per document.
    const auto pts = rows(db, "select * from V_aIntegral where OutBase_No='XS001'");
    // Both lines store 22 points; a row per line would count them twice, as 44.
    ASSERT_EQ(pts.size(), 1);
    EXPECT_EQ(num(pts[0], "INDIVIDUAL_INTEGRAL"), 22.0);
    EXPECT_EQ(pts[0].value("PEROUT_DATE").toDate(), QDate(2024, 3, 1));
}

TEST_F(ViewRows, SourceDocumentStates)
{
    ASSERT_EQ(write(db, {"insert into aIndent (ComUnit_ID, List_No, InDent_No, RowNo, Material_ID, In_Num, InI_Num, "
                         "Unit_Price, Tax_Rate, Should_Amt, Indent_State, StorePos_ID) values ('01', 1, 'CG001', 1, 'G1', "
                         "5, 7, 2, 0.1, 10, 'L', 1)",
                         "insert into aHold (ComUnit_ID, List_No, Hold_No, RowNo, Material_ID, Hold_Num, OutH_Num, "
                         "Hold_State) values ('01', 1, 'YL001', 1, 'G1', 3, 1, 'C')",
                         "insert into aOutPrice (ComUnit_ID, List_No, Price_No, RowNo, Material_ID, Price_Num, "
                         "UnitPrice, Retail_Price, Client_ID2) values ('01', 1, 'BJ001', 1, 'G1', 2, 10, 12, 'NOBODY')"}),
              QString());
    const auto indent = rows(db, "select * from V_aIndent");
    ASSERT_EQ(indent.size(), 1);
    EXPECT_EQ(text(indent[0], "INDENT_STATE"), QStringLiteral("超额入库"));
    // 5 ordered less 7 received: the open quantity goes negative on over-delivery and is not cut
    // off at 0.
    EXPECT_EQ(num(indent[0], "ODD_NUM"), -2.0);
    // 10 plus 10% tax. The tolerant comparison is needed because 0.1 has no exact binary form.
    EXPECT_DOUBLE_EQ(num(indent[0], "SHOULDTAX_AMT"), 11.0);
    const auto hold = rows(db, "select * from V_aHold");
    ASSERT_EQ(hold.size(), 1);
    EXPECT_EQ(text(hold[0], "HOLD_STATE"), QStringLiteral("失效"));
    // 3 held less 1 taken out; the lapsed state does not clear the open quantity.
    EXPECT_EQ(num(hold[0], "ODD_NUM"), 2.0);
    const auto price = rows(db, "select * from V_aOutPrice");
    ASSERT_EQ(price.size(), 1);
    // No client NOBODY exists, yet the quotation must still be listed, with the name left null.
    EXPECT_TRUE(isNull(price[0], "CLIENT_NAME"));
    EXPECT_EQ(text(price[0], "PRICE_STATE"), QStringLiteral("未出库"));
    // Retail 12 less the quoted 10, per unit: the quantity of 2 does not multiply it.
    EXPECT_EQ(num(price[0], "FITPRICE"), 2.0);
}

TEST_F(ViewRows, ReceivablesAndTopUps)
{
    ASSERT_EQ(write(db, {"insert into aShouldGet (ComUnit_ID, GetOrder_ID, sGet_Amt, sReal_Amt, Rid_Amt, EarnType_ID) "
                         "values ('01', 1, 100, 30, 10, 1)",
                         "insert into aShouldGet (ComUnit_ID, GetOrder_ID, sGet_Amt, sReal_Amt, Rid_Amt, EarnType_ID) "
                         "values ('01', 2, 0, 50, 20, 4)",
                         "insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Input_Date, Input_Man) "
                         "values (1, '01', 'NO-SUCH-CARD', 100, '2024-03-01', 'ADMIN')",
                         "insert into cComUnit (ComUnit_ID, ComUnit_Name, ComUnit_Level) values ('77', '分店', 'ZZ')"}),
              QString());
    const auto r = rows(db, "select * from V_aShouldGet order by GetOrder_ID");
    ASSERT_EQ(r.size(), 2);
    // The offset amount is added back to what is owed: 100 - 30 + 10 = 80.
    EXPECT_EQ(num(r[0], "REMAIN_AMT"), 80.0);
    EXPECT_EQ(num(r[0], "ODD_AMT"), 0.0);
    EXPECT_EQ(text(r[0], "EARNTYPE_NAME"), QStringLiteral("经营收入"));
    // 50 received less 20 already offset leaves 30. The first row also has received money beyond
    // its offset, 30 - 10, but must show 0 in this column.
    EXPECT_EQ(num(r[1], "ODD_AMT"), 30.0);
    const auto card = rows(db, "select * from V_aCardInAmt");
    ASSERT_EQ(card.size(), 1);
    // The top-up must stay visible although no client holds that card.
    EXPECT_TRUE(isNull(card[0], "CLIENT_NAME"));
    const auto unit = rows(db, "select * from V_cComUnit where ComUnit_ID='77'");
    ASSERT_EQ(unit.size(), 1);
    // Level ZZ matches no client type, so the unit is listed without a type name.
    EXPECT_TRUE(isNull(unit[0], "CLIENTTYPE_NAME"));
}

// Views over the report work tables: on Firebird the tables are global temporary tables whose rows
// belong to the connection that wrote them; the views read them the same way.
TEST_F(ViewRows, ReportWorkTablesThroughTheirViews)
{
    ASSERT_EQ(write(db, {"insert into rJXCMemo (ListNo, Biz_Date, Material_ID, BillType_Name, Biz_Num, Ku_Num) "
                         "values (1, '2024-03-01', 'G1', 'I', 10, 10)",
                         "insert into rJXCMemo (ListNo, Biz_Date, Material_ID, BillType_Name, Biz_Num, Ku_Num) "
                         "values (2, '2024-03-02', 'G1', 'O', 4, 6)",
                         "insert into r_ShouldGet (Get_ComName, sShouldGet_Amt, sGet_Amt, sSurplusGet_Amt) "
                         "values ('2024-03-05', 100, 40, 3)",
                         "insert into rResortDays (ComUnit_ID, Material_ID, StorePos_ID, Remain_Num, Resort_Days, "
                         "Create_Date) values ('01', 'G1', 1, 6, 40, '1900-01-01')"}),
              QString());
    const auto jxc = rows(db, "select * from V_rJXCMemo order by ListNo");
    ASSERT_EQ(jxc.size(), 2);
    EXPECT_EQ(text(jxc[0], "BILLTYPE_NAME"), QStringLiteral("入库"));
    // The view keeps the stored code under this name and puts its readable text in BILLTYPE_NAME.
    EXPECT_EQ(text(jxc[0], "BILLTYPE_ID"), QStringLiteral("I"));
    EXPECT_EQ(text(jxc[1], "BILLTYPE_NAME"), QStringLiteral("出库"));
    EXPECT_EQ(text(jxc[1], "MATERIALUNIT_NAME"), QStringLiteral("盒"));
    const auto sg = rows(db, "select * from V_r_ShouldGet");
    ASSERT_EQ(sg.size(), 1);
    // The date was written as text into Get_ComName; the view hands it back in a form that
    // converts to a date.
    EXPECT_EQ(sg[0].value("MONEYDAY").toDate(), QDate(2024, 3, 5));
    // 100 less 40.
    EXPECT_EQ(num(sg[0], "REMAIN_AMT"), 60.0);
    // The count comes from sSurplusGet_Amt, where the insert put 3.
    EXPECT_EQ(num(sg[0], "BUSSCOUNT"), 3.0);
    const auto rd = rows(db, "select * from V_rResortDays");
    ASSERT_EQ(rd.size(), 1);
    EXPECT_EQ(text(rd[0], "STOREPOS_NAME"), QStringLiteral("主仓库"));
    EXPECT_TRUE(isNull(rd[0], "CREATE_DATE"));

    // Another connection sees none of these rows through the views.
    {
        // cloneDatabase copies only the connection settings under a new name, so the clone must be
        // opened by itself and becomes a separate connection.
        QSqlDatabase other = QSqlDatabase::cloneDatabase(db.db(), QStringLiteral("views-other"));
        ASSERT_TRUE(other.open()) << other.lastError().text();
        QSqlQuery q(other);
        ASSERT_TRUE(q.exec("select count(*) from V_rJXCMemo")) << q.lastError().text();
        ASSERT_TRUE(q.next());
        // The first connection is still open and still holds its two rows, so 0 shows separation,
        // not an emptied table.
        EXPECT_EQ(q.value(0).toInt(), 0);
        // Releases the active result before the connection closes.
        q.finish();
        other.close();
    }
    // Must come after the inner block: removeDatabase expects no QSqlDatabase or QSqlQuery still
    // using the connection, and the block's end destroys both.
    QSqlDatabase::removeDatabase(QStringLiteral("views-other"));
}

}  // namespace PRADOMI_TEST_FILE
