/*
 * Reads a child's standard output in whole lines until one starts with the wanted prefix. Bytes
 * after that line stay in m_pending, so the next call continues where this one stopped. m_printed
 * keeps the output since the first call and serves only the error texts, joined there with
 * standard error.
 */
#include "support/childprocess.h"

#include <QDeadlineTimer>

ChildProcess::~ChildProcess()
{
    if (m_proc.state() != QProcess::NotRunning) {
        m_proc.kill();
        m_proc.waitForFinished(5000);
    }
}

bool ChildProcess::waitForLine(const QString& prefix, int ms, QString* rest)
{
    const QDeadlineTimer deadline(ms);
    if (m_proc.state() == QProcess::Starting && !m_proc.waitForStarted(ms)) {
        m_error = QStringLiteral("cannot start ") + m_proc.program() + QStringLiteral(": ") + m_proc.errorString();
        return false;
    }
    const auto printed = [this] {
        return QString::fromLocal8Bit(m_printed + m_proc.readAllStandardError()).trimmed();
    };
    for (;;) {
        const QByteArray read = m_proc.readAllStandardOutput();
        m_pending += read;
        m_printed += read;
        qsizetype nl;
        while ((nl = m_pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_pending.left(nl)).trimmed();
            m_pending.remove(0, nl + 1);
            if (line.startsWith(prefix)) {
                if (rest)
                    *rest = line.mid(prefix.size());
                return true;
            }
        }
        // Tested only after the output has been read and searched, so a line printed just before
        // the process ended is still found.
        if (m_proc.state() == QProcess::NotRunning) {
            m_error = QStringLiteral("the process ended (exit code %1) before \"%2\": %3")
                          .arg(m_proc.exitCode()).arg(prefix.trimmed(), printed());
            return false;
        }
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("no \"%1\" after %2 ms: %3").arg(prefix.trimmed()).arg(ms).arg(printed());
            return false;
        }
        // Waits in slices of at most 100 ms, so the state and the deadline are checked regularly
        // even when nothing is printed.
        m_proc.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 100)));
    }
}
