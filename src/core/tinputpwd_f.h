#pragma once
// TInputPwd_F: the SQL Server administrator password dialog. In mode 'S' its OK button checks the
// typed password against the server named by Setup.ServerName; on success it keeps and stores it.

#include <QDialog>

class QLineEdit;

class TInputPwd_F : public QDialog {
    Q_OBJECT
public:
    explicit TInputPwd_F(QWidget* parent = nullptr);

    QChar Mode = QLatin1Char('S');
    bool Passed = false;
    // Set when the user chose to end the program instead of logging in.
    bool QuitChosen = false;

    void btnOKClick();
    void btnCancelClick();

protected:
    void reject() override;

private:
    QLineEdit* m_pwd;
};
