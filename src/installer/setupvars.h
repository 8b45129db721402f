#pragma once
// The set-up program's own settings record and services. Message boxes go through the program's
// message host (tests answer them), files are the user's: the edition installs under a root folder
// in the home folder, keeps its database and settings there and gets launchers on the desktop and
// in the menu. The Firebird server, when one is configured, is the system's own: its alias file
// and its stop and start commands come from the shipped "APara.ini" ([LocalPara] FbServerDir,
// FbStopCommand, FbStartCommand), the same settings the program reads once installed.

#include <QString>
#include <QStringList>

class QWidget;

namespace installer {

struct TrSetup {
    QString EditionCode;    // the program's name in the installed folder
    QString EditionName;    // empty for a code the set-up program does not know
    QString IniFileName;    // EditionCode + ".ini", the connection file
    QString DataFileName;   // EditionCode + ".fdb"
    QString ProgramSubDir;  // "/FB_" + EditionCode
    QString InstallDir;     // root + ProgramSubDir, no trailing separator
    QString RootDir;        // the parent of InstallDir, with its trailing "/"
    QString SourceDir;      // the folder the set-up program was started from, with its trailing "/"
    QString SetupExeName;   // the name it was started by
    QString SetupPath;      // the path it was started by (a link keeps its own)
    QString ComputerName;
    QString DBName;         // = EditionCode
    QString ServerName = QStringLiteral("127.0.0.1");
    QString OsName;
    // The system's Firebird server, from the shipped settings; empty: the embedded engine.
    QString FbServerDir;
    QString FbStopCommand;
    QString FbStartCommand;
    // Milliseconds of each pause between the server steps.
    int PauseMs = 1000;

    bool serverMode() const { return !FbServerDir.trimmed().isEmpty(); }
    // The program as the launchers start it: a link named after the edition.
    QString programFile() const { return InstallDir + QLatin1Char('/') + EditionCode; }
};

class TMVars {
public:
    explicit TMVars(TrSetup& setup) : m_setup(setup) {}

    TrSetup& setup() { return m_setup; }
    const TrSetup& setup() const { return m_setup; }

    static void ShowInfo(const QString& text);
    static void ShowWarning(const QString& text);
    static void ShowError(const QString& text);
    static int AskYesNo(const QString& text);

    // The defaults taken from the way the program was started: SourceDir, SetupExeName,
    // SetupPath, ComputerName, OsName; then the edition's names and the shipped server settings.
    void InitInstallDefaults(const QString& startedPath);
    void SetEdition(const QString& code);
    void ReadServerSettings();
    // The root proposed when the box is blank: "ZlqSoft" in the home folder.
    static QString DefaultRoot();
    // Fixes InstallDir and RootDir from the root box's text and the path panel.
    void SetInstallRoot(const QString& root);

    // "安装尚未完成，要退出程序吗？" (only "要退出程序吗？" when the set-up program's name holds no
    // "Setup"); true when answered Yes.
    bool ConfirmQuit() const;

    // Two lines in InstallDir's "Dblog.dat" (made with its header first): the time, then the
    // program's name and the message. A failure to write ends the call silently.
    void WriteSetupLog(const QString& message) const;
    // A folder copied into another: folders made, files not yet in the target copied (settings and
    // data already installed stay as they are), links renewed to point where the source's link
    // points. A missing source is reported; false on a missing source or a failed copy.
    bool CopyFolder(const QString& source, const QString& target) const;
    // One file copied over the target; a failure is written to the log.
    void CopyFileLogged(const QString& source, const QString& target) const;
    // The owner's write bit on an existing file.
    static void ClearReadOnly(const QString& file);
    // Sets "DS" and "DN" of [Connect] in the connection file; a missing file is reported. False when
    // it is missing or could not be written.
    bool WriteConnectFile() const;

    // The control enabled and focused (a missing one is ignored).
    static void FocusButton(QWidget* control, bool select);

private:
    TrSetup& m_setup;
};

}  // namespace installer
