#include "admin/fbservice.h"

#include <QByteArray>
#include <QStringList>
#include <ibase.h>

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

}  // namespace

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

}  // namespace admin::fbservice
