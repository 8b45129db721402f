// The server connection window (reached through the private Firebird server) and the drawer
// password prompt.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "admin/tserverlink_f.h"
#include "admin_fixture.h"
#include "core/hooks/admin.h"
#include "core/inifile.h"
#include "core/password.h"
#include "core/tinputpwd_f.h"
#include "support/formdriver.h"

namespace PRADOMI_TEST_FILE {

namespace {

QString connectionFile() { return ::Setup.AppPath + ::Setup.ExeName + QStringLiteral(".ini"); }

QString storedServer() { return IniFile(connectionFile()).readString(QStringLiteral("Connect"), QStringLiteral("DS")); }

// The window with a name typed and OK pressed.
void typeAndConfirm(const QString& name)
{
    admin::TServerLink_F w;
    w.show();
    FormDriver d(&w);
    d.type(QStringLiteral("eDBServerName"), name);
    d.click(QStringLiteral("btnOK"));
}

}  // namespace

// The window's buttons and help texts; a name of blanks refused with the focus on the box.
TEST(ServerLink, BlanksHelpAndTool)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    EXPECT_TRUE(admin::ServerLinkHelp(true).contains(QStringLiteral("端口号：3050")));
    EXPECT_TRUE(admin::ServerLinkHelp(false).contains(QStringLiteral("端口号：1433")));
    admin::TServerLink_F w;
    w.show();
    w.activateWindow();
    FormDriver d(&w);
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("btnTool")), nullptr);
    ASSERT_TRUE(d.type(QStringLiteral("eDBServerName"), QStringLiteral("   ")));
    ASSERT_TRUE(d.click(QStringLiteral("btnOK")));
    EXPECT_EQ(a.msgs.texts(), QStringList({"服务器名称不能为空！"}));
    EXPECT_EQ(QApplication::focusWidget(), w.eDBServerName);
    EXPECT_TRUE(MVars->Connection().isOpen());
    ASSERT_TRUE(d.click(QStringLiteral("btnHelp")));
    EXPECT_EQ(a.msgs.last(), admin::ServerLinkHelp(true));
    EXPECT_TRUE(hooks::admin::ShowServerLink.isSet());
}

// A reachable server (the private one, by its address) is written into the connection file and the
// program starts again; an unreachable one says "配置失败！..." and leaves the file alone.
TEST(ServerLink, TheServerIsTriedThenStored)
{
    AdminDb a(true);
    ASSERT_TRUE(a.ok()) << a.error;
    const QString server = ::Setup.ServerName;
    {
        IniFile ini(connectionFile());
        ini.writeString(QStringLiteral("Connect"), QStringLiteral("DS"), QStringLiteral("old-server"));
        ASSERT_TRUE(ini.save());
    }
    typeAndConfirm(QStringLiteral("127.0.0.1/1"));
    EXPECT_EQ(a.msgs.last(), QStringLiteral("配置失败！请检查网络是否畅通以及连接协议或服务器别名设置是否正确。"));
    EXPECT_EQ(storedServer(), QStringLiteral("old-server"));
    EXPECT_EQ(a.outside.restarts, 0);

    a.msgs.clear();
    typeAndConfirm(server);
    EXPECT_EQ(a.msgs.texts(), QStringList({"服务器连接设置成功,需要重新启动，请点击确定"}));
    EXPECT_EQ(storedServer(), server);
    EXPECT_EQ(a.outside.restarts, 1);
    EXPECT_TRUE(MVars->Connection().isOpen());
}

// The drawer password: checked against its hash, a wrong one refused with the focus back and the
// drawer kept shut, an empty one accepted when none is stored, cancel keeping it shut.
TEST(DrawerPassword, CheckedAgainstTheStoredHash)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    struct Case {
        const char* stored;  // plain text, hashed before it is stored
        const char* typed;   // nullptr: cancel
        bool opens;
    };
    const QList<Case> cases{
        {"8642", "8642", true}, {"8642", "864", false}, {"8642", "", false},
        {"", "", true},         {"", "x", false},        {"8642", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + "/" + (c.typed ? c.typed : "cancel"));
        SysPara.PosB_DWP = *c.stored ? password::hash(QString::fromLatin1(c.stored)) : QString();
        a.msgs.clear();
        TInputPwd_F dlg;
        dlg.Mode = QLatin1Char('C');
        dlg.ResultFlag = true;
        dlg.show();
        dlg.activateWindow();
        FormDriver d(&dlg);
        if (!c.typed) {
            ASSERT_TRUE(d.click(QStringLiteral("btnCancel")));
        } else {
            ASSERT_TRUE(d.type(QStringLiteral("ePwd"), QString::fromLatin1(c.typed)));
            ASSERT_TRUE(d.click(QStringLiteral("btnOK")));
        }
        EXPECT_EQ(!dlg.ResultFlag, c.opens);
        if (c.typed && !c.opens) {
            EXPECT_EQ(a.msgs.texts(), QStringList({"密码错误"}));
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), d.find<QLineEdit>(QStringLiteral("ePwd")));
        } else {
            EXPECT_FALSE(dlg.isVisible());
        }
    }
}

}  // namespace PRADOMI_TEST_FILE
