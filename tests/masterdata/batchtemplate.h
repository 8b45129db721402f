#pragma once
// The round trip of a batch-entry window's import template: written by the window (into file),
// filled as a user fills it (its row numbers kept, a value in every visible column), and imported:
// the grid's first row holds what was filled. Returns the cells that differ, empty when none.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMetaObject>
#include <QStringList>
#include <QTableWidget>

#include "core/linegrid.h"
#include "shared/batchentry/tbatchentryform.h"
#include "shared/tools/sheetreader.h"
#include "shared/tools/xlsxbook.h"
#include "support/formdriver.h"
#include "support/recordingoutside.h"
#include "support/scriptedmessages.h"

// The window's template written into file, as its 导出模板 writes it.
inline void WriteBatchTemplate(shared::TBatchEntryForm& w, const QString& file, ScriptedMessages& msgs)
{
    RecordingOutside opened;  // the written template is handed to the desktop
    FormDriver driver;
    driver.whenModal<QFileDialog>([file](QFileDialog* dlg) {
        dlg->selectFile(file);
        QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
    });
    msgs.answer(IDYES);
    w.btnXLSOutClick();
}

inline QStringList BatchTemplateRoundTrip(shared::TBatchEntryForm& w, const QString& file, ScriptedMessages& msgs)
{
    WriteBatchTemplate(w, file, msgs);
    shared::SheetReader reader;
    QString error;
    if (!reader.open(file, error))
        return {error};
    const QStringList titles = reader.row(1);
    QList<int> visible;
    for (int c = 1; c < w.Columns().size(); ++c)
        if (w.Columns().at(c).visible)
            visible << c;
    {
        XlsxBook book(file);
        for (int i = 0; i < titles.size(); ++i)
            book.text(1, i + 1, titles.at(i));
        book.text(2, 1, QStringLiteral("1"));
        for (int i = 0; i < visible.size(); ++i)
            book.text(2, i + 2, QStringLiteral("值%1").arg(i + 1));
        if (!book.save(error))
            return {error};
    }
    msgs.answer(IDYES);
    w.ImportFile(file);
    QStringList wrong;
    for (int i = 0; i < visible.size(); ++i) {
        const QString cell = GridCell(w.StringGrid1, visible.at(i), 1);
        if (cell != QStringLiteral("值%1").arg(i + 1))
            wrong << w.Columns().at(visible.at(i)).title + QStringLiteral(": ") + cell;
    }
    return wrong;
}

inline ::testing::AssertionResult noWrongCells(const QStringList& wrong)
{
    if (wrong.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong.join(QLatin1Char('\n')).toStdString();
}
