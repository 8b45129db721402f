// The record editor's mechanics through a small member over aStuff: modes and buttons, F5, Enter,
// the name's keys and abbreviation, Cancel, the close question and the outcome rules, offscreen on
// a fresh database with scripted answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/form/formbuilder.h"
#include "core/form/inputcheck.h"
#include "core/msghost.h"
#include "core/savebatch.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "shared/editor/trecordeditor.h"
#include "support/formdriver.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlreader.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using namespace shared;

// A member: name (with abbreviation), duty, remark (the last edit); writes aStuff rows.
class TTestRec_F : public TRecordEditor {
public:
    // Passes the base the class name, the table and its key column. The inputs are built first,
    // then the name and last edit are registered, and FormCreate comes last, so it runs with all
    // four fields already in place.
    explicit TTestRec_F(QWidget* parent = nullptr)
        : TRecordEditor({QStringLiteral("TTestRec_F"), QStringLiteral("aStuff"), QStringLiteral("Stuff_ID")}, parent)
    {
        FormBuilder b(pBack, backGrid());
        eStuff_Name = b.lineEdit("eStuff_Name", QStringLiteral("员工姓名"), 0, 10);
        eStuff_Abbr = b.lineEdit("eStuff_Abbr", QStringLiteral("简码"), 0, 10);
        // Read-only stops the user from typing here, but setText still works, so the abbreviation
        // can be filled in from the name.
        eStuff_Abbr->setReadOnly(true);
        eDuty = b.lineEdit("eDuty", QStringLiteral("职务"), 0, 16);
        eRemark = b.lineEdit("eRemark", QStringLiteral("备注"), 0, 100);
        setNameEdit(eStuff_Name, eStuff_Abbr);
        setLastEdit(eRemark);
        FormCreate();
    }

    // Lets a test replace the outcome rules on a finished member; the outcome test does so before
    // the window is shown.
    void useOutcome(const EditorOutcome& o) { setOutcome(o); }

    QLineEdit* eStuff_Name;
    QLineEdit* eStuff_Abbr;
    QLineEdit* eDuty;
    QLineEdit* eRemark;
    QString pickKey;      // what the picker chooses (empty: nothing)
    // Makes Write name a table that does not exist, so the failure comes from the database itself
    // and not from a faked return value.
    bool failWrite = false;

protected:
    void Checks(InputCheck& c) override { c.required(eStuff_Name, QStringLiteral("员工姓名")); }
    // Returns false for an empty key, and the editor then stays idle. The key travels as text, and
    // Write turns it into a number.
    bool PickRecord(QChar, QString& k) override
    {
        k = pickKey;
        return !k.isEmpty();
    }
    // failWrite is tested first, so it fails the write in any mode. After that, any mode other
    // than A or E falls through to the delete, so a new mode needs its own branch above it.
    bool Write(QChar mode) override
    {
        // A new row takes the highest Stuff_ID plus one: with the fixture's row 3 present the
        // insert gets 4, and in an empty table coalesce makes it 1.
        SaveBatch b;
        if (failWrite)
            b.add(QStringLiteral("insert into NoSuchTable (x) values (?)"), {1});
        else if (mode == QLatin1Char('A'))
            b.add(QStringLiteral("insert into aStuff (Stuff_ID, Stuff_Name, Duty) "
                                 "select coalesce(max(Stuff_ID), 0) + 1, ?, ? from aStuff"),
                  {eStuff_Name->text(), eDuty->text()});
        else if (mode == QLatin1Char('E'))
            b.add(QStringLiteral("update aStuff set Stuff_Name=?, Duty=? where Stuff_ID=?"),
                  {eStuff_Name->text(), eDuty->text(), key.toInt()});
        else
            b.add(QStringLiteral("delete from aStuff where Stuff_ID=?"), {key.toInt()});
        // The batch result is returned unchanged; the editor chooses between its after-save and
        // after-failure rules from it.
        return TMVarsSql::ExecSaveBatch(b);
    }
};

