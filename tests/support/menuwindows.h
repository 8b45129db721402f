#pragma once
// The windows of the main menu against the command table: every control a row's steps name must be
// on the real window exactly once, or the steps act on nothing (or on the wrong twin). A test
// executable whose library registers its windows runs menuWindowProblems() after registering them.

#include <QStringList>

class QWidget;

namespace menu {
struct Command;
}

// The controls a row's steps name (widgets, menu items, grids, grid columns), each once.
QStringList menuControlNames(const menu::Command& command);

// "<item> <class>: <name> found <n> times" for each named control not found exactly once.
QStringList menuControlProblems(QWidget* window, const menu::Command& command);

// The same for every row whose window class has a factory in the form registry, each window built
// through the registry (for owner, as the main window builds them) and freed again; rows without a
// factory are skipped.
QStringList menuWindowProblems(QWidget* owner = nullptr);
