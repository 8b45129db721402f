#include "core/menu/menukeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcutEvent>

namespace menu {

namespace {

// True when one of the bar's visible menus has key as its mnemonic.
bool barClaims(const QMenuBar* bar, const QKeySequence& key)
{
    for (const QAction* a : bar->actions()) {
        if (a->isVisible() && QKeySequence::mnemonic(a->text()) == key)
            return true;
    }
    return false;
}

} // namespace

QWidget* KeyForm(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub->widget() ? sub->widget() : sub;
        if (w->isWindow())
            return w;
    }
    return nullptr;
}

QAbstractButton* FormButtonFor(QWidget* form, const QKeySequence& key)
{
    if (!form || key.isEmpty())
        return nullptr;
    QAbstractButton* found = nullptr;
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled() || KeyForm(b) != form)
            continue;
        if (QKeySequence::mnemonic(b->text()) != key)
            continue;
        if (found)
            return nullptr;  // two buttons share it: Qt's own turn-taking applies
        found = b;
    }
    return found;
}

MenuKeys::MenuKeys(QMenuBar* bar) : QObject(bar), m_bar(bar)
{
    qApp->installEventFilter(this);
}

MenuKeys::~MenuKeys()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool MenuKeys::OpenMenu()
{
    if (!m_bar || !m_bar->isVisible())
        return false;
    for (QAction* a : m_bar->actions()) {
        if (a->menu() && a->isVisible() && a->isEnabled()) {
            m_bar->setActiveAction(a);
            return true;
        }
    }
    return false;
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Shortcut: {
        if (!m_bar)
            break;
        const auto* se = static_cast<QShortcutEvent*>(event);
        // Only a key the menu claims too; the bar's own turn comes when the window has no button.
        if ((watched != m_bar && !se->isAmbiguous()) || !barClaims(m_bar, se->key()))
            break;
        QAbstractButton* button = FormButtonFor(KeyForm(QApplication::focusWidget()), se->key());
        if (!button || button->window() != m_bar->window())
            break;
        // As Qt presses a button by its own key: later, so that the shortcut's delivery is over
        // before the click closes the window.
        button->animateClick();
        return true;
    }
    case QEvent::KeyPress: {
        // F10 that nothing in the window took reaches the main window itself.
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (m_bar && watched == m_bar->window() && ke->key() == Qt::Key_F10 && ke->modifiers() == Qt::NoModifier
            && OpenMenu())
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace menu
