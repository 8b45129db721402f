#pragma once
// TZlVar: lot allocation, warnings, front-desk output and layout fillers.

#include <QObject>

class TZlVar : public QObject {
    Q_OBJECT
public:
    explicit TZlVar(QObject* owner = nullptr) : QObject(owner) {}

    // ---- procedure steps of the schema upgrade (tzlvar_procs.cpp) ----
    bool CreateProceduresFB();
    bool CreateAuditorProceduresFB();
    bool CreateOutMemoProceduresFB();
};
