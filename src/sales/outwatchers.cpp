/*
 * Event filters that keep the shown states of widgets in step and limit typing in a box. Both
 * visibility helpers set the state once at the start, then repeat it on the show and hide changes
 * that EventCallback reports. The key filter stands apart and swallows the presses it refuses.
 */
#include "sales/outwatchers.h"

#include <QKeyEvent>
#include <QWidget>

namespace sales {

EventCallback::EventCallback(QObject* owner, std::function<void(QObject*, QEvent::Type)> onEvent)
    : QObject(owner), m_onEvent(std::move(onEvent))
{
}

bool EventCallback::eventFilter(QObject* watched, QEvent* event)
{
    m_onEvent(watched, event->type());
    return false;
}

namespace {

// The ToParent events arrive even while the parent itself is hidden, when plain Show and Hide do
// not.
bool shownChange(QEvent::Type t) { return t == QEvent::ShowToParent || t == QEvent::HideToParent; }

class OnlyBackspaceEnterKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->text().isEmpty())
            return false;  // moving the cursor and the like
        return !(k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter);
    }
};

}  // namespace

void FollowShown(QObject* owner, QWidget* leader, const QList<QWidget*>& companions)
{
    const auto follow = [leader, companions] {
        for (QWidget* c : companions)
            c->setVisible(!leader->isHidden());
    };
    follow();
    leader->installEventFilter(new EventCallback(owner, [follow](QObject*, QEvent::Type t) {
        if (shownChange(t))
            follow();
    }));
}

void ShownWhileAnyShown(QWidget* outer, const QList<QWidget*>& inner)
{
    const auto sync = [outer, inner] {
        // isHidden reads a widget's own flag; isVisible would be false for panels inside a hidden
        // outer one, which could then not come back. An empty list hides the outer panel.
        bool any = false;
        for (const QWidget* w : inner)
            any = any || !w->isHidden();
        outer->setVisible(any);
    };
    auto* watch = new EventCallback(outer, [sync](QObject*, QEvent::Type t) {
        if (shownChange(t))
            sync();
    });
    for (QWidget* w : inner)
        w->installEventFilter(watch);
    sync();
}

void OnlyBackspaceAndEnter(QWidget* box) { box->installEventFilter(new OnlyBackspaceEnterKeys(box)); }

}  // namespace sales
