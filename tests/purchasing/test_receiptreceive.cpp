// Receiving supplier receipts into stock on a real database: documents per warehouse, lots of kind
// 6 naming the receipt, payables, received quantities and the receipt's state, all in one
// transaction; the order the receipt took over is left as it is.
#include "indent_fixture.h"

#include "core/savebatch.h"
#include "purchasing/receiptreceive.h"

namespace PRADOMI_TEST_FILE {

class ReceiptReceiveTest : public InDentTest {
protected:
    void SetUp() override
    {
        InDentTest::SetUp();
        ASSERT_EQ(sqlrows::write(db, {"update cComUnit set InWare_Fmt='RK;YYMMDD001'"}), QString());
        // The order the receipts take over, marked as handed over.
        orderNo = purchasing::SaveNewInDent(order(4));
        ASSERT_FALSE(orderNo.isEmpty());
        ASSERT_EQ(sqlrows::write(db, {"update aIndent set Indent_State='R'"}), QString());
    }

    // A receipt saved line by line through P_aReceipt: goods and warehouse per line, quantity =
    // line number, price 2.
    QString saveReceipt(const QString& no, const QList<std::pair<const char*, int>>& lines)
    {
        QString block = QStringLiteral("execute block as declare n varchar(15); begin ");
        double total = 0;
        for (int i = 0; i < lines.size(); ++i)
            total += 2.0 * (i + 1);
        for (int i = 0; i < lines.size(); ++i)
            block += QStringLiteral("select RLTNO from P_ARECEIPT('A', 'U1', 0, '2026-12-20', '', '%1', '0300001', 0, '%2', %3, 0, "
                                    "2, '', 0.13, 2.26, %4, '李四', '张三', '2026-12-14', '', 'N', %5, '%6', '2026-12-14', '') "
                                    "into :n; ")
                         .arg(no, QLatin1String(lines[i].first))
                         .arg(i + 1)
                         .arg(i == 0 ? total : 0)
                         .arg(lines[i].second)
                         .arg(orderNo);
        block += QStringLiteral("end");
        EXPECT_EQ(sqlrows::write(db, {block}), QString());
        return no;
    }

    // Goods 1 and 2 in warehouse 1, goods 2 and 3 in warehouse 2.
    QString twoStoreReceipt(const QString& no = QStringLiteral("CG261214001"))
    {
        return saveReceipt(no, {{"01010001", 1}, {"01010002", 1}, {"01010002", 2}, {"01010003", 2}});
    }

    purchasing::PaperReceiving receipt(const QString& no, const QList<double>& thisNums)
    {
        return receiving("aReceipt", "Receipt_No", no, thisNums);
    }

    QString receiptState(const QString& no)
    {
        return texts(QStringLiteral("select distinct Receipt_State from aReceipt where Receipt_No='%1'").arg(no)).join(',');
    }

    QString orderNo;
};

TEST_F(ReceiptReceiveTest, AReceiptInTwoWarehousesBecomesTwoStockInDocuments)
{
    const QString no = twoStoreReceipt();
    EXPECT_EQ(purchasing::ReceiveReceipt(receipt(no, {-1, -1, -1, -1})), QStringList({"RK261214001", "RK261214002"}));
    EXPECT_EQ(texts("select InWare_No || ':' || StorePos_ID || ':' || aOrder_ID || ':' || Material_ID || ':' || "
                    "cast(In_Num as integer) || ':' || iBillType_ID || ':' || Audit_State || ':' || Receipt_No || ':' || "
                    "coalesce(Indent_No, 'null') || ':' || cast(Should_Amt as integer) || ':' || Batch_No || ':' || Valid_Date "
                    "from aAuditor order by List_No"),
              QStringList({"RK261214001:1:1:01010001:1:6:I:" + no + "::6:B1:20281231",
                           "RK261214001:1:2:01010002:2:6:I:" + no + "::0:B2:20281231",
                           "RK261214002:2:1:01010002:3:6:I:" + no + "::14:B3:20281231",
                           "RK261214002:2:2:01010003:4:6:I:" + no + "::0:B4:20281231"}));
    EXPECT_EQ(texts("select InListNo || ':' || PayType_ID || ':' || cast(sPay_Amt as integer) || ':' || Supplier_Com || ':' || "
                    "cast(sPay_Date as date) from aSupplierPay order by ListNo"),
              QStringList({"RK261214001:1:6:0300001:2026-12-14", "RK261214002:1:14:0300001:2026-12-14"}));
    EXPECT_EQ(receiptState(no), "E");
    EXPECT_EQ(texts("select distinct Indent_State from aIndent"), QStringList{"R"});
    EXPECT_EQ(text("select cast(sum(InI_Num) as integer) from aIndent"), "0");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join('\n'));
}

