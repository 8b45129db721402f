#pragma once
// TGScriptVar: the column steps of the schema upgrade and some procedure steps.

#include <QObject>

class TGScriptVar : public QObject {
    Q_OBJECT
public:
    explicit TGScriptVar(QObject* owner = nullptr) : QObject(owner) {}

    // ---- schema upgrade (tgscriptvar.cpp) ----
    bool UpgradeColumnsMS();
    bool UpgradeColumnsFB();
    bool CreateProceduresMS();
    bool CreateMoreProceduresFB();
};
