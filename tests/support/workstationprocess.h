#pragma once
// Another workstation in a process of its own, saving at the same moment through the private
// server: this same executable started again as
//     <program> --workstation <job> <server name> <password> <database file> [arguments...]
// The child connects to the database as the program does (through MVars), prints "ready", waits
// for "go" on its input, runs the job and prints "result " and the job's line, then ends.
// A program that starts workstations calls WorkstationProcess::runIfAsked first thing in main().

#include <QString>
#include <QStringList>
#include <functional>

#include "support/childprocess.h"

class WorkstationProcess {
public:
    // Runs in the child on its connection; returns its result line.
    using Job = std::function<QString(const QStringList& args)>;
    // Makes a job known by name (before runIfAsked; a static initialiser will do).
    static bool addJob(const QString& name, Job job);
    // When this process was started as a workstation: runs it and returns its exit code; else -1.
    static int runIfAsked(int argc, char** argv);

    // Starts the child; serverName "localhost/<port>".
    WorkstationProcess(const QString& job, const QString& serverName, const QString& password, const QString& dbFile,
                       const QStringList& args = {});

    // Waits until the child is connected and waiting for the word; false with error() otherwise.
    bool waitReady(int ms = 60000);
    // Lets the job begin.
    void go();
    // Waits for the job's end; false with error() when it did not print a result.
    bool waitDone(int ms = 300000);

    QString result() const { return m_result; }
    QString error() const { return m_child.error(); }

private:
    ChildProcess m_child;
    QString m_result;
};
