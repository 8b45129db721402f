#include "core/tonlyinputpwd_f.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/formlook.h"
#include "core/password.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"

namespace {
const QString kDefaultAccessCode = QStringLiteral("qoz");
}

TOnlyInputPWD_F::TOnlyInputPWD_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OnlyInputPWD_F"));
    setWindowTitle(QStringLiteral("密码"));
    lHint = new QLabel(QStringLiteral("请输入超级管理员密码"), this);
    lHint->setObjectName(QStringLiteral("lHint"));
    ePassword = new QLineEdit(this);
    ePassword->setObjectName(QStringLiteral("ePassword"));
    ePassword->setEchoMode(QLineEdit::Password);
    btnOK = new QPushButton(QStringLiteral("确定&O"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("取消&C"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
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

QString TOnlyInputPWD_F::AccessCode()
{
    const QString v = DBVar ? DBVar->ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("AnalyzerCode"), kDefaultAccessCode)
                            : kDefaultAccessCode;
    return v.isEmpty() ? kDefaultAccessCode : v;
}

void TOnlyInputPWD_F::btnOKClick()
{
    const QString typed = ePassword->text();
    const bool pass = Mode == 2 ? typed == AccessCode()
                                : password::checkOperatorPassword(QStringLiteral("ADMIN"), typed);
    if (pass) {
        ePassword->clear();
        Passed = true;
        accept();
        return;
    }
    MVars->ShowInfo(QStringLiteral("密码不正确！"));
    ePassword->setFocus();
    ePassword->selectAll();
}

void TOnlyInputPWD_F::btnCancelClick()
{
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
    if (!HandleDialogKeys(this, event, [this] { btnOKClick(); }))
        QDialog::keyPressEvent(event);
}
