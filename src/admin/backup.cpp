#include "admin/backup.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <optional>

#include "admin/fbservice.h"
#include "core/dbtransaction.h"
#include "core/fbnative.h"
#include "core/globals.h"
#include "core/outside.h"
#include "core/prninfor.h"
#include "core/setup.h"
#include "core/statement.h"
#include "core/tdbvar_para.h"
#include "core/tdbvar_progress.h"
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

// What a refused restore says; the database is then as it was.
QString refusal(const QString& why) { return QStringLiteral("操作失败！") + why + QStringLiteral("\n当前数据库未作改动。"); }

// True when file begins with a Firebird database header page (page type 1, a page size, an ODS).
bool looksLikeDatabaseFile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray h = f.read(20);
    if (h.size() < 20 || h.at(0) != 1)
        return false;
    const auto u16 = [&h](int at) { return quint16(uchar(h.at(at)) | (uchar(h.at(at + 1)) << 8)); };
    const quint16 pageSize = u16(16);
    const quint16 ods = u16(18);
    return pageSize >= 1024 && (pageSize & (pageSize - 1)) == 0 && (ods & 0x8000) != 0;
}

// The chosen file made into a new database file: an engine backup is restored; a plain database
// file (what copies of the database used to be) is taken only when every page of it reads. Empty
// when made, else what was wrong with the file.
QString makeRestoredFile(const QString& file, const QString& newFile)
{
    const fbservice::Target t = serviceTarget();
    if (t.server.isEmpty()) {
        for (const QString& tool : {QStringLiteral("gbak"), QStringLiteral("gfix")})
            if (!fbservice::toolFound(tool))
                return refusal(QStringLiteral("找不到数据库工具 ") + tool + QStringLiteral("，请安装 Firebird 工具包（firebird3.0-utils）。"));
    }
    QString error;
    // A backup cut short can end the server's restore without an error: the new database must open.
    if (fbservice::restore(t, file, newFile, error) && opensAsDatabase(newFile))
        return {};
    QFile::remove(newFile);
    if (!looksLikeDatabaseFile(file))
        return error.contains(QLatin1String("expected backup description record"))
                   ? refusal(QStringLiteral("所选文件不是备份文件，也不是数据库文件。"))
                   : refusal(QStringLiteral("备份文件不完整或已损坏，无法恢复。"));
    if (!QFile::copy(file, newFile)) {
        QFile::remove(newFile);
        return refusal(QStringLiteral("无法复制所选文件。"));
    }
    QFile(newFile).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    // A copy cut short or with a damaged page opens all the same; only reading it whole tells.
    if (fbservice::validate(t, newFile, error) && opensAsDatabase(newFile)
        && (!t.server.isEmpty() || (TMVars::SetFbForcedWrites(newFile, true, &error) && TMVars::SyncFile(newFile, &error))))
        return {};
    QFile::remove(newFile);
    if (error.contains(QLatin1String("unsupported on-disk structure")))
        return refusal(QStringLiteral("所选数据库文件的版本与本机的数据库引擎不符。"));
    return refusal(QStringLiteral("所选数据库文件不完整或已损坏，未通过校验。"));
}

// Closes every connection of the program; the names of those that were open.
QStringList closeAllConnections()
{
    QStringList closed;
    for (const QString& name : QSqlDatabase::connectionNames()) {
        fbnative::forget(name);
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen()) {
            db.close();
            closed << name;
        }
    }
    return closed;
}

bool reopenConnections(const QStringList& names)
{
    bool all = true;
    for (const QString& name : names) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        all = db.open() && all;
    }
    return all;
}

// Nothing when the count could not be read (shown): a restore then does not start.
std::optional<bool> fbOthersAttached()
{
    QString n;
    if (!MVars->GetSqlValue(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> "
                                           "CURRENT_CONNECTION and MON$SYSTEM_FLAG = 0"),
                            n))
        return std::nullopt;
    return TMVars::SafeStrToInt(n) > 0;
}

// How long a server restore waits for attachments that are ending as it begins.
constexpr int kShutdownWaitSeconds = 5;

std::function<void()>& restoreHook()
{
    static std::function<void()> hook;
    return hook;
}