// Gives each test its own database, scripted answers and one visible idle editor. The window is
// deleted in TearDown, before the members it works with are destroyed.
class RecordEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here skips the test body, but TearDown still runs, with w still null.
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        // Name and abbreviation are stored with a trailing space on purpose: the Modify step
        // expects 王五 and WW without it, which shows that loading trims.
        ASSERT_EQ(sqlrows::write(db, {"insert into aStuff (Stuff_ID, Stuff_Name, Stuff_Abbr, Duty) values (3, '王五 ', 'WW ', '经理')"}), QString());
        // Must be set before the editor is constructed, since the first test expects the window to
        // carry this title.
        TMVarsForms::NewFormTitle = QStringLiteral("员工管理");
        w = new TTestRec_F;
        w->show();
        // Delivers the pending show and activation events, so that later focus checks see a
        // settled window.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // w is a QPointer, so it is null both when SetUp stopped early and when the window has
        // already been deleted.
        if (w) {
            w->btnOK->setEnabled(false);
            delete w.data();
        }
    }

    // Reads from the database, not from the editor, so it proves what was really written. Counts
    // come back as text, hence comparisons with "1" or "0".
    QString value(const QString& sql) { return SqlReader(db).value(sql); }
    // Add, Modify, Delete, Save as enabled now.
    QString buttons() const
    {
        QString s;
        // One digit per button in this order: 1110 is the idle state, 0001 means a mode is running
        // and only Save is available.
        for (QPushButton* b : {w->btnAdd, w->btnModify, w->btnDel, w->btnOK})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
    SchemaDatabase db;
    ScriptedMessages msgs;
    QPointer<TTestRec_F> w;
};

