/*
 * Rebuilds the embedded database by a backup and a restore into a second file, which is then
 * renamed over the first. Up to the close of the connection a failure only deletes the work files.
 * After it the connection is opened again whether or not the rename worked.
 */
#include "core/dbrebuild.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QDebug>

#include <cstdio>

#include "core/dbtransaction.h"
#include "core/fbnative.h"
#include "core/fbservices.h"
#include "core/globals.h"
#include "core/setup.h"
#include "core/tmvars.h"

namespace dbrebuild {
namespace {

// In this process's own engine: the file is embedded.
bool backupTo(const QString& database, const QString& file, QString& error)
{
    return fbservices::run({}, fbservices::backupAction(database, file), error);
}

bool restoreTo(const QString& file, const QString& database, QString& error)
{
    // The service call can succeed while the restore did not, so the engine's output lines are
    // checked as well.
    QStringList lines;
    return fbservices::run({}, fbservices::restoreAction(file, database), error, &lines)
        && fbservices::restoreFinished(lines, error);
}

}  // namespace

bool RebuildEmbedded(QString* error)
{
    QString why;
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        qWarning().noquote() << "database rebuild:" << reason;
        return false;
    };
    QSqlDatabase db = MVars->Connection();
    const QString path = db.databaseName();
    // The swap renames a local file, so a server name, a host name or a path that is no plain file
    // rules it out.
    if (!db.isOpen() || !TMVars::IsEmbeddedServerName(Setup.ServerName) || !db.hostName().isEmpty()
        || !QFileInfo(path).isFile())
        return fail(QStringLiteral("not an embedded database file"));
    // Another attachment would keep working on the old file after the swap: none may be open.
    const auto alone = [] {
        QString others;
        MVars->GetSqlValue(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0 "
                                          "and MON$ATTACHMENT_ID <> CURRENT_CONNECTION"),
                           others);
        // Only the text 0 passes; an empty answer counts as not alone.
        return others.trimmed() == QLatin1String("0");
    };
    if (!alone())
        return fail(QStringLiteral("another attachment is open"));
    const QString backup = path + QStringLiteral(".rebuild.fbk");
    const QString fresh = path + QStringLiteral(".rebuild.fdb");
    // Files left by an interrupted run would stand in the way of the new ones.
    QFile::remove(backup);
    QFile::remove(fresh);
    if (!backupTo(path, backup, why) || !restoreTo(backup, fresh, why)) {
        QFile::remove(backup);
        QFile::remove(fresh);
        return fail(why);
    }
    QFile::remove(backup);
    // Asked again, as someone may have attached during the backup and restore.
    if (!alone()) {
        QFile::remove(fresh);
        return fail(QStringLiteral("another attachment is open"));
    }
    QFile::setPermissions(fresh, QFile::permissions(path));
    // The new file replaces the old one in one step: whoever opens the name finds one whole file.
    fbnative::forget(db.connectionName());
    db.close();
    const bool moved = std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0;
    if (!moved)
        QFile::remove(fresh);
    // After a failed rename the old file is still in place and is opened again.
    if (!db.open())
        return fail(sqlErrorText(db.lastError()));
    return moved || fail(QStringLiteral("cannot replace ") + path);
}

}  // namespace dbrebuild
