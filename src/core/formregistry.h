#pragma once
// Business windows by class name. The core opens windows of later subsystems without depending on
// them: each subsystem library registers a factory per window class (its start-up registration
// function is called by the program), and the main window's opener asks the registry. A class
// without a factory gets a placeholder window (TPlaceholderForm).

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

using FormFactory = std::function<QWidget*(QWidget* owner)>;

namespace FormRegistry {
// Registers (or with an empty factory removes) the factory of a window class such as "TInMemo_F".
void registerForm(const QString& className, FormFactory factory);
bool hasForm(const QString& className);
QStringList registeredForms();
// A new window of the class, or nullptr when no factory is registered or it made none.
QWidget* create(const QString& className, QWidget* owner);

// How modal windows are shown: exec() of a dialog, or a local event loop for another widget,
// returning when the window closes. Tests replace it so that nothing blocks.
using ModalRunner = std::function<int(QWidget* window)>;
int runModal(QWidget* window);
// Installs a runner (an empty one restores the default); returns the previous one.
ModalRunner setModalRunner(ModalRunner runner);

// A form opened over another is a window of its own: top-level (Qt::Window; its owner stays its
// parent, so it stacks above it and goes with it), at least the size its contents ask for and
// inside the available area of the screen, over its owner. The default runner prepares every
// window it shows; a form shown without waiting goes through showWindow.
void prepareWindow(QWidget* window);
void showWindow(QWidget* window);
// The window a new window opened over the user's work belongs to: the modal window running, else
// the active window, else the main window; nullptr when there is none.
QWidget* ownerWindow();
} // namespace FormRegistry
