#pragma once
// A member window of the pre-sales family, built by its registered class name and shown offscreen
// with its driver; closed without the unsaved-input question.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "core/formregistry.h"
#include "support/formdriver.h"

template <class W>
class MemberWindow {
public:
    void open()
    {
        const QString name = QString::fromLatin1(W::staticMetaObject.className()).section(QStringLiteral("::"), -1);
        w.reset(qobject_cast<W*>(FormRegistry::create(name, nullptr)));
        ASSERT_NE(w, nullptr);
        w->show();
        d = std::make_unique<FormDriver>(w.get());
    }
    void close()
    {
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        d.reset();
        w.reset();
    }
    QTableWidget* grid() const { return w->StringGrid1; }

    std::unique_ptr<W> w;
    std::unique_ptr<FormDriver> d;
};
