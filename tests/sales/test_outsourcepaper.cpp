// Quotations, contracts and reservations in a sales-out: bringing a paper's open lines in, the
// write-back of delivered quantities and states in the save's own transaction, and the invariant
// that a paper line's delivered quantity is what the sales-outs naming it carry.
#include <gtest/gtest.h>

#include "core/msghost.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "outchange_fixture.h"
#include "presales/pactsave.h"
#include "presales/presalessave.h"
#include "sales/outlinedelete.h"
#include "sales/outsourcepaper.h"
#include "salesgolden.h"
#include "support/globalsguard.h"
#include "support/testdatabase.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

namespace {

// Papers are inserted straight into their tables, so a test decides the delivered quantity and
// state it starts from. Sales-outs then go through the real save and change paths, and the paper's
// rows are read back to see what was written. A draft names its paper by label and number
// together.
class SourcePaper : public OutChangeDb {
protected:
    // num is the contracted quantity and done the part already delivered. The state is stored as N
    // whatever done is, so it is not derived until a save writes it. The price 9 is the retail 10
    // at the discount 0.9. Values are pasted into the SQL text, so no and goods must not contain
    // quotes. A failing assertion leaves only this helper, and the calling test goes on.
    void addPactLine(const QString& no, int listNo, int row, const QString& goods, double num, double done)
    {
        ASSERT_EQ(write({QStringLiteral("insert into aPact (ComUnit_ID, List_No, Pact_No, RowNo, Material_ID, Pact_Num, Deliver_Num, "
                                        "UnitPrice, Retail_Price, Out_Agio, ClientType_ID, Client_ID2, Duty_Name, Remark, "
                                        "oBizType_ID, Pact_State) values ('01', %1, '%2', %3, '%4', %5, %6, 9, 10, 0.9, '01', "
                                        "'C1', '王五', '合同备注', 5, 'N')")
                             .arg(listNo)
                             .arg(no)
                             .arg(row)
                             .arg(goods)
                             .arg(num)
                             .arg(done)}),
                  QString());
    }
    // The marker %1 occurs twice, so listNo serves as the row number as well. The line starts with
    // nothing taken from it and in state N.
    void addHoldLine(const QString& no, int listNo, const QString& goods, double num)
    {
        ASSERT_EQ(write({QStringLiteral("insert into aHold (ComUnit_ID, List_No, Hold_No, RowNo, Material_ID, Hold_Num, OutH_Num, "
                                        "StorePos_ID, Hold_State) values ('01', %1, '%2', %1, '%3', %4, 0, 1, 'N')")
                             .arg(listNo)
                             .arg(no)
                             .arg(goods)
                             .arg(num)}),
                  QString());
    }
    // The label selects the kind of paper: 合同编号 is a contract, 预留单号 a reservation and 报价单号 a
    // quotation. The lines passed in replace those that sale() supplies; the rest of its header is
    // kept.
    static SalesOutDraft paperSale(const QString& label, const QString& no, QList<DocLine> lines)
    {
        SalesOutDraft d = sale();
        d.paperLabel = label;
        d.paperNo = no;
        d.paperPanelVisible = true;
        d.lines = lines;
        return d;
    }
    // Quantity and state come back as one string such as "6 G", so a single comparison checks
    // both. The contract number is fixed to HT1.
    QString pact(const QString& goods)
    {
        return one("select cast(Deliver_Num as integer) || ' ' || Pact_State from aPact where Pact_No = 'HT1' and Material_ID = '"
                   + goods + "'");
    }
};

// A line is open while its contracted quantity exceeds the delivered one. G1 has 10 - 8 = 2 left
// and is brought in; G2 has 5 - 5 = 0 left and is skipped.
TEST_F(SourcePaper, AContractBringsItsOpenLinesAndHeader)
{
    addPactLine("HT1", 1, 1, "G1", 10, 8);
    addPactLine("HT1", 2, 2, "G2", 5, 5);
    SalesOutDraft d = sale();
    ASSERT_TRUE(BringInPaper(d, PaperKind::Contract, "HT1", false));
    EXPECT_EQ(d.paperLabel, "合同编号");
    EXPECT_EQ(d.paperNo, "HT1");
    EXPECT_EQ(d.clientId2, "C1");
    EXPECT_EQ(d.outName, "王五");
    EXPECT_EQ(d.oBizTypeId, "5");
    // One goods line and one blank line after it, which is why the second line is expected to have
    // no goods code.
    ASSERT_EQ(d.lines.size(), 2);
    EXPECT_EQ(d.lines[0].text(LineRole::GoodsId), "G1");
    EXPECT_EQ(d.lines[0].text(LineRole::Num).toDouble(), 2);
    // The contract's own price of 9 is taken, not its retail price of 10.
    EXPECT_EQ(d.lines[0].text(LineRole::UnitPrice).toDouble(), 9);
    EXPECT_TRUE(d.lines[1].text(LineRole::GoodsId).isEmpty());
    // Everything delivered: an empty grid and a blank header.
    ASSERT_EQ(write({"update aPact set Deliver_Num = Pact_Num"}), QString());
    SalesOutDraft e = sale();
    // The call still returns true when nothing is left to deliver, so its result alone does not
    // tell whether lines were found. The draft is emptied as well: the client is blank and the
    // grid has 16 blank lines.
    ASSERT_TRUE(BringInPaper(e, PaperKind::Contract, "HT1", false));
    EXPECT_EQ(e.lines.size(), 16);
    EXPECT_TRUE(e.lines[0].text(LineRole::GoodsId).isEmpty());
    EXPECT_TRUE(e.clientId2.isEmpty());
    EXPECT_TRUE(e.paperNo.isEmpty());
}

// The contract asks for 10. The state is N with nothing delivered, G when part is delivered, E
// when the quantity is met exactly and L when it is exceeded.
TEST_F(SourcePaper, ContractWriteBackFollowsTheDocumentsQuantity)
{
    addPactLine("HT1", 1, 1, "G2", 10, 0);
    const SalesOutDraft s = paperSale("合同编号", "HT1", {line("G2", "6", "20", "20")});
    const QString no = saveNew(s);
    EXPECT_EQ(pact("G2"), "6 G");
    const struct {
        const char* qty;
        const char* pact;
    } steps[] = {{"10", "10 E"}, {"12", "12 L"}, {"0", "0 N"}, {"6", "6 G"}};
    // The passes change the same document one after another, so each must replace what the
    // previous one delivered. Going from 6 to 10 has to give 10 and not 16, and then 12 and not
    // 22. The last step shows that a line set to zero can be raised again.
    for (const auto& st : steps) {
        SCOPED_TRACE(st.qty);
        // The draft is loaded again in every pass, so the change starts from the quantity the
        // previous pass stored.
        SalesOutDraft d = loaded(no, s);
        d.lines[0].set(LineRole::Num, st.qty);
        ASSERT_EQ(change(d), OutChange::Outcome::Saved) << msgs.texts().join('|').toStdString();
        EXPECT_EQ(pact("G2"), st.pact);
    }
    // A cleared number gives this document's quantity back and unlinks it.
    SalesOutDraft d = loaded(no, s);
    // The line still sells 6. Only the link to the contract goes, and that alone must bring the
    // delivered quantity back to 0.
    d.paperNo.clear();
    ASSERT_EQ(change(d), OutChange::Outcome::Saved);
    EXPECT_EQ(pact("G2"), "0 N");
    EXPECT_EQ(column("select distinct Pact_No from aOutMemo where OutBase_No = '" + no + "'"), QStringList({""}));
}

// A quotation is checked by state only: E once a sale uses it and N when it is free again.
TEST_F(SourcePaper, AQuotationIsUsedByEverySaveUntilItsTotalIsZero)
{
    ASSERT_EQ(write({"insert into aOutPrice (ComUnit_ID, List_No, Price_No, RowNo, Material_ID, Price_Num, Price_State) "
                     "values ('01', 1, 'BJ1', 1, 'G2', 3, 'N')"}),
              QString());
    const SalesOutDraft s = paperSale("报价单号", "BJ1", {line("G2", "3", "20", "20")});
    const QString no = saveNew(s);
    EXPECT_EQ(one("select Price_State from aOutPrice"), "E");
    // The state is put back by hand, so the E expected next can come only from the change and not
    // from the first save.
    ASSERT_EQ(write({"update aOutPrice set Price_State = 'N'"}), QString());
    SalesOutDraft d = loaded(no, s);
    ASSERT_EQ(change(d), OutChange::Outcome::Saved);
    EXPECT_EQ(one("select Price_State from aOutPrice"), "E");
    d = loaded(no, s);
    // With its only line at zero the document totals nothing, and the quotation is released.
    d.lines[0].set(LineRole::Num, "0");
    ASSERT_EQ(change(d), OutChange::Outcome::Saved);
    EXPECT_EQ(one("select Price_State from aOutPrice"), "N");
}

// With audit required the first save stores the sale but leaves the contract at "0 N". The 6 are
// delivered only when the document passes.
TEST_F(SourcePaper, NothingIsWrittenBackWhileTheDocumentWaitsForItsAudit)
{
    addPactLine("HT1", 1, 1, "G2", 10, 0);
    setPara("NeedAudit", "Y");
    const SalesOutDraft s = paperSale("合同编号", "HT1", {line("G2", "6", "20", "20")});
    const QString no = saveNew(s);
    EXPECT_EQ(pact("G2"), "0 N");
    SalesOutDraft d = loaded(no, s);
    d.mode = QLatin1Char('V');
    d.auditManVisible = true;
    // Index 0 together with mode V is the choice that passes the document.
    d.auditStateIndex = 0;
    // The answer is queued before the change because the question is asked while it runs.
    msgs.answer(IDYES);
    ASSERT_EQ(change(d), OutChange::Outcome::Saved) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(pact("G2"), "6 G");
    setPara("NeedAudit", "N");
}

// After every save each paper line's delivered quantity is what the rows naming the paper carry
// (with audit required: the passed documents' rows).
class PaperInvariant : public SourcePaper {
protected:
    // The expected side is summed again from the sales rows by paper number and goods, so it does
    // not depend on how the write-back got its figure. Both lists are in row order and are
    // compared position by position. This holds only while a paper has one line per goods, since
    // two lines of the same goods would both be compared with the full sum. A line without sales
    // counts as 0 through coalesce.
    void expectInvariant(const char* after)
    {
        SCOPED_TRACE(after);
        // A document waiting for its audit has delivered nothing yet, so its rows must be left out
        // of the expected sum.
        const QString passed = SysPara.NeedAudit == "Y" ? " and o.Audit_State = 'V'" : "";
        EXPECT_EQ(column("select p.Material_ID || ' ' || cast(p.Deliver_Num as integer) from aPact p order by p.RowNo"),
                  column("select p.Material_ID || ' ' || cast(coalesce((select sum(o.PerOut_Num) from aOutMemo o where "
                         "o.Pact_No = p.Pact_No and o.Material_ID = p.Material_ID" + passed + "), 0) as integer) from aPact p "
                         "order by p.RowNo"));
        // In a test without reservations both lists are empty and the comparison holds.
        EXPECT_EQ(column("select h.Material_ID || ' ' || cast(h.OutH_Num as integer) from aHold h order by h.RowNo"),
                  column("select h.Material_ID || ' ' || cast(coalesce((select sum(o.PerOut_Num) from aOutMemo o where "
                         "o.Hold_No = h.Hold_No and o.Material_ID = h.Material_ID" + passed + "), 0) as integer) from aHold h "
                         "order by h.RowNo"));
    }
};

TEST_F(PaperInvariant, DeliveredQuantitiesFollowEverySave)
{
    addPactLine("HT1", 1, 1, "G1", 20, 0);
    addPactLine("HT1", 2, 2, "G2", 10, 0);
    addHoldLine("YL1", 1, "G3", 10);
    // G1 × 7 splits over lots 1 and 2: it loads as two lines.
    const SalesOutDraft a = paperSale("合同编号", "HT1", {line("G1", "7"), line("G2", "2", "20", "20")});
    const QString first = saveNew(a);
    expectInvariant("a sale");
    const SalesOutDraft b = paperSale("合同编号", "HT1", {line("G2", "3", "20", "20")});
    saveNew(b);
    expectInvariant("a second sale of the paper");
    const SalesOutDraft c = paperSale("预留单号", "YL1", {line("G3", "4", "5", "4.5")});
    const QString held = saveNew(c);
    expectInvariant("a reservation's sale");
    // q is set on the second G1 line and on the G2 line of the first sale. The second sale still
    // carries 3 of G2, so the contract's G2 goes to 6, 4 and 3. The zero step checks that emptying
    // one sale does not touch the other's share.
    for (const char* q : {"3", "1", "0"}) {
        SalesOutDraft d = loaded(first, a);
        ASSERT_EQ(d.lines.size(), 3);
        d.lines[1].set(LineRole::Num, q);
        d.lines[2].set(LineRole::Num, q);
        ASSERT_EQ(change(d), OutChange::Outcome::Saved) << msgs.texts().join('|').toStdString();
        expectInvariant(q);
    }
    // The reservation takes the same path: its sale goes from 4 to 6 of the 10 reserved.
    SalesOutDraft r = loaded(held, c);
    r.lines[0].set(LineRole::Num, "6");
    ASSERT_EQ(change(r), OutChange::Outcome::Saved);
    expectInvariant("the reservation's sale modified");
    setPara("NeedAudit", "Y");
    const SalesOutDraft w = paperSale("合同编号", "HT1", {line("G2", "1", "20", "20")});
    const QString waiting = saveNew(w);
    // The earlier sales were saved without an audit. They are marked as passed here, because the
    // sum now counts only passed rows and would otherwise miss what they delivered.
    ASSERT_EQ(write({"update aOutMemo set Audit_State = 'V' where OutBase_No <> '" + waiting + "'"}), QString());
    // The waiting sale has 1 of G2, which must not count yet: the contract stays at 3 and reaches
    // 4 only with the pass below.
    expectInvariant("a save waiting for its audit");
    SalesOutDraft p = loaded(waiting, w);
    p.mode = QLatin1Char('V');
    p.auditManVisible = true;
    p.auditStateIndex = 0;
    msgs.answer(IDYES);
    ASSERT_EQ(change(p), OutChange::Outcome::Saved);
    expectInvariant("its pass");
    setPara("NeedAudit", "N");
}

// The contract modified in its own window (quantities and a clause changed) between the sales-outs
// that deliver it: each line's delivered quantity stays what the sales-outs naming it carry, and
// the modification itself leaves it as it was.
TEST_F(PaperInvariant, AContractModifiedBetweenItsSalesKeepsItsDeliveredQuantities)
{
    addPactLine("HT1", 1, 1, "G1", 20, 0);
    addPactLine("HT1", 2, 2, "G2", 10, 0);
    // Saves the contract as its own window would, from a draft built here with both lines. The
    // delivered quantities are read before and after, so a save that reset or recalculated them
    // would show even if the sums still agreed. A failing assertion leaves only the lambda, not
    // the test.
    const auto modify = [&](const char* g1, const char* g2) {
        presales::PresalesDraft d = presales::NewPactDraft();
        d.mode = QLatin1Char('E');
        d.unit = QStringLiteral("01");
        d.number = QStringLiteral("HT1");
        d.date = QDate(2008, 3, 1);
        d.clientTypeId = QStringLiteral("01");
        d.clientId2 = QStringLiteral("C1");
        d.bizTypeId = QStringLiteral("5");
        d.inputMan = QStringLiteral("李四");
        d.inputDate = QDate(2008, 3, 12);
        d.sumAmt = QStringLiteral("0");
        presales::SetPactText(d, QStringLiteral("Quali_Term"), QStringLiteral("改过"));
        // The line keys 1 and 2 are the numbers the stored lines were inserted with, so the draft
        // refers to those lines and not to new ones.
        d.row(1).set(LineRole::GoodsId, "G1").set(LineRole::GoodsName, "甲").set(LineRole::Num, g1).set(LineRole::LineKey, "1")
            .set(LineRole::ValidDate, presales::kPactEmptyDate);
        d.row(2).set(LineRole::GoodsId, "G2").set(LineRole::GoodsName, "乙").set(LineRole::Num, g2).set(LineRole::LineKey, "2")
            .set(LineRole::ValidDate, presales::kPactEmptyDate);
        const QStringList before = column("select cast(Deliver_Num as integer) from aPact order by RowNo");
        ASSERT_TRUE(presales::SaveModifiedPresales(d)) << msgs.texts().join('|').toStdString();
        EXPECT_EQ(column("select cast(Deliver_Num as integer) from aPact order by RowNo"), before);
        EXPECT_EQ(column("select distinct Quali_Term from aPact"), QStringList{"改过"});
    };
    const SalesOutDraft a = paperSale("合同编号", "HT1", {line("G1", "7"), line("G2", "2", "20", "20")});
    const QString first = saveNew(a);
    expectInvariant("a sale from the contract");
    // The sale delivered 7 of G1 and 2 of G2. Against the new quantities G1 is met exactly and G2
    // is over by 1. The state belongs to the whole contract, so both rows read L.
    modify("7", "1");
    expectInvariant("the contract modified");
    EXPECT_EQ(column("select distinct Pact_State from aPact"), QStringList{"L"});  // G2 over, none short
    SalesOutDraft changed = loaded(first, a);
    changed.lines[2].set(LineRole::Num, "1");
    ASSERT_EQ(change(changed), OutChange::Outcome::Saved) << msgs.texts().join('|').toStdString();
    expectInvariant("the sale changed");
    // Raising the quantities leaves 7 of 25 and 1 of 10 delivered, so the contract is back to
    // partly delivered.
    modify("25", "10");
    expectInvariant("the contract modified again");
    EXPECT_EQ(column("select distinct Pact_State from aPact"), QStringList{"G"});
    msgs.answer(IDYES);
    ASSERT_TRUE(AskDeleteOutDocument("01", OutDocRow{first, QStringLiteral("出库单")})) << msgs.texts().join('|').toStdString();
    expectInvariant("the sale deleted");
    // The deleted sale was the only one, so nothing is delivered any more and the contract returns
    // to N.
    modify("20", "10");
    expectInvariant("the contract modified after the delete");
    EXPECT_EQ(column("select distinct Pact_State from aPact"), QStringList{"N"});
}

// Checks the wording of the SQL Server write-back against stored golden texts. The statements are
// only built here, not run.
class SourcePaperText : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error();
        SQLLang = TSQLLang::forBackEnd(false);
        ::Setup.DBType = "MS";
        TDBVarUnit::CurComUnit_ID = "01";
    }
    // Declared first and so destroyed last: the globals are still guarded while the messages and
    // the database go away.
    GlobalsGuard keep;
    ScriptedMessages msgs;
    TestDatabase db;  // the services; no statement reaches it
};

