#pragma once
// A full-schema database (embedded, or through the private server) with scripted message boxes,
// a recording seam for outside programs and the backup folder in the program folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

#include "core/globals.h"
#include "core/tdbvar.h"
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
