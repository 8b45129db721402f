#pragma once
// Key presses sent as Qt delivers them, and those that reach a window.
//
//     KeyPressesSeen seen(window);                       // from now until it goes
//     EXPECT_FALSE(sendAltKey(grid, Qt::Key_S));         // nobody on the way took it
//     EXPECT_EQ(seen.keys, QList<int>{Qt::Key_S});       // it reached the window

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Alt+key sent to the widget (and on to its parents as far as none accepts it); whether one took it.
inline bool sendAltKey(QWidget* to, Qt::Key k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::AltModifier, QString(QChar(char(k)).toLower()));
    QApplication::sendEvent(to, &press);
    return press.isAccepted();
}

// The keys of the presses that reach the widget, in order.
class KeyPressesSeen : public QObject {
public:
    explicit KeyPressesSeen(QWidget* w) : m_widget(w) { w->installEventFilter(this); }
    ~KeyPressesSeen() override
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    QList<int> keys;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent*>(e)->key();
        return false;
    }

private:
    QPointer<QWidget> m_widget;
};
