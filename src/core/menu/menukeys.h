#pragma once
// The main menu's keys against the windows inside the main window.
//
// An Alt+letter that both the main menu and a button of the focused window claim (系统(&S) and
// 保存&S, 查询(&Q) and 查询&Q, ...) presses the window's button: the window's own key comes before
// the menu's. Qt would instead treat such a key as ambiguous and only move the focus between the
// claimants. A key the focused window has no button for goes to the menu as before.
//
// The menu stays reachable by keyboard: F10 that nothing in the window uses opens its first menu;
// Alt pressed and released alone selects it (the style's own menu bar navigation).

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QKeySequence;
class QMenuBar;
class QWidget;

namespace menu {

// The window a widget belongs to for its keys: its MDI child's widget, else its top-level window.
QWidget* KeyForm(QWidget* w);

// The one visible, enabled button of form whose mnemonic is key (nullptr when none, or when
// several share it). Buttons of windows owned by form but shown apart from it do not count.
QAbstractButton* FormButtonFor(QWidget* form, const QKeySequence& key);

// Watches the application's events for the menu bar (installed by the main window; goes with it).
class MenuKeys : public QObject {
public:
    explicit MenuKeys(QMenuBar* bar);
    ~MenuKeys() override;

    // Opens the first visible, enabled menu of the bar; false when there is none.
    bool OpenMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QMenuBar> m_bar;
};

} // namespace menu
