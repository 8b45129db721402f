// Saving changes to a saved sales-out on the embedded database: the draft filled as the loader
// fills it in mode 'E', lines grown, shrunk, unchanged and added, the audit transitions, the
// stored-value card, the repair settlement and what a refused or failed save leaves (nothing).
#include <gtest/gtest.h>

#include "core/msghost.h"
#include "core/tdbvar_unit.h"
#include "core/tsyspara.h"
#include "outchange_fixture.h"
#include "support/globalsguard.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

namespace {

// Uses OutChangeDb with its default construction, unlike RepairChange further down, which passes
// an argument of its own.
class OutChangeSave : public OutChangeDb {};

TEST_F(OutChangeSave, GrownShrunkUnchangedAndAddedLinesMoveOnlyTheirDifference)
{
    SalesOutDraft s = sale();
    // G1's 9 is more than lot 1 gives: 5 come from lot 1 and 4 from lot 2, so these three lines
    // are stored as four rows.
    s.lines = {line("G1", "9"), line("G2", "10", "20", "20"), line("G3", "8", "5", "4.5")};
    const QString no = saveNew(s);
    ASSERT_EQ(rowsOf(no), QStringList({"G1 1 5 1", "G1 2 4 2", "G2 3 10 3", "G3 4 8 4"}));
    // The loaded draft has one line per stored row, not per line entered. Index 0 and 1 are
    // therefore G1 on lots 1 and 2, index 2 is G2 and index 3 is G3.
    SalesOutDraft d = loaded(no, s);
    d.outRemark = "改过";
    d.oRealAmt = "80";
    d.lines[0].set(LineRole::Num, "0");   // 5 -> 0: the row stays at 0, 5 back to lot 1
    d.lines[2].set(LineRole::Num, "8");   // 10 -> 8: rewritten, lot 3 gives 2 back
    d.lines[3].set(LineRole::Num, "11");  // 8 -> 11: 2 from its own lot, 1 from lot 5 as a new row
    d.lines.append(line("G4", "2"));  // added: allocated, numbered after the saved rows
    OutChange c;
    // The draft holds just the new amount, so the mode and amount as loaded travel in OutChange;
    // the card is moved by the difference between the two amounts.
    c.loadedAmtModeId = "-1";
    c.loadedRealAmt = "100";
    ASSERT_EQ(change(d, &c), OutChange::Outcome::Saved) << msgs.texts().join('|').toStdString();
    // New rows are numbered in line order after the saved 4: G3's extra row from lot 5 takes 5,
    // then G4 takes 6.
    EXPECT_EQ(rowsOf(no), QStringList({"G1 1 0 1", "G1 2 4 2", "G2 3 8 3", "G3 4 10 4", "G3 5 1 5", "G4 6 2 6"}));
    // Each lot's Out_Num must match the row drawn on it, including lot 1, which is back at 0
    // although its row remains.
    EXPECT_EQ(outNums(), QStringList({"1 0", "2 4", "3 8", "4 10", "5 1", "6 2"}));
    // The unchanged row is rewritten with the header's values; 0 goes back.
    EXPECT_EQ(column("select distinct OutRemark from aOutMemo where OutBase_No = '" + no + "'"), QStringList({"改过"}));
    // Paid by card as loaded, 100 -> 80: the card gets 20 back.
    EXPECT_EQ(one("select cast(CardRemain_Amt as integer) from aClient where Client_ID = 'C1'"), "520");
    EXPECT_TRUE(TDBVarUnit::DocSaved);
}

TEST_F(OutChangeSave, AuditTransitionsWithAuditRequired)
{
    // One change to a document that starts as 4 of G2 on lot 3; the first group of fields is the
    // input, the rest what must be found afterwards.
    struct Case {
        const char* what;
        QString stored;
        bool visible;
        // Index 0 asks for 'V' and 1 for 'U'. Index 2 chooses nothing: the stored state stays, or
        // the change is declined if an audit window is open.
        int index;
        bool auditWindow;
        // Replies queued before the change; an empty list goes with the cases that expect no
        // message.
        QList<int> answers;
        QString qty;
        OutChange::Outcome outcome;
        QString rows;     // "lot quantity" of the G2 rows
        // Differs from the row quantity while the document is not passed: saved at 6 in state 'I',
        // the row says 6 and the lot still 0.
        QString lotOut;   // Out_Num of lot 3
        QString state;
        QString message;  // the first message shown
    };
    const QString warn = kPassedWarning;
    // What is charged depends on the stored state. Passing an 'I' document finds 0 on the lot and
    // adds all 4; growing a 'V' document from 4 to 6 finds 4 and adds 2, giving 6.
    const Case cases[] = {
        {"saving 'I' moves no lot", "I", false, 2, false, {}, "6", OutChange::Outcome::Saved, "3 6", "0", "I", ""},
        {"saving 'U' moves no lot", "I", true, 1, false, {}, "6", OutChange::Outcome::Saved, "3 6", "0", "U", ""},
        {"passing charges the whole quantity, the row stays", "I", true, 0, false, {IDYES}, "4", OutChange::Outcome::Saved,
         "3 4", "4", "V", "确认要审核通过吗？"},
        {"passing answered No writes nothing", "I", true, 0, false, {IDNO}, "4", OutChange::Outcome::Declined, "3 4", "0", "I",
         "确认要审核通过吗？"},
        {"an audit window without a state", "I", true, 2, true, {}, "6", OutChange::Outcome::Declined, "3 4", "0", "I",
         "请选择审核状态！"},
        {"a passed document answered No", "V", true, 0, false, {IDNO}, "6", OutChange::Outcome::Closed, "3 4", "4", "V",
         "警告！此单据已被审核"},
        {"a passed document grown by 2 issues 2 only", "V", false, 2, false, {IDYES}, "6", OutChange::Outcome::Saved, "3 6",
         "6", "V", "警告！此单据已被审核"},
    };
    // Must be set before saveNew, so that the new document waits in state 'I' with nothing charged
    // to its lot.
    setPara("NeedAudit", "Y");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so documents and lot quantities are reset; otherwise the
        // exact Out_Num expected below would include earlier cases.
        ASSERT_EQ(write({"delete from aOutMemo", "delete from aShouldGet", "update aAuditor set Out_Num = 0"}), QString());
        SalesOutDraft s = sale();
        s.lines = {line("G2", "4", "20", "20")};
        const QString no = saveNew(s);
        if (c.stored == "V") {
            // Passed documents are made by hand, state and lot together. With the state alone, the
            // growth by 2 would leave the lot at 2 instead of 6.
            ASSERT_EQ(write({"update aOutMemo set Audit_State = 'V'", "update aAuditor set Out_Num = 4 where List_No = 3"}),
                      QString());
        }
        // Drops whatever saveNew reported, because the first message is compared below.
        msgs.clear();
        // Cleared after saveNew, so that a true value in the Closed case can come from the change
        // alone.
        TDBVarUnit::DocSaved = false;
        for (int a : c.answers)
            msgs.answer(a);
        SalesOutDraft d = loaded(no, s);
        d.auditManVisible = c.visible;
        d.auditStateIndex = c.index;
        d.lines[0].set(LineRole::Num, c.qty);
        OutChange oc;
        oc.auditWindow = c.auditWindow;
        EXPECT_EQ(change(d, &oc), c.outcome);
        // Grouping by lot and expecting a single entry also proves that no quantity went to
        // another lot.
        EXPECT_EQ(column("select outList_No || ' ' || cast(sum(PerOut_Num) as integer) from aOutMemo where OutBase_No = '"
                         + no + "' group by outList_No"),
                  QStringList({c.rows}));
        EXPECT_EQ(one("select cast(Out_Num as integer) from aAuditor where List_No = 3"), c.lotOut);
        EXPECT_EQ(column("select distinct Audit_State from aOutMemo where OutBase_No = '" + no + "'"), QStringList({c.state}));
        // An empty expectation demands that nothing was shown; otherwise a matching beginning is
        // enough, as the warning's text may go on.
        EXPECT_TRUE(c.message.isEmpty() ? msgs.texts().isEmpty() : msgs.texts().value(0).startsWith(c.message))
            << msgs.texts().join('|').toStdString();
        // Answering No to the passed-document warning writes nothing, yet DocSaved must be true,
        // unlike what a plain "not saved" would suggest.
        if (c.outcome == OutChange::Outcome::Closed) {
            EXPECT_TRUE(TDBVarUnit::DocSaved);
        }
    }
    setPara("NeedAudit", "N");
}

