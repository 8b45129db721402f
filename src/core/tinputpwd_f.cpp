#include "core/tinputpwd_f.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dbopener.h"
#include "core/form/formbuilder.h"
#include "core/globals.h"
#include "core/setup.h"
#include "core/tmvars.h"

TInputPwd_F::TInputPwd_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InputPwd_F"));
    setWindowTitle(QStringLiteral("sa密码"));
    FormBuilder form(this);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(form.label("lPrompt", QStringLiteral("请输入Sql Server的sa密码")));
    m_pwd = form.make<QLineEdit>("ePwd");
    m_pwd->setEchoMode(QLineEdit::Password);
    lay->addWidget(m_pwd);
    auto* row = new QHBoxLayout;
    // Both buttons keep the dialog's Enter-on-focus behaviour; OK is the default.
    auto* ok = form.make<QPushButton>("btnOK");
    ok->setText(QStringLiteral("确定(&O)"));
    ok->setDefault(true);
    auto* cancel = form.make<QPushButton>("btnCancel");
    cancel->setText(QStringLiteral("取消(&C)"));
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    lay->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &TInputPwd_F::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &TInputPwd_F::btnCancelClick);
    connect(m_pwd, &QLineEdit::returnPressed, this, &TInputPwd_F::btnOKClick);
}

void TInputPwd_F::btnOKClick()
{
    const QString typed = m_pwd->text();
    QString error;
    if (dbOpener()->verifyAdmin(Setup.ServerName, typed, error)) {
        Setup.DBPwd = typed;
        Passed = true;
        if (MVars)
            MVars->SaveDbPassword(typed);
        accept();
        return;
    }
    const QString text = MVars && !MVars->IsLocalServer()
                             ? QStringLiteral("密码不正确，或者无法连接到服务器") + Setup.ServerName
                             : QStringLiteral("密码不正确");
    if (MVars)
        MVars->ShowWarning(text);
    m_pwd->setFocus();
    m_pwd->selectAll();
}

void TInputPwd_F::btnCancelClick() { reject(); }

void TInputPwd_F::reject()
{
    if (Mode == QLatin1Char('S') && !Passed && MVars) {
        if (MVars->AskYesNo(QStringLiteral("系统尚未登录，确实要退出吗？")) != IDYES)
            return;
        QuitChosen = true;
    }
    QDialog::reject();
}
