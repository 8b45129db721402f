#include "support/programprocess.h"

#include <QFile>
#include <QProcessEnvironment>

ProgramProcess::ProgramProcess(const QString& folder, const QString& edition)
    : m_program(folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + edition)
{
    QFile::remove(m_program);
    QFile::copy(QStringLiteral(PRADOMI_PROGRAM), m_program);
    m_process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("PRADOMI_REPORT_START"), QStringLiteral("1"));
    m_process.setProcessEnvironment(env);
    m_process.setProgram(m_program);
}

ProgramProcess::~ProgramProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool ProgramProcess::startToLogin(QString& error, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    m_process.start();
    if (!m_process.waitForStarted(timeoutMs)) {
        error = QStringLiteral("cannot start ") + m_program + QStringLiteral(": ") + m_process.errorString();
        return false;
    }
    QByteArray out;
    while (clock.elapsed() < timeoutMs) {
        if (m_process.canReadLine() || m_process.waitForReadyRead(100)) {
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine();
                out += line;
                if (line.trimmed() == "login window shown") {
                    m_msToLogin = clock.elapsed();
                    return true;
                }
            }
        }
        if (m_process.state() == QProcess::NotRunning) {
            error = QStringLiteral("the program ended before its login window (code %1): ").arg(m_process.exitCode())
                    + QString::fromLocal8Bit(out + m_process.readAllStandardError());
            return false;
        }
    }
    error = QStringLiteral("no login window after %1 ms: ").arg(timeoutMs)
            + QString::fromLocal8Bit(out + m_process.readAllStandardError());
    return false;
}
