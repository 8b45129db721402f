// The sales-out save on the embedded database: a draft saved through SalesOutSaver, the lot
// allocation of P_AOUTMEMO_I, the header and receivable, the files written after a save, and what
// a refused or failed save leaves behind (nothing).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/coderesult.h"
#include "core/dbtransaction.h"
#include "core/saveexec.h"
#include "core/statement.h"
#include "core/tmvars_sql.h"
#include "core/savebatch.h"
#include "core/setup.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tsqllang.h"
#include "sales/salesoutsaver.h"
#include "salesfixture.h"
#include "support/globalsguard.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

namespace {

// Fixture on SalesDb with one saver whose clock stands still. Tests set up rows and parameters
// first, call save on a draft, then read the tables, the files and msgs. The draft goes in by
// reference because a save that lands writes the number, the total and new goods codes back into
// it.
class SalesOutSave : public SalesDb {
protected:
    void SetUp() override
    {
        SalesDb::SetUp();
        // The clock gives the rows their Input_Date and Input_Time: 9:05 on 12 March is checked
        // below as "2008-03-12 9". The document number XS080310-001 carries another day, so the
        // two dates can't be mixed up unnoticed.
        saver.clock = [] { return QDateTime(QDate(2008, 3, 12), QTime(9, 5, 0)); };
    }
    bool save(SalesOutDraft& d) { return saver.save(d).ok(); }
    // The document's rows as "goods lot quantity RowNo".
    QStringList rowsOf(const QString& no)
    {
        // The columns are joined into one text so that a whole row compares as one string. In SQL
        // a NULL in any of them makes the joined value NULL, so a column left unset fails the
        // comparison too.
        return column("select Material_ID || ' ' || outList_No || ' ' || cast(PerOut_Num as integer) || ' ' || RowNo "
                      "from aOutMemo where OutBase_No = '" + no + "' order by RowNo");
    }
    // Out_Num is the quantity already taken out of a lot; it grows with a sale, goes down with a
    // return and stays as it is while the rows wait for audit.
    double outNum(int listNo) { return one(QStringLiteral("select Out_Num from aAuditor where List_No = %1").arg(listNo)).toDouble(); }

