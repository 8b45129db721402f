#include "core/progress.h"

#include <QCursor>
#include <QGuiApplication>

#include "core/shell.h"
#include "core/tdbvar_progress.h"

namespace {
TProgressSink g_none;
TProgressSink* g_sink = &g_none;
bool g_waitCursor = false;
}

TProgressSink* progressSink() { return g_sink; }
void setProgressSink(TProgressSink* sink) { g_sink = sink ? sink : &g_none; }

void progressWaitCursor(bool on)
{
    if (on && !g_waitCursor && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        g_waitCursor = true;
    } else if (!on && g_waitCursor) {
        QGuiApplication::restoreOverrideCursor();
        g_waitCursor = false;
    }
}

// The login bar and hint only show while the login runs the upgrade.
void TDBVarProgress::StepLoginProgress(int step)
{
    if (LoginHintOn)
        g_sink->StepLoginProgress(step);
}

void TDBVarProgress::EndLoginProgress() { g_sink->EndLoginProgress(); }

void TDBVarProgress::ShowLoginHint(const QString& what)
{
    if (LoginHintOn)
        g_sink->ShowLoginHint(what);
}

// The busy bar wraps round to the start once it is nearly full.
void TDBVarProgress::StepBusy(int step)
{
    const int pos = shell()->busyPos();
    SetBusyPos(pos > 98 ? 2 : pos + step);
}

void TDBVarProgress::SetBusyPos(int position) { shell()->setBusyPos(qBound(0, position, 100)); }
void TDBVarProgress::EndBusy()
{
    shell()->endBusy();
    progressWaitCursor(false);
}
