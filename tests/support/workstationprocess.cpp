/*
 * Runs a registered job in a second process of the same executable, connected to a database that a
 * server already serves. The child prints ready once connected, blocks until it reads go, then
 * runs the job and prints its result; the parent's calls must follow that order.
 */
#include "support/workstationprocess.h"

#include <QCoreApplication>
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
    // Built on first use, so a job added during another file's static initialisation finds the
    // table ready.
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
    // Job, server name, password and file come first; a fifth argument, a[4], is the first one
    // handed to the job.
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
    // Piped output is buffered: unflushed, the parent would wait for ready while this process
    // waits for go.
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
    m_child.process().setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_child.process().start(QCoreApplication::applicationFilePath(),
                            QStringList{QString::fromLatin1(kFlag), job, serverName, password, dbFile} + args);
}

bool WorkstationProcess::waitReady(int ms) { return m_child.waitForLine(QStringLiteral("ready"), ms); }

void WorkstationProcess::go()
{
    m_child.process().write("go\n");
    m_child.process().waitForBytesWritten(5000);
}

bool WorkstationProcess::waitDone(int ms)
{
    if (!m_child.waitForLine(QStringLiteral("result "), ms, &m_result))
        return false;
    // The result line alone decides the return value. Each wait gets the full ms, so the call may
    // last about twice that.
    m_child.process().waitForFinished(ms);
    return true;
}
