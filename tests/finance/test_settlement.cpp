// The settlement engine of customer receipts and supplier payments, driven headless on the
// embedded database: the allocation cases as one table run for both sides, modifying, failures
// and refusals.
#include <QRegularExpression>

#include "core/savebatch.h"
#include "core/globals.h"
#include "core/tsqllang.h"
#include "finance_fixture.h"

namespace PRADOMI_TEST_FILE {

using finance::Side;

// Lists compared as readable text.
std::string j(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }

// A document to place before the save: its number, the debt it should bring in, and the part
// already settled. A negative debt is allowed, and a nonzero last value stands for earlier
// payments.
struct Doc {
    const char* no;
    double should;
    double real;
};

// One row of the table: what is placed, how the operator allocates, and the full text expected
// afterwards. The same row runs for receipts and payments, so anything that differs by side has to
// be written as {P} or {C}, which expand() fills in.
struct Case {
    const char* name;
    QList<Doc> docs;
    // These rows are added after the documents, so their ids follow: with one document they are 2
    // and 3.
    QList<double> prepayments;  // open prepayment rows, in ledger order
    double amount;
    bool offset;
    QList<int> marks;           // nodes in the operator's order
    // Checked on the allocation before the save. When it is above 0 in a plain payment, the save
    // writes it as a prepayment row; in the offset case it is just prepayment left unspent.
    double remain;
    // After the save. Ledger rows "id doc type owed real offset mark number" ({P}: the side's
    // prepayment type); headers "number partner amount type"; document "should real state".
    QStringList ledger;         // in the grid's order, as the documents are listed
    QStringList headers;
    // One entry for each of docs, in the same order, whatever the order of the marks. The last
    // figure is 1 once a positive debt is met, 0 when it is partly met, and 5 for a document that
    // got nothing or has a negative debt.
    QStringList docs_after;
};

// New ledger ids continue from the highest id left once the rows being replaced are gone. In the
// main road rows 1 and 2 both go, so the new ones are 1 and 2 again. Where D2 gets no money its
// row 2 stays, so D1 moves from 1 to 3. In the offset case the prepayments keep 2 and 3, and D1
// becomes 4.
const QList<Case> kCases = {
    {"main road: 300 over 100 and 250",
     {{"D1", 100, 0}, {"D2", 250, 0}}, {}, 300, false, {0, 1}, 0,
     {"1 D1 1 100.00 100.00 0.00  8", "2 D2 1 250.00 200.00 0.00  8"},
     {"7 X 1.00 A", "8 {C} 300.00 A"},
     {"100.00 100.00 1", "250.00 200.00 0"}},
    {"the other order: 250 and 50",
     {{"D1", 100, 0}, {"D2", 250, 0}}, {}, 300, false, {1, 0}, 0,
     {"1 D1 1 100.00 50.00 0.00  8", "2 D2 1 250.00 250.00 0.00  8"},
     {"7 X 1.00 A", "8 {C} 300.00 A"},
     {"100.00 50.00 0", "250.00 250.00 1"}},
    {"500 against 100: the rest a prepayment",
     {{"D1", 100, 0}}, {}, 500, false, {0}, 400,
     {"1 D1 1 100.00 100.00 0.00  8", "2 -1 {P} 0.00 400.00 0.00 N 8"},
     {"7 X 1.00 A", "8 {C} 500.00 A"},
     {"100.00 100.00 1"}},
    {"no open document: all prepayment",
     {}, {}, 300, false, {}, 300,
     {"1 -1 {P} 0.00 300.00 0.00 N 8"},
     {"7 X 1.00 A", "8 {C} 300.00 A"},
     {}},
    {"marked after the money ran out: 0, not saved",
     {{"D1", 100, 0}, {"D2", 250, 0}}, {}, 100, false, {0, 1}, 0,
     {"2 D2 1 250.00 0.00 0.00  0", "3 D1 1 100.00 100.00 0.00  8"},
     {"7 X 1.00 A", "8 {C} 100.00 A"},
     {"100.00 100.00 1", "250.00 0.00 5"}},
    {"a negative debt raises what is left",
     {{"D1", 100, 0}, {"D2", -50, 0}}, {}, 100, false, {1, 0}, 50,
     {"1 D1 1 100.00 100.00 0.00  8", "2 D2 1 -50.00 -50.00 0.00  8", "3 -1 {P} 0.00 50.00 0.00 N 8"},
     {"7 X 1.00 A", "8 {C} 100.00 A"},
     {"100.00 100.00 1", "-50.00 -50.00 5"}},
    {"offset of 300 held as 200 and 100 against 250",
     {{"D1", 250, 0}}, {200, 100}, 300, true, {0}, 50,
     {"2 -1 {P} 0.00 200.00 200.00 N 0", "3 -1 {P} 0.00 100.00 50.00 N 0", "4 D1 1 250.00 250.00 250.00 Y 8"},
     {"7 X 1.00 A", "8 {C} 250.00 B"},
     {"250.00 250.00 1"}},
    {"a second receipt completes a partly paid document",
     {{"D1", 100, 40}}, {}, 60, false, {0}, 0,
     {"1 D1 1 100.00 40.00 0.00  0", "2 D1 1 0.00 60.00 0.00  8"},
     {"7 X 1.00 A", "8 {C} 60.00 A"},
     {"100.00 100.00 1"}},
    {"amount 0 still gets its header and number",
     {{"D1", 100, 0}, {"D2", -100, 0}}, {}, 0, false, {1, 0}, 0,
     {"1 D1 1 100.00 100.00 0.00  8", "2 D2 1 -100.00 -100.00 0.00  8"},
     {"7 X 1.00 A", "8 {C} 0.00 A"},
     {"100.00 100.00 1", "-100.00 -100.00 5"}},
};

// Each test body runs once per side, and the helpers below turn the side into table names, column
// names and partner. Tests should reach the database through them or through side(s()), since a
// literal table name would fit one side only.
class Settlement : public FinanceDb, public ::testing::WithParamInterface<Side> {
protected:
    Side s() const { return GetParam(); }
    // Number and name belong together: a draft whose partner has a number but no name is refused,
    // as the refusal test shows.
    QString partner() const { return s() == Side::Receipt ? QStringLiteral("C1") : QStringLiteral("S1"); }
    QString partnerName() const { return s() == Side::Receipt ? QStringLiteral("张三") : QStringLiteral("甲厂"); }

