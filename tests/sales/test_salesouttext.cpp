// The SQL Server side as golden text: TZlVar's allocation builders in each of their shapes, fed
// lots through the probe seam, and a whole sale's batch (number, declarations, lines, header,
// snapshot, totals, receivable, fees, split payments, card debit). A text that changes on purpose
// is written anew with SALES_WRITE_GOLDEN=1 and reviewed.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <cstring>

#include "core/companyinfor.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/savebatch.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/tmvars_format.h"
#include "core/tdbvar_unit.h"
#include "sales/salesoutsaver.h"
#include "sales/tzlvar_alloc.h"
#include "support/testdatabase.h"
#include "salesfixture.h"
#include "salesgolden.h"
#include "salesprobes.h"
#include "support/globalsguard.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

namespace {

// Lots A and B differ in number, batch and price, so the golden text shows which lot a value came
// from. The values go by position: a field put into the middle of StockLot shifts all that follow.
StockLot lotA() { return {5, "2008-01-01", "1", "RK1", "1", "3.5", "PA", "2010-12-31", "2007-12-01", "合格", "S1"}; }
StockLot lotB() { return {4, "2008-02-01", "2", "RK2", "1", "4", "PB", "2010-12-31", "2008-01-01", "合格", "S2"}; }

// A line with every value fixed but the quantity; a negative quantity makes it a return. The
// golden texts contain these values, so a change here alters many of them at once.
AllocLine sampleLine(double qty)
{
    AllocLine l;
    l.unit = "01";
    l.goods = "G1";
    l.date = "2008-03-10";
    // The quote shows in the golden text whether it is doubled inside the SQL string.
    l.outRemark = "O'Brien; --";
    l.clientTypeId = "01";
    l.clientId2 = "C1";
    l.outName = "李四";
    l.invoiceNo = "FP1";
    l.inputMan = "ADMIN";
    l.store = "1";
    l.qty = qty;
    // The price fits the other two figures: 10 x 0.9 = 9.
    l.price = 9;
    l.retailPrice = 10;
    l.agio = 0.9;
    l.tax = 17;
    l.rowRemark = "行";
    l.protectMonth = 12;
    l.scoreAmt = 0.5;
    l.oBatNo = "OB1";
    l.batchNo = "PX";
    l.createDate = "2008-01-01";
    l.inputDate = "2008-03-12";
    l.inputTime = 9;
    l.logDate = "2008-03-10";
    l.defBatchNo = "20080310";
    l.listNo = "1";
    l.inWareNo = "RK1";
    l.orderId = "42";
    return l;
}

// Sets up the SQL Server side for tests that only build text. Whatever could vary from run to run,
// such as operator, day and number format, is fixed here because it ends up in the golden files.
class SalesOutText : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error();
        // The members are built before SetUp runs, so this choice of language is made after the
        // database object exists.
        SQLLang = TSQLLang::forBackEnd(false);
        ::Setup.DBType = "MS";
        TDBVarUnit::CurComUnit_ID = "01";
        CurOperator.Operator_Name = "ADMIN";
        TMVarsFormat::SysDate = "2008-03-12";
        CompanyInfor.OutBasePre = "XS";
        CompanyInfor.OutBaseFmt = "YYMMDD";
        CompanyInfor.InWarePre = "RK";
        CompanyInfor.InWareFmt = "YYMMDD";
    }
    // Members are destroyed in reverse order, so the message catcher outlives the database.
    ScriptedMessages msgs;
    TestDatabase db;  // the services; no statement reaches it
};

