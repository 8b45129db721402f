// The income entry's rules headless on the embedded database: the rows of one table saved by type,
// the checks in their order, the row guard, a long entry and a failed one in one transaction.
#include "finance/incomeentry.h"
#include "finance/paymentreads.h"
#include "finance_fixture.h"

namespace PRADOMI_TEST_FILE {

using finance::IncomeDraft;
using finance::IncomeRow;

// Flattens a list into one string, so a test compares a whole result at once and an extra or
// missing row shows up as a difference in the text.
std::string j(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }

// Amounts stay text, as typed. ledgerId is left unset, which marks the row as new; a test that
// needs an already saved row sets it or loads the row with ReadIncomeRows.
IncomeRow row(const QString& date, const QString& real, const QString& owed = QString())
{
    IncomeRow r;
    r.date = date;
    r.real = real;
    r.owed = owed;
    r.handler = QStringLiteral("ADMIN");
    return r;
}

class IncomeEntry : public FinanceDb {
protected:
    // Builds a draft that passes the client checks, so a test changes only what it is about.
    // Without a doc the saved rows carry -1 as OutListNo.
    IncomeDraft draft(const QString& typeId, QList<IncomeRow> rows, const QString& doc = QString(), double docOwed = 0)
    {
        IncomeDraft d;
        d.unit = QStringLiteral("01");
        d.type = {typeId, finance::ReadLedgerTypeName(finance::Side::Receipt, typeId)};
        d.client = QStringLiteral("C1");
        d.clientName = QStringLiteral("张三");
        d.docNo = doc;
        d.docOwed = docOwed;
        d.operatorName = QStringLiteral("ADMIN");
        d.inputDate = QStringLiteral("2008-03-12");
        d.rows = rows;
        return d;
    }
    // The client's ledger rows: "id doc type owed real".
    QStringList rows()
    {
        // The casts fix two decimals, so the expected strings do not depend on how the columns
        // store amounts. Ordering by GetOrder_ID makes the text show which key each row got.
        return column(QStringLiteral("select GetOrder_ID || ' ' || OutListNo || ' ' || EarnType_ID || ' ' || cast(sGet_Amt as numeric(12,2)) "
                                     "|| ' ' || cast(sReal_Amt as numeric(12,2)) from aShouldGet where ComUnit_ID = '01' order by GetOrder_ID"));
    }
};

TEST_F(IncomeEntry, RowsAreStoredByTheirType)
{
    // Against a sale whose receivable row stands first: a first receipt typed as a new row 1 carries
    // the amount due, a second 0, and after the save the amount due stands once again, on row 1.
    addDocument(finance::Side::Receipt, QStringLiteral("D1"), QStringLiteral("C1"), 100);
    // The second amount is typed with a thousands separator, which the save has to accept: it is
    // stored as 1040.00.
    IncomeDraft sale = draft(QStringLiteral("1"), {row(QStringLiteral("2008-03-10"), QStringLiteral("60")),
                                                   row(QStringLiteral("2008-03-11"), QStringLiteral("1,040.00"))},
                             QStringLiteral("D1"), 100);
    ASSERT_TRUE(finance::SaveIncome(sale).ok) << messages.last().toStdString();
    EXPECT_EQ(j(rows()), "1 D1 1 100.00 0.00 | 2 D1 1 0.00 60.00 | 3 D1 1 0.00 1040.00");
    // 60 + 1040 = 1100 received against 100 due. The last figure stays 0 here, while receiving
    // exactly the 100 due gives 1 in ASavedRowIsUpdatedInPlace.
    EXPECT_EQ(docState(finance::Side::Receipt, QStringLiteral("D1")).toStdString(), "100.00 1100.00 0");

    // A receivable type writes the amount due and nothing received; blank-dated rows are neither
    // checked nor saved.
    ASSERT_EQ(write({"delete from aShouldGet"}), QString());
    // The second row would fail the amount check if it were looked at, so a successful save proves
    // that its blank date takes it out of the entry.
    IncomeDraft owed = draft(QStringLiteral("5"), {row(QStringLiteral("2008-03-10"), QString(), QStringLiteral("80")),
                                                   row(QString(), QStringLiteral("not a number"))});
    ASSERT_TRUE(finance::SaveIncome(owed).ok) << messages.last().toStdString();
    // The table was emptied above, so numbering starts at 1 again.
    EXPECT_EQ(j(rows()), "1 -1 5 80.00 0.00");

    // Borrowed money makes the lender once.
    for (int i = 0; i < 2; ++i) {
        IncomeDraft borrowed = draft(QStringLiteral("2"), {row(QStringLiteral("2008-03-10"), QStringLiteral("500"))});
        ASSERT_TRUE(finance::SaveIncome(borrowed).ok) << messages.last().toStdString();
    }
    // A lender added twice would come back as two entries joined by " | ", so the single entry
    // proves the second save reused the first one.
    EXPECT_EQ(j(column(QStringLiteral("select SupplierCom_Name || ' ' || Supplier_Level || ' ' || Input_Man from cSupplierCom "
                                      "where Input_Man = '借入款项'"))),
              "张三 03 借入款项");
    // The type 2 rows go the other way round from type 5: the 500 lands in the received column and
    // the amount due is 0. Keys continue after the row already there.
    EXPECT_EQ(j(rows()), "1 -1 5 80.00 0.00 | 2 -1 2 0.00 500.00 | 3 -1 2 0.00 500.00");
}

TEST_F(IncomeEntry, ASavedRowIsUpdatedInPlace)
{
    addDocument(finance::Side::Receipt, QStringLiteral("D1"), QStringLiteral("C1"), 100);
    auto loaded = finance::ReadIncomeRows(QStringLiteral("01"), QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("D1"),
                                          QStringLiteral("2008-03-10"));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->size(), 1);
    // The receivable with nothing received yet takes the receipt's date.
    EXPECT_EQ(loaded->at(0).date.toStdString(), "2008-03-10");
    IncomeDraft d = draft(QStringLiteral("1"), *loaded, QStringLiteral("D1"), 100);
    // Only the amount changes. The other fields, the ledger key among them, stay as loaded, which
    // is what ties the draft row to the stored one.
    d.rows[0].real = QStringLiteral("100");
    ASSERT_TRUE(finance::SaveIncome(d).ok) << messages.last().toStdString();
    // One entry under key 1 shows an update; an insert would have added a second row.
    EXPECT_EQ(j(rows()), "1 D1 1 100.00 100.00");
    EXPECT_EQ(docState(finance::Side::Receipt, QStringLiteral("D1")).toStdString(), "100.00 100.00 1");
    EXPECT_EQ(j(lineStates(finance::Side::Receipt, QStringLiteral("D1"))), "1 | 1");
}

