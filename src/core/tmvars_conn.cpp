#include "core/tmvars.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <ibase.h>

#include "core/dbopener.h"
#include "core/dbtransaction.h"
#include "core/fbnative.h"
#include "core/gbk.h"
#include "core/globals.h"
#include "core/setup.h"
#include "core/tdbvar_setup.h"
#include "core/termsignals.h"
#include "core/tinputpwd_f.h"
#include "core/tsqllang.h"
#include "core/upgrade/upgraderun.h"

namespace {

const QString kConnName = QStringLiteral("main");
const QString kFbDefaultPassword = QStringLiteral("ribbonfog");
const QString kSqlDefaultFallback = QStringLiteral("pudro");

// The two masks of the password file: one for the bytes in odd positions, one for the even.
// Below 0x20, so printable text stays printable and never turns into a line break.
constexpr char kMaskOdd = 0x17;
constexpr char kMaskEven = 0x09;

QString statusText(const ISC_STATUS* status)
{
    QString text;
    const ISC_STATUS* p = status;
    char buf[1024];
    while (fb_interpret(buf, sizeof buf, &p) > 0) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::fromUtf8(buf);
    }
    return text;
}

// (Re)creates the program's connection for the given driver; a connection of another driver is
// dropped first.
QSqlDatabase connectionFor(const QString& driver)
{
    if (QSqlDatabase::contains(kConnName)) {
        fbnative::forget(kConnName);  // statements kept prepared go before their attachment
        {
            QSqlDatabase db = QSqlDatabase::database(kConnName, false);
            if (db.driverName() == driver) {
                db.close();
                return db;
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(kConnName);
    }
    return QSqlDatabase::addDatabase(driver, kConnName);
}

class OdbcOpener : public IDbOpener {
public:
    bool open(const QString& connectString, QString& error) override
    {
        QSqlDatabase db = connectionFor(QStringLiteral("QODBC"));
        db.setDatabaseName(connectString);
        if (db.open())
            return true;
        error = sqlErrorText(db.lastError());
        return false;
    }
    bool askAdminPassword(bool& quit) override
    {
        TInputPwd_F dlg;
        dlg.Mode = QLatin1Char('S');
        dlg.exec();
        quit = dlg.QuitChosen;
        return dlg.Passed;
    }
    bool verifyAdmin(const QString& server, const QString& password, QString& error) override
    {
        const QString name = QStringLiteral("sa-check");
        bool ok;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
            db.setDatabaseName(mssqlConnectString(server, QStringLiteral("master"), QStringLiteral("sa"), password));
            ok = db.open();
            if (!ok)
                error = sqlErrorText(db.lastError());
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }
};

OdbcOpener g_odbcOpener;
IDbOpener* g_opener = nullptr;

}  // namespace

IDbOpener* dbOpener() { return g_opener ? g_opener : &g_odbcOpener; }

IDbOpener* setDbOpener(IDbOpener* opener)
{
    IDbOpener* previous = g_opener;
    g_opener = opener;
    return previous;
}

QString odbcValue(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString mssqlConnectString(const QString& server, const QString& database, const QString& user,
                           const QString& password)
{
    // FreeTDS knows no "(local)": it is this computer.
    const QString host = server.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral("127.0.0.1")
                             : server;
    return QStringLiteral("DRIVER={FreeTDS};SERVER=") + odbcValue(host) + QStringLiteral(";DATABASE=")
           + odbcValue(database) + QStringLiteral(";UID=") + odbcValue(user) + QStringLiteral(";PWD=")
           + odbcValue(password) + QStringLiteral(";TDS_Version=7.3;ClientCharset=UTF-8;");
}

QSqlDatabase TMVarsSql::Connection() { return QSqlDatabase::database(kConnName, false); }

QString TMVars::FbPassword()
{
    QString v = DBVar ? TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("FbPassword"), kFbDefaultPassword)
                      : QString();
    return v.isEmpty() ? kFbDefaultPassword : v;
}

QString TMVars::SqlFallbackPassword()
{
    QString v = DBVar ? TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("SqlFallbackPwd"), kSqlDefaultFallback)
                      : QString();
    return v.isEmpty() ? kSqlDefaultFallback : v;
}

