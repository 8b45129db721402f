#pragma once
// A process that a test or a benchmark starts: read line by line from its standard output, and
// killed if it still runs when the object goes.
//
//     ChildProcess child;
//     child.process().start(program, args);
//     ASSERT_TRUE(child.waitForLine("ready", 60000)) << child.error();
#include <QByteArray>
#include <QProcess>
#include <QString>

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    QProcess& process() { return m_proc; }
    const QProcess& process() const { return m_proc; }

    // Waits (after the start) for the next line that starts with prefix; the rest of that line goes
    // to rest. False with error() when the process did not start, ended first, or the time ran out.
    bool waitForLine(const QString& prefix, int ms, QString* rest = nullptr);
    QString error() const { return m_error; }

private:
    QProcess m_proc;
    QByteArray m_pending;  // read, not yet a whole line
    QByteArray m_printed;  // everything it printed, for the error text
    QString m_error;
};
