#pragma once
// The batch-entry window: many master-data rows typed into a string grid or imported from a
// spreadsheet, checked and saved at once. A member declares its columns, texts and pickers and
// supplies its own row checks and save (shared/batchentry/batchrules.h); the grid editing, the keys,
// the row commands, the template, the import and the save flow are the family's.

#include <QDialog>
#include <QVector>
#include <functional>

#include "core/form/modifiedwatch.h"
#include "shared/batchentry/batchrules.h"

class QAction;
class QCloseEvent;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace shared {

// A member's own texts.
struct BatchTexts {
    QString help;              // begins "两种录入方式："
    QString helpTail;          // the lines after the shortcut lines
    QString templateQuestion;
    QString templateTitle;
    QString importQuestion;    // ends "标题的顺序为：", the title list follows
    QString saveQuestion;      // begins "当前所有信息都将保存在"
};

// A string grid's cells as a table (row 0 the titles), and back (rows renumbered).
BatchTable ReadBatchTable(const QTableWidget* grid);
void WriteBatchTable(QTableWidget* grid, const BatchTable& table);

// Draws a string grid as its columns declare (text colour and alignment, the operator's grid colour
// behind data cells; titles and row numbers centred). The cell editors pass their events to filter
// first (none: no filter). The columns must outlive the grid.
void SetBatchCellLook(QTableWidget* grid, const QVector<BatchColumn>* columns, QObject* filter);

// What every string grid of the family does alike, for a window that keys its own grid too:
// focus on a data cell (row and column from 1), scrolled into view;
void SelectBatchCell(QTableWidget* grid, int row, int col);
// the open cell editor's text written into its cell, the editor closed;
void CommitBatchEditor(QTableWidget* grid);
// Alt+Delete deletes and Alt+Insert inserts a row, other Alt keys (without Ctrl) go on to the window
// (button mnemonics, the menu), never into a cell. True when the key was one of these.
bool BatchAltKey(QKeyEvent* e, const std::function<void()>& deleteRow, const std::function<void()>& insertRow);

// The pop-up of a grid window's 插入一行&I: "前插一行" (before) and "后插一行" (after), named
// SMPopupMenuBtn, NInsertBefore and NInsertAfter.
QMenu* MakeInsertRowMenu(QWidget* parent, QAction*& before, QAction*& after);

// The close question of a grid window with unsaved rows: Yes saves (the close waits), Cancel keeps
// the window open, No closes without saving. True when the close goes on.
bool AskCloseUnsaved(QCloseEvent* event, bool unsaved, const std::function<void()>& save);

class TBatchEntryForm : public QDialog {
    Q_OBJECT
public:
    explicit TBatchEntryForm(QWidget* parent = nullptr);
    ~TBatchEntryForm() override;

    QPushButton* btnOK = nullptr;
    QPushButton* btnXLSOut = nullptr;
    QPushButton* btnXLSIn = nullptr;
    QPushButton* btnExit = nullptr;
    QLabel* lRowCount = nullptr;
    QProgressBar* SMProgressBar1 = nullptr;
    QLabel* lPercent = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnHelp = nullptr;
    QMenu* SMPopupMenuBtn = nullptr;
    QAction* NInsertBefore = nullptr;
    QAction* NInsertAfter = nullptr;
    QTableWidget* StringGrid1 = nullptr;

    bool Imported = false;

    // Family methods.
    void SetupGrid();
    bool CheckRows();  // true: refused (shown, the cell selected)
    void PickForCell();
    void PickDateForCell();
    void GotoNextColumn();
    void GotoNextRow();
    void LockButtons();
    virtual void AfterSave() {}

    void btnOKClick();
    void btnExitClick();
    void btnInsertClick();
    void NInsertBeforeClick();
    void NInsertAfterClick();
    void btnDeleteClick();
    void btnHelpClick();
    void btnXLSOutClick();
    void btnXLSInClick();
    // Imports the workbook as the dialog's choice would (the questions still asked).
    void ImportFile(const QString& file);
    void StringGrid1Enter();
    void StringGrid1DblClick();
    // The grid's cells as a table, and back.
    BatchTable GridTable() const;
    void SetGridTable(const BatchTable& table);

    const QVector<BatchColumn>& Columns() const { return m_columns; }

    // Whether rows were typed or imported since the window opened; closing asks only then.
    bool isModified() const { return m_watch.isModified(); }
    void setModified(bool modified);

protected:
    // The member's declaration, read by FormCreate.
    virtual QVector<BatchColumn> memberColumns() const = 0;
    virtual int keyColumn() const { return 2; }
    virtual int recordColumn() const { return 1; }
    virtual BatchTexts texts() const = 0;
    virtual int importLimit() const { return 10000; }
    virtual int importScale() const { return 5000; }
    virtual BatchCheckSpec checkSpec() const = 0;
    // Saves the checked rows (one transaction); false when not saved (shown).
    virtual bool saveRows(BatchTable& table) = 0;
    // The picker of a column: true with the chosen name.
    virtual bool pickName(int col, const QString& text, QString& name) { return false; }
    // After Enter in the key column moved on (a member's default).
    virtual void keyEntered(int row) {}
    // A member's toggle after a double-click.
    virtual void doubleClicked(int row, int col) {}
    // The rows just read from a workbook, before the grid shows them.
    virtual void importedRows(BatchTable& table) {}
    // A member's own Enter in a data cell (its text committed); true when the member handled it.
    virtual bool memberEnter(int row, int col) { return false; }
    // Closing takes the function caption away.
    virtual void closeCaption();

    // Set-up from the member's constructor, once its own controls exist.
    void FormCreate();
    // Declares the columns again (a member whose layout changes after creation).
    void ResetColumns();
    // The second panel, where the member puts its context fields.
    QHBoxLayout* contextPanel() const { return m_context; }
    // Focuses the grid on a cell (scrolled into view).
    void selectCell(int row, int col);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    ModifiedWatch& modifiedWatch() { return m_watch; }

private:
    bool gridKey(QKeyEvent* e, QLineEdit* editor);
    bool enterKey();
    void commitEditor();
    void numberRows();
    void showProgress(int percent);
    void hideProgress();

    QVector<BatchColumn> m_columns;
    QHBoxLayout* m_context = nullptr;
    bool m_closing = false;
    bool m_shownOnce = false;
    ModifiedWatch m_watch{this};
};

} // namespace shared
