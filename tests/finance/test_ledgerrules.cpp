// The ledger rules every entry window ends its save with, run headless on the embedded database
// for both sides: the amount due moved to the smallest document row, the received mirror and the
// state, the lender and borrower made once and only by a save that lands, the row guard.
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/tmvars_sql.h"
#include "finance/ledgerrules.h"
#include "finance_fixture.h"

namespace PRADOMI_TEST_FILE {

using finance::Side;

// Joins a whole result with " | " so that one literal covers every row and its order, and a
// mismatch prints as readable text.
std::string j(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }

// Each test fills the ledger through these helpers, runs a rule as a save batch and then reads the
// tables back. The helpers work for unit '01' alone.
class LedgerRules : public FinanceDb {
protected:
    // Runs the batch inside a save scope and hands back only its outcome, so a test can expect a
    // failed save as well as a good one.
    bool run(const SaveBatch& b)
    {
        return SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(b); }).ok;
    }
    // RestoreDocuments only adds its statements to the batch; nothing changes in the database
    // until run executes it.
    bool restore(Side s, const QStringList& docs)
    {
        SaveBatch b;
        finance::RestoreDocuments(b, s, QStringLiteral("01"), docs);
        return run(b);
    }
    // Writes a ledger row alone, without a document. The ASSERT leaves only this helper on
    // failure, so the calling test carries on.
    void addRow(Side s, const QString& doc, double owed, double real, int type = 1)
    {
        ASSERT_EQ(write({ledgerRowSql(s, QStringLiteral("01"), s == Side::Receipt ? QStringLiteral("C1") : QStringLiteral("S1"),
                                      doc, type, owed, real, 0, QString(), QStringLiteral("null"))}),
                  QString());
    }
    QString partner(Side s) const { return s == Side::Receipt ? QStringLiteral("C1") : QStringLiteral("S1"); }
};

// Per side, D9 starts with the rows 0/30, 100/0 and 100/20 (due/received). Afterwards the first
// row holds the due and the document holds the sum of the received amounts.
TEST_F(LedgerRules, TheAmountDueMovesToTheSmallestRowAndTheMirrorIsTheSum)
{
    for (const Side s : {Side::Receipt, Side::Payment}) {
        SCOPED_TRACE(s == Side::Receipt ? "receipt side" : "payment side");
        // A receipt row stored before the document's own row: the amount due sits on the later one.
        addRow(s, QStringLiteral("D9"), 0, 30);
        addDocument(s, QStringLiteral("D9"), partner(s), 100, 0);
        // A second row that also claims the 100: the due must end up as 100 on one row, not as
        // 200.
        addRow(s, QStringLiteral("D9"), 100, 20);
        addRow(s, QStringLiteral("-1"), 0, 50, side(s).prepaymentType);  // tied to no document: untouched
        // D9 is listed twice to show that a repeated number changes nothing, and "-1" to show that
        // rows without a document are passed over.
        ASSERT_TRUE(restore(s, {QStringLiteral("D9"), QStringLiteral("D9"), QStringLiteral("-1")})) << messages.last().toStdString();
        EXPECT_EQ(j(ledger(s)), "1 D9 1 100.00 30.00 0.00  0 | 2 D9 1 0.00 0.00 0.00  0 | 3 D9 1 0.00 20.00 0.00  0"
                                " | 4 -1 " + std::to_string(side(s).prepaymentType) + " 0.00 50.00 0.00  0");
        // 30 + 0 + 20 = 50 received of 100 due, which is state 0, partly paid.
        EXPECT_EQ(docState(s, QStringLiteral("D9")).toStdString(), "100.00 50.00 0");
        EXPECT_EQ(j(lineStates(s, QStringLiteral("D9"))), "0 | 0");
        ASSERT_EQ(write({QStringLiteral("delete from %1").arg(side(s).ledgerTable)}), QString());
    }
}

