/*
 * Stands in as the global shell and keeps what it is told in fields a test can read. Windows are
 * really hosted only when the test has set frame; without one, adding and finding return null. The
 * destructor puts the previous shell back.
 */
#include "support/recordingshell.h"

#include <QMdiArea>
#include <QMdiSubWindow>

RecordingShell::RecordingShell() { m_previous = setShell(this); }

RecordingShell::~RecordingShell() { setShell(m_previous); }

void RecordingShell::setBusyPos(int position)
{
    busy = position;
    busyShown = true;
    // endBusy resets the position but keeps this list, so the whole progress can be checked
    // afterwards.
    busySteps.append(position);
}

void RecordingShell::endBusy()
{
    busy = 0;
    busyShown = false;
}

void RecordingShell::lockPainting()
{
    ++paintLocks;
    ++paintLocksTaken;
}

void RecordingShell::unlockPainting()
{
    // The count stops at 0, so an extra unlock does not cancel a later lock; paintLocksTaken never
    // goes down.
    if (paintLocks > 0)
        --paintLocks;
}

void RecordingShell::showCurrentUnit(const QString& id, const QString& name)
{
    unitId = id;
    unitName = name;
}

QWidget* RecordingShell::hostWindow() const { return frame; }

QMdiSubWindow* RecordingShell::addWindow(QWidget* window, Qt::WindowFlags flags)
{
    if (!frame)
        return nullptr;
    // Without flags the window becomes a plain subwindow that is deleted on closing; with flags
    // that attribute is not set here.
    QMdiSubWindow* sub = frame->addSubWindow(window, flags ? flags : Qt::SubWindow);
    if (!flags)
        sub->setAttribute(Qt::WA_DeleteOnClose);
    return sub;
}

QWidget* RecordingShell::findWindow(const QString& key) const
{
    // A window without the property reads as an empty key, so an empty search would match it.
    if (!frame || key.isEmpty())
        return nullptr;
    for (QMdiSubWindow* sub : frame->subWindowList())
        if (sub->widget() && sub->widget()->property("openKey").toString() == key)
            return sub->widget();
    return nullptr;
}

bool RecordingShell::triggerItem(const QString& item)
{
    triggered << item;
    // Items the test has not listed in visible answer true.
    return visible.value(item, true);
}
