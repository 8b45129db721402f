#pragma once
// Progress shown while long work runs: the login window's bar and hint (schema upgrade at login)
// and the main window's busy bar. The windows install a sink; without one every call does nothing,
// so services and tests run headless.

#include <QString>

class TProgressSink {
public:
    virtual ~TProgressSink() = default;
    virtual void StepLoginProgress(int step) {}
    virtual void EndLoginProgress() {}
    virtual void ShowLoginHint(const QString& what) {}
    virtual void StepBusy(int step) {}
    virtual void SetBusyPos(int position) {}
    virtual void EndBusy() {}
};

// The installed sink, never null (a do-nothing sink when none is installed).
TProgressSink* progressSink();
// Installs a sink (not owned); nullptr restores the do-nothing sink.
void setProgressSink(TProgressSink* sink);