    SalesOutSaver saver;
};

// The full path of a plain sale: three lines become four rows, because the first needs two lots.
// The test then follows the same amounts through the rows, the lots, the receivable, the draft and
// the files.
TEST_F(SalesOutSave, ASaleIsSavedWithItsLotsHeaderAndReceivable)
{
    // Another document holds Order_ID 41: the new rows follow it (the line keys' sequence stands
    // at the largest key, as the upgrade leaves it).
    ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo) values ('01', 41, 'OLD1', 1)",
                     "alter sequence G_AOUTMEMO_ORDER restart with 41"}),
              QString());
    // The drawer starts at 40, so the 100 read at the end can only be the old amount plus the 60
    // paid, not a plain overwrite with the new money.
    ASSERT_TRUE(TMVarsFiles::WriteTextFile("40", ::Setup.AppPath + "NowCasherAmt.emd"));
    SalesOutDraft d = sale();
    d.chargeVisible = true;
    d.trafficModeVisible = true;
    d.trafficModeId = "2";
    d.totalOutAgioVisible = true;
    d.totalOutAgio = "0.95";
    ASSERT_TRUE(save(d)) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(CodeResult.crNewNo, "XS080310-001");
    EXPECT_EQ(d.outBaseNo, "XS080310-001");
    const QString no = d.outBaseNo;
    // G1 asks for 7: lot 1 gives 5 and lot 2 the other 2. Both rows keep RowNo 1, since RowNo
    // counts lines of the document and not rows of the table.
    EXPECT_EQ(rowsOf(no), QStringList({"G1 1 5 1", "G1 2 2 2", "G2 3 1 3", "G3 4 2 4"}));
    EXPECT_EQ(column("select Order_ID || ' ' || cast(Unit_Price as numeric(9,2)) || ' ' || Batch_No || ' ' || Valid_Date || ' ' "
                     "|| cast(Input_Date as date) || ' ' || Input_Time || ' ' || oBillType_ID || ' ' || Audit_State || ' ' "
                     "|| Client_Name || ' ' || Tel || ' ' || cast(OShould_Amt as numeric(9,2)) || ' ' || cast(OReal_Amt as numeric(9,2)) "
                     "from aOutMemo where OutBase_No = '" + no + "' order by RowNo"),
              QStringList({"42 3.50 PA 2010-12-31 2008-03-12 9 1 D 张三 010-1 92.00 60.00",
                           "43 4.00 PB 2010-12-31 2008-03-12 9 1 D 张三 010-1 0.00 0.00",
                           "44 6.00 P2 2010-12-31 2008-03-12 9 1 D 张三 010-1 0.00 0.00",
                           "45 8.00 P3 2010-12-31 2008-03-12 9 1 D 张三 010-1 0.00 0.00"}));
    // The total is worked out by the save and written back to the draft: 7 x 9 + 1 x 20 + 2 x 4.5
    // = 92.
    EXPECT_EQ(d.oShouldAmt, "92");
    EXPECT_EQ(outNum(1), 5);
    EXPECT_EQ(outNum(2), 2);
    // One receivable for the document, whatever the number of lots: 92 owed and 60 paid, the same
    // pair that the first row holds.
    EXPECT_EQ(column("select EarnType_ID || ' ' || OutListNo || ' ' || Get_ComName || ' ' || cast(sGet_Amt as numeric(9,2)) || ' ' "
                     "|| cast(sReal_Amt as numeric(9,2)) from aShouldGet"),
              QStringList({"1 " + no + " C1 92.00 60.00"}));
    // The files of a save.
    EXPECT_EQ(TDBVarSetup::ReadAPara("Prn", "LastOutBase_No", ""), no);
    EXPECT_EQ(TDBVarSetup::ReadAPara("Prn", "LastOReal_Amt", ""), "60");
    EXPECT_EQ(TDBVarSetup::ReadAPara("Prn", "LastOutAmt", ""), "100");
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(::Setup.AppPath + "ClientType_ID.emd"), "01");
    // These two values go to the hold file, not to APara.ini, and are read back as the draft gave
    // them.
    EXPECT_EQ(TDBVarSetup::ReadHoldIni("TrafficMode_ID", ""), "2");
    EXPECT_EQ(TDBVarSetup::ReadHoldIni("TotalOut_Agio", ""), "0.95");
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(::Setup.AppPath + "NowCasherAmt.emd"), "100");
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    EXPECT_EQ(msgs.texts(), QStringList());
}

