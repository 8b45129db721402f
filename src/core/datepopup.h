#pragma once
// "请选择日期...": a date asked in a small dialog; the opener reads eSelect_Date when Confirmed.

#include <QDialog>

class QDateEdit;
class QPushButton;

class TPopDate_F : public QDialog {
    Q_OBJECT
public:
    explicit TPopDate_F(QWidget* parent = nullptr);

    bool Confirmed = false;

    QDateEdit* eSelect_Date;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void btnOKClick();
    void btnCancelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
};
