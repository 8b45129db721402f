// The stock-in save on a real database: lots and payable of a new document, purchase returns on
// the lots, price seeding, reopened documents (modify, audit, price adjustment) with the change
// log, the received quantities of an order or receipt, one transaction per save; SQL Server as text.
#include "stockin_fixture.h"

#include "core/msghost.h"
#include "core/setup.h"
#include "core/tsqllang.h"
#include "support/globalsguard.h"
#include "support/otherworkstation.h"

namespace PRADOMI_TEST_FILE {

using namespace purchasing;

class StockInSaveTest : public StockInTest {
protected:
    QStringList rows(const QString& sql, const QStringList& cols)
    {
        QStringList out;
        for (const QVariantMap& r : sqlrows::rows(db, sql)) {
            QStringList v;
            for (const QString& c : cols)
                v << r.value(c).toString().trimmed();
            out << v.join('|');
        }
        return out;
    }
    // A new document of these lines saved; its number.
    QString saveNew(const QList<shared::DocLine>& lines, const std::function<void(StockInDraft&)>& tune = nullptr)
    {
        StockInDraft d = draft(lines);
        if (tune)
            tune(d);
        const StockInSaveResult r = save(d);
        EXPECT_TRUE(r.ok()) << qPrintable(msgs.texts().join(" / "));
        return r.number;
    }
    // The received quantity of the order line and the stock-in lots naming the order.
    void expectPaperInvariant(const QString& paper, const char* table = "aIndent", const char* link = "InDent_No")
    {
        const QString received = text(QStringLiteral("select sum(InI_Num) from %1 where %2='%3'")
                                          .arg(QLatin1String(table), QLatin1String(link), paper));
        const QString lots = text(QStringLiteral("select coalesce(sum(In_Num), 0) from aAuditor where %1='%2'")
                                      .arg(QLatin1String(link), paper));
        EXPECT_EQ(received.toDouble(), lots.toDouble()) << table;
    }
};

// Main road: two goods with an empty row between; lots numbered after the unit's largest, the
// amounts on line 1, one payable row; a remark with a quote and ";" saved as typed.
TEST_F(StockInSaveTest, NewDocumentWritesLotsAndPayable)
{
    ASSERT_EQ(lot(41, "OLD1", 3, 1, "", "2026-12-01", 1), QString());
    StockInDraft d = draft({line(1, "10", "2"), shared::DocLine(), line(2, "3", "5")});
    d.inRemark = "O'Neil; 到货";
    d.shouldAmt = d.realAmt = "35";
    d.lines[2].set(LineRole::TaxRate, "0.17");
    const StockInSaveResult r = save(d);
    ASSERT_TRUE(r.ok()) << qPrintable(msgs.texts().join(" / "));
    EXPECT_EQ(r.number, "RK261214001");
    ASSERT_EQ(r.lots.size(), 2);
    EXPECT_EQ(r.lots[0].row, 1);
    EXPECT_EQ(r.lots[0].listNo, 42);
    EXPECT_EQ(r.lots[1].row, 3);
    EXPECT_EQ(r.lots[1].listNo, 43);
    EXPECT_EQ(rows("select aOrder_ID, List_No, Material_ID, In_Num, Should_Amt, Real_Amt, Audit_State, iBillType_ID, "
                   "UnitPrice_Tax, Out_Date, Input_Date, InRemark from aAuditor where InWare_No='RK261214001' order by aOrder_ID",
                   {"AORDER_ID", "LIST_NO", "MATERIAL_ID", "IN_NUM", "SHOULD_AMT", "REAL_AMT", "AUDIT_STATE",
                    "IBILLTYPE_ID", "UNITPRICE_TAX", "OUT_DATE", "INPUT_DATE", "INREMARK"}),
              QStringList({"1|42|01010001|10|35|35|I|1|2.26|1900-01-01T00:00:00.000|2026-12-14T00:00:00.000|O'Neil; 到货",
                           "2|43|01010002|3|0|0|I|1|5.85|1900-01-01T00:00:00.000|2026-12-14T00:00:00.000|O'Neil; 到货"}));
    EXPECT_EQ(rows("select PayType_ID, InListNo, sPay_Amt, pReal_Amt, Supplier_Com from aSupplierPay",
                   {"PAYTYPE_ID", "INLISTNO", "SPAY_AMT", "PREAL_AMT", "SUPPLIER_COM"}),
              QStringList({"1|RK261214001|35|35|0300001"}));
}

// The payable row on Firebird: every document but one saved under AccDefAmt gets it, opening stock
// and unaudited documents included.
TEST_F(StockInSaveTest, PayableRowOnFirebird)
{
    struct Case {
        const char* name;
        const char* needAudit;
        const char* accDef;
        const char* supplier;
        int rows;
    } cases[] = {
        {"plain", "N", "N", "0300001", 1},
        {"stock_in_audit_on", "Y", "N", "0300001", 1},
        {"opening_stock", "N", "N", "qch001", 1},
        {"accdefamt", "N", "Y", "0300001", 0},
    };
    ASSERT_EQ(sqlrows::write(db, {"insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, Supplier_Level, "
                                  "Code_Status) values ('U1', 'qch001', '期初库存', '03', '使用')"}),
              QString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalsGuard keep;
        ASSERT_EQ(sqlrows::write(db, {"delete from aAuditor", "delete from aSupplierPay", "delete from sPaEx where Para_ID='AccDefAmt'",
                                      QStringLiteral("insert into sPaEx (Para_ID, Para_Name) values ('AccDefAmt', '%1')")
                                          .arg(QLatin1String(c.accDef))}),
                  QString());
        SysPara.Need_InAudit = c.needAudit;
        SysPara.AccDefAmt = c.accDef;
        saveNew({line(1, "10", "2")}, [&](StockInDraft& d) { d.supplierId = c.supplier; });
        EXPECT_EQ(text("select count(*) from aSupplierPay"), QString::number(c.rows));
    }
}

// SQL Server: the payable follows Need_InAudit, AccDefAmt and opening stock.
TEST_F(StockInSaveTest, PayableOnSqlServerAsText)
{
    SQLLang = TSQLLang::forBackEnd(false);
    ::Setup.DBType = "MS";
    struct Case {
        const char* name;
        const char* needAudit;
        const char* accDef;
        const char* supplier;
        QChar letter;   // 0: new document
        bool insert, update;
    } cases[] = {
        {"new", "N", "N", "0300001", QChar(), true, true},
        {"new_audit_on", "Y", "N", "0300001", QChar(), false, false},
        {"audit_pass", "Y", "N", "0300001", QLatin1Char('V'), true, true},
        {"opening_stock", "N", "N", "qch001", QChar(), false, false},
        {"accdefamt", "N", "Y", "0300001", QChar(), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalsGuard keep;
        SysPara.Need_InAudit = c.needAudit;
        SysPara.AccDefAmt = c.accDef;
        StockInDraft d = draft({line(1, "10", "2")});
        d.supplierId = c.supplier;
        QString sql;
        if (c.letter.isNull()) {
            sql = StockInNewBatch(d, "20").text(false);
        } else {
            d.mode = c.letter;
            d.lines[0].set(LineRole::LineKey, "1");
            sql = StockInReopenBatch(d, c.letter, "20", {}).text(false);
        }
        EXPECT_EQ(sql.contains("insert into aSupplierPay"), c.insert) << qPrintable(sql);
        EXPECT_EQ(sql.contains("update aSupplierPay set sPay_Amt="), c.update);
        EXPECT_EQ(sql.contains("pReal_Amt"), c.insert);
    }
}

// SQL Server: a new document takes its number and lines in one batch; the order is added to.
TEST_F(StockInSaveTest, NewDocumentOnSqlServerAsText)
{
    SQLLang = TSQLLang::forBackEnd(false);
    ::Setup.DBType = "MS";
    StockInDraft d = draft({line(1, "10", "2"), line(2, "-1", "5")});
    d.docTypeCode = "2";
    d.paperNo = "CG1";
    d.inRemark = "O'Neil";
    const SaveBatch b = StockInNewBatch(d, "15");
    ASSERT_TRUE(b.error().isEmpty()) << qPrintable(b.error());
    const QString sql = b.text(false);
    EXPECT_TRUE(sql.contains("@NewNo")) << qPrintable(sql);
    EXPECT_EQ(sql.count("insert into aAuditor"), 2);
    EXPECT_TRUE(sql.contains("O''Neil"));
    EXPECT_TRUE(sql.contains("exec P_Back_Num_U 'U1','01010002',1,'',1")) << qPrintable(sql);
    EXPECT_TRUE(sql.contains("update aIndent set InI_Num=InI_Num+10 where Material_ID='01010001'")) << qPrintable(sql);
    EXPECT_TRUE(sql.contains("Indent_State='G'"));
    // A reopened one compares with its own stored lots before they change.
    d.mode = 'E';
    d.lines[0].set(LineRole::LineKey, "5");
    const QString re = StockInReopenBatch(d, QLatin1Char('I'), "15", StockInPaperKeys(d)).text(false);
    EXPECT_TRUE(re.indexOf("@OldOut_Num") < re.indexOf("update aAuditor set In_Date")) << qPrintable(re);
    EXPECT_TRUE(re.contains("a.InWare_No='RK261214001'"));
    EXPECT_TRUE(re.contains("update aOutMemo set Unit_Price=2"));
}

// Two payable rows of one document: after a save the lowest ListNo holds the amounts.
TEST_F(StockInSaveTest, TwoPayableRowsLowestHoldsTheAmounts)
{
    const QString no = saveNew({line(1, "10", "2")});
    ASSERT_EQ(sqlrows::write(db, {QStringLiteral("insert into aSupplierPay (ComUnit_ID, ListNo, Supplier_Com, sPay_Amt, "
                                                 "pReal_Amt, PayType_ID, InListNo) values ('U1', 9, '0300001', 7, 7, 1, '%1')")
                                      .arg(no)}),
              QString());
    StockInDraft d = reopen(no);
    d.lines[0].set(LineRole::Num, "12");
    d.realAmt = "24";
    ASSERT_TRUE(save(d).ok()) << qPrintable(msgs.texts().join(" / "));
    EXPECT_EQ(rows("select ListNo, sPay_Amt, pReal_Amt from aSupplierPay order by ListNo", {"LISTNO", "SPAY_AMT", "PREAL_AMT"}),
              QStringList({"1|24|24", "9|0|0"}));
}

// A purchase return of 5 of batch B1 takes B1's lots oldest first, then other lots; modified to 3
// it gives 2 back from the newest; unchanged it books nothing.
TEST_F(StockInSaveTest, ReturnBooksBackNumOnTheLots)
{
    ASSERT_EQ(lot(1, "RK1", 1, 1, "B2", "2026-12-01", 10), QString());
    ASSERT_EQ(lot(2, "RK2", 1, 1, "B1", "2026-12-02", 3), QString());
    ASSERT_EQ(lot(3, "RK3", 1, 1, "B1", "2026-12-03", 1), QString());
    const QString backs = "select Back_Num from aAuditor where List_No<=3 order by List_No";
    shared::DocLine l = line(1, "-5", "2");
    l.set(LineRole::BatchNo, "B1");
    const QString no = saveNew({l}, [](StockInDraft& d) { d.docTypeCode = "2"; d.shouldAmt = d.realAmt = "-10"; });
    EXPECT_EQ(texts(backs), QStringList({"1", "3", "1"}));
    EXPECT_EQ(rows(QStringLiteral("select iBillType_ID, In_Num from aAuditor where InWare_No='%1'").arg(no),
                   {"IBILLTYPE_ID", "IN_NUM"}),
              QStringList({"2|-5"}));

    StockInDraft same = reopen(no);
    EXPECT_FALSE(StockInReopenBatch(same, QLatin1Char('I'), "-10", {}).text(true).contains("P_Back_Num_U"));
    ASSERT_TRUE(save(same).ok());
    EXPECT_EQ(texts(backs), QStringList({"1", "3", "1"}));

    StockInDraft less = reopen(no);
    less.lines[0].set(LineRole::Num, "-3");
    less.realAmt = "-6";
    ASSERT_TRUE(save(less).ok()) << qPrintable(msgs.texts().join(" / "));
    EXPECT_EQ(texts(backs), QStringList({"1", "2", "0"}));
}

// The first price of a goods item becomes its cost, first and lowest price, and the first lot
// with both dates its shelf life; later lots change none of them.
TEST_F(StockInSaveTest, PriceSeedingKeepsTheFirst)
{
    ASSERT_EQ(sqlrows::write(db, {"update aMaterial set Cost_Price=0, First_Price=null, Lowest_Amt=0, Valid_Year=0 "
                                  "where Material_ID='01010001'"}),
              QString());
    SysPara.ViewValid_Date = "Y";
    const auto dated = [](const QString& price) {
        shared::DocLine l = line(1, "1", price);
        l.set(LineRole::CreateDate, "2024-01-15");
        l.set(LineRole::ValidDate, "20260115");
        return l;
    };
    const auto shown = [](StockInDraft& d) { d.setShown(LineRole::CreateDate, true);
d.setShown(LineRole::ValidDate, true); };
    saveNew({dated("12.5")}, shown);
    saveNew({dated("11")}, shown);
    EXPECT_EQ(rows("select Cost_Price, First_Price, Lowest_Amt, Valid_Year from aMaterial where Material_ID='01010001'",
                   {"COST_PRICE", "FIRST_PRICE", "LOWEST_AMT", "VALID_YEAR"}),
              QStringList({"12.5|12.5|12.5|24"}));
}

// The goods' first prices land in their own transaction: a document that the database refuses
// (a batch number too long for its column) leaves no lot, yet its goods are priced.
TEST_F(StockInSaveTest, PriceSeedingLandsWhenTheDocumentFails)
{
    ASSERT_EQ(sqlrows::write(db, {"update aMaterial set Cost_Price=0, First_Price=0, Lowest_Amt=0 where Material_ID='01010001'"}),
              QString());
    shared::DocLine l = line(1, "1", "12.5");
    l.set(LineRole::BatchNo, QString(40, QLatin1Char('B')));
    StockInDraft d = draft({l});
    EXPECT_FALSE(save(d).ok());
    EXPECT_EQ(text("select count(*) from aAuditor"), "0");
    EXPECT_EQ(rows("select Cost_Price, First_Price, Lowest_Amt from aMaterial where Material_ID='01010001'",
                   {"COST_PRICE", "FIRST_PRICE", "LOWEST_AMT"}),
              QStringList({"12.5|12.5|12.5"}));
}

// Modifying a saved document: the lots and the outgoing rows drawn from them take the new price and
// batch data; the change log is written with the save.
TEST_F(StockInSaveTest, ModifyUpdatesLotsAndOutgoingRows)
{
    const QString no = saveNew({line(1, "10", "2"), line(2, "5", "1")});
    const QString listNo = text(QStringLiteral("select List_No from aAuditor where InWare_No='%1' and aOrder_ID=1").arg(no));
    ASSERT_EQ(sqlrows::write(db, {QStringLiteral("update aAuditor set Out_Num=4 where List_No=%1").arg(listNo),
                                  QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, "
                                                 "PerOut_Num, Unit_Price, OutList_No, OutInWare_No) values ('U1', 1, 'XS1', 1, "
                                                 "'01010001', 4, 2, %1, '%2')").arg(listNo, no)}),
              QString());
    StockInDraft d = reopen(no);
    d.lines[0].set(LineRole::UnitPrice, "2.5");
    d.lines[0].set(LineRole::BatchNo, "B9");
    d.lines[0].set(LineRole::Num, "12");
    d.lines.append(line(3, "1", "3"));
    d.shouldAmt = d.realAmt = "38";
    d.inDate = QDate(2026, 12, 13);
    ASSERT_FALSE(ValidateInMemo(d).has_value()) << qPrintable(msgs.texts().join(" / "));
    const StockInSaveResult r = save(d);
    ASSERT_TRUE(r.ok()) << qPrintable(msgs.texts().join(" / "));
    ASSERT_EQ(r.lots.size(), 3);
    EXPECT_EQ(r.lots[2].orderId, 3);
    EXPECT_EQ(rows(QStringLiteral("select aOrder_ID, In_Num, Unit_Price, Batch_No, In_Date from aAuditor where InWare_No='%1' "
                                  "order by aOrder_ID").arg(no),
                   {"AORDER_ID", "IN_NUM", "UNIT_PRICE", "BATCH_NO", "IN_DATE"}),
              QStringList({"1|12|2.5|B9|2026-12-13T00:00:00.000", "2|5|1||2026-12-13T00:00:00.000",
                           "3|1|3||2026-12-13T00:00:00.000"}));
    EXPECT_EQ(rows("select Unit_Price, Batch_No from aOutMemo", {"UNIT_PRICE", "BATCH_NO"}), QStringList({"2.5|B9"}));
    EXPECT_EQ(text("select sPay_Amt from aSupplierPay"), "38");
    // The date, the changed line and the added one.
    const QStringList log = texts("select Opr_Text from sLog order by LogID");
    ASSERT_EQ(log.size(), 5) << qPrintable(log.join(" / "));
    EXPECT_TRUE(log[0].startsWith("入库单号:" + no + " 入库日期2026-12-14->2026-12-13")) << qPrintable(log[0]);
    EXPECT_TRUE(log[1].contains("阿莫西林0.25g数量10->12")) << qPrintable(log[1]);
    EXPECT_TRUE(log[2].contains("阿莫西林0.25g单价2->2.5")) << qPrintable(log[2]);
    EXPECT_TRUE(log[3].contains("维生素C0.1g数量0->1")) << qPrintable(log[3]);
}

// Auditing: the pass is asked and its letter goes to every line; "未审核" in the audit window is
// refused with nothing written.
TEST_F(StockInSaveTest, AuditWritesTheLetterToEveryLine)
{
    SysPara.Need_InAudit = "Y";
    const QString no = saveNew({line(1, "10", "2"), line(2, "5", "1")});
    StockInDraft d = reopen(no, QLatin1Char('V'));
    d.auditShown = true;
    d.auditState = "未审核";
    EXPECT_EQ(save(d).status, shared::SaveStatus::Declined);
    EXPECT_EQ(msgs.last(), "请选择审核状态！");
    d.auditState = "通过";
    d.auditMan = "王五";
    d.auditDate = "2026-12-14";
    msgs.answer(IDYES);
    ASSERT_TRUE(save(d).ok()) << qPrintable(msgs.texts().join(" / "));
    EXPECT_TRUE(msgs.texts().join("/").contains("确认要审核通过吗？"));
    EXPECT_EQ(texts(QStringLiteral("select Audit_State || Audit_Man from aAuditor where InWare_No='%1'").arg(no)),
              QStringList({"V王五", "V王五"}));
    // Modifying an audited document asks first; No closes with nothing written.
    StockInDraft e = reopen(no);
    e.lines[0].set(LineRole::Num, "1");
    msgs.answer(IDNO);
    EXPECT_EQ(save(e).status, shared::SaveStatus::ClosedUnwritten);
    EXPECT_EQ(text(QStringLiteral("select sum(In_Num) from aAuditor where InWare_No='%1'").arg(no)), "15");
}

// Price adjustment keeps the price before the first adjustment and marks the lot "TJ" + number.
TEST_F(StockInSaveTest, PriceAdjustmentKeepsTheFirstOldPrice)
{
    const QString no = saveNew({line(1, "10", "2")});
    for (const char* price : {"3", "4"}) {
        StockInDraft d = reopen(no);
        d.priceAdjust = true;
        d.caption = "入库调价";
        d.lines[0].set(LineRole::UnitPrice, price);
        d.realAmt = "20";
        ASSERT_TRUE(save(d).ok()) << qPrintable(msgs.texts().join(" / "));
    }
    EXPECT_EQ(rows(QStringLiteral("select Unit_Price, OldIn_Price, Head_No from aAuditor where InWare_No='%1'").arg(no),
                   {"UNIT_PRICE", "OLDIN_PRICE", "HEAD_NO"}),
              QStringList({"4|2|TJ" + no}));
}

// An order line of 10 through new, modified and audited stock-ins: its received quantity always
// equals the lots naming the order; likewise a receipt.
TEST_F(StockInSaveTest, PaperInvariant)
{
    struct Paper {
        const char* table;
        const char* link;
        const char* label;
        const char* state;
    } papers[] = {{"aIndent", "InDent_No", "采购订单", "Indent_State"},
                  {"aReceipt", "Receipt_No", "供应商回执单", "Receipt_State"}};
    for (const Paper& p : papers) {
        SCOPED_TRACE(p.table);
        ASSERT_EQ(sqlrows::write(db, {"delete from aAuditor", "delete from aSupplierPay",
                                      QStringLiteral("insert into %1 (ComUnit_ID, List_No, %2, RowNo, Material_ID, In_Num, InI_Num, "
                                                     "StorePos_ID, %3) values ('U1', 1, 'P1', 1, '01010001', 10, 0, 1, 'N')")
                                          .arg(QLatin1String(p.table), QLatin1String(p.link), QLatin1String(p.state))}),
                  QString());
        const QString state = QStringLiteral("select %1 from %2").arg(QLatin1String(p.state), QLatin1String(p.table));
        const auto onPaper = [&](StockInDraft& d) {
            d.paperNo = "P1";
            d.paperLabel = QString::fromUtf8(p.label);
        };
        const QString first = saveNew({line(1, "6", "2")}, onPaper);
        expectPaperInvariant("P1", p.table, p.link);
        EXPECT_EQ(text(state), "G");
        saveNew({line(1, "4", "2")}, onPaper);
        expectPaperInvariant("P1", p.table, p.link);
        EXPECT_EQ(text(state), "E");
        for (const char* n : {"5", "7"}) {
            StockInDraft d = reopen(first);
            d.lines[0].set(LineRole::Num, n);
            d.realAmt = d.shouldAmt = QString::number(QString::fromLatin1(n).toDouble() * 2);
            ASSERT_TRUE(save(d).ok()) << qPrintable(msgs.texts().join(" / "));
            expectPaperInvariant("P1", p.table, p.link);
        }
        EXPECT_EQ(text(state), "L");
        {
            GlobalsGuard keep;
            SysPara.Need_InAudit = "Y";
            StockInDraft d = reopen(first, QLatin1Char('V'));
            d.auditShown = true;
            d.auditState = "通过";
            msgs.answer(IDYES);
            ASSERT_TRUE(save(d).ok()) << qPrintable(msgs.texts().join(" / "));
        }
        expectPaperInvariant("P1", p.table, p.link);
        EXPECT_EQ(text(QStringLiteral("select InI_Num from %1").arg(QLatin1String(p.table))), "11");
    }
}

// A failing statement rolls the whole save back, change log included, and is reported.
TEST_F(StockInSaveTest, FailureWritesNothing)
{
    const QString no = saveNew({line(1, "10", "2")});
    StockInDraft d = reopen(no);
    d.lines[0].set(LineRole::Num, "12");
    d.lines.append(line(2, "1", "1"));
    d.lines.last().set(LineRole::BatchNo, "批号超过十五个字符的长批号批号批号");
    d.shouldAmt = d.realAmt = "25";
    ASSERT_FALSE(ValidateInMemo(d).has_value());
    msgs.clear();
    const StockInSaveResult r = save(d);
    EXPECT_EQ(r.status, shared::SaveStatus::Failed);
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("select count(*) as N, sum(In_Num) as Q from aAuditor where InWare_No='%1'").arg(no),
                   {"N", "Q"}),
              QStringList({"1|10"}));
    EXPECT_EQ(text("select count(*) from sLog"), "0");
    EXPECT_EQ(text("select sPay_Amt from aSupplierPay"), "20");
}

