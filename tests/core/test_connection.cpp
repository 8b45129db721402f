// Which database the program opens, how it fails, and the SQL Server password chain (as text).
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QTcpServer>

#include <sys/stat.h>

#include "core/dbopener.h"
#include "core/globals.h"
#include "core/setup.h"
#include "core/tdm_f.h"
#include "core/tinputpwd_f.h"
#include "core/tmvars.h"
#include "support/firebirdserver.h"
#include "support/programfolder.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Reads through the program's own connection. A failed statement and an empty result both come
// back as an empty string, so a comparison with a non-empty value also proves that the statement
// ran. The trim drops the blanks Firebird pads CHAR columns with.
QString firstValue(const QString& sql)
{
    QSqlQuery q(MVars->Connection());
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0).toString().trimmed();
}

// Two TDM_F objects run one after the other on the same folder: the first has to create the file,
// the second has to find it. The table Kept is the mark that links them.
TEST(Connection, TheEmbeddedFileIsCreatedOnceThenOpened)
{
    TempProgramFolder folder;
    ScriptedMessages msgs;
    const QString file = folder.dataPath() + QStringLiteral("pradomi.fdb");
    ASSERT_FALSE(QFile::exists(file));
    {
        // Building TDM_F does the whole opening, so folder and message script must exist before it
        // and outlive it.
        TDM_F dm;
        ASSERT_TRUE(MVars->Connection().isOpen()) << qPrintable(msgs.last());
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_EQ(firstValue(QStringLiteral("select rdb$character_set_name from rdb$database")), QStringLiteral("UTF8"));
        // Laid without them, the file takes its real name with forced writes on.
        EXPECT_EQ(firstValue(QStringLiteral("select mon$forced_writes from mon$database")), QStringLiteral("1"));
        EXPECT_TRUE(::Setup.ConnState.isEmpty());
        EXPECT_NE(::Setup.ClientFlag, QLatin1Char('Y'));
        EXPECT_TRUE(AppTitle().endsWith(QStringLiteral(" v8.0.0 F "))) << qPrintable(AppTitle());
        EXPECT_TRUE(MVars->ExecSql(QStringLiteral("create table Kept (a integer)")));
    }
    // Leaving the block has to take the named connection out of Qt's registry, so that the second
    // TDM_F starts from nothing.
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("main")));
    {
        TDM_F dm;
        ASSERT_TRUE(MVars->Connection().isOpen());
        // The count "0" shows the table survived. Had the file been laid again, the select would
        // fail and firstValue would give an empty string instead.
        EXPECT_EQ(firstValue(QStringLiteral("select count(*) from Kept")), QStringLiteral("0"));
    }
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST(Connection, EmbeddedFailuresEndInAMessage)
{
    struct Case {
        const char* name;
        std::function<void(TempProgramFolder&)> prepare;
        QString expected;
    };
    // 20 characters 800 times make 16000 bytes, so the file is there and not empty, but holds no
    // database header.
    const QByteArray garbage = QByteArray("this is no database ").repeated(800);
    const Case cases[] = {
        {"damaged file", [&](TempProgramFolder& f) { f.writeBytes(QStringLiteral("Data/pradomi.fdb"), garbage); },
         QStringLiteral("数据库文件已损坏或不是有效的数据库文件！")},
        {"data folder not writable",
         [](TempProgramFolder& f) {
             // rmdir removes the folder only while it is empty. A plain file then takes its name,
             // which blocks creation even for an account that ignores permission bits.
             QDir(f.path()).rmdir(QStringLiteral("Data"));
             f.writeBytes(QStringLiteral("Data"), "a file where the data folder should be");
         },
         QStringLiteral("创建数据库文件失败：")},
    };
    for (const Case& c : cases) {
        TempProgramFolder folder;
        ScriptedMessages msgs;
        c.prepare(folder);
        TDM_F dm;
        EXPECT_FALSE(MVars->Connection().isOpen()) << c.name;
        EXPECT_EQ(::Setup.ConnState, QStringLiteral("SVR")) << c.name;
        // An assertion that stops the test, because the next lines read the last box and need one
        // to be there. Exactly one also means that a failure is not reported twice.
        ASSERT_EQ(msgs.shown.size(), 1) << c.name;
        EXPECT_EQ(msgs.shown.last().kind, MsgKind::Error);
        // Only the start is compared, as details of the failure may follow the fixed wording.
        EXPECT_TRUE(msgs.last().startsWith(c.expected)) << c.name << ": " << qPrintable(msgs.last());
    }
    // The damaged file is left as it was.
    TempProgramFolder folder;
    ScriptedMessages msgs;
    folder.writeBytes(QStringLiteral("Data/pradomi.fdb"), garbage);
    { TDM_F dm; }
    EXPECT_EQ(folder.readBytes(QStringLiteral("Data/pradomi.fdb")), garbage);
}

