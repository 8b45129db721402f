// Receiving purchase orders into stock on a real database: documents per warehouse, lots, payables,
// received quantities and the order's state, all in one transaction.
#include "indent_fixture.h"

#include "core/savebatch.h"
#include "purchasing/indentreceive.h"

namespace PRADOMI_TEST_FILE {

using purchasing::InDentReceipt;
using purchasing::InDentReceiveLine;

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
        purchasing::InDentDraft d = order(4);
        d.lines[0].goodsId = "01010001";
        d.lines[1].goodsId = "01010002";
        d.lines[2].goodsId = "01010002";
        d.lines[2].storeId = "2";
        d.lines[3].goodsId = "01010003";
        d.lines[3].storeId = "2";
        return purchasing::SaveNewInDent(d);
    }

    // The order's lines with the given this-time quantity per line (-1: what remains).
    InDentReceipt receipt(const QString& no, const QList<double>& thisNums)
    {
        InDentReceipt r;
        r.unit = "U1";
        r.number = no;
        r.supplierId = "0300001";
        r.handler = "李四";
        r.inputMan = "张三";
        r.paperDate = r.logDate = r.sysDate = QDate(2026, 12, 14);
        r.hour = 9;
        const auto rows = sqlrows::rows(db, QStringLiteral("select Material_ID, StorePos_ID, Unit_Price, Tax_Rate, In_Num, InI_Num "
                                                           "from aIndent where InDent_No='%1' order by RowNo").arg(no));
        for (int i = 0; i < rows.size(); ++i) {
            InDentReceiveLine l;
            l.goodsId = rows[i].value("MATERIAL_ID").toString();
            l.storeId = rows[i].value("STOREPOS_ID").toString();
            l.price = rows[i].value("UNIT_PRICE").toDouble();
            l.tax = rows[i].value("TAX_RATE").toDouble();
            const double q = thisNums.value(i, 0);
            l.thisNum = q < 0 ? rows[i].value("IN_NUM").toDouble() - rows[i].value("INI_NUM").toDouble() : q;
            l.batchNo = QStringLiteral("B%1").arg(i + 1);
            l.validDate = "20281231";
            l.createDate = "2026-11-01";
            r.lines.append(l);
        }
        return r;
    }

    // Per goods and warehouse of the order: received quantity against the stock-in lines naming it.
    void expectReceivedMatchesLots(const QString& no)
    {
        const QString sql = QStringLiteral(
            "select i.Material_ID || '/' || i.StorePos_ID || ':' || cast(sum(i.InI_Num) as integer) || '=' || "
            "cast(coalesce((select sum(a.In_Num) from aAuditor a where a.ComUnit_ID=i.ComUnit_ID and a.Indent_No=i.InDent_No "
            "and a.Material_ID=i.Material_ID and a.StorePos_ID=i.StorePos_ID), 0) as integer) "
            "from aIndent i where i.InDent_No='%1' group by i.ComUnit_ID, i.InDent_No, i.Material_ID, i.StorePos_ID");
        for (const QString& row : texts(sql.arg(no))) {
            const QStringList sides = row.section(':', 1).split('=');
            EXPECT_EQ(sides.value(0), sides.value(1)) << qPrintable(row);
        }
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
    EXPECT_EQ(purchasing::ReceiveInDent(receipt(no, {-1, -1, 0, 0})).size(), 1);
    EXPECT_EQ(text("select count(*) from aSupplierPay"), "0");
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
        InDentReceipt r = receipt(no, s.thisNums);
        if (s.fails) {
            r.lines[3].batchNo = "1234567890123456";  // longer than the column
        }
        EXPECT_EQ(purchasing::ReceiveInDent(r).isEmpty(), s.fails);
        EXPECT_EQ(msgs.shown.isEmpty(), !s.fails);
        EXPECT_EQ(text("select count(distinct InWare_No) from aAuditor"), QString::number(s.documents));
        EXPECT_EQ(text("select count(*) from aSupplierPay"), QString::number(s.documents));
        EXPECT_EQ(texts("select distinct Indent_State from aIndent"), QStringList{s.state});
        expectReceivedMatchesLots(no);
    }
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
    InDentReceipt r = receipt(no, {-1, -1, -1, -1, -1});
    r.lines[4].goodsId = "0101000300000000";  // longer than the column
    EXPECT_TRUE(purchasing::ReceiveInDent(r).isEmpty());
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(text("select count(*) from aAuditor"), "0");
    EXPECT_EQ(text("select count(*) from aSupplierPay"), "0");
    EXPECT_EQ(text("select cast(sum(InI_Num) as integer) from aIndent"), "0");
    EXPECT_EQ(texts("select distinct Indent_State from aIndent"), QStringList{"N"});
}

} // namespace PRADOMI_TEST_FILE