TEST_F(SourcePaperText, SqlServerWriteBack)
{
    SalesOutDraft d = SalesDb::sale();
    d.outBaseNo = "XS1";
    d.paperLabel = "合同编号";
    // The quote in the number makes the golden texts pin how such a value is written into the
    // statements.
    d.paperNo = "HT'1";
    d.paperPanelVisible = true;
    // G1 stands on two lines, 5 and 2, so the texts also cover goods that repeat within one
    // document.
    d.lines = {SalesDb::line("G1", "5"), SalesDb::line("G1", "2"), SalesDb::line("G2", "3")};
    // What the document named before the change. G1 is in both versions, G2 only in the new one
    // and G3 only in the old one, so kept, added and dropped goods are all covered.
    const StoredPaper same{PaperKind::Contract, "HT'1", {"G1", "G3"}};
    // A new document has no earlier paper, hence the empty StoredPaper.
    expectSalesGolden("paper_contract_new", PaperWriteBackMs(d, QLatin1Char('A'), StoredPaper{}));
    expectSalesGolden("paper_contract_change", PaperWriteBackMs(d, QLatin1Char('E'), same));
    // The same draft goes on with another label. Its number and lines stay, so the text differs by
    // the kind of paper and the mode.
    d.paperLabel = "预留单号";
    expectSalesGolden("paper_hold_pass", PaperWriteBackMs(d, QLatin1Char('V'), StoredPaper{}));
    d.paperLabel = "报价单号";
    d.lines = {SalesDb::line("G1", "0")};
    expectSalesGolden("paper_quotation_zero", PaperWriteBackMs(d, QLatin1Char('E'), StoredPaper{}));
    // Without a mode no statement is built at all.
    EXPECT_EQ(PaperWriteBackMs(d, QChar(), StoredPaper{}), QString());
}

}  // namespace

}  // namespace PRADOMI_TEST_FILE
