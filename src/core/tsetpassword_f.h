#pragma once
// TSetPassword_F: the logged-in operator changes the password (old, new, confirmation). When the
// login forces a change, the window cannot be closed before a non-empty password is stored.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TSetPassword_F : public QDialog {
    Q_OBJECT
public:
    explicit TSetPassword_F(QWidget* parent = nullptr);

    int FailCount = 0;
    bool MustChange = false;

    QLineEdit* ePassword_Old = nullptr;
    QLineEdit* ePassword_New = nullptr;
    QLineEdit* ePassword_Confirm = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void ePassword_OldEnter();  // Enter in the old password box
    void ePassword_NewEnter();
    void ePassword_ConfirmFocus();
    void btnOKClick();
    bool SavePassword();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public slots:
    void reject() override;
    void done(int result) override;

private:
    bool oldPasswordRight() const;
};
