#pragma once
// Keys pressed in a child window of the main window as a user presses them, for the tests of the
// main menu's keys against the windows' own buttons.
//
//     MenuKeyDriver keys(main);
//     ASSERT_TRUE(keys.focusIn(child));          // a line edit of the child has the focus
//     keys.countClicks(child);                   // clicks are counted, not run
//     EXPECT_EQ(keys.press(Qt::Key_S, Qt::AltModifier), QString());   // no menu opened
//     EXPECT_EQ(keys.clicks(), QStringList{"btnOK"});

#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;
class TMain_F;

class MenuKeyDriver {
public:
    explicit MenuKeyDriver(TMain_F* main) : m_main(main) {}

    // Activates the main window and its child (an MDI child's widget) and puts the focus on the
    // child's first visible, enabled, writable line edit, else on the child; false when the focus
    // did not stay in the child outside its grids.
    bool focusIn(QWidget* child);
    // From now on each button of the window records its click (by objectName) instead of running
    // its handlers, so that a pressed 保存 or 返回 changes nothing.
    void countClicks(QWidget* window);
    // Clicks recorded since the last call.
    QStringList clicks();

    // Presses and releases the key on the focus widget and lets a button's animated click end;
    // returns the item of the main menu whose popup opened or that the bar selected ("" when none),
    // closing it again and putting the focus back where focusIn put it.
    QString press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Alt pressed and released alone; the same result.
    QString pressAltAlone();

private:
    QString openedMenu();

    QPointer<TMain_F> m_main;
    QPointer<QWidget> m_focus;
    QStringList m_clicks;
    QObject m_context;  // the counting connections go with the driver
};
