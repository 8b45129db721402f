#include "core/startreport.h"

#include <cstdio>

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After the paint event is handled: the window is on screen then.
            QTimer::singleShot(0, this, [this] {
                std::fputs("login window shown\n", stdout);
                std::fflush(stdout);
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

}  // namespace

void ReportWhenShown(QWidget* window)
{
    if (!window || qEnvironmentVariableIsEmpty("PRADOMI_REPORT_START"))
        return;
    window->installEventFilter(new FirstPaint(window));
}
