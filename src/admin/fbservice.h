#pragma once
// Backup and restore of a Firebird database through the engine's service manager (the services
// API of the client library): in this process's own engine when the database is embedded, through
// the server's service manager otherwise. A backup read this way is one consistent snapshot, taken
// while the program and others keep working; the database file itself is never copied.
//
// What reads a file from outside (a restore, the validation of a database copy) runs, for an
// embedded database, in a process of its own (the engine's gbak and gfix) with no terminal and
// nothing to read: gbak at the end of a cut backup asks for the next volume on the terminal, and
// a damaged file must not take this program down with it.

#include <QString>
#include <QStringList>

#include "core/fbservices.h"

namespace admin::fbservice {

using Target = fbservices::Target;

// Writes a backup of database (a file path as the engine sees it, or an alias) to file.
// False with the engine's text in error.
bool backup(const Target& t, const QString& database, const QString& file, QString& error);
// Restores the backup file into a new database file (which must not exist). False with the
// engine's text in error; a half-made file is then removed by the caller. An embedded database is
// left with forced writes on and written through to the disk.
bool restore(const Target& t, const QString& file, const QString& database, QString& error);
// Reads every page of a database that no one has open (gfix -v -full). False with the engine's
// report in error when a page is missing or damaged; warnings alone pass.
bool validate(const Target& t, const QString& database, QString& error);
// The engine's report of a validation: true when it names no error.
bool validationPassed(bool ran, const QString& report);

// Through a server: closes database to new attachments and waits up to waitSeconds for the open
// ones to end. False (and the database stays online) when some are still open then.
bool shutDown(const Target& t, const QString& database, int waitSeconds, QString& error);
// Through a server: lets attachments in again; true also when the database was not shut down.
bool bringOnline(const Target& t, const QString& database, QString& error);

// The engine's command-line tool (gbak, gfix) run to its end in a session of its own, with no
// terminal and its input at end of file; its output, standard and error, in output. False when it
// could not start or ended with a failure.
bool runTool(const QString& tool, const QStringList& arguments, QString& output);
// True when the tool is installed.
bool toolFound(const QString& tool);

}  // namespace admin::fbservice
