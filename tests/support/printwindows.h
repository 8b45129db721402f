#pragma once
// For the test executables that link the printing library: the print preview windows shown, and
// the print dialog filled for a stock-in print as an operator fills it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QRadioButton>

#include "printing/dialog/tbeginprint_f.h"
#include "printing/preview/tpreview_f.h"

inline QList<printing::TPreview_F*> ShownPreviews()
{
    QList<printing::TPreview_F*> list;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<printing::TPreview_F*>(w); p && p->isVisible())
            list << p;
    return list;
}

inline void CloseShownPreviews()
{
    for (printing::TPreview_F* p : ShownPreviews())
        p->close();
}

// The stock-in style chosen, the title, maker and service phone typed, "每页最大行数" with rows.
inline void ChooseStockInPrint(printing::TBeginPrint_F* d, const QString& style, const QString& title, const QString& maker,
                               const QString& phone, const QString& rows)
{
    const int i = d->eStyleIn->findText(style);
    ASSERT_GE(i, 0) << qPrintable(style);
    d->eStyleIn->setCurrentIndex(i);
    emit d->eStyleIn->activated(i);
    d->eTitleIn->setText(title);
    d->eRptMan->setText(maker);
    d->eService_Tel->setText(phone);
    d->cbMaxPrnRow->setChecked(true);
    d->eRowCount_Max->setCurrentText(rows);
}
