#pragma once
// The login progress and the busy indicator (progress.cpp; the windows install the sink).

class QString;

class TDBVarProgress {
public:
    static inline bool LoginHintOn = false;  // set while the login runs the schema upgrade
    static void StepLoginProgress(int step);
    static void EndLoginProgress();
    static void ShowLoginHint(const QString& what);
    static void StepBusy(int step);
    static void SetBusyPos(int position);
    static void EndBusy();

protected:
    static void ResetProgressFields() { LoginHintOn = false; }
};