TEST_F(IncomeEntry, ChecksRefuseInTheirOrder)
{
    using F = finance::IncomeRefusal::Field;
    // Each change breaks one thing in an otherwise valid draft. row and col count from 0, and both
    // are -1 when the refusal concerns the client rather than a cell.
    struct Case {
        const char* name;
        std::function<void(IncomeDraft&)> change;
        F field;
        int row, col;
        QString message;
    };
    // A missing date is refused only on the first row; a later row without one is skipped, as
    // RowsAreStoredByTheirType shows.
    const QList<Case> cases = {
        {"no client", [](IncomeDraft& d) { d.client.clear(); }, F::Client, -1, -1, QStringLiteral("往来单位不能为空！")},
        {"unknown client", [](IncomeDraft& d) { d.clientName.clear(); }, F::Client, -1, -1, QStringLiteral("往来单位输入错误！")},
        {"row 1 without a date", [](IncomeDraft& d) { d.rows[0].date.clear(); }, F::Cell, 0, finance::IcDate,
         QStringLiteral("收款日期不能为空！")},
        {"beyond the limit", [](IncomeDraft& d) { d.rows[1].real = QStringLiteral("10000000000000"); }, F::Cell, 1, finance::IcReal,
         QStringLiteral("金额输入错误！")},
        {"a bad date", [](IncomeDraft& d) { d.rows[1].date = QStringLiteral("2008-13-45"); }, F::Cell, 1, finance::IcDate,
         TMVarsFormat::DateErrMsg},
        {"a receipt's row changed", [](IncomeDraft& d) { d.rows[1].ledgerId = QStringLiteral("9"); d.rows[1].paymentNo = 3; },
         F::Cell, 1, finance::IcReal, QStringLiteral("当前行由来款录入生成，不能删除或修改金额！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 0 holds 9999999999999, the largest amount accepted: the cases that fail on row 1
        // have to get past it first. One more, 10000000000000, is refused.
        IncomeDraft d = draft(QStringLiteral("3"), {row(QStringLiteral("2008-03-10"), QStringLiteral("9999999999999")),
                                                    row(QStringLiteral("2008-03-10"), QStringLiteral("5"))});
        c.change(d);
        const auto r = finance::SaveIncome(d);
        ASSERT_FALSE(r.ok);
        // Stops the test here if there is no refusal, since the lines below dereference it.
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->field, c.field);
        EXPECT_EQ(r.refusal->row, c.row);
        EXPECT_EQ(r.refusal->col, c.col);
        EXPECT_EQ(r.refusal->message, c.message);
    }
    // None of the refused drafts left a row behind.
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(IncomeEntry, RowsWithSomethingReceivedOrConsumedAreNotDeleted)
{
    IncomeRow fresh = row(QStringLiteral("2008-03-10"), QStringLiteral("30"));
    // An amount typed into a row that was never saved does not block deletion.
    EXPECT_FALSE(finance::IncomeRowDeleteRefusal(fresh));
    IncomeRow received = fresh;
    received.ledgerId = QStringLiteral("4");
    EXPECT_EQ(finance::IncomeRowDeleteRefusal(received).value_or(QString()), QStringLiteral("当前行已结算过，不能删除！"));
    // Nothing received, so the first refusal cannot apply and the 20 already offset is the only
    // reason left.
    IncomeRow consumed = row(QStringLiteral("2008-03-10"), QStringLiteral("0"));
    consumed.ledgerId = QStringLiteral("5");
    consumed.storedOffset = 20;
    EXPECT_EQ(finance::IncomeRowDeleteRefusal(consumed).value_or(QString()), QStringLiteral("当前行的预收款已被抵消，不能删除或修改金额！"));
    IncomeRow empty = consumed;
    empty.storedOffset = 0;
    // A saved row can be deleted once both its received amount and its offset are 0.
    EXPECT_FALSE(finance::IncomeRowDeleteRefusal(empty));
}

TEST_F(IncomeEntry, ALongEntryIsOneTransaction)
{
    QList<IncomeRow> many;
    // Amounts 1 to 120 add up to 120 * 121 / 2 = 7260, so the total checked at the end reveals a
    // lost or doubled row.
    for (int i = 1; i <= 120; ++i)
        many << row(QStringLiteral("2008-03-10"), QString::number(i));
    // A row the column cannot hold fails the whole save: nothing of the rows before it stays.
    many[109].invoice = QStringLiteral("一张号码太长以至于发票号一栏放不下的发票号码");
    // Index 109 is the 110th row, so 109 good rows come before the failure and have to be rolled
    // back with it.
    IncomeDraft failing = draft(QStringLiteral("3"), many);
    EXPECT_FALSE(finance::SaveIncome(failing).ok);
    EXPECT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(rows().isEmpty());

    many[109].invoice.clear();
    IncomeDraft d = draft(QStringLiteral("3"), many);
    ASSERT_TRUE(finance::SaveIncome(d).ok) << messages.last().toStdString();
    // The keys run from 1 to 120 without a gap, so the failed attempt used up none of them.
    EXPECT_EQ(text(QStringLiteral("select count(*) || ' ' || min(GetOrder_ID) || ' ' || max(GetOrder_ID) || ' ' || "
                                  "cast(sum(sReal_Amt) as numeric(12,2)) from aShouldGet")).toStdString(),
              "120 1 120 7260.00");
}

} // namespace PRADOMI_TEST_FILE
