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

// Text typed into the widget as the keyboard delivers it, Chinese included; "\n" is Enter.
inline void typeKeys(QWidget* to, const QString& text)
{
    for (const QChar c : text) {
        const bool enter = c == QLatin1Char('\n');
        const int key = enter ? int(Qt::Key_Return) : 0;
        const QString typed = enter ? QStringLiteral("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        QApplication::sendEvent(to, &release);
    }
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
