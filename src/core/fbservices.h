#pragma once
// The engine's service manager (the services API of the client library): in this process's own
// engine when no server is named, through the server's service manager otherwise. One action
// (backup, restore, repair, properties) is started and run to its end.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fbservices {

struct Target {
    QString server;    // "" for the embedded engine, else "host" or "host/port"
    QString user = QStringLiteral("SYSDBA");
    QString password;
};

// Appends a text item to a service parameter block: a two-byte length when wide (action items),
// else one byte (attach items, cut to 255).
void addText(QByteArray& spb, char tag, const QByteArray& value, bool wide = true);
// Appends a four-byte number item.
void addNumber(QByteArray& spb, char tag, quint32 v);

// The backup of database to file, and the restore of file into a new database file.
QByteArray backupAction(const QString& database, const QString& file);
QByteArray restoreAction(const QString& file, const QString& database);
// True when the restore's verbose output shows it reached its last step; a backup cut short can
// end the restore without an error. Else false with the reason in error.
bool restoreFinished(const QStringList& lines, QString& error);

// Attaches to the service manager, starts the action and reads its output until the service has
// stopped, even when the start reports a failure: the engine may report one in parts, whole only
// at the end. False with the engine's text in error; the output lines in output when given.
bool run(const Target& t, const QByteArray& action, QString& error, QStringList* output = nullptr);

}  // namespace fbservices
