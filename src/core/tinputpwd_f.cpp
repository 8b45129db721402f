/*
 * Asks for a password and checks it according to Mode when OK is pressed: the SQL Server
 * administrator's in 'S', the cash drawer's in 'C'. A right password accepts the dialog; a wrong
 * one shows a message and selects the text for another try. Results go back through Passed,
 * QuitChosen and ResultFlag, and reject asks before an unfinished login is given up.
 */
#include "core/tinputpwd_f.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dbopener.h"
#include "core/form/formbuilder.h"
#include "core/globals.h"
#include "core/password.h"
#include "core/savebatch.h"
#include "core/tdbvar_para.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "core/setup.h"
#include "core/tmvars.h"

TInputPwd_F::TInputPwd_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InputPwd_F"));
    setWindowTitle(QStringLiteral("sa密码"));
    FormBuilder form(this);
    auto* lay = new QVBoxLayout(this);
    lPrompt = form.label("lPrompt", QStringLiteral("请输入Sql Server的sa密码"));
    lay->addWidget(lPrompt);
    m_pwd = form.make<QLineEdit>("ePwd");
    m_pwd->setEchoMode(QLineEdit::Password);
    lay->addWidget(m_pwd);
    auto* row = new QHBoxLayout;
    // Both buttons keep the dialog's Enter-on-focus behaviour; OK is the default, so Enter in the
    // password box presses it (once: the box passes the key on to the dialog).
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
}

void TInputPwd_F::btnOKClick()
{
    if (Mode == QLatin1Char('C')) {
        checkDrawerPassword();
        return;
    }
    const QString typed = m_pwd->text();
    QString error;
    if (dbOpener()->verifyAdmin(Setup.ServerName, typed, error)) {
        // Kept in Setup for this run in any case; storing it needs MVars, which may be null.
        Setup.DBPwd = typed;
        Passed = true;
        if (MVars)
            MVars->SaveDbPassword(typed);
        accept();
        return;
    }
    // The server is named only when it is not local, where the message also allows for a failed
    // connection.
    const QString text = MVars && !MVars->IsLocalServer()
                             ? QStringLiteral("密码不正确，或者无法连接到服务器") + Setup.ServerName
                             : QStringLiteral("密码不正确");
    if (MVars)
        MVars->ShowWarning(text);
    m_pwd->setFocus();
    m_pwd->selectAll();
}

void TInputPwd_F::checkDrawerPassword()
{
    const QString typed = m_pwd->text();
    bool rehash = false;
    if (password::verify(typed, SysPara.PosB_DWP, &rehash)) {
        // An older plain value serves once and is kept hashed from now on.
        if (rehash) {
            const QString hashed = password::hash(typed);
            // SysPara takes the hash only if the save succeeds. After a failed save the old value
            // stays, the password still counts, and the next use tries the rehash again.
            SaveBatch batch;
            TDBVarPara::AddParaUpsert(batch, QStringLiteral("PosB_DWP"), hashed);
            if (TMVarsSql::ExecSaveBatch(batch))
                SysPara.PosB_DWP = hashed;
        }
        ResultFlag = false;
        accept();
        return;
    }
    ResultFlag = true;
    TMVarsMsg::ShowError(QStringLiteral("密码错误"));
    m_pwd->setFocus();
    m_pwd->selectAll();
}

void TInputPwd_F::btnCancelClick() { reject(); }

// Cancel, Escape and closing the window come through here. In mode 'S' without a passed check the
// user must confirm; No keeps the dialog open, Yes sets QuitChosen for the caller.
void TInputPwd_F::reject()
{
    if (Mode == QLatin1Char('S') && !Passed && MVars) {
        if (MVars->AskYesNo(QStringLiteral("系统尚未登录，确实要退出吗？")) != IDYES)
            return;
        QuitChosen = true;
    }
    QDialog::reject();
}
