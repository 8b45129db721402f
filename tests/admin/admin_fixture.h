#pragma once
// A full-schema database (embedded, or through the private server) with scripted message boxes,
// a recording seam for outside programs and the backup folder in the program folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

#include "admin/backup.h"
#include "core/globals.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tmvars.h"
#include "core/tsyspara.h"
#include "support/firebirdserver.h"
#include "support/recordingoutside.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

class AdminDb {
public:
    explicit AdminDb(bool throughServer = false)
    {
        if (throughServer) {
            FirebirdServer* server = FirebirdServer::shared();
            if (!server) {
                error = "private Firebird server: " + FirebirdServer::failure().toStdString();
                return;
            }
            db = std::make_unique<SchemaDatabase>(QStringLiteral("pradomi"), server);
        } else {
            db = std::make_unique<SchemaDatabase>();
        }
        if (!db->ok()) {
            error = db->error().toStdString();
            return;
        }
        MVars->SetDataFileExts();
        Setup.BakPath = db->folder().file(QStringLiteral("Data/1-zlq"));
        QDir().mkpath(Setup.BakPath);
        Setup.AutoBakPath = Setup.BakPath;
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
    }
    bool ok() const { return error.empty(); }

    // Reconnects the program as it would start again.
    bool reconnect()
    {
        const QString name = TMVars::IsEmbeddedServerName(Setup.ServerName)
                                 ? db->dbFile()
                                 : Setup.ServerName + QLatin1Char(':') + Setup.DBName;
        return MVars->ConnectFirebird(name);
    }

    std::unique_ptr<SchemaDatabase> db;
    std::string error;
    ScriptedMessages msgs;
    RecordingOutside outside;
    RecordingShell shell;
};

// A second connection of this program on the same database.
inline QSqlDatabase otherConnection(const QString& name)
{
    QSqlDatabase other = QSqlDatabase::cloneDatabase(MVars->Connection(), name);
    other.open();
    return other;
}

// The tests' own table; restores must bring it back or leave it as it was.
inline const char* const kDocTable =
    "create table TDoc (ID integer not null primary key, Amt double precision, Note varchar(40))";

// The tests' own table holding one row (ID 1, the given note).
inline bool docTableWithRow(const QString& note)
{
    return MVars->ExecSql(QString::fromLatin1(kDocTable))
           && MVars->ExecSql(QStringLiteral("insert into TDoc (ID, Note) values (1, '%1')").arg(note));
}

inline QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A backup of the database as name in the backup folder; its bytes, empty when it failed.
inline QByteArray backupBytes(const QString& name)
{
    const QString file = Setup.BakPath + QLatin1Char('/') + name;
    return admin::BackupDatabase(file, false) ? readAll(file) : QByteArray();
}

// A file offered to a restore that must be refused with its message.
struct RefusedFile {
    const char* name;
    QByteArray bytes;
    QString message;
};

// Offers the file to a restore: refused with its message, the program not started again, its
// connection open and the database as it was (the one row of TDoc). Call through
// ASSERT_NO_FATAL_FAILURE.
inline void expectRefused(AdminDb& a, const RefusedFile& f)
{
    const QString file = Setup.BakPath + QStringLiteral("/bad.datf");
    ASSERT_TRUE(writeAll(file, f.bytes));
    a.msgs.clear();
    EXPECT_FALSE(admin::RestoreDatabase(file, true));
    EXPECT_EQ(a.msgs.last(), f.message);
    EXPECT_EQ(a.outside.restarts, 0);
    ASSERT_TRUE(MVars->Connection().isOpen());
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from TDoc")), 1);
}

// Files left beside the database (a new file not put in place).
inline QStringList besideDatabase(const AdminDb& a)
{
    const QFileInfo fi(a.db->dbFile());
    return QDir(fi.absolutePath()).entryList({fi.fileName() + QStringLiteral(".*")}, QDir::Files);
}

// How the program's own connection reaches a database file.
struct ConnectionParams {
    QString database, user, password, options;

    static ConnectionParams of(const QSqlDatabase& db)
    {
        return {db.databaseName(), db.userName(), db.password(), db.connectOptions()};
    }
    ConnectionParams forFile(const QString& file) const
    {
        ConnectionParams p = *this;
        const bool embedded = TMVars::IsEmbeddedServerName(Setup.ServerName);
        p.database = embedded ? file : Setup.ServerName + QLatin1Char(':') + file;
        return p;
    }
    QSqlDatabase add(const QString& name) const
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        c.setDatabaseName(database);
        c.setUserName(user);
        c.setPassword(password);
        c.setConnectOptions(options);
        return c;
    }
};

// The first column of the first row of sql on its own attachment; -1 when it fails.
inline long long numberIn(const ConnectionParams& p, const QString& sql)
{
    long long n = -1;
    {
        QSqlDatabase c = p.add(QStringLiteral("numbers_in"));
        if (c.open()) {
            QSqlQuery q(c);
            if (q.exec(sql) && q.next())
                n = q.value(0).toLongLong();
            q.finish();
            c.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("numbers_in"));
    return n;
}