    // An earlier payment of the unit numbered 7, and another unit's numbered 20.
    void addHeaders()
    {
        // The two earlier headers make the next number predictable. The highest in unit 01 is 7,
        // so a save there takes 8; a result of 21 would mean that the 20 of unit 02 had been
        // counted in.
        const finance::SettlementSide& d = side(s());
        const QString sql = QStringLiteral("insert into %1 (ComUnit_ID, %2, %3, %4, %5, %6) values ('%7', %8, 'X', '2008-01-01', 1, 'A')");
        // An empty string from write() counts as success here. ASSERT_EQ leaves only this helper
        // on failure, so the calling test carries on without the headers.
        ASSERT_EQ(write({sql.arg(d.headerTable, d.headerNo, d.headerPartner, d.headerDate, d.headerAmt, d.headerType,
                                 QStringLiteral("01"), QStringLiteral("7")),
                         sql.arg(d.headerTable, d.headerNo, d.headerPartner, d.headerDate, d.headerAmt, d.headerType,
                                 QStringLiteral("02"), QStringLiteral("20"))}),
                  QString());
    }

    // Completes what DraftOf() takes from the allocation with the fields an operator would fill
    // in. The draft is in its default mode; a test that modifies a saved payment must also set
    // mode to 'E' and original to the payment as loaded.
    finance::SettlementDraft draftOf(const finance::Allocation& a)
    {
        finance::SettlementDraft d = finance::DraftOf(s(), partner(), a);
        d.partnerName = partnerName();
        d.date = QDate(2008, 3, 10);
        d.operatorName = QStringLiteral("ADMIN");
        d.inputDate = TMVarsFormat::SysDate;
        d.cheque = QStringLiteral("ZP1");
        d.remark = QStringLiteral("备注");
        return d;
    }

