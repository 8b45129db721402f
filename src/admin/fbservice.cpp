#include "admin/fbservice.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <ibase.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/tmvars.h"

namespace admin::fbservice {
namespace {

using fbservices::addNumber;
using fbservices::addText;

// The properties and repair actions on one database.
QByteArray onDatabase(char action, const QString& database)
{
    QByteArray spb;
    spb.append(action);
    addText(spb, isc_spb_dbname, database.toUtf8(), true);
    return spb;
}

QString toolPath(const QString& tool)
{
    QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(tool, {QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin"),
                                                     QStringLiteral("/opt/firebird/bin")});
    return path;
}

// A connection of this thread to a database file of the embedded engine.
class FileConnection {
public:
    FileConnection(const Target& t, const QString& database, const QString& name) : m_name(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        db.setDatabaseName(database);
        db.setUserName(t.user);
        db.setPassword(t.password);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        if (!db.open())
            m_error = db.lastError().text();
    }
    ~FileConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    FileConnection(const FileConnection&) = delete;
    FileConnection& operator=(const FileConnection&) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    QString error() const { return m_error; }

private:
    QString m_name;
    QString m_error;
};

// The database's own indexes that are inactive: those no other index depends on first (a foreign
// key's index needs the key it refers to), then the foreign keys'.
bool inactiveIndexes(const Target& t, const QString& database, QList<QStringList>& rounds, QString& error)
{
    FileConnection c(t, database, QStringLiteral("admin_restore_indexes"));
    if (!c.error().isEmpty()) {
        error = c.error();
        return false;
    }
    QSqlQuery q(c.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select trim(RDB$INDEX_NAME), RDB$FOREIGN_KEY is not null from RDB$INDICES "
                               "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$INDEX_INACTIVE = 1 "
                               "order by RDB$RELATION_NAME, RDB$INDEX_NAME"))) {
        error = q.lastError().text();
        return false;
    }
    rounds = {{}, {}};
    while (q.next())
        rounds[q.value(1).toBool() ? 1 : 0] << q.value(0).toString();
    q.finish();
    return true;
}

// Indexes built at once: each takes a core, reading its table and sorting its keys alone.
constexpr int kIndexBuilders = 4;

// Builds every inactive index of a database that nothing else has open, several at a time, each
// on a connection of its own. Forced writes are left off: the restore turns them on and flushes the
// file before it is used. False with the failures' text.
bool buildInactiveIndexes(const Target& t, const QString& database, QString& error)
{
    QList<QStringList> rounds;
    if (!inactiveIndexes(t, database, rounds, error) || !TMVars::SetFbForcedWrites(database, false, &error))
        return false;
    for (const QStringList& names : rounds) {
        if (names.isEmpty())
            continue;
        std::atomic<int> next{0};
        std::atomic<bool> failed{false};
        const int builders = qMax(1, std::min({kIndexBuilders, QThread::idealThreadCount(), int(names.size())}));
        std::vector<QString> errors(static_cast<size_t>(builders));
        std::vector<std::thread> threads;
        for (int b = 0; b < builders; ++b) {
            threads.emplace_back([&, b] {
                FileConnection c(t, database, QStringLiteral("admin_restore_build%1").arg(b));
                if (!c.error().isEmpty()) {
                    errors[size_t(b)] = c.error();
                    failed = true;
                    return;
                }
                QSqlQuery q(c.db());
                for (int i; !failed && (i = next++) < names.size();) {
                    QString name = names.at(i);
                    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                    if (!q.exec(QStringLiteral("alter index \"") + name + QStringLiteral("\" active"))) {
                        errors[size_t(b)] = q.lastError().text();
                        failed = true;
                    }
                    q.finish();
                }
            });
        }
        for (std::thread& th : threads)
            th.join();
        if (failed) {
            QStringList texts;
            for (const QString& e : errors)
                if (!e.isEmpty())
                    texts << e;
            error = texts.join(QStringLiteral(" - "));
            return false;
        }
    }
    return true;
}

}  // namespace

bool toolFound(const QString& tool) { return !toolPath(tool).isEmpty(); }