// Two workstations saving at once get two numbers and disjoint lots.
TEST_F(StockInSaveTest, TwoSavesAtOnce)
{
    OtherWorkstation other(
        "select CUR_NO from P_aAuditor_I('U1', '2026-12-14', '', '01010002', '', 1, 0, 1, 0, 1, 0, '2026-12-14', '', "
        "'0300001', '', '', 1, '', '', 'x', '2026-12-14', 9, 1, '1900-01-01', '', '', '', 1, 1, '', '', '', '', '', '', "
        "'1900-01-01', 'I', '', '', '', '', 0, 0, 0)",
        "update aAuditor set Row_Remark='other' where InWare_No='%1'", "P_aAuditor_I");
    ASSERT_TRUE(other.holding()) << qPrintable(other.error());
    StockInDraft d = draft({line(1, "10", "2"), line(3, "1", "1")});
    d.shouldAmt = d.realAmt = "21";
    const StockInSaveResult r = save(d);
    other.join();
    ASSERT_TRUE(r.ok()) << qPrintable(msgs.texts().join(" / "));
    EXPECT_NE(r.number, other.number());
    EXPECT_EQ(text("select count(distinct InWare_No) || '|' || count(distinct List_No) || '|' || count(*) from aAuditor"),
              "2|3|3");
}

} // namespace PRADOMI_TEST_FILE
