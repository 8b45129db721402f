// Receiving purchasing papers (purchase orders and supplier receipts) into stock on a real
// database: documents per warehouse, lots of the paper's kind naming it, payables, received
// quantities and the paper's state, all in one transaction; the order a receipt took over is left
// as it is.
#include "indent_fixture.h"

#include "core/savebatch.h"
#include "core/setup.h"
#include "purchasing/indentreceive.h"
#include "purchasing/receiptreceive.h"

namespace PRADOMI_TEST_FILE {

using purchasing::ReceivePaper;

// Runs the same receivings once on a purchase order and once on a supplier receipt and compares
// what lands in the database. A test saves a paper, builds a receiving from it, sends it through
// that paper's own entry and then reads back the lots in aAuditor, the payables in aSupplierPay
// and the state and received quantities on the paper. The paper field steers the helpers, so it
// has to be set before the first of them is called; for a receipt the order it takes over must be
// saved first too. The SQL Server test only builds statement text.
class PaperReceiveTest : public InDentTest {
protected:
    void SetUp() override
    {
        InDentTest::SetUp();
        // Prefix, date and a three-digit counter: the first document of 2026-12-14 becomes
        // RK261214001, which the tests compare literally.
        ASSERT_EQ(sqlrows::write(db, {"update cComUnit set InWare_Fmt='RK;YYMMDD001'"}), QString());
    }

    // The order the receipts take over, marked as handed over.
    void takenOverOrder()
    {
        orderNo = purchasing::SaveNewInDent(order(4));
        ASSERT_FALSE(orderNo.isEmpty());
        // Without a where clause this marks every order in the table, so it has to run before a
        // test saves orders that should keep their own state.
        ASSERT_EQ(sqlrows::write(db, {"update aIndent set Indent_State='R'"}), QString());
    }

    // A paper of goods and warehouse per line, quantity = line number, price 2: an order saved as
    // the order window saves it, a receipt saved line by line through P_aReceipt (taking over
    // orderNo); its number.
    QString savePaper(const QString& receiptNo, const QList<std::pair<const char*, int>>& lines)
    {
        if (paper == ReceivePaper::InDent) {
            // The fixture's draft already carries quantities and prices; only goods and warehouse
            // are replaced line by line.
            purchasing::InDentDraft d = order(lines.size());
            for (int i = 0; i < lines.size(); ++i) {
                d.lines[i].goodsId = QLatin1String(lines[i].first);
                d.lines[i].storeId = QString::number(lines[i].second);
            }
            return purchasing::SaveNewInDent(d);
        }
        // One PSQL block makes all procedure calls a single statement. The number each call
        // returns goes into n and is not used, because the receipt number is given by the caller.
        QString block = QStringLiteral("execute block as declare n varchar(15); begin ");
        for (int i = 0; i < lines.size(); ++i)
            block += QStringLiteral("select RLTNO from P_ARECEIPT('A', 'U1', 0, '2026-12-20', '', '%1', '0300001', 0, '%2', %3, 0, "
                                    "2, '', 0.13, 2.26, %4, '李四', '张三', '2026-12-14', '', 'N', %5, '%6', '2026-12-14', '') "
                                    "into :n; ")
                         .arg(receiptNo, QLatin1String(lines[i].first))
                         .arg(i + 1)
                         .arg(i == 0 ? lines.size() * (lines.size() + 1) : 0)
                         .arg(lines[i].second)
                         .arg(orderNo);
        // A fatal assertion cannot be used in a function that returns a value. The given number is
        // returned even if the write failed, so this recorded failure is what reports it.
        EXPECT_EQ(sqlrows::write(db, {block + QStringLiteral("end")}), QString());
        return receiptNo;
    }

    // Goods 1 and 2 in warehouse 1, goods 2 and 3 in warehouse 2.
    QString twoStorePaper(const QString& receiptNo = QStringLiteral("HZ261214001"))
    {
        // The quantities are 1, 2, 3 and 4, so at price 2 warehouse 1 comes to 2*(1+2) = 6 and
        // warehouse 2 to 2*(3+4) = 14. For an order the number passed in is ignored and the saved
        // one returned.
        return savePaper(receiptNo, {{"01010001", 1}, {"01010002", 1}, {"01010002", 2}, {"01010003", 2}});
    }

    QString table() const { return paper == ReceivePaper::InDent ? QStringLiteral("aIndent") : QStringLiteral("aReceipt"); }
    QString key() const { return paper == ReceivePaper::InDent ? QStringLiteral("InDent_No") : QStringLiteral("Receipt_No"); }

    // In thisNums, one entry per paper line, 0 leaves the line out of the receiving and -1 takes
    // what is still open on it, as the expected results below show.
    purchasing::PaperReceiving receipt(const QString& no, const QList<double>& thisNums)
    {
        return receiving(table(), key(), no, thisNums);
    }

