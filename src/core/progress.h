#pragma once
// Progress shown at login while the schema is upgraded: the login window's bar and hint. The login
// window installs a sink; without one every call does nothing, so services and tests run headless.
// The main window's busy bar goes through the shell (core/shell.h).

#include <QString>

class TProgressSink {
public:
    virtual ~TProgressSink() = default;
    virtual void StepLoginProgress(int step) {}
    virtual void EndLoginProgress() {}
    virtual void ShowLoginHint(const QString& what) {}
};

// The installed sink, never null (a do-nothing sink when none is installed).
TProgressSink* progressSink();
// Installs a sink (not owned); nullptr restores the do-nothing sink.
void setProgressSink(TProgressSink* sink);
// Routes the login progress to the login window ("log_F"); installed by the login window.
void installWindowProgress();

// The hourglass while a bar runs, shared by the login bar and the busy bar: set once, undone once.
void progressWaitCursor(bool on);
