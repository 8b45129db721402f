/*
 * Runs Xvfb as a child process and builds the display name from the number the server prints.
 * start() must succeed before display() is usable; kill() may be called early to take the display
 * away, and the destructor calls it again.
 */
#include "support/privatexserver.h"

#include <QStandardPaths>

PrivateXServer::~PrivateXServer() { kill(); }

bool PrivateXServer::available() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

bool PrivateXServer::start(QString& error)
{
    // -displayfd: the server picks a free number and writes it once it takes connections.
    m_child.process().start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                     QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                     QStringLiteral("-screen"), QStringLiteral("0"),
                                                     QStringLiteral("1280x1024x24")});
    // Descriptor 1 is standard output, so the number arrives as a line of the child's output,
    // within 20 seconds.
    QString number;
    if (!m_child.waitForLine(QString(), 20000, &number) || number.isEmpty()) {
        error = QStringLiteral("Xvfb: ") + m_child.error();
        return false;
    }
    // A printed 5 becomes ":5", the form DISPLAY takes.
    m_display = QLatin1Char(':') + number;
    return true;
}

void PrivateXServer::kill()
{
    // The state check makes a second call do nothing; the wait lets the process end before the
    // caller goes on.
    if (m_child.process().state() != QProcess::NotRunning) {
        m_child.process().kill();
        m_child.process().waitForFinished(5000);
    }
}
