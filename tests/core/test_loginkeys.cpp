// The login window by keyboard: Enter after the password logs in at once (and only once); a wrong
// password keeps the window with its message; the lock screen opens with Enter as well.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/hooks/shared.h"
#include "core/operator.h"
#include "core/password.h"
#include "core/tdbvar_unit.h"
#include "core/tlog_f.h"
#include "core/tmain_f.h"
#include "core/tmvars_sql.h"
#include "support/formdriver.h"
#include "support/quickpassword.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// The unit row is needed too: without it a login would add the message asking for a unit, and the
// check for no messages would fail.
void prepare(const QString& pwd)
{
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into cComUnit(ComUnit_ID,ComUnit_Name) values('01','总店')")));
    ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("update sOperator set Pwd=? where Operator_ID='ADMIN'"), {quickPasswordHash(pwd)}));
}

void typeOperator(Tlog_F& log, const QString& id)
{
    ASSERT_TRUE(FormDriver::type(log.eOperator_ID, id + QLatin1Char('\n')));
    // Enter after the ID must move the focus to the password field. The tests then press Enter
    // there, as a user would without the mouse.
    ASSERT_EQ(QApplication::focusWidget(), log.ePassWord);
}

} // namespace

TEST(LoginKeys, EnterAfterThePasswordLogsInOnce)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    prepare(QStringLiteral("pw"));
    QStringList navigators;  // one per first login
    // Counts logins: each first login calls this hook once, so a second entry means that a second
    // login ran.
    const auto putBack = hooks::shared::CreateNavigator.record(&navigators);

    Tlog_F log;
    log.show();
    typeOperator(log, QStringLiteral("admin"));
    ASSERT_TRUE(FormDriver::type(log.ePassWord, QStringLiteral("wrong")));
    QTest::keyClick(log.ePassWord, Qt::Key_Return);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("密码错误！初始密码为空")});
    EXPECT_TRUE(log.isVisible());
    EXPECT_EQ(Main_F, nullptr);
    // One key press gives one failure. Two would mean that Enter reached the login twice.
    EXPECT_EQ(log.FailCount, 1);

    msgs.clear();
    ASSERT_TRUE(FormDriver::type(log.ePassWord, QStringLiteral("pw")));
    QTest::keyClick(log.ePassWord, Qt::Key_Return);
    EXPECT_EQ(log.result(), QDialog::Accepted);
    EXPECT_FALSE(log.isVisible());
    ASSERT_NE(Main_F, nullptr);
    EXPECT_EQ(CurOperator.Operator_ID, QStringLiteral("ADMIN"));
    EXPECT_EQ(navigators.size(), 1);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));
    // A key that reaches the button afterwards logs in no second time.
    log.btnOKClick();
    // The window is already closed as accepted, so both the direct call and the key must do
    // nothing. A repeated login would raise the count to 2.
    QTest::keyClick(log.ePassWord, Qt::Key_Return);
    EXPECT_EQ(navigators.size(), 1);
    // The hook writes into the local list, so it is restored before that list is destroyed.
    putBack();
    delete Main_F;
}

TEST(LoginKeys, TheLockScreenOpensWithEnter)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    prepare(QStringLiteral("pw"));
    TDBVarUnit::LoadOperator(QStringLiteral("ADMIN"));
    new TMain_F;
    bool unlocked = false;
    FormDriver d;
    // Registered first, because NLockScreenClick blocks until the lock window closes. An ASSERT in
    // here leaves just the callback, not the test.
    d.whenModal<Tlog_F>([&](Tlog_F* log) {
        ASSERT_TRUE(FormDriver::type(log->ePassWord, QStringLiteral("nope")));
        QTest::keyClick(log->ePassWord, Qt::Key_Return);
        EXPECT_TRUE(log->isVisible());
        EXPECT_EQ(msgs.last(), QStringLiteral("密码错误！初始密码为空"));
        ASSERT_TRUE(FormDriver::type(log->ePassWord, QStringLiteral("pw")));
        QTest::keyClick(log->ePassWord, Qt::Key_Return);
        unlocked = !log->isVisible() && log->result() == QDialog::Accepted;
        // If Enter did not unlock the screen, the click does it with the right password already
        // typed. The modal window then closes and the test fails at its last check instead of
        // hanging.
        if (!unlocked)
            log->btnOKClick();
    });
    Tlog_F::NLockScreenClick(Main_F);
    EXPECT_TRUE(unlocked);
    delete Main_F;
}

} // namespace PRADOMI_TEST_FILE