TEST(Connection, AFileInUseByAnotherProgramIsReportedAsInUse)
{
    TempProgramFolder folder;
    ScriptedMessages msgs;
    const QString file = folder.dataPath() + QStringLiteral("pradomi.fdb");
    QString error;
    // The database is created beforehand and is valid, so the failure below comes from the other
    // holder and not from a missing or damaged file.
    ASSERT_TRUE(TMVars::CreateFbDatabase(file, QStringLiteral("SYSDBA"), QString(), &error)) << qPrintable(error);

    // Another program holds the file open through its own embedded engine.
    QProcess other;
    other.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), file});
    ASSERT_TRUE(other.waitForStarted(10000));
    // A started process has not necessarily attached yet. The answer to this query proves that it
    // has, and isql keeps the attachment while its input stays open.
    other.write("select 'attached' from rdb$database;\n");
    QByteArray out;
    // Output may arrive in pieces, so it is gathered until the word appears or ten seconds pass
    // without anything new.
    while (!out.contains("attached") && other.waitForReadyRead(10000))
        out += other.readAllStandardOutput();
    ASSERT_TRUE(out.contains("attached")) << out.constData() << other.readAllStandardError().constData();

    {
        TDM_F dm;
        EXPECT_FALSE(MVars->Connection().isOpen());
        EXPECT_EQ(::Setup.ConnState, QStringLiteral("SVR"));
        EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("数据库正在被其他程序使用"))) << qPrintable(msgs.last());
    }
    // The end of input makes isql leave and let go of the file before the folder goes out of
    // scope.
    other.closeWriteChannel();
    other.waitForFinished(10000);
}

TEST(Connection, ServerFailuresShowTheServerText)
{
    FirebirdServer* server = FirebirdServer::shared();
    if (!server)
        FAIL() << "private Firebird server: " << FirebirdServer::failure().toStdString();
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QString closedPort = QStringLiteral("127.0.0.1/%1").arg(probe.serverPort());
    probe.close();

    struct Case { QString server, dbName, expected; };
    // The first server answers but lacks the file, so its text names the file; at the second
    // nothing answers, so the text names the host.
    const Case cases[] = {
        {server->serverName(), QStringLiteral("/nonexistent/folder/none.fdb"), QStringLiteral("none.fdb")},
        {closedPort, QStringLiteral("/x/y.fdb"), QStringLiteral("127.0.0.1")},
    };
    for (const Case& c : cases) {
        TempProgramFolder::Options o;
        o.server = c.server;
        o.dbName = c.dbName;
        TempProgramFolder folder(o);
        // The section is added behind what the folder already wrote in the ini, and before TDM_F
        // is built, so the setting is there when the connection is tried.
        folder.writeBytes(QStringLiteral("APara.ini"), folder.readBytes(QStringLiteral("APara.ini"))
                                                           + "[LocalPara]\r\nFbPassword=testpw\r\n");
        ScriptedMessages msgs;
        TDM_F dm;
        EXPECT_FALSE(MVars->Connection().isOpen());
        EXPECT_EQ(::Setup.ConnState, QStringLiteral("SVR"));
        ASSERT_EQ(msgs.shown.size(), 1);
        EXPECT_TRUE(msgs.last().contains(c.expected)) << qPrintable(msgs.last());
        // Nothing was created for a server database.
        EXPECT_FALSE(QFile::exists(c.dbName));
    }
}

// Without entries in the ini both getters give built-in values. After the entries are written the
// same MVars returns the new ones, so neither value may be kept from the first call.
TEST(Connection, SecretsAreSettingsWithTheOldDefaults)
{
    TempProgramFolder folder;
    ScriptedMessages msgs;
    TDM_F dm;
    EXPECT_EQ(MVars->FbPassword(), QStringLiteral("ribbonfog"));
    EXPECT_EQ(MVars->SqlFallbackPassword(), QStringLiteral("pudro"));
    folder.writeBytes(QStringLiteral("APara.ini"), folder.readBytes(QStringLiteral("APara.ini"))
                                                       + "[LocalPara]\r\nFbPassword=other\r\nSqlFallbackPwd=p2\r\n");
    EXPECT_EQ(MVars->FbPassword(), QStringLiteral("other"));
    EXPECT_EQ(MVars->SqlFallbackPassword(), QStringLiteral("p2"));
}