    // Plays the operator: reads the partner's open documents from the database and marks some of
    // them. The marks are positions in that fresh list, not in the order of creation, so a
    // document that is already settled shifts the ones after it.
    finance::Allocation allocate(double amount, bool offset, const QList<int>& marks)
    {
        // EXPECT is used because the ASSERT macros need a function returning void. On a failed
        // read the allocation gets an empty list instead.
        const auto docs = finance::ReadOpenDocuments(s(), partner());
        EXPECT_TRUE(docs.has_value());
        finance::Allocation a(amount, offset, docs.value_or(QList<finance::OpenDocument>{}), QDate(2008, 3, 10),
                              QStringLiteral("ADMIN"));
        // The order of the calls decides who gets the money. With 300 over debts of 100 and 250,
        // marks 0, 1 give 100 and 200, while marks 1, 0 give 250 and 50.
        for (int m : marks)
            a.toggle(m, true);
        return a;
    }

    // Takes its argument by value because replace() changes the string in place.
    QString expand(QString t) const
    {
        return t.replace(QStringLiteral("{P}"), QString::number(side(s()).prepaymentType)).replace(QStringLiteral("{C}"), partner());
    }
    QStringList expand(const QStringList& l) const
    {
        QStringList out;
        for (const QString& t : l)
            out << expand(t);
        return out;
    }
};

// Every case goes through the same path: clear, place, allocate, save, then compare ledger,
// headers and documents as text. An ASSERT that fails ends the loop, so later cases are not tried
// for that side; SCOPED_TRACE puts the name of the case into the failure message.
TEST_P(Settlement, TheCasesOfTheTable)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // All cases share one database, and the expected ids and numbers start afresh in each, so
        // rows left from the case before would shift them. The deletes name no unit and clear
        // both.
        ASSERT_EQ(write({QStringLiteral("delete from %1").arg(side(s()).ledgerTable), QStringLiteral("delete from %1").arg(side(s()).headerTable),
                         QStringLiteral("delete from %1").arg(side(s()).docTable)}),
                  QString());
        addHeaders();
        QStringList docNos;
        for (const Doc& d : c.docs) {
            addDocument(s(), QLatin1String(d.no), partner(), d.should, d.real);
            docNos << QLatin1String(d.no);
        }
        for (double p : c.prepayments)
            addPrepayment(s(), partner(), p);
        // Another unit's document of the same number keeps its placeholder.
        addDocument(s(), QStringLiteral("D1"), partner(), 70, 0, QStringLiteral("02"));
        // Taken before the save, so that the comparison at the end shows that unit 02 was left
        // alone although its document is also called D1.
        const QStringList otherUnit = ledger(s(), QStringLiteral("02"));

        finance::Allocation a = allocate(c.amount, c.offset, c.marks);
        // Checks the arithmetic apart from the save. For the negative debt, 100 grows to 150 when
        // D2 gives 50, D1 takes 100, and 50 remains.
        EXPECT_DOUBLE_EQ(a.remainSum(), c.remain);
        const finance::SettlementOutcome r = finance::SaveSettlement(draftOf(a));
        ASSERT_TRUE(r.ok) << messages.last().toStdString();
        EXPECT_EQ(r.number, 8);
        EXPECT_EQ(j(ledger(s())), j(expand(c.ledger)));
        EXPECT_EQ(j(headers(s())), j(expand(c.headers)));
        QStringList states;
        // docNos holds the order of the table, which need not be the order of the ledger rows.
        for (const QString& no : docNos)
            states << docState(s(), no);
        EXPECT_EQ(j(states), j(c.docs_after));
        EXPECT_EQ(j(ledger(s(), QStringLiteral("02"))), j(otherUnit));
        EXPECT_EQ(headers(s(), QStringLiteral("02")).size(), 1);
    }
}

// A document of several lines has its state on each line, so the save must update them all. 300
// settles D1 in full and leaves D2 at 200 of 250, hence 1 on all lines of the first and 0 on all
// lines of the second.
TEST_P(Settlement, EveryLineOfADocumentTakesItsState)
{
    addDocument(s(), "D1", partner(), 100, 0, QStringLiteral("01"), 3);
    addDocument(s(), "D2", partner(), 250, 0, QStringLiteral("01"), 3);
    ASSERT_TRUE(finance::SaveSettlement(draftOf(allocate(300, false, {0, 1}))).ok);
    EXPECT_EQ(lineStates(s(), "D1"), QStringList({"1", "1", "1"}));
    EXPECT_EQ(lineStates(s(), "D2"), QStringList({"0", "0", "0"}));
    // The row the document wrote carried its debt; the receipt's rows carry it now, once.
    EXPECT_EQ(text(QStringLiteral("select count(*) from %1 where %2 = 0").arg(side(s()).ledgerTable, side(s()).ledgerReal)), "0");
}

