/*
 * Drives the login, lock screen, password change and password prompt windows as a user would, then
 * checks what they leave behind. Where a test needs data, it builds a SchemaDatabase first, then
 * ScriptedMessages to catch the message boxes, then rows, and the window last. Input goes in
 * through FormDriver or by calling a window's own slots, and results are read from the Pwd column,
 * CurOperator, Main_F and the caught texts. MVars, Main_F, SysPara and Setup are global and
 * outlive a test, so a test that opens a main window deletes it, and changed settings or open form
 * names are put back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "core/globals.h"
#include "core/hooks/admin.h"
#include "core/hooks/reports.h"
#include "core/hooks/shared.h"
#include "core/password.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tlog_f.h"
#include "core/tmain_f.h"
#include "core/tmvars.h"
#include "core/tonlyinputpwd_f.h"
#include "core/tsetpassword_f.h"
#include "core/tsyspara.h"
#include "core/upgrade/upgraderun.h"
#include "core/operator.h"
#include "core/setup.h"
#include "support/formdriver.h"
#include "support/quickpassword.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scratchservices.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Reads the column as it stands in the table, so a test can tell a plain value from a hash and
// compare it exactly.
QString storedPwd(const QString& id)
{
    QString v;
    MVars->GetSqlValue(QStringLiteral("select Pwd from sOperator where Operator_ID=?"), {id}, v);
    return v;
}

// Stores the value unchanged, so the caller decides between a plain password and a ready hash.
// ASSERT_TRUE leaves just this helper: a failed update marks the test as failed, but the calling
// test carries on.
void setPwd(const QString& id, const QString& stored)
{
    ASSERT_TRUE(MVars->ExecSql(QStringLiteral("update sOperator set Pwd=? where Operator_ID=?"), {stored, id}));
}

void addOperator(const QString& id, const QString& name, const QString& group, const QString& stored)
{
    ASSERT_TRUE(MVars->ExecSql(QStringLiteral("insert into sOperator(Operator_ID,Operator_Name,Group_ID,Pwd) values(?,?,?,?)"),
                               {id, name, group, stored}));
}

// Login tests that don't want the unit window add a unit first, because a login with an empty
// cComUnit table asks for one.
void addUnit(const QString& id, const QString& name)
{
    ASSERT_TRUE(MVars->ExecSql(QStringLiteral("insert into cComUnit(ComUnit_ID,ComUnit_Name) values(?,?)"), {id, name}));
}

// A main window with the operator logged in, as after a first login.
struct LoggedIn {
    explicit LoggedIn(const QString& id = QStringLiteral("ADMIN"))
    {
        // LoadOperator fills CurOperator, so it runs before the main window is built and the
        // window starts with a known operator.
        TDBVarUnit::LoadOperator(id);
        // The pointer isn't kept here: the window is reached through the global Main_F, which is
        // also what the destructor deletes.
        new TMain_F;
    }
    ~LoggedIn() { delete Main_F; }
};

// The operator's ID and Enter, then the password, typed as the user types them.
void typeLogin(Tlog_F& log, const QString& id, const QString& pwd)
{
    // The line break after the ID acts as Enter and triggers the operator lookup. The password is
    // typed without Enter, so the login itself starts when the caller clicks OK.
    FormDriver d(&log);
    d.type("eOperator_ID", id + QLatin1Char('\n'));
    d.type("ePassWord", pwd);
}

} // namespace

// Covers the stored format and the rules of verify without a window or a database. The format has
// four parts split by '$', of which the first names the scheme and the second the work factor.
TEST(Password, HashesAreSaltedSelfDescribingAndVerify)
{
    const QString a = password::hash(QStringLiteral("s3cret"));
    const QString b = password::hash(QStringLiteral("s3cret"));
    EXPECT_TRUE(a.startsWith(QStringLiteral("pbkdf2$"))) << qPrintable(a);
    EXPECT_EQ(a.split(QLatin1Char('$')).size(), 4);
    EXPECT_NE(a, b);  // random salt
    EXPECT_TRUE(password::isHashed(a));
    // Starts as true so that the check below proves verify wrote false, rather than leaving the
    // variable alone.
    bool rehash = true;
    EXPECT_TRUE(password::verify(QStringLiteral("s3cret"), a, &rehash));
    EXPECT_FALSE(rehash);
    EXPECT_FALSE(password::verify(QStringLiteral("S3cret"), a));
    // The program hashes at its own work factor; a stored hash of another factor (the login tests'
    // quick ones) verifies at the factor it names.
    EXPECT_EQ(a.section(QLatin1Char('$'), 1, 1), QStringLiteral("100000"));
    const QString quick = quickPasswordHash(QStringLiteral("s3cret"));
    EXPECT_TRUE(password::verify(QStringLiteral("s3cret"), quick, &rehash));
    EXPECT_FALSE(rehash);
    EXPECT_FALSE(password::verify(QStringLiteral("S3cret"), quick));
    // An empty input doesn't match a real hash. The empty password itself is not hashed but kept
    // as an empty string, which is how a password that was not yet set can be recognised.
    EXPECT_FALSE(password::verify(QString(), a));
    EXPECT_TRUE(password::hash(QString()).isEmpty());
    // Older plain values: compared after trimming, case kept, and flagged for rewriting.
    EXPECT_TRUE(password::verify(QStringLiteral("abc"), QStringLiteral("abc  "), &rehash));
    // The flag was false after the previous use, so true must come from this call. "abc  " trims
    // to "abc" and matches, but it is plain text and should be stored again as a hash.
    EXPECT_TRUE(rehash);
    EXPECT_FALSE(password::verify(QStringLiteral("ABC"), QStringLiteral("abc")));
    EXPECT_TRUE(password::verify(QString(), QString(), &rehash));
    EXPECT_FALSE(rehash);  // the empty password stays empty
}

// The stored password is empty, so the empty input is accepted, but the login goes on only through
// a password change that can't be cancelled.
TEST(Login, FirstLoginWithEmptyAdminPasswordForcesChangeAndOpensMainWindow)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    addUnit(QStringLiteral("01"), QStringLiteral("总店"));
    EXPECT_EQ(storedPwd(QStringLiteral("ADMIN")), QString());

    Tlog_F log;
    log.show();
    // OK stays disabled until a known operator has been entered.
    EXPECT_FALSE(log.btnOK->isEnabled());
    // Typed in lower case on purpose: the login must still end with ADMIN as the current operator.
    typeLogin(log, QStringLiteral("admin"), QString());
    EXPECT_TRUE(log.btnOK->isEnabled());
    EXPECT_EQ(log.eOperator_Name->text(), QStringLiteral("系统管理员"));

    bool forced = false;
    FormDriver d(&log);
    // Registered before the click on OK, because that click doesn't return until the modal
    // password window has closed. The callback works inside that window meanwhile.
    d.whenModal<TSetPassword_F>([&forced](TSetPassword_F* w) {
        // Copied out and checked after the click, so the test also fails if the password window
        // does not appear at all.
        forced = w->MustChange;
        FormDriver change(w);
        change.click("btnCancel");  // refused while a change is forced
        EXPECT_TRUE(w->isVisible());
        change.type("ePassword_New", QStringLiteral("newpw"));
        change.type("ePassword_Confirm", QStringLiteral("newpw"));
        change.click("btnOK");
    });
    d.click("btnOK");

    EXPECT_TRUE(forced);
    ASSERT_NE(Main_F, nullptr);
    EXPECT_TRUE(Main_F->isVisible());
    EXPECT_TRUE(Main_F->isMaximized());
    EXPECT_FALSE(log.isVisible());
    EXPECT_EQ(log.result(), QDialog::Accepted);
    EXPECT_EQ(CurOperator.Operator_ID, QStringLiteral("ADMIN"));
    EXPECT_TRUE(CurOperator.Power_P1);
    EXPECT_FALSE(CurOperator.Power_VT);
    // No group name follows here; for an operator with a group it is added in brackets, as the
    // re-login test shows.
    EXPECT_EQ(Main_F->StatusText(2), QStringLiteral("操作员：ADMIN 系统管理员"));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Main_F->StatusText(1), TMVars::WeekdayName(today) + QLatin1Char(' ') + TMVars::DateToText(today)
                                         + QLatin1Char(' ') + TMVars::LunarDateText(today));
    EXPECT_TRUE(msgs.texts().contains(QStringLiteral("密码尚未设置，您必须设置密码才能继续使用！")));
    // An unset password must be reported as unset and not as expired, so no message may contain
    // the word for expired.
    for (const QString& text : msgs.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("过期"))) << qPrintable(text);
    EXPECT_TRUE(msgs.texts().contains(QStringLiteral("密码修改成功")));
    const QString stored = storedPwd(QStringLiteral("ADMIN"));
    EXPECT_TRUE(password::isHashed(stored)) << qPrintable(stored);
    EXPECT_TRUE(password::verify(QStringLiteral("newpw"), stored));
    // The first unit became the current one.
    EXPECT_EQ(TDBVarUnit::CurComUnit_ID, QStringLiteral("01"));
    EXPECT_EQ(Main_F->eCurComUnit_Name->text(), QStringLiteral("总店"));
    // Other tests expect Main_F to be null until a login succeeds, so the window must not outlive
    // this test. It also goes before the database object does.
    delete Main_F;
}

// An unknown operator doesn't count as a failed attempt; wrong passwords do. Clicks 1 to 5 raise
// FailCount to 1 to 5 and keep the window, and click 6 closes it as rejected.
TEST(Login, WrongOperatorAndWrongPasswordsEndTheFirstLoginAtTheSixth)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    setPwd(QStringLiteral("ADMIN"), quickPasswordHash(QStringLiteral("right")));

    Tlog_F log;
    log.show();
    log.eOperator_ID->setText(QStringLiteral("NOBODY"));
    log.eOperator_IDKeyPress();
    EXPECT_EQ(msgs.last(), QStringLiteral("操作员编号输入错误！"));
    EXPECT_FALSE(log.btnOK->isEnabled());

    typeLogin(log, QStringLiteral("ADMIN"), QStringLiteral("wrong"));
    // Drops the message about the unknown operator, so the count below covers just the password
    // failures.
    msgs.clear();
    for (int i = 1; i <= 5; ++i) {
        log.btnOKClick();
        EXPECT_EQ(log.FailCount, i);
        EXPECT_TRUE(log.isVisible()) << i;
    }
    log.btnOKClick();
    EXPECT_FALSE(log.isVisible());
    EXPECT_EQ(log.result(), QDialog::Rejected);
    EXPECT_EQ(Main_F, nullptr);
    // The sixth attempt shows its message too before the window closes, hence six and not five.
    EXPECT_EQ(msgs.shown.size(), 6);
    for (const ShownMessage& m : msgs.shown) {
        EXPECT_EQ(m.text, QStringLiteral("密码错误！初始密码为空"));
        EXPECT_EQ(m.kind, MsgKind::Error);
    }
}

TEST(Login, TypedValuesAreBoundAndAPlainStoredPasswordIsRewrittenHashed)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    addUnit(QStringLiteral("01"), QStringLiteral("总店"));
    // The trailing blanks matter: verify trims the stored value, so "old1  " matches the typed
    // "old1".
    setPwd(QStringLiteral("ADMIN"), QStringLiteral("old1  "));  // a value stored before hashing

    Tlog_F log;
    log.show();
    // Quotes in the typed text are data, never SQL.
    typeLogin(log, QStringLiteral("x' or '1'='1"), QStringLiteral("' or ''='"));
    EXPECT_EQ(msgs.last(), QStringLiteral("操作员编号输入错误！"));
    // Now the operator exists, so the quoted text gets as far as the password check and has to
    // fail there.
    typeLogin(log, QStringLiteral("ADMIN"), QStringLiteral("' or ''='"));
    log.btnOKClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("密码错误！初始密码为空"));
    EXPECT_EQ(Main_F, nullptr);

    typeLogin(log, QStringLiteral("ADMIN"), QStringLiteral("old1"));
    log.btnOKClick();
    ASSERT_NE(Main_F, nullptr);
    const QString stored = storedPwd(QStringLiteral("ADMIN"));
    // The successful login has replaced the plain value with a hash of the same password.
    EXPECT_TRUE(password::isHashed(stored)) << qPrintable(stored);
    EXPECT_TRUE(password::verify(QStringLiteral("old1"), stored));
    // A plain password is still a password: it is rewritten silently, and the forced change is
    // kept for empty ones.
    EXPECT_FALSE(msgs.texts().contains(QStringLiteral("密码尚未设置，您必须设置密码才能继续使用！")));
    delete Main_F;
}

TEST(Login, TheUpgradeRehashesEveryPlainPassword)
{
    // Below the current structure version the upgrade chain rehashes; at the current version (a
    // database of an older build of this program) the upgrade check does it alone.
    for (const bool belowCurrent : {true, false}) {
        SCOPED_TRACE(belowCurrent ? "chain runs" : "version current");
        // Built anew in each pass, so the second pass starts with plain passwords and doesn't see
        // the rows or the deleted version of the first.
        SchemaDatabase db;
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        ScriptedMessages msgs;
        // Kept in a variable because hashes are salted: a second call would give another string,
        // and the test needs the exact one to compare.
        const QString hashed = quickPasswordHash(QStringLiteral("h3"));
        struct Case { QString id, stored, typed; };
        const Case cases[] = {
            {QStringLiteral("ADMIN"), QStringLiteral("plain1"), QStringLiteral("plain1")},
            {QStringLiteral("OP2"), QStringLiteral("pw2  "), QStringLiteral("pw2")},  // compared trimmed
            {QStringLiteral("OP3"), hashed, QStringLiteral("h3")},
            {QStringLiteral("OP4"), QString(), QString()},  // the initial password stays empty
        };
        for (const Case& c : cases) {
            // ADMIN already has a row, so it is updated; the other operators have to be inserted.
            if (c.id == QLatin1String("ADMIN"))
                setPwd(c.id, c.stored);
            else
                addOperator(c.id, c.id, QString(), c.stored);
        }
        // Without this parameter the database counts as older than the current structure, which
        // makes the upgrade chain run.
        if (belowCurrent)
            ASSERT_TRUE(MVars->ExecSql(QStringLiteral("delete from sPaEx where Para_ID='DBStruct_ID'")));
        ASSERT_TRUE(upgrade::UpgradeSchema()) << qPrintable(upgrade::lastFailure().text());

        for (const Case& c : cases) {
            SCOPED_TRACE(c.id.toStdString());
            const QString stored = storedPwd(c.id);
            if (c.stored.isEmpty()) {
                EXPECT_EQ(stored, QString());
            } else {
                EXPECT_TRUE(password::isHashed(stored)) << qPrintable(stored);
            }
            // An existing hash must come through unchanged. Hashing it again would make the hash
            // text the password, and "h3" would no longer log in.
            if (c.stored == hashed)
                EXPECT_EQ(stored, hashed);
            // The operator still logs in with the password he knows, and only with it.
            EXPECT_TRUE(password::checkOperatorPassword(c.id, c.typed));
            // For OP4 this tries "x" against an empty stored password, so an empty value must not
            // accept just any input.
            EXPECT_FALSE(password::checkOperatorPassword(c.id, c.typed + QLatin1Char('x')));
        }
        // The streamed part is evaluated only if the check fails, so last() is called just when
        // there is a message.
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
    }
}

TEST(Login, NoMainWindowWithoutAConnection)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    // The session is closed and ConnState set before the window is built, because the window picks
    // its buttons while it is being constructed.
    MVars->CloseDatabaseSession();
    ::Setup.ConnState = QStringLiteral("DS");
    Tlog_F log;
    // The window is not shown in this test, and isVisible() would be false for every child of it.
    // isHidden() tells whether the button itself was hidden.
    EXPECT_TRUE(log.btnOK->isHidden());
    EXPECT_TRUE(log.eOperator_IDBtn->isHidden());
    EXPECT_FALSE(log.btnSetServer->isHidden());
    typeLogin(log, QStringLiteral("ADMIN"), QString());
    // Calls the slot directly, since the hidden button can't be used; even then no main window may
    // appear.
    log.btnOKClick();
    EXPECT_EQ(Main_F, nullptr);
    ::Setup.ConnState.clear();
}

// The password is set, so no change is forced, and cComUnit is left empty. The login succeeds,
// asks for a unit and opens a window for it on its own.
TEST(Login, EmptyUnitTableOpensTheUnitWindow)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    setPwd(QStringLiteral("ADMIN"), quickPasswordHash(QStringLiteral("pw")));
    Tlog_F log;
    log.show();
    typeLogin(log, QStringLiteral("ADMIN"), QStringLiteral("pw"));
    log.btnOKClick();
    ASSERT_NE(Main_F, nullptr);
    EXPECT_TRUE(msgs.texts().contains(QStringLiteral("请先新建单位信息！")));
    EXPECT_FALSE(MVars->OpenForms.isEmpty());
    delete Main_F;
    // OpenForms is global, and a name left in it would make a later re-login refuse to start.
    MVars->OpenForms.clear();
}

TEST(Login, ReLoginChangesTheOperatorAndIsRefusedWhileAWindowIsOpen)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    addUnit(QStringLiteral("01"), QStringLiteral("总店"));
    ASSERT_TRUE(MVars->ExecSql(QStringLiteral("insert into sGroup(Group_ID,Group_Name) values('G1','收银组')")));
    addOperator(QStringLiteral("OP1"), QStringLiteral("张三"), QStringLiteral("G1"), quickPasswordHash(QStringLiteral("p1")));
    // Declared last and therefore destroyed first, so the main window goes while the database and
    // the message catcher still exist.
    LoggedIn session;

    // The name alone is enough: the refusal depends on OpenForms, not on a real window.
    MVars->OpenForms << QStringLiteral("InMemoNew_F");
    Tlog_F::NReLogClick(Main_F);
    EXPECT_EQ(msgs.last(), QStringLiteral("请先关闭其它所有子窗体，然后再执行此功能！"));
    MVars->OpenForms.clear();

    bool cancelText = false;
    FormDriver d;
    d.whenModal<Tlog_F>([&cancelText](Tlog_F* log) {
        cancelText = log->btnCancel->text() == QStringLiteral("取消&X") && log->btnSetServer->isHidden();
        typeLogin(*log, QStringLiteral("OP1"), QStringLiteral("bad"));
        // Seven tries are more than the six that end a first login, so a limit wrongly applied
        // here would close the window.
        for (int i = 0; i < 7; ++i)
            log->btnOKClick();  // a re-login counts no failures
        EXPECT_TRUE(log->isVisible());
        EXPECT_EQ(log->FailCount, 0);
        log->ePassWord->setText(QStringLiteral("p1"));
        log->btnOKClick();
    });
    Tlog_F::NReLogClick(Main_F);
    EXPECT_TRUE(cancelText);
    EXPECT_EQ(CurOperator.Operator_ID, QStringLiteral("OP1"));
    EXPECT_EQ(CurOperator.Group_Name, QStringLiteral("收银组"));
    // The group name comes from sGroup through the Group_ID of the new operator, and the status
    // bar of the existing main window has to be refreshed.
    EXPECT_EQ(Main_F->StatusText(2), QStringLiteral("操作员：OP1 张三[收银组]"));
}

TEST(Login, LockScreenOpensOnlyWithTheOperatorsPassword)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    addUnit(QStringLiteral("01"), QStringLiteral("总店"));
    setPwd(QStringLiteral("ADMIN"), quickPasswordHash(QStringLiteral("pw")));
    LoggedIn session;
    // A fixed past date, so that it differs from today. If unlocking set the date as a login may
    // do, the last check would notice.
    MVars->LogDateValue = QDate(2024, 3, 5);
    MVars->LogDate = QStringLiteral("2024-03-05");

    bool checked = false;
    FormDriver d;
    d.whenModal<Tlog_F>([&checked](Tlog_F* log) {
        EXPECT_TRUE(log->isLockScreen());
        EXPECT_EQ(log->btnOK->text(), QStringLiteral("解锁&O"));
        EXPECT_TRUE(log->btnCancel->isHidden());
        EXPECT_TRUE(log->eLogDate->isHidden());
        EXPECT_TRUE(log->eOperator_ID->isHidden());
        EXPECT_EQ(log->lHint->text(), QStringLiteral("屏幕已锁定，解锁请输入系统管理员密码"));
        EXPECT_TRUE(log->Timer1->isActive());
        EXPECT_EQ(log->lDBErr->text().size(), 8);  // HH:MM:SS
        // Neither Esc, which calls reject(), nor closing the window may get past the lock.
        log->reject();
        log->close();
        EXPECT_TRUE(log->isVisible());
        log->ePassWord->setText(QStringLiteral("nope"));
        // Again more than six failures: a locked screen must not give up and close.
        for (int i = 0; i < 7; ++i)
            log->btnOKClick();
        EXPECT_TRUE(log->isVisible());
        log->ePassWord->setText(QStringLiteral("pw"));
        log->btnOKClick();
        // Set at the end of the callback and checked outside, so a lock window that does not open
        // fails the test.
        checked = true;
    });
    Tlog_F::NLockScreenClick(Main_F);
    EXPECT_TRUE(checked);
    EXPECT_EQ(CurOperator.Operator_ID, QStringLiteral("ADMIN"));
    EXPECT_EQ(MVars->LogDate, QStringLiteral("2024-03-05"));  // the business date stays
}

TEST(Login, PasswordChangeChecksOldNewAndConfirmation)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    setPwd(QStringLiteral("ADMIN"), quickPasswordHash(QStringLiteral("old")));
    // The password window works for the current operator, so CurOperator is loaded here; no main
    // window is needed.
    TDBVarUnit::LoadOperator(QStringLiteral("ADMIN"));

    TSetPassword_F w;
    w.show();
    // The old password is right from the start, so the two refusals below come from the new
    // password and its confirmation.
    w.ePassword_Old->setText(QStringLiteral("old"));
    w.ePassword_New->setText(QString());
    w.btnOKClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("不能设置空密码！"));
    w.ePassword_New->setText(QStringLiteral("n1"));
    w.ePassword_Confirm->setText(QStringLiteral("n2"));
    w.btnOKClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("两次输入的密码不一致！"));
    w.ePassword_Confirm->setText(QStringLiteral("n1"));
    w.btnOKClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("密码修改成功"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(password::verify(QStringLiteral("n1"), storedPwd(QStringLiteral("ADMIN"))));

    // Three wrong old passwords close the window: two messages, then silence.
    TSetPassword_F x;
    x.show();
    msgs.clear();
    // This was the right password until a moment ago. The stored one is now "n1", so each check of
    // "old" fails.
    x.ePassword_Old->setText(QStringLiteral("old"));
    for (int i = 0; i < 3; ++i)
        x.ePassword_OldEnter();
    EXPECT_FALSE(x.isVisible());
    // Tries 1 and 2 show a message; try 3 closes the window without one.
    EXPECT_EQ(msgs.shown.size(), 2);
    EXPECT_EQ(msgs.last(), QStringLiteral("原密码错误"));

    // A forced change stays open even then.
    TSetPassword_F y;
    // Set before the window is used. Four wrong tries go past the limit of three, and close() is
    // refused as well, so the operator can't avoid setting a password.
    y.MustChange = true;
    y.show();
    y.ePassword_Old->setText(QStringLiteral("bad"));
    for (int i = 0; i < 4; ++i)
        y.btnOKClick();
    y.close();
    EXPECT_TRUE(y.isVisible());
}

// Mode 1, the default, checks against the stored hash of ADMIN. Mode 2 checks an access code,
// which the AnalyzerCode setting replaces once it is written.
TEST(Login, PasswordPromptChecksAdminHashOrAccessCodeSetting)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    setPwd(QStringLiteral("ADMIN"), quickPasswordHash(QStringLiteral("adm")));

    TOnlyInputPWD_F one;
    EXPECT_EQ(one.Mode, 1);
    one.show();
    one.ePassword->setText(QStringLiteral("qoz"));
    one.btnOKClick();
    EXPECT_EQ(msgs.last(), QStringLiteral("密码不正确！"));
    EXPECT_FALSE(one.Passed);
    one.ePassword->setText(QStringLiteral("adm"));
    one.btnOKClick();
    EXPECT_TRUE(one.Passed);
    // The typed password is cleared from the field after it has been accepted.
    EXPECT_TRUE(one.ePassword->text().isEmpty());

    TOnlyInputPWD_F two;
    two.Mode = 2;
    two.ePassword->setText(QStringLiteral("qoz"));
    two.btnOKClick();
    EXPECT_TRUE(two.Passed);

    TDBVarSetup::WriteAPara(QStringLiteral("LocalPara"), QStringLiteral("AnalyzerCode"), QStringLiteral("zz9"));
    // A new window for each case, because Passed is already true in the earlier ones and would
    // hide a refusal.
    TOnlyInputPWD_F three;
    three.Mode = 2;
    three.ePassword->setText(QStringLiteral("qoz"));
    three.btnOKClick();
    EXPECT_FALSE(three.Passed);
    three.ePassword->setText(QStringLiteral("zz9"));
    three.btnOKClick();
    EXPECT_TRUE(three.Passed);
}

TEST(Login, StartupWarningsRunInTheirOrder)
{
    using namespace hooks;
    // Lists the hooks in the order in which they must run. The same array is used to record them
    // and to build the expected result.
    HookBase* const order[] = {
        &reports::PrintStockWarning,       &reports::PrintExpiryWarning,    &shared::OpenClientVisitWarn,
        &shared::OpenQryClientEnd,         &shared::OpenQryClientBirth,     &shared::OpenQryUnSalable,
        &shared::OpenQryClientCertWarn,    &shared::OpenQryBillOutWarn,     &shared::OpenQryClientPermitWarn,
        &shared::OpenQryClientGSPWarn,     &shared::OpenQrySupplyCertWarn,  &shared::OpenQrySupplyPermitWarn,
        &shared::OpenQrySupplyImpowerWarn, &shared::OpenQrySupplyGSPWarn,   &shared::OpenCarFixQryWarn};
    QStringList ran;
    QList<std::function<void()>> putBack;
    // record() makes the hook write its call into the list and returns a function that undoes
    // this.
    for (HookBase* hook : order)
        putBack << hook->record(&ran);
    // The whole structure is saved, since the loop below overwrites fifteen switches that other
    // code shares.
    const TSysPara saved = SysPara;
    for (QString* sw : {&SysPara.ReVisitWarnOnLog, &SysPara.WarnClientEnd, &SysPara.WarnClientBirth, &SysPara.WarnUnSale,
                        &SysPara.ClientCertWarn, &SysPara.WarnGetDays, &SysPara.ClientPermitWarn,
                        &SysPara.ClientGSPWarn, &SysPara.SupplyCertWarn, &SysPara.SupplyPermitWarn,
                        &SysPara.SupplyImpowerWarn, &SysPara.SupplyGSPWarn, &SysPara.CarCareWarn,
                        &SysPara.AutoWarn, &SysPara.AutoValidDateWarn})
        *sw = QStringLiteral("Y");
    // One switch is off, to prove that its hook is skipped and the others keep their order: 15
    // hooks, 14 expected calls.
    SysPara.WarnUnSale = QStringLiteral("N");
    {
        ScratchServices services;
        Tlog_F::RunStartupWarnings();
    }
    SysPara = saved;
    // The hooks point to the local list, so they must be put back before it goes out of scope.
    for (const auto& restore : putBack)
        restore();
    QStringList expected;
    for (HookBase* hook : order)
        if (hook != &shared::OpenQryUnSalable)
            expected << hook->name();
    // The two reports are recorded with their arguments.
    for (QString& call : ran)
        call = call.section(QLatin1Char('('), 0, 0);
    // Comparing whole lists checks order, missing calls and repeated calls at once. Arguments were
    // cut off at the first '(' to leave the bare name.
    EXPECT_EQ(ran, expected);
}

// The operator picker "..." and "连接设置" belong to modules of their own: until those are
// installed, each button says so.
TEST(Login, ButtonsOfMissingModulesSaySo)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    // If a module had set either hook, the click would go to that module instead of giving the
    // message, so the test stops here.
    ASSERT_FALSE(hooks::shared::PickOperator.isSet());
    ASSERT_FALSE(hooks::admin::ShowServerLink.isSet());
    Tlog_F log;
    // Drops whatever building the window may have reported, so the list holds just the two clicks,
    // in their order.
    msgs.clear();
    log.eOperator_IDBtn->click();
    log.btnSetServer->click();
    EXPECT_EQ(msgs.texts(), QStringList({QStringLiteral("操作员：此窗口所属的模块尚未安装。"),
                                         QStringLiteral("服务器连接设置：此窗口所属的模块尚未安装。")}));
}

}  // namespace PRADOMI_TEST_FILE
