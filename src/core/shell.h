#pragma once
// What the services show on the main window goes through one shell: the status panels, the
// function caption, the busy bar, the paint lock, the current company unit and the menu items.
// The main window installs its shell while it exists; without it the headless shell does nothing
// and answers empty, so services and tests run with no window.

#include <QString>
#include <qnamespace.h>

class QMdiSubWindow;
class QWidget;

class IShell {
public:
    virtual ~IShell() = default;

    // False for the headless shell: there is no window to set up or to take a unit from.
    virtual bool active() const { return false; }

    // Status bar panel i (from 0).
    virtual void setStatusPanel(int index, const QString& text) {}
    virtual QString statusPanel(int index) const { return {}; }

    // The caption of the running function above the work area.
    virtual void setFunctionCaption(const QString& text) {}
    virtual QString functionCaption() const { return {}; }

    // The busy bar: a position 0..100 shown with its percentage; endBusy hides it.
    virtual void setBusyPos(int position) {}
    virtual int busyPos() const { return 0; }
    virtual void endBusy() {}

    // Painting frozen while a child window is built (counted; the last unlock repaints).
    virtual void lockPainting() {}
    virtual void unlockPainting() {}

    // The current company unit: the unit boxes and the name on the navigator.
    virtual QString currentUnitName() const { return {}; }
    virtual void showCurrentUnit(const QString& id, const QString& name) {}
    virtual void showNavigatorUnit(const QString& name) {}

    // Menu items by name; the unit box controls (lCurComUnit_ID, eCurComUnit_ID) and the hand-over
    // button (btnChangeCasher) go by name too. An item the shell does not know counts as shown.
    virtual bool itemVisible(const QString& item) const { return true; }
    virtual void setItemVisible(const QString& item, bool shown) {}
    virtual void setItemChecked(const QString& item, bool checked) {}
    virtual void setItemCaption(const QString& item, const QString& caption) {}
    // The width of the panel that holds the hand-over button.
    virtual void setButtonPanelWidth(int width) {}

    // The window host: business windows open as MDI children of the main window. Headless there is
    // no frame: a window is made without an owner and shown as a window of its own.
    // The owner of a window that opens in the frame.
    virtual QWidget* hostWindow() const { return nullptr; }
    // Shows a window as an MDI child; flags empty: the standard child frame, which closes with the
    // window and follows its title. Returns the frame, nullptr when there is no frame.
    virtual QMdiSubWindow* addWindow(QWidget* window, Qt::WindowFlags flags = {}) { return nullptr; }
    // The open child registered under a single-instance key ("openKey"), or nullptr.
    virtual QWidget* findWindow(const QString& key) const { return nullptr; }
    // Runs a menu item as if it were clicked; false when there is no such item.
    virtual bool triggerItem(const QString& item) { return false; }
    // The company-unit guard of the menu command item (shown refusals); headless nothing is refused.
    virtual bool unitChosenFor(const QString& item) { return true; }
};

// The shell in force. Never null: the headless shell is used until another is set.
IShell* shell();
// Installs a shell (not owned; nullptr restores the headless one). Returns the previous one.
IShell* setShell(IShell* s);
