#pragma once
// TMain_F: the program's main window, an MDI frame. Its menu is built from the command table
// (core/menu/commandtable.h); every business window opens inside it as a child, after the rights
// check, the company-unit check and its single-instance key (TMVars::OpenForms).

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "core/hook.h"
#include "core/menu/commandtable.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QProgressBar;
class QStatusBar;
class QToolButton;
class TMainShell;

class TMain_F : public QMainWindow {
    Q_OBJECT
public:
    explicit TMain_F(QWidget* parent = nullptr);  // builds the window and runs FormCreate
    ~TMain_F() override;

    void FormCreate();

    // ---- controls (objectName = field name) ----
    QMenuBar* MainMenu1 = nullptr;
    QLabel* Image1 = nullptr;  // background picture, hidden unless one is set
    QFrame* pButtons = nullptr;
    QFrame* Panel2 = nullptr;
    QToolButton* btnOut = nullptr;
    QToolButton* btnBillOut = nullptr;
    QToolButton* btnExit = nullptr;
    QToolButton* btnCode = nullptr;
    QToolButton* btnLeadQry = nullptr;
    QToolButton* btnBillIn = nullptr;
    QLabel* pFunction = nullptr;
    QFrame* pComUnit = nullptr;
    QLabel* lCurComUnit_ID = nullptr;
    QLineEdit* eCurComUnit_Name = nullptr;
    QLineEdit* eCurComUnit_ID = nullptr;
    QToolButton* btnCurComUnit_ID = nullptr;  // the unit box's lookup button
    QFrame* Panel3 = nullptr;
    QToolButton* btnReLog = nullptr;
    QToolButton* sbBak = nullptr;
    QToolButton* btnCacu = nullptr;
    QToolButton* btnCascade = nullptr;
    QToolButton* btnLockScreen = nullptr;
    QToolButton* btnChangeCasher = nullptr;
    QProgressBar* SMProgressBar1 = nullptr;
    QLabel* lPercent = nullptr;
    QMdiArea* MdiArea = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // Menu items and submenus by objectName (nullptr when there is none).
    QAction* MenuItem(const QString& name) const;
    QMenu* Submenu(const QString& name) const;

    // Status bar panels 0..6.
    QString StatusText(int panel) const;
    void SetStatusText(int panel, const QString& text);

    // ---- the window opener ----
    // Runs the command of a menu item as its table row says.
    void RunCommand(const QString& item);
    // The company-unit guard of the menu commands (the item names the command).
    bool CheckComUnitChosen(const QString& item);
    // The open child window registered under a single-instance key, or nullptr.
    QWidget* FindOpenForm(const QString& key) const;
    // Shows a window as an MDI child of this frame (its subwindow closes with it).
    QMdiSubWindow* AddChildForm(QWidget* form);
    // Freezes painting while a child is built (counted; the last unlock repaints).
    void LockPainting();
    void UnlockPainting();

    // ---- handlers named after their items; tool buttons and the navigator run them too ----
    void NAAClick();
    void NACClick() { RunCommand(QStringLiteral("NAC")); }
    void NBCClick() { RunCommand(QStringLiteral("NBC")); }
    void NBDClick() { RunCommand(QStringLiteral("NBD")); }
    void NCAClick() { RunCommand(QStringLiteral("NCA")); }
    void NCBClick() { RunCommand(QStringLiteral("NCB")); }
    void NVWClick() { RunCommand(QStringLiteral("NVW")); }
    void NVQClick() { RunCommand(QStringLiteral("NVQ")); }
    void NQryRemoteLogClick() { RunCommand(QStringLiteral("NQryRemoteLog")); }
    void NInsiderQryClick() { RunCommand(QStringLiteral("NInsiderQry")); }
    void NEDClick();
    void NIAClick();
    void NPosOutClick();
    void NChangeCasherClick();
    void NWarnClick();
    void NValidDateWarnClick();
    void NReLogClick();
    void NLockScreenClick();
    void MPassWordClick();
    void NBakClick();
    void NCacuClick() { RunCommand(QStringLiteral("NCacu")); }
    void NClearDBClick();
    void NRestoreClick();
    void NDBStructClick();
    void NOutSYSClick();
    void NCascadeClick();
    void NHoriClick();
    void NVerticalClick();
    void NIconsClick();
    void NPrinterSetupClick();
    void NShortHelpClick();
    void NAboutClick();
    void btnExitClick();
    void StatusBar1DblClick();

    // ---- the company-unit box ----
    void eCurComUnit_IDChange();
    void eCurComUnit_NameChange();
    void eCurComUnit_IDBtnClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenu();
    // The checks of a command before its window opens: ADMIN-only, right, stock, company unit.
    bool PassChecks(const menu::Command& c, const QString& unitItem);
    // The single-instance child of a row: brought forward when open, else created, set up by its
    // steps (then extra), shown maximised and registered under its key.
    QWidget* ShowSingleForm(const menu::Command& c, const std::function<void(QWidget*)>& extra = {});
    QWidget* ShowQueryForm(const menu::Command& c);
    void ShowModalForm(const menu::Command& c, const std::function<void(QWidget*)>& extra = {},
                       const std::function<void(QWidget*)>& after = {});
    // A new window of the row's class with its kind letters and steps applied.
    QWidget* CreateForm(const menu::Command& c);
    bool StockTestPassed();
    bool IsAdmin() const;
    // A routine that a subsystem library registers at start-up (core/hooks): true when it is
    // there; otherwise the user is told that the module of the item's command is missing.
    bool ModuleReady(const HookBase& routine, const QString& item);
    // Runs a main-window routine of a subsystem library for the item's command, or tells the user
    // that its module is missing.
    void RunLater(Hook<void(TMain_F*)>& routine, const QString& item);

    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QList<class QLabel*> m_panels;
    QHash<QString, std::function<void()>> m_handlers;
public:
    // Items run by a handler of their own (for the structural tests).
    bool HasOwnHandler(const QString& item) const { return m_handlers.contains(item); }
private:
    int m_paintLocks = 0;
    // What the services show goes through this shell while the window exists.
    std::unique_ptr<TMainShell> m_shell;
};

// The main window while it exists (the login creates it).
extern TMain_F* Main_F;
