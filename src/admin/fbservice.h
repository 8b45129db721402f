#pragma once
// Backup and restore of a Firebird database through the engine's service manager (the services
// API of the client library): in this process's own engine when the database is embedded, through
// the server's service manager otherwise. A backup read this way is one consistent snapshot, taken
// while the program and others keep working; the database file itself is never copied.

#include <QString>

namespace admin::fbservice {

struct Target {
    QString server;    // "" for the embedded engine, else "host" or "host/port"
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

// Writes a backup of database (a file path as the engine sees it, or an alias) to file.
// False with the engine's text in error.
bool backup(const Target& t, const QString& database, const QString& file, QString& error);
// Restores the backup file into a new database file (which must not exist). False with the
// engine's text in error; a half-made file is then removed by the caller.
bool restore(const Target& t, const QString& file, const QString& database, QString& error);

}  // namespace admin::fbservice
