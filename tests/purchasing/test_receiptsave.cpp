// The supplier receipt's saves on a real database: numbers by month, lines, the order taken over
// marked in the same transaction, SQL Server as text (the modifications are the order's, see
// test_indentsave.cpp).
#include "indent_fixture.h"

#include <QRegularExpression>

#include "core/savebatch.h"
#include "core/tdbvar_numbering.h"
#include "purchasing/receiptsave.h"

namespace PRADOMI_TEST_FILE {

using purchasing::ReceiptDraft;

class ReceiptSave : public InDentTest {
protected:
    // A receipt of n lines dated 2024-03-15 (the order fixture's lines).
    ReceiptDraft receipt(int n, const QString& orderNo = QString())
    {
        ReceiptDraft d = order(n);
        d.docDate = QDate(2024, 3, 15);
        d.orderNo = orderNo;
        return d;
    }
};

TEST_F(ReceiptSave, ReceiptsAreNumberedByMonthWhateverTheOrderFormat)
{
    for (const char* fmt : {"CG;YYMMDD001", "CG;YYMM-00001", "CG;YYMMDD-001"}) {
        SCOPED_TRACE(fmt);
        ASSERT_EQ(sqlrows::write(db, {"delete from aReceipt", QStringLiteral("update cComUnit set InDent_Fmt='%1'").arg(fmt)}),
                  QString());
        EXPECT_EQ(purchasing::SaveNewReceipt(receipt(3)), "CG240300001");
        EXPECT_EQ(purchasing::SaveNewReceipt(receipt(2)), "CG240300002");
    }
    EXPECT_EQ(texts("select RowNo || ':' || Should_Amt || ':' || Receipt_State || ':' || InI_Num || ':' || Material_ID "
                    "from aReceipt where Receipt_No='CG240300001' order by RowNo"),
              QStringList({"1:12.00000000000000:N:0.000000000000000:01010001", "2:0.000000000000000:N:0.000000000000000:01010002",
                           "3:0.000000000000000:N:0.000000000000000:01010003"}));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join('\n'));

    // SQL Server numbers the receipt in the batch: the order's prefix, YYMM and five digits.
    SQLLang = TSQLLang::forBackEnd(false);
    const QString numbering = TDBVarNumbering::NewReceiptNoSql(QDate(2024, 3, 15));
    SQLLang = TSQLLang::forBackEnd(true);
    EXPECT_TRUE(numbering.contains("CG2403")) << qPrintable(numbering);
    EXPECT_TRUE(numbering.contains("00001")) << qPrintable(numbering);
    EXPECT_TRUE(numbering.contains("aReceipt")) << qPrintable(numbering);
}

// Grid rows keep their positions on SQL Server: rows left empty leave gaps in RowNo.
TEST_F(ReceiptSave, SqlServerBatchKeepsGridRowsAndMarksTheOrder)
{
    ReceiptDraft d = receipt(3, QStringLiteral("CG261214001"));
    d.lines[2].row = 5;
    d.remark = QStringLiteral("O'Brien");
    SQLLang = TSQLLang::forBackEnd(false);
    const QString t = purchasing::ReceiptNewBatch(d).text(false);
    ReceiptDraft m = receipt(1, QStringLiteral("CG261214001"));
    m.number = m.loadedNo = QStringLiteral("CG240300001");
    m.lines.first().lineKey = QStringLiteral("7");
    m.lines.append(receipt(1).lines.first());
    const QString modify = purchasing::ReceiptModifyBatch(m).text(false);
    SQLLang = TSQLLang::forBackEnd(true);
    QStringList rows;
    const QRegularExpression rowNo(QStringLiteral("@List_No,'[^']*','0101000\\d',(\\d+),@NewNo,"));
    for (auto it = rowNo.globalMatch(t); it.hasNext();)
        rows << it.next().captured(1);
    EXPECT_EQ(rows, QStringList({"1", "2", "5"})) << qPrintable(t);
    EXPECT_EQ(t.count("declare @List_No int"), 1);
    EXPECT_EQ(t.count("insert into aReceipt("), 3);
    EXPECT_TRUE(t.contains("Receipt_State,InI_Num,InDent_No,StorePos_ID,Receipt_Date,Self_No"));
    EXPECT_TRUE(t.contains("'O''Brien'"));
    EXPECT_EQ(t.count("update aIndent set Indent_State='R' where ComUnit_ID='U1' and Indent_No='CG261214001'"), 1);
    // A modification: saved lines updated, the new one after the stored lines, then the state.
    const QStringList parts{"declare @RowNo int,@List_No int", "update aReceipt set Receipt_No='CG240300001'",
                            "select @RowNo=max(RowNo)+1 from aReceipt", "insert into aReceipt(",
                            "if not exists (select * from aAuditor", "Receipt_State='N'", "InI_Num<In_Num",
                            "Receipt_State='G'", "InI_Num>In_Num", "Receipt_State='L'", "Receipt_State='E'",
                            "sum(InI_Num)", "Should_Amt=", "Indent_State='R'"};
    qsizetype at = 0;
    for (const QString& part : parts) {
        const qsizetype next = modify.indexOf(part, at);
        EXPECT_GE(next, at) << qPrintable(part) << "\n" << qPrintable(modify);
        at = qMax(at, next);
    }
}

// The order is marked 'R' in the receipt's own save: a receipt that fails late leaves neither lines
// nor the mark, and a 120-line receipt is numbered 1 to 120.
TEST_F(ReceiptSave, TheOrderTakenOverIsMarkedOnlyWithTheReceipt)
{
    const QString orderNo = purchasing::SaveNewInDent(order(3));
    ASSERT_EQ(orderNo, "CG261214001");
    ReceiptDraft bad = receipt(120, orderNo);
    bad.lines[109].goodsId = QStringLiteral("0101000100000000");  // longer than the column
    EXPECT_EQ(purchasing::SaveNewReceipt(bad), QString());
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(text("select count(*) from aReceipt"), "0");
    EXPECT_EQ(texts("select distinct Indent_State from aIndent"), QStringList{"N"});

    msgs.clear();
    EXPECT_EQ(purchasing::SaveNewReceipt(receipt(120, orderNo)), "CG240300001");
    EXPECT_EQ(texts("select distinct Indent_State from aIndent"), QStringList{"R"});
    EXPECT_EQ(text("select count(distinct RowNo) || ':' || min(RowNo) || ':' || max(RowNo) from aReceipt"), "120:1:120");
    EXPECT_EQ(texts("select distinct InDent_No from aReceipt"), QStringList{orderNo});
    EXPECT_EQ(text("select count(*) from aReceipt where Should_Amt<>0"), "1");
}

} // namespace PRADOMI_TEST_FILE
