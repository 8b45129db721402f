#include "support/testdatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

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

// The core's schema texts, compiled in beside the core library rather than into it.
void addCoreResources(QCryptographicHash& stamp)
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/core"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString& name : files) {
        QFile f(name);
        if (f.open(QIODevice::ReadOnly)) {
            stamp.addData(name.toUtf8());
            stamp.addData(f.readAll());
        }
    }
}

// The name of a kind's template in the run's shared folder, or empty when the process runs alone.
// It holds the size and time of each program file that built it: the core and the test support
// (with the core's schema texts) for a kind of every program, this very program for a kind that a
// test file builds.
QString sharedTemplate(const TestDatabase::Options& o)
{
    const QString dir = qEnvironmentVariable("PRADOMI_TEMPLATE_DIR");
    if (dir.isEmpty())
        return {};
    const bool everyProgram = o.everyProgram || o.kind == QLatin1String("empty");
    const QStringList builtBy = everyProgram
        ? QStringList{QStringLiteral(PRADOMI_CORE_LIB), QStringLiteral(PRADOMI_SUPPORT_LIB)}
        : QStringList{QCoreApplication::applicationFilePath()};
    QCryptographicHash stamp(QCryptographicHash::Sha1);
    for (const QString& f : builtBy) {
        const QFileInfo fi(f);
        stamp.addData(f.toUtf8());
        stamp.addData(QByteArray::number(fi.size()) + ' ' + QByteArray::number(fi.lastModified().toMSecsSinceEpoch()));
    }
    if (everyProgram)
        addCoreResources(stamp);
    const QString owner = everyProgram ? QString() : QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QLatin1Char('-');
    return dir + QLatin1Char('/') + owner + o.kind + QLatin1Char('-') + QString::fromLatin1(stamp.result().toHex().left(12))
           + QStringLiteral(".fdb");
}

// Puts a built template where the other processes find it (whole or not at all), and drops the
// same kind's templates of earlier builds.
void publishTemplate(const QString& built, const QString& shared)
{
    const QString part = shared + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(built, part) || !QFile::rename(part, shared)) {
        QFile::remove(part);
        return;
    }
    const QFileInfo fi(shared);
    const QString name = fi.fileName();
    const QRegularExpression earlier(QLatin1Char('^') + QRegularExpression::escape(name.left(name.size() - 16))
                                     + QStringLiteral("[0-9a-f]{12}\\.fdb$"));
    for (const QString& other : fi.dir().entryList({QStringLiteral("*.fdb")}, QDir::Files))
        if (other != name && earlier.match(other).hasMatch())
            QFile::remove(fi.dir().filePath(other));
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
    const QString shared = sharedTemplate(o);
    std::unique_ptr<QLockFile> building;
    if (!shared.isEmpty()) {
        QDir().mkpath(QFileInfo(shared).path());
        building = std::make_unique<QLockFile>(shared + QStringLiteral(".lock"));
        // A build may take long; a lock whose process has died is taken over all the same.
        building->setStaleLockTime(0);
        if (!building->lock())
            building.reset();
    }
    const QString file = templateDir().path() + QLatin1Char('/') + o.kind + QStringLiteral(".fdb");
    // Taken as a copy of its own: a program of a later build drops the shared file.
    if (!shared.isEmpty() && QFile::exists(shared) && QFile::copy(shared, file)) {
        templates().insert(o.kind, file);
        return file;
    }
    if (o.kind == QLatin1String("empty")) {
        if (!TMVars::CreateFbDatabase(file, QStringLiteral("SYSDBA"), QString(), &error)
            || !TMVars::SetFbForcedWrites(file, false, &error)) {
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
    if (building && !QFile::exists(shared))
        publishTemplate(file, shared);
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
