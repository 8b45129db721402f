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

    // ---- system parameters (tdbvar_para.cpp) ----
    QString BadMateMsg;  // goods word + "号输入错误或为禁用状态。"
    // Fills SysPara from sPaEx, sPara, "APara.ini" and the one-value files.
    void LoadSysPara();
    // The front-desk settings of "APara.ini" [Pos].
    void LoadPosSettings();
    // The display formats of MVars from AmtDigitNum and DigitNumOfNum.
    void SetNumFormats();
    // The statement that stores one sPaEx parameter (insert or replace), values quoted.
    QString ParaUpsertSql(const QString& key, const QString& value) const;
    // Compares the database's version stamp with the program's; true: the program must end.
    bool CheckDbVersion();
    // Stores one parameter where it is kept (sPaEx, sPara, "APara.ini" or its one-value file) and
    // assigns the field of SysPara. False when the name is unknown or the write failed.
    bool StoreSysPara(const QString& name, const QString& value);
};