bool runTool(const QString& tool, const QStringList& arguments, QString& output)
{
    const QString program = toolPath(tool);
    if (program.isEmpty()) {
        output = tool + QStringLiteral(": not found");
        return false;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    // A session of its own has no controlling terminal: "/dev/tty" cannot be opened either.
    p.setChildProcessModifier([] { ::setsid(); });
    p.start(program, arguments);
    if (!p.waitForStarted(30000)) {
        output = program + QStringLiteral(": ") + p.errorString();
        return false;
    }
    p.waitForFinished(-1);
    output = QString::fromLocal8Bit(p.readAll()).trimmed();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool backup(const Target& t, const QString& database, const QString& file, QString& error)
{
    return fbservices::run(t, fbservices::backupAction(database, file), error);
}

bool restore(const Target& t, const QString& file, const QString& database, QString& error)
{
    if (t.server.isEmpty()) {
        // gbak builds the indexes one after another, most of the time of a large restore: the rows
        // come first with every index inactive, then the indexes are built several at a time. An
        // index that does not build so (one the backup kept inactive over rows it does not fit) is
        // left to gbak's own restore, as the backup has it.
        const QStringList restoreArgs = {QStringLiteral("-c"), QStringLiteral("-user"), t.user, file, database};
        QString output;
        if (runTool(QStringLiteral("gbak"), QStringList{QStringLiteral("-i")} + restoreArgs, output)) {
            if (buildInactiveIndexes(t, database, error))
                return TMVars::SetFbForcedWrites(database, true, &error) && TMVars::SyncFile(database, &error);
            QFile::remove(database);
            if (runTool(QStringLiteral("gbak"), restoreArgs, output))
                return TMVars::SetFbForcedWrites(database, true, &error) && TMVars::SyncFile(database, &error);
        }
        error = output.isEmpty() ? QStringLiteral("restore failed") : output;
        return false;
    }
    QStringList lines;
    return fbservices::run(t, fbservices::restoreAction(file, database), error, &lines)
        && fbservices::restoreFinished(lines, error);
}

bool validationPassed(bool ran, const QString& report)
{
    if (!report.contains(QLatin1String("Summary of validation errors")))
        return ran;
    // "Number of record level errors : 2", "Number of ... warnings : 1": only errors refuse. The
    // head of the summary alone is a report cut short (the engine sends its counts after it):
    // whatever it found is not known, so it refuses.
    static const QRegularExpression counts(QStringLiteral("(errors|warnings)\\s*:\\s*(\\d+)"));
    bool counted = false;
    for (auto it = counts.globalMatch(report); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        counted = true;
        if (m.captured(1) == QLatin1String("errors") && m.captured(2).toLongLong() > 0)
            return false;
    }
    return counted;
}

bool validate(const Target& t, const QString& database, QString& error)
{
    QString report;
    bool ran;
    if (t.server.isEmpty()) {
        ran = runTool(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"), t.user, database},
                      report);
    } else {
        QByteArray spb = onDatabase(isc_action_svc_repair, database);
        addNumber(spb, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full);
        QStringList lines;
        ran = fbservices::run(t, spb, report, &lines);
        lines << report;
        report = lines.join(QLatin1Char('\n')).trimmed();
    }
    if (validationPassed(ran, report))
        return true;
    error = report.isEmpty() ? QStringLiteral("validation failed") : report;
    return false;
}

bool shutDown(const Target& t, const QString& database, int waitSeconds, QString& error)
{
    QByteArray spb = onDatabase(isc_action_svc_properties, database);
    spb.append(char(isc_spb_prp_shutdown_mode));
    spb.append(char(isc_spb_prp_sm_full));
    // New attachments are refused at once; the open ones have this long to end.
    addNumber(spb, isc_spb_prp_attachments_shutdown, quint32(qMax(0, waitSeconds)));
    return fbservices::run(t, spb, error);
}

bool bringOnline(const Target& t, const QString& database, QString& error)
{
    QByteArray spb = onDatabase(isc_action_svc_properties, database);
    spb.append(char(isc_spb_prp_online_mode));
    spb.append(char(isc_spb_prp_sm_normal));
    if (fbservices::run(t, spb, error))
        return true;
    // The engine's answer for a database that is online already.
    return error.contains(QLatin1String("shutdown mode is invalid"));
}

}  // namespace admin::fbservice
