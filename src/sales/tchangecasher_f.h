#pragma once
// TChangeCasher_F: the cashier hand-over. Shows the cash-box amount ("NowCasherAmt.emd"), takes the
// amount handed over, books it as retail turnover in the cash flow and keeps the remainder as the
// new cash-box amount (written only after the booking committed, so a failed booking loses no cash).
// ReLogin tells the main window that the hand-over was booked and the next cashier logs in. The
// same dialog adjusts the cash-box amount (right WH, no cash-flow row) and opens the drawer (Y1).

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTimer;

namespace sales {

class TChangeCasher_F : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool ReLogin MEMBER ReLogin)
public:
    explicit TChangeCasher_F(QWidget* owner = nullptr);

    bool ReLogin = false;

    QLabel* lNowAmt = nullptr;
    QLineEdit* eNowAmt = nullptr;
    QLabel* lRidAmt = nullptr;
    QLineEdit* eRidAmt = nullptr;
    QLabel* lRemainAmt = nullptr;
    QLineEdit* eRemainAmt = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnPrnBar = nullptr;
    QPushButton* btnGoChange = nullptr;
    QPushButton* btnOpenCashBox = nullptr;
    QPushButton* btnCancel = nullptr;
    QFrame* pChangeAmt = nullptr;
    QLabel* lChangeNote = nullptr;
    QLabel* lChangedAmt = nullptr;
    QLineEdit* eChangedAmt = nullptr;
    QPushButton* btnChangeAmt = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel0 = nullptr;  // the main window's second panel when the dialog opened
    QLabel* StatusPanel1 = nullptr;  // the clock
    QTimer* Timer1 = nullptr;

    void Timer1Timer();
    void btnOKClick();
    void btnCancelClick();
    void btnPrnBarClick();
    void btnGoChangeClick();
    void btnChangeAmtClick();
    void btnOpenCashBoxClick();
    void eNowAmtChange();
    void eRidAmtChange();

    void reject() override;
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

};

}  // namespace sales
