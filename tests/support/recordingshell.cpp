#include "support/recordingshell.h"

RecordingShell::RecordingShell() { m_previous = setShell(this); }

RecordingShell::~RecordingShell() { setShell(m_previous); }

void RecordingShell::setBusyPos(int position)
{
    busy = position;
    busyShown = true;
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
    if (paintLocks > 0)
        --paintLocks;
}

void RecordingShell::showCurrentUnit(const QString& id, const QString& name)
{
    unitId = id;
    unitName = name;
}
