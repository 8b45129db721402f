#pragma once
// The query-window launchers: one routine opens a query window of a subsystem as a single-instance
// MDI child of the main window, and each launcher is a row that names its key, right, caption,
// window class and grids. The window classes come from the form registry.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace shared {

struct QueryLaunch {
    QString key;        // single-instance key in TMVars::OpenForms; empty: a new window each call
    QString right;      // right code checked on first open; empty: none
    QString caption;    // the window's caption (through TMVars::NewFormTitle)
    QString formClass;  // registered window class
    QStringList grids = {QStringLiteral("dxDBGrid1")};  // layouts loaded, in this order
    bool restore = true;             // an open window is set back to normal state before it is fronted
    bool columnVisibility = false;   // calls the window's ApplyColumnVisibility after the set-up
    bool moveCaller = true;          // a normal-state caller other than the main window goes to 0,0
    std::function<void(QWidget*)> extras;  // the launcher's own adjustments, before the window style
};

// Opens the launcher's window, or restores and fronts the open one (no right check then).
// caller: the window the call came from (nullptr: the main window). Returns the window, or
// nullptr when the right was refused or the window could not be made.
QWidget* OpenQueryForm(const QueryLaunch& launch, QWidget* caller = nullptr);

// The screen width the launched windows are sized by: the primary screen's, or the width set here
// (0 puts the screen's back).
int LauncherScreenWidth();
void SetLauncherScreenWidth(int width);

// The launchers.
void OpenQrycComUnit(QWidget* caller = nullptr);
void OpenStuffQry(QWidget* caller = nullptr);

// Sets the launcher hooks (hooks::shared::Open...); called by shared::registerShared().
void registerLaunchers();

} // namespace shared
