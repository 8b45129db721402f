#pragma once
// Answers the save dialog that an action opens (an export's file dialog) with the given file and
// returns the name the dialog proposed, without its folder and ending.
//
//     EXPECT_EQ(SavingAs(file, [&] { w->btnExcel->click(); }), "预约单[王医生2011-5]");

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QString>
#include <functional>

#include "support/formdriver.h"

inline QString SavingAs(const QString& file, const std::function<void()>& action)
{
    QString proposed;
    FormDriver d;
    d.whenModal<QFileDialog>([&](QFileDialog* dlg) {
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        proposed = name ? QFileInfo(name->text()).completeBaseName() : QString();
        dlg->selectFile(file);
        QMetaObject::invokeMethod(dlg, "accept");
    });
    action();
    return proposed;
}