// The numbering line is inserted with the header values the document's indexes hold (repair order,
// quotation, contract, reservation, seller): every column of every row, line 1 over two lots
// included, is what the line inserted bare and then rewritten by the header call gives.
TEST_F(SalesOutSave, TheNumberingLineTakesTheIndexedHeaderAsTheHeaderCallWrites)
{
    // The spaces in " HT1" and "WX1 " are meant: both ways of writing the header must treat
    // padding alike. The last case has no header values at all.
    const struct {
        const char* label;
        const char* paper;
        const char* seller;
        const char* fix;
    } cases[] = {{"报价单号", "BJ1", "王五", ""}, {"合同编号", " HT1", "", "WX1 "}, {"预留单号", "YL1", "李四", ""}, {"", "", "", ""}};
    QSqlDatabase c = TMVarsSql::Connection();
    // The document's rows, every column but the line key (a sequence's value), in row order.
    const auto rowsOf = [&c](const QString& no) {
        // Reading every column by name means that a column added to the table later is compared as
        // well, with no change here.
        QSqlQuery q(c);
        q.prepare(QStringLiteral("select * from aOutMemo where ComUnit_ID = '01' and OutBase_No = ? order by RowNo"));
        q.addBindValue(no);
        QStringList rows;
        // The error text comes back as a single row, so the check for four rows further down fails
        // and prints it.
        if (!q.exec())
            return QStringList{q.lastError().text()};
        while (q.next()) {
            // Order_ID is left out because a sequence does not go back with a rollback: the second
            // run gets later keys even when all else is equal. NULL is written as a word to keep
            // it apart from an empty text.
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                if (q.record().fieldName(i).compare(QLatin1String("Order_ID"), Qt::CaseInsensitive) != 0)
                    values << q.record().fieldName(i) + QLatin1Char('=')
                                  + (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    };
    for (const auto& k : cases) {
        // normalise reads the first draft and fills the second, so the batch is built from the
        // checked copy.
        SalesOutDraft in = sale(), d;
        in.paperPanelVisible = true;
        in.paperLabel = QString::fromUtf8(k.label);
        in.paperNo = QString::fromUtf8(k.paper);
        in.coSeller = QString::fromUtf8(k.seller);
        in.fixNo = QString::fromUtf8(k.fix);
        SaveBatch given;
        // Building sends no sale to the tables; the batch is run further down, inside a
        // transaction.
        ASSERT_TRUE(saver.normalise(in, d) && saver.buildBatch(d, given)) << k.label;
        // The same save with its numbering line called as the later lines are.
        SaveBatch bare;
        // The second batch copies the first one statement by statement. Only the one that returns
        // the number is replaced: it keeps its first 25 values, those of an ordinary line, and
        // loses the header values behind them.
        for (const SaveBatch::Statement& st : given.statements()) {
            if (st.returnsNo)
                bare.addNumber(core::Statement(QStringLiteral("SalesOutLine")), st.values.mid(0, 25));
            else
                bare.add(st.sql, st.values);
        }
        QStringList rows[2];
        // Run 0 takes the batch as built, run 1 the bare one. Each is rolled back, so the second
        // finds the same stock and the same free number; after a commit, lot 1 would be used up
        // and the rows would differ for that reason alone.
        for (int run = 0; run < 2; ++run) {
            DbTransaction tx(c);
            QString no, err;
            ASSERT_TRUE(runFbSaveBatch(c, run ? bare : given, no, err)) << k.label << ": " << qPrintable(err);
            // The rows have to be read on the same connection and before the rollback, as they
            // exist only inside this transaction.
            rows[run] = rowsOf(no);
            tx.rollback();
        }
        ASSERT_EQ(rows[0].size(), 4) << k.label << ": " << qPrintable(rows[0].join(QLatin1Char('\n')));
        EXPECT_EQ(rows[0], rows[1]) << k.label;
        // The last row comes from a later line, not from the numbering line, so this shows that
        // the header call reached it as well. A case with an empty paper number has nothing to
        // look for.
        if (*k.paper)
            EXPECT_TRUE(rows[0].last().contains(QString::fromUtf8(k.paper))) << k.label;
    }
}

// Only cash reaches the drawer: money taken from a stored-value card leaves the cash box as it was,
// and so does a sale that does not land.
TEST_F(SalesOutSave, ACardPaidSaleAddsNothingToTheCashBox)
{
    ASSERT_TRUE(TMVarsFiles::WriteTextFile("40", ::Setup.AppPath + "NowCasherAmt.emd"));
    SalesOutDraft d = sale();
    d.chargeVisible = true;
    // Payment mode -1 is the stored-value card: the 60 is paid, but the drawer stays at 40.
    d.amtModeId = "-1";
    ASSERT_TRUE(save(d)) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(::Setup.AppPath + "NowCasherAmt.emd"), "40");
    d = sale();
    d.chargeVisible = true;
    // Mode 1 is cash, so this sale does add its 60: 40 + 60 = 100. It shows that the unchanged 40
    // above came from the payment mode.
    d.amtModeId = "1";
    ASSERT_TRUE(save(d)) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(::Setup.AppPath + "NowCasherAmt.emd"), "100");
    // A cash sale refused at its commit leaves the drawer as it was (its new amount was staged).
    ASSERT_EQ(write({"create exception E_AT_COMMIT 'refused at commit'",
                     "create trigger T_AT_COMMIT on transaction commit as begin "
                     "if (exists(select 1 from aOutMemo where OutRemark = 'refuse')) then exception E_AT_COMMIT; end"}),
              QString());
    d = sale();
    d.chargeVisible = true;
    d.amtModeId = "1";
    d.outRemark = "refuse";
    EXPECT_FALSE(save(d));
    // Still 100 and not 160: the new amount must not be put in place before the commit has
    // succeeded.
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(::Setup.AppPath + "NowCasherAmt.emd"), "100");
}

