#include "admin/fbservice.h"

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <ibase.h>
#include <unistd.h>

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
        QString output;
        if (runTool(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"), t.user, file, database}, output))
            return true;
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
