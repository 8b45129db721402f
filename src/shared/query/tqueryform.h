#pragma once
// TQueryForm: the ad-hoc query window that every query window of the system is built on. A member
// declares its view (base SQL), its fields with captions and kinds, its date column or none, its
// variant, whether the unit filter applies, which own-records filters apply, its fixed filters,
// its column rules and its own commands; the base does the rest: the condition panel, the
// conditions (SQL with bound values, kept in QueryConditions), the query, the grid with its menu,
// the layout, Excel export and print.
//
//     class TStuffQry_F : public shared::TQueryForm {
//     public:
//         explicit TStuffQry_F(QWidget* parent = nullptr) : TQueryForm(declaration(), parent) { FormCreate(); }
//     protected:
//         void ApplyColumnVisibility() override { hideColumn(QStringLiteral("Stuff_Pay")); }
//     };
//
// A member's constructor ends with FormCreate(), so that its overrides take part in the set-up.
//
// Three ways of opening: as an MDI child from a launcher (PrepareMdiChild, then the main window's
// AddChildForm); as a linked modal view (ShowLinked: filters appended to the base SQL, always with
// the unit term, the query run, shown modally); embedded in a host panel without the condition
// panel (EmbedIn). Two patterns a member may add: documents with lines (TDocLinesQueryForm, on
// EnableDocumentLines and ShowDocumentLines: a lower grid reloaded after every query, focus change
// and search) and bring-back (EnableBringBack: the focused row's key into CodeResult.crFields[0],
// DBVar->AutoInFlag).
//
// A member's commands on the focused row are rows of its command table (addCommands): the base
// wires each row's controls and runs it the one way (gate, row, right, condition), reopening
// through the member's reopener (setReopener) and reading the list again after a delete. The member
// reads the row by field name (currentValue) and its controls by objectName (item).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>

#include "shared/query/queryconditions.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;
class TDataGrid;
class TQueryModel;

namespace shared {

class TQueryForm;

// A menu item or button of a query window by its objectName: one handle for both, so that the
// commands and their states read alike whichever the control is. An unknown name gives an empty
// handle on which every call does nothing; the miss is reported (ReportMissingName), which fails a
// test.
class QueryItem {
public:
    QueryItem() = default;
    explicit QueryItem(QAction* action) : m_action(action) {}
    explicit QueryItem(QAbstractButton* button) : m_button(button) {}
    explicit operator bool() const { return m_action || m_button; }
    QAction* action() const { return m_action; }
    QAbstractButton* button() const { return m_button; }
    // A menu item's own visibility; a button not hidden (whether or not its window is shown yet).
    bool isVisible() const;
    bool isEnabled() const;
    bool isChecked() const;
    void setVisible(bool on) const;
    void setEnabled(bool on) const;
    QString text() const;

private:
    QAction* m_action = nullptr;
    QAbstractButton* m_button = nullptr;
};

// One row of a query window's command table: the control (and any other controls that run the
// same command), its caption, the right the operator must hold, the mode handed to the window it
// opens, whether it needs a focused row, and a further condition on that row. The base wires the
// controls and runs every row the same way: the gate on the control, the row, the right (refused
// with the rights message), the condition, then the command.
struct QueryCommand {
    enum Kind {
        Reopen,   // the focused document reopened in mode (the window's reopener)
        Audit,    // the same, in the audit mode
        Delete,   // run deletes and answers whether it did; the base reads the list again
        Invoice,  // run opens the invoice entry of the focused row
        Run       // the member's own command
    };
    // What the control must be for the command to run (a disabled or hidden control never runs).
    enum Gate { Always, Shown, Enabled, ShownEnabled };
    // Which row the command needs: none, the focused row of the upper grid, or also a line of the
    // lower grid (documents with lines).
    enum Needs { NoRow, Row, Line };

    Kind kind = Run;
    QString control;
    QString caption;
    QString right;
    QChar mode;
    Needs needs = Row;
    Gate gate = Always;
    std::function<bool(const TQueryForm&)> enabledWhen;  // on the focused row; false refuses quietly
    std::function<bool()> run;                           // Delete, Invoice, Run
    QStringList also;                                    // menu items that run the same command
};

// How a window reopens its focused document: the row's fields by name and the mode handed to the
// reopener. With readAgain the list is read again after a save and the row of the same keyField
// focused; a browse ('0') refreshes only with refreshAfterBrowse.
struct QueryReopener {
    QString keyField;
    std::function<void(const QVariantMap& row, QChar mode)> open;
    bool readAgain = true;
    bool refreshAfterBrowse = true;
};

// A field the member declares: its name in the view, the caption shown in the grid and the field
// list, its kind (Tag), whether it is offered and shown, and its footer summary.
struct QueryField {
    enum Footer { NoFooter, Sum, Count };

