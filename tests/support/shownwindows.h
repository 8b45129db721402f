#pragma once
// Windows as a user sees them: a form opened over another must be a window of its own, shown, no
// smaller than its contents and inside the screen.
//
// The offscreen platform's screen is 800×600 unless told otherwise; the windows are checked on the
// 1280×800 screen they were tried on by running the test again in a child process whose offscreen
// screen has that size:
//
//     TEST_F(X, Y) {
//         if (!onTriedScreen())
//             return;  // the child ran the test
//         ...
//     }

#include <QStringList>
#include <gtest/gtest.h>

class QWidget;

// "<class> «title»: what is wrong" for each fault of the window; empty when a user sees it whole.
QStringList shownWindowProblems(QWidget* window);

// True in a process whose primary screen is 1280×800. Elsewhere it runs the current test in such a
// child process of this program, fails the test when the child fails, and returns false.
bool onTriedScreen();

// Every form the registry knows, made for owner and shown as a form opened over another is shown
// (FormRegistry::showWindow), with the problems of each; a form whose factory makes none is named.
QStringList registeredFormProblems(QWidget* owner);

// "<class> «title»: <objectName> «caption» answers nothing" for each visible, enabled button and
// action of the window that no one receives a click or trigger of: a command that does nothing. Only
// named commands count: the inner buttons of Qt's composite inputs (spin boxes, combo boxes, tab
// bars, calendars) and Qt's own ("qt_…") are parts of an input, not commands; check boxes and
// radio buttons are inputs read when needed.
QStringList silentCommands(QWidget* window);

// Every form the registry knows, shown as above, with its silent commands.
QStringList registeredFormSilentCommands(QWidget* owner);

// Passes on no problems; a failure lists them, one to a line.
inline ::testing::AssertionResult noProblems(const QStringList& problems)
{
    if (problems.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << problems.join(QLatin1Char('\n')).toStdString();
}