struct StateCase {
    const char* name;
    QList<double> reals;   // the document's rows after the change (the first carries the amount due)
    // Written to the document's AmtMode_ID before the rule runs, since the outcome can depend on
    // it: a full payment keeps 2 but otherwise becomes 1.
    int stateBefore;
    const char* after;     // "should real state"
};

// The state comes from the sum of the rows: 5 for nothing received, 0 for a part, 1 for all of it.
// With 100 and -100 the sum is 0, so a settled document returns to 5.
TEST_F(LedgerRules, TheStateFollowsTheMirror)
{
    const QList<StateCase> cases = {
        {"nothing received", {0}, 0, "100.00 0.00 5"},
        {"part received", {0, 60}, 5, "100.00 60.00 0"},
        {"received in full over two rows", {40, 60}, 0, "100.00 100.00 1"},
        {"a receipt taken back", {100, -100}, 1, "100.00 0.00 5"},
        {"paid in full stays as the sale paid it", {100}, 2, "100.00 100.00 2"},
    };
    for (const Side s : {Side::Receipt, Side::Payment}) {
        for (const StateCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (s == Side::Receipt ? " (receipt)" : " (payment)"));
            // The position in the list gives each case its own document, S0 to S4, so the rows of
            // one case don't count in another.
            const QString doc = QStringLiteral("S%1").arg(&c - cases.data());
            addDocument(s, doc, partner(s), 100, 0);
            const finance::SettlementSide& d = side(s);
            // The update finds rows by document number, so it must come before the further rows
            // are added; later it would overwrite their amounts too.
            ASSERT_EQ(write({QStringLiteral("update %1 set %2 = %3 where %4 = '%5'").arg(d.ledgerTable, d.ledgerReal).arg(c.reals.value(0)).arg(d.ledgerDoc, doc),
                             QStringLiteral("update %1 set AmtMode_ID = %2 where %3 = '%4'").arg(d.docTable).arg(c.stateBefore).arg(d.docNo, doc)}),
                      QString());
            // Starts at 1 because the first amount is already on the document's own row.
            for (int i = 1; i < c.reals.size(); ++i)
                addRow(s, doc, 0, c.reals.at(i));
            ASSERT_TRUE(restore(s, {doc})) << messages.last().toStdString();
            EXPECT_EQ(docState(s, doc).toStdString(), c.after);
            // Takes the third field on: "100.00 60.00 0" gives "0", the state that both document
            // lines must carry as well.
            const QString state = QString(c.after).section(QLatin1Char(' '), 2);
            EXPECT_EQ(j(lineStates(s, doc)), j({state, state}));
        }
    }
}

// On the receipt side the counterpart is a client, and the rule enters him as a supplier.
TEST_F(LedgerRules, TheLenderIsMadeOnceAndOnlyBySavesThatLand)
{
    const auto lenders = [&] {
        // The coalesce matters: joining a null with || would make the whole text null.
        return column(QStringLiteral("select SupplierCom_Name || ' ' || Supplier_Level || ' ' || Input_Man || ' ' || "
                                     "coalesce(S_Abbr, '') from cSupplierCom where ComUnit_ID = '01' and Input_Man = '借入款项'"));
    };
    const finance::Counterpart c{QStringLiteral("01"), QStringLiteral("C1"), QStringLiteral("张三"), QStringLiteral("2008-03-12")};

    // A save that fails after it: no stray partner.
    SaveBatch failing;
    finance::AddCounterpart(failing, Side::Receipt, c);
    // Comes after the counterpart's statements, so the partner is already in the batch when this
    // insert fails and must vanish with it.
    failing.add(QStringLiteral("insert into aShouldGet (ComUnit_ID, GetOrder_ID) values ('01', 'not a number')"));
    EXPECT_FALSE(run(failing));
    EXPECT_TRUE(lenders().isEmpty());

    // The second save meets the supplier made by the first and must not add another.
    for (int i = 0; i < 2; ++i) {
        SaveBatch b;
        finance::AddCounterpart(b, Side::Receipt, c);
        ASSERT_TRUE(run(b)) << messages.last().toStdString();
    }
    EXPECT_EQ(j(lenders()), "张三 03 借入款项 ZS");
    // The number is the level 03 followed by a five-digit 00001.
    EXPECT_EQ(text(QStringLiteral("select SupplierCom_ID from cSupplierCom where Input_Man = '借入款项'")).toStdString(), "0300001");

    // A name that is a supplier already: nothing made.
    SaveBatch existing;
    // The client number C2 plays no part in the match; the name alone decides.
    finance::AddCounterpart(existing, Side::Receipt, {QStringLiteral("01"), QStringLiteral("C2"), QStringLiteral("甲厂"), {}});
    ASSERT_TRUE(run(existing));
    EXPECT_EQ(text(QStringLiteral("select count(*) from cSupplierCom where SupplierCom_Name = '甲厂'")), QStringLiteral("1"));
}