bool TMVars::IsEmbeddedServerName(const QString& server)
{
    const QString s = server.trimmed();
    return s.isEmpty() || s == QLatin1String("127.0.0.1") || s.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
           || s.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0;
}

QString TMVars::EmbeddedDbFile(const QString& dbName)
{
    QString base = Setup.AppPath;
    if (base.isEmpty())
        base = QFileInfo(ProgramPath()).absolutePath() + QLatin1Char('/');
    return base + QStringLiteral("Data/") + dbName + QStringLiteral(".fdb");
}

bool TMVars::CreateFbDatabase(const QString& name, const QString& user, const QString& password, QString* error)
{
    const auto lit = [](const QString& v) { return quoteSqlLiteral(v, true); };
    QString sql = QStringLiteral("CREATE DATABASE ") + lit(name) + QStringLiteral(" USER ") + lit(user);
    if (!password.isEmpty())
        sql += QStringLiteral(" PASSWORD ") + lit(password);
    // Firebird 3's largest page: a save of many lines dirties fewer pages, and with forced writes
    // every dirty page is one synchronous write at commit.
    sql += QStringLiteral(" PAGE_SIZE 16384 DEFAULT CHARACTER SET UTF8");
    const QByteArray text = sql.toUtf8();

    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, text.constData(), 3, nullptr)) {
        if (error)
            *error = statusText(status);
        return false;
    }
    ISC_STATUS_ARRAY detach = {};
    isc_detach_database(detach, &db);
    return true;
}

// An attach that sets the mode, then lets go: the engine keeps it in the file's header page.
bool TMVars::SetFbForcedWrites(const QString& name, bool on, QString* error)
{
    const QByteArray file = QFile::encodeName(name);
    const QByteArray user("SYSDBA");
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    dpb.append(char(isc_dpb_user_name)).append(char(user.size())).append(user);
    dpb.append(char(isc_dpb_force_write)).append(char(1)).append(char(on ? 1 : 0));
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    if (isc_attach_database(status, 0, file.constData(), &db, static_cast<short>(dpb.size()), dpb.constData())) {
        if (error)
            *error = statusText(status);
        return false;
    }
    ReclaimTerminationSignals();
    ISC_STATUS_ARRAY detach = {};
    isc_detach_database(detach, &db);
    return true;
}

