#pragma once
// TMVars: the shared services object (one instance, MVars). One class, its methods spread over
// files by area; each section below names the file that implements it.

#include <functional>

#include <QDate>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/globals.h"
#include "core/msghost.h"

class QMenu;
class QPainter;
class QRect;
class QSqlQuery;
class SaveBatch;
class QTableWidget;
class QTreeView;
class QWidget;
class TDataGrid;
class TPrintEngine;
class TQueryModel;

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
    // Every box goes through messageHost(); they keep no state, so they are static.
    static void ShowError(const QString& text);
    static void ShowInfo(const QString& text);
    static void ShowWarning(const QString& text);
    static int AskWarning(const QString& text);      // IDYES / IDNO, default No
    static int AskYesNo(const QString& text);        // IDYES / IDNO, default No
    static int AskYesNoCancel(const QString& text);  // IDYES / IDNO / IDCANCEL, default Cancel
    static void ShowHelp(const QString& text);
    // True when the user answers No (keep the form open and go on editing).
    static bool AskAbandon(QChar kind);
    // 1, 2 or 3: the button pressed (3 also when closed without a button).
    static int ShowMsgBox3(const QString& caption, const QString& text, const QString& b1,
                           const QString& b2, const QString& b3);
    // 1 confirmed (value := the text), 2 cancelled, 0 closed otherwise. Kind 'D': numbers only.
    static int InputBox(const QString& prompt, QString& value, QChar kind, int maxLength);
    // Number keys of the edits (here for the input window): True when the key is to be discarded,
    // i.e. not Backspace, Enter, '.' or a digit, or a '.' when the text already holds one.
    static bool IsBadNumKey(QChar key, const QString& text);

    // ---- database connection (tmvars_conn.cpp) ----
    // The one connection of the program (name "main"; QIBASE, or QODBC on SQL Server).
    QSqlDatabase Connection() const;
    // Set when a connection failure asked the program to end (server unreachable, quit chosen).
    bool QuitRequested = false;
    bool StartDatabaseService(const QString& server, const QString& user, const QString& password);
    // Connects for the active back-end; the caller then tests Connection().isOpen(). A Firebird
    // database that is missing, or holds no table yet, is made new with the base schema.
    void OpenDatabaseSession(const QString& dbName);
    // Set by OpenDatabaseSession when it made the database new: no other computer has used it.
    bool DatabaseCreated = false;
    // Opens the program's connection on a Firebird database ("file" or "server:database") as it
    // is; a failure is shown and leaves ConnState "SVR".
    bool ConnectFirebird(const QString& name);
    // Closes the connection and forgets it.
    void CloseDatabaseSession();
    static QString ScrambleText(const QString& text);
    static QByteArray ScrambleBytes(const QByteArray& bytes);
    QString ReadDbPassword(const QString& fileName);
    void SaveDbPassword(const QString& password);
    // The embedded database file of a database name: <program folder>/Data/<name>.fdb.
    static QString EmbeddedDbFile(const QString& dbName);
    // True for the server names that mean the embedded database on this computer.
    static bool IsEmbeddedServerName(const QString& server);
    // Creates a Firebird database (UTF8) through the client API; name is a path or "host:path".
    static bool CreateFbDatabase(const QString& name, const QString& user, const QString& password,
                                 QString* error);
    // Built-in secrets, now settings ("APara.ini" [LocalPara] FbPassword / SqlFallbackPwd).
    QString FbPassword();
    QString SqlFallbackPassword();

    // ---- SQL execution (tmvars_sql.cpp) ----
    bool OpenSql(QSqlQuery& query, const QString& sql);
    // The first column of the first row into value (empty when there is no row), or the first
    // row into RowValues. False when the query failed: the failure has been shown and logged as
    // for OpenSql, and value / RowValues are empty. An empty result is a success; an empty
    // statement reads nothing and leaves value as it was.
    bool GetSqlValue(const QString& sql, QString& value);
    bool GetSqlValues(const QString& sql);
    bool ExecSql(const QString& sql);
    bool ExecSqlTran(const QString& batch);
    bool ExecScript(const QString& script);
    bool ExecProc(const QString& sql);
    bool ExecSqlGetNo(const QString& batch);
    // Runs a document save as one transaction (see core/savebatch.h; inside a SaveScope it joins
    // the scope's). newNo: the number its number statement returned. False after the failure was
    // shown (or kept for the scope's report).
    bool ExecSaveBatch(const SaveBatch& batch, QString* newNo = nullptr);
    void LogSqlError(const QString& statement, const QString& message);
    // Shows and logs the failure of a read through LogSqlError.
    void ReportReadError(const QString& sql, const QSqlQuery& query);
    // Statements run alone with bound values ("?" placeholders, in order).
    bool ExecSql(const QString& sql, const QVariantList& values);
    bool GetSqlValue(const QString& sql, const QVariantList& values, QString& value);
    // The first value trimmed; empty when there is no row or the read failed (shown as above).
    QString SqlText(const QString& sql, const QVariantList& values);
    bool OpenSql(QSqlQuery& query, const QString& sql, const QVariantList& values);
    // The database server's date as "YYYY-MM-DD".
    QString GetServerDate();
    // The SQL error log, holding the last failure: <program folder>/Data/sql.txt.
    static QString SqlLogPath();
    // A text for a log: password values in statements and connection strings replaced by "***".
    QString RedactSecrets(const QString& text);

    // ---- formatting and parsing (tmvars_format.cpp) ----
    // Numbers read from text never fail: bad input gives 0.
    static double SafeStrToFloat(const QString& text);
    static int SafeStrToInt(const QString& text);
    QString VarToPlainNum(const QVariant& value) const;
    QString CheckNumText(const QString& text);
    bool CheckNumLimit(const QString& text);  // false: not a number, or too large (with a box)
    // Display formats; a text value is read with SafeStrToFloat first.
    QString FormatNum(double value) const;
    QString FormatNum(const QString& text) const;
    QString FormatNumAlways(double value) const;
    QString FormatNumAlways(const QString& text) const;
    static QString FormatNumNoZero(double value);
    static QString FormatNumNoZero(const QString& text);
    QString FormatAmt(double value) const;
    QString FormatAmt(const QString& text) const;  // thousands separators removed first
    QString FormatAmtV(const QVariant& value) const;
    QString FormatAmtPlain(double value) const;
    QString FormatAmtPlain(const QString& text) const;
    static QString FormatRate6(double value);
    static QString ZeroToEmpty(const QString& text);
    static QString MoneyInCapitals(double amount);
    static QString MoneyInCapitals(const QString& text);
    static QString PadText(const QString& text, QChar align, int width);  // width in GBK bytes
    // The one rounding of money to the fen: half away from zero on the amount's decimal text
    // (15 significant digits), so the printed figure and the words always agree.
    static double RoundFen(double amount);
    // Picture formats ('0', '#', ',', '.', "E+00", quoted literals, up to three sections
    // positive;negative;zero); rounds half away from zero like the printed figures.
    static QString FormatFloat(const QString& format, double value);
    // Dates are "YYYY-MM-DD" text everywhere.
    static QString DateToText(const QDate& date);
    static void FormatDateByLen(int lenCode, const QDate& date, QString& result);
    static QString YearText(const QDate& date);
    static QString MonthText(const QDate& date);
    static QString DayText(const QDate& date);
    static QString HourNowText();
    QString DateToSqlText(const QString& dateText) const;
    static QString DateOrEmptyDate(const QString& dateText);
    QDate StrToDateDef(const QString& text) const;  // invalid QDate: not a date
    static QString RemoveDateSeps(const QString& text);
    void SetDateOrder(int mode = 1);
    void ApplyDateFormat();
    bool ExpandDateText(QString& text) const;
    bool ExpandDateEdit(class QLineEdit* edit) const;
    // Run-time date formats that every conversion of the program follows (ApplyDateFormat).
    static QString ShortDateFormat;
    static QString LongDateFormat;
    static QChar DateSeparator;
    // Next serial of a code tail; digits only (anything else: no next number).
    static bool NextNumberText(const QString& text, QString& result);
    static QString NextNumberTextW(const QString& text, int width);


    // ---- pinyin initials (tmvars_pinyin.cpp) ----
    // Mnemonic codes: first letters of the pinyin of GBK text (Chinese lower case, digits and
    // Latin letters kept, full-width letters and numbered symbols read as ASCII).
    static QString CharToPinyin(const char* ch, int len);
    static QString PinyinInitial(const char* ch, int len);
    static QString PinyinInitials(const QByteArray& gbkText);
    static QString PinyinInitials(const QString& text);
    static QString PinyinCode8(const QString& text);
    static QString PinyinCode30(const QString& text);
    static QString PinyinCodeN(const QString& text, int length);
    static QString PinyinCodeN2(const QString& text, int length);

    // ---- setting files, paths, system facts, text utilities (tmvars_files.cpp) ----
    // The program's own path as it was started (argv[0], links not resolved); the edition code
    // and the program folder come from it. main() sets it; tests point it into a temporary folder.
    static void SetProgramPath(const QString& path);
    static QString ProgramPath();
    static QString GetExeBaseName();
    // Text files are GBK with CR LF line ends (UTF-8 with a byte-order mark when the text holds
    // characters GBK cannot); inside the program line breaks are "\n". A damaged file is read as
    // far as it is well formed.
    // One-value files: the value becomes the file's only line (written whole or not at all);
    // false when the file could not be written.
    static bool WriteTextFile(const QString& value, const QString& fileName);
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
    void SetOSFlag();  // always 'N'
    QString GetLocalIP();  // first non-loopback IPv4 address, else "127.0.0.1"
    // The drive rule over given drive facts; without drive letters the result here is 'C'.
    static QChar PickDataDrive(QChar systemDrive, const std::function<bool(QChar)>& isFixedDrive);
    QChar PickDataDrive();
    static bool IsLocalServerName(const QString& serverName, const QString& computerName,
                                  const QString& localIp);
    bool IsLocalServer();  // Setup.ServerName against this host's name and Setup.LocalIP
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
    void RemoveOpenForm(const QString& key);
    static bool OpenDocument(const QString& path);  // the desktop's default action
    static bool OpenLink(const QString& address);
    static bool OpenMakerSite();
    static bool OpenMakerMail();
    static bool OpenUpdatePage();
    static inline QString MakerSite = QStringLiteral("http://www.zlqsoft.example");
    static inline QString MakerMail = QStringLiteral("support@zlqsoft.example");
    static inline QString MakerUpdatePage = QStringLiteral("http://www.zlqsoft.example/update");

    // ---- lunar calendar, solar terms, weekday names (tmvars_lunar.cpp) ----
    // The calendar's free functions are in core/lunar.h; years 1901-2050, else empty texts.
    static QString SolarToLunarText(const QDate& date);
    static QString LunarDateText(const QDate& date);
    static QString LunarToSolar(const QDate& date);
    static QString WeekdayName(const QDate& date);

    // ---- form look, focus, control switching by tag (tmvars_focus.cpp; see core/formlook.h) ----
    // Standard set-up from every form's constructor: select-all on entry for edits, the operator's
    // input method for "imeName" "0", plain frames for grids and the group-by box for tag 0.
    static void SetupFormLook(QWidget* form);
    // Nothing for a missing or hidden control, or a disabled "btnAdd"; else enables and focuses it.
    static void SetFocusSelect(QWidget* control, bool select);
    static void FocusControl(QWidget* control, bool focus, bool select);
    // Tab from the control inside its outermost window; false when nothing can take the focus.
    static bool FocusNext(QWidget* control);
    static QWidget* GetTopParent(QWidget* control);
    static bool IsBadSignedNumKey(QChar key, const QString& text);  // '-' once per text
    // Switch the controls whose "tag" property equals tag (kinds of controls: core/formlook.h).
    static void DisableControls(QWidget* form, bool clear, int tag);
    static void EnableControls(QWidget* form, bool clear, int tag);
    static void DisableEdit(QWidget* control, bool clear);
    static void SetCheckBoxes(QWidget* form, bool enabled, bool tick);
    static void HideCheckBoxes(QWidget* form, bool visible);
    static bool AnyChecked(QWidget* form, int tag);
    // One value by key, trimmed (empty on any error); field and table names must be plain names,
    // the key is bound. Goods (Material_ID) that are not in use are not found.
    bool LookupName(const QString& keyField, const QString& resultField, const QString& table,
                    const QString& keyValue, QString& result);

    // ---- line grids (linegrid.cpp; layout of the grid in core/linegrid.h) ----
    static void NumberGridRows(QTableWidget* grid);
    static void NumberGridRowsFrom(QTableWidget* grid, int firstRow);
    // Asks "确实要删除此行吗" (default No); true when the line was deleted.
    static bool AskDeleteGridRow(QTableWidget* grid);
    // The only line is emptied rather than removed.
    static void DeleteGridRow(QTableWidget* grid);
    static void InsertGridRow(QTableWidget* grid);
    static void InsertGridRowBelow(QTableWidget* grid);
    static void InsertGridRowAt(QTableWidget* grid, int row);
    static void ClearGrid(QTableWidget* grid);  // 16 rows
    static void ClearGridKeepRows(QTableWidget* grid);
    static void ClearGridRows(QTableWidget* grid, int rowCount);
    static void ClearGridFrom(QTableWidget* grid, int row);
    // Drops a half-entered line from a key-up handler: mode 'M' a goods line whose code names no
    // goods item (read from aMaterial), other modes a line whose key is blank.
    static void ClearBadKeyRow(QTableWidget* grid, int keyCol, QChar mode);
    // First line whose cell in col begins with text; the current line's number gets "●".
    static bool LocateGridRow(const QString& text, QTableWidget* grid, int col);
    static bool LocateGridRowNext(const QString& text, QTableWidget* grid, int col);
    // alignment 0 left, 1 right (2 pixels in), other values centred; clipped, vertically centred.
    static void DrawGridCellAligned(QPainter* painter, QTableWidget* grid, int col, int row,
                                    const QRect& rect, int alignment);

    // ---- data grids (grid/tmvars_grid.cpp; the grid is core/grid/tdatagrid.h) ----
    // Column marks: tag 6 locked, 7 lock taken off, 8 hidden through the menu; minimum width 16:
    // hidden for good (rights, options). Columns are grid column indexes (display order).
    void LoadGridLayout(TDataGrid* grid);   // hint, binds the ".Fld" file, loads it when present
    void SaveGridLayout(TDataGrid* grid);   // errors ignored
    static QString GridLayoutFile(const TDataGrid* grid);
    static QString GridLayoutSection(const TDataGrid* grid);
    static void ShowColumnSet(TDataGrid* grid = nullptr);  // the focused grid's column set-up
    // Quick filters: a condition on the focused cell / a "not" of the focused row, the query
    // reopened. Values go in as dialect literals. False: the reopen failed (query closed).
    bool SearchBySelected(TDataGrid* grid, TQueryModel* query, QChar op);
    bool HideAnRec(TQueryModel* query, TDataGrid* grid);
    static void HideAnField(TDataGrid* grid);
    static void ViewAllField(TDataGrid* grid);
    static void FixAnCol(TDataGrid* grid);
    static void ViewFixCol(TDataGrid* grid);
    static void UnfixAnCol(TDataGrid* grid);
    static void SyncBandVisible(TDataGrid* grid);
    void SetGridNumFormats(TDataGrid* grid);
    void SetFieldFormats(TQueryModel* query);
    static void SetFieldsTag(TQueryModel* query, int value);
    static bool IsAmtCaption(const QString& caption);
    static void SetColVisible(TDataGrid* grid, int column, bool visible);
    static void SetMaskColVisible(TDataGrid* grid, int column, bool visible);
    static void SetDateColVisible(TDataGrid* grid, int column, bool visible);
    // A price column that the operator's rights govern: refused, hidden for good as SetColVisible
    // hides; permitted, shown (unless hidden for good by an option) and marked so that a layout
    // file, loaded before or after, decides only its order and width. mayView holds every
    // condition of the column (an option that must be on as well as the right).
    static void SetRightColVisible(TDataGrid* grid, int column, bool mayView);
    static void SetRightColVisible(TDataGrid* grid, const QString& fieldName, bool mayView);
    // Re-sorts by the focused column ("ASC"/"DESC"); false with "该字段当前无法排序！".
    bool SortDBGrid(TDataGrid* grid, TQueryModel* query, const QString& direction);
    static void DrawUpArrow(QPainter* painter, int x, int y);
    static void DrawDownArrow(QPainter* painter, int x, int y);
    static void ShowAllDBGridCols(TDataGrid* grid);
    static void ExpandTopNodes(QTreeView* tree);
    // The query forms' grid menu ("pDxGrid"): the quick filters and column commands above on the
    // grid's own query; a form adds its further items (all records, export) to it.
    static QMenu* AttachGridMenu(TDataGrid* grid);

    // ---- print preview (tmvars_preview.cpp) ----
    // Adapt the engine's page to the paper code (core/pagesetup.h) and open the preview window:
    // a maximised MDI child of the main window, or a modeless window filling its parent.
    static void ShowPreviewMdi(TPrintEngine& engine, const QString& paperCode);
    static void ShowPreview(TPrintEngine& engine, const QString& paperCode);
    // The name of a layout paper size number (1 Letter ... 27 Custom); otherwise for other numbers.
    static QString PaperSizeName(int size, const QString& otherwise = QString());
};