// Each row placed here tests one filter: D2 is settled, D3 belongs to another unit and D4 to
// another partner, which leaves D1 owing 100 - 30 = 70. The prepayment open in unit 01 is (200 -
// 50) + 100 = 250; the 70 of unit 02 shows only when that unit is asked for.
TEST_P(Settlement, TheReadsListOpenDocumentsAndPrepaymentOfThePartnerAndUnit)
{
    addDocument(s(), "D1", partner(), 100, 30);
    addDocument(s(), "D2", partner(), 80, 80);   // settled: not listed
    addDocument(s(), "D3", partner(), 90, 0, QStringLiteral("02"));
    addDocument(s(), "D4", s() == Side::Receipt ? "C2" : "S2", 60);
    addPrepayment(s(), partner(), 200, 50);
    addPrepayment(s(), partner(), 100);
    addPrepayment(s(), partner(), 70, 0, QStringLiteral("02"));
    // F1 is placed both on the document and in the invoice table, so the expected "F1;F2" shows
    // that numbers from the two sources are merged and a repeated one is listed once. Payments
    // expect an empty text.
    if (s() == Side::Receipt)
        ASSERT_EQ(write({"update aOutMemo set Invoice_No = 'F1' where OutBase_No = 'D1' and RowNo = 1",
                         "insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No, Sale_InVoiceNo) values ('01', 1, 1, 'D1', 'F2')",
                         "insert into aSaleInvoice (ComUnit_ID, Order_ID, RowNo, OutBase_No, Sale_InVoiceNo) values ('01', 2, 1, 'D1', 'F1')"}),
                  QString());
    const auto docs = finance::ReadOpenDocuments(s(), partner());
    ASSERT_TRUE(docs.has_value());
    ASSERT_EQ(docs->size(), 1);
    EXPECT_EQ(docs->at(0).docNo, "D1");
    EXPECT_EQ(docs->at(0).date, QDate(2008, 3, 1));
    EXPECT_EQ(docs->at(0).inputMan, "录入员");
    EXPECT_DOUBLE_EQ(docs->at(0).owed, 70);
    EXPECT_EQ(docs->at(0).seller, s() == Side::Receipt ? "业务甲" : "");
    EXPECT_EQ(docs->at(0).invoiceNos, s() == Side::Receipt ? "F1;F2" : "");
    EXPECT_EQ(finance::ReadOpenPrepayment(s(), partner()), 250.0);
    EXPECT_EQ(finance::ReadOpenPrepayment(s(), partner(), QStringLiteral("02")), 70.0);
}

TEST_P(Settlement, TheWordsOfTheSide)
{
    const finance::SettlementSide& d = side(s());
    const bool receipt = s() == Side::Receipt;
    EXPECT_EQ(d.remainderQuestion(TMVarsFormat::FormatAmt(400)),
              receipt ? "剩余金额 400.00 将被自动转为预收款项，保存吗？" : "剩余金额 400.00 将被自动转为预付款，保存吗？");
    // This one takes the number and formats it itself, with the thousands separator, while
    // remainderQuestion() takes text that is already formatted.
    EXPECT_EQ(d.offsetQuestion(1200), receipt ? "该客户有预收款 1,200.00 ，要抵消预收款吗？" : "该供应商有预付款 1,200.00 ，要抵消预付款吗？");
    EXPECT_EQ(d.amountPrompt(), receipt ? "请输入来款金额" : "请输入付款金额");
    EXPECT_EQ(d.futureDateQuestion("2008-03-10"), receipt ? "来款日期 大于 系统日期2008-03-10，保存吗？" : "付款日期 大于 系统日期2008-03-10，保存吗？");
}

