// The staff register TStuff_F on a fresh database: keys on both back-ends, the family's keys and
// questions through the window, an operator picked as staff, a failed save that can be retried,
// and the modal launcher's modify mode.
#include "editors_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/formregistry.h"
#include "core/savebatch.h"
#include "core/tdbvar_unit.h"
#include "masterdata/staffsave.h"
#include "masterdata/tstuff_f.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/pickers_fixture.h"

namespace PRADOMI_TEST_FILE {

using masterdata::TStuff_F;

class StaffEditor : public MasterEditorTest {
protected:
    void SetUp() override
    {
        MasterEditorTest::SetUp();
        w = open<TStuff_F>();
        w->btnAdd->click();
    }
    void save(const QString& name)
    {
        if (w->ch != QLatin1Char('A'))
            w->btnAdd->click();
        FormDriver::type(w->eStuff_Name, name);
        w->btnOK->click();
    }
    TStuff_F* w = nullptr;
};

TEST_F(StaffEditor, TheFirstKeyIsOneAndKeysOneTwoSevenGiveEight)
{
    save(QStringLiteral("张三"));
    EXPECT_EQ(value("select Stuff_Name from aStuff where Stuff_ID=1"), QStringLiteral("张三"));
    EXPECT_EQ(value("select Stuff_Abbr from aStuff where Stuff_ID=1"), QStringLiteral("ZS"));
    ASSERT_EQ(exec("insert into aStuff (Stuff_ID, Stuff_Name) values (2, '李四')"), QString());
    ASSERT_EQ(exec("insert into aStuff (Stuff_ID, Stuff_Name) values (7, '王五')"), QString());
    save(QStringLiteral("赵六"));
    EXPECT_EQ(value("select Stuff_Name from aStuff where Stuff_ID=8"), QStringLiteral("赵六"));
    EXPECT_EQ(value("select count(*) from aStuff"), QStringLiteral("4"));
}

// SQL Server numbers in the insert's own statement, under the table lock, the values quoted.
TEST_F(StaffEditor, SqlServerTextNumbersUnderTheTableLockWithQuotedValues)
{
    masterdata::StaffRecord r;
    r.name = QStringLiteral("O'Neil");
    r.abbr = QStringLiteral("ON ");
    const QString text = masterdata::StaffInsertBatch(r, false).text(false);
    EXPECT_TRUE(text.contains(QStringLiteral("select @List_No=max(Stuff_ID)+1 from aStuff with(TABLOCKX)"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("if (@List_No is NULL) select @List_No=1"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("values(@List_No,N'O''Neil',N'ON',")) ||
                text.contains(QStringLiteral("values(@List_No,'O''Neil','ON',")))
        << qPrintable(text);
    // Firebird: the same name saved as typed.
    save(QStringLiteral("O'Neil"));
    EXPECT_EQ(value("select Stuff_Name from aStuff where Stuff_ID=1"), QStringLiteral("O'Neil"));
}

TEST_F(StaffEditor, KeysAndQuestionsOfTheFamily)
{
    // Enter in an empty name stays; spaces and full-width symbols are not taken; the abbreviation follows.
    QTest::keyClick(w->eStuff_Name, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->eStuff_Name);
    FormDriver::type(w->eStuff_Name, QStringLiteral("欧 阳\u3000修\n"));
    EXPECT_EQ(w->eStuff_Name->text(), QStringLiteral("欧阳修"));
    EXPECT_EQ(w->eStuff_Abbr->text(), QStringLiteral("OYX"));
    EXPECT_NE(QApplication::focusWidget(), w->eStuff_Name);
    w->eRemark->setFocus();
    QTest::keyClick(w->eRemark, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->btnOK);

    // Cancel asks with a name; No keeps the input.
    msgs.answer(IDNO);
    w->btnCancel->click();
    EXPECT_EQ(msgs.last(), QStringLiteral("确实要放弃当前录入的数据吗？"));
    EXPECT_EQ(w->eStuff_Name->text(), QStringLiteral("欧阳修"));

    // Closing: Cancel stays, Yes saves and stays, No closes unsaved.
    msgs.answer(IDCANCEL);
    EXPECT_FALSE(w->close());
    msgs.answer(IDYES);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(value("select Stuff_Name from aStuff where Stuff_ID=1"), QStringLiteral("欧阳修"));
    EXPECT_EQ(w->ch, QLatin1Char('0'));

    // F5 in idle does nothing; in new mode it saves.
    msgs.clear();
    QTest::keyClick(w->btnAdd, Qt::Key_F5);
    EXPECT_TRUE(msgs.shown.isEmpty());
    w->btnAdd->click();
    FormDriver::type(w->eStuff_Name, QStringLiteral("钱七"));
    QTest::keyClick(w->eStuff_Name, Qt::Key_F5);
    EXPECT_EQ(value("select Stuff_Name from aStuff where Stuff_ID=2"), QStringLiteral("钱七"));

    w->btnAdd->click();
    FormDriver::type(w->eStuff_Name, QStringLiteral("孙八"));
    TDBVarUnit::DocSaved = true;
    msgs.answer(IDNO);
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(TDBVarUnit::DocSaved);
    EXPECT_EQ(value("select count(*) from aStuff"), QStringLiteral("2"));
}

TEST_F(StaffEditor, AnOperatorPickedByTheNamesButtonFillsTheNameAndMovesOn)
{
    ASSERT_TRUE(w->eStuff_NameBtn->isVisible());
    w->eStuff_Name->setFocus();
    pickfix::withPicker([](TPopCode_F* p) { pickfix::choose(p, "Operator_ID", QStringLiteral("ADMIN")); },
                        [this] {
                            w->eStuff_NameBtn->click();
                            return true;
                        });
    EXPECT_EQ(w->eStuff_Name->text(), QStringLiteral("系统管理员"));
    EXPECT_EQ(w->eStuff_Abbr->text(), QStringLiteral("XTGLY"));
    EXPECT_NE(QApplication::focusWidget(), w->eStuff_Name);
}

// A failed statement keeps the mode and the input, and Save stays enabled for another try.
TEST_F(StaffEditor, AFailedSaveKeepsTheInputAndCanBeRetried)
{
    ASSERT_EQ(exec("DROP PROCEDURE P_ASTUFF"), QString());
    save(QStringLiteral("张三"));
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_EQ(w->ch, QLatin1Char('A'));
    EXPECT_EQ(w->eStuff_Name->text(), QStringLiteral("张三"));
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(value("select count(*) from aStuff"), QStringLiteral("0"));
}

// The launcher's modify mode: the record of the key loaded, the change saved and reported.
TEST_F(StaffEditor, TheLaunchersModifyModeLoadsAndSavesTheRecord)
{
    ASSERT_EQ(exec("insert into aStuff (Stuff_ID, Stuff_Name, Stuff_Abbr, Duty) values (12, '王五 ', 'WW', '经理')"), QString());
    TDBVarUnit::DocSaved = false;
    const auto previous = FormRegistry::setModalRunner([](QWidget* window) {
        auto* s = qobject_cast<TStuff_F*>(window);
        EXPECT_NE(s, nullptr);
        if (!s)
            return 0;
        EXPECT_EQ(s->windowTitle(), QStringLiteral("员工信息"));
        EXPECT_EQ(s->ch, QLatin1Char('E'));
        EXPECT_EQ(s->key, QStringLiteral("12"));
        EXPECT_EQ(s->pOprHint->text(), QStringLiteral("修改记录"));
        EXPECT_EQ(s->eStuff_Name->text(), QStringLiteral("王五"));
        EXPECT_TRUE(s->btnAdd->isHidden());
        EXPECT_TRUE(s->eStuff_NameBtn->isHidden());
        s->eDuty->setText(QStringLiteral("店长"));
        s->btnOK->click();
        return 0;
    });
    shared::EditStaff(QLatin1Char('E'), QStringLiteral("12"));
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(value("select Duty from aStuff where Stuff_ID=12"), QStringLiteral("店长"));
    EXPECT_TRUE(TDBVarUnit::DocSaved);
}

} // namespace PRADOMI_TEST_FILE