// Receivings in turn on one receipt, beside a second receipt of the same goods; after each the
// received quantities match the lots naming the receipt, the state follows, the order stays 'R'.
TEST_F(ReceiptReceiveTest, ReceivedQuantitiesAlwaysMatchTheLotsOfTheReceipt)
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
        {"a failing one", {0, 0, 1, 1}, true, 1, "G"},
        {"the rest", {-1, -1, -1, -1}, false, 3, "E"},
        {"more than on the receipt", {0, 1, 0, 0}, false, 4, "L"},
    };
    const QString no = twoStoreReceipt();
    const QString other = twoStoreReceipt(QStringLiteral("CG261214002"));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        msgs.clear();
        purchasing::PaperReceiving r = receipt(no, s.thisNums);
        if (s.fails)
            r.lines[3].batchNo = "1234567890123456";  // longer than the column
        EXPECT_EQ(purchasing::ReceiveReceipt(r).isEmpty(), s.fails);
        EXPECT_EQ(msgs.shown.isEmpty(), !s.fails);
        EXPECT_EQ(text("select count(distinct InWare_No) from aAuditor"), QString::number(s.documents));
        EXPECT_EQ(text("select count(*) from aSupplierPay"), QString::number(s.documents));
        EXPECT_EQ(text("select count(*) from aAuditor where iBillType_ID<>6 or Receipt_No<>'" + no + "'"), "0");
        EXPECT_EQ(receiptState(no), QString::fromLatin1(s.state));
        expectReceivedMatchesLots("aReceipt", "Receipt_No", no);
        EXPECT_EQ(receiptState(other), "N");
        EXPECT_EQ(texts("select distinct Indent_State from aIndent"), QStringList{"R"});
    }
}

// The second warehouse failing at its last line leaves nothing of the receiving.
TEST_F(ReceiptReceiveTest, AFailingWarehouseLeavesNothing)
{
    const QString no = saveReceipt(QStringLiteral("CG261214001"), {{"01010001", 1},
                                                                   {"01010002", 1},
                                                                   {"01010001", 2},
                                                                   {"01010002", 2},
                                                                   {"01010003", 2}});
    purchasing::PaperReceiving r = receipt(no, {-1, -1, -1, -1, -1});
    r.lines[4].goodsId = "0101000300000000";  // longer than the column
    EXPECT_TRUE(purchasing::ReceiveReceipt(r).isEmpty());
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(text("select count(*) from aAuditor"), "0");
    EXPECT_EQ(text("select count(*) from aSupplierPay"), "0");
    EXPECT_EQ(text("select cast(sum(InI_Num) as integer) from aReceipt"), "0");
    EXPECT_EQ(receiptState(no), "N");
}

// SQL Server's text of one warehouse's document, for each paper: its lots' kind and naming column,
// its lines' received quantities and its state, the document's total and payable.
TEST_F(ReceiptReceiveTest, SqlServerStatementsFollowThePaper)
{
    SQLLang = TSQLLang::forBackEnd(false);
    ::Setup.DBType = QStringLiteral("MS");
    CompanyInfor.InWarePre = QStringLiteral("RK");
    CompanyInfor.InWareFmt = QStringLiteral("YYMMDD001");
    purchasing::PaperReceiving r;
    r.unit = QStringLiteral("U1");
    r.number = QStringLiteral("CG261214001");
    r.supplierId = QStringLiteral("0300001");
    r.handler = QStringLiteral("李四");
    r.inputMan = QStringLiteral("张三");
    r.paperDate = r.logDate = r.sysDate = QDate(2026, 12, 14);
    purchasing::PaperReceiveLine l;
    l.goodsId = QStringLiteral("01010001");
    l.storeId = QStringLiteral("1");
    l.price = 2;
    l.thisNum = 3;
    l.batchNo = QStringLiteral("B'1");
    r.lines = {l};
    l.storeId = QStringLiteral("2");
    r.lines.append(l);
    struct Case {
        purchasing::ReceivePaper paper;
        const char* table;
        const char* other;
        const char* lot;    // kind, audit state, order and receipt columns of the lot
        const char* line;   // the paper line's received quantity
        const char* state;
    };
    const Case cases[] = {
        {purchasing::ReceivePaper::InDent, "aIndent", "aReceipt", ",5,'I','CG261214001','',0,0,0,'')",
         " update aIndent set InI_Num=InI_Num+3 where Material_ID='01010001' and Unit_Price=2 and StorePos_ID=1 "
         " and InDent_No='CG261214001' and ComUnit_ID='U1' ",
         "  update aIndent set Indent_State='G' where 1=1 and InDent_No='CG261214001' and ComUnit_ID='U1' "},
        {purchasing::ReceivePaper::Receipt, "aReceipt", "aIndent", ",6,'I','','CG261214001',0,0,0,'')",
         " update aReceipt set InI_Num=InI_Num+3 where Material_ID='01010001' and Unit_Price=2 and StorePos_ID=1 "
         " and Receipt_No='CG261214001' and ComUnit_ID='U1' ",
         "  update aReceipt set Receipt_State='G' where 1=1 and Receipt_No='CG261214001' and ComUnit_ID='U1' "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const SaveBatch b = purchasing::PaperReceiveBatch(c.paper, r, QStringLiteral("1"));
        ASSERT_EQ(b.error(), QString());
        const QString text = b.text(false);
        for (const char* part : {c.lot, c.line, c.state, "'B''1'",
                                 " update aAuditor set Should_Amt=6 where InWare_No=@NewNo and ComUnit_ID='U1' and aOrder_ID=1 ",
                                 " values('U1',@List_No2,'0300001','',"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << qPrintable(text);
        EXPECT_EQ(text.count(QStringLiteral("insert into aAuditor")), 1);
        EXPECT_FALSE(text.contains(QLatin1String(c.other))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("RK"))) << qPrintable(text);
    }
}

} // namespace PRADOMI_TEST_FILE
