#pragma once
// TMVars: the shared services object (one instance, MVars). One class, its methods spread over
// files by area; each section below names the file that implements it.

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_lunar.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"

class TMVars : public QObject,
               public TMVarsMsg,
               public TMVarsSql,
               public TMVarsFormat,
               public TMVarsPinyin,
               public TMVarsFiles,
               public TMVarsLunar,
               public TMVarsForms,
               public TMVarsGrid {
    Q_OBJECT
public:
    // tmvars.cpp: defaults of the local settings, and of the fields of the bases (static: one run
    // has one set; a new TMVars starts them afresh).
    explicit TMVars(QObject* owner = nullptr);
    ~TMVars() override;

    // The areas that logic files use live in static bases with light headers of their own:
    // message boxes (core/tmvars_msg.h), SQL execution (core/tmvars_sql.h), formatting and parsing
    // (core/tmvars_format.h), pinyin initials (core/tmvars_pinyin.h), setting files, paths and
    // text utilities (core/tmvars_files.h), the lunar calendar (core/tmvars_lunar.h), what the
    // windows share: their bookkeeping fields, form look and focus, print preview
    // (core/tmvars_forms.h), line and data grids (core/tmvars_grid.h).

    // ---- local settings (tmvars.cpp) ----
    void SetDataFileExts();

    // ---- database connection (tmvars_conn.cpp) ----
    // Set when a connection failure asked the program to end (server unreachable, quit chosen).
    bool QuitRequested = false;
    bool StartDatabaseService(const QString& server, const QString& user, const QString& password);
    // Connects for the active back-end; the caller then tests Connection().isOpen(). A Firebird
    // database that is missing, or holds no table yet, is made new with the base schema.
    void OpenDatabaseSession(const QString& dbName);
    // Set by OpenDatabaseSession when it made the database new: no other computer has used it.
    bool DatabaseCreated = false;
    // Opens the program's connection on a Firebird database ("file" or "server:database") as it
    // is; a failure is shown and leaves ConnState "SVR".
    bool ConnectFirebird(const QString& name);
    // Closes the connection and forgets it.
    void CloseDatabaseSession();
    static QString ScrambleText(const QString& text);
    static QByteArray ScrambleBytes(const QByteArray& bytes);
    QString ReadDbPassword(const QString& fileName);
    void SaveDbPassword(const QString& password);
    // The embedded database file of a database name: <program folder>/Data/<name>.fdb.
    static QString EmbeddedDbFile(const QString& dbName);
    // True for the server names that mean the embedded database on this computer.
    static bool IsEmbeddedServerName(const QString& server);
    // Creates a Firebird database (UTF8) through the client API; name is a path or "host:path".
    static bool CreateFbDatabase(const QString& name, const QString& user, const QString& password,
                                 QString* error);
    // Turns forced writes (each page written to the disk at once) of a Firebird database file that
    // nothing else has open on or off; false with the engine's text in error (when given).
    static bool SetFbForcedWrites(const QString& name, bool on, QString* error = nullptr);
    // Waits until what was written to the file so far is on the disk; false with the reason.
    static bool SyncFile(const QString& name, QString* error = nullptr);
    // Built-in secrets, now settings ("APara.ini" [LocalPara] FbPassword / SqlFallbackPwd).
    static QString FbPassword();
    static QString SqlFallbackPassword();
};
