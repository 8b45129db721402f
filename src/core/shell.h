#pragma once
// What the services show on the main window goes through one shell: the status panels, the
// function caption, the busy bar, the paint lock, the current company unit and the menu items.
// The main window installs its shell while it exists; without it the headless shell does nothing
// and answers empty, so services and tests run with no window.

#include <QString>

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
};

// The shell in force. Never null: the headless shell is used until another is set.
IShell* shell();
// Installs a shell (not owned; nullptr restores the headless one). Returns the previous one.
IShell* setShell(IShell* s);