// Follows one payment through two modifications: load it, change the marks, save with mode 'E'.
// The old rows' effect on the documents has to be undone before the new rows apply, or D1 would
// count its 100 twice.
TEST_P(Settlement, ModifyingReplacesTheRowsAfterGivingBackWhatTheyRaised)
{
    addHeaders();
    addDocument(s(), "D1", partner(), 100);
    addDocument(s(), "D2", partner(), 250);
    ASSERT_TRUE(finance::SaveSettlement(draftOf(allocate(300, false, {0, 1}))).ok);

    const auto saved = finance::ReadSavedPayment(s(), 8);
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->rows.size(), 2);
    EXPECT_EQ(saved->rows.at(1).docNo, "D2");
    EXPECT_DOUBLE_EQ(saved->rows.at(1).real, 200);
    EXPECT_EQ(saved->rows.at(1).docInputMan, "录入员");
    EXPECT_EQ(saved->cheque, "ZP1");
    finance::Allocation a = finance::Allocation::fromSaved(*saved, QDate(2008, 3, 11), QStringLiteral("ADMIN"));
    EXPECT_DOUBLE_EQ(a.haveSum(), 300);
    a.toggle(1, false);  // D2 no longer: its 200 becomes a prepayment
    finance::SettlementDraft d = draftOf(a);
    d.mode = QLatin1Char('E');
    // The payment as loaded tells the save which rows and amounts to give back.
    d.original = saved;
    const finance::SettlementOutcome r = finance::SaveSettlement(d);
    ASSERT_TRUE(r.ok) << messages.last().toStdString();
    // The number is 8 again because 7 is the highest once the old header is gone. A modified
    // payment that is no longer the last gets a new number, as the test with number 10 below
    // shows.
    EXPECT_EQ(r.number, 8);
    EXPECT_EQ(j(headers(s())), j(expand(QStringList{"7 X 1.00 A", "8 {C} 300.00 A"})));
    EXPECT_EQ(docState(s(), "D1"), "100.00 100.00 1");
    EXPECT_EQ(docState(s(), "D2"), "250.00 0.00 5");
    // D2 gets back the row that carries its debt.
    EXPECT_EQ(j(ledger(s())), j(expand(QStringList{"1 D1 1 100.00 100.00 0.00  8", "2 -1 {P} 0.00 200.00 0.00 N 8",
                                              "3 D2 1 250.00 0.00 0.00  0"})));

    // Modified again unchanged: the loaded prepayment row stays one row.
    const auto again = finance::ReadSavedPayment(s(), 8);
    ASSERT_TRUE(again.has_value());
    // The draft is built anew, so mode and original have to be set again.
    d = draftOf(finance::Allocation::fromSaved(*again, QDate(2008, 3, 11), QStringLiteral("ADMIN")));
    d.mode = QLatin1Char('E');
    d.original = again;
    ASSERT_TRUE(finance::SaveSettlement(d).ok);
    EXPECT_EQ(j(ledger(s())), j(expand(QStringList{"3 D2 1 250.00 0.00 0.00  0", "4 D1 1 100.00 100.00 0.00  8",
                                              "5 -1 {P} 0.00 200.00 0.00 N 8"})));
    EXPECT_EQ(docState(s(), "D1"), "100.00 100.00 1");
}