// Takes one window through add, modify and delete in turn. Each step starts from the state and
// rows the previous one left, so the blocks cannot be reordered.
TEST_F(RecordEditor, ModesHintsAndButtonsFollowTheFamilyDesign)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("员工管理"));
    EXPECT_EQ(w->pOprHint->text(), QStringLiteral("录入请点击新建按钮"));
    EXPECT_EQ(w->ch, QLatin1Char('0'));
    EXPECT_EQ(buttons(), QStringLiteral("1110"));
    EXPECT_FALSE(w->eStuff_Name->isEnabled());

    w->btnAdd->click();
    EXPECT_EQ(w->ch, QLatin1Char('A'));
    EXPECT_EQ(w->pOprHint->text(), QStringLiteral("新建记录"));
    EXPECT_EQ(buttons(), QStringLiteral("0001"));
    EXPECT_TRUE(w->eStuff_Name->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->eStuff_Name);

    // Save refused: the message, focus on the name, mode kept.
    w->btnOK->click();
    EXPECT_EQ(msgs.last(), QStringLiteral("员工姓名不能为空！"));
    EXPECT_EQ(w->ch, QLatin1Char('A'));
    EXPECT_EQ(buttons(), QStringLiteral("0001"));

    FormDriver::type(w->eStuff_Name, QStringLiteral("张三"));
    w->btnOK->click();
    // The id is 4 because the fixture's only row has 3.
    EXPECT_EQ(value("select Stuff_Name from aStuff where Stuff_ID=4"), QStringLiteral("张三"));
    EXPECT_EQ(w->ch, QLatin1Char('0'));
    // The idle hint after a save is shorter than the one at start, which ends in 按钮; both wordings
    // are checked exactly.
    EXPECT_EQ(w->pOprHint->text(), QStringLiteral("录入请点击新建"));
    EXPECT_EQ(buttons(), QStringLiteral("1110"));
    EXPECT_TRUE(w->eStuff_Name->text().isEmpty());
    EXPECT_FALSE(w->eStuff_Name->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->btnAdd);
    EXPECT_EQ(w->pOprHint->text(), QStringLiteral("录入请点击新建"));

    // Modify with nothing chosen stays idle; with a record, it is loaded and saved back.
    w->btnModify->click();
    // pickKey is still empty, so PickRecord returned false and no mode was entered.
    EXPECT_EQ(w->ch, QLatin1Char('0'));
    w->pickKey = QStringLiteral("3");
    w->btnModify->click();
    EXPECT_EQ(w->ch, QLatin1Char('E'));
    EXPECT_EQ(w->key, QStringLiteral("3"));
    EXPECT_EQ(w->pOprHint->text(), QStringLiteral("修改记录"));
    EXPECT_EQ(w->eStuff_Name->text(), QStringLiteral("王五"));
    EXPECT_EQ(w->eStuff_Abbr->text(), QStringLiteral("WW"));
    EXPECT_EQ(w->eDuty->text(), QStringLiteral("经理"));
    EXPECT_EQ(buttons(), QStringLiteral("0001"));
    w->eDuty->setText(QStringLiteral("店长"));
    w->btnOK->click();
    EXPECT_EQ(value("select Duty from aStuff where Stuff_ID=3"), QStringLiteral("店长"));

    // Delete keeps the inputs disabled; No writes nothing and still returns to idle.
    w->btnDel->click();
    EXPECT_EQ(w->ch, QLatin1Char('D'));
    EXPECT_EQ(w->pOprHint->text(), QStringLiteral("删除记录"));
    EXPECT_FALSE(w->eStuff_Name->isEnabled());
    EXPECT_EQ(w->eStuff_Name->text(), QStringLiteral("王五"));
    // The answer has to be scripted before the click, because the question is asked and answered
    // inside it.
    msgs.answer(IDNO);
    w->btnOK->click();
    EXPECT_EQ(msgs.last(), QStringLiteral("确实要删除这条记录吗？"));
    EXPECT_EQ(msgs.shown.last().caption, QStringLiteral("询问"));
    EXPECT_EQ(value("select count(*) from aStuff where Stuff_ID=3"), QStringLiteral("1"));
    EXPECT_EQ(w->ch, QLatin1Char('0'));
    // Answering No ended the delete mode, so the record has to be picked again; pickKey still
    // holds 3.
    w->btnDel->click();
    msgs.answer(IDYES);
    w->btnOK->click();
    EXPECT_EQ(value("select count(*) from aStuff where Stuff_ID=3"), QStringLiteral("0"));
    EXPECT_EQ(buttons(), QStringLiteral("1110"));
}

// The key is sent to a button first and to an edit later, so F5 has to work from whichever control
// receives it.
TEST_F(RecordEditor, F5SavesOnlyWhileSaveIsEnabled)
{
    QTest::keyClick(w->btnAdd, Qt::Key_F5);
    EXPECT_TRUE(msgs.shown.isEmpty());
    EXPECT_EQ(w->ch, QLatin1Char('0'));

    w->btnAdd->click();
    FormDriver::type(w->eStuff_Name, QStringLiteral("李四"));
    QTest::keyClick(w->eStuff_Name, Qt::Key_F5);
    EXPECT_EQ(value("select count(*) from aStuff where Stuff_Name='李四'"), QStringLiteral("1"));
    EXPECT_EQ(w->ch, QLatin1Char('0'));
}

TEST_F(RecordEditor, EnterMovesOnExceptInAnEmptyNameAndTheLastEditFocusesSave)
{
    w->btnAdd->click();
    QTest::keyClick(w->eStuff_Name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->eStuff_Name);
    FormDriver::type(w->eStuff_Name, QStringLiteral("   "));  // spaces are refused, so still empty
    QTest::keyClick(w->eStuff_Name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->eStuff_Name);

    // The typed space is dropped and the newline acts as Enter, so one call both fills the name
    // and moves the focus on.
    FormDriver::type(w->eStuff_Name, QStringLiteral("王 五\n"));
    EXPECT_EQ(w->eStuff_Name->text(), QStringLiteral("王五"));
    // Checks only that the focus left the name, not where it went; the next step therefore sets
    // the focus on the duty itself.
    EXPECT_NE(QApplication::focusWidget(), w->eStuff_Name);
    w->eDuty->setFocus();
    QTest::keyClick(w->eDuty, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->eRemark);
    // The remark was registered with setLastEdit, so Enter goes to Save here and not to another
    // field.
    QTest::keyClick(w->eRemark, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->btnOK);
}

