#pragma once
// The built program started from a program folder as a user starts it, on the offscreen platform,
// telling when its login window is shown (PRADOMI_REPORT_START). The process is killed if it still
// runs when the object goes.
//
//     ProgramProcess program(db.folder().path());
//     ASSERT_TRUE(program.startToLogin(error)) << error;
//     ::kill(program.pid(), SIGTERM);

#include <QElapsedTimer>
#include <QProcess>
#include <QString>

class ProgramProcess {
public:
    // Copies the built program into the folder under the edition's name.
    explicit ProgramProcess(const QString& folder, const QString& edition = QStringLiteral("pradomi"));
    ~ProgramProcess();

    // Starts it and waits until the login window is shown; false with the reason (its output) when
    // it ends first or takes longer than the timeout.
    bool startToLogin(QString& error, int timeoutMs = 60000);
    // Milliseconds from the launch to the login window shown.
    qint64 msToLogin() const { return m_msToLogin; }
    qint64 pid() const { return m_process.processId(); }
    // Waits for the end; false when it still runs after the timeout.
    bool waitForEnd(int timeoutMs) { return m_process.waitForFinished(timeoutMs); }
    QProcess& process() { return m_process; }

private:
    QString m_program;
    QProcess m_process;
    qint64 m_msToLogin = -1;
};
