#pragma once
// TOnlyInputPWD_F: a small password prompt. Mode 1 compares with operator ADMIN's password, mode 2
// with the access code of the SQL analyser (a setting).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TOnlyInputPWD_F : public QDialog {
    Q_OBJECT
public:
    explicit TOnlyInputPWD_F(QWidget* parent = nullptr);

    int Mode = 1;
    bool Passed = false;

    QLabel* lHint = nullptr;
    QLineEdit* ePassword = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnOKClick();
    void btnCancelClick();

    // The access code of mode 2: "APara.ini" [LocalPara] AnalyzerCode, "qoz" when not set.
    static QString AccessCode();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
