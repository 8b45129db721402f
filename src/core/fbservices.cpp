#include "core/fbservices.h"

#include <QFile>
#include <QThread>
#include <ibase.h>

namespace fbservices {
namespace {

QString statusText(const ISC_STATUS* status)
{
    QStringList parts;
    char buf[1024];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p))
        parts << QString::fromUtf8(buf);
    return parts.join(QStringLiteral(" - "));
}

}  // namespace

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

QByteArray backupAction(const QString& database, const QString& file)
{
    QByteArray spb;
    spb.append(char(isc_action_svc_backup));
    addText(spb, isc_spb_dbname, QFile::encodeName(database));
    addText(spb, isc_spb_bkp_file, QFile::encodeName(file));
    return spb;
}

QByteArray restoreAction(const QString& file, const QString& database)
{
    QByteArray spb;
    spb.append(char(isc_action_svc_restore));
    addText(spb, isc_spb_bkp_file, QFile::encodeName(file));
    addText(spb, isc_spb_dbname, QFile::encodeName(database));
    addNumber(spb, isc_spb_options, isc_spb_res_create);
    spb.append(char(isc_spb_verbose));
    return spb;
}

bool restoreFinished(const QStringList& lines, QString& error)
{
    for (qsizetype i = lines.size() - 1; i >= 0 && i >= lines.size() - 3; --i)
        if (lines[i].contains(QLatin1String("finishing, closing, and going home")))
            return true;
    error = lines.isEmpty() ? QStringLiteral("restore incomplete") : lines.last();
    return false;
}

bool run(const Target& t, const QByteArray& action, QString& error, QStringList* output)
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
        error = statusText(st);
        return false;
    }
    // The engine's word on the action may come in parts: the service reports itself started on its
    // first message, and a validation's first one is the head of its summary, so that under load the
    // start returns "Summary of validation errors" without the counts that follow. The status is
    // whole only once the service has stopped; a later one that goes on from an earlier replaces it.
    QString failure;
    const auto heard = [&failure](const ISC_STATUS* status) {
        const QString text = statusText(status);
        if (text.isEmpty() || failure.startsWith(text))
            return;
        if (text.startsWith(failure))
            failure = text;
        else
            failure += QStringLiteral(" - ") + text;
    };
    if (isc_service_start(st, &svc, nullptr, static_cast<unsigned short>(action.size()), action.constData()))
        heard(st);
    // Read to the end even after a failed start (one that never began has stopped already). One
    // line a call; an empty line means no output for now, not always the end, so the service is
    // asked whether it still runs, and once it has stopped asked once more for what it has left.
    const char request[] = {isc_info_svc_line};
    const char running[] = {isc_info_svc_running};
    char result[4096];
    bool stopped = false;
    // A status is returned once; queries failing again and again mean the connection is gone.
    for (int failedInARow = 0; failedInARow < 3;) {
        if (isc_service_query(st, &svc, nullptr, 0, nullptr, sizeof request, request, sizeof result, result)) {
            heard(st);
            ++failedInARow;
            continue;
        }
        failedInARow = 0;
        if (result[0] != isc_info_svc_line)
            break;
        const int len = int(isc_vax_integer(result + 1, 2));
        if (len > 0) {
            if (output)
                *output << QString::fromUtf8(result + 3, len);
            continue;
        }
        if (stopped)
            break;
        if (isc_service_query(st, &svc, nullptr, 0, nullptr, sizeof running, running, sizeof result, result)) {
            heard(st);
            ++failedInARow;
            continue;
        }
        if (result[0] != isc_info_svc_running || isc_vax_integer(result + 1, 4) == 0)
            stopped = true;
        else
            QThread::msleep(20);
    }
    ISC_STATUS_ARRAY closing{};
    isc_service_detach(closing, &svc);
    if (failure.isEmpty())
        return true;
    error = failure;
    return false;
}

}  // namespace fbservices
