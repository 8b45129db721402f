#pragma once
// A name by which code drives a real window (a control, a property, a method) that the window does
// not have: the step would do nothing, so it is logged and handed to the watcher in force. Tests
// install a watcher that fails the running test; placeholders of absent modules never report.

#include <QString>
#include <QStringList>
#include <functional>

// Logs "<window class>: no <kind> <name>" and tells the watcher. kind: "control", "property", "method".
void ReportMissingName(const QString& windowClass, const QString& kind, const QString& name);

// Every report since the last take, oldest first; taking empties the list.
QStringList TakeMissingNames();

using MissingNameWatcher = std::function<void(const QString& report)>;
// Installs a watcher (an empty one: none). Returns the previous one.
MissingNameWatcher SetMissingNameWatcher(MissingNameWatcher watcher);
