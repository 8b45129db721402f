/*
 * Looks controls up by objectName, sends them mouse and key events, and answers modal windows
 * through polling timers. A click that opens a dialog with exec() returns only after that dialog
 * closes, so its answer has to be set with whenModal() beforehand; the timer then fires inside the
 * dialog's own event loop and runs the test's function. The watchers share m_watchers, whose order
 * decides which of them takes the next window. Failed lookups are reported to GoogleTest, while a
 * hidden or disabled control only gives false.
 */
#include "support/formdriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

FormDriver::FormDriver(QWidget* window) : m_window(window) {}

FormDriver::~FormDriver()
{
    // Counted before the timers are deleted: afterwards their QPointers are null, and met() takes
    // a null one for a window that never came.
    const int waiting = pendingModals();
    for (const QPointer<QTimer>& t : m_watchers)
        delete t.data();
    if (waiting > 0)
        ADD_FAILURE() << waiting << " expected modal window(s) never opened";
}

QObject* FormDriver::find(const QString& name) const
{
    if (!m_window) {
        ADD_FAILURE() << "no window to look for " << qPrintable(name) << " in";
        return nullptr;
    }
    // The search covers the window's descendants at any depth, but not the window itself.
    const QList<QObject*> found = m_window->findChildren<QObject*>(name);
    if (found.size() != 1) {
        ADD_FAILURE() << qPrintable(name) << " found " << found.size() << " times in "
                      << qPrintable(m_window->objectName());
        return nullptr;
    }
    return found.first();
}

bool FormDriver::click(QWidget* control)
{
    if (!control) {
        ADD_FAILURE() << "click on no control";
        return false;
    }
    if (!control->isVisible() || !control->isEnabled())
        return false;
    QTest::mouseClick(control, Qt::LeftButton);
    return true;
}

bool FormDriver::click(const QString& name)
{
    QObject* control = find(name);
    if (auto* action = qobject_cast<QAction*>(control)) {
        if (!action->isVisible() || !action->isEnabled())
            return false;
        action->trigger();
        return true;
    }
    if (auto* widget = qobject_cast<QWidget*>(control))
        return click(widget);
    if (control)
        ADD_FAILURE() << qPrintable(name) << " is not a widget or menu item";
    return false;
}

bool FormDriver::type(const QString& name, const QString& text)
{
    QObject* control = find(name);
    if (!control)
        return false;
    auto* box = qobject_cast<QWidget*>(control);
    if (!box) {
        ADD_FAILURE() << qPrintable(name) << " is not a widget";
        return false;
    }
    return type(box, text);
}

void FormDriver::flushDeletes()
{
    // Deleting one object can post the deletion of another, so the pass is repeated; a chain that
    // needs more than three passes is not finished here.
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

bool FormDriver::type(QWidget* box, const QString& text)
{
    if (!box->isVisible() || !box->isEnabled())
        return false;
    box->activateWindow();
    QApplication::setActiveWindow(box->window());
    box->setFocus(Qt::OtherFocusReason);
    // The box's own text goes as a user erases it: selected, then Backspace.
    if (auto* edit = qobject_cast<QLineEdit*>(box); edit && !edit->text().isEmpty()) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
    // A key handler may delete the box. The rest of the text is then dropped, and the result is
    // still true.
    const QPointer<QWidget> alive(box);
    for (const QChar ch : text) {
        if (!alive)
            break;  // the Enter key closed the window
        if (ch == QLatin1Char('\n'))
            QTest::keyClick(box, Qt::Key_Return);
        else if (ch.unicode() < 0x80)
            QTest::keyClick(box, ch.toLatin1());
        else  // QTest::keyClicks takes Latin-1 only: the character as the event's text
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    }
    return true;
}

void FormDriver::whenModal(std::function<void(QWidget*)> fn, int timeoutMs)
{
    watch([](QWidget*) { return true; }, std::move(fn), timeoutMs);
}

namespace {
// A watcher that met its window (or gave up waiting) is done.
bool done(const QTimer* t) { return !t || !t->isActive(); }
// A watcher that timed out is done but not met: it lets the next one go ahead, yet still counts in
// pendingModals().
bool met(const QTimer* t) { return t && t->property("met").toBool(); }
} // namespace

void FormDriver::watch(std::function<bool(QWidget*)> accepts, std::function<void(QWidget*)> fn, int timeoutMs)
{
    // Polled from whatever event loop runs next (a dialog's exec() among them); a window that was
    // already modal when the watcher was set is not the one it waits for.
    auto* timer = new QTimer;
    timer->setInterval(0);
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    // Runs from the moment the watcher is set, not from its turn: two watchers set together with
    // 10000 ms share the same ten seconds.
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, accepts, fn, before, deadline] {
        for (const QPointer<QTimer>& t : m_watchers) {
            if (t == timer)
                break;
            if (!done(t))
                return;  // an earlier watcher takes the next window
        }
        if (deadline.hasExpired()) {
            timer->stop();
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == before || !w->isVisible() || !accepts(w))
            return;
        timer->setProperty("met", true);
        // Stopped before fn runs, because fn may spin an event loop of its own: this watcher must
        // not fire again there, and the next one may already take a window that fn opens.
        timer->stop();
        fn(w);
    });
    m_watchers.append(timer);
    timer->start();
}

int FormDriver::pendingModals() const
{
    int n = 0;
    for (const QPointer<QTimer>& t : m_watchers)
        if (!met(t))
            ++n;
    return n;
}
