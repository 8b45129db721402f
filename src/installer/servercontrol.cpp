/*
 * Runs the configured stop and start commands of the database server, or hands the calls to a
 * substitute object.
 */
#include "installer/servercontrol.h"

#include <QProcess>
#include <QStringList>

namespace installer {
namespace {

ServerControl g_commands;
ServerControl* g_control = nullptr;

}  // namespace

bool ServerControl::runCommand(const QString& command)
{
    // The command is split into program and arguments without a shell, so pipes and variables are
    // not interpreted. A blank command fails at once.
    const QStringList parts = QProcess::splitCommand(command);
    if (parts.isEmpty())
        return false;
    QProcess p;
    p.start(parts.first(), parts.mid(1));
    return p.waitForStarted(10000) && p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit
           && p.exitCode() == 0;
}

bool ServerControl::stopServer(const QString& command) { return runCommand(command); }
bool ServerControl::startServer(const QString& command) { return runCommand(command); }

ServerControl* serverControl() { return g_control ? g_control : &g_commands; }

ServerControl* setServerControl(ServerControl* control)
{
    ServerControl* previous = serverControl();
    g_control = control;
    // The built-in object is reported as nullptr, so passing the result back later restores the
    // earlier state. Ownership stays with the caller.
    return previous == &g_commands ? nullptr : previous;
}

}  // namespace installer
