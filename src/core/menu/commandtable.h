#pragma once
// The main menu as data: one row per menu item, in menu order. The main window builds its menu
// from these rows, runs its commands from them, and the structural tests walk the same rows.

#include <QChar>
#include <QList>
#include <QString>

#include "core/hook.h"

namespace menu {

// How a command opens its window.
enum class Variant {
    Submenu,    // a submenu heading
    Separator,  // a named separator line
    A,          // single-instance MDI child (right, unit check, key)
    B,          // single-instance query window (right, no unit check, title, saved grid layout)
    C,          // modal dialog, created and freed by the command
    D,          // a launcher or report routine that checks its own right
    Own,        // only a handler of its own (window arrangement, backup, login, ...)
};

// One thing a command does to the window it created, in order.
struct Step {
    enum Kind {
        Field,       // property `target` := value (the window's mode fields)
        Caption,     // control's caption (label, button, menu item); empty target: window caption
        Show,        // control shown
        Hide,        // control hidden
        Hint,        // control's hint (tool tip)
        ReadOnly,    // edit box read-only, without its lookup
        Text,        // edit box or panel text
        Clear,       // edit box emptied
        Uncheck,     // check box cleared
        Call,        // the window's method `target` (value: its argument, "true"/"false")
        Press,       // button pressed
        Focus,       // focus into the control
        LoadLayout,  // the saved column layout of grid `target`
        SetupLook,   // TMVars::SetupFormLook on the window
        HideColumn,  // grid column hidden
        Move,        // control's left edge and top ("left,top" relative to another control)
    };
    Kind kind;
    QString target;
    QString value;
};

struct Command {
    QString item;        // objectName of the menu item ("N" + right code for most)
    QString caption;
    QString parent;      // objectName of the menu or submenu that holds it
    QString right;       // code for TDBVar::HasRight; empty: the command checks none itself
    Variant variant = Variant::Own;
    QString formClass;   // window class (A, B, C)
    QString key;         // single-instance key (A, B)
    QString title;       // TMVars::NewFormTitle / caption given to the window; empty: item caption
    QChar inKind;        // TDBVar::InKind set by the command (null: untouched)
    QChar outKind;       // TDBVar::OutKind set by the command
    bool kindBeforeCreate = false;
    QList<Step> steps;   // after creation, in order (the new button press is one of them)
    QString newCaption;  // caption of the window's new button when it is not "新建&A"
    bool unitCheck = true;     // A: TMain_F::CheckComUnitChosen
    bool noOtherForms = false; // refused while other single-instance windows are open
    bool adminOnly = false;    // only the operator "ADMIN" (menu and command)
    bool stockTest = false;    // the "no stock" test of the sales-out commands
    bool hiddenAtStart = false;
    // Run by a handler of its own in the main window (NAAClick, NPosOutClick, ...), which may still
    // use the variant's opener and the steps of this row.
    bool special = false;
    QString shortcut;
    Hook<void()>* launch = nullptr;  // D: the launcher, a routine of a subsystem library
    QString launchName;              // D: its name ("TDBVar.OpenQryBillIn")

    bool pressesNew() const;
};

// Every row, menus and submenus before their items, in menu order.
const QList<Command>& mainMenuCommands();
// The row of an item, or nullptr.
const Command* findCommand(const QString& item);
// The top-level menus (objectName, caption) in menu-bar order.
struct TopMenu {
    QString item;
    QString caption;
};
const QList<TopMenu>& topMenus();

} // namespace menu
