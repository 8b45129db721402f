#pragma once
// The built program started from a program folder as a user starts it, on the offscreen platform,
// telling when its login window, and after a login its main window, is shown (PRADOMI_REPORT_START).
// The process is killed if it still runs when the object goes.
//
//     ProgramProcess program(db.folder().path());
//     ASSERT_TRUE(program.startToLogin(error)) << error;
//     ::kill(program.pid(), SIGTERM);

#include <QString>

#include "support/childprocess.h"

class ProgramProcess {
public:
    // Copies the built program into the folder under the edition's name.
    explicit ProgramProcess(const QString& folder, const QString& edition = QStringLiteral("pradomi"));
    // The program as installed, started as given (a link keeps its name) in folder; nothing copied.
    struct AsInstalled {};
    ProgramProcess(AsInstalled, const QString& program, const QString& folder);

    // Starts it and waits until the login window is shown; false with the reason (its output) when
    // it ends first or takes longer than the timeout.
    bool startToLogin(QString& error, int timeoutMs = 60000);
    // After a login typed into its window: waits until the main window is shown and the main loop
    // runs; false with the reason when it ends first or takes longer.
    bool waitForMainWindow(QString& error, int timeoutMs = 60000);
    // Milliseconds from the launch to the login window shown.
    qint64 msToLogin() const { return m_msToLogin; }
    qint64 pid() const { return m_child.process().processId(); }
    // Waits for the end; false when it still runs after the timeout.
    bool waitForEnd(int timeoutMs) { return m_child.process().waitForFinished(timeoutMs); }
    QProcess& process() { return m_child.process(); }

private:
    void prepare(const QString& folder);

    QString m_program;
    ChildProcess m_child;
    qint64 m_msToLogin = -1;
};
