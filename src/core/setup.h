#pragma once

#include <QChar>
#include <QString>

// The local set-up of this run: back-end, connection, folders, edition.
struct TrSetup {
    QString DBType;        // "FB" = Firebird, anything else = SQL Server
    QString ServerName;
    QString DBName;
    QString LocalIP;
    QString AppPath;       // program folder, with trailing separator
    QString SysPath;       // where grid layouts and the skin live (a folder under the data folder here)
    QChar OSFlag;          // 'N' on every platform we run on
    QString RootPath;      // parent of the program folder, with trailing separator
    bool SkinFlag = false;
    QString DBUser;
    QString DBPwd;
    QString ComputerName;
    QString ExeName;       // edition code, case as found
    QString ConnState;     // "", "SVR" or "DS"
    QString MainTitle;
    QString VersionNo;
    QChar ClientFlag;
    QString BakPath;
    QString AutoBakPath;
    QString BackBmp;
    QString BackBmpLink;

    bool isFirebird() const { return DBType == QLatin1String("FB"); }
};

extern TrSetup Setup;
