#pragma once
// TMVars: the shared services object (one instance, MVars). One class, its methods spread over
// files by area; each section below names the file that implements it.

#include <QDate>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "core/globals.h"
#include "core/msghost.h"

class QSqlQuery;
class QWidget;

class TMVars : public QObject {
    Q_OBJECT
public:
    explicit TMVars(QObject* owner = nullptr);  // tmvars.cpp: defaults of the local settings
    ~TMVars() override;

    // ---- fields ----
    QString AmtFmt = QStringLiteral("###,##0.00");
    QString AmtFmtPlain = QStringLiteral("#####0.00");
    QString NumFmt = QStringLiteral("0.##");
    QChar DateOrder = QLatin1Char('C');
    QChar DateSep = QLatin1Char('-');
    QString LogDate;
    QString SysDate;
    QDate LogDateValue;
    QString DateFmt;
    QString DateErrMsg;
    QString DateKeys;
    QChar ThousandSep = QLatin1Char(',');
    QChar DecimalSep = QLatin1Char('.');
    QString NewFormTitle;
    QStringList UseFlagList;
    QStringList YesNoList;
    QStringList OpenForms;
    QStringList RowValues;
    QStringList OpLogLines;
    QString CurFuncCaption;
    QString RptMaker;
    QString RptDate;

    // ---- local settings (tmvars.cpp) ----
    static QString ParentDir(const QString& folder);
    void SetDataFileExts();

    // ---- message boxes and input dialogs (tmvars_msg.cpp) ----
    void ShowError(const QString& text);
    void ShowInfo(const QString& text);
    void ShowWarning(const QString& text);
    int AskWarning(const QString& text);
    int AskYesNo(const QString& text);
    int AskYesNoCancel(const QString& text);
    void ShowHelp(const QString& text);
    bool AskAbandon(QChar kind);
    int ShowMsgBox3(const QString& caption, const QString& text, const QString& b1,
                    const QString& b2, const QString& b3);
    int InputBox(const QString& prompt, QString& value, QChar kind, int maxLength);

    // ---- database connection (tmvars_conn.cpp) ----
    QSqlDatabase Connection() const;

    // ---- SQL execution (tmvars_sql.cpp) ----
    bool OpenSql(QSqlQuery& query, const QString& sql);
    void GetSqlValue(const QString& sql, QString& value);
    void GetSqlValues(const QString& sql);
    bool ExecSql(const QString& sql);
    bool ExecSqlTran(const QString& batch);
    bool ExecScript(const QString& script);
    bool ExecProc(const QString& sql);
    bool ExecSqlGetNo(const QString& batch);
    void LogSqlError(const QString& statement, const QString& message);

    // ---- formatting and parsing (tmvars_format.cpp) ----

    // ---- pinyin initials (tmvars_pinyin.cpp) ----

    // ---- setting files, paths, system facts, text utilities (tmvars_files.cpp) ----
    // The program's own path as it was started (argv[0], links not resolved); the edition code
    // and the program folder come from it. main() sets it; tests point it into a temporary folder.
    static void SetProgramPath(const QString& path);
    static QString ProgramPath();
    static QString GetExeBaseName();
    static QString GetSysDir();
    static QString GetWinDir();
    void SetOSFlag();
    QString GetLocalIP();
    QChar PickDataDrive();
    bool IsLocalServer();

    // ---- lunar calendar, solar terms, weekday names (tmvars_lunar.cpp) ----
};
