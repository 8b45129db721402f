// The target side of transfers and distributions: the stock-in at the target saved with the
// sales-out in one transaction, partner records made once, and what a modification does to it.
#include <gtest/gtest.h>

#include "core/setup.h"
#include "core/tmvars_files.h"
#include "targetfixture.h"
#include "sales/outtarget.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

namespace {

// A sales-out that goes to another store or branch also books a stock-in there. These tests save
// or change the sales-out and then read the stock-in rows, which carry its number in
// HeadOutBase_No.
class TargetSide : public TargetDb {
protected:
    // One string per stock-in row, in line order: unit, stock-in type, store, goods, quantity,
    // price, audit state, amount due, amount paid and date. A null in any of these would make the
    // whole string null, so a field left unset shows up as a mismatch.
    QStringList targetLots(const QString& no)
    {
        return column("select ComUnit_ID || ' ' || iBillType_ID || ' ' || StorePos_ID || ' ' || Material_ID || ' ' || "
                      "cast(In_Num as integer) || ' ' || cast(Unit_Price as numeric(9,2)) || ' ' || Audit_State || ' ' || "
                      "cast(Should_Amt as integer) || ' ' || cast(Real_Amt as integer) || ' ' || cast(In_Date as date) "
                      "from aAuditor where HeadOutBase_No = '" + no + "' order by aOrder_ID");
    }
};

// The target store becomes the sale's client, with type 00 and the store number 2. In the target's
// books the sending store 1 is the supplier.
TEST_F(TargetSide, ATransferBooksTheGoodsInAtTheTargetStore)
{
    const QString no = saveNew(transfer());
    EXPECT_EQ(column("select distinct trim(ClientType_ID) || ' ' || Client_ID2 from aOutMemo where OutBase_No = '" + no + "'"),
              QStringList({"00 2"}));
    // The document total stands on the first row only: 3 × 20 + 2 × 4.5 = 69, and the other row
    // has 0. Stock-in type 3 marks a transfer.
    EXPECT_EQ(targetLots(no), QStringList({"01 3 2 G2 3 20.00 I 69 69 2008-03-10", "01 3 2 G3 2 4.50 I 0 0 2008-03-10"}));
    EXPECT_EQ(column("select Supplier_Com || ' ' || cast(sPay_Amt as integer) || ' ' || cast(pReal_Amt as integer) from aSupplierPay "
                     "where PayType_ID = 1"),
              QStringList({"1 69 69"}));
    // The second transfer finds the supplier and client records already there, so the lists below
    // must still hold one entry each.
    saveNew(transfer());
    EXPECT_EQ(column("select SupplierCom_ID || ' ' || SupplierCom_Name || ' ' || Supplier_Level from cSupplierCom"),
              QStringList({"1 一号库 00"}));
    EXPECT_EQ(column("select Client_ID || ' ' || Client_Name || ' ' || ClientType_ID from aClient where Client_ID = '2'"),
              QStringList({"2 二号库 00"}));
}

// The stock-in goes to unit B1 with type 4, and the partner records there have type 04 instead of
// 00. Both saves come before the checks, so a store, supplier or client made twice would be seen.
TEST_F(TargetSide, ADistributionGoesToTheBranchsFirstStore)
{
    const QString no = saveNew(distribution());
    saveNew(distribution());
    EXPECT_EQ(column("select StorePos_ID || ' ' || StorePos_Name || ' ' || StorePos_Abbr from aStorePos where ComUnit_ID = 'B1'"),
              QStringList({"1 主仓库 ZCK"}));
    EXPECT_EQ(count("select count(*) from cComUnit where ComUnit_ID = 'B1'"), 1);
    EXPECT_EQ(column("select SupplierCom_ID || ' ' || Supplier_Level from cSupplierCom where ComUnit_ID = 'B1'"),
              QStringList({"01 04"}));
    EXPECT_EQ(column("select Client_ID || ' ' || ClientType_ID from aClient where ComUnit_ID = 'B1'"), QStringList({"01 04"}));
    EXPECT_EQ(targetLots(no), QStringList({"B1 4 1 G2 3 20.00 I 69 69 2008-03-10", "B1 4 1 G3 2 4.50 I 0 0 2008-03-10"}));
}

// The trigger divides by zero on the second stock-in row, when the sale and the first row have
// already been written. The checks then find no sale, no stock-in and an untouched outgoing
// quantity on lot 3, so all of it was rolled back together.
TEST_F(TargetSide, AFailingTargetLeavesNothingOfTheSale)
{
    ASSERT_EQ(write({"create trigger T_FAIL_TARGET for aAuditor before insert as begin "
                     "if (new.iBillType_ID = 3 and new.aOrder_ID = 2) then new.In_Num = 1 / 0; end"}),
              QString());
    SalesOutDraft d = transfer();
    SalesOutSaver saver;
    EXPECT_FALSE(saver.save(d).ok());
    EXPECT_EQ(count("select count(*) from aOutMemo"), 0);
    EXPECT_EQ(count("select count(*) from aAuditor where HeadOutBase_No <> ''"), 0);
    EXPECT_EQ(one("select cast(Out_Num as integer) from aAuditor where List_No = 3"), "0");
}

// The new total is 5 × 20 + 2 × 4.5 + 1 × 7 = 116. It replaces the 69 on the first row and in the
// supplier payment, and the new date reaches all three rows.
TEST_F(TargetSide, AModifiedTransferMovesItsTargetLots)
{
    const QString no = saveNew(transfer());
    SalesOutDraft d = loaded(no, transfer());
    d.outDate = QDate(2008, 3, 11);
    d.lines[0].set(LineRole::Num, "5");
    d.lines.append(line("G4", "1", "7", "7"));
    d.oRealAmt = "116";
    ASSERT_EQ(change(d), OutChange::Outcome::Saved) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(targetLots(no), QStringList({"01 3 2 G2 5 20.00 I 116 116 2008-03-11", "01 3 2 G3 2 4.50 I 0 0 2008-03-11",
                                           "01 3 2 G4 1 7.00 I 0 0 2008-03-11"}));
    // The added G4 row joins the existing stock-in under its number and does not open a second
    // one.
    EXPECT_EQ(count("select count(distinct InWare_No) from aAuditor where HeadOutBase_No = '" + no + "'"), 1);
    EXPECT_EQ(column("select cast(sPay_Amt as integer) from aSupplierPay where PayType_ID = 1"), QStringList({"116"}));
}

// In both cases the change to the sale is saved. Deleted target rows are not made again, and a
// target that no longer belongs to the client's type is left as it was.
TEST_F(TargetSide, ModificationsThatLeaveTheTargetAlone)
{
    // The target stock-in was deleted.
    const QString t = saveNew(transfer());
    ASSERT_EQ(write({"delete from aAuditor where HeadOutBase_No = '" + t + "'"}), QString());
    SalesOutDraft d = loaded(t, transfer());
    d.lines[0].set(LineRole::Num, "4");
    ASSERT_EQ(change(d), OutChange::Outcome::Saved);
    EXPECT_EQ(count("select count(*) from aAuditor where HeadOutBase_No = '" + t + "'"), 0);
    // A distribution whose client is no branch type.
    const QString b = saveNew(distribution());
    SalesOutDraft e = loaded(b, distribution());
    // Type 01 is not a branch, so the target row keeps its 3 although the sale now has 4.
    e.clientTypeId = "01";
    e.lines[0].set(LineRole::Num, "4");
    ASSERT_EQ(change(e), OutChange::Outcome::Saved);
    EXPECT_EQ(one("select cast(In_Num as integer) from aAuditor where HeadOutBase_No = '" + b + "' and aOrder_ID = 1"), "3");
}

// The target rows start in state I. Index 1 of the audit choice gives U, and the change has to
// carry it over to them.
TEST_F(TargetSide, ATransfersAuditStateGoesToItsTargetLots)
{
    setPara("NeedAudit", "Y");
    const QString no = saveNew(transfer());
    SalesOutDraft d = loaded(no, transfer());
    d.auditManVisible = true;
    d.auditStateIndex = 1;
    ASSERT_EQ(change(d), OutChange::Outcome::Saved) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(column("select distinct Audit_State from aAuditor where HeadOutBase_No = '" + no + "'"), QStringList({"U"}));
    setPara("NeedAudit", "N");
}

TEST_F(TargetSide, TargetLotsTakeTheBatchesAndDatesOfTheirSourceLots)
{
    SysPara.ViewBatch_No = "Y";
    SalesOutDraft d = transfer();
    // The batch numbers are cleared in the draft, so the P2 and P3 expected at the target can come
    // only from the lots the goods were taken from.
    for (DocLine& l : d.lines)
        l.set(LineRole::BatchNo, QString());
    const QString no = saveNew(d);
    const QString lots = "select Material_ID || ' ' || Batch_No || ' ' || Valid_Date from aAuditor where HeadOutBase_No = '" + no
                         + "' order by aOrder_ID";
    EXPECT_EQ(column(lots), QStringList({"G2 P2 2010-12-31", "G3 P3 2010-12-31"}));
    // A line added by a modification too.
    SalesOutDraft e = loaded(no, d);
    e.lines.append(line("G4", "1", "7", "7"));
    ASSERT_EQ(change(e), OutChange::Outcome::Saved) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(column(lots), QStringList({"G2 P2 2010-12-31", "G3 P3 2010-12-31", "G4 P4 2010-12-31"}));
}

// Two follow-ups of a change are checked together: the invoice state of each sale row and the
// amount in the cash box file.
TEST_F(TargetSide, AfterAModificationInvoiceStatesAndTheCashBoxFollow)
{
    SysPara.SaleInvoiceNum = "Y";
    const QString no = saveNew(sale());
    const QStringList orders = column("select Order_ID from aOutMemo where OutBase_No = '" + no + "' order by RowNo");
    // Invoices refer to single rows by Order_ID, so the ids are read first. The first row gets an
    // invoice for 5, the second for 1 and the last two none, which gives the states A, B, C and C.
    ASSERT_EQ(orders.size(), 4);
    ASSERT_EQ(write({"insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No, InVoice_Num) values ('01', " + orders[0]
                         + ", 1, '" + no + "', 5)",
                     "insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No, InVoice_Num) values ('01', " + orders[1]
                         + ", 1, '" + no + "', 1)"}),
              QString());
    ASSERT_TRUE(TMVarsFiles::WriteTextFile("40", ::Setup.AppPath + "NowCasherAmt.emd"));
    SalesOutDraft d = loaded(no, sale());
    d.chargeVisible = true;
    d.oRealAmt = "50";
    OutChange c;
    // The cash box moves by the difference from the amount the document was loaded with: 40 + (50
    // - 60) = 30.
    c.loadedRealAmt = "60";
    ASSERT_EQ(change(d, &c), OutChange::Outcome::Saved) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(column("select InvoiceState from aOutMemo where OutBase_No = '" + no + "' order by RowNo"),
              QStringList({"A", "B", "C", "C"}));
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(::Setup.AppPath + "NowCasherAmt.emd"), "30");
}

}  // namespace

}  // namespace PRADOMI_TEST_FILE
