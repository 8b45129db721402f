#pragma once
// TMVars: the shared services object (one instance, MVars). One class, its methods spread over
// files by area; each section below names the file that implements it.

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_lunar.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"

class QMenu;
class QPainter;
class QRect;
class QTableWidget;
class QTreeView;
class QWidget;
class TDataGrid;
class TPrintEngine;
class TQueryModel;

class TMVars : public QObject,
               public TMVarsMsg,
               public TMVarsSql,
               public TMVarsFormat,
               public TMVarsPinyin,
               public TMVarsFiles,
               public TMVarsLunar {
    Q_OBJECT
public:
    // tmvars.cpp: defaults of the local settings, and of the fields of the bases (static: one run
    // has one set; a new TMVars starts them afresh).
    explicit TMVars(QObject* owner = nullptr);
    ~TMVars() override;

    // The areas that logic files use live in static bases with light headers of their own:
    // message boxes (core/tmvars_msg.h), SQL execution (core/tmvars_sql.h), formatting and parsing
    // (core/tmvars_format.h), pinyin initials (core/tmvars_pinyin.h), setting files, paths and
    // text utilities (core/tmvars_files.h), the lunar calendar (core/tmvars_lunar.h).

    // ---- fields ----
    QString NewFormTitle;
    QStringList UseFlagList;
    QStringList YesNoList;
    QStringList OpenForms;
    QStringList OpLogLines;
    QString CurFuncCaption;
    QString RptMaker;
    QString RptDate;

    // ---- local settings (tmvars.cpp) ----
    void SetDataFileExts();
    void RemoveOpenForm(const QString& key);  // tmvars_files.cpp

    // ---- database connection (tmvars_conn.cpp) ----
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
    static QString FbPassword();
    static QString SqlFallbackPassword();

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
    // Switch the controls whose "tag" property equals tag (kinds of controls: core/formlook.h).
    static void DisableControls(QWidget* form, bool clear, int tag);
    static void EnableControls(QWidget* form, bool clear, int tag);
    static void DisableEdit(QWidget* control, bool clear);
    static void SetCheckBoxes(QWidget* form, bool enabled, bool tick);
    static void HideCheckBoxes(QWidget* form, bool visible);
    static bool AnyChecked(QWidget* form, int tag);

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