// The allocation's edge cases, each a one-line sale through P_AOUTMEMO_I.
TEST_F(SalesOutSave, LotAllocationCases)
{
    // One sale and what it must leave behind. The parameters are set before the save and put back
    // after it; rows and outNums are listed in RowNo and lot order.
    struct Case {
        const char* what;
        QList<QPair<QString, QString>> paras;
        QString goods;
        QString num;
        QString batch;
        QStringList rows;       // "lot quantity"
        QStringList outNums;    // "lot Out_Num" of the goods' lots
        QString state = "D";    // the rows' Audit_State
    };
    // Lots 5 and 6 have nothing left, so the 3 pieces go to the newer lot 6, whose Out_Num rises
    // from 2 to 5, above what it received. A return lowers the figure instead: -2 on lot 1. Rows
    // that wait for audit name their lots but leave Out_Num at 0.
    const Case cases[] = {
        {"12 over A and B", {}, "G1", "12", "", {"1 5", "2 7"}, {"1 5", "2 7"}},
        {"lots without stock: the newest lot", {}, "G4", "3", "", {"6 3"}, {"5 3", "6 5"}},
        {"never received: a system lot", {}, "G5", "2", "", {"10 2"}, {"10 2"}},
        {"a return: the oldest lot with stock", {}, "G1", "-2", "", {"1 -2"}, {"1 -2", "2 0"}},
        {"out-audit: rows wait, lots untouched", {{"NeedAudit", "Y"}}, "G1", "7", "", {"1 5", "2 2"}, {"1 0", "2 0"}, "I"},
        {"by batch with stock-in audit: an unaudited lot skipped",
         {{"OutArith", "B"}, {"Need_InAudit", "Y"}}, "G6", "2", "PX", {"9 2"}, {"8 0", "9 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalsGuard keep;
        // This goes back to the fixture's four lots with nothing taken. It has to come before the
        // lots are added, because lots 5 and 6 start with an Out_Num of their own that the update
        // would wipe.
        ASSERT_EQ(write({"delete from aOutMemo", "delete from aShouldGet", "delete from aAuditor where List_No > 4",
                         "update aAuditor set Out_Num = 0"}),
                  QString());
        // Lot 5 received 3 and gave out 3, lot 6 received 2 and gave out 2: G4 has lots but no
        // stock.
        addLot(5, "RK5", "G4", 3, "2008-01-01", "Q1", 2, "V", 1, 3);
        addLot(6, "RK6", "G4", 2, "2008-02-01", "Q2", 2, "V", 1, 2);
        // Lots 8 and 9 share goods and batch. Lot 8 is older and would come first, but its state
        // is I; with stock-in audit on, the sale must pass over it to lot 9.
        addLot(8, "RK8", "G6", 5, "2008-01-01", "PX", 2, "I");
        addLot(9, "RK9", "G6", 5, "2008-02-01", "PX", 2, "V");
        for (const auto& p : c.paras)
            setPara(p.first, p.second);
        SalesOutDraft d = sale();
        d.lines = {line(c.goods, c.num)};
        d.lines[0].set(LineRole::BatchNo, c.batch);
        ASSERT_TRUE(save(d)) << msgs.texts().join('|').toStdString();
        EXPECT_EQ(column("select outList_No || ' ' || cast(PerOut_Num as integer) from aOutMemo order by RowNo"), c.rows);
        // The distinct select gives one value only if all rows of the sale share the state, so a
        // split sale with mixed states fails here.
        EXPECT_EQ(column("select distinct Audit_State from aOutMemo"), QStringList({c.state}));
        // This lists every lot of the goods, also those the sale did not use, so a lot changed by
        // mistake shows up.
        EXPECT_EQ(column("select List_No || ' ' || cast(Out_Num as integer) from aAuditor where Material_ID = '" + c.goods
                         + "' order by List_No"),
                  c.outNums);
        if (c.goods == "G5")  // the system lot: of type 7, nothing received, passed
            EXPECT_EQ(one("select iBillType_ID || ' ' || cast(In_Num as integer) || ' ' || Audit_State from aAuditor "
                          "where List_No = 10"),
                      "7 0 V");
        // Back to the defaults for the next case: F for OutArith, N for the yes/no parameters. A
        // case that uses another kind of parameter needs its own value here.
        for (const auto& p : c.paras)
            setPara(p.first, p.first == "OutArith" ? "F" : "N");
    }
    EXPECT_EQ(msgs.texts(), QStringList());
}

// The save's own rules, each on a fresh copy of the sale.
TEST_F(SalesOutSave, SaveCases)
{
    // setUp changes the draft or the parameters just before the save; check gets the number of the
    // saved document and reads the tables afterwards.
    struct Case {
        const char* what;
        std::function<void(SalesOutDraft&)> setUp;
        std::function<void(const QString& no)> check;
    };
    const Case cases[] = {
        {"AccDefAmt: no real amount, no receivable",
         [&](SalesOutDraft&) { setPara("AccDefAmt", "Y"); },
         [&](const QString& no) {
             // The draft still pays 60, but with AccDefAmt on, the row shows 0 as paid and the
             // full 92 as due.
             EXPECT_EQ(one("select cast(OShould_Amt as integer) || ' ' || cast(OReal_Amt as integer) from aOutMemo where RowNo = 1"), "92 0");
             EXPECT_EQ(count("select count(*) from aShouldGet"), 0);
             // The parameter is put back here because the loop resets only tables, and the later
             // cases run with it off.
             setPara("AccDefAmt", "N");
         }},
        {"card with a client: its balance debited",
         [](SalesOutDraft& d) { d.amtModeId = "-1"; },
         [&](const QString&) { EXPECT_EQ(one("select cast(CardRemain_Amt as integer) from aClient where Client_ID = 'C1'"), "440"); }},
        {"card without a client: no debit",
         [](SalesOutDraft& d) { d.amtModeId = "-1"; d.clientId2 = ""; },
         [&](const QString&) { EXPECT_EQ(one("select cast(CardRemain_Amt as integer) from aClient where Client_ID = 'C1'"), "500"); }},
        {"card fee alone",
         [&](SalesOutDraft& d) {
             SysPara.ProfitRidCard = "Y";
             SysPara.CardAgio = "2";
             d.amtModeId = "2";
         },
         [&](const QString&) {
             // Fee in hundredths at 2 percent for each row: 5 x 9 gives 0.90, 2 x 9 gives 0.36, 1
             // x 20 gives 0.40 and 2 x 4.5 gives 0.18. The invoice fee stays 0 because only the
             // card fee is switched on.
             EXPECT_EQ(column("select cast(CardFee * 100 as integer) || ' ' || cast(InvoiceFee as integer) from aOutMemo order by RowNo"),
                       QStringList({"90 0", "36 0", "40 0", "18 0"}));
         }},
        {"invoice fee with 开票",
         [&](SalesOutDraft& d) {
             SysPara.ProfitRidInvoice = "Y";
             SysPara.InvoiceRate = "5";
             d.isInvoice = true;
         },
         [&](const QString&) {
             // The same rows at 5 percent: 45 gives 2.25, 18 gives 0.90, 20 gives 1.00 and 9 gives
             // 0.45. Each row also carries the invoice mark.
             EXPECT_EQ(column("select cast(InvoiceFee * 100 as integer) || ' ' || IS_InVoice from aOutMemo order by RowNo"),
                       QStringList({"225 Y", "90 Y", "100 Y", "45 Y"}));
         }},
        {"其它 ticked: two payment rows",
         [](SalesOutDraft& d) {
             d.otherAmtMode = true;
             // The empty middle row is not saved but keeps its place, so the two payments are
             // stored with RowNo 1 and 3, not 1 and 2.
             d.payments = {{"现金", "1", "40", "a"}, {"", "", "", ""}, {"刷卡", "2", "20", "b"}};
         },
         [&](const QString& no) {
             EXPECT_EQ(column("select OutBase_No || ' ' || RowNo || ' ' || AmtMode_ID || ' ' || cast(Real_Amt as integer) || ' ' || Remark "
                              "from aOtherAmtMode order by RowNo"),
                       QStringList({no + " 1 1 40 a", no + " 3 2 20 b"}));
         }},
        {"a return keeps its source number",
         [](SalesOutDraft& d) {
             // A return has type 4 and a negative quantity. The number of the sale it goes back to
             // must end up in Head_No, beside the return's own new number.
             d.docTypeCode = "4";
             d.outKind = QLatin1Char('Y');
             d.returnSourceNo = "XS080301-001";
             d.lines = {line("G1", "-2")};
         },
         [&](const QString& no) {
             EXPECT_EQ(column("select Head_No || ' ' || oBillType_ID || ' ' || cast(PerOut_Num as integer) from aOutMemo"),
                       QStringList({"XS080301-001 4 -2"}));
         }},
        {"rows without code or name are skipped",
         [](SalesOutDraft& d) {
             // One row lacks the goods code, the other has a name of one space only. They are put
             // in after the first line, because a draft whose first row holds no line is refused.
             d.lines.insert(1, line("", "3"));
             DocLine noName = line("G2", "3");
             noName.set(LineRole::GoodsName, " ");
             d.lines.insert(2, noName);
         },
         [&](const QString&) { EXPECT_EQ(count("select count(*) from aOutMemo"), 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalsGuard keep;
        // All cases share one database, so rows, lots and the card balance start afresh each time.
        // From 500, the card case with a client ends at 440: the 60 paid is debited, not the 92
        // due.
        ASSERT_EQ(write({"delete from aOutMemo", "delete from aShouldGet", "delete from aOtherAmtMode",
                         "update aAuditor set Out_Num = 0", "update aClient set CardRemain_Amt = 500"}),
                  QString());
        SalesOutDraft d = sale();
        c.setUp(d);
        ASSERT_TRUE(save(d)) << msgs.texts().join('|').toStdString();
        c.check(d.outBaseNo);
    }
    EXPECT_EQ(msgs.texts(), QStringList());
}

// Checks the text of the batch without running it: payments may stand in the draft, but only the
// ticked box lets them through.
TEST_F(SalesOutSave, AnUntickedOtherBoxWritesNoPaymentStatement)
{
    SalesOutDraft d;
    ASSERT_TRUE(saver.normalise(sale(), d));
    // The payments are added after normalise, so it is buildBatch itself that has to leave them
    // out.
    d.payments = {{"现金", "1", "40", ""}};
    SaveBatch b;
    ASSERT_TRUE(saver.buildBatch(d, b));
    EXPECT_FALSE(b.text(true).contains("aOtherAmtMode"));
    // The totals call must be there; otherwise the check above would also pass on an empty batch.
    EXPECT_TRUE(b.text(true).contains("P_AOUTMEMO_SUM"));
}

// The client's salesperson is set before the batch, in its own transaction: a failing save keeps it.
TEST_F(SalesOutSave, TheClientsSalespersonStaysAfterAFailedSave)
{
    SalesOutDraft d = sale();
    d.coSeller = "王五";
    // With no store for the document and one on the first line only, the second line finds no lot
    // and the save fails.
    d.storePosId = "";
    d.lines[0].set(LineRole::StoreId, "1");
    ASSERT_FALSE(save(d));
    EXPECT_EQ(one("select C_Seller from aClient where Client_ID = 'C1'"), "王五");
    EXPECT_EQ(count("select count(*) from aOutMemo"), 0);
}

// A failure anywhere leaves nothing: no row, lot, receivable or card change; the number is free.
TEST_F(SalesOutSave, ASeventyLineSaveLandsWholeOrNotAtAll)
{
    // A long save that breaks near its end, then the same draft put right and saved again.
    SalesOutDraft d = sale();
    d.storePosId = "";
    d.amtModeId = "-1";
    // The quote, the semicolon and the dashes would break a statement if the remark were pasted in
    // unescaped; it must be stored as typed.
    d.outRemark = "O'Brien; --";
    d.lines.clear();
    for (int r = 1; r <= 70; ++r) {
        // The goods go round as G2, G3, G1. Row 60 is a G1 line without a store, so 59 good lines
        // stand before the one that fails.
        DocLine l = line(QStringLiteral("G%1").arg(1 + r % 3), "1");
        if (r != 60)
            l.set(LineRole::StoreId, "1");
        d.lines << l;
    }
    const SalesOutDraft before = d;
    EXPECT_FALSE(save(d));
    ASSERT_FALSE(msgs.texts().isEmpty());
    EXPECT_TRUE(msgs.texts().join('|').contains("出库找不到库存批次")) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(count("select count(*) from aOutMemo"), 0);
    EXPECT_EQ(count("select count(*) from aShouldGet"), 0);
    EXPECT_EQ(count("select count(*) from aAuditor where Out_Num <> 0"), 0);
    // Still the four lots of the fixture: no system lot was left behind either.
    EXPECT_EQ(count("select count(*) from aAuditor"), 4);
    EXPECT_EQ(one("select cast(CardRemain_Amt as integer) from aClient where Client_ID = 'C1'"), "500");
    // Row 60 has index 59. A failed save must not hand a changed line or a number back to the
    // caller, who may correct the draft and try again.
    EXPECT_EQ(d.lines[59].text(LineRole::StoreId), before.lines[59].text(LineRole::StoreId));
    EXPECT_EQ(d.outBaseNo, QString());

    d.lines[59].set(LineRole::StoreId, "1");
    msgs.shown.clear();
    ASSERT_TRUE(save(d)) << msgs.texts().join('|').toStdString();
    // The failed attempt used up no number, so the first one of the day is still given out.
    EXPECT_EQ(d.outBaseNo, "XS080310-001");
    EXPECT_EQ(count("select count(*) from aOutMemo"), 70);
    // Seventy lines of one piece each: the lots together must have given out exactly 70.
    EXPECT_EQ(count("select sum(Out_Num) from aAuditor"), 70);
    EXPECT_EQ(one("select distinct OutRemark from aOutMemo"), "O'Brien; --");
}

// The keys for the next document are staged while the save commits: a commit that fails leaves
// APara.ini as it was and no copy beside it; the next save puts its keys in place.
TEST_F(SalesOutSave, ACommitThatFailsLeavesTheFilesAsTheyWere)
{
    // The refusal comes at the commit, when all rows are written and the keys for the files are
    // already staged.
    ASSERT_EQ(write({"create exception E_AT_COMMIT 'refused at commit'",
                     "create trigger T_AT_COMMIT on transaction commit as begin "
                     "if (exists(select 1 from aOutMemo where OutRemark = 'refuse')) then exception E_AT_COMMIT; end"}),
              QString());
    // An old value gives APara.ini a known content, so a key written too early would change its
    // bytes.
    TDBVarSetup::WriteAPara("Prn", "LastOutBase_No", "XS-OLD");
    const QString para = ::Setup.AppPath + "APara.ini";
    // The file is read anew on each call and compared byte by byte, which also catches a rewrite
    // that keeps the same keys. A file that can't be opened gives an empty array.
    const auto bytes = [&] {
        QFile f(para);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    // Hidden files are listed too, so that a staged copy left in the folder can't go unnoticed.
    const QStringList files = QDir(::Setup.AppPath).entryList(QDir::Files | QDir::Hidden);
    SalesOutDraft d = sale();
    d.outRemark = "refuse";
    EXPECT_FALSE(save(d));
    EXPECT_TRUE(msgs.texts().join('|').contains("refused at commit")) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(count("select count(*) from aOutMemo"), 0);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(QDir(::Setup.AppPath).entryList(QDir::Files | QDir::Hidden), files);

    // The same draft is used again: the refused commit must leave it fit for another save.
    d.outRemark = "fine";
    msgs.shown.clear();
    {
        SalesOutSaver another;  // done with its file when it goes
        ASSERT_TRUE(another.save(d).ok()) << msgs.texts().join('|').toStdString();
    }
    EXPECT_EQ(TDBVarSetup::ReadAPara("Prn", "LastOutBase_No", ""), d.outBaseNo);
    // The pattern also matches any file whose name goes on after APara.ini, so a copy that was not
    // cleared away would appear as a second entry.
    EXPECT_EQ(QDir(::Setup.AppPath).entryList({"APara.ini*"}, QDir::Files | QDir::Hidden), QStringList({"APara.ini"}));
}

// Bad input is refused with a message; nothing is written and the draft is as it was.
TEST_F(SalesOutSave, BadInputIsRefused)
{
    // spoil puts one fault into a sound sale; message is a part of the text the user must see.
    struct Case {
        const char* what;
        std::function<void(SalesOutDraft&)> spoil;
        QString message;
    };
    // The first quantity has one digit more than the limit named in the message. The last case has
    // no fault in its figures: it gets as far as the lots and fails there.
    const Case cases[] = {
        {"a quantity beyond the limit", [](SalesOutDraft& d) { d.lines[1].set(LineRole::Num, "99999999999999"); },
         "数字越界，数字不能大于9999999999999"},
        {"grid row 1 holds no line", [](SalesOutDraft& d) { d.lines[0] = DocLine(); }, "请双击光标所在处选择"},
        {"a line without any store", [](SalesOutDraft& d) { d.storePosId = ""; }, "出库找不到库存批次"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.shown.clear();
        SalesOutDraft d = sale();
        // A total that is no number and a missing quantity are values a save would replace. If it
        // worked on the caller's draft and not on a copy, the comparison below would show it.
        d.oShouldAmt = "junk";
        d.lines[2].set(LineRole::Num, "");
        c.spoil(d);
        // The copy is taken after the fault is put in, as the draft must come back with its faults
        // unchanged.
        const SalesOutDraft before = d;
        EXPECT_FALSE(save(d));
        EXPECT_TRUE(msgs.texts().join('|').contains(c.message)) << msgs.texts().join('|').toStdString();
        EXPECT_EQ(count("select count(*) from aOutMemo"), 0);
        EXPECT_EQ(count("select count(*) from aAuditor where Out_Num <> 0"), 0);
        EXPECT_EQ(d.oShouldAmt, before.oShouldAmt);
        for (int r = 0; r < d.lines.size(); ++r)
            EXPECT_EQ(d.lines[r], before.lines[r]);
    }
}

// Simple mode: a typed name becomes a goods record of category 50/01, found again the next time.
TEST_F(SalesOutSave, SimpleModeMakesGoodsFromTypedNames)
{
    SysPara.SysModel = 1;
    SysPara.HideColor = "N";
    // Each call builds a new draft with names only and no goods code, so the second save has to
    // find the goods by itself.
    auto typed = [] {
        SalesOutDraft d = sale();
        DocLine l;
        l.set(LineRole::GoodsName, "新药").set(LineRole::Pattern, "10片").set(LineRole::Unit, "盒").set(LineRole::Color, "白").set(LineRole::Origin, "北京");
        l.set(LineRole::Num, "2").set(LineRole::PriceBefore, "12").set(LineRole::UnitPrice, "12");
        d.lines = {l};
        return d;
    };
    SalesOutDraft d = typed();
    ASSERT_TRUE(save(d)) << msgs.texts().join('|').toStdString();
    // The new code is the category 50, then 01, then the running number 0001. It is written back
    // to the draft's line.
    EXPECT_EQ(d.lines[0].text(LineRole::GoodsId), "50010001");
    EXPECT_EQ(one("select Material_BigType || '/' || Material_TinyType || ' ' || Material_Name || ' ' || Material_Pattern || ' ' "
                  "|| Create_Addr from aMaterial where Material_ID = '50010001'"),
              "50/01 新药 10片 北京");
    // The goods record holds codes for unit and colour. The inner joins give a row only if both
    // codes have an entry in their tables with the typed names.
    EXPECT_EQ(one("select u.MaterialUnit_Name || ' ' || c.Color_Name from aMaterial m join cMaterialUnit u on u.MaterialUnit_ID = "
                  "m.Material_Unit join cColor c on c.Color_ID = m.Color_ID where m.Material_ID = '50010001'"),
              "盒 白");
    SalesOutDraft again = typed();
    ASSERT_TRUE(save(again)) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(again.lines[0].text(LineRole::GoodsId), "50010001");
    // Two sales, but one goods record and one unit: the second save reused what the first had
    // made.
    EXPECT_EQ(count("select count(*) from aMaterial where Material_Name = '新药'"), 1);
    EXPECT_EQ(count("select count(*) from cMaterialUnit where MaterialUnit_Name = '盒'"), 1);
    EXPECT_EQ(count("select count(*) from aOutMemo where Material_ID = '50010001'"), 2);
}

}  // namespace

}  // namespace PRADOMI_TEST_FILE
