#include "core/progress.h"

#include "core/tdbvar.h"

namespace {
TProgressSink g_none;
TProgressSink* g_sink = &g_none;
}

TProgressSink* progressSink() { return g_sink; }
void setProgressSink(TProgressSink* sink) { g_sink = sink ? sink : &g_none; }

// The login bar and hint only show while the login runs the upgrade.
void TDBVar::StepLoginProgress(int step)
{
    if (LoginHintOn)
        g_sink->StepLoginProgress(step);
}

void TDBVar::EndLoginProgress() { g_sink->EndLoginProgress(); }

void TDBVar::ShowLoginHint(const QString& what)
{
    if (LoginHintOn)
        g_sink->ShowLoginHint(what);
}

void TDBVar::StepBusy(int step) { g_sink->StepBusy(step); }
void TDBVar::SetBusyPos(int position) { g_sink->SetBusyPos(position); }
void TDBVar::EndBusy() { g_sink->EndBusy(); }