    // Through the paper's own entry.
    QStringList receive(const purchasing::PaperReceiving& r)
    {
        // Both entries return the numbers of the stock-in documents they made, and an empty list
        // when the receiving failed.
        return paper == ReceivePaper::InDent ? purchasing::ReceiveInDent(r) : purchasing::ReceiveReceipt(r);
    }

    QString state(const QString& no)
    {
        // The state is stored on each line. Distinct values joined by a comma mean that a
        // comparison with one letter also proves that all lines of the paper agree.
        return texts(QStringLiteral("select distinct %1 from %2 where %3='%4'")
                         .arg(paper == ReceivePaper::InDent ? QStringLiteral("Indent_State") : QStringLiteral("Receipt_State"), table(),
                              key(), no))
            .join(',');
    }

    // A receipt's order stays as handed over.
    void expectOrderUntouched()
    {
        // Here the order is itself the paper being received, so its state is expected to change.
        if (paper == ReceivePaper::InDent)
            return;
        EXPECT_EQ(texts("select distinct Indent_State from aIndent"), QStringList{"R"});
        EXPECT_EQ(text("select cast(sum(InI_Num) as integer) from aIndent"), "0");
    }

    // Plain TEST_F tests keep this default; the parameterised fixture overwrites it once the base
    // set-up is done.
    ReceivePaper paper = ReceivePaper::InDent;
    // Stays empty unless takenOverOrder ran; savePaper writes it into each receipt line as the
    // order taken over.
    QString orderNo;
};

// Each test runs on an order, then (afresh) on a receipt.
class PaperReceiveEach : public PaperReceiveTest, public ::testing::WithParamInterface<ReceivePaper> {
protected:
    void SetUp() override
    {
        PaperReceiveTest::SetUp();
        paper = GetParam();
        // The order must exist before the test body saves a receipt, since its number goes into
        // the receipt's lines.
        if (paper == ReceivePaper::Receipt)
            takenOverOrder();
    }
};

INSTANTIATE_TEST_SUITE_P(Papers, PaperReceiveEach, ::testing::Values(ReceivePaper::InDent, ReceivePaper::Receipt),
                         [](const ::testing::TestParamInfo<ReceivePaper>& p) {
                             // GoogleTest accepts only letters, digits and underscores in this
                             // name; it ends the test's full name, as in .../Order.
                             return std::string(p.param == ReceivePaper::InDent ? "Order" : "Receipt");
                         });

TEST_P(PaperReceiveEach, APaperInTwoWarehousesBecomesTwoStockInDocuments)
{
    const QString no = twoStorePaper();
    ASSERT_FALSE(no.isEmpty());
    // Documents come back in warehouse order, one number for each warehouse.
    EXPECT_EQ(receive(receipt(no, {-1, -1, -1, -1})), QStringList({"RK261214001", "RK261214002"}));
    const QString kind = paper == ReceivePaper::InDent ? "5" : "6";
    // The column of the other paper kind must hold an empty string. A null there would show as the
    // word null through coalesce and fail the comparison.
    const QString names = paper == ReceivePaper::InDent ? no + "/" : "/" + no;
    // The line number starts again at 1 in each document, and the document's total stands on its
    // first line only: 6 and 0, then 14 and 0.
    EXPECT_EQ(texts("select InWare_No || ':' || StorePos_ID || ':' || aOrder_ID || ':' || Material_ID || ':' || "
                    "cast(In_Num as integer) || ':' || iBillType_ID || ':' || Audit_State || ':' || coalesce(Indent_No, 'null') || "
                    "'/' || coalesce(Receipt_No, 'null') || ':' || cast(Should_Amt as integer) || ':' || Batch_No || ':' || "
                    "Valid_Date || ':' || iBizType_ID || ':' || sPay_EndDays from aAuditor order by List_No"),
              QStringList({"RK261214001:1:1:01010001:1:" + kind + ":I:" + names + ":6:B1:20281231:1:15",
                           "RK261214001:1:2:01010002:2:" + kind + ":I:" + names + ":0:B2:20281231:1:15",
                           "RK261214002:2:1:01010002:3:" + kind + ":I:" + names + ":14:B3:20281231:1:15",
                           "RK261214002:2:2:01010003:4:" + kind + ":I:" + names + ":0:B4:20281231:1:15"}));
    // One payable per document, with the same 6 and 14 as the totals on the lots.
    EXPECT_EQ(texts("select InListNo || ':' || PayType_ID || ':' || cast(sPay_Amt as integer) || ':' || Supplier_Com || ':' || "
                    "cast(sPay_Date as date) from aSupplierPay order by ListNo"),
              QStringList({"RK261214001:1:6:0300001:2026-12-14", "RK261214002:1:14:0300001:2026-12-14"}));
    EXPECT_EQ(state(no), "E");
    expectOrderUntouched();
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join('\n'));
}

