#pragma once
// Setting files, paths, system facts and text utilities of TMVars (tmvars_files.cpp), for files
// that need only these: TMVarsFiles::JoinPath(...).

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

class QWidget;

class TMVarsFiles {
public:
    // The program's own path as it was started (argv[0], links not resolved); the edition code
    // and the program folder come from it. main() sets it; tests point it into a temporary folder.
    static void SetProgramPath(const QString& path);
    static QString ProgramPath();
    static QString GetExeBaseName();
    // The parent folder of a folder, with its trailing separator.
    static QString ParentDir(const QString& folder);
    // Text files are GBK with CR LF line ends (UTF-8 with a byte-order mark when the text holds
    // characters GBK cannot); inside the program line breaks are "\n". A damaged file is read as
    // far as it is well formed.
    // One-value files: the value becomes the file's only line (written whole or not at all);
    // false when the file could not be written.
    static bool WriteTextFile(const QString& value, const QString& fileName);
    // The bytes WriteTextFile writes for value; none when the file holds them already.
    static std::optional<QByteArray> TextFileChange(const QString& value, const QString& fileName);
    // The first line, or empty when the file does not exist.
    static QString ReadFirstLine(const QString& fileName);
    static void ReadFirstLine(const QString& fileName, QString& text);
    // The whole text, each line followed by "\n"; text is left untouched (and false returned)
    // when the file does not exist.
    static bool ReadTextFile(const QString& fileName, QString& text);
    static QString ReadTextFile(const QString& fileName);
    // Nothing when line is empty; a new file gets the header line first (when not empty).
    // False when the file could not be written.
    static bool AppendLine(const QString& header, const QString& line, const QString& fileName);
    // Plain text of a text or RTF file; a missing file is reported ("文件…丢失！") and gives false.
    static bool LoadRichText(QWidget* owner, const QString& fileName, QString& text);
    // Copies a file or folder (recursively, overwriting, folders created); into an existing
    // folder the source keeps its name; a "*"/"?" name copies every match. True on success.
    static bool ShellCopy(const QString& source, const QString& target);
    // folder + name with exactly one separator ("\" for a Windows-style folder, else "/");
    // an empty folder leaves path untouched (the returning form gives empty).
    static void JoinPath(const QString& folder, const QString& name, QString& path);
    static QString JoinPath(const QString& folder, const QString& name);
    // The Windows folders map to folders under the program's data folder, created when missing.
    static QString GetSysDir();
    static QString GetWinDir();
    static void SetOSFlag();  // always 'N'
    static QString GetLocalIP();  // first non-loopback IPv4 address, else "127.0.0.1"
    // The drive rule over given drive facts; without drive letters the result here is 'C'.
    static QChar PickDataDrive(QChar systemDrive, const std::function<bool(QChar)>& isFixedDrive);
    static QChar PickDataDrive();
    static bool IsLocalServerName(const QString& serverName, const QString& computerName,
                                  const QString& localIp);
    static bool IsLocalServer();  // Setup.ServerName against this host's name and Setup.LocalIP
    static bool IsProcessRunning(const QString& programName);  // by file name, case ignored
    static bool DeleteSqlServerReg();  // no registry here: false
    // The Firebird server folder ("/etc/firebird/3.0/"); dir untouched when it is missing.
    static void GetFbServerDir(QString& dir);
    // The database file of this edition in the server's "databases.conf"; empty when missing.
    static QString GetFbAliasPath();
    static QString FbAliasPathIn(const QString& serverDir, const QString& edition);
    static QString RemoveSpaces(const QString& text);
    static QString RemoveChar(const QString& text, QChar c);
    static QString RemoveSqlChars(const QString& text);  // drops ' ( ) ,
    static QString ReplaceAllStr(const QString& text, const QString& oldText, const QString& newText);
    // "a,,b," -> "'a','b'" (quotes inside an item doubled); empty for an empty list.
    static QString ToSqlInList(const QString& list);
    static void CopyToClipboard(QWidget* window, const QString& text);
    static QString PasteFromClipboard(QWidget* window);
    static void PasteFromClipboard(QWidget* window, QString& text);
    static bool ConfirmOthersClosed();  // false when answered No
    static bool OpenDocument(const QString& path);  // the desktop's default action
    static bool OpenLink(const QString& address);
    static bool OpenMakerSite();
    static bool OpenMakerMail();
    static bool OpenUpdatePage();
    static inline QString MakerSite = QStringLiteral("http://www.zlqsoft.example");
    static inline QString MakerMail = QStringLiteral("support@zlqsoft.example");
    static inline QString MakerUpdatePage = QStringLiteral("http://www.zlqsoft.example/update");
};
