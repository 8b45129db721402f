/*
 * Runs one private Firebird server for the whole test process, in a temporary folder and on a
 * loopback port. The first call of shared() starts it and later calls return the same object, or
 * null with the reason in failure(). start() lays out the folder, writes the configuration, sets
 * the password through isql-fb, then forks the server and waits until it accepts a connection. The
 * order counts, since isql-fb and the server both depend on the files written before them. stop()
 * ends the child and reaps it.
 */
#include "support/firebirdserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::unique_ptr<FirebirdServer> g_server;
QString g_failure;
// Kept apart from g_server so that a failed start is remembered too: later callers get null at
// once instead of waiting through another attempt.
bool g_tried = false;

QString firebirdHome()
{
    for (const QString& d : {QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0"),
                             QStringLiteral("/usr/lib/aarch64-linux-gnu/firebird/3.0"),
                             QStringLiteral("/usr/lib/firebird/3.0")})
        if (QFileInfo::exists(d + QStringLiteral("/plugins")))
            return d;
    return {};
}

// Listening on port 0 lets the system choose a free port. The socket closes on return, which
// leaves the port for the server to bind; 0 means that none was found.
int freePort()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    return s.serverPort();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace

FirebirdServer* FirebirdServer::shared()
{
    if (!g_tried) {
        g_tried = true;
        std::unique_ptr<FirebirdServer> s(new FirebirdServer);
        QString error;
        if (s->start(error))
            g_server = std::move(s);
        else
            g_failure = error;
    }
    return g_server.get();
}

QString FirebirdServer::failure() { return g_failure; }

// A plain folder name: the server reads it from its configuration files.
FirebirdServer::FirebirdServer() : m_root(QDir::tempPath() + QStringLiteral("/fbserver-XXXXXX")) {}

FirebirdServer::~FirebirdServer() { stop(); }

QString FirebirdServer::serverName() const { return QStringLiteral("localhost/%1").arg(m_port); }

bool FirebirdServer::start(QString& error)
{
    const QString home = firebirdHome();
    const QString serverExe = QStringLiteral("/usr/sbin/firebird");
    const QString security = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");
    const QString pluginsConf = QStringLiteral("/etc/firebird/3.0/plugins.conf");
    if (home.isEmpty() || !QFileInfo::exists(serverExe) || !QFileInfo::exists(security)) {
        error = QStringLiteral("Firebird server files not installed (tools/install-deps.sh)");
        return false;
    }
    if (!m_root.isValid()) {
        error = QStringLiteral("no temporary folder");
        return false;
    }
    // This folder becomes FIREBIRD for both isql-fb and the server. The large installed parts are
    // only linked into it, while the security database is copied because the password is written
    // to it.
    const QString r = m_root.path();
    for (const char* x : {"firebird.msg", "intl", "plugins", "UDF", "lib"})
        QFile::link(home + QLatin1Char('/') + QLatin1String(x), r + QLatin1Char('/') + QLatin1String(x));
    QFile::copy(pluginsConf, r + QStringLiteral("/plugins.conf"));
    if (!QFile::copy(security, r + QStringLiteral("/security3.fdb"))) {
        error = QStringLiteral("cannot copy ") + security;
        return false;
    }
    // QFile::copy takes over the permissions of the source, so write access for the owner is set
    // explicitly; the password change below needs it.
    QFile::setPermissions(r + QStringLiteral("/security3.fdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir(r).mkpath(QStringLiteral("lock"));

    m_port = freePort();
    if (m_port == 0) {
        error = QStringLiteral("no free loopback port");
        return false;
    }
    writeFile(r + QStringLiteral("/firebird.conf"),
              // The server's own copy of the security database: the system one may be open in
              // this very process (embedded attachments) under another lock folder.
              QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nServerMode = Super\n"
                             "SecurityDatabase = %2/security3.fdb\n")
                  .arg(m_port).arg(r).toUtf8());
    writeFile(r + QStringLiteral("/databases.conf"),
              QStringLiteral("security.db = %1/security3.fdb\n{\n RemoteAccess = false\n}\n").arg(r).toUtf8());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), r);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), r + QStringLiteral("/lock"));

    // The SYSDBA password of this server only.
    QProcess isql;
    isql.setProcessEnvironment(env);
    // The alias security.db is resolved through the databases.conf written above, so the password
    // lands in the private copy. This happens before the server starts and needs no connection to
    // it.
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                           QStringLiteral("security.db")});
    if (!isql.waitForStarted(10000)) {
        error = QStringLiteral("isql-fb cannot start");
        return false;
    }
    isql.write(QStringLiteral("create or alter user SYSDBA password '%1' using plugin Srp; commit;\n")
                   .arg(password()).toUtf8());
    // The end of input is what makes isql-fb finish. With the channel left open it would wait for
    // more statements until the 30 seconds ran out.
    isql.closeWriteChannel();
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0) {
        error = QStringLiteral("isql-fb: ") + QString::fromLocal8Bit(isql.readAllStandardError());
        isql.kill();
        return false;
    }

    // The server itself; it dies with the test process even when the process is killed.
    const QByteArray exe = serverExe.toLocal8Bit();
    // These buffers are built before the fork, so the child has only system calls and putenv left
    // to do. putenv keeps the pointer and not a copy, so they must live until execl.
    const QByteArray fbEnv = "FIREBIRD=" + r.toLocal8Bit();
    const QByteArray lockEnv = "FIREBIRD_LOCK=" + (r + QStringLiteral("/lock")).toLocal8Bit();
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        error = QStringLiteral("fork failed");
        return false;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died between fork and prctl, the death signal would never come. The child
        // then has another parent than the one noted before the fork, and it ends itself.
        if (getppid() != parent)
            _exit(1);
        // No terminal and nothing to read, as a system service: a restore of a cut backup would
        // otherwise ask the test's terminal for the next volume.
        setsid();
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0)
            dup2(devNull, 0);
        putenv(const_cast<char*>(fbEnv.constData()));
        putenv(const_cast<char*>(lockEnv.constData()));
        execl(exe.constData(), exe.constData(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and static destructors
        // inherited from the test process; the parent sees the ended child in its loop below.
        _exit(127);
    }
    m_pid = pid;

    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20000) {
        int status = 0;
        // A result equal to pid means that the child has ended and is now reaped. m_pid is cleared
        // because the system may give that number to another process, which stop() must not
        // signal.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            m_pid = 0;
            error = QStringLiteral("the Firebird server ended at start");
            return false;
        }
        // A successful connection is the sign that the server is ready; the socket closes again on
        // return. Each round waits up to 500 ms for it and then pauses 100 ms.
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (s.waitForConnected(500))
            return true;
        QThread::msleep(100);
    }
    error = QStringLiteral("the Firebird server did not listen on port %1").arg(m_port);
    stop();
    return false;
}

void FirebirdServer::stop()
{
    if (m_pid <= 0)
        return;
    const pid_t pid = pid_t(m_pid);
    // Cleared before any signal is sent, so a second call, such as the destructor's after a failed
    // start, does nothing.
    m_pid = 0;
    kill(pid, SIGTERM);
    // Allows about 5 seconds (100 rounds of 50 ms) for an orderly end. After that SIGKILL follows,
    // and the blocking waitpid makes sure no zombie stays behind.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(50000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}