TEST_P(PaperReceiveEach, NoPayableWhenFinanceEntersTheAmounts)
{
    ASSERT_EQ(sqlrows::write(db, {"insert into sPaEx (Para_ID, Para_Name) values ('AccDefAmt', 'Y')"}), QString());
    const QString no = twoStorePaper();
    EXPECT_EQ(receive(receipt(no, {-1, -1, 0, 0})).size(), 1);
    EXPECT_EQ(text("select count(*) from aSupplierPay"), "0");
    // Only the payable is dropped; the document's total is still written to its first lot.
    EXPECT_EQ(text("select cast(Should_Amt as integer) from aAuditor where aOrder_ID=1"), "6");
}

// Receivings in turn on one paper, beside a second paper of the same goods; after each the
// received quantities match the lots naming the paper and the state follows.
TEST_P(PaperReceiveEach, ReceivedQuantitiesAlwaysMatchTheLotsOfThePaper)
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
        {"more than on the paper", {0, 1, 0, 0}, false, 5, "L"},
    };
    const QString no = twoStorePaper();
    // Same goods, prices and warehouses under another number, so an update that forgot the paper
    // number would move this paper's state away from N.
    const QString other = twoStorePaper(QStringLiteral("HZ261214002"));
    ASSERT_FALSE(no.isEmpty());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        msgs.clear();
        // Built anew for each step, so the spoilt batch number does not reach the next one.
        purchasing::PaperReceiving r = receipt(no, s.thisNums);
        if (s.fails)
            r.lines[3].batchNo = "1234567890123456";  // longer than the column
        EXPECT_EQ(receive(r).isEmpty(), s.fails);
        EXPECT_EQ(msgs.shown.isEmpty(), !s.fails);
        EXPECT_EQ(text("select count(distinct InWare_No) from aAuditor"), QString::number(s.documents));
        EXPECT_EQ(text("select count(*) from aSupplierPay"), QString::number(s.documents));
        EXPECT_EQ(state(no), QString::fromLatin1(s.state));
        expectReceivedMatchesLots(table(), key(), no);
        EXPECT_EQ(state(other), "N");
        expectOrderUntouched();
    }
    // The numbers have no gap: the failed step gave its number back, and the step after it became
    // RK261214004.
    EXPECT_EQ(texts("select distinct InWare_No from aAuditor order by 1"),
              QStringList({"RK261214001", "RK261214002", "RK261214003", "RK261214004", "RK261214005"}));
}

// The second warehouse failing at its last line leaves nothing of the receiving.
TEST_P(PaperReceiveEach, AFailingWarehouseLeavesNothing)
{
    const QString no = savePaper(QStringLiteral("HZ261214001"),
                                 {{"01010001", 1}, {"01010002", 1}, {"01010001", 2}, {"01010002", 2}, {"01010003", 2}});
    ASSERT_FALSE(no.isEmpty());
    purchasing::PaperReceiving r = receipt(no, {-1, -1, -1, -1, -1});
    // The bad value sits on the last line of warehouse 2, behind the complete document of
    // warehouse 1, so an empty result proves that the finished document was undone as well.
    r.lines[4].goodsId = "0101000300000000";  // longer than the column
    EXPECT_TRUE(receive(r).isEmpty());
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(text("select count(*) from aAuditor"), "0");
    EXPECT_EQ(text("select count(*) from aSupplierPay"), "0");
    EXPECT_EQ(text(QStringLiteral("select cast(sum(InI_Num) as integer) from %1").arg(table())), "0");
    EXPECT_EQ(state(no), "N");
    expectOrderUntouched();
}

// SQL Server's text of one warehouse's document, for each paper: its lots' kind and naming column,
// its lines' received quantities and its state, the document's total and payable.
TEST_F(PaperReceiveTest, SqlServerStatementsFollowThePaper)
{
    SQLLang = TSQLLang::forBackEnd(false);
    ::Setup.DBType = QStringLiteral("MS");
    // The number's prefix and format come from these globals here, not from the cComUnit row that
    // SetUp wrote.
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
    // The list holds a copy, so changing l afterwards gives a second line that differs in
    // warehouse only.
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
        // Only warehouse 1 is asked for. The second line must stay out, hence the total of 3*2 = 6
        // and the single lot insert checked below.
        const SaveBatch b = purchasing::PaperReceiveBatch(c.paper, r, QStringLiteral("1"));
        ASSERT_EQ(b.error(), QString());
        const QString text = b.text(false);
        // The quote in the batch number has to arrive doubled, or it would end the SQL literal
        // early.
        for (const char* part : {c.lot, c.line, c.state, "'B''1'",
                                 " update aAuditor set Should_Amt=6 where InWare_No=@NewNo and ComUnit_ID='U1' and aOrder_ID=1 ",
                                 " values('U1',@List_No2,'0300001','',"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part).trimmed())) << part << "\n" << qPrintable(text);
        EXPECT_EQ(text.count(QStringLiteral("insert into aAuditor")), 1);
        // The other paper's table may not appear anywhere in the text, not even in a statement
        // that would match no row.
        EXPECT_FALSE(text.contains(QLatin1String(c.other))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("RK"))) << qPrintable(text);
    }
}

} // namespace PRADOMI_TEST_FILE