// The offset spends 250 of the 300 open, leaving 50. Saving it again must first return the 250:
// without that only 50 would be open for a debt of 250.
TEST_P(Settlement, ModifyingAnOffsetGivesBackItsPrepaymentAndKeepsItsType)
{
    addHeaders();
    addDocument(s(), "D1", partner(), 250);
    addPrepayment(s(), partner(), 200);
    addPrepayment(s(), partner(), 100);
    ASSERT_TRUE(finance::SaveSettlement(draftOf(allocate(300, true, {0}))).ok);
    EXPECT_EQ(finance::ReadOpenPrepayment(s(), partner()), 50.0);

    // Saved again as it was: the same prepayment is not spent twice.
    const auto saved = finance::ReadSavedPayment(s(), 8);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->type, QLatin1Char('B'));
    finance::SettlementDraft d = draftOf(finance::Allocation::fromSaved(*saved, QDate(2008, 3, 11), QStringLiteral("ADMIN")));
    d.mode = QLatin1Char('E');
    d.original = saved;
    ASSERT_TRUE(finance::SaveSettlement(d).ok) << messages.last().toStdString();
    EXPECT_EQ(finance::ReadOpenPrepayment(s(), partner()), 50.0);
    EXPECT_EQ(j(headers(s())), j(expand(QStringList{"7 X 1.00 A", "8 {C} 250.00 B"})));
    EXPECT_EQ(j(ledger(s())), j(expand(QStringList{"2 -1 {P} 0.00 200.00 200.00 N 0", "3 -1 {P} 0.00 100.00 50.00 N 0",
                                              "4 D1 1 250.00 250.00 250.00 Y 8"})));
    EXPECT_EQ(docState(s(), "D1"), "250.00 250.00 1");

    // Modified to settle nothing: all of it is open again and the document owes its whole debt.
    const auto again = finance::ReadSavedPayment(s(), 8);
    ASSERT_TRUE(again.has_value());
    finance::Allocation a = finance::Allocation::fromSaved(*again, QDate(2008, 3, 11), QStringLiteral("ADMIN"));
    // With its only document unmarked the offset spends nothing, so 50 + 250 = 300 is open again.
    a.toggle(0, false);
    d = draftOf(a);
    d.mode = QLatin1Char('E');
    d.original = again;
    ASSERT_TRUE(finance::SaveSettlement(d).ok) << messages.last().toStdString();
    EXPECT_EQ(finance::ReadOpenPrepayment(s(), partner()), 300.0);
    EXPECT_EQ(docState(s(), "D1"), "250.00 0.00 5");
}

// Payment 8 created prepayment that payment 9 has partly spent, so replacing its row must carry
// the spent part over. The new row of 200 still has 150 consumed, and 50 stays open; a row
// starting from nothing consumed would offer the 150 a second time.
TEST_P(Settlement, APrepaymentRowTakenOutOfAModifiedPaymentKeepsWhatOffsetsConsumed)
{
    addHeaders();
    addDocument(s(), "D1", partner(), 100);
    addDocument(s(), "D2", partner(), 150);
    // 300 over D1: a prepayment row of 200, of which an offset then consumes 150 for D2.
    ASSERT_TRUE(finance::SaveSettlement(draftOf(allocate(300, false, {0}))).ok);
    // Mark 0 is D2 here: D1 is settled by now and no longer in the list.
    ASSERT_TRUE(finance::SaveSettlement(draftOf(allocate(200, true, {0}))).ok);
    EXPECT_EQ(finance::ReadOpenPrepayment(s(), partner()), 50.0);

    const auto saved = finance::ReadSavedPayment(s(), 8);
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->rows.size(), 2);
    ASSERT_TRUE(saved->rows.at(1).prepayment);
    finance::Allocation a = finance::Allocation::fromSaved(*saved, QDate(2008, 3, 11), QStringLiteral("ADMIN"));
    a.toggle(1, false);  // the prepayment row out: the remainder becomes a new one
    finance::SettlementDraft d = draftOf(a);
    d.mode = QLatin1Char('E');
    d.original = saved;
    const finance::SettlementOutcome modified = finance::SaveSettlement(d);
    ASSERT_TRUE(modified.ok) << messages.last().toStdString();
    EXPECT_EQ(modified.number, 10);  // the offset took 9
    EXPECT_EQ(finance::ReadOpenPrepayment(s(), partner()), 50.0);

    // Less money than the offsets already spent of it: refused, nothing written.
    const auto again = finance::ReadSavedPayment(s(), modified.number);
    ASSERT_TRUE(again.has_value());
    a = finance::Allocation::fromSaved(*again, QDate(2008, 3, 11), QStringLiteral("ADMIN"));
    a.toggle(1, false);
    // 200 less the 100 of D1 leaves 100 for the prepayment, below the 150 already consumed, so the
    // save must refuse.
    a.setAmount(200);
    d = draftOf(a);
    d.mode = QLatin1Char('E');
    d.original = again;
    const QStringList before = ledger(s());
    const finance::SettlementOutcome r = finance::SaveSettlement(d);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "剩余金额不足，请重新标记！");
    EXPECT_EQ(j(ledger(s())), j(before));
}

