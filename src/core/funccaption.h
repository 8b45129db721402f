#pragma once
// The main window's function caption follows a window: the window's caption is shown there
// whenever the window is shown or becomes active. Made with the window as parent.

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "core/tdbvar_oplog.h"

class FuncCaptionFollower : public QObject {
public:
    explicit FuncCaptionFollower(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window
            && (event->type() == QEvent::Show
                || (event->type() == QEvent::ActivationChange && m_window->isActiveWindow())))
            TDBVarOpLog::SetFuncCaption(m_window->windowTitle());
        return false;
    }

private:
    QWidget* m_window;
};
