#pragma once
// The login window's database repair on this platform: the native client needs no driver
// registration or library copies, so the repair checks the database file and its alias on the
// Firebird server, and stops and starts the server through the commands configured for it.

#include <QString>

class QWidget;

namespace admin {

// TMVars.CheckFbDataFile, on the server's alias file in serverDir.
void CheckFbDataFile(const QString& serverDir);
// The configured commands ("APara.ini" [LocalPara] FbStopCommand / FbStartCommand); nothing runs
// for the embedded engine. False after the failure was shown.
bool StopFbService();
bool StartFbService();
// Tlog_F's "系统修复" and "配置工具". The alias file is the one in [LocalPara] FbServerDir, else the
// server's own.
void RepairDatabase(QWidget* login);
void ConfigTool(QWidget* login);

}  // namespace admin
