#pragma once
// TDBVar: the shared data-services object (current company unit, rights, parameters, dialect,
// numbering, stock arithmetic, log, ...). One class, methods spread over files by area.

#include <QObject>
#include <QString>

class TDBVar : public QObject {
    Q_OBJECT
public:
    explicit TDBVar(QObject* owner = nullptr);
    ~TDBVar() override;

    QString CurComUnit_ID;
    bool DocSaved = false;
    QChar InKind;
    QChar OutKind;

    // ---- local settings (tdbvar_setup.cpp) ----
    QString ReadHoldIni(const QString& key, const QString& def);
    QString ReadAPara(const QString& section, const QString& key, const QString& def);
    void WriteHoldIni(const QString& key, const QString& value);
    void WriteAPara(const QString& section, const QString& key, const QString& value);
    // Returns false when start-up must end (missing edition connection file).
    bool LoadLocalSetup();
    void SaveLocalSetup();
    bool SaveServerName();

    // ---- SQL dialect (tsqllang.cpp) ----
    // Fills the global SQLLang for the back-end of Setup.DBType.
    void SetSQLLang();
    static QString SubstrArgs(const QString& expr, const QString& start, const QString& length);
    static QString CastSql(const QString& expr, const QString& type);
    static QString DateToCharSql(int n, const QString& expr);
    static QString DatePartSql(const QString& part, const QString& expr);
    static QString LenFuncSql();
    static QString CastNumSql(const QString& expr);
};