// The allocation was worked out on 300 open, but only 200 is left when it is saved and D1 needs
// 250. The save must check the balance in the database at that moment and, when it falls short,
// leave ledger, document and headers as they were.
TEST_P(Settlement, AnOffsetOfPrepaymentAnotherSaveConsumedFailsWhole)
{
    addDocument(s(), "D1", partner(), 250);
    addPrepayment(s(), partner(), 300);
    // Has to come before the update below; read afterwards, the allocation would no longer be out
    // of date.
    finance::Allocation a = allocate(300, true, {0});
    // Another workstation spends 100 of it meanwhile.
    ASSERT_EQ(write({QStringLiteral("update %1 set %2 = 100 where %3 = '-1'").arg(side(s()).ledgerTable, side(s()).ledgerRidAmt,
                                                                               side(s()).ledgerDoc)}),
              QString());
    const QStringList before = ledger(s());
    EXPECT_FALSE(finance::SaveSettlement(draftOf(a)).ok);
    EXPECT_TRUE(messages.texts().join(QLatin1Char('\n')).contains(QStringLiteral("预收预付款余额不足")));
    EXPECT_EQ(j(ledger(s())), j(before));
    EXPECT_EQ(docState(s(), "D1"), "250.00 0.00 5");
    EXPECT_TRUE(headers(s()).isEmpty());
}

// The trigger lets D1 through and refuses D2, so the batch fails after part of its work. Finding
// D1, the ledger and the headers unchanged shows that the whole save is one transaction.
TEST_P(Settlement, AFailedBatchLeavesEverythingAsItWas)
{
    addHeaders();
    addDocument(s(), "D1", partner(), 100);
    addDocument(s(), "D2", partner(), 250);
    const QStringList before = ledger(s());
    // The last document's update fails.
    ASSERT_EQ(write({"create exception E_TEST_FAIL 'refused by the test'"}), QString());
    ASSERT_EQ(write({QStringLiteral("create trigger T_TEST_FAIL for %1 before update as begin if (new.%2 = 'D2') then "
                                    "exception E_TEST_FAIL; end")
                         .arg(side(s()).docTable, side(s()).docNo)}),
              QString());
    const finance::SettlementOutcome r = finance::SaveSettlement(draftOf(allocate(300, false, {0, 1})));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("refused by the test"))) << messages.last().toStdString();
    EXPECT_EQ(j(ledger(s())), j(before));
    EXPECT_EQ(headers(s()), QStringList{"7 X 1.00 A"});
    EXPECT_EQ(docState(s(), "D1"), "100.00 0.00 5");
    EXPECT_EQ(docState(s(), "D2"), "250.00 0.00 5");
}

