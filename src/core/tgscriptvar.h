#pragma once
// TGScriptVar: holds the schema upgrade scripts.

#include <QObject>

class TGScriptVar : public QObject {
    Q_OBJECT
public:
    explicit TGScriptVar(QObject* owner = nullptr) : QObject(owner) {}
};
