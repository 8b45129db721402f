/*
 * Reaches the main window through the Main_F pointer and the login window by object name among the
 * top-level widgets, and passes status texts through, doing nothing without a main window.
 */
#include "core/mainwinlink.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVariant>

#include "core/tmain_f.h"

namespace mainlink {

namespace {

// The first match wins; visibleOnly skips hidden windows.
QWidget* topLevel(const QString& name, bool visibleOnly)
{
    if (!qApp)
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && (!visibleOnly || w->isVisible()))
            return w;
    }
    return nullptr;
}

} // namespace

QWidget* mainWindow() { return Main_F; }

QWidget* loginWindow() { return topLevel(QStringLiteral("log_F"), false); }

void setStatusPanel(int index, const QString& text)
{
    if (Main_F)
        Main_F->SetStatusText(index, text);
}

QString statusPanel(int index) { return Main_F ? Main_F->StatusText(index) : QString(); }

} // namespace mainlink
