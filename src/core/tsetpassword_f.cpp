/*
 * Lets the current operator replace the password after proving the old one. Enter leads from the
 * old box to the new one and on to the confirmation, whose first focus enables OK. btnOKClick
 * checks everything again and SavePassword stores the result. FailCount is shared by both places
 * that test the old password, and MustChange, set by the caller after construction, blocks every
 * way out except a successful change.
 */
#include "core/tsetpassword_f.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/form/inputcheck.h"
#include "core/formlook.h"
#include "core/operator.h"
#include "core/password.h"
#include "core/tmvars_msg.h"

TSetPassword_F::TSetPassword_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetPassword_F"));
    setWindowTitle(QStringLiteral("设置密码"));
    auto* grid = new QGridLayout;
    FormBuilder form(this, grid);
    const auto passwordBox = [&form](const char* name, const QString& label) {
        QLineEdit* e = form.lineEdit(name, label, 0, 8);
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    ePassword_Old = passwordBox("ePassword_Old", QStringLiteral("原密码"));
    ePassword_New = passwordBox("ePassword_New", QStringLiteral("新密码"));
    ePassword_Confirm = passwordBox("ePassword_Confirm", QStringLiteral("确认密码"));
    btnOK = form.button("btnOK", QStringLiteral("确定&O"));
    // Stays disabled until the confirmation box gets the focus; nothing here disables it again
    // afterwards.
    btnOK->setEnabled(false);
    btnCancel = form.button("btnCancel", QStringLiteral("取消&C"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addWidget(new QLabel(QStringLiteral("输入密码后请回车确认!"), this));
    lay->addLayout(buttons);

    connect(ePassword_Old, &QLineEdit::returnPressed, this, &TSetPassword_F::ePassword_OldEnter);
    connect(ePassword_New, &QLineEdit::returnPressed, this, &TSetPassword_F::ePassword_NewEnter);
    connect(ePassword_Confirm, &QLineEdit::returnPressed, this, &TSetPassword_F::btnOKClick);
    connect(btnOK, &QPushButton::clicked, this, &TSetPassword_F::btnOKClick);
    // Connected to the override in this class, so the cancel button obeys MustChange as well.
    connect(btnCancel, &QPushButton::clicked, this, &TSetPassword_F::reject);
    ePassword_Confirm->installEventFilter(this);
    FailCount = 0;
    MustChange = false;
}

bool TSetPassword_F::oldPasswordRight() const
{
    return password::checkOperatorPassword(CurOperator.Operator_ID, ePassword_Old->text());
}

void TSetPassword_F::ePassword_OldEnter()
{
    if (oldPasswordRight()) {
        ePassword_New->setFocus();
        return;
    }
    // The first and second wrong entries show the message and select the text for retyping; the
    // third asks the window to close, which closeEvent refuses while MustChange is set. A right
    // password does not reset the count.
    if (++FailCount < 3) {
        TMVarsMsg::ShowError(QStringLiteral("原密码错误"));
        ePassword_Old->setFocus();
        ePassword_Old->selectAll();
        return;
    }
    close();
}

void TSetPassword_F::ePassword_NewEnter()
{
    ePassword_Confirm->setFocus();
    ePassword_Confirm->selectAll();
}

void TSetPassword_F::ePassword_ConfirmFocus() { btnOK->setEnabled(true); }

void TSetPassword_F::btnOKClick()
{
    // Tested again because Tab or the mouse can leave the old box without the check that Enter
    // makes.
    if (!oldPasswordRight()) {
        if (++FailCount > 2)
            close();
        TMVarsMsg::ShowError(QStringLiteral("原密码错误"));
        ePassword_Old->setFocus();
        ePassword_Old->selectAll();
        return;
    }
    InputCheck check;
    check.rule(ePassword_New, ePassword_New->text().isEmpty(), QStringLiteral("不能设置空密码！"), MsgKind::Info)
        .rule(ePassword_Confirm, ePassword_Confirm->text() != ePassword_New->text(),
              QStringLiteral("两次输入的密码不一致！"), MsgKind::Info);
    if (!check.passes())
        return;
    if (SavePassword()) {
        // Lifted only once the password is stored; a failed save leaves the hold in place and the
        // window open.
        MustChange = false;
        accept();
    }
}

bool TSetPassword_F::SavePassword()
{
    // SavePassword is public and can be called without btnOKClick, so it compares the two boxes
    // itself.
    if (ePassword_Confirm->text() != ePassword_New->text()) {
        TMVarsMsg::ShowInfo(QStringLiteral("两次输入的密码不一致！"));
        return false;
    }
    if (!password::storeOperatorPassword(CurOperator.Operator_ID, ePassword_New->text()))
        return false;
    TMVarsMsg::ShowInfo(QStringLiteral("密码修改成功"));
    return true;
}

void TSetPassword_F::keyPressEvent(QKeyEvent* event)
{
    const auto ok = [this] {
        // btnOKClick is called directly here, which would bypass a disabled button, so the state
        // is tested first.
        if (btnOK->isEnabled())
            btnOKClick();
    };
    if (!HandleDialogKeys(this, event, ok))
        QDialog::keyPressEvent(event);
}

bool TSetPassword_F::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches the event; the confirmation box still receives its focus change.
    if (watched == ePassword_Confirm && event->type() == QEvent::FocusIn)
        ePassword_ConfirmFocus();
    return QDialog::eventFilter(watched, event);
}

// Handles the title bar and close(). While MustChange is set the event is ignored and the window
// stays.
void TSetPassword_F::closeEvent(QCloseEvent* event)
{
    if (MustChange) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Handles Escape and the cancel button, which do not pass through closeEvent first.
void TSetPassword_F::reject()
{
    if (!MustChange)
        QDialog::reject();
}

// Last gate for any result code: with MustChange set, done(Rejected) does nothing, while accept(),
// which arrives here as Accepted, goes through.
void TSetPassword_F::done(int result)
{
    if (MustChange && result != QDialog::Accepted)
        return;
    QDialog::done(result);
}
