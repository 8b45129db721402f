#include "core/dbrebuild.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QDebug>

#include <cstdio>
#include <ibase.h>

#include "core/dbtransaction.h"
#include "core/fbnative.h"
#include "core/globals.h"
#include "core/tmvars.h"

namespace dbrebuild {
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

void addText(QByteArray& spb, char tag, const QByteArray& value)
{
    spb.append(tag);
    spb.append(char(value.size() & 0xff));
    spb.append(char((value.size() >> 8) & 0xff));
    spb.append(value);
}

// Runs one action of the embedded engine's service manager to its end; its output lines in lines.
bool runService(const QByteArray& action, QStringList& lines, QString& error)
{
    ISC_STATUS_ARRAY st{};
    QByteArray attach;
    attach.append(char(isc_spb_version));
    attach.append(char(isc_spb_current_version));
    const QByteArray user("SYSDBA");
    attach.append(char(isc_spb_user_name));
    attach.append(char(user.size()));
    attach.append(user);
    isc_svc_handle svc = 0;
    if (isc_service_attach(st, 0, "service_mgr", &svc, static_cast<unsigned short>(attach.size()), attach.constData())) {
        error = statusText(st);
        return false;
    }
    bool ok = !isc_service_start(st, &svc, nullptr, static_cast<unsigned short>(action.size()), action.constData());
    if (!ok)
        error = statusText(st);
    const char request[] = {isc_info_svc_line};
    char result[4096];
    while (ok) {
        if (isc_service_query(st, &svc, nullptr, 0, nullptr, sizeof request, request, sizeof result, result)) {
            error = statusText(st);
            ok = false;
            break;
        }
        if (result[0] != isc_info_svc_line)
            break;
        const int len = int(isc_vax_integer(result + 1, 2));
        if (len == 0)
            break;
        lines << QString::fromUtf8(result + 3, len);
    }
    ISC_STATUS_ARRAY closing{};
    isc_service_detach(closing, &svc);
    return ok;
}

bool backupTo(const QString& database, const QString& file, QString& error)
{
    QByteArray spb;
    spb.append(char(isc_action_svc_backup));
    addText(spb, isc_spb_dbname, QFile::encodeName(database));
    addText(spb, isc_spb_bkp_file, QFile::encodeName(file));
    QStringList lines;
    return runService(spb, lines, error);
}

bool restoreTo(const QString& file, const QString& database, QString& error)
{
    QByteArray spb;
    spb.append(char(isc_action_svc_restore));
    addText(spb, isc_spb_bkp_file, QFile::encodeName(file));
    addText(spb, isc_spb_dbname, QFile::encodeName(database));
    spb.append(char(isc_spb_options));
    const quint32 options = isc_spb_res_create;
    for (int i = 0; i < 4; ++i)
        spb.append(char((options >> (8 * i)) & 0xff));
    spb.append(char(isc_spb_verbose));
    QStringList lines;
    if (!runService(spb, lines, error))
        return false;
    // Only a restore that reached its last step made a whole file.
    for (qsizetype i = lines.size() - 1; i >= 0 && i >= lines.size() - 3; --i)
        if (lines[i].contains(QLatin1String("finishing, closing, and going home")))
            return true;
    error = lines.isEmpty() ? QStringLiteral("restore incomplete") : lines.last();
    return false;
}

}  // namespace

bool RebuildEmbedded(QString* error)
{
    QString why;
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        qWarning().noquote() << "database rebuild:" << reason;
        return false;
    };
    QSqlDatabase db = MVars->Connection();
    const QString path = db.databaseName();
    if (!db.isOpen() || !TMVars::IsEmbeddedServerName(Setup.ServerName) || !db.hostName().isEmpty()
        || !QFileInfo(path).isFile())
        return fail(QStringLiteral("not an embedded database file"));
    // Another attachment would keep working on the old file after the swap: none may be open.
    const auto alone = [] {
        QString others;
        MVars->GetSqlValue(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0 "
                                          "and MON$ATTACHMENT_ID <> CURRENT_CONNECTION"),
                           others);
        return others.trimmed() == QLatin1String("0");
    };
    if (!alone())
        return fail(QStringLiteral("another attachment is open"));
    const QString backup = path + QStringLiteral(".rebuild.fbk");
    const QString fresh = path + QStringLiteral(".rebuild.fdb");
    QFile::remove(backup);
    QFile::remove(fresh);
    if (!backupTo(path, backup, why) || !restoreTo(backup, fresh, why)) {
        QFile::remove(backup);
        QFile::remove(fresh);
        return fail(why);
    }
    QFile::remove(backup);
    if (!alone()) {
        QFile::remove(fresh);
        return fail(QStringLiteral("another attachment is open"));
    }
    QFile::setPermissions(fresh, QFile::permissions(path));
    // The new file replaces the old one in one step: whoever opens the name finds one whole file.
    fbnative::forget(db.connectionName());
    db.close();
    const bool moved = std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0;
    if (!moved)
        QFile::remove(fresh);
    if (!db.open())
        return fail(sqlErrorText(db.lastError()));
    return moved || fail(QStringLiteral("cannot replace ") + path);
}

}  // namespace dbrebuild
