// Receiving purchase orders into stock on a real database: documents per warehouse, lots, payables,
// received quantities and the order's state, all in one transaction.
#include "indent_fixture.h"

#include "core/savebatch.h"
#include "purchasing/indentreceive.h"

namespace PRADOMI_TEST_FILE {

// Builds on the order fixture and adds a number format for stock-in documents: RK, the date and a
// three-digit counter, as in RK261214001. Tests save an order, receive it through receipt() and
// then compare lots, payables and order lines in the database.
class InDentReceiveTest : public InDentTest {
protected:
    void SetUp() override
    {
        InDentTest::SetUp();
        ASSERT_EQ(sqlrows::write(db, {"update cComUnit set InWare_Fmt='RK;YYMMDD001'"}), QString());
    }

    // An order of four lines: goods 1 and 2 in warehouse 1, goods 2 and 3 in warehouse 2.
    QString twoStoreOrder()
    {
        // Quantities are 1, 2, 3 and 4 at price 2, so warehouse 1 is worth (1 + 2) x 2 = 6 and
        // warehouse 2 (3 + 4) x 2 = 14. Goods 2 lies in both warehouses, so goods alone do not
        // identify a line.
        purchasing::InDentDraft d = order(4);
        d.lines[0].goodsId = "01010001";
        d.lines[1].goodsId = "01010002";
        d.lines[2].goodsId = "01010002";
        d.lines[2].storeId = "2";
        d.lines[3].goodsId = "01010003";
        d.lines[3].storeId = "2";
        return purchasing::SaveNewInDent(d);
    }

    // One number per order line, in line order: a positive one receives that quantity, 0 skips the
    // line, and -1 takes whatever is still outstanding.
    purchasing::PaperReceiving receipt(const QString& no, const QList<double>& thisNums)
    {
        return receiving("aIndent", "InDent_No", no, thisNums);
    }
};

TEST_F(InDentReceiveTest, AnOrderInTwoWarehousesBecomesTwoStockInDocuments)
{
    const QString no = twoStoreOrder();
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(purchasing::ReceiveInDent(receipt(no, {-1, -1, -1, -1})), QStringList({"RK261214001", "RK261214002"}));
    EXPECT_EQ(texts("select InWare_No || ':' || StorePos_ID || ':' || aOrder_ID || ':' || Material_ID || ':' || "
                    "cast(In_Num as integer) || ':' || iBillType_ID || ':' || Audit_State || ':' || Indent_No || ':' || "
                    "cast(Should_Amt as integer) || ':' || Batch_No || ':' || Valid_Date || ':' || iBizType_ID || ':' || sPay_EndDays "
                    "from aAuditor order by List_No"),
              QStringList({"RK261214001:1:1:01010001:1:5:I:" + no + ":6:B1:20281231:1:15",
                           "RK261214001:1:2:01010002:2:5:I:" + no + ":0:B2:20281231:1:15",
                           "RK261214002:2:1:01010002:3:5:I:" + no + ":14:B3:20281231:1:15",
                           "RK261214002:2:2:01010003:4:5:I:" + no + ":0:B4:20281231:1:15"}));
    // One payable per document, with the same 6 and 14 as on the first lots.
    EXPECT_EQ(texts("select InListNo || ':' || PayType_ID || ':' || cast(sPay_Amt as integer) || ':' || Supplier_Com "
                    "from aSupplierPay order by ListNo"),
              QStringList({"RK261214001:1:6:0300001", "RK261214002:1:14:0300001"}));
    EXPECT_EQ(texts("select distinct Indent_State from aIndent"), QStringList{"E"});
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join('\n'));
}

