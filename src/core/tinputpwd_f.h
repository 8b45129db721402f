#pragma once
// TInputPwd_F: a password prompt in two modes. In mode 'S' (the SQL Server administrator password)
// its OK button checks the typed password against the server named by Setup.ServerName; on success
// it keeps and stores it. In mode 'C' (the cash drawer) OK checks it against SysPara.PosB_DWP; the
// caller sets the caption and the prompt and presets ResultFlag.

#include <QDialog>

class QLabel;
class QLineEdit;

class TInputPwd_F : public QDialog {
    Q_OBJECT
public:
    explicit TInputPwd_F(QWidget* parent = nullptr);

    QChar Mode = QLatin1Char('S');
    bool Passed = false;
    // Set when the user chose to end the program instead of logging in.
    bool QuitChosen = false;
    // Mode 'C': set while opening the drawer is refused; a right password clears it.
    bool ResultFlag = false;

    QLabel* lPrompt = nullptr;

    void btnOKClick();
    void btnCancelClick();

protected:
    void reject() override;

private:
    void checkDrawerPassword();

    QLineEdit* m_pwd;
};
