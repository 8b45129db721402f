#pragma once
// TPopCharge_F: the front desk's charge dialog. The cashier types the cash received and may change
// the payment method; 确定 (also F5 and Enter in the amount) decides by DecideCharge. The opener
// fills the method lists, total, cash and change, and reads Confirmed (TDBVar.DocSaved too) and
// the chosen method, cash and change back.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sales {

class TPopCharge_F : public QDialog {
    Q_OBJECT
public:
    explicit TPopCharge_F(QWidget* owner = nullptr);

    // The payment methods, codes and names index for index.
    void SetModes(const QStringList& ids, const QStringList& names);
    void SelectMode(const QString& modeId);  // its own entry, else the second
    QString ModeId() const;
    QString ModeName() const;

    QComboBox* eAmtMode_Name = nullptr;
    QComboBox* eAmtMode_ID = nullptr;  // hidden, follows the names
    QLineEdit* eAmtSum = nullptr;
    QLineEdit* eAmt = nullptr;
    QLineEdit* eChange = nullptr;
    QLabel* lHint = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    bool Confirmed = false;

    void btnOKClick();
    void btnCancelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void confirm();
};

}  // namespace sales
