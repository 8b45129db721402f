#pragma once
// Small watchers the sales-out window puts on its controls: a callback on a widget's events, the
// companions of a control (picker button, name box) that follow its shown state, a panel shown while
// any of its inner panels is, and a box that takes no typing but Backspace and Enter.

#include <QEvent>
#include <QList>
#include <QObject>
#include <functional>

class QWidget;

namespace sales {

// Calls back on every event of the objects it is installed on; the events go on.
class EventCallback : public QObject {
public:
    EventCallback(QObject* owner, std::function<void(QObject*, QEvent::Type)> onEvent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QObject*, QEvent::Type)> m_onEvent;
};

// The companions are shown exactly while the leader is (whoever hides it).
void FollowShown(QObject* owner, QWidget* leader, const QList<QWidget*>& companions);
// The outer panel is shown while one of the inner ones is.
void ShownWhileAnyShown(QWidget* outer, const QList<QWidget*>& inner);
// Typing refused but Backspace and Enter (the box is filled otherwise).
void OnlyBackspaceAndEnter(QWidget* box);

}  // namespace sales