    QString fieldName;
    QString caption;
    FieldKind kind = FieldKind::Text;
    bool visible = true;
    Footer footer = NoFooter;
    int width = 80;
};

// An own-records restriction: when the operator holds the right code, only rows whose column
// holds the operator's name are shown (VT: Input_Man, XF: Co_Seller, or a member's own such as XC
// or XE).
struct OwnRecordsRule {
    QString right;
    QString column;

    static OwnRecordsRule VT() { return {QStringLiteral("VT"), QStringLiteral("Input_Man")}; }
    static OwnRecordsRule XF() { return {QStringLiteral("XF"), QStringLiteral("Co_Seller")}; }
};

struct QueryDeclaration {
    QString formName;  // the window's class name, also its objectName ("TStuffQry_F")
    QString baseSql;   // " select * from V_x where 1=1 "; every query starts from it
    QList<QueryField> fields;
    // Appends a field: its column, caption (UTF-8), kind, shown, footer.
    void field(const char* name, const char* caption, FieldKind kind = FieldKind::Text, bool visible = true,
               QueryField::Footer footer = QueryField::NoFooter)
    {
        fields.append(QueryField{QString::fromLatin1(name), QString::fromUtf8(caption), kind, visible, footer});
    }
    // The date range: its column and the word before " 从" (empty column: no date range).
    QString dateField;
    QString dateWord;
    QueryVariant variant = QueryVariant::NoDateRange;
    bool unitFilter = true;  // " and ComUnit_ID=? " with the current unit
    QList<OwnRecordsRule> ownRecords{OwnRecordsRule::VT(), OwnRecordsRule::XF()};
    SqlTerm fixedFilters;    // appended by every RunQuery (see also FixedFilters())
    // A grouped list: " group by ..." after every filter (also when the fields are learnt).
    QString groupBy;
};

class TQueryForm : public QWidget {
    Q_OBJECT
public:
    explicit TQueryForm(const QueryDeclaration& declaration, QWidget* parent = nullptr);
    ~TQueryForm() override;

    const QueryDeclaration& declaration() const { return m_decl; }

    // ---- the query ----
    // The base SQL with what openers appended to it.
    SqlTerm baseSql() const { return m_base; }
    // Appends fixed filters to the base SQL (openers, before the first query).
    void AppendBaseFilter(const SqlTerm& filter);
    QueryConditions& conditions() { return m_conditions; }
    const QueryConditions& conditions() const { return m_conditions; }
    // The panel's state as condition input (what "增加条件" reads).
    ConditionInput conditionInput() const;
    // "增加条件": adds the panel's condition; the shown list follows.
    void AddCondition();
    // base SQL + unit filter + conditions + own-records filters + fixed filters, opened. False when
    // the statement failed (shown and logged); lists and commands stay as they were.
    bool RunQuery();
    // The statement RunQuery would run.
    SqlTerm QuerySql() const;
    // "显示所有记录": the base SQL with the unit filter and the own-records filters only.
    virtual bool ShowAllRecords();
    // The own-records filters that apply to the operator now.
    SqlTerm OwnRecordsFilters() const;
    // "撤销条件&Z", "删除所选条件", "清空所有条件".
    void RemoveLastCondition();
    void RemoveSelectedCondition();
    void ClearConditions();

    // ---- field list ----
    // Field list entries after the empty first one: captions of the offered fields in field order.
    QStringList offeredCaptions() const;
    // Chooses a caption in eField (empty: the empty first entry), as a click does.
    void chooseField(const QString& caption);
    QString chosenFieldName() const { return m_chosenField; }
    FieldKind chosenKind() const { return m_chosenKind; }

