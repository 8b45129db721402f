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

QString serviceStatusText(const ISC_STATUS* status)
{
    QStringList parts;
    char buf[1024];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p))
        parts << QString::fromUtf8(buf);
    return parts.join(QStringLiteral(" - "));
}

void addText(QByteArray& spb, char tag, const QByteArray& value, bool wide)
{
    spb.append(tag);
    if (wide) {
        spb.append(char(value.size() & 0xff));
        spb.append(char((value.size() >> 8) & 0xff));
    } else {
        spb.append(char(qMin<qsizetype>(value.size(), 255)));
    }
    spb.append(value.left(wide ? 65535 : 255));
}

void addNumber(QByteArray& spb, char tag, quint32 v)
{
    spb.append(tag);
    for (int i = 0; i < 4; ++i)
        spb.append(char((v >> (8 * i)) & 0xff));
}

// Attaches to the service manager, starts the action and reads its output until it ends; the
// engine reports a failed action on the query that meets its end.
bool runService(const Target& t, const QByteArray& action, QString& error, QStringList* output = nullptr)
{
    ISC_STATUS_ARRAY st{};
    QByteArray attach;
    attach.append(char(isc_spb_version));
    attach.append(char(isc_spb_current_version));
    addText(attach, isc_spb_user_name, t.user.toUtf8(), false);
    if (!t.password.isEmpty())
        addText(attach, isc_spb_password, t.password.toUtf8(), false);
    const QByteArray name = (t.server.isEmpty() ? QString() : t.server + QLatin1Char(':')).toUtf8() + "service_mgr";
    isc_svc_handle svc = 0;
    if (isc_service_attach(st, 0, name.constData(), &svc, static_cast<unsigned short>(attach.size()), attach.constData())) {
        error = serviceStatusText(st);
        return false;
    }
    bool ok = !isc_service_start(st, &svc, nullptr, static_cast<unsigned short>(action.size()), action.constData());
    if (!ok)
        error = serviceStatusText(st);
    // One line a call; an empty line once the action has ended.
    const char request[] = {isc_info_svc_line};
    char result[4096];
    while (ok) {
        if (isc_service_query(st, &svc, nullptr, 0, nullptr, sizeof request, request, sizeof result, result)) {
            error = serviceStatusText(st);
            ok = false;
            break;
        }
        if (result[0] != isc_info_svc_line)
            break;
        const int len = int(isc_vax_integer(result + 1, 2));
        if (len == 0)
            break;
        if (output)
            *output << QString::fromUtf8(result + 3, len);
    }
    ISC_STATUS_ARRAY closing{};
    isc_service_detach(closing, &svc);
    return ok;
}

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
    QByteArray spb;
    spb.append(char(isc_action_svc_backup));
    addText(spb, isc_spb_dbname, database.toUtf8(), true);
    addText(spb, isc_spb_bkp_file, file.toUtf8(), true);
    return runService(t, spb, error);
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
    QByteArray spb;
    spb.append(char(isc_action_svc_restore));
    addText(spb, isc_spb_bkp_file, file.toUtf8(), true);
    addText(spb, isc_spb_dbname, database.toUtf8(), true);
    addNumber(spb, isc_spb_options, isc_spb_res_create);
    spb.append(char(isc_spb_verbose));
    QStringList lines;
    if (!runService(t, spb, error, &lines))
        return false;
    // A backup cut short can end the restore without an error: only a restore that reached its
    // last step counts.
    for (qsizetype i = lines.size() - 1; i >= 0 && i >= lines.size() - 3; --i)
        if (lines[i].contains(QLatin1String("finishing, closing, and going home")))
            return true;
    error = lines.isEmpty() ? QStringLiteral("restore incomplete") : lines.last();
    return false;
}

bool validationPassed(bool ran, const QString& report)
{
    if (!report.contains(QLatin1String("Summary of validation errors")))
        return ran;
    // "Number of record level errors : 2", "Number of ... warnings : 1": only errors refuse.
    static const QRegularExpression errors(QStringLiteral("errors\\s*:\\s*(\\d+)"));
    for (auto it = errors.globalMatch(report); it.hasNext();)
        if (it.next().captured(1).toLongLong() > 0)
            return false;
    return true;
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
        ran = runService(t, spb, report, &lines);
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
    return runService(t, spb, error);
}

bool bringOnline(const Target& t, const QString& database, QString& error)
{
    QByteArray spb = onDatabase(isc_action_svc_properties, database);
    spb.append(char(isc_spb_prp_online_mode));
    spb.append(char(isc_spb_prp_sm_normal));
    if (runService(t, spb, error))
        return true;
    // The engine's answer for a database that is online already.
    return error.contains(QLatin1String("shutdown mode is invalid"));
}

}  // namespace admin::fbservice
