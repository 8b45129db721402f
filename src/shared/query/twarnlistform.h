#pragma once
// TWarnListForm: the warning lists that look a number of days ahead or back (slow-moving goods,
// customer visits due). A bar of parameter spin boxes, each kept in its one-value ".emd" file of the
// program folder (read when the window is made, its fallback when the file gives nothing usable,
// written when the window closes); "查询&Q" runs the member's read with the busy bar and the status
// label and is enabled again on every path, failure included; the result grid with its menu of
// column commands, export with an information line and print, all three only for a list with rows;
// "返回&X"; a close during a run stops the run first and closes once it has unwound.
//
// A member is a declaration (parameters, columns, status text) plus its run and its export lines:
//
//     class TSomeWarn_F : public shared::TWarnListForm {
//     public:
//         explicit TSomeWarn_F(QWidget* parent = nullptr) : TWarnListForm(declaration(), parent) {}
//     protected:
//         bool RunWarn() override { return OpenResult(SomeWarnSql(param("eMaxDays")->value())); }
//         QString ExportInfo() const override { return ...; }
//     };

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "shared/query/queryconditions.h"
#include "shared/query/tqueryform.h"

class QAction;
class QHBoxLayout;
class QKeySequence;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class TDataGrid;
class TQueryModel;

namespace shared {

// A parameter spin box (0..maximum) between its two labels, kept in its file.
struct WarnParam {
    const char* name;   // the box's objectName
    const char* file;   // the ".emd" file in the program folder
    int maximum = 0;
    int fallback = 0;   // when the file is missing, empty, not a number or out of range
    QString before;     // label before the box (none when empty)
    QString after;      // label after it
};

struct WarnListDeclaration {
    QString formClass;         // objectName, the class name the launchers know
    QString caption;           // the caption when the launcher gives none
    QList<WarnParam> params;   // in bar order
    QList<QueryField> columns; // in grid order, with their footers
    QString stating;           // the status label while a run starts (none when empty)
};

class TWarnListForm : public QWidget {
    Q_OBJECT
public:
    explicit TWarnListForm(WarnListDeclaration declaration, QWidget* parent = nullptr);
    ~TWarnListForm() override;

    QPushButton* btnOK = nullptr;    // "查询&Q"
    QPushButton* btnSave = nullptr;  // "存成EXCEL &A"
    QPushButton* btnExit = nullptr;  // "返回&X"
    QLabel* lStating = nullptr;
    TDataGrid* dxDBGrid1 = nullptr;
    QMenu* pmdxGrid = nullptr;

    TQueryModel* query() const;
    // A parameter box by objectName (nullptr when the member has none such).
    QSpinBox* param(const char* name) const;
    // "查询&Q": runs and lists; false when stopped, failed or not enabled.
    bool btnOKClick();
    // The launcher's column rules (members that have them).
    Q_INVOKABLE virtual void ApplyColumnVisibility() {}

    // A parameter's file in the program folder, and the value it holds (fallback when none usable).
    static QString SettingFile(const char* name);
    static int ReadSetting(const char* name, int maximum, int fallback);

protected:
    // The member's read into the grid; false when it failed or was stopped.
    virtual bool RunWarn() = 0;
    // The export's lines under the title: the subtitle, and the information line (also printed).
    virtual QString ExportSubTitle() const { return {}; }
    virtual QString ExportInfo() const { return {}; }

    // Within a run: the busy bar at position and the status label at text (kept when empty); lets
    // pending events run, so that the operator can close the window. false: the run is to stop.
    bool Progress(int position, const QString& text = QString());
    // Opens the list with the number formats; false when the read failed (shown and logged).
    bool OpenResult(const SqlTerm& list);
    // An item of the member's own, put before the standard items of the grid menu.
    QAction* AddLeadingItem(const char* name, const QString& caption, const QKeySequence& key, std::function<void()> run);

    void closeEvent(QCloseEvent* event) override;

private:
    void buildBar();
    void buildGrid();
    void buildMenu();
    void showResultState();
    void saveToExcel();

    WarnListDeclaration m_decl;
    QList<QSpinBox*> m_params;
    bool m_running = false;
    bool m_stop = false;
    bool m_closeAfterRun = false;
    bool m_closed = false;
};

} // namespace shared
