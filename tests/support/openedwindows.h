#pragma once
// The windows the launchers opened (those carrying the "openKey" property): one found by its key,
// and all of them closed at the end of a test, pending deletes done.

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "support/formdriver.h"

// The opened window of that key as T; nullptr when none is open (or it is no T).
template <typename T = QWidget>
T* OpenedWindow(const QString& key)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->property("openKey").toString() == key)
            return qobject_cast<T*>(w);
    return nullptr;
}

inline void CloseOpenedWindows()
{
    QList<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->property("openKey").isValid())
            open << w;
    for (const QPointer<QWidget>& w : open)
        delete w.data();
    FormDriver::flushDeletes();
}