    // ---- opening ----
    // Menu use: border icons, width = screen width − 2, maximised on an 800-pixel screen, layout,
    // form look, column rules. The launcher then shows it as the main window's MDI child.
    void PrepareMdiChild();
    // Linked view: filters (and always the unit term) appended to the base SQL, RunQuery, column
    // rules, layout; shown modally. The caller frees the window afterwards.
    int ShowLinked(const SqlTerm& filters);
    // Loads the saved layouts of the named grids of the window, in this order; they are saved again
    // when the window closes.
    void LoadLayouts(const QStringList& gridNames);
    // In a host's panel: borderless, filling the panel, no condition panel; filters appended, queried.
    // A member with panels or pages of its own that an embedded view leaves out extends it.
    virtual void EmbedIn(QWidget* panel, const SqlTerm& filters);

    // ---- grid ----
    TDataGrid* grid() const { return dxDBGrid1; }
    TQueryModel* query() const;
    TDataGrid* lowerGrid() const { return m_lowerGrid; }
    TQueryModel* lowerQuery() const;
    // The grid menu (pmdxGrid).
    QMenu* gridMenu() const { return pmdxGrid; }

    // ---- the focused row and the controls ----
    // Whether the upper grid's query is open with a row focused.
    bool hasRow() const;
    // The focused row's trimmed text of a field (empty without a row).
    QString currentValue(const QString& field) const;
    // A menu item or button of the window by objectName.
    QueryItem item(const QString& name) const;

    // ---- the command table ----
    const QList<QueryCommand>& commands() const { return m_commandTable; }
    // Runs the command of a control (its own or one of its "also" items) as a click does. False
    // when no row of the table names the control.
    bool runCommand(const QString& control);
    // Rows whose control is missing or whose caption differs from the control's ("name: why").
    QStringList commandTableFaults() const;

    // ---- the member's hooks into the design ----
    // Called by every opener after creation: hide grid columns by parameters and rights (only
    // ever hides; see hideColumn).
    Q_INVOKABLE virtual void ApplyColumnVisibility() {}  // invokable: openers call it by name
    // Enables commands by the result (after every query, on grid clicks and keys). Acts only on an
    // open dataset.
    virtual void UpdateCommandStates() {}
    // The lines of the focused document into the lower grid (documents with lines).
    virtual void ShowDocumentLines() {}

    // ---- controls (objectName = field name) ----
    QFrame* Panel1 = nullptr;  // the condition panel
    QComboBox* eField = nullptr;
    QLabel* lTypeHInt = nullptr;
    QComboBox* eCondition = nullptr;
    QLabel* lValue = nullptr;
    QLineEdit* eCode = nullptr;
    QToolButton* btnCode = nullptr;  // eCode's picker button
    QLineEdit* pCode_Name = nullptr;
    QDateEdit* eDate = nullptr;
    QLineEdit* eString = nullptr;
    QLineEdit* eInt = nullptr;
    QLineEdit* eFloat = nullptr;
    QComboBox* eRelation = nullptr;
    QCheckBox* cbDate = nullptr;
    QDateEdit* eBeginDate = nullptr;
    QLabel* lEndDate = nullptr;
    QDateEdit* eEndDate = nullptr;
    QLabel* lCar_No = nullptr;
    QLineEdit* eCar_No = nullptr;
    QCheckBox* cbMateState = nullptr;
    QPushButton* bAppend = nullptr;
    QPushButton* btnAddCondi = nullptr;
    QPushButton* bBack = nullptr;
    QPushButton* btnExit = nullptr;
    QListWidget* eSql = nullptr;
    QMenu* pmListBox = nullptr;
    TDataGrid* dxDBGrid1 = nullptr;
    QMenu* pmdxGrid = nullptr;

protected:
    // Set-up; the member's constructor calls it last.
    void FormCreate();
    // Hides fields before the field list is built (neither offered nor shown); called from FormCreate.
    virtual void ApplyFieldVisibility() {}
    // Filters of the member computed at query time (kind filters ...), after the declared ones.
    virtual SqlTerm FixedFilters() const { return {}; }
    // Runs before every RunQuery opens its statement (a member's tidying of the rows it lists).
    virtual void BeforeQuery() {}
    // What the code editor's name panel shows for a value picked for fieldName (the condition
    // compares that text): the picked name; a member whose picker answers a plain value without a
    // name shows the value itself.
    virtual QString PickedValueName(const QString& fieldName, const QString& code, const QString& name) const
    {
        Q_UNUSED(fieldName);
        Q_UNUSED(code);
        return name;
    }

