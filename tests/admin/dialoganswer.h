#pragma once
// The next file dialog: records its proposed name, folder and filters and takes file (empty: cancel).

#include <QFileDialog>
#include <QFileInfo>

#include "support/formdriver.h"

struct DialogAnswer {
    FormDriver d;
    QString proposed;
    QString folder;
    QStringList filters;
    explicit DialogAnswer(const QString& file)
    {
        d.whenModal<QFileDialog>([this, file](QFileDialog* dlg) {
            const QStringList sel = dlg->selectedFiles();
            proposed = sel.isEmpty() ? QString() : QFileInfo(sel.first()).fileName();
            folder = dlg->directory().absolutePath();
            filters = dlg->nameFilters();
            if (file.isEmpty()) {
                dlg->reject();
                return;
            }
            dlg->selectFile(file);
            QMetaObject::invokeMethod(dlg, "accept");
        });
    }
};
