/*
 * Launches the program as a child process and follows its start by waiting for known lines in its
 * output. Both constructors end in prepare(), which sets folder, environment and program before
 * anything runs. startToLogin() launches the process, so it comes before waitForMainWindow(),
 * which only reads on in the same output.
 */
#include "support/programprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>

ProgramProcess::ProgramProcess(const QString& folder, const QString& edition)
    : m_program(folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + edition)
{
    // QFile::copy does not overwrite, so a program left from an earlier run would otherwise be
    // started instead.
    QFile::remove(m_program);
    QFile::copy(QStringLiteral(PRADOMI_PROGRAM), m_program);
    prepare(folder);
}

ProgramProcess::ProgramProcess(AsInstalled, const QString& program, const QString& folder) : m_program(program)
{
    prepare(folder);
}

void ProgramProcess::prepare(const QString& folder)
{
    m_child.process().setWorkingDirectory(folder);
    // Starts from the test's own environment, so library paths and the like still reach the
    // program.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PRADOMI_REPORT_START"), QStringLiteral("1"));
    m_child.process().setProcessEnvironment(env);
    m_child.process().setProgram(m_program);
}

bool ProgramProcess::startToLogin(QString& error, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    m_child.process().start();
    if (!m_child.waitForLine(QStringLiteral("login window shown"), timeoutMs)) {
        error = m_child.error();
        return false;
    }
    // Set only on success; after a failed first start msToLogin() still gives -1.
    m_msToLogin = clock.elapsed();
    return true;
}

bool ProgramProcess::waitForMainWindow(QString& error, int timeoutMs)
{
    if (m_child.waitForLine(QStringLiteral("main window shown"), timeoutMs))
        return true;
    error = m_child.error();
    return false;
}
