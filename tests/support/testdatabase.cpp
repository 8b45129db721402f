#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <ibase.h>

#include "core/globals.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "support/firebirdserver.h"
#include "support/scriptedmessages.h"

namespace {

QTemporaryDir& templateDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/fbtemplates-XXXXXX"));
    return dir;
}

QHash<QString, QString>& templates()
{
    static QHash<QString, QString> t;
    return t;
}

QHash<QString, QString>& templateFailures()
{
    static QHash<QString, QString> f;
    return f;
}

// Test databases need not survive a power cut: without forced writes a commit costs no fsync.
bool disableForcedWrites(const QString& file, QString& error)
{
    const QByteArray name = file.toUtf8();
    const char user[] = "SYSDBA";
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    dpb.append(char(isc_dpb_user_name)).append(char(sizeof user - 1)).append(user, sizeof user - 1);
    dpb.append(char(isc_dpb_force_write)).append(char(1)).append(char(0));
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    if (isc_attach_database(status, 0, name.constData(), &db, short(dpb.size()), dpb.constData())) {
        char buf[512];
        const ISC_STATUS* p = status;
        fb_interpret(buf, sizeof buf, &p);
        error = QString::fromUtf8(buf);
        return false;
    }
    isc_detach_database(status, &db);
    return true;
}

}  // namespace

QString TestDatabase::templateFile(const Options& o, QString& error)
{
    if (templates().contains(o.kind))
        return templates().value(o.kind);
    if (templateFailures().contains(o.kind)) {
        error = templateFailures().value(o.kind);
        return {};
    }
    const QString file = templateDir().path() + QLatin1Char('/') + o.kind + QStringLiteral(".fdb");
    if (o.kind == QLatin1String("empty")) {
        if (!TMVars::CreateFbDatabase(file, QStringLiteral("SYSDBA"), QString(), &error)
            || !disableForcedWrites(file, error)) {
            templateFailures().insert(o.kind, error);
            return {};
        }
    } else {
        if (!o.build) {
            error = QStringLiteral("no builder for the test database kind ") + o.kind;
            return {};
        }
        {
            TestDatabase work;  // a copy of the empty template, connected
            if (!work.ok())
                error = work.error();
            else if (!o.build(error) && error.isEmpty())
                error = QStringLiteral("building ") + o.kind + QStringLiteral(" failed");
            MVars->CloseDatabaseSession();
            if (error.isEmpty() && !QFile::copy(work.dbFile(), file))
                error = QStringLiteral("cannot keep the template ") + file;
        }
        if (!error.isEmpty()) {
            templateFailures().insert(o.kind, error);
            return {};
        }
    }
    templates().insert(o.kind, file);
    return file;
}

TestDatabase::Options TestDatabase::scriptOptions(const QString& kind, const QString& script)
{
    Options o;
    o.kind = kind;
    o.build = [script](QString& error) {
        ScriptedMessages quiet;
        if (MVars->ExecScript(script))
            return true;
        error = quiet.last();
        return false;
    };
    return o;
}

TestDatabase::Options TestDatabase::statementsOptions(const QString& kind, std::function<QStringList()> statements)
{
    Options o;
    o.kind = kind;
    o.build = [statements = std::move(statements)](QString& error) {
        ScriptedMessages quiet;
        for (const QString& s : statements())
            if (!MVars->ExecSql(s)) {
                error = QStringLiteral("failed: ") + s + QStringLiteral(": ") + quiet.last();
                return false;
            }
        return true;
    };
    return o;
}

TestDatabase::TestDatabase() : TestDatabase(Options()) {}

TestDatabase::TestDatabase(const Options& o)
{
    TempProgramFolder::Options fo = o.folder;
    fo.dbType = QStringLiteral("FB");
    m_folder = std::make_unique<TempProgramFolder>(fo);

    const QString tmpl = o.join ? QString() : templateFile(o, m_error);
    if (!o.join && tmpl.isEmpty())
        return;

    if (!MVars) {
        m_ownsServices = true;
        MVars = new TMVars;
        DBVar = new TDBVar;
    }
    Setup.AppPath = m_folder->path();
    Setup.DBType = QStringLiteral("FB");
    Setup.DBUser.clear();
    Setup.DBPwd.clear();
    Setup.ConnState.clear();
    DBVar->SetSQLLang();

    QString dbName = fo.dbName;
    if (o.join) {
        m_dbFile = o.join->file;
    } else {
        m_dbFile = m_folder->dataPath() + fo.dbName + QStringLiteral(".fdb");
        QFile::remove(m_dbFile);
        if (!QFile::copy(tmpl, m_dbFile)) {
            m_error = QStringLiteral("cannot copy the template database to ") + m_dbFile;
            return;
        }
        QFile::setPermissions(m_dbFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    const QString serverName = o.join ? o.join->serverName : o.server ? o.server->serverName() : QString();
    if (!serverName.isEmpty()) {
        // The server opens the same file by its path; its SYSDBA password is a local setting.
        const QString password = o.join ? o.join->password : o.server->password();
        m_folder->writeBytes(QStringLiteral("APara.ini"),
                             m_folder->readBytes(QStringLiteral("APara.ini"))
                                 + QStringLiteral("[LocalPara]\r\nFbPassword=%1\r\n").arg(password).toUtf8());
        Setup.ServerName = serverName;
        dbName = m_dbFile;
    } else {
        Setup.ServerName = fo.server;
    }
    Setup.DBName = dbName;
    // Opened as it is: the program's start would lay the base schema on the empty kind.
    MVars->ConnectFirebird(serverName.isEmpty() ? m_dbFile : Setup.ServerName + QLatin1Char(':') + dbName);
    if (!MVars->Connection().isOpen())
        m_error = QStringLiteral("cannot connect to the test database ") + dbName;
}

TestDatabase::~TestDatabase()
{
    if (MVars)
        MVars->CloseDatabaseSession();
    if (m_ownsServices) {
        delete DBVar;
        DBVar = nullptr;
        delete MVars;
        MVars = nullptr;
    }
}

QSqlDatabase TestDatabase::db() const { return MVars ? MVars->Connection() : QSqlDatabase(); }

long long TestDatabase::number(const QString& sql) const
{
    QSqlQuery q(db());
    if (!q.exec(sql) || !q.next())
        return -1;
    const long long n = q.value(0).toLongLong();
    q.finish();
    return n;
}