TEST_F(InDentReceiveTest, NoPayableWhenFinanceEntersTheAmounts)
{
    ASSERT_EQ(sqlrows::write(db, {"insert into sPaEx (Para_ID, Para_Name) values ('AccDefAmt', 'Y')"}), QString());
    const QString no = twoStoreOrder();
    // The zeros leave out warehouse 2, so there is one document and the query for aOrder_ID=1
    // below finds a single row.
    EXPECT_EQ(purchasing::ReceiveInDent(receipt(no, {-1, -1, 0, 0})).size(), 1);
    EXPECT_EQ(text("select count(*) from aSupplierPay"), "0");
    // The setting suppresses the payable only; the lot still carries its amount.
    EXPECT_EQ(text("select cast(Should_Amt as integer) from aAuditor where aOrder_ID=1"), "6");
}

// Receivings in turn on one order; after each the received quantities match the lots naming the
// order, and the state follows.
TEST_F(InDentReceiveTest, ReceivedQuantitiesAlwaysMatchTheLotsOfTheOrder)
{
    struct Step {
        const char* what;
        QList<double> thisNums;
        bool fails;
        int documents;  // in the database after the step
        const char* state;
    };
    // Ordered are 1, 2, 3, 4. After step one 1, 1, 0, 0 are received, after step two 1, 2, 1, 1.
    // The failing step adds nothing, so the rest is 0, 0, 2, 3, all in warehouse 2, which makes
    // one more document: four in total.
    const Step steps[] = {
        {"one warehouse", {1, 1, 0, 0}, false, 1, "G"},
        {"two warehouses", {0, 1, 1, 1}, false, 3, "G"},
        {"a failing one", {0, 0, 1, 1}, true, 3, "G"},
        {"the rest", {-1, -1, -1, -1}, false, 4, "E"},
    };
    const QString no = twoStoreOrder();
    ASSERT_FALSE(no.isEmpty());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        msgs.clear();
        purchasing::PaperReceiving r = receipt(no, s.thisNums);
        if (s.fails) {
            r.lines[3].batchNo = "1234567890123456";  // longer than the column
        }
        // An empty list of document numbers means failure, and a failure must also show a message.
        EXPECT_EQ(purchasing::ReceiveInDent(r).isEmpty(), s.fails);
        EXPECT_EQ(msgs.shown.isEmpty(), !s.fails);
        EXPECT_EQ(text("select count(distinct InWare_No) from aAuditor"), QString::number(s.documents));
        EXPECT_EQ(text("select count(*) from aSupplierPay"), QString::number(s.documents));
        // Distinct over all lines: a single value proves that every line of the order carries the
        // same state.
        EXPECT_EQ(texts("select distinct Indent_State from aIndent"), QStringList{s.state});
        expectReceivedMatchesLots("aIndent", "InDent_No", no);
    }
    // The failing step left no gap: the receiving after it takes number 004.
    EXPECT_EQ(texts("select distinct InWare_No from aAuditor order by 1"),
              QStringList({"RK261214001", "RK261214002", "RK261214003", "RK261214004"}));
}

// The second warehouse failing at its third line leaves nothing of the receiving.
TEST_F(InDentReceiveTest, AFailingWarehouseLeavesNothing)
{
    purchasing::InDentDraft d = order(5);
    for (int i = 2; i < 5; ++i)
        d.lines[i].storeId = "2";
    d.lines[2].goodsId = "01010001";
    d.lines[3].goodsId = "01010002";
    d.lines[4].goodsId = "01010003";
    const QString no = purchasing::SaveNewInDent(d);
    ASSERT_FALSE(no.isEmpty());
    purchasing::PaperReceiving r = receipt(no, {-1, -1, -1, -1, -1});
    r.lines[4].goodsId = "0101000300000000";  // longer than the column
    EXPECT_TRUE(purchasing::ReceiveInDent(r).isEmpty());
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(text("select count(*) from aAuditor"), "0");
    EXPECT_EQ(text("select count(*) from aSupplierPay"), "0");
    // Quantities and state live on the order, not in stock, so they are checked separately: still
    // 0 received and N, as after saving.
    EXPECT_EQ(text("select cast(sum(InI_Num) as integer) from aIndent"), "0");
    EXPECT_EQ(texts("select distinct Indent_State from aIndent"), QStringList{"N"});
}

} // namespace PRADOMI_TEST_FILE
