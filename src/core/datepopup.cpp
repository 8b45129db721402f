/*
 * Builds the small date dialog and turns its outcome into Confirmed plus the date left in
 * eSelect_Date. The buttons act through their clicked signals, Enter in the date box through the
 * event filter, and both accepting paths meet in btnOKClick. Closing by other means goes through
 * the overridden reject into btnCancelClick, so Confirmed is set before the dialog ends.
 */
#include "core/datepopup.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/formlook.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"

TPopDate_F::TPopDate_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PopDate_F"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* label = new QLabel(QStringLiteral("请选择日期..."), this);
    label->setObjectName(QStringLiteral("Label1"));
    eSelect_Date = new QDateEdit(QDate::currentDate(), this);
    eSelect_Date->setObjectName(QStringLiteral("eSelect_Date"));
    eSelect_Date->setCalendarPopup(true);
    eSelect_Date->setDisplayFormat(TMVarsFormat::ShortDateFormat);
    btnOK = new QPushButton(QStringLiteral("确定&O"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消&C"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(label);
    row->addWidget(eSelect_Date, 1);
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    resize(346, 35);

    connect(btnOK, &QPushButton::clicked, this, &TPopDate_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TPopDate_F::btnCancelClick);
    eSelect_Date->installEventFilter(this);
    TMVarsForms::SetupFormLook(this);
    CenterOnScreen(this);
}

void TPopDate_F::btnOKClick()
{
    Confirmed = true;
    accept();
}

void TPopDate_F::btnCancelClick()
{
    Confirmed = false;
    // The base class is named because this class's own reject() calls back into this method; an
    // unqualified call would recurse without end.
    QDialog::reject();
}

// Qt sends Esc and the window's close button here, so both clear Confirmed as the cancel button
// does.
void TPopDate_F::reject() { btnCancelClick(); }

bool TPopDate_F::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == eSelect_Date && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnOKClick();
            // The key ends here; otherwise the date box would handle it too.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