bool fbRestore(const QString& path)
{
    TDBVarProgress::StepBusy(10);
    const QString target = FbDatabaseFile();
    const bool embedded = TMVars::IsEmbeddedServerName(Setup.ServerName);
    if (target.isEmpty() || (embedded && !QFileInfo::exists(target))) {
        TDBVarProgress::EndBusy();
        TMVars::ShowWarning(QStringLiteral("数据库目标路径不存在，请检查软件执行位置是否正确？"));
        return false;
    }
    const QString inUse = QStringLiteral("数据库正被使用，请先关闭连接数据库的程序！");
    if (const std::optional<bool> others = embedded ? std::optional<bool>(false) : fbOthersAttached(); !others || *others) {
        TDBVarProgress::EndBusy();
        if (others)
            TMVars::ShowWarning(inUse);
        return false;
    }
    if (!QFileInfo::exists(path)) {
        TDBVarProgress::EndBusy();
        TMVars::ShowWarning(refusal(QStringLiteral("所选文件不存在。")));
        return false;
    }
    const fbservice::Target t = serviceTarget();
    QStringList closed;
    if (!embedded) {
        // Through a server the database is shut to every attachment, this program's too, before
        // the file is read and until the new one is in place: a workstation that connected in
        // between would save into the file about to be replaced. (An embedded database is held
        // by this program alone until its connections close just before the new file goes in.)
        closed = closeAllConnections();
        QString error;
        if (!fbservice::shutDown(t, target, kShutdownWaitSeconds, error)) {
            const bool back = reopenConnections(closed);
            TDBVarProgress::EndBusy();
            TMVars::ShowWarning(inUse);
            if (!back)
                outside()->restartProgram();
            return false;
        }
    }
    if (restoreHook())
        restoreHook()();
    TDBVarProgress::StepBusy(10);
    const QString newFile = besideFile(target, QStringLiteral("new"));
    const QString refused = makeRestoredFile(path, newFile);
    if (!refused.isEmpty()) {
        QString error;
        const bool back = embedded || (fbservice::bringOnline(t, target, error) && reopenConnections(closed));
        TDBVarProgress::EndBusy();
        TMVars::ShowWarning(refused);
        if (!back)
            outside()->restartProgram();
        return false;
    }
    if (embedded)
        closeAllConnections();
    TDBVarProgress::EndBusy();
    const bool placed = std::rename(QFile::encodeName(newFile).constData(), QFile::encodeName(target).constData()) == 0;
    if (!placed)
        QFile::remove(newFile);
    if (!embedded) {
        // The new file when placed, else the old one: open to the workstations again.
        QString error;
        fbservice::bringOnline(t, target, error);
    }
    if (!placed) {
        TMVars::ShowWarning(refusal(QStringLiteral("无法替换数据库文件。")));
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
    TDBVarProgress::StepBusy(10);
    QString error;
    execPlain(QStringLiteral(" use master "), error);
    TDBVarProgress::StepBusy(10);
    TDBVarProgress::StepBusy(10);
    if (!execPlain(MssqlRestoreSql(Setup.DBName, path), error)) {
        TDBVarProgress::EndBusy();
        QString text;
        if (MssqlRestoreFailure(error, text))
            TMVars::ShowWarning(text);
        else
            TMVars::ShowError(text);
        return false;
    }
    TDBVarProgress::StepBusy(20);
    if (!execPlain(QStringLiteral("use ") + Setup.DBName, error) || TDBVarPara::CheckDbVersion()) {
        TDBVarProgress::EndBusy();
        return false;
    }
    TDBVarProgress::StepBusy(10);
    TDBVarPara::LoadSysPara();
    const bool upgraded = upgrade::UpgradeSchema();
    TDBVarProgress::EndBusy();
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

namespace {

bool mssqlBackup(const QString& path)
{
    TDBVarProgress::StepBusy(30);
    QString error;
    const bool ok = execPlain(MssqlBackupSql(Setup.DBName, path), error);
    if (ok)
        TDBVarProgress::StepBusy(10);
    return ok;
}

// Firebird's restore takes no message switch.
bool restoreFb(const QString& path, bool) { return fbRestore(path); }

// Firebird keeps no transaction log to shrink.
void noLogToShrink() {}

void shrinkLogMs();

}  // namespace

bool BackupDatabase(const QString& path, bool withMessages)
{
    TDBVarProgress::StepBusy(30);
    const bool ok = core::ForEngine(&fbBackup, &mssqlBackup)(path);
    TDBVarProgress::EndBusy();
    if (withMessages && ok)
        TMVars::ShowInfo(QStringLiteral("备份成功！"));
    else if (withMessages)
        TMVars::ShowWarning(core::ForEngine(QStringLiteral("备份失败！"),
                                            QStringLiteral("备份失败！请检查目标磁盘的空间是否足够？或尝试备份到其它磁盘。")));
    // Only a backup that happened is offered as the last one.
    if (withMessages && ok) {
        TMVars::WriteTextFile(nowText(), LastBakDateFile());
        TMVars::WriteTextFile(path, LastBakPathFile());
    }
    return ok;
}

void SetRestoreHook(std::function<void()> hook) { restoreHook() = std::move(hook); }

bool RestoreDatabase(const QString& path, bool withMessages)
{
    return core::ForEngine(&restoreFb, &mssqlRestore)(path, withMessages);
}

void ShrinkLogMS() { core::ForEngine(&noLogToShrink, &shrinkLogMs)(); }

namespace {

void shrinkLogMs()
{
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

}  // namespace

}  // namespace admin
