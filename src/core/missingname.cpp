/*
 * Formats each report, logs it, keeps it in a process-wide list and passes it to one replaceable
 * watcher.
 */
#include "core/missingname.h"

#include <QtGlobal>

namespace {
QStringList g_reports;
MissingNameWatcher g_watcher;
}

void ReportMissingName(const QString& windowClass, const QString& kind, const QString& name)
{
    const QString report = QStringLiteral("%1: no %2 %3").arg(windowClass, kind, name);
    qWarning("%s", qPrintable(report));
    g_reports << report;
    if (g_watcher)
        g_watcher(report);
}

QStringList TakeMissingNames()
{
    QStringList taken;
    // The swap hands over the collected list and leaves g_reports empty in one step.
    taken.swap(g_reports);
    return taken;
}

MissingNameWatcher SetMissingNameWatcher(MissingNameWatcher watcher)
{
    MissingNameWatcher old = std::move(g_watcher);
    g_watcher = std::move(watcher);
    return old;
}
