#pragma once
// Backup and restore of the whole database, and the shrinking of SQL Server's transaction log.
// On Firebird both go through the engine's service manager (admin/fbservice.h); a restore is made
// into a new file beside the database, which replaces the database only when it is complete and
// reads whole. Through a server the database is shut to every attachment for the whole restore.

#include <QString>
#include <functional>

namespace admin {

// TDBVar.BackupDatabase: true when the backup was written. With messages the user is told, and
// only a backup that was written is recorded as the last manual one.
bool BackupDatabase(const QString& path, bool withMessages);
// TDBVar.RestoreDatabase: true when SQL Server restored the file. On Firebird a completed restore
// closes every connection, puts the new file in place and restarts the program; the result is
// false, and the program ends. A file that cannot be restored whole is refused with what was wrong
// and the database as it was.
bool RestoreDatabase(const QString& path, bool withMessages);
// Tests: called during a Firebird restore once the database is shut to others (through a server),
// before the chosen file is read. An empty function removes it.
void SetRestoreHook(std::function<void()> hook);
// TDBVar.ShrinkLogMS: SQL Server only.
void ShrinkLogMS();

// The database file the engine has open (as the server sees it); empty when unknown.
QString FbDatabaseFile();

// The SQL Server statements, built as text.
QString MssqlBackupSql(const QString& dbName, const QString& path);
QString MssqlRestoreSql(const QString& dbName, const QString& path);
QString MssqlShrinkLogScript(const QString& dbName);
// The box a failed SQL Server restore shows: true for a warning, false for an error; text set.
bool MssqlRestoreFailure(const QString& error, QString& text);

// The files of the last manual backup in the program folder.
QString LastBakDateFile();
QString LastBakPathFile();

}  // namespace admin
