/*
 * Lets a client workstation try a database server and keep its name when the connection opens.
 * btnOKClick() closes the running session, puts the typed name into Setup, opens the session again
 * and saves the name only after that worked. Setup.ConnState, cleared before the attempt, selects
 * the advice shown on failure. The remaining buttons give help text for the back-end in use or
 * start the SQL Server client tool, and ShowServerLink() runs the whole as a modal window.
 */
#include "admin/tserverlink_f.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/commands.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/msghost.h"
#include "core/outside.h"
#include "core/setup.h"
#include "core/tdbvar_setup.h"
#include "core/tmvars.h"
#include "core/tmvars_files.h"
#include "core/tmvars_msg.h"

namespace admin {

// Only the second remedy depends on the back-end: it names port 3050 for Firebird and 1433 for SQL
// Server, their usual TCP ports. The third names this program by AppTitle().
QString ServerLinkHelp(bool firebird)
{
    return QStringLiteral("首先：要能ping通服务器的IP地址。\r\n注：服务器的IP地址必须是固定不变的，不能设置为“自动获得IP地址”的方式。\r\n")
           + QStringLiteral("服务器连接不上的解决办法：") + QStringLiteral("\r\n") + QStringLiteral("方案1：关闭服务器上的控制面板->window防火墙")
           + QStringLiteral("\r\n")
           + (firebird ? QStringLiteral("方案2：设置服务器上的window防火墙->例外->添加端口->名称：zlq 端口号：3050 协议：TCP")
                       : QStringLiteral("方案2：设置服务器上的window防火墙->例外->添加端口->名称：zlq 端口号：1433 协议：TCP"))
           + QStringLiteral("\r\n") + QStringLiteral("方案3：设置服务器上的window防火墙->例外->添加程序->浏览->选择") + AppTitle()
           + QStringLiteral("\r\n");
}

TServerLink_F::TServerLink_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TServerLink_F"));
    setWindowTitle(QStringLiteral("服务器连接设置"));
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("服务器IP地址"), this));
    eDBServerName = new QLineEdit(this);
    eDBServerName->setObjectName(QStringLiteral("eDBServerName"));
    row->addWidget(eDBServerName);
    top->addLayout(row);
    // These are plain char literals, hence the explicit fromUtf8() for the Chinese text.
    for (const char* note : {"注：只有客户端才进行此设置，如本机是服务器请不要设置！", "服务器建议安装：Win2000/2003/2008/2012Server",
                             "服务器IP必须为手工设置，不能为自动获得IP地址的方式"})
        top->addWidget(new QLabel(QString::fromUtf8(note), this));
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // In a QDialog a push button is an auto default one unless told otherwise. Enter in the
        // server box already calls btnOKClick() through returnPressed; an auto default button
        // would be pressed by the same key as well.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnOK = button("btnOK", QStringLiteral("确定&O"));
    QPushButton* btnCancel = button("btnCancel", QStringLiteral("取消&C"));
    btnTool = button("btnTool", QStringLiteral("配置工具"));
    QPushButton* btnHelp = button("btnHelp", QStringLiteral("连接不上的解决办法&H"));
    top->addLayout(buttons);
    // Firebird needs no client configuration tool: the button does not exist there.
    if (Setup.isFirebird()) {
        // Deleting the widget also takes it out of the button row. The pointer is then null, so
        // code using btnTool has to test it first.
        delete btnTool;
        btnTool = nullptr;
    } else {
        connect(btnTool, &QPushButton::clicked, this, &TServerLink_F::RunSqlClientConfig);
    }
    connect(btnOK, &QPushButton::clicked, this, &TServerLink_F::btnOKClick);
    connect(eDBServerName, &QLineEdit::returnPressed, this, &TServerLink_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, &TServerLink_F::btnHelpClick);
}

void TServerLink_F::btnOKClick()
{
    const QString typed = eDBServerName->text();
    // Blanks alone count as empty. The test stands before the session is closed, so an empty box
    // leaves the present connection alone.
    if (typed.trimmed().isEmpty()) {
        eDBServerName->setFocus();
        TMVarsMsg::ShowInfo(QStringLiteral("服务器名称不能为空！"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The old session is closed while Setup still names its server. ConnState is cleared before
    // the new attempt, so that the test further down doesn't act on a value left from an earlier
    // one.
    MVars->CloseDatabaseSession();
    Setup.ServerName = typed;
    Setup.ConnState.clear();
    MVars->OpenDatabaseSession(Setup.DBName);
    QApplication::restoreOverrideCursor();
    // The order matters: SaveServerName() runs only when the connection is open, so a name that
    // can't be reached is not saved.
    if (MVars->Connection().isOpen() && TDBVarSetup::SaveServerName()) {
        if (!Setup.isFirebird()) {
            TMVarsMsg::ShowInfo(QStringLiteral("服务器连接设置成功！"));
            accept();
            return;
        }
        TMVarsMsg::ShowInfo(QStringLiteral("服务器连接设置成功,需要重新启动，请点击确定"));
        accept();
        outside()->restartProgram();
        return;
    }
    // Reached when opening or saving failed. Any state but "DS" gets the short general message;
    // "DS" sends the user back to the name with the longer advice. Both ways leave the window open
    // for another try.
    if (Setup.ConnState != QLatin1String("DS")) {
        TMVarsMsg::ShowError(QStringLiteral("配置失败！请检查网络是否畅通以及连接协议或服务器别名设置是否正确。"));
        return;
    }
    eDBServerName->setFocus();
    TMVarsMsg::ShowInfo(QStringLiteral("请重新输入服务器名称，或者点击配置工具按钮来配置网络协议和服务器别名。\r\n"
                                       "一般情况下，网络协议要启用TCP/IP，服务器别名的网络库选择TCP/IP，连接参数的服务器名称中输入服务器的IP地址。\r\n"
                                       "如还不通，可试试其他的协议如：Multiprotocol、Named Pipes等。\r\n\r\n"
                                       "注：如客户端有win98/XP Home版的计算机，数据库服务器中的本地用户和组的guest权限需要打开！\r\n\r\n"
                                       "注：所有连通的前提是局域网必须是连通的，即通过网上邻居能访问服务器！"));
}

void TServerLink_F::btnHelpClick() { TMVarsMsg::ShowHelp(ServerLinkHelp(Setup.isFirebird())); }

void TServerLink_F::RunSqlClientConfig()
{
    // Each refusal or an empty file choice ends the method with nothing started.
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要使用SQL配置工具吗？\r\n注：此工具一般使用于SQL服务可以正常启动，但无法连接服务器的情况。"))
        != IDYES)
        return;
    // The path is joined without a separator, so Setup.SysPath has to end in one.
    QString tool = Setup.SysPath + QStringLiteral("cliconfg.exe");
    if (!QFileInfo::exists(tool)) {
        if (TMVarsMsg::AskYesNo(tool + QStringLiteral(" 文件丢失，要自己查找吗？")) != IDYES)
            return;
        tool = ChooseFile(false, QStringLiteral("exe文件(*.exe)|*.exe"), TMVarsFiles::GetWinDir());
        if (tool.isEmpty())
            return;
    }
    outside()->openDocument(tool);
}

void ShowServerLink(QWidget* parent)
{
    // The window lives on the stack, so runModal() must not return before it is closed.
    TServerLink_F w(parent);
    FormRegistry::runModal(&w);
}

} // namespace admin