TEST_F(RecordEditor, TheNameRefusesSpacesAndFullWidthSymbolsAndTheAbbreviationFollowsIt)
{
    w->btnAdd->click();
    // Of the six typed characters the full-width space, the plain space and the full stop are
    // dropped, leaving 张三丰 and its initials ZSF.
    FormDriver::type(w->eStuff_Name, QStringLiteral("张\u3000三 丰。"));
    EXPECT_EQ(w->eStuff_Name->text(), QStringLiteral("张三丰"));
    EXPECT_EQ(w->eStuff_Abbr->text(), QStringLiteral("ZSF"));
    // Setting the text from code updates the abbreviation too, so it follows the text itself and
    // not the key presses.
    w->eStuff_Name->setText(QStringLiteral("欧阳修"));
    EXPECT_EQ(w->eStuff_Abbr->text(), QStringLiteral("OYX"));
    w->eStuff_Name->clear();
    EXPECT_EQ(w->eStuff_Abbr->text(), QString());
}

TEST_F(RecordEditor, CancelAsksOnlyWithANameWhileSaveIsEnabled)
{
    w->btnAdd->click();
    w->btnCancel->click();  // empty name: no question
    EXPECT_TRUE(msgs.shown.isEmpty());
    EXPECT_EQ(w->ch, QLatin1Char('0'));

    w->btnAdd->click();
    w->eStuff_Name->setText(QStringLiteral("张三"));
    // No keeps both the mode and the typed name; the same question is then answered with Yes
    // through Escape, which resets the editor.
    msgs.answer(IDNO);
    w->btnCancel->click();
    EXPECT_EQ(msgs.last(), QStringLiteral("确实要放弃当前录入的数据吗？"));
    EXPECT_EQ(w->ch, QLatin1Char('A'));
    EXPECT_EQ(w->eStuff_Name->text(), QStringLiteral("张三"));
    msgs.answer(IDYES);
    QTest::keyClick(w->eStuff_Name, Qt::Key_Escape);  // the window's cancel button
    EXPECT_EQ(w->ch, QLatin1Char('0'));
    EXPECT_TRUE(w->eStuff_Name->text().isEmpty());

    w->pickKey = QStringLiteral("3");
    w->btnModify->click();
    w->eDuty->setText(QStringLiteral("副经理"));  // only a changed record asks
    msgs.answer(IDNO);
    w->btnCancel->click();
    EXPECT_EQ(msgs.last(), QStringLiteral("确实要放弃当前所作的修改吗？"));
    EXPECT_EQ(w->ch, QLatin1Char('E'));

    // Save disabled (as after a kept failure): no question.
    msgs.clear();
    w->btnOK->setEnabled(false);
    w->btnCancel->click();
    EXPECT_TRUE(msgs.shown.isEmpty());
    EXPECT_EQ(w->ch, QLatin1Char('0'));
}