TEST_F(OutChangeSave, AStoredRowDeletedMeanwhileStopsTheSave)
{
    SalesOutDraft s = sale();
    s.lines = {line("G2", "4", "20", "20"), line("G3", "2")};
    const QString no = saveNew(s);
    SalesOutDraft d = loaded(no, s);
    d.lines[0].set(LineRole::Num, "5");
    // Deleted after loading, so the draft still refers to a row that is gone by the time it is
    // saved.
    ASSERT_EQ(write({"delete from aOutMemo where Material_ID = 'G3'"}), QString());
    EXPECT_EQ(change(d), OutChange::Outcome::Failed);
    EXPECT_EQ(msgs.texts(), QStringList({"第2行的原出库记录已不存在，请重新打开单据后再修改！"}));
    EXPECT_EQ(rowsOf(no), QStringList({"G2 3 4 1"}));
    EXPECT_EQ(one("select cast(Out_Num as integer) from aAuditor where List_No = 3"), "4");
}

TEST_F(OutChangeSave, TheChangeLogIsWrittenOnlyWithTheSave)
{
    SalesOutDraft s = sale();
    s.lines = {line("G2", "4", "20", "20")};
    const QString no = saveNew(s);
    SalesOutDraft d = loaded(no, s);
    d.changeLogLines = {"品名G2数量4->5"};
    d.lines[0].set(LineRole::Num, "5");
    ASSERT_EQ(change(d), OutChange::Outcome::Saved);
    // The log text is the document number followed by the draft's own line, and it must appear
    // exactly once.
    EXPECT_EQ(count("select count(*) from sLog where Opr_Text starting with '出库单号:" + no + " 品名G2数量4->5'"), 1);
    // A save that fails writes no log line.
    d = loaded(no, s);
    d.changeLogLines = {"品名G2数量5->6"};
    d.lines[0].set(LineRole::Num, "6");
    // The draft has to be loaded before this delete, since the save is meant to fail on rows that
    // existed at loading.
    ASSERT_EQ(write({"delete from aOutMemo"}), QString());
    EXPECT_EQ(change(d), OutChange::Outcome::Failed);
    EXPECT_EQ(count("select count(*) from sLog where Opr_Text containing '5->6'"), 0);
}