// The mirror case: a supplier entered as a client, who keeps the supplier's number in
// Leaguer_Card.
TEST_F(LedgerRules, TheBorrowerIsMadeOnceAndOnlyBySavesThatLand)
{
    const auto borrowers = [&] {
        return column(QStringLiteral("select Client_ID || ' ' || Client_Name || ' ' || ClientType_ID || ' ' || Input_Man1 || ' ' || "
                                     "Leaguer_Card from aClient where ComUnit_ID = '01' and Input_Man1 = '借出款项'"));
    };
    const finance::Counterpart c{QStringLiteral("01"), QStringLiteral("S1"), QStringLiteral("甲厂"), QStringLiteral("2008-03-12")};
    SaveBatch failing;
    finance::AddCounterpart(failing, Side::Payment, c);
    failing.add(QStringLiteral("insert into aSupplierPay (ComUnit_ID, ListNo) values ('01', 'not a number')"));
    EXPECT_FALSE(run(failing));
    EXPECT_TRUE(borrowers().isEmpty());

    for (int i = 0; i < 2; ++i) {
        SaveBatch b;
        finance::AddCounterpart(b, Side::Payment, c);
        ASSERT_TRUE(run(b)) << messages.last().toStdString();
    }
    // Here six digits follow the type 03, one more than in the lender's number.
    EXPECT_EQ(j(borrowers()), "03000001 甲厂 03 借出款项 S1");

    SaveBatch existing;
    finance::AddCounterpart(existing, Side::Payment, {QStringLiteral("01"), QStringLiteral("S2"), QStringLiteral("张三"), {}});
    ASSERT_TRUE(run(existing));
    EXPECT_EQ(text(QStringLiteral("select count(*) from aClient where Client_Name = '张三'")), QStringLiteral("1"));
}

// A positive payment number locks the row as settled, whatever its offset; 0 and -1 don't. Without
// one, an offset as small as 0.01 locks it as consumed.
TEST(LedgerRowLock, RowsOfPaymentsAndConsumedPrepaymentsAreLocked)
{
    using finance::RowLock;
    struct Case {
        finance::LoadedLedgerRow row;
        RowLock lock;
    };
    const QList<Case> cases = {
        {{1, 0, 0}, RowLock::Free},
        {{1, -1, 0}, RowLock::Free},
        {{1, 7, 0}, RowLock::Settled},
        {{1, 7, 50}, RowLock::Settled},
        {{1, -1, 0.01}, RowLock::Consumed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(finance::RowLockOf(c.row), c.lock) << c.row.paymentNo << ' ' << c.row.offset;
    EXPECT_EQ(finance::RowLockMessage(Side::Receipt, RowLock::Settled), QStringLiteral("当前行由来款录入生成，不能删除或修改金额！"));
    EXPECT_EQ(finance::RowLockMessage(Side::Payment, RowLock::Consumed), QStringLiteral("当前行的预付款已被抵消，不能删除或修改金额！"));
    // A free row gives an empty message.
    EXPECT_TRUE(finance::RowLockMessage(Side::Payment, RowLock::Free).isEmpty());
}

} // namespace PRADOMI_TEST_FILE
