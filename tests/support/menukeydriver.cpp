/*
 * Sends key events to whatever widget has the focus, then looks at the application's popup and
 * menu bar to tell whether the main menu took the key. focusIn comes first: it records in m_focus
 * the widget that really got the focus, and openedMenu puts the focus back there after closing a
 * menu, so several keys can be tried in a row. countClicks swaps the handlers of a window's
 * buttons for a recorder, and clicks hands over and empties that record.
 */
#include "support/menukeydriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "core/tmain_f.h"

namespace {

// Climbs the parent chain, because a cell's editor is a child of the view's viewport and not of
// the view itself.
bool inGrid(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(p))
            return true;
    }
    return false;
}

}  // namespace

bool MenuKeyDriver::focusIn(QWidget* child)
{
    if (!m_main || !child)
        return false;
    m_main->activateWindow();
    // QApplication::focusWidget() reports a widget of the active window, so the focus can't be
    // checked before the activation has arrived.
    if (!QTest::qWaitForWindowActive(m_main))
        return false;
    // A child that is not directly inside an MDI subwindow skips this step and is only focused.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget()))
        m_main->MdiArea->setActiveSubWindow(sub);
    QWidget* target = child;
    for (QLineEdit* e : child->findChildren<QLineEdit*>()) {
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && !inGrid(e)) {
            target = e;
            break;
        }
    }
    target->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // A window may pass the focus on from where it was put (to its next edit).
    m_focus = QApplication::focusWidget();
    // Accepts the child itself or a descendant, since the focus may have moved on; m_focus keeps
    // the final place even when the answer is false.
    return m_focus && (m_focus == child || child->isAncestorOf(m_focus)) && !inGrid(m_focus);
}

void MenuKeyDriver::countClicks(QWidget* window)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        // Cuts every receiver of clicked, including an earlier counting connection, so a second
        // countClicks on the same window does not record a click twice. The old handlers are not
        // connected again.
        QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(b, &QAbstractButton::clicked, &m_context, [this, b] { m_clicks << b->objectName(); });
    }
}

QStringList MenuKeyDriver::clicks()
{
    const QStringList seen = m_clicks;
    m_clicks.clear();
    return seen;
}

QString MenuKeyDriver::press(int key, Qt::KeyboardModifiers modifiers)
{
    // With no focus widget the key goes to the main window.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_main.data();
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QTest::qWait(200);  // a button pressed by its key is released 100 ms later
    // On a busy machine the release can come after that wait: wait until no button is held down.
    auto anyDown = [] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isDown())
                return true;
        return false;
    };
    // The test comes before the wait, so an idle machine loses no time here; after five seconds
    // the key's result is read even if a button is still down.
    for (QDeadlineTimer until(5000); anyDown() && !until.hasExpired();)
        QTest::qWait(20);
    return openedMenu();
}

QString MenuKeyDriver::pressAltAlone()
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_main.data();
    // No other key comes between press and release, which is what lets a menu bar take Alt as a
    // request for keyboard navigation.
    QTest::keyPress(target, Qt::Key_Alt);
    QTest::keyRelease(target, Qt::Key_Alt);
    QTest::qWait(50);
    return openedMenu();
}

// Reads the state left by the last key and undoes it: an open popup is named and closed, a merely
// selected bar item is named and left with Escape, and otherwise the result is empty without
// touching the focus.
QString MenuKeyDriver::openedMenu()
{
    if (!m_main)
        return {};
    QMenuBar* bar = m_main->MainMenu1;
    QWidget* popup = QApplication::activePopupWidget();
    QString item;
    if (popup) {
        // Stays "?" for a popup that is not the menu of a bar item, such as a context menu, so the
        // caller still sees that something opened.
        item = QStringLiteral("?");
        for (QAction* a : bar->actions()) {
            if (a->menu() == popup)
                item = a->objectName();
        }
        popup->close();
    } else if (bar->activeAction()) {
        // Selected, not opened: the bar's keyboard navigation.
        item = bar->activeAction()->objectName();
        QTest::keyClick(bar, Qt::Key_Escape);
    } else {
        return {};
    }
    QApplication::processEvents();
    if (m_focus) {
        m_main->activateWindow();
        m_focus->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    return item;
}
