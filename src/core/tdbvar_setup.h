#pragma once
// Local settings: "APara.ini" and the edition connection file (tdbvar_setup.cpp).

#include <QList>
#include <QString>
#include <memory>

class StagedFile;

class TDBVarSetup {
public:
    static QString ReadHoldIni(const QString& key, const QString& def);
    static QString ReadAPara(const QString& section, const QString& key, const QString& def);
    static void WriteHoldIni(const QString& key, const QString& value);
    static void WriteAPara(const QString& section, const QString& key, const QString& value);
    // Several keys at once: the file is read and written (and synced) once.
    struct AParaValue {
        QString section;
        QString key;
        QString value;
    };
    static void WriteAPara(const QList<AParaValue>& values);
    // The same keys staged: written and synced beside another wait (a save's commit), put in
    // place with place(); null when "APara.ini" does not exist or already holds them.
    static std::unique_ptr<StagedFile> StageAPara(const QList<AParaValue>& values);
    // Returns false when start-up must end (missing edition connection file).
    static bool LoadLocalSetup();
    static void SaveLocalSetup();
    static bool SaveServerName();
};
