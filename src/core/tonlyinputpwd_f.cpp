/*
 * Asks for one password and leaves the verdict in Passed. The caller sets Mode before showing the
 * window; the OK button, Enter in the box and the dialog keys all lead to btnOKClick, which picks
 * the comparison by Mode. A match closes the window, while a mismatch keeps it open for another
 * try.
 */
#include "core/tonlyinputpwd_f.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/globals.h"
#include "core/password.h"
#include "core/tdbvar_setup.h"
#include "core/tmvars_msg.h"

namespace {
const QString kDefaultAccessCode = QStringLiteral("qoz");
}

TOnlyInputPWD_F::TOnlyInputPWD_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OnlyInputPWD_F"));
    setWindowTitle(QStringLiteral("密码"));
    FormBuilder form(this);
    lHint = form.label("lHint", QStringLiteral("请输入超级管理员密码"));
    ePassword = form.make<QLineEdit>("ePassword");
    ePassword->setEchoMode(QLineEdit::Password);
    btnOK = form.button("btnOK", QStringLiteral("确定&O"));
    btnCancel = form.button("btnCancel", QStringLiteral("取消&C"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lHint);
    lay->addWidget(ePassword);
    lay->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TOnlyInputPWD_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TOnlyInputPWD_F::btnCancelClick);
    connect(ePassword, &QLineEdit::returnPressed, this, &TOnlyInputPWD_F::btnOKClick);
}

// Without DBVar the settings are not read and the default applies. A setting that is present but
// blank falls back to the default too, so the code returned is not empty.
QString TOnlyInputPWD_F::AccessCode()
{
    const QString v = DBVar ? TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("AnalyzerCode"), kDefaultAccessCode)
                            : kDefaultAccessCode;
    return v.isEmpty() ? kDefaultAccessCode : v;
}

void TOnlyInputPWD_F::btnOKClick()
{
    const QString typed = ePassword->text();
    // Only 2 selects the access code; any other Mode is checked against the ADMIN operator.
    const bool pass = Mode == 2 ? typed == AccessCode()
                                : password::checkOperatorPassword(QStringLiteral("ADMIN"), typed);
    if (pass) {
        // Cleared before closing, so the typed password does not stay in the widget while the
        // dialog object lives on.
        ePassword->clear();
        Passed = true;
        accept();
        return;
    }
    TMVarsMsg::ShowInfo(QStringLiteral("密码不正确！"));
    ePassword->setFocus();
    ePassword->selectAll();
}

void TOnlyInputPWD_F::btnCancelClick()
{
    // Resets the result, so a window used again does not carry over an earlier pass.
    Passed = false;
    reject();
}

void TOnlyInputPWD_F::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ePassword->setFocus();
}

void TOnlyInputPWD_F::keyPressEvent(QKeyEvent* event)
{
    // The helper gets the OK action as a callback; a key it does not handle goes on to QDialog.
    if (!HandleDialogKeys(this, event, [this] { btnOKClick(); }))
        QDialog::keyPressEvent(event);
}