// Four builders with one signature run over the same sample line. What differs is the quantity,
// the lots the probes return and the audit switches, and each mix must give its own text.
TEST_F(SalesOutText, AllocationShapes)
{
    using Builder = bool (*)(const AllocLine&, LotProbes&, QString&, QString&);
    // feed gets both the probes and the line, so a case can change the stock that is found as well
    // as the switches on the line.
    struct Case {
        const char* name;
        Builder build;
        double qty;
        std::function<void(FedProbes&, AllocLine&)> feed;
    };
    // For a plain sale, lots with stock come first, then the list of all lots; if both are empty,
    // a system lot is made and the lots are read again. The first three cases stop at one of these
    // steps each.
    const Case cases[] = {
        {"fifo_cursor", AllocateStockOut, 7, [](FedProbes& p, AllocLine&) { p.withStock = {lotA(), lotB()}; }},
        {"fifo_newest_lot", AllocateStockOut, 3, [](FedProbes& p, AllocLine&) { p.all = {lotA(), lotB()}; }},
        {"fifo_system_lot", AllocateStockOut, 3, [](FedProbes& p, AllocLine&) { p.afterSystemLot = {lotA()}; }},
        {"fifo_return", AllocateStockOut, -2, [](FedProbes& p, AllocLine&) { p.withStock = {lotA(), lotB()}; }},
        {"fifo_out_audit", AllocateStockOut, 7,
         [](FedProbes& p, AllocLine& l) { p.withStock = {lotA()}; l.needAudit = true; }},
        {"batch_cursor", AllocateBatchOut, 7,
         [](FedProbes& p, AllocLine& l) { p.withStock = {lotA()}; l.needInAudit = true; }},
        {"batch_return", AllocateBatchOut, -2, [](FedProbes& p, AllocLine&) { p.all = {lotB()}; }},
        {"change_own_lot", AllocateStockOutChange, 3, [](FedProbes& p, AllocLine&) { p.h = 5; }},
        {"change_own_then_general", AllocateStockOutChange, 5,
         [](FedProbes& p, AllocLine&) { p.h = 2; p.g = 6; p.withStock = {lotB()}; }},
        {"change_no_stock_elsewhere", AllocateStockOutChange, 5, [](FedProbes& p, AllocLine&) { p.h = -1; p.g = -1; }},
        {"change_general", AllocateStockOutChange, 5,
         [](FedProbes& p, AllocLine&) { p.h = 0; p.g = 6; p.withStock = {lotB()}; }},
        {"change_general_newest_lot", AllocateStockOutChange, 5,
         [](FedProbes& p, AllocLine&) { p.h = 0; p.g = 6; p.all = {lotA(), lotB()}; }},
        {"batch_change_audit_pass", AllocateBatchOutChange, 5,
         [](FedProbes& p, AllocLine& l) {
             p.h = 0;
             p.g = 6;
             p.withStock = {lotB()};
             // Both audits are on and the document's state is V, so this fixes the text for a
             // change made as the audit passes.
             l.needAudit = true;
             l.needInAudit = true;
             l.auditState = QLatin1Char('V');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New probes for each case, since they hold the fed lots and also count calls; nothing may
        // carry over.
        FedProbes p;
        AllocLine l = sampleLine(c.qty);
        c.feed(p, l);
        QString text, why;
        ASSERT_TRUE(c.build(l, p, text, why)) << why.toStdString();
        // A build that succeeds must leave the reason empty, as callers show it only for a
        // failure.
        EXPECT_EQ(why, QString());
        // The case name also names the golden text, so a renamed case needs its golden renamed
        // with it.
        expectSalesGolden(QString::fromLatin1(c.name), text);
    }
    // The system lot statement is checked by itself, without and with the batch flag.
    expectSalesGolden("system_lot", AddSystemLotSql(sampleLine(3), false));
    expectSalesGolden("system_lot_batch", AddSystemLotSql(sampleLine(3), true));
}

// The lines of a batch never name a lot that is not there.
TEST_F(SalesOutText, NoLotNoText)
{
    // No lots are fed, so the builder asks for a system lot, and storing it fails. The build then
    // stops with no text, after one attempt and not a second.
    FedProbes failing;
    failing.systemLotStored = false;
    QString text, why;
    EXPECT_FALSE(AllocateStockOut(sampleLine(3), failing, text, why));
    EXPECT_EQ(text, QString());
    EXPECT_EQ(failing.systemLots, 1);

    // Here the system lot is stored but the second read still finds no lot. This time the builder
    // gives the reason.
    FedProbes none;
    EXPECT_FALSE(AllocateStockOut(sampleLine(3), none, text, why));
    EXPECT_TRUE(why.contains("出库找不到库存批次"));

    FedProbes gone;
    gone.g = 5;  // stock elsewhere, but no lot left when read
    EXPECT_FALSE(AllocateStockOutChange(sampleLine(3), gone, text, why));
    EXPECT_TRUE(why.contains("出库找不到库存批次"));
}

// A lot or stock figure that could not be read is not taken for 0: the change builds nothing.
TEST_F(SalesOutText, AFailedStockReadBuildsNothing)
{
    // One of the two reads fails in each round while the other has a value. A lot with stock is
    // fed as well, so nothing but the failed read can stop the build.
    for (const bool ownLotFails : {true, false}) {
        SCOPED_TRACE(ownLotFails ? "own lot" : "stock on hand");
        FedProbes p;
        p.withStock = {lotB()};
        p.h = 0;
        p.g = 6;
        (ownLotFails ? p.h : p.g) = std::nullopt;
        QString text, why;
        EXPECT_FALSE(AllocateStockOutChange(sampleLine(5), p, text, why));
        EXPECT_EQ(text, QString());
        // No reason comes back here, unlike the case of a missing lot, which has its own message.
        EXPECT_EQ(why, QString());
    }
}

// Numbers go into the SQL as text, so they must have no exponent, no minus zero and no digits that
// are only binary rounding.
TEST_F(SalesOutText, NumbersAreShortestDecimalText)
{
    // 0.1 + 0.2 is 0.30000000000000004 as a double; cut to 15 digits it is 0.3 again. 1e15 and
    // 1e-7 would normally print with an exponent, which must not appear.
    const QPair<double, QString> cases[] = {
        {0.1 + 0.2, "0.3"}, {5000000, "5000000"}, {1e15, "1000000000000000"}, {-0.0, "0"}, {1.0 / 3, "0.333333333333333"},
        {12.5, "12.5"},     {-2, "-2"},           {1e-7, "0.0000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sqlNumber(c.first), c.second) << c.first;

    // Amounts of a few places take a short way; every value is written as the general 15-digit
    // form writes it, and sqlNumberValue is what that text reads back as.
    const auto general = [](double v) {
        // The slow form that serves as the measure. When 15 digits give an exponent, the value is
        // printed with 15 decimals and the zeros are cut off: 1e-7 becomes 0.000000100000000, then
        // 0.0000001. The loop stops once the point is gone, so the zeros of a whole number stay.
        QString s = QString::number(v, 'g', 15);
        if (s.contains(QLatin1Char('e'))) {
            s = QString::number(v, 'f', 15);
            while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
                s.chop(1);
        }
        return s == QLatin1String("-0") ? QStringLiteral("0") : s;
    };
    // Values at the edges: 5e-324 has nothing left within 15 decimals and becomes 0, while 1e300
    // has to be written out in full.
    QList<double> values = {0.1 + 0.2, 1.0 / 3, 12.345, -0.000015, 1e-7, 123456789.123456, 99999999999999.9,
                            999999999999999.5, 1e15 + 0.5, 2.675, 1.005, 5e-324, 1e300};
    // A fixed seed and unsigned arithmetic, which wraps in a defined way, give the same values in
    // every run, so a failure can be repeated.
    quint64 seed = 42;
    for (int i = 0; i < 100000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves 50 bits, so the signed value can't be negative. The whole part runs
        // from -50000000000 to 49999999999 and is then divided by a power of ten from 1 to
        // 100000000.
        const double whole = double(qint64(seed >> 14) % 100000000000LL) - 5e10;
        const double scale = std::pow(10.0, int(seed % 9));
        values << whole / scale << (whole / scale) * (1.0 + 1e-9 * double(seed % 7));  // few places, then many
    }
    for (double v : values) {
        const QString text = sqlNumber(v);
        ASSERT_EQ(text, general(v)) << v;
        const double back = sqlNumberValue(v);
        const double read = text.toDouble();
        // The bytes are compared because == takes 0.0 and -0.0 as equal, and the value must be
        // exactly what the text reads back as.
        ASSERT_EQ(std::memcmp(&back, &read, sizeof back), 0) << v;
    }
}

// Takes a sale with card fee, invoice fee and split payments through normalise and buildBatch, so
// that one golden text shows the order of all statements in the batch.
TEST_F(SalesOutText, ASaleAsOneSqlServerBatch)
{
    SysPara.ProfitRidCard = "Y";
    SysPara.CardAgio = "2";
    SysPara.ProfitRidInvoice = "Y";
    SysPara.InvoiceRate = "5";
    FedProbes p;
    p.withStock = {lotA(), lotB()};
    p.client = QStringList({"张三", "H01", "", "地址", "", "男", "010-1", "", "", "北京"});
    // The saver gets its lots and the client record from the probes, so the text does not depend
    // on any table.
    SalesOutSaver saver(&p);
    saver.clock = [] { return QDateTime(QDate(2008, 3, 12), QTime(9, 5, 0)); };
    SalesOutDraft d = SalesDb::sale();
    d.amtModeId = "2";
    d.isInvoice = true;
    d.otherAmtMode = true;
    d.payments = {{"现金", "1", "40", "a"}, {"刷卡", "2", "20", "O'Brien"}};
    d.outBaseNo = "XS080310-009";  // a preview: the statements name the saved number
    SalesOutDraft n;
    ASSERT_TRUE(saver.normalise(d, n));
    SaveBatch b;
    ASSERT_TRUE(saver.buildBatch(n, b));
    EXPECT_EQ(b.error(), QString());
    EXPECT_FALSE(b.text(false).contains("XS080310-009"));
    expectSalesGolden("sale_batch", b.text(false));

    // The payment mode is changed only after the batch has been compared. The debit goes into a
    // batch of its own and has its own golden text.
    n.amtModeId = "-1";
    SaveBatch card;
    saver.addCardDebit(n, card);
    expectSalesGolden("card_debit", card.text(false));
    EXPECT_EQ(msgs.texts(), QStringList());
}

// The update takes a list of assignments, so with one fee alone no comma may follow it. The text
// is compared in full, down to the line break at its end.
TEST_F(SalesOutText, ACardFeeAloneHasNoTrailingComma)
{
    SysPara.ProfitRidCard = "Y";
    SysPara.CardAgio = "2";
    FedProbes p;
    SalesOutSaver saver(&p);
    SalesOutDraft d = SalesDb::sale();
    d.amtModeId = "2";
    SaveBatch b;
    // The fee step is called directly on the draft; it needs neither normalise nor the rest of the
    // batch.
    saver.addFeeSql(d, b);
    EXPECT_EQ(b.text(false),
              "update aOutMemo set CardFee=PerOut_Num*Out_UnitPrice*2/100 where OutBase_No=@NewNo and ComUnit_ID='01'\n");
    // With cash there is no fee even though the card switch is still on, and the step must add no
    // statement at all, not an empty one.
    d.amtModeId = "1";
    SaveBatch none;
    saver.addFeeSql(d, none);
    EXPECT_TRUE(none.isEmpty());
}

// Compares the header statement alone, in the shapes that the edition, the audit switch and the
// paper panel give it.
TEST_F(SalesOutText, HeaderShapes)
{
    // setUp changes global parameters as well as the draft, so it must run before normalise and
    // before the header is built.
    struct Case {
        const char* name;
        std::function<void(SalesOutDraft&)> setUp;
    };
    const Case cases[] = {
        {"header_repair", [](SalesOutDraft& d) { SysPara.EditionNo = '4'; d.fixNo = "F1"; }},
        {"header_repair_store_fix_accdef",
         [](SalesOutDraft& d) {
             SysPara.EditionNo = '4';
             SysPara.Store_Fix = "Y";
             SysPara.AccDefAmt = "Y";
             d.fixNo = "F1";
         }},
        {"header_waiting_for_audit",
         [](SalesOutDraft& d) {
             SysPara.NeedAudit = "Y";
             d.auditManVisible = true;
             d.auditStateIndex = 1;
             d.auditMan = "赵";
             d.auditDate = "2008-03-11";
             d.paperPanelVisible = true;
             d.paperLabel = "合同编号";
             d.paperNo = "HT1";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalsGuard keep;
        SQLLang = TSQLLang::forBackEnd(false);
        FedProbes p;
        SalesOutSaver saver(&p);
        saver.clock = [] { return QDateTime(QDate(2008, 3, 12), QTime(9, 5, 0)); };
        SalesOutDraft d = SalesDb::sale();
        c.setUp(d);
        SalesOutDraft n;
        ASSERT_TRUE(saver.normalise(d, n));
        // The header is built from the normalised draft, as in a real save, and not from the one
        // the case filled in.
        expectSalesGolden(QString::fromLatin1(c.name), saver.headerSqlMs(n));
    }
}

}  // namespace

}  // namespace PRADOMI_TEST_FILE
