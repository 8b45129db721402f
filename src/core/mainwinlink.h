#pragma once
// How the services reach the main window and the login window: by their fixed object names, so
// that the services do not depend on the window classes (and run headless when there is none).

#include <QApplication>
#include <QString>
#include <QWidget>

namespace mainlink {

// The main window ("Main_F") when it exists.
QWidget* mainWindow();
// The login window ("log_F") when one exists.
QWidget* loginWindow();

// A named control of the main window, or nullptr.
template <typename T>
T* mainControl(const char* name)
{
    QWidget* m = mainWindow();
    return m ? m->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// Status bar panel i (from 0) of the main window; nothing without a main window.
void setStatusPanel(int index, const QString& text);
QString statusPanel(int index);

} // namespace mainlink

// Routes the progress of the services to the login window's bar and the main window's busy bar.
void installWindowProgress();