// The first case is wrong in both number and name and must report the empty number, which fixes
// the order of those two checks. CheckSettlement() and SaveSettlement() have to give the same
// message, and the refusal comes back in the result without being shown by the engine.
TEST_P(Settlement, RefusalsInTheirOrderWriteNothing)
{
    const QString word = side(s()).partnerWord;
    struct Refusal {
        QString partner, name;
        double amount;
        QString message;
    };
    const QList<Refusal> cases = {
        {"", "", 100, word + "不能为空！"},
        {partner(), "", 100, word + "输入错误！"},
        {partner(), partnerName(), -5, "剩余金额不足，请重新标记！"},
        {partner(), partnerName(), 1e14, "金额输入错误！"},
    };
    for (const Refusal& c : cases) {
        // The draft starts from the fixture's valid partner, and number and name are then
        // overwritten, so each case has just the faults it lists.
        finance::SettlementDraft d = draftOf(allocate(c.amount, false, {}));
        d.partner = c.partner;
        d.partnerName = c.name;
        const auto refused = finance::CheckSettlement(d);
        ASSERT_TRUE(refused.has_value()) << c.message.toStdString();
        EXPECT_EQ(refused->message, c.message);
        const finance::SettlementOutcome r = finance::SaveSettlement(d);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_TRUE(headers(s()).isEmpty());
    EXPECT_TRUE(ledger(s()).isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Document number and partner must not appear in the text of any statement, since they travel as
// bound values. The apostrophes in D'1 and in the remark would end a quoted literal early if they
// were pasted in, so the save that follows tests the same rule on the database.
TEST_P(Settlement, TheSaveBindsItsValues)
{
    addDocument(s(), "D'1", partner(), 100);
    finance::SettlementDraft d = draftOf(allocate(100, false, {0}));
    d.remark = QStringLiteral("it's");
    for (const SaveBatch::Statement& st : finance::BuildSettlementBatch(d).statements()) {
        EXPECT_FALSE(st.sql.contains(QStringLiteral("D'1"))) << st.sql.toStdString();
        EXPECT_FALSE(st.sql.contains(partner())) << st.sql.toStdString();
    }
    ASSERT_TRUE(finance::SaveSettlement(d).ok) << messages.last().toStdString();
    EXPECT_EQ(docState(s(), "D'1"), "100.00 100.00 1");
}

// 100 characters are more than the column holds on either side, so the save has to shorten them to
// 20 for receipts and 80 for payments instead of failing. The query can read a single value
// because D1 leaves just one ledger row.
TEST_P(Settlement, ALongListOfInvoiceNumbersIsCutToTheColumn)
{
    addDocument(s(), "D1", partner(), 100);
    finance::Allocation a = allocate(100, false, {0});
    a.setInvoice(QString(100, QLatin1Char('9')));
    ASSERT_TRUE(finance::SaveSettlement(draftOf(a)).ok) << messages.last().toStdString();
    EXPECT_EQ(text(QStringLiteral("select char_length(%1) from %2").arg(side(s()).ledgerCheque, side(s()).ledgerTable)),
              s() == Side::Receipt ? "20" : "80");
}

// Only the text is examined and nothing is run, so the saved payment is made up by hand, modelled
// on the offset case of the table. T-SQL rejects a variable declared twice in one batch, which is
// why the pieces joined here may not repeat a declaration.
TEST_P(Settlement, TheSqlServerTextIsOneBatchWithEachVariableDeclaredOnce)
{
    // A modified offset: every dialect piece of the save in one batch.
    finance::SavedPayment o;
    o.side = s();
    o.number = 8;
    o.partner = partner();
    o.type = QLatin1Char('B');
    o.amount = 250;
    o.rows = {finance::SavedRow{4, QStringLiteral("D1"), false, QDate(2008, 3, 10), 250, 250, 250, QStringLiteral("Y")}};
    finance::Allocation a = finance::Allocation::fromSaved(o, QDate(2008, 3, 11), QStringLiteral("ADMIN"));
    finance::SettlementDraft d = draftOf(a);
    d.mode = QLatin1Char('E');
    d.original = o;
    // SQLLang is global and the building of the batch depends on it. It is put back before the
    // first ASSERT, so a failure cannot leave the other dialect set for later tests.
    const TSQLLang saved = SQLLang;
    SQLLang = TSQLLang::forBackEnd(false);
    const SaveBatch b = finance::BuildSettlementBatch(d);
    SQLLang = saved;
    ASSERT_TRUE(b.error().isEmpty()) << b.error().toStdString();
    const QString t = b.text(false);
    EXPECT_FALSE(t.contains(QStringLiteral("execute block"), Qt::CaseInsensitive));
    EXPECT_TRUE(t.contains(QStringLiteral("select @NewNo")));
    QStringList declared;
    // Finds a name of letters followed by one of these three types. A variable of another type, or
    // with a digit in its name, would not be counted.
    const QRegularExpression var(QStringLiteral("@[A-Za-z]+ (?:int|float|varchar\\(\\d+\\))"));
    for (auto it = var.globalMatch(t); it.hasNext();)
        declared << it.next().captured(0).section(QLatin1Char(' '), 0, 0);
    // Guards the next check: if the pattern matched nothing, an empty list would pass as free of
    // duplicates.
    EXPECT_GE(declared.size(), 10);
    // A set drops repeats, so the sizes differ as soon as one name is declared twice.
    EXPECT_EQ(declared.size(), QSet<QString>(declared.begin(), declared.end()).size()) << j(declared);
    // Unlike the bound statements, this text carries its values inside it as quoted literals.
    EXPECT_TRUE(t.contains(QStringLiteral("'") + partner() + QStringLiteral("'")));
}

// Creates the two runs of every test above and names them by side; without it none of them would
// run.
INSTANTIATE_TEST_SUITE_P(BothSides, Settlement, ::testing::Values(Side::Receipt, Side::Payment),
                         [](const auto& info) { return info.param == Side::Receipt ? "Receipt" : "Payment"; });

} // namespace PRADOMI_TEST_FILE
