#pragma once
// Driving the modal choosers: a step runs inside the next modal window's event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <functional>

template <typename W>
void whenModal(std::function<void(W*)> step)
{
    QTimer::singleShot(0, [step] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w) {
            ADD_FAILURE() << "no modal window of the expected kind";
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        step(w);
    });
}