    // The command table: rows appended before FormCreate, which wires their controls.
    void addCommands(const QList<QueryCommand>& rows);
    void setReopener(const QueryReopener& reopener) { m_reopener = reopener; }
    // The focused document through the reopener in mode; DocumentSaved when it was saved.
    virtual void ReopenRow(QChar mode);
    // After a reopened document was saved: the command states follow the row.
    virtual void DocumentSaved() { UpdateCommandStates(); }
    // After a Delete row deleted: the list is read again (lines: the lower grid).
    virtual void RowsDeleted(QueryCommand::Needs needs);

    // A window of several pages over one condition list: the grid, fields and base SQL the base
    // works on from now on (query, export, print, the focused row); the field list is built again.
    void SwitchPage(TDataGrid* grid, const QList<QueryField>& fields, const SqlTerm& base);

    // Member helpers.
    void hideField(const QString& fieldName);    // from ApplyFieldVisibility
    // From ApplyFieldVisibility: the field list offers only these fields (in field order, hidden
    // ones still left out); the other fields stay shown in the grid.
    void offerOnly(const QStringList& fieldNames);
    void hideColumn(const QString& fieldName);   // from ApplyColumnVisibility: hidden for good
    // A command button of the member on the panel's command row (run may be empty for a button of
    // the command table, which the base wires).
    QPushButton* addCommand(const QString& objectName, const QString& caption, std::function<void()> run);
    QHBoxLayout* commandRow() const { return m_commands; }
    // Documents with lines: the lower grid (its layout file carries the grid name's suffix) with
    // its own menu ("显示所有列", "存成 EXCEL 文件" titled function caption + "(明细)").
    TDataGrid* EnableDocumentLines(const QString& gridName = QStringLiteral("dxDBGrid2"));
    // The lower grid keeps this height while the window is resized (a 4-pixel splitter above it,
    // at least 50 pixels when dragged).
    void SetLinesHeight(int pixels);
    // The document grid selects whole rows until its menu first opens (single cells from then on,
    // for the menu's searches).
    void SelectRowsUntilMenuOpens();
    // Bring-back: a button that puts the focused row's keyField into CodeResult.crFields[0], sets
    // DBVar->AutoInFlag and closes the window. With an ownerField the row must pass the own-data
    // rule on that column and the operator confirms the question first ("%1" stands for the
    // number; by default "确实要将 %1 回带吗？").
    QPushButton* EnableBringBack(const QString& caption, const QString& keyField,
                                 const QString& objectName = QStringLiteral("btnBringBack"),
                                 const QString& ownerField = QString(), const QString& question = QString());

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildPanel();
    void buildGridMenu();
    void learnFields();
    void eFieldClick();
    void eCodeBtnClick();
    void bAppendClick();
    void syncShownList();
    void SaveToExcel();
    void exportGrid(TDataGrid* grid, const QString& title);
    void PrintGrid();
    void reloadLines();
    QWidget* visibleEditor() const;
    void wireCommands();
    const QueryCommand* commandOf(const QString& control) const;

    QueryDeclaration m_decl;
    SqlTerm m_base;
    QueryConditions m_conditions;
    QStringList m_captions;        // every field's label in field order, hidden ones included
    QStringList m_captionFields;   // the field of each caption
    QList<FieldKind> m_kinds;      // kind of each field
    QStringList m_hiddenFields;
    QStringList m_offeredOnly;     // empty: every shown field is offered
    QString m_chosenField;
    FieldKind m_chosenKind = FieldKind::Text;
    QHBoxLayout* m_commands = nullptr;
    TDataGrid* m_lowerGrid = nullptr;
    QString m_bringBackField;
    QList<TDataGrid*> m_layoutGrids;  // grids whose layouts were loaded, saved on close
    QList<QueryCommand> m_commandTable;
    QueryReopener m_reopener;
    bool m_embedded = false;
    bool m_closing = false;
};

// Asks where to save (proposing fileName) and hands the grid to the spreadsheet export under the
// title, with the end marker under the rows. Also for grids of windows outside this family.
void SaveGridToExcel(QWidget* parent, TDataGrid* grid, const QString& fileName, const QString& title);
// "打印": the grid into the query print file under the current function caption, handed to the
// desktop's print action.
void PrintGridFile(TDataGrid* grid);

} // namespace shared
