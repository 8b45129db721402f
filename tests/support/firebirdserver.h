#pragma once
// A private Firebird server for tests: its own configuration and security database in a temporary
// folder, listening on a free loopback port, started once per test run on first use and stopped
// when the run ends. No system service is touched.

#include <QString>
#include <QTemporaryDir>

class FirebirdServer {
public:
    // The server of this run, started on first use; nullptr when it cannot start (see failure()).
    static FirebirdServer* shared();
    static QString failure();

    ~FirebirdServer();

    int port() const { return m_port; }
    // The server's process, for tests that bind its threads to processors.
    long pid() const { return m_pid; }
    // The server name as the connection file holds it: "localhost/<port>".
    QString serverName() const;
    QString user() const { return QStringLiteral("SYSDBA"); }
    QString password() const { return QStringLiteral("testpw"); }

private:
    FirebirdServer();
    bool start(QString& error);
    void stop();

    QTemporaryDir m_root;
    int m_port = 0;
    long m_pid = 0;
};