TEST_F(RecordEditor, CloseQuestionYesSavesAndStaysNoClosesUnsavedCancelStays)
{
    // Idle, or no name: closes without a question.
    {
        // Uses a second window so that w stays open and idle for the rest of the test.
        QPointer<TTestRec_F> idle = new TTestRec_F;
        idle->show();
        idle->btnAdd->click();
        EXPECT_TRUE(idle->close());
        EXPECT_TRUE(msgs.shown.isEmpty());
        // If closing already deleted the window, the QPointer yields null and this delete does
        // nothing.
        delete idle.data();
    }
    w->btnAdd->click();
    w->eStuff_Name->setText(QStringLiteral("赵六"));
    msgs.answer(IDCANCEL);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(msgs.last(), QStringLiteral("数据尚未保存，要保存吗？"));
    EXPECT_EQ(w->eStuff_Name->text(), QStringLiteral("赵六"));

    msgs.answer(IDYES);
    // close() returns false although the save worked: Yes saves, returns to idle and leaves the
    // window open.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(value("select count(*) from aStuff where Stuff_Name='赵六'"), QStringLiteral("1"));
    EXPECT_EQ(w->ch, QLatin1Char('0'));

    w->btnAdd->click();
    w->eStuff_Name->setText(QStringLiteral("钱七"));
    // Set to true beforehand so that false after closing proves that discarding the entry reset
    // it.
    TDBVarUnit::DocSaved = true;
    msgs.answer(IDNO);
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(TDBVarUnit::DocSaved);
    EXPECT_EQ(value("select count(*) from aStuff where Stuff_Name='钱七'"), QStringLiteral("0"));
}

// The outcome rules as data: what a save and a failed statement lead to, per rule.
TEST_F(RecordEditor, OutcomeRulesDecideWhatFollowsASaveAndAFailure)
{
    // One row per rule: the first four fields set up the run, the last three give the state after
    // Save is clicked. The save rule matters when fail is false, the failure rule when it is true.
    struct Case {
        AfterSave save;
        AfterFailure failure;
        QChar mode;
        bool fail;
        QChar modeAfter;
        bool saveEnabled;
        bool closed;
    };
    const QChar A = QLatin1Char('A'), E = QLatin1Char('E'), idle = QLatin1Char('0');
    // In the last two rows the same rule splits by mode: a saved new record stays in A with Save
    // enabled for the next one, while a saved change closes the window.
    const QList<Case> cases{
        {AfterSave::Idle, AfterFailure::Idle, A, false, idle, false, false},
        {AfterSave::Idle, AfterFailure::Idle, A, true, idle, false, false},
        {AfterSave::Idle, AfterFailure::KeepMode, E, true, E, false, false},
        {AfterSave::Idle, AfterFailure::KeepModeSaveEnabled, A, true, A, true, false},
        {AfterSave::NewAgainOrClose, AfterFailure::KeepMode, A, false, A, true, false},
        {AfterSave::NewAgainOrClose, AfterFailure::KeepMode, E, false, idle, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(int(c.save)).arg(int(c.failure)).arg(c.mode).toStdString());
        QPointer<TTestRec_F> m = new TTestRec_F;
        // Replaces the outcome before the window is shown. The close question is switched off, and
        // no answer is scripted in this loop.
        m->useOutcome({"TTestRec_F", "aStuff", c.save, c.failure, CloseQuestion::None});
        m->show();
        m->pickKey = QStringLiteral("3");
        // DocSaved is static and outlives each window, so without this reset a successful row
        // would leave true behind for the next.
        TDBVarUnit::DocSaved = false;
        if (c.mode == A)
            m->btnAdd->click();
        else
            m->btnModify->click();
        // The name is required, so it must be filled in for Save to get past the check and reach
        // Write.
        m->eStuff_Name->setText(QStringLiteral("孙八"));
        m->failWrite = c.fail;
        m->btnOK->click();
        EXPECT_EQ(m->isVisible(), !c.closed);
        EXPECT_EQ(m->ch, c.modeAfter);
        EXPECT_EQ(m->btnOK->isEnabled(), c.saveEnabled);
        EXPECT_EQ(TDBVarUnit::DocSaved, !c.fail);
        // A failure that keeps the mode must also keep what was typed, so the user can try again;
        // rows that fall back to idle are not checked for this.
        if (c.fail && c.modeAfter != idle)
            EXPECT_EQ(m->eStuff_Name->text(), QStringLiteral("孙八"));
        delete m.data();
    }
}

} // namespace PRADOMI_TEST_FILE
