#include "support/workstationprocess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <cstdio>
#include <iostream>
#include <string>

#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

namespace {

const char* const kFlag = "--workstation";

QHash<QString, WorkstationProcess::Job>& jobs()
{
    static QHash<QString, WorkstationProcess::Job> j;
    return j;
}

}  // namespace

bool WorkstationProcess::addJob(const QString& name, Job job)
{
    jobs().insert(name, std::move(job));
    return true;
}

int WorkstationProcess::runIfAsked(int argc, char** argv)
{
    if (argc < 2 || qstrcmp(argv[1], kFlag) != 0)
        return -1;
    QStringList a;
    for (int i = 2; i < argc; ++i)
        a << QString::fromLocal8Bit(argv[i]);
    if (a.size() < 4 || !jobs().contains(a[0])) {
        std::fprintf(stderr, "workstation: unknown job or missing arguments\n");
        return 2;
    }
    ScriptedMessages msgs;
    TestDatabase::Options o;
    o.join = TestDatabase::Options::Join{a[1], a[2], a[3]};
    TestDatabase db(o);
    if (!db.ok()) {
        std::fprintf(stderr, "workstation: %s\n", qPrintable(db.error()));
        return 3;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::string word;
    if (!std::getline(std::cin, word) || word != "go")
        return 4;
    const QString result = jobs().value(a[0])(a.mid(4));
    std::printf("result %s\n", result.toUtf8().constData());
    std::fflush(stdout);
    return 0;
}

WorkstationProcess::WorkstationProcess(const QString& job, const QString& serverName, const QString& password,
                                       const QString& dbFile, const QStringList& args)
{
    m_proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_proc.start(QCoreApplication::applicationFilePath(),
                 QStringList{QString::fromLatin1(kFlag), job, serverName, password, dbFile} + args);
}

WorkstationProcess::~WorkstationProcess()
{
    if (m_proc.state() != QProcess::NotRunning) {
        m_proc.kill();
        m_proc.waitForFinished(5000);
    }
}

bool WorkstationProcess::waitForLine(const QString& prefix, int ms, QString& line)
{
    const QDeadlineTimer deadline(ms);
    for (;;) {
        m_out += m_proc.readAllStandardOutput();
        int nl;
        while ((nl = m_out.indexOf('\n')) >= 0) {
            const QString l = QString::fromUtf8(m_out.left(nl));
            m_out.remove(0, nl + 1);
            if (l.startsWith(prefix)) {
                line = l.mid(prefix.size());
                return true;
            }
        }
        if (m_proc.state() == QProcess::NotRunning) {
            m_error = QStringLiteral("the workstation process ended (exit code %1) before \"%2\"")
                          .arg(m_proc.exitCode()).arg(prefix.trimmed());
            return false;
        }
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("no \"%1\" from the workstation process in time").arg(prefix.trimmed());
            return false;
        }
        m_proc.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 1000)));
    }
}

bool WorkstationProcess::waitReady(int ms)
{
    if (!m_proc.waitForStarted(ms)) {
        m_error = QStringLiteral("the workstation process did not start: ") + m_proc.errorString();
        return false;
    }
    QString rest;
    return waitForLine(QStringLiteral("ready"), ms, rest);
}

void WorkstationProcess::go()
{
    m_proc.write("go\n");
    m_proc.waitForBytesWritten(5000);
}

bool WorkstationProcess::waitDone(int ms)
{
    if (!waitForLine(QStringLiteral("result "), ms, m_result))
        return false;
    m_proc.waitForFinished(ms);
    return true;
}