// Despite its extension kes.dll is a text file holding the scrambled password and a line end.
// ScrambleText is its own inverse, so one function serves for writing and reading, and an empty
// text stays empty.
TEST(Connection, ThePasswordFile)
{
    EXPECT_EQ(TMVars::ScrambleText(QString()), QString());
    for (const QString& s : {QStringLiteral("sa"), QStringLiteral("p;w}d='x"), QStringLiteral("口令abc")}) {
        EXPECT_NE(TMVars::ScrambleText(s), s);
        EXPECT_EQ(TMVars::ScrambleText(TMVars::ScrambleText(s)), s);
    }
    TempProgramFolder folder;
    ScriptedMessages msgs;
    TDM_F dm;
    // A file that does not exist yet reads as an empty password, without an error.
    EXPECT_EQ(MVars->ReadDbPassword(QStringLiteral("kes.dll")), QString());
    MVars->SaveDbPassword(QStringLiteral("秘密;pw"));
    const QString path = folder.file(QStringLiteral("kes.dll"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const QByteArray bytes = folder.readBytes(QStringLiteral("kes.dll"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains("pw"));
    EXPECT_EQ(MVars->ReadDbPassword(QStringLiteral("kes.dll")), QStringLiteral("秘密;pw"));
    // A bare name is looked up in the program folder, while a full path is taken as it is; both
    // reach the same file.
    EXPECT_EQ(MVars->ReadDbPassword(path), QStringLiteral("秘密;pw"));
    MVars->SaveDbPassword(QString());
    // Saving an empty password still writes the file, with nothing but the line end.
    EXPECT_EQ(folder.readBytes(QStringLiteral("kes.dll")), QByteArray("\r\n"));
}

// Each value stands in braces, so a semicolon inside it cannot start a new keyword. A closing
// brace within a value is doubled: x}y;{z becomes {x}}y;{z}. The server name (local) turns into
// 127.0.0.1.
TEST(Connection, SqlServerConnectionStringEscapesEveryValue)
{
    struct Row { QString server, db, user, pwd, expected; };
    const Row rows[] = {
        {"(local)", "pradomi", "sa", "",
         "DRIVER={FreeTDS};SERVER={127.0.0.1};DATABASE={pradomi};UID={sa};PWD={};TDS_Version=7.3;ClientCharset=UTF-8;"},
        {"srv\\inst", "db", "sa", "a;DATABASE=master",
         "DRIVER={FreeTDS};SERVER={srv\\inst};DATABASE={db};UID={sa};PWD={a;DATABASE=master};TDS_Version=7.3;ClientCharset=UTF-8;"},
        {"h", "d", "sa", "x}y;{z",
         "DRIVER={FreeTDS};SERVER={h};DATABASE={d};UID={sa};PWD={x}}y;{z};TDS_Version=7.3;ClientCharset=UTF-8;"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(mssqlConnectString(r.server, r.db, r.user, r.pwd), r.expected);
}

// Answers connection attempts from a script of results; records the passwords tried.
class FakeOpener : public IDbOpener {
public:
    // Installs itself as the program's opener and puts the former one back on destruction, so it
    // must be declared before the TDM_F that is to use it.
    FakeOpener() : m_previous(setDbOpener(this)) {}
    ~FakeOpener() override { setDbOpener(m_previous); }
    QStringList results;  // per attempt: "ok" or the error text
    QStringList passwords;
    bool dialogPasses = false;
    QString dialogPassword;
    int dialogs = 0;

    bool open(const QString& cs, QString& error) override
    {
        // Cuts the password out of the connection string. In PWD={stored}; the value starts 5
        // places after the P and the closing brace is at 11, so 11 - 5 gives 6 characters. This
        // holds for passwords without a closing brace.
        const int at = int(cs.indexOf(QLatin1String("PWD={")));
        const int end = int(cs.indexOf(QLatin1String("};"), at));
        passwords << cs.mid(at + 5, end - at - 5);
        // An attempt beyond the script fails with a text of its own, so a chain that tries too
        // often shows up in the password list.
        const QString r = results.isEmpty() ? QStringLiteral("no answer") : results.takeFirst();
        if (r == QLatin1String("ok"))
            return true;
        error = r;
        return false;
    }
    // Plays the dialog without a window. Passing leaves the password in Setup and in kes.dll, as
    // the real dialog does; refusing asks the program to quit.
    bool askAdminPassword(bool& quit) override
    {
        ++dialogs;
        quit = !dialogPasses;
        if (dialogPasses) {
            ::Setup.DBPwd = dialogPassword;
            MVars->SaveDbPassword(dialogPassword);
        }
        return dialogPasses;
    }
    bool verifyAdmin(const QString&, const QString& password, QString& error) override
    {
        if (password == QLatin1String("right"))
            return true;
        error = QStringLiteral("Login failed for user 'sa'.");
        return false;
    }

private:
    IDbOpener* m_previous;
};

// The passwords are tried in a fixed order: the stored one, the fallback setting, an empty one.
// The dialog comes only when the last failure is a refused login; an unreachable server ends in a
// message instead, and the program quits only if that server is remote.
TEST(Connection, SqlServerPasswordChain)
{
    const QString loginFailed = QStringLiteral("[FreeTDS][SQL Server]Login failed for user 'sa'.");
    const QString noServer = QStringLiteral("[FreeTDS][SQL Server]Unable to connect to data source");
    struct Case {
        const char* name;
        QString server;
        QStringList results;
        bool dialogPasses;
        QStringList passwords;   // tried in this order
        QString kesAfter;        // "-" when kes.dll must stay as it was
        QString connState;
        bool quit;
        QString message;         // start of the one box shown, empty for none
    };
    const Case cases[] = {
        {"stored password", "(local)", {"ok"}, false, {"stored"}, "-", "", false, ""},
        {"fallback", "(local)", {loginFailed, "ok"}, false, {"stored", "pudro"}, "-", "", false, ""},
        {"empty password", "(local)", {loginFailed, loginFailed, "ok"}, false, {"stored", "pudro", ""}, "", "", false, ""},
        {"dialog", "(local)", {loginFailed, loginFailed, loginFailed, "ok"}, true, {"stored", "pudro", "", "typed"}, "typed", "", false, ""},
        {"dialog, then a failure", "(local)", {loginFailed, loginFailed, loginFailed, "gone"}, true,
         {"stored", "pudro", "", "typed"}, "typed", "", false, "gone"},
        {"dialog refused", "(local)", {loginFailed, loginFailed, loginFailed}, false, {"stored", "pudro", ""}, "-", "", true, ""},
        {"local server broken", "(local)", {noServer, noServer, noServer}, false, {"stored", "pudro", ""}, "-", "DS", false,
         "数据库服务器已破坏（建议重新安装，然后恢复数据库）！?"},
        {"remote server unreachable", "dbhost", {noServer, noServer, noServer}, false, {"stored", "pudro", ""}, "-", "DS", true,
         "服务器没有启动或者局域网中断！?请保证在服务器上正常运行本软件，同时连通局域网后再试！?"},
    };
    for (const Case& c : cases) {
        TempProgramFolder::Options o;
        o.dbType = QStringLiteral("SQL");
        o.server = c.server;
        TempProgramFolder folder(o);
        ScriptedMessages msgs;
        FakeOpener opener;
        opener.results = c.results;
        opener.dialogPasses = c.dialogPasses;
        opener.dialogPassword = QStringLiteral("typed");
        {
            // kes.dll as the installer left it.
            ::Setup.AppPath = folder.path();
            // A short-lived TMVars writes the file first, because building TDM_F already runs the
            // chain. AppPath has to be set before it, since it decides where the file goes.
            TMVars writer;
            writer.SaveDbPassword(QStringLiteral("stored"));
        }
        const QByteArray kesBefore = folder.readBytes(QStringLiteral("kes.dll"));
        TDM_F dm;
        EXPECT_EQ(opener.passwords, c.passwords) << c.name;
        // A dash means the bytes must not have changed, while an empty string means the file was
        // rewritten with an empty password.
        if (c.kesAfter == QLatin1String("-"))
            EXPECT_EQ(folder.readBytes(QStringLiteral("kes.dll")), kesBefore) << c.name;
        else
            EXPECT_EQ(MVars->ReadDbPassword(QStringLiteral("kes.dll")), c.kesAfter) << c.name;
        EXPECT_EQ(::Setup.ConnState, c.connState) << c.name;
        EXPECT_EQ(dm.terminateRequested(), c.quit) << c.name;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgs.shown.isEmpty()) << c.name << qPrintable(msgs.last());
        } else {
            ASSERT_EQ(msgs.shown.size(), 1) << c.name;
            EXPECT_TRUE(msgs.last().startsWith(c.message)) << c.name << qPrintable(msgs.last());
        }
        // No password reaches a box.
        for (const ShownMessage& m : msgs.shown)
            EXPECT_FALSE(m.text.contains(QStringLiteral("stored")) || m.text.contains(QStringLiteral("pudro")));
    }
}

TEST(Connection, AdministratorPasswordDialog)
{
    TempProgramFolder folder;
    ScriptedMessages msgs;
    // Here only its verifyAdmin matters: it accepts a single password, so the OK button can be
    // tried both ways without a server.
    FakeOpener opener;
    TDM_F dm;
    TInputPwd_F dlg;
    // The field is found by its object name; after a rename findChild returns null, which the next
    // line catches.
    auto* pwd = dlg.findChild<QLineEdit*>(QStringLiteral("ePwd"));
    ASSERT_NE(pwd, nullptr);
    pwd->setText(QStringLiteral("wrong"));
    dlg.btnOKClick();
    EXPECT_FALSE(dlg.Passed);
    EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("密码不正确")));
    pwd->setText(QStringLiteral("right"));
    dlg.btnOKClick();
    EXPECT_TRUE(dlg.Passed);
    EXPECT_EQ(::Setup.DBPwd, QStringLiteral("right"));
    EXPECT_EQ(MVars->ReadDbPassword(QStringLiteral("kes.dll")), QStringLiteral("right"));

    TInputPwd_F refused;
    // The answer is laid down before the click, because the handler asks its question and needs
    // the reply within the same call.
    msgs.answer(IDNO);
    refused.btnCancelClick();
    EXPECT_FALSE(refused.QuitChosen);
    EXPECT_EQ(msgs.last(), QStringLiteral("系统尚未登录，确实要退出吗？"));
    msgs.answer(IDYES);
    refused.btnCancelClick();
    EXPECT_TRUE(refused.QuitChosen);
}

TEST(Connection, TheSqlLogLivesInTheDataFolderWithoutPasswords)
{
    TestDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    ::Setup.DBPwd = QStringLiteral("Top$ecret");
    // The batch has to fail, as this test follows what a failure writes to the log and shows in
    // the box.
    EXPECT_FALSE(MVars->ExecSqlTran(QStringLiteral(
        "insert into sOperator (ID, Name, Pwd) values ('01', '张三', 'hunter2'); update sOperator set Pwd = 'hunter3';"
        "update X set Note = 'Top$ecret';")));
    EXPECT_EQ(TMVars::SqlLogPath(), db.folder().path() + QStringLiteral("Data/sql.txt"));
    QString log;
    ASSERT_TRUE(TMVars::ReadTextFile(TMVars::SqlLogPath(), log));
    // Every quoted value of the insert is masked, the harmless ID and name included, while table
    // and column names stay readable.
    EXPECT_TRUE(log.contains(QStringLiteral("insert into sOperator (ID, Name, Pwd) values ('***', '***', '***')"))) << qPrintable(log);
    for (const char* secret : {"hunter2", "hunter3", "Top$ecret"})
        EXPECT_FALSE(log.contains(QLatin1String(secret)) || msgs.last().contains(QLatin1String(secret))) << secret;
    // The doubled brace belongs to the value, which ends only at the single one after x. Stopping
    // at the first brace followed by a semicolon would leave x} in the text.
    EXPECT_EQ(MVars->RedactSecrets(QStringLiteral("DRIVER={FreeTDS};PWD={a;b}};x};UID=sa")),
              QStringLiteral("DRIVER={FreeTDS};PWD=***;UID=sa"));
    ::Setup.DBPwd.clear();

    // A timeout is recognised by its text, and the box then shows plain advice in place of the
    // driver's words.
    MVars->LogSqlError(QStringLiteral("select 1"), QStringLiteral(" 查询超时"));
    EXPECT_EQ(msgs.last(), QStringLiteral("操作超时！数据量大或计算机速度慢"));
}

}  // namespace

}  // namespace PRADOMI_TEST_FILE
