/*
 * Compares the control names in the menu's command table with the object names found in the built
 * windows, and returns the differences as text lines. menuWindowProblems creates each registered
 * window, has menuControlProblems look up the names collected by menuControlNames, and frees the
 * window before the next one. An empty list means that no difference was found.
 */
#include "support/menuwindows.h"

#include <QWidget>

#include "core/formregistry.h"
#include "core/menu/commandtable.h"

QStringList menuControlNames(const menu::Command& command)
{
    QStringList names;
    for (const menu::Step& s : command.steps) {
        switch (s.kind) {
        case menu::Step::Field:  // a property of the window
        case menu::Step::Call:   // a method of the window
        case menu::Step::SetupLook:
            continue;
        default:
            // A control used by several steps is listed once, so a missing one gives one problem
            // line.
            if (!s.target.isEmpty() && !names.contains(s.target))
                names << s.target;  // an empty caption target is the window itself
        }
    }
    return names;
}

QStringList menuControlProblems(QWidget* window, const menu::Command& command)
{
    QStringList problems;
    const QString row = command.item + QLatin1Char(' ') + command.formClass;
    if (!window)
        return {row + QStringLiteral(": no window")};
    for (const QString& name : menuControlNames(command)) {
        // Searches all descendants as QObject, since menu actions are not widgets. A count of 0 is
        // a missing control, 2 an ambiguous name.
        const qsizetype n = window->findChildren<QObject*>(name).size();
        if (n != 1)
            problems << QStringLiteral("%1: %2 found %3 times").arg(row, name).arg(n);
    }
    return problems;
}

QStringList menuWindowProblems(QWidget* owner)
{
    QStringList problems;
    for (const menu::Command& c : menu::mainMenuCommands()) {
        if (c.formClass.isEmpty() || !FormRegistry::hasForm(c.formClass))
            continue;
        QWidget* w = FormRegistry::create(c.formClass, owner);
        // The problems are plain text, so they outlive the window deleted next; a null window
        // becomes a "no window" line.
        problems << menuControlProblems(w, c);
        delete w;
    }
    return problems;
}
