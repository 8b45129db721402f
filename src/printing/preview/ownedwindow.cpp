/*
 * Gives top-level windows an owner and passes them on when it goes away. OwnWindow reparents the
 * window and attaches an OwnerWatch, which lives as the window's child and filters the owner's
 * events. When the program hides the owner, the watch moves the window one step up and watches the
 * new owner in turn. ShowScreenFilling picks the screen from that parent.
 */
#include "printing/preview/ownedwindow.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "core/tmain_f.h"

namespace printing {

namespace {

// Watches the owner of a window; when the owner closes, hands the window to the owner's owner.
class OwnerWatch : public QObject {
public:
    OwnerWatch(QWidget* window, QWidget* owner) : QObject(window), m_window(window) { watch(owner); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A minimised owner hides spontaneously and keeps its windows.
        if (watched == m_owner && event->type() == QEvent::Hide && !event->spontaneous())
            handOver();
        return false;
    }

private:
    // Watches one owner at a time; a null owner ends the watching.
    void watch(QWidget* owner)
    {
        if (m_owner)
            m_owner->removeEventFilter(this);
        m_owner = owner;
        if (owner)
            owner->installEventFilter(this);
    }

    void handOver()
    {
        QWidget* next = m_owner && m_owner->parentWidget() ? m_owner->parentWidget()->window() : nullptr;
        if (next == m_window)
            next = nullptr;
        // Read before setParent, which hides the window and may move it; all three are put back
        // afterwards.
        const QRect geometry = m_window->geometry();
        const Qt::WindowStates state = m_window->windowState();
        const bool visible = m_window->isVisible();
        m_window->setParent(next, m_window->windowFlags() | Qt::Window);
        m_window->setGeometry(geometry);
        m_window->setWindowState(state);
        if (visible)
            m_window->show();
        watch(next);
    }

    QWidget* m_window;
    QPointer<QWidget> m_owner;
};

} // namespace

void OwnWindow(QWidget* w, QWidget* owner)
{
    if (owner == w)
        owner = nullptr;
    if (owner)
        owner = owner->window();
    w->setParent(owner, w->windowFlags() | Qt::Window);
    if (owner)
        new OwnerWatch(w, owner);
}

void ShowScreenFilling(QWidget* w)
{
    QScreen* screen = w->parentWidget() ? w->parentWidget()->screen() : Main_F ? Main_F->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        w->setGeometry(screen->availableGeometry());
    // The geometry set above puts the window on the chosen screen first, so that it is maximized
    // there.
    w->showMaximized();
    w->raise();
    w->activateWindow();
}

} // namespace printing