bool TMVars::SyncFile(const QString& name, QString* error)
{
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (!ok && error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    if (fd >= 0)
        ::close(fd);
    return ok;
}

bool TMVars::StartDatabaseService(const QString& server, const QString& user, const QString& password)
{
    // The embedded engine needs no service, a server elsewhere is not ours to start, and a SQL
    // Server service on this computer is started by the system.
    Q_UNUSED(server);
    Q_UNUSED(user);
    Q_UNUSED(password);
    return true;
}

void TMVars::CloseDatabaseSession()
{
    if (QSqlDatabase::contains(kConnName)) {
        fbnative::forget(kConnName);
        {
            QSqlDatabase db = QSqlDatabase::database(kConnName, false);
            if (db.isOpen()) {
                db.rollback();  // nothing half-done survives a disconnect
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(kConnName);
    }
}

namespace {

// The server's text, led by a plain explanation for the failures a user can act on.
QString fbOpenFailureText(const QString& error)
{
    if (error.contains(QLatin1String("Database already opened with engine instance"), Qt::CaseInsensitive)
        || (error.contains(QLatin1String("lock"), Qt::CaseInsensitive)
            && error.contains(QLatin1String("I/O error"), Qt::CaseInsensitive)))
        return QStringLiteral("数据库正在被其他程序使用，请先关闭使用该数据库的程序后再试！\n") + error;
    if (error.contains(QLatin1String("not a valid database"), Qt::CaseInsensitive)
        || error.contains(QLatin1String("unsupported on-disk structure"), Qt::CaseInsensitive)
        || error.contains(QLatin1String("database file appears corrupt"), Qt::CaseInsensitive))
        return QStringLiteral("数据库文件已损坏或不是有效的数据库文件！\n") + error;
    return error;
}

// True when the database holds no table or view of its own (nor, so, a structure version): what
// CREATE DATABASE leaves. Unknown counts as holding some.
bool holdsNoTables(QSqlDatabase db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select count(*) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"))
        || !q.next())
        return false;
    const bool none = q.value(0).toLongLong() == 0;
    q.finish();
    return none;
}

QString editionCode() { return Setup.ExeName.isEmpty() ? TMVars::GetExeBaseName() : Setup.ExeName; }

bool openFirebird(const QString& name, const QString& password, QString* error)
{
    QSqlDatabase db = connectionFor(QStringLiteral("QIBASE"));
    db.setDatabaseName(name);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setPassword(password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    const bool opened = db.open();
    // The client library's first attach puts its own SIGTERM/SIGINT handlers in place.
    ReclaimTerminationSignals();
    if (opened)
        return true;
    *error = sqlErrorText(db.lastError());
    return false;
}

// Makes a new embedded database with the base schema. It is laid under a temporary name next to
// the real one and takes the real name only once its base schema committed: a start killed
// half-way leaves the temporary file, which the next start replaces, never a half-laid database
// under the real name. The temporary file is laid without forced writes (its many small commits
// each wait for the disk otherwise), which is safe for the same reason: it is thrown away unless
// laid whole. Forced writes are on again before it takes the real name. The program's connection
// is left closed.
bool createEmbeddedDatabase(const QString& name, QString* error)
{
    const QString folder = QFileInfo(name).absolutePath();
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        *error = QStringLiteral("无法创建数据文件夹：") + folder;
        return false;
    }
    const QString temp = name + QStringLiteral(".new");
    if (QFileInfo::exists(temp) && !QFile::remove(temp)) {
        *error = QStringLiteral("无法删除临时文件：") + temp;
        return false;
    }
    if (!TMVars::CreateFbDatabase(temp, QStringLiteral("SYSDBA"), QString(), error)) {
        QFile::remove(temp);
        return false;
    }
    bool laid = TMVars::SetFbForcedWrites(temp, false, error) && openFirebird(temp, QString(), error);
    if (laid) {
        QSqlDatabase db = QSqlDatabase::database(kConnName, false);
        laid = upgrade::CreateBaseSchema(db, schema::Dialect::Firebird, editionCode(), error);
        db.close();  // the engine lets go of the file before it is renamed
    }
    // Set back to forced writes and flushed whole before the real name is given.
    laid = laid && TMVars::SetFbForcedWrites(temp, true, error) && TMVars::SyncFile(temp, error);
    if (laid && std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(name).constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        laid = false;
    }
    if (!laid)
        QFile::remove(temp);
    return laid;
}

}  // namespace

void TMVars::OpenDatabaseSession(const QString& dbName)
{
    QuitRequested = false;
    DatabaseCreated = false;

    if (!Setup.isFirebird()) {
        // SQL Server: the stored password, then the fallback, then the empty one.
        IDbOpener* opener = dbOpener();
        Setup.DBPwd = ReadDbPassword(QStringLiteral("kes.dll"));
        auto attempt = [&](QString& error) {
            return opener->open(mssqlConnectString(Setup.ServerName, dbName, Setup.DBUser, Setup.DBPwd), error);
        };
        QString error;
        if (attempt(error))
            return;
        Setup.DBPwd = SqlFallbackPassword();
        if (attempt(error))
            return;
        Setup.DBPwd.clear();
        if (attempt(error)) {
            SaveDbPassword(QString());
            return;
        }
        if (error.toLower().contains(QLatin1String(" user 'sa'"))) {
            bool quit = false;
            if (opener->askAdminPassword(quit)) {
                if (!attempt(error))
                    ShowError(error);
            } else if (quit) {
                QuitRequested = true;
            }
            return;
        }
        Setup.ConnState = QStringLiteral("DS");
        if (!IsLocalServer()) {
            ShowWarning(QStringLiteral("服务器没有启动或者局域网中断！?请保证在服务器上正常运行本软件，同时连通局域网后再试！?")
                        + error);
            QuitRequested = true;
        } else {
            ShowWarning(QStringLiteral("数据库服务器已破坏（建议重新安装，然后恢复数据库）！?") + error);
        }
        return;
    }

    // Firebird: the embedded file on this computer, or a server's database as "server:database".
    if (IsEmbeddedServerName(Setup.ServerName)) {
        const QString name = EmbeddedDbFile(dbName);
        if (QFileInfo::exists(name)) {
            if (!ConnectFirebird(name) || !holdsNoTables(Connection()))
                return;
            // A bare file (CREATE DATABASE and nothing laid) is made anew; it must be closed to be
            // replaced.
            Connection().close();
        }
        QString error;
        if (!createEmbeddedDatabase(name, &error)) {
            Setup.ConnState = QStringLiteral("SVR");
            ShowError(QStringLiteral("创建数据库文件失败：") + name + QLatin1Char('\n') + error);
            return;
        }
        DatabaseCreated = ConnectFirebird(name);
        return;
    }
    const QString name = Setup.ServerName + QLatin1Char(':') + dbName;
    if (!ConnectFirebird(name) || !holdsNoTables(Connection()))
        return;
    // The client cannot rename a file on the server: a bare database gets the base schema in place.
    QString error;
    if (!upgrade::CreateBaseSchema(Connection(), schema::Dialect::Firebird, editionCode(), &error)) {
        Connection().close();
        Setup.ConnState = QStringLiteral("SVR");
        ShowError(QStringLiteral("创建数据库失败：") + name + QLatin1Char('\n') + error);
        return;
    }
    DatabaseCreated = true;
}

bool TMVars::ConnectFirebird(const QString& name)
{
    QString error;
    if (openFirebird(name, FbPassword(), &error))
        return true;
    Setup.ConnState = QStringLiteral("SVR");
    ShowError(fbOpenFailureText(error));
    return false;
}

QString TMVars::ScrambleText(const QString& text)
{
    // Per UTF-16 unit; for the ASCII passwords of the file this is the byte scramble itself.
    QString out = text;
    for (int i = 0; i < out.size(); ++i) {
        const char16_t mask = (i % 2 == 0) ? char16_t(kMaskOdd) : char16_t(kMaskEven);
        out[i] = QChar(char16_t(out.at(i).unicode() ^ mask));
    }
    return out;
}

QByteArray TMVars::ScrambleBytes(const QByteArray& bytes)
{
    QByteArray out = bytes;
    for (int i = 0; i < out.size(); ++i)
        out[i] = char(out.at(i) ^ ((i % 2 == 0) ? kMaskOdd : kMaskEven));
    return out;
}

QString TMVars::ReadDbPassword(const QString& fileName)
{
    const QString path = QFileInfo(fileName).isAbsolute() ? fileName : Setup.AppPath + fileName;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray line = f.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return gbk::decode(ScrambleBytes(line));
}

void TMVars::SaveDbPassword(const QString& password)
{
    const QString path = Setup.AppPath + QStringLiteral("kes.dll");
    QFile::remove(path);
    QFile f(path);
    // Readable by its owner only, before anything is written into it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(ScrambleBytes(gbk::encode(password)) + "\r\n");
}
