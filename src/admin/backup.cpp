#include "admin/backup.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

#include "admin/fbservice.h"
#include "core/dbtransaction.h"
#include "core/fbnative.h"
#include "core/globals.h"
#include "core/outside.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "core/tsqllang.h"
#include "core/upgrade/upgraderun.h"

namespace admin {
namespace {

fbservice::Target serviceTarget()
{
    fbservice::Target t;
    if (!TMVars::IsEmbeddedServerName(Setup.ServerName))
        t.server = Setup.ServerName.trimmed();
    t.password = MVars->FbPassword();
    return t;
}

QString nowText() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// A file name that is not in use beside target.
QString besideFile(const QString& target, const QString& tag)
{
    return target + QLatin1Char('.') + tag + QString::number(QDateTime::currentMSecsSinceEpoch());
}

bool fbBackup(const QString& path)
{
    const QString database = FbDatabaseFile();
    if (database.isEmpty())
        return false;
    // Written beside the chosen file first: a failed backup leaves the previous one as it was.
    const QString part = besideFile(path, QStringLiteral("part"));
    QString error;
    if (!fbservice::backup(serviceTarget(), database, part, error)) {
        QFile::remove(part);
        return false;
    }
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(part);
        return false;
    }
    return true;
}

bool execPlain(const QString& sql, QString& error)
{
    QSqlQuery q(MVars->Connection());
    if (q.exec(sql))
        return true;
    error = sqlErrorText(q.lastError());
    return false;
}

// True when file opens as a Firebird database through the program's engine or server.
bool opensAsDatabase(const QString& file)
{
    const QString name = QStringLiteral("admin_restore_check");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        const fbservice::Target t = serviceTarget();
        db.setDatabaseName(t.server.isEmpty() ? file : t.server + QLatin1Char(':') + file);
        db.setUserName(t.user);
        db.setPassword(t.password);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("select count(*) from rdb$relations")) && q.next();
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The backup made into a new database file; a plain database file (what copies of the database
// used to be) is taken as it is.
bool makeRestoredFile(const QString& backup, const QString& newFile)
{
    QString error;
    // A backup cut short can end the service without an error: the new database must open.
    if (fbservice::restore(serviceTarget(), backup, newFile, error) && opensAsDatabase(newFile))
        return true;
    QFile::remove(newFile);
    if (QFile::copy(backup, newFile)) {
        QFile(newFile).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        if (opensAsDatabase(newFile))
            return true;
    }
    QFile::remove(newFile);
    return false;
}

void closeAllConnections()
{
    for (const QString& name : QSqlDatabase::connectionNames()) {
        fbnative::forget(name);
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
}

bool fbOthersAttached()
{
    QString n;
    MVars->GetSqlValue(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> "
                                      "CURRENT_CONNECTION and MON$SYSTEM_FLAG = 0"),
                       n);
    return TMVars::SafeStrToInt(n) > 0;
}

bool fbRestore(const QString& path)
{
    DBVar->StepBusy(10);
    const QString target = FbDatabaseFile();
    const bool embedded = TMVars::IsEmbeddedServerName(Setup.ServerName);
    if (target.isEmpty() || (embedded && !QFileInfo::exists(target))) {
        DBVar->EndBusy();
        TMVars::ShowWarning(QStringLiteral("数据库目标路径不存在，请检查软件执行位置是否正确？"));
        return false;
    }
    if (!embedded && fbOthersAttached()) {
        DBVar->EndBusy();
        TMVars::ShowWarning(QStringLiteral("数据库正被使用，请先关闭连接数据库的程序！"));
        return false;
    }
    DBVar->StepBusy(10);
    const QString newFile = besideFile(target, QStringLiteral("new"));
    if (!QFileInfo::exists(path) || !makeRestoredFile(path, newFile)) {
        DBVar->EndBusy();
        TMVars::ShowWarning(QStringLiteral("操作失败！"));
        return false;
    }
    closeAllConnections();
    DBVar->EndBusy();
    if (std::rename(QFile::encodeName(newFile).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(newFile);
        TMVars::ShowWarning(QStringLiteral("操作失败！"));
    } else {
        const bool switched = !PrnInfor.ZtFileExt.isEmpty() && path.contains(QLatin1Char('.') + PrnInfor.ZtFileExt);
        TMVars::ShowInfo((switched ? QStringLiteral("切换成功，") : QStringLiteral("恢复成功，"))
                         + QStringLiteral("需要重新登录，请点击确定"));
    }
    // Every connection is closed: the program starts afresh on the database in place.
    outside()->restartProgram();
    return false;
}

bool mssqlRestore(const QString& path, bool withMessages)
{
    DBVar->StepBusy(10);
    QString error;
    execPlain(QStringLiteral(" use master "), error);
    DBVar->StepBusy(10);
    DBVar->StepBusy(10);
    if (!execPlain(MssqlRestoreSql(Setup.DBName, path), error)) {
        DBVar->EndBusy();
        QString text;
        if (MssqlRestoreFailure(error, text))
            TMVars::ShowWarning(text);
        else
            TMVars::ShowError(text);
        return false;
    }
    DBVar->StepBusy(20);
    if (!execPlain(QStringLiteral("use ") + Setup.DBName, error) || DBVar->CheckDbVersion()) {
        DBVar->EndBusy();
        return false;
    }
    DBVar->StepBusy(10);
    DBVar->LoadSysPara();
    const bool upgraded = upgrade::UpgradeSchema();
    DBVar->EndBusy();
    if (withMessages) {
        if (upgraded)
            TMVars::ShowInfo(QStringLiteral("恢复成功！"));
        else
            TMVars::ShowError(QStringLiteral("升级数据库结构出错，请运行系统菜单下升级数据库结构重试"));
    }
    return true;
}

}  // namespace

QString LastBakDateFile() { return Setup.AppPath + QStringLiteral("LastBakDate.emd"); }
QString LastBakPathFile() { return Setup.AppPath + QStringLiteral("LastBakPath.emd"); }

QString FbDatabaseFile()
{
    QString file;
    MVars->GetSqlValue(QStringLiteral("select MON$DATABASE_NAME from MON$DATABASE"), file);
    return file.trimmed();
}

QString MssqlBackupSql(const QString& dbName, const QString& path)
{
    return QStringLiteral("backup database ") + dbName + QStringLiteral(" to disk = ") + SQLLang.Quote(path)
           + QStringLiteral("  with init");
}

QString MssqlRestoreSql(const QString& dbName, const QString& path)
{
    return QStringLiteral("restore database ") + dbName + QStringLiteral(" from Disk = ") + SQLLang.Quote(path)
           + QStringLiteral(" with replace");
}

bool MssqlRestoreFailure(const QString& error, QString& text)
{
    if (error.contains(QLatin1String("Database in use")) || error.contains(QStringLiteral("使用"))) {
        text = QStringLiteral("数据库正被使用，请先关闭连接数据库的程序！");
        return true;
    }
    if (error.contains(QLatin1String("upgraddb.cpp:214")))
        text = QStringLiteral("数据库版本不一致，高版本的不能恢复到低版本当中！");
    else
        text = QStringLiteral("恢复失败！") + error;
    return false;
}

QString MssqlShrinkLogScript(const QString& dbName)
{
    // Fills and empties a work table until the log's active part wraps to its start, so that the
    // shrink can give the file back; at most ten minutes.
    const QString db = dbName;
    const QString name = SQLLang.Quote(db);
    return QStringLiteral(
               "USE %1\n"
               "SET NOCOUNT ON\n"
               "DECLARE @LogicalFileName sysname, @MaxMinutes INT, @NewSize INT\n"
               "SELECT @LogicalFileName = 'Velmora2_log', @MaxMinutes = 10, @NewSize = 1\n"
               "DECLARE @OriginalSize int\n"
               "SELECT @OriginalSize = size FROM sysfiles WHERE name = @LogicalFileName\n"
               "SELECT 'Original Size of ' + db_name() + ' LOG is ' + CONVERT(VARCHAR(30),@OriginalSize) + ' 8K pages or ' + "
               "CONVERT(VARCHAR(30),(@OriginalSize*8/1024)) + 'MB' FROM sysfiles WHERE name = @LogicalFileName\n"
               "CREATE TABLE DummyTrans (DummyColumn char (8000) not null)\n"
               "DECLARE @Counter INT, @StartTime DATETIME, @TruncLog VARCHAR(255)\n"
               "SELECT @StartTime = GETDATE(), @TruncLog = 'BACKUP LOG ' + %2 + ' WITH TRUNCATE_ONLY'\n"
               "DBCC SHRINKFILE (@LogicalFileName, @NewSize)\n"
               "EXEC (@TruncLog)\n"
               "WHILE @MaxMinutes > DATEDIFF (mi, @StartTime, GETDATE()) AND @OriginalSize = (SELECT size FROM sysfiles WHERE name = @LogicalFileName) "
               "AND (@OriginalSize * 8 /1024) > @NewSize\n"
               "BEGIN\n"
               "  SELECT @Counter = 0\n"
               "  WHILE ((@Counter < @OriginalSize / 16) AND (@Counter < 50000))\n"
               "  BEGIN\n"
               "    INSERT DummyTrans VALUES ('Fill Log')\n"
               "    DELETE DummyTrans\n"
               "    SELECT @Counter = @Counter + 1\n"
               "  END\n"
               "  EXEC (@TruncLog)\n"
               "END\n"
               "SELECT 'Final Size of ' + db_name() + ' LOG is ' + CONVERT(VARCHAR(30),size) + ' 8K pages or ' + "
               "CONVERT(VARCHAR(30),(size*8/1024)) + 'MB' FROM sysfiles WHERE name = @LogicalFileName\n"
               "DROP TABLE DummyTrans\n"
               "SET NOCOUNT OFF\n")
        .arg(db, name);
}

bool BackupDatabase(const QString& path, bool withMessages)
{
    DBVar->StepBusy(30);
    const bool fb = Setup.isFirebird();
    bool ok;
    if (fb) {
        ok = fbBackup(path);
    } else {
        DBVar->StepBusy(30);
        QString error;
        ok = execPlain(MssqlBackupSql(Setup.DBName, path), error);
        if (ok)
            DBVar->StepBusy(10);
    }
    DBVar->EndBusy();
    if (withMessages && ok)
        TMVars::ShowInfo(QStringLiteral("备份成功！"));
    else if (withMessages)
        TMVars::ShowWarning(fb ? QStringLiteral("备份失败！")
                               : QStringLiteral("备份失败！请检查目标磁盘的空间是否足够？或尝试备份到其它磁盘。"));
    // Only a backup that happened is offered as the last one.
    if (withMessages && ok) {
        TMVars::WriteTextFile(nowText(), LastBakDateFile());
        TMVars::WriteTextFile(path, LastBakPathFile());
    }
    return ok;
}

bool RestoreDatabase(const QString& path, bool withMessages)
{
    return Setup.isFirebird() ? fbRestore(path) : mssqlRestore(path, withMessages);
}

void ShrinkLogMS()
{
    if (Setup.isFirebird())
        return;
    QString size;
    if (!MVars->GetSqlValue(QStringLiteral("SELECT size*8/1024 FROM sysfiles WHERE name = 'Velmora2_log' "), size))
        return;
    if (TMVars::SafeStrToFloat(size) <= 921.6)
        return;
    // SQL Server refuses BACKUP LOG and DBCC SHRINKFILE inside a transaction: sent as a plain batch.
    QString error;
    if (!execPlain(MssqlShrinkLogScript(Setup.DBName), error))
        MVars->LogSqlError(MssqlShrinkLogScript(Setup.DBName), QStringLiteral("  ") + error);
}

}  // namespace admin
