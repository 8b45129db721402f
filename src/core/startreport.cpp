/*
 * Prints a line to standard output after a window's next paint, through an event filter that
 * belongs to the window and deletes itself once the line is out.
 */
#include "core/startreport.h"

#include <cstdio>

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, const char* line) : QObject(window), m_line(line) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            // Set before the timer is queued, so another paint arriving ahead of the deferred
            // delete cannot print the line twice.
            m_seen = true;
            // After the paint event is handled: the window is on screen then.
            QTimer::singleShot(0, this, [this] {
                std::fputs(m_line, stdout);
                std::fputc('\n', stdout);
                std::fflush(stdout);
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Only the pointer is kept, so the text must outlive the paint.
    const char* m_line;
    bool m_seen = false;
};

}  // namespace

void ReportWhenShown(QWidget* window, const char* line)
{
    if (!window || qEnvironmentVariableIsEmpty("PRADOMI_REPORT_START"))
        return;
    window->installEventFilter(new FirstPaint(window, line));
    window->update();
}