class RepairChange : public OutChangeDb {
protected:
    // The argument reaches OutChangeDb at construction, so it is in place before the fixture's
    // SetUp runs.
    RepairChange() : OutChangeDb(QStringLiteral("keltrix")) {}
};

TEST_F(RepairChange, ASettlementGetsEveryLine)
{
    // Declared ahead of the SysPara assignments, so it is constructed while the settings still
    // have their previous values.
    GlobalsGuard keep;
    SysPara.EditionNo = '4';
    SysPara.Store_Fix = "Y";
    SalesOutDraft s = sale();
    s.lines = {line("G2", "4", "20", "20")};
    const QString no = saveNew(s);
    // The settlement is linked to the sale by using the document number as Settle_No. It starts
    // with row 1 alone, so the change has one row to update and one to add.
    ASSERT_EQ(write({"insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Settle_Num, UnitPrice) values ('01', '"
                     + no + "', 1, 'G2', 4, 20)"}),
              QString());
    SalesOutDraft d = loaded(no, s);
    d.lines[0].set(LineRole::Num, "3");
    d.lines.append(line("G4", "2", "7", "7"));
    ASSERT_EQ(change(d), OutChange::Outcome::Saved) << msgs.texts().join('|').toStdString();
    // Row 1 follows the reduced quantity, 4 to 3, and the appended G4 line becomes row 2.
    EXPECT_EQ(column("select Material_ID || ' ' || cast(Settle_Num as integer) || ' ' || RowNo from bSettle where Settle_No = '"
                     + no + "' order by RowNo"),
              QStringList({"G2 3 1", "G4 2 2"}));
}

}  // namespace

}  // namespace PRADOMI_TEST_FILE
